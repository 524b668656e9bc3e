#include "import/ofx_reader.h"

#include <libofx/libofx.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/child_process.h"
#include "account/write_all.h"
#include "console/ascii_case.h"
#include "import/ofx_tag_reader.h"
#include "import/statement_text.h"

namespace kavel {
namespace {

constexpr size_t kTransactionFields = 5;  // cheque number, reference, name, memo, FITID

void PutField(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

std::optional<std::string> TakeField(std::string_view& in) {
  const size_t colon = in.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 9) return std::nullopt;
  size_t length = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (in[i] < '0' || in[i] > '9') return std::nullopt;
    length = length * 10 + static_cast<size_t>(in[i] - '0');
  }
  if (in.size() - colon - 1 < length) return std::nullopt;
  std::string field(in.substr(colon + 1, length));
  in.remove_prefix(colon + 1 + length);
  return field;
}

// The records as the child wrote them; nothing when they are not whole.
std::optional<OfxRecords> TakeRecords(std::string_view in) {
  OfxRecords records;
  while (!in.empty()) {
    const char kind = in.front();
    in.remove_prefix(1);
    const size_t count = kind == 'T' ? kTransactionFields : kind == 'A' ? 2 : 0;
    if (count == 0) return std::nullopt;
    std::vector<std::string> fields;
    for (size_t i = 0; i < count; ++i) {
      std::optional<std::string> field = TakeField(in);
      if (!field) return std::nullopt;
      fields.push_back(std::move(*field));
    }
    if (kind == 'T') {
      records.transactions.push_back(std::move(fields));
    } else if (!records.accountSeen) {
      records.accountSeen = true;
      records.bankId = std::move(fields[0]);
      records.accountNumber = std::move(fields[1]);
    }
  }
  return records;
}

int OnTransaction(const OfxTransactionData data, void* out) {
  PutOfxTransaction(
      *static_cast<std::string*>(out),
      {data.check_number_valid ? data.check_number : "",
       data.reference_number_valid ? data.reference_number : "", data.name_valid ? data.name : "",
       data.memo_valid ? data.memo : "", data.fi_id_valid ? data.fi_id : ""});
  return 0;
}

int OnAccount(const OfxAccountData data, void* out) {
  PutOfxAccount(*static_cast<std::string*>(out), data.bank_id_valid ? data.bank_id : "",
                data.account_number_valid ? data.account_number : "");
  return 0;
}

void Silence() {
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
  ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
  ofx_ERROR_msg = ofx_show_position = 0;
}

// "YYYYMMDD..." as the register's date: nothing when it is none the register can hold.
std::optional<std::string> OfxDate(std::string_view text, bool* unreadable) {
  *unreadable = text.size() < 8;
  if (*unreadable) return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  size_t at = 0;
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < widths[p]; ++k, ++at) {
      if (text[at] < '0' || text[at] > '9') {
        *unreadable = true;
        return std::nullopt;
      }
      parts[p] = parts[p] * 10 + (text[at] - '0');
    }
  }
  return RegisterDate(parts[0], parts[1], parts[2]);
}

// An OFX amount: a sign, digits, and a point or a comma before the decimals; nothing else.
std::optional<int64_t> OfxAmount(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  bool seen = false;
  bool point = false;
  bool comma = false;
  for (const char c : digits) {
    if (c >= '0' && c <= '9') {
      seen = true;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
      comma = c == ',';
    } else {
      return std::nullopt;
    }
  }
  if (!seen) return std::nullopt;
  return ParseStatementAmount(text, comma);
}

// A name or memo: libofx's, unless the file's own bytes go beyond ASCII. Banks write UTF-8
// under a CHARSET:1252 header and the reverse; libofx converts by the header, which garbles
// the one and cuts the other at its first such byte, while the bytes show their code page.
std::string_view BankText(std::string_view libofx, std::string_view file) {
  const bool beyondAscii = std::any_of(
      file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii ? file : libofx;
}

// What libofx gave, when it is the answer; else the reason the tags were read instead.
struct LibofxAnswer {
  std::optional<OfxRecords> records;
  std::string note;
  bool stopped = false;
};

// Whether libofx's i-th record is the file's i-th transaction: its FITID and cheque number
// the same. Transactions whose end tags are missing come from libofx in another order.
bool SameTransactions(const OfxRecords& records, const std::vector<OfxTagTransaction>& tags) {
  for (size_t i = 0; i < tags.size(); ++i) {
    const std::vector<std::string>& fields = records.transactions[i];
    if (CleanStatementText(fields[0]) != CleanStatementText(tags[i].checkNumber) ||
        CleanStatementText(fields[4]) != CleanStatementText(tags[i].fitId)) {
      return false;
    }
  }
  return true;
}

LibofxAnswer AskLibofx(std::string_view bytes, const std::vector<OfxTagTransaction>& tags,
                       const OfxReading& reading) {
  const size_t transactionsInFile = tags.size();
  LibofxAnswer answer;
  const auto step = reading.libofx ? reading.libofx : RunLibofx;
  std::optional<ChildProcess> child =
      ChildProcess::Start({.direction = ChildProcess::Direction::kFromChild,
                           .body =
                               [&](int fd) {
                                 step(bytes, fd);
                                 ::_exit(0);
                               },
                           .privateTemporaryDirectory = true});
  if (!child) {
    answer.note = "read by its tags: libofx could not be started";
    return answer;
  }
  std::string output;
  // The records are smaller than the file they come from; more is no answer.
  const size_t limit = bytes.size() * 2 + 65536;
  switch (child->ReadAll(output, limit, reading.deadline, reading.stopRequested)) {
    case ChildProcess::Outcome::kFinished:
      break;
    case ChildProcess::Outcome::kStopped:
      answer.stopped = true;
      return answer;
    case ChildProcess::Outcome::kTimedOut: {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(reading.deadline);
      answer.note = "read by its tags: libofx did not finish in " +
                    (seconds.count() > 0 ? std::to_string(seconds.count()) + " s"
                                         : std::to_string(reading.deadline.count()) + " ms");
      return answer;
    }
    case ChildProcess::Outcome::kFailed:
      answer.note = "read by its tags: libofx failed";
      return answer;
  }
  std::optional<OfxRecords> records = TakeRecords(output);
  if (!records) {
    answer.note = "read by its tags: libofx failed";
    return answer;
  }
  const size_t kept = records->transactions.size();
  if (kept < transactionsInFile) {
    answer.note = "read by its tags: libofx kept " + std::to_string(kept) + " of " +
                  std::to_string(transactionsInFile) + " transactions";
    return answer;
  }
  if (kept > transactionsInFile) {  // more than the file's <STMTTRN>: not the file's own
    answer.note = "read by its tags: libofx gave " + std::to_string(kept) + " transactions for " +
                  std::to_string(transactionsInFile);
    return answer;
  }
  if (!SameTransactions(*records, tags)) {
    answer.note = "read by its tags: libofx gave the transactions out of the file's order";
    return answer;
  }
  answer.records = std::move(records);
  return answer;
}

}  // namespace

void PutOfxTransaction(std::string& out, const std::vector<std::string_view>& fields) {
  out += 'T';
  for (size_t i = 0; i < kTransactionFields; ++i) PutField(out, i < fields.size() ? fields[i] : "");
}

void PutOfxAccount(std::string& out, std::string_view bankId, std::string_view accountNumber) {
  out += 'A';
  PutField(out, bankId);
  PutField(out, accountNumber);
}

void RunLibofx(std::string_view bytes, int fd) {
  // libofx reads a file by its name: an anonymous memory file, named through /proc. Its own
  // copy goes to TMPDIR, the child's private directory.
  const int file = ::memfd_create("statement", 0);
  if (file < 0 || !WriteAll(file, bytes)) ::_exit(3);
  const std::string path = "/proc/self/fd/" + std::to_string(file);
  Silence();
  std::string records;
  LibofxContextPtr context = libofx_get_new_context();
  ofx_set_transaction_cb(context, OnTransaction, &records);
  ofx_set_account_cb(context, OnAccount, &records);
  libofx_proc_file(context, path.c_str(), OFX);
  libofx_free_context(context);
  ::_exit(WriteAll(fd, records) ? 0 : 3);
}

bool LooksLikeOfx(std::string_view bytes) {
  const std::string head = UpperAscii(bytes.substr(0, 4096));
  const size_t start = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start == std::string::npos) return false;
  if (head.compare(start, 10, "OFXHEADER:") == 0) return true;
  if (head.find("<?OFX") != std::string::npos) return true;
  return head.find("<OFX>") != std::string::npos;
}

StatementRead ReadOfx(std::string_view bytes, const OfxReading& reading) {
  std::variant<OfxTags, StatementError> read = ReadOfxTags(bytes);
  if (auto* error = std::get_if<StatementError>(&read)) return std::move(*error);
  const OfxTags& tags = std::get<OfxTags>(read);
  // An error in place of a statement is no empty month: the bank did not send it.
  if (tags.errorStatusLine) {
    const std::string message = CleanStatementText(tags.errorMessage);
    return StatementError{*tags.errorStatusLine,
                          "the bank sent an error instead of a statement" +
                              (message.empty() ? std::string() : " (" + message + ")")};
  }
  // The register is one account: another's transactions would be added to it as its own.
  if (tags.otherAccountLine) {
    return StatementError{*tags.otherAccountLine, "a statement of another account too"};
  }

  // Dates and amounts are taken as the bank wrote them, before libofx makes one of any text.
  Statement statement;
  statement.lines.reserve(tags.transactions.size());
  for (const OfxTagTransaction& transaction : tags.transactions) {
    const int line = transaction.line;
    if (!transaction.date) return StatementError{line, "a transaction without a date"};
    if (!transaction.amount) return StatementError{line, "a transaction without an amount"};
    bool unreadable = false;
    const std::optional<std::string> date = OfxDate(*transaction.date, &unreadable);
    if (!date) {
      return StatementError{line, unreadable ? "a date that cannot be read"
                                             : "a date that is no day of 1969 to 2068"};
    }
    const std::optional<int64_t> cents = OfxAmount(*transaction.amount);
    if (!cents) return StatementError{line, "an amount that cannot be read"};
    StatementLine statementLine;
    statementLine.fileLine = line;
    statementLine.date = *date;
    statementLine.cents = *cents;
    statement.lines.push_back(std::move(statementLine));
  }
  if (tags.ledgerBalances == 1 && tags.balanceAmount) {
    statement.ledgerBalanceCents = OfxAmount(*tags.balanceAmount);
    bool unreadable = false;
    if (statement.ledgerBalanceCents && tags.balanceDate) {
      statement.ledgerBalanceDate = OfxDate(*tags.balanceDate, &unreadable).value_or("");
    }
  }

  LibofxAnswer answer = AskLibofx(bytes, tags.transactions, reading);
  if (answer.stopped) return StatementError{0, "the reading was stopped", true};
  statement.readerNote = answer.note;
  const bool libofxAccount = answer.records && answer.records->accountSeen;
  const std::string bankId =
      CleanStatementText(libofxAccount ? answer.records->bankId : tags.bankId);
  const std::string accountNumber =
      CleanStatementText(libofxAccount ? answer.records->accountNumber : tags.accountId);
  if (!bankId.empty() || !accountNumber.empty()) statement.accountId = bankId + "/" + accountNumber;
  for (size_t i = 0; i < statement.lines.size(); ++i) {
    StatementLine& line = statement.lines[i];
    const OfxTagTransaction& transaction = tags.transactions[i];
    const std::vector<std::string_view> texts =
        answer.records
            ? std::vector<std::string_view>(answer.records->transactions[i].begin(),
                                            answer.records->transactions[i].end())
            : std::vector<std::string_view>{transaction.checkNumber, transaction.refNumber,
                                            transaction.name, transaction.memo, transaction.fitId};
    line.chequeNo = ParseChequeNumber(texts[0]);
    // Many banks give every transaction a REFNUM, their own reference: it is a cheque's
    // number only on a cheque.
    if (!line.chequeNo && UpperAscii(transaction.type) == "CHECK") {
      line.chequeNo = ParseChequeNumber(texts[1]);
    }
    line.name = CleanStatementText(BankText(texts[2], transaction.name));
    line.memo = CleanStatementText(BankText(texts[3], transaction.memo));
    line.fitId = CleanStatementText(texts[4]);
  }
  return statement;
}

}  // namespace kavel
