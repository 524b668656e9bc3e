/*
 * Finds gaps and repeats in a run of cheque numbers by counting each number once into a table,
 * then stepping from the run's start up to the limit.
 */
#include "search/check_number_proof.h"

#include <algorithm>

namespace kavel {

CheckNumberCounts::CheckNumberCounts(std::span<const int16_t> numbers) : counts_(32768, 0) {
  for (int16_t number : numbers) {
    // Zero and negative numbers are no cheque numbers here, and a negative one would index outside
    // the table.
    if (number <= 0) continue;
    ++counts_[number];
    runStart_ = std::min<int>(runStart_, number);
  }
}

int CheckNumberCounts::Count(int number) const {
  return number >= 0 && number < static_cast<int>(counts_.size()) ? counts_[number] : 0;
}

void CheckNumberCounts::Examine(int current, int limit, std::vector<ProofFinding>& findings) const {
  // The limit itself counts as present. With 101, 102, 102, 104, examining 102 reports 103
  // missing, then 102 repeated.
  const bool nextPresent = current + 1 == limit || Count(current + 1) > 0;
  if (!nextPresent) findings.push_back({ProofFinding::Kind::kMissing, current + 1});
  if (Count(current) > 1) findings.push_back({ProofFinding::Kind::kRepeated, current});
}

std::vector<ProofFinding> ProveCheckNumberRun(std::span<const int16_t> numbers, int limit) {
  const CheckNumberCounts counts(numbers);
  std::vector<ProofFinding> findings;
  for (int current = counts.RunStart(); current < limit; ++current) {
    counts.Examine(current, limit, findings);
  }
  return findings;
}

}  // namespace kavel
