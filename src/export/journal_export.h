#pragma once

#include <span>
#include <string>
#include <string_view>

#include "account/account_record.h"

namespace kavel {

/// The description a memo gets in the journal: UTF-8 on one line, control bytes as blanks,
/// no blanks at either end, and each ";" written as ",", because a semicolon anywhere in a
/// description starts a comment for one of the tools that read the journal.
std::string JournalDescription(std::string_view memo);

/// The journal of `entries` (slots 1 to n in order), one transaction per entry:
///   DATE [*] [(NUMBER)] DESCRIPTION
///       assets:checking  $AMOUNT
///       income:unknown (a deposit) or expenses:unknown  $-AMOUNT
/// with `dataFileName` named in a comment on the first line. Its balance of assets:checking is
/// the balance the program shows for the same entries, to the cent.
std::string JournalText(std::span<const AccountRecord> entries, std::string_view dataFileName);

}  // namespace kavel
