#pragma once

#include <cstdint>

#include "console/screen_buffer.h"

namespace kavel {

/// How a cell is drawn on a terminal without colours (or with `NO_COLOR`): a code page 437
/// byte in the terminal's own foreground on its own background, with attributes.
struct MonochromeCell {
  uint8_t ch;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  /// Only the lower half of the cell is lit, in the shade `ch` (a half step of a bar).
  bool lowerHalf = false;
  bool operator==(const MonochromeCell&) const = default;
};

/// Text: bright colours bold, a coloured background in reverse video, text in its own
/// background colour blank (as it is invisible on a colour screen too).
///
/// Blocks (█ ▄ ▀ ▌ ▐) are pictures, not text: what is lit stays lit and what is dark stays
/// dark, and the colour of what is lit becomes a shade, by its brightness on a colour screen
/// (bright colours, grey and cyan █, middle ones ▓, dark ones ▒), so that bars of different
/// colours stay apart. A lower half block in a shade other than solid stays a lower half in
/// that shade (`lowerHalf`), so a bar keeps its height to the half cell; the other half
/// blocks in such a shade fill their cell with it, and a half block lit in both halves (two
/// colours) is a solid cell, so two-tone letters keep no holes.
MonochromeCell Monochrome(Cell cell);

}  // namespace kavel
