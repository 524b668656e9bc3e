/*
 * Derives the sign from the category: 25.00 becomes -25.00 unless deposited.
 */
#include "core/signed_amount.h"

namespace kavel {

double SignedAmount(const AccountRecord& entry) {
  const double amount = entry.Amount().ToDouble();
  return entry.CategoryView() == kCategoryDeposit ? amount : -amount;
}

}  // namespace kavel
