#include "reports/monthly_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "console/answer_key.h"
#include "console/ascii_case.h"
#include "console/cp437.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/parse_number.h"
#include "core/screen_ops.h"

namespace kavel {
namespace {

constexpr int kMonths = 12;
// Two half-rows to a character row: 20 fill window rows 10 up to 1, so this must stay twice
// kBaseRow.
constexpr int kFullHalfRows = 20;
// The graph window, rows 6 to 16; its row 10 (screen row 15) is the base row of the bars and
// its row 11 holds the month names.
constexpr int kGraphTop = 6, kGraphBottom = 16;
constexpr int kBaseRow = 10;
constexpr int kMonthNamesRow = 11;
constexpr int kLegendRow = 4;
constexpr int kDepositCheckNo = -1;
constexpr std::string_view kFullBlock = "\xDB";  // █
constexpr std::string_view kHalfBlock = "\xDC";  // ▄

struct Series {
  std::array<double, kMonths + 1> totals{};  // indexed by month 1..12
};

bool AreDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(c); });
}

// Whether an entry's date lies in the graphed year: its 7th and 8th characters against the
// 3rd and 4th of the year text, and, where both are numbers, the century its two digits stand
// for against the year's, so that 2087 does not show the entries of 1987.
bool InYear(std::string_view date, std::string_view yearText) {
  if (yearText.size() < 4 || date.size() < 8) return false;
  if (date[6] != yearText[2] || date[7] != yearText[3]) return false;
  const std::string_view fullYear = yearText.substr(0, 4), shortYear = date.substr(6, 2);
  if (!AreDigits(fullYear) || !AreDigits(shortYear)) return true;
  const int century = (fullYear[0] - '0') * 10 + (fullYear[1] - '0');
  return FullYear((shortYear[0] - '0') * 10 + (shortYear[1] - '0')) / 100 == century;
}

void WriteAt(Console& console, int column, int row, int colour, std::string_view text) {
  console.SetTextColor(colour);
  console.MoveCursor(column, row);
  console.WriteText(text);
}

// Builds upward from the base row. For 7 half-rows, full blocks go to rows 10, 9 and 8 and a half
// block to row 7; for 0 nothing is drawn.
void DrawBar(Console& console, int column, int colour, int halfRows) {
  for (int k = 1; k <= halfRows / 2; ++k)
    WriteAt(console, column, kBaseRow + 1 - k, colour, kFullBlock);
  if (halfRows % 2 == 1) WriteAt(console, column, kBaseRow - halfRows / 2, colour, kHalfBlock);
}

}  // namespace

int BarHalfRows(double total, double high) {
  // Amounts are cents held in binary, so a ratio that is exactly a half in decimal can come
  // out a hair below it; the nudge, far below any real difference, lets it round up.
  constexpr double kNudge = 1e-9;
  const double ratio = total / (high / kFullHalfRows);
  // With high 1000 a step is 50, so a total of 125 gives 2.5 and rounds to 3. The clamp comes
  // before the cast, so the integer is within 0 to 20.
  const double halfRows = std::round(ratio + std::copysign(kNudge, ratio));
  return static_cast<int>(std::clamp(halfRows, 0.0, double{kFullHalfRows}));
}

void GraphCommand(ProgramState& state) {
  Console& console = state.console;
  ClearPromptLine(state);
  GetToday(state.clock, state.TodayDate, state.CurrentYear);
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Enter the year to be graphed [ex. YYYY] (CR=");
  console.WriteText(state.CurrentYear, 4);
  console.WriteText(") ");
  state.CurrentYear = console.InputLine(8);
  // The typed text has replaced the year set above, so an empty answer needs it fetched again.
  if (state.CurrentYear.empty()) GetToday(state.clock, state.TodayDate, state.CurrentYear);
  DrawMonthlyGraph(state, state.CurrentYear);
  ReadAnswerKey(console);
}

void DrawMonthlyGraph(ProgramState& state, const std::string& yearText) {
  Console& console = state.console;
  console.SetTextColor(color::kYellow);
  ClearPromptLine(state);
  WritePrompt(console, "Compiling statistics, one moment ... ");
  // Sends the message out before the pass over the file, which may take a while.
  console.Flush();

  console.MoveCursor(3, kLegendRow);
  console.WriteText(std::string(75, ' '));
  console.MoveCursor(3, kLegendRow);
  const std::string bar = Cp437("▄▄");
  console.SetTextColor(color::kGreen);
  console.WriteText("  " + bar + " ");
  console.SetTextColor(color::kLightBlue);
  console.WriteText("Deposits");
  console.SetTextColor(color::kLightRed);
  console.WriteText("    " + bar + " ");
  console.SetTextColor(color::kLightBlue);
  console.WriteText("Checks/Withdrawals");
  console.SetTextColor(color::kMagenta);
  console.WriteText("    " + bar + " ");
  console.SetTextColor(color::kLightBlue);
  console.WriteText("Checks (only)");

  Series deposits, chequesAndWithdrawals, chequesOnly;
  console.SetWindow(1, kGraphTop, kScreenColumns, kGraphBottom);
  console.SetTextColor(color::kBlack);
  console.ClearScreen();
  WriteAt(console, 1, kMonthNamesRow, color::kLightBlue,
          "     Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec");

  for (int i = 1; i <= state.RecordCount; ++i) {
    const AccountRecord& entry = state.DataFile.ReadSlot(i);
    const std::string date = entry.Date();
    if (!InYear(date, yearText)) continue;
    const int month = ParseInteger(std::string_view(date).substr(0, 2)).value;
    // The month indexes totals, so a value outside 1 to 12 must not get past here.
    if (month < 1 || month > kMonths) continue;
    const double amount = entry.Amount().ToDouble();
    // Cheque number -1 marks a deposit. Everything else joins the combined series, and a number
    // above 0 also counts as a cheque: cheque 57 adds to both, an entry with number 0 only to the
    // first.
    if (entry.CheckNo() == kDepositCheckNo) {
      deposits.totals[month] += amount;
    } else {
      chequesAndWithdrawals.totals[month] += amount;
      if (entry.CheckNo() > 0) chequesOnly.totals[month] += amount;
    }
  }

  // Never below 0.001, which also keeps the scale from dividing by zero.
  double high = 0.001;
  // Cheques alone are left out of the scale. They exceed the combined total only when other
  // entries of the month sum below zero, and BarHalfRows then cuts the bar.
  for (int m = 1; m <= kMonths; ++m) {
    high = std::max({high, deposits.totals[m], chequesAndWithdrawals.totals[m]});
  }

  for (int m = 1; m <= kMonths; ++m) {
    // Puts the three bars under the month's three letters: January in columns 6 to 8, December in
    // 72 to 74.
    const int column = 6 * m;
    // The base marks go first, so a bar overwrites its own mark and a zero total still shows one.
    WriteAt(console, column, kBaseRow, color::kGreen, "_");
    WriteAt(console, column + 1, kBaseRow, color::kLightRed, "_");
    WriteAt(console, column + 2, kBaseRow, color::kMagenta, "_");
    DrawBar(console, column, color::kGreen, BarHalfRows(deposits.totals[m], high));
    DrawBar(console, column + 1, color::kLightRed,
            BarHalfRows(chequesAndWithdrawals.totals[m], high));
    DrawBar(console, column + 2, color::kMagenta, BarHalfRows(chequesOnly.totals[m], high));
  }

  // The legend and prompt rows below are screen rows, so the graph window has to be left first.
  console.SetWindow(1, 1, kScreenColumns, kScreenRows);
  ClearPromptLine(state);
  WriteAt(console, 64, kLegendRow, color::kCyan, "High: ");
  console.SetTextColor(color::kYellow);
  console.WriteText("$");
  console.WriteAmount(high, 6);
  WriteAt(console, kPromptColumn, kPromptRow, color::kYellow, "Graph for calendar year: ");
  console.WriteText(yearText, 4);
  console.WriteText(".  Hit [spacebar] to return.");
}

}  // namespace kavel
