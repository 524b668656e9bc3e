// D, B, F8 and F2 replace a whole file. Killed at any instant, they must leave that file as it
// was or as the finished command makes it, never a mix; the account must open again, and the
// next run of the command must clear away whatever temporary file the killed one left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "console/terminal.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

constexpr int kKillsPerCommand = 40;

std::vector<AccountRecord> ManyCheques(int count) {
  std::vector<AccountRecord> entries;
  for (int i = 1; i <= count; ++i) {
    entries.push_back(Cheque(static_cast<int16_t>(i), "03/01/87", i, "memo"));
  }
  return entries;
}

using Keys = std::function<void(ScriptedTerminal&)>;

Keys Typed(const std::string& text) {
  return [text](ScriptedTerminal& terminal) { terminal.Type(text); };
}

// Runs the program on `keys` in a child process; kills it after `delay` unless it ends first.
void RunChild(const Keys& keys, std::chrono::microseconds delay, bool kill) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScriptedTerminal terminal;
    terminal.Type(" ");
    keys(terminal);
    FixedClock clock{CalendarDate{1987, 3, 5}};
    RecordingPrinter printer;
    int code = 0;
    try {
      code = RunProgram(terminal, clock, {}, &printer);
    } catch (...) {
      code = 99;
    }
    ::_exit(code);
  }
  if (kill) {
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!kill) {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

class CommitKillTest : public ProgramTest {
 protected:
  // Sets up the files, runs `keys` to their end once for the finished result, then kills
  // runs of them at random instants and checks `target` after each.
  void KillAtRandomInstants(const std::function<void()>& setUp, const Keys& keys,
                            const std::string& target) {
    setUp();
    const std::vector<uint8_t> before = Bytes(target);
    const auto start = std::chrono::steady_clock::now();
    RunChild(keys, {}, false);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const std::vector<uint8_t> after = Bytes(target);
    ASSERT_NE(before, after);
    const std::vector<std::string> namesAfter = FileNamesHere();

    std::mt19937 random(20260322);
    std::uniform_int_distribution<int64_t> instant(0, took.count() * 6 / 5);
    int old = 0, finished = 0;
    for (int i = 0; i < kKillsPerCommand; ++i) {
      setUp();
      RunChild(keys, std::chrono::microseconds(instant(random)), true);
      const std::vector<uint8_t> found = Bytes(target);
      ASSERT_TRUE(found == before || found == after)
          << "kill " << i << ": " << found.size() << " bytes, neither old nor new";
      (found == before ? old : finished)++;
      // The account opens again, and the same command run to its end finishes the work and
      // clears what the killed commit left.
      RunChild(keys, {}, false);
      EXPECT_EQ(Bytes(target), after) << "kill " << i;
      EXPECT_EQ(FileNamesHere(), namesAfter) << "kill " << i;
    }
    RecordProperty("old", old);
    RecordProperty("finished", finished);
  }
};

TEST_F(CommitKillTest, DeleteLeavesTheOldOrThePackedAccount) {
  KillAtRandomInstants([&] { WriteAccount(ManyCheques(3000)); }, Typed("D2-2999\rX"), "KAVEL.DAT");
}

TEST_F(CommitKillTest, BackupLeavesTheOldOrTheNewBackup) {
  KillAtRandomInstants(
      [&] {
        WriteAccount(ManyCheques(3000));
        WriteAccount(ManyCheques(1000), {}, "KAVEL.BKP");
      },
      Typed("ByX"), "KAVEL.BKP");
}

TEST_F(CommitKillTest, ClearingLeavesTheOldOrTheEmptyAccount) {
  const Keys clear = [](ScriptedTerminal& terminal) {
    terminal.PressExtended(scan::kF8);
    terminal.Type("YX");
  };
  KillAtRandomInstants([&] { WriteAccount(ManyCheques(3000)); }, clear, "KAVEL.DAT");
}

// Cheques in falling order, sorted by number: every entry moves, and a second sort of the
// sorted account leaves it as it is.
TEST_F(CommitKillTest, SortingLeavesTheOldOrTheSortedAccount) {
  std::vector<AccountRecord> falling = ManyCheques(3000);
  std::reverse(falling.begin(), falling.end());
  const Keys sort = [](ScriptedTerminal& terminal) {
    terminal.PressExtended(scan::kF2);
    terminal.Type("C");
    terminal.PressAfterPolls(Key::Char('X'), 1 << 30);  // typed after the sort: it stops nothing
  };
  KillAtRandomInstants([&] { WriteAccount(falling); }, sort, "KAVEL.DAT");
}

// U after D: killed at any instant of the two, the account is the original or the packed one,
// never a mix, and it opens again with no temporary file left.
TEST_F(CommitKillTest, UndoLeavesThePackedOrTheRestoredAccount) {
  const Keys packThenUndo = [](ScriptedTerminal& terminal) {
    terminal.Type("D2-2999\r");
    terminal.PressAfterPolls(Key::Char('U'), 1 << 30);  // typed once the pack is done
    terminal.Type("YX");
  };
  WriteAccount(ManyCheques(3000));
  const std::vector<uint8_t> original = Bytes();
  RunChild(Typed("D2-2999\rX"), {}, false);
  const std::vector<uint8_t> packed = Bytes();
  ASSERT_NE(packed, original);

  WriteAccount(ManyCheques(3000));
  const auto start = std::chrono::steady_clock::now();
  RunChild(packThenUndo, {}, false);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_EQ(Bytes(), original);

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int64_t> instant(0, took.count() * 6 / 5);
  int old = 0, packedLeft = 0;
  for (int i = 0; i < kKillsPerCommand; ++i) {
    WriteAccount(ManyCheques(3000));
    RunChild(packThenUndo, std::chrono::microseconds(instant(random)), true);
    const std::vector<uint8_t> found = Bytes();
    ASSERT_TRUE(found == original || found == packed)
        << "kill " << i << ": " << found.size() << " bytes, neither packed nor restored";
    (found == original ? old : packedLeft)++;
    RunChild(Typed("X"), {}, false);
    EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"}) << "kill " << i;
  }
  RecordProperty("original", old);
  RecordProperty("packed", packedLeft);
}

}  // namespace
}  // namespace kavel::testing
