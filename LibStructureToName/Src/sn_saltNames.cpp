// Salts whose every component is a single-atom ion ("sodium chloride", "ammonium bromide",
// "calcium chloride"): cation words, then anion words, each in alphabetical order. Components
// with more than one heavy atom are left to the acid-derivative and ammonium roads.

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
        if (!balanced)
            text += GetMultiplicityPrefix(count, true);
        else if (words.structures > 1)
            text += GetMultiplicityPrefix(count, false);
        text += word;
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
        if (atoms.Count() != 1)
            return false;
        const int a = atoms.NextMem(-1);
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetCharge() == 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
        const double stoichiometry = adj.GetStoichiometryOfFrag(f);
        const double whole = std::floor(stoichiometry);
        if (stoichiometry <= 0 || (stoichiometry != whole && stoichiometry != whole + 0.5))
            ThrowSNException(1010);
        // Half counts (hemi, sesqui) are not written here.
        if (stoichiometry != whole || whole > 20)
            ThrowSNException(kUnsupported);
        const int count = static_cast<int>(whole);
        const std::string word = GetIonName(atom->GetElement(), atom->GetCharge(), atom->GetCharge(), vrValence(mol, a),
                                            vrSumOfBondOrdersToAtom(mol, a), false, false);
        AddWord(atom->GetCharge() > 0 ? cations : anions, word, count);
        charge += count * atom->GetCharge();
    }
    // A lone ion is no salt; ions of one sign alone are not named here either.
    if (cations.counts.empty() || anions.counts.empty())
        return false;
    const bool balanced = charge == 0;
    name = Text(cations, balanced) + " " + Text(anions, balanced);
    return true;
}
