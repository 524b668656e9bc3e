// Every path that writes, stopped by a failing write at each of its steps in turn: the stop is
// a write error, and the account is the old one or the new one, slot by slot, and opens again.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "account/fault_injection.h"
#include "account/runtime_error.h"
#include "console/terminal.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

struct WritePath {
  const char* name;
  uint8_t scanCode;  // an extended key pressed before `keys`, 0 for none
  const char* keys;
  bool startsWithoutAccount;
};

constexpr WritePath kWritePaths[] = {
    {"A adds a cheque", 0, "A\r\r12.5\rRent\rNQ", false},
    {"M changes an amount", 0, "G2\rM\r\r7.25\r\r\r", false},
    {"V marks an entry", 0, "G1\rV", false},
    {"F5 lists to a file", scan::kF5, "F ", false},
    {"a new account", 0, "", true},
};

class WriteFailureTest : public ProgramTest {
 protected:
  // A fresh directory state for one run of `path`: the account (unless the path starts
  // without one), no listing, the keys queued.
  void Prepare(const WritePath& path) {
    for (const auto& item : fs::directory_iterator(".")) fs::remove(item.path());
    if (!path.startsWithoutAccount) {
      WriteAccount({Cheque(101, "03/01/87", 30, "Rent"), Deposit("03/02/87", 100, "Pay"),
                    Withdrawal("03/03/87", 9.5)},
                   {.nextCheckNo = 102});
    }
    terminal_ = ScriptedTerminal();
    if (path.scanCode != 0) PressExtended(path.scanCode);
    Type(path.keys);
  }

  // Runs the program (the scripted keys end with it waiting); true when it stopped with a
  // write error.
  bool RunStoppedByWriteError() {
    try {
      Run();
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), io_error::kDiskWrite) << error.what();
      return true;
    }
    return false;
  }

  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(".")) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WriteFailureTest, EveryWritePathStoppedAtEveryStepLeavesTheAccountOldOrNew) {
  for (const WritePath& path : kWritePaths) {
    SCOPED_TRACE(path.name);
    // A run that succeeds counts the steps and gives the new state.
    Prepare(path);
    const std::vector<AccountRecord> before = Slots();
    int steps = 0;
    {
      const FailureInjection counting([&](WriteStep) { return ++steps, 0; });
      ASSERT_FALSE(RunStoppedByWriteError());
    }
    ASSERT_GT(steps, 0);
    const std::vector<AccountRecord> after = Slots();
    const std::vector<uint8_t> listing = Bytes("KAVEL.ASC");

    for (int failing = 1; failing <= steps; ++failing) {
      for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE("step " + std::to_string(failing) + " of " + std::to_string(steps) +
                     ", errno " + std::to_string(error));
        Prepare(path);
        int step = 0;
        {
          const FailureInjection injected([&](WriteStep) { return ++step == failing ? error : 0; });
          EXPECT_TRUE(RunStoppedByWriteError());
        }
        // No temporary file outlives the stop, and a listing is whole or absent.
        for (const std::string& name : Names()) {
          EXPECT_TRUE(name == "KAVEL.DAT" || name == "KAVEL.ASC") << name;
        }
        if (fs::exists("KAVEL.ASC")) {
          EXPECT_EQ(Bytes("KAVEL.ASC"), listing);
        }
        if (path.startsWithoutAccount && !fs::exists("KAVEL.DAT")) continue;

        const std::vector<AccountRecord> slots = Slots();
        EXPECT_EQ(Bytes().size() % RecordSize, 0u);
        ASSERT_FALSE(slots.empty());
        const int counted = slots[0].EntryCount();
        ASSERT_GE(counted, 0);
        ASSERT_LT(counted, static_cast<int>(slots.size()));
        for (int i = 0; i <= counted; ++i) {
          const bool isOld = i < static_cast<int>(before.size()) && slots[i] == before[i];
          const bool isNew = i < static_cast<int>(after.size()) && slots[i] == after[i];
          EXPECT_TRUE(isOld || isNew) << "slot " << i << " is neither the old nor the new one";
        }
        terminal_ = ScriptedTerminal();
        Type("X");
        EXPECT_EQ(Run(), 0) << "the account does not open again";
      }
    }
  }
}

}  // namespace
}  // namespace kavel::testing
