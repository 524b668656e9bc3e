#pragma once

#include <span>
#include <string>
#include <string_view>

#include "account/account_record.h"

namespace kavel {

/// The first line of the CSV export.
inline constexpr std::string_view kCsvHeading = "record,number,date,type,amount,verified,memo";

/// One CSV text field: in double quotes, with inner quotes doubled, when it holds a comma, a
/// double quote, a line break or another control character; also when it holds a semicolon or
/// starts or ends with a blank, which spreadsheets in some locales would split or trim. A text
/// that starts with "=", "+", "-", "@", a tab or a CR, which a spreadsheet would run as a
/// formula, gets a "'" in front first.
std::string CsvField(std::string_view text);

/// The CSV line of the entry in slot `recordNumber`, without a line end: record number,
/// cheque number (empty unless a cheque), ISO date (as stored when not a calendar date), kind,
/// signed amount with two decimals, verified, memo. Text is UTF-8.
std::string CsvLine(int recordNumber, const AccountRecord& entry);

/// The whole CSV export of `entries` (slots 1 to n in order): the heading and one line per
/// entry, every line ending in CR LF.
std::string CsvText(std::span<const AccountRecord> entries);

}  // namespace kavel
