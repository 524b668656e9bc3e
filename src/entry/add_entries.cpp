#include "entry/add_entries.h"

namespace kavel {

void AddEntries(ProgramState&) {}

}  // namespace kavel
