// Every path that writes, with the power cut before each of its writes, syncs and name
// changes in turn, and after the last: whatever the disk may then hold, each file is the one
// it was at the last sync or the one it became at the next, the account opens, and nothing a
// program left half-done is taken for a file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/uio.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "app/starting_entries.h"
#include "console/terminal.h"
#include "import/import_from_command_line.h"
#include "support/failing_file_system.h"
#include "support/memory_file_system.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using Files = MemoryFileSystem::Files;

struct WritePath {
  const char* name;
  uint8_t scanCode;  // an extended key pressed before `keys`, 0 for none
  const char* keys;
  bool startsWithoutAccount;
  // The file system cannot rename without replacing: a new name comes by link and unlink.
  bool withoutExclusiveRename = false;
  // A bank statement for I, beside the account.
  const char* statement = nullptr;
  // The entries of the account it starts from; with nine, entry 8 crosses the first sector
  // boundary (bytes 456-512 of the file, its verified flag behind the boundary).
  int entries = 3;
  // Runs `kavel --import=STMT.QIF` instead of the full-screen program.
  bool importFromCommandLine = false;
  // The account's statement memory before the path.
  const char* memory = nullptr;
};

constexpr const char* kStatement =
    "!Type:Bank\nD03/04/87\nT-30.00\nN101\n^\nD03/05/87\nT-12.00\nPShop\n^\n";

constexpr WritePath kWritePaths[] = {
    {"A adds two entries", 0, "A\r\r12.5\rRent\rY\r\r3\r\rNQ", false},
    {"M changes an amount", 0, "G2\rM\r\r7.25\r\r\r", false},
    {"V marks an entry", 0, "G1\rV", false},
    {"F5 lists to a file", scan::kF5, "F ", false},
    {"a new account at start-up", 0, "", true},
    {"F6 creates an account", scan::kF6, "home\r", false},
    {"a new account at start-up, by link", 0, "", true, true},
    {"F6 creates an account, by link", scan::kF6, "home\r", false, true},
    {"D packs a range", 0, "D2-2\r", false},
    {"B makes a backup", 0, "BY", false},
    {"F8 clears the account", scan::kF8, "Y", false},
    {"Alt-S sets a password", scan::kAltS, "pw\r", false},
    {"F2 sorts by amount", scan::kF2, "A", false},
    {"R ticks an entry", 0, "R\r0\r q", false},
    {"U takes back a pack", 0, "D2-2\rUY", false},
    {"I imports a statement", 0, "ISTMT.QIF\rY", false, false, kStatement},
    {"I imports a statement beside a statement memory", 0, "ISTMT.QIF\rY", false, false, kStatement,
     3, false, "KAVEL statement memory\nlast reconciled 02/28/87 $70.00\n"},
    {"--import imports a statement", 0, "", false, false, kStatement, 3, true},
    // Slots that cross a sector boundary, written in place.
    {"M changes an amount and the flag across a boundary", 0, "G8\rM\r\r7.25\r\rY", false, false,
     nullptr, 9},
    {"M changes a memo beside a boundary", 0, "G8\rM\r\r\rGas\r\r", false, false, nullptr, 9},
    {"V marks an entry across a boundary", 0, "G8\rV", false, false, nullptr, 9},
    {"R ticks entries up to one across a boundary", 0, "R\r0\r        q", false, false, nullptr, 9},
    {"U takes back an M across a boundary", 0, "G8\rM\r\r7.25\r\rYUY", false, false, nullptr, 9},
    {"A adds an entry across a boundary", 0, "A\r\r12.5\rRent\rYQ", false, false, nullptr, 7},
    {"U takes back an entry across a boundary", 0, "A\r\r12.5\rRent\rYQUY", false, false, nullptr,
     7},
    // R's and L's own ways of writing, on the entry that crosses the boundary where they reach it.
    {"R adds an entry", 0, "R\r0\rAW\r5\rFee\rq", false},
    // With seventeen, entry 17 crosses the second boundary before the last byte of its memo.
    {"R changes a memo across a boundary", 0,
     "R\r0\r                M\r\r\rPaid to the garage on the corner\rq", false, false, nullptr, 17},
    {"R remembers a balanced statement", 0, "R\r-30\r q", false},
    {"L marks an entry across a boundary", 0, "Lv", false, false, nullptr, 8},
    {"L changes an amount across a boundary", 0, "Lm\r\r7.25\r\rY", false, false, nullptr, 8},
    {"L deletes an entry", 0, "Ldy", false, false, nullptr, 8},
};

// The password a path may set; a restart types it when the account has one.
constexpr const char* kPassword = "pw";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// After a power cut the programs that made the temporaries are gone: their names carry a
// process number that no longer runs.
Files AfterReboot(const Files& state) {
  const std::string ours = "." + std::to_string(::getpid());
  const std::string gone = ".2147483632";  // above any process number the system hands out
  Files files;
  for (const auto& [stateName, content] : state) {
    std::string name = stateName;
    if (name.ends_with(kTemporarySuffix)) {
      if (const size_t at = name.rfind(ours); at != std::string::npos) {
        name.replace(at, ours.size(), gone);
      }
    }
    files[name] = content;
  }
  return files;
}

class PowerCutTest : public ProgramTest {
 protected:
  // The files a path starts from: the account (unless it starts without one), an old
  // listing and an old backup.
  Files Initial(const WritePath& path) {
    if (path.startsWithoutAccount) return {};
    WriteAccount(StartingEntries(path.entries), {.nextCheckNo = kStartingNextCheckNo});
    Files files = {{"KAVEL.DAT", AsText(Bytes())}, {"KAVEL.ASC", "old\r\n"}, {"KAVEL.BKP", "bkp"}};
    if (path.statement) files["STMT.QIF"] = path.statement;
    if (path.memory) files["KAVEL.STM"] = path.memory;
    return files;
  }

  // Runs the program on `files` with `keys` queued after the extended key, until the script
  // runs out, X, or a stop.
  void RunOn(MemoryFileSystem& files, const WritePath& path) {
    FailingFileSystem withoutExclusiveRename(files, [](FileCall call, const std::string&) {
      return call == FileCall::kRenameNoReplace ? EINVAL : 0;
    });
    terminal_ = ScriptedTerminal();
    if (path.scanCode != 0) PressExtended(path.scanCode);
    Type(path.keys);
    files_ =
        path.withoutExclusiveRename ? static_cast<FileSystem*>(&withoutExclusiveRename) : &files;
    try {
      if (path.importFromCommandLine) {
        ImportFromCommandLine(*files_, "STMT.QIF", "", false, clock_);
      } else {
        Run();
      }
    } catch (const RuntimeError&) {
    }
    files_ = nullptr;
  }

  // The account found after the cut opens as start-up opens it, and start-up leaves no
  // temporary behind; an account that is there is not changed by it.
  void ExpectItOpens(const Files& state) {
    MemoryFileSystem files(AfterReboot(state));
    const std::optional<std::string> before = files.Content("KAVEL.DAT");
    terminal_ = ScriptedTerminal();
    if (before && before->size() >= RecordSize) {
      AccountRecord header;
      std::copy_n(before->begin(), RecordSize, header.bytes().begin());
      if (!header.Password().empty()) Type(std::string(kPassword) + "\r");
    }
    Type("X");
    files_ = &files;
    try {
      EXPECT_EQ(Run(), 0) << "the account does not open";
    } catch (const RuntimeError& error) {
      ADD_FAILURE() << "the account does not open: " << error.what();
    }
    files_ = nullptr;
    if (before) {
      EXPECT_EQ(files.Content("KAVEL.DAT"), before) << "start-up changed the account";
    }
    for (const auto& [name, content] : files.Contents()) {
      EXPECT_FALSE(name.ends_with(kTemporarySuffix)) << name << " outlives start-up";
    }
  }
};

// What the names other than temporaries hold.
Files Kept(const Files& files) {
  Files kept;
  for (const auto& [name, content] : files) {
    if (!name.ends_with(kTemporarySuffix)) kept[name] = content;
  }
  return kept;
}

// What a file holds for a reader: an account, its header and the entries it counts (slots
// behind them mean nothing: A writes an entry's slot before the header that counts it).
std::optional<std::string> ContentOf(const Files& files, const std::string& name) {
  const auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  const std::string& content = found->second;
  if (!name.ends_with(".DAT") || content.size() < RecordSize) return content;
  AccountRecord header;
  std::copy_n(content.begin(), RecordSize, header.bytes().begin());
  const size_t counted =
      (static_cast<size_t>(std::max<int>(header.EntryCount(), 0)) + 1) * RecordSize;
  return counted <= content.size() ? content.substr(0, counted) : content;
}

TEST_F(PowerCutTest, EveryWritePathCutAtEveryStepLeavesEachFileAsItWasAtASync) {
  for (const WritePath& path : kWritePaths) {
    SCOPED_TRACE(path.name);
    const Files initial = Initial(path);

    // A run without a cut gives the changes and, after each sync, what the files are.
    MemoryFileSystem counted(initial);
    std::vector<std::optional<Files>> atSync;  // per change: the files after it, if a sync
    counted.afterChange = [&](bool sync) {
      atSync.push_back(sync ? std::optional(Kept(counted.Contents())) : std::nullopt);
    };
    RunOn(counted, path);
    const Files last = Kept(counted.Contents());
    ASSERT_GT(counted.Changes(), 0) << "the path writes nothing";
    if (path.statement) {
      ASSERT_NE(ContentOf(last, "KAVEL.STM"), ContentOf(initial, "KAVEL.STM"))
          << "the import remembers no line";
    }
    std::vector<std::string> watched;
    for (const Files& files : {initial, last}) {
      for (const auto& [name, content] : files) watched.push_back(name);
    }

    const int changes = counted.Changes();
    for (int cut = 0; cut <= changes; ++cut) {
      SCOPED_TRACE("cut before change " + std::to_string(cut) + " of " + std::to_string(changes));
      // What each file may be: as at the last sync before the cut, or as at the next one;
      // once the command is done, only as it left them.
      Files before = cut == changes ? last : initial, after = last;
      for (int i = 0; i < cut && cut < changes; ++i) {
        if (atSync[i]) before = *atSync[i];
      }
      for (int i = changes - 1; i >= cut; --i) {
        if (atSync[i]) after = *atSync[i];
      }

      MemoryFileSystem files(initial);
      files.CutPowerBefore(cut);
      RunOn(files, path);
      files.CutPower();
      for (const Files& state : files.StatesAfterCut()) {
        for (const std::string& name : watched) {
          const std::optional<std::string> now = ContentOf(state, name);
          EXPECT_TRUE(now == ContentOf(before, name) || now == ContentOf(after, name))
              << name << " is neither as at the last sync nor as at the next";
        }
        // The statement memory is written after the account: a cut between the two loses
        // remembered lines, never entries.
        if (ContentOf(last, "KAVEL.STM") != ContentOf(initial, "KAVEL.STM") &&
            ContentOf(state, "KAVEL.STM") == ContentOf(last, "KAVEL.STM")) {
          EXPECT_EQ(ContentOf(state, "KAVEL.DAT"), ContentOf(last, "KAVEL.DAT"))
              << "the memory is new, the account old";
        }
        ExpectItOpens(state);
      }
    }
  }
}

// The model the table relies on: a write that crosses a sector boundary lands as any mix of
// its sectors, each old or new; one within a sector lands whole or not at all.
TEST(PowerCutModelTest, AWriteLandsSectorBySector) {
  const std::string old(1024, 'o');
  const auto statesAfter = [&](off_t offset, size_t size) {
    MemoryFileSystem files({{"F", old}});
    const int fd = files.Open("F", O_RDWR, 0);
    std::string bytes(size, 'n');
    const iovec part{bytes.data(), bytes.size()};
    EXPECT_EQ(files.WriteAt(fd, &part, 1, offset), static_cast<ssize_t>(size));
    files.CutPower();
    std::set<std::string> states;
    for (const Files& state : files.StatesAfterCut()) states.insert(state.at("F"));
    return states;
  };
  const auto with = [&](size_t at, size_t size) {
    std::string content = old;
    content.replace(at, size, size, 'n');
    return content;
  };
  EXPECT_EQ(statesAfter(500, 20),
            (std::set<std::string>{old, with(500, 12), with(512, 8), with(500, 20)}));
  EXPECT_EQ(statesAfter(456, 56), (std::set<std::string>{old, with(456, 56)}));
}

}  // namespace
}  // namespace kavel::testing
