/*
 * Empty procedures with the signature the command table calls; the state stays unchanged.
 */
#include "app/unbuilt_commands.h"

namespace kavel {

void BackupCommand(ProgramState&) {}
void DeleteCommand(ProgramState&) {}
void ChangePassword(ProgramState&) {}
void CreateAccount(ProgramState&) {}
void LoadAccount(ProgramState&) {}
void ClearAccount(ProgramState&) {}

}  // namespace kavel
