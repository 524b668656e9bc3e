#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "account/account_record.h"

namespace kavel::testing {

/// Entries built in code, as a test reads them: Cheque(101, "03/05/87", 12.5, "Rent").
AccountRecord Cheque(int16_t checkNo, const std::string& date, double amount,
                     const std::string& memo = "", bool verified = false);
AccountRecord Deposit(const std::string& date, double amount, const std::string& memo = "",
                      bool verified = false);
AccountRecord Withdrawal(const std::string& date, double amount, const std::string& memo = "",
                         bool verified = false);
/// The entry with another category, as a damaged or foreign file may hold.
AccountRecord WithCategory(AccountRecord entry, std::string_view category);

/// The header fields a test may want to set; the entry count is the number of entries.
struct HeaderFields {
  std::string lastUpdated = "01/02/87";
  int16_t nextCheckNo = 0;
  std::string password{};
  Real48 sortType{};
};

/// A header slot for `entryCount` entries.
AccountRecord Header(int16_t entryCount, const HeaderFields& fields = {});

/// Writes an account file: the header, then the entries in slots 1..n with SeqNo i.
void WriteAccountFile(const std::string& path, const std::vector<AccountRecord>& entries,
                      const HeaderFields& fields = {});

/// The raw bytes of a file (empty when it does not exist).
std::vector<uint8_t> FileBytes(const std::string& path);
/// Writes raw bytes to a file, replacing it.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
/// The names of the files in the current directory, sorted, so a test can see that nothing
/// else was made or left behind.
std::vector<std::string> FileNamesHere();
/// The slots of an account file (a partial slot at the end is left out).
std::vector<AccountRecord> ReadAccountFile(const std::string& path);

}  // namespace kavel::testing
