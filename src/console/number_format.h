#pragma once

#include <string>

namespace kavel {

/// An amount as the console writes it: fixed-point with two decimals, rounded half away from
/// zero on the exact binary value, a minus sign for negatives. A value that rounds to zero is
/// "0.00", never "-0.00".
std::string FormatAmount(double value);

}  // namespace kavel
