/*
 * Keeps files in memory together with what a disk would still hold if the power failed. Names map
 * to inode ids, and both names and contents exist twice: the live state that calls see, and the
 * durable state that only `Sync` (contents) and `SyncDirectory` (names) bring up to date. Changes
 * not yet synced wait in pending lists. A changing call checks its arguments, calls `Begin`, which
 * may cut the power at a chosen change, then applies the change and calls `End`. `CutPower`
 * combines the durable state with parts of the pending lists into the states that may be found
 * afterwards.
 */
#include "support/memory_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace kavel::testing {
namespace {

constexpr size_t kSectorSize = 512;

// Used both for live content and for replay after a cut, so the two agree. For a truncation the
// offset is the new size. A write past the end fills the gap with zero bytes: "X" at offset 4 of
// "ab" gives "ab", two zero bytes, then "X".
void Apply(std::string& content, const auto& pending) {
  const auto offset = static_cast<size_t>(pending.offset);
  if (pending.truncation) {
    content.resize(offset);
    return;
  }
  if (content.size() < offset + pending.bytes.size()) content.resize(offset + pending.bytes.size());
  content.replace(offset, pending.bytes.size(), pending.bytes);
}

}  // namespace

MemoryFileSystem::MemoryFileSystem(const Files& files) {
  for (const auto& [name, content] : files) {
    const int id = nextInode_++;
    Inode& inode = inodes_[id];
    inode.content = inode.durable = content;
    names_[Normal(name)] = id;
  }
  // The files given at the start count as durable already, names included, so a cut before any
  // change still keeps them.
  durableNames_ = names_;
}

MemoryFileSystem::Files MemoryFileSystem::Contents() const {
  return StateOf(names_, [this](int id) { return inodes_.at(id).content; });
}

std::optional<std::string> MemoryFileSystem::Content(const std::string& name) const {
  const auto found = names_.find(Normal(name));
  if (found == names_.end()) return std::nullopt;
  return inodes_.at(found->second).content;
}

// Strips leading "./" only, repeatedly: "././a" becomes "a", while "a/./b" stays as it is. A lone
// "." is also unchanged, which is why the directory calls append "/" before comparing with the
// empty string.
std::string MemoryFileSystem::Normal(const std::string& path) {
  std::string_view name = path;
  while (name.starts_with("./")) name.remove_prefix(2);
  return std::string(name);
}

// Goes by name: an inode without a name does not appear, and one with two links appears under
// both.
MemoryFileSystem::Files MemoryFileSystem::StateOf(
    const std::map<std::string, int>& names, const std::function<std::string(int)>& content) const {
  Files files;
  for (const auto& [name, id] : names) files[name] = content(id);
  return files;
}

void MemoryFileSystem::CutPower() {
  if (cut_) return;
  cut_ = true;
  // Everything not yet durable: each file's unsynced writes, and the unsynced name changes.
  struct Item {
    int inode = 0;
    const Pending* write = nullptr;
    const NameChange* names = nullptr;
  };
  // A disk writes in sectors: a write that crosses a sector boundary may land sector by
  // sector, each sector old or new, so each of its sectors is kept or dropped on its own.
  std::vector<Pending> pieces;
  std::vector<std::pair<int, size_t>> pieceOf;  // per piece: its inode and index in `pieces`
  for (const auto& [id, inode] : inodes_) {
    for (const Pending& pending : inode.pending) {
      // A truncation has no bytes to split, so it is kept or dropped whole.
      if (pending.truncation) {
        pieces.push_back(pending);
        pieceOf.emplace_back(id, pieces.size() - 1);
        continue;
      }
      const auto end = static_cast<size_t>(pending.offset) + pending.bytes.size();
      for (auto at = static_cast<size_t>(pending.offset); at < end;) {
        // Ends the piece at the next sector boundary or at the end of the write. For 600 bytes at
        // offset 500 the pieces are 500 to 511, 512 to 1023 and 1024 to 1099.
        const size_t next = std::min(end, (at / kSectorSize + 1) * kSectorSize);
        Pending piece;
        piece.offset = static_cast<off_t>(at);
        piece.bytes = pending.bytes.substr(at - static_cast<size_t>(pending.offset), next - at);
        pieces.push_back(std::move(piece));
        pieceOf.emplace_back(id, pieces.size() - 1);
        at = next;
      }
    }
  }
  // Pointers into `pieces` are taken only now that it has stopped growing, since growth could move
  // its elements. Writes to an inode keep their order, which the replay below relies on where they
  // overlap.
  std::vector<Item> items;
  for (const auto& [id, index] : pieceOf) items.push_back({.inode = id, .write = &pieces[index]});
  for (const NameChange& change : pendingNames_) items.push_back({.names = &change});
  // The disk keeps any part of it: every subset when there are few, else none, all, and each
  // one alone.
  constexpr size_t kEnumerated = 10;
  std::vector<std::vector<bool>> kept;
  // Three items give 8 subsets and ten give 1024; eleven give 13 choices instead. With no items
  // the single empty subset leaves just the durable state.
  if (items.size() <= kEnumerated) {
    for (size_t mask = 0; mask < (size_t{1} << items.size()); ++mask) {
      std::vector<bool> subset(items.size());
      for (size_t i = 0; i < items.size(); ++i) subset[i] = (mask >> i) & 1;
      kept.push_back(std::move(subset));
    }
  } else {
    kept.emplace_back(items.size(), false);
    kept.emplace_back(items.size(), true);
    for (size_t i = 0; i < items.size(); ++i) {
      kept.emplace_back(items.size(), false);
      kept.back()[i] = true;
    }
  }
  // A set, because different subsets can lead to the same files.
  std::set<Files> states;
  for (const std::vector<bool>& subset : kept) {
    std::map<std::string, int> names = durableNames_;
    std::map<int, std::string> contents;
    for (const auto& [id, inode] : inodes_) contents[id] = inode.durable;
    // Each subset is replayed on a fresh copy of the durable state. Contents and names are kept
    // independently, so a new file may appear under its name with none of its unsynced writes.
    for (size_t i = 0; i < items.size(); ++i) {
      if (!subset[i]) continue;
      if (items[i].write) Apply(contents[items[i].inode], *items[i].write);
      if (!items[i].names) continue;
      for (const auto& [name, id] : *items[i].names) {
        if (id == 0) {
          names.erase(name);
        } else {
          names[name] = id;
        }
      }
    }
    states.insert(StateOf(names, [&](int id) { return contents.at(id); }));
  }
  statesAfterCut_.assign(states.begin(), states.end());
}

bool MemoryFileSystem::Unpowered() {
  if (!cut_) return false;
  errno = EIO;
  return true;
}

// Counts the change and cuts the power before it is applied. With `cutAt_` at 2, two changes
// succeed and the third fails with EIO, leaving no trace in the pending lists. Calls made after
// the cut are not counted.
bool MemoryFileSystem::Begin() {
  if (Unpowered()) return false;
  if (changes_++ == cutAt_) CutPower();
  return !Unpowered();
}

// Runs the hook, if one is set, once the change is in place; `sync` is true for the two calls that
// make something durable.
void MemoryFileSystem::End(bool sync) {
  if (afterChange) afterChange(sync);
}

MemoryFileSystem::OpenFile* MemoryFileSystem::Descriptor(int fd) {
  const auto found = open_.find(fd);
  if (found == open_.end()) {
    errno = EBADF;
    return nullptr;
  }
  return &found->second;
}

// Id 0 means the name is removed, so no inode may have that id. The whole list is stored as one
// pending item, so after a cut both halves of a rename are kept or neither is.
void MemoryFileSystem::ChangeNames(NameChange change) {
  for (const auto& [name, id] : change) {
    if (id == 0) {
      names_.erase(name);
    } else {
      names_[name] = id;
    }
  }
  pendingNames_.push_back(std::move(change));
}

int MemoryFileSystem::Open(const std::string& path, int flags, mode_t mode) {
  if (Unpowered()) return -1;
  const std::string name = Normal(path);
  auto found = names_.find(name);
  const bool writable = (flags & O_ACCMODE) != O_RDONLY;
  if (found != names_.end() && (flags & O_CREAT) && (flags & O_EXCL)) {
    errno = EEXIST;
    return -1;
  }
  int id = 0;
  if (found != names_.end()) {
    id = found->second;
    // Permission is checked only for a file that already exists: one created with a read-only mode
    // can still be written through the descriptor that created it.
    if (writable && !(inodes_.at(id).mode & S_IWUSR)) {
      errno = EACCES;
      return -1;
    }
  } else {
    if (!(flags & O_CREAT)) {
      errno = ENOENT;
      return -1;
    }
    // Creating a name is a change that a cut can hit; opening an existing file is not.
    if (!Begin()) return -1;
    id = nextInode_++;
    inodes_[id].mode = static_cast<mode_t>(mode & 07777);
    ChangeNames({{name, id}});
    End(false);
  }
  const int fd = nextFd_++;
  open_[fd] = OpenFile{.inode = id, .writable = writable};
  return fd;
}

void MemoryFileSystem::Close(int fd) {
  const auto found = open_.find(fd);
  if (found == open_.end()) return;
  Inode& inode = inodes_.at(found->second.inode);
  // Only the descriptor that holds the lock releases it; closing another one on the same file
  // leaves the lock in place.
  if (inode.lockedBy == fd) inode.lockedBy = -1;
  open_.erase(found);
}

ssize_t MemoryFileSystem::ReadAt(int fd, void* data, size_t size, off_t offset) {
  if (Unpowered()) return -1;
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  const std::string& content = inodes_.at(file->inode).content;
  const auto begin = static_cast<size_t>(offset);
  // Reading at or past the end gives 0, and a read that runs over the end is shortened. Unsynced
  // writes are visible here.
  if (begin >= content.size()) return 0;
  const size_t n = std::min(size, content.size() - begin);
  std::memcpy(data, content.data() + begin, n);
  return static_cast<ssize_t>(n);
}

ssize_t MemoryFileSystem::WriteAt(int fd, const iovec* parts, int count, off_t offset) {
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  if (!file->writable) {
    errno = EBADF;
    return -1;
  }
  // The descriptor is checked first, so a refused write does not use up a change number.
  if (!Begin()) return -1;
  Pending write;
  write.offset = offset;
  for (int i = 0; i < count; ++i) {
    write.bytes.append(static_cast<const char*>(parts[i].iov_base), parts[i].iov_len);
  }
  Inode& inode = inodes_.at(file->inode);
  Apply(inode.content, write);
  // Taken before the move below, which empties `write`.
  const auto written = static_cast<ssize_t>(write.bytes.size());
  inode.pending.push_back(std::move(write));
  End(false);
  return written;
}

int MemoryFileSystem::Truncate(int fd, off_t size) {
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  if (!Begin()) return -1;
  Inode& inode = inodes_.at(file->inode);
  Pending truncation;
  truncation.offset = size;
  truncation.truncation = true;
  Apply(inode.content, truncation);
  inode.pending.push_back(truncation);
  End(false);
  return 0;
}

int MemoryFileSystem::Sync(int fd) {
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  if (!Begin()) return -1;
  Inode& inode = inodes_.at(file->inode);
  // Only the contents become durable. A new file's name still needs `SyncDirectory`, or a cut may
  // leave the file without its name.
  inode.durable = inode.content;
  inode.pending.clear();
  End(true);
  return 0;
}

int MemoryFileSystem::Lock(int fd) {
  if (Unpowered()) return -1;
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  Inode& inode = inodes_.at(file->inode);
  // The lock belongs to a descriptor, so a second open of the same file is refused even within one
  // program, while locking again through the holder succeeds.
  if (inode.lockedBy >= 0 && inode.lockedBy != fd) {
    errno = EWOULDBLOCK;
    return -1;
  }
  inode.lockedBy = fd;
  return 0;
}

int MemoryFileSystem::Status(int fd, FileStatus& status) {
  if (Unpowered()) return -1;
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  const Inode& inode = inodes_.at(file->inode);
  // The inode number identifies the file: two linked names report the same one, and a rename keeps
  // it.
  status = {.device = 1,
            .inode = static_cast<ino_t>(file->inode),
            .size = static_cast<off_t>(inode.content.size()),
            .mode = static_cast<mode_t>(S_IFREG | inode.mode)};
  return 0;
}

int MemoryFileSystem::PathStatus(const std::string& path, FileStatus& status) {
  if (Unpowered()) return -1;
  const auto found = names_.find(Normal(path));
  if (found == names_.end()) {
    errno = ENOENT;
    return -1;
  }
  const Inode& inode = inodes_.at(found->second);
  status = {.device = 1,
            .inode = static_cast<ino_t>(found->second),
            .size = static_cast<off_t>(inode.content.size()),
            .mode = static_cast<mode_t>(S_IFREG | inode.mode)};
  return 0;
}

int MemoryFileSystem::MayWrite(const std::string& path) {
  FileStatus status;
  if (PathStatus(path, status) != 0) return -1;
  if (status.mode & S_IWUSR) return 0;
  errno = EACCES;
  return -1;
}

int MemoryFileSystem::ChangeMode(int fd, mode_t mode) {
  if (Unpowered()) return -1;
  const OpenFile* file = Descriptor(fd);
  if (!file) return -1;
  inodes_.at(file->inode).mode = mode & 07777;
  return 0;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string source = Normal(from), target = Normal(to);
  const auto found = names_.find(source);
  if (found == names_.end()) {
    errno = Unpowered() ? EIO : ENOENT;
    return -1;
  }
  if (!Begin()) return -1;
  // A rename onto itself still counts as a change but must not reach `ChangeNames`, which would
  // set the name and then remove it.
  if (source != target) ChangeNames({{target, found->second}, {source, 0}});
  End(false);
  return 0;
}

int MemoryFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // After a cut this check is skipped, so that `Rename` reports EIO rather than EEXIST.
  if (!Unpowered() && names_.contains(Normal(to))) {
    errno = EEXIST;
    return -1;
  }
  return Rename(from, to);
}

int MemoryFileSystem::Link(const std::string& from, const std::string& to) {
  const auto found = names_.find(Normal(from));
  if (Unpowered()) return -1;
  if (found == names_.end() || names_.contains(Normal(to))) {
    errno = found == names_.end() ? ENOENT : EEXIST;
    return -1;
  }
  if (!Begin()) return -1;
  ChangeNames({{Normal(to), found->second}});
  End(false);
  return 0;
}

int MemoryFileSystem::Unlink(const std::string& path) {
  const std::string name = Normal(path);
  if (Unpowered()) return -1;
  if (!names_.contains(name)) {
    errno = ENOENT;
    return -1;
  }
  if (!Begin()) return -1;
  // Only the name goes; the inode stays, so descriptors already open on it keep working.
  ChangeNames({{name, 0}});
  End(false);
  return 0;
}

int MemoryFileSystem::SyncDirectory(const std::string& directory) {
  if (Normal(directory + "/") != "") return 0;  // only "." is modelled
  if (!Begin()) return -1;
  durableNames_ = names_;
  pendingNames_.clear();
  End(true);
  return 0;
}

std::vector<std::string> MemoryFileSystem::ListDirectory(const std::string& directory) {
  std::vector<std::string> names;
  if (cut_ || Normal(directory + "/") != "") return names;
  for (const auto& [name, id] : names_) names.push_back(name);
  return names;
}

}  // namespace kavel::testing
