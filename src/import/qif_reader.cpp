/*
 * Recognises QIF text and reads it line by line, the first character of a line saying what it
 * holds. Header lines starting with "!" switch the state: whether an account block is open,
 * whether it is a list, and whether a type was given. Field lines fill one current record until
 * "^" checks it and adds it to the list. Dates stay as undecided fields until the whole list goes
 * to DatedStatement, and the first error refuses the whole file.
 */
#include "import/qif_reader.h"

#include "console/ascii_case.h"
#include "import/dated_lines.h"
#include "import/statement_text.h"
#include "import/text_lines.h"

namespace kavel {
namespace {

// A record as read, before its date order is known.
struct QifRecord {
  UndatedLine undated;
  bool hasDate = false;
  bool hasAmount = false;
};

// `header` must be in upper case and start with "!TYPE:", the six characters skipped here; substr
// throws on anything shorter. "!TYPE:CCARD" leaves "CCARD", which is accepted.
bool IsAccountType(std::string_view header) {
  const std::string type = UpperAscii(std::string(TrimBlanks(header.substr(6))));
  return type == "BANK" || type == "CCARD" || type == "CASH";
}

StatementError ErrorAt(int line, std::string reason) { return {line, std::move(reason)}; }

}  // namespace

bool LooksLikeQif(std::string_view bytes) {
  // The first line with text decides, so only the start of the file is split into lines.
  const std::vector<std::string_view> lines = TextLines(bytes.substr(0, 512));
  for (const std::string_view line : lines) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty()) continue;
    const std::string upper = UpperAscii(std::string(text));
    return upper.starts_with("!TYPE:") || upper.starts_with("!ACCOUNT") ||
           upper.starts_with("!OPTION:");
  }
  return false;
}

StatementRead ReadQif(std::string_view bytes) {
  TextLineCursor lines(bytes);
  std::vector<UndatedLine> records;
  QifRecord record;
  bool inAccountBlock = false;
  bool autoSwitch = false;
  bool typeSeen = false;
  bool recordOpen = false;
  int lineNo = 0;
  // The account an !Account block names, and the one whose transactions were read: the
  // register is one account, so a file of several (an export of every account) is refused.
  std::string namedAccount;
  // Unset until the first record line. An empty name then means that transactions came before any
  // account was named, so a name found later counts as another account.
  std::optional<std::string> transactionsAccount;
  int accountBlockLine = 0;
  for (std::string_view line; lines.Next(line);) {
    ++lineNo;
    const std::string_view text = TrimBlanks(line);
    if (text.empty()) continue;
    if (text.front() == '!') {
      const std::string upper = UpperAscii(std::string(text));
      if (upper.starts_with("!ACCOUNT")) {
        inAccountBlock = true;
        accountBlockLine = lineNo;
      } else if (upper.starts_with("!TYPE:")) {
        if (!IsAccountType(upper)) {
          return ErrorAt(lineNo, "not a bank, card or cash account");
        }
        typeSeen = true;
        // A type header ends the account block even without "^", which is how a list under
        // AutoSwitch gives way to transactions.
        inAccountBlock = false;
      } else if (upper.starts_with("!OPTION:AUTOSWITCH")) {
        autoSwitch = true;
      } else if (upper.starts_with("!CLEAR:AUTOSWITCH")) {
        autoSwitch = false;
        inAccountBlock = false;
      } else if (!upper.starts_with("!OPTION:") && !upper.starts_with("!CLEAR:")) {
        return ErrorAt(lineNo, "an unknown header line");
      }
      continue;
    }
    if (inAccountBlock) {
      if (text.front() == 'N') {
        namedAccount = std::string(TrimBlanks(text.substr(1)));
        // Naming the same account again is fine. The error points at the "!Account" line, not at
        // the name.
        if (transactionsAccount && namedAccount != *transactionsAccount) {
          return ErrorAt(accountBlockLine, "a statement of another account too");
        }
      }
      // With AutoSwitch on, the block is a list of accounts, each ended by "^".
      if (text.front() == '^' && !autoSwitch) inAccountBlock = false;
      continue;
    }
    if (!typeSeen) return ErrorAt(lineNo, "no !Type: line before the transactions");
    if (!transactionsAccount) transactionsAccount = namedAccount;
    // Any field line may start a record, and its line number is the one later errors report. A
    // lone "^" also starts one and is then refused for having no date.
    if (!recordOpen) {
      record = QifRecord();
      record.undated.line.fileLine = lineNo;
      recordOpen = true;
    }
    const std::string_view value = text.substr(1);
    switch (text.front()) {
      case 'D': {
        const std::optional<DateFields> date = SplitStatementDate(value);
        if (!date) return ErrorAt(lineNo, "a date that cannot be read");
        record.undated.date = *date;
        record.undated.dateLine = lineNo;
        record.hasDate = true;
        break;
      }
      // Both letters set the same amount, so in a record that has both the later line stands.
      case 'T':
      case 'U': {
        const std::optional<int64_t> cents =
            ParseStatementAmount(value, LooksLikeDecimalComma(value));
        if (!cents) return ErrorAt(lineNo, "an amount that cannot be read");
        record.undated.line.cents = *cents;
        record.hasAmount = true;
        break;
      }
      case 'N':
        record.undated.line.chequeNo = ParseChequeNumber(value);
        break;
      case 'P':
        record.undated.line.name = CleanStatementText(value);
        break;
      case 'M':
        record.undated.line.memo = CleanStatementText(value);
        break;
      case '^':
        // An unset amount would otherwise pass as a real one, so the flags, not the values, tell
        // whether the lines were there.
        if (!record.hasDate) return ErrorAt(lineNo, "a transaction without a date");
        if (!record.hasAmount) return ErrorAt(lineNo, "a transaction without an amount");
        if (records.size() == kMaxStatementLines)
          return TooManyStatementLines(record.undated.line.fileLine);
        records.push_back(record.undated);
        recordOpen = false;
        break;
      default:
        break;  // category, cleared mark, address, splits: nothing the register keeps
    }
  }
  // A file cut off in its last record is refused rather than read without that transaction.
  if (recordOpen) return ErrorAt(record.undated.line.fileLine, "a transaction not ended by ^");
  if (!typeSeen) return ErrorAt(0, "no !Type: line");

  return DatedStatement(std::move(records), "qif");
}

}  // namespace kavel
