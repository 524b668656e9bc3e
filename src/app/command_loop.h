#pragma once

#include "core/program_state.h"

namespace kavel {

/// A key that selects a command: a scan code after a 0 key, else an ordinary key upper-cased.
struct CommandKeyRead {
  bool extended;
  int key;
};

/// Reads the key of the next command. A lone Esc selects nothing here, so it waits for the key
/// after it, however long that takes: a digit 1-9 or 0 then stands for F1-F9 or F10, as Esc and
/// a digit sent together do; any other key is read as a command key of its own.
CommandKeyRead ReadCommandKey(Console& console);

/// Runs commands until X is typed at the loop's own key prompt.
void CommandLoop(ProgramState& state);

}  // namespace kavel
