#include <gtest/gtest.h>

#include <string>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

class CalculatorCommandTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteAccount({Cheque(101, "03/05/87", 12.5, "Rent")});
  }
};

TEST_F(CalculatorCommandTest, ShowsTheLegendThePromptAndTheResultUntilAKey) {
  Type("c2+3*4\r");
  EXPECT_EQ(Run(), -1);

  EXPECT_EQ(Row(18),
            "│ KAVEL TRACKER CALCULATOR options:    +  -  *  /  (  )   │ Output: nnn...n.nn │");
  EXPECT_EQ(ColourAt(2, 18), kLightCyan);
  EXPECT_EQ(ColourAt(58, 18), kLightCyan);
  EXPECT_EQ(ColourAt(61, 18), kLightCyan);
  EXPECT_EQ(ColourAt(78, 18), kLightCyan);

  EXPECT_EQ(Row(20), "│ Enter expression (CR=ABORT):  2+3*4 = 14.00" + std::string(34, ' ') + "│");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(ColourAt(32, 20), kYellow);
  EXPECT_EQ(ColourAt(33, 20), kWhite);  // the expression
  EXPECT_EQ(ColourAt(41, 20), kWhite);  // the result
}

// The key that ends the display is the calculator's own: X does not end the program, and the
// main screen comes back.
// An extended key is taken whole: the scan code of Home, 71, is a "G" and would ask for a record.
TEST_F(CalculatorCommandTest, AnyKeyEndsTheDisplayAndRunsNoCommand) {
  const Key keys[] = {Key::Char('X'), Key::Char('x'), Key::Char('A'), Key::Extended(71)};
  for (const Key& key : keys) {
    SCOPED_TRACE(::testing::Message() << "key " << int{key.ch} << "/" << int{key.scan});
    terminal_ = ScriptedTerminal();
    Type("C2+3*4\r");
    Press(key);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(2, 57, 18), "(H)elp (A)dd (B)ack (C)alc (D)el (G)o (M)od (V)er e(X)it");
    EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
    EXPECT_EQ(Text(3, 5, 7), "101");
  }
}

TEST_F(CalculatorCommandTest, ShowsErrorForADivisionByZero) {
  Type("C1/0\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 43, 20), "Enter expression (CR=ABORT):  1/0 = Error");
}

// A result of hundreds of digits runs on over the rows below the prompt line; even after the
// longest line the calculator takes, it ends before the screen's last cell, so nothing scrolls.
TEST_F(CalculatorCommandTest, AHugeResultShowsAllItsDigitsWithoutScrollingTheScreen) {
  const std::string expression = "-(1E38^8)" + std::string(117, ' ');  // 126 characters
  Type("C" + expression + "\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 41, 20), "Enter expression (CR=ABORT):  -(1E38^8)");
  const std::string rest =
      Text(1, 80, 21) + Text(1, 80, 22) + Text(1, 80, 23) + Text(1, 80, 24) + Text(1, 80, 25);
  const size_t equals = rest.find(" = -");
  ASSERT_NE(equals, std::string::npos) << rest;
  const std::string result = rest.substr(equals + 3, rest.find(".00") + 3 - equals - 3);
  EXPECT_EQ(result.size(), 1 + 304 + 3u) << result;
  EXPECT_EQ(result.substr(0, 6), "-99999");  // the nearest Real48 of 1E38 is a little below it
  EXPECT_EQ(Row(1).substr(0, 29), "                KAVEL TRACKER");  // not scrolled up
}

// Enter alone waits for no key: the X after it is the loop's own and ends the program.
TEST_F(CalculatorCommandTest, EnterAloneReturnsAtOnce) {
  Type("C\rX");
  EXPECT_EQ(Run(), 0);
}

// A line of blanks is not empty: it is evaluated and the result waits for its key.
TEST_F(CalculatorCommandTest, BlankLineIsEvaluated) {
  Type("C   \r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 42, 20), std::string("Enter expression (CR=ABORT):  ") + "   " + " = 0.00");
}

}  // namespace
}  // namespace kavel::testing
