/*
 * Moves a cursor and the window over its list together. Each change ends in KeepInSight, which
 * restores the invariant for the count passed in; the count is not stored, so a list that shrinks
 * needs PlaceAt again.
 */
#include "core/list_cursor.h"

#include <algorithm>

#include "console/terminal.h"

namespace kavel {

void ListCursor::PlaceAt(int index, int count) {
  // For an empty list the inner max keeps the upper bound at 0, as clamp needs.
  index_ = std::clamp(index, 0, std::max(count - 1, 0));
  KeepInSight(count);
}

bool ListCursor::Move(int scanCode, int count) {
  if (count == 0) return false;
  const int last = count - 1;
  const int lastTop = std::max(count - rows_, 0);
  switch (scanCode) {
    case scan::kUp:
      index_ = std::max(index_ - 1, 0);
      break;
    case scan::kDown:
      index_ = std::min(index_ + 1, last);
      break;
    case scan::kPgUp:
      index_ = std::max(index_ - rows_, 0);
      top_ = std::max(top_ - rows_, 0);
      break;
    case scan::kPgDn:
      // Cursor and window move alike, so the cursor keeps its screen row until an end stops it:
      // with 9 rows of 20, index 4 and top 0 become 13 and 9, then 19 and 11.
      index_ = std::min(index_ + rows_, last);
      top_ = std::min(top_ + rows_, lastTop);
      break;
    case scan::kHome:
      index_ = 0;
      break;
    case scan::kEnd:
      index_ = last;
      break;
    default:
      return false;
  }
  KeepInSight(count);
  return true;
}

void ListCursor::KeepInSight(int count) {
  if (index_ < top_) top_ = index_;
  if (index_ >= top_ + rows_) top_ = index_ - rows_ + 1;
  top_ = std::clamp(top_, 0, std::max(count - rows_, 0));
}

}  // namespace kavel
