/*
 * Asks for one value, then reads the slots from 1 up to count and stops at each entry that
 * matches. AskForValue turns the answer into a Sought, and IsHit compares an entry with it, both
 * switching on the same field letter. FindEntries runs the scan and leaves the entry read last in
 * state.RecordBuffer, while CurrentRecord moves only on a hit. A quit at the value question ends
 * the command before any slot is read.
 */
#include "search/find_entries.h"

#include <optional>
#include <string>
#include <utility>

#include "console/answer_key.h"
#include "console/ascii_case.h"
#include "core/amount_text.h"
#include "core/date_text.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "search/memo_contains.h"

namespace kavel {
namespace {

constexpr char kQuit = 'Q';

// The field and the value sought.
struct Sought {
  // Upper-case field letter; it decides which member below holds the value, and the others keep
  // their defaults.
  char field = 0;
  int16_t checkNo = 0;
  std::string date;
  double amount = 0;
  std::string text;
  bool verified = false;
};

// Writes `prompt` and reads the answer line; nothing for an empty line, which quits.
std::optional<std::string> AskLine(ProgramState& state, std::string_view prompt, int maxLength) {
  WritePrompt(state.console, prompt);
  std::string line = state.console.InputLine(maxLength);
  ClearPromptLine(state);
  if (line.empty()) return std::nullopt;
  return line;
}

// The value sought, asked for by the field letter; nothing when it is not given (quit).
std::optional<Sought> AskForValue(ProgramState& state, char field) {
  Sought sought;
  sought.field = field;
  switch (field) {
    case 'N': {
      const std::optional<std::string> line =
          AskLine(state, "What check number [-1:DEP 0:W/D] (CR=ABORT)? ", kLongInputLength);
      if (!line) return std::nullopt;
      sought.checkNo = ParseInteger(*line).value;
      break;
    }
    case 'D':
      // A date that fails IsValidDate is asked for again; only an empty line leaves the loop
      // without one.
      while (!IsValidDate(sought.date)) {
        std::optional<std::string> line = AskLine(state, "What date [MM/DD/YY] (CR=ABORT)? ", 8);
        if (!line) return std::nullopt;
        sought.date = std::move(*line);
      }
      break;
    case 'A': {
      std::optional<std::string> text =
          AskLine(state, "What amount (CR=ABORT)? ", kLongInputLength);
      if (!text) return std::nullopt;
      // Edits the text in place, so it must run before ParseAmount reads it.
      CleanAmountText(*text);
      sought.amount = ParseAmount(*text).value.ToDouble();
      break;
    }
    case 'M': {
      std::optional<std::string> text =
          AskLine(state, "Enter a string to search for (CR=ABORT): ", 30);
      if (!text) return std::nullopt;
      sought.text = std::move(*text);
      break;
    }
    case 'S': {
      WritePrompt(state.console, "(Y)es (N)o (Q)uit ? ");
      const int key = ReadAnswerKey(state.console);
      ClearPromptLine(state);
      if (key == kQuit) return std::nullopt;
      // Any other key, N and Enter included, seeks the unverified entries.
      sought.verified = key == 'Y';
      break;
    }
  }
  return sought;
}

bool IsHit(const Sought& sought, const AccountRecord& entry) {
  switch (sought.field) {
    case 'N':
      return entry.CheckNo() == sought.checkNo;
    case 'D':
      return entry.Date() == sought.date;
    case 'A':
      // Exact equality with no tolerance: 12.5 does not find 12.51.
      return entry.Amount().ToDouble() == sought.amount;
    case 'M':
      return MemoContains(sought.text, entry.Memo());
    case 'S':
      return entry.Verified() == sought.verified;
    default:
      return false;
  }
}

// Waits for a key so that the message stays on screen until it is answered; which key it was does
// not matter.
void CloseWith(ProgramState& state, std::string_view message) {
  state.console.SetTextColor(color::kYellow);
  WritePrompt(state.console, message);
  ReadAnswerKey(state.console);
}

}  // namespace

void FindEntries(ProgramState& state, int count, int key) {
  Console& console = state.console;
  // The file is not reopened: every write is already durable and reads see it.
  console.SetTextColor(color::kYellow);
  // Slot 0 is the account header, so entries start at 1.
  int position = 1;
  bool noneFound = true;
  bool lastWasHit = false;
  const std::optional<Sought> sought = AskForValue(state, static_cast<char>(UpperAscii(key)));
  WritePrompt(console, "Hit [spacebar] to abort");
  if (!sought) return;

  char answer = ' ';
  while (answer != kQuit && position <= count && !console.KeyWaiting()) {
    // Cleared for each entry, so after the loop it tells whether the last entry examined was a
    // hit.
    lastWasHit = false;
    state.RecordBuffer = state.DataFile.ReadSlot(position);
    if (IsHit(*sought, state.RecordBuffer)) {
      lastWasHit = true;
      noneFound = false;
    }
    if (state.ShowRecordsWhileSearching) DisplayRecord(state, position, false);
    if (lastWasHit) {
      ClearPromptLine(state);
      DisplayRecord(state, position, false);
      state.CurrentRecord = static_cast<int16_t>(position);
      console.SetTextColor(color::kYellow);
      WritePrompt(console, "(C)ontinue search (Q)uit ?");
      answer = static_cast<char>(ReadAnswerKey(console));
      ClearPromptLine(state);
    }
    ++position;
  }

  // Q leaves the hit on screen, with no closing message.
  if (answer == kQuit) return;
  // Also reached with count 0, when the loop never runs, and when a key stops the scan before the
  // first hit.
  if (noneFound) {
    PaintMainScreen(state);
    CloseWith(state, "NONE FOUND.  Hit [spacebar] to continue.");
  } else {
    // A hit on the last entry examined stays on screen. With count 5, a hit at 5 is kept, but if
    // the last hit was at 2 the main screen is painted again.
    if (!lastWasHit) PaintMainScreen(state);
    CloseWith(state, "Search complete.  Hit [spacebar] to continue.");
  }
}

}  // namespace kavel
