// Every path that writes, stopped by a failing write at each of its steps in turn: the stop is
// a write error, and the account is the old one or the new one, slot by slot, and opens again.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "app/starting_entries.h"
#include "console/terminal.h"
#include "support/failing_file_system.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

struct WritePath {
  const char* name;
  uint8_t scanCode;  // an extended key pressed before `keys`, 0 for none
  const char* keys;
  bool startsWithoutAccount;
  const char* statement = nullptr;  // written as STMT.QIF before the run, when given
  int entries = 3;                  // with nine, entry 8 crosses the first sector boundary
  // A file the path writes after its commit and whose failure is said, not a stop.
  const char* advisory = nullptr;
};

constexpr WritePath kWritePaths[] = {
    {"A adds a cheque", 0, "A\r\r12.5\rRent\rNQ", false},
    {"M changes an amount", 0, "G2\rM\r\r7.25\r\r\r", false},
    {"V marks an entry", 0, "G1\rV", false},
    {"R ticks two entries", 0, "R\r0\r  ", false},
    {"F5 lists to a file", scan::kF5, "F ", false},
    {"a new account at start-up", 0, "", true},
    {"F6 creates an account", scan::kF6, "home\r", false},
    {"D packs a range", 0, "D2-2\r", false},
    {"B makes a backup", 0, "BY", false},
    {"F8 clears the account", scan::kF8, "Y", false},
    {"Alt-S sets a password", scan::kAltS, "pw\r", false},
    {"F2 sorts by amount", scan::kF2, "A", false},
    {"I imports a statement", 0, "ISTMT.QIF\rY", false,
     "!Type:Bank\nD03/04/87\nT-30.00\nN101\n^\nD03/05/87\nT-12.00\nPShop\n^\n", 3, "KAVEL.STM"},
    {"M changes an entry across a sector boundary", 0, "G8\rM\r\r7.25\r\rY", false, nullptr, 9},
};

// The password a path may set; a restart types it when the account has one.
constexpr const char* kPassword = "pw";

using Files = std::map<std::string, std::vector<uint8_t>>;

class WriteFailureTest : public ProgramTest {
 protected:
  // A fresh directory for one run of `path`: the account (unless the path starts without
  // one), an old listing and an old backup, the keys queued.
  void Prepare(const WritePath& path) {
    for (const auto& item : fs::directory_iterator(".")) fs::remove(item.path());
    if (!path.startsWithoutAccount) {
      WriteAccount(StartingEntries(path.entries), {.nextCheckNo = kStartingNextCheckNo});
      WriteFileBytes("KAVEL.ASC", {'o', 'l', 'd', '\r', '\n'});
      WriteFileBytes("KAVEL.BKP", {'b', 'k', 'p'});
    }
    if (path.statement) {
      const std::string_view text = path.statement;
      WriteFileBytes("STMT.QIF", std::vector<uint8_t>(text.begin(), text.end()));
    }
    terminal_ = ScriptedTerminal();
    if (path.scanCode != 0) PressExtended(path.scanCode);
    Type(path.keys);
  }

  // Runs the program (the scripted keys end with it waiting) on the machine's file system with
  // `decide` asked before each write and sync; true when it stopped with a write error.
  bool RunStoppedByWriteError(const std::function<int()>& decide) {
    failedOn_.clear();
    FailingFileSystem failing(SystemFileSystem(), [&](FileCall call, const std::string& name) {
      const bool writes = call == FileCall::kWrite || call == FileCall::kSync ||
                          call == FileCall::kSyncData || call == FileCall::kSyncDirectory;
      const int error = writes ? decide() : 0;
      if (error != 0) failedOn_ = name;
      return error;
    });
    files_ = &failing;
    try {
      Run();
    } catch (const RuntimeError& error) {
      files_ = nullptr;
      EXPECT_EQ(error.code(), io_error::kDiskWrite) << error.what();
      return true;
    }
    files_ = nullptr;
    return false;
  }

  // The name of the call that RunStoppedByWriteError failed last, if any.
  std::string failedOn_;

  static Files Snapshot() {
    Files files;
    for (const auto& item : fs::directory_iterator(".")) {
      files[item.path().filename()] = FileBytes(item.path());
    }
    return files;
  }
};

// The account after a stop: whole slots, a count the file holds, every counted slot the old
// one or the new one.
void ExpectSlotsOldOrNew(const std::vector<uint8_t>& now, const std::vector<uint8_t>& before,
                         const std::vector<uint8_t>& after) {
  ASSERT_EQ(now.size() % RecordSize, 0u);
  ASSERT_GE(now.size(), static_cast<size_t>(RecordSize));
  const int counted = static_cast<int16_t>(now[0] | now[1] << 8);
  ASSERT_GE(counted, 0);
  ASSERT_LT(counted, static_cast<int>(now.size() / RecordSize));
  for (int i = 0; i <= counted; ++i) {
    const auto slot = [i](const std::vector<uint8_t>& bytes) {
      const size_t begin = static_cast<size_t>(i) * RecordSize;
      return begin + RecordSize <= bytes.size()
                 ? std::vector<uint8_t>(bytes.begin() + begin, bytes.begin() + begin + RecordSize)
                 : std::vector<uint8_t>();
    };
    EXPECT_TRUE(slot(now) == slot(before) || slot(now) == slot(after))
        << "slot " << i << " is neither the old nor the new one";
  }
}

TEST_F(WriteFailureTest, EveryWritePathStoppedAtEveryStepLeavesTheAccountOldOrNew) {
  for (const WritePath& path : kWritePaths) {
    SCOPED_TRACE(path.name);
    // A run that succeeds counts the steps and gives the new state.
    Prepare(path);
    const Files before = Snapshot();
    int steps = 0;
    ASSERT_FALSE(RunStoppedByWriteError([&] { return ++steps, 0; }));
    ASSERT_GT(steps, 0);
    const Files after = Snapshot();
    ASSERT_NE(before, after) << "the path writes nothing";

    for (int failing = 1; failing <= steps; ++failing) {
      for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE("step " + std::to_string(failing) + " of " + std::to_string(steps) +
                     ", errno " + std::to_string(error));
        Prepare(path);
        int step = 0;
        const bool stopped = RunStoppedByWriteError([&] { return ++step == failing ? error : 0; });
        if (!stopped && path.advisory) {
          // Only the advisory file failed, after the commit: the account is the new one.
          EXPECT_EQ(FileBytes("KAVEL.DAT"), after.at("KAVEL.DAT"));
        } else {
          EXPECT_TRUE(stopped) << "failed on " << failedOn_;
        }
        // No temporary file outlives the stop, and every file is old or new.
        for (const auto& [name, bytes] : Snapshot()) {
          SCOPED_TRACE(name);
          const bool known = before.contains(name) || after.contains(name);
          ASSERT_TRUE(known) << "left behind";
          const auto old = before.find(name), fresh = after.find(name);
          if (name == "KAVEL.DAT" && old != before.end() && fresh != after.end()) {
            ExpectSlotsOldOrNew(bytes, old->second, fresh->second);
          } else {
            EXPECT_TRUE((old != before.end() && bytes == old->second) ||
                        (fresh != after.end() && bytes == fresh->second));
          }
        }
        if (!fs::exists("KAVEL.DAT")) {
          EXPECT_TRUE(path.startsWithoutAccount);
          continue;
        }
        terminal_ = ScriptedTerminal();
        if (!Slots().at(0).Password().empty()) Type(std::string(kPassword) + "\r");
        Type("X");
        EXPECT_EQ(Run(), 0) << "the account does not open again";
      }
    }
  }
}

// U after a change, stopped by a failing write at each step of its own commit: the account is
// the changed one or the one before the change, whole, and opens again.
TEST_F(WriteFailureTest, UndoStoppedAtEveryStepLeavesTheChangeOrWhatCameBefore) {
  const WritePath changes[] = {
      {"U takes back a pack", 0, "D2-2\r", false},
      {"U takes back an entry", 0, "A\r\r12.5\rRent\rNQ", false},
      {"U takes back a sort", scan::kF2, "A", false},
  };
  for (const WritePath& change : changes) {
    SCOPED_TRACE(change.name);
    Prepare(change);
    const std::vector<uint8_t> original = Bytes();
    int changeSteps = 0;
    ASSERT_FALSE(RunStoppedByWriteError([&] { return ++changeSteps, 0; }));
    const std::vector<uint8_t> changed = Bytes();
    ASSERT_NE(changed, original);

    const auto prepareWithUndo = [&] {
      Prepare(change);
      terminal_.PressAfterPolls(Key::Char('U'), 1 << 30);  // typed once the change is done
      Type("Y");
    };
    prepareWithUndo();
    int allSteps = 0;
    ASSERT_FALSE(RunStoppedByWriteError([&] { return ++allSteps, 0; }));
    ASSERT_EQ(Bytes(), original);
    ASSERT_GT(allSteps, changeSteps);
    const Files namesAfter = Snapshot();

    for (int failing = changeSteps + 1; failing <= allSteps; ++failing) {
      SCOPED_TRACE("step " + std::to_string(failing) + " of " + std::to_string(allSteps));
      prepareWithUndo();
      int step = 0;
      EXPECT_TRUE(RunStoppedByWriteError([&] { return ++step == failing ? EIO : 0; }));
      const std::vector<uint8_t> now = Bytes();
      EXPECT_TRUE(now == changed || now == original);
      for (const auto& [name, bytes] : Snapshot()) {
        EXPECT_TRUE(namesAfter.contains(name)) << name << " left behind";
      }
      terminal_ = ScriptedTerminal();
      Type("X");
      EXPECT_EQ(Run(), 0) << "the account does not open again";
    }
  }
}

}  // namespace
}  // namespace kavel::testing
