#include "console/key_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavel {

void PrintTo(const Key& key, std::ostream* os) {
  if (key.ch == 0) {
    *os << "Ext(" << int{key.scan} << ")";
  } else {
    *os << "Char(" << int{key.ch} << ")";
  }
  if (key.eightBitAlt != 0) *os << "+Alt(" << int{key.eightBitAlt} << ")";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Key Ext(uint8_t scanCode) { return Key::Extended(scanCode); }
constexpr Key Ch(uint8_t c) { return Key::Char(c); }
// A character that is also an 8-bit Alt-letter.
constexpr Key Alt8(uint8_t c, uint8_t scanCode) { return Key::EightBitAlt(c, scanCode); }

// The bytes are a std::string so that they can hold a NUL, but a plain literal would still end at
// it. CtrlSpaceDropped therefore passes its length, 3, explicitly.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// Prints the name alone, which keeps raw escape bytes out of the test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

// DecodeKeys has to treat the end of the burst as a pause: the LoneEsc case expects Ch(27)
// although nothing follows the Esc.
TEST_P(KeyDecoderTable, DecodesBurst) { EXPECT_EQ(DecodeKeys(GetParam().bytes), GetParam().keys); }

// The same bytes arriving one at a time, with no pause between them, give the same keys.
TEST_P(KeyDecoderTable, DecodesByteByByte) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (char c : GetParam().bytes) {
    // Draining after each byte collects a key as soon as it is complete. For ESC [ A the first two
    // bytes should yield nothing and the third Ext(72).
    decoder.Feed(static_cast<uint8_t>(c));
    while (auto key = decoder.Take()) keys.push_back(*key);
  }
  // Input may end inside a sequence, and only a pause settles it: a lone Esc becomes Ch(27), while
  // the unfinished ESC [ 1 is dropped.
  decoder.TimeOut();
  while (auto key = decoder.Take()) keys.push_back(*key);
  EXPECT_EQ(keys, GetParam().keys);
}

const Case kCases[] = {
    // Ordinary keys.
    {"Printable", "aZ9 ~", {Ch('a'), Ch('Z'), Ch('9'), Ch(' '), Ch('~')}},
    {"EnterForms", "\r\n\x1bOM", {Ch(13), Ch(13), Ch(13)}},
    {"BackspaceForms", std::string("\x7f\x08"), {Ch(8), Ch(8)}},
    {"ControlLetters", "\x01\x04\x06\x11\x13\x1a", {Ch(1), Ch(4), Ch(6), Ch(17), Ch(19), Ch(26)}},
    {"TabIsCtrlI", "\t", {Ch(9)}},
    {"CtrlSpaceDropped", std::string("a\0b", 3), {Ch('a'), Ch('b')}},

    // Esc alone, twice, and before other keys.
    {"LoneEsc", "\x1b", {Ch(27)}},
    {"TwoEscs", "\x1b\x1b", {Ch(27), Ch(27)}},
    {"EscEscLetter", "\x1b\x1bp", {Ch(27), Ext(25)}},

    // F1..F10: xterm, vt220/rxvt, Linux console.
    {"XtermF1toF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"XtermF5toF10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {Ext(63), Ext(64), Ext(65), Ext(66), Ext(67), Ext(68)}},
    {"RxvtF1toF4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"LinuxF1toF5",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)}},
    {"ModifiedFKeysCountAsPlain",
     "\x1b[1;2P\x1bO5Q\x1bO1;3R\x1b[15;5~\x1b[21;2~",
     {Ext(59), Ext(60), Ext(61), Ext(63), Ext(68)}},
    {"RxvtShiftAndCtrlFKeys", "\x1b[11^\x1b[24$\x1b[13@", {Ext(59), Ext(134), Ext(61)}},
    {"F11F12", "\x1b[23~\x1b[24~", {Ext(133), Ext(134)}},

    // Alt-digits stand in for F-keys; Alt-letters give their scan codes, either case.
    {"AltDigits",
     "\x1b"
     "1\x1b"
     "2\x1b"
     "5\x1b"
     "9\x1b"
     "0",
     {Ext(59), Ext(60), Ext(63), Ext(67), Ext(68)}},
    {"AltPAndS", "\x1bp\x1bP\x1bs\x1bS", {Ext(25), Ext(25), Ext(31), Ext(31)}},
    {"AltLettersQwerty",
     "\x1bq\x1b"
     "a\x1bz\x1bm\x1bl\x1bx",
     {Ext(16), Ext(30), Ext(44), Ext(50), Ext(38), Ext(45)}},
    {"AltCapitalOAfterPause", "\x1bO", {Ext(24)}},
    {"AltPunctuationSwallowed", "\x1b-\x1b\x7f\x1b\rx", {Ch('x')}},
    {"AltNonAsciiSwallowed", "\x1b\xc3\xa9x", {Ch('x')}},

    // Cursor and editing keys in their common forms.
    {"ArrowsNormal", "\x1b[A\x1b[B\x1b[D\x1b[C", {Ext(72), Ext(80), Ext(75), Ext(77)}},
    {"ArrowsApplication", "\x1bOA\x1bOB\x1bOD\x1bOC", {Ext(72), Ext(80), Ext(75), Ext(77)}},
    {"ArrowsModified", "\x1b[1;5A\x1b[1;2D\x1b[b\x1bOc", {Ext(72), Ext(75), Ext(80), Ext(77)}},
    {"RxvtAltArrow", "\x1b\x1b[A", {Ext(72)}},
    {"HomeForms",
     "\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[1;5H",
     {Ext(71), Ext(71), Ext(71), Ext(71), Ext(71)}},
    {"EndForms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {Ext(79), Ext(79), Ext(79), Ext(79)}},
    {"PageKeys", "\x1b[5~\x1b[6~\x1b[5;5~", {Ext(73), Ext(81), Ext(73)}},
    {"InsDel", "\x1b[2~\x1b[3~\x1b[3;2~", {Ext(82), Ext(83), Ext(83)}},
    {"ApplicationKeypad",
     "\x1bOq\x1bOp\x1bOn\x1bOk\x1bOm",
     {Ch('1'), Ch('0'), Ch('.'), Ch('+'), Ch('-')}},

    // Unknown sequences vanish whole; the keys around them survive.
    {"UnknownTildeCode", "a\x1b[99~b", {Ch('a'), Ch('b')}},
    {"UnknownCsiFinal", "a\x1b[1;5Xb\x1b[Ic", {Ch('a'), Ch('b'), Ch('c')}},
    {"PrivateReply", "a\x1b[?1;2cb\x1b[>0;276;0c", {Ch('a'), Ch('b')}},
    {"Intermediate", "a\x1b[2 qb", {Ch('a'), Ch('b')}},
    {"UnknownSs3", "a\x1bOzb", {Ch('a'), Ch('b')}},
    {"UnknownLinuxFunction", "a\x1b[[Zb", {Ch('a'), Ch('b')}},
    {"X10Mouse", "a\x1b[M !!b", {Ch('a'), Ch('b')}},
    {"SgrMouse", "a\x1b[<0;12;5Mb", {Ch('a'), Ch('b')}},
    {"VeryLongParameters", "a\x1b[" + std::string(200, '1') + "~b", {Ch('a'), Ch('b')}},
    {"UnfinishedAtPause", "a\x1b[1", {Ch('a')}},
    {"EscInsideSequenceStartsAnother", "\x1b[1\x1b[A", {Ext(72)}},
    {"ControlKeyBreaksSequence", "\x1b[1\r", {Ch(13)}},

    // UTF-8 characters become code page 437 bytes; others are dropped.
    {"Latin", "\xc3\xa9\xc3\x87\xc2\xa3", {Alt8(0x82, 23), Alt8(0x80, 34), Ch(0x9C)}},
    // U+00C1-U+00FA that is an ASCII letter with its top bit set: a stock xterm's Alt-letter.
    // Alt-P (U+00F0) and Alt-W (U+00D7) have no code page 437 form; Alt-S (U+00F3) has.
    {"EightBitAltLetters",
     "\xc3\xb0\xc3\xb3\xc3\x81\xc3\xba\xc3\x97",
     {Alt8(0, 25), Alt8(0xA2, 31), Alt8(0, 30), Alt8(0xA3, 44), Alt8(0, 17)}},
    // Just outside the range, or no letter with the top bit cleared: characters only.
    {"NoEightBitAlt", "\xc3\x80\xc3\xbb\xc3\x9b\xc3\xbf", {Ch(0x96), Ch(0x98)}},
    {"BoxAndGreek", "\xe2\x94\x80\xcf\x80", {Ch(0xC4), Ch(0xE3)}},
    {"NoCp437Form",
     "a\xe2\x82\xac\xf0\x9f\x98\x80"
     "b",
     {Ch('a'), Ch('b')}},
    {"PictographOfControlByteDropped",
     "a\xe2\x98\xba\xe2\x8c\x82"
     "b",
     {Ch('a'), Ch('b')}},
    // A lone lead byte (\xc3, \xf5) is an 8-bit terminal's Latin-1 letter: here Alt-C and
    // Alt-U, neither of which code page 437 has as a character.
    {"MalformedUtf8DroppedLoneLeadsKept",
     "a\x80\xbf\xc3(\xc0\xaf\xed\xa0\x80\xf5\x80"
     "b",
     {Ch('a'), Alt8(0, 46), Ch('('), Alt8(0, 22), Ch('b')}},
    // xterm outside a UTF-8 locale: Alt-P, Alt-S and "é" as single bytes, the last at a pause.
    {"EightBitTerminal", "\xf0\xf3x\xe9", {Alt8(0, 25), Alt8(0xA2, 31), Ch('x'), Alt8(0x82, 23)}},
    {"TruncatedAtPause", "a\xe2\x94", {Ch('a')}},
};

// Names each instance after its case, so a failure shows the sequence's name and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An Esc waits for what follows; only a pause makes it the Esc key, and a pause splits
// Esc from a letter typed after it.
TEST(KeyDecoder, EscWaitsForPause) {
  KeyDecoder decoder;
  decoder.Feed(0x1B);
  // Incomplete tells the caller that a pause still matters, at a moment when Take has nothing to
  // give.
  EXPECT_TRUE(decoder.Incomplete());
  EXPECT_EQ(decoder.Take(), std::nullopt);
  decoder.TimeOut();
  EXPECT_FALSE(decoder.Incomplete());
  EXPECT_EQ(decoder.Take(), Ch(27));
  // The pause has already ended the Esc, so this p is a plain letter; without the pause, the same
  // two bytes would be Alt-P, Ext(25).
  decoder.Feed('p');
  EXPECT_EQ(decoder.Take(), Ch('p'));
}

// Had the decoder kept ESC [ across the pause, the A would complete an up arrow, Ext(72), instead
// of arriving as a letter.
TEST(KeyDecoder, PauseAfterSequenceStartDropsItsBytes) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[");
  decoder.TimeOut();
  decoder.Feed("A");
  EXPECT_EQ(decoder.Take(), Ch('A'));
  EXPECT_EQ(decoder.Take(), std::nullopt);
}

// No final byte of a CSI sequence outside the key tables may leak any key, whatever it
// carries as parameters.
TEST(KeyDecoder, UnknownFinalsYieldNothing) {
  // Final bytes left out of the sweep. Among them, '[' and 'M' don't end the input by themselves:
  // a Linux function key needs one more byte and an X10 mouse report three. A final byte newly
  // given a key must be added here.
  const std::string known = "ABCDHFPQRSabcdZ~^$@[M";
  // 0x40 to 0x7E is the full range of CSI final bytes.
  for (int final = 0x40; final <= 0x7E; ++final) {
    if (known.find(static_cast<char>(final)) != std::string::npos) continue;
    // Covers no parameter, one, two, and a private sequence marked by '?'.
    for (std::string params : {"", "1", "1;5", "?25"}) {
      std::string bytes = "\x1b[" + params + static_cast<char>(final);
      EXPECT_THAT(DecodeKeys(bytes), IsEmpty()) << "final " << final << " params " << params;
    }
  }
}

// Every byte after Esc gives at most one key (two for Esc Esc), and decoding never gets stuck.
TEST(KeyDecoder, AnyByteAfterEscThenKeyStillDecodes) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string bytes = "\x1b";
    bytes += static_cast<char>(byte);
    // A fresh decoder for each byte keeps a stuck state from spilling into the next round.
    KeyDecoder decoder;
    decoder.Feed(bytes);
    decoder.TimeOut();
    int count = 0;
    while (decoder.Take()) ++count;
    // Zero is allowed as well: ESC [ followed by a pause gives no key, whereas ESC O gives Alt-O.
    EXPECT_LE(count, byte == 0x1B ? 2 : 1) << "byte " << byte;
    // A complete Page Down must decode as the very next key, which shows that the pause left no
    // half-read sequence or queued key behind.
    decoder.Feed("\x1b[6~");
    EXPECT_EQ(decoder.Take(), Ext(81)) << "byte " << byte;
  }
}

TEST(KeyDecoder, KeysComeOutInOrder) {
  // Mixes plain letters with an SS3 and a CSI sequence, so a key held back in either path would
  // show up as a changed order.
  EXPECT_THAT(DecodeKeys("x\x1bOP\x1b[5~y"), ElementsAre(Ch('x'), Ext(59), Ext(73), Ch('y')));
}

}  // namespace
}  // namespace kavel
