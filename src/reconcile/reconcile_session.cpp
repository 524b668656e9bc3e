#include "reconcile/reconcile_session.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/answer_key.h"
#include "console/terminal.h"
#include "core/list_band.h"
#include "core/list_cursor.h"
#include "core/money_text.h"
#include "core/screen_ops.h"
#include "core/verified_flag.h"
#include "reconcile/difference_finder.h"
#include "reconcile/reconcile_figures.h"
#include "reconcile/reconcile_window.h"

namespace kavel {
namespace {

using namespace list_band;

constexpr int kCtrlL = 12;
constexpr std::string_view kKeysPrompt =
    "[spacebar] ticks  (T) all entries  (A)dd  (M)odify  (?) explain  (Q)uit";

// What the finder is asked to explain: the statement's difference, or while a reconciled
// statement's entries changed, that change among them.
struct Question {
  std::string title;
  std::optional<int64_t> difference;
  const StatementInHand* statement;
};

class ReconcileSession {
 public:
  ReconcileSession(ProgramState& state, const EntryActions& actions,
                   const StatementInHand& statement,
                   const std::optional<StatementInHand>& reconciled)
      : state_(state),
        console_(state.console),
        actions_(actions),
        statement_(statement),
        reconciled_(reconciled) {
    Relist(0);
    Refigure();
  }

  bool Run() {
    DrawWindow();
    for (;;) {
      const int key = console_.GetKey();
      if (key == 0) {
        MoveByKey(console_.GetKey());
      } else if (key == ' ' || key == 'v' || key == 'V') {
        ToggleUnderCursor();
      } else if (key == 't' || key == 'T') {
        showVerified_ = !showVerified_;
        Relist(CursorRecord());
        DrawWindow();
      } else if (key == 'a' || key == 'A') {
        AddEntry();
      } else if (key == 'm' || key == 'M') {
        ModifyUnderCursor();
      } else if (key == '?') {
        ShowFinder();
      } else if (key == 'q' || key == 'Q' || key == key_code::kEscape) {
        if (!records_.empty()) state_.CurrentRecord = static_cast<int16_t>(CursorRecord());
        return figures_.Balanced();
      } else if (key == kCtrlL) {
        DrawWindow();
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(records_.size()); }
  int CursorRecord() const {
    return records_.empty() ? 0 : records_[static_cast<size_t>(cursor_.Index())];
  }

  bool Pinned(int record) const {
    return std::binary_search(pinned_.begin(), pinned_.end(), record);
  }
  // An entry the user worked on in this window stays in sight, whatever it became, so that
  // what was done can be seen and taken back.
  void Pin(int record) {
    const auto at = std::lower_bound(pinned_.begin(), pinned_.end(), record);
    if (at == pinned_.end() || *at != record) pinned_.insert(at, record);
  }

  // The entries the window lists, in record order, with the cursor on `record` or, when that
  // one is no longer listed, on the next one listed after it.
  void Relist(int record) {
    records_.clear();
    for (int i = 1; i <= state_.RecordCount; ++i) {
      const AccountRecord& entry = state_.DataFile.ReadSlot(i);
      if (Pinned(i) ||
          (statement_.period.Holds(entry.Date()) && (showVerified_ || !entry.Verified()))) {
        records_.push_back(i);
      }
    }
    const auto at = std::lower_bound(records_.begin(), records_.end(), record);
    cursor_.PlaceAt(static_cast<int>(at - records_.begin()), Count());
  }

  void Refigure() {
    figures_ = WorkOutFigures(
        statement_.cents, VerifiedBalance(state_.DataFile, state_.RecordCount, statement_.period));
  }

  std::string WhichEntries() const {
    const std::string& date = statement_.period.LastDayText();
    return showVerified_ ? "All entries to " + date : "Not yet verified, to " + date;
  }

  void DrawWindow() {
    ClearListBand(console_);
    DrawListHeading(console_, WhichEntries(),
                    reconciled_ ? LastReconciledText(*reconciled_) : std::string());
    DrawList();
    DrawStatusLine(console_, figures_);
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    WritePrompt(console_, kKeysPrompt);
    console_.MoveCursor(kPromptColumn, kPromptRow);
  }

  void DrawList() {
    for (int row = 0; row < kListRows; ++row) {
      const int index = cursor_.Top() + row;
      if (index < Count()) {
        const int record = records_[static_cast<size_t>(index)];
        DrawListRow(console_, row, record, state_.DataFile.ReadSlot(record),
                    index == cursor_.Index());
      } else {
        WriteMessageRow(console_, row);
      }
    }
    if (records_.empty()) {
      WriteMessageRow(console_, 0, NothingListedText());
    } else {
      const int record = CursorRecord();
      ShowListedRecordFields(console_, record, state_.DataFile.ReadSlot(record));
    }
    console_.MoveCursor(kPromptColumn, kPromptRow);
  }

  std::string NothingListedText() const {
    const std::string& date = statement_.period.LastDayText();
    for (int i = 1; i <= state_.RecordCount; ++i) {
      if (statement_.period.Holds(state_.DataFile.ReadSlot(i).Date())) {
        return "Every entry to " + date + " is verified.";
      }
    }
    return "No entry is dated on or before " + date + ".";
  }

  // The cursor keys (the main loop's PgUp steps to the next record; here the rows are in
  // sight, so PgUp and PgDn move a window of them).
  void MoveByKey(int scanCode) {
    if (cursor_.Move(scanCode, Count())) DrawList();
  }

  // The same durable one-slot write as V; the entry stays in the list either way.
  void ToggleUnderCursor() {
    if (records_.empty()) return;
    FlipVerified(state_, CursorRecord());
    Pin(CursorRecord());
    Refigure();
    cursor_.PlaceAt(cursor_.Index() + 1, Count());
    DrawList();
    DrawStatusLine(console_, figures_);
    console_.MoveCursor(kPromptColumn, kPromptRow);
  }

  // A and M draw on the main screen's entry line as they do there; the window comes back with
  // the figures worked out again.
  void AddEntry() {
    const int before = state_.RecordCount;
    if (!records_.empty()) state_.CurrentRecord = static_cast<int16_t>(CursorRecord());
    PaintMainScreen(state_);
    actions_.AddVerifiedEntry(state_, statement_.period.LastDayText());
    int record = CursorRecord();
    if (state_.RecordCount > before) {
      record = state_.RecordCount;
      Pin(record);
    }
    AfterMending(record);
  }

  void ModifyUnderCursor() {
    if (records_.empty()) return;
    const int record = CursorRecord();
    state_.CurrentRecord = static_cast<int16_t>(record);
    PaintMainScreen(state_);
    actions_.ModifyCurrent(state_);
    Pin(record);
    AfterMending(record);
  }

  void AfterMending(int record) {
    Relist(record);
    Refigure();
    DrawWindow();
  }

  Question FinderQuestion() {
    if (reconciled_) {
      if (const std::optional<int64_t> now = ChangedSince(state_, *reconciled_)) {
        return {"WHAT CHANGED SINCE " + reconciled_->period.LastDayText(),
                reconciled_->cents - *now, &*reconciled_};
      }
    }
    return {"EXPLANATION", figures_.differenceCents, &statement_};
  }

  // The explanations in place of the list until a key: a digit, or Enter on the line under
  // the finder's cursor, goes to the entry of that explanation (its first one, for a group);
  // Up and Down move that cursor; any other key goes back to the list as it was.
  void ShowFinder() {
    const Question question = FinderQuestion();
    Findings findings;
    if (question.difference.value_or(0) != 0) {
      findings = ExplainDifference(
          FinderEntriesOf(state_.DataFile, state_.RecordCount, question.statement->period,
                          question.statement->Entries()),
          *question.difference);
    }
    const std::vector<Explanation>& explanations = findings.explanations;
    const int count = static_cast<int>(explanations.size());
    DrawFinderHeading(console_, question.title, findings.tripleBudgetSpent);
    for (int row = 0; row < kListRows; ++row) WriteMessageRow(console_, row);
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    if (question.difference == 0) {
      WriteMessageRow(console_, 0, "Nothing to explain: the statement balances.");
      WritePrompt(console_, "Hit [spacebar] to return.");
    } else if (explanations.empty()) {
      WriteMessageRow(console_, 0,
                      NothingExplainsText(question.difference ? DecimalCents(*question.difference)
                                                              : figures_.difference));
      WritePrompt(console_, "Hit [spacebar] to return.");
    } else {
      const std::string last = std::to_string(count);
      WritePrompt(console_, (count == 1 ? "Type 1" : "Type 1-" + last) +
                                " or Enter to go to that entry, any other key to return.");
    }

    int selected = 0;
    for (;;) {
      for (int i = 0; i < count; ++i) {
        DrawExplanationRow(console_, i + 1, explanations[static_cast<size_t>(i)], i == selected);
      }
      console_.MoveCursor(kPromptColumn, kPromptRow);
      const int key = console_.GetKey();
      if (key == 0) {
        const int scanCode = console_.GetKey();
        if (count > 0 && scanCode == scan::kUp) {
          selected = std::max(selected - 1, 0);
          continue;
        }
        if (count > 0 && scanCode == scan::kDown) {
          selected = std::min(selected + 1, count - 1);
          continue;
        }
        break;
      }
      if (key == key_code::kEnter && count > 0) {
        GoToRecord(explanations[static_cast<size_t>(selected)].records[0]);
      } else if (key - '0' >= 1 && key - '0' <= count) {
        GoToRecord(explanations[static_cast<size_t>(key - '0') - 1].records[0]);
      }
      break;
    }
    DrawWindow();
  }

  // The entry the finder names comes into the list when it is not there yet: a verified one
  // brings the verified entries with it, as T does, so that it can be unticked or mended at
  // once.
  void GoToRecord(int record) {
    Relist(record);
    if (CursorRecord() == record) return;
    if (state_.DataFile.ReadSlot(record).Verified()) showVerified_ = true;
    Relist(record);
    if (CursorRecord() != record) {
      Pin(record);
      Relist(record);
    }
  }

  ProgramState& state_;
  Console& console_;
  const EntryActions& actions_;
  StatementInHand statement_;
  std::optional<StatementInHand> reconciled_;
  bool showVerified_ = false;
  std::vector<int> records_;
  std::vector<int> pinned_;       // in record order
  ListCursor cursor_{kListRows};  // over records_
  StatusFigures figures_;
};

}  // namespace

bool RunReconcileWindow(ProgramState& state, const EntryActions& actions,
                        const StatementInHand& statement,
                        const std::optional<StatementInHand>& reconciled) {
  return ReconcileSession(state, actions, statement, reconciled).Run();
}

}  // namespace kavel
