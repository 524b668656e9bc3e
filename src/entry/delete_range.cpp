/*
 * Turns a typed record number or range into a deletion that rewrites the whole account.
 * DeleteCommand parses the answer and checks its bounds; DeleteRange then reads the slots in
 * order, gathers those outside the range in memory, updates the header among them and commits the
 * list in one step. RecordCount, NextCheckNo and RecordBuffer in the shared state are changed
 * along with the file.
 */
#include "entry/delete_range.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/parse_number.h"
#include "core/screen_ops.h"
#include "entry/number_field.h"

namespace kavel {

void DeleteCommand(ProgramState& state) {
  Console& console = state.console;
  WritePrompt(console, "Record # or range [ex: 2-12] to delete (CR=ABORT)? ");
  state.InputText = console.InputLine(kLongInputLength);
  const std::string_view line = state.InputText;
  const size_t dash = line.find('-');
  int16_t first = 0, last = 0;
  bool converted = false;
  if (dash == std::string_view::npos) {
    const IntegerParse whole = ParseInteger(line);
    first = last = whole.value;
    converted = whole.errorPosition == 0;
  } else {
    first = ParseInteger(line.substr(0, dash)).value;
    const IntegerParse after = ParseInteger(line.substr(dash + 1));
    last = after.value;
    converted = after.errorPosition == 0;
  }
  // A range end of 0 stands for the first record alone: "5-0" deletes record 5.
  if (last == 0) last = first;
  if (converted && first >= 1 && last >= first && last <= state.RecordCount) {
    DeleteRange(state, first, last);
  }
}

void DeleteRange(ProgramState& state, int16_t first, int16_t last) {
  Console& console = state.console;
  state.DeletedRange = {first, last};
  const int deleted = last - first + 1;
  console.SetTextColor(color::kYellow);
  ClearPromptLine(state);
  WritePrompt(console,
              "DELETING records " + std::to_string(first) + "-" + std::to_string(last) + " ... ");
  console.Flush();
  // Copy out: the kept slots, built in memory instead of in a temporary file of their own.
  std::vector<AccountRecord> kept;
  kept.reserve(static_cast<size_t>(state.RecordCount - deleted + 1));
  // Slot 0, the header, is kept because first is at least 1, so kept[i] is the new slot i.
  // Deleting 3-5 of 10 entries keeps 8 slots, and old entry 6 becomes kept[3].
  for (int i = 0; i <= state.RecordCount; ++i) {
    state.RecordBuffer = state.DataFile.ReadSlot(i);
    if (i == 0) state.RecordBuffer.SetEntryCount(static_cast<int16_t>(state.RecordCount - deleted));
    if (i < first || i > last) kept.push_back(state.RecordBuffer);
  }
  state.RecordCount = static_cast<int16_t>(state.RecordCount - deleted);
  WritePrompt(console, "PACKING, RENUMBERING, one moment please ... ");
  console.Flush();
  // RecordCount must already be lowered here: it is now the last index of kept, which bounds the
  // scan.
  state.NextCheckNo =
      NextCheckNoAfter(state.RecordCount, [&](int i) -> const AccountRecord& { return kept[i]; });
  kept[0].SetEntryCount(state.RecordCount);
  kept[0].SetNextCheckNo(state.NextCheckNo);
  // Copy back: at every instant the account is the old file or the packed one.
  state.DataFile.CommitSlots(kept);
  // The copy loop left the last slot it read in RecordBuffer.
  state.RecordBuffer = kept[0];
}

}  // namespace kavel
