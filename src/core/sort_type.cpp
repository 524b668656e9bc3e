#include "core/sort_type.h"

namespace kavel {

std::string SortTypeNameOf(const Real48& sortType) {
  for (const SortTypeCode& type : kSortTypeCodes) {
    // Compared as a real: byte 0 = 0 is zero whatever the other bytes hold.
    if (type.code == sortType || (type.code.IsZero() && sortType.IsZero())) {
      return std::string(type.name);
    }
  }
  return "";
}

}  // namespace kavel
