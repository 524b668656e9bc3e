#pragma once

#include <cstdint>
#include <optional>

#include "account/account_record.h"

namespace kavel {

/// `value` in whole cents, rounded as the screen writes amounts (FormatAmount). None beyond
/// about ±9.007e13 dollars, where a machine integer of cents would no longer be exact; such an
/// amount is never compared by cents.
std::optional<int64_t> CentsOf(double value);

/// The entry's signed amount (SignedAmount) in whole cents, as F3 rounds each entry.
std::optional<int64_t> SignedCents(const AccountRecord& entry);

}  // namespace kavel
