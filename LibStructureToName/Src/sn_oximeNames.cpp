// Oximes by functional class nomenclature: the aldehyde or ketone the oximes came from, then
// "oxime" with its multiplier ("4-chlorobenzaldehyde oxime", "butane-2,3-dione dioxime"). The
// carbonyl compound is named from a stand-in copy with an oxygen in each oxime's nitrogen; the
// E/Z descriptors of the C=N bonds come from the molecule itself and stand in front of the whole
// name ("(<i>E</i>)-4-hydroxybenzaldehyde oxime", "(2<i>E</i>,3<i>E</i>)-..."). O-substituents
// stand between the parent and "oxime" ("propan-2-one O-methyl oxime").

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrMolecule.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::EndsWith;
using snatoms::HydrogenCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedOxime = "an oxime in this arrangement";
// A carbaldehyde's oxime carbon has no locant of its own for its E or Z among others.
const char* const kOximeWithoutLocant = "an oxime's E or Z without a locant to cite it at";
// A C=N whose carbon's two sides are alike but for their configuration (the oxime of a meso
// bicyclic ketone): its E or Z is ranked by the sides' R and S, which the name reader does not
// rank, so the letter would read back to no structure.
const char* const kOximeRankedByConfiguration =
    "an oxime's E or Z ranked only by the configuration of the ketone's two alike sides";

int Order(const vrMolecule& mol, int a, int b) { return SNBondOrder(mol, SNFindBond(mol, a, b)); }

// The carbonyl copy and the molecule are judged flat: their double bonds are all crossed, and a
// crossed bond of a ring (furan's) must not tell alike atoms apart, so stereo is disregarded
// with the isotopes.
constexpr unsigned kFlatCopyEquivalence =
    vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo;

struct Oxime {
    int carbon;
    int nitrogen;
    int oxygen;
    int group;  // the first carbon of the O-substituent, or -1
};

// Whether the oximes' letters, cited without locants, give one configuration: all alike, or two
// unsubstituted oximes on carbons the carbonyl copy cannot tell apart.
bool OximeLettersTellApart(const vrMolecule& copy, const std::vector<Oxime>& oximes, const std::vector<int>& toCopy,
                           const std::map<int, char>& letters)
{
    if (letters.size() != oximes.size() || letters.empty())
        return false;
    if (std::all_of(letters.begin(), letters.end(), [&](const auto& l) { return l.second == letters.begin()->second; }))
        return true;
    if (oximes.size() != 2 || oximes[0].group >= 0 || oximes[1].group >= 0)
        return false;
    const vrSymmetry* symmetry = copy.GetSymmetry(kFlatCopyEquivalence, 0);
    return symmetry && symmetry->IsAvailable() &&
        symmetry->AtomsEquivalentTo(toCopy[static_cast<size_t>(oximes[0].carbon)])
            .IsMem(toCopy[static_cast<size_t>(oximes[1].carbon)]);
}

// An open-chain oxygen, sulfur or nitrogen on single bonds to carbon (and hydrogen) alone: a
// hydroxy, amino, ether or sulfide link, which the carbonyl compound outranks and prefixes name.
bool IsJuniorLinkAtom(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    if ((e != 7 && e != 8 && e != 16) || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetMassNumber() != 0 ||
        vrSumOfBondOrdersToAtom(mol, a) != vrNatch(mol, a) || vrValence(mol, a) != (e == 7 ? 3 : 2))
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (const int x = vrAatch(mol, a, k); ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
            return false;
    return true;
}

// The atoms of an O-substituent from its first carbon: carbon, hydrogen, halogens, ring
// heteroatoms and the links above only, so that it holds no group that would outrank the
// carbonyl compound or need a name of its own (without juniorLinks, not those links either).
// Empty where it holds others.
vrSet OSubstituentAtoms(const vrMolecule& mol, int oxygen, int first, bool juniorLinks = true)
{
    vrSet barrier;
    barrier.SetMem(oxygen);
    const vrSet atoms = vrPath_AA(mol, first, barrier);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (ChargeOf(mol, a) != 0 ||
            (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53 && !IsParentHeteroatom(mol, a) &&
             (!juniorLinks || !IsJuniorLinkAtom(mol, a))))
            return vrSet();
    }
    return atoms;
}

// An acyl or carbamoyl group on the oxime oxygen whose acid holds carbon, hydrogen, halogens and
// ring heteroatoms only (on a carbamoyl's nitrogen as well): "O-acetyl", "O-(phenylcarbamoyl)".
bool IsOAcylGroup(const vrMolecule& mol, int oxygen, int carbon)
{
    if (vrIsAtomInRing(mol, carbon) || ChargeOf(mol, carbon) != 0 || vrNatch(mol, carbon) != 3)
        return false;
    int oxo = -1, other = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, carbon, k);
        if (x == oxygen)
            continue;
        if (ElementOf(mol, x) == 8 && Order(mol, carbon, x) == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0)
            oxo = x;
        else if (Order(mol, carbon, x) == 1)
            other = x;
    }
    if (oxo < 0 || other < 0)
        return false;
    if (ElementOf(mol, other) == 6)
        return !OSubstituentAtoms(mol, oxygen, other, false).IsEmpty();
    if (ElementOf(mol, other) != 7 || vrIsAtomInRing(mol, other) || ChargeOf(mol, other) != 0 ||
        vrValence(mol, other) != 3)
        return false;
    vrSet barrier;
    barrier.SetMem(carbon);
    const vrSet side = vrPath_AA(mol, other, barrier);
    for (int a = side.NextMem(-1); a >= 0; a = side.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (a != other &&
            (ChargeOf(mol, a) != 0 ||
             (e != 1 && e != 6 && e != 9 && e != 17 && e != 35 && e != 53 && !IsParentHeteroatom(mol, a))))
            return false;
    }
    return !side.IsMem(oxygen);
}

// A chain carbon of C(=N-O)-N with the amino nitrogen outside rings: an amidoxime, named as the
// amidine whose imino nitrogen carries the hydroxy or alkoxy group ("N'-hydroxyethanimidamide").
bool IsAmidoximeCarbon(const vrMolecule& mol, int carbon, int imino)
{
    if (vrIsAtomInRing(mol, carbon))
        return false;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int x = vrAatch(mol, carbon, k);
        if (x != imino && ElementOf(mol, x) == 7 && !vrIsAtomInRing(mol, x) && Order(mol, carbon, x) == 1)
            return true;
    }
    return false;
}

// How many oxygens are doubly bonded to a carbon in the molecule.
int CarbonylOxygenCount(const vrMolecule& mol)
{
    int count = 0;
    for (int o = 0; o < mol.GetNA(); ++o)
        if (ElementOf(mol, o) == 8 && vrNatch(mol, o) == 1 && ElementOf(mol, vrAatch(mol, o, 0)) == 6 &&
            Order(mol, o, vrAatch(mol, o, 0)) == 2)
            ++count;
    return count;
}

bool HasCarbonylOxygen(const vrMolecule& mol) { return CarbonylOxygenCount(mol) > 0; }

// C=N-OH or C=N-O-R with the nitrogen and oxygen outside rings, R a carbon group.
std::vector<Oxime> FindOximes(const vrMolecule& mol, bool juniorLinks)
{
    std::vector<Oxime> found;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) || vrNatch(mol, n) != 2)
            continue;
        int carbon = -1, oxygen = -1, group = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, n, k);
            if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 2)
                carbon = x;
            else if (ElementOf(mol, x) == 8 && Order(mol, n, x) == 1 && ChargeOf(mol, x) == 0 &&
                     !vrIsAtomInRing(mol, x)) {
                if (vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1) {
                    oxygen = x;
                } else if (vrNatch(mol, x) == 2) {
                    const int y = vrAatch(mol, x, 0) == n ? vrAatch(mol, x, 1) : vrAatch(mol, x, 0);
                    if (ElementOf(mol, y) == 6 && Order(mol, x, y) == 1 &&
                        (!OSubstituentAtoms(mol, x, y, juniorLinks).IsEmpty() || IsOAcylGroup(mol, x, y))) {
                        oxygen = x;
                        group = y;
                    }
                }
            }
        }
        if (carbon >= 0 && oxygen >= 0 && !IsAmidoximeCarbon(mol, carbon, n))
            found.push_back({carbon, n, oxygen, group});
    }
    return found;
}

// A carbonyl carbon with a singly bonded oxygen, nitrogen or halogen: an acid or its derivative.
// `open` asks for one outside rings whose nitrogen lies outside rings too (an acyl group on a ring
// nitrogen is a ketone's, "1-(piperidin-1-yl)ethan-1-one") and that is no O-acyl group on an
// oxygen of `skipped`.
bool IsAcidDerivativeCarbon(const vrMolecule& mol, int c, bool open, const vrSet& skipped)
{
    if (ElementOf(mol, c) != 6 || (open && (vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0)))
        return false;
    bool oxo = false, link = false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = ElementOf(mol, x);
        const int order = Order(mol, c, x);
        if (skipped.IsMem(x))
            return false;
        oxo = oxo || (e == 8 && order == 2 && (!open || vrNatch(mol, x) == 1));
        link = link ||
            (order == 1 &&
             (e == 8 || (e == 7 && !(open && vrIsAtomInRing(mol, x))) || e == 9 || e == 17 || e == 35 || e == 53));
    }
    return oxo && link;
}

bool HasAcidDerivativeCarbon(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c)
        if (IsAcidDerivativeCarbon(mol, c, false, vrSet()))
            return true;
    return false;
}

// A thioamide, thiourea or thiosemicarbazide carbon, C(=S)-N: an amide analogue, which outranks
// the oximes as the amides do.
bool HasThioamideCarbon(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0)
            continue;
        bool thioxo = false, amino = false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            thioxo = thioxo || (ElementOf(mol, x) == 16 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1);
            amino = amino || (ElementOf(mol, x) == 7 && Order(mol, c, x) == 1);
        }
        if (thioxo && amino)
            return true;
    }
    return false;
}

// A sulfur oxoacid group, S(=O)-OH or its anion: the acid outranks the oximes.
bool HasSulfurAcidGroup(const vrMolecule& mol)
{
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (ElementOf(mol, s) != 16)
            continue;
        bool oxo = false, hydroxy = false;
        for (int k = 0; k < vrNatch(mol, s); ++k) {
            const int x = vrAatch(mol, s, k);
            if (ElementOf(mol, x) != 8 || vrNatch(mol, x) != 1)
                continue;
            oxo = oxo || Order(mol, s, x) == 2;
            hydroxy = hydroxy || (Order(mol, s, x) == 1 && (HydrogenCount(mol, x) == 1 || ChargeOf(mol, x) < 0));
        }
        if (oxo && hydroxy)
            return true;
    }
    return false;
}

// An open-chain acid, ester, amide, hydroxamic acid or urea that is no oxime's O-acyl group.
bool HasOpenAcidDerivativeBesideOximes(const vrMolecule& mol, const vrSet& oximeOxygens)
{
    for (int c = 0; c < mol.GetNA(); ++c)
        if (IsAcidDerivativeCarbon(mol, c, true, oximeOxygens))
            return true;
    return false;
}

// A hydrazine unit, a hydrazone's among them: a semicarbazone or hydrazone road that names the
// carbonyl copy cites the oximes as hydroxyimino prefixes of its ylidene group.
bool HasHydrazoneUnit(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 7 && SNHydrazinePartner(mol, a) >= 0)
            return true;
    return false;
}

// The ylidene nitrogen of a hydrazone whose other nitrogen holds an acyl group
// ("N'-(...ylidene)furan-2-carbohydrazide"): the hydrazide outranks the oximes, which are then
// hydroxyimino prefixes of its ylidene group.
bool IsHydrazoneNitrogenOfAcylHydrazine(const vrMolecule& mol, int n)
{
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int m = vrAatch(mol, n, k);
        if (ElementOf(mol, m) != 7 || Order(mol, n, m) != 1 || vrIsAtomInRing(mol, m))
            continue;
        for (int j = 0; j < vrNatch(mol, m); ++j) {
            const int c = vrAatch(mol, m, j);
            if (c == n || ElementOf(mol, c) != 6 || Order(mol, m, c) != 1)
                continue;
            for (int i = 0; i < vrNatch(mol, c); ++i)
                if (ElementOf(mol, vrAatch(mol, c, i)) == 8 && Order(mol, c, vrAatch(mol, c, i)) == 2)
                    return true;
        }
    }
    return false;
}

bool IsDescriptor(vrCIPAtomType code) { return code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s; }

}  // namespace

// The carbonyl copy's systematic name with the descriptors its prefix words cite, where the
// molecule has a stereo element off the parent chain (`onChain`) besides the oximes: the copy
// keeps the molecule's descriptors, turned where its carbonyls rank them the other way, and its
// own front marker, whose elements the oxime name cites with the oximes', is taken off. Empty
// where no element lies off the chain; refused where the copy cannot keep them.
// `wordLocants` receives the locants (copy atom -> locant) of the copy's own numbering, which
// places its prefix words. With `multipliedUnits` the copy is named as alike units on a link.
template <typename OnChain>
std::string OximeCopyWithWordDescriptors(const vrMolecule& mol, vrStereoCIP& cip, const std::vector<Oxime>& oximes,
                                         const vrSet& kept, const SNElementChanges& changes, const vrSet& oximeBonds,
                                         const OnChain& onChain, std::map<int, SNLocant>& wordLocants,
                                         bool multipliedUnits = false)
{
    // Elements of an O-substituent (outside `kept`) are cited by its word.
    bool offAtom = false, offBond = false;
    for (int a = 0; a < mol.GetNA() && !offAtom; ++a)
        offAtom = IsDescriptor(cip.GetAtomStereo(a, true)) && !onChain(a) && kept.IsMem(a);
    for (int b = 0; b < mol.GetNB() && !offBond; ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        const vrBond* bond = mol.GetBond(b);
        offBond = (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b) &&
            !oximeBonds.IsMem(b) && !onChain(bond->GetAtom1()) && !onChain(bond->GetAtom2()) &&
            (kept.IsMem(bond->GetAtom1()) || kept.IsMem(bond->GetAtom2()));
    }
    if (!offAtom && !offBond)
        return {};
    vrSet within = kept;
    for (const Oxime& oxime : oximes)
        within.SetMem(oxime.nitrogen, false);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &toCopy);
    const SNStereoCopies free(nullptr);
    if (!SNAlignCopyStereo(mol, *copy, toCopy, &within)) {
        // An alkoxyimino prefix on the parent (a quinone dioxime's ether half) whose C=N is
        // ranked by the oxime's own C=N: the carbonyl copy cannot keep that geometry, but the
        // oxime's marker cites it at its locant, so only the O-group's elements need to hold.
        bool loosened = false;
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
            if (oximeBonds.IsMem(b) || !SNBondTakesDescriptor(mol, b) || SNBondOrder(mol, b) != 2 ||
                onChain(a1) == onChain(a2))
                continue;
            const int n = onChain(a1) ? a2 : a1;
            if (ElementOf(mol, n) == 7 && within.IsMem(n)) {
                within.SetMem(n, false);
                loosened = true;
            }
        }
        if (!loosened || !SNAlignCopyStereo(mol, *copy, toCopy, &within))
            ThrowSNUnsupported(kUnsupportedOxime);
    }
    // A double bond off the chain (the hydroxyimino prefix beside a ring oxime) is cited at its
    // word even where it is the copy's lone element: in front of the name, beside the oxime's
    // letter, it would have no locant to tell the two apart. A lone centre keeps the one marker.
    // So is a centre of the O-group of an alkoxyimino prefix: in front it would stand before
    // the parent, away from its word.
    bool oGroupCentre = false;
    if (offAtom && !offBond) {
        vrSet oGroups;
        for (const Oxime& ether : FindOximes(mol, true))
            if (ether.group >= 0 && std::none_of(oximes.begin(), oximes.end(), [&](const Oxime& o) {
                    return o.nitrogen == ether.nitrogen;
                }))
                oGroups += OSubstituentAtoms(mol, ether.oxygen, ether.group);
        for (int a = oGroups.NextMem(-1); a >= 0 && !oGroupCentre; a = oGroups.NextMem(a))
            oGroupCentre = IsDescriptor(cip.GetAtomStereo(a, true)) && !onChain(a);
    }
    std::optional<SNAcylCopyEmbedsStereo> embeds;
    if (offBond || oGroupCentre)
        embeds.emplace(copy.get());
    std::string name = SNNameCopy(*copy, false, multipliedUnits);
    // A copy whose ether oximes its own road names as the dione's oxime ("...-1,4-dione
    // O-methyl 1-oxime"): the compound cites them as alkoxyimino prefixes, as its direct name does.
    if (EndsWith(name, "oxime")) {
        const SNRetainedNamesOff off;
        SNNamedObject direct(*copy, copy.get(), nullptr);
        name = direct.GetStructureName(false, nullptr, nullptr, nullptr);
    }
    if (name.empty() || name[0] == '%' || name.find("<i>") == std::string::npos)
        ThrowSNUnsupported(kUnsupportedOxime);
    {
        const SNRetainedNamesOff off;
        SNNamedObject numbered(*copy, copy.get(), nullptr);
        numbered.GetStructureName(false, nullptr, nullptr, nullptr);
        for (int a = 0; a < copy->GetNA(); ++a)
            wordLocants[a] = numbered.GetAtomLocant(a);
    }
    // The marker in front cites the chain's elements, which the oxime's marker cites.
    const size_t end = name.find(")-");
    if (name[0] == '(' && end != std::string::npos && name.find('(', 1) > end && name.find("<i>") < end)
        return name.substr(end + 2);
    // A copy whose descriptors all stand in its prefix words has no front marker to take off.
    if (offBond || SNNameCitesEveryDescriptor(*copy, name))
        return name;
    ThrowSNUnsupported(kUnsupportedOxime);
}

namespace {

// Of the numberings the flat copy leaves tied (a symmetric ketone), the one that gives the
// molecule's descriptors the lower locants, Z, E, R, r, S and s in turn, as a parent's own stereo
// rule does; null where the copy's first numbering stands.
const SNHydrideNumberingChoice* OximeCopyNumbering(const SNNamedObject& named, const vrMolecule& prepared,
                                                   const std::vector<int>& toCopy,
                                                   const std::function<SNNamedObject&()>& wholeObject)
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    const SNNumberingChoices& choices = parent.GetNumberingChoices();
    if (choices.size() < 2)
        return nullptr;
    vrStereoCIP& cip = wholeObject().GetOrigCIP();
    const vrSet chain = parent.GetAllChainAtoms();
    auto copyOf = [&](int atom) {
        return atom >= 0 && atom < static_cast<int>(toCopy.size()) ? toCopy[static_cast<size_t>(atom)] : -1;
    };
    // Each element by its rank and the copy atom that locates it.
    std::vector<std::pair<int, int>> elements;
    for (int b = 0; b < prepared.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (code != vrCIPBondTypes::Z && code != vrCIPBondTypes::E)
            continue;
        const int one = copyOf(prepared.GetBond(b)->GetAtom1()), two = copyOf(prepared.GetBond(b)->GetAtom2());
        const int at = chain.IsMem(one) ? one : chain.IsMem(two) ? two : -1;
        if (at >= 0)
            elements.emplace_back(code == vrCIPBondTypes::Z ? 0 : 1, at);
    }
    for (int a = 0; a < prepared.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        const int rank = code == vrCIPAtomTypes::R ? 2
            : code == vrCIPAtomTypes::r            ? 3
            : code == vrCIPAtomTypes::S            ? 4
            : code == vrCIPAtomTypes::s            ? 5
                                                   : -1;
        if (rank >= 0 && chain.IsMem(copyOf(a)))
            elements.emplace_back(rank, copyOf(a));
    }
    if (elements.empty())
        return nullptr;
    const SNHydrideNumberingChoice* best = nullptr;
    std::vector<std::vector<SNLocant>> bestKey;
    for (const SNHydrideNumberingChoice& choice : choices) {
        std::vector<std::vector<SNLocant>> key(6);
        for (const auto& [rank, atom] : elements)
            key[static_cast<size_t>(rank)].push_back(choice.GetAtomLocant(parent, atom));
        for (std::vector<SNLocant>& list : key)
            std::sort(list.begin(), list.end());
        if (!best || key < bestKey) {
            best = &choice;
            bestKey = std::move(key);
        }
    }
    return best;
}

}  // namespace

bool SNHasRetainedOximeKetoneStem(const std::string& parent)
{
    for (const char* stem : {"acetophenon", "benzophenon", "biacetyl", "chalcon", "benzil", "propiophenon"})
        if (parent.find(stem) != std::string::npos)
            return true;
    return false;
}

bool SNOximeOSubstituentNeedsEnclosing(const std::string& groupName)
{
    const unsigned char first = groupName.empty() ? 0 : static_cast<unsigned char>(groupName[0]);
    return (first < 0x80 && std::isdigit(first)) || groupName.rfind("<i>", 0) == 0 ||
        groupName.find_first_of("([{") != std::string::npos;
}

namespace {

// An imino nitrogen =N-O-C(=O)R: the alcohol half of an ester.
bool IsOAcylOximeNitrogen(const vrMolecule& mol, int n)
{
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int o = vrAatch(mol, n, k);
        if (ElementOf(mol, o) != 8 || Order(mol, n, o) != 1 || vrNatch(mol, o) != 2 || ChargeOf(mol, o) != 0)
            continue;
        const int c = vrOtherAtom(mol, o, n, nullptr);
        if (ElementOf(mol, c) != 6 || Order(mol, o, c) != 1)
            continue;
        for (int j = 0; j < vrNatch(mol, c); ++j) {
            const int x = vrAatch(mol, c, j);
            if (ElementOf(mol, x) == 8 && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1)
                return true;
        }
    }
    return false;
}

// An imino nitrogen C=N-C(=O)R of an acyl group on it: the amide's nitrogen.
bool IsAcylImineNitrogen(const vrMolecule& mol, int n, int imineCarbon)
{
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int c = vrAatch(mol, n, k);
        if (c == imineCarbon || ElementOf(mol, c) != 6 || Order(mol, n, c) != 1)
            continue;
        for (int j = 0; j < vrNatch(mol, c); ++j) {
            const int x = vrAatch(mol, c, j);
            if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && Order(mol, c, x) == 2 && vrNatch(mol, x) == 1)
                return true;
        }
    }
    return false;
}

// An uncharged imine C=N-H or C=N-C whose carbon is a ring's, or a chain carbon with no
// heteroatom but that nitrogen: no acid derivative, which the carbonyl copy would name as its
// parent.
bool IsPrefixImine(const vrMolecule& mol, int carbon, int n)
{
    if (ChargeOf(mol, n) != 0 || vrNatch(mol, n) > 2)
        return false;
    const int other = vrNatch(mol, n) == 2 ? vrOtherAtom(mol, n, carbon, nullptr) : -1;
    if (other >= 0 && (ElementOf(mol, other) != 6 || Order(mol, n, other) != 1))
        return false;
    if (vrIsAtomInRing(mol, carbon))
        return true;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int y = vrAatch(mol, carbon, k);
        if (y != n && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
            return false;
    }
    return true;
}

// The carbon of an open-chain N=C=O or N=C=S, uncharged.
bool IsIsocyanateCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 2 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c))
        return false;
    bool nitrogen = false, chalcogen = false;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, c, k);
        if (Order(mol, c, x) != 2 || ChargeOf(mol, x) != 0)
            return false;
        nitrogen = nitrogen || ElementOf(mol, x) == 7;
        chalcogen = chalcogen || ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && vrNatch(mol, x) == 1);
    }
    return nitrogen && chalcogen;
}

// An imino nitrogen =N-O-C of an oxime ether, its oxygen outside rings.
bool IsOximeEtherNitrogen(const vrMolecule& mol, int n)
{
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int o = vrAatch(mol, n, k);
        if (ElementOf(mol, o) == 8 && Order(mol, n, o) == 1 && vrNatch(mol, o) == 2 && ChargeOf(mol, o) == 0 &&
            !vrIsAtomInRing(mol, o)) {
            const int c = vrOtherAtom(mol, o, n, nullptr);
            return c >= 0 && ElementOf(mol, c) == 6 && Order(mol, o, c) == 1 && !IsOAcylOximeNitrogen(mol, n);
        }
    }
    return false;
}

// The halogen singly bonded to an oxime's carbon, or -1.
int HalogenOnOximeCarbon(const vrMolecule& mol, const Oxime& oxime)
{
    for (int k = 0; k < vrNatch(mol, oxime.carbon); ++k) {
        const int x = vrAatch(mol, oxime.carbon, k);
        // Astatine is left to the other roads.
        if (const int e = ElementOf(mol, x); IsHalogenElement(e) && e != 85 && Order(mol, oxime.carbon, x) == 1)
            return x;
    }
    return -1;
}

// The front marker of a name ("(2<i>R</i>)-" of "(2<i>R</i>)-2-chloropropanoic acid"), taken
// off it; empty where the name has none.
std::string TakeFrontMarker(std::string& name)
{
    const size_t end = name.find(")-");
    if (name.empty() || name[0] != '(' || end == std::string::npos || name.find('(', 1) < end || name.find("<i>") > end)
        return {};
    std::string marker = name.substr(0, end + 2);
    name.erase(0, end + 2);
    return marker;
}

// A hydroximoyl halide, C(X)=N-OH: the imidoyl halide outranks ketones, so the acid halide the
// oxime nitrogen's oxygen would make is named, its "oyl" or "carbonyl" turned into "imidoyl" or
// "carboximidoyl" and the hydroxy group cited among its prefixes as an N-prefix
// ("N-hydroxy-2-oxo-2-phenylethanimidoyl chloride"). Its C=N's E or Z stands in front, with the
// descriptors the halide's own name cites there; those of its prefixes stand in their words
// ("(1<i>Z</i>,2<i>R</i>)-2-chloro-<i>N</i>-hydroxypropanimidoyl chloride"). False where the
// halide's name is not of that form (a senior group beside it), for the other roads.
bool NameHydroximoylHalide(const vrMolecule& prepared, const Oxime& oxime, int halogen, std::string& name)
{
    vrSet kept;
    kept.FillRange(0, prepared.GetNA() - 1);
    kept.SetMem(oxime.oxygen, false);
    SNNamedObject whole(prepared, &prepared, nullptr);
    vrStereoCIP& cip = whole.GetOrigCIP();
    const int bond = SNFindBond(prepared, oxime.carbon, oxime.nitrogen);
    // Elements other than the oxime's own: given ones are cited by the copies' names; open ones
    // beside a given oxime letter ask for its locant where the letter would not tell its bond.
    bool givenOthers = false, openBonds = false;
    vrCIPBondType oximeCode = vrCIPBondTypes::None;
    for (int a = 0; a < prepared.GetNA(); ++a)
        givenOthers = givenOthers || IsDescriptor(cip.GetAtomStereo(a, true));
    for (int b = 0; b < prepared.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(prepared, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        const bool given = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        if (b == bond)
            oximeCode = given ? code : vrCIPBondTypes::None;
        else {
            givenOthers = givenOthers || given;
            openBonds = openBonds || code == vrCIPBondTypes::UnspecifiedCrossed ||
                code == vrCIPBondTypes::UnspecifiedCorresponding;
        }
    }
    // The halide and the free acid, with the molecule's descriptors where it has others: their
    // names cite them as the imidoyl halide's own.
    vrSet within = kept;
    within.SetMem(oxime.nitrogen, false);
    within.SetMem(halogen, false);
    const auto stand = [&](const SNElementChanges& changes) {
        std::vector<int> toCopy;
        std::unique_ptr<vrMolecule> copy = SNChangedCopy(prepared, kept, changes, &toCopy);
        if (!givenOthers)
            return SNWithoutStereo(*copy);
        const SNStereoCopies free(nullptr);
        if (!SNAlignCopyStereo(prepared, *copy, toCopy, &within))
            ThrowSNUnsupported(kUnsupportedOxime);
        return copy;
    };
    const std::unique_ptr<vrMolecule> copy = stand({{oxime.nitrogen, 8}});
    std::string word;
    {
        const SNRetainedNamesOff off;
        word = SNNameCopy(*copy, false);
    }
    if (word.empty() || word[0] == '%')
        return false;
    std::string front = TakeFrontMarker(word);
    const size_t space = word.rfind(' ');
    if (space == std::string::npos || word.find(' ') != space)
        return false;
    const std::string halide = word.substr(space);
    if (halide != " fluoride" && halide != " chloride" && halide != " bromide" && halide != " iodide")
        return false;
    std::string stem = word.substr(0, space);
    bool onRing = false;
    for (int k = 0; k < vrNatch(prepared, oxime.carbon); ++k)
        onRing = onRing || vrIsAtomInRing(prepared, vrAatch(prepared, oxime.carbon, k));
    // A ring's acyl word is "carbonyl", or the retained "benzoyl", whose imino form is not.
    if (onRing && EndsWith(stem, "benzoyl"))
        stem = stem.substr(0, stem.size() - 7) + "benzenecarboximidoyl";
    else if (onRing && !EndsWith(stem, "carbonyl"))
        return false;
    else if (EndsWith(stem, "carbonyl"))
        stem = stem.substr(0, stem.size() - 8) + "carboximidoyl";
    else if (EndsWith(stem, "oyl") && !EndsWith(stem, "thioyl"))
        stem = stem.substr(0, stem.size() - 3) + "imidoyl";
    else
        return false;
    // The oxime's letter in front: beside located descriptors, or open double bonds, at the
    // chain's locant 1, its carbon; a ring's carboximidoyl carbon has no locant to give it.
    const bool chain = !EndsWith(stem, "carboximidoyl");
    const bool located = front.size() > 2 && std::isdigit(static_cast<unsigned char>(front[1]));
    std::string marker = front;
    if (oximeCode == vrCIPBondTypes::E || oximeCode == vrCIPBondTypes::Z) {
        const std::string letter = GetBondStereoString(oximeCode);
        if (located || (front.empty() && openBonds)) {
            if (!chain)
                ThrowSNUnsupported(kUnsupportedOxime);
            marker = front.empty() ? "(1" + letter + ")-" : "(1" + letter + "," + front.substr(1);
        } else if (front.empty())
            marker = "(" + letter + ")-";
        else {
            // One unlocated centre: the atom's letter first ("(<i>R</i>,<i>Z</i>)-"); beside an
            // unlocated double bond's letter neither would tell its bond.
            if (openBonds || front.find("<i>E</i>") != std::string::npos || front.find("<i>Z</i>") != std::string::npos)
                ThrowSNUnsupported(kUnsupportedOxime);
            marker = front.substr(0, front.size() - 2) + "," + letter + ")-";
        }
    }
    // One halide word: the oxime carbon is the copy's only acid halide carbon.
    const std::string imidoyl = stem + halide;
    // The prefixes are read from the free acid, whose direct naming cites those of the halide.
    const std::unique_ptr<vrMolecule> acid = stand({{oxime.nitrogen, 8}, {halogen, 8}});
    vrSet barrier;
    barrier.SetMem(oxime.nitrogen);
    name = marker +
        SNNameWithNPrefixes(prepared, oxime.nitrogen, {oxime.oxygen}, barrier, *acid, false, imidoyl,
                            kUnsupportedOxime);
    if (givenOthers && !SNNameCitesEveryDescriptor(prepared, name))
        ThrowSNUnsupported(kUnsupportedOxime);
    return true;
}

// Whether a link between alike hydroximoyl halide units holds only what those acid halides
// outrank and name as prefixes: no acid-family carbon, no other acid or charge but a nitro group's.
bool IsPlainHalideLink(const vrMolecule& mol, const vrSet& link)
{
    for (int a = link.NextMem(-1); a >= 0; a = link.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
        if (mol.GetAtom(a)->GetMassNumber() != 0 || mol.GetAtom(a)->GetRadical() != 0)
            return false;
        if (e != 1 && e != 6 && e != 7 && e != 8 && e != 16 && !IsHalogenElement(e))
            return false;
        if (e == 16 && !vrIsAtomInRing(mol, a) && vrValence(mol, a) != 2)
            return false;
        if (e != 6)
            continue;
        bool multiple = false, single = false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int ex = ElementOf(mol, x);
            if (ex == 1 || ex == 6 || vrIsAtomInRing(mol, x))
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            multiple = multiple || order > 1;
            single = single || order == 1;
        }
        if (multiple && single && !vrIsAtomInRing(mol, a))
            return false;
    }
    return true;
}

// Alike hydroximoyl halides on alike keto groups, R-C(=O)-C(X)=N-OH, with their R one link: the
// link multiplies the units, each the halide of 2-oxoethanimidic acid with its N-hydroxy prefix
// ("2,2'-(1,4-phenylene)bis(<i>N</i>-hydroxy-2-oxoethanimidoyl chloride)"). A molecule with
// other descriptors, or with unlike letters on the units' C=N bonds, is left to the other roads.
bool NameAlikeHydroximoylHalides(const vrMolecule& mol, const std::vector<Oxime>& oximes, std::string& name)
{
    if (oximes.size() < 2 || oximes.size() > 3 || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    vrSet units, attach, starts;
    int element = 0;
    for (const Oxime& oxime : oximes) {
        const int halogen = oxime.group < 0 ? HalogenOnOximeCarbon(mol, oxime) : -1;
        if (halogen < 0 || (element != 0 && ElementOf(mol, halogen) != element) || vrNatch(mol, oxime.carbon) != 3 ||
            snatoms::HeavyNeighbourCount(mol, oxime.oxygen) != 1)
            return false;
        element = ElementOf(mol, halogen);
        int acyl = -1;
        for (int k = 0; k < 3; ++k)
            if (const int x = vrAatch(mol, oxime.carbon, k); x != halogen && x != oxime.nitrogen)
                acyl = x;
        if (acyl < 0 || ElementOf(mol, acyl) != 6 || vrIsAtomInRing(mol, acyl) || vrNatch(mol, acyl) != 3 ||
            mol.GetAtom(acyl)->GetCharge() != 0)
            return false;
        int oxo = -1, from = -1;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, acyl, k);
            if (x == oxime.carbon)
                continue;
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, acyl, k)) == 2 && vrNatch(mol, x) == 1)
                oxo = x;
            else if (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, acyl, k)) == 1)
                from = x;
        }
        if (oxo < 0 || from < 0)
            return false;
        for (int a : {oxime.carbon, oxime.nitrogen, oxime.oxygen, halogen, oxo})
            units.SetMem(a);
        attach.SetMem(acyl);
        starts.SetMem(from);
    }
    const int first = starts.NextMem(-1);
    const vrSet barrier = units + attach;
    const vrSet link = vrPath_AA(mol, first, barrier);
    if (!link.Contains(starts) || link.Count() + barrier.Count() != mol.GetNA() || !IsPlainHalideLink(mol, link))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    const int count = static_cast<int>(oximes.size());
    // The units' C=N letters, where they are the molecule's only descriptors and alike: each at
    // its unit's locant 1 ("(1<i>Z</i>,1'<i>Z</i>)-").
    std::string marker;
    if (SNHasStereoDescriptors(root)) {
        vrStereoCIP& cip = root.GetOrigCIP();
        for (int a = 0; a < mol.GetNA(); ++a)
            if (IsDescriptor(cip.GetAtomStereo(a, true)))
                return false;
        vrSet oximeBonds;
        for (const Oxime& oxime : oximes)
            oximeBonds.SetMem(SNFindBond(mol, oxime.carbon, oxime.nitrogen));
        vrCIPBondType letter = vrCIPBondTypes::None;
        for (int b = 0; b < mol.GetNB(); ++b) {
            if (!SNBondTakesDescriptor(mol, b))
                continue;
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            const bool given = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
            if (oximeBonds.IsMem(b) ? !given || (letter != vrCIPBondTypes::None && code != letter) : given)
                return false;
            if (oximeBonds.IsMem(b))
                letter = code;
        }
        for (int i = 0; i < count; ++i)
            marker += std::string(i ? "," : "(") + "1" + std::string(static_cast<size_t>(i), '\'') +
                GetBondStereoString(letter);
        marker += ")-";
    }
    std::string linkName;
    bool enclose = true;
    try {
        int firstAcyl = -1;
        for (int k = 0; k < vrNatch(mol, first); ++k)
            if (attach.IsMem(vrAatch(mol, first, k)))
                firstAcyl = vrAatch(mol, first, k);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, first, barrier, SNFindBond(mol, firstAcyl, first)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (group && group->GetFreeValenceCount() == count) {
            linkName = group->GetStructureName(false, nullptr, nullptr, nullptr);
            enclose = group->HasSubstituents() || linkName.find_first_of("0123456789(") != std::string::npos;
        }
    } catch (const SNException& e) {
        // Alike ring units about a centre: the composite form below.
        if (e.m_code == 1240)
            throw;
        linkName.clear();
    }
    if (linkName.empty() && count == 2) {
        vrSet others;
        others.FillRange(0, mol.GetNA() - 1);
        others -= link;
        others -= attach;
        if (!SNCompositeLinkName(mol, attach, others, linkName))
            linkName.clear();
        enclose = true;
    }
    if (linkName.empty() || linkName[0] == '%')
        return false;
    const std::string halide = element == 9 ? "fluoride"
        : element == 17                     ? "chloride"
        : element == 35                     ? "bromide"
                                            : "iodide";
    std::string locants;
    for (int i = 0; i < count; ++i)
        locants += std::string(i ? "," : "") + "2" + std::string(static_cast<size_t>(i), '\'');
    name = marker + locants + "-" + (enclose ? "(" + linkName + ")" : linkName) + GetKisMultiplicityPrefix(count) +
        "(<i>N</i>-hydroxy-2-oxoethanimidoyl " + halide + ")";
    return true;
}

// Whether a link between alike imine units holds only what the imines outrank and name as
// prefixes: carbon and halogens, ring heteroatoms, ether oxygens and sulfides, nitro groups, with
// no carbon doubly bonded to a heteroatom off its rings.
bool IsPlainImineLink(const vrMolecule& mol, const vrSet& link, const vrSet& oximeOxygens)
{
    for (int a = link.NextMem(-1); a >= 0; a = link.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetMassNumber() != 0 || mol.GetAtom(a)->GetRadical() != 0)
            return false;
        if (snatoms::IsChargedNitroAtom(mol, a) || oximeOxygens.IsMem(a))
            continue;
        if (mol.GetAtom(a)->GetCharge() != 0)
            return false;
        if (e == 1 || IsHalogenElement(e))
            continue;
        if (e == 6) {
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                const int ex = ElementOf(mol, x);
                if (ex != 1 && ex != 6 && SNBondOrder(mol, vrBatch(mol, a, k)) != 1 &&
                    !(vrIsAtomInRing(mol, a) && vrIsAtomInRing(mol, x)))
                    return false;
            }
            continue;
        }
        if (vrIsAtomInRing(mol, a) && (e == 7 || e == 8 || e == 16))
            continue;
        if ((e == 8 || e == 16) && vrNatch(mol, a) == 2 && vrSumOfBondOrdersToAtom(mol, a) == 2 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6 && ElementOf(mol, vrAatch(mol, a, 1)) == 6)
            continue;
        return false;
    }
    return true;
}

// Oxime ethers of alike carbonyl units whose O-substituent is one link between them: no one
// carbonyl compound holds them all, so the units are the imines on the link's oxy ends
// ("<i>N</i>,<i>N</i>'-(hexane-1,6-diylbis(oxy))di(cyclohexanimine)"). False where the molecule
// is not of that form or carries stereo descriptors.
bool NameLinkedOximeEthers(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    std::vector<std::pair<int, int>> ends;  // imine nitrogen, its oxygen
    vrSet nitrogens, oxygens;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) || vrNatch(mol, n) != 2)
            continue;
        int carbon = -1, oxygen = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, n, k);
            if (ElementOf(mol, x) == 6 && Order(mol, n, x) == 2)
                carbon = x;
            else if (ElementOf(mol, x) == 8 && Order(mol, n, x) == 1 && ChargeOf(mol, x) == 0 &&
                     !vrIsAtomInRing(mol, x) && vrNatch(mol, x) == 2)
                oxygen = x;
        }
        if (carbon < 0 || oxygen < 0)
            continue;
        const int y = vrOtherAtom(mol, oxygen, n, nullptr);
        if (y < 0 || ElementOf(mol, y) != 6 || Order(mol, oxygen, y) != 1)
            return false;
        ends.emplace_back(n, oxygen);
        nitrogens.SetMem(n);
        oxygens.SetMem(oxygen);
    }
    const int count = static_cast<int>(ends.size());
    if (count < 2 || count > 3)
        return false;
    const vrSet link = vrPath_AA(mol, ends[0].second, nitrogens);
    if (!link.Contains(oxygens) || link.Intersects(nitrogens) || !IsPlainImineLink(mol, link, oxygens))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    if (SNHasStereoDescriptors(root))
        return false;
    // Each unit, its nitrogen an NH, is named on its own; all must be one imine word.
    std::string unit;
    int covered = link.Count();
    for (const auto& [n, oxygen] : ends) {
        const vrSet atoms = vrPath_AA(mol, n, oxygens);
        if (atoms.Intersects(link) || (atoms & nitrogens).Count() != 1)
            return false;
        covered += atoms.Count();
        const std::string word = SNNameChangedCopyOrEmpty(mol, atoms, {}, false);
        if (word.empty() || word[0] == '%' || word.find(' ') != std::string::npos || !EndsWith(word, "imine") ||
            EndsWith(word, "diimine") || (!unit.empty() && word != unit))
            return false;
        unit = word;
    }
    if (covered != mol.GetNA())
        return false;
    // A substituted unit is a compound word, multiplied by "bis" in its own marks
    // ("bis(1-phenylmethanimine)", not "diphenylmethanimine"), as the parent's own rule says.
    bool compoundUnit = false;
    try {
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, vrPath_AA(mol, ends[0].first, oxygens));
        const SNRetainedNamesOff off;
        SNNamedObject named(*copy, copy.get(), nullptr);
        SNNameOnAnyParent(named, false);
        compoundUnit = named.GetParentBaseChain().UseKisMultiplicityPrefix();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    std::string linkName;
    bool enclose = true;
    // Two oxy ends are named with the link ("hexane-1,6-diylbis(oxy)"); where the substituent
    // names give no oxy ends (three of them, or two on one ring), they are cited after the
    // link's own word ("benzene-1,3,5-triyltris(oxy)", "(2-nitro-1,3-phenylene)bis(oxy)").
    for (const bool oxyEnds : {true, false}) {
        if (oxyEnds && count != 2)
            continue;
        const int first = oxyEnds ? ends[0].second : vrOtherAtom(mol, ends[0].second, ends[0].first, nullptr);
        const int from = oxyEnds ? ends[0].first : ends[0].second;
        try {
            std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
                &root, first, oxyEnds ? nitrogens : nitrogens + oxygens, SNFindBond(mol, from, first)));
            auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
            if (!group || group->GetFreeValenceCount() != count)
                continue;
            std::string word = group->GetStructureName(false, nullptr, nullptr, nullptr);
            if (word.empty() || word[0] == '%')
                continue;
            const bool substituted = group->HasSubstituents();
            if (!oxyEnds)
                word = (substituted ? "(" + word + ")" : word) + GetKisMultiplicityPrefix(count) + "(oxy)";
            linkName = word;
            enclose = substituted || word.find_first_of("0123456789(") != std::string::npos;
            break;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
    }
    // A ring link the substituent names take on no end: named from its polyol
    // ("(2-nitro-1,3-phenylene)bis(oxy)").
    if (linkName.empty())
        try {
            const std::string word = SNRingPolyolGroupName(mol, link - oxygens, oxygens);
            const bool bare = word.find_first_of("0123456789(") == std::string::npos;
            linkName = (bare ? word : "(" + word + ")") + GetKisMultiplicityPrefix(count) + "(oxy)";
            enclose = true;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
    if (linkName.empty() || linkName[0] == '%')
        return false;
    std::string locants;
    for (int i = 0; i < count; ++i)
        locants += std::string(i ? "," : "") + "<i>N</i>" + std::string(static_cast<size_t>(i), '\'');
    const bool encloseUnit = compoundUnit || unit.find_first_of("0123456789(-,[<") != std::string::npos;
    name = locants + "-" + (enclose ? "(" + linkName + ")" : linkName) +
        (encloseUnit ? GetKisMultiplicityPrefix(count) + "(" + unit + ")" : GetMultiplicityPrefix(count, false) + unit);
    return true;
}

bool NameOximesOf(const vrMolecule& prepared, const std::vector<Oxime>& oximes, const vrSet& allCarbons, bool retry,
                  std::string& name);

}  // namespace

namespace {

// Whether the carbonyl copy is named on the finder's multiplied parent (set for the molecule's
// own road), and whether the copy was named on one.
thread_local bool g_oximeUnitsHandedOver = false;
thread_local bool g_oximeUnitsTaken = false;

bool NameOximes(const vrMolecule& prepared, std::string& name);

}  // namespace

bool SNNameOxime(const vrMolecule& prepared, std::string& name)
{
    // Alike carbonyl units are the finder's multiplied parent, as where the carbonyl compound is
    // named itself. Where the units' name does not come through, the molecule is named as before.
    struct Restore {
        bool handedOver = g_oximeUnitsHandedOver, taken = g_oximeUnitsTaken;
        ~Restore() { g_oximeUnitsHandedOver = handedOver, g_oximeUnitsTaken = taken; }
    } restore;
    g_oximeUnitsHandedOver = true;
    g_oximeUnitsTaken = false;
    try {
        if (NameOximes(prepared, name))
            return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240 || !g_oximeUnitsTaken)
            throw;
    }
    if (!g_oximeUnitsTaken)
        return false;
    name.clear();
    g_oximeUnitsHandedOver = false;
    return NameOximes(prepared, name);
}

namespace {

bool NameOximes(const vrMolecule& prepared, std::string& name)
{
    // An O-substituent with hydroxy, amino, ether or sulfide links is taken only on a lone oxime
    // with no other carbonyl group: beside those the oxime stays the prefix it was
    // ("4-(((...)oxy)imino)cyclohexa-2,5-dien-1-one oxime").
    std::vector<Oxime> oximes = FindOximes(prepared, false);
    if (oximes.empty() && !HasCarbonylOxygen(prepared))
        if (std::vector<Oxime> linked = FindOximes(prepared, true); linked.size() == 1)
            oximes = std::move(linked);
    if (oximes.empty())
        return NameLinkedOximeEthers(prepared, name);
    // A carbohydrazide outranks the oximes, which are its hydroxyimino prefixes: the hydrazide's
    // road names the molecule, where the carbonyl compound's name would have no prefix for it.
    if (SNCarbohydrazideCarbons(prepared).Count() > 0)
        return false;
    if (const int halogen = oximes.size() == 1 && oximes[0].group < 0 ? HalogenOnOximeCarbon(prepared, oximes[0]) : -1;
        halogen >= 0 && NameHydroximoylHalide(prepared, oximes[0], halogen, name))
        return true;
    if (NameAlikeHydroximoylHalides(prepared, oximes, name))
        return true;
    vrSet oximeCarbons;
    for (const Oxime& oxime : oximes)
        oximeCarbons.SetMem(oxime.carbon);
    return NameOximesOf(prepared, oximes, oximeCarbons, true, name);
}

}  // namespace

namespace {

// Whether every C=N-O of the molecule is a bare oxime's, its oxygen a hydroxy group.
bool OnlyBareOximes(const vrMolecule& mol)
{
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
            continue;
        bool imine = false, substituted = false;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            imine = imine || (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, n, k)) == 2);
            substituted = substituted ||
                (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1 &&
                 snatoms::HeavyNeighbourCount(mol, x) > 1);
        }
        if (imine && substituted)
            return false;
    }
    return true;
}

// The oximes `oximes` named as the carbonyl compound's; other oximes (`allCarbons` holds every
// oxime carbon) stay in that compound as its hydroxyimino prefixes. Where only some of `oximes`
// are its principal groups, those alone are named so when `retry` allows.
bool NameOximesOf(const vrMolecule& prepared, const std::vector<Oxime>& oximes, const vrSet& allCarbons, bool retry,
                  std::string& name)
{
    const vrSet& oximeCarbons = allCarbons;
    vrSet oximeBonds, oximeOxygens;
    for (const Oxime& oxime : oximes) {
        oximeBonds.SetMem(SNFindBond(prepared, oxime.carbon, oxime.nitrogen));
        oximeOxygens.SetMem(oxime.oxygen);
    }
    // An open-chain acid group or derivative outranks the oximes' carbonyls; its roads name the
    // molecule, the oximes their hydroxyimino prefixes ("N-hydroxy-4-(1-(hydroxyimino)ethyl)-
    // benzamide"). The carbonyl copy, named without those roads, would not say so. Asked on the
    // first call, which holds every oxime.
    if (retry && HasOpenAcidDerivativeBesideOximes(prepared, oximeOxygens))
        return false;
    // Bare oximes beside O-substituted ones: the bare ones name the compound, the others stay its
    // alkoxyimino prefixes ("4-(methoxyimino)cyclohexan-1-one oxime"), where "O-methyl dioxime"
    // would need the oxime's locant as a superscript.
    if (retry && oximes.size() >= 2) {
        std::vector<Oxime> bare;
        for (const Oxime& oxime : oximes)
            if (oxime.group < 0)
                bare.push_back(oxime);
        if (!bare.empty() && bare.size() != oximes.size())
            return NameOximesOf(prepared, bare, allCarbons, false, name);
    }

    // An imine beside the oximes would compete with them for the parent's class.
    for (int a = 0; a < prepared.GetNA(); ++a) {
        if (ElementOf(prepared, a) != 6 || oximeCarbons.IsMem(a))
            continue;
        for (int k = 0; k < vrNatch(prepared, a); ++k) {
            const int x = vrAatch(prepared, a, k);
            if (ElementOf(prepared, x) == 7 && Order(prepared, a, x) == 2 && !vrIsAtomInRing(prepared, x) &&
                SNHydrazinePartner(prepared, x) < 0 && !IsHydrazoneNitrogenOfAcylHydrazine(prepared, x)) {
                // An O-acyl oxime is the ester of that acid, which outranks the oximes:
                // "[(4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)amino] furan-2-carboxylate".
                if (IsOAcylOximeNitrogen(prepared, x))
                    return false;
                // So do an amidine's imino nitrogen (an amidoxime's among them) and an acyl group's
                // imino nitrogen, an amide: "N'-hydroxy-4-(4-(hydroxyimino)...)benzene-1-carboximidamide".
                if (IsAmidoximeCarbon(prepared, a, x) || IsAcylImineNitrogen(prepared, x, a))
                    return false;
                // An imine of a ring carbon, or of a chain carbon that holds no heteroatom but its
                // nitrogen, is an imino or ylideneamino prefix of the carbonyl copy, which ranks
                // it below the oximes' carbonyls ("2-(prop-2-en-1-ylimino)", "2-imino-2,3-dihydro-
                // 1,3-thiazol-4-yl", "((phenylmethylidene)amino)"). So is an oxime whose oxygen
                // holds the parent: an (ylideneamino)oxy prefix ("6-(((propan-2-ylidene)amino)oxy)").
                // An isocyanate or isothiocyanate is an isocyanato prefix of the copy as well.
                if (!IsPrefixImine(prepared, a, x) && !IsOximeEtherNitrogen(prepared, x) &&
                    !IsIsocyanateCarbon(prepared, a))
                    ThrowSNUnsupported(kUnsupportedOxime);
            }
        }
    }

    // The carbonyl compound: each oxime nitrogen an oxygen, the hydroxy oxygens gone.
    vrSet kept;
    kept.FillRange(0, prepared.GetNA() - 1);
    SNElementChanges changes;
    for (const Oxime& oxime : oximes) {
        kept.SetMem(oxime.oxygen, false);
        if (oxime.group >= 0) {
            vrSet barrier;
            barrier.SetMem(oxime.oxygen);
            const vrSet groupAtoms = IsOAcylGroup(prepared, oxime.oxygen, oxime.group)
                ? vrPath_AA(prepared, oxime.group, barrier)
                : OSubstituentAtoms(prepared, oxime.oxygen, oxime.group);
            // A group reaching back to the parent or to another oxime is a ring or a bridge.
            if (groupAtoms.IsMem(oxime.carbon) || groupAtoms.IsMem(oxime.nitrogen))
                ThrowSNUnsupported(kUnsupportedOxime);
            kept -= groupAtoms;
        }
        changes.emplace_back(oxime.nitrogen, 8);
    }
    std::vector<int> toCopy;
    // The copy is named flat: the molecule's own descriptors are cited at the copy's locants.
    const std::unique_ptr<vrMolecule> copy = SNWithoutStereo(*SNChangedCopy(prepared, kept, changes, &toCopy));

    // The oxime carbonyls must be principal groups of the copy's name; beside a senior group
    // the oximes are hydroxyimino prefixes, which the assembly cites itself. The copy's locants
    // of the oxime carbons are kept for the descriptors and for the oximes of some of several
    // carbonyls ("pentane-2,4-dione 2-oxime").
    std::vector<std::pair<int, SNLocant>> locants;  // oxime carbon, its locant in the copy
    std::vector<Oxime> principalOximes;  // those whose carbonyls are principal groups
    int principalCount = 0;
    std::string systematic;
    std::map<int, SNLocant> chainLocants;  // copy atom of the parent chain -> its locant
    bool linkRunsBackward = false;  // a multiplied copy's units primed against its link
    // The molecule's own object, for its descriptors and the O-substituents' names.
    std::optional<SNNamedObject> whole;
    auto wholeObject = [&]() -> SNNamedObject& {
        if (!whole)
            whole.emplace(prepared, &prepared, nullptr);
        return *whole;
    };
    {
        const SNRetainedNamesOff off;
        SNNamedObject named(*copy, copy.get(), nullptr);
        // A copy of bare oximes that the assembly refuses (an ester only a road of its own names,
        // "4-formylphenyl ...phosphorodiamidate") leaves the molecule to those roads, the oximes
        // their hydroxyimino prefixes.
        // Alike carbonyl units on a link are the finder's multiplied parent, as they are where the
        // carbonyl compound itself is named ("1,1',1''-(benzene-1,2,3-triyl)tri(propane-1,2-dione)
        // 2,2',2''-trioxime"). Units that the molecule's descriptors set apart fail below, and the
        // molecule is named again on one parent, which cites each unit's letters.
        try {
            systematic = SNNameOnAnyParent(named, g_oximeUnitsHandedOver);
            g_oximeUnitsTaken = g_oximeUnitsTaken || named.IsOnFindersMultipliedChains();
        } catch (const SNException& e) {
            if (e.m_code == 1240 || !OnlyBareOximes(prepared))
                throw;
            return false;
        }
        const SNHydrideNumberingChoice* numbering = OximeCopyNumbering(named, prepared, toCopy, wholeObject);
        auto copyLocant = [&](int atom) {
            return numbering ? numbering->GetAtomLocant(named.GetParentBaseChain(), atom) : named.GetAtomLocant(atom);
        };
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
        if (!group || (group->GetBaseType() != baseTypeKetone && group->GetBaseType() != baseTypeAldehyde))
            return false;
        // A multiplied parent's carbonyls are the principal groups of its alike units together
        // ("1,1'-(1,4-phenylene)di(ethan-1-one) dioxime").
        std::vector<SNFunctionalGroupMatch> matches = group->GetFunctionalMatches();
        for (const SNParentHydride* unit : named.GetParentBaseChain().GetDuplicateChains()) {
            const auto* alike = dynamic_cast<const SNFunctionalGroup*>(unit->GetPrincipalGroup());
            if (!alike || alike->GetBaseType() != group->GetBaseType())
                return false;
            matches.insert(matches.end(), alike->GetFunctionalMatches().begin(), alike->GetFunctionalMatches().end());
        }
        principalCount = static_cast<int>(matches.size());
        int principal = 0;
        for (const Oxime& oxime : oximes) {
            const int carbon = toCopy[static_cast<size_t>(oxime.carbon)];
            const int oxygen = toCopy[static_cast<size_t>(oxime.nitrogen)];
            if (std::any_of(matches.begin(), matches.end(), [&](const SNFunctionalGroupMatch& match) {
                    return match.centralAtom == carbon || match.memberAtoms.IsMem(oxygen);
                })) {
                ++principal;
                principalOximes.push_back(oxime);
            }
            // One oxime of carbonyls the copy cannot tell apart takes the lower locant
            // ("butane-2,3-dione 2-oxime"), whichever carbonyl the copy happened to number first.
            SNLocant locant = copyLocant(carbon);
            if (oximes.size() == 1)
                if (const vrSymmetry* symmetry = copy->GetSymmetry(kFlatCopyEquivalence, 0)) {
                    const vrSet& alike = symmetry->AtomsEquivalentTo(carbon);
                    for (int a = alike.NextMem(-1); a >= 0; a = alike.NextMem(a))
                        if (const SNLocant other = copyLocant(a); !other.IsEmpty() && other < locant)
                            locant = other;
                }
            locants.emplace_back(oxime.carbon, locant);
        }
        if (principal == 0)
            return false;
        const vrSet chain = named.GetParentBaseChain().GetAllChainAtoms();
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            chainLocants[a] = copyLocant(a);
        linkRunsBackward = SNMultipliedLinkRunsBackward(named.GetParentBaseChain());
        // Some oximes principal and others prefixes: the others stay hydroxyimino groups.
        if (principal != static_cast<int>(oximes.size()) && !retry)
            ThrowSNUnsupported(kUnsupportedOxime);
    }
    if (principalOximes.size() != oximes.size()) {
        // No oxime among the principal groups: an "oxime" name would name none.
        if (principalOximes.empty())
            ThrowSNUnsupported(kUnsupportedOxime);
        return NameOximesOf(prepared, principalOximes, allCarbons, false, name);
    }

    // A ring sulfur's oxide term follows the copy's one-word name ("9H-thioxanthen-9-one
    // 10,10-dioxide"); before "oxime" the oxo groups are prefixes with the sulfur's bonding
    // number, as the direct naming writes them ("10,10-dioxo-9H-10lambda6-thioxanthen-9-one oxime").
    const std::string assembled = SNNameCopy(*copy, false);
    bool multipliedParent = false;
    std::string oneWord = systematic;
    const std::string lambda = GetLambdaPrefix();
    for (size_t at = oneWord.find(lambda); at != std::string::npos; at = oneWord.find(lambda, at))
        oneWord.erase(at, lambda.size());
    const bool oxoPrefixes = oneWord != systematic && oneWord.find(' ') == std::string::npos &&
        assembled.find(' ') != std::string::npos && assembled.size() > 5 &&
        assembled.compare(assembled.size() - 5, 5, "oxide") == 0;
    // The copy named by another road (an ester, amide, sulfonamide or salt) has a senior group the direct
    // naming above does not see: the oximes are prefixes there.
    // Alike ketone units the direct naming multiplies on their link, where the stand-in's
    // assembly cites one as the other's acyl prefix: the multiplied name is the parent
    // ("1,1'-(1,2,5-oxadiazole-3,4-diyl)di(ethan-1-one) dioxime").
    if (assembled != systematic && !oxoPrefixes && systematic.find("'-") != std::string::npos &&
        assembled.find(' ') == std::string::npos &&
        ((EndsWith(assembled, "one") && EndsWith(systematic, "one)")) ||
         (EndsWith(assembled, "al") && EndsWith(systematic, "al)"))) &&
        !HasAcidDerivativeCarbon(prepared) && !HasHydrazoneUnit(prepared))
        multipliedParent = true;
    // O-substituted oximes left in the copy, beside bare ones that name the compound: the copy's
    // own name is an oxime's, its direct one cites them as alkoxyimino prefixes.
    const bool etherOximesLeft = static_cast<size_t>(allCarbons.Count()) > oximes.size() &&
        std::all_of(oximes.begin(), oximes.end(), [](const Oxime& oxime) { return oxime.group < 0; }) &&
        EndsWith(assembled, "oxime") && systematic.find("oxime") == std::string::npos &&
        !HasAcidDerivativeCarbon(prepared) && !HasHydrazoneUnit(prepared);
    // Alike benzaldehyde units that the assembly multiplies on their link, where the direct
    // naming takes the ring assembly with two carbaldehyde suffixes: the assembly's name, the one
    // the dialdehyde itself is given, is the parent of bare oximes of both
    // ("4,4'-(4-methyl-1,2-phenylene)dibenzaldehyde dioxime").
    const bool multipliedAldehydes = assembled != systematic && !oxoPrefixes && oximes.size() == 2 &&
        std::all_of(oximes.begin(), oximes.end(), [](const Oxime& oxime) { return oxime.group < 0; }) &&
        static_cast<int>(allCarbons.Count()) == 2 && CarbonylOxygenCount(*copy) == 2 &&
        assembled.find(' ') == std::string::npos && assembled.find("'-(") != std::string::npos &&
        EndsWith(assembled, ")dibenzaldehyde") && EndsWith(systematic, "dicarbaldehyde") &&
        !HasAcidDerivativeCarbon(prepared) && !HasHydrazoneUnit(prepared);
    if (assembled != systematic && !oxoPrefixes && !multipliedParent && !etherOximesLeft && !multipliedAldehydes) {
        if (HasAcidDerivativeCarbon(prepared) || HasHydrazoneUnit(prepared) ||
            !SNSulfonamideSulfurs(prepared).IsEmpty() || HasSulfurAcidGroup(prepared) || HasThioamideCarbon(prepared))
            return false;
        ThrowSNUnsupported(kUnsupportedOxime);
    }
    // The descriptors of the C=N bonds, and of the other stereo elements where they lie on the
    // parent chain: all of them the molecule's, cited at the copy's locants in one marker.
    vrStereoCIP& cip = wholeObject().GetOrigCIP();
    auto chainLocantOf = [&](int atom) {
        const auto at = chainLocants.find(toCopy[static_cast<size_t>(atom)]);
        if (at == chainLocants.end() || at->second.IsEmpty() || at->second.number <= 0)
            ThrowSNUnsupported(kUnsupportedOxime);
        return at->second;
    };
    auto onChain = [&](int atom) {
        const auto at = chainLocants.find(toCopy[static_cast<size_t>(atom)]);
        return at != chainLocants.end() && !at->second.IsEmpty() && at->second.number > 0;
    };
    // Elements off the parent chain (in a hydrazinylidene prefix) are cited by their words, from
    // the copy named with its descriptors.
    std::map<int, SNLocant> wordLocants;
    const std::string wordsParent =
        OximeCopyWithWordDescriptors(prepared, cip, oximes, kept, changes, oximeBonds, onChain, wordLocants);
    const bool offChain = !wordsParent.empty();
    std::vector<SNStereoCitation> others;  // the other elements, the locant cited or not later
    int atomElements = 0;
    // An O-substituent's elements (its atoms are not the copy's) are cited by its word; they
    // count towards the locants as before.
    auto inOWord = [&](int atom) { return !kept.IsMem(atom) && !oximeOxygens.IsMem(atom); };
    for (int a = 0; a < prepared.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        if (IsDescriptor(code) && !(offChain && !onChain(a)) && !inOWord(a))
            others.push_back({chainLocantOf(a), false, GetAtomStereoString(code)});
        atomElements +=
            IsDescriptor(code) || code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd;
    }
    // As for every double bond, the locants are cited when the molecule has two or more double
    // bonds that take descriptors, given or not.
    int elements = 0, oWordElements = 0, wordElements = 0;
    std::map<int, char> descriptors;  // oxime carbon -> E or Z
    // Oxime carbons whose two sides are alike but for their centres' configuration (the oxime of
    // a meso ring ketone): the name reader ranks such a C=N only when its letter stands at its
    // carbon's locant, so that letter is always located ("(1R,3E,5S)-").
    std::set<int> alikeSides;
    for (int b = 0; b < prepared.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(prepared, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        const bool given = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        const bool potential =
            code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
        elements += given || potential ? 1 : 0;
        if (inOWord(prepared.GetBond(b)->GetAtom1()) && inOWord(prepared.GetBond(b)->GetAtom2())) {
            oWordElements += given || potential ? 1 : 0;
            continue;
        }
        if (given && !oximeBonds.IsMem(b)) {
            const vrBond* bond = prepared.GetBond(b);
            const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
            // A bond to an ylidene group takes its parent atom's locant; one off the chain is its word's.
            if (offChain && !onChain(a1) && !onChain(a2)) {
                ++wordElements;
                continue;
            }
            others.push_back({onChain(a1) != onChain(a2) ? chainLocantOf(onChain(a1) ? a1 : a2)
                                                         : std::min(chainLocantOf(a1), chainLocantOf(a2)),
                              true, GetBondStereoString(code)});
            continue;
        }
        if (given) {
            const Oxime& oxime = *std::find_if(oximes.begin(), oximes.end(), [&](const Oxime& o) {
                return SNFindBond(prepared, o.carbon, o.nitrogen) == b;
            });
            if (SNEndSidesAlikeDrawnFlat(prepared, oxime.carbon, oxime.nitrogen))
                alikeSides.insert(oxime.carbon);
            descriptors[oxime.carbon] = code == vrCIPBondTypes::E ? 'E' : 'Z';
        }
    }
    // The prefix words that cite descriptors are placed by the copy's numbering with those
    // descriptors; where the flat copy leaves two numberings, the letters cited at the chain's
    // locants must stand the same in that numbering, or a word would sit at the wrong end
    // ("1-((2R)-2-chlorocyclohexyl)" beside the other oxime's letter).
    // Alike units whose link alone holds the elements off the chain, every oxime's letter the
    // same: the link's word cites its own descriptors, and the letters need no unit order
    // ("(2<i>E</i>,2'<i>E</i>)-1,1'-((...)-...-diyl)di(propane-1,2-dione) 2,2'-dioxime").
    std::string linkWordsParent;
    if (offChain && multipliedParent && others.empty() && oximes.size() >= 2 && descriptors.size() == oximes.size() &&
        std::all_of(descriptors.begin(), descriptors.end(),
                    [&](const auto& d) { return d.second == descriptors.begin()->second; }) &&
        std::all_of(oximes.begin(), oximes.end(), [](const Oxime& oxime) { return oxime.group < 0; })) {
        std::map<int, SNLocant> unitLocants;
        const std::string words =
            OximeCopyWithWordDescriptors(prepared, cip, oximes, kept, changes, oximeBonds, onChain, unitLocants, true);
        if (words.find("'-") != std::string::npos && SNNameWithoutStereoDescriptors(words) == systematic)
            linkWordsParent = words;
    }
    if (offChain && linkWordsParent.empty()) {
        std::vector<std::pair<SNLocant, std::string>> chosen, placed;
        auto add = [&](int atom, const std::string& letter) {
            const int at = toCopy[static_cast<size_t>(atom)];
            const auto word = wordLocants.find(at);
            if (!onChain(atom) || word == wordLocants.end())
                return;
            chosen.emplace_back(chainLocantOf(atom), letter);
            placed.emplace_back(word->second, letter);
        };
        for (const auto& [carbon, letter] : descriptors)
            add(carbon, std::string(1, letter));
        for (int a = 0; a < prepared.GetNA(); ++a)
            if (IsDescriptor(cip.GetAtomStereo(a, true)))
                add(a, GetAtomStereoString(cip.GetAtomStereo(a, true)));
        for (int b = 0; b < prepared.GetNB(); ++b)
            if (const vrCIPBondType code = cip.GetBondStereo(b, true);
                !oximeBonds.IsMem(b) && (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)) {
                add(prepared.GetBond(b)->GetAtom1(), GetBondStereoString(code));
                add(prepared.GetBond(b)->GetAtom2(), GetBondStereoString(code));
            }
        std::sort(chosen.begin(), chosen.end());
        std::sort(placed.begin(), placed.end());
        if (chosen != placed)
            ThrowSNUnsupported(kUnsupportedOxime);
    }

    // Alike units that hold other carbonyls than the oximes' name the oximes' carbons: without
    // locants the reader would give every carbonyl of one unit its oxime ("2,2'-(1,4-phenylene)-
    // bis(2-oxoethanal) 1,1'-dioxime").
    const bool someOximes = principalCount != static_cast<int>(oximes.size()) ||
        (multipliedParent && CarbonylOxygenCount(*copy) > static_cast<int>(oximes.size()));
    // An oxime carbon without a locant (a carbaldehyde's) is cited bare where only double bonds
    // whose letters stand in their own words (an O-substituent's, a prefix's) make two.
    const bool unlocatedCarbon = std::any_of(locants.begin(), locants.end(), [&](const auto& l) {
        return descriptors.count(l.first) && (l.second.IsEmpty() || l.second.number <= 0);
    });
    const bool cite =
        !descriptors.empty() && elements >= 2 && !(unlocatedCarbon && elements - oWordElements - wordElements < 2);
    const bool citeAtoms = atomElements >= 2;
    auto locantOf = [&](int carbon) {
        for (const auto& [c, locant] : locants)
            if (c == carbon) {
                if (locant.IsEmpty() || locant.number <= 0)
                    ThrowSNUnsupported(kOximeWithoutLocant);
                return locant;
            }
        ThrowSNUnsupported(kUnsupportedOxime);
    };
    std::string parent = oxoPrefixes || multipliedParent || etherOximesLeft ? systematic : SNNameCopy(*copy, true);
    if (!oxoPrefixes && SNHasRetainedOximeKetoneStem(parent))
        parent = SNNameCopy(*copy, false);
    // Two oximes on alike units of a multiplied name: the unit at the link's lower locant is the
    // unprimed one ("2,3'-dibromo-[1,1'-biphenyl]-4,4'-diyl": the unit at 4), which need not be
    // the one the copy numbers first. Where the link tells the units apart, each letter goes
    // with its own unit; the name reader pairs them so. -1 where the link gives no such order.
    auto alikeUnits = [&]() {
        const int one = toCopy[static_cast<size_t>(oximes[0].carbon)];
        const int two = toCopy[static_cast<size_t>(oximes[1].carbon)];
        const vrSymmetry* symmetry = copy->GetSymmetry(kFlatCopyEquivalence, 0);
        return symmetry && symmetry->IsAvailable() && symmetry->AtomsEquivalentTo(one).IsMem(two);
    };
    auto unprimedByLink = [&]() {
        std::vector<size_t> primes;
        if (oximes.size() != 2 ||
            !SNUnitPrimesByLinkLocants(
                *copy, {toCopy[static_cast<size_t>(oximes[0].carbon)], toCopy[static_cast<size_t>(oximes[1].carbon)]},
                primes) ||
            primes.size() != 2 || primes[0] == primes[1])
            return -1;
        return primes[0] == 0 ? oximes[0].carbon : oximes[1].carbon;
    };
    // Retained names number their own way: where locants are cited the systematic name is.
    // Centres left open on the units take no letter here; the oximes of some carbonyls of each
    // unit are cited at their locants ("(2<i>E</i>,2'<i>E</i>)-...di(propane-1,2-dione) 2,2'-dioxime").
    const size_t units = oximes.size();
    if (!linkWordsParent.empty())
        parent = linkWordsParent;
    if (multipliedParent && cite && (!offChain || !linkWordsParent.empty()) && others.empty() && units >= 2 &&
        descriptors.size() == units && elements == static_cast<int>(units) &&
        std::all_of(oximes.begin(), oximes.end(), [](const Oxime& oxime) { return oxime.group < 0; })) {
        // Bare oximes, one on each alike unit: each further unit's locant takes one more prime,
        // and of two the Z one, where they differ, takes the unprimed ("(1<i>Z</i>,1'<i>E</i>)-").
        // Three or more are cited only where their letters are alike.
        SNLocant at;
        for (const auto& [carbon, locant] : locants)
            if (!locant.IsEmpty() && locant.number > 0 && (at.IsEmpty() || locant < at))
                at = locant;
        if (at.IsEmpty())
            ThrowSNUnsupported(kUnsupportedOxime);
        std::string letters;
        for (const auto& [carbon, letter] : descriptors)
            letters += letter;
        std::sort(letters.begin(), letters.end(), [](char x, char y) { return x == 'Z' && y != 'Z'; });
        if (units > 2) {
            if (letters.find_first_not_of(letters[0]) != std::string::npos)
                ThrowSNUnsupported(kUnsupportedOxime);
            std::string cited, oximeLocants;
            for (size_t i = 0; i < units; ++i) {
                const std::string primed = at.Get() + std::string(i, '\'');
                cited += (i ? "," : "") + primed + "<i>" + letters[i] + "</i>";
                oximeLocants += (i ? "," : "") + primed;
            }
            name = "(" + cited + ")-" + parent + " " + (someOximes ? oximeLocants + "-" : std::string()) +
                GetMultiplicityPrefix(static_cast<int>(units), false) + "oxime";
            if (offChain && !SNNameCitesEveryDescriptor(prepared, name))
                ThrowSNUnsupported(kUnsupportedOxime);
            return true;
        }
        // Units the link tells apart keep their own letters, the unprimed one's first.
        if (letters[0] != letters[1] && !alikeUnits()) {
            const int unprimed = unprimedByLink();
            if (unprimed < 0)
                ThrowSNUnsupported(kUnsupportedOxime);
            letters = std::string(1, descriptors.at(unprimed)) +
                descriptors.at(unprimed == oximes[0].carbon ? oximes[1].carbon : oximes[0].carbon);
        }
        const std::string oximeLocants = someOximes ? at.Get() + "," + at.Get() + "'-" : std::string();
        name = "(" + at.Get() + "<i>" + letters[0] + "</i>," + at.Get() + "'<i>" + letters[1] + "</i>)-" + parent +
            " " + oximeLocants + GetMultiplicityPrefix(2, false) + "oxime";
        if (offChain && !SNNameCitesEveryDescriptor(prepared, name))
            ThrowSNUnsupported(kUnsupportedOxime);
        return true;
    }
    if ((cite || !others.empty()) && multipliedParent)
        ThrowSNUnsupported(kUnsupportedOxime);
    // Their drawn C=N letters only where they are alike and the name's only stereo elements:
    // "(<i>E</i>,<i>E</i>)-", which either unit reads.
    if (multipliedAldehydes &&
        (citeAtoms || atomElements > 0 || !others.empty() ||
         (!descriptors.empty() && elements != static_cast<int>(descriptors.size())) ||
         (descriptors.size() == 2 && descriptors.begin()->second != descriptors.rbegin()->second)))
        ThrowSNUnsupported(kUnsupportedOxime);
    if ((cite || citeAtoms || someOximes) && !oxoPrefixes && !etherOximesLeft && !multipliedParent &&
        !multipliedAldehydes) {
        parent = SNNameCopy(*copy, false);
        if (parent != systematic)
            ThrowSNUnsupported(kUnsupportedOxime);
    }
    if (parent.empty() || parent[0] == '%')
        ThrowSNUnsupported(kUnsupportedOxime);
    // The words that cite the descriptors must name a multiplied copy as its flat name does: a copy
    // whose descriptors tell the alike units apart is named another way ("2-(...(2-oxocyclohexyl)
    // ...)"), where the oximes' words would no longer fit.
    if (offChain && parent.find("'-") != std::string::npos && SNNameWithoutStereoDescriptors(wordsParent) != parent)
        ThrowSNUnsupported(kUnsupportedOxime);
    if (offChain)
        parent = wordsParent;

    std::string markers;
    bool lettersFollowLink = false;
    if (others.empty() && !descriptors.empty()) {
        // Carbaldehyde oximes, whose carbons have no locants, are cited without them where that
        // tells them apart: every double bond an oxime's with one letter ("(<i>E</i>,<i>E</i>)-"),
        // or two unsubstituted oximes on carbons the parent cannot tell apart ("(<i>E</i>,<i>Z</i>)-").
        // Centres left open take no letter of these, so they may stand beside them.
        const bool unlocated = cite && static_cast<int>(descriptors.size()) == elements &&
            std::any_of(locants.begin(), locants.end(),
                        [](const auto& l) { return l.second.IsEmpty() || l.second.number <= 0; }) &&
            OximeLettersTellApart(*copy, oximes, toCopy, descriptors);
        // Two oximes the flat molecule cannot tell apart: either could take the lower locant,
        // and the Z one does, else the one whose configuration is given, whichever was drawn
        // first ("(2<i>Z</i>,4<i>E</i>)-", "(2<i>E</i>)-butane-2,3-dione dioxime"). Bare oximes
        // are judged on the flat copy, those with O-substituents on the flat molecule, whose
        // substituents must be alike too; the carbonyls left are mirrored with them, so the
        // oximes keep their locants ("2,6-dioxime").
        if (cite && !unlocated && oximes.size() == 2) {
            const int first = oximes[0].carbon, second = oximes[1].carbon;
            auto letterOf = [&](int carbon) {
                const auto found = descriptors.find(carbon);
                return found == descriptors.end() ? ' ' : found->second;  // ' ': none given
            };
            const bool bare = oximes[0].group < 0 && oximes[1].group < 0;
            std::unique_ptr<vrMolecule> flatWhole;
            if (!bare && letterOf(first) != letterOf(second))
                flatWhole = SNWithoutStereo(prepared);
            const vrMolecule* judged = bare ? copy.get() : flatWhole.get();
            const vrSymmetry* symmetry =
                letterOf(first) == letterOf(second) || !judged ? nullptr : judged->GetSymmetry(kFlatCopyEquivalence, 0);
            const int one = bare ? toCopy[static_cast<size_t>(first)] : first;
            const int two = bare ? toCopy[static_cast<size_t>(second)] : second;
            if (symmetry && symmetry->IsAvailable() && symmetry->AtomsEquivalentTo(one).IsMem(two)) {
                const int lower = locantOf(first) < locantOf(second) ? first : second;
                const int higher = lower == first ? second : first;
                const char a = letterOf(lower), b = letterOf(higher);
                // Z before E before none.
                auto rank = [](char c) { return c == 'Z' ? 0 : c == 'E' ? 1 : 2; };
                if (rank(b) < rank(a)) {
                    descriptors.erase(lower);
                    descriptors.erase(higher);
                    if (rank(b) < 2)
                        descriptors[lower] = b;
                    if (rank(a) < 2)
                        descriptors[higher] = a;
                }
            }
        }
        if (cite && !unlocated && oximes.size() == 2 && descriptors.size() == 2 &&
            descriptors.begin()->second != descriptors.rbegin()->second && systematic.find("'-") != std::string::npos &&
            !alikeUnits()) {
            const int unprimed = unprimedByLink();
            const int other = unprimed == oximes[0].carbon ? oximes[1].carbon : oximes[0].carbon;
            if (unprimed >= 0 && locantOf(other) < locantOf(unprimed))
                std::swap(descriptors[unprimed], descriptors[other]);
            // Each letter now stands with the unit the link's locants make unprimed.
            lettersFollowLink = unprimed >= 0;
        }
        if (unlocated && !alikeSides.empty())
            ThrowSNUnsupported(kOximeRankedByConfiguration);
        std::vector<std::pair<SNLocant, char>> cited;
        for (const auto& [carbon, letter] : descriptors)
            cited.emplace_back((cite && !unlocated) || alikeSides.count(carbon) ? locantOf(carbon) : SNLocant(),
                               letter);
        std::sort(cited.begin(), cited.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        if (unlocated)
            std::sort(cited.begin(), cited.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
        for (const auto& [locant, letter] : cited)
            markers += (markers.empty() ? "" : ",") + (locant.IsEmpty() ? std::string() : locant.Get()) + "<i>" +
                letter + "</i>";
        markers = "(" + markers + ")-";
    } else if (!others.empty()) {
        // As the assembly cites them: locants for centres where two or more could be, for
        // double bonds likewise.
        std::vector<SNStereoCitation> cited;
        for (SNStereoCitation& c : others) {
            if (!(c.bond ? elements >= 2 : citeAtoms))
                c.locant = SNLocant();
            cited.push_back(c);
        }
        for (const auto& [carbon, letter] : descriptors)
            cited.push_back({cite || alikeSides.count(carbon) ? locantOf(carbon) : SNLocant(), true,
                             "<i>" + std::string(1, letter) + "</i>"});
        markers = SNStereoMarkerText(std::move(cited));
    }
    SNCheckUnitPrimesFollowTheLink(linkRunsBackward && !lettersFollowLink, markers);
    std::string oximeLocants;
    if (someOximes) {
        std::vector<SNLocant> sorted;
        for (const Oxime& oxime : oximes)
            sorted.push_back(locantOf(oxime.carbon));
        std::sort(sorted.begin(), sorted.end());
        for (const SNLocant& locant : sorted)
            oximeLocants += (oximeLocants.empty() ? "" : ",") + locant.Get();
        oximeLocants += "-";
    }
    // The O-substituents after the parent, each with its O marks ("propan-2-one O-methyl oxime",
    // "butane-2,3-dione O,O-dimethyl dioxime").
    const int count = static_cast<int>(oximes.size());
    std::map<std::string, int> substituents;
    std::set<std::string> compoundWords;
    int substituted = 0;
    for (const Oxime& oxime : oximes) {
        if (oxime.group < 0)
            continue;
        vrSet barrier;
        barrier.SetMem(oxime.oxygen);
        if (IsOAcylGroup(prepared, oxime.oxygen, oxime.group)) {
            // The acyl word as a prefix of its own; its marks come back below where it needs them.
            int far = -1;
            for (int k = 0; k < vrNatch(prepared, oxime.group); ++k)
                if (ElementOf(prepared, vrAatch(prepared, oxime.group, k)) == 7)
                    far = vrAatch(prepared, oxime.group, k);
            // A carbamoyl word with groups of its own is a compound prefix, which the acyl
            // words come enclosed as already: "O-(phenylcarbamoyl)".
            std::string word = far >= 0 ? SNCarbamoylWord(prepared, oxime.group, far)
                                        : SNAcylWord(prepared, oxime.group, oxime.oxygen);
            if (far >= 0 && word != "carbamoyl")
                word = "(" + word + ")";
            ++substituents[word];
            ++substituted;
            continue;
        }
        std::unique_ptr<SNParentSubstituent> group(SNParentHydride::BuildSubstituentFromAtom(
            &wholeObject(), oxime.group, barrier, SNFindBond(prepared, oxime.oxygen, oxime.group)));
        const std::string word = group->GetStructureName();
        ++substituents[word];
        ++substituted;
        if (SNIsCompoundGroupWord(group.get(), word))
            compoundWords.insert(word);
    }
    // Oximes not all alike would cite the locants of their carbons as superscripts, which the
    // carbonyl compound's numbering does not choose for them: not written.
    if (count >= 2 && (substituents.size() > 1 || (substituted > 0 && substituted != count)))
        ThrowSNUnsupported(kUnsupportedOxime);
    std::string oPart;
    for (const auto& [groupName, k] : substituents) {
        std::string marks;
        for (int i = 0; i < k; ++i)
            marks += (marks.empty() ? "" : ",") + std::string("<i>O</i>");
        const bool enclosed = groupName.size() > 2 && groupName.front() == '(' && groupName.back() == ')';
        const bool substitutedGroup = compoundWords.count(groupName) > 0;
        const bool enclose = !enclosed && (substitutedGroup || SNOximeOSubstituentNeedsEnclosing(groupName));
        // A compound or substituted group is counted with "bis" ("O,O-bis(phenylcarbamoyl)",
        // "O-(chloromethyl)"), a plain one with "di", also where italics make it enclosed
        // ("di(<i>tert</i>-butyl)").
        const bool compound = substitutedGroup || groupName.find_first_of("0123456789([{") != std::string::npos;
        const std::string multiplier = k < 2 ? std::string()
            : compound                       ? GetKisMultiplicityPrefix(k)
                                             : GetMultiplicityPrefix(k, false);
        oPart += " " + marks + "-" + multiplier + (enclose ? "(" + groupName + ")" : groupName);
    }
    // A primed locant names a unit of a multiplied or assembly parent; a parent written without
    // primes (the copy's alike units named apart once their centres are cited) has no such unit.
    if (parent.find('\'') == std::string::npos && (markers + oximeLocants).find('\'') != std::string::npos)
        ThrowSNUnsupported(kUnsupportedOxime);
    name = markers + parent + oPart + " " + oximeLocants +
        (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) + "oxime";
    // The copy's words cite the elements off the chain only where it embeds them (two or more).
    if (offChain && !SNNameCitesEveryDescriptor(prepared, name))
        ThrowSNUnsupported(kUnsupportedOxime);
    return true;
}

}  // namespace

// Iminium cations outside rings, R2C=N+R2, alone or beside a counter-ion ("N,N-dimethylpropan-2-
// iminium", the quinoid dyes "4-(bis(4-(dimethylamino)phenyl)methylene)-N,N-dimethylcyclohexa-
// 2,5-dien-1-iminium"). The cation outranks every group; beside only groups a ketone outranks as
// well (amines, alcohols, ethers, imines, halogens, nitro groups) the ketone with oxygen for the
// nitrogen numbers the parent exactly as the cation does, its "one" ending becomes "iminium", and
// the nitrogen's groups are cited among its prefixes as N-prefixes.

namespace {

// The iminium nitrogen: charged +1 outside rings, one double bond to a carbon and single bonds
// to carbons or hydrogen; its carbon through `carbon`.
bool IsIminiumNitrogen(const vrMolecule& mol, int n, int& carbon)
{
    carbon = -1;
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 1 || vrIsAtomInRing(mol, n) || vrValence(mol, n) != 4)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        if (ElementOf(mol, x) == 1 && order == 1)
            continue;
        if (ElementOf(mol, x) != 6 || (order != 1 && order != 2))
            return false;
        if (order == 2) {
            if (carbon >= 0)
                return false;
            carbon = x;
        }
    }
    return carbon >= 0;
}

// A ketone's oxo oxygen: double-bonded to a carbon whose other bonds go to two carbons.
bool IsKetoneOxygen(const vrMolecule& mol, int o)
{
    if (vrNatch(mol, o) != 1 || SNBondOrder(mol, vrBatch(mol, o, 0)) != 2)
        return false;
    const int c = vrAatch(mol, o, 0);
    int carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int x = vrAatch(mol, c, k); x != o)
            carbons += ElementOf(mol, x) == 6 ? 1 : 100;
    return ElementOf(mol, c) == 6 && carbons == 2;
}

// Whether an atom outside the nitrogen's groups keeps the ketone copy's numbering: nothing the
// ketone ranks below (acids and their derivatives, aldehydes, nitriles, sulfur, phosphorus or
// boron groups), and no other charge but a nitro group's. Other ketones' oxygens go to `ketones`:
// the copy holds them as thioketones, which its ketone outranks as the cation outranks them.
bool IminiumBesideJuniorGroupsOnly(const vrMolecule& mol, const vrSet& skipped, std::vector<int>& ketones)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (skipped.IsMem(a))
            continue;
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
        if (e == 1 || e == 9 || e == 17 || e == 35 || e == 53)
            continue;
        if (e == 8 || e == 7) {
            if (snatoms::IsChargedNitroAtom(mol, a))
                continue;
            if (e == 8 && IsKetoneOxygen(mol, a)) {
                ketones.push_back(a);
                continue;
            }
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                const int order = SNBondOrder(mol, vrBatch(mol, a, k));
                // Oxo groups and nitriles on carbon outrank the ketone or match it.
                if (ElementOf(mol, x) == 6 && ((e == 8 && order == 2) || order == 3))
                    return false;
                if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 && !IsParentHeteroatom(mol, a))
                    return false;
            }
            continue;
        }
        if (e != 6)
            return false;
    }
    return true;
}

// The copy's thioxo prefixes stand for the cation's oxo groups: cited as "oxo", in the place
// "oxo" takes among the prefixes. One inside a compound prefix would leave that prefix's own
// order unsorted, so it is refused.
void ThioxoStandInsAsOxo(SNCitedPrefixes& cited, std::string& word)
{
    std::string before, after;
    for (SNCitedEntry& entry : cited.entries) {
        before += entry.joiner + entry.Cited() + entry.trailing;
        if (entry.text == "thioxo") {
            entry.text = "oxo";
            entry.alphabetizationName = "oxo";
        } else if (entry.text.find("thiox") != std::string::npos ||
                   entry.text.find("sulfanylidene") != std::string::npos)
            ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
        after += entry.joiner + entry.Cited() + entry.trailing;
    }
    if (word.compare(0, before.size(), before) != 0)
        ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    word = after + word.substr(before.size());
}

// The 1-hydroxy prefix of a protonated imidic acid's carbon, which the aldehyde copy lacks, put
// in front of the copy's cited prefixes; they are cited in one alphabetical order after.
void HydroxyOnCarbonOne(SNCitedPrefixes& cited, std::string& word)
{
    if (!cited.whole)
        ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    SNCitedEntry entry;
    entry.alphabetizationName = "hydroxy";
    entry.locants = "1";
    entry.text = "hydroxy";
    if (!cited.entries.empty())
        cited.entries.front().joiner = "-";
    cited.entries.insert(cited.entries.begin(), entry);
    word = entry.Cited() + (cited.entries.size() > 1 || cited.hyphenBeforeParent ? "-" : "") + word;
}

// The silyl prefix that stood for an ammonio group, named as it ("(4-(ethyldimethylammonio)
// phenyl)"). Its groups' letters come first in its alphabetical place; a prefix of the same
// leading letters could sort between "ammonio" and "silyl", so it is refused, as is a bare one.
std::string SilylStandInAsAmmonio(const std::string& name)
{
    const size_t at = name.find("silyl");
    if (at == std::string::npos || name.find("silyl", at + 1) != std::string::npos)
        ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    // The groups' words, enclosed ones among them ("dimethyl(propyl)"), back to the prefix's start.
    size_t from = at;
    while (from > 0 && (std::islower(static_cast<unsigned char>(name[from - 1])) || name[from - 1] == ')')) {
        if (name[from - 1] != ')') {
            --from;
            continue;
        }
        int depth = 0;
        do {
            --from;
            depth += name[from] == ')' ? 1 : (name[from] == '(' ? -1 : 0);
        } while (from > 0 && depth > 0);
        if (depth != 0)
            ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    }
    auto letters = [](const std::string& text) {
        std::string only;
        for (const char c : text)
            if (std::islower(static_cast<unsigned char>(c)))
                only += c;
        return only;
    };
    const std::string stem = letters(name.substr(from, at - from));
    const std::string all = letters(name);
    const size_t first = all.find(stem);
    if (stem.empty() || first == std::string::npos || all.find(stem, first + 1) != std::string::npos)
        ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    return name.substr(0, at) + "ammonio" + name.substr(at + 5);
}

}  // namespace

bool SNNameIminiumCation(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    int centre = -1, carbon = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        int c = -1;
        if (!IsIminiumNitrogen(mol, a, c))
            continue;
        if (centre >= 0)
            return false;
        centre = a;
        carbon = c;
    }
    if (centre < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    // The groups on the nitrogen, named apart as N-prefixes: the cation outranks every group they
    // hold, which their prefixes cite ("N-((diethylamino)methyl)"); no charge there but a nitro
    // group's.
    vrSet nGroups;
    std::vector<int> starts;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int c = vrAatch(mol, centre, k);
        if (c == carbon || ElementOf(mol, c) == 1)
            continue;
        const vrSet part = vrPath_AA(mol, c, vrMakeSet(centre));
        if (part.IsMem(carbon) || part.Intersects(nGroups))
            return false;
        for (int a = part.NextMem(-1); a >= 0; a = part.NextMem(a))
            if (ChargeOf(mol, a) != 0 && !snatoms::IsChargedNitroAtom(mol, a))
                return false;
        nGroups += part;
        starts.push_back(c);
    }
    // A hydroxy group on the open-chain iminium carbon (a protonated imidic acid) is its
    // 1-hydroxy prefix: the copy is the aldehyde without it.
    int hydroxy = -1;
    for (int k = 0; k < vrNatch(mol, carbon) && !vrIsAtomInRing(mol, carbon); ++k)
        if (const int o = vrAatch(mol, carbon, k); ElementOf(mol, o) == 8 && ChargeOf(mol, o) == 0 &&
            vrNatch(mol, o) == 1 && HydrogenCount(mol, o) == 1 && SNBondOrder(mol, vrBatch(mol, carbon, k)) == 1)
            hydroxy = o;
    vrSet skipped = nGroups;
    skipped.SetMem(centre);
    if (hydroxy >= 0)
        skipped.SetMem(hydroxy);
    // One ammonium nitrogen elsewhere, of single bonds to carbons and hydrogen, is an ammonio
    // prefix: the copy holds a silicon in its place, whose silyl prefix takes the same groups.
    int ammonium = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a == centre || ElementOf(mol, a) != 7 || ChargeOf(mol, a) != 1 || vrIsAtomInRing(mol, a) ||
            vrValence(mol, a) != 4)
            continue;
        bool single = true;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            single = single && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
                (ElementOf(mol, vrAatch(mol, a, k)) == 6 || ElementOf(mol, vrAatch(mol, a, k)) == 1);
        if (!single || ammonium >= 0)
            return false;
        ammonium = a;
    }
    if (ammonium >= 0) {
        for (int a = 0; a < mol.GetNA(); ++a)
            if (ElementOf(mol, a) == 14)
                return false;
        skipped.SetMem(ammonium);
    }
    std::vector<int> ketones;
    if (!IminiumBesideJuniorGroupsOnly(mol, skipped, ketones))
        return false;

    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= nGroups;
    if (hydroxy >= 0)
        kept.SetMem(hydroxy, false);
    SNElementChanges changes = {{centre, 8}};
    for (const int o : ketones)
        changes.emplace_back(o, 16);
    if (ammonium >= 0)
        changes.emplace_back(ammonium, 14);
    const std::unique_ptr<vrMolecule> ketone = SNChangedCopy(mol, kept, changes);
    std::string ketoneName = SNNameCopy(*ketone, false);
    // One word with the one ketone suffix, "cyclohexa-2,5-dien-1-one" or "cyclohexanone", or a
    // chain aldehyde's, whose carbon 1 the cation keeps ("propanal", "N,N-dimethylpropan-1-iminium";
    // the locant is left out on one or two carbons, as for "ethanamine").
    if (ketoneName.empty() || ketoneName[0] == '%' || ketoneName.find(' ') != std::string::npos)
        ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    std::string cation;
    if (EndsWith(ketoneName, "one") && !EndsWith(ketoneName, "dione"))
        cation = ketoneName.substr(0, ketoneName.size() - 3) + "iminium";
    else if (EndsWith(ketoneName, "ethanal"))
        // The hydroxy prefix cites carbon 1, which the ending then cites too.
        cation = ketoneName.substr(0, ketoneName.size() - 2) + (hydroxy >= 0 ? "-1-iminium" : "iminium");
    else if (EndsWith(ketoneName, "al") && !EndsWith(ketoneName, "dial") &&
             ketoneName.find("carbaldehyde") == std::string::npos)
        cation = ketoneName.substr(0, ketoneName.size() - 2) + "-1-iminium";
    else
        ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
    if (hydroxy >= 0) {
        // Its carbon is the aldehyde's carbon 1, which the cation's ending then cites.
        if (!EndsWith(cation, "-1-iminium") || !ketones.empty())
            ThrowSNUnsupported("an ammonium or iminium cation in this arrangement");
        name = SNNameWithNPrefixes(mol, centre, starts, vrMakeSet(centre), *ketone, false, cation,
                                   "an ammonium or iminium cation in this arrangement", HydroxyOnCarbonOne);
    } else if (starts.empty() && ketones.empty())
        name = cation;
    else  // The N-prefixes in one alphabetical order with the ketone copy's own prefixes.
        name = SNNameWithNPrefixes(mol, centre, starts, vrMakeSet(centre), *ketone, false, cation,
                                   "an ammonium or iminium cation in this arrangement",
                                   ketones.empty() ? nullptr : ThioxoStandInsAsOxo);
    if (ammonium >= 0)
        name = SilylStandInAsAmmonio(name);
    return true;
}
