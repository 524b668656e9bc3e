#include "account/undo_history.h"

#include <algorithm>
#include <utility>

namespace kavel {

std::optional<int> UndoStep::FirstNewSlot() const {
  for (const SlotBefore& slot : slots_) {
    if (!slot.existed) return slot.index;
  }
  return std::nullopt;
}

std::vector<AccountRecord> UndoStep::ContentBefore(std::vector<AccountRecord> now) const {
  std::vector<AccountRecord> content = committedOver_ ? *committedOver_ : std::move(now);
  // Newest first: before a slot was added the file ended just in front of it, and every slot
  // written earlier lies in front of it too.
  for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
    const size_t index = static_cast<size_t>(slot->index);
    if (!slot->existed) {
      content.resize(std::min(content.size(), index));
    } else {
      if (content.size() <= index) content.resize(index + 1);
      content[index] = slot->bytes;
    }
  }
  return content;
}

size_t UndoStep::HeldBytes() const {
  size_t bytes = sizeof(UndoStep) + description.capacity() + slots_.capacity() * sizeof(SlotBefore);
  if (committedOver_) bytes += committedOver_->capacity() * sizeof(AccountRecord);
  if (reconciliationBefore_ && *reconciliationBefore_ && (*reconciliationBefore_)->entries) {
    bytes += (*reconciliationBefore_)->entries->capacity() * sizeof(int32_t);
  }
  return bytes;
}

void UndoHistory::OpenStep(Cut cut) {
  open_ = true;
  cut_ = cut;
  openFrom_ = steps_.size();
  slotsInStep_.clear();
}

void UndoHistory::CloseStep(const std::function<std::string(const UndoStep&)>& describe) {
  if (!open_) return;
  open_ = false;
  slotsInStep_.clear();
  for (size_t i = openFrom_; i < steps_.size(); ++i) {
    steps_[i].description = describe(steps_[i]);
    heldBytes_ += steps_[i].HeldBytes();
  }
  // Only whole steps go, and only here: a step half dropped would undo to a state that never was.
  while (heldBytes_ > byteLimit_ && !steps_.empty()) {
    heldBytes_ -= steps_.front().HeldBytes();
    steps_.pop_front();
    droppedOlder_ = true;
  }
  openFrom_ = steps_.size();
}

UndoStep& UndoHistory::StepToRecordInto(bool startsNewSlot) {
  const bool stepOpen = steps_.size() > openFrom_;
  if (!stepOpen || (startsNewSlot && cut_ == Cut::kAtEachNewSlot)) {
    steps_.emplace_back();
    slotsInStep_.clear();
  }
  return steps_.back();
}

void UndoHistory::RecordSlotWrite(int index, const AccountRecord& replacement, int slotCount,
                                  const SlotSource& now) {
  if (!open_) return;
  const bool existed = index < slotCount;
  if (existed && now(index) == replacement) return;  // it replaces nothing
  UndoStep& step = StepToRecordInto(!existed);
  // After a commit the step holds the whole account before it; before one, a slot's first
  // write holds what the step replaced.
  if (step.committedOver_ || !slotsInStep_.insert(index).second) return;
  step.slots_.push_back({index, existed, existed ? now(index) : AccountRecord()});
}

void UndoHistory::RecordCommit(std::span<const AccountRecord> replacement, int slotCount,
                               const SlotSource& now) {
  if (!open_) return;
  if (steps_.size() > openFrom_ && steps_.back().committedOver_) return;
  std::vector<AccountRecord> old;
  old.reserve(static_cast<size_t>(slotCount));
  for (int i = 0; i < slotCount; ++i) old.push_back(now(i));
  if (std::equal(old.begin(), old.end(), replacement.begin(), replacement.end())) return;
  StepToRecordInto(false).committedOver_ = std::move(old);
}

void UndoHistory::RecordReconciliation(const std::optional<Reconciliation>& before) {
  if (!open_) return;
  UndoStep& step = StepToRecordInto(false);
  if (!step.reconciliationBefore_) step.reconciliationBefore_ = before;
}

void UndoHistory::Clear() {
  steps_.clear();
  heldBytes_ = 0;
  droppedOlder_ = false;
  openFrom_ = 0;
  slotsInStep_.clear();
}

void UndoHistory::DropNewest() {
  heldBytes_ -= steps_.back().HeldBytes();
  steps_.pop_back();
  openFrom_ = std::min(openFrom_, steps_.size());
}

}  // namespace kavel
