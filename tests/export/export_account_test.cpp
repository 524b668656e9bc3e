/*
 * Checks the export against real files: what it reads, what it leaves alone and how it stops. A
 * valid account is exported while an AccountFile holds it open, and damaged ones must end in the
 * same RuntimeError as a normal start-up on the same bytes. StartupStop supplies that reference
 * error. After each export of an existing file its bytes are compared with those written.
 */
#include "export/export_account.h"

#include <gtest/gtest.h>

#include "account/account_file.h"
#include "account/runtime_error.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

class ExportAccountTest : public ProgramTest {
 protected:
  // The stop that a start-up on the same file ends with.
  RuntimeError StartupStop() {
    terminal_ = ScriptedTerminal();
    try {
      Run();
    } catch (const RuntimeError& error) {
      return error;
    }
    // Code 0 with this text stands for a start-up that ended normally, so the comparison with the
    // export's error shows the difference.
    return RuntimeError(0, "no stop");
  }
};

TEST_F(ExportAccountTest, ReadsTheSlotsTheHeaderCountsWhileTheProgramHoldsTheAccount) {
  WriteAccount({Cheque(101, "03/05/87", 12.5, "Rent"), Deposit("03/06/87", 100)});
  std::vector<uint8_t> bytes = Bytes();
  const AccountRecord extra = Withdrawal("03/07/87", 1, "not counted");
  // The extra slot goes behind the two that the header counts. An export that went by file size
  // would list three entries.
  bytes.insert(bytes.end(), extra.bytes().begin(), extra.bytes().end());
  WriteFileBytes("KAVEL.DAT", bytes);

  AccountFile open(SystemFileSystem());
  open.Open("KAVEL.DAT");  // locked, as the program holds it
  EXPECT_EQ(ExportText(SystemFileSystem(), ExportFormat::kCsv, "KAVEL.DAT"),
            "record,number,date,type,amount,verified,memo\r\n"
            "1,101,1987-03-05,cheque,-12.50,no,Rent\r\n"
            "2,,1987-03-06,deposit,100.00,no,\r\n");
  EXPECT_EQ(ReadEntriesForExport(SystemFileSystem(), "KAVEL.DAT").size(), 2u);
  EXPECT_EQ(Bytes(), bytes);
}

TEST_F(ExportAccountTest, DamagedHeadersStopAsAtStartUpAndNothingIsCreated) {
  const AccountRecord header = Header(3);
  const std::vector<std::vector<uint8_t>> files = {
      {},
      {header.bytes().begin(), header.bytes().begin() + 56},
      {header.bytes().begin(), header.bytes().end()},  // counts 3 entries, holds none
  };
  for (const auto& bytes : files) {
    WriteFileBytes("KAVEL.DAT", bytes);
    const RuntimeError atStartUp = StartupStop();
    // Written again so that the export meets the same bytes whatever the start-up did to the file.
    WriteFileBytes("KAVEL.DAT", bytes);
    try {
      ExportText(SystemFileSystem(), ExportFormat::kJournal, "KAVEL.DAT");
      ADD_FAILURE() << "no stop for a file of " << bytes.size() << " bytes";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), atStartUp.code());
      EXPECT_STREQ(error.what(), atStartUp.what());
    }
    EXPECT_EQ(Bytes(), bytes);
  }

  try {
    ExportText(SystemFileSystem(), ExportFormat::kCsv, "NONE.DAT");
    ADD_FAILURE() << "no stop for a missing file";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), io_error::kFileNotFound);
  }
  // Opening for export must not create the file it fails to find.
  EXPECT_FALSE(std::filesystem::exists("NONE.DAT"));
}

}  // namespace
}  // namespace kavel::testing
