/*
 * Checks whether a terminal can hold the screen, picks the screen row that goes on top, and wraps
 * the notice greedily, word by word, for terminals that are too small.
 */
#include "console/terminal_fit.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "console/screen_buffer.h"

namespace kavel {

bool ScreenFits(int rows, int columns) {
  return columns >= kScreenColumns && rows >= kScreenRows - 1;
}

int FirstShownRow(int rows, int cursorRow) {
  return rows == kScreenRows - 1 && cursorRow == kScreenRows ? 2 : 1;
}

std::vector<std::string> SmallTerminalNotice(int rows, int columns) {
  const std::string text = "KAVEL TRACKER needs a terminal of at least 80x24 (this one is " +
                           std::to_string(columns) + "x" + std::to_string(rows) +
                           "). Enlarge it, or press Ctrl-C to leave.";
  // At least 1: with a width of 0 the cutting loop below would take empty pieces for ever.
  const size_t width = static_cast<size_t>(std::max(columns - 1, 1));
  std::vector<std::string> lines;
  std::string line;
  const auto endLine = [&] {
    if (!line.empty()) lines.push_back(std::exchange(line, std::string()));
  };
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word(text.data() + start, end - start);
    start = end + 1;
    // A word wider than the terminal is cut into pieces of the whole width.
    while (word.size() > width) {
      // The line begun so far goes out first, to keep the order: at 5 columns KAVEL leaves "L"
      // pending, which must precede "TRAC".
      endLine();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) endLine();
    if (!line.empty()) line += ' ';
    line += word;
  }
  endLine();
  return lines;
}

}  // namespace kavel
