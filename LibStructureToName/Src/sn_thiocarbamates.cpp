// Esters of the sulfur analogues of carbamic acid: "ethyl diethylcarbamodithioate",
// "S-cyclohexyl phenylcarbamothioate", "O-propan-2-yl phenylcarbamothioate". The copy with
// oxygen for each sulfur of the group is the carbamate, named by its own road; the ending takes
// the infix, and where one chalcogen of each kind is present the ester group the letter of the
// atom it sits on. Free dithiocarbamic acids with hydrocarbon groups on the nitrogen are named
// directly ("diethylcarbamodithioic acid").

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkStringUtils.h"
#include "vrAtom.h"
#include "vrMolecule.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::EndsWith;

// What stops this road, for the refusal text.
const char* const kUnsupported = "a thiocarbamate in this arrangement";

bool IsChalcogen(int e) { return e == 8 || e == 16; }

// A group name with locants, hyphens or marks of its own is enclosed wherever it is cited.
bool GroupNeedsMarks(const std::string& groupName)
{
    return groupName.find_first_of("-0123456789([") != std::string::npos;
}

struct Centre {
    int carbon = -1;
    int doubled = -1;  // the terminal chalcogen on the double bond
    int single = -1;  // the chalcogen that carries the ester group
};

// An acyclic carbon with an amine or ring nitrogen, a terminal chalcogen on a double bond and one on a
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
        // A ring nitrogen makes the ring's carbothioate ("methyl piperidine-1-carbodithioate").
        if (e == 7 && order == 1 && vrValence(mol, x) == 3)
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

// R2N-C(=S)-SH on the nitrogen of a bare ring, the whole molecule: the ring's carbodithioic acid,
// the locant from the copy with both sulfurs drawn as oxygens, whose ring nitrogen the assembly
// numbers the same way ("piperidine-1-carbodithioic acid"), and with `anion` its anion; false
// where it is not of that form.
bool RingDithiocarbamicAcid(const vrMolecule& mol, int centre, bool anion, std::string& name)
{
    int ringN = -1, thione = -1;
    SNElementChanges oxygens;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, centre, k);
        if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 &&
            SNBondOrder(mol, vrBatch(mol, centre, k)) == 1)
            ringN = x;
        else if (ElementOf(mol, x) == 16) {
            oxygens.emplace_back(x, 8);
            if (SNBondOrder(mol, vrBatch(mol, centre, k)) == 2)
                thione = x;
        }
    }
    if (ringN < 0 || thione < 0 || !mol.GetProperties().empty() || mol.HasNonStoichiometryMoleculeProperty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, oxygens, &molToCopy);
    auto at = [&](int a) { return molToCopy[static_cast<size_t>(a)]; };
    vrSet stop;
    stop.SetMem(at(centre));
    std::string ringName, locant;
    if (!SNRingNitrogenLocant(*copy, vrPath_AA(*copy, at(ringN), stop), at(centre), at(thione), ringName, locant))
        return false;
    name = ringName + "-" + locant + (anion ? "-carbodithioate" : "-carbodithioic acid");
    return true;
}

// An atom of the nitrogen's groups of a free dithiocarbamic acid that only prefixes cite, all
// ranking below the acid: carbon and hydrogen (no multiple bond to another element outside
// rings), a halogen, an open-chain hydroxy, ether, sulfanyl or amino atom, a ring heteroatom,
// a nitro group's atoms. Groups with classes of their own (acids, esters, amides, ketones) are
// not.
// An acyl carbon, R-C(=O)- with carbons or hydrogen beside its oxo oxygen and one nitrogen (an
// acyl prefix on the acid's nitrogen, "acetyl", or a carbamoyl group), or a nitrile carbon (a
// cyano prefix): groups junior to the acid. A carboxy or ester carbon is none.
bool IsJuniorAcylOrNitrileCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
        return false;
    int oxo = 0, nitrile = 0, hetero = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        const int e = ElementOf(mol, x);
        if (e == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++oxo;
        else if (e == 7 && order == 3 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++nitrile;
        else if (e == 7 && order == 1)
            ++hetero;
        else if ((e != 6 && e != 1) || order != 1)
            return false;
    }
    // The acyl carbon stands on the acid's nitrogen or holds an amino group (a carbamoyl
    // prefix), the only heteroatom besides its oxygen; a nitrile carbon holds one carbon.
    return (oxo == 1 && nitrile == 0 && hetero <= 1) || (nitrile == 1 && oxo == 0 && hetero == 0);
}

// An oxo, thioxo or imino atom on a ring carbon (a ring ketone's, lactam's or ring thione's:
// "5-thioxo-4,5-dihydro-1,3,4-thiadiazol-2-yl"), or that ring carbon itself.
bool IsRingChalcogenOrImino(const vrMolecule& mol, int a)
{
    auto exocyclic = [&](int x, int ringCarbon, int bond) {
        const int e = ElementOf(mol, x);
        return (e == 8 || e == 16 || e == 7) && vrNatch(mol, x) == 1 && SNBondOrder(mol, bond) == 2 &&
            !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 && mol.GetAtom(x)->GetMassNumber() == 0 &&
            ElementOf(mol, ringCarbon) == 6 && vrIsAtomInRing(mol, ringCarbon);
    };
    if (vrNatch(mol, a) == 1)
        return exocyclic(a, vrAatch(mol, a, 0), vrBatch(mol, a, 0));
    if (ElementOf(mol, a) != 6 || !vrIsAtomInRing(mol, a))
        return false;
    int outside = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k), bond = vrBatch(mol, a, k);
        if (vrIsBondInRing(mol, bond) || ElementOf(mol, x) == 6 || ElementOf(mol, x) == 1)
            continue;
        if (SNBondOrder(mol, bond) != 1 && !exocyclic(x, a, bond))
            return false;
        outside += SNBondOrder(mol, bond) == 2 ? 1 : 0;
    }
    return outside == 1;
}

// A sulfonyl group's atoms, R-S(=O)(=O)- on carbon at one side and carbon or the acid's own
// nitrogen at the other ("bis(phenylsulfonyl)carbamodithioic acid"): a prefix below the acid.
bool IsSulfonylPrefixAtom(const vrMolecule& mol, int a, int nitrogen)
{
    auto sulfonyl = [&](int s) {
        if (ElementOf(mol, s) != 16 || vrNatch(mol, s) != 4 || mol.GetAtom(s)->GetCharge() != 0)
            return false;
        int oxo = 0, carbon = 0, onAcid = 0;
        for (int k = 0; k < 4; ++k) {
            const int x = vrAatch(mol, s, k);
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, s, k)) == 2 && vrNatch(mol, x) == 1)
                ++oxo;
            else if (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, s, k)) == 1)
                ++carbon;
            else if (x == nitrogen)
                ++onAcid;
        }
        return oxo == 2 && carbon + onAcid == 2 && carbon >= 1;
    };
    if (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1)
        return sulfonyl(vrAatch(mol, a, 0));
    return sulfonyl(a);
}

bool IsDithiocarbamicPrefixAtom(const vrMolecule& mol, int a, int nitrogen)
{
    if (snatoms::IsChargedNitroAtom(mol, a) || IsRingChalcogenOrImino(mol, a) || IsSulfonylPrefixAtom(mol, a, nitrogen))
        return true;
    if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
        return false;
    const int e = ElementOf(mol, a);
    if (e == 9 || e == 17 || e == 35 || e == 53)
        return vrNatch(mol, a) == 1;
    if (e == 1)
        return true;
    if (e != 6 && e != 7 && e != 8 && e != 16)
        return false;
    if (e != 6 && vrIsAtomInRing(mol, a))
        return true;
    // The oxo oxygen of an acyl group and the nitrogen of a nitrile, whose carbon is a prefix
    // atom below.
    if (vrNatch(mol, a) == 1) {
        const int x = vrAatch(mol, a, 0);
        const int order = SNBondOrder(mol, vrBatch(mol, a, 0));
        if ((e == 8 && order == 2 && IsJuniorAcylOrNitrileCarbon(mol, x)) ||
            (e == 7 && order == 3 && IsJuniorAcylOrNitrileCarbon(mol, x)))
            return true;
    }
    if (e == 6 && IsJuniorAcylOrNitrileCarbon(mol, a))
        return true;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (e == 6) {
            if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 && order != 1 &&
                !vrIsBondInRing(mol, vrBatch(mol, a, k)))
                return false;
        } else if (order != 1 || (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)) {
            return false;
        }
    }
    return e == 6 || e == 7 || vrValence(mol, a) == 2;
}

// R2N-C(=S)-SH with groups on the nitrogen that only prefixes cite, and nothing else in the
// molecule: the groups in alphabetical order before "carbamodithioic acid", the second and later
// ones enclosed ("ethyl(methyl)carbamodithioic acid").
bool NameDithiocarbamicAcid(const vrMolecule& mol, std::string& name)
{
    int centre = -1, nitrogen = -1;
    bool anion = false;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            vrNatch(mol, c) != 3)
            continue;
        int n = -1, thione = 0, thiol = 0;
        bool thiolateHere = false;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            // The thiolate of the acid's anion ("piperidine-1-carbodithioate").
            const bool thiolate = ElementOf(mol, x) == 16 && order == 1 && vrNatch(mol, x) == 1 &&
                mol.GetAtom(x)->GetCharge() == -1 && !thiolateHere;
            if (mol.GetAtom(x)->GetCharge() != 0 && !thiolate)
                break;
            if (ElementOf(mol, x) == 7 && order == 1 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3)
                n = x;
            else if (ElementOf(mol, x) == 16 && order == 2 && vrNatch(mol, x) == 1)
                ++thione;
            else if (thiolate ||
                     (ElementOf(mol, x) == 16 && order == 1 && vrNatch(mol, x) == 1 &&
                      snatoms::HydrogenCount(mol, x) == 1)) {
                ++thiol;
                thiolateHere = thiolateHere || thiolate;
            }
        }
        if (n >= 0 && thione == 1 && thiol == 1) {
            if (centre >= 0)
                ThrowSNUnsupported(kUnsupported);
            centre = c;
            nitrogen = n;
            anion = thiolateHere;
        } else if (n < 0 && thione == 1 && thiol == 1 && centre < 0 &&
                   RingDithiocarbamicAcid(mol, c, thiolateHere, name)) {
            return true;
        }
    }
    if (centre < 0)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    vrSet core;
    core.SetMem(centre);
    core.SetMem(nitrogen);
    for (int k = 0; k < vrNatch(mol, centre); ++k)
        core.SetMem(vrAatch(mol, centre, k));
    // The acid on a bare hydrazine, H2N-NH-C(=S)SH, is hydrazine's carbodithioic acid.
    if (!anion && snatoms::HeavyNeighbourCount(mol, nitrogen) == 2) {
        int amino = -1, heavy = 0;
        for (int k = 0; k < vrNatch(mol, nitrogen); ++k)
            if (const int x = vrAatch(mol, nitrogen, k); x != centre && ElementOf(mol, x) == 7)
                amino = x;
        for (int a = 0; a < mol.GetNA(); ++a)
            heavy += ElementOf(mol, a) != 1 ? 1 : 0;
        if (heavy == 5 && amino >= 0 && snatoms::HeavyNeighbourCount(mol, amino) == 1 && vrValence(mol, amino) == 3 &&
            mol.GetAtom(amino)->GetCharge() == 0 && mol.GetAtom(amino)->GetMassNumber() == 0) {
            name = "hydrazine-1-carbodithioic acid";
            return true;
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!core.IsMem(a) && !IsDithiocarbamicPrefixAtom(mol, a, nitrogen))
            ThrowSNUnsupported(kUnsupported);
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, int> groups;  // (letters, name) and count
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        const int x = vrAatch(mol, nitrogen, k);
        if (x == centre || ElementOf(mol, x) == 1)
            continue;
        if (SNBondOrder(mol, vrBatch(mol, nitrogen, k)) != 1)
            ThrowSNUnsupported(kUnsupported);
        // A sulfonyl group there is the acid's prefix, never a sulfonamide ("bis(benzenesulfonyl)"),
        // enclosed as the compound prefix it is.
        if (ElementOf(mol, x) == 16) {
            const std::string word = SNSulfonylWordOnNitrogen(mol, x, nitrogen);
            if (word.empty())
                ThrowSNUnsupported(kUnsupported);
            ++groups[{SNLettersOfCompoundPrefix(word), word}];
            continue;
        }
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, x, core, vrBatch(mol, nitrogen, k)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            ThrowSNUnsupported(kUnsupported);
        const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        if (groupName.empty() || groupName[0] == '%')
            ThrowSNUnsupported(kUnsupported);
        ++groups[{group->GetAlphabetizationName(), groupName}];
    }
    std::string word;
    for (const auto& [key, count] : groups) {
        const std::string& groupName = key.second;
        const bool compound = GroupNeedsMarks(groupName) || groupName.find("sulfonyl") != std::string::npos;
        std::string part = count > 1 ? (compound ? GetKisMultiplicityPrefix(count) + "(" + groupName + ")"
                                                 : GetMultiplicityPrefix(count, false) + groupName)
                                     : (compound || !word.empty() ? "(" + groupName + ")" : groupName);
        word += part;
    }
    name = word + (anion ? "carbamodithioate" : "carbamodithioic acid");
    return true;
}

}  // namespace

namespace {

// Diesters of the thio analogues of carbonic acid, each ester group cited with the letter of
// the atom it sits on: "O,O-diethyl carbonothioate", "O-ethyl S-methyl carbonodithioate",
// "dimethyl carbonotrithioate" (where both sit on sulfur no letters are needed). The letters
// together with the sulfur count tell the isomers apart. An O-monoester of the dithio acid cites
// "hydrogen" for its free SH with the letter of its sulfur ("O-ethyl S-hydrogen
// carbonodithioate").
// A xanthate centre: an open-chain carbon with a thione sulfur, an ether oxygen to one carbon of
// a hydrocarbon group and a sulfur on one other atom; that oxygen and sulfur, else false.
bool ReadXanthateCentre(const vrMolecule& mol, int c, int& oxygen, int& sulfur)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int thione = -1;
    oxygen = sulfur = -1;
    for (int k = 0; k < 3; ++k) {
        const int a = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
            return false;
        if (ElementOf(mol, a) == 16 && order == 2 && vrNatch(mol, a) == 1)
            thione = a;
        else if (ElementOf(mol, a) == 16 && order == 1 && vrNatch(mol, a) == 2)
            sulfur = a;
        else if (ElementOf(mol, a) == 8 && order == 1 && vrNatch(mol, a) == 2)
            oxygen = a;
    }
    return thione >= 0 && sulfur >= 0 && oxygen >= 0;
}

// Occurrences of `word` in `text`.
size_t ThiocarbamateWordCount(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// Whether a carbon holds a heteroatom on a double bond: an amine on it is an amide's or an
// amidine's, no amino prefix.
bool ThiocarbonateGroupCarbonHoldsHeteroDouble(const vrMolecule& mol, int c)
{
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int e = ElementOf(mol, vrAatch(mol, c, k));
        if ((e == 7 || e == 8 || e == 16) && SNBondOrder(mol, vrBatch(mol, c, k)) >= 2)
            return true;
    }
    return false;
}

// Whether an atom of a thiocarbonate's ester group is cited as a prefix of the group, ranking
// below the ester: carbons with hydrogen and halogens, ring heteroatoms, ethers and sulfides,
// hydroxy groups, ketones and ring thiones, amines and nitriles.
bool ThiocarbonateGroupAtomIsPrefix(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    // An ether or sulfide between open-chain carbons is an alkoxy or alkylsulfanyl prefix
    // of the group ("2-(methylsulfanyl)ethyl").
    bool link = (e == 8 || e == 16) && !vrIsAtomInRing(mol, a) && vrNatch(mol, a) == 2;
    for (int k = 0; link && k < 2; ++k)
        link = ElementOf(mol, vrAatch(mol, a, k)) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1;
    // A hydroxy group on a carbon with no other heteroatom ("O-(4-hydroxyphenyl)").
    bool hydroxy = e == 8 && vrNatch(mol, a) <= 2 && snatoms::HydrogenCount(mol, a) == 1 && vrValence(mol, a) == 2;
    for (int k = 0; hydroxy && k < vrNatch(mol, a); ++k) {
        const int z = vrAatch(mol, a, k);
        hydroxy = ElementOf(mol, z) == 1 ||
            (ElementOf(mol, z) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
             !ThiocarbonateGroupCarbonHoldsHeteroDouble(mol, z));
    }
    // A ketone's oxygen is an oxo prefix of the group, the ester outranking it
    // ("O-methyl S-(2-oxo-2-phenylethyl) carbonodithioate"); so is a thione on a ring carbon
    // between ring atoms.
    bool ketone = (e == 8 || e == 16) && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2;
    if (ketone) {
        const int k = vrAatch(mol, a, 0);
        int carbons = 0, ringAtoms = 0;
        for (int j = 0; j < vrNatch(mol, k); ++j) {
            const int z = vrAatch(mol, k, j);
            carbons += ElementOf(mol, z) == 6 ? 1 : 0;
            ringAtoms += z != a && vrIsAtomInRing(mol, z) && vrIsBondInRing(mol, vrBatch(mol, k, j)) ? 1 : 0;
        }
        ketone = ElementOf(mol, k) == 6 && vrNatch(mol, k) == 3 &&
            ((e == 8 && carbons == 2) || (vrIsAtomInRing(mol, k) && ringAtoms == 2));
    }
    // The ester outranks amines and nitriles too: amino and cyano prefixes of the group
    // ("O-(3-(dimethylamino)propyl) S-methyl carbonothioate").
    bool amine = e == 7 && !vrIsAtomInRing(mol, a) && vrValence(mol, a) == 3;
    for (int k = 0; amine && k < vrNatch(mol, a); ++k) {
        const int z = vrAatch(mol, a, k);
        amine = ElementOf(mol, z) == 1 ||
            (ElementOf(mol, z) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
             !ThiocarbonateGroupCarbonHoldsHeteroDouble(mol, z));
    }
    const bool nitrile = e == 7 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 3 &&
        ElementOf(mol, vrAatch(mol, a, 0)) == 6;
    return mol.GetAtom(a)->GetCharge() == 0 &&
        (e == 1 || e == 6 || e == 9 || e == 17 || e == 35 || e == 53 || link || hydroxy || ketone || amine || nitrile ||
         (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)));
}

// Whether a dixanthogen half's O-group holding other groups (an aminopyridine, a ring imine, a
// silyl or nitro group) ranks below the ester: the half alone as its S-methyl xanthate, the other
// half's sulfur the methyl, is named as that O-ester, so the group's groups are its prefixes.
bool XanthateHalfGroupIsPrefix(const vrMolecule& mol, const std::array<int, 3>& centre, int otherSulfur,
                               const vrSet& group)
{
    vrSet kept = group;
    kept.SetMem(otherSulfur);
    for (const int a : centre)
        kept.SetMem(a);
    for (int k = 0; k < vrNatch(mol, centre[0]); ++k)
        kept.SetMem(vrAatch(mol, centre[0], k));
    const std::string copyName = SNNameChangedCopyOrEmpty(mol, kept, {{otherSulfur, 6}}, true);
    return EndsWith(copyName, " carbonodithioate") && ThiocarbamateWordCount(copyName, "carbonodithioate") == 1 &&
        ThiocarbamateWordCount(copyName, "<i>S</i>-methyl ") == 1 && ThiocarbamateWordCount(copyName, "<i>O</i>-") == 1;
}

// Two xanthates joined by their sulfurs, ROC(=S)S-SC(=S)OR' (the dixanthogens): the ester of
// one with the other's (alkoxycarbonothioyl)sulfanyl group on its sulfur ("O-ethyl
// S-((ethoxycarbonothioyl)sulfanyl) carbonodithioate"). Of two unlike halves either may be the
// ester; the name first in order is cited. False where the molecule is not of that form.
bool NameXanthateDisulfide(const vrMolecule& mol, std::string& name)
{
    std::vector<std::array<int, 3>> centres;  // carbon, oxygen, sulfur
    for (int c = 0; c < mol.GetNA(); ++c)
        if (int o = -1, s = -1; ReadXanthateCentre(mol, c, o, s))
            centres.push_back({c, o, s});
    if (centres.size() != 2 || SNFindBond(mol, centres[0][2], centres[1][2]) < 0 ||
        mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::string alkyl[2], alkoxy[2];
    bool substituted[2] = {false, false}, substitutedAlkoxy[2] = {false, false};
    for (size_t i = 0; i < 2; ++i) {
        const int c = centres[i][0], o = centres[i][1];
        const int carbon = vrOtherAtom(mol, o, c, nullptr);
        if (carbon < 0 || ElementOf(mol, carbon) != 6)
            return false;
        vrSet stop;
        stop.SetMem(o);
        const vrSet group = vrPath_AA(mol, carbon, stop);
        if (group.IsMem(centres[1 - i][0]))
            return false;
        bool plain = true;
        for (int a = group.NextMem(-1); plain && a >= 0; a = group.NextMem(a))
            plain = ThiocarbonateGroupAtomIsPrefix(mol, a);
        if (!plain && !XanthateHalfGroupIsPrefix(mol, centres[i], centres[1 - i][2], group))
            return false;
        vrSet core;
        core.SetMem(c);
        std::unique_ptr<SNParentSubstituent> byCarbon(
            SNParentHydride::BuildSubstituentFromAtom(&root, carbon, stop, SNFindBond(mol, o, carbon)));
        std::unique_ptr<SNParentSubstituent> byOxygen(
            SNParentHydride::BuildSubstituentFromAtom(&root, o, core, SNFindBond(mol, o, c)));
        if (!byCarbon || !byOxygen)
            return false;
        alkyl[i] = byCarbon->GetStructureName();
        alkoxy[i] = byOxygen->GetStructureName();
        substituted[i] = SNIsCompoundGroupWord(byCarbon.get(), alkyl[i]);
        substitutedAlkoxy[i] = SNIsCompoundGroupWord(byOxygen.get(), alkoxy[i]);
        if (alkyl[i].empty() || alkyl[i][0] == '%' || alkoxy[i].empty() || alkoxy[i][0] == '%')
            return false;
    }
    auto enclosed = [](const std::string& word, bool substituted) {
        return substituted || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos
            ? "(" + word + ")"
            : word;
    };
    name.clear();
    for (size_t ester = 0; ester < 2; ++ester) {
        // A substituted group is a compound prefix after its locant ("O-(chloromethyl)").
        const std::string oGroup = enclosed(alkyl[ester], substituted[ester]);
        const std::string sGroup =
            "(" + enclosed(alkoxy[1 - ester], substitutedAlkoxy[1 - ester]) + "carbonothioyl)sulfanyl";
        std::pair<std::string, std::string> cited[2] = {{"O", oGroup}, {"S", "(" + sGroup + ")"}};
        if (SNLettersOfCompoundPrefix(sGroup) < SNLettersOfCompoundPrefix(alkyl[ester]))
            std::swap(cited[0], cited[1]);
        std::string candidate;
        for (const auto& [letter, word] : cited)
            candidate += "<i>" + letter + "</i>-" + word + " ";
        candidate += "carbonodithioate";
        if (name.empty() || candidate < name)
            name = std::move(candidate);
    }
    return true;
}

bool NameThiocarbonateDiester(const vrMolecule& mol, std::string& name)
{
    int centre = -1, doubled = -1, acid = -1;
    std::vector<int> links;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            vrNatch(mol, c) != 3)
            continue;
        int x = -1, free = -1;
        std::vector<int> ys;
        for (int k = 0; k < 3; ++k) {
            const int a = vrAatch(mol, c, k);
            const int e = ElementOf(mol, a);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if ((e != 8 && e != 16) || mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
                break;
            if (order == 2 && vrNatch(mol, a) == 1)
                x = a;
            else if (order == 1 && vrNatch(mol, a) == 2)
                ys.push_back(a);
            else if (order == 1 && vrNatch(mol, a) == 1 && snatoms::HydrogenCount(mol, a) == 1)
                free = a;
        }
        if (x < 0 || ys.size() + (free >= 0 ? 1 : 0) != 2)
            continue;
        if (centre >= 0)
            return false;
        centre = c;
        doubled = x;
        links = ys;
        acid = free;
    }
    // Of the monoesters only the O-esters of the dithio acid (xanthic acids) are written, the
    // ones whose names the reader takes back.
    if (centre < 0 ||
        (acid >= 0 && (ElementOf(mol, acid) != 16 || ElementOf(mol, doubled) != 16 || ElementOf(mol, links[0]) != 8)))
        return false;
    int sulfurs = ElementOf(mol, doubled) == 16 ? 1 : 0;
    for (int y : links)
        sulfurs += ElementOf(mol, y) == 16 ? 1 : 0;
    if (acid >= 0)
        sulfurs += ElementOf(mol, acid) == 16 ? 1 : 0;
    if (sulfurs == 0)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet core;
    core.SetMem(centre);
    core.SetMem(doubled);
    if (acid >= 0)
        core.SetMem(acid);
    for (int y : links)
        core.SetMem(y);
    vrSet covered = core;
    SNNamedObject root(mol, &mol, nullptr);
    // Groups holding other heteroatoms are the ester's prefixes where the oxygen copy, whose other
    // groups rank as the molecule's do, is named as the carbonate ("4-hydroxyphenyl methyl
    // carbonate"); asked once, and only of such groups.
    int carbonatePrincipal = -1;
    auto carbonateIsPrincipal = [&] {
        if (carbonatePrincipal < 0) {
            SNElementChanges oxygens;
            for (int a = core.NextMem(-1); a >= 0; a = core.NextMem(a))
                if (ElementOf(mol, a) == 16)
                    oxygens.emplace_back(a, 8);
            vrSet all;
            all.FillRange(0, mol.GetNA() - 1);
            std::string copyName;
            try {
                copyName = SNNameChangedCopy(mol, all, oxygens, true);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
            }
            carbonatePrincipal =
                EndsWith(copyName, " carbonate") && ThiocarbamateWordCount(copyName, "carbonate") == 1 ? 1 : 0;
        }
        return carbonatePrincipal == 1;
    };
    // The O-ester of the dithio acid has no oxygen copy the engine names ("hydrogen carbonate"):
    // its thionoester with a methyl for the acid's sulfur ("O-... ethanethioate") shows the group's
    // groups below the ester, and so below the acid.
    int thionoesterPrincipal = -1;
    auto thionoesterIsPrincipal = [&] {
        if (acid < 0)
            return false;
        if (thionoesterPrincipal < 0) {
            vrSet all;
            all.FillRange(0, mol.GetNA() - 1);
            const std::string copyName = SNNameChangedCopyOrEmpty(mol, all, {{acid, 6}}, true);
            thionoesterPrincipal = EndsWith(copyName, ") ethanethioate") && copyName.rfind("<i>O</i>-(", 0) == 0 &&
                    ThiocarbamateWordCount(copyName, "thioate") == 1
                ? 1
                : 0;
        }
        return thionoesterPrincipal == 1;
    };
    // (letters, word) of each group, with its element letter, and the word as named.
    std::vector<std::pair<std::string, std::string>> groups;
    std::vector<std::string> bare;
    for (int y : links) {
        int carbon = -1;
        for (int k = 0; k < vrNatch(mol, y); ++k)
            if (const int z = vrAatch(mol, y, k); z != centre)
                carbon = ElementOf(mol, z) == 6 && SNBondOrder(mol, vrBatch(mol, y, k)) == 1 ? z : -2;
        if (carbon < 0)
            return false;
        const vrSet group = vrPath_AA(mol, carbon, core);
        if (group.Intersects(covered))
            return false;
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (!ThiocarbonateGroupAtomIsPrefix(mol, a) && !thionoesterIsPrincipal() && !carbonateIsPrincipal())
                return false;
        covered += group;
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, carbon, core, SNFindBond(mol, y, carbon)));
        const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(built.get());
        if (!built)
            return false;
        std::string word = built->GetStructureName();
        bare.push_back(word);
        if ((named && named->HasSubstituents()) || word.find_first_of("-0123456789 ()[]") != std::string::npos)
            word = "(" + word + ")";
        groups.emplace_back(ElementOf(mol, y) == 16 ? "S" : "O", word);
    }
    if (covered.Count() != mol.GetNA())
        return false;
    static const char* const endings[] = {"", "carbonothioate", "carbonodithioate", "carbonotrithioate"};
    const bool letters = sulfurs != 3;
    auto italic = [](const std::string& letter) { return "<i>" + letter + "</i>"; };
    std::string cited;
    // The O-ester of the dithio acid that keeps its acid hydrogen is the full assembly's: the acid
    // pass files it as a carbon acid's ester, and the ester locants cite the group and the
    // hydrogen each with the letter of its atom.
    if (groups.size() == 1) {
        for (const molecularBaseType kind : {baseTypeCarbonEster, baseTypeCarbonAcid})
            if (std::string text = SNCarbonAcidByAssembly(mol, kind, nullptr); !text.empty()) {
                name = std::move(text);
                return true;
            }
        return false;
    }
    if (groups[0].second == groups[1].second) {
        std::string locants;
        if (letters) {
            std::string first = groups[0].first, second = groups[1].first;
            if (second < first)
                std::swap(first, second);
            locants = italic(first) + "," + italic(second) + "-";
        }
        const std::string& word = groups[0].second;
        cited = locants + (word[0] == '(' ? "bis" : "di") + (word[0] == '<' ? "-" : "") + word;
    } else {
        if (SNLettersOfCompoundPrefix(groups[1].second) < SNLettersOfCompoundPrefix(groups[0].second)) {
            std::swap(groups[0], groups[1]);
            std::swap(bare[0], bare[1]);
        }
        // Without letters the ester groups are words of their own, as any ester's ("2-chloroethyl
        // methyl carbonotrithioate").
        for (size_t i = 0; i < groups.size(); ++i)
            cited +=
                (cited.empty() ? "" : " ") + (letters ? italic(groups[i].first) + "-" + groups[i].second : bare[i]);
    }
    name = cited + " " + endings[sulfurs];
    return true;
}

// Two xanthates of one dithiol with unlike groups on their oxygens: the copy names one carbonate
// the ester and the other a prefix of its group ("2-((ethoxycarbonyl)oxy)ethyl methyl
// carbonate"); the xanthate cites that prefix with "carbonothioyl" and "sulfanyl" and each group
// with the letter of its atom ("O-methyl S-(2-((ethoxycarbonothioyl)sulfanyl)ethyl)
// carbonodithioate"). The copy's name holds two group words, one carbonate ending and one
// acyloxy prefix, so that no other word shares the letters that change.
bool XanthatePrefixOfXanthateFromCopy(const std::string& copy, std::string& name)
{
    const std::string ending = " carbonate";
    if (!EndsWith(copy, ending) || ThiocarbamateWordCount(copy, "carbonate") != 1 ||
        ThiocarbamateWordCount(copy, "carbonyl)oxy") != 1 || ThiocarbamateWordCount(copy, "carbon") != 2)
        return false;
    const std::string head = copy.substr(0, copy.size() - ending.size());
    // The one space between the two groups, outside brackets and font tags.
    size_t space = std::string::npos;
    int depth = 0, spaces = 0;
    bool inTag = false;
    for (size_t i = 0; i < head.size(); ++i) {
        const char ch = head[i];
        if (ch == '<')
            inTag = true;
        else if (ch == '>')
            inTag = false;
        else if (!inTag && (ch == '(' || ch == '['))
            ++depth;
        else if (!inTag && (ch == ')' || ch == ']'))
            --depth;
        else if (!inTag && depth == 0 && ch == ' ') {
            space = i;
            ++spaces;
        }
    }
    if (spaces != 1)
        return false;
    std::array<std::string, 2> groups{head.substr(0, space), head.substr(space + 1)};
    const int holder = groups[0].find("carbonyl)oxy") != std::string::npos ? 0 : 1;
    std::string& linked = groups[holder];
    if (linked.find("carbonyl)oxy") == std::string::npos)
        return false;
    qk::str_replace_ip(linked, "carbonyl)oxy", "carbonothioyl)sulfanyl", qk::kMatchCase, false);
    std::string other = groups[1 - holder];
    if (other.find_first_of("-0123456789 ()[],<") != std::string::npos)
        other = "(" + other + ")";
    std::array<std::string, 2> cited{"<i>S</i>-(" + linked + ")", "<i>O</i>-" + other};
    if (SNLettersOfCompoundPrefix(groups[1 - holder]) < SNLettersOfCompoundPrefix(linked))
        std::swap(cited[0], cited[1]);
    name = cited[0] + " " + cited[1] + " carbonodithioate";
    return true;
}

// Where the carbonates of the polyol are named otherwise (one of them a prefix of the other's
// ester group, as on a heteroaromatic ring), its acetates give the polyol's word
// ("thiophene-2,5-diyl diacetate"): the copy keeps the polyol and each centre with a carbon for
// its other group's atom; the units' group is named from the molecule.
bool NameXanthatesOfPolyolByAcetates(const vrMolecule& mol, const std::vector<std::array<int, 3>>& centres,
                                     const vrSet& barrier, int linkElement, const std::string& unitHead,
                                     std::string& name)
{
    SNNamedObject root(mol, &mol, nullptr);
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges changes;
    std::string word;
    for (const auto& [c, oxygen, sulfur] : centres) {
        const int link = linkElement == 16 ? sulfur : oxygen, outer = linkElement == 16 ? oxygen : sulfur;
        int carbon = -1;
        for (int k = 0; k < vrNatch(mol, outer); ++k)
            if (const int z = vrAatch(mol, outer, k); z != c)
                carbon = z;
        if (carbon < 0 || ElementOf(mol, carbon) != 6)
            return false;
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, carbon, barrier, SNFindBond(mol, outer, carbon)));
        if (!built)
            return false;
        const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(built.get());
        std::string text = built->GetStructureName();
        if (text.empty() || text[0] == '%')
            return false;
        if ((named && named->HasSubstituents()) || text.find_first_of("-0123456789 ()[],<") != std::string::npos)
            text = "(" + text + ")";
        if (!word.empty() && text != word)
            return false;
        word = text;
        kept -= vrPath_AA(mol, carbon, barrier);
        changes.emplace_back(outer, 6);
        if (link == sulfur)
            changes.emplace_back(sulfur, 8);
        for (int k = 0; k < 3; ++k)
            if (const int a = vrAatch(mol, c, k); a != oxygen && a != sulfur)
                changes.emplace_back(a, 8);
    }
    const std::string copy = SNNameChangedCopyOrEmpty(mol, kept, changes, true);
    const std::string ending = " " + GetMultiplicityPrefix(static_cast<int>(centres.size()), false) + "acetate";
    // The molecule's own acetyl groups may stay in the head; an acetate or acetoxy word besides
    // the units' would leave it unclear which are the centres.
    if (copy.empty() || !EndsWith(copy, ending) || ThiocarbamateWordCount(copy, "acetate") != 1 ||
        ThiocarbamateWordCount(copy, "acetoxy") + ThiocarbamateWordCount(copy, "acetyloxy") != 0)
        return false;
    name = copy.substr(0, copy.size() - ending.size()) + " " + unitHead + word + " carbonodithioate)";
    return true;
}

// The free xanthic acids of one polyol, HS-C(=S)-O-L-O-C(=S)-SH: its acetates give the polyol's
// word ("1,3-phenylene diacetate"), the copy keeping the polyol with each thiol sulfur drawn as
// the acetyl's methyl carbon and each thione sulfur as its oxo oxygen; each unit cites its
// hydrogen with the letter of its sulfur ("1,3-phenylene bis(S-hydrogen carbonodithioate)").
// False where the molecule is not of that form.
bool NameXanthicAcidsOfPolyol(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    SNElementChanges changes;
    int centres = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3)
            continue;
        int thione = -1, thiol = -1, ether = -1, sulfurs = 0;
        for (int k = 0; k < 3; ++k) {
            const int a = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            sulfurs += ElementOf(mol, a) == 16 ? 1 : 0;
            if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetMassNumber() != 0)
                continue;
            if (ElementOf(mol, a) == 16 && order == 2 && vrNatch(mol, a) == 1)
                thione = a;
            else if (ElementOf(mol, a) == 16 && order == 1 && vrNatch(mol, a) == 1 &&
                     snatoms::HydrogenCount(mol, a) == 1)
                thiol = a;
            else if (ElementOf(mol, a) == 8 && order == 1 && vrNatch(mol, a) == 2 &&
                     ElementOf(mol, vrOtherAtom(mol, a, c, nullptr)) == 6)
                ether = a;
        }
        // Every thiocarbonyl carbon of the molecule is such a centre.
        if (sulfurs == 0)
            continue;
        if (thione < 0 || thiol < 0 || ether < 0 || mol.GetAtom(c)->GetCharge() != 0)
            return false;
        changes.emplace_back(thiol, 6);
        changes.emplace_back(thione, 8);
        ++centres;
    }
    if (centres < 2 || centres > 4)
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string copy = SNNameChangedCopyOrEmpty(mol, all, changes, true);
    const std::string ending = " " + GetMultiplicityPrefix(centres, false) + "acetate";
    // An acetate or acetoxy word besides the units' would leave it unclear which are the centres.
    if (copy.empty() || copy[0] == '%' || !EndsWith(copy, ending) || ThiocarbamateWordCount(copy, "acetate") != 1 ||
        ThiocarbamateWordCount(copy, "acetoxy") + ThiocarbamateWordCount(copy, "acetyl") != 0)
        return false;
    name = copy.substr(0, copy.size() - ending.size()) + " " + GetKisMultiplicityPrefix(centres) +
        "(<i>S</i>-hydrogen carbonodithioate)";
    return true;
}

// Alike xanthates of one diol or dithiol, ROC(=S)S-L-SC(=S)OR or RSC(=S)O-L-OC(=S)SR: each is a
// unit of the multiplied ester the carbonates of a polyol take ("ethane-1,2-diyl bis(ethyl
// carbonate)"), the unit's group cited with the letter of its atom, which leaves the polyol on
// the other ("ethane-1,2-diyl bis(O-ethyl carbonodithioate)"). The oxygen copy names the polyol
// and the units' group, with the stereo it carries. False where the molecule is not of that form.
bool NameXanthatesOfPolyol(const vrMolecule& mol, std::string& name)
{
    std::vector<std::array<int, 3>> centres;  // carbon, oxygen, sulfur
    vrSet barrier;
    SNElementChanges oxygens;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int oxygen = -1, sulfur = -1;
        if (!ReadXanthateCentre(mol, c, oxygen, sulfur))
            continue;
        centres.push_back({c, oxygen, sulfur});
        barrier.SetMem(c);
        barrier.SetMem(oxygen);
        barrier.SetMem(sulfur);
        for (int k = 0; k < 3; ++k)
            if (const int a = vrAatch(mol, c, k); ElementOf(mol, a) == 16)
                oxygens.emplace_back(a, 8);
    }
    if (centres.size() < 2 || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    auto beyond = [&](int y, int c) {
        for (int k = 0; k < vrNatch(mol, y); ++k)
            if (const int z = vrAatch(mol, y, k); z != c)
                return z;
        return -1;
    };
    // The link of every centre sits on the atom of one element, whose group reaches every
    // centre; the group on the other atom reaches its own centre only.
    int linkElement = 0;
    for (const auto& [c, oxygen, sulfur] : centres) {
        int linked = 0, element = 0;
        for (const int y : {oxygen, sulfur}) {
            const int b = beyond(y, c);
            if (b < 0 || barrier.IsMem(b))
                return false;
            const vrSet reached = vrPath_AA(mol, b, barrier);
            size_t touched = 0;
            for (const auto& other : centres)
                touched +=
                    reached.IsMem(beyond(other[1], other[0])) || reached.IsMem(beyond(other[2], other[0])) ? 1 : 0;
            if (touched == centres.size()) {
                ++linked;
                element = ElementOf(mol, y);
            } else if (touched != 1) {
                return false;
            }
        }
        if (linked != 1 || (linkElement != 0 && element != linkElement))
            return false;
        linkElement = element;
    }
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string copy = SNNameChangedCopyOrEmpty(mol, all, oxygens, true);
    // "<polyol> bis(<group> carbonate)": one carbonate word, closing the units' name.
    const std::string multiplier = GetKisMultiplicityPrefix(static_cast<int>(centres.size())) + "(";
    const char* letter = linkElement == 16 ? "O" : "S";
    const size_t open = copy.find(" " + multiplier);
    if (open == std::string::npos || !EndsWith(copy, " carbonate)") || ThiocarbamateWordCount(copy, "carbonate") != 1)
        return NameXanthatesOfPolyolByAcetates(mol, centres, barrier, linkElement,
                                               multiplier + "<i>" + letter + "</i>-", name) ||
            (linkElement == 16 && centres.size() == 2 && XanthatePrefixOfXanthateFromCopy(copy, name));
    const size_t wordStart = open + 1 + multiplier.size();
    const size_t wordEnd = copy.size() - std::string(" carbonate)").size();
    if (wordEnd <= wordStart)
        return false;
    std::string word = copy.substr(wordStart, wordEnd - wordStart);
    if (word.find_first_of("-0123456789 ()[],<") != std::string::npos)
        word = "(" + word + ")";
    name = copy.substr(0, open) + " " + multiplier + "<i>" + letter + "</i>-" + word + " carbonodithioate)";
    return true;
}

// A thiocarbamate beside a senior group is a prefix of that group's parent: the oxygen copy's
// name cites it as "(dimethylcarbamoyl)oxy" or "(piperidine-1-carbonyl)oxy", and the sulfur
// analogue's prefix takes "thioyl" and "sulfanyl" in their place
// ("2-((dimethylcarbamoyl)sulfanyl)ethanoic acid"). The copy's name may hold no other carbamoyl
// or carbonyl stem, so that no other prefix shares the letters that change and the order of the
// prefixes and their numbering stay the copy's.
bool NameThiocarbamatePrefixFromCopy(const vrMolecule& mol, const Centre& centre, const SNElementChanges& oxygens,
                                     std::string& name)
{
    std::string copyName;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    try {
        // With descriptors the copy must keep them all, as the oxygen may rank a centre otherwise.
        copyName = SNNameChangedCopy(mol, all, oxygens, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (copyName.empty() || copyName[0] == '%' ||
        ThiocarbamateWordCount(copyName, "carbamo") + ThiocarbamateWordCount(copyName, "carbo") != 1)
        return false;
    const bool thione = ElementOf(mol, centre.doubled) == 16, thiol = ElementOf(mol, centre.single) == 16;
    for (const char* stem : {"carbamoyl)oxy", "carbonyl)oxy"}) {
        const size_t at = copyName.find(stem);
        if (at == std::string::npos)
            continue;
        const bool ring = stem[5] == 'n';
        const std::string acyl = thione ? (ring ? "carbothioyl" : "carbamothioyl") : (ring ? "carbonyl" : "carbamoyl");
        name = copyName.substr(0, at) + acyl + (thiol ? ")sulfanyl" : ")oxy") +
            copyName.substr(at + std::string(stem).size());
        return true;
    }
    return false;
}

// An S-ester of an O-alkyl carbonothioic acid, R-O-C(=O)-S-R', whose S-group holds a group senior
// to the ester (an acid, an ester): its "(methoxycarbonyl)sulfanyl" prefix. The oxygen copy names
// it "(methoxycarbonyl)oxy"; its O-group holds only carbons, hydrogen and halogens, so that the
// copy's parent lies on the sulfur's side. The copy's name may hold no other carbonyl or
// carbamoyl stem, as for the thiocarbamates.
bool NameThiocarbonatePrefixFromCopy(const vrMolecule& mol, std::string& name)
{
    int centre = -1, sulfur = -1, oxygen = -1, found = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            vrNatch(mol, c) != 3)
            continue;
        int oxo = -1, s = -1, o = -1;
        for (int k = 0; k < 3; ++k) {
            const int a = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
                continue;
            if (ElementOf(mol, a) == 8 && order == 2 && vrNatch(mol, a) == 1)
                oxo = a;
            else if (IsChalcogen(ElementOf(mol, a)) && order == 1 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2 &&
                     ElementOf(mol, vrOtherAtom(mol, a, c, nullptr)) == 6)
                (ElementOf(mol, a) == 16 ? s : o) = a;
        }
        if (oxo < 0 || s < 0 || o < 0)
            continue;
        centre = c;
        sulfur = s;
        oxygen = o;
        ++found;
    }
    if (found != 1 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    vrSet stop;
    stop.SetMem(oxygen);
    const vrSet group = vrPath_AA(mol, vrOtherAtom(mol, oxygen, centre, nullptr), stop);
    if (group.IsMem(centre))
        return false;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (const int e = ElementOf(mol, a); e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53)
            return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string copyName;
    try {
        copyName = SNNameChangedCopy(mol, all, {{sulfur, 8}}, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const size_t at = copyName.find("carbonyl)oxy");
    if (at == std::string::npos ||
        ThiocarbamateWordCount(copyName, "carbamo") + ThiocarbamateWordCount(copyName, "carbo") != 1)
        return false;
    name = copyName.substr(0, at) + "carbonyl)sulfanyl" + copyName.substr(at + std::string("carbonyl)oxy").size());
    return true;
}

// Whether every atom of an ester group ranks below the ester, so that the group's name cites
// them all as prefixes: carbons with hydrogen and halogens, ring atoms, and nitrogen, oxygen and
// sulfur off the rings that join carbons by single bonds (amines, ethers, acetals, sulfides).
// Carbonyl, imine and heteroatom-heteroatom groups belong to other classes.
bool EsterGroupBelowEster(const vrMolecule& mol, const vrSet& group)
{
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0 ||
            !(e == 1 || e == 6 || e == 7 || e == 8 || e == 16 || e == 9 || e == 17 || e == 35 || e == 53))
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int ex = ElementOf(mol, x);
            const bool hetero = e != 6 && e != 1, heteroX = ex != 6 && ex != 1;
            const bool ringBond =
                vrIsAtomInRing(mol, a) && vrIsAtomInRing(mol, x) && vrIsBondInRing(mol, vrBatch(mol, a, k));
            if ((hetero || heteroX) && !ringBond && (SNBondOrder(mol, vrBatch(mol, a, k)) != 1 || (hetero && heteroX)))
                return false;
        }
        if ((e == 7 || e == 8 || e == 16) && !vrIsAtomInRing(mol, a) && vrValence(mol, a) != (e == 7 ? 3 : 2))
            return false;
    }
    return true;
}

// The ester of a ring nitrogen's carbodithioic or carbothioic acid, named directly where the
// carboxylate road leaves the oxygen copy: the ester group's own name before the ring's word,
// with the letter of its atom where one chalcogen of each kind is present
// ("(1,2,4-oxadiazol-3-yl)methyl morpholine-4-carbodithioate", "4-methylpiperazine-1-...").
bool NameRingThiocarbamateEster(const vrMolecule& mol, const Centre& centre, std::string& name)
{
    int ringN = -1;
    for (int k = 0; k < vrNatch(mol, centre.carbon); ++k)
        if (const int x = vrAatch(mol, centre.carbon, k); ElementOf(mol, x) == 7)
            ringN = x;
    if (ringN < 0 || !vrIsAtomInRing(mol, ringN) || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    const int carbon = vrOtherAtom(mol, centre.single, centre.carbon, nullptr);
    vrSet core;
    for (const int a : {centre.carbon, centre.doubled, centre.single})
        core.SetMem(a);
    const vrSet group = vrPath_AA(mol, carbon, core);
    if (group.IsMem(ringN) || !EsterGroupBelowEster(mol, group))
        return false;
    const std::string ring = SNRingNitrogenAcylWord(
        mol, ringN, centre.carbon, centre.doubled,
        ElementOf(mol, centre.doubled) == 16 && ElementOf(mol, centre.single) == 16 ? "-carbodithioate"
                                                                                    : "-carbothioate");
    if (ring.empty())
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, carbon, core, SNFindBond(mol, centre.single, carbon)));
    if (!built)
        return false;
    std::string ester = built->GetStructureName();
    if (ester.empty() || ester[0] == '%')
        return false;
    if (ElementOf(mol, centre.doubled) != ElementOf(mol, centre.single)) {
        bool letters = !SNIsCompoundGroupWord(built.get(), ester);
        for (const char ch : ester)
            letters = letters && ch >= 'a' && ch <= 'z';
        ester = std::string("<i>") + (ElementOf(mol, centre.single) == 16 ? "S" : "O") + "</i>-" +
            (letters ? ester : "(" + ester + ")");
    }
    name = ester + " " + ring;
    return true;
}

// Whether the group on the centre's single-bonded chalcogen is substituted, and so a compound
// prefix after its locant ("S-(chloromethyl)").
bool SubstitutedEsterGroup(const vrMolecule& mol, const Centre& centre)
{
    const int carbon = vrOtherAtom(mol, centre.single, centre.carbon, nullptr);
    if (carbon < 0)
        return false;
    vrSet core;
    for (const int a : {centre.carbon, centre.doubled, centre.single})
        core.SetMem(a);
    SNNamedObject root(mol, &mol, nullptr);
    const std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, carbon, core, SNFindBond(mol, centre.single, carbon)));
    return built && SNIsCompoundGroupWord(built.get(), built->GetStructureName());
}

// The last space between words: a lambda's font tag ("1<font face=...>l</font>6-thiolan")
// holds a space of its own, which parts no words.
size_t LastWordSpace(const std::string& text)
{
    size_t space = std::string::npos;
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<')
            inTag = true;
        else if (text[i] == '>')
            inTag = false;
        else if (text[i] == ' ' && !inTag)
            space = i;
    }
    return space;
}

// The sulfur words of several dithiocarbamates from the name of the copy with oxygen for their
// sulfurs: the one carbamate ending is the last word's ("bis(diethylcarbamate)",
// "piperidine-1-carboxylate"); the others stand as "(dimethylcarbamoyl)oxy" prefixes or as the
// ester group "dimethylcarbamoyl", whose sulfur analogues are "(dimethylcarbamothioyl)sulfanyl"
// and "dimethylcarbamothioyl". The molecule may hold no other carbon doubly bound to a
// heteroatom off the rings, so that every carbamoyl or carbonyl word of the copy is one of these
// groups (a nitrile's "cyano" is no such word); a word left over ("carbonitrile") refuses.
bool DithiocarbamatesFromCopy(const vrMolecule& mol, int centres, const std::string& copy, std::string& name)
{
    int heteroDoubled = 0;
    for (int c = 0; c < mol.GetNA(); ++c)
        if (ElementOf(mol, c) == 6 && !vrIsAtomInRing(mol, c))
            for (int k = 0; k < vrNatch(mol, c); ++k)
                if (const int e = ElementOf(mol, vrAatch(mol, c, k));
                    e != 1 && e != 6 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
                    ++heteroDoubled;
    const size_t space = LastWordSpace(copy);
    if (heteroDoubled != centres || space == std::string::npos)
        return false;
    std::string head = copy.substr(0, space + 1), last = copy.substr(space + 1);
    // The ending: "carbamate" once in the last word, alone or closing a multiplied word.
    bool ended = false;
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"carbamate", "carbamodithioate"},
                                   std::pair<const char*, const char*>{"carboxylate", "carbodithioate"}}) {
        const size_t at = last.find(from);
        const std::string tail = at == std::string::npos ? std::string() : last.substr(at + std::string(from).size());
        if (at != std::string::npos && last.rfind(from) == at && (tail.empty() || tail == ")")) {
            last = last.substr(0, at) + to + tail;
            ended = true;
            break;
        }
    }
    if (!ended)
        return false;
    qk::str_replace_ip(head, "carbamoyl)oxy", "carbamothioyl)sulfanyl", qk::kMatchCase, false);
    qk::str_replace_ip(head, "carbonyl)oxy", "carbothioyl)sulfanyl", qk::kMatchCase, false);
    qk::str_replace_ip(head, "carbamoyl ", "carbamothioyl ", qk::kMatchCase, false);
    qk::str_replace_ip(head, "carbonyl ", "carbothioyl ", qk::kMatchCase, false);
    const std::string result = head + last;
    if (ThiocarbamateWordCount(result, "carbamo") !=
            ThiocarbamateWordCount(result, "carbamothioyl") + ThiocarbamateWordCount(result, "carbamodithioate") ||
        ThiocarbamateWordCount(result, "carbo") !=
            ThiocarbamateWordCount(result, "carbothioyl") + ThiocarbamateWordCount(result, "carbodithioate") ||
        ThiocarbamateWordCount(result, "carbamate") != 0)
        return false;
    name = result;
    return true;
}

}  // namespace

namespace {

// Alike S-esters of a ring's carbodithioic acid, R-S-C(=S)-N< with the nitrogen in the ring, on
// one group: the acid's word from its copy ("morpholine-4-carbodithioic acid") and the group's from
// the ester copy ("2-iodo-4-nitrophenyl morpholine-4-carbodithioate", "pyridine-2,6-diyl
// bis(morpholine-4-carbodithioate)"). False for other molecules.
bool RingDithiocarbamateEsters(const vrMolecule& mol, std::string& name)
{
    std::vector<int> sulfurs;
    vrSet units;
    std::string acid;
    for (int c = 0; c < mol.GetNA(); ++c) {
        Centre centre;
        if (!ReadCentre(mol, c, centre))
            continue;
        int ring = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x))
                ring = x;
        if (ring < 0 || ElementOf(mol, centre.doubled) != 16 || ElementOf(mol, centre.single) != 16 ||
            snatoms::HeavyNeighbourCount(mol, centre.single) != 2)
            return false;
        vrSet unit = vrPath_AA(mol, ring, vrMakeSet(c));
        unit.SetMem(c);
        unit.SetMem(centre.doubled);
        if (unit.Intersects(units) || unit.IsMem(centre.single))
            return false;
        vrSet acidAtoms = unit;
        acidAtoms.SetMem(centre.single);
        std::string word;
        try {
            word = SNNameChangedCopy(mol, acidAtoms, {}, true, &acidAtoms);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        if (!EndsWith(word, "carbodithioic acid") || word.find(' ') != word.size() - 5 ||
            (!acid.empty() && word != acid))
            return false;
        acid = word;
        units += unit;
        sulfurs.push_back(centre.single);
    }
    if (sulfurs.empty() || sulfurs.size() > 3)
        return false;
    const std::string group = SNLinkWordFromEsterCopy(mol, sulfurs, units);
    if (group.empty())
        return false;
    const std::string ester = acid.substr(0, acid.size() - std::string("ic acid").size()) + "ate";
    name = group + " " + (sulfurs.size() == 1 ? ester : (sulfurs.size() == 2 ? "bis(" : "tris(") + ester + ")");
    return true;
}

}  // namespace

bool SNNameThiocarbamate(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (NameThiocarbonateDiester(mol, name) || NameXanthateDisulfide(mol, name) || NameXanthatesOfPolyol(mol, name) ||
        NameXanthicAcidsOfPolyol(mol, name) || NameThiocarbonatePrefixFromCopy(mol, name))
        return true;
    Centre centre;
    int found = 0;
    SNElementChanges allSulfurs;
    bool allDithio = true;
    for (int c = 0; c < mol.GetNA(); ++c) {
        Centre candidate;
        if (ReadCentre(mol, c, candidate)) {
            centre = candidate;
            ++found;
            allDithio = allDithio && ElementOf(mol, candidate.doubled) == 16 && ElementOf(mol, candidate.single) == 16;
            allSulfurs.emplace_back(candidate.doubled, 8);
            allSulfurs.emplace_back(candidate.single, 8);
        }
    }
    if (found == 0)
        return NameDithiocarbamicAcid(mol, name);
    // Dithiocarbamates of one polyol take the carbamates' name with the sulfur ending
    // ("ethane-1,2-diyl bis(diethylcarbamodithioate)"); the carbamate road refuses what it cannot
    // name (other groups, unlike carbamates).
    if (found > 1) {
        vrSet all;
        all.FillRange(0, mol.GetNA() - 1);
        std::string carbamates;
        bool named = false;
        try {
            named = allDithio && SNNameCarbamate(*SNChangedCopy(mol, all, allSulfurs), carbamates);
        } catch (const SNException& e) {
            // The oxygen copy's refusal speaks of carbamates: the refusal below names the class;
            // the time limit stays what it is.
            if (e.m_code == 1240)
                throw;
            named = false;
        }
        if ((!named || !DithiocarbamatesFromCopy(mol, found, carbamates, name)) &&
            !(allDithio && RingDithiocarbamateEsters(mol, name)))
            ThrowSNUnsupported(kUnsupported);
        return true;
    }
    SNElementChanges oxygens;
    for (const int x : {centre.doubled, centre.single})
        if (ElementOf(mol, x) == 16)
            oxygens.emplace_back(x, 8);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string carbamate;
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> oxygenCopy = SNChangedCopy(mol, all, oxygens, &toCopy);
    bool carbamateNamed = false;
    {
        // With descriptors the oxygen copy is named with its own, turned where the oxygen ranks
        // a centre the other way than the sulfur did; the molecule's check compares the name.
        std::optional<SNStereoCopies> free;
        if (SNStereoCopies::Guarded() == &mol) {
            free.emplace(nullptr);
            if (!SNAlignCopyStereo(mol, *oxygenCopy, toCopy))
                free.reset();
        }
        carbamateNamed = SNNameCarbamate(*oxygenCopy, carbamate);
    }
    if (!carbamateNamed) {
        if (NameThiocarbamatePrefixFromCopy(mol, centre, oxygens, name) ||
            NameRingThiocarbamateEster(mol, centre, name) || RingDithiocarbamateEsters(mol, name))
            return true;
        ThrowSNUnsupported(kUnsupported);
    }
    const size_t space = LastWordSpace(carbamate);
    if (space == std::string::npos || (!EndsWith(carbamate, "carbamate") && !EndsWith(carbamate, "carboxylate")))
        ThrowSNUnsupported(kUnsupported);
    std::string ester = carbamate.substr(0, space);
    // On a ring nitrogen the carbamate is the ring's carboxylate ("piperidine-1-carboxylate"),
    // whose sulfur analogues end in "carbodithioate" and "carbothioate".
    const bool ring = EndsWith(carbamate, "carboxylate");
    const std::string word = ring
        ? carbamate.substr(space + 1, carbamate.size() - space - 1 - std::string("oxylate").size())
        : carbamate.substr(space + 1, carbamate.size() - space - 1 - std::string("ate").size());
    if (oxygens.size() == 2) {
        name = ester + " " + word + "odithioate";
        return true;
    }
    // One chalcogen of each kind: the ester group cites the atom it sits on, and a group name with
    // anything but letters is enclosed after the letter ("S-(2-chloroethyl)").
    bool letters = !ester.empty() && !SubstitutedEsterGroup(mol, centre);
    for (const char ch : ester)
        letters = letters && ch >= 'a' && ch <= 'z';
    if (!letters)
        ester = "(" + ester + ")";
    name = std::string("<i>") + (ElementOf(mol, centre.single) == 16 ? "S" : "O") + "</i>-" + ester + " " + word +
        "othioate";
    return true;
}
