#include "app/program.h"

#include "account/child_process.h"
#include "account/file_commit.h"
#include "app/command_loop.h"
#include "app/sign_off.h"
#include "core/account_header.h"
#include "core/clock.h"
#include "core/file_names.h"
#include "core/screen_images.h"
#include "core/screen_ops.h"
#include "reports/lp_printer.h"
#include "secure/password.h"

namespace kavel {
namespace {

constexpr int kTitlePolls = 99;
constexpr int kTitlePollMs = 100;

void ShowTitleScreen(Console& console) {
  console.ShowScreenImage(TitleScreenImage());
  for (int i = 0; i < kTitlePolls; ++i) {
    if (console.KeyWaiting()) break;
    console.Pause(kTitlePollMs);
  }
  // The key that ends the wait starts nothing; an extended key brings two codes.
  if (console.KeyWaiting() && console.GetKey() == 0) console.GetKey();
}

void Exit(ProgramState& state) {
  state.DataFile.Close();
  state.console.ClearScreen();
  state.console.WriteText(kSignOffLine);
  for (int i = 0; i < 3; ++i) state.console.WriteLineEnd();
  state.console.Flush();
}

}  // namespace

void OpenAccountAtStartUp(ProgramState& state) {
  SetFileNames(state);
  GetToday(state.clock, state.TodayDate, state.CurrentYear);
  state.DataFileExisted = state.DataFile.Exists(FileSystemName(state.DataFileName));
  if (!state.DataFileExisted) CreateEmptyAccountFile(state);
  ReadHeader(state);
  // What programs killed while committing left behind goes now, whichever account, backup or
  // listing of this directory it was for, not only when that file is next written.
  RemoveStaleTemporariesIn(state.DataFile.Files(), ".");
  // And the private directories of statement readers whose program is gone.
  RemoveLeftoverChildDirectories();
  state.CurrentRecord = state.RecordCount;
  state.CommandKey = ' ';
  PaintMainScreen(state);
}

int RunProgram(Terminal& terminal, Clock& clock, const CommandLine& commandLine, Printer* printer,
               FileSystem* files) {
  Console console(terminal);
  ProgramState state(console, clock, files ? *files : SystemFileSystem());
  LpPrinter systemPrinter;
  state.printer = printer ? printer : &systemPrinter;

  console.SetTextMode80x25();
  state.DataFileName.clear();
  state.ShowRecordsWhileSearching = true;
  state.DataFileName = commandLine.dataFileName;
  state.ShowRecordsWhileSearching = commandLine.showRecordsWhileSearching;
  ShowTitleScreen(console);
  OpenAccountAtStartUp(state);
  if (state.IsProtected && !StartupPasswordCheck(state)) {
    state.DataFile.Close();
    return kLeftWithCtrlCExitCode;
  }
  CommandLoop(state);
  Exit(state);
  return 0;
}

}  // namespace kavel
