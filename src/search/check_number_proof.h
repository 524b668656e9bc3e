#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kavel {

/// One line of the cheque-number proof.
struct ProofFinding {
  enum class Kind { kMissing, kRepeated };
  Kind kind;
  int number;
  bool operator==(const ProofFinding&) const = default;
};

/// The cheque numbers of an account (each above 0), counted once so that every number of the
/// run is examined in constant time.
class CheckNumberCounts {
 public:
  explicit CheckNumberCounts(std::span<const int16_t> numbers);

  /// Where the run starts: the smallest number, or 32000 when none is smaller.
  int RunStart() const { return runStart_; }
  /// What the proof reports for `current` (below `limit`): `current` + 1 missing unless it is
  /// `limit` or present, then `current` repeated when it occurs more than once.
  void Examine(int current, int limit, std::vector<ProofFinding>& findings) const;

 private:
  int Count(int number) const;

  std::vector<int> counts_;  // by number, 0..32767
  int runStart_ = 32000;
};

/// Every line of the proof of `numbers` up to `limit` (NextCheckNo), in order, as the analysis
/// writes them when it is not paused.
std::vector<ProofFinding> ProveCheckNumberRun(std::span<const int16_t> numbers, int limit);

}  // namespace kavel
