// U through the real loop: every kind of change taken back to its bytes, newest first, as far
// as the first; what U says when nothing is left; the bound on what is held; the file check.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/program.h"
#include "console/terminal.h"
#include "support/program_harness.h"
#include "support/watched_terminal.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNothing = "Nothing to undo.";
// Esc and a digit is an F-key at the loop.
const std::string kF6 =
                      "\x1b"
                      "6",
                  kF7 =
                      "\x1b"
                      "7";

std::vector<AccountRecord> SixEntries() {
  return {Cheque(101, "03/01/87", 10, "one"),        Deposit("03/02/87", 20, "two", true),
          Cheque(105, "03/03/87", 30, "three"),      Withdrawal("03/04/87", 40, "four"),
          Cheque(103, "03/05/87", 50, "five", true), Cheque(102, "03/06/87", 60, "six")};
}
// A statement for I: one cheque of the account and one payment it lacks.
constexpr const char* kStatement =
    "!Type:Bank\nD03/03/87\nT-30.00\nN105\nPthree\n^\nD03/07/87\nT-5.00\nPCoffee\n^\n";

const HeaderFields kSixHeader = {.lastUpdated = "02/28/87", .nextCheckNo = 106};

class UndoTest : public ProgramTest {
 protected:
  // The six entries afresh, nothing else in the directory, no keys queued.
  void Start(const std::vector<AccountRecord>& entries = SixEntries()) {
    for (const auto& item : fs::directory_iterator(".")) fs::remove(item.path());
    WriteAccount(entries, kSixHeader);
    std::ofstream("june.qif", std::ios::binary) << kStatement;
    terminal_ = ScriptedTerminal();
  }
  // The prompt line from its first column, as long as `text`.
  std::string Prompt(const std::string& text) const {
    return Text(3, 2 + static_cast<int>(text.size()), 20);
  }
  // Keys typed by hand after what came before has finished: no poll of a running command
  // (a sort's) sees the first of them, as none sees a key not yet typed.
  void TypeLater(const std::string& keys) {
    if (keys.empty()) return;
    terminal_.PressAfterPolls(Key::Char(static_cast<uint8_t>(keys[0])), 1 << 30);
    Type(keys.substr(1));
  }
  void PressLater(uint8_t scanCode) { terminal_.PressAfterPolls(Key::Extended(scanCode), 1 << 30); }
  void UndoTimes(int times, const std::string& last = "") {
    for (int i = 0; i < times; ++i) TypeLater("UY");
    TypeLater(last);
  }
};

// One change as the user makes it, and what U says and shows when it takes it back.
struct Change {
  const char* name;
  uint8_t scanCode;  // an extended key before `keys`, 0 for none
  const char* keys;
  const char* undoPrompt;
  int shownAfterUndo;  // the record shown once it is taken back
};

// In this order on the six entries. A's second entry is a step of its own, though the A that
// typed it goes on.
constexpr Change kChanges[] = {
    {"A adds one entry", 0, "A\r\r12.5\rRent\rNQ", "Undo: new entry 7? (Y/N) ", 6},
    {"A adds a first entry", 0, "AD\r100\rPay\rY", "Undo: new entry 8? (Y/N) ", 7},
    {"the same A adds a second", 0, "W\r9.5\r\rNQ", "Undo: new entry 9? (Y/N) ", 8},
    {"M changes an amount", 0, "G2\rM\r\r7.25\r\r\r", "Undo: change of record 2? (Y/N) ", 2},
    {"V marks an entry", 0, "G3\rV", "Undo: verify of record 3? (Y/N) ", 3},
    {"R ticks two entries", 0, "R\r100\r  q", "Undo: ticks made in reconcile? (Y/N) ", 1},
    {"D packs a range", 0, "D3-5\r", "Undo: delete of records 3-5? (Y/N) ", 3},
    {"D packs one entry", 0, "D2\r", "Undo: delete of record 2? (Y/N) ", 2},
    {"F2 sorts by amount", scan::kF2, "A", "Undo: sort by AMOUNT? (Y/N) ", 1},
    {"Alt-S sets a password", scan::kAltS, "pw\r", "Undo: change of the password? (Y/N) ", 5},
    {"I imports a statement", 0, "Ijune.qif\rY ", "Undo: import of june.qif? (Y/N) ", 5},
    {"F8 clears the account", scan::kF8, "Y", "Undo: clearing of the account? (Y/N) ", 1},
};
constexpr int kChangeCount = static_cast<int>(std::size(kChanges));

TEST_F(UndoTest, EachChangeIsTakenBackToItsBytesNewestFirstBackToTheFirst) {
  const auto queueChanges = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (kChanges[i].scanCode != 0) {
        PressLater(kChanges[i].scanCode);
        Type(kChanges[i].keys);
      } else {
        TypeLater(kChanges[i].keys);
      }
    }
  };
  // before[i]: the account as change i found it.
  std::vector<std::vector<uint8_t>> before;
  for (int i = 0; i <= kChangeCount; ++i) {
    Start();
    queueChanges(i);
    ASSERT_EQ(Run(), -1);
    before.push_back(Bytes());
    if (i > 0) {
      ASSERT_NE(before[i], before[i - 1]) << kChanges[i - 1].name << " changes nothing";
    }
  }

  for (int undone = 1; undone <= kChangeCount; ++undone) {
    const Change& change = kChanges[kChangeCount - undone];
    SCOPED_TRACE(std::string("undoing ") + change.name);
    Start();
    queueChanges(kChangeCount);
    UndoTimes(undone - 1, "U");
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(Prompt(change.undoPrompt), change.undoPrompt);
    EXPECT_EQ(Bytes(), before[kChangeCount - undone + 1]) << "asking changed the account";

    Start();
    queueChanges(kChangeCount);
    UndoTimes(undone);
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(Bytes(), before[kChangeCount - undone]);
    EXPECT_EQ(Text(8, 12, 4).substr(0, std::to_string(change.shownAfterUndo).size() + 1),
              std::to_string(change.shownAfterUndo) + " ");
    EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
    // The import's statement memory stays: its lines count only while their entries do.
    EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.DAT", "KAVEL.STM", "june.qif"}));
  }

  Start();
  queueChanges(kChangeCount);
  UndoTimes(kChangeCount, "U");
  ASSERT_EQ(Run(), -1);
  EXPECT_EQ(Prompt(kNothing), kNothing);
  EXPECT_EQ(Bytes(), before[0]);
}

TEST_F(UndoTest, WhatUOffersAfterCommandsThatChangeNoAccountOrChangeTheAccount) {
  const struct {
    const char* name;
    std::string keys;
    std::string prompt;
  } cases[] = {
      {"at the start", "", kNothing},
      {"after a backup, which changes no account", "BY", kNothing},
      {"after a delete answered with Enter", "D\r", kNothing},
      {"after the only change was taken back", "G1\rVUY", kNothing},
      {"after F7 loads another account", "G1\rV" + kF7 + "other\r", kNothing},
      {"after F7 loads it and then this one again", "G1\rV" + kF7 + "other\r" + kF7 + "kavel\r",
       kNothing},
      {"after F6 creates an account", "G1\rV" + kF6 + "home\r", kNothing},
      {"after an A left without an entry, which dates the account", "AQ",
       "Undo: change of the UPDATED date? (Y/N) "},
      {"after an F7 that found no account", "G1\rV" + kF7 + "nosuch\r ",
       "Undo: verify of record 1? (Y/N) "},
      {"after F6 refused a name in use", "G1\rV" + kF6 + "kavel\r ",
       "Undo: verify of record 1? (Y/N) "},
      {"after V took the mark off again", "G1\rVV", "Undo: unverify of record 1? (Y/N) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    WriteAccount({Cheque(7, "03/01/87", 1)}, {}, "OTHER.DAT");
    Type(c.keys + "U");
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(Prompt(c.prompt), c.prompt);
  }
}

TEST_F(UndoTest, NothingToUndoStaysUntilAKeyWhichRunsNothing) {
  Start();
  const std::vector<uint8_t> before = Bytes();
  Type("UX");
  EXPECT_EQ(Run(), -1) << "the key after the message left the program";
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
  EXPECT_EQ(Bytes(), before);
}

TEST_F(UndoTest, AnythingButYKeepsTheChangeAndULaterStillOffersIt) {
  const struct {
    const char* answer;
    bool undone;
  } cases[] = {{"N", false}, {"\r", false}, {" ", false}, {"\x1b", false}, {"y", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    Start();
    const std::vector<uint8_t> original = Bytes();
    Type("G1\rV");
    ASSERT_EQ(Run(), -1);
    const std::vector<uint8_t> changed = Bytes();

    Start();
    Type(std::string("G1\rVU") + c.answer);
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(Bytes(), c.undone ? original : changed);

    Start();
    Type(std::string("G1\rVU") + c.answer + "UY");
    ASSERT_EQ(Run(), -1);
    EXPECT_EQ(Bytes(), original);
  }
}

// Each sort holds the 31 slots it replaced (1,767 bytes) and a little more: a bound of 5,000
// keeps the newest two of three.
TEST_F(UndoTest, TheBoundDropsTheOldestStepsAndUSaysSo) {
  std::vector<AccountRecord> entries;
  for (int i = 1; i <= 30; ++i) {
    entries.push_back(Cheque(static_cast<int16_t>(100 + i),
                             "03/" + std::to_string(10 + i % 17) + "/87", 31 - i, "memo"));
  }
  const auto runWithBound = [&](size_t bytes) {
    Console console(terminal_);
    ProgramState state(console, clock_, SystemFileSystem());
    state.printer = &printer_;
    console.SetTextMode80x25();
    OpenAccountAtStartUp(state);
    state.DataFile.History().SetByteLimit(bytes);
    try {
      CommandLoop(state);
    } catch (const ScriptExhausted&) {
    }
  };
  const auto sorts = [&] {
    for (const char key : {'A', 'D', 'C'}) {
      PressLater(scan::kF2);
      Type(std::string(1, key));
    }
  };
  Start(entries);
  PressExtended(scan::kF2);
  Type("A");
  runWithBound(5000);
  const std::vector<uint8_t> afterFirstSort = Bytes();

  Start(entries);
  sorts();
  UndoTimes(2, "U");
  runWithBound(5000);
  EXPECT_EQ(Bytes(), afterFirstSort);
  const std::string dropped = "Nothing more to undo (older changes were too large to keep).";
  EXPECT_EQ(Prompt(dropped), dropped);

  // Without the bound all three are taken back.
  Start(entries);
  const std::vector<uint8_t> original = Bytes();
  sorts();
  UndoTimes(3);
  runWithBound(UndoHistory::kDefaultByteLimit);
  EXPECT_EQ(Bytes(), original);
}

TEST_F(UndoTest, AnotherFileUnderTheAccountsNameIsLeftAlone) {
  Start();
  WriteAccount({Cheque(7, "03/01/87", 1)}, {}, "OTHER.DAT");
  const std::vector<uint8_t> other = Bytes("OTHER.DAT");
  WatchedTerminal terminal;
  bool swapped = false;
  terminal.onShow = [&](const ScreenBuffer& screen) {
    if (!swapped && screen.Text(3, 7, 20) == "Undo:") {
      swapped = true;
      fs::rename("OTHER.DAT", "KAVEL.DAT");
    }
  };
  terminal.Type("G1\rVUY");
  EXPECT_EQ(RunWatched(terminal), -1);
  ASSERT_TRUE(swapped);
  const std::string refused = "Not undone: 'KAVEL.DAT' is no longer the file this program opened.";
  EXPECT_EQ(terminal.Shown().Text(3, 2 + static_cast<int>(refused.size()), 20), refused);
  EXPECT_EQ(Bytes(), other);
  EXPECT_EQ(FileNamesHere(), (std::vector<std::string>{"KAVEL.DAT", "june.qif"}));
}

}  // namespace
}  // namespace kavel::testing
