#include "reports/balance.h"

namespace kavel {

double SignedAmount(const AccountRecord& entry) {
  const double amount = entry.Amount().ToDouble();
  return entry.Category() == kCategoryDeposit ? amount : -amount;
}

void ComputeBalance(ProgramState&, bool) {}

}  // namespace kavel
