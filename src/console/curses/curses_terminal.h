#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/curses/terminal_input.h"
#include "console/terminal.h"

namespace kavel {

/// Thrown out of `Show`, `ReadKey` and `Sleep` when the user pressed Ctrl-C while the
/// terminal was too small to show the screen: the only way out of that notice besides
/// enlarging the terminal. `main` lets the terminal be restored by unwinding, then exits with 1.
struct LeaveRequested {};

/// The terminal cannot be used (TERM unset, unknown, or a type that cannot place the cursor).
/// Raised before anything is written to the terminal or any of its modes is changed.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The real terminal, through ncursesw. Construction takes over the terminal (raw keys, no
/// echo, the terminal's own screen); destruction gives it back as it was, on every way out
/// that unwinds. Only one may exist at a time.
///
/// Cells are drawn in their own colours (never the terminal's defaults). Code page 437 bytes
/// are drawn as their Unicode glyphs where the locale's character set is UTF-8; elsewhere as
/// the locale's own character when it has one, else with the terminal's line-drawing set or
/// a plain ASCII stand-in. No control byte from the screen ever reaches the terminal.
///
/// A terminal of 80 columns and 24 rows shows 24 rows of the screen (`FirstShownRow`); a
/// smaller one shows a notice instead, and the program waits in `Show`, `ReadKey` and `Sleep`
/// until it is enlarged (keys other than Ctrl-C are dropped meanwhile: the user cannot see
/// what they would do). Ctrl-L redraws the whole terminal and never reaches the program.
/// Keys are read as bytes and decoded by `KeyDecoder` (`TerminalInput`); glyphs are chosen
/// once by `GlyphTable`; the fitting and the notice are `curses_fit`'s.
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
