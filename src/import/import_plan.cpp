#include "import/import_plan.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_map>

#include "core/entry_cents.h"
#include "import/statement_text.h"

namespace kavel {
namespace {

constexpr int kNoDate = std::numeric_limits<int>::min();

struct Candidate {
  int day = kNoDate;
  int record = 0;
};

// The entries as the matcher looks them up, and which are taken.
class EntryIndex {
 public:
  explicit EntryIndex(std::span<const AccountRecord> entries) : entries_(entries) {
    used_.assign(entries.size() + 1, false);
    cents_.resize(entries.size() + 1);
    days_.assign(entries.size() + 1, kNoDate);
    for (size_t i = 0; i < entries.size(); ++i) {
      const AccountRecord& entry = entries[i];
      const int record = static_cast<int>(i) + 1;
      cents_[record] = SignedCents(entry);
      if (const std::optional<int> day = RegisterDayNumber(entry.DateView())) days_[record] = *day;
      if (cents_[record] && days_[record] != kNoDate) {
        byAmount_[*cents_[record]].push_back({days_[record], record});
      }
      if (entry.CategoryView() == kCategoryCheck && entry.CheckNo() > 0) {
        byCheque_[entry.CheckNo()].push_back(record);
      }
    }
    for (auto& [cents, list] : byAmount_) {
      std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        return a.day != b.day ? a.day < b.day : a.record < b.record;
      });
    }
  }

  bool Verified(int record) const { return entries_[record - 1].Verified(); }
  bool Used(int record) const { return used_[record]; }
  void Use(int record) { used_[record] = true; }
  std::optional<int64_t> Cents(int record) const { return cents_[record]; }

  // Whether `a` is the better of two entries at `distanceA` and `distanceB` days.
  bool Better(int a, long distanceA, int b, long distanceB) const {
    if (distanceA != distanceB) return distanceA < distanceB;
    if (Verified(a) != Verified(b)) return Verified(a);
    return a < b;
  }

  long Distance(int record, std::optional<int> day) const {
    if (!day || days_[record] == kNoDate) return std::numeric_limits<long>::max();
    return std::labs(static_cast<long>(days_[record]) - *day);
  }

  // Rule 1's candidates: the CHECK entries numbered `number` not yet taken.
  std::vector<int> UnusedCheques(int16_t number) const {
    std::vector<int> records;
    if (const auto found = byCheque_.find(number); found != byCheque_.end()) {
      for (const int record : found->second) {
        if (!used_[record]) records.push_back(record);
      }
    }
    return records;
  }

  // Rule 2: the nearest free entry of `cents` within kMatchingDays of `day`.
  std::optional<int> NearestOfAmount(int64_t cents, int day) const {
    const auto found = byAmount_.find(cents);
    if (found == byAmount_.end()) return std::nullopt;
    const std::vector<Candidate>& list = found->second;
    auto it = std::lower_bound(list.begin(), list.end(), day - kMatchingDays,
                               [](const Candidate& c, int d) { return c.day < d; });
    std::optional<int> best;
    long bestDistance = 0;
    for (; it != list.end() && it->day <= day + kMatchingDays; ++it) {
      if (used_[it->record]) continue;
      const long distance = std::labs(static_cast<long>(it->day) - day);
      if (!best || Better(it->record, distance, *best, bestDistance)) {
        best = it->record;
        bestDistance = distance;
      }
    }
    return best;
  }

 private:
  std::span<const AccountRecord> entries_;
  std::vector<bool> used_;
  std::vector<std::optional<int64_t>> cents_;
  std::vector<int> days_;
  std::unordered_map<int64_t, std::vector<Candidate>> byAmount_;
  std::unordered_map<int16_t, std::vector<int>> byCheque_;
};

void Found(EntryIndex& index, int record, bool byCheque, PlannedLine& planned) {
  index.Use(record);
  planned.record = record;
  planned.outcome = index.Verified(record) ? LineOutcome::kAlreadyVerified : LineOutcome::kVerify;
  planned.byChequeNumber = byCheque && planned.outcome == LineOutcome::kVerify;
}

std::string DollarsOf(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : cents;
  std::string text = cents < 0 ? "$-" : "$";
  text += std::to_string(magnitude / 100);
  text += '.';
  text += static_cast<char>('0' + magnitude % 100 / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace

ImportPlan PlanImport(std::span<const AccountRecord> entries,
                      std::span<const StatementLine> lines) {
  EntryIndex index(entries);
  ImportPlan plan;
  plan.lines.resize(lines.size());
  std::vector<bool> decided(lines.size(), false);

  // Rule 1 (and 3 for cheques): the cheque number is an exact key. Only a debit is a cheque
  // of this register; a credit with a number (a cheque paid in) is matched by amount.
  for (size_t i = 0; i < lines.size(); ++i) {
    const StatementLine& line = lines[i];
    if (!line.chequeNo || line.cents >= 0) continue;
    const std::vector<int> cheques = index.UnusedCheques(*line.chequeNo);
    if (cheques.empty()) continue;
    const std::optional<int> day = RegisterDayNumber(line.date);
    std::optional<int> best;
    for (const int record : cheques) {
      if (index.Cents(record) != line.cents) continue;
      if (!best ||
          index.Better(record, index.Distance(record, day), *best, index.Distance(*best, day))) {
        best = record;
      }
    }
    decided[i] = true;
    if (best) {
      Found(index, *best, true, plan.lines[i]);
    } else {
      index.Use(cheques.front());
      plan.lines[i].outcome = LineOutcome::kConflict;
      plan.lines[i].record = cheques.front();
      plan.lines[i].entryCents = index.Cents(cheques.front()).value_or(0);
    }
  }

  // Rules 2 and 3: the same amount, the nearest date within the week either side.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (decided[i]) continue;
    const std::optional<int> day = RegisterDayNumber(lines[i].date);
    if (!day) continue;
    if (const std::optional<int> record = index.NearestOfAmount(lines[i].cents, *day)) {
      Found(index, *record, false, plan.lines[i]);
      decided[i] = true;
    }
  }

  // Rule 4: the rest is new, numbered in statement order.
  int next = static_cast<int>(entries.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    PlannedLine& planned = plan.lines[i];
    if (!decided[i]) {
      planned.outcome = LineOutcome::kNew;
      planned.record = ++next;
    }
    switch (planned.outcome) {
      case LineOutcome::kVerify:
        ++plan.toVerify;
        if (planned.byChequeNumber) ++plan.byChequeNumber;
        break;
      case LineOutcome::kNew:
        ++plan.added;
        break;
      case LineOutcome::kAlreadyVerified:
        ++plan.alreadyVerified;
        break;
      case LineOutcome::kConflict:
        ++plan.conflicts;
        break;
    }
  }
  return plan;
}

std::string PaidOutText(int64_t signedCents) { return DollarsOf(-signedCents); }

std::string ConflictText(const StatementLine& line, const PlannedLine& planned) {
  return "cheque " + std::to_string(line.chequeNo.value_or(0)) + ": " +
         PaidOutText(planned.entryCents) + " here, " + PaidOutText(line.cents) +
         " on the statement";
}

}  // namespace kavel
