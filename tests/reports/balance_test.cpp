/*
 * Presses F3 and F4 on the main screen and reads credits, debits and balance back from its cells:
 * F3 counts all entries, F4 the verified ones. A test writes its account, queues keys and then
 * calls Run. Where it runs again, it first replaces terminal_, while the account stays as written.
 */
#include <gtest/gtest.h>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

class BalanceTest : public ProgramTest {
 protected:
  std::string Credits() { return Trimmed(Text(15, 40, 11)); }
  std::string Debits() { return Trimmed(Text(15, 40, 12)); }
  std::string Balance() { return Trimmed(Text(12, 40, 14)); }
  // 0xE2 is the first byte of the box glyphs in UTF-8, so a figure touching the border is cut
  // there. With neither character found, the whole text is kept.
  static std::string Trimmed(std::string text) {
    return text.substr(0, text.find_first_of(" \xe2"));  // up to a blank or a box glyph
  }
};

// F3: 100 + 50 = 150 in and 30 + 20 + 5 = 55 out, leaving 95; the undotted entry counts as a
// debit. F4 finds one verified deposit, and its balance ends in v.
TEST_F(BalanceTest, FiguresOfAllAndOfVerifiedEntries) {
  AccountRecord undotted = Cheque(0, "03/05/87", 5);
  undotted.SetCategory("DEP");  // only " DEP " exactly is a deposit
  WriteAccount({Deposit("03/01/87", 100, "", true), Deposit("03/02/87", 50),
                Cheque(101, "03/03/87", 30), Withdrawal("03/04/87", 20), undotted});
  const struct {
    uint8_t key;
    const char *credits, *debits, *balance;
  } cases[] = {
      {scan::kF3, "$150.00", "$55.00", "$95.00"},
      {scan::kF4, "$100.00", "$0.00", "$100.00v"},
  };
  for (const auto& c : cases) {
    terminal_ = ScriptedTerminal();
    PressExtended(c.key);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Credits(), c.credits);
    EXPECT_EQ(Debits(), c.debits);
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(ColourAt(12, 14), kWhite);
    EXPECT_EQ(ColourAt(15, 11), kWhite);
    EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
    // The mark on row 22 follows the key: column 39 for F3, 52 for F4.
    const int marker = c.key == scan::kF3 ? 39 : 52;
    EXPECT_EQ(Text(marker, marker, 22), "■");
    EXPECT_EQ(ColourAt(marker, 22), kBlue);
  }
}

TEST_F(BalanceTest, EmptyAccountGivesZeros) {
  PressExtended(scan::kF4);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Credits(), "$0.00");
  EXPECT_EQ(Debits(), "$0.00");
  EXPECT_EQ(Balance(), "$0.00v");
  // Zero is still white; light red is for a balance below it.
  EXPECT_EQ(ColourAt(12, 14), kWhite);
}

TEST_F(BalanceTest, DebtIsLightRedAndFiguresAreWrittenInFull) {
  WriteAccount({Deposit("03/01/87", 10), Cheque(101, "03/03/87", 123456789.5)});
  PressExtended(scan::kF3);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Balance(), "$-123456779.50");
  EXPECT_EQ(ColourAt(12, 14), kLightRed);
  EXPECT_EQ(Debits(), "$123456789.50");
  EXPECT_EQ(Credits(), "$10.00");
}

// A figure runs over its field, the balance over the box's border; the next F3 or F4 leaves
// nothing of it: the rows are cell for cell what F4 alone draws on a fresh main screen.
TEST_F(BalanceTest, ALongerEarlierFigureLeavesNothingBehind) {
  WriteAccount({Deposit("03/01/87", 1e15), Cheque(101, "03/03/87", 1, "", true)});
  PressExtended(scan::kF3);
  EXPECT_EQ(Run(), -1);
  // The balance, 1e15 - 1, takes 19 characters from column 12 to 30 and so covers the border at
  // column 27.
  EXPECT_EQ(Text(12, 36, 14), "$999999999999999.00F3 or ");  // over the border and on
  EXPECT_EQ(Credits(), "$1000000000000000.00");

  for (const uint8_t before : {scan::kF3, scan::kF4}) {
    SCOPED_TRACE(int{before});
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF4);
    EXPECT_EQ(Run(), -1);
    // A copy, since terminal_ is replaced before the comparison below.
    const ScreenBuffer alone = Screen();
    terminal_ = ScriptedTerminal();
    PressExtended(before);
    PressExtended(scan::kF4);
    EXPECT_EQ(Run(), -1);
    // Only the cheque of $1.00 is verified, so F4 gives -1.00, and the border and the hint beside
    // it must be whole again.
    EXPECT_EQ(Text(11, 80, 14),
              " $-1.00v        ║  (F3 or F4 Updates)      ║ SORT TYPE│  ORIGINAL    ║");
    EXPECT_EQ(ColourAt(27, 14), 3);
    EXPECT_EQ(Trimmed(Text(15, 80, 11)), "$0.00");
    EXPECT_EQ(Text(15, 80, 12), "$1.00" + std::string(61, ' '));
    for (const int row : {11, 12, 14}) {
      for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(At(column, row).ch, alone.At(column, row).ch) << column << "," << row;
        EXPECT_EQ(At(column, row).attr, alone.At(column, row).attr) << column << "," << row;
      }
    }
  }
}

TEST_F(BalanceTest, FiguresStayUntilTheNextRepaint) {
  WriteAccount({Deposit("03/01/87", 10), Cheque(101, "03/03/87", 4)});
  PressExtended(scan::kF3);
  // Moving to another record is no repaint: the balance, 10 - 4 = 6, stays on the screen.
  PressExtended(scan::kPgDn);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Balance(), "$6.00");
  EXPECT_EQ(Text(8, 9, 4), "1 ");

  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF3);
  PressExtended(scan::kF5);
  Type("\r");
  EXPECT_EQ(Run(), -1);
  // Columns 12 to 26 are the whole field up to the border, blank once F5 and Enter have repainted
  // the screen.
  EXPECT_EQ(Text(12, 26, 14), std::string(15, ' '));
}

}  // namespace
}  // namespace kavel::testing
