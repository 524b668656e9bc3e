#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavel {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

/// One character cell: a code page 437 byte and an attribute byte
/// (bits 0-3 foreground, bits 4-6 background, bit 7 blink). The byte is encoded and read
/// here alone.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;

  /// The attribute byte of colour `foreground` (0-15) on `background` (0-7).
  static constexpr uint8_t Attribute(int foreground, int background = 0, bool blink = false) {
    return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                (blink ? 0x80 : 0));
  }
  constexpr int Foreground() const { return attr & 0x0F; }
  constexpr int Background() const { return (attr >> 4) & 0x07; }
  constexpr bool Blinks() const { return (attr & 0x80) != 0; }

  bool operator==(const Cell&) const = default;
};

/// The 80x25 text screen, row by row: the 4,000-byte screen image.
class ScreenBuffer {
 public:
  /// 1-based screen coordinates; the caller keeps them inside 1..80 and 1..25.
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }

  /// Fills every cell with `cell`.
  void Fill(Cell cell) { cells_.fill(cell); }

  /// The characters of one row (1-based) as UTF-8, trailing blanks kept.
  std::string RowText(int row) const;
  /// The characters of columns first..last of one row, as UTF-8.
  std::string Text(int firstColumn, int lastColumn, int row) const;
  /// All 25 rows as UTF-8 lines with trailing blanks removed, each ending in "\n".
  std::string ToString() const;

  bool operator==(const ScreenBuffer&) const = default;

 private:
  static constexpr int Index(int column, int row) {
    return (row - 1) * kScreenColumns + (column - 1);
  }
  std::array<Cell, kScreenColumns * kScreenRows> cells_{};
};

}  // namespace kavel
