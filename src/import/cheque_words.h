#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "import/statement.h"

namespace kavel {

/// The cheque number a description begins with, as banks write one when they have no number
/// column: a cheque word standing alone (CHECK, CHEQUE, CHK, CHQ, CK, in any case, maybe with
/// a point), maybe "#", "No." or "Number", then the number (1 to 32767, leading zeros
/// allowed; after a "#" maybe a serial joined by "-"), then the end or more words:
/// "CHECK 1015", "Check No. 1015", "CK#1015 RENT", "Chq. 001015". A longer word that begins
/// with one of these ("CHECKCARD 1015") is no cheque.
std::optional<int16_t> ChequeNumberInText(std::string_view text);

/// Gives every line without a cheque number the one its text begins with, if any.
void ReadChequeNumbersFromText(Statement& statement);

}  // namespace kavel
