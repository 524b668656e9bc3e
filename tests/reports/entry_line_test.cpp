/*
 * Checks two calculations behind the reports without running the program: the text line of an
 * entry, and the height of a graph bar in half rows. Lines are compared whole and by column, bars
 * through tables of totals against the highest total. The edge cases are values wider than their
 * fields and amounts that fall on a rounding half.
 */
#include "reports/entry_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "account/real48.h"
#include "reports/monthly_graph.h"
#include "support/account_fixture.h"

namespace kavel::testing {
namespace {

TEST(FormatEntryLineTest, FieldsLineUpWithTheHeading) {
  const struct {
    int recordNumber;
    AccountRecord entry;
    // Printed as given: the function does not add it up, so the totals here need not follow from
    // the entries before them.
    double runningTotal;
    std::string line;
  } cases[] = {
      {1, Cheque(101, "03/05/87", 12.5, "Rent"), -12.5,
       "    1  101   03/05/87     12.50    -12.50   N   Rent"},
      {2, Cheque(0, "03/05/87", 7, "", true), 0,
       "    2    0   03/05/87      7.00      0.00   Y   "},
      {3, Deposit("12/31/86", 1500.25, "Salary"), 1500.25,
       "    3  DEP   12/31/86   1500.25   1500.25   N   Salary"},
      {4, Withdrawal("01/02/87", 0.5, "Cash"), -1234.56,
       "    4  W/D   01/02/87      0.50  -1234.56   N   Cash"},
      // Any category but CHECK is written as stored, whatever its cheque number.
      {5, WithCategory(Cheque(77, "01/02/87", 1), "DEP"), -1,
       "    5   DEP  01/02/87      1.00     -1.00   N   "},
      // Values longer than their fields are written in full and shift the rest of the line.
      {6, Deposit("01/02/87", 12345678.9), 12345678.9,
       "    6  DEP   01/02/8712345678.9012345678.90   N   "},
      {32767, Cheque(32767, "01/02/87", 99999.99, std::string(30, 'M')), -99999.99,
       "3276732767   01/02/87  99999.99 -99999.99   N   " + std::string(30, 'M')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatEntryLine(c.recordNumber, c.entry, c.runningTotal), c.line);
  }
}

TEST(FormatEntryLineTest, ColumnsOfAFullLine) {
  const std::string line =
      FormatEntryLine(12, Cheque(4321, "03/05/87", 250.75, std::string(30, 'x'), true), -8.25);
  // Stops the test on a wrong length, because substr below throws when a column starts past the
  // end. The memo starts in column 49, so 30 characters end at 78.
  ASSERT_EQ(line.size(), 78u);
  // Columns count from 1 and both ends are included.
  const auto column = [&](int first, int last) { return line.substr(first - 1, last - first + 1); };
  EXPECT_EQ(column(1, 5), "   12");
  EXPECT_EQ(column(6, 11), " 4321 ");
  EXPECT_EQ(column(14, 21), "03/05/87");
  EXPECT_EQ(column(22, 31), "    250.75");
  EXPECT_EQ(column(32, 41), "     -8.25");
  EXPECT_EQ(column(45, 45), "Y");
  EXPECT_EQ(column(49, 78), std::string(30, 'x'));
}

TEST(FormatEntryLineTest, LargestStoredAmountIsWrittenInFull) {
  // Forty one-bits scaled by 2 to the power 87, just below 2 to the power 127. A double holds 53
  // bits, so the value and the digits expected below are exact.
  const double largest = std::ldexp(double((uint64_t{1} << 40) - 1), 126 - 39);
  const std::string huge = "170141183460314489226776631181521715200.00";
  EXPECT_EQ(FormatEntryLine(1, Deposit("01/02/87", largest, "Top"), -largest),
            "    1  DEP   01/02/87" + huge + "-" + huge + "   N   Top");
  // Appended to a reused buffer, the line comes after what it holds.
  std::string line = "kept|";
  // 0.125 is exact in binary, so this is a true half: it must become 0.13, away from zero, and not
  // the even 0.12.
  AppendEntryLine(line, 2, Withdrawal("01/02/87", 0.125), -0.125);
  EXPECT_EQ(line, "kept|    2  W/D   01/02/87      0.13     -0.13   N   ");
}

TEST(BarHalfRowsTest, ScalesToTwentyHalfRowsRoundingHalvesUp) {
  const struct {
    double total, high;
    int halfRows;
  } cases[] = {
      {120, 400, 6},  {104, 400, 5}, {110, 400, 6}, {8, 400, 0},   {10, 400, 1},
      {400, 400, 20}, {0, 400, 0},   {0, 0.001, 0}, {-50, 400, 0},  // below zero: no bar
      {500, 400, 20},                                               // above high: cut
  };
  // The height is total / high * 20, rounded: 110 of 400 is 5.5 and gives 6, 104 is 5.2 and gives
  // 5, 10 is 0.5 and gives 1.
  for (const auto& c : cases) {
    EXPECT_EQ(BarHalfRows(c.total, c.high), c.halfRows) << c.total << " of " << c.high;
  }
}

TEST(BarHalfRowsTest, DecimalHalvesOfStoredAmountsRoundUp) {
  // As the file holds them: 0.09 of 1.20 and 0.03 of 0.08 divide to a hair below 1.5 and 7.5.
  const auto stored = [](double amount) { return Real48::FromDouble(amount)->ToDouble(); };
  const struct {
    double total, high;
    int halfRows;
  } cases[] = {
      {0.09, 1.20, 2}, {0.03, 0.08, 8}, {6.17, 246.80, 1}, {0.93, 12.40, 2}, {0.92, 12.40, 1},
  };
  // 0.93 of 12.40 is 1.5 half rows in decimal and must give 2, while 0.92 is about 1.48 and must
  // stay 1, so the allowance for the error cannot be wide.
  for (const auto& c : cases) {
    EXPECT_EQ(BarHalfRows(stored(c.total), stored(c.high)), c.halfRows)
        << c.total << " of " << c.high;
  }
}

}  // namespace
}  // namespace kavel::testing
