#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/failing_file_system.h"
#include "support/list_window_test.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace colours;

constexpr const char* kKeys =
    "[spacebar] or (V) ticks   (M)od   (D)el   (U)ndo   (/) filter   (Q)uit";
constexpr uint8_t kHeadingAttr = Attr(kYellow, kBlue);
constexpr uint8_t kCursorAttr = Attr(kBlack, kCyan);

class ListTest : public ListWindowTest {
 protected:
  static std::vector<AccountRecord> Sample() {
    return {
        Deposit("03/01/87", 1000, "Salary", true),      Cheque(101, "03/02/87", 45.10, "Groceries"),
        Cheque(102, "03/03/87", 1200, "Rent"),          Withdrawal("03/04/87", 60, "Cash"),
        Cheque(103, "03/05/87", 12.34, "Books", true),  Deposit("03/06/87", 250, "Refund"),
        Cheque(104, "03/07/87", 33.30, "GROCERY store")};
  }
  // The running balance a list row shows, columns 68-79.
  std::string BalanceOnRow(int row) const {
    const std::string text = Text(66, 79, row);
    return text.substr(text.find_last_of(' ') + 1);
  }
  // F3's balance on the main screen, as F3 writes it after the "$".
  std::string F3Balance(const std::vector<AccountRecord>& entries) {
    StartOn(entries);
    PressExtended(scan::kF3);
    EXPECT_EQ(Run(), -1);
    const std::string text = Text(13, 79, 14);
    return text.substr(0, text.find_first_of(" ║"));
  }
};

TEST_F(ListTest, TheListOverTheMainScreen) {
  EXPECT_EQ(RunOn(Sample(), "L"), -1);
  EXPECT_EQ(Trimmed(6),
            "   REC   NUM DATE          AMOUNT MEMO                           V      BALANCE");
  EXPECT_EQ(Trimmed(7),
            "     1  DEP  03/01/87     1000.00 Salary                         Y      1000.00");
  EXPECT_EQ(Trimmed(8),
            "     2   101 03/02/87      -45.10 Groceries                      N       954.90");
  EXPECT_EQ(Trimmed(9),
            "     3   102 03/03/87    -1200.00 Rent                           N      -245.10");
  EXPECT_EQ(Trimmed(10),
            "     4  W/D  03/04/87      -60.00 Cash                           N      -305.10");
  EXPECT_EQ(Trimmed(13),
            "     7   104 03/07/87      -33.30 GROCERY store                  N      -100.74");
  EXPECT_EQ(Trimmed(14), "");
  EXPECT_EQ(Trimmed(16), "  Balance $-100.74   Verified $987.66   Shown 7 of 7");
  EXPECT_EQ(Text(3, 72, 20), kKeys);

  EXPECT_EQ(At(2, 6).attr, kHeadingAttr);
  EXPECT_EQ(At(79, 6).attr, kHeadingAttr);
  EXPECT_EQ(At(2, 8).attr, Attr(kWhite));
  EXPECT_EQ(ColourAt(66, 7), kLightGreen);  // a tick
  EXPECT_EQ(ColourAt(66, 8), kWhite);
  EXPECT_EQ(ColourAt(79, 8), kWhite);
  EXPECT_EQ(ColourAt(73, 9), kLightRed);   // the balance under zero
  EXPECT_EQ(ColourAt(3, 16), kYellow);     // "Balance"
  EXPECT_EQ(ColourAt(12, 16), kLightRed);  // its figure, under zero
  EXPECT_EQ(ColourAt(33, 16), kWhite);     // the verified one
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  // Opened on the current record, the last one after start-up, in the cursor's colours
  // across the row; row 4 names it.
  EXPECT_EQ(CursorRecord(), 7);
  EXPECT_EQ(At(79, 13).attr, kCursorAttr);
  EXPECT_EQ(Text(3, 12, 4), "REC: 7    ");
  EXPECT_EQ(Text(40, 44, 4), "CHECK");
  EXPECT_EQ(Text(72, 74, 4), "NO ");
}

TEST_F(ListTest, RunningBalancesAreF3sAfterEachEntry) {
  // Amounts stored with more than two decimals, whose sums round differently from the sum
  // of their rounded values; dates that are no calendar dates; a category that is neither
  // kind, counted as F3 counts it (paid out).
  const std::vector<AccountRecord> entries = {
      Deposit("03/01/87", 0.005),
      Deposit("13/45/87", 0.005),
      Cheque(1, "03/01/87", 0.0049999),
      Deposit("03/01/87", 1234567.891),
      WithCategory(Deposit("garbage!", 0.125, "odd"), "DEP"),
      Cheque(2, "00/00/00", 0.1),
      Withdrawal("03/02/87", 0.2),
      Deposit("03/02/87", 1e-7),
  };
  std::vector<std::string> f3;
  for (size_t n = 1; n <= entries.size(); ++n) {
    f3.push_back(F3Balance(std::vector<AccountRecord>(entries.begin(), entries.begin() + n)));
  }
  EXPECT_EQ(RunOn(entries, "L"), -1);
  for (size_t n = 1; n <= entries.size(); ++n) {
    EXPECT_EQ(BalanceOnRow(6 + static_cast<int>(n)), f3[n - 1]) << n;
  }
  EXPECT_EQ(Text(14, 21, 8), "13/45/87");
  EXPECT_EQ(Text(14, 21, 11), "garbage!");
  EXPECT_EQ(Text(23, 33, 11), "      -0.13");  // paid out, as F3 counts it
  EXPECT_EQ(Trimmed(16).substr(0, 11 + f3.back().size()), "  Balance $" + f3.back());
}

// Amounts too wide for their column push the row on: a blank always parts them from the date,
// and the memo gives way so that the flag and the balance stand whole, never cut to another
// figure.
TEST_F(ListTest, AnAmountTooWideForItsColumnNeverCutsTheBalance) {
  const std::vector<AccountRecord> entries = {
      Deposit("01/01/27", 98765432109.87, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", true),
      Cheque(32766, "01/02/27", 12345678.9, "A memo of exactly thirty chars"),
      Cheque(1, "01/04/27", 1e15, "short")};
  EXPECT_EQ(RunOn(entries, "L"), -1);
  EXPECT_EQ(Trimmed(7),
            "     1  DEP  01/01/27 98765432109.88 XXXXXXXXXXXXXXXXXXXXXXXXX Y 98765432109.88");
  EXPECT_EQ(Trimmed(8),
            "     2 32766 01/02/27 -12345678.90 A memo of exactly thirty ch N 98753086430.98");
  // F3's figure, as wide as it is.
  EXPECT_EQ(Trimmed(9),
            "     3     1 01/04/27 -1000000000000000.00 short          N -999901246913569.00");
  EXPECT_EQ(BalanceOnRow(8), "98753086430.98");
}

TEST_F(ListTest, TheCursorKeysMoveAPageOfNineRows) {
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 20; ++n) cheques.push_back(Cheque(n, "03/05/87", n));
  const CursorCase cases[] = {
      {{}, 1, 1},
      {{scan::kDown, scan::kDown, scan::kDown}, 4, 1},
      {{scan::kUp}, 1, 1},
      {{scan::kPgDn}, 10, 10},
      {{scan::kPgDn, scan::kPgDn, scan::kPgDn}, 20, 12},
      {{scan::kPgDn, scan::kPgDn, scan::kUp, scan::kPgUp}, 9, 3},
      {{scan::kEnd}, 20, 12},
      {{scan::kEnd, scan::kDown, scan::kHome}, 1, 1},
      {{scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown,
        scan::kDown, scan::kDown},
       10,
       2},
  };
  ExpectCursorCases(
      cheques,
      [&] {
        PressExtended(scan::kHome);  // the main screen at record 1
        Type("L");
      },
      cases);
}

TEST_F(ListTest, LeavingShowsTheMainScreenAtTheEntryUnderTheCursor) {
  for (const char* leave : {"q", "Q", "\033", "\r"}) {
    StartOn(Sample());
    Type("L");
    PressExtended(scan::kUp);
    PressExtended(scan::kUp);
    Type(leave);
    EXPECT_EQ(Run(), -1) << leave;
    EXPECT_EQ(Text(3, 10, 4), "REC: 5  ") << leave;
    EXPECT_EQ(Text(3, 11, 7), "103    03") << leave;  // the main screen's entry line
    EXPECT_EQ(Text(2, 6, 6), " NUM ");
  }
}

TEST_F(ListTest, AnEmptyAccountListsNothing) {
  EXPECT_EQ(RunOn({}, "Lvmdu /x\r"), -1);
  EXPECT_EQ(Trimmed(7), "  No entries.");
  EXPECT_EQ(Slots().size(), 1u);
  EXPECT_EQ(RunOn({}, "L"), -1);
  EXPECT_EQ(Trimmed(7), "  No entries.");
  EXPECT_EQ(Trimmed(16), "  Balance $0.00   Verified $0.00   Shown 0 of 0");
  EXPECT_EQ(RunOn({}, "Lq"), -1);
  EXPECT_EQ(Text(2, 6, 6), " NUM ");
}

TEST_F(ListTest, TheFilterNarrowsAtEachKeyAndWidensWithBackspace) {
  const struct {
    const char* typed;
    std::vector<int> shown;
  } cases[] = {
      {"/gro", {2, 7}},                     // the memo, in either case
      {"/ceri", {2}},                       //
      {"/10", {1, 2, 3, 5, 7}},             // cheque numbers 101-104, the amount 1000.00
      {"/12", {3, 5}},                      // amounts 1200.00 and 12.34, without their sign
      {"/$1,20", {3}},                      // an amount as it may be typed
      {"/-45", {2}},                        //
      {"/03/0", {1, 2, 3, 4, 5, 6, 7}},     // the date contains it
      {"/3/06", {6}},                       //
      {"/xyz", {}},                         //
      {"/grox\b", {2, 7}},                  // Backspace widens again
      {"/gro\033", {1, 2, 3, 4, 5, 6, 7}},  // Esc clears the filter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOn(Sample(), std::string("L") + c.typed), -1) << c.typed;
    EXPECT_EQ(ListedRecords(), c.shown) << c.typed;
  }
  EXPECT_EQ(RunOn(Sample(), "L/xyz"), -1);
  EXPECT_EQ(Trimmed(7), "  No entry matches.");
  EXPECT_EQ(Trimmed(16), "  Shown 0 of 7   Sum $0.00");
  EXPECT_EQ(Text(3, 72, 20), "Filter: xyz" + std::string(59, ' '));
  EXPECT_EQ(RunOn(Sample(), "L/gro\033"), -1);
  EXPECT_EQ(Trimmed(16), "  Balance $-100.74   Verified $987.66   Shown 7 of 7");
  EXPECT_EQ(Text(3, 72, 20), kKeys);
}

TEST_F(ListTest, TheFilteredStatusRowShowsTheSumOfWhatIsShown) {
  EXPECT_EQ(RunOn(Sample(), "L/re"), -1);
  EXPECT_EQ(ListedRecords(), (std::vector<int>{3, 6, 7}));
  // The running balances stay the account's; the sum is the shown entries'.
  EXPECT_EQ(BalanceOnRow(7), "-245.10");
  EXPECT_EQ(Trimmed(16), "  Shown 3 of 7   Sum $-983.30");
  EXPECT_EQ(Text(3, 14, 20), "Filter: re  ");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(ColourAt(11, 20), kWhite);

  // Enter keeps the filter for the list's keys, and names it at the status row's end.
  EXPECT_EQ(RunOn(Sample(), "L/re\r"), -1);
  EXPECT_EQ(ListedRecords(), (std::vector<int>{3, 6, 7}));
  EXPECT_EQ(Text(3, 72, 20), kKeys);
  EXPECT_EQ(Text(1, 30, 16), "  Shown 3 of 7   Sum $-983.30 ");
  EXPECT_EQ(Text(69, 80, 16), " Filter: re ");

  // The cursor stays on its entry while it is shown, and the keys move among those shown.
  StartOn(Sample());
  Type("L/re\r");
  PressExtended(scan::kUp);
  Type("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 10, 4), "REC: 6  ");
}

TEST_F(ListTest, VTicksInTheFileAndUUndoesIt) {
  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  Type("v");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(VerifiedFlags(), (std::vector<bool>{1, 0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(CursorRecord(), 6);  // the cursor stays: V again takes the tick back
  EXPECT_EQ(Text(66, 66, 12), "Y");
  EXPECT_EQ(Text(72, 74, 4), "YES");
  EXPECT_EQ(Trimmed(16), "  Balance $-100.74   Verified $1237.66   Shown 7 of 7");

  // U from the list names the step, and takes it back.
  EXPECT_EQ(RunOn(Sample(), "L u"), -1);
  EXPECT_EQ(Text(3, 36, 20), "Undo: verify of record 7? (Y/N)   ");
  EXPECT_EQ(RunOn(Sample(), "L uy"), -1);
  EXPECT_EQ(VerifiedFlags(), (std::vector<bool>{1, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Text(66, 66, 13), "N");
  EXPECT_EQ(Text(3, 72, 20), kKeys);

  // Each tick is a step of its own, for U at the main screen as well: the newest took it off.
  EXPECT_EQ(RunOn(Sample(), "L vqu"), -1);
  EXPECT_EQ(Text(3, 36, 20), "Undo: unverify of record 7? (Y/N) ");
  EXPECT_EQ(RunOn(Sample(), "L vquyuy"), -1);
  EXPECT_EQ(VerifiedFlags(), (std::vector<bool>{1, 0, 0, 0, 1, 0, 0}));
}

TEST_F(ListTest, MChangesTheEntryOnTheMainScreenAndTheListFollows) {
  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  Type("m");
  EXPECT_EQ(Run(), -1);
  // M as M looks at the main screen.
  EXPECT_EQ(Text(2, 6, 6), " NUM ");
  EXPECT_EQ(Text(3, 64, 20), "(C)heck (D)eposit (W)ithdrawal (S)tatus (Q)uit (CR=NO CHANGE)?");
  EXPECT_EQ(Text(3, 12, 4), "REC: 6    ");

  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  Type("m\r\r300\r\r\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Slots().at(6).Amount().ToDouble(), 300);
  EXPECT_EQ(Trimmed(12),
            "     6  DEP  03/06/87      300.00 Refund                         N       -17.44");
  EXPECT_EQ(BalanceOnRow(13), "-50.74");
  EXPECT_EQ(Trimmed(16), "  Balance $-50.74   Verified $987.66   Shown 7 of 7");
  EXPECT_EQ(CursorRecord(), 6);
  EXPECT_EQ(Text(3, 72, 20), kKeys);

  // One step, named as M's.
  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  Type("m\r\r300\r\r\ru");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 36, 20), "Undo: change of record 6? (Y/N)   ");
}

TEST_F(ListTest, DAsksThenDeletesTheEntryUnderTheCursor) {
  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  PressExtended(scan::kUp);
  Type("d");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 28, 20), "Delete record 5? (Y/N)    ");
  EXPECT_EQ(ColourAt(3, 20), kLightRed);

  for (const char* no : {"n", "\r", "\033"}) {
    StartOn(Sample());
    Type("L");
    PressExtended(scan::kUp);
    PressExtended(scan::kUp);
    Type(std::string("d") + no);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Slots().size(), 8u);
    EXPECT_EQ(Text(3, 72, 20), kKeys);
    EXPECT_EQ(CursorRecord(), 5);
  }

  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  PressExtended(scan::kUp);
  Type("dy");
  EXPECT_EQ(Run(), -1);
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 7u);
  EXPECT_EQ(slots[0].EntryCount(), 6);
  EXPECT_EQ(slots[5].Memo(), "Refund");
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(CursorRecord(), 5);  // the entry after the deleted one, now number 5
  EXPECT_EQ(Trimmed(11).substr(0, 37), "     5  DEP  03/06/87      250.00 Ref");
  EXPECT_EQ(Trimmed(16), "  Balance $-88.40   Verified $1000.00   Shown 6 of 6");

  // U from the list brings it back.
  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  PressExtended(scan::kUp);
  Type("dyu");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 36, 20), "Undo: delete of record 5? (Y/N)   ");
  StartOn(Sample());
  Type("L");
  PressExtended(scan::kUp);
  PressExtended(scan::kUp);
  Type("dyuy");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Slots().size(), 8u);
  EXPECT_EQ(Slots()[5].Memo(), "Books");
  EXPECT_EQ(ListedRecords().size(), 7u);
  EXPECT_EQ(CursorRecord(), 5);
}

TEST_F(ListTest, ARefusedDeleteIsSaidAndTheListStaysAsTheFileIs) {
  WriteAccount(Sample());
  const std::vector<uint8_t> before = Bytes();
  // The packed account's new file may not be created.
  FailingFileSystem refusing(SystemFileSystem(), [](FileCall call, const std::string& path) {
    return call == FileCall::kOpen && path.ends_with(".tmp") ? EACCES : 0;
  });
  files_ = &refusing;
  Type("L");
  PressExtended(scan::kUp);
  Type("dy");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 71, 20),
            "Cannot write KAVEL.DAT: Permission denied.  Hit [spacebar] to return.");
  terminal_ = ScriptedTerminal();
  Type("L");
  PressExtended(scan::kUp);
  Type("dy ");
  EXPECT_EQ(Run(), -1);
  files_ = nullptr;
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(CursorRecord(), 6);
  EXPECT_EQ(Trimmed(16), "  Balance $-100.74   Verified $987.66   Shown 7 of 7");
  EXPECT_EQ(Text(3, 72, 20), kKeys);
}

TEST_F(ListTest, DeletingTheLastShownEntryLeavesAnEmptyList) {
  EXPECT_EQ(RunOn({Cheque(1, "03/05/87", 5, "Only")}, "Ldy"), -1);
  EXPECT_EQ(Slots().size(), 1u);
  EXPECT_EQ(Trimmed(7), "  No entries.");
  EXPECT_EQ(Trimmed(16), "  Balance $0.00   Verified $0.00   Shown 0 of 0");
  EXPECT_EQ(Text(3, 12, 4), "REC:      ");
  EXPECT_EQ(RunOn({Cheque(1, "03/05/87", 5, "Only")}, "Ldyq"), -1);
  EXPECT_EQ(Text(2, 6, 6), " NUM ");
}

}  // namespace
}  // namespace kavel::testing
