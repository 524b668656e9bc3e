#include "secure/password.h"

#include <optional>
#include <utility>

#include "core/account_header.h"
#include "core/password_check.h"
#include "core/screen_ops.h"

namespace kavel {

bool StartupPasswordCheck(ProgramState& state) {
  Console& console = state.console;
  std::string typed;
  console.SetTextColor(color::kLightRed);
  const std::string stored = state.RecordBuffer.Password();
  while (!PasswordMatches(typed, stored)) {
    ClearPromptLine(state);
    WritePrompt(console, "Protected account, enter password: ");
    // Ctrl-C is the one way out for a user who does not know the password (or whose stored
    // one is too long ever to match); the line is read masked, as InputMaskedLine reads it.
    std::optional<std::string> line =
        console.InputLineUnlessCtrlC(kMaxPasswordLength, /*masked=*/true);
    if (!line) return false;
    typed = std::move(*line);
  }
  ClearPromptLine(state);
  return true;
}

}  // namespace kavel
