#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace colours;

constexpr const char* kPrompt = "Statement ending balance? ";
constexpr const char* kKeys = "[spacebar] or (V) ticks   (?) what explains the difference   (Q)uit";
constexpr uint8_t kHeadingAttr = Attr(kYellow, kBlue);
constexpr uint8_t kCursorAttr = Attr(kBlack, kCyan);
constexpr uint8_t kEntryAttr = Attr(kWhite);

class ReconcileTest : public ProgramTest {
 protected:
  // Two entries verified (987.66 together), four not.
  static std::vector<AccountRecord> Sample() {
    return {
        Deposit("03/01/87", 1000, "Salary", true),     Cheque(101, "03/02/87", 45.10, "Groceries"),
        Cheque(102, "03/03/87", 120, "Rent"),          Withdrawal("03/04/87", 60, "Cash"),
        Cheque(103, "03/05/87", 12.34, "Books", true), Deposit("03/06/87", 250, "Refund")};
  }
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
      if (At(2, row).attr == kCursorAttr) return std::stoi(Text(2, 6, row));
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

TEST_F(ReconcileTest, TheWindowOverTheMainScreen) {
  EXPECT_EQ(RunOn(Sample(), "R1000\r"), -1);
  EXPECT_EQ(Trimmed(6),
            "   REC    NUM  DATE            AMOUNT  MEMO                            VER");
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
  EXPECT_EQ(RunOn(Sample(), "R"), -1);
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
    EXPECT_EQ(RunOn(Sample(), std::string("R") + c.typed + "\r"), -1);
    EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(c.statement).size()), 16), c.statement)
        << c.typed;
  }
  // Text that is not an amount is said until a key is pressed, then asked again.
  EXPECT_EQ(RunOn(Sample(), "R76g.79\r"), -1);
  EXPECT_EQ(Text(3, 78, 20), "Not an amount: 76g.79" + std::string(55, ' '));
  EXPECT_EQ(RunOn(Sample(), "R76g.79\r "), -1);
  EXPECT_EQ(Text(3, 28, 20), kPrompt);
}

TEST_F(ReconcileTest, EscOrEnterAloneLeavesWithNothingChanged) {
  WriteAccount(Sample());
  const std::vector<uint8_t> before = Bytes();
  EXPECT_EQ(Run(), -1);
  const ScreenBuffer mainScreen = Screen();
  for (const char* keys : {"R\033", "R12\033", "R\r"}) {
    EXPECT_EQ(RunOn(Sample(), keys), -1);
    EXPECT_EQ(Screen(), mainScreen) << keys;
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(ReconcileTest, ABalanceTypedOnceIsOfferedAgain) {
  EXPECT_EQ(RunOn(Sample(), "R987.66\rqR"), -1);
  EXPECT_EQ(Text(67, 78, 20), "(CR=$987.66)");
  EXPECT_EQ(Text(3, 28, 20), kPrompt);

  EXPECT_EQ(RunOn(Sample(), "R987.66\rqR\r"), -1);
  EXPECT_EQ(StatusItems(), (std::vector<std::string>{"Statement $987.66", "Verified $987.66",
                                                     "Difference $0.00", "BALANCED"}));
  EXPECT_EQ(ColourAt(73, 16), kLightGreen);

  // A new answer replaces the old one; Esc keeps it.
  EXPECT_EQ(RunOn(Sample(), "R987.66\rqR5\rqR\033R"), -1);
  EXPECT_EQ(Text(69, 78, 20), "(CR=$5.00)");

  // Another account (F6, typed as Esc 6) has a statement of its own.
  EXPECT_EQ(RunOn(Sample(), "R987.66\rq\0336OTHER\rR"), -1);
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
    EXPECT_EQ(RunOn(Sample(), std::string("R960\r") + c.keys), -1);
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
  Type("R0\r ");
  PressExtended(scan::kUp);
  Type("V");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ReconcileTest, BalancedShowsOnceTheDifferenceIsNothing) {
  // 987.66 less the cheque of 45.10.
  EXPECT_EQ(RunOn(Sample(), "R942.56\r"), -1);
  EXPECT_EQ(StatusItems().back(), "Difference $-45.10");
  EXPECT_EQ(RunOn(Sample(), "R942.56\r "), -1);
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
  for (int column = 73; column <= 80; ++column) EXPECT_EQ(ColourAt(column, 16), kLightGreen);
  // Unticked, it goes again.
  WriteAccount(Sample());
  terminal_ = ScriptedTerminal();
  Type("R942.56\r ");
  PressExtended(scan::kUp);
  Type(" ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(StatusItems().back(), "Difference $-45.10");
}

TEST_F(ReconcileTest, TheCursorKeysMoveInAWindowOfNineRows) {
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 20; ++n) cheques.push_back(Cheque(n, "03/05/87", n));
  cheques[4].SetVerified(true);  // record 5 is not in the list
  const struct {
    std::vector<uint8_t> keys;
    int cursor;
    int firstListed;
  } cases[] = {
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
  for (const auto& c : cases) {
    WriteAccount(cheques);
    terminal_ = ScriptedTerminal();
    Type("R0\r");
    for (const uint8_t key : c.keys) PressExtended(key);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(CursorRecord(), c.cursor) << c.keys.size();
    EXPECT_EQ(ListedRecords().front(), c.firstListed) << c.keys.size();
    EXPECT_EQ(ListedRecords().size(), 9u);
    const std::string number = std::to_string(c.cursor) + " ";
    EXPECT_EQ(Text(8, 7 + static_cast<int>(number.size()), 4), number);
  }
}

TEST_F(ReconcileTest, LeavingShowsTheMainScreenAtTheEntryUnderTheCursor) {
  for (const char* leave : {"q", "Q", "\033"}) {
    WriteAccount(Sample());
    terminal_ = ScriptedTerminal();
    Type("R0\r ");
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
  EXPECT_EQ(RunOn(Sample(), "R0\r q-X"), 0);
  EXPECT_TRUE(Slots().at(2).Verified());
}

TEST_F(ReconcileTest, OtherKeysAreIgnored) {
  EXPECT_EQ(RunOn(Sample(), "R0\r"), -1);
  const ScreenBuffer window = Screen();
  WriteAccount(Sample());
  const std::vector<uint8_t> before = Bytes();
  terminal_ = ScriptedTerminal();
  Type("R0\rxXAD5\r\t+-\x0c");  // Ctrl-L redraws the same window
  for (const uint8_t key : {scan::kF1, scan::kF8, scan::kLeft, scan::kDel, scan::kAltP}) {
    PressExtended(key);
  }
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Screen(), window);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ReconcileTest, EveryEntryIsVerified) {
  const std::vector<AccountRecord> ticked = {Deposit("03/01/87", 100, "", true),
                                             Cheque(101, "03/02/87", 30, "", true)};
  for (const std::vector<AccountRecord>& entries : {ticked, std::vector<AccountRecord>{}}) {
    EXPECT_EQ(RunOn(entries, "R80\r"), -1);
    EXPECT_EQ(Trimmed(7), "  Every entry is verified.");
    EXPECT_EQ(Text(3, 18, 16), "Statement $80.00");
    EXPECT_EQ(Text(3, 27, 20), "Hit [spacebar] to return.");
  }
  EXPECT_EQ(Text(29, 44, 16), "Verified $0.00  ");
  // Any key leaves, and is no command: not X, not an F-key.
  for (const char* key : {"x", " "}) {
    EXPECT_EQ(RunOn(ticked, std::string("R80\r") + key), -1);
    EXPECT_EQ(Text(2, 6, 6), " NUM ");
  }
  WriteAccount(ticked);
  terminal_ = ScriptedTerminal();
  Type("R80\r");
  PressExtended(scan::kF8);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(2, 6, 6), " NUM ");
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
}

TEST_F(ReconcileTest, TheFinderNamesWhatExplainsTheDifferenceAndGoesThere) {
  // 1,177.66 on the statement: the withdrawal of 60.00 and the deposit of 250.00 are not ticked.
  const std::string keys = "R1177.66\r?";
  EXPECT_EQ(RunOn(Sample(), keys), -1);
  EXPECT_EQ(Trimmed(6), "  #  EXPLANATION");
  for (int column = 2; column <= 79; ++column) EXPECT_EQ(At(column, 6).attr, kHeadingAttr);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"  1  Records 4 and 6: not yet ticked, together",
                                                  "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(ColourAt(3, 7), kLightCyan);
  EXPECT_EQ(ColourAt(6, 7), kWhite);
  EXPECT_EQ(Text(3, 54, 20), "Type 1 to go to that entry, any other key to return.");
  EXPECT_EQ(StatusItems().front(), "Statement $1177.66");

  // A digit goes to the first entry named; any other key back to the list as it was.
  EXPECT_EQ(RunOn(Sample(), keys + "1"), -1);
  EXPECT_EQ(CursorRecord(), 4);
  EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(kKeys).size()), 20), kKeys);
  EXPECT_EQ(RunOn(Sample(), keys + "3"), -1);
  EXPECT_EQ(CursorRecord(), 2);
  EXPECT_EQ(Trimmed(6),
            "   REC    NUM  DATE            AMOUNT  MEMO                            VER");

  // Several, numbered in order: 20.00 is cheque 9 alone, or 7 and 8, or 3, 4 and 6 together.
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 9; ++n) cheques.push_back(Cheque(n, "03/05/87", n == 9 ? 20 : n + 5));
  EXPECT_EQ(RunOn(cheques, "R-20\r?"), -1);
  EXPECT_EQ(ListRows(),
            (std::vector<std::string>{
                "  1  Record 9: not yet ticked", "  2  Records 2 and 8: not yet ticked, together",
                "  3  Records 3 and 7: not yet ticked, together",
                "  4  Records 4 and 6: not yet ticked, together", "", "", "", "", ""}));
  EXPECT_EQ(Text(3, 56, 20), "Type 1-4 to go to that entry, any other key to return.");
  EXPECT_EQ(RunOn(cheques, "R-20\r?3"), -1);
  EXPECT_EQ(CursorRecord(), 3);
}

TEST_F(ReconcileTest, AVerifiedEntryTheFinderNamesJoinsTheList) {
  // The bank has not paid the cheque of 12.34 yet: 987.66 + 12.34.
  EXPECT_EQ(RunOn(Sample(), "R1000\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  1  Record 5: ticked by mistake");
  EXPECT_EQ(RunOn(Sample(), "R1000\r?1"), -1);
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(CursorRecord(), 5);
  EXPECT_EQ(Text(72, 74, 10), "YES");
  // Unticked there, it balances.
  EXPECT_EQ(RunOn(Sample(), "R1000\r?1 "), -1);
  EXPECT_FALSE(Slots().at(5).Verified());
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
}

TEST_F(ReconcileTest, TheFinderSaysWhenNothingExplainsTheDifference) {
  EXPECT_EQ(RunOn(Sample(), "R1000.01\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  No single entry or small group explains the difference of $12.35.");
  EXPECT_EQ(Text(3, 27, 20), "Hit [spacebar] to return.");
  EXPECT_EQ(RunOn(Sample(), "R1000.01\r?1"), -1);  // no explanation 1: back to the list
  EXPECT_EQ(CursorRecord(), 2);
  EXPECT_EQ(RunOn(Sample(), "R987.66\r?"), -1);
  EXPECT_EQ(Trimmed(7), "  Nothing to explain: the statement balances.");
}

TEST_F(ReconcileTest, TheFinderSaysWhenGroupsOfThreeWereNotAllTried) {
  // 2,100 cheques of multiples of 3 cents: nothing makes a difference of 1 cent, and there are
  // more pairs of them than the search for groups of three tries.
  std::vector<AccountRecord> cheques;
  for (int16_t n = 1; n <= 2100; ++n) cheques.push_back(Cheque(n, "03/05/87", 0.03 * n));
  EXPECT_EQ(RunOn(cheques, "R0.01\r?"), -1);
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
    WriteAccount(entries);
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF4);
    EXPECT_EQ(Run(), -1);
    std::string f4 = Text(13, 79, 14);
    f4 = f4.substr(0, f4.find('v'));

    EXPECT_EQ(RunOn(entries, "R0\r"), -1);
    const std::string status = Row(16);
    const size_t at = status.find("Verified $") + 10;
    EXPECT_EQ(status.substr(at, f4.size() + 1), f4 + " ") << f4;
  }
}

}  // namespace
}  // namespace kavel::testing
