#pragma once

#include <functional>
#include <string>

namespace kavel {

/// The instants inside a durable write after which a test can make the write fail.
enum class WriteStep {
  kSlotWriting,       // a slot is about to be written: nothing of it is in the file yet
  kSlotWritten,       // a slot's bytes are in the file, not yet synced
  kTemporaryWritten,  // a commit's new content is in its temporary file
  kTemporarySynced,   // the temporary file is durable
  kRenamed,           // the temporary file has the target's name
  kDirectorySynced,   // the name is durable: the commit is complete
};

/// The seam the tests use to prove that a failure at any step leaves the file sound: while
/// one is alive, `decide` is asked at each step and returns the errno the step fails with
/// (0 to go on). Nothing in the program makes one, so in the product every step goes on.
class FailureInjection {
 public:
  explicit FailureInjection(std::function<int(WriteStep)> decide);
  ~FailureInjection();
  FailureInjection(const FailureInjection&) = delete;
  FailureInjection& operator=(const FailureInjection&) = delete;
};

/// At `step`: when a failure is injected there, stops as the next system call failing with
/// that errno would ("<operation> <name>: <the system's text>").
void StopIfInjected(WriteStep step, int fallback, const std::string& operation,
                    const std::string& name);

}  // namespace kavel
