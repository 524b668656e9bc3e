/*
 * Reads a sort key, shows its progress line and starts the sort.
 */
#include "sort/sort_command.h"

#include "console/answer_key.h"
#include "core/screen_ops.h"
#include "sort/sort_entries.h"
#include "sort/sort_key.h"

namespace kavel {

void SortCommand(ProgramState& state) {
  Console& console = state.console;
  WritePrompt(console, "(A)mount (C)heck (D)ate (M)emo (S)tatus (O)riginal (Q)uit? ");
  const int key = ReadAnswerKey(console);
  ClearPromptLine(state);
  const SortKey* sortKey = SortKeyFor(key);
  // The lookup is also the check of the answer: Q has no row in the table, so it leaves here.
  if (!sortKey) return;
  WritePrompt(console, sortKey->line);
  console.WriteText("Hit [spacebar] to abort");
  SortEntries(state, state.RecordCount, key);
}

}  // namespace kavel
