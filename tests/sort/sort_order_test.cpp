// The sort against the reference model on random accounts, every key, pools of few values so
// that many keys are equal, and stops after any pass.
#include "sort/sort_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sort/reference_sort.h"
#include "sort/sort_key.h"
#include "support/account_fixture.h"

namespace kavel::testing {
namespace {

std::vector<AccountRecord> Reordered(const std::vector<AccountRecord>& slots,
                                     const std::vector<int>& order) {
  std::vector<AccountRecord> result = slots;
  for (size_t k = 1; k < order.size(); ++k) result[k] = slots[order[k]];
  return result;
}

TEST(SortOrderTest, LeavesExactlyTheOrderOfTheModelWhetherCompletedOrStoppedAfterAnyPass) {
  std::mt19937 random(20260);
  int stoppedRuns = 0;
  for (int round = 0; round < 120; ++round) {
    const int count = round < 10 ? round : static_cast<int>(random() % 201);
    const bool wide = round % 4 == 3;
    const std::vector<AccountRecord> slots = RandomAccount(random, count, wide);
    for (const char letter : {'O', 'D', 'C', 'A', 'S', 'M'}) {
      // A complete run first, to know how many polls a whole sort makes.
      std::vector<AccountRecord> modelSlots = slots;
      Model complete{modelSlots, letter, KeyAfterPolls(1L << 40)};
      if (count >= 1) complete.SortRange(1, count);
      const long allPolls = complete.keyWaiting.Polls();

      std::vector<long> stops = {1L << 40, 0, allPolls};
      for (int s = 0; s < 3 && allPolls > 0; ++s) stops.push_back(random() % allPolls);
      for (const long stop : stops) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << count << " entries, key "
                                          << letter << ", key after " << stop << " polls");
        std::vector<AccountRecord> expected = slots;
        Model model{expected, letter, KeyAfterPolls(stop)};
        if (count >= 1) model.SortRange(1, count);

        KeyAfterPolls keyWaiting(stop);
        long passes = 0;
        const std::vector<int> order = SortOrder(
            std::span<const AccountRecord>(slots), count, letter, [&](int, int) { ++passes; },
            keyWaiting);
        ASSERT_EQ(Reordered(slots, order), expected);
        EXPECT_EQ(passes, model.passes);
        EXPECT_EQ(keyWaiting.Polls(), model.keyWaiting.Polls());
        if (stop < allPolls) ++stoppedRuns;
      }
      // The completed model is ordered by the key.
      for (int k = 2; k <= count; ++k) {
        ASSERT_FALSE(EntryBefore(letter, modelSlots[k], modelSlots[k - 1])) << letter << " " << k;
      }
    }
  }
  EXPECT_GT(stoppedRuns, 1000);
}

TEST(SortOrderTest, ProgressIsEveryPassAndAStopEndsTheSortAtOnce) {
  // Five entries in reverse order: the middle pivot splits them evenly.
  std::vector<AccountRecord> slots{Header(5)};
  for (int16_t seq : {5, 4, 3, 2, 1}) {
    AccountRecord entry;
    entry.SetSeqNo(seq);
    slots.push_back(entry);
  }
  std::vector<std::pair<int, int>> passes;
  KeyAfterPolls never(1L << 40);
  const auto pass = [&](int i, int j) { passes.emplace_back(i, j); };
  EXPECT_EQ(SortOrder(std::span<const AccountRecord>(slots), 5, 'O', pass, never),
            (std::vector<int>{0, 5, 4, 3, 2, 1}));
  EXPECT_EQ(passes, (std::vector<std::pair<int, int>>{{1, 5}, {2, 4}, {3, 3}, {1, 1}, {4, 4}}));

  passes.clear();
  KeyAfterPolls atOnce(0);
  EXPECT_EQ(SortOrder(std::span<const AccountRecord>(slots), 5, 'O', pass, atOnce),
            (std::vector<int>{0, 5, 2, 3, 4, 1}));
  EXPECT_EQ(passes.size(), 1u);
}

// An order built so that every middle pivot is the largest entry of its part: each part is
// one smaller than the last, 32,766 parts deep.
TEST(SortOrderTest, AnOrderThatUnbalancesEveryPartitionStillSorts) {
  constexpr int kCount = 32767;
  std::vector<int> where(kCount + 1), value(kCount + 1);
  for (int k = 0; k <= kCount; ++k) where[k] = k;
  for (int high = kCount; high >= 1; --high) {
    const int mid = (1 + high) / 2;
    value[where[mid]] = high;
    std::swap(where[mid], where[high]);
  }
  std::vector<AccountRecord> slots(kCount + 1);
  for (int k = 1; k <= kCount; ++k) slots[k].SetCheckNo(static_cast<int16_t>(value[k]));
  KeyAfterPolls never(1L << 40);
  long passes = 0;
  const std::vector<int> order = SortOrder(
      std::span<const AccountRecord>(slots), kCount, 'C', [&](int, int) { ++passes; }, never);
  for (int k = 1; k <= kCount; ++k) ASSERT_EQ(slots[order[k]].CheckNo(), k);
  // Two passes for each part of four entries or more, one for the last two parts.
  EXPECT_EQ(passes, 2 * (kCount - 3) + 2);
}

}  // namespace
}  // namespace kavel::testing
