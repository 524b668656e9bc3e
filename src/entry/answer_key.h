#pragma once

#include "console/console.h"

namespace kavel {

/// Reads the key that answers a single-key prompt. An extended key is read whole (both its
/// codes) and gives 0, so its scan code can never be taken for the answer to the next prompt
/// or for a command of the main loop. Letters come back upper-cased.
int ReadAnswerKey(Console& console);

}  // namespace kavel
