// Arbitrary bytes as terminal input and as typed numbers: decoding and conversion must end,
// stay inside their input, and keep their contracts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/key_decoder.h"
#include "core/parse_number.h"

namespace {

void CheckDecoder(std::string_view bytes) {
  kavel::KeyDecoder decoder;
  // The first byte decides where the pauses fall, so sequences are also cut mid-way.
  const size_t step = bytes.empty() ? 1 : 1 + static_cast<uint8_t>(bytes[0]) % 7;
  for (size_t i = 0; i < bytes.size(); ++i) {
    decoder.Feed(static_cast<uint8_t>(bytes[i]));
    if (i % step == 0 && decoder.Incomplete()) decoder.TimeOut();
    while (auto key = decoder.Take()) {
      // An ordinary key is never 0, an extended key always names a scan code, and an 8-bit
      // Alt-letter without a code page 437 form names at least its letter.
      if (key->ch == 0 && key->scan == 0 && key->eightBitAlt == 0) std::abort();
    }
  }
  decoder.TimeOut();
  if (decoder.Incomplete()) std::abort();
}

void CheckParsers(std::string_view text) {
  const kavel::IntegerParse integer = kavel::ParseInteger(text);
  if (integer.errorPosition < 0 || integer.errorPosition > static_cast<int>(text.size()) + 1) {
    std::abort();
  }
  if (integer.errorPosition != 0 && integer.value != 0) std::abort();

  const kavel::AmountParse amount = kavel::ParseAmount(text);
  if (amount.errorPosition < 0 || amount.errorPosition > static_cast<int>(text.size()) + 1) {
    std::abort();
  }
  if (amount.errorPosition != 0) {
    if (!amount.value.IsZero()) std::abort();
    return;
  }
  // An accepted amount is the decimal value to within half a unit of the 40th bit.
  const std::string copy(text);
  const long double exact = std::strtold(copy.c_str(), nullptr);
  const long double got = amount.value.ToDouble();
  if (exact != 0 && std::fabs(exact) > 1e-37L && std::fabs(exact) < 1e37L &&
      std::fabs(got - exact) > std::fabs(exact) * 0x1p-39L) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecoder(bytes);
  CheckParsers(bytes.substr(0, 255));
  return 0;
}
