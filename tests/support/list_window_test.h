#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <span>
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
  // A fresh copy of `entries` and a terminal with no keys typed yet.
  void StartOn(const std::vector<AccountRecord>& entries) {
    WriteAccount(entries);
    terminal_ = ScriptedTerminal();
  }
  // A fresh run of the keys on a fresh copy of `entries`.
  int RunOn(const std::vector<AccountRecord>& entries, std::string_view keys) {
    StartOn(entries);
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
  // Cursor keys pressed in the window: where the cursor ends and which record the first row
  // then shows.
  struct CursorCase {
    std::vector<uint8_t> keys;
    int cursor;
    int firstListed;
  };
  // Each case on a fresh copy of `entries`, in the window `open` types: the record under the
  // cursor, the first of nine listed, and row 4 naming the one under the cursor.
  void ExpectCursorCases(const std::vector<AccountRecord>& entries,
                         const std::function<void()>& open, std::span<const CursorCase> cases) {
    for (const CursorCase& c : cases) {
      StartOn(entries);
      open();
      for (const uint8_t key : c.keys) PressExtended(key);
      EXPECT_EQ(Run(), -1);
      EXPECT_EQ(CursorRecord(), c.cursor) << c.keys.size();
      EXPECT_EQ(ListedRecords().front(), c.firstListed) << c.keys.size();
      EXPECT_EQ(ListedRecords().size(), 9u);
      const std::string number = std::to_string(c.cursor) + " ";
      EXPECT_EQ(Text(8, 7 + static_cast<int>(number.size()), 4), number);
    }
  }
  std::vector<bool> VerifiedFlags() const {
    std::vector<bool> flags;
    const std::vector<AccountRecord> slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i) flags.push_back(slots[i].Verified());
    return flags;
  }
};

}  // namespace kavel::testing
