// A reference model of the sort for the tests, and random accounts to run it on.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "account/account_record.h"
#include "sort/sort_key.h"
#include "support/account_fixture.h"

namespace kavel::testing {

// A key the model's KeyWaiting sees from poll number `pollsBeforeKey` + 1 on; once seen it
// stays waiting, as an unread key does.
class KeyAfterPolls {
 public:
  explicit KeyAfterPolls(long pollsBeforeKey) : pollsBeforeKey_(pollsBeforeKey) {}
  bool operator()() {
    if (!seen_ && polls_++ >= pollsBeforeKey_) seen_ = true;
    return seen_;
  }
  long Polls() const { return polls_; }

 private:
  long pollsBeforeKey_;
  long polls_ = 0;
  bool seen_ = false;
};

/// The partition-exchange sort written out as the recursive procedure it is, on whole
/// entries, comparing with EntryBefore and asking `keyWaiting` where the sort polls.
struct Model {
  std::vector<AccountRecord>& slots;
  char letter;
  KeyAfterPolls keyWaiting;
  long passes = 0;

  bool Less(const AccountRecord& a, const AccountRecord& b) { return EntryBefore(letter, a, b); }

  void SortRange(int low, int high) {
    int i = low, j = high;
    const AccountRecord pivot = slots[(low + high) / 2];
    do {
      while (Less(slots[i], pivot)) ++i;
      while (Less(pivot, slots[j])) --j;
      ++passes;
      if (i <= j) {
        std::swap(slots[i], slots[j]);
        ++i;
        --j;
      }
    } while (!(i > j || keyWaiting()));
    if (low < j && !keyWaiting()) SortRange(low, j);
    if (i < high && !keyWaiting()) SortRange(i, high);
  }
};

// Slot 0 a header, then `count` entries whose fields come from small pools (or, with `wide`,
// from wide ranges), with byte patterns the sort must order: dates that are no dates,
// zero amounts with other bytes set, memos that are prefixes of others, in either case and
// above 127, verified bytes of 2.
inline std::vector<AccountRecord> RandomAccount(std::mt19937& random, int count, bool wide) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const kDates[] = {"03/05/87", "03/05/87", "12/31/99", "01/01/00", "3/7/87",
                                       "",         "02/29/88", "$F/01/87", "03/05/8",  "ab/cd/ef"};
  static const char* const kMemos[] = {"",          "Rent", "Rent May", "rent", "RENT",
                                       "\x82t\xe9", "\x01", "Zz",       "a",    "Rent May 2"};
  static const double kAmounts[] = {0, 12.5, 12.5, -3, 1e9, 0.01, 100};
  std::vector<AccountRecord> slots{Header(static_cast<int16_t>(count))};
  for (int k = 1; k <= count; ++k) {
    AccountRecord entry = Cheque(101, "03/05/87", 1);
    entry.SetSeqNo(static_cast<int16_t>(wide ? random() : pick(5)));
    entry.SetCheckNo(static_cast<int16_t>(wide ? random() : pick(6) - 1));
    if (wide) {
      char date[16];
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", pick(13), pick(32), pick(100));
      entry.SetDate(date);
    } else {
      entry.SetDate(kDates[pick(std::size(kDates))]);
    }
    entry.SetAmount(*Real48::FromDouble(wide ? (pick(2000000) - 1000000) / 100.0
                                             : kAmounts[pick(std::size(kAmounts))]));
    if (entry.Amount().IsZero()) entry.bytes()[slot::kAmountOffset + 3] = 0x55;  // still 0
    std::string memo(static_cast<size_t>(pick(31)), ' ');
    for (char& c : memo) c = static_cast<char>('A' + pick(58));
    entry.SetMemo(wide ? memo : kMemos[pick(std::size(kMemos))]);
    entry.bytes()[slot::kVerifiedOffset] = static_cast<uint8_t>(pick(3));
    slots.push_back(entry);
  }
  return slots;
}

}  // namespace kavel::testing
