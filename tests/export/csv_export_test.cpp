/*
 * Pins the CSV export from the inside out: one text field, one date, one entry line, then the
 * whole text. CsvLine needs both lower steps, since its date column holds an ISO date where
 * IsoDate finds one and its text columns follow the quoting that CsvField shows. CsvText puts a
 * heading before the lines and ends each with CR LF. Expected strings are compared byte for byte,
 * as a spreadsheet reads them.
 */
#include "export/csv_export.h"

#include <gtest/gtest.h>

#include "export/iso_date.h"
#include "support/account_fixture.h"

namespace kavel::testing {
namespace {

// The apostrophe goes on before the quoting, so "\tx" becomes the apostrophe, tab and x, all
// inside quotes. Only the first character decides on the apostrophe: " =1" starts with a blank and
// is merely quoted. A comma, semicolon, quote, line break, tab or outer blank calls for quotes,
// and inner quotes are doubled.
TEST(CsvFieldTest, QuotesWhatASpreadsheetWouldSplitOrTrimAndDefusesFormulas) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"", ""},
      {"Rent", "Rent"},
      {"two  blanks inside", "two  blanks inside"},
      {"a,b", "\"a,b\""},
      {"a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\r\nbreak", "\"line\r\nbreak\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"tab\there", "\"tab\there\""},
      {" leading", "\" leading\""},
      {"trailing ", "\"trailing \""},
      {"caf\xC3\xA9 \xE2\x99\xA5", "caf\xC3\xA9 \xE2\x99\xA5"},  // UTF-8 passes as it is
      // What a spreadsheet would run as a formula is made text; the same signs inside stay.
      {"=1+1", "'=1+1"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "\"'\tx\""},
      {"\r=1", "\"'\r=1\""},
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"a=b-c+d@e", "a=b-c+d@e"},
      {"'=1", "'=1"},
      {" =1", "\" =1\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// Years 69 to 99 belong to the 1900s and 00 to 68 to the 2000s, so the century is settled before
// the leap-year check: 02/29/00 is valid as 2000, while 02/29/69 fails as 1969. The stored form
// must be exactly two digits, slash, two digits, slash, two digits.
TEST(IsoDateTest, TwoDigitYearsAndCalendarChecks) {
  const struct {
    const char* stored;
    const char* iso;  // nullptr: not a calendar date
  } cases[] = {
      {"03/05/87", "1987-03-05"},
      {"12/31/99", "1999-12-31"},
      {"01/01/69", "1969-01-01"},
      {"12/31/68", "2068-12-31"},
      {"01/01/00", "2000-01-01"},
      {"02/29/00", "2000-02-29"},  // 2000 is a leap year
      {"02/29/04", "2004-02-29"},
      {"02/29/87", nullptr},
      {"02/29/69", nullptr},
      {"04/31/87", nullptr},
      {"00/00/00", nullptr},
      {"13/01/87", nullptr},
      {"01/32/87", nullptr},
      {"01/00/87", nullptr},
      {"", nullptr},
      {"3/5/87", nullptr},
      {"03-05-87", nullptr},
      {"03/05/1987", nullptr},
      {"0a/05/87", nullptr},
      {" 3/05/87", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> iso = IsoDate(c.stored);
    if (c.iso) {
      EXPECT_EQ(iso, std::optional<std::string>(c.iso)) << c.stored;
    } else {
      // The streamed text is evaluated only when the expectation fails, which is when iso holds a
      // value, so *iso never reads an empty optional.
      EXPECT_FALSE(iso.has_value()) << c.stored << " gave " << *iso;
    }
  }
}

// The sign comes from the category alone: a deposit is positive and everything else negative,
// though a zero cheque prints 0.00 without a minus. The number column is filled only for a cheque,
// even when it is 0 or negative. A date that is no calendar date is written as stored, with the
// same protection as other text, so "-1/05/87" gains an apostrophe.
TEST(CsvLineTest, OneEntryPerLine) {
  const struct {
    int record;
    AccountRecord entry;
    std::string line;
  } cases[] = {
      {1, Cheque(101, "03/05/87", 12.5, "Rent", true), "1,101,1987-03-05,cheque,-12.50,yes,Rent"},
      {2, Deposit("12/31/99", 1500.25, "Pay, June"),
       "2,,1999-12-31,deposit,1500.25,no,\"Pay, June\""},
      {3, Withdrawal("01/02/00", 0.5), "3,,2000-01-02,withdrawal,-0.50,no,"},
      {4, Cheque(0, "00/00/00", 0), "4,0,00/00/00,cheque,0.00,no,"},
      {5, Deposit("", 0.005), "5,,,deposit,0.01,no,"},  // rounded half away from zero
      {6, Cheque(-7, "02/30/87", 99999999.99), "6,-7,02/30/87,cheque,-99999999.99,no,"},
      // Any other category is a debit, written as stored; its number is not a cheque's.
      {7, WithCategory(Cheque(5, "03/05/87", 1), "DEP"), "7,,1987-03-05,DEP,-1.00,no,"},
      {8, WithCategory(Deposit("03/05/87", 1), "x,y"), "8,,1987-03-05,\"x,y\",-1.00,no,"},
      // Code page 437 as the screen draws it: control bytes are pictographs, never raw.
      {9, Deposit("03/05/87", 1, "\x84\x9C\x01\x0A\xFE"),
       "9,,1987-03-05,deposit,1.00,no,\xC3\xA4\xC2\xA3\xE2\x98\xBA\xE2\x97\x99\xE2\x96\xA0"},
      {10, Deposit("03/05/87", 1, " \"quoted\" "),
       "10,,1987-03-05,deposit,1.00,no,\" \"\"quoted\"\" \""},
      // Text a spreadsheet would run is made text; the amount stays a plain number.
      {11, Withdrawal("03/05/87", 5, "=HYPERLINK(x)"),
       "11,,1987-03-05,withdrawal,-5.00,no,'=HYPERLINK(x)"},
      {12, Cheque(7, "-1/05/87", 5, "@x"), "12,7,'-1/05/87,cheque,-5.00,no,'@x"},
      {13, WithCategory(Deposit("03/05/87", 1), "+"), "13,,1987-03-05,'+,-1.00,no,"},
      {14, Deposit("03/05/87", 1, "-5 fee"), "14,,1987-03-05,deposit,1.00,no,'-5 fee"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvLine(c.record, c.entry), c.line);
}

// The record column counts from 1 in file order, and an account without entries still gives the
// heading line.
TEST(CsvTextTest, HeadingThenEntriesInFileOrderWithCrLf) {
  EXPECT_EQ(CsvText({}), "record,number,date,type,amount,verified,memo\r\n");
  const std::vector<AccountRecord> entries = {Deposit("03/01/87", 100), Cheque(1, "03/02/87", 30)};
  EXPECT_EQ(CsvText(entries),
            "record,number,date,type,amount,verified,memo\r\n"
            "1,,1987-03-01,deposit,100.00,no,\r\n"
            "2,1,1987-03-02,cheque,-30.00,no,\r\n");
}

}  // namespace
}  // namespace kavel::testing
