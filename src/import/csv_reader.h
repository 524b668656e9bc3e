#pragma once

#include <string_view>

#include "import/statement.h"

namespace kavel {

/// Reads a CSV statement (RFC 4180: quoted fields, doubled quotes, CR LF, a byte-order mark;
/// "," ";" or tab between fields). The header row is the first of the first 40 rows that names
/// a date and an amount column (or a debit and a credit column) among the names banks use, in
/// any case; the rows above it, and the header row written again below it, are skipped. Optionally
/// it names description, payee, name, memo or details, a cheque number and a running balance (never
/// an amount); without a description the unnamed column of words is one. Rows without an amount
/// that say balance are skipped and counted. A comma file without any header is read by what its
/// rows hold. A ";" file writes amounts with a decimal comma, unless only a decimal point reads
/// them all. A date may name its month in English ("14 Dec 2026", "Dec 14, 2026") or be eight
/// digits, year first ("20261214"). Day-month dates take their order from the data; when every date
/// fits both, month first, with the day-first reading kept for the account to decide.
StatementRead ReadCsv(std::string_view bytes);

}  // namespace kavel
