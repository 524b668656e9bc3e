#include "reconcile/reconcile_window.h"

#include <algorithm>
#include <string>

#include "console/number_format.h"
#include "core/record_fields.h"
#include "core/screen_images.h"
#include "core/screen_ops.h"

namespace kavel {

using namespace reconcile_window;

namespace {

constexpr int kRowWidth = kLastColumn - kFirstColumn + 1;

// A row of text from kFirstColumn, built field by field. A field goes at its column, or one
// blank after the field before it when that one was too long, so a long value shifts the rest
// instead of hiding it.
class RowText {
 public:
  void At(int column, std::string_view text) {
    PadTo(column);
    text_ += text;
  }
  void EndingAt(int lastColumn, std::string_view text) {
    PadTo(lastColumn - static_cast<int>(text.size()) + 1);
    text_ += text;
  }
  // The whole row: blanks to kLastColumn, anything beyond it cut off.
  std::string Whole() const {
    std::string whole = text_.substr(0, kRowWidth);
    whole.resize(kRowWidth, ' ');
    return whole;
  }

 private:
  void PadTo(int column) {
    const int at = std::max(column - kFirstColumn, 0);
    if (static_cast<int>(text_.size()) <= at) {
      text_.resize(static_cast<size_t>(at), ' ');
    } else {
      text_ += ' ';
    }
  }
  std::string text_;
};

std::string EntryRowText(int record, const AccountRecord& entry) {
  RowText row;
  row.EndingAt(kRecordEnd, std::to_string(record));
  // As the record display shows it: a cheque's number, else the category as stored.
  if (entry.CheckNo() > 0) {
    row.EndingAt(kNumberEnd, std::to_string(entry.CheckNo()));
  } else {
    row.EndingAt(kNumberEnd, entry.Category());
  }
  row.At(kDateColumn, entry.Date());
  row.EndingAt(kAmountEnd, FormatAmount(entry.Amount().ToDouble()));
  row.At(kMemoColumn, entry.Memo());
  row.At(kVerifiedColumn, entry.Verified() ? "YES" : "NO ");
  return row.Whole();
}

void WriteRow(Console& console, int screenRow, std::string_view text, int colour, int background) {
  console.SetTextColor(colour);
  console.SetTextBackground(background);
  console.MoveCursor(kFirstColumn, screenRow);
  console.WriteText(text);
  console.SetTextBackground(color::kBlack);
}

void WriteBar(Console& console, int screenRow, const RowText& text) {
  WriteRow(console, screenRow, text.Whole(), color::kYellow, color::kBlue);
}

}  // namespace

void ClearReconcileBand(Console& console) {
  console.SetTextColor(color::kLightGrey);
  console.SetTextBackground(color::kBlack);
  for (int row = kHeadingRow; row <= kStatusRow; ++row) {
    console.MoveCursor(1, row);
    console.WriteText(std::string(kScreenColumns, ' '));
  }
}

// The bar names what the rows are rather than their columns: which entries they are matters
// more, and row 4 names the fields of the entry under the cursor.
void DrawListHeading(Console& console, std::string_view which, std::string_view reconciled) {
  RowText heading;
  heading.At(kFinderDigitColumn, which);
  if (!reconciled.empty()) heading.EndingAt(kLastColumn - 1, reconciled);
  WriteBar(console, kHeadingRow, heading);
}

void DrawListRow(Console& console, int row, int record, const AccountRecord& entry, bool cursor) {
  const int screenRow = kFirstListRow + row;
  const std::string text = EntryRowText(record, entry);
  if (cursor) {
    WriteRow(console, screenRow, text, color::kBlack, color::kCyan);
    return;
  }
  WriteRow(console, screenRow, text, color::kWhite, color::kBlack);
  // A tick shows at a glance.
  if (entry.Verified()) {
    console.SetTextColor(color::kLightGreen);
    console.MoveCursor(kVerifiedColumn, screenRow);
    console.WriteText("YES");
  }
}

void DrawEmptyRow(Console& console, int row) {
  WriteRow(console, kFirstListRow + row, std::string(kRowWidth, ' '), color::kWhite, color::kBlack);
}

void DrawMessageRow(Console& console, int row, std::string_view text) {
  RowText line;
  line.At(kFinderDigitColumn, text);
  WriteRow(console, kFirstListRow + row, line.Whole(), color::kWhite, color::kBlack);
}

void DrawMessageLines(Console& console, int row, std::string_view text) {
  constexpr size_t kWidth = kLastColumn - kFinderDigitColumn + 1;
  while (!text.empty() && row < kListRows) {
    size_t end = text.size();
    if (end > kWidth) {
      // After a colon if one fits, as a reader pauses there; else after the last word.
      end = text.rfind(": ", kWidth - 1);
      end = end == std::string_view::npos ? text.rfind(' ', kWidth) : end + 1;
      if (end == std::string_view::npos || end == 0) end = kWidth;
    }
    DrawMessageRow(console, row++, text.substr(0, end));
    text.remove_prefix(end);
    while (text.starts_with(' ')) text.remove_prefix(1);
  }
}

void DrawStatusLine(Console& console, const StatusFigures& figures) {
  console.SetTextBackground(color::kBlack);
  console.MoveCursor(1, kStatusRow);
  console.WriteText(std::string(kScreenColumns, ' '));
  int column = 0;
  const auto item = [&](int at, std::string_view label, const std::string& figure) {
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
  RowText heading;
  heading.At(kFinderDigitColumn, "#");
  heading.At(kFinderTextColumn, title);
  if (tripleBudgetSpent) heading.EndingAt(kLastColumn - 1, TripleBudgetText());
  WriteBar(console, kHeadingRow, heading);
}

void DrawExplanationRow(Console& console, int number, const Explanation& explanation, bool cursor) {
  const int screenRow = kFirstListRow + number - 1;
  RowText line;
  line.At(kFinderDigitColumn, std::to_string(number));
  line.At(kFinderTextColumn, DescribeExplanation(explanation));
  if (cursor) {
    WriteRow(console, screenRow, line.Whole(), color::kBlack, color::kCyan);
    return;
  }
  WriteRow(console, screenRow, line.Whole(), color::kWhite, color::kBlack);
  // The key to press, as the menu shows its letters.
  console.SetTextColor(color::kLightCyan);
  console.MoveCursor(kFinderDigitColumn, screenRow);
  console.WriteText(std::to_string(number));
}

void ShowRecordFields(Console& console, int record, const AccountRecord& entry) {
  using namespace record_fields;
  console.SetTextBackground(color::kBlack);
  console.SetTextColor(color::kWhite);
  WriteKindField(console, KindWordOfCategory(entry.Category()));
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{record});
  console.WriteText("    ");
  WriteVerifiedField(console, entry.Verified());
}

}  // namespace kavel
