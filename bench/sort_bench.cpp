// F2 on the largest account, by each key, next to std::sort of the same 57-byte records by the
// same key in memory, measured in the same run. The command's time has two parts: the sort
// itself (keys, partitioning with a poll and progress after every pass, the new order) and
// the atomic commit of the new file (write, fsync, rename, directory fsync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "account/account_file.h"
#include "account/account_record.h"
#include "bench/bench_support.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "core/screen_ops.h"
#include "sort/date_before.h"
#include "sort/sort_command.h"
#include "sort/sort_order.h"
#include "sort/sort_range.h"

namespace {

using kavel::AccountRecord;
using kavel::bench::ScratchDirectory;

constexpr int kCount = 32767;
constexpr char kKeys[] = {'A', 'C', 'D', 'M', 'S', 'O'};

// Entries with random keys: SeqNo a shuffle, cheque numbers (and some deposits and
// withdrawals), dates over two decades, amounts in cents, memos from a few words, verified
// flags.
std::vector<AccountRecord> RandomSlots() {
  std::mt19937 random(42);
  static const char* const kWords[] = {"Rent",  "Groceries", "Gas",          "rent",      "Pay",
                                       "Phone", "",          "CURRENT BILL", "Insurance", "Car"};
  std::vector<int16_t> seqNos(kCount);
  for (int i = 0; i < kCount; ++i) seqNos[i] = static_cast<int16_t>(i + 1);
  std::shuffle(seqNos.begin(), seqNos.end(), random);
  std::vector<AccountRecord> slots(1);
  slots[0].SetEntryCount(kCount);
  slots[0].SetLastUpdated("03/05/87");
  for (int i = 0; i < kCount; ++i) {
    AccountRecord entry;
    entry.SetSeqNo(seqNos[i]);
    const int kind = static_cast<int>(random() % 10);
    entry.SetCategory(kind == 0   ? kavel::kCategoryDeposit
                      : kind == 1 ? kavel::kCategoryWithdrawal
                                  : kavel::kCategoryCheck);
    entry.SetCheckNo(static_cast<int16_t>(kind == 0 ? -1 : kind == 1 ? 0 : random() % 32767 + 1));
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", static_cast<int>(random() % 12 + 1),
                  static_cast<int>(random() % 28 + 1), static_cast<int>(random() % 20 + 80));
    entry.SetDate(date);
    entry.SetAmount(*kavel::Real48::FromDouble(static_cast<double>(random() % 1000000) / 100));
    entry.SetMemo(std::string(kWords[random() % 10]) + " " + kWords[random() % 10]);
    entry.SetVerified(random() % 2 == 0);
    slots.push_back(entry);
  }
  return slots;
}

const std::vector<AccountRecord>& Slots() {
  static const std::vector<AccountRecord> slots = RandomSlots();
  return slots;
}

// The account on disk and synced, so that no commit has to flush it.
void WriteSlots(const std::vector<AccountRecord>& slots) {
  kavel::bench::WriteAccountFile("KAVEL.DAT", slots[0],
                                 std::vector<AccountRecord>(slots.begin() + 1, slots.end()));
  const int fd = ::open("KAVEL.DAT", O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The baseline's comparison: each record's key read from its bytes, as fast as it goes.
bool RecordBefore(char letter, const AccountRecord& a, const AccountRecord& b) {
  switch (letter) {
    case 'A':
      return a.Amount().ToDouble() < b.Amount().ToDouble();
    case 'C':
      return a.CheckNo() < b.CheckNo();
    case 'D': {
      // Every date here has the date form: year, month and day straight from their digits.
      const auto date = [](const AccountRecord& r) {
        const uint8_t* c = r.bytes().data() + kavel::slot::kDateOffset + 1;
        const auto two = [c](int at) { return (c[at] - '0') * 10 + (c[at + 1] - '0'); };
        return two(6) * 10000 + two(0) * 100 + two(3);
      };
      return date(a) < date(b);
    }
    case 'M': {
      const uint8_t* x = a.bytes().data() + kavel::slot::kMemoOffset;
      const uint8_t* y = b.bytes().data() + kavel::slot::kMemoOffset;
      const int lx = std::min<int>(x[0], 30), ly = std::min<int>(y[0], 30);
      const int d = std::memcmp(x + 1, y + 1, static_cast<size_t>(std::min(lx, ly)));
      return d != 0 ? d < 0 : lx < ly;
    }
    case 'S':
      return !a.Verified() && b.Verified();
    default:
      return a.SeqNo() < b.SeqNo();
  }
}

void BM_StdSortOfRecords(benchmark::State& state) {
  const char letter = kKeys[state.range(0)];
  std::vector<AccountRecord> entries;
  for (auto _ : state) {
    state.PauseTiming();
    entries.assign(Slots().begin() + 1, Slots().end());
    state.ResumeTiming();
    std::sort(entries.begin(), entries.end(),
              [letter](const auto& a, const auto& b) { return RecordBefore(letter, a, b); });
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetLabel(std::string(1, letter));
}
BENCHMARK(BM_StdSortOfRecords)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The sort part of F2: keys, every pass with its poll of the keyboard and its progress, and
// the slots in their new order.
void BM_SortInMemory(benchmark::State& state) {
  const char letter = kKeys[state.range(0)];
  kavel::bench::PollingProgram p;
  kavel::Console& console = p.console;
  const std::vector<AccountRecord>& slots = Slots();
  for (auto _ : state) {
    int shownI = 0, shownJ = 0;
    const auto draw = [&] {
      console.MoveCursor(70, 14);
      console.WriteText(int64_t{shownI + 1}, 3);
      console.WriteText(" ");
      console.WriteText(int64_t{shownJ + 1}, 3);
    };
    const std::vector<int> order = kavel::SortOrder(
        std::span(slots), kCount, letter, [&](int i, int j) { shownI = i, shownJ = j; },
        [&] { return console.KeyWaiting(draw); });
    std::vector<AccountRecord> sorted = slots;
    for (int k = 1; k <= kCount; ++k) sorted[k] = slots[order[k]];
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetLabel(std::string(1, letter));
}
BENCHMARK(BM_SortInMemory)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// 100,000 polls of the keyboard, as a sort of the largest account makes: the console asks the
// terminal about once a millisecond and answers the rest itself.
void BM_KeyWaiting100000(benchmark::State& state) {
  kavel::bench::PollingProgram p;
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(p.console.KeyWaiting());
  }
}
BENCHMARK(BM_KeyWaiting100000)->Unit(benchmark::kMicrosecond);

// The same polls, each asking the terminal.
void BM_TerminalPoll100000(benchmark::State& state) {
  kavel::bench::PollingTerminal terminal;
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) {
      benchmark::DoNotOptimize(terminal.NowMs());
      benchmark::DoNotOptimize(terminal.ReadKey(0));
    }
  }
}
BENCHMARK(BM_TerminalPoll100000)->Unit(benchmark::kMicrosecond);

// The commit part: the whole account written to a new file, synced and renamed over it.
void BM_CommitSlots(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  WriteSlots(Slots());
  kavel::AccountFile file(kavel::SystemFileSystem());
  file.Open("KAVEL.DAT");
  for (auto _ : state) file.CommitSlots(Slots());
}
BENCHMARK(BM_CommitSlots)->Unit(benchmark::kMillisecond);

// F2's parts one by one, on the open account as F2 finds it: the keys read through the
// account file, the order found by the passes (with their polls and progress) on those keys,
// and the repaint after it. The commit is BM_CommitSlots.
void BM_F2Keys(benchmark::State& state) {
  const char letter = kKeys[state.range(0)];
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  WriteSlots(Slots());
  kavel::AccountFile file(kavel::SystemFileSystem());
  file.Open("KAVEL.DAT");
  const kavel::SlotReader slots = [&file](int k) -> const AccountRecord& {
    return file.ReadSlot(k);
  };
  for (int k = 0; k <= kCount; ++k) file.ReadSlot(k);  // F2 finds them read already
  for (auto _ : state) {
    switch (letter) {
      case 'A':
        benchmark::DoNotOptimize(kavel::AmountKeys(slots, kCount).data());
        break;
      case 'M':
        benchmark::DoNotOptimize(kavel::MemoKeys(slots, kCount).data());
        break;
      default:
        benchmark::DoNotOptimize(kavel::WholeNumberKeys(slots, kCount, letter).data());
    }
  }
  state.SetLabel(std::string(1, letter));
}
BENCHMARK(BM_F2Keys)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

template <typename Key>
void SortKeys(benchmark::State& state, const std::vector<kavel::KeyedSlot<Key>>& keys) {
  kavel::bench::PollingProgram p;
  kavel::Console& console = p.console;
  std::vector<kavel::KeyedSlot<Key>> sorting;
  for (auto _ : state) {
    state.PauseTiming();
    sorting = keys;
    state.ResumeTiming();
    int shownI = 0, shownJ = 0;
    const auto draw = [&] {
      console.MoveCursor(70, 14);
      console.WriteText(int64_t{shownI + 1}, 3);
      console.WriteText(" ");
      console.WriteText(int64_t{shownJ + 1}, 3);
    };
    kavel::SortRange(
        std::span(sorting), 1, kCount, [](const auto& a, const auto& b) { return a.key < b.key; },
        [&](int i, int j) { shownI = i, shownJ = j; }, [&] { return console.KeyWaiting(draw); });
    benchmark::DoNotOptimize(sorting.data());
  }
}

void BM_F2Order(benchmark::State& state) {
  const char letter = kKeys[state.range(0)];
  const kavel::SlotReader slots = [](int k) -> const AccountRecord& { return Slots()[k]; };
  switch (letter) {
    case 'A':
      SortKeys(state, kavel::AmountKeys(slots, kCount));
      break;
    case 'M':
      SortKeys(state, kavel::MemoKeys(slots, kCount));
      break;
    default:
      SortKeys(state, kavel::WholeNumberKeys(slots, kCount, letter));
  }
  state.SetLabel(std::string(1, letter));
}
BENCHMARK(BM_F2Order)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_F2Repaint(benchmark::State& state) {
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::PollingProgram p;
  kavel::ProgramState& program = p.program;
  kavel::SetFileNames(program);
  WriteSlots(Slots());
  kavel::ReadHeader(program);
  program.CurrentRecord = program.RecordCount;
  for (auto _ : state) kavel::PaintMainScreen(program);
}
BENCHMARK(BM_F2Repaint)->Unit(benchmark::kMicrosecond);

// F2 from the key to the repainted screen: the prompt's key, the sort, the commit, the repaint.
// The unsorted account is put back between runs, untimed.
void BM_F2(benchmark::State& state) {
  const char letter = kKeys[state.range(0)];
  ScratchDirectory scratch;
  if (!scratch.ok()) return state.SkipWithError("no temporary directory");
  kavel::bench::PollingProgram p;
  kavel::ProgramState& program = p.program;
  kavel::SetFileNames(program);
  for (auto _ : state) {
    state.PauseTiming();
    WriteSlots(Slots());
    kavel::ReadHeader(program);
    state.ResumeTiming();
    p.terminal.Type(std::string(1, letter));
    kavel::SortCommand(program);
    kavel::PaintMainScreen(program);
  }
  if (program.SortTypeName == "ABORTED") state.SkipWithError("the sort was stopped");
  state.SetLabel(std::string(1, letter));
}
BENCHMARK(BM_F2)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
