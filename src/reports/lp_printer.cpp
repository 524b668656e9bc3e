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

// The listing's line ends are CR LF; every other byte is drawn as its code page 437 glyph.
std::string ListingAsUtf8(const std::string& cp437Text) {
  std::string utf8;
  utf8.reserve(cp437Text.size() + cp437Text.size() / 2);
  size_t start = 0;
  while (start < cp437Text.size()) {
    size_t end = cp437Text.find("\r\n", start);
    const bool hasLineEnd = end != std::string::npos;
    if (!hasLineEnd) end = cp437Text.size();
    utf8 += Cp437ToUtf8(std::string_view(cp437Text).substr(start, end - start));
    if (hasLineEnd) utf8 += "\r\n";
    start = hasLineEnd ? end + 2 : end;
  }
  return utf8;
}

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

}  // namespace

bool LpPrinter::Print(const std::string& cp437Text) {
  const std::string utf8 = ListingAsUtf8(cp437Text);
  IgnoreBrokenPipe ignoreBrokenPipe;

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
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
    sigaction(SIGPIPE, &byDefault, nullptr);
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
    return false;
  }
  const bool written = WriteAll(pipeFds[1], utf8);
  ::close(pipeFds[1]);
  const bool succeeded = WaitForSuccess(child);
  return written && succeeded;
}

}  // namespace kavel
