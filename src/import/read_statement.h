#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "account/file_system.h"
#include "import/ofx_reader.h"
#include "import/statement.h"

namespace kavel {

/// Reads a statement in whichever form its bytes are: OFX/QFX (as `ofx` says), QIF, else CSV.
StatementRead ReadStatement(std::string_view bytes, const OfxReading& ofx = {});

/// The bytes of a statement file, or why it cannot be read.
struct StatementFile {
  std::string bytes;
  std::optional<std::string> error;
};

/// Reads the statement file at `path` (UTF-8, as the file system names it) on `files`. Only a
/// regular file is read, and at most kMaxStatementBytes of it.
StatementFile ReadStatementFile(FileSystem& files, const std::string& path);

/// Statement files are small; anything larger is no statement.
inline constexpr size_t kMaxStatementBytes = 64 * 1024 * 1024;

}  // namespace kavel
