/*
 * Runs a whole import without a screen, as one straight sequence in which each step can end the
 * run before the account changes. The statement is read first, then the account's slots and its
 * remembered lines, and MatchStatement makes the plan from them. The plan is printed in full, and
 * only then does CommitImport write it. Refusals return an exit code with a message on standard
 * error, while failed file operations go to the run-time stops.
 */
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
#include "import/statement_match.h"

namespace kavel {
namespace {

// Hands the exit code back so that a caller can report and return in one statement.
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
                          const std::string& dataFileName, bool dryRun, Clock& clock,
                          std::optional<bool> dayFirst) {
  const StatementFile file = ReadStatementFile(files, statementPath);
  if (file.error) return Refuse(kStatementUnreadableExitCode, statementPath + ": " + *file.error);
  // The statement is parsed before the account is opened, so an unreadable one ends here without
  // touching the account.
  const StatementRead read = ReadStatement(file.bytes);
  if (const auto* error = std::get_if<StatementError>(&read)) {
    // A line number of 0 means the error belongs to no particular line, and the message then names
    // the file alone.
    const std::string where = error->line > 0 ? ", line " + std::to_string(error->line) : "";
    return Refuse(kStatementUnreadableExitCode, statementPath + where + ": " + error->reason);
  }
  const Statement& statement = std::get<Statement>(read);

  const std::string accountName = dataFileName.empty() ? kDefaultDataFileName : dataFileName;
  const std::string fileName = FileSystemName(accountName);
  AccountFile account(files);
  if (dryRun) {
    // A dry run only reads, so it may run beside the program that has the account open.
    account.OpenForReading(fileName);
  } else {
    switch (account.TryOpen(fileName)) {
      case AccountFile::OpenResult::kOpened:
        break;
      case AccountFile::OpenResult::kMissing:
        RunTimeStop(io_error::kFileNotFound, "opening " + fileName + ": no such account");
      case AccountFile::OpenResult::kInUse:
        return Refuse(kAccountInUseExitCode,
                      fileName + " is open in another program; leave it there first");
    }
  }
  const AccountRecord header = account.ReadSlot(0);
  const int count = CheckedEntryCount(account, header);
  std::vector<AccountRecord> slots;
  slots.reserve(static_cast<size_t>(count) + 1);
  // Slot 0 is the header and the entries follow, so the loop runs to count inclusive and record n
  // stands at slots[n].
  for (int i = 0; i <= count; ++i) slots.push_back(account.ReadSlot(i));

  const StatementMemory memory = ReadStatementMemory(account.Files(), account.Name());
  // The matcher takes entries without the header: its first element is record 1, which is why slot
  // 0 is cut off here while CommitImport below gets all the slots.
  const StatementMatch match =
      MatchStatement(std::span<const AccountRecord>(slots).subspan(1), statement, memory, dayFirst);
  const ImportPlan& plan = match.plan;
  if (const std::optional<std::string> refusal = ImportRefusal(count, plan)) {
    return Refuse(kImportRefusedExitCode, statementPath + ": " + *refusal + "; nothing changed");
  }
  // The whole plan is written before anything is committed: output that cannot be written
  // (a full disk, a closed pipe) stops the import with the account as it was.
  PrintLine(SummaryText(match.statement(), plan, match.ordered.dateOrder));
  for (size_t i = 0; i < match.statement().lines.size(); ++i) {
    PrintLine(ReportedLineText(match.statement().lines[i], plan.lines[i], !dryRun));
  }
  // Output may still sit in the stdio buffer after each PrintLine has succeeded, so a full disk
  // may show only at this flush. It has to come before the commit.
  if (std::fflush(stdout) != 0) StopOnErrno(io_error::kDiskWrite, "writing", "standard output");
  if (!dryRun) {
    std::string today, year;
    GetToday(clock, today, year);
    bool memoryWritten = true;
    CommitImport(account, slots, match, memory, today, memoryWritten);
    // The entries are already committed by now, so this is only a warning and the exit code stays
    // 0.
    if (!memoryWritten) {
      std::fprintf(stderr,
                   "kavel: the import is written, but %s could not be: its lines will be "
                   "matched again by amount and date\n",
                   StatementMemoryName(account.Name()).c_str());
    }
  }
  account.Close();
  return 0;
}

}  // namespace kavel
