#include "secure/password.h"

#include "console/ascii_case.h"
#include "core/account_header.h"
#include "core/screen_ops.h"

namespace kavel {
std::string InputMaskedLine(ProgramState& state, int maxLength) {
  return state.console.InputLine(maxLength, /*masked=*/true);
}

bool PasswordMatches(std::string_view typed, std::string_view stored) {
  if (typed.size() != stored.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (UpperAscii(static_cast<unsigned char>(typed[i])) !=
        UpperAscii(static_cast<unsigned char>(stored[i]))) {
      return false;
    }
  }
  return true;
}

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
