#include "import/import_report.h"

#include "console/cp437.h"
#include "import/apply_import.h"

namespace kavel {
namespace {

constexpr size_t kScreenMemoWidth = 16;
// Columns 2 to 79 of the middle band.
constexpr size_t kScreenWidth = 78;

std::string Padded(std::string text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

// Date and amount, as wide on every line.
std::string DateAndAmount(const StatementLine& line) {
  const int64_t cents = line.cents;
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : cents;
  std::string amount = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + ".";
  amount += static_cast<char>('0' + magnitude % 100 / 10);
  amount += static_cast<char>('0' + magnitude % 10);
  return line.date + "  " + Padded(amount, 11, true) + "  ";
}

// Date, amount and cheque number.
std::string LineStart(const StatementLine& line) {
  const std::string number = line.chequeNo ? std::to_string(*line.chequeNo) : "";
  return DateAndAmount(line) + Padded(number, 5, true) + "  ";
}

std::string Outcome(const StatementLine& line, const PlannedLine& planned, bool applied) {
  const std::string record = "record " + std::to_string(planned.record);
  switch (planned.outcome) {
    case LineOutcome::kVerify:
      return (applied ? "verified " : "verify ") + record +
             (planned.byChequeNumber ? " by cheque" : "");
    case LineOutcome::kNew:
      return (applied ? "added as " : "add as ") + record;
    case LineOutcome::kAlreadyVerified:
      return "already verified: " + record;
    case LineOutcome::kConflict:
      return "conflict with " + record + ": " + ConflictText(line, planned);
  }
  return "";
}

}  // namespace

std::string SummaryText(const Statement& statement, const ImportPlan& plan) {
  std::string text = std::to_string(statement.lines.size()) +
                     " lines: " + std::to_string(plan.toVerify) + " to verify (" +
                     std::to_string(plan.byChequeNumber) + " by cheque number), " +
                     std::to_string(plan.added) + " new, " + std::to_string(plan.alreadyVerified) +
                     " already verified, " + std::to_string(plan.conflicts) + " conflicts";
  if (statement.datesAssumedMonthFirst) {
    text += " (dates read as month/day/year: every date fits both orders)";
  }
  if (!statement.readerNote.empty()) text += " (" + statement.readerNote + ")";
  return text;
}

std::string PlannedLineText(const StatementLine& line, const PlannedLine& planned) {
  std::string memo = NewEntryMemo(line);
  if (memo.size() > kScreenMemoWidth) memo.resize(kScreenMemoWidth);
  std::string text =
      planned.outcome == LineOutcome::kConflict
          ? DateAndAmount(line) + ConflictText(line, planned)  // the text names the cheque
          : LineStart(line) + Padded(memo, kScreenMemoWidth) + "  " + Outcome(line, planned, false);
  if (text.size() > kScreenWidth) text.resize(kScreenWidth);
  return text;
}

std::string ReportedLineText(const StatementLine& line, const PlannedLine& planned, bool applied) {
  return LineStart(line) + Cp437ToUtf8(NewEntryMemo(line)) + "  " + Outcome(line, planned, applied);
}

}  // namespace kavel
