#pragma once

#include <string>
#include <string_view>

#include "account/account_record.h"
#include "console/console.h"
#include "core/row_text.h"

namespace kavel {

/// The band of the main screen where a list of entries stands over it, rows 6 to 16, from the
/// record fields of row 4 (which show the entry under the cursor) down to the menu box, in the
/// main screen's colours:
///
///   row 6       heading bar, yellow on blue
///   rows 7-15   nine list rows, white on black, the cursor row black on cyan
///   row 16      the status row, where FILE: and RECORDS: stand on the main screen
///
/// A row's text runs from column 2 to 79.
namespace list_band {
inline constexpr int kHeadingRow = 6;
inline constexpr int kFirstListRow = 7;
inline constexpr int kListRows = 9;
inline constexpr int kStatusRow = 16;
static_assert(kFirstListRow + kListRows == kStatusRow);

inline constexpr int kFirstColumn = 2, kLastColumn = 79;
/// Where a line of text on a list row starts.
inline constexpr int kMessageColumn = 3;
}  // namespace list_band

/// A row of the band's width, to be built field by field.
RowText NewBandRow();

/// Blanks rows 6 to 16.
void ClearListBand(Console& console);
/// `text` as the heading bar.
void WriteHeadingBar(Console& console, std::string_view text);
/// `text` on list row `row` (0 to 8), highlighted when it is under the cursor.
void WriteListRow(Console& console, int row, std::string_view text, bool cursor);
/// List row `row` blank, or with a line of text, white, from column 3.
void WriteMessageRow(Console& console, int row, std::string_view text = {});
/// Blanks the status row; the background is left black.
void ClearStatusRow(Console& console);

/// What a list row shows in its number column, as the record display shows it: a cheque's
/// number, else the category as stored.
std::string NumberOrCategory(const AccountRecord& entry);

/// The record number, kind word and verified flag of `entry` in row 4's fields, white.
void ShowListedRecordFields(Console& console, int record, const AccountRecord& entry);

}  // namespace kavel
