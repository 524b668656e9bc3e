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

  /// False where the colour could not be set (no Cs or no Cr: rxvt-unicode, screen, the Linux
  /// console): the cursor may be as dark as the cells under it, so the terminal draws it
  /// itself, as the cell under it in reverse video.
  bool IsSet() const { return reset_ != nullptr; }

 private:
  FILE* output_;
  const char* reset_ = nullptr;
};

}  // namespace kavel
