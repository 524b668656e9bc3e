#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "import/statement.h"

namespace kavel {

/// One <STMTTRN> as the file writes it.
struct OfxTagTransaction {
  int line = 0;  // where <STMTTRN> is
  std::optional<std::string> date, amount;
  std::string type, checkNumber, refNumber, name, memo, fitId;
};

/// An OFX statement read by its tags alone, every value as the bank wrote it (the five XML
/// entities and ASCII character references such as "&#39;" decoded).
struct OfxTags {
  std::vector<OfxTagTransaction> transactions;
  int ledgerBalances = 0;  // <LEDGERBAL> aggregates: one per statement that gives one
  std::optional<std::string> balanceAmount, balanceDate;  // of the first
  std::string bankId, accountId;                          // of the first account "from"
  /// Where a statement of another account begins (its BANKACCTFROM or CCACCTFROM), when the
  /// file holds one: a download of every account of a bank.
  std::optional<int> otherAccountLine;
  /// Where the first status of severity ERROR is (the bank sent an error, not a statement),
  /// with the message it gives.
  std::optional<int> errorStatusLine;
  std::string errorMessage;
};

/// Reads the tags of an OFX file, SGML or XML, in one pass: its time is linear in its size
/// whatever it holds, as a closing tag is never looked for beyond the next opening one.
/// Refuses, with the line where the damage starts, a file that ends inside a transaction or
/// an aggregate, and a transaction list that holds an element that is no transaction.
std::variant<OfxTags, StatementError> ReadOfxTags(std::string_view bytes);

}  // namespace kavel
