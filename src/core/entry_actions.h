#pragma once

#include <functional>
#include <string>

#include "core/program_state.h"

namespace kavel {

/// The entry commands that a window over the register (R, L) runs from inside it, each on
/// state.CurrentRecord. The loop supplies them, as only it knows every command; each call is
/// an undo step of its own, named as the command names it at the main screen, and what the
/// window itself wrote before it stays a step of the window's.
struct EntryActions {
  std::function<void(ProgramState&)> ModifyCurrent;  // M, the entry shown on row 4 first
  std::function<void(ProgramState&)> ToggleCurrent;  // V
  std::function<void(ProgramState&)> DeleteCurrent;  // D of that one record, already asked
  std::function<void(ProgramState&)> Undo;           // U, asking first
  /// A of one entry, dated `date` when its date is left empty, written verified without asking;
  /// nothing is added when the user leaves it.
  std::function<void(ProgramState&, const std::string& date)> AddVerifiedEntry;
};

}  // namespace kavel
