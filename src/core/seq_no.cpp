/*
 * Picks sequence numbers for new entries and renumbers the old ones once the 16-bit range is used
 * up. The span and file versions share the same logic; renumbering a file copies its slots to
 * memory, changes them there and commits them together. Slot 0, the header, is never numbered.
 */
#include "core/seq_no.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kavel {

namespace {

// `entryAt(i)` gives entry i.
template <typename EntryAt>
std::optional<int16_t> AboveHighest(int count, EntryAt&& entryAt) {
  // Never below 1, whatever a damaged or foreign file holds.
  int highest = 0;
  for (int slot = 1; slot <= count; ++slot) highest = std::max<int>(highest, entryAt(slot).SeqNo());
  // A highest of 32,766 still yields 32,767; 32,767 yields nothing.
  if (highest >= std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(highest + 1);
}

}  // namespace

std::optional<int16_t> SeqNoAboveHighest(std::span<const AccountRecord> slots, int count) {
  return AboveHighest(count, [&](int i) -> const AccountRecord& { return slots[i]; });
}

std::optional<int16_t> SeqNoAboveHighest(AccountFile& file, int count) {
  return AboveHighest(count, [&](int i) -> const AccountRecord& { return file.ReadSlot(i); });
}

void RenumberSeqNos(std::span<AccountRecord> slots, int count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 1);
  // SeqNos 5, 2, 5 in slots 1 to 3 give the order 2, 1, 3: slot 2 becomes 1, slot 1 becomes 2,
  // slot 3 becomes 3.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return slots[a].SeqNo() < slots[b].SeqNo(); });
  for (int rank = 0; rank < count; ++rank) {
    slots[order[rank]].SetSeqNo(static_cast<int16_t>(rank + 1));
  }
}

void RenumberSeqNos(AccountFile& file, int count) {
  std::vector<AccountRecord> slots;
  slots.reserve(file.SlotCount());
  for (int slot = 0; slot < file.SlotCount(); ++slot) slots.push_back(file.ReadSlot(slot));
  RenumberSeqNos(slots, count);
  file.CommitSlots(slots);
}

void AppendNewEntry(std::vector<AccountRecord>& slots, AccountRecord entry) {
  // The header must already be in slots, or count would be -1.
  const int count = static_cast<int>(slots.size()) - 1;
  std::optional<int16_t> seqNo = SeqNoAboveHighest(slots, count);
  if (!seqNo) {
    RenumberSeqNos(slots, count);
    seqNo = static_cast<int16_t>(count + 1);
  }
  entry.SetSeqNo(*seqNo);
  slots.push_back(entry);
}

}  // namespace kavel
