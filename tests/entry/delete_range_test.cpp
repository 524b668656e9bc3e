/*
 * Runs the whole program with scripted keys on an account of six entries and checks what its D key
 * does to the account file and the prompt line. The fixture writes that account before each test
 * and reads it back, and the file expected after a deletion is derived from that copy. An empty
 * account and a write that fails are tried as well.
 */
#include "entry/delete_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/runtime_error.h"
#include "support/colours.h"
#include "support/file_size_limit.h"
#include "support/program_harness.h"
#include "support/watched_terminal.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

const std::string kBlankPromptLine(76, ' ');
constexpr const char* kPrompt = "Record # or range [ex: 2-12] to delete (CR=ABORT)? ";
constexpr const char* kPacking = "PACKING, RENUMBERING, one moment please ... ";

// Six entries; cheque 105 in slot 3 is the highest.
std::vector<AccountRecord> SixEntries() {
  // The highest cheque has 103 and 102 behind it, so different ranges give different recounts:
  // without entry 3 the highest is 103, without entries 3 and 5 it is 102.
  return {Cheque(101, "03/01/87", 10, "one"),        Deposit("03/02/87", 20, "two", true),
          Cheque(105, "03/03/87", 30, "three"),      Withdrawal("03/04/87", 40, "four"),
          Cheque(103, "03/05/87", 50, "five", true), Cheque(102, "03/06/87", 60, "six")};
}
const HeaderFields kSixHeader = {.lastUpdated = "02/28/87",
                                 .nextCheckNo = 106,
                                 .password = "pw",
                                 .sortType = Real48{{0x81, 0, 0, 0, 0, 0}}};

class DeleteRangeTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteAccount(SixEntries(), kSixHeader);
    before_ = Slots();
  }
  // The account as it should be after deleting entries first..last.
  std::vector<AccountRecord> Without(int first, int last, int16_t nextCheckNo) const {
    std::vector<AccountRecord> slots;
    for (int i = 0; i < static_cast<int>(before_.size()); ++i) {
      // Slot 0 is the header, so a slot's index is its entry number. Without(2, 4, 104) keeps
      // slots 0, 1, 5 and 6, which makes an entry count of 3.
      if (i < first || i > last) slots.push_back(before_[i]);
    }
    slots[0].SetEntryCount(static_cast<int16_t>(slots.size() - 1));
    slots[0].SetNextCheckNo(nextCheckNo);
    return slots;
  }
  std::vector<AccountRecord> before_;
};

TEST_F(DeleteRangeTest, AsksInLightRed) {
  Type("pw\rD2");
  EXPECT_EQ(Run(), -1);
  // No Enter follows the 2, so the question is still up when the keys run out. The prompt's 51
  // characters fill columns 3-53.
  EXPECT_EQ(Text(3, 78, 20), (kPrompt + std::string("2") + kBlankPromptLine).substr(0, 76));
  EXPECT_EQ(ColourAt(3, 20), kLightRed);
  EXPECT_EQ(ColourAt(53, 20), kLightRed);
}

TEST_F(DeleteRangeTest, TheAnswerDecidesWhatIsDeleted) {
  const struct {
    // A range that runs past the last entry is refused whole, not cut short (5-7). A second number
    // of 0 means the first entry alone. Blanks may lead a number but not follow it.
    const char* answer;
    int first, last;  // 0: nothing is deleted
    // One above the highest cheque left: answer 5 keeps 105, so 106 stays; 2-5 leaves 101 and 102,
    // giving 103; 1-6 leaves none, giving 1.
    int16_t nextCheckNo;
  } cases[] = {
      {"5", 5, 5, 106},  {"2-4", 2, 4, 104}, {"3-0", 3, 3, 104},   {"2- 5", 2, 5, 103},
      {" 3", 3, 3, 104}, {"$3", 3, 3, 104},  {"6-6", 6, 6, 106},   {"1-6", 1, 6, 1},
      {"12-2", 0, 0, 0}, {"4-2", 0, 0, 0},   {"0-3", 0, 0, 0},     {"-3", 0, 0, 0},
      {"3-", 0, 0, 0},   {"3-x", 0, 0, 0},   {"", 0, 0, 0},        {"2 -5", 0, 0, 0},
      {"5-7", 0, 0, 0},  {"7", 0, 0, 0},     {"0", 0, 0, 0},       {"x", 0, 0, 0},
      {"3 ", 0, 0, 0},   {"-", 0, 0, 0},     {"65539", 3, 3, 104},  // a number's low 16 bits count,
                                                                    // as everywhere a number is
                                                                    // read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    WriteAccount(SixEntries(), kSixHeader);
    terminal_ = ScriptedTerminal();
    // G1 makes the first entry current, so the check of columns 8-9 shows the move to the last
    // one.
    Type("pw\rG1\rD" + std::string(c.answer) + "\r");
    EXPECT_EQ(Run(), -1);
    const int left = c.first == 0 ? 6 : 6 - (c.last - c.first + 1);
    if (c.first == 0) {
      EXPECT_EQ(Slots(), before_);
    } else {
      EXPECT_EQ(Slots(), Without(c.first, c.last, c.nextCheckNo));
    }
    // The prompt line is cleared, the last entry is current and the screen repainted.
    EXPECT_EQ(Text(3, 78, 20), kBlankPromptLine);
    EXPECT_EQ(Text(40, 41, 16), std::to_string(left) + " ");
    EXPECT_EQ(Text(8, 9, 4), left == 0 ? "  " : std::to_string(left) + " ");
    EXPECT_EQ(Text(68, 71, 14), "DATE");
    EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
  }
}

TEST_F(DeleteRangeTest, TheProgressLinesComeInOrderInYellow) {
  WatchedTerminal terminal;
  std::vector<std::string> lines;
  std::vector<int> colours;
  terminal.onShow = [&](const ScreenBuffer& screen) {
    const std::string line = screen.Text(3, 78, 20);
    // Repeats of the same line are folded into one; colours grows together with lines, so one
    // index serves both.
    if (lines.empty() || lines.back() != line) {
      lines.push_back(line);
      colours.push_back(screen.At(3, 20).Foreground());
    }
  };
  terminal.Type("pw\rD2-4\r");
  EXPECT_EQ(RunWatched(terminal), -1);
  const std::string deleting = ("DELETING records 2-4 ... " + kBlankPromptLine).substr(0, 76);
  const std::string packing = (kPacking + kBlankPromptLine).substr(0, 76);
  const auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  // A line never shown gives the index lines.size(), so the test must stop here before colours is
  // indexed with it.
  ASSERT_LT(at(deleting), static_cast<long>(lines.size()));
  ASSERT_LT(at(packing), static_cast<long>(lines.size()));
  EXPECT_LT(at(deleting), at(packing));
  EXPECT_EQ(colours[at(deleting)], kYellow);
  EXPECT_EQ(colours[at(packing)], kYellow);
}

TEST_F(DeleteRangeTest, WithNoEntriesNothingIsAsked) {
  // This replaces the fixture's account and sets no password, so the keys start with D at once.
  WriteAccount({}, {.nextCheckNo = 7});
  const std::vector<uint8_t> empty = Bytes();
  Type("D5\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), empty);
  EXPECT_EQ(Text(3, 78, 20), kBlankPromptLine);
  // The "5" and Enter reached the loop as keys of their own and ran nothing.
  EXPECT_EQ(Text(40, 41, 16), "0 ");
}

TEST_F(DeleteRangeTest, AFailedWriteStopsWithTheAccountWhole) {
  const std::vector<uint8_t> old = Bytes();
  Type("pw\rD2\r");
  int code = 0;
  {
    // Deleting one entry leaves six slots to write, header included, so room for three makes the
    // write fail partway.
    FileSizeLimit limit(3 * RecordSize);
    code = RunUntilStop();
  }
  EXPECT_EQ(code, io_error::kDiskWrite);
  EXPECT_EQ(Bytes(), old);
  EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
}

}  // namespace
}  // namespace kavel::testing
