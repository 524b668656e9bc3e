#pragma once

#include "console/console.h"

namespace kavel {

/// Reads the key that answers a prompt of one key, upper-cased (ASCII letters only). An
/// extended key is read whole and gives 0, so its scan code can never answer the next prompt
/// or run as a command of the main loop.
int ReadAnswerKey(Console& console);

}  // namespace kavel
