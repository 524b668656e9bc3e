#pragma once

#include <string_view>

#include "import/statement.h"

namespace kavel {

/// Reads a CSV statement (RFC 4180: quoted fields, doubled quotes, CR LF, a byte-order mark;
/// "," ";" or tab between fields). The columns are found by a header row among the names
/// banks use, in any case: a date, an amount or a debit and a credit column, and optionally
/// description, payee, name, memo or details, and a cheque number. A ";" file writes amounts
/// with a decimal comma. Day-month dates take their order from the data; when every date fits
/// both, month first, and the statement says it assumed so.
StatementRead ReadCsv(std::string_view bytes);

}  // namespace kavel
