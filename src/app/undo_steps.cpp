#include "app/undo_steps.h"

#include <optional>
#include <string>

#include "account/statement_memory.h"
#include "core/sort_type.h"

namespace kavel {

CommandStart OpenUndoStep(ProgramState& state, const UndoRule& rule) {
  state.DataFile.History().OpenStep(rule.cut);
  return {state.RecordCount, state.CurrentRecord};
}

void CloseUndoStep(ProgramState& state, const UndoRule& rule, const CommandStart& start) {
  // After F6 or F7 the account is another one, whose history starts empty and has no step open.
  state.DataFile.History().CloseStep([&](const UndoStep& step) -> std::string {
    return rule.words ? rule.words({state, step, start}) : "last change";
  });
}

namespace undo_words {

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

std::string DeleteOfRecords(const StepContext& context) {
  const auto [first, last] = context.state.DeletedRange.value_or(std::pair<int16_t, int16_t>{});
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

// One R is one step, however many entries it ticked: the user sees one reconcile. An R that
// ticked nothing after its last A or M has only the statement it remembered to take back.
std::string TicksInReconcile(const StepContext& context) {
  if (context.step.ChangesEntries()) return "ticks made in reconcile";
  const std::optional<Reconciliation> now =
      ReadStatementMemory(context.state.DataFile.Files(), context.state.DataFileName)
          .lastReconciled;
  return now ? "reconciliation of " + now->date : "reconciliation";
}

// I keeps the statement's name as it was typed.
std::string ImportOfStatement(const StepContext& context) {
  return "import of " + context.state.InputText;
}

}  // namespace undo_words
}  // namespace kavel
