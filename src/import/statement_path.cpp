/*
 * Turns backslashes into slashes, then converts the name from CP437 to UTF-8.
 */
#include "import/statement_path.h"

#include "console/cp437.h"

namespace kavel {

std::string StatementPath(std::string_view typed) {
  std::string name(typed);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return Cp437ToUtf8(name);
}

}  // namespace kavel
