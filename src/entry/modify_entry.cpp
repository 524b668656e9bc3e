#include "entry/modify_entry.h"

#include <string>

#include "console/answer_key.h"
#include "core/parse_number.h"
#include "core/record_fields.h"
#include "core/screen_ops.h"
#include "core/verified_flag.h"
#include "entry/date_input.h"
#include "entry/entry_fields.h"
#include "entry/entry_header.h"
#include "entry/memo_completion.h"
#include "entry/number_field.h"

namespace kavel {
namespace {

constexpr std::string_view kNoChangePrompt = "CR=NO CHANGE";

// The fields M restores when the user leaves them unchanged.
struct OldFields {
  int16_t checkNo;
  std::string memo;
  std::string date;
  bool verified;
  std::string category;
};

void RecountNextCheckNo(ProgramState& state) {
  state.console.SetTextColor(color::kYellow);
  WritePrompt(state.console, "One moment please ... ");
  state.console.Flush();
  state.NextCheckNo = NextCheckNoAfter(
      state.RecordCount, [&](int i) -> const AccountRecord& { return state.DataFile.ReadSlot(i); });
}

// The number field after the kind key: a deposit's or withdrawal's category, a typed cheque
// number (anything that is not a number keeps the old one), or the old number kept. True
// when the highest cheque number was lowered, so the next one must be worked out again.
bool ChangeNumber(ProgramState& state, int key, const OldFields& old) {
  Console& console = state.console;
  AccountRecord& entry = state.RecordBuffer;
  // With Enter the entry keeps its kind; any other key but D and W makes it a cheque.
  const bool deposit = key == 'D' || (key == key_code::kEnter && old.category == kCategoryDeposit);
  const bool withdrawal =
      key == 'W' || (key == key_code::kEnter && old.category == kCategoryWithdrawal);
  if (deposit || withdrawal) {
    SetDepositOrWithdrawal(console, entry, deposit);
    return false;
  }
  if (key == 'C') {
    const IntegerParse typed = *ReadCheckNumber(console, Untyped::kBlanks);
    const int16_t number = typed.errorPosition == 0 ? typed.value : old.checkNo;
    if (number >= state.NextCheckNo) state.NextCheckNo = static_cast<int16_t>(number + 1);
    entry.SetCheckNo(number);
    // What is kept is shown, not what was typed over the old number.
    RewriteNumberField(console, number);
    return old.checkNo == state.NextCheckNo - 1 && number < old.checkNo;
  }
  RewriteNumberField(console, old.checkNo);
  entry.SetCheckNo(old.checkNo);
  return false;
}

}  // namespace

void ModifyEntry(ProgramState& state) {
  using namespace record_fields;
  Console& console = state.console;
  AccountRecord& entry = state.RecordBuffer;

  state.NextCheckNo = state.DataFile.ReadSlot(0).NextCheckNo();
  entry = state.DataFile.ReadSlot(state.CurrentRecord);
  const OldFields old{entry.CheckNo(), entry.Memo(), entry.Date(), entry.Verified(),
                      entry.Category()};

  console.SetTextColor(color::kGreen + color::kBlink);
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{state.CurrentRecord});
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "(C)heck (D)eposit (W)ithdrawal (S)tatus (Q)uit (CR=NO CHANGE)?");
  const int key = ReadAnswerKey(console);

  entry.SetCategory(key == key_code::kEnter ? old.category : std::string(kCategoryCheck));

  ClearPromptLine(state);
  WritePrompt(console, kNoChangePrompt);

  console.SetTextColor(color::kWhite);
  WriteKindField(console, KindWordOfKey(key));
  if (key == 'S') {
    FlipVerified(state, state.CurrentRecord);
    return;
  }
  if (key == 'Q') return;

  const bool recount = ChangeNumber(state, key, old);

  entry.SetDate(*EnterEntryDate(console, old.date, EscapeInDate::kIgnored));

  // One column right of the "$" the record display puts in front of the amount.
  const std::string amount =
      *ReadAmountText(console, kAmountColumn + 1, Untyped::kBlanks, kNoChangePrompt);
  if (!amount.empty()) entry.SetAmount(ParseAmount(amount).value);
  RewriteAmountField(console, entry.Amount().ToDouble());

  std::string memo = *ReadMemo(console, Untyped::kBlanks, MemoCompletionOf(state));
  if (memo.empty()) memo = old.memo;
  entry.SetMemo(memo);
  RewriteMemoField(console, memo);

  const int verifiedKey = ReadVerifiedKey(console);
  entry.SetVerified(verifiedKey == key_code::kEnter ? old.verified : verifiedKey == 'Y');

  state.DataFile.WriteSlot(state.CurrentRecord, entry);

  if (recount) RecountNextCheckNo(state);

  WriteEntryHeader(state);
}

void ToggleVerified(ProgramState& state) { FlipVerified(state, state.CurrentRecord); }

}  // namespace kavel
