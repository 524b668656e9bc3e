#include "core/seq_no.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace kavel {

std::optional<int16_t> SeqNoAboveHighest(AccountFile& file, int count) {
  // Never below 1, whatever a damaged or foreign file holds.
  int highest = 0;
  for (int slot = 1; slot <= count; ++slot) {
    highest = std::max<int>(highest, file.ReadSlot(slot).SeqNo());
  }
  if (highest >= std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(highest + 1);
}

void RenumberSeqNos(AccountFile& file, int count) {
  std::vector<AccountRecord> slots;
  slots.reserve(file.SlotCount());
  for (int slot = 0; slot < file.SlotCount(); ++slot) slots.push_back(file.ReadSlot(slot));
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return slots[a].SeqNo() < slots[b].SeqNo(); });
  for (int rank = 0; rank < count; ++rank) {
    slots[order[rank]].SetSeqNo(static_cast<int16_t>(rank + 1));
  }
  file.CommitSlots(slots);
}

}  // namespace kavel
