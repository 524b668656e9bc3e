#pragma once

#include <cstdint>
#include <string>

namespace kavel {

/// Signed cents as a decimal text with two decimals: "12.00", "-3.05", "0.00".
std::string DecimalCents(int64_t cents);

/// The same with a dollar sign in front, as the program's messages write amounts: "$12.00",
/// "$-3.05".
std::string DollarsAndCents(int64_t cents);

}  // namespace kavel
