#include "import/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <variant>

#include "import/dated_lines.h"
#include "import/statement_text.h"
#include "import/text_lines.h"

namespace kavel {
namespace {

struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;  // where the record starts
};

// The records of a CSV text one at a time, so a long file's records are never all held.
class CsvRecordReader {
 public:
  CsvRecordReader(std::string_view bytes, char separator) : bytes_(bytes), separator_(separator) {}

  /// The next record; false after the last.
  bool Next(CsvRecord& record);
  /// Where a quote that the file never closes opens, once Next has given false.
  std::optional<int> UnclosedQuoteLine() const { return unclosedQuoteLine_; }

 private:
  // No statement has this many columns; the fields past it (a line of commas) are not kept.
  static constexpr size_t kMaxFields = 1024;
  // Nor a field this long; the bytes past it (a quote never closed takes in the rest of the
  // file) are not kept, so a record stays small whatever the file holds.
  static constexpr size_t kMaxFieldBytes = 4096;

  std::string_view bytes_;
  char separator_;
  size_t at_ = 0;
  int line_ = 1;
  std::optional<int> unclosedQuoteLine_;
};

bool CsvRecordReader::Next(CsvRecord& record) {
  if (at_ >= bytes_.size()) return false;
  record.fields.clear();
  record.line = line_;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  const auto keep = [&](char c) {
    if (field.size() < kMaxFieldBytes) field += c;
  };
  const auto endField = [&] {
    if (record.fields.size() < kMaxFields) record.fields.push_back(std::move(field));
    field.clear();
    fieldStarted = false;
  };
  for (; at_ < bytes_.size(); ++at_) {
    const char c = bytes_[at_];
    if (quoted) {
      if (c == '"') {
        if (at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '"') {
          keep('"');
          ++at_;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n' || (c == '\r' && (at_ + 1 >= bytes_.size() || bytes_[at_ + 1] != '\n'))) {
          ++line_;
        }
        keep(c);
      }
      continue;
    }
    if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == separator_) {
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n') ++at_;
      ++at_;
      ++line_;
      endField();
      return true;
    } else {
      keep(c);
      fieldStarted = true;
    }
  }
  if (quoted) unclosedQuoteLine_ = record.line;
  endField();
  return true;
}

// A header name as compared: lower case, "_" as a blank, ".", "#" and ":" left out, a
// parenthesised part such as "(USD)" dropped, blanks trimmed and single.
std::string HeaderKey(std::string_view name) {
  std::string key;
  int depth = 0;
  for (const char c : name) {
    if (c == '(') ++depth;
    if (depth > 0) {
      if (c == ')') --depth;
      continue;
    }
    if (c == '.' || c == '#' || c == ':' || c == '"') continue;
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const char blank = lower == '_' || lower == '\t' ? ' ' : lower;
    if (blank == ' ' && (key.empty() || key.back() == ' ')) continue;
    key += blank;
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

bool IsOneOf(const std::string& key, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), key) != names.end();
}

struct Columns {
  std::optional<size_t> date, amount, debit, credit, cheque;
  std::optional<size_t> balance;    // a running balance: never an amount
  std::vector<size_t> unnamed;      // columns of no name known here: a description may be one
  std::optional<size_t> kind;       // "Debit" or "Credit" beside an amount without a sign
  std::vector<size_t> texts;        // description, payee, name, memo, details: in file order
  size_t needed = 0;                // fields a row must have
  std::vector<std::string> header;  // the header row's fields; none without a header
};

// The header row again among the transactions, as exports of several pages write it.
bool IsTheHeader(const CsvRecord& record, const Columns& columns) {
  return !columns.header.empty() && record.fields == columns.header;
}

// The columns a header row names, or nothing when it names no date and no amount.
std::optional<Columns> FindColumns(const std::vector<std::string>& header) {
  Columns columns;
  int datePriority = 99;
  for (size_t i = 0; i < header.size(); ++i) {
    const std::string key = HeaderKey(header[i]);
    int priority = 99;
    if (key == "date") {
      priority = 0;
    } else if (IsOneOf(key, {"transaction date", "trans date", "date of transaction", "txn date",
                             "transaction posted date", "started date"})) {
      priority = 1;
    } else if (IsOneOf(key, {"posting date", "posted date", "post date", "date posted",
                             "value date", "booking date", "effective date", "process date",
                             "processed date", "settlement date", "completed date"})) {
      priority = 2;
    }
    if (priority < datePriority) {
      datePriority = priority;
      columns.date = i;
      continue;
    }
    if (priority < 99) continue;
    if (IsOneOf(key,
                {"amount", "transaction amount", "amt", "value", "net amount", "cad$", "usd$"})) {
      if (!columns.amount) columns.amount = i;
    } else if (IsOneOf(key, {"debit", "debits", "debit amount", "withdrawal", "withdrawals",
                             "withdrawal amount", "money out", "paid out"})) {
      if (!columns.debit) columns.debit = i;
    } else if (IsOneOf(key, {"credit", "credits", "credit amount", "deposit", "deposits",
                             "deposit amount", "money in", "paid in"})) {
      if (!columns.credit) columns.credit = i;
    } else if (IsOneOf(key, {"description", "transaction description", "payee", "name", "memo",
                             "details", "narrative", "description 1", "description 2",
                             "transaction details"})) {
      columns.texts.push_back(i);
    } else if (IsOneOf(key, {"type", "transaction type", "debit/credit", "credit/debit", "dr/cr",
                             "cr/dr"})) {
      if (!columns.kind) columns.kind = i;
    } else if (IsOneOf(key,
                       {"check", "cheque", "check number", "cheque number", "check no", "cheque no",
                        "chq", "chq no", "number", "num", "no", "ref", "ref no", "reference",
                        "check or slip", "check or slip no", "serial number", "check serial"})) {
      if (!columns.cheque) columns.cheque = i;
    } else if (IsOneOf(key,
                       {"balance", "running bal", "running balance", "bal", "available balance",
                        "ledger balance", "account balance", "closing balance"})) {
      if (!columns.balance) columns.balance = i;
    } else if (!key.empty()) {
      columns.unnamed.push_back(i);
    }
  }
  const bool amounts = columns.amount || columns.debit || columns.credit;
  if (!columns.date || !amounts) return std::nullopt;
  for (const auto& column :
       {columns.date, columns.amount, columns.debit, columns.credit, columns.cheque}) {
    if (column) columns.needed = std::max(columns.needed, *column + 1);
  }
  return columns;
}

bool IsDebitWord(std::string_view cell) {
  const std::string key = HeaderKey(cell);
  return key == "debit" || key == "dr" || key == "d" || key == "withdrawal" || key == "payment";
}

// The words of a date that names its month ("14 Dec 2026", "14-DEC-26", "Dec 14, 2026",
// "December 14 2026"): numbers and words, split at blanks, "-", "/", "." and ",".
std::vector<std::string_view> DateWords(std::string_view cell) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (size_t i = 0; i <= cell.size(); ++i) {
    if (i == cell.size() || std::string_view(" -/.,\t").find(cell[i]) != std::string_view::npos) {
      if (i > start) words.push_back(cell.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// The month a word names in English, by its first three letters or in full: 1 to 12, or 0.
int MonthNamed(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  if (word.size() < 3) return 0;
  std::string upper(word);
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  for (size_t m = 0; m < kMonths.size(); ++m) {
    if (kMonths[m].starts_with(upper) || (upper == "SEPT" && m == 8))
      return static_cast<int>(m) + 1;
  }
  return 0;
}

std::optional<int> Digits(std::string_view word, size_t least, size_t most) {
  if (word.size() < least || word.size() > most) return std::nullopt;
  int number = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// A date whose month is a word, day first or month first, the year last in two or four
// digits; or eight digits with no separator, year first ("20261214"). The order is then the
// file's own, so the date is given as year, month, day.
std::optional<DateFields> DateOfNamedMonth(std::string_view cell) {
  const auto yearMonthDay = [](int year, int month, int day, size_t yearDigits) {
    if (yearDigits == 2) year += year >= 69 ? 1900 : 2000;
    DateFields date{year, month, day};
    date.yearFirst = true;
    date.yearDigits = 4;
    return date;
  };
  // Eight digits are a date only when they are a calendar day: else an account or a
  // reference number would pass for one.
  if (const std::optional<int> all = Digits(cell, 8, 8)) {
    if (!RegisterDate(*all / 10000, *all / 100 % 100, *all % 100)) return std::nullopt;
    return yearMonthDay(*all / 10000, *all / 100 % 100, *all % 100, 4);
  }
  const std::vector<std::string_view> words = DateWords(cell);
  if (words.size() != 3) return std::nullopt;
  const std::optional<int> year =
      Digits(words[2], 2, 2) ? Digits(words[2], 2, 2) : Digits(words[2], 4, 4);
  if (!year) return std::nullopt;
  if (const int month = MonthNamed(words[1]); month > 0) {
    if (const std::optional<int> day = Digits(words[0], 1, 2)) {
      return yearMonthDay(*year, month, *day, words[2].size());
    }
  }
  if (const int month = MonthNamed(words[0]); month > 0) {
    if (const std::optional<int> day = Digits(words[1], 1, 2)) {
      return yearMonthDay(*year, month, *day, words[2].size());
    }
  }
  return std::nullopt;
}

// A date cell, also one followed by a time ("2026-12-24 10:00", "2026-12-24T10:00:00"), or
// one that names its month.
std::optional<DateFields> DateCell(std::string_view cell) {
  cell = TrimBlanks(cell);
  if (std::optional<DateFields> date = SplitStatementDate(cell)) return date;
  if (std::optional<DateFields> date = DateOfNamedMonth(cell)) return date;
  const size_t end = cell.find_first_of(" T", 6);
  if (end == std::string_view::npos) return std::nullopt;
  return SplitStatementDate(cell.substr(0, end));
}

bool IsBlankRecord(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return TrimBlanks(field).empty(); });
}

// The header is among the first records; those above it (an account name, a period, a
// summary block) are skipped.
constexpr size_t kMaxHeaderRecord = 40;

bool SaysBalance(const CsvRecord& record) {
  return std::any_of(record.fields.begin(), record.fields.end(), [](const std::string& field) {
    return HeaderKey(field).find("balance") != std::string::npos;
  });
}

// Reads the records from where `reader` stands, handing each to `each`; one is held at a time.
template <typename Each>
void ForEachRecord(CsvRecordReader reader, Each&& each) {
  CsvRecord record;
  while (reader.Next(record)) each(record);
}

bool HasALetter(std::string_view cell) {
  return std::any_of(cell.begin(), cell.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

// What every record without a header showed in one column, gathered in one pass so no record
// is kept: whether each had the column, and whether its every cell was a date, an amount or
// nothing, nothing, something, digits or nothing, and filled where the next column was not.
struct ColumnSeen {
  bool present = true, date = true, amountOrEmpty = true, empty = true, filled = true,
       digits = true, oneOfPair = true;
};

// Some banks write no header at all: "12/03/2026","-64.10","*","1015","CHECK 1015", or
// "12/03/2026,CHQ#01015,64.10,,935.90". The columns are then what every record holds: a date
// in one; amounts with their decimals either in one column filled on every row, or in two
// side by side of which every row fills exactly one (what went out, then what came in); any
// further column of amounts is a running balance. Then maybe a cheque number (digits alone)
// and words for the description. Nothing when the records do not agree on it.
std::optional<Columns> ColumnsWithoutHeader(const CsvRecordReader& records) {
  const auto isAmount = [](std::string_view text) {
    return text.find_first_of(".,") != std::string_view::npos &&
           ParseStatementAmount(text, false).has_value();
  };
  std::vector<ColumnSeen> seen;
  bool anyRow = false;
  ForEachRecord(records, [&](const CsvRecord& record) {
    if (IsBlankRecord(record)) return;
    if (!anyRow) seen.assign(record.fields.size(), ColumnSeen{});
    anyRow = true;
    const auto cell = [&](size_t column) -> std::string_view {
      return column < record.fields.size() ? TrimBlanks(record.fields[column]) : std::string_view();
    };
    for (size_t c = 0; c < seen.size(); ++c) {
      ColumnSeen& column = seen[c];
      const std::string_view text = cell(c);
      column.present = column.present && c < record.fields.size();
      column.date = column.date && DateCell(text).has_value();
      column.amountOrEmpty = column.amountOrEmpty && (text.empty() || isAmount(text));
      column.empty = column.empty && text.empty();
      column.filled = column.filled && !text.empty();
      column.digits =
          column.digits && text.find_first_not_of("0123456789") == std::string_view::npos;
      column.oneOfPair = column.oneOfPair && text.empty() != cell(c + 1).empty();
    }
  });
  if (!anyRow) return std::nullopt;
  const size_t width = seen.size();
  const auto every = [&](size_t c, bool ColumnSeen::*what) {
    return seen[c].present && seen[c].*what;
  };
  Columns columns;
  for (size_t c = 0; c < width && !columns.date; ++c) {
    if (every(c, &ColumnSeen::date)) columns.date = c;
  }
  if (!columns.date) return std::nullopt;
  std::vector<bool> amounts(width, false), full(width, false);
  for (size_t c = 0; c < width; ++c) {
    if (c == columns.date) continue;
    amounts[c] = every(c, &ColumnSeen::amountOrEmpty) && !every(c, &ColumnSeen::empty);
    full[c] = amounts[c] && every(c, &ColumnSeen::filled);
  }
  for (size_t c = 0; c + 1 < width && !columns.debit; ++c) {
    if (!amounts[c] || !amounts[c + 1] || full[c] || full[c + 1]) continue;
    if (seen[c].oneOfPair) {
      columns.debit = c;
      columns.credit = c + 1;
    }
  }
  for (size_t c = 0; c < width && !columns.debit && !columns.amount; ++c) {
    if (full[c]) columns.amount = c;
  }
  if (!columns.amount && !columns.debit) return std::nullopt;
  // An empty column beside the amounts may be the other half of a pair that this file never
  // fills (only payments, or only credits): which way the money went cannot be told, and the
  // file is refused rather than guessed.
  if (columns.amount) {
    const auto empty = [&](size_t c) {
      return c < width && c != columns.date && every(c, &ColumnSeen::empty);
    };
    if (empty(*columns.amount + 1) || (*columns.amount > 0 && empty(*columns.amount - 1))) {
      return std::nullopt;
    }
  }
  for (size_t c = 0; c < width; ++c) {
    if (c == columns.date || c == columns.amount || c == columns.debit || c == columns.credit) {
      continue;
    }
    if (amounts[c]) {
      if (!columns.balance) columns.balance = c;
      continue;
    }
    const bool digitsOrNothing = every(c, &ColumnSeen::digits);
    const bool someDigits = !every(c, &ColumnSeen::empty);
    if (digitsOrNothing && someDigits && !columns.cheque) {
      columns.cheque = c;
    } else {
      columns.unnamed.push_back(c);
    }
  }
  for (const auto& column :
       {columns.date, columns.amount, columns.debit, columns.credit, columns.cheque}) {
    if (column) columns.needed = std::max(columns.needed, *column + 1);
  }
  return columns;
}

// The text columns as the records from `rows` on show them: a column whose every word says
// only which way the money went ("DEBIT", "CREDIT", "CHECK"), though its header calls it
// details, is no text for the memo; and when no text column is left, the unnamed column most
// of whose cells have a letter and are no date is the description.
void SortOutTextColumns(Columns& columns, const CsvRecordReader& rows) {
  std::vector<bool> otherWord(columns.texts.size(), false),
      directionWord(columns.texts.size(), false);
  std::vector<size_t> wordy(columns.unnamed.size(), 0);
  ForEachRecord(rows, [&](const CsvRecord& record) {
    for (size_t t = 0; t < columns.texts.size(); ++t) {
      if (columns.texts[t] >= record.fields.size()) continue;
      const std::string key = HeaderKey(record.fields[columns.texts[t]]);
      if (key.empty()) continue;
      const bool direction =
          IsOneOf(key, {"debit", "credit", "check", "cheque", "dslip", "dr", "cr"});
      (direction ? directionWord : otherWord)[t] = true;
    }
    for (size_t u = 0; u < columns.unnamed.size(); ++u) {
      if (columns.unnamed[u] >= record.fields.size()) continue;
      const std::string& cell = record.fields[columns.unnamed[u]];
      if (HasALetter(cell) && !DateCell(cell)) ++wordy[u];
    }
  });
  std::vector<size_t> texts;
  for (size_t t = 0; t < columns.texts.size(); ++t) {
    if (otherWord[t] || !directionWord[t]) texts.push_back(columns.texts[t]);
  }
  columns.texts = std::move(texts);
  if (!columns.texts.empty()) return;
  size_t bestCount = 0;
  for (size_t u = 0; u < columns.unnamed.size(); ++u) {
    if (wordy[u] > bestCount) {
      bestCount = wordy[u];
      columns.texts = {columns.unnamed[u]};
    }
  }
}

// The columns of a file split at one separator, and where its records of transactions start:
// after the header row, else (for commas) at the first record, by what the records hold.
struct Layout {
  Columns columns;
  CsvRecordReader rows;
  bool decimalComma = false;
};

// Whether the amounts of the records from `rows` on use a decimal comma. A ";" file is taken
// to, as European banks write them, and a "," or tab file not; but when some amount cannot be
// read that way and every amount can be read the other way ("-12.50" in a ";" file), the file
// uses the other.
bool UsesDecimalComma(const Columns& columns, const CsvRecordReader& rows, char separator) {
  const bool usual = separator == ';';
  bool failsUsual = false, failsOther = false;
  ForEachRecord(rows, [&](const CsvRecord& record) {
    if (IsTheHeader(record, columns)) return;
    for (const auto& column : {columns.amount, columns.debit, columns.credit}) {
      if (!column || *column >= record.fields.size()) continue;
      const std::string_view cell = TrimBlanks(record.fields[*column]);
      if (cell.empty()) continue;
      failsUsual = failsUsual || !ParseStatementAmount(cell, usual);
      failsOther = failsOther || !ParseStatementAmount(cell, !usual);
    }
  });
  return failsUsual && !failsOther ? !usual : usual;
}

std::optional<Layout> LayoutOf(std::string_view bytes, char separator) {
  const CsvRecordReader start(bytes, separator);
  CsvRecordReader rows = start;
  std::optional<Columns> columns;
  CsvRecord record;
  for (size_t header = 0; header < kMaxHeaderRecord && rows.Next(record); ++header) {
    if ((columns = FindColumns(record.fields))) {
      columns->header = record.fields;
      break;
    }
  }
  if (!columns) {
    rows = start;
    if (separator == ',') columns = ColumnsWithoutHeader(start);
  }
  if (!columns) return std::nullopt;
  SortOutTextColumns(*columns, rows);
  const bool decimalComma = UsesDecimalComma(*columns, rows, separator);
  return Layout{std::move(*columns), rows, decimalComma};
}

// Whether the record has something other than blanks in `column`.
bool Filled(const CsvRecord& record, std::optional<size_t> column) {
  return column && *column < record.fields.size() && !TrimBlanks(record.fields[*column]).empty();
}

// The signed cents of one record: its amount column, else its debit and credit columns.
std::variant<int64_t, StatementError> AmountOf(const CsvRecord& record, const Columns& columns,
                                               bool decimalComma) {
  const auto filled = [&](std::optional<size_t> column) { return Filled(record, column); };
  const auto amountIn = [&](std::optional<size_t> column) -> std::optional<int64_t> {
    if (!filled(column)) return std::nullopt;
    return ParseStatementAmount(record.fields[*column], decimalComma);
  };
  if (filled(columns.amount)) {
    const std::optional<int64_t> cents = amountIn(columns.amount);
    if (!cents) return StatementError{record.line, "an amount that cannot be read"};
    // Some banks write every amount without a sign and say which way it went beside it.
    if (columns.kind && *columns.kind < record.fields.size() && *cents > 0 &&
        IsDebitWord(record.fields[*columns.kind])) {
      return -*cents;
    }
    return *cents;
  }
  if (filled(columns.debit) || filled(columns.credit)) {
    const std::optional<int64_t> debit = amountIn(columns.debit);
    const std::optional<int64_t> credit = amountIn(columns.credit);
    if ((filled(columns.debit) && !debit) || (filled(columns.credit) && !credit)) {
      return StatementError{record.line, "an amount that cannot be read"};
    }
    // A debit column holds what went out, whether the bank writes it with a minus or not.
    return (credit ? std::abs(*credit) : 0) - (debit ? std::abs(*debit) : 0);
  }
  return StatementError{record.line, "no amount"};
}

// "Beginning balance as of 12/01/2026", "Ending balance": a row that gives a balance and no
// transaction.
bool IsBalanceRow(const CsvRecord& record, const Columns& columns) {
  for (const auto& column : {columns.amount, columns.debit, columns.credit}) {
    if (Filled(record, column)) return false;
  }
  return SaysBalance(record);
}

// One record of transactions as a line: date, amount, cheque number, the texts as name and
// memo.
std::variant<UndatedLine, StatementError> LineOf(const CsvRecord& record, const Columns& columns,
                                                 bool decimalComma) {
  if (record.fields.size() < columns.needed) {
    return StatementError{record.line, "fewer fields than the header names"};
  }
  // A field past the header's columns is a comma the bank did not quote ("1,234.56"), which
  // moves the fields after it: refused, rather than read as an amount of 1.00. Empty ones, as
  // some banks end every row with a separator, are nothing.
  for (size_t i = columns.header.empty() ? record.fields.size() : columns.header.size();
       i < record.fields.size(); ++i) {
    if (!TrimBlanks(record.fields[i]).empty()) {
      return StatementError{record.line, "more fields than the header names"};
    }
  }
  UndatedLine row;
  row.line.fileLine = record.line;
  row.dateLine = record.line;
  const std::optional<DateFields> date = DateCell(record.fields[*columns.date]);
  if (!date) return StatementError{record.line, "a date that cannot be read"};
  row.date = *date;
  const std::variant<int64_t, StatementError> cents = AmountOf(record, columns, decimalComma);
  if (const auto* error = std::get_if<StatementError>(&cents)) return *error;
  row.line.cents = std::get<int64_t>(cents);
  if (columns.cheque) row.line.chequeNo = ParseChequeNumber(record.fields[*columns.cheque]);
  std::vector<std::string> texts;
  for (const size_t column : columns.texts) {
    if (column >= record.fields.size()) continue;
    std::string text = CleanStatementText(record.fields[column]);
    if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) {
      texts.push_back(std::move(text));
    }
  }
  if (!texts.empty()) row.line.name = texts.front();
  for (size_t t = 1; t < texts.size(); ++t) {
    if (!row.line.memo.empty()) row.line.memo += ' ';
    row.line.memo += texts[t];
  }
  return row;
}

}  // namespace

StatementRead ReadCsv(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  for (const char separator : {',', ';', '\t'}) {
    std::optional<Layout> layout = LayoutOf(bytes, separator);
    if (!layout) continue;
    CsvRecordReader& reader = layout->rows;
    // A quote never closed takes in the rest of the file, so it is said before anything
    // found after it.
    const auto refuse = [&reader](StatementError error) -> StatementRead {
      for (CsvRecord rest; reader.Next(rest);) {
      }
      if (reader.UnclosedQuoteLine()) {
        return StatementError{*reader.UnclosedQuoteLine(), "a quote not closed"};
      }
      return error;
    };
    const bool decimalComma = layout->decimalComma;
    int balanceRows = 0;
    std::vector<UndatedLine> rows;
    for (CsvRecord record; reader.Next(record);) {
      if (IsBlankRecord(record) || IsTheHeader(record, layout->columns)) continue;
      if (IsBalanceRow(record, layout->columns)) {
        ++balanceRows;
        continue;
      }
      if (rows.size() == kMaxStatementLines) return refuse(TooManyStatementLines(record.line));
      std::variant<UndatedLine, StatementError> line =
          LineOf(record, layout->columns, decimalComma);
      if (auto* error = std::get_if<StatementError>(&line)) return refuse(*error);
      rows.push_back(std::move(std::get<UndatedLine>(line)));
    }
    if (reader.UnclosedQuoteLine()) {
      return StatementError{*reader.UnclosedQuoteLine(), "a quote not closed"};
    }
    StatementRead read = DatedStatement(std::move(rows), "csv");
    if (auto* statement = std::get_if<Statement>(&read)) {
      statement->balanceRowsSkipped = balanceRows;
    }
    return read;
  }
  return StatementError{1, "no header row naming a date and an amount column"};
}

}  // namespace kavel
