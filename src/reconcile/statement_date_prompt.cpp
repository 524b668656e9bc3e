#include "reconcile/statement_date_prompt.h"

#include "console/terminal.h"
#include "core/date_field.h"
#include "core/screen_ops.h"
#include "reconcile/statement_date.h"

namespace kavel {
namespace {

constexpr std::string_view kDatePrompt = "Statement date? ";
constexpr int kDateFieldColumn = kPromptColumn + static_cast<int>(kDatePrompt.size());

void RedrawField(Console& console, const std::string& text) {
  RedrawDateField(console, kDateFieldColumn, kPromptRow, text);
}

// The text typed in the date field until Enter; none for Esc. An extended key is read whole
// and changes nothing.
std::optional<std::string> TypeDate(Console& console) {
  std::string text;
  for (;;) {
    const int key = console.GetKey();
    if (key == key_code::kEnter) return text;
    if (key == key_code::kEscape) return std::nullopt;
    if (key == 0) {
      console.GetKey();
    } else {
      TypeIntoDateField(text, key);
    }
    RedrawField(console, text);
  }
}

}  // namespace

void OfferDefault(Console& console, const std::string& value) {
  const std::string offer = "(CR=" + value + ")";
  console.MoveCursor(kPromptColumn + 75 - static_cast<int>(offer.size()) + 1, kPromptRow);
  console.WriteText(offer);
}

std::optional<CalendarDate> AskStatementDate(ProgramState& state, const CalendarDate& offered) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  OfferDefault(console, DateTextOf(offered));
  WritePrompt(console, kDatePrompt);
  RedrawField(console, "");
  // A statement ends on a day of the calendar: 02/30 names none, and would place no entry.
  std::optional<CalendarDate> date;
  while (!date) {
    console.MoveCursor(kDateFieldColumn, kPromptRow);
    const std::optional<std::string> typed = TypeDate(console);
    if (!typed) {
      ClearPromptLine(state);
      return std::nullopt;
    }
    date = typed->empty() ? offered : CalendarDateOf(*typed);
  }
  ClearPromptLine(state);
  state.StatementDate = DateTextOf(*date);
  return date;
}

}  // namespace kavel
