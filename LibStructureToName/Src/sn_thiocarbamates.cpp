// Esters of the sulfur analogues of carbamic acid: "ethyl diethylcarbamodithioate",
// "S-cyclohexyl phenylcarbamothioate", "O-propan-2-yl phenylcarbamothioate". The copy with
// oxygen for each sulfur of the group is the carbamate, named by its own road; the ending takes
// the infix, and where one chalcogen of each kind is present the ester group the letter of the
// atom it sits on.

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <string>

namespace {

using snatoms::ElementOf;
using snatoms::EndsWith;

const char* const kUnsupported = "This structure cannot be named yet; too complex";

bool IsChalcogen(int e) { return e == 8 || e == 16; }

struct Centre {
    int carbon = -1;
    int doubled = -1;  // the terminal chalcogen on the double bond
    int single = -1;  // the chalcogen that carries the ester group
};

// An acyclic carbon with an amine nitrogen, a terminal chalcogen on a double bond and one on a
// single bond between it and a carbon, sulfur among the two chalcogens.
bool ReadCentre(const vrMolecule& mol, int c, Centre& centre)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int n = -1, doubled = -1, single = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        const int e = ElementOf(mol, x);
        if (mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (e == 7 && order == 1 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3)
            n = x;
        else if (IsChalcogen(e) && order == 2 && vrNatch(mol, x) == 1)
            doubled = x;
        else if (IsChalcogen(e) && order == 1 && vrNatch(mol, x) == 2 && vrValence(mol, x) == 2 &&
                 ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            single = x;
    }
    if (n < 0 || doubled < 0 || single < 0 || (ElementOf(mol, doubled) != 16 && ElementOf(mol, single) != 16))
        return false;
    centre = {c, doubled, single};
    return true;
}

}  // namespace

bool SNNameThiocarbamate(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    Centre centre;
    int found = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        Centre candidate;
        if (ReadCentre(mol, c, candidate)) {
            centre = candidate;
            ++found;
        }
    }
    if (found == 0)
        return false;
    // The carbamate road refuses what it cannot name (other groups, a second carbamate).
    if (found > 1)
        ThrowSNException(kUnsupported);
    SNElementChanges oxygens;
    for (const int x : {centre.doubled, centre.single})
        if (ElementOf(mol, x) == 16)
            oxygens.emplace_back(x, 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string carbamate;
    if (!SNNameCarbamate(*SNChangedCopy(mol, all, oxygens), carbamate))
        ThrowSNException(kUnsupported);
    const size_t space = carbamate.rfind(' ');
    if (space == std::string::npos || !EndsWith(carbamate, "carbamate"))
        ThrowSNException(kUnsupported);
    std::string ester = carbamate.substr(0, space);
    const std::string word = carbamate.substr(space + 1, carbamate.size() - space - 1 - std::string("ate").size());
    if (oxygens.size() == 2) {
        name = ester + " " + word + "odithioate";
        return true;
    }
    // One chalcogen of each kind: the ester group cites the atom it sits on, and a group name with
    // anything but letters is enclosed after the letter ("S-(2-chloroethyl)").
    bool letters = !ester.empty();
    for (const char ch : ester)
        letters = letters && ch >= 'a' && ch <= 'z';
    if (!letters)
        ester = "(" + ester + ")";
    name = std::string("<i>") + (ElementOf(mol, centre.single) == 16 ? "S" : "O") + "</i>-" + ester + " " + word +
        "othioate";
    return true;
}
