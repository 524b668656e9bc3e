/*
 * Builds account records in memory and carries whole accounts to and from disk for the tests. The
 * three entry builders pass through one private helper, which fills in the fields they share.
 * WriteAccountFile puts a header in slot 0 and the entries after it, and ReadAccountFile returns
 * the same layout, so index i of its result is the entry with SeqNo i. Both work on raw bytes
 * through FileBytes and WriteFileBytes, and relative paths follow the current directory.
 */
#include "support/account_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kavel::testing {
namespace {

// SeqNo is not set here, because an entry's number depends on its place in the file and
// WriteAccountFile assigns it.
AccountRecord Entry(std::string_view category, int16_t checkNo, const std::string& date,
                    double amount, const std::string& memo, bool verified) {
  AccountRecord record;
  record.SetCategory(category);
  record.SetCheckNo(checkNo);
  record.SetDate(date);
  const auto real = Real48::FromDouble(amount);
  // An amount with no Real48 form throws, so a test cannot go on with a different value from the
  // one it asked for.
  if (!real) throw std::invalid_argument("amount out of range");
  record.SetAmount(*real);
  record.SetMemo(memo);
  record.SetVerified(verified);
  return record;
}

}  // namespace

AccountRecord Cheque(int16_t checkNo, const std::string& date, double amount,
                     const std::string& memo, bool verified) {
  return Entry(kCategoryCheck, checkNo, date, amount, memo, verified);
}

AccountRecord Deposit(const std::string& date, double amount, const std::string& memo,
                      bool verified) {
  return Entry(kCategoryDeposit, -1, date, amount, memo, verified);
}

AccountRecord Withdrawal(const std::string& date, double amount, const std::string& memo,
                         bool verified) {
  return Entry(kCategoryWithdrawal, 0, date, amount, memo, verified);
}

AccountRecord WithCategory(AccountRecord entry, std::string_view category) {
  entry.SetCategory(category);
  return entry;
}

AccountRecord Header(int16_t entryCount, const HeaderFields& fields) {
  AccountRecord header;
  header.SetEntryCount(entryCount);
  header.SetLastUpdated(fields.lastUpdated);
  header.SetSortType(fields.sortType);
  header.SetNextCheckNo(fields.nextCheckNo);
  header.SetPassword(fields.password);
  header.SetVerified(false);
  return header;
}

void WriteAccountFile(const std::string& path, const std::vector<AccountRecord>& entries,
                      const HeaderFields& fields) {
  std::vector<uint8_t> bytes;
  const auto append = [&](const AccountRecord& record) {
    bytes.insert(bytes.end(), record.bytes().begin(), record.bytes().end());
  };
  // The count and every SeqNo are 16-bit, so an account can have at most 32,767 entries.
  append(Header(static_cast<int16_t>(entries.size()), fields));
  for (size_t i = 0; i < entries.size(); ++i) {
    // Numbering a copy leaves the caller's records as they were; a SeqNo set beforehand is
    // replaced in the file.
    AccountRecord entry = entries[i];
    entry.SetSeqNo(static_cast<int16_t>(i + 1));
    append(entry);
  }
  WriteFileBytes(path, bytes);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // Opening with ate puts the position at the end, so tellg gives the size; the seek back is then
  // needed before reading.
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Keeps only the bytes that were really read, should the read come up short.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FileNamesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives names in no set order, so sorting lets a test compare against a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<AccountRecord> ReadAccountFile(const std::string& path) {
  const std::vector<uint8_t> bytes = FileBytes(path);
  std::vector<AccountRecord> slots;
  slots.reserve(bytes.size() / RecordSize);
  // The bound requires a whole record to remain: a file of two and a half records gives two slots,
  // an empty or absent one gives none.
  for (size_t offset = 0; offset + RecordSize <= bytes.size(); offset += RecordSize) {
    AccountRecord::Bytes slot;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), RecordSize, slot.begin());
    slots.emplace_back(slot);
  }
  return slots;
}

}  // namespace kavel::testing
