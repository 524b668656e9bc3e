#include "console/console.h"

#include <algorithm>

#include "console/number_format.h"

namespace kavel {
namespace {

constexpr int kInputLineLimit = 126;
// While a long command polls for keys, the screen is handed on at most this often.
constexpr int64_t kPollFlushIntervalMs = 40;
// A loop that polls millions of times a second reads the clock only every this many calls.
constexpr int kMaxPollStride = 4096;

constexpr uint8_t kCtrlA = 1, kCtrlC = 3, kCtrlD = 4, kCtrlF = 6, kTab = 9, kCtrlS = 19;

}  // namespace

void Console::SetTextMode80x25() {
  attr_ = 0x07;
  // The window must be whole again before ClearScreen, which blanks no cell outside it.
  left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
  ClearScreen();
}

void Console::ShowScreenImage(const ScreenBuffer& image) { screen_ = image; }

void Console::ClearScreen() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) screen_.At(column, row) = {' ', attr_};
  }
  cursorColumn_ = left_;
  cursorRow_ = top_;
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  // Refusing bad rectangles keeps the window on the screen, which the cell loops rely on without
  // checking.
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  left_ = left, top_ = top, right_ = right, bottom_ = bottom;
  cursorColumn_ = left_;
  cursorRow_ = top_;
}

void Console::MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
  cursorColumn_ = left_ + column - 1;
  cursorRow_ = top_ + row - 1;
}

void Console::SetTextColor(int n) {
  attr_ = Cell::Attribute(n & 0x0F, Cell{' ', attr_}.Background(), n >= 16);
}

void Console::SetTextBackground(int n) {
  const Cell current{' ', attr_};
  attr_ = Cell::Attribute(current.Foreground(), n & 0x07, current.Blinks());
}

void Console::PutByte(uint8_t byte) {
  screen_.At(cursorColumn_, cursorRow_) = {byte, attr_};
  // The wrap comes right after the last column, so filling the window's bottom right cell already
  // scrolls it.
  if (++cursorColumn_ > right_) NewLine();
}

void Console::NewLine() {
  cursorColumn_ = left_;
  if (++cursorRow_ > bottom_) {
    ScrollWindowUp();
    cursorRow_ = bottom_;
  }
}

void Console::ScrollWindowUp() {
  // Going from the top down reads each row before it is overwritten.
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      screen_.At(column, row) = screen_.At(column, row + 1);
    }
  }
  for (int column = left_; column <= right_; ++column) screen_.At(column, bottom_) = {' ', attr_};
}

void Console::WriteText(std::string_view text, int width) {
  // "12.50" in a width of 8 gets 3 blanks; a text longer than the width is written whole.
  for (int pad = width - static_cast<int>(text.size()); pad > 0; --pad) PutByte(' ');
  for (char c : text) PutByte(static_cast<uint8_t>(c));
}

void Console::WriteText(int64_t value, int width) { WriteText(std::to_string(value), width); }

void Console::WriteAmount(double value, int width) { WriteText(FormatAmount(value), width); }

void Console::WriteLineEnd() { NewLine(); }

void Console::Backspace() {
  if (cursorColumn_ > left_) {
    --cursorColumn_;
  } else if (cursorRow_ > top_) {
    // Steps back over a wrapped edge; at the window's top left the cursor stays and that cell is
    // blanked.
    --cursorRow_;
    cursorColumn_ = right_;
  }
  screen_.At(cursorColumn_, cursorRow_) = {' ', attr_};
}

std::string Console::InputLine(int maxLength, bool masked) {
  // The value is present because ReadLine returns nothing only when ctrlCEnds is set.
  return ReadLine(maxLength, {.masked = masked}).value();
}

std::string Console::InputField(int maxLength, int width, uint8_t fill) {
  return ReadLine(maxLength, {.fieldWidth = width, .fill = fill}).value();
}

std::optional<std::string> Console::InputFieldWithCompletion(int maxLength, int width, uint8_t fill,
                                                             const LineCompletion& complete,
                                                             int offerColour, bool escapeEnds) {
  return ReadLine(maxLength, {.fieldWidth = width,
                              .fill = fill,
                              .escapeEnds = escapeEnds,
                              .complete = &complete,
                              .offerColour = offerColour});
}

std::optional<std::string> Console::InputFieldUnlessEscape(int maxLength, int width, uint8_t fill) {
  return ReadLine(maxLength, {.fieldWidth = width, .fill = fill, .escapeEnds = true});
}

std::optional<std::string> Console::InputLineUnlessCtrlC(int maxLength, bool masked) {
  return ReadLine(maxLength, {.masked = masked, .ctrlCEnds = true});
}

std::optional<std::string> Console::InputLineUnlessEscape(int maxLength) {
  return ReadLine(maxLength, {.escapeEnds = true});
}

// The field's cells on the cursor's row (a field does not wrap).
void Console::FillField(int startColumn, int startRow, uint8_t attr, const LineInput& how) {
  for (int i = 0; i < how.fieldWidth && startColumn + i <= right_; ++i) {
    screen_.At(startColumn + i, startRow) = {how.fill, attr};
  }
}

std::optional<std::string> Console::ReadLine(int maxLength, const LineInput& how) {
  pendingScan_.reset();
  const int startColumn = cursorColumn_, startRow = cursorRow_;
  // The fill looks as the field did: a template's dots stay in the template's colour.
  const uint8_t fillAttr = screen_.At(startColumn, startRow).attr;
  bool fieldFilled = how.fieldWidth <= 0;
  std::string line;
  const auto append = [&](char c) {
    if (!fieldFilled) {
      FillField(startColumn, startRow, fillAttr, how);
      fieldFilled = true;
    }
    line += c;
    PutByte(how.masked ? '*' : static_cast<uint8_t>(c));
  };
  const auto erase = [&] {
    line.pop_back();
    Backspace();
    if (line.size() < static_cast<size_t>(how.fieldWidth)) {
      screen_.At(cursorColumn_, cursorRow_) = {how.fill, fillAttr};
    }
  };
  const auto retype = [&] {
    if (line.size() < previousLine_.size() && line.size() < kInputLineLimit) {
      append(previousLine_[line.size()]);
      return true;
    }
    return false;
  };
  // The line on offer and the cells after the cursor that show the rest of it. Only shown, so
  // the field's cells are put back before each key is handled.
  std::string offered;
  int offerShown = 0;
  const auto hideOffer = [&] {
    for (int i = 0; i < offerShown; ++i) {
      screen_.At(cursorColumn_ + i, cursorRow_) = {how.fill, fillAttr};
    }
    offerShown = 0;
  };
  const auto showOffer = [&] {
    offered.clear();
    if (how.complete == nullptr || line.empty() || cursorRow_ != startRow) return;
    offered = (*how.complete)(line);
    if (offered.size() <= line.size()) {
      offered.clear();
      return;
    }
    const int room = std::min(startColumn + how.fieldWidth, right_ + 1) - cursorColumn_;
    const uint8_t attr = Cell::Attribute(how.offerColour & 0x0F, Cell{' ', fillAttr}.Background());
    offerShown = std::max(std::min(static_cast<int>(offered.size() - line.size()), room), 0);
    for (int i = 0; i < offerShown; ++i) {
      screen_.At(cursorColumn_ + i, cursorRow_) = {static_cast<uint8_t>(offered[line.size() + i]),
                                                   attr};
    }
  };
  for (;;) {
    const Key key = NextTerminalKey();
    const bool take =
        !offered.empty() && (key.ch == kTab || (key.ch == 0 && key.scan == scan::kRight));
    if (key.ch == 0 && !take) continue;  // function and cursor keys do nothing while typing
    hideOffer();
    if (take) {
      const std::string taken = offered;
      while (!line.empty()) erase();
      for (char c : taken.substr(0, kInputLineLimit)) append(c);
      showOffer();
      continue;
    }
    switch (key.ch) {
      case key_code::kEnter:
        // A secret typed behind asterisks is never offered for re-typing on a later line.
        if (!how.masked) previousLine_ = line;
        NewLine();
        if (maxLength >= 0 && line.size() > static_cast<size_t>(maxLength)) line.resize(maxLength);
        return line;
      case key_code::kBackspace:
      case kCtrlS:
        if (!line.empty()) erase();
        break;
      case key_code::kEscape:
        if (how.escapeEnds) return std::nullopt;
        [[fallthrough]];
      case kCtrlA:
        while (!line.empty()) erase();
        break;
      case kCtrlC:
        if (how.ctrlCEnds) return std::nullopt;
        break;
      case kCtrlD:
        retype();
        break;
      case kCtrlF:
        while (retype()) {
        }
        break;
      default:
        if (key.ch >= 32 && line.size() < kInputLineLimit) append(static_cast<char>(key.ch));
        break;
    }
    showOffer();
  }
}

Key Console::NextTerminalKey() {
  // After a key is read the next long loop starts polling afresh.
  pollStride_ = callsUntilAsk_ = 1;
  if (waitingKey_) {
    const Key key = *waitingKey_;
    waitingKey_.reset();
    return key;
  }
  Flush();
  for (;;) {
    if (std::optional<Key> key = terminal_.ReadKey(-1)) return *key;
  }
}

int Console::NextKeyCode(bool eightBitAlt) {
  if (pendingScan_) {
    const uint8_t scanCode = *pendingScan_;
    pendingScan_.reset();
    return scanCode;
  }
  for (;;) {
    Key key = NextTerminalKey();
    if (eightBitAlt && key.eightBitAlt != 0) key = Key::Extended(key.eightBitAlt);
    if (key.ch != 0) return key.ch;
    if (key.scan == 0) continue;  // a character with no code page 437 form is no key here
    pendingScan_ = key.scan;
    return 0;
  }
}

bool Console::AskTerminalForKey(const std::function<void()>& drawProgress) {
  const int64_t now = terminal_.NowMs();
  const int64_t sinceAsked = now - lastKeyPollMs_;
  // Called within the same millisecond: call less often; called slowly: in proportion more.
  if (sinceAsked < 1) {
    pollStride_ = std::min(pollStride_ * 2, kMaxPollStride);
  } else if (sinceAsked > 1) {
    // A stride of 1000 that took 5 ms becomes 200; the floor of 1 keeps the countdown working.
    pollStride_ = static_cast<int>(std::max<int64_t>(pollStride_ / sinceAsked, 1));
  }
  callsUntilAsk_ = pollStride_;
  // Leaves lastKeyPollMs_ alone, so the elapsed time keeps counting from the last real poll.
  if (sinceAsked < 1) return false;
  lastKeyPollMs_ = now;
  if (now - lastPollFlushMs_ >= kPollFlushIntervalMs) {
    drawProgress();
    Flush();
    lastPollFlushMs_ = now;
  }
  waitingKey_ = terminal_.ReadKey(0);
  return waitingKey_.has_value();
}

bool Console::KeyWaitingNow() {
  // A stored key must be reported first, since another ReadKey would overwrite waitingKey_ and
  // lose it.
  if (pendingScan_ || waitingKey_) return true;
  waitingKey_ = terminal_.ReadKey(0);
  return waitingKey_.has_value();
}

void Console::Pause(int milliseconds) {
  // Shows what has been drawn so far before the wait begins.
  Flush();
  terminal_.Sleep(milliseconds);
}

void Console::Flush() { terminal_.Show(screen_, cursorColumn_, cursorRow_); }

}  // namespace kavel
