#pragma once

namespace kavel {

/// The cursor of a list shown a window of rows at a time: the index under it and the index
/// shown on the first row.
/// Invariant: the cursor is in 0..count-1 (0 for an empty list) and in sight, and the first
/// row shows no further down than a full last window.
class ListCursor {
 public:
  explicit ListCursor(int rows) : rows_(rows) {}

  int Index() const { return index_; }
  int Top() const { return top_; }

  /// The cursor on `index`, or the nearest end of a list of `count` entries, in sight.
  void PlaceAt(int index, int count);
  /// The cursor keys: Up, Down, Home and End move the cursor; PgUp and PgDn move a window of
  /// rows up and down the list, as in any list on a screen. False for a key that moves
  /// nothing, and for every key on an empty list.
  bool Move(int scanCode, int count);

 private:
  void KeepInSight(int count);

  int rows_;
  int index_ = 0;
  int top_ = 0;
};

}  // namespace kavel
