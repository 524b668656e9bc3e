#include <gtest/gtest.h>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr const char* kPausePrompt = "Hit 'Q' to quit, [spacebar] to continue.";
constexpr const char* kReturnPrompt = "Hit [spacebar] to return.";
const std::string kEndMarker = "                               ──── END ──── ";

class ViewEntriesTest : public ProgramTest {
 protected:
  // Entries 1..n: cheque i of i dollars, so the subtotal after entry k is -k(k+1)/2.
  void WriteCheques(int n) {
    std::vector<AccountRecord> entries;
    for (int i = 1; i <= n; ++i) entries.push_back(Cheque(100 + i, "03/05/87", i));
    WriteAccount(entries);
  }
  void View(std::string_view answer) {
    PressExtended(scan::kF10);
    Type(answer);
  }
  // The record number and subtotal columns of a page row, e.g. "    7  -28.00".
  std::string RecordAndSubtotal(int row) { return Text(1, 5, row) + Text(32, 41, row); }
  std::string Prompt() {
    std::string text = Text(3, 78, 20);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(ViewEntriesTest, FirstPageFromSevenOfTwentyAndTheEnd) {
  WriteCheques(20);
  View("7\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(1, 52, 6), "  REC  NUM     DATE      AMOUNT  SUBTOTAL  VER  MEMO");
  EXPECT_EQ(ColourAt(3, 6), kGreen);
  EXPECT_EQ(RecordAndSubtotal(7), "    7    -28.00");
  EXPECT_EQ(Row(7).substr(0, 48), "    7  107   03/05/87      7.00    -28.00   N   ");
  EXPECT_EQ(ColourAt(1, 7), kLightGreen);
  EXPECT_EQ(RecordAndSubtotal(16), "   16   -136.00");
  EXPECT_EQ(Prompt(), kPausePrompt);

  terminal_ = ScriptedTerminal();
  View("7\r ");
  EXPECT_EQ(Run(), -1);
  // Later lines come in on row 16 and scroll the page up; the heading stays.
  EXPECT_EQ(Text(1, 52, 6), "  REC  NUM     DATE      AMOUNT  SUBTOTAL  VER  MEMO");
  EXPECT_EQ(RecordAndSubtotal(7), "   12    -78.00");
  EXPECT_EQ(RecordAndSubtotal(15), "   20   -210.00");
  EXPECT_EQ(Row(16), kEndMarker + std::string(35, ' '));
  EXPECT_EQ(ColourAt(32, 16), kYellow);
  EXPECT_EQ(Prompt(), kReturnPrompt);
}

TEST_F(ViewEntriesTest, ExactlyTenEntriesPauseBeforeTheEndMarker) {
  WriteCheques(10);
  View("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RecordAndSubtotal(7), "    1     -1.00");
  EXPECT_EQ(RecordAndSubtotal(16), "   10    -55.00");
  EXPECT_EQ(Prompt(), kPausePrompt);

  terminal_ = ScriptedTerminal();
  View("\r ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RecordAndSubtotal(7), "    2     -3.00");
  EXPECT_EQ(RecordAndSubtotal(15), "   10    -55.00");
  EXPECT_EQ(Row(16), kEndMarker + std::string(35, ' '));
  EXPECT_EQ(Prompt(), kReturnPrompt);
}

TEST_F(ViewEntriesTest, QAtAPauseEndsTheViewAtOnce) {
  WriteCheques(30);
  for (const char* quit : {"Q", "q"}) {
    terminal_ = ScriptedTerminal();
    View(std::string("\r") + quit);
    EXPECT_EQ(Run(), -1);
    // Back at the command loop: the main screen is repainted and shows the current entry.
    EXPECT_EQ(Text(2, 6, 6), " NUM ");
    EXPECT_EQ(Text(3, 5, 7), "130");
    EXPECT_EQ(Prompt(), "");
  }
}

TEST_F(ViewEntriesTest, StartNumbersThatNameNoEntry) {
  WriteCheques(3);
  const struct {
    const char* answer;
    int endMarkerRow;
  } cases[] = {
      {"4\r", 7},     // one past the last entry: all summed, none shown
      {"999\r", 7},   // beyond that: the same
      {"-5\r", 10},   // below 1: from the first entry
      {"abc\r", 10},  // not a number: from the first entry
      {"2 \r", 10},   // a number and a blank: from the first entry
      {"$2\r", 9},    // hexadecimal 2
  };
  for (const auto& c : cases) {
    terminal_ = ScriptedTerminal();
    View(c.answer);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(1, 45, c.endMarkerRow), kEndMarker) << c.answer;
    EXPECT_EQ(Prompt(), kReturnPrompt);
  }
}

TEST_F(ViewEntriesTest, EmptyAccountShowsHeadingAndEndMarker) {
  View("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(1, 52, 6), "  REC  NUM     DATE      AMOUNT  SUBTOTAL  VER  MEMO");
  EXPECT_EQ(Text(1, 45, 7), kEndMarker);
  EXPECT_EQ(Row(8), std::string(80, ' '));
  EXPECT_EQ(Prompt(), kReturnPrompt);
}

}  // namespace
}  // namespace kavel::testing
