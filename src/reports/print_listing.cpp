#include "reports/print_listing.h"

#include <string>
#include <string_view>

#include "account/file_commit.h"
#include "console/answer_key.h"
#include "core/printer.h"
#include "core/screen_ops.h"
#include "reports/balance.h"
#include "reports/entry_line.h"

namespace kavel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void PrintCommand(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "(S)creen (P)rinter (F)ile (CR=ABORT): ");
  const int key = ReadAnswerKey(console);
  ClearPromptLine(state);
  WritePrompt(console, "Printing, please wait ... ");
  if (key == 'S' || key == 'P' || key == 'F') {
    console.Flush();  // the printer or the disk may take a while
    PrintListing(state, static_cast<char>(key));
  }
}

void PrintListing(ProgramState& state, char destination) {
  Console& console = state.console;
  const bool toScreen = destination == 'S';
  // The printer and the file take the listing whole, so that a failure leaves nothing
  // half-done behind; the screen shows it line by line.
  std::string listing;
  if (toScreen) {
    console.SetWindow(1, 1, kScreenColumns, kScreenRows);
    console.ClearScreen();
  }
  const auto writeLine = [&](std::string_view line) {
    if (toScreen) {
      console.WriteText(line);
      console.WriteLineEnd();
    } else {
      listing += line;
      listing += kLineEnd;
    }
  };

  double balance = 0;
  writeLine(kListingHeading);
  for (int i = 1; i <= state.RecordCount; ++i) {
    const AccountRecord& entry = state.DataFile.ReadSlot(i);
    balance += SignedAmount(entry);
    writeLine(FormatEntryLine(i, entry, balance));
  }

  if (destination == 'F') ReplaceFileAtomically(ListingFileName, listing);
  console.SetTextColor(color::kYellow);
  if (destination == 'P' && !(state.printer && state.printer->Print(listing))) {
    ClearPromptLine(state);
    WritePrompt(console, "Printer not ready.  Hit [spacebar] to continue.");
    ReadAnswerKey(console);
    return;
  }
  if (!toScreen) {
    ClearPromptLine(state);
    console.MoveCursor(kPromptColumn, kPromptRow);
  }
  console.WriteText("Printing complete.  Hit [spacebar] to continue.");
  ReadAnswerKey(console);
}

}  // namespace kavel
