/*
 * Runs SystemDirectorySearch against real files, links and directories in a fresh temporary
 * directory, which the fixture makes the current one so that relative patterns can be used. Start
 * takes a pattern, and NextName then hands out the matching names one at a time until it gives
 * nullopt. The last test needs no disk: it checks how the bytes of a file name are converted from
 * UTF-8 to code page 437.
 */
#include "dir/system_directory_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kavel {
namespace {

namespace fs = std::filesystem;

class SystemDirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavel-dir-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(directory_);
  }
  void TearDown() override {
    // Step out first, so that later tests do not start in a directory that has been removed.
    fs::current_path(previous_);
    // A directory without permissions could not be emptied by remove_all. Tests that make no
    // "locked" get an error here, which the error code absorbs instead of an exception.
    fs::permissions(directory_ / "locked", fs::perms::owner_all, fs::perm_options::add, ignored_);
    fs::remove_all(directory_);
  }

  static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

  std::vector<std::string> Find(const std::string& pattern) {
    SystemDirectorySearch search;
    search.Start(pattern);
    std::vector<std::string> names;
    while (auto name = search.NextName()) names.push_back(*name);
    return names;
  }

  fs::path directory_;
  fs::path previous_;
  std::error_code ignored_;
};

using Names = std::vector<std::string>;

TEST_F(SystemDirectorySearchTest, ListsOrdinaryFilesSortedByTheirBytes) {
  for (const char* name : {"b.dat", "Z.DAT", "A.DAT", "c.txt", ".hidden.dat", "new\nline.dat",
                           "esc\x1b[2J.dat", "caf\xc3\xa9.dat", "\xff.dat"}) {
    Touch(name);
  }
  fs::create_directory("sub.dat");
  Touch("sub.dat/inner.dat");
  fs::create_symlink("A.DAT", "link.dat");
  fs::create_symlink("nowhere", "broken.dat");
  fs::create_directory_symlink("sub.dat", "dirlink.dat");

  // Links to a file count, links to a directory or to nothing do not; the name with no valid
  // UTF-8 keeps its byte, the UTF-8 one comes as code page 437.
  EXPECT_EQ(Find("*.DAT"), (Names{"A.DAT", "Z.DAT", "b.dat", "caf\x82.dat", "esc\x1b[2J.dat",
                                  "link.dat", "new\nline.dat", "\xff.dat"}));
  // Eight visible files plus link.dat; .hidden.dat, the directory and the other two links are left
  // out.
  EXPECT_EQ(Find("*.*").size(), 9u);
  EXPECT_EQ(Find("?.DAT"), (Names{"A.DAT", "Z.DAT", "b.dat", "\xff.dat"}));
  // The é is two bytes on disk, yet one "?" takes it, so the pattern is matched against the
  // converted name.
  EXPECT_EQ(Find("caf?.*"), (Names{"caf\x82.dat"}));
}

TEST_F(SystemDirectorySearchTest, DirectoryPartsAsTyped) {
  fs::create_directories("sub/deeper");
  Touch("sub/one.dat");
  Touch("sub/deeper/two.dat");
  Touch("top.dat");
  const std::string absolute = (directory_ / "sub").string();

  EXPECT_EQ(Find("sub\\*.DAT"), (Names{"one.dat"}));
  EXPECT_EQ(Find("sub/*.DAT"), (Names{"one.dat"}));
  EXPECT_EQ(Find("sub\\deeper/*.*"), (Names{"two.dat"}));
  EXPECT_EQ(Find("sub\\..\\*.DAT"), (Names{"top.dat"}));
  // The absolute path has slashes and gets a backslash before the pattern, so both separators meet
  // in one search.
  EXPECT_EQ(Find(absolute + "\\*.DAT"), (Names{"one.dat"}));
  // A directory's own name, a missing directory, a file taken as one, a drive letter.
  EXPECT_EQ(Find("sub"), Names{});
  EXPECT_EQ(Find("missing\\*.*"), Names{});
  EXPECT_EQ(Find("top.dat\\*.*"), Names{});
  EXPECT_EQ(Find("C:\\*.*"), Names{});
  EXPECT_EQ(Find("sub\\"), Names{});
}

TEST_F(SystemDirectorySearchTest, AnUnreadableDirectoryGivesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directory("locked");
  Touch("locked/a.dat");
  fs::permissions("locked", fs::perms::none);
  EXPECT_EQ(Find("locked\\*.*"), Names{});
}

TEST_F(SystemDirectorySearchTest, StartingAgainForgetsTheLastSearch) {
  Touch("a.dat");
  Touch("b.txt");
  SystemDirectorySearch search;
  search.Start("*.*");
  ASSERT_EQ(search.NextName(), "a.dat");
  // b.txt is still unread from the first search; if that result were kept, the name would come
  // twice.
  search.Start("*.TXT");
  EXPECT_EQ(search.NextName(), "b.txt");
  EXPECT_EQ(search.NextName(), std::nullopt);
}

struct NameCase {
  std::string bytes;
  std::string shown;
};

// A valid UTF-8 character of two to four bytes shrinks to one byte, its code page 437 one or "?".
// Bytes that form no character pass unchanged, so "\xc3(" keeps both of its bytes.
TEST(FileNameAsCp437Test, EveryByteBecomesOneGlyph) {
  const NameCase cases[] = {
      {"KAVEL.DAT", "KAVEL.DAT"},
      {"new\nline\x1b\x7f", "new\nline\x1b\x7f"},  // control bytes are drawn as glyphs
      {"caf\xc3\xa9", "caf\x82"},                  // é
      {"\xc3\xb1o", "\xa4o"},                      // ñ
      {"\xe2\x82\xac", "?"},                       // €, which the code page lacks
      {"\xe6\x97\xa5\xe6\x9c\xac", "??"},          // two CJK characters
      {"\xf0\x9f\x98\x80", "?"},                   // a four-byte character
      {"\xff\xfe", "\xff\xfe"},                    // bytes that start no character
      {"\xc3", "\xc3"},                            // a cut-off character
      {"\xc3(", "\xc3("},
      {"\xe2\x82", "\xe2\x82"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(FileNameAsCp437(c.bytes), c.shown) << c.bytes;
}

}  // namespace
}  // namespace kavel
