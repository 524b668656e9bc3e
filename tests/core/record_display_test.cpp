/*
 * Checks how the current entry is drawn on rows 4 and 7 of the main screen. A test writes an
 * account file, queues any keys and calls Run; the program opens on the last entry, and the rows
 * are read when the script has run out.
 */
#include <gtest/gtest.h>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

using RecordDisplayTest = ProgramTest;

// A cheque shows its number, but one numbered 0 shows CHECK, starting a column further left than
// DEP and W/D.
TEST_F(RecordDisplayTest, EachKindOfEntryIsShownOnRowsFourAndSeven) {
  const struct {
    AccountRecord entry;
    const char* row4;  // columns 1..80
    const char* row7;  // columns 1..63
  } cases[] = {
      {Cheque(1234, "03/05/87", 12.5, "Rent", true),
       "│ REC: 1                     CATEGORY: CHECK                 VERIFIED: YES     │",
       "  1234   03/05/87   $12.50       Rent                          "},
      {Deposit("12/31/99", 1000000, "Salary"),
       "│ REC: 1                     CATEGORY: DEPOSIT               VERIFIED: NO      │",
       "  DEP    12/31/99   $1000000.00  Salary                        "},
      {Withdrawal("01/01/00", 3, "Cash"),
       "│ REC: 1                     CATEGORY: WITHDRAWAL            VERIFIED: NO      │",
       "  W/D    01/01/00   $3.00        Cash                          "},
      {Cheque(0, "03/05/87", -3, ""),
       "│ REC: 1                     CATEGORY: CHECK                 VERIFIED: NO      │",
       " CHECK   03/05/87   $-3.00                                     "},
  };
  for (const auto& c : cases) {
    WriteAccount({c.entry});
    terminal_ = ScriptedTerminal();
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Row(4), c.row4);
    EXPECT_EQ(Text(1, 63, 7), c.row7);
    EXPECT_EQ(ColourAt(40, 4), kWhite);
    EXPECT_EQ(ColourAt(8, 4), kWhite);
    EXPECT_EQ(ColourAt(21, 7), kWhite);
  }
}

// The run opens on entry 1234 and Home then draws 1 over it, so columns 9 to 11 must be blanked or
// the row would still end in 234.
TEST_F(RecordDisplayTest, AShortRecordNumberLeavesNoStrayDigits) {
  std::vector<AccountRecord> entries(1234, Deposit("03/05/87", 1));
  WriteAccount(entries);
  PressExtended(scan::kHome);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(1, 14, 4), "│ REC: 1      ");
}

// Category text that is none of the known kinds leaves the CATEGORY field blank, but is itself
// drawn at column 2 of row 7. A real deposit's DEP starts at column 3.
TEST_F(RecordDisplayTest, UnknownCategoryShowsNoWordAndControlBytesAreGlyphs) {
  AccountRecord odd = Cheque(0, "03/05/87", 1, "a\x1b[2Jb\x07");
  odd.SetCategory("DEP");
  WriteAccount({odd});
  // The memo is seven bytes, two of them control bytes, and must fill exactly columns 34 to 40.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(40, 50, 4), "           ");
  EXPECT_EQ(Text(2, 4, 7), "DEP");
  // An escape sequence in a memo is drawn as code page 437 glyphs, byte for byte.
  EXPECT_EQ(Text(34, 40, 7), "a←[2Jb•");
}

// Keys that move to, change or verify an entry must do nothing when there is none.
TEST_F(RecordDisplayTest, WithNoEntriesTheEntryFieldsStayAsPainted) {
  WriteAccount({});
  Type("+G3\rMV");
  PressExtended(scan::kHome);
  PressExtended(scan::kPgUp);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(1, 80, 4),
            "│ REC:                       CATEGORY:                       VERIFIED:         │");
  EXPECT_EQ(Text(1, 80, 7), std::string(80, ' '));
  // One 57-byte slot, the header, is the whole file: no key has added an entry slot.
  EXPECT_EQ(Bytes().size(), 57u);
}

}  // namespace
}  // namespace kavel::testing
