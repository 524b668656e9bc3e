#pragma once

#include <string_view>

#include "core/program_state.h"

namespace kavel {

/// The colours of the text console.
namespace color {
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
inline constexpr int kBlink = 16;
}  // namespace color

/// The prompt line every command asks its questions on.
inline constexpr int kPromptColumn = 3;
inline constexpr int kPromptRow = 20;
inline constexpr int kPromptWidth = 76;

/// The longest line a prompt reads for a number, an amount or a range.
inline constexpr int kLongInputLength = 255;

/// Shows the main screen image and writes the file name, the key glyph of a protected
/// account, the record count, the last-updated date and the sort-type name.
void PaintMainScreen(ProgramState& state);
/// Writes `text` at the start of the prompt line, (3, 20), in the current colour.
void WritePrompt(Console& console, std::string_view text);
/// Writes `message` at the start of the cleared prompt line and waits for any key.
void ShowMessageAndWait(ProgramState& state, std::string_view message);
/// Blanks columns 3 to 78 of the prompt line in the current colour; the cursor is left
/// after the blanks.
void ClearPromptLine(ProgramState& state);
/// Reads slot `recordNo` into RecordBuffer and shows it on rows 4 and 7; the entry line in
/// light grey when `grey`.
void DisplayRecord(ProgramState& state, int recordNo, bool grey);
/// Writes the blinking light-green marker at a function key's marker cell; the colour stays
/// light green and blinking.
void MarkFunctionKey(ProgramState& state, int column, int row);

}  // namespace kavel
