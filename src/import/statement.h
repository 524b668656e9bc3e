#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kavel {

/// One transaction of a bank statement, as read from the file.
struct StatementLine {
  std::string date;                 // "MM/DD/YY", as the register stores dates
  int64_t cents = 0;                // signed: a credit above 0, a debit below
  std::optional<int16_t> chequeNo;  // a cheque number of the register's range (1..32767)
  std::string name;                 // UTF-8, control characters made blanks
  std::string memo;                 // UTF-8, control characters made blanks
  std::string fitId;                // the bank's transaction id (OFX only)
  int fileLine = 0;                 // where the transaction starts in the file
};

/// A whole statement file.
struct Statement {
  std::vector<StatementLine> lines;
  std::string accountId;  // BANKID/ACCTID of an OFX statement, empty otherwise
  /// "csv" or "qif" from those readers; empty for OFX, whose identities carry the account.
  std::string readerKind;
  /// The statement's ledger balance and its date ("MM/DD/YY"), when the file has one.
  std::optional<int64_t> ledgerBalanceCents;
  std::string ledgerBalanceDate;
  /// Every date fitted both month/day and day/month; they were read month first.
  bool datesAssumedMonthFirst = false;
  /// How an OFX file was read when libofx's answer was not taken ("read by its tags: libofx
  /// kept 0 of 12 transactions"); empty otherwise.
  std::string readerNote;
  /// When datesAssumedMonthFirst: each line's date read day first, in line order.
  std::vector<std::string> dayFirstDates;
  /// Rows that only gave a balance ("Beginning balance as of ..."), skipped.
  int balanceRowsSkipped = 0;
  /// Lines the bank wrote twice (one FITID, one content), read once.
  int repeatedLines = 0;
};

/// Why a statement file cannot be read: the line (1-based; 0 for the file as a whole) and the
/// reason, in plain words.
struct StatementError {
  int line = 0;
  std::string reason;
  bool stopped = false;  // the user stopped the reading: nothing is wrong with the file
};

using StatementRead = std::variant<Statement, StatementError>;

/// No import can take more lines than an account holds entries, as each line verifies an
/// entry of its own or adds one. A reader stops at the first line past it, so its memory stays
/// bounded whatever the file holds.
inline constexpr size_t kMaxStatementLines = 32767;
inline StatementError TooManyStatementLines(int line) {
  return {line, "over 32767 transactions"};  // short, to fit the prompt line
}

}  // namespace kavel
