#include <gtest/gtest.h>

#include <fstream>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr int kLightGreenBlinking = kLightGreen + kBlinking;

class DirectoryCommandTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteAccount({Cheque(101, "03/05/87", 12.5, "Rent")});
    for (const char* name : {"HOME.DAT", "notes.txt"}) std::ofstream(name) << "x";
  }
};

// F9 from the command loop lists the real current directory while its marker blinks.
TEST_F(DirectoryCommandTest, ListsTheCurrentDirectoryWithItsMarkerBlinking) {
  PressExtended(scan::kF9);
  Type("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(7, 23, 6), "Directory : *.DAT");
  EXPECT_EQ(Text(7, 29, 9), "HOME.DAT      KAVEL.DAT");
  EXPECT_EQ(Text(30, 80, 9), std::string(51, ' '));  // notes.txt is no .DAT file
  EXPECT_EQ(Text(3, 27, 20), "Hit [spacebar] to return.");
  EXPECT_EQ(ColourAt(52, 23), kLightGreenBlinking);
}

// The key that ends the listing is read whole: Up's scan code, 72, is an "H" and would open the
// help. The main screen comes back with the entry and the blue marker.
TEST_F(DirectoryCommandTest, TheClosingKeyRunsNoCommand) {
  PressExtended(scan::kF9);
  Type("\r");
  PressExtended(scan::kUp);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 41, 6), " NUM      DATE       AMOUNT       MEMO  ");
  EXPECT_EQ(Text(3, 5, 7), "101");
  EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
  EXPECT_EQ(ColourAt(52, 23), kBlue);
}

}  // namespace
}  // namespace kavel::testing
