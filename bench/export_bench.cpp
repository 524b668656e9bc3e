// kavel --export: reading the account without the lock, then the CSV or the journal, at sizes
// up to the largest account; and the formatting alone on entries already in memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "export/csv_export.h"
#include "export/export_account.h"
#include "export/journal_export.h"

namespace {

using kavel::bench::ScratchDirectory;

// Entries with a memo that needs quoting in the CSV. Amounts in cents, or of three decimals,
// which make the journal add its rounding transaction.
std::vector<kavel::AccountRecord> MakeEntries(int count, bool threeDecimals) {
  return kavel::bench::MixedEntries(
      count,
      threeDecimals ? [](int i) { return (i % 500000) / 1000.0 + 1.255; }
                    : [](int i) { return (i % 50000) / 100.0 + 1.25; },
      "Groceries, sundries; \"misc\"");
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1024)->Arg(8192)->Arg(32767)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

// The whole export as the command runs it, less the write to standard output.
void BM_ExportText(benchmark::State& state, kavel::ExportFormat format, bool threeDecimals) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  const int count = static_cast<int>(state.range(0));
  kavel::AccountRecord header;
  header.SetEntryCount(static_cast<int16_t>(count));
  header.SetLastUpdated("03/05/87");
  kavel::bench::WriteAccountFile("KAVEL.DAT", header, MakeEntries(count, threeDecimals));
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = kavel::ExportText(kavel::SystemFileSystem(), format, "KAVEL.DAT");
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_ExportText, Csv, kavel::ExportFormat::kCsv, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ExportText, Journal, kavel::ExportFormat::kJournal, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ExportText, JournalThreeDecimals, kavel::ExportFormat::kJournal, true)
    ->Apply(Sizes);

// The formatting alone, on the entries in memory: what the export costs beyond the reading.
void BM_CsvText(benchmark::State& state) {
  const auto entries = MakeEntries(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(kavel::CsvText(entries).data());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CsvText)->Apply(Sizes);

void BM_JournalText(benchmark::State& state) {
  const auto entries = MakeEntries(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(kavel::JournalText(entries, "KAVEL.DAT").data());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_JournalText)->Apply(Sizes);

}  // namespace
BENCHMARK_MAIN();
