#include "export/export_account.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "account/account_file.h"
#include "account/runtime_error.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "core/program_state.h"
#include "export/csv_export.h"
#include "export/journal_export.h"

namespace kavel {
namespace {

void WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      RunTimeStop(IoErrorFromErrno(error, io_error::kDiskWrite),
                  std::string("writing standard output: ") + std::strerror(error));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  if (name == "csv") return ExportFormat::kCsv;
  if (name == "journal") return ExportFormat::kJournal;
  return std::nullopt;
}

std::vector<AccountRecord> ReadEntriesForExport(const std::string& dataFileName) {
  AccountFile file;
  const AccountRecord header = file.OpenForReading(FileSystemName(dataFileName));
  const int count = CheckedEntryCount(file, header);
  std::vector<AccountRecord> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) entries.push_back(file.ReadSlot(i));
  return entries;
}

std::string ExportText(ExportFormat format, const std::string& dataFileName) {
  const std::vector<AccountRecord> entries = ReadEntriesForExport(dataFileName);
  return format == ExportFormat::kCsv ? CsvText(entries) : JournalText(entries, dataFileName);
}

void ExportAccount(ExportFormat format, const std::string& dataFileName) {
  WriteStandardOutput(
      ExportText(format, dataFileName.empty() ? kDefaultDataFileName : dataFileName));
}

}  // namespace kavel
