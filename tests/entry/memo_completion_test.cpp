#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

class MemoCompletionTest : public ProgramTest {
 protected:
  static std::vector<AccountRecord> Sample() {
    return {Cheque(101, "03/01/87", 40, "Groceries"), Deposit("03/02/87", 500, "Salary"),
            Cheque(102, "03/03/87", 12, "GROCERY store"), Cheque(103, "03/04/87", 7, "Gas")};
  }
  // A new cheque of $5 on a fresh copy of the sample, with `memoKeys` typed in its memo field.
  void AddWithMemo(std::string_view memoKeys) {
    WriteAccount(Sample());
    terminal_ = ScriptedTerminal();
    Type("A\r\r5\r");
    Type(memoKeys);
  }
  std::string MemoOfSlot(size_t slot) const { return Slots().at(slot).Memo(); }
};

TEST_F(MemoCompletionTest, TheHighestNumberedMemoThatStartsSoIsOfferedInDarkGrey) {
  const struct {
    const char* typed;
    const char* offered;  // the rest shown after the typed text; the template's dots follow
  } cases[] = {
      {"g", "as"},            // record 4, the highest of three
      {"gro", "CERY store"},  // record 3 as it is written, over record 1
      {"GROCERI", "es"},      //
      {"gasx", ""},           // no memo starts so
      {"roc", ""},            // a memo must start with it
      {"gas", ""},            // all of it typed: nothing more to offer
  };
  for (const auto& c : cases) {
    AddWithMemo(c.typed);
    EXPECT_EQ(Run(), -1) << c.typed;
    const int column = 34 + static_cast<int>(std::string_view(c.typed).size());
    const int end = column + static_cast<int>(std::string_view(c.offered).size());
    EXPECT_EQ(Text(34, column - 1, 7), c.typed) << c.typed;
    EXPECT_EQ(ColourAt(column - 1, 7), kWhite) << c.typed;
    for (int at = column; at < end; ++at) EXPECT_EQ(ColourAt(at, 7), kDarkGrey) << c.typed;
    if (end > column) {
      EXPECT_EQ(Text(column, end - 1, 7), c.offered);
    }
    EXPECT_EQ(Text(end, 63, 7), std::string(static_cast<size_t>(64 - end), '.')) << c.typed;
    EXPECT_EQ(ColourAt(end, 7), kLightGrey) << c.typed;
  }
}

TEST_F(MemoCompletionTest, TabOrRightTakesTheOfferAsItIsWritten) {
  for (const bool right : {false, true}) {
    AddWithMemo("gro");
    if (right) {
      PressExtended(scan::kRight);
    } else {
      Type("\t");
    }
    Type("\rnq");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(MemoOfSlot(5), "GROCERY store") << right;
  }
  // Typing goes on after what was taken, and is offered again.
  AddWithMemo("groceri\t!");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(34, 63, 7), "Groceries!....................");
  EXPECT_EQ(ColourAt(34, 7), kWhite);
  AddWithMemo("groceri\t!\rnq");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(MemoOfSlot(5), "Groceries!");
}

TEST_F(MemoCompletionTest, WhatIsOnlyOfferedIsNeverStored) {
  const struct {
    const char* keys;
    const char* memo;
  } cases[] = {
      {"gro\r", "gro"},
      {"groc\b\r", "gro"},
      {"gro\x01sal\r", "sal"},  // Ctrl-A erases the line and its offer
      {"\t\r", ""},             // nothing typed, nothing offered
      {"x\t\r", "x"},           // nothing offered, Tab does nothing
  };
  for (const auto& c : cases) {
    AddWithMemo(std::string(c.keys) + "nq");
    EXPECT_EQ(Run(), -1) << c.keys;
    EXPECT_EQ(MemoOfSlot(5), c.memo) << c.keys;
    EXPECT_EQ(Slots().size(), 6u);
  }
  // The next entry is offered the memo just added.
  WriteAccount(Sample());
  terminal_ = ScriptedTerminal();
  Type("A\r\r5\rTaxi\rn\r\r6\rt");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(34, 37, 7), "taxi");
  EXPECT_EQ(ColourAt(35, 7), kDarkGrey);
}

TEST_F(MemoCompletionTest, MOffersTheSameInItsMemoField) {
  WriteAccount(Sample());
  terminal_ = ScriptedTerminal();
  Type("M\r\r\rsa");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(34, 40, 7), "salary ");
  EXPECT_EQ(ColourAt(36, 7), kDarkGrey);
  EXPECT_EQ(Text(40, 76, 7), std::string(37, ' '));

  WriteAccount(Sample());
  terminal_ = ScriptedTerminal();
  Type("M\r\r\rsa\t\r\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(MemoOfSlot(4), "Salary");
  // Not taken: what is typed, as M keeps it.
  WriteAccount(Sample());
  terminal_ = ScriptedTerminal();
  Type("M\r\r\rsa\r\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(MemoOfSlot(4), "sa");
}

}  // namespace
}  // namespace kavel::testing
