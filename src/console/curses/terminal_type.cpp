#include "console/curses/terminal_type.h"

#include "console/curses/curses_terminal.h"

// Last: term.h defines a macro for every capability's name.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace kavel {

// Stops when the terminal type is unknown or cannot place the cursor (dumb, a printing
// terminal). Decided from the description alone, before curses starts: starting it already
// changes the terminal's modes.
void CheckFullScreenType(const std::string& type, FILE* output) {
  int status = 0;
  if (setupterm(type.c_str(), fileno(output), &status) != OK) {
    throw TerminalError("unknown terminal type \"" + type + "\"");
  }
  const char* cursorAddress = tigetstr("cup");
  const bool placesCursor =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!placesCursor) {
    throw TerminalError("the terminal type \"" + type +
                        "\" cannot place the cursor: KAVEL TRACKER needs a full-screen terminal");
  }
}

}  // namespace kavel
