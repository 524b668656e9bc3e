/*
 * Checks the small text file that keeps a statement memory beside its account: how its name is
 * derived, its exact text, and what happens when it is damaged or can't be written. A memory is
 * written through a file system held in memory, compared byte for byte and read back. Parsing is
 * strict and gives no value for a damaged text, which ReadStatementMemory turns into an empty
 * memory. A failed write is reported by a false return and leaves the stored files as they were.
 */
#include "account/statement_memory.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/failing_file_system.h"
#include "support/memory_file_system.h"

namespace kavel::testing {
namespace {

// Only a last extension is replaced, so MY.ACC.DAT keeps its first dot, and the dot in dir.x isn't
// taken for an extension of KAVEL. A name already ending in .STM gets a second one, since
// replacing it would give the account's own name.
TEST(StatementMemoryTest, NameIsTheAccountsWithItsOwnExtension) {
  const struct {
    const char* account;
    const char* memory;
  } kCases[] = {
      {"KAVEL.DAT", "KAVEL.STM"},
      {"MY.ACC.DAT", "MY.ACC.STM"},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL.STM"},  // the extension cut off by the length rule
      {"ABCDEFGH.STM", "ABCDEFGH.STM.STM"},  // never the account itself
      {"./dir.x/KAVEL", "./dir.x/KAVEL.STM"},
  };
  for (const auto& c : kCases) EXPECT_EQ(StatementMemoryName(c.account), c.memory) << c.account;
}

TEST(StatementMemoryTest, WhatIsWrittenIsReadBackAndReadsAsTheManualSays) {
  MemoryFileSystem files;
  StatementMemory memory;
  // The first identity holds a space, a control byte and a percent sign, which would break a line
  // split at spaces. They are written as %20, %01 and %25, while colons and slashes stay as they
  // are.
  memory.identities = {{"ofx:021000021/12345:FITID 9\x01%", 16, "12/21/26", -6000},
                       {"csv:5f3a:2", 32767, "01/02/27", 250000}};
  // Runs of consecutive entries are folded: 1, 2, 3 becomes 1-3 and 7, 8, 9 becomes 7-9, while 5
  // stands alone. The minus of -4 is a sign, not a range.
  memory.lastReconciled = Reconciliation{"12/31/26", 233594, {{-4, 1, 2, 3, 5, 7, 8, 9, 32767}}};
  ASSERT_TRUE(WriteStatementMemory(files, "KAVEL.DAT", memory));
  // Amounts are kept in cents and written with two decimals, the sign after the dollar: -6000
  // becomes $-60.00.
  EXPECT_EQ(files.Content("KAVEL.STM"),
            "KAVEL statement memory\n"
            "line 16 12/21/26 $-60.00 ofx:021000021/12345:FITID%209%01%25\n"
            "line 32767 01/02/27 $2500.00 csv:5f3a:2\n"
            "last reconciled 12/31/26 $2335.94\n"
            "reconciled entries -4 1-3 5 7-9 32767\n");
  const StatementMemory back = ReadStatementMemory(files, "KAVEL.DAT");
  ASSERT_EQ(back.identities.size(), 2u);
  EXPECT_EQ(back.identities[0].identity, memory.identities[0].identity);
  EXPECT_EQ(back.identities[0].seqNo, 16);
  EXPECT_EQ(back.identities[0].date, "12/21/26");
  EXPECT_EQ(back.identities[0].cents, -6000);
  EXPECT_EQ(back.identities[1].cents, 250000);
  ASSERT_TRUE(back.lastReconciled);
  EXPECT_EQ(back.lastReconciled->date, "12/31/26");
  EXPECT_EQ(back.lastReconciled->cents, 233594);
  EXPECT_EQ(back.lastReconciled->entries, memory.lastReconciled->entries);
  // None entered yet, and none kept (a memory written before they were).
  for (const std::optional<std::vector<int32_t>>& entries :
       {std::optional<std::vector<int32_t>>(std::vector<int32_t>{}),
        std::optional<std::vector<int32_t>>()}) {
    // An empty list and no list must come back as different values, so the text has to tell them
    // apart.
    memory.lastReconciled->entries = entries;
    const std::optional<StatementMemory> read = ParseStatementMemory(StatementMemoryText(memory));
    ASSERT_TRUE(read && read->lastReconciled);
    EXPECT_EQ(read->lastReconciled->entries, entries);
  }
  EXPECT_EQ(files.Contents().size(), 1u);  // no temporary left behind
}

// A memory damaged anywhere is none at all, never an error and never half a memory.
TEST(StatementMemoryTest, AMissingOrDamagedFileIsAnEmptyMemory) {
  // Parsed first to show that the format itself is accepted, so the damaged texts below can't be
  // failing for a fault they all share.
  const std::string good =
      "KAVEL statement memory\nline 16 12/21/26 $-60.00 csv:ab:1\nlast reconciled 12/31/26 "
      "$5.00\n";
  ASSERT_TRUE(ParseStatementMemory(good));
  // Among the rules shown: an escape needs two hex digits, a line needs its newline, and entries
  // must strictly rise. So 3 1 is refused, 1-3 3 names 3 twice, 5-2 runs backwards and 1-40000
  // goes past 32767.
  const char* kDamaged[] = {
      "",
      "KAVEL statement memory\nline 16 12/21/26 $-60.00 csv:ab:1",  // cut in its last line
      "kavel statement memory\n",
      "KAVEL statement memory\nline x 12/21/26 $-60.00 csv:ab:1\n",
      "KAVEL statement memory\nline 16 12/21/2026 $-60.00 csv:ab:1\n",
      "KAVEL statement memory\nline 16 12/21/26 -60.00 csv:ab:1\n",
      "KAVEL statement memory\nline 16 12/21/26 $-60.0 csv:ab:1\n",
      "KAVEL statement memory\nline 16 12/21/26 $-60.00\n",
      "KAVEL statement memory\nline 16 12/21/26 $-60.00 csv:a%G0\n",
      "KAVEL statement memory\nline 16 12/21/26 $-60.00 csv:a%2\n",
      "KAVEL statement memory\nlast reconciled 12/31/26\n",
      "KAVEL statement memory\nreconciled entries 1-3\n",  // of no reconciliation
      "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\nreconciled entries 3 1\n",
      "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\nreconciled entries 1-3 3\n",
      "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\nreconciled entries 5-2\n",
      "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\nreconciled entries 1  2\n",
      "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\nreconciled entries 1-40000\n",
      "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\nreconciled entries1\n",
      "KAVEL statement memory\nsomething else\n",
  };
  for (const char* text : kDamaged) {
    EXPECT_FALSE(ParseStatementMemory(text)) << text;
    MemoryFileSystem files(MemoryFileSystem::Files{{"KAVEL.STM", text}});
    // The caller gets an empty memory, the same as for the missing file below, and needs no error
    // handling.
    const StatementMemory memory = ReadStatementMemory(files, "KAVEL.DAT");
    EXPECT_TRUE(memory.identities.empty());
    EXPECT_FALSE(memory.lastReconciled);
  }
  MemoryFileSystem none;
  EXPECT_TRUE(ReadStatementMemory(none, "KAVEL.DAT").identities.empty());
}

// Writing the memory never stops the program: the account is committed already, and the
// memory in place stays whole.
TEST(StatementMemoryTest, AFailedWriteLeavesTheOldMemoryWhole) {
  const std::string old = "KAVEL statement memory\nlast reconciled 12/31/26 $5.00\n";
  for (const FileCall failing :
       {FileCall::kOpen, FileCall::kWrite, FileCall::kSync, FileCall::kRename}) {
    MemoryFileSystem inner(MemoryFileSystem::Files{{"KAVEL.STM", old}});
    // A zero lets the call through to the inner file system. Only one kind of call fails in each
    // round, so the write is stopped at a different stage each time.
    FailingFileSystem files(
        inner, [&](FileCall call, const std::string&) { return call == failing ? ENOSPC : 0; });
    StatementMemory memory;
    memory.identities = {{"csv:ab:1", 1, "01/01/27", 100}};
    EXPECT_FALSE(WriteStatementMemory(files, "KAVEL.DAT", memory));
    // Compares the whole set of files, so a temporary left behind after a failed rename would fail
    // the test just as a changed KAVEL.STM would.
    EXPECT_EQ(inner.Contents(), (MemoryFileSystem::Files{{"KAVEL.STM", old}}));
  }
}

}  // namespace
}  // namespace kavel::testing
