#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "account/account_file.h"
#include "account/account_record.h"

namespace kavel {

// Every new entry, typed at A or imported, gets its SeqNo by one rule: one above the highest,
// so ORIGINAL order puts it last even after a delete (and it is the slot number as long as
// nothing was deleted). When that would pass 32,767 the entries are first renumbered 1..count
// in their order, and the new entry gets count + 1.

/// The SeqNo of an entry added behind entries 1..count of `slots` (slot 0 the header), or
/// nothing when it would pass 32,767.
std::optional<int16_t> SeqNoAboveHighest(std::span<const AccountRecord> slots, int count);
/// The same, of the entries of `file`.
std::optional<int16_t> SeqNoAboveHighest(AccountFile& file, int count);

/// Renumbers entries 1..count of `slots` as 1..count in their present SeqNo order, slot order
/// among equal numbers. Nothing else changes.
void RenumberSeqNos(std::span<AccountRecord> slots, int count);
/// The same in `file`, in one commit; the header and the slots behind the entries are carried
/// over as they are.
void RenumberSeqNos(AccountFile& file, int count);

/// Appends `entry` to `slots` (slot 0 the header, then exactly the entries) with its SeqNo by
/// the rule above, renumbering the entries before it when no number is left.
void AppendNewEntry(std::vector<AccountRecord>& slots, AccountRecord entry);

}  // namespace kavel
