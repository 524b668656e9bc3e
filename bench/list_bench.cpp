// L on the largest account, 32,767 entries of mixed kinds and amounts with a memo each: the
// list to its first painted screen (the balances worked out, every entry let through, nine
// rows drawn), each key of a filter with the list drawn again, and the memo offered at each
// key of A's and M's memo field when no memo starts with what is typed (every memo read).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "account/account_record.h"
#include "bench/bench_support.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "core/screen_ops.h"
#include "entry/memo_completion.h"
#include "list/list_entries.h"

namespace {

using kavel::bench::ScratchDirectory;

constexpr int kEntries = 32767;
constexpr int kFilterKeys = 200;

double AmountOf(int i) { return (i * 7919 % 500000) / 100.0 + 0.005 * (i % 3); }

// Every entry's memo.
constexpr std::string_view kMemo = "Groceries at the corner shop";

struct Account {
  Account() {
    kavel::AccountRecord header;
    header.SetEntryCount(kEntries);
    header.SetLastUpdated("03/05/87");
    kavel::bench::WriteAccountFile("KAVEL.DAT", header,
                                   kavel::bench::MixedEntries(kEntries, AmountOf, kMemo));
    kavel::SetFileNames(p.program);
    kavel::ReadHeader(p.program);
    for (int slot = 0; slot <= p.program.RecordCount; ++slot) p.program.DataFile.ReadSlot(slot);
    p.program.CurrentRecord = kEntries;
  }
  kavel::bench::PollingProgram p;
};

void BM_ListToFirstScreen(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Account account;
  const kavel::EntryActions none;
  for (auto _ : state) {
    account.p.terminal.Type("q");
    kavel::ListEntries(account.p.program, none);
  }
}
BENCHMARK(BM_ListToFirstScreen)->Unit(benchmark::kMillisecond);

// A key typed and taken back, over and over: each one a pass over every entry and the nine
// rows drawn again. With `typed` in no memo, every test of the filter runs for every entry.
void FilterKeys(benchmark::State& state, char typed) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Account account;
  const kavel::EntryActions none;
  std::string keys = "/";
  for (int i = 0; i < kFilterKeys / 2; ++i) keys += std::string(1, typed) + "\b";
  keys += "\rq";
  for (auto _ : state) {
    account.p.terminal.Type(keys);
    kavel::ListEntries(account.p.program, none);
  }
  state.counters["per_key"] = benchmark::Counter(
      kFilterKeys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_FilterKeyMatchingNone(benchmark::State& state) { FilterKeys(state, 'z'); }
void BM_FilterKeyMatchingMany(benchmark::State& state) { FilterKeys(state, '1'); }
BENCHMARK(BM_FilterKeyMatchingNone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeyMatchingMany)->Unit(benchmark::kMillisecond);

void BM_MemoCompletionNoneMatches(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Account account;
  kavel::ProgramState& program = account.p.program;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavel::CompleteMemo(program.DataFile, program.RecordCount, "Grocer!"));
  }
}
BENCHMARK(BM_MemoCompletionNoneMatches)->Unit(benchmark::kMicrosecond);

// The memo field itself, ten keys and Enter, each key offered what the account holds.
void BM_MemoFieldPerKey(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  Account account;
  kavel::ProgramState& program = account.p.program;
  const kavel::Console::LineCompletion complete = kavel::MemoCompletionOf(program);
  for (auto _ : state) {
    account.p.terminal.Type("Grocer!abc\r");
    program.console.MoveCursor(34, 7);
    benchmark::DoNotOptimize(program.console.InputFieldWithCompletion(
        30, 30, '.', complete, kavel::color::kDarkGrey, true));
  }
  state.counters["per_key"] = benchmark::Counter(
      11, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MemoFieldPerKey)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
