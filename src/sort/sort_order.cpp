/*
 * Extracts from each record just the value its sort letter compares, so the sort moves small keys
 * instead of whole records. Each key carries its slot number, from which SortOrder reads the final
 * order.
 */
#include "sort/sort_order.h"

#include <algorithm>
#include <cstring>

#include "sort/date_before.h"

namespace kavel {

bool MemoBytes::operator<(const MemoBytes& other) const {
  const int common = std::min(length, other.length);
  // memcmp compares bytes as unsigned. "Rent" and "Rent May" agree over the common 4, so the
  // lengths 4 and 8 decide and the shorter comes first.
  const int difference = std::memcmp(chars, other.chars, static_cast<size_t>(common));
  return difference != 0 ? difference < 0 : length < other.length;
}

namespace {

template <typename Key, typename KeyOf>
std::vector<KeyedSlot<Key>> KeysOf(const SlotReader& slots, int count, KeyOf keyOf) {
  // One element more than the entries, so that key k belongs to slot k; element 0 keeps slot 0.
  std::vector<KeyedSlot<Key>> keys(static_cast<size_t>(count) + 1, KeyedSlot<Key>{Key{}, 0});
  for (int slot = 1; slot <= count; ++slot) keys[slot] = {keyOf(slots(slot)), slot};
  return keys;
}

}  // namespace

std::vector<KeyedSlot<int64_t>> WholeNumberKeys(const SlotReader& slots, int count, char letter) {
  return KeysOf<int64_t>(slots, count, [letter](const AccountRecord& entry) -> int64_t {
    switch (letter) {
      case 'C':
        return entry.CheckNo();
      case 'S':
        return entry.Verified() ? 1 : 0;
      case 'D': {
        // The date is viewed in place, without building a string: a length byte, then the
        // characters. The length is capped at the field's size, so the view cannot run into the
        // bytes behind it.
        const uint8_t* field = entry.bytes().data() + slot::kDateOffset;
        return DateOrder(std::string_view(reinterpret_cast<const char*>(field + 1),
                                          std::min<int>(field[0], slot::kDateSize - 1)));
      }
      default:
        return entry.SeqNo();
    }
  });
}

std::vector<KeyedSlot<double>> AmountKeys(const SlotReader& slots, int count) {
  return KeysOf<double>(slots, count,
                        [](const AccountRecord& entry) { return entry.Amount().ToDouble(); });
}

std::vector<KeyedSlot<MemoBytes>> MemoKeys(const SlotReader& slots, int count) {
  return KeysOf<MemoBytes>(slots, count, [](const AccountRecord& entry) {
    const uint8_t* field = entry.bytes().data() + slot::kMemoOffset;
    return MemoBytes{field + 1, std::min<int>(field[0], slot::kMemoSize - 1)};
  });
}

}  // namespace kavel
