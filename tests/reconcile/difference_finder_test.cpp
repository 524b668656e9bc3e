#include "reconcile/difference_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavel {
namespace {

// Entries by their signed amounts in cents, numbered from record 1 in order.
struct Amount {
  int64_t cents;
  bool verified;
};
constexpr bool kTicked = true, kOpen = false;

std::vector<FinderEntry> Entries(const std::vector<Amount>& amounts) {
  std::vector<FinderEntry> entries;
  for (const Amount& a : amounts) {
    entries.push_back({static_cast<int>(entries.size()) + 1, a.cents, a.verified});
  }
  return entries;
}

std::vector<std::string> Lines(const Findings& findings) {
  std::vector<std::string> lines;
  for (const Explanation& e : findings.explanations) lines.push_back(DescribeExplanation(e));
  return lines;
}

std::vector<std::string> Explain(const std::vector<Amount>& amounts, int64_t difference,
                                 int64_t budget = kTripleBudget) {
  return Lines(ExplainDifference(Entries(amounts), difference, budget));
}

// The difference is the statement's balance less the verified one: positive when the bank
// holds more than the ticked entries say.
TEST(DifferenceFinderTest, EachKindOfExplanation) {
  const struct {
    const char* what;
    std::vector<Amount> amounts;
    int64_t difference;
    std::vector<std::string> lines;
  } cases[] = {
      {"a deposit not ticked", {{-3000, kOpen}, {2500, kOpen}}, 2500, {"Record 2: not yet ticked"}},
      {"a cheque ticked that the bank has not paid",
       {{-4000, kTicked}, {-1200, kTicked}},
       1200,
       {"Record 2: ticked by mistake"}},
      {"a deposit of 50.00 counted as a withdrawal",
       {{100000, kTicked}, {-5000, kTicked}},
       10000,
       {"Record 2: entered with the wrong sign"}},
      {"a withdrawal of 50.00 counted as a deposit",
       {{5000, kTicked}},
       -10000,
       {"Record 1: entered with the wrong sign"}},
      {"a cheque of 45.10 typed as 54.10",
       {{20000, kTicked}, {-5410, kTicked}},
       900,
       {"Record 2: two digits exchanged: 54.10 for 45.10?"}},
      {"a deposit of 45.10 typed as 54.10",
       {{5410, kTicked}},
       -900,
       {"Record 1: two digits exchanged: 54.10 for 45.10?"}},
      {"the cents are digits too: 0.05 for 0.50",
       {{-5, kTicked}},
       -45,
       {"Record 1: two digits exchanged: 0.05 for 0.50?"}},
      {"and the leading zero: 0.45 for 4.05",
       {{-45, kTicked}},
       -360,
       {"Record 1: two digits exchanged: 0.45 for 4.05?"}},
      {"a deposit counted as a cheque and not ticked",
       {{-2500, kOpen}},
       2500,
       {"Record 1: entered with the wrong sign, not yet ticked"}},
      {"two cheques not ticked",
       {{-1000, kOpen}, {-700, kTicked}, {-2345, kOpen}},
       -3345,
       {"Records 1 and 3: not yet ticked, together"}},
      {"three entries not ticked",
       {{-1000, kOpen}, {-2000, kOpen}, {-700, kTicked}, {10000, kOpen}},
       7000,
       {"Records 1, 2 and 4: not yet ticked, together"}},
      {"entries of $0.00 join no group",
       {{-300, kOpen}, {0, kOpen}, {-400, kOpen}},
       -700,
       {"Records 1 and 3: not yet ticked, together"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Explain(c.amounts, c.difference), c.lines) << c.what;
}

TEST(DifferenceFinderTest, WhatDoesNotExplainTheDifferenceExactly) {
  const struct {
    const char* what;
    std::vector<Amount> amounts;
    int64_t difference;
  } cases[] = {
      {"a cent away from every entry", {{-1000, kOpen}, {1000, kTicked}, {-501, kTicked}}, 1001},
      {"a verified entry of the difference itself", {{2500, kTicked}}, 2500},
      {"a verified entry of half the difference, the right way round", {{5000, kTicked}}, 10000},
      {"half an odd difference", {{-50, kTicked}}, 101},
      {"an exchange that needs a multiple of 9 cents", {{-5410, kTicked}}, 901},
      {"an exchange of an unverified entry", {{-5410, kOpen}}, 900},
      {"one entry counted twice over", {{1500, kOpen}}, 3000},
      {"pairs of verified entries", {{-1000, kTicked}, {-2000, kTicked}}, 3000},
      {"nothing at all", {}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Explain(c.amounts, c.difference), std::vector<std::string>{}) << c.what;
}

TEST(DifferenceFinderTest, OneSlipComesBeforeTwoAndEachKindInRecordOrder) {
  // A difference of 9.00 that every kind explains.
  const std::vector<Amount> amounts = {
      {-200, kOpen},     // 1: with 5, a pair; with 2 and 6, a group of three
      {-100, kOpen},     // 2
      {900, kOpen},      // 3: not yet ticked
      {-900, kTicked},   // 4: ticked by mistake
      {1100, kOpen},     // 5
      {1200, kOpen},     // 6
      {-450, kTicked},   // 7: the wrong sign
      {-5410, kTicked},  // 8: 45.10 typed as 54.10
      {-900, kOpen},     // 9: the wrong sign, not ticked
      {900, kOpen},      // 10: not yet ticked
  };
  EXPECT_EQ(Explain(amounts, 900), (std::vector<std::string>{
                                       "Record 3: not yet ticked",
                                       "Record 10: not yet ticked",
                                       "Record 4: ticked by mistake",
                                       "Record 7: entered with the wrong sign",
                                       "Record 8: two digits exchanged: 54.10 for 45.10?",
                                       "Record 9: entered with the wrong sign, not yet ticked",
                                       "Records 1 and 5: not yet ticked, together",
                                       "Records 1, 2 and 6: not yet ticked, together",
                                       "Records 3, 9 and 10: not yet ticked, together",
                                   }));
}

TEST(DifferenceFinderTest, EachKindKeepsTheOrderOfTheEntriesGiven) {
  // As R gives them, nearest the statement date first: records 6, 9, 4, 2, 1.
  const std::vector<FinderEntry> entries = {
      {6, 500, false}, {9, 300, false}, {4, 500, false}, {2, 200, false}, {1, -500, true}};
  EXPECT_EQ(Lines(ExplainDifference(entries, 500)),
            (std::vector<std::string>{
                "Record 6: not yet ticked",
                "Record 4: not yet ticked",
                "Record 1: ticked by mistake",
                // A group's records are named in record order all the same.
                "Records 2 and 9: not yet ticked, together",
            }));
}

TEST(DifferenceFinderTest, AtMostNineAndNoEntryTwiceInAGroup) {
  // Twelve deposits of 5.00: each one is 5.00, any two are 10.00.
  const std::vector<Amount> fives(12, {500, kOpen});
  const Findings singles = ExplainDifference(Entries(fives), 500);
  ASSERT_EQ(singles.explanations.size(), 9u);
  EXPECT_EQ(singles.explanations.back().records[0], 9);

  const std::vector<std::string> pairs = Explain(fives, 1000);
  ASSERT_EQ(pairs.size(), 9u);
  EXPECT_EQ(pairs.front(), "Records 1 and 2: not yet ticked, together");
  EXPECT_EQ(pairs.back(), "Records 1 and 10: not yet ticked, together");

  EXPECT_EQ(Explain({{500, kOpen}, {-200, kTicked}}, 1000), std::vector<std::string>{});
}

TEST(DifferenceFinderTest, GroupsOfThreeStopAtTheirBudgetAndSaySo) {
  // The only group of three is the last three of six entries; the first four tried pairs of
  // the six go (1,2) (1,3) (1,4) (1,5), so a budget of four never reaches it.
  const std::vector<Amount> amounts = {{-1, kOpen},   {-2, kOpen},   {-4, kOpen},
                                       {-100, kOpen}, {-200, kOpen}, {-400, kOpen}};
  const Findings cut = ExplainDifference(Entries(amounts), -700, 4);
  EXPECT_TRUE(cut.explanations.empty());
  EXPECT_TRUE(cut.tripleBudgetSpent);

  // Fifteen pairs of six entries, the budget exactly: everything is tried, nothing is cut.
  const Findings whole = ExplainDifference(Entries(amounts), -700, 15);
  EXPECT_EQ(Lines(whole), std::vector<std::string>{"Records 4, 5 and 6: not yet ticked, together"});
  EXPECT_FALSE(whole.tripleBudgetSpent);

  // Nine found before the budget runs out is no cut either.
  const Findings full = ExplainDifference(Entries(std::vector<Amount>(12, {500, kOpen})), 500, 0);
  EXPECT_EQ(full.explanations.size(), 9u);
  EXPECT_FALSE(full.tripleBudgetSpent);

  EXPECT_EQ(TripleBudgetText(), "groups of three: stopped after 2,000,000 pairs");
}

TEST(DifferenceFinderTest, TextsOfNothingFound) {
  EXPECT_EQ(NothingExplainsText("-12.34"),
            "No single entry or small group explains the difference of $-12.34.");
  EXPECT_TRUE(ExplainDifference(Entries({{0, kOpen}}), 0).explanations.empty());
}

}  // namespace
}  // namespace kavel
