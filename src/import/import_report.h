#pragma once

#include <string>

#include "import/import_plan.h"
#include "import/statement.h"

namespace kavel {

/// "N lines: M to verify (K by cheque number), A new, V already verified, C conflicts", and
/// when the day-month order of the dates was assumed, a note that says so.
std::string SummaryText(const Statement& statement, const ImportPlan& plan);

/// One statement line and what importing does with it, in code page 437, for the screen:
/// date, amount, cheque number, memo as it would be stored, and the outcome.
std::string PlannedLineText(const StatementLine& line, const PlannedLine& planned);

/// The same for standard output, in UTF-8; `applied` tells what happened rather than what
/// would.
std::string ReportedLineText(const StatementLine& line, const PlannedLine& planned, bool applied);

}  // namespace kavel
