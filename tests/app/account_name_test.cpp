#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "console/terminal.h"
#include "export/export_account.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using AccountNameTest = ProgramTest;

// A name reaches the same file whether it is given at start-up, typed to F6 or F7, or given
// to the export: the name the screen shows, and the file's name in UTF-8.
TEST_F(AccountNameTest, OneNameOneFileWhereverItIsGiven) {
  const struct {
    const char* name;  // as given on the command line or typed
    const char* shown;
    const char* diskName;
  } cases[] = {
      {"home", "HOME.DAT", "HOME.DAT"},
      {"café", "CAFé.DAT", "CAF\xC3\xA9.DAT"},
      {"Ärger", "ÄRGER.DAT", "\xC3\x84RGER.DAT"},  // only ASCII letters are upper-cased
      {"ääääääääää", "ääääääääää.D",
       "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
       "\xC3\xA4\xC3\xA4\xC3\xA4.D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : FileNamesHere()) std::filesystem::remove(name);

    // A new account at start-up is made under the disk name...
    terminal_ = ScriptedTerminal();
    EXPECT_EQ(Run({c.name}), -1);
    EXPECT_EQ(Row(16).substr(7, std::string(c.shown).size()), c.shown);
    EXPECT_EQ(FileNamesHere(), std::vector<std::string>{c.diskName});

    // ...and an existing one is opened there, with its entries.
    WriteAccount({Cheque(101, "03/05/87", 12.5, "Rent")}, {}, c.diskName);
    terminal_ = ScriptedTerminal();
    EXPECT_EQ(Run({c.name}), -1);
    EXPECT_EQ(Text(40, 41, 16), "1 ");
    EXPECT_EQ(Slots(c.diskName).size(), 2u);

    // F6 finds it there; F7 loads it.
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF6);
    Type(std::string(c.name) + "\r ");
    PressExtended(scan::kF7);
    Type(std::string(c.name) + "\r");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(40, 41, 16), "1 ");

    const CommandLine line = ParseCommandLine({"--export=csv", c.name});
    EXPECT_EQ(ExportText(SystemFileSystem(), ExportFormat::kCsv, line.dataFileName),
              "record,number,date,type,amount,verified,memo\r\n"
              "1,101,1987-03-05,cheque,-12.50,no,Rent\r\n");
    EXPECT_EQ(Slots(c.diskName).size(), 2u);
  }
}

}  // namespace
}  // namespace kavel::testing
