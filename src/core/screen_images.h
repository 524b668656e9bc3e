#pragma once

#include "console/screen_buffer.h"

namespace kavel {

/// The main screen's frame, labels, menu and function-key lines, without variable fields.
const ScreenBuffer& MainScreenImage();
/// The title screen shown once at start-up.
const ScreenBuffer& TitleScreenImage();

/// The marker cell of each function key on rows 22 and 23, in the order of the table below.
struct FunctionKeyLabel {
  int column;
  int row;
  const char* keyName;
  const char* commandName;
};
inline constexpr FunctionKeyLabel kFunctionKeyLabels[] = {
    {3, 22, "Alt-S:", "Secure"}, {17, 22, "F1:", "Find"},         {29, 22, "F2:", "Sort"},
    {39, 22, "F3:", "Balance"},  {52, 22, "F4:", "Verified Bal"}, {69, 22, "F5:", "Print"},
    {3, 23, "Alt-P:", "Proof"},  {17, 23, "F6:", "Create"},       {29, 23, "F7:", "Load"},
    {39, 23, "F8:", "New File"}, {52, 23, "F9:", "Directory"},    {69, 23, "F0:", "View"},
};

/// Indices into kFunctionKeyLabels.
namespace function_key {
inline constexpr int kSecure = 0, kFind = 1, kSort = 2, kBalance = 3, kVerifiedBalance = 4,
                     kPrint = 5, kProof = 6, kCreate = 7, kLoad = 8, kNewFile = 9, kDirectory = 10,
                     kView = 11;
}  // namespace function_key

}  // namespace kavel
