#include "import/line_identity.h"

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

namespace kavel {
namespace {

// FNV-1a, 64 bits: stable across runs and machines, which the memory file needs.
uint64_t Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kHex[value & 15];
  return text;
}

std::string ContentOf(const StatementLine& line) {
  // The unit separator cannot occur in cleaned text, so no two contents run together.
  return line.date + '\x1f' + std::to_string(line.cents) + '\x1f' + line.name + '\x1f' + line.memo;
}

std::string KindOf(const Statement& statement) {
  if (!statement.readerKind.empty()) return statement.readerKind;
  std::string account = statement.accountId;
  for (char& c : account) {
    if (c == '|') c = '_';
  }
  return "ofx:" + account;
}

}  // namespace

std::string_view IdentityKind(std::string_view identity) {
  return identity.substr(0, identity.find('|'));
}

std::vector<std::string> LineIdentities(const Statement& statement) {
  const std::string kind = KindOf(statement) + "|";
  std::vector<std::string> identities;
  identities.reserve(statement.lines.size());
  std::map<std::string, int> seen;  // FITIDs and digests so far, with their count
  for (const StatementLine& line : statement.lines) {
    if (!line.fitId.empty()) {
      // A FITID that came before with other content: the second line of that id.
      const int occurrence = ++seen["f" + line.fitId];
      identities.push_back(kind + line.fitId +
                           (occurrence > 1 ? "#" + std::to_string(occurrence) : ""));
      continue;
    }
    const std::string digest = Hex(Digest(ContentOf(line)));
    const int occurrence = ++seen["d" + digest];
    identities.push_back(kind + digest + ":" + std::to_string(occurrence));
  }
  return identities;
}

int RemoveRepeatedLines(Statement& statement) {
  std::set<std::pair<std::string, std::string>> seen;  // FITID and content
  std::vector<StatementLine> kept;
  kept.reserve(statement.lines.size());
  int removed = 0;
  for (StatementLine& line : statement.lines) {
    if (!line.fitId.empty() && !seen.insert({line.fitId, ContentOf(line)}).second) {
      ++removed;
      continue;
    }
    kept.push_back(std::move(line));
  }
  statement.lines = std::move(kept);
  return removed;
}

}  // namespace kavel
