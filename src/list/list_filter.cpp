#include "list/list_filter.h"

#include <charconv>
#include <cmath>

#include "console/ascii_case.h"
#include "console/number_format.h"

namespace kavel {
namespace {

bool ContainsUpper(std::string_view haystack, std::string_view upperNeedle) {
  if (upperNeedle.size() > haystack.size()) return false;
  for (size_t start = 0; start + upperNeedle.size() <= haystack.size(); ++start) {
    size_t matched = 0;
    while (matched < upperNeedle.size() &&
           UpperAscii(static_cast<unsigned char>(haystack[start + matched])) ==
               static_cast<unsigned char>(upperNeedle[matched])) {
      ++matched;
    }
    if (matched == upperNeedle.size()) return true;
  }
  return false;
}

// The amount as the list shows it, less its sign: what a user reads and types.
bool AmountStartsWith(double amount, std::string_view prefix, std::string& text) {
  text.clear();
  AppendAmount(text, std::fabs(amount));
  return text.starts_with(prefix);
}

bool CheckNoStartsWith(int16_t checkNo, std::string_view prefix) {
  // The number column shows a cheque's number only; a deposit's -1 and a withdrawal's 0 are no
  // numbers a user would look for.
  if (checkNo <= 0) return false;
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, checkNo).ptr;
  return std::string_view(digits, static_cast<size_t>(end - digits)).starts_with(prefix);
}

}  // namespace

ListFilter::ListFilter(std::string_view text) : upper_(UpperAscii(text)), text_(text) {
  // A sign or "$" in front and thousands separators are how amounts are written elsewhere; the
  // amount compared has none of them. With nothing left (a "$" alone, so far) every amount
  // starts with it, so each key typed still narrows the list.
  size_t start = 0;
  while (start < text.size() && (text[start] == '$' || text[start] == '-' || text[start] == '+')) {
    ++start;
  }
  for (char c : text.substr(start)) {
    if (c != ',') amount_ += c;
  }
}

bool ListFilter::Matches(const AccountRecord& entry) const {
  if (text_.empty()) return true;
  return ContainsUpper(entry.MemoView(), upper_) || CheckNoStartsWith(entry.CheckNo(), text_) ||
         entry.DateView().find(text_) != std::string_view::npos ||
         AmountStartsWith(entry.Amount().ToDouble(), amount_, scratch_);
}

}  // namespace kavel
