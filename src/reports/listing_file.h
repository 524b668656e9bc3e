#pragma once

#include <string>
#include <string_view>

namespace kavel {

/// The file the listing is written to, in the current directory.
inline constexpr const char* ListingFileName = "KAVEL.ASC";

/// Replaces the file `name` in the current directory by `bytes`, as a whole: the bytes go to a
/// temporary file first, which is made durable and then renamed over `name`, so a failure
/// never leaves a half-written file in place of the old one. Any failure removes the
/// temporary file and stops the program with a run-time error; `name` is then unchanged.
void ReplaceListingFile(const std::string& name, std::string_view bytes);

}  // namespace kavel
