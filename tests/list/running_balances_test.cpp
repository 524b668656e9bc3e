#include "list/running_balances.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/account_fixture.h"
#include "support/scratch_directory.h"

namespace kavel::testing {
namespace {

class RunningBalancesTest : public ScratchDirectoryTest {};

// The kept balances against F3's loop itself, to the bit, on every row: on both sides of each
// kept one, and with amounts whose sums lose bits as they go.
TEST_F(RunningBalancesTest, EveryRowIsF3sSumUpToIt) {
  std::mt19937 random(32);
  std::uniform_real_distribution<double> amount(0, 5000);
  for (const int count : {0, 1, 15, 16, 17, 33, 300}) {
    std::vector<AccountRecord> entries;
    for (int i = 0; i < count; ++i) {
      const double value = amount(random) / (i % 7 + 1);
      switch (i % 4) {
        case 0:
          entries.push_back(Deposit("03/01/87", value, "", i % 3 == 0));
          break;
        case 1:
          entries.push_back(Cheque(static_cast<int16_t>(i), "03/01/87", value, "", i % 3 == 0));
          break;
        case 2:
          entries.push_back(WithCategory(Deposit("03/01/87", value * 1e9), "DEP"));
          break;
        default:
          entries.push_back(Withdrawal("03/01/87", -value, "", true));
      }
    }
    WriteAccountFile("KAVEL.DAT", entries);
    AccountFile file(SystemFileSystem());
    file.Open("KAVEL.DAT");
    RunningBalances balances;
    balances.Recount(file, count);

    double balance = 0, verified = 0;
    for (int i = 1; i <= count; ++i) {
      const AccountRecord& entry = entries[static_cast<size_t>(i) - 1];
      const double value = entry.Amount().ToDouble();
      // As F3 and F4 add: to the credits and the balance, or from it.
      if (entry.Category() == kCategoryDeposit) {
        balance += value;
        if (entry.Verified()) verified += value;
      } else {
        balance -= value;
        if (entry.Verified()) verified -= value;
      }
      EXPECT_EQ(balances.After(file, i), balance) << count << " " << i;
    }
    EXPECT_EQ(balances.Balance(), balance) << count;
    EXPECT_EQ(balances.VerifiedBalance(), verified) << count;
  }
}

}  // namespace
}  // namespace kavel::testing
