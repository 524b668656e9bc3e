#pragma once

#include <string>
#include <string_view>

namespace kavel {

/// One row of a list window as text, built field by field from `firstColumn`. A field goes at
/// its column, or one blank after the field before it when that one ran too long, so a long
/// value shifts the rest of the row instead of hiding it; Whole() cuts the row at `lastColumn`.
class RowText {
 public:
  RowText(int firstColumn, int lastColumn) : first_(firstColumn), last_(lastColumn) {}

  /// `text` starting at `column`.
  void At(int column, std::string_view text);
  /// `text` right-aligned so that it ends at `lastColumn`.
  void EndingAt(int lastColumn, std::string_view text);
  /// The whole row: blanks up to the last column, anything beyond it cut off.
  std::string Whole() const;
  /// Nothing runs beyond the last column.
  bool Fits() const { return static_cast<int>(text_.size()) <= last_ - first_ + 1; }

 private:
  void PadTo(int column);

  int first_, last_;
  std::string text_;
};

/// The row `build(memo)` makes, with `memo` shortened from its end as far as needed for the
/// row to fit: an amount too wide for its column pushes the fields after it on, and the memo
/// gives way so that the figures and flags behind it stand whole rather than cut.
template <typename Build>
std::string RowWithMemoGivingWay(std::string_view memo, const Build& build) {
  for (size_t keep = memo.size();; --keep) {
    const RowText row = build(memo.substr(0, keep));
    if (keep == 0 || row.Fits()) return row.Whole();
  }
}

}  // namespace kavel
