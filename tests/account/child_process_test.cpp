/*
 * Runs real child processes and checks what they inherit, how they end and what they leave on
 * disk. The fixture points TMPDIR at a scratch directory, so counting that directory's entries
 * shows whether a child's private directory was removed. Run starts a child, collects its output
 * with ReadAll and lets the ChildProcess go before it returns, so the checks after it see the
 * state once cleanup is done. The last tests cover a child dropped without being read to its end,
 * and the removal of directories from earlier runs.
 */
#include "account/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "account/write_all.h"
#include "support/scratch_directory.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Outcome = ChildProcess::Outcome;

// The system's temporary directory is the scratch directory meanwhile.
class ChildProcessTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    // Copied into a string at once, since the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* tmp = std::getenv("TMPDIR")) previousTmp_ = tmp;
    ::setenv("TMPDIR", directory_.c_str(), 1);
  }
  void TearDown() override {
    // An unset TMPDIR is put back as unset, not as an empty value.
    if (previousTmp_) {
      ::setenv("TMPDIR", previousTmp_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    ScratchDirectoryTest::TearDown();
  }

  // What a child writes, read whole.
  static std::pair<Outcome, std::string> Run(std::function<void(int)> body,
                                             std::chrono::milliseconds deadline = 10s,
                                             std::function<bool()> stop = {}) {
    // The child lives in this scope only, so it is destroyed before the caller looks at the
    // temporary directory.
    std::optional<ChildProcess> child =
        ChildProcess::Start({.body = std::move(body), .privateTemporaryDirectory = true});
    // An ASSERT can't be used in a function that returns a value, hence the check and the separate
    // early return.
    EXPECT_TRUE(child);
    if (!child) return {Outcome::kFailed, ""};
    std::string output;
    const Outcome outcome = child->ReadAll(output, 1 << 20, deadline, stop);
    return {outcome, output};
  }

  // Entries of the temporary directory: what a child left behind.
  size_t Left() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(directory_), {}));
  }

  std::optional<std::string> previousTmp_;
};

// Ends with _exit, so the forked copy of the test program runs no exit handlers and doesn't flush
// stdio buffers it inherited from the parent.
[[noreturn]] void Say(int fd, const std::string& text) {
  WriteAll(fd, text);
  ::_exit(0);
}

TEST_F(ChildProcessTest, TheChildHoldsNothingOfTheProgram) {
  // A descriptor the program forgot to mark close-on-exec (as the account's lock would be),
  // a signal it ignores and one it blocks.
  const int opened = ::open(".", O_RDONLY);
  const int inherited = ::fcntl(opened, F_DUPFD, 100);  // clear of the child's own numbers
  ::close(opened);
  // Comes before the signal changes: a fatal failure returns from the test here, while there is
  // nothing to restore.
  ASSERT_GE(inherited, 0);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGTERM, &ignore, &previous);
  sigset_t blocked, before;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigprocmask(SIG_BLOCK, &blocked, &before);

  // The body runs in the child, where a failed EXPECT would not be counted by the parent. It
  // reports its findings as words through the pipe, and the parent compares them.
  const auto [outcome, output] = Run([&](int fd) {
    struct sigaction term {};
    // With a null new action this only reads the current one; the sigprocmask call below likewise
    // ignores its first argument when the set is null.
    sigaction(SIGTERM, nullptr, &term);
    sigset_t mask;
    sigprocmask(SIG_SETMASK, nullptr, &mask);
    struct stat directory {};
    const char* tmp = std::getenv("TMPDIR");
    // Private means mode exactly 0700 and a place directly inside the scratch directory, which is
    // also the working directory.
    const bool privateDirectory = tmp && ::stat(tmp, &directory) == 0 &&
                                  (directory.st_mode & 0777) == 0700 &&
                                  fs::path(tmp).parent_path() == fs::current_path();
    Say(fd, std::string(::fcntl(inherited, F_GETFD) < 0 ? "closed " : "open ") +
                (term.sa_handler == SIG_DFL ? "default " : "handled ") +
                (sigismember(&mask, SIGUSR1) ? "blocked " : "unblocked ") +
                (privateDirectory ? "private" : "shared"));
  });
  // The signal state belongs to the whole test process, so it is put back before the checks and
  // can't affect later tests.
  sigaction(SIGTERM, &previous, nullptr);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  ::close(inherited);
  EXPECT_EQ(outcome, Outcome::kFinished);
  EXPECT_EQ(output, "closed default unblocked private");
  EXPECT_EQ(Left(), 0u);
}

TEST_F(ChildProcessTest, EveryWayOutEndsTheChildAndRemovesItsDirectory) {
  // Each child leaves a copy in its directory, then ends as the case says.
  const auto leaveACopy = [] {
    // TMPDIR is read inside the child, so it names the private directory. The copy makes that
    // directory non-empty, and removing it must take the contents too.
    const std::string copy = std::string(std::getenv("TMPDIR")) + "/copy";
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT, 0600);
    WriteAll(fd, "bank data");
  };
  const struct {
    const char* what;
    std::function<void(int)> body;
    std::chrono::milliseconds deadline;
    std::function<bool()> stop;
    Outcome outcome;
  } cases[] = {
      {"finished", [&](int fd) { leaveACopy(), Say(fd, "done"); }, 10s, {}, Outcome::kFinished},
      {"failed", [&](int) { leaveACopy(), ::_exit(3); }, 10s, {}, Outcome::kFailed},
      {"killed", [&](int) { leaveACopy(), ::raise(SIGKILL); }, 10s, {}, Outcome::kFailed},
      {"timed out", [&](int) { leaveACopy(), ::pause(); }, 300ms, {}, Outcome::kTimedOut},
      {"stopped", [&](int) { leaveACopy(), ::pause(); }, 10s, [] { return true; },
       Outcome::kStopped},
      {"writing without end",
       [&](int fd) {
         leaveACopy();
         // The loop never ends by itself. ReadAll is given 1 << 20 bytes, which 256 writes of 4096
         // fill, so the case is expected to fail long before its 10 s deadline.
         for (;;) WriteAll(fd, std::string(4096, 'x'));
       },
       10s,
       {},
       Outcome::kFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.body, c.deadline, c.stop).first, c.outcome) << c.what;
    EXPECT_EQ(Left(), 0u) << c.what;
  }
}

TEST_F(ChildProcessTest, AChildLeftUnfinishedIsKilled) {
  // Declared outside the block, because the pid is needed after the child object is gone.
  pid_t work = 0;
  {
    std::optional<ChildProcess> child = ChildProcess::Start({.body = [](int fd) {
      WriteAll(fd, std::to_string(::getpid()) + "\n");
      ::pause();
    }});
    ASSERT_TRUE(child);
    // Reading one byte less than the array keeps a final zero, so stoi gets a terminated string;
    // it stops at the newline.
    char text[32] = {};
    ASSERT_GT(::read(child->PipeFd(), text, sizeof text - 1), 0);
    work = std::stoi(text);
    // Signal 0 delivers nothing and only tests that the process exists. Without this check, a
    // child that had died early would pass the test below.
    ASSERT_EQ(::kill(work, 0), 0);
  }
  // A killed process that nobody has waited for still answers signal 0, so this needs the child to
  // be reaped as well as killed by the end of the block.
  EXPECT_NE(::kill(work, 0), 0);
}

TEST_F(ChildProcessTest, StartUpRemovesOnlyDirectoriesNoProgramHolds) {
  fs::create_directory(directory_ / "kavel-child.gone");
  std::ofstream(directory_ / "kavel-child.gone" / "libofxtmpAB12CD") << "bank data";
  fs::create_directory(directory_ / "kavel-child.live");
  fs::create_directory(directory_ / "another-program.1");
  // An flock belongs to the open file description, so this lock conflicts with one tried through
  // another open, even in the same process. That lets the test play the other running program.
  const int held = ::open((directory_ / "kavel-child.live").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RemoveLeftoverChildDirectories();
  ::close(held);
  // Of the three, only this one has both the kavel-child. prefix and no lock. The second is kept
  // for its lock, the third for its name.
  EXPECT_FALSE(fs::exists(directory_ / "kavel-child.gone"));
  EXPECT_TRUE(fs::exists(directory_ / "kavel-child.live"));
  EXPECT_TRUE(fs::exists(directory_ / "another-program.1"));
}

}  // namespace
}  // namespace kavel::testing
