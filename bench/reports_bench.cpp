// The reports each make one pass over the account: F3's balance next to plain sums over the
// same amounts in memory, F5 to the file, the summing before the first line of F10 and the
// monthly graph, at sizes up to the largest account.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/scripted_terminal.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "reports/balance.h"
#include "reports/entry_line.h"
#include "reports/monthly_graph.h"
#include "reports/print_listing.h"
#include "reports/view_entries.h"

namespace {

using kavel::bench::ScratchDirectory;

// Amounts in cents and a memo.
std::vector<kavel::AccountRecord> MakeEntries(int count) {
  return kavel::bench::MixedEntries(
      count, [](int i) { return (i % 50000) / 100.0 + 1.25; }, "Groceries and sundries");
}

// A program state on an account file of `count` entries, with a scripted terminal.
class Fixture {
 public:
  explicit Fixture(int count) : entries(MakeEntries(count)) {
    kavel::AccountRecord header;
    header.SetEntryCount(static_cast<int16_t>(count));
    header.SetLastUpdated("03/05/87");
    kavel::bench::WriteAccountFile("KAVEL.DAT", header, entries);
    program.DataFile.Open("KAVEL.DAT");
    program.RecordCount = static_cast<int16_t>(count);
    program.CurrentYear = "1987";
    // Every slot once, so each run measures the pass and not the first read from disk.
    for (int i = 0; i <= count; ++i) program.DataFile.ReadSlot(i);
  }

  std::vector<kavel::AccountRecord> entries;
  kavel::bench::BenchProgram bench;
  kavel::ScriptedTerminal& terminal = bench.terminal;
  kavel::ProgramState& program = bench.program;
};

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1024)->Arg(8192)->Arg(32767)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

void BM_ComputeBalance(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) kavel::ComputeBalance(f.program, false);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComputeBalance)->Apply(Sizes);

// The same sums over the entries already in a vector of records: no file, no screen.
void BM_PlainSumOfRecords(benchmark::State& state) {
  const std::vector<kavel::AccountRecord> entries = MakeEntries(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double credits = 0, debits = 0, balance = 0;
    for (const auto& entry : entries) {
      const double amount = entry.Amount().ToDouble();
      if (entry.Category() == kavel::kCategoryDeposit) {
        credits += amount;
        balance += amount;
      } else {
        debits += amount;
        balance -= amount;
      }
    }
    benchmark::DoNotOptimize(credits);
    benchmark::DoNotOptimize(debits);
    benchmark::DoNotOptimize(balance);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainSumOfRecords)->Apply(Sizes);

// The floor: the signed amounts already decoded into doubles.
void BM_PlainSumOfDoubles(benchmark::State& state) {
  std::vector<double> amounts;
  for (const auto& entry : MakeEntries(static_cast<int>(state.range(0)))) {
    amounts.push_back(kavel::SignedAmount(entry));
  }
  for (auto _ : state) {
    double balance = 0;
    for (double amount : amounts) balance += amount;
    benchmark::DoNotOptimize(balance);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainSumOfDoubles)->Apply(Sizes);

// A figure of this process from /proc/self/status, in kB; -1 when it cannot be read.
long StatusKb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

// How far the peak resident memory rises above the memory in use while `run` runs, in kB;
// -1 where the kernel cannot reset the peak.
long PeakMemoryGrowthKb(const std::function<void()>& run) {
  if (!(std::ofstream("/proc/self/clear_refs") << "5")) return -1;
  const long before = StatusKb("VmHWM");  // the reset peak: the memory in use now
  if (before < 0) return -1;
  run();
  return StatusKb("VmHWM") - before;
}

// F5 to KAVEL.ASC from the answer key to the closing message: the lines, the writes, fsync
// and rename. Then one more listing for the peak memory it takes above the program's memory
// with the account read.
void BM_ListingToFile(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Fixture f(static_cast<int>(state.range(0)));
  const auto listing = [&] {
    f.terminal.Type("F ");
    kavel::PrintCommand(f.program);
  };
  for (auto _ : state) listing();
  state.SetComplexityN(state.range(0));
  state.counters["peak_rss_growth_kB"] = static_cast<double>(PeakMemoryGrowthKb(listing));
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("KAVEL.ASC"));
}
BENCHMARK(BM_ListingToFile)->Apply(Sizes);

// One line of the listing, which is most of F5's cost per entry.
void BM_FormatEntryLine(benchmark::State& state) {
  const std::vector<kavel::AccountRecord> entries = MakeEntries(64);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kavel::FormatEntryLine(static_cast<int>(i), entries[i % 64], -1234.56));
    ++i;
  }
}
BENCHMARK(BM_FormatEntryLine);

// The same line appended to a reused buffer, as the listing makes it.
void BM_AppendEntryLine(benchmark::State& state) {
  const std::vector<kavel::AccountRecord> entries = MakeEntries(64);
  std::string line;
  size_t i = 0;
  for (auto _ : state) {
    line.clear();
    kavel::AppendEntryLine(line, static_cast<int>(i), entries[i % 64], -1234.56);
    benchmark::DoNotOptimize(line.data());
    ++i;
  }
}
BENCHMARK(BM_AppendEntryLine);

// One amount by the general path and by whole cents.
std::vector<double> SomeAmounts() {
  std::vector<double> amounts;
  for (const auto& entry : MakeEntries(64)) amounts.push_back(kavel::SignedAmount(entry));
  return amounts;
}

void BM_FormatAmountGeneral(benchmark::State& state) {
  const std::vector<double> amounts = SomeAmounts();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kavel::FormatAmount(amounts[i++ % 64]));
}
BENCHMARK(BM_FormatAmountGeneral);

void BM_AppendAmountInCents(benchmark::State& state) {
  const std::vector<double> amounts = SomeAmounts();
  std::string text;
  size_t i = 0;
  for (auto _ : state) {
    text.clear();
    benchmark::DoNotOptimize(kavel::AppendAmountInCents(text, amounts[i++ % 64], 10));
  }
}
BENCHMARK(BM_AppendAmountInCents);

// F10 from record 32,000: the sum of the entries before it, then the first page; Q ends it.
void BM_ViewFrom32000(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Fixture f(32767);
  for (auto _ : state) {
    f.terminal.Type("Q");
    kavel::ViewEntries(f.program, 32000);
  }
}
BENCHMARK(BM_ViewFrom32000)->Unit(benchmark::kMicrosecond);

void BM_MonthlyGraph(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) kavel::DrawMonthlyGraph(f.program, "1987");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MonthlyGraph)->Apply(Sizes);

}  // namespace
BENCHMARK_MAIN();
