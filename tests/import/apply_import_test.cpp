#include "import/apply_import.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/parse_number.h"
#include "support/account_fixture.h"

namespace kavel {
namespace {

using testing::Cheque;
using testing::Deposit;
using testing::Header;
using testing::HeaderFields;
using testing::Withdrawal;

StatementLine Line(const std::string& date, int64_t cents, std::optional<int16_t> cheque = {},
                   const std::string& name = "", const std::string& memo = "") {
  StatementLine line;
  line.date = date;
  line.cents = cents;
  line.chequeNo = cheque;
  line.name = name;
  line.memo = memo;
  return line;
}

std::vector<AccountRecord> Slots(const std::vector<AccountRecord>& entries,
                                 const HeaderFields& fields = {}) {
  std::vector<AccountRecord> slots = {Header(static_cast<int16_t>(entries.size()), fields)};
  for (size_t i = 0; i < entries.size(); ++i) {
    slots.push_back(entries[i]);
    slots.back().SetSeqNo(static_cast<int16_t>(i + 1));
  }
  return slots;
}

std::vector<AccountRecord> Import(const std::vector<AccountRecord>& slots,
                                  const std::vector<StatementLine>& lines) {
  const ImportPlan plan = PlanImport(std::span(slots).subspan(1), lines);
  return ImportedSlots(slots, lines, plan, "12/31/26");
}

TEST(ApplyImportTest, MatchedEntriesAreVerifiedAndNewOnesAppendedAsTypedAtA) {
  HeaderFields fields;
  fields.nextCheckNo = 1045;
  fields.password = "secret";
  const std::vector<AccountRecord> before = Slots({Cheque(1043, "12/01/26", 12)}, fields);
  const std::vector<AccountRecord> after =
      Import(before, {Line("12/02/26", -1200, 1043), Line("12/03/26", -1250, 1050, "Cheque"),
                      Line("12/04/26", -300, 1040), Line("12/05/26", 250000, {}, "Pay", "Pay"),
                      Line("12/06/26", -4, {}, "Caf\xC3\xA9 \xE2\x82\xAC", "card 1234")});
  ASSERT_EQ(after.size(), 6u);
  EXPECT_TRUE(after[1].Verified());
  EXPECT_EQ(after[1].bytes().size(), before[1].bytes().size());

  const struct {
    std::string_view category;
    int16_t checkNo;
    const char* date;
    const char* amount;
    const char* memo;
  } added[] = {
      {kCategoryCheck, 1050, "12/03/26", "12.50", "Cheque"},
      {kCategoryCheck, 1040, "12/04/26", "3.00", ""},
      {kCategoryDeposit, -1, "12/05/26", "2500.00", "Pay"},
      // Characters code page 437 lacks (the euro sign) are dropped, as a typed name's are.
      {kCategoryWithdrawal, 0, "12/06/26", "0.04", "Caf\x82  card 1234"},
  };
  for (size_t i = 0; i < std::size(added); ++i) {
    const AccountRecord& entry = after[i + 2];
    EXPECT_EQ(entry.SeqNo(), static_cast<int16_t>(i + 2));
    EXPECT_EQ(entry.Category(), added[i].category);
    EXPECT_EQ(entry.CheckNo(), added[i].checkNo);
    EXPECT_EQ(entry.Date(), added[i].date);
    EXPECT_EQ(entry.Amount(), ParseAmount(added[i].amount).value) << added[i].amount;
    EXPECT_EQ(entry.Memo(), added[i].memo);
    EXPECT_TRUE(entry.Verified());
  }
  // The header: counted, dated, the next cheque past 1050 and not lowered by 1040; the rest
  // of its bytes (the password) as they were.
  EXPECT_EQ(after[0].EntryCount(), 5);
  EXPECT_EQ(after[0].LastUpdated(), "12/31/26");
  EXPECT_EQ(after[0].NextCheckNo(), 1051);
  EXPECT_EQ(after[0].Password(), "secret");
  EXPECT_EQ(after[0].SortType(), before[0].SortType());
}

// A new entry's SeqNo is one above the highest, as at A: after a delete the record number
// would repeat an older entry's. With none left the entries are renumbered in their order.
TEST(ApplyImportTest, NewEntriesAreNumberedAboveTheHighestSeqNo) {
  const struct {
    const char* name;
    std::vector<int16_t> seqNos;  // of the two entries before the import
    std::vector<int16_t> after;   // of all four after it
  } cases[] = {
      {"after a delete", {1, 5}, {1, 5, 6, 7}},
      {"out of order", {9, 4}, {9, 4, 10, 11}},
      {"none left above", {32766, 3}, {2, 1, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AccountRecord> before =
        Slots({Cheque(101, "12/01/26", 1), Cheque(102, "12/01/26", 2)});
    before[1].SetSeqNo(c.seqNos[0]);
    before[2].SetSeqNo(c.seqNos[1]);
    const std::vector<AccountRecord> after =
        Import(before, {Line("12/02/26", 500, {}, "a"), Line("12/03/26", 600, {}, "b")});
    ASSERT_EQ(after.size(), 5u);
    std::vector<int16_t> seqNos;
    for (size_t i = 1; i < after.size(); ++i) seqNos.push_back(after[i].SeqNo());
    EXPECT_EQ(seqNos, c.after);
  }
}

TEST(ApplyImportTest, TheMemoIsTheNameAndMemoCutToThirtyCharacters) {
  const struct {
    const char* name;
    const char* memo;
    const char* stored;
  } cases[] = {
      {"Shop", "", "Shop"},
      {"", "Memo only", "Memo only"},
      {"Same", "Same", "Same"},
      {"A name of twenty-six chars", "and more", "A name of twenty-six chars and"},
      {"Exactly thirty characters long", "x", "Exactly thirty characters long"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NewEntryMemo(Line("12/01/26", 1, {}, c.name, c.memo)), c.stored) << c.name;
  }
}

// Importing a statement and then the same one again, or one that overlaps it, changes nothing
// the second time, whatever mix of cheques, repeated amounts and verified entries it meets.
TEST(ApplyImportTest, ImportingTheSameStatementAgainChangesNothing) {
  std::mt19937 random(23);
  for (int round = 0; round < 50; ++round) {
    std::vector<AccountRecord> entries;
    std::vector<StatementLine> lines;
    const auto day = [&] {
      return "12/" + std::string(1, static_cast<char>('1' + random() % 2)) +
             std::to_string(random() % 10) + "/26";
    };
    for (int i = 0; i < 30; ++i) {
      const double dollars = 1 + random() % 4;
      const bool verified = random() % 4 == 0;
      switch (random() % 3) {
        case 0:
          entries.push_back(
              Cheque(static_cast<int16_t>(100 + random() % 20), day(), dollars, "", verified));
          break;
        case 1:
          entries.push_back(Withdrawal(day(), dollars, "", verified));
          break;
        default:
          entries.push_back(Deposit(day(), dollars, "", verified));
      }
      const int64_t cents = (1 + random() % 4) * 100 * (random() % 3 == 0 ? 1 : -1);
      std::optional<int16_t> cheque;
      if (cents < 0 && random() % 2 == 0) cheque = static_cast<int16_t>(100 + random() % 25);
      lines.push_back(Line(day(), cents, cheque));
    }
    const std::vector<AccountRecord> once = Import(Slots(entries), lines);
    const ImportPlan again = PlanImport(std::span(once).subspan(1), lines);
    EXPECT_TRUE(ChangesNothing(again)) << "round " << round;
    EXPECT_EQ(again.toVerify + again.added, 0) << "round " << round;
    // A statement that shares its second half with the first one. (Without the first half's
    // conflicts: the cheque a conflict held is free again for a line of its amount.)
    const std::vector<AccountRecord> slots = Slots(entries);
    if (PlanImport(std::span(slots).subspan(1), lines).conflicts > 0) continue;
    std::vector<StatementLine> overlapping(lines.begin() + 15, lines.end());
    const ImportPlan overlap = PlanImport(std::span(once).subspan(1), overlapping);
    EXPECT_TRUE(ChangesNothing(overlap)) << "round " << round;
  }
}

TEST(ApplyImportTest, AnAccountBeyond32767EntriesIsRefusedWhole) {
  ImportPlan plan;
  plan.added = 2;
  EXPECT_FALSE(ImportRefusal(32765, plan));
  const std::optional<std::string> refusal = ImportRefusal(32766, plan);
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("32768"), std::string::npos) << *refusal;
  plan.added = 0;
  plan.toVerify = 5;
  EXPECT_FALSE(ImportRefusal(32767, plan));
  EXPECT_FALSE(ChangesNothing(plan));
}

}  // namespace
}  // namespace kavel
