/*
 * Converts amounts to cents through their written text, so both round alike.
 */
#include "core/entry_cents.h"

#include <string>

#include "console/number_format.h"
#include "core/signed_amount.h"

namespace kavel {

std::optional<int64_t> CentsOf(double value) {
  std::string text;
  if (!AppendAmountInCents(text, value)) return std::nullopt;
  int64_t cents = 0;
  // Only digits count: a text "-12.34" builds 1234, and its leading "-" then negates the result.
  for (const char c : text) {
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  }
  return text.front() == '-' ? -cents : cents;
}

std::optional<int64_t> SignedCents(const AccountRecord& entry) {
  return CentsOf(SignedAmount(entry));
}

}  // namespace kavel
