#include "support/program_harness.h"

#include <unistd.h>

#include "console/cp437.h"
#include "shell/program.h"

namespace kavel::testing {

void ProgramTest::SetUp() {
  previousDirectory_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "kavel-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) FAIL() << "cannot make a temporary directory";
  directory_ = pattern;
  std::filesystem::current_path(directory_);
}

void ProgramTest::TearDown() {
  std::filesystem::current_path(previousDirectory_);
  std::filesystem::remove_all(directory_);
}

void ProgramTest::WriteAccount(const std::vector<AccountRecord>& entries,
                               const HeaderFields& fields, const std::string& name) {
  WriteAccountFile(name, entries, fields);
}

void ProgramTest::Type(std::string_view keys) {
  for (char c : Cp437(keys)) terminal_.Press(Key::Char(static_cast<uint8_t>(c)));
}

int ProgramTest::Run(const std::vector<std::string>& arguments, bool skipTitle) {
  if (skipTitle) terminal_.PressFirst(Key::Char(' '));
  try {
    return RunProgram(terminal_, clock_, arguments);
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

int ProgramTest::ColourAt(int column, int row) const {
  const Cell cell = At(column, row);
  return (cell.attr & 0x0F) + ((cell.attr & 0x80) ? 16 : 0);
}

}  // namespace kavel::testing
