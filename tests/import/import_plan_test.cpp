/*
 * Checks the rules that pair statement lines with register entries, working on values in memory
 * without files. Each case gives PlanImport a list of entries and a list of lines, and Outcomes
 * reduces the plan to pairs of outcome and record number that can be compared at once. The last
 * test checks the plan's totals and the wording of a conflict.
 */
#include "import/import_plan.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/account_fixture.h"

namespace kavel {
namespace {

using testing::Cheque;
using testing::Deposit;
using testing::Withdrawal;
using enum LineOutcome;

// Cents are signed, with money paid out negative: -1200 is the counterpart of Withdrawal(date, 12)
// or of a cheque for 12.
StatementLine Paid(const std::string& date, int64_t cents, std::optional<int16_t> cheque = {}) {
  StatementLine line;
  line.date = date;
  line.cents = cents;
  line.chequeNo = cheque;
  return line;
}

// Record numbers start at 1 in the order of the entries. For a new line it is the number the line
// will get, and for a conflict it is the entry it disagrees with.
struct Outcome {
  LineOutcome outcome;
  int record;
  // EXPECT_EQ on two vectors of Outcome needs this comparison.
  bool operator==(const Outcome&) const = default;
};

// gtest finds this function through the namespace of Outcome, so it must stay beside the type.
// Without it a failed case would print raw bytes; with it the outcome appears as its enum number.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "{" << static_cast<int>(o.outcome) << ", " << o.record << "}";
}

std::vector<Outcome> Outcomes(const ImportPlan& plan) {
  std::vector<Outcome> outcomes;
  for (const PlannedLine& line : plan.lines) outcomes.push_back({line.outcome, line.record});
  return outcomes;
}

// The order of the lines matters as well as their content. In the week case, 12/08 is 2 days from
// record 2 and 7 from record 1, so it takes record 2; 12/28 is 8 days after record 3 and becomes
// new; 12/13 is 7 days from both 12/06 and 12/20, but the first is used, so it takes record 3.
TEST(ImportPlanTest, EachRule) {
  const struct {
    const char* what;
    std::vector<AccountRecord> entries;
    std::vector<StatementLine> lines;
    // One outcome for each line, in statement order. New lines count up from the number of entries
    // plus one, and a conflict uses up no number: with one entry, a conflict followed by a new
    // line gives {kConflict, 1} and {kNew, 2}.
    std::vector<Outcome> expected;
  } cases[] = {
      {"a cheque number finds its cheque however late it clears, before a nearer amount",
       {Withdrawal("12/20/26", 12), Cheque(1043, "10/01/26", 12)},
       {Paid("12/20/26", -1200, 1043)},
       {{kVerify, 2}}},
      {"a cheque of another amount is a conflict and is not taken by amount either",
       {Cheque(1043, "12/01/26", 120)},
       {Paid("12/02/26", -1200, 1043), Paid("12/02/26", -12000)},
       {{kConflict, 1}, {kNew, 2}}},
      {"a cheque number the register lacks falls back to amount and date",
       {Withdrawal("12/01/26", 12)},
       {Paid("12/03/26", -1200, 1043)},
       {{kVerify, 1}}},
      {"a credit with a number is a cheque paid in, matched by amount",
       {Cheque(1043, "12/01/26", 12), Deposit("12/01/26", 12)},
       {Paid("12/01/26", 1200, 1043)},
       {{kVerify, 2}}},
      {"the nearest date within a week either side; a week and a day is too far",
       {Withdrawal("12/01/26", 5), Withdrawal("12/06/26", 5), Withdrawal("12/20/26", 5)},
       {Paid("12/08/26", -500), Paid("12/28/26", -500), Paid("12/13/26", -500)},
       {{kVerify, 2}, {kNew, 4}, {kVerify, 3}}},
      {"a week back and a week on, across the turn of the century",
       {Withdrawal("12/25/99", 5), Withdrawal("01/08/00", 5)},
       {Paid("01/01/00", -500), Paid("01/01/00", -500)},
       {{kVerify, 1}, {kVerify, 2}}},
      {"the sign and the exact cents must agree",
       {Deposit("12/01/26", 5), Withdrawal("12/01/26", 5.01)},
       {Paid("12/01/26", -500), Paid("12/01/26", -502)},
       {{kNew, 3}, {kNew, 4}}},
      {"ties go to the lower record number",
       {Withdrawal("12/03/26", 5), Withdrawal("12/01/26", 5), Withdrawal("12/01/26", 5)},
       {Paid("12/02/26", -500)},
       {{kVerify, 1}}},
      {"each entry is used once",
       {Withdrawal("12/01/26", 5)},
       {Paid("12/01/26", -500), Paid("12/01/26", -500)},
       {{kVerify, 1}, {kNew, 2}}},
      {"verified entries are already verified, also by cheque number",
       {Cheque(1043, "12/01/26", 12, "", true), Withdrawal("12/02/26", 5, "", true)},
       {Paid("12/01/26", -1200, 1043), Paid("12/05/26", -500)},
       {{kAlreadyVerified, 1}, {kAlreadyVerified, 2}}},
      {"a verified entry on the day beats an unverified one of the same amount two days on",
       {Withdrawal("12/03/26", 5), Withdrawal("12/01/26", 5, "", true)},
       {Paid("12/01/26", -500)},
       {{kAlreadyVerified, 2}}},
      {"at equal distance the verified one wins; a nearer unverified one beats it",
       {Withdrawal("12/01/26", 5), Withdrawal("12/01/26", 5, "", true),
        Withdrawal("12/09/26", 5, "", true), Withdrawal("12/12/26", 5)},
       {Paid("12/01/26", -500), Paid("12/11/26", -500)},
       {{kAlreadyVerified, 2}, {kVerify, 4}}},
      {"cheque numbers go first: an earlier line of the amount does not take a named cheque",
       {Cheque(1043, "12/01/26", 12)},
       {Paid("12/01/26", -1200), Paid("12/30/26", -1200, 1043)},
       {{kNew, 2}, {kVerify, 1}}},
      {"new lines are numbered after the last entry in statement order",
       {Withdrawal("12/01/26", 1)},
       {Paid("12/05/26", -200), Paid("12/01/26", -100), Paid("12/02/26", 300)},
       {{kNew, 2}, {kVerify, 1}, {kNew, 3}}},
      {"entries whose date or amount cannot be compared are never found by amount",
       {Withdrawal("12/xx/26", 5), Withdrawal("", 5)},
       {Paid("12/01/26", -500)},
       {{kNew, 3}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcomes(PlanImport(c.entries, c.lines)), c.expected) << c.what;
  }
}

TEST(ImportPlanTest, CountsAndTheConflictText) {
  const std::vector<AccountRecord> entries = {Cheque(1043, "12/01/26", 120),
                                              Cheque(1044, "12/01/26", 7.5),
                                              Withdrawal("12/01/26", 3, "", true)};
  // One line for each outcome: cheque 1043 differs in amount (12.00 against 120.00), cheque 1044
  // agrees at 7.50, -3.00 finds the verified record 3, and the credit of 1.00 matches nothing and
  // is added.
  const std::vector<StatementLine> lines = {Paid("12/02/26", -1200, 1043),
                                            Paid("12/02/26", -750, 1044), Paid("12/01/26", -300),
                                            Paid("12/01/26", 100)};
  const ImportPlan plan = PlanImport(entries, lines);
  EXPECT_EQ(plan.toVerify, 1);
  // Two lines carry cheque numbers the register knows, but only the one that will be verified
  // counts here; the conflict does not.
  EXPECT_EQ(plan.byChequeNumber, 1);
  EXPECT_EQ(plan.added, 1);
  EXPECT_EQ(plan.alreadyVerified, 1);
  EXPECT_EQ(plan.conflicts, 1);
  // The entries are not passed in, so the planned line has to supply the register's amount itself.
  EXPECT_EQ(ConflictText(lines[0], plan.lines[0]),
            "cheque 1043 is $-120.00 here, $-12.00 on the statement");
}

}  // namespace
}  // namespace kavel
