/*
 * Drives the program from scripted keys and turns the ways a run can end into an int for a test to
 * compare. Typed keys wait in the terminal until a run reads them. Running out of them surfaces as
 * ScriptExhausted and becomes -1, while a RuntimeError passes through Run to RunUntilStop.
 */
#include "support/program_harness.h"

#include <unistd.h>

#include "account/runtime_error.h"
#include "app/program.h"
#include "console/cp437.h"
#include "support/colours.h"
#include "support/watched_terminal.h"

namespace kavel::testing {

void ProgramTest::WriteAccount(const std::vector<AccountRecord>& entries,
                               const HeaderFields& fields, const std::string& name) {
  WriteAccountFile(name, entries, fields);
}

void ProgramTest::Type(std::string_view keys) {
  // ASCII goes as it is (control keys included); other UTF-8 characters as code page 437.
  for (size_t i = 0; i < keys.size();) {
    // Continuation bytes have the top bits 10, so for C3 A9 (é) `end` moves from i + 1 to i + 2
    // and both bytes convert together.
    size_t end = i + 1;
    while (end < keys.size() && (static_cast<uint8_t>(keys[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character = keys.substr(i, end - i);
    const std::string bytes =
        static_cast<uint8_t>(character[0]) < 0x80 ? std::string(character) : Cp437(character);
    // The cast keeps bytes from 0x80 up positive where char is signed.
    for (char c : bytes) terminal_.Press(Key::Char(static_cast<uint8_t>(c)));
    i = end;
  }
}

int ProgramTest::Run(const std::vector<std::string>& arguments, bool skipTitle) {
  if (skipTitle) terminal_.PressFirst(Key::Char(' '));
  try {
    return RunProgram(terminal_, clock_, ParseCommandLine(arguments), &printer_, files_);
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

int ProgramTest::RunUntilStop(const std::vector<std::string>& arguments) {
  try {
    Run(arguments);
  } catch (const RuntimeError& error) {
    return error.code();
  }
  // ADD_FAILURE records the failure without returning, so the 0 below still reaches the caller.
  ADD_FAILURE() << "the program did not stop";
  return 0;
}

int ProgramTest::ColourAt(int column, int row) const {
  const Cell cell = At(column, row);
  return cell.Foreground() + (cell.Blinks() ? colours::kBlinking : 0);
}

int RunWatched(WatchedTerminal& terminal, const std::vector<std::string>& arguments) {
  // Clock and printer are local, so each call starts with fresh ones.
  FixedClock clock{CalendarDate{1987, 3, 5}};
  RecordingPrinter printer;
  terminal.PressFirst(Key::Char(' '));
  try {
    return RunProgram(terminal, clock, ParseCommandLine(arguments), &printer);
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

}  // namespace kavel::testing
