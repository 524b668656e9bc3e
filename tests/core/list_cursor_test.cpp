#include "core/list_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/terminal.h"

namespace kavel {
namespace {

// What the windows' screen tests cannot easily reach: lists shorter than the window, an empty
// one, and a list that shrinks or grows under a cursor placed again.
TEST(ListCursorTest, StaysOnTheListAndInSight) {
  const struct {
    int count;                  // the list the keys move on
    std::vector<uint8_t> keys;  // scan codes
    int index;
    int top;
  } kCases[] = {
      {0, {scan::kDown}, 0, 0},
      {0, {scan::kEnd}, 0, 0},
      {1, {scan::kDown, scan::kPgDn}, 0, 0},
      {5, {scan::kPgDn}, 4, 0},
      {5, {scan::kEnd, scan::kPgUp}, 0, 0},
      {9, {scan::kEnd}, 8, 0},
      {10, {scan::kEnd}, 9, 1},
      {10, {scan::kPgDn, scan::kPgDn}, 9, 1},
      {30, {scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn}, 29, 21},
      {30, {scan::kEnd, scan::kUp, scan::kPgUp}, 19, 12},
      {30, {scan::kPgDn, scan::kHome}, 0, 0},
  };
  for (const auto& c : kCases) {
    ListCursor cursor(9);
    cursor.PlaceAt(0, c.count);
    for (const uint8_t key : c.keys) cursor.Move(key, c.count);
    EXPECT_EQ(cursor.Index(), c.index) << c.count << " " << c.keys.size();
    EXPECT_EQ(cursor.Top(), c.top) << c.count << " " << c.keys.size();
  }
}

TEST(ListCursorTest, OtherKeysAndAnEmptyListMoveNothing) {
  ListCursor cursor(9);
  cursor.PlaceAt(3, 20);
  EXPECT_FALSE(cursor.Move(scan::kF1, 20));
  EXPECT_FALSE(cursor.Move(scan::kDown, 0));
  EXPECT_TRUE(cursor.Move(scan::kDown, 20));
  EXPECT_EQ(cursor.Index(), 4);
}

TEST(ListCursorTest, PlacedAgainOnAListThatChanged) {
  const struct {
    int countBefore;
    int at;  // the index placed on, in the list as it is now
    int countNow;
    int index;
    int top;
  } kCases[] = {
      {30, 29, 12, 11, 3},   // the list shrank under a cursor far down: the last window
      {30, 25, 30, 25, 21},  // still in sight: the rows stay
      {30, 29, 0, 0, 0},     // every entry gone
      {30, 40, 30, 29, 21},  // past the end: the last entry
      {30, -3, 30, 0, 0},   {5, 4, 30, 4, 0},  // grown: the first row stays
  };
  for (const auto& c : kCases) {
    ListCursor cursor(9);
    cursor.PlaceAt(c.countBefore - 1, c.countBefore);
    cursor.PlaceAt(c.at, c.countNow);
    EXPECT_EQ(cursor.Index(), c.index) << c.countBefore << " " << c.at << " " << c.countNow;
    EXPECT_EQ(cursor.Top(), c.top) << c.countBefore << " " << c.at << " " << c.countNow;
  }
}

}  // namespace
}  // namespace kavel
