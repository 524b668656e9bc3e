#pragma once

#include <string>
#include <string_view>

#include "account/account_record.h"
#include "console/console.h"
#include "reconcile/difference_finder.h"
#include "reconcile/reconcile_figures.h"

namespace kavel {

/// Where the reconcile window draws: the list band (core/list_band.h), with
///
///   row 6       on the heading bar: which entries are listed, to the statement date, and the
///               last reconciliation
///   rows 7-15   nine entries; or, while the finder shows, its explanations numbered 1-9 in
///               light cyan, the one under its cursor black on cyan
///   row 16      the status line:
///                 Statement $x     Verified $y     Difference $z   BALANCED
///
/// An entry row:  col 2-6 record number, 9-13 cheque number or category, 16-23 date,
///                26-37 amount, 40-69 memo, 72-74 YES or NO (under row 4's verified field).
/// The prompt line (row 20) names the keys.
namespace reconcile_window {
inline constexpr int kRecordEnd = 6;  // the number is right-aligned up to here
inline constexpr int kNumberEnd = 13;
inline constexpr int kDateColumn = 16;
inline constexpr int kAmountEnd = 37;
inline constexpr int kMemoColumn = 40;
inline constexpr int kVerifiedColumn = 72;

inline constexpr int kFinderDigitColumn = 3, kFinderTextColumn = 6;

/// Where each figure of the status line starts, at the latest: a longer figure before it
/// pushes it right.
inline constexpr int kStatementAt = 3, kVerifiedAt = 29, kDifferenceAt = 54;
inline constexpr int kStatusGap = 3;
}  // namespace reconcile_window

/// The heading bar above the entries: `which` from the left, `reconciled` at the right.
void DrawListHeading(Console& console, std::string_view which, std::string_view reconciled);
/// List row `row` (0 to 8) showing entry `record`, highlighted when it is under the cursor.
void DrawListRow(Console& console, int row, int record, const AccountRecord& entry, bool cursor);
/// Text on the list rows from `row` on, broken between words where a row is full.
void DrawMessageLines(Console& console, int row, std::string_view text);
/// The status line.
void DrawStatusLine(Console& console, const StatusFigures& figures);
/// The finder's heading bar, `title` over the explanations, with what it did not try at its
/// right; the explanations below it come most likely first.
void DrawFinderHeading(Console& console, std::string_view title, bool tripleBudgetSpent);
/// The finder's explanation `number` (1 to 9) on list row number - 1, highlighted when it is
/// under the finder's cursor.
void DrawExplanationRow(Console& console, int number, const Explanation& explanation, bool cursor);

}  // namespace kavel
