#include "core/money_text.h"

namespace kavel {

std::string DecimalCents(int64_t cents) {
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : cents;
  std::string text = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + ".";
  text += static_cast<char>('0' + magnitude % 100 / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

std::string DollarsAndCents(int64_t cents) { return "$" + DecimalCents(cents); }

}  // namespace kavel
