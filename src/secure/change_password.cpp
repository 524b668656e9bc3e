#include "secure/change_password.h"

#include "core/account_header.h"
#include "core/password_check.h"
#include "core/screen_ops.h"

namespace kavel {

void ChangePassword(ProgramState& state) {
  Console& console = state.console;
  state.RecordBuffer = state.DataFile.ReadSlot(0);
  std::string typed;
  if (state.RecordBuffer.Password().empty()) {
    WritePrompt(console, "Enter a password up to 12 characters (CR=ABORT): ");
    typed = InputMaskedLine(state, kMaxPasswordLength);
  } else {
    ClearPromptLine(state);
    WritePrompt(console, "Enter a new password up to 12 characters (CR=UNLOCK): ");
    typed = InputMaskedLine(state, kMaxPasswordLength);
  }
  state.RecordBuffer.SetPassword(typed);
  state.IsProtected = !typed.empty();
  state.DataFile.WriteSlot(0, state.RecordBuffer);
}

}  // namespace kavel
