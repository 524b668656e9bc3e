#pragma once

#include <cstdint>

namespace kavel {

/// The symbols of a terminal's own line-drawing set that can stand in for code page 437
/// glyphs (the curses `ACS_*` characters). The terminal layer maps each to its `ACS_*` value;
/// a terminal without one draws the curses library's ASCII default instead.
enum class LineGlyph : uint8_t {
  kNone,  // no line-drawing symbol: the ASCII stand-in is drawn
  kHorizontal,
  kVertical,
  kUpperLeft,
  kUpperRight,
  kLowerLeft,
  kLowerRight,
  kTeeRight,  // ├: a vertical line with a branch to the right
  kTeeLeft,   // ┤
  kTeeDown,   // ┬
  kTeeUp,     // ┴
  kCross,
  kBlock,
  kBoard,
  kCheckerBoard,
  kDiamond,
  kBullet,
  kDegree,
  kPlusMinus,
  kLessEqual,
  kGreaterEqual,
  kPi,
  kArrowLeft,
  kArrowRight,
  kArrowUp,
  kArrowDown,
};

/// How a code page 437 byte is drawn where the terminal's character set is plain ASCII:
/// as a blank in reverse video (a solid cell in the foreground colour) when `solid`, else
/// with a line-drawing symbol when one fits, else with `ascii`, a printable ASCII character
/// (32-126) that reads like the glyph. `ascii` is also set for solid and line glyphs, as
/// their reading in plain text.
struct StandIn {
  LineGlyph line;
  char ascii;
  bool solid = false;
};

/// The stand-in for every byte; bytes 32-126 stand for themselves.
StandIn Cp437StandIn(uint8_t byte);

}  // namespace kavel
