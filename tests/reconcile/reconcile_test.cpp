#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "reconcile/reconcile_fixture.h"
#include "support/colours.h"

namespace kavel::testing {
namespace {

using namespace colours;

constexpr const char* kPrompt = "Statement ending balance? ";
constexpr const char* kKeys = kReconcileKeys;
constexpr uint8_t kHeadingAttr = Attr(kYellow, kBlue);
constexpr uint8_t kCursorAttr = Attr(kBlack, kCyan);
constexpr uint8_t kEntryAttr = Attr(kWhite);

class ReconcileTest : public ReconcileWindowTest {
 protected:
  // Today is after every entry of the samples, so Enter alone at the date takes them all.
  ReconcileTest() { clock_ = FixedClock(CalendarDate{1987, 3, 31}); }

  // Two entries verified (987.66 together), four not.
  static std::vector<AccountRecord> Sample() {
    return {
        Deposit("03/01/87", 1000, "Salary", true),     Cheque(101, "03/02/87", 45.10, "Groceries"),
        Cheque(102, "03/03/87", 120, "Rent"),          Withdrawal("03/04/87", 60, "Cash"),
        Cheque(103, "03/05/87", 12.34, "Books", true), Deposit("03/06/87", 250, "Refund")};
  }
};

TEST_F(ReconcileTest, TheWindowOverTheMainScreen) {
  EXPECT_EQ(RunOn(Sample(), "R\r1000\r"), -1);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 03/31/87");
  for (int column = 2; column <= 79; ++column) EXPECT_EQ(At(column, 6).attr, kHeadingAttr);
  EXPECT_EQ(ListRows(),
            (std::vector<std::string>{
                "     2    101  03/02/87         45.10  Groceries                       NO",
                "     3    102  03/03/87        120.00  Rent                            NO",
                "     4   W/D   03/04/87         60.00  Cash                            NO",
                "     6   DEP   03/06/87        250.00  Refund                          NO", "", "",
                "", "", ""}));
  for (int column = 2; column <= 79; ++column) EXPECT_EQ(At(column, 7).attr, kCursorAttr);
  EXPECT_EQ(At(2, 8).attr, kEntryAttr);
  std::string status = "  Statement $1000.00";
  status.resize(28, ' ');
  status += "Verified $987.66";
  status.resize(53, ' ');
  EXPECT_EQ(Trimmed(16), status + "Difference $12.34");
  EXPECT_EQ(ColourAt(3, 16), kYellow);
  EXPECT_EQ(ColourAt(13, 16), kWhite);
  // Row 4 describes the entry under the cursor; the prompt line names the keys.
  EXPECT_EQ(Text(8, 12, 4), "2    ");
  EXPECT_EQ(Text(40, 50, 4), "CHECK      ");
  EXPECT_EQ(Text(72, 74, 4), "NO ");
  EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(kKeys).size()), 20), kKeys);
  EXPECT_EQ(ColourAt(3, 20), kYellow);
}

TEST_F(ReconcileTest, TheStatementBalanceIsReadAsAnAmount) {
  EXPECT_EQ(RunOn(Sample(), "R\r"), -1);
  EXPECT_EQ(Text(3, 28, 20), kPrompt);
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  const struct {
    const char* typed;
    const char* statement;
  } cases[] = {
      {"1234.56", "Statement $1234.56"}, {"12.", "Statement $12.00"},
      {".5", "Statement $0.50"},         {"-20", "Statement $-20.00"},
      {"0.125", "Statement $0.13"},      {"76g.79\r 76.79", "Statement $76.79"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOn(Sample(), std::string("R\r") + c.typed + "\r"), -1);
    EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(c.statement).size()), 16), c.statement)
        << c.typed;
  }
  // Text that is not an amount is said until a key is pressed, then asked again.
  EXPECT_EQ(RunOn(Sample(), "R\r76g.79\r"), -1);
  EXPECT_EQ(Text(3, 78, 20), "Not an amount: 76g.79" + std::string(55, ' '));
  EXPECT_EQ(RunOn(Sample(), "R\r76g.79\r "), -1);
  EXPECT_EQ(Text(3, 28, 20), kPrompt);
  // An amount too large to count in cents is refused alike, not taken as $0.00.
  EXPECT_EQ(RunOn(Sample(), "R\r1e20\r"), -1);
  EXPECT_EQ(Text(3, 78, 20), "Not an amount: 1e20" + std::string(57, ' '));
  EXPECT_EQ(RunOn(Sample(), "R\r1e20\r 5\r"), -1);
  EXPECT_EQ(Text(3, 17, 16), "Statement $5.00");
}

TEST_F(ReconcileTest, EscOrEnterAloneLeavesWithNothingChanged) {
  WriteAccount(Sample());
  const std::vector<uint8_t> before = Bytes();
  EXPECT_EQ(Run(), -1);
  const ScreenBuffer mainScreen = Screen();
  for (const char* keys : {"R\033", "R03/3\033", "R\r\033", "R\r12\033", "R\r\r"}) {
    EXPECT_EQ(RunOn(Sample(), keys), -1);
    EXPECT_EQ(Screen(), mainScreen) << keys;
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(ReconcileTest, ABalanceTypedOnceIsOfferedAgain) {
  EXPECT_EQ(RunOn(Sample(), "R\r987.66\rqR\r"), -1);
  EXPECT_EQ(Text(67, 78, 20), "(CR=$987.66)");
  EXPECT_EQ(Text(3, 28, 20), kPrompt);

  EXPECT_EQ(RunOn(Sample(), "R\r987.66\rqR\r\r"), -1);
  EXPECT_EQ(StatusItems(), (std::vector<std::string>{"Statement $987.66", "Verified $987.66",
                                                     "Difference $0.00", "BALANCED"}));
  EXPECT_EQ(ColourAt(73, 16), kLightGreen);

  // A new answer replaces the old one; Esc keeps it.
  EXPECT_EQ(RunOn(Sample(), "R\r987.66\rqR\r5\rqR\r\033R\r"), -1);
  EXPECT_EQ(Text(69, 78, 20), "(CR=$5.00)");

  // Another account (F6, typed as Esc 6) has a statement of its own.
  EXPECT_EQ(RunOn(Sample(), "R\r987.66\rq\0336OTHER\rR\r"), -1);
  EXPECT_EQ(Text(3, 78, 20),
            std::string(kPrompt) + std::string(76 - std::string(kPrompt).size(), ' '));
}

TEST_F(ReconcileTest, TickingWritesTheFlagAtOnceAndMovesDown) {
  const struct {
    const char* keys;
    std::vector<bool> flags;
    int cursor;
    const char *verified, *difference;
  } cases[] = {
      {"", {true, false, false, false, true, false}, 2, "Verified $987.66", "Difference $-27.66"},
      {" ", {true, true, false, false, true, false}, 3, "Verified $942.56", "Difference $17.44"},
      {" v", {true, true, true, false, true, false}, 4, "Verified $822.56", "Difference $137.44"},
      {" vVV", {true, true, true, true, true, true}, 6, "Verified $1012.56", "Difference $-52.56"},
      // The last entry stays under the cursor.
      {" vVVV", {true, true, true, true, true, false}, 6, "Verified $762.56", "Difference $197.44"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOn(Sample(), std::string("R\r960\r") + c.keys), -1);
    EXPECT_EQ(VerifiedFlags(), c.flags) << c.keys;
    EXPECT_EQ(CursorRecord(), c.cursor) << c.keys;
    EXPECT_EQ(StatusItems(),
              (std::vector<std::string>{"Statement $960.00", c.verified, c.difference}))
        << c.keys;
    // Ticked entries stay in the list and say so.
    EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 6}));
  }
  EXPECT_EQ(Text(72, 74, 7), "YES");
  EXPECT_EQ(ColourAt(72, 7), kLightGreen);
}

TEST_F(ReconcileTest, TickingTwiceLeavesTheFileAsItWas) {
  WriteAccount(Sample());
  const std::vector<uint8_t> before = Bytes();
  terminal_ = ScriptedTerminal();
  Type("R\r0\r ");
  PressExtended(scan::kUp);
  Type("V");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ReconcileTest, BalancedShowsOnceTheDifferenceIsNothing) {
  // 987.66 less the cheque of 45.10.
  EXPECT_EQ(RunOn(Sample(), "R\r942.56\r"), -1);
  EXPECT_EQ(StatusItems().back(), "Difference $-45.10");
  EXPECT_EQ(RunOn(Sample(), "R\r942.56\r "), -1);
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
  for (int column = 73; column <= 80; ++column) EXPECT_EQ(ColourAt(column, 16), kLightGreen);
  // Unticked, it goes again.
  StartOn(Sample());
  Type("R\r942.56\r ");
  PressExtended(scan::kUp);
  Type(" ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(StatusItems().back(), "Difference $-45.10");
}

TEST_F(ReconcileTest, TheCursorKeysMoveInAWindowOfNineRows) {
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 20; ++n) cheques.push_back(Cheque(n, "03/05/87", n));
  cheques[4].SetVerified(true);  // record 5 is not in the list
  const CursorCase cases[] = {
      {{}, 1, 1},
      {{scan::kDown, scan::kDown, scan::kDown, scan::kDown}, 6, 1},
      {{scan::kUp}, 1, 1},
      {{scan::kPgDn}, 11, 11},
      {{scan::kPgDn, scan::kPgDn}, 20, 12},
      {{scan::kPgDn, scan::kPgDn, scan::kUp, scan::kPgUp}, 10, 2},
      {{scan::kEnd}, 20, 12},
      {{scan::kEnd, scan::kDown}, 20, 12},
      {{scan::kEnd, scan::kHome}, 1, 1},
      {{scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown,
        scan::kDown, scan::kDown},
       11,
       2},
  };
  ExpectCursorCases(
      cheques, [&] { Type("R\r0\r"); }, cases);
}

TEST_F(ReconcileTest, LeavingShowsTheMainScreenAtTheEntryUnderTheCursor) {
  for (const char* leave : {"q", "Q", "\033"}) {
    StartOn(Sample());
    Type("R\r0\r ");
    PressExtended(scan::kUp);
    PressExtended(scan::kDown);
    PressExtended(scan::kDown);
    Type(leave);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Text(8, 12, 4), "4    ") << leave;
    EXPECT_EQ(Text(2, 6, 6), " NUM ");
    EXPECT_EQ(Text(2, 40, 7), " W/D    03/04/87   $60.00       Cash   ");
    EXPECT_EQ(Text(31, 40, 16), "RECORDS: 6");
    EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
  }
  // The tick done in the window is there, and the loop goes on: X ends the program.
  EXPECT_EQ(RunOn(Sample(), "R\r0\r q-X"), 0);
  EXPECT_TRUE(Slots().at(2).Verified());
}

TEST_F(ReconcileTest, OtherKeysAreIgnored) {
  EXPECT_EQ(RunOn(Sample(), "R\r0\r"), -1);
  const ScreenBuffer window = Screen();
  WriteAccount(Sample());
  const std::vector<uint8_t> before = Bytes();
  terminal_ = ScriptedTerminal();
  Type("R\r0\rxXD5\r\t+-\x0c");  // Ctrl-L redraws the same window
  for (const uint8_t key : {scan::kF1, scan::kF8, scan::kLeft, scan::kDel, scan::kAltP}) {
    PressExtended(key);
  }
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Screen(), window);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ReconcileTest, EveryEntryVerifiedStillOpensTheWindow) {
  // $30.00 of cheque 101 ticked by mistake: the finder must be reachable to say so.
  const std::vector<AccountRecord> ticked = {Deposit("03/01/87", 100, "", true),
                                             Cheque(101, "03/02/87", 30, "", true)};
  EXPECT_EQ(RunOn(ticked, "R\r100\r"), -1);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 03/31/87");
  EXPECT_EQ(Trimmed(7), "  Every entry to 03/31/87 is verified.");
  EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(kKeys).size()), 20), kKeys);
  // Space and M have no entry to work on; nothing is written.
  const std::vector<uint8_t> before = Bytes();
  EXPECT_EQ(RunOn(ticked, "R\r100\r M"), -1);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Trimmed(7), "  Every entry to 03/31/87 is verified.");

  EXPECT_EQ(RunOn(ticked, "R\r100\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  1  Record 2: ticked by mistake");
  EXPECT_EQ(RunOn(ticked, "R\r100\r?\r "), -1);
  EXPECT_EQ(Trimmed(6), "  All entries to 03/31/87");
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");

  EXPECT_EQ(RunOn({}, "R\r80\r"), -1);
  EXPECT_EQ(Trimmed(7), "  No entry is dated on or before 03/31/87.");
  EXPECT_EQ(Text(3, 18, 16), "Statement $80.00");
  EXPECT_EQ(Text(29, 44, 16), "Verified $0.00  ");
}

TEST_F(ReconcileTest, TheFinderNamesWhatExplainsTheDifferenceAndGoesThere) {
  // 1,177.66 on the statement: the withdrawal of 60.00 and the deposit of 250.00 are not ticked.
  const std::string keys = "R\r1177.66\r?";
  EXPECT_EQ(RunOn(Sample(), keys), -1);
  EXPECT_EQ(Trimmed(6), "  #  EXPLANATION");
  for (int column = 2; column <= 79; ++column) EXPECT_EQ(At(column, 6).attr, kHeadingAttr);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"  1  Records 4 and 6: not yet ticked, together",
                                                  "", "", "", "", "", "", "", ""}));
  // The finder's cursor is on its first line.
  for (int column = 2; column <= 79; ++column) EXPECT_EQ(At(column, 7).attr, kCursorAttr);
  EXPECT_EQ(Text(3, 63, 20), "Type 1 or Enter to go to that entry, any other key to return.");
  EXPECT_EQ(StatusItems().front(), "Statement $1177.66");

  // A digit goes to the first entry named; any other key back to the list as it was.
  EXPECT_EQ(RunOn(Sample(), keys + "1"), -1);
  EXPECT_EQ(CursorRecord(), 4);
  EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(kKeys).size()), 20), kKeys);
  EXPECT_EQ(RunOn(Sample(), keys + "3"), -1);
  EXPECT_EQ(CursorRecord(), 2);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 03/31/87");

  // Several, numbered in order: 20.00 is cheque 9 alone, or 7 and 8, or 3, 4 and 6 together.
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 9; ++n) cheques.push_back(Cheque(n, "03/05/87", n == 9 ? 20 : n + 5));
  EXPECT_EQ(RunOn(cheques, "R\r-20\r?"), -1);
  EXPECT_EQ(ListRows(),
            (std::vector<std::string>{
                "  1  Record 9: not yet ticked", "  2  Records 2 and 8: not yet ticked, together",
                "  3  Records 3 and 7: not yet ticked, together",
                "  4  Records 4 and 6: not yet ticked, together", "", "", "", "", ""}));
  EXPECT_EQ(Text(3, 65, 20), "Type 1-4 or Enter to go to that entry, any other key to return.");
  EXPECT_EQ(ColourAt(3, 8), kLightCyan);
  EXPECT_EQ(ColourAt(6, 8), kWhite);
  EXPECT_EQ(RunOn(cheques, "R\r-20\r?3"), -1);
  EXPECT_EQ(CursorRecord(), 3);

  // Up and Down move the finder's cursor, within its lines; Enter goes to the line's entry.
  const struct {
    std::vector<uint8_t> moves;
    int finderRow, record;
  } cases[] = {
      {{}, 7, 9},
      {{scan::kDown}, 8, 2},
      {{scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown}, 10, 4},
      {{scan::kDown, scan::kUp, scan::kUp}, 7, 9},
  };
  for (const auto& c : cases) {
    StartOn(cheques);
    Type("R\r-20\r?");
    for (const uint8_t key : c.moves) PressExtended(key);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(At(2, c.finderRow).attr, kCursorAttr) << c.moves.size();
    StartOn(cheques);
    Type("R\r-20\r?");
    for (const uint8_t key : c.moves) PressExtended(key);
    Type("\r");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(CursorRecord(), c.record) << c.moves.size();
  }
  EXPECT_EQ(At(2, 10).attr, kEntryAttr);  // the list again, not the finder's cursor
  // Another extended key returns to the list as a letter does.
  StartOn(cheques);
  Type("R\r-20\r?");
  PressExtended(scan::kPgDn);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(CursorRecord(), 1);
}

// An amount too wide for its column pushes the memo on, and the memo gives way: the flag
// stands whole at the row's end, and a blank parts the amount from the date.
TEST_F(ReconcileTest, AnAmountTooWideForItsColumnLeavesTheFlagWhole) {
  EXPECT_EQ(RunOn({Cheque(101, "03/02/87", 1e20, "A memo of exactly thirty chars")}, "R\r0\r"), -1);
  EXPECT_EQ(ListRows()[0],
            "     1    101  03/02/87 99999999999948619776.00 A memo of exactly thirty ch NO");
}

TEST_F(ReconcileTest, AVerifiedEntryTheFinderNamesJoinsTheList) {
  // The bank has not paid the cheque of 12.34 yet: 987.66 + 12.34.
  EXPECT_EQ(RunOn(Sample(), "R\r1000\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  1  Record 5: ticked by mistake");
  // It brings the verified entries into the list with it, as T does.
  EXPECT_EQ(RunOn(Sample(), "R\r1000\r?1"), -1);
  EXPECT_EQ(Trimmed(6), "  All entries to 03/31/87");
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(CursorRecord(), 5);
  EXPECT_EQ(Text(72, 74, 11), "YES");
  // Unticked there, it balances.
  EXPECT_EQ(RunOn(Sample(), "R\r1000\r?1 "), -1);
  EXPECT_FALSE(Slots().at(5).Verified());
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
  // One ticked by mistake in this window is in the list already: it stays as it is.
  EXPECT_EQ(RunOn(Sample(), "R\r987.66\r ?"), -1);
  EXPECT_EQ(Trimmed(7), "  1  Record 2: ticked by mistake");
  EXPECT_EQ(RunOn(Sample(), "R\r987.66\r ?\r"), -1);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 03/31/87");
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 6}));
  EXPECT_EQ(CursorRecord(), 2);
}

TEST_F(ReconcileTest, TheFinderSaysWhenNothingExplainsTheDifference) {
  EXPECT_EQ(RunOn(Sample(), "R\r1000.01\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  No single entry or small group explains the difference of $12.35.");
  EXPECT_EQ(Text(3, 27, 20), "Hit [spacebar] to return.");
  EXPECT_EQ(RunOn(Sample(), "R\r1000.01\r?1"), -1);  // no explanation 1: back to the list
  EXPECT_EQ(CursorRecord(), 2);
  EXPECT_EQ(RunOn(Sample(), "R\r987.66\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  Nothing to explain: the statement balances.");
}

TEST_F(ReconcileTest, TheFinderSaysWhenGroupsOfThreeWereNotAllTried) {
  // 2,100 cheques of multiples of 3 cents: nothing makes a difference of 1 cent, and there are
  // more pairs of them than the search for groups of three tries.
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 2100; ++n) cheques.push_back(Cheque(n, "03/05/87", 0.03 * n));
  EXPECT_EQ(RunOn(cheques, "R\r0.01\r?"), -1);
  std::string heading = "  #  EXPLANATION";
  heading.resize(32, ' ');
  EXPECT_EQ(Trimmed(6), heading + "groups of three: stopped after 2,000,000 pairs");
  EXPECT_EQ(Trimmed(7), "  No single entry or small group explains the difference of $0.01.");
}

// The verified figure is F4's, character for character, however the amounts add up in binary.
TEST_F(ReconcileTest, TheVerifiedFigureIsF4s) {
  std::vector<AccountRecord> tenths(10, Deposit("03/01/87", 0.1, "", true));
  AccountRecord undotted = Cheque(0, "03/05/87", 5, "", true);
  undotted.SetCategory("DEP");  // counts as a debit, as F4 counts it
  const std::vector<std::vector<AccountRecord>> accounts = {
      tenths,
      {Deposit("03/01/87", 0.1, "", true), Deposit("03/01/87", 0.2, "", true),
       Cheque(1, "03/01/87", 0.3, "", true)},
      {Deposit("03/01/87", 0.005, "", true), Deposit("03/01/87", 0.015, "", true)},
      {Cheque(1, "03/01/87", 123456789.5, "", true), Deposit("03/01/87", 0.01, "", true), undotted},
      {Deposit("03/01/87", 1e20, "", true)},
  };
  for (const std::vector<AccountRecord>& entries : accounts) {
    StartOn(entries);
    PressExtended(scan::kF4);
    EXPECT_EQ(Run(), -1);
    std::string f4 = Text(13, 79, 14);
    f4 = f4.substr(0, f4.find('v'));

    EXPECT_EQ(RunOn(entries, "R\r0\r"), -1);
    const std::string status = Row(16);
    const size_t at = status.find("Verified $") + 10;
    EXPECT_EQ(status.substr(at, f4.size() + 1), f4 + " ") << f4;
  }
}

}  // namespace
}  // namespace kavel::testing
