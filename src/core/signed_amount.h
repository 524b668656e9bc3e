#pragma once

#include "account/account_record.h"

namespace kavel {

/// The entry's amount, positive for a deposit (Category exactly " DEP "), negative for
/// everything else. The balance is the sum of these in slot order.
double SignedAmount(const AccountRecord& entry);

}  // namespace kavel
