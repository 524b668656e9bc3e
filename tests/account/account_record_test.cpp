/*
 * Pins the byte layout of a record by comparing whole images, so a value in the wrong place and a
 * stray write both show. One test builds an image through the setters and another reads one
 * through the getters. The parameterized suite then puts each listed string field through the same
 * four checks, calling its getter and setter through a StringField. Strings are a length byte
 * followed by a fixed number of character places.
 */
#include "account/account_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kavel {
namespace {

using Bytes = AccountRecord::Bytes;
using namespace std::string_view_literals;

// Writes `text` at `offset`, as a file would hold it.
void Put(Bytes& bytes, int offset, std::string_view text) {
  // Copies characters only: a length byte must be part of `text` or be set by the caller. Nothing
  // checks the range, so `offset` plus the text size must stay within the record.
  for (size_t i = 0; i < text.size(); ++i) bytes[offset + i] = static_cast<uint8_t>(text[i]);
}

TEST(AccountRecordTest, EntryFieldsLieAtTheirOffsets) {
  AccountRecord record;
  record.SetSeqNo(0x1234);
  record.SetCategory("CHECK");
  record.SetDate("03/05/87");
  // 0x84 is three above the exponent byte of 1.0, giving 8, and 0x48 adds 72/128, so this is
  // 1.5625 * 8 = 12.5.
  record.SetAmount(Real48({0x84, 0, 0, 0, 0, 0x48}));
  record.SetCheckNo(-2);
  record.SetMemo("RENT");
  record.SetVerified(true);

  // Memo places beyond "RENT" are compared too, so a new record has to start out zeroed.
  Bytes expected{};
  Put(expected, 0, "\x34\x12"sv);
  // The literal is split because C is a hex digit: "\x05CHECK" would be read as one longer escape.
  Put(expected, 2,
      "\x05"
      "CHECK");
  Put(expected, 8,
      "\x08"
      "03/05/87");
  // Without the sv suffix the view would end at the first zero byte and hold only 0x84.
  Put(expected, 17, "\x84\x00\x00\x00\x00\x48"sv);
  Put(expected, 23, "\xFE\xFF"sv);
  Put(expected, 25,
      "\x04"
      "RENT");
  expected[56] = 1;
  EXPECT_EQ(record.bytes(), expected);
}

TEST(AccountRecordTest, ReadsFieldsFromFileBytes) {
  Bytes bytes{};
  Put(bytes, 0, "\x00\x80"sv);
  Put(bytes, 2, "\x05 DEP ");
  Put(bytes, 8,
      "\x08"
      "12/31/99");
  // 0x88 gives 2^7, the top bit of 0xFA is the sign, and the fraction 0x7AC0/0x8000 makes
  // 1.958984375 * 128 = 250.75.
  Put(bytes, 17, "\x88\x00\x00\x00\xC0\xFA"sv);
  Put(bytes, 23, "\xFF\x7F"sv);
  Put(bytes, 25, "\x03PAY");
  bytes[56] = 0x5A;  // any non-zero byte is true
  const AccountRecord record(bytes);

  EXPECT_EQ(record.SeqNo(), -32768);
  EXPECT_EQ(record.Category(), kCategoryDeposit);
  EXPECT_EQ(record.Date(), "12/31/99");
  EXPECT_EQ(record.Amount().ToDouble(), -250.75);
  EXPECT_EQ(record.CheckNo(), 32767);
  EXPECT_EQ(record.Memo(), "PAY");
  EXPECT_TRUE(record.Verified());

  // The header names read the same bytes.
  EXPECT_EQ(record.EntryCount(), record.SeqNo());
  EXPECT_EQ(record.LastUpdated(), record.Date());
  EXPECT_EQ(record.SortType(), record.Amount());
  EXPECT_EQ(record.NextCheckNo(), record.CheckNo());
  EXPECT_EQ(record.Password(), record.Memo());
}

TEST(AccountRecordTest, AmountKeepsItsRawBytes) {
  // Even a zero with stray fraction bits goes back to the file as it came.
  const Real48 odd({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
  AccountRecord record;
  record.SetAmount(odd);
  // Compared as bytes, because a zero first byte reads as 0.0 whatever follows and a lost fraction
  // would go unseen by value.
  EXPECT_EQ(record.Amount().bytes(), odd.bytes());
}

TEST(AccountRecordTest, SetVerifiedWritesZeroOrOne) {
  AccountRecord record;
  // Starts from a byte that already counts as true, so the setter must store exactly 1 and not
  // just leave it.
  record.bytes()[56] = 0x77;
  record.SetVerified(true);
  EXPECT_EQ(record.bytes()[56], 1);
  record.SetVerified(false);
  EXPECT_EQ(record.bytes()[56], 0);
  EXPECT_FALSE(record.Verified());
}

// `offset` is that of the length byte and `capacity` leaves it out: Category at 2 with 5 places
// fills bytes 2 to 7, and Date starts at 8. `name` becomes part of the test name, so it must be
// unique and valid there.
struct StringField {
  const char* name;
  int offset;
  int capacity;
  std::function<std::string(const AccountRecord&)> get;
  std::function<void(AccountRecord&, std::string_view)> set;
};

class AccountRecordStringTest : public ::testing::TestWithParam<StringField> {
 protected:
  // Every byte differs, so a read or write outside the field shows.
  static Bytes Pattern() {
    Bytes bytes{};
    // Values run from 65 to 90, so an untouched length byte already exceeds its field: Category's
    // is 'C', 67, against a capacity of 5.
    for (int i = 0; i < RecordSize; ++i) bytes[i] = static_cast<uint8_t>('A' + i % 26);
    return bytes;
  }
};

TEST_P(AccountRecordStringTest, DamagedLengthByteReadsNoFurtherThanTheField) {
  const StringField& f = GetParam();
  Bytes bytes = Pattern();
  bytes[f.offset] = 0xFF;
  const std::string text = f.get(AccountRecord(bytes));
  // For Category this is bytes 3 to 7, "DEFGH".
  EXPECT_EQ(text,
            std::string(bytes.begin() + f.offset + 1, bytes.begin() + f.offset + 1 + f.capacity));
}

TEST_P(AccountRecordStringTest, ShortTextLeavesTheBytesBehindIt) {
  const StringField& f = GetParam();
  AccountRecord record(Pattern());
  f.set(record, "xy");
  // Category then holds 2, 'x', 'y' and still "FGH" from the pattern.
  Bytes expected = Pattern();
  expected[f.offset] = 2;
  Put(expected, f.offset + 1, "xy");
  EXPECT_EQ(record.bytes(), expected);
  EXPECT_EQ(f.get(record), "xy");
}

TEST_P(AccountRecordStringTest, LongTextIsCutToTheField) {
  const StringField& f = GetParam();
  AccountRecord record(Pattern());
  // Ten characters too many, so a copy without a limit would run into the bytes after the field.
  const std::string longText(f.capacity + 10, '#');
  f.set(record, longText);
  Bytes expected = Pattern();
  // The stored length is that of the cut text: 5 for Category, not 15.
  expected[f.offset] = static_cast<uint8_t>(f.capacity);
  Put(expected, f.offset + 1, std::string(f.capacity, '#'));
  EXPECT_EQ(record.bytes(), expected);
  EXPECT_EQ(f.get(record), std::string(f.capacity, '#'));
}

TEST_P(AccountRecordStringTest, EmptyTextSetsLengthZero) {
  const StringField& f = GetParam();
  AccountRecord record(Pattern());
  f.set(record, "");
  EXPECT_EQ(record.bytes()[f.offset], 0);
  EXPECT_EQ(f.get(record), "");
}

// Password shares its bytes with Memo, and LastUpdated with Date, but each has accessors of its
// own and so needs its own row.
INSTANTIATE_TEST_SUITE_P(
    Fields, AccountRecordStringTest,
    ::testing::Values(
        StringField{"Category", 2, 5, &AccountRecord::Category, &AccountRecord::SetCategory},
        StringField{"Date", 8, 8, &AccountRecord::Date, &AccountRecord::SetDate},
        StringField{"Memo", 25, 30, &AccountRecord::Memo, &AccountRecord::SetMemo},
        StringField{"Password", 25, 30, &AccountRecord::Password, &AccountRecord::SetPassword},
        StringField{"LastUpdated", 8, 8, &AccountRecord::LastUpdated,
                    &AccountRecord::SetLastUpdated}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavel
