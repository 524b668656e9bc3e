#pragma once

#include <string>
#include <string_view>

namespace kavel {

/// Prepares typed amount text for ParseAmount, so that it takes what the user meant: one
/// leading "$" is dropped, then the commas of a whole part written in groups of three digits
/// ("1,234.56", "-12,345,678"), then RepairAmountPoints. Anything else stays, and makes
/// ParseAmount fail as before ("1,23", "$$5", "- 5").
void CleanAmountText(std::string& text);

/// What the prompt line says of `typed`, amount text that is not an amount.
std::string NotAnAmountMessage(std::string_view typed);

/// A leading "." gets a "0" in front, then a trailing "." is removed. Nothing else is touched.
void RepairAmountPoints(std::string& text);

}  // namespace kavel
