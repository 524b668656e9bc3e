#include "app/command_loop.h"

#include "app/unbuilt_commands.h"
#include "calc/calculator_command.h"
#include "console/ascii_case.h"
#include "console/cp437.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "entry/add_entries.h"
#include "entry/modify_entry.h"
#include "reports/balance.h"
#include "reports/print_listing.h"
#include "reports/view_entries.h"
#include "search/find_command.h"
#include "search/prove_check_numbers.h"
#include "sort/sort_command.h"

namespace kavel {
namespace {

void FirstEntry(ProgramState& state) { state.CurrentRecord = 1; }
void LastEntry(ProgramState& state) { state.CurrentRecord = state.RecordCount; }

// Worked out in int: past the last of 32,767 entries the 16-bit number would wrap negative.
void NextEntry(ProgramState& state) {
  const int next = state.CurrentRecord + 1;
  state.CurrentRecord = next > state.RecordCount ? int16_t{1} : static_cast<int16_t>(next);
}

void PreviousEntry(ProgramState& state) {
  const int previous = state.CurrentRecord - 1;
  state.CurrentRecord = previous < 1 ? state.RecordCount : static_cast<int16_t>(previous);
}

// F3 and F4 leave their figures on the screen: they put the blue marker back themselves
// instead of repainting.
void ShowBalance(ProgramState& state, int markerColumn, bool verifiedOnly) {
  constexpr int kMarkerRow = 22;
  MarkFunctionKey(state, markerColumn, kMarkerRow);
  state.VerifiedOnly = verifiedOnly;
  ComputeBalance(state, verifiedOnly);
  state.console.SetTextColor(color::kBlue);
  state.console.MoveCursor(markerColumn, kMarkerRow);
  state.console.WriteText(Cp437("■"));
  state.console.SetTextColor(color::kWhite);
}

// The function keys that mark themselves, set a colour, run and repaint the main screen.
template <typename Command>
void RunMarked(ProgramState& state, int column, int row, int colour, Command command) {
  MarkFunctionKey(state, column, row);
  if (colour >= 0) state.console.SetTextColor(colour);
  command();
  PaintMainScreen(state);
}

constexpr int kNoColour = -1;

}  // namespace

void GoToRecord(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "What record number? ");
  state.InputText = console.InputLine(255);
  int value = ParseInteger(state.InputText).value;
  if (value > state.RecordCount) value = state.RecordCount;
  if (value < 1) value = 1;
  state.CurrentRecord = static_cast<int16_t>(value);
  ClearPromptLine(state);
}

void RunOrdinaryCommand(ProgramState& state, int key) {
  Console& console = state.console;
  switch (key) {
    case 'A':
      AddEntries(state);
      PaintMainScreen(state);
      break;
    case 'B':
      BackupCommand(state);
      break;
    case 'C':
      CalculatorCommand(state);
      PaintMainScreen(state);
      break;
    case 'D':
      console.SetTextColor(color::kLightRed);
      if (state.RecordCount > 0) DeleteCommand(state);
      ClearPromptLine(state);
      state.CurrentRecord = state.RecordCount;
      PaintMainScreen(state);
      break;
    case 'G':
      GoToRecord(state);
      break;
    case 'H':
      ShowHelp(state);
      PaintMainScreen(state);
      break;
    case 'M':
      if (state.RecordCount > 0) {
        state.ModifyMode = true;
        DisplayRecord(state, state.CurrentRecord, true);
        ModifyEntry(state);
        state.ModifyMode = false;
        PaintMainScreen(state);
      }
      break;
    case 'V':
      if (state.RecordCount > 0) ToggleVerified(state);
      break;
    case '+':
      NextEntry(state);
      break;
    case '-':
      PreviousEntry(state);
      break;
    default:  // X ends the loop on its next turn; other keys select nothing
      break;
  }
}

void RunExtendedCommand(ProgramState& state, int scanCode) {
  switch (scanCode) {
    case scan::kAltP:
      RunMarked(state, 3, 23, color::kYellow,
                [&] { ProveCheckNumbers(state, state.NextCheckNo, state.RecordCount); });
      break;
    case scan::kAltS:
      RunMarked(state, 3, 22, color::kYellow, [&] { ChangePassword(state); });
      break;
    case scan::kF1:
      RunMarked(state, 17, 22, color::kYellow, [&] { FindCommand(state); });
      break;
    case scan::kF2:
      RunMarked(state, 29, 22, color::kYellow, [&] { SortCommand(state); });
      break;
    case scan::kF3:
      ShowBalance(state, 39, false);
      break;
    case scan::kF4:
      ShowBalance(state, 52, true);
      break;
    case scan::kF5:
      RunMarked(state, 69, 22, color::kYellow, [&] { PrintCommand(state); });
      break;
    case scan::kF6:
      RunMarked(state, 17, 23, color::kYellow, [&] { CreateAccount(state); });
      break;
    case scan::kF7:
      RunMarked(state, 29, 23, color::kYellow, [&] { LoadAccount(state); });
      break;
    case scan::kF8:
      RunMarked(state, 39, 23, color::kLightRed, [&] { ClearAccount(state); });
      break;
    case scan::kF9:
      RunMarked(state, 52, 23, kNoColour, [&] { ListDirectory(state); });
      break;
    case scan::kF10:
      RunMarked(state, 69, 23, color::kYellow, [&] { ViewCommand(state); });
      break;
    case scan::kHome:
      FirstEntry(state);
      break;
    case scan::kPgUp:
      NextEntry(state);
      break;
    case scan::kEnd:
      LastEntry(state);
      break;
    case scan::kPgDn:
      PreviousEntry(state);
      break;
    default:
      break;
  }
}

void CommandLoop(ProgramState& state) {
  for (;;) {
    if (state.CommandKey == 'X') return;
    if (state.RecordCount > 0) DisplayRecord(state, state.CurrentRecord, false);
    state.console.MoveCursor(kPromptColumn, kPromptRow);
    const int key = UpperAscii(state.console.GetKey());
    state.CommandKey = static_cast<char>(key);
    if (key == 0) {
      state.VerifiedOnly = false;
      RunExtendedCommand(state, state.console.GetKey());
    } else {
      RunOrdinaryCommand(state, key);
    }
  }
}

}  // namespace kavel
