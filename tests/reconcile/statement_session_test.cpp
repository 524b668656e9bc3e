// R as a statement session: the statement's date and what it lists, T, A and M from inside
// the window, and the reconciliation remembered beside the account.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "account/statement_memory.h"
#include "reconcile/reconcile_fixture.h"
#include "support/failing_file_system.h"

namespace kavel::testing {
namespace {

using namespace colours;

constexpr const char* kDatePrompt = "Statement date? ";

class StatementSessionTest : public ReconcileWindowTest {
 protected:
  StatementSessionTest() { clock_ = FixedClock(CalendarDate{1987, 5, 15}); }

  // A month of March between February's salary and April's entries; entry 7 has no date the
  // calendar knows. Verified: the salary and April's books, 987.66 together.
  static std::vector<AccountRecord> Months() {
    return {
        Deposit("02/27/87", 1000, "Salary", true),     Cheque(101, "03/02/87", 45.10, "Groceries"),
        Cheque(102, "03/15/87", 120, "Rent"),          Withdrawal("03/31/87", 60, "Cash"),
        Cheque(103, "04/02/87", 12.34, "Books", true), Deposit("04/10/87", 250, "Refund"),
        Cheque(104, "  /  /  ", 7, "Undated")};
  }

  static void WriteMemory(const StatementMemory& memory) {
    std::ofstream("KAVEL.STM", std::ios::binary) << StatementMemoryText(memory);
  }
  static StatementMemory Reconciled(const char* date, int64_t cents) {
    return {.identities = {}, .lastReconciled = Reconciliation{date, cents, std::nullopt}};
  }
  // The memory's text, empty when there is none.
  static std::string MemoryText() {
    std::ifstream in("KAVEL.STM", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Offer() const { return Text(66, 78, 20); }
  // A fresh run of `keys` on `entries`, beside `memory` or none; `afterReading` is typed once
  // a statement has been read, as keys typed while it is read are dropped.
  int RunBeside(const std::vector<AccountRecord>& entries,
                const std::optional<StatementMemory>& memory, std::string_view keys,
                std::string_view afterReading = "") {
    std::filesystem::remove("KAVEL.STM");
    if (memory) WriteMemory(*memory);
    StartOn(entries);
    Type(keys);
    for (size_t i = 0; i < afterReading.size(); ++i) {
      terminal_.PressAfterPause(Key::Char(static_cast<uint8_t>(afterReading[i])),
                                i == 0 ? 1000 : 0);
    }
    return Run();
  }
};

TEST_F(StatementSessionTest, TheDateIsTypedAsAtAAndEnterTakesTheOneOffered) {
  EXPECT_EQ(RunOn(Months(), "R"), -1);
  EXPECT_EQ(Text(3, 26, 20), std::string(kDatePrompt) + "........");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(Offer(), "(CR=05/15/87)");  // today, with nothing else known

  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"3/5/87", "03/05/87"},  // the zeros and slashes come by themselves
      {"3-15 87", "03/15/87"},
      {"033187", "033187.."},  // digits alone are no date yet
      {"02/30/8", "02/30/8."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOn(Months(), std::string("R") + c.typed), -1);
    EXPECT_EQ(Text(19, 26, 20), c.shown) << c.typed;
  }
  // Only a day of the calendar is taken; anything else is asked for again.
  for (const char* wrong : {"033187\r", "02/30/87\r", "13/01/87\r"}) {
    EXPECT_EQ(RunOn(Months(), std::string("R") + wrong), -1);
    EXPECT_EQ(Text(3, 18, 20), kDatePrompt) << wrong;
  }
  EXPECT_EQ(RunOn(Months(), "R02/30/87\r3/31/87\r0\r"), -1);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 03/31/87");
  EXPECT_EQ(RunOn(Months(), "R02/30/87\r\r0\r"), -1);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 05/15/87");

  // The date given before in this run is offered next, even when R was left at the balance.
  EXPECT_EQ(RunOn(Months(), "R3/31/87\r\033R"), -1);
  EXPECT_EQ(Offer(), "(CR=03/31/87)");
}

TEST_F(StatementSessionTest, AnImportedStatementOffersItsDateAndBalance) {
  std::ofstream("march.ofx", std::ios::binary)
      << "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
         "<STMTRS><BANKTRANLIST>\n<STMTTRN><TRNTYPE>POS<DTPOSTED>19870302<TRNAMT>-45.10"
         "<FITID>1<NAME>Shop</STMTTRN>\n</BANKTRANLIST><LEDGERBAL><BALAMT>954.90"
         "<DTASOF>19870303</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  // Even over a date typed before: the imported statement is the newer one.
  EXPECT_EQ(RunBeside(Months(), Reconciled("01/31/87", 0), "R3/31/87\r\033Imarch.ofx\r", "Y R"),
            -1);
  EXPECT_EQ(Offer(), "(CR=03/03/87)");
  EXPECT_EQ(RunBeside(Months(), std::nullopt, "Imarch.ofx\r", "Y R\r"), -1);
  EXPECT_EQ(Text(67, 78, 20), "(CR=$954.90)");
  // Another account (F6, typed as Esc 6) has a statement of its own.
  EXPECT_EQ(RunBeside(Months(), std::nullopt, "Imarch.ofx\r", "Y \0336OTHER\rR"), -1);
  EXPECT_EQ(Offer(), "(CR=05/15/87)");
}

TEST_F(StatementSessionTest, TheWindowListsWhatTheStatementCanHold) {
  const struct {
    const char* date;
    std::vector<int> listed;
    const char* verified;
  } cases[] = {
      {"02/01/87", {7}, "Verified $0.00"},  // before every entry: only the undated one
      {"02/27/87", {7}, "Verified $1000.00"},
      {"03/15/87", {2, 3, 7}, "Verified $1000.00"},  // between entries
      {"03/31/87", {2, 3, 4, 7}, "Verified $1000.00"},
      {"12/31/87", {2, 3, 4, 6, 7}, "Verified $987.66"},  // after every entry: F4's figure
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOn(Months(), std::string("R") + c.date + "\r0\r"), -1);
    EXPECT_EQ(ListedRecords(), c.listed) << c.date;
    EXPECT_EQ(StatusItems().at(1), c.verified) << c.date;
  }
  // The book of April verified, but later than March's statement: its difference is March's.
  EXPECT_EQ(RunOn(Months(), "R3/31/87\r774.90\r   "), -1);
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
}

TEST_F(StatementSessionTest, TShowsTheVerifiedEntriesToo) {
  EXPECT_EQ(RunOn(Months(), "R4/30/87\r0\rT"), -1);
  EXPECT_EQ(Trimmed(6), "  All entries to 04/30/87");
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(RunOn(Months(), "R4/30/87\r0\rtT"), -1);
  EXPECT_EQ(Trimmed(6), "  Not yet verified, to 04/30/87");
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 6, 7}));

  // A verified entry unticked there stays in the list when T hides the others again, so the
  // tick can be given back; one ticked in this window stays as well.
  StartOn(Months());
  Type("R4/30/87\r0\rT");
  for (int i = 0; i < 3; ++i) PressExtended(scan::kDown);
  Type(" T");
  PressExtended(scan::kHome);
  Type(" ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(VerifiedFlags(), (std::vector<bool>{true, true, false, false, false, false, false}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Text(72, 74, 7), "YES");
  EXPECT_EQ(Text(72, 74, 10), "NO ");
  EXPECT_EQ(StatusItems().at(1), "Verified $954.90");
}

TEST_F(StatementSessionTest, AAddsATickedEntryOfTheStatementDate) {
  // The bank's fee of $5.00, a withdrawal: kind, the date offered, the amount, the memo.
  const std::string keys = "R3/31/87\r769.90\r   AW\r5\rService fee\r";
  EXPECT_EQ(RunOn(Months(), keys), -1);
  const AccountRecord added = Slots().at(8);
  EXPECT_EQ(added.Category(), kCategoryWithdrawal);
  EXPECT_EQ(added.Date(), "03/31/87");
  EXPECT_EQ(added.Amount().ToDouble(), 5);
  EXPECT_EQ(added.Memo(), "Service fee");
  EXPECT_TRUE(added.Verified());
  EXPECT_EQ(Slots().at(0).EntryCount(), 8);
  // The window again, on the new entry, with the figures worked out again.
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 7, 8}));
  EXPECT_EQ(CursorRecord(), 8);
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
  EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(kReconcileKeys).size()), 20), kReconcileKeys);

  // Another date can be typed; Q at the kind leaves nothing behind.
  EXPECT_EQ(RunOn(Months(), "R3/31/87\r0\rAD3/30/87\r1.25\rInterest\r"), -1);
  EXPECT_EQ(Slots().at(8).Date(), "03/30/87");
  EXPECT_EQ(Slots().at(8).Category(), kCategoryDeposit);
  WriteAccount(Months());
  const std::vector<uint8_t> before = Bytes();
  EXPECT_EQ(RunOn(Months(), "R3/31/87\r0\rAQ"), -1);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 7}));
  EXPECT_EQ(CursorRecord(), 2);
}

TEST_F(StatementSessionTest, MChangesTheEntryUnderTheCursor) {
  // Cheque 102 was for $210.00, not $120.00: kind and date kept, the amount, memo and flag kept;
  // then 3 and 4 ticked, and 2: it balances.
  StartOn(Months());
  Type("R3/31/87\r684.90\r");
  PressExtended(scan::kDown);
  Type("M\r\r210\r\r\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Slots().at(3).Amount().ToDouble(), 210);
  EXPECT_EQ(CursorRecord(), 3);
  EXPECT_EQ(StatusItems().back(), "Difference $-315.10");

  StartOn(Months());
  Type("R3/31/87\r684.90\r");
  PressExtended(scan::kDown);
  Type("M\r\r210\r\r\r  ");
  PressExtended(scan::kHome);
  Type(" ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(54, 80, 16), "Difference $0.00   BALANCED");
  EXPECT_EQ(Trimmed(8),
            "     3    102  03/15/87        210.00  Rent                            YES");

  // An entry that M dates after the statement stays in sight, but no longer counts.
  EXPECT_EQ(RunOn(Months(), "R3/31/87\r0\rM\r4/01/87\r\r\rY"), -1);
  EXPECT_TRUE(Slots().at(2).Verified());
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 3, 4, 7}));
  EXPECT_EQ(StatusItems().at(1), "Verified $1000.00");
}

TEST_F(StatementSessionTest, EachAAndEachMIsAnUndoStepOfItsOwn) {
  // A tick, A, M of the new entry under the cursor, another tick; then U at the loop.
  const std::string session = "R3/31/87\r0\r AW\r5\rFee\rM\r\r6\r\r\r q";
  const struct {
    const char* keys;
    const char* asked;
  } cases[] = {
      {"U", "Undo: ticks made in reconcile? (Y/N) "},
      {"UYU", "Undo: change of record 8? (Y/N) "},
      {"UYUYU", "Undo: new entry 8? (Y/N) "},
      {"UYUYUYU", "Undo: ticks made in reconcile? (Y/N) "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOn(Months(), session + c.keys), -1);
    EXPECT_EQ(Text(3, 2 + static_cast<int>(std::string(c.asked).size()), 20), c.asked) << c.keys;
  }
  WriteAccount(Months());
  const std::vector<uint8_t> before = Bytes();
  EXPECT_EQ(RunOn(Months(), session + "UYUYUYUY"), -1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(StatementSessionTest, TheFinderPutsTheEntriesNearestTheStatementDateFirst) {
  // Three cheques of $20.00: the one of the statement's last days first, the undated last.
  const std::vector<AccountRecord> entries = {Cheque(1, "  /  /  ", 20), Cheque(2, "03/01/87", 20),
                                              Cheque(3, "03/28/87", 20), Cheque(4, "03/10/87", 20),
                                              Cheque(5, "04/02/87", 20)};
  EXPECT_EQ(RunOn(entries, "R3/31/87\r-20\r?"), -1);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{
                            "  1  Record 3: not yet ticked", "  2  Record 4: not yet ticked",
                            "  3  Record 2: not yet ticked", "  4  Record 1: not yet ticked", "",
                            "", "", "", ""}));
  EXPECT_EQ(RunOn(entries, "R3/31/87\r-20\r?\r"), -1);
  EXPECT_EQ(CursorRecord(), 3);
}

TEST_F(StatementSessionTest, ABalancedStatementIsRememberedAndOffersTheNextMonth) {
  // March balances with 2, 3 and 4 ticked: left so, it is kept.
  EXPECT_EQ(RunBeside(Months(), std::nullopt, "R3/31/87\r774.90\r   q"), -1);
  EXPECT_EQ(MemoryText(),
            "KAVEL statement memory\nlast reconciled 03/31/87 $774.90\n"
            "reconciled entries 1-4\n");
  // Left unbalanced, nothing is kept, and an earlier reconciliation stays.
  EXPECT_EQ(RunBeside(Months(), std::nullopt, "R3/31/87\r774.90\r  q"), -1);
  EXPECT_FALSE(std::filesystem::exists("KAVEL.STM"));
  EXPECT_EQ(RunBeside(Months(), Reconciled("02/28/87", 100000), "R3/31/87\r774.90\r  q"), -1);
  EXPECT_EQ(MemoryText(), "KAVEL statement memory\nlast reconciled 02/28/87 $1000.00\n");
  // An earlier statement that balances, looked at again, leaves a later reconciliation.
  EXPECT_EQ(RunBeside(Months(), Reconciled("04/30/87", 98766), "R2/28/87\r1000\rq"), -1);
  EXPECT_EQ(MemoryText(), "KAVEL statement memory\nlast reconciled 04/30/87 $987.66\n");
  // The identities the import keeps there stay as they were.
  StatementMemory memory = Reconciled("02/28/87", 100000);
  memory.identities = {{"csv:5f3a:2", 2, "03/02/87", -4510}};
  EXPECT_EQ(RunBeside(Months(), memory, "R3/31/87\r774.90\r   q"), -1);
  EXPECT_EQ(MemoryText(),
            "KAVEL statement memory\nline 2 03/02/87 $-45.10 csv:5f3a:2\n"
            "last reconciled 03/31/87 $774.90\nreconciled entries 1-4\n");

  // The next R offers the same day a month on, or that month's last day.
  const std::vector<std::pair<const char*, const char*>> months = {{"03/31/87", "(CR=04/30/87)"},
                                                                   {"01/31/87", "(CR=02/28/87)"},
                                                                   {"12/15/87", "(CR=01/15/88)"},
                                                                   {"01/31/88", "(CR=02/29/88)"}};
  for (const auto& [reconciled, offered] : months) {
    EXPECT_EQ(RunBeside({}, Reconciled(reconciled, 0), "R"), -1);
    EXPECT_EQ(Offer(), offered) << reconciled;
  }
  // ... and names it on its heading row.
  std::vector<AccountRecord> ticked = Months();
  for (const size_t i : {1, 2, 3}) ticked[i].SetVerified(true);
  EXPECT_EQ(RunBeside(ticked, Reconciled("03/31/87", 77490), "R\r0\r"), -1);
  std::string heading = "  Not yet verified, to 04/30/87";
  heading.resize(43, ' ');  // to end at column 78
  EXPECT_EQ(Trimmed(6), heading + "Last reconciled 03/31/87 at $774.90");
}

TEST_F(StatementSessionTest, UOfTheRThatRememberedAStatementBringsBackTheOneBefore) {
  const std::string february = "KAVEL statement memory\nlast reconciled 02/28/87 $1000.00\n";
  // March balanced by its ticks: U takes back the ticks and February is the last one again.
  EXPECT_EQ(RunBeside(Months(), Reconciled("02/28/87", 100000), "R3/31/87\r774.90\r   qU"), -1);
  EXPECT_EQ(Text(3, 39, 20), "Undo: ticks made in reconcile? (Y/N) ");
  EXPECT_EQ(RunBeside(Months(), Reconciled("02/28/87", 100000), "R3/31/87\r774.90\r   qUY"), -1);
  EXPECT_EQ(MemoryText(), february);
  EXPECT_EQ(VerifiedFlags(), (std::vector<bool>{true, false, false, false, true, false, false}));

  // Balanced by a fee added last, nothing ticked after it: the reconciliation is a step of its
  // own, taken back before the fee.
  const std::string withFee = "R3/31/87\r769.90\r   AW\r5\rFee\rq";
  EXPECT_EQ(RunBeside(Months(), std::nullopt, withFee + "U"), -1);
  EXPECT_EQ(Text(3, 42, 20), "Undo: reconciliation of 03/31/87? (Y/N) ");
  EXPECT_EQ(RunBeside(Months(), std::nullopt, withFee + "UYU"), -1);
  EXPECT_EQ(Text(3, 27, 20), "Undo: new entry 8? (Y/N) ");
  EXPECT_EQ(MemoryText(), "KAVEL statement memory\n");
}

TEST_F(StatementSessionTest, AReconciliationThatCannotBeKeptIsSaid) {
  FailingFileSystem full(SystemFileSystem(), [](FileCall call, const std::string& path) {
    return call == FileCall::kOpen && path.find("KAVEL.STM") != std::string::npos ? ENOSPC : 0;
  });
  files_ = &full;
  EXPECT_EQ(RunBeside(Months(), std::nullopt, "R3/31/87\r774.90\r   q"), -1);
  EXPECT_EQ(Text(3, 73, 20),
            "Cannot keep the reconciliation in KAVEL.STM.  Hit [spacebar] to return.");
  // The ticks are in the account all the same; the key goes back to the main screen.
  EXPECT_EQ(VerifiedFlags(), (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_EQ(RunBeside(Months(), std::nullopt, "R3/31/87\r774.90\r   q X"), 0);
  EXPECT_FALSE(std::filesystem::exists("KAVEL.STM"));
}

TEST_F(StatementSessionTest, AChangeToAReconciledEntryIsCaught) {
  std::vector<AccountRecord> ticked = Months();
  for (const size_t i : {1, 2, 3}) ticked[i].SetVerified(true);
  const auto runAfter = [&](std::string_view keys) {
    return RunBeside(ticked, Reconciled("03/31/87", 77490), keys);
  };
  // Cheque 102 unticked at the main screen since (G3, V): R says so before anything else.
  EXPECT_EQ(runAfter("G3\rVR"), -1);
  EXPECT_EQ(Trimmed(7), "  Since 03/31/87 was reconciled, its entries changed:");
  EXPECT_EQ(Trimmed(8), "  $774.90 then, $894.90 now.");
  EXPECT_EQ(Text(3, 26, 20), "Hit [spacebar] to go on.");
  EXPECT_EQ(runAfter("G3\rVR "), -1);
  EXPECT_EQ(Text(3, 18, 20), kDatePrompt);
  EXPECT_EQ(Offer(), "(CR=04/30/87)");

  // ? looks among March's entries for what changed, and goes there.
  EXPECT_EQ(runAfter("G3\rVR \r0\r?"), -1);
  EXPECT_EQ(Trimmed(6), "  #  WHAT CHANGED SINCE 03/31/87");
  EXPECT_EQ(Trimmed(7), "  1  Record 3: not yet ticked");
  EXPECT_EQ(runAfter("G3\rVR \r0\r?\r"), -1);
  EXPECT_EQ(CursorRecord(), 3);
  EXPECT_EQ(runAfter("G3\rVR \r0\r?\r ?"), -1);
  EXPECT_EQ(Trimmed(6), "  #  EXPLANATION");  // ticked again: the statement's own question

  // An amount changed (M) is caught as well; U of that change puts it right.
  EXPECT_EQ(runAfter("G2\rM\r\r54.10\r\r\rR"), -1);
  EXPECT_EQ(Trimmed(8), "  $774.90 then, $765.90 now.");
  EXPECT_EQ(runAfter("G2\rM\r\r54.10\r\r\rUYR"), -1);
  EXPECT_EQ(Text(3, 18, 20), kDatePrompt);
}

// The entries a statement left open clear on a later one, and a forgotten entry of that time
// is added when the next statement shows it: neither is a change to what was reconciled.
TEST_F(StatementSessionTest, AnEntryLeftOpenThatALaterStatementVerifiesIsNoChange) {
  std::vector<AccountRecord> entries = Months();
  for (const size_t i : {1, 2, 3}) entries[i].SetVerified(true);
  entries[6].SetVerified(true);  // the undated cheque 104, open on March's statement
  entries.push_back(Cheque(105, "03/20/87", 9.99, "Forgotten", true));
  StatementMemory memory = Reconciled("03/31/87", 77490);
  memory.lastReconciled->entries = {1, 2, 3, 4};
  EXPECT_EQ(RunBeside(entries, memory, "R\r0\r?"), -1);
  EXPECT_EQ(Trimmed(6), "  #  EXPLANATION");
  // Written before the entries were kept, the memory counts every verified entry to its date.
  EXPECT_EQ(RunBeside(entries, Reconciled("03/31/87", 77490), "R"), -1);
  EXPECT_EQ(Trimmed(8), "  $774.90 then, $757.91 now.");

  // One of the reconciled entries changed is caught, and looked for among them alone.
  entries[3].SetVerified(false);
  EXPECT_EQ(RunBeside(entries, memory, "R"), -1);
  EXPECT_EQ(Trimmed(8), "  $774.90 then, $834.90 now.");
  EXPECT_EQ(RunBeside(entries, memory, "R \r0\r?"), -1);
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"  1  Record 4: not yet ticked", "", "", "", "",
                                                  "", "", "", ""}));
}

}  // namespace
}  // namespace kavel::testing
