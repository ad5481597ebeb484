#pragma once
// Vintrell, the folder copier: copies the program's special folders from its own installed
// "SpecialPurpose" into a destination with fixed owner, group and permissions, and reports on
// its standard output, one write per report: "Progress: <fraction %lf>\n", "Complete" (no line
// end), or "ErrorNumber: <code>\n" then "ErrorDomain: <domain>\n". It always exits with 0.

#include "SpecialFoldersInstaller.h"

#include <filesystem>
#include <string>
#include <vector>

struct FolderCopierArguments {
    std::string source;
    std::string destination;
};
// "-source <path>" and "-destination <path>" (the path is the rest of the argument, blanks and
// all; a later one wins); everything else, and the program's name, is ignored.
FolderCopierArguments ParseFolderCopierArguments(const std::vector<std::string>& arguments);

// Writes the reports to a descriptor; errors also go to the system log.
class StandardOutputSpecialFoldersInstallerDelegate : public SpecialFoldersInstallerDelegate {
public:
    explicit StandardOutputSpecialFoldersInstallerDelegate(int output)
        : m_output(output)
    {
    }
    bool HandleFractionDone(double fraction, SpecialFoldersInstaller& installer) override;
    void HandleCopyComplete(SpecialFoldersInstaller& installer) override;
    void HandleCopyError(const InstallError& error, SpecialFoldersInstaller& installer) override;

private:
    int m_output;
};

// The whole tool: the arguments (the program's name first), where reports go, and the tool's
// own executable (its "SpecialPurpose" is the only source it copies from). Always 0.
int RunFolderCopier(const std::vector<std::string>& arguments, int output, const std::filesystem::path& executable);
