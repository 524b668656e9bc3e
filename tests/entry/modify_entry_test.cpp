#include "entry/modify_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

constexpr const char* kTypePrompt =
    "(C)heck (D)eposit (W)ithdrawal (S)tatus (Q)uit (CR=NO CHANGE)?";

class ModifyEntryTest : public ProgramTest {
 protected:
  // Cheques 101 to 105; the next cheque number is 106.
  void WriteCheques() { WriteAccount(Cheques(), {.nextCheckNo = 106}); }
  static std::vector<AccountRecord> Cheques() {
    std::vector<AccountRecord> entries;
    for (int16_t n = 101; n <= 105; ++n) entries.push_back(Cheque(n, "03/01/87", n, "c"));
    return entries;
  }
  // Runs the keys on a fresh copy of `entries` (next cheque number 106), entry `record`
  // being the current one.
  int RunOn(const std::vector<AccountRecord>& entries, int record, std::string_view keys) {
    WriteAccount(entries, {.nextCheckNo = 106});
    terminal_ = ScriptedTerminal();
    Type("G" + std::to_string(record) + "\r");
    Type(keys);
    return Run();
  }
};

TEST_F(ModifyEntryTest, TheTypePromptAndThenCrNoChange) {
  const std::vector<AccountRecord> entries = {Cheque(101, "03/01/87", 12.5, "Rent"),
                                              Deposit("03/02/87", 500, "Pay", true)};
  RunOn(entries, 2, "M");
  EXPECT_EQ(Text(1, 12, 4), "│ REC: 2    ");
  EXPECT_EQ(ColourAt(8, 4), kGreen + kBlinking);
  EXPECT_EQ(Text(40, 50, 4), "DEPOSIT    ");
  EXPECT_EQ(ColourAt(40, 4), kWhite);
  EXPECT_EQ(Text(72, 74, 4), "YES");
  EXPECT_EQ(Text(2, 40, 7), " DEP    03/02/87   $500.00      Pay    ");
  EXPECT_EQ(ColourAt(2, 7), kLightGrey);
  EXPECT_EQ(Text(3, 64, 20), kTypePrompt);
  EXPECT_EQ(ColourAt(3, 20), kYellow);

  RunOn(entries, 2, "M\r");
  EXPECT_EQ(Text(3, 78, 20), "CR=NO CHANGE" + std::string(64, ' '));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(Text(40, 50, 4), std::string(11, ' '));
  EXPECT_EQ(Text(2, 6, 7), " DEP ");
  EXPECT_EQ(ColourAt(2, 7), kWhite);

  RunOn(entries, 1, "MC");
  EXPECT_EQ(Text(40, 50, 4), "CHECK      ");
}

TEST_F(ModifyEntryTest, EnterAtEveryStepKeepsTheEntryAndDatesTheHeader) {
  const std::vector<AccountRecord> entries = {Cheque(101, "03/01/87", 12.5, "Rent", true),
                                              Deposit("03/02/87", 500, "Pay"),
                                              Withdrawal("03/03/87", -3, "")};
  for (int record = 1; record <= 3; ++record) {
    SCOPED_TRACE(record);
    RunOn(entries, record, "M\r\r\r\r\r");
    const std::vector<AccountRecord> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
      AccountRecord expected = entries[i - 1];
      expected.SetSeqNo(static_cast<int16_t>(i));
      EXPECT_EQ(slots[i], expected);
    }
    EXPECT_EQ(slots[0], Header(3, {.lastUpdated = "03/05/87", .nextCheckNo = 106}));
  }
}

TEST_F(ModifyEntryTest, EnterAtEveryStepRewritesTheSameBytesBesideTheHeaderDate) {
  // Bytes that carry no meaning (behind the texts, the header's category and flag) and the
  // sort type must come back as they were: M only ever sets fields over the slots it read.
  WriteAccount({Cheque(101, "03/01/87", 12.5, "Rent"), Deposit("03/02/87", 500, "Pay")},
               {.nextCheckNo = 106, .sortType = *Real48::FromDouble(1)});
  std::vector<uint8_t> bytes = Bytes();
  std::fill(bytes.begin() + 2, bytes.begin() + 8, 0x5A);              // header Category
  std::fill(bytes.begin() + 26, bytes.begin() + 57, 0xA5);            // behind the empty password
  std::fill(bytes.begin() + 57 + 30, bytes.begin() + 57 + 56, 0xC3);  // behind the memo "Rent"
  WriteFileBytes("KAVEL.DAT", bytes);
  std::vector<uint8_t> expected = bytes;
  const std::string today = "03/05/87";
  std::copy(today.begin(), today.end(), expected.begin() + 9);  // LastUpdated's characters

  Type("G1\rM\r\r\r\r\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), expected);
}

TEST_F(ModifyEntryTest, ChequeNumbersAndTheNextChequeNumber) {
  const struct {
    int record;
    const char* numberLine;  // typed after C
    int16_t stored;
    int16_t nextCheckNo;
  } cases[] = {
      {5, "99", 99, 105},  // the highest was lowered: recounted
      {3, "99", 99, 106}, {3, "200", 200, 201}, {3, "106", 106, 107}, {3, "", 103, 106},
      {3, "0", 0, 106},   {3, "abc", 103, 106}, {5, "", 105, 106},    {5, "-7", -7, 105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " " + c.numberLine);
    RunOn(Cheques(), c.record, std::string("MC") + c.numberLine + "\r\r\r\r\r");
    EXPECT_EQ(Slots().at(c.record).CheckNo(), c.stored);
    EXPECT_EQ(Slots().at(0).NextCheckNo(), c.nextCheckNo);
  }
}

TEST_F(ModifyEntryTest, KindChanges) {
  const struct {
    AccountRecord entry;
    const char* keys;  // type key, and the number line for C
    std::string_view category;
    int16_t checkNo;
    const char* numberField;  // columns 2-6 of row 7 while the date is asked, if checked
  } cases[] = {
      {Deposit("03/01/87", 5), "W", kCategoryWithdrawal, 0, " W/D "},
      {Withdrawal("03/01/87", 5), "d", kCategoryDeposit, -1, " DEP "},
      {Cheque(105, "03/01/87", 5), "D", kCategoryDeposit, -1, " DEP "},
      {Deposit("03/01/87", 5), "\r", kCategoryDeposit, -1, " DEP "},
      {Withdrawal("03/01/87", 5), "\r", kCategoryWithdrawal, 0, " W/D "},
      {Cheque(105, "03/01/87", 5), "\r", kCategoryCheck, 105, " 105 "},
      // The number replaces the grey " DEP " of the record display whole.
      {Deposit("03/01/87", 5), "x", kCategoryCheck, -1, " -1  "},
      {Withdrawal("03/01/87", 5), "C\r", kCategoryCheck, 0, nullptr},
      // After C the field shows the number kept, not the text typed over the old one.
      {Cheque(105, "03/01/87", 5), "Cabc\r", kCategoryCheck, 105, " 105 "},
      {Cheque(126, "03/01/87", 5), "C50\r", kCategoryCheck, 50, " 50  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    if (c.numberField) {
      RunOn({c.entry}, 1, std::string("M") + c.keys);
      EXPECT_EQ(Text(2, 6, 7), c.numberField);
    }
    RunOn({c.entry}, 1, std::string("M") + c.keys + "\r\r\r\r");
    EXPECT_EQ(Slots().at(1).Category(), c.category);
    EXPECT_EQ(Slots().at(1).CheckNo(), c.checkNo);
    EXPECT_EQ(Slots().at(0).NextCheckNo(), 106);
  }
}

TEST_F(ModifyEntryTest, DateAmountMemoAndVerified) {
  const AccountRecord entry = Cheque(101, "03/01/87", 12.5, "Rent", true);
  const struct {
    const char* keys;  // date, amount, memo, verified
    const char* date;
    double amount;
    const char* memo;
    bool verified;
  } cases[] = {
      {"4/1/87\r0\rGas\rN", "04/01/87", 0, "Gas", false},
      {"\r6a.10\r\r\r\r", "03/01/87", 12.5, "Rent", true},  // asked again; Enter keeps it
      {"\r6a.10\r6.25\r\r\r", "03/01/87", 6.25, "Rent", true},
      {"\r7.25\r\rx", "03/01/87", 7.25, "Rent", false},
      {"\r.\r\ry", "03/01/87", 0, "Rent", true},
      {"\r12.\r\r\r", "03/01/87", 12, "Rent", true},
      {"3/7\r\r\r\r\r", "03/01/87", 12.5, "Rent", true},  // asked again, then Enter keeps it
      {"03071987\r3/8/87\r\r\rY", "03/08/87", 12.5, "Rent", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RunOn({entry}, 1, std::string("M\r") + c.keys);
    const AccountRecord changed = Slots().at(1);
    EXPECT_EQ(changed.Date(), c.date);
    EXPECT_EQ(changed.Amount().ToDouble(), c.amount);
    EXPECT_EQ(changed.Memo(), c.memo);
    EXPECT_EQ(changed.Verified(), c.verified);
    EXPECT_EQ(changed.CheckNo(), 101);
  }

  // The amount is typed one column right of the grey "$12.50", keeping its "$"; the first key
  // typed clears the rest of the old amount.
  RunOn({entry}, 1, "M\r\r7.25");
  EXPECT_EQ(Text(21, 26, 7), "$7.25 ");
  // The amount is written back with two decimals, the old date and memo rewritten in white.
  RunOn({entry}, 1, "M\r\r7.25\r");
  EXPECT_EQ(Text(10, 17, 7), "03/01/87");
  EXPECT_EQ(ColourAt(10, 7), kWhite);
  EXPECT_EQ(Text(21, 25, 7), "$7.25");
  EXPECT_EQ(ColourAt(21, 7), kWhite);
  RunOn({entry}, 1, "M\r\r\r\r");
  EXPECT_EQ(Text(34, 37, 7), "Rent");
  EXPECT_EQ(ColourAt(34, 7), kWhite);
  // Text that is not an amount is named on the prompt line until an amount, or Enter, is typed.
  RunOn({entry}, 1, "M\r\r6a.10\r");
  EXPECT_EQ(Text(3, 25, 20), "Not an amount: 6a.10   ");
  RunOn({entry}, 1, "M\r\r6a.10\r\r");
  EXPECT_EQ(Text(3, 25, 20), "CR=NO CHANGE" + std::string(11, ' '));
  EXPECT_EQ(ColourAt(3, 20), kYellow);
}

// A value typed over a longer one leaves nothing of the old one on screen, while it is typed
// and once it is written back, and no field reaches into its neighbour.
TEST_F(ModifyEntryTest, AShorterValueReplacesTheOldOneWhole) {
  const std::vector<AccountRecord> entries = {Cheque(12345, "03/01/87", 1234567.89, "ATM cash")};
  // Columns 2-50 of row 7 with the four fields at their columns 2, 10, 21 and 34.
  const auto line = [](std::string number, std::string amount, std::string memo) {
    return number.append(8 - number.size(), ' ') + "03/01/87   " +
           amount.append(13 - amount.size(), ' ') + memo.append(17 - memo.size(), ' ');
  };
  const struct {
    const char* keys;  // after M
    std::string line;
  } cases[] = {
      {"C7", line("7", "$1234567.89", "ATM cash")},
      {"C7\r", line(" 7", "$1234567.89", "ATM cash")},
      {"D", line(" DEP", "$1234567.89", "ATM cash")},
      {"\r\r7", line(" 12345", "$7", "ATM cash")},
      {"\r\r7\r", line(" 12345", "$7.00", "ATM cash")},
      {"\r\r\rx", line(" 12345", "$1234567.89", "x")},
      {"\r\r\rx\r", line(" 12345", "$1234567.89", "x")},
      {"\r\r\r\r", line(" 12345", "$1234567.89", "ATM cash")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RunOn(entries, 1, std::string("M") + c.keys);
    EXPECT_EQ(Text(2, 50, 7), c.line);
  }
  // A memo typed longer than the 30 characters kept shows only what is kept.
  RunOn(entries, 1, "M\r\r\r" + std::string(30, 'm') + "xyz\r");
  EXPECT_EQ(Text(34, 76, 7), std::string(30, 'm') + std::string(13, ' '));
}

TEST_F(ModifyEntryTest, StatusQuitAndVerifyChangeAtMostTheFlag) {
  // A deposit, so that S keeping the category shows (M sets "CHECK" before S is seen).
  const std::vector<AccountRecord> entries = {Cheque(101, "03/01/87", 1),
                                              Deposit("03/02/87", 500, "Pay")};
  WriteAccount(entries, {.nextCheckNo = 106});
  const std::vector<uint8_t> original = Bytes();
  std::vector<uint8_t> flipped = original;
  flipped[2 * 57 + 56] = 1;

  const auto bytesAfter = [&](std::string_view keys) {
    RunOn(entries, 2, keys);
    return Bytes();
  };
  EXPECT_EQ(bytesAfter("V"), flipped);
  EXPECT_EQ(bytesAfter("MS"), flipped);
  EXPECT_EQ(bytesAfter("Ms"), flipped);
  EXPECT_EQ(bytesAfter("VV"), original);
  EXPECT_EQ(bytesAfter("MSMS"), original);
  EXPECT_EQ(bytesAfter("MQ"), original);
  EXPECT_EQ(bytesAfter("Mq"), original);

  RunOn(entries, 2, "V");
  EXPECT_EQ(Text(72, 74, 4), "YES");
}

TEST_F(ModifyEntryTest, AnExtendedKeyAtAPromptIsReadWhole) {
  // F7's scan code is the code of "A", Home's of "G": neither may reach the main loop.
  const std::vector<AccountRecord> entries = {Cheque(101, "03/01/87", 1, "", true)};
  WriteAccount(entries, {.nextCheckNo = 106});
  Type("M\r\r\r\r");
  PressExtended(scan::kF7);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
  EXPECT_FALSE(Slots().at(1).Verified());
  EXPECT_EQ(Slots().size(), 2u);

  // At the type prompt an extended key makes a cheque of the old number.
  WriteAccount({Deposit("03/01/87", 5)}, {.nextCheckNo = 106});
  terminal_ = ScriptedTerminal();
  Type("M");
  PressExtended(scan::kHome);
  Type("\r\r\r\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Slots().at(1).Category(), kCategoryCheck);
  EXPECT_EQ(Slots().at(1).CheckNo(), -1);
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
}

// Drives ModifyEntry directly, keeping every prompt line the terminal was shown.
class PromptRecorder : public ScriptedTerminal {
 public:
  void Show(const ScreenBuffer& screen, int column, int row) override {
    ScriptedTerminal::Show(screen, column, row);
    promptLines.push_back(screen.Text(3, 78, 20));
  }
  std::vector<std::string> promptLines;
};

TEST_F(ModifyEntryTest, LoweringTheHighestChequeShowsTheRecount) {
  for (int record : {5, 3}) {
    WriteCheques();
    PromptRecorder terminal;
    Console console(terminal);
    FixedClock clock(CalendarDate{1987, 3, 5});
    ProgramState state(console, clock, SystemFileSystem());
    state.DataFile.Open("KAVEL.DAT");
    state.RecordCount = 5;
    state.CurrentRecord = static_cast<int16_t>(record);
    state.TodayDate = "03/05/87";
    terminal.Type("C99\r\r\r\r\r");
    ModifyEntry(state);

    const std::string message = "One moment please ... " + std::string(54, ' ');
    const bool shown = std::find(terminal.promptLines.begin(), terminal.promptLines.end(),
                                 message) != terminal.promptLines.end();
    EXPECT_EQ(shown, record == 5);
    EXPECT_EQ(state.NextCheckNo, record == 5 ? 105 : 106);
  }
}

}  // namespace
}  // namespace kavel::testing
