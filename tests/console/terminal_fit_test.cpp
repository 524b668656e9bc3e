/*
 * Pins down what happens as the terminal gets smaller: whether the screen fits, which of its rows
 * is shown first, and how the notice for a terminal that is too small is broken into lines. Sizes
 * are passed as rows, then columns, while the notice's text names columns first. The wrapping
 * cases rebuild the text from its lines, so a lost or repeated word shows up.
 */
#include "console/terminal_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace kavel {
namespace {

TEST(TerminalFitTest, TheScreenNeedsEightyColumnsAndTwentyFourRows) {
  const struct {
    int rows, columns;
    bool fits;
  } cases[] = {
      {25, 80, true},  {24, 80, true},  {60, 200, true}, {24, 79, false},
      {23, 80, false}, {20, 60, false}, {0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenFits(c.rows, c.columns), c.fits) << c.columns << "x" << c.rows;
  }
}

TEST(TerminalFitTest, TwentyFourRowsFollowTheCursorOntoRowTwentyFive) {
  const struct {
    int rows, cursorRow, firstShown;
  } cases[] = {
      {24, 25, 2}, {24, 24, 1}, {24, 20, 1}, {24, 1, 1}, {25, 25, 1}, {40, 25, 1},
  };
  // The view moves only when the cursor would fall below it: with 24 rows, cursor row 25 gives 25
  // - 24 + 1 = 2, while row 24 still gives 1.
  for (const auto& c : cases) {
    EXPECT_EQ(FirstShownRow(c.rows, c.cursorRow), c.firstShown)
        << c.rows << " rows, cursor on " << c.cursorRow;
  }
}

std::string Joined(const std::vector<std::string>& lines, const std::string& separator) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : separator) + line;
  return out;
}

TEST(TerminalFitTest, TheNoticeIsWrappedAtWordsToTheTerminalWidth) {
  const std::string text =
      "KAVEL TRACKER needs a terminal of at least 80x24 (this one is 60x20). Enlarge it, or "
      "press Ctrl-C to leave.";
  const std::vector<std::string> lines = SmallTerminalNotice(20, 60);
  EXPECT_EQ(Joined(lines, " "), text);
  ASSERT_EQ(lines.size(), 2u);
  // This line has 58 characters; " is" would make it 61, too long for 60 columns.
  EXPECT_EQ(lines[0], "KAVEL TRACKER needs a terminal of at least 80x24 (this one");
  EXPECT_EQ(SmallTerminalNotice(24, 79).size(), 2u);
  EXPECT_EQ(SmallTerminalNotice(10, 200),
            std::vector<std::string>{
                "KAVEL TRACKER needs a terminal of at least 80x24 (this one is 200x10). Enlarge "
                "it, or press Ctrl-C to leave."});
}

TEST(TerminalFitTest, OnATinyTerminalLongWordsAreCut) {
  for (int columns : {1, 2, 5, 9}) {
    const std::vector<std::string> lines = SmallTerminalNotice(5, columns);
    std::string letters;
    for (const std::string& line : lines) {
      // The last column stays free, except that a one-column terminal still gets one character per
      // line.
      EXPECT_LE(static_cast<int>(line.size()), std::max(columns - 1, 1)) << line;
      EXPECT_FALSE(line.empty());
      for (char c : line) {
        if (c != ' ') letters += c;
      }
    }
    EXPECT_EQ(letters.substr(0, 12), "KAVELTRACKER") << columns;
    EXPECT_EQ(letters.substr(letters.size() - 6), "leave.") << columns;
  }
}

}  // namespace
}  // namespace kavel
