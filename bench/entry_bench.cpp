// Adding an entry costs one slot and the header whatever the account's size; the recount of
// M reads every entry once. V and M on the largest account: V writes the one byte it changes;
// M writes in place what lies in one sector, and commits the account whole when its change
// crosses a sector boundary (entry 1320: amount before the boundary, memo behind it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "entry/add_entries.h"
#include "entry/modify_entry.h"

namespace {

using kavel::bench::ScratchDirectory;

void BM_AddOneEntry(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::BenchProgram bench;
  kavel::ScriptedTerminal& terminal = bench.terminal;
  kavel::ProgramState& program = bench.program;
  const int entries = static_cast<int>(state.range(0));
  kavel::bench::OpenChequeAccount(program, entries);
  for (auto _ : state) {
    // The same slot is written again each time, so the account keeps its size.
    program.RecordCount = static_cast<int16_t>(entries);
    terminal.Type("D\r12.50\rGroceries\rNQ");
    kavel::AddEntries(program);
  }
  benchmark::DoNotOptimize(program.RecordCount);
}
BENCHMARK(BM_AddOneEntry)->Arg(0)->Arg(1000)->Arg(32000)->Unit(benchmark::kMicrosecond);

void BM_RecountAfterLoweringTheHighestCheque(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::BenchProgram bench;
  kavel::ScriptedTerminal& terminal = bench.terminal;
  kavel::ProgramState& program = bench.program;
  const int entries = static_cast<int>(state.range(0));
  kavel::bench::OpenChequeAccount(program, entries);
  program.CurrentRecord = static_cast<int16_t>(entries);
  // The highest cheque goes down by one and back up, so every run recounts.
  const auto changeTo = [](int checkNo) { return 'C' + std::to_string(checkNo) + "\r\r\r\r\r"; };
  const std::string lower = changeTo(entries - 1), back = changeTo(entries);
  for (auto _ : state) {
    terminal.Type(lower);
    kavel::ModifyEntry(program);
    state.PauseTiming();
    terminal.Type(back);
    kavel::ModifyEntry(program);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(program.NextCheckNo);
}
BENCHMARK(BM_RecountAfterLoweringTheHighestCheque)
    ->Arg(1000)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond);

void BM_VerifyOneEntry(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::BenchProgram bench;
  kavel::ProgramState& program = bench.program;
  kavel::bench::OpenChequeAccount(program, 32767);
  program.CurrentRecord = static_cast<int16_t>(state.range(0));
  for (auto _ : state) kavel::ToggleVerified(program);
}
BENCHMARK(BM_VerifyOneEntry)->Arg(1320)->Unit(benchmark::kMicrosecond);

// The amount and the memo change each run; entry 10 lies within one sector.
void BM_ModifyOneEntry(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::BenchProgram bench;
  kavel::ScriptedTerminal& terminal = bench.terminal;
  kavel::ProgramState& program = bench.program;
  kavel::bench::OpenChequeAccount(program, 32767);
  program.CurrentRecord = static_cast<int16_t>(state.range(0));
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    terminal.Type(odd ? "\r\r7.25\rGas\r\r" : "\r\r8.50\rRent\r\r");
    kavel::ModifyEntry(program);
  }
}
BENCHMARK(BM_ModifyOneEntry)->Arg(10)->Arg(1320)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
