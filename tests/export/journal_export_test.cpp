#include "export/journal_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "console/number_format.h"
#include "core/cents.h"
#include "core/signed_amount.h"
#include "support/account_fixture.h"

namespace kavel::testing {
namespace {

// Semicolons turn into commas and control bytes into blanks, and only then are the ends trimmed,
// so "\x01\x02\x03" ends up empty. Byte FF, the no-break space of code page 437, is trimmed as
// well. Inner runs of blanks stay, and other high bytes become UTF-8.
TEST(JournalDescriptionTest, OneLineThatNoToolReadsAsAComment) {
  const struct {
    std::string memo, description;
  } cases[] = {
      {"", ""},
      {"Rent", "Rent"},
      {"Rent; March", "Rent, March"},
      {"; not a comment", ", not a comment"},
      {"# not a comment", "# not a comment"},
      {"include other.journal", "include other.journal"},
      {"line\r\nbreak", "line  break"},
      {"\ttab\x7F"
       "del\x01",
       "tab del"},
      {"  padded  ", "padded"},
      {"\xFF"
       "no-break\xFF",
       "no-break"},
      {"two  blanks  ;x", "two  blanks  ,x"},
      {"\x84pfel \x9C", "\xC3\xA4pfel \xC2\xA3"},
      {"\x01\x02\x03", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JournalDescription(c.memo), c.description) << c.memo;
}

// A verified entry gets "*" after the date and a cheque its number in parentheses. A memo that
// starts with "*", "!" or "(" would be read as such a mark, so an entry without a number puts an
// empty "()" before it. The cheque "(rent) flat" needs none, because (101) already fills that
// place.
TEST(JournalTextTest, OneTransactionPerEntryInFileOrder) {
  const std::vector<AccountRecord> entries = {
      Deposit("03/01/87", 100, "Salary; March", true),
      Cheque(101, "03/02/87", 30.25, "(rent) flat"),
      Withdrawal("02/29/00", 0, "*cash*"),
      Withdrawal("03/05/87", 5, "(open"),
      Deposit("03/05/87", 1, "!bang", true),
      WithCategory(Cheque(7, "03/06/87", 2), "DEP"),  // not a deposit, and not a cheque
  };
  EXPECT_EQ(JournalText(entries, "KAVEL.DAT"),
            "; KAVEL.DAT exported by KAVEL TRACKER\n"
            "\n"
            "1987-03-01 * Salary, March\n"
            "    assets:checking  $100.00\n"
            "    income:unknown  $-100.00\n"
            "\n"
            "1987-03-02 (101) (rent) flat\n"
            "    assets:checking  $-30.25\n"
            "    expenses:unknown  $30.25\n"
            "\n"
            "2000-02-29 () *cash*\n"
            "    assets:checking  $0.00\n"
            "    expenses:unknown  $0.00\n"
            "\n"
            "1987-03-05 () (open\n"
            "    assets:checking  $-5.00\n"
            "    expenses:unknown  $5.00\n"
            "\n"
            "1987-03-05 * () !bang\n"
            "    assets:checking  $1.00\n"
            "    income:unknown  $-1.00\n"
            "\n"
            "1987-03-06\n"
            "    assets:checking  $-2.00\n"
            "    expenses:unknown  $2.00\n");
}

// An undated entry takes the date of the last dated one before it, so "02/30/87" gets 03/05 and
// not the later 03/09. Only the leading "00/00/00" has nothing before it and takes the next date.
// The stored text is kept in a comment under the transaction.
TEST(JournalTextTest, AnEntryWithoutACalendarDateTakesItsNeighboursDate) {
  const std::vector<AccountRecord> entries = {Withdrawal("00/00/00", 1), Deposit("03/05/87", 2),
                                              Deposit("", 3), Deposit("02/30/87", 4),
                                              Deposit("03/09/87", 5)};
  const std::string text = JournalText(entries, "KAVEL.DAT");
  const auto headerLines = [&] {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // Postings and their comments are indented and the title starts with a semicolon, so what
      // remains are the transaction lines.
      if (!line.empty() && line[0] != ' ' && line[0] != ';') lines.push_back(line);
    }
    return lines;
  };
  EXPECT_EQ(headerLines(), (std::vector<std::string>{"1987-03-05", "1987-03-05", "1987-03-05",
                                                     "1987-03-05", "1987-03-09"}));
  EXPECT_NE(text.find("1987-03-05\n    ; stored date \"00/00/00\", not a calendar date\n"),
            std::string::npos);
  EXPECT_NE(text.find("    ; stored date \"\", not a calendar date\n"), std::string::npos);
  EXPECT_NE(text.find("    ; stored date \"02/30/87\", not a calendar date\n"), std::string::npos);

  // The title line takes 38 characters and the blank line one, so the first transaction starts at
  // offset 39. The 11 characters are the date and its line end. With no dated entry at all, the
  // date falls back to 1969-01-01.
  EXPECT_EQ(JournalText({{Deposit("", 1)}}, "KAVEL.DAT").substr(39, 11), "1969-01-01\n");
}

// The assets:checking postings of a journal, added up exactly.
Cents CheckingTotal(const std::string& journal) {
  Cents total;
  std::istringstream in(journal);
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view kPosting = "    assets:checking  $";
    // Cutting off the prefix with its dollar sign leaves just the signed amount, such as "-30.25".
    if (line.starts_with(kPosting)) total += Cents::FromAmountText(line.substr(kPosting.size()));
  }
  return total;
}

// Adds in file order and in double without rounding in between, so three times 0.006 gives about
// 0.018 and not 0.03.
double Balance(const std::vector<AccountRecord>& entries) {
  double balance = 0;
  for (const AccountRecord& entry : entries) balance += SignedAmount(entry);
  return balance;
}

TEST(JournalTextTest, AmountsOfMoreThanTwoDecimalsAddUpToTheBalanceShown) {
  // Each 0.006 shows as 0.01, but three of them make 0.018, shown as 0.02.
  const std::vector<AccountRecord> entries = {
      Deposit("03/05/87", 0.006), Deposit("03/06/87", 0.006), Deposit("03/07/87", 0.006)};
  const std::string text = JournalText(entries, "KAVEL.DAT");
  EXPECT_EQ(CheckingTotal(text).ToAmountText(), "0.02");
  EXPECT_NE(text.find("\n\n1987-03-07 Rounding to the balance the program shows\n"
                      "    assets:checking  $-0.01\n"
                      "    equity:rounding  $0.01\n"),
            std::string::npos);
  // The rounding transaction comes last, after every entry: the three postings make 0.03, and its
  // -0.01 brings them to 0.02.
  EXPECT_TRUE(text.ends_with("    equity:rounding  $0.01\n"));
}

TEST(JournalTextTest, TheTotalIsTheBalanceShownForAnyAmounts) {
  // The fixed seed gives the same accounts on every run, so an account number in a failure message
  // can be found again.
  std::mt19937 random(13);
  std::uniform_int_distribution<int> kind(0, 2), count(0, 60), places(0, 5), magnitude(0, 12);
  int rounded = 0;
  for (int account = 0; account < 300; ++account) {
    std::vector<AccountRecord> entries;
    // Every other account holds amounts typed in cents below ten million, which a Real48
    // holds closely enough that their sum needs no rounding transaction.
    const bool cents = account % 2 == 0;
    for (int i = count(random); i > 0; --i) {
      const int decimals = cents ? 2 : places(random);
      // For accounts in cents, % 8 limits the power to 7, so amounts stay at or below ten million.
      // The others go up to 10 to the 12th.
      const double scale = std::pow(10.0, cents ? magnitude(random) % 8 : magnitude(random));
      // Scaling up, rounding and scaling down leaves the drawn number of decimals: with 2, 3.14159
      // becomes 314 and then 3.14.
      double amount = std::round(std::uniform_real_distribution<double>(0, scale)(random) *
                                 std::pow(10.0, decimals)) /
                      std::pow(10.0, decimals);
      const int k = kind(random);
      entries.push_back(k == 0   ? Deposit("03/05/87", amount)
                        : k == 1 ? Cheque(static_cast<int16_t>(i), "03/05/87", amount)
                                 : Withdrawal("03/05/87", amount));
    }
    const std::string text = JournalText(entries, "KAVEL.DAT");
    EXPECT_EQ(CheckingTotal(text).ToAmountText(), FormatAmount(Balance(entries)))
        << "account " << account;
    const bool hasRounding = text.find("Rounding") != std::string::npos;
    // Fails only when an account in whole cents has a rounding transaction. The other accounts may
    // or may not need one.
    EXPECT_FALSE(cents && hasRounding) << "account " << account;
    rounded += hasRounding;
  }
  // Without a minimum, the test would also pass if no generated account ever reached the rounding
  // path. Only the 150 odd-numbered accounts can add to this count.
  EXPECT_GT(rounded, 30);  // the accounts of more decimals do need it
}

TEST(JournalTextTest, TheLargestAmountsAddUpExactly) {
  // The highest exponent byte and a full mantissa with the sign bit clear: the largest positive
  // Real48, about 1.7e38.
  const double largest = Real48{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}.ToDouble();
  std::vector<AccountRecord> entries(3, Deposit("03/05/87", largest));
  // One cent is far below the last bit of a double near 5.1e38, so Balance does not change with
  // this cheque. The exact total of the entry postings does, and the journal has to make up that
  // cent.
  entries.push_back(Cheque(1, "03/05/87", 0.01));
  const std::string text = JournalText(entries, "KAVEL.DAT");
  EXPECT_EQ(CheckingTotal(text).ToAmountText(), FormatAmount(Balance(entries)));
  EXPECT_NE(text.find("    assets:checking  $" + FormatAmount(largest) + "\n"), std::string::npos);
}

}  // namespace
}  // namespace kavel::testing
