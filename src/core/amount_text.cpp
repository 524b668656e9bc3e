/*
 * Normalises typed amounts; inserting before trimming turns a lone "." into "0".
 */
#include "core/amount_text.h"

namespace kavel {

void CleanAmountText(std::string& text) {
  if (text.empty()) return;
  if (text.front() == '.') text.insert(text.begin(), '0');
  if (text.back() == '.') text.pop_back();
}

}  // namespace kavel
