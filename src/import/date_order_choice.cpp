/*
 * Settles how a statement's ambiguous dates are read by trying both orders against the account.
 * The entries' days are grouped by amount once, and the statement's lines are counted against them
 * under each set of dates. The higher count wins unless the caller has decided, and the result is
 * a copy of the statement with the chosen dates and both counts.
 */
#include "import/date_order_choice.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/entry_cents.h"
#include "import/import_plan.h"
#include "import/statement_text.h"

namespace kavel {
namespace {

// The days of the entries of each amount, sorted.
using DaysByCents = std::unordered_map<int64_t, std::vector<int>>;

DaysByCents EntryDays(std::span<const AccountRecord> entries) {
  DaysByCents days;
  for (const AccountRecord& entry : entries) {
    const std::optional<int64_t> cents = SignedCents(entry);
    const std::optional<int> day = RegisterDayNumber(entry.DateView());
    // An entry lacking either an amount or a readable day is left out, so no line can count it.
    if (cents && day) days[*cents].push_back(*day);
  }
  for (auto& [cents, list] : days) std::sort(list.begin(), list.end());
  return days;
}

// How many of the lines, dated `dates`, have an entry of their cents within the week.
int LinesWithAnEntry(const DaysByCents& days, const std::vector<StatementLine>& lines,
                     const std::vector<std::string>& dates) {
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto found = days.find(lines[i].cents);
    const std::optional<int> day = RegisterDayNumber(dates[i]);
    if (found == days.end() || !day) continue;
    // The list is sorted, so the first day not before the window decides: if it lies past the
    // window's end, so do the rest. With a window of 7, a line on day 100 looks from 93 and counts
    // if that day is at most 107. No entry is used up, so two lines may count the same one.
    const auto near =
        std::lower_bound(found->second.begin(), found->second.end(), *day - kMatchingDays);
    if (near != found->second.end() && *near <= *day + kMatchingDays) ++count;
  }
  return count;
}

}  // namespace

OrderedStatement InDateOrder(std::span<const AccountRecord> entries, const Statement& read,
                             std::optional<bool> dayFirst) {
  OrderedStatement ordered{read, std::nullopt};
  // The size check also guards the indexing by line below.
  if (!read.datesAssumedMonthFirst || read.dayFirstDates.size() != read.lines.size()) {
    return ordered;
  }
  std::vector<std::string> monthFirstDates;
  monthFirstDates.reserve(read.lines.size());
  for (const StatementLine& line : read.lines) monthFirstDates.push_back(line.date);
  const DaysByCents days = EntryDays(entries);
  const int monthFirstMatches = LinesWithAnEntry(days, read.lines, monthFirstDates);
  const int dayFirstMatches = LinesWithAnEntry(days, read.lines, read.dayFirstDates);
  DateOrderDecision decision;
  // A tie keeps month first, the order the register itself writes.
  decision.dayFirst = dayFirst.value_or(dayFirstMatches > monthFirstMatches);
  // With 3 matches month first and 5 day first, the counts are 5 and 3; if the caller insists on
  // month first, they are 3 and 5.
  decision.matchesThatWay = decision.dayFirst ? dayFirstMatches : monthFirstMatches;
  decision.matchesOtherWay = decision.dayFirst ? monthFirstMatches : dayFirstMatches;
  if (decision.dayFirst) {
    for (size_t i = 0; i < read.lines.size(); ++i) {
      ordered.statement.lines[i].date = read.dayFirstDates[i];
    }
  }
  ordered.dateOrder = decision;
  return ordered;
}

}  // namespace kavel
