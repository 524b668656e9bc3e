/*
 * Runs the whole program on scripted keys and checks what the screen shows when the run ends. The
 * fixture writes a five-entry account first; a test then queues keys, calls Run and reads text,
 * colours or the cursor from the terminal. Run gives -1 when the script runs out with the program
 * still waiting for a key, and 0 when X ended it. Tests that loop over cases put in a fresh
 * terminal for each, so no keys or screen text carry over.
 */
#include <gtest/gtest.h>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

class NavigationTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::vector<AccountRecord> entries;
    // Entry i gets cheque number 100 + i, so a record number read from the screen cannot be
    // confused with a cheque number.
    for (int i = 1; i <= 5; ++i) entries.push_back(Cheque(100 + i, "03/05/87", i));
    WriteAccount(entries);
  }
  // The record number shown after the keys.
  std::string Shown() { return Text(8, 9, 4); }
};

// Every case starts at entry 5, so PgUp and + step forward and wrap to 1, while PgDn and - step
// back: two - lead from 5 to 3.
TEST_F(NavigationTest, KeysMoveWithWrapAround) {
  const struct {
    std::vector<Key> keys;
    const char* shown;
  } cases[] = {
      {{}, "5 "},  // the last entry comes first
      {{Key::Extended(scan::kPgUp)}, "1 "},
      {{Key::Extended(scan::kHome), Key::Extended(scan::kPgDn)}, "5 "},
      {{Key::Extended(scan::kHome)}, "1 "},
      {{Key::Extended(scan::kHome), Key::Extended(scan::kEnd)}, "5 "},
      {{Key::Extended(scan::kHome), Key::Extended(scan::kPgUp)}, "2 "},
      {{Key::Extended(scan::kPgDn)}, "4 "},
      {{Key::Char('+')}, "1 "},
      {{Key::Char('-'), Key::Char('-')}, "3 "},
      // Unbound keys and scan codes select nothing.
      {{Key::Char('Q'), Key::Char('z'), Key::Extended(scan::kUp), Key::Char('\r')}, "5 "},
  };
  for (const auto& c : cases) {
    terminal_ = ScriptedTerminal();
    for (const Key& key : c.keys) Press(key);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(NavigationTest, AFullAccountWrapsFromItsLastEntryToTheFirst) {
  // 32767 is the largest signed 16-bit number, so the step past the last entry must wrap without
  // relying on 32768.
  WriteAccount(std::vector<AccountRecord>(32767, Deposit("03/05/87", 1)));
  for (const Key key : {Key::Extended(scan::kPgUp), Key::Char('+')}) {
    terminal_ = ScriptedTerminal();
    Press(key);
    EXPECT_EQ(Run(), -1);
    // The four blanks show that no digit of 32767 is left behind the 1.
    EXPECT_EQ(Text(8, 12, 4), "1    ");
  }
}

// The answer is cut to 16 bits before it is clamped: 65539 - 65536 = 3, where clamping first would
// give 5. Answers that do not parse count as 0 and so end at 1.
TEST_F(NavigationTest, GoToRecordClampsItsAnswer) {
  const struct {
    const char* answer;
    const char* shown;
  } cases[] = {
      {"3", "3 "}, {"99", "5 "}, {"0", "1 "},  {"-4", "1 "},    {"word", "1 "},
      {"", "1 "},  {"2 ", "1 "}, {"$2", "2 "}, {"65539", "3 "},  // wraps to 3
  };
  for (const auto& c : cases) {
    terminal_ = ScriptedTerminal();
    Type(std::string("g") + c.answer + "\r");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Shown(), c.shown) << "answer '" << c.answer << "'";
    EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
  }
}

TEST_F(NavigationTest, GoToRecordPromptsInYellow) {
  // Without Enter the script ends inside the prompt, which leaves its text and cursor on the
  // screen to be checked.
  Type("G");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 22, 20), "What record number? ");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(terminal_.CursorColumn(), 23);
}

TEST_F(NavigationTest, FunctionKeysMarkThemselvesAndRepaint) {
  // F9's marker blinks light green while the listing runs; the repaint afterwards puts the
  // blue marker back.
  PressExtended(scan::kF9);
  Type("\r ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(ColourAt(52, 23), kBlue);
  EXPECT_EQ(Shown(), "5 ");
}

// F3's figures stay on the screen until a command repaints it.
TEST_F(NavigationTest, OnlyCommandsThatRepaintRemoveTheBalance) {
  const struct {
    std::vector<Key> keys;
    bool figuresStay;
  } cases[] = {
      {{Key::Char('g'), Key::Char('2'), Key::Char('\r')}, true},
      {{Key::Char('v')}, true},
      {{Key::Extended(scan::kHome), Key::Extended(scan::kPgUp), Key::Char('-')}, true},
      {{Key::Char('d'), Key::Char('\r')}, false},
      {{Key::Char('c'), Key::Char('\r')}, false},
  };
  // The account with entries has to come first, because the empty one replaces it for the rest of
  // the test.
  for (const bool empty : {false, true}) {
    if (empty) WriteAccount({});
    for (const auto& c : cases) {
      terminal_ = ScriptedTerminal();
      PressExtended(scan::kF3);
      for (const Key& key : c.keys) Press(key);
      EXPECT_EQ(Run(), -1);
      EXPECT_EQ(Text(12, 12, 14) == "$", c.figuresStay) << c.keys.front().ch << " empty " << empty;
      EXPECT_EQ(ColourAt(39, 22), kBlue);
    }
  }
}

TEST_F(NavigationTest, XEndsWithTheSignOffLine) {
  Type("x");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Row(1).substr(0, 18), "KAVEL TRACKER v3.1");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' '));
  EXPECT_EQ(terminal_.CursorRow(), 4);
}

TEST_F(NavigationTest, XAtACommandsOwnPromptDoesNotEndTheProgram) {
  Type("GX\r");  // X as the answer to G
  EXPECT_EQ(Run(), -1);
  // The X was read as an answer that is no number, so G went to entry 1.
  EXPECT_EQ(Shown(), "1 ");
}

}  // namespace
}  // namespace kavel::testing
