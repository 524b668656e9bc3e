#pragma once

#include <string>

namespace kavel {

/// What the current token is: an operator character or the end marker, a word beginning with a
/// letter, or a word beginning with a digit.
enum class TokenKind { Delimiter, Variable, Number };

/// A recursive-descent evaluator of arithmetic over reals: numbers, "+ - * / ^" between two
/// operands, one leading sign per operand, and parentheses. It has no error path: whatever the
/// text holds, the evaluation ends, reads nothing outside the text and leaves a value.
///
/// One evaluation at a time: set ExpressionText (ending in the end marker "$") and
/// ReadingPosition to 1, then call EvaluateExpression.
class ExpressionEvaluator {
 public:
  /// The text to evaluate, at most 255 characters as typed, ending in the end marker "$".
  /// The evaluation repairs its numbers in place (".5" becomes "0.5", "5." becomes "5.0").
  std::string ExpressionText;
  /// 1-based index into ExpressionText of the next character to read.
  int ReadingPosition = 1;

  /// Evaluates ExpressionText into `result`. When the text starts with no token, and for a first
  /// operand that is no number, `result` keeps the value the caller gave it (0 by convention).
  /// Tokens after the complete expression are ignored. A division by zero or an overflow anywhere
  /// in the expression leaves NaN, whatever follows it.
  void EvaluateExpression(double& result);

 private:
  /// Reads the next token into the current token and its kind.
  void NextToken();
  void ParseSum(double& value);
  void ParseProduct(double& value);
  void ParsePower(double& value);
  void ParseSigned(double& value);
  void ParseGroup(double& value);
  void ParseNumber(double& value);

  /// The first character of the current token, or 0 for the empty token.
  char TokenStart() const;
  /// True when the current token is the delimiter `character`.
  bool IsDelimiter(char character) const;

  /// Replaces `left` by `left op right` for "+", "-", "*", "/" and "^"; by NaN for a division by
  /// zero, a result beyond the range of a double, or an operand that is NaN.
  static void ApplyOperator(char op, double& left, double right);
  /// `base` to the power of `exponent` truncated toward zero, as repeated multiplication gives
  /// it: 1 for a whole part of 0 (2^0.5 is 1), the reciprocal for a negative one (2^-2.5 is
  /// 0.25); NaN when either is NaN, and for 0 to a negative power, a division by zero.
  static double RaisePower(double base, double exponent);

  std::string token_;
  TokenKind tokenKind_ = TokenKind::Delimiter;
};

}  // namespace kavel
