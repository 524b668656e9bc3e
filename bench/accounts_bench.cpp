// D and B rewrite a whole file through one atomic commit: one pass over the slots in memory,
// one write of the new file, its sync, a rename and the directory's sync. Both should grow
// linearly with the account's size.
#include <benchmark/benchmark.h>

#include <string>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "core/program_state.h"
#include "entry/delete_range.h"
#include "files/backup_account.h"

namespace {

using kavel::bench::ScratchDirectory;

void BM_DeleteOneEntry(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::BenchProgram bench;
  kavel::ProgramState& program = bench.program;
  const int entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    program.DataFile.Close();
    kavel::bench::OpenChequeAccount(program, entries);
    state.ResumeTiming();
    kavel::DeleteRange(program, 1, 1);
  }
  benchmark::DoNotOptimize(program.NextCheckNo);
  state.SetComplexityN(entries);
}
BENCHMARK(BM_DeleteOneEntry)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Backup(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::BenchProgram bench;
  kavel::ProgramState& program = bench.program;
  const int entries = static_cast<int>(state.range(0));
  kavel::bench::OpenChequeAccount(program, entries);
  // Each run replaces the backup the run before made, as a user's second B does.
  for (auto _ : state) kavel::BackupAccount(program);
  state.SetComplexityN(entries);
}
BENCHMARK(BM_Backup)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
