/*
 * Moves CurrentRecord among the entries 1 to RecordCount. The command loop displays the new entry
 * on its next turn, so only GoToRecord writes to the screen, for its prompt.
 */
#include "app/navigation.h"

#include "core/parse_number.h"
#include "core/screen_ops.h"

namespace kavel {

void FirstEntry(ProgramState& state) { state.CurrentRecord = 1; }
void LastEntry(ProgramState& state) { state.CurrentRecord = state.RecordCount; }

// Worked out in int: past the last of 32,767 entries the 16-bit number would wrap negative.
void NextEntry(ProgramState& state) {
  const int next = state.CurrentRecord + 1;
  state.CurrentRecord = next > state.RecordCount ? int16_t{1} : static_cast<int16_t>(next);
}

void PreviousEntry(ProgramState& state) {
  const int previous = state.CurrentRecord - 1;
  // With 10 entries, going back from entry 1 leads to entry 10.
  state.CurrentRecord = previous < 1 ? state.RecordCount : static_cast<int16_t>(previous);
}

void GoToRecord(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "What record number? ");
  state.InputText = console.InputLine(kLongInputLength);
  int value = ParseInteger(state.InputText).value;
  // Limited while still an int: with 120 entries 40000 becomes 120, whereas narrowing first would
  // make it -25536 and then 1.
  if (value > state.RecordCount) value = state.RecordCount;
  if (value < 1) value = 1;
  state.CurrentRecord = static_cast<int16_t>(value);
  ClearPromptLine(state);
}

}  // namespace kavel
