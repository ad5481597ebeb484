// Where the program's data tree lies: <prefix>/share/tolvarine beside <prefix>/bin, so that a
// built program in <build>/bin and an installed one find their tree the same way.
#pragma once

#include <filesystem>

namespace compat {

// The data tree of a program at `executable`: <its folder>/../share/tolvarine, normalised.
std::filesystem::path DataTreeFor(const std::filesystem::path& executable);
// The running program's data tree (from /proc/self/exe, or from the code file named below).
// Throws std::runtime_error naming the folder when it is missing.
std::filesystem::path DataTreeDirectory();
// Code loaded into another program (the browser plug-in) finds its tree beside its own file
// instead: called with that file before anything asks for the tree.
void SetRunningCodeFile(const std::filesystem::path& codeFile);

}  // namespace compat
