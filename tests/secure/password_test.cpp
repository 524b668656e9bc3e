#include "secure/password.h"

#include <gtest/gtest.h>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

using StartupPasswordTest = ProgramTest;

TEST_F(StartupPasswordTest, AsksUntilTheRightPasswordIsTyped) {
  WriteAccount({Cheque(7, "03/05/87", 1)}, {.password = "MiXed"});
  Type("mixe\r");  // one short
  Type("mixedd");  // one too many, still typing
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 43, 20), "Protected account, enter password: ******");
  EXPECT_EQ(ColourAt(3, 20), kLightRed);
  EXPECT_EQ(ColourAt(38, 20), kLightRed);
  // The entry is not shown before the password is right.
  EXPECT_EQ(Text(8, 9, 4), "  ");
}

TEST_F(StartupPasswordTest, TheRightPasswordInAnyCaseOpensTheAccount) {
  WriteAccount({Cheque(7, "03/05/87", 1)}, {.password = "MiXed"});
  Type("wrong\rMIXED\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
  EXPECT_EQ(Text(8, 9, 4), "1 ");
}

TEST_F(StartupPasswordTest, InputIsCutToTwelveCharacters) {
  WriteAccount({}, {.password = "abcdefghijkl"});
  Type("abcdefghijklmnop\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
}

TEST_F(StartupPasswordTest, AStoredPasswordLongerThanTwelveNeverMatches) {
  WriteAccount({}, {.password = "abcdefghijklm"});
  Type("abcdefghijklm\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 37, 20), "Protected account, enter password: ");
}

// Ctrl-C leaves the program from the prompt, after a wrong password too: no command runs and
// nothing is written. At the loop it is no command key.
TEST_F(StartupPasswordTest, CtrlCAtThePromptLeavesWithoutOpeningTheAccount) {
  for (const char* keys : {"\x03", "wrong\rse\x03"}) {
    terminal_ = ScriptedTerminal();
    WriteAccount({Cheque(7, "03/05/87", 1)}, {.password = "secret"});
    const std::vector<uint8_t> before = Bytes();
    Type(keys);
    Type("Ax");  // never read
    EXPECT_EQ(Run(), 1) << keys;
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(terminal_.ScriptDone());
    EXPECT_EQ(Text(8, 9, 4), "  ");
  }
  terminal_ = ScriptedTerminal();
  Type("secret\r\x03X");
  EXPECT_EQ(Run(), 0);
}

TEST_F(StartupPasswordTest, APasswordIsNeverOfferedForRetyping) {
  WriteAccount({}, {.password = "pw"});
  Type("pw\rG\x06");  // Ctrl-F at the next prompt re-types the previous line
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 25, 20), "What record number?    ");
}

}  // namespace
}  // namespace kavel::testing
