#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr const char* kContinue = "(C)ontinue search (Q)uit ?";
constexpr const char* kNoneFound = "NONE FOUND.  Hit [spacebar] to continue.";
constexpr const char* kComplete = "Search complete.  Hit [spacebar] to continue.";

class FindTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteAccount({Cheque(101, "03/05/87", 12.5, "Rent May", true), Deposit("03/07/87", 500, "Pay"),
                  Withdrawal("03/07/87", 0.5, "CURRENT BILL"), Cheque(102, "03/07/87", 12.5),
                  Withdrawal("12/31/99", 0, "")});
  }
  std::string Prompt() const { return Text(3, 78, 20); }
  static std::string Line(const std::string& text) {
    return text + std::string(76 - text.size(), ' ');
  }
  int Rec() const { return std::stoi(Text(8, 12, 4)); }
  // A key typed at a prompt, after the scan stopped for it: the scan's polls never see it.
  void Answer(char key) {
    terminal_.PressAfterPolls(Key::Char(static_cast<uint8_t>(key)), 1 << 30);
  }
};

TEST_F(FindTest, ThePromptAsksForTheFieldInYellowWithF1Marked) {
  PressExtended(scan::kF1);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(), Line("(N)um (D)ate (A)mount (M)emo (S)tatus (Q)uit ? "));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(ColourAt(17, 22), kLightGreen + kBlinking);
}

// Each field and value: the hits in turn, each shown as the current entry with the continue
// prompt, then the closing message.
TEST_F(FindTest, EachFieldStepsFromHitToHit) {
  const struct {
    const char* keys;
    const char* valuePrompt;
    std::vector<int> hits;
  } cases[] = {
      {"n101\r", "What check number [-1:DEP 0:W/D] (CR=ABORT)? 101", {1}},
      {"N-1\r", "What check number [-1:DEP 0:W/D] (CR=ABORT)? -1", {2}},
      {"n0\r", nullptr, {3, 5}},
      {"nten\r", nullptr, {3, 5}},  // not a number: 0
      {"n999\r", nullptr, {}},
      {"d03/07/87\r", "What date [MM/DD/YY] (CR=ABORT)? 03/07/87", {2, 3, 4}},
      {"D3/7/87\r03/07/87\r", nullptr, {2, 3, 4}},
      {"a12.5\r", "What amount (CR=ABORT)? 12.5", {1, 4}},
      {"a.5\r", nullptr, {3}},
      {"a$5\r", nullptr, {}},  // the "$" is dropped: 5
      {"a$500\r", nullptr, {2}},
      {"a5$\r", nullptr, {5}},  // not an amount: 0
      {"mrent\r", "Enter a string to search for (CR=ABORT): rent", {1, 3}},
      {"MRent May, and more\r", nullptr, {}},
      {"sy", "(Y)es (N)o (Q)uit ? ", {1}},
      {"Sn", nullptr, {2, 3, 4, 5}},
      {"s\r", nullptr, {2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    for (size_t shown = 0; shown <= c.hits.size(); ++shown) {
      SCOPED_TRACE(::testing::Message() << c.keys << ", after " << shown << " hits");
      terminal_ = ScriptedTerminal();
      terminal_.KeepShownScreens();
      PressExtended(scan::kF1);
      Type(c.keys);
      for (size_t k = 0; k < shown; ++k) Answer('c');
      EXPECT_EQ(Run(), -1);
      if (shown < c.hits.size()) {
        EXPECT_EQ(Prompt(), Line(kContinue));
        EXPECT_EQ(Rec(), c.hits[shown]);
        EXPECT_EQ(ColourAt(3, 20), kYellow);
      } else {
        EXPECT_EQ(Prompt(), Line(c.hits.empty() ? kNoneFound : kComplete));
        EXPECT_EQ(ColourAt(3, 20), kYellow);
        // The last entry examined was a hit only when entry 5 was one: it stays displayed.
        const bool lastWasHit = !c.hits.empty() && c.hits.back() == 5;
        EXPECT_EQ(Text(8, 12, 4), lastWasHit ? "5    " : "     ");
      }
      if (c.valuePrompt && shown == 0) {
        // The value prompt as answered, shown while the typed key was read.
        bool seen = false;
        for (const ScreenBuffer& screen : terminal_.ShownScreens()) {
          seen = seen || screen.Text(3, 2 + static_cast<int>(std::string(c.valuePrompt).size()),
                                     20) == c.valuePrompt;
        }
        EXPECT_TRUE(seen);
      }
    }
  }
}

TEST_F(FindTest, ADateInAnotherFormIsAskedForAgain) {
  PressExtended(scan::kF1);
  Type("d3/7/87\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(), Line("What date [MM/DD/YY] (CR=ABORT)? "));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
}

// Q at a hit ends the command with no message, the hit the current entry; an empty answer
// or Q at the status prompt ends it silently; any other field key searches nothing.
TEST_F(FindTest, QuittingEndsSilently) {
  const struct {
    const char* keys;
    int rec;
    const char* answers = "";
  } cases[] = {
      {"a12.5\r", 4, "cq"},
      {"a12.5\r", 1, "Q"},
      {"n\r", 5},
      {"d\r", 5},
      {"m\r", 5},
      {"sq", 5},
      {"q", 5},
      {"x", 5},
      {"\r", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF1);
    Type(c.keys);
    for (const char* answer = c.answers; *answer; ++answer) Answer(*answer);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
    EXPECT_EQ(Rec(), c.rec);
    EXPECT_EQ(Text(29, 29, 22), "■");
    EXPECT_EQ(ColourAt(17, 22), kBlue);
  }
}

TEST_F(FindTest, AnAccountWithoutEntriesFindsNone) {
  WriteAccount({});
  PressExtended(scan::kF1);
  Type("s\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(), Line(kNoneFound));
}

// While the scan runs, "Hit [spacebar] to abort" stands on the prompt line and, by default,
// each entry examined is shown; with the argument "1" the scan draws nothing.
TEST_F(FindTest, EntriesExaminedAreShownUnlessStartedWithOne) {
  std::vector<AccountRecord> entries(300, Cheque(101, "03/05/87", 1));
  WriteAccount(entries);
  for (const bool showRecords : {true, false}) {
    SCOPED_TRACE(showRecords);
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF1);
    Type("n5\r");
    terminal_.KeepShownScreens();
    EXPECT_EQ(Run(showRecords ? std::vector<std::string>{} : std::vector<std::string>{"1"}), -1);
    EXPECT_EQ(Prompt(), Line(kNoneFound));
    int scanScreens = 0, entriesShown = 0;
    for (const ScreenBuffer& screen : terminal_.ShownScreens()) {
      if (screen.Text(3, 25, 20) != "Hit [spacebar] to abort") continue;
      ++scanScreens;
      if (screen.Text(8, 12, 4) != "300  ") ++entriesShown;
    }
    EXPECT_GT(scanScreens, 3);
    EXPECT_EQ(entriesShown > 0, showRecords);
  }
}

// A key during the scan stops it before the next entry; the closing message takes that key,
// so it starts no command (X does not end the program).
TEST_F(FindTest, AKeyStopsTheScanAndOnlyClosesTheMessage) {
  WriteAccount(std::vector<AccountRecord>(100, Cheque(101, "03/05/87", 1)));
  PressExtended(scan::kF1);
  Type("sy");
  terminal_.PressAfterPolls(Key::Char('X'), 10);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
  EXPECT_EQ(Text(8, 12, 4), "100  ");
}

TEST_F(FindTest, AStopAtAHitPromptGoesOnWithAnyKeyButQ) {
  PressExtended(scan::kF1);
  Type("n0\r");
  terminal_.PressAfterPolls(Key::Extended(scan::kHome), 1 << 30);  // extended keys whole
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(), Line(kContinue));
  EXPECT_EQ(Rec(), 5);
}

}  // namespace
}  // namespace kavel::testing
