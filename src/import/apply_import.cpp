/*
 * Applies an import plan to a copy of the account's slots, with the checks on it as separate
 * functions. AmountBeyondTheRegister puts amounts through the same StoredAmount that NewEntry
 * uses, so it tests the value that would be stored. ImportedSlots reads lines and plan.lines by
 * one shared index and fills in the header last, once the new entries have settled its count and
 * next cheque number. It leaves the entry limit to ImportRefusal.
 */
#include "import/apply_import.h"

#include "console/cp437.h"
#include "core/entry_cents.h"
#include "core/money_text.h"
#include "core/parse_number.h"
#include "core/seq_no.h"

namespace kavel {
namespace {

constexpr size_t kMemoLength = slot::kMemoSize - 1;

// The amount's magnitude as a decimal text, parsed as a typed amount is, so an imported
// entry holds the same six bytes as the same amount typed at A.
Real48 StoredAmount(int64_t cents) {
  std::string text = DecimalCents(cents);
  // The sign is dropped, so -1234 cents is stored as a positive amount; the category NewEntry
  // picks keeps the direction.
  if (text.starts_with('-')) text.erase(0, 1);
  return ParseAmount(text).value;
}

AccountRecord NewEntry(const StatementLine& line) {
  AccountRecord entry;
  // A cheque number counts only with a negative amount: a positive one makes a deposit, zero a
  // withdrawal, and the number is dropped.
  if (line.chequeNo && line.cents < 0) {
    entry.SetCategory(kCategoryCheck);
    entry.SetCheckNo(*line.chequeNo);
  } else if (line.cents > 0) {
    entry.SetCategory(kCategoryDeposit);
    entry.SetCheckNo(-1);
  } else {
    entry.SetCategory(kCategoryWithdrawal);
    entry.SetCheckNo(0);
  }
  entry.SetDate(line.date);
  entry.SetAmount(StoredAmount(line.cents));
  entry.SetMemo(NewEntryMemo(line));
  entry.SetVerified(true);
  return entry;
}

}  // namespace

std::optional<StatementError> AmountBeyondTheRegister(const Statement& statement) {
  for (const StatementLine& line : statement.lines) {
    const std::optional<int64_t> kept = CentsOf(StoredAmount(line.cents).ToDouble());
    // Negating as unsigned also works for the lowest int64_t, whose magnitude an int64_t cannot
    // hold.
    const uint64_t magnitude = line.cents < 0 ? 0 - static_cast<uint64_t>(line.cents) : line.cents;
    if (!kept || static_cast<uint64_t>(*kept) != magnitude) {
      return StatementError{line.fileLine, "an amount too large to keep to the cent"};
    }
  }
  return std::nullopt;
}

std::optional<std::string> ImportRefusal(int entryCount, const ImportPlan& plan) {
  const int total = entryCount + plan.added;
  if (total <= kMaxEntries) return std::nullopt;
  return "the import would make " + std::to_string(total) + " entries; an account holds " +
         std::to_string(kMaxEntries);
}

bool ChangesNothing(const ImportPlan& plan) { return plan.toVerify == 0 && plan.added == 0; }

std::string NewEntryMemo(const StatementLine& line) {
  std::string text = line.name;
  // The memo adds to the name unless it only repeats it.
  if (!line.memo.empty() && line.memo != line.name) {
    if (!text.empty()) text += ' ';
    text += line.memo;
  }
  std::string memo = Cp437(text);
  // The cut follows the conversion, so it counts code page bytes; blanks are trimmed afterwards
  // because the cut can leave one at the end.
  if (memo.size() > kMemoLength) memo.resize(kMemoLength);
  while (!memo.empty() && memo.back() == ' ') memo.pop_back();
  return memo;
}

std::vector<AccountRecord> ImportedSlots(std::span<const AccountRecord> slots,
                                         std::span<const StatementLine> lines,
                                         const ImportPlan& plan, std::string_view today) {
  std::vector<AccountRecord> result(slots.begin(), slots.end());
  int16_t nextCheckNo = result.front().NextCheckNo();
  for (size_t i = 0; i < lines.size(); ++i) {
    const PlannedLine& planned = plan.lines[i];
    if (planned.outcome == LineOutcome::kVerify) {
      result[planned.record].SetVerified(true);
    } else if (planned.outcome == LineOutcome::kNew) {
      AppendNewEntry(result, NewEntry(lines[i]));
      const AccountRecord& added = result.back();
      if (added.CategoryView() == kCategoryCheck && added.CheckNo() >= nextCheckNo) {
        // With 105 next, cheques 107 and then 103 leave 108: a lower number does not pull it back.
        nextCheckNo = static_cast<int16_t>(added.CheckNo() + 1);
      }
    }
  }
  AccountRecord& header = result.front();
  header.SetEntryCount(static_cast<int16_t>(result.size() - 1));
  header.SetNextCheckNo(nextCheckNo);
  header.SetLastUpdated(today);
  return result;
}

}  // namespace kavel
