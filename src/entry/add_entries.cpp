#include "entry/add_entries.h"

#include <string>

#include "console/answer_key.h"
#include "core/amount_text.h"
#include "entry/date_input.h"
#include "entry/entry_header.h"
#include "core/record_fields.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"

namespace kavel {
namespace {

constexpr std::string_view kTemplate =
    ".....   ........   ..........   ..............................";

void SayAccountIsFull(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Account is full (32767 entries).  Hit [spacebar] to continue.");
  ReadAnswerKey(console);
}

std::string_view KindName(int key) {
  switch (key) {
    case 'C':
      return "CHECK";
    case 'D':
      return "DEPOSIT";
    case 'W':
      return "WITHDRAWAL";
    default:
      return "";
  }
}

void WriteNumberField(Console& console, int16_t number) {
  console.MoveCursor(entry_line::kNumberColumn, entry_line::kRow);
  console.WriteText(" ");
  console.WriteText(int64_t{number});
}

// Reads one entry into the record buffer; false when the user answered Q.
bool ReadEntry(ProgramState& state) {
  using namespace entry_line;
  Console& console = state.console;
  // Each entry starts from a blank slot, so nothing of the previous entry or of the header
  // (the password) is carried into the bytes behind its text fields.
  AccountRecord& entry = state.RecordBuffer;
  entry = AccountRecord();

  console.SetTextColor(color::kGreen + color::kBlink);
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  console.WriteText("   ");
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{state.RecordCount} + 1);
  console.MoveCursor(kCategoryColumn, kFieldRow);
  console.WriteText(std::string(kCategoryWidth, ' '));

  console.SetTextColor(color::kLightGrey);
  console.MoveCursor(kNumberColumn, kRow);
  console.WriteText(kTemplate);

  console.SetTextColor(color::kYellow);
  WritePrompt(console, "(C)heck (D)eposit (W)ithdrawal (Q)uit (CR=NEXT CHECK)?");
  const int key = ReadAnswerKey(console);

  ClearPromptLine(state);
  console.SetTextColor(color::kWhite);
  console.MoveCursor(kCategoryColumn, kFieldRow);
  console.WriteText(std::string(kCategoryWidth, ' '));
  console.MoveCursor(kCategoryColumn, kFieldRow);
  console.WriteText(KindName(key));

  if (key == 'Q') return false;

  if (key == 'D' || key == 'W') {
    const bool deposit = key == 'D';
    entry.SetCategory(deposit ? kCategoryDeposit : kCategoryWithdrawal);
    entry.SetCheckNo(deposit ? -1 : 0);
    console.MoveCursor(kNumberColumn, kRow);
    console.WriteText(entry.Category());
  } else if (key == 'C') {
    entry.SetCategory(kCategoryCheck);
    console.MoveCursor(kNumberColumn, kRow);
    int16_t number = ParseInteger(console.InputLine(kNumberInputLength)).value;
    if (number == 0) number = state.NextCheckNo;
    if (number >= state.NextCheckNo) state.NextCheckNo = static_cast<int16_t>(number + 1);
    entry.SetCheckNo(number);
    WriteNumberField(console, number);
  } else {
    entry.SetCategory(kCategoryCheck);
    WriteNumberField(console, state.NextCheckNo);
    entry.SetCheckNo(state.NextCheckNo);
    state.NextCheckNo = static_cast<int16_t>(state.NextCheckNo + 1);
  }

  entry.SetDate(EnterEntryDate(console, state.TodayDate));

  console.MoveCursor(kAmountColumn, kRow);
  std::string amount = console.InputLine(kNumberInputLength);
  CleanAmountText(amount);
  entry.SetAmount(ParseAmount(amount).value);

  console.MoveCursor(kMemoColumn, kRow);
  entry.SetMemo(console.InputLine(kMemoLength));

  console.MoveCursor(kVerifiedColumn, kFieldRow);
  const bool verified = ReadAnswerKey(console) == 'Y';
  entry.SetVerified(verified);
  console.WriteText(verified ? "YES" : "NO ");
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  console.WriteText("   ");
  return true;
}

}  // namespace

void AddEntries(ProgramState& state) {
  state.RecordBuffer = state.DataFile.ReadSlot(0);
  state.NextCheckNo = state.RecordBuffer.NextCheckNo();

  for (;;) {
    if (state.RecordCount >= kMaxEntries) {
      // Every entry added so far already has its header written, so the file is left as it is.
      SayAccountIsFull(state);
      return;
    }
    if (!ReadEntry(state)) break;
    state.RecordCount = static_cast<int16_t>(state.RecordCount + 1);
    state.RecordBuffer.SetSeqNo(state.RecordCount);
    state.DataFile.WriteSlot(state.RecordCount, state.RecordBuffer);
    state.CurrentRecord = state.RecordCount;
    // The entry first, then the header that counts it: a crash in between leaves an
    // uncounted slot, never a count of a slot that is not there.
    WriteEntryHeader(state);
  }

  WriteEntryHeader(state);
}

}  // namespace kavel
