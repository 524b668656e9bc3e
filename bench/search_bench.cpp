// Alt-P on up to 32,000 cheques with gaps and repeats, to the closing prompt (the first screen
// the report is shown on, when the scan takes less than the console's refresh interval), and
// F1 with the argument "1" over the largest account with no hit. Both poll the keyboard on a
// terminal that costs what a real one costs to poll.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "search/check_number_proof.h"
#include "search/find_entries.h"
#include "search/prove_check_numbers.h"

namespace {

using kavel::AccountRecord;
using kavel::bench::ScratchDirectory;

// `count` cheques numbered from 101, about one number in 50 skipped and one in 50 written
// twice, shuffled, with NextCheckNo one past the highest.
std::vector<AccountRecord> ChequesWithGapsAndRepeats(int count, int16_t& nextCheckNo) {
  std::mt19937 random(3);
  std::vector<AccountRecord> entries;
  AccountRecord entry;
  entry.SetCategory(kavel::kCategoryCheck);
  entry.SetDate("03/05/87");
  int number = 101;
  while (static_cast<int>(entries.size()) < count) {
    const int roll = static_cast<int>(random() % 50);
    if (roll == 0) ++number;  // a gap
    entry.SetCheckNo(static_cast<int16_t>(number));
    entries.push_back(entry);
    if (roll == 1 && static_cast<int>(entries.size()) < count) entries.push_back(entry);
    ++number;
  }
  std::shuffle(entries.begin(), entries.end(), random);
  for (int i = 0; i < count; ++i) entries[i].SetSeqNo(static_cast<int16_t>(i + 1));
  nextCheckNo = static_cast<int16_t>(number);
  return entries;
}

struct Account {
  Account(const std::vector<AccountRecord>& entries, int16_t nextCheckNo) {
    AccountRecord header;
    header.SetEntryCount(static_cast<int16_t>(entries.size()));
    header.SetLastUpdated("03/05/87");
    header.SetNextCheckNo(nextCheckNo);
    kavel::bench::WriteAccountFile("KAVEL.DAT", header, entries);
    kavel::SetFileNames(p.program);
    kavel::ReadHeader(p.program);
  }
  kavel::bench::PollingProgram p;
};

void BM_ProveCheckNumbers(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  int16_t nextCheckNo = 0;
  const std::vector<AccountRecord> entries =
      ChequesWithGapsAndRepeats(static_cast<int>(state.range(0)), nextCheckNo);
  Account account(entries, nextCheckNo);
  kavel::ProgramState& program = account.p.program;
  for (auto _ : state) {
    account.p.terminal.Type(" ");
    kavel::ProveCheckNumbers(program, program.NextCheckNo, program.RecordCount);
  }
  std::vector<int16_t> numbers;
  for (int slot = 1; slot <= program.RecordCount; ++slot) {
    numbers.push_back(program.DataFile.ReadSlot(slot).CheckNo());
  }
  state.counters["lines"] =
      static_cast<double>(kavel::ProveCheckNumberRun(numbers, program.NextCheckNo).size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProveCheckNumbers)
    ->RangeMultiplier(2)
    ->Range(4000, 32000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_FindWithoutShowingEntries(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  // Cheques 1 to 32,767 of amounts up to $327.67, none verified.
  std::vector<AccountRecord> entries;
  AccountRecord entry;
  entry.SetCategory(kavel::kCategoryCheck);
  entry.SetDate("03/05/87");
  entry.SetMemo("Groceries and sundries");
  for (int i = 1; i <= 32767; ++i) {
    entry.SetSeqNo(static_cast<int16_t>(i));
    entry.SetCheckNo(static_cast<int16_t>(i));
    entry.SetAmount(*kavel::Real48::FromDouble(i / 100.0));
    entries.push_back(entry);
  }
  Account account(entries, 32767);
  kavel::ProgramState& program = account.p.program;
  program.ShowRecordsWhileSearching = false;
  const char field = "NDAMS"[state.range(0)];
  const char* answer = field == 'N'   ? "0\r"  // no withdrawals
                       : field == 'D' ? "01/01/99\r"
                       : field == 'A' ? "999.99\r"
                       : field == 'M' ? "rent\r"
                                      : "y";
  for (int slot = 0; slot <= program.RecordCount; ++slot) program.DataFile.ReadSlot(slot);
  for (auto _ : state) {
    account.p.terminal.Type(answer);
    account.p.terminal.Type(" ");
    kavel::FindEntries(program, program.RecordCount, field);
  }
  state.SetLabel(std::string(1, field));
}
BENCHMARK(BM_FindWithoutShowingEntries)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
