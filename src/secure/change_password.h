#pragma once

#include "core/program_state.h"

namespace kavel {

/// Alt-S: sets, changes or removes the open account's password. The old password is not
/// asked for; Enter alone leaves an unprotected account unprotected and unlocks a protected
/// one. The header is written back in every case.
void ChangePassword(ProgramState& state);

}  // namespace kavel
