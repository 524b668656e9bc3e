#pragma once

#include <string>
#include <string_view>

#include "account/account_record.h"

namespace kavel {

/// The heading above the lines of the listing.
inline constexpr std::string_view kListingHeading =
    "  REC  NUM     DATE      AMOUNT   BALANCE  VER  MEMO";
/// The heading above the lines of the paged view.
inline constexpr std::string_view kViewHeading =
    "  REC  NUM     DATE      AMOUNT  SUBTOTAL  VER  MEMO";

/// The fixed-width text line of one entry, code page 437, without a line end: record number,
/// cheque number or category, date, amount, running total, verified flag and memo. Each field
/// is right-aligned in its width and written in full when longer, which shifts the rest.
std::string FormatEntryLine(int recordNumber, const AccountRecord& entry, double runningTotal);

/// FormatEntryLine appended to `line`, for the passes over every entry: into a reused buffer
/// it allocates nothing unless an amount is beyond the cents path of AppendAmount.
void AppendEntryLine(std::string& line, int recordNumber, const AccountRecord& entry,
                     double runningTotal);

}  // namespace kavel
