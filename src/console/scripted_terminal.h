#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace kavel {

/// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is exhausted") {}
};

/// The terminal of the tests: keys come from a script, sleeping advances a virtual clock,
/// and the last screen shown can be inspected. A poll takes a virtual millisecond, so the
/// console asks on every KeyWaiting and a key can be timed by the number of polls.
class ScriptedTerminal : public Terminal {
 public:
  /// Queues ordinary keys, one per byte (code page 437; "\r" is Enter).
  void Type(std::string_view keys);
  /// Queues one key.
  void Press(Key key);
  void PressExtended(uint8_t scanCode) { Press(Key::Extended(scanCode)); }
  /// Queues a key that a poll (`ReadKey` with time-out 0) sees only after `polls` polls;
  /// a blocking read takes it at once.
  void PressAfterPolls(Key key, int polls);
  /// Queues a key that arrives `milliseconds` of the virtual clock after the key before it was
  /// taken, as a key typed by hand after a pause: polls see nothing until then, and a blocking
  /// read waits (advances the clock) until then.
  void PressAfterPause(Key key, int milliseconds) { keys_.push_back({key, 0, milliseconds}); }
  /// Puts a key in front of every key queued so far.
  void PressFirst(Key key) { keys_.push_front({key, 0}); }

  void Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override;
  std::optional<Key> ReadKey(int timeoutMs) override;
  void Sleep(int milliseconds) override {
    nowMs_ += milliseconds;
    sleptMs_ += milliseconds;
  }
  int64_t NowMs() override { return nowMs_; }

  const ScreenBuffer& Shown() const { return shown_; }
  /// From now on every screen shown is kept, in order.
  void KeepShownScreens() { keepShown_ = true; }
  const std::vector<ScreenBuffer>& ShownScreens() const { return shownScreens_; }
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  int ShowCount() const { return showCount_; }
  /// Time spent sleeping or waiting for a key, polls left out.
  int64_t SleptMs() const { return sleptMs_; }
  int PollCount() const { return pollCount_; }
  bool ScriptDone() const { return keys_.empty(); }

 private:
  struct Scripted {
    Key key;
    int pollsBefore;
    int pauseMs = 0;
  };
  std::deque<Scripted> keys_;
  ScreenBuffer shown_;
  bool keepShown_ = false;
  std::vector<ScreenBuffer> shownScreens_;
  int cursorColumn_ = 1, cursorRow_ = 1;
  int showCount_ = 0;
  int64_t nowMs_ = 0;
  int64_t sleptMs_ = 0;
  int pollCount_ = 0;
  int64_t lastTakenMs_ = 0;  // when the last key was taken
};

}  // namespace kavel
