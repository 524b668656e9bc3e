#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "account/account_file.h"
#include "account/account_record.h"
#include "console/console.h"
#include "core/clock.h"

namespace kavel {

class Printer;

inline constexpr const char* kDefaultDataFileName = "KAVEL.DAT";
inline constexpr const char* kDefaultBackupFileName = "KAVEL.BKP";

/// The program-wide state, one for the whole run, passed to every command.
/// Invariant: CurrentRecord is in 1..RecordCount whenever RecordCount > 0.
struct ProgramState {
  ProgramState(Console& console, Clock& clock, FileSystem& files)
      : console(console), clock(clock), DataFile(files) {}

  Console& console;
  Clock& clock;
  /// Where F5 prints; none means no printer can be reached.
  Printer* printer = nullptr;

  std::string DataFileName;
  std::string PreviousFileName;
  std::string BackupFileName;
  AccountFile DataFile;
  bool DataFileExisted = false;
  AccountRecord RecordBuffer;
  int16_t RecordCount = 0;
  int16_t CurrentRecord = 0;
  int16_t NextCheckNo = 0;
  std::string LastUpdated;
  std::string SortTypeName;
  bool IsProtected = false;
  std::string TodayDate;
  std::string CurrentYear;
  char CommandKey = ' ';
  std::string InputText;
  bool ShowRecordsWhileSearching = true;
  bool ModifyMode = false;
  bool VerifiedOnly = false;
  /// The bank statement's ending balance in cents, once known in this run for this account (typed
  /// at R, or an imported statement's ledger balance); R offers it as its default.
  std::optional<int64_t> StatementBalanceCents;
  /// The statement's date ("MM/DD/YY"), known as its balance is: typed at R, or an imported
  /// statement's ledger date.
  std::optional<std::string> StatementDate;
  /// The entries the last D deleted, first and last, so its undo step is named by them.
  std::optional<std::pair<int16_t, int16_t>> DeletedRange;
};

}  // namespace kavel
