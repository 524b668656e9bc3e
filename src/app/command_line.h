#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavel {

/// What the command line asks for.
struct CommandLine {
  std::string dataFileName;  // empty: the default account
  bool showRecordsWhileSearching = true;
};

/// Reads the first argument: "1" turns off the record display of Find and keeps the default
/// account; anything else names an account without extension. Further arguments are ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// Why an account name given on the command line is refused, or nothing when it may be used.
/// Names stay in the current directory: no path separators, not "." or "..".
std::optional<std::string> RefusedAccountName(const std::vector<std::string>& arguments);

/// Why the command line is a usage error: a first argument that starts with "-" but is none of
/// the program's options (a mistyped option must not become an account). Nothing when the
/// command line may be used.
std::optional<std::string> UnknownOption(const std::vector<std::string>& arguments);

}  // namespace kavel
