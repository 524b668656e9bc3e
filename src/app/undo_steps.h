#pragma once

#include <cstdint>
#include <string>

#include "account/undo_history.h"
#include "core/program_state.h"

namespace kavel {

/// What the loop knows of a command as it starts, to name the steps it makes.
struct CommandStart {
  int16_t recordCount;
  int16_t currentRecord;
};

/// What the words of a step are made from: the state after the command, the step, and the
/// command's start.
struct StepContext {
  ProgramState& state;
  const UndoStep& step;
  const CommandStart& start;
};

/// The words U uses for a step of a command ("delete of records 3-5"), without "Undo: ".
using StepWords = std::string (*)(const StepContext&);

/// How a command's writes become undo steps: where they are cut, and the words of each.
/// Words left out name every step "last change".
struct UndoRule {
  UndoHistory::Cut cut = UndoHistory::Cut::kWholeCommand;
  StepWords words = nullptr;
};

/// Opens the undo step of a command that is about to run under `rule`.
CommandStart OpenUndoStep(ProgramState& state, const UndoRule& rule);

/// Closes the command's step and names each step it made in the user's words, as U will ask
/// about it.
void CloseUndoStep(ProgramState& state, const UndoRule& rule, const CommandStart& start);

/// The words of the commands that change the account, for the dispatch table's rows.
namespace undo_words {
std::string NewEntry(const StepContext& context);
std::string ChangeOfRecord(const StepContext& context);
std::string VerifyOfRecord(const StepContext& context);
std::string DeleteOfRecords(const StepContext& context);
std::string SortBy(const StepContext& context);
std::string ClearingOfTheAccount(const StepContext& context);
std::string ChangeOfThePassword(const StepContext& context);
std::string TicksInReconcile(const StepContext& context);
std::string ImportOfStatement(const StepContext& context);
}  // namespace undo_words

}  // namespace kavel
