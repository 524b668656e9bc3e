/*
 * Runs the whole program with scripted keys against real account files to check the commands that
 * change the open account: F6 creates, F7 loads and F8 clears. A test writes its files, queues
 * keys, calls Run and then compares screen text, colours, file bytes and the list of file names.
 * Many tests do this twice, once stopping at a prompt or message to look at it and once going on
 * to the result. Throughout, a refused or failed command must leave the previous account open and
 * its file unchanged, and a backup made afterwards shows which account is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "console/terminal.h"
#include "support/colours.h"
#include "support/file_lock.h"
#include "support/file_size_limit.h"
#include "support/program_harness.h"
#include "support/watched_terminal.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

// The prompt line runs from column 3 to 78, which is 76 cells.
const std::string kBlankPromptLine(76, ' ');

void RemoveFileNamesHere() {
  for (const std::string& name : FileNamesHere()) std::filesystem::remove_all(name);
}

// The one slot of a new or cleared account, made today.
void ExpectFreshAccount(const std::vector<AccountRecord>& slots) {
  // An assertion and not an expectation, because slots[0] below must exist. It leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(slots.size(), 1u);
  const AccountRecord& header = slots[0];
  EXPECT_EQ(header.EntryCount(), 0);
  EXPECT_EQ(header.LastUpdated(), "03/05/87");
  EXPECT_EQ(header.SortType(), Real48{});
  EXPECT_EQ(header.NextCheckNo(), 0);
  EXPECT_EQ(header.Password(), "");
  EXPECT_FALSE(header.Verified());
}

class AccountsTest : public ProgramTest {
 protected:
  // KAVEL.DAT with two entries, the default account.
  void WriteKavel(const HeaderFields& fields = {.nextCheckNo = 102}) {
    WriteAccount({Cheque(101, "03/01/87", 40, "Rent"), Deposit("03/02/87", 500, "Pay")}, fields);
  }
  void WriteOther(const HeaderFields& fields = {.lastUpdated = "02/27/87", .nextCheckNo = 300}) {
    // Three entries ending in a withdrawal, against two ending in a deposit in KAVEL.DAT, so the
    // screen shows which account is open.
    WriteAccount({Cheque(297, "02/01/87", 1, "a"), Cheque(298, "02/02/87", 2, "b"),
                  Withdrawal("02/03/87", 3, "c")},
                 fields, "OTHER.DAT");
  }
  // The main screen shows the two-entry default account, unchanged on disk.
  void ExpectKavelOpen(const std::vector<uint8_t>& bytes) {
    // Text takes the first column, the last column and the row. The blanks after the name are part
    // of the check: nothing of a longer name or of the key glyph may remain.
    EXPECT_EQ(Text(2, 23, 16), "FILE: KAVEL.DAT       ");
    EXPECT_EQ(Text(40, 41, 16), "2 ");
    // Row 4 holds the number of the current entry. It is 2 because opening an account goes to its
    // last entry.
    EXPECT_EQ(Text(8, 9, 4), "2 ");
    EXPECT_EQ(Text(34, 36, 7), "Pay");
    EXPECT_EQ(Bytes(), bytes);
  }
};

TEST_F(AccountsTest, F6AsksForTheNameInYellowWithItsKeyMarked) {
  WriteKavel();
  PressExtended(scan::kF6);
  // No Enter follows, so the run ends with the prompt still open and the screen can be checked in
  // that state.
  Type("ab");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 56, 20), "What filename to create -- no extension (CR=ABORT)? ab");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(ColourAt(55, 20), kYellow);
  EXPECT_EQ(ColourAt(17, 23), kLightGreen + kBlinking);
}

TEST_F(AccountsTest, F6WithANewNameOpensAnEmptyAccountAndItsBackupName) {
  // The password, sort type and next cheque number differ from those of a fresh account, so any
  // value carried over from the old header into HOME.DAT would be noticed.
  WriteKavel({.nextCheckNo = 102, .password = "pw", .sortType = Real48{{0x81, 0, 0, 0, 0, 0}}});
  const std::vector<uint8_t> kavel = Bytes();
  Type("pw\r");
  PressExtended(scan::kF6);
  // After the name, B and y make a backup. It has to appear as HOME.BKP, which shows that the
  // backup name moved along with the account.
  Type("home\rBy");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 23, 16), "FILE: HOME.DAT        ");
  EXPECT_EQ(ColourAt(8, 16), kGreen);
  EXPECT_EQ(Text(40, 41, 16), "0 ");
  EXPECT_EQ(ColourAt(40, 16), kGreen);
  EXPECT_EQ(Text(72, 79, 16), "03/05/87");
  EXPECT_EQ(Text(68, 75, 14), "ORIGINAL");
  EXPECT_EQ(Text(8, 9, 4), "  ");  // no entry is shown
  // The key that was marked during the prompt is back to its normal colour once the command is
  // done.
  EXPECT_EQ(ColourAt(17, 23), kBlue);
  ExpectFreshAccount(Slots("HOME.DAT"));
  EXPECT_EQ(Bytes("HOME.BKP"), Bytes("HOME.DAT"));
  EXPECT_EQ(Bytes(), kavel);
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"HOME.BKP", "HOME.DAT", "KAVEL.DAT"}));
}

// Letters a to z become capitals while é stays as typed. The extension is added even after a dot
// in the name, and the result is cut to 12 characters: ABCDEFGHIJ.DAT has 14 and becomes
// ABCDEFGHIJ.D, and its backup ABCDEFGHIJ.B.
TEST_F(AccountsTest, NamesFollowTheNameRule) {
  const struct {
    const char* typed;
    const char* dataFile;    // as the screen shows it
    const char* diskName;    // as the file system has it
    const char* backupFile;  // on disk, after B
  } cases[] = {
      {"home", "HOME.DAT", "HOME.DAT", "HOME.BKP"},
      {"a.b", "A.B.DAT", "A.B.DAT", "A.B.BKP"},
      {"abcdefghij", "ABCDEFGHIJ.D", "ABCDEFGHIJ.D", "ABCDEFGHIJ.B"},
      {"Café", "CAFé.DAT", "CAFé.DAT", "CAFé.BKP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each name starts in an empty directory, so F6 cannot run into a file left by the row before.
    RemoveFileNamesHere();
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF6);
    Type(std::string(c.typed) + "\rBY");
    EXPECT_EQ(Run(), -1);
    // Index 7 is column 8, where the name starts after "FILE: ".
    EXPECT_EQ(Row(16).substr(7, std::string(c.dataFile).size()), c.dataFile);
    ExpectFreshAccount(Slots(c.diskName));
    EXPECT_EQ(Bytes(c.backupFile), Bytes(c.diskName));
  }
}

TEST_F(AccountsTest, F6RefusalsLeaveThePreviousAccountOpen) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"kavel", "File already exists!  Hit [spacebar] to return."},
      {"Other", "File already exists!  Hit [spacebar] to return."},
      {"held", "File in use by another program.  Hit [spacebar] to return."},
      {"../x", "Invalid name.  Hit [spacebar] to return."},
      {"a/b", "Invalid name.  Hit [spacebar] to return."},
      {"a\\b", "Invalid name.  Hit [spacebar] to return."},
      {".", "Invalid name.  Hit [spacebar] to return."},
      {"..", "Invalid name.  Hit [spacebar] to return."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteKavel();
    // OTHER.DAT exists and is free, HELD.DAT exists and is locked. The same command must tell the
    // two apart, with "already exists" for one and "in use" for the other.
    WriteOther();
    WriteAccount({}, {}, "HELD.DAT");
    const std::vector<uint8_t> kavel = Bytes(), other = Bytes("OTHER.DAT");
    // Declared in the loop body, so it lasts through both runs of this row.
    HeldByAnotherProgram held("HELD.DAT");
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF6);
    Type(std::string(c.typed) + "\r");
    EXPECT_EQ(Run(), -1);
    // Padding the message with blanks and cutting at 76 also checks the rest of the line, where
    // the end of the longer prompt would otherwise go unnoticed.
    EXPECT_EQ(Text(3, 78, 20), (c.message + kBlankPromptLine).substr(0, 76));
    EXPECT_EQ(ColourAt(3, 20), kYellow);

    // Any key returns; the backup still belongs to the account that stayed open.
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF6);
    // The x only dismisses the message. B and y then make the backup, and KAVEL.BKP in the list
    // below shows whose it is.
    Type(std::string(c.typed) + "\rxBy");
    EXPECT_EQ(Run(), -1);
    ExpectKavelOpen(kavel);
    EXPECT_EQ(Bytes("OTHER.DAT"), other);
    EXPECT_EQ(FileNamesHere(),
              (std::vector<std::string>{"HELD.DAT", "KAVEL.BKP", "KAVEL.DAT", "OTHER.DAT"}));
    // The next row expects exactly one new backup, so this one must go first.
    std::filesystem::remove("KAVEL.BKP");
  }
}

// One run covers both prompts: after the empty answer to F6 the program must still accept F7.
TEST_F(AccountsTest, EnterAloneAtEitherNamePromptChangesNothing) {
  WriteKavel();
  const std::vector<uint8_t> kavel = Bytes();
  PressExtended(scan::kF6);
  Type("\r");
  PressExtended(scan::kF7);
  Type("\r");
  EXPECT_EQ(Run(), -1);
  ExpectKavelOpen(kavel);
  EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
}

TEST_F(AccountsTest, F6WithANameTheFileSystemCannotCreateStops) {
  WriteKavel();
  const std::vector<uint8_t> kavel = Bytes();
  // A directory takes the name DIR.DAT, so no file can be created there. Unlike the refusals
  // above, this ends the program with a RuntimeError instead of a message.
  std::filesystem::create_directory("DIR.DAT");
  PressExtended(scan::kF6);
  Type("dir\r");
  EXPECT_THROW(Run(), RuntimeError);
  EXPECT_EQ(Bytes(), kavel);
}

TEST_F(AccountsTest, ThePreviousAccountStaysLockedUntilTheNextIsOpen) {
  WriteKavel();
  WriteOther();
  WatchedTerminal terminal;
  std::vector<std::pair<bool, bool>> locks;  // KAVEL.DAT, OTHER.DAT at each key read
  // Called at each key read, so the list shows who held which file while the program was waiting
  // for a key.
  terminal.onRead = [&] { locks.emplace_back(IsLocked("KAVEL.DAT"), IsLocked("OTHER.DAT")); };
  terminal.PressExtended(scan::kF7);
  terminal.Type("other\r");
  EXPECT_EQ(RunWatched(terminal), -1);
  // Must hold before going on: back() needs an entry, and with a short list the loop below would
  // pass without checking anything.
  ASSERT_GE(locks.size(), 8u);
  // Each read up to the last one of the name: the default account alone is held.
  for (size_t i = 1; i + 1 < locks.size(); ++i) {
    EXPECT_EQ(locks[i], std::make_pair(true, false)) << "read " << i;
  }
  // By the read after the Enter the switch is complete: OTHER.DAT is locked and KAVEL.DAT
  // released.
  EXPECT_EQ(locks.back(), std::make_pair(false, true));
}

TEST_F(AccountsTest, F7LoadsAnotherAccountShowingItsLastEntry) {
  WriteKavel();
  WriteOther();
  const std::vector<uint8_t> other = Bytes("OTHER.DAT");
  PressExtended(scan::kF7);
  Type("other");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 57, 20), "What filename to load -- no extension (CR=ABORT)? other");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(ColourAt(29, 23), kLightGreen + kBlinking);

  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF7);
  Type("other\rBy");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 23, 16), "FILE: OTHER.DAT       ");
  EXPECT_EQ(Text(40, 41, 16), "3 ");
  // The date is the one stored in the file, not today's. Loading alone does not count as an
  // update, and the byte comparison below confirms that nothing was written.
  EXPECT_EQ(Text(72, 79, 16), "02/27/87");
  EXPECT_EQ(Text(8, 9, 4), "3 ");
  EXPECT_EQ(Text(2, 6, 7), " W/D ");
  EXPECT_EQ(Bytes("OTHER.DAT"), other);
  EXPECT_EQ(Bytes("OTHER.BKP"), other);
}

// Typing "kavel.dat" does not find KAVEL.DAT: the extension is added regardless, and the cut at 12
// characters gives KAVEL.DAT.DA.
TEST_F(AccountsTest, F7RefusalsLeaveThePreviousAccountOpen) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"nope", "No such, NOPE.DAT exists.  Hit [spacebar] to return."},
      {"kavel.dat", "No such, KAVEL.DAT.DA exists.  Hit [spacebar] to return."},
      {"held", "File in use by another program.  Hit [spacebar] to return."},
      {"/tmp/other", "Invalid name.  Hit [spacebar] to return."},
      {"..", "Invalid name.  Hit [spacebar] to return."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteKavel();
    WriteAccount({}, {}, "HELD.DAT");
    const std::vector<uint8_t> kavel = Bytes();
    HeldByAnotherProgram held("HELD.DAT");
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF7);
    Type(std::string(c.typed) + "\r");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(3, 78, 20), (c.message + kBlankPromptLine).substr(0, 76));
    EXPECT_EQ(ColourAt(3, 20), kYellow);

    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF7);
    Type(std::string(c.typed) + "\r");
    PressExtended(scan::kF1);  // an extended key returns and runs nothing
    // The backup again shows that KAVEL.DAT is still the open account and that the program takes
    // commands after the refusal.
    Type("By");
    EXPECT_EQ(Run(), -1);
    ExpectKavelOpen(kavel);
    EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"HELD.DAT", "KAVEL.BKP", "KAVEL.DAT"}));
    std::filesystem::remove("KAVEL.BKP");
  }
}

TEST_F(AccountsTest, F7OfAProtectedAccountAsksOnceForItsPassword) {
  WriteKavel();
  // Stored in mixed case, so that the later answer SE5AME shows that case does not matter.
  WriteOther({.lastUpdated = "02/27/87", .password = "Se5ame"});
  const std::vector<uint8_t> kavel = Bytes();
  PressExtended(scan::kF7);
  // Three characters without Enter: the prompt must show three asterisks and none of the typed
  // text.
  Type("other\rse5");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20),
            ("'OTHER.DAT' is protected, enter password: ***" + kBlankPromptLine).substr(0, 76));
  EXPECT_EQ(ColourAt(3, 20), kLightRed);
  EXPECT_EQ(ColourAt(44, 20), kLightRed);
  EXPECT_EQ(Text(8, 9, 4), "2 ");  // the new account's entries are not shown yet

  // Wrong: access denied, and the previous account stays.
  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF7);
  Type("other\rse5\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20),
            ("Access denied ... Hit [spacebar] to return." + kBlankPromptLine).substr(0, 76));
  EXPECT_EQ(ColourAt(3, 20), kLightRed);
  Type(" ");
  EXPECT_EQ(Run(), -1);
  ExpectKavelOpen(kavel);

  // Right, in any case: the account opens with its key glyph.
  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF7);
  Type("other\rSE5AME\r");
  EXPECT_EQ(Run(), -1);
  // A protected account has the key glyph after its name. The checked range is 24 cells here, two
  // more than for an account without a password.
  EXPECT_EQ(Text(2, 25, 16), "FILE: OTHER.DAT ╥─o     ");
  EXPECT_EQ(ColourAt(17, 16), kRed);
  EXPECT_EQ(ColourAt(40, 16), kYellow);
  EXPECT_EQ(Text(8, 9, 4), "3 ");
}

TEST_F(AccountsTest, F7OfTheOpenAccountReloadsItAndAsksItsPasswordAgain) {
  WriteKavel({.nextCheckNo = 102, .password = "pw"});
  const std::vector<uint8_t> kavel = Bytes();
  // G1 makes entry 1 current first. Without it, the 2 checked after the reload would prove
  // nothing, since start-up already shows the last entry.
  Type("pw\rG1\r");
  PressExtended(scan::kF7);
  // The name is matched in any case, and the password has to be given again although the same
  // account was unlocked at the start.
  Type("KaVeL\rPW\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(8, 9, 4), "2 ");  // the last entry is current again
  EXPECT_EQ(Text(2, 25, 16), "FILE: KAVEL.DAT ╥─o     ");

  // Enter alone asks once more; a wrong answer keeps the same account open.
  terminal_ = ScriptedTerminal();
  Type("pw\r");
  PressExtended(scan::kF7);
  Type("\rno\r ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 25, 16), "FILE: KAVEL.DAT ╥─o     ");
  EXPECT_EQ(Text(8, 9, 4), "2 ");
  EXPECT_EQ(Bytes(), kavel);
}

TEST_F(AccountsTest, F8WithYEmptiesTheAccountAndRemovesItsPassword) {
  for (const char* answer : {"Y", "y"}) {
    SCOPED_TRACE(answer);
    // Set to values that a cleared header does not have, so that ExpectFreshAccount can tell a
    // cleared header from a kept one.
    WriteKavel({.nextCheckNo = 102, .password = "pw", .sortType = Real48{{0x82, 0, 0, 0, 0, 0}}});
    // Three bytes that no account would hold. They must still be there afterwards, because
    // clearing leaves an existing backup alone.
    WriteFileBytes("KAVEL.BKP", {1, 2, 3});
    terminal_ = ScriptedTerminal();
    Type("pw\r");
    // This run ends with the question unanswered, to check its text and colour. The second run
    // below gives the answer.
    PressExtended(scan::kF8);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(3, 78, 20),
              ("Are you sure, all data in 'KAVEL.DAT' will be lost (Y/N)? " + kBlankPromptLine)
                  .substr(0, 76));
    EXPECT_EQ(ColourAt(3, 20), kLightRed);
    EXPECT_EQ(ColourAt(39, 23), kLightGreen + kBlinking);

    terminal_ = ScriptedTerminal();
    Type("pw\r");
    PressExtended(scan::kF8);
    Type(answer);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(2, 23, 16), "FILE: KAVEL.DAT       ");
    EXPECT_EQ(Text(40, 41, 16), "0 ");
    EXPECT_EQ(ColourAt(40, 16), kGreen);
    EXPECT_EQ(Text(68, 75, 14), "ORIGINAL");
    EXPECT_EQ(Text(8, 9, 4), "  ");
    ExpectFreshAccount(Slots());
    EXPECT_EQ(Bytes("KAVEL.BKP"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.BKP", "KAVEL.DAT"}));

    // The next start asks for no password.
    terminal_ = ScriptedTerminal();
    // No keys are queued, so a password prompt would still be standing in row 20. A blank line
    // shows that there is none.
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(3, 78, 20), kBlankPromptLine);
  }
}

TEST_F(AccountsTest, F8WithAnyOtherKeyLeavesTheFileAsItWas) {
  WriteKavel();
  const std::vector<uint8_t> kavel = Bytes();
  // Only Y or y confirms. Enter and the space bar count as a no, like any letter.
  for (const char* answer : {"N", "X", "\r", " "}) {
    PressExtended(scan::kF8);
    Type(answer);
  }
  PressExtended(scan::kF8);
  PressExtended(scan::kF8);  // an extended answer: its scan code runs nothing either
  // A single run plays all five refusals in a row, so the checks below cover them together.
  EXPECT_EQ(Run(), -1);
  ExpectKavelOpen(kavel);
  EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
}

TEST_F(AccountsTest, F8ForgetsTheLastReconciliationAndUBringsItBack) {
  const std::string identity = "line 1 03/05/87 $-12.50 csv|5f3a:1\n";
  const std::string reconciled = "last reconciled 03/31/87 $774.90\nreconciled entries 1-4\n";
  // Read in binary, so that line ends are compared exactly as they are on disk.
  const auto memoryText = [] {
    std::ifstream in("KAVEL.STM", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  for (const bool undo : {false, true}) {
    SCOPED_TRACE(undo);
    WriteKavel();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program starts.
    std::ofstream("KAVEL.STM", std::ios::binary)
        << "KAVEL statement memory\n" + identity + reconciled;
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF8);
    // Y confirms the clearing, U asks for the undo and the second Y confirms that. Without the
    // undo, the two reconciliation lines must be gone.
    Type(undo ? "YUY" : "Y");
    EXPECT_EQ(Run(), -1);
    // The identities stay: each counts only while its entry is there, as after any change.
    EXPECT_EQ(memoryText(), "KAVEL statement memory\n" + identity + (undo ? reconciled : ""));
  }
}

TEST_F(AccountsTest, F8WhoseWriteFailsStopsWithTheOldAccountWhole) {
  WriteKavel();
  const std::vector<uint8_t> kavel = Bytes();
  PressExtended(scan::kF8);
  Type("Y");
  int code = 0;
  {
    // One byte less than the single slot of a cleared account, so writing the new file has to
    // fail. The inner block confines the limit to this run.
    FileSizeLimit limit(RecordSize - 1);
    code = RunUntilStop();
  }
  EXPECT_EQ(code, io_error::kDiskWrite);
  EXPECT_EQ(Bytes(), kavel);
  // The failed write must not leave a partly written file under another name either.
  EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
}

}  // namespace
}  // namespace kavel::testing
