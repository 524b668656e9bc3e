#include "import/remembered_lines.h"

#include <unordered_map>
#include <unordered_set>

#include "core/entry_cents.h"

namespace kavel {

StatementMemory RememberedAfter(const StatementMemory& before, std::span<const AccountRecord> slots,
                                std::span<const std::string> identities, const ImportPlan& plan) {
  StatementMemory after;
  after.lastReconciled = before.lastReconciled;
  std::unordered_set<std::string_view> bound;
  for (size_t i = 0; i < plan.lines.size() && i < identities.size(); ++i) {
    const PlannedLine& planned = plan.lines[i];
    // A line found already verified (by hand, by R, by an import whose memory is lost) is
    // remembered too: else a later statement's payment of the same amount in the same week
    // would take that entry as its own, and be lost.
    const bool remembered = planned.outcome == LineOutcome::kVerify ||
                            planned.outcome == LineOutcome::kNew ||
                            planned.outcome == LineOutcome::kAlreadyVerified;
    if (!remembered || planned.record < 1 || planned.record >= static_cast<int>(slots.size())) {
      continue;
    }
    const AccountRecord& entry = slots[static_cast<size_t>(planned.record)];
    const std::optional<int64_t> cents = SignedCents(entry);
    if (!cents || !bound.insert(identities[i]).second) continue;
    after.identities.push_back(
        {identities[i], entry.SeqNo(), std::string(entry.DateView()), *cents});
  }
  // An earlier binding stays while its entry does (unverified for now counts too: V may set
  // it again); one whose entry is gone or changed is dropped.
  std::unordered_multimap<int32_t, size_t> bySeqNo;
  for (size_t i = 1; i < slots.size(); ++i) bySeqNo.emplace(slots[i].SeqNo(), i);
  for (const BoundIdentity& old : before.identities) {
    if (bound.contains(old.identity)) continue;
    const auto [first, last] = bySeqNo.equal_range(old.seqNo);
    for (auto it = first; it != last; ++it) {
      const AccountRecord& entry = slots[it->second];
      if (SignedCents(entry) == old.cents && entry.DateView() == old.date) {
        after.identities.push_back(old);
        bound.insert(old.identity);
        break;
      }
    }
  }
  return after;
}

}  // namespace kavel
