#include <gtest/gtest.h>

#include <vector>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/scripted_terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr Key kEsc = Key::Char(27);

TEST(ReadCommandKeyTest, EscThenADigitPOrSIsAFunctionOrAltKeyAndAnyOtherKeyIsItself) {
  const struct {
    std::vector<Key> keys;
    bool extended;
    int key;
  } cases[] = {
      {{kEsc, Key::Char('1')}, true, scan::kF1},
      {{kEsc, Key::Char('5')}, true, scan::kF5},
      {{kEsc, Key::Char('9')}, true, scan::kF9},
      {{kEsc, Key::Char('0')}, true, scan::kF10},
      {{kEsc, kEsc, Key::Char('3')}, true, scan::kF3},
      {{kEsc, Key::Char('p')}, true, scan::kAltP},
      {{kEsc, Key::Char('P')}, true, scan::kAltP},
      {{kEsc, Key::Char('s')}, true, scan::kAltS},
      {{kEsc, Key::Char('S')}, true, scan::kAltS},
      {{Key::EightBitAlt(0, scan::kAltP)}, true, scan::kAltP},     // a stock xterm's Alt-P, "ð"
      {{Key::EightBitAlt(0xA2, scan::kAltS)}, true, scan::kAltS},  // its Alt-S, "ó"
      {{Key::EightBitAlt(0x82, 23)}, true, 23},                    // "é", Alt-I: no command
      {{kEsc, Key::Char('a')}, false, 'A'},
      {{kEsc, Key::Char('x')}, false, 'X'},
      {{kEsc, Key::Char('\r')}, false, '\r'},
      {{kEsc, Key::Extended(scan::kHome)}, true, scan::kHome},
      {{Key::Char('3')}, false, '3'},  // a digit alone is no function key
      {{Key::Extended(scan::kF2)}, true, scan::kF2},
  };
  for (const auto& c : cases) {
    ScriptedTerminal terminal;
    for (const Key& key : c.keys) terminal.Press(key);
    Console console(terminal);
    const CommandKeyRead read = ReadCommandKey(console);
    EXPECT_EQ(read.extended, c.extended) << c.key;
    EXPECT_EQ(read.key, c.key);
    EXPECT_TRUE(terminal.ScriptDone());
  }
}

using EscDigitTest = ProgramTest;

// Typed by hand, Esc and 3 come as two bursts with a pause between: the decoder makes the Esc
// a key of its own, and the loop still takes the pair for F3.
TEST_F(EscDigitTest, EscAndADigitTypedSlowlyRunTheFunctionKey) {
  WriteAccount({Deposit("03/01/87", 100), Cheque(101, "03/03/87", 30)});
  for (const Key& key : DecodeKeys("\x1b")) Press(key);
  terminal_.PressAfterPause(Key::Char('3'), 2000);
  EXPECT_EQ(Run(), -1);
  EXPECT_GE(terminal_.SleptMs(), 2000);
  EXPECT_EQ(Text(12, 17, 14), "$70.00");  // the balance of F3
  EXPECT_EQ(Text(39, 39, 22), "■");
  EXPECT_EQ(ColourAt(39, 22), kBlue);
}

// In a prompt Esc keeps its meaning: it erases the line, and the digit after it is typed.
TEST_F(EscDigitTest, InAPromptEscStillErasesTheLine) {
  std::vector<AccountRecord> entries;
  for (int i = 1; i <= 5; ++i) entries.push_back(Cheque(100 + i, "03/05/87", i));
  WriteAccount(entries);
  Type("G12");
  Press(kEsc);
  terminal_.PressAfterPause(Key::Char('3'), 2000);
  Type("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(8, 9, 4), "3 ");
  EXPECT_EQ(Row(14).find('$'), std::string::npos);  // no F3 ran: no balance
}

TEST_F(EscDigitTest, EscThenXEndsTheProgram) {
  Press(kEsc);
  terminal_.PressAfterPause(Key::Char('x'), 2000);
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace kavel::testing
