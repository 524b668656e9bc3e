#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/scripted_terminal.h"

namespace kavel::testing {

/// A scripted terminal that lets a test look at the world each time the program reads a key
/// or shows a screen, for what happens between two keys.
class WatchedTerminal : public ScriptedTerminal {
 public:
  std::function<void()> onRead;
  std::function<void(const ScreenBuffer&)> onShow;

  std::optional<Key> ReadKey(int timeoutMs) override {
    if (onRead) onRead();
    return ScriptedTerminal::ReadKey(timeoutMs);
  }
  void Show(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override {
    if (onShow) onShow(screen);
    ScriptedTerminal::Show(screen, cursorColumn, cursorRow);
  }
};

/// Runs the program on `terminal` in the current directory, today 03/05/87, a space first to
/// end the title screen. Returns the exit code, or -1 when the script ran out.
int RunWatched(WatchedTerminal& terminal, const std::vector<std::string>& arguments = {});

}  // namespace kavel::testing
