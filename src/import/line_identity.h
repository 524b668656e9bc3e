#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/statement.h"

namespace kavel {

/// The identity of each statement line, the same for the same line in every file the bank
/// writes: for an OFX statement the bank's FITID together with the statement's account; for
/// a CSV or QIF statement (and an OFX line without a FITID) a digest of the line's date,
/// cents and text with its occurrence among the identical lines before it, so two equal
/// coffees of one day are two lines. An identity is "<kind>|<key>": the kind names the sort
/// of statement ("ofx:<account>", "csv", "qif"), since only identities of one kind are
/// comparable. Lines repeated by the bank are removed first (RemoveRepeatedLines).
std::vector<std::string> LineIdentities(const Statement& statement);

/// The kind of an identity: the part before its first "|".
std::string_view IdentityKind(std::string_view identity);

/// Removes every OFX line whose FITID an earlier line of the file has with the same date,
/// amount and text (a bank that wrote one transaction twice); returns how many. A FITID
/// repeated with other content stays a line of its own.
int RemoveRepeatedLines(Statement& statement);

}  // namespace kavel
