#include "reports/print_listing.h"

#include <memory>
#include <optional>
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
// The file and the printer take the listing in blocks of about this size, so the memory it
// needs stays the same whatever the size of the account.
constexpr size_t kBlockSize = 64 * 1024;

void ReportPrinterNotReady(ProgramState& state) {
  ShowMessageAndWait(state, "Printer not ready.  Hit [spacebar] to continue.");
}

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
  // The file is a new one put in place whole once complete, so a failure leaves the old
  // listing as it was; the printer's job is cancelled unless it is finished.
  std::optional<FileCommit> file;
  std::unique_ptr<PrintJob> printJob;
  if (toScreen) {
    console.SetWindow(1, 1, kScreenColumns, kScreenRows);
    console.ClearScreen();
  } else if (destination == 'F') {
    file.emplace(state.DataFile.Files(), ListingFileName);
  } else {
    if (state.printer) printJob = state.printer->Start();
    console.SetTextColor(color::kYellow);
    if (!printJob) return ReportPrinterNotReady(state);
  }

  // One buffer for the whole listing: the screen takes it line by line, the others block by
  // block.
  std::string text;
  text.reserve(toScreen ? 128 : kBlockSize + 128);
  const auto sendBlock = [&] {
    if (file) file->Write(text);
    if (printJob) printJob->Write(text);
    text.clear();
  };
  const auto endLine = [&] {
    if (toScreen) {
      console.WriteText(text);
      console.WriteLineEnd();
      text.clear();
      return;
    }
    text += kLineEnd;
    if (text.size() >= kBlockSize) sendBlock();
  };

  double balance = 0;
  text += kListingHeading;
  endLine();
  for (int i = 1; i <= state.RecordCount; ++i) {
    const AccountRecord& entry = state.DataFile.ReadSlot(i);
    balance += SignedAmount(entry);
    AppendEntryLine(text, i, entry, balance);
    endLine();
  }
  if (!text.empty()) sendBlock();

  if (file) file->Commit();
  console.SetTextColor(color::kYellow);
  if (printJob && !printJob->Finish()) return ReportPrinterNotReady(state);
  if (!toScreen) {
    ClearPromptLine(state);
    console.MoveCursor(kPromptColumn, kPromptRow);
  }
  console.WriteText("Printing complete.  Hit [spacebar] to continue.");
  ReadAnswerKey(console);
}

}  // namespace kavel
