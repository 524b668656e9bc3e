/*
 * Asks GetKey a second time after a 0, which uses up the extended key's scan code.
 */
#include "console/answer_key.h"

#include "console/ascii_case.h"

namespace kavel {

int ReadAnswerKey(Console& console) {
  const int key = console.GetKey();
  if (key == 0) {
    console.GetKey();
    return 0;
  }
  return UpperAscii(key);
}

}  // namespace kavel
