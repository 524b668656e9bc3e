/*
 * Updates curses' idea of the terminal's size, judges the fit by it, and draws the notice into
 * stdscr, leaving the refresh to the caller.
 */
#include "console/curses/curses_fit.h"

#include <sys/ioctl.h>

#include <string>
#include <vector>

#include "console/terminal_fit.h"

namespace kavel {

bool TakeNewTerminalSize(FILE* output) {
  winsize size{};
  // A failed query or a zero dimension leaves curses with the size it had.
  if (ioctl(fileno(output), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  return ScreenFitsTerminal();
}

bool ScreenFitsTerminal() { return ScreenFits(LINES, COLS); }

void DrawSmallTerminalNotice(attr_t attributes, short pair) {
  // This also replaces the colour pair, so the pair is set after it.
  wattrset(stdscr, attributes);
  wcolor_set(stdscr, pair, nullptr);
  werase(stdscr);
  const std::vector<std::string> lines = SmallTerminalNotice(LINES, COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row) {
    mvwaddstr(stdscr, row, 0, lines[row].c_str());
  }
  wattrset(stdscr, A_NORMAL);
}

}  // namespace kavel
