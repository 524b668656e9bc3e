#include "calc/expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/calculator_result.h"

namespace kavel {
namespace {

struct Case {
  const char* typed;
  const char* shown;
};

// What the calculator shows after " = " for a typed line.
constexpr Case kCases[] = {
    // Precedence and grouping.
    {"2+3*4", "14.00"},
    {"(2+3)*4", "20.00"},
    {"2*(3+4)+1", "15.00"},
    {"2*3^2", "18.00"},
    {"2^3*2", "16.00"},
    // Left to right, except "^".
    {"7-2-1", "4.00"},
    {"8/2/2", "2.00"},
    {"2^3^2", "512.00"},
    // One sign per operand, binding tighter than "^".
    {"-2^2", "4.00"},
    {"-3^2", "9.00"},
    {"2*-3", "-6.00"},
    {"-(1+2)", "-3.00"},
    {"-(2+3)*2", "-10.00"},
    {"+5", "5.00"},
    {"2--3", "5.00"},
    {"2^-2^2", "16.00"},
    {"2^+3", "8.00"},
    {"2---3", "2.00"},  // the second sign is an operand that is no number
    {"--3", "0.00"},
    {"-0", "0.00"},
    {"-0*5", "0.00"},
    // Number repair and number words.
    {".5+.5", "1.00"},
    {"5.", "5.00"},
    {"5.+1", "6.00"},
    {"(.5)", "0.50"},
    {"-.5", "-0.50"},
    {" .5", "0.50"},
    {"1.e3", "1000.00"},
    {"..5", "0.00"},
    {"1E3", "1000.00"},
    {"1e-2", "-2.00"},  // "-" ends the word "1e", which does not convert
    {"12abc", "0.00"},
    {"1,000+1", "1.00"},
    // Powers: repeated multiplication of the truncated exponent, a negative one the reciprocal.
    {"2^0", "1.00"},
    {"0^0", "1.00"},
    {"0^3", "0.00"},
    {"2^2.9", "4.00"},
    {"(-2)^3", "-8.00"},
    {"2^0.5", "1.00"},
    {"4^0.5", "1.00"},
    {"2^-0.5", "1.00"},
    {"0^-0.5", "1.00"},
    {"2^-1", "0.50"},
    {"2^-2.5", "0.25"},
    {"10^-2", "0.01"},
    {"0.5^-2", "4.00"},
    {"(-2)^-1", "-0.50"},
    {"-2^-2", "0.25"},
    {"1/2^-1", "2.00"},
    {"2^-1*4", "2.00"},
    {"0.5^1E30", "0.00"},
    {"(-1)^1E30", "1.00"},
    {"(-1)^-1E30", "1.00"},
    {"2^-1E30", "0.00"},
    // Tokens that end the expression, and text after it.
    {"2+3=", "5.00"},
    {"50%", "50.00"},
    {"10%3", "10.00"},
    {"2 3", "2.00"},
    {"2(3)", "2.00"},
    {"2)+3", "2.00"},
    {"5$+1", "5.00"},
    {"(2+3", "5.00"},
    {"((((1+2", "3.00"},
    // Words that are no number: the first counts as the starting 0, any other as 0.
    {"abc+5", "5.00"},
    {"abc*5", "0.00"},
    {"5+abc", "5.00"},
    {"5*abc", "0.00"},
    {"2^abc", "1.00"},
    // A character that can start no token ends the expression there.
    {"#", "0.00"},
    {"#5", "0.00"},
    {",5", "0.00"},
    {"2+#5", "2.00"},
    {"2*&3", "0.00"},
    {"(2+3)#*4", "5.00"},
    // An operator where an operand should be is taken as that operand, a 0, and is used up.
    {"2+)+3", "5.00"},
    {"2**3", "0.00"},
    {"5/abc", "Error"},
    {"5/#", "Error"},
    // A trailing operator reads the end marker again, never past the text.
    {"2+", "2.00"},
    {"2*", "0.00"},
    {"2^", "1.00"},
    {"-", "0.00"},
    {"(", "0.00"},
    {"$", "0.00"},
    // Blanks.
    {"   ", "0.00"},
    {" 2 + 3 ", "5.00"},
    // Rounding to cents, halves away from zero.
    {"1/3", "0.33"},
    {"2/3", "0.67"},
    {"-1/3", "-0.33"},
    {"1/3*3", "1.00"},
    {"10/4", "2.50"},
    {"0.125", "0.13"},
    {"-0.125", "-0.13"},
    {"0.375", "0.38"},
    {"-0.001", "0.00"},
    {"0-0.004", "0.00"},
    // A typed number is the nearest Real48: above the half cent for 0.015, below it for 0.135.
    {"0.015", "0.02"},
    {"0.135", "0.13"},
    // Large results, with all their digits: the cents of a signed 32-bit integer and beyond.
    {"21474836.47", "21474836.47"},
    {"-21474836.48", "-21474836.48"},
    {"21474836.475", "21474836.48"},  // the nearest Real48 lies just above the half cent
    {"21474836.48", "21474836.48"},
    {"-21474836.49", "-21474836.49"},
    {"30000000", "30000000.00"},
    {"100000*1000", "100000000.00"},
    {"-99999999999", "-99999999999.00"},
    {"1E15*1E3", "1000000000000000000.00"},
    {"21474836.47*10", "214748364.70"},
    {"2^100", "1267650600228229401496703205376.00"},
    {"-2^100/2^100", "1.00"},
    {"99999999999*0", "0.00"},
    // Division by zero and overflow.
    {"1/0", "Error"},
    {"-1/0", "Error"},
    {"0/0", "Error"},
    {"2^1E30", "Error"},
    {"1E38^9", "Error"},
    {"1E38^9-1E38^9", "Error"},
    {"0^-1", "Error"},
    {"0^-2.5", "Error"},
    {"(0*5)^-1+1", "Error"},
    {"0.5^-1E30", "Error"},
    {"(1/1E38)^-9", "Error"},
    // Once there is no value, nothing brings one back.
    {"1/(1E38^9)", "Error"},
    {"1/(1/0)", "Error"},
    {"0*(1/0)", "Error"},
    {"(1/0)^0", "Error"},
    {"2^(1/0)", "Error"},
    {"0.5^(2^1E30)", "Error"},
    {"1E200*1E200/1E200", "Error"},
    {"5+(1/0)", "Error"},
    {"1/0$", "Error"},
    // A finite value far beyond the cents is no fault on the way.
    {"1E38*1E38/1E38/1E38", "1.00"},
    {"0.001^200*5", "0.00"},
};

TEST(CalculatorResultTest, ShowsEachExpressionAsTheCalculatorDoes) {
  for (const Case& c : kCases) {
    EXPECT_EQ(CalculatorResultText(c.typed), c.shown) << "typed: " << c.typed;
  }
}

TEST(ExpressionEvaluatorTest, TextWithNoTokenKeepsTheCallersValue) {
  for (const char* text : {"#$", "&1+2$", "", "   "}) {
    ExpressionEvaluator evaluator;
    evaluator.ExpressionText = text;
    double result = 7;
    evaluator.EvaluateExpression(result);
    EXPECT_EQ(result, 7) << "text: " << text;
  }
}

TEST(ExpressionEvaluatorTest, TextWithoutEndMarkerEndsAtTheTextsEnd) {
  ExpressionEvaluator evaluator;
  evaluator.ExpressionText = "2*(3+";
  double result = 0;
  evaluator.EvaluateExpression(result);
  EXPECT_EQ(result, 6);
}

TEST(CalculatorResultTest, RoundsTheExactValueNotTheRoundedProduct) {
  // 0.015 as a double lies just below the half cent, though 0.015 * 100 rounds to 1.5.
  EXPECT_EQ(FormatCalculatorResult(0.015), "0.01");
  EXPECT_EQ(FormatCalculatorResult(-0.015), "-0.01");
  EXPECT_EQ(FormatCalculatorResult(std::nextafter(0.125, 0.0)), "0.12");
  EXPECT_EQ(FormatCalculatorResult(0.125), "0.13");
  EXPECT_EQ(FormatCalculatorResult(std::nextafter(21474836.475, 0.0)), "21474836.47");
  EXPECT_EQ(FormatCalculatorResult(-21474836.485), "-21474836.48");
  EXPECT_EQ(FormatCalculatorResult(-0.0), "0.00");
  EXPECT_EQ(FormatCalculatorResult(std::numeric_limits<double>::denorm_min()), "0.00");
  // The largest double, all 309 digits of it.
  const std::string largest = FormatCalculatorResult(-std::numeric_limits<double>::max());
  EXPECT_EQ(largest.substr(0, 18), "-17976931348623157");
  EXPECT_EQ(largest.size(), 1 + 309 + 3u);
  EXPECT_EQ(largest.substr(largest.size() - 4), "8.00");
  EXPECT_EQ(FormatCalculatorResult(std::numeric_limits<double>::infinity()), "Error");
  EXPECT_EQ(FormatCalculatorResult(std::numeric_limits<double>::quiet_NaN()), "Error");
}

}  // namespace
}  // namespace kavel
