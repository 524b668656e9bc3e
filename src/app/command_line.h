#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_account.h"

namespace kavel {

/// What the command line asks for. Parsed once, in main, and handed to the program.
struct CommandLine {
  enum class Mode { kRun, kHelp, kVersion, kExport, kImport };
  Mode mode = Mode::kRun;
  ExportFormat exportFormat = ExportFormat::kCsv;  // for Mode::kExport
  std::string statementFile;                       // for Mode::kImport: FILE as given
  bool dryRun = false;                             // for Mode::kImport: print the plan only
  std::optional<bool> dayFirst;                    // for Mode::kImport: --date-order, if given
  std::string dataFileName;                        // empty: the default account
  bool showRecordsWhileSearching = true;
  /// Why the command line cannot be used; the program says so and exits with
  /// kUsageErrorExitCode.
  std::optional<std::string> usageError;
};

/// The exit code of a command line that cannot be used.
inline constexpr int kUsageErrorExitCode = 2;

/// The program's options, each named once: "--name", or "--name=VALUE" when it takes one.
namespace option {
inline constexpr std::string_view kHelp = "--help";
inline constexpr std::string_view kVersion = "--version";
inline constexpr std::string_view kExport = "--export";
inline constexpr std::string_view kImport = "--import";
inline constexpr std::string_view kDryRun = "--dry-run";
inline constexpr std::string_view kDateOrder = "--date-order";
}  // namespace option

/// Reads the options and the first other argument: "1" turns off the record display of Find
/// and keeps the default account; anything else names an account without extension. Further
/// arguments are ignored. --help and --version end the reading where they stand; an unknown
/// option in the account's place or a refused account name is a usage error, and so are
/// --export with --import, and --dry-run or --date-order without --import.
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
