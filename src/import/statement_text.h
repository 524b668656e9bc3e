#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel {

/// An amount as banks write it, in exact cents: a currency sign ("$", the euro, the pound...)
/// before it or after it, thousands separators between groups of three digits, and a minus sign in
/// front (also a dash or the Unicode minus), a trailing one, or parentheses for a negative;
/// "DR" after it makes it a debit and "CR" a credit, whatever its sign.
/// With `decimalComma` the comma is the decimal point and the point (or a blank, a no-break
/// space or an apostrophe) separates thousands; otherwise the other way round. Decimals past
/// the cents must be zeros ("12.3400"): a fraction of a cent ("-1.005") is refused, as no
/// entry could keep it. Nothing for a text that is no amount.
std::optional<int64_t> ParseStatementAmount(std::string_view text, bool decimalComma);

/// `text` without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

/// A cheque number as a statement writes it: 1 to 32767 in digits alone, leading zeros and
/// blanks and tabs around it allowed. Nothing for any other text (a card reference, a word).
std::optional<int16_t> ParseChequeNumber(std::string_view text);

/// Whether an amount read alone (a QIF one) uses a decimal comma: its last separator is a
/// comma not followed by exactly three digits, or it has both and the comma comes last.
bool LooksLikeDecimalComma(std::string_view text);

/// A date as written in a statement, split into its three numbers.
struct DateFields {
  int first = 0, second = 0, third = 0;
  bool yearFirst = false;       // ISO order: year, month, day
  int yearDigits = 0;           // of the year field: 2 or 4
  bool apostropheYear = false;  // "12/24'26": the two-digit year is of the 2000s
};

/// Splits "2026-12-24", "2012/3/22", "12/24/26", "12/24'26", "24.12.2026" and the like (blanks
/// inside are ignored, as some programs pad the fields). Nothing for any other text.
std::optional<DateFields> SplitStatementDate(std::string_view text);

/// How the day-month dates of one file are ordered, taken from the data: a first field above
/// 12 means day first, a second above 12 month first.
struct DateOrder {
  bool monthFirst = true;
  /// Every date fitted both orders (and one of them read differently): month first was assumed.
  bool assumed = false;
  /// The index of a date that contradicts the order the others set, if any.
  std::optional<size_t> contradiction;
};
DateOrder DetectDateOrder(const std::vector<DateFields>& dates);

/// The date in the register's form "MM/DD/YY", or nothing when it is no calendar date or
/// lies outside 1969..2068, the years a two-digit year holds (69-99 the 1900s, 00-68 the
/// 2000s).
std::optional<std::string> RegisterDate(const DateFields& date, bool monthFirst);
std::optional<std::string> RegisterDate(int year, int month, int day);

/// Days since 1970-01-01 of a stored "MM/DD/YY" date; nothing when it is none.
std::optional<int> RegisterDayNumber(std::string_view date);

/// Text of a statement as UTF-8: kept when it is valid UTF-8, else read as Windows-1252 (the
/// older bank files); control characters become blanks, runs of blanks one, ends trimmed.
std::string CleanStatementText(std::string_view bytes);

}  // namespace kavel
