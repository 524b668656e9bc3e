#include "reports/print_listing.h"

namespace kavel {

void PrintCommand(ProgramState&) {}

}  // namespace kavel
