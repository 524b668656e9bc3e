#pragma once

#include "console/console.h"

namespace kavel {

/// Waits for one key that answers a report's own prompt. An extended key is read whole, so
/// its scan code never reaches a later prompt or the command loop; it gives 0.
inline int GetAnswerKey(Console& console) {
  const int key = console.GetKey();
  if (key == 0) console.GetKey();
  return key;
}

/// The key in upper case (ASCII letters only).
inline int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

}  // namespace kavel
