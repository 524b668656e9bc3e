#include "import/import_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/ascii_case.h"
#include "console/cp437.h"
#include "console/terminal.h"
#include "core/entry_cents.h"
#include "core/money_text.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "import/apply_import.h"
#include "import/import_plan.h"
#include "import/import_report.h"
#include "import/read_statement.h"
#include "import/statement_match.h"
#include "import/statement_path.h"

namespace kavel {
namespace {

constexpr std::string_view kFilePrompt = "Statement file? ";
constexpr std::string_view kApplyPrompt = "Verify the matched entries and add the new ones? (Y/N) ";
constexpr std::string_view kMatchPrompt = "Match with record? ";
constexpr std::string_view kReturn = ".  Hit [spacebar] to return.";
constexpr std::string_view kContinue = "  Hit [spacebar] to continue.";
constexpr std::string_view kKeys = "Up/Down: line  A: add  S: skip  =: match with record";
constexpr std::string_view kKeysWithOrder =
    "Up/Down: line  A: add  S: skip  =: match with record  O: other date order";
constexpr int kMaxNameLength = 65;
// The middle band, between the entry line's headings and the file line.
constexpr int kBandLeft = 2, kBandTop = 6, kBandRight = 79, kBandBottom = 16;
constexpr size_t kBandWidth = kBandRight - kBandLeft + 1;
constexpr int kBandRows = kBandBottom - kBandTop + 1;
constexpr size_t kMessageWidth = 76;

// Why a file cannot be imported, naming the file, on the prompt line when it fits there. A
// longer one (a long name, a line number, the longer reasons) is written whole on the band's
// last rows, just above the prompt line, and the prompt line asks for the spacebar: the user
// reads the name as typed and the reason in full where the import's plan speaks, and answers
// where every message is answered, rather than meet a name or a reason cut short.
void SayCannotImport(ProgramState& state, std::string_view name, std::string_view why) {
  const std::string message = std::string(name) + ": " + Cp437(why);
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  if (message.size() + kReturn.size() <= kMessageWidth) {
    return ShowMessageAndWait(state, message + std::string(kReturn));
  }
  const std::vector<std::string> rows = WrappedRows(message + ".", kBandWidth);
  console.SetWindow(1, kBandTop, 80, kBandBottom);
  console.ClearScreen();
  console.SetWindow(1, 1, 80, 25);
  int row = kBandBottom - static_cast<int>(std::min<size_t>(rows.size(), kBandRows)) + 1;
  for (size_t i = 0; i < rows.size() && row <= kBandBottom; ++i) {
    console.MoveCursor(kBandLeft, row++);
    console.WriteText(rows[i]);
  }
  ShowMessageAndWait(state, kReturn.substr(3));
}

std::vector<AccountRecord> AllSlots(ProgramState& state) {
  std::vector<AccountRecord> slots;
  slots.reserve(static_cast<size_t>(state.RecordCount) + 1);
  for (int i = 0; i <= state.RecordCount; ++i) slots.push_back(state.DataFile.ReadSlot(i));
  return slots;
}

// The plan as the user reviews it: the statement matched with the user's choices so far.
class PlanReview {
 public:
  PlanReview(ProgramState& state, const Statement& read, std::vector<AccountRecord> slots)
      : state_(state),
        read_(read),
        slots_(std::move(slots)),
        memory_(ReadStatementMemory(state.DataFile.Files(), state.DataFile.Name())) {
    Plan();
    choices_.assign(match_.statement().lines.size(), LineChoice{});
  }

  const StatementMatch& Match() const { return match_; }
  std::span<const AccountRecord> Slots() const { return slots_; }
  const StatementMemory& Memory() const { return memory_; }
  std::span<const AccountRecord> Entries() const {
    return std::span<const AccountRecord>(slots_).subspan(1);
  }

  // Shows the plan and works the keys until the user applies it (true) or leaves (false).
  bool Review() {
    Console& console = state_.console;
    for (;;) {
      Show();
      console.SetTextColor(color::kYellow);
      ClearPromptLine(state_);
      WritePrompt(console, kApplyPrompt);
      const int key = console.GetKey();
      const size_t count = match_.statement().lines.size();
      if (key == 0) {
        const int scan = console.GetKey();
        const size_t page = LineRows(SummaryRows().size());
        if (count == 0) continue;
        if (scan == scan::kUp && cursor_ > 0) --cursor_;
        if (scan == scan::kDown && cursor_ + 1 < count) ++cursor_;
        if (scan == scan::kPgUp) cursor_ = cursor_ > page ? cursor_ - page : 0;
        if (scan == scan::kPgDn) cursor_ = std::min(cursor_ + page, count - 1);
        if (scan == scan::kHome) cursor_ = 0;
        if (scan == scan::kEnd) cursor_ = count - 1;
        continue;
      }
      switch (UpperAscii(key)) {
        case 'Y':
          ClearPromptLine(state_);
          return true;
        case 'N':
        case 'Q':
        case key_code::kEscape:
          ClearPromptLine(state_);
          return false;
        case 'A':
          Toggle(LineChoice::Kind::kAdd);
          break;
        case 'S':
          Toggle(LineChoice::Kind::kSkip);
          break;
        case '=':
          MatchWithRecord();
          break;
        case 'O':
          if (match_.ordered.dateOrder) {
            dayFirst_ = !match_.ordered.dateOrder->dayFirst;
            Plan();
          }
          break;
        default:
          break;  // no answer: the plan stays on the screen
      }
    }
  }

 private:
  void Plan() { match_ = MatchStatement(Entries(), read_, memory_, dayFirst_, choices_); }
  // A choice changes the plan alone, not the lines it is made of.
  void PlanWithChoices() { PlanAgain(match_, Entries(), memory_, choices_); }

  // A or S: the line's outcome is the user's, or, pressed again, the plan's.
  void Toggle(LineChoice::Kind kind) {
    if (choices_.empty()) return;
    LineChoice& choice = choices_[cursor_];
    choice = choice.kind == kind ? LineChoice{} : LineChoice{kind, 0};
    PlanWithChoices();
  }

  // =: the line is the entry the user names, when its cents are the line's.
  void MatchWithRecord() {
    if (choices_.empty()) return;
    Console& console = state_.console;
    console.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    WritePrompt(console, kMatchPrompt);
    const std::optional<std::string> typed = console.InputLineUnlessEscape(6);
    ClearPromptLine(state_);
    if (!typed || typed->empty()) return;
    const IntegerParse number = ParseInteger(*typed);
    const int record = number.value;
    if (number.errorPosition != 0 || record < 1 || record > static_cast<int>(Entries().size())) {
      return;  // no entry of that number: nothing changes, as a D of no entry
    }
    const StatementLine& line = match_.statement().lines[cursor_];
    const std::optional<int64_t> cents = SignedCents(Entries()[static_cast<size_t>(record) - 1]);
    if (cents != line.cents) {
      console.SetTextColor(color::kYellow);
      ShowMessageAndWait(state_, "Record " + std::to_string(record) + " is " +
                                     DollarsAndCents(cents.value_or(0)) + "; the line is " +
                                     DollarsAndCents(line.cents) + "." + std::string(kContinue));
      return;
    }
    // The entry is this line's now; a line that chose it before goes back to the plan.
    for (LineChoice& other : choices_) {
      if (other.kind == LineChoice::Kind::kMatch && other.record == record) other = {};
    }
    choices_[cursor_] = {LineChoice::Kind::kMatch, record};
    PlanWithChoices();
  }

  std::vector<std::string> SummaryRows() const {
    return WrappedRows(
        Cp437(SummaryText(match_.statement(), match_.plan, match_.ordered.dateOrder)), kBandWidth);
  }

  // The rows of the band left for the lines, between the summary and the key hint.
  static size_t LineRows(size_t summaryRows) {
    const int rows = kBandRows - static_cast<int>(summaryRows) - 1;
    return static_cast<size_t>(std::max(1, rows));
  }

  int ColourOf(const PlannedLine& planned) const {
    if (planned.outcome == LineOutcome::kConflict) return color::kLightRed;
    if (planned.outcome == LineOutcome::kSkipped) return color::kLightGrey;
    if (planned.chosen) return color::kYellow;
    return color::kLightGreen;
  }

  // The summary on the band's top rows, the lines from the one that keeps the cursor line in
  // view, the keys on the last row.
  void Show() {
    Console& console = state_.console;
    const Statement& statement = match_.statement();
    const std::vector<std::string> summary = SummaryRows();
    const size_t room = LineRows(summary.size());
    std::vector<std::vector<std::string>> rows(statement.lines.size());
    const auto rowsOf = [&](size_t i) -> const std::vector<std::string>& {
      if (rows[i].empty())
        rows[i] = PlannedLineRows(statement.lines[i], match_.plan.lines[i], kBandWidth);
      return rows[i];
    };
    if (first_ > cursor_) first_ = cursor_;
    for (;;) {
      size_t used = 0;
      for (size_t i = first_; i <= cursor_ && i < statement.lines.size(); ++i)
        used += rowsOf(i).size();
      if (used <= room || first_ == cursor_) break;
      ++first_;
    }

    console.SetWindow(1, kBandTop, 80, kBandBottom);
    console.ClearScreen();
    console.SetWindow(1, 1, 80, 25);
    int row = kBandTop;
    console.SetTextColor(color::kWhite);
    for (const std::string& text : summary) {
      console.MoveCursor(kBandLeft, row++);
      console.WriteText(text);
    }
    const int end = row + static_cast<int>(room);
    for (size_t i = first_; i < statement.lines.size() && row < end; ++i) {
      const bool current = i == cursor_;
      console.SetTextColor(ColourOf(match_.plan.lines[i]));
      if (current) console.SetTextBackground(color::kBlue);
      for (const std::string& text : rowsOf(i)) {
        if (row >= end) break;
        console.MoveCursor(kBandLeft, row++);
        console.WriteText(current ? text + std::string(kBandWidth - text.size(), ' ') : text);
      }
      if (current) console.SetTextBackground(color::kBlack);
    }
    console.MoveCursor(kBandLeft, kBandBottom);
    console.SetTextColor(color::kLightCyan);
    console.WriteText(match_.ordered.dateOrder ? kKeysWithOrder : kKeys);
  }

  ProgramState& state_;
  const Statement& read_;
  std::vector<AccountRecord> slots_;
  StatementMemory memory_;
  std::optional<bool> dayFirst_;
  std::vector<LineChoice> choices_;
  StatementMatch match_;
  size_t cursor_ = 0;
  size_t first_ = 0;
};

void Apply(ProgramState& state, PlanReview& review) {
  const StatementMatch& match = review.Match();
  const Statement& statement = match.statement();
  const ImportPlan& plan = match.plan;
  if (statement.ledgerBalanceCents) state.StatementBalanceCents = statement.ledgerBalanceCents;
  if (statement.ledgerBalanceCents) state.StatementDate = statement.ledgerBalanceDate;
  bool memoryWritten = true;
  const std::vector<AccountRecord> slots = CommitImport(
      state.DataFile, review.Slots(), match, review.Memory(), state.TodayDate, memoryWritten);
  state.RecordBuffer = slots.front();
  state.RecordCount = slots.front().EntryCount();
  state.NextCheckNo = slots.front().NextCheckNo();
  state.LastUpdated = slots.front().LastUpdated();
  if (plan.added > 0) state.CurrentRecord = state.RecordCount;
  state.console.SetTextColor(color::kYellow);
  // The entries are safe; only what a later import would find exactly is not remembered.
  if (!memoryWritten) {
    ShowMessageAndWait(state, "Lines not remembered (" +
                                  Cp437(StatementMemoryName(state.DataFile.Name())) + ")." +
                                  std::string(kContinue));
  }
  ShowMessageAndWait(state, "Imported: " + std::to_string(plan.toVerify) + " verified, " +
                                std::to_string(plan.added) + " added" + std::string(kReturn));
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

  PlanReview review(state, statement, AllSlots(state));
  if (const std::optional<std::string> refusal =
          ImportRefusal(state.RecordCount, review.Match().plan)) {
    return SayCannotImport(state, name, *refusal);
  }
  if (!review.Review()) return;
  if (const std::optional<std::string> refusal =
          ImportRefusal(state.RecordCount, review.Match().plan)) {
    return SayCannotImport(state, name, *refusal);
  }
  Apply(state, review);
}

}  // namespace kavel
