#include "console/cp437_stand_ins.h"

#include <array>

namespace kavel {
namespace {

using enum LineGlyph;

constexpr StandIn Plain(char ascii) { return StandIn{kNone, ascii}; }
constexpr StandIn Line(LineGlyph line, char ascii) { return StandIn{line, ascii}; }
constexpr StandIn Solid(char ascii) { return StandIn{kNone, ascii, true}; }

// Bytes 0-31 and 127-255. Double lines become single ones (the line-drawing set has no
// double lines); letters lose their accents; pictographs become the ASCII sign nearest in
// look or meaning, so nothing is ever drawn as a control byte or as a stray 8-bit byte.
//
// Blocks: the line-drawing set's own block is missing in xterm (it shows '#'), and its scan
// lines sit on the cell's very edge, where xterm lets the next row cover them, and are missing
// on the Linux console. So a full block (and the half-width ones) is a blank in reverse video,
// which every terminal fills with the foreground colour; the lower half block is 'm', the
// ASCII letter whose ink fills the lower half of the cell across its width, and the upper
// half block '"', whose ink sits in the upper half: both show in every terminal and font,
// and neither can be taken for the '_' the graph draws under an empty bar.
constexpr std::array<StandIn, 32> kLow = {
    // 0-15: blank ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    Plain(' '), Plain('o'), Plain('O'), Plain('*'), Line(kDiamond, '+'), Plain('*'), Plain('*'),
    Line(kBullet, 'o'), Plain('#'), Plain('o'), Plain('#'), Plain('*'), Plain('*'), Plain('*'),
    Plain('*'), Plain('*'),
    // 16-31: ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
    Line(kArrowRight, '>'), Line(kArrowLeft, '<'), Plain('|'), Plain('!'), Plain('P'), Plain('S'),
    Plain('-'), Plain('|'), Line(kArrowUp, '^'), Line(kArrowDown, 'v'), Line(kArrowRight, '>'),
    Line(kArrowLeft, '<'), Plain('L'), Plain('-'), Line(kArrowUp, '^'), Line(kArrowDown, 'v')};

constexpr std::array<StandIn, 129> kHigh = {
    // 127: the house
    Plain('^'),
    // 128-143: Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    Plain('C'), Plain('u'), Plain('e'), Plain('a'), Plain('a'), Plain('a'), Plain('a'), Plain('c'),
    Plain('e'), Plain('e'), Plain('e'), Plain('i'), Plain('i'), Plain('i'), Plain('A'), Plain('A'),
    // 144-159: É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    Plain('E'), Plain('a'), Plain('A'), Plain('o'), Plain('o'), Plain('o'), Plain('u'), Plain('u'),
    Plain('y'), Plain('O'), Plain('U'), Plain('c'), Plain('L'), Plain('Y'), Plain('P'), Plain('f'),
    // 160-175: á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    Plain('a'), Plain('i'), Plain('o'), Plain('u'), Plain('n'), Plain('N'), Plain('a'), Plain('o'),
    Plain('?'), Plain('-'), Plain('-'), Plain('%'), Plain('%'), Plain('!'), Plain('<'), Plain('>'),
    // 176-191: ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    // The shades stay apart (the monochrome graph tells its series by them): ░ and ▒ the
    // board, ▓ the denser checkerboard.
    Line(kBoard, '#'), Line(kBoard, '#'), Line(kCheckerBoard, '#'), Line(kVertical, '|'),
    Line(kTeeLeft, '+'), Line(kTeeLeft, '+'), Line(kTeeLeft, '+'), Line(kUpperRight, '+'),
    Line(kUpperRight, '+'), Line(kTeeLeft, '+'), Line(kVertical, '|'), Line(kUpperRight, '+'),
    Line(kLowerRight, '+'), Line(kLowerRight, '+'), Line(kLowerRight, '+'), Line(kUpperRight, '+'),
    // 192-207: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    Line(kLowerLeft, '+'), Line(kTeeUp, '+'), Line(kTeeDown, '+'), Line(kTeeRight, '+'),
    Line(kHorizontal, '-'), Line(kCross, '+'), Line(kTeeRight, '+'), Line(kTeeRight, '+'),
    Line(kLowerLeft, '+'), Line(kUpperLeft, '+'), Line(kTeeUp, '+'), Line(kTeeDown, '+'),
    Line(kTeeRight, '+'), Line(kHorizontal, '='), Line(kCross, '+'), Line(kTeeUp, '+'),
    // 208-223: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    Line(kTeeUp, '+'), Line(kTeeDown, '+'), Line(kTeeDown, '+'), Line(kLowerLeft, '+'),
    Line(kLowerLeft, '+'), Line(kUpperLeft, '+'), Line(kUpperLeft, '+'), Line(kCross, '+'),
    Line(kCross, '+'), Line(kLowerRight, '+'), Line(kUpperLeft, '+'), Solid('#'), Plain('m'),
    Solid('#'), Solid('#'), Plain('"'),
    // 224-239: α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    Plain('a'), Plain('B'), Plain('G'), Line(kPi, 'n'), Plain('E'), Plain('s'), Plain('u'),
    Plain('t'), Plain('F'), Plain('O'), Plain('O'), Plain('d'), Plain('8'), Plain('f'), Plain('e'),
    Plain('n'),
    // 240-255: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ and the no-break space
    Plain('='), Line(kPlusMinus, '+'), Line(kGreaterEqual, '>'), Line(kLessEqual, '<'), Plain('('),
    Plain(')'), Plain('/'), Plain('~'), Line(kDegree, 'o'), Line(kBullet, '.'), Line(kBullet, '.'),
    Plain('v'), Plain('n'), Plain('2'), Line(kBlock, '#'), Plain(' ')};

}  // namespace

StandIn Cp437StandIn(uint8_t byte) {
  if (byte < kLow.size()) return kLow[byte];
  if (byte < 127) return Plain(static_cast<char>(byte));
  return kHigh[byte - 127];
}

}  // namespace kavel
