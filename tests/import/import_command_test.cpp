#include "import/import_command.h"

#include <gtest/gtest.h>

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
  // The summary breaks at a blank onto a second row.
  EXPECT_EQ(Band(6), "13 lines: 1 to verify (1 by cheque number), 11 new, 1 already verified, 0");
  EXPECT_EQ(Band(7), "conflicts");
  EXPECT_EQ(ColourAt(2, 6), kWhite);
  EXPECT_EQ(Band(8), "03/01/87        -1.00    101  Shop 1            verify record 1 by cheque");
  EXPECT_EQ(Band(10), "03/03/87        -3.00         Shop 3            already verified: record 2");
  EXPECT_EQ(Band(16), "03/09/87        -9.00         Shop 9            add as record 9");
  EXPECT_EQ(ColourAt(2, 8), kLightGreen);
  EXPECT_EQ(Text(3, 57, 20), "Verify the matched entries and add the new ones? (Y/N) ");
  EXPECT_EQ(Bytes().size(), 3u * 57);
}

TEST_F(ImportCommandTest, TheCursorKeysScrollTheLines) {
  WriteAccount({Cheque(101, "02/27/87", 1), Withdrawal("03/03/87", 3, "", true)});
  WriteStatement("june.qif", TwelveLines());
  Type("Ijune.qif\r");
  PressExtended(scan::kEnd);
  PressExtended(scan::kUp);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Band(7), "conflicts");
  EXPECT_EQ(Band(8), "03/04/87        -4.00         Shop 4            add as record 4");
  EXPECT_EQ(Band(16), "03/12/87       -12.00         Shop 12           add as record 12");
}

TEST_F(ImportCommandTest, PagesStopAtTheEnds) {
  WriteAccount({Cheque(101, "02/27/87", 1), Withdrawal("03/03/87", 3, "", true)});
  WriteStatement("june.qif", TwelveLines());
  Type("Ijune.qif\r");
  for (int i = 0; i < 3; ++i) PressExtended(scan::kPgDn);
  PressExtended(scan::kDown);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Band(16), "03/13/87        -1.00                           add as record 13");
}

TEST_F(ImportCommandTest, AConflictShowsInLightRedAndIsLeftAlone) {
  WriteAccount({Cheque(101, "02/27/87", 120)});
  WriteStatement("june.qif", "!Type:Bank\nD03/20/87\nT-12.00\nN101\n^\n");
  const std::vector<uint8_t> before = Bytes();
  Type("Ijune.qif\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Band(8), "03/20/87       -12.00  cheque 101: $120.00 here, $12.00 on the statement");
  EXPECT_EQ(ColourAt(2, 8), kLightRed);
  Type("Ijune.qif\rYX");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ImportCommandTest, YesVerifiesAndAddsInOneGoAndAnythingElseChangesNothing) {
  WriteAccount({Cheque(101, "02/27/87", 1)}, {.nextCheckNo = 102});
  WriteStatement("june.qif", TwelveLines());
  const std::vector<uint8_t> before = Bytes();
  Type("Ijune.qif\rN");
  Type("Ijune.qif\r");
  PressExtended(scan::kF2);  // a key that is no answer, nor scrolls
  Type("X");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Bytes(), before);

  Type("Ijune.qif\rY");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(31, 41, 16), "RECORDS: 13");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 14u);
  EXPECT_TRUE(slots[1].Verified());
  EXPECT_EQ(slots[13].Memo(), "");
  EXPECT_EQ(slots[0].NextCheckNo(), 102);
  EXPECT_EQ(slots[0].LastUpdated(), "03/05/87");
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
  ImportStatement(state);
  EXPECT_EQ(state.StatementBalanceCents, -550);
  EXPECT_EQ(state.RecordCount, 2);
  EXPECT_EQ(state.CurrentRecord, 2);
  EXPECT_EQ(state.LastUpdated, "03/05/87");
  EXPECT_EQ(Slots().size(), 3u);
}

}  // namespace
}  // namespace kavel::testing
