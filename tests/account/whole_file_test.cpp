#include "account/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/scratch_directory.h"

namespace kavel::testing {
namespace {

using Problem = WholeFile::Problem;

class WholeFileTest : public ScratchDirectoryTest {};

// What a user may name as a file to read: only a regular one of the allowed size is read, and
// nothing named by mistake (a FIFO no program writes to) holds the program.
TEST_F(WholeFileTest, OnlyARegularFileOfTheAllowedSizeIsRead) {
  std::ofstream("four", std::ios::binary) << "1234";
  std::ofstream("five", std::ios::binary) << "12345";
  std::filesystem::create_directory("folder");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const struct {
    const char* path;
    Problem problem;
    int error;
    const char* bytes;
  } kCases[] = {
      {"four", Problem::kNone, 0, "1234"},       {"five", Problem::kTooLarge, 0, ""},
      {"missing", Problem::kSystem, ENOENT, ""}, {"folder", Problem::kNotRegular, 0, ""},
      {"fifo", Problem::kNotRegular, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const WholeFile file = ReadWholeFile(SystemFileSystem(), c.path, 4);
    EXPECT_EQ(file.problem, c.problem);
    EXPECT_EQ(file.error, c.error);
    EXPECT_EQ(file.bytes, c.bytes);
  }
}

}  // namespace
}  // namespace kavel::testing
