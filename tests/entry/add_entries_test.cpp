#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

// Fills row 7 from column 2 to 63: number at 2-6, date at 10-17, amount at 21-30 and memo at
// 34-63. The column ranges read from row 7 in the tests below depend on these widths.
constexpr const char* kTemplate = ".....   ........   ..........   ..............................";
constexpr const char* kTypePrompt = "(C)heck (D)eposit (W)ithdrawal (Q)uit (CR=NEXT CHECK)?";

// Gives an expected record the sequence number that a stored entry carries. The record is taken by
// value, so the caller's own stays as it was.
AccountRecord Numbered(AccountRecord entry, int16_t seqNo) {
  entry.SetSeqNo(seqNo);
  return entry;
}

// KAVEL.DAT holding exactly these slots, slot 0 the header.
void WriteSlots(const std::vector<AccountRecord>& slots) {
  std::vector<uint8_t> bytes;
  for (const AccountRecord& slot : slots)
    bytes.insert(bytes.end(), slot.bytes().begin(), slot.bytes().end());
  WriteFileBytes("KAVEL.DAT", bytes);
}

class AddEntriesTest : public ProgramTest {
 protected:
  // Two entries; the next cheque number is 106.
  void WriteTwoEntries() {
    WriteAccount({Cheque(105, "03/01/87", 40, "Rent"), Deposit("03/02/87", 500, "Pay")},
                 {.nextCheckNo = 106});
  }
  // A fresh run on a fresh two-entry account.
  int RunOnTwoEntries(std::string_view keys) {
    WriteTwoEntries();
    // Tests run this several times, so the keys and screen of the previous run are dropped. It has
    // to happen before Type, or the new keys would go with the old terminal.
    terminal_ = ScriptedTerminal();
    Type(keys);
    return Run();
  }
  AccountRecord Header() { return Slots().at(0); }
};

TEST_F(AddEntriesTest, TheTypePromptShowsTheTemplateAndTheBlinkingNewNumber) {
  RunOnTwoEntries("A");
  EXPECT_EQ(Text(1, 12, 4), "│ REC: 3    ");
  EXPECT_EQ(ColourAt(8, 4), kGreen + kBlinking);
  EXPECT_EQ(Text(40, 50, 4), std::string(11, ' '));
  EXPECT_EQ(Text(72, 74, 4), "   ");
  EXPECT_EQ(Text(2, 63, 7), kTemplate);
  EXPECT_EQ(Text(64, 76, 7), std::string(13, ' '));
  EXPECT_EQ(ColourAt(2, 7), kLightGrey);
  EXPECT_EQ(ColourAt(63, 7), kLightGrey);
  EXPECT_EQ(Text(3, 56, 20), kTypePrompt);
  EXPECT_EQ(ColourAt(3, 20), kYellow);
}

TEST_F(AddEntriesTest, TheKindDecidesCategoryNumberAndNextChequeNumber) {
  const struct {
    const char* keys;         // the type key and, for C, the number line
    const char* name;         // shown at (40, 4)
    const char* numberField;  // columns 2-6 of row 7 while the date is asked
    std::string_view category;
    int16_t checkNo;
    int16_t nextCheckNo;
  } cases[] = {
      {"\r", "", " 106 ", kCategoryCheck, 106, 107},
      {"x", "", " 106 ", kCategoryCheck, 106, 107},
      {"C\r", "CHECK", " 106 ", kCategoryCheck, 106, 107},
      {"c0\r", "CHECK", " 106 ", kCategoryCheck, 106, 107},
      {"Cabc\r", "CHECK", " 106 ", kCategoryCheck, 106, 107},
      {"C50\r", "CHECK", " 50  ", kCategoryCheck, 50, 106},
      {"C106\r", "CHECK", " 106 ", kCategoryCheck, 106, 107},
      {"C200\r", "CHECK", " 200 ", kCategoryCheck, 200, 201},
      {"C-5\r", "CHECK", " -5  ", kCategoryCheck, -5, 106},
      {"C$1F\r", "CHECK", " 31  ", kCategoryCheck, 31, 106},
      {"D", "DEPOSIT", " DEP ", kCategoryDeposit, -1, 106},
      {"w", "WITHDRAWAL", " W/D ", kCategoryWithdrawal, 0, 106},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RunOnTwoEntries(std::string("A") + c.keys);
    EXPECT_EQ(Text(40, 50, 4), (c.name + std::string(11, ' ')).substr(0, 11));
    EXPECT_EQ(ColourAt(40, 4), kWhite);
    EXPECT_EQ(Text(2, 6, 7), c.numberField);
    EXPECT_EQ(ColourAt(3, 7), kWhite);
    EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));

    RunOnTwoEntries(std::string("A") + c.keys + "\r\r\rN" + "Q");
    const AccountRecord added = Slots().at(3);
    EXPECT_EQ(added.Category(), c.category);
    EXPECT_EQ(added.CheckNo(), c.checkNo);
    EXPECT_EQ(Header().NextCheckNo(), c.nextCheckNo);
  }
}

// The number field shows the number stored and nothing of the template after it; while a
// field is typed, what is not typed yet keeps its dots (Backspace puts them back).
TEST_F(AddEntriesTest, TheNumberFieldShowsTheNumberWholeAndTypingKeepsTheTemplate) {
  const struct {
    const char* keys;
    const char* line;  // columns 2-40 of row 7
  } cases[] = {
      {"C101\r", " 101    ........   ..........   ......."},
      {"C12345\r", " 12345  ........   ..........   ......."},
      {"C12\b", "1....   ........   ..........   ......."},
      {"\r\r12.5\b", " 106    03/05/87   12........   ......."},
      {"\r\r\rRe\b\b", " 106    03/05/87   ..........   ......."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RunOnTwoEntries(std::string("A") + c.keys);
    EXPECT_EQ(Text(2, 40, 7), c.line);
  }
  // Dots put back keep the template's grey.
  RunOnTwoEntries("AC12\b");
  EXPECT_EQ(ColourAt(2, 7), kWhite);
  EXPECT_EQ(ColourAt(3, 7), kLightGrey);
}

TEST_F(AddEntriesTest, AFinishedEntryIsStoredAsTyped) {
  RunOnTwoEntries("A\r3/7/87\r12.50\rRent\rYQ");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[3], Numbered(Cheque(106, "03/07/87", 12.5, "Rent", true), 3));
  // Qualified because the fixture's own Header() hides the function of the same name.
  EXPECT_EQ(slots[0], kavel::testing::Header(3, {.lastUpdated = "03/05/87", .nextCheckNo = 107}));
}

TEST_F(AddEntriesTest, AmountsMemosAndTheVerifiedKey) {
  const std::string longMemo(35, 'm');
  const struct {
    std::string amount, memo, verifiedKey;
    double storedAmount;
    std::string storedMemo;
    bool verified;
  } cases[] = {
      {"12.", "", "y", 12, "", true},
      {"abc\r7", "x", "\r", 7, "x", false},  // not an amount: asked again
      {"-5", "x", "n", -5, "x", false},
      {".5", "x", "Y", 0.5, "x", true},
      {"", longMemo, " ", 0, longMemo.substr(0, 30), false},
      {"1,000", "Café", "N", 1000, "Caf\x82", false},
      {"$12,345.50", "x", "n", 12345.5, "x", false},
      {"1,00\r", "x", "n", 0, "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    RunOnTwoEntries("AD\r" + c.amount + "\r" + c.memo + "\r" + c.verifiedKey + "Q");
    const AccountRecord added = Slots().at(3);
    EXPECT_EQ(added.Amount().ToDouble(), c.storedAmount);
    EXPECT_EQ(added.Memo(), c.storedMemo);
    EXPECT_EQ(added.Verified(), c.verified);
  }
  // The amount stays on screen as it was typed.
  RunOnTwoEntries("AD\r12.\r");
  EXPECT_EQ(Text(21, 30, 7), "12........");
}

// Text that is not an amount is named on the prompt line and the field read again; nothing
// is stored for it, and an amount typed then clears the line.
TEST_F(AddEntriesTest, TextThatIsNotAnAmountIsSaidAndAskedAgain) {
  RunOnTwoEntries("AD\r45.l7\r");
  EXPECT_EQ(Text(3, 78, 20), "Not an amount: 45.l7" + std::string(56, ' '));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(terminal_.CursorColumn(), 21);
  EXPECT_EQ(terminal_.CursorRow(), 7);
  EXPECT_EQ(Slots().size(), 3u);
  RunOnTwoEntries("AD\r45.l7\r45.25\r");
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
  EXPECT_EQ(ColourAt(34, 7), kLightGrey);  // the memo's template, as after any amount
  RunOnTwoEntries("AD\r45.l7\r45.25\rGas\r\rQ");
  EXPECT_EQ(Slots().at(3).Amount().ToDouble(), 45.25);
}

TEST_F(AddEntriesTest, AnExtendedKeyAtTheVerifiedPromptIsReadWhole) {
  // PgDn's scan code is the code of "Q": it must not end the command at the next prompt.
  WriteTwoEntries();
  Type("AD\r1\r\r");
  PressExtended(scan::kPgDn);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 56, 20), kTypePrompt);
  // The 4 shows that entry 3 was finished and a further one begun. Had the scan code been left
  // over as a Q, the record number would have gone back to 3.
  EXPECT_EQ(Text(8, 9, 4), "4 ");
  EXPECT_FALSE(Slots().at(3).Verified());
}

TEST_F(AddEntriesTest, AnIncompleteDateIsAskedAgainAndEnterGivesToday) {
  RunOnTwoEntries("A\r03/07\r");
  EXPECT_EQ(Text(10, 17, 7), "03/07...");
  EXPECT_EQ(ColourAt(10, 7), kWhite);
  RunOnTwoEntries("A\r3/7\r5");
  EXPECT_EQ(Text(10, 17, 7), "5.......");
  RunOnTwoEntries("A\r3/7\r\r");
  EXPECT_EQ(Text(10, 17, 7), "03/05/87");
  EXPECT_EQ(Text(21, 30, 7), "..........");  // now at the amount

  RunOnTwoEntries("A\r3/7\r\r\r\rN\r03071987\r3-8-87\r\r\rNQ");
  EXPECT_EQ(Slots().at(3).Date(), "03/05/87");
  EXPECT_EQ(Slots().at(4).Date(), "03/08/87");
}

TEST_F(AddEntriesTest, ANewAccountNumbersItsFirstChequesZeroAndOne) {
  // No account is written first, so the next cheque number starts at 0 and goes to 1 and then 2 as
  // the two cheques are stored.
  Type("A\r\r\r\rN\r\r\r\rNQ");
  EXPECT_EQ(Run(), -1);
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[1], Numbered(Cheque(0, "03/05/87", 0), 1));
  EXPECT_EQ(slots[2], Numbered(Cheque(1, "03/05/87", 0), 2));
  EXPECT_EQ(slots[0].EntryCount(), 2);
  EXPECT_EQ(slots[0].NextCheckNo(), 2);
  // The first cheque, numbered 0, is drawn as "CHECK"; the second as its number.
  EXPECT_EQ(Text(1, 12, 4), "│ REC: 2    ");
  EXPECT_EQ(Text(2, 6, 7), " 1   ");
}

TEST_F(AddEntriesTest, ThreeEntriesThenQ) {
  RunOnTwoEntries("A\r\r1\rone\rNd\r2\rtwo\rYw\r3\rthree\rNq");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 6u);
  EXPECT_EQ(slots[3], Numbered(Cheque(106, "03/05/87", 1, "one"), 3));
  EXPECT_EQ(slots[4], Numbered(Deposit("03/05/87", 2, "two", true), 4));
  EXPECT_EQ(slots[5], Numbered(Withdrawal("03/05/87", 3, "three"), 5));
  EXPECT_EQ(slots[0], kavel::testing::Header(5, {.lastUpdated = "03/05/87", .nextCheckNo = 107}));
  // The current entry is the last one added; the updated date shown is not refreshed.
  EXPECT_EQ(Text(1, 12, 4), "│ REC: 5    ");
  EXPECT_EQ(Text(40, 41, 16), "5 ");
  EXPECT_EQ(Text(72, 79, 16), "01/02/87");
}

TEST_F(AddEntriesTest, ANewEntryOverwritesAnUncountedSlotBehindTheLastEntry) {
  WriteTwoEntries();
  std::vector<uint8_t> bytes = Bytes();
  const AccountRecord stale = Numbered(Cheque(999, "01/01/80", 9, "stale"), 3);
  bytes.insert(bytes.end(), stale.bytes().begin(), stale.bytes().end());
  // Two stale copies fill slots 3 and 4 while the header still counts two entries. The new entry
  // must go by that count, not by the file's length: it replaces slot 3 and leaves slot 4 alone.
  bytes.insert(bytes.end(), stale.bytes().begin(), stale.bytes().end());
  WriteFileBytes("KAVEL.DAT", bytes);

  Type("AD\r7\rnew\rNQ");
  EXPECT_EQ(Run(), -1);
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0].EntryCount(), 3);
  EXPECT_EQ(slots[3], Numbered(Deposit("03/05/87", 7, "new"), 3));
  EXPECT_EQ(slots[4], stale);
}

// Esc in any field drops the entry being typed and gives back the cheque number it took; A
// asks for the next one. The entry typed after it is the account's third, cheque 106.
TEST_F(AddEntriesTest, EscInAFieldDropsTheEntryAndAGoesOn) {
  const struct {
    const char* field;
    const char* keys;
  } cases[] = {
      {"number", "C10"},
      {"date", "\r3/7"},
      {"amount", "\r\r12"},
      {"memo", "\r\r12\rRe"},
      {"verified", "\r\r12\rRent\r"},
      {"amount after a refused one", "\r\r1x\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    RunOnTwoEntries(std::string("A") + c.keys + "\x1b");
    EXPECT_EQ(Text(3, 56, 20), kTypePrompt);
    EXPECT_EQ(Text(2, 63, 7), kTemplate);
    EXPECT_EQ(Text(1, 12, 4), "│ REC: 3    ");
    RunOnTwoEntries(std::string("A") + c.keys + "\x1b\r\r5\rGas\rNQ");
    const std::vector<AccountRecord> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[3], Numbered(Cheque(106, "03/05/87", 5, "Gas"), 3));
    EXPECT_EQ(slots[0], kavel::testing::Header(3, {.lastUpdated = "03/05/87", .nextCheckNo = 107}));
  }
}

// At the first question Esc ends A as Q does; entries already added stay.
TEST_F(AddEntriesTest, EscAtTheFirstQuestionEndsA) {
  RunOnTwoEntries("AD\r7\rnew\rN\x1b");
  EXPECT_EQ(Text(3, 30, 20), std::string(28, ' '));
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[3], Numbered(Deposit("03/05/87", 7, "new"), 3));
  EXPECT_EQ(slots[0], kavel::testing::Header(3, {.lastUpdated = "03/05/87", .nextCheckNo = 106}));
}

TEST_F(AddEntriesTest, QAtOnceOnlyDatesTheHeader) {
  WriteTwoEntries();
  std::vector<uint8_t> expected = Bytes();
  const std::string today = "03/05/87";
  std::copy(today.begin(), today.end(), expected.begin() + 9);  // LastUpdated's characters
  Type("AQ");
  EXPECT_EQ(Run(), -1);
  // Comparing every byte shows that the entry count and the next cheque number stay the same along
  // with the entries.
  EXPECT_EQ(Bytes(), expected);
  EXPECT_EQ(Text(1, 12, 4), "│ REC: 2    ");
}

TEST_F(AddEntriesTest, EveryFinishedEntryIsCountedBeforeTheNextIsTyped) {
  // The script runs out in the memo of the third entry, as if the program were killed there.
  RunOnTwoEntries("A\r\r1\rone\rND\r2\rtwo\rNC110\r\r3\rhal");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0], kavel::testing::Header(4, {.lastUpdated = "03/05/87", .nextCheckNo = 107}));
  EXPECT_EQ(slots[4], Numbered(Deposit("03/05/87", 2, "two"), 4));
}

TEST_F(AddEntriesTest, AFullAccountGetsNothingAndItsFileIsUntouched) {
  WriteAccount(std::vector<AccountRecord>(32767, Deposit("03/01/87", 1)), {.nextCheckNo = 9});
  const std::vector<uint8_t> before = Bytes();
  Type("A");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20),
            "Account is full (32767 entries).  Hit [spacebar] to continue.               ");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(Text(8, 14, 4), "32767  ");  // the entry fields are left alone

  terminal_ = ScriptedTerminal();
  Type("A X");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(AddEntriesTest, TheEntryThatFillsTheAccountIsTheLast) {
  WriteAccount(std::vector<AccountRecord>(32766, Deposit("03/01/87", 1)), {.nextCheckNo = 9});
  // No Q is needed: once entry 32767 is stored, the full message takes the place of the next type
  // prompt.
  Type("A\r\r\r\rN");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 63, 20), "Account is full (32767 entries).  Hit [spacebar] to continue.");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 32768u);
  EXPECT_EQ(slots[0],
            kavel::testing::Header(32767, {.lastUpdated = "03/05/87", .nextCheckNo = 10}));
  EXPECT_EQ(slots[32767], Numbered(Cheque(9, "03/05/87", 0), 32767));

  // A second run on the full file, left at once, checks that the program still opens it and keeps
  // its 32768 slots, header included.
  terminal_ = ScriptedTerminal();
  Type("X");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Slots().size(), 32768u);
}

// After a delete the slot number of a new entry can be the SeqNo of an older one; the new entry
// gets one above the highest, so ORIGINAL order still puts it last.
TEST_F(AddEntriesTest, AfterADeleteANewEntryStillSortsLastInOriginalOrder) {
  WriteTwoEntries();
  Type("A\r\r1\rthird\rNQ");  // SeqNo 3 in slot 3
  Type("D1\r");               // slots 1 and 2 now hold SeqNo 2 and 3
  Type("AD\r2\rnew\rNQ");
  PressExtended(scan::kF2);
  Type("O");
  EXPECT_EQ(Run(), -1);
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[1], Numbered(Deposit("03/02/87", 500, "Pay"), 2));
  EXPECT_EQ(slots[2], Numbered(Cheque(106, "03/05/87", 1, "third"), 3));
  EXPECT_EQ(slots[3], Numbered(Deposit("03/05/87", 2, "new"), 4));
}

// A SeqNo of 32,767 leaves no number above it: the entries are renumbered 1..N in their SeqNo
// order first (slot order among equal numbers), in place, and the new entry gets N + 1.
TEST_F(AddEntriesTest, NoSeqNoLeftAboveTheHighestRenumbersTheEntriesFirst) {
  const struct {
    std::vector<int16_t> before;
    std::vector<int16_t> after;  // the old entries', then the new entry's
  } cases[] = {
      {{32767, 5, 9}, {3, 1, 2, 4}},
      {{7, 32767, 7}, {1, 3, 2, 4}},
      {{32767}, {1, 2}},
      {{-3, 32767, 0}, {1, 3, 2, 4}},
      {{32766, 1}, {32766, 1, 32767}},  // room for one more:
                                        // nothing is renumbered
      {{-5, -2}, {-5, -2, 1}},          // a new entry's number is never below 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before));
    std::vector<AccountRecord> slots = {
        kavel::testing::Header(static_cast<int16_t>(c.before.size()))};
    for (size_t i = 0; i < c.before.size(); ++i) {
      slots.push_back(Numbered(Cheque(static_cast<int16_t>(101 + i), "03/01/87", 1), c.before[i]));
    }
    WriteSlots(slots);
    terminal_ = ScriptedTerminal();
    Type("AD\r2\rnew\rNQ");
    EXPECT_EQ(Run(), -1);

    const std::vector<AccountRecord> after = Slots();
    ASSERT_EQ(after.size(), slots.size() + 1);
    for (size_t i = 0; i + 1 < c.after.size(); ++i) {
      EXPECT_EQ(after[i + 1], Numbered(slots[i + 1], c.after[i])) << "slot " << i + 1;
    }
    EXPECT_EQ(after.back(), Numbered(Deposit("03/05/87", 2, "new"), c.after.back()));
    EXPECT_EQ(after[0].EntryCount(), static_cast<int16_t>(c.before.size() + 1));
    EXPECT_EQ(FileNamesHere(), std::vector<std::string>{"KAVEL.DAT"});
  }
}

// The renumbering belongs to the entry that needed it: U takes both back, and leaves the
// entry typed before it in the same A as it was.
TEST_F(AddEntriesTest, UndoingTheEntryTakesBackTheRenumberingToo) {
  const std::vector<AccountRecord> slots = {kavel::testing::Header(2),
                                            Numbered(Cheque(101, "03/01/87", 1), 32766),
                                            Numbered(Cheque(102, "03/01/87", 2), 3)};
  WriteSlots(slots);
  Type("AD\r2\rfirst\rNQ");  // SeqNo 32767: the last number left
  EXPECT_EQ(Run(), -1);
  const std::vector<uint8_t> afterFirst = Bytes();

  WriteSlots(slots);
  terminal_ = ScriptedTerminal();
  Type("AD\r2\rfirst\rND\r3\rsecond\rNQ");
  terminal_.PressAfterPolls(Key::Char('U'), 1 << 30);
  Type("Y");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), afterFirst);
}

}  // namespace
}  // namespace kavel::testing
