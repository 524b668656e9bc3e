#include "core/screen_ops.h"

#include "console/cp437.h"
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

void ClearPromptLine(ProgramState& state) {
  state.console.MoveCursor(kPromptColumn, kPromptRow);
  state.console.WriteText(std::string(76, ' '));
}

void DisplayRecord(ProgramState& state, int recordNo, bool grey) {
  Console& console = state.console;
  state.RecordBuffer = state.DataFile.ReadSlot(recordNo);
  const AccountRecord& entry = state.RecordBuffer;

  console.MoveCursor(40, 4);
  console.WriteText(std::string(11, ' '));
  console.SetTextColor(color::kWhite);
  console.MoveCursor(40, 4);
  const std::string category = entry.Category();
  if (category == kCategoryCheck) {
    console.WriteText("CHECK");
  } else if (category == kCategoryDeposit) {
    console.WriteText("DEPOSIT");
  } else if (category == kCategoryWithdrawal) {
    console.WriteText("WITHDRAWAL");
  }
  console.SetTextColor(color::kWhite);
  console.MoveCursor(8, 4);
  console.WriteText(int64_t{recordNo});
  console.WriteText("    ");
  console.MoveCursor(72, 4);
  console.WriteText(entry.Verified() ? "YES" : "NO ");
  console.MoveCursor(2, 7);
  console.WriteText(std::string(75, ' '));
  if (grey) console.SetTextColor(color::kLightGrey);
  if (entry.CheckNo() > 0) {
    console.MoveCursor(3, 7);
    console.WriteText(int64_t{entry.CheckNo()});
    console.WriteText("    ");
  } else {
    console.MoveCursor(2, 7);
    console.WriteText(category);
  }
  console.MoveCursor(10, 7);
  console.WriteText(entry.Date());
  console.MoveCursor(21, 7);
  console.WriteText("$");
  console.WriteAmount(entry.Amount().ToDouble());
  console.MoveCursor(34, 7);
  console.WriteText(entry.Memo());
}

void MarkFunctionKey(ProgramState& state, int column, int row) {
  state.console.SetTextColor(color::kLightGreen + color::kBlink);
  state.console.MoveCursor(column, row);
  state.console.WriteText(Cp437("■"));
}

}  // namespace kavel
