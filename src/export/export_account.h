#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/account_record.h"
#include "account/file_system.h"

namespace kavel {

/// The forms an account can be exported in.
enum class ExportFormat { kCsv, kJournal };

/// The format named on the command line ("csv", "journal"), or nothing for any other name.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

/// The entries of the account file `dataFileName` on `files` (as DataFileName holds it, in code
/// page 437; the file has its UTF-8 name as at start-up), slots 1 to the header's count, read
/// without the lock and without changing anything, so it may be open in the program meanwhile. A
/// missing file, a damaged header or a failed read is a run-time stop, as at start-up.
std::vector<AccountRecord> ReadEntriesForExport(FileSystem& files, const std::string& dataFileName);

/// The export of the account file `dataFileName` in `format`.
std::string ExportText(FileSystem& files, ExportFormat format, const std::string& dataFileName);

/// kavel --export: writes the export of `dataFileName` on `files` (the default account when
/// empty) to standard output. A failed write is a run-time stop.
void ExportAccount(FileSystem& files, ExportFormat format, const std::string& dataFileName);

}  // namespace kavel
