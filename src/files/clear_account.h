#pragma once

#include "core/program_state.h"

namespace kavel {

/// F8: after a Y, replaces the open account by one that holds only a fresh header: every
/// entry, the password, the sort type and the next cheque number go. Any other key changes
/// nothing.
void ClearAccount(ProgramState& state);

}  // namespace kavel
