/*
 * Draws the main screen, the prompt line and single records through the console held in
 * ProgramState. Text colour and cursor position carry over from one call to the next, so the
 * prompt functions write in whatever colour was set last. DisplayRecord also replaces the shared
 * RecordBuffer with the record it shows.
 */
#include "core/screen_ops.h"

#include "console/answer_key.h"
#include "console/cp437.h"
#include "core/record_fields.h"
#include "core/screen_images.h"

namespace kavel {

void PaintMainScreen(ProgramState& state) {
  Console& console = state.console;
  console.ShowScreenImage(MainScreenImage());
  console.SetTextColor(color::kGreen);
  console.MoveCursor(8, 16);
  console.WriteText(state.DataFileName);
  if (state.IsProtected) {
    console.SetTextColor(color::kRed);
    console.WriteText(Cp437(" ╥─o"));
    // The record count and date below take this yellow; on an unprotected account they stay green.
    console.SetTextColor(color::kYellow);
  } else {
    console.WriteText("    ");
  }
  console.MoveCursor(40, 16);
  console.WriteText(int64_t{state.RecordCount});
  console.MoveCursor(72, 16);
  console.WriteText(state.LastUpdated);
  console.SetTextColor(color::kWhite);
  console.MoveCursor(68, 14);
  console.WriteText(state.SortTypeName);
}

void WritePrompt(Console& console, std::string_view text) {
  console.MoveCursor(kPromptColumn, kPromptRow);
  console.WriteText(text);
}

void ShowMessageAndWait(ProgramState& state, std::string_view message) {
  ClearPromptLine(state);
  WritePrompt(state.console, message);
  ReadAnswerKey(state.console);
}

void ClearPromptLine(ProgramState& state) {
  state.console.MoveCursor(kPromptColumn, kPromptRow);
  state.console.WriteText(std::string(kPromptWidth, ' '));
}

void DisplayRecord(ProgramState& state, int recordNo, bool grey) {
  using namespace record_fields;
  Console& console = state.console;
  state.RecordBuffer = state.DataFile.ReadSlot(recordNo);
  const AccountRecord& entry = state.RecordBuffer;
  const std::string category = entry.Category();

  BlankKindField(console);
  console.SetTextColor(color::kWhite);
  console.MoveCursor(kKindColumn, kFieldRow);
  console.WriteText(KindWordOfCategory(category));
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{recordNo});
  // Wipes digits left by a longer number: going from record 1000 to 9 would otherwise show 9000.
  console.WriteText("    ");
  WriteVerifiedField(console, entry.Verified());
  console.MoveCursor(kNumberColumn, kRow);
  // Blanks up to and including kMemoEnd, hence the + 1, so shorter new fields leave nothing of the
  // previous entry behind.
  console.WriteText(std::string(kMemoEnd - kNumberColumn + 1, ' '));
  // Set after row 4 is written, so the grey starts with the entry line.
  if (grey) console.SetTextColor(color::kLightGrey);
  // Zero or less means there is no number to show, and the category takes its place.
  if (entry.CheckNo() > 0) {
    // The number goes one column in, after the blank the line already has.
    console.MoveCursor(kNumberColumn + 1, kRow);
    console.WriteText(int64_t{entry.CheckNo()});
    console.WriteText("    ");
  } else {
    WriteCategoryField(console, category);
  }
  console.MoveCursor(kDateColumn, kRow);
  console.WriteText(entry.Date());
  WriteAmountField(console, entry.Amount().ToDouble());
  WriteMemoField(console, entry.Memo());
}

void MarkFunctionKey(ProgramState& state, int column, int row) {
  state.console.SetTextColor(color::kLightGreen + color::kBlink);
  state.console.MoveCursor(column, row);
  state.console.WriteText(Cp437("■"));
}

}  // namespace kavel
