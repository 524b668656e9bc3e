#include "list/list_entries.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/answer_key.h"
#include "core/screen_ops.h"
#include "core/signed_amount.h"
#include "list/list_filter.h"
#include "list/list_window.h"
#include "list/running_balances.h"

namespace kavel {
namespace {

using namespace list_window;

constexpr int kCtrlL = 12;
// A memo holds 30 characters; a longer text could match nothing more.
constexpr size_t kFilterLength = 30;
constexpr std::string_view kKeysPrompt =
    "[spacebar] or (V) ticks   (M)od   (D)el   (U)ndo   (/) filter   (Q)uit";
constexpr std::string_view kFilterPrompt = "Filter: ";

// One L session: the entries the filter lets through, in record order, with the cursor on
// one of them.
class ListSession {
 public:
  ListSession(ProgramState& state, const EntryActions& actions)
      : state_(state), console_(state.console), actions_(actions) {
    Recount();
    PlaceCursorAt(state_.CurrentRecord);
  }

  void Run() {
    DrawWindow();
    for (;;) {
      const int key = console_.GetKey();
      if (key == 0) {
        if (MoveByKey(console_.GetKey())) DrawList();
      } else if (key == key_code::kEnter || key == key_code::kEscape || key == 'q' || key == 'Q') {
        if (!shown_.empty()) state_.CurrentRecord = RecordUnderCursor();
        return;
      } else if (key == ' ' || key == 'v' || key == 'V') {
        ActOnCursor(actions_.ToggleCurrent);
      } else if (key == 'm' || key == 'M') {
        ModifyUnderCursor();
      } else if (key == 'd' || key == 'D') {
        DeleteUnderCursor();
      } else if (key == 'u' || key == 'U') {
        Undo();
      } else if (key == '/') {
        EditFilter();
      } else if (key == kCtrlL) {
        DrawWindow();
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(shown_.size()); }
  int16_t RecordUnderCursor() const { return shown_[static_cast<size_t>(cursor_)]; }

  // After every change to the account: the balances once, the filter over every entry.
  void Recount() {
    balances_.Recount(state_.DataFile, state_.RecordCount);
    Refilter(filterText_, false);
  }

  // The entries the text lets through. A text that only grows keeps to the entries already
  // shown: what does not contain or start with the shorter text cannot with the longer one.
  void Refilter(const std::string& text, bool narrowing) {
    const ListFilter filter(text);
    if (narrowing) {
      std::erase_if(shown_, [&](int16_t record) {
        return !filter.Matches(state_.DataFile.ReadSlot(record));
      });
    } else {
      shown_.clear();
      for (int i = 1; i <= state_.RecordCount; ++i) {
        if (filter.Matches(state_.DataFile.ReadSlot(i))) shown_.push_back(static_cast<int16_t>(i));
      }
    }
    filterText_ = text;
    // Added in record order, as F3 adds, so the sum of every entry is F3's balance.
    shownSum_ = 0;
    for (const int16_t record : shown_) shownSum_ += SignedAmount(state_.DataFile.ReadSlot(record));
  }

  // The cursor on `record`, or the first shown entry after it, or the last one.
  void PlaceCursorAt(int record) {
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), record);
    cursor_ = std::max(static_cast<int>(at - shown_.begin()), 0);
    cursor_ = std::min(cursor_, std::max(Count() - 1, 0));
    top_ = std::min(top_, std::max(Count() - kListRows, 0));
    KeepCursorInSight();
  }

  void KeepCursorInSight() {
    if (cursor_ < top_) top_ = cursor_;
    if (cursor_ >= top_ + kListRows) top_ = cursor_ - kListRows + 1;
  }

  void DrawWindow() {
    DrawListFrame(console_);
    DrawList();
    DrawStatus();
    DrawKeysPrompt();
  }

  void DrawList() {
    for (int row = 0; row < kListRows; ++row) {
      const int index = top_ + row;
      if (index < Count()) {
        const int record = shown_[static_cast<size_t>(index)];
        DrawListRow(console_, row, record, state_.DataFile.ReadSlot(record),
                    balances_.After(state_.DataFile, record), index == cursor_);
      } else if (index == 0) {
        DrawListMessageRow(console_, row,
                           state_.RecordCount == 0 ? "No entries." : "No entry matches.");
      } else {
        DrawListMessageRow(console_, row);
      }
    }
    if (shown_.empty()) {
      BlankListRecordFields(console_);
    } else {
      const int record = RecordUnderCursor();
      ShowListRecordFields(console_, record, state_.DataFile.ReadSlot(record));
    }
    PutCursorOnPromptLine();
  }

  void DrawStatus() {
    ListStatus status;
    status.balance = balances_.Balance();
    status.verified = balances_.VerifiedBalance();
    status.shown = Count();
    status.count = state_.RecordCount;
    status.filtered = !filterText_.empty();
    status.shownSum = shownSum_;
    if (!editingFilter_) status.filterText = filterText_;
    DrawListStatus(console_, status);
  }

  void DrawKeysPrompt() {
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    if (editingFilter_) {
      WritePrompt(console_, kFilterPrompt);
      console_.SetTextColor(color::kWhite);
      console_.WriteText(filterText_);
    } else {
      WritePrompt(console_, kKeysPrompt);
    }
    PutCursorOnPromptLine();
  }

  void PutCursorOnPromptLine() {
    const int column =
        editingFilter_ ? kPromptColumn + static_cast<int>(kFilterPrompt.size() + filterText_.size())
                       : kPromptColumn;
    console_.MoveCursor(column, kPromptRow);
  }

  // The cursor keys. PgUp and PgDn move a page of rows up and down the list, as in any list on
  // a screen (the main loop's PgUp steps to the next record; here the rows are in sight).
  // False for a key that moves nothing.
  bool MoveByKey(int scanCode) {
    if (shown_.empty()) return false;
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
        return false;
    }
    KeepCursorInSight();
    return true;
  }

  // An entry command on the entry under the cursor, then the list as the account now is: the
  // command may have changed any entry, the count, and the current record.
  void ActOnCursor(const std::function<void(ProgramState&)>& action) {
    if (shown_.empty()) return;
    state_.CurrentRecord = RecordUnderCursor();
    action(state_);
    AfterChange();
  }

  void AfterChange() {
    Recount();
    PlaceCursorAt(state_.CurrentRecord);
    DrawWindow();
  }

  // M on the main screen as M knows it, so its fields stand under their headings.
  void ModifyUnderCursor() {
    if (shown_.empty()) return;
    PaintMainScreen(state_);
    ActOnCursor(actions_.ModifyCurrent);
  }

  void DeleteUnderCursor() {
    if (shown_.empty()) return;
    const int record = RecordUnderCursor();
    console_.SetTextColor(color::kLightRed);
    ClearPromptLine(state_);
    WritePrompt(console_, "Delete record " + std::to_string(record) + "? (Y/N) ");
    if (ReadAnswerKey(console_) == 'Y') {
      ActOnCursor(actions_.DeleteCurrent);
    } else {
      DrawKeysPrompt();
    }
  }

  void Undo() {
    if (!shown_.empty()) state_.CurrentRecord = RecordUnderCursor();
    console_.SetTextColor(color::kYellow);
    ClearPromptLine(state_);
    actions_.Undo(state_);
    AfterChange();
  }

  // The filter typed on the prompt line, the list narrowed or widened at each key. Enter
  // keeps it, Esc clears it; the cursor keys still move meanwhile.
  void EditFilter() {
    editingFilter_ = true;
    DrawStatus();
    DrawKeysPrompt();
    for (;;) {
      const int key = console_.GetKey();
      std::string text = filterText_;
      if (key == 0) {
        if (MoveByKey(console_.GetKey())) DrawList();
        continue;
      } else if (key == key_code::kEnter) {
        break;
      } else if (key == key_code::kEscape) {
        text.clear();
      } else if (key == key_code::kBackspace) {
        if (text.empty()) continue;
        text.pop_back();
      } else if (key == kCtrlL) {
        DrawWindow();
        continue;
      } else if (key >= 32 && text.size() < kFilterLength) {
        text += static_cast<char>(key);
      } else {
        continue;
      }
      ChangeFilter(text);
      if (key == key_code::kEscape) break;
    }
    editingFilter_ = false;
    DrawStatus();
    DrawKeysPrompt();
  }

  void ChangeFilter(const std::string& text) {
    const int record = shown_.empty() ? state_.CurrentRecord : RecordUnderCursor();
    Refilter(text, text.starts_with(filterText_));
    PlaceCursorAt(record);
    DrawList();
    DrawStatus();
    DrawKeysPrompt();
  }

  ProgramState& state_;
  Console& console_;
  const EntryActions& actions_;
  RunningBalances balances_;
  std::vector<int16_t> shown_;
  std::string filterText_;
  double shownSum_ = 0;
  bool editingFilter_ = false;
  int cursor_ = 0;
  int top_ = 0;  // the index shown on the first row
};

}  // namespace

void ListEntries(ProgramState& state, const EntryActions& actions) {
  ListSession(state, actions).Run();
}

}  // namespace kavel
