#pragma once

#include <cstdint>

#include "account/account_file.h"

namespace kavel {

/// The SeqNo of an entry added behind entries 1..count of `file`: one above the highest, so
/// ORIGINAL order puts it last even after a delete (and the slot number, as long as nothing was
/// deleted). When that would pass 32,767, the entries are first renumbered 1..count in their
/// present SeqNo order, slot order among equal numbers, in one commit; the entry then gets
/// count + 1.
int16_t SeqNoForNewEntry(AccountFile& file, int count);

}  // namespace kavel
