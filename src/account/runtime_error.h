#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace kavel {

/// The numbers a run-time stop exits with, by what failed.
namespace io_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskRead = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotAssigned = 102;
inline constexpr int kFileNotOpen = 103;
}  // namespace io_error

/// A run-time stop on its way to `main`, which restores the terminal, prints
/// "Runtime error <code>: <description>" on standard error and exits with `code`.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

/// A write that failed before it changed anything: the new file could not be created, or the
/// file it would replace may not be replaced. Where the program can go on it says so instead
/// of stopping; elsewhere it is a run-time stop like any other.
class NothingWrittenError : public RuntimeError {
 public:
  NothingWrittenError(int code, const std::string& description, std::string file,
                      std::string reason)
      : RuntimeError(code, description), file_(std::move(file)), reason_(std::move(reason)) {}
  /// The file that was to be written.
  const std::string& file() const { return file_; }
  /// The system's text for what failed ("Permission denied").
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, reason_;
};

/// Stops the program with a run-time error.
[[noreturn]] void RunTimeStop(int code, const std::string& description);

/// The run-time error number for a failed system call's errno; `fallback` when none fits.
int IoErrorFromErrno(int errnoValue, int fallback);

/// Stops for the system call that just failed: the number from errno (else `fallback`) and
/// the description "<operation> <name>: <the system's text for errno>".
[[noreturn]] void StopOnErrno(int fallback, const std::string& operation, const std::string& name);
/// As StopOnErrno, for a write to `file` that failed before it changed anything.
[[noreturn]] void StopBeforeWriting(int fallback, const std::string& operation,
                                    const std::string& name, const std::string& file);

}  // namespace kavel
