/*
 * Turns the lines a reader found into a statement in two passes: the first settles one date order
 * from all the dates together, the second writes each line's date in that order. The first date
 * that cannot be used ends the reading with an error.
 */
#include "import/dated_lines.h"

namespace kavel {

StatementRead DatedStatement(std::vector<UndatedLine> lines, std::string readerKind) {
  std::vector<DateFields> dates;
  dates.reserve(lines.size());
  for (const UndatedLine& undated : lines) dates.push_back(undated.date);
  const DateOrder order = DetectDateOrder(dates);
  if (order.contradiction) {
    return StatementError{lines[*order.contradiction].dateLine,
                          "a date in the other day and month order than the rest"};
  }
  Statement statement;
  statement.datesAssumedMonthFirst = order.assumed;
  statement.readerKind = std::move(readerKind);
  statement.lines.reserve(lines.size());
  for (UndatedLine& undated : lines) {
    const std::optional<std::string> date = RegisterDate(undated.date, order.monthFirst);
    if (!date) return StatementError{undated.dateLine, "a date that is no day of 1969 to 2068"};
    undated.line.date = *date;
    // The other reading, for the account to decide between.
    if (order.assumed) {
      // The fallback keeps one day-first date per line, in line order, because InDateOrder pairs
      // the two lists by index.
      statement.dayFirstDates.push_back(RegisterDate(undated.date, false).value_or(*date));
    }
    statement.lines.push_back(std::move(undated.line));
  }
  return statement;
}

}  // namespace kavel
