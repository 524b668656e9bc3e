#pragma once

#include <string>

#include "account/account_record.h"
#include "console/console.h"
#include "core/list_band.h"

namespace kavel {

/// Where the list draws: the list band (core/list_band.h), with the columns' names in the
/// heading bar, nine entries on the list rows, and on the status row
///   Balance $x   Verified $y   Shown n of N
/// or, while a filter narrows the list:  Shown n of N   Sum $z
///
/// An entry row: col 2-6 record number, 8-12 cheque number or category, 14-21 date, 23-33
/// the amount signed (deposits positive), 35-64 memo, 66 Y or N, 68-79 the running balance.
/// A value too long for its columns pushes the rest right; the row is cut at column 79.
namespace list_window {
inline constexpr int kRecordEnd = 6;
inline constexpr int kNumberEnd = 12;
inline constexpr int kDateColumn = 14;
inline constexpr int kAmountEnd = 33;
inline constexpr int kMemoColumn = 35;
inline constexpr int kVerifiedColumn = 66;
inline constexpr int kBalanceEnd = list_band::kLastColumn;

inline constexpr int kStatusColumn = 3;
inline constexpr int kStatusGap = 3;
}  // namespace list_window

/// The text of an entry row from column 2 to 79.
std::string ListRowText(int record, const AccountRecord& entry, double balance);

/// Blanks rows 6 to 16 and draws the heading bar.
void DrawListFrame(Console& console);
/// List row `row` (0 to 8) showing entry `record` with the running balance after it,
/// highlighted when it is under the cursor.
void DrawListRow(Console& console, int row, int record, const AccountRecord& entry, double balance,
                 bool cursor);

/// What the status row shows.
struct ListStatus {
  double balance = 0;
  double verified = 0;
  int shown = 0;
  int count = 0;
  bool filtered = false;
  double shownSum = 0;
  std::string filterText;  // named at the row's right end while a filter is kept
};
void DrawListStatus(Console& console, const ListStatus& status);

/// Blanks row 4's fields, for an empty list.
void BlankListRecordFields(Console& console);

}  // namespace kavel
