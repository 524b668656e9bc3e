/*
 * Feeds whole CSV files to ReadCsv as strings and checks the statement or the error that comes
 * back. The main test is a table of layouts, each with the lines, signs, cheque numbers and count
 * of skipped balance rows it must give. The tests after it cover what a layout leaves open: a sign
 * that cannot be told, a row without an amount, and dates that fit two orders. The result is a
 * variant, so a test establishes which alternative it holds before reading from it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/csv_reader.h"

namespace kavel {
namespace {

// One line as ReadCsv must return it: the date as MM/DD/YY whatever order or style the file used,
// and cents negative for money out, so 42.10 in a debit column is -4210.
struct Expected {
  std::string date;
  int64_t cents;
  std::string name;
  // Set just where the file has a cheque number in a cell of its own. A description such as "CHECK
  // 1015" alone leaves it empty here, since ReadCsv does not take the number from the text.
  std::optional<int16_t> cheque = std::nullopt;
};

// CSV files written as banks write them: what each holds above, beside and among its lines.
TEST(CsvLayoutTest, TheLinesOfEachLayoutAndNothingElse) {
  const struct {
    const char* what;
    std::string file;
    std::vector<Expected> lines;
    // Counts rows among the transactions that state a balance and have no amount. The first case
    // has two, the opening and the ending one; the balances in its summary block above the header
    // are not counted.
    int balanceRows;
  } kCases[] = {
      {"a summary block above the header, balance rows without an amount, a running balance",
       "Account Name:,Everyday Cheque\nAccount Number:,XXXX1234\n"
       "Beginning Balance:,\"$1,000.00\"\nEnding Balance:,\"$935.90\"\n\n"
       "Date,Description,Amount,Running Bal.\n"
       "12/01/2026,Beginning balance as of 12/01/2026,,\"1,000.00\"\n"
       "12/03/2026,\"CHECK 1015\",\"-64.10\",\"935.90\"\n"
       "12/31/2026,Ending balance,,935.90\n",
       {{"12/03/26", -6410, "CHECK 1015"}},
       2},
      {"debit and credit columns beside a balance column",
       "Date,Transaction,Debit,Credit,Balance\n12/14/2026,PAYROLL,,2500.00,3500.00\n"
       "12/15/2026,GROCER,42.10,,3457.90\n",
       {{"12/14/26", 250000, "PAYROLL"}, {"12/15/26", -4210, "GROCER"}},
       0},
      {"a description under a name of its own, among other unknown columns",
       "Date,Category,Merchant Name,Amount,Card\n12/14/2026,Food,Corner Cafe,-4.50,1234\n"
       "12/15/2026,,Book Shop,-12.00,1234\n",
       {{"12/14/26", -450, "Corner Cafe"}, {"12/15/26", -1200, "Book Shop"}},
       0},
      {"a balance column is never the amount: paid out and paid in are",
       "\"Date\",\"Transaction type\",\"Description\",\"Paid out\",\"Paid in\",\"Balance\"\n"
       "\"14/12/2026\",\"Card\",\"SHOP\",\"\xC2\xA3"
       "5.00\",\"\",\"\xC2\xA3"
       "95.00\"\n"
       "\"15/12/2026\",\"Transfer\",\"SAVINGS\",\"\",\"\xC2\xA3"
       "20.00\",\"\xC2\xA3"
       "115.00\"\n",
       {{"12/14/26", -500, "SHOP"}, {"12/15/26", 2000, "SAVINGS"}},
       0},
      {"a details column that only says debit or credit is no text",
       "Details,Posting Date,Description,Amount,Type,Balance,Check or Slip #\n"
       "DEBIT,12/03/2026,\"CHECK 1015      \",-64.10,CHECK_PAID,935.90,1015\n"
       "CREDIT,12/05/2026,\"PAYROLL ACME\",2500.00,ACH_CREDIT,3435.90,,\n",
       {{"12/03/26", -6410, "CHECK 1015", 1015}, {"12/05/26", 250000, "PAYROLL ACME"}},
       0},
      {"no header at all: date, amount, a mark, a cheque number, the description",
       "\"12/03/2026\",\"-64.10\",\"*\",\"01015\",\"CHECK # 1015\"\n"
       "\"12/05/2026\",\"2500.00\",\"*\",\"\",\"PAYROLL ACME CORP\"\n",
       {{"12/03/26", -6410, "CHECK # 1015", 1015}, {"12/05/26", 250000, "PAYROLL ACME CORP"}},
       0},
      {"no header: what went out, what came in, and a running balance",
       "12/03/2026,CHQ#01015,64.10,,935.90\n12/05/2026,PAYROLL ACME,,2500.00,3435.90\n",
       {{"12/03/26", -6410, "CHQ#01015"}, {"12/05/26", 250000, "PAYROLL ACME"}},
       0},
      {"dates that name their month, day first or month first, with the year in two digits",
       "\"Date\",\"Transaction type\",\"Description\",\"Paid out\",\"Paid in\",\"Balance\"\n"
       "\"14 Dec 2026\",\"Visa\",\"SHOP\",\"5.00\",\"\",\"95.00\"\n"
       "\"Dec 15, 2026\",\"Credit\",\"PAY\",\"\",\"20.00\",\"115.00\"\n"
       "16-DEC-26,Visa,TEA,1.00,,114.00\n"
       "\"September 3 2026\",Visa,OLD,1.00,,113.00\n",
       {{"12/14/26", -500, "SHOP"},
        {"12/15/26", 2000, "PAY"},
        {"12/16/26", -100, "TEA"},
        {"09/03/26", -100, "OLD"}},
       0},
      {"eight-digit dates after a preamble, the amount's name after a blank",
       "Following data is valid as of 20261231\n\n"
       "First Bank Card,Transaction Type,Date Posted, Transaction Amount,Description\n"
       "'5191230000000000',DEBIT,20261214,-4.50,[CW]STARBUCKS\n"
       "'5191230000000000',CREDIT,20261215,2500.00,[DN]PAYROLL\n",
       {{"12/14/26", -450, "[CW]STARBUCKS"}, {"12/15/26", 250000, "[DN]PAYROLL"}},
       0},
      {"a started and a completed date with their times: the transaction's day is the date",
       "Type,Product,Started Date,Completed Date,Description,Amount,Fee,Currency,State,Balance\n"
       "CARD_PAYMENT,Current,2026-12-13 10:00:01,2026-12-14 09:00:00,Cafe,-4.50,0.00,EUR,"
       "COMPLETED,811.40\n",
       {{"12/13/26", -450, "Cafe"}},
       0},
      {"the header row again among the transactions, as a page of its own begins",
       "Date;Description;Amount\n2026-12-14;CAFE;-4.50\n\nDate;Description;Amount\n"
       "2026-12-15;PAY;2,500.00\n",
       {{"12/14/26", -450, "CAFE"}, {"12/15/26", 250000, "PAY"}},
       0},
      {"the header after many rows of preamble",
       std::string(35, '\n') + "Posted Date,Payee,Amount\n12/20/2026,Shop,-1.00\n",
       {{"12/20/26", -100, "Shop"}},
       0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const StatementRead read = ReadCsv(c.file);
    // The reason is fetched only when the assertion fails, so std::get does not throw on a file
    // that was read properly.
    ASSERT_TRUE(std::holds_alternative<Statement>(read)) << std::get<StatementError>(read).reason;
    const Statement& statement = std::get<Statement>(read);
    // Must stay fatal, because the loop below indexes both vectors by the expected size. A failure
    // here also ends the test, so later layouts are not tried.
    ASSERT_EQ(statement.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(statement.lines[i].date, c.lines[i].date);
      EXPECT_EQ(statement.lines[i].cents, c.lines[i].cents);
      EXPECT_EQ(statement.lines[i].name, c.lines[i].name);
      EXPECT_EQ(statement.lines[i].chequeNo, c.lines[i].cheque);
    }
    EXPECT_EQ(statement.balanceRowsSkipped, c.balanceRows);
  }
}

// Without a header, a file whose amounts stand beside a column it never fills may hold only
// payments or only credits: it is refused, not read with a guessed sign.
TEST(CsvLayoutTest, AHeaderlessFileWhoseSignCannotBeToldIsRefused) {
  // Both rows fill the third column and leave the fourth empty. Even the balance falling by 5.00,
  // from 935.90 to 930.90, does not settle the sign; the headerless case in the table above is
  // accepted with a row in each column.
  EXPECT_TRUE(std::holds_alternative<StatementError>(
      ReadCsv("12/03/2026,CHQ#01015,64.10,,935.90\n12/04/2026,SHOP,5.00,,930.90\n")));
  // The mirror case: just the second of the two columns is filled, and there is no balance column.
  EXPECT_TRUE(std::holds_alternative<StatementError>(ReadCsv("12/03/2026,SHOP,,5.00\n")));
}

// An empty amount is passed over for a balance row, but "PENDING" is not one. The error takes the
// place of the whole statement, so the good SHOP row before it is not returned either.
TEST(CsvLayoutTest, ARowWithoutAnAmountThatIsNoBalanceStillStopsTheImport) {
  const StatementRead read =
      ReadCsv("Date,Description,Amount\n12/03/2026,SHOP,-1.00\n12/04/2026,PENDING,\n");
  ASSERT_TRUE(std::holds_alternative<StatementError>(read));
  EXPECT_EQ(std::get<StatementError>(read).line, 3);
  EXPECT_EQ(std::get<StatementError>(read).reason, "no amount");
}

// Neither 02 nor 03 nor 12 is above 12, so nothing in the file decides the order. A date such as
// 14/12/2026 in the table above can only be day first.
TEST(CsvLayoutTest, DatesThatFitBothOrdersKeepTheOtherReading) {
  const StatementRead read = ReadCsv("Date,Amount\n02/12/2026,-1\n03/12/2026,-2\n");
  ASSERT_TRUE(std::holds_alternative<Statement>(read));
  const Statement& statement = std::get<Statement>(read);
  EXPECT_TRUE(statement.datesAssumedMonthFirst);
  EXPECT_EQ(statement.lines[0].date, "02/12/26");
  // The same dates read day first, in the order of the lines: 02/12/2026 is 02/12/26 in the line
  // itself and 12/02/26 here.
  EXPECT_EQ(statement.dayFirstDates, (std::vector<std::string>{"12/02/26", "12/03/26"}));
}

}  // namespace
}  // namespace kavel
