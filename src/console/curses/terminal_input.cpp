#include "console/curses/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>

namespace kavel {
namespace {

// A signal handler can reach nothing but static storage, so these two flags are the
// program's only mutable globals. The handlers set them; the terminal reads them between
// waits and acts outside the handler.
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t resized = 0;

void OnStopSignal(int signalNumber) { pendingSignal = signalNumber; }
void OnResize(int) { resized = 1; }

}  // namespace

TerminalInput::TerminalInput(int inputFd) : inputFd_(inputFd) {
  pendingSignal = 0;
  resized = 0;
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    Install(kStopSignals[i], OnStopSignal, previous_[i]);
  }
  Install(SIGWINCH, OnResize, previous_[std::size(kStopSignals)]);
}

TerminalInput::~TerminalInput() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &previous_[i], nullptr);
  }
  sigaction(SIGWINCH, &previous_[std::size(kStopSignals)], nullptr);
}

void TerminalInput::Install(int signalNumber, void (*handler)(int), struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // poll() still returns early; ncurses' writes go on
  sigaction(signalNumber, &action, &previous);
}

void TerminalInput::CheckStopSignal() const {
  if (pendingSignal != 0) throw TerminalSignal{pendingSignal};
}

bool TerminalInput::TakeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

std::optional<Key> TerminalInput::Take() {
  if (decoder_.Incomplete() && NowMs() - lastByteMs_ >= kEscapeDelayMs) decoder_.TimeOut();
  return decoder_.Take();
}

int64_t TerminalInput::EscapeDeadlineMs() const { return lastByteMs_ + kEscapeDelayMs; }

void TerminalInput::Read(int waitMs) {
  if (decoder_.Incomplete()) {
    waitMs = static_cast<int>(std::clamp<int64_t>(EscapeDeadlineMs() - NowMs(), 0, waitMs));
  }
  pollfd request{inputFd_, POLLIN, 0};
  if (poll(&request, 1, waitMs) <= 0) return;  // nothing yet, or a signal to look at
  std::array<char, 256> bytes;
  ssize_t count = read(inputFd_, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes.data(), static_cast<size_t>(count)));
    lastByteMs_ = NowMs();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal is gone (closed window, dropped connection): as good as a hang-up.
    throw TerminalSignal{SIGHUP};
  }
}

int64_t TerminalInput::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kavel
