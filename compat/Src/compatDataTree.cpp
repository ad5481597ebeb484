/*
 * Locates the data folder from the path of the running program, using a path given to
 * SetRunningCodeFile or else the /proc/self/exe link. DataTreeFor only computes a path;
 * DataTreeDirectory checks the disk and throws if the folder is not there.
 */
#include "compatDataTree.h"

#include <stdexcept>
#include <system_error>

namespace compat {

std::filesystem::path DataTreeFor(const std::filesystem::path& executable)
{
    // /opt/app/bin/prog gives /opt/app/share/tolvarine; the ".." is removed textually, without
    // following links.
    return (executable.parent_path() / ".." / "share" / "tolvarine").lexically_normal();
}

namespace {
std::filesystem::path sCodeFile;
}  // namespace

void SetRunningCodeFile(const std::filesystem::path& codeFile) { sCodeFile = codeFile; }

std::filesystem::path DataTreeDirectory()
{
    std::error_code error;
    const std::filesystem::path executable =
        sCodeFile.empty() ? std::filesystem::read_symlink("/proc/self/exe", error) : sCodeFile;
    if (error)
        throw std::runtime_error("cannot find the running program: " + error.message());
    const std::filesystem::path tree = DataTreeFor(executable);
    if (!std::filesystem::is_directory(tree, error))
        throw std::runtime_error("data folder not found: " + tree.string());
    return tree;
}

}  // namespace compat
