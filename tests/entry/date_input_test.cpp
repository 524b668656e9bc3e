#include "entry/date_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "support/colours.h"

namespace kavel {
namespace {

using namespace kavel::colours;

// Keys for the date reader: ordinary keys as text ("\r" Enter, "\b" Backspace), and extended
// keys as a byte 0 followed by the scan code.
std::vector<Key> Keys(std::string_view text) {
  std::vector<Key> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') {
      keys.push_back(Key::Extended(static_cast<uint8_t>(text[++i])));
    } else {
      keys.push_back(Key::Char(static_cast<uint8_t>(text[i])));
    }
  }
  return keys;
}

struct DateRun {
  std::string date;
  std::string field;  // columns 10-17 of row 7 afterwards
  int cursorColumn;
};

DateRun EnterDateWith(std::string_view keys) {
  ScriptedTerminal terminal;
  for (const Key& key : Keys(keys)) terminal.Press(key);
  Console console(terminal);
  console.SetTextMode80x25();
  console.MoveCursor(10, 7);
  const std::string date = *EnterDate(console, EscapeInDate::kIgnored);
  return {date, console.Screen().Text(10, 17, 7), console.WhereX()};
}

TEST(EnterDateTest, KeysGiveText) {
  using namespace std::string_literals;
  const struct {
    std::string keys;
    std::string date;
  } cases[] = {
      {"\r", ""},
      {"3/7/87\r", "03/07/87"},
      {"03/07/87\r", "03/07/87"},
      {"1-2 87\r", "01/02/87"},  // every separator key gives "/"
      {"12/25/87\r", "12/25/87"},
      {"3/7/1987\r", "03/07/19"},  // digits after the eighth are dropped
      {"03071987\r", "03071987"},  // no "/" comes by itself
      {"123456789\r", "12345678"},
      {"/-3\r", "3"},               // a separator first is ignored
      {"12//5\r", "12/5"},          // ...and straight after a "/" (length 3)
      {"12/34//5\r", "12/34/5"},    // (length 6)
      {"12/34/5/\r", "12/34/5"},    // (length 7)
      {"12/34/56/\r", "12/34/56"},  // (length 8)
      {"03/7/\r", "03/07/"},        // the inserted "0" at length 4
      {"7/\b\r", "07"},             // Backspace takes the "/"...
      {"7/\b\b\r", "0"},            // ...then the inserted "0" is the last character
      {"\b\b5\r", "5"},             // Backspace on nothing does nothing
      {"12345678\b9\r", "12345679"},
      {"a1x.2\x1b\r", "12"},  // other keys change nothing
      {"1\0G\0H2\r"s, "12"},  // Home and Up: scan codes 71 and 72 are letters
      {"1\0/\0"
       "0\r"s,
       "01/0"},  // Alt-V (47) counts as "/", Alt-B (48) as "0"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnterDateWith(c.keys).date, c.date) << "keys " << testing::PrintToString(c.keys);
  }
}

TEST(EnterDateTest, TheFieldIsRedrawnAndTheCursorLeftBehindTheText) {
  const DateRun empty = EnterDateWith("\r");
  EXPECT_EQ(empty.field, "........");
  EXPECT_EQ(empty.cursorColumn, 10);

  const DateRun partial = EnterDateWith("3/7\b\b\r");
  EXPECT_EQ(partial.date, "03");
  EXPECT_EQ(partial.field, "03......");
  EXPECT_EQ(partial.cursorColumn, 12);

  const DateRun full = EnterDateWith("3/7/87\r");
  EXPECT_EQ(full.field, "03/07/87");
  EXPECT_EQ(full.cursorColumn, 18);
}

TEST(EnterDateTest, WritesInTheCurrentColourAndLeavesTheFieldUntilTheFirstKey) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.SetTextMode80x25();
  console.MoveCursor(10, 7);
  console.WriteText("01/01/87");
  console.SetTextColor(kWhite);
  console.MoveCursor(10, 7);
  EXPECT_THROW(EnterDate(console, EscapeInDate::kIgnored), ScriptExhausted);
  EXPECT_EQ(terminal.Shown().Text(10, 17, 7), "01/01/87");

  terminal.Type("5\r");
  EXPECT_EQ(EnterDate(console, EscapeInDate::kIgnored), "5");
  EXPECT_EQ(console.Screen().Text(10, 17, 7), "5.......");
  EXPECT_EQ(console.Screen().At(10, 7).attr, Attr(kWhite));
  EXPECT_EQ(console.Screen().At(17, 7).attr, Attr(kWhite));
}

}  // namespace
}  // namespace kavel
