/*
 * Runs the whole program through the ProgramTest fixture and then inspects the screen it left
 * behind. The tests compare the full text of an empty account, the colours of its labels and
 * fields, the changes a password brings, and the sort name derived from the file header. Accounts
 * and keystrokes are set up before Run, and the cells are read after it returns. Columns and rows
 * count from 1.
 */
#include <gtest/gtest.h>

#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using MainScreenTest = ProgramTest;

// The whole painted screen of an empty, unprotected default account.
TEST_F(MainScreenTest, EmptyAccountPaintsTheFullMainScreen) {
  EXPECT_EQ(Run(), -1);
  // All 25 rows are listed, each ended by a newline and without trailing blanks, so an empty row
  // is just "\n".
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
  EXPECT_EQ(Screen().ToString(), expected);
  // The key prompt waits at the start of the prompt line.
  EXPECT_EQ(terminal_.CursorColumn(), 3);
  EXPECT_EQ(terminal_.CursorRow(), 20);
}

// A run of cells on one row that share a colour pair; length counts cells, not bytes.
struct Span {
  int column, row, length, foreground, background;
};

TEST_F(MainScreenTest, LabelsAndFieldsHaveTheirColours) {
  EXPECT_EQ(Run(), -1);
  // A label is split wherever its colour changes: "(H)" takes three spans, with colours 3, 11 and
  // 3.
  const Span spans[] = {
      {17, 1, 13, 13, 0},   // title
      {2, 2, 11, 4, 0},     // version
      {1, 3, 80, 3, 0},     // top box
      {3, 4, 4, 14, 0},     // REC:
      {30, 4, 9, 14, 0},    // CATEGORY:
      {62, 4, 9, 14, 0},    // VERIFIED:
      {2, 6, 5, 14, 1},     // column headings, yellow on blue
      {10, 6, 8, 14, 1},    //   DATE
      {21, 6, 10, 14, 1},   //   AMOUNT
      {34, 6, 8, 14, 1},    //   MEMO
      {2, 11, 8, 14, 0},    // Credits(
      {10, 11, 1, 2, 0},    // +
      {11, 11, 2, 14, 0},   // ):
      {10, 12, 1, 4, 0},    // -
      {2, 14, 8, 15, 6},    // BALANCE, white on brown
      {55, 14, 10, 15, 6},  // SORT TYPE
      {30, 14, 1, 3, 0},    // (F3 or F4 Updates)
      {31, 14, 2, 11, 0},   // F3
      {33, 14, 4, 3, 0},    //  or
      {37, 14, 2, 11, 0},   // F4
      {68, 14, 8, 15, 0},   // ORIGINAL
      {2, 16, 5, 10, 0},    // FILE:
      {31, 16, 8, 10, 0},   // RECORDS:
      {63, 16, 8, 10, 0},   // UPDATED:
      {8, 16, 9, 2, 0},     // file name
      {40, 16, 1, 2, 0},    // record count of an unprotected account
      {72, 16, 8, 2, 0},    // last updated
      {2, 18, 1, 3, 0},     // (
      {3, 18, 1, 11, 0},    // H
      {4, 18, 1, 3, 0},     // )
      {52, 18, 1, 3, 0},    // e
      {54, 18, 1, 11, 0},   // X
      {61, 18, 18, 11, 0},  // Home End PgUp PgDn
      {3, 22, 1, 1, 0},     // marker
      {4, 22, 6, 9, 0},     // Alt-S:
      {10, 22, 6, 1, 0},    // Secure
      {69, 23, 1, 1, 0},    // marker
      {70, 23, 3, 9, 0},    // F0:
      {73, 23, 4, 1, 0},    // View
  };
  for (const Span& span : spans) {
    for (int column = span.column; column < span.column + span.length; ++column) {
      const Cell cell = At(column, span.row);
      // The low four bits of the attribute are the foreground and the next three the background.
      // Yellow on blue is 0x1E: 0x1E & 0x0F = 14 and (0x1E >> 4) & 0x07 = 1.
      EXPECT_EQ(cell.attr & 0x0F, span.foreground) << "column " << column << " row " << span.row;
      EXPECT_EQ((cell.attr >> 4) & 0x07, span.background)
          << "column " << column << " row " << span.row;
    }
  }
  // Blank cells outside the labels are black.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Rows 6 and 14 are skipped because their labels have blanks on a coloured background. The
      // shift below is unmasked, so the top attribute bit must be clear too.
      if (At(column, row).ch == ' ' && row != 6 && row != 14) {
        EXPECT_EQ(At(column, row).attr >> 4, 0) << "column " << column << " row " << row;
      }
    }
  }
}

TEST_F(MainScreenTest, ProtectedAccountShowsTheKeyGlyphAndYellowFigures) {
  // The file name is given in capitals and with its extension, while Run gets "abcdefgh"; the
  // password is likewise stored in lower case and typed in capitals.
  WriteAccount({Cheque(101, "03/05/87", 1)}, {.password = "abc"}, "ABCDEFGH.DAT");
  Type("ABC\r");
  EXPECT_EQ(Run({"abcdefgh"}), -1);
  // The 16 cells are columns 8 to 23: twelve for the file name, one blank, then the three of the
  // key glyph.
  EXPECT_EQ(Text(8, 23, 16), "ABCDEFGH.DAT ╥─o");
  EXPECT_EQ(ColourAt(8, 16), 2);
  // Columns 20 to 23 are the blank and the key, which must differ in colour from the name before
  // them.
  for (int column = 20; column <= 23; ++column) EXPECT_EQ(ColourAt(column, 16), 4);
  // The record count and the date turn yellow, 14, where an unprotected account shows them in 2.
  EXPECT_EQ(ColourAt(40, 16), 14);
  EXPECT_EQ(ColourAt(72, 16), 14);
}

TEST_F(MainScreenTest, SortTypeNamesFollowTheHeaderCode) {
  // In a Real48 the first byte is the exponent, biased by 129, and the last holds the sign and the
  // top fraction bits. 0x81 with no fraction is 1; 0x83 with 0x20 is 4 * 1.25 = 5, and with 0x40
  // it is 4 * 1.5 = 6. A code without a name, such as 7 or 2.5, leaves the field blank.
  const struct {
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
    // A new terminal for each case, so that a name painted in the previous round can't satisfy
    // this one.
    terminal_ = ScriptedTerminal();
    EXPECT_EQ(Run(), -1);
    // All eight cells are compared, so shorter names must be padded with blanks.
    EXPECT_EQ(Text(68, 75, 14), c.name);
  }
}

}  // namespace
}  // namespace kavel::testing
