#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/cp437_stand_ins.h"
#include "console/key_decoder.h"
#include "console/terminal_fit.h"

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

constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kCtrlL = 12;

bool NamesUtf8(const char* locale) {
  if (locale == nullptr) return false;
  std::string name;
  for (const char* c = locale; *c != '\0'; ++c) {
    if (*c != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return name.find("utf8") != std::string::npos;
}

/// Takes the character set from the environment and tells whether it is UTF-8. Only the
/// character type is taken: numbers keep the "C" locale's decimal point everywhere.
bool UseLocaleCharacters() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  // The locale asked for is not installed (common on fresh systems and in containers):
  // a name that says UTF-8 is still the terminal's encoding, so draw in UTF-8 all the same.
  const char* requested = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    requested = std::getenv(variable);
    if (requested != nullptr && requested[0] != '\0') break;
  }
  if (NamesUtf8(requested) && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) return true;
  std::setlocale(LC_CTYPE, "C");
  return false;
}

/// The line-drawing character of the terminal (valid once the terminal is set up).
chtype LineCharacter(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::kNone:
      return 0;
    case LineGlyph::kHorizontal:
      return ACS_HLINE;
    case LineGlyph::kVertical:
      return ACS_VLINE;
    case LineGlyph::kUpperLeft:
      return ACS_ULCORNER;
    case LineGlyph::kUpperRight:
      return ACS_URCORNER;
    case LineGlyph::kLowerLeft:
      return ACS_LLCORNER;
    case LineGlyph::kLowerRight:
      return ACS_LRCORNER;
    case LineGlyph::kTeeRight:
      return ACS_LTEE;
    case LineGlyph::kTeeLeft:
      return ACS_RTEE;
    case LineGlyph::kTeeDown:
      return ACS_TTEE;
    case LineGlyph::kTeeUp:
      return ACS_BTEE;
    case LineGlyph::kCross:
      return ACS_PLUS;
    case LineGlyph::kBlock:
      return ACS_BLOCK;
    case LineGlyph::kBoard:
      return ACS_BOARD;
    case LineGlyph::kCheckerBoard:
      return ACS_CKBOARD;
    case LineGlyph::kScanLine1:
      return ACS_S1;
    case LineGlyph::kScanLine9:
      return ACS_S9;
    case LineGlyph::kDiamond:
      return ACS_DIAMOND;
    case LineGlyph::kBullet:
      return ACS_BULLET;
    case LineGlyph::kDegree:
      return ACS_DEGREE;
    case LineGlyph::kPlusMinus:
      return ACS_PLMINUS;
    case LineGlyph::kLessEqual:
      return ACS_LEQUAL;
    case LineGlyph::kGreaterEqual:
      return ACS_GEQUAL;
    case LineGlyph::kPi:
      return ACS_PI;
    case LineGlyph::kArrowLeft:
      return ACS_LARROW;
    case LineGlyph::kArrowRight:
      return ACS_RARROW;
    case LineGlyph::kArrowUp:
      return ACS_UARROW;
    case LineGlyph::kArrowDown:
      return ACS_DARROW;
  }
  return 0;
}

/// True when the locale's character set can write `character` in one cell.
bool LocaleDraws(wchar_t character) {
  std::mbstate_t state{};
  std::array<char, MB_LEN_MAX> bytes;
  return std::wcrtomb(bytes.data(), character, &state) != static_cast<size_t>(-1) &&
         wcwidth(character) == 1;
}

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
  static int64_t NowMs();

 private:
  enum class Colours { kNone, kEight, kSixteen };

  // How one code page 437 byte is drawn: a character of the locale, or one of the
  // terminal's line-drawing set when `line` is not 0.
  struct Glyph {
    wchar_t character;
    chtype line;
  };

  void CheckSignals();
  void HandleResize();
  void TakeSize();
  void Render();
  void DrawCell(int column, int row, Cell cell);
  void DrawNotice();
  void Redraw();
  void WaitUntilScreenFits();
  bool TakeTerminalKey(Key key);
  void TimeOutEscape();
  short PairFor(int foreground, int background);
  void ReadBytes(int waitMs);
  void ChooseGlyphs(bool utf8);

  SignalHandlers signals_;
  FILE* output_;
  int inputFd_;
  SCREEN* screen_ = nullptr;
  Colours colours_ = Colours::kNone;
  std::array<Glyph, 256> glyphs_{};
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
  KeyDecoder decoder_;
  int64_t lastByteMs_ = 0;
};

CursesTerminal::Impl::Impl(FILE* output, FILE* input, const char* terminalType,
                           std::optional<Size> forcedSize)
    : output_(output), inputFd_(fileno(input)) {
  const std::string type = TerminalTypeOf(terminalType);
  const bool utf8 = UseLocaleCharacters();
  screen_ = newterm(type.c_str(), output, input);
  if (screen_ == nullptr) throw TerminalError("unknown terminal type \"" + type + "\"");
  set_term(screen_);
  // Nothing has been written yet: a terminal that cannot place the cursor (dumb, a printing
  // terminal) is given back untouched.
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    delscreen(screen_);
    throw TerminalError("the terminal type \"" + type +
                        "\" cannot place the cursor: KAVEL TRACKER needs a full-screen terminal");
  }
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
  ChooseGlyphs(utf8);
  TakeSize();
  if (tooSmall_) DrawNotice();
}

void CursesTerminal::Impl::ChooseGlyphs(bool utf8) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto unicode = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    if (utf8) {
      glyphs_[byte] = {wcwidth(unicode) == 1 ? unicode : L'?', 0};
      continue;
    }
    // Another character set: the locale's own character where it has one (a Latin-1
    // terminal shows its accented letters), else the terminal's line drawing, else ASCII.
    const StandIn standIn = Cp437StandIn(static_cast<uint8_t>(byte));
    if (unicode >= 0x80 && LocaleDraws(unicode)) {
      glyphs_[byte] = {unicode, 0};
    } else if (standIn.line != LineGlyph::kNone) {
      glyphs_[byte] = {L' ', LineCharacter(standIn.line)};
    } else {
      glyphs_[byte] = {static_cast<wchar_t>(standIn.ascii), 0};
    }
  }
}

CursesTerminal::Impl::~Impl() {
  if (cursorVisible_ == 0) curs_set(1);
  endwin();
  delscreen(screen_);
  std::fflush(output_);
}

void CursesTerminal::Impl::TakeSize() { tooSmall_ = !ScreenFits(LINES, COLS); }

void CursesTerminal::Impl::Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  wanted_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  if (resized) HandleResize();
  WaitUntilScreenFits();
  Render();
}

void CursesTerminal::Impl::Render() {
  const ScreenBuffer& screen = *wanted_;
  const int top = FirstShownRow(LINES, cursorRow_);
  if (top != drawnTop_) drawn_.reset();  // every row moves up or down one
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
  if (visible) wmove(stdscr, cursorRow_ - top, cursorColumn_ - 1);
  if (cursorVisible_ != static_cast<int>(visible)) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
  }
  wrefresh(stdscr);
}

// `row` is the terminal's row, 1-based.
void CursesTerminal::Impl::DrawCell(int column, int row, Cell cell) {
  int foreground = cell.attr & 0x0F;
  int background = (cell.attr >> 4) & 0x07;
  bool bright = foreground >= 8;
  attr_t attributes = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  Glyph glyph = glyphs_[cell.ch];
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
      if (!bright && foreground == background) glyph = {L' ', 0};
      break;
  }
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
  wattrset(stdscr, A_NORMAL);
  if (colours_ != Colours::kNone) wcolor_set(stdscr, PairFor(7, 0), nullptr);
  werase(stdscr);
  const std::vector<std::string> lines = SmallTerminalNotice(LINES, COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row) {
    mvwaddstr(stdscr, row, 0, lines[row].c_str());
  }
  wattrset(stdscr, A_NORMAL);
  if (cursorVisible_ != 0) {
    curs_set(0);
    cursorVisible_ = 0;
  }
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

void CursesTerminal::Impl::TimeOutEscape() {
  if (decoder_.Incomplete() && NowMs() - lastByteMs_ >= kEscapeDelayMs) decoder_.TimeOut();
}

void CursesTerminal::Impl::WaitUntilScreenFits() {
  for (;;) {
    CheckSignals();
    if (!tooSmall_) return;
    TimeOutEscape();
    while (std::optional<Key> key = decoder_.Take()) TakeTerminalKey(*key);
    ReadBytes(decoder_.Incomplete() ? kEscapeDelayMs : kSliceMs);
  }
}

std::optional<Key> CursesTerminal::Impl::ReadKey(int timeoutMs) {
  const int64_t deadline =
      timeoutMs < 0 ? std::numeric_limits<int64_t>::max() : NowMs() + timeoutMs;
  bool polled = false;
  for (;;) {
    WaitUntilScreenFits();
    while (std::optional<Key> key = decoder_.Take()) {
      if (!TakeTerminalKey(*key)) return key;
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
    WaitUntilScreenFits();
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
