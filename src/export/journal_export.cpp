#include "export/journal_export.h"

#include <optional>
#include <vector>

#include "console/cp437.h"
#include "core/cents.h"
#include "core/signed_amount.h"
#include "export/iso_date.h"

namespace kavel {
namespace {

constexpr std::string_view kChecking = "assets:checking";
constexpr std::string_view kIncome = "income:unknown";
constexpr std::string_view kExpenses = "expenses:unknown";
constexpr std::string_view kRounding = "equity:rounding";
// Earliest day the two-digit years can name: the date of last resort.
constexpr std::string_view kNoDateAtAll = "1969-01-01";

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// Text for a comment (a file name, a stored date that is not a calendar date) with nothing a
// tool could read as a tag, a value or a date of its own: other characters become "?".
std::string PlainText(std::string_view stored) {
  std::string text;
  for (const char c : stored) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == ' ';
    text += plain ? c : '?';
  }
  return text;
}

void AppendPosting(std::string& text, std::string_view account, const Cents& amount) {
  text += "    ";
  text += account;
  text += "  $";
  text += amount.ToAmountText();
  text += '\n';
}

// A transaction's date: the entry's own (`own`, nothing when not a calendar date), or the one
// before it in file order (the first dated entry's for those before it), so that it stays
// among its neighbours in a report by date.
std::vector<std::string> TransactionDates(const std::vector<std::optional<std::string>>& own) {
  std::optional<std::string> first;
  for (const auto& date : own) {
    if (date) {
      first = date;
      break;
    }
  }
  std::vector<std::string> dates;
  dates.reserve(own.size());
  std::string previous(first.value_or(std::string(kNoDateAtAll)));
  for (const auto& date : own) {
    if (date) previous = *date;
    dates.push_back(previous);
  }
  return dates;
}

}  // namespace

std::string JournalDescription(std::string_view memo) {
  std::string plain;
  for (const char c : memo) {
    const auto byte = static_cast<uint8_t>(c);
    // 255 is drawn as a no-break space, which one of the tools skips as a blank.
    plain += IsControl(byte) || byte == 0xFF ? ' ' : c == ';' ? ',' : c;
  }
  const size_t begin = plain.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  const size_t end = plain.find_last_not_of(' ');
  return Cp437ToUtf8(std::string_view(plain).substr(begin, end - begin + 1));
}

std::string JournalText(std::span<const AccountRecord> entries, std::string_view dataFileName) {
  std::string text = "; ";
  text += PlainText(dataFileName);
  text += " exported by KAVEL TRACKER\n";
  std::vector<std::optional<std::string>> ownDates;
  ownDates.reserve(entries.size());
  for (const AccountRecord& entry : entries) ownDates.push_back(IsoDate(entry.Date()));
  const std::vector<std::string> dates = TransactionDates(ownDates);

  double balance = 0;  // summed as the balance command sums it: doubles, in file order
  Cents total;
  for (size_t i = 0; i < entries.size(); ++i) {
    const AccountRecord& entry = entries[i];
    const double amount = SignedAmount(entry);
    balance += amount;
    const Cents cents = Cents::OfAmount(amount);
    total += cents;

    text += '\n';
    text += dates[i];
    if (entry.Verified()) text += " *";
    const std::string description = JournalDescription(entry.Memo());
    if (entry.Category() == kCategoryCheck) {
      text += " (";
      text += std::to_string(entry.CheckNo());
      text += ')';
    } else if (!description.empty() &&
               std::string_view("(*!").find(description.front()) != std::string_view::npos) {
      // Without a code, these would be read as the code or the status of the transaction.
      text += " ()";
    }
    if (!description.empty()) {
      text += ' ';
      text += description;
    }
    text += '\n';
    if (!ownDates[i]) {
      text += "    ; stored date \"" + PlainText(entry.Date()) + "\", not a calendar date\n";
    }
    AppendPosting(text, kChecking, cents);
    AppendPosting(text, entry.Category() == kCategoryDeposit ? kIncome : kExpenses, -cents);
  }

  // Each entry is written as its own amount rounded to the cent, as the screen shows it, so
  // amounts typed in cents come out as those cents. The balance, though, is the rounded sum of
  // the stored amounts, which for amounts of more than two decimals (or sums too large for a
  // double to carry every cent) can differ from the sum of the rounded ones: the difference,
  // counted exactly, goes into one last transaction, so the tools' total is the balance shown.
  const Cents difference = Cents::OfAmount(balance) - total;
  if (!difference.IsZero()) {
    text += '\n';
    text += dates.back();
    text += " Rounding to the balance the program shows\n";
    AppendPosting(text, kChecking, difference);
    AppendPosting(text, kRounding, -difference);
  }
  return text;
}

}  // namespace kavel
