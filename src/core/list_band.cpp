/*
 * Paints a list of entries over part of the main screen. Heading, list and message rows all go
 * through WriteRow, which leaves the background black again but keeps the text colour it set. A
 * row covers only as many columns as its text has, so callers pass full-width text, as
 * RowText::Whole gives, to wipe what stood there before.
 */
#include "core/list_band.h"

#include <cstdint>
#include <string>

#include "console/screen_buffer.h"
#include "core/record_fields.h"
#include "core/screen_ops.h"

namespace kavel {

using namespace list_band;

namespace {

void WriteRow(Console& console, int screenRow, std::string_view text, int colour, int background) {
  console.SetTextColor(colour);
  console.SetTextBackground(background);
  console.MoveCursor(kFirstColumn, screenRow);
  console.WriteText(text);
  console.SetTextBackground(color::kBlack);
}

}  // namespace

RowText NewBandRow() { return RowText(kFirstColumn, kLastColumn); }

void ClearListBand(Console& console) {
  console.SetTextColor(color::kLightGrey);
  console.SetTextBackground(color::kBlack);
  for (int row = kHeadingRow; row <= kStatusRow; ++row) {
    console.MoveCursor(1, row);
    console.WriteText(std::string(kScreenColumns, ' '));
  }
}

void WriteHeadingBar(Console& console, std::string_view text) {
  WriteRow(console, kHeadingRow, text, color::kYellow, color::kBlue);
}

// `row` counts from 0 within the list and is not checked: 0 lands on screen row 7, 8 on row 15,
// and 9 would hit the status row.
void WriteListRow(Console& console, int row, std::string_view text, bool cursor) {
  if (cursor) {
    WriteRow(console, kFirstListRow + row, text, color::kBlack, color::kCyan);
  } else {
    WriteRow(console, kFirstListRow + row, text, color::kWhite, color::kBlack);
  }
}

void WriteMessageRow(Console& console, int row, std::string_view text) {
  RowText line = NewBandRow();
  line.At(kMessageColumn, text);
  WriteListRow(console, row, line.Whole(), false);
}

void ClearStatusRow(Console& console) {
  console.SetTextBackground(color::kBlack);
  console.MoveCursor(1, kStatusRow);
  console.WriteText(std::string(kScreenColumns, ' '));
}

std::string NumberOrCategory(const AccountRecord& entry) {
  return entry.CheckNo() > 0 ? std::to_string(entry.CheckNo()) : entry.Category();
}

void ShowListedRecordFields(Console& console, int record, const AccountRecord& entry) {
  using namespace record_fields;
  // The field writers below use the current colours, so these are set first.
  console.SetTextBackground(color::kBlack);
  console.SetTextColor(color::kWhite);
  WriteKindField(console, KindWordOfCategory(entry.Category()));
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{record});
  // Wipes digits left by a longer number: one digit and four blanks cover the five of 32767.
  console.WriteText("    ");
  WriteVerifiedField(console, entry.Verified());
}

}  // namespace kavel
