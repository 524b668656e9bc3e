/*
 * Checks the way from the arguments to the first main screen: how the command line is read, how an
 * account file is created, opened or refused, and what the title screen shows and waits for. The
 * command line tests call the parsing functions directly, while the StartupTest cases run the
 * whole program on keys queued beforehand and then read the screen and the files. Run gives 0 when
 * X left the program and -1 when the queued keys ran out while it still wanted one, so -1 is the
 * normal end of a test that only looks. A damaged account comes out of Run as a RuntimeError. A
 * test that starts the program more than once gives it a new terminal_ in between.
 */
#include <gtest/gtest.h>

#include "account/runtime_error.h"
#include "app/command_line.h"
#include "console/terminal.h"
#include "core/screen_images.h"
#include "support/colours.h"
#include "support/program_harness.h"

namespace kavel::testing {
namespace {

using namespace kavel::colours;

using StartupTest = ProgramTest;

TEST_F(StartupTest, MissingDefaultAccountIsCreatedAsOneHeaderSlot) {
  Type("X");
  EXPECT_EQ(Run(), 0);
  const std::vector<uint8_t> bytes = Bytes();
  // The size has to hold before slot 0 is read below. One slot is 57 bytes, so an account without
  // entries is its header and nothing more.
  ASSERT_EQ(bytes.size(), 57u);
  const AccountRecord header = Slots().at(0);
  EXPECT_EQ(header.EntryCount(), 0);
  EXPECT_EQ(header.LastUpdated(), "03/05/87");
  EXPECT_EQ(header.SortType(), Real48());
  EXPECT_EQ(header.NextCheckNo(), 0);
  EXPECT_EQ(header.Password(), "");
  EXPECT_FALSE(header.Verified());
}

// The data file name is the argument in upper case with .DAT added, cut to 12 characters:
// ABCDEFGHIJ.DAT has 14 and loses its last two. A first argument of 1 names no account but turns
// off the showing of records, and what follows it is ignored; after a name, the 1 has no effect.
TEST(CommandLineTest, TheFirstArgumentNamesTheAccount) {
  const struct {
    std::vector<std::string> arguments;
    const char* dataFileName;
    bool showRecords;
  } cases[] = {
      {{}, "", true},
      {{"1"}, "", false},
      {{"1", "home"}, "", false},
      {{"home"}, "HOME.DAT", true},
      {{"home", "1"}, "HOME.DAT", true},
      {{"ABCDEFGHIJ"}, "ABCDEFGHIJ.D", true},
      {{"my.acct"}, "MY.ACCT.DAT", true},
      // Held in code page 437 as the screen shows it; only ASCII letters are upper-cased, and
      // the cut counts characters.
      {{"ÄbC"},
       "\x8E"
       "BC.DAT",
       true},
      {{"ääääääääää"}, "\x84\x84\x84\x84\x84\x84\x84\x84\x84\x84.D", true},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.dataFileName, c.dataFileName);
    EXPECT_EQ(line.showRecordsWhileSearching, c.showRecords);
  }
}

// A name is refused when it holds a slash of either kind or is exactly one or two dots. Other dots
// are allowed, so "..." and ".hidden" pass.
TEST(CommandLineTest, NamesOutsideTheCurrentDirectoryAreRefused) {
  for (const char* name : {"/tmp/x", "../x", "a/b", "a\\b", ".", ".."}) {
    EXPECT_TRUE(RefusedAccountName({name}).has_value()) << name;
  }
  for (const char* name : {"home", "1", "a.b", "...", ".hidden"}) {
    EXPECT_FALSE(RefusedAccountName({name}).has_value()) << name;
  }
}

// Options may stand before or after the account name, and of two exports the last one counts. The
// export format must match in lower case. Help and version win over arguments that would otherwise
// be errors, such as a bad format or a refused name. A word like -x is an error where the account
// name is expected, but is ignored once a name has been given.
TEST(CommandLineTest, OptionsChooseWhatTheProgramDoes) {
  using Mode = CommandLine::Mode;
  const struct {
    std::vector<std::string> arguments;
    Mode mode;
    ExportFormat format;
    const char* dataFileName;
    bool usageError;
  } cases[] = {
      {{"--export=csv"}, Mode::kExport, ExportFormat::kCsv, "", false},
      {{"--export=journal", "home"}, Mode::kExport, ExportFormat::kJournal, "HOME.DAT", false},
      {{"home", "--export=journal"}, Mode::kExport, ExportFormat::kJournal, "HOME.DAT", false},
      {{"--export=csv", "1"}, Mode::kExport, ExportFormat::kCsv, "", false},
      {{"--export=csv", "--export=journal"}, Mode::kExport, ExportFormat::kJournal, "", false},
      {{"--export=xml"}, Mode::kRun, ExportFormat::kCsv, "", true},
      {{"--export="}, Mode::kRun, ExportFormat::kCsv, "", true},
      {{"--export"}, Mode::kRun, ExportFormat::kCsv, "", true},
      {{"--export=CSV"}, Mode::kRun, ExportFormat::kCsv, "", true},
      {{"--export=csv", "../home"}, Mode::kExport, ExportFormat::kCsv, "", true},
      {{"--export=csv", "-x"}, Mode::kExport, ExportFormat::kCsv, "", true},
      {{"--export=csv", "home", "-x"}, Mode::kExport, ExportFormat::kCsv, "HOME.DAT", false},
      {{"--help"}, Mode::kHelp, ExportFormat::kCsv, "", false},
      {{"home", "--help", "--export=xml"}, Mode::kHelp, ExportFormat::kCsv, "", false},
      {{"--version", "../x"}, Mode::kVersion, ExportFormat::kCsv, "", false},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.usageError.has_value(), c.usageError) << shown;
    // A usage error ends the check here, so the mode, format and name in those rows of the table
    // are never compared.
    if (c.usageError) continue;
    EXPECT_EQ(line.mode, c.mode) << shown;
    // The format means something only for an export; in the other rows that expect no error its
    // column is a filler.
    if (c.mode == Mode::kExport) {
      EXPECT_EQ(line.exportFormat, c.format) << shown;
    }
    EXPECT_EQ(line.dataFileName, c.dataFileName) << shown;
  }
}

// The statement file is taken as typed, with its case, spaces and directories, unlike the account
// name, which may not leave the current directory. The value starts after the first equals sign,
// so --import=a=b reads the file a=b. A dry run and a date order are errors without an import, and
// import and export exclude each other in either order.
TEST(CommandLineTest, TheImportTakesAFileAndMayOnlyPrint) {
  const struct {
    std::vector<std::string> arguments;
    const char* statementFile;  // nullptr: a usage error
    bool dryRun;
    const char* dataFileName;
    // Three states: true for dmy, false for mdy, and empty when no order was given, so that a
    // missing option is not mistaken for mdy.
    std::optional<bool> dayFirst = std::nullopt;
  } cases[] = {
      {{"--import=june.ofx"}, "june.ofx", false, ""},
      {{"--import=june.csv", "--date-order=dmy"}, "june.csv", false, "", true},
      {{"--date-order=mdy", "--import=june.csv", "--dry-run"}, "june.csv", true, "", false},
      {{"--import=june.csv", "--date-order=ymd"}, nullptr, false, ""},
      {{"--import=june.csv", "--date-order"}, nullptr, false, ""},
      {{"--date-order=dmy"}, nullptr, false, ""},
      {{"--import=../bank/june 2026.csv", "--dry-run", "home"},
       "../bank/june 2026.csv",
       true,
       "HOME.DAT"},
      {{"--dry-run", "1", "--import=a=b"}, "a=b", true, ""},
      {{"--import="}, nullptr, false, ""},
      {{"--import"}, nullptr, false, ""},
      {{"--dry-run"}, nullptr, false, ""},
      {{"--dry-run", "--export=csv"}, nullptr, false, ""},
      {{"--export=csv", "--import=a"}, nullptr, false, ""},
      {{"--import=a", "--export=csv"}, nullptr, false, ""},
      {{"--import=a", "--dry-run=yes"}, nullptr, false, ""},
      {{"--import=a", "../home"}, nullptr, false, ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    ASSERT_EQ(line.usageError.has_value(), c.statementFile == nullptr) << shown;
    // Rows that expect an error hold a null statementFile, which must not reach the string
    // comparison below.
    if (!c.statementFile) continue;
    EXPECT_EQ(line.mode, CommandLine::Mode::kImport) << shown;
    EXPECT_EQ(line.statementFile, c.statementFile) << shown;
    EXPECT_EQ(line.dryRun, c.dryRun) << shown;
    EXPECT_EQ(line.dataFileName, c.dataFileName) << shown;
    EXPECT_EQ(line.dayFirst, c.dayFirst) << shown;
  }
}

// A leading dash is what makes an argument an option, so -1 is refused although 1 is accepted, and
// a-b is a plain name. The match covers the whole option: --exports is not --export, and --help
// and --dry-run take no value. The first loop also wants the message to point to --help.
TEST(CommandLineTest, AFirstArgumentLikeAnOptionMustBeOne) {
  for (const char* argument : {"--hlep", "-x", "-", "--", "-1", "--help=x", "--exports"}) {
    const std::optional<std::string> error = UnknownOption({argument});
    ASSERT_TRUE(error.has_value()) << argument;
    EXPECT_NE(error->find("--help"), std::string::npos) << *error;
  }
  for (const char* argument : {"--imports", "--dry-run=1", "--import-x"}) {
    EXPECT_TRUE(UnknownOption({argument}).has_value()) << argument;
  }
  for (const char* argument :
       {"--help", "--version", "--export=csv", "--import=x", "--dry-run", "home", "1", "a-b"}) {
    EXPECT_FALSE(UnknownOption({argument}).has_value()) << argument;
  }
  EXPECT_FALSE(UnknownOption({}).has_value());
  EXPECT_FALSE(UnknownOption({"home", "-x"}).has_value());  // only the first one is looked at
}

// Temporary files of a program killed in the middle of B or F5 are gone once the next one
// has started; one of a program that still runs stays.
TEST_F(StartupTest, StaleTemporariesOfTheBackupAndTheListingAreRemoved) {
  WriteAccount({Cheque(101, "03/05/87", 12.5)});
  const std::string gone = std::to_string(0x7ffffff0);  // above any pid the system hands out
  const std::vector<std::string> stale = {"KAVEL.BKP." + gone + ".tmp",
                                          "KAVEL.ASC." + gone + ".tmp"};
  // Process 1 runs as long as the system does, so this file counts as one whose owner is still
  // alive.
  const std::string live = "KAVEL.BKP.1.tmp";
  for (const std::string& name : stale) WriteFileBytes(name, {'x'});
  WriteFileBytes(live, {'x'});
  Run();
  for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::exists(live));
}

// The named account is created in place of the default one, which must not appear beside it. The
// blanks in the expected texts matter: they show that nothing longer, such as another digit after
// the 0, stands on the screen.
TEST_F(StartupTest, ANamedAccountIsCreatedWhenMissing) {
  EXPECT_EQ(Run({"home"}), -1);
  EXPECT_EQ(Bytes("HOME.DAT").size(), 57u);
  EXPECT_TRUE(Bytes("KAVEL.DAT").empty());
  EXPECT_EQ(Text(8, 19, 16), "HOME.DAT    ");
  EXPECT_EQ(Text(40, 41, 16), "0 ");
}

TEST_F(StartupTest, AnExistingAccountShowsItsHeaderAndLastEntry) {
  // The header's date differs from the dates of both entries, so the date found on the screen can
  // only have come from the header. Record 2 is expected because the program opens on the last
  // entry, not the first.
  WriteAccount({Cheque(101, "02/01/87", 5), Deposit("02/02/87", 7, "Pay")},
               {.lastUpdated = "02/03/87", .nextCheckNo = 102});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Text(40, 41, 16), "2 ");
  EXPECT_EQ(Text(72, 79, 16), "02/03/87");
  EXPECT_EQ(Text(8, 9, 4), "2 ");
  EXPECT_EQ(Text(34, 36, 7), "Pay");
}

TEST_F(StartupTest, TheTitleWaitsNineAndAHalfSecondsAtMostAndItsKeyStartsNothing) {
  Type("X");
  // No skip key: the X is seen by the title wait and discarded, so the loop waits again.
  EXPECT_EQ(Run({}, /*skipTitle=*/false), -1);
  // The key was already waiting, so the title ended without any sleep.
  EXPECT_EQ(terminal_.SleptMs(), 0);
  EXPECT_EQ(Text(3, 6, 4), "REC:");

  terminal_ = ScriptedTerminal();
  EXPECT_EQ(Run({}, /*skipTitle=*/false), -1);
  EXPECT_EQ(terminal_.SleptMs(), 9900);

  terminal_ = ScriptedTerminal();
  // If only the first code were taken, the second would be left for the main loop to read as a key
  // of its own.
  PressExtended(scan::kF8);  // both codes of an extended key are read
  EXPECT_EQ(Run({}, /*skipTitle=*/false), -1);
  EXPECT_EQ(ColourAt(39, 23), kBlue);
}

// A program that died while creating an account never leaves an empty file since creation is
// whole; an empty file found anyway is no account and says how to get a new one.
TEST_F(StartupTest, AnEmptyAccountFileStopsWithWhatItIsAndWhatToDo) {
  WriteFileBytes("HOME.DAT", {});
  Type("X");
  try {
    Run({"home"});
    // Reached only if Run returned instead of throwing. It records the failure without leaving the
    // test, so the check below that the file is still empty runs either way.
    ADD_FAILURE() << "no stop";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 100);
    EXPECT_STREQ(error.what(),
                 "HOME.DAT is empty (0 bytes) and holds no account; remove it to start a new one.");
  }
  EXPECT_TRUE(Bytes("HOME.DAT").empty());
}

TEST(TitleScreenTest, TextsStandWhereTheyBelong) {
  const ScreenBuffer& title = TitleScreenImage();
  EXPECT_EQ(title.Text(41, 51, 5), "Version 3.1");
  EXPECT_EQ(title.Text(3, 40, 19), "FEATURES (now with monochrome support)");
  EXPECT_EQ(title.Text(3, 76, 20),
            "single-key statement verification · automatic monthly bar graphs · sorting");
  EXPECT_EQ(title.Text(3, 76, 21),
            "searching · command  line calculator · very fast check number verification");
  EXPECT_EQ(title.Text(3, 76, 22),
            "password protection  for important accounts · direct screen visual effects");
  EXPECT_EQ(title.Text(19, 62, 23), "-- Hit [spacebar] to skip 10 second pause --");
  EXPECT_EQ(title.At(3, 19).attr, Attr(kLightMagenta));
  // Column 12 is the opening bracket: the heading starts at column 3, and FEATURES with its blank
  // takes nine columns. The bracketed words have an attribute of their own.
  EXPECT_EQ(title.At(12, 19).attr, Attr(kWhite, kBlack, true));
  EXPECT_EQ(title.At(3, 20).attr, Attr(kMagenta));
  // Text gives the dot between the phrases as a Unicode character, while the cell holds its code
  // page 437 value, 250. The first phrase fills columns 3 to 35 and a blank follows, which puts
  // the dot at column 37.
  EXPECT_EQ(title.At(37, 20).ch, 250);
  EXPECT_EQ(title.At(19, 23).attr, Attr(kLightCyan));
  EXPECT_EQ(title.At(1, 24).attr, Attr(kWhite));
  EXPECT_EQ(title.At(80, 18).attr, Attr(kLightGrey));
  // The block letters keep to their columns, left of the version and the picture.
  for (int row = 1; row <= 11; ++row) {
    for (int column = 53; column <= 55; ++column) EXPECT_EQ(title.At(column, row).ch, ' ');
  }
}

// Every file here must stop the program with code 100 and keep its bytes. The lengths 0 to 56
// cover a header that is not whole; the four files after them have a whole header whose count does
// not fit the file.
TEST_F(StartupTest, DamagedHeadersStopWithARuntimeErrorAndChangeNothing) {
  const AccountRecord header = Header(0);
  std::vector<std::vector<uint8_t>> files;
  for (int length = 0; length < 57; ++length) {  // the first slot cut at every length
    files.emplace_back(header.bytes().begin(), header.bytes().begin() + length);
  }
  // Repeats one header in every slot, so that the count it states can be set against the number of
  // slots present. A count of n needs n + 1 slots, as the header takes one: a count of 1 with one
  // slot and a count of 3 with three are each one short.
  const auto counted = [&](int16_t count, int slots) {
    std::vector<uint8_t> bytes;
    const AccountRecord h = Header(count);
    for (int i = 0; i < slots; ++i) bytes.insert(bytes.end(), h.bytes().begin(), h.bytes().end());
    return bytes;
  };
  files.push_back(counted(-1, 1));
  files.push_back(counted(1, 1));
  files.push_back(counted(3, 3));
  std::vector<uint8_t> partial = counted(1, 2);
  // Two slots would be 114 bytes and would fit the count of 1; this leaves 113.
  partial.pop_back();  // the entry slot is one byte short
  files.push_back(partial);

  for (const auto& bytes : files) {
    WriteFileBytes("KAVEL.DAT", bytes);
    // A run that stops leaves its keys unread, so each file starts with a fresh terminal. The A
    // would begin a new entry if the program went on, which the comparison of the bytes could then
    // show.
    terminal_ = ScriptedTerminal();
    Type("AX");
    try {
      Run();
      ADD_FAILURE() << "no stop for a file of " << bytes.size() << " bytes";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), 100);
    }
    EXPECT_EQ(Bytes(), bytes);
  }
}

}  // namespace
}  // namespace kavel::testing
