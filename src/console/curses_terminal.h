#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/terminal.h"

namespace kavel {

/// Thrown out of `ReadKey` and `Sleep` once SIGTERM, SIGHUP or SIGINT arrived, or the
/// terminal went away (as SIGHUP). `main` lets the terminal be restored by unwinding, then
/// exits with 128 + `signalNumber`.
struct TerminalSignal {
  int signalNumber;
};

/// The terminal cannot be used (unknown terminal type, no terminal at all).
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The real terminal, through ncursesw. Construction takes over the terminal (raw keys, no
/// echo, the terminal's own screen); destruction gives it back as it was, on every way out
/// that unwinds. Only one may exist at a time.
///
/// Cells are drawn in their own colours (never the terminal's defaults) and code page 437
/// bytes as their Unicode glyphs, so no control byte from the screen reaches the terminal.
/// Keys are read as bytes and decoded by `KeyDecoder`.
class CursesTerminal : public Terminal {
 public:
  /// The terminal of standard input and output, of type $TERM.
  CursesTerminal();
  /// A terminal of type `terminalType` written to `output` and read from `input`, taken to
  /// have `rows` x `columns` cells when `output` is no terminal (benchmarks, tests).
  CursesTerminal(FILE* output, FILE* input, const std::string& terminalType, int rows = 25,
                 int columns = 80);
  ~CursesTerminal() override;

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override;
  std::optional<Key> ReadKey(int timeoutMs) override;
  void Sleep(int milliseconds) override;
  int64_t NowMs() override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kavel
