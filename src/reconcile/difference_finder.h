#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavel {

/// One entry as the finder sees it: its record number, its signed amount in whole cents (as
/// F3 rounds each entry) and whether it is verified now.
struct FinderEntry {
  int record = 0;
  int64_t cents = 0;
  bool verified = false;
};

/// What an explanation suggests, most likely first: one slip before two.
enum class ExplanationKind {
  kNotYetTicked,           // an unverified entry of exactly the difference
  kTickedByMistake,        // a verified entry that the statement does not hold
  kWrongSign,              // a verified entry whose sign is the wrong way round
  kDigitsExchanged,        // a verified entry typed with two adjacent digits exchanged
  kWrongSignNotYetTicked,  // an unverified entry, the wrong way round
  kNotYetTickedTogether,   // two or three unverified entries that add up to the difference
};

/// One way the difference is explained exactly: the statement's balance less the verified
/// balance becomes $0.00 once the entries named are put right.
struct Explanation {
  ExplanationKind kind = ExplanationKind::kNotYetTicked;
  std::array<int, 3> records{};  // in record order
  int recordCount = 1;
  /// For kDigitsExchanged: the amount as recorded and as it was probably meant, in cents,
  /// without sign.
  int64_t recordedCents = 0;
  int64_t meantCents = 0;
};

/// The most explanations the finder gives: one per digit key.
inline constexpr int kMostExplanations = 9;
/// How many pairs of entries the search for groups of three tries at most. It covers every
/// group of three among 2,000 unverified entries, far more than a statement leaves open, and
/// keeps the finder well within 50 ms on the largest account.
inline constexpr int64_t kTripleBudget = 2'000'000;

struct Findings {
  std::vector<Explanation> explanations;  // at most kMostExplanations, most likely first
  bool tripleBudgetSpent = false;         // groups of three were not all tried
};

/// The explanations of `difference` (the statement's balance less the verified balance, in
/// cents, not 0) among `entries`, which come most likely first (R gives them nearest the
/// statement date first). Kinds come in the order of ExplanationKind, each in the order of
/// `entries` (a group by its earliest member), pairs before groups of three; the records of a
/// group are named in record order. Pairs are found through a hash of the amounts in cents;
/// groups of three try at most `tripleBudget` pairs of entries.
Findings ExplainDifference(std::span<const FinderEntry> entries, int64_t difference,
                           int64_t tripleBudget = kTripleBudget);

/// The explanation in plain words: "Record 12: not yet ticked".
std::string DescribeExplanation(const Explanation& explanation);
/// What the finder says when it finds nothing; the difference as the status line writes it.
std::string NothingExplainsText(std::string_view differenceText);
/// What the finder says when groups of three were not all tried.
std::string TripleBudgetText(int64_t tripleBudget = kTripleBudget);

}  // namespace kavel
