#pragma once

#include <string>
#include <string_view>

#include "account/account_record.h"

namespace kavel {

/// What the list's filter looks for in an entry, prepared once per typed text.
class ListFilter {
 public:
  /// An empty text lets every entry through.
  explicit ListFilter(std::string_view text);

  /// True when the entry's memo contains the text (letters a-z in either case), its cheque
  /// number or its amount (without sign and "$") starts with it, or its date contains it.
  bool Matches(const AccountRecord& entry) const;

 private:
  std::string upper_;   // the text with a-z upper-cased, for the memo
  std::string text_;    // as typed, for the number and the date
  std::string amount_;  // for the amount, written as an amount may be typed: "$1,200" is 1200
  mutable std::string scratch_;  // an amount's text, kept to spare an allocation per entry
};

}  // namespace kavel
