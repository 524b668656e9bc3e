#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace kavel {

/// Where an entry is shown and typed: the fields of row 4 (record number, kind word,
/// verified) and of the entry line, row 7 (number or category, date, amount, memo).
namespace record_fields {
inline constexpr int kFieldRow = 4;
inline constexpr int kRecordNoColumn = 8;
inline constexpr int kKindColumn = 40;
inline constexpr int kKindWidth = 11;
inline constexpr int kVerifiedColumn = 72;

inline constexpr int kRow = 7;
inline constexpr int kNumberColumn = 2;
inline constexpr int kDateColumn = 10;
inline constexpr int kAmountColumn = 21;
inline constexpr int kMemoColumn = 34;
inline constexpr int kMemoLength = 30;
}  // namespace record_fields

/// The word row 4 shows for a stored category: "CHECK", "DEPOSIT", "WITHDRAWAL", or nothing
/// for any other bytes.
std::string_view KindWordOfCategory(std::string_view category);
/// The word row 4 shows for the kind key C, D or W; nothing for any other key.
std::string_view KindWordOfKey(int key);

/// Blanks the kind field of row 4 in the current colour.
void BlankKindField(Console& console);
/// Blanks the kind field, then writes `word` into it, in the current colour.
void WriteKindField(Console& console, std::string_view word);
/// A cheque number on the entry line: a blank, then the number, from column 2.
void WriteNumberField(Console& console, int16_t number);
/// A stored category (" DEP ", " W/D ", ...) in the number field of the entry line.
void WriteCategoryField(Console& console, std::string_view category);
/// An amount on the entry line: "$", then the amount with two decimals, from column 21.
void WriteAmountField(Console& console, double amount);
/// A memo on the entry line, from column 34.
void WriteMemoField(Console& console, std::string_view memo);
/// "YES" or "NO " in the verified field of row 4.
void WriteVerifiedField(Console& console, bool verified);

}  // namespace kavel
