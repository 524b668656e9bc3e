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

struct CsvRecords {
  std::vector<CsvRecord> records;
  std::optional<int> unclosedQuoteLine;
};

CsvRecords SplitRecords(std::string_view bytes, char separator) {
  CsvRecords result;
  CsvRecord record;
  std::string field;
  int line = 1;
  record.line = 1;
  bool quoted = false;
  bool fieldStarted = false;
  const auto endRecord = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    result.records.push_back(std::move(record));
    record = CsvRecord();
    record.line = line;
    fieldStarted = false;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
        field += c;
      }
      continue;
    }
    if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == separator) {
      record.fields.push_back(std::move(field));
      field.clear();
      fieldStarted = false;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      ++line;
      endRecord();
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) result.unclosedQuoteLine = record.line;
  if (fieldStarted || !field.empty() || !record.fields.empty()) endRecord();
  return result;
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
  std::optional<size_t> balance;  // a running balance: never an amount
  std::vector<size_t> unnamed;    // columns of no name known here: a description may be one
  std::optional<size_t> kind;     // "Debit" or "Credit" beside an amount without a sign
  std::vector<size_t> texts;      // description, payee, name, memo, details: in file order
  size_t needed = 0;              // fields a row must have
};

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
                             "transaction posted date"})) {
      priority = 1;
    } else if (IsOneOf(key, {"posting date", "posted date", "post date", "date posted",
                             "value date", "booking date", "effective date", "process date",
                             "processed date", "settlement date"})) {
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
                             "details", "narrative", "description 1", "description 2"})) {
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

// A date cell, also one followed by a time ("2026-12-24 10:00", "2026-12-24T10:00:00").
std::optional<DateFields> DateCell(std::string_view cell) {
  if (std::optional<DateFields> date = SplitStatementDate(cell)) return date;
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

// A column whose every word says only which way the money went ("DEBIT", "CREDIT", "CHECK"),
// though its header calls it details: no text for the memo.
bool OnlySaysTheDirection(const std::vector<CsvRecord>& records, size_t first, size_t column) {
  bool any = false;
  for (size_t r = first; r < records.size(); ++r) {
    if (column >= records[r].fields.size()) continue;
    const std::string key = HeaderKey(records[r].fields[column]);
    if (key.empty()) continue;
    if (!IsOneOf(key, {"debit", "credit", "check", "cheque", "dslip", "dr", "cr"})) return false;
    any = true;
  }
  return any;
}

bool HasALetter(std::string_view cell) {
  return std::any_of(cell.begin(), cell.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

// When the header names no description: the unnamed column that holds words, the one most of
// whose cells (from record `first` on) have a letter and are no date.
std::optional<size_t> DescriptionColumn(const std::vector<CsvRecord>& records, size_t first,
                                        const std::vector<size_t>& unnamed) {
  std::optional<size_t> best;
  size_t bestCount = 0;
  for (const size_t column : unnamed) {
    size_t count = 0;
    for (size_t r = first; r < records.size(); ++r) {
      if (column >= records[r].fields.size()) continue;
      const std::string& cell = records[r].fields[column];
      if (!HasALetter(cell) || DateCell(cell)) continue;
      ++count;
    }
    if (count > bestCount) {
      best = column;
      bestCount = count;
    }
  }
  return best;
}

// Some banks write no header at all: "12/03/2026","-64.10","*","1015","CHECK 1015", or
// "12/03/2026,CHQ#01015,64.10,,935.90". The columns are then what every record holds: a date
// in one; amounts with their decimals either in one column filled on every row, or in two
// side by side of which every row fills exactly one (what went out, then what came in); any
// further column of amounts is a running balance. Then maybe a cheque number (digits alone)
// and words for the description. Nothing when the records do not agree on it.
std::optional<Columns> ColumnsWithoutHeader(const std::vector<CsvRecord>& records) {
  std::vector<const CsvRecord*> rows;
  for (const CsvRecord& record : records) {
    if (!IsBlankRecord(record)) rows.push_back(&record);
  }
  if (rows.empty()) return std::nullopt;
  const size_t width = rows.front()->fields.size();
  const auto cell = [&](const CsvRecord* row, size_t column) -> std::string_view {
    return column < row->fields.size() ? TrimBlanks(row->fields[column]) : std::string_view();
  };
  const auto every = [&](size_t column, auto&& holds) {
    return std::all_of(rows.begin(), rows.end(), [&](const CsvRecord* row) {
      return column < row->fields.size() && holds(cell(row, column));
    });
  };
  const auto isAmount = [](std::string_view text) {
    return text.find_first_of(".,") != std::string_view::npos &&
           ParseStatementAmount(text, false).has_value();
  };
  Columns columns;
  for (size_t c = 0; c < width && !columns.date; ++c) {
    if (every(c, [](std::string_view text) { return DateCell(text).has_value(); })) {
      columns.date = c;
    }
  }
  if (!columns.date) return std::nullopt;
  std::vector<bool> amounts(width, false), full(width, false);
  for (size_t c = 0; c < width; ++c) {
    if (c == columns.date) continue;
    amounts[c] = every(c, [&](std::string_view text) { return text.empty() || isAmount(text); }) &&
                 !every(c, [](std::string_view text) { return text.empty(); });
    full[c] = amounts[c] && every(c, [](std::string_view text) { return !text.empty(); });
  }
  for (size_t c = 0; c + 1 < width && !columns.debit; ++c) {
    if (!amounts[c] || !amounts[c + 1] || full[c] || full[c + 1]) continue;
    const bool oneOfTwo = std::all_of(rows.begin(), rows.end(), [&](const CsvRecord* row) {
      return cell(row, c).empty() != cell(row, c + 1).empty();
    });
    if (oneOfTwo) {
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
      return c < width && c != columns.date &&
             every(c, [](std::string_view text) { return text.empty(); });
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
    const bool digitsOrNothing = every(c, [](std::string_view text) {
      return text.find_first_not_of("0123456789") == std::string_view::npos;
    });
    const bool someDigits = !every(c, [](std::string_view text) { return text.empty(); });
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

// The columns of a file split at one separator, and the first record of transactions: by
// the header row, else (for commas) by what the records hold; the text columns sorted out.
struct Layout {
  Columns columns;
  size_t first = 0;
};

std::optional<Layout> LayoutOf(const CsvRecords& split, char separator) {
  Layout layout;
  std::optional<Columns> columns;
  for (size_t header = 0; header < split.records.size() && header < kMaxHeaderRecord; ++header) {
    if ((columns = FindColumns(split.records[header].fields))) {
      layout.first = header + 1;
      break;
    }
  }
  if (!columns && separator == ',') columns = ColumnsWithoutHeader(split.records);
  if (!columns) return std::nullopt;
  std::erase_if(columns->texts, [&](size_t column) {
    return OnlySaysTheDirection(split.records, layout.first, column);
  });
  if (columns->texts.empty()) {
    if (const std::optional<size_t> description =
            DescriptionColumn(split.records, layout.first, columns->unnamed)) {
      columns->texts.push_back(*description);
    }
  }
  layout.columns = std::move(*columns);
  return layout;
}

// The signed cents of one record: its amount column, else its debit and credit columns.
std::variant<int64_t, StatementError> AmountOf(const CsvRecord& record, const Columns& columns,
                                               bool decimalComma) {
  const auto filled = [&](std::optional<size_t> column) {
    return column && *column < record.fields.size() && !TrimBlanks(record.fields[*column]).empty();
  };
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
    if (column && *column < record.fields.size() && !TrimBlanks(record.fields[*column]).empty()) {
      return false;
    }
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
    const CsvRecords split = SplitRecords(bytes, separator);
    const std::optional<Layout> layout = LayoutOf(split, separator);
    if (!layout) continue;
    if (split.unclosedQuoteLine) {
      return StatementError{*split.unclosedQuoteLine, "a quote not closed"};
    }
    const bool decimalComma = separator == ';';
    int balanceRows = 0;
    std::vector<UndatedLine> rows;
    for (size_t r = layout->first; r < split.records.size(); ++r) {
      const CsvRecord& record = split.records[r];
      if (IsBlankRecord(record)) continue;
      if (IsBalanceRow(record, layout->columns)) {
        ++balanceRows;
        continue;
      }
      std::variant<UndatedLine, StatementError> line =
          LineOf(record, layout->columns, decimalComma);
      if (auto* error = std::get_if<StatementError>(&line)) return *error;
      rows.push_back(std::move(std::get<UndatedLine>(line)));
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
