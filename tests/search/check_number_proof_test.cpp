#include "search/check_number_proof.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

namespace kavel {

void PrintTo(const ProofFinding& finding, std::ostream* out) {
  *out << (finding.kind == ProofFinding::Kind::kMissing ? "missing " : "repeated ")
       << finding.number;
}

namespace {

using Kind = ProofFinding::Kind;
constexpr Kind kMissing = Kind::kMissing, kRepeated = Kind::kRepeated;

TEST(ProveCheckNumberRunTest, TheLinesOfTheWorkedCases) {
  const struct {
    std::vector<int16_t> numbers;
    int limit;
    std::vector<ProofFinding> findings;
  } cases[] = {
      // The missing line for the next number comes before the repeated line of this one.
      {{101, 102, 104, 104, 105}, 106, {{kMissing, 103}, {kRepeated, 104}}},
      {{101, 102, 104, 104}, 106, {{kMissing, 103}, {kMissing, 105}, {kRepeated, 104}}},
      {{101, 103},
       110,
       {{kMissing, 102},
        {kMissing, 104},
        {kMissing, 105},
        {kMissing, 106},
        {kMissing, 107},
        {kMissing, 108},
        {kMissing, 109}}},
      {{}, 32000, {}},
      {{}, 32001, {}},  // 32000 + 1 is the limit itself
      {{}, 32002, {{kMissing, 32001}}},
      {{32005, 32006},
       32007,
       {{kMissing, 32001}, {kMissing, 32002}, {kMissing, 32003}, {kMissing, 32004}}},
      // From the limit on nothing is tested; the limit itself is never missing.
      {{101, 101, 105, 105, 120}, 103, {{kMissing, 102}, {kRepeated, 101}}},
      {{101, 101}, 101, {}},
      // The header wrapped after a cheque numbered 32,767: no run at all.
      {{32767, 1, 1}, -32768, {}},
      {{5, 5}, 0, {}},
      {{100, 100, 101}, 102, {{kRepeated, 100}}},
      {{32767, 32767}, 32003, {{kMissing, 32001}, {kMissing, 32002}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "limit " << c.limit);
    EXPECT_EQ(ProveCheckNumberRun(c.numbers, c.limit), c.findings);
  }
}

// The counting gives the lines of the quadratic scan: for every number of the run, the whole
// list searched for the next one and for repeats.
TEST(ProveCheckNumberRunTest, SameLinesAsScanningTheWholeListForEveryNumber) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    std::vector<int16_t> numbers;
    const int base = round % 3 == 0 ? 31990 : 100;
    for (int n = random() % 40; n > 0; --n) numbers.push_back(base + random() % 30);
    const int limit = base + static_cast<int>(random() % 40) - 5;

    std::vector<ProofFinding> expected;
    int current = 32000;
    for (int16_t number : numbers) current = number < current ? number : current;
    for (; current < limit; ++current) {
      bool nextPresent = current + 1 == limit;
      int repeats = 0;
      for (int16_t number : numbers) {
        if (number == current + 1) nextPresent = true;
        if (number == current) ++repeats;
      }
      if (!nextPresent) expected.push_back({kMissing, current + 1});
      if (repeats > 1) expected.push_back({kRepeated, current});
    }
    ASSERT_EQ(ProveCheckNumberRun(numbers, limit), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace kavel
