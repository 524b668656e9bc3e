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
  // The characters of an older, longer password would otherwise stay in the bytes behind the
  // new one, readable in the file and in its backups; bytes that never held it stay as they are.
  const size_t oldLength = state.RecordBuffer.Password().size();
  state.RecordBuffer.SetPassword(typed);
  auto& bytes = state.RecordBuffer.bytes();
  for (size_t i = typed.size(); i < oldLength; ++i) bytes[slot::kMemoOffset + 1 + i] = 0;
  state.IsProtected = !typed.empty();
  state.DataFile.WriteSlot(0, state.RecordBuffer);
}

}  // namespace kavel
