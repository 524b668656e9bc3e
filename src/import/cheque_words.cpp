#include "import/cheque_words.h"

#include <array>

#include "import/statement_text.h"

namespace kavel {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Takes `word` (upper case) from the front of `text` when it is there in any case and no
// letter follows it.
bool TakeWord(std::string_view& text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Upper(text[i]) != word[i]) return false;
  }
  if (text.size() > word.size() && IsLetter(text[word.size()])) return false;
  text.remove_prefix(word.size());
  return true;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

}  // namespace

std::optional<int16_t> ChequeNumberInText(std::string_view text) {
  SkipBlanks(text);
  static constexpr std::array<std::string_view, 5> kChequeWords = {"CHECK", "CHEQUE", "CHK", "CHQ",
                                                                   "CK"};
  bool found = false;
  for (const std::string_view word : kChequeWords) {
    if ((found = TakeWord(text, word))) break;
  }
  if (!found) return std::nullopt;
  if (text.starts_with('.')) text.remove_prefix(1);  // "Chq. 001015"
  SkipBlanks(text);
  bool numberSign = false;
  if (text.starts_with('#')) {
    text.remove_prefix(1);
    numberSign = true;
  } else if (TakeWord(text, "NUMBER") || TakeWord(text, "NO") || TakeWord(text, "NR")) {
    if (text.starts_with('.')) text.remove_prefix(1);
    SkipBlanks(text);
    if (text.starts_with('#')) text.remove_prefix(1);
  }
  SkipBlanks(text);
  size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  if (digits == 0) return std::nullopt;
  // The number ends the text or a word of it: "CHECK 1015 RENT", "CHECK 1015, RENT", but not
  // "CHECK 1015A", an amount "CHECK 10.50" or a date "CHQ 12/03".
  const std::string_view rest = text.substr(digits);
  if (!rest.empty()) {
    const char next = rest.front();
    if (IsLetter(next)) return std::nullopt;
    const bool joinsANumber = std::string_view(".,/-:").find(next) != std::string_view::npos;
    // After a "#" the digits are the number, and a serial may follow: "CHQ#01015-1234567".
    const bool serial = numberSign && next == '-';
    if (joinsANumber && !serial && rest.size() > 1 && IsDigit(rest[1])) return std::nullopt;
  }
  return ParseChequeNumber(text.substr(0, digits));
}

void ReadChequeNumbersFromText(Statement& statement) {
  for (StatementLine& line : statement.lines) {
    if (line.chequeNo) continue;
    line.chequeNo = ChequeNumberInText(line.name.empty() ? line.memo : line.name);
  }
}

}  // namespace kavel
