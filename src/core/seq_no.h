#pragma once

#include <cstdint>
#include <optional>

#include "account/account_file.h"

namespace kavel {

/// The SeqNo of an entry added behind entries 1..count of `file`: one above the highest, so
/// ORIGINAL order puts it last even after a delete (and the slot number, as long as nothing was
/// deleted). Nothing when that would pass 32,767: the entries are then renumbered first, and
/// the new entry gets count + 1.
std::optional<int16_t> SeqNoAboveHighest(AccountFile& file, int count);

/// Renumbers entries 1..count as 1..count in their present SeqNo order, slot order among equal
/// numbers, in one commit. The entries stay in their slots; the header and the slots behind
/// the entries are carried over as they are.
void RenumberSeqNos(AccountFile& file, int count);

}  // namespace kavel
