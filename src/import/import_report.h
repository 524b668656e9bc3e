#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/date_order_choice.h"
#include "import/import_plan.h"
#include "import/statement.h"

namespace kavel {

/// "N lines: M to verify (K by cheque number), A new, V already verified, C conflicts", then
/// what else the user should know, each part after a "; ": lines skipped, balance rows
/// skipped, lines the bank repeated, and how the dates were read when the file left it open.
std::string SummaryText(const Statement& statement, const ImportPlan& plan,
                        const std::optional<DateOrderDecision>& dateOrder = std::nullopt);

/// One statement line and what importing does with it, in code page 437, for the screen, as
/// rows of at most `width` characters: date, amount, cheque number, the memo as it would be
/// stored (as much as the row has room for), and the outcome in full, wrapped onto further
/// rows at a blank where it must.
std::vector<std::string> PlannedLineRows(const StatementLine& line, const PlannedLine& planned,
                                         size_t width);

/// The same for standard output, in UTF-8, on one line; `applied` tells what happens rather
/// than what would.
std::string ReportedLineText(const StatementLine& line, const PlannedLine& planned, bool applied);

/// `text` broken into rows of at most `width`, at a blank where there is one; the rows after
/// the first begin with `indent` blanks.
std::vector<std::string> WrappedRows(const std::string& text, size_t width, size_t indent = 0);

}  // namespace kavel
