#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "app/command_line.h"
#include "app/program.h"
#include "app/sign_off.h"
#include "console/curses_terminal.h"
#include "core/clock.h"

namespace {

constexpr int kUsageError = 2;

void PrintUsage() {
  std::printf(
      "Usage: kavel [ACCOUNT | 1]\n"
      "\n"
      "A full-screen register for a personal cheque account, kept in ACCOUNT.DAT in the\n"
      "current directory (KAVEL.DAT when no name is given; a missing file is created empty).\n"
      "\n"
      "  ACCOUNT    the account name without extension; it may not hold a directory\n"
      "  1          open KAVEL.DAT and do not show every entry while Find searches\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "Press H in the program for help, X to leave. Every change is written at once.\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments.front() == "--help") {
    PrintUsage();
    return 0;
  }
  if (!arguments.empty() && arguments.front() == "--version") {
    std::printf("%s (version %s)\n", kavel::kSignOffLine, KAVEL_VERSION);
    return 0;
  }
  if (auto unknown = kavel::UnknownOption(arguments)) {
    std::fprintf(stderr, "kavel: %s\n", unknown->c_str());
    return kUsageError;
  }
  if (auto refused = kavel::RefusedAccountName(arguments)) {
    std::fprintf(stderr, "kavel: %s\n", refused->c_str());
    return kUsageError;
  }

  int exitCode = 0;
  try {
    kavel::SystemClock clock;
    {
      kavel::CursesTerminal terminal;
      exitCode = kavel::RunProgram(terminal, clock, arguments);
    }
    if (exitCode == 0) std::printf("%s\n\n\n", kavel::kSignOffLine);
  } catch (const kavel::RuntimeError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "Runtime error %d: %s\n", error.code(), error.what());
    return error.code();
  } catch (const kavel::TerminalSignal& signal) {
    return 128 + signal.signalNumber;
  } catch (const kavel::LeaveRequested&) {
    return 1;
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
