#include "app/unbuilt_commands.h"

namespace kavel {

void FindCommand(ProgramState&) {}
void SortCommand(ProgramState&) {}
void ProveCheckNumbers(ProgramState&, int16_t, int16_t) {}

}  // namespace kavel
