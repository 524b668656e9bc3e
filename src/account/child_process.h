#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Child processes live here, in account/, because account/ is the layer that holds the open
// account's descriptor and its lock: what a child must not keep is known here, and both the
// printer (reports/) and the statement reader (import/) sit above it.

namespace kavel {

/// A program's child that holds nothing of the program: every signal at its default and
/// unblocked, every descriptor closed but its end of one pipe (and /dev/null as its standard
/// input, output and error, where the pipe is not its input), killed when the program ends
/// (PR_SET_PDEATHSIG), and, when asked, a private temporary directory (mode 0700, TMPDIR)
/// that is removed on every way out. Between the program and the work stands a small
/// guardian process: when the program is gone, however it ended, the guardian kills the work
/// and removes the directory, so nothing the work wrote there outlives it.
class ChildProcess {
 public:
  enum class Direction { kFromChild, kToChild };
  struct Options {
    Direction direction = Direction::kFromChild;
    /// Runs in the child with its end of the pipe (0, its standard input, for kToChild).
    /// It must not return normally: it execs or calls _exit.
    std::function<void(int pipeFd)> body;
    bool privateTemporaryDirectory = false;
  };

  /// Nothing when the child cannot be started.
  static std::optional<ChildProcess> Start(Options options);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  /// An unfinished child is killed and reaped, and its directory removed.
  ~ChildProcess();

  /// The program's end of the pipe.
  int PipeFd() const { return pipeFd_; }

  enum class Outcome { kFinished, kFailed, kTimedOut, kStopped };
  /// Reads what the child writes until it ends, `limit` passes (then kFailed), `deadline`
  /// passes or `stopRequested` (asked about every few tens of milliseconds; it may throw)
  /// says yes; then the child is ended. kFinished only for a child that exited with 0.
  /// SIGTERM, SIGINT or SIGHUP that nothing else in the program handles end the program
  /// at once, the child killed and its directory removed first.
  Outcome ReadAll(std::string& output, size_t limit, std::chrono::milliseconds deadline,
                  const std::function<bool()>& stopRequested);

  /// Closes the pipe and waits for the child to end; true when it exited with 0.
  bool Finish();

  /// The child's private temporary directory; empty without one.
  const std::string& TemporaryDirectory() const { return directory_; }

 private:
  ChildProcess() = default;
  /// Ends the child now (it is killed), reaps it and removes its directory.
  void End();
  bool Reap();

  pid_t guardian_ = -1;
  int pipeFd_ = -1;
  int lifelineFd_ = -1;  // the guardian kills the work when this closes
  int directoryLockFd_ = -1;
  std::string directory_;
};

/// Removes the private temporary directories of children whose program is gone (a crash of
/// the machine, a kill of the guardian), from the system's temporary directory.
void RemoveLeftoverChildDirectories();

/// The system's temporary directory: TMPDIR when set, else /tmp.
std::string SystemTemporaryDirectory();

}  // namespace kavel
