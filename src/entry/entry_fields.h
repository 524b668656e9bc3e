#pragma once

#include <string>

#include "console/console.h"
#include "core/parse_number.h"

namespace kavel {

/// The answers A and M read on the entry line and row 4, each at its field.

/// A cheque number typed in the number field.
IntegerParse ReadCheckNumber(Console& console);
/// Amount text typed from `column`, prepared for ParseAmount.
std::string ReadAmountText(Console& console, int column);
/// A memo typed in the memo field.
std::string ReadMemo(Console& console);
/// The key typed at the verified field.
int ReadVerifiedKey(Console& console);

}  // namespace kavel
