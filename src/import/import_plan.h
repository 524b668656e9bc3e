#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "account/account_record.h"
#include "account/statement_memory.h"
#include "import/statement.h"

namespace kavel {

/// What importing does with one statement line.
enum class LineOutcome {
  kVerify,           // an unverified entry is the line: it becomes verified
  kNew,              // no entry is the line: it is added, verified
  kAlreadyVerified,  // a verified entry is the line already: nothing changes
  kConflict,         // the cheque of the line's number has another amount: nothing changes
  kSkipped,          // the user set the line aside: nothing changes
};

/// The user's last word on one line of the plan.
struct LineChoice {
  enum class Kind {
    kAsPlanned,  // what the rules find
    kAdd,        // a new entry, whatever the rules find
    kSkip,       // nothing is done with it
    kMatch,      // the line is entry `record` (of the same cents)
  };
  Kind kind = Kind::kAsPlanned;
  int record = 0;
};

/// What the plan knows besides the entries and the lines.
struct PlanInputs {
  /// Each line's identity (LineIdentities), or none at all.
  std::span<const std::string> identities;
  /// The identities earlier imports bound to entries (the statement memory's).
  std::span<const BoundIdentity> remembered;
  /// The user's choice for each line, or none at all.
  std::span<const LineChoice> choices;
};

struct PlannedLine {
  LineOutcome outcome = LineOutcome::kNew;
  /// The entry's record number: the one verified, already verified or in conflict, or the
  /// number the new entry gets.
  int record = 0;
  /// Found by its cheque number (rather than by amount and date).
  bool byChequeNumber = false;
  /// For a conflict: the cheque's amount in the register, in signed cents.
  int64_t entryCents = 0;
  /// Found by the identity an earlier import bound to the entry.
  bool byIdentity = false;
  /// The outcome is the user's choice, not the rules'.
  bool chosen = false;
};

struct ImportPlan {
  std::vector<PlannedLine> lines;  // one per statement line, in statement order
  int toVerify = 0;
  int byChequeNumber = 0;  // of toVerify
  int added = 0;
  int alreadyVerified = 0;
  int conflicts = 0;
  int skipped = 0;
};

/// How far apart an entry's date and a line's date may be for the two to be one payment.
inline constexpr int kMatchingDays = 7;

/// Matches statement lines to the entries (record i is entries[i - 1]); each entry is used at
/// most once, and the result depends only on the arguments. The rules, in the order they
/// decide a line:
/// 0. the user's choice for the line; then its identity, when an earlier import bound it to
///    an entry that still counts (there with its SeqNo and date, verified, of the same cents):
///    that entry, already verified. An entry bound to another identity of the same kind of
///    statement, dated outside the days between the first and last line's, is held: not free
///    for rule 2, so a payment of a later statement never takes an earlier one's, while a
///    line the bank now writes with other text still finds its entry;
/// 1. a debit line with a cheque number and a CHECK entry of that number: the one of the same
///    amount is the line; when none has the amount, the line is a conflict with the first.
///    Cheque lines are matched before the others, so an amount never takes a cheque its
///    number names;
/// 2. otherwise an entry of the same amount in exact cents, sign included, dated within
///    kMatchingDays of the line: the nearest;
/// 3. an unverified entry found is verified, a verified one is already verified. Verified and
///    unverified entries compete on nearness alike, and at equal distance the verified one
///    wins, then the lower record number: so a statement imported again finds each line's
///    own entry, not another payment of the same amount in the same week;
/// 4. what is left is new, numbered after the last entry in statement order.
ImportPlan PlanImport(std::span<const AccountRecord> entries, std::span<const StatementLine> lines,
                      const PlanInputs& inputs = {});

/// "cheque 1043 is $-120.00 here, $-12.00 on the statement" for a conflicting line: both
/// amounts signed as the statement signs them.
std::string ConflictText(const StatementLine& line, const PlannedLine& planned);

}  // namespace kavel
