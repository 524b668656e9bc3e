#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {

/// The colours of the entry under a list window's cursor.
inline constexpr uint8_t kListCursorAttr = colours::Attr(colours::kBlack, colours::kCyan);

/// A list window over the main screen (L's, R's) read back from the screen: its rows, the
/// records listed and the one under the cursor, and the entries' flags in the file.
class ListWindowTest : public ProgramTest {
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
  // The record numbers of the list rows 7 to 15; a row of text names none.
  std::vector<int> ListedRecords() const {
    std::vector<int> records;
    for (int row = 7; row <= 15; ++row) {
      const std::string number = Text(2, 6, row);
      if (number.find_first_not_of(' ') != std::string::npos && isdigit(number.back())) {
        records.push_back(std::stoi(number));
      }
    }
    return records;
  }
  int CursorRecord() const {
    for (int row = 7; row <= 15; ++row) {
      if (At(2, row).attr == kListCursorAttr) return std::stoi(Text(2, 6, row));
    }
    return 0;
  }
  std::vector<bool> VerifiedFlags() const {
    std::vector<bool> flags;
    const std::vector<AccountRecord> slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i) flags.push_back(slots[i].Verified());
    return flags;
  }
};

}  // namespace kavel::testing
