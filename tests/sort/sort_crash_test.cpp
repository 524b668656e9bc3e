// F2 killed at any instant: the account is the old one or the sorted one, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "core/account_header.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "sort/sort_entries.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using SortCrashTest = ProgramTest;

// Sorts the account file in the working directory through SortEntries, on a state of its own. No
// key is scripted, so nothing but a kill cuts it short. The parent runs it for the timing and the
// reference result, the child to be killed.
void SortByCheckNumber() {
  ScriptedTerminal terminal;
  Console console(terminal);
  FixedClock clock{CalendarDate{1987, 3, 5}};
  ProgramState state(console, clock);
  SetFileNames(state);
  ReadHeader(state);
  SortEntries(state, state.RecordCount, 'C');
}

TEST_F(SortCrashTest, AKillLeavesTheOldOrderOrTheNewOneWhole) {
  constexpr int kCount = 3000;
  std::mt19937 random(11);
  std::vector<AccountRecord> entries;
  for (int i = 0; i < kCount; ++i) {
    // Check numbers can repeat among 3000 draws from 1 to 30000, but the amount i makes each entry
    // distinct, so a lost or doubled entry shows in the bytes.
    entries.push_back(Cheque(static_cast<int16_t>(random() % 30000 + 1), "03/05/87", i));
  }
  WriteAccount(entries);
  const std::vector<uint8_t> before = Bytes();

  const auto started = std::chrono::steady_clock::now();
  SortByCheckNumber();
  const auto sortTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  const std::vector<uint8_t> sorted = Bytes();
  // If both files were equal, the loop below could not tell the old order from the new.
  ASSERT_NE(sorted, before);

  int oldSeen = 0, newSeen = 0;
  for (int run = 0; run < 40; ++run) {
    WriteFileBytes("KAVEL.DAT", before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SortByCheckNumber();
      ::_exit(0);
    }
    // The delay runs from zero to twice the measured time: a 5000 us sort gives 0 to 10000 us, so
    // kills can land before, during or after the sort.
    const auto delay = std::chrono::microseconds(random() % (2 * sortTime.count() + 1));
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::vector<uint8_t> after = Bytes();
    if (after == before) {
      ++oldSeen;
    } else {
      ASSERT_EQ(after, sorted) << "run " << run << ", killed after " << delay.count() << " us";
      ++newSeen;
    }
  }
  EXPECT_EQ(oldSeen + newSeen, 40);
}

}  // namespace
}  // namespace kavel::testing
