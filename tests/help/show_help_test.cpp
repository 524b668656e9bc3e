/*
 * Checks the five help pages against a table of expected texts and colours, and the ways out of
 * them. Each test queues keys, runs the whole program until they are used up, and looks at the
 * screen left waiting: ExpectPage compares it with one table entry, ExpectMainScreen checks that
 * help is gone. Run() gives -1 when the program was still waiting as the keys ended, so no key may
 * have ended the session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

// The label keeps its trailing spaces, because its width decides where the description starts.
struct Line {
  int row;
  std::string label;
  std::string description;
};

struct Page {
  std::string heading;
  std::vector<Line> lines;
  std::string prompt;
};

// The pages as a user reads them. A label starts in column 5, its description right after it.
const Page kPages[] = {
    {"MAIN MENU OPTIONS:",
     {{8, "(H)elp", " - shows this display"},
      {9, "(A)dd ", " - to add new records (entries) to your account"},
      {10, "(B)ack", " - makes a backup of the current account (*.BKP)"},
      {11, "(C)alc", " - invokes the command line calculator"},
      {12, "(D)el ", " - deletes one or a range of entries"},
      {13, "(G)o  ", " - jumps directly to the selected record"},
      {14, "(M)od ", " - prepares the current record for modification"},
      {15, "(V)er ", " - changes the status of the current record (YES/NO)"},
      {16, "e(X)it", " - leaves KAVEL TRACKER (ends the current session)"}},
     " Page 1 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"MOVING AROUND",
     {{9, "HOME", " - goes directly to the first record of the current account"},
      {10, "END ", " - goes directly to the last record of the current account"},
      {11, "PgUp", " - advances one record"},
      {12, "PgDn", " - goes to the previous record"},
      {13, " +  ", " - does the same thing as PgUp"},
      {14, " -  ", " - does the same thing as PgDn"}},
     " Page 2 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"FUNCTIONS",
     {{9, "■Alt-S:Secure    ", " - add/delete password security or change password"},
      {10, "■Alt-P:Proof     ", " - search for missing or used more than once check numbers"},
      {11, "■F1:Find         ", " - search for a check num, date, string, etc."},
      {12, "■F2:Sort         ", " - sorts records in ascending order by DATE, NUM, etc."},
      {13, "■F3:Balance      ", " - computes the overall account balance"},
      {14, "■F4:Verified Bal ", " - balance of only entries with \"YES\" verification status"},
      {15, "■F5:Print        ", " - output data to screen, printer or ASCII file KAVEL.ASC"}},
     " Page 3 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"FUNCTIONS (cont'd)",
     {{9, "■F6:Create       ", " - to start a completely new account"},
      {10, "■F7:Load         ", " - loads an account which already exists"},
      {11, "■F8:New File     ", " - deletes all entries from the current account"},
      {12, "■F9:Directory    ", " - puts the chosen on screen (pathnames are allowed)"},
      {13, "■F0:View         ", " - shows entries on screen or makes a monthly bar graph"}},
     " Page 4 of 5 - Hit [spacebar] for next ... (Q=QUIT) "},
    {"MORE FUNCTIONS",
     {{9, "(R)econ ", " - reconciles the account against a bank statement"},
      {10, "(I)mport", " - verifies and adds entries from a bank statement file"},
      {11, "(U)ndo  ", " - takes back the last change made since the program started"},
      {12, "(L)ist  ", " - shows the entries with their running balance"}},
     " Page 5 of 5 - Hit [spacebar] to return."},
};

// Characters, not bytes: "■" is one cell.
int Cells(const std::string& utf8) {
  int cells = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "■" is three bytes but
  // counts as 1, so the F1 label is 17 cells and its description starts at column 5 + 17 = 22.
  for (char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return cells;
}

class ShowHelpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The single entry gives the main screen a number, 101, to look for once help has closed.
    WriteAccount({Cheque(101, "03/05/87", 12.5, "Rent")});
  }

  // Both columns are included, so Blank(1, 4) is 4 spaces. When first is last + 1 the result is
  // empty; a greater first becomes a huge unsigned length and std::string throws, so no expected
  // text may run past its last column.
  std::string Blank(int first, int last) const { return std::string(last - first + 1, ' '); }

  // Rows 6 to 16 and the prompt line hold `page` and nothing else.
  void ExpectPage(const Page& page) {
    EXPECT_EQ(Text(1, 80, 6), Blank(1, 34) + "HELP SCREEN" + Blank(46, 80));
    EXPECT_EQ(ColourAt(35, 6), kLightGreen);
    EXPECT_EQ(Text(1, 80, 7), Blank(1, 4) + page.heading + Blank(5 + Cells(page.heading), 80));
    for (int column = 5; column < 5 + Cells(page.heading); ++column) {
      EXPECT_EQ(ColourAt(column, 7), kLightGreen) << "heading column " << column;
    }
    // Rows without a line are visited too, so text left from the previous page is caught: page 2
    // must have blanked rows 8, 15 and 16, which page 1 fills.
    for (int row = 8; row <= 16; ++row) {
      SCOPED_TRACE(::testing::Message() << "row " << row);
      const Line* line = nullptr;
      for (const Line& l : page.lines) {
        if (l.row == row) line = &l;
      }
      if (!line) {
        EXPECT_EQ(Text(1, 80, row), Blank(1, 80));
        continue;
      }
      // For "(H)elp", 6 cells wide, the label takes columns 5 to 10 and the description starts at
      // 11. The end is the first column after the description.
      const int descriptionColumn = 5 + Cells(line->label);
      const int end = descriptionColumn + Cells(line->description);
      EXPECT_EQ(Text(1, 80, row), Blank(1, 4) + line->label + line->description + Blank(end, 80));
      for (int column = 5; column < descriptionColumn; ++column) {
        EXPECT_EQ(ColourAt(column, row), kLightGreen) << "label column " << column;
      }
      for (int column = descriptionColumn; column < end; ++column) {
        EXPECT_EQ(ColourAt(column, row), kGreen) << "description column " << column;
      }
    }
    // The first column after the prompt, where the cursor must wait. Page 1's prompt has 52 cells,
    // giving 3 + 52 = 55; promptEnd - 2 is then 53, its closing bracket, since the last cell is a
    // space.
    const int promptEnd = 3 + Cells(page.prompt);
    EXPECT_EQ(Text(2, 79, 20), " " + page.prompt + Blank(promptEnd, 79));
    EXPECT_EQ(ColourAt(3, 20), kYellow);
    EXPECT_EQ(ColourAt(promptEnd - 2, 20), kYellow);
    EXPECT_EQ(terminal_.CursorColumn(), promptEnd);
    EXPECT_EQ(terminal_.CursorRow(), 20);
    // The rest of the main screen stays.
    EXPECT_EQ(Text(2, 57, 18), "(H)elp (A)dd (B)ack (C)alc (D)el (G)o (M)od (V)er e(X)it");
    EXPECT_EQ(Text(1, 1, 17), "┌");
    EXPECT_EQ(Text(3, 5, 4), "REC");
  }

  void ExpectMainScreen() {
    // Row 6 held the help title, so finding the column headings there shows that it was redrawn.
    EXPECT_EQ(Text(2, 41, 6), " NUM      DATE       AMOUNT       MEMO  ");
    EXPECT_EQ(Text(3, 5, 7), "101");
    EXPECT_EQ(Text(2, 79, 20), Blank(2, 79));
  }
};

// Each page, shown after H and as many keys as pages before it, waits at its prompt.
TEST_F(ShowHelpTest, EachPageHasItsLinesColoursAndPrompt) {
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE(::testing::Message() << "page " << page + 1);
    // A new terminal drops the keys and screen of the previous round.
    terminal_ = ScriptedTerminal();
    Type("h" + std::string(page, ' '));
    EXPECT_EQ(Run(), -1);
    ExpectPage(kPages[page]);
  }
}

TEST_F(ShowHelpTest, AnyKeyAfterTheLastPageReturnsToTheMainScreen) {
  // H shows page 1, four spaces lead to page 5, and x is used up by leaving it.
  Type("H    x");
  EXPECT_EQ(Run(), -1);
  ExpectMainScreen();
}

// Q or q at a page prompt leaves at once: the next screen waiting for a key is the main one.
TEST_F(ShowHelpTest, QLeavesAtThePagePrompts) {
  // These leave from pages 1, 1, 3 and 2; a Q that only paged on would leave another help page on
  // the screen.
  for (const std::string keys : {"hq", "hQ", "h  q", "h Q"}) {
    SCOPED_TRACE(keys);
    terminal_ = ScriptedTerminal();
    Type(keys);
    EXPECT_EQ(Run(), -1);
    ExpectMainScreen();
  }
}

// An extended key is one key: F1 at the first prompt shows page 2, not page 3, and Up after the
// last page does not come back as an "H" (its scan code 72) that opens the help again.
TEST_F(ShowHelpTest, AnExtendedKeyIsReadWhole) {
  Type("h");
  PressExtended(scan::kF1);
  EXPECT_EQ(Run(), -1);
  ExpectPage(kPages[1]);

  terminal_ = ScriptedTerminal();
  // Four spaces bring page 5, so Up answers the last prompt.
  Type("h    ");
  PressExtended(scan::kUp);
  EXPECT_EQ(Run(), -1);
  ExpectMainScreen();
}

}  // namespace
}  // namespace kavel::testing
