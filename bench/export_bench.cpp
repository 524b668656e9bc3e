// kavel --export: reading the account without the lock, then the CSV or the journal, at sizes
// up to the largest account; and the formatting alone on entries already in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "account/account_record.h"
#include "account/real48.h"
#include "bench/bench_support.h"
#include "export/csv_export.h"
#include "export/export_account.h"
#include "export/journal_export.h"

namespace {

using kavel::bench::ScratchDirectory;

// Entry i: a deposit, a cheque or a withdrawal in turn, over the months of 1986 and 1987,
// with a memo that needs quoting in the CSV. Amounts in cents, or of three decimals, so the
// journal needs its rounding transaction.
std::vector<kavel::AccountRecord> MakeEntries(int count, bool threeDecimals) {
  std::vector<kavel::AccountRecord> entries;
  entries.reserve(count);
  for (int i = 1; i <= count; ++i) {
    kavel::AccountRecord entry;
    entry.SetSeqNo(static_cast<int16_t>(i));
    const int kind = i % 3;
    entry.SetCategory(kind == 0   ? kavel::kCategoryDeposit
                      : kind == 1 ? kavel::kCategoryCheck
                                  : kavel::kCategoryWithdrawal);
    entry.SetCheckNo(static_cast<int16_t>(kind == 0 ? -1 : kind == 1 ? i : 0));
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", i % 12 + 1, i % 28 + 1, 86 + i % 2);
    entry.SetDate(date);
    const double amount = threeDecimals ? (i % 500000) / 1000.0 + 0.005 : (i % 50000) / 100.0;
    entry.SetAmount(*kavel::Real48::FromDouble(amount + 1.25));
    entry.SetMemo("Groceries, sundries; \"misc\"");
    entry.SetVerified(i % 2 == 0);
    entries.push_back(entry);
  }
  return entries;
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
    const std::string text = kavel::ExportText(format, "KAVEL.DAT");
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
