#pragma once

namespace kavel {

/// Makes a file created or renamed in the current directory durable: its directory entry is
/// flushed too. A directory that cannot be opened is left alone.
void SyncCurrentDirectory();

}  // namespace kavel
