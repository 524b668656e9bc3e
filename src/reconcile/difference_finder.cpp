/*
 * Looks for slips in ticking or typing that account exactly for a difference between two balances,
 * and puts them into words. A Search passes over the entries once for each kind of single-entry
 * slip, then builds an index of the unverified amounts to find pairs and groups of three. The
 * passes share one list with a fixed limit, so their order decides both the ranking and what is
 * dropped when the list fills up. All sums are in whole cents, so matches are exact.
 */
#include "reconcile/difference_finder.h"

#include <algorithm>
#include <bit>

#include "core/money_text.h"

namespace kavel {
namespace {

int64_t Magnitude(int64_t cents) { return cents < 0 ? -cents : cents; }

// The unverified entries that groups are made of, in the order given, and a hash from an amount
// in cents to the run of those entries that have it. Entries of $0.00 never change a sum and
// are left out.
class AmountIndex {
 public:
  // Built in three steps: pick the usable entries, sort their positions by amount, then enter each
  // run of equal amounts in the table. From here on a position counts the picked entries, not the
  // caller's; Record leads back to the record number.
  explicit AmountIndex(std::span<const FinderEntry> entries) {
    for (const FinderEntry& entry : entries) {
      if (entry.verified || entry.cents == 0) continue;
      cents_.push_back(entry.cents);
      records_.push_back(entry.record);
    }
    order_.resize(cents_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    // Equal amounts are ordered by position, which the binary search in ForEachAfter relies on.
    std::sort(order_.begin(), order_.end(),
              [&](int a, int b) { return cents_[a] != cents_[b] ? cents_[a] < cents_[b] : a < b; });
    // Open addressing at most half full; each distinct amount keeps its run of order_.
    const size_t slots = std::bit_ceil(std::max<size_t>(2 * cents_.size(), 64));
    // The slot count is a power of two, so a mask does the work of a remainder. 100 entries give
    // 256 slots and, at eight bits a slot, 2048 bits in seen_. Even with no entries there are 64
    // slots, so a probe meets an unused one and ends.
    mask_ = slots - 1;
    table_.assign(slots, Slot{});
    seen_.assign(slots * 8 / 64, 0);
    seenMask_ = seen_.size() * 64 - 1;
    for (size_t i = 0; i < order_.size();) {
      const int64_t cents = cents_[order_[i]];
      size_t end = i + 1;
      while (end < order_.size() && cents_[order_[end]] == cents) ++end;
      const uint64_t hash = Hash(cents);
      seen_[(hash & seenMask_) >> 6] |= uint64_t{1} << (hash & 63);
      // Each run has an amount of its own, so inserting needs no comparison, just the next unused
      // slot.
      size_t slot = hash & mask_;
      while (table_[slot].used) slot = (slot + 1) & mask_;
      table_[slot] = {true, cents, static_cast<int>(i), static_cast<int>(end)};
      i = end;
    }
  }

  int size() const { return static_cast<int>(cents_.size()); }
  int64_t Cents(int position) const { return cents_[position]; }
  int Record(int position) const { return records_[position]; }

  // Calls `found` with each position beyond `after` that holds exactly `cents`, in ascending
  // order. Returns false when `found` asked to stop, and true otherwise, also when nothing
  // matched.
  template <typename Found>
  bool ForEachAfter(int64_t cents, int after, Found&& found) const {
    const uint64_t hash = Hash(cents);
    // A bit per hash that is set for every amount held: most amounts sought are not held,
    // and this answers for them from a small table.
    if (!(seen_[(hash & seenMask_) >> 6] & (uint64_t{1} << (hash & 63)))) return true;
    for (size_t slot = hash & mask_; table_[slot].used; slot = (slot + 1) & mask_) {
      if (table_[slot].cents != cents) continue;
      const auto first = order_.begin() + table_[slot].begin;
      const auto last = order_.begin() + table_[slot].end;
      // For the run 3, 8, 12 and `after` 8 this starts at 12. Looking strictly forward keeps an
      // entry from being grouped with itself and yields each group once.
      for (auto it = std::upper_bound(first, last, after); it != last; ++it) {
        if (!found(*it)) return false;
      }
      return true;
    }
    return true;
  }

 private:
  struct Slot {
    bool used = false;
    int64_t cents = 0;
    int begin = 0, end = 0;  // the run in order_
  };

  // Both masks keep low bits only, so the high bits are mixed down into them; otherwise amounts
  // alike in their low bits would crowd together. Unsigned arithmetic wraps, so negative amounts
  // need no special case.
  static uint64_t Hash(int64_t cents) {
    uint64_t x = static_cast<uint64_t>(cents) + 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
  }

  std::vector<int64_t> cents_;
  std::vector<int> records_;
  std::vector<int> order_;  // positions in cents_, by amount, then position
  std::vector<Slot> table_;
  size_t mask_ = 0;
  std::vector<uint64_t> seen_;
  size_t seenMask_ = 0;
};

// The amounts that the digits of `cents` (at least three: 0.05 is 005) give with two adjacent
// digits exchanged, paired with nothing when the two digits are equal.
template <typename Found>
void ForEachExchange(int64_t cents, Found&& found) {
  // Exchanging the digits at `place` and the one above changes the value by (low - high) * 9 *
  // place: 1234 gives 1243, 1324 and 2134. The test on `place` keeps leading zeros in play for
  // small amounts, so 5 (0.05) gives 50 (0.50).
  int64_t place = 1;
  for (int64_t rest = cents; rest >= 10 || place < 100; rest /= 10, place *= 10) {
    const int64_t low = rest % 10, high = rest / 10 % 10;
    if (low != high) found(cents + (low - high) * 9 * place);
  }
}

// One search over entries it views but does not own. Run moves the findings out, so an object
// serves for a single call.
class Search {
 public:
  Search(std::span<const FinderEntry> entries, int64_t difference, int64_t tripleBudget)
      : entries_(entries), difference_(difference), tripleBudget_(tripleBudget) {}

  Findings Run() {
    Singles(ExplanationKind::kNotYetTicked,
            [&](const FinderEntry& e) { return !e.verified && e.cents == difference_; });
    Singles(ExplanationKind::kTickedByMistake,
            [&](const FinderEntry& e) { return e.verified && e.cents == -difference_; });
    // Counted the wrong way round, a verified entry moves the balance by twice its amount.
    Singles(ExplanationKind::kWrongSign, [&](const FinderEntry& e) {
      // An entry of -5000 that should be +5000 leaves a difference of 10000. The test for an even
      // difference is needed because division truncates: a difference of 5 would otherwise match
      // an entry of -2.
      return e.verified && difference_ % 2 == 0 && e.cents == -difference_ / 2;
    });
    if (difference_ % 9 == 0) DigitsExchanged();
    // Turned round and ticked, such an entry adds the whole difference, not twice its amount,
    // since the verified balance does not count it yet.
    Singles(ExplanationKind::kWrongSignNotYetTicked,
            [&](const FinderEntry& e) { return !e.verified && e.cents == -difference_; });
    if (!Full()) Groups();
    return std::move(findings_);
  }

 private:
  bool Full() const {
    return findings_.explanations.size() >= static_cast<size_t>(kMostExplanations);
  }

  void Add(const Explanation& explanation) {
    if (!Full()) findings_.explanations.push_back(explanation);
  }

  template <typename Fits>
  void Singles(ExplanationKind kind, Fits&& fits) {
    for (const FinderEntry& entry : entries_) {
      if (Full()) return;
      if (fits(entry)) Add({.kind = kind, .records = {entry.record}});
    }
  }

  // Put right, the entry's amount m becomes m', which moves the verified balance by m' - m
  // with the entry's sign; a single exchange of adjacent digits changes m by a multiple of 9.
  void DigitsExchanged() {
    for (const FinderEntry& entry : entries_) {
      if (Full()) return;
      if (!entry.verified) continue;
      const int64_t recorded = Magnitude(entry.cents);
      const int64_t sign = entry.cents < 0 ? -1 : 1;
      ForEachExchange(recorded, [&](int64_t meant) {
        // A withdrawal recorded as 1243 and meant as 1234 has sign -1, so correcting it raises the
        // balance by 9.
        if (sign * (meant - recorded) == difference_) {
          Add({.kind = ExplanationKind::kDigitsExchanged,
               .records = {entry.record},
               .recordedCents = recorded,
               .meantCents = meant});
        }
      });
    }
  }

  // Pairs cost one lookup per entry and are all tried first; groups of three cost one lookup per
  // pair of entries, hence the budget on them alone.
  void Groups() {
    const AmountIndex index(entries_);
    const int count = index.size();
    const auto group = [&](std::initializer_list<int> positions) {
      Explanation explanation{.kind = ExplanationKind::kNotYetTickedTogether,
                              .recordCount = static_cast<int>(positions.size())};
      int i = 0;
      for (const int position : positions) explanation.records[i++] = index.Record(position);
      // Positions follow the caller's order, which need not be record order, so the record numbers
      // are sorted here.
      std::sort(explanation.records.begin(), explanation.records.begin() + i);
      Add(explanation);
      return !Full();
    };

    for (int first = 0; first < count && !Full(); ++first) {
      index.ForEachAfter(difference_ - index.Cents(first), first, [&](int second) {
        return group({first, second});
      });
    }

    int64_t tries = 0;
    for (int first = 0; first < count && !Full(); ++first) {
      const int64_t rest = difference_ - index.Cents(first);
      for (int second = first + 1; second < count; ++second) {
        // Tested before a pair is tried, so the flag is set only when a pair was really left over:
        // three entries make three pairs, and a budget of 3 covers them without setting it.
        if (tries == tripleBudget_) {
          findings_.tripleBudgetSpent = true;
          return;
        }
        ++tries;
        if (!index.ForEachAfter(rest - index.Cents(second), second, [&](int third) {
              return group({first, second, third});
            })) {
          return;
        }
      }
    }
  }

  std::span<const FinderEntry> entries_;
  int64_t difference_;
  int64_t tripleBudget_;
  Findings findings_;
};

std::string WithThousands(int64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right, so an insertion does not shift the places still to come: 2000000 becomes
  // 2000,000 and then 2,000,000.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return digits;
}

}  // namespace

Findings ExplainDifference(std::span<const FinderEntry> entries, int64_t difference,
                           int64_t tripleBudget) {
  // With nothing to explain, unverified entries that cancel each other out would otherwise be
  // reported as a group.
  if (difference == 0) return {};
  return Search(entries, difference, tripleBudget).Run();
}

// Any record count other than 1 or 2 is worded as three, matching the largest group the search
// builds.
std::string DescribeExplanation(const Explanation& explanation) {
  const auto& r = explanation.records;
  std::string text;
  switch (explanation.recordCount) {
    case 1:
      text = "Record " + std::to_string(r[0]);
      break;
    case 2:
      text = "Records " + std::to_string(r[0]) + " and " + std::to_string(r[1]);
      break;
    default:
      text = "Records " + std::to_string(r[0]) + ", " + std::to_string(r[1]) + " and " +
             std::to_string(r[2]);
      break;
  }
  text += ": ";
  switch (explanation.kind) {
    case ExplanationKind::kNotYetTicked:
      return text + "not yet ticked";
    case ExplanationKind::kTickedByMistake:
      return text + "ticked by mistake";
    case ExplanationKind::kWrongSign:
      return text + "entered with the wrong sign";
    case ExplanationKind::kDigitsExchanged:
      return text + "two digits exchanged: " + DecimalCents(explanation.recordedCents) + " for " +
             DecimalCents(explanation.meantCents) + "?";
    case ExplanationKind::kWrongSignNotYetTicked:
      return text + "entered with the wrong sign, not yet ticked";
    case ExplanationKind::kNotYetTickedTogether:
      return text + "not yet ticked, together";
  }
  return text;
}

std::string NothingExplainsText(std::string_view differenceText) {
  return "No single entry or small group explains the difference of $" +
         std::string(differenceText) + ".";
}

std::string TripleBudgetText(int64_t tripleBudget) {
  return "groups of three: stopped after " + WithThousands(tripleBudget) + " pairs";
}

}  // namespace kavel
