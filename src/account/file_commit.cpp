/*
 * Replaces a file by building the new content in a temporary file beside it and renaming that over
 * the target, so the old content stays in place until the rename. A FileCommit creates and locks
 * the temporary file, takes one or more writes, then commits; destroyed uncommitted, it deletes
 * the temporary file. The creator's process id in the temporary name lets a later run recognise
 * and remove what a dead process left.
 */
#include "account/file_commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "account/directory_sync.h"
#include "account/runtime_error.h"
#include "account/write_all.h"

namespace kavel {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// Temporary names are "<target>.<pid>.tmp", or "<target>.<pid>-<n>.tmp" when that is taken.
std::string TemporaryNameFor(const std::string& target, int attempt) {
  std::string name = target + "." + std::to_string(::getpid());
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + std::string(kTemporarySuffix);
}

// The process a temporary name was made by, or none when the name is not one of ours.
std::optional<pid_t> CreatorOf(std::string_view fileName, std::string_view targetFileName) {
  // The strict size test demands at least one character between the dot and the suffix, and keeps
  // the index after it in range.
  if (fileName.size() <= targetFileName.size() + 1 + kTemporarySuffix.size() ||
      !fileName.starts_with(targetFileName) || fileName[targetFileName.size()] != '.' ||
      !fileName.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  std::string_view middle = fileName.substr(targetFileName.size() + 1);
  middle.remove_suffix(kTemporarySuffix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
  // Zero and negative numbers must not pass: kill would take them as process groups.
  if (error != std::errc() || pid <= 0) return std::nullopt;
  std::string_view rest(end, middle.data() + middle.size() - end);
  // Parsing stops at the first non-digit: "812-3" yields 812 with "-3" left over and is accepted,
  // while "812-" and "812x" are refused.
  if (!rest.empty() && (rest[0] != '-' || rest.size() == 1 ||
                        rest.substr(1).find_first_not_of("0123456789") != std::string_view::npos)) {
    return std::nullopt;
  }
  return pid;
}

// Signal 0 only probes. EPERM means the process exists under another user, so ESRCH alone counts
// as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::string DirectoryOf(const std::string& target) {
  const std::string parent = std::filesystem::path(target).parent_path().string();
  return parent.empty() ? "." : parent;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::string targetFileName = std::filesystem::path(target).filename().string();
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* item = ::readdir(dir.get())) {
    const std::optional<pid_t> creator = CreatorOf(item->d_name, targetFileName);
    if (!creator || *creator == ::getpid() || !ProcessIsGone(*creator)) continue;
    const std::string path = directory + "/" + item->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A lock held elsewhere shows the file is still in use, even though the process in its name is
    // gone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
}

FileCommit::FileCommit(std::string target) : target_(std::move(target)) {
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  // The rename could replace a file the user may not write; such a file is refused.
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    StopOnErrno(io_error::kAccessDenied, "opening", target_ + " for writing");
  }
  RemoveStaleTemporaries(target_);
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = TemporaryNameFor(target_, attempt);
    // O_EXCL fails with EEXIST on a taken name, which sends the loop on to the next numbered name.
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt >= 100)) {
      StopOnErrno(io_error::kAccessDenied, "creating", target_);
    }
  }
  // The new file is nobody else's yet; from here on it is held like an open account.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  // The umask may have narrowed the mode given to open, so the target's permission bits are set
  // explicitly.
  if (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0) {
    StopOnErrno(io_error::kAccessDenied, "creating", target_);
  }
}

FileCommit::~FileCommit() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

void FileCommit::Write(std::string_view bytes) {
  if (!WriteAll(fd_, bytes)) StopOnErrno(io_error::kDiskWrite, "writing", target_);
}

void FileCommit::Commit() {
  // The content must be durable before the rename, or a crash could leave the target's name on
  // incomplete data.
  if (::fsync(fd_) != 0) StopOnErrno(io_error::kDiskWrite, "writing", target_);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    StopOnErrno(io_error::kAccessDenied, "replacing", target_);
  }
  // The temporary name is gone after the rename, so the destructor must not unlink it.
  committed_ = true;
  SyncDirectory(DirectoryOf(target_));
}

// The caller now owns the descriptor and its lock; the -1 left behind keeps the destructor from
// closing it.
int FileCommit::ReleaseDescriptor() { return std::exchange(fd_, -1); }

void ReplaceFileAtomically(const std::string& target, std::string_view bytes) {
  FileCommit commit(target);
  commit.Write(bytes);
  commit.Commit();
}

}  // namespace kavel
