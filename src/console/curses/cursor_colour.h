#pragma once

#include <cstdio>

namespace kavel {

/// The cursor takes the terminal's default foreground in many emulators, and where that is
/// dark it vanishes on the screen's black cells. Where the terminal's description says how
/// to set the cursor's colour and how to set it back (the extended capabilities Cs and Cr of
/// xterm and its kin, tmux among them), this sets it to the screen's light grey, and sets it
/// back on destruction; to any other terminal it writes nothing. Needs curses set up.
class CursorColour {
 public:
  /// `output` is the terminal's stream.
  explicit CursorColour(FILE* output);
  ~CursorColour();
  CursorColour(const CursorColour&) = delete;
  CursorColour& operator=(const CursorColour&) = delete;

 private:
  FILE* output_;
  const char* reset_ = nullptr;
};

/// True for terminals that draw the cursor in their default foreground colour and cannot be
/// told another one that they can later be made to forget (rxvt-unicode: it takes a cursor
/// colour, but has no sequence to restore the one before and does not report it). There the
/// terminal draws the cursor itself, as the cell under it in reverse video.
bool NeedsDrawnCursor();

}  // namespace kavel
