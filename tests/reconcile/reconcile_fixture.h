#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "support/list_window_test.h"

namespace kavel::testing {

inline constexpr const char* kReconcileKeys =
    "[spacebar] ticks  (T) all entries  (A)dd  (M)odify  (?) explain  (Q)uit";

/// R's window read back from the screen: as every list window, and its rows whole and the
/// status line's items.
class ReconcileWindowTest : public ListWindowTest {
 protected:
  // The list rows 7 to 15, each cut after its last character.
  std::vector<std::string> ListRows() const {
    std::vector<std::string> rows;
    for (int row = 7; row <= 15; ++row) rows.push_back(Trimmed(row));
    return rows;
  }
  // The items of the status line, row 16: its texts between runs of blanks.
  std::vector<std::string> StatusItems() const {
    std::vector<std::string> items;
    const std::string row = Row(16);
    for (size_t at = row.find_first_not_of(' '); at != std::string::npos;) {
      size_t end = row.find("  ", at);
      if (end == std::string::npos) end = row.find_last_not_of(' ') + 1;
      items.push_back(row.substr(at, end - at));
      at = row.find_first_not_of(' ', end);
    }
    return items;
  }
};

}  // namespace kavel::testing
