#include "reports/lp_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "support/program_harness.h"

namespace kavel::testing {
namespace {

// A stand-in for the print command, made in the test's directory.
class LpPrinterTest : public ProgramTest {
 protected:
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = (directory_ / name).string();
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }
  std::string Contents(const std::string& name) {
    const std::vector<uint8_t> bytes = Bytes(name);
    return {bytes.begin(), bytes.end()};
  }
};

// Hands `parts` to one job of `printer`; false when it could not start or did not finish.
bool Print(Printer& printer, std::initializer_list<std::string_view> parts) {
  const std::unique_ptr<PrintJob> job = printer.Start();
  if (!job) return false;
  for (std::string_view part : parts) job->Write(part);
  return job->Finish();
}

TEST_F(LpPrinterTest, PipesTheListingAsUtf8WithItsLineEnds) {
  LpPrinter printer(Script("lp",
                           "echo \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                           "cat > \"$(dirname \"$0\")/printed\""));
  EXPECT_TRUE(Print(printer, {"  REC\r\nCaf\x82 \xC4\xC4\r\n"}));
  EXPECT_EQ(Contents("printed"), "  REC\r\nCafé ──\r\n");
  EXPECT_EQ(Contents("arguments"), "-s\n");

  // Parts may end anywhere, between a CR and its LF too; a CR without its LF is a glyph.
  EXPECT_TRUE(Print(printer, {"A\r", "\nB\r", "\r", "\n\x82", "\r"}));
  EXPECT_EQ(Contents("printed"), "A\r\nB♪\r\né♪");
}

TEST_F(LpPrinterTest, AnUnfinishedJobPrintsNothing) {
  LpPrinter printer(Script("lp", "cat > /dev/null; touch \"$(dirname \"$0\")/printed\""));
  {
    const std::unique_ptr<PrintJob> job = printer.Start();
    ASSERT_TRUE(job);
    job->Write("  REC\r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(directory_ / "printed"));
}

// The program ignores SIGXFSZ for itself; the print command must not inherit that.
TEST_F(LpPrinterTest, ThePrintCommandGetsTheSignalsByDefault) {
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  LpPrinter printer(Script("lp",
                           "cat > /dev/null\n"
                           "grep SigIgn /proc/$$/status > \"$(dirname \"$0\")/ignored\""));
  EXPECT_TRUE(Print(printer, {"  REC\r\n"}));
  signal(SIGXFSZ, previous);
  const std::string line = Contents("ignored");
  ASSERT_TRUE(line.starts_with("SigIgn:")) << line;
  const uint64_t ignored = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (uint64_t{1} << (SIGXFSZ - 1)), 0u) << line;
}

TEST_F(LpPrinterTest, FailuresAreReportedNotFatal) {
  const std::string large(4 << 20, 'x');  // more than a pipe holds
  const struct {
    std::string program;
    const char* why;
  } cases[] = {
      {(directory_ / "missing").string(), "no such command"},
      {Script("refuses", "cat > /dev/null; echo 'no default destination' >&2; exit 1"),
       "the command fails"},
      {Script("deaf", "exit 0"), "the command stops reading"},
  };
  for (const auto& c : cases) {
    LpPrinter printer(c.program);
    EXPECT_FALSE(Print(printer, {large})) << c.why;
  }
}

}  // namespace
}  // namespace kavel::testing
