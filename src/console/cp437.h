#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavel {

/// The Unicode character drawn for a code page 437 byte. Bytes 1-31 and 127 are the
/// pictographs of the code page (so no control byte ever reaches a terminal); byte 0 is a blank.
char32_t Cp437ToUnicode(uint8_t byte);

/// The code page 437 byte of a Unicode character, or nothing when the code page lacks it.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

/// A code page 437 byte string as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

/// A UTF-8 string as code page 437 bytes; characters without a code page 437 form are dropped.
/// The program's own texts are written in the source as UTF-8 and turned into bytes with this.
std::string Cp437(std::string_view utf8);

/// Appends the UTF-8 encoding of one character.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace kavel
