#pragma once

#include <cstdint>

#include "console/screen_buffer.h"

/// The text console's sixteen colours by name, for what tests expect to see on the screen.
namespace kavel::colours {

inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;

/// Added to a foreground colour where it blinks, as `ProgramTest::ColourAt` reports it.
inline constexpr int kBlinking = 16;

/// The attribute byte of `foreground` on `background`.
constexpr uint8_t Attr(int foreground, int background = kBlack, bool blink = false) {
  return Cell::Attribute(foreground, background, blink);
}

}  // namespace kavel::colours
