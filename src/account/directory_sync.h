#pragma once

#include <string>

namespace kavel {

/// Makes a directory's entries durable, so a file created or renamed in it survives a crash.
/// A directory that cannot be opened, or a file system that cannot sync one, is left as it
/// is; false, with errno set, only when the sync itself failed.
bool SyncDirectory(const std::string& directory);

}  // namespace kavel
