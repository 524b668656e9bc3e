#include "account/fault_injection.h"

#include <cerrno>
#include <utility>

#include "account/runtime_error.h"

namespace kavel {
namespace {

// State outside ProgramState for the test seam alone: nothing in the product sets it.
std::function<int(WriteStep)>& Decider() {
  static std::function<int(WriteStep)> decide;
  return decide;
}

}  // namespace

FailureInjection::FailureInjection(std::function<int(WriteStep)> decide) {
  Decider() = std::move(decide);
}

FailureInjection::~FailureInjection() { Decider() = nullptr; }

void StopIfInjected(WriteStep step, int fallback, const std::string& operation,
                    const std::string& name) {
  const std::function<int(WriteStep)>& decide = Decider();
  if (!decide) return;
  if (const int error = decide(step); error != 0) {
    errno = error;
    StopOnErrno(fallback, operation, name);
  }
}

}  // namespace kavel
