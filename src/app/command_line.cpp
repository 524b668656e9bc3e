/*
 * Turns the program's arguments into a CommandLine, leaving any complaint in usageError for the
 * caller. ParseCommandLine passes each argument through OptionOf: a recognised option goes to
 * ReadOption, and anything else is collected as an operand. Checks that involve several options
 * wait until the loop is done, so --dry-run may stand before --import=FILE. The first operand is
 * then checked and read as "1" or as the account name.
 */
#include "app/command_line.h"

#include <string_view>

#include "console/cp437.h"
#include "core/file_names.h"

namespace kavel {
namespace {

struct OptionSpelling {
  std::string_view name;
  bool takesValue;
};

constexpr OptionSpelling kOptions[] = {
    {option::kHelp, false},  {option::kVersion, false}, {option::kExport, true},
    {option::kImport, true}, {option::kDryRun, false},  {option::kDateOrder, true},
};

// The option `argument` spells and the value after its "=", or nothing for an operand.
struct SpelledOption {
  std::string_view name;
  std::optional<std::string_view> value;
};

// The name in the result views the option's constant, but the value views `argument`, which must
// outlive it.
std::optional<SpelledOption> OptionOf(std::string_view argument) {
  for (const OptionSpelling& spelling : kOptions) {
    // An option that needs a value matches here without one too, so that ReadOption can answer
    // with that option's own usage message.
    if (argument == spelling.name) return SpelledOption{spelling.name, std::nullopt};
    if (spelling.takesValue && argument.starts_with(spelling.name) &&
        argument.substr(spelling.name.size()).starts_with('=')) {
      // The "=" was required above, so a longer word that merely begins with an option's name does
      // not match. Nothing after the "=" gives an empty value, not a missing one.
      return SpelledOption{spelling.name, argument.substr(spelling.name.size() + 1)};
    }
  }
  return std::nullopt;
}

// Reads one option into `line`.
void ReadOption(const std::string& argument, const SpelledOption& spelled, CommandLine& line) {
  if (spelled.name == option::kHelp) {
    line.mode = CommandLine::Mode::kHelp;
  } else if (spelled.name == option::kVersion) {
    line.mode = CommandLine::Mode::kVersion;
  } else if (spelled.name == option::kExport) {
    // A missing value and an unknown format both end up as no format and share one message.
    const auto format = spelled.value ? ExportFormatNamed(*spelled.value) : std::nullopt;
    if (!format) {
      line.usageError = "'" + argument + "': the export is --export=csv or --export=journal";
    } else if (line.mode == CommandLine::Mode::kImport) {
      // The mode set by the earlier option reveals the clash, so either order is refused.
      line.usageError = "--export and --import cannot be given together";
    } else {
      line.mode = CommandLine::Mode::kExport;
      line.exportFormat = *format;
    }
  } else if (spelled.name == option::kImport) {
    if (!spelled.value || spelled.value->empty()) {
      line.usageError = "'" + argument + "': the import is --import=FILE";
    } else if (line.mode == CommandLine::Mode::kExport) {
      line.usageError = "--export and --import cannot be given together";
    } else {
      line.mode = CommandLine::Mode::kImport;
      line.statementFile = *spelled.value;
    }
  } else if (spelled.name == option::kDryRun) {
    line.dryRun = true;
  } else if (spelled.name == option::kDateOrder) {
    // An optional without a value equals neither word, so a bare option falls through to the
    // error.
    if (spelled.value == "mdy") {
      line.dayFirst = false;
    } else if (spelled.value == "dmy") {
      line.dayFirst = true;
    } else {
      line.usageError = "'" + argument + "': the date order is --date-order=mdy or dmy";
    }
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  std::vector<std::string> operands;
  for (const std::string& argument : arguments) {
    const std::optional<SpelledOption> spelled = OptionOf(argument);
    if (!spelled) {
      operands.push_back(argument);  // the account name or "1"
      continue;
    }
    ReadOption(argument, *spelled, result);
    // The first error, help or version request decides, and later arguments are not looked at.
    if (result.usageError || result.mode == CommandLine::Mode::kHelp ||
        result.mode == CommandLine::Mode::kVersion) {
      return result;
    }
  }
  if (result.dryRun && result.mode != CommandLine::Mode::kImport) {
    result.usageError = "--dry-run goes with --import=FILE";
    return result;
  }
  if (result.dayFirst && result.mode != CommandLine::Mode::kImport) {
    result.usageError = "--date-order goes with --import=FILE";
    return result;
  }
  // The option check comes first, so a mistyped option is reported as such and not as a bad
  // account name. The second check runs only if the first found nothing.
  if (auto error = UnknownOption(operands); error || (error = RefusedAccountName(operands))) {
    result.usageError = *error;
    return result;
  }
  // Without a name, dataFileName keeps the value it was constructed with.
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
  // Tests the name as typed, before ParseCommandLine converts it and adds an extension.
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
  // ParseCommandLine passes only arguments that OptionOf did not recognise, so its second test
  // matters just for callers with unsorted arguments. A lone "-" counts as an unknown option.
  if (!first.starts_with("-") || OptionOf(first)) return std::nullopt;
  return "unknown option '" + first + "'; 'kavel --help' lists the options";
}

}  // namespace kavel
