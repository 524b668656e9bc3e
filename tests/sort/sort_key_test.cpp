/*
 * Pins down the ordering rules the sort depends on, without running the program or writing an
 * account file. Date strings are compared first, then whole entries under one key letter, then the
 * lookup that turns a typed letter into a key. The reference model in the sort tests calls
 * EntryBefore itself, so its order is only as right as the answers written out by hand here. The
 * comparisons are strict: equal values give false, which lets the model's partition loops stop at
 * the pivot.
 */
#include "sort/sort_key.h"

#include <gtest/gtest.h>

#include "core/sort_type.h"
#include "sort/date_before.h"
#include "support/account_fixture.h"

namespace kavel::testing {
namespace {

// Fields are cut at fixed columns, not at the slashes, and compared as numbers. "12/31/68" becomes
// 2068 and "01/01/69" 1969, so the first is not before the second. A year that does not convert
// stays 0 without a century, while "00" becomes 2000.
TEST(DateBeforeTest, YearThenMonthThenDayWithTheCenturyOfTheYear) {
  const struct {
    const char *a, *b;
    bool before;
  } cases[] = {
      {"12/31/99", "01/01/00", true},  // 1999 before 2000
      {"01/01/00", "12/31/99", false},
      {"12/31/99", "01/01/26", true},
      {"01/01/69", "12/31/68", true},  // 1969 is the first year, 2068 the last
      {"12/31/68", "01/01/69", false},
      {"12/31/87", "01/01/88", true},
      {"01/01/00", "01/02/00", true},
      {"03/05/87", "03/05/87", false},
      {"02/28/87", "03/01/87", true},
      {"03/01/87", "03/02/87", true},
      {"12/31/86", "01/01/87", true},
      {"ab/cd/ef", "00/00/00", true},  // a year that is no number before every real one
      {"00/00/00", "ab/cd/ef", false},
      {"ab/cd/ef", "01/01/69", true},
      {"01/01/ab", "01/01/cd", false},  // both 0
      {"12/31/-1", "01/01/ab", true},   // a negative year comes first, as it did
      {"01/01/ab", "01/01/69", true},
      {"ab/01/87", "01/01/87", true},  // a month that is no number counts as 0
      {"01/ab/87", "01/01/87", true},
      {"3/7/87", "03/07/87", true},  // "3/", "/8" and "" do not convert
      {"3/7/87", "01/01/69", true},
      {"", "01/01/00", true},
      {"", "01/01/69", true},
      {"03/05/8", "03/05/09", true},  // a short year "8": 2008
      {"03/05/8", "03/05/87", false},
      {"01/01/ 5", "01/01/99", false},  // " 5" is 2005
      {" 3/05/87", "02/05/87", false},  // " 3" is 3
      {"-1/05/87", "00/05/87", true},   // "-1" is -1
      {"$F/01/87", "14/01/87", false},  // "$F" is 15
  };
  for (const auto& c : cases) {
    // A row checks one direction only; the reverse needs a row of its own.
    EXPECT_EQ(DateBefore(c.a, c.b), c.before) << c.a << " before " << c.b;
  }
}

// Tries all 100 ordered pairs of the ten dates, each with itself included, so a new date must go
// in at its sorted place and equal no other. "" comes before "12/31/ab" because both years are 0
// and month 0 is below 12.
TEST(DateBeforeTest, OrdersDatesAcrossTheCenturyAsTheyAreMeant) {
  // Earliest first, no two equal: every date before each one listed after it.
  const char* const dates[] = {"01/01/-1", "",         "12/31/ab", "01/01/69", "02/29/88",
                               "12/31/99", "01/01/00", "06/15/08", "12/24/26", "12/31/68"};
  for (size_t i = 0; i < std::size(dates); ++i) {
    for (size_t j = 0; j < std::size(dates); ++j) {
      EXPECT_EQ(DateBefore(dates[i], dates[j]), i < j) << dates[i] << " before " << dates[j];
    }
  }
}

TEST(EntryBeforeTest, StrictOrderOfEachKey) {
  AccountRecord zeroWithBytes = Cheque(101, "03/05/87", 0);
  zeroWithBytes.bytes()[slot::kAmountOffset + 2] = 0x77;  // exponent 0: still zero
  AccountRecord verifiedTwo = Cheque(101, "03/05/87", 1);
  verifiedTwo.bytes()[slot::kVerifiedOffset] = 2;  // any byte but 0 is true
  // Sequence numbers are signed: read as unsigned, -2 would be 65534 and sort after 5.
  AccountRecord seq5 = Cheque(1, "", 0), seqMinus = Cheque(1, "", 0);
  seq5.SetSeqNo(5);
  seqMinus.SetSeqNo(-2);
  // Memos compare byte by byte as unsigned values, case included: 'Z' (90) comes before 'a' (97),
  // and "\x82" (130) after 'z' (122).
  const struct {
    char letter;
    AccountRecord a, b;
    bool before;
  } cases[] = {
      {'O', seqMinus, seq5, true},
      {'O', seq5, seq5, false},
      {'C', Deposit("", 1), Withdrawal("", 1), true},
      {'C', Withdrawal("", 1), Cheque(1, "", 1), true},
      {'C', Cheque(101, "", 1), Cheque(102, "", 1), true},
      {'C', Cheque(102, "", 1), Cheque(101, "", 1), false},
      {'A', Cheque(1, "", -3), Cheque(1, "", 0), true},
      {'A', Cheque(1, "", 12.5), Cheque(1, "", 100), true},
      {'A', zeroWithBytes, Cheque(1, "", 0), false},
      {'A', Cheque(1, "", 0), zeroWithBytes, false},
      {'S', Cheque(1, "", 1), verifiedTwo, true},
      {'S', verifiedTwo, Cheque(1, "", 1, "", true), false},
      {'D', Cheque(1, "12/31/99", 1), Cheque(1, "01/01/00", 1), true},
      {'M', Cheque(1, "", 1, ""), Cheque(1, "", 1, "\x01"), true},  // the empty memo first
      {'M', Cheque(1, "", 1, "Rent"), Cheque(1, "", 1, "Rent May"), true},
      {'M', Cheque(1, "", 1, "Zebra"), Cheque(1, "", 1, "apple"), true},
      {'M', Cheque(1, "", 1, "apple"), Cheque(1, "", 1, "Zebra"), false},
      {'M', Cheque(1, "", 1, "z"), Cheque(1, "", 1, "\x82"), true},  // bytes above 127 last
      {'M', Cheque(1, "", 1, "Rent"), Cheque(1, "", 1, "Rent"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryBefore(c.letter, c.a, c.b), c.before)
        << c.letter << ": " << c.a.Memo() << " / " << c.b.Memo();
  }
}

TEST(SortKeyForTest, TheSixLettersInEitherCase) {
  const struct {
    int letter;
    const char* name;
    Real48 code;
  } cases[] = {
      {'a', "AMOUNT", sort_type::kAmount}, {'C', "CHECK", sort_type::kCheck},
      {'d', "DATE", sort_type::kDate},     {'M', "MEMO", sort_type::kMemo},
      {'s', "STATUS", sort_type::kStatus}, {'O', "ORIGINAL", sort_type::kOriginal},
  };
  for (const auto& c : cases) {
    const SortKey* key = SortKeyFor(c.letter);
    // Stops the test here on null, since the next lines dereference the key.
    ASSERT_NE(key, nullptr) << c.letter;
    EXPECT_EQ(key->name, c.name);
    EXPECT_EQ(key->code, c.code);
    // The header holds just the code, so the name must be recoverable from it.
    EXPECT_EQ(SortTypeNameOf(key->code), c.name);
  }
  // Q has no key of its own; it gets null like any unknown letter.
  for (int other : {int{'Q'}, int{'q'}, int{'X'}, int{' '}, 0, 13})
    EXPECT_EQ(SortKeyFor(other), nullptr) << other;
}

}  // namespace
}  // namespace kavel::testing
