#include "import/line_identity.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "account/statement_memory.h"
#include "import/apply_import.h"
#include "import/remembered_lines.h"
#include "import/statement_match.h"
#include "support/account_fixture.h"

namespace kavel {
namespace {

using testing::Cheque;
using testing::Header;
using testing::Withdrawal;

StatementLine Line(const std::string& date, int64_t cents, const std::string& name = "",
                   const std::string& fitId = "") {
  StatementLine line;
  line.date = date;
  line.cents = cents;
  line.name = name;
  line.fitId = fitId;
  return line;
}

Statement Csv(std::vector<StatementLine> lines) {
  Statement statement;
  statement.readerKind = "csv";
  statement.lines = std::move(lines);
  return statement;
}

Statement Ofx(std::vector<StatementLine> lines, const std::string& account = "021000021/12345") {
  Statement statement;
  statement.accountId = account;
  statement.lines = std::move(lines);
  return statement;
}

std::vector<AccountRecord> Slots(const std::vector<AccountRecord>& entries) {
  std::vector<AccountRecord> slots = {Header(static_cast<int16_t>(entries.size()))};
  for (size_t i = 0; i < entries.size(); ++i) {
    slots.push_back(entries[i]);
    slots.back().SetSeqNo(static_cast<int16_t>(i + 1));
  }
  return slots;
}

// An account and its statement memory, imported into as the program does, without files.
struct Account {
  std::vector<AccountRecord> slots;
  StatementMemory memory;

  StatementMatch Match(const Statement& statement) const {
    return MatchStatement(std::span(slots).subspan(1), statement, memory);
  }
  StatementMatch Import(const Statement& statement) {
    StatementMatch match = Match(statement);
    slots = ImportedSlots(slots, match.statement().lines, match.plan, "12/31/26");
    memory = RememberedAfter(memory, slots, match.identities, match.plan);
    return match;
  }
};

TEST(LineIdentityTest, TheSameLineHasTheSameIdentityInEveryFileAndEqualLinesCountOn) {
  const std::vector<std::string> csv =
      LineIdentities(Csv({Line("12/22/26", -450, "COFFEE"), Line("12/22/26", -450, "COFFEE"),
                          Line("12/22/26", -450, "TEA"), Line("12/23/26", -450, "COFFEE")}));
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_TRUE(csv[0].starts_with("csv|")) << csv[0];
  EXPECT_TRUE(csv[0].ends_with(":1")) << csv[0];
  EXPECT_EQ(csv[1], csv[0].substr(0, csv[0].size() - 1) + "2");  // the second coffee
  EXPECT_EQ(std::set<std::string>(csv.begin(), csv.end()).size(), 4u);
  // The same lines in another file (another month's statement that holds them) agree.
  const std::vector<std::string> later =
      LineIdentities(Csv({Line("12/22/26", -450, "COFFEE"), Line("12/22/26", -450, "COFFEE")}));
  EXPECT_EQ(later[0], csv[0]);
  EXPECT_EQ(later[1], csv[1]);
  // A QIF file's lines are of another kind: they never bind or hold a CSV's entries.
  Statement qif = Csv({Line("12/22/26", -450, "COFFEE")});
  qif.readerKind = "qif";
  EXPECT_EQ(IdentityKind(LineIdentities(qif)[0]), "qif");

  // OFX: the bank's FITID with the statement's account, whatever the line's content.
  const std::vector<std::string> ofx =
      LineIdentities(Ofx({Line("12/22/26", -450, "COFFEE", "2026122201"),
                          Line("12/22/26", -450, "COFFEE", "2026122202")}));
  EXPECT_EQ(ofx[0], "ofx:021000021/12345|2026122201");
  EXPECT_EQ(ofx[1], "ofx:021000021/12345|2026122202");
  EXPECT_EQ(LineIdentities(Ofx({Line("01/02/27", 1, "", "2026122201")}, "9/9"))[0],
            "ofx:9/9|2026122201");
}

TEST(LineIdentityTest, AFitIdRepeatedWithTheSameContentIsOneLine) {
  Statement statement =
      Ofx({Line("12/22/26", -450, "COFFEE", "7"), Line("12/22/26", -450, "COFFEE", "7"),
           Line("12/23/26", -450, "COFFEE", "7"), Line("12/24/26", -100, "", "8")});
  EXPECT_EQ(RemoveRepeatedLines(statement), 1);
  ASSERT_EQ(statement.lines.size(), 3u);
  const std::vector<std::string> identities = LineIdentities(statement);
  EXPECT_EQ(identities[0], "ofx:021000021/12345|7");
  EXPECT_EQ(identities[1], "ofx:021000021/12345|7#2");  // other content: a line of its own
}

// The fault: a second, overlapping statement's ATM -60.00 of 12/27 was taken as the ATM
// -60.00 of 12/21 that the first import verified, and the line was lost.
TEST(LineIdentityTest, AnEntryBoundToOneLineIsNotTakenByAnotherOfTheSameAmount) {
  Account account{Slots({Withdrawal("12/21/26", 60, "ATM")}), {}};
  const Statement december =
      Csv({Line("12/21/26", -6000, "ATM WITHDRAWAL"), Line("12/22/26", -450, "COFFEE")});
  EXPECT_EQ(account.Import(december).plan.toVerify, 1);
  ASSERT_EQ(account.memory.identities.size(), 2u);

  const Statement overlapping =
      Csv({Line("12/22/26", -450, "COFFEE"), Line("12/27/26", -6000, "ATM WITHDRAWAL")});
  const StatementMatch second = account.Import(overlapping);
  EXPECT_EQ(second.plan.lines[0].outcome, LineOutcome::kAlreadyVerified);
  EXPECT_TRUE(second.plan.lines[0].byIdentity);
  EXPECT_EQ(second.plan.lines[1].outcome, LineOutcome::kNew);
  EXPECT_EQ(account.slots.size(), 4u);
  // And both statements again change nothing.
  EXPECT_TRUE(ChangesNothing(account.Match(december).plan));
  EXPECT_TRUE(ChangesNothing(account.Match(overlapping).plan));
}

// The same fault where the first statement found the entry verified already (by hand, or by an
// import whose memory was lost): the entry is that line's from then on.
TEST(LineIdentityTest, AnEntryFoundAlreadyVerifiedIsHeldForItsLine) {
  Account account{Slots({Withdrawal("12/21/26", 60, "ATM", true)}), {}};
  const Statement december = Csv({Line("12/21/26", -6000, "ATM WITHDRAWAL")});
  EXPECT_EQ(account.Import(december).plan.alreadyVerified, 1);
  const StatementMatch later = account.Import(Csv({Line("12/27/26", -6000, "ATM WITHDRAWAL")}));
  EXPECT_EQ(later.plan.lines[0].outcome, LineOutcome::kNew);
  EXPECT_EQ(account.slots.size(), 3u);
  EXPECT_TRUE(ChangesNothing(account.Match(december).plan));
}

// The same days exported again in another layout, or with the bank's texts changed, are the
// same payments: their entries are not held for the lines of the first file.
TEST(LineIdentityTest, TheSameDaysWrittenWithOtherTextsAddNothing) {
  Account account{Slots({Withdrawal("12/14/26", 4.5, "Coffee")}), {}};
  account.Import(Csv({Line("12/13/26", -100, "TEA"),
                      Line("12/14/26", -450, "PURCHASE AUTHORIZED ON 12/13 CAFE"),
                      Line("12/15/26", -6000, "ATM"), Line("12/16/26", -100, "SHOP"),
                      Line("12/17/26", -200, "BUS")}));
  ASSERT_EQ(account.slots.size(), 6u);
  const StatementMatch again =
      account.Import(Csv({Line("12/13/26", -100, "TEA"), Line("12/14/26", -450, "CAFE 12/14"),
                          Line("12/15/26", -6000, "ATM WITHDRAWAL"),
                          Line("12/16/26", -100, "SHOP 1234"), Line("12/17/26", -200, "BUS")}));
  EXPECT_EQ(again.plan.alreadyVerified, 5);
  EXPECT_EQ(account.slots.size(), 6u);
}

// An identity counts only while its entry is still there, verified, with the same date and
// cents; a lost or damaged memory is none. Either way the line goes through the rules.
TEST(LineIdentityTest, AStaleOrLostIdentityFallsBackToTheRules) {
  const Statement statement = Csv({Line("12/21/26", -6000, "ATM")});
  const struct {
    const char* what;
    void (*change)(Account&);
    LineOutcome outcome;
  } kCases[] = {
      {"as imported", [](Account&) {}, LineOutcome::kAlreadyVerified},
      {"undone (U): the entry is no longer verified",
       [](Account& a) { a.slots[1].SetVerified(false); }, LineOutcome::kVerify},
      {"modified (M): other cents",
       [](Account& a) {
         a.slots[1] = Withdrawal("12/21/26", 61, "ATM", true);
         a.slots[1].SetSeqNo(1);
       },
       LineOutcome::kNew},
      {"deleted (D), and a new entry has its SeqNo on another day",
       [](Account& a) {
         a.slots[1] = Withdrawal("12/25/26", 60, "ATM", true);
         a.slots[1].SetSeqNo(1);
       },
       LineOutcome::kAlreadyVerified},  // by the rules: the same amount within the week
      {"the memory lost", [](Account& a) { a.memory = {}; }, LineOutcome::kAlreadyVerified},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Account account{Slots({Withdrawal("12/21/26", 60, "ATM")}), {}};
    account.Import(statement);
    c.change(account);
    const StatementMatch again = account.Match(statement);
    EXPECT_EQ(again.plan.lines[0].outcome, c.outcome);
    EXPECT_EQ(again.plan.lines[0].byIdentity, std::string(c.what) == "as imported");
  }
}

// Two overlapping statements that share some lines, each with lines of equal amounts within
// the week: imported one after the other, the union is in the register once, nothing
// swallowed, nothing doubled, and both again change nothing.
TEST(LineIdentityTest, OverlappingStatementsImportTheirUnionOnce) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::vector<StatementLine> all;
    for (int i = 0; i < 30; ++i) {
      const std::string date = "12/" + std::to_string(10 + i / 2) + "/26";
      const int64_t cents = -(1 + static_cast<int64_t>(random() % 3)) * 100;
      all.push_back(Line(date, cents, "SHOP " + std::to_string(random() % 4)));
    }
    // Statements may begin and end within a day (two lines a day here).
    const size_t overlapStart = 10 + random() % 5, firstEnd = 20 + random() % 5;
    const Statement first = Csv({all.begin(), all.begin() + firstEnd});
    const Statement second = Csv({all.begin() + overlapStart, all.end()});
    std::vector<AccountRecord> entries;
    for (int i = 0; i < 5; ++i)
      entries.push_back(Withdrawal("11/0" + std::to_string(1 + i) + "/26", 1));
    Account account{Slots(entries), {}};
    account.Import(first);
    account.Import(second);
    // Each line of the union is one entry of its own.
    const std::vector<std::string> one = LineIdentities(first), two = LineIdentities(second);
    std::set<std::string> lines(one.begin(), one.end());
    lines.insert(two.begin(), two.end());
    EXPECT_EQ(account.slots.size(), 1 + entries.size() + lines.size()) << "round " << round;
    EXPECT_TRUE(ChangesNothing(account.Match(first).plan)) << "round " << round;
    EXPECT_TRUE(ChangesNothing(account.Match(second).plan)) << "round " << round;
    EXPECT_TRUE(ChangesNothing(account.Match(Csv(all)).plan)) << "round " << round;
  }
}

}  // namespace
}  // namespace kavel
