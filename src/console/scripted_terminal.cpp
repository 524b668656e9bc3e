/*
 * Plays queued keys against a virtual clock, so waiting costs no real time. The queueing methods
 * fill keys_, and ReadKey takes the front key once its poll count or pause allows, moving nowMs_
 * on instead of sleeping.
 */
#include "console/scripted_terminal.h"

namespace kavel {

void ScriptedTerminal::Type(std::string_view keys) {
  for (char c : keys) Press(Key::Char(static_cast<uint8_t>(c)));
}

void ScriptedTerminal::Press(Key key) { keys_.push_back({key, 0}); }

void ScriptedTerminal::PressAfterPolls(Key key, int polls) { keys_.push_back({key, polls}); }

void ScriptedTerminal::Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  shown_ = screen;
  if (keepShown_) shownScreens_.push_back(screen);
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  ++showCount_;
}

std::optional<Key> ScriptedTerminal::ReadKey(int timeoutMs) {
  if (timeoutMs == 0) {
    ++pollCount_;
    ++nowMs_;
  }
  if (keys_.empty()) {
    if (timeoutMs < 0) throw ScriptExhausted();
    nowMs_ += timeoutMs;
    sleptMs_ += timeoutMs;
    return std::nullopt;
  }
  Scripted& next = keys_.front();
  // Each read with a time-out of 0 or more uses up one count, not just a poll; a negative time-out
  // skips the count.
  if (timeoutMs >= 0 && next.pollsBefore > 0) {
    --next.pollsBefore;
    nowMs_ += timeoutMs;
    sleptMs_ += timeoutMs;
    return std::nullopt;
  }
  // With the last key taken at 100 and a pause of 50, the key arrives at 150: at 110, a time-out
  // of 20 gives nothing and 40 gets it.
  const int64_t arrivesMs = lastTakenMs_ + next.pauseMs;
  if (nowMs_ < arrivesMs) {
    if (timeoutMs >= 0 && nowMs_ + timeoutMs < arrivesMs) {
      nowMs_ += timeoutMs;
      sleptMs_ += timeoutMs;
      return std::nullopt;
    }
    sleptMs_ += arrivesMs - nowMs_;
    nowMs_ = arrivesMs;
  }
  const Key key = next.key;
  keys_.pop_front();
  lastTakenMs_ = nowMs_;
  return key;
}

}  // namespace kavel
