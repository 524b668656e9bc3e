#pragma once

#include <span>
#include <utility>
#include <vector>

namespace kavel {

/// The partition-exchange sort of items[low..high] by `less`: Hoare partitioning around a
/// copy of the middle item, the left part sorted before the right part.
///
/// After the scans of every pass of the exchange loop `pass(i, j)` is called; `keyWaiting()`
/// is asked after every pass that leaves i <= j, and before each part is sorted. Once it says
/// yes the sort ends where it is, with every exchange complete.
///
/// The parts still to sort wait on a stack of their own, so no order of the items, however
/// unbalanced its parts, can run the call stack out; the passes and their order are those of
/// the recursive form.
template <typename Item, typename Less, typename Pass, typename KeyWaiting>
void SortRange(std::span<Item> items, int low, int high, Less less, Pass&& pass,
               KeyWaiting&& keyWaiting) {
  struct Range {
    int low, high;
    bool asked;  // whether "no key is waiting" was already asked for this range
  };
  std::vector<Range> pending{{low, high, true}};
  while (!pending.empty()) {
    const Range part = pending.back();
    pending.pop_back();
    if (!part.asked && keyWaiting()) return;
    int i = part.low, j = part.high;
    const Item pivot = items[(part.low + part.high) / 2];
    do {
      while (less(items[i], pivot)) ++i;
      while (less(pivot, items[j])) --j;
      pass(i, j);
      if (i <= j) {
        std::swap(items[i], items[j]);
        ++i;
        --j;
      }
    } while (i <= j && !keyWaiting());
    // The right part is asked about only once the left part is sorted.
    if (i < part.high) pending.push_back({i, part.high, false});
    if (part.low < j) {
      if (keyWaiting()) return;
      pending.push_back({part.low, j, true});
    }
  }
}

}  // namespace kavel
