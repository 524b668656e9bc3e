/*
 * Puts an import plan into words: one summary of the whole statement, and a description of each
 * line for the screen or for standard output. Both descriptions use the same date, amount and
 * cheque columns and the same outcome wording. The screen form fits them to a width, cutting the
 * memo before it wraps anything, while the other keeps the full memo on one line. Sizes are
 * counted in bytes, which suits the screen because code page 437 has one byte per character.
 */
#include "import/import_report.h"

#include "console/cp437.h"
#include "core/money_text.h"
#include "import/apply_import.h"

namespace kavel {
namespace {

// Text at or past the width comes back whole, so the subtraction below cannot wrap around. `right`
// puts the blanks in front.
std::string Padded(std::string text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

std::string Count(int n, const std::string& singular, const std::string& plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// Date, amount and cheque number, as wide on every line.
std::string LineStart(const StatementLine& line) {
  const std::string amount = DecimalCents(line.cents);
  // A line without a cheque number still fills the column with blanks, so the memo starts at the
  // same place.
  const std::string number = line.chequeNo ? std::to_string(*line.chequeNo) : "";
  return line.date + "  " + Padded(amount, 11, true) + "  " + Padded(number, 5, true) + "  ";
}

std::string Outcome(const StatementLine& line, const PlannedLine& planned, bool applied) {
  const std::string record = "record " + std::to_string(planned.record);
  // Added to the verify, new and already verified wordings only; a skipped line is the user's
  // choice by definition.
  const std::string yours = planned.chosen ? " (your choice)" : "";
  switch (planned.outcome) {
    case LineOutcome::kVerify:
      return (applied ? "verified " : "verify ") + record +
             (planned.byChequeNumber ? " by cheque" : "") + yours;
    case LineOutcome::kNew:
      return (applied ? "added as " : "add as ") + record + yours;
    case LineOutcome::kAlreadyVerified:
      return "already verified: " + record + yours;
    case LineOutcome::kConflict:
      return "conflict with " + record + ": " + ConflictText(line, planned);
    case LineOutcome::kSkipped:
      return applied ? "skipped" : "skip";
  }
  return "";
}

}  // namespace

std::string SummaryText(const Statement& statement, const ImportPlan& plan,
                        const std::optional<DateOrderDecision>& dateOrder) {
  // The cheque number count is a part of the verify count, not a further group of lines.
  std::string text = Count(static_cast<int>(statement.lines.size()), "line", "lines") + ": " +
                     std::to_string(plan.toVerify) + " to verify (" +
                     std::to_string(plan.byChequeNumber) + " by cheque number), " +
                     std::to_string(plan.added) + " new, " + std::to_string(plan.alreadyVerified) +
                     " already verified, " + Count(plan.conflicts, "conflict", "conflicts");
  std::vector<std::string> notes;
  if (plan.skipped > 0) notes.push_back(std::to_string(plan.skipped) + " skipped");
  if (statement.balanceRowsSkipped > 0) {
    notes.push_back(Count(statement.balanceRowsSkipped, "balance row", "balance rows") +
                    " skipped");
  }
  if (statement.repeatedLines > 0) {
    notes.push_back(Count(statement.repeatedLines, "repeated line", "repeated lines"));
  }
  if (dateOrder) {
    // Three matches against one reads "dates read as day/month: 3 lines match entries that way, 1
    // the other way".
    notes.push_back(
        std::string("dates read as ") + (dateOrder->dayFirst ? "day/month" : "month/day") + ": " +
        Count(dateOrder->matchesThatWay, "line matches", "lines match") + " entries that way, " +
        std::to_string(dateOrder->matchesOtherWay) + " the other way");
  }
  if (!statement.readerNote.empty()) notes.push_back(statement.readerNote);
  for (const std::string& note : notes) text += "; " + note;
  return text;
}

std::vector<std::string> WrappedRows(const std::string& text, size_t width, size_t indent) {
  std::vector<std::string> rows;
  std::string_view rest = text;
  std::string lead;
  // An indent as wide as the row would leave no room for text after the first row.
  if (indent >= width) indent = 0;
  while (lead.size() + rest.size() > width) {
    const size_t room = width - lead.size();
    // At a blank, but not between a number and the word it counts ("2 conflicts").
    size_t cut = rest.rfind(' ', room);
    // With width 12, "3 lines: 2 conflicts" first finds the blank at 10, after the digit 2, and
    // steps back to the one at 8: the rows are "3 lines:" and "2 conflicts". When every blank
    // follows a digit, the last one stands.
    for (size_t at = cut; at != std::string_view::npos && at > 0; at = rest.rfind(' ', at - 1)) {
      if (rest[at - 1] < '0' || rest[at - 1] > '9') {
        cut = at;
        break;
      }
    }
    if (cut == std::string_view::npos || cut == 0) cut = room;  // a word longer than a row
    rows.push_back(lead + std::string(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    lead.assign(indent, ' ');
  }
  // Empty text still gives one row.
  rows.push_back(lead + std::string(rest));
  return rows;
}

std::vector<std::string> PlannedLineRows(const StatementLine& line, const PlannedLine& planned,
                                         size_t width) {
  const std::string start = LineStart(line);
  const std::string outcome = Outcome(line, planned, false);
  std::string memo = NewEntryMemo(line);
  // The outcome goes beside the memo when both fit; else the memo has the rest of the row and
  // the outcome the rows below.
  if (start.size() + memo.size() + 2 + outcome.size() <= width) {
    return {Padded(start + memo, width - outcome.size()) + outcome};
  }
  // A memo cut to less than this says too little: it keeps its row, the outcome goes below.
  constexpr size_t kShortestMemo = 8;
  const size_t fixed = start.size() + 2 + outcome.size();
  if (fixed + kShortestMemo <= width || (memo.empty() && fixed <= width)) {
    // The test above keeps this subtraction from wrapping around. With width 80, a start of 30 and
    // an outcome of 16, `fixed` is 48 and the memo keeps 32 characters.
    memo.resize(std::min(memo.size(), width - fixed));
    return {Padded(start + memo, width - outcome.size()) + outcome};
  }
  // Too long for one row: the outcome follows the memo and goes on below it.
  return WrappedRows(memo.empty() ? start + outcome : start + memo + "  " + outcome, width,
                     start.size());
}

std::string ReportedLineText(const StatementLine& line, const PlannedLine& planned, bool applied) {
  return LineStart(line) + Cp437ToUtf8(NewEntryMemo(line)) + "  " + Outcome(line, planned, applied);
}

}  // namespace kavel
