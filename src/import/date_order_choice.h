#pragma once

#include <optional>
#include <span>

#include "account/account_record.h"
#include "import/statement.h"

namespace kavel {

/// How the dates of a statement whose every date fits both orders were read.
struct DateOrderDecision {
  bool dayFirst = false;
  int matchesThatWay = 0;   // lines that find an entry in the order read
  int matchesOtherWay = 0;  // lines that would in the other
};

/// A statement as it is matched: its dates in the order decided.
struct OrderedStatement {
  Statement statement;
  /// Nothing when the file settles the order itself.
  std::optional<DateOrderDecision> dateOrder;
};

/// For a statement whose dates fit both orders (datesAssumedMonthFirst, as read): the order
/// under which more lines find an entry of the same cents within kMatchingDays, month first on
/// a tie, or the order `dayFirst` names when the user decided. Any other statement as it is.
OrderedStatement InDateOrder(std::span<const AccountRecord> entries, const Statement& read,
                             std::optional<bool> dayFirst = std::nullopt);

}  // namespace kavel
