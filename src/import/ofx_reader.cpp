#include "import/ofx_reader.h"

#include <fcntl.h>
#include <libofx/libofx.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "console/ascii_case.h"
#include "import/statement_text.h"

namespace kavel {
namespace {

// How long libofx may take before the child is given up.
constexpr unsigned kParseSeconds = 30;

std::string UpperText(std::string_view text) { return UpperAscii(text); }

int LineAt(std::string_view bytes, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// One <STMTTRN> of the file as the raw text holds it, to name lines, to check what libofx
// would read silently wrong (an amount with a thousands separator reads as its first group),
// and to read the transactions of a file libofx's strict DTD drops.
struct RawTransaction {
  size_t start = 0;
  int line = 0;  // of `start`
  std::optional<size_t> amountAt;
  std::optional<std::string> date, amount, checkNumber, refNumber, name, memo, fitId;
};

// The value of the first <TAG> of a block: up to the next tag or line end, blanks trimmed, the
// five XML entities decoded. `upper` is the block upper-cased, `original` the same bytes.
std::optional<std::string> ElementValue(std::string_view upper, std::string_view original,
                                        std::string_view tag, size_t* at = nullptr) {
  const size_t found = upper.find(tag);
  if (found == std::string_view::npos) return std::nullopt;
  if (at) *at = found;
  const size_t begin = found + tag.size();
  size_t end = original.find_first_of("<\r\n", begin);
  if (end == std::string_view::npos) end = original.size();
  std::string_view value = original.substr(begin, end - begin);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    bool decoded = false;
    if (value[i] == '&') {
      for (const auto& [entity, character] : {std::pair{"&amp;", '&'},
                                              {"&lt;", '<'},
                                              {"&gt;", '>'},
                                              {"&quot;", '"'},
                                              {"&apos;", '\''}}) {
        if (value.substr(i).starts_with(entity)) {
          text += character;
          i += std::string_view(entity).size() - 1;
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) text += value[i];
  }
  return text;
}

std::vector<RawTransaction> RawTransactions(std::string_view bytes, const std::string& upper) {
  std::vector<RawTransaction> found;
  constexpr std::string_view kOpen = "<STMTTRN>";
  for (size_t at = upper.find(kOpen); at != std::string::npos; at = upper.find(kOpen, at + 1)) {
    RawTransaction raw;
    raw.start = at;
    // Lines are counted on from the transaction before, so a long file is read once.
    raw.line = found.empty()
                   ? LineAt(bytes, at)
                   : found.back().line +
                         (LineAt(bytes.substr(found.back().start), at - found.back().start) - 1);
    size_t end = std::min(upper.find("</STMTTRN>", at), upper.find(kOpen, at + 1));
    if (end == std::string::npos) end = upper.size();
    const std::string_view block = std::string_view(upper).substr(at, end - at);
    const std::string_view original = bytes.substr(at, end - at);
    size_t amountAt = 0;
    raw.amount = ElementValue(block, original, "<TRNAMT>", &amountAt);
    if (raw.amount) raw.amountAt = at + amountAt;
    raw.date = ElementValue(block, original, "<DTPOSTED>");
    raw.checkNumber = ElementValue(block, original, "<CHECKNUM>");
    raw.refNumber = ElementValue(block, original, "<REFNUM>");
    raw.name = ElementValue(block, original, "<NAME>");
    raw.memo = ElementValue(block, original, "<MEMO>");
    raw.fitId = ElementValue(block, original, "<FITID>");
    found.push_back(std::move(raw));
  }
  return found;
}

// "YYYYMMDD..." as the register's date, "?" when it is none the register can hold.
std::string RawDate(std::string_view text) {
  if (text.size() < 8) return "?";
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  size_t at = 0;
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < widths[p]; ++k, ++at) {
      if (text[at] < '0' || text[at] > '9') return "?";
      parts[p] = parts[p] * 10 + (text[at] - '0');
    }
  }
  return RegisterDate(parts[0], parts[1], parts[2]).value_or("?");
}

// An OFX amount: a sign, digits, and a point or a comma before the decimals; nothing else.
bool IsOfxAmount(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digits = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// What the child sends back: fields as "<length>:<bytes>", a record per transaction ("T")
// and per statement ("S").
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

std::string DateField(int valid, time_t when) {
  if (!valid) return "";
  struct tm parts {};
  // libofx gives the posted day at a fixed hour of universal time, whatever the zone written.
  if (!gmtime_r(&when, &parts)) return "";
  return RegisterDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday).value_or("?");
}

std::string AmountField(int valid, double amount) {
  if (!valid || !std::isfinite(amount) || std::fabs(amount) > 9e12) return "";
  return std::to_string(std::llround(amount * 100));
}

int OnTransaction(const OfxTransactionData data, void* out) {
  std::string& text = *static_cast<std::string*>(out);
  text += 'T';
  PutField(text, DateField(data.date_posted_valid, data.date_posted));
  PutField(text, AmountField(data.amount_valid, data.amount));
  PutField(text, data.check_number_valid ? data.check_number : "");
  PutField(text, data.reference_number_valid ? data.reference_number : "");
  PutField(text, data.name_valid ? data.name : "");
  PutField(text, data.memo_valid ? data.memo : "");
  PutField(text, data.fi_id_valid ? data.fi_id : "");
  return 0;
}

int OnStatement(const OfxStatementData data, void* out) {
  std::string& text = *static_cast<std::string*>(out);
  text += 'S';
  PutField(text, AmountField(data.ledger_balance_valid, data.ledger_balance));
  PutField(text, DateField(data.ledger_balance_date_valid, data.ledger_balance_date));
  return 0;
}

void Silence() {
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
  ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
  ofx_ERROR_msg = ofx_show_position = 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The child: the statement in an anonymous memory file that libofx opens by its /proc name,
// the callbacks' records written to `out`. Never returns.
[[noreturn]] void ParseInChild(std::string_view bytes, int out) {
  alarm(kParseSeconds);
  const int nowhere = ::open("/dev/null", O_RDWR);
  if (nowhere >= 0) {
    ::dup2(nowhere, STDIN_FILENO);
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
  }
  const int file = ::memfd_create("statement", 0);
  if (file < 0 || !WriteAll(file, bytes)) _exit(3);
  const std::string path = "/proc/self/fd/" + std::to_string(file);
  Silence();
  std::string records;
  LibofxContextPtr context = libofx_get_new_context();
  ofx_set_transaction_cb(context, OnTransaction, &records);
  ofx_set_statement_cb(context, OnStatement, &records);
  libofx_proc_file(context, path.c_str(), OFX);
  libofx_free_context(context);
  _exit(WriteAll(out, records) ? 0 : 3);
}

// The records libofx gave, or nothing when the child failed.
std::optional<std::string> ParseWithLibofx(std::string_view bytes) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    ParseInChild(bytes, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  std::string records;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    records.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return records;
}

}  // namespace

bool LooksLikeOfx(std::string_view bytes) {
  const std::string head = UpperText(bytes.substr(0, 4096));
  const size_t start = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start == std::string::npos) return false;
  if (head.compare(start, 10, "OFXHEADER:") == 0) return true;
  if (head.find("<?OFX") != std::string::npos) return true;
  return head.find("<OFX>") != std::string::npos;
}

StatementRead ReadOfx(std::string_view bytes) {
  const StatementError kUnreadable{0, "libofx could not read the OFX file"};
  const std::string upper = UpperText(bytes);
  const std::vector<RawTransaction> raw = RawTransactions(bytes, upper);
  for (const RawTransaction& transaction : raw) {
    if (!transaction.date) {
      return StatementError{transaction.line, "a transaction without a date"};
    }
    if (!transaction.amountAt) {
      return StatementError{transaction.line, "a transaction without an amount"};
    }
    if (!IsOfxAmount(*transaction.amount)) {
      return StatementError{LineAt(bytes, *transaction.amountAt), "an amount that cannot be read"};
    }
  }
  // What libofx read: seven fields per transaction, and the first statement's balance.
  std::vector<std::vector<std::string>> transactions;
  std::string balance, balanceDate;  // empty: none
  int statements = 0;
  if (const std::optional<std::string> records = ParseWithLibofx(bytes)) {
    std::string_view in = *records;
    while (!in.empty()) {
      const char kind = in.front();
      in.remove_prefix(1);
      std::vector<std::string> fields;
      for (int i = 0; i < (kind == 'S' ? 2 : 7); ++i) {
        std::optional<std::string> field = TakeField(in);
        if ((kind != 'S' && kind != 'T') || !field) return kUnreadable;
        fields.push_back(std::move(*field));
      }
      if (kind == 'T') {
        transactions.push_back(std::move(fields));
      } else if (++statements == 1) {
        balance = fields[0];
        balanceDate = fields[1];
      }
    }
  }
  // A file that breaks the OFX DTD somewhere libofx cares (a missing status or account
  // element) loses transactions there; a file that is whole is then read as its tags say.
  if (transactions.size() < raw.size()) {
    if (upper.find("</OFX>") == std::string::npos) {
      return StatementError{raw[transactions.size()].line, "a transaction that cannot be read"};
    }
    transactions.clear();
    for (const RawTransaction& r : raw) {
      const std::string& amount = *r.amount;
      const bool comma = amount.find(',') != std::string::npos;
      const std::optional<int64_t> cents = ParseStatementAmount(amount, comma);
      transactions.push_back({RawDate(*r.date), cents ? std::to_string(*cents) : "",
                              r.checkNumber.value_or(""), r.refNumber.value_or(""),
                              r.name.value_or(""), r.memo.value_or(""), r.fitId.value_or("")});
    }
    const size_t ledger = upper.find("<LEDGERBAL>");
    statements = ledger == std::string::npos                                  ? 0
                 : upper.find("<LEDGERBAL>", ledger + 1) == std::string::npos ? 1
                                                                              : 2;
    balance.clear();
    balanceDate.clear();
    if (statements == 1) {
      size_t end = upper.find("</LEDGERBAL>", ledger);
      if (end == std::string::npos) end = upper.size();
      const std::string_view block = std::string_view(upper).substr(ledger, end - ledger);
      const std::string_view original = bytes.substr(ledger, end - ledger);
      const std::optional<std::string> amount = ElementValue(block, original, "<BALAMT>");
      const std::optional<int64_t> cents =
          amount ? ParseStatementAmount(*amount, amount->find(',') != std::string::npos)
                 : std::nullopt;
      if (cents) balance = std::to_string(*cents);
      if (const std::optional<std::string> date = ElementValue(block, original, "<DTASOF>")) {
        balanceDate = RawDate(*date);
      }
    }
  }

  Statement statement;
  for (size_t index = 0; index < transactions.size(); ++index) {
    const std::vector<std::string>& fields = transactions[index];
    const int line = index < raw.size() ? raw[index].line : 0;
    if (fields[0].empty() || fields[0] == "?") {
      return StatementError{line, "a date that is no day of 1969 to 2068"};
    }
    if (fields[1].empty()) return StatementError{line, "an amount that cannot be read"};
    StatementLine statementLine;
    statementLine.fileLine = line;
    statementLine.date = fields[0];
    statementLine.cents = std::stoll(fields[1]);
    statementLine.chequeNo = ParseChequeNumber(fields[2]);
    if (!statementLine.chequeNo) statementLine.chequeNo = ParseChequeNumber(fields[3]);
    statementLine.name = CleanStatementText(fields[4]);
    statementLine.memo = CleanStatementText(fields[5]);
    statementLine.fitId = CleanStatementText(fields[6]);
    statement.lines.push_back(std::move(statementLine));
  }
  if (statements == 1 && !balance.empty()) {
    statement.ledgerBalanceCents = std::stoll(balance);
    if (balanceDate != "?") statement.ledgerBalanceDate = balanceDate;
  }
  return statement;
}

}  // namespace kavel
