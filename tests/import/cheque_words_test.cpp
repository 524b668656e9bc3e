/*
 * Checks how a cheque number is found, first in a field that holds just the number, then at the
 * start of a free description, and last across a whole statement. The first two tests are tables
 * of text and expected number, where an empty optional means that no number may be reported. The
 * last test runs the pass that fills in missing numbers on statement lines.
 */
#include "import/cheque_words.h"

#include <gtest/gtest.h>

#include "import/statement_text.h"

namespace kavel {
namespace {

// The limit is on the value, not on the count of digits: eleven digits that come to 1 pass, while
// 32768 is refused with or without zeros before it, being one more than an int16_t holds. Zero
// counts as no number.
TEST(ChequeWordsTest, ANumberAsBanksWriteItWithLeadingZeros) {
  const struct {
    const char* text;
    std::optional<int16_t> number;
  } kCases[] = {
      {"0001046", 1046},  {"1046", 1046}, {" 00000000001 ", 1}, {"032767", 32767}, {"32768", {}},
      {"0000032768", {}}, {"0", {}},      {"0000", {}},         {"", {}},          {"10a", {}},
      {"#1046", {}},      {"-1046", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseChequeNumber(c.text), c.number) << c.text;
}

TEST(ChequeWordsTest, ADescriptionThatBeginsWithAChequeWordAndANumber) {
  const struct {
    const char* text;
    std::optional<int16_t> number;
  } kCases[] = {
      {"CHECK 1015", 1015},
      {"CHECK #1015", 1015},
      {"Check No. 1015", 1015},
      {"check no 1015", 1015},
      {"CHECK NUMBER 1015", 1015},
      {"CHK 1015", 1015},
      {"CK#1015", 1015},
      {"CHEQUE 1015", 1015},
      {"Chq 001015", 1015},
      {"  CHECK   1015  RENT JANUARY", 1015},
      {"CHECK 1015, RENT", 1015},
      {"CHECK1015", 1015},
      {"CHQ#01015-1234567", 1015},  // the number, then the bank's serial
      {"Chq. 001015", 1015},
      {"CHK.#1015", 1015},
      // Not a cheque: a longer word, no number, a number of the wrong kind, the word later.
      {"CHECKCARD 1015 GROCER", {}},
      {"CHECKING TRANSFER 1015", {}},
      {"CHECK DEPOSIT 1015", {}},
      {"CHKD 1015", {}},
      {"CHECK 1015A", {}},
      {"CHECK 10.50", {}},
      {"CHQ 12/03 DEPOSIT", {}},
      {"CHQ 12-03 DEPOSIT", {}},
      {"CHECK. 10.50", {}},
      {"CHECK 40000", {}},
      {"CHECK", {}},
      {"DEPOSITED CHECK 1015", {}},
      {"", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(ChequeNumberInText(c.text), c.number) << c.text;
}

// The second line's text says 1015 but its field already holds 1016, and the field must win.
TEST(ChequeWordsTest, OnlyALineWithoutANumberTakesOneFromItsText) {
  Statement statement;
  statement.lines.resize(3);
  statement.lines[0].name = "CHECK 1015";
  statement.lines[1].name = "CHECK 1015";
  statement.lines[1].chequeNo = 1016;
  statement.lines[2].memo = "CK#1017";  // no name: the memo is the description
  ReadChequeNumbersFromText(statement);
  EXPECT_EQ(statement.lines[0].chequeNo, 1015);
  EXPECT_EQ(statement.lines[1].chequeNo, 1016);
  EXPECT_EQ(statement.lines[2].chequeNo, 1017);
}

}  // namespace
}  // namespace kavel
