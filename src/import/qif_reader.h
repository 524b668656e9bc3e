#pragma once

#include <string_view>

#include "import/statement.h"

namespace kavel {

/// Whether `bytes` start as a QIF file does: a "!Type:" or "!Account" line.
bool LooksLikeQif(std::string_view bytes);

/// Reads a QIF file of a bank, card or cash account: records of D (date), T or U (amount),
/// N (cheque number when it is a number), P (payee) and M (memo) lines, each ended by "^".
/// Other fields are skipped; an "!Account" block only names the account.
StatementRead ReadQif(std::string_view bytes);

}  // namespace kavel
