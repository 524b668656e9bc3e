#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "core/clock.h"
#include "core/program_state.h"

namespace kavel {

/// What the user will take with Enter alone, named in the current colour at the prompt line's
/// right end, so that what is typed still follows the question.
void OfferDefault(Console& console, const std::string& value);

/// The statement's date, typed on the prompt line in a date field as A's (a lone digit of the
/// month or day gets its zero before a "/", "-" or blank), asked again until it is a day of
/// the calendar or empty; Enter alone takes `offered`, which the prompt names. None when the
/// user leaves with Esc. A typed date becomes the one known in this run.
std::optional<CalendarDate> AskStatementDate(ProgramState& state, const CalendarDate& offered);

}  // namespace kavel
