#pragma once

#include <string>
#include <string_view>

#include "core/program_state.h"

namespace kavel {

/// Line input that echoes one asterisk per character; otherwise as Console::InputLine.
std::string InputMaskedLine(ProgramState& state, int maxLength);

/// True when both have the same length and agree position by position, ASCII letters
/// compared without regard to case.
bool PasswordMatches(std::string_view typed, std::string_view stored);

}  // namespace kavel
