/*
 * Converts between the raw bytes of a slot and typed values: integers are stored low byte first,
 * strings as a length byte followed by their characters, and amounts as six bytes copied
 * unchanged.
 */
#include "account/account_record.h"

#include <algorithm>

namespace kavel {

Real48 AccountRecord::Amount() const {
  Real48::Bytes raw{};
  std::copy_n(bytes_.begin() + slot::kAmountOffset, slot::kAmountSize, raw.begin());
  return Real48(raw);
}

void AccountRecord::SetAmount(const Real48& v) {
  std::copy_n(v.bytes().begin(), slot::kAmountSize, bytes_.begin() + slot::kAmountOffset);
}

int16_t AccountRecord::GetInt16(int offset) const {
  // Bytes 0x39 0x05 give 0x0539, which is 1337; 0xFF 0xFF becomes -1 in the signed cast.
  const auto raw = static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  return static_cast<int16_t>(raw);
}

void AccountRecord::SetInt16(int offset, int16_t v) {
  const auto raw = static_cast<uint16_t>(v);
  bytes_[offset] = static_cast<uint8_t>(raw & 0xFF);
  bytes_[offset + 1] = static_cast<uint8_t>(raw >> 8);
}

std::string_view AccountRecord::GetView(int offset, int size) const {
  // A damaged length byte must not read into the next field.
  const int length = std::min<int>(bytes_[offset], size - 1);
  return {reinterpret_cast<const char*>(bytes_.data()) + offset + 1, static_cast<size_t>(length)};
}

void AccountRecord::SetString(int offset, int size, std::string_view v) {
  // Longer text is cut silently: a field of size 6 keeps 5 characters, so the next field stays
  // untouched.
  const auto length = std::min<size_t>(v.size(), static_cast<size_t>(size - 1));
  bytes_[offset] = static_cast<uint8_t>(length);
  std::copy_n(v.begin(), length, bytes_.begin() + offset + 1);
}

}  // namespace kavel
