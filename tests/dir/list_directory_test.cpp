#include "dir/list_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_terminal.h"
#include "core/screen_ops.h"
#include "support/colours.h"

namespace kavel {
namespace {

using namespace kavel::colours;

const std::string kBlankBand(80, ' ');

// F9's dialogue on the main screen, with the files of an in-memory directory search.
class ListDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_.SetTextMode80x25();
    state_.DataFileName = "KAVEL.DAT";
    PaintMainScreen(state_);
    painted_ = console_.Screen();
  }

  void AddFiles(const std::string& directory, int count, const std::string& stem = "F") {
    for (int i = 1; i <= count; ++i) search_.AddFile(directory, stem + std::to_string(i) + ".DAT");
  }

  /// Answers the path prompt with `reply` and Enter, then ends the listing with a key.
  void List(const std::string& reply) {
    terminal_.Type(reply + "\r ");
    ListDirectory(state_, search_);
    EXPECT_TRUE(terminal_.ScriptDone());
  }

  const ScreenBuffer& Screen() const { return console_.Screen(); }
  std::string Row(int row) const { return Screen().RowText(row); }
  std::string Text(int first, int last, int row) const { return Screen().Text(first, last, row); }
  int ColourAt(int column, int row) const { return Screen().At(column, row).Foreground(); }
  static std::string Padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
  }

  ScriptedTerminal terminal_;
  Console console_{terminal_};
  FixedClock clock_{CalendarDate{1987, 3, 5}};
  ProgramState state_{console_, clock_, SystemFileSystem()};
  InMemoryDirectorySearch search_;
  ScreenBuffer painted_;
};

TEST_F(ListDirectoryTest, AsksForAPathOnThePromptLine) {
  EXPECT_THROW(ListDirectory(state_, search_), ScriptExhausted);
  const ScreenBuffer& shown = terminal_.Shown();
  EXPECT_EQ(shown.Text(2, 79, 20),
            Padded(" What path [ex. \\DOS\\*.*] (CR=*.DAT)? ").substr(0, 78));
  EXPECT_EQ(shown.At(3, 20).Foreground(), kYellow);
  EXPECT_EQ(terminal_.CursorColumn(), 40);
  EXPECT_EQ(terminal_.CursorRow(), 20);
}

// Enter alone lists the .DAT files of the current directory, in the order the search gives
// them, each in a field of 12 cells; the rest of the main screen stays as it was painted.
TEST_F(ListDirectoryTest, EnterAloneListsTheDatFilesOfTheCurrentDirectory) {
  for (const char* name : {"KAVEL.DAT", "notes.txt", "HOME.DAT", "ABCDEFGH.DAT", "a.dat"}) {
    search_.AddFile("", name);
  }
  List("");

  EXPECT_EQ(search_.LastPattern(), "*.DAT");
  EXPECT_EQ(Row(6), Padded("      Directory : *.DAT"));
  EXPECT_EQ(Row(7), kBlankBand);
  EXPECT_EQ(Row(8), kBlankBand);
  EXPECT_EQ(Row(9), Padded("      KAVEL.DAT     HOME.DAT      ABCDEFGH.DAT  a.dat"));
  for (int row = 10; row <= 16; ++row) EXPECT_EQ(Row(row), kBlankBand) << "row " << row;
  EXPECT_EQ(ColourAt(7, 6), kLightGreen);
  EXPECT_EQ(ColourAt(7, 9), kLightGreen);
  EXPECT_EQ(ColourAt(35, 9), kLightGreen);

  EXPECT_EQ(Text(2, 79, 20), Padded(" Hit [spacebar] to return.").substr(0, 78));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  for (int row : {1, 2, 3, 4, 5, 17, 18, 19, 21, 22, 23, 24, 25}) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(Screen().At(column, row), painted_.At(column, row)) << column << "," << row;
    }
  }
}

TEST_F(ListDirectoryTest, SixNamesPutTheSixthAtTheStartOfTheNextRow) {
  AddFiles("", 6);
  List("");
  EXPECT_EQ(Row(9), Padded("      F1.DAT        F2.DAT        F3.DAT        F4.DAT        F5.DAT"));
  EXPECT_EQ(Row(10), Padded("      F6.DAT"));
  EXPECT_EQ(Row(11), kBlankBand);
}

// Rows 9 to 16 hold 40 names; from 36 names on the closing line end, and then the rows of names
// themselves, scroll the heading and the first rows out of the window.
TEST_F(ListDirectoryTest, ManyNamesScrollTheHeadingOut) {
  struct Case {
    int names;
    int headingRow;     // 0: scrolled out
    int firstNamesRow;  // where F1 stands, 0: scrolled out
    int lastNamesRow;
  };
  const Case cases[] = {
      {35, 6, 9, 15}, {36, 0, 8, 15}, {40, 0, 8, 15}, {41, 0, 7, 15}, {50, 0, 0, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    SetUp();
    search_ = InMemoryDirectorySearch();
    AddFiles("", c.names);
    List("");
    for (int row = 6; row <= 16; ++row) {
      const bool heading = row == c.headingRow;
      EXPECT_EQ(Text(7, 17, row) == "Directory :", heading) << "row " << row;
    }
    if (c.firstNamesRow > 0) {
      EXPECT_EQ(Text(7, 18, c.firstNamesRow), "F1.DAT      ");
    }
    const int lastRowFirstName = (c.names - 1) / 5 * 5 + 1;
    EXPECT_EQ(Text(7, 18, c.lastNamesRow),
              Padded("F" + std::to_string(lastRowFirstName) + ".DAT").substr(0, 12));
    EXPECT_EQ(Row(16), kBlankBand);
    EXPECT_EQ(Text(1, 80, 17), painted_.Text(1, 80, 17));  // the window ends at row 16
  }
}

TEST_F(ListDirectoryTest, AReplyEndingInABackslashListsTheDatFilesOfThatDirectory) {
  search_.AddFile("ACCOUNTS", "HOME.DAT");
  search_.AddFile("ACCOUNTS", "HOME.BKP");
  search_.AddFile("", "KAVEL.DAT");
  List("ACCOUNTS\\");
  EXPECT_EQ(search_.LastPattern(), "ACCOUNTS\\*.DAT");
  EXPECT_EQ(Row(6), Padded("      Directory : ACCOUNTS\\*.DAT"));
  EXPECT_EQ(Row(9), Padded("      HOME.DAT"));

  // A slash separates directories as well.
  List("ACCOUNTS/");
  EXPECT_EQ(search_.LastPattern(), "ACCOUNTS/*.DAT");
  EXPECT_EQ(Row(9), Padded("      HOME.DAT"));
}

// No match, a directory's own name without a backslash, a missing directory: the heading alone.
TEST_F(ListDirectoryTest, APatternWithoutMatchesShowsTheHeadingAlone) {
  search_.AddFile("", "notes.txt");
  search_.AddFile("ACCOUNTS", "HOME.DAT");
  for (const std::string reply : {"", "ACCOUNTS", "MISSING\\"}) {
    SCOPED_TRACE(reply);
    List(reply);
    EXPECT_EQ(Text(7, 18, 6), "Directory : ");
    for (int row = 7; row <= 16; ++row) EXPECT_EQ(Row(row), kBlankBand) << "row " << row;
    EXPECT_EQ(Text(3, 27, 20), "Hit [spacebar] to return.");
  }
}

// The pattern holds 65 characters at most: after a reply of 65 ending in a backslash nothing
// of "*.DAT" fits, so nothing matches; the heading is wider than the window and wraps.
TEST_F(ListDirectoryTest, ALongReplyHasTheDefaultCutOff) {
  search_.AddFile(std::string(64, 'D'), "HOME.DAT");
  const std::string reply = std::string(64, 'D') + "\\";
  List(reply + "IGNORED");
  EXPECT_EQ(search_.LastPattern(), reply);
  EXPECT_EQ(Row(6), "      Directory : " + std::string(62, 'D'));
  EXPECT_EQ(Row(7), Padded("      DD\\"));
  for (int row = 8; row <= 16; ++row) EXPECT_EQ(Row(row), kBlankBand) << "row " << row;

  List(std::string(62, 'D').append("\\"));
  EXPECT_EQ(search_.LastPattern(), std::string(62, 'D') + "\\*.");
}

TEST_F(ListDirectoryTest, ANameLongerThanItsFieldIsCut) {
  search_.AddFile("", "a very long file name.dat");
  search_.AddFile("", "ABCDEFGHIJKL");
  search_.AddFile("", "next.dat");
  List("*.*");
  EXPECT_EQ(Row(9), Padded("      a very long~  ABCDEFGHIJKL  next.dat"));
}

// The bytes of a name are glyphs: a newline or an escape byte takes its one cell.
TEST_F(ListDirectoryTest, ControlBytesOfANameTakeOneCellEach) {
  search_.AddFile("", "new\nline.dat");
  search_.AddFile("", "esc\x1b[2J.dat");
  List("*.*");
  EXPECT_EQ(Text(7, 32, 9), "new◙line.dat  esc←[2J.dat ");
}

TEST(NameFieldTest, PadsOrCutsToTwelveCells) {
  EXPECT_EQ(NameField("A.DAT"), "A.DAT       ");
  EXPECT_EQ(NameField("ABCDEFGH.DAT"), "ABCDEFGH.DAT");
  EXPECT_EQ(NameField("ABCDEFGHI.DAT"), "ABCDEFGHI.D~");
  EXPECT_EQ(NameField(""), std::string(12, ' '));
}

}  // namespace
}  // namespace kavel
