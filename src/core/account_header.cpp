#include "core/account_header.h"

#include <span>
#include <string>

#include "account/runtime_error.h"
#include "core/file_names.h"
#include "core/sort_type.h"

namespace kavel {

void CreateEmptyAccountFile(ProgramState& state) {
  AccountRecord& header = state.RecordBuffer;
  header.SetEntryCount(0);
  header.SetLastUpdated(state.TodayDate);
  header.SetSortType(sort_type::kOriginal);
  header.SetNextCheckNo(0);
  header.SetPassword("");
  header.SetVerified(false);
  const std::string fileName = FileSystemName(state.DataFileName);
  // The open file is known by its UTF-8 name, so the comparison uses the converted name, not
  // DataFileName itself.
  if (state.DataFile.IsOpen() && state.DataFile.Name() == fileName) {
    // Clearing the open account: it holds the old entries or the empty header, never half.
    state.DataFile.CommitSlots(std::span(&header, 1));
  } else {
    state.DataFile.CreateWithHeader(fileName, header);
  }
  // Set only after the write. The state's other header copies, such as SortTypeName and
  // NextCheckNo, are not touched here; ReadHeader refreshes them.
  state.RecordCount = 0;
}

int CheckedEntryCount(const AccountFile& file, const AccountRecord& header) {
  // A header that counts entries the file does not hold, or a negative count, would make
  // later commands read or write outside the account: stop before anything is written.
  const int entryCount = header.EntryCount();
  // Slot 0 is the header, so a file of 5 slots can hold at most 4 entries.
  if (entryCount < 0 || entryCount > file.SlotCount() - 1) {
    RunTimeStop(io_error::kDiskRead,
                "reading " + file.Name() + ": the header counts " + std::to_string(entryCount) +
                    " entries but the file holds " + std::to_string(file.SlotCount() - 1));
  }
  return entryCount;
}

void ReadHeader(ProgramState& state) {
  state.DataFile.Open(FileSystemName(state.DataFileName));
  state.RecordBuffer = state.DataFile.ReadSlot(0);
  const AccountRecord& header = state.RecordBuffer;
  // Checked before RecordCount is set, so a count the file cannot back does not reach the state.
  state.RecordCount = CheckedEntryCount(state.DataFile, header);
  state.LastUpdated = header.LastUpdated();
  state.SortTypeName = SortTypeNameOf(header.SortType());
  state.NextCheckNo = header.NextCheckNo();
  state.IsProtected = !header.Password().substr(0, kMaxPasswordLength).empty();
}

}  // namespace kavel
