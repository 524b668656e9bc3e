#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel {

/// A directory search pattern as typed, split into where to look and which names to take.
struct SearchPattern {
  /// "" for the current directory, "/" for the root; "\" is written as "/".
  std::string directory;
  /// The last part of the pattern, with its wildcards.
  std::string namePattern;
};

/// Splits `pattern` at its last "\" or "/". A pattern that starts with a drive letter ("C:")
/// names nothing on this system and gives nothing.
std::optional<SearchPattern> SplitSearchPattern(std::string_view pattern);

/// Whether `name` matches `namePattern` as DOS matched file names, both code page 437 text:
/// - "*" matches any run of characters (points included), "?" any one character;
/// - letters compare without regard to case (ASCII ones, and é and É and the other pairs of
///   accented letters that code page 437 holds);
/// - a run of "?" that ends the pattern or stands before a point may also match nothing where
///   the name ends or has its point ("KAVEL?.DAT" takes KAVEL.DAT);
/// - a point followed only by wildcards also matches the end of a name, so "*.*" takes every
///   name, with or without a point, and "KAVEL.*" takes KAVEL too.
bool MatchesNamePattern(std::string_view namePattern, std::string_view name);

}  // namespace kavel
