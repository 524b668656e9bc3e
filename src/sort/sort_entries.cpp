#include "sort/sort_entries.h"

#include <span>
#include <string>
#include <vector>

#include "core/screen_ops.h"
#include "core/sort_type.h"
#include "sort/sort_key.h"
#include "sort/sort_order.h"

namespace kavel {
namespace {

constexpr int kBoxRow = 14;

}  // namespace

void SortEntries(ProgramState& state, int count, int key) {
  Console& console = state.console;
  const SortKey* sortKey = SortKeyFor(key);
  if (!sortKey) return;

  console.SetTextColor(color::kYellow);
  console.SetTextBackground(color::kBlue);
  console.MoveCursor(55, kBoxRow);
  console.WriteText(" QuickSort");

  console.SetTextBackground(color::kBlack);
  console.SetTextColor(color::kWhite);
  console.MoveCursor(66, kBoxRow);
  console.WriteText(std::string(12, ' '));

  // The file is not reopened: every write is already durable. The sort reads the slots where
  // the account file keeps them and builds the new content beside them.
  AccountFile& file = state.DataFile;
  const SlotReader slots = [&file](int index) -> const AccountRecord& {
    return file.ReadSlot(index);
  };

  // Every pass sets the key's name and code; an account without entries, which has no pass,
  // records the key as a completed sort does.
  state.SortTypeName = sortKey->name;
  Real48 code = sortKey->code;
  int shownI = 0, shownJ = 0;
  const auto drawProgress = [&] {
    console.MoveCursor(70, kBoxRow);
    console.WriteText(int64_t{shownI + 1}, 3);
    console.WriteText(" ");
    console.WriteText(int64_t{shownJ + 1}, 3);
  };
  const std::vector<int> order = SortOrder(
      slots, count, sortKey->letter, [&](int i, int j) { shownI = i, shownJ = j; },
      [&] { return console.KeyWaiting(drawProgress); });
  // The numbers of the last pass stay, as if each pass had written its own.
  if (count >= 1) drawProgress();

  // Asked directly: the loop's polls skip the terminal within a millisecond, and a key that
  // came after the last exchange still marks the sort stopped.
  if (console.KeyWaitingNow()) {
    state.SortTypeName = kAbortedSort.name;
    code = kAbortedSort.code;
  }

  // Slots past the entries are carried over as they are.
  std::vector<AccountRecord> sorted;
  sorted.reserve(file.SlotCount());
  sorted.push_back(file.ReadSlot(0));
  sorted[0].SetSortType(code);
  for (int slot = 1; slot <= count; ++slot) sorted.push_back(file.ReadSlot(order[slot]));
  for (int slot = count + 1; slot < file.SlotCount(); ++slot) sorted.push_back(file.ReadSlot(slot));
  file.CommitSlots(sorted);
  state.RecordBuffer = sorted[0];
}

}  // namespace kavel
