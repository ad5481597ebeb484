// The typo-correcting parse.
#include "ChemNameException.h"
#include "nomManager.h"

vrMolecule* nomManager::NameToMoleculeCorrectingTypos(const std::string& name, std::vector<std::string>&,
                                                      std::string& message, bool, bool, int minimumLength,
                                                      std::ostream*, bool*)
{
    if (name.size() < static_cast<size_t>(minimumLength))
        return nullptr;
    message = ChemNameExceptionVerbose("the typo-correcting search is not built", 3).ErrMsg();
    return nullptr;
}
