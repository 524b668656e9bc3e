#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/export_account.h"

namespace kavel {

/// What the command line asks for.
struct CommandLine {
  enum class Mode { kRun, kHelp, kVersion, kExport };
  Mode mode = Mode::kRun;
  ExportFormat exportFormat = ExportFormat::kCsv;  // for Mode::kExport
  std::string dataFileName;                        // empty: the default account
  bool showRecordsWhileSearching = true;
  /// Why the command line cannot be used; the program says so and exits with code 2.
  std::optional<std::string> usageError;
};

/// Reads the options and the first other argument: "1" turns off the record display of Find
/// and keeps the default account; anything else names an account without extension. Further
/// arguments are ignored. --help and --version end the reading where they stand; an unknown
/// option in the account's place or a refused account name is a usage error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// Why an account name given on the command line is refused, or nothing when it may be used.
/// Names stay in the current directory: no path separators, not "." or "..".
/// `operands` are the arguments that are not options.
std::optional<std::string> RefusedAccountName(const std::vector<std::string>& operands);

/// Why the command line is a usage error: a first operand that starts with "-" but is none of
/// the program's options (a mistyped option must not become an account). Nothing when the
/// command line may be used.
std::optional<std::string> UnknownOption(const std::vector<std::string>& operands);

}  // namespace kavel
