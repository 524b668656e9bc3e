#include "app/command_line.h"

#include <string_view>

#include "console/cp437.h"
#include "core/file_names.h"

namespace kavel {
namespace {

constexpr std::string_view kExportOption = "--export";

// Reads one option into `line`; false when `argument` is no option of the program's.
bool ReadOption(const std::string& argument, CommandLine& line) {
  if (argument == "--help") {
    line.mode = CommandLine::Mode::kHelp;
  } else if (argument == "--version") {
    line.mode = CommandLine::Mode::kVersion;
  } else if (argument.starts_with(kExportOption)) {
    const std::string_view rest = std::string_view(argument).substr(kExportOption.size());
    const auto format = rest.starts_with('=') ? ExportFormatNamed(rest.substr(1)) : std::nullopt;
    if (!format) {
      line.usageError = "'" + argument + "': the export is --export=csv or --export=journal";
    } else {
      line.mode = CommandLine::Mode::kExport;
      line.exportFormat = *format;
    }
  } else {
    return false;  // an operand: the account name or "1"
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  std::vector<std::string> operands;
  for (const std::string& argument : arguments) {
    if (!ReadOption(argument, result)) {
      operands.push_back(argument);
      continue;
    }
    if (result.usageError || result.mode == CommandLine::Mode::kHelp ||
        result.mode == CommandLine::Mode::kVersion) {
      return result;
    }
  }
  if (auto error = UnknownOption(operands); error || (error = RefusedAccountName(operands))) {
    result.usageError = *error;
    return result;
  }
  if (operands.empty() || operands.front().empty()) return result;
  const std::string& first = operands.front();
  if (first == "1") {
    result.showRecordsWhileSearching = false;
    return result;
  }
  // Held as the screen shows it, in code page 437, like a name typed to F6 or F7; the file
  // system gets it back in UTF-8.
  result.dataFileName = AccountFileName(Cp437(first), ".DAT");
  return result;
}

std::optional<std::string> RefusedAccountName(const std::vector<std::string>& operands) {
  if (operands.empty()) return std::nullopt;
  const std::string& name = operands.front();
  if (!StaysInCurrentDirectory(name)) {
    return "the account name '" + name +
           "' names another directory; give a name without a path, and start the program in "
           "the account's directory";
  }
  return std::nullopt;
}

std::optional<std::string> UnknownOption(const std::vector<std::string>& operands) {
  if (operands.empty()) return std::nullopt;
  const std::string& first = operands.front();
  if (!first.starts_with("-") || first == "--help" || first == "--version" || first == "--export" ||
      first.starts_with("--export=")) {
    return std::nullopt;
  }
  return "unknown option '" + first + "'; 'kavel --help' lists the options";
}

}  // namespace kavel
