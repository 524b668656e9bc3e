#include "reports/lp_printer.h"

#include <unistd.h>

#include <csignal>
#include <string_view>

#include "account/child_process.h"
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

// The print command, fed through a pipe as long as the job lives.
class LpPrintJob : public PrintJob {
 public:
  explicit LpPrintJob(ChildProcess child) : child_(std::move(child)) {}
  LpPrintJob(const LpPrintJob&) = delete;
  LpPrintJob& operator=(const LpPrintJob&) = delete;
  // Unfinished, the command is killed (as the child ends) before it sees the end of its
  // input, so it prints nothing of a listing cut short.
  ~LpPrintJob() override = default;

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
    return child_.Finish() && !failed_;
  }

 private:
  void Send() {
    if (!failed_ && !WriteAll(child_.PipeFd(), utf8_)) failed_ = true;
  }

  IgnoreBrokenPipe ignoreBrokenPipe_;
  ChildProcess child_;
  std::string utf8_;  // reused for every part
  bool carriedReturn_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrintJob> LpPrinter::Start() {
  std::string program = program_;
  std::string silent = "-s";
  std::optional<ChildProcess> child =
      ChildProcess::Start({.direction = ChildProcess::Direction::kToChild, .body = [&](int) {
                             char* const argv[] = {program.data(), silent.data(), nullptr};
                             ::execvp(argv[0], argv);
                             ::_exit(127);
                           }});
  if (!child) return nullptr;
  return std::make_unique<LpPrintJob>(std::move(*child));
}

}  // namespace kavel
