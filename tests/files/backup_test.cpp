/*
 * Drives the whole program with scripted keys to check the B command: its question, the copy
 * written to KAVEL.BKP, and the cases that must write nothing. Each test writes an account file,
 * queues keys, runs until they are used up, then compares screen cells and file bytes. Run()
 * returns -1 when the program was still waiting for a key as the script ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "files/backup_account.h"
#include "support/colours.h"
#include "support/file_size_limit.h"
#include "support/program_harness.h"
#include "support/watched_terminal.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

// Row 20 is read from column 3 to 78, which is 76 cells; expected texts are padded with this and
// cut to 76.
const std::string kBlankPromptLine(76, ' ');
constexpr const char* kQuestion = "Do you wish to make a backup of your data (Y/N)? ";

// The balance is -10 + 20 - 30 = -20, the figure expected after F3. With the header the file has 4
// slots of 57 bytes, 228 in all.
std::vector<AccountRecord> ThreeEntries() {
  return {Cheque(101, "03/01/87", 10, "one"), Deposit("03/02/87", 20, "two", true),
          Withdrawal("03/03/87", 30, "three")};
}

using BackupTest = ProgramTest;

TEST_F(BackupTest, AsksInYellow) {
  WriteAccount(ThreeEntries());
  Type("B");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20), (kQuestion + kBlankPromptLine).substr(0, 76));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
}

TEST_F(BackupTest, YCopiesHeaderAndEntriesWithoutRepainting) {
  WriteAccount(ThreeEntries(), {.nextCheckNo = 102, .password = "Sesame"});
  WatchedTerminal terminal;
  std::vector<std::string> lines;
  // The message is gone from row 20 when the run ends, so each shown screen is recorded. The
  // suffix on a wrongly coloured line stops it matching the search below, which thus tests text
  // and colour together.
  terminal.onShow = [&](const ScreenBuffer& screen) {
    lines.push_back(screen.Text(3, 78, 20));
    if (screen.At(3, 20).Foreground() != kYellow) lines.back() += " (not yellow)";
  };
  terminal.Type("sesame\r");
  terminal.PressExtended(scan::kF3);
  terminal.Type("By");
  EXPECT_EQ(RunWatched(terminal), -1);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      ("Making backup - 'KAVEL.BKP'" + kBlankPromptLine).substr(0, 76)),
            lines.end());
  EXPECT_EQ(terminal.Shown().Text(3, 78, 20), kBlankPromptLine);
  // The balance figure of F3 is still there: the main screen was not repainted.
  EXPECT_EQ(terminal.Shown().Text(11, 18, 14), " $-20.00");
  EXPECT_EQ(Bytes("KAVEL.BKP"), Bytes());
  EXPECT_EQ(Slots("KAVEL.BKP")[0].Password(), "Sesame");
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.BKP", "KAVEL.DAT"}));
}

TEST_F(BackupTest, ASecondBackupReplacesTheFirstWhole) {
  WriteAccount(ThreeEntries());
  // D1-2 leaves one entry, so the second copy has 114 bytes where the first had 228; a leftover
  // tail would fail the comparison.
  Type("ByD1-2\rBy");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Slots().size(), 2u);
  EXPECT_EQ(Bytes("KAVEL.BKP"), Bytes());
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.BKP", "KAVEL.DAT"}));
}

TEST_F(BackupTest, OnlyTheCountedSlotsAreCopied) {
  WriteAccount(ThreeEntries());
  std::vector<uint8_t> bytes = Bytes();
  bytes[0] = 1;  // counts one entry of the three in the file
  WriteFileBytes("KAVEL.DAT", bytes);
  Type("By");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes("KAVEL.BKP"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 2 * 57));

  WriteAccount({});
  terminal_ = ScriptedTerminal();
  Type("By");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes("KAVEL.BKP"), Bytes());
  EXPECT_EQ(Bytes("KAVEL.BKP").size(), 57u);
}

TEST_F(BackupTest, AnyOtherAnswerMakesNoBackupAndShowsNothing) {
  WriteAccount(ThreeEntries());
  for (const char* answer : {"N", "\r", "X", " "}) {
    Type("B");
    Type(answer);
  }
  Type("B");
  PressExtended(scan::kF6);  // an extended answer; its scan code runs nothing either
  EXPECT_EQ(Run(), -1);      // still running: X answered the question only
  EXPECT_EQ(Text(3, 78, 20), kBlankPromptLine);
  EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
}

TEST_F(BackupTest, AFailedWriteKeepsTheOldBackupWhole) {
  WriteAccount(ThreeEntries());
  const std::vector<uint8_t> old(57, 7);
  WriteFileBytes("KAVEL.BKP", old);
  Type("By");
  int code = 0;
  {
    // The limit of 114 bytes is below the 228 the backup needs, so it cannot be written in full.
    FileSizeLimit limit(2 * RecordSize);
    code = RunUntilStop();
  }
  EXPECT_EQ(code, io_error::kDiskWrite);
  EXPECT_EQ(Bytes("KAVEL.BKP"), old);
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.BKP", "KAVEL.DAT"}));
}

// A name of 11 or 12 characters leaves no room for an extension: the backup name is the
// account's own, and a backup would take the account's place.
TEST_F(BackupTest, ABackupNameThatIsTheAccountItselfIsRefused) {
  WriteAccount(ThreeEntries(), {}, "ABCDEFGHIJK.");
  const std::vector<uint8_t> account = Bytes("ABCDEFGHIJK.");
  PressExtended(scan::kF7);
  Type("abcdefghijk\rBy");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(
      Text(3, 78, 20),
      ("The backup would replace the account itself.  Hit [spacebar] to return." + kBlankPromptLine)
          .substr(0, 76));
  // The account is still the open one, and V still writes to it.
  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF7);
  // After y, the space answers the refusal message, and V then acts on the current entry, here the
  // last.
  Type("abcdefghijk\rBy V");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 23, 16), "FILE: ABCDEFGHIJK.    ");
  std::vector<uint8_t> verified = account;
  // Entry 3 is in the fourth slot, so its last byte, the verified mark, is at 4 * 57 - 1 = 227.
  verified[4 * RecordSize - 1] = 1;
  EXPECT_EQ(Bytes("ABCDEFGHIJK."), verified);
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"ABCDEFGHIJK.", "KAVEL.DAT"}));
}

}  // namespace
}  // namespace kavel::testing
