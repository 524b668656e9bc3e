#include "sort/sort_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal.h"
#include "core/account_header.h"
#include "core/clock.h"
#include "core/file_names.h"
#include "core/program_state.h"
#include "core/screen_ops.h"
#include "core/sort_type.h"
#include "sort/reference_sort.h"
#include "sort/sort_key.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

// The real program, and for the screen while the sort runs (the loop repaints it after) the
// command itself on a state opened as start-up opens it.
class SortCommandTest : public ProgramTest {
 protected:
  void OpenDirectly() {
    SetFileNames(state_);
    GetToday(clock_, state_.TodayDate, state_.CurrentYear);
    ReadHeader(state_);
    state_.CurrentRecord = state_.RecordCount;
    PaintMainScreen(state_);
    console_.SetTextColor(kYellow);
  }
  std::vector<int16_t> SeqNos() const {
    std::vector<int16_t> seqNos;
    const std::vector<AccountRecord> slots = Slots();
    for (size_t k = 1; k < slots.size(); ++k) seqNos.push_back(slots[k].SeqNo());
    return seqNos;
  }
  void PressF2(std::string_view letter) {
    PressExtended(scan::kF2);
    Type(letter);
  }

  Console console_{terminal_};
  ProgramState state_{console_, clock_, SystemFileSystem()};
};

TEST_F(SortCommandTest, ThePromptAsksForTheKeyInYellowWithF2Marked) {
  WriteAccount({Cheque(101, "03/05/87", 5)});
  PressExtended(scan::kF2);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(20), "│ (A)mount (C)heck (D)ate (M)emo (S)tatus (O)riginal (Q)uit? " +
                         std::string(18, ' ') + "│");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(ColourAt(29, 22), kLightGreen + kBlinking);  // blinking light green
  EXPECT_EQ(terminal_.CursorColumn(), 62);
  EXPECT_EQ(terminal_.CursorRow(), 20);
}

// What the command leaves before the loop repaints: its line on row 20, " QuickSort" over the
// box's label, and the last pass's numbers in the cleared value field.
TEST_F(SortCommandTest, WhileSortingTheLineAndQuickSortAndTheLastPassShow) {
  const struct {
    const char* letter;
    const char* line;
    const char* name;
    Real48 code;
  } cases[] = {
      {"a", "Sorting by AMOUNT, one moment ... ", "AMOUNT", sort_type::kAmount},
      {"D", "Sorting by DATE, one moment ... ", "DATE", sort_type::kDate},
      {"c", "Sorting by CHECK, one moment ... ", "CHECK", sort_type::kCheck},
      {"S", "Sorting by STATUS, one moment ... ", "STATUS", sort_type::kStatus},
      {"o", "Sorting to ORIGINAL order, one moment ... ", "ORIGINAL", sort_type::kOriginal},
      {"m", "Sorting by MEMO, one moment ... ", "MEMO", sort_type::kMemo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    WriteAccount({Cheque(101, "03/05/87", 5)}, {.sortType = sort_type::kAborted});
    OpenDirectly();
    terminal_.Type(c.letter);
    SortCommand(state_);
    const ScreenBuffer& screen = console_.Screen();
    const std::string line = std::string(c.line) + "Hit [spacebar] to abort";
    EXPECT_EQ(screen.Text(3, 78, 20), line + std::string(76 - line.size(), ' '));
    EXPECT_EQ(screen.At(3, 20).attr, kYellow);
    EXPECT_EQ(screen.At(static_cast<int>(line.size()) + 2, 20).attr, kYellow);
    EXPECT_EQ(screen.Text(54, 80, 14), "║ QuickSort│      2   2   ║");
    EXPECT_EQ(screen.At(55, 14).attr, Attr(kYellow, kBlue));
    EXPECT_EQ(screen.At(64, 14).attr, Attr(kYellow, kBlue));
    EXPECT_EQ(screen.At(66, 14).attr, kWhite);
    EXPECT_EQ(screen.At(77, 14).attr, kWhite);
    EXPECT_EQ(screen.At(76, 14).attr, kWhite);
    EXPECT_EQ(state_.SortTypeName, c.name);
    EXPECT_EQ(Slots()[0].SortType(), c.code);
    EXPECT_EQ(state_.RecordBuffer, Slots()[0]);  // the header was read and written last
  }
}

TEST_F(SortCommandTest, ThreeEntriesShowTheNumbersOfTheLastPassOneAboveItsSlots) {
  WriteAccount(
      {Cheque(101, "03/05/87", 3), Cheque(102, "03/05/87", 1), Cheque(103, "03/05/87", 2)});
  OpenDirectly();
  terminal_.Type("A");
  SortCommand(state_);
  // Passes (1, 2) and then (2, 3).
  EXPECT_EQ(console_.Screen().Text(66, 79, 14), "      3   4   ");
}

// After the repaint: the box shows the key, the entries are in the new order, and the entry
// shown is whatever the sort moved into the current slot.
TEST_F(SortCommandTest, TheEntriesAreReorderedAndTheBoxShowsTheKey) {
  WriteAccount({Cheque(103, "03/05/87", 30, "Gas"), Deposit("02/01/87", 500, "Pay"),
                Cheque(101, "01/01/00", 10, "rent"), Withdrawal("12/31/99", 20, "Cash"),
                Cheque(102, "03/04/87", 5, "Rent", true)});
  const struct {
    const char* letter;
    std::vector<int16_t> seqNos;
    const char* name;
  } cases[] = {
      {"A", {5, 3, 4, 1, 2}, "AMOUNT"},   {"c", {2, 4, 3, 5, 1}, "CHECK"},
      {"D", {2, 5, 1, 4, 3}, "DATE"},     {"m", {4, 1, 2, 5, 3}, "MEMO"},
      {"O", {1, 2, 3, 4, 5}, "ORIGINAL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    terminal_ = ScriptedTerminal();
    PressF2(c.letter);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(SeqNos(), c.seqNos);
    EXPECT_EQ(Text(55, 79, 14), std::string(" SORT TYPE│  ") + c.name +
                                    std::string(12 - std::string(c.name).size(), ' '));
    EXPECT_EQ(ColourAt(68, 14), kWhite);
    EXPECT_EQ(Text(8, 9, 4), "5 ");
    const std::string memo = Slots()[5].Memo();
    EXPECT_EQ(Text(34, 33 + static_cast<int>(memo.size()), 7), memo);
    EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
    EXPECT_EQ(Text(29, 29, 22), "■");
    EXPECT_EQ(ColourAt(29, 22), kBlue);
  }
}

TEST_F(SortCommandTest, QOrAnyOtherKeySortsNothingAndKeepsTheSortType) {
  WriteAccount({Cheque(102, "03/05/87", 5), Cheque(101, "03/05/87", 4)},
               {.sortType = sort_type::kMemo});
  const std::vector<uint8_t> before = Bytes();
  const Key keys[] = {Key::Char('Q'), Key::Char('q'),           Key::Char('X'),
                      Key::Char(13),  Key::Extended(scan::kF1), Key::Extended(30)};  // F1, Alt-A
  for (const Key& key : keys) {
    SCOPED_TRACE(::testing::Message() << int{key.ch} << "/" << int{key.scan});
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF2);
    Press(key);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Text(66, 79, 14), "  MEMO        ");
    EXPECT_EQ(Text(55, 64, 14), " SORT TYPE");
    EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
  }
}

// A new account: the range is empty and no entry slot is touched, but the key is recorded as
// for any completed sort. One entry is compared with itself and stays.
TEST_F(SortCommandTest, NoEntriesRecordTheKeyAndOneEntryStays) {
  WriteAccount({});
  PressF2("d");
  EXPECT_EQ(Run(), -1);
  ASSERT_EQ(Bytes().size(), 57u);
  EXPECT_EQ(Slots()[0].SortType(), sort_type::kDate);
  EXPECT_EQ(Text(68, 71, 14), "DATE");

  WriteAccount({Cheque(101, "03/05/87", 5, "One")});
  std::vector<uint8_t> expected = Bytes();
  std::copy(sort_type::kCheck.bytes().begin(), sort_type::kCheck.bytes().end(),
            expected.begin() + slot::kAmountOffset);
  terminal_ = ScriptedTerminal();
  PressF2("C");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), expected);
}

// Slots past the entries are no entries: the sort leaves them as they are.
TEST_F(SortCommandTest, SlotsPastTheEntryCountStayAsTheyAre) {
  WriteAccount(
      {Cheque(102, "03/05/87", 5), Cheque(101, "03/05/87", 4), Cheque(100, "03/05/87", 3)});
  std::vector<uint8_t> bytes = Bytes();
  bytes[0] = 2;  // the header counts two entries
  WriteFileBytes("KAVEL.DAT", bytes);
  PressF2("c");
  EXPECT_EQ(Run(), -1);
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[1].CheckNo(), 101);
  EXPECT_EQ(slots[2].CheckNo(), 102);
  EXPECT_EQ(slots[3].CheckNo(), 100);
}

// 200 entries with ten distinct amounts, stopped by a key: the sort type is "ABORTED", the
// entries are the same ones in a partly sorted order, and the key is the next command.
TEST_F(SortCommandTest, AKeyStopsTheSortAndIsTakenAsTheNextCommand) {
  std::mt19937 random(7);
  std::vector<AccountRecord> entries;
  for (int i = 0; i < 200; ++i) {
    entries.push_back(Cheque(static_cast<int16_t>(100 + i), "03/05/87", random() % 10));
  }
  WriteAccount(entries);
  const std::vector<AccountRecord> before = Slots();

  PressF2("a");
  terminal_.PressAfterPolls(Key::Extended(scan::kHome), 20);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(66, 79, 14), "  ABORTED     ");
  EXPECT_EQ(Slots()[0].SortType(), sort_type::kAborted);
  EXPECT_EQ(Text(8, 9, 4), "1 ");  // Home ran
  std::vector<AccountRecord> after = Slots();
  EXPECT_NE(after, before);
  const auto bySeqNo = [](const AccountRecord& a, const AccountRecord& b) {
    return a.SeqNo() < b.SeqNo();
  };
  std::vector<AccountRecord> entriesBefore(before.begin() + 1, before.end());
  std::vector<AccountRecord> entriesAfter(after.begin() + 1, after.end());
  std::sort(entriesAfter.begin(), entriesAfter.end(), bySeqNo);
  EXPECT_EQ(entriesAfter, entriesBefore);
  EXPECT_FALSE(std::is_sorted(after.begin() + 1, after.end(), [](const auto& a, const auto& b) {
    return a.Amount().ToDouble() < b.Amount().ToDouble();
  }));
}

// A key that comes after the last exchange, at the poll that ends the sort, still marks the
// completed sort "ABORTED"; the space bar the line names runs no command.
TEST_F(SortCommandTest, AKeyJustAfterTheLastExchangeMarksTheCompletedSortAborted) {
  std::vector<AccountRecord> entries;
  for (int i = 0; i < 50; ++i) entries.push_back(Cheque(static_cast<int16_t>(200 - i), "", 1));
  WriteAccount(entries);
  PressF2("c");
  EXPECT_EQ(Run(), -1);
  const std::vector<uint8_t> sorted = Bytes();
  const int sortPolls = terminal_.PollCount() - 1;  // the title's poll took the space

  WriteAccount(entries);
  terminal_ = ScriptedTerminal();
  PressF2("c");
  terminal_.PressAfterPolls(Key::Char(' '), sortPolls - 1);
  EXPECT_EQ(Run(), -1);
  std::vector<uint8_t> expected = sorted;
  std::copy(sort_type::kAborted.bytes().begin(), sort_type::kAborted.bytes().end(),
            expected.begin() + slot::kAmountOffset);
  EXPECT_EQ(Bytes(), expected);
  EXPECT_EQ(Text(68, 74, 14), "ABORTED");
  EXPECT_EQ(Text(2, 79, 20), std::string(78, ' '));
}

// The whole program on random accounts: after F2 the file holds exactly the model's order,
// completed or stopped by a key at any poll, and the header the key's code or "ABORTED".
TEST_F(SortCommandTest, TheFileHoldsTheOrderOfTheReferenceModel) {
  std::mt19937 random(99);
  int abortedRuns = 0;
  for (int round = 0; round < 6; ++round) {
    const int count = round == 0 ? 1 : static_cast<int>(random() % 201);
    const std::vector<AccountRecord> slots = RandomAccount(random, count, round % 2 == 1);
    for (const char letter : {'O', 'D', 'C', 'A', 'S', 'M'}) {
      std::vector<AccountRecord> complete = slots;
      Model run{complete, letter, KeyAfterPolls(1L << 40)};
      if (count >= 1) run.SortRange(1, count);
      const long sortPolls = run.keyWaiting.Polls();
      for (const long stop : {1L << 40, sortPolls, static_cast<long>(random() % (sortPolls + 1))}) {
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << count << " entries, "
                                          << letter << ", key after " << stop << " polls");
        std::vector<AccountRecord> expected = slots;
        Model model{expected, letter, KeyAfterPolls(stop)};
        if (count >= 1) model.SortRange(1, count);
        const bool aborted = model.keyWaiting();  // the poll after the sort
        abortedRuns += aborted ? 1 : 0;
        expected[0].SetSortType(aborted ? sort_type::kAborted : SortKeyFor(letter)->code);

        std::vector<uint8_t> bytes;
        for (const AccountRecord& slot : slots) {
          bytes.insert(bytes.end(), slot.bytes().begin(), slot.bytes().end());
        }
        WriteFileBytes("KAVEL.DAT", bytes);
        terminal_ = ScriptedTerminal();
        PressF2(std::string(1, letter));
        if (stop < (1L << 40)) terminal_.PressAfterPolls(Key::Char(' '), static_cast<int>(stop));
        EXPECT_EQ(Run(), -1);
        ASSERT_EQ(Slots(), expected);
        const std::string name(aborted ? "ABORTED" : SortKeyFor(letter)->name);
        EXPECT_EQ(Text(68, 75, 14), name + std::string(8 - name.size(), ' '));
      }
    }
  }
  EXPECT_EQ(abortedRuns, 6 * 6 * 2);
}

}  // namespace
}  // namespace kavel::testing
