/*
 * Exports an account as text on standard output. ExportAccount settles the file name, ExportText
 * has the entries read into memory and hands them to the CSV or journal formatter, and the
 * finished text is written in one call. Failures end in a run-time stop instead of a returned
 * error.
 */
#include "export/export_account.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "account/account_file.h"
#include "account/runtime_error.h"
#include "account/write_all.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "core/program_state.h"
#include "export/csv_export.h"
#include "export/journal_export.h"

namespace kavel {
namespace {

void WriteStandardOutput(std::string_view bytes) {
  if (!WriteAll(STDOUT_FILENO, bytes, std::nullopt)) {
    // Saved first, since building the message could change errno.
    const int error = errno;
    RunTimeStop(IoErrorFromErrno(error, io_error::kDiskWrite),
                std::string("writing standard output: ") + std::strerror(error));
  }
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  if (name == "csv") return ExportFormat::kCsv;
  if (name == "journal") return ExportFormat::kJournal;
  return std::nullopt;
}

std::vector<AccountRecord> ReadEntriesForExport(FileSystem& files,
                                                const std::string& dataFileName) {
  AccountFile file(files);
  const AccountRecord header = file.OpenForReading(FileSystemName(dataFileName));
  // Taken through CheckedEntryCount rather than straight from the header, as it sizes the vector
  // and bounds the reads.
  const int count = CheckedEntryCount(file, header);
  std::vector<AccountRecord> entries;
  entries.reserve(static_cast<size_t>(count));
  // Starts at 1 because slot 0 is the header, so entries[0] is record 1.
  for (int i = 1; i <= count; ++i) entries.push_back(file.ReadSlot(i));
  return entries;
}

std::string ExportText(FileSystem& files, ExportFormat format, const std::string& dataFileName) {
  const std::vector<AccountRecord> entries = ReadEntriesForExport(files, dataFileName);
  return format == ExportFormat::kCsv ? CsvText(entries) : JournalText(entries, dataFileName);
}

void ExportAccount(FileSystem& files, ExportFormat format, const std::string& dataFileName) {
  // The whole text is built before the first byte goes out, so a failed read cannot leave a
  // partial export.
  WriteStandardOutput(
      ExportText(files, format, dataFileName.empty() ? kDefaultDataFileName : dataFileName));
}

}  // namespace kavel
