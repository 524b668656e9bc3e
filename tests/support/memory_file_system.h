#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/file_system.h"

namespace kavel::testing {

/// The file system in memory, as a disk with a cache in front of it: one directory (".",
/// where "./NAME" and "NAME" are the same), files with their content, locks, and what is
/// durable. A file's content is durable once synced; a new name, a rename, a link or an
/// unlink once the directory is synced. Until then a power cut may keep or drop each of them,
/// and a write that crosses a 512-byte sector boundary may land sector by sector (as SQLite's
/// crash tests model a disk), each sector old or new.
class MemoryFileSystem final : public FileSystem {
 public:
  /// Names and their content.
  using Files = std::map<std::string, std::string>;

  /// `files` present and durable.
  explicit MemoryFileSystem(const Files& files = {});

  /// Every file as a program reads it now.
  Files Contents() const;
  std::optional<std::string> Content(const std::string& name) const;

  /// The calls that change what the disk may hold: writes, truncations, syncs, new names,
  /// renames, links and unlinks; counted from 0.
  int Changes() const { return changes_; }
  /// Told after each change whether it was a sync (of a file or of the directory).
  std::function<void(bool sync)> afterChange;

  /// The power goes just before change `n`: that call and every later one fail with EIO.
  void CutPowerBefore(int n) { cutAt_ = n; }
  /// The power goes now, unless it went already.
  void CutPower();
  bool PowerIsCut() const { return cut_; }
  /// After the cut: each state the disk may be found in, once each: any part of what was not
  /// yet durable kept (each unsynced write's sectors and each name change kept or dropped on
  /// their own), or,
  /// when too much was pending to try every part, none, all, and each one alone.
  const std::vector<Files>& StatesAfterCut() const { return statesAfterCut_; }

  int Open(const std::string& path, int flags, mode_t mode) override;
  void Close(int fd) override;
  ssize_t ReadAt(int fd, void* data, size_t size, off_t offset) override;
  ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) override;
  int Truncate(int fd, off_t size) override;
  int Sync(int fd) override;
  int SyncData(int fd) override { return Sync(fd); }
  int Lock(int fd) override;
  int Status(int fd, FileStatus& status) override;
  int PathStatus(const std::string& path, FileStatus& status) override;
  int MayWrite(const std::string& path) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int Link(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int SyncDirectory(const std::string& directory) override;
  std::vector<std::string> ListDirectory(const std::string& directory) override;

 private:
  // A write not yet synced: bytes at an offset, or a truncation to `offset`.
  struct Pending {
    off_t offset = 0;
    std::string bytes;
    bool truncation = false;
  };
  struct Inode {
    std::string content, durable;
    std::vector<Pending> pending;
    mode_t mode = 0644;
    int lockedBy = -1;
  };
  // What one name operation did: each name set to an inode, or removed (inode 0).
  using NameChange = std::vector<std::pair<std::string, int>>;
  struct OpenFile {
    int inode = 0;
    bool writable = false;
  };

  // Starts a change: false, with errno EIO, when the power is (or now goes) off.
  bool Begin();
  void End(bool sync);
  bool Unpowered();
  OpenFile* Descriptor(int fd);
  static std::string Normal(const std::string& path);
  void ChangeNames(NameChange change);
  Files StateOf(const std::map<std::string, int>& names,
                const std::function<std::string(int)>& content) const;

  std::map<int, Inode> inodes_;
  std::map<std::string, int> names_, durableNames_;
  std::vector<NameChange> pendingNames_;
  std::map<int, OpenFile> open_;
  int nextInode_ = 1, nextFd_ = 100;
  int changes_ = 0, cutAt_ = -1;
  bool cut_ = false;
  std::vector<Files> statesAfterCut_;
};

}  // namespace kavel::testing
