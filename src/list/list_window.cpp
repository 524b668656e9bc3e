/*
 * Turns an entry and its running balance into one line of text and paints that line, the heading
 * bar and the status row on the console. A row is composed whole as a string first; DrawListRow
 * writes it in one piece, then writes the tick and a negative balance over it in colour, finding
 * their places in that same string. Columns are screen columns, so an index into the string is the
 * column less kFirstColumn. Nothing is kept here between calls.
 */
#include "list/list_window.h"

#include <algorithm>
#include <cmath>

#include "console/number_format.h"
#include "core/list_band.h"
#include "core/record_fields.h"
#include "core/row_text.h"
#include "core/screen_ops.h"
#include "core/signed_amount.h"

namespace kavel {

using namespace list_band;
using namespace list_window;

namespace {

// Where `text` ends in `row`, when it stands there: a field pushed right by a long one before
// it may not, and then it keeps the row's colour.
int ColumnOfIn(std::string_view row, std::string_view text, int from) {
  // Starting at `from` keeps the same characters in the memo from being taken for the field. 0
  // stands for not found.
  const size_t at = row.find(text, static_cast<size_t>(from - kFirstColumn));
  return at == std::string_view::npos ? 0 : kFirstColumn + static_cast<int>(at);
}

}  // namespace

std::string ListRowText(int record, const AccountRecord& entry, double balance) {
  return RowWithMemoGivingWay(entry.MemoView(), [&](std::string_view memo) {
    RowText row = NewBandRow();
    row.EndingAt(kRecordEnd, std::to_string(record));
    row.EndingAt(kNumberEnd, NumberOrCategory(entry));
    row.At(kDateColumn, entry.Date());
    row.EndingAt(kAmountEnd, FormatAmount(SignedAmount(entry)));
    row.At(kMemoColumn, memo);
    // The flag and the balance end the row together: a balance wider than its column takes
    // the flag along to the left, into the memo's room.
    const std::string balanceText = FormatAmount(balance);
    // A balance of 7 characters gets 79 - 66 - 7 = 6 blanks, which puts the flag in column 66. One
    // of 13 would get none, so the minimum of 1 keeps flag and balance apart and the flag moves to
    // column 65.
    const int blanks =
        std::max(kBalanceEnd - kVerifiedColumn - static_cast<int>(balanceText.size()), 1);
    row.EndingAt(kBalanceEnd, (entry.Verified() ? "Y" : "N") +
                                  std::string(static_cast<size_t>(blanks), ' ') + balanceText);
    return row;
  });
}

void DrawListFrame(Console& console) {
  ClearListBand(console);
  RowText heading = NewBandRow();
  heading.EndingAt(kRecordEnd, "REC");
  heading.EndingAt(kNumberEnd, "NUM");
  heading.At(kDateColumn, "DATE");
  heading.EndingAt(kAmountEnd, "AMOUNT");
  heading.At(kMemoColumn, "MEMO");
  heading.At(kVerifiedColumn, "V");
  heading.EndingAt(kBalanceEnd, "BALANCE");
  WriteHeadingBar(console, heading.Whole());
}

void DrawListRow(Console& console, int row, int record, const AccountRecord& entry, double balance,
                 bool cursor) {
  const int screenRow = kFirstListRow + row;
  const std::string text = ListRowText(record, entry, balance);
  WriteListRow(console, row, text, cursor);
  if (cursor) return;
  // A tick, and a balance under zero, show at a glance (the balance in F3's colour for it).
  if (entry.Verified() && text[kVerifiedColumn - kFirstColumn] == 'Y') {
    // The row's text is tested as well as the entry because a wide balance moves the flag left of
    // its column; a "Y" written here would then overwrite something else.
    console.SetTextColor(color::kLightGreen);
    console.MoveCursor(kVerifiedColumn, screenRow);
    console.WriteText("Y");
  }
  // The sign is read from the formatted text, so the colour agrees with the figure as displayed.
  const std::string balanceText = FormatAmount(balance);
  if (balanceText.front() == '-') {
    const int column = ColumnOfIn(text, balanceText, kVerifiedColumn + 1);
    if (column > 0) {
      console.SetTextColor(color::kLightRed);
      console.MoveCursor(column, screenRow);
      console.WriteText(std::string_view(text).substr(
          static_cast<size_t>(column - kFirstColumn),
          std::min(balanceText.size(), static_cast<size_t>(kLastColumn - column + 1))));
    }
  }
}

void DrawListStatus(Console& console, const ListStatus& status) {
  ClearStatusRow(console);
  int column = kStatusColumn;
  // Writes a label and its figure from `column` on, cutting both at kLastColumn. `column` advances
  // by the full lengths even when the text was cut, so once one item overruns the row, those after
  // it write nothing.
  const auto item = [&](std::string_view label, std::string_view figure, int figureColour) {
    if (column > kStatusColumn) column += kStatusGap;
    if (column > kLastColumn) return;
    console.SetTextColor(color::kYellow);
    console.MoveCursor(column, kStatusRow);
    console.WriteText(label.substr(0, static_cast<size_t>(kLastColumn - column + 1)));
    column += static_cast<int>(label.size());
    if (column > kLastColumn) return;
    console.SetTextColor(figureColour);
    console.WriteText(figure.substr(0, static_cast<size_t>(kLastColumn - column + 1)));
    column += static_cast<int>(figure.size());
  };
  const auto amount = [](double value) { return "$" + FormatAmount(value); };
  const auto colourOf = [](double value) {
    return FormatAmount(value).front() == '-' ? color::kLightRed : color::kWhite;
  };
  const std::string shown = std::to_string(status.shown) + " of " + std::to_string(status.count);
  if (status.filtered) {
    item("Shown ", shown, color::kWhite);
    item("Sum ", amount(status.shownSum), colourOf(status.shownSum));
  } else {
    item("Balance ", amount(status.balance), colourOf(status.balance));
    item("Verified ", amount(status.verified), colourOf(status.verified));
    item("Shown ", shown, color::kWhite);
  }
  if (!status.filterText.empty()) {
    // The kept filter, at the row's right end where it stays clear of the figures.
    const std::string label = "Filter: ";
    const int width = static_cast<int>(label.size() + status.filterText.size());
    // The gap is taken off because `item` adds it again. With the filter "abc" the width is 11, so
    // the label starts at 79 - 11 + 1 = 69 and the text ends in column 79. If the figures reach
    // too far for that, it starts one gap after them and is cut.
    column = std::max(column + kStatusGap, kLastColumn - width + 1) - kStatusGap;
    item(label, status.filterText, color::kWhite);
  }
}

void BlankListRecordFields(Console& console) {
  using namespace record_fields;
  console.SetTextBackground(color::kBlack);
  console.SetTextColor(color::kWhite);
  BlankKindField(console);
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText("         ");
  // Qualified because list_window has a kVerifiedColumn too, and both namespaces are open here.
  console.MoveCursor(record_fields::kVerifiedColumn, kFieldRow);
  console.WriteText("   ");
}

}  // namespace kavel
