/*
 * Builds the main and title screens as cell images in memory, without touching the console. Each
 * builder fills the whole buffer first and then lays text, frames and block letters over it, so
 * where two writes meet the later one wins, and several details rely on that. Columns and rows
 * count from 1. Each image is built at its first request and shared from then on.
 */
#include "core/screen_images.h"

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "core/screen_ops.h"

namespace kavel {
namespace {

constexpr uint8_t Attr(int foreground, int background = color::kBlack, bool blink = false) {
  return Cell::Attribute(foreground, background, blink);
}

// Writes UTF-8 text as code page 437 cells from (column, row).
void Put(ScreenBuffer& image, int column, int row, std::string_view utf8, uint8_t attr) {
  // The column advances per converted code page 437 byte, not per UTF-8 byte, so a frame character
  // of three bytes still takes one cell.
  for (char c : Cp437(utf8)) image.At(column++, row) = {static_cast<uint8_t>(c), attr};
}

// Takes a string rather than a char because the frame characters are several bytes long in UTF-8.
std::string Repeat(std::string_view utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

// Writes a menu text whose letters in parentheses are highlighted.
void PutMenu(ScreenBuffer& image, int column, int row, std::string_view text, uint8_t attr,
             uint8_t highlight) {
  // Goes byte by byte without conversion, so the text must be plain ASCII for letters and columns
  // to agree.
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a single letter between parentheses is hot: the H of "(H)elp" and the X of "e(X)it",
    // but not the parentheses themselves. The index tests keep both neighbours inside the text.
    const bool hot = i > 0 && i + 1 < text.size() && text[i - 1] == '(' && text[i + 1] == ')';
    image.At(column + static_cast<int>(i), row) = {static_cast<uint8_t>(text[i]),
                                                   hot ? highlight : attr};
  }
}

ScreenBuffer BuildMainScreen() {
  using namespace color;
  ScreenBuffer s;
  // Must come first, since it overwrites every cell.
  s.Fill({' ', Attr(kLightGrey)});
  const uint8_t cyan = Attr(kCyan), yellow = Attr(kYellow);

  Put(s, 17, 1, "KAVEL TRACKER", Attr(kLightMagenta));
  Put(s, 2, 2, "Version 3.1", Attr(kRed));

  // One corner, 78 lines and one corner make 80 cells, so the sides of row 4 stand in columns 1
  // and 80.
  Put(s, 1, 3, "┌" + Repeat("─", 78) + "┐", cyan);
  Put(s, 1, 4, "│", cyan);
  Put(s, 80, 4, "│", cyan);
  Put(s, 3, 4, "REC:", yellow);
  Put(s, 30, 4, "CATEGORY:", yellow);
  Put(s, 62, 4, "VERIFIED:", yellow);
  Put(s, 1, 5, "└" + Repeat("─", 78) + "┘", cyan);

  const uint8_t heading = Attr(kYellow, kBlue);
  Put(s, 2, 6, " NUM ", heading);
  Put(s, 10, 6, "  DATE  ", heading);
  Put(s, 21, 6, "  AMOUNT  ", heading);
  Put(s, 34, 6, "  MEMO  ", heading);

  Put(s, 2, 11, "Credits(+):", yellow);
  // Recolours the "+" already written by the label: "Credits(+):" starts in column 2, which puts
  // its ninth character in column 10. The "-" of the next label, which starts in column 3, falls
  // in column 10 too. Moving a label means moving its sign.
  Put(s, 10, 11, "+", Attr(kGreen));
  Put(s, 3, 12, "Debits(-):", yellow);
  Put(s, 10, 12, "-", Attr(kRed));

  const uint8_t label = Attr(kWhite, kBrown);
  // The counts fix where row 14 has its bars: 1 + 8 + 1 puts the divider in column 10, and 16 more
  // cells put the right side in column 27. The box from column 54 has them in 65 and 80 in the
  // same way.
  Put(s, 1, 13, "╔" + Repeat("═", 8) + "╤" + Repeat("═", 16) + "╗", cyan);
  Put(s, 54, 13, "╔" + Repeat("═", 10) + "╤" + Repeat("═", 14) + "╗", cyan);
  Put(s, 1, 14, "║", cyan);
  Put(s, 10, 14, "│", cyan);
  Put(s, 27, 14, "║", cyan);
  Put(s, 2, 14, " BALANCE", label);
  Put(s, 30, 14, "(F3 or F4 Updates)", cyan);
  // Written over the "F3" and "F4" of the text above, which are two characters each and so beyond
  // what PutMenu would highlight.
  Put(s, 31, 14, "F3", Attr(kLightCyan));
  Put(s, 37, 14, "F4", Attr(kLightCyan));
  Put(s, 54, 14, "║", cyan);
  Put(s, 65, 14, "│", cyan);
  Put(s, 80, 14, "║", cyan);
  Put(s, 55, 14, " SORT TYPE", label);
  Put(s, 1, 15, "╚" + Repeat("═", 8) + "╧" + Repeat("═", 16) + "╝", cyan);
  Put(s, 54, 15, "╚" + Repeat("═", 10) + "╧" + Repeat("═", 14) + "╝", cyan);

  const uint8_t lightGreen = Attr(kLightGreen);
  Put(s, 2, 16, "FILE:", lightGreen);
  Put(s, 31, 16, "RECORDS:", lightGreen);
  Put(s, 63, 16, "UPDATED:", lightGreen);

  // The divider falls in column 59, as 1 + 57 + 1, and must match the bar of row 18 and the "┴" of
  // row 19.
  Put(s, 1, 17, "┌" + Repeat("─", 57) + "┬" + Repeat("─", 20) + "┐", cyan);
  Put(s, 1, 18, "│", cyan);
  Put(s, 59, 18, "│", cyan);
  Put(s, 80, 18, "│", cyan);
  PutMenu(s, 2, 18, "(H)elp (A)dd (B)ack (C)alc (D)el (G)o (M)od (V)er e(X)it", cyan,
          Attr(kLightCyan));
  Put(s, 61, 18, "Home End PgUp PgDn", Attr(kLightCyan));
  Put(s, 1, 19, "├" + Repeat("─", 57) + "┴" + Repeat("─", 20) + "┤", cyan);
  Put(s, 1, 20, "│", cyan);
  Put(s, 80, 20, "│", cyan);
  Put(s, 1, 21, "└" + Repeat("─", 78) + "┘", cyan);

  // Square, key name and command name stand side by side without a gap. For a two-letter key name
  // at column 5 the square is in 5, the name in 6 and 7, and the command starts in 8.
  for (const FunctionKeyLabel& key : kFunctionKeyLabels) {
    Put(s, key.column, key.row, "■", Attr(kBlue));
    const std::string_view name = key.keyName;
    Put(s, key.column + 1, key.row, name, Attr(kLightBlue));
    Put(s, key.column + 1 + static_cast<int>(name.size()), key.row, key.commandName, Attr(kBlue));
  }
  return s;
}

// Block letters five rows high: '#' a full block, '^' an upper half, '_' a lower half.
struct Glyph {
  char letter;
  // Top to bottom, each row six characters wide; PutBlockWord's step of seven columns relies on
  // that width.
  const char* rows[5];
};
constexpr Glyph kBlockLetters[] = {
    {'K', {"##  ##", "## ## ", "####  ", "## ## ", "##  ##"}},
    {'A', {" ____ ", "##^^##", "######", "##  ##", "##  ##"}},
    {'V', {"##  ##", "##  ##", "##  ##", "^#__#^", "  ^^  "}},
    {'E', {"######", "##    ", "##### ", "##    ", "######"}},
    {'L', {"##    ", "##    ", "##    ", "##    ", "######"}},
    {'T', {"######", "  ##  ", "  ##  ", "  ##  ", "  ##  "}},
    {'R', {"##### ", "##  ##", "##### ", "## ## ", "##  ##"}},
    {'C', {" #####", "##    ", "##    ", "##    ", " #####"}},
};

// Null for a letter without a glyph; a new word for the title needs all its letters in the table.
const Glyph* FindGlyph(char letter) {
  for (const Glyph& glyph : kBlockLetters) {
    if (glyph.letter == letter) return &glyph;
  }
  return nullptr;
}

// Draws a word in block letters; the right edge of every stroke is dark green, and the
// half blocks sit light green on green.
void PutBlockWord(ScreenBuffer& s, int column, int row, std::string_view word) {
  using namespace color;
  for (char letter : word) {
    const Glyph* glyph = FindGlyph(letter);
    // Without a glyph nothing is drawn, but the column still advances, leaving a gap of one
    // letter.
    for (int r = 0; r < 5 && glyph; ++r) {
      const std::string_view line = glyph->rows[r];
      for (int c = 0; c < static_cast<int>(line.size()); ++c) {
        const char pixel = line[c];
        // A stroke ends at the row's last character or before a blank: in "##  ##" the second and
        // the last "#" are edges, while in "##^^##" only the last one is.
        const bool edge = c + 1 == static_cast<int>(line.size()) || line[c + 1] == ' ';
        // A blank pixel leaves its cell as it was, so the background shows through.
        Cell& cell = s.At(column + c, row + r);
        if (pixel == '#') {
          cell = {0xDB, Attr(edge ? kGreen : kLightGreen)};
        } else if (pixel == '^') {
          cell = {0xDF, Attr(kLightGreen, kGreen)};
        } else if (pixel == '_') {
          cell = {0xDC, Attr(kLightGreen)};
        }
      }
    }
    // Six columns of letter and one of space. "TRACKER" from column 2 thus ends in column 49,
    // clear of the picture that starts in 56.
    column += 7;
  }
}

ScreenBuffer BuildTitleScreen() {
  using namespace color;
  ScreenBuffer s;
  s.Fill({' ', Attr(kLightGrey)});
  for (int row = 24; row <= 25; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column)
      s.At(column, row) = {' ', Attr(kWhite)};
  }

  PutBlockWord(s, 2, 1, "KAVEL");
  Put(s, 41, 5, "Version 3.1", Attr(kGreen));
  PutBlockWord(s, 2, 7, "TRACKER");

  // The picture: a cheque terminal inside a cyan frame.
  const uint8_t cyan = Attr(kCyan), lightCyan = Attr(kLightCyan);
  // 24 cells, columns 56 to 79, which leaves 22 inside the frame for the lines of rows 4 and 13.
  Put(s, 56, 2, "█" + Repeat("▀", 22) + "█", cyan);
  for (int row = 3; row <= 13; ++row) {
    Put(s, 56, row, "█", cyan);
    Put(s, 79, row, "█", cyan);
  }
  Put(s, 57, 4, Repeat("─", 22), cyan);
  Put(s, 58, 5, "┌" + Repeat("─", 8) + "┐", cyan);
  for (int row = 6; row <= 9; ++row) {
    Put(s, 58, row, "│", cyan);
    Put(s, 59, row, Repeat("█", 8), Attr(kBlue));
    Put(s, 67, row, "│", cyan);
  }
  // Replaces one cell of the blue area with a blinking square, so it has to follow the loop that
  // fills that area.
  Put(s, 62, 7, "■", Attr(kWhite, kBlue, true));
  Put(s, 58, 10, "└" + Repeat("─", 8) + "┘", cyan);
  for (int row = 6; row <= 8; ++row) Put(s, 72, row, "■■■", lightCyan);
  Put(s, 70, 10, "┌──────┐", cyan);
  Put(s, 70, 11, "└─════─┘", cyan);
  Put(s, 59, 11, "·····", Attr(kRed));
  // Makes the second of the five dots just written blink.
  Put(s, 60, 11, "·", Attr(kRed, kBlack, true));
  Put(s, 57, 13, Repeat("─", 22), lightCyan);
  Put(s, 56, 14, Repeat("▀", 24), Attr(kLightCyan, kCyan));

  Put(s, 3, 19, "FEATURES", Attr(kLightMagenta));
  Put(s, 12, 19, "(now with monochrome support)", Attr(kWhite, kBlack, true));
  const uint8_t magenta = Attr(kMagenta);
  Put(s, 3, 20, "single-key statement verification · automatic monthly bar graphs · sorting",
      magenta);
  Put(s, 3, 21, "searching · command  line calculator · very fast check number verification",
      magenta);
  Put(s, 3, 22, "password protection  for important accounts · direct screen visual effects",
      magenta);
  Put(s, 19, 23, "-- Hit [spacebar] to skip 10 second pause --", lightCyan);
  return s;
}

}  // namespace

const ScreenBuffer& MainScreenImage() {
  // A local static is initialised once, at the first call, even with several threads. The
  // reference stays valid until the program ends, and callers that want to change the image need a
  // copy.
  static const ScreenBuffer image = BuildMainScreen();
  return image;
}

const ScreenBuffer& TitleScreenImage() {
  static const ScreenBuffer image = BuildTitleScreen();
  return image;
}

}  // namespace kavel
