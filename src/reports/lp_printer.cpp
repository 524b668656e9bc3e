#include "reports/lp_printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "account/write_all.h"
#include "console/cp437.h"

namespace kavel {
namespace {

// A command that stops reading early must give a write error, not end the program.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~IgnoreBrokenPipe() { sigaction(SIGPIPE, &previous_, nullptr); }
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction previous_ {};
};

bool WaitForSuccess(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The print command, fed through a pipe as long as the job lives.
class LpPrintJob : public PrintJob {
 public:
  LpPrintJob(pid_t child, int pipeFd) : child_(child), pipeFd_(pipeFd) {}
  LpPrintJob(const LpPrintJob&) = delete;
  LpPrintJob& operator=(const LpPrintJob&) = delete;

  // Unfinished, the command is killed before it sees the end of its input, so it prints
  // nothing of a listing cut short.
  ~LpPrintJob() override {
    if (pipeFd_ < 0) return;
    ::kill(child_, SIGKILL);
    ::close(pipeFd_);
    WaitForSuccess(child_);
  }

  // The listing's line ends are CR LF; every other byte is drawn as its code page 437 glyph.
  // A CR at the end of a part waits for the next part to say whether a LF follows it.
  void Write(std::string_view cp437Text) override {
    utf8_.clear();
    for (const char byte : cp437Text) {
      if (carriedReturn_) {
        carriedReturn_ = false;
        if (byte == '\n') {
          utf8_ += "\r\n";
          continue;
        }
        AppendUtf8(utf8_, Cp437ToUnicode('\r'));
      }
      if (byte == '\r') {
        carriedReturn_ = true;
      } else {
        AppendUtf8(utf8_, Cp437ToUnicode(static_cast<uint8_t>(byte)));
      }
    }
    Send();
  }

  bool Finish() override {
    utf8_.clear();
    if (carriedReturn_) AppendUtf8(utf8_, Cp437ToUnicode('\r'));
    carriedReturn_ = false;
    Send();
    ::close(pipeFd_);
    pipeFd_ = -1;
    return WaitForSuccess(child_) && !failed_;
  }

 private:
  void Send() {
    if (!failed_ && !WriteAll(pipeFd_, utf8_)) failed_ = true;
  }

  IgnoreBrokenPipe ignoreBrokenPipe_;
  pid_t child_;
  int pipeFd_;
  std::string utf8_;  // reused for every part
  bool carriedReturn_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrintJob> LpPrinter::Start() {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Everything the child needs is made before the fork: after it only system calls.
  std::string program = program_;
  std::string silent = "-s";
  char* const argv[] = {program.data(), silent.data(), nullptr};

  const pid_t child = ::fork();
  if (child == 0) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    // The print command gets the signals as a program started by the shell would, not the
    // ones this program ignores for itself.
    sigaction(SIGPIPE, &byDefault, nullptr);
    sigaction(SIGXFSZ, &byDefault, nullptr);
    ::dup2(pipeFds[0], STDIN_FILENO);
    if (devNull >= 0) {
      ::dup2(devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    ::execvp(argv[0], argv);
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  if (devNull >= 0) ::close(devNull);
  if (child < 0) {
    ::close(pipeFds[1]);
    return nullptr;
  }
  return std::make_unique<LpPrintJob>(child, pipeFds[1]);
}

}  // namespace kavel
