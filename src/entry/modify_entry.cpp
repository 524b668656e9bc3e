#include "entry/modify_entry.h"

#include <algorithm>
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

constexpr int kEnter = 13;

// The fields M restores when the user leaves them unchanged.
struct OldFields {
  int16_t checkNo;
  std::string memo;
  std::string date;
  bool verified;
  std::string category;
};

void FlipVerified(ProgramState& state) {
  state.RecordBuffer = state.DataFile.ReadSlot(state.CurrentRecord);
  state.RecordBuffer.SetVerified(!state.RecordBuffer.Verified());
  state.DataFile.WriteSlot(state.CurrentRecord, state.RecordBuffer);
}

// The highest cheque number of all entries, plus one; deposits (-1) and withdrawals (0)
// never raise it above 1.
void RecountNextCheckNo(ProgramState& state) {
  state.console.SetTextColor(color::kYellow);
  WritePrompt(state.console, "One moment please ... ");
  state.console.Flush();
  state.NextCheckNo = 0;
  for (int i = 1; i <= state.RecordCount; ++i) {
    state.RecordBuffer = state.DataFile.ReadSlot(i);
    state.NextCheckNo = std::max(state.NextCheckNo, state.RecordBuffer.CheckNo());
  }
  state.NextCheckNo = static_cast<int16_t>(state.NextCheckNo + 1);
}

}  // namespace

void ModifyEntry(ProgramState& state) {
  using namespace entry_line;
  Console& console = state.console;
  AccountRecord& entry = state.RecordBuffer;

  state.NextCheckNo = state.DataFile.ReadSlot(0).NextCheckNo();
  entry = state.DataFile.ReadSlot(state.CurrentRecord);
  const OldFields old{entry.CheckNo(), entry.Memo(), entry.Date(), entry.Verified(),
                      entry.Category()};
  bool recount = false;

  console.SetTextColor(color::kGreen + color::kBlink);
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{state.CurrentRecord});
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "(C)heck (D)eposit (W)ithdrawal (S)tatus (Q)uit (CR=NO CHANGE)?");
  const int key = ReadAnswerKey(console);

  entry.SetCategory(key == kEnter ? old.category : std::string(kCategoryCheck));

  ClearPromptLine(state);
  WritePrompt(console, "CR=NO CHANGE");

  console.SetTextColor(color::kWhite);
  console.MoveCursor(kCategoryColumn, kFieldRow);
  console.WriteText(std::string(kCategoryWidth, ' '));
  console.MoveCursor(kCategoryColumn, kFieldRow);
  if (key == 'S') {
    FlipVerified(state);
    return;
  }
  if (key == 'Q') return;
  if (key == 'C') console.WriteText("CHECK");
  if (key == 'D') console.WriteText("DEPOSIT");
  if (key == 'W') console.WriteText("WITHDRAWAL");

  // With Enter the entry keeps its kind; any other key but D and W makes it a cheque.
  const bool deposit = key == 'D' || (key == kEnter && old.category == kCategoryDeposit);
  const bool withdrawal = key == 'W' || (key == kEnter && old.category == kCategoryWithdrawal);
  console.MoveCursor(kNumberColumn, kRow);
  if (deposit || withdrawal) {
    if (deposit) entry.SetCategory(kCategoryDeposit);
    if (withdrawal) entry.SetCategory(kCategoryWithdrawal);
    entry.SetCheckNo(deposit ? -1 : 0);
    console.WriteText(deposit ? kCategoryDeposit : kCategoryWithdrawal);
  } else if (key == 'C') {
    const IntegerParse typed = ParseInteger(console.InputLine(kNumberInputLength));
    const int16_t number = typed.errorPosition == 0 ? typed.value : old.checkNo;
    if (number >= state.NextCheckNo) state.NextCheckNo = static_cast<int16_t>(number + 1);
    if (old.checkNo == state.NextCheckNo - 1 && number < old.checkNo) recount = true;
    entry.SetCheckNo(number);
  } else {
    console.WriteText(" ");
    console.WriteText(int64_t{old.checkNo});
    entry.SetCheckNo(old.checkNo);
  }

  entry.SetDate(EnterEntryDate(console, old.date));

  // One column right of the "$" the record display puts in front of the amount.
  console.MoveCursor(kAmountColumn + 1, kRow);
  std::string amount = console.InputLine(kNumberInputLength);
  CleanAmountText(amount);
  if (!amount.empty()) entry.SetAmount(ParseAmount(amount).value);
  console.MoveCursor(kAmountColumn, kRow);
  console.WriteText("$");
  console.WriteAmount(entry.Amount().ToDouble());

  console.MoveCursor(kMemoColumn, kRow);
  std::string memo = console.InputLine(kMemoLength);
  if (memo.empty()) memo = old.memo;
  entry.SetMemo(memo);
  console.MoveCursor(kMemoColumn, kRow);
  console.WriteText(memo);

  console.MoveCursor(kVerifiedColumn, kFieldRow);
  const int verifiedKey = ReadAnswerKey(console);
  entry.SetVerified(verifiedKey == kEnter ? old.verified : verifiedKey == 'Y');

  state.DataFile.WriteSlot(state.CurrentRecord, entry);

  if (recount) RecountNextCheckNo(state);

  WriteEntryHeader(state);
}

void ToggleVerified(ProgramState& state) { FlipVerified(state); }

}  // namespace kavel
