// Whole molecules whose charged centres are protonated amine nitrogens (ethanaminium,
// butane-1,4-diaminium) or one quaternary nitrogen, alone or with halide counter-ions
// (ethanaminium chloride). The amine a protonated cation comes from is named by the name
// assembly and its "amine" ending becomes "aminium"; a quaternary cation is named by the
// assembly itself.

#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"

#include <map>
#include <memory>
#include <string>

namespace {

const char* const kUnsupported = "This structure cannot be named yet; too complex";

int ElementOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetElement(); }
int ChargeOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetCharge(); }

const char* HalideName(int element)
{
    switch (element) {
    case 9:
        return "fluoride";
    case 17:
        return "chloride";
    case 35:
        return "bromide";
    case 53:
        return "iodide";
    default:
        return nullptr;
    }
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool SNNameAmmoniumCation(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // The cationic centres: nitrogens outside rings with charge +1, bonded only to carbons by
    // single bonds and still carrying hydrogen (a quaternary centre has no amine to come from).
    vrSet centres;
    int quaternary = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 7 || ChargeOf(mol, a) != 1)
            continue;
        if (vrIsAtomInRing(mol, a) || vrNatch(mol, a) == 0)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ElementOf(mol, vrAatch(mol, a, k)) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
        centres.SetMem(a);
        if (vrNumImplicitHydrogens(mol, a) == 0)
            quaternary = a;
    }
    if (centres.Count() == 0)
        return false;
    // A quaternary centre has no amine to come from: the name assembly names it with the
    // "aminium" suffix and its groups as N-prefixes; here only its counter-ions are added.
    if (quaternary >= 0 && centres.Count() != 1)
        ThrowSNException(kUnsupported);
    // Every other charge is a lone halide ion; identical ones come folded into a counted fragment.
    std::map<std::string, int> halides;
    int anions = 0;
    vrSet ions;
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNException(kUnsupported);
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int f = 0; f < adj.GetFragInfo()->GetNumFrags(); ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        const double count = adj.GetStoichiometryOfFrag(f);
        const int a = atoms.NextMem(-1);
        const char* halide = atoms.Count() == 1 ? HalideName(ElementOf(mol, a)) : nullptr;
        const bool anion = halide && ChargeOf(mol, a) == -1;
        const int copies = count > 1 ? static_cast<int>(count) : 1;
        if (count > 1 && (!anion || copies != count || copies > 9))
            ThrowSNException(kUnsupported);
        if (anion) {
            halides[halide] += copies;
            anions += copies;
            ions.SetMem(a);
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ChargeOf(mol, a) != 0 && !centres.IsMem(a) && !ions.IsMem(a))
            ThrowSNException(kUnsupported);
    if (anions != 0 && anions != centres.Count())
        ThrowSNException(kUnsupported);

    // The amine: the cation without its counter-ions and with each centre's proton taken off.
    vrSet cation;
    cation.FillRange(0, mol.GetNA() - 1);
    cation -= ions;
    std::vector<int> molToSub, molToSubBonds, subToMol, subToMolBonds;
    const vrSet bonds = vrJoiningBonds(mol, cation);
    vrMolecule amine(mol, cation, &bonds, &molToSub, &molToSubBonds, &subToMol, &subToMolBonds);
    std::string words;
    for (const auto& [word, count] : halides)
        words += " " + GetMultiplicityPrefix(count, false) + word;
    if (quaternary >= 0) {
        // A lone cation goes to the name assembly itself.
        if (ions.Count() == 0)
            return false;
        const std::string cationName = SNAssembleName(amine).name;
        if (!EndsWith(cationName, "aminium"))
            ThrowSNException(kUnsupported);
        name = cationName + words;
        return true;
    }
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c))
        amine.GetAtom(molToSub[static_cast<size_t>(c)])->SetCharge(0);
    amine.Modified();
    // Every amine nitrogen of the cation is a centre: a neutral amine beside a cationic one
    // would be an amino prefix, which the amine's name does not show.
    for (int a = 0; a < amine.GetNA(); ++a)
        if (ElementOf(amine, a) == 7 && !centres.IsMem(subToMol[static_cast<size_t>(a)]))
            ThrowSNException(kUnsupported);
    const std::string amineName = SNAssembleName(amine).name;
    if (!EndsWith(amineName, "amine"))
        ThrowSNException(kUnsupported);
    name = amineName.substr(0, amineName.size() - 1) + "ium";
    name += words;
    return true;
}
