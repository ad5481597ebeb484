#include "ZvxToVrMolecule.h"

#include "vrMolecule.h"

vrMoleculeOrReaction* ZvxToVrMolecule(const ZVXDocument*, vrZvxAtomMap*, vrZvxBondMap*, unsigned,
                                      std::vector<std::string>*, vrErr**)
{
    return new vrMolecule();
}
