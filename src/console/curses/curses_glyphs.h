#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <cstdint>

namespace kavel {

/// How one code page 437 byte is drawn: a character of the locale, or one of the terminal's
/// line-drawing set when `line` is not 0, or a blank in reverse video (a solid cell in the
/// foreground colour) when `solid`.
struct CursesGlyph {
  wchar_t character = L' ';
  chtype line = 0;
  bool solid = false;
};

/// Takes the character set from the environment and tells whether it is UTF-8. Only the
/// character type is taken: numbers keep the "C" locale's decimal point everywhere. Called
/// before curses starts, which reads the locale once.
bool UseLocaleCharacters();

/// How every code page 437 byte is drawn on this terminal, chosen once: its Unicode glyph
/// where the locale is UTF-8; elsewhere the locale's own character when it has one, else a
/// stand-in (`Cp437StandIn`) from the terminal's line-drawing set or plain ASCII. Built once
/// curses is set up (the line-drawing set is known only then).
class GlyphTable {
 public:
  explicit GlyphTable(bool utf8);
  const CursesGlyph& operator[](uint8_t byte) const { return glyphs_[byte]; }

 private:
  std::array<CursesGlyph, 256> glyphs_{};
};

}  // namespace kavel
