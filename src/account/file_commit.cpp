#include "account/file_commit.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "account/runtime_error.h"

namespace kavel {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// Temporary names are "<target>.<pid>.tmp", or "<target>.<pid>-<n>.tmp" when that is taken.
std::string TemporaryNameFor(const std::string& target, int attempt) {
  std::string name = target + "." + std::to_string(::getpid());
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + std::string(kTemporarySuffix);
}

// The process a temporary name was made by, or none when the name is not one of ours. The
// middle is "<pid>" or "<pid>-<n>", between the target's name and the suffix.
std::optional<pid_t> CreatorIn(std::string_view middle) {
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
  if (error != std::errc() || pid <= 0) return std::nullopt;
  std::string_view rest(end, middle.data() + middle.size() - end);
  if (!rest.empty() && (rest[0] != '-' || rest.size() == 1 ||
                        rest.substr(1).find_first_not_of("0123456789") != std::string_view::npos)) {
    return std::nullopt;
  }
  return pid;
}

// The creator of a temporary of the target named `targetFileName`.
std::optional<pid_t> CreatorOf(std::string_view fileName, std::string_view targetFileName) {
  if (fileName.size() <= targetFileName.size() + 1 + kTemporarySuffix.size() ||
      !fileName.starts_with(targetFileName) || fileName[targetFileName.size()] != '.' ||
      !fileName.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  std::string_view middle = fileName.substr(targetFileName.size() + 1);
  middle.remove_suffix(kTemporarySuffix.size());
  return CreatorIn(middle);
}

// The creator of a temporary of any target: the middle is after the last dot before the
// suffix, since the pid part holds none.
std::optional<pid_t> CreatorOfAny(std::string_view fileName) {
  if (!fileName.ends_with(kTemporarySuffix)) return std::nullopt;
  std::string_view stem = fileName.substr(0, fileName.size() - kTemporarySuffix.size());
  const size_t dot = stem.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return CreatorIn(stem.substr(dot + 1));
}

// Signal 0 only probes. EPERM means the process exists under another user, so ESRCH alone counts
// as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::string DirectoryOf(const std::string& target) {
  const std::string parent = std::filesystem::path(target).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Removes the temporary `fileName` of `directory` when `creator` is gone and no program
// holds it (a locked one is being written by a live program).
void RemoveIfStale(FileSystem& files, const std::string& directory, const std::string& fileName,
                   std::optional<pid_t> creator) {
  if (!creator || *creator == ::getpid() || !ProcessIsGone(*creator)) return;
  const std::string path = directory + "/" + fileName;
  const Descriptor held = Descriptor::Open(files, path, O_RDONLY | O_NOFOLLOW, 0);
  if (held.IsOpen() && files.Lock(held.Get()) == 0) files.Unlink(path);
}

}  // namespace

void RemoveStaleTemporaries(FileSystem& files, const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::string targetFileName = std::filesystem::path(target).filename().string();
  for (const std::string& fileName : files.ListDirectory(directory)) {
    RemoveIfStale(files, directory, fileName, CreatorOf(fileName, targetFileName));
  }
}

void RemoveStaleTemporariesIn(FileSystem& files, const std::string& directory) {
  for (const std::string& fileName : files.ListDirectory(directory)) {
    RemoveIfStale(files, directory, fileName, CreatorOfAny(fileName));
  }
}

FileCommit::FileCommit(FileSystem& files, std::string target)
    : files_(files), target_(std::move(target)) {
  FileStatus existing;
  const bool exists = files_.PathStatus(target_, existing) == 0;
  // The rename could replace a file the user may not write; such a file is refused.
  if (exists && files_.MayWrite(target_) != 0) {
    StopBeforeWriting(io_error::kAccessDenied, "opening", target_ + " for writing", target_);
  }
  RemoveStaleTemporaries(files_, target_);
  for (int attempt = 0; !fd_.IsOpen(); ++attempt) {
    temporary_ = TemporaryNameFor(target_, attempt);
    fd_ = Descriptor::Open(files_, temporary_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (!fd_.IsOpen() && (errno != EEXIST || attempt >= 100)) {
      StopBeforeWriting(io_error::kAccessDenied, "creating", target_, target_);
    }
  }
  // The new file is nobody else's yet; from here on it is held like an open account. Without
  // the lock the renamed file would be an account no program holds.
  if (files_.Lock(fd_.Get()) != 0) {
    const int error = errno;
    fd_.Reset();
    files_.Unlink(temporary_);
    errno = error;
    StopBeforeWriting(io_error::kAccessDenied, "locking", target_, target_);
  }
  if (exists && files_.ChangeMode(fd_.Get(), existing.mode & 07777) != 0) {
    // The destructor does not run for a constructor that stops: the new file goes here.
    const int error = errno;
    fd_.Reset();
    files_.Unlink(temporary_);
    errno = error;
    StopBeforeWriting(io_error::kAccessDenied, "creating", target_, target_);
  }
}

FileCommit::~FileCommit() {
  fd_.Reset();  // before the temporary's name goes, not after the body as the member would
  if (!committed_) files_.Unlink(temporary_);
}

void FileCommit::Write(std::string_view bytes) {
  if (!WriteAllAt(files_, fd_.Get(), bytes, written_)) {
    StopOnErrno(io_error::kDiskWrite, "writing", target_);
  }
  written_ += static_cast<off_t>(bytes.size());
}

void FileCommit::SyncContent() {
  if (files_.Sync(fd_.Get()) != 0) StopOnErrno(io_error::kDiskWrite, "writing", target_);
}

void FileCommit::SyncName() {
  committed_ = true;
  if (files_.SyncDirectory(DirectoryOf(target_)) != 0) {
    StopOnErrno(io_error::kDiskWrite, "writing", target_);
  }
}

void FileCommit::Commit() {
  SyncContent();
  if (files_.Rename(temporary_, target_) != 0) {
    StopOnErrno(io_error::kAccessDenied, "replacing", target_);
  }
  SyncName();
}

bool FileCommit::CommitWithoutReplacing() {
  SyncContent();
  if (files_.RenameNoReplace(temporary_, target_) != 0) {
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
      StopOnErrno(io_error::kAccessDenied, "creating", target_);
    }
    // A file system without the exclusive rename: a second link never replaces either.
    if (files_.Link(temporary_, target_) != 0) {
      if (errno == EEXIST) return false;
      StopOnErrno(io_error::kAccessDenied, "creating", target_);
    }
    files_.Unlink(temporary_);
  }
  SyncName();
  return true;
}

Descriptor FileCommit::ReleaseDescriptor() { return std::move(fd_); }

void ReplaceFileAtomically(FileSystem& files, const std::string& target, std::string_view bytes) {
  FileCommit commit(files, target);
  commit.Write(bytes);
  commit.Commit();
}

}  // namespace kavel
