// Pentavalent phosphorus centres that the ester roads leave: the diamides and amide esters of a
// phosphonic acid ("phenylphosphonic diamide", "ethyl P-phenylphosphonamidate") and the diester
// acids of phosphorodithioic acid ("O,O-diethyl hydrogen phosphorodithioate"), named by
// functional class around their one phosphorus atom.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedPhosphorusCentre = "a phosphorus amide or thio acid in this arrangement";

// The arms of a phosphorus centre by kind.
struct PhosphorusArms {
    int centre = -1;
    int chalcogen = 0;  // the doubly bonded O or S
    std::vector<int> amino;  // NH2
    std::vector<int> esterOxygens;  // O bonded to one carbon beyond
    std::vector<int> thiols;  // SH
    std::vector<int> carbons;  // carbon groups on the centre
};

bool ReadPhosphorusArms(const vrMolecule& mol, int p, PhosphorusArms& arms)
{
    if (ElementOf(mol, p) != 15 || vrIsAtomInRing(mol, p) || ChargeOf(mol, p) != 0 || HydrogenCount(mol, p) != 0 ||
        vrNatch(mol, p) != 4 || vrValence(mol, p) != 5)
        return false;
    arms = PhosphorusArms();
    arms.centre = p;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int x = vrAatch(mol, p, k);
        const int order = SNBondOrder(mol, vrBatch(mol, p, k));
        const int ex = ElementOf(mol, x);
        if (ChargeOf(mol, x) != 0 || mol.GetAtom(x)->GetMassNumber() != 0)
            return false;
        const int heavy = HeavyNeighbourCount(mol, x);
        if (order == 2 && (ex == 8 || ex == 16) && heavy == 1 && arms.chalcogen == 0)
            arms.chalcogen = ex;
        else if (order == 1 && ex == 7 && heavy == 1 && HydrogenCount(mol, x) == 2)
            arms.amino.push_back(x);
        else if (order == 1 && ex == 16 && heavy == 1 && HydrogenCount(mol, x) == 1)
            arms.thiols.push_back(x);
        else if (order == 1 && ex == 8 && heavy == 2 && !vrIsAtomInRing(mol, x))
            arms.esterOxygens.push_back(x);
        else if (order == 1 && ex == 6)
            arms.carbons.push_back(x);
        else
            return false;
    }
    return arms.chalcogen != 0;
}

// A group of carbon, hydrogen, halogens and ring heteroatoms: nothing in it outranks the acid or
// needs a prefix the functional class name has no place for.
bool IsHydrocarbonLikeGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (ChargeOf(mol, a) != 0 || mol.GetAtom(a)->GetMassNumber() != 0 || mol.GetAtom(a)->GetRadical() != 0)
            return false;
        if (e != 1 && e != 6 && !IsHalogenElement(e) && !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)))
            return false;
    }
    return true;
}

// The prefix name of the group from its first atom up to the centre, and whether it must be
// enclosed after a locant or multiplier.
std::string PhosphorusGroupName(SNNamedObject& root, const vrMolecule& mol, int start, const vrSet& barrier, int from,
                                bool& enclose)
{
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, start, barrier, SNFindBond(mol, from, start)));
    if (!group)
        ThrowSNUnsupported(kUnsupportedPhosphorusCentre);
    const std::string name = group->GetStructureName();
    const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(group.get());
    enclose = (named && named->HasSubstituents()) || name.find_first_of("-0123456789 ()[]{}") != std::string::npos;
    return name;
}

std::string EnclosedPhosphorusWord(const std::string& word)
{
    if (word.find('(') == std::string::npos)
        return "(" + word + ")";
    if (word.find('[') == std::string::npos)
        return "[" + word + "]";
    return "{" + word + "}";
}

// The carbon beyond an ester oxygen, or -1.
int CarbonBeyond(const vrMolecule& mol, int oxygen, int centre)
{
    for (int k = 0; k < vrNatch(mol, oxygen); ++k)
        if (const int y = vrAatch(mol, oxygen, k); y != centre && ElementOf(mol, y) != 1)
            return ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, oxygen, k)) == 1 ? y : -1;
    return -1;
}

}  // namespace

bool SNNamePhosphorusAmideOrThioAcid(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    PhosphorusArms arms;
    int found = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 15) {
            ++found;
            if (!ReadPhosphorusArms(mol, a, arms))
                return false;
        }
    if (found != 1)
        return false;
    const int p = arms.centre;
    // Phosphonic diamides and the amide esters of phosphonic acid: one carbon group on the centre.
    const bool diamide = arms.chalcogen == 8 && arms.carbons.size() == 1 && arms.amino.size() == 2;
    const bool amidate =
        arms.chalcogen == 8 && arms.carbons.size() == 1 && arms.amino.size() == 1 && arms.esterOxygens.size() == 1;
    // Phosphorodithioic acid O,O-diesters.
    const bool dithioAcid = arms.chalcogen == 16 && arms.thiols.size() == 1 && arms.esterOxygens.size() == 2;
    if (!diamide && !amidate && !dithioAcid)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    // The centre and its heteroatoms; the carbon groups begin beyond them.
    vrSet acid;
    acid.SetMem(p);
    for (int k = 0; k < vrNatch(mol, p); ++k)
        if (ElementOf(mol, vrAatch(mol, p, k)) != 6)
            acid.SetMem(vrAatch(mol, p, k));
    vrSet covered = acid;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 1 && (vrAlpha_AA(mol, a) & acid).Count() > 0)
            covered.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    // The groups must be plain and apart from each other; where one is not, the roads after this
    // one judge the molecule.
    bool plain = true;
    auto collect = [&](int start) {
        const vrSet group = vrPath_AA(mol, start, acid);
        plain = plain && !group.Intersects(covered) && IsHydrocarbonLikeGroup(mol, group);
        covered += group;
    };
    for (int o : arms.esterOxygens) {
        const int carbon = CarbonBeyond(mol, o, p);
        if (carbon < 0)
            return false;
        collect(carbon);
    }
    if (!arms.carbons.empty())
        collect(arms.carbons[0]);
    if (!plain || covered.Count() != mol.GetNA())
        return false;
    std::vector<std::pair<std::string, bool>> esters;
    for (int o : arms.esterOxygens) {
        bool enclose = false;
        const std::string word = PhosphorusGroupName(root, mol, CarbonBeyond(mol, o, p), acid, o, enclose);
        esters.emplace_back(word, enclose);
    }
    std::string onCentre;
    bool encloseOnCentre = false;
    if (!arms.carbons.empty())
        onCentre = PhosphorusGroupName(root, mol, arms.carbons[0], acid, p, encloseOnCentre);
    if (diamide) {
        name = (encloseOnCentre ? EnclosedPhosphorusWord(onCentre) : onCentre) + "phosphonic diamide";
        return true;
    }
    if (amidate) {
        const auto& [ester, encloseEster] = esters[0];
        (void)encloseEster;
        name =
            ester + " <i>P</i>-" + (encloseOnCentre ? EnclosedPhosphorusWord(onCentre) : onCentre) + "phosphonamidate";
        return true;
    }
    // Alike ester groups share their O locants and one multiplier; unlike ones are cited in
    // alphabetical order, each with its own locant.
    std::string text;
    if (esters[0].first == esters[1].first) {
        const auto& [word, enclose] = esters[0];
        text = "<i>O</i>,<i>O</i>-" +
            (enclose ? GetKisMultiplicityPrefix(2) + EnclosedPhosphorusWord(word)
                     : GetMultiplicityPrefix(2, false) + word);
    } else {
        std::map<std::pair<std::string, std::string>, bool> sorted;
        for (const auto& [word, enclose] : esters)
            sorted[{SNLettersOfCompoundPrefix(word), word}] = enclose;
        for (const auto& [key, enclose] : sorted)
            text += (text.empty() ? "" : " ") + std::string("<i>O</i>-") +
                (enclose ? EnclosedPhosphorusWord(key.second) : key.second);
    }
    name = text + " hydrogen phosphorodithioate";
    return true;
}
