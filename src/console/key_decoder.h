#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace kavel {

/// How long an Esc waits for the rest of a sequence before it counts as the Esc key alone.
inline constexpr int kEscapeDelayMs = 25;

/// Turns the bytes a terminal sends into keys: escape sequences of the common terminal
/// families (xterm, rxvt, the Linux console, vt220, screen/tmux) become extended keys with
/// their PC scan codes, Esc plus a letter or digit becomes an Alt key, and UTF-8 characters
/// become code page 437 bytes (as does a Latin-1 letter from an 8-bit terminal: a byte of
/// 0xC0 or more that no continuation byte follows). Unknown sequences are swallowed whole, so no
/// part of one is ever taken for typed keys.
///
/// The decoder knows nothing of time: when bytes stop in the middle of a sequence
/// (`Incomplete()`), the caller waits `kEscapeDelayMs` for more and then calls `TimeOut()`.
class KeyDecoder {
 public:
  /// Feeds one byte as it came from the terminal.
  void Feed(uint8_t byte);
  void Feed(std::string_view bytes);

  /// True while the bytes fed so far end inside an unfinished sequence or character.
  bool Incomplete() const { return state_ != State::kGround; }

  /// No further byte came within the escape delay: a lone Esc becomes the Esc key, Esc O
  /// becomes Alt-O, and any other unfinished sequence or character is dropped.
  void TimeOut();

  /// The oldest decoded key not yet taken.
  std::optional<Key> Take();

 private:
  enum class State {
    kGround,
    kEscape,         // ESC
    kEscapeEscape,   // ESC ESC: an Esc key, or a meta prefix before a sequence
    kCsi,            // ESC [ ...
    kLinuxFunction,  // ESC [ [ : one more byte names F1..F5
    kSs3,            // ESC O ...
    kSkip,           // a fixed number of bytes to swallow (X10 mouse report)
    kUtf8,           // inside a multi-byte character
  };

  void Ground(uint8_t byte);
  void Escape(uint8_t byte);
  void EscapeEscape(uint8_t byte);
  void Csi(uint8_t byte);
  void Ss3(uint8_t byte);
  void Utf8(uint8_t byte);
  void StartUtf8(uint8_t lead, bool keep);
  void EightBitCharacter();
  void EmitCharacter(char32_t codePoint);
  void FinishCsi(uint8_t final);
  void FinishSs3(uint8_t final);
  void Emit(Key key) { keys_.push_back(key); }
  /// Abandons the sequence in progress; the byte that broke it is decoded afresh.
  void Abort(uint8_t byte);

  State state_ = State::kGround;
  std::string params_;  // parameter bytes of the CSI or SS3 sequence in progress
  bool overlong_ = false;
  bool intermediate_ = false;
  int remaining_ = 0;  // bytes still to come in kSkip and kUtf8
  char32_t codePoint_ = 0;
  char32_t minimum_ = 0;  // smallest code point of this length (rejects overlong forms)
  bool keepCharacter_ = true;
  uint8_t lead_ = 0;        // the first byte of the character in progress
  bool continued_ = false;  // a continuation byte has followed it
  std::deque<Key> keys_;
};

/// Decodes `bytes` as one burst followed by a pause: every key they make, in order.
std::vector<Key> DecodeKeys(std::string_view bytes);

}  // namespace kavel
