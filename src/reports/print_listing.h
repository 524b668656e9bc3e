#pragma once

#include "core/program_state.h"

namespace kavel {

/// The file the listing is written to, in the current directory.
inline constexpr const char* ListingFileName = "KAVEL.ASC";

/// F5: the destination prompt, then the listing to the chosen destination; any key but S, P
/// or F (either case) prints nothing.
void PrintCommand(ProgramState& state);

/// Lists every entry with its running balance to `destination`: 'S' the screen, 'P' the
/// printer, 'F' the file KAVEL.ASC, then waits for a key. RecordBuffer and CurrentRecord are
/// left alone. A listing file that cannot be written stops the program; a printer that
/// cannot be reached is reported on the prompt line.
void PrintListing(ProgramState& state, char destination);

}  // namespace kavel
