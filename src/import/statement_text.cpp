/*
 * Turns the raw fields of a bank statement into cents, register dates, cheque numbers and clean
 * UTF-8. Amounts are reduced to ASCII, stripped of their outer marks and then read digit by digit.
 * Dates go in steps: SplitStatementDate cuts the text into numbers, DetectDateOrder weighs a
 * file's dates together to tell day from month, and RegisterDate checks the calendar and writes
 * the stored form. Nothing is kept between calls, and a parser answers a field it cannot read with
 * an empty optional.
 */
#include "import/statement_text.h"

#include <array>

#include "console/ascii_case.h"
#include "console/cp437.h"
#include "core/date_text.h"

namespace kavel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table; callers test it first.
int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a civil date (the proleptic Gregorian calendar).
int DaysFromCivil(int year, int month, int day) {
  // The year is counted from March, so a leap day falls at its very end and shifts no later month.
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // March is month 0 and February 11; the 153/5 slope yields the days before each month, such as
  // 31 for April (155 / 5).
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years hold 146097 days. 1970-01-01 counts as year 1969 of era 4: 584388 + 135080 - 719468
  // = 0.
  return era * 146097 + dayOfEra - 719468;
}

// The Unicode characters of Windows-1252 bytes 0x80-0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 1;
    if (lead >= 0x80) {
      if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
      } else {
        return false;
      }
      // A sequence cut off by the end of the text fails here, before the loop could read past it.
      if (i + length > bytes.size()) return false;
      for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
      }
    }
    i += length;
  }
  return true;
}

// One character of an amount beyond ASCII, as the parser reads it: a dash or the minus sign
// is "-", a no-break or thin space a blank, a currency sign "$", anything else "?" (no
// amount). UTF-8, else a Windows-1252 byte; `at` moves past it.
char AmountCharacter(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  char32_t code = byte(at);
  size_t length = 1;
  if (code >= 0xC2 && code <= 0xEF) {
    length = code >= 0xE0 ? 3 : 2;
    if (at + length > text.size()) {
      length = 1;
    } else {
      char32_t utf8 = code & (length == 3 ? 0x0F : 0x1F);
      for (size_t k = 1; k < length && length > 1; ++k) {
        // A byte that does not continue the sequence drops the length back to 1, which ends the
        // loop and leaves `code` as the single lead byte.
        if ((byte(at + k) & 0xC0) != 0x80) length = 1;
        utf8 = utf8 << 6 | (byte(at + k) & 0x3F);
      }
      if (length > 1) code = utf8;
    }
  }
  // The euro sign arrives as 0x20AC either way: from the bytes E2 82 AC above, or from the single
  // byte 0x80 through this table.
  if (length == 1 && code >= 0x80 && code < 0xA0) code = kWindows1252High[code - 0x80];
  at += length;
  if ((code >= 0x2010 && code <= 0x2015) || code == 0x2212 || code == 0xFE63 || code == 0xFF0D) {
    return '-';
  }
  if (code == 0xA0 || code == 0x202F || code == 0x2009) return ' ';
  if ((code >= 0xA2 && code <= 0xA5) || (code >= 0x20A0 && code <= 0x20CF)) return '$';
  return '?';
}

// An amount's text with the characters beyond ASCII read as the parser reads them.
std::string AsciiAmountText(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ascii += text[at++];
    } else {
      ascii += AmountCharacter(text, at);
    }
  }
  return ascii;
}

}  // namespace

// Marks come off from the outside in: currency sign, DR or CR, parentheses, trailing minus. The
// loop then reads what is left, and a character out of place refuses the whole text. "-1,234.50"
// gives whole 1234 and fraction 50, so -123450.
std::optional<int64_t> ParseStatementAmount(std::string_view original, bool decimalComma) {
  const std::string ascii = AsciiAmountText(original);
  std::string_view text = TrimBlanks(ascii);
  // A currency sign after the number, as many European banks write it: "-64,10 €".
  if (text.size() > 1 && text.back() == '$') text = TrimBlanks(text.substr(0, text.size() - 1));
  // "64.10 DR", "2500.00 CR": the side of the account written after the number decides.
  std::optional<bool> debitSide;
  if (text.size() > 2) {
    const std::string side = UpperAscii(text.substr(text.size() - 2));
    if (side == "DR" || side == "CR") {
      debitSide = side == "DR";
      text = TrimBlanks(text.substr(0, text.size() - 2));
    }
  }
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = TrimBlanks(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && text.back() == '-') {
    // Each sign toggles the flag instead of setting it, so two of them cancel out.
    negative = !negative;
    text = TrimBlanks(text.substr(0, text.size() - 1));
  }
  const char decimalPoint = decimalComma ? ',' : '.';
  int64_t whole = 0;
  int wholeDigits = 0;
  int fraction = 0;  // in cents
  int fractionDigits = 0;
  bool inFraction = false;
  bool signSeen = false;
  bool digitSeen = false;
  // Thousands separators stand between groups of three digits, so a decimal point of the
  // other convention ("12.50" read with a decimal comma) is refused, never taken as 1250.
  bool grouped = false;
  int groupDigits = 0;
  // True while no separator has been seen, or when the current group has exactly three digits.
  const auto groupEnds = [&] { return !grouped || groupDigits == 3; };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digitSeen = true;
      if (!inFraction) {
        // Fifteen digits, leading zeros included, keep `whole * 100 + fraction` far inside
        // int64_t.
        if (++wholeDigits > 15) return std::nullopt;
        whole = whole * 10 + (c - '0');
        ++groupDigits;
      } else if (++fractionDigits <= 2) {
        fraction = fraction * 10 + (c - '0');
      } else if (c != '0') {
        return std::nullopt;  // a fraction of a cent: no register entry can hold it
      }
    } else if (c == decimalPoint) {
      if (inFraction || !groupEnds()) return std::nullopt;
      inFraction = true;
    } else if ((c == '-' || c == '+') && !digitSeen && !signSeen) {
      signSeen = true;
      if (c == '-') negative = !negative;
    } else if (!digitSeen && (c == '$' || c == ' ')) {
      // a currency sign or a blank before the number
    } else if (digitSeen && !inFraction &&
               (c == (decimalComma ? '.' : ',') || c == ' ' || c == '\'')) {
      // a thousands separator, after the first group's one to three digits or a full group
      if (grouped ? groupDigits != 3 : groupDigits > 3) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    } else {
      return std::nullopt;
    }
  }
  // The last group is checked here only when no decimal point came, as the point checks it
  // otherwise: "1,23" is refused.
  if (!digitSeen || (!inFraction && !groupEnds())) return std::nullopt;
  // Missing decimals are filled up to cents: "12.5" has fraction 5, which becomes 50.
  for (int i = fractionDigits; i < 2; ++i) fraction *= 10;
  const int64_t cents = whole * 100 + fraction;
  // DR or CR overrules any sign in the number: "-64.10 DR" and "64.10 DR" both give -6410.
  if (debitSide) return *debitSide ? -cents : cents;
  return negative ? -cents : cents;
}

// "64,10" and "1.234,50" are true; "1,234" and "1,234.50" are false, the lone comma before three
// digits being taken for a thousands separator.
bool LooksLikeDecimalComma(std::string_view text) {
  const size_t comma = text.rfind(',');
  if (comma == std::string_view::npos) return false;
  const size_t point = text.rfind('.');
  if (point != std::string_view::npos) return comma > point;
  size_t digits = 0;
  for (size_t i = comma + 1; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  return digits != 3;
}

// Only the shape is checked here; a month of 13 passes, and RegisterDate refuses it once the order
// is known.
std::optional<DateFields> SplitStatementDate(std::string_view text) {
  std::array<int, 3> numbers{};
  std::array<int, 3> digits{};
  int field = 0;
  char separator = 0;
  bool apostrophe = false;
  for (const char c : TrimBlanks(text)) {
    if (c == ' ') continue;
    if (IsDigit(c)) {
      if (++digits[field] > 4) return std::nullopt;
      numbers[field] = numbers[field] * 10 + (c - '0');
    } else if (c == '/' || c == '-' || c == '.' || c == '\'') {
      // Refusing a third separator also keeps `field` within the arrays.
      if (digits[field] == 0 || field == 2) return std::nullopt;
      if (c == '\'') {
        // The apostrophe may only stand before the year, and it is left out of the rule that both
        // separators be the same.
        if (field != 1) return std::nullopt;
        apostrophe = true;
      } else if (separator == 0) {
        separator = c;
      } else if (separator != c) {
        return std::nullopt;
      }
      ++field;
    } else {
      return std::nullopt;
    }
  }
  if (field != 2 || digits[2] == 0) return std::nullopt;
  DateFields date{numbers[0], numbers[1], numbers[2]};
  date.apostropheYear = apostrophe;
  // Four digits in front can only be a year, so the order is fixed and DetectDateOrder passes over
  // this date.
  if (digits[0] == 4) {
    if (digits[1] > 2 || digits[2] > 2 || apostrophe) return std::nullopt;
    date.yearFirst = true;
    date.yearDigits = 4;
    return date;
  }
  // Quicken pads the year of the 2000s after its apostrophe with a blank: "1/ 5' 4" is 2004.
  if (apostrophe && digits[2] == 1) digits[2] = 2;
  if (digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4)) return std::nullopt;
  if (apostrophe && digits[2] != 2) return std::nullopt;
  date.yearDigits = digits[2];
  return date;
}

// Only a number above 12 decides. With 3/4 and then 13/5, the first leaves the question open and
// the second sets day first, so nothing is assumed.
DateOrder DetectDateOrder(const std::vector<DateFields>& dates) {
  DateOrder order;
  std::optional<bool> decided;
  bool eitherWay = false;
  for (size_t i = 0; i < dates.size(); ++i) {
    const DateFields& date = dates[i];
    if (date.yearFirst) continue;
    std::optional<bool> monthFirst;
    if (date.first > 12) monthFirst = false;
    if (date.second > 12) monthFirst = true;
    if (date.first > 12 && date.second > 12) monthFirst.reset();
    if (!monthFirst) {
      // A date such as 5/5 reads the same both ways, so it alone does not make the order an
      // assumption.
      if (date.first != date.second) eitherWay = true;
      continue;
    }
    if (!decided) {
      decided = monthFirst;
    } else if (*decided != *monthFirst && !order.contradiction) {
      // Only the first disagreeing date is kept: 12/24 followed by 24/12 sets month first and
      // reports index 1.
      order.contradiction = i;
    }
  }
  order.monthFirst = decided.value_or(true);
  order.assumed = !decided && eitherWay;
  return order;
}

std::optional<std::string> RegisterDate(int year, int month, int day) {
  // The month is tested before DaysInMonth is called, because that call indexes a table with it.
  if (year < 1969 || year > 2068 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  // Starting from eight slashes, the three writes leave those at 2 and 5 standing: 5 January 2004
  // becomes "01/05/04".
  std::string text(8, '/');
  const auto two = [&](size_t at, int value) {
    text[at] = static_cast<char>('0' + value / 10);
    text[at + 1] = static_cast<char>('0' + value % 10);
  };
  two(0, month);
  two(3, day);
  two(6, year % 100);
  return text;
}

std::optional<std::string> RegisterDate(const DateFields& date, bool monthFirst) {
  if (date.yearFirst) return RegisterDate(date.first, date.second, date.third);
  int year = date.third;
  // An apostrophe year skips FullYear: '85 becomes 2085, which the range check then refuses.
  if (date.yearDigits == 2) year = date.apostropheYear ? 2000 + year : FullYear(year);
  return monthFirst ? RegisterDate(year, date.first, date.second)
                    : RegisterDate(year, date.second, date.first);
}

std::optional<int> RegisterDayNumber(std::string_view date) {
  // The fixed length is checked first, so the positions read below all exist.
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
  for (const size_t at : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(date[at])) return std::nullopt;
  }
  const auto two = [&](size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
  const int year = FullYear(two(6));
  const int month = two(0);
  const int day = two(3);
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DaysFromCivil(year, month, day);
}

std::string CleanStatementText(std::string_view bytes) {
  std::string utf8;
  // The text is judged as a whole: one byte that breaks UTF-8 makes every byte be read as
  // Windows-1252.
  if (IsValidUtf8(bytes)) {
    utf8 = bytes;
  } else {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        utf8 += c;
      } else if (byte < 0xA0) {
        AppendUtf8(utf8, kWindows1252High[byte - 0x80] ? kWindows1252High[byte - 0x80] : U' ');
      } else {
        // From 0xA0 up, a Windows-1252 byte equals its Unicode code point.
        AppendUtf8(utf8, byte);
      }
    }
  }
  std::string text;
  text.reserve(utf8.size());
  // Going byte by byte cannot split a character, since every byte of a multi-byte UTF-8 sequence
  // is 0x80 or more and so never counts as a blank.
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const bool blank = byte < 32 || byte == 127 || c == ' ';
    if (blank) {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  // Runs were already folded to one blank, so at most one is left at the end.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<int16_t> ParseChequeNumber(std::string_view text) {
  text = TrimBlanks(text);
  // Banks pad the number with zeros to a width of their own: "0001046" is cheque 1046.
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  // Five digits at most keep the sum small before the range test. A lone "0" survives the zero
  // stripping and is refused by that test.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 32767) return std::nullopt;
  return static_cast<int16_t>(number);
}

}  // namespace kavel
