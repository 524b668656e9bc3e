#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "account/real48.h"

namespace kavel {

/// One 57-byte slot of an account file. In an entry slot: SeqNo, Category, Date, Amount,
/// CheckNo, Memo, Verified. In the header slot 0 the same bytes are EntryCount, LastUpdated,
/// SortType, NextCheckNo and Password.
namespace slot {
inline constexpr int kSeqNoOffset = 0, kSeqNoSize = 2;
inline constexpr int kCategoryOffset = 2, kCategorySize = 6;  // length byte + 5
inline constexpr int kDateOffset = 8, kDateSize = 9;          // length byte + 8
inline constexpr int kAmountOffset = 17, kAmountSize = 6;
inline constexpr int kCheckNoOffset = 23, kCheckNoSize = 2;
inline constexpr int kMemoOffset = 25, kMemoSize = 31;  // length byte + 30
inline constexpr int kVerifiedOffset = 56, kVerifiedSize = 1;
}  // namespace slot

inline constexpr int RecordSize = 57;
static_assert(slot::kSeqNoSize + slot::kCategorySize + slot::kDateSize + slot::kAmountSize +
                  slot::kCheckNoSize + slot::kMemoSize + slot::kVerifiedSize ==
              RecordSize);

/// The categories as stored.
inline constexpr std::string_view kCategoryCheck = "CHECK";
inline constexpr std::string_view kCategoryDeposit = " DEP ";
inline constexpr std::string_view kCategoryWithdrawal = " W/D ";

/// The bytes of one slot with typed accessors. String getters read at most the field's
/// capacity whatever the length byte says; setters write the length and the characters and
/// leave the bytes behind them as they were.
class AccountRecord {
 public:
  using Bytes = std::array<uint8_t, RecordSize>;

  AccountRecord() = default;
  explicit AccountRecord(const Bytes& bytes) : bytes_(bytes) {}

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  // Entry fields.
  int16_t SeqNo() const { return GetInt16(slot::kSeqNoOffset); }
  void SetSeqNo(int16_t v) { SetInt16(slot::kSeqNoOffset, v); }
  std::string Category() const { return GetString(slot::kCategoryOffset, slot::kCategorySize); }
  void SetCategory(std::string_view v) { SetString(slot::kCategoryOffset, slot::kCategorySize, v); }
  std::string Date() const { return GetString(slot::kDateOffset, slot::kDateSize); }
  void SetDate(std::string_view v) { SetString(slot::kDateOffset, slot::kDateSize, v); }
  Real48 Amount() const;
  void SetAmount(const Real48& v);
  int16_t CheckNo() const { return GetInt16(slot::kCheckNoOffset); }
  void SetCheckNo(int16_t v) { SetInt16(slot::kCheckNoOffset, v); }
  std::string Memo() const { return GetString(slot::kMemoOffset, slot::kMemoSize); }
  void SetMemo(std::string_view v) { SetString(slot::kMemoOffset, slot::kMemoSize, v); }
  bool Verified() const { return bytes_[slot::kVerifiedOffset] != 0; }
  void SetVerified(bool v) { bytes_[slot::kVerifiedOffset] = v ? 1 : 0; }
  // Category, Date and Memo without a copy: valid while the record lives unchanged.
  std::string_view CategoryView() const {
    return GetView(slot::kCategoryOffset, slot::kCategorySize);
  }
  std::string_view DateView() const { return GetView(slot::kDateOffset, slot::kDateSize); }
  std::string_view MemoView() const { return GetView(slot::kMemoOffset, slot::kMemoSize); }

  // Header fields: the same bytes under their header names.
  int16_t EntryCount() const { return SeqNo(); }
  void SetEntryCount(int16_t v) { SetSeqNo(v); }
  std::string LastUpdated() const { return Date(); }
  void SetLastUpdated(std::string_view v) { SetDate(v); }
  Real48 SortType() const { return Amount(); }
  void SetSortType(const Real48& v) { SetAmount(v); }
  int16_t NextCheckNo() const { return CheckNo(); }
  void SetNextCheckNo(int16_t v) { SetCheckNo(v); }
  std::string Password() const { return Memo(); }
  void SetPassword(std::string_view v) { SetMemo(v); }

  bool operator==(const AccountRecord&) const = default;

 private:
  int16_t GetInt16(int offset) const;
  void SetInt16(int offset, int16_t v);
  std::string GetString(int offset, int size) const { return std::string(GetView(offset, size)); }
  std::string_view GetView(int offset, int size) const;
  void SetString(int offset, int size, std::string_view v);

  Bytes bytes_{};
};

}  // namespace kavel
