#include "dir/list_directory.h"

#include <algorithm>

#include "console/answer_key.h"
#include "core/screen_ops.h"
#include "dir/system_directory_search.h"

namespace kavel {
namespace {

constexpr std::string_view kPrompt = "What path [ex. \\DOS\\*.*] (CR=*.DAT)? ";
constexpr std::string_view kDefaultNamePattern = "*.DAT";
constexpr std::string_view kHeading = "Directory : ";
constexpr std::string_view kClosingPrompt = "Hit [spacebar] to return.";
constexpr int kMaxPatternLength = 65;
constexpr int kNamesPerRow = 5;
constexpr size_t kNameFieldWidth = 12;

// A reply ending in a backslash names a directory and gets the default name pattern. A slash
// separates directories too, so a reply ending in one gets it as well: otherwise its empty name
// pattern would match no file at all.
bool NamesADirectory(std::string_view pattern) {
  return pattern.empty() || pattern.back() == '\\' || pattern.back() == '/';
}

}  // namespace

std::string NameField(std::string_view name) {
  if (name.size() > kNameFieldWidth) return std::string(name.substr(0, kNameFieldWidth - 1)) + "~";
  std::string field(name);
  field.resize(kNameFieldWidth, ' ');
  return field;
}

void ListDirectory(ProgramState& state) {
  SystemDirectorySearch search;
  ListDirectory(state, search);
}

void ListDirectory(ProgramState& state, DirectorySearch& search) {
  Console& console = state.console;

  console.SetTextColor(color::kYellow);
  WritePrompt(console, kPrompt);
  std::string pattern = console.InputLine(kMaxPatternLength);
  ClearPromptLine(state);

  // The middle band is cleared whole; the names keep columns 1 to 6 free.
  console.SetWindow(1, 6, 80, 16);
  console.ClearScreen();
  console.SetWindow(7, 6, 80, 16);
  console.SetTextColor(color::kLightGreen);

  if (NamesADirectory(pattern)) {
    pattern += kDefaultNamePattern;
    pattern.resize(std::min(pattern.size(), static_cast<size_t>(kMaxPatternLength)));
  }

  console.WriteText(kHeading);
  console.WriteText(pattern);
  console.WriteLineEnd();
  console.WriteLineEnd();

  int namesShown = 0;
  search.Start(pattern);
  while (const std::optional<std::string> name = search.NextName()) {
    if (namesShown % kNamesPerRow == 0) {
      console.WriteLineEnd();
    } else {
      console.WriteText("  ");
    }
    ++namesShown;
    console.WriteText(NameField(*name));
  }

  console.WriteLineEnd();
  console.SetWindow(1, 1, 80, 25);
  console.SetTextColor(color::kYellow);
  WritePrompt(console, kClosingPrompt);
  // Any key only ends the listing; an extended key is read whole, so its scan code never
  // reaches the command loop.
  ReadAnswerKey(console);
}

}  // namespace kavel
