/*
 * Runs the program without writing an account first, then reads back the single 57-byte header
 * slot that start-up leaves on disk.
 */
#include <gtest/gtest.h>

#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, MissingDefaultAccountIsCreatedAsOneHeaderSlot) {
  Type("X");
  EXPECT_EQ(Run(), 0);
  const std::vector<uint8_t> bytes = Bytes();
  // A wrong size stops the test here, before at(0) needs a slot.
  ASSERT_EQ(bytes.size(), 57u);
  const AccountRecord header = Slots().at(0);
  EXPECT_EQ(header.EntryCount(), 0);
  EXPECT_EQ(header.LastUpdated(), "03/05/87");
  EXPECT_EQ(header.SortType(), Real48());
  EXPECT_EQ(header.NextCheckNo(), 0);
  EXPECT_EQ(header.Password(), "");
  EXPECT_FALSE(header.Verified());
}

}  // namespace
}  // namespace kavel::testing
