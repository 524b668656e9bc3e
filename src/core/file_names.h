#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/program_state.h"

namespace kavel {

/// Account, backup and listing names are at most this long.
inline constexpr size_t kMaxFileNameLength = 12;

/// The account-name rule: `name` as the screen shows it (code page 437) with its ASCII letters
/// upper-cased, followed by `extension`, cut to 12 characters. The whole name takes the
/// extension, even when it already holds a ".".
std::string AccountFileName(std::string_view name, std::string_view extension);

/// The backup name of an account file: the part before its first "." followed by ".BKP",
/// cut to 12 characters.
std::string BackupNameFor(const std::string& dataFileName);

/// The name the file system knows an account or backup file by: the name as the screen shows it
/// (code page 437) in UTF-8, so that other programs see the same characters.
std::string FileSystemName(std::string_view name);

/// False for a name that would reach outside the current directory: one holding "/" or "\",
/// or "." or "..".
bool StaysInCurrentDirectory(std::string_view name);

/// Fills in the default account name when none is set, derives the backup name and clears
/// ModifyMode. Opens nothing.
void SetFileNames(ProgramState& state);

}  // namespace kavel
