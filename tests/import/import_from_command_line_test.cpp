/*
 * Runs the command-line import from end to end: each test writes an account and a statement as
 * real files, calls Import, and checks what comes back and what is left on disk. Import replaces
 * output_ and messages_ on every normal return, so a test must look at them before its next run.
 * The account's bytes are compared before and after wherever nothing may change: on a repeated
 * import, a dry run or a refusal.
 */
#include "import/import_from_command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "account/runtime_error.h"
#include "support/file_lock.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

class ImportFromCommandLineTest : public ProgramTest {
 protected:
  void WriteStatement(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }

  // Runs the import; the output and the messages are kept.
  int Import(const std::string& statement, bool dryRun = false, const std::string& account = "",
             std::optional<bool> dayFirst = std::nullopt) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // If this call throws, the two collecting calls below are skipped: output_ and messages_ keep
    // the text of the run before, and both captures stay open until the test ends them.
    const int code =
        ImportFromCommandLine(SystemFileSystem(), statement, account, dryRun, clock_, dayFirst);
    output_ = ::testing::internal::GetCapturedStdout();
    messages_ = ::testing::internal::GetCapturedStderr();
    return code;
  }

  std::string output_;
  std::string messages_;
};

// The first line carries cheque number 101 and is dated seven days after the 02/20/87 cheque that
// several tests write. The second has an empty cheque field, so only its amount and date could
// match it to an entry.
const char* const kStatement =
    "Date,Description,Amount,Check\n"
    "02/27/87,Cheque to the landlord,-12.50,101\n"
    "03/02/87,Card payment,-4.25,\n";

TEST_F(ImportFromCommandLineTest, AppliesThePlanAndPrintsItThenFindsEverythingAgain) {
  WriteAccount({Cheque(101, "02/20/87", 12.5)}, {.nextCheckNo = 102});
  WriteStatement("june.csv", kStatement);

  ASSERT_EQ(Import("june.csv"), 0) << messages_;
  EXPECT_EQ(output_,
            "2 lines: 1 to verify (1 by cheque number), 1 new, 0 already verified, 0 conflicts\n"
            "02/27/87       -12.50    101  Cheque to the landlord  verified record 1 by cheque\n"
            "03/02/87        -4.25         Card payment  added as record 2\n");
  const std::vector<AccountRecord> slots = Slots();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_TRUE(slots[1].Verified());
  EXPECT_EQ(slots[2].Category(), kCategoryWithdrawal);
  // Slot 0 is the header, so record n is slots[n]. The count goes from 1 to 2 because one line was
  // added, while the verified cheque was already counted.
  EXPECT_EQ(slots[0].EntryCount(), 2);
  EXPECT_EQ(slots[0].LastUpdated(), "03/05/87");

  const std::vector<uint8_t> imported = Bytes();
  // Both lines are now found as already verified, which also shows that the added record 2 was
  // stored as verified; otherwise it would be counted as one to verify.
  ASSERT_EQ(Import("june.csv"), 0);
  EXPECT_EQ(output_.substr(0, output_.find('\n')),
            "2 lines: 0 to verify (0 by cheque number), 0 new, 2 already verified, 0 conflicts");
  EXPECT_EQ(Bytes(), imported);
}

TEST_F(ImportFromCommandLineTest, ADryRunOnlyReadsAndRunsBesideTheProgram) {
  WriteAccount({Cheque(101, "02/20/87", 12.5)}, {}, "HOME.DAT");
  WriteStatement("june.csv", kStatement);
  const std::vector<uint8_t> before = Bytes("HOME.DAT");
  // The lock lasts to the end of the test, so the dry run has to succeed while the account is
  // held. A real import in the same position returns 5, as the next test shows.
  HeldByAnotherProgram program("HOME.DAT");
  ASSERT_EQ(Import("june.csv", true, "HOME.DAT"), 0) << messages_;
  // A dry run words its steps as still to be done, "verify" and "add as", where a real run prints
  // "verified" and "added as".
  EXPECT_NE(output_.find("verify record 1 by cheque\n"), std::string::npos) << output_;
  EXPECT_NE(output_.find("add as record 2\n"), std::string::npos) << output_;
  EXPECT_EQ(Bytes("HOME.DAT"), before);
}

TEST_F(ImportFromCommandLineTest, WhatCannotBeImportedChangesNothing) {
  WriteAccount({Cheque(101, "02/20/87", 12.5)});
  const std::vector<uint8_t> before = Bytes();
  WriteStatement("broken.csv", "Date,Amount\n03/01/87,1\n03/02/87,one\n");
  EXPECT_EQ(Import("missing.csv"), 2);
  EXPECT_NE(messages_.find("missing.csv: No such file or directory"), std::string::npos)
      << messages_;
  EXPECT_EQ(Import("broken.csv"), 2);
  EXPECT_EQ(messages_, "kavel: broken.csv, line 3: an amount that cannot be read\n");
  EXPECT_EQ(Import("."), 2);
  {
    WriteStatement("june.csv", kStatement);
    // The braces end the hold before the account's bytes are compared and the last import is
    // tried.
    HeldByAnotherProgram other("KAVEL.DAT");
    EXPECT_EQ(Import("june.csv"), 5);
    EXPECT_NE(messages_.find("open in another program"), std::string::npos) << messages_;
  }
  // Only the last run, the one stopped by the lock, is seen here, since each Import overwrites
  // output_.
  EXPECT_TRUE(output_.empty()) << output_;
  EXPECT_EQ(Bytes(), before);
  // The exception leaves Import with both captures open. The two calls below end them, because
  // gtest aborts when a stream is captured while an earlier capture of it is still open.
  EXPECT_THROW(Import("june.csv", false, "OTHER.DAT"), RuntimeError);
  ::testing::internal::GetCapturedStdout();
  ::testing::internal::GetCapturedStderr();
}

// The fault: a day/month file whose days are all 12 or less was read month first, and most of
// its lines became new entries in the wrong months.
TEST_F(ImportFromCommandLineTest, TheAccountDecidesTheOrderOfDatesThatFitBoth) {
  std::vector<AccountRecord> entries;
  std::string statement = "Date,Description,Amount\n";
  // Days stop at 11 because 12/12 reads the same both ways. Each amount equals its day, so a line
  // can match only its own entry: 02/12/2026 for -2.00 is 2 December, record 2, when read day
  // first, but 12 February, far from any entry of 2.00, when read month first.
  for (int day = 1; day <= 11; ++day) {
    const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
    entries.push_back(Withdrawal("12/" + dd + "/26", day));
    statement += dd + "/12/2026,Shop,-" + std::to_string(day) + ".00\n";
  }
  // These two entries speak for the other order: 05/06/2026 read month first is 6 May, the entry's
  // own date, while day first gives 5 June, 30 days away. The score is therefore 11 to 2.
  entries.push_back(Withdrawal("05/06/26", 12));
  entries.push_back(Withdrawal("07/08/26", 13));
  statement += "05/06/2026,Shop,-12.00\n07/08/2026,Shop,-13.00\n";
  WriteAccount(entries);
  WriteStatement("dec.csv", statement);

  ASSERT_EQ(Import("dec.csv", true), 0) << messages_;
  EXPECT_EQ(output_.substr(0, output_.find('\n')),
            "13 lines: 11 to verify (0 by cheque number), 2 new, 0 already verified, 0 conflicts; "
            "dates read as day/month: 11 lines match entries that way, 2 the other way");
  EXPECT_NE(output_.find("\n12/02/26        -2.00         Shop  verify record 2\n"),
            std::string::npos)
      << output_;
  // An explicit false overrides the better score, and the summary still reports both counts.
  ASSERT_EQ(Import("dec.csv", true, "", false), 0) << messages_;
  EXPECT_EQ(output_.substr(0, output_.find('\n')),
            "13 lines: 2 to verify (0 by cheque number), 11 new, 0 already verified, 0 conflicts; "
            "dates read as month/day: 2 lines match entries that way, 11 the other way");
  // A tie keeps month first.
  WriteAccount({});
  // With an empty account neither order finds a match, so the scores are equal at 0 to 0.
  ASSERT_EQ(Import("dec.csv", true), 0) << messages_;
  EXPECT_NE(output_.find("dates read as month/day: 0 lines match entries that way, 0 the other"),
            std::string::npos)
      << output_;
}

TEST_F(ImportFromCommandLineTest, CountsOfOneAreSingularAndZerosLeadNoNumberAstray) {
  WriteAccount({Cheque(101, "02/20/87", 12.5)});
  // N0101 has to be read as cheque 101. It then meets record 1, whose amount of -12.50 differs
  // from -1.25, which makes a conflict; the run still returns 0.
  WriteStatement("march.qif", "!Type:Bank\nD02/27/87\nT-1.25\nN0101\n^\n");
  ASSERT_EQ(Import("march.qif", true), 0) << messages_;
  EXPECT_EQ(output_,
            "1 line: 0 to verify (0 by cheque number), 0 new, 0 already verified, 1 conflict\n"
            "02/27/87        -1.25    101    conflict with record 1: cheque 101 is $-12.50 here, "
            "$-1.25 on the statement\n");
}

TEST_F(ImportFromCommandLineTest, TheStatementMemoryIsWrittenAfterTheAccountAndKeptWhenUnchanged) {
  WriteAccount({Cheque(101, "02/20/87", 12.5)}, {.nextCheckNo = 102});
  WriteStatement("june.csv", kStatement);
  ASSERT_EQ(Import("june.csv"), 0) << messages_;
  std::ifstream memory("KAVEL.STM", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(memory)), {});
  // The remembered date is the entry's own, 02/20/87, not the 02/27/87 on which the statement
  // shows the cheque.
  EXPECT_TRUE(text.starts_with("KAVEL statement memory\nline 1 02/20/87 $-12.50 csv|")) << text;
  EXPECT_NE(text.find("\nline 2 03/02/87 $-4.25 csv|"), std::string::npos) << text;
  ASSERT_EQ(Import("june.csv"), 0);
  EXPECT_NE(output_.find("already verified: record 2"), std::string::npos) << output_;
}

TEST_F(ImportFromCommandLineTest, AnAccountThatWouldPass32767EntriesIsRefusedWhole) {
  // Neither statement line matches these entries, so both would be added: 32766 + 2 = 32768, one
  // more than an int16_t can hold. The first line alone would still fit, yet it must not be
  // written either.
  WriteAccount(std::vector<AccountRecord>(32766, Withdrawal("01/01/80", 1)));
  WriteStatement("june.csv", kStatement);
  const std::vector<uint8_t> before = Bytes();
  EXPECT_EQ(Import("june.csv"), 1);
  EXPECT_NE(messages_.find("32768 entries"), std::string::npos) << messages_;
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace kavel::testing
