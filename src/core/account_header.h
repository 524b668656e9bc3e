#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "account/real48.h"
#include "core/program_state.h"

namespace kavel {

/// Account, backup and listing names are at most this long.
inline constexpr size_t kMaxFileNameLength = 12;
/// A password is at most this long.
inline constexpr int kMaxPasswordLength = 12;

/// The backup name of an account file: the part before its first "." followed by ".BKP",
/// cut to 12 characters.
std::string BackupNameFor(const std::string& dataFileName);

/// The name the file system knows an account or backup file by: the name as the screen shows it
/// (code page 437) in UTF-8, so that other programs see the same characters.
std::string FileSystemName(std::string_view name);

/// False for a name that would reach outside the current directory: one holding "/" or "\",
/// or "." or "..".
bool StaysInCurrentDirectory(std::string_view name);

/// Today's date as "MM/DD/YY" and the year in decimal digits.
void GetToday(Clock& clock, std::string& date, std::string& year);

/// Fills in the default account name when none is set, derives the backup name and clears
/// ModifyMode. Opens nothing.
void SetFileNames(ProgramState& state);

/// Makes the account file hold exactly one slot: a fresh header built in RecordBuffer.
void CreateEmptyAccountFile(ProgramState& state);

/// The number of entries `header` counts. A negative count, or one that `file` does not hold,
/// stops the program with a run-time error before anything is read or written outside it.
int CheckedEntryCount(const AccountFile& file, const AccountRecord& header);

/// (Re)opens the account file, reads the header into RecordBuffer and copies its fields.
void ReadHeader(ProgramState& state);

}  // namespace kavel
