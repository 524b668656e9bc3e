#pragma once

#include "app/undo_steps.h"
#include "core/program_state.h"

namespace kavel {

/// What the loop does once a command has returned.
enum class Afterwards {
  kNothing,
  kRepaint,   // PaintMainScreen
  kMarkDone,  // the key's marker turns blue and the colour white; the figures stay
};

inline constexpr int kNoMarker = -1;
inline constexpr int kNoColour = -1;

/// One command of the loop, with how U takes back what it writes.
struct CommandRow {
  bool extended;      // selected by a scan code after a 0 key, else by an ordinary key
  int key;            // the scan code, or the ordinary key upper-cased
  int marker;         // index into kFunctionKeyLabels, marked while the command runs
  int colour;         // the text colour the command starts with
  bool needsEntries;  // with no entries the key selects nothing
  Afterwards afterwards;
  void (*procedure)(ProgramState&);
  UndoRule undo = {};  // a command that writes and has none is one step, "last change"
};

/// The row of the key, or none when the key selects nothing.
const CommandRow* FindCommandRow(bool extended, int key);

}  // namespace kavel
