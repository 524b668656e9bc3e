#include "account/child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace kavel {
namespace {

// A child runs on the real system whatever file system the account uses, so its directory
// is made and removed with the system's calls, not through the file-system seam.
// The private directories are made here, beside whatever else uses the temporary directory,
// under a name start-up can recognise.
constexpr std::string_view kDirectoryPrefix = "kavel-child.";
constexpr std::string_view kNewDirectoryPrefix = "kavel-child-new.";
// How often the guardian looks whether the work ended, and the program whether to stop.
constexpr int kPollMs = 50;

// The child's descriptors, once arranged: the pipe's end, the lifeline, the directory's lock.
constexpr int kChildPipeFd = 3;
constexpr int kChildLifelineFd = 4;
constexpr int kChildDirectoryLockFd = 5;

// A stop signal caught while the program waits for its child. Like the terminal's flag, it is
// static storage because a signal handler can reach nothing else.
volatile std::sig_atomic_t caughtStopSignal = 0;
void OnStopSignal(int signalNumber) { caughtStopSignal = signalNumber; }

// While the program waits, SIGTERM, SIGINT and SIGHUP that would end it by their default
// action are caught instead, so the child is ended and its directory removed first; a signal
// the program already handles (the terminal's) is left to its handler.
class StopSignalsWhileWaiting {
 public:
  StopSignalsWhileWaiting() {
    caughtStopSignal = 0;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction current {};
      sigaction(kSignals[i], nullptr, &current);
      if (current.sa_handler != SIG_DFL) continue;
      struct sigaction catcher {};
      catcher.sa_handler = OnStopSignal;
      sigemptyset(&catcher.sa_mask);
      sigaction(kSignals[i], &catcher, &previous_[i]);
      installed_[i] = true;
    }
  }
  ~StopSignalsWhileWaiting() { Restore(); }
  StopSignalsWhileWaiting(const StopSignalsWhileWaiting&) = delete;
  StopSignalsWhileWaiting& operator=(const StopSignalsWhileWaiting&) = delete;

  int Caught() const { return caughtStopSignal; }
  void Restore() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
      installed_[i] = false;
    }
  }

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction previous_[std::size(kSignals)]{};
  bool installed_[std::size(kSignals)] = {};
};

void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(std::exchange(fd, -1));
}

void RemoveDirectory(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void ResetSignals() {
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, nullptr);  // fails harmlessly for KILL, STOP, RT ones
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

void CloseFrom(int first) {
  if (::close_range(static_cast<unsigned>(first), ~0U, 0) == 0) return;
  const long open = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
  for (int fd = first; fd < open; ++fd) ::close(fd);
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // A file system without the flag: the names of both come from one mkdtemp, so a clash
  // needs another program's directory of the same six letters, and rename refuses a full one.
  return errno == EINVAL && ::rename(from.c_str(), to.c_str()) == 0;
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 126; }

// The guardian: starts the work, then waits for whichever comes first, the work's end or the
// program's (the lifeline closes). Never returns.
[[noreturn]] void Guard(const std::function<void(int)>& body, bool pipeIsInput,
                        const std::string& directory) {
  const pid_t guardian = ::getpid();
  const pid_t work = ::fork();
  if (work == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != guardian) ::_exit(127);
    ::close(kChildLifelineFd);
    ::close(kChildDirectoryLockFd);
    body(pipeIsInput ? STDIN_FILENO : kChildPipeFd);
    ::_exit(127);
  }
  // The pipe is the work's alone, so the program sees its end as soon as the work ends.
  if (pipeIsInput) {
    ::dup2(STDOUT_FILENO, STDIN_FILENO);  // /dev/null
  } else {
    ::close(kChildPipeFd);
  }
  if (work < 0) ::_exit(127);
  // The work's end wakes the guardian at once where the kernel gives it a descriptor;
  // elsewhere the guardian looks every few tens of milliseconds.
  const int workEnded = static_cast<int>(::syscall(SYS_pidfd_open, work, 0));
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(work, &status, WNOHANG);
    if (ended == work) break;
    pollfd watched[2] = {{kChildLifelineFd, POLLIN, 0}, {workEnded, POLLIN, 0}};
    ::poll(watched, workEnded >= 0 ? 2 : 1, kPollMs);
    if (watched[0].revents != 0) {
      ::kill(work, SIGKILL);
      while (::waitpid(work, &status, 0) < 0 && errno == EINTR) {
      }
      if (!directory.empty()) RemoveDirectory(directory);
      ::_exit(125);
    }
  }
  if (!directory.empty()) RemoveDirectory(directory);
  ::_exit(ExitCodeOf(status));
}

}  // namespace

std::string SystemTemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp == '/' ? tmp : "/tmp";
}

std::optional<ChildProcess> ChildProcess::Start(Options options) {
  ChildProcess child;
  if (options.privateTemporaryDirectory) {
    RemoveLeftoverChildDirectories();
    // Made under a name of its own, locked, then named as ours: a program removing leftovers
    // never finds one of these before it is held.
    const std::string temporary = SystemTemporaryDirectory() + "/";
    std::string made = temporary + std::string(kNewDirectoryPrefix) + "XXXXXX";
    if (!::mkdtemp(made.data())) return std::nullopt;
    child.directoryLockFd_ = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string name =
        temporary + std::string(kDirectoryPrefix) + made.substr(made.size() - 6);
    if (child.directoryLockFd_ < 0 || ::flock(child.directoryLockFd_, LOCK_EX) != 0 ||
        !RenameWithoutReplacing(made, name)) {
      RemoveDirectory(made);
      return std::nullopt;
    }
    child.directory_ = name;
  }
  int data[2], lifeline[2];
  if (::pipe2(data, O_CLOEXEC) != 0) return std::nullopt;
  if (::pipe2(lifeline, O_CLOEXEC) != 0) {
    ::close(data[0]);
    ::close(data[1]);
    return std::nullopt;
  }
  const bool toChild = options.direction == Direction::kToChild;
  int parentEnd = toChild ? data[1] : data[0];
  int childEnd = toChild ? data[0] : data[1];
  int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  std::fflush(nullptr);

  const pid_t guardian = ::fork();
  if (guardian == 0) {
    ResetSignals();
    // Every kept descriptor first above the ones it goes to, then each to its place.
    const int pipeFd = ::fcntl(childEnd, F_DUPFD, 10);
    const int lifelineFd = ::fcntl(lifeline[0], F_DUPFD, 10);
    const int lockFd =
        child.directoryLockFd_ >= 0 ? ::fcntl(child.directoryLockFd_, F_DUPFD, 10) : -1;
    const int nullFd = devNull >= 0 ? ::fcntl(devNull, F_DUPFD, 10) : -1;
    if (pipeFd < 0 || lifelineFd < 0 || nullFd < 0) ::_exit(127);
    ::dup2(toChild ? pipeFd : nullFd, STDIN_FILENO);
    ::dup2(nullFd, STDOUT_FILENO);
    ::dup2(nullFd, STDERR_FILENO);
    ::dup2(toChild ? nullFd : pipeFd, kChildPipeFd);
    ::dup2(lifelineFd, kChildLifelineFd);
    ::dup2(lockFd >= 0 ? lockFd : nullFd, kChildDirectoryLockFd);
    CloseFrom(kChildDirectoryLockFd + 1);
    if (!child.directory_.empty()) ::setenv("TMPDIR", child.directory_.c_str(), 1);
    Guard(options.body, toChild, child.directory_);
  }
  ::close(childEnd);
  ::close(lifeline[0]);
  if (devNull >= 0) ::close(devNull);
  if (guardian < 0) {
    ::close(parentEnd);
    ::close(lifeline[1]);
    return std::nullopt;
  }
  child.guardian_ = guardian;
  child.pipeFd_ = parentEnd;
  child.lifelineFd_ = lifeline[1];
  return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : guardian_(std::exchange(other.guardian_, -1)),
      pipeFd_(std::exchange(other.pipeFd_, -1)),
      lifelineFd_(std::exchange(other.lifelineFd_, -1)),
      directoryLockFd_(std::exchange(other.directoryLockFd_, -1)),
      directory_(std::exchange(other.directory_, std::string())) {}

ChildProcess::~ChildProcess() { End(); }

bool ChildProcess::Reap() {
  if (guardian_ < 0) return false;
  int status = 0;
  pid_t ended;
  while ((ended = ::waitpid(guardian_, &status, 0)) < 0 && errno == EINTR) {
  }
  guardian_ = -1;
  return ended >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ChildProcess::End() {
  // The guardian kills the work when its lifeline closes, removes the directory and ends;
  // the pipe closes after, so a work that reads it never sees an end it could take as whole.
  CloseIfOpen(lifelineFd_);
  Reap();
  CloseIfOpen(pipeFd_);
  if (!directory_.empty()) RemoveDirectory(std::exchange(directory_, std::string()));
  CloseIfOpen(directoryLockFd_);
}

bool ChildProcess::Finish() {
  CloseIfOpen(pipeFd_);
  const bool exitedWell = Reap();
  End();
  return exitedWell;
}

ChildProcess::Outcome ChildProcess::ReadAll(std::string& output, size_t limit,
                                            std::chrono::milliseconds deadline,
                                            const std::function<bool()>& stopRequested) {
  using Clock = std::chrono::steady_clock;
  StopSignalsWhileWaiting stopSignals;
  const Clock::time_point giveUp = Clock::now() + deadline;
  Clock::time_point nextAsk = Clock::now();
  char buffer[65536];
  for (;;) {
    if (stopSignals.Caught()) {
      const int signalNumber = stopSignals.Caught();
      End();
      stopSignals.Restore();
      ::raise(signalNumber);
    }
    const Clock::time_point now = Clock::now();
    if (now >= giveUp) {
      End();
      return Outcome::kTimedOut;
    }
    if (stopRequested && now >= nextAsk) {
      nextAsk = now + std::chrono::milliseconds(kPollMs);
      if (stopRequested()) {
        End();
        return Outcome::kStopped;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - now);
    pollfd readable{pipeFd_, POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(std::min<int64_t>(left.count() + 1, kPollMs))) <= 0) {
      continue;  // a time-out, or a signal to look at
    }
    const ssize_t n = ::read(pipeFd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    if (output.size() + static_cast<size_t>(n) > limit) {
      End();
      return Outcome::kFailed;
    }
    output.append(buffer, static_cast<size_t>(n));
  }
  return Finish() ? Outcome::kFinished : Outcome::kFailed;
}

void RemoveLeftoverChildDirectories() {
  const std::string temporary = SystemTemporaryDirectory();
  DIR* listing = ::opendir(temporary.c_str());
  if (!listing) return;
  const uid_t me = ::geteuid();
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kDirectoryPrefix)) continue;
    const int fd =
        ::openat(::dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    // Only one of ours that no living program holds.
    if (::fstat(fd, &status) == 0 && status.st_uid == me && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      RemoveDirectory(temporary + "/" + std::string(name));
    }
    ::close(fd);
  }
  ::closedir(listing);
}

}  // namespace kavel
