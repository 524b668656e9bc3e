/*
 * Drives the F5 listing command from end to end and checks what reaches the listing file, the
 * printer and the screen, down to single bytes and columns. A test stores an account, queues all
 * its keys and only then runs the program, since nothing can be typed during a run. Run gives -1
 * when the keys run out with the program still going, which freezes the last screen for
 * inspection, and 0 when X ends it. A second run within a test starts from a fresh terminal. The
 * later tests make the output fail and check that an old listing survives and no temporary file
 * stays behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "account/real48.h"
#include "account/runtime_error.h"
#include "app/program.h"
#include "console/cp437.h"
#include "console/terminal.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

std::vector<uint8_t> AsBytes(std::string_view text) { return {text.begin(), text.end()}; }

class PrintListingTest : public ProgramTest {
 protected:
  // The balance runs 100.00, 70.00, -20.50, so three entries cover each kind of number column, a
  // negative balance, a memo outside ASCII and an empty memo.
  void WriteSmallAccount() {
    WriteAccount({Deposit("03/01/87", 100, "Salary", true),
                  Cheque(101, "03/02/87", 30, Cp437("Café")), Withdrawal("03/03/87", 90.5)});
  }
  // The listing of WriteSmallAccount, as code page 437 bytes.
  static constexpr std::string_view kSmallListing =
      "  REC  NUM     DATE      AMOUNT   BALANCE  VER  MEMO\r\n"
      "    1  DEP   03/01/87    100.00    100.00   Y   Salary\r\n"
      "    2  101   03/02/87     30.00     70.00   N   Caf\x82\r\n"
      "    3  W/D   03/03/87     90.50    -20.50   N   \r\n";

  // Runs F5 with `answer` and expects a run-time stop; gives its error number.
  int RunExpectingStop(std::string_view answer) {
    PressExtended(scan::kF5);
    Type(answer);
    try {
      Run();
    } catch (const RuntimeError& error) {
      return error.code();
    }
    // ADD_FAILURE records the failure but does not leave the function, so a value must still be
    // returned.
    ADD_FAILURE() << "the program did not stop";
    return 0;
  }
};

TEST_F(PrintListingTest, FileHoldsTheListingByteForByte) {
  WriteSmallAccount();
  const std::vector<uint8_t> account = Bytes();
  PressExtended(scan::kF5);
  // No blank follows the F, so the keys run out at the closing message and it is still on screen
  // below.
  Type("F");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes("KAVEL.ASC"), AsBytes(kSmallListing));
  // Text takes the first column, the last column and the row: 3 to 49 is exactly the 47 characters
  // of the message.
  EXPECT_EQ(Text(3, 49, 20), "Printing complete.  Hit [spacebar] to continue.");
  EXPECT_EQ(ColourAt(3, 20), kYellow);
  EXPECT_EQ(Bytes(), account);
  EXPECT_FALSE(std::filesystem::exists("KAVEL.ASC.tmp"));
}

TEST_F(PrintListingTest, EmptyAccountListsTheHeadingOnly) {
  PressExtended(scan::kF5);
  Type("f ");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes("KAVEL.ASC"),
            AsBytes("  REC  NUM     DATE      AMOUNT   BALANCE  VER  MEMO\r\n"));
  EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));  // repainted after the key
}

TEST_F(PrintListingTest, SecondListingReplacesTheFirst) {
  WriteSmallAccount();
  // Far longer than the new listing of 214 bytes, so any old tail left in place would show.
  WriteFileBytes("KAVEL.ASC", std::vector<uint8_t>(5000, 'z'));
  PressExtended(scan::kF5);
  // The blank closes the first message; without it the next F5 would be taken as that key and not
  // as a command.
  Type("F ");
  PressExtended(scan::kF5);
  Type("F");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes("KAVEL.ASC"), AsBytes(kSmallListing));
}

TEST_F(PrintListingTest, PrinterGetsTheSameListing) {
  WriteSmallAccount();
  PressExtended(scan::kF5);
  Type("p");
  EXPECT_EQ(Run(), -1);
  // One listing is one print job. The assertion also guards the index below.
  ASSERT_EQ(printer_.Printed().size(), 1u);
  EXPECT_EQ(printer_.Printed()[0], kSmallListing);
  EXPECT_EQ(Text(3, 49, 20), "Printing complete.  Hit [spacebar] to continue.");
  EXPECT_FALSE(std::filesystem::exists("KAVEL.ASC"));
}

// Larger than the blocks the file and the printer are fed in: no line lost, doubled or cut.
TEST_F(PrintListingTest, LongListingArrivesWholeAtTheFileAndThePrinter) {
  std::vector<AccountRecord> entries;
  std::string expected = "  REC  NUM     DATE      AMOUNT   BALANCE  VER  MEMO\r\n";
  double balance = 0;
  for (int i = 1; i <= 3000; ++i) {
    const double amount = i * 1.37;
    entries.push_back(
        Cheque(static_cast<int16_t>(i), "03/05/87", amount, "Memo " + std::to_string(i)));
    // Sums the amounts as Real48 holds them, because multiples of 1.37 are mostly inexact in
    // binary and the differences could add up to a cent over 3000 entries.
    balance -= Real48::FromDouble(amount)->ToDouble();
    char line[96];
    // The widths are minimums: from entry 1208 on the balance is below -1,000,000 and takes 11
    // characters, which pushes the rest of the line right by one. The longest line is 60 bytes,
    // well within the buffer.
    std::snprintf(line, sizeof line, "%5d%5d   03/05/87%10.2f%10.2f   N   Memo %d\r\n", i, i,
                  Real48::FromDouble(amount)->ToDouble(), balance, i);
    expected += line;
  }
  ASSERT_GT(expected.size(), 150000u);
  WriteAccount(entries);
  PressExtended(scan::kF5);
  Type("F ");
  PressExtended(scan::kF5);
  Type("P");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Bytes("KAVEL.ASC"), AsBytes(expected));
  ASSERT_EQ(printer_.Printed().size(), 1u);
  EXPECT_EQ(printer_.Printed()[0], expected);
}

// A printer that notes what the terminal showed on the prompt line while it printed.
class WatchingPrinter : public RecordingPrinter {
 public:
  explicit WatchingPrinter(const ScriptedTerminal& terminal) : terminal_(terminal) {}
  std::unique_ptr<PrintJob> Start() override {
    // Taken before the job exists, so the prompt must already be shown when the program asks for
    // the printer, not merely drawn later.
    promptWhilePrinting_ = terminal_.Shown().Text(3, 28, 20);
    return RecordingPrinter::Start();
  }
  const std::string& PromptWhilePrinting() const { return promptWhilePrinting_; }

 private:
  const ScriptedTerminal& terminal_;
  std::string promptWhilePrinting_;
};

TEST_F(PrintListingTest, PleaseWaitShowsWhileThePrinterWorks) {
  WriteSmallAccount();
  WatchingPrinter printer(terminal_);
  terminal_.PressFirst(Key::Char(' '));
  PressExtended(scan::kF5);
  Type("p");
  // RunProgram is called directly to pass this test's own printer, so running out of keys surfaces
  // as the exception instead of -1.
  EXPECT_THROW(RunProgram(terminal_, clock_, {}, &printer), ScriptExhausted);
  EXPECT_EQ(printer.PromptWhilePrinting(), "Printing, please wait ... ");
}

TEST_F(PrintListingTest, PrinterNotReadyIsReportedAndTheProgramGoesOn) {
  WriteSmallAccount();
  printer_.SetReady(false);
  PressExtended(scan::kF5);
  Type("P");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 49, 20), "Printer not ready.  Hit [spacebar] to continue.");

  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF5);
  // The printer is still not ready: P brings the message, the blank closes it and X then ends the
  // program, hence 0.
  Type("P X");
  EXPECT_EQ(Run(), 0);
}

TEST_F(PrintListingTest, OtherAnswersPrintNothing) {
  WriteSmallAccount();
  const std::vector<Key> answers = {Key::Char('\r'), Key::Char('X'), Key::Char('q'),
                                    Key::Extended(scan::kF5)};
  for (const Key& answer : answers) {
    terminal_ = ScriptedTerminal();
    PressExtended(scan::kF5);
    Press(answer);
    EXPECT_EQ(Run(), -1);  // X answered the prompt; it did not end the program
    EXPECT_EQ(Text(3, 78, 20), std::string(76, ' '));
    // The third and last entry is still the current one.
    EXPECT_EQ(Text(8, 9, 4), "3 ");
  }
  EXPECT_FALSE(std::filesystem::exists("KAVEL.ASC"));
  EXPECT_TRUE(printer_.Printed().empty());
}

TEST_F(PrintListingTest, ScreenListingScrollsAndEndsWithTheMessage) {
  WriteSmallAccount();
  PressExtended(scan::kF5);
  Type("s");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(1).substr(0, 52), "  REC  NUM     DATE      AMOUNT   BALANCE  VER  MEMO");
  // The screen text is compared as UTF-8, while the file holds the same letter as the byte 82
  // hexadecimal. The line fills 52 columns and 28 blanks complete the 80.
  EXPECT_EQ(Row(3), "    2  101   03/02/87     30.00     70.00   N   Café" + std::string(28, ' '));
  EXPECT_EQ(Text(1, 47, 5), "Printing complete.  Hit [spacebar] to continue.");
  EXPECT_EQ(ColourAt(1, 5), kYellow);
  EXPECT_EQ(Row(6), std::string(80, ' '));

  std::vector<AccountRecord> entries;
  for (int i = 1; i <= 30; ++i) entries.push_back(Cheque(100 + i, "03/05/87", i));
  WriteAccount(entries);
  terminal_ = ScriptedTerminal();
  PressExtended(scan::kF5);
  Type("S");
  EXPECT_EQ(Run(), -1);
  // 31 lines and the message on 25 rows: the last entry stands on row 24.
  EXPECT_EQ(Text(1, 10, 1), "    7  107");
  EXPECT_EQ(Text(1, 10, 24), "   30  130");
  EXPECT_EQ(Text(1, 18, 25), "Printing complete.");
  EXPECT_EQ(Bytes("KAVEL.ASC"), std::vector<uint8_t>());
}

TEST_F(PrintListingTest, UnreplaceableListingFileStops) {
  WriteSmallAccount();
  // A directory under the listing's name cannot be replaced by a file.
  std::filesystem::create_directory("KAVEL.ASC");
  EXPECT_EQ(RunExpectingStop("F"), io_error::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory("KAVEL.ASC"));
  EXPECT_FALSE(std::filesystem::exists("KAVEL.ASC.tmp"));
}

// Nothing is written yet when the listing may not be replaced: the prompt line says so and the
// program goes on.
TEST_F(PrintListingTest, ReadOnlyListingFileIsSaidAndStays) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  WriteSmallAccount();
  const std::vector<uint8_t> old(40, 'o');
  WriteFileBytes("KAVEL.ASC", old);
  // Only the file is protected. Its directory stays writable, so renaming a new file over it would
  // still succeed; the refusal has to come from a check of the old file.
  ASSERT_EQ(::chmod("KAVEL.ASC", 0444), 0);
  PressExtended(scan::kF5);
  Type("F");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(3, 71, 20),
            "Cannot write KAVEL.ASC: Permission denied.  Hit [spacebar] to return.");
  EXPECT_EQ(Bytes("KAVEL.ASC"), old);
  EXPECT_FALSE(std::filesystem::exists("KAVEL.ASC.tmp"));
}

TEST_F(PrintListingTest, FullDiskStopsAndKeepsTheOldListing) {
  WriteSmallAccount();
  const std::vector<uint8_t> old(40, 'o');
  WriteFileBytes("KAVEL.ASC", old);
  // A file size limit below the listing's size makes the write fail as a full disk would.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // By default SIGXFSZ kills the process; when it is ignored, the write returns an error the
  // program can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = previous;
  // Lowers only the soft limit, which may be raised again without privileges. 100 bytes lets part
  // of the 214-byte listing through before the failure.
  limited.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const int code = RunExpectingStop("F");
  // The limit and the handler hold for the whole process, so both are restored before anything
  // else is checked.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(code, io_error::kDiskWrite);
  EXPECT_EQ(Bytes("KAVEL.ASC"), old);
  EXPECT_FALSE(std::filesystem::exists("KAVEL.ASC.tmp"));
}

}  // namespace
}  // namespace kavel::testing
