/*
 * Pages through the entries on screen with a running subtotal, or hands over to the monthly graph.
 * ViewCommand turns the typed text into a start record; ViewEntries sums the slots before it, then
 * reads, formats and writes one entry at a time. Output switches between two windows: the page
 * window for entry lines and the full screen for prompts, so the window must be set back after
 * each pause and on leaving.
 */
#include "reports/view_entries.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/answer_key.h"
#include "console/cp437.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "reports/balance.h"
#include "reports/entry_line.h"
#include "reports/monthly_graph.h"

namespace kavel {
namespace {

// The page: rows 7 to 16, with the heading on row 6 above it.
constexpr int kHeadingRow = 6;
constexpr int kPageTop = 7, kPageBottom = 16;
constexpr int kPageLines = kPageBottom - kPageTop + 1;

void FullScreenWindow(Console& console) { console.SetWindow(1, 1, kScreenColumns, kScreenRows); }

void PageWindow(Console& console) { console.SetWindow(1, kPageTop, kScreenColumns, kPageBottom); }

}  // namespace

void ViewCommand(ProgramState& state) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Start with which record [CR=1] (0=GRAPH)? ");
  state.InputText = console.InputLine(kLongInputLength);
  const IntegerParse parsed = ParseInteger(state.InputText);
  // Text that does not parse starts at record 1, so only a parsed 0 leads to the graph;
  // ViewEntries limits other values.
  const int start = parsed.errorPosition != 0 ? 1 : parsed.value;
  ClearPromptLine(state);
  if (start != 0) {
    ViewEntries(state, start);
  } else {
    GraphCommand(state);
  }
}

void ViewEntries(ProgramState& state, int start) {
  Console& console = state.console;
  // The upper limit is one past the last slot: the sum below then covers all entries and the
  // listing loop runs zero times.
  start = std::clamp(start, 1, state.RecordCount + 1);

  double subtotal = 0;
  if (start > 1) {
    WritePrompt(console, "One moment ... ");
    console.Flush();
    // Starting at 5 sums slots 1 to 4, so the first line shown already carries the total up to
    // slot 5.
    for (int i = 1; i < start; ++i) subtotal += SignedAmount(state.DataFile.ReadSlot(i));
    ClearPromptLine(state);
  }

  console.SetWindow(1, kHeadingRow, kScreenColumns, kPageBottom);
  console.ClearScreen();
  console.SetTextColor(color::kGreen);
  console.WriteText(kViewHeading);
  PageWindow(console);
  console.ClearScreen();
  console.SetTextColor(color::kLightGreen);

  // The number of the line about to be written, from 1; it reaches 11 once the page's 10 lines are
  // out.
  int linesOnPage = 1;
  int pauseAnswer = 0;
  std::string line;
  for (int i = start; i <= state.RecordCount && pauseAnswer != 'Q'; ++i) {
    const AccountRecord& entry = state.DataFile.ReadSlot(i);
    subtotal += SignedAmount(entry);
    line.clear();
    AppendEntryLine(line, i, entry, subtotal);
    console.WriteText(line);
    ++linesOnPage;
    // No line end after the tenth line: it would scroll the page's first line away before the
    // pause.
    if (linesOnPage <= kPageLines) console.WriteLineEnd();
    if (linesOnPage > kPageLines) {
      FullScreenWindow(console);
      console.SetTextColor(color::kYellow);
      WritePrompt(console, "Hit 'Q' to quit, [spacebar] to continue.");
      pauseAnswer = ReadAnswerKey(console);
      ClearPromptLine(state);
      // From the second page on every line is written on the bottom row, the page
      // scrolling up one line before each.
      linesOnPage = 1;
      console.SetTextColor(color::kLightGreen);
      PageWindow(console);
      console.MoveCursor(1, kPageLines);
      console.WriteLineEnd();
    }
  }

  // When the last entry also fills a page, the pause comes first and the end marker follows unless
  // the answer was Q.
  if (pauseAnswer != 'Q') {
    console.SetTextColor(color::kYellow);
    console.WriteText(Cp437("                               ──── END ──── "));
    FullScreenWindow(console);
    console.SetTextColor(color::kYellow);
    ClearPromptLine(state);
    WritePrompt(console, "Hit [spacebar] to return.");
    ReadAnswerKey(console);
  }
  // Needed after Q, since the pause has already set the page window again.
  FullScreenWindow(console);
}

}  // namespace kavel
