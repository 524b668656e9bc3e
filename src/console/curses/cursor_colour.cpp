#include "console/curses/cursor_colour.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <cstdio>

namespace kavel {
namespace {

// The screen's light grey (colour 7): the colour of its ordinary text.
constexpr const char* kCursorColour = "rgb:aa/aa/aa";

const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

}  // namespace

// Written straight to the terminal's stream, not through curses, which would hold them back
// until its own output is flushed.
CursorColour::CursorColour(FILE* output) : output_(output) {
  const char* set = Capability("Cs");
  const char* reset = Capability("Cr");
  if (set == nullptr || reset == nullptr) return;
  std::fputs(tiparm(set, kCursorColour), output_);
  std::fflush(output_);
  reset_ = reset;
}

CursorColour::~CursorColour() {
  if (reset_ == nullptr) return;
  std::fputs(reset_, output_);
  std::fflush(output_);
}

}  // namespace kavel
