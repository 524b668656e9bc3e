#include "console/curses/curses_glyphs.h"

#include <langinfo.h>

#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "console/cp437.h"
#include "console/cp437_stand_ins.h"

namespace kavel {
namespace {

bool NamesUtf8(const char* locale) {
  if (locale == nullptr) return false;
  std::string name;
  for (const char* c = locale; *c != '\0'; ++c) {
    if (*c != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return name.find("utf8") != std::string::npos;
}

/// The line-drawing character of the terminal (valid once the terminal is set up).
chtype LineCharacter(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::kNone:
      return 0;
    case LineGlyph::kHorizontal:
      return ACS_HLINE;
    case LineGlyph::kVertical:
      return ACS_VLINE;
    case LineGlyph::kUpperLeft:
      return ACS_ULCORNER;
    case LineGlyph::kUpperRight:
      return ACS_URCORNER;
    case LineGlyph::kLowerLeft:
      return ACS_LLCORNER;
    case LineGlyph::kLowerRight:
      return ACS_LRCORNER;
    case LineGlyph::kTeeRight:
      return ACS_LTEE;
    case LineGlyph::kTeeLeft:
      return ACS_RTEE;
    case LineGlyph::kTeeDown:
      return ACS_TTEE;
    case LineGlyph::kTeeUp:
      return ACS_BTEE;
    case LineGlyph::kCross:
      return ACS_PLUS;
    case LineGlyph::kBlock:
      return ACS_BLOCK;
    case LineGlyph::kBoard:
      return ACS_BOARD;
    case LineGlyph::kCheckerBoard:
      return ACS_CKBOARD;
    case LineGlyph::kDiamond:
      return ACS_DIAMOND;
    case LineGlyph::kBullet:
      return ACS_BULLET;
    case LineGlyph::kDegree:
      return ACS_DEGREE;
    case LineGlyph::kPlusMinus:
      return ACS_PLMINUS;
    case LineGlyph::kLessEqual:
      return ACS_LEQUAL;
    case LineGlyph::kGreaterEqual:
      return ACS_GEQUAL;
    case LineGlyph::kPi:
      return ACS_PI;
    case LineGlyph::kArrowLeft:
      return ACS_LARROW;
    case LineGlyph::kArrowRight:
      return ACS_RARROW;
    case LineGlyph::kArrowUp:
      return ACS_UARROW;
    case LineGlyph::kArrowDown:
      return ACS_DARROW;
  }
  return 0;
}

/// True when the locale's character set can write `character` in one cell.
bool LocaleDraws(wchar_t character) {
  std::mbstate_t state{};
  std::array<char, MB_LEN_MAX> bytes;
  return std::wcrtomb(bytes.data(), character, &state) != static_cast<size_t>(-1) &&
         wcwidth(character) == 1;
}

}  // namespace

bool UseLocaleCharacters() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  // The locale asked for is not installed (common on fresh systems and in containers):
  // a name that says UTF-8 is still the terminal's encoding, so draw in UTF-8 all the same.
  const char* requested = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    requested = std::getenv(variable);
    if (requested != nullptr && requested[0] != '\0') break;
  }
  if (NamesUtf8(requested) && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) return true;
  std::setlocale(LC_CTYPE, "C");
  return false;
}

GlyphTable::GlyphTable(bool utf8)
    : darkHalf_{utf8 ? L'\u2597' : L'w', 0}, mediumHalf_{utf8 ? L'\u2596' : L'v', 0} {
  for (int byte = 0; byte < 256; ++byte) {
    const auto unicode = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    if (utf8) {
      glyphs_[byte] = {wcwidth(unicode) == 1 ? unicode : L'?', 0};
      continue;
    }
    // Another character set: the locale's own character where it has one (a Latin-1
    // terminal shows its accented letters), else the terminal's line drawing, else ASCII.
    const StandIn standIn = Cp437StandIn(static_cast<uint8_t>(byte));
    if (unicode >= 0x80 && LocaleDraws(unicode)) {
      glyphs_[byte] = {unicode, 0};
    } else if (standIn.solid) {
      glyphs_[byte] = {L' ', 0, true};
    } else if (standIn.line != LineGlyph::kNone) {
      glyphs_[byte] = {L' ', LineCharacter(standIn.line)};
    } else {
      glyphs_[byte] = {static_cast<wchar_t>(standIn.ascii), 0};
    }
  }
}

}  // namespace kavel
