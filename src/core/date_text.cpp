/*
 * Tests a date's shape; checking the size first keeps the indexing in range.
 */
#include "core/date_text.h"

namespace kavel {

bool IsValidDate(std::string_view date) {
  return date.size() == 8 && date[2] == '/' && date[5] == '/';
}

}  // namespace kavel
