#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdio>

namespace kavel {

/// Tells curses the terminal's size after a resize, as the device reports it, and whether
/// the screen fits it (`ScreenFits`).
bool TakeNewTerminalSize(FILE* output);

/// True when the screen fits the terminal as curses knows its size.
bool ScreenFitsTerminal();

/// Fills the terminal with the notice of a terminal too small for the screen, in
/// `attributes` and colour pair `pair`, and hides the cursor's place behind it.
void DrawSmallTerminalNotice(attr_t attributes, short pair);

}  // namespace kavel
