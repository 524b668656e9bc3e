#pragma once

#include <cstdint>
#include <string>

#include "core/entry_limit.h"
#include "core/program_state.h"

namespace kavel {

/// The A command: appends entries typed on the entry line until Q. Each finished entry is
/// written at once, together with a header that counts it, so nothing finished is lost if
/// the program dies in the middle of the command. A full account gets nothing added and its
/// file is left untouched.
void AddEntries(ProgramState& state);

/// One entry as A reads it, its date `date` when left empty, written verified without asking
/// (an entry from the statement in hand: a fee, the interest), with its header. Nothing is
/// written when the user answers Q or the account is full.
void AddVerifiedEntry(ProgramState& state, const std::string& date);

}  // namespace kavel
