#include "import/import_from_command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "account/account_file.h"
#include "account/runtime_error.h"
#include "console/cp437.h"
#include "core/account_header.h"
#include "core/file_names.h"
#include "core/program_state.h"
#include "import/apply_import.h"
#include "import/import_plan.h"
#include "import/import_report.h"
#include "import/read_statement.h"

namespace kavel {
namespace {

int Refuse(int exitCode, const std::string& message) {
  std::fprintf(stderr, "kavel: %s\n", message.c_str());
  return exitCode;
}

void PrintLine(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fputc('\n', stdout) == EOF) {
    StopOnErrno(io_error::kDiskWrite, "writing", "standard output");
  }
}

}  // namespace

int ImportFromCommandLine(FileSystem& files, const std::string& statementPath,
                          const std::string& dataFileName, bool dryRun, Clock& clock) {
  const StatementFile file = ReadStatementFile(files, statementPath);
  if (file.error) return Refuse(kStatementUnreadableExitCode, statementPath + ": " + *file.error);
  const StatementRead read = ReadStatement(file.bytes);
  if (const auto* error = std::get_if<StatementError>(&read)) {
    const std::string where = error->line > 0 ? ", line " + std::to_string(error->line) : "";
    return Refuse(kStatementUnreadableExitCode, statementPath + where + ": " + error->reason);
  }
  const Statement& statement = std::get<Statement>(read);

  const std::string accountName = dataFileName.empty() ? kDefaultDataFileName : dataFileName;
  const std::string fileName = FileSystemName(accountName);
  AccountFile account(files);
  switch (account.TryOpen(fileName)) {
    case AccountFile::OpenResult::kOpened:
      break;
    case AccountFile::OpenResult::kMissing:
      RunTimeStop(io_error::kFileNotFound, "opening " + fileName + ": no such account");
    case AccountFile::OpenResult::kInUse:
      return Refuse(kAccountInUseExitCode,
                    fileName + " is open in another program; leave it there first");
  }
  const AccountRecord header = account.ReadSlot(0);
  const int count = CheckedEntryCount(account, header);
  std::vector<AccountRecord> slots;
  slots.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) slots.push_back(account.ReadSlot(i));

  const ImportPlan plan =
      PlanImport(std::span<const AccountRecord>(slots).subspan(1), statement.lines);
  if (const std::optional<std::string> refusal = ImportRefusal(count, plan)) {
    return Refuse(kImportRefusedExitCode, statementPath + ": " + *refusal + "; nothing changed");
  }
  const bool apply = !dryRun && !ChangesNothing(plan);
  if (apply) {
    std::string today, year;
    GetToday(clock, today, year);
    account.CommitSlots(ImportedSlots(slots, statement.lines, plan, today));
  }
  account.Close();

  PrintLine(SummaryText(statement, plan));
  for (size_t i = 0; i < statement.lines.size(); ++i) {
    PrintLine(ReportedLineText(statement.lines[i], plan.lines[i], !dryRun));
  }
  if (std::fflush(stdout) != 0) StopOnErrno(io_error::kDiskWrite, "writing", "standard output");
  return 0;
}

}  // namespace kavel
