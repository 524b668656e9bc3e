/*
 * Finds a memo to offer by reading entries from the last slot down and stopping at the first whose
 * memo begins with the typed text.
 */
#include "entry/memo_completion.h"

#include "console/ascii_case.h"

namespace kavel {
namespace {

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(static_cast<unsigned char>(text[i])) !=
        UpperAscii(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CompleteMemo(AccountFile& file, int recordCount, std::string_view typed) {
  // An empty prefix matches any memo, so without this the latest one would be offered before a key
  // is typed.
  if (typed.empty()) return {};
  // The latest entry first: a memo is most likely written as it was written last.
  for (int i = recordCount; i >= 1; --i) {
    const std::string_view memo = file.ReadSlot(i).MemoView();
    if (StartsWithAnyCase(memo, typed)) return std::string(memo);
  }
  return {};
}

Console::LineCompletion MemoCompletionOf(ProgramState& state) {
  // Holds a reference to state, which must therefore outlive the returned function.
  return [&state](std::string_view typed) {
    return CompleteMemo(state.DataFile, state.RecordCount, typed);
  };
}

}  // namespace kavel
