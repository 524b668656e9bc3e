#include "console/cp437_stand_ins.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace kavel {
namespace {

using enum LineGlyph;

// Goes through Cp437 so the tables below can be written as visible glyphs; at(0) throws on an
// empty result instead of reading past its end.
uint8_t Byte(const char* utf8) { return static_cast<uint8_t>(Cp437(utf8).at(0)); }

TEST(Cp437StandInTest, EveryByteHasAPrintableAsciiReading) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int byte = 0; byte < 256; ++byte) {
    const StandIn standIn = Cp437StandIn(static_cast<uint8_t>(byte));
    EXPECT_GE(standIn.ascii, 32) << byte;
    EXPECT_LE(standIn.ascii, 126) << byte;
    if (byte >= 32 && byte <= 126) {
      EXPECT_EQ(standIn.ascii, byte);
      EXPECT_EQ(standIn.line, kNone) << byte;
    }
  }
  EXPECT_EQ(Cp437StandIn(0).ascii, ' ');
  EXPECT_EQ(Cp437StandIn(255).ascii, ' ');  // the no-break space
}

TEST(Cp437StandInTest, FramesAndBlocksOfTheScreensUseTheLineDrawingSet) {
  const struct {
    const char* glyph;
    LineGlyph line;
    char ascii;
  } cases[] = {
      {"─", kHorizontal, '-'},   {"═", kHorizontal, '='}, {"│", kVertical, '|'},
      {"║", kVertical, '|'},     {"┌", kUpperLeft, '+'},  {"╔", kUpperLeft, '+'},
      {"┐", kUpperRight, '+'},   {"╗", kUpperRight, '+'}, {"└", kLowerLeft, '+'},
      {"╚", kLowerLeft, '+'},    {"┘", kLowerRight, '+'}, {"╝", kLowerRight, '+'},
      {"├", kTeeRight, '+'},     {"┤", kTeeLeft, '+'},    {"┬", kTeeDown, '+'},
      {"╤", kTeeDown, '+'},      {"┴", kTeeUp, '+'},      {"╧", kTeeUp, '+'},
      {"╥", kTeeDown, '+'},      {"┼", kCross, '+'},      {"╬", kCross, '+'},
      {"■", kBlock, '#'},        {"·", kBullet, '.'},     {"▒", kBoard, '#'},
      {"▓", kCheckerBoard, '#'}, {"±", kPlusMinus, '+'},  {"°", kDegree, 'o'},
      {"→", kArrowRight, '>'},
  };
  for (const auto& c : cases) {
    const StandIn standIn = Cp437StandIn(Byte(c.glyph));
    EXPECT_EQ(standIn.line, c.line) << c.glyph;
    EXPECT_EQ(standIn.ascii, c.ascii) << c.glyph;
  }
}

// Blocks that every terminal shows where they belong: a solid cell (a blank in reverse video)
// and ASCII whose ink sits in the half the block fills, never the '_' of an empty bar.
TEST(Cp437StandInTest, BlocksAreSolidCellsOrLetters) {
  const struct {
    const char* glyph;
    bool solid;
    char ascii;
  } cases[] = {
      {"█", true, '#'}, {"▌", true, '#'}, {"▐", true, '#'}, {"▄", false, 'm'}, {"▀", false, '"'},
  };
  for (const auto& c : cases) {
    const StandIn standIn = Cp437StandIn(Byte(c.glyph));
    EXPECT_EQ(standIn.solid, c.solid) << c.glyph;
    EXPECT_EQ(standIn.line, kNone) << c.glyph;
    EXPECT_EQ(standIn.ascii, c.ascii) << c.glyph;
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != 0xDB && byte != 0xDD && byte != 0xDE) {
      EXPECT_FALSE(Cp437StandIn(static_cast<uint8_t>(byte)).solid) << byte;
    }
  }
}

TEST(Cp437StandInTest, LettersAndSignsReadAsTheirPlainForm) {
  const struct {
    const char* glyph;
    char ascii;
  } cases[] = {
      {"é", 'e'}, {"Ç", 'C'}, {"ü", 'u'}, {"Ñ", 'N'}, {"ß", 'B'}, {"£", 'L'},
      {"¿", '?'}, {"«", '<'}, {"≡", '='}, {"÷", '/'}, {"☺", 'o'}, {"⌂", '^'},
  };
  for (const auto& c : cases) {
    const StandIn standIn = Cp437StandIn(Byte(c.glyph));
    EXPECT_EQ(standIn.line, kNone) << c.glyph;
    EXPECT_EQ(standIn.ascii, c.ascii) << c.glyph;
  }
}

// Every box-drawing byte of the code page must become a line, never a letter: a frame drawn
// half in lines and half in ASCII would look broken.
TEST(Cp437StandInTest, NoBoxDrawingByteFallsBackToPlainText) {
  // The range is inclusive and covers 40 bytes, from │ at 0xB3 to ┌ at 0xDA; the solid blocks
  // start just after it.
  for (int byte = 0xB3; byte <= 0xDA; ++byte) {
    EXPECT_NE(Cp437StandIn(static_cast<uint8_t>(byte)).line, kNone) << byte;
  }
}

}  // namespace
}  // namespace kavel
