#include "console/key_decoder.h"

#include <array>
#include <charconv>

#include "console/cp437.h"

namespace kavel {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr Key kEnter = Key::Char(key_code::kEnter);
constexpr Key kBackspace = Key::Char(8);
constexpr Key kEscKey = Key::Char(27);
// Longer parameter strings are no key of ours; they are swallowed without being kept.
constexpr size_t kMaxParams = 16;

/// A sequence's final byte and the key it stands for.
struct FinalKey {
  char final;
  Key key;
};

/// The number in "ESC [ n ~" (also with rxvt's modifier finals ^ $ @) and its key.
struct NumberKey {
  int number;
  Key key;
};

// ESC [ n ~ : vt220 and xterm editing keys (1-6), rxvt Home/End (7, 8), function keys.
constexpr NumberKey kNumberKeys[] = {
    {1, Key::Extended(scan::kHome)}, {2, Key::Extended(scan::kIns)},
    {3, Key::Extended(scan::kDel)},  {4, Key::Extended(scan::kEnd)},
    {5, Key::Extended(scan::kPgUp)}, {6, Key::Extended(scan::kPgDn)},
    {7, Key::Extended(scan::kHome)}, {8, Key::Extended(scan::kEnd)},
    {11, Key::Extended(scan::kF1)},  {12, Key::Extended(scan::kF2)},
    {13, Key::Extended(scan::kF3)},  {14, Key::Extended(scan::kF4)},
    {15, Key::Extended(scan::kF5)},  {17, Key::Extended(scan::kF6)},
    {18, Key::Extended(scan::kF7)},  {19, Key::Extended(scan::kF8)},
    {20, Key::Extended(scan::kF9)},  {21, Key::Extended(scan::kF10)},
    {23, Key::Extended(133)},        {24, Key::Extended(134)},  // F11, F12
};

// The finals that ESC [ x (also with parameters: xterm modifiers "1;5A") and ESC O x (the
// application cursor keys and vt100 function keys) share.
constexpr FinalKey kCursorAndFunctionKeys[] = {
    {'A', Key::Extended(scan::kUp)},
    {'B', Key::Extended(scan::kDown)},
    {'C', Key::Extended(scan::kRight)},
    {'D', Key::Extended(scan::kLeft)},
    {'H', Key::Extended(scan::kHome)},
    {'F', Key::Extended(scan::kEnd)},
    {'P', Key::Extended(scan::kF1)},
    {'Q', Key::Extended(scan::kF2)},
    {'R', Key::Extended(scan::kF3)},
    {'S', Key::Extended(scan::kF4)},
    // rxvt's shifted arrows (after ESC [) and control arrows (after ESC O).
    {'a', Key::Extended(scan::kUp)},
    {'b', Key::Extended(scan::kDown)},
    {'c', Key::Extended(scan::kRight)},
    {'d', Key::Extended(scan::kLeft)},
};

// ESC [ x only.
constexpr FinalKey kCsiOnlyKeys[] = {
    {'Z', Key::Extended(15)},  // Shift-Tab
};

// ESC O x only: the application keypad.
constexpr FinalKey kSs3KeypadKeys[] = {
    {'M', kEnter},         {'X', Key::Char('=')}, {'j', Key::Char('*')}, {'k', Key::Char('+')},
    {'l', Key::Char(',')}, {'m', Key::Char('-')}, {'n', Key::Char('.')}, {'o', Key::Char('/')},
    {'p', Key::Char('0')}, {'q', Key::Char('1')}, {'r', Key::Char('2')}, {'s', Key::Char('3')},
    {'t', Key::Char('4')}, {'u', Key::Char('5')}, {'v', Key::Char('6')}, {'w', Key::Char('7')},
    {'x', Key::Char('8')}, {'y', Key::Char('9')},
};

// ESC [ [ x: the Linux console's F1..F5.
constexpr FinalKey kLinuxFunctionKeys[] = {
    {'A', Key::Extended(scan::kF1)}, {'B', Key::Extended(scan::kF2)},
    {'C', Key::Extended(scan::kF3)}, {'D', Key::Extended(scan::kF4)},
    {'E', Key::Extended(scan::kF5)},
};

// PC scan codes of the letters a..z (the QWERTY positions).
constexpr std::array<uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

template <size_t N>
std::optional<Key> Find(const FinalKey (&table)[N], uint8_t final) {
  for (const FinalKey& entry : table) {
    if (static_cast<uint8_t>(entry.final) == final) return entry.key;
  }
  return std::nullopt;
}

std::optional<Key> FindNumber(int number) {
  for (const NumberKey& entry : kNumberKeys) {
    if (entry.number == number) return entry.key;
  }
  return std::nullopt;
}

bool IsParameterByte(uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsIntermediateByte(uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinalByte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

/// The first number of a parameter string ("15;5" gives 15); nothing for an empty or private
/// ("?1;2") one. An empty first field counts as 1, as terminals mean it.
std::optional<int> FirstNumber(std::string_view params) {
  if (!params.empty() && params[0] >= '<') return std::nullopt;
  std::string_view first = params.substr(0, params.find_first_of(";:"));
  if (first.empty()) return 1;
  int number = 0;
  auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
  if (error != std::errc() || end != first.data() + first.size()) return std::nullopt;
  return number;
}

/// Alt with a letter or digit: the letter's scan code; Alt-1..Alt-0 stand for F1..F10.
std::optional<Key> AltKey(uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return Key::Extended(kLetterScanCodes[byte - 'a']);
  if (byte >= 'A' && byte <= 'Z') return Key::Extended(kLetterScanCodes[byte - 'A']);
  if (byte >= '1' && byte <= '9') return Key::Extended(scan::kF1 + (byte - '1'));
  if (byte == '0') return Key::Extended(scan::kF10);
  return std::nullopt;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(static_cast<uint8_t>(c));
}

void KeyDecoder::Feed(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      Ground(byte);
      break;
    case State::kEscape:
      Escape(byte);
      break;
    case State::kEscapeEscape:
      EscapeEscape(byte);
      break;
    case State::kCsi:
      Csi(byte);
      break;
    case State::kLinuxFunction:
      if (byte < 0x20) {
        Abort(byte);
        break;
      }
      if (auto key = Find(kLinuxFunctionKeys, byte)) Emit(*key);
      state_ = State::kGround;
      break;
    case State::kSs3:
      Ss3(byte);
      break;
    case State::kSkip:
      if (--remaining_ == 0) state_ = State::kGround;
      break;
    case State::kUtf8:
      Utf8(byte);
      break;
  }
}

void KeyDecoder::Ground(uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == '\r' || byte == '\n') {
    Emit(kEnter);
  } else if (byte == 0x7F || byte == 0x08) {
    Emit(kBackspace);
  } else if (byte == 0) {
    // Ctrl-Space: a zero would read as the start of an extended key.
  } else if (byte < 0x80) {
    Emit(Key::Char(byte));
  } else {
    StartUtf8(byte, true);
  }
}

void KeyDecoder::Escape(uint8_t byte) {
  state_ = State::kGround;
  if (byte == '[') {
    params_.clear();
    overlong_ = intermediate_ = false;
    state_ = State::kCsi;
  } else if (byte == 'O') {
    params_.clear();
    overlong_ = intermediate_ = false;
    state_ = State::kSs3;
  } else if (byte == kEsc) {
    state_ = State::kEscapeEscape;
  } else if (auto key = AltKey(byte)) {
    Emit(*key);
  } else if (byte >= 0x80) {
    // Alt with a non-ASCII character: no key of ours, but its bytes must not leak.
    StartUtf8(byte, false);
  }
  // Alt with punctuation or a control key is no key of ours either: swallowed.
}

void KeyDecoder::EscapeEscape(uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    // rxvt's Alt prefix before a cursor or function key: the key itself counts.
    state_ = State::kEscape;
    Escape(byte);
    return;
  }
  // Esc pressed twice: the first is a key, the second starts over.
  Emit(kEscKey);
  state_ = State::kEscape;
  Escape(byte);
}

void KeyDecoder::Csi(uint8_t byte) {
  if (params_.empty() && !overlong_ && !intermediate_) {
    if (byte == '[') {
      state_ = State::kLinuxFunction;
      return;
    }
    if (byte == 'M') {
      // An X10 mouse report: three raw bytes follow.
      remaining_ = 3;
      state_ = State::kSkip;
      return;
    }
  }
  if (IsParameterByte(byte) && !intermediate_) {
    if (params_.size() < kMaxParams) {
      params_.push_back(static_cast<char>(byte));
    } else {
      overlong_ = true;
    }
  } else if (byte == '$' && !intermediate_) {
    FinishCsi(byte);  // rxvt's shifted keys end in '$'
  } else if (IsIntermediateByte(byte)) {
    intermediate_ = true;
  } else if (IsFinalByte(byte)) {
    FinishCsi(byte);
  } else {
    Abort(byte);
  }
}

void KeyDecoder::FinishCsi(uint8_t final) {
  state_ = State::kGround;
  if (overlong_ || intermediate_) return;
  std::optional<int> number = FirstNumber(params_);
  if (!number) return;
  std::optional<Key> key;
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    key = FindNumber(*number);
  } else {
    key = Find(kCursorAndFunctionKeys, final);
    if (!key) key = Find(kCsiOnlyKeys, final);
  }
  if (key) Emit(*key);
}

void KeyDecoder::Ss3(uint8_t byte) {
  if (IsParameterByte(byte)) {
    if (params_.size() < kMaxParams) {
      params_.push_back(static_cast<char>(byte));
    } else {
      overlong_ = true;
    }
  } else if (IsFinalByte(byte)) {
    FinishSs3(byte);
  } else {
    Abort(byte);
  }
}

void KeyDecoder::FinishSs3(uint8_t final) {
  state_ = State::kGround;
  if (overlong_ || !FirstNumber(params_)) return;
  std::optional<Key> key = Find(kCursorAndFunctionKeys, final);
  if (!key) key = Find(kSs3KeypadKeys, final);
  if (key) Emit(*key);
}

void KeyDecoder::StartUtf8(uint8_t lead, bool keep) {
  state_ = State::kGround;
  lead_ = lead;
  continued_ = false;
  keepCharacter_ = keep;
  if (lead >= 0xC2 && lead <= 0xDF) {
    remaining_ = 1;
    codePoint_ = lead & 0x1F;
    minimum_ = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    remaining_ = 2;
    codePoint_ = lead & 0x0F;
    minimum_ = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    remaining_ = 3;
    codePoint_ = lead & 0x07;
    minimum_ = 0x10000;
  } else {
    // A stray continuation byte is dropped; a byte that cannot begin UTF-8 comes from an
    // 8-bit terminal.
    if (lead >= 0xC0) EightBitCharacter();
    return;
  }
  state_ = State::kUtf8;
}

// An 8-bit terminal (xterm outside a UTF-8 locale) sends a Latin-1 character, its Alt-letters
// among them, as one byte: a lead byte that no continuation byte follows.
void KeyDecoder::EightBitCharacter() {
  if (keepCharacter_) EmitCharacter(lead_);
}

void KeyDecoder::Utf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    if (!continued_) EightBitCharacter();
    Abort(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  continued_ = true;
  if (--remaining_ > 0) return;
  state_ = State::kGround;
  bool valid = codePoint_ >= minimum_ && codePoint_ <= 0x10FFFF &&
               !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
  if (valid && keepCharacter_) EmitCharacter(codePoint_);
}

void KeyDecoder::EmitCharacter(char32_t codePoint) {
  std::optional<uint8_t> byteOf = UnicodeToCp437(codePoint);
  // A pictograph of a control byte would act as Ctrl-A, Enter, Esc ...: not a typed character.
  if (byteOf && (*byteOf < 0x20 || *byteOf == 0x7F)) byteOf.reset();
  // U+00C1-U+00FA may be an ASCII letter with its top bit set, as xterm sends Alt-letters
  // (no digit falls in that range).
  const std::optional<Key> alt = codePoint >= 0xC1 && codePoint <= 0xFA
                                     ? AltKey(static_cast<uint8_t>(codePoint & 0x7F))
                                     : std::nullopt;
  if (alt) {
    Emit(Key::EightBitAlt(byteOf.value_or(0), alt->scan));
  } else if (byteOf) {
    Emit(Key::Char(*byteOf));
  }
}

void KeyDecoder::Abort(uint8_t byte) {
  state_ = State::kGround;
  Ground(byte);
}

void KeyDecoder::TimeOut() {
  switch (state_) {
    case State::kEscape:
      Emit(kEscKey);
      break;
    case State::kEscapeEscape:
      Emit(kEscKey);
      Emit(kEscKey);
      break;
    case State::kSs3:
      if (params_.empty() && !overlong_) Emit(Key::Extended(kLetterScanCodes['o' - 'a']));
      break;
    case State::kUtf8:
      if (!continued_) EightBitCharacter();
      break;
    default:
      break;
  }
  state_ = State::kGround;
}

std::optional<Key> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::vector<Key> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.TimeOut();
  std::vector<Key> keys;
  while (auto key = decoder.Take()) keys.push_back(*key);
  return keys;
}

}  // namespace kavel
