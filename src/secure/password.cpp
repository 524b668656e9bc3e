#include "secure/password.h"

#include "core/account_header.h"
#include "core/password_check.h"
#include "core/screen_ops.h"

namespace kavel {

void StartupPasswordCheck(ProgramState& state) {
  Console& console = state.console;
  std::string typed;
  console.SetTextColor(color::kLightRed);
  const std::string stored = state.RecordBuffer.Password();
  while (!PasswordMatches(typed, stored)) {
    ClearPromptLine(state);
    WritePrompt(console, "Protected account, enter password: ");
    typed = InputMaskedLine(state, kMaxPasswordLength);
  }
  ClearPromptLine(state);
}

}  // namespace kavel
