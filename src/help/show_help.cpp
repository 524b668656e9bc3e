#include "help/show_help.h"

#include <iterator>
#include <string_view>

#include "console/answer_key.h"
#include "console/cp437.h"
#include "core/screen_ops.h"
#include "help/help_pages.h"

namespace kavel {
namespace {

constexpr std::string_view kTitle = "                                  HELP SCREEN";
// The page window: columns 5 to 80 of rows 7 to 16, below the title on row 6.
constexpr int kPageLeft = 5, kPageTop = 7, kPageRight = 80, kPageBottom = 16;
constexpr int kPageLines = kPageBottom - kPageTop + 1;
// The first page fills the window with its heading; the others need three more lines.
static_assert(std::size(kMainMenuLines) + 1 == kPageLines);
static_assert(std::size(kFunctionLines) + 3 <= kPageLines);

void WriteHelpLine(Console& console, const HelpLine& line) {
  console.SetTextColor(color::kLightGreen);
  console.WriteText(Cp437(line.label));
  console.SetTextColor(color::kGreen);
  console.WriteText(Cp437(line.description));
}

void WritePagePrompt(Console& console, std::string_view prompt) {
  console.SetWindow(1, 1, 80, 25);
  console.SetTextColor(color::kYellow);
  WritePrompt(console, prompt);
}

// True when the user asks for the next page, false after Q. An extended key is read whole,
// so its scan code never answers the next prompt or runs as a command of the loop.
bool AskForNextPage(ProgramState& state, std::string_view prompt) {
  WritePagePrompt(state.console, prompt);
  const int key = ReadAnswerKey(state.console);
  ClearPromptLine(state);
  return key != 'Q';
}

// The first page is written from the top of the page window and fills it.
void WriteFirstPage(Console& console, const HelpPage& page) {
  console.SetWindow(kPageLeft, kPageTop, kPageRight, kPageBottom);
  console.WriteText(page.heading);
  console.WriteLineEnd();
  for (size_t i = 0; i < page.lines.size(); ++i) {
    WriteHelpLine(console, page.lines[i]);
    if (i + 1 < page.lines.size()) console.WriteLineEnd();
  }
}

// The later pages are written on the window's bottom line, so they scroll in from below: after
// as many line ends as the window has lines, the previous page has gone and the heading is on
// the top line.
void ScrollInPage(Console& console, const HelpPage& page) {
  console.SetWindow(kPageLeft, kPageTop, kPageRight, kPageBottom);
  console.MoveCursor(5, kPageLines);
  console.WriteLineEnd();
  console.SetTextColor(color::kLightGreen);
  console.WriteText(page.heading);
  console.WriteLineEnd();
  console.WriteLineEnd();
  int lineEnds = 3;
  for (const HelpLine& line : page.lines) {
    WriteHelpLine(console, line);
    console.WriteLineEnd();
    ++lineEnds;
  }
  for (; lineEnds < kPageLines; ++lineEnds) console.WriteLineEnd();
}

}  // namespace

void ShowHelp(ProgramState& state) {
  Console& console = state.console;
  const std::span<const HelpPage> pages = kHelpPages;

  console.SetWindow(1, 6, 80, 16);
  console.ClearScreen();
  console.SetTextColor(color::kLightGreen);
  console.WriteText(kTitle);
  console.WriteLineEnd();

  WriteFirstPage(console, pages.front());
  if (!AskForNextPage(state, pages.front().prompt)) return;

  for (size_t i = 1; i < pages.size(); ++i) {
    ScrollInPage(console, pages[i]);
    if (i + 1 == pages.size()) break;
    if (!AskForNextPage(state, pages[i].prompt)) return;
  }
  WritePagePrompt(console, pages.back().prompt);
  ReadAnswerKey(console);
}

}  // namespace kavel
