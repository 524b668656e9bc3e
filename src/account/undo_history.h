#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "account/account_record.h"
#include "account/statement_memory.h"

namespace kavel {

/// Reads slot `index` of the account as it is now.
using SlotSource = std::function<const AccountRecord&(int index)>;

/// One change to the account as the user sees it, held as what its writes replaced: for each
/// slot written before any commit, the bytes it had (or that it did not exist), and for the
/// first commit the whole content it replaced. Later writes need nothing: undoing the commit
/// brings back everything before it.
class UndoStep {
 public:
  /// The words that name the change on the prompt line ("delete of records 3-5").
  std::string description;

  /// The first slot the step added to the file, if it added one (the entry A typed).
  std::optional<int> FirstNewSlot() const;
  /// The account as it was before the step, from `now`, the account as it is.
  std::vector<AccountRecord> ContentBefore(std::vector<AccountRecord> now) const;
  /// The memory the step holds, as the history's bound counts it.
  size_t HeldBytes() const;
  /// True when the step wrote to the account itself, not only to its statement memory.
  bool ChangesEntries() const { return !slots_.empty() || committedOver_.has_value(); }
  /// The last reconciliation the statement memory held before the step remembered another
  /// (none inside when it held none); null when the step remembered none.
  const std::optional<Reconciliation>* ReconciliationBefore() const {
    return reconciliationBefore_ ? &*reconciliationBefore_ : nullptr;
  }

 private:
  friend class UndoHistory;
  struct SlotBefore {
    int index;
    bool existed;
    AccountRecord bytes;
  };
  std::vector<SlotBefore> slots_;                            // in the order they were written
  std::optional<std::vector<AccountRecord>> committedOver_;  // what the first commit replaced
  std::optional<std::optional<Reconciliation>> reconciliationBefore_;
};

/// What U found.
enum class UndoResult {
  kUndone,
  kNothing,         // no change of this run is held
  kNothingKept,     // the older changes were dropped to keep within the limit
  kNotTheHeldFile,  // the name no longer refers to the file this program holds: nothing done
};

struct UndoOutcome {
  UndoResult result;
  /// After kUndone: the first entry slot that the undo changed, if one did.
  std::optional<int> firstChangedSlot;
};

/// The changes of this run to one open account, newest last, in memory only. The command loop
/// opens a step around each command; the account file records its writes into it; U takes
/// back the newest. At most a byte limit is held: the oldest steps go first.
class UndoHistory {
 public:
  static constexpr size_t kDefaultByteLimit = size_t{64} * 1024 * 1024;

  /// Where one command's writes are cut into steps.
  enum class Cut {
    kWholeCommand,   // everything the command writes is one step
    kAtEachNewSlot,  // each slot added to the file starts a step (A: one step per entry)
  };

  /// Starts recording the writes of a command.
  void OpenStep(Cut cut);
  /// Ends the command's recording: each step it made gets its words from `describe`, then the
  /// oldest steps are dropped while more than the byte limit is held. Nothing when not open.
  void CloseStep(const std::function<std::string(const UndoStep&)>& describe);

  /// From the account file, before it writes `replacement` to slot `index`; `slotCount` and
  /// `now` tell what the file holds.
  void RecordSlotWrite(int index, const AccountRecord& replacement, int slotCount,
                       const SlotSource& now);
  /// From the account file, before it remembers another reconciliation in place of `before`.
  void RecordReconciliation(const std::optional<Reconciliation>& before);
  /// From the account file, before it commits `replacement` as the whole account.
  void RecordCommit(std::span<const AccountRecord> replacement, int slotCount,
                    const SlotSource& now);

  bool Empty() const { return steps_.empty(); }
  /// True once a step was dropped to keep within the limit.
  bool DroppedOlder() const { return droppedOlder_; }
  const UndoStep& Newest() const { return steps_.back(); }
  size_t HeldBytes() const { return heldBytes_; }

  /// Sets the bound (the default is 64 MB); it applies as the next step is closed.
  void SetByteLimit(size_t bytes) { byteLimit_ = bytes; }
  /// Forgets every step (another file is now the account).
  void Clear();
  /// Forgets the newest step (it was taken back).
  void DropNewest();

 private:
  UndoStep& StepToRecordInto(bool startsNewSlot);

  std::deque<UndoStep> steps_;
  size_t heldBytes_ = 0;
  size_t byteLimit_ = kDefaultByteLimit;
  bool droppedOlder_ = false;
  bool open_ = false;
  Cut cut_ = Cut::kWholeCommand;
  size_t openFrom_ = 0;                  // the first step of the open command
  std::unordered_set<int> slotsInStep_;  // slots the newest open step already holds
};

}  // namespace kavel
