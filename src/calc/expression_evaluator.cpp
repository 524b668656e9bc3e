#include "calc/expression_evaluator.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "console/ascii_case.h"
#include "core/amount_text.h"
#include "core/parse_number.h"

namespace kavel {

namespace {

constexpr std::string_view kTokenCharacters = "+-*/%^=()$";
constexpr std::string_view kWordTerminators = " +-/*%^=()$";
constexpr char kEndMarker = '$';
// What a division by zero or an overflow yields: NaN carries through every later operation.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsIn(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// Gives every decimal point a digit on both sides: a "0" goes in front of a "." that follows no
// digit and behind one that no digit follows. The text is not cut back to 255 characters
// afterwards: a line of points can grow past that, and cutting would drop the end marker and
// whatever was typed before it.
void RepairNumbers(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '.') continue;
    if (i == 0 || !IsAsciiDigit(text[i - 1])) text.insert(i++, 1, '0');
    if (i + 1 == text.size() || !IsAsciiDigit(text[i + 1])) text.insert(i + 1, 1, '0');
  }
}

}  // namespace

void ExpressionEvaluator::EvaluateExpression(double& result) {
  RepairNumbers(ExpressionText);
  // Only the repair of points: the "$" and commas that an amount field drops are the end
  // marker and part of a word here.
  RepairAmountPoints(ExpressionText);
  NextToken();
  if (token_.empty()) return;
  ParseSum(result);
}

void ExpressionEvaluator::NextToken() {
  // The empty token counts as a delimiter that no rule uses, so a character that can start no
  // token ends the expression where it stands, like the end marker.
  token_.clear();
  tokenKind_ = TokenKind::Delimiter;
  if (ReadingPosition < 1) ReadingPosition = 1;
  const auto size = static_cast<int>(ExpressionText.size());
  auto at = [&] { return ExpressionText[ReadingPosition - 1]; };

  while (ReadingPosition <= size && IsBlank(at())) ++ReadingPosition;
  // Past the end of the text (after the end marker, or a text without one) every further token
  // is the end marker again; nothing beyond the text is read.
  if (ReadingPosition > size) {
    token_ = kEndMarker;
    return;
  }

  const char first = at();
  if (IsIn(kTokenCharacters, first)) {
    token_ = first;
    ++ReadingPosition;
    return;
  }
  if (!IsLetter(first) && !IsAsciiDigit(first)) return;
  tokenKind_ = IsLetter(first) ? TokenKind::Variable : TokenKind::Number;
  // A word runs to the next terminator and may hold anything on the way ("12abc", "1,000").
  while (ReadingPosition <= size && !IsIn(kWordTerminators, at())) {
    token_ += at();
    ++ReadingPosition;
  }
}

char ExpressionEvaluator::TokenStart() const { return token_.empty() ? '\0' : token_.front(); }

bool ExpressionEvaluator::IsDelimiter(char character) const {
  return tokenKind_ == TokenKind::Delimiter && TokenStart() == character;
}

void ExpressionEvaluator::ParseSum(double& value) {
  ParseProduct(value);
  while (TokenStart() == '+' || TokenStart() == '-') {
    const char op = TokenStart();
    NextToken();
    // An operand that is no number leaves its variable as it was: 0 here.
    double right = 0;
    ParseProduct(right);
    ApplyOperator(op, value, right);
  }
}

void ExpressionEvaluator::ParseProduct(double& value) {
  ParsePower(value);
  while (TokenStart() == '*' || TokenStart() == '/') {
    const char op = TokenStart();
    NextToken();
    double right = 0;
    ParsePower(right);
    ApplyOperator(op, value, right);
  }
}

void ExpressionEvaluator::ParsePower(double& value) {
  ParseSigned(value);
  if (TokenStart() == '^') {
    NextToken();
    // Right to left: the exponent is itself a power, and may carry a sign.
    double right = 0;
    ParsePower(right);
    ApplyOperator('^', value, right);
  }
}

void ExpressionEvaluator::ParseSigned(double& value) {
  // One sign only: a second sign in a row is an operand that is no number.
  char sign = '\0';
  if (IsDelimiter('+') || IsDelimiter('-')) {
    sign = TokenStart();
    NextToken();
  }
  ParseGroup(value);
  if (sign == '-' && value != 0) value = -value;
}

void ExpressionEvaluator::ParseGroup(double& value) {
  if (IsDelimiter('(')) {
    NextToken();
    ParseSum(value);
    // A missing ")" simply ends the group.
    if (IsDelimiter(')')) NextToken();
  } else {
    ParseNumber(value);
  }
}

void ExpressionEvaluator::ParseNumber(double& value) {
  // A word that does not convert gives 0; anything else leaves the operand as it was.
  if (tokenKind_ == TokenKind::Number) value = ParseAmount(token_).value.ToDouble();
  NextToken();
}

void ExpressionEvaluator::ApplyOperator(char op, double& left, double right) {
  switch (op) {
    case '+':
      left += right;
      break;
    case '-':
      left -= right;
      break;
    case '*':
      left *= right;
      break;
    case '/':
      left = right == 0 ? kNoValue : left / right;
      break;
    case '^':
      left = RaisePower(left, right);
      break;
    default:
      break;
  }
  // An overflow is no value either, and stays one: 1/(1E200*1E200) must not come out as 0.
  if (!std::isfinite(left)) left = kNoValue;
  // The program's reals have no negative zero.
  if (left == 0) left = 0;
}

double ExpressionEvaluator::RaisePower(double base, double exponent) {
  // No value stays no value, even where the power would drop it: (1/0)^0, 2^(1/0).
  if (std::isnan(base) || std::isnan(exponent)) return kNoValue;
  const double n = std::trunc(exponent);
  if (n == 0) return 1;
  // A negative power is the reciprocal, and 0 has none: a division by zero.
  if (n < 0 && base == 0) return kNoValue;
  // base^n at once, not by n - 1 multiplications, so an exponent like 1E30 cannot keep the
  // program multiplying. A reciprocal too small for cents is 0 (2^-1E30); one too large for a
  // double is an overflow (0.5^-1E30).
  return std::pow(base, n);
}

}  // namespace kavel
