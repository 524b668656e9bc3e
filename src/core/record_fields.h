#pragma once

namespace kavel::entry_line {

/// Where an entry is typed: the fields of row 4 (record number, category word, verified) and
/// of the entry line, row 7 (number or kind, date, amount, memo).
inline constexpr int kFieldRow = 4;
inline constexpr int kRecordNoColumn = 8;
inline constexpr int kCategoryColumn = 40;
inline constexpr int kCategoryWidth = 11;
inline constexpr int kVerifiedColumn = 72;

inline constexpr int kRow = 7;
inline constexpr int kNumberColumn = 2;
inline constexpr int kDateColumn = 10;
inline constexpr int kAmountColumn = 21;
inline constexpr int kMemoColumn = 34;
inline constexpr int kMemoLength = 30;

/// A line read for a number or an amount may be as long as the console allows.
inline constexpr int kNumberInputLength = 255;

}  // namespace kavel::entry_line
