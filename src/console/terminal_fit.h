#pragma once

#include <string>
#include <vector>

namespace kavel {

/// True when a terminal of `rows` x `columns` cells can show the 80x25 screen: at least 80
/// columns and 24 rows. With 24 rows one screen row is out of view (see `FirstShownRow`).
bool ScreenFits(int rows, int columns);

/// The screen row shown on the terminal's top row: 1, except on a terminal of exactly 24 rows
/// while the cursor is on row 25, where rows 2-25 are shown. The main screen's row 25 is blank,
/// so the only screens that need it (the listing that scrolls the whole screen) have the
/// cursor there.
int FirstShownRow(int rows, int cursorRow);

/// The notice shown instead of the screen on a terminal that cannot show it, word-wrapped to
/// lines of at most `columns` - 1 characters (the last column is left alone, so that writing
/// the notice never scrolls the terminal).
std::vector<std::string> SmallTerminalNotice(int rows, int columns);

}  // namespace kavel
