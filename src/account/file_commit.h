#pragma once

#include <string>
#include <string_view>

#include "account/descriptor.h"
#include "account/file_system.h"

namespace kavel {

/// A new content for a file that is put in place whole or not at all. It is written to a
/// temporary file created exclusively in the target's directory (so two programs never share
/// one) and locked from the start; Commit makes it durable and renames it over the target, so
/// at every instant the target is either its old content or the new one. Uncommitted, the
/// temporary file is removed again. Every failure is a run-time stop naming the target.
class FileCommit {
 public:
  /// A target that exists but may not be written is refused as opening it for writing would
  /// be; that, and a new file that cannot be created, stop with a NothingWrittenError.
  /// Temporary files of the target left behind by a program that died are removed.
  FileCommit(FileSystem& files, std::string target);
  ~FileCommit();
  FileCommit(const FileCommit&) = delete;
  FileCommit& operator=(const FileCommit&) = delete;

  /// Appends to the new content.
  void Write(std::string_view bytes);
  /// Syncs the new content, renames it over the target and syncs the directory.
  void Commit();
  /// As Commit, but only while no file has the target's name: the new file gets the name
  /// without replacing anything. False, with nothing changed, when the name is taken.
  bool CommitWithoutReplacing();
  /// After Commit: the descriptor of the file now under the target's name, open for reading
  /// and writing and still locked, for the caller to keep.
  Descriptor ReleaseDescriptor();

 private:
  void SyncContent();
  void SyncName();

  FileSystem& files_;
  std::string target_;
  std::string temporary_;
  Descriptor fd_;
  off_t written_ = 0;
  bool committed_ = false;
};

/// Puts `bytes` in place as the whole content of `target` through one FileCommit.
void ReplaceFileAtomically(FileSystem& files, const std::string& target, std::string_view bytes);

/// Removes the temporary files of `target` whose program is gone: not locked, and named for
/// a process that no longer runs.
void RemoveStaleTemporaries(FileSystem& files, const std::string& target);
/// As RemoveStaleTemporaries for every target in `directory`: what programs killed while
/// committing to any account, backup or listing there left behind.
void RemoveStaleTemporariesIn(FileSystem& files, const std::string& directory);

}  // namespace kavel
