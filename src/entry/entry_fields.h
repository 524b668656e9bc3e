#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/parse_number.h"

namespace kavel {

/// The answers A and M read on the entry line and row 4, each at its field.

/// What the cells of a field show where nothing is typed, from the first key typed on: A
/// types over the template's dots, M over the old value, which goes whole. A new entry can
/// be abandoned: Esc in one of its fields gives nothing. In an old one Esc erases what is
/// typed, as at every line.
enum class Untyped { kTemplateDots, kBlanks };

/// A cheque number typed in the number field.
std::optional<IntegerParse> ReadCheckNumber(Console& console, Untyped untyped);
/// Amount text typed from `column` of the amount field, prepared for ParseAmount: empty, or
/// an amount. Text that is not one is named on the prompt line and the field is read again;
/// then the prompt line shows `prompt` again.
std::optional<std::string> ReadAmountText(Console& console, int column, Untyped untyped,
                                          std::string_view prompt);
/// A memo typed in the memo field, with what `complete` offers for it shown after the cursor
/// in dark grey until Tab or Right takes it.
std::optional<std::string> ReadMemo(Console& console, Untyped untyped,
                                    const Console::LineCompletion& complete);
/// The key typed at the verified field.
int ReadVerifiedKey(Console& console);

}  // namespace kavel
