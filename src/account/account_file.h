#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "account/account_record.h"
#include "account/file_system.h"
#include "account/undo_history.h"

namespace kavel {

/// The open account file: 57-byte slots, slot 0 the header. The only code that does file I/O
/// on accounts. Reads are served from an in-memory copy filled on demand; every write goes to
/// the file at once and is durable before the call returns. While open, the file is held
/// under an exclusive lock so a second program cannot overwrite its entries.
/// Every failure other than the existence test stops the program with a run-time error.
class AccountFile {
 public:
  /// A closed account on `files`.
  explicit AccountFile(FileSystem& files);
  ~AccountFile();
  AccountFile(const AccountFile&) = delete;
  AccountFile& operator=(const AccountFile&) = delete;
  AccountFile(AccountFile&&) noexcept;
  AccountFile& operator=(AccountFile&&) noexcept;

  /// The existence test: true when `name` can be opened for reading and writing. Never stops.
  bool Exists(const std::string& name) const;
  /// The file system this account is on, for the files kept beside it.
  FileSystem& Files() const;

  /// What TryOpen found.
  enum class OpenResult {
    kOpened,   // open and locked
    kMissing,  // no file that opens for reading and writing, as the existence test says
    kInUse,    // another program holds it
  };
  /// The existence test and the open in one step, for an account opened beside the open one:
  /// opens `name` for reading and writing and locks it, or reports why not. Never stops but
  /// on a file it cannot examine, or one that other programs keep replacing while it is
  /// opened. The locked file is the one the name holds once the lock is taken. An open file
  /// is closed first.
  OpenResult TryOpen(const std::string& name);

  /// Opens `name` for reading and writing and locks it. An open file is closed first, unless
  /// it is the same file, which is then only read afresh (the lock is kept).
  void Open(const std::string& name);
  /// Makes `name` hold exactly `header` as its one slot, durably, and leaves it open and
  /// locked. A missing file appears under the name only whole (header written and synced);
  /// an existing one, the open account included, is replaced whole through CommitSlots.
  /// Another open account is closed only once the new one is open.
  void CreateWithHeader(const std::string& name, const AccountRecord& header);
  /// Opens `name` for reading only and without the lock, so an account that another program
  /// has open can be read; writing to it is a stop. Returns its header. The file is sized after
  /// that header is read: entries are written slot first and header second, so every slot the
  /// returned header counts is then part of the file.
  AccountRecord OpenForReading(const std::string& name);
  void Close();

  bool IsOpen() const;
  const std::string& Name() const;
  /// Whole slots the file holds (a partial slot at the end does not count).
  int SlotCount() const;

  /// Slot `index` of the file; a slot the file does not hold is a read error (one that says
  /// so plainly when the file is empty).
  const AccountRecord& ReadSlot(int index);
  /// Writes slot `index` (at most one past the last) and makes it durable. A power cut leaves
  /// a counted slot old or new, never a mix: only its bytes that change are written, in place
  /// when they lie in one sector of the disk, else through CommitSlots.
  void WriteSlot(int index, const AccountRecord& record);

  /// Replaces the whole account by `slots` (slot 0 the header) through one FileCommit: at
  /// every instant the file under the account's name is the old account or the new one. The
  /// new file is locked before it gets the name and stays open as the account.
  void CommitSlots(std::span<const AccountRecord> slots);

  /// The changes made to this account in this run, for undo: while a step is open, WriteSlot
  /// and CommitSlots record what they replace. Another file opened forgets them.
  UndoHistory& History() { return undo_; }
  /// Takes back the newest step of the history: the account before it is put in place as one
  /// atomic commit, header included, which is itself recorded as no change. Nothing is changed
  /// unless the file under the account's name is the one held.
  UndoOutcome UndoNewestStep();
  /// Keeps `reconciliation` (or none) as the last one in the account's statement memory, the
  /// rest of the memory as it is; U of the step that set it brings back the one it replaced.
  /// False when the memory could not be written.
  bool SetLastReconciliation(const std::optional<Reconciliation>& reconciliation);
  /// True while the account's name refers to the file held open (same device and inode).
  bool NameRefersToHeldFile() const;

 private:
  enum class Recording { kForUndo, kNot };
  void Commit(std::span<const AccountRecord> slots, Recording recording);
  void CommitWithSlot(int index, const AccountRecord& record);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  UndoHistory undo_;
};

}  // namespace kavel
