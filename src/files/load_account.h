#pragma once

#include "core/program_state.h"

namespace kavel {

/// F7: asks for the name of an existing account and makes it the open one, after one try at
/// its password when it is protected. A missing name, a wrong password, an account held by
/// another program or a name leaving the current directory keep the previous account open.
void LoadAccount(ProgramState& state);

}  // namespace kavel
