/*
 * Asks each listed vrServices slot whether a provider is installed and returns the labels of those
 * without one, in the order listed; an empty result means that every listed slot is filled.
 */
#include "vrServices.h"

#include <string>
#include <utility>
#include <vector>

// The chemistry core's slots that the program's start-up fills, by name where one is empty.
std::vector<std::string> EmptyCoreSlots()
{
    // The flags are read while the array is built, so each call reports the slots as they stand at
    // that moment.
    const std::pair<const char*, bool> slots[] = {
        {"rings", vrServices::Rings().IsInstalled()},
        {"aromaticity", vrServices::Aromaticity().IsInstalled()},
        {"drawn stereo", vrServices::GraphicalStereo().IsInstalled()},
        {"stereo", vrServices::Stereo().IsInstalled()},
        {"symmetry", vrServices::Symmetry().IsInstalled()},
        {"canonical order", vrServices::CanonicalOrder().IsInstalled()},
        {"SMILES", vrServices::Smiles().IsInstalled()},
        {"mapped SMILES", vrServices::MappedSmiles().IsInstalled()},
        {"tautomers", vrServices::Tautomers().IsInstalled()},
        {"atom mapper", vrServices::AtomMapper().IsInstalled()},
    };
    std::vector<std::string> empty;
    for (const auto& [name, installed] : slots)
        if (!installed)
            empty.push_back(name);
    return empty;
}
