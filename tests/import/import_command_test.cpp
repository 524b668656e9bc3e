#include "import/import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/terminal.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace colours;

class ImportCommandTest : public ProgramTest {
 protected:
  void WriteStatement(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  int BackgroundAt(int column, int row) const { return At(column, row).Background(); }
  // Runs the program afresh on I, `file` and `keys`, where "\x01" and a scan code stand for
  // an extended key; what the screen then shows is what the test looks at.
  void ShowPlan(const std::string& file, std::string_view keys) {
    Type("I" + file + "\r");
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '\x01' && i + 1 < keys.size()) {
        PressExtended(static_cast<uint8_t>(keys[++i]));
      } else {
        Type(keys.substr(i, 1));
      }
    }
    EXPECT_EQ(Run(), -1);
  }
  // A row of the middle band without the blanks after its text.
  std::string Band(int row) const {
    std::string text = Text(2, 79, row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

// Twelve card payments of 1.00 to 12.00 in March 1987, the first one a cheque.
std::string TwelveLines() {
  std::string text = "!Type:Bank\n";
  for (int day = 1; day <= 12; ++day) {
    text += "D03/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/87\nT-" +
            std::to_string(day) + ".00\nPShop " + std::to_string(day) + "\n" +
            (day == 1 ? "N101\n" : "") + "^\n";
  }
  return text + "D03/13/87\nT-1.00\n^\n";
}

TEST_F(ImportCommandTest, ThePlanFillsTheMiddleBandAndScrolls) {
  WriteAccount({Cheque(101, "02/27/87", 1), Withdrawal("03/03/87", 3, "", true)});
  WriteStatement("june.qif", TwelveLines());
  Type("i");
  Type("june.qif\r");
  EXPECT_EQ(Run(), -1);
  // The summary breaks at a blank onto a second row, never between a number and its word.
  EXPECT_EQ(Band(6), "13 lines: 1 to verify (1 by cheque number), 11 new, 1 already verified,");
  EXPECT_EQ(Band(7), "0 conflicts");
  EXPECT_EQ(ColourAt(2, 6), kWhite);
  EXPECT_EQ(Band(8),
            "03/01/87        -1.00    101  Shop 1                 verify record 1 by cheque");
  EXPECT_EQ(Band(10),
            "03/03/87        -3.00         Shop 3                already verified: record 2");
  EXPECT_EQ(Band(15),
            "03/08/87        -8.00         Shop 8                           add as record 8");
  EXPECT_EQ(Band(16), "Up/Down: line  A: add  S: skip  =: match with record");
  // The cursor line stands out; the others are coloured by their outcome.
  EXPECT_EQ(ColourAt(2, 8), kLightGreen);
  EXPECT_EQ(BackgroundAt(2, 8), kBlue);
  EXPECT_EQ(BackgroundAt(2, 9), kBlack);
  EXPECT_EQ(Text(3, 57, 20), "Verify the matched entries and add the new ones? (Y/N) ");
  EXPECT_EQ(Bytes().size(), 3u * 57);
}

const std::string kEnd = "\x01" + std::string(1, static_cast<char>(scan::kEnd));
const std::string kHome = "\x01" + std::string(1, static_cast<char>(scan::kHome));
const std::string kUp = "\x01" + std::string(1, static_cast<char>(scan::kUp));
const std::string kDown = "\x01" + std::string(1, static_cast<char>(scan::kDown));
const std::string kPgDn = "\x01" + std::string(1, static_cast<char>(scan::kPgDn));

TEST_F(ImportCommandTest, TheCursorMovesLineByLineAndPageByPageAndStopsAtTheEnds) {
  WriteAccount({Cheque(101, "02/27/87", 1), Withdrawal("03/03/87", 3, "", true)});
  WriteStatement("june.qif", TwelveLines());
  ShowPlan("june.qif", kEnd + kUp);
  EXPECT_EQ(Band(8),
            "03/06/87        -6.00         Shop 6                           add as record 6");
  EXPECT_EQ(Band(15),
            "03/13/87        -1.00                                         add as record 13");
  EXPECT_EQ(BackgroundAt(2, 14), kBlue);  // the 12th line
  EXPECT_EQ(BackgroundAt(2, 15), kBlack);

  ShowPlan("june.qif", kPgDn + kPgDn + kPgDn + kDown);
  EXPECT_EQ(BackgroundAt(2, 15), kBlue);
  EXPECT_EQ(Band(15),
            "03/13/87        -1.00                                         add as record 13");
  ShowPlan("june.qif", kUp + kPgDn);
  EXPECT_EQ(Band(8),
            "03/02/87        -2.00         Shop 2                           add as record 3");
  EXPECT_EQ(BackgroundAt(2, 15), kBlue);  // a page of eight lines on
  ShowPlan("june.qif", kEnd + kHome);
  EXPECT_EQ(BackgroundAt(2, 8), kBlue);
}

TEST_F(ImportCommandTest, AConflictShowsInFullInLightRedAndIsLeftAlone) {
  WriteAccount({Cheque(101, "02/27/87", 120)});
  WriteStatement("june.qif", "!Type:Bank\nD03/20/87\nT-12.00\nN101\nPTo the plumber\n^\n");
  const std::vector<uint8_t> before = Bytes();
  ShowPlan("june.qif", "");
  EXPECT_EQ(Band(8),
            "03/20/87       -12.00    101  To the plumber  conflict with record 1: cheque");
  EXPECT_EQ(Band(9),
            "                              101 is $-120.00 here, $-12.00 on the statement");
  EXPECT_EQ(ColourAt(2, 8), kLightRed);
  EXPECT_EQ(ColourAt(40, 9), kLightRed);
  ShowPlan("june.qif", "Y");
  EXPECT_EQ(Text(3, 59, 20), "Imported: 0 verified, 0 added.  Hit [spacebar] to return.");
  Type("Ijune.qif\rY X");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ImportCommandTest, YesVerifiesAndAddsInOneGoAndNoEscOrQChangeNothing) {
  WriteAccount({Cheque(101, "02/27/87", 1)}, {.nextCheckNo = 102});
  WriteStatement("june.qif", TwelveLines());
  const std::vector<uint8_t> before = Bytes();
  Type("Ijune.qif\rN");
  Type("Ijune.qif\r\x1b");
  Type("Ijune.qif\r");
  PressExtended(scan::kF2);  // a key that is no answer leaves the plan on the screen
  Type("qX");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Bytes(), before);

  ShowPlan("june.qif", "Y");
  EXPECT_EQ(Text(3, 60, 20), "Imported: 1 verified, 12 added.  Hit [spacebar] to return.");
  ShowPlan("june.qif", "Y ");
  EXPECT_EQ(Text(31, 41, 16), "RECORDS: 13");  // the second import found them all
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 14u);
  EXPECT_TRUE(slots[1].Verified());
  EXPECT_EQ(slots[13].Memo(), "");
  EXPECT_EQ(slots[0].NextCheckNo(), 102);
  EXPECT_EQ(slots[0].LastUpdated(), "03/05/87");
}

// The user's last word on each line, through the real loop: A, S and = change the line under
// the cursor, the summary follows, and Y applies what is shown.
TEST_F(ImportCommandTest, AddSkipAndMatchChangeTheLineUnderTheCursor) {
  WriteAccount({Withdrawal("03/13/87", 4.5, "Coffee"), Withdrawal("03/26/87", 4.5, "Lunch"),
                Cheque(101, "02/20/87", 64.1, "Dentist")});
  WriteStatement("june.csv",
                 "Date,Description,Amount\n03/14/87,COFFEE,-4.50\n03/15/87,BANK FEE,-2.00\n"
                 "03/17/87,DENTIST,-64.10\n");
  ShowPlan("june.csv", "A");  // the coffee is a new entry, not entry 1
  EXPECT_EQ(Band(6), "3 lines: 0 to verify (0 by cheque number), 3 new, 0 already verified,");
  EXPECT_EQ(Band(8),
            "03/14/87        -4.50         COFFEE             add as record 4 (your choice)");
  EXPECT_EQ(ColourAt(2, 8), kYellow);
  ShowPlan("june.csv", "AA");  // and back to what the plan found
  EXPECT_EQ(Band(8),
            "03/14/87        -4.50         COFFEE                           verify record 1");
  ShowPlan("june.csv", kDown + "S");
  EXPECT_EQ(Band(6), "3 lines: 1 to verify (0 by cheque number), 1 new, 0 already verified,");
  EXPECT_EQ(Band(7), "0 conflicts; 1 skipped");
  EXPECT_EQ(Band(9),
            "03/15/87        -2.00         BANK FEE                                    skip");
  EXPECT_EQ(ColourAt(2, 9), kLightGrey);
  ShowPlan("june.csv", kDown + "SS");
  EXPECT_EQ(Band(9),
            "03/15/87        -2.00         BANK FEE                         add as record 4");

  // = asks for the record; one of other cents is refused with both amounts.
  ShowPlan("june.csv", kDown + kDown + "=");
  EXPECT_EQ(Text(3, 21, 20), "Match with record? ");
  ShowPlan("june.csv", kDown + kDown + "=1\r");
  EXPECT_EQ(Text(3, 71, 20),
            "Record 1 is $-4.50; the line is $-64.10.  Hit [spacebar] to continue.");
  ShowPlan("june.csv", kDown + kDown + "=1\r =3\r");
  EXPECT_EQ(Band(10),
            "03/17/87       -64.10         DENTIST            verify record 3 (your choice)");
  // Matching the coffee with entry 2 leaves entry 1 as it is.
  const std::string keys = kDown + kDown + "=3\r" + kHome + "=2\r";
  ShowPlan("june.csv", keys);
  EXPECT_EQ(Band(8),
            "03/14/87        -4.50         COFFEE             verify record 2 (your choice)");
  EXPECT_EQ(Band(6), "3 lines: 2 to verify (0 by cheque number), 1 new, 0 already verified,");

  ShowPlan("june.csv", keys + "Y");
  EXPECT_EQ(Text(3, 59, 20), "Imported: 2 verified, 1 added.  Hit [spacebar] to return.");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_FALSE(slots[1].Verified());
  EXPECT_TRUE(slots[2].Verified());
  EXPECT_TRUE(slots[3].Verified());
}

// The statement memory only advises: when it cannot be written the import stands, and the
// user is told that its lines are not remembered.
TEST_F(ImportCommandTest, AMemoryThatCannotBeWrittenLeavesTheImportWhole) {
  WriteAccount({Cheque(101, "02/27/87", 1)}, {.nextCheckNo = 102});
  WriteStatement("june.qif", TwelveLines());
  std::filesystem::create_directory("KAVEL.STM");  // no file can be renamed over it
  ShowPlan("june.qif", "Y");
  EXPECT_EQ(Text(3, 64, 20), "Lines not remembered (KAVEL.STM).  Hit [spacebar] to continue.");
  EXPECT_EQ(Slots().size(), 14u);
  ShowPlan("june.qif", "Y ");  // the same statement again: nothing is remembered, the rules find it
  EXPECT_EQ(Text(3, 59, 20), "Imported: 0 verified, 0 added.  Hit [spacebar] to return.");
  EXPECT_TRUE(std::filesystem::is_directory("KAVEL.STM"));
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.DAT", "KAVEL.STM", "june.qif"}));
}

// A line that = gives an entry another line had: that line is planned again without it.
TEST_F(ImportCommandTest, MatchingTakesTheEntryFromTheLineThatHadIt) {
  WriteAccount({Withdrawal("03/13/87", 4.5, "Coffee")});
  WriteStatement("june.csv",
                 "Date,Description,Amount\n03/13/87,COFFEE,-4.50\n03/14/87,COFFEE,-4.50\n");
  ShowPlan("june.csv", kDown + "=1\r");
  EXPECT_EQ(Band(8),
            "03/13/87        -4.50         COFFEE                           add as record 2");
  EXPECT_EQ(Band(9),
            "03/14/87        -4.50         COFFEE             verify record 1 (your choice)");
}

// Dates that fit both orders are read the way more lines find an entry, and O switches.
TEST_F(ImportCommandTest, TheDateOrderIsTheAccountsAndOSwitchesIt) {
  WriteAccount({Withdrawal("03/02/87", 4.5), Withdrawal("04/02/87", 7)});
  WriteStatement("june.csv", "Date,Amount\n02/03/87,-4.50\n02/04/87,-7.00\n");
  ShowPlan("june.csv", "");
  EXPECT_EQ(Band(6), "2 lines: 2 to verify (0 by cheque number), 0 new, 0 already verified,");
  EXPECT_EQ(Band(7), "0 conflicts; dates read as day/month: 2 lines match entries that way, 0 the");
  EXPECT_EQ(Band(8), "other way");
  EXPECT_EQ(Band(9),
            "03/02/87        -4.50                                          verify record 1");
  EXPECT_EQ(Band(16), "Up/Down: line  A: add  S: skip  =: match with record  O: other date order");
  ShowPlan("june.csv", "O");
  EXPECT_EQ(Band(7), "0 conflicts; dates read as month/day: 0 lines match entries that way, 2 the");
  EXPECT_EQ(Band(9),
            "02/03/87        -4.50                                          add as record 3");
}

TEST_F(ImportCommandTest, WhatCannotBeReadIsSaidOnThePromptLine) {
  WriteAccount({Cheque(101, "02/27/87", 1)});
  WriteStatement("bad.csv", "Date,Amount\n03/01/87,1\n03/02/87,x\n");
  const std::vector<uint8_t> before = Bytes();
  Type("Ibad.csv\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 76, 20),
            "bad.csv, line 3: an amount that cannot be read.  Hit [spacebar] to return.");
  Type(" Inone.csv\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 65, 20), "none.csv: No such file or directory.  Hit [spacebar] to return.");
  // A message too long for the prompt line is written whole just above it, nothing cut.
  WriteStatement("cut.ofx",
                 "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n"
                 "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n"
                 "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261206<TRNAMT>2.00<FI");
  Type(" Icut.ofx\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Band(16), "cut.ofx, line 6: the statement ends inside a transaction.");
  EXPECT_EQ(Band(15), "");
  EXPECT_EQ(Text(3, 78, 20), "Hit [spacebar] to return." + std::string(51, ' '));
  const std::string name = "a-statement-name-as-long-as-the-prompt-takes-" + std::string(20, 'x');
  WriteStatement(name, "Date,Amount\n03/01/87,1\n03/02/87,x\n");
  Type(" I" + name + "\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Band(15), name + ", line 3: an");
  EXPECT_EQ(Band(16), "amount that cannot be read.");
  // The spacebar brings the register back.
  Type(" ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 6, 16), "FILE:");
  // Enter alone and Esc leave without a word.
  Type(" I\rIbad.csv\x1bX");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Bytes(), before);
}

// The command on its own, to see what it leaves in the program's state.
TEST_F(ImportCommandTest, AnOfxLedgerBalanceBecomesTheStatementBalance) {
  WriteAccount({Cheque(101, "02/27/87", 1)});
  WriteStatement("march.ofx",
                 "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
                 "<STMTRS><BANKTRANLIST>\n<STMTTRN><TRNTYPE>POS<DTPOSTED>19870302<TRNAMT>-4.50"
                 "<FITID>1<NAME>Shop</STMTTRN>\n</BANKTRANLIST><LEDGERBAL><BALAMT>-5.50"
                 "<DTASOF>19870303</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");
  Console console(terminal_);
  ProgramState state(console, clock_, SystemFileSystem());
  SetFileNames(state);
  GetToday(clock_, state.TodayDate, state.CurrentYear);
  ReadHeader(state);
  state.CurrentRecord = 1;
  // Keys typed while an OFX file is read are dropped, so the answer comes after the reading.
  Type("march.ofx\r");
  terminal_.PressAfterPause(Key::Char('N'), 1000);
  ImportStatement(state);
  EXPECT_FALSE(state.StatementBalanceCents);
  Type("march.ofx\r");
  terminal_.PressAfterPause(Key::Char('Y'), 1000);
  Type(" ");
  ImportStatement(state);
  EXPECT_EQ(state.StatementBalanceCents, -550);
  EXPECT_EQ(state.RecordCount, 2);
  EXPECT_EQ(state.CurrentRecord, 2);
  EXPECT_EQ(state.LastUpdated, "03/05/87");
  EXPECT_EQ(Slots().size(), 3u);
}

}  // namespace
}  // namespace kavel::testing
