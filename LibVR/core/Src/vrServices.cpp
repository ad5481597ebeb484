/*
 * Provides one process-wide slot for each algorithm the library calls through a signature, such as
 * ring perception or SMILES writing. Each accessor returns a reference to a function-local static,
 * which is built on the first call. A slot can therefore be used from static initialisers in other
 * source files, whatever their order, and the language makes its construction thread-safe. All
 * users share the same slot object, so a change made through one reference is seen through the
 * others.
 */
#include "vrServices.h"

#include <string>

void vrThrowServiceNotInstalled(const char* serviceName)
{
    // The name must not be null, since a std::string is built from it. Illegal set sizes use code
    // 2210 as well, so only the text tells the two apart.
    vrErr::Throw(2210, (std::string(serviceName) + " is not available").c_str());
}

vrService<std::unique_ptr<vrRingInfo>(const vrAdj&, int)>& vrServices::Rings()
{
    static vrService<std::unique_ptr<vrRingInfo>(const vrAdj&, int)> slot("ring perception");
    return slot;
}

vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)>& vrServices::Aromaticity()
{
    static vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)> slot("aromaticity perception");
    return slot;
}

vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)>& vrServices::GraphicalStereo()
{
    static vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)> slot("drawn-stereo perception");
    return slot;
}

vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>& vrServices::Stereo()
{
    static vrService<std::unique_ptr<vrStereo>(const vrMolecule&)> slot("stereo perception");
    return slot;
}

vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>& vrServices::Symmetry()
{
    static vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)> slot(
        "symmetry perception");
    return slot;
}

vrService<std::unique_ptr<vrCanonicalOrder>(const vrMolecule&, unsigned, const vrSet*, const vrSet*, unsigned short,
                                            bool)>&
vrServices::CanonicalOrder()
{
    static vrService<std::unique_ptr<vrCanonicalOrder>(const vrMolecule&, unsigned, const vrSet*, const vrSet*,
                                                       unsigned short, bool)>
        slot("canonical ordering");
    return slot;
}

vrService<std::string(const vrMolecule&, const vrSet*, unsigned)>& vrServices::Smiles()
{
    static vrService<std::string(const vrMolecule&, const vrSet*, unsigned)> slot("SMILES writing");
    return slot;
}

vrServices::MappedSmilesSlot& vrServices::MappedSmiles()
{
    // This slot is an object of its own, apart from the one in Smiles, so filling one leaves the
    // other as it was.
    static MappedSmilesSlot slot("SMILES writing with atom-map numbers");
    return slot;
}

vrService<std::unique_ptr<vrTautomerAnalysis>(const vrMolecule&, unsigned)>& vrServices::Tautomers()
{
    static vrService<std::unique_ptr<vrTautomerAnalysis>(const vrMolecule&, unsigned)> slot("tautomer analysis");
    return slot;
}

vrServices::AtomMapperSlot& vrServices::AtomMapper()
{
    static AtomMapperSlot slot("atom mapping");
    return slot;
}
