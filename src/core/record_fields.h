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

/// The dots of each field in the template of a new entry.
inline constexpr int kNumberDots = 5;
inline constexpr int kAmountDots = 10;
/// The last column of each field: up to the next field, so that a value wider than the
/// template's dots ($1234567.89, a cheque number of five digits) is covered whole too. The
/// memo runs to the end of the entry line (the record display blanks it up to column 76),
/// which also covers a memo typed longer than the 30 characters kept.
inline constexpr int kNumberEnd = kDateColumn - 1;
inline constexpr int kAmountEnd = kMemoColumn - 1;
inline constexpr int kMemoEnd = 76;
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
/// A stored category (" DEP ", " W/D ", ...) in the number field of the entry line.
void WriteCategoryField(Console& console, std::string_view category);
/// An amount on the entry line: "$", then the amount with two decimals, from column 21.
void WriteAmountField(Console& console, double amount);
/// A memo on the entry line, from column 34.
void WriteMemoField(Console& console, std::string_view memo);

/// What A and M write once a field has its new value: the value as the writers above (and
/// the number as the record display) write it, then blanks to the field's last column, so
/// nothing of an older, longer value or of the template is left beside it.
void RewriteNumberField(Console& console, int16_t number);
void RewriteCategoryField(Console& console, std::string_view category);
void RewriteAmountField(Console& console, double amount);
void RewriteMemoField(Console& console, std::string_view memo);
/// "YES" or "NO " in the verified field of row 4.
void WriteVerifiedField(Console& console, bool verified);

}  // namespace kavel
