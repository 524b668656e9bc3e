/*
 * Runs the whole program through the ProgramTest fixture and then reads the cells it left on the
 * scripted terminal. A test writes an account if it needs one, queues its keys and only then calls
 * Run, which uses the keys up. Run gives -1 here because the script ends without the X that leaves
 * the program, so the screen read afterwards is the one standing at that wait. Columns and rows
 * count from 1.
 */
#include <gtest/gtest.h>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

using MainScreenTest = ProgramTest;

// The whole painted screen of an empty, unprotected default account.
TEST_F(MainScreenTest, EmptyAccountPaintsTheFullMainScreen) {
  // With no keys queued the run stops at the first key it waits for, so what is compared is the
  // screen before any command.
  EXPECT_EQ(Run(), -1);
  const std::string expected =
      "                KAVEL TRACKER\n"
      " Version 3.1\n"
      "┌──────────────────────────────────────────────────────────────────────────────┐\n"
      "│ REC:                       CATEGORY:                       VERIFIED:         │\n"
      "└──────────────────────────────────────────────────────────────────────────────┘\n"
      "  NUM      DATE       AMOUNT       MEMO\n"
      "\n"
      "\n"
      "\n"
      "\n"
      " Credits(+):\n"
      "  Debits(-):\n"
      "╔════════╤════════════════╗                          ╔══════════╤══════════════╗\n"
      "║ BALANCE│                ║  (F3 or F4 Updates)      ║ SORT TYPE│  ORIGINAL    ║\n"
      "╚════════╧════════════════╝                          ╚══════════╧══════════════╝\n"
      " FILE: KAVEL.DAT              RECORDS: 0                      UPDATED: 03/05/87\n"
      "┌─────────────────────────────────────────────────────────┬────────────────────┐\n"
      "│(H)elp (A)dd (B)ack (C)alc (D)el (G)o (M)od (V)er e(X)it │ Home End PgUp PgDn │\n"
      "├─────────────────────────────────────────────────────────┴────────────────────┤\n"
      "│                                                                              │\n"
      "└──────────────────────────────────────────────────────────────────────────────┘\n"
      "  ■Alt-S:Secure ■F1:Find    ■F2:Sort  ■F3:Balance  ■F4:Verified Bal ■F5:Print\n"
      "  ■Alt-P:Proof  ■F6:Create  ■F7:Load  ■F8:New File ■F9:Directory    ■F0:View\n"
      "\n"
      "\n";
  // The text has 25 rows, each closed by a newline, with the blanks at a row's end left out. It
  // carries no colours; the next test looks at those.
  EXPECT_EQ(Screen().ToString(), expected);
  // The key prompt waits at the start of the prompt line.
  EXPECT_EQ(terminal_.CursorColumn(), 3);
  EXPECT_EQ(terminal_.CursorRow(), 20);
}

// A run of cells on one row that share one colour pair. The length counts blanks too: {17, 1, 13}
// covers columns 17 to 29, the title.
struct Span {
  int column, row, length, foreground, background;
};

// Samples the labels instead of listing every cell, then sweeps the whole screen for background
// colour that has spilled past a label.
TEST_F(MainScreenTest, LabelsAndFieldsHaveTheirColours) {
  EXPECT_EQ(Run(), -1);
  const Span spans[] = {
      {17, 1, 13, kLightMagenta, kBlack},  // title
      {2, 2, 11, kRed, kBlack},            // version
      {1, 3, 80, kCyan, kBlack},           // top box
      {3, 4, 4, kYellow, kBlack},          // REC:
      {30, 4, 9, kYellow, kBlack},         // CATEGORY:
      {62, 4, 9, kYellow, kBlack},         // VERIFIED:
      {2, 6, 5, kYellow, kBlue},           // column headings, yellow on blue
      {10, 6, 8, kYellow, kBlue},          //   DATE
      {21, 6, 10, kYellow, kBlue},         //   AMOUNT
      {34, 6, 8, kYellow, kBlue},          //   MEMO
      {2, 11, 8, kYellow, kBlack},         // Credits(
      {10, 11, 1, kGreen, kBlack},         // +
      {11, 11, 2, kYellow, kBlack},        // ):
      {10, 12, 1, kRed, kBlack},           // -
      {2, 14, 8, kWhite, kBrown},          // BALANCE, white on brown
      {55, 14, 10, kWhite, kBrown},        // SORT TYPE
      {30, 14, 1, kCyan, kBlack},          // (F3 or F4 Updates)
      {31, 14, 2, kLightCyan, kBlack},     // F3
      {33, 14, 4, kCyan, kBlack},          //  or
      {37, 14, 2, kLightCyan, kBlack},     // F4
      {68, 14, 8, kWhite, kBlack},         // ORIGINAL
      {2, 16, 5, kLightGreen, kBlack},     // FILE:
      {31, 16, 8, kLightGreen, kBlack},    // RECORDS:
      {63, 16, 8, kLightGreen, kBlack},    // UPDATED:
      {8, 16, 9, kGreen, kBlack},          // file name
      {40, 16, 1, kGreen, kBlack},         // record count of an unprotected account
      {72, 16, 8, kGreen, kBlack},         // last updated
      {2, 18, 1, kCyan, kBlack},           // (
      {3, 18, 1, kLightCyan, kBlack},      // H
      {4, 18, 1, kCyan, kBlack},           // )
      {52, 18, 1, kCyan, kBlack},          // e
      {54, 18, 1, kLightCyan, kBlack},     // X
      {61, 18, 18, kLightCyan, kBlack},    // Home End PgUp PgDn
      {3, 22, 1, kBlue, kBlack},           // marker
      {4, 22, 6, kLightBlue, kBlack},      // Alt-S:
      {10, 22, 6, kBlue, kBlack},          // Secure
      {69, 23, 1, kBlue, kBlack},          // marker
      {70, 23, 3, kLightBlue, kBlack},     // F0:
      {73, 23, 4, kBlue, kBlack},          // View
  };
  for (const Span& span : spans) {
    for (int column = span.column; column < span.column + span.length; ++column) {
      const Cell cell = At(column, span.row);
      EXPECT_EQ(cell.Foreground(), span.foreground) << "column " << column << " row " << span.row;
      EXPECT_EQ(cell.Background(), span.background) << "column " << column << " row " << span.row;
    }
  }
  // Blank cells outside the labels are black.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Rows 6 and 14 are left out because their labels include blanks on a coloured ground, such
      // as the one before BALANCE at column 2, which is brown.
      if (At(column, row).ch == ' ' && row != 6 && row != 14) {
        // In a text-mode attribute byte the low four bits are the foreground. What is left after
        // the shift must be 0, whatever foreground the blank has.
        EXPECT_EQ(At(column, row).attr >> 4, 0) << "column " << column << " row " << row;
      }
    }
  }
}

// The password is stored as "abc" and typed as "ABC", and the file is named in small letters
// without its extension, yet the account opens and its name is shown in full capitals.
TEST_F(MainScreenTest, ProtectedAccountShowsTheKeyGlyphAndYellowFigures) {
  WriteAccount({Cheque(101, "03/05/87", 1)}, {.password = "abc"}, "ABCDEFGH.DAT");
  Type("ABC\r");
  EXPECT_EQ(Run({"abcdefgh"}), -1);
  EXPECT_EQ(Text(8, 23, 16), "ABCDEFGH.DAT ╥─o");
  EXPECT_EQ(ColourAt(8, 16), kGreen);
  // The name fills columns 8 to 19. Red starts at the blank in column 20 and runs through the
  // three glyph cells, 21 to 23.
  for (int column = 20; column <= 23; ++column) EXPECT_EQ(ColourAt(column, 16), kRed);
  // Columns 40 and 72 start the record count and the updated date, both green when the account has
  // no password.
  EXPECT_EQ(ColourAt(40, 16), kYellow);
  EXPECT_EQ(ColourAt(72, 16), kYellow);
}

TEST_F(MainScreenTest, SortTypeNamesFollowTheHeaderCode) {
  const struct {
    // The first byte is the exponent, biased so that 0x81 means 2^0; the last holds the sign bit
    // and the top of the fraction. So 0x83 with 0x20 is 4 * 1.25 = 5, MEMO, and with 0x40 it is 4
    // * 1.5 = 6, ABORTED. 7 and 2.5 are no sort codes and leave the field blank.
    Real48 code;
    const char* name;
  } cases[] = {
      {Real48({0x81, 0, 0, 0, 0, 0}), "DATE    "},
      {Real48({0x83, 0, 0, 0, 0, 0x20}), "MEMO    "},
      {Real48({0x83, 0, 0, 0, 0, 0x40}), "ABORTED "},
      {Real48({0x00, 1, 2, 3, 4, 5}), "ORIGINAL"},  // exponent 0 is zero
      {*Real48::FromDouble(7.0), "        "},
      {*Real48::FromDouble(2.5), "        "},
  };
  for (const auto& c : cases) {
    WriteAccount({}, {.sortType = c.code});
    // A new terminal for each case, so a name left on the screen by the case before cannot pass
    // for this one's.
    terminal_ = ScriptedTerminal();
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(68, 75, 14), c.name);
  }
}

}  // namespace
}  // namespace kavel::testing
