/*
 * Turns keys into commands: a turn shows the current record, reads a key and, when the dispatch
 * table has a row for it, runs the row's procedure between opening and closing an undo step. The
 * row decides the marker, the starting colour and what is painted afterwards. CommandKey carries
 * an ordinary key into the next turn, which is how X ends the loop.
 */
#include "app/command_loop.h"

#include "app/dispatch_table.h"
#include "app/nothing_written.h"
#include "app/undo_steps.h"
#include "console/ascii_case.h"
#include "console/cp437.h"
#include "core/screen_images.h"
#include "core/screen_ops.h"

namespace kavel {
namespace {

void RunCommand(ProgramState& state, const CommandRow& row) {
  if (row.needsEntries && state.RecordCount <= 0) return;
  if (row.marker != kNoMarker) {
    const FunctionKeyLabel& label = kFunctionKeyLabels[row.marker];
    MarkFunctionKey(state, label.column, label.row);
  }
  if (row.colour != kNoColour) state.console.SetTextColor(row.colour);
  RunSayingWhatWasNotWritten(state, row.procedure);
  switch (row.afterwards) {
    case Afterwards::kNothing:
      break;
    case Afterwards::kRepaint:
      PaintMainScreen(state);
      break;
    case Afterwards::kMarkDone: {
      const FunctionKeyLabel& label = kFunctionKeyLabels[row.marker];
      state.console.SetTextColor(color::kBlue);
      state.console.MoveCursor(label.column, label.row);
      state.console.WriteText(Cp437("■"));
      state.console.SetTextColor(color::kWhite);
      break;
    }
  }
}

}  // namespace

CommandKeyRead ReadCommandKey(Console& console) {
  int key = console.GetCommandKey();
  while (key == key_code::kEscape) {
    key = console.GetCommandKey();
    // Esc then '3' gives kF1 + 2, the code of F3, which relies on F1 to F9 having consecutive
    // codes.
    if (key >= '1' && key <= '9') return {true, scan::kF1 + (key - '1')};
    if (key == '0') return {true, scan::kF10};
    if (UpperAscii(key) == 'P') return {true, scan::kAltP};
    if (UpperAscii(key) == 'S') return {true, scan::kAltS};
  }
  if (key == 0) return {true, console.GetCommandKey()};
  return {false, UpperAscii(key)};
}

void CommandLoop(ProgramState& state) {
  for (;;) {
    if (state.CommandKey == 'X') return;
    if (state.RecordCount > 0) DisplayRecord(state, state.CurrentRecord, false);
    state.console.MoveCursor(kPromptColumn, kPromptRow);
    const CommandKeyRead read = ReadCommandKey(state.console);
    // A scan code stays out of CommandKey, since one can equal 'X' (88) and would end the loop.
    state.CommandKey = read.extended ? '\0' : static_cast<char>(read.key);
    // Must come before the command runs: F4 sets the flag again in its own procedure, and ordinary
    // keys leave it standing.
    if (read.extended) state.VerifiedOnly = false;
    // X has no row: the next turn ends the loop.
    if (const CommandRow* row = FindCommandRow(read.extended, read.key)) {
      // Whatever the command writes becomes a step U can take back.
      const CommandStart start = OpenUndoStep(state, row->undo);
      RunCommand(state, *row);
      CloseUndoStep(state, row->undo, start);
    }
  }
}

}  // namespace kavel
