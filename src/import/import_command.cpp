#include "import/import_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/ascii_case.h"
#include "console/cp437.h"
#include "core/screen_ops.h"
#include "import/apply_import.h"
#include "import/import_plan.h"
#include "import/import_report.h"
#include "import/read_statement.h"
#include "import/statement_path.h"

namespace kavel {
namespace {

constexpr std::string_view kFilePrompt = "Statement file? ";
constexpr std::string_view kApplyPrompt = "Verify the matched entries and add the new ones? (Y/N) ";
constexpr std::string_view kReturn = ".  Hit [spacebar] to return.";
constexpr int kMaxNameLength = 65;
// The middle band, between the entry line's headings and the file line.
constexpr int kBandLeft = 2, kBandTop = 6, kBandRight = 79, kBandBottom = 16;
constexpr int kBandWidth = kBandRight - kBandLeft + 1;
constexpr int kBandRows = kBandBottom - kBandTop + 1;
constexpr size_t kMessageWidth = 76;

// A message on the prompt line naming the file, cut so the closing words always show.
void SayCannotImport(ProgramState& state, std::string_view name, std::string_view why) {
  std::string message = std::string(name) + ": " + Cp437(why);
  const size_t room = kMessageWidth - kReturn.size();
  if (message.size() > room) message.resize(room);
  state.console.SetTextColor(color::kYellow);
  ShowMessageAndWait(state, message + std::string(kReturn));
}

std::vector<AccountRecord> AllSlots(ProgramState& state) {
  std::vector<AccountRecord> slots;
  slots.reserve(static_cast<size_t>(state.RecordCount) + 1);
  for (int i = 0; i <= state.RecordCount; ++i) slots.push_back(state.DataFile.ReadSlot(i));
  return slots;
}

// The summary as rows of the band, broken at a blank when it is too long for one.
std::vector<std::string> SummaryRows(const std::string& summary) {
  std::vector<std::string> rows;
  std::string_view rest = summary;
  while (rest.size() > static_cast<size_t>(kBandWidth)) {
    size_t cut = rest.rfind(' ', kBandWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kBandWidth;
    rows.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
  }
  rows.emplace_back(rest);
  return rows;
}

// The plan in the middle band: the summary on its top rows, then the lines from `first` on,
// as many as fit.
void ShowPlan(Console& console, const std::vector<std::string>& summary,
              const std::vector<std::string>& lines, const std::vector<bool>& conflicts,
              size_t first) {
  console.SetWindow(1, kBandTop, 80, kBandBottom);
  console.ClearScreen();
  console.SetWindow(kBandLeft, kBandTop, kBandRight, kBandBottom);
  int row = 0;
  console.SetTextColor(color::kWhite);
  for (const std::string& text : summary) {
    console.MoveCursor(1, 1 + row++);  // window coordinates
    console.WriteText(text);
  }
  for (; row < kBandRows && first < lines.size(); ++row, ++first) {
    console.MoveCursor(1, 1 + row);
    console.SetTextColor(conflicts[first] ? color::kLightRed : color::kLightGreen);
    console.WriteText(lines[first]);
  }
  console.SetWindow(1, 1, 80, 25);
}

// Shows the plan and reads the answer; the cursor keys scroll the lines meanwhile.
bool ConfirmPlan(ProgramState& state, const std::string& summaryText,
                 const std::vector<std::string>& lines, const std::vector<bool>& conflicts) {
  Console& console = state.console;
  const std::vector<std::string> summary = SummaryRows(summaryText);
  const size_t shown =
      static_cast<size_t>(std::max(1, kBandRows - static_cast<int>(summary.size())));
  const size_t last = lines.size() > shown ? lines.size() - shown : 0;
  size_t first = 0;
  for (;;) {
    ShowPlan(console, summary, lines, conflicts, first);
    console.SetTextColor(color::kYellow);
    ClearPromptLine(state);
    WritePrompt(console, kApplyPrompt);
    const int key = console.GetKey();
    if (key != 0) {
      ClearPromptLine(state);
      return UpperAscii(key) == 'Y';
    }
    switch (console.GetKey()) {
      case scan::kUp:
        first = first > 0 ? first - 1 : 0;
        break;
      case scan::kDown:
        first = std::min(first + 1, last);
        break;
      case scan::kPgUp:
        first = first > shown ? first - shown : 0;
        break;
      case scan::kPgDn:
        first = std::min(first + shown, last);
        break;
      case scan::kHome:
        first = 0;
        break;
      case scan::kEnd:
        first = last;
        break;
      default:
        ClearPromptLine(state);
        return false;  // any other key changes nothing, as a No does
    }
  }
}

void Apply(ProgramState& state, const Statement& statement, const ImportPlan& plan,
           std::vector<AccountRecord> slots) {
  if (statement.ledgerBalanceCents) state.StatementBalanceCents = statement.ledgerBalanceCents;
  if (statement.ledgerBalanceCents) state.StatementDate = statement.ledgerBalanceDate;
  if (ChangesNothing(plan)) return;
  slots = ImportedSlots(slots, statement.lines, plan, state.TodayDate);
  state.DataFile.CommitSlots(slots);
  state.RecordBuffer = slots.front();
  state.RecordCount = slots.front().EntryCount();
  state.NextCheckNo = slots.front().NextCheckNo();
  state.LastUpdated = slots.front().LastUpdated();
  if (plan.added > 0) state.CurrentRecord = state.RecordCount;
}

// Reads the statement with "Reading NAME ..." on the prompt line; Esc stops a reading that
// takes long (an OFX file's child is then ended), any other key waits for the answer.
StatementRead ReadStatementShowingProgress(ProgramState& state, const std::string& name,
                                           std::string_view bytes) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  ClearPromptLine(state);
  std::string shown = Cp437(name);
  const size_t room = kMessageWidth - std::string_view("Reading  ...").size();
  if (shown.size() > room) shown.resize(room);
  WritePrompt(console, "Reading " + shown + " ...");
  console.Flush();
  OfxReading reading;
  reading.stopRequested = [&console] {
    while (console.KeyWaitingNow()) {
      const int key = console.GetKey();
      if (key == 0) {
        console.GetKey();  // an extended key's scan code
      } else if (key == 27) {
        return true;
      }
    }
    return false;
  };
  StatementRead read = ReadStatement(bytes, reading);
  ClearPromptLine(state);
  return read;
}

}  // namespace

void ImportStatement(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, kFilePrompt);
  // Esc leaves, as Enter alone does: the user meant no import.
  const std::optional<std::string> typed = console.InputLineUnlessEscape(kMaxNameLength);
  ClearPromptLine(state);
  if (!typed || typed->empty()) return;
  const std::string& name = *typed;
  state.InputText = name;

  const StatementFile file = ReadStatementFile(state.DataFile.Files(), StatementPath(name));
  if (file.error) return SayCannotImport(state, name, *file.error);
  const StatementRead read = ReadStatementShowingProgress(state, name, file.bytes);
  if (const auto* error = std::get_if<StatementError>(&read); error && error->stopped) {
    state.console.SetTextColor(color::kYellow);
    return ShowMessageAndWait(state, "Import stopped" + std::string(kReturn));
  }
  if (const auto* error = std::get_if<StatementError>(&read)) {
    const std::string where = error->line > 0 ? ", line " + std::to_string(error->line) : "";
    return SayCannotImport(state, name + Cp437(where), error->reason);
  }
  const Statement& statement = std::get<Statement>(read);

  std::vector<AccountRecord> slots = AllSlots(state);
  const ImportPlan plan =
      PlanImport(std::span<const AccountRecord>(slots).subspan(1), statement.lines);
  if (const std::optional<std::string> refusal = ImportRefusal(state.RecordCount, plan)) {
    return SayCannotImport(state, name, *refusal);
  }
  std::vector<std::string> lines;
  std::vector<bool> conflicts;
  lines.reserve(statement.lines.size());
  for (size_t i = 0; i < statement.lines.size(); ++i) {
    lines.push_back(PlannedLineText(statement.lines[i], plan.lines[i]));
    conflicts.push_back(plan.lines[i].outcome == LineOutcome::kConflict);
  }
  if (ConfirmPlan(state, Cp437(SummaryText(statement, plan)), lines, conflicts)) {
    Apply(state, statement, plan, std::move(slots));
  }
}

}  // namespace kavel
