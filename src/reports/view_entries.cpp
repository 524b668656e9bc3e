#include "reports/view_entries.h"

namespace kavel {

void ViewCommand(ProgramState&) {}

}  // namespace kavel
