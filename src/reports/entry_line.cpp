/*
 * Builds an entry's fixed-column text by appending padded fields to a string the caller owns;
 * FormatEntryLine runs the same routine on a fresh string.
 */
#include "reports/entry_line.h"

#include <charconv>

#include "console/number_format.h"

namespace kavel {
namespace {

// The fields before the memo take 5 + 6 + 10 + 10 + 10 + 7 = 48 characters, so the four letters of
// MEMO end at 52.
static_assert(kListingHeading.size() == 52 && kViewHeading.size() == 52);

void AppendRightAligned(std::string& line, std::string_view text, size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text);
}

void AppendRightAligned(std::string& line, int value, size_t width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  AppendRightAligned(line, std::string_view(digits, static_cast<size_t>(end - digits)), width);
}

}  // namespace

void AppendEntryLine(std::string& line, int recordNumber, const AccountRecord& entry,
                     double runningTotal) {
  AppendRightAligned(line, recordNumber, 5);
  const std::string_view category = entry.CategoryView();
  // Both branches fill 6 columns, which keeps the date in place: cheque 123 gives two blanks, the
  // number and one blank.
  if (category == kCategoryCheck) {
    AppendRightAligned(line, entry.CheckNo(), 5);
    line += ' ';
  } else {
    AppendRightAligned(line, category, 6);
  }
  AppendRightAligned(line, entry.DateView(), 10);
  AppendAmount(line, entry.Amount().ToDouble(), 10);
  AppendAmount(line, runningTotal, 10);
  line += entry.Verified() ? "   Y   " : "   N   ";
  line += entry.MemoView();
}

std::string FormatEntryLine(int recordNumber, const AccountRecord& entry, double runningTotal) {
  std::string line;
  line.reserve(80);
  AppendEntryLine(line, recordNumber, entry, runningTotal);
  return line;
}

}  // namespace kavel
