#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr const char* kHeading =
    "          PROOF:  Searching for MISSING and REPEATED check numbers.";
constexpr const char* kNoAnomaly = "                  No anomalous check numbers were found.";
constexpr const char* kPause = "                        Paused - continue (Y/N)?";

std::string Missing(int number) {
  return "                  Check number " + std::to_string(number) + " is missing.";
}
std::string Repeated(int number) {
  return "                  Check number " + std::to_string(number) + " was found more than once.";
}

class ProveCheckNumbersTest : public ProgramTest {
 protected:
  void WriteCheques(const std::vector<int16_t>& numbers, int16_t nextCheckNo) {
    std::vector<AccountRecord> entries;
    for (int16_t number : numbers) entries.push_back(Cheque(number, "03/05/87", 1));
    // Deposits and withdrawals, however many, take no part.
    entries.push_back(Deposit("03/05/87", 5));
    entries.push_back(Withdrawal("03/05/87", 5));
    WriteAccount(entries, {.nextCheckNo = nextCheckNo});
  }
  // Rows 6 to 16, each cut after its last non-blank character.
  std::vector<std::string> Report() const {
    std::vector<std::string> rows;
    for (int row = 6; row <= 16; ++row) {
      std::string text = Row(row);
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  std::string Prompt() const {
    std::string text = Text(3, 78, 20);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
};

TEST_F(ProveCheckNumbersTest, TheWorkedCasesWithTheirColours) {
  const struct {
    std::vector<int16_t> numbers;
    int16_t nextCheckNo;
    std::vector<std::string> lines;
  } cases[] = {
      {{101, 102, 104, 104, 105}, 106, {Missing(103), Repeated(104)}},
      {{101, 102, 104, 104}, 106, {Missing(103), Missing(105), Repeated(104)}},
      {{101, 103},
       110,
       {Missing(102), Missing(104), Missing(105), Missing(106), Missing(107), Missing(108),
        Missing(109)}},
      {{}, 32000, {kNoAnomaly}},
      {{32005, 32006}, 32007, {Missing(32001), Missing(32002), Missing(32003), Missing(32004)}},
      {{101, 102, 150, 150}, 103, {kNoAnomaly}},  // from NextCheckNo on nothing is tested
      {{101, 32767}, -32768, {kNoAnomaly}},       // the header wrapped: no run at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "NextCheckNo " << c.nextCheckNo);
    terminal_ = ScriptedTerminal();
    WriteCheques(c.numbers, c.nextCheckNo);
    const std::vector<uint8_t> before = Bytes();
    Press(Key::Extended(scan::kAltP));
    EXPECT_EQ(Run(), -1);
    std::vector<std::string> expected{kHeading, ""};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Report(), expected);
    EXPECT_EQ(ColourAt(11, 6), kLightGreen);
    EXPECT_EQ(ColourAt(29, 6), kGreen);
    if (c.lines[0] == kNoAnomaly) {
      EXPECT_EQ(ColourAt(19, 8), kLightCyan);
    } else {
      EXPECT_EQ(ColourAt(19, 8), kGreen);
      EXPECT_EQ(ColourAt(32, 8), kLightGreen);
      const int afterNumber = static_cast<int>(c.lines[0].find(' ', 31)) + 1;
      EXPECT_EQ(ColourAt(afterNumber - 1, 8), kLightGreen);
      EXPECT_EQ(ColourAt(afterNumber, 8), kGreen);
    }
    EXPECT_EQ(Prompt(), "Analysis complete.  Hit [spacebar] to return.");
    EXPECT_EQ(ColourAt(3, 20), kYellow);
    EXPECT_EQ(ColourAt(3, 23), kLightGreen + kBlinking);
    EXPECT_EQ(Bytes(), before);
  }
}

// The window scrolls a line up for each new line at its bottom; the rest of the screen stays.
TEST_F(ProveCheckNumbersTest, ALongReportScrollsTheWindowOnly) {
  WriteCheques({101}, 130);  // 102 to 129 missing
  Press(Key::Extended(scan::kAltP));
  EXPECT_EQ(Run(), -1);
  std::vector<std::string> expected;
  for (int number = 120; number <= 129; ++number) expected.push_back(Missing(number));
  EXPECT_EQ(Report(), expected);
  EXPECT_EQ(Text(1, 5, 5), "└────");
  EXPECT_EQ(Text(1, 5, 17), "┌────");
}

// Any key pauses before the next number; the space is no answer, nor is any key but Y or N;
// Y goes on with the next number, N ends with the line of no anomaly when none came before.
TEST_F(ProveCheckNumbersTest, AKeyPausesAndYGoesOnWhileNStops) {
  WriteCheques({101, 104}, 108);  // 102, 103, 105, 106, 107 missing
  Press(Key::Extended(scan::kAltP));
  terminal_.PressAfterPolls(Key::Char(' '), 3);  // seen before the fourth number, 104
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Report(), (std::vector<std::string>{kHeading, "", Missing(102), Missing(103), kPause}));
  EXPECT_EQ(ColourAt(25, 10), kYellow);
  EXPECT_EQ(Prompt(), "Analyzing, one moment please ... Hit [spacebar] to stop");

  terminal_ = ScriptedTerminal();
  Press(Key::Extended(scan::kAltP));
  terminal_.PressAfterPolls(Key::Char(' '), 3);
  Type("xq");
  Press(Key::Extended(scan::kF1));
  Type("y");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Report(), (std::vector<std::string>{kHeading, "", Missing(102), Missing(103),
                                                std::string(kPause) + "OK", Missing(105),
                                                Missing(106), Missing(107)}));
  EXPECT_EQ(ColourAt(74, 10), kYellow);
  EXPECT_EQ(Prompt(), "Analysis complete.  Hit [spacebar] to return.");

  terminal_ = ScriptedTerminal();
  Press(Key::Extended(scan::kAltP));
  terminal_.PressAfterPolls(Key::Char('z'), 0);
  Type("n");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Report(),
            (std::vector<std::string>{kHeading, "", std::string(kPause) + "OK", kNoAnomaly}));
  EXPECT_EQ(Prompt(), "Analysis complete.  Hit [spacebar] to return.");
}

TEST_F(ProveCheckNumbersTest, AfterTheFinalKeyTheMainScreenComesBack) {
  WriteCheques({101, 103}, 104);
  Press(Key::Extended(scan::kAltP));
  // The command's own key, typed after the analysis: it does not end the program.
  terminal_.PressAfterPolls(Key::Char('X'), 1 << 30);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 6, 6), " NUM ");
  EXPECT_EQ(Text(2, 6, 7), " W/D ");  // the current entry, a withdrawal, is drawn again
  EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
  EXPECT_EQ(ColourAt(3, 23), kBlue);
}

}  // namespace
}  // namespace kavel::testing
