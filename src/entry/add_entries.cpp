#include "entry/add_entries.h"

#include <optional>
#include <string>

#include "console/answer_key.h"
#include "core/entry_limit.h"
#include "core/parse_number.h"
#include "core/record_fields.h"
#include "core/screen_ops.h"
#include "core/seq_no.h"
#include "entry/date_input.h"
#include "entry/entry_fields.h"
#include "entry/entry_header.h"
#include "entry/memo_completion.h"
#include "entry/number_field.h"

namespace kavel {
namespace {

constexpr std::string_view kTemplate =
    ".....   ........   ..........   ..............................";

void SayAccountIsFull(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Account is full (" + std::to_string(kMaxEntries) +
                           " entries).  Hit [spacebar] to continue.");
  ReadAnswerKey(console);
}

// Row 4 for a new entry: its record number blinking green, the kind and verified fields
// blank; the entry line shows the empty template.
void ShowNewEntry(ProgramState& state) {
  using namespace record_fields;
  Console& console = state.console;
  console.SetTextColor(color::kGreen + color::kBlink);
  console.MoveCursor(kVerifiedColumn, kFieldRow);
  console.WriteText("   ");
  console.MoveCursor(kRecordNoColumn, kFieldRow);
  console.WriteText(int64_t{state.RecordCount} + 1);
  BlankKindField(console);
  console.SetTextColor(color::kLightGrey);
  console.MoveCursor(kNumberColumn, kRow);
  console.WriteText(kTemplate);
}

// The number field: a typed cheque number (0 or nothing takes the next one), the next
// cheque number for Enter, or the category of a deposit or withdrawal. False when Esc
// abandoned the entry.
bool EnterNumber(ProgramState& state, int key) {
  Console& console = state.console;
  AccountRecord& entry = state.RecordBuffer;
  if (key == 'D' || key == 'W') {
    SetDepositOrWithdrawal(console, entry, key == 'D');
  } else if (key == 'C') {
    entry.SetCategory(kCategoryCheck);
    const std::optional<IntegerParse> typed = ReadCheckNumber(console, Untyped::kTemplateDots);
    if (!typed) return false;
    int16_t number = typed->value;
    if (number == 0) number = state.NextCheckNo;
    if (number >= state.NextCheckNo) state.NextCheckNo = static_cast<int16_t>(number + 1);
    entry.SetCheckNo(number);
    RewriteNumberField(console, number);
  } else {
    entry.SetCategory(kCategoryCheck);
    RewriteNumberField(console, state.NextCheckNo);
    entry.SetCheckNo(state.NextCheckNo);
    state.NextCheckNo = static_cast<int16_t>(state.NextCheckNo + 1);
  }
  return true;
}

enum class EntryRead { kTyped, kAbandoned, kQuit };

// Reads one entry into the record buffer, dated `dateWhenEmpty` when its date is left empty
// and, when `verified` is given, so marked without asking. Esc in a field abandons it, giving
// back the cheque number it took; Q, or Esc at the first question, ends A.
EntryRead ReadEntry(ProgramState& state, const std::string& dateWhenEmpty,
                    std::optional<bool> verified = std::nullopt) {
  Console& console = state.console;
  // Each entry starts from a blank slot, so nothing of the previous entry or of the header
  // (the password) is carried into the bytes behind its text fields.
  AccountRecord& entry = state.RecordBuffer;
  entry = AccountRecord();
  ShowNewEntry(state);

  console.SetTextColor(color::kYellow);
  WritePrompt(console, "(C)heck (D)eposit (W)ithdrawal (Q)uit (CR=NEXT CHECK)?");
  const int key = ReadAnswerKey(console);
  ClearPromptLine(state);
  console.SetTextColor(color::kWhite);
  WriteKindField(console, KindWordOfKey(key));
  if (key == 'Q' || key == key_code::kEscape) return EntryRead::kQuit;

  const int16_t nextCheckNo = state.NextCheckNo;
  const auto abandon = [&] {
    state.NextCheckNo = nextCheckNo;
    return EntryRead::kAbandoned;
  };
  if (!EnterNumber(state, key)) return abandon();
  const std::optional<std::string> date =
      EnterEntryDate(console, dateWhenEmpty, EscapeInDate::kAbandons);
  if (!date) return abandon();
  entry.SetDate(*date);
  const std::optional<std::string> amount =
      ReadAmountText(console, record_fields::kAmountColumn, Untyped::kTemplateDots, "");
  if (!amount) return abandon();
  entry.SetAmount(ParseAmount(*amount).value);
  const std::optional<std::string> memo =
      ReadMemo(console, Untyped::kTemplateDots, MemoCompletionOf(state));
  if (!memo) return abandon();
  entry.SetMemo(*memo);
  if (!verified) {
    const int verifiedKey = ReadVerifiedKey(console);
    if (verifiedKey == key_code::kEscape) return abandon();
    verified = verifiedKey == 'Y';
  }
  entry.SetVerified(*verified);
  WriteVerifiedField(console, *verified);
  console.MoveCursor(record_fields::kVerifiedColumn, record_fields::kFieldRow);
  console.WriteText("   ");
  return EntryRead::kTyped;
}

// Writes the entry in the record buffer after the last one, as the current record.
void AppendEntry(ProgramState& state) {
  const std::optional<int16_t> seqNo = SeqNoAboveHighest(state.DataFile, state.RecordCount);
  state.RecordCount = static_cast<int16_t>(state.RecordCount + 1);
  state.RecordBuffer.SetSeqNo(seqNo.value_or(state.RecordCount));
  state.DataFile.WriteSlot(state.RecordCount, state.RecordBuffer);
  // No number left above the highest: the entries before this one are renumbered in their
  // order. Its slot, still uncounted, is written first, so the renumbering belongs to the
  // change that adds it and U takes both back.
  if (!seqNo) RenumberSeqNos(state.DataFile, state.RecordCount - 1);
  state.CurrentRecord = state.RecordCount;
  // The entry first, then the header that counts it: a crash in between leaves an
  // uncounted slot, never a count of a slot that is not there.
  WriteEntryHeader(state);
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
    const EntryRead read = ReadEntry(state, state.TodayDate);
    if (read == EntryRead::kQuit) break;
    if (read == EntryRead::kAbandoned) continue;
    AppendEntry(state);
  }

  WriteEntryHeader(state);
}

void AddVerifiedEntry(ProgramState& state, const std::string& date) {
  state.RecordBuffer = state.DataFile.ReadSlot(0);
  state.NextCheckNo = state.RecordBuffer.NextCheckNo();
  if (state.RecordCount >= kMaxEntries) {
    SayAccountIsFull(state);
    return;
  }
  // ReadEntry gives back a cheque number that an abandoned entry took.
  if (ReadEntry(state, date, true) == EntryRead::kTyped) AppendEntry(state);
}

}  // namespace kavel
