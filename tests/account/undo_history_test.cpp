/*
 * Checks that undoing a step puts an account file back to its earlier bytes. A test opens a step
 * in the file's history, writes slots or commits a whole account, and closes the step with a
 * callback that describes it; UndoNewestStep then takes back the newest one. Depending on the cut,
 * a step covers the whole command or is split at each new slot. The other tests cover writes that
 * must leave no step, commits refused by a failing file system, and opening another file.
 */
#include "account/undo_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "account/account_file.h"
#include "account/runtime_error.h"
#include "support/account_fixture.h"
#include "support/failing_file_system.h"
#include "support/scratch_directory.h"

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;
using Cut = UndoHistory::Cut;

class UndoHistoryTest : public ScratchDirectoryTest {};

// Tests pass a different n for each write, so a slot put back to the wrong record shows up in the
// comparison.
AccountRecord Entry(int n) { return Cheque(static_cast<int16_t>(n), "03/01/87", n, "e"); }

// Three entries; the writes of one step in the orders commands could make them. Undoing the
// step must give back exactly the file before it, whatever came first.
TEST_F(UndoHistoryTest, OneStepOfMixedWritesIsUndoneToTheBytesBeforeIt) {
  // Slot 0 is the header. The file under test has slots 0 to 3, so this one cuts it to 0 and 1,
  // and the longer one extends it to 4.
  const std::vector<AccountRecord> shorter = {Header(1), Entry(9)};
  const std::vector<AccountRecord> longer = {Header(4), Entry(9), Entry(8), Entry(7), Entry(6)};
  const struct {
    const char* name;
    std::function<void(AccountFile&)> writes;
  } cases[] = {
      {"a slot written twice",
       [](AccountFile& f) {
         // Undo must go back to Entry(2), the record from before the step, and not to Entry(20)
         // from the first write.
         f.WriteSlot(2, Entry(20));
         f.WriteSlot(2, Entry(21));
       }},
      {"a slot added, then written again",
       [](AccountFile& f) {
         // Slot 4 doesn't exist before the step, so undo has to remove it, not bring back
         // Entry(40).
         f.WriteSlot(4, Entry(40));
         f.WriteSlot(4, Entry(41));
         f.WriteSlot(0, Header(4));
       }},
      {"two slots added",
       [](AccountFile& f) {
         f.WriteSlot(4, Entry(40));
         f.WriteSlot(5, Entry(50));
       }},
      {"slots written, then a shorter account committed",
       [&](AccountFile& f) {
         f.WriteSlot(1, Entry(10));
         f.WriteSlot(4, Entry(40));
         f.CommitSlots(shorter);
       }},
      {"a commit, then slots written over it",
       [&](AccountFile& f) {
         // Slot 2 is gone after this commit, and the write below adds it again. For the step as a
         // whole it is not new: it held Entry(2), and that must come back.
         f.CommitSlots(shorter);
         f.WriteSlot(1, Entry(10));
         f.WriteSlot(2, Entry(20));
       }},
      {"two commits",
       [&](AccountFile& f) {
         f.CommitSlots(longer);
         f.CommitSlots(shorter);
       }},
      {"a write of the same bytes among others",
       [](AccountFile& f) {
         // The rewrite of slot 1 changes no byte; only slot 3 differs when the step closes.
         const AccountRecord same = f.ReadSlot(1);
         f.WriteSlot(1, same);
         f.WriteSlot(3, Entry(30));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAccountFile("KAVEL.DAT", {Entry(1), Entry(2), Entry(3)});
    const std::vector<uint8_t> before = FileBytes("KAVEL.DAT");
    AccountFile file(SystemFileSystem());
    file.Open("KAVEL.DAT");
    file.History().OpenStep(Cut::kWholeCommand);
    c.writes(file);
    file.History().CloseStep([](const UndoStep&) { return "it"; });
    // Makes sure the step changed the file; otherwise the comparison after the undo would prove
    // nothing.
    ASSERT_NE(FileBytes("KAVEL.DAT"), before);

    EXPECT_EQ(file.UndoNewestStep().result, UndoResult::kUndone);
    EXPECT_EQ(FileBytes("KAVEL.DAT"), before);
    // However many writes and commits the step held, one undo used it up.
    EXPECT_EQ(file.UndoNewestStep().result, UndoResult::kNothing);
    // What is held now is what the file holds.
    EXPECT_EQ(file.ReadSlot(file.SlotCount() - 1), ReadAccountFile("KAVEL.DAT").back());
  }
}

TEST_F(UndoHistoryTest, CutAtEachNewSlotMakesAStepOfEachWithTheWritesAfterIt) {
  WriteAccountFile("KAVEL.DAT", {Entry(1)});
  // states[0] is the file with one entry, states[1] has slot 2 and its header, states[2] has slot
  // 3 as well. Each undo should go back by one index.
  std::vector<std::vector<uint8_t>> states = {FileBytes("KAVEL.DAT")};
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  file.History().OpenStep(Cut::kAtEachNewSlot);
  for (int n = 2; n <= 3; ++n) {
    // The write of a slot that doesn't exist yet begins a new step. The header write after it goes
    // to an existing slot and so stays in the same step.
    file.WriteSlot(n, Entry(n));
    file.WriteSlot(0, Header(static_cast<int16_t>(n)));
    states.push_back(FileBytes("KAVEL.DAT"));
  }
  std::vector<std::string> names;
  // The callback runs once for each step, the oldest first, and what it returns becomes that
  // step's description.
  file.History().CloseStep([&](const UndoStep& step) {
    names.push_back("new entry " + std::to_string(step.FirstNewSlot().value_or(0)));
    return names.back();
  });
  EXPECT_EQ(names, (std::vector<std::string>{"new entry 2", "new entry 3"}));

  EXPECT_EQ(file.History().Newest().description, "new entry 3");
  // The step also wrote the header in slot 0, yet the slot reported is 3, the entry itself.
  ASSERT_EQ(file.UndoNewestStep().firstChangedSlot, 3);
  EXPECT_EQ(FileBytes("KAVEL.DAT"), states[1]);
  ASSERT_EQ(file.UndoNewestStep().result, UndoResult::kUndone);
  EXPECT_EQ(FileBytes("KAVEL.DAT"), states[0]);
}

TEST_F(UndoHistoryTest, WritesOutsideAStepAndStepsThatReplaceNothingAreNotHeld) {
  WriteAccountFile("KAVEL.DAT", {Entry(1)});
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  // Made with no step open, so it changes the file but can't be undone. It also sets up the next
  // write, which then finds the same bytes in place.
  file.WriteSlot(1, Entry(5));
  file.History().OpenStep(Cut::kWholeCommand);
  file.WriteSlot(1, Entry(5));  // the bytes it holds already
  // Commits the account just as it was read, so a whole commit that changes nothing must leave no
  // step either.
  file.CommitSlots(ReadAccountFile("KAVEL.DAT"));
  file.History().CloseStep([](const UndoStep&) { return "it"; });
  EXPECT_TRUE(file.History().Empty());
  EXPECT_EQ(file.History().HeldBytes(), 0u);
}

// An undo whose commit is refused (no new file can be made) changes nothing; the history
// records on, so the next U takes back the one change made since, not two.
TEST_F(UndoHistoryTest, ARefusedUndoLeavesTheHistoryRecording) {
  WriteAccountFile("KAVEL.DAT", {Entry(1), Entry(2), Entry(3)});
  bool refuse = false;
  FailingFileSystem files(SystemFileSystem(), [&](FileCall call, const std::string& path) {
    // Refuses only the opening of .tmp files, which a commit needs. Writes straight into the
    // account file still go through.
    return refuse && call == FileCall::kOpen && path.ends_with(".tmp") ? EACCES : 0;
  });
  AccountFile file(files);
  file.Open("KAVEL.DAT");
  // Each call makes exactly one step, so the undos below can be counted against the changes.
  const auto change = [&](int slot, int n) {
    file.History().OpenStep(Cut::kWholeCommand);
    file.WriteSlot(slot, Entry(n));
    file.History().CloseStep([](const UndoStep&) { return "it"; });
  };
  change(1, 10);
  const std::vector<AccountRecord> afterFirst = ReadAccountFile("KAVEL.DAT");
  change(2, 20);
  refuse = true;
  EXPECT_THROW(file.UndoNewestStep(), NothingWrittenError);
  refuse = false;
  // Read after the refused undo, so it holds both changes: Entry(10) in slot 1 and Entry(20) in
  // slot 2.
  const std::vector<AccountRecord> afterSecond = ReadAccountFile("KAVEL.DAT");
  change(3, 30);

  ASSERT_EQ(file.UndoNewestStep().result, UndoResult::kUndone);
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT"), afterSecond);
  // The step whose undo was refused is still in the history and can be undone now that commits
  // work again.
  ASSERT_EQ(file.UndoNewestStep().result, UndoResult::kUndone);
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT"), afterFirst);
}

// A slot whose change crosses a sector boundary is committed with the account; when that
// commit is refused nothing changed, and U has nothing to offer for it.
TEST_F(UndoHistoryTest, ARefusedCommitOfOneSlotLeavesNoStep) {
  std::vector<AccountRecord> entries;
  // Nine entries put one more record after slot 8, so the slot under test lies inside the file and
  // not at its end.
  for (int n = 1; n <= 9; ++n) entries.push_back(Entry(n));
  WriteAccountFile("KAVEL.DAT", entries);
  const std::vector<AccountRecord> before = ReadAccountFile("KAVEL.DAT");
  FailingFileSystem files(SystemFileSystem(), [&](FileCall call, const std::string& path) {
    // Refused from the start: opening the account needs no .tmp file, so only the commit meets the
    // error.
    return call == FileCall::kOpen && path.ends_with(".tmp") ? EACCES : 0;
  });
  AccountFile file(files);
  file.Open("KAVEL.DAT");
  // Slot 8 is bytes 456-512: its memo in the first sector, its verified flag in the second.
  AccountRecord changed = Entry(8);
  changed.SetMemo("garage");
  // Both fields have to change. With the memo alone, the changed bytes would lie within one sector
  // and the write would not need a commit.
  changed.SetVerified(true);
  file.History().OpenStep(Cut::kWholeCommand);
  EXPECT_THROW(file.WriteSlot(8, changed), NothingWrittenError);
  // The step is closed even though its only write threw. It must then count as empty and not offer
  // an undo for a change that never reached the file.
  file.History().CloseStep([](const UndoStep&) { return "it"; });
  EXPECT_TRUE(file.History().Empty());
  EXPECT_EQ(ReadAccountFile("KAVEL.DAT"), before);
  // The copy the program holds must agree with the disk and not keep the refused record.
  EXPECT_EQ(file.ReadSlot(8), before[8]);
}

TEST_F(UndoHistoryTest, OpeningAnotherFileForgetsTheHistory) {
  WriteAccountFile("KAVEL.DAT", {Entry(1)});
  WriteAccountFile("OTHER.DAT", {Entry(1)});
  AccountFile file(SystemFileSystem());
  file.Open("KAVEL.DAT");
  file.History().OpenStep(Cut::kWholeCommand);
  file.WriteSlot(1, Entry(5));
  file.History().CloseStep([](const UndoStep&) { return "it"; });
  // Shows that there was a step to forget, so the empty history after the next Open means
  // something.
  ASSERT_FALSE(file.History().Empty());
  // The held steps describe the bytes of KAVEL.DAT; undoing one now would put that account's
  // records into OTHER.DAT.
  file.Open("OTHER.DAT");
  EXPECT_TRUE(file.History().Empty());
  EXPECT_EQ(file.UndoNewestStep().result, UndoResult::kNothing);
}

}  // namespace
}  // namespace kavel::testing
