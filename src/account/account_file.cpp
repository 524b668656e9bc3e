#include "account/account_file.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <type_traits>

#include "account/descriptor.h"
#include "account/file_commit.h"
#include "account/runtime_error.h"
#include "account/statement_memory.h"

namespace kavel {
namespace {

// Slots are read from the file in blocks of this many and kept in memory: a screen's worth
// costs one read, a whole account (F2, B, D) a few dozen.
constexpr int kBlockSlots = 1024;
// The unit a disk writes whole.
constexpr off_t kSectorSize = 512;
constexpr const char* kOpening = "opening";
constexpr const char* kForUpdate = " for reading and writing";
// How often an open is made again when a commit put another file under the name meanwhile.
constexpr int kOpenAttempts = 5;
using Block = std::array<AccountRecord, kBlockSlots>;
// Slots lie side by side in memory as in the file, so they are read and written in place.
static_assert(sizeof(AccountRecord) == RecordSize && std::is_standard_layout_v<AccountRecord>);
static_assert(sizeof(Block) == kBlockSlots * RecordSize);

std::string_view BytesOf(const AccountRecord& record) {
  return {reinterpret_cast<const char*>(record.bytes().data()), RecordSize};
}

}  // namespace

struct AccountFile::Impl {
  FileSystem* files;
  std::string name;
  Descriptor descriptor;
  int slotCount = 0;
  bool emptyFile = false;
  std::vector<std::unique_ptr<Block>> blocks;

  // Whoever drops the account, by closing, destroying or assigning over it, releases its lock.
  explicit Impl(FileSystem& fileSystem) : files(&fileSystem) {}

  void ForgetCache() {
    blocks.clear();
    blocks.resize(slotCount / kBlockSlots + 1);
  }

  void ReadSize() {
    FileStatus status;
    if (files->Status(fd(), status) != 0) StopOnErrno(io_error::kDiskRead, "examining", name);
    slotCount = static_cast<int>(status.size / RecordSize);
    emptyFile = status.size == 0;
    ForgetCache();
  }

  // Takes an open descriptor as the account.
  void Take(Descriptor open, const std::string& fileName) {
    descriptor = std::move(open);
    name = fileName;
    ReadSize();
  }

  void Forget() { descriptor.Reset(); }
  int fd() const { return descriptor.Get(); }

  void Sync() {
    if (files->SyncData(fd()) != 0) StopOnErrno(io_error::kDiskWrite, "writing", name);
  }

  // Takes the file a commit put under `fileName` as the open account; the commit locked it
  // before it got the name, so the account was never unlocked. The old descriptor (and its
  // lock) can go now.
  void TakeCommitted(FileCommit& commit, const std::string& fileName, size_t slots) {
    descriptor = commit.ReleaseDescriptor();
    name = fileName;
    slotCount = static_cast<int>(slots);
    emptyFile = slots == 0;
    ForgetCache();
  }

  void LoadBlock(int blockIndex) {
    auto block = std::make_unique<Block>();
    const int first = blockIndex * kBlockSlots;
    const int count = std::min(kBlockSlots, slotCount - first);
    auto* bytes = reinterpret_cast<uint8_t*>(block->data());
    size_t want = static_cast<size_t>(count) * RecordSize, got = 0;
    while (got < want) {
      const ssize_t n =
          files->ReadAt(fd(), bytes + got, want - got,
                        static_cast<off_t>(first) * RecordSize + static_cast<off_t>(got));
      if (n < 0) StopOnErrno(io_error::kDiskRead, "reading", name);
      if (n == 0)
        RunTimeStop(io_error::kDiskRead, "reading " + name + ": the file is shorter than it was");
      got += static_cast<size_t>(n);
    }
    blocks[blockIndex] = std::move(block);
  }
};

AccountFile::AccountFile(FileSystem& files) : impl_(std::make_unique<Impl>(files)) {}
AccountFile::~AccountFile() = default;
AccountFile::AccountFile(AccountFile&&) noexcept = default;
AccountFile& AccountFile::operator=(AccountFile&&) noexcept = default;

bool AccountFile::Exists(const std::string& name) const {
  return Descriptor::Open(*impl_->files, name, O_RDWR, 0).IsOpen();
}

FileSystem& AccountFile::Files() const { return *impl_->files; }

AccountFile::OpenResult AccountFile::TryOpen(const std::string& name) {
  Close();
  FileSystem& files = *impl_->files;
  // Another program's commit may put a new file under the name between the open and the
  // lock; the lock is then on a file that no longer is the account, so it is opened again.
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    Descriptor opened = Descriptor::Open(files, name, O_RDWR, 0);
    if (!opened.IsOpen()) return OpenResult::kMissing;
    if (files.Lock(opened.Get()) != 0) return OpenResult::kInUse;
    FileStatus locked, named;
    if (files.Status(opened.Get(), locked) != 0)
      StopOnErrno(io_error::kDiskRead, "examining", name);
    if (files.PathStatus(name, named) == 0 && named.device == locked.device &&
        named.inode == locked.inode) {
      impl_->Take(std::move(opened), name);
      // Under the lock no commit of this account can be running: what it left is stale.
      RemoveStaleTemporaries(files, name);
      return OpenResult::kOpened;
    }
  }
  RunTimeStop(io_error::kAccessDenied,
              std::string(kOpening) + " " + name +
                  ": another program replaced the file each time it was opened");
}

void AccountFile::Open(const std::string& name) {
  if (IsOpen() && impl_->name == name) {
    impl_->ReadSize();
    return;
  }
  switch (TryOpen(name)) {
    case OpenResult::kOpened:
      return;
    case OpenResult::kMissing:  // errno is still the failed open's
      StopOnErrno(io_error::kFileNotFound, kOpening, name + kForUpdate);
    case OpenResult::kInUse:
      RunTimeStop(io_error::kAccessDenied, std::string(kOpening) + " " + name +
                                               ": the account is in use by another program");
  }
}

void AccountFile::CreateWithHeader(const std::string& name, const AccountRecord& header) {
  if (!(IsOpen() && impl_->name == name)) {
    const bool existing = Descriptor::Open(*impl_->files, name, O_RDWR, 0).IsOpen();
    // A file that is there but may not be opened (read-only, say) is named as what failed.
    if (!existing && errno != ENOENT) {
      StopOnErrno(io_error::kAccessDenied, kOpening, name + kForUpdate);
    }
    if (!existing) {
      // The header is complete and durable before the name exists, so a crash or a full disk
      // leaves no account or a whole one, never an empty file under the account's name. An
      // open account stays open and locked until the new one has taken its place.
      FileCommit commit(*impl_->files, name);
      commit.Write(BytesOf(header));
      if (commit.CommitWithoutReplacing()) {
        impl_->TakeCommitted(commit, name, 1);
        return;
      }
    }
    // A file has the name: it is opened as an account would be (under its lock, so another
    // program's account is refused) and then replaced whole.
    Open(name);
  }
  CommitSlots(std::span<const AccountRecord>(&header, 1));
}

AccountRecord AccountFile::OpenForReading(const std::string& name) {
  Close();
  Descriptor opened = Descriptor::Open(*impl_->files, name, O_RDONLY, 0);
  if (!opened.IsOpen()) StopOnErrno(io_error::kFileNotFound, kOpening, name);
  impl_->Take(std::move(opened), name);
  const AccountRecord header = ReadSlot(0);
  impl_->ReadSize();
  return header;
}

void AccountFile::Close() {
  impl_->Forget();
  impl_->name.clear();
  impl_->slotCount = 0;
  impl_->blocks.clear();
  undo_.Clear();
}

bool AccountFile::IsOpen() const { return impl_->fd() >= 0; }
const std::string& AccountFile::Name() const { return impl_->name; }
int AccountFile::SlotCount() const { return impl_->slotCount; }

const AccountRecord& AccountFile::ReadSlot(int index) {
  if (!IsOpen()) RunTimeStop(io_error::kFileNotOpen, "reading an account that is not open");
  // An empty file is what a program that died while creating an account could leave before
  // creation was made whole; it is no account, and the user is told how to get a new one.
  if (index >= 0 && impl_->emptyFile) {
    RunTimeStop(io_error::kDiskRead, impl_->name +
                                         " is empty (0 bytes) and holds no account; remove it "
                                         "to start a new one.");
  }
  if (index < 0 || index >= impl_->slotCount) {
    RunTimeStop(io_error::kDiskRead, "reading slot " + std::to_string(index) + " of " +
                                         impl_->name + ": past the end of the file");
  }
  const int blockIndex = index / kBlockSlots;
  if (!impl_->blocks[blockIndex]) impl_->LoadBlock(blockIndex);
  return (*impl_->blocks[blockIndex])[index % kBlockSlots];
}

void AccountFile::WriteSlot(int index, const AccountRecord& record) {
  if (!IsOpen()) RunTimeStop(io_error::kFileNotOpen, "writing an account that is not open");
  if (index < 0 || index > impl_->slotCount) {
    RunTimeStop(io_error::kDiskWrite, "writing slot " + std::to_string(index) + " of " +
                                          impl_->name + ": past the end of the file");
  }
  const off_t offset = static_cast<off_t>(index) * RecordSize;
  const bool appending = index == impl_->slotCount;
  // Undo learns of the write once it is made: a commit refused before it wrote anything
  // changed nothing, and must leave no step behind for U to offer.
  const int slotsBefore = impl_->slotCount;
  const AccountRecord before = appending ? AccountRecord() : ReadSlot(index);
  const auto recordForUndo = [&] {
    undo_.RecordSlotWrite(index, record, slotsBefore,
                          [&](int) -> const AccountRecord& { return before; });
  };
  // A disk writes whole sectors, and a power cut may land a write that crosses a sector
  // boundary half old, half new. A counted slot is rewritten in place only where the bytes
  // that change lie in one sector (V's flag); otherwise the account is committed whole with
  // the slot in it. A slot added or not yet counted is written whole: until the header counts
  // it, a torn one means nothing.
  std::string_view bytes = BytesOf(record);
  off_t at = offset;
  if (!appending && index > 0 && index <= ReadSlot(0).EntryCount()) {
    const std::string_view old = BytesOf(before);
    size_t first = 0, last = RecordSize;
    while (first < last && old[first] == bytes[first]) ++first;
    while (last > first && old[last - 1] == bytes[last - 1]) --last;
    if (first == last) return;  // the slot already holds these bytes
    bytes = bytes.substr(first, last - first);
    at = offset + static_cast<off_t>(first);
    if (at / kSectorSize != (at + static_cast<off_t>(bytes.size()) - 1) / kSectorSize) {
      CommitWithSlot(index, record);
      recordForUndo();
      return;
    }
  }
  try {
    if (!WriteAllAt(*impl_->files, impl_->fd(), bytes, at)) {
      StopOnErrno(io_error::kDiskWrite, "writing", impl_->name);
    }
    impl_->Sync();
  } catch (const RuntimeError&) {
    // A slot half-appended to a full disk is cut off again, so the file keeps whole slots.
    if (appending && impl_->files->Truncate(impl_->fd(), offset) == 0) {
      impl_->files->SyncData(impl_->fd());
    }
    throw;
  }
  recordForUndo();
  if (appending) {
    ++impl_->slotCount;
    impl_->emptyFile = false;
    if (impl_->blocks.size() <= static_cast<size_t>(index / kBlockSlots)) {
      impl_->blocks.resize(index / kBlockSlots + 1);
    }
  }
  if (auto& block = impl_->blocks[index / kBlockSlots]) (*block)[index % kBlockSlots] = record;
}

void AccountFile::CommitWithSlot(int index, const AccountRecord& record) {
  std::vector<AccountRecord> slots;
  slots.reserve(static_cast<size_t>(impl_->slotCount));
  for (int i = 0; i < impl_->slotCount; ++i) slots.push_back(i == index ? record : ReadSlot(i));
  // The commit is that one slot's write, which WriteSlot tells undo of.
  Commit(slots, Recording::kNot);
}

void AccountFile::CommitSlots(std::span<const AccountRecord> slots) {
  Commit(slots, Recording::kForUndo);
}

void AccountFile::Commit(std::span<const AccountRecord> slots, Recording recording) {
  if (!IsOpen()) RunTimeStop(io_error::kFileNotOpen, "writing an account that is not open");
  if (recording == Recording::kForUndo) {
    undo_.RecordCommit(slots, impl_->slotCount,
                       [this](int i) -> const AccountRecord& { return ReadSlot(i); });
  }
  FileCommit commit(*impl_->files, impl_->name);
  // One write of the slots where they lie.
  commit.Write({reinterpret_cast<const char*>(slots.data()), slots.size() * RecordSize});
  commit.Commit();
  impl_->TakeCommitted(commit, impl_->name, slots.size());
  // What was written is what the slots are now: keep it as the copy reads are served from.
  for (size_t i = 0; i < slots.size(); ++i) {
    auto& cached = impl_->blocks[i / kBlockSlots];
    if (!cached) cached = std::make_unique<Block>();
    (*cached)[i % kBlockSlots] = slots[i];
  }
}

UndoOutcome AccountFile::UndoNewestStep() {
  if (undo_.Empty()) {
    return {undo_.DroppedOlder() ? UndoResult::kNothingKept : UndoResult::kNothing, {}};
  }
  // The history describes the file this program holds; under the lock no other program can
  // have put another one under the name, but were it so, that one is left alone.
  if (!NameRefersToHeldFile()) return {UndoResult::kNotTheHeldFile, {}};

  std::vector<AccountRecord> now;
  now.reserve(static_cast<size_t>(SlotCount()));
  for (int i = 0; i < SlotCount(); ++i) now.push_back(ReadSlot(i));
  const std::vector<AccountRecord> before = undo_.Newest().ContentBefore(now);
  std::optional<std::optional<Reconciliation>> reconciliationBefore;
  if (const auto* held = undo_.Newest().ReconciliationBefore()) reconciliationBefore = *held;

  std::optional<int> firstChanged;
  for (size_t i = 1; i < std::max(now.size(), before.size()); ++i) {
    if (i >= now.size() || i >= before.size() || now[i] != before[i]) {
      firstChanged = static_cast<int>(i);
      break;
    }
  }

  // The earlier bytes go in as one commit, so a kill leaves the account before or after the
  // undo. The commit is the undo itself, not a change to record; one that is refused leaves
  // the step held and the history recording as before.
  Commit(before, Recording::kNot);
  undo_.DropNewest();
  // After the account, as every write of the memory: it only advises, so a failure is no stop.
  if (reconciliationBefore) {
    StatementMemory memory = ReadStatementMemory(Files(), Name());
    memory.lastReconciled = *reconciliationBefore;
    WriteStatementMemory(Files(), Name(), memory);
  }
  return {UndoResult::kUndone, firstChanged};
}

bool AccountFile::SetLastReconciliation(const std::optional<Reconciliation>& reconciliation) {
  StatementMemory memory = ReadStatementMemory(Files(), Name());
  if (memory.lastReconciled == reconciliation) return true;
  undo_.RecordReconciliation(memory.lastReconciled);
  memory.lastReconciled = reconciliation;
  return WriteStatementMemory(Files(), Name(), memory);
}

bool AccountFile::NameRefersToHeldFile() const {
  FileStatus held, named;
  if (!IsOpen() || impl_->files->Status(impl_->fd(), held) != 0) return false;
  if (impl_->files->PathStatus(impl_->name, named) != 0) return false;
  return held.device == named.device && held.inode == named.inode;
}

}  // namespace kavel
