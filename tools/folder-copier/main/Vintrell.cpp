/*
 * Hands RunFolderCopier the arguments, standard output and the running executable's path, read
 * from /proc/self/exe.
 */
#include "FolderCopier.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return RunFolderCopier(std::vector<std::string>(argv, argv + argc), STDOUT_FILENO, executable);
}
