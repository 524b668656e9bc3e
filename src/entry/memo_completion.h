#pragma once

#include <string>
#include <string_view>

#include "account/account_file.h"
#include "console/console.h"
#include "core/program_state.h"

namespace kavel {

/// The memo offered for `typed` in the memo field: that of the highest-numbered entry among
/// slots 1..recordCount whose memo starts with it (letters a-z in either case), as that entry
/// has it; empty when none does or nothing is typed.
std::string CompleteMemo(AccountFile& file, int recordCount, std::string_view typed);

/// The memo field's completion source: the account's entries as they are at each key.
Console::LineCompletion MemoCompletionOf(ProgramState& state);

}  // namespace kavel
