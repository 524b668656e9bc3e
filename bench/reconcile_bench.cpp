// R's finder on the largest account, 32,767 entries none of which is verified, for a difference
// that nothing explains though it lies among the sums the amounts make: every kind is sought,
// every amount sought could be held, and the groups of three spend their whole budget, the
// slowest answer the finder gives. Measured as the finder alone, from the account's slots,
// and as the whole R command around one `?`, from the typed date to leaving the window.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "reconcile/difference_finder.h"
#include "reconcile/reconcile_account.h"
#include "reconcile/reconcile_figures.h"
#include "reconcile/statement_date.h"

namespace {

using kavel::AccountRecord;
using kavel::bench::ScratchDirectory;

constexpr int kEntries = 32767;

// Cheques and deposits of random amounts up to $5,000.00, each a whole multiple of 3 cents,
// none verified, dated on random days of 1987 (the finder puts the nearest to the statement's
// date first).
std::vector<AccountRecord> RandomEntries() {
  std::mt19937 random(7);
  std::vector<AccountRecord> entries;
  for (int i = 1; i <= kEntries; ++i) {
    AccountRecord entry;
    entry.SetSeqNo(static_cast<int16_t>(i));
    const bool deposit = random() % 4 == 0;
    entry.SetCategory(deposit ? kavel::kCategoryDeposit : kavel::kCategoryCheck);
    entry.SetCheckNo(static_cast<int16_t>(deposit ? -1 : i));
    entry.SetDate(kavel::DateTextOf(
        {1987, static_cast<int>(random() % 12 + 1), static_cast<int>(random() % 28 + 1)}));
    entry.SetAmount(
        *kavel::Real48::FromDouble(static_cast<double>(3 * (random() % 166666 + 1)) / 100));
    entry.SetMemo("Groceries");
    entries.push_back(entry);
  }
  return entries;
}

struct Account {
  Account() {
    AccountRecord header;
    header.SetEntryCount(kEntries);
    header.SetLastUpdated("03/05/87");
    kavel::bench::WriteAccountFile("KAVEL.DAT", header, RandomEntries());
    kavel::SetFileNames(p.program);
    kavel::ReadHeader(p.program);
    for (int slot = 0; slot <= p.program.RecordCount; ++slot) p.program.DataFile.ReadSlot(slot);
  }
  kavel::bench::PollingProgram p;
};

// $-1,000.00 and 1 cent: no sum of multiples of 3 cents.
constexpr int64_t kUnexplained = -100'001;

void BM_FinderOnLargestAccount(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Account account;
  kavel::ProgramState& program = account.p.program;
  const kavel::StatementPeriod period({1987, 12, 31});
  bool spent = false;
  for (auto _ : state) {
    const kavel::Findings findings = kavel::ExplainDifference(
        kavel::FinderEntriesOf(program.DataFile, program.RecordCount, period), kUnexplained);
    spent = findings.tripleBudgetSpent;
    benchmark::DoNotOptimize(findings);
  }
  if (!spent) state.SkipWithError("the search for groups of three did not reach its budget");
}
BENCHMARK(BM_FinderOnLargestAccount)->Unit(benchmark::kMillisecond);

void BM_ReconcileWithFinder(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Account account;
  kavel::ProgramState& program = account.p.program;
  for (auto _ : state) {
    // The date, the balance, the finder, back to the list, and out; nothing is added or
    // changed, so no entry command is needed.
    account.p.terminal.Type("12/31/87\r-1000.01\r? q");
    kavel::ReconcileAccount(program, kavel::EntryActions{});
  }
}
BENCHMARK(BM_ReconcileWithFinder)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
