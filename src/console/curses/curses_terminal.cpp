#include "console/curses/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

#include "console/curses/curses_fit.h"
#include "console/curses/curses_glyphs.h"
#include "console/curses/cursor_colour.h"
#include "console/curses/terminal_input.h"
#include "console/curses/terminal_type.h"
#include "console/monochrome.h"
#include "console/terminal_fit.h"

namespace kavel {

namespace {

struct Size {
  int rows;
  int columns;
};

// Waits are cut into slices this long so that signals are noticed soon.
constexpr int kSliceMs = 50;

// Colour n of a screen cell is drawn as ANSI colour kAnsiColour[n].
constexpr std::array<short, 16> kAnsiColour = {0, 4,  2,  6,  1, 5,  3,  7,
                                               8, 12, 10, 14, 9, 13, 11, 15};

constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kCtrlL = 12;

/// The terminal type given, else $TERM; stops, before the terminal is touched, without one.
std::string TerminalTypeOf(const char* given) {
  const char* name = given != nullptr ? given : std::getenv("TERM");
  if (name == nullptr || name[0] == '\0') {
    throw TerminalError("TERM is not set: KAVEL TRACKER needs a full-screen terminal");
  }
  return name;
}

bool NoColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

class CursesTerminal::Impl {
 public:
  Impl(FILE* output, FILE* input, const char* terminalType, std::optional<Size> forcedSize);
  ~Impl();

  void Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow);
  std::optional<Key> ReadKey(int timeoutMs);
  void Sleep(int milliseconds);

 private:
  enum class Colours { kNone, kEight, kSixteen };

  void CheckSignals();
  void HandleResize();
  void Render();
  void DrawCell(int column, int row, Cell cell, bool underCursor = false);
  void DrawNotice();
  void Redraw();
  void WaitUntilScreenFits();
  bool TakeTerminalKey(Key key);
  short PairFor(int foreground, int background);
  void ShowCursor(bool visible);

  // First, so that the signal handlers are in place before curses starts and are put back
  // only after it has ended.
  TerminalInput input_;
  FILE* output_;
  SCREEN* screen_ = nullptr;
  Colours colours_ = Colours::kNone;
  std::optional<GlyphTable> glyphs_;
  std::optional<CursorColour> cursorColour_;
  // Set where the terminal's own cursor cannot be seen: the cell under the cursor is drawn in
  // reverse video instead, and `cursorCell_` is where that cell is (screen coordinates).
  bool drawnCursor_ = false;
  std::optional<std::pair<int, int>> cursorCell_;
  // Colour pairs are defined as cells first need them: index foreground * 8 + background.
  std::array<short, 16 * 8> pairs_{};
  short nextPair_ = 1;
  bool tooSmall_ = false;
  // What the program last asked to show, and what is now drawn in the curses window.
  std::optional<ScreenBuffer> wanted_;
  std::optional<ScreenBuffer> drawn_;
  int cursorColumn_ = 0, cursorRow_ = 0;
  int cursorVisible_ = -1;
  // The screen row on the terminal's top row when `drawn_` was drawn.
  int drawnTop_ = 1;
};

CursesTerminal::Impl::Impl(FILE* output, FILE* input, const char* terminalType,
                           std::optional<Size> forcedSize)
    : input_(fileno(input)), output_(output) {
  const std::string type = TerminalTypeOf(terminalType);
  CheckFullScreenType(type, output);
  const bool utf8 = UseLocaleCharacters();
  screen_ = newterm(type.c_str(), output, input);
  if (screen_ == nullptr) throw TerminalError("unknown terminal type \"" + type + "\"");
  set_term(screen_);
  raw();
  noecho();
  nonl();
  // Keys arrive as bytes for KeyDecoder, which also times the escape delay itself.
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  if (forcedSize && !isatty(fileno(output))) resize_term(forcedSize->rows, forcedSize->columns);

  if (has_colors() && !NoColorRequested() && start_color() == OK) {
    colours_ = COLORS >= 16 ? Colours::kSixteen : Colours::kEight;
  }
  glyphs_.emplace(utf8);
  cursorColour_.emplace(output);
  drawnCursor_ = !cursorColour_->IsSet();
  tooSmall_ = !ScreenFitsTerminal();
  if (tooSmall_) DrawNotice();
}

CursesTerminal::Impl::~Impl() {
  if (cursorVisible_ == 0) curs_set(1);
  endwin();
  cursorColour_.reset();
  delscreen(screen_);
  std::fflush(output_);
}

void CursesTerminal::Impl::Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  wanted_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  WaitUntilScreenFits();
  Render();
}

void CursesTerminal::Impl::Render() {
  const ScreenBuffer& screen = *wanted_;
  const int top = FirstShownRow(LINES, cursorRow_);
  if (top != drawnTop_) drawn_.reset();  // every row moves up or down one
  if (!drawn_) cursorCell_.reset();
  const int bottom = std::min(kScreenRows, top + LINES - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      if (!drawn_ || drawn_->At(column, row) != cell) DrawCell(column, row - top + 1, cell);
    }
  }
  drawn_ = screen;
  drawnTop_ = top;
  bool visible = cursorColumn_ >= 1 && cursorColumn_ <= kScreenColumns && cursorRow_ >= top &&
                 cursorRow_ <= bottom;
  if (drawnCursor_) {
    const std::pair<int, int> at{cursorColumn_, cursorRow_};
    if (cursorCell_ && (!visible || *cursorCell_ != at)) {
      DrawCell(cursorCell_->first, cursorCell_->second - top + 1,
               screen.At(cursorCell_->first, cursorCell_->second));
    }
    cursorCell_.reset();
    if (visible) {
      DrawCell(at.first, at.second - top + 1, screen.At(at.first, at.second), true);
      cursorCell_ = at;
    }
  }
  if (visible) wmove(stdscr, cursorRow_ - top, cursorColumn_ - 1);
  ShowCursor(visible && !drawnCursor_);
  wrefresh(stdscr);
}

void CursesTerminal::Impl::ShowCursor(bool visible) {
  if (cursorVisible_ == static_cast<int>(visible)) return;
  curs_set(visible ? 1 : 0);
  cursorVisible_ = visible;
}

// `row` is the terminal's row, 1-based.
void CursesTerminal::Impl::DrawCell(int column, int row, Cell cell, bool underCursor) {
  const int foreground = cell.Foreground();
  const int background = cell.Background();
  attr_t attributes = cell.Blinks() ? A_BLINK : A_NORMAL;
  short pair = 0;
  uint8_t ch = cell.ch;
  bool lowerHalf = false;
  switch (colours_) {
    case Colours::kSixteen:
      pair = PairFor(foreground, background);
      break;
    case Colours::kEight:
      pair = PairFor(foreground & 7, background);
      if (foreground >= 8) attributes |= A_BOLD;
      break;
    case Colours::kNone: {
      const MonochromeCell mono = Monochrome(cell);
      ch = mono.ch;
      lowerHalf = mono.lowerHalf;
      if (mono.bold) attributes |= A_BOLD;
      if (mono.reverse) attributes |= A_REVERSE;
      break;
    }
  }
  const CursesGlyph& glyph = lowerHalf ? glyphs_->LowerHalfOf(ch) : (*glyphs_)[ch];
  if (glyph.solid) attributes ^= A_REVERSE;  // a blank in the foreground colour
  if (underCursor) attributes ^= A_REVERSE;
  if (glyph.line != 0) {
    mvwaddch(stdscr, row - 1, column - 1, glyph.line | attributes | COLOR_PAIR(pair));
    return;
  }
  wchar_t text[2] = {glyph.character, L'\0'};
  cchar_t character;
  setcchar(&character, text, attributes, pair, nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &character);
}

short CursesTerminal::Impl::PairFor(int foreground, int background) {
  short& pair = pairs_[foreground * 8 + background];
  if (pair == 0) {
    if (nextPair_ >= COLOR_PAIRS) return 1;  // out of pairs: only on tiny terminals
    init_pair(nextPair_, kAnsiColour[foreground], kAnsiColour[background]);
    pair = nextPair_++;
  }
  return pair;
}

void CursesTerminal::Impl::DrawNotice() {
  DrawSmallTerminalNotice(A_NORMAL, colours_ != Colours::kNone ? PairFor(7, 0) : 0);
  ShowCursor(false);
  wrefresh(stdscr);
}

void CursesTerminal::Impl::Redraw() {
  if (tooSmall_) {
    DrawNotice();
    return;
  }
  // The curses window still holds what belongs on the terminal: send all of it again.
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

void CursesTerminal::Impl::HandleResize() {
  tooSmall_ = !TakeNewTerminalSize(output_);
  // What the terminal shows after a resize is unknown: clear it and draw everything again.
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_.reset();
  cursorCell_.reset();
  if (tooSmall_) {
    DrawNotice();
  } else if (wanted_) {
    Render();
  } else {
    wrefresh(stdscr);
  }
}

void CursesTerminal::Impl::CheckSignals() {
  input_.CheckStopSignal();
  if (input_.TakeResize()) HandleResize();
}

// Keys that the terminal itself acts on: Ctrl-L always, and while the notice shows every
// key (Ctrl-C leaves, the rest are dropped). True when `key` was taken.
bool CursesTerminal::Impl::TakeTerminalKey(Key key) {
  if (key == Key::Char(kCtrlL)) {
    Redraw();
    return true;
  }
  if (!tooSmall_) return false;
  if (key == Key::Char(kCtrlC)) throw LeaveRequested{};
  return true;
}

void CursesTerminal::Impl::WaitUntilScreenFits() {
  for (;;) {
    CheckSignals();
    if (!tooSmall_) return;
    while (std::optional<Key> key = input_.Take()) TakeTerminalKey(*key);
    input_.Read(kSliceMs);
  }
}

std::optional<Key> CursesTerminal::Impl::ReadKey(int timeoutMs) {
  const int64_t deadline =
      timeoutMs < 0 ? std::numeric_limits<int64_t>::max() : TerminalInput::NowMs() + timeoutMs;
  bool polled = false;
  for (;;) {
    WaitUntilScreenFits();
    while (std::optional<Key> key = input_.Take()) {
      if (!TakeTerminalKey(*key)) return key;
    }
    const int64_t now = TerminalInput::NowMs();
    if (polled && now >= deadline) return std::nullopt;
    input_.Read(static_cast<int>(std::clamp<int64_t>(deadline - now, 0, kSliceMs)));
    polled = true;
  }
}

void CursesTerminal::Impl::Sleep(int milliseconds) {
  const int64_t deadline = TerminalInput::NowMs() + std::max(milliseconds, 0);
  for (;;) {
    WaitUntilScreenFits();
    int64_t left = deadline - TerminalInput::NowMs();
    if (left <= 0) return;
    poll(nullptr, 0, static_cast<int>(std::min<int64_t>(left, kSliceMs)));
  }
}

CursesTerminal::CursesTerminal()
    : impl_(std::make_unique<Impl>(stdout, stdin, nullptr, std::nullopt)) {}

CursesTerminal::CursesTerminal(FILE* output, FILE* input, const std::string& terminalType, int rows,
                               int columns)
    : impl_(std::make_unique<Impl>(output, input, terminalType.c_str(), Size{rows, columns})) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  impl_->Show(screen, cursorColumn, cursorRow);
}

std::optional<Key> CursesTerminal::ReadKey(int timeoutMs) { return impl_->ReadKey(timeoutMs); }

void CursesTerminal::Sleep(int milliseconds) { impl_->Sleep(milliseconds); }

int64_t CursesTerminal::NowMs() { return TerminalInput::NowMs(); }

}  // namespace kavel
