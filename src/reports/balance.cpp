#include "reports/balance.h"

#include "console/number_format.h"
#include "core/screen_ops.h"

namespace kavel {

void ComputeBalance(ProgramState& state, bool verifiedOnly) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  console.MoveCursor(12, 14);
  console.WriteText(std::string(11, ' '));
  console.MoveCursor(15, 12);
  console.WriteText(std::string(11, ' '));
  console.MoveCursor(15, 11);
  console.WriteText(std::string(10, ' '));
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
