// Salts whose every component is a single-atom ion or a common inorganic polyatomic anion
// ("sodium chloride", "calcium chloride", "sodium sulfate", "ammonium nitrate", "potassium
// hydrogen carbonate"): cation words, then anion words, each in alphabetical order. Organic ions
// are left to the acid-derivative and ammonium roads.

#include "sn_exception.h"
#include "sn_ions.h"
#include "sn_numerals.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"

#include <cmath>
#include <map>
#include <string>

namespace {

const char* const kUnsupported = "This structure cannot be named yet; too complex";

struct IonWords {
    std::map<std::string, int> counts;  // word to the number of ions
    int structures = 0;  // distinct ions
};

// The inorganic anions of one central atom with terminal ligands: the central element, the
// ligand element, the number of ligands, the hydrogens on them and the charge.
struct PolyatomicAnion {
    int element;
    int ligand;
    int ligands;
    int hydrogens;
    int charge;
    const char* name;
};

const PolyatomicAnion kPolyatomicAnions[] = {
    {6, 8, 3, 0, -2, "carbonate"},
    {6, 8, 3, 1, -1, "hydrogen carbonate"},
    {7, 8, 3, 0, -1, "nitrate"},
    {7, 8, 2, 0, -1, "nitrite"},
    {15, 8, 4, 0, -3, "phosphate"},
    {15, 8, 4, 1, -2, "hydrogen phosphate"},
    {15, 8, 4, 2, -1, "dihydrogen phosphate"},
    {16, 8, 4, 0, -2, "sulfate"},
    {16, 8, 4, 1, -1, "hydrogen sulfate"},
    {16, 8, 3, 0, -2, "sulfite"},
    {16, 8, 3, 1, -1, "hydrogen sulfite"},
    {34, 8, 4, 0, -2, "selenate"},
    {17, 8, 4, 0, -1, "perchlorate"},
    {17, 8, 3, 0, -1, "chlorate"},
    {17, 8, 2, 0, -1, "chlorite"},
    {17, 8, 1, 0, -1, "hypochlorite"},
    {35, 8, 3, 0, -1, "bromate"},
    {53, 8, 3, 0, -1, "iodate"},
    {53, 8, 4, 0, -1, "periodate"},
    {5, 9, 4, 0, -1, "tetrafluoroborate"},
    {15, 9, 6, 0, -1, "hexafluorophosphate"},
    {33, 9, 6, 0, -1, "hexafluoroarsenate"},
    {51, 9, 6, 0, -1, "hexafluoroantimonate"},
};

// The word of a component of several atoms that is one of the anions above, or "". How the
// bonds and charges are drawn inside the ion does not matter: only its atoms, the hydrogens on
// its ligands and its total charge.
std::string PolyatomicAnionName(const vrMolecule& mol, const vrSet& atoms, int& charge)
{
    charge = 0;
    int centre = -1;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return {};
        charge += atom->GetCharge();
        if (vrNatch(mol, a) == static_cast<int>(atoms.Count()) - 1 && centre < 0)
            centre = a;
    }
    if (centre < 0 || vrNumImplicitHydrogens(mol, centre) != 0)
        return {};
    int ligand = -1, hydrogens = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (a == centre)
            continue;
        const int element = mol.GetAtom(a)->GetElement();
        if (vrNatch(mol, a) != 1 || (ligand >= 0 && element != ligand))
            return {};
        ligand = element;
        hydrogens += vrNumImplicitHydrogens(mol, a);
    }
    const int element = mol.GetAtom(centre)->GetElement();
    for (const PolyatomicAnion& ion : kPolyatomicAnions)
        if (ion.element == element && ion.ligand == ligand && ion.ligands == static_cast<int>(atoms.Count()) - 1 &&
            ion.hydrogens == hydrogens && ion.charge == charge)
            return ion.name;
    return {};
}

void AddWord(IonWords& words, const std::string& word, int count)
{
    if (words.counts.find(word) == words.counts.end())
        ++words.structures;
    words.counts[word] += count;
}

// With balanced charges one kind of ion on a side takes no multiplier ("calcium chloride");
// otherwise the counts are written, with "mono" only where charges do not balance.
std::string Text(const IonWords& words, bool balanced)
{
    std::string text;
    for (const auto& [word, count] : words.counts) {
        if (!text.empty())
            text += " ";
        std::string multiplier;
        if (!balanced)
            multiplier = GetMultiplicityPrefix(count, true);
        else if (words.structures > 1)
            multiplier = GetMultiplicityPrefix(count, false);
        // A multiplied name of several words, or an oxoanion's of an element other than nitrogen
        // and the halogens, takes "bis(...)": "bis(hydrogen carbonate)", "bis(sulfate)", but
        // "dinitrate", "dichloride".
        bool enclose = word.find(' ') != std::string::npos;
        for (const PolyatomicAnion& ion : kPolyatomicAnions)
            if (word == ion.name && ion.ligand == 8 && ion.element != 7 && ion.element != 17 && ion.element != 35 &&
                ion.element != 53)
                enclose = true;
        if (!multiplier.empty() && count > 1 && enclose)
            text += GetKisMultiplicityPrefix(count) + "(" + word + ")";
        else
            text += multiplier + word;
    }
    return text;
}

}  // namespace

bool SNNameSimpleSalt(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.GetNA() == 0 || mol.HasNonStoichiometryMoleculeProperty())
        return false;
    const vrAdj& adj = *mol.GetAdjInfo();
    const int fragments = adj.GetFragInfo()->GetNumFrags();
    IonWords cations, anions;
    double charge = 0;
    for (int f = 0; f < fragments; ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        std::string word;
        int ionCharge = 0;
        if (atoms.Count() != 1) {
            word = PolyatomicAnionName(mol, atoms, ionCharge);
            if (word.empty())
                return false;
        } else {
            const int a = atoms.NextMem(-1);
            const vrAtom* atom = mol.GetAtom(a);
            if (atom->GetCharge() == 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
                return false;
            ionCharge = atom->GetCharge();
            word = GetIonName(atom->GetElement(), atom->GetCharge(), atom->GetCharge(), vrValence(mol, a),
                              vrSumOfBondOrdersToAtom(mol, a), false, false);
        }
        const double stoichiometry = adj.GetStoichiometryOfFrag(f);
        const double whole = std::floor(stoichiometry);
        if (stoichiometry <= 0 || (stoichiometry != whole && stoichiometry != whole + 0.5))
            ThrowSNException(1010);
        // Half counts (hemi, sesqui) are not written here.
        if (stoichiometry != whole || whole > 20)
            ThrowSNException(kUnsupported);
        const int count = static_cast<int>(whole);
        AddWord(ionCharge > 0 ? cations : anions, word, count);
        charge += count * ionCharge;
    }
    // A lone ion is no salt; ions of one sign alone are not named here either.
    if (cations.counts.empty() || anions.counts.empty())
        return false;
    const bool balanced = charge == 0;
    name = Text(cations, balanced) + " " + Text(anions, balanced);
    return true;
}
