#pragma once

#include "core/program_state.h"

namespace kavel {

/// A password is at most this long.
inline constexpr int kMaxPasswordLength = 12;

/// Makes the account file hold exactly one slot: a fresh header built in RecordBuffer.
void CreateEmptyAccountFile(ProgramState& state);

/// The number of entries `header` counts. A negative count, or one that `file` does not hold,
/// stops the program with a run-time error before anything is read or written outside it.
int CheckedEntryCount(const AccountFile& file, const AccountRecord& header);

/// (Re)opens the account file, reads the header into RecordBuffer and copies its fields.
void ReadHeader(ProgramState& state);

}  // namespace kavel
