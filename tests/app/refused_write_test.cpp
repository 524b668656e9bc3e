// A write that fails before it changed anything (its new file cannot be created, or the file
// it replaces may not be replaced) is said on the prompt line, and the program goes on with
// every file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "console/terminal.h"
#include "support/failing_file_system.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

struct RefusedWrite {
  const char* name;
  uint8_t scanCode;  // an extended key pressed before `keys`, 0 for none
  const char* keys;
  FileCall refused;  // creating a new file, or the check that the old one may be replaced
  int error;
  const char* message;
};

constexpr RefusedWrite kRefusedWrites[] = {
    {"F5 to a read-only listing", scan::kF5, "F", FileCall::kMayWrite, EACCES,
     "Cannot write KAVEL.ASC: Permission denied.  Hit [spacebar] to return."},
    {"F5 in a read-only directory", scan::kF5, "F", FileCall::kOpen, EROFS,
     "Cannot write KAVEL.ASC: Read-only file system.  Hit [spacebar] to return."},
    {"D", 0, "D2-2\r", FileCall::kOpen, EACCES,
     "Cannot write KAVEL.DAT: Permission denied.  Hit [spacebar] to return."},
    {"F2", scan::kF2, "A", FileCall::kOpen, EACCES,
     "Cannot write KAVEL.DAT: Permission denied.  Hit [spacebar] to return."},
    {"B", 0, "BY", FileCall::kOpen, EACCES,
     "Cannot write KAVEL.BKP: Permission denied.  Hit [spacebar] to return."},
    {"F8", scan::kF8, "Y", FileCall::kOpen, EACCES,
     "Cannot write KAVEL.DAT: Permission denied.  Hit [spacebar] to return."},
};

using Files = std::map<std::string, std::vector<uint8_t>>;

Files Snapshot() {
  Files files;
  for (const auto& item : fs::directory_iterator(".")) {
    files[item.path().filename()] = FileBytes(item.path());
  }
  return files;
}

class RefusedWriteTest : public ProgramTest {};

TEST_F(RefusedWriteTest, AWriteRefusedBeforeItBeganIsSaidAndTheProgramGoesOn) {
  for (const RefusedWrite& c : kRefusedWrites) {
    SCOPED_TRACE(c.name);
    for (const auto& item : fs::directory_iterator(".")) fs::remove(item.path());
    WriteAccount({Cheque(101, "03/01/87", 30, "Rent"), Deposit("03/02/87", 100, "Pay"),
                  Withdrawal("03/03/87", 9.5)},
                 {.nextCheckNo = 102});
    WriteFileBytes("KAVEL.ASC", {'o', 'l', 'd'});
    WriteFileBytes("KAVEL.BKP", {'b', 'k', 'p'});
    const Files before = Snapshot();
    // Creating a new file, or replacing an old one, is refused; opening the account is not.
    FailingFileSystem refusing(SystemFileSystem(), [&](FileCall call, const std::string& path) {
      const bool refused = call == c.refused && (call != FileCall::kOpen || path.ends_with(".tmp"));
      return refused ? c.error : 0;
    });
    files_ = &refusing;
    for (const bool leaving : {false, true}) {
      terminal_ = ScriptedTerminal();
      if (c.scanCode != 0) PressExtended(c.scanCode);
      Type(c.keys);
      if (!leaving) {
        EXPECT_EQ(Run(), -1) << "the program did not go on";
        EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(c.message).size()), 20), c.message);
        // The main screen shows the account as its file holds it.
        EXPECT_EQ(Text(66, 77, 14), "  ORIGINAL  ");
        EXPECT_EQ(Text(31, 40, 16), "RECORDS: 3");
        continue;
      }
      // After the key the main screen is as the files say, and the program goes on to X.
      Type(" X");
      EXPECT_EQ(Run(), 0);
    }
    files_ = nullptr;
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace
}  // namespace kavel::testing
