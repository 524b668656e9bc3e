/*
 * Maps command keys to constant rows that tell the command loop what to run and what to do around
 * it. A row holds a plain function that takes only the state, so commands that need further
 * arguments or a change of state around them get a small wrapper here. The rows have a second
 * reader: an entry command run inside the window of L or R finds its undo rule by its letter, so a
 * rule changed in a row changes there too.
 */
#include "app/dispatch_table.h"

#include "app/entry_actions_within.h"
#include "app/navigation.h"
#include "app/undo_command.h"
#include "calc/calculator_command.h"
#include "core/screen_images.h"
#include "core/screen_ops.h"
#include "dir/list_directory.h"
#include "entry/add_entries.h"
#include "entry/delete_range.h"
#include "entry/modify_entry.h"
#include "files/backup_account.h"
#include "files/clear_account.h"
#include "files/create_account.h"
#include "files/load_account.h"
#include "help/show_help.h"
#include "import/import_command.h"
#include "list/list_entries.h"
#include "reconcile/reconcile_account.h"
#include "reports/balance.h"
#include "reports/print_listing.h"
#include "reports/view_entries.h"
#include "search/find_command.h"
#include "search/prove_check_numbers.h"
#include "secure/change_password.h"
#include "sort/sort_command.h"

namespace kavel {
namespace {

using enum Afterwards;
using namespace color;
using namespace undo_words;
// Where a command's writes are cut into undo steps.
constexpr UndoHistory::Cut kWhole = UndoHistory::Cut::kWholeCommand;
// An A that adds entries 12 and 13 leaves two steps, so U offers "new entry 13" first and 12 after
// it.
constexpr UndoHistory::Cut kEachEntry = UndoHistory::Cut::kAtEachNewSlot;

// What the loop itself does around the commands of other folders.

void Delete(ProgramState& state) {
  // An empty account skips the delete itself but still has its prompt line cleared.
  if (state.RecordCount > 0) DeleteCommand(state);
  ClearPromptLine(state);
  // The old number could lie past the end after a delete, so the last entry becomes current, or 0
  // when none is left.
  state.CurrentRecord = state.RecordCount;
}

// Leaves VerifiedOnly alone: F3 is an extended key, so the loop has already cleared it.
void Balance(ProgramState& state) { ComputeBalance(state, false); }

void VerifiedBalance(ProgramState& state) {
  // Set here because the loop clears the flag on F4 too; it then stays set until the next extended
  // key.
  state.VerifiedOnly = true;
  ComputeBalance(state, true);
}

// The letter must be the key of this command's own row: the window's undo steps are closed and
// reopened under the rule found by it. L's row names none, so the defaults apply.
void List(ProgramState& state) { ListEntries(state, EntryActionsWithin('L')); }

// Under R's rule, ticks made before and after an entry command in the window become separate
// steps.
void Reconcile(ProgramState& state) { ReconcileAccount(state, EntryActionsWithin('R')); }

void Proof(ProgramState& state) { ProveCheckNumbers(state, state.NextCheckNo, state.RecordCount); }

// A new command adds its row; one that changes the account names its steps in its last
// column: where its writes are cut into steps, and the words U asks about each by.
// clang-format off
constexpr CommandRow kCommands[] = {
    // extended, key, marker, colour, needs entries, afterwards, procedure, {undo cut, words}
    {false, 'A', kNoMarker, kNoColour, false, kRepaint, AddEntries, {kEachEntry, NewEntry}},
    {false, 'B', kNoMarker, kNoColour, false, kNothing, BackupCommand},
    {false, 'C', kNoMarker, kNoColour, false, kRepaint, CalculatorCommand},
    {false, 'D', kNoMarker, kLightRed, false, kRepaint, Delete, {kWhole, DeleteOfRecords}},
    {false, 'G', kNoMarker, kNoColour, false, kNothing, GoToRecord},
    {false, 'H', kNoMarker, kNoColour, false, kRepaint, ShowHelp},
    {false, 'I', kNoMarker, kNoColour, false, kRepaint, ImportStatement, {kWhole, ImportOfStatement}},
    {false, 'L', kNoMarker, kNoColour, false, kRepaint, List},
    {false, 'M', kNoMarker, kNoColour, true, kRepaint, ModifyShownEntry, {kWhole, ChangeOfRecord}},
    {false, 'R', kNoMarker, kNoColour, false, kRepaint, Reconcile, {kWhole, TicksInReconcile}},
    {false, 'U', kNoMarker, kYellow, false, kRepaint, UndoCommand},
    {false, 'V', kNoMarker, kNoColour, true, kNothing, ToggleVerified, {kWhole, VerifyOfRecord}},
    {false, '+', kNoMarker, kNoColour, false, kNothing, NextEntry},
    {false, '-', kNoMarker, kNoColour, false, kNothing, PreviousEntry},
    {true, scan::kAltP, function_key::kProof, kYellow, false, kRepaint, Proof},
    {true, scan::kAltS, function_key::kSecure, kYellow, false, kRepaint, ChangePassword,
     {kWhole, ChangeOfThePassword}},
    {true, scan::kF1, function_key::kFind, kYellow, false, kRepaint, FindCommand},
    {true, scan::kF2, function_key::kSort, kYellow, false, kRepaint, SortCommand, {kWhole, SortBy}},
    {true, scan::kF3, function_key::kBalance, kNoColour, false, kMarkDone, Balance},
    {true, scan::kF4, function_key::kVerifiedBalance, kNoColour, false, kMarkDone, VerifiedBalance},
    {true, scan::kF5, function_key::kPrint, kYellow, false, kRepaint, PrintCommand},
    {true, scan::kF6, function_key::kCreate, kYellow, false, kRepaint, CreateAccount},
    {true, scan::kF7, function_key::kLoad, kYellow, false, kRepaint, LoadAccount},
    {true, scan::kF8, function_key::kNewFile, kLightRed, false, kRepaint, ClearAccount,
     {kWhole, ClearingOfTheAccount}},
    {true, scan::kF9, function_key::kDirectory, kNoColour, false, kRepaint, ListDirectory},
    {true, scan::kF10, function_key::kView, kYellow, false, kRepaint, ViewCommand},
    {true, scan::kHome, kNoMarker, kNoColour, false, kNothing, FirstEntry},
    {true, scan::kPgUp, kNoMarker, kNoColour, false, kNothing, NextEntry},
    {true, scan::kEnd, kNoMarker, kNoColour, false, kNothing, LastEntry},
    {true, scan::kPgDn, kNoMarker, kNoColour, false, kNothing, PreviousEntry},
};
// clang-format on

}  // namespace

// Both fields must match, because scan codes and letters share numbers: Home is 71, which is also
// 'G'. Ordinary keys must arrive upper-cased, as 'a' finds nothing. The pointer refers to the
// constant table, so it stays valid for the whole run and the caller frees nothing.
const CommandRow* FindCommandRow(bool extended, int key) {
  for (const CommandRow& row : kCommands) {
    if (row.extended == extended && row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace kavel
