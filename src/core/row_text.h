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

 private:
  void PadTo(int column);

  int first_, last_;
  std::string text_;
};

}  // namespace kavel
