#include "secure/change_password.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

const std::string kBlankPromptLine(76, ' ');
constexpr const char* kSetPrompt = "Enter a password up to 12 characters (CR=ABORT): ";
constexpr const char* kNewPrompt = "Enter a new password up to 12 characters (CR=UNLOCK): ";

class ChangePasswordTest : public ProgramTest {
 protected:
  void WriteProtected(const std::string& password) {
    WriteAccount({Cheque(7, "03/01/87", 12.5, "Rent")},
                 {.lastUpdated = "02/28/87", .nextCheckNo = 8, .password = password});
  }
  // Starts on the account, typing its password when it has one, and presses Alt-S.
  void StartAndPressAltS(const std::string& password) {
    terminal_ = ScriptedTerminal();
    if (!password.empty()) Type(password + "\r");
    PressExtended(scan::kAltS);
  }
};

TEST_F(ChangePasswordTest, EachTypedCharacterShowsAsOneAsterisk) {
  for (const char* stored : {"", "old"}) {
    SCOPED_TRACE(stored);
    WriteProtected(stored);
    StartAndPressAltS(stored);
    Type("Se5");
    EXPECT_EQ(Run(), -1);
    const std::string prompt = *stored ? kNewPrompt : kSetPrompt;
    EXPECT_EQ(Text(3, 78, 20), (prompt + "***" + kBlankPromptLine).substr(0, 76));
    EXPECT_EQ(ColourAt(3, 20), kYellow);
    EXPECT_EQ(ColourAt(3 + static_cast<int>(prompt.size()), 20), 14);
    EXPECT_EQ(ColourAt(3, 22), kLightGreen + kBlinking);
  }
}

TEST_F(ChangePasswordTest, EnterAloneOnAnUnprotectedAccountWritesTheHeaderBackUnchanged) {
  WriteProtected("");
  std::vector<uint8_t> bytes = Bytes();
  bytes[slot::kMemoOffset + 1] = 'j';  // bytes behind an empty password carry no meaning
  WriteFileBytes("KAVEL.DAT", bytes);
  PressExtended(scan::kAltS);
  Type("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), bytes);
  EXPECT_EQ(Text(17, 20, 16), "    ");
}

TEST_F(ChangePasswordTest, TheAnswerSetsChangesOrRemovesThePassword) {
  const struct {
    const char* stored;
    const char* typed;
    const char* storedAfter;
  } cases[] = {
      {"", "Secret", "Secret"},
      {"", "", ""},     // Enter alone aborts: still unprotected
      {"old", "", ""},  // Enter alone unlocks
      {"old", "New 1!", "New 1!"},
      {"", "abcdefghijklmnop", "abcdefghijkl"},
      {"LongPassword", "ab", "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " -> " + c.typed);
    WriteProtected(c.stored);
    const std::vector<AccountRecord> before = Slots();
    StartAndPressAltS(c.stored);
    Type(std::string(c.typed) + "\r");
    EXPECT_EQ(Run(), -1);

    // Only the password field of the header changes, and of it no character of an older
    // password stays behind the new one.
    std::vector<AccountRecord> expected = before;
    expected[0].SetPassword(c.storedAfter);
    auto& bytes = expected[0].bytes();
    for (size_t i = std::string(c.storedAfter).size(); i < std::string(c.stored).size(); ++i) {
      bytes[slot::kMemoOffset + 1 + i] = 0;
    }
    EXPECT_EQ(Slots(), expected);

    const bool isProtected = *c.storedAfter != 0;
    EXPECT_EQ(Text(17, 20, 16), isProtected ? " ╥─o" : "    ");
    EXPECT_EQ(ColourAt(40, 16), isProtected ? 14 : 2);
    EXPECT_EQ(Text(3, 78, 20), kBlankPromptLine);
    EXPECT_EQ(Text(8, 9, 4), "1 ");  // the current entry is shown again

    // The next start asks for the new password, or for none.
    terminal_ = ScriptedTerminal();
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(3, 37, 20).starts_with("Protected account"), isProtected);
  }
}

}  // namespace
}  // namespace kavel::testing
