#include "reconcile/reconcile_account.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/answer_key.h"
#include "core/amount_text.h"
#include "core/entry_cents.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "core/verified_flag.h"
#include "reconcile/difference_finder.h"
#include "reconcile/reconcile_figures.h"
#include "reconcile/reconcile_window.h"

namespace kavel {
namespace {

using namespace reconcile_window;

constexpr int kCtrlL = 12;
constexpr std::string_view kKeysPrompt =
    "[spacebar] or (V) ticks   (?) what explains the difference   (Q)uit";

// One R session: the entries that were unverified when it started (and any the finder
// brought in), in record order, with the cursor on one of them.
class ReconcileSession {
 public:
  ReconcileSession(ProgramState& state, int64_t statementCents)
      : state_(state), console_(state.console), statementCents_(statementCents) {
    for (int i = 1; i <= state.RecordCount; ++i) {
      if (!state.DataFile.ReadSlot(i).Verified()) records_.push_back(i);
    }
    Refigure();
  }

  void Run() {
    if (records_.empty()) {
      ShowAllVerified();
      return;
    }
    DrawWindow();
    for (;;) {
      const int key = console_.GetKey();
      if (key == 0) {
        MoveByKey(console_.GetKey());
      } else if (key == ' ' || key == 'v' || key == 'V') {
        ToggleUnderCursor();
      } else if (key == '?') {
        ShowFinder();
      } else if (key == 'q' || key == 'Q' || key == key_code::kEscape) {
        state_.CurrentRecord = static_cast<int16_t>(records_[cursor_]);
        return;
      } else if (key == kCtrlL) {
        DrawWindow();
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(records_.size()); }

  void Refigure() {
    figures_ =
        WorkOutFigures(statementCents_, VerifiedBalance(state_.DataFile, state_.RecordCount));
  }

  void ShowAllVerified() {
    ClearReconcileBand(console_);
    DrawListHeading(console_);
    DrawMessageRow(console_, 0, "Every entry is verified.");
    DrawStatusLine(console_, figures_);
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    WritePrompt(console_, "Hit [spacebar] to return.");
    ReadAnswerKey(console_);
  }

  void DrawWindow() {
    ClearReconcileBand(console_);
    DrawListHeading(console_);
    DrawList();
    DrawStatusLine(console_, figures_);
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    WritePrompt(console_, kKeysPrompt);
  }

  void DrawList() {
    for (int row = 0; row < kListRows; ++row) {
      const int index = top_ + row;
      if (index < Count()) {
        const int record = records_[index];
        DrawListRow(console_, row, record, state_.DataFile.ReadSlot(record), index == cursor_);
      } else {
        DrawEmptyRow(console_, row);
      }
    }
    const int record = records_[cursor_];
    ShowRecordFields(console_, record, state_.DataFile.ReadSlot(record));
    console_.MoveCursor(kPromptColumn, kPromptRow);
  }

  // The cursor keys. PgUp and PgDn move a window of rows up and down the list, as in any list
  // on a screen (the main loop's PgUp steps to the next record; here the rows are in sight).
  void MoveByKey(int scanCode) {
    const int last = Count() - 1;
    const int lastTop = std::max(Count() - kListRows, 0);
    switch (scanCode) {
      case scan::kUp:
        cursor_ = std::max(cursor_ - 1, 0);
        break;
      case scan::kDown:
        cursor_ = std::min(cursor_ + 1, last);
        break;
      case scan::kPgUp:
        cursor_ = std::max(cursor_ - kListRows, 0);
        top_ = std::max(top_ - kListRows, 0);
        break;
      case scan::kPgDn:
        cursor_ = std::min(cursor_ + kListRows, last);
        top_ = std::min(top_ + kListRows, lastTop);
        break;
      case scan::kHome:
        cursor_ = 0;
        break;
      case scan::kEnd:
        cursor_ = last;
        break;
      default:
        return;
    }
    KeepCursorInSight();
    DrawList();
  }

  void KeepCursorInSight() {
    if (cursor_ < top_) top_ = cursor_;
    if (cursor_ >= top_ + kListRows) top_ = cursor_ - kListRows + 1;
  }

  // The same durable one-slot write as V; the entry stays in the list either way.
  void ToggleUnderCursor() {
    FlipVerified(state_, records_[cursor_]);
    Refigure();
    cursor_ = std::min(cursor_ + 1, Count() - 1);
    KeepCursorInSight();
    DrawList();
    DrawStatusLine(console_, figures_);
    console_.MoveCursor(kPromptColumn, kPromptRow);
  }

  // The explanations in place of the list until a key: a digit goes to the entry of that
  // explanation (its first one, for a group), any other key back to the list as it was.
  void ShowFinder() {
    Findings findings;
    if (figures_.differenceCents.value_or(0) != 0) {
      findings = ExplainDifference(FinderEntriesOf(state_.DataFile, state_.RecordCount),
                                   *figures_.differenceCents);
    }
    const std::vector<Explanation>& explanations = findings.explanations;
    DrawFinderHeading(console_, findings.tripleBudgetSpent);
    for (int row = 0; row < kListRows; ++row) DrawEmptyRow(console_, row);
    for (size_t i = 0; i < explanations.size(); ++i) {
      DrawExplanationRow(console_, static_cast<int>(i) + 1, explanations[i]);
    }
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    if (figures_.Balanced()) {
      DrawMessageRow(console_, 0, "Nothing to explain: the statement balances.");
      WritePrompt(console_, "Hit [spacebar] to return.");
    } else if (explanations.empty()) {
      DrawMessageRow(console_, 0, NothingExplainsText(figures_.difference));
      WritePrompt(console_, "Hit [spacebar] to return.");
    } else {
      const std::string last = std::to_string(explanations.size());
      WritePrompt(console_, (explanations.size() == 1 ? "Type 1" : "Type 1-" + last) +
                                " to go to that entry, any other key to return.");
    }

    const int key = ReadAnswerKey(console_);
    const int number = key - '0';
    if (number >= 1 && number <= static_cast<int>(explanations.size())) {
      GoToRecord(explanations[static_cast<size_t>(number) - 1].records[0]);
    }
    DrawWindow();
  }

  // A verified entry the finder names joins the list, in its place by record number.
  void GoToRecord(int record) {
    auto at = std::lower_bound(records_.begin(), records_.end(), record);
    if (at == records_.end() || *at != record) at = records_.insert(at, record);
    cursor_ = static_cast<int>(at - records_.begin());
    KeepCursorInSight();
  }

  ProgramState& state_;
  Console& console_;
  int64_t statementCents_;
  std::vector<int> records_;
  int cursor_ = 0;
  int top_ = 0;  // the list index shown on the first row
  StatusFigures figures_;
};

}  // namespace

std::optional<int64_t> AskStatementBalance(ProgramState& state) {
  Console& console = state.console;
  const std::optional<int64_t> known = state.StatementBalanceCents;
  std::string amount;
  for (;;) {
    console.SetTextColor(color::kYellow);
    if (known) {
      // Named at the line's right end, so what is typed still follows the question.
      const std::string offer = "(CR=$" + CentsText(*known) + ")";
      console.MoveCursor(kPromptColumn + 75 - static_cast<int>(offer.size()) + 1, kPromptRow);
      console.WriteText(offer);
    }
    WritePrompt(console, "Statement ending balance? ");
    const std::optional<std::string> typed = console.InputLineUnlessEscape(kLongInputLength);
    ClearPromptLine(state);
    if (!typed) return std::nullopt;
    if (typed->empty()) return known;
    amount = *typed;
    CleanAmountText(amount);
    if (ParseAmount(amount).errorPosition == 0) break;
    // The question takes the whole line, so what was wrong is said until a key is pressed.
    ShowMessageAndWait(state, NotAnAmountMessage(*typed));
    ClearPromptLine(state);
  }
  // An amount too large to count in cents (beyond ninety trillion) counts as 0.
  const int64_t cents = CentsOf(ParseAmount(amount).value.ToDouble()).value_or(0);
  state.StatementBalanceCents = cents;
  return cents;
}

void ReconcileAccount(ProgramState& state) {
  const std::optional<int64_t> statementCents = AskStatementBalance(state);
  if (!statementCents) return;
  ReconcileSession(state, *statementCents).Run();
}

}  // namespace kavel
