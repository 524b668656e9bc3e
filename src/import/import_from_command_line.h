#pragma once

#include <optional>
#include <string>

#include "account/file_system.h"
#include "core/clock.h"

namespace kavel {

/// The exit codes of `--import` besides 0 and the run-time stops.
inline constexpr int kStatementUnreadableExitCode = 2;
inline constexpr int kImportRefusedExitCode = 1;
inline constexpr int kAccountInUseExitCode = 5;

/// `--import=FILE [--dry-run] [--date-order=mdy|dmy]`: on `files`, reads the statement at
/// `statementPath`, matches it against the account `dataFileName` (code page 437; empty for
/// the default), prints the summary and one line per statement line on standard output, and
/// only once all of it is written applies the plan in one commit, unless `dryRun`. The account
/// is locked meanwhile and one open in another program is refused; a dry run only reads, and
/// takes no lock. `dayFirst` decides the order of dates that fit both. Messages go to
/// standard error. Returns the exit code; a failed file operation is a run-time stop.
int ImportFromCommandLine(FileSystem& files, const std::string& statementPath,
                          const std::string& dataFileName, bool dryRun, Clock& clock,
                          std::optional<bool> dayFirst = std::nullopt);

}  // namespace kavel
