#pragma once

#include <cstdint>
#include <optional>

#include "console/screen_buffer.h"

namespace kavel {

/// One key as the keyboard reports it: an ordinary key has `ch` != 0; an extended key
/// (function, cursor and Alt keys) has `ch` == 0 and its scan code in `scan`.
///
/// A terminal that sends Alt with a letter as the letter with its top bit set (a stock
/// xterm: Alt-P is U+00F0, Alt-S U+00F3) makes a character that is also a letter; such a key
/// carries that Alt key's scan code in `eightBitAlt`, and `ch` is the character's code page
/// 437 byte, or 0 when it has none (then it is no key at all where text is typed).
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
  uint8_t eightBitAlt = 0;
  bool operator==(const Key&) const = default;
  static constexpr Key Char(uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(uint8_t scanCode) { return Key{0, scanCode}; }
  static constexpr Key EightBitAlt(uint8_t c, uint8_t altScanCode) {
    return Key{c, 0, altScanCode};
  }
};

/// Scan codes of the extended keys the program uses.
/// The codes GetKey gives for the editing keys every prompt knows.
namespace key_code {
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;
}  // namespace key_code

namespace scan {
inline constexpr uint8_t kAltP = 25;
inline constexpr uint8_t kAltS = 31;
inline constexpr uint8_t kF1 = 59;
inline constexpr uint8_t kF2 = 60;
inline constexpr uint8_t kF3 = 61;
inline constexpr uint8_t kF4 = 62;
inline constexpr uint8_t kF5 = 63;
inline constexpr uint8_t kF6 = 64;
inline constexpr uint8_t kF7 = 65;
inline constexpr uint8_t kF8 = 66;
inline constexpr uint8_t kF9 = 67;
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kIns = 82;
inline constexpr uint8_t kDel = 83;
}  // namespace scan

/// The device behind the console: shows a screen, reads keys, sleeps, tells the time.
/// `CursesTerminal` is the real one; `ScriptedTerminal` the one of the tests.
class Terminal {
 public:
  virtual ~Terminal() = default;
  /// Makes the device show `screen` with the cursor at (column, row), 1-based screen
  /// coordinates; a cursor outside the screen is hidden.
  virtual void Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) = 0;
  /// Waits up to `timeoutMs` milliseconds for a key (a negative time-out waits for ever;
  /// 0 only polls). Nothing when no key came.
  virtual std::optional<Key> ReadKey(int timeoutMs) = 0;
  virtual void Sleep(int milliseconds) = 0;
  /// A monotonic clock in milliseconds.
  virtual int64_t NowMs() = 0;
};

}  // namespace kavel
