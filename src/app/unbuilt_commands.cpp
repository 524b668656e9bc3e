#include "app/unbuilt_commands.h"

namespace kavel {

void BackupCommand(ProgramState&) {}
void DeleteCommand(ProgramState&) {}
void FindCommand(ProgramState&) {}
void SortCommand(ProgramState&) {}
void ProveCheckNumbers(ProgramState&, int16_t, int16_t) {}
void ChangePassword(ProgramState&) {}
void CreateAccount(ProgramState&) {}
void LoadAccount(ProgramState&) {}
void ClearAccount(ProgramState&) {}

}  // namespace kavel
