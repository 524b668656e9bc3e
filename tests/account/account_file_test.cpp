#include "account/account_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "account/file_commit.h"
#include "account/runtime_error.h"
#include "support/account_fixture.h"
#include "support/failing_file_system.h"
#include "support/file_lock.h"
#include "support/file_size_limit.h"
#include "support/memory_file_system.h"
#include "support/scratch_directory.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

// Each test in a fresh directory of its own, which is the current directory meanwhile.
class AccountFileTest : public ScratchDirectoryTest {
 protected:
  // The names in the directory, so a test can see that no temporary file was left.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(".")) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

template <typename Action>
int StopCode(Action action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

std::vector<AccountRecord> SmallAccount() {
  return {Header(2), Cheque(101, "03/05/87", 12.5, "Rent"), Deposit("03/06/87", 100)};
}

void Write(const std::string& name, const std::vector<AccountRecord>& slots) {
  std::vector<uint8_t> bytes;
  for (const AccountRecord& slot : slots) {
    bytes.insert(bytes.end(), slot.bytes().begin(), slot.bytes().end());
  }
  WriteFileBytes(name, bytes);
}

// Every length of a three-slot file: whole slots read back as written, a partial last
// slot does not count, and the slot past the end is a read error.
TEST_F(AccountFileTest, EveryTruncationReadsItsWholeSlotsOnly) {
  Write("FULL.DAT", SmallAccount());
  const std::vector<uint8_t> full = FileBytes("FULL.DAT");
  for (size_t length = 0; length <= full.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    WriteFileBytes("CUT.DAT", std::vector<uint8_t>(full.begin(), full.begin() + length));
    AccountFile file(SystemFileSystem());
    file.Open("CUT.DAT");
    const int whole = static_cast<int>(length / RecordSize);
    ASSERT_EQ(file.SlotCount(), whole);
    for (int i = 0; i < whole; ++i) EXPECT_EQ(file.ReadSlot(i).bytes(), SmallAccount()[i].bytes());
    EXPECT_EQ(StopCode([&] { file.ReadSlot(whole); }), io_error::kDiskRead);
    EXPECT_EQ(FileBytes("CUT.DAT").size(), length) << "reading changed the file";
  }
}

TEST_F(AccountFileTest, ReopeningReadsWhatWasWritten) {
  Write("KAVEL.DAT", SmallAccount());
  {
    AccountFile file(SystemFileSystem());
    file.Open("KAVEL.DAT");
    file.WriteSlot(3, Withdrawal("03/07/87", 5));
    file.WriteSlot(1, Cheque(102, "03/05/87", 7));
  }
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  ASSERT_EQ(file.SlotCount(), 4);
  EXPECT_EQ(file.ReadSlot(1).CheckNo(), 102);
  EXPECT_EQ(file.ReadSlot(3).Category(), kCategoryWithdrawal);
  EXPECT_EQ(StopCode([&] { file.WriteSlot(5, Header(0)); }), io_error::kDiskWrite);
}

TEST_F(AccountFileTest, AFailedAppendIsCutBackToWholeSlots) {
  Write("KAVEL.DAT", SmallAccount());
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  {
    // Room for part of a fourth slot only.
    FileSizeLimit limit(3 * RecordSize + 20);
    EXPECT_EQ(StopCode([&] { file.WriteSlot(3, Withdrawal("03/07/87", 5)); }),
              io_error::kDiskWrite);
  }
  EXPECT_EQ(FileBytes("KAVEL.DAT").size(), 3u * RecordSize);
  EXPECT_EQ(file.SlotCount(), 3);
  file.WriteSlot(3, Withdrawal("03/07/87", 5));
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), 4u);
}

TEST_F(AccountFileTest, ASecondOpenerIsRefusedUntilTheFirstCloses) {
  Write("KAVEL.DAT", SmallAccount());
  AccountFile first(SystemFileSystem());
  first.Open("KAVEL.DAT");
  AccountFile second(SystemFileSystem());
  EXPECT_EQ(StopCode([&] { second.Open("KAVEL.DAT"); }), io_error::kAccessDenied);
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  second.Open("KAVEL.DAT");
  EXPECT_TRUE(second.IsOpen());
}

TEST_F(AccountFileTest, TryOpenReportsWhatTheExistenceTestFinds) {
  Write("KAVEL.DAT", SmallAccount());
  fs::create_directory("DIR.DAT");
  AccountFile open(SystemFileSystem());
  open.Open("KAVEL.DAT");
  const struct {
    const char* name;
    AccountFile::OpenResult result;
  } cases[] = {
      {"NONE.DAT", AccountFile::OpenResult::kMissing},
      {"DIR.DAT", AccountFile::OpenResult::kMissing},
      {"KAVEL.DAT", AccountFile::OpenResult::kInUse},
  };
  for (const auto& c : cases) {
    AccountFile file(SystemFileSystem());
    EXPECT_EQ(file.TryOpen(c.name), c.result) << c.name;
    EXPECT_FALSE(file.IsOpen()) << c.name;
  }
  open.Close();
  AccountFile file(SystemFileSystem());
  ASSERT_EQ(file.TryOpen("KAVEL.DAT"), AccountFile::OpenResult::kOpened);
  EXPECT_TRUE(IsLocked("KAVEL.DAT"));
  EXPECT_EQ(file.SlotCount(), 3);
  EXPECT_EQ(file.ReadSlot(1).bytes(), SmallAccount()[1].bytes());
}

// F6 and F7 put the new account in place of the open one by assignment: the old one's lock
// must go with it, or its name would stay locked for the rest of the run.
TEST_F(AccountFileTest, AnAccountAssignedOverIsReleased) {
  Write("KAVEL.DAT", SmallAccount());
  Write("HOME.DAT", SmallAccount());
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  AccountFile next(SystemFileSystem());
  next.Open("HOME.DAT");
  file = std::move(next);
  EXPECT_FALSE(IsLocked("KAVEL.DAT"));
  EXPECT_TRUE(IsLocked("HOME.DAT"));
  EXPECT_EQ(file.Name(), "HOME.DAT");
}

// A name that is there but cannot be opened for writing is not a file to create: the stop
// names the open that failed. A directory stands in for a read-only file, which root may open.
TEST_F(AccountFileTest, AnAccountThatCannotBeOpenedIsNamedAsOpeningIt) {
  fs::create_directory("HOME.DAT");
  AccountFile file(SystemFileSystem());
  try {
    file.CreateWithHeader("HOME.DAT", Header(0));
    ADD_FAILURE() << "no stop";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), io_error::kAccessDenied);
    EXPECT_EQ(std::string(error.what()).rfind("opening HOME.DAT for reading and writing: ", 0), 0u)
        << error.what();
  }
  EXPECT_TRUE(fs::is_directory("HOME.DAT"));
}

TEST_F(AccountFileTest, CommitSlotsReplacesTheAccountAndKeepsItLocked) {
  Write("KAVEL.DAT", SmallAccount());
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  file.ReadSlot(2);  // a cached slot must not survive the commit
  const std::vector<AccountRecord> packed = {Header(1), Deposit("03/06/87", 100)};
  file.CommitSlots(packed);

  EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), 2u);
  EXPECT_EQ(file.SlotCount(), 2);
  EXPECT_EQ(file.ReadSlot(1).bytes(), packed[1].bytes());
  EXPECT_EQ(Names(), std::vector<std::string>{"KAVEL.DAT"});
  AccountFile second(SystemFileSystem());
  EXPECT_EQ(StopCode([&] { second.Open("KAVEL.DAT"); }), io_error::kAccessDenied);
  // Later writes go to the committed file.
  file.WriteSlot(2, Withdrawal("03/07/87", 5));
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), 3u);
}

TEST_F(AccountFileTest, AFailedCommitLeavesTheOldFileWholeAndNoTemporary) {
  Write("KAVEL.DAT", SmallAccount());
  const std::vector<uint8_t> old = FileBytes("KAVEL.DAT");
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  const std::vector<AccountRecord> bigger(10, Cheque(1, "03/05/87", 1));
  {
    FileSizeLimit limit(4 * RecordSize);
    EXPECT_EQ(StopCode([&] { file.CommitSlots(bigger); }), io_error::kDiskWrite);
  }
  EXPECT_EQ(FileBytes("KAVEL.DAT"), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"KAVEL.DAT"});
  EXPECT_EQ(file.ReadSlot(2).bytes(), SmallAccount()[2].bytes());
}

TEST_F(AccountFileTest, ReplaceFileAtomicallyWritesOldOrNew) {
  WriteFileBytes("KAVEL.ASC", {'o', 'l', 'd'});
  {
    FileSizeLimit limit(100);
    EXPECT_EQ(StopCode([] {
                ReplaceFileAtomically(SystemFileSystem(), "KAVEL.ASC", std::string(200, 'n'));
              }),
              io_error::kDiskWrite);
  }
  EXPECT_EQ(FileBytes("KAVEL.ASC"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Names(), std::vector<std::string>{"KAVEL.ASC"});
  ReplaceFileAtomically(SystemFileSystem(), "KAVEL.ASC", "new");
  EXPECT_EQ(FileBytes("KAVEL.ASC"), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

// A temporary file whose program died is removed by the next commit or open of its target;
// one of a live program, or of another target, stays.
TEST_F(AccountFileTest, StaleTemporariesOfDeadProgramsAreRemoved) {
  Write("KAVEL.DAT", SmallAccount());
  const pid_t gone = 0x7ffffff0;  // above any pid the system hands out
  const std::string stale = "KAVEL.DAT." + std::to_string(gone) + ".tmp";
  const std::string staleRetry = "KAVEL.DAT." + std::to_string(gone) + "-3.tmp";
  const std::string live = "KAVEL.DAT.1.tmp";  // init never dies
  const std::string other = "HOME.DAT." + std::to_string(gone) + ".tmp";
  for (const std::string& name : {stale, staleRetry, live, other}) WriteFileBytes(name, {'x'});
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  EXPECT_EQ(Names(), (std::vector<std::string>{other, "KAVEL.DAT", live}));
}

// Start-up's sweep of the whole directory: a temporary of any target whose program is gone
// and that no program holds goes; a held one, one of a live program, and names that are not
// temporaries of this program stay.
TEST_F(AccountFileTest, TheDirectorySweepRemovesEveryStaleTemporaryAndNothingElse) {
  const std::string gone = std::to_string(0x7ffffff0);
  const std::vector<std::string> stale = {
      "HOME.DAT." + gone + ".tmp", "KAVEL.BKP." + gone + "-2.tmp", "KAVEL.ASC." + gone + ".tmp"};
  const std::vector<std::string> kept = {
      "HELD.DAT." + gone + ".tmp",  "KAVEL.DAT.1.tmp", "notes.tmp", "a.b.tmp", "." + gone + ".tmp",
      "KAVEL.DAT." + gone + "-.tmp"};
  MemoryFileSystem::Files files;
  for (const auto& names : {stale, kept}) {
    for (const std::string& name : names) files[name] = "x";
  }
  MemoryFileSystem memory(files);
  const int held = memory.Open("HELD.DAT." + gone + ".tmp", O_RDWR, 0);
  ASSERT_EQ(memory.Lock(held), 0);
  RemoveStaleTemporariesIn(memory, ".");
  std::vector<std::string> left;
  for (const auto& [name, content] : memory.Contents()) left.push_back(name);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST_F(AccountFileTest, ANewAccountIsCreatedWholeLockedAndOpen) {
  AccountFile file(SystemFileSystem());
  file.CreateWithHeader("HOME.DAT", Header(0));
  EXPECT_EQ(Names(), std::vector<std::string>{"HOME.DAT"});
  const AccountRecord slot = Header(0);
  const std::vector<uint8_t> header(slot.bytes().begin(), slot.bytes().end());
  EXPECT_EQ(FileBytes("HOME.DAT"), header);
  EXPECT_EQ(file.SlotCount(), 1);
  AccountFile second(SystemFileSystem());
  EXPECT_EQ(StopCode([&] { second.Open("HOME.DAT"); }), io_error::kAccessDenied);
  file.WriteSlot(1, Deposit("03/06/87", 100));
  EXPECT_EQ(ReadAccountFile("HOME.DAT").size(), 2u);
}

// A file that took the name after all, or the open account itself, is replaced whole; one
// that another program holds is refused and kept.
TEST_F(AccountFileTest, CreatingOverAnExistingFileReplacesItWholeUnlessItIsInUse) {
  Write("KAVEL.DAT", SmallAccount());
  AccountFile file(SystemFileSystem());
  file.CreateWithHeader("KAVEL.DAT", Header(0, {.lastUpdated = "03/05/87"}));
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), 1u);
  file.WriteSlot(1, Deposit("03/06/87", 100));
  file.CreateWithHeader("KAVEL.DAT", Header(0));
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), 1u);
  EXPECT_EQ(Names(), std::vector<std::string>{"KAVEL.DAT"});

  file.WriteSlot(1, Deposit("03/06/87", 100));
  AccountFile other(SystemFileSystem());
  EXPECT_EQ(StopCode([&] { other.CreateWithHeader("KAVEL.DAT", Header(0)); }),
            io_error::kAccessDenied);
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), 2u);
}

// The file system with a failure injected with `error` at the first call `at`, nowhere else.
class FailingAt : public FailingFileSystem {
 public:
  FailingAt(FileCall at, int error)
      : FailingFileSystem(SystemFileSystem(), [=, this](FileCall call, const std::string&) {
          return call == at && !failed_ ? (failed_ = true, error) : 0;
        }) {}

 private:
  bool failed_ = false;
};

struct StepCase {
  FileCall call;
  int fallback;            // the stop's error number for an errno that names none
  bool nameHasNewContent;  // the stop came after the new content got the name
};
constexpr StepCase kCommitSteps[] = {{FileCall::kWrite, io_error::kDiskWrite, false},
                                     {FileCall::kSync, io_error::kDiskWrite, false},
                                     {FileCall::kRename, io_error::kAccessDenied, false},
                                     {FileCall::kSyncDirectory, io_error::kDiskWrite, true}};
constexpr int kInjectedErrors[] = {ENOSPC, EIO};

std::string Trace(FileCall call, int error) {
  return "call " + std::to_string(static_cast<int>(call)) + ", errno " + std::to_string(error);
}

// A commit whose new file cannot be locked stops before it writes: a file renamed over the
// name unlocked would be an account no program holds.
TEST_F(AccountFileTest, ACommitWhoseLockFailsStopsAndLeavesTheOldFile) {
  const std::vector<uint8_t> oldText = {'o', 'l', 'd'};
  WriteFileBytes("KAVEL.ASC", oldText);
  FailingAt failing(FileCall::kLock, ENOLCK);
  EXPECT_EQ(StopCode([&] { ReplaceFileAtomically(failing, "KAVEL.ASC", "new"); }),
            IoErrorFromErrno(ENOLCK, io_error::kAccessDenied));
  EXPECT_EQ(FileBytes("KAVEL.ASC"), oldText);
  EXPECT_EQ(Names(), (std::vector<std::string>{"KAVEL.ASC"}));
}

// A stop after any step of a commit is a write error; the name holds the old content or the
// new one, whole, and no temporary file stays.
TEST_F(AccountFileTest, AStopAfterAnyStepOfACommitLeavesOldOrNew) {
  const std::vector<uint8_t> oldText = {'o', 'l', 'd'}, newText = {'n', 'e', 'w'};
  const std::vector<AccountRecord> packed = {Header(1), Deposit("03/06/87", 100)};
  for (const StepCase& c : kCommitSteps) {
    for (const int error : kInjectedErrors) {
      SCOPED_TRACE(Trace(c.call, error));
      WriteFileBytes("KAVEL.ASC", oldText);
      {
        FailingAt failing(c.call, error);
        EXPECT_EQ(StopCode([&] { ReplaceFileAtomically(failing, "KAVEL.ASC", "new"); }),
                  IoErrorFromErrno(error, c.fallback));
      }
      EXPECT_EQ(FileBytes("KAVEL.ASC"), c.nameHasNewContent ? newText : oldText);

      Write("KAVEL.DAT", SmallAccount());
      const std::vector<uint8_t> old = FileBytes("KAVEL.DAT");
      {
        FailingAt failing(c.call, error);
        AccountFile file(failing);
        file.Open("KAVEL.DAT");
        EXPECT_EQ(StopCode([&] { file.CommitSlots(packed); }), IoErrorFromErrno(error, c.fallback));
      }
      if (c.nameHasNewContent) {
        EXPECT_EQ(ReadAccountFile("KAVEL.DAT").size(), packed.size());
      } else {
        EXPECT_EQ(FileBytes("KAVEL.DAT"), old);
      }
      EXPECT_EQ(Names(), (std::vector<std::string>{"KAVEL.ASC", "KAVEL.DAT"}));
      AccountFile reopened(SystemFileSystem());
      reopened.Open("KAVEL.DAT");
      const AccountRecord expected = c.nameHasNewContent ? packed[1] : SmallAccount()[1];
      EXPECT_EQ(reopened.ReadSlot(1).bytes(), expected.bytes());
    }
  }
}

// Creating another account keeps the open one open and locked until the new one has its name;
// a creation that fails leaves it so.
TEST_F(AccountFileTest, TheOpenAccountStaysLockedUntilTheNewOneExists) {
  Write("KAVEL.DAT", SmallAccount());
  FailingAt failing(FileCall::kSync, ENOSPC);
  AccountFile file(failing);
  file.Open("KAVEL.DAT");
  EXPECT_EQ(StopCode([&] { file.CreateWithHeader("HOME.DAT", Header(0)); }), io_error::kDiskWrite);
  EXPECT_EQ(file.Name(), "KAVEL.DAT");
  AccountFile second(SystemFileSystem());
  EXPECT_EQ(StopCode([&] { second.Open("KAVEL.DAT"); }), io_error::kAccessDenied);

  file.CreateWithHeader("HOME.DAT", Header(0));
  EXPECT_EQ(file.Name(), "HOME.DAT");
  EXPECT_EQ(file.SlotCount(), 1);
  second.Open("KAVEL.DAT");
  EXPECT_EQ(second.SlotCount(), 3);
}

// A new account stopped at any step is missing or whole: never an empty file under its name.
TEST_F(AccountFileTest, ANewAccountStoppedAfterAnyStepIsMissingOrWhole) {
  for (const StepCase& c : kCommitSteps) {
    for (const int error : kInjectedErrors) {
      SCOPED_TRACE(Trace(c.call == FileCall::kRename ? FileCall::kRenameNoReplace : c.call, error));
      {
        FailingAt failing(c.call == FileCall::kRename ? FileCall::kRenameNoReplace : c.call, error);
        AccountFile file(failing);
        EXPECT_EQ(StopCode([&] { file.CreateWithHeader("HOME.DAT", Header(0)); }),
                  IoErrorFromErrno(error, c.fallback));
      }
      if (c.nameHasNewContent) {
        EXPECT_EQ(Names(), std::vector<std::string>{"HOME.DAT"});
        EXPECT_EQ(FileBytes("HOME.DAT").size(), RecordSize);
      } else {
        EXPECT_EQ(Names(), std::vector<std::string>{});
      }
      fs::remove("HOME.DAT");
    }
  }
}

// A slot write stopped before or after its bytes reach the file leaves whole slots: the old
// one or the new one in place, and an append cut back.
TEST_F(AccountFileTest, ASlotWriteStoppedAtEitherStepLeavesWholeSlots) {
  const AccountRecord written = Withdrawal("03/07/87", 5);
  for (const FileCall call : {FileCall::kWrite, FileCall::kSyncData}) {
    for (const int error : kInjectedErrors) {
      for (const int index : {2, 3}) {  // in place, appended
        SCOPED_TRACE(Trace(call, error) + ", slot " + std::to_string(index));
        Write("KAVEL.DAT", SmallAccount());
        FailingAt failing(call, error);
        AccountFile file(failing);
        file.Open("KAVEL.DAT");
        EXPECT_EQ(StopCode([&] { file.WriteSlot(index, written); }), io_error::kDiskWrite);
        EXPECT_EQ(FileBytes("KAVEL.DAT").size(), 3u * RecordSize);
        EXPECT_EQ(file.SlotCount(), 3);
        const AccountRecord expected =
            index == 2 && call == FileCall::kSyncData ? written : SmallAccount()[2];
        EXPECT_EQ(ReadAccountFile("KAVEL.DAT")[2].bytes(), expected.bytes());
      }
    }
  }
}

// A read the system fails, when the account is opened or a slot first read, is a read error
// that names the file; the file is not changed by it.
TEST_F(AccountFileTest, AFailedReadIsAReadError) {
  for (const FileCall call : {FileCall::kStatus, FileCall::kRead}) {
    SCOPED_TRACE(Trace(call, EIO));
    Write("KAVEL.DAT", SmallAccount());
    const std::vector<uint8_t> old = FileBytes("KAVEL.DAT");
    FailingAt failing(call, EIO);
    AccountFile file(failing);
    try {
      file.Open("KAVEL.DAT");
      file.ReadSlot(1);
      ADD_FAILURE() << "no stop";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), io_error::kDiskRead);
      EXPECT_NE(std::string(error.what()).find("KAVEL.DAT: Input/output error"), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(FileBytes("KAVEL.DAT"), old);
  }
}

// Another program's commit renames a new file over the account between this open and its lock:
// the lock taken is on the old file, so the open is made again, on the file the name holds.
TEST_F(AccountFileTest, ANameReplacedBetweenTheOpenAndTheLockIsOpenedAgain) {
  const std::vector<AccountRecord> committed = {Header(1), Deposit("03/09/87", 42)};
  std::string committedBytes;
  for (const AccountRecord& slot : committed) {
    committedBytes.append(reinterpret_cast<const char*>(slot.bytes().data()), RecordSize);
  }
  std::string oldBytes;
  for (const AccountRecord& slot : SmallAccount()) {
    oldBytes.append(reinterpret_cast<const char*>(slot.bytes().data()), RecordSize);
  }
  const struct {
    const char* name;
    int replacements;   // how many of this program's locks are preceded by a commit
    bool otherKeepsIt;  // the other program still has the new file open
    AccountFile::OpenResult result;
  } cases[] = {
      {"the other program left", 1, false, AccountFile::OpenResult::kOpened},
      {"the other program runs on", 1, true, AccountFile::OpenResult::kInUse},
      {"replaced at the last try but one", 4, false, AccountFile::OpenResult::kOpened},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem memory({{"KAVEL.DAT", oldBytes}});
    int commits = 0;
    std::vector<int> othersFiles;
    FailingFileSystem racing(memory, [&](FileCall call, const std::string& path) {
      if (call != FileCall::kLock || path != "KAVEL.DAT" || commits == c.replacements) return 0;
      const std::string temporary = "KAVEL.DAT.999" + std::to_string(commits++) + ".tmp";
      const int fd = memory.Open(temporary, O_RDWR | O_CREAT | O_EXCL, 0644);
      EXPECT_TRUE(WriteAllAt(memory, fd, committedBytes, 0));
      EXPECT_EQ(memory.Lock(fd), 0);
      EXPECT_EQ(memory.Rename(temporary, "KAVEL.DAT"), 0);
      if (c.otherKeepsIt) {
        othersFiles.push_back(fd);
      } else {
        memory.Close(fd);
      }
      return 0;
    });
    AccountFile file(racing);
    ASSERT_EQ(file.TryOpen("KAVEL.DAT"), c.result);
    EXPECT_EQ(commits, c.replacements);
    if (c.result != AccountFile::OpenResult::kOpened) continue;
    ASSERT_EQ(file.SlotCount(), 2);
    EXPECT_EQ(file.ReadSlot(1).bytes(), committed[1].bytes());
    // The lock held is the one on the file under the name.
    AccountFile second(memory);
    EXPECT_EQ(second.TryOpen("KAVEL.DAT"), AccountFile::OpenResult::kInUse);
  }
}

// A name replaced at every try is a stop that says so, not an account opened on a lost file.
TEST_F(AccountFileTest, ANameReplacedAtEveryOpenStops) {
  MemoryFileSystem memory({{"KAVEL.DAT", std::string(RecordSize, '\0')}});
  int commits = 0;
  FailingFileSystem racing(memory, [&](FileCall call, const std::string& path) {
    if (call != FileCall::kLock || path != "KAVEL.DAT") return 0;
    const std::string temporary = "KAVEL.DAT.999" + std::to_string(commits++) + ".tmp";
    memory.Close(memory.Open(temporary, O_RDWR | O_CREAT | O_EXCL, 0644));
    memory.Rename(temporary, "KAVEL.DAT");
    return 0;
  });
  AccountFile file(racing);
  try {
    file.Open("KAVEL.DAT");
    ADD_FAILURE() << "no stop";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), io_error::kAccessDenied);
    EXPECT_EQ(std::string(error.what()),
              "opening KAVEL.DAT: another program replaced the file each time it was opened");
  }
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
}  // namespace kavel::testing
