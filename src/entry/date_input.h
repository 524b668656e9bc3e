#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/date_text.h"

namespace kavel {

/// Reads one date into the 8-cell date field of the entry line (column 10, row 7) in the
/// current colour, until Enter, each key typed into it as TypeIntoDateField takes it; the
/// field is redrawn after every key. Extended keys arrive as their two codes, each taken so. Gives
/// the text typed, possibly empty; it is not checked. Esc is ignored, or gives nothing when it
/// abandons.
enum class EscapeInDate { kIgnored, kAbandons };
std::optional<std::string> EnterDate(Console& console, EscapeInDate escape);

/// The date field of adding and modifying: asks again until the text has the date form or
/// is empty; an empty date becomes `whenEmpty`, which is then written in the field.
std::optional<std::string> EnterEntryDate(Console& console, const std::string& whenEmpty,
                                          EscapeInDate escape);

}  // namespace kavel
