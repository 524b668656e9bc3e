#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "account/file_system.h"
#include "console/scripted_terminal.h"
#include "core/clock.h"
#include "core/printer.h"
#include "support/account_fixture.h"
#include "support/scratch_directory.h"

namespace kavel::testing {

/// Runs the real start-up and command loop on a ScriptedTerminal in a fresh temporary
/// directory (the current directory while the test runs), with today fixed at 03/05/87.
class ProgramTest : public ScratchDirectoryTest {
 protected:
  /// KAVEL.DAT (or `name`) holding these entries.
  void WriteAccount(const std::vector<AccountRecord>& entries, const HeaderFields& fields = {},
                    const std::string& name = "KAVEL.DAT");

  /// Queues ordinary keys, one per byte ("\r" is Enter); UTF-8 text is taken as code page 437.
  void Type(std::string_view keys);
  void PressExtended(uint8_t scanCode) { terminal_.PressExtended(scanCode); }
  void Press(Key key) { terminal_.Press(key); }

  /// Runs the program on the keys queued so far. A space is queued first to end the title
  /// screen unless `skipTitle` is false. Returns the exit code after X, or -1 when the
  /// program was still waiting for a key when the script ran out.
  int Run(const std::vector<std::string>& arguments = {}, bool skipTitle = true);

  /// Runs as Run does and expects a run-time stop: gives its error number, or 0 (and a test
  /// failure) when the program did not stop.
  int RunUntilStop(const std::vector<std::string>& arguments = {});

  /// The screen as last shown to the terminal.
  const ScreenBuffer& Screen() const { return terminal_.Shown(); }
  /// One row (1-based) of the shown screen as UTF-8, 80 characters.
  std::string Row(int row) const { return Screen().RowText(row); }
  /// Columns first..last of a row as UTF-8.
  std::string Text(int firstColumn, int lastColumn, int row) const {
    return Screen().Text(firstColumn, lastColumn, row);
  }
  Cell At(int column, int row) const { return Screen().At(column, row); }
  /// The foreground colour of a cell (0-15), with 16 added when it blinks.
  int ColourAt(int column, int row) const;

  std::vector<uint8_t> Bytes(const std::string& name = "KAVEL.DAT") const {
    return FileBytes(name);
  }
  std::vector<AccountRecord> Slots(const std::string& name = "KAVEL.DAT") const {
    return ReadAccountFile(name);
  }

  ScriptedTerminal terminal_;
  /// What F5 sent to the printer; SetReady(false) makes it refuse.
  RecordingPrinter printer_;
  FixedClock clock_{CalendarDate{1987, 3, 5}};
  /// The file system the program runs on; the machine's when none is set.
  FileSystem* files_ = nullptr;
};

}  // namespace kavel::testing
