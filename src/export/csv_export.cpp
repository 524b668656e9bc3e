#include "export/csv_export.h"

#include "console/cp437.h"
#include "console/number_format.h"
#include "core/signed_amount.h"
#include "export/iso_date.h"

namespace kavel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool NeedsQuotes(std::string_view text) {
  // front() and back() are undefined on an empty view, so an empty field has to leave here,
  // unquoted.
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ') return true;
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the < 0x20 test,
    // quoting text that needs no quotes.
    const auto byte = static_cast<unsigned char>(c);
    if (c == ',' || c == '"' || c == ';' || byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// The kinds by their stored category; any other category is written as stored, since the
// balance counts it as an outgoing amount but it is neither a cheque nor a withdrawal.
std::string KindOf(const std::string& category) {
  if (category == kCategoryCheck) return "cheque";
  if (category == kCategoryDeposit) return "deposit";
  if (category == kCategoryWithdrawal) return "withdrawal";
  return Cp437ToUtf8(category);
}

// A spreadsheet runs a cell that starts with one of these as a formula ("=HYPERLINK(...)").
bool RunsAsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string CsvField(std::string_view text) {
  // A leading "'" makes it text, as spreadsheets show it; the amounts are never written here, so
  // "-12.50" stays a number.
  const std::string safe = RunsAsFormula(text) ? "'" + std::string(text) : std::string(text);
  if (!NeedsQuotes(safe)) return safe;
  std::string field = "\"";
  for (const char c : safe) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvLine(int recordNumber, const AccountRecord& entry) {
  const std::string category = entry.Category();
  const std::string storedDate = entry.Date();
  std::string line = std::to_string(recordNumber);
  line += ',';
  // The comma after this is written for other kinds too, so a deposit gets an empty column and the
  // later ones keep their places.
  if (category == kCategoryCheck) line += std::to_string(entry.CheckNo());
  line += ',';
  line += CsvField(IsoDate(storedDate).value_or(Cp437ToUtf8(storedDate)));
  line += ',';
  line += CsvField(KindOf(category));
  line += ',';
  AppendAmount(line, SignedAmount(entry));
  line += ',';
  line += entry.Verified() ? "yes" : "no";
  line += ',';
  line += CsvField(Cp437ToUtf8(entry.Memo()));
  return line;
}

std::string CsvText(std::span<const AccountRecord> entries) {
  std::string text;
  text.reserve((entries.size() + 1) * 64);
  text += kCsvHeading;
  text += kLineEnd;
  for (size_t i = 0; i < entries.size(); ++i) {
    text += CsvLine(static_cast<int>(i) + 1, entries[i]);
    text += kLineEnd;
  }
  return text;
}

}  // namespace kavel
