#pragma once

#include "core/program_state.h"

namespace kavel {

/// Asks for the open account's password until it is typed right (true), or until the user
/// leaves with Ctrl-C (false): the password is never bypassed, but nobody is held there.
bool StartupPasswordCheck(ProgramState& state);

}  // namespace kavel
