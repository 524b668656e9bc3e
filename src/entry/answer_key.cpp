/*
 * Reduces one key press to a single answer code, with letters folded to capitals.
 */
#include "entry/answer_key.h"

namespace kavel {

int ReadAnswerKey(Console& console) {
  const int key = console.GetKey();
  if (key == 0) {
    console.GetKey();
    return 0;
  }
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace kavel
