#include "import/import_plan.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_map>

#include "core/entry_cents.h"
#include "core/money_text.h"
#include "import/line_identity.h"
#include "import/statement_text.h"

namespace kavel {
namespace {

constexpr int kNoDate = std::numeric_limits<int>::min();
constexpr size_t kMaxChequesPerNumber = 64;

// The entries of one amount on one day, the verified ones first, then by record number; the
// ones before `next` are taken.
struct DayBucket {
  std::vector<int> records;
  size_t next = 0;
};

struct AmountDay {
  int64_t cents;
  int day;
  bool operator==(const AmountDay&) const = default;
};

struct AmountDayHash {
  size_t operator()(const AmountDay& key) const {
    return std::hash<int64_t>()(key.cents * 1000003 + key.day);
  }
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
        byAmountDay_[{*cents_[record], days_[record]}].records.push_back(record);
      }
      if (entry.CategoryView() == kCategoryCheck && entry.CheckNo() > 0) {
        byCheque_[entry.CheckNo()].push_back(record);
      }
    }
    for (auto& [key, bucket] : byAmountDay_) {
      std::stable_sort(bucket.records.begin(), bucket.records.end(),
                       [&](int a, int b) { return Verified(a) && !Verified(b); });
    }
  }

  bool Verified(int record) const { return entries_[record - 1].Verified(); }
  bool Used(int record) const { return used_[record]; }
  void Use(int record) { used_[record] = true; }
  std::optional<int64_t> Cents(int record) const { return cents_[record]; }
  int Day(int record) const { return days_[record]; }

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

  // The best free entry of `cents` dated `day`, skipping those taken since.
  std::optional<int> FreeOn(int64_t cents, int day) {
    const auto found = byAmountDay_.find({cents, day});
    if (found == byAmountDay_.end()) return std::nullopt;
    DayBucket& bucket = found->second;
    while (bucket.next < bucket.records.size() && used_[bucket.records[bucket.next]]) {
      ++bucket.next;
    }
    if (bucket.next == bucket.records.size()) return std::nullopt;
    return bucket.records[bucket.next];
  }

 private:
  std::span<const AccountRecord> entries_;
  std::vector<bool> used_;
  std::vector<std::optional<int64_t>> cents_;
  std::vector<int> days_;
  std::unordered_map<AmountDay, DayBucket, AmountDayHash> byAmountDay_;
  std::unordered_map<int16_t, std::vector<int>> byCheque_;
};

void Found(EntryIndex& index, int record, bool byCheque, PlannedLine& planned) {
  index.Use(record);
  planned.record = record;
  planned.outcome = index.Verified(record) ? LineOutcome::kAlreadyVerified : LineOutcome::kVerify;
  planned.byChequeNumber = byCheque && planned.outcome == LineOutcome::kVerify;
}

// The entry a remembered identity is bound to, while it still counts: the entry of its
// SeqNo and date (SeqNo alone may repeat after a deletion), verified, of the same cents.
class Bindings {
 public:
  explicit Bindings(std::span<const AccountRecord> entries) : entries_(entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
      bySeqNo_[entries[i].SeqNo()].push_back(static_cast<int>(i) + 1);
    }
  }

  std::optional<int> EntryOf(const BoundIdentity& bound, const EntryIndex& index) const {
    const auto found = bySeqNo_.find(bound.seqNo);
    if (found == bySeqNo_.end()) return std::nullopt;
    for (const int record : found->second) {
      if (index.Verified(record) && index.Cents(record) == bound.cents &&
          entries_[record - 1].DateView() == bound.date) {
        return record;
      }
    }
    return std::nullopt;
  }

 private:
  std::span<const AccountRecord> entries_;
  std::unordered_map<int32_t, std::vector<int>> bySeqNo_;
};

// One plan in the making: which lines are decided, and the entries taken.
class Planner {
 public:
  Planner(std::span<const AccountRecord> entries, std::span<const StatementLine> lines)
      : entries_(entries), lines_(lines), index_(entries), decided_(lines.size(), false) {
    plan_.lines.resize(lines.size());
  }

  // Rule 0: the user's word on a line comes before every rule.
  void TakeTheUsersChoices(std::span<const LineChoice> choices) {
    for (size_t i = 0; i < choices.size() && i < lines_.size(); ++i) {
      PlannedLine& planned = plan_.lines[i];
      switch (choices[i].kind) {
        case LineChoice::Kind::kAsPlanned:
          continue;
        case LineChoice::Kind::kAdd:
          planned.outcome = LineOutcome::kNew;
          break;
        case LineChoice::Kind::kSkip:
          planned.outcome = LineOutcome::kSkipped;
          break;
        case LineChoice::Kind::kMatch: {
          const int record = choices[i].record;
          if (record < 1 || record > static_cast<int>(entries_.size()) || index_.Used(record) ||
              index_.Cents(record) != lines_[i].cents) {
            continue;  // no longer possible: the rules decide
          }
          Found(index_, record, false, planned);
          break;
        }
      }
      planned.chosen = true;
      decided_[i] = true;
    }
  }

  // The entries bound to identities of this kind of statement that no line of it found: those
  // dated outside this statement's days are another statement's payments, held from every
  // line (Hold). One dated among its days is this statement's line as the bank writes it now
  // (another description, layout or FITID): held, that line would be added twice. On the first
  // and the last day, where a statement may begin or end within the day, such an entry is
  // free only for a line of its very day.
  struct HeldEntries {
    std::vector<int> always, beyondItsDay;
  };

  // Rule 0, then: a line whose identity is bound to an entry that still counts is that entry.
  // Returns the entries to be held for other lines' identities.
  HeldEntries MatchByIdentity(std::span<const std::string> identities,
                              std::span<const BoundIdentity> remembered) {
    HeldEntries held;
    if (identities.size() != lines_.size() || lines_.empty()) return held;
    const Bindings bindings(entries_);
    const std::string_view kind = IdentityKind(identities.front());
    int firstDay = std::numeric_limits<int>::max(), lastDay = std::numeric_limits<int>::min();
    for (const StatementLine& line : lines_) {
      if (const std::optional<int> day = RegisterDayNumber(line.date)) {
        firstDay = std::min(firstDay, *day);
        lastDay = std::max(lastDay, *day);
      }
    }
    std::unordered_map<std::string_view, int> boundTo;
    for (const BoundIdentity& bound : remembered) {
      const std::optional<int> record = bindings.EntryOf(bound, index_);
      if (!record) continue;
      boundTo.emplace(bound.identity, *record);
      if (IdentityKind(bound.identity) != kind) continue;
      const int day = index_.Day(*record);
      if (day < firstDay || day > lastDay) {
        held.always.push_back(*record);
      } else if (day == firstDay || day == lastDay) {
        held.beyondItsDay.push_back(*record);
      }
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (decided_[i]) continue;
      const auto found = boundTo.find(identities[i]);
      if (found == boundTo.end() || index_.Used(found->second)) continue;
      Found(index_, found->second, false, plan_.lines[i]);
      plan_.lines[i].byIdentity = true;
      decided_[i] = true;
    }
    return held;
  }

  // Rule 1 (and 3 for cheques): the cheque number is an exact key. Only a debit is a cheque
  // of this register; a credit with a number (a cheque paid in) is matched by amount. The
  // cheques of the right amount are paired first, then what is left of a number conflicts,
  // so two lines of one number each find their own cheque in whichever order they come.
  void MatchByChequeNumber() {
    const auto isChequeLine = [&](size_t i) { return lines_[i].chequeNo && lines_[i].cents < 0; };
    // Every pair of a cheque line and a cheque of its number and amount, nearest dates first.
    struct Pair {
      long distance;
      int record;
      size_t line;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (!isChequeLine(i) || decided_[i]) continue;
      const std::optional<int> day = RegisterDayNumber(lines_[i].date);
      size_t taken = 0;
      for (const int record : index_.UnusedCheques(*lines_[i].chequeNo)) {
        // A number is not meant to repeat; a file where it does by the thousand is bounded.
        if (index_.Cents(record) != lines_[i].cents) continue;
        if (++taken > kMaxChequesPerNumber) break;
        pairs.push_back({index_.Distance(record, day), record, i});
      }
    }
    std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
      if (a.distance != b.distance) return a.distance < b.distance;
      if (a.record != b.record) return index_.Better(a.record, 0, b.record, 0);
      return a.line < b.line;
    });
    for (const Pair& pair : pairs) {
      if (decided_[pair.line] || index_.Used(pair.record)) continue;
      Found(index_, pair.record, true, plan_.lines[pair.line]);
      decided_[pair.line] = true;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (!isChequeLine(i) || decided_[i]) continue;
      const std::vector<int> cheques = index_.UnusedCheques(*lines_[i].chequeNo);
      if (cheques.empty()) continue;
      index_.Use(cheques.front());
      plan_.lines[i].outcome = LineOutcome::kConflict;
      plan_.lines[i].record = cheques.front();
      plan_.lines[i].entryCents = index_.Cents(cheques.front()).value_or(0);
      decided_[i] = true;
    }
  }

  // An entry that another line of this kind of statement found in an earlier import is that
  // line's: a payment of the same amount in the same week is another one.
  void Hold(std::span<const int> records) {
    for (const int record : records) index_.Use(record);
  }

  // Rules 2 and 3: the same amount, the nearest date within the week either side. Nearness
  // is settled for all lines at once, a day's distance at a time, so no line takes an entry
  // that lies nearer to a later line: a statement imported again then finds every line's own
  // entry, the new ones included, which lie on their line's very day.
  void MatchByAmountAndDate(int nearest, int farthest) {
    std::vector<std::optional<int>> lineDays(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) lineDays[i] = RegisterDayNumber(lines_[i].date);
    for (int distance = nearest; distance <= farthest; ++distance) {
      for (size_t i = 0; i < lines_.size(); ++i) {
        if (decided_[i] || !lineDays[i]) continue;
        std::optional<int> best = index_.FreeOn(lines_[i].cents, *lineDays[i] - distance);
        if (distance > 0) {
          const std::optional<int> later = index_.FreeOn(lines_[i].cents, *lineDays[i] + distance);
          if (later && (!best || index_.Better(*later, distance, *best, distance))) best = later;
        }
        if (best) {
          Found(index_, *best, false, plan_.lines[i]);
          decided_[i] = true;
        }
      }
    }
  }

  // Rule 4: the rest is new, numbered in statement order; then the counts.
  ImportPlan WithTheRestNew() {
    int next = static_cast<int>(entries_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
      PlannedLine& planned = plan_.lines[i];
      if (!decided_[i]) planned.outcome = LineOutcome::kNew;
      if (planned.outcome == LineOutcome::kNew) planned.record = ++next;
      switch (planned.outcome) {
        case LineOutcome::kVerify:
          ++plan_.toVerify;
          if (planned.byChequeNumber) ++plan_.byChequeNumber;
          break;
        case LineOutcome::kNew:
          ++plan_.added;
          break;
        case LineOutcome::kAlreadyVerified:
          ++plan_.alreadyVerified;
          break;
        case LineOutcome::kConflict:
          ++plan_.conflicts;
          break;
        case LineOutcome::kSkipped:
          ++plan_.skipped;
          break;
      }
    }
    return std::move(plan_);
  }

 private:
  std::span<const AccountRecord> entries_;
  std::span<const StatementLine> lines_;
  EntryIndex index_;
  std::vector<bool> decided_;
  ImportPlan plan_;
};

}  // namespace

ImportPlan PlanImport(std::span<const AccountRecord> entries, std::span<const StatementLine> lines,
                      const PlanInputs& inputs) {
  Planner planner(entries, lines);
  // Rule 0: the user's word, then what earlier imports remember.
  planner.TakeTheUsersChoices(inputs.choices);
  const auto held = planner.MatchByIdentity(inputs.identities, inputs.remembered);
  // Rule 1: cheques by number; the entries held for other lines are kept out of rule 2.
  planner.MatchByChequeNumber();
  planner.Hold(held.always);
  // Rules 2 and 3: amount and date, verified or already verified; the entries of the
  // statement's first and last day held for other lines are free on their own day only.
  planner.MatchByAmountAndDate(0, 0);
  planner.Hold(held.beyondItsDay);
  planner.MatchByAmountAndDate(1, kMatchingDays);
  // Rule 4: new entries.
  return planner.WithTheRestNew();
}

std::string ConflictText(const StatementLine& line, const PlannedLine& planned) {
  return "cheque " + std::to_string(line.chequeNo.value_or(0)) + " is " +
         DollarsAndCents(planned.entryCents) + " here, " + DollarsAndCents(line.cents) +
         " on the statement";
}

}  // namespace kavel
