#pragma once

#include <string>
#include <vector>

#include "import/statement.h"
#include "import/statement_text.h"

namespace kavel {

/// A statement line as a reader found it, before the file's date order is known.
struct UndatedLine {
  StatementLine line;
  DateFields date;
  int dateLine = 0;  // where the date stands in the file
};

/// The statement of `lines` once their dates are read in the order the file's dates set (see
/// DetectDateOrder): each line dated "MM/DD/YY", and when every date fits both orders, month
/// first with the day-first reading kept beside for the account to decide. A date that
/// contradicts the others' order or lies outside 1969..2068 refuses the file at its line.
/// `readerKind` names the reader ("csv", "qif").
StatementRead DatedStatement(std::vector<UndatedLine> lines, std::string readerKind);

}  // namespace kavel
