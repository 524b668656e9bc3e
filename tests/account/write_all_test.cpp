#include "account/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "account/file_system.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace kavel::testing {
namespace {

// A disk that takes at most `most` bytes a write, after `interruptions` writes interrupted.
class GrudgingWrites : public ForwardingFileSystem {
 public:
  GrudgingWrites(FileSystem& inner, size_t most, int interruptions)
      : ForwardingFileSystem(inner), most_(most), interruptions_(interruptions) {}
  ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) override {
    ++calls;
    if (interruptions_-- > 0) {
      errno = EINTR;
      return -1;
    }
    if (most_ == 0 || count == 0) return 0;
    const iovec part{parts[0].iov_base, std::min(parts[0].iov_len, most_)};
    return ForwardingFileSystem::WriteAt(fd, &part, 1, offset);
  }
  int calls = 0;

 private:
  size_t most_;
  int interruptions_;
};

// Short and interrupted writes go on to the end; a write that takes nothing fails at once as a
// full disk instead of being tried for ever.
TEST(WriteAllTest, ShortWritesGoOnAndAWriteThatTakesNothingFails) {
  const struct {
    size_t most;
    int interruptions;
    bool written;
    int calls;
  } cases[] = {
      {100, 0, true, 1},
      {3, 0, true, 4},
      {100, 2, true, 3},
      {0, 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.most) + " " + std::to_string(c.interruptions));
    MemoryFileSystem memory;
    GrudgingWrites files(memory, c.most, c.interruptions);
    const int fd = files.Open("F", O_RDWR | O_CREAT, 0644);
    errno = 0;
    EXPECT_EQ(WriteAllAt(files, fd, "0123456789", 2), c.written);
    EXPECT_EQ(files.calls, c.calls);
    if (c.written) {
      EXPECT_EQ(memory.Content("F"), std::string(2, '\0') + "0123456789");
    } else {
      EXPECT_EQ(errno, ENOSPC);
    }
    files.Close(fd);
  }
}

}  // namespace
}  // namespace kavel::testing
