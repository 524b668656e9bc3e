#pragma once

#include "app/command_line.h"
#include "console/terminal.h"
#include "core/clock.h"
#include "core/program_state.h"

namespace kavel {

class Printer;

/// The exit code when the user leaves with Ctrl-C where the program offers it: at the start-up
/// password prompt, or at the notice of a terminal too small for the screen.
inline constexpr int kLeftWithCtrlCExitCode = 1;

/// Start-up from the file names to the painted main screen: the default or given names,
/// today, the account opened (created empty when missing), its last entry the current one.
void OpenAccountAtStartUp(ProgramState& state);

/// Runs the program on `terminal` in the current directory: start-up, the password of a
/// protected account, the command loop. Returns the exit code after X (0), or after Ctrl-C at
/// the password prompt (kLeftWithCtrlCExitCode, nothing written); a run-time stop
/// leaves by a RuntimeError exception. `commandLine` names the account and the record
/// display of Find. F5 prints on `printer`, or on the system's print command when none is
/// given. The account and the files beside it are on `files`, or on the machine's file system
/// when none is given.
int RunProgram(Terminal& terminal, Clock& clock, const CommandLine& commandLine,
               Printer* printer = nullptr, FileSystem* files = nullptr);

}  // namespace kavel
