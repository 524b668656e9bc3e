#pragma once

#include <string>

namespace kavel {

/// Makes a directory's entries durable, so a file created or renamed in it survives a crash.
/// Best effort: a directory that cannot be opened is left as it is.
void SyncDirectory(const std::string& directory);
void SyncCurrentDirectory();

}  // namespace kavel
