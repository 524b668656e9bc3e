#pragma once

#include <string>

namespace kavel {

/// Prepares typed amount text for ParseAmount: a leading "." gets a "0" in front, then a
/// trailing "." is removed. Nothing else is touched.
void CleanAmountText(std::string& text);

}  // namespace kavel
