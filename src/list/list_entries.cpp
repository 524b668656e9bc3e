#include "list/list_entries.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/answer_key.h"
#include "core/list_band.h"
#include "core/list_cursor.h"
#include "core/screen_ops.h"
#include "core/signed_amount.h"
#include "list/list_filter.h"
#include "list/list_window.h"
#include "list/running_balances.h"

namespace kavel {
namespace {

using namespace list_band;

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
  int16_t RecordUnderCursor() const { return shown_[static_cast<size_t>(cursor_.Index())]; }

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
    cursor_.PlaceAt(static_cast<int>(at - shown_.begin()), Count());
  }

  void DrawWindow() {
    DrawListFrame(console_);
    DrawList();
    DrawStatus();
    DrawKeysPrompt();
  }

  void DrawList() {
    for (int row = 0; row < kListRows; ++row) {
      const int index = cursor_.Top() + row;
      if (index < Count()) {
        const int record = shown_[static_cast<size_t>(index)];
        DrawListRow(console_, row, record, state_.DataFile.ReadSlot(record),
                    balances_.After(state_.DataFile, record), index == cursor_.Index());
      } else if (index == 0) {
        WriteMessageRow(console_, row,
                        state_.RecordCount == 0 ? "No entries." : "No entry matches.");
      } else {
        WriteMessageRow(console_, row);
      }
    }
    if (shown_.empty()) {
      BlankListRecordFields(console_);
    } else {
      const int record = RecordUnderCursor();
      ShowListedRecordFields(console_, record, state_.DataFile.ReadSlot(record));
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

  // The cursor keys (the main loop's PgUp steps to the next record; here the rows are in
  // sight, so PgUp and PgDn move a window of them). False for a key that moves nothing.
  bool MoveByKey(int scanCode) { return cursor_.Move(scanCode, Count()); }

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
  ListCursor cursor_{kListRows};  // over shown_
};

}  // namespace

void ListEntries(ProgramState& state, const EntryActions& actions) {
  ListSession(state, actions).Run();
}

}  // namespace kavel
