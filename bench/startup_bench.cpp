// Start-up to the painted main screen must not grow with the account: it reads the header
// and the one entry it shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "account/account_record.h"
#include "bench/scratch_directory.h"
#include "console/scripted_terminal.h"
#include "shell/clock.h"
#include "shell/program.h"

namespace {

void WriteAccount(const std::string& path, int entries) {
  kavel::AccountRecord header;
  header.SetEntryCount(static_cast<int16_t>(entries));
  header.SetLastUpdated("03/05/87");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.bytes().data()), kavel::RecordSize);
  kavel::AccountRecord entry;
  entry.SetCategory("CHECK");
  entry.SetDate("03/05/87");
  entry.SetMemo("Groceries");
  for (int i = 1; i <= entries; ++i) {
    entry.SetSeqNo(static_cast<int16_t>(i));
    entry.SetCheckNo(static_cast<int16_t>(i));
    out.write(reinterpret_cast<const char*>(entry.bytes().data()), kavel::RecordSize);
  }
}

void BM_StartupToMainScreen(benchmark::State& state) {
  const kavel::bench::ScratchDirectory directory;
  if (!directory.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  WriteAccount("KAVEL.DAT", static_cast<int>(state.range(0)));
  kavel::FixedClock clock({1987, 3, 5});
  for (auto _ : state) {
    kavel::ScriptedTerminal terminal;
    terminal.Type(" ");  // ends the title screen at once
    try {
      kavel::RunProgram(terminal, clock, {});
    } catch (const kavel::ScriptExhausted&) {
      // The loop is waiting for the first command key: the main screen is painted.
    }
    benchmark::DoNotOptimize(terminal.Shown());
  }
}
BENCHMARK(BM_StartupToMainScreen)->Arg(0)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
