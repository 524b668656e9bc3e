#include "core/amount_text.h"

#include <string_view>

#include "console/ascii_case.h"

namespace kavel {
namespace {

// Drops the commas of the whole part when every one of them stands between groups of three
// digits, the first group holding one to three. The whole part starts where ParseAmount reads
// digits: after leading blanks and one sign.
void DropGroupCommas(std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return;
  if (text[start] == '+' || text[start] == '-') ++start;
  size_t end = start;
  while (end < text.size() && (IsAsciiDigit(text[end]) || text[end] == ',')) ++end;
  const std::string_view whole = std::string_view(text).substr(start, end - start);
  const size_t firstComma = whole.find(',');
  if (firstComma == std::string_view::npos || firstComma == 0 || firstComma > 3) return;
  // After the first group, the run is ",ddd" repeated.
  if ((whole.size() - firstComma) % 4 != 0) return;
  for (size_t i = firstComma; i < whole.size(); ++i) {
    const bool commaPlace = (i - firstComma) % 4 == 0;
    if ((whole[i] == ',') != commaPlace) return;
  }
  std::string digits;
  for (const char c : whole) {
    if (c != ',') digits += c;
  }
  text.replace(start, end - start, digits);
}

}  // namespace

std::string NotAnAmountMessage(std::string_view typed) {
  return "Not an amount: " + std::string(typed);
}

void CleanAmountText(std::string& text) {
  if (!text.empty() && text.front() == '$') text.erase(text.begin());
  DropGroupCommas(text);
  RepairAmountPoints(text);
}

void RepairAmountPoints(std::string& text) {
  if (text.empty()) return;
  if (text.front() == '.') text.insert(text.begin(), '0');
  if (text.back() == '.') text.pop_back();
}

}  // namespace kavel
