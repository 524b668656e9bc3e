#include "calc/calculator_command.h"

namespace kavel {

void CalculatorCommand(ProgramState&) {}

}  // namespace kavel
