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
  /// The lower half of a cell lit in a shade (▓ or ▒, as bytes). No character set has half a
  /// shade, so each shade has its own stand-in of exactly half the cell's height: the lower
  /// right quadrant ▗ and the lower left ▖ beside the half block ▄ of the solid series, or,
  /// without block glyphs, the low letters w and v beside the half block's m.
  const CursesGlyph& LowerHalfOf(uint8_t shade) const {
    return shade == kDarkShadeByte ? darkHalf_ : mediumHalf_;
  }

 private:
  static constexpr uint8_t kDarkShadeByte = 0xB2;
  std::array<CursesGlyph, 256> glyphs_{};
  CursesGlyph darkHalf_, mediumHalf_;
};

}  // namespace kavel
