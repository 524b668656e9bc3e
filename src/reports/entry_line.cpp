#include "reports/entry_line.h"

#include "console/number_format.h"

namespace kavel {
namespace {

static_assert(kListingHeading.size() == 52 && kViewHeading.size() == 52);

void AppendRightAligned(std::string& line, std::string_view text, size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text);
}

}  // namespace

std::string FormatEntryLine(int recordNumber, const AccountRecord& entry, double runningTotal) {
  std::string line;
  line.reserve(80);
  AppendRightAligned(line, std::to_string(recordNumber), 5);
  const std::string category = entry.Category();
  if (category == kCategoryCheck) {
    AppendRightAligned(line, std::to_string(entry.CheckNo()), 5);
    line += ' ';
  } else {
    AppendRightAligned(line, category, 6);
  }
  AppendRightAligned(line, entry.Date(), 10);
  AppendRightAligned(line, FormatAmount(entry.Amount().ToDouble()), 10);
  AppendRightAligned(line, FormatAmount(runningTotal), 10);
  line += "  ";
  line += entry.Verified() ? " Y " : " N ";
  line += "  ";
  line += entry.Memo();
  return line;
}

}  // namespace kavel
