#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {

inline constexpr const char* kReconcileKeys =
    "[spacebar] ticks  (T) all entries  (A)dd  (M)odify  (?) explain  (Q)uit";
inline constexpr uint8_t kListCursorAttr = colours::Attr(colours::kBlack, colours::kCyan);

/// R's window read back from the screen: its rows, the records listed, the one under the
/// cursor, the status line's items and the entries' flags.
class ReconcileWindowTest : public ProgramTest {
 protected:
  // A fresh run of the keys on a fresh copy of `entries`.
  int RunOn(const std::vector<AccountRecord>& entries, std::string_view keys) {
    WriteAccount(entries);
    terminal_ = ScriptedTerminal();
    Type(keys);
    return Run();
  }
  std::string Trimmed(int row) const {
    std::string text = Row(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // The list rows 7 to 15, each cut after its last character.
  std::vector<std::string> ListRows() const {
    std::vector<std::string> rows;
    for (int row = 7; row <= 15; ++row) rows.push_back(Trimmed(row));
    return rows;
  }
  // The record numbers of the list rows, and the one under the cursor.
  std::vector<int> ListedRecords() const {
    std::vector<int> records;
    for (int row = 7; row <= 15; ++row) {
      const std::string number = Text(2, 6, row);
      if (number != "     ") records.push_back(std::stoi(number));
    }
    return records;
  }
  int CursorRecord() const {
    for (int row = 7; row <= 15; ++row) {
      if (At(2, row).attr == kListCursorAttr) return std::stoi(Text(2, 6, row));
    }
    return 0;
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
  std::vector<bool> VerifiedFlags() const {
    std::vector<bool> flags;
    const std::vector<AccountRecord> slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i) flags.push_back(slots[i].Verified());
    return flags;
  }
};

}  // namespace kavel::testing
