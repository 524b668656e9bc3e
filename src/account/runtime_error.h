#pragma once

#include <stdexcept>
#include <string>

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

/// Stops the program with a run-time error.
[[noreturn]] void RunTimeStop(int code, const std::string& description);

/// The run-time error number for a failed system call's errno; `fallback` when none fits.
int IoErrorFromErrno(int errnoValue, int fallback);

/// Stops for the system call that just failed: the number from errno (else `fallback`) and
/// the description "<operation> <name>: <the system's text for errno>".
[[noreturn]] void StopOnErrno(int fallback, const std::string& operation, const std::string& name);

}  // namespace kavel
