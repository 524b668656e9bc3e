#include "reports/balance.h"

#include "console/number_format.h"
#include "core/screen_images.h"
#include "core/screen_ops.h"

namespace kavel {
namespace {

// Puts back the cells of `row` from column `first` to the right edge as the main screen draws
// them.
void RestoreMainScreenRow(Console& console, int row, int first) {
  const ScreenBuffer& image = MainScreenImage();
  for (int column = first; column <= kScreenColumns; ++column) {
    const Cell cell = image.At(column, row);
    console.SetTextColor((cell.attr & 0x0F) | ((cell.attr & 0x80) != 0 ? 16 : 0));
    console.SetTextBackground(cell.attr >> 4);
    console.MoveCursor(column, row);
    console.WriteText(std::string(1, static_cast<char>(cell.ch)));
  }
}

// Every figure is written in full, so a long one runs over its field, and the balance over the
// box's border and on to the sort type: the rows are drawn again from the field on, and the
// sort type with them, so that nothing of an earlier, longer figure is left beside the new one.
void ClearFigureFields(ProgramState& state) {
  Console& console = state.console;
  RestoreMainScreenRow(console, 14, 11);
  RestoreMainScreenRow(console, 12, 15);
  RestoreMainScreenRow(console, 11, 15);
  console.SetTextColor(color::kWhite);
  console.MoveCursor(68, 14);
  console.WriteText(state.SortTypeName);
}

}  // namespace

void ComputeBalance(ProgramState& state, bool verifiedOnly) {
  Console& console = state.console;
  ClearFigureFields(state);
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Balancing Account ... ");
  if (verifiedOnly) console.WriteText("(verified)");

  // One pass in file order; the entries are read where they lie, never into RecordBuffer.
  double credits = 0, debits = 0, balance = 0;
  for (int i = 1; i <= state.RecordCount; ++i) {
    const AccountRecord& entry = state.DataFile.ReadSlot(i);
    if (verifiedOnly && !entry.Verified()) continue;
    const double amount = entry.Amount().ToDouble();
    if (entry.Category() == kCategoryDeposit) {
      credits += amount;
      balance += amount;
    } else {
      debits += amount;
      balance -= amount;
    }
  }

  console.SetTextColor(color::kWhite);
  console.MoveCursor(15, 12);
  console.WriteText("$");
  console.WriteAmount(debits);
  console.MoveCursor(15, 11);
  console.WriteText("$");
  console.WriteAmount(credits);
  // The colour follows the figure as written, so a sum a hair below zero that shows as
  // $0.00 is not painted as a debt.
  const std::string balanceText = FormatAmount(balance);
  console.SetTextColor(balanceText.front() == '-' ? color::kLightRed : color::kWhite);
  console.MoveCursor(12, 14);
  console.WriteText("$");
  console.WriteText(balanceText);
  if (verifiedOnly) console.WriteText("v");
  ClearPromptLine(state);
}

}  // namespace kavel
