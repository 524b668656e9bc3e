#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/file_system.h"

namespace kavel {

/// A statement line's identity, bound to the entry that the line verified or added: the
/// entry's SeqNo, date ("MM/DD/YY") and signed cents when it was bound.
struct BoundIdentity {
  std::string identity;
  int32_t seqNo = 0;
  std::string date;
  int64_t cents = 0;
};

/// The last reconciliation: the statement's date ("MM/DD/YY"), its balance, and the SeqNos
/// (ascending) of the verified entries that made it up, so that an entry of that time which a
/// later statement verifies is no change to it. A memory written before they were kept has
/// none.
struct Reconciliation {
  std::string date;
  int64_t cents = 0;
  std::optional<std::vector<int32_t>> entries;

  bool operator==(const Reconciliation&) const = default;
};

/// What the program remembers of the account's statements, beside the account. It is
/// advisory: whoever reads it checks each binding against the entries themselves.
struct StatementMemory {
  std::vector<BoundIdentity> identities;
  std::optional<Reconciliation> lastReconciled;
};

/// The name of an account's statement memory: the account file's name with the extension
/// ".STM" in place of its own (KAVEL.DAT -> KAVEL.STM), never the account's own name.
std::string StatementMemoryName(const std::string& accountName);

/// The statement memory of the account `accountName`. A missing, unreadable or damaged file
/// is an empty memory, never an error.
StatementMemory ReadStatementMemory(FileSystem& files, const std::string& accountName);

/// Puts `memory` in place as the account's statement memory, whole or not at all, by the
/// account's atomic rules (temporary created exclusively beside it, sync, rename, sync the
/// directory). Called after the account's own commit. A failure is no stop, since the
/// account's entries are already safe: false, with the old memory (or none) left in place.
bool WriteStatementMemory(FileSystem& files, const std::string& accountName,
                          const StatementMemory& memory);

/// The memory as the file holds it, and back; a text that is not a whole memory reads as none.
std::string StatementMemoryText(const StatementMemory& memory);
std::optional<StatementMemory> ParseStatementMemory(const std::string& text);

}  // namespace kavel
