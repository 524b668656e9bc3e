#include "dir/search_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace kavel {
namespace {

struct MatchCase {
  const char* pattern;
  std::string name;
  bool matches;
};

TEST(MatchesNamePatternTest, MatchesAsDosDid) {
  const MatchCase cases[] = {
      // Every name, with or without a point.
      {"*.*", "KAVEL.DAT", true},
      {"*.*", "README", true},
      {"*.*", "archive.tar.gz", true},
      {"*", "README.md", true},
      // Letters without regard to case; the extension must be all there.
      {"*.DAT", "KAVEL.DAT", true},
      {"*.DAT", "kavel.dat", true},
      {"*.dat", "Kavel.Dat", true},
      {"*.DAT", "A.B.DAT", true},
      {"*.DAT", "KAVEL.BKP", false},
      {"*.DAT", "KAVEL.DATA", false},
      {"*.DAT", "KAVELDAT", false},
      {"*.DAT", "KAVEL.DAT.BKP", false},
      {"KAVEL.DAT", "kavel.dat", true},
      {"KAVEL.DAT", "KAVEL.DA", false},
      // A point followed only by wildcards also takes a name without a point.
      {"KAVEL.*", "KAVEL", true},
      {"KAVEL.*", "KAVEL.BKP", true},
      {"KAVEL.*", "KAVELS", false},
      {"KAVEL.???", "KAVEL", true},
      {"KAVEL.", "KAVEL", true},
      // "?" is one character, or nothing where the name's part has ended.
      {"?.DAT", "A.DAT", true},
      {"?.DAT", "AB.DAT", false},
      {"KAVEL?.DAT", "KAVEL1.DAT", true},
      {"KAVEL?.DAT", "KAVEL.DAT", true},
      {"KAVEL?.DAT", "KAVEL12.DAT", false},
      {"A??", "A", true},
      {"A??", "ABC", true},
      {"A??", "ABCD", false},
      {"A?C", "AC", false},
      {"A?", "A.B", false},
      // Runs of "*" between fixed characters.
      {"A*B*C", "AxxByyC", true},
      {"A*B*C", "AxxByy", false},
      {"*a*a*a*a*a*a*a*a*b", std::string(250, 'a'), false},
      // Accented letters fold too (\x82 é, \x90 É, \xa4 ñ, \xa5 Ñ); other bytes are compared
      // as they are (\x83 â has no capital in the code page).
      {"CAF\x90*", "caf\x82.dat", true},
      {"\xa4.DAT", "\xa5.dat", true},
      {"\x83.DAT", "A.DAT", false},
      {"\x82.DAT", "E.DAT", false},
      {"[A].DAT", "[a].dat", true},
      {"[A].DAT", "A.DAT", false},
      {"new\nline.dat", "NEW\nLINE.DAT", true},
      // An empty name part takes nothing.
      {"", "A", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchesNamePattern(c.pattern, c.name), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
  }
}

struct SplitCase {
  const char* pattern;
  const char* directory;
  const char* namePattern;
};

TEST(SplitSearchPatternTest, TheLastSeparatorEndsTheDirectory) {
  const SplitCase cases[] = {
      {"*.DAT", "", "*.DAT"},       {"\\DOS\\*.*", "/DOS", "*.*"}, {"\\*.DAT", "/", "*.DAT"},
      {"/*.DAT", "/", "*.DAT"},     {"sub/x.dat", "sub", "x.dat"}, {"a\\b/c", "a/b", "c"},
      {"..\\*.DAT", "..", "*.DAT"}, {"sub\\", "sub", ""},          {"1:x", "", "1:x"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    const std::optional<SearchPattern> split = SplitSearchPattern(c.pattern);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->directory, c.directory);
    EXPECT_EQ(split->namePattern, c.namePattern);
  }
}

TEST(SplitSearchPatternTest, ADriveLetterNamesNothing) {
  for (const char* pattern : {"C:\\*.*", "c:*.DAT", "A:"}) {
    EXPECT_FALSE(SplitSearchPattern(pattern).has_value()) << pattern;
  }
}

}  // namespace
}  // namespace kavel
