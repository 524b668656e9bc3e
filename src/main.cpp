/*
 * Parses the command line, carries out the one mode it names and turns the outcome into the
 * process's exit code. Help, version, export and import finish on the plain standard streams; the
 * interactive run alone creates a terminal. Failures travel as exceptions, which are turned into a
 * message, an exit code or both at this outermost level.
 */
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "account/file_system.h"
#include "account/runtime_error.h"
#include "app/command_line.h"
#include "app/program.h"
#include "app/sign_off.h"
#include "console/curses/curses_terminal.h"
#include "core/clock.h"
#include "export/export_account.h"
#include "import/import_from_command_line.h"

namespace {

// Kept apart from the full help because a usage error prints these lines alone after its message.
constexpr const char* kUsageLines =
    "Usage: kavel [ACCOUNT | 1]\n"
    "       kavel --export=csv|journal [ACCOUNT | 1]\n"
    "       kavel --import=FILE [--dry-run] [--date-order=mdy|dmy] [ACCOUNT | 1]\n";

// Everything here but the usage lines is the printf format itself, so a percent sign added to the
// text must be written as "%%".
void PrintUsage() {
  std::printf(
      "%s"
      "\n"
      "A full-screen register for a personal cheque account, kept in ACCOUNT.DAT in the\n"
      "current directory (KAVEL.DAT when no name is given; a missing file is created empty).\n"
      "\n"
      "  ACCOUNT           the account name without extension; it may not hold a directory\n"
      "  1                 open KAVEL.DAT and do not show every entry while Find searches\n"
      "  --export=csv      write the account's entries to standard output as CSV and exit\n"
      "  --export=journal  write them as a plain-text accounting journal (ledger, hledger)\n"
      "                    and exit; an export changes nothing, needs the account to exist,\n"
      "                    and may run while the account is open in the program\n"
      "  --import=FILE     match the bank statement FILE (OFX, QFX, QIF or CSV) to the\n"
      "                    entries, verify those it finds, add the rest, print what was\n"
      "                    done and exit; the account must not be open in the program\n"
      "  --dry-run         with --import: only print what the import would do; it only\n"
      "                    reads, and may run while the account is open in the program\n"
      "  --date-order=mdy|dmy  with --import: how to read dates that fit both orders\n"
      "                    (else the order under which more lines find an entry)\n"
      "  --help            show this text and exit\n"
      "  --version         show the version and exit\n"
      "\n"
      "Press H in the program for help, X to leave. Every change is written at once.\n",
      kUsageLines);
}

// Says what stopped the program on standard error; the error's number is the exit code.
int ReportRunTimeStop(const kavel::RuntimeError& error) {
  std::fprintf(stderr, "Runtime error %d: %s\n", error.code(), error.what());
  return error.code();
}

// An export runs without the terminal; a failed read or write stops it as it stops the program.
int Export(const kavel::CommandLine& commandLine) {
  try {
    kavel::ExportAccount(kavel::SystemFileSystem(), commandLine.exportFormat,
                         commandLine.dataFileName);
  } catch (const kavel::RuntimeError& error) {
    return ReportRunTimeStop(error);
  }
  return 0;
}

// An import runs without the terminal, as an export does.
int Import(const kavel::CommandLine& commandLine) {
  try {
    kavel::SystemClock clock;
    // The import chooses its own exit code, whereas an export that returns at all counts as a
    // success.
    return kavel::ImportFromCommandLine(kavel::SystemFileSystem(), commandLine.statementFile,
                                        commandLine.dataFileName, commandLine.dryRun, clock,
                                        commandLine.dayFirst);
  } catch (const kavel::RuntimeError& error) {
    // Standard output may be buffered. Flushing it first puts what the import already printed
    // ahead of the error when both streams go to the same place.
    std::fflush(stdout);
    return ReportRunTimeStop(error);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with EFBIG like one to a full disk: a run-time
  // stop that cuts back the partial slot and restores the terminal, instead of a kill.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const kavel::CommandLine commandLine = kavel::ParseCommandLine(arguments);
  if (commandLine.usageError) {
    // The message and the usage go to standard error, so a redirected export never mixes them into
    // its output.
    std::fprintf(stderr, "kavel: %s\n%s", commandLine.usageError->c_str(), kUsageLines);
    return kavel::kUsageErrorExitCode;
  }
  switch (commandLine.mode) {
    case kavel::CommandLine::Mode::kHelp:
      PrintUsage();
      return 0;
    case kavel::CommandLine::Mode::kVersion:
      std::printf("%s (version %s)\n", kavel::kSignOffLine, KAVEL_VERSION);
      return 0;
    case kavel::CommandLine::Mode::kExport:
      return Export(commandLine);
    case kavel::CommandLine::Mode::kImport:
      return Import(commandLine);
    // The one mode that goes on past the switch; the others have returned before any terminal is
    // made.
    case kavel::CommandLine::Mode::kRun:
      break;
  }

  int exitCode = 0;
  // Handlers are tried from the top, so std::exception stays last: placed earlier, it would also
  // take any of the other types derived from it. The clock and the terminal are already destroyed
  // when a handler runs, so messages are not written into the full-screen display.
  try {
    kavel::SystemClock clock;
    {
      // The inner block ends the terminal's life before the sign-off is printed; without it, that
      // line would be written while the terminal object still held the screen. The clock is
      // declared outside and so outlives the terminal.
      kavel::CursesTerminal terminal;
      exitCode = kavel::RunProgram(terminal, clock, commandLine);
    }
    if (exitCode == 0) std::printf("%s\n\n\n", kavel::kSignOffLine);
  } catch (const kavel::RuntimeError& error) {
    std::fflush(stdout);
    return ReportRunTimeStop(error);
  } catch (const kavel::TerminalSignal& signal) {
    // The shell's convention for a process ended by a signal: SIGTERM, number 15, gives 143.
    return 128 + signal.signalNumber;
  } catch (const kavel::LeaveRequested&) {
    // Leaving this way is the user's own request, so it prints neither an error nor the sign-off
    // and shows in the exit code alone.
    return kavel::kLeftWithCtrlCExitCode;
  } catch (const kavel::TerminalError& error) {
    std::fprintf(stderr, "kavel: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Anything unforeseen still unwinds through the terminal, which restores itself.
    std::fprintf(stderr, "kavel: internal error: %s\n", error.what());
    return 1;
  }
  return exitCode;
}
