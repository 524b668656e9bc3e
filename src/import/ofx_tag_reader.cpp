/*
 * Scans an OFX file's bytes once, from tag to tag, and collects its transactions, first ledger
 * balance, first account and first error status as text. A tag is either a known aggregate, which
 * goes on a stack of open ones, or a value, which is stored according to the aggregates open
 * around it. Closing tags pop the stack and unknown ones change nothing, so SGML values without
 * end tags and XML values with them take the same path. The first refusal ends the scan and is
 * returned instead of the tags collected so far.
 */
#include "import/ofx_tag_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/ascii_case.h"
#include "import/statement_text.h"

namespace kavel {
namespace {

// The aggregates the reader keeps track of; any other tag is a value or is passed over.
enum class Aggregate {
  kOfx,
  kTransactionList,
  kTransaction,
  kLedgerBalance,
  kAccountFrom,
  kOther,  // the rest of a bank or card statement's frame
};

struct KnownAggregate {
  std::string_view name;
  Aggregate kind;
};

// A tag missing here is handled as a value, so it never goes on the stack and its children count
// as belonging to the aggregate around it. A value's tag must not be listed: SGML gives it no end
// tag, so it would stay open over its siblings and hide their real parent from TakeValue. Names
// are in upper case, as AggregateNamed compares them exactly.
constexpr std::array<KnownAggregate, 26> kAggregates = {{
    {"OFX", Aggregate::kOfx},
    {"BANKTRANLIST", Aggregate::kTransactionList},
    {"STMTTRN", Aggregate::kTransaction},
    {"LEDGERBAL", Aggregate::kLedgerBalance},
    {"BANKACCTFROM", Aggregate::kAccountFrom},
    {"CCACCTFROM", Aggregate::kAccountFrom},
    {"SIGNONMSGSRSV1", Aggregate::kOther},
    {"SONRS", Aggregate::kOther},
    {"STATUS", Aggregate::kOther},
    {"FI", Aggregate::kOther},
    {"BANKMSGSRSV1", Aggregate::kOther},
    {"CREDITCARDMSGSRSV1", Aggregate::kOther},
    {"STMTTRNRS", Aggregate::kOther},
    {"CCSTMTTRNRS", Aggregate::kOther},
    {"STMTRS", Aggregate::kOther},
    {"CCSTMTRS", Aggregate::kOther},
    {"AVAILBAL", Aggregate::kOther},
    {"BALLIST", Aggregate::kOther},
    {"BAL", Aggregate::kOther},
    {"PAYEE", Aggregate::kOther},
    {"BANKACCTTO", Aggregate::kOther},
    {"CCACCTTO", Aggregate::kOther},
    {"CURRENCY", Aggregate::kOther},
    {"ORIGCURRENCY", Aggregate::kOther},
    {"IMAGEDATA", Aggregate::kOther},
    {"MKTGINFO", Aggregate::kOther},
}};

// Longer names are no OFX tag this reader knows.
constexpr size_t kMaxTagName = 32;

std::optional<Aggregate> AggregateNamed(std::string_view upperName) {
  for (const KnownAggregate& known : kAggregates) {
    if (known.name == upperName) return known.kind;
  }
  return std::nullopt;
}

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_';
}

// "&#39;" or "&#x27;" at the start of `text` as its character, `*at` moved to its ";".
// Only ASCII: a wider character's bytes would depend on the file's code page.
std::optional<char> CharacterReference(std::string_view text, size_t* at) {
  if (!text.starts_with("&#")) return std::nullopt;
  const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
  unsigned code = 0;
  size_t i = hex ? 3 : 2;
  const size_t digitsStart = i;
  // Six digits at most keep `code` from overflowing. With a seventh, as in "&#0000039;", the loop
  // stops on a digit instead of ";" and the text stays as written.
  for (; i < text.size() && i < digitsStart + 6; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'          ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
    if (digit < 0) break;
    // For "&#x27;" the code goes 2, then 2 * 16 + 7 = 39, the apostrophe, and `i` stops at 5, on
    // the ";".
    code = code * (hex ? 16 : 10) + static_cast<unsigned>(digit);
  }
  if (i == digitsStart || i >= text.size() || text[i] != ';' || code == 0 || code > 127) {
    return std::nullopt;
  }
  *at += i;
  return static_cast<char>(code);
}

// The text after a tag up to the next tag or line end, blanks trimmed, the five XML entities
// and ASCII character references decoded.
std::string ValueAt(std::string_view bytes, size_t at) {
  size_t end = bytes.find_first_of("<\r\n", at);
  if (end == std::string_view::npos) end = bytes.size();
  const std::string_view value = TrimBlanks(bytes.substr(at, end - at));
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    bool decoded = false;
    if (value[i] == '&') {
      // Decoded text is not scanned again: "&amp;lt;" gives "&", then `i` steps past the entity
      // and "lt;" is copied, so the result is "&lt;" and not "<".
      for (const auto& [entity, character] : {std::pair{"&amp;", '&'},
                                              {"&lt;", '<'},
                                              {"&gt;", '>'},
                                              {"&quot;", '"'},
                                              {"&apos;", '\''}}) {
        if (value.substr(i).starts_with(entity)) {
          text += character;
          i += std::strlen(entity) - 1;
          decoded = true;
          break;
        }
      }
    }
    if (!decoded && value[i] == '&') {
      // On success `i` is left on the ";", which the loop's ++i then passes. On failure it is
      // unchanged and the "&" is copied like any other character.
      if (const std::optional<char> character = CharacterReference(value.substr(i), &i)) {
        text += *character;
        decoded = true;
      }
    }
    if (!decoded) text += value[i];
  }
  return text;
}

// An aggregate whose closing tag has not come yet. `name` points into the file's bytes and is used
// for messages; `upper` is what closing tags are matched against.
struct Open {
  Aggregate kind;
  std::string upper;
  std::string_view name;  // as written
  int line;
};

// A statement nests a few levels deep; a file nesting deeper is refused, which also keeps
// each closing tag's search of the open aggregates short.
constexpr size_t kMaxDepth = 32;

// Holds the state of one scan. The bytes are not copied, so they must outlive the reader, and Read
// moves the result out, so a reader serves for one call.
class TagReader {
 public:
  explicit TagReader(std::string_view bytes) : bytes_(bytes) {}

  std::variant<OfxTags, StatementError> Read() {
    while (at_ < bytes_.size()) {
      const size_t less = bytes_.find('<', at_);
      if (less == std::string_view::npos) break;
      MoveTo(less);
      // TakeTag moves at least one byte past the "<" on each path without an error, which is what
      // makes this loop end.
      if (std::optional<StatementError> error = TakeTag()) return *error;
    }
    if (!ofxSeen_) return StatementError{0, "no <OFX> element"};
    if (!open_.empty()) {
      // An open transaction is reported before the innermost aggregate: a file cut off inside a
      // transaction's <PAYEE> names the line of its <STMTTRN>.
      for (const Open& aggregate : open_) {
        if (aggregate.kind == Aggregate::kTransaction) {
          return StatementError{aggregate.line, "the statement ends inside a transaction"};
        }
      }
      const Open& innermost = open_.back();
      return StatementError{innermost.line,
                            "the statement ends inside <" + std::string(innermost.name) + ">"};
    }
    return std::move(tags_);
  }

 private:
  // Moves to `to`, counting the line ends passed (LF, CR LF and a CR alone each one).
  void MoveTo(size_t to) {
    for (; at_ < to; ++at_) {
      const char c = bytes_[at_];
      // A CR before LF is skipped and its LF counted, so "a\r\nb\rc" passes two line ends, not
      // three.
      if (c == '\n' || (c == '\r' && (at_ + 1 >= bytes_.size() || bytes_[at_ + 1] != '\n'))) {
        ++line_;
      }
    }
  }

  // At a '<': reads one tag and acts on it, or passes the '<' over when it starts none.
  std::optional<StatementError> TakeTag() {
    const size_t start = at_;
    size_t i = start + 1;
    if (i < bytes_.size() && (bytes_[i] == '?' || bytes_[i] == '!')) {
      // A processing instruction, a declaration or a comment: passed over whole.
      const size_t close = bytes_.find('>', i);
      MoveTo(close == std::string_view::npos ? bytes_.size() : close + 1);
      return std::nullopt;
    }
    const bool closing = i < bytes_.size() && bytes_[i] == '/';
    if (closing) ++i;
    const size_t nameStart = i;
    while (i < bytes_.size() && IsNameCharacter(bytes_[i])) ++i;
    while (i < bytes_.size() && (bytes_[i] == ' ' || bytes_[i] == '\t')) ++i;
    const size_t nameLength = i - nameStart;
    // A "<" in running text, as in "A < B", has no name followed by ">" and only that one
    // character is passed, so a real tag right after it is still found.
    if (i >= bytes_.size() || bytes_[i] != '>' || nameLength == 0) {
      MoveTo(start + 1);
      return std::nullopt;
    }
    const std::string_view name = TrimBlanks(bytes_.substr(nameStart, nameLength));
    const int line = line_;
    // Leaves `at_` on the first byte after the ">", where TakeValue expects the value to start.
    MoveTo(i + 1);
    if (name.size() > kMaxTagName) return std::nullopt;
    const std::string upper = UpperAscii(name);
    if (closing) {
      Close(upper);
      return std::nullopt;
    }
    return OpenTag(upper, name, line);
  }

  void Close(std::string_view upper) {
    const std::optional<Aggregate> kind = AggregateNamed(upper);
    if (!kind) return;  // a value's end tag (XML), or an aggregate not followed
    // Searches from the innermost outwards and drops whatever was left open inside the match: with
    // OFX, STMTTRN and PAYEE open, </STMTTRN> matches at depth 2 and only OFX stays. A closing tag
    // that matches nothing open is ignored.
    for (size_t depth = open_.size(); depth > 0; --depth) {
      if (open_[depth - 1].upper == upper) {
        // Compared only at the closing tag, when both bank id and account number have been read. A
        // later block that repeats the first account is accepted, and the first that differs gives
        // the line.
        if (*kind == Aggregate::kAccountFrom && accounts_ > 1 && !tags_.otherAccountLine &&
            (bankId_ != tags_.bankId || accountId_ != tags_.accountId)) {
          tags_.otherAccountLine = open_[depth - 1].line;
        }
        open_.resize(depth - 1);
        return;
      }
    }
  }

  bool Inside(Aggregate kind) const {
    return std::any_of(open_.begin(), open_.end(),
                       [&](const Open& aggregate) { return aggregate.kind == kind; });
  }

  std::optional<StatementError> OpenTag(const std::string& upper, std::string_view name, int line) {
    // Taken before an unclosed transaction is popped, so a <STMTTRN> that follows one sees that
    // transaction here and not the list.
    const Aggregate top = open_.empty() ? Aggregate::kOther : open_.back().kind;
    // A misspelt <STMTTRN> would otherwise pass as an unknown value, and its transaction would be
    // lost without a word.
    if (top == Aggregate::kTransactionList && upper != "STMTTRN" && upper != "DTSTART" &&
        upper != "DTEND") {
      return StatementError{line, "<" + std::string(name) +
                                      "> in the transaction list, which holds only transactions"};
    }
    if (const std::optional<Aggregate> kind = AggregateNamed(upper)) {
      if (*kind == Aggregate::kTransaction) {
        // A transaction not closed ends where the next one starts.
        for (size_t depth = open_.size(); depth > 0; --depth) {
          if (open_[depth - 1].kind == Aggregate::kTransaction) {
            open_.resize(depth - 1);
            break;
          }
        }
        // Checked before adding, so exactly kMaxStatementLines transactions are accepted and the
        // next one is refused at its own line.
        if (tags_.transactions.size() == kMaxStatementLines) return TooManyStatementLines(line);
        tags_.transactions.emplace_back();
        tags_.transactions.back().line = line;
      }
      if (*kind == Aggregate::kOfx) ofxSeen_ = true;
      if (*kind == Aggregate::kLedgerBalance) ++tags_.ledgerBalances;
      if (*kind == Aggregate::kAccountFrom) {
        ++accounts_;
        // Without clearing, an account that gives no BANKID would be compared using the one before
        // it.
        bankId_.clear();
        accountId_.clear();
      }
      if (open_.size() >= kMaxDepth) {
        return StatementError{line, "aggregates nested deeper than any statement's"};
      }
      open_.push_back({*kind, upper, name, line});
      return std::nullopt;
    }
    TakeValue(upper, top);
    return std::nullopt;
  }

  void TakeValue(const std::string& upper, Aggregate top) {
    // The first value with text stays; an empty one may still be replaced by a later tag of the
    // same name.
    const auto keep = [&](std::string& field) {
      if (field.empty()) field = ValueAt(bytes_, at_);
    };
    // The first tag stays even when its value is empty, so an unset field means the tag was
    // absent.
    const auto keepOnce = [&](std::optional<std::string>& field) {
      if (!field) field = ValueAt(bytes_, at_);
    };
    // Looks at the whole stack, not just its top, so a NAME inside a transaction's <PAYEE> is
    // taken as the transaction's name if it has none yet.
    if (Inside(Aggregate::kTransaction) && !tags_.transactions.empty()) {
      OfxTagTransaction& transaction = tags_.transactions.back();
      if (upper == "TRNTYPE") keep(transaction.type);
      if (upper == "DTPOSTED") keepOnce(transaction.date);
      if (upper == "TRNAMT") keepOnce(transaction.amount);
      if (upper == "CHECKNUM") keep(transaction.checkNumber);
      if (upper == "REFNUM") keep(transaction.refNumber);
      if (upper == "NAME") keep(transaction.name);
      if (upper == "MEMO") keep(transaction.memo);
      if (upper == "FITID") keep(transaction.fitId);
    } else if (!open_.empty() && open_.back().upper == "STATUS") {
      if (upper == "SEVERITY" && !tags_.errorStatusLine &&
          UpperAscii(ValueAt(bytes_, at_)) == "ERROR") {
        tags_.errorStatusLine = open_.back().line;
      }
      // Relies on SEVERITY coming before MESSAGE, since the line it compares with is set there.
      if (upper == "MESSAGE" && tags_.errorStatusLine == open_.back().line)
        keep(tags_.errorMessage);
    } else if (top == Aggregate::kLedgerBalance && tags_.ledgerBalances == 1) {
      // Values of a second or later balance are not stored; only their aggregates are counted.
      if (upper == "BALAMT") keepOnce(tags_.balanceAmount);
      if (upper == "DTASOF") keepOnce(tags_.balanceDate);
    } else if (top == Aggregate::kAccountFrom) {
      // The first account goes straight into the result, later ones into the scratch fields that
      // Close compares with it.
      if (upper == "BANKID") keep(accounts_ == 1 ? tags_.bankId : bankId_);
      if (upper == "ACCTID") keep(accounts_ == 1 ? tags_.accountId : accountId_);
    }
  }

  std::string_view bytes_;
  // Changed only through MoveTo, which keeps `line_` in step with it.
  size_t at_ = 0;
  int line_ = 1;
  std::vector<Open> open_;
  bool ofxSeen_ = false;
  int accounts_ = 0;
  std::string bankId_, accountId_;  // of the account "from" after the first
  OfxTags tags_;
};

}  // namespace

std::variant<OfxTags, StatementError> ReadOfxTags(std::string_view bytes) {
  return TagReader(bytes).Read();
}

}  // namespace kavel
