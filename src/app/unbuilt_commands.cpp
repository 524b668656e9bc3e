#include "app/unbuilt_commands.h"

namespace kavel {

void BackupCommand(ProgramState&) {}
void DeleteCommand(ProgramState&) {}
void ShowHelp(ProgramState&) {}
void ChangePassword(ProgramState&) {}
void CreateAccount(ProgramState&) {}
void LoadAccount(ProgramState&) {}
void ClearAccount(ProgramState&) {}
void ListDirectory(ProgramState&) {}

}  // namespace kavel
