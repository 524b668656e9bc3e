#include "app/command_loop.h"

#include "app/dispatch_table.h"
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
  row.procedure(state);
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

void CommandLoop(ProgramState& state) {
  for (;;) {
    if (state.CommandKey == 'X') return;
    if (state.RecordCount > 0) DisplayRecord(state, state.CurrentRecord, false);
    state.console.MoveCursor(kPromptColumn, kPromptRow);
    const int key = UpperAscii(state.console.GetKey());
    state.CommandKey = static_cast<char>(key);
    const bool extended = key == 0;
    if (extended) state.VerifiedOnly = false;
    // X has no row: the next turn ends the loop.
    const CommandRow* row = FindCommandRow(extended, extended ? state.console.GetKey() : key);
    if (row) RunCommand(state, *row);
  }
}

}  // namespace kavel
