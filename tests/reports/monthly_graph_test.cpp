#include <gtest/gtest.h>

#include "console/monochrome.h"
#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr uint8_t kFull = 0xDB, kHalf = 0xDC;

class MonthlyGraphTest : public ProgramTest {
 protected:
  void Graph(std::string_view year) {
    PressExtended(scan::kF10);
    Type("0\r");
    Type(year);
  }
  // A bar column from the base row (15) up: one character per row, '#' full block, 'h' half
  // block, '_' base mark, ' ' blank; with the colour each cell must have (all of one bar).
  ::testing::AssertionResult Bar(int column, std::string_view bottomUp, int colour) {
    for (size_t k = 0; k < 10; ++k) {
      const int row = 15 - static_cast<int>(k);
      const char want = k < bottomUp.size() ? bottomUp[k] : ' ';
      const uint8_t ch = At(column, row).ch;
      const char got = ch == kFull ? '#' : ch == kHalf ? 'h' : static_cast<char>(ch);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "column " << column << " row " << row << ": '" << got << "' not '" << want << "'";
      }
      if (want != ' ' && ColourAt(column, row) != colour) {
        return ::testing::AssertionFailure()
               << "column " << column << " row " << row << ": colour " << ColourAt(column, row);
      }
    }
    return ::testing::AssertionSuccess();
  }
  std::string Prompt() {
    std::string text = Text(3, 78, 20);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Half rows of a bar from the base row up, as drawn in colour or in monochrome: a lit cell
  // counts two, a lit lower half one.
  int HalfRows(int column, bool monochrome) {
    int halfRows = 0;
    for (int row = 15; row >= 6; --row) {
      const Cell cell = At(column, row);
      if (!monochrome) {
        halfRows += cell.ch == kFull ? 2 : cell.ch == kHalf ? 1 : 0;
        continue;
      }
      const MonochromeCell drawn = Monochrome(cell);
      const bool lit = drawn.ch == kFull || drawn.ch == 0xB2 || drawn.ch == 0xB1;
      halfRows += drawn.ch == kHalf || (lit && drawn.lowerHalf) ? 1 : lit ? 2 : 0;
    }
    return halfRows;
  }
  void WriteSmallYear();
};

void MonthlyGraphTest::WriteSmallYear() {
  AccountRecord depositByNumber = Withdrawal("06/10/87", 20);
  depositByNumber.SetCheckNo(-1);  // the series follow CheckNo, not Category
  WriteAccount({
      Deposit("01/15/87", 400),      // the highest total: ten full rows
      Cheque(101, "02/01/87", 104),  // 5.2 half-rows: 5
      Withdrawal("03/01/87", 60),    // with the next, 110: 5.5 half-rows, 6
      Withdrawal("03/02/87", 50),
      Cheque(0, "04/01/87", 10),      // a cheque numbered 0 is no cheque of its own
      Deposit("05/01/87", 8),         // 0.4 half-rows: the base mark stays
      depositByNumber,                // one half-row
      Deposit("07/01/86", 5000),      // another year counts nowhere, not in the scale
      Cheque(102, "13/01/87", 9000),  // no month 13
      Cheque(103, "12/01/87", 600),   // cheques alone rise above the scale when
      Withdrawal("12/02/87", -300),   // a withdrawal below zero offsets them
      Deposit("12/03/87", -600),      // a total below zero draws no bar
  });
}

TEST_F(MonthlyGraphTest, BarsOfASmallYear) {
  WriteSmallYear();
  Graph("1987\r");
  EXPECT_EQ(Run(), -1);

  EXPECT_TRUE(Bar(6, "##########", 2));
  EXPECT_TRUE(Bar(7, "_", 12));
  EXPECT_TRUE(Bar(8, "_", 5));
  EXPECT_TRUE(Bar(12, "_", 2));
  EXPECT_TRUE(Bar(13, "##h", 12));
  EXPECT_TRUE(Bar(14, "##h", 5));
  EXPECT_TRUE(Bar(19, "###", 12));
  EXPECT_TRUE(Bar(20, "_", 5));
  EXPECT_TRUE(Bar(25, "h", 12));
  EXPECT_TRUE(Bar(26, "_", 5));
  EXPECT_TRUE(Bar(30, "_", 2));
  EXPECT_TRUE(Bar(36, "h", 2));
  EXPECT_TRUE(Bar(72, "_", 2));
  EXPECT_TRUE(Bar(73, "#######h", 12));
  EXPECT_TRUE(Bar(74, "##########", 5));  // 600 of 400: cut at the top row

  EXPECT_EQ(Text(3, 60, 4), "  ▄▄ Deposits    ▄▄ Checks/Withdrawals    ▄▄ Checks (only)");
  EXPECT_EQ(ColourAt(5, 4), kGreen);
  EXPECT_EQ(ColourAt(8, 4), kLightBlue);
  EXPECT_EQ(ColourAt(20, 4), kLightRed);
  EXPECT_EQ(ColourAt(45, 4), kMagenta);
  EXPECT_EQ(ColourAt(48, 4), kLightBlue);
  EXPECT_EQ(Text(61, 77, 4), "   High: $400.00 ");
  EXPECT_EQ(ColourAt(64, 4), kCyan);
  EXPECT_EQ(ColourAt(70, 4), kYellow);
  EXPECT_EQ(Row(16).substr(0, 74),
            "     Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec");
  EXPECT_EQ(ColourAt(6, 16), kLightBlue);
  EXPECT_EQ(Prompt(), "Graph for calendar year: 1987.  Hit [spacebar] to return.");
}

// Without colours every series keeps its height to the half row, whatever its shade, so
// cheques alone never stand above the cheques and withdrawals that hold them; the legend's
// three half blocks stay apart.
TEST_F(MonthlyGraphTest, InMonochromeEveryBarKeepsItsHeight) {
  WriteSmallYear();
  Graph("1987\r");
  EXPECT_EQ(Run(), -1);
  for (int column = 6; column <= 74; ++column) {
    EXPECT_EQ(HalfRows(column, true), HalfRows(column, false)) << "column " << column;
  }
  EXPECT_EQ(HalfRows(13, false), 5);
  EXPECT_EQ(HalfRows(14, false), 5);
  EXPECT_EQ(HalfRows(36, false), 1);
  const MonochromeCell deposits = Monochrome(At(5, 4)), cheques = Monochrome(At(20, 4)),
                       chequesOnly = Monochrome(At(45, 4));
  EXPECT_NE(deposits, cheques);
  EXPECT_NE(deposits, chequesOnly);
  EXPECT_NE(cheques, chequesOnly);
}

TEST_F(MonthlyGraphTest, YearPromptOffersTheCurrentYear) {
  Graph("");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(), "Enter the year to be graphed [ex. YYYY] (CR=1987)");
  EXPECT_EQ(ColourAt(3, 20), kYellow);

  terminal_ = ScriptedTerminal();
  Graph("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(), "Graph for calendar year: 1987.  Hit [spacebar] to return.");
}

// A year is the calendar year its two digits stand for: 69 to 99 in the 1900s, 00 to 68 in the
// 2000s. A year text of fewer than four characters selects nothing.
TEST_F(MonthlyGraphTest, AYearSelectsTheEntriesOfThatCalendarYear) {
  WriteAccount({Deposit("03/01/87", 100), Cheque(101, "03/05/87", 50), Deposit("04/01/26", 80),
                Deposit("05/01/99", 70), Deposit("06/01/68", 60), Deposit("07/01/ab", 90)});
  const struct {
    const char* year;
    int month;               // the one month with bars, 0 for none
    const char* chequesBar;  // that month's cheques and withdrawals
  } cases[] = {
      {"1987", 3, "#####"},
      {"2087", 0, ""},
      {"2026", 4, "_"},
      {"1926", 0, ""},
      {"1999", 5, "_"},
      {"2099", 0, ""},
      {"2068", 6, "_"},
      {"1968", 0, ""},
      {"87", 0, ""},
      // A year that is no number: the two characters alone, as before.
      {"19ab", 7, "_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    terminal_ = ScriptedTerminal();
    Graph(std::string(c.year) + "\r");
    EXPECT_EQ(Run(), -1);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_TRUE(Bar(6 * m, m == c.month ? "##########" : "_", 2)) << m;
      EXPECT_TRUE(Bar(6 * m + 1, m == c.month ? c.chequesBar : "_", 12)) << m;
    }
    if (c.month == 0) {
      EXPECT_EQ(Text(64, 76, 4), "High: $  0.00");
    }
    const std::string year = c.year;
    EXPECT_EQ(Prompt(),
              "Graph for calendar year: " + std::string(4 - std::min<size_t>(4, year.size()), ' ') +
                  year + ".  Hit [spacebar] to return.");
  }
}

TEST_F(MonthlyGraphTest, AnyKeyReturnsToTheMainScreen) {
  WriteAccount({Deposit("03/01/87", 100)});
  Graph("\r");
  PressExtended(scan::kF3);  // read whole by the graph: it starts no balance
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 6, 6), " NUM ");
  EXPECT_EQ(Text(3, 11, 4), "REC: 1   ");
  EXPECT_EQ(Text(12, 20, 14), std::string(9, ' '));
  EXPECT_EQ(Prompt(), "");
}

}  // namespace
}  // namespace kavel::testing
