#pragma once

#include <cstdio>
#include <string>

namespace kavel {

/// Throws `TerminalError` when the terminal type `type` is unknown or cannot place the
/// cursor (dumb, a printing terminal). Decided from its description alone, before curses
/// starts: starting curses already changes the terminal's modes, so the terminal is left as
/// it was.
void CheckFullScreenType(const std::string& type, FILE* output);

}  // namespace kavel
