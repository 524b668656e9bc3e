/*
 * Asks which field to search and passes the key to the entry scan, with the account's record count
 * as the last position.
 */
#include "search/find_command.h"

#include "console/answer_key.h"
#include "core/screen_ops.h"
#include "search/find_entries.h"

namespace kavel {

void FindCommand(ProgramState& state) {
  WritePrompt(state.console, "(N)um (D)ate (A)mount (M)emo (S)tatus (Q)uit ? ");
  const int key = ReadAnswerKey(state.console);
  ClearPromptLine(state);
  if (key == 'N' || key == 'D' || key == 'A' || key == 'M' || key == 'S') {
    FindEntries(state, state.RecordCount, key);
  }
}

}  // namespace kavel
