#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "account/account_record.h"
#include "sort/sort_range.h"

namespace kavel {

/// An entry's key in a form that compares fast, with the slot the entry came from.
template <typename Key>
struct KeyedSlot {
  Key key;
  int slot;
};

/// The memo of an entry where it lies in the slot: compared byte by byte, a prefix first.
struct MemoBytes {
  const uint8_t* chars;
  int length;
  bool operator<(const MemoBytes& other) const;
};

/// Slot k of an account; the record stays where it is while the sort runs.
using SlotReader = std::function<const AccountRecord&(int)>;

/// The keys of slots 1..count, at the same indexes (index 0 is unused). For O, C, S and D the
/// key is a whole number, for A the amount; M has its own, which points into the slots.
std::vector<KeyedSlot<int64_t>> WholeNumberKeys(const SlotReader& slots, int count, char letter);
std::vector<KeyedSlot<double>> AmountKeys(const SlotReader& slots, int count);
std::vector<KeyedSlot<MemoBytes>> MemoKeys(const SlotReader& slots, int count);

/// Sorts slots 1..count by key letter `letter` (upper case) as SortRange does, on the keys
/// alone, and returns where each entry goes: element k is the slot whose entry ends in slot k
/// (element 0 is 0). `pass` and `keyWaiting` are SortRange's.
template <typename Pass, typename KeyWaiting>
std::vector<int> SortOrder(const SlotReader& slots, int count, char letter, Pass&& pass,
                           KeyWaiting&& keyWaiting) {
  const auto sorted = [&](auto keys) {
    const auto less = [](const auto& a, const auto& b) { return a.key < b.key; };
    if (count >= 1) SortRange(std::span(keys), 1, count, less, pass, keyWaiting);
    std::vector<int> order(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].slot;
    return order;
  };
  switch (letter) {
    case 'A':
      return sorted(AmountKeys(slots, count));
    case 'M':
      return sorted(MemoKeys(slots, count));
    default:
      return sorted(WholeNumberKeys(slots, count, letter));
  }
}

/// The same on slots held in memory.
template <typename Pass, typename KeyWaiting>
std::vector<int> SortOrder(std::span<const AccountRecord> slots, int count, char letter,
                           Pass&& pass, KeyWaiting&& keyWaiting) {
  return SortOrder([slots](int k) -> const AccountRecord& { return slots[k]; }, count, letter, pass,
                   keyWaiting);
}

}  // namespace kavel
