#pragma once

#include <array>
#include <csignal>
#include <cstdint>
#include <optional>

#include "console/key_decoder.h"
#include "console/terminal.h"

namespace kavel {

/// Thrown out of `ReadKey` and `Sleep` once SIGTERM, SIGHUP or SIGINT arrived, or the
/// terminal went away (as SIGHUP). `main` lets the terminal be restored by unwinding, then
/// exits with 128 + `signalNumber`.
struct TerminalSignal {
  int signalNumber;
};

/// The keyboard side of the real terminal: the stop and resize signals, and the bytes of the
/// terminal's input decoded into keys, with the escape delay timed here. Knows nothing of
/// curses. Only one may exist at a time (the signal handlers are the process's).
class TerminalInput {
 public:
  /// Installs the signal handlers (before curses starts, so that it keeps its own out of the
  /// way); destruction puts the previous ones back.
  explicit TerminalInput(int inputFd);
  ~TerminalInput();
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  /// Throws `TerminalSignal` once a stop signal came.
  void CheckStopSignal() const;
  /// True once when the terminal was resized since the last call.
  bool TakeResize();

  /// The oldest decoded key, after timing out an escape sequence whose delay has passed.
  std::optional<Key> Take();
  /// Waits up to `waitMs` for bytes (less while an escape sequence waits for its delay) and
  /// decodes what came. A terminal that has gone away throws `TerminalSignal` (SIGHUP).
  void Read(int waitMs);
  /// How long, at most, a wait may last before an unfinished sequence must time out.
  int64_t EscapeDeadlineMs() const;
  bool Incomplete() const { return decoder_.Incomplete(); }

  static int64_t NowMs();

 private:
  static constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};
  static void Install(int signalNumber, void (*handler)(int), struct sigaction& previous);

  int inputFd_;
  std::array<struct sigaction, std::size(kStopSignals) + 1> previous_{};
  KeyDecoder decoder_;
  int64_t lastByteMs_ = 0;
};

}  // namespace kavel
