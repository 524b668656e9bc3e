#include "app/undo_steps.h"

#include <string>
#include <string_view>

#include "console/terminal.h"
#include "core/parse_number.h"
#include "core/sort_type.h"

namespace kavel {
namespace {

using Cut = UndoHistory::Cut;

struct StepContext {
  ProgramState& state;
  const UndoStep& step;
  const CommandStart& start;
};

std::string NewEntry(const StepContext& context) {
  if (const auto slot = context.step.FirstNewSlot()) return "new entry " + std::to_string(*slot);
  // A left without an entry still dates the account.
  return "change of the UPDATED date";
}

std::string ChangeOfRecord(const StepContext& context) {
  return "change of record " + std::to_string(context.start.currentRecord);
}

// Named after what V did: the entry as it is now has the mark, or has lost it.
std::string VerifyOfRecord(const StepContext& context) {
  const int record = context.start.currentRecord;
  const bool marked = context.state.DataFile.ReadSlot(record).Verified();
  return (marked ? "verify of record " : "unverify of record ") + std::to_string(record);
}

// The first record as D read it from the typed line, the last from how many went.
std::string DeleteOfRecords(const StepContext& context) {
  const std::string_view line = context.state.InputText;
  const int first = ParseInteger(line.substr(0, line.find('-'))).value;
  const int last = first + (context.start.recordCount - context.state.RecordCount) - 1;
  if (last <= first) return "delete of record " + std::to_string(first);
  return "delete of records " + std::to_string(first) + "-" + std::to_string(last);
}

std::string SortBy(const StepContext& context) {
  const std::string& name = context.state.SortTypeName;
  if (name == kAbortedSort.name) return "aborted sort";
  if (name == SortTypeCodeOf('O').name) return "sort to ORIGINAL order";
  return "sort by " + name;
}

std::string ClearingOfTheAccount(const StepContext&) { return "clearing of the account"; }

std::string ChangeOfThePassword(const StepContext&) { return "change of the password"; }

// One R is one step, however many entries it ticked: the user sees one reconcile.
std::string TicksInReconcile(const StepContext&) { return "ticks made in reconcile"; }

// I keeps the statement's name as it was typed.
std::string ImportOfStatement(const StepContext& context) {
  return "import of " + context.state.InputText;
}

struct StepRule {
  bool extended;
  int key;
  Cut cut;
  std::string (*describe)(const StepContext&);
};

// The commands that change the account, and the words U uses for each of their steps. A
// command that writes and has no line here is one step, "last change"; a new command that
// changes the account adds its line here, with its own words.
constexpr StepRule kStepRules[] = {
    // extended, key, cut, words
    {false, 'A', Cut::kAtEachNewSlot, NewEntry},
    {false, 'M', Cut::kWholeCommand, ChangeOfRecord},
    {false, 'V', Cut::kWholeCommand, VerifyOfRecord},
    {false, 'D', Cut::kWholeCommand, DeleteOfRecords},
    {true, scan::kF2, Cut::kWholeCommand, SortBy},
    {true, scan::kF8, Cut::kWholeCommand, ClearingOfTheAccount},
    {true, scan::kAltS, Cut::kWholeCommand, ChangeOfThePassword},
    {false, 'R', Cut::kWholeCommand, TicksInReconcile},
    {false, 'I', Cut::kWholeCommand, ImportOfStatement},
};

const StepRule* FindStepRule(bool extended, int key) {
  for (const StepRule& rule : kStepRules) {
    if (rule.extended == extended && rule.key == key) return &rule;
  }
  return nullptr;
}

}  // namespace

CommandStart OpenUndoStep(ProgramState& state, bool extended, int key) {
  const StepRule* rule = FindStepRule(extended, key);
  state.DataFile.History().OpenStep(rule ? rule->cut : Cut::kWholeCommand);
  return {extended, key, state.RecordCount, state.CurrentRecord};
}

void CloseUndoStep(ProgramState& state, const CommandStart& start) {
  // After F6 or F7 the account is another one, whose history starts empty and has no step open.
  const StepRule* rule = FindStepRule(start.extended, start.key);
  state.DataFile.History().CloseStep([&](const UndoStep& step) -> std::string {
    return rule ? rule->describe({state, step, start}) : "last change";
  });
}

}  // namespace kavel
