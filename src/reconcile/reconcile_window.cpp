/*
 * Paints the heading bars, list rows and status line of the reconcile window and its finder,
 * working only from its arguments and keeping nothing between calls. Headings, entries and
 * explanations are first composed by column as whole band rows and then written in one go; a
 * verified entry's YES and an explanation's number are painted over the finished row in their own
 * colour. The session calls these functions again whenever its list, cursor or figures change.
 */
#include "reconcile/reconcile_window.h"

#include <algorithm>
#include <string>

#include "console/number_format.h"
#include "core/list_band.h"
#include "core/row_text.h"
#include "core/screen_ops.h"

namespace kavel {

using namespace list_band;
using namespace reconcile_window;

namespace {

std::string EntryRowText(int record, const AccountRecord& entry) {
  return RowWithMemoGivingWay(entry.MemoView(), [&](std::string_view memo) {
    RowText row = NewBandRow();
    row.EndingAt(kRecordEnd, std::to_string(record));
    row.EndingAt(kNumberEnd, NumberOrCategory(entry));
    row.At(kDateColumn, entry.Date());
    row.EndingAt(kAmountEnd, FormatAmount(entry.Amount().ToDouble()));
    row.At(kMemoColumn, memo);
    row.At(kVerifiedColumn, entry.Verified() ? "YES" : "NO ");
    return row;
  });
}

}  // namespace

// The bar names what the rows are rather than their columns: which entries they are matters
// more, and row 4 names the fields of the entry under the cursor.
void DrawListHeading(Console& console, std::string_view which, std::string_view reconciled) {
  RowText heading = NewBandRow();
  heading.At(kFinderDigitColumn, which);
  if (!reconciled.empty()) heading.EndingAt(kLastColumn - 1, reconciled);
  WriteHeadingBar(console, heading.Whole());
}

void DrawListRow(Console& console, int row, int record, const AccountRecord& entry, bool cursor) {
  WriteListRow(console, row, EntryRowText(record, entry), cursor);
  // The cursor row keeps the highlight WriteListRow gave it; a green YES on top would break the
  // bar.
  if (cursor) return;
  // A tick shows at a glance.
  if (entry.Verified()) {
    console.SetTextColor(color::kLightGreen);
    console.MoveCursor(kVerifiedColumn, kFirstListRow + row);
    console.WriteText("YES");
  }
}

void DrawMessageLines(Console& console, int row, std::string_view text) {
  constexpr size_t kWidth = kLastColumn - kMessageColumn + 1;
  while (!text.empty() && row < kListRows) {
    size_t end = text.size();
    if (end > kWidth) {
      // After a colon if one fits, as a reader pauses there; else after the last word.
      end = text.rfind(": ", kWidth - 1);
      // A colon found at index 10 gives an end of 11, so it stays on this row; its search stops at
      // kWidth - 1 so that the colon still fits. The search for a space may reach kWidth, since a
      // space just past the row means the word before it fits whole.
      end = end == std::string_view::npos ? text.rfind(' ', kWidth) : end + 1;
      // A word longer than the row is cut at the row's width. As end is then never 0, each pass
      // takes some text and the loop comes to an end.
      if (end == std::string_view::npos || end == 0) end = kWidth;
    }
    WriteMessageRow(console, row++, text.substr(0, end));
    text.remove_prefix(end);
    while (text.starts_with(' ')) text.remove_prefix(1);
  }
}

void DrawStatusLine(Console& console, const StatusFigures& figures) {
  ClearStatusRow(console);
  int column = 0;
  const auto item = [&](int at, std::string_view label, const std::string& figure) {
    // With a statement figure of 7 characters, column goes from 3 to 3 + 9 + 2 + 7 = 21 and
    // Verified starts at its usual 29; with 16 characters it reaches 30, and Verified moves to 33.
    column = std::max(at, column + kStatusGap);
    console.SetTextColor(color::kYellow);
    console.MoveCursor(column, kStatusRow);
    console.WriteText(label);
    console.SetTextColor(color::kWhite);
    console.WriteText(" $" + figure);
    column += static_cast<int>(label.size() + 2 + figure.size());
  };
  item(kStatementAt, "Statement", figures.statement);
  item(kVerifiedAt, "Verified", figures.verified);
  item(kDifferenceAt, "Difference", figures.difference);
  if (figures.Balanced()) {
    console.SetTextColor(color::kLightGreen);
    console.MoveCursor(column + kStatusGap, kStatusRow);
    console.WriteText("BALANCED");
  }
}

void DrawFinderHeading(Console& console, std::string_view title, bool tripleBudgetSpent) {
  RowText heading = NewBandRow();
  heading.At(kFinderDigitColumn, "#");
  heading.At(kFinderTextColumn, title);
  if (tripleBudgetSpent) heading.EndingAt(kLastColumn - 1, TripleBudgetText());
  WriteHeadingBar(console, heading.Whole());
}

void DrawExplanationRow(Console& console, int number, const Explanation& explanation, bool cursor) {
  RowText line = NewBandRow();
  line.At(kFinderDigitColumn, std::to_string(number));
  line.At(kFinderTextColumn, DescribeExplanation(explanation));
  WriteListRow(console, number - 1, line.Whole(), cursor);
  if (cursor) return;
  // The key to press, as the menu shows its letters.
  console.SetTextColor(color::kLightCyan);
  console.MoveCursor(kFinderDigitColumn, kFirstListRow + number - 1);
  console.WriteText(std::to_string(number));
}

}  // namespace kavel
