#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_buffer.h"
#include "console/terminal.h"

namespace kavel {

/// The text console every command draws on: an 80x25 cell buffer with a current attribute,
/// a cursor and a window, and the keyboard. Positions are 1-based (column, row), relative to
/// the window unless said otherwise. Text is code page 437 bytes.
class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  /// Selects 80x25 text: whole-screen window, light grey on black, screen cleared.
  void SetTextMode80x25();
  /// Replaces all 2,000 cells; cursor and attribute stay.
  void ShowScreenImage(const ScreenBuffer& image);
  /// Blanks the window in the current attribute; cursor to its top left.
  void ClearScreen();
  /// Screen coordinates; an invalid rectangle is ignored. Cursor to the window's top left.
  void SetWindow(int left, int top, int right, int bottom);
  /// Ignored when outside the window.
  void MoveCursor(int column, int row);
  /// Foreground n below 16; from 16 up, foreground n mod 16 with blink.
  void SetTextColor(int n);
  /// Background n mod 8.
  void SetTextBackground(int n);

  /// Writes at the cursor in the current attribute, right-aligned in `width` when the text is
  /// shorter. Every byte is drawn as its glyph; text wraps at the window's right edge and a
  /// new line below the window's last row scrolls the window.
  void WriteText(std::string_view text, int width = 0);
  /// Writes a whole number in decimal.
  void WriteText(int64_t value, int width = 0);
  void WriteText(char) = delete;  // a character is text: write std::string(1, c)
  /// Writes an amount fixed-point with two decimals (a minus sign for negatives).
  void WriteAmount(double value, int width = 0);
  /// Moves the cursor to the start of the next row, scrolling the window at its bottom.
  void WriteLineEnd();

  /// Echoed line input at the cursor (asterisks instead of the characters when `masked`).
  /// At most 126 characters; the result is cut to `maxLength`.
  std::string InputLine(int maxLength, bool masked = false);
  /// InputLine over a field of `width` cells from the cursor that shows an old value or a
  /// template: from the first key that changes the line, every cell of the field not typed
  /// shows `fill` (in the attribute of the field's first cell), so nothing of the old value is
  /// left beside the new one.
  std::string InputField(int maxLength, int width, uint8_t fill);
  /// What a line being typed may become: the whole line offered for the text typed so far
  /// (starting with it, letters in either case), or empty for none.
  using LineCompletion = std::function<std::string(std::string_view typed)>;
  /// InputField that shows the rest of the line `complete` offers after the cursor, in colour
  /// `offerColour` on the field's background, without storing it: Tab or Right takes the
  /// offered line as it is written, and typing goes on from its end. With `escapeEnds`, Esc
  /// ends it with no line at all instead of erasing it.
  std::optional<std::string> InputFieldWithCompletion(int maxLength, int width, uint8_t fill,
                                                      const LineCompletion& complete,
                                                      int offerColour, bool escapeEnds);
  /// InputField, except that Esc ends it with no line at all instead of erasing it.
  std::optional<std::string> InputFieldUnlessEscape(int maxLength, int width, uint8_t fill);
  /// InputLine, except that Ctrl-C ends it with no line at all.
  std::optional<std::string> InputLineUnlessCtrlC(int maxLength, bool masked);
  /// InputLine, except that Esc ends it with no line at all instead of erasing it.
  std::optional<std::string> InputLineUnlessEscape(int maxLength);
  /// Waits for one key, no echo: an ordinary key gives its byte; an extended key gives 0,
  /// and the next call its scan code.
  int GetKey() { return NextKeyCode(false); }
  /// GetKey for the command loop, where no text is typed: a character that a terminal makes
  /// of Alt and a letter in 8 bits (`Key::eightBitAlt`) comes as that Alt key.
  int GetCommandKey() { return NextKeyCode(true); }
  /// True when a key is waiting. Cheap enough for every step of a long loop: however often
  /// it is called, the terminal is asked about once a millisecond (in between the answer is
  /// no), and the screen is handed on at most every few tens of milliseconds.
  bool KeyWaiting() {
    return KeyWaiting([] {});
  }
  /// The same; `drawProgress` is called right before the screen is handed on, so a display
  /// that changes on every step costs nothing between refreshes.
  template <typename Draw>
  bool KeyWaiting(Draw&& drawProgress) {
    if (pendingScan_ || waitingKey_) return true;
    if (--callsUntilAsk_ > 0) return false;
    return AskTerminalForKey(drawProgress);
  }
  /// True when a key is waiting, asking the terminal whatever the last call was: for a
  /// check made once, after a loop, that must see a key that came in just now.
  bool KeyWaitingNow();
  void Pause(int milliseconds);

  /// The cursor, relative to the window.
  int WhereX() const { return cursorColumn_ - left_ + 1; }
  int WhereY() const { return cursorRow_ - top_ + 1; }
  uint8_t TextAttr() const { return attr_; }
  const ScreenBuffer& Screen() const { return screen_; }
  /// Hands the screen to the terminal now.
  void Flush();

 private:
  void PutByte(uint8_t byte);
  void NewLine();
  void ScrollWindowUp();
  /// How ReadLine echoes and what ends it.
  struct LineInput {
    bool masked = false;
    int fieldWidth = 0;  // cells from the start that show `fill` where nothing is typed
    uint8_t fill = ' ';
    bool ctrlCEnds = false;
    bool escapeEnds = false;
    const LineCompletion* complete = nullptr;
    int offerColour = 0;
  };
  std::optional<std::string> ReadLine(int maxLength, const LineInput& how);
  void FillField(int startColumn, int startRow, uint8_t attr, const LineInput& how);
  void Backspace();
  /// The next key: the one a poll saw, else one read from the terminal (waiting for it).
  Key NextTerminalKey();
  int NextKeyCode(bool eightBitAlt);
  bool AskTerminalForKey(const std::function<void()>& drawProgress);

  Terminal& terminal_;
  ScreenBuffer screen_;
  uint8_t attr_ = 0x07;
  // Window and cursor in screen coordinates.
  int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
  int cursorColumn_ = 1, cursorRow_ = 1;
  std::optional<Key> waitingKey_;       // polled by KeyWaiting, not yet read
  std::optional<uint8_t> pendingScan_;  // second half of an extended key
  std::string previousLine_;            // for Ctrl-D and Ctrl-F in InputLine
  int64_t lastPollFlushMs_ = 0;
  // KeyWaiting asks the terminal every `pollStride_` calls; the stride adapts so that this
  // is about once a millisecond.
  int64_t lastKeyPollMs_ = INT64_MIN / 2;
  int pollStride_ = 1;
  int callsUntilAsk_ = 1;
};

}  // namespace kavel
