#include "console/monochrome.h"

#include <array>

namespace kavel {
namespace {

constexpr uint8_t kFull = 0xDB, kLower = 0xDC, kLeft = 0xDD, kRight = 0xDE, kUpper = 0xDF;
constexpr uint8_t kDarkShade = 0xB2, kMediumShade = 0xB1;

// The shade of each colour's lit part: the colour's brightness on a colour screen in three
// steps (dark blue, red and magenta; middle green, brown, dark grey and light blue; the rest).
constexpr std::array<uint8_t, 16> kShade = {
    kFull,      kMediumShade, kDarkShade, kFull, kMediumShade, kMediumShade, kDarkShade, kFull,
    kDarkShade, kDarkShade,   kFull,      kFull, kFull,        kFull,        kFull,      kFull,
};

bool IsBlock(uint8_t ch) { return ch == kFull || (ch >= kLower && ch <= kUpper); }

// The block that lights what `ch` leaves dark.
uint8_t Complement(uint8_t ch) {
  switch (ch) {
    case kLower:
      return kUpper;
    case kUpper:
      return kLower;
    case kLeft:
      return kRight;
    case kRight:
      return kLeft;
    default:
      return ' ';  // the full block leaves nothing dark
  }
}

MonochromeCell Block(Cell cell) {
  uint8_t ch = cell.ch;
  int lit = cell.Foreground();
  if (cell.Background() != 0) {
    if (lit != 0) return {kFull, lit >= 8, false, cell.Blinks()};  // both halves lit
    ch = Complement(ch);
    lit = cell.Background();
  }
  if (lit == 0 || ch == ' ') return {' ', false, false, cell.Blinks()};
  const uint8_t shade = kShade[lit];
  const bool lowerHalf = ch == kLower && shade != kFull;
  if (ch == kFull || shade != kFull) ch = shade;
  return {ch, lit >= 8, false, cell.Blinks(), lowerHalf};
}

}  // namespace

MonochromeCell Monochrome(Cell cell) {
  if (IsBlock(cell.ch)) return Block(cell);
  // Dark grey is the dimmest text there is (what is only offered, not typed): drawn bold as
  // the other bright colours, it would stand out as the brightest.
  const bool bright = cell.Foreground() >= 8 && cell.Foreground() != 8;
  const bool blank = !bright && cell.Foreground() == cell.Background();
  return {blank ? static_cast<uint8_t>(' ') : cell.ch, bright, cell.Background() != 0,
          cell.Blinks()};
}

}  // namespace kavel
