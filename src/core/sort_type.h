#pragma once

#include <array>
#include <string>
#include <string_view>

#include "account/real48.h"

namespace kavel {

/// The sort-type codes of the header and their stored bytes.
namespace sort_type {
inline constexpr Real48 kOriginal{{0x00, 0, 0, 0, 0, 0x00}};
inline constexpr Real48 kDate{{0x81, 0, 0, 0, 0, 0x00}};
inline constexpr Real48 kCheck{{0x82, 0, 0, 0, 0, 0x00}};
inline constexpr Real48 kAmount{{0x82, 0, 0, 0, 0, 0x40}};
inline constexpr Real48 kStatus{{0x83, 0, 0, 0, 0, 0x00}};
inline constexpr Real48 kMemo{{0x83, 0, 0, 0, 0, 0x20}};
inline constexpr Real48 kAborted{{0x83, 0, 0, 0, 0, 0x40}};
}  // namespace sort_type

/// A header's SortType code with the name the screen shows for it and the key letter that
/// sorts by it.
struct SortTypeCode {
  char letter;            // the F2 answer, upper case; 0 for a sort stopped by a key
  std::string_view name;  // SortTypeName
  Real48 code;            // the header's SortType
};

/// Every code the header may hold.
inline constexpr std::array<SortTypeCode, 7> kSortTypeCodes = {{
    {'O', "ORIGINAL", sort_type::kOriginal},
    {'D', "DATE", sort_type::kDate},
    {'C', "CHECK", sort_type::kCheck},
    {'A', "AMOUNT", sort_type::kAmount},
    {'S', "STATUS", sort_type::kStatus},
    {'M', "MEMO", sort_type::kMemo},
    {0, "ABORTED", sort_type::kAborted},
}};

/// The code recorded when a key stops the sort.
inline constexpr const SortTypeCode& kAbortedSort = kSortTypeCodes.back();

/// The code of a key letter (upper case), for tables built at compile time: a letter that
/// sorts by nothing does not compile.
consteval const SortTypeCode& SortTypeCodeOf(char letter) {
  for (const SortTypeCode& type : kSortTypeCodes) {
    if (type.letter == letter && letter != 0) return type;
  }
  throw "no sort key has this letter";
}

/// The name shown for a header's SortType; empty for any value but the seven codes.
std::string SortTypeNameOf(const Real48& sortType);

}  // namespace kavel
