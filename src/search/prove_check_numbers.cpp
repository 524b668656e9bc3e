/*
 * Proves the cheque numbers in two phases: one pass over the slots collects the numbers, then the
 * run is walked number by number on the counts alone, without reading the file again. Findings are
 * written as they arise, and a waiting key pauses the walk between two numbers, so the lines of
 * one number stay together.
 */
#include "search/prove_check_numbers.h"

#include <string>
#include <vector>

#include "console/answer_key.h"
#include "core/screen_ops.h"
#include "search/check_number_proof.h"

namespace kavel {
namespace {

constexpr std::string_view kIndent = "                  ";

void WriteFinding(Console& console, const ProofFinding& finding) {
  console.SetTextColor(color::kGreen);
  console.WriteText(kIndent);
  console.WriteText("Check number ");
  console.SetTextColor(color::kLightGreen);
  console.WriteText(int64_t{finding.number});
  console.SetTextColor(color::kGreen);
  console.WriteText(finding.kind == ProofFinding::Kind::kMissing ? " is missing."
                                                                 : " was found more than once.");
  console.WriteLineEnd();
}

// The pause prompt; true when the user answers N.
bool PauseStops(Console& console) {
  console.SetTextColor(color::kYellow);
  console.WriteText("                        Paused - continue (Y/N)?");
  int key = 0;
  // Keys other than Y and N are ignored and the prompt is not written again.
  do {
    key = ReadAnswerKey(console);
  } while (key != 'Y' && key != 'N');
  console.WriteText("OK");
  console.WriteLineEnd();
  return key == 'N';
}

}  // namespace

void ProveCheckNumbers(ProgramState& state, int16_t limit, int16_t count) {
  Console& console = state.console;
  ClearPromptLine(state);
  WritePrompt(console, "Scanning ... ");

  std::vector<int16_t> numbers;
  // An int, because an int16_t slot could never pass a count of 32767.
  for (int slot = 1; slot <= count; ++slot) {
    const int16_t checkNo = state.DataFile.ReadSlot(slot).CheckNo();
    // Entries numbered 0 or below are not cheques, and CheckNumberCounts requires numbers above 0.
    if (checkNo > 0) numbers.push_back(checkNo);
  }
  const CheckNumberCounts counts(numbers);
  bool anomalyFound = false, stopped = false;

  ClearPromptLine(state);
  WritePrompt(console, "Analyzing, one moment please ... Hit [spacebar] to stop");

  console.SetWindow(1, 6, 80, 16);
  console.ClearScreen();
  console.SetTextColor(color::kLightGreen);
  console.WriteText("          PROOF:  ");
  console.SetTextColor(color::kGreen);
  console.WriteText("Searching for MISSING and REPEATED check numbers.");
  console.WriteLineEnd();
  console.WriteLineEnd();

  std::vector<ProofFinding> findings;
  // With cheques 101, 103, 103 and limit 105, 101 reports 102 missing, 102 reports nothing, 103
  // reports 104 missing and then itself repeated, and 104 reports nothing because 105 is the
  // limit. Without cheques the run starts at 32000, so a limit up to that examines nothing.
  for (int current = counts.RunStart(); current < limit && !stopped; ++current) {
    if (console.KeyWaiting()) {
      stopped = PauseStops(console);
      if (stopped) break;
    }
    // Emptied for each number; otherwise earlier findings would be written again.
    findings.clear();
    counts.Examine(current, limit, findings);
    for (const ProofFinding& finding : findings) WriteFinding(console, finding);
    if (!findings.empty()) anomalyFound = true;
  }

  console.SetTextColor(color::kLightCyan);
  if (!anomalyFound)
    console.WriteText(std::string(kIndent) + "No anomalous check numbers were found.");

  // The full window is restored after a stop as well, so the small one does not outlive this
  // function.
  console.SetWindow(1, 1, 80, 25);
  ClearPromptLine(state);
  console.SetTextColor(color::kYellow);
  WritePrompt(console, "Analysis complete.  Hit [spacebar] to return.");
  ReadAnswerKey(console);
}

}  // namespace kavel
