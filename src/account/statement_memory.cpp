/*
 * Turns a StatementMemory into lines of text and back, and keeps that text in a file named after
 * the account. Saving runs from StatementMemoryText to ReplaceFileAtomically; loading runs from
 * ReadWholeFile to ParseStatementMemory, which picks a parser by each line's leading words.
 * Writers and parsers mirror each other, as Escaped and Unescaped do, so a change to the format
 * has to be made on both sides. Parsing is all or nothing: one bad line rejects the whole text,
 * and ReadStatementMemory then returns an empty memory.
 */
#include "account/statement_memory.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "account/file_commit.h"
#include "account/runtime_error.h"
#include "account/whole_file.h"

namespace kavel {
namespace {

constexpr std::string_view kFirstLine = "KAVEL statement memory";
constexpr std::string_view kLineWord = "line ";
constexpr std::string_view kReconciledWords = "last reconciled ";
// Unlike the words above, these end without a blank, because each run of numbers brings its own.
constexpr std::string_view kEntriesWords = "reconciled entries";
// An account holds at most 32,767 entries, each bound at most a few times; a bigger file is
// not one this program wrote.
constexpr size_t kMaxBytes = 16 << 20;

// Identities are the banks' own text: every byte that would break the line apart (blanks,
// control characters), every byte beyond ASCII and the escape itself are written as %XX.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte beyond ASCII would be negative, and the shift below would index
    // kHex out of range.
    const auto byte = static_cast<unsigned char>(c);
    // A blank becomes "%20" and '%' itself "%25", so a '%' in the output always starts an escape.
    if (byte <= ' ' || byte >= 0x7f || byte == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Takes capitals only, as Escaped writes them; -1 marks any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Escaped leaves no such byte bare, so finding one means the text is damaged or holds an extra
    // word.
    if (byte <= ' ' || byte >= 0x7f) return std::nullopt;
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be there: "%4" has size 2, and 0 + 2 >= 2 refuses it, while "%41" passes.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Steps onto the second digit; the loop's own increment then moves past it.
    i += 2;
  }
  return out;
}

// "$2335.94", "$-12.00": the amount as the register's messages write it.
std::string MoneyText(int64_t cents) {
  // The negation is done unsigned because the lowest int64_t has no positive counterpart. -1200
  // gives 1200, written as "$-12.00".
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : cents;
  char fraction[4];
  std::snprintf(fraction, sizeof fraction, ".%02u", static_cast<unsigned>(magnitude % 100));
  return (cents < 0 ? "$-" : "$") + std::to_string(magnitude / 100) + fraction;
}

std::optional<int64_t> ParseMoney(std::string_view text) {
  if (!text.starts_with('$')) return std::nullopt;
  text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  // Demands at least one digit before the point and exactly two characters after it. "$-12.00" is
  // "12.00" by now, with the point at 2 and size 5.
  if (dot == std::string_view::npos || dot == 0 || text.size() != dot + 3) return std::nullopt;
  uint64_t whole = 0;
  const char* end = text.data() + dot;
  const auto [stop, error] = std::from_chars(text.data(), end, whole);
  // The bound keeps the result within int64_t: 90,000,000,000,000,000 * 100 + 99 is still below
  // about 9.22e18. A second minus sign fails too, since from_chars takes none for an unsigned
  // number.
  if (error != std::errc() || stop != end || whole > 90'000'000'000'000'000ULL) {
    return std::nullopt;
  }
  const int high = text[dot + 1] - '0', low = text[dot + 2] - '0';
  if (high < 0 || high > 9 || low < 0 || low > 9) return std::nullopt;
  const auto cents = static_cast<int64_t>(whole * 100 + static_cast<uint64_t>(high * 10 + low));
  return negative ? -cents : cents;
}

// Checks the shape only, two digits between slashes; month and day ranges are not looked at.
bool IsDate(std::string_view text) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return false;
  for (const size_t i : {0, 1, 3, 4, 6, 7}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// The next blank-separated word of `rest`, taken from it.
std::string_view NextWord(std::string_view& rest) {
  const size_t blank = rest.find(' ');
  const std::string_view word = rest.substr(0, blank);
  rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
  return word;
}

// "line <SeqNo> <date> <amount> <identity>".
std::optional<BoundIdentity> ParseBinding(std::string_view rest) {
  BoundIdentity bound;
  const std::string_view seqNo = NextWord(rest);
  const auto [stop, error] =
      std::from_chars(seqNo.data(), seqNo.data() + seqNo.size(), bound.seqNo);
  // Comparing `stop` with the word's end refuses trailing characters, as in "12x", which
  // from_chars alone would accept as 12.
  if (seqNo.empty() || error != std::errc() || stop != seqNo.data() + seqNo.size()) {
    return std::nullopt;
  }
  const std::string_view date = NextWord(rest);
  if (!IsDate(date)) return std::nullopt;
  bound.date = date;
  const std::optional<int64_t> cents = ParseMoney(NextWord(rest));
  if (!cents || rest.empty()) return std::nullopt;
  bound.cents = *cents;
  // Takes all that is left: a further word would bring a bare blank, which Unescaped refuses.
  std::optional<std::string> identity = Unescaped(rest);
  if (!identity) return std::nullopt;
  bound.identity = std::move(*identity);
  return bound;
}

// "reconciled entries 1-10 12 14-17": runs of SeqNos as ranges, since years of verified
// entries are mostly one run.
std::string EntriesText(const std::vector<int32_t>& seqNos) {
  std::string text(kEntriesWords);
  for (size_t i = 0; i < seqNos.size();) {
    // Stretches `last` to the end of the run that starts at `i`: 1, 2, 3, 5 is written as " 1-3
    // 5". A run is found only where neighbours rise by one, so the list has to be ascending.
    size_t last = i;
    while (last + 1 < seqNos.size() && seqNos[last + 1] == seqNos[last] + 1) ++last;
    text += ' ';
    text += std::to_string(seqNos[i]);
    if (last > i) text += '-' + std::to_string(seqNos[last]);
    i = last + 1;
  }
  return text + "\n";
}

// A SeqNo is a 16-bit field, so ascending runs of them hold at most 65,536 numbers, whatever
// the file says.
std::optional<int32_t> ParseSeqNo(std::string_view word) {
  // The narrow type makes from_chars report 32768 as out of range.
  int16_t seqNo = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), seqNo);
  if (word.empty() || error != std::errc() || stop != word.data() + word.size()) {
    return std::nullopt;
  }
  return seqNo;
}

// Ascending runs, each after a blank, as EntriesText writes them.
std::optional<std::vector<int32_t>> ParseEntries(std::string_view rest) {
  std::vector<int32_t> seqNos;
  // With nothing after the words the result is an empty list, which is not the same as the nullopt
  // of a damaged line.
  while (!rest.empty()) {
    if (!rest.starts_with(' ')) return std::nullopt;
    rest.remove_prefix(1);
    const std::string_view word = rest.substr(0, rest.find(' '));
    // The blank after the word stays in `rest`, so the next round can insist on it.
    rest.remove_prefix(word.size());
    // The search skips the first character, which may be a minus sign: "-3--1" splits at index 2
    // into -3 and -1.
    const size_t dash = word.find('-', 1);
    const std::optional<int32_t> first = ParseSeqNo(word.substr(0, dash));
    const std::optional<int32_t> last =
        dash == std::string_view::npos ? first : ParseSeqNo(word.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    // Each run must start above the previous one's end, so no number comes twice and the list
    // stays within the 16-bit range.
    if (!seqNos.empty() && *first <= seqNos.back()) return std::nullopt;
    // The counter is wider than a SeqNo so that it can step past 32767 and end the loop.
    for (int32_t seqNo = *first; seqNo <= *last; ++seqNo) seqNos.push_back(seqNo);
  }
  return seqNos;
}

}  // namespace

std::string StatementMemoryName(const std::string& accountName) {
  const size_t slash = accountName.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = accountName.rfind('.');
  // A dot before `start` belongs to a directory, not to an extension: "a.d/BOOKS" becomes
  // "a.d/BOOKS.STM".
  std::string name = dot == std::string::npos || dot < start ? accountName + ".STM"
                                                             : accountName.substr(0, dot) + ".STM";
  // An account named "X.STM" (its extension cut off by the length rule) keeps its memory
  // beside it, never in itself.
  if (name == accountName) name += ".STM";
  return name;
}

std::string StatementMemoryText(const StatementMemory& memory) {
  std::string text = std::string(kFirstLine) + "\n";
  for (const BoundIdentity& bound : memory.identities) {
    text += std::string(kLineWord) + std::to_string(bound.seqNo) + " " + bound.date + " " +
            MoneyText(bound.cents) + " " + Escaped(bound.identity) + "\n";
  }
  if (memory.lastReconciled) {
    text += std::string(kReconciledWords) + memory.lastReconciled->date + " " +
            MoneyText(memory.lastReconciled->cents) + "\n";
    // This line must follow the reconciliation line, as the parser accepts it only then. An empty
    // list still writes its words, so it reads back as empty rather than absent.
    if (memory.lastReconciled->entries) text += EntriesText(*memory.lastReconciled->entries);
  }
  return text;
}

std::optional<StatementMemory> ParseStatementMemory(const std::string& text) {
  std::string_view rest = text;
  // Every line ends in a line feed: a file cut short in its last line is damaged.
  if (!rest.empty() && !rest.ends_with('\n')) return std::nullopt;
  StatementMemory memory;
  bool first = true;
  while (!rest.empty()) {
    // A line feed is always found: the text was checked to end in one, and removing whole lines
    // keeps that true.
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      if (line != kFirstLine) return std::nullopt;
      first = false;
    } else if (line.starts_with(kLineWord)) {
      std::optional<BoundIdentity> bound = ParseBinding(line.substr(kLineWord.size()));
      if (!bound) return std::nullopt;
      memory.identities.push_back(std::move(*bound));
    } else if (line.starts_with(kReconciledWords) && !memory.lastReconciled) {
      // Only one such line is accepted; a second fails the condition above and ends in the final
      // refusal.
      std::string_view words = line.substr(kReconciledWords.size());
      const std::string_view date = NextWord(words);
      const std::optional<int64_t> cents = ParseMoney(words);
      if (!IsDate(date) || !cents) return std::nullopt;
      // The entries stay unset until their own line turns up, as a memory without that line is
      // still valid.
      memory.lastReconciled = Reconciliation{std::string(date), *cents, {}};
    } else if (line.starts_with(kEntriesWords) && memory.lastReconciled &&
               !memory.lastReconciled->entries) {
      memory.lastReconciled->entries = ParseEntries(line.substr(kEntriesWords.size()));
      if (!memory.lastReconciled->entries) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // An empty text never reaches the first-line check in the loop, so it is refused here.
  if (first) return std::nullopt;
  return memory;
}

StatementMemory ReadStatementMemory(FileSystem& files, const std::string& accountName) {
  const WholeFile file = ReadWholeFile(files, StatementMemoryName(accountName), kMaxBytes);
  if (file.problem != WholeFile::Problem::kNone) return {};
  return ParseStatementMemory(file.bytes).value_or(StatementMemory{});
}

bool WriteStatementMemory(FileSystem& files, const std::string& accountName,
                          const StatementMemory& memory) {
  try {
    // Only RuntimeError becomes false; any other exception, such as a failed allocation while the
    // text is built, passes to the caller.
    ReplaceFileAtomically(files, StatementMemoryName(accountName), StatementMemoryText(memory));
    return true;
  } catch (const RuntimeError&) {
    // The commit removed its temporary file; the memory in place is the old one, whole.
    return false;
  }
}

}  // namespace kavel
