#pragma once

#include <cstdint>
#include <string_view>

#include "account/real48.h"

namespace kavel {

/// The result of a conversion: `errorPosition` is 0 when the whole text is a number,
/// else the 1-based position of the first character that cannot be used (1 for an empty
/// text), and the value is then 0.
struct IntegerParse {
  int16_t value = 0;
  int errorPosition = 0;
};
struct AmountParse {
  Real48 value;
  int errorPosition = 0;
};

/// Leading blanks, one optional sign, then "$" and hexadecimal digits or decimal digits;
/// built in 32 bits (above 2,147,483,647 fails), the low 16 bits taken as signed.
/// A text that ends too early fails one past its end; a value too large fails at the digit
/// that takes it past 2,147,483,647.
IntegerParse ParseInteger(std::string_view text);

/// Leading blanks, one optional sign, digits, optionally "." and digits, optionally an
/// exponent; the result is the Real48 nearest to the decimal value (ties to even), and 0 below
/// the smallest Real48. A text that ends too early fails one past its end; a well-formed
/// number whose power of ten less its decimals lies outside -63..63, or that is too large for a
/// Real48, fails at its last character.
AmountParse ParseAmount(std::string_view text);

}  // namespace kavel
