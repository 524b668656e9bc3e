/*
 * Turns failed system calls into exceptions that carry an exit number and a text. Both stops that
 * start from errno map it through IoErrorFromErrno and add the system's wording, so they must be
 * called before anything else changes errno.
 */
#include "account/runtime_error.h"

#include <cerrno>
#include <cstring>

namespace kavel {

void RunTimeStop(int code, const std::string& description) {
  throw RuntimeError(code, description);
}

int IoErrorFromErrno(int errnoValue, int fallback) {
  // The fallback serves only errors without a case: with fallback 5, ENOSPC still gives 101, while
  // EEXIST gives 5.
  switch (errnoValue) {
    case ENOENT:
      return io_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return io_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return io_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EWOULDBLOCK:
      return io_error::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return io_error::kDiskWrite;
    default:
      return fallback;
  }
}

void StopBeforeWriting(int fallback, const std::string& operation, const std::string& name,
                       const std::string& file) {
  // Taken first, since building the strings below may change errno.
  const int error = errno;
  const std::string reason = std::strerror(error);
  throw NothingWrittenError(IoErrorFromErrno(error, fallback),
                            operation + " " + name + ": " + reason, file, reason);
}

void StopOnErrno(int fallback, const std::string& operation, const std::string& name) {
  const int error = errno;
  RunTimeStop(IoErrorFromErrno(error, fallback),
              operation + " " + name + ": " + std::strerror(error));
}

}  // namespace kavel
