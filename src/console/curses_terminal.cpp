#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string_view>

#include "console/cp437.h"
#include "console/key_decoder.h"

namespace kavel {

namespace {

// A signal handler can reach nothing but static storage, so these two flags are the
// program's only mutable globals. The handlers set them; the terminal reads them between
// waits and acts outside the handler.
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t resized = 0;

void OnStopSignal(int signalNumber) { pendingSignal = signalNumber; }
void OnResize(int) { resized = 1; }

struct Size {
  int rows;
  int columns;
};

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Waits are cut into slices this long so that signals are noticed soon.
constexpr int kSliceMs = 50;

// Colour n of a screen cell is drawn as ANSI colour kAnsiColour[n].
constexpr std::array<short, 16> kAnsiColour = {0, 4,  2,  6,  1, 5,  3,  7,
                                               8, 12, 10, 14, 9, 13, 11, 15};

/// Installs the handlers before ncurses starts (ncurses then keeps its own out of the way)
/// and puts the previous ones back on destruction.
class SignalHandlers {
 public:
  SignalHandlers() {
    pendingSignal = 0;
    resized = 0;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
      Install(kStopSignals[i], OnStopSignal, previous_[i]);
    }
    Install(SIGWINCH, OnResize, previous_[std::size(kStopSignals)]);
  }
  ~SignalHandlers() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
      sigaction(kStopSignals[i], &previous_[i], nullptr);
    }
    sigaction(SIGWINCH, &previous_[std::size(kStopSignals)], nullptr);
  }
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

 private:
  static void Install(int signalNumber, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // poll() still returns early; ncurses' writes go on
    sigaction(signalNumber, &action, &previous);
  }
  std::array<struct sigaction, std::size(kStopSignals) + 1> previous_{};
};

/// Makes sure wide characters are encoded as UTF-8. Only the character type is taken from
/// the environment: numbers keep the "C" locale's decimal point everywhere.
void UseUtf8Characters() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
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
  static int64_t NowMs();

 private:
  enum class Colours { kNone, kEight, kSixteen };

  void CheckSignals();
  void HandleResize();
  void TakeSize();
  void Render();
  void DrawCell(int column, int row, Cell cell);
  void DrawNotice();
  short PairFor(int foreground, int background);
  void ReadBytes(int waitMs);

  SignalHandlers signals_;
  FILE* output_;
  int inputFd_;
  SCREEN* screen_ = nullptr;
  Colours colours_ = Colours::kNone;
  std::array<wchar_t, 256> glyphs_{};
  // Colour pairs are defined as cells first need them: index foreground * 8 + background.
  std::array<short, 16 * 8> pairs_{};
  short nextPair_ = 1;
  bool tooSmall_ = false;
  // What the program last asked to show, and what is now drawn in the curses window.
  std::optional<ScreenBuffer> wanted_;
  std::optional<ScreenBuffer> drawn_;
  int cursorColumn_ = 0, cursorRow_ = 0;
  int cursorVisible_ = -1;
  KeyDecoder decoder_;
  int64_t lastByteMs_ = 0;
};

CursesTerminal::Impl::Impl(FILE* output, FILE* input, const char* terminalType,
                           std::optional<Size> forcedSize)
    : output_(output), inputFd_(fileno(input)) {
  UseUtf8Characters();
  screen_ = newterm(terminalType, output, input);
  if (screen_ == nullptr) {
    const char* name = terminalType != nullptr ? terminalType : std::getenv("TERM");
    throw TerminalError(std::string("cannot use the terminal (type \"") +
                        (name != nullptr ? name : "") + "\")");
  }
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
  for (int byte = 0; byte < 256; ++byte) {
    auto glyph = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    glyphs_[byte] = wcwidth(glyph) == 1 ? glyph : L'?';
  }
  TakeSize();
  if (tooSmall_) DrawNotice();
}

CursesTerminal::Impl::~Impl() {
  if (cursorVisible_ == 0) curs_set(1);
  endwin();
  delscreen(screen_);
  std::fflush(output_);
}

void CursesTerminal::Impl::TakeSize() { tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns; }

void CursesTerminal::Impl::Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  wanted_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  if (resized) HandleResize();
  if (!tooSmall_) Render();
}

void CursesTerminal::Impl::Render() {
  const ScreenBuffer& screen = *wanted_;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      if (!drawn_ || drawn_->At(column, row) != cell) DrawCell(column, row, cell);
    }
  }
  drawn_ = screen;
  bool visible = cursorColumn_ >= 1 && cursorColumn_ <= kScreenColumns && cursorRow_ >= 1 &&
                 cursorRow_ <= kScreenRows;
  if (visible) wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
  if (cursorVisible_ != static_cast<int>(visible)) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
  }
  wrefresh(stdscr);
}

void CursesTerminal::Impl::DrawCell(int column, int row, Cell cell) {
  int foreground = cell.attr & 0x0F;
  int background = (cell.attr >> 4) & 0x07;
  bool bright = foreground >= 8;
  attr_t attributes = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  wchar_t glyph = glyphs_[cell.ch];
  switch (colours_) {
    case Colours::kSixteen:
      pair = PairFor(foreground, background);
      break;
    case Colours::kEight:
      pair = PairFor(foreground & 7, background);
      if (bright) attributes |= A_BOLD;
      break;
    case Colours::kNone:
      if (bright) attributes |= A_BOLD;
      if (background != 0) attributes |= A_REVERSE;
      // Text in its own background colour is invisible on a colour screen too.
      if (!bright && foreground == background) glyph = L' ';
      break;
  }
  wchar_t text[2] = {glyph, L'\0'};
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
  wattrset(stdscr, A_NORMAL);
  if (colours_ != Colours::kNone) wcolor_set(stdscr, PairFor(7, 0), nullptr);
  werase(stdscr);
  std::string notice = "Please enlarge the terminal to 80x25 (it is " + std::to_string(COLS) + "x" +
                       std::to_string(LINES) + ").";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), std::max(COLS - 1, 0));
  wattrset(stdscr, A_NORMAL);
  if (cursorVisible_ != 0) {
    curs_set(0);
    cursorVisible_ = 0;
  }
  wrefresh(stdscr);
}

void CursesTerminal::Impl::HandleResize() {
  resized = 0;
  winsize size{};
  if (ioctl(fileno(output_), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  TakeSize();
  // What the terminal shows after a resize is unknown: clear it and draw everything again.
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_.reset();
  if (tooSmall_) {
    DrawNotice();
  } else if (wanted_) {
    Render();
  } else {
    wrefresh(stdscr);
  }
}

void CursesTerminal::Impl::CheckSignals() {
  if (pendingSignal != 0) throw TerminalSignal{pendingSignal};
  if (resized) HandleResize();
}

std::optional<Key> CursesTerminal::Impl::ReadKey(int timeoutMs) {
  const int64_t deadline =
      timeoutMs < 0 ? std::numeric_limits<int64_t>::max() : NowMs() + timeoutMs;
  bool polled = false;
  for (;;) {
    CheckSignals();
    while (std::optional<Key> key = decoder_.Take()) {
      // Keys typed while the screen cannot be seen are dropped, not acted on blindly.
      if (!tooSmall_) return key;
    }
    int64_t now = NowMs();
    if (decoder_.Incomplete() && now - lastByteMs_ >= kEscapeDelayMs) {
      decoder_.TimeOut();
      continue;
    }
    if (polled && now >= deadline) return std::nullopt;
    int64_t wait = std::min<int64_t>(kSliceMs, std::max<int64_t>(deadline - now, 0));
    if (decoder_.Incomplete()) wait = std::min(wait, lastByteMs_ + kEscapeDelayMs - now);
    ReadBytes(static_cast<int>(wait));
    polled = true;
  }
}

void CursesTerminal::Impl::ReadBytes(int waitMs) {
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

void CursesTerminal::Impl::Sleep(int milliseconds) {
  const int64_t deadline = NowMs() + std::max(milliseconds, 0);
  for (;;) {
    CheckSignals();
    int64_t left = deadline - NowMs();
    if (left <= 0) return;
    poll(nullptr, 0, static_cast<int>(std::min<int64_t>(left, kSliceMs)));
  }
}

int64_t CursesTerminal::Impl::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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

int64_t CursesTerminal::NowMs() { return Impl::NowMs(); }

}  // namespace kavel
