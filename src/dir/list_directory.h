#pragma once

#include <string>
#include <string_view>

#include "core/program_state.h"
#include "dir/directory_search.h"

namespace kavel {

/// F9: asks for a path with wildcards and lists the names of the matching ordinary files in
/// rows 6 to 16, five to a row, then waits for a key. Nothing is read from or written to a file.
void ListDirectory(ProgramState& state);
/// The same dialogue on the given directory search.
void ListDirectory(ProgramState& state, DirectorySearch& search);

/// A name in its field of the listing: left-aligned in 12 cells; a longer name is cut to 11
/// characters and "~", so the columns stay aligned.
std::string NameField(std::string_view name);

}  // namespace kavel
