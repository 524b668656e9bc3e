#include "console/console.h"

#include <gtest/gtest.h>

#include "console/number_format.h"
#include "console/scripted_terminal.h"
#include "support/colours.h"

namespace kavel {
namespace {

using namespace kavel::colours;

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { console.SetTextMode80x25(); }
  std::string Row(int row) const { return console.Screen().RowText(row); }

  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(ConsoleTest, TextWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  console.MoveCursor(1, 1);
  console.WriteText("top");
  console.SetWindow(11, 5, 15, 6);  // five columns, two rows
  console.SetTextColor(kRed);
  console.WriteText("abcdefghijklm");
  EXPECT_EQ(console.Screen().Text(11, 15, 5), "fghij");
  EXPECT_EQ(console.Screen().Text(11, 15, 6), "klm  ");
  EXPECT_EQ(console.Screen().Text(1, 3, 1), "top");
  EXPECT_EQ(console.Screen().Text(10, 16, 4), "       ");
  // The new row of a scroll is blank in the current attribute.
  EXPECT_EQ(console.Screen().At(15, 6).attr, Attr(kRed));
  EXPECT_EQ(console.WhereX(), 4);
  EXPECT_EQ(console.WhereY(), 2);
  console.WriteLineEnd();
  EXPECT_EQ(console.Screen().Text(11, 15, 5), "klm  ");
  EXPECT_EQ(console.WhereY(), 2);
}

TEST_F(ConsoleTest, InvalidWindowsAndPositionsAreIgnored) {
  console.SetWindow(10, 10, 20, 12);
  console.SetWindow(5, 5, 4, 6);    // left of its left
  console.SetWindow(1, 1, 81, 25);  // wider than the screen
  console.MoveCursor(3, 2);
  console.MoveCursor(12, 1);  // outside the window
  console.MoveCursor(0, 1);
  console.WriteText("x");
  EXPECT_EQ(console.Screen().At(12, 11).ch, 'x');
}

// The attribute bytes themselves: bits 0-3 foreground, 4-6 background, 7 blink.
TEST_F(ConsoleTest, ColoursAndBlink) {
  console.SetTextBackground(9);  // mod 8
  console.SetTextColor(26);      // 10 with blink
  EXPECT_EQ(console.TextAttr(), 0x80 | 0x10 | 10);
  console.SetTextColor(14);  // a colour below 16 clears the blink
  EXPECT_EQ(console.TextAttr(), 0x10 | 14);
  console.ClearScreen();
  EXPECT_EQ(console.Screen().At(80, 25).attr, 0x1E);
}

TEST_F(ConsoleTest, NumbersAndWidths) {
  console.WriteText("ab", 5);
  console.WriteText(int64_t{-42}, 4);
  console.WriteText("toolong", 3);
  console.WriteAmount(1234.5);
  console.WriteAmount(-3, 7);
  EXPECT_EQ(console.Screen().Text(1, 30, 1), "   ab -42toolong1234.50  -3.00");
}

TEST(FormatAmountTest, TwoDecimalsRoundedHalfAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.00"},
      {12.5, "12.50"},
      {-250.75, "-250.75"},
      {0.125, "0.13"},
      {-0.125, "-0.13"},
      {0.375, "0.38"},
      {2.675, "2.67"},  // 2.675 is stored just below the half
      {-0.001, "0.00"},
      {-0.0, "0.00"},
      {9.995, "9.99"},
      {9.9951, "10.00"},
      {99999999999.99, "99999999999.99"},
      {1e20, "100000000000000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value), c.text) << c.value;
}

class InputLineTest : public ConsoleTest {
 protected:
  std::string Input(std::vector<Key> keys, int maxLength = 255) {
    for (const Key& key : keys) terminal.Press(key);
    return console.InputLine(maxLength);
  }
  static std::vector<Key> Keys(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
    return keys;
  }
};

TEST_F(InputLineTest, EditingKeys) {
  const struct {
    const char* keys;
    const char* result;
    const char* echo;
  } cases[] = {
      {"abc\r", "abc", "abc"},
      {"abc\bd\r", "abd", "abd"},
      {"abc\x13\x13x\r", "ax", "ax"},      // Ctrl-S erases like Backspace
      {"\b\bab\r", "ab", "ab"},            // nothing to erase
      {"abc\033de\r", "de", "de"},         // Esc erases the line
      {"abc\001f\r", "f", "f"},            // so does Ctrl-A
      {"a\x02\x03\x07\tb\r", "ab", "ab"},  // other control keys do nothing, Ctrl-C too
      {"\r", "", ""},
  };
  for (const auto& c : cases) {
    console.MoveCursor(1, 3);
    console.WriteText(std::string(20, ' '));
    console.MoveCursor(1, 3);
    EXPECT_EQ(Input(Keys(c.keys)), c.result) << c.keys;
    EXPECT_EQ(console.Screen().Text(1, 5, 3), (c.echo + std::string(5 - strlen(c.echo), ' ')));
    EXPECT_EQ(console.WhereX(), 1);  // Enter moves to the start of the next row
    EXPECT_EQ(console.WhereY(), 4);
  }
}

TEST_F(InputLineTest, CtrlDAndCtrlFRetypeThePreviousLine) {
  EXPECT_EQ(Input(Keys("hello\r")), "hello");
  EXPECT_EQ(Input(Keys("\x04\x04\r")), "he");
  EXPECT_EQ(Input(Keys("\x06\r")), "he");  // the previous line is now "he"
  EXPECT_EQ(Input(Keys("world\r")), "world");
  EXPECT_EQ(Input(Keys("W\x06\r")), "World");
  EXPECT_EQ(Input(Keys("World!!\x04\r")), "World!!");  // nothing left to re-type
}

TEST_F(InputLineTest, LimitsAndExtendedKeys) {
  std::vector<Key> keys = Keys(std::string(130, 'x'));
  keys.push_back(Key::Char('\r'));
  EXPECT_EQ(Input(keys), std::string(126, 'x'));
  EXPECT_EQ(Input(Keys("abcdef\r"), 4), "abcd");
  EXPECT_EQ(Input({Key::Char('1'), Key::Extended(59), Key::Extended(73), Key::Char('2'),
                   Key::Char('\r')}),
            "12");
}

TEST_F(InputLineTest, MaskedInputEchoesAsterisks) {
  console.MoveCursor(1, 5);
  terminal.Type("pw\x13q\r");
  EXPECT_EQ(console.InputLine(12, /*masked=*/true), "pq");
  EXPECT_EQ(console.Screen().Text(1, 3, 5), "** ");
}

TEST_F(InputLineTest, CtrlCEndsALineOnlyWhereAskedTo) {
  terminal.Type("ab\x03");
  EXPECT_EQ(console.InputLineUnlessCtrlC(12, /*masked=*/true), std::nullopt);
  terminal.Type("ab\x03\r");
  EXPECT_EQ(console.InputLine(12, /*masked=*/true), "ab");
}

TEST_F(InputLineTest, EscEndsALineOnlyWhereAskedTo) {
  terminal.Type("12.50\033");
  EXPECT_EQ(console.InputLineUnlessEscape(255), std::nullopt);
  terminal.Type("\033");
  EXPECT_EQ(console.InputLineUnlessEscape(255), std::nullopt);  // on an empty line too
  terminal.Type(
      "12\b3\x01"
      "45\r");
  EXPECT_EQ(console.InputLineUnlessEscape(255), "45");  // the other editing keys as ever
}

// A value typed over a field replaces all of it once the first character comes; Backspace
// puts the fill back, beyond the field a blank. The field here is columns 2 to 10.
TEST_F(InputLineTest, AFieldIsReplacedWholeByWhatIsTyped) {
  const struct {
    const char* keys;
    uint8_t fill;
    const char* shown;
  } cases[] = {
      {"\r", ' ', "$200.00       |"},  // Enter alone leaves the old value
      {"\x1b\r", ' ', "$200.00       |"},
      {"7\r", ' ', "$7            |"},
      {"7\b\r", ' ', "$             |"},
      {"12345678901\r", ' ', "$12345678901  |"},
      {"12345678901\b\b\b\r", '.', "$12345678.    |"},
      {"1\x04\r", '.', "$12.......    |"},  // Ctrl-D re-types from the previous line
  };
  for (const auto& c : cases) {
    console.SetTextColor(kLightGrey);
    console.MoveCursor(1, 3);
    console.WriteText("$200.00       |");
    console.SetTextColor(kWhite);
    console.MoveCursor(2, 3);
    for (const Key& key : Keys(c.keys)) terminal.Press(key);
    console.InputField(255, 9, c.fill);
    EXPECT_EQ(console.Screen().Text(1, 15, 3), c.shown) << c.keys;
  }
  // The fill keeps the field's look (a template's grey); what is typed has the current colour.
  EXPECT_EQ(console.Screen().At(2, 3).attr, Attr(kWhite));
  EXPECT_EQ(console.Screen().At(10, 3).attr, Attr(kLightGrey));
}

TEST_F(ConsoleTest, ExtendedKeysArriveAsZeroThenTheScanCode) {
  terminal.PressExtended(68);
  terminal.Type("a");
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.GetKey(), 0);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.GetKey(), 68);
  EXPECT_EQ(console.GetKey(), 'a');
  EXPECT_FALSE(console.KeyWaiting());
}

// A stock xterm's Alt-S is "ó" and its Alt-P "ð", which code page 437 lacks: in a line and
// for GetKey the one is a letter and the other no key; only GetCommandKey makes Alt keys of
// them.
TEST_F(InputLineTest, EightBitAltLettersAreLettersExceptForTheCommandLoop) {
  const Key altS = Key::EightBitAlt(0xA2, 31), altP = Key::EightBitAlt(0, 25);
  EXPECT_EQ(Input({Key::Char('a'), altS, altP, Key::Char('b'), Key::Char('\r')}),
            "a\xA2"
            "b");
  for (const Key& key : {altP, altS, Key::Char('x')}) terminal.Press(key);
  EXPECT_EQ(console.GetKey(), 0xA2);  // the Alt-P before it is skipped
  EXPECT_EQ(console.GetKey(), 'x');
  for (const Key& key : {altP, altS, Key::Char('x')}) terminal.Press(key);
  const int expected[] = {0, 25, 0, 31, 'x'};
  for (int code : expected) EXPECT_EQ(console.GetCommandKey(), code);
}

TEST_F(ConsoleTest, TheScreenIsHandedOnBeforeEveryWait) {
  console.WriteText("before key");
  terminal.Type("k");
  console.GetKey();
  EXPECT_EQ(terminal.Shown().Text(1, 10, 1), "before key");
  console.WriteText(" pause");
  console.Pause(5);
  EXPECT_EQ(terminal.Shown().Text(11, 16, 1), " pause");
  EXPECT_EQ(terminal.SleptMs(), 5);
}

// A scripted terminal whose clock stands still unless the test moves it.
class StillClockTerminal : public ScriptedTerminal {
 public:
  int64_t NowMs() override { return nowMs; }
  int64_t nowMs = 1000;
};

// However fast a loop polls, the terminal is asked about once a millisecond; in between the
// answer is no, and a key that came is seen at the first poll of the next millisecond.
TEST(KeyWaitingTest, TheTerminalIsAskedAboutOnceAMillisecond) {
  StillClockTerminal terminal;
  Console console(terminal);
  for (int i = 0; i < 100000; ++i) EXPECT_FALSE(console.KeyWaiting());
  EXPECT_EQ(terminal.PollCount(), 1);

  terminal.Type("k");
  EXPECT_FALSE(console.KeyWaiting());
  terminal.nowMs += 1;
  int calls = 1;
  while (!console.KeyWaiting()) ++calls;
  EXPECT_LE(calls, 4096);
  EXPECT_EQ(terminal.PollCount(), 2);
  EXPECT_EQ(console.GetKey(), 'k');

  // After a key is read every poll asks again at first.
  terminal.nowMs += 1;
  terminal.Type("j");
  EXPECT_TRUE(console.KeyWaiting());
}

// The check after a loop asks the terminal even within the millisecond the loop last asked.
TEST(KeyWaitingTest, KeyWaitingNowAlwaysAsks) {
  StillClockTerminal terminal;
  Console console(terminal);
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(console.KeyWaiting());
  terminal.Type("k");
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_TRUE(console.KeyWaitingNow());
  EXPECT_TRUE(console.KeyWaiting());  // it stays waiting until read
  EXPECT_EQ(console.GetKey(), 'k');
  EXPECT_FALSE(console.KeyWaitingNow());
}

TEST(KeyWaitingTest, AScriptedKeyComesAfterItsNumberOfPolls) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.PressAfterPolls(Key::Char('s'), 5);
  for (int poll = 1; poll <= 5; ++poll) EXPECT_FALSE(console.KeyWaiting()) << poll;
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_TRUE(console.KeyWaiting());  // it stays waiting until read
  EXPECT_EQ(terminal.PollCount(), 6);
  EXPECT_EQ(console.GetKey(), 's');
}

// A progress display is drawn only when the screen is handed on, every 40 ms at most.
TEST(KeyWaitingTest, ProgressIsDrawnRightBeforeTheScreenIsHandedOn) {
  ScriptedTerminal terminal;  // a poll takes a virtual millisecond
  Console console(terminal);
  int step = 0, draws = 0;
  const auto draw = [&] {
    ++draws;
    console.MoveCursor(1, 1);
    console.WriteText(int64_t{step});
  };
  for (step = 1; step <= 400; ++step) console.KeyWaiting(draw);
  EXPECT_EQ(draws, 9);  // at 40, 80, ... 360 ms
  EXPECT_EQ(terminal.ShowCount(), 9);
  EXPECT_EQ(terminal.Shown().Text(1, 3, 1), "361");
}

}  // namespace
}  // namespace kavel
