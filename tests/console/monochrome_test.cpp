#include "console/monochrome.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/colours.h"

namespace kavel {
namespace {

using namespace kavel::colours;

uint8_t Byte(const char* utf8) { return static_cast<uint8_t>(Cp437(utf8).at(0)); }

TEST(MonochromeTest, TextIsBoldReversedOrBlank) {
  const struct {
    Cell cell;
    MonochromeCell drawn;
  } cases[] = {
      {{'a', Cell::Attribute(7)}, {'a'}},
      {{'a', Cell::Attribute(kYellow)}, {'a', true}},
      {{'a', Cell::Attribute(kYellow, kBlue)}, {'a', true, true}},
      {{'a', Cell::Attribute(kBlack, kCyan)}, {'a', false, true}},
      {{'a', Cell::Attribute(kCyan, kCyan)}, {' ', false, true}},  // invisible in colour too
      {{'a', Cell::Attribute(15, kBlack, true)}, {'a', true, false, true}},
      {{'a', Cell::Attribute(8)}, {'a'}},                   // dark grey, the dimmest: never bold
      {{Byte("▒"), Cell::Attribute(kGreen)}, {Byte("▒")}},  // a shade is drawn as it is
  };
  for (const auto& c : cases) EXPECT_EQ(Monochrome(c.cell), c.drawn) << int{c.cell.attr};
}

// The graph's three series (green, light red, magenta) and its legend's half blocks stay apart;
// the title's two-tone letter cells are solid; dark stays dark.
TEST(MonochromeTest, BlocksKeepTheirShapeAndTheirColourAsAShade) {
  const struct {
    const char* glyph;
    uint8_t attr;
    const char* drawn;
  } cases[] = {
      {"█", Cell::Attribute(kLightRed), "█"},
      {"█", Cell::Attribute(kGreen), "▓"},
      {"█", Cell::Attribute(kMagenta), "▒"},
      {"▄", Cell::Attribute(kLightRed), "▄"},
      {"▄", Cell::Attribute(kGreen), "▓"},  // its lower half: see below
      {"▄", Cell::Attribute(kMagenta), "▒"},
      {"▀", Cell::Attribute(kLightGreen, kGreen), "█"},  // lit in both halves
      {"▀", Cell::Attribute(kLightCyan, kCyan), "█"},
      {"▀", Cell::Attribute(kBlack, kCyan), "▄"},  // only the lower half is lit
      {"▌", Cell::Attribute(kBlack, kCyan), "▐"},
      {"█", Cell::Attribute(kBlack, kCyan), " "},
      {"▄", Cell::Attribute(kBlack), " "},
      {"▐", Cell::Attribute(kCyan), "▐"},
  };
  for (const auto& c : cases) {
    const MonochromeCell drawn = Monochrome({Byte(c.glyph), c.attr});
    EXPECT_EQ(drawn.ch, Byte(c.drawn)) << c.glyph << " " << int{c.attr};
    EXPECT_FALSE(drawn.reverse) << c.glyph << " " << int{c.attr};
    // Only a lower half in a shade is drawn as half a cell.
    const std::string_view shade = c.drawn;
    EXPECT_EQ(drawn.lowerHalf, std::string_view(c.glyph) == "▄" && (shade == "▓" || shade == "▒"))
        << c.glyph << " " << int{c.attr};
  }
}

}  // namespace
}  // namespace kavel
