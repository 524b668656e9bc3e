#include "app/command_line.h"

#include "console/ascii_case.h"
#include "console/cp437.h"
#include "core/account_header.h"

namespace kavel {
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  if (arguments.empty() || arguments.front().empty()) return result;
  const std::string& first = arguments.front();
  if (first == "1") {
    result.showRecordsWhileSearching = false;
    return result;
  }
  // Held as the screen shows it, in code page 437, like a name typed to F6 or F7; the file
  // system gets it back in UTF-8.
  std::string name = Cp437(first) + ".DAT";
  if (name.size() > kMaxFileNameLength) name.resize(kMaxFileNameLength);
  result.dataFileName = UpperAscii(name);
  return result;
}

std::optional<std::string> RefusedAccountName(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& name = arguments.front();
  if (!StaysInCurrentDirectory(name)) {
    return "the account name '" + name +
           "' names another directory; give a name without a path, and start the program in "
           "the account's directory";
  }
  return std::nullopt;
}

std::optional<std::string> UnknownOption(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  if (!first.starts_with("-") || first == "--help" || first == "--version" || first == "--export" ||
      first.starts_with("--export=")) {
    return std::nullopt;
  }
  return "unknown option '" + first + "'; 'kavel --help' lists the options";
}

}  // namespace kavel
