#include "entry/modify_entry.h"

namespace kavel {

void ModifyEntry(ProgramState&) {}
void ToggleVerified(ProgramState&) {}

}  // namespace kavel
