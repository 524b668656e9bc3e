// Start-up to the painted main screen must not grow with the account: it reads the header
// and the one entry it shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "account/account_record.h"
#include "app/program.h"
#include "bench/bench_support.h"
#include "console/scripted_terminal.h"
#include "core/clock.h"

namespace {

void BM_StartupToMainScreen(benchmark::State& state) {
  const kavel::bench::ScratchDirectory directory;
  if (!directory.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const int entries = static_cast<int>(state.range(0));
  kavel::AccountRecord header;
  header.SetEntryCount(static_cast<int16_t>(entries));
  header.SetLastUpdated("03/05/87");
  kavel::bench::WriteAccountFile("KAVEL.DAT", header, kavel::bench::Cheques(entries));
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
