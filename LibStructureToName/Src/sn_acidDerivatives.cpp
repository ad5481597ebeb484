// Whole molecules whose principal group is a derivative of a carboxylic acid: esters (ethyl
// ethanoate), anions and their metal salts (sodium ethanoate), acid halides (ethanoyl chloride),
// amides (N-methylethanamide) and anhydrides (ethanoic propanoic anhydride). Each is named from
// its acid: a changed copy of the molecule runs through the name assembly again, and the acid's
// "ic acid" ending is turned into the derivative's word. The groups on the acid's oxygen or
// nitrogen are named as substituents of the copy.

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_unitSeniority.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

const vrMolecule* SNSwapRingCarboxylateParent(const vrMolecule* mol);

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::EndsWith;
using snatoms::IsRingCarbonOxo;

// The molecule the amide road would have named but for a label its name leaves uncited (the
// older roads' refusal of it then says so); kept over the nested calls of one naming. Its address
// alone could be a later molecule's, drawn where a freed one stood (a salt's component named on
// its own): the drawing is kept with it.
struct AmideLabelStop {
    const vrMolecule* mol = nullptr;
    std::string drawing;
};
thread_local AmideLabelStop g_amideLabelStop;
thread_local int g_amideRoadDepth = 0;

// The atoms and bonds as drawn: element, mass number and charge, the bonds' ends and codes.
std::string DrawingOf(const vrMolecule& mol)
{
    std::string drawing;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        drawing += std::to_string(atom->GetElement()) + ":" + std::to_string(atom->GetMassNumber()) + ":" +
            std::to_string(atom->GetCharge()) + ";";
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        drawing += std::to_string(bond->GetAtom1()) + "-" + std::to_string(bond->GetAtom2()) + ":" +
            std::to_string(static_cast<int>(bond->GetCode())) + ";";
    }
    return drawing;
}

void StopOnAmideLabel(const vrMolecule& mol) { g_amideLabelStop = {&mol, DrawingOf(mol)}; }

bool AmideLabelStopped(const vrMolecule& mol)
{
    return g_amideLabelStop.mol == &mol && !GetNonStandardIsotopes(mol, 0).IsEmpty() &&
        g_amideLabelStop.drawing == DrawingOf(mol);
}

// What stops this road, for the refusal text.
const char* const kUnsupported = "an ester, anhydride, amide or acid halide in this arrangement";
// The same stop where the atom on the derivative's link says more: an acyloxy group on a metal
// or a metalloid, an amide nitrogen doubly bonded to another heteroatom.
const char* const kAcyloxyOn = "an acyloxy group on ";
const char* const kAmideNitrogenDoublyBondedTo = "an amide nitrogen doubly bonded to ";
const char* const kAmideNitrogenBondedTo = "an amide nitrogen bonded to ";
const char* const kThreeAcylsOnNitrogen = "a nitrogen holding three acyl groups";

// The same stop where the check says which arrangement: several derivative groups none of which
// is senior, carbamates no one group joins, an acyl group's own atoms, a polyol's acids, a charge,
// an acid whose name has no derivative word.
const char* const kNoSeniorDerivative =
    "several esters or amides of which none names the molecule with the others as its prefixes";
// The same where the amides' assembly found a parent: another amide of its acid word ties with
// it, the groups on the amide nitrogens deciding; alike amides, one the parent's and the others
// its prefixes, which call for a multiplied parent; alike amides off it whose multiplied parent
// may be senior.
const char* const kTiedAmideParents = "several amides whose parents tie but for the groups on their nitrogens";
const char* const kAlikeAmidesSplit = "alike amides of which the parent would carry some and its prefixes the others";
const char* const kAlikeAmidesOffParent = "alike amides whose multiplied parent may outrank the parent of the others";
const char* const kAcidPrefixesBesideNPrefixes = kSNAcidPrefixesBesideNPrefixes;
const char* const kUnjoinedCarbamates = "several carbamates that no one linking group or polyol joins";
const char* const kAlikeCarbamatesUnjoined =
    "alike carbamates that call for a multiplied name whose linking group is not named here";
const char* const kAcylHeteroatom = "an acyl group holding a charged atom or a heteroatom it takes no prefix for";
const char* const kPolyolAcidsByDescriptors = "esters of one polyol whose acids differ by their descriptors";
const char* const kAcylFurtherCarbonyl =
    "an acyl group holding an aldehyde, an oxime or a second acyl group it takes no prefix for";
// The end of the refusal texts of charges other than the carboxylates and their counter-ions.
const char* const kOtherCharge =
    "beside an ester, amide or acid salt that is neither its carboxylate nor a counter-ion";
const char* const kInnerSaltCarboxyGroups =
    "an inner salt with carboxy groups beside its carboxylate in this arrangement";
const char* const kNoDerivedWord = "an acid whose name gives no ester, amide or acyl word";
// The checks of the groups beside the principal derivative: an amide's nitrogen beside the ester
// that outranks it, derivatives of unlike kinds, derivatives beside a free acid (the acid copy's
// stand-in for an ester, too).
const char* const kAmideGroupBesideEster =
    "an amide beside a senior ester or salt whose nitrogen holds a group no prefix names here";
const char* const kUnlikeDerivatives =
    "derivatives of unlike kinds (esters, salts, anhydrides, acid halides) of which none names the molecule";
// The checks of a lone carbamate's groups: its ester group's heteroatoms, a free sulfur or
// phosphorus acid on its nitrogen's side, an amine of that side the namer does not name.
const char* const kCarbamateEsterGroupHeteroatom =
    "a carbamate whose ester group holds a heteroatom group it takes no prefix for";
const char* const kCarbamateBesideInorganicAcid =
    "a carbamate beside a free phosphorus or sulfur acid that outranks it";
const char* const kCarbamateUnnamedAmine = "a carbamate whose nitrogen's groups are not named as an amine here";
// An acyl group whose acid holds free acid groups besides, which no stand-in cites as carboxy
// prefixes in their places.
const char* const kAcylCarboxyPrefix = "an acyl group holding a free acid group it takes no carboxy prefix for";
// A salt the salt steps leave here: its anion has no name of its own on its copy.
const char* const kSaltAnionNotNamedAlone = "a salt whose anion is not named on its own";
const char* const kFreeAcidBesideDerivatives =
    "an ester, salt, amide or acid halide that the senior acid or ester beside it cannot cite as a prefix";

bool IsAcidDerivativeRefusal(const std::string& text)
{
    for (const char* stop : {kUnsupported,
                             kAcyloxyOn,
                             kAmideNitrogenDoublyBondedTo,
                             kAmideNitrogenBondedTo,
                             kThreeAcylsOnNitrogen,
                             kNoSeniorDerivative,
                             kTiedAmideParents,
                             kAlikeAmidesSplit,
                             kAlikeAmidesOffParent,
                             kAcidPrefixesBesideNPrefixes,
                             kUnjoinedCarbamates,
                             kAlikeCarbamatesUnjoined,
                             kAcylHeteroatom,
                             kPolyolAcidsByDescriptors,
                             kAcylFurtherCarbonyl,
                             kOtherCharge,
                             kNoDerivedWord,
                             kAmideGroupBesideEster,
                             kUnlikeDerivatives,
                             kFreeAcidBesideDerivatives,
                             kCarbamateEsterGroupHeteroatom,
                             kCarbamateBesideInorganicAcid,
                             kCarbamateUnnamedAmine,
                             kAcylCarboxyPrefix,
                             kSaltAnionNotNamedAlone})
        if (text.find(stop) != std::string::npos)
            return true;
    return false;
}

enum class Kind { Ester, Anion, Halide, Amide, Anhydride };

// One acyl centre: the carbon, its oxo oxygen, the atom that makes the derivative, and the
// atom beyond it (the ester's carbon, the anhydride's second acyl carbon).
struct Acyl {
    int carbon;
    int oxo;
    int link;
    Kind kind;
};

// Switches the amino-acid names off while it lives: the finder files amides and esters of
// residues as it does any other, and acids take no amino-acid trivial name.
class SNAminoAcidWordsOff {
public:
    SNAminoAcidWordsOff()
        : m_before(StructName::Instance()->Config().useGlobalTrivialNames)
    {
        StructName::Instance()->Config().useGlobalTrivialNames = false;
    }
    ~SNAminoAcidWordsOff() { StructName::Instance()->Config().useGlobalTrivialNames = m_before; }
    SNAminoAcidWordsOff(const SNAminoAcidWordsOff&) = delete;
    SNAminoAcidWordsOff& operator=(const SNAminoAcidWordsOff&) = delete;

private:
    bool m_before;
};

// The last word of a multiplied unit's name, its parent's ("propanamide" of "(S)-2-aminopropanamide").
std::string UnitParentWord(const std::string& unit)
{
    const size_t end = unit.find_last_not_of(')');
    if (end == std::string::npos)
        return std::string();
    const size_t start = unit.find_last_of(")-(", end);
    return unit.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// Whether the acid of an amide unit holds a nitrogen on the carbon beside its acyl carbon, as an
// amino acid's amide does. The unit's nitrogen is cited by N-locants of the link, which in an
// amino acid's name ("N-methylalaninamide") cite the amino nitrogen: such a unit takes its
// systematic word ("2-aminopropanamide").
bool UnitAcidHasAlphaNitrogen(const vrMolecule& mol, const Acyl& acyl, const vrSet& acid)
{
    for (int k = 0; k < vrNatch(mol, acyl.carbon); ++k)
        if (const int alpha = vrAatch(mol, acyl.carbon, k); ElementOf(mol, alpha) == 6 && acid.IsMem(alpha))
            for (int j = 0; j < vrNatch(mol, alpha); ++j)
                if (const int n = vrAatch(mol, alpha, j); ElementOf(mol, n) == 7 && acid.IsMem(n))
                    return true;
    return false;
}

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53; }

// A carbon outside rings with a terminal oxo oxygen and one carbon or hydrogen arm: the oxo
// oxygen, or -1.
int AcylOxo(const vrMolecule& mol, int c, int& arms)
{
    arms = vrNumImplicitHydrogens(mol, c);
    int oxo = -1;
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0)
        return -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0 && oxo < 0)
            oxo = x;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++arms;
    }
    return oxo;
}

// Whether y, double bonded to the amide nitrogen n, is a centre the amide cites as an ylidene
// N-prefix: an open-chain sulfilimine, sulfoximine or phosphazene centre with plain carbon groups,
// a saturated ring's sulfilimine sulfur, or an uncharged open-chain azo nitrogen bearing one carbon.
bool AmideNitrogenYlideneCentre(const vrMolecule& mol, int y, int n)
{
    vrSet covered;
    std::string word;
    switch (ElementOf(mol, y)) {
    case 16:
        return SNSulfanylideneOnNitrogenWord(mol, y, n, covered, word) || SNIsRingSulfanylideneOnNitrogen(mol, y, n);
    case 15:
        return SNPhosphanylideneOnNitrogenWord(mol, y, n, covered, word);
    case 7: {
        if (ChargeOf(mol, y) != 0 || vrIsAtomInRing(mol, y) || vrNatch(mol, y) != 2 || vrValence(mol, y) != 3)
            return false;
        const int far = vrOtherAtom(mol, y, n, nullptr);
        return far >= 0 && ElementOf(mol, far) == 6 && ChargeOf(mol, far) == 0 &&
            SNBondOrder(mol, SNFindBond(mol, y, far)) == 1;
    }
    default:
        return false;
    }
}

// Whether n is an uncharged nitrogen outside rings that an acyl carbon other than through
// `oxygen` makes an amide nitrogen.
bool OnAmideNitrogen(const vrMolecule& mol, int n, int oxygen)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || ChargeOf(mol, n) != 0 || vrValence(mol, n) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        int arms = 0;
        const int c = vrAatch(mol, n, k);
        if (c != oxygen && SNBondOrder(mol, vrBatch(mol, n, k)) == 1 && AcylOxo(mol, c, arms) >= 0)
            return true;
    }
    return false;
}

// An N-substituted hydroxylamine's nitrogen as an ester's alcohol atom: open-chain, uncharged, its
// other bonds single bonds to carbons and hydrogen, no acyl carbon among them; the ester's group
// is its amino group ("(phenylamino) acetate").
bool IsAminoEsterNitrogen(const vrMolecule& mol, int n, int oxygen)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || ChargeOf(mol, n) != 0 || vrValence(mol, n) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        int arms = 0;
        if (x != oxygen && ElementOf(mol, x) != 1 &&
            (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1 || ChargeOf(mol, x) != 0 ||
             AcylOxo(mol, x, arms) >= 0))
            return false;
    }
    return true;
}

// Whether the atom is the uncharged sulfur of an open-chain thiourea: on a double bond to a
// carbon outside rings whose other two bonds are single bonds to nitrogens.
bool ThioureaSulfurOfAcylPrefix(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrNatch(mol, s) != 1 || ChargeOf(mol, s) != 0)
        return false;
    const int c = vrAatch(mol, s, 0);
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || SNBondOrder(mol, vrBatch(mol, s, 0)) != 2 ||
        vrNatch(mol, c) != 3)
        return false;
    int nitrogens = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        nitrogens += ElementOf(mol, vrAatch(mol, c, k)) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 &&
                ChargeOf(mol, vrAatch(mol, c, k)) == 0
            ? 1
            : 0;
    return nitrogens == 2;
}

// Whether the atom is an uncharged open-chain sulfonyl sulfur: two oxo oxygens and two single
// bonds, to carbons or a nitrogen.
bool SulfonylOfAcylPrefix(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || ChargeOf(mol, s) != 0 || vrNatch(mol, s) != 4)
        return false;
    int oxo = 0, carbons = 0, nitrogens = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 7 && order == 1 && ChargeOf(mol, x) == 0)
            ++nitrogens;
    }
    return oxo == 2 && carbons >= 1 && carbons + nitrogens == 2;
}

// A free sulfonic acid group S(=O)(=O)OH on one carbon outside rings: a sulfo prefix of an acid
// ("2-fluoro-2-sulfoethanoyl").
bool SulfoOfAcylPrefix(const vrMolecule& mol, int s)
{
    for (int k = 0; ElementOf(mol, s) == 16 && k < vrNatch(mol, s); ++k)
        if (ElementOf(mol, vrAatch(mol, s, k)) == 6)
            return SNIsSulfoGroupOn(mol, s, vrAatch(mol, s, k));
    return false;
}

// The acyl word of the sulfonic acid whose sulfonyl sulfur `s` sits on the amide nitrogen `n`
// ("methanesulfonyl", "4-methylbenzene-1-sulfonyl"): the sulfur's side named as that acid, the
// nitrogen standing in for its hydroxy oxygen. Descriptors there are not carried.
std::string AmideNitrogenSulfonylWord(const vrMolecule& mol, int s, int n, bool carryStereo)
{
    vrSet barrier;
    barrier.SetMem(n);
    vrSet side = vrPath_AA(mol, s, barrier);
    side.SetMem(n);
    std::string acid;
    std::vector<int> toAcid;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, side, {{n, 8}}, &toAcid);
    if (carryStereo || !SNNameSulfurAcidAt(*copy, toAcid[static_cast<size_t>(s)], acid) ||
        !EndsWith(acid, "sulfonic acid"))
        ThrowSNUnsupported(kUnsupported);
    // Of markup, only a ring's indicated hydrogen ("1<i>H</i>-pyrazole-4-sulfonyl").
    std::string plain = acid;
    for (size_t at = plain.find("<i>H</i>"); at != std::string::npos; at = plain.find("<i>H</i>", at))
        plain.erase(at, 8);
    if (plain.find('<') != std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    return acid.substr(0, acid.size() - std::string("ic acid").size()) + "yl";
}

// Whether the nitrogen `n` on an acyl carbon begins an azido group: its other bond goes to the
// positive middle nitrogen. The acyl azide is named as a pseudohalide ("benzoyl azide").
bool AcylAzideLinkNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrNatch(mol, n) != 2 || !SNInChargeSeparatedGroup(mol, n))
        return false;
    for (int k = 0; k < 2; ++k) {
        const int m = vrAatch(mol, n, k);
        if (ElementOf(mol, m) == 7 && ChargeOf(mol, m) == 1 && vrNatch(mol, m) == 2)
            return true;
    }
    return false;
}

// Whether `c`, bonded to the ester oxygen `link`, is the carbon of an alkoxycarbonyl group: an
// open-chain carbon with a terminal oxo oxygen and a second oxygen that bears a carbon of no
// acyl group.
bool IsAlkoxycarbonylCarbon(const vrMolecule& mol, int c, int link)
{
    int arms = 0;
    const int oxo = AcylOxo(mol, c, arms);
    if (oxo < 0 || arms != 0 || vrNatch(mol, c) != 3)
        return false;
    for (int k = 0; k < 3; ++k) {
        const int o = vrAatch(mol, c, k);
        if (o == oxo || o == link)
            continue;
        if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrNatch(mol, o) != 2 || vrIsAtomInRing(mol, o) ||
            SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
            return false;
        const int alkyl = vrAatch(mol, o, vrAatch(mol, o, 0) == c ? 1 : 0);
        int alkylArms = 0;
        return ElementOf(mol, alkyl) == 6 && AcylOxo(mol, alkyl, alkylArms) < 0;
    }
    return false;
}

// The derivative centres of the molecule; false when it holds none. Throws where a group is
// met that these names do not cover (free acids beside derivatives, imides, hydrazides ...).
bool FindAcyls(const vrMolecule& mol, std::vector<Acyl>& acyls)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        int arms = 0;
        const int oxo = AcylOxo(mol, c, arms);
        if (oxo < 0 || arms != 1 || vrNatch(mol, c) + vrNumImplicitHydrogens(mol, c) != 3)
            continue;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int e = ElementOf(mol, x);
            if (x == oxo || e == 6 || SNBondOrder(mol, vrBatch(mol, c, k)) != 1 || vrIsAtomInRing(mol, x))
                continue;
            if (e == 8 && ChargeOf(mol, x) == -1 && vrNatch(mol, x) == 1) {
                acyls.push_back({c, oxo, x, Kind::Anion});
            } else if (e == 8 && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 2) {
                const int beyond = vrAatch(mol, x, vrAatch(mol, x, 0) == c ? 1 : 0);
                int beyondArms = 0;
                if (ElementOf(mol, beyond) != 6) {
                    // On an amide's nitrogen the ester is an acyloxy N-prefix of the amide
                    // ("N-(benzoyloxy)acetamide"): its alcohol is no organyl group.
                    if (OnAmideNitrogen(mol, beyond, x))
                        continue;
                    if (!SNIsOximeEsterNitrogen(mol, beyond, x) && !SNIsRingNitrogenEsterNitrogen(mol, beyond) &&
                        !IsAminoEsterNitrogen(mol, beyond, x)) {
                        // Acyl phosphates are anhydrides of a phosphorus acid, told apart elsewhere.
                        const int be = ElementOf(mol, beyond);
                        if (be != 1 && be != 7 && be != 8 && be != 15 && be != 16)
                            ThrowSNUnsupported(kAcyloxyOn + GetElementName(be));
                        if (ChargeOf(mol, beyond) != 0)
                            ThrowSNUnsupported(kAcyloxyOn + std::string("a charged ") + GetElementName(be));
                        ThrowSNUnsupported(kUnsupported);
                    }
                    acyls.push_back({c, oxo, x, Kind::Ester});
                    continue;
                }
                // An alkoxycarbonyl group there makes a mixed anhydride of a carbonic monoester,
                // named as the carboxylic acid's ester of that group ("ethoxycarbonyl acetate").
                const int beyondOxo = AcylOxo(mol, beyond, beyondArms);
                acyls.push_back(
                    {c, oxo, x,
                     beyondOxo >= 0 && !IsAlkoxycarbonylCarbon(mol, beyond, x) ? Kind::Anhydride : Kind::Ester});
            } else if ((IsHalogen(e) && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0) ||
                       AcylAzideLinkNitrogen(mol, x)) {
                acyls.push_back({c, oxo, x, Kind::Halide});
            } else if (e == 7 && ChargeOf(mol, x) == 0) {
                // The nitrogen carries hydrogen or carbons; a second acyl centre makes an imide,
                // a third is refused.
                // One hydroxy or alkoxy oxygen on it makes a hydroxamic acid or its ether, cited
                // as an N-prefix ("N-hydroxyacetamide").
                int otherAcyls = 0, oxygens = 0;
                bool hydrazide = false, onSulfamoyl = false;
                for (int j = 0; j < vrNatch(mol, x) && !hydrazide; ++j) {
                    const int y = vrAatch(mol, x, j);
                    int yArms = 0;
                    // An open-chain nitrogen on it makes a hydrazide, junior to the derivatives
                    // and acids here: its carbon is an oxo group with a hydrazinyl prefix of the
                    // copy ("6-hydrazinyl-6-oxohexanoic acid").
                    if (y != c && ElementOf(mol, y) == 7 && !vrIsAtomInRing(mol, y) && ChargeOf(mol, y) == 0 &&
                        SNBondOrder(mol, vrBatch(mol, x, j)) == 1) {
                        hydrazide = true;
                        continue;
                    }
                    if (y != c && ElementOf(mol, y) == 8 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1 &&
                        ChargeOf(mol, y) == 0 && !vrIsAtomInRing(mol, y) && oxygens++ == 0 &&
                        (vrNatch(mol, y) == 1 ||
                         (vrNatch(mol, y) == 2 &&
                          ElementOf(mol, vrAatch(mol, y, vrAatch(mol, y, 0) == x ? 1 : 0)) == 6)))
                        continue;
                    // An ylidene group on the nitrogen ("N-benzylideneacetamide"), a ring's too
                    // ("N-(3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)benzamide").
                    if (y != c && ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, x, j)) == 2 &&
                        vrNatch(mol, x) == 2 && ChargeOf(mol, y) == 0)
                        continue;
                    // A ring nitrogen on it: the amide of an N-amino ring ("(4H-1,2,4-triazol-4-yl)carbamoyl").
                    if (y != c && ElementOf(mol, y) == 7 && vrIsAtomInRing(mol, y) && ChargeOf(mol, y) == 0 &&
                        SNBondOrder(mol, vrBatch(mol, x, j)) == 1 && vrValence(mol, y) == 3)
                        continue;
                    // A sulfamoyl group's nitrogen beside a senior free acid: the acyl group is
                    // part of that prefix ("4-(acetylsulfamoyl)benzoic acid").
                    if (y != c && ElementOf(mol, y) == 16 && SNSulfonylGroupIsPrefix(mol, y) &&
                        SNHasFreeCarboxylicAcid(mol)) {
                        onSulfamoyl = true;
                        break;
                    }
                    // A sulfonyl group of one carbon on it, the carboxamide being senior to the
                    // sulfonamide it makes: an N-prefix ("N-(methanesulfonyl)benzamide").
                    if (y != c && SulfonylOfAcylPrefix(mol, y) && SNBondOrder(mol, vrBatch(mol, x, j)) == 1)
                        continue;
                    // A sulfide sulfur between it and a carbon: its sulfanyl N-prefix
                    // ("N-(phenylsulfanyl)acetamide").
                    if (y != c && ElementOf(mol, y) == 16 && !vrIsAtomInRing(mol, y) && ChargeOf(mol, y) == 0 &&
                        vrNatch(mol, y) == 2 && vrValence(mol, y) == 2 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1 &&
                        ElementOf(mol, vrOtherAtom(mol, y, x, nullptr)) == 6)
                        continue;
                    // A sulfilimine, sulfoximine or phosphazene centre there: its ylidene N-prefix
                    // ("N-(dimethyl(oxo)-λ6-sulfanylidene)benzamide", "N-(triphenyl-λ5-
                    // phosphanylidene)acetamide"); an azo nitrogen its imino N-prefix
                    // ("N-(phenylimino)acetamide"), as a carbon ylidene is.
                    if (y != c && vrNatch(mol, x) == 2 && SNBondOrder(mol, vrBatch(mol, x, j)) == 2 &&
                        AmideNitrogenYlideneCentre(mol, y, x))
                        continue;
                    if (y != c && ElementOf(mol, y) != 6 && ChargeOf(mol, y) == 0 &&
                        SNBondOrder(mol, vrBatch(mol, x, j)) == 2)
                        ThrowSNUnsupported(kAmideNitrogenDoublyBondedTo + GetElementName(ElementOf(mol, y)));
                    // Which atom on the nitrogen stops the amide word: a charged one (an acyl
                    // hydrazonium's), a heteroatom on a single bond.
                    if (y != c && ChargeOf(mol, y) != 0)
                        ThrowSNUnsupported(kAmideNitrogenBondedTo + std::string("a charged ") +
                                           GetElementName(ElementOf(mol, y)));
                    if (y != c && ElementOf(mol, y) != 6 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1)
                        ThrowSNUnsupported(kAmideNitrogenBondedTo + GetElementName(ElementOf(mol, y)));
                    if (y != c && (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, x, j)) != 1))
                        ThrowSNUnsupported(kUnsupported);
                    if (y != c && AcylOxo(mol, y, yArms) >= 0)
                        ++otherAcyls;
                }
                if (hydrazide || onSulfamoyl)
                    continue;
                // Beside a free acid, which outranks them, three acyl groups on one nitrogen are
                // its prefix ("4-((2-aminoacetyl)(formyl)amino)-...butanoic acid").
                if (otherAcyls > 1 && SNHasFreeCarboxylicAcid(mol))
                    continue;
                if (otherAcyls > 1)
                    ThrowSNUnsupported(kThreeAcylsOnNitrogen);
                acyls.push_back({c, oxo, x, Kind::Amide});
            }
        }
    }
    return !acyls.empty();
}

// The atoms reached from the start without crossing the barrier.
vrSet Reach(const vrMolecule& mol, int start, const vrSet& barrier) { return vrPath_AA(mol, start, barrier); }

// The acid's words for the derivative: "ethanoic acid" gives "ethanoate", "ethanoyl",
// "ethanamide"; "cyclohexanecarboxylic acid" gives "carboxylate", "carbonyl", "carboxamide";
// retained acids give "acetate", "acetyl", "acetamide", "benzoyl", "formamide". "" where a
// retained stem has no derived word here.
// How deep acyl words nest while one is named: each level names its acid's copy, whose acyl
// words name theirs again.
thread_local int g_acylWordDepth = 0;
// A carbamic acid's own acyl word is given this deep at most: past it, nested carbamoyl words
// name each level's copy again and again (a polyamide dendron ran past the time limit), where the
// molecule was refused at once before.
constexpr int kCarbamoylWordDepth = 2;

std::string DerivedWord(const std::string& acid, Kind kind)
{
    // An acid halide takes the labels its acid's stem cites in front of its own word: "acetic-
    // 2-13C acid" gives "acetyl-2-13C" (the halide word follows); an ester's, a salt's and an
    // amide's word ends in them ("acetate-2,2,2-d3", "acetamide-2,2,2-d3").
    if (kind != Kind::Anhydride) {
        const size_t word = acid.size() >= 5 ? acid.size() - 5 : std::string::npos;
        const size_t stem = word == std::string::npos ? word : acid.rfind("ic-", word);
        if (stem != std::string::npos && acid.compare(word, 5, " acid") == 0 && acid.find(' ', stem) == word) {
            const std::string derived = DerivedWord(acid.substr(0, stem + 2) + " acid", kind);
            return derived.empty() ? derived : derived + acid.substr(stem + 2, word - stem - 2);
        }
    }
    // An amino acid named whole: alaninate, alaninamide, tryptophanate.
    if ((EndsWith(acid, "ine") || EndsWith(acid, "an")) && acid.find(' ') == std::string::npos) {
        const std::string stem = EndsWith(acid, "ine") ? acid.substr(0, acid.size() - 1) : acid;
        if (kind == Kind::Ester || kind == Kind::Anion)
            return stem + "ate";
        return kind == Kind::Amide ? stem + "amide" : std::string();
    }
    if (!EndsWith(acid, "ic acid"))
        return {};
    // Every acid of the copy stands for a derivative: one left as a "carboxy" prefix would name
    // an amide or ester group as a free acid ("3-((2-carboxyethyl)amino)propanamide").
    for (size_t at = acid.find("carboxy"); at != std::string::npos; at = acid.find("carboxy", at + 1))
        if (at + 7 < acid.size() && acid[at + 7] != 'l' && acid[at + 7] != 'a')
            return {};
    // So would the residue word of aspartic or glutamic acid, which holds the other carboxy group.
    if (acid.find("aspartyl") != std::string::npos || acid.find("glutamyl") != std::string::npos)
        return {};
    const std::string stem = acid.substr(0, acid.size() - std::string("ic acid").size());
    switch (kind) {
    case Kind::Ester:
    case Kind::Anion:
        return stem + "ate";
    case Kind::Anhydride:
        return stem + "ic";
    case Kind::Halide:
        if (EndsWith(stem, "carboxyl"))
            return stem.substr(0, stem.size() - 4) + "onyl";
        if (EndsWith(stem, "o") || stem == "acet" || stem == "form")
            return stem + "yl";
        // A carbamic acid with groups on its nitrogen: "phenylcarbamic acid" gives "phenylcarbamoyl".
        if (EndsWith(stem, "carbam") && g_acylWordDepth <= kCarbamoylWordDepth)
            return stem + "oyl";
        break;
    case Kind::Amide:
        if (EndsWith(stem, "carboxyl"))
            return stem.substr(0, stem.size() - 2) + "amide";
        if (EndsWith(stem, "o"))
            return stem.substr(0, stem.size() - 1) + "amide";
        if (stem == "acet" || stem == "form")
            return stem + "amide";
        break;
    }
    return {};
}

// The carbonyl carbon of an ester of a ring nitrogen's carbamic acid, R-O-C(=O)-N(ring), with its
// oxo oxygen, ring nitrogen and ester oxygen; false where `c` is none.
bool IsRingCarboxylateCentre(const vrMolecule& mol, int c, int& oxo, int& ringN, int& ether)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 || vrNatch(mol, c) != 3)
        return false;
    oxo = ringN = ether = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ChargeOf(mol, x) != 0)
            return false;
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1)
            oxo = x;
        else if (ElementOf(mol, x) == 7 && order == 1 && vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3)
            ringN = x;
        else if (ElementOf(mol, x) == 8 && order == 1 && vrNatch(mol, x) == 2 && !vrIsAtomInRing(mol, x))
            ether = x;
    }
    return oxo >= 0 && ringN >= 0 && ether >= 0;
}

// Whether a ring nitrogen carries an alkoxycarbonyl group, the ester of the ring's carbamic acid.
bool HasRingNitrogenCarbamateEster(const vrMolecule& mol)
{
    int oxo, ringN, ether;
    for (int c = 0; c < mol.GetNA(); ++c)
        if (IsRingCarboxylateCentre(mol, c, oxo, ringN, ether))
            return true;
    return false;
}

// The acid of the copy named by the assembly and turned into the derivative's word; a retained
// acid without a derived word is named again systematically, with the option put back after.
// "" where neither name gives the word.
std::string AcidWordOrNone(const vrMolecule& acid, Kind kind)
{
    std::string word = DerivedWord(SNNameCopy(acid, true), kind);
    if (word.empty())
        word = DerivedWord(SNNameCopy(acid, false), kind);
    return word;
}

// Whether the word opens with a marker of two or more descriptors and no locants.
bool UnlocatedMarkerOfSeveral(const std::string& word)
{
    const size_t close = word.find(")-");
    if (word.empty() || word.front() != '(' || close == std::string::npos)
        return false;
    const std::string marker = word.substr(1, close - 1);
    return marker.find(',') != std::string::npos && marker.find("<i>") != std::string::npos &&
        std::none_of(marker.begin(), marker.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string AcidWord(const vrMolecule& acid, Kind kind)
{
    std::string word = AcidWordOrNone(acid, kind);
    if (word.empty())
        ThrowSNUnsupported(kNoDerivedWord);
    return word;
}

// Names cited as separate words or as N-prefixes are enclosed when they hold locants or marks
// of their own: "N-(propan-2-yl)", but "N-methyl".
// A cited word without the multiplier of its count ("di", or "bis" keeping the opening mark);
// false when the word does not begin with it.
bool DropMultiplier(std::string& body, int count)
{
    if (count <= 1)
        return true;
    const std::string kis = GetKisMultiplicityPrefix(count) + "(";
    const std::string plain = GetMultiplicityPrefix(count, false);
    if (body.compare(0, kis.size(), kis) == 0)
        body.erase(0, kis.size() - 1);
    else if (body.compare(0, plain.size(), plain) == 0)
        body.erase(0, plain.size());
    else
        return false;
    return true;
}

std::string Enclosed(const std::string& name)
{
    return name.find_first_of("0123456789-(),[]' ") == std::string::npos ? name : "(" + name + ")";
}

// Identical words multiplied, different ones in alphabetical order: "diethyl", "ethyl methyl",
// "bis(2-chloroethyl)".
std::string CiteWords(const std::vector<std::string>& words, const std::string& separator,
                      const std::set<std::string>& compound = {})
{
    std::map<std::string, int> counts;
    for (const std::string& w : words) {
        // A morpholine bound by its nitrogen is a group of its own word here, cited with its
        // locant: "bis(selenomorpholin-4-yl)", never "diselenomorpholino".
        static const std::string morpholino = "morpholino";
        const bool ringN = w.size() >= morpholino.size() &&
            w.compare(w.size() - morpholino.size(), morpholino.size(), morpholino) == 0;
        ++counts[ringN ? w.substr(0, w.size() - 1) + "-4-yl" : w];
    }
    std::string text;
    for (const auto& [word, count] : counts) {
        if (!text.empty())
            text += separator;
        // An alkoxycarbonyl group is a compound word: "bis(ethoxycarbonyl)".
        // So is a substituted group: "bis(methylamino)", never "dimethylamino".
        const std::string enclosed =
            EndsWith(word, "oxycarbonyl") || compound.count(word) > 0 ? "(" + word + ")" : Enclosed(word);
        if (count == 1)
            text += word;
        else if (enclosed != word)
            text += GetKisMultiplicityPrefix(count) + enclosed;
        else
            text += GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "") + word;
    }
    return text;
}

// A lone counter-cation: an alkali metal or ammonium. Its word is the salt steps' (the ion
// texts): this road names the anion, and refuses the salts whose anion it cannot name.
bool IsCounterCation(const vrMolecule& mol, int atom)
{
    if (ElementOf(mol, atom) == 7)
        return vrNumImplicitHydrogens(mol, atom) == 4;
    return SNAlkaliMetalWord(ElementOf(mol, atom)) != nullptr;
}

// Whether the acid's name holds prefixes, also those a retained name covers (isobutyric acid,
// whose amide word is the systematic "2-methylpropanamide"): N-prefixes would have to be
// alphabetized with them.
bool AcidHasPrefixes(const vrMolecule& acid)
{
    auto hasPrefixes = [&] {
        SNNamedObject plain(acid, &acid, nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        return plain.CitesSubstituentPrefixes();
    };
    // Asked again of the same acid copy by every tied candidate.
    return SNKeptCopyAnswer(acid, 'P', [&] {
               if (hasPrefixes())
                   return std::string("1");
               const SNRetainedNamesOff off;
               return std::string(hasPrefixes() ? "1" : "0");
           }) == "1";
}

// Whether an acid copy has prefixes: a question of its atoms alone, asked of the copy drawn flat
// where a descriptor the copy cannot cite in a prefix of its own stops its name (the lone centre
// of an acyl prefix's word, which the copy cites in front of its whole name).
bool AcidCopyHasPrefixes(const vrMolecule& acid)
{
    try {
        return AcidHasPrefixes(acid);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return AcidHasPrefixes(*SNWithoutStereo(acid));
    }
}

// The acid's prefixes as alphabetization key and cited text ("3-phenyl", "2,4-dichloro"), and
// the amide word without them; false where a prefix has no locant, a retained name covers a
// group, or the word does not begin with the prefixes.
bool SplitAcidPrefixes(const vrMolecule& acid, const std::string& givenWord,
                       std::vector<std::pair<std::string, std::string>>& entries, std::string& parentWord)
{
    // A labelled acid's word cites the labels of its prefixes in them ("2-(methylamino-15N)"),
    // and so are its prefixes read.
    const bool labelled = !GetNonStandardIsotopes(acid, 0).IsEmpty();
    auto prefixOf = [&] {
        SNNamedObject plain(acid, &acid, nullptr);
        std::optional<SNIsotopeDescriptorsCited> descriptors;
        std::optional<SNSubstituentIsotopesCited> labels;
        if (labelled) {
            descriptors.emplace(plain);
            labels.emplace();
        }
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        return plain.GetCitedPrefixes();
    };
    // The entries as the acid's name cites them: "2-chloro" and "4-methyl" of
    // "2-chloro-4-methylbenzamide".
    SNCitedPrefixes cited = prefixOf();
    // A retained acid covering its groups ("isobutyric acid") has its amide word named
    // systematically, and so are its prefixes read.
    if (cited.empty()) {
        const SNRetainedNamesOff off;
        cited = prefixOf();
    }
    // One kind of prefix on every hydrogen of an ethanoic acid cites no locants there
    // ("trifluoroethanoic acid"); beside N-prefixes they are written ("2,2,2-trifluoro").
    std::string acidWord = givenWord;
    const std::string tri = GetMultiplicityPrefix(3, false);
    if (cited.entries.size() == 1 && cited.entries[0].locants.empty() && cited.entries[0].multiplier == tri &&
        acidWord.compare(0, tri.size() + cited.entries[0].text.size(), tri + cited.entries[0].text) == 0) {
        int carbons = 0, halogens = 0;
        for (int a = 0; a < acid.GetNA(); ++a) {
            carbons += ElementOf(acid, a) == 6 ? 1 : 0;
            halogens += IsHalogen(ElementOf(acid, a)) ? 1 : 0;
        }
        if (carbons != 2 || halogens != 3 || acid.GetNA() != 7)
            return false;
        acidWord = "2,2,2-" + acidWord;
        cited.entries[0].locants = "2,2,2";
    }
    if (!SNSplitCitedPrefixes(cited, acidWord, entries, parentWord))
        return false;
    // A retained acid name covering a group would make that group part of the parent.
    return EndsWith(DerivedWord(SNNameCopy(acid, false), Kind::Amide), parentWord);
}

// Whether the stand-in's name holds prefixes other than the one stand-in group, also those a
// retained name covers: the real group would have to be alphabetized with them.
bool AcidHasPrefixesBeside(const vrMolecule& acid, const std::string& standIn)
{
    auto others = [&] {
        SNNamedObject plain(acid, &acid, nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        const SNCitedPrefixes cited = plain.GetCitedPrefixes();
        // One entry, the stand-in once: "2-chloro", not "2,4-dichloro".
        return !(cited.whole && cited.entries.size() == 1 && cited.entries[0].multiplier.empty() &&
                 cited.entries[0].text == standIn);
    };
    if (others())
        return true;
    const SNRetainedNamesOff off;
    return others();
}

// A urea's carbonyl on an amide nitrogen: its oxo oxygen, its far nitrogen, which carries
// hydrogen or hydrocarbon groups only, and nothing else.
int CarbamoylFarNitrogen(const vrMolecule& mol, int c, int link)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0)
        return -1;
    int oxo = -1, far = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (x == link)
            continue;
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0 && oxo < 0)
            oxo = x;
        else if (ElementOf(mol, x) == 7 && order == 1 && ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x) &&
                 vrValence(mol, x) == 3 && far < 0)
            far = x;
        else
            return -1;
    }
    return oxo >= 0 ? far : -1;
}

// A nitroso group N=O on the nitrogen n.
bool IsNitrosoOn(const vrMolecule& mol, int x, int n)
{
    if (ElementOf(mol, x) != 7 || ChargeOf(mol, x) != 0 || vrNatch(mol, x) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, x, n)) != 1)
        return false;
    const int o = vrOtherAtom(mol, x, n, nullptr);
    return o >= 0 && ElementOf(mol, o) == 8 && vrNatch(mol, o) == 1 && ChargeOf(mol, o) == 0 &&
        SNBondOrder(mol, SNFindBond(mol, x, o)) == 2;
}

// A bare carbamoyl group, -C(=O)NH2, on the nitrogen n.
bool IsBareCarbamoylOn(const vrMolecule& mol, int x, int n)
{
    const int far = CarbamoylFarNitrogen(mol, x, n);
    return far >= 0 && vrNatch(mol, far) == 1 && SNBondOrder(mol, SNFindBond(mol, x, n)) == 1;
}

// The carbamoyl word of a urea's carbonyl on the amide nitrogen: the far nitrogen's groups in
// alphabetical order before it ("carbamoyl", "methylcarbamoyl", "ethyl(methyl)carbamoyl").
// Whether a substituent built for a word cites prefixes of its own.
bool HoldsPrefixes(const SNParentSubstituent* built)
{
    const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(built);
    return named && named->HasSubstituents();
}

std::string CarbamoylWord(const vrMolecule& mol, SNNamedObject& root, int c, int far, bool hydrocarbonOnly = true)
{
    vrSet barrier;
    barrier.SetMem(c);
    barrier.SetMem(far);
    std::map<std::pair<std::string, std::string>, int> groups;
    for (int k = 0; k < vrNatch(mol, far); ++k) {
        const int x = vrAatch(mol, far, k);
        if (x == c || ElementOf(mol, x) == 1)
            continue;
        // A carbamate's nitrogen may carry a nitroso or a bare carbamoyl group
        // ("methyl(nitroso)carbamate", "carbamoylcarbamate").
        if (!hydrocarbonOnly && (IsNitrosoOn(mol, x, far) || IsBareCarbamoylOn(mol, x, far))) {
            const char* word = IsNitrosoOn(mol, x, far) ? "nitroso" : "carbamoyl";
            ++groups[{word, word}];
            continue;
        }
        // A ring nitrogen there is the ring's group on the nitrogen, the ring naming the pair's
        // other nitrogen ("(3,5-dimethyl-4H-1,2,4-triazol-4-yl)carbamate").
        const bool ringNitrogen =
            ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0 && IsParentHeteroatom(mol, x);
        if ((ElementOf(mol, x) != 6 && !ringNitrogen) || SNBondOrder(mol, vrBatch(mol, far, k)) != 1)
            ThrowSNUnsupported(kUnsupported);
        vrSet stop;
        stop.SetMem(far);
        const vrSet group = Reach(mol, x, stop);
        // Besides carbon and halogens, ring heteroatoms, open-chain ethers and sulfides between
        // carbons and hydroxy groups on carbon, which the group's name cites
        // ("(3-methoxybenzyl)carbamoyl", "(pyridin-3-yl)carbamoyl", "(2-hydroxyethyl)carbamoyl").
        for (int a = group.NextMem(-1); a >= 0 && hydrocarbonOnly; a = group.NextMem(a)) {
            const int e = ElementOf(mol, a);
            bool link = (e == 8 || e == 16) && !vrIsAtomInRing(mol, a) && vrNatch(mol, a) == 2 &&
                vrValence(mol, a) == 2 && ChargeOf(mol, a) == 0;
            for (int j = 0; j < vrNatch(mol, a) && link; ++j)
                link = ElementOf(mol, vrAatch(mol, a, j)) == 6 && SNBondOrder(mol, vrBatch(mol, a, j)) == 1;
            const bool hydroxy = e == 8 && vrNatch(mol, a) == 1 && vrValence(mol, a) == 2 && ChargeOf(mol, a) == 0 &&
                ElementOf(mol, vrAatch(mol, a, 0)) == 6 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 1;
            const bool ringHetero = vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a) && ChargeOf(mol, a) == 0;
            if (e != 6 && !IsHalogen(e) && !link && !hydroxy && !ringHetero)
                ThrowSNUnsupported(kUnsupported);
        }
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, x, barrier, SNFindBond(mol, far, x)));
        const std::string groupName = built->GetStructureName();
        if (groupName.empty() || groupName[0] == '%')
            ThrowSNUnsupported(kUnsupported);
        // A group with prefixes of its own is enclosed even without locants: "cyanomethylcarbamate"
        // would read as a cyano and a methyl group on the nitrogen.
        const std::string enclosed = Enclosed(groupName);
        ++groups[{SNLettersOfCompoundPrefix(groupName),
                  enclosed == groupName && HoldsPrefixes(built.get()) ? "(" + groupName + ")" : enclosed}];
    }
    std::string word;
    for (const auto& [key, count] : groups) {
        const std::string& groupName = key.second;
        // The second of two different groups stands in marks: ethyl(methyl)carbamoyl.
        const bool mark = !word.empty() && groupName.front() != '(';
        const std::string multiplier = count == 1 ? std::string()
            : groupName.front() == '('
            ? GetKisMultiplicityPrefix(count)
            : GetMultiplicityPrefix(count, false) + (groupName.rfind("<i>", 0) == 0 ? "-" : "");
        word += multiplier + (mark ? "(" + groupName + ")" : groupName);
    }
    return word + "carbamoyl";
}

// Which of two acids of an imide names the amide: a ring before a chain, then the longer chain,
// then the one with more multiple bonds; -1 where the seniority of two ring systems or of
// chains differing otherwise would decide.
int SeniorAcid(const std::array<const vrMolecule*, 2>& acids)
{
    std::array<std::tuple<int, int, int>, 2> keys;
    for (size_t i = 0; i < 2; ++i) {
        const vrMolecule& acid = *acids[i];
        int rings = 0, carbons = 0, multiple = 0;
        for (int a = 0; a < acid.GetNA(); ++a) {
            rings += vrIsAtomInRing(acid, a) ? 1 : 0;
            carbons += ElementOf(acid, a) == 6 ? 1 : 0;
            for (int k = 0; k < vrNatch(acid, a); ++k)
                if (ElementOf(acid, a) == 6 && ElementOf(acid, vrAatch(acid, a, k)) == 6 &&
                    SNBondOrder(acid, vrBatch(acid, a, k)) > 1)
                    ++multiple;
        }
        keys[i] = {rings > 0 ? 1 : 0, carbons, multiple};
    }
    if (std::get<0>(keys[0]) != std::get<0>(keys[1]))
        return std::get<0>(keys[0]) > std::get<0>(keys[1]) ? 0 : 1;
    if (std::get<0>(keys[0]) == 1 || keys[0] == keys[1])
        return -1;
    return keys[0] > keys[1] ? 0 : 1;
}

// Splits a cited prefix into its locants and its body without the multiplier:
// "2,2-dimethyl" gives {"2","2"} and "methyl"; "<i>N</i>-(4-chlorophenyl)" gives {"<i>N</i>"}
// and "(4-chlorophenyl)". False for any other form.
bool SplitCitedPrefix(const std::string& text, std::vector<std::string>& locants, std::string& body)
{
    const std::string italicN = "<i>N</i>";
    size_t at = 0;
    locants.clear();
    while (at < text.size()) {
        size_t end = at;
        if (text.compare(at, italicN.size(), italicN) == 0) {
            // A primed N locant of a second amide nitrogen ("N,N'-dimethyl").
            for (end = at + italicN.size(); end < text.size() && text[end] == '\'';)
                ++end;
        } else
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
        if (end == at || end >= text.size())
            return false;
        locants.push_back(text.substr(at, end - at));
        at = end + 1;
        if (text[end] == '-')
            break;
        if (text[end] != ',')
            return false;
    }
    body = text.substr(at);
    return DropMultiplier(body, static_cast<int>(locants.size())) && !body.empty();
}

// Two cited prefixes of one group, on the nitrogen and on the acid, as one.
bool MergeSharedPrefix(const std::string& first, const std::string& second, std::string& merged)
{
    std::vector<std::string> a, b;
    std::string bodyA, bodyB;
    if (!SplitCitedPrefix(first, a, bodyA) || !SplitCitedPrefix(second, b, bodyB) || bodyA != bodyB)
        return false;
    a.insert(a.end(), b.begin(), b.end());
    std::stable_partition(a.begin(), a.end(), [](const std::string& l) { return l[0] == '<'; });
    std::string locants;
    for (size_t i = 0; i < a.size(); ++i)
        locants += (i ? "," : "") + a[i];
    const int count = static_cast<int>(a.size());
    merged = locants + "-" + (bodyA[0] == '(' ? GetKisMultiplicityPrefix(count) : GetMultiplicityPrefix(count, false)) +
        bodyA;
    return true;
}

// A prefix or group word without its stereo descriptors.
std::string StripStereoDescriptorsOfPrefix(std::string text)
{
    for (const char* d : {"<i>R</i>", "<i>S</i>", "<i>r</i>", "<i>s</i>", "<i>E</i>", "<i>Z</i>"})
        for (size_t at = text.find(d); at != std::string::npos; at = text.find(d))
            text.erase(at, std::strlen(d));
    return text;
}

// The acid words of an anhydride's two halves, each named from its half's copy with the half's
// stereo aligned to the molecule's; with `flatWords` also each half drawn flat, and neither word
// may be of several words (it would be enclosed, its marker with it). False where a half fails.
bool HalfAcidWords(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::array<std::string, 2>& words,
                   std::array<std::string, 2>* flatWords)
{
    for (size_t i = 0; i < 2; ++i) {
        vrSet barrier;
        barrier.SetMem(acyls[1 - i].carbon);
        const vrSet half = Reach(mol, acyls[i].carbon, barrier);
        std::vector<int> molToCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, half, {}, &molToCopy);
        if (flatWords)
            (*flatWords)[i] = AcidWordOrNone(*SNWithoutStereo(*copy), Kind::Anhydride);
        const SNStereoCopies free(nullptr);
        if ((flatWords && (*flatWords)[i].empty()) || !SNAlignCopyStereo(mol, *copy, molToCopy, &half))
            return false;
        words[i] = AcidWordOrNone(*copy, Kind::Anhydride);
        if (words[i].empty())
            return false;
        if (flatWords && (words[i].find(' ') != std::string::npos || (*flatWords)[i].find(' ') != std::string::npos))
            return false;
    }
    return true;
}

// The anhydride of one acid whose halves carry alike descriptors, named once for both
// ("(<i>E</i>)-but-2-enoic anhydride"): each half's acid copy must keep its own stereo elements,
// aligned to the molecule's, and the two words be the same. Halves that differ only by their
// double bonds' descriptors are a mixed anhydride of the two words; false for other halves.
bool AlikeStereoAnhydrideName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    if (vrPath_AA(mol, acyls[0].carbon, vrSet()).Count() != mol.GetNA())
        return false;
    std::array<std::string, 2> words;
    if (!HalfAcidWords(mol, acyls, words, nullptr))
        return false;
    // Halves of two acids are a mixed anhydride, each acid's word citing its own descriptors,
    // in the order of the words drawn flat ("(<i>S</i>)-2-methoxypropanoic (<i>S</i>)-2-
    // methylbutanoic anhydride"); the reader gives each word its descriptors.
    if (words[0] != words[1] && StripStereoDescriptorsOfPrefix(words[0]) != StripStereoDescriptorsOfPrefix(words[1])) {
        std::array<std::string, 2> keys;
        for (size_t i = 0; i < 2; ++i) {
            std::string unmarked = words[i];
            if (const size_t end = unmarked.find(")-");
                unmarked[0] == '(' && end != std::string::npos && unmarked.find("<i>") < end)
                unmarked = unmarked.substr(end + 2);
            keys[i] = SNLettersOfCompoundPrefix(unmarked) + '\x01' + unmarked;
        }
        if (keys[0] == keys[1])
            return false;
        if (keys[1] < keys[0])
            std::swap(words[0], words[1]);
        name = words[0] + " " + words[1] + " anhydride";
        return SNNameCitesEveryDescriptor(mol, name);
    }
    // The reader gives a centre's descriptor to one half only; double bonds it gives to both.
    for (const char* centre : {"<i>R</i>", "<i>S</i>", "<i>r</i>", "<i>s</i>"})
        if (words[0].find(centre) != std::string::npos || words[1].find(centre) != std::string::npos)
            ThrowSNUnsupported("an anhydride of one acid with stereocentres in its halves");
    if (words[0] != words[1]) {
        // Halves that differ by their double bonds' descriptors alone make a mixed anhydride,
        // its two acid words in alphanumerical order ("(<i>E</i>)-but-2-enoic (<i>Z</i>)-but-2-enoic
        // anhydride"); each word cites its descriptors in its front marker.
        for (const std::string& word : words)
            if (const size_t close = word.find(")-");
                word.rfind("(", 0) != 0 || close == std::string::npos || word.find("<i>", close) != std::string::npos)
                ThrowSNUnsupported("an anhydride of one acid whose halves differ by their stereo descriptors");
        if (words[1] < words[0])
            std::swap(words[0], words[1]);
        name = words[0] + " " + words[1] + " anhydride";
        if (!SNNameCitesEveryDescriptor(mol, name))
            ThrowSNUnsupported("an anhydride of one acid whose halves differ by their stereo descriptors");
        return true;
    }
    // The one word stands for both halves, each citing its own descriptors.
    name = words[0] + " anhydride";
    if (!SNNameCitesEveryDescriptor(mol, name))
        return false;
    return true;
}

// A mixed anhydride whose halves carry descriptors: each acid word is its half's copy named with
// the half's own stereo, so each descriptor stands before its own acid ("benzoic (S)-2-
// methylbutanoic anhydride"), the words in the order of the name drawn flat. False for halves
// of one acid, words the flat name does not hold, or a name that leaves a descriptor out.
bool MixedStereoAnhydrideName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    if (vrPath_AA(mol, acyls[0].carbon, vrSet()).Count() != mol.GetNA())
        return false;
    std::array<std::string, 2> words, flatWords;
    if (!HalfAcidWords(mol, acyls, words, &flatWords))
        return false;
    // One acid whose halves differ by their centres' descriptors: both words, in byte order, each
    // citing its own ("(<i>R</i>)-2-methylbutanoic 2-methylbutanoic anhydride"). Halves that
    // differ by their double bonds alone are the alike halves' case.
    if (flatWords[0] == flatWords[1]) {
        const bool centres = std::any_of(words.begin(), words.end(), [](const std::string& word) {
            return word.find("<i>R</i>") != std::string::npos || word.find("<i>S</i>") != std::string::npos ||
                word.find("<i>r</i>") != std::string::npos || word.find("<i>s</i>") != std::string::npos;
        });
        if (words[0] == words[1] || !centres)
            return false;
        name = std::min(words[0], words[1]) + " " + std::max(words[0], words[1]) + " anhydride";
        return SNNameCitesEveryDescriptor(mol, name) && !SNNameCitesTooManyDescriptors(mol, name);
    }
    // The flat molecule's own anhydride name fixes the order of the two acids.
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    SNNamedObject root(*flat, flat.get(), nullptr);
    vrSet link;
    link.SetMem(acyls[0].link);
    const SNFunctionalGroupMatches bridge = {SNFunctionalGroupMatch(-1, -1, link)};
    bool handled = false;
    const std::string flatName =
        StructName::Instance()->GetFunctionalGroupImpl(baseTypeAnhydride)->GetSymmetryName(root, bridge, handled);
    size_t first = 0;
    if (flatName == flatWords[1] + " " + flatWords[0] + " anhydride")
        first = 1;
    else if (flatName != flatWords[0] + " " + flatWords[1] + " anhydride")
        return false;
    name = words[first] + " " + words[1 - first] + " anhydride";
    return SNNameCitesEveryDescriptor(mol, name);
}

// Cited prefixes (ordering letters, text) in alphabetical order, joined by hyphens; one group on
// the nitrogen and on the acid shares one multiplier, the N locants first ("N,2-dimethyl",
// "N,3-bis(4-chlorophenyl)"). Throws 9999 where two such texts do not merge.
std::string JoinCitedPrefixes(std::vector<std::pair<std::string, std::string>> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 1; i < entries.size();) {
        if (entries[i].first != entries[i - 1].first) {
            ++i;
            continue;
        }
        std::string merged;
        // Groups that differ by their descriptors alone are cited one by one, in byte order
        // ("N-((R)-sec-butyl)-N-((S)-sec-butyl)").
        if (entries[i - 1].second != entries[i].second &&
            StripStereoDescriptorsOfPrefix(entries[i - 1].second) ==
                StripStereoDescriptorsOfPrefix(entries[i].second)) {
            if (entries[i].second < entries[i - 1].second)
                std::swap(entries[i - 1], entries[i]);
            ++i;
            continue;
        }
        if (!MergeSharedPrefix(entries[i - 1].second, entries[i].second, merged))
            ThrowSNUnsupported(kUnsupported);
        entries[i - 1].second = merged;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::string prefixes;
    for (size_t i = 0; i < entries.size(); ++i)
        prefixes += (i ? "-" : "") + entries[i].second;
    return prefixes;
}

// A diamide of one bare diacid with groups on its nitrogens: each N-prefix cites the
// superscript locant of its acid group ("N1,N4-diphenylbenzene-1,4-dicarboxamide",
// "N1-methylbutanediamide"); where the diacid reads alike from both groups the N-prefixes take
// the lowest locants, then the first cited. Named systematically, so the locants are the
// hydride's.
std::string DiamideWithNPrefixes(const vrMolecule& mol, const std::vector<Acyl>& acyls, const vrSet& acidAtoms,
                                 bool carryStereo, bool acidCentresFromMolecule = false)
{
    // The diacid is named systematically; its N-groups keep their retained names ("benzyl").
    std::array<int, 2> locants{}, onChainAtoms{-1, -1};
    std::string acidWord;
    // A diacid's own prefixes are alphabetized with the N-prefixes
    // ("2-butyl-N1,N3-dicarbamimidoylpropanediamide"); with descriptors they are not written here.
    std::vector<std::pair<std::string, std::string>> acidEntries;
    bool prefixed = false;
    {
        const SNRetainedNamesOff off;
        SNElementChanges hydroxy{{acyls[0].link, 8}, {acyls[1].link, 8}};
        std::vector<int> toAcid;
        const std::unique_ptr<vrMolecule> flat = acidCentresFromMolecule ? SNWithoutStereo(mol) : nullptr;
        const SNStereoCopies free(acidCentresFromMolecule ? nullptr : SNStereoCopies::Guarded());
        const std::unique_ptr<vrMolecule> acid = SNChangedCopy(flat ? *flat : mol, acidAtoms, hydroxy, &toAcid);
        prefixed = AcidHasPrefixes(*acid);
        if ((prefixed && (carryStereo || acidCentresFromMolecule)) || acyls[0].link == acyls[1].link)
            ThrowSNUnsupported(kUnsupported);
        acidWord = AcidWord(*acid, Kind::Amide);
        if (prefixed) {
            std::string parentWord;
            if (!SplitAcidPrefixes(*acid, acidWord, acidEntries, parentWord))
                ThrowSNUnsupported(kUnsupported);
            acidWord = parentWord;
        }
        SNNamedObject root(*acid, acid.get(), nullptr);
        root.GetStructureName(false, nullptr, nullptr, nullptr);
        const vrSet& chain = root.GetParentBaseChain().GetChainAtoms();
        for (size_t i = 0; i < 2; ++i) {
            int atom = toAcid[static_cast<size_t>(acyls[i].carbon)];
            if (!chain.IsMem(atom)) {
                int onChain = -1;
                for (int k = 0; k < vrNatch(*acid, atom); ++k)
                    if (chain.IsMem(vrAatch(*acid, atom, k)))
                        onChain = vrAatch(*acid, atom, k);
                atom = onChain;
            }
            const std::string text = atom >= 0 ? root.GetAtomLocant(atom).Get() : std::string();
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                ThrowSNUnsupported(kUnsupported);
            locants[i] = std::stoi(text);
            for (int a = 0; a < mol.GetNA(); ++a)
                if (toAcid[static_cast<size_t>(a)] == atom)
                    onChainAtoms[i] = a;
        }
    }
    if (locants[0] == locants[1])
        ThrowSNUnsupported(kUnsupported);
    // Whether the diacid reads alike from either group: then both numberings are open.
    auto marked = [&](size_t i) {
        const auto copy = SNChangedCopy(mol, acidAtoms, {{acyls[i].link, 15}, {acyls[1 - i].link, 8}});
        return vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
    };
    const bool alike = marked(0) == marked(1);
    struct Group {
        std::string key, word;
        size_t acyl;
    };
    std::vector<Group> groups;
    SNNamedObject whole(mol, &mol, nullptr);
    for (size_t i = 0; i < 2; ++i) {
        const int link = acyls[i].link;
        for (int k = 0; k < vrNatch(mol, link); ++k) {
            const int x = vrAatch(mol, link, k);
            if (x == acyls[i].carbon || ElementOf(mol, x) == 1)
                continue;
            vrSet barrier;
            barrier.SetMem(link);
            std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(&whole, x, barrier, SNFindBond(mol, link, x)));
            const std::string word = built->GetStructureName();
            if (word.empty() || word[0] == '%')
                ThrowSNUnsupported(kUnsupported);
            // A group with groups of its own is enclosed, so that its multiplier is "bis".
            const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(built.get());
            const bool compound = named && named->HasSubstituents();
            groups.push_back({SNLettersOfCompoundPrefix(word), compound ? "(" + word + ")" : Enclosed(word), i});
        }
    }
    std::sort(groups.begin(), groups.end(),
              [](const Group& x, const Group& y) { return std::tie(x.key, x.word) < std::tie(y.key, y.word); });
    auto locantsFor = [&](bool swapped) {
        std::vector<int> set, cited;
        for (const Group& g : groups)
            cited.push_back(locants[swapped ? 1 - g.acyl : g.acyl]);
        set = cited;
        std::sort(set.begin(), set.end());
        return std::make_pair(set, cited);
    };
    const bool swapped = alike && locantsFor(true) < locantsFor(false);
    std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
    for (const Group& g : groups)
        cited[{g.key, g.word}].push_back(locants[swapped ? 1 - g.acyl : g.acyl]);
    // Words that differ by their descriptors alone stand in the order of their locants.
    std::vector<std::pair<std::pair<std::string, std::string>, std::vector<int>>> ordered(cited.begin(), cited.end());
    for (auto& entry : ordered)
        std::sort(entry.second.begin(), entry.second.end());
    if (carryStereo)
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) {
            return std::tuple(x.first.first, StripStereoDescriptorsOfPrefix(x.first.second), x.second.front()) <
                std::tuple(y.first.first, StripStereoDescriptorsOfPrefix(y.first.second), y.second.front());
        });
    std::string text, previousKey, previousWord;
    for (auto& [key, values] : ordered) {
        // One word on both nitrogens with another between them in order is not written here;
        // words that differ by their descriptors alone may follow each other.
        if (!text.empty() && key.first == previousKey &&
            !(carryStereo &&
              StripStereoDescriptorsOfPrefix(key.second) == StripStereoDescriptorsOfPrefix(previousWord)))
            ThrowSNUnsupported(kUnsupported);
        previousKey = key.first;
        previousWord = key.second;
        std::sort(values.begin(), values.end());
        std::string locantText;
        for (size_t v = 0; v < values.size(); ++v)
            locantText += (v ? "," : "") + std::string("<i>N</i><sup>") + std::to_string(values[v]) + "</sup>";
        const int count = static_cast<int>(values.size());
        const std::string multiplier = count == 1 ? std::string()
            : key.second.front() == '('           ? GetKisMultiplicityPrefix(count)
                                                  : GetMultiplicityPrefix(count, false);
        text += (text.empty() ? "" : "-") + locantText + "-" + multiplier + key.second;
        if (prefixed)
            acidEntries.emplace_back(key.first, locantText + "-" + multiplier + key.second);
    }
    if (prefixed)
        return SNPrefixedName(JoinCitedPrefixes(std::move(acidEntries)), acidWord);
    // The diacid's descriptors stand in front of the N-prefixes, as a lone amide's do.
    std::string stereo;
    if (acidCentresFromMolecule) {
        // The molecule's own descriptors of the two atoms the amide groups sit on, at the
        // numbering's locants; no other element of the acid is cited so.
        SNNamedObject molRoot(mol, &mol, nullptr);
        vrStereoCIP& cip = molRoot.GetOrigCIP();
        std::vector<SNStereoCitation> cited;
        for (int a = acidAtoms.NextMem(-1); a >= 0; a = acidAtoms.NextMem(a)) {
            const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            if (code == vrCIPAtomTypes::None || code == vrCIPAtomTypes::Undetermined)
                continue;
            const size_t i = a == onChainAtoms[0] ? 0 : a == onChainAtoms[1] ? 1 : 2;
            if (i == 2 || (code != vrCIPAtomTypes::R && code != vrCIPAtomTypes::S))
                ThrowSNUnsupported(kUnsupported);
            cited.push_back({SNLocant(locants[swapped ? 1 - i : i], ""), false, GetAtomStereoString(code)});
        }
        for (int b = 0; b < mol.GetNB(); ++b)
            if (acidAtoms.Contains(vrAlpha_BA(mol, b)) && cip.GetBondStereo(b, true) >= vrCIPBondTypes::E &&
                cip.GetBondStereo(b, true) <= vrCIPBondTypes::UnspecifiedCorresponding && SNBondTakesDescriptor(mol, b))
                ThrowSNUnsupported(kUnsupported);
        if (cited.empty() || acidWord.front() == '(')
            ThrowSNUnsupported(kUnsupported);
        stereo = SNStereoMarkerText(std::move(cited));
    } else if (carryStereo && acidWord.front() == '(' && acidWord.find(")-") != std::string::npos) {
        stereo = acidWord.substr(0, acidWord.find(")-") + 2);
        acidWord.erase(0, stereo.size());
    }
    if (std::isdigit(static_cast<unsigned char>(acidWord[0])))
        text += "-";
    return stereo + text + acidWord;
}

// Of several amides, the one that names the molecule, the others acylamino groups on its acid
// or on its nitrogen's groups ("2-acetamido-N-methylpropanamide",
// "N-(2-acetamidoethyl)propanamide"): each other amide's NH must lie between the named amide
// and its acyl group. The acid carbon on a ring comes first (one such amide only), then
// the longer chain from the acid carbon; a tie, or no such amide, gives carbon -1.
Acyl PrincipalAmide(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    Acyl best{-1, -1, -1, Kind::Amide};
    std::pair<int, int> bestKey{-1, -1};
    bool tie = false;
    for (const Acyl& candidate : acyls) {
        vrSet barrier;
        barrier.SetMem(candidate.link);
        const vrSet acid = Reach(mol, candidate.carbon, barrier);
        bool fits = true;
        for (const Acyl& other : acyls) {
            if (other.carbon == candidate.carbon)
                continue;
            vrSet both = barrier;
            both.SetMem(other.link);
            vrSet across;
            across.SetMem(other.link);
            // On the acid's side, or an acylamino prefix of a group on the nitrogen.
            const bool onAcid = acid.IsMem(other.link) && !Reach(mol, candidate.carbon, both).IsMem(other.carbon);
            const bool onGroup = !acid.IsMem(other.link) && !Reach(mol, candidate.carbon, across).IsMem(other.carbon);
            fits = fits && other.link != candidate.link && SNIsAcylAminoPrefixNitrogen(mol, other.link) &&
                (onAcid || onGroup);
        }
        if (!fits)
            continue;
        // The parent's chain: open-chain carbons from the acid carbon, longest path.
        int onRing = 0;
        for (int k = 0; k < vrNatch(mol, candidate.carbon); ++k)
            onRing += vrIsAtomInRing(mol, vrAatch(mol, candidate.carbon, k)) ? 1 : 0;
        std::function<int(int, vrSet&)> longest = [&](int atom, vrSet& seen) {
            int length = 0;
            seen.SetMem(atom);
            for (int k = 0; k < vrNatch(mol, atom); ++k) {
                const int x = vrAatch(mol, atom, k);
                if (!seen.IsMem(x) && acid.IsMem(x) && ElementOf(mol, x) == 6 && !vrIsAtomInRing(mol, x))
                    length = std::max(length, longest(x, seen));
            }
            seen.SetMem(atom, false);
            return length + 1;
        };
        vrSet seen;
        const std::pair<int, int> key{onRing > 0 ? 1 : 0, onRing > 0 ? 0 : longest(candidate.carbon, seen)};
        if (key == bestKey || (key.first == 1 && bestKey.first == 1)) {
            tie = true;
        } else if (key > bestKey) {
            best = candidate;
            bestKey = key;
            tie = false;
        }
    }
    if (tie || best.carbon < 0)
        return Acyl{-1, -1, -1, Kind::Amide};
    // The parent of another amide may be senior to the one chosen, a ring to a chain and a
    // heterocycle to a carbocycle, with that amide cited as a prefix of another kind
    // ("N-(4-carbamoylphenyl)pyridine-4-carboxamide"): the ring rules of the assembly choose.
    const vrRingInfo* rings = vrGetRingInfo(mol);
    auto parentRank = [&](int carbon) {
        int rank = 0;
        for (int k = 0; rings && k < vrNatch(mol, carbon); ++k) {
            const int x = vrAatch(mol, carbon, k);
            const int block = vrIsAtomInRing(mol, x) && ElementOf(mol, x) == 6 ? rings->GetAtomsRBlock(x) : -1;
            if (block < 0)
                continue;
            rank = std::max(rank, 1);
            const vrSet atoms = rings->GetRBlocksAtoms(block);
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (ElementOf(mol, a) != 6)
                    rank = 2;
        }
        return rank;
    };
    const int chosen = parentRank(best.carbon);
    for (const Acyl& other : acyls)
        if (other.carbon != best.carbon && parentRank(other.carbon) > chosen)
            return Acyl{-1, -1, -1, Kind::Amide};
    return best;
}

std::string RingPolyolGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links,
                                const std::string& acyloxy = std::string(), int* valences = nullptr,
                                bool oneValence = false);

// Identical amides whose NH nitrogens a carbon group joins: a multiplicative name with the
// nitrogens' primed locants, "N,N'-(ethane-1,2-diyl)diacetamide",
// "N,N'-methylenebis(2-chloroethanamide)". False where the molecule is not of that form.
// The group joining the nitrogens `links` of alike amides or carbamates, with their locants:
// the atoms outside `others` and the links, one group of carbons (and halogens, and nitro groups
// on a ring) bonded once to each nitrogen ("N,N'-(ethane-1,2-diyl)", "N,N'-1,4-phenylene"); false
// where they are not of that form.
bool NitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text,
                        bool acylEnds = false)
{
    vrSet linker;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!others.IsMem(a) && !links.IsMem(a))
            linker.SetMem(a);
    if (linker.Count() == 0)
        return false;
    int start = -1, startLink = -1;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
        const int e = ElementOf(mol, a);
        // Nitro groups are prefixes of a ring linker's polyol ("2-nitro-1,4-phenylene"); a ring's
        // own heteroatoms belong to its name ("1,3,5-triazine-2,4-diyl").
        if (SNInChargeSeparatedGroup(mol, a) && (e == 7 || e == 8))
            continue;
        const bool ringHetero = (e == 7 || e == 8 || e == 16) && vrIsAtomInRing(mol, a);
        // An oxo group on a ring atom (a ring ketone's, a ring sulfone's) is a prefix of the
        // ring's group, as of its polyol's.
        const bool ringOxo = e == 8 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
            vrIsAtomInRing(mol, vrAatch(mol, a, 0)) && linker.IsMem(vrAatch(mol, a, 0));
        // An ether oxygen or an amine nitrogen between carbons is a prefix of the group's name
        // ("4-methoxy-1,3-phenylene", "(4-(dimethylamino)phenyl)methylene").
        const bool chainHetero =
            (e == 8 || e == 7) && !vrIsAtomInRing(mol, a) && vrValence(mol, a) == (e == 8 ? 2 : 3) && [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (ElementOf(mol, vrAatch(mol, a, k)) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1 ||
                        links.IsMem(vrAatch(mol, a, k)))
                        return false;
                return true;
            }();
        // With `acylEnds`, the linker's ends may be acyl carbons on the nitrogens, whose oxo groups
        // the diacyl group's name holds ("propanedioyl").
        const bool endOxo = acylEnds && e == 8 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
            !vrIsAtomInRing(mol, vrAatch(mol, a, 0)) && linker.IsMem(vrAatch(mol, a, 0)) && [&] {
                const int c = vrAatch(mol, a, 0);
                for (int k = 0; k < vrNatch(mol, c); ++k)
                    if (links.IsMem(vrAatch(mol, c, k)))
                        return true;
                return false;
            }();
        // So does the imino group of a lone carbon between the nitrogens ("carbonimidoyl").
        const bool linkImino = e == 7 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
            linker.Count() == 2 && linker.IsMem(vrAatch(mol, a, 0)) && [&] {
                const int c = vrAatch(mol, a, 0);
                int onLinks = 0;
                for (int k = 0; k < vrNatch(mol, c); ++k)
                    onLinks += links.IsMem(vrAatch(mol, c, k)) ? 1 : 0;
                return onLinks == 2 && links.Count() == 2;
            }();
        // And the imino groups of two such carbons bonded to each other ("ethanediimidoyl").
        const bool diimidoyl = e == 7 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
            linker.Count() == 4 && links.Count() == 2 && linker.IsMem(vrAatch(mol, a, 0)) && [&] {
                const int c = vrAatch(mol, a, 0);
                int onLinks = 0, carbons = 0;
                for (int k = 0; k < vrNatch(mol, c); ++k) {
                    const int x = vrAatch(mol, c, k);
                    onLinks += links.IsMem(x) ? 1 : 0;
                    carbons +=
                        linker.IsMem(x) && ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 ? 1 : 0;
                }
                return onLinks == 1 && carbons == 1;
            }();
        // And the oxo, thioxo or carbon-substituted imino group of a lone carbon between two
        // nitrogens, a urea's or guanidine's centre ("carbonyl", "carbonothioyl",
        // "(phenylimino)methylene").
        const bool linkCentre =
            (e == 8 || e == 16 || e == 7) && vrNatch(mol, a) == (e == 7 ? 2 : 1) && links.Count() == 2 && [&] {
                int c = -1;
                for (int k = 0; k < vrNatch(mol, a); ++k) {
                    const int x = vrAatch(mol, a, k);
                    if (SNBondOrder(mol, vrBatch(mol, a, k)) == 2)
                        c = x;
                    else if (ElementOf(mol, x) != 6 || vrIsAtomInRing(mol, a))
                        return false;
                }
                if (c < 0 || !linker.IsMem(c) || ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3)
                    return false;
                int onLinks = 0;
                for (int k = 0; k < vrNatch(mol, c); ++k)
                    onLinks += links.IsMem(vrAatch(mol, c, k)) ? 1 : 0;
                return onLinks == 2;
            }();
        if ((e != 6 && !IsHalogen(e) && !ringHetero && !ringOxo && !chainHetero && !endOxo && !linkImino &&
             !diimidoyl && !linkCentre) ||
            ChargeOf(mol, a) != 0)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (links.IsMem(vrAatch(mol, a, k)) && start < 0) {
                start = a;
                startLink = vrAatch(mol, a, k);
            }
    }
    if (start < 0 || Reach(mol, start, links).Count() != linker.Count() ||
        (vrAlpha_AA(mol, linker) & links).Count() != links.Count())
        return false;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l)) {
        vrSet one;
        one.SetMem(l);
        if ((vrAlpha_AA(mol, one) & linker).Count() != 1)
            return false;
    }
    // A linker whose nitrogens sit on ring atoms is named from its polyol ("1,2-phenylene").
    bool onRing = false;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        for (int k = 0; k < vrNatch(mol, l); ++k)
            onRing = onRing || (linker.IsMem(vrAatch(mol, l, k)) && vrIsAtomInRing(mol, vrAatch(mol, l, k)));
    std::string linkName;
    bool substituted = false;
    if (onRing) {
        linkName = RingPolyolGroupName(mol, linker, links);
    } else {
        SNNamedObject root(mol, &mol, nullptr);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, links, SNFindBond(mol, start, startLink)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group || group->GetFreeValenceCount() != links.Count())
            return false;
        linkName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        substituted = group->HasSubstituents();
        if (linkName == "iminomethylene") {
            linkName = "carbonimidoyl";
            substituted = false;
        } else if (linkName == "1,2-diiminoethane-1,2-diyl") {
            linkName = "ethanediimidoyl";
            substituted = false;
        }
    }
    if (linkName.empty() || linkName[0] == '%')
        ThrowSNUnsupported(kUnsupported);
    std::string locants;
    for (int i = 0; i < links.Count(); ++i)
        locants += std::string(i ? "," : "") + "<i>N</i>" + std::string(static_cast<size_t>(i), '\'');
    const bool enclose = substituted || linkName.find_first_of("-0123456789") != std::string::npos;
    text = locants + "-" + (enclose ? "(" + linkName + ")" : linkName);
    return true;
}

// The atoms between the linked nitrogens or oxygens `links`: those outside `others` and the links.
vrSet LinkerAtoms(const vrMolecule& mol, const vrSet& links, const vrSet& others)
{
    vrSet linker;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!others.IsMem(a) && !links.IsMem(a))
            linker.SetMem(a);
    return linker;
}

// The ring system (ring atoms joined by ring bonds) that holds the ring atom `start`.
vrSet RingSystemOf(const vrMolecule& mol, int start) { return SNRingSystemOf(mol, start); }

// The word of a centre of heteroatoms between two ring units: an ether oxygen, an NH, a sulfur
// with no, one or two oxo atoms, or a disulfide; false for any other.
bool HeteroCentreWord(const vrMolecule& mol, const vrSet& centre, std::string& word)
{
    int oxygens = 0, sulfurs = 0, nitrogens = 0, oxo = 0;
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (ChargeOf(mol, a) != 0)
            return false;
        if (e == 8 && vrNatch(mol, a) == 1 && ElementOf(mol, vrAatch(mol, a, 0)) == 16 &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 2)
            ++oxo;
        else if (e == 8 && vrNatch(mol, a) == 2)
            ++oxygens;
        else if (e == 16 && vrValence(mol, a) == 2 + 2 * (vrNatch(mol, a) - 2))
            ++sulfurs;
        else if (e == 7 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 3)
            ++nitrogens;
        else
            return false;
    }
    if (centre.Count() == 1 && oxygens == 1)
        word = "oxy";
    else if (centre.Count() == 1 && nitrogens == 1)
        word = "azanediyl";
    else if (sulfurs == 1 && oxygens + nitrogens == 0 && oxo <= 2)
        word = oxo == 0 ? "sulfanediyl" : oxo == 1 ? "sulfinyl" : "sulfonyl";
    else if (sulfurs == 2 && centre.Count() == 2)
        word = "disulfanediyl";
    else
        return false;
    return true;
}

// Two links (ester oxygens) on methylene groups of one ring system, which holds the rest of the
// polyol `group` as its own prefixes: the ring's group, then "bis(methylene)"
// ("(1,2-phenylene)bis(methylene)", "(3-methylcyclohexane-1,2-diyl)bis(methylene)"); false where
// the polyol is not of that form.
bool RingBisMethyleneName(const vrMolecule& mol, const vrSet& links, const vrSet& group, std::string& text)
{
    if (links.Count() != 2)
        return false;
    vrSet methylenes;
    int ringAtom = -1;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l)) {
        vrSet one;
        one.SetMem(l);
        const vrSet near = vrAlpha_AA(mol, one) & group;
        const int c = near.Count() == 1 ? near.NextMem(-1) : -1;
        if (c < 0 || ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 ||
            vrNatch(mol, c) != 2 || vrNumImplicitHydrogens(mol, c) != 2)
            return false;
        const int r = vrOtherAtom(mol, c, l, nullptr);
        if (r < 0 || !vrIsAtomInRing(mol, r) || !group.IsMem(r))
            return false;
        methylenes.SetMem(c);
        ringAtom = r;
    }
    const vrSet rest = group - methylenes;
    const vrSet reached = Reach(mol, ringAtom, methylenes + links);
    if (reached.Count() != rest.Count() || !rest.Contains(reached))
        return false;
    const std::string ring = RingPolyolGroupName(mol, rest, methylenes);
    text = "(" + ring + ")bis(methylene)";
    return true;
}

// Two links (amide nitrogens, ester oxygens) joined through two alike ring units and one group
// between them: the central group, then the ring units multiplied, with the ring atom on the
// central group first in their locants ("sulfonylbis(4,1-phenylene)",
// "carbonylbis(2-nitro-1,4-phenylene)"). The units hold the link and their own prefixes; false
// where the atoms outside `others` and the links are not of that form.
bool CompositeLinkName(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    if (links.Count() != 2)
        return false;
    const vrSet linker = LinkerAtoms(mol, links, others);
    // Each nitrogen on one ring atom of the linker; the two ring systems apart.
    std::array<int, 2> link{}, onRing{};
    std::array<vrSet, 2> systems;
    size_t i = 0;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l), ++i) {
        vrSet one;
        one.SetMem(l);
        const vrSet near = vrAlpha_AA(mol, one) & linker;
        if (near.Count() != 1 || !vrIsAtomInRing(mol, near.NextMem(-1)))
            return false;
        link[i] = l;
        onRing[i] = near.NextMem(-1);
        systems[i] = RingSystemOf(mol, onRing[i]);
    }
    if (systems[0].Intersects(systems[1]))
        return false;
    // The central group touches both ring systems, once each; every other piece one of them.
    const vrSet rest = linker - systems[0] - systems[1];
    std::array<vrSet, 2> units{systems[0], systems[1]};
    vrSet centre;
    for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a)) {
        if (centre.IsMem(a) || units[0].IsMem(a) || units[1].IsMem(a))
            continue;
        const vrSet piece = Reach(mol, a, systems[0] + systems[1] + links + others);
        const vrSet around = vrAlpha_AA(mol, piece);
        const bool first = around.Intersects(systems[0]), second = around.Intersects(systems[1]);
        if (first && second) {
            if (!centre.IsEmpty())
                return false;
            centre = piece;
        } else if (first || second) {
            units[first ? 0 : 1] += piece;
        } else {
            return false;
        }
    }
    if (centre.IsEmpty())
        return false;
    // The atoms of the centre on each ring system, one bond each.
    std::array<int, 2> centreAtom{-1, -1}, ringAtom{-1, -1};
    for (size_t u = 0; u < 2; ++u)
        for (int a = systems[u].NextMem(-1); a >= 0; a = systems[u].NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (centre.IsMem(vrAatch(mol, a, k))) {
                    if (ringAtom[u] >= 0)
                        return false;
                    ringAtom[u] = a;
                    centreAtom[u] = vrAatch(mol, a, k);
                }
    if (ringAtom[0] < 0 || ringAtom[1] < 0)
        return false;
    // Alike units with the link and the centre at the same places.
    auto marked = [&](size_t u) {
        vrSet kept = units[u];
        kept.SetMem(link[u]);
        kept.SetMem(centreAtom[u]);
        const auto copy = SNChangedCopy(mol, kept, {{link[u], 8}, {centreAtom[u], 9}});
        return vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
    };
    if (marked(0) != marked(1))
        return false;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (ChargeOf(mol, a) != 0 && !SNInChargeSeparatedGroup(mol, a))
            return false;

    // The unit: the ring polyol's group with its two links as free valences, the locant of the
    // ring atom on the centre cited first.
    vrSet unitLinks;
    unitLinks.SetMem(link[0]);
    unitLinks.SetMem(centreAtom[0]);
    std::string unitName = RingPolyolGroupName(mol, units[0], unitLinks);
    std::vector<int> toCopy;
    SNElementChanges hydroxy{{link[0], 8}, {centreAtom[0], 8}};
    const auto polyol = SNChangedCopy(mol, units[0] + unitLinks, hydroxy, &toCopy);
    const SNRetainedNamesOff systematic;
    SNNamedObject polyolRoot(*polyol, polyol.get(), nullptr);
    polyolRoot.GetStructureName(false, nullptr, nullptr, nullptr);
    SNLocant centreAt = polyolRoot.GetAtomLocant(toCopy[static_cast<size_t>(ringAtom[0])]);
    SNLocant linkAt = polyolRoot.GetAtomLocant(toCopy[static_cast<size_t>(onRing[0])]);
    // Where the unit reads alike from either end, the numbering follows the atom order; the end
    // on the link (towards the parent) then takes the lower locant, as a substituent's numbering
    // does ("oxybis(4,1-phenylene)", never "1,4" by chance).
    if (centreAt < linkAt) {
        auto ends = [&](int first, int second) {
            const auto copy = SNChangedCopy(mol, units[0] + unitLinks, {{first, 8}, {second, 16}});
            return vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
        };
        if (ends(link[0], centreAtom[0]) == ends(centreAtom[0], link[0]))
            std::swap(centreAt, linkAt);
    }
    const std::string centreLocant = centreAt.Get();
    const std::string linkLocant = linkAt.Get();
    const std::string ending = EndsWith(unitName, "-phenylene") ? "-phenylene" : "-diyl";
    if (!EndsWith(unitName, ending) || centreLocant.empty() || linkLocant.empty())
        return false;
    const size_t end = unitName.size() - ending.size();
    const size_t dash = end == 0 ? std::string::npos : unitName.rfind('-', end - 1);
    const size_t start = dash == std::string::npos ? 0 : dash + 1;
    const std::string cited = unitName.substr(start, end - start);
    if (cited != centreLocant + "," + linkLocant && cited != linkLocant + "," + centreLocant)
        return false;
    unitName.replace(start, end - start, centreLocant + "," + linkLocant);

    std::string centreName;
    if (HeteroCentreWord(mol, centre, centreName)) {
        text = centreName + "bis(" + unitName + ")";
        return true;
    }
    // The centre as a group with two free valences of the whole molecule.
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
        &root, centreAtom[0], units[0] + units[1], SNFindBond(mol, ringAtom[0], centreAtom[0])));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group || group->GetFreeValenceCount() != 2)
        return false;
    centreName = group->GetStructureName(false, nullptr, nullptr, nullptr);
    if (centreName.empty() || centreName[0] == '%')
        return false;
    // A lone carbon with its oxo group is the "carbonyl" link.
    if (centreName == "oxomethylene")
        centreName = "carbonyl";
    else if (group->HasSubstituents() || centreName.find_first_of("-0123456789()") != std::string::npos)
        centreName = "(" + centreName + ")";
    text = centreName + "bis(" + unitName + ")";
    return true;
}

// The linking text of two nitrogens on a composite link: "N,N'-(sulfonylbis(4,1-phenylene))".
bool CompositeNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    std::string link;
    if (!CompositeLinkName(mol, links, others, link))
        return false;
    text = "<i>N</i>,<i>N</i>'-(" + link + ")";
    return true;
}

// Two alike centre carbons joined by an NH, each on one of the two nitrogens `links` and
// holding an oxo, thioxo or NH imino group (a biuret's, dithiobiuret's or biguanide's middle):
// "N,N'-(iminodicarbonimidoyl)". False where the atoms outside `others` and the links are not of
// that form.
bool IminoDicarbonylLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    if (links.Count() != 2)
        return false;
    const vrSet linker = LinkerAtoms(mol, links, others);
    if (linker.Count() != 5)
        return false;
    int middle = -1;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (ChargeOf(mol, a) != 0 || vrIsAtomInRing(mol, a))
            return false;
        else if (ElementOf(mol, a) == 7 && vrNatch(mol, a) == 2 && vrNumImplicitHydrogens(mol, a) == 1 &&
                 SNBondOrder(mol, vrBatch(mol, a, 0)) == 1 && SNBondOrder(mol, vrBatch(mol, a, 1)) == 1)
            middle = a;
    if (middle < 0)
        return false;
    int chalcogen = -1;
    for (int k = 0; k < 2; ++k) {
        const int c = vrAatch(mol, middle, k);
        if (!linker.IsMem(c) || ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3)
            return false;
        int onLinks = 0, doubled = -1;
        for (int j = 0; j < 3; ++j) {
            const int x = vrAatch(mol, c, j);
            if (links.IsMem(x) && SNBondOrder(mol, vrBatch(mol, c, j)) == 1)
                ++onLinks;
            else if (linker.IsMem(x) && x != middle && vrNatch(mol, x) == 1 &&
                     SNBondOrder(mol, vrBatch(mol, c, j)) == 2)
                doubled = ElementOf(mol, x);
        }
        if (onLinks != 1 || (doubled != 8 && doubled != 16 && doubled != 7) || (chalcogen >= 0 && doubled != chalcogen))
            return false;
        chalcogen = doubled;
    }
    const char* const word = chalcogen == 8 ? "carbonyl" : chalcogen == 16 ? "carbonothioyl" : "carbonimidoyl";
    text = std::string("<i>N</i>,<i>N</i>'-(iminodi") + word + ")";
    return true;
}

// The linking text of NitrogenLinkerText, else of CompositeNitrogenLinkerText, else of two
// methylene groups on one ring system, as a polyol's ("N,N'-((1,4-phenylene)bis(methylene))").
bool AnyNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text,
                           bool acylEnds = false)
{
    if (IminoDicarbonylLinkerText(mol, links, others, text) || SNHydrazoneCarbonylLinkText(mol, links, others, text))
        return true;
    try {
        if (NitrogenLinkerText(mol, links, others, text, acylEnds))
            return true;
    } catch (const SNException& e) {
        // Two rings on one group have no polyol group of that form; they may be alike units.
        if (e.m_code == 1240)
            throw;
    }
    if (CompositeNitrogenLinkerText(mol, links, others, text))
        return true;
    vrSet linker;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!others.IsMem(a) && !links.IsMem(a))
            linker.SetMem(a);
    std::string methylenes;
    try {
        if (!RingBisMethyleneName(mol, links, linker, methylenes))
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    text = "<i>N</i>,<i>N</i>'-(" + methylenes + ")";
    return true;
}

// The group of a multiplied amide's nitrogen besides its acyl carbon and the link between the
// units: one carbon group on a single bond that reaches no other unit's nitrogen (`links`), its
// first atom in `start`; empty for an NH nitrogen. False where the nitrogen is of neither form.
bool MultipliedAmideNitrogenGroup(const vrMolecule& mol, const Acyl& acyl, const vrSet& links, vrSet& group,
                                  int* start = nullptr)
{
    group = vrSet();
    if (vrNumImplicitHydrogens(mol, acyl.link) == 1 && vrNatch(mol, acyl.link) == 2)
        return true;
    if (vrNumImplicitHydrogens(mol, acyl.link) != 0 || vrNatch(mol, acyl.link) != 3)
        return false;
    vrSet barrier;
    barrier.SetMem(acyl.link);
    int groups = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, acyl.link, k);
        int arms = 0;
        if (x == acyl.carbon)
            continue;
        const vrSet beyond = Reach(mol, x, barrier);
        if ((beyond & links).Count() == 0 && ElementOf(mol, x) == 6 &&
            SNBondOrder(mol, vrBatch(mol, acyl.link, k)) == 1 && AcylOxo(mol, x, arms) < 0) {
            group = beyond;
            if (start)
                *start = x;
            ++groups;
        }
    }
    return groups == 1;
}

// The word of a multiplied unit whose nitrogen holds a group besides its acyl and the link: the
// unit's atoms named as a copy, which must give one N-prefixed amide word, its own descriptors in
// front of the N-prefix ("(<i>Z</i>)-<i>N</i>-methylbut-2-enamide"); empty where it names
// otherwise. An amide unit's N-group and an imide unit's second acyl group are both that prefix.
std::string NPrefixedAmideUnitWord(const vrMolecule& mol, const vrSet& unitAtoms)
{
    // Under the stereo guard the copy keeps the elements of its own atoms.
    const std::string amide = SNNameChangedCopy(mol, unitAtoms, {}, true, &unitAtoms);
    const size_t marker = amide.rfind("(", 0) == 0 ? amide.find(")-") : std::string::npos;
    const size_t start = marker == std::string::npos ? 0 : marker + 2;
    if (amide.empty() || amide[0] == '%' || amide.find(' ') != std::string::npos ||
        amide.compare(start, 9, "<i>N</i>-") != 0 || !EndsWith(amide, "amide"))
        return std::string();
    return amide;
}

// Alike amides whose nitrogens one group joins, one acyl on each nitrogen: the amide as the
// multiplied unit, an N-substituted one cited whole ("N,N'-(1,4-phenylene)bis(N-methylacetamide)").
// A nitrogen with two acyls is an imide, MultipliedImideName's unit. False where the molecule is
// not of that form.
bool MultipliedAmideName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    if (acyls.size() > 3)
        return false;
    vrSet links, acidAtoms;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    if (links.Count() != static_cast<int>(acyls.size()))
        return false;
    std::string word;
    bool parentInMarks = false;
    for (const Acyl& acyl : acyls) {
        vrSet barrier;
        barrier.SetMem(acyl.link);
        const vrSet acid = Reach(mol, acyl.carbon, barrier);
        acidAtoms += acid;
        // A nitrogen with a group of its own besides the link: the unit is the N-substituted
        // amide, cited whole ("N,N'-(1,4-phenylene)bis(N-methylacetamide)").
        vrSet group;
        if (!MultipliedAmideNitrogenGroup(mol, acyl, links, group))
            return false;
        acidAtoms += group;
        vrSet kept = acid;
        kept.SetMem(acyl.link);
        auto unitWord = [&]() -> std::string {
            if (group.Count() > 0) {
                const std::string amide = NPrefixedAmideUnitWord(mol, kept + group);
                return amide.empty() ? amide : "(" + amide + ")";
            }
            if (SNStereoCopies::Guarded()) {
                // The acid's copy keeps the elements of its own atoms.
                for (const bool retained : {true, false})
                    if (std::string word =
                            DerivedWord(SNNameChangedCopy(mol, kept, {{acyl.link, 8}}, retained, &kept), Kind::Amide);
                        !word.empty())
                        return word;
                return std::string();
            }
            return AcidWordOrNone(*SNChangedCopy(mol, kept, {{acyl.link, 8}}), Kind::Amide);
        };
        std::string unit;
        bool systematicUnit = false;
        try {
            unit = unitWord();
            // The link's N-locants cite the unit's amide nitrogen, an amino acid's N its amino
            // nitrogen: a unit whose parent word is an amino acid's amide ("alaninamide",
            // "prolinamide") takes the systematic word ("(S)-2-aminopropanamide"); residue words
            // within its prefixes ("L-lysylamino") stay.
            if (!unit.empty() && UnitAcidHasAlphaNitrogen(mol, acyl, acid)) {
                std::string systematic;
                {
                    const SNAminoAcidWordsOff residuesAsAcids;
                    systematic = unitWord();
                }
                systematicUnit = !systematic.empty() && UnitParentWord(systematic) != UnitParentWord(unit);
                if (systematicUnit)
                    unit = std::move(systematic);
            }
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            // A unit that holds the other amides has no word of its own: not this form.
            return false;
        }
        if (unit.empty())
            return false;
        // Substituted units take bis and marks; a bare word with locants or a ring's
        // carboxamide would read as one name with the multiplier, so it takes di and marks
        // ("di(oxolane-2-carboxamide)", "di(cyclopentanecarboxamide)").
        const bool prefixed = group.Count() == 0 && [&] {
            // Whether the acid has prefixes is a question of its atoms alone.
            const SNStereoCopies free(nullptr);
            if (systematicUnit) {
                const SNAminoAcidWordsOff residuesAsAcids;
                return AcidCopyHasPrefixes(*SNChangedCopy(mol, kept, {{acyl.link, 8}}));
            }
            return AcidCopyHasPrefixes(*SNChangedCopy(mol, kept, {{acyl.link, 8}}));
        }();
        // A unit word with its descriptors in front is enclosed ("bis((<i>Z</i>)-but-2-enamide)").
        if (prefixed || (group.Count() == 0 && SNStereoCopies::Guarded() && unit.front() == '('))
            unit = "(" + unit + ")";
        else if (group.Count() == 0 &&
                 (unit.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos ||
                  EndsWith(unit, "carboxamide"))) {
            if (unit.find_first_of("()[] ") != std::string::npos)
                return false;
            unit = "(" + unit + ")";
            parentInMarks = true;
        }
        if (!word.empty() && unit != word)
            return false;
        word = unit;
    }
    // The rest is one group of carbons (and halogens) bonded once to each nitrogen, or two alike
    // ring units on one group between them.
    std::string linkText;
    if (!AnyNitrogenLinkerText(mol, links, acidAtoms, linkText))
        return false;
    const std::string multiplier = word.front() == '(' && !parentInMarks ? GetKisMultiplicityPrefix(links.Count())
                                                                         : GetMultiplicityPrefix(links.Count(), false);
    name = linkText + multiplier + word;
    return true;
}

// The group of a polyol whose ester oxygens (or amide nitrogens, put back as oxygens) sit on ring
// atoms, from the polyol itself: its "ol"
// groups take the lowest locants as the free valences would, so "4-chlorobenzene-1,3-diol"
// gives "4-chloro-1,3-phenylene" and "naphthalene-1,5-diol" "naphthalene-1,5-diyl". Throws
// where the polyol's name is not of that form (another principal group, a conjunctive name).
namespace {

// The pieces of a name at one level of marks: the text between hyphens outside marks, then the
// same for the text inside each pair of marks, level by level.
void PiecesByLevel(const std::string& text, std::vector<std::vector<std::string>>& levels)
{
    std::vector<std::string> pieces(1);
    int depth = 0;
    size_t open = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ == 0)
                open = i;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0)
                PiecesByLevel(text.substr(open + 1, i - open - 1), levels);
        }
        if (c == '-' && depth == 0)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    levels.push_back(pieces);
}

// The letters a piece may be alphabetized by: all of them (a compound prefix) and without a
// leading multiplier (a simple one).
std::array<std::string, 2> OrderingLetters(const std::string& piece)
{
    const std::string letters = SNLettersOfCompoundPrefix(piece);
    for (const char* multiplier : {"pentakis", "tetrakis", "tris", "bis", "penta", "tetra", "tri", "di"})
        if (letters.rfind(multiplier, 0) == 0)
            return {letters, letters.substr(std::string(multiplier).size())};
    return {letters, letters};
}

// Whether the pieces of the two names, level by level, stand in the same alphabetical order, by
// either reading of their letters: then a word put in place of another moves no prefix and
// changes no choice the alphabetical rules make.
bool SameCitationOrder(const std::string& before, const std::string& after)
{
    std::vector<std::vector<std::string>> old, now;
    PiecesByLevel(before, old);
    PiecesByLevel(after, now);
    if (old.size() != now.size())
        return false;
    for (size_t level = 0; level < old.size(); ++level) {
        if (old[level].size() != now[level].size())
            return false;
        for (size_t i = 0; i < old[level].size(); ++i)
            for (size_t j = i + 1; j < old[level].size(); ++j)
                for (size_t reading = 0; reading < 2; ++reading) {
                    const auto a = OrderingLetters(old[level][i])[reading], b = OrderingLetters(old[level][j])[reading];
                    const auto c = OrderingLetters(now[level][i])[reading], d = OrderingLetters(now[level][j])[reading];
                    if ((a < b) != (c < d) || (b < a) != (d < c))
                        return false;
                }
    }
    return true;
}

// The polyol's name with each hydroxy prefix made the acyloxy prefix of the esters on those
// oxygens ("6-(hydroxymethyl)" gives "6-((acetyloxy)methyl)", "3,4-dihydroxy" gives
// "3,4-bis(acetyloxy)"); the count of hydroxy groups so cited goes to `cited`. Empty where a
// multiplier is not one of a plain prefix.
std::string HydroxyAsAcyloxy(const std::string& name, const std::string& acyloxy, int& cited)
{
    static const std::pair<const char*, std::pair<const char*, int>> multipliers[] = {
        {"penta", {"pentakis", 5}}, {"tetra", {"tetrakis", 4}}, {"tri", {"tris", 3}}, {"di", {"bis", 2}}};
    const std::string word = "hydroxy";
    std::string text = name;
    cited = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        size_t from = at;
        std::string multiplied;
        int count = 1;
        for (const auto& [plain, kis] : multipliers) {
            const size_t length = std::string(plain).size();
            if (at >= length && text.compare(at - length, length, plain) == 0) {
                from = at - length;
                multiplied = kis.first;
                count = kis.second;
                break;
            }
        }
        // A multiplier before enclosing marks counts the marked group: only "bis(hydroxymethyl)".
        if (from > 0 && std::isalpha(static_cast<unsigned char>(text[from - 1])))
            return std::string();
        if (from > 0 && text[from - 1] == '(' && from > 1 && std::isalpha(static_cast<unsigned char>(text[from - 2]))) {
            if (count != 1 || text.compare(at, 14, "hydroxymethyl)") != 0 || from < 4 ||
                text.compare(from - 4, 3, "bis") != 0 ||
                (from > 4 && std::isalpha(static_cast<unsigned char>(text[from - 5]))))
                return std::string();
            count = 2;
        }
        const std::string replacement = multiplied + acyloxy;
        text.replace(from, at + word.size() - from, replacement);
        at = from + replacement.size();
        cited += count;
    }
    return text;
}

}  // namespace

// acyloxy: the acyloxy word of the alike esters on the links. Links the polyol names as hydroxy
// prefixes (a hydroxymethyl group beside the ring, a second ring's hydroxy groups) are then that
// ester's acyloxy prefixes of the group ("6-((acetyloxy)methyl)oxane-2,3,4,5-tetrayl"), only
// where the prefixes keep their alphabetical order at every level, so that the order and the
// numbering stay the polyol's; `valences` gets the number of links left as free valences.
std::string RingPolyolGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links,
                                const std::string& acyloxy, int* valences, bool oneValence)
{
    SNElementChanges hydroxy;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        hydroxy.emplace_back(l, 8);
    // The group's own hydroxy groups are its hydroxy prefixes, which the polyol's name would take
    // into its suffix: the copy holds chlorine in their place, which takes the same locants, and
    // its chloro prefixes become hydroxy ones where that moves no prefix
    // ("sulfanediylbis(2-hydroxy-1,4-phenylene)").
    // So are the oxo groups on its ring atoms (a ring anhydride's, a lactone's), which would
    // outrank the hydroxy groups: methylene groups stand in for them.
    int ownHydroxy = 0, ownOxo = 0;
    bool chlorine = false, methylidene = false;
    // Only where every link sits on a ring atom: a chain beside the ring names its esters
    // otherwise.
    bool linksOnRing = true;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        for (int k = 0; k < vrNatch(mol, l); ++k)
            if (group.IsMem(vrAatch(mol, l, k)) && !vrIsAtomInRing(mol, vrAatch(mol, l, k)))
                linksOnRing = false;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        chlorine = chlorine || ElementOf(mol, a) == 17;
        if (ElementOf(mol, a) == 6 && vrNatch(mol, a) == 1 && !vrIsAtomInRing(mol, a) &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 2)
            methylidene = true;
        if (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && ChargeOf(mol, a) == 0 &&
            snatoms::HydrogenCount(mol, a) == 1 && acyloxy.empty()) {
            hydroxy.emplace_back(a, 17);
            ++ownHydroxy;
        }
        if (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && ChargeOf(mol, a) == 0 && linksOnRing &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 && vrIsAtomInRing(mol, vrAatch(mol, a, 0))) {
            hydroxy.emplace_back(a, 6);
            ++ownOxo;
        }
    }
    // Under the stereo guard the stand-ins' copy is aligned to the molecule's descriptors, at the
    // locants the groups keep.
    if ((ownHydroxy > 0 && chlorine) || (ownOxo > 0 && methylidene))
        ThrowSNUnsupported(kUnsupported);
    // With descriptors the polyol's copy must keep those of its own atoms, which its name cites.
    const vrSet polyolAtoms = group + links;
    std::string name = SNNameChangedCopy(mol, polyolAtoms, hydroxy, false, &polyolAtoms);
    if (ownHydroxy + ownOxo > 0) {
        std::string converted = name;
        for (size_t at = converted.find("chloro"); ownHydroxy > 0 && at != std::string::npos;
             at = converted.find("chloro", at))
            converted.replace(at, 6, "hydroxy");
        for (size_t at = converted.find("methylene"); ownOxo > 0 && at != std::string::npos;
             at = converted.find("methylene", at))
            converted.replace(at, 9, "oxo");
        // The suffix and its locants ("-1,4-diol") are no prefixes to be ordered.
        auto prefixes = [](const std::string& text) {
            const size_t last = text.rfind('-');
            const size_t cut = last == std::string::npos || last == 0 ? std::string::npos : text.rfind('-', last - 1);
            return cut == std::string::npos ? std::string() : text.substr(0, cut);
        };
        if (converted == name || (ownHydroxy > 0 && converted.find("chlor") != std::string::npos) ||
            converted.find("methylene") != std::string::npos || prefixes(name).empty() ||
            !SameCitationOrder(prefixes(name), prefixes(converted)))
            ThrowSNUnsupported(kUnsupported);
        name = converted;
    }
    int prefixLinks = 0;
    if (!acyloxy.empty() && name.find("hydroxy") != std::string::npos) {
        // Every hydroxy group of the polyol must be a link's, not one of the molecule's own.
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (ElementOf(mol, a) == 8 && snatoms::HydrogenCount(mol, a) > 0)
                ThrowSNUnsupported(kUnsupported);
        const std::string converted = HydroxyAsAcyloxy(name, acyloxy, prefixLinks);
        // The acyloxy word's own marks, also those of a carbamoyl word inside it, are no level
        // of the polyol's name.
        std::string compared = converted;
        std::string bare = acyloxy;
        bare.erase(std::remove_if(bare.begin(), bare.end(), [](char c) { return c == '(' || c == ')'; }), bare.end());
        for (size_t at = compared.find(acyloxy); at != std::string::npos; at = compared.find(acyloxy, at))
            compared.replace(at, acyloxy.size(), bare);
        // The suffix and its locants ("-2,3,4-triol") are no prefixes to be ordered.
        auto withoutSuffix = [](const std::string& text) {
            const size_t last = text.rfind('-');
            const size_t cut = last == std::string::npos || last == 0 ? std::string::npos : text.rfind('-', last - 1);
            return cut == std::string::npos ? std::string() : text.substr(0, cut);
        };
        // The hydro prefixes are cited with their stems, never alphabetized with the others, at
        // any level ("3,3a,9,9a-tetrahydro-1H-furo[3,4-b]chromen-9-yl"); hydroxy prefixes stay.
        auto withoutHydro = [](std::string text) {
            for (size_t i = 0; i < text.size(); ++i) {
                if (i > 0 && std::strchr("-([{", text[i - 1]) == nullptr)
                    continue;
                for (const char* count : {"hexadeca", "tetradeca", "dodeca", "deca", "octa", "hexa", "tetra", "di"}) {
                    const std::string hydro = std::string(count) + "hydro";
                    if (text.compare(i, hydro.size(), hydro) == 0 &&
                        (i + hydro.size() == text.size() || text[i + hydro.size()] != 'x')) {
                        text.erase(i, hydro.size());
                        break;
                    }
                }
            }
            return text;
        };
        std::string before = withoutHydro(withoutSuffix(name)), after = withoutHydro(withoutSuffix(compared));
        // The carbamates' caller compares the prefixes only: the stem is never alphabetized, and
        // a "di" of its own ("dioxan") is no multiplier.
        if (oneValence) {
            before = before.substr(0, before.rfind('-') == std::string::npos ? 0 : before.rfind('-'));
            after = after.substr(0, after.rfind('-') == std::string::npos ? 0 : after.rfind('-'));
        }
        if (converted.empty() || before.empty() || after.empty() || !SameCitationOrder(before, after))
            ThrowSNUnsupported(kUnsupported);
        name = converted;
    }
    if (valences)
        *valences = links.Count() - prefixLinks;
    // One free valence left would be a plain substituent group ("cyclohexyl"), not this form;
    // where the caller takes it and no lone link off the ring could name the molecule instead, a
    // saturated oxygen or sulfur heteromonocycle's group keeps its locant
    // ("4,6-bis(((phenylcarbamoyl)oxy)methyl)-1,3-dioxan-5-yl").
    const int count = links.Count() - prefixLinks;
    if (count < 2 && !(oneValence && count == 1 && prefixLinks > 1))
        ThrowSNUnsupported(kUnsupported);
    const std::string ending = "-" + (count == 1 ? std::string() : GetMultiplicityPrefix(count, false)) + "ol";
    // A ring assembly's stem comes in brackets with primed locants: "[1,1'-biphenyl]-4,4'-diyl",
    // its prefixes in front ("2,2'-diphenyl-[4,4'-bi(1,3-dioxane)]-5,5'-diyl").
    const size_t open = name.find('[');
    const bool assembly = open != std::string::npos && (open == 0 || name[open - 1] == '-') &&
        name.find(']') != std::string::npos && name.find_first_of("[]", name.find(']') + 1) == std::string::npos &&
        name.find(' ') == std::string::npos && name.find_first_of("[]", open + 1) == name.find(']');
    // Brackets other than an assembly's only as the ring-size descriptor of a von Baeyer or spiro
    // stem ("2,8-dioxabicyclo[3.2.1]octane-4,6,7-triyl") or as the fusion locants of the fused
    // stem ("hexahydro[1,3]dioxino[5,4-d][1,3]dioxine-4,8-diyl").
    auto fusionLocants = [](std::string inside) {
        for (const char* tag : {"<i>", "</i>"})
            for (size_t at = inside.find(tag); at != std::string::npos; at = inside.find(tag))
                inside.erase(at, std::string(tag).size());
        // A benzo prefix's fusion letters alone ("benzo[c][1,2,5]thiadiazole", "[b,d]").
        if (!inside.empty() && inside.find_first_not_of("abcdefghijklmnopqrstuvwxyz,") == std::string::npos &&
            inside.front() != ',' && inside.back() != ',' && inside.find(",,") == std::string::npos) {
            for (size_t i = 0; i + 1 < inside.size(); ++i)
                if (std::islower(static_cast<unsigned char>(inside[i])) && inside[i + 1] != ',')
                    return false;
            return true;
        }
        if (inside.empty() || !std::isdigit(static_cast<unsigned char>(inside[0])))
            return false;
        for (size_t i = 0; i < inside.size(); ++i) {
            const char c = inside[i];
            // A fusion letter stands alone after its hyphen or comma ("5,4-d", "2,3-b,c").
            if (std::islower(static_cast<unsigned char>(c))) {
                if (i == 0 || (inside[i - 1] != '-' && inside[i - 1] != ',') ||
                    (i + 1 < inside.size() && inside[i + 1] != ','))
                    return false;
            } else if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '-' && c != '\'' && c != ':') {
                return false;
            }
        }
        return true;
    };
    auto descriptorBracketsOnly = [&](const std::string& text) {
        for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
            const size_t close = text.find(']', at);
            // Fusion locants stand in the stem or in an enclosed prefix's ring group
            // ("4-(1-oxo-1,3,3a,4,9,9a-hexahydronaphtho[2,3-c]furan-4-yl)-1,2-phenylene").
            if (close == std::string::npos || close == at + 1 ||
                (text.find_first_not_of("0123456789.", at + 1) != close &&
                 !fusionLocants(text.substr(at + 1, close - at - 1))))
                return false;
        }
        return std::count(text.begin(), text.end(), '[') == std::count(text.begin(), text.end(), ']');
    };
    // A ring sulfone's bonding number is no second word: the space of its lambda's font tag.
    std::string spaced = name;
    for (const std::string lambda = "<font face=\"Symbol\">"; spaced.find(lambda) != std::string::npos;)
        spaced.erase(spaced.find(lambda), lambda.size());
    if (name.empty() || name[0] == '%' || !EndsWith(name, ending) ||
        (!assembly && (spaced.find(' ') != std::string::npos || !descriptorBracketsOnly(name))))
        ThrowSNUnsupported(kUnsupported);
    const std::string head = name.substr(0, name.size() - ending.size());
    const size_t dash = head.rfind('-');
    if (dash == std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    const std::string locants = head.substr(dash + 1), stem = head.substr(0, dash);
    if (locants.find_first_not_of(assembly ? "0123456789,'" : "0123456789,") != std::string::npos ||
        static_cast<int>(std::count(locants.begin(), locants.end(), ',')) != count - 1 || stem.empty() ||
        !(std::isalpha(static_cast<unsigned char>(stem.back())) || (assembly && stem.back() == ']')))
        ThrowSNUnsupported(kUnsupported);
    if (count == 1 && !EndsWith(stem, "oxan") && !EndsWith(stem, "oxolan") && !EndsWith(stem, "thian") &&
        !EndsWith(stem, "thiolan"))
        ThrowSNUnsupported(kUnsupported);
    if (count == 1)
        return stem + "-" + locants + "-yl";
    // Benzene's two-valent group is phenylene, cited after the ring's prefixes.
    if (count == 2 && EndsWith(stem, "benzene")) {
        const std::string prefixes = stem.substr(0, stem.size() - 7);
        return prefixes + (prefixes.empty() ? "" : "-") + locants + "-phenylene";
    }
    return stem + "-" + locants + "-" + GetMultiplicityPrefix(count, false) + "yl";
}

// The group of the polyol whose ester (or carbamate) links are `links`: from the ring polyol's
// name where a link sits on a ring, else the substituent built from `start`, the atom bonded to
// the first link `first`. Throws where the group has no name with one free valence per link.
std::string PolyolGroupName(const vrMolecule& mol, const SNParentOwner& owner, const vrSet& group, const vrSet& links,
                            bool onRing, int start, int first, const std::string& acyloxy = std::string(),
                            int* valences = nullptr, bool oneValence = false)
{
    std::string groupName;
    if (valences)
        *valences = links.Count();
    if (onRing) {
        groupName = RingPolyolGroupName(mol, group, links, acyloxy, valences, oneValence);
    } else {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&owner, start, links, SNFindBond(mol, start, first)));
        auto* polyol = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!polyol || polyol->GetFreeValenceCount() != links.Count())
            ThrowSNUnsupported(kUnsupported);
        groupName = polyol->GetStructureName(false, nullptr, nullptr, nullptr);
    }
    if (groupName.empty() || groupName[0] == '%')
        ThrowSNUnsupported(kUnsupported);
    return groupName;
}

vrSet OneAtom(int atom)
{
    vrSet set;
    set.SetMem(atom);
    return set;
}

// The longest run of open-chain carbons from an acyl carbon through `atoms`: the chain its acid is
// named on; 0 where the acyl carbon sits on a ring (a ring acid).
int AcidChainLength(const vrMolecule& mol, int carbon, const vrSet& atoms)
{
    std::function<int(int, vrSet&)> longest = [&](int at, vrSet& seen) {
        int best = 0;
        for (int k = 0; k < vrNatch(mol, at); ++k) {
            const int x = vrAatch(mol, at, k);
            if (!atoms.IsMem(x) || seen.IsMem(x) || ElementOf(mol, x) != 6 || vrIsAtomInRing(mol, x))
                continue;
            seen.SetMem(x);
            best = std::max(best, longest(x, seen));
            seen.SetMem(x, false);
        }
        return best + 1;
    };
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (atoms.IsMem(vrAatch(mol, carbon, k)) && vrIsAtomInRing(mol, vrAatch(mol, carbon, k)))
            return 0;
    vrSet seen;
    seen.SetMem(carbon);
    return longest(carbon, seen);
}

// Whether the carbons of an acyl group are bound to each other by single bonds only.
bool SaturatedAcylChain(const vrMolecule& mol, const vrSet& acyl)
{
    for (int a = acyl.NextMem(-1); a >= 0; a = acyl.NextMem(a))
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ElementOf(mol, a) == 6 && ElementOf(mol, vrAatch(mol, a, k)) == 6 && acyl.IsMem(vrAatch(mol, a, k)) &&
                SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
    return true;
}

// Whether an acyl group holds, besides its oxo oxygen, open-chain carbons and at least one
// hydroxy group only.
bool HydroxyAcylForAcyloxyPrefix(const vrMolecule& mol, const vrSet& acyl, int oxo)
{
    int hydroxy = 0;
    for (int a = acyl.NextMem(-1); a >= 0; a = acyl.NextMem(a)) {
        if (a == oxo || (ElementOf(mol, a) == 6 && !vrIsAtomInRing(mol, a) && ChargeOf(mol, a) == 0))
            continue;
        if (ElementOf(mol, a) != 8 || vrNatch(mol, a) != 1 || ChargeOf(mol, a) != 0 ||
            SNBondOrder(mol, vrBatch(mol, a, 0)) != 1)
            return false;
        ++hydroxy;
    }
    return hydroxy > 0;
}

// Whether the group beyond an ester's oxygen is an open-chain saturated hydrocarbon group.
bool PlainAlkylOfEster(const vrMolecule& mol, int link, int carbon)
{
    const vrSet group = Reach(mol, vrAatch(mol, link, vrAatch(mol, link, 0) == carbon ? 1 : 0), OneAtom(link));
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (ElementOf(mol, a) != 6 || vrIsAtomInRing(mol, a) || ChargeOf(mol, a) != 0)
            return false;
    return SaturatedAcylChain(mol, group);
}

// The nitrogen of the nitrooxy group C-O-N(+)(=O)O(-) outside rings that `a` belongs to (the
// nitrogen or one of its oxygens), or -1. Unlike snatoms::NitrooxyNitrogen, which starts from the
// ester oxygen and takes nitrites too, it starts from any atom of the group, as the acyl chain's
// atoms are walked, and takes the nitrate only.
int NitrateGroupNitrogen(const vrMolecule& mol, int a)
{
    auto nitrooxyNitrogen = [&](int n) { return ChargeOf(mol, n) == 1 && snatoms::IsNitrooxyNitrogen(mol, n); };
    if (nitrooxyNitrogen(a))
        return a;
    if (ElementOf(mol, a) == 8)
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (nitrooxyNitrogen(vrAatch(mol, a, k)))
                return vrAatch(mol, a, k);
    return -1;
}

// Of two esters, the one whose acid holds the other as an acyloxy prefix, when that acid is
// senior: a ring acid before a chain one, else the longer chain ("methyl
// 12-(acetyloxy)octadec-9-enoate"). The other acid must be an open-chain hydrocarbon acid, whose
// chain is its whole carbon skeleton; -1 where the molecule is not of that form or the choice
// would need more rules.
int EsterWithAcyloxyPrefix(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    if (acyls.size() != 2 || acyls[0].kind != Kind::Ester || acyls[1].kind != Kind::Ester)
        return -1;
    for (size_t i = 0; i < 2; ++i) {
        const Acyl& senior = acyls[i];
        const Acyl& other = acyls[1 - i];
        const vrSet acid = Reach(mol, senior.carbon, OneAtom(senior.link));
        if (!acid.IsMem(other.link) || !acid.IsMem(other.carbon))
            continue;
        // The other ester's alkyl carbon is on the first acid, its acyl side beyond.
        const vrSet otherAcyl = Reach(mol, other.carbon, OneAtom(other.link));
        if (otherAcyl.IsMem(senior.carbon))
            return -1;
        // Halogens on the acyl chain change neither its length nor its seniority
        // ("methyl 4-(((chloroacetyl)oxy)methyl)benzoate").
        int carbons = 0;
        bool plain = true, halogenated = false;
        // A nitrooxy group on the acyl chain is its prefix, which leaves a ring acid senior
        // ("phenyl 2-((4-(nitrooxy)butanoyl)oxy)benzoate").
        bool nitrooxy = false;
        for (int a = otherAcyl.NextMem(-1); a >= 0; a = otherAcyl.NextMem(a)) {
            if (a == other.oxo)
                continue;
            if (IsHalogen(ElementOf(mol, a)) && vrNatch(mol, a) == 1 && ChargeOf(mol, a) == 0) {
                halogenated = true;
                continue;
            }
            if (const int n = NitrateGroupNitrogen(mol, a); n >= 0 && otherAcyl.IsMem(n)) {
                nitrooxy = true;
                continue;
            }
            plain = plain && ElementOf(mol, a) == 6 && !vrIsAtomInRing(mol, a);
            ++carbons;
        }

        const vrSet own = acid - otherAcyl - OneAtom(other.link);
        const int chain = AcidChainLength(mol, senior.carbon, own);
        plain = plain && (!nitrooxy || chain == 0);
        const int otherChain = AcidChainLength(mol, other.carbon, otherAcyl);
        // A branched acyl group's chain is shorter than its carbons: only a ring acid is surely
        // senior to it.
        if (plain && (chain == 0 || (otherChain == carbons && chain > otherChain)))
            return static_cast<int>(i);
        // Chains of one length: the hydroxy acid carries the acyloxy prefix, a saturated
        // unbranched acyl group none, so the hydroxy acid is senior ("ethyl (acetyloxy)acetate").
        // (A halogenated acyl group of that length would take more rules.)
        if (plain && !halogenated && otherChain == carbons && chain == otherChain && SaturatedAcylChain(mol, otherAcyl))
            return static_cast<int>(i);
        // Chains of one length whose acyl group holds hydroxy groups, as of a lactyl lactate: the
        // ester with the plain alkyl group names the molecule, the other a hydroxyacyl prefix of
        // its acid ("octyl 2-((2-hydroxypropanoyl)oxy)propanoate").
        if (chain != 0 && chain == otherChain && SaturatedAcylChain(mol, otherAcyl) &&
            HydroxyAcylForAcyloxyPrefix(mol, otherAcyl, other.oxo) &&
            PlainAlkylOfEster(mol, senior.link, senior.carbon))
            return static_cast<int>(i);
        // The acyl group is the senior acid, the first ester then a prefix of its ester group
        // ("2-ethoxy-2-oxoethyl benzoate").
        if (chain != 0 && (otherChain == 0 || otherChain > chain))
            return static_cast<int>(1 - i);
        return -1;
    }
    // Two acids on one ester group: the senior names the ester, the other is an acyloxy prefix
    // of its group ("2-(acetyloxy)ethyl propanoate").
    std::array<int, 2> chains{};
    for (size_t i = 0; i < 2; ++i) {
        const vrSet acid = Reach(mol, acyls[i].carbon, OneAtom(acyls[i].link));
        if (acid.IsMem(acyls[1 - i].link) || acid.IsMem(acyls[1 - i].carbon))
            return -1;
        chains[i] = AcidChainLength(mol, acyls[i].carbon, acid);
    }
    if (chains[0] == chains[1] || (chains[0] == 0 && chains[1] == 0))
        return -1;
    if (chains[0] == 0 || chains[1] == 0)
        return chains[0] == 0 ? 0 : 1;
    return chains[0] > chains[1] ? 0 : 1;
}

// Whether the acyl carbons are all alike in the molecule, so that any of them gives one name;
// with `flat`, alike in the molecule drawn without stereo.
bool AllAlike(const vrMolecule& mol, const std::vector<Acyl>& acyls, bool flat = false)
{
    const vrSymmetry* symmetry =
        mol.GetSymmetry(flat ? vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo
                             : vrEquivalence::kIsotopy,
                        0);
    if (!symmetry)
        return false;
    const vrSet& alike = symmetry->AtomsEquivalentTo(acyls.front().carbon);
    return std::all_of(acyls.begin(), acyls.end(), [&](const Acyl& acyl) { return alike.IsMem(acyl.carbon); });
}

// Whether the amide nitrogens are all alike in the molecule drawn flat.
bool LinksAlikeInFlat(const vrMolecule& flat, const std::vector<Acyl>& acyls)
{
    const vrSymmetry* symmetry =
        flat.GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
    if (!symmetry)
        return false;
    const vrSet& alike = symmetry->AtomsEquivalentTo(acyls.front().link);
    return std::all_of(acyls.begin(), acyls.end(), [&](const Acyl& acyl) { return alike.IsMem(acyl.link); });
}

// The primes of two amide nitrogens on one ring's atoms that the link's locants give
// ("2-chloro-1,4-phenylene": N on 1, N' on 4), from the polyol the link's group is named from;
// false where the link is not of that plain form or the locants do not tell the nitrogens apart.
bool AmideLinkPrimesFromLocants(const vrMolecule& flat, const std::vector<Acyl>& acyls, const vrSet& unitAtoms,
                                std::vector<size_t>& primes)
{
    if (acyls.size() != 2)
        return false;
    vrSet links, polyol;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    polyol.FillRange(0, flat.GetNA() - 1);
    polyol -= unitAtoms;
    SNElementChanges hydroxy;
    std::vector<int> onRing;
    for (const Acyl& acyl : acyls) {
        hydroxy.emplace_back(acyl.link, 8);
        int ring = -1;
        for (int k = 0; k < vrNatch(flat, acyl.link); ++k)
            if (const int x = vrAatch(flat, acyl.link, k); polyol.IsMem(x) && !links.IsMem(x))
                ring = ring < 0 && vrIsAtomInRing(flat, x) ? x : -2;
        if (ring < 0)
            return false;
        onRing.push_back(ring);
    }
    // The group's own hydroxy or ring oxo groups would stand in for others in its polyol.
    for (int a = polyol.NextMem(-1); a >= 0; a = polyol.NextMem(a))
        if (!links.IsMem(a) && ElementOf(flat, a) == 8 && vrNatch(flat, a) == 1)
            return false;
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(flat, polyol, hydroxy, &toCopy);
    const SNRetainedNamesOff off;
    SNNamedObject named(*copy, copy.get(), nullptr);
    named.GetStructureName(false, nullptr, nullptr, nullptr);
    const SNParentHydride& parent = named.GetParentBaseChain();
    std::vector<int> numbers;
    for (const int ring : onRing) {
        const int c = toCopy[static_cast<size_t>(ring)];
        if (c < 0 || !parent.GetChainAtoms().IsMem(c))
            return false;
        const std::string text = parent.GetAtomLocant(c).Get();
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        numbers.push_back(std::stoi(text));
    }
    if (numbers[0] == numbers[1])
        return false;
    primes = numbers[0] < numbers[1] ? std::vector<size_t>{0, 1} : std::vector<size_t>{1, 0};
    return true;
}

// Multiplied amides of NH units alike but for their descriptors: the molecule drawn flat named
// multiplied, each unit's descriptors at its acid's locants, primed by unit; false where a
// descriptor lies off the acids' parents.
bool MultipliedAmideUnitsMarker(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    for (const Acyl& acyl : acyls)
        if (vrNumImplicitHydrogens(mol, acyl.link) != 1)
            return false;
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    const SNStereoCopies off(nullptr);
    // The marker primes the units in the order it chooses where the link reads alike from each
    // nitrogen ("1,4-phenylene"); otherwise the link's locants prime the nitrogens
    // ("2-chloro-1,4-phenylene"), and the units follow them.
    std::vector<size_t> linkPrimes;
    if (!LinksAlikeInFlat(*flat, acyls)) {
        vrSet unitAtoms;
        for (const Acyl& acyl : acyls) {
            vrSet barrier;
            barrier.SetMem(acyl.link);
            unitAtoms += Reach(*flat, acyl.carbon, barrier);
        }
        if (!AmideLinkPrimesFromLocants(*flat, acyls, unitAtoms, linkPrimes))
            return false;
    }
    std::string flatName;
    if (!MultipliedAmideName(*flat, acyls, flatName))
        return false;
    std::vector<vrSet> units;
    std::vector<std::vector<std::string>> locants;
    for (const Acyl& acyl : acyls) {
        vrSet barrier;
        barrier.SetMem(acyl.link);
        vrSet kept = Reach(*flat, acyl.carbon, barrier);
        units.push_back(kept);
        kept.SetMem(acyl.link);
        std::vector<int> molToCopy;
        const std::unique_ptr<vrMolecule> acid = SNChangedCopy(*flat, kept, {{acyl.link, 8}}, &molToCopy);
        // The unit's word is the acid's systematic name turned into the amide.
        SNNamedObject named(*acid, acid.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        if (named.HasTrivialName())
            return false;
        const SNParentHydride& parent = named.GetParentBaseChain();
        std::vector<std::string> unitLocants(static_cast<size_t>(mol.GetNA()));
        for (int a = units.back().NextMem(-1); a >= 0; a = units.back().NextMem(a))
            if (const int c = molToCopy[static_cast<size_t>(a)]; c >= 0 && parent.GetChainAtoms().IsMem(c))
                unitLocants[static_cast<size_t>(a)] = parent.GetAtomLocant(c).Get();
        locants.push_back(std::move(unitLocants));
    }
    SNNamedObject root(mol, &mol, nullptr);
    const std::string marker = SNUnitsStereoMarker(mol, root.GetOrigCIP(), units, locants, false, nullptr,
                                                   linkPrimes.empty() ? nullptr : &linkPrimes);
    if (marker.empty())
        return false;
    name = marker + flatName;
    return SNNameCitesEveryDescriptor(mol, name);
}

// Multiplied amides of N-substituted units alike but for their descriptors. Where the acids
// differ, their descriptors stand in front at primed locants; N-groups alike with their
// descriptors stay in the unit
// ("(2<i>E</i>,2'<i>Z</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-((<i>S</i>)-<i>sec</i>-butyl)but-2-enamide)"),
// and N-groups that differ by theirs are cited in front of the whole name at primed N locants,
// the group cited first (R before S) on the unprimed unit, which the acids' primes follow
// ("<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>Z</i>)-but-2-enamide)").
// False where the molecule is not of that form.
bool MultipliedAmideNGroupsMarker(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    // As for the units' marker, the primes chosen here are the name's only on a link alike from
    // each nitrogen.
    if (!LinksAlikeInFlat(*flat, acyls))
        return false;
    std::string flatName;
    {
        const SNStereoCopies off(nullptr);
        if (!MultipliedAmideName(*flat, acyls, flatName))
            return false;
    }
    vrSet links;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    std::vector<vrSet> units, groups;
    std::vector<int> starts;
    vrSet unitAtoms, acidAtoms;
    for (const Acyl& acyl : acyls) {
        vrSet barrier, group;
        barrier.SetMem(acyl.link);
        int start = -1;
        if (!MultipliedAmideNitrogenGroup(mol, acyl, links, group, &start) || group.IsEmpty())
            return false;
        units.push_back(Reach(mol, acyl.carbon, barrier));
        acidAtoms += units.back();
        groups.push_back(group);
        starts.push_back(start);
        unitAtoms += units.back() + group;
        unitAtoms.SetMem(acyl.link);
    }
    // The groups' words as prefixes of the whole molecule, with their own descriptors.
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::string> words;
    for (size_t i = 0; i < acyls.size(); ++i) {
        vrSet barrier;
        barrier.FillRange(0, mol.GetNA() - 1);
        barrier -= groups[i];
        std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
            &root, starts[i], barrier, SNFindBond(mol, acyls[i].link, starts[i])));
        const auto* group = dynamic_cast<const SNNamedObjectSubstituent*>(built.get());
        const std::string word = built->GetStructureName();
        if (word.empty() || word[0] == '%')
            return false;
        words.push_back(WhollyEnclosed(word)                    ? word
                            : group && group->HasSubstituents() ? "(" + word + ")"
                                                                : Enclosed(word));
    }
    const bool groupsAlike =
        std::all_of(words.begin(), words.end(), [&](const std::string& w) { return w == words[0]; });
    if (!groupsAlike && acyls.size() != 2)
        return false;
    // The acids' words and locants, from the molecule drawn flat.
    std::string acidWord;
    std::vector<std::vector<std::string>> locants;
    for (const Acyl& acyl : acyls) {
        vrSet barrier;
        barrier.SetMem(acyl.link);
        vrSet kept = Reach(*flat, acyl.carbon, barrier);
        kept.SetMem(acyl.link);
        std::vector<int> molToCopy;
        const std::unique_ptr<vrMolecule> acid = SNChangedCopy(*flat, kept, {{acyl.link, 8}}, &molToCopy);
        const SNStereoCopies off(nullptr);
        const std::string word = AcidWordOrNone(*acid, Kind::Amide);
        if (word.empty() || (!acidWord.empty() && word != acidWord))
            return false;
        acidWord = word;
        SNNamedObject named(*acid, acid.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        const SNParentHydride& parent = named.GetParentBaseChain();
        std::vector<std::string> unitLocants(static_cast<size_t>(mol.GetNA()));
        for (int a = kept.NextMem(-1); a >= 0; a = kept.NextMem(a))
            if (const int c = molToCopy[static_cast<size_t>(a)]; c >= 0 && parent.GetChainAtoms().IsMem(c))
                unitLocants[static_cast<size_t>(a)] = parent.GetAtomLocant(c).Get();
        locants.push_back(std::move(unitLocants));
    }
    vrStereoCIP& cip = root.GetOrigCIP();
    const std::string acidsAlike = SNUnitsStereoMarker(mol, cip, units, locants, true, &acidAtoms);
    std::vector<size_t> primes(acyls.size());
    for (size_t i = 0; i < primes.size(); ++i)
        primes[i] = i;
    if (!groupsAlike && words[1] < words[0])
        std::swap(primes[0], primes[1]);
    const std::string acidsMarker = acidsAlike.empty()
        ? SNUnitsStereoMarker(mol, cip, units, locants, false, &acidAtoms, groupsAlike ? nullptr : &primes)
        : std::string();
    if (groupsAlike && acidsMarker.empty())
        return false;
    // The unit word: the acid's descriptors alike in all units are its own.
    std::string unit = acidWord;
    vrSet kept0 = units[0];
    kept0.SetMem(acyls[0].link);
    if (!acidsAlike.empty()) {
        const SNStereoCopies guard(&mol);
        unit.clear();
        for (const bool retained : {true, false})
            if (unit.empty())
                unit = DerivedWord(SNNameChangedCopy(mol, kept0, {{acyls[0].link, 8}}, retained, &kept0), Kind::Amide);
        if (unit.empty() || unit.front() != '(')
            return false;
    }
    std::string linkText;
    if (!AnyNitrogenLinkerText(mol, links, unitAtoms, linkText))
        return false;
    const int count = static_cast<int>(acyls.size());
    if (groupsAlike) {
        // The unit as the name drawn flat has it, its group's word now with its descriptors.
        SNNamedObject flatRoot(*flat, flat.get(), nullptr);
        vrSet beyond;
        beyond.FillRange(0, mol.GetNA() - 1);
        beyond -= groups[0];
        std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
            &flatRoot, starts[0], beyond, SNFindBond(*flat, acyls[0].link, starts[0])));
        const auto* group = dynamic_cast<const SNNamedObjectSubstituent*>(built.get());
        const std::string word = built->GetStructureName();
        const std::string enclosed = WhollyEnclosed(word) ? word
            : group && group->HasSubstituents()           ? "(" + word + ")"
                                                          : Enclosed(word);
        const std::string head = linkText + GetKisMultiplicityPrefix(count) + "(";
        const std::string flatGroup = "<i>N</i>-" + enclosed;
        const size_t at = flatName.find(flatGroup);
        if (flatName.compare(0, head.size(), head) != 0 || flatName.back() != ')' || at == std::string::npos ||
            flatName.find(flatGroup, at + 1) != std::string::npos)
            return false;
        name = acidsMarker + flatName;
        name.replace(acidsMarker.size() + at, flatGroup.size(), "<i>N</i>-" + words[0]);
        return SNNameCitesEveryDescriptor(mol, name);
    }
    // A bare word without locants is multiplied with "di" ("diacetamide").
    const bool bare = unit.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
        !EndsWith(unit, "carboxamide") && !AcidHasPrefixes(*SNChangedCopy(*flat, kept0, {{acyls[0].link, 8}}));
    std::string prefixes;
    for (size_t rank = 0; rank < 2; ++rank)
        for (size_t i = 0; i < 2; ++i)
            if (primes[i] == rank)
                prefixes += "<i>N</i>" + std::string(rank, '\'') + "-" + words[i] + "-";
    name = acidsMarker + prefixes + linkText +
        (bare ? GetMultiplicityPrefix(count, false) + unit : GetKisMultiplicityPrefix(count) + "(" + unit + ")");
    return SNNameCitesEveryDescriptor(mol, name);
}

// Alike amides of unbranched open chains on one linking atom or one ring group, named
// multiplicatively from the acid side: the chain amide as the unit, the linking atom's prefix
// or the ring group's name before it and the attachment locants, primed, in front
// ("3,3'-oxydipropanamide", "3,3',3''-nitrilotripropanamide", "2,2'-(methylazanediyl)diacetamide",
// "2,2'-(1,4-phenylene)diacetamide"); an N-substituted unit is cited whole in marks
// ("3,3'-sulfanediylbis(<i>N</i>-phenylpropanamide)"). False where the molecule is not of that form.
bool AcidSideMultipliedAmideName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    if (acyls.size() < 2 || acyls.size() > 3)
        return false;
    // On a ring group that differs from each end the units are alike by their names.
    const bool alike = AllAlike(mol, acyls);
    int linker = -1, chainLength = 0, ringArms = 0;
    vrSet arms, firstArm, firstChain, armEnds, ringEnds;
    std::vector<vrSet> unitArms;
    for (const Acyl& acyl : acyls) {
        if (acyl.kind != Kind::Amide || vrNatch(mol, acyl.link) + vrNumImplicitHydrogens(mol, acyl.link) != 3 ||
            vrValence(mol, acyl.link) != 3 || vrIsAtomInRing(mol, acyl.link))
            return false;
        // Down the chain from the acyl carbon through CH2 carbons to the first other atom.
        vrSet arm;
        arm.SetMem(acyl.carbon);
        arm.SetMem(acyl.oxo);
        arm.SetMem(acyl.link);
        // The nitrogen's own groups: carbon groups on single bonds, no acyl carbon among their
        // first atoms.
        vrSet nGroups;
        for (int k = 0; k < vrNatch(mol, acyl.link); ++k) {
            const int x = vrAatch(mol, acyl.link, k);
            int xArms = 0;
            if (x == acyl.carbon)
                continue;
            if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, acyl.link, k)) != 1 ||
                AcylOxo(mol, x, xArms) >= 0 || ChargeOf(mol, x) != 0)
                return false;
            nGroups += Reach(mol, x, OneAtom(acyl.link));
        }
        if (nGroups.IsMem(acyl.carbon))
            return false;
        int at = acyl.carbon, length = 1, next = -1;
        for (;;) {
            next = -1;
            int onward = 0;
            for (int k = 0; k < vrNatch(mol, at); ++k) {
                const int x = vrAatch(mol, at, k);
                if (!arm.IsMem(x) && ElementOf(mol, x) != 1) {
                    next = x;
                    ++onward;
                }
            }
            if (onward != 1)
                return false;
            if (ElementOf(mol, next) != 6 || vrNatch(mol, next) != 2 || vrIsAtomInRing(mol, next) ||
                SNBondOrder(mol, SNFindBond(mol, at, next)) != 1 || ChargeOf(mol, next) != 0)
                break;
            arm.SetMem(next);
            at = next;
            ++length;
        }
        // A ring atom ends each chain on a ring group of its own atoms.
        const bool onRing = vrIsAtomInRing(mol, next);
        if (length < 2 || SNBondOrder(mol, SNFindBond(mol, at, next)) != 1 ||
            (linker >= 0 && next != linker && (!onRing || ringArms == 0)) ||
            (chainLength > 0 && length != chainLength) || nGroups.Intersects(arms) || nGroups.IsMem(next))
            return false;
        if (onRing) {
            ringEnds.SetMem(next);
            ++ringArms;
        }
        linker = next;
        chainLength = length;
        armEnds.SetMem(at);
        if (firstArm.Count() == 0) {
            firstChain = arm;
            firstArm = arm + nGroups;
        }
        unitArms.push_back(arm + nGroups);
        arms += arm + nGroups;
    }
    if (!alike && ringArms != static_cast<int>(acyls.size()))
        return false;
    const int count = static_cast<int>(acyls.size());
    if (linker < 0 || ChargeOf(mol, linker) != 0 || (ringArms > 0 && ringArms != count))
        return false;
    const int element = ElementOf(mol, linker);
    std::string linkWord;
    int covered = arms.Count() + 1;
    if (ringEnds.Count() > 0) {
        // The ring group named as the polyol's group, from the chains' ends as its links
        // ("1,4-phenylene", "adamantane-1,3-diyl").
        vrSet group;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (!arms.IsMem(a))
                group.SetMem(a);
        if (Reach(mol, ringEnds.NextMem(-1), arms).Count() != group.Count())
            return false;
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (ChargeOf(mol, a) != 0 && !SNInChargeSeparatedGroup(mol, a))
                return false;
        try {
            linkWord = RingPolyolGroupName(mol, group, armEnds);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        if (linkWord.empty() || linkWord[0] == '%')
            return false;
        linkWord = "(" + linkWord + ")";
        covered = arms.Count() + group.Count();
    } else if (vrIsAtomInRing(mol, linker)) {
        return false;
    } else if (element == 8 && count == 2 && vrNatch(mol, linker) == 2) {
        linkWord = "oxy";
    } else if (element == 16 && count == 2 && vrNatch(mol, linker) == 2 && vrValence(mol, linker) == 2) {
        linkWord = "sulfanediyl";
    } else if (element == 7 && vrValence(mol, linker) == 3 && count == 3) {
        linkWord = "nitrilo";
    } else if (element == 7 && vrValence(mol, linker) == 3 && count == 2 && vrNatch(mol, linker) == 2) {
        linkWord = "azanediyl";
    } else if (element == 7 && vrValence(mol, linker) == 3 && count == 2 && vrNatch(mol, linker) == 3) {
        // A hydrocarbon group on the nitrogen: "(methylazanediyl)".
        int start = -1;
        for (int k = 0; k < 3; ++k)
            if (!arms.IsMem(vrAatch(mol, linker, k)))
                start = vrAatch(mol, linker, k);
        const vrSet group = Reach(mol, start, OneAtom(linker));
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (ElementOf(mol, a) != 6 && ElementOf(mol, a) != 1)
                return false;
        if (ElementOf(mol, start) != 6 || SNBondOrder(mol, SNFindBond(mol, linker, start)) != 1 ||
            group.Intersects(arms))
            return false;
        SNNamedObject root(mol, &mol, nullptr);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, OneAtom(linker), SNFindBond(mol, linker, start)));
        if (!built)
            return false;
        const std::string word = built->GetStructureName();
        if (word.empty() || word[0] == '%')
            return false;
        linkWord = "(" + (SNNeedsEnclosing(word) ? "(" + word + ")" : word) + "azanediyl)";
        covered += group.Count();
    } else {
        return false;
    }
    if (covered != mol.GetNA())
        return false;
    // The unit: one arm alone, its end carbon a methyl where the linker was; an N-substituted
    // one is its chain's amide with the N-prefixes in front.
    std::string unit, chainUnit;
    try {
        // Under a stereo guard each arm keeps its own stereo elements; the link's word cites its.
        unit = SNNameChangedCopy(mol, firstArm, {}, true, &firstArm);
        chainUnit = firstChain == firstArm ? unit : SNNameChangedCopy(mol, firstChain, {}, true, &firstChain);
        for (size_t i = 1; i < unitArms.size() && !alike; ++i)
            if (SNNameChangedCopy(mol, unitArms[i], {}, true, &unitArms[i]) != unit)
                return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        // An arm with no name of its own: not this form.
        return false;
    }
    if (chainUnit.empty() || chainUnit.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos ||
        !EndsWith(chainUnit, "amide"))
        return false;
    const bool substituted = firstChain != firstArm;
    if (substituted &&
        (unit.rfind("<i>N</i>", 0) != 0 || !EndsWith(unit, chainUnit) || unit.find(' ') != std::string::npos))
        return false;
    std::string locants;
    for (int i = 0; i < count; ++i)
        locants += (i ? "," : "") + std::to_string(chainLength) + std::string(static_cast<size_t>(i), '\'');
    name = locants + "-" + linkWord +
        (substituted ? GetKisMultiplicityPrefix(count) + "(" + unit + ")" : GetMultiplicityPrefix(count, false) + unit);
    return true;
}

// Alike esters of one acid that the assembly names only with carboxy prefixes (acids joined
// through a carbonate or an ether): one of them then names the ester, the others are
// alkoxy-oxo prefixes of its acid ("methyl 2-(((...(1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)propanoate").
bool PolyacidOfAlikeEsters(const vrMolecule& mol, const std::vector<Acyl>& acyls, Kind kind, const vrSet& metals,
                           bool flat = false)
{
    return kind == Kind::Ester && acyls.size() > 1 && metals.Count() == 0 && AllAlike(mol, acyls, flat);
}

bool NameAcidDerivative(const vrMolecule& prepared, std::string& name, bool carryStereo, int principalCarbon);

// Esters of a polyacid that the assembly names with carboxy prefixes, unlike in their groups or
// their acids ("methyl 3-((2-ethoxy-2-oxoethyl)sulfanyl)propanoate"): the ester of the acid group
// that names the polyacid names the molecule, the others are alkoxy-oxo prefixes of its acid.
// That ester is the one whose name ends in the polyacid's own parent word; where none or two
// different names do, false.
bool EsterOfPolyacidParent(const vrMolecule& prepared, const vrMolecule& polyacid, const std::vector<Acyl>& acyls,
                           bool carryStereo, std::string& name)
{
    // The last word of a name without its ending: "propano" of "3-(...)propanoic acid".
    auto parentWord = [](const std::string& text, size_t ending) {
        const std::string body = text.substr(0, text.size() - ending);
        const size_t from = body.find_last_of("-) ");
        return body.substr(from == std::string::npos ? 0 : from + 1);
    };
    std::set<std::string> parents;
    for (const bool retained : {true, false})
        if (const std::string acid = SNNameCopy(polyacid, retained); EndsWith(acid, "ic acid"))
            parents.insert(parentWord(acid, std::string("ic acid").size()));
    std::set<std::string> found;
    for (const Acyl& acyl : acyls) {
        std::string candidate;
        try {
            if (!NameAcidDerivative(prepared, candidate, carryStereo, acyl.carbon))
                continue;
        } catch (const SNException&) {
            // That ester cannot name the molecule; another may.
            continue;
        }
        if (!EndsWith(candidate, "ate") || parents.count(parentWord(candidate, 3)) == 0)
            continue;
        found.insert(candidate);
    }
    if (found.empty())
        return false;
    if (found.size() == 1) {
        name = *found.begin();
        return true;
    }
    // Several esters may name the molecule on alike parents ("ethanoate" each): the choice among
    // them is the parent's, by its prefixes' number, locants and order, which the assembly makes
    // with the ester as the principal group. Its name stands where it is one of theirs; with
    // descriptors, where it cites them all (the ester words' copies keep every one).
    std::string chosen;
    try {
        if (!SNNameEsterByAssembly(prepared, chosen, nullptr, 0, nullptr, nullptr, false, false) ||
            found.count(chosen) == 0 || (carryStereo && !SNNameCitesEveryDescriptor(prepared, chosen)))
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    name = chosen;
    return true;
}

// Esters of acids with one ester group each, `units` their acids' atoms: where one acid is senior
// to the others, plain open-chain acids (a ring acid, else a longer chain), it alone names the
// molecule and the others are acyloxy prefixes ("2-(acetyloxy)propyl 12-(acetyloxy)octadec-9-enoate").
void KeepEstersOfSeniorAcid(const vrMolecule& mol, const std::vector<vrSet>& units, std::vector<Acyl>& acyls)
{
    std::vector<int> chains;
    std::vector<bool> plain;
    for (size_t i = 0; i < acyls.size(); ++i) {
        chains.push_back(AcidChainLength(mol, acyls[i].carbon, units[i]));
        int carbons = 0;
        bool onlyChain = true;
        for (int a = units[i].NextMem(-1); a >= 0; a = units[i].NextMem(a)) {
            if (a == acyls[i].oxo)
                continue;
            onlyChain = onlyChain && ElementOf(mol, a) == 6 && !vrIsAtomInRing(mol, a);
            ++carbons;
        }
        plain.push_back(onlyChain && carbons == chains.back());
    }
    const bool ringAcid = std::count(chains.begin(), chains.end(), 0) == 1;
    const size_t senior = ringAcid
        ? static_cast<size_t>(std::find(chains.begin(), chains.end(), 0) - chains.begin())
        : static_cast<size_t>(std::max_element(chains.begin(), chains.end()) - chains.begin());
    for (size_t i = 0; i < acyls.size(); ++i)
        if (i != senior && (!plain[i] || (!ringAcid && chains[i] >= chains[senior])))
            return;
    acyls = {acyls[senior]};
}

// Esters of a polyacid whose ester groups or acid hold further esters of acids with fewer acid
// groups: the polyacid has the most principal groups and names the molecule, the other esters
// are its groups' alkoxy-oxo prefixes or its acid's acyloxy prefixes ("1-butoxy-1-oxopropan-2-yl
// butyl hexanedioate", "triethyl 2-(acetyloxy)propane-1,2,3-tricarboxylate"). The acyls are left
// as they are unless one acid holds more of them than any other.
void KeepEstersOfSeniorPolyacid(const vrMolecule& mol, std::vector<Acyl>& acyls)
{
    if (acyls.size() < 3)
        return;
    vrSet links;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    std::vector<int> unitCounts(acyls.size(), 0);
    std::vector<vrSet> units;
    std::vector<size_t> unitOf(acyls.size());
    for (size_t i = 0; i < acyls.size(); ++i) {
        size_t u = 0;
        while (u < units.size() && !units[u].IsMem(acyls[i].carbon))
            ++u;
        if (u == units.size())
            units.push_back(Reach(mol, acyls[i].carbon, links));
        unitOf[i] = u;
        ++unitCounts[u];
    }
    if (units.size() == acyls.size()) {
        KeepEstersOfSeniorAcid(mol, units, acyls);
        return;
    }
    if (units.size() < 2)
        return;
    const auto most = std::max_element(unitCounts.begin(), unitCounts.begin() + static_cast<long>(units.size()));
    if (*most < 2 || std::count(unitCounts.begin(), unitCounts.end(), *most) != 1)
        return;
    const size_t senior = static_cast<size_t>(most - unitCounts.begin());
    std::vector<Acyl> kept;
    for (size_t i = 0; i < acyls.size(); ++i)
        if (unitOf[i] == senior)
            kept.push_back(acyls[i]);
    acyls = kept;
}

// Of esters of one acid word, the one ester whose oxygen sits on a ring atom (`onRing`) or on an
// atom off the rings, the others the other way; -1 where there is not exactly one or the acids'
// words differ.
int LoneEsterOfAlikeAcids(const vrMolecule& mol, const std::vector<Acyl>& acyls, bool onRing)
{
    vrSet links;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    int lone = -1;
    std::string word;
    for (size_t i = 0; i < acyls.size(); ++i) {
        const int l = acyls[i].link;
        const int carbon = vrAatch(mol, l, vrAatch(mol, l, 0) == acyls[i].carbon ? 1 : 0);
        if (vrIsAtomInRing(mol, carbon) == onRing) {
            if (lone >= 0)
                return -1;
            lone = static_cast<int>(i);
        }
        vrSet kept = Reach(mol, acyls[i].carbon, links);
        kept.SetMem(l);
        const std::string unit = AcidWordOrNone(*SNChangedCopy(mol, kept, {{l, 8}}), Kind::Ester);
        if (unit.empty() || (!word.empty() && unit != word))
            return -1;
        word = unit;
    }
    return lone;
}

// Of esters of one acid word on a ring polyol, the one ester whose oxygen sits on an atom off
// the rings; -1 where there is not exactly one or the acids' words differ.
int EsterOffRingOfAlikeAcids(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    return LoneEsterOfAlikeAcids(mol, acyls, false);
}

// Alike esters of one acid, one on a ring atom and the others off the rings on one chain group
// beside it (an acylal on an aryl ring): the one on the ring names the ester, the others are
// acyloxy prefixes of its group ("2-(bis(acetyloxy)methyl)phenyl acetate"). Its index, or -1.
int EsterOnRingOfAlikeAcids(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    return acyls.size() > 1 ? LoneEsterOfAlikeAcids(mol, acyls, true) : -1;
}

// Whether the atoms between the esters' oxygens hold a ring atom.
bool PolyolHasRing(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    vrSet links, acids;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    for (const Acyl& acyl : acyls)
        acids += Reach(mol, acyl.carbon, links);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!links.IsMem(a) && !acids.IsMem(a) && vrIsAtomInRing(mol, a))
            return true;
    return false;
}

// Whether the esters' acids all have one word.
bool EstersOfOneAcidWord(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    vrSet links;
    for (const Acyl& acyl : acyls)
        links.SetMem(acyl.link);
    std::string word;
    for (const Acyl& acyl : acyls) {
        vrSet kept = Reach(mol, acyl.carbon, links);
        kept.SetMem(acyl.link);
        const std::string unit = AcidWordOrNone(*SNChangedCopy(mol, kept, {{acyl.link, 8}}), Kind::Ester);
        if (unit.empty() || (!word.empty() && unit != word))
            return false;
        word = unit;
    }
    return true;
}

// The atom beyond an ester's oxygen.
int EsterAlcoholAtom(const vrMolecule& mol, const Acyl& acyl)
{
    return vrAatch(mol, acyl.link, vrAatch(mol, acyl.link, 0) == acyl.carbon ? 1 : 0);
}

// Esters of one acid word, each oxygen on a ring atom of a ring system that holds no other ester.
bool AlikeEstersOnUnlikeRings(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    if (acyls.size() < 2)
        return false;
    vrSet systems;
    for (const Acyl& acyl : acyls) {
        const int carbon = EsterAlcoholAtom(mol, acyl);
        if (!vrIsAtomInRing(mol, carbon) || systems.IsMem(carbon))
            return false;
        systems += RingSystemOf(mol, carbon);
    }
    return EstersOfOneAcidWord(mol, acyls);
}

// Of esters each on an alcohol unit of its own (a ring system, or a chain atom off the rings), the
// one on the senior unit (`SNSeniorGroupUnit`); -1 where two esters share a ring system or the
// units tie.
int EsterOnSeniorUnit(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    std::vector<SNGroupUnit> units;
    vrSet taken;
    for (const Acyl& acyl : acyls) {
        const int carbon = EsterAlcoholAtom(mol, acyl);
        const bool ring = vrIsAtomInRing(mol, carbon);
        vrSet atoms;
        atoms.SetMem(carbon);
        if (ring)
            atoms = RingSystemOf(mol, carbon);
        if (taken.Intersects(atoms))
            return -1;
        taken += atoms;
        units.push_back({atoms, ring, 1});
    }
    return SNSeniorGroupUnit(mol, units);
}

// Of esters of one acid word on a polyol with rings, those off the rings: each may name the
// molecule, its group holding the others as acyloxy prefixes; empty where they are not so.
std::vector<Acyl> EstersOffRingsOfOneAcidWord(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    std::vector<Acyl> off;
    for (const Acyl& acyl : acyls)
        if (!vrIsAtomInRing(mol, EsterAlcoholAtom(mol, acyl)))
            off.push_back(acyl);
    if (off.size() < 2 || !PolyolHasRing(mol, acyls) || !EstersOfOneAcidWord(mol, acyls))
        return {};
    return off;
}

// The ester word of one acid of a polyol (its atoms `kept`, its ester oxygen `link` made the
// acid's hydroxy) drawn flat.
std::string FlatEsterWord(const vrMolecule& mol, const vrSet& kept, int link)
{
    const SNStereoCopies free(nullptr);
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{link, 8}});
    return AcidWord(*SNWithoutStereo(*copy), Kind::Ester);
}

// Esters of one polyol with identical acids: the polyol's group with one free valence per ester
// oxygen, then the multiplied anion word ("ethane-1,2-diyl diacetate", "propane-1,2,3-triyl
// tris(chloroacetate)"). False where the molecule is not of that form; throws where the group
// cannot be written.
bool PolyolEsterName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    vrSet links, acidAtoms;
    for (const Acyl& acyl : acyls) {
        if (links.IsMem(acyl.link))
            return false;
        links.SetMem(acyl.link);
    }
    std::string word, acylWord;
    bool prefixed = false;
    vrSet firstKept;
    for (const Acyl& acyl : acyls) {
        const vrSet acid = Reach(mol, acyl.carbon, links);
        // Each acid on its own ester oxygen: a polyacid or a ring through the polyol is no
        // ester of this form.
        if ((vrAlpha_AA(mol, acid) & links).Count() != 1)
            return false;
        acidAtoms += acid;
        vrSet kept = acid;
        kept.SetMem(acyl.link);
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{acyl.link, 8}});
        // Under the stereo guard the acid's copy keeps the elements of its own atoms.
        auto guardedWord = [&](Kind wordKind) {
            std::string text;
            for (const bool retained : {true, false})
                if (text.empty())
                    text = DerivedWord(SNNameChangedCopy(mol, kept, {{acyl.link, 8}}, retained, &kept), wordKind);
            if (text.empty())
                ThrowSNUnsupported(kUnsupported);
            return text;
        };
        const bool guarded = SNStereoCopies::Guarded() != nullptr;
        const std::string unit = guarded ? guardedWord(Kind::Ester) : AcidWord(*copy, Kind::Ester);
        // Acids that differ by their descriptors alone are left to the roads for unlike esters;
        // acids that differ drawn flat are no esters of this form, with descriptors or without.
        if (!word.empty() && unit != word && guarded &&
            FlatEsterWord(mol, kept, acyl.link) == FlatEsterWord(mol, firstKept, acyls.front().link))
            ThrowSNUnsupported(kPolyolAcidsByDescriptors);
        if (!word.empty() && unit != word)
            return false;
        if (word.empty())
            firstKept = kept;
        word = unit;
        if (acylWord.empty())
            acylWord = guarded ? guardedWord(Kind::Halide) : AcidWord(*copy, Kind::Halide);
        // The word as written: a retained name whose systematic form has prefixes
        // ("methacrylate") is one word.
        const SNStereoCopies free(nullptr);
        SNNamedObject plain(*copy, copy.get(), nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        prefixed = prefixed || plain.CitesSubstituentPrefixes();
    }
    // The rest is one group bonded once to each ester oxygen.
    const int first = acyls.front().link;
    int start = -1;
    for (int k = 0; k < vrNatch(mol, first); ++k)
        if (vrAatch(mol, first, k) != acyls.front().carbon)
            start = vrAatch(mol, first, k);
    if (start < 0 || ElementOf(mol, start) != 6)
        return false;
    const vrSet group = Reach(mol, start, links);
    if (group.Intersects(acidAtoms) || group.Count() + acidAtoms.Count() + links.Count() != mol.GetNA())
        return false;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l)) {
        vrSet one;
        one.SetMem(l);
        if (vrNatch(mol, l) != 2 || (vrAlpha_AA(mol, one) & group).Count() != 1)
            return false;
    }
    const bool onRing = [&] {
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (vrIsAtomInRing(mol, a) && links.IsMem(vrAatch(mol, a, k)))
                    return true;
        return false;
    }();
    // A plain acyl word may stand as the acyloxy prefix of the esters a ring polyol's name cites
    // as hydroxy prefixes.
    const bool plainAcyl =
        !acylWord.empty() && acylWord.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    // The links left as free valences: the others may be acyloxy prefixes of a ring polyol group.
    int valences = links.Count();
    std::string groupName;
    try {
        groupName = PolyolGroupName(mol, SNNamedObject(mol, &mol, nullptr), group, links, onRing, start, first,
                                    plainAcyl ? "(" + acylWord + "oxy)" : std::string(), &valences);
    } catch (const SNException&) {
        // Two alike rings on one group between them have no ring polyol group of that form: a
        // composite group ("carbonylbis(4,1-phenylene) diacetate").
        valences = links.Count();
        if (onRing ? !CompositeLinkName(mol, links, acidAtoms, groupName)
                   : !RingBisMethyleneName(mol, links, group, groupName))
            throw;
    }
    // A word with prefixes, locants or marks takes "bis" and marks, so that the multiplier
    // cannot read as part of it.
    const bool enclose = prefixed || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
    name = groupName + " " +
        (enclose ? GetKisMultiplicityPrefix(valences) + "(" + word + ")"
                 : GetMultiplicityPrefix(valences, false) + word);
    return true;
}

// An open-chain imide: one acid's amide with the other acid's acyl group on its nitrogen
// ("N-acetylacetamide", "N-acetylpropanamide", "N-acetylbenzamide"), beside at most one more
// group there. Acids with prefixes of their own are refused: they would have to be alphabetized
// with the N-prefixes.
// The class of the parent that holds an imide's acyl carbon `c` (its nitrogen `n`): 3 for a
// ring system holding nitrogen, 2 for another heteroring, 1 for a carbocycle, 0 for a chain.
int ImideAcylParentClass(const vrMolecule& mol, int c, int n)
{
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == n || ElementOf(mol, x) != 6 || !vrIsAtomInRing(mol, x))
            continue;
        int best = 1;
        const vrSet system = RingSystemOf(mol, x);
        for (int a = system.NextMem(-1); a >= 0; a = system.NextMem(a))
            if (const int e = ElementOf(mol, a); e != 6)
                best = std::max(best, e == 7 ? 3 : 2);
        return best;
    }
    return 0;
}

// Of an imide's two acids on one parent hydride ("benzamide"), the one whose amide would hold
// more prefixes, or as many at lower locants: both amides share the N-prefixes of the one
// nitrogen ("2-hydroxy-N-(4-propylbenzoyl)benzamide", "N-(2-hydroxybenzoyl)-3,4-
// dimethoxybenzamide"). -1 where the parents differ or the prefixes tie.
int ImideAcidOfSeniorPrefixes(const std::vector<std::unique_ptr<vrMolecule>>& acids)
{
    const SNRetainedNamesOff off;
    std::string parents[2];
    std::vector<int> locants[2];
    for (int i = 0; i < 2; ++i) {
        const std::string amide = AcidWord(*acids[i], Kind::Amide);
        SNNamedObject plain(*acids[i], acids[i].get(), nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        std::vector<std::pair<std::string, std::string>> entries;
        if (!SNSplitCitedPrefixes(plain.GetCitedPrefixes(), amide, entries, parents[i]))
            return -1;
        for (const auto& entry : entries) {
            const std::string& text = entry.second;
            const size_t dash = text.find('-');
            if (dash == std::string::npos || dash == 0 ||
                text.substr(0, dash).find_first_not_of("0123456789,") != std::string::npos)
                return -1;
            for (size_t at = 0; at < dash;) {
                const size_t comma = std::min(text.find(',', at), dash);
                if (comma == at || comma - at > 4)
                    return -1;
                locants[i].push_back(std::stoi(text.substr(at, comma - at)));
                at = comma + 1;
            }
        }
        std::sort(locants[i].begin(), locants[i].end());
    }
    if (parents[0] != parents[1] || locants[0] == locants[1])
        return -1;
    if (locants[0].size() != locants[1].size())
        return locants[0].size() > locants[1].size() ? 0 : 1;
    return locants[0] < locants[1] ? 0 : 1;
}

int AcylChainCarbons(const vrMolecule& mol, int c);

// Which of two unlike acids on one nitrogen (their acyl carbons `carbons`) names the amide, the
// other its N-acyl prefix: with prefixes, the parent class of each acyl carbon where it differs
// (a ring before a chain, a nitrogenous ring before another heteroring, a heteroring before a
// carbocycle), then the prefixes of one parent; without, the plain acids' seniority. -1 where the
// choice needs more rules.
int SeniorImideAcid(const vrMolecule& mol, const std::vector<std::unique_ptr<vrMolecule>>& acids,
                    const std::array<int, 2>& carbons, int n)
{
    if (AcidHasPrefixes(*acids[0]) || AcidHasPrefixes(*acids[1])) {
        const int classes[2] = {ImideAcylParentClass(mol, carbons[0], n), ImideAcylParentClass(mol, carbons[1], n)};
        if (classes[0] != classes[1])
            return classes[0] > classes[1] ? 0 : 1;
        // Of two chains, the longer ("2,2-dichloro-N-formylacetamide").
        if (const int chains[2] = {AcylChainCarbons(mol, carbons[0]), AcylChainCarbons(mol, carbons[1])};
            classes[0] == 0 && chains[0] > 0 && chains[1] > 0 && chains[0] != chains[1])
            return chains[0] > chains[1] ? 0 : 1;
        return ImideAcidOfSeniorPrefixes(acids);
    }
    return SeniorAcid({acids[0].get(), acids[1].get()});
}

// The imide's name: the senior acid's amide with the other acyl group an N-prefix. With
// `seniorOut`, which of the two (0 first, 1 second) names the amide, or -1 where they are alike;
// with `acylOut`, the other's acyl word as the name cites it.
std::string ImideName(const vrMolecule& mol, const Acyl& first, const Acyl& second, int* seniorOut = nullptr,
                      std::string* acylOut = nullptr)
{
    const int n = first.link;
    vrSet nitrogen;
    nitrogen.SetMem(n);
    std::vector<std::string> amides, acylWords;
    vrSet covered = nitrogen;
    std::vector<std::unique_ptr<vrMolecule>> acids;
    for (const Acyl* acyl : {&first, &second}) {
        vrSet part = Reach(mol, acyl->carbon, nitrogen);
        covered += part;
        part.SetMem(n);
        std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, part, {{n, 8}});
        amides.push_back(AcidWord(*acid, Kind::Amide));
        acylWords.push_back(AcidWord(*acid, Kind::Halide));
        acids.push_back(std::move(acid));
    }
    const bool prefixed = AcidHasPrefixes(*acids[0]) || AcidHasPrefixes(*acids[1]);
    const bool alike = amides[0] == amides[1] && acylWords[0] == acylWords[1];
    const int chosen = alike ? 0 : SeniorImideAcid(mol, acids, {first.carbon, second.carbon}, n);
    if (chosen < 0)
        ThrowSNUnsupported(kUnsupported);
    const size_t senior = static_cast<size_t>(chosen);
    // An acyl word built on a ring's name is enclosed: "N-(cyclohexanecarbonyl)".
    const std::string& acylWord = acylWords[1 - senior];
    std::vector<std::string> words{EndsWith(acylWord, "carbonyl") && acylWord != "carbonyl" ? "(" + acylWord + ")"
                                                                                            : Enclosed(acylWord)};
    if (seniorOut)
        *seniorOut = alike ? -1 : chosen;
    if (acylOut)
        *acylOut = words.front();
    SNNamedObject root(mol, &mol, nullptr);
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int b = vrAatch(mol, n, k);
        if (b == first.carbon || b == second.carbon)
            continue;
        vrSet barrier = nitrogen;
        const vrSet group = Reach(mol, b, barrier);
        if (group.Intersects(covered))
            ThrowSNUnsupported(kUnsupported);
        covered += group;
        std::unique_ptr<SNParentSubstituent> substituent(
            SNParentHydride::BuildSubstituentFromAtom(&root, b, covered - group, SNFindBond(mol, n, b)));
        words.push_back(Enclosed(substituent->GetStructureName()));
    }
    if (covered.Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return SNLettersOfCompoundPrefix(a) < SNLettersOfCompoundPrefix(b);
    });
    if (prefixed) {
        // The amide's own prefixes, read from the systematic name of its acid, among the
        // N-prefixes ("2-phenyl-N-(phenylacetyl)acetamide").
        const SNRetainedNamesOff off;
        const std::string amide = AcidWord(*acids[senior], Kind::Amide);
        SNNamedObject plain(*acids[senior], acids[senior].get(), nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const std::string& w : words)
            entries.emplace_back(SNLettersOfCompoundPrefix(w), SNNLocantedWord(w, 1));
        try {
            return SNCiteWithNPrefixes(plain.GetCitedPrefixes(), amide, entries);
        } catch (const SNException&) {
            ThrowSNUnsupported(kUnsupported);
        }
    }
    std::string prefixes;
    for (const std::string& w : words)
        prefixes += (prefixes.empty() ? "<i>N</i>-" : "-<i>N</i>-") + w;
    return SNPrefixedName(prefixes, amides[senior]);
}

// An imide whose stereo elements lie in its two acids, named with their descriptors: the name of
// the imide drawn flat, the amide's acid citing its own in front and the other acid's N-acyl word
// its own ("(<i>R</i>)-<i>N</i>-cyano-2-methyl-<i>N</i>-((<i>S</i>)-2-methylbutanoyl)butanamide").
// Acids alike drawn flat: the amide is the one whose descriptors are senior. False where an
// element lies outside the acids or a copy would not keep the descriptors.
bool StereoImideName(const vrMolecule& mol, const Acyl& first, const Acyl& second, std::string& name)
{
    const int n = first.link;
    const vrSet nitrogen = OneAtom(n);
    std::array<vrSet, 2> parts{Reach(mol, first.carbon, nitrogen), Reach(mol, second.carbon, nitrogen)};
    {
        SNNamedObject root(mol, &mol, nullptr);
        vrStereoCIP& cip = root.GetOrigCIP();
        for (int a = 0; a < mol.GetNA(); ++a)
            if (cip.GetAtomStereo(a, true) != vrCIPAtomTypes::None && !parts[0].IsMem(a) && !parts[1].IsMem(a))
                return false;
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            if (cip.GetBondStereo(b, true) != vrCIPBondTypes::None && SNBondTakesDescriptor(mol, b) &&
                !(parts[0].IsMem(bond->GetAtom1()) && parts[0].IsMem(bond->GetAtom2())) &&
                !(parts[1].IsMem(bond->GetAtom1()) && parts[1].IsMem(bond->GetAtom2())))
                return false;
        }
    }
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    const SNStereoCopies free(nullptr);
    int senior = -1;
    std::string flatAcyl;
    const std::string flatName = ImideName(*flat, first, second, &senior, &flatAcyl);
    const std::array<const Acyl*, 2> acyls{&first, &second};
    std::vector<std::string> candidates;
    for (int own = 0; own < 2; ++own) {
        if (senior >= 0 && own != senior)
            continue;
        // The amide's own descriptors, as its acid names them (the acid numbers as the amide).
        vrSet acidAtoms = parts[static_cast<size_t>(own)];
        acidAtoms.SetMem(n);
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, {{n, 8}}, &toCopy);
        const vrSet within = parts[static_cast<size_t>(own)];
        if (!acid || !SNAlignCopyStereo(mol, *acid, toCopy, &within))
            return false;
        const std::string acidName = SNNameCopy(*acid, true);
        std::string marker;
        if (const size_t close = acidName[0] == '(' ? acidName.find(")-") : std::string::npos;
            close != std::string::npos && acidName.substr(0, close).find("<i>") != std::string::npos)
            marker = acidName.substr(0, close + 2);
        if (SNNameWithoutStereoDescriptors(acidName.substr(marker.size())) != acidName.substr(marker.size()))
            return false;
        // The other acid's word cites its own.
        const Acyl& other = *acyls[static_cast<size_t>(1 - own)];
        const std::string acyl = SNAcylWord(mol, other.carbon, n);
        if (acyl.empty() || acyl[0] == '%' ||
            SNNameWithoutStereoDescriptors(acyl) != SNNameWithoutStereoDescriptors(flatAcyl))
            return false;
        const std::string written = "<i>N</i>-" + flatAcyl;
        const size_t at = flatName.find(written);
        if (at == std::string::npos || flatName.find(written, at + 1) != std::string::npos)
            return false;
        std::string candidate = flatName;
        candidate.replace(at + written.size() - flatAcyl.size(), flatAcyl.size(),
                          acyl.front() == '(' || flatAcyl.front() != '(' ? acyl : "(" + acyl + ")");
        candidates.push_back(marker + candidate);
    }
    if (candidates.empty())
        return false;
    size_t chosen = 0;
    if (candidates.size() == 2) {
        const int preferred = SNPreferredByDescriptors(candidates[0], candidates[1]);
        chosen = preferred < 0 ? 0 : static_cast<size_t>(preferred);
    }
    if (!SNNameCitesEveryDescriptor(mol, candidates[chosen]))
        return false;
    name = candidates[chosen];
    return true;
}

// The acyls of several imides, two on each nitrogen: their links, or empty where some nitrogen
// holds one acyl or more than two.
vrSet ImideNitrogens(const std::vector<Acyl>& acyls)
{
    std::map<int, int> perLink;
    for (const Acyl& acyl : acyls)
        ++perLink[acyl.link];
    vrSet links;
    for (const auto& [link, count] : perLink) {
        if (count != 2)
            return vrSet();
        links.SetMem(link);
    }
    return links;
}

// Alike open-chain imides whose nitrogens one group joins: the imide with its N-acyl prefix as
// the multiplied unit, the joining group with the nitrogens' locants
// ("N,N'-(1,2-phenylene)bis(N-acetylacetamide)"): the unit of MultipliedAmideName, one acyl on
// each nitrogen, but for the second acyl, which stands as its N-prefix. False where the molecule
// is not of that form.
bool MultipliedImideName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    const vrSet links = ImideNitrogens(acyls);
    if (links.Count() < 2 || links.Count() > 3 || links.Count() * 2 != static_cast<int>(acyls.size()))
        return false;
    vrSet acidAtoms;
    std::string word;
    for (int n = links.NextMem(-1); n >= 0; n = links.NextMem(n)) {
        // Each nitrogen holds its two acyl groups and the link, no hydrogen.
        if (vrNatch(mol, n) != 3 || vrNumImplicitHydrogens(mol, n) != 0)
            return false;
        vrSet unitAtoms;
        for (const Acyl& acyl : acyls)
            if (acyl.link == n)
                unitAtoms += Reach(mol, acyl.carbon, OneAtom(n));
        if (unitAtoms.Intersects(links) || unitAtoms.Intersects(acidAtoms))
            return false;
        acidAtoms += unitAtoms;
        unitAtoms.SetMem(n);
        std::string unit;
        try {
            unit = NPrefixedAmideUnitWord(mol, unitAtoms);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        if (unit.empty() || (!word.empty() && unit != word))
            return false;
        word = unit;
    }
    std::string linkText;
    if (!AnyNitrogenLinkerText(mol, links, acidAtoms, linkText))
        return false;
    name = linkText + GetKisMultiplicityPrefix(links.Count()) + "(" + word + ")";
    return true;
}

// One open-chain imide beside amides that its nitrogen's group holds as acylamino prefixes: the
// imide names the molecule, as the amide with the most groups on its nitrogen
// ("N-acetyl-N-(4-acetamidophenyl)acetamide"). False where the molecule is not of that form.
bool ImideBesideAmidesName(const vrMolecule& mol, const std::vector<Acyl>& acyls, std::string& name)
{
    std::map<int, std::vector<const Acyl*>> perLink;
    for (const Acyl& acyl : acyls)
        perLink[acyl.link].push_back(&acyl);
    const Acyl* pair[2] = {nullptr, nullptr};
    for (const auto& [link, onLink] : perLink) {
        if (onLink.size() > 2 || (onLink.size() == 2 && pair[0]))
            return false;
        if (onLink.size() == 2) {
            pair[0] = onLink[0];
            pair[1] = onLink[1];
        }
    }
    if (!pair[0] || perLink.size() < 2)
        return false;
    const int imide = pair[0]->link;
    if (vrNatch(mol, imide) != 3)
        return false;
    // The other amides stand in the nitrogen's group, each with fewer groups on its nitrogen.
    const vrSet group = Reach(mol, imide, OneAtom(pair[0]->carbon)) - Reach(mol, pair[1]->carbon, OneAtom(imide));
    for (const auto& [link, onLink] : perLink)
        if (link != imide && (!group.IsMem(onLink[0]->carbon) || snatoms::HeavyNeighbourCount(mol, link) > 2))
            return false;
    try {
        name = ImideName(mol, *pair[0], *pair[1]);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
    }
    return !name.empty();
}

// An acyclic acyl carbon whose one other heteroatom neighbour is an uncharged amide nitrogen
// outside rings holding only carbons and hydrogens besides it: a carboxamide, no carbamate or urea.
bool IsCarboxamideCarbon(const vrMolecule& mol, int c)
{
    int nitrogen = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (ElementOf(mol, x) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 && nitrogen < 0)
            nitrogen = x;
    }
    if (nitrogen < 0 || vrIsAtomInRing(mol, nitrogen) || ChargeOf(mol, nitrogen) != 0 || vrValence(mol, nitrogen) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k)
        if (const int y = vrAatch(mol, nitrogen, k); y != c && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
            return false;
    return true;
}

// Whether the carbon is a carbonic diester's: its oxo oxygen and two open-chain ether oxygens,
// each bonded to a carbon.
bool IsCarbonateDiesterCarbon(const vrMolecule& mol, int c)
{
    int arms = 0;
    if (AcylOxo(mol, c, arms) < 0 || arms != 0 || vrNatch(mol, c) != 3)
        return false;
    int ethers = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 2 && !vrIsAtomInRing(mol, x) &&
            ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6)
            ++ethers;
    }
    return ethers == 2;
}

// The full assembly's name of a whole molecule whose carbonate road names it, the carbonate at
// `given` (where not -1) the one named; with `alikeUnits`, alike carbonates or carbonohalidates of
// one polyol, each the principal group of its own unit of a multiplied parent without atoms, the
// polyol the word in front and the units' own words inside the units' name ("ethane-1,2-diyl
// bis(ethyl carbonate)", "ethane-1,2-diyl bis(carbonochloridate)"). "" where it gives none.
std::string CarbonatesByAssembly(const vrMolecule& mol, int given, bool alikeUnits)
{
    try {
        const SNCarbonatesFiled filed(given, alikeUnits);
        const SNAcylCopyEmbedsStereo embeds(&mol);
        return SNCarbonAcidByAssembly(mol, baseTypeCarbonEster, nullptr);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
}

// Esters of carbonic acid and its acid halide: one open-chain O=C(OR)(OR') or O=C(OR)X making up
// the molecule, its groups of carbon with groups no senior to esters, named by functional class
// ("dimethyl carbonate", "4-chlorophenyl methyl carbonate", "ethyl carbonochloridate"). So are the
// diesters of dicarbonic acid, O=C(OR)OC(=O)OR' ("di-tert-butyl dicarbonate"), and the esters
// of carbonazidic acid ("ethyl carbonazidate"). This road decides the molecule is one; the full
// assembly names it. False where the molecule holds no such centre or the assembly does not name
// it. With `given`, that carbon is the carbonate named, other carbonic diesters in its groups
// being their prefixes.
bool CarbonicEsterName(const vrMolecule& mol, std::string& name, int given = -1)
{
    auto carbonicCarbon = [&](int c) {
        int arms = 0;
        return ElementOf(mol, c) == 6 && AcylOxo(mol, c, arms) >= 0 && arms == 0 && vrNatch(mol, c) == 3;
    };
    int centre = given;
    for (int c = 0; c < mol.GetNA() && centre < 0; ++c)
        if (carbonicCarbon(c))
            centre = c;
    if (centre < 0 || mol.GetAdjInfo()->GetFragInfo()->GetNumFrags() != 1)
        return false;
    // The second carbonic carbon of a dicarbonate, on the open-chain oxygen between the two.
    int second = -1, bridge = -1;
    for (int k = 0; k < vrNatch(mol, centre) && second < 0; ++k) {
        const int x = vrAatch(mol, centre, k);
        if (ElementOf(mol, x) != 8 || vrNatch(mol, x) != 2 || vrIsAtomInRing(mol, x) ||
            SNBondOrder(mol, vrBatch(mol, centre, k)) != 1)
            continue;
        const int y = vrOtherAtom(mol, x, centre, nullptr);
        if (y >= 0 && carbonicCarbon(y)) {
            second = y;
            bridge = x;
        }
    }
    std::vector<int> ethers, halogens;
    for (const int carbon : {centre, second}) {
        for (int k = 0; carbon >= 0 && k < vrNatch(mol, carbon); ++k) {
            const int x = vrAatch(mol, carbon, k);
            if (SNBondOrder(mol, vrBatch(mol, carbon, k)) != 1 || x == bridge)
                continue;
            if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 2 && !vrIsAtomInRing(mol, x))
                ethers.push_back(x);
            else if ((IsHalogen(ElementOf(mol, x)) && vrNatch(mol, x) == 1) || AcylAzideLinkNitrogen(mol, x))
                halogens.push_back(x);
            else
                return false;
        }
    }
    if (ethers.empty() || ethers.size() + halogens.size() != 2 || (second >= 0 && !halogens.empty()))
        return false;
    // The azide of a carbonazidate, its two outer nitrogens charged.
    vrSet azide;
    if (!halogens.empty() && ElementOf(mol, halogens.front()) == 7) {
        vrSet stop;
        stop.SetMem(centre);
        azide = Reach(mol, halogens.front(), stop);
        if (azide.Count() != 3)
            return false;
    }
    // No other carbonyl but ketones, aldehydes and carboxamides, no charges but a nitro group's:
    // an acid, ester or second carbonate would be senior or need another name. A carboxamide
    // ranks below the ester, which cites it as its group's acylamino prefix.
    for (int a = 0; a < mol.GetNA(); ++a) {
        int arms = 0;
        if (ChargeOf(mol, a) != 0 && !snatoms::IsChargedNitroAtom(mol, a) && !azide.IsMem(a))
            ThrowSNUnsupported(kUnsupported);
        if (a == centre || a == second || AcylOxo(mol, a, arms) < 0)
            continue;
        if (vrNatch(mol, a) + vrNumImplicitHydrogens(mol, a) - 1 == arms)
            continue;
        if (given >= 0 && IsCarbonateDiesterCarbon(mol, a))
            continue;
        if (vrNatch(mol, a) + vrNumImplicitHydrogens(mol, a) - 2 != arms || !IsCarboxamideCarbon(mol, a))
            return false;
    }
    vrSet barrier;
    barrier.SetMem(centre);
    for (int o : ethers)
        barrier.SetMem(o);
    if (second >= 0) {
        barrier.SetMem(second);
        barrier.SetMem(bridge);
    }
    vrSet covered = barrier;
    for (int h : halogens)
        covered.SetMem(h);
    covered += azide;
    int centreArms = 0;
    covered.SetMem(AcylOxo(mol, centre, centreArms));
    if (second >= 0)
        covered.SetMem(AcylOxo(mol, second, centreArms));
    for (int o : ethers) {
        const int first = vrAatch(mol, o, 0);
        const int b = vrAatch(mol, o, first == centre || first == second ? 1 : 0);
        const vrSet group = Reach(mol, b, barrier);
        // An oxime's nitrogen is the group's ylideneamino group ("cyclohexylideneamino ethyl carbonate"),
        // an N-hydroxy ring's nitrogen its ring's 1-yl group ("2,5-dioxopyrrolidin-1-yl").
        if ((ElementOf(mol, b) != 6 && !SNIsOximeEsterNitrogen(mol, b, o) && !SNIsRingNitrogenEsterNitrogen(mol, b)) ||
            group.Intersects(covered))
            ThrowSNUnsupported(kUnsupported);
        covered += group;
    }
    if (covered.Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    // The full assembly names the carbonate on a parent without atoms, its groups' words in front
    // in their order, alike ones multiplied, each citing its own descriptors, even a lone one, at
    // the word of the group that holds it ("ethyl (<i>R</i>)-2-hydroxypropyl carbonate"); with
    // `given`, the other carbonates are prefixes of its groups. The azido group is the acid's
    // pseudohalide ("ethyl carbonazidate"). Where it cannot (a group without a word), another
    // road may.
    std::string text = CarbonatesByAssembly(mol, given, false);
    if (text.empty())
        return false;
    name = std::move(text);
    return true;
}

// Several carbonic diesters beside carboxamides: the carbonate outranks the amides, and one of
// them names the molecule, the others cited in its groups as "((alkoxy)carbonyl)oxy" prefixes,
// the amides as acylamino or amino-oxo prefixes. Of the names the carbonates give, the first
// in alphanumerical order of its letters is taken ("1-oxo-1-((2-(((pentyloxy)carbonyl)oxy)propyl)
// amino)propan-2-yl pentyl carbonate" before "pentyl 1-((2-(((pentyloxy)carbonyl)oxy)propanoyl)
// amino)propan-2-yl carbonate"); false where none names it.
bool CarbonatesBesideAmidesName(const vrMolecule& mol, std::string& name)
{
    std::vector<int> centres;
    for (int c = 0; c < mol.GetNA(); ++c)
        if (IsCarbonateDiesterCarbon(mol, c))
            centres.push_back(c);
    if (centres.size() < 2)
        return false;
    // Markup and italic descriptors are no letters of the order ("<i>R</i>" would key as "iri").
    auto letters = [](const std::string& text) {
        std::string kept = SNLettersOfCompoundPrefix(text);
        for (char& ch : kept)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return kept;
    };
    std::string best;
    for (const int c : centres) {
        std::string text;
        try {
            if (!CarbonicEsterName(mol, text, c))
                continue;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        if (best.empty() || letters(text) < letters(best))
            best = std::move(text);
    }
    if (best.empty())
        return false;
    name = std::move(best);
    return true;
}

// Two alike unbranched chains on one ether oxygen, each ending at a link: the composite group
// "oxybis(ethane-2,1-diyl)", the chains' locants from the oxygen's end. With `otherCentres` a
// sulfide sulfur or an NH may stand in the oxygen's place ("azanediylbis(ethane-2,1-diyl)"). ""
// where the group is not of that form. The chains are the group's multiplied parent, which a
// substituent cites with "bis", as the multiplied links of every other road do.
std::string EtherOfAlikeChainsGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links,
                                        bool otherCentres = false)
{
    int centre = -1;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (e == 6)
            continue;
        const bool other = otherCentres && mol.GetAtom(a)->GetCharge() == 0 &&
            ((e == 16 && vrValence(mol, a) == 2) ||
             (e == 7 && vrValence(mol, a) == 3 && snatoms::HydrogenCount(mol, a) == 1));
        if ((e != 8 && !other) || centre >= 0 || vrNatch(mol, a) != 2 || vrIsAtomInRing(mol, a))
            return {};
        centre = a;
    }
    if (centre < 0 || links.Count() != 2)
        return {};
    int length = 0;
    for (int k = 0; k < 2; ++k) {
        int at = vrAatch(mol, centre, k), from = centre, carbons = 0;
        while (true) {
            if (ElementOf(mol, at) != 6 || vrIsAtomInRing(mol, at) || vrNatch(mol, at) != 2 ||
                vrNumImplicitHydrogens(mol, at) != 2)
                return {};
            ++carbons;
            const int next = vrAatch(mol, at, vrAatch(mol, at, 0) == from ? 1 : 0);
            if (links.IsMem(next))
                break;
            from = at;
            at = next;
        }
        if (length != 0 && carbons != length)
            return {};
        length = carbons;
    }
    if (group.Count() != 2 * length + 1)
        return {};
    static const char* const stems[] = {"", "methylene", "ethane", "propane", "butane", "pentane", "hexane"};
    if (length >= static_cast<int>(sizeof stems / sizeof stems[0]))
        return {};
    const char* const centreWord = ElementOf(mol, centre) == 8 ? "oxy"
        : ElementOf(mol, centre) == 16                         ? "sulfanediyl"
                                                               : "azanediyl";
    if (length == 1)
        return std::string(centreWord) + "bis(methylene)";
    return std::string(centreWord) + "bis(" + stems[length] + "-" + std::to_string(length) + ",1-diyl)";
}

// The group of a polyol of hydrocarbon groups and halogens only, or of one ether between alike
// chains, with a free valence per link (`start` the atom bonded to the first link `first`); ""
// where the polyol holds anything else. Throws where such a group has no name.
std::string PlainPolyolGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links, int start, int first)
{
    if (std::string ether = EtherOfAlikeChainsGroupName(mol, group, links); !ether.empty())
        return ether;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (ElementOf(mol, a) != 6 && !IsHalogen(ElementOf(mol, a)))
            return {};
    bool onRing = false;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        for (int k = 0; k < 2; ++k)
            onRing = onRing || (group.IsMem(vrAatch(mol, l, k)) && vrIsAtomInRing(mol, vrAatch(mol, l, k)));
    return PolyolGroupName(mol, SNNamedObject(mol, &mol, nullptr), group, links, onRing, start, first);
}

// Alike carbonohalidates or carbonazidates of one polyol, each a unit of the full assembly's
// multiplied parent ("ethane-1,2-diyl bis(carbonochloridate)", "ethane-1,2-diyl
// bis(carbonazidate)"). Where the assembly gives no name (an ether polyol of alike chains, whose
// composite word the substituent assembly does not write), the polyol's group is named here
// ("oxybis(ethane-2,1-diyl) dicarbonochloridate"). False where the molecule is not of that form.
bool PolyolCarbonohalidateName(const vrMolecule& mol, std::string& name)
{
    // Most molecules hold no halogen or azido group: they are let go at once.
    bool halogens = false;
    for (int a = 0; a < mol.GetNA() && !halogens; ++a)
        halogens = IsHalogen(ElementOf(mol, a)) || (ElementOf(mol, a) == 7 && ChargeOf(mol, a) == 1);
    if (!halogens || mol.GetAdjInfo()->GetFragInfo()->GetNumFrags() != 1)
        return false;
    vrSet centres, links, covered;
    int halogen = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int arms = 0;
        const int oxo = AcylOxo(mol, c, arms);
        if (oxo < 0 || arms != 0 || vrNatch(mol, c) != 3)
            continue;
        int link = -1, x = -1;
        for (int k = 0; k < 3; ++k) {
            const int y = vrAatch(mol, c, k);
            if (y == oxo || SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
                continue;
            if (ElementOf(mol, y) == 8 && vrNatch(mol, y) == 2 && !vrIsAtomInRing(mol, y))
                link = y;
            else if ((IsHalogen(ElementOf(mol, y)) && vrNatch(mol, y) == 1) || AcylAzideLinkNitrogen(mol, y))
                x = y;
        }
        if (link < 0 || x < 0 || (halogen != 0 && ElementOf(mol, x) != halogen))
            return false;
        halogen = ElementOf(mol, x);
        centres.SetMem(c);
        links.SetMem(link);
        covered.SetMem(c);
        covered.SetMem(oxo);
        covered += Reach(mol, x, OneAtom(c));
    }
    if (centres.Count() < 2)
        return false;
    const int first = links.NextMem(-1);
    const int start = snatoms::CarbonBeyondLink(mol, first, centres);
    if (start < 0)
        return false;
    const vrSet group = Reach(mol, start, links);
    if (group.Intersects(covered) || group.Count() + covered.Count() + links.Count() != mol.GetNA())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ChargeOf(mol, a) != 0 && !covered.IsMem(a))
            return false;
    if (std::string text = CarbonatesByAssembly(mol, -1, true); !text.empty()) {
        name = std::move(text);
        return true;
    }
    // The carbonazidates have no word of their own here.
    const std::string groupName = halogen == 7 ? std::string() : PlainPolyolGroupName(mol, group, links, start, first);
    if (groupName.empty())
        return false;
    static const std::map<int, std::string> halides = {
        {9, "fluoridate"}, {17, "chloridate"}, {35, "bromidate"}, {53, "iodidate"}};
    name = groupName + " " + GetMultiplicityPrefix(links.Count(), false) + "carbono" + halides.at(halogen);
    return true;
}

// Alike carbonates of one polyol, each with the same group on its other oxygen, each a unit of
// the full assembly's multiplied parent ("but-2-ene-1,4-diyl bis(methyl carbonate)"). Where the
// assembly gives no name (an ether polyol of alike chains, whose composite word the substituent
// assembly does not write), the names of the polyol's group and of the other group are joined
// here ("oxybis(ethane-2,1-diyl) bis(phenyl carbonate)"). False where the molecule is not of that
// form.
bool PolyolBisCarbonateName(const vrMolecule& mol, std::string& name)
{
    if (mol.GetAdjInfo()->GetFragInfo()->GetNumFrags() != 1)
        return false;
    // Each centre's two ester oxygens and the carbon beyond each.
    std::vector<std::array<int, 2>> centreOxygens;
    vrSet barrier, covered;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int arms = 0;
        const int oxo = AcylOxo(mol, c, arms);
        if (oxo < 0)
            continue;
        std::array<int, 2> oxygens{-1, -1};
        size_t found = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            if (y == oxo)
                continue;
            if (ElementOf(mol, y) != 8 || vrNatch(mol, y) != 2 || vrIsAtomInRing(mol, y) ||
                SNBondOrder(mol, vrBatch(mol, c, k)) != 1 || found == 2)
                return false;
            oxygens[found++] = y;
        }
        if (found != 2 || arms != 0)
            return false;
        centreOxygens.push_back(oxygens);
        covered.SetMem(c);
        covered.SetMem(oxo);
        for (const int o : oxygens)
            barrier.SetMem(o);
    }
    if (centreOxygens.size() < 2)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ChargeOf(mol, a) != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
    // The polyol: the one group on the oxygens that reaches an oxygen of every centre.
    auto beyond = [&](int o) {
        const int x = vrAatch(mol, o, 0);
        return covered.IsMem(x) ? vrAatch(mol, o, 1) : x;
    };
    vrSet group, links;
    int start = -1, first = -1;
    for (const auto& oxygens : centreOxygens)
        for (const int o : oxygens) {
            const int b = beyond(o);
            if (ElementOf(mol, b) != 6)
                return false;
            const vrSet reached = Reach(mol, b, barrier);
            int touched = 0;
            for (const auto& others : centreOxygens)
                for (const int p : others)
                    touched += reached.IsMem(beyond(p)) ? 1 : 0;
            if (touched == static_cast<int>(centreOxygens.size()) && start < 0) {
                start = b;
                first = o;
                group = reached;
            }
        }
    if (start < 0)
        return false;
    std::vector<int> outers;
    for (const auto& oxygens : centreOxygens) {
        const bool inFirst = group.IsMem(beyond(oxygens[0])), inSecond = group.IsMem(beyond(oxygens[1]));
        if (inFirst == inSecond)
            return false;
        links.SetMem(oxygens[inFirst ? 0 : 1]);
        outers.push_back(oxygens[inFirst ? 1 : 0]);
    }
    // Nothing but carbon groups, halogens and nitro groups: no group senior to the esters.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if (!covered.IsMem(a) && !barrier.IsMem(a) && e != 6 && !IsHalogen(e) && !snatoms::IsChargedNitroAtom(mol, a) &&
            !(e == 8 && group.IsMem(a)))
            return false;
        int arms = 0;
        if (!covered.IsMem(a) && AcylOxo(mol, a, arms) >= 0)
            return false;
    }
    SNNamedObject root(mol, &mol, nullptr);
    std::string word;
    vrSet all = covered + barrier + group;
    for (const int o : outers) {
        const int b = beyond(o);
        const vrSet outer = Reach(mol, b, barrier);
        if (outer.Intersects(all))
            return false;
        all += outer;
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, b, barrier, SNFindBond(mol, o, b)));
        const std::string text = built ? built->GetStructureName() : std::string();
        if (text.empty() || text[0] == '%' || (!word.empty() && text != word))
            return false;
        word = text;
    }
    if (all.Count() != mol.GetNA())
        return false;
    if (std::string text = CarbonatesByAssembly(mol, -1, true); !text.empty()) {
        name = std::move(text);
        return true;
    }
    const std::string groupName = PlainPolyolGroupName(mol, group, links, start, first);
    if (groupName.empty())
        return false;
    name = groupName + " " + GetKisMultiplicityPrefix(static_cast<int>(links.Count())) + "(" + word + " carbonate)";
    return true;
}

bool NameAcidDerivative(const vrMolecule& prepared, std::string& name, bool carryStereo, int principalCarbon);

}  // namespace

std::string SNEtherOfAlikeChainsGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links)
{
    return EtherOfAlikeChainsGroupName(mol, group, links);
}

std::string SNAlikeChainsOnOneAtomGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links)
{
    return EtherOfAlikeChainsGroupName(mol, group, links, true);
}

// A group word on the nitrogen, cited count times with its N locants ("<i>N</i>,<i>N</i>-diethyl",
// "<i>N</i>,<i>N</i>-bis(2-chloroethyl)").
std::string SNNLocantedWord(const std::string& word, int count)
{
    std::string locants;
    for (int i = 0; i < count; ++i)
        locants += std::string(i ? "," : "") + "<i>N</i>";
    const std::string multiplier = count == 1 ? std::string()
        : word.front() == '('                 ? GetKisMultiplicityPrefix(count)
                              : GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "");
    return locants + "-" + multiplier + word;
}

// The word of an alkali metal cation, or null for any other element.
const char* SNAlkaliMetalWord(int element)
{
    switch (element) {
    case 3:
        return "lithium";
    case 11:
        return "sodium";
    case 19:
        return "potassium";
    case 37:
        return "rubidium";
    case 55:
        return "caesium";
    default:
        return nullptr;
    }
}

bool SNNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    return AnyNitrogenLinkerText(mol, links, others, text);
}

bool SNNumberedNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& locants,
                                  std::string& link)
{
    std::string text;
    if (!SNNitrogenLinkerText(mol, links, others, text))
        return false;
    std::string nLocants;
    locants.clear();
    for (int i = 0; i < links.Count(); ++i) {
        nLocants += std::string(i ? "," : "") + "<i>N</i>" + std::string(static_cast<size_t>(i), '\'');
        locants += std::string(i ? "," : "") + "1" + std::string(static_cast<size_t>(i), '\'');
    }
    if (text.rfind(nLocants + "-", 0) != 0)
        return false;
    link = text.substr(nLocants.size() + 1);
    return true;
}

namespace {

// Whether a stereo descriptor of the molecule lies outside `region` (an atom's, or a double
// bond's not wholly inside): an ester's acid part holding one is named systematically by the
// older road, where the assembly writes the words of the flat name.
bool DescriptorOutside(const SNNamedObject& root, const vrSet& region)
{
    const vrMolecule& mol = root.GetMolecule();
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            !region.IsMem(a) && code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            return true;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrCIPBondType code = cip.GetBondStereo(b, true);
            (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && !region.Contains(vrAlpha_BA(mol, b)))
            return true;
    return false;
}

// The ester groups' ether oxygens with the parts their alcohol carbons reach without them: all
// but the acid side. `nested` is set where an alcohol part holds another group's oxygens (a
// polyol's esters, an ester cited as a prefix of another), which the parent never carries all.
vrSet EsterAlcoholParts(const vrMolecule& mol, bool& nested, bool oximeEsters = false)
{
    vrSet oxygens = SNCarboxylicEsterOxygens(mol);
    // An oxime's ester ("(E)-benzylideneamino glycinate"): its alcohol part is the imino group's,
    // which cites its C=N in front of the words. Asked for where descriptors are placed only: as
    // an ester nested in another's alcohol part it would turn away names the assembly gives.
    for (int o = 0; oximeEsters && o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrNatch(mol, o) != 2 || oxygens.IsMem(o))
            continue;
        int acyl = -1, oxo = -1, imino = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, o, k);
            if (SNBondOrder(mol, vrBatch(mol, o, k)) != 1)
                continue;
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                const int order = SNBondOrder(mol, vrBatch(mol, x, j));
                if (ElementOf(mol, x) == 6 && !vrIsAtomInRing(mol, x) && ElementOf(mol, y) == 8 && order == 2) {
                    acyl = x;
                    oxo = y;
                }
                if (ElementOf(mol, x) == 7 && ChargeOf(mol, x) == 0 && ElementOf(mol, y) == 6 && order == 2)
                    imino = x;
            }
        }
        if (acyl >= 0 && imino >= 0) {
            oxygens.SetMem(o);
            oxygens.SetMem(oxo);
        }
    }
    vrSet alcohol;
    nested = false;
    for (int o = oxygens.NextMem(-1); o >= 0; o = oxygens.NextMem(o)) {
        if (vrNatch(mol, o) != 2)
            continue;
        alcohol.SetMem(o);
        for (int k = 0; k < 2; ++k) {
            const int start = vrAatch(mol, o, k);
            if (oxygens.IsMem(start) || alcohol.IsMem(start))
                continue;
            // The acyl carbon holds the oxo oxygen; the alcohol carbon does not.
            bool acyl = false;
            for (int j = 0; j < vrNatch(mol, start); ++j)
                acyl = acyl || (oxygens.IsMem(vrAatch(mol, start, j)) && vrAatch(mol, start, j) != o);
            if (acyl)
                continue;
            std::vector<int> stack{start};
            alcohol.SetMem(start);
            while (!stack.empty()) {
                const int a = stack.back();
                stack.pop_back();
                for (int j = 0; j < vrNatch(mol, a); ++j)
                    if (const int n = vrAatch(mol, a, j); !alcohol.IsMem(n)) {
                        nested = nested || oxygens.IsMem(n);
                        alcohol.SetMem(n);
                        stack.push_back(n);
                    }
            }
        }
    }
    return alcohol;
}

// Whether an ester group lies in another's alcohol part (EsterAlcoholParts' `nested`), read on
// the molecule as the naming object holds it.
bool HoldsNestedEsters(const vrMolecule& prepared)
{
    SNNamedObject root(prepared, &prepared, nullptr);
    bool nested = false;
    EsterAlcoholParts(root.GetMolecule(), nested);
    return nested;
}

}  // namespace

namespace {

bool NameAmideByAssemblyOf(const vrMolecule& prepared, std::string& name, int* amideGroups, int* onParent, bool routed,
                           bool hasStereo, molecularBaseType kind, bool ringCarbonsPlain, vrSet* carried = nullptr,
                           int* parentChain = nullptr);

// Whether the carboxamide at `c`, as the parent, would hold one prefix only: an acetamide with
// one group on its nitrogen ("acetamido" as a prefix), or a bare ethanamide with one group on
// its carbon 2 ("2-amino-2-oxoethyl"). Both are chains of two carbons.
bool AmideParentOfOnePrefix(const vrMolecule& mol, int c)
{
    int nitrogen = -1, arm = -1;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (ElementOf(mol, x) == 7)
            nitrogen = x;
        else if (ElementOf(mol, x) == 6)
            arm = x;
    }
    if (nitrogen < 0 || arm < 0 || vrIsAtomInRing(mol, arm) || ChargeOf(mol, arm) != 0)
        return false;
    int nitrogenGroups = 0, armGroups = 0;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k)
        nitrogenGroups += vrAatch(mol, nitrogen, k) != c && ElementOf(mol, vrAatch(mol, nitrogen, k)) != 1 ? 1 : 0;
    for (int k = 0; k < vrNatch(mol, arm); ++k) {
        const int x = vrAatch(mol, arm, k);
        if (x == c || ElementOf(mol, x) == 1)
            continue;
        if (SNBondOrder(mol, vrBatch(mol, arm, k)) != 1)
            return false;
        ++armGroups;
    }
    return (armGroups == 0 && nitrogenGroups == 1) || (armGroups == 1 && nitrogenGroups == 0);
}

// The number of prefixes in front of a name's parent word, counted by their locants
// ("2-(...sulfanyl)-<i>N</i>-(4-methoxyphenyl)ethanamide": 2).
int LocatedPrefixCount(std::string text)
{
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos)
            break;
        text.erase(at, close + 1 - at);
    }
    int count = 0, depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        depth += ch == '(' || ch == '[' ? 1 : ch == ')' || ch == ']' ? -1 : 0;
        const bool opens = i == 0 || (depth == 0 && text[i - 1] == '-');
        if (!opens || !(std::isdigit(static_cast<unsigned char>(ch)) || ch == 'N'))
            continue;
        size_t end = i;
        while (end < text.size() && text[end] != '-')
            ++end;
        const std::string locants = text.substr(i, end - i);
        if (end == text.size() || locants.find_first_not_of("0123456789,N'") != std::string::npos)
            continue;
        count += static_cast<int>(std::count(locants.begin(), locants.end(), ',')) + 1;
        i = end;
    }
    return count;
}

// Whether the name's parent amide holds more groups on its nitrogen, cited with N locants, than
// the nitrogen of any other amide among `centres` (each counted on its own nitrogen).
bool MostNitrogenPrefixes(const vrMolecule& mol, const vrSet& centres, const std::string& text)
{
    int most = -1, holders = 0;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        int groups = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int n = vrAatch(mol, c, k); ElementOf(mol, n) == 7) {
                groups = 0;
                for (int j = 0; j < vrNatch(mol, n); ++j)
                    groups += vrAatch(mol, n, j) != c && ElementOf(mol, vrAatch(mol, n, j)) != 1 ? 1 : 0;
            }
        if (groups > most) {
            most = groups;
            holders = 1;
        } else if (groups == most) {
            ++holders;
        }
    }
    // The name's own N locants at its top level ("<i>N</i>-(...)-<i>N</i>-methylacetamide").
    int cited = 0, depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' || text[i] == '[' ? 1 : text[i] == ')' || text[i] == ']' ? -1 : 0;
        if (depth == 0 && text.compare(i, 8, "<i>N</i>") == 0 && (i == 0 || text[i - 1] == '-' || text[i - 1] == ','))
            ++cited;
    }
    return holders == 1 && most > 0 && cited == most;
}

// The most carbons of an open-chain carbon chain that ends at the acyl carbon `c` (c counted);
// -1 where c is bonded to a ring carbon, whose ring would be the unit's parent.
int AcylChainCarbons(const vrMolecule& mol, int c)
{
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) == 6 && vrIsAtomInRing(mol, x))
            return -1;
    // The chain's open-chain carbons form a forest: a walk that never turns back finds its paths.
    // Kept on a stack of its own, as a long chain would go as deep.
    int longest = 0;
    struct Step {
        int atom, from, length;
    };
    std::vector<Step> todo{{c, -1, 1}};
    while (!todo.empty()) {
        const Step step = todo.back();
        todo.pop_back();
        longest = std::max(longest, step.length);
        for (int k = 0; k < vrNatch(mol, step.atom); ++k)
            if (const int x = vrAatch(mol, step.atom, k);
                x != step.from && ElementOf(mol, x) == 6 && !vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0)
                todo.push_back({x, step.atom, step.length + 1});
    }
    return longest;
}

// Whether the parent named, a ring (`parentChain` -1) or a chain of that many atoms carrying
// the amides `carried`, is senior to the multiplied parent any orbit of alike amides off it
// would make: more amides, or as many on a ring where the units are chains, or on a longer
// chain. Ties go to the units (the later rules are not weighed here).
bool SeniorToAlikeUnits(const vrMolecule& mol, const std::vector<vrSet>& orbits, const vrSet& carried, int parentChain)
{
    for (const vrSet& orbit : orbits) {
        if (orbit.Intersects(carried))
            continue;
        if (carried.Count() > orbit.Count())
            continue;
        if (carried.Count() < orbit.Count())
            return false;
        const int unit = AcylChainCarbons(mol, orbit.NextMem(-1));
        if (unit < 0 || (parentChain >= 0 && parentChain <= unit))
            return false;
    }
    return true;
}

// The N-prefixes of the amide at `carbon` as its formamide cites them, the nitrogen's own groups
// `own` on it ("<i>N</i>-methyl" of "<i>N</i>-methylformamide"); "" where the copy's name is no
// formamide with N-prefixes, or where it is refused: the road then says what stopped it.
std::string FormamideNPrefix(const vrMolecule& mol, const vrSet& own, int carbon, int nitrogen)
{
    int arms = 0;
    vrSet formamide = own;
    formamide.SetMem(carbon);
    formamide.SetMem(AcylOxo(mol, carbon, arms));
    formamide.SetMem(nitrogen);
    // A copy that keeps every atom is the molecule itself, whose naming would ask again.
    if (formamide.Count() >= mol.GetNA())
        return {};
    std::string word;
    if (!SNRoadOrLeave(word, [&] {
            word = SNNameChangedCopy(mol, formamide, {}, true, &formamide);
            return true;
        }))
        return {};
    // The systematic word where the copy is named without retained names.
    const std::string stem = EndsWith(word, "methanamide") ? "methanamide" : "formamide";
    if (!EndsWith(word, stem) || word.rfind("<i>N</i>", 0) != 0 || word.find(' ') != std::string::npos)
        return {};
    return word.substr(0, word.size() - stem.size());
}

// Alike amides off the parent named whose multiplied parent outranks it: ring amides on a link
// that holds the parent's amides ("3,3'-((1,6-dioxohexane-1,6-diyl)bis(azanediyl))dibenzamide").
// The link's amides are junior to acids, so the copy with each unit's amide a free acid (its
// nitrogen's groups left out) names the multiplied parent, whose "ic acid" ending the amide's
// word replaces; an N-substituted unit is cited whole, its N-prefixes those of its formamide
// ("bis(<i>N</i>-methylbenzamide)"). "" where the copy's name is not the units' multiplied acid.
std::string MultipliedUnitAmidesByAcidCopy(const vrMolecule& mol, const std::vector<vrSet>& orbits,
                                           const vrSet& carried)
{
    for (const vrSet& orbit : orbits) {
        if (orbit.Intersects(carried))
            continue;
        SNElementChanges hydroxy;
        vrSet kept, nGroups;
        kept.FillRange(0, mol.GetNA() - 1);
        std::string nPrefix;
        for (int c = orbit.NextMem(-1); c >= 0; c = orbit.NextMem(c)) {
            int nitrogen = -1;
            for (int k = 0; k < vrNatch(mol, c); ++k)
                if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) == 7)
                    nitrogen = x;
            if (nitrogen < 0 || ChargeOf(mol, nitrogen) != 0 || vrValence(mol, nitrogen) != 3 ||
                vrIsAtomInRing(mol, nitrogen))
                return {};
            // The nitrogen's own groups: carbon groups on single bonds, no acyl group among them.
            vrSet own;
            for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
                const int x = vrAatch(mol, nitrogen, k);
                int arms = 0;
                if (x == c)
                    continue;
                if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, nitrogen, k)) != 1 ||
                    AcylOxo(mol, x, arms) >= 0 || ChargeOf(mol, x) != 0)
                    return {};
                own += Reach(mol, x, OneAtom(nitrogen));
            }
            if (own.IsMem(c) || own.Intersects(nGroups))
                return {};
            if (!own.IsEmpty() && nPrefix.empty()) {
                nPrefix = FormamideNPrefix(mol, own, c, nitrogen);
                if (nPrefix.empty())
                    return {};
            }
            nGroups += own;
            hydroxy.emplace_back(nitrogen, 8);
        }
        kept -= nGroups;
        std::string acid;
        // Named with the finder's multiplied parents on, which the copies of one chain forgo.
        if (!SNRoadOrLeave(acid, [&] {
                acid = SNAssembleName(*SNChangedCopy(mol, kept, hydroxy)).name;
                return true;
            }))
            return {};
        // The units' acids are the multiplied parent's suffixes: one multiplying prefix before
        // the unit's word, primed locants in front.
        const size_t close = acid.rfind(')');
        const std::string multiplier = GetMultiplicityPrefix(orbit.Count(), false);
        if (close == std::string::npos || acid.compare(close + 1, multiplier.size(), multiplier) != 0 ||
            acid.find('\'') == std::string::npos || acid.find(' ') != acid.size() - 5)
            return {};
        if (nPrefix.empty())
            return DerivedWord(acid, Kind::Amide);
        const std::string unit = DerivedWord(acid.substr(close + 1 + multiplier.size()), Kind::Amide);
        if (unit.empty())
            return {};
        return acid.substr(0, close + 1) + GetKisMultiplicityPrefix(orbit.Count()) + "(" + nPrefix + unit + ")";
    }
    return {};
}

// Whether each orbit lies wholly inside `carried` or wholly outside it.
bool OrbitsWholeOrApart(const vrSet& carried, const std::vector<vrSet>& orbits)
{
    for (const vrSet& orbit : orbits)
        if (const int in = (orbit & carried).Count(); in != 0 && in != orbit.Count())
            return false;
    return true;
}

bool NameAmidesOnSeveralParents(const vrMolecule& prepared, std::string& name, std::string& stop, bool carryStereo);
bool NameAmidesOfResiduesOnSeveralParents(const vrMolecule& prepared, std::string& name, std::string& stop);

// The orbits of the molecule's symmetry (with the equivalence `options`) that hold more than one
// of the centres.
std::vector<vrSet> AlikeCentreOrbits(const vrMolecule& prepared, const vrSet& centres, int options)
{
    const vrSymmetry symmetry(prepared, options, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                              static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
    symmetry.Perceive();
    std::map<int, vrSet> orbits;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c))
        orbits[symmetry.AtomsOrbitNumber(c)].SetMem(c);
    std::vector<vrSet> shared;
    for (const auto& [orbit, members] : orbits)
        if (members.Count() > 1)
            shared.push_back(members);
    return shared;
}

// Whether the alike centres `orbit` are the two acyl carbons of one open-chain imide, bonded to
// one nitrogen.
bool ImideOfAlikeAcids(const vrMolecule& prepared, const vrSet& orbit)
{
    if (orbit.Count() != 2)
        return false;
    const int first = orbit.NextMem(-1), second = orbit.NextMem(first);
    if (ElementOf(prepared, first) != 6)
        return false;
    for (int k = 0; k < vrNatch(prepared, first); ++k)
        if (const int n = vrAatch(prepared, first, k);
            ElementOf(prepared, n) == 7 && !vrIsAtomInRing(prepared, n) && SNFindBond(prepared, n, second) >= 0)
            return true;
    return false;
}

// Whether the molecule drawn flat is named by this road, its tied amides set apart by the
// finder's alphabetical criterion: then no later road takes the amides as one multiplied parent,
// and the descriptors, which weigh only after that criterion, leave the same parent.
bool FlatMoleculeNamedHere(const vrMolecule& prepared)
{
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    // Two whole namings of the flat copy: kept for the naming run, which may ask again.
    return SNKeptCopyAnswer(*flat, 'F', [&] {
               std::string here;
               std::string stop;
               try {
                   if (!NameAmidesOnSeveralParents(*flat, here, stop, false) &&
                       (!stop.empty() || !NameAmidesOfResiduesOnSeveralParents(*flat, here, stop)))
                       return std::string();
                   if (!StructName::Instance()->Config().symbolFontMarkup) {
                       SNNamedObject root(*flat, flat.get(), nullptr);
                       root.MakePlainText(here);
                   }
                   return std::string(SNAssembleName(*flat).name == here ? "1" : "");
               } catch (const SNException& e) {
                   if (e.m_code == 1240)
                       throw;
                   return std::string();
               }
           }) == "1";
}

// Amides of one kind on several parents where one is an amide of a residue that reads as an amino
// acid ("5-oxopyrrolidine-2-carboxamide"), which the finder does not file while the amino-acid
// words are on, and which no peptide names: the residue's acid is named as any other. An amide's
// name only: a carbamate beside them is an ester, whose road cites a descriptor at its own word.
bool NameAmidesOfResiduesOnSeveralParents(const vrMolecule& prepared, std::string& name, std::string& stop)
{
    const SNAminoAcidWordsOff residuesAsAcids;
    std::string text;
    if (!NameAmidesOnSeveralParents(prepared, text, stop, false) || !EndsWith(text, "amide"))
        return false;
    name = std::move(text);
    return true;
}

// Amides of one kind on several parents, which the older roads refuse: the assembly names the
// senior parent's amide and cites the others as acylamino prefixes ("2-chloro-N-(4-(furan-2-
// carboxamido)phenyl)pyridine-3-carboxamide"). Carboxamides are senior to sulfonamides.
bool NameAmidesOnSeveralParents(const vrMolecule& prepared, std::string& name, std::string& stop, bool carryStereo)
{
    for (const molecularBaseType kind :
         {baseTypeCarboxylicAmide, baseTypeChalcogenAmide, baseTypeCarboxylicHydrazide}) {
        const vrSet centres = kind == baseTypeChalcogenAmide ? SNSulfonamideSulfurs(prepared)
            : kind == baseTypeCarboxylicHydrazide            ? SNCarbohydrazideCarbons(prepared)
                                                             : SNCarboxamideCarbons(prepared);
        if (centres.Count() < 2)
            continue;
        // The two acyl groups of an imide of alike acids are no units: one is the other's N-prefix.
        auto alike = [&](int options) {
            std::vector<vrSet> orbits = AlikeCentreOrbits(prepared, centres, options);
            std::erase_if(orbits, [&](const vrSet& orbit) { return ImideOfAlikeAcids(prepared, orbit); });
            return orbits;
        };
        // Alike amides are one parent multiplied ("2,2'-(adamantane-1,3-diyl)diacetamide"), not
        // a parent with one of them as its prefix. They may all be prefixes of an unlike parent
        // senior to their multiplied one ("N1,N6-bis(2-(methylamino)-2-oxoethyl)hexanediamide").
        const std::vector<vrSet> alikeOrbits = alike(0);
        // Halves set apart only by the geometry their double bonds take from the drawing, which a
        // name without descriptors does not cite, are alike too: the amide road has tried them as
        // one multiplied parent. Where that has no name, the senior amide names the molecule
        // with the other as its prefix, the finder not multiplying them.
        bool flatAlike = false;
        if (alikeOrbits.empty()) {
            SNNamedObject root(prepared, &prepared, nullptr);
            flatAlike = !SNHasStereoDescriptors(root) &&
                !alike(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo).empty();
        }
        const SNFinderMultipliedChains oneChain(!flatAlike);
        std::string text;
        int groups = 0;
        int onParent = 0;
        vrSet carried;
        int parentChain = 0;
        bool named =
            NameAmideByAssemblyOf(prepared, text, &groups, &onParent, false, false, kind, true, &carried, &parentChain);
        // With descriptors the amides of residues that read as amino acids are not filed: they
        // are left to the peptide pass, which names plain peptides only. Where the molecule
        // drawn flat is named here, the residues are its acyl and amido words again, each with
        // its descriptors.
        if (!named && carryStereo && FlatMoleculeNamedHere(prepared)) {
            const SNAminoAcidWordsOff residuesAsAcids;
            named = NameAmideByAssemblyOf(prepared, text, &groups, &onParent, false, false, kind, true, &carried,
                                          &parentChain);
        }
        if (!named)
            continue;
        if (!OrbitsWholeOrApart(carried, alikeOrbits)) {
            stop = kAlikeAmidesSplit;
            return false;
        }
        if (!alikeOrbits.empty() && !SeniorToAlikeUnits(prepared, alikeOrbits, carried, parentChain)) {
            if (kind == baseTypeCarboxylicAmide) {
                std::string multiplied = MultipliedUnitAmidesByAcidCopy(prepared, alikeOrbits, carried);
                if (!multiplied.empty() && (!carryStereo || SNNameCitesEveryDescriptor(prepared, multiplied))) {
                    name = std::move(multiplied);
                    return true;
                }
            }
            stop = kAlikeAmidesOffParent;
            return false;
        }
        // A carbamoyl or carbamothioyl group the assembly spells out ("(amino)(thioxo)methyl")
        // is no name a chemist writes.
        if (groups < 2 || onParent == groups || text.find("carbamide") != std::string::npos ||
            text.find("oxo)methyl") != std::string::npos)
            return false;
        // Two amides of one acid may tie as parents ("N-(4-(3-acetamidobenzyl)phenyl)acetamide"),
        // and so may two chain amides of one chain, the other spelled out ("2-amino-2-oxoethyl",
        // "propanoyl", "acetyl"). The finder sets them apart by the prefixes on their nitrogens;
        // with descriptors to carry, alike units may still be one multiplied parent that a later
        // road names ("(R)-N,N'-(propane-1,2-diyl)bis(3-methylbutanamide)"), which this road must
        // not take over.
        bool tie = false;
        if (carryStereo && EndsWith(text, "amide")) {
            const size_t close = text.rfind(')');
            std::string acid = close == std::string::npos ? text : text.substr(close + 1);
            if (!acid.empty() && acid.front() == '-')
                acid.erase(0, 1);
            for (const char* retained : {"formamide", "acetamide", "benzamide"})
                if (EndsWith(text, retained))
                    acid = retained;
            acid.back() = 'o';
            tie = text.find(acid) < text.size() - acid.size();
            for (const char* stem : {"eth", "prop", "but", "pent", "hex", "hept", "oct", "non", "dec"}) {
                const std::string chain = stem;
                if (tie || !EndsWith(text, chain + "anamide"))
                    continue;
                const size_t end = text.size() - chain.size() - 7;
                tie = text.find("oxo" + chain) < end || text.find(chain + "anoyl") < end ||
                    text.find(chain + "anamido") < end || (chain == "eth" && text.find("acet") < end);
            }
        }
        // There is no tie where every amide but one would hold one prefix as the parent, a chain
        // of two carbons, and the one named holds more: it wins by the number of its prefixes
        // ("<i>N</i>-(3-acetamidophenyl)-2-((1<i>H</i>-benzimidazol-2-yl)sulfanyl)ethanamide").
        // Nor where the parent named holds more prefixes on its nitrogen than any other amide
        // could: among parents of as many prefixes its N locants are the lowest.
        if (tie) {
            int others = 0;
            for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c))
                others += AmideParentOfOnePrefix(prepared, c) ? 0 : 1;
            if ((kind != baseTypeCarboxylicAmide ||
                 ((others != 1 || LocatedPrefixCount(text) < 2) && !MostNitrogenPrefixes(prepared, centres, text))) &&
                !FlatMoleculeNamedHere(prepared)) {
                stop = kTiedAmideParents;
                return false;
            }
        }
        name = std::move(text);
        return true;
    }
    return false;
}

}  // namespace

namespace {

// Esters of which one lies in another's alcohol part, where the older road finds none to name the
// molecule: the full assembly names them, the parent's ester that of the senior acid, the others
// its acyloxy or alkoxy-oxo prefixes; alike units are not multiplied. With `carryStereo` the name
// must cite every descriptor.
bool NameNestedEstersByAssembly(const vrMolecule& prepared, std::string& name, bool carryStereo)
{
    try {
        int esters = 0;
        if (SNCarboxylicEsterOxygens(prepared, &esters).Count() == 0 || esters < 2)
            return false;
        if (!HoldsNestedEsters(prepared))
            return false;
        const SNFinderMultipliedChains oneChain(false);
        std::string text;
        // Labelled hydrogens are cited at the words that hold them ("((acetyl-2,2,2-t3)amino)").
        if (!SNNameEsterByAssembly(prepared, text, nullptr, 0, nullptr, nullptr, false, false, true) ||
            (carryStereo && !SNNameCitesEveryDescriptor(prepared, text)))
            return false;
        name = std::move(text);
        return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
}

}  // namespace

namespace {
bool NameRingPartWhereOlderRoadRefuses(const vrMolecule& prepared, std::string& name);
bool NameRingPartInPlaceOfOneEster(const vrMolecule& prepared, bool carryStereo, std::string& name);
}  // namespace

namespace {

// Alike units linked at their carboxamide nitrogens, which the multiplicative road names after
// this one ("<i>N</i>,<i>N</i>'-(1,4-phenylene)dibenzamide", "<i>N</i>,<i>N</i>'-(1,4-phenylene)
// diacetamide"): its units are the amides' acids, its link the groups between the nitrogens.
bool AmidesOnMultiplicativeRoad(const vrMolecule& prepared)
{
    // Each unit's acyl carbon stands on a ring, or on an open-chain carbon or hydrogen (an
    // open-chain acid's unit, a formamide): two such amides at least.
    const vrSet carbons = SNCarboxamideCarbons(prepared);
    int onRings = 0, onChains = 0;
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c)) {
        bool ring = false;
        for (int k = 0; k < vrNatch(prepared, c); ++k)
            ring = ring || vrIsAtomInRing(prepared, vrAatch(prepared, c, k));
        onRings += ring ? 1 : 0;
        onChains += ring ? 0 : 1;
    }
    if (onRings < 2 && onChains < 2)
        return false;
    std::string unused;
    return SNNameMultiplicative(prepared, unused, false);
}

// Open-chain imides, which the base-group finder files as carboxamides, each with the other's
// acyl group on its nitrogen: the assembly names them.
bool ImidesFiledAsAmides(const vrMolecule& prepared)
{
    // First a cheap look for a nitrogen between two oxo carbons.
    const auto oxoCarbon = [&](int c) {
        if (ElementOf(prepared, c) != 6)
            return false;
        for (int k = 0; k < vrNatch(prepared, c); ++k)
            if (ElementOf(prepared, vrAatch(prepared, c, k)) == 8 &&
                SNBondOrder(prepared, vrBatch(prepared, c, k)) == 2)
                return true;
        return false;
    };
    bool imide = false;
    for (int n = 0; n < prepared.GetNA() && !imide; ++n)
        imide = ElementOf(prepared, n) == 7 && vrNatch(prepared, n) >= 2 && oxoCarbon(vrAatch(prepared, n, 0)) &&
            oxoCarbon(vrAatch(prepared, n, 1));
    if (!imide)
        return false;
    // Beside a senior ester or acid the imide is a prefix, the older road's.
    if (SNCarboxylicEsterOxygens(prepared).Count() > 0 || SNHasFreeCarboxylicAcid(prepared))
        return false;
    const vrSet carbons = SNCarboxamideCarbons(prepared);
    vrSet imideNitrogens;
    bool thirdGroup = false;
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
        for (int k = 0; k < vrNatch(prepared, c); ++k)
            if (const int n = vrAatch(prepared, c, k); ElementOf(prepared, n) == 7)
                for (int j = 0; j < vrNatch(prepared, n); ++j)
                    if (const int other = vrAatch(prepared, n, j); other != c && carbons.IsMem(other)) {
                        imideNitrogens.SetMem(n);
                        thirdGroup = thirdGroup || snatoms::HeavyNeighbourCount(prepared, n) > 2;
                    }
    // An imide whose nitrogen holds a third group was the amides' assembly's to name before this
    // road; where it gave no name, the imides are units of a multiplied parent ("N,N'-(1,2-
    // phenylene)bis(N-acetylacetamide)"), which this road names.
    return !thirdGroup && imideNitrogens.Count() > 0;
}

bool PolyacylAnhydrideWithCentres(const vrMolecule& mol, std::string& name);

}  // namespace

namespace {

// Carbamoyl groups (or, with `carbamoylsOnly` false, plain acyl groups) on the oxygens of one
// sulfur or phosphorus acid, or one carbamoyl group on a carboxylic acid's: the anhydride's name;
// false for other structures.
bool CarbamoylEstersOfInorganicAcidName(const vrMolecule& mol, std::string& name, bool carbamoylsOnly = true);

// An open-chain, uncharged acyl carbon C(=O)R on the nitrogen `n`, R a carbon group or hydrogen.
bool IsAcylOnTriacylNitrogen(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) ||
        mol.GetAtom(c)->GetMassNumber() != 0 || vrNatch(mol, c) + vrNumImplicitHydrogens(mol, c) != 3)
        return false;
    int arms = 0;
    if (AcylOxo(mol, c, arms) < 0 || arms != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        const int e = ElementOf(mol, y);
        if (y == n || (e == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2))
            continue;
        if ((e != 6 && e != 1) || SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
            return false;
    }
    return true;
}

// Whether the atom is the centre of an acid group or its derivative: a carbon with a doubly
// bonded O, S or N and a singly bonded heteroatom, or a sulfur or phosphorus with an oxo oxygen.
bool HoldsAcidGroup(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    if (e != 6 && e != 15 && e != 16)
        return false;
    bool doubly = false, hetero = false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int y = vrAatch(mol, a, k), ey = ElementOf(mol, y);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (order == 2 && (ey == 8 || ey == 16 || (e == 6 && ey == 7)))
            doubly = true;
        else if (order == 1 && ey != 6 && ey != 1)
            hetero = true;
    }
    return doubly && (hetero || e != 6);
}

// A nitrogen holding three acyl groups and nothing else: the amide of the senior acid with the
// other two as its N-acyl prefixes, chosen and cited as an imide's ("N,N-diacetylacetamide",
// "2,2-dichloro-N-(2,2-dichloroethanoyl)-N-formylethanamide"); false where no acid is senior to both
// others or a group there is not the amide's prefix.
// With `withStereo`, only where every stereo element lies in the three acids: each acyl word cites
// its own descriptors, the amide's acid its own in front; of acids alike drawn flat the amide is
// the one whose descriptors are senior.
bool NameTriacylamine(const vrMolecule& drawn, std::string& name, bool withStereo = false)
{
    std::unique_ptr<vrMolecule> flatCopy;
    std::optional<SNStereoCopies> free;
    if (withStereo) {
        flatCopy = SNWithoutStereo(drawn);
        free.emplace(nullptr);
    }
    const vrMolecule& mol = withStereo ? *flatCopy : drawn;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || mol.GetNA() == 0 ||
        !GetNonStandardIsotopes(mol, 0).IsEmpty() || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    int n = -1;
    for (int x = 0; x < mol.GetNA(); ++x) {
        if (ElementOf(mol, x) != 7 || ChargeOf(mol, x) != 0 || vrIsAtomInRing(mol, x) || vrNatch(mol, x) != 3)
            continue;
        bool all = true;
        for (int k = 0; k < 3 && all; ++k)
            all = SNBondOrder(mol, vrBatch(mol, x, k)) == 1 && IsAcylOnTriacylNitrogen(mol, vrAatch(mol, x, k), x);
        if (!all)
            continue;
        if (n >= 0)
            return false;
        n = x;
    }
    if (n < 0)
        return false;
    const vrSet nitrogen = OneAtom(n);
    // A refusal while the words are named leaves the molecule to the roads after this one.
    return SNRoadOrLeave(name, [&] {
        std::vector<std::unique_ptr<vrMolecule>> acids;
        std::vector<std::string> amides, acylWords;
        int covered = 1;
        for (int k = 0; k < 3; ++k) {
            vrSet part = Reach(mol, vrAatch(mol, n, k), nitrogen);
            covered += part.Count();
            // The acid holds no other acid group or derivative, which would outrank the amide.
            for (int a = part.NextMem(-1); a >= 0; a = part.NextMem(a))
                if (a != vrAatch(mol, n, k) && (ChargeOf(mol, a) != 0 || HoldsAcidGroup(mol, a)))
                    return false;
            part.SetMem(n);
            acids.push_back(SNChangedCopy(mol, part, {{n, 8}}));
            amides.push_back(AcidWord(*acids.back(), Kind::Amide));
            acylWords.push_back(AcidWord(*acids.back(), Kind::Halide));
            if (amides.back().empty() || acylWords.back().empty())
                return false;
        }
        if (covered != mol.GetNA())
            return false;
        // The parent's acid is junior to neither other.
        auto alike = [&](int i, int j) { return amides[i] == amides[j] && acylWords[i] == acylWords[j]; };
        int parent = -1;
        for (int i = 0; i < 3 && parent < 0; ++i) {
            bool senior = true;
            for (int j = 0; j < 3 && senior; ++j) {
                if (j == i || alike(i, j))
                    continue;
                std::vector<std::unique_ptr<vrMolecule>> pair;
                pair.push_back(std::make_unique<vrMolecule>(*acids[i]));
                pair.push_back(std::make_unique<vrMolecule>(*acids[j]));
                senior = SeniorImideAcid(mol, pair, {vrAatch(mol, n, i), vrAatch(mol, n, j)}, n) == 0;
            }
            if (senior)
                parent = i;
        }
        if (parent < 0)
            return false;
        auto nameOn = [&](int own) {
            // An acyl word built on a ring's name is enclosed: "N-(cyclohexanecarbonyl)".
            std::map<std::string, int> counts;
            for (int k = 0; k < 3; ++k) {
                if (k == own)
                    continue;
                const std::string flatWord = EndsWith(acylWords[k], "carbonyl") && acylWords[k] != "carbonyl"
                    ? "(" + acylWords[k] + ")"
                    : Enclosed(acylWords[k]);
                std::string word = flatWord;
                if (withStereo) {
                    word = SNAcylWord(drawn, vrAatch(mol, n, k), n);
                    if (word.empty() || word[0] == '%' ||
                        SNNameWithoutStereoDescriptors(word) != SNNameWithoutStereoDescriptors(flatWord))
                        return std::string();
                    if (word.front() != '(' && flatWord.front() == '(')
                        word = "(" + word + ")";
                }
                ++counts[word];
            }
            std::vector<std::pair<std::string, std::string>> entries;
            for (const auto& [word, count] : counts)
                entries.emplace_back(SNLettersOfCompoundPrefix(word), SNNLocantedWord(word, count));
            std::string marker;
            if (withStereo) {
                // The amide's own descriptors, as its acid names them (the acid numbers as the amide).
                vrSet part = Reach(drawn, vrAatch(mol, n, own), nitrogen);
                const vrSet within = part;
                part.SetMem(n);
                std::vector<int> toCopy;
                const std::unique_ptr<vrMolecule> acid = SNChangedCopy(drawn, part, {{n, 8}}, &toCopy);
                if (!acid || !SNAlignCopyStereo(drawn, *acid, toCopy, &within))
                    return std::string();
                const std::string acidName = SNNameCopy(*acid, true);
                if (const size_t close = acidName[0] == '(' ? acidName.find(")-") : std::string::npos;
                    close != std::string::npos && acidName.substr(0, close).find("<i>") != std::string::npos)
                    marker = acidName.substr(0, close + 2);
                if (SNNameWithoutStereoDescriptors(acidName.substr(marker.size())) != acidName.substr(marker.size()))
                    return std::string();
            }
            // An amino acid's amide word ("glycinamide") covers its amino nitrogen, on which an
            // N-prefix is read: the systematic word cites it among the N-prefixes instead.
            const bool aminoAcidWord = EndsWith(amides[own], "inamide");
            if (aminoAcidWord || AcidHasPrefixes(*acids[own])) {
                // The amide's own prefixes, read from the systematic name of its acid, among the
                // N-prefixes ("2-acetyl-N,N-bis(2-acetyl-3-oxobutanoyl)-3-oxobutanamide").
                std::optional<SNRetainedNamesOff> systematic;
                if (aminoAcidWord)
                    systematic.emplace();
                const std::string amide = AcidWord(*acids[own], Kind::Amide);
                SNNamedObject plain(*acids[own], acids[own].get(), nullptr);
                plain.GetStructureName(false, nullptr, nullptr, nullptr);
                return marker + SNCiteWithNPrefixes(plain.GetCitedPrefixes(), amide, entries);
            }
            std::sort(entries.begin(), entries.end());
            std::string prefixes;
            for (const auto& entry : entries)
                prefixes += (prefixes.empty() ? "" : "-") + entry.second;
            return marker + SNPrefixedName(prefixes, amides[own]);
        };
        if (!withStereo) {
            name = nameOn(parent);
            return true;
        }
        // Every stereo element lies in the acids; of the acids alike drawn flat, the senior
        // descriptors name the amide.
        {
            SNNamedObject root(drawn, &drawn, nullptr);
            vrStereoCIP& cip = root.GetOrigCIP();
            for (int b = 0; b < drawn.GetNB(); ++b)
                if (cip.GetBondStereo(b, true) != vrCIPBondTypes::None && SNBondTakesDescriptor(drawn, b) &&
                    (drawn.GetBond(b)->GetAtom1() == n || drawn.GetBond(b)->GetAtom2() == n))
                    return false;
            if (cip.GetAtomStereo(n, true) != vrCIPAtomTypes::None)
                return false;
        }
        std::string best;
        for (int own = 0; own < 3; ++own) {
            if (own != parent && !alike(own, parent))
                continue;
            // A parent whose words cannot be formed leaves the choice to the others.
            std::string candidate;
            try {
                candidate = nameOn(own);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
            }
            if (candidate.empty())
                continue;
            if (best.empty() || SNPreferredByDescriptors(best, candidate) == 1)
                best = candidate;
        }
        if (best.empty() || !SNNameCitesEveryDescriptor(drawn, best))
            return false;
        name = best;
        return true;
    });
}

}  // namespace

bool SNNameAcidDerivative(const vrMolecule& prepared, std::string& name, bool carryStereo)
{
    if (!carryStereo && (ImidesFiledAsAmides(prepared) || AmidesOnMultiplicativeRoad(prepared))) {
        name.clear();
        return false;
    }
    if (!carryStereo && (SNNamePolyacylAnhydride(prepared, name) || NameTriacylamine(prepared, name)))
        return true;
    if (carryStereo && (PolyacylAnhydrideWithCentres(prepared, name) || NameTriacylamine(prepared, name, true)))
        return true;
    try {
        if (NameAcidDerivative(prepared, name, carryStereo, -1))
            return true;
    } catch (const SNException& e) {
        if (e.m_code != kSNFreeTextError || !IsAcidDerivativeRefusal(e.m_text)) {
            if (e.m_code != 1240 && !carryStereo && NameRingPartWhereOlderRoadRefuses(prepared, name))
                return true;
            throw;
        }
        if (e.m_text.find(kNoSeniorDerivative) != std::string::npos &&
            NameNestedEstersByAssembly(prepared, name, carryStereo))
            return true;
        // Alike acyl groups on one sulfur or phosphorus acid that the acyl ester roads leave
        // ("O,O-bis(3,3-dimethylbutanoyl) S-hydrogen phosphorodithioate").
        if (!carryStereo && e.m_text.find(kUnsupported) != std::string::npos &&
            CarbamoylEstersOfInorganicAcidName(prepared, name, false))
            return true;
        // What stopped the amides' assembly, where it says more than the older road's text.
        std::string stop;
        try {
            // The assembly cites the descriptors itself, at the words of the atoms that bear them.
            if (NameAmidesOnSeveralParents(prepared, name, stop, carryStereo) &&
                (!carryStereo || SNNameCitesEveryDescriptor(prepared, name)))
                return true;
            if (stop.empty() && !carryStereo && e.m_text.find(kNoSeniorDerivative) != std::string::npos &&
                NameAmidesOfResiduesOnSeveralParents(prepared, name, stop))
                return true;
        } catch (const SNException& inner) {
            if (inner.m_code == 1240)
                throw;
        }
        if (!carryStereo && NameRingPartWhereOlderRoadRefuses(prepared, name))
            return true;
        if (!stop.empty() && e.m_text.find(kNoSeniorDerivative) != std::string::npos)
            ThrowSNUnsupported(stop);
        // The amide road names the molecule but for a label: the refusal says that.
        if (AmideLabelStopped(prepared))
            ThrowSNUnsupported("an isotope label in this position");
        throw;
    }
    name.clear();
    return !carryStereo && NameRingPartWhereOlderRoadRefuses(prepared, name);
}

namespace {

}  // namespace

vrSet SNOximeEsterOxygens(const vrMolecule& mol, int* groups)
{
    // An open-chain acyl carbon with its oxo oxygen, a carbon or hydrogen arm and one oxygen to
    // an oxime's nitrogen.
    vrSet oxygens;
    int count = 0;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 2 || ChargeOf(mol, o) != 0)
            continue;
        for (int k = 0; k < 2; ++k) {
            const int c = vrAatch(mol, o, k), n = vrAatch(mol, o, 1 - k);
            int arms = 0, others = 0;
            for (int j = 0; j < vrNatch(mol, c); ++j)
                if (const int x = vrAatch(mol, c, j); ElementOf(mol, x) != 1 && ElementOf(mol, x) != 6 && x != o)
                    ++others;
            const int oxo = SNIsOximeEsterNitrogen(mol, n, o) ? AcylOxo(mol, c, arms) : -1;
            if (oxo >= 0 && arms == 1 && others == 1) {
                oxygens.SetMem(o);
                oxygens.SetMem(oxo);
                ++count;
                break;
            }
        }
    }
    if (groups)
        *groups = count;
    return oxygens;
}

namespace {

// The carboxylic esters the assembly's ester road takes: those of carbon alcohol parts, and the
// O-acyl oximes.
int AssemblyEsterCount(const vrMolecule& mol)
{
    int found = 0, oximes = 0;
    SNCarboxylicEsterOxygens(mol, &found);
    SNOximeEsterOxygens(mol, &oximes);
    return found + oximes;
}

}  // namespace

bool SNNameEsterByAssembly(const vrMolecule& prepared, std::string& name, int* esterGroups, int maxGroups,
                           int* onParent, int* words, bool allOnParent, bool stereoInWordsOnly,
                           bool hydrogenLabelsCited)
{
    // Most molecules hold no ester: the finder is not asked.
    const int found = AssemblyEsterCount(prepared);
    if (found == 0 || (maxGroups > 0 && found > maxGroups))
        return false;
    const SNEsterGroupsFiled filed;
    SNNamedObject root(prepared, &prepared, nullptr);
    // Before naming: an ester the assembly would name only to hand back.
    if (allOnParent || stereoInWordsOnly) {
        bool nested = false, unused = false;
        EsterAlcoholParts(root.GetMolecule(), nested);
        if ((allOnParent && nested) ||
            (stereoInWordsOnly && DescriptorOutside(root, EsterAlcoholParts(root.GetMolecule(), unused, true))))
            return false;
    }
    int groups = 0;
    {
        SNNamedObjectFinder finder(&root, false);
        molecularBaseType kind = baseTypeNone;
        std::vector<SNQueryMatch> matches;
        if (!finder.ChoosePrincipalGroup(kind, matches) || kind != baseTypeCarboxylicEster)
            return false;
        groups = static_cast<int>(matches.size());
        if (esterGroups)
            *esterGroups = groups;
        if (maxGroups > 0 && groups > maxGroups)
            return false;
    }
    SNRefuseUnsupported(root, hydrogenLabelsCited);
    if (onParent || allOnParent) {
        root.Initialize();
        const SNPrincipalGroup* group = root.GetParentBaseChain().GetPrincipalGroup();
        const int carried = group ? group->GetNumMatches() : 0;
        if (onParent)
            *onParent = carried;
        if (allOnParent && carried != groups)
            return false;
    }
    std::string text = root.GetStructureName(false, nullptr, nullptr, nullptr);
    root.CheckNameCharacters(text);
    if (hydrogenLabelsCited && !GetNonStandardIsotopes(prepared, 0).IsEmpty() &&
        !SNRoadNameCitesEveryLabel(prepared, text))
        ThrowSNUnsupported("an isotope label in this position");
    if (words || stereoInWordsOnly) {
        std::vector<SNParentHydride::SNSubstituentsByName> ordinary, bridging, outFront;
        root.GetParentBaseChain().LoadSubstituentsByAlphabeticalCitationName(ordinary, bridging, outFront);
        if (words) {
            *words = 0;
            for (const auto& group : outFront)
                *words += static_cast<int>(group.size());
        }
        if (stereoInWordsOnly && DescriptorOutside(root, SNWordsInFrontAtoms(root.GetMolecule(), outFront)))
            return false;
    }
    name = std::move(text);
    return true;
}

namespace {

// A polyol's esters of alike acids as a multiplied parent: each acid's parent chain a unit with
// its own ester group, the polyol the one word in front on all their oxygens.
class SNPolyolEsterUnits : public SNNamedObject {
public:
    SNPolyolEsterUnits(const vrMolecule& mol, std::vector<vrSet> units,
                       std::vector<std::vector<std::pair<int, int>>> pairs)
        : SNNamedObject(mol, &mol, nullptr)
        , m_units(std::move(units))
        , m_pairs(std::move(pairs))
    {
    }

    void Initialize() override
    {
        if (IsInitialized())
            return;
        SNNamedObject::Initialize();
        OptimizeLocants();
    }

protected:
    // The acid group takes the lowest locant in each unit.
    void OptimizeLocants() override
    {
        FindLowestPrincipalLocants(GetParentBaseChain());
        SNNamedObject::OptimizeLocants();
    }
    SNParentHydride* ChooseBaseChain() override
    {
        SNNamedObjectFinder finder(this, false);
        if (!ChoosePrincipalKind(finder))
            ThrowSNUnsupported(kUnsupported);
        SNParentHydride* parent = MakeParentHydride(this, m_units.front(), baseTypeNone);
        AttachPrincipalGroup(*parent);
        for (size_t i = 1; i < m_units.size(); ++i) {
            SNParentHydride* unit = MakeParentHydride(this, m_units[i], baseTypeNone);
            AttachPrincipalGroup(*unit);
            parent->AddDuplicateChain(unit, m_pairs[i - 1]);
        }
        return parent;
    }

private:
    std::vector<vrSet> m_units;
    std::vector<std::vector<std::pair<int, int>>> m_pairs;
};

// The esters of a polyol with alike acids, each acid on its own ester oxygen and the rest one
// alcohol part bonded once to every one of them ("propane-1,2,3-triyl triacetate"): the acids'
// atoms, in the order of `acyls`; empty where the molecule is not of that form. With
// `amidesBeside` the amides are no acyls of it: they lie in the alcohol part or an acid, whose
// words cite them as acylamino prefixes ("2-acetamido").
std::vector<vrSet> PolyolEsterAcids(const vrMolecule& mol, std::vector<Acyl>& acyls, bool amidesBeside = false)
{
    if (!FindAcyls(mol, acyls))
        return {};
    if (amidesBeside)
        acyls.erase(
            std::remove_if(acyls.begin(), acyls.end(), [](const Acyl& acyl) { return acyl.kind == Kind::Amide; }),
            acyls.end());
    if (acyls.size() < 2)
        return {};
    vrSet links;
    for (const Acyl& acyl : acyls) {
        if (acyl.kind != Kind::Ester || links.IsMem(acyl.link))
            return {};
        links.SetMem(acyl.link);
    }
    std::vector<vrSet> acids;
    vrSet acidAtoms;
    for (const Acyl& acyl : acyls) {
        acids.push_back(Reach(mol, acyl.carbon, links));
        if (acids.back().Intersects(acidAtoms) || (vrAlpha_AA(mol, acids.back()) & links).Count() != 1 ||
            acids.back().Count() != acids.front().Count())
            return {};
        acidAtoms += acids.back();
    }
    const int first = acyls.front().link;
    const int start = vrAatch(mol, first, vrAatch(mol, first, 0) == acyls.front().carbon ? 1 : 0);
    const vrSet alcohol = Reach(mol, start, links);
    if (alcohol.Intersects(acidAtoms) || alcohol.Count() + acidAtoms.Count() + links.Count() != mol.GetNA())
        return {};
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        if (vrNatch(mol, l) != 2 || (vrAlpha_AA(mol, vrMakeSet(l)) & alcohol).Count() != 1)
            return {};
    return acids;
}

// Whether the molecule is a polyol's esters of alike acids (PolyolEsterAcids' acyls and acids);
// false where its acyl groups are of a kind this road refuses.
bool IsPolyolEsterOfAlikeAcids(const vrMolecule& mol, std::vector<Acyl>& acyls, std::vector<vrSet>& acids,
                               bool amidesBeside = false)
{
    try {
        acids = PolyolEsterAcids(mol, acyls, amidesBeside);
        return !acids.empty();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
}

// Whether an ester lies in another's alcohol part, none of them the esters of a polyol's alike
// acids (whose one word is the polyol road's).
bool NestedEstersOffPolyol(const vrMolecule& prepared)
{
    if (!HoldsNestedEsters(prepared))
        return false;
    std::vector<Acyl> acyls;
    std::vector<vrSet> acids;
    return !IsPolyolEsterOfAlikeAcids(prepared, acyls, acids, true);
}

// The acid whose esters name a molecule of nested esters, where one acid stands out: the most
// ester groups (an acid of two groups joined through an ether, "oxydiacetate", before one of a
// single group, though no one chain of it carries more), then the most carbons. Its number of
// ester groups, or 0 where two acids tie: the older road's choice there (the ester of the plain
// alkyl group, "octyl 3-((2-hydroxypropanoyl)oxy)propanoate") is kept.
int EstersOfStandingOutAcid(const vrMolecule& prepared)
{
    std::vector<Acyl> acyls;
    if (!FindAcyls(prepared, acyls))
        return 0;
    vrSet links;
    for (const Acyl& acyl : acyls)
        if (acyl.kind == Kind::Ester)
            links.SetMem(acyl.link);
    std::vector<std::pair<int, int>> ranks;
    vrSet seen;
    for (const Acyl& acyl : acyls) {
        if (acyl.kind != Kind::Ester || seen.IsMem(acyl.carbon))
            continue;
        const vrSet acid = Reach(prepared, acyl.carbon, links);
        seen += acid;
        const int held = static_cast<int>(std::count_if(acyls.begin(), acyls.end(), [&](const Acyl& other) {
            return other.kind == Kind::Ester && acid.IsMem(other.carbon);
        }));
        int carbons = 0;
        for (int x = acid.NextMem(-1); x >= 0; x = acid.NextMem(x))
            carbons += ElementOf(prepared, x) == 6 ? 1 : 0;
        ranks.emplace_back(held, carbons);
    }
    if (ranks.size() < 2)
        return 0;
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    return ranks[0] == ranks[1] ? 0 : ranks[0].first;
}

// Whether a descriptor lies outside the esters' alcohol parts: an acid has descriptors of its own.
bool AcidDescriptorOutsideAlcohol(const vrMolecule& prepared)
{
    SNNamedObject root(prepared, &prepared, nullptr);
    bool nested = false;
    return DescriptorOutside(root, EsterAlcoholParts(root.GetMolecule(), nested));
}

// Whether an atom may centre an acid group that the finder does not file: an element other
// than carbon, nitrogen, oxygen, hydrogen and the halogens with an arm that is neither carbon nor
// hydrogen (sulfonic, sulfuric, phosphonic, arsonic, boronic acids ...), a halogen or nitrogen bearing oxygen (their
// oxoacids), a carbon whose hydroxy or oxide oxygen has another heteroatom arm than a doubly bonded oxygen (carbonic,
// carbamic, imidic and thio acids; wider than the acids, as a test before the pass may be), or an oxygen between two
// acyl carbons (an anhydride). Most molecules hold none, and the acid pass is not run on them.
bool MayHoldUnfiledAcid(const vrMolecule& mol)
{
    auto acylCarbon = [&](int c) {
        int arms = 0;
        return AcylOxo(mol, c, arms) >= 0;
    };
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if (e != 1 && e != 6 && e != 7 && e != 8 && !IsHalogen(e)) {
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (ElementOf(mol, vrAatch(mol, a, k)) != 6 && ElementOf(mol, vrAatch(mol, a, k)) != 1)
                    return true;
            continue;
        }
        if (e != 8)
            continue;
        std::vector<int> heavy;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ElementOf(mol, vrAatch(mol, a, k)) != 1)
                heavy.push_back(vrAatch(mol, a, k));
        if (heavy.size() == 2 && acylCarbon(heavy[0]) && acylCarbon(heavy[1]))
            return true;
        if (heavy.size() != 1)
            continue;
        const int x = heavy.front();
        if (IsHalogen(ElementOf(mol, x)))
            return true;
        if (snatoms::HydrogenCount(mol, a) == 0 && ChargeOf(mol, a) >= 0)
            continue;
        if (ElementOf(mol, x) == 7)
            return true;
        if (ElementOf(mol, x) != 6)
            continue;
        for (int k = 0; k < vrNatch(mol, x); ++k)
            if (const int y = vrAatch(mol, x, k); y != a && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 &&
                !(ElementOf(mol, y) == 8 && SNBondOrder(mol, vrBatch(mol, x, k)) == 2))
                return true;
    }
    return false;
}

// Whether the acid pass finds an acid group senior to the carboxylic esters that the finder does
// not file (a sulfonic, sulfuric or phosphonic acid, an anhydride): the ester assembly would cite it
// as a prefix of the alcohol's word ("3-sulfopropane-1,2-diyl"), where the acid names the
// molecule ("2,3-bis(acetyloxy)propane-1-sulfonic acid"). Free carboxylic acids are filed, and
// the multiplied esters hand them back by themselves.
bool UnfiledAcidSeniorToEsters(const vrMolecule& prepared)
{
    if (!MayHoldUnfiledAcid(prepared))
        return false;
    SNNamedObject root(prepared, &prepared, nullptr);
    SNNamedObjectFinder finder(&root, false);
    SNGroupMatches acids;
    finder.GetAcidMatches(prepared, acids);
    for (const auto& [kind, hits] : acids)
        if (kind > baseTypeCarboxylicAcid && kind < baseTypeCarboxylicEster && !hits.empty())
            return true;
    return false;
}

// SNNamePolyolEsterByAssembly from the acids PolyolEsterAcids found.
bool NamePolyolEsterOfAcids(const vrMolecule& prepared, const std::vector<Acyl>& acyls, const std::vector<vrSet>& acids,
                            std::string& name, bool stereoInAlcoholOnly, bool citeLabels = false)
{
    if (acids.empty() || UnfiledAcidSeniorToEsters(prepared))
        return false;
    const SNEsterGroupsFiled filed;
    // Acids with descriptors of their own are the older road's.
    if (stereoInAlcoholOnly && AcidDescriptorOutsideAlcohol(prepared))
        return false;
    // The first acid's parent, as the assembly chooses it for the acid alone.
    vrSet first;
    {
        vrSet acid = acids.front();
        acid.SetMem(acyls.front().link);
        std::vector<int> toAcid;
        const std::unique_ptr<vrMolecule> alone = SNChangedCopy(prepared, acid, {}, &toAcid);
        if (!alone)
            return false;
        SNNamedObject root(*alone, alone.get(), nullptr);
        root.Initialize();
        const vrSet chain = root.GetParentBaseChain().GetChainAtoms();
        for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a))
            if (const int c = toAcid[static_cast<size_t>(a)]; c >= 0 && chain.IsMem(c))
                first.SetMem(a);
        if (first.Count() != chain.Count())
            return false;
    }
    // The other acids' atoms beside their partners in the first: orbits of the acids alone, their
    // ester oxygens alike markers.
    std::vector<int> links;
    for (const Acyl& acyl : acyls)
        links.push_back(acyl.link);
    std::vector<vrSet> candidates = acids;
    candidates.front() = first;
    std::vector<std::vector<std::pair<int, int>>> pairs;
    if (!SNPairUnitsOnMarkedLinks(prepared, acids, links, candidates, pairs))
        return false;
    std::vector<vrSet> units{first};
    for (const auto& unitPairs : pairs) {
        vrSet unit;
        for (const auto& [a, partner] : unitPairs)
            unit.SetMem(partner);
        units.push_back(unit);
    }
    SNPolyolEsterUnits multiplied(prepared, std::move(units), std::move(pairs));
    // With `citeLabels` the words of the labelled atoms cite their labels, the polyol word's
    // prefixes among them ("2-((acetyloxy)methyl-13C)"), as the general assembly cites them.
    std::optional<SNIsotopeDescriptorsCited> labels;
    std::optional<SNSubstituentIsotopesCited> prefixLabels;
    if (citeLabels) {
        labels.emplace(multiplied);
        prefixLabels.emplace();
    }
    // A group senior to the esters outside the acids (an acid on the polyol) is the principal
    // group, which the units do not hold: its parent's name cites the esters as acyloxy prefixes.
    multiplied.Initialize();
    if (!multiplied.GetParentBaseChain().GetPrincipalGroup())
        return false;
    name = multiplied.GetStructureName(false, nullptr, nullptr, nullptr);
    multiplied.CheckNameCharacters(name);
    return true;
}

// The free-valence locants of a polyol ester name's word in front ("2,3,4" of "...oxane-2,3,4-triyl
// triacetate"), empty where they are not plain numbers.
std::vector<int> PolyolWordLocants(const std::string& name)
{
    int depth = 0;
    size_t end = std::string::npos;
    for (size_t i = 0; i < name.size() && end == std::string::npos; ++i) {
        if (name[i] == '(' || name[i] == '[')
            ++depth;
        else if (name[i] == ')' || name[i] == ']')
            --depth;
        else if (name[i] == ' ' && depth == 0)
            end = i;
    }
    if (end == std::string::npos)
        return {};
    const std::string word = name.substr(0, end);
    const size_t dash = word.rfind('-');
    if (dash == std::string::npos || dash == 0)
        return {};
    const size_t start = word.rfind('-', dash - 1);
    const std::string text =
        word.substr(start == std::string::npos ? 0 : start + 1, dash - (start == std::string::npos ? 0 : start + 1));
    std::vector<int> locants;
    int value = -1;
    for (char c : text + ",") {
        if (std::isdigit(static_cast<unsigned char>(c)))
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        else if (c == ',' && value >= 0) {
            locants.push_back(value);
            value = -1;
        } else
            return {};
    }
    return locants;
}

// A ring polyol whose alike esters do not all sit on one ring system: the ring system or the
// chain piece off the rings holding the most ester oxygens is the polyol's word, the other esters
// acyloxy prefixes of it ("6-(4-(acetyloxy)phenyl)-5,6,7,8-tetrahydronaphthalene-2,3-diyl
// diacetate", "1-(3,4-bis(acetyloxy)-5-oxooxolan-2-yl)butane-1,2,3,4-tetrayl tetraacetate"):
// the most esters are the principal groups. False where no one ring system or piece holds more
// than any other, or it holds fewer than two; the hydroxymethyl groups of a sugar's rings are
// pieces of one ester each.
bool NameRingPartOfPolyolEsters(const vrMolecule& prepared, const std::vector<Acyl>& acyls,
                                const std::vector<vrSet>& acids, std::string& name, bool stereoInAlcoholOnly = false,
                                bool citeLabels = false)
{
    const vrRingInfo* rings = vrGetRingInfo(prepared);
    std::vector<vrSet> systems;
    for (int b = 0; b < rings->GetNumRBlocks(); ++b)
        systems.push_back(rings->GetRBlocksAtoms(b));
    std::vector<int> held(systems.size(), 0);
    std::vector<int> systemOf(acyls.size(), -1);
    for (size_t i = 0; i < acyls.size(); ++i) {
        const int link = acyls[i].link;
        const int onAlcohol = vrAatch(prepared, link, vrAatch(prepared, link, 0) == acyls[i].carbon ? 1 : 0);
        for (size_t r = 0; r < systems.size(); ++r)
            if (systems[r].IsMem(onAlcohol)) {
                systemOf[i] = static_cast<int>(r);
                ++held[r];
            }
    }
    const auto most = std::max_element(held.begin(), held.end());
    if (most == held.end() || *most == static_cast<int>(acyls.size()))
        return false;
    const bool tie = std::count(held.begin(), held.end(), *most) != 1;
    // The esters off the rings by the chain piece holding them: the alcohol's atoms reached
    // without passing a ring atom, an ester oxygen or an acid.
    vrSet barrier;
    for (const vrSet& system : systems)
        barrier += system;
    for (size_t i = 0; i < acyls.size(); ++i) {
        barrier += acids[i];
        barrier.SetMem(acyls[i].link);
    }
    std::vector<vrSet> pieces;
    std::vector<int> piecesHeld;
    std::vector<int> pieceOf(acyls.size(), -1);
    for (size_t i = 0; i < acyls.size(); ++i) {
        if (systemOf[i] >= 0)
            continue;
        const int link = acyls[i].link;
        const int onAlcohol = vrAatch(prepared, link, vrAatch(prepared, link, 0) == acyls[i].carbon ? 1 : 0);
        size_t p = 0;
        while (p < pieces.size() && !pieces[p].IsMem(onAlcohol))
            ++p;
        if (p == pieces.size()) {
            pieces.push_back(Reach(prepared, onAlcohol, barrier));
            piecesHeld.push_back(0);
        }
        ++piecesHeld[p];
        pieceOf[i] = static_cast<int>(p);
    }
    const auto pieceMost = std::max_element(piecesHeld.begin(), piecesHeld.end());
    const int pieceCount = pieceMost == piecesHeld.end() ? 0 : *pieceMost;
    // The word holding the most esters: a ring system, or a chain piece where one holds more.
    const bool onPiece = pieceCount > *most;
    if (pieceCount == *most || (onPiece ? pieceCount : *most) < 2 ||
        (onPiece && std::count(piecesHeld.begin(), piecesHeld.end(), pieceCount) != 1))
        return false;
    const std::vector<int>& chosenOf = onPiece ? pieceOf : systemOf;
    auto nameOn = [&](int chosen, std::string& text) {
        std::vector<Acyl> onWord;
        std::vector<vrSet> wordAcids;
        for (size_t i = 0; i < acyls.size(); ++i)
            if (chosenOf[i] == chosen) {
                onWord.push_back(acyls[i]);
                wordAcids.push_back(acids[i]);
            }
        return NamePolyolEsterOfAcids(prepared, onWord, wordAcids, text, stereoInAlcoholOnly, citeLabels);
    };
    if (onPiece || !tie)
        return nameOn(static_cast<int>(onPiece ? pieceMost - piecesHeld.begin() : most - held.begin()), name);
    // Ring systems holding as many esters (a disaccharide's two rings): each is named as the
    // word, and the one whose esters take the lowest locants is the polyol's word
    // ("...oxane-2,3,4-triyl" before "...oxane-3,4,5-triyl"); a tie there keeps the refusal.
    std::vector<int> best;
    std::string bestName;
    bool tied = false;
    for (size_t r = 0; r < held.size(); ++r) {
        if (held[r] != *most)
            continue;
        std::string text;
        if (!nameOn(static_cast<int>(r), text))
            return false;
        const std::vector<int> locants = PolyolWordLocants(text);
        if (locants.empty())
            return false;
        if (bestName.empty() || locants < best) {
            best = locants;
            bestName = std::move(text);
            tied = false;
        } else if (locants == best) {
            tied = true;
        }
    }
    if (tied || bestName.empty())
        return false;
    name = std::move(bestName);
    return true;
}

// The ring part of a ring polyol's alike esters (NameRingPartOfPolyolEsters), asked by the older
// road where its own polyol word cannot take the esters off the ring system as prefixes and it
// would name one ester with the others as prefixes of its group: the polyol word covers every
// ester of the ring system holding most of them ("2-((acetyloxy)methyl)-6-(4-amino-3-
// pentadecylphenoxy)oxane-3,4,5-triyl triacetate", not "(3,4,5-tris(acetyloxy)-6-(...)oxan-2-yl)
// methyl acetate"). With descriptors the name must cite every one; labels are cited by the words
// of their atoms.
bool NameRingPartInPlaceOfOneEster(const vrMolecule& prepared, bool carryStereo, std::string& name)
{
    std::vector<Acyl> acyls;
    std::vector<vrSet> acids;
    // Amides beside the esters (an acetamido group of an aminosugar's ring or of its aglycone)
    // are acylamino prefixes of the words that hold them.
    if (!IsPolyolEsterOfAlikeAcids(prepared, acyls, acids, true) || !PolyolHasRing(prepared, acyls))
        return false;
    // Labels on the acids or the ester oxygens would stand in the multiplied acid word
    // ("tri(acetate-1,1',1''-13C3)"), which the name reader does not take: the older road's.
    const vrSet labels = GetNonStandardIsotopes(prepared, 0);
    for (size_t i = 0; i < acyls.size(); ++i)
        if (labels.Intersects(acids[i]) || labels.IsMem(acyls[i].link))
            return false;
    std::string text;
    try {
        if (!NameRingPartOfPolyolEsters(prepared, acyls, acids, text, carryStereo, !labels.IsEmpty()))
            return false;
    } catch (const SNException& e) {
        // The assembly has no word for a group of the ring's: the older road names the molecule.
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (carryStereo && !SNNameCitesEveryDescriptor(prepared, text))
        return false;
    name = std::move(text);
    return true;
}

// A ring polyol's alike esters, drawn flat, that no one polyol word names: the ring part of the
// polyol (NameRingPartOfPolyolEsters), asked only where the older road gave no name.
bool NameRingPartWhereOlderRoadRefuses(const vrMolecule& prepared, std::string& name)
{
    try {
        int esters = 0;
        std::vector<Acyl> acyls;
        std::vector<vrSet> acids;
        if (SNCarboxylicEsterOxygens(prepared, &esters).Count() == 0 || esters < 2 ||
            !IsPolyolEsterOfAlikeAcids(prepared, acyls, acids) || !PolyolHasRing(prepared, acyls))
            return false;
        try {
            if (NamePolyolEsterOfAcids(prepared, acyls, acids, name, false))
                return true;
            name.clear();
            return false;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        if (NameRingPartOfPolyolEsters(prepared, acyls, acids, name))
            return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    name.clear();
    return false;
}

}  // namespace

bool SNNamePolyolEsterByAssembly(const vrMolecule& prepared, std::string& name, bool stereoInAlcoholOnly)
{
    std::vector<Acyl> acyls;
    const std::vector<vrSet> acids = PolyolEsterAcids(prepared, acyls);
    return NamePolyolEsterOfAcids(prepared, acyls, acids, name, stereoInAlcoholOnly);
}

namespace {

// Whether each of the first `count` words of an ester name opens with its locants ("5-ethyl").
bool LocatedFrontWords(const std::string& name, int count)
{
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        size_t end = at;
        while (end < name.size() && (std::isdigit(static_cast<unsigned char>(name[end])) || name[end] == ','))
            ++end;
        const size_t space = name.find(' ', at);
        if (end == at || end >= name.size() || name[end] != '-' || space == std::string::npos)
            return false;
        at = space + 1;
    }
    return true;
}

// Whether two of the first `count` words of an ester name are alike once their locants and
// descriptors are dropped ("1-((R)-sec-butyl) 4-((S)-sec-butyl)").
bool FrontWordsAlikeButForDescriptors(const std::string& name, int count)
{
    std::vector<std::string> bare;
    size_t at = 0;
    for (int i = 0; i < count && at < name.size(); ++i) {
        const size_t space = name.find(' ', at);
        std::string word = name.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? name.size() : space + 1;
        const size_t dash = word.find('-');
        if (dash != std::string::npos && word.find_first_not_of("0123456789,") == dash)
            word.erase(0, dash + 1);
        // Descriptor blocks ("(<i>R</i>)-", "(2<i>E</i>,6<i>E</i>)-") go, innermost first.
        for (bool erased = true; erased;) {
            erased = false;
            for (size_t open = word.find('('); open != std::string::npos && !erased; open = word.find('(', open + 1)) {
                const size_t close = word.find(')', open);
                if (close == std::string::npos || close + 1 >= word.size() || word[close + 1] != '-')
                    continue;
                const std::string inside = word.substr(open + 1, close - open - 1);
                if (inside.find('(') == std::string::npos && inside.find("<i>") != std::string::npos) {
                    word.erase(open, close + 2 - open);
                    erased = true;
                }
            }
        }
        std::string plain;
        for (char c : word)
            if (c != '(' && c != ')')
                plain += c;
        bare.push_back(plain);
    }
    for (size_t i = 0; i < bare.size(); ++i)
        for (size_t j = i + 1; j < bare.size(); ++j)
            if (bare[i] == bare[j])
                return true;
    return false;
}

}  // namespace

namespace {

// Whether the molecule drawn flat is named by the ester's assembly. With descriptors the assembly
// gives no name to the esters of residues that read as amino acids whose nitrogen holds a group
// (an acyl, sulfonyl, carbamoyl, alkoxycarbonyl, aryl or alkyl group, or a ring): such an ester
// has no amino acid's word, and is named as drawn flat, with its descriptors ("methyl (R)-3-
// methyl-2-((5-methylisoxazole-3-carbonyl)amino)butanoate", "methyl (R)-2-((3-bromophenyl)amino)
// propanoate"). A bare amino group takes its amino acid's word ("methyl D-alaninate").
bool SubstitutedResidueEsterNamedFlat(const vrMolecule& prepared)
{
    // A bare amino group beside an ester's acyl carbon: the ester of an amino acid.
    auto esterAcylCarbon = [&](int c) {
        int arms = 0;
        if (ElementOf(prepared, c) != 6 || AcylOxo(prepared, c, arms) < 0)
            return false;
        for (int k = 0; k < vrNatch(prepared, c); ++k)
            if (const int o = vrAatch(prepared, c, k); ElementOf(prepared, o) == 8 &&
                SNBondOrder(prepared, vrBatch(prepared, c, k)) == 1 && snatoms::HeavyNeighbourCount(prepared, o) == 2)
                return true;
        return false;
    };
    for (int n = 0; n < prepared.GetNA(); ++n) {
        if (ElementOf(prepared, n) != 7 || ChargeOf(prepared, n) != 0 || vrIsAtomInRing(prepared, n) ||
            snatoms::HeavyNeighbourCount(prepared, n) != 1)
            continue;
        int alpha = -1;
        for (int k = 0; k < vrNatch(prepared, n); ++k)
            if (ElementOf(prepared, vrAatch(prepared, n, k)) == 6)
                alpha = vrAatch(prepared, n, k);
        for (int k = 0; alpha >= 0 && k < vrNatch(prepared, alpha); ++k)
            if (esterAcylCarbon(vrAatch(prepared, alpha, k)))
                return false;
    }
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string unused;
    return SNNameOneEsterByAssembly(*flat, unused, false);
}

}  // namespace

namespace {

// An ester whose one stereo element lies in the acid part, inside a prefix the assembly names
// from a copy that does not carry it (an acylamino or carboxamido prefix): the molecule drawn
// flat as the ester's assembly names it, the lone descriptor in front of the acid's word, where
// the acid's descriptors stand ("ethyl (R)-3-((2-phenylbutanoyl)amino)-1H-indole-2-
// carboxylate"). False where the flat molecule takes no such name.
bool NameFlatEsterWithAcidMarker(const vrMolecule& prepared, std::string& name)
{
    const std::string marker = SNLoneStereoMarker(prepared);
    if (marker.empty())
        return false;
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string flatName;
    if (!SNNameOneEsterByAssembly(*flat, flatName, false))
        return false;
    // The acid's word is the last of the name; the words in front stand before it. A space inside
    // markup ("<font face=...>") separates no words.
    size_t space = std::string::npos;
    bool inTag = false;
    for (size_t i = 0; i < flatName.size(); ++i) {
        inTag = inTag ? flatName[i] != '>' : flatName[i] == '<';
        if (!inTag && flatName[i] == ' ')
            space = i;
    }
    if (space == std::string::npos)
        return false;
    name = flatName.substr(0, space + 1) + marker + flatName.substr(space + 1);
    return true;
}

}  // namespace

bool SNNameOneEsterByAssembly(const vrMolecule& prepared, std::string& name, bool hasStereo)
{
    // Whether the molecule's one stereo element lies in the acid part.
    bool loneAcidStereo = false;
    try {
        // Most molecules hold no ester.
        const int esters = AssemblyEsterCount(prepared);
        if (esters == 0) {
            name.clear();
            return false;
        }
        // A polyol's esters of alike acids: the alcohol part is one word on every ester oxygen.
        std::vector<Acyl> polyolAcyls;
        std::vector<vrSet> polyolAcids;
        if (esters > 1 && IsPolyolEsterOfAlikeAcids(prepared, polyolAcyls, polyolAcids)) {
            // A ring polyol that no one word names: the ring system holding the most esters is
            // the polyol's word, the others its acyloxy prefixes. Where it would write a tolyl
            // word, the older road's polyol word keeps the preferred "methylphenyl"
            // ("6-(2-methylphenoxy)").
            auto ringPart = [&] {
                return PolyolHasRing(prepared, polyolAcyls) &&
                    NameRingPartInPlaceOfOneEster(prepared, hasStereo, name) && name.find("tolyl") == std::string::npos;
            };
            try {
                if (NamePolyolEsterOfAcids(prepared, polyolAcyls, polyolAcids, name, hasStereo))
                    return true;
                if (ringPart())
                    return true;
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                if (ringPart())
                    return true;
                if (hasStereo || PolyolHasRing(prepared, polyolAcyls) || !AllAlike(prepared, polyolAcyls))
                    throw;
                // An open-chain polyol that no one multivalent word names (an ether or amine
                // between its ester oxygens, a carbon of four arms): of its alike esters one names
                // the molecule, the others are acyloxy prefixes of its word ("2-(2-(acetyloxy)
                // ethoxy)ethyl acetate"); the symmetry makes any one the same name.
                const SNFinderMultipliedChains oneChain(false);
                if (SNNameEsterByAssembly(prepared, name, nullptr, 0, nullptr, nullptr, false, false))
                    return true;
            }
            name.clear();
            return false;
        }
        // An acid with descriptors of its own is named as drawn flat, its descriptors added
        // ("ethyl (R)-2-acetyltetradecanoate", not "2-ethanoyl"): where the name leaves one out
        // ("oleate" for the Z acid), the older road names it.
        bool acidStereo = false, groupStereo = false;
        if (hasStereo) {
            SNNamedObject root(prepared, &prepared, nullptr);
            bool nested = false;
            const vrSet alcohol = EsterAlcoholParts(root.GetMolecule(), nested, true);
            acidStereo = DescriptorOutside(root, alcohol);
            vrSet acid;
            for (int a = 0; a < prepared.GetNA(); ++a)
                if (!alcohol.IsMem(a))
                    acid.SetMem(a);
            groupStereo = DescriptorOutside(root, acid);
            loneAcidStereo = acidStereo && !groupStereo;
        }
        int groups = 0, onParent = 0, words = 0;
        bool named =
            SNNameEsterByAssembly(prepared, name, &groups, 0, &onParent, &words, true, hasStereo && !acidStereo);
        // The residues' esters stay filed for the roads below too, where the parent carries only
        // some of them.
        std::optional<SNAminoAcidWordsOff> residuesAsAcids;
        if (!named && groups == 0 && hasStereo && SubstitutedResidueEsterNamedFlat(prepared)) {
            residuesAsAcids.emplace();
            named =
                SNNameEsterByAssembly(prepared, name, &groups, 0, &onParent, &words, true, hasStereo && !acidStereo);
        }
        // Esters the parent does not carry, none of them in the alcohol part of another (that
        // is handed back before the parent is chosen): alkoxy-oxo prefixes of the parent's
        // ester ("methyl 3-((2-ethoxy-2-oxoethyl)sulfanyl)propanoate"). Alike units are not
        // multiplied here: one names the ester, the other is its prefix ("methyl
        // 3-((3-methoxy-3-oxopropyl)sulfanyl)propanoate").
        if (!named && onParent > 0 && onParent < groups) {
            const SNFinderMultipliedChains oneChain(false);
            named =
                SNNameEsterByAssembly(prepared, name, &groups, 0, &onParent, &words, false, hasStereo && !acidStereo);
        }
        // An ester in another's alcohol part: the parent carries the senior acid's ester, the
        // others are its acyloxy or alkoxy-oxo prefixes ("methyl 12-(acetyloxy)octadec-9-enoate",
        // "bis(1-ethoxy-1-oxopropan-2-yl) succinate").
        if (!named && esters > 1 && NestedEstersOffPolyol(prepared)) {
            const SNFinderMultipliedChains oneChain(false);
            const int senior = EstersOfStandingOutAcid(prepared);
            named = senior > 0 && SNNameEsterByAssembly(prepared, name, &groups, 0, &onParent, &words, false, false) &&
                onParent >= senior;
            if (named && hasStereo) {
                if (SNNameCitesEveryDescriptor(prepared, name) && !SNNameCitesTooManyDescriptors(prepared, name))
                    return true;
                named = false;
            }
        }
        if (!named) {
            name.clear();
            return false;
        }
        if (acidStereo && SNNameCitesTooManyDescriptors(prepared, name)) {
            // A word that cites the lone descriptor a second time (a carbothioamido prefix's).
            name.clear();
            return loneAcidStereo && NameFlatEsterWithAcidMarker(prepared, name);
        }
        if (acidStereo && SNNameCitesTooFewDescriptors(prepared, name)) {
            name.clear();
            return false;
        }
        // Unlike words with descriptors keep the older road, which cites words alike but for
        // their descriptors one by one ("2-((S)-2-ethylhexyl) 3-((S)-2-ethylhexyl)").
        if (groups == 1 || words == 1 || !hasStereo)
            return true;
        // Unlike words on an acid with descriptors: where the acid tells its groups apart, the
        // assembly cites each word at its O-locant ("5-ethyl 3-methyl (S)-...", "1-methyl
        // 20-((2E)-...-1-yl)"), which the older road does not write. Words with descriptors of
        // their own take it only one word a group: alike ones stay cited one by one.
        if (acidStereo && (!groupStereo || (words == groups && !FrontWordsAlikeButForDescriptors(name, words))) &&
            LocatedFrontWords(name, words))
            return true;
        name.clear();
        return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        // A lone descriptor in a prefix that a copy names without it ("a stereo descriptor that
        // the copy named for a prefix does not keep"): the flat name with the descriptor in front
        // of the acid's word.
        if (loneAcidStereo) {
            try {
                if (NameFlatEsterWithAcidMarker(prepared, name))
                    return true;
            } catch (const SNException& again) {
                if (again.m_code == 1240)
                    throw;
            }
            name.clear();
        }
        // The assembly does not name this ester (a group it has no prefix for, a peroxide ...):
        // the older roads do.
        return false;
    }
}

namespace {

// Whether the bond x-y is an aromatic bond of a six-membered ring, whose Kekule form the drawing
// chose.
bool InAromaticSixRingOfAcylCheck(const vrMolecule& mol, int x, int y)
{
    if (!vrIsBondDeloc(mol, SNFindBond(mol, x, y)))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int r = 0; r < rings->GetNumRings(); ++r)
        if (const vrSet& atoms = rings->GetRing(r).atoms; atoms.Count() == 6 && atoms.IsMem(x) && atoms.IsMem(y))
            return true;
    return false;
}

// Whether the molecule holds a group senior to a carboxamide that the amide road would only
// hand back: an ester, a free carboxylic acid, an acid of another element (sulfonic, arsonic
// ...), a thio acid or thioester; or, unless `lactonesPlain`, a lactone, which sulfonamides do
// not outrank here (a carboxamide or a hydrazide does: the ring is a ketone of its heterocycle).
bool SeniorToCarboxamideHeld(const vrMolecule& mol, bool ringCarbonsPlain, bool lactonesPlain)
{
    if (SNCarboxylicEsterOxygens(mol).Count() > 0 || SNHasFreeCarboxylicAcid(mol))
        return true;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = mol.GetAtom(a)->GetElement();
        if (e == 8 && !lactonesPlain && vrNatch(mol, a) == 2 && vrIsAtomInRing(mol, a))
            for (int k = 0; k < 2; ++k)
                if (const int c = vrAatch(mol, a, k); mol.GetAtom(c)->GetElement() == 6)
                    for (int j = 0; j < vrNatch(mol, c); ++j)
                        if (mol.GetAtom(vrAatch(mol, c, j))->GetElement() == 8 &&
                            SNBondOrder(mol, vrBatch(mol, c, j)) == 2)
                            return true;
        if (e == 6 || e == 7 || e == 8 || e == 1 || e == 9 || e == 17 || e == 35 || e == 53)
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int ex = mol.GetAtom(x)->GetElement();
            // An acid's hydroxy group, or its anion.
            if (ex == 8 && (snatoms::HydrogenCount(mol, x) > 0 || mol.GetAtom(x)->GetCharge() < 0)) {
                int heavy = 0;
                for (int j = 0; j < vrNatch(mol, x); ++j)
                    heavy += mol.GetAtom(vrAatch(mol, x, j))->GetElement() != 1 ? 1 : 0;
                if (heavy == 1)
                    return true;
            }
            // A sulfur on an acyl carbon; with `ringCarbonsPlain`, a ring carbon's double bond
            // (benzimidazol-2-yl) makes none. Nor does an aromatic six-membered ring's C=N, which
            // lies where the drawing's double bonds fall (a pyridin-2-yl sulfide).
            if (e == 16 && ex == 6 && !(ringCarbonsPlain && vrIsAtomInRing(mol, x)))
                for (int j = 0; j < vrNatch(mol, x); ++j)
                    if (const int y = vrAatch(mol, x, j); y != a && mol.GetAtom(y)->GetElement() != 6 &&
                        SNBondOrder(mol, vrBatch(mol, x, j)) == 2 && !InAromaticSixRingOfAcylCheck(mol, x, y))
                        return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// Whether two groups on the nitrogens of the amides at `centres` are alike but for their
// descriptors ("N1-((S)-sec-butyl)-N5-((R)-sec-butyl)"): the older roads cite those in the order
// of their locants.
bool NitrogenGroupsAlikeButForDescriptors(const vrMolecule& mol, const vrSet& centres)
{
    std::map<std::string, std::set<std::string>> byFlat;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c))
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int n = vrAatch(mol, c, k);
            if (ElementOf(mol, n) != 7 || SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
                continue;
            for (int j = 0; j < vrNatch(mol, n); ++j) {
                const int y = vrAatch(mol, n, j);
                if (y == c || ElementOf(mol, y) == 1)
                    continue;
                const vrSet group = vrPath_AA(mol, y, vrMakeSet(n));
                if (group.IsMem(c))
                    continue;
                // With the nitrogen, which keeps the group's centre beside it one.
                const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, group + vrMakeSet(n), {});
                if (!copy)
                    return true;
                byFlat[vrGetSmilesForMolecule_Priv(copy.get(), nullptr,
                                                   kvrSmilesCanonical | kvrSmilesNoDoubleBondStereo |
                                                       kvrSmilesNoTetrahedralStereo)]
                    .insert(vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical));
            }
        }
    return std::any_of(byFlat.begin(), byFlat.end(), [](const auto& entry) { return entry.second.size() > 1; });
}

}  // namespace

bool SNNameAmideByAssembly(const vrMolecule& prepared, std::string& name, int* amideGroups, int* onParent, bool routed,
                           bool hasStereo, molecularBaseType kind)
{
    // A sulfur on a ring carbon of a double bond (a thiazole's own, a benzimidazol-2-yl sulfide)
    // makes no thio acid, and the carboxamide or carbohydrazide stays senior (the hydrazide of a
    // thiazole-2-carboxylic acid with a sulfonyl group on its outer nitrogen has no other road).
    // Sulfonamides keep the stricter test: on such rings the older roads name them, with their
    // own prefix words ("2-methylpropan-2-yl", "(phenylmethyl)").
    return NameAmideByAssemblyOf(prepared, name, amideGroups, onParent, routed, hasStereo, kind,
                                 kind == baseTypeCarboxylicAmide || kind == baseTypeCarboxylicHydrazide);
}

namespace {

// SNNameAmideByAssembly; with `ringCarbonsPlain`, a sulfur on a ring carbon of a double bond
// (benzimidazol-2-yl) is no thioester's.
bool NameAmideByAssemblyOf(const vrMolecule& prepared, std::string& name, int* amideGroups, int* onParent, bool routed,
                           bool hasStereo, molecularBaseType kind, bool ringCarbonsPlain, vrSet* carried,
                           int* parentChain)
{
    // Most molecules hold no amide of the kind, and one beside a senior group is not named here:
    // the finder is not asked. Carboxamides are senior to sulfonamides.
    const bool sulfonamide = kind == baseTypeChalcogenAmide;
    const vrSet own = sulfonamide             ? SNSulfonamideSulfurs(prepared)
        : kind == baseTypeCarboxylicHydrazide ? SNCarbohydrazideCarbons(prepared)
                                              : SNCarboxamideCarbons(prepared);
    if (own.Count() == 0 || SeniorToCarboxamideHeld(prepared, ringCarbonsPlain, kind != baseTypeChalcogenAmide) ||
        (kind != baseTypeCarboxylicAmide && SNCarboxamideCarbons(prepared).Count() > 0))
        return false;
    const SNAmideGroupsFiled filed(kind);
    SNNamedObject root(prepared, &prepared, nullptr);
    int groups = 0;
    {
        SNNamedObjectFinder finder(&root, false);
        molecularBaseType chosen = baseTypeNone;
        std::vector<SNQueryMatch> matches;
        if (!finder.ChoosePrincipalGroup(chosen, matches) || chosen != kind)
            return false;
        groups = static_cast<int>(matches.size());
        if (amideGroups)
            *amideGroups = groups;
    }
    // On the road, several groups with descriptors are named only all on one parent that is no
    // multiplied one (its units' descriptors take the multiplicative roads' markers), and where no
    // two groups of their nitrogens are alike but for their descriptors.
    const bool severalWithStereo = routed && groups > 1 && hasStereo;
    if (severalWithStereo && NitrogenGroupsAlikeButForDescriptors(prepared, own))
        return false;
    // One labelled nitrogen of an amide group, the molecule's only label, is cited after the
    // name where the parent's one amide group holds it ("...pent-3-enamide-15N"); the rest is
    // checked on the molecule drawn without it. The reader puts that label on the parent's first
    // nitrogen: a ring parent that the amide hangs on must hold none
    // ("N-phenylpyridine-4-carboxamide-15N" would label the ring's).
    const vrSet labels = GetNonStandardIsotopes(prepared, 0);
    const int labelledNitrogen = [&] {
        const int n = labels.NextMem(-1);
        if (labels.Count() != 1 || ElementOf(prepared, n) != 7 || kind != baseTypeCarboxylicAmide)
            return -1;
        for (int k = 0; k < vrNatch(prepared, n); ++k)
            if (const int c = vrAatch(prepared, n, k); own.IsMem(c)) {
                const vrRingInfo* rings = vrGetRingInfo(prepared);
                for (int j = 0; rings && j < vrNatch(prepared, c); ++j) {
                    const int block = rings->GetAtomsRBlock(vrAatch(prepared, c, j));
                    if (block < 0)
                        continue;
                    const vrSet ring = rings->GetRBlocksAtoms(block);
                    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
                        if (ElementOf(prepared, a) == 7)
                            return -1;
                }
                return n;
            }
        return -1;
    }();
    // Other labels are cited by the words that hold them, as the general assembly cites them.
    const bool citeLabels = labelledNitrogen < 0 && !labels.IsEmpty();
    std::optional<SNIsotopeDescriptorsCited> labelsCited;
    if (citeLabels)
        labelsCited.emplace(root);
    if (labelledNitrogen >= 0) {
        vrMolecule plain(prepared);
        plain.GetAtom(labelledNitrogen)->SetMassNumber(0);
        plain.Modified();
        SNNamedObject plainRoot(plain, &plain, nullptr);
        SNRefuseUnsupported(plainRoot);
    } else {
        SNRefuseUnsupported(root, citeLabels);
    }
    if (labelledNitrogen >= 0) {
        root.Initialize();
        const SNParentHydride& parent = root.GetParentBaseChain();
        const auto* group = parent.GetPrincipalGroup();
        if (!parent.GetDuplicateChains().empty() || !group || group->GetNumMatches() != 1 ||
            !group->GetMatches().front().IsMem(labelledNitrogen))
            ThrowSNUnsupported("an isotope label in this position");
    }
    if (onParent || carried || parentChain || (routed && groups > 1)) {
        root.Initialize();
        // A multiplied parent carries the groups on each of its units.
        const SNParentHydride& parent = root.GetParentBaseChain();
        std::vector<const SNParentHydride*> units = {&parent};
        units.insert(units.end(), parent.GetDuplicateChains().begin(), parent.GetDuplicateChains().end());
        int count = 0;
        for (const SNParentHydride* unit : units)
            if (const auto* group = unit->GetPrincipalGroup()) {
                count += group->GetNumMatches();
                if (carried)
                    // A match holds the group's heteroatoms; its centre is the amide carbon or
                    // sulfur bonded to them.
                    for (const vrSet& match : group->GetMatches())
                        for (int c = own.NextMem(-1); c >= 0; c = own.NextMem(c))
                            for (int k = 0; k < vrNatch(prepared, c) && !match.IsMem(c); ++k)
                                if (match.IsMem(vrAatch(prepared, c, k)))
                                    carried->SetMem(c);
            }
        if (onParent)
            *onParent = count;
        if (parentChain)
            *parentChain = parent.IsRing() ? -1 : parent.GetChainAtoms().Count();
        if (severalWithStereo && !parent.GetDuplicateChains().empty())
            return false;
        // Sulfonamides the parent does not carry are its sulfonylamino or sulfamoyl prefixes
        // ("4-((methanesulfonyl)amino)benzene-1-sulfonamide"), which no other road names.
        if (routed && count != groups && !(kind == baseTypeChalcogenAmide && count > 0))
            return false;
    }
    std::string text = root.GetStructureName(false, nullptr, nullptr, nullptr);
    if (citeLabels && !SNIsotopeLabelsCited(root)) {
        // Named once more with the prefixes citing their own labels ("(methanesulfonyl-35S)").
        root.Destroy(true);
        const SNSubstituentIsotopesCited prefixes;
        text = root.GetStructureName(false, nullptr, nullptr, nullptr);
        if (!SNIsotopeLabelsCited(root) && !SNCiteLonePrefixAtomLabels(prepared, text)) {
            StopOnAmideLabel(prepared);
            ThrowSNUnsupported("an isotope label in this position");
        }
    }
    root.CheckNameCharacters(text);
    // The nuclide follows the amide's class word ending the name, where the reader puts it on
    // that amide's nitrogen.
    if (labelledNitrogen >= 0) {
        if (!EndsWith(text, "amide"))
            ThrowSNUnsupported("an isotope label in this position");
        text += "-" + GetNuclideText(7, prepared.GetAtom(labelledNitrogen)->GetMassNumber());
        if (!SNRoadNameCitesEveryLabel(prepared, text))
            ThrowSNUnsupported("an isotope label in this position");
    } else if (!labels.IsEmpty() && !SNRoadNameCitesEveryLabel(prepared, text)) {
        // A word cites a label twice, or where the reader does not put it: the label stops the
        // road, which the refusal says rather than the older roads' general one.
        StopOnAmideLabel(prepared);
        ThrowSNUnsupported("an isotope label in this position");
    }
    name = std::move(text);
    return true;
}

}  // namespace

namespace {

// Whether an N-substituted carboxamide's acyl carbon has a bare amino group on the carbon beside
// it, as an amino acid's amide has. The bare amide of an amino acid keeps its retained word
// ("glycinamide"); a bare amide of no amino acid (asparagine's side chain) is no such word.
bool AlphaAminoGroupOnCarboxamide(const vrMolecule& mol)
{
    // Most molecules hold no primary amine: the amides are not sought.
    bool amine = false;
    for (int n = 0; n < mol.GetNA() && !amine; ++n)
        amine = ElementOf(mol, n) == 7 && snatoms::HeavyNeighbourCount(mol, n) == 1 && ChargeOf(mol, n) == 0;
    if (!amine)
        return false;
    auto alphaAmino = [&](int c) {
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int f = vrAatch(mol, c, k); ElementOf(mol, f) == 6)
                for (int j = 0; j < vrNatch(mol, f); ++j)
                    if (const int n = vrAatch(mol, f, j); ElementOf(mol, n) == 7 && ChargeOf(mol, n) == 0 &&
                        !vrIsAtomInRing(mol, n) && snatoms::HeavyNeighbourCount(mol, n) == 1)
                        return true;
        return false;
    };
    const vrSet carbons = SNCarboxamideCarbons(mol);
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int amide = vrAatch(mol, c, k);
                ElementOf(mol, amide) == 7 && snatoms::HeavyNeighbourCount(mol, amide) == 1 && alphaAmino(c))
                return false;
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
        if (alphaAmino(c))
            return true;
    return false;
}

}  // namespace

namespace {

// Whether a carboxamide's nitrogen holds a carbon besides its acyl carbon (a peptide bond's).
bool AmideNitrogenOnCarbon(const vrMolecule& mol)
{
    const vrSet carbons = SNCarboxamideCarbons(mol);
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c))
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int n = vrAatch(mol, c, k); ElementOf(mol, n) == 7)
                for (int j = 0; j < vrNatch(mol, n); ++j)
                    if (const int x = vrAatch(mol, n, j); x != c && ElementOf(mol, x) == 6)
                        return true;
    return false;
}

// Whether the older road names the molecule's amides as one multiplied unit ("N,N'-(2-nitro-
// 1,4-phenylene)diacetamide", "3,3'-oxydipropanamide"): units alike by their words, which the
// molecule's symmetry need not make alike. Asked of the molecule drawn flat, as the units'
// descriptors are cited within them.
bool AmidesMultipliedByOlderRoad(const vrMolecule& prepared, bool hasStereo)
{
    // Units alike by the molecule's symmetry, or but for the geometry of their double bonds,
    // are tried as one multiplied parent by the later roads.
    // The two acyl carbons of an imide of alike acids share their nitrogen: one is the other's
    // N-acyl prefix, no unit of a multiplied parent ("N-acetylacetamide").
    for (const vrSet& centres :
         {SNCarboxamideCarbons(prepared), SNSulfonamideSulfurs(prepared), SNCarbohydrazideCarbons(prepared)})
        if (centres.Count() > 1)
            for (const vrSet& orbit :
                 AlikeCentreOrbits(prepared, centres, vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo))
                if (!ImideOfAlikeAcids(prepared, orbit))
                    return true;
    const std::unique_ptr<vrMolecule> flat = hasStereo ? SNWithoutStereo(prepared) : nullptr;
    const vrMolecule& mol = flat ? *flat : prepared;
    std::vector<Acyl> acyls;
    if (!FindAcyls(mol, acyls) || acyls.size() < 2 ||
        std::any_of(acyls.begin(), acyls.end(), [](const Acyl& a) { return a.kind != Kind::Amide; }))
        return false;
    try {
        std::string unused;
        return MultipliedAmideName(mol, acyls, unused) || AcidSideMultipliedAmideName(mol, acyls, unused);
    } catch (const SNException& e) {
        // Units of a multiplied form whose link has no name here ("...-NH-CH2-..." read
        // differently from its two sides): the older road's refusal stands.
        if (e.m_code == 1240)
            throw;
        return true;
    }
}

// Whether the molecule holds a carboxamide beside another amide (a carboxamide or a
// sulfonamide) and, drawn flat, is named by the amides' assembly: its residues' amides are
// then no peptide's.
bool AcylatedResidueAmideNamedFlat(const vrMolecule& prepared)
{
    const int carboxamides = SNCarboxamideCarbons(prepared).Count();
    if (carboxamides == 0 || carboxamides + SNSulfonamideSulfurs(prepared).Count() < 2)
        return false;
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string unused;
    return SNNameOneAmideByAssembly(*flat, unused, false);
}

// Several amides of one kind not all on one parent, named by the assembly before the older road:
// the finder chooses the parent by the seniority rules (a ring's heteroatoms and size, the
// chain's length, the number of prefixes, their locants, their alphabetical order), where the
// older road takes the acid on a ring, else the longest chain, and weighs nothing further.
// Alike units the older road multiplies stay with it.
bool NameAmidesOnUnlikeParents(const vrMolecule& prepared, std::string& name, bool hasStereo)
{
    std::string text;
    std::string stop;
    try {
        if (!NameAmidesOnSeveralParents(prepared, text, stop, hasStereo) ||
            (hasStereo && !SNNameCitesEveryDescriptor(prepared, text)) ||
            AmidesMultipliedByOlderRoad(prepared, hasStereo))
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    name = std::move(text);
    return true;
}

}  // namespace

namespace {

// An open-chain amidine beside a sulfonamide or a carbohydrazide (`kind`), kinds below the
// carboxamides, named by the amidine's road with the other group as its prefix. With descriptors
// the molecule drawn flat must come to that road, and the road beside stereo elements must cite
// them all; false where the amidine's road does not name it.
bool AmidineNamesBesideJuniorAmide(const vrMolecule& prepared, bool hasStereo, molecularBaseType kind,
                                   std::string& name)
{
    // An acid, an ester or an acid of another element outranks both.
    const vrSet junior =
        kind == baseTypeChalcogenAmide ? SNSulfonamideSulfurs(prepared) : SNCarbohydrazideCarbons(prepared);
    if (junior.Count() == 0 || SeniorToCarboxamideHeld(prepared, true, true))
        return false;
    bool amidine = false;
    for (int c = 0; c < prepared.GetNA() && !amidine; ++c)
        amidine = SNIsAcyclicAmidineCarbon(prepared, c);
    if (!amidine)
        return false;
    try {
        std::string text;
        if (!hasStereo) {
            if (SNNameAmidine(prepared, name) && EndsWith(name, "imidamide"))
                return true;
            name.clear();
            return false;
        }
        const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
        if (!SNNameAmidine(*flat, text) || !EndsWith(text, "imidamide"))
            return false;
        if (SNNameAmidineBesideStereo(prepared, name) && SNNameCitesEveryDescriptor(prepared, name))
            return true;
        // Lone centres stand in front of the flat name; an E or Z there would be read as the
        // amidine's own C=N.
        name = SNPlaceLoneStereoMarker(prepared, *flat, text);
        const std::string front = !name.empty() && name.front() == '(' ? name.substr(0, name.find(")-") + 1) : "";
        if (front.find("<i>E</i>") == std::string::npos && front.find("<i>Z</i>") == std::string::npos &&
            SNNameCitesEveryDescriptor(prepared, name))
            return true;
        name.clear();
        return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

}  // namespace

namespace {

// Whether a urea, thiourea, guanidine or semicarbazide carbon, kinds above the carbohydrazides,
// stands apart from bare ones (SNCarbonAmideSeniorToHydrazides): that parent's road names the
// molecule with their hydrazinecarbonyl prefixes.
bool CarbonAmideApartFromHydrazides(const vrMolecule& prepared)
{
    for (int c = 0; c < prepared.GetNA(); ++c)
        if (SNCarbonAmideSeniorToHydrazides(prepared, c))
            return true;
    return false;
}

}  // namespace

bool SNNameOneAmideByAssembly(const vrMolecule& prepared, std::string& name, bool hasStereo)
{
    if (g_amideRoadDepth == 0)
        g_amideLabelStop = {};
    struct Depth {
        Depth() { ++g_amideRoadDepth; }
        ~Depth() { --g_amideRoadDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } const depth;
    try {
        // The older roads cite the groups of several amide nitrogens that differ by their
        // descriptors in the order of their locants: the older roads name them. A carboxamide
        // word without its linking syllable ("-dicarbamide") is handed back too.
        // Carboxamides are senior to sulfonamides: a molecule of both is not tried as the latter.
        for (const molecularBaseType kind :
             {baseTypeCarboxylicAmide, baseTypeChalcogenAmide, baseTypeCarboxylicHydrazide}) {
            // A carboximidamide outranks a sulfonamide and a carbohydrazide: where the amidine's
            // road names the molecule drawn flat, the other is its prefix ("4-sulfamoylbenzene-1-
            // carboximidamide", "4-(hydrazinecarbonyl)benzene-1-carboximidamide").
            if (kind != baseTypeCarboxylicAmide && AmidineNamesBesideJuniorAmide(prepared, hasStereo, kind, name))
                return true;
            // A urea, guanidine or semicarbazide outranks a carbohydrazide: the road of that
            // parent names the molecule with the hydrazide as its prefix
            // ("(4-(hydrazinecarbonyl)phenyl)urea").
            if (kind == baseTypeCarboxylicHydrazide && CarbonAmideApartFromHydrazides(prepared))
                continue;
            int groups = 0, onParent = -1;
            if (SNNameAmideByAssembly(prepared, name, &groups, &onParent, true, hasStereo, kind)) {
                // Several groups with descriptors: the assembly's name must cite them all.
                if (name.find("carbamide") == std::string::npos &&
                    (!hasStereo || groups < 2 || SNNameCitesEveryDescriptor(prepared, name)))
                    return true;
                name.clear();
                return false;
            }
            // Groups the parent does not all carry (or, with descriptors, several groups, and amides of
            // residues, which the finder files only once the molecule drawn flat is named so).
            if (((groups > 1 && onParent != groups) ||
                 (hasStereo && groups == 0 && kind == baseTypeCarboxylicAmide &&
                  SNCarboxamideCarbons(prepared).Count() > 1)) &&
                NameAmidesOnUnlikeParents(prepared, name, hasStereo))
                return true;
        }
        // An amide whose acid reads as an amino acid is not filed while amino-acid words are on;
        // its name is the systematic one the older roads write ("2-amino-N-phenylethanamide"),
        // drawn with descriptors too ("(S)-2-amino-N-hydroxypropanamide").
        // Several such amides not all on the parent, none a residue's peptide bond, are named on
        // unlike parents as above
        // ("2-amino-3-(2-(2-amino-3-(hydroxyamino)-3-oxopropyl)cyclohexyl)-N-hydroxypropanamide").
        if (AlphaAminoGroupOnCarboxamide(prepared)) {
            const SNAminoAcidWordsOff residuesAsAcids;
            if (SNNameAmideByAssembly(prepared, name, nullptr, nullptr, true, hasStereo, baseTypeCarboxylicAmide) &&
                name.find("carbamide") == std::string::npos)
                return true;
            int groups = 0, onParent = -1;
            std::string counted;
            if (!SNNameAmideByAssembly(prepared, counted, &groups, &onParent, true, hasStereo,
                                       baseTypeCarboxylicAmide) &&
                groups > 1 && onParent != groups && !AmideNitrogenOnCarbon(prepared) &&
                NameAmidesOnUnlikeParents(prepared, name, hasStereo))
                return true;
        }
        // So is the amide of a residue whose nitrogen holds an acyl or sulfonyl group, drawn with
        // descriptors, which no peptide names: as drawn flat, each descriptor at its own word.
        if (hasStereo && AcylatedResidueAmideNamedFlat(prepared)) {
            const SNAminoAcidWordsOff residuesAsAcids;
            if (SNNameAmideByAssembly(prepared, name, nullptr, nullptr, true, hasStereo, baseTypeCarboxylicAmide) &&
                name.find("carbamide") == std::string::npos && SNNameCitesEveryDescriptor(prepared, name))
                return true;
        }
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        // The assembly does not name this amide (a group it has no prefix for ...): the older
        // roads do.
    }
    name.clear();
    return false;
}

namespace {

// principalCarbon, when not -1, is the acyl carbon of the one ester that names the molecule.
// The first name in order of those each ester gives as the one that names the molecule, or "";
// with `skipRefused`, an ester whose group has no name is passed over.
std::string FirstNameOverEsters(const vrMolecule& prepared, const std::vector<Acyl>& acyls, bool carryStereo,
                                bool skipRefused)
{
    std::string best;
    for (const Acyl& acyl : acyls) {
        std::string candidate;
        try {
            if (!NameAcidDerivative(prepared, candidate, carryStereo, acyl.carbon))
                continue;
        } catch (const SNException& e) {
            if (!skipRefused || e.m_code == 1240)
                throw;
            // This ester's group has no name; another may.
            continue;
        }
        if (best.empty() || candidate < best)
            best = candidate;
    }
    return best;
}

// Amides of one acid word whose nitrogens one group joins (an acylguanidine's carbon) are no
// derivatives of one polyacid: the one amide whose nitrogen holds the most groups names the
// molecule, its N-prefixes the most, the others prefixes of its nitrogen's groups
// ("N-(acetamido(imino)methyl)-N-methylacetamide"). "" where no one amide holds the most (alike
// units may call for a multiplied name) or it names nothing.
std::string NameOverJoinedAmides(const vrMolecule& prepared, const std::vector<Acyl>& acyls, bool carryStereo)
{
    if (acyls.size() < 2 ||
        std::any_of(acyls.begin(), acyls.end(), [](const Acyl& acyl) { return acyl.kind != Kind::Amide; }))
        return {};
    try {
        if (!EstersOfOneAcidWord(prepared, acyls))
            return {};
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        // An acid copy without a name: the caller's refusal stands.
        return {};
    }
    int most = 0;
    for (const Acyl& acyl : acyls)
        most = std::max(most, snatoms::HeavyNeighbourCount(prepared, acyl.link));
    std::vector<Acyl> senior;
    for (const Acyl& acyl : acyls)
        if (snatoms::HeavyNeighbourCount(prepared, acyl.link) == most)
            senior.push_back(acyl);
    if (senior.size() != 1)
        return {};
    const std::string name = FirstNameOverEsters(prepared, senior, carryStereo, true);
    return carryStereo && !SNNameCitesEveryDescriptor(prepared, name) ? std::string() : name;
}

// Of the names each ester gives with descriptors, the one whose ester gives the first name drawn
// flat (then the first in order), so that the isomer keeps its flat name's choice; each cites
// every descriptor. "" where none does.
std::string FirstNameOverEstersAsFlat(const vrMolecule& prepared, const std::vector<Acyl>& acyls)
{
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    std::string bestFlat, best;
    for (const Acyl& acyl : acyls) {
        std::string flatName, candidate;
        try {
            if (!NameAcidDerivative(*flat, flatName, false, acyl.carbon) ||
                !NameAcidDerivative(prepared, candidate, true, acyl.carbon) ||
                !SNNameCitesEveryDescriptor(prepared, candidate))
                continue;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        if (best.empty() || flatName < bestFlat || (flatName == bestFlat && candidate < best)) {
            bestFlat = std::move(flatName);
            best = std::move(candidate);
        }
    }
    return best;
}

// The end of an acid word's marker of one descriptor without a locant ("(<i>Z</i>)-"), which no
// choice of numbering changes; 0 where it has none.
size_t UnlocatedAcidMarkerEnd(const std::string& acidWord)
{
    const size_t close = acidWord.rfind('(', 0) == 0 ? acidWord.find(")-") : std::string::npos;
    if (close == std::string::npos || acidWord.find_first_of("0123456789,", 1) < close)
        return 0;
    return close + 2;
}

// Ester group words that differ only by their descriptors, each opened by the locant of its acid
// group in the acid word ("1-((<i>R</i>)-butan-2-yl) 4-((<i>S</i>)-butan-2-yl) butanedioate"):
// the words in alphabetical order (alike ones by locant), and of the acid's equal numberings the
// one that gives the lowest locants to the groups in alphabetical order, (R) before (S); `compoundWords` are enclosed.
// With `counted`, a word on several acid groups is cited once with its count and all their
// locants ("1,1-diethyl 3-methyl propane-1,1,3-tricarboxylate"), two of which may be one atom's.
// "" where an acid group has no plain number of its own.
std::string LocatedEsterWordsOfAlikeGroups(const vrMolecule& acid, const std::vector<int>& molToAcid,
                                           const std::vector<Acyl>& acyls, const std::vector<int>& wordLinks,
                                           const std::vector<std::string>& words,
                                           const std::set<std::string>& compoundWords, bool counted = false,
                                           bool oneNumbering = false)
{
    SNNamedObject root(acid, &acid, nullptr);
    root.GetStructureName(false, nullptr, nullptr, nullptr);
    const SNParentHydride& parent = root.GetParentBaseChain();
    const vrSet& chain = parent.GetChainAtoms();
    // The atom whose number locates each word: the acid carbon, or the chain atom it sits on.
    std::vector<int> located;
    for (const int link : wordLinks) {
        const auto acyl = std::find_if(acyls.begin(), acyls.end(), [&](const Acyl& a) { return a.link == link; });
        if (acyl == acyls.end())
            return {};
        int atom = molToAcid[static_cast<size_t>(acyl->carbon)];
        if (!chain.IsMem(atom)) {
            int onChain = -1;
            for (int k = 0; k < vrNatch(acid, atom); ++k)
                if (chain.IsMem(vrAatch(acid, atom, k)))
                    onChain = onChain < 0 ? vrAatch(acid, atom, k) : -2;
            atom = onChain;
        }
        if (atom < 0)
            return {};
        located.push_back(atom);
    }
    std::vector<size_t> order(words.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::string best;
    std::vector<int> bestLocants;
    // Descriptors the acid word cites at its own locants hold only where its numbering is the one.
    if (oneNumbering && parent.GetNumberingChoices().size() != 1)
        return {};
    for (const SNHydrideNumberingChoice& choice : parent.GetNumberingChoices()) {
        std::vector<int> numbers;
        for (const int atom : located) {
            const std::string text = choice.GetAtomLocant(parent, atom).Get();
            if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
                return {};
            numbers.push_back(std::stoi(text));
        }
        // No two groups at one number (two on one acid carbon cannot be told apart), but for one
        // counted word's, which need no telling apart.
        if (!counted && std::set<int>(numbers.begin(), numbers.end()).size() != numbers.size())
            return {};
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return std::tuple(SNLettersOfCompoundPrefix(StripStereoDescriptorsOfPrefix(words[a])), words[a],
                              numbers[a]) <
                std::tuple(SNLettersOfCompoundPrefix(StripStereoDescriptorsOfPrefix(words[b])), words[b], numbers[b]);
        });
        std::vector<int> cited;
        for (const size_t i : order)
            cited.push_back(numbers[i]);
        // Words alike but for their descriptors stand in the order of their locants.
        std::vector<size_t> written = order;
        std::stable_sort(written.begin(), written.end(), [&](size_t a, size_t b) {
            return std::pair(SNLettersOfCompoundPrefix(StripStereoDescriptorsOfPrefix(words[a])), numbers[a]) <
                std::pair(SNLettersOfCompoundPrefix(StripStereoDescriptorsOfPrefix(words[b])), numbers[b]);
        });
        std::string text;
        for (size_t k = 0; k < written.size();) {
            const size_t i = written[k];
            std::string numbersText = std::to_string(numbers[i]);
            int count = 1;
            for (++k; counted && k < written.size() && words[written[k]] == words[i]; ++k, ++count)
                numbersText += "," + std::to_string(numbers[written[k]]);
            // A leading italic descriptor needs no marks: "1-<i>tert</i>-butyl".
            const std::string word = WhollyEnclosed(words[i]) ? words[i]
                : compoundWords.count(words[i])               ? "(" + words[i] + ")"
                : SNNeedsEnclosing(words[i])                  ? "(" + words[i] + ")"
                                                              : words[i];
            const std::string multiplier = count == 1 ? std::string()
                : word.front() == '('                 ? GetKisMultiplicityPrefix(count)
                                      : GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "");
            text += (text.empty() ? "" : " ") + numbersText + "-" + multiplier + word;
        }
        if (best.empty() || cited < bestLocants) {
            best = text;
            bestLocants = cited;
        }
    }
    return best;
}

// Whether the text is a non-empty list of plain locants ("3", "1,4").
bool HaloOxoLocantText(const std::string& text)
{
    return !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == ','; });
}

// Two acid halides on unlike acids, as on a ring and on a chain beside it: the halide of the acid
// that names the diacid names the molecule, the other is a halo and an oxo prefix of the chain it
// ends ("3-(2-chloro-2-oxoethyl)benzoyl chloride"). The copy with an aldehyde in the other's
// place is named ("3-(2-oxoethyl)benzoic acid"); where that oxo group is its lone prefix, the
// halogen is cited beside it. Empty where the molecule is not of that form.
std::string HalideWithHaloOxoPrefix(const vrMolecule& mol, const vrMolecule& diacid, const std::vector<Acyl>& acyls)
{
    static const std::map<int, std::pair<std::string, std::string>> halogens = {{9, {"fluoro", "fluoride"}},
                                                                                {17, {"chloro", "chloride"}},
                                                                                {35, {"bromo", "bromide"}},
                                                                                {53, {"iodo", "iodide"}}};
    if (acyls.size() != 2 || acyls[0].kind != Kind::Halide || acyls[1].kind != Kind::Halide ||
        !halogens.count(ElementOf(mol, acyls[0].link)) || !halogens.count(ElementOf(mol, acyls[1].link)))
        return {};
    // The parent word of an acid's name: "benzo" of "3-(carboxymethyl)benzoic acid".
    auto parentWord = [](const std::string& acid) {
        const std::string body = acid.substr(0, acid.size() - std::string("ic acid").size());
        const size_t from = body.find_last_of("-) ");
        return body.substr(from == std::string::npos ? 0 : from + 1);
    };
    const std::string polyacid = SNNameCopy(diacid, false);
    if (!EndsWith(polyacid, "ic acid"))
        return {};
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string found;
    for (size_t i = 0; i < 2; ++i) {
        const Acyl& senior = acyls[i];
        const Acyl& other = acyls[1 - i];
        std::string standIn;
        try {
            standIn = SNNameChangedCopy(mol, all - OneAtom(other.link), {{senior.link, 8}}, false);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        if (!EndsWith(standIn, "ic acid") || parentWord(standIn) != parentWord(polyacid))
            continue;
        // "L-(M-oxoalkyl)" and then the bare acid: one prefix, its oxo group its only group.
        const size_t open = standIn.find("-(");
        const size_t close = standIn.find(')');
        if (open == std::string::npos || close == std::string::npos || close < open ||
            !HaloOxoLocantText(standIn.substr(0, open)) || standIn.find_first_of("(", open + 2) < close ||
            standIn.find_first_of("()", close + 1) != std::string::npos)
            continue;
        const std::string inner = standIn.substr(open + 2, close - open - 2);
        const size_t oxo = inner.find("-oxo");
        if (oxo == std::string::npos || oxo == 0 || !HaloOxoLocantText(inner.substr(0, oxo)) ||
            inner.substr(0, oxo).find(',') != std::string::npos)
            continue;
        const std::string stem = inner.substr(oxo + 4);
        if (!EndsWith(stem, "yl") ||
            !std::all_of(stem.begin(), stem.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }))
            continue;
        // The bare acid after it: no locant but that of a ring's acid group ("thiophene-2-carboxylic acid").
        const std::string rest = standIn.substr(close + 1);
        const size_t dash = rest.find('-');
        const bool ringAcid = dash != std::string::npos && dash > 0 && EndsWith(rest, "-carboxylic acid") &&
            HaloOxoLocantText(rest.substr(dash + 1, rest.size() - dash - 1 - std::string("-carboxylic acid").size()));
        if ((dash != std::string::npos && !ringAcid) ||
            std::any_of(rest.begin(), rest.begin() + (dash == std::string::npos ? 0 : static_cast<long>(dash)),
                        [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        const std::string locant = inner.substr(0, oxo);
        const std::string& prefix = halogens.at(ElementOf(mol, other.link)).first;
        const std::string acid =
            standIn.substr(0, open + 2) + locant + "-" + prefix + "-" + locant + "-oxo" + stem + ")" + rest;
        const std::string acyl = DerivedWord(acid, Kind::Halide);
        if (acyl.empty())
            continue;
        const std::string candidate = acyl + " " + halogens.at(ElementOf(mol, senior.link)).second;
        if (!found.empty() && candidate != found)
            return {};
        found = candidate;
    }
    return found;
}

// Whether an acid word cites descriptors or a retained configuration of its own ("(2<i>R</i>)-",
// "<i>L</i>-"), which located ester words in front would have to be told apart from.
bool AcidWordCitesDescriptors(const std::string& word)
{
    for (size_t at = word.find("<i>"); at != std::string::npos; at = word.find("<i>", at + 1)) {
        const size_t close = word.find("</i>", at);
        if (close == std::string::npos)
            return true;
        const std::string letters = word.substr(at + 3, close - at - 3);
        if (letters.size() <= 2 && letters.find_first_not_of("RSrsEZDL") == std::string::npos)
            return true;
    }
    return false;
}

// Whether two unlike ester words stand on acid groups that the acid's symmetry does not
// exchange, so that their locants tell which group carries which.
bool UnlikeEsterWordsOnUnlikeGroups(const vrMolecule& acid, const std::vector<int>& molToAcid,
                                    const std::vector<std::string>& words, const std::vector<int>& wordLinks)
{
    const vrSymmetry* symmetry = acid.GetSymmetry(8, 0);
    if (!symmetry)
        return false;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            if (words[i] == words[j])
                continue;
            const int first = molToAcid[static_cast<size_t>(wordLinks[i])];
            const int second = molToAcid[static_cast<size_t>(wordLinks[j])];
            if (first < 0 || second < 0)
                return false;
            if (!symmetry->AtomsEquivalentTo(first).IsMem(second))
                return true;
        }
    return false;
}

// The full assembly's name of `named` with one kind of its groups filed; `acid`, the copy with
// every link turned into the acid's hydroxy oxygen, stands in for it in the checks on groups
// the assembly has no prefix for, as the acid is what the derivative's name is built on. ""
// where the finder takes another kind (an amino acid's groups are not filed) or a label is drawn
// (the acid's own name places it before the derivative's word: "acetyl-2,2,2-d3 chloride").
std::string NameWithKindFiled(const vrMolecule& named, const vrMolecule& acid, molecularBaseType kind)
{
    if (!GetNonStandardIsotopes(named, 0).IsEmpty())
        return {};
    {
        SNNamedObject acidRoot(acid, &acid, nullptr);
        SNRefuseUnsupported(acidRoot);
    }
    const SNAmideGroupsFiled filed(kind);
    SNNamedObject root(named, &named, nullptr);
    {
        SNNamedObjectFinder finder(&root, false);
        molecularBaseType chosen = baseTypeNone;
        std::vector<SNQueryMatch> matches;
        if (!finder.ChoosePrincipalGroup(chosen, matches) || chosen != kind)
            return {};
    }
    std::string text = root.GetStructureName(false, nullptr, nullptr, nullptr);
    root.CheckNameCharacters(text);
    return text;
}

// Acid halides and acyl azides named by the full assembly with their kind filed: the acyl word,
// then the class words of the halogens or azides ("acetyl chloride", "butanedioyl dichloride",
// "benzoyl azide"). With descriptors, the name must cite every one. "" where the assembly hands
// the molecule back.
std::string AcidHalideByAssembly(const vrMolecule& mol, const vrMolecule& acid, const std::vector<Acyl>& acyls,
                                 bool carryStereo)
{
    const bool azides = AcylAzideLinkNitrogen(mol, acyls.front().link);
    // Azides beside halides, and halides of unlike halogens, rank apart, the junior ones becoming
    // acyl prefixes the assembly has no word for: the acid's own acyl word takes them.
    for (const Acyl& acyl : acyls)
        if (AcylAzideLinkNitrogen(mol, acyl.link) != azides ||
            ElementOf(mol, acyl.link) != ElementOf(mol, acyls.front().link))
            return {};
    std::string text =
        NameWithKindFiled(mol, acid, azides ? baseTypeCarboxylicPseudoHalide : baseTypeCarboxylicAcidHalide);
    if (carryStereo && !text.empty() && !SNNameCitesEveryDescriptor(mol, text))
        ThrowSNUnsupported(kUnsupported);
    return text;
}

// A carboxylate anion, no ester group among its acid groups: the anion named by the full
// assembly with the carboxylate anions filed ("acetate", "succinate"); the counter-ions in
// `metals` are left out. The anion outranks amides beside it, which are its carbamoyl prefixes
// as beside a free acid ("4-carbamoylbenzoate"). With descriptors, the name must cite every one
// ("(S)-2-chloropropanoate"). "" where the assembly hands the anion back.
std::string CarboxylateSaltByAssembly(const vrMolecule& mol, const vrMolecule& acid, const vrSet& metals,
                                      bool carryStereo)
{
    vrSet anionAtoms;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!metals.IsMem(a))
            anionAtoms.SetMem(a);
    struct SeniorAnion {
        const vrMolecule* before;
        ~SeniorAnion() { SNSwapRingCarboxylateParent(before); }
    } const senior{SNSwapRingCarboxylateParent(&mol)};
    const std::string word = NameWithKindFiled(*SNChangedCopy(mol, anionAtoms, {}), acid, baseTypeCarboxylicAcidAnion);
    if (carryStereo && !word.empty() && !SNNameCitesEveryDescriptor(mol, word))
        ThrowSNUnsupported(kUnsupported);
    return word;
}

// The refusal of a charge other than the carboxylates and their counter-ions: the group that
// holds it, for the kinds met beside esters and amides ("a nitrooxy group", "a sulfur acid anion"),
// else the charged element.
std::string OtherChargeRefusal(const vrMolecule& mol, int atom)
{
    // A charged oxygen or sulfur on one atom stands for that atom's group.
    const int centre =
        ChargeOf(mol, atom) < 0 && (ElementOf(mol, atom) == 8 || ElementOf(mol, atom) == 16) && vrNatch(mol, atom) == 1
        ? vrAatch(mol, atom, 0)
        : atom;
    const int element = ElementOf(mol, centre);
    std::string what = "a charged atom";
    if (element == 7 && ChargeOf(mol, centre) == 1) {
        bool toCarbon = false, esterOxygen = false;
        for (int k = 0; k < vrNatch(mol, centre); ++k) {
            const int x = vrAatch(mol, centre, k);
            const int order = SNBondOrder(mol, vrBatch(mol, centre, k));
            toCarbon = toCarbon || (ElementOf(mol, x) == 6 && order == 2);
            esterOxygen =
                esterOxygen || (ElementOf(mol, x) == 8 && order == 1 && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 2);
        }
        if (esterOxygen)
            what = toCarbon ? "a nitronic ester group" : "a nitrooxy group";
    } else if (centre != atom && element == 16)
        what = "a sulfur acid anion";
    else if (centre != atom && element == 15)
        what = "a phosphorus acid anion";
    else if (centre != atom && element == 6)
        what = "an alcoholate, enolate or imidate anion";
    else if (centre == atom && element != 7)
        what = "a charged " + GetElementName(element) + " atom";
    return what + " " + kOtherCharge;
}

// Carboxylate anions beside ester groups of the same molecule, amides perhaps among them, with
// no free acid group, no other charge and one alkali metal or ammonium cation for each anion, if
// any: the anion outranks the esters and amides, which are its prefixes ("4-ethoxy-4-oxobutanoate",
// "3-ethoxy-3-oxopropanoate", "4-(ethoxycarbonyl)benzoate"). False where the molecule is of
// another kind or the assembly gives no name; the acid-derivative road then refuses it as before.
// The assembly's refusals pass.
bool HalfEsterSaltByAssembly(const vrMolecule& mol, const std::vector<Acyl>& acyls, const vrSet& metals, int metalTotal,
                             bool carryStereo, std::string& name)
{
    int anions = 0, esters = 0, amides = 0;
    vrSet links;
    for (const Acyl& acyl : acyls) {
        anions += acyl.kind == Kind::Anion;
        esters += acyl.kind == Kind::Ester;
        amides += acyl.kind == Kind::Amide;
        if (acyl.kind == Kind::Anion)
            links.SetMem(acyl.link);
    }
    if (anions == 0 || esters == 0 || anions + esters + amides != static_cast<int>(acyls.size()) ||
        SNHasFreeCarboxylicAcid(mol))
        return false;
    if (metalTotal != 0 && metalTotal != anions)
        return false;
    vrSet kept;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (metals.IsMem(a))
            continue;
        if (ChargeOf(mol, a) != 0 && !links.IsMem(a) && !SNInChargeSeparatedGroup(mol, a))
            return false;
        kept.SetMem(a);
    }
    SNElementChanges hydroxy;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        hydroxy.emplace_back(l, 8);
    // No other road names these: the assembly's refusal says what stopped the name.
    name = CarboxylateSaltByAssembly(mol, *SNChangedCopy(mol, kept, hydroxy), metals, carryStereo);
    return !name.empty();
}

// The name of acid halides the assembly hands back, drawn without descriptors: the acid's acyl
// word and the class words of every group ("benzene-1,4-dicarbonyl bromide chloride",
// "4-carbamoylbenzoyl chloride", "2-aminoethanoyl chloride", "acetyl-2-13C chloride"); "" where
// the acid has none.
std::string HalideWordsOnAcidWord(const vrMolecule& mol, const vrMolecule& acid, const std::vector<Acyl>& acyls,
                                  bool systematic = false)
{
    const std::string acyl =
        systematic ? DerivedWord(SNNameCopy(acid, false), Kind::Halide) : AcidWordOrNone(acid, Kind::Halide);
    if (acyl.empty())
        return acyl;
    std::vector<std::string> words;
    for (const Acyl& a : acyls)
        words.push_back(ElementOf(mol, a.link) == 7 ? "azide" : GetHalogenFunctionalClassName(ElementOf(mol, a.link)));
    std::string name = acyl + " " + CiteWords(words, " ");
    // A labelled halogen of the one halide follows the halide's word ("acetyl chloride-37Cl").
    if (const vrAtom* halogen = mol.GetAtom(acyls.front().link); halogen->GetMassNumber() != 0) {
        if (acyls.size() != 1)
            ThrowSNUnsupported("an isotope label in this position");
        name += "-" + GetNuclideText(halogen->GetElement(), halogen->GetMassNumber());
    }
    return name;
}

// The orbits of the molecule's symmetry that hold more than one of the amides' acyl carbons.
std::vector<vrSet> AlikeAmideOrbits(const vrMolecule& mol, const std::vector<Acyl>& acyls)
{
    vrSet centres;
    for (const Acyl& acyl : acyls)
        if (acyl.kind == Kind::Amide)
            centres.SetMem(acyl.carbon);
    return AlikeCentreOrbits(mol, centres, 0);
}

// Alike amides on one link whose units hold the molecule's other amides as their acylamino
// prefixes: the units' amides are the multiplied parent
// ("N,N'-(hexane-1,6-diyl)bis(2-acetamidopropanamide)"). Each unit's amide with a bare nitrogen
// must name its copy as the units' acid does, so that no amide inside it outranks the unit's own.
// False where no orbit of alike amides (`orbits`, from AlikeAmideOrbits) is of that form. Given
// `drawn` (the molecule with descriptors, `mol` its flat drawing), units that differ by their
// descriptors cite them in front at primed locants ("(2<i>R</i>,2'<i>S</i>)-").
bool MultipliedAmideUnitsHoldingAmides(const vrMolecule& mol, const std::vector<Acyl>& acyls,
                                       const std::vector<vrSet>& orbits, std::string& name,
                                       const vrMolecule* drawn = nullptr)
{
    for (const vrSet& orbit : orbits) {
        if (orbit.Count() < 2 || orbit.Count() > 3 || orbit.Count() == static_cast<int>(acyls.size()))
            continue;
        std::vector<Acyl> units;
        vrSet unitAtoms;
        bool apart = true;
        for (const Acyl& acyl : acyls)
            if (orbit.IsMem(acyl.carbon)) {
                units.push_back(acyl);
                // Each unit short of the link and the other units.
                const vrSet unit = Reach(mol, acyl.carbon, OneAtom(acyl.link));
                apart = apart && (unit & orbit).Count() == 1 && !unit.Intersects(unitAtoms);
                unitAtoms += unit;
            }
        if (!apart)
            continue;
        // Every other amide inside a unit, none on the link.
        if (std::any_of(acyls.begin(), acyls.end(), [&](const Acyl& a) {
                return !orbit.IsMem(a.carbon) && !(unitAtoms.IsMem(a.carbon) && unitAtoms.IsMem(a.link));
            }))
            continue;
        const Acyl& first = units.front();
        if (ElementOf(mol, first.link) != 7 || vrIsAtomInRing(mol, first.link))
            continue;
        vrSet kept = Reach(mol, first.carbon, OneAtom(first.link));
        kept.SetMem(first.link);
        std::string amide, fromAcid;
        try {
            amide = SNNameChangedCopy(mol, kept, {}, false, &kept);
            fromAcid = DerivedWord(SNNameChangedCopy(mol, kept, {{first.link, 8}}, false, &kept), Kind::Amide);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        if (amide.empty() || amide != fromAcid)
            continue;
        if (drawn ? MultipliedAmideUnitsMarker(*drawn, units, name) : MultipliedAmideName(mol, units, name))
            return true;
        name.clear();
    }
    return false;
}

// Alike ring carboxamides whose rings a link joins elsewhere, the link's own amides on ring
// nitrogens (its oxo groups): the multiplied acid copy, each unit's amide a free acid, names the
// link and the units' numbering; each unit's word is its own amide copy, its N-prefixes among its
// prefixes ("4,4'-(1,4-dioxobutane-1,4-diyl)bis(1-acetyl-N-methylpiperazine-2-carboxamide)").
// The unit's acid copy must give the multiplied acid's unit word, and its amide copy the same
// parent. False where the molecule is not of that form; `orbits` from AlikeAmideOrbits.
bool MultipliedRingAmidesOnAJoinedRing(const vrMolecule& mol, const std::vector<Acyl>& acyls,
                                       const std::vector<vrSet>& orbits, std::string& name)
{
    for (const vrSet& orbit : orbits) {
        if (orbit.Count() != 2)
            continue;
        std::vector<Acyl> units;
        for (const Acyl& acyl : acyls)
            if (orbit.IsMem(acyl.carbon))
                units.push_back(acyl);
        const Acyl& first = units.front();
        if (ElementOf(mol, first.link) != 7 || vrIsAtomInRing(mol, first.link) || vrValence(mol, first.link) != 3)
            continue;
        // The ring atom that bears the amide, its ring system, and the one branch off the system
        // that leads to the other unit.
        int ring = -1;
        for (int k = 0; k < vrNatch(mol, first.carbon); ++k)
            if (const int x = vrAatch(mol, first.carbon, k); x != first.link && vrIsAtomInRing(mol, x))
                ring = x;
        if (ring < 0)
            continue;
        const vrSet system = RingSystemOf(mol, ring);
        if (system.IsMem(units[1].carbon) || system.Intersects(vrAlpha_AA(mol, OneAtom(units[1].carbon))))
            continue;
        int branch = -1;
        for (int a = system.NextMem(-1); a >= 0 && branch != -2; a = system.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); !system.IsMem(x) && Reach(mol, x, system).IsMem(units[1].carbon))
                    branch = branch < 0 ? x : -2;
        if (branch < 0)
            continue;
        const vrSet unit = Reach(mol, ring, OneAtom(branch));
        if (!unit.IsMem(first.carbon) || unit.IsMem(units[1].carbon))
            continue;
        // The other amides: inside a unit, or the link's on ring nitrogens (oxo groups of the
        // link, no parent's).
        auto inUnit = [&](const Acyl& a) {
            if (unit.IsMem(a.carbon))
                return true;
            for (const vrSet& other : orbits)
                if (other.IsMem(a.carbon) && other.Intersects(unit))
                    return true;
            return false;
        };
        if (std::any_of(acyls.begin(), acyls.end(), [&](const Acyl& a) {
                return !orbit.IsMem(a.carbon) && !inUnit(a) && !vrIsAtomInRing(mol, a.link);
            }))
            continue;
        // The units' amides as free acids, their nitrogens' groups left out.
        SNElementChanges hydroxy;
        vrSet kept;
        kept.FillRange(0, mol.GetNA() - 1);
        vrSet nGroups;
        for (const Acyl& acyl : units) {
            for (int k = 0; k < vrNatch(mol, acyl.link); ++k)
                if (const int x = vrAatch(mol, acyl.link, k); x != acyl.carbon)
                    nGroups += Reach(mol, x, OneAtom(acyl.link));
            hydroxy.emplace_back(acyl.link, 8);
        }
        if (nGroups.IsMem(first.carbon) || nGroups.IsMem(units[1].carbon))
            continue;
        kept -= nGroups;
        const vrSet unitAcidAtoms = unit - nGroups;
        std::string acid, unitAcid, unitAmide;
        try {
            acid = SNAssembleName(*SNChangedCopy(mol, kept, hydroxy)).name;
            // With retained names, as the multiplied acid is named.
            unitAcid = SNNameChangedCopy(mol, unitAcidAtoms, {{first.link, 8}}, true, &unitAcidAtoms);
            unitAmide = SNNameChangedCopy(mol, unit, {}, true, &unit);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        // "<link>bis(<unit acid>)" or, for a bare unit, "<link>di(<unit acid>)": the units' word
        // in marks after the multiplier.
        const bool bis = EndsWith(acid, GetKisMultiplicityPrefix(2) + "(" + unitAcid + ")");
        const std::string multiplier =
            (bis ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false)) + "(" + unitAcid + ")";
        if (!EndsWith(acid, multiplier) || acid.size() == multiplier.size() || !EndsWith(unitAcid, "ic acid"))
            continue;
        const std::string amideWord = DerivedWord(unitAcid, Kind::Amide);
        if (amideWord.empty() || unitAmide.find(' ') != std::string::npos || !EndsWith(unitAmide, "amide"))
            continue;
        // The amide copy's word without its N-prefixes, as the unit's formamide cites them, must
        // be the acid's amide word: one parent.
        std::string bare = unitAmide;
        if (const vrSet own = nGroups & unit; !own.IsEmpty()) {
            const std::string nPrefix = FormamideNPrefix(mol, own, first.carbon, first.link);
            if (nPrefix.empty())
                continue;
            size_t at = bare.find(nPrefix);
            while (at != std::string::npos && at > 0 && bare[at - 1] != '-')
                at = bare.find(nPrefix, at + 1);
            if (at == std::string::npos)
                continue;
            if (at > 0)
                bare.erase(at - 1, nPrefix.size() + 1);
            else
                bare.erase(0, nPrefix.size() + (bare.size() > nPrefix.size() && bare[nPrefix.size()] == '-' ? 1 : 0));
        }
        if (bare != amideWord)
            continue;
        // An N-prefix makes a bare unit a substituted one.
        name = acid.substr(0, acid.size() - multiplier.size()) +
            (bis || bare != unitAmide ? GetKisMultiplicityPrefix(2) : GetMultiplicityPrefix(2, false)) + "(" +
            unitAmide + ")";
        return true;
    }
    return false;
}

bool NameAcidDerivative(const vrMolecule& prepared, std::string& name, bool carryStereo, int principalCarbon)
{
    const vrMolecule& mol = prepared;
    std::vector<Acyl> acyls;
    // Carbonic esters name their groups on the molecule itself, each group's word citing its
    // own descriptors; the name must cite them all. Carbonates of a polyol that no multivalent
    // group names (unlike groups on their other oxygens, a chain of several ethers or a sulfide)
    // are named as any carbonates side by side: one names the molecule, the others are its
    // groups' ((alkoxy)carbonyl)oxy prefixes ("2-(2-((methoxycarbonyl)oxy)ethoxy)ethyl propyl
    // carbonate").
    if (!FindAcyls(mol, acyls))
        return (CarbonicEsterName(mol, name) || PolyolCarbonohalidateName(mol, name) ||
                PolyolBisCarbonateName(mol, name) || CarbonatesBesideAmidesName(mol, name)) &&
            (!carryStereo || SNNameCitesEveryDescriptor(mol, name));
    // A carbonic ester outranks carboxamides beside it, whose acylamino prefixes its groups cite
    // ("ethyl 2-(2-oxo-2H-chromene-3-carboxamido)ethyl carbonate"); where it cannot name them the
    // amides' road does.
    if (std::all_of(acyls.begin(), acyls.end(), [](const Acyl& a) { return a.kind == Kind::Amide; })) {
        std::string ester;
        try {
            if (CarbonicEsterName(mol, ester) && (!carryStereo || SNNameCitesEveryDescriptor(mol, ester))) {
                name = std::move(ester);
                return true;
            }
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        if (CarbonatesBesideAmidesName(mol, ester) && (!carryStereo || SNNameCitesEveryDescriptor(mol, ester))) {
            name = std::move(ester);
            return true;
        }
    }
    // Lone alkali metal and ammonium cations: the counter-ions of a salt. Identical ones come folded into one
    // counted fragment; other counted fragments take other names.
    vrSet metals;
    int metalTotal = 0;
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int f = 0; f < adj.GetFragInfo()->GetNumFrags(); ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        const double count = adj.GetStoichiometryOfFrag(f);
        const int a = atoms.NextMem(-1);
        const bool metal = atoms.Count() == 1 && IsCounterCation(mol, a) && ChargeOf(mol, a) == 1;
        const int copies = count > 1 ? static_cast<int>(count) : 1;
        if ((count > 1 && (!metal || copies != count || copies > 9)))
            ThrowSNUnsupported(kUnsupported);
        if (metal) {
            metals.SetMem(a);
            metalTotal += copies;
        }
    }
    // The salt steps name salts by their ion texts, the anion by this road on its own copy; a salt
    // that comes here has an anion they could not name so.
    auto anionWordOfSalt = [&](bool named) {
        if (named && metals.Count() != 0)
            ThrowSNUnsupported(kSaltAnionNotNamedAlone);
        return named;
    };
    // Esters, salts and acid halides outrank amides, which their acid's copy then cites as
    // prefixes ("methyl 4-carbamoylbenzoate", "ethyl 3-(acetyl(methyl)amino)propanoate").
    const auto senior = std::find_if(acyls.begin(), acyls.end(), [](const Acyl& acyl) {
        return acyl.kind == Kind::Ester || acyl.kind == Kind::Anion || acyl.kind == Kind::Halide;
    });
    const bool amidesBeside = senior != acyls.end() &&
        std::any_of(acyls.begin(), acyls.end(), [](const Acyl& a) { return a.kind == Kind::Amide; });
    if (anionWordOfSalt(HalfEsterSaltByAssembly(mol, acyls, metals, metalTotal, carryStereo, name)))
        return true;
    if (amidesBeside) {
        const Kind seniorKind = senior->kind;
        std::vector<Acyl> kept;
        for (const Acyl& acyl : acyls) {
            if (acyl.kind != Kind::Amide) {
                kept.push_back(acyl);
                continue;
            }
            // The amide's nitrogen holds hydrogen or carbons on single bonds only. A second
            // carboxylic acyl group there makes an imide, which the ester's group cites as an
            // acylamino and an oxo prefix ("3-acetamido-3-oxopropyl acetate").
            for (int k = 0; k < vrNatch(mol, acyl.link); ++k) {
                const int x = vrAatch(mol, acyl.link, k);
                int arms = 0;
                const bool imidePartner = std::any_of(acyls.begin(), acyls.end(), [&](const Acyl& a) {
                    return a.kind == Kind::Amide && a.carbon == x && a.link == acyl.link;
                });
                // A sulfonyl group there is a prefix of the acylamino group
                // ("(benzoyl)(methanesulfonyl)amino"); so is a ring bound by its nitrogen, whose
                // amino prefix the acylamino group is ("(1,3-dioxoisoindolin-2-yl)amino").
                const bool ringNitrogen = ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0 &&
                    vrValence(mol, x) == 3 && SNBondOrder(mol, vrBatch(mol, acyl.link, k)) == 1;
                // An alkoxycarbonyl group there makes an acylcarbamate, which the acid's copy
                // cites as an (alkoxycarbonyl)carbamoyl prefix; a bare carbamoyl group an
                // acylurea, a carbamoylamino and an oxo prefix ("2-(carbamoylamino)-2-oxoethyl").
                if (x != acyl.carbon && !SulfonylOfAcylPrefix(mol, x) && !ringNitrogen &&
                    !SNIsAcyliminoNitrogen(mol, acyl.link, acyl.carbon) &&
                    (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, acyl.link, k)) != 1 ||
                     (AcylOxo(mol, x, arms) >= 0 && !imidePartner && !IsAlkoxycarbonylCarbon(mol, x, acyl.link) &&
                      !IsBareCarbamoylOn(mol, x, acyl.link) && CarbamoylFarNitrogen(mol, x, acyl.link) < 0)))
                    ThrowSNUnsupported(kAmideGroupBesideEster);
            }
        }
        if (std::any_of(kept.begin(), kept.end(), [&](const Acyl& a) { return a.kind != seniorKind; }))
            ThrowSNUnsupported(kUnlikeDerivatives);
        acyls = kept;
    }
    const Kind kind = acyls.front().kind;
    for (const Acyl& acyl : acyls)
        if (acyl.kind != kind)
            ThrowSNUnsupported(kUnlikeDerivatives);
    // An ester on a ring nitrogen ("...piperidine-1-carboxylate") outranks amides: the amide's
    // acid copy would cite it as an alkoxycarbonyl prefix. A free acid outranks both, and cites
    // the ester as an alkoxycarbonyl prefix and the amide as a carbamoyl or acylamino prefix.
    if (kind == Kind::Amide && HasRingNitrogenCarbamateEster(mol) && !SNHasFreeCarboxylicAcid(mol))
        ThrowSNUnsupported("an ester on a ring nitrogen beside amides it outranks");
    // A free acid is senior to its derivatives, which it would cite as prefixes: the assembly
    // cites acylamino groups as amido prefixes and amides as carbamoyl or amino and oxo
    // prefixes, the others are not written.
    const bool acylaminoOnly = std::all_of(acyls.begin(), acyls.end(), [&](const Acyl& acyl) {
        return acyl.kind == Kind::Amide &&
            (SNIsAcylAminoPrefixNitrogen(mol, acyl.link) || SNIsAcyliminoNitrogen(mol, acyl.link, acyl.carbon) ||
             SNIsCarbamoylPrefixBesideAcid(mol, acyl.carbon, acyl.link) ||
             SNIsImidePrefixBesideAcid(mol, acyl.carbon, acyl.link));
    });
    const bool prefixesBesideAcid = std::all_of(acyls.begin(), acyls.end(), [&](const Acyl& acyl) {
        return acyl.kind == Kind::Ester ||
            (acyl.kind == Kind::Amide &&
             (SNIsAcylAminoPrefixNitrogen(mol, acyl.link) || SNIsAcyliminoNitrogen(mol, acyl.link, acyl.carbon) ||
              SNIsCarbamoylPrefixBesideAcid(mol, acyl.carbon, acyl.link) ||
              SNIsImidePrefixBesideAcid(mol, acyl.carbon, acyl.link)));
    });
    for (int c = 0; c < mol.GetNA(); ++c) {
        int arms = 0;
        if (AcylOxo(mol, c, arms) >= 0)
            for (int k = 0; k < vrNatch(mol, c); ++k) {
                const int x = vrAatch(mol, c, k);
                if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 &&
                    ChargeOf(mol, x) == 0) {
                    // Esters beside the acid are its acyloxy and alkoxycarbonyl prefixes.
                    if (acylaminoOnly || prefixesBesideAcid)
                        return false;
                    ThrowSNUnsupported(kFreeAcidBesideDerivatives);
                }
            }
    }
    // Other charges than the carboxylates and their counter-ions take other names.
    int anions = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        // Nitro, azido and isocyano groups carry charges that cancel within the group.
        if (ChargeOf(mol, a) == 0 || metals.IsMem(a) || SNInChargeSeparatedGroup(mol, a))
            continue;
        const bool carboxylate = std::any_of(acyls.begin(), acyls.end(), [&](const Acyl& x) { return x.link == a; });
        // An ammonium nitrogen is senior to the derivative, which becomes its prefix; a nitro
        // group or an N-oxide is no cation of its own.
        if (!carboxylate && ElementOf(mol, a) == 7 && ChargeOf(mol, a) == 1 && [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (ChargeOf(mol, vrAatch(mol, a, k)) < 0)
                        return false;
                return true;
            }())
            return false;
        if (!carboxylate)
            ThrowSNUnsupported(OtherChargeRefusal(mol, a));
        ++anions;
    }
    if (metalTotal != 0 && metalTotal != anions)
        ThrowSNUnsupported(kUnsupported);

    // Anhydrides and imides are named from two copies, neither of which holds every descriptor;
    // an anhydride of one acid is named where both halves cite alike descriptors.
    if (carryStereo && acyls.size() == 2 && acyls[0].link == acyls[1].link) {
        if (kind == Kind::Anhydride &&
            (MixedStereoAnhydrideName(mol, acyls, name) || AlikeStereoAnhydrideName(mol, acyls, name)))
            return true;
        if (kind == Kind::Amide && StereoImideName(mol, acyls[0], acyls[1], name))
            return true;
        ThrowSNUnsupported(kUnsupported);
    }
    if (kind == Kind::Anhydride) {
        // One anhydride oxygen joining two acids, nothing else: the anhydride syntax names it
        // from its bridge.
        if (acyls.size() != 2 || acyls[0].link != acyls[1].link ||
            vrPath_AA(mol, acyls[0].carbon, vrSet()).Count() != mol.GetNA())
            ThrowSNUnsupported(kUnsupported);
        SNNamedObject root(mol, &mol, nullptr);
        const SNFunctionalGroupMatches bridge = {SNFunctionalGroupMatch(-1, -1, OneAtom(acyls[0].link))};
        bool handled = false;
        name =
            StructName::Instance()->GetFunctionalGroupImpl(baseTypeAnhydride)->GetSymmetryName(root, bridge, handled);
        if (name.empty())
            ThrowSNUnsupported(kUnsupported);
        return true;
    }

    if (kind == Kind::Amide && acyls.size() == 2 && acyls[0].link == acyls[1].link) {
        name = ImideName(mol, acyls[0], acyls[1]);
        return true;
    }
    // Several imides alike, or one beside amides it holds as prefixes.
    if (kind == Kind::Amide && acyls.size() > 2 && !carryStereo && principalCarbon < 0 &&
        (MultipliedImideName(mol, acyls, name) || ImideBesideAmidesName(mol, acyls, name)))
        return true;
    if (kind == Kind::Amide && acyls.size() > 1) {
        const Acyl principal = PrincipalAmide(mol, acyls);
        if (principal.carbon >= 0)
            acyls = {principal};
        else if (!carryStereo &&
                 (MultipliedAmideName(mol, acyls, name) || AcidSideMultipliedAmideName(mol, acyls, name) || [&] {
                     // The orbits of alike amides, found once for both roads of units.
                     const std::vector<vrSet> orbits = AlikeAmideOrbits(mol, acyls);
                     return MultipliedAmideUnitsHoldingAmides(mol, acyls, orbits, name) ||
                         MultipliedRingAmidesOnAJoinedRing(mol, acyls, orbits, name);
                 }()))
            return true;
        else if (carryStereo) {
            // Alike N-substituted units with their descriptors, cited within each unit; the
            // linking group holds none.
            {
                const SNStereoCopies guard(&mol);
                if (MultipliedAmideName(mol, acyls, name) && SNNameCitesEveryDescriptor(mol, name))
                    return true;
                name.clear();
                if (AcidSideMultipliedAmideName(mol, acyls, name) && SNNameCitesEveryDescriptor(mol, name))
                    return true;
                name.clear();
                if (MultipliedAmideUnitsHoldingAmides(mol, acyls, AlikeAmideOrbits(mol, acyls), name) &&
                    SNNameCitesEveryDescriptor(mol, name))
                    return true;
            }
            name.clear();
            // Units that differ by their descriptors: the name drawn flat, the units' descriptors
            // in front at primed locants ("(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-methylenebis(...)").
            if (principalCarbon < 0 && MultipliedAmideUnitsMarker(mol, acyls, name))
                return true;
            name.clear();
            // So do units that hold the other amides as their acylamino prefixes, their orbits
            // and words found on the molecule drawn flat.
            if (principalCarbon < 0) {
                const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
                const SNStereoCopies off(nullptr);
                if (MultipliedAmideUnitsHoldingAmides(*flat, acyls, AlikeAmideOrbits(*flat, acyls), name, &mol))
                    return true;
            }
            name.clear();
            if (principalCarbon < 0 && MultipliedAmideNGroupsMarker(mol, acyls, name))
                return true;
            name.clear();
        }
    }
    // The senior ester's acid copy holds the other ester; with descriptors the copy must keep
    // them all, as for any ester.
    if (kind == Kind::Ester && metals.Count() == 0) {
        const int senior = EsterWithAcyloxyPrefix(mol, acyls);
        if (senior >= 0)
            acyls = {acyls[static_cast<size_t>(senior)]};
    }
    if (kind == Kind::Ester && metals.Count() == 0)
        KeepEstersOfSeniorPolyacid(mol, acyls);
    if (principalCarbon >= 0)
        acyls.erase(std::remove_if(acyls.begin(), acyls.end(),
                                   [&](const Acyl& acyl) { return acyl.carbon != principalCarbon; }),
                    acyls.end());
    if (acyls.empty())
        ThrowSNUnsupported(kUnsupported);
    if (kind == Kind::Ester && acyls.size() > 1 && metals.Count() == 0) {
        bool polyol = false;
        try {
            // With descriptors, only those of the molecule itself may be cited.
            const SNStereoCopies guard(carryStereo ? &mol : SNStereoCopies::Guarded());
            polyol = PolyolEsterName(mol, acyls, name);
        } catch (const SNException& e) {
            // An open-chain polyol no one multivalent group can name (an ether between its ester
            // oxygens): where the esters are all alike, one names the ester and the others are
            // acyloxy prefixes of its group ("2-(2-(acetyloxy)ethoxy)ethyl acetate"). A ring
            // polyol whose ring group cannot take the other ester as a prefix (its prefixes would
            // change order) is named the same way from its one ester off the ring, the ring's
            // esters then acyloxy prefixes ("(3,4,5-tris(acetyloxy)oxan-2-yl)methyl acetate").
            if (e.m_code == 1240)
                throw;
            if (!PolyolHasRing(mol, acyls) && AllAlike(mol, acyls))
                acyls = {acyls.front()};
            else if (carryStereo && principalCarbon < 0 && !PolyolHasRing(mol, acyls) && AllAlike(mol, acyls, true)) {
                // Alike but for their descriptors: each ester in turn names the molecule, the
                // first name in order taken.
                name = FirstNameOverEsters(prepared, acyls, true, true);
                if (name.empty())
                    throw;
                return true;
            } else if (principalCarbon < 0 && metals.Count() == 0 &&
                       NameRingPartInPlaceOfOneEster(prepared, carryStereo, name)) {
                // The ring system holding most of the esters is the polyol word, the others its
                // acyloxy prefixes.
                return true;
            } else if (const int offRing = EsterOffRingOfAlikeAcids(mol, acyls); offRing >= 0) {
                // Of a chain's ester and ring esters one to a ring system, a ring's names the
                // ester ("2-((acetyloxy)methyl)cyclohexyl acetate"): rings are senior to chains.
                const int senior = EsterOnSeniorUnit(mol, acyls);
                acyls = {acyls[static_cast<size_t>(senior >= 0 ? senior : offRing)]};
            } else if (const int onRing = EsterOnRingOfAlikeAcids(mol, acyls); onRing >= 0)
                acyls = {acyls[static_cast<size_t>(onRing)]};
            else if (!carryStereo && principalCarbon < 0 && AlikeEstersOnUnlikeRings(mol, acyls)) {
                // Alike esters each on a ring system of its own that no one group can name
                // ("carbonylbis" needs alike rings): one names the ester, the others are acyloxy
                // prefixes of its group; each may be the one, and the first name in order is
                // taken, so that the drawing's atom order does not choose. The senior ring
                // system's ester comes first ("5-(4-(acetyloxy)phenyl)thiophen-2-yl acetate").
                if (const int senior = EsterOnSeniorUnit(mol, acyls); senior >= 0)
                    name = FirstNameOverEsters(prepared, {acyls[static_cast<size_t>(senior)]}, false, true);
                if (name.empty())
                    name = FirstNameOverEsters(prepared, acyls, false, true);
                if (name.empty())
                    throw;
                return true;
            } else if (const std::unique_ptr<vrMolecule> flat =
                           carryStereo && principalCarbon < 0 ? SNWithoutStereo(mol) : nullptr;
                       flat && AlikeEstersOnUnlikeRings(*flat, acyls)) {
                // So are they where their acids are alike drawn flat: the ester the flat name
                // takes names the isomer.
                if (const int senior = EsterOnSeniorUnit(*flat, acyls); senior >= 0)
                    name = FirstNameOverEstersAsFlat(prepared, {acyls[static_cast<size_t>(senior)]});
                if (name.empty())
                    name = FirstNameOverEstersAsFlat(prepared, acyls);
                if (name.empty())
                    throw;
                return true;
            } else if (const std::vector<Acyl> off = EstersOffRingsOfOneAcidWord(mol, acyls);
                       principalCarbon < 0 && !off.empty()) {
                // Several esters off the rings, as of a disaccharide's two hydroxymethyl groups:
                // each in turn names the molecule, the first name in order taken; with
                // descriptors, each name cites them all.
                name = FirstNameOverEsters(prepared, off, carryStereo, true);
                if (name.empty())
                    throw;
                return true;
            } else if (carryStereo && principalCarbon < 0 &&
                       (!PolyolHasRing(mol, acyls) || e.m_text.find(kPolyolAcidsByDescriptors) != std::string::npos)) {
                // Esters whose acids differ by their descriptors: each ester in turn names the
                // molecule, the first name in order taken.
                name = FirstNameOverEsters(prepared, acyls, true, true);
                if (name.empty())
                    throw;
                return true;
            } else if (principalCarbon < 0 && !PolyolHasRing(mol, acyls) && EstersOfOneAcidWord(mol, acyls)) {
                // An open chain's esters of one acid on unlike arms, as across an amide's nitrogen
                // and acyl carbon: the ester on the senior unit names the molecule, else each in
                // turn, the first name in order taken, the others acyloxy prefixes of its group
                // ("1-((2-(acetyloxy)ethyl)(methyl)amino)-1-oxopropan-2-yl acetate").
                if (const int senior = EsterOnSeniorUnit(mol, acyls); senior >= 0)
                    name = FirstNameOverEsters(prepared, {acyls[static_cast<size_t>(senior)]}, carryStereo, true);
                if (name.empty())
                    name = FirstNameOverEsters(prepared, acyls, carryStereo, true);
                if (name.empty())
                    throw;
                return true;
            } else
                throw;
        }
        // The polyol's group and the acyl words must cite every descriptor between them.
        if (polyol && carryStereo && !SNNameCitesEveryDescriptor(mol, name))
            ThrowSNUnsupported(kUnsupported);
        if (polyol)
            return true;
        // Esters of an open-chain polyol alike but for their isotope labels, which the polyol's
        // name does not set apart: each in turn names the molecule, the others its acyloxy
        // prefixes, each label cited at its word; the first name in order is taken. Each acid
        // is one of its own (the esters of one polyacid are its alkoxy-oxo prefixes otherwise).
        // Alike: by the molecule's symmetry, or on a polyol that sets them apart, by one acid
        // word drawn without labels ("2-(acetyloxy)propyl acetate-2-13C").
        auto alikeUnlabelled = [&] {
            // Labels on carbon, nitrogen or oxygen only: labelled hydrogens are left to the other
            // roads.
            for (int a = 0; a < mol.GetNA(); ++a)
                if (const int e = ElementOf(mol, a);
                    e == 1 || (mol.GetAtom(a)->GetMassNumber() != 0 && e != 6 && e != 7 && e != 8))
                    return false;
            vrMolecule plain(mol);
            for (int a = 0; a < plain.GetNA(); ++a)
                plain.GetAtom(a)->SetMassNumber(0);
            plain.Modified();
            try {
                return EstersOfOneAcidWord(plain, acyls);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                return false;
            }
        };
        if (principalCarbon < 0 && !PolyolHasRing(mol, acyls) &&
            [&] {
                vrSet links;
                for (const Acyl& acyl : acyls)
                    links.SetMem(acyl.link);
                const vrSet first = Reach(mol, acyls.front().carbon, links);
                if (std::any_of(acyls.begin() + 1, acyls.end(), [&](const Acyl& a) { return first.IsMem(a.carbon); }))
                    return false;
                for (int a = 0; a < mol.GetNA(); ++a)
                    if (mol.GetAtom(a)->GetMassNumber() != 0)
                        return true;
                return false;
            }() &&
            (AllAlike(mol, acyls) || alikeUnlabelled())) {
            name = FirstNameOverEsters(prepared, acyls, carryStereo, true);
            if (!name.empty())
                return true;
        }
    }
    // The groups beyond the links (ester alkyls, amide N-substituents) and the acid's atoms.
    vrSet links, beyond;
    for (const Acyl& acyl : acyls) {
        links.SetMem(acyl.link);
        for (int k = 0; k < vrNatch(mol, acyl.link); ++k)
            if (vrAatch(mol, acyl.link, k) != acyl.carbon)
                beyond.SetMem(vrAatch(mol, acyl.link, k));
    }
    vrSet acidAtoms;
    for (const Acyl& acyl : acyls)
        acidAtoms += Reach(mol, acyl.carbon, beyond);
    // The acid and its groups make up the molecule, each group on one link only.
    int covered = acidAtoms.Count() + metals.Count();
    for (int b = beyond.NextMem(-1); b >= 0; b = beyond.NextMem(b)) {
        const vrSet group = Reach(mol, b, acidAtoms);
        if ((vrAlpha_AA(mol, group) & acidAtoms).Count() != 1 || (group & beyond).Count() != 1 ||
            group.Intersects(acidAtoms)) {
            if (principalCarbon < 0)
                if (name = NameOverJoinedAmides(prepared, acyls, carryStereo); !name.empty())
                    return true;
            ThrowSNUnsupported(kNoSeniorDerivative);
        }
        covered += group.Count();
    }
    if (covered != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);

    // The acid: each link turned into the hydroxy oxygen of a free acid.
    SNElementChanges hydroxy;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        hydroxy.emplace_back(l, 8);
    std::vector<int> molToAcid;
    std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, hydroxy, &molToAcid);
    // The name of the full assembly's road; where it refuses and the acid itself is refused too,
    // the acid's refusal says what stopped the name.
    auto byAssembly = [&](const std::function<std::string()>& road) {
        try {
            return road();
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            AcidWordOrNone(*acid, kind);
            throw;
        }
    };
    if (kind == Kind::Halide) {
        // Amides beside the halides are the acid's prefixes, which the assembly writes only
        // beside a free acid: those are handed back.
        if (!amidesBeside) {
            name = byAssembly([&] { return AcidHalideByAssembly(mol, *acid, acyls, carryStereo); });
            if (!name.empty())
                return true;
        }
        // With descriptors and amides beside, the acid's word carries the descriptors where the
        // acid keeps every one: its retained words where they cite them all, else its systematic
        // word (a peptide's azide, whose retained amino-acid words give no acyl word).
        if (carryStereo) {
            if (!amidesBeside || !SNCopyKeepsStereo(mol, *acid, molToAcid, &acidAtoms))
                ThrowSNUnsupported(kUnsupported);
            name = HalideWordsOnAcidWord(mol, *acid, acyls);
            if (name.empty() || !SNNameCitesEveryDescriptor(mol, name))
                name = HalideWordsOnAcidWord(mol, *acid, acyls, true);
            if (name.empty() || !SNNameCitesEveryDescriptor(mol, name))
                ThrowSNUnsupported(kUnsupported);
            return true;
        }
        name = HalideWordsOnAcidWord(mol, *acid, acyls);
        // Halides of two unlike acids, as on a ring and on a chain beside it.
        if (name.empty() && metals.Count() == 0 && principalCarbon < 0)
            name = HalideWithHaloOxoPrefix(mol, *acid, acyls);
        if (name.empty())
            ThrowSNUnsupported(kNoDerivedWord);
        return true;
    }
    // Carboxylate anions alone or as salts, one cation for every acid group. Where the assembly
    // refuses a salt with descriptors or with amides beside, the acid's own anion word names it.
    if (kind == Kind::Anion && (metalTotal == 0 || metalTotal == static_cast<int>(acyls.size())) && beyond.IsEmpty()) {
        try {
            name = byAssembly([&] { return CarboxylateSaltByAssembly(mol, *acid, metals, carryStereo); });
        } catch (const SNException& e) {
            if (e.m_code == 1240 || (!carryStereo && !amidesBeside))
                throw;
            name.clear();
        }
        if (anionWordOfSalt(!name.empty()))
            return true;
    }
    std::string acidWord, stereo;
    bool systematic = false, openCentreLost = false;
    if (carryStereo) {
        // The acid's descriptors are the molecule's only where it keeps every stereo element of
        // its atoms (one whose CIP rank the ester group decides is lost); the groups beyond the
        // links cite their own.
        // A centre the molecule leaves open may be one only through its ester groups' descriptors
        // (the middle carbon of a propanetricarboxylate between (R) and (S) groups): the groups'
        // located words keep it open.
        if (!SNCopyKeepsStereo(mol, *acid, molToAcid, &acidAtoms)) {
            // A diacid's carbons under two amide groups, pseudo-asymmetric in the acid, are true
            // centres through the N-groups' descriptors: the molecule's own are cited at the
            // acid's locants
            // ("(1<i>R</i>,4<i>R</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-bis((<i>S</i>)-<i>sec</i>-butyl)cyclohexane-1,4-dicarboxamide").
            if (kind == Kind::Amide && acyls.size() == 2 && metals.Count() == 0 && principalCarbon < 0 &&
                acyls[0].link != acyls[1].link) {
                name = DiamideWithNPrefixes(mol, acyls, acidAtoms, true, true);
                if (!SNNameCitesEveryDescriptor(mol, name))
                    ThrowSNUnsupported(kUnsupported);
                return true;
            }
            if (kind != Kind::Ester || metals.Count() != 0 ||
                !SNCopyKeepsStereo(mol, *acid, molToAcid, &acidAtoms, true))
                ThrowSNUnsupported(kUnsupported);
            openCentreLost = true;
        }
        // A retained amino acid carries its configuration in its D or L, fumaric, maleic and
        // cinnamic acid theirs in the word itself ("dimethyl fumarate"); a retained word that
        // leaves a descriptor to cite gives way to the systematic name.
        acidWord = DerivedWord(SNNameCopy(*acid, true), kind);
        // An acid without descriptors of its own keeps the word it has drawn flat ("phthalate"),
        // where its retained name has a derived word.
        SNNamedObject acidRoot(*acid, acid.get(), nullptr);
        // So does a word that cites every descriptor in front of its retained prefixes, the flat
        // name's words plus descriptors ("(R)-2-(benzylamino)propanoate"); not a retained acid
        // word that states a double bond's configuration of its own.
        const bool statesBond = acidWord.find("cinnam") != std::string::npos ||
            acidWord.find("fumar") != std::string::npos || acidWord.find("male") != std::string::npos;
        const bool wordStatesStereo = !acidWord.empty() && (acidWord.front() != '(' || !statesBond) &&
            SNNameCitesEveryDescriptor(*acid, acidWord);
        systematic = acidWord.rfind("<i>L</i>-", 0) != 0 && acidWord.rfind("<i>D</i>-", 0) != 0 && !wordStatesStereo &&
            (acidWord.empty() || SNHasStereoDescriptors(acidRoot));
        // An acid holding an acylamino or acyloxy group keeps the retained amido and acyl words
        // ("2-acetamido", "2-(acetyloxy)") where no double bond takes a descriptor that a
        // retained acid name could imply.
        bool acylamino = false, doubleBondDescriptor = false;
        for (int a = 0; a < acid->GetNA(); ++a) {
            acylamino = acylamino || SNIsAcylAminoPrefixNitrogen(*acid, a);
            if (ElementOf(*acid, a) == 8 && vrNatch(*acid, a) == 2 && !vrIsAtomInRing(*acid, a))
                for (int k = 0; k < 2; ++k) {
                    int arms = 0;
                    const int c = vrAatch(*acid, a, k), far = vrAatch(*acid, a, 1 - k);
                    acylamino = acylamino || (ElementOf(*acid, far) == 6 && AcylOxo(*acid, c, arms) >= 0);
                }
        }
        if (acylamino) {
            SNNamedObject copyRoot(*acid, acid.get(), nullptr);
            vrStereoCIP& cip = copyRoot.GetOrigCIP();
            for (int b = 0; b < acid->GetNB(); ++b) {
                const vrCIPBondType code = cip.GetBondStereo(b, true);
                doubleBondDescriptor = doubleBondDescriptor || code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
            }
            systematic = systematic && doubleBondDescriptor;
        }
        if (systematic)
            acidWord = DerivedWord(SNNameCopy(*acid, false), kind);
        // A centre left open by the copy is kept open by located ester words only.
        if (openCentreLost && acidWord.empty())
            ThrowSNUnsupported(kUnsupported);
        // Esters alike but for their descriptors: each may name the molecule, and the first
        // name in order is taken, so that the drawing's atom order does not choose.
        if (acidWord.empty() && PolyacidOfAlikeEsters(mol, acyls, kind, metals, true)) {
            name = FirstNameOverEsters(prepared, acyls, carryStereo, false);
            if (name.empty())
                ThrowSNUnsupported(kUnsupported);
            return true;
        }
        if (acidWord.empty() && kind == Kind::Ester && acyls.size() > 1 && metals.Count() == 0 && principalCarbon < 0 &&
            EsterOfPolyacidParent(prepared, *acid, acyls, carryStereo, name))
            return true;
        // Amides alike drawn flat but told apart by their descriptors, whose polyacid the
        // assembly names with carboxy prefixes: they are no alike units; one amide names the molecule, the others are
        // its amino-oxo prefixes, each citing its own descriptors; the first name in order is taken. Units told
        // apart by their E or Z alone keep the road that takes the Z unit as the parent.
        const auto apartByCentres = [&] {
            const vrSymmetry* symmetry = mol.GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kBondStereo, 0);
            if (!symmetry)
                return false;
            const vrSet& alike = symmetry->AtomsEquivalentTo(acyls.front().carbon);
            return std::any_of(acyls.begin(), acyls.end(), [&](const Acyl& acyl) { return !alike.IsMem(acyl.carbon); });
        };
        if (acidWord.empty() && kind == Kind::Amide && acyls.size() > 1 && metals.Count() == 0 && principalCarbon < 0 &&
            AllAlike(mol, acyls, true) && !AllAlike(mol, acyls) && apartByCentres()) {
            name = FirstNameOverEsters(prepared, acyls, carryStereo, true);
            if (!name.empty() && SNNameCitesEveryDescriptor(mol, name))
                return true;
            ThrowSNUnsupported(kUnsupported);
        }
        if (acidWord.empty())
            ThrowSNUnsupported(kUnsupported);
        // The descriptors of an amide stand in front of its N-prefixes: "(E)-N,N-diethyl...".
        if (kind == Kind::Amide && acidWord.front() == '(') {
            const size_t close = acidWord.find(")-");
            if (close == std::string::npos)
                ThrowSNUnsupported(kUnsupported);
            stereo = acidWord.substr(0, close + 2);
            acidWord.erase(0, close + 2);
        }
    } else {
        acidWord = AcidWordOrNone(*acid, kind);
        if (acidWord.empty() && PolyacidOfAlikeEsters(mol, acyls, kind, metals))
            return NameAcidDerivative(prepared, name, carryStereo, acyls.front().carbon);
        if (acidWord.empty() && kind == Kind::Ester && acyls.size() > 1 && metals.Count() == 0 && principalCarbon < 0 &&
            EsterOfPolyacidParent(prepared, *acid, acyls, carryStereo, name))
            return true;
        if (acidWord.empty())
            ThrowSNUnsupported(kNoDerivedWord);
    }

    // The groups beyond the links, named as substituents of the whole molecule.
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::string> words;
    std::vector<int> wordLinks;
    std::set<std::string> compoundWords;
    for (int b = beyond.NextMem(-1); b >= 0; b = beyond.NextMem(b)) {
        const int link = (vrAlpha_AA(mol, b) & links).NextMem(-1);
        wordLinks.push_back(link);
        // An acylurea is the N-carbamoyl amide of its acid.
        const int far = kind == Kind::Amide ? CarbamoylFarNitrogen(mol, b, link) : -1;
        if (far >= 0) {
            const std::string word = CarbamoylWord(mol, root, b, far);
            words.push_back(word == "carbamoyl" ? word : "(" + word + ")");
            continue;
        }
        if (kind == Kind::Amide && SulfonylOfAcylPrefix(mol, b)) {
            words.push_back(AmideNitrogenSulfonylWord(mol, b, link, carryStereo));
            compoundWords.insert(words.back());
            continue;
        }
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, b, acidAtoms, SNFindBond(mol, link, b)));
        const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(group.get());
        words.push_back(group->GetStructureName());
        if (named && named->HasSubstituents())
            compoundWords.insert(words.back());
    }
    std::string locatedEsterWords;
    if (carryStereo) {
        SNCheckStereoCited(root, &acidAtoms);
        // Words that differ only by their descriptors would leave open which link carries which.
        const auto bare = StripStereoDescriptorsOfPrefix;
        // Two links that the acid's own symmetry exchanges are the exception: either way round is
        // the same molecule ("(R)-octan-2-yl (S)-octan-2-yl phthalate").
        const bool exchangeable = words.size() == 2 && links.Count() == 2 && [&] {
            const int first = molToAcid[static_cast<size_t>(links.NextMem(-1))];
            const int second = molToAcid[static_cast<size_t>(links.NextMem(links.NextMem(-1)))];
            const vrSymmetry* symmetry = acid->GetSymmetry(8, 0);
            if (!symmetry || !symmetry->AtomsEquivalentTo(first).IsMem(second))
                return false;
            SNNamedObject flatAcid(*acid, acid.get(), nullptr);
            return !SNHasStereoDescriptors(flatAcid);
        }();
        // Two groups on one nitrogen need no telling apart ("N-((R)-sec-butyl)-N-((S)-sec-butyl)").
        // Ester groups of a polyacid without descriptors of its own are told apart by the
        // locants of their acid groups, a diamide's N-groups by their nitrogens' locants.
        const bool diamide = kind == Kind::Amide && acyls.size() == 2;
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j)
                if (words[i] != words[j] && bare(words[i]) == bare(words[j]) && !exchangeable && !diamide &&
                    wordLinks[i] != wordLinks[j]) {
                    if (kind != Kind::Ester || metals.Count() != 0 || words.size() != acyls.size() ||
                        acidWord.find("<i>", UnlocatedAcidMarkerEnd(acidWord)) != std::string::npos)
                        ThrowSNUnsupported(kUnsupported);
                    locatedEsterWords =
                        LocatedEsterWordsOfAlikeGroups(*acid, molToAcid, acyls, wordLinks, words, compoundWords);
                    if (locatedEsterWords.empty())
                        ThrowSNUnsupported(kUnsupported);
                }
    }
    if (!locatedEsterWords.empty()) {
        // The acid's own descriptor stands in front of the first group word ("(<i>E</i>)-1-...").
        const size_t marker = UnlocatedAcidMarkerEnd(acidWord);
        name = acidWord.substr(0, marker) + locatedEsterWords + " " + acidWord.substr(marker);
        return true;
    }
    if (openCentreLost)
        ThrowSNUnsupported(kUnsupported);

    if (kind == Kind::Amide) {
        // N-substituents cited in front, in one alphabetical order with the acid's own prefixes.
        // A retained amino acid word with its configuration word ("<i>L</i>-prolinamide") covers
        // the acid's own nitrogen, where an N-prefix is read: N-prefixes of the amide's nitrogen
        // go with the systematic word, its descriptors in front ("(<i>S</i>)-<i>N</i>-phenyl...").
        if (!words.empty() && acyls.size() == 1 && EndsWith(acidWord, "inamide") &&
            (acidWord.rfind("<i>L</i>-", 0) == 0 || acidWord.rfind("<i>D</i>-", 0) == 0 ||
             acidWord.rfind("<i>DL</i>-", 0) == 0)) {
            acidWord = DerivedWord(SNNameCopy(*acid, false), kind);
            if (acidWord.empty())
                ThrowSNUnsupported(kUnsupported);
            if (acidWord.front() == '(') {
                const size_t close = acidWord.find(")-");
                if (close == std::string::npos)
                    ThrowSNUnsupported(kUnsupported);
                stereo = acidWord.substr(0, close + 2);
                acidWord.erase(0, close + 2);
            }
        }
        std::string prefixes, parentWord = acidWord;
        if (!words.empty()) {
            if (acyls.size() == 2) {
                name = DiamideWithNPrefixes(mol, acyls, acidAtoms, carryStereo);
                return true;
            }
            if (acyls.size() != 1)
                ThrowSNUnsupported(kUnsupported);
            std::vector<std::pair<std::string, std::string>> entries;
            if (AcidHasPrefixes(*acid)) {
                // The prefixes are read from the acid named the way its word was.
                std::optional<SNRetainedNamesOff> off;
                if (systematic)
                    off.emplace();
                if (!SplitAcidPrefixes(*acid, acidWord, entries, parentWord)) {
                    // A retained amino acid word covers its amino group, which N-prefixes
                    // would have to be alphabetized with: the amide takes the systematic word
                    // ("2-amino-N-methylethanamide", not an N-methylglycinamide that leaves
                    // open which nitrogen carries the group). A labelled acid's prefixes that
                    // cite their labels do not split from its word: the label stops the road.
                    if (carryStereo || systematic || !EndsWith(acidWord, "inamide"))
                        ThrowSNUnsupported(GetNonStandardIsotopes(*acid, 0).IsEmpty()
                                               ? kUnsupported
                                               : "an isotope label in this position");
                    const SNRetainedNamesOff off;
                    acidWord = DerivedWord(SNNameCopy(*acid, false), kind);
                    entries.clear();
                    if (acidWord.empty() || !SplitAcidPrefixes(*acid, acidWord, entries, parentWord))
                        ThrowSNUnsupported(kUnsupported);
                }
            }
            // Alphabetical by the letters of the bare words; a carbamoyl word comes enclosed.
            std::map<std::pair<std::string, std::string>, int> counts;
            // A group with groups of its own is a compound prefix: "N-(cyclohexylmethyl)".
            for (const std::string& w : words)
                ++counts[{SNLettersOfCompoundPrefix(w),
                          WhollyEnclosed(w)            ? w
                              : compoundWords.count(w) ? "(" + w + ")"
                                                       : Enclosed(w)}];
            for (const auto& [key, count] : counts)
                entries.emplace_back(key.first, SNNLocantedWord(key.second, count));
            prefixes = JoinCitedPrefixes(std::move(entries));
        }
        // A word that begins with its locant takes a hyphen after the prefixes ("2-naphthamide").
        name = stereo + SNPrefixedName(prefixes, parentWord);
        return true;
    }
    // Esters: the groups on the oxygens, then the anion word.
    const std::vector<std::string>& cited = words;
    // An anion without counter-ions is named alone; an ester needs a group for every oxygen (a
    // half ester keeps the "hydrogen" word, which is not written yet).
    if (!cited.empty() && static_cast<int>(cited.size()) != static_cast<int>(acyls.size()))
        ThrowSNUnsupported(kUnsupported);
    anionWordOfSalt(true);
    // Group words cite no locants: beside another word, one word on oxygens of two acid groups
    // leaves open which groups carry it ("diethyl methyl propane-1,1,3-tricarboxylate").
    if (kind == Kind::Ester && metals.Count() == 0) {
        std::map<std::string, std::vector<int>> linksOfWord;
        for (size_t i = 0; i < words.size(); ++i)
            linksOfWord[words[i]].push_back(wordLinks[i]);
        bool locate = false;
        if (linksOfWord.size() >= 2)
            for (const auto& [word, on] : linksOfWord)
                for (size_t i = 0; i < on.size(); ++i)
                    for (size_t j = i + 1; j < on.size(); ++j)
                        if (!vrAlpha_AA(mol, on[i]).Intersects(vrAlpha_AA(mol, on[j])))
                            locate = true;
        // Unlike words on acid groups that the acid's symmetry does not exchange: without
        // locants either could carry either ("1-<i>tert</i>-butyl 4-methyl 2-aminobutanedioate").
        const bool unlikeGroupsLocated =
            !locate && linksOfWord.size() >= 2 && UnlikeEsterWordsOnUnlikeGroups(*acid, molToAcid, words, wordLinks);
        locate = locate || unlikeGroupsLocated;
        // Each word then cites the locants of its acid groups, a counted word all of them.
        if (locate) {
            size_t marker = UnlocatedAcidMarkerEnd(acidWord);
            std::string locatedWords = words.size() != acyls.size() || acidWord.find("<i>", marker) != std::string::npos
                ? std::string()
                : LocatedEsterWordsOfAlikeGroups(*acid, molToAcid, acyls, wordLinks, words, compoundWords, true);
            // A retained word with its own italic letters ("<i>DL</i>-aspartate") gives way to the
            // systematic one, whose numbering the locants follow ("2-aminobutanedioate").
            // Italic letters that are no descriptors ("9<i>H</i>-fluoren-9-yl") leave the word as it
            // is; located descriptors do where the acid has one numbering, which the words follow.
            if (locatedWords.empty() && unlikeGroupsLocated && words.size() == acyls.size())
                locatedWords = LocatedEsterWordsOfAlikeGroups(*acid, molToAcid, acyls, wordLinks, words, compoundWords,
                                                              true, AcidWordCitesDescriptors(acidWord.substr(marker)));
            if (locatedWords.empty() && unlikeGroupsLocated && words.size() == acyls.size()) {
                const SNRetainedNamesOff off;
                acidWord = carryStereo ? DerivedWord(SNNameCopy(*acid, false), kind) : AcidWordOrNone(*acid, kind);
                marker = UnlocatedAcidMarkerEnd(acidWord);
                if (!acidWord.empty())
                    locatedWords =
                        LocatedEsterWordsOfAlikeGroups(*acid, molToAcid, acyls, wordLinks, words, compoundWords, true,
                                                       AcidWordCitesDescriptors(acidWord.substr(marker)));
            }
            if (locatedWords.empty() && unlikeGroupsLocated)
                ThrowSNUnsupported("unlike ester groups on acid groups that no locants tell apart");
            if (locatedWords.empty())
                ThrowSNException(1234);
            name = acidWord.substr(0, marker) + locatedWords + " " + acidWord.substr(marker);
            return true;
        }
    }
    // After a group word that opens with descriptors of its own, an acid word's marker without
    // locants ("(<i>R</i>,<i>Z</i>)-") would be read as the group's: it cites each at its locant.
    if (carryStereo && UnlocatedMarkerOfSeveral(acidWord) &&
        std::any_of(cited.begin(), cited.end(), [](const std::string& w) {
            const size_t close = w.find(")-");
            return !w.empty() && w.front() == '(' && close != std::string::npos && w.find('(', 1) > close &&
                w.substr(0, close).find("<i>") != std::string::npos;
        })) {
        const SNLocatedStereoMarkers locatedMarkers;
        acidWord = DerivedWord(SNNameCopy(*acid, !systematic), kind);
        if (acidWord.empty() || UnlocatedMarkerOfSeveral(acidWord))
            ThrowSNUnsupported(kUnsupported);
    }
    name = (cited.empty() ? std::string() : CiteWords(cited, " ", compoundWords) + " ") + acidWord;
    return true;
}

vrSet Only(int atom)
{
    vrSet one;
    one.SetMem(atom);
    return one;
}

// The uncharged carboxy groups of `kept` other than the carboxylate's carbon: (carbon, hydroxy
// oxygen) of each, with the oxo oxygen the carbon's double bond holds.
std::vector<std::pair<int, int>> FreeCarboxyGroups(const vrMolecule& mol, const vrSet& kept, int carboxylate)
{
    std::vector<std::pair<int, int>> found;
    for (int c = kept.NextMem(-1); c >= 0; c = kept.NextMem(c)) {
        if (c == carboxylate || ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrNatch(mol, c) != 3 ||
            vrIsAtomInRing(mol, c))
            continue;
        int oxo = -1, hydroxy = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) != 8 || vrNatch(mol, x) != 1 || ChargeOf(mol, x) != 0)
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (order == 2)
                oxo = x;
            else if (order == 1 && vrValence(mol, x) == 2)
                hydroxy = x;
        }
        if (oxo >= 0 && hydroxy >= 0)
            found.emplace_back(c, hydroxy);
    }
    return found;
}

// The anion word of an inner salt with one carboxy group beside its carboxylate: the stand-in
// has a chlorine for the cationic group and a cyano group for the carboxy group, which numbers,
// sorts ("chloro" before "cyano" as "ammonio" before "carboxy") and ranks below the acid alike;
// its "cyano" becomes "carboxy" ("2-ammonio-3-carboxypropanoate"). `at` is where "chloro" begins.
std::string StandInWordWithCarboxy(const vrMolecule& mol, const vrSet& kept, int nitrogen, int oxygen,
                                   const std::pair<int, int>& carboxy, size_t& at)
{
    const auto [carbon, hydroxy] = carboxy;
    int oxo = -1;
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (ElementOf(mol, vrAatch(mol, carbon, k)) == 8 && vrAatch(mol, carbon, k) != hydroxy)
            oxo = vrAatch(mol, carbon, k);
    vrSet acidAtoms = kept;
    acidAtoms -= Only(hydroxy);
    std::vector<int> molToAcid;
    auto acid = SNChangedCopy(mol, acidAtoms, {{nitrogen, 17}, {oxygen, 8}, {oxo, 7}}, &molToAcid);
    acid->GetBond(SNFindBond(*acid, molToAcid[static_cast<size_t>(carbon)], molToAcid[static_cast<size_t>(oxo)]))
        ->SetCode(vrBondCodes::Triple);
    acid->Modified();
    // The stand-ins' ranks may differ from the groups' own around a centre.
    if (!SNCopyKeepsStereo(mol, *acid, molToAcid))
        ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    // The two stand-ins must be the acid's only prefixes, each cited once.
    auto onlyTwo = [&] {
        SNNamedObject plain(*acid, acid.get(), nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        const SNCitedPrefixes cited = plain.GetCitedPrefixes();
        if (!cited.whole || cited.entries.size() != 2)
            return false;
        const SNCitedEntry& chloro = cited.entries[0];
        const SNCitedEntry& cyano = cited.entries[1];
        return chloro.text == "chloro" && chloro.multiplier.empty() && cyano.text == "cyano" &&
            cyano.multiplier.empty() && !cyano.locants.empty() &&
            cyano.locants.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!onlyTwo())
        ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    {
        const SNRetainedNamesOff off;
        if (!onlyTwo())
            ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    }
    std::string word = AcidWord(*acid, Kind::Anion);
    at = word.find("chloro");
    const size_t cyano = word.find("cyano");
    if (at == std::string::npos || word.find("chloro", at + 1) != std::string::npos || cyano == std::string::npos ||
        cyano < at || word.find("cyano", cyano + 1) != std::string::npos)
        ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    return word.replace(cyano, 5, "carboxy");
}

// The stand-in word with the cation's prefix in the place of its "chloro"; beside a "carboxy"
// prefix the two are cited in alphabetical order ("2-carboxy-3-(trimethylammonio)propanoate").
// `carboxyPrefix` says the stand-in word holds such a prefix; a ring acid's own "-carboxylate"
// is no prefix.
std::string WithCationPrefix(const std::string& word, size_t at, const std::string& prefix, bool carboxyPrefix)
{
    const std::string named = word.substr(0, at) + prefix + word.substr(at + 6);
    const size_t carboxy = carboxyPrefix ? word.find("-carboxy", at) : std::string::npos;
    if (carboxy == std::string::npos || SNLettersOfCompoundPrefix(prefix) < "carboxy")
        return named;
    if (at < 2)
        ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    size_t first = at - 1;
    while (first > 0 && (std::isdigit(static_cast<unsigned char>(word[first - 1])) || word[first - 1] == '\''))
        --first;
    size_t second = at + 7;
    if (first == at - 1 || word[at - 1] != '-' || word.compare(at, 7, "chloro-") != 0 || second >= carboxy)
        ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    const std::string cationLocant = word.substr(first, at - 1 - first);
    const std::string carboxyLocant = word.substr(second, carboxy - second);
    return word.substr(0, first) + carboxyLocant + "-carboxy-" + cationLocant + "-" + prefix + word.substr(carboxy + 8);
}

// The anion word of the acid in `kept` with a chlorine standing in for the cationic group at
// `nitrogen` (and the anion's oxygen made neutral); `at` is where the stand-in's "chloro" begins.
// The stand-in is the acid's one prefix, alone or on the hydrocarbon link to a ring of the acid
// ("4-(chloromethyl)benzoate"), whose marks then enclose the ring's own and become brackets.
std::string StandInAcidWord(const vrMolecule& mol, const vrSet& kept, int nitrogen, int oxygen, size_t& at,
                            bool& carboxyPrefix)
{
    carboxyPrefix = false;
    // A second, uncharged carboxy group would become a suffix of the stand-in's acid and so a
    // second carboxylate of the anion word: it is a "carboxy" prefix of the inner salt instead.
    const std::vector<std::pair<int, int>> carboxy = FreeCarboxyGroups(mol, kept, vrAatch(mol, oxygen, 0));
    if (carboxy.size() > 1)
        ThrowSNUnsupported(kInnerSaltCarboxyGroups);
    if (carboxy.size() == 1) {
        carboxyPrefix = true;
        return StandInWordWithCarboxy(mol, kept, nitrogen, oxygen, carboxy.front(), at);
    }
    const auto acid = SNChangedCopy(mol, kept, {{nitrogen, 17}, {oxygen, 8}});
    bool onLink = false;
    if (AcidHasPrefixesBeside(*acid, "chloro")) {
        SNNamedObject plain(*acid, acid.get(), nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        const SNCitedPrefixes cited = plain.GetCitedPrefixes();
        // The stand-in on a hydrocarbon link, the one entry: "4-(chloromethyl)".
        const std::string p =
            cited.entries.size() == 1 && cited.entries[0].multiplier.empty() ? cited.entries[0].text : std::string();
        const bool link = p.size() > 9 && p.rfind("(chloro", 0) == 0 && p.back() == ')' &&
            std::all_of(p.begin() + 7, p.end() - 1, [](char c) { return c >= 'a' && c <= 'z'; });
        if (!link || AcidHasPrefixesBeside(*acid, p))
            ThrowSNUnsupported(kUnsupported);
        onLink = true;
    }
    std::string word = AcidWord(*acid, Kind::Anion);
    at = word.find("chloro");
    if (at == std::string::npos || word.find("chloro", at + 1) != std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    if (onLink) {
        const size_t close = word.find(')', at);
        if (at == 0 || word[at - 1] != '(' || close == std::string::npos)
            ThrowSNUnsupported(kUnsupported);
        word[at - 1] = '[';
        word[close] = ']';
    }
    return word;
}

// An inner salt whose cation is a ring nitrogen with one arm out of the ring towards the anion:
// the ring is the cation's substituent prefix ("(pyridin-1-ium-1-yl)acetate").
bool RingCationInnerSalt(const vrMolecule& mol, int nitrogen, int oxygen, int carbon, std::string& name)
{
    int link = -1;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k)
        if (!vrIsBondInRing(mol, vrBatch(mol, nitrogen, k))) {
            if (link >= 0)
                ThrowSNUnsupported(kUnsupported);
            link = vrAatch(mol, nitrogen, k);
        }
    if (link < 0 || ElementOf(mol, link) != 6 || SNBondOrder(mol, SNFindBond(mol, nitrogen, link)) != 1)
        ThrowSNUnsupported(kUnsupported);
    vrSet stop;
    stop.SetMem(link);
    vrSet ring = Reach(mol, nitrogen, stop);
    ring.SetMem(nitrogen);
    if (ring.IsMem(carbon))
        ThrowSNUnsupported(kUnsupported);
    // Hydrocarbon groups, halogens and hydroxy or ether oxygens on the ring are prefixes of the
    // prefix, which is named on its own ("(4-(3-bromo-4-hydroxyphenyl)pyridin-1-ium-1-yl)"); other
    // groups are not written. Which nitrogen of an amidinium ring carries the charge is not
    // settled for a prefix.
    if (!SNAmidiniumForms(mol, 1).empty())
        ThrowSNUnsupported(kUnsupported);
    auto singlyBondedOxygen = [&mol](int a) {
        if (ElementOf(mol, a) != 8 || ChargeOf(mol, a) != 0)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (SNBondOrder(mol, vrBatch(mol, a, k)) != 1 || ElementOf(mol, vrAatch(mol, a, k)) != 6)
                return false;
        return true;
    };
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (ElementOf(mol, a) != 6 && !IsParentHeteroatom(mol, a) && !IsHalogen(ElementOf(mol, a)) &&
            !singlyBondedOxygen(a))
            ThrowSNUnsupported(kUnsupported);
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= ring;
    kept.SetMem(nitrogen);
    // The acid's copy holds a chlorine for the cation, so no other halogen may stand in it.
    for (int a = kept.NextMem(-1); a >= 0; a = kept.NextMem(a))
        if (a != nitrogen && IsHalogen(ElementOf(mol, a)))
            ThrowSNUnsupported(kUnsupported);
    size_t at = 0;
    bool carboxyPrefix = false;
    const std::string word = StandInAcidWord(mol, kept, nitrogen, oxygen, at, carboxyPrefix);
    SNNamedObject root(mol, &mol, nullptr);
    vrSet barrier = kept;
    barrier -= Only(nitrogen);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, nitrogen, barrier, SNFindBond(mol, nitrogen, link)));
    std::string prefix = built->GetStructureName();
    // The free valence sits on the charged nitrogen, so the charge ending takes its locant and
    // goes before it: "quinolin-1-yl" becomes "quinolin-1-ium-1-yl". A monocycle's prefix cites
    // the charge itself ("pyridin-1-ium-1-yl").
    if (prefix.find("-ium-") == std::string::npos) {
        const size_t dash = prefix.size() > 3 ? prefix.rfind('-', prefix.size() - 4) : std::string::npos;
        if (!EndsWith(prefix, "-yl") || dash == std::string::npos || prefix.find("ium") != std::string::npos)
            ThrowSNUnsupported(kUnsupported);
        const std::string locant = prefix.substr(dash, prefix.size() - 3 - dash);
        prefix = prefix.substr(0, prefix.size() - 3) + "-ium" + locant + "-yl";
    } else if (!EndsWith(prefix, "-yl")) {
        ThrowSNUnsupported(kUnsupported);
    }
    name = WithCationPrefix(word, at, Enclosed(prefix), carboxyPrefix);
    return true;
}

}  // namespace

namespace {

// An anion of two or more carboxylates and no other charge but nitro groups' (a salt's anion
// named apart), whose acid names some of its acid groups as "carboxy" prefixes: those are its
// "carboxylato" prefixes ("4-(carboxylatomethyl)benzoate"). A free carboxy group beside them
// would read as one of them, so it is left to the other roads.
bool NameCarboxylatoPrefixes(const vrMolecule& mol, std::string& name)
{
    SNElementChanges changes;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int q = ChargeOf(mol, a);
        if (snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (q == 0 && ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && snatoms::HydrogenCount(mol, a) == 1 &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 1) {
            int arms = 0;
            if (AcylOxo(mol, vrAatch(mol, a, 0), arms) >= 0)
                return false;
        }
        if (q == 0)
            continue;
        if (q != -1 || ElementOf(mol, a) != 8 || vrNatch(mol, a) != 1)
            return false;
        const int c = vrAatch(mol, a, 0);
        int arms = 0;
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || AcylOxo(mol, c, arms) < 0 || arms != 1 ||
            vrNatch(mol, c) != 3)
            return false;
        changes.emplace_back(a, 8);
    }
    if (changes.size() < 2 || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    const std::string acid = SNNameChangedCopy(mol, all, changes, true);
    if (acid.empty() || acid[0] == '%' || !EndsWith(acid, "ic acid"))
        return false;
    std::string anionic = acid;
    int prefixes = 0;
    for (size_t at = anionic.find("carboxy"); at != std::string::npos; at = anionic.find("carboxy", at + 1))
        if (at + 7 < anionic.size() && anionic[at + 7] != 'l' && anionic[at + 7] != 'a') {
            anionic.insert(at + 7, "lato");
            ++prefixes;
        }
    // Every carboxy prefix turns alike, and no other prefix's letters fall between "carboxy..."
    // and "carboxylato...": the order stays.
    if (prefixes == 0)
        return false;
    const std::string word = DerivedWord(anionic, Kind::Anion);
    if (word.empty())
        return false;
    name = word;
    return true;
}

}  // namespace

bool SNNameInnerSalt(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.GetNA() == 0 || mol.HasNonStoichiometryMoleculeProperty())
        return false;
    // Carboxylates alone, without the cation, are named here too.
    if (NameCarboxylatoPrefixes(mol, name))
        return true;
    // One carboxylate oxygen and one acyclic ammonium nitrogen on carbons, nothing else charged
    // but nitro groups.
    int oxygen = -1, nitrogen = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int q = ChargeOf(mol, a);
        if (q == 0 || snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (q == -1 && ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && oxygen < 0)
            oxygen = a;
        else if (q == 1 && ElementOf(mol, a) == 7 && nitrogen < 0)
            nitrogen = a;
        else
            return false;
    }
    if (oxygen < 0 || nitrogen < 0 || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    const int carbon = vrAatch(mol, oxygen, 0);
    int oxo = -1, arms = 0;
    if (ElementOf(mol, carbon) != 6 || vrIsAtomInRing(mol, carbon))
        return false;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int x = vrAatch(mol, carbon, k);
        if (x == oxygen)
            continue;
        if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, carbon, k)) == 2 && vrNatch(mol, x) == 1)
            oxo = x;
        else
            ++arms;
    }
    if (oxo < 0 || arms != 1)
        return false;
    // A carboxylate on the cation's own ring takes no stand-in: halogens may stand beside it.
    if (SNNameRingCationOwnCarboxylate(mol, nitrogen, oxygen, name))
        return true;
    // From here on the molecule is a zwitterion: what is not written is refused.
    if (vrIsAtomInRing(mol, nitrogen))
        return RingCationInnerSalt(mol, nitrogen, oxygen, carbon, name);
    // The nitrogen's one arm towards the anion joins it to the acid; its other arms are the
    // groups of the ammonio prefix, each named as a substituent with its own prefixes
    // ("[(4-chlorobenzyl)(methyl)ammonio]").
    vrSet stop;
    stop.SetMem(nitrogen);
    vrSet groupAtoms;
    int links = 0;
    std::vector<int> groups;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        const int x = vrAatch(mol, nitrogen, k);
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, nitrogen, k)) != 1)
            ThrowSNUnsupported(kUnsupported);
        const vrSet reach = Reach(mol, x, stop);
        if (reach.IsMem(carbon)) {
            ++links;
            continue;
        }
        groupAtoms += reach;
        groups.push_back(x);
    }
    if (links != 1)
        ThrowSNUnsupported(kUnsupported);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!groupAtoms.IsMem(a) && IsHalogen(ElementOf(mol, a)))
            ThrowSNUnsupported(kUnsupported);

    // The stand-in: the acid with a chlorine for the ammonio group, numbered and chosen alike
    // since it is the one prefix there.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= groupAtoms;
    size_t at = 0;
    bool carboxyPrefix = false;
    const std::string word = StandInAcidWord(mol, kept, nitrogen, oxygen, at, carboxyPrefix);

    // The ammonio word: the nitrogen's groups in alphabetical order, enclosed as a compound
    // prefix ("(trimethylammonio)", "[ethyl(dimethyl)ammonio]").
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, int> named;
    for (int x : groups) {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, x, stop, SNFindBond(mol, nitrogen, x)));
        const std::string groupName = built->GetStructureName();
        // A substituted group is enclosed, so that "(cyanomethyl)" never reads as two groups.
        const std::string cited = SNIsCompoundGroupWord(built.get(), groupName) ? "(" + groupName + ")" : groupName;
        ++named[{SNLettersOfCompoundPrefix(groupName), cited}];
    }
    std::string ammonio;
    for (const auto& [key, count] : named) {
        const std::string& groupName = key.second;
        const bool mark = !ammonio.empty() && groupName.front() != '(';
        const std::string multiplier = count == 1 ? std::string()
            : groupName.front() == '('            ? GetKisMultiplicityPrefix(count)
                                                  : GetMultiplicityPrefix(count, false);
        // The second of two different groups stands in marks with its multiplier:
        // ethyl(dimethyl)ammonio.
        ammonio += mark ? "(" + multiplier + groupName + ")" : multiplier + groupName;
    }
    ammonio += "ammonio";
    if (!groups.empty())
        ammonio = ammonio.find('(') == std::string::npos ? "(" + ammonio + ")" : "[" + ammonio + "]";
    name = WithCationPrefix(word, at, ammonio, carboxyPrefix);
    return true;
}

const vrMolecule* SNSwapRingCarboxylateParent(const vrMolecule* mol);

namespace {

// Whether every group of the ring side under a ring carboxylate ranks below the ester: carbon
// amides, ureas and their thio analogues (carbamoyl, carboxamido and ureido prefixes), ketones,
// nitriles, a ring's own C=N and a ring carbon's oxo or thioxo group; no acid, ester, acid
// halide, aldehyde or imine, no acid or ester of sulfur or phosphorus, no charge but a nitro
// group's.
bool RingCarboxylateSideBelowEster(const vrMolecule& mol, const vrSet& ringSide)
{
    for (int a = ringSide.NextMem(-1); a >= 0; a = ringSide.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (ChargeOf(mol, a) != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
        if (e != 6 && e != 7 && e != 8 && e != 16 && !IsHalogen(e))
            return false;
        if (e == 16) {
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (ElementOf(mol, vrAatch(mol, a, k)) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
                    return false;
        }
        if (e != 6)
            continue;
        int acylChalcogens = 0, singleHetero = 0, nitrogens = 0, carbons = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k), ex = ElementOf(mol, x);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            const bool terminal = vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0;
            if (ex == 6) {
                carbons += order == 1 ? 1 : 0;
                continue;
            }
            if (order == 1) {
                (ex == 7 ? nitrogens : singleHetero) += 1;
                continue;
            }
            if (ex == 7 && (order == 3 ? terminal : vrIsBondInRing(mol, vrBatch(mol, a, k)) && ChargeOf(mol, x) == 0))
                continue;
            if ((ex == 8 || ex == 16) && order == 2 && terminal) {
                ++acylChalcogens;
                continue;
            }
            return false;
        }
        if (acylChalcogens == 0)
            continue;
        // A ring carbon's oxo group and a ketone are oxo prefixes; any other acyl carbon is an
        // amide's, on nitrogen only.
        const bool oxoPrefix = vrIsAtomInRing(mol, a) || (carbons == 2 && ElementOf(mol, a) == 6);
        if (acylChalcogens != 1 || singleHetero != 0 || (!oxoPrefix && nitrogens == 0))
            return false;
    }
    return true;
}

// A ring whose amide groups rank below the ester of its nitrogen and above the amine copy's
// suffix: the ring named as the substituent on that nitrogen, whose free valence takes the
// lowest locant as the suffix would ("4-(phenylcarbamoyl)piperazin-1-yl" for
// "4-(phenylcarbamoyl)piperazine-1-carboxylate"). Empty where the ring holds a senior group or
// its name is no plain ring substituent.
// While the ring of a ring carboxylate is named as its nitrogen's substituent, the amides on
// its ring carbons are carbamoyl prefixes, as beside a free acid.
class RingCarboxylateParentScope {
public:
    explicit RingCarboxylateParentScope(const vrMolecule& mol)
        : m_before(SNSwapRingCarboxylateParent(&mol))
    {
    }
    ~RingCarboxylateParentScope() { SNSwapRingCarboxylateParent(m_before); }
    RingCarboxylateParentScope(const RingCarboxylateParentScope&) = delete;
    RingCarboxylateParentScope& operator=(const RingCarboxylateParentScope&) = delete;

private:
    const vrMolecule* m_before;
};

std::string RingCarboxylateAmideWord(const vrMolecule& mol, int ringN, int centre, std::string& marker)
{
    const vrSet ringSide = Reach(mol, ringN, Only(centre));
    const bool guarded = SNStereoCopies::Guarded() == &mol;
    if (!RingCarboxylateSideBelowEster(mol, ringSide))
        return {};
    SNNamedObject root(mol, &mol, nullptr);
    const RingCarboxylateParentScope scope(mol);
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, ringN, Only(centre), SNFindBond(mol, centre, ringN)));
    std::string text = group ? group->GetStructureName() : std::string();
    if (const size_t end = text.find(")-");
        guarded && !text.empty() && text[0] == '(' && end != std::string::npos && text.find("<i>") < end) {
        marker = text.substr(0, end + 2);
        text.erase(0, end + 2);
    }
    const size_t dash = text.size() > 4 ? text.rfind('-', text.size() - 4) : std::string::npos;
    if (text.empty() || text[0] == '%' || !EndsWith(text, "-yl") || dash == std::string::npos || dash == 0 ||
        text.find_first_of(" %") != std::string::npos)
        return {};
    const std::string locant = text.substr(dash + 1, text.size() - 3 - dash - 1);
    const char last = text[dash - 1];
    if (locant.empty() || locant.find_first_not_of("0123456789") != std::string::npos ||
        !std::islower(static_cast<unsigned char>(last)) || last == 'e')
        return {};
    return text.substr(0, dash) + "e-" + locant + "-carboxylate";
}

// An atom of the ester group of a ring nitrogen's carboxylate in a group the ester outranks, which
// the group's word cites as a prefix: sulfonamides ("4-sulfamoylphenyl"), nitriles, ethers, imines,
// hydroxy, amino, hydrazone, oxime and ring heteroatoms. Not acids or their esters, anhydrides or
// thio analogues, whose classes outrank or rival the ester, nor acyl groups on N-N or N-O links,
// nor sulfur below sulfonyl.
bool RingCarboxylateJuniorGroupAtom(const vrMolecule& mol, int a, const vrSet& group)
{
    const int e = ElementOf(mol, a);
    if ((e != 7 && e != 8 && e != 16) || ChargeOf(mol, a) != 0)
        return false;
    int oxo = 0, singleChalcogen = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        if (!group.IsMem(x))
            continue;  // the ester's own oxygen
        const int ex = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (ex == 8 && order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if ((ex == 8 || ex == 16) && order == 1)
            ++singleChalcogen;
        // An oxygen or sulfur on an acyl carbon, or on a sulfonyl or sulfinyl sulfur, is an acid's.
        if ((e == 8 || e == 16) && ex != 1 && order == 1) {
            int arms = 0;
            if ((ex == 6 && AcylOxo(mol, x, arms) >= 0) || ex == 16)
                return false;
        }
        // Hydrazines and hydrazones on carbons, oximes and a ring's N-hydroxy group are its
        // hydrazinyl, hydrazinylidene, hydroxyimino and hydroxy prefixes, an acyl group on a
        // hydrazine's nitrogen its hydrazide's ("(2-acetylhydrazinylidene)methyl"); other N-N
        // and N-O links, and acyl groups on an N-O link, are not taken.
        if (e == 7 && (ex == 7 || ex == 8) && !vrIsAtomInRing(mol, x)) {
            int arms = 0;
            bool acyl = false;
            for (int j = 0; j < vrNatch(mol, x) && !acyl; ++j)
                acyl = ElementOf(mol, vrAatch(mol, x, j)) == 6 && AcylOxo(mol, vrAatch(mol, x, j), arms) >= 0;
            for (int j = 0; j < vrNatch(mol, a) && !acyl; ++j)
                acyl = ElementOf(mol, vrAatch(mol, a, j)) == 6 && AcylOxo(mol, vrAatch(mol, a, j), arms) >= 0;
            const bool hydroxy = ex == 8 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0;
            if ((acyl && ex == 8) || ChargeOf(mol, x) != 0 || (ex == 8 && !hydroxy) ||
                (ex == 7 && (vrIsAtomInRing(mol, a) || vrValence(mol, x) != 3)))
                return false;
        }
    }
    if (e == 16)
        // Sulfonyl with carbons and nitrogens only, or a ring's or a sulfide's sulfur.
        return singleChalcogen == 0 && (oxo == 2 || (oxo == 0 && vrValence(mol, a) == 2));
    return oxo == 0;
}

// An ester of a carbamic acid on a ring nitrogen: the carboxylate of that ring nitrogen ("ethyl
// piperidine-1-carboxylate", "methyl morpholine-4-carboxylate"). The ring's locant comes from
// its nitroso copy, which the assembly numbers the same way, or for a ring with groups of its own
// from its amine copy. The ester group holds carbon and halogens only.
bool NameRingCarboxylate(const vrMolecule& mol, std::string& name)
{
    int centre = -1, ringN = -1, ether = -1, oxo = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        int o, ring, link;
        if (!IsRingCarboxylateCentre(mol, c, o, ring, link))
            continue;
        if (centre >= 0)
            return false;
        centre = c;
        ringN = ring;
        ether = link;
        oxo = o;
    }
    if (centre < 0 || !mol.GetProperties().empty() || mol.HasNonStoichiometryMoleculeProperty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    const vrSet ringSide = Reach(mol, ringN, Only(centre));
    // The alcohol atom: a carbon, or an oxime's nitrogen ("(benzylideneamino) piperidine-1-carboxylate").
    const int carbon = vrAatch(mol, ether, 0) == centre ? vrAatch(mol, ether, 1) : vrAatch(mol, ether, 0);
    if (ElementOf(mol, carbon) != 6 && !SNIsOximeEsterNitrogen(mol, carbon, ether))
        return false;
    const vrSet group = Reach(mol, carbon, Only(ether));
    if (group.Intersects(ringSide) || ringSide.Count() + group.Count() + 3 != mol.GetNA())
        return false;
    // A primary amide there is an amino and an oxo prefix, which the ester outranks
    // ("3-amino-3-oxopropyl morpholine-4-carboxylate").
    auto primaryAmideAtom = [&](int a) {
        const int e = ElementOf(mol, a);
        if ((e != 7 && e != 8) || vrNatch(mol, a) != 1 || vrIsAtomInRing(mol, a))
            return false;
        const int c = vrAatch(mol, a, 0);
        int amideO = -1, amideN = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k), order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1)
                amideO = x;
            else if (ElementOf(mol, x) == 7 && order == 1 && vrNatch(mol, x) == 1 && vrValence(mol, x) == 3)
                amideN = x;
        }
        return amideO >= 0 && amideN >= 0 && (a == amideO || a == amideN);
    };
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if ((ElementOf(mol, a) != 6 && !IsHalogen(ElementOf(mol, a)) && !primaryAmideAtom(a) &&
             !RingCarboxylateJuniorGroupAtom(mol, a, group)) ||
            ChargeOf(mol, a) != 0)
            return false;
    // A ring with groups of its own is named from its amine copy, whose amino group ranks and
    // numbers as the ester does ("4-methylpiperazin-1-amine" for "4-methylpiperazine-1-carboxylate");
    // a ring whose groups outrank that amine, and rank below the ester, is named as the substituent
    // on that nitrogen ("4-(3-oxobutyl)piperazin-1-yl").
    // A ring with stereo elements cites them in front of its word ("ethyl (3a<i>S</i>,6<i>R</i>)-...").
    std::string ringWord, ringMarker;
    try {
        ringWord = SNRingNitrogenAcylWord(mol, ringN, centre, oxo, "-carboxylate", &ringMarker);
        if (ringWord.empty())
            ringWord = SNRingNitrogenSubstituentWord(mol, ringN, centre, "-carboxylate", &ringMarker);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        // A copy the namer cannot name leaves the molecule to the other roads.
    }
    // Amides on the ring rank below the ester and are its prefixes (carbamoyl, carboxamido,
    // ureido), where neither copy names the ring.
    if (ringWord.empty()) {
        try {
            ringMarker.clear();
            ringWord = RingCarboxylateAmideWord(mol, ringN, centre, ringMarker);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            ringWord.clear();
        }
    }
    if (ringWord.empty())
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, carbon, Only(ether), SNFindBond(mol, ether, carbon)));
    const std::string groupName = built ? built->GetStructureName() : std::string();
    if (groupName.empty() || groupName[0] == '%')
        ThrowSNUnsupported(kUnsupported);
    name = groupName + " " + ringMarker + ringWord;
    return true;
}

}  // namespace

namespace {

// Alike carbamates whose nitrogens one carbon group joins: the multiplied ester group, the
// joining group with the nitrogens' locants and the multiplied carbamate word ("diethyl
// N,N'-(propane-1,1-diyl)dicarbamate"). The ester groups hold carbon and halogens only, each
// nitrogen one hydrogen; false where the molecule is not of that form.
bool NameNLinkedCarbamates(const vrMolecule& mol, const std::vector<std::array<int, 3>>& carbamates, std::string& name)
{
    if (carbamates.size() > 3)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    // With descriptors only where the copies keep them: the linking group's word cites its own,
    // and the caller checks that the name cites them all.
    if (SNHasStereoDescriptors(root) && !SNStereoCopies::Guarded())
        return false;
    vrSet links, others, esterGroups;
    std::string ester;
    std::vector<std::string> esters;
    bool substituted = false;
    for (const auto& [c, n, o] : carbamates) {
        if (links.IsMem(n) || vrNumImplicitHydrogens(mol, n) != 1 || vrNatch(mol, n) != 2)
            return false;
        links.SetMem(n);
        const int carbon = vrAatch(mol, o, 0) == c ? vrAatch(mol, o, 1) : vrAatch(mol, o, 0);
        const vrSet group = Reach(mol, carbon, Only(o));
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if ((ElementOf(mol, a) != 6 && !IsHalogen(ElementOf(mol, a))) || ChargeOf(mol, a) != 0)
                return false;
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, carbon, Only(o), SNFindBond(mol, o, carbon)));
        const std::string word = built ? built->GetStructureName() : std::string();
        if (word.empty() || word[0] == '%')
            return false;
        esters.push_back(word);
        ester = word;
        substituted = substituted || SNIsCompoundGroupWord(built.get(), word);
        esterGroups += group;
        others += group;
        for (int a : {c, o})
            others.SetMem(a);
        for (int k = 0; k < vrNatch(mol, c); ++k)
            others.SetMem(vrAatch(mol, c, k));
        others.SetMem(n, false);
    }
    // The nitrogens may sit on a diacyl group's ends: acylcarbamates ("propanedioyldicarbamate").
    std::string linkText;
    if (!AnyNitrogenLinkerText(mol, links, others, linkText, true))
        return false;
    const int count = static_cast<int>(carbamates.size());
    // Letters first, then the whole text, so that words of the same letters keep one order.
    std::sort(esters.begin(), esters.end(), [](const std::string& a, const std::string& b) {
        return SNLettersOfCompoundPrefix(a) + '\x01' + a < SNLettersOfCompoundPrefix(b) + '\x01' + b;
    });
    std::string esterWords;
    if (std::all_of(esters.begin(), esters.end(), [&](const std::string& e) { return e == esters.front(); })) {
        const bool enclose = substituted || ester.find_first_of("-0123456789()") != std::string::npos;
        esterWords =
            enclose ? GetKisMultiplicityPrefix(count) + "(" + ester + ")" : GetMultiplicityPrefix(count, false) + ester;
    } else {
        // Two unlike ester groups on a multiplied acid whose halves are alike, so that either
        // may take either ("ethyl methyl N,N'-(ethane-1,2-diyl)dicarbamate"), each a word of its
        // own in alphanumerical order.
        if (count != 2)
            return false;
        vrSet acid;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (!esterGroups.IsMem(a))
                acid.SetMem(a);
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> mapped = SNChangedCopy(mol, acid, {}, &toCopy);
        const vrSymmetry symmetry(*mapped, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                                  static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
        symmetry.Perceive();
        const int first = carbamates[0][1], second = carbamates[1][1];
        if (symmetry.AtomsOrbitNumber(toCopy[static_cast<size_t>(first)]) !=
            symmetry.AtomsOrbitNumber(toCopy[static_cast<size_t>(second)]))
            return false;
        esterWords = esters[0] + " " + esters[1];
    }
    name = esterWords + " " + linkText + GetMultiplicityPrefix(count, false) + "carbamate";
    return true;
}

// Alike carbamates on the oxygens of one polyol: the polyol's group, as for the esters of one
// acid, then the multiplied carbamate word ("ethane-1,2-diyl bis(phenylcarbamate)"). The groups
// on the nitrogens hold carbon and halogens only; anything else is refused.
bool NamePolyolCarbamate(const vrMolecule& mol, const std::vector<std::array<int, 3>>& carbamates, std::string& name)
{
    if (vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    vrSet links, sides;
    for (const auto& [c, n, o] : carbamates)
        links.SetMem(o);
    SNNamedObject root(mol, &mol, nullptr);
    std::string word;
    int covered = 0;
    for (const auto& [c, n, o] : carbamates) {
        const vrSet side = Reach(mol, n, Only(c));
        for (int a = side.NextMem(-1); a >= 0; a = side.NextMem(a)) {
            int arms = 0;
            // A ring's own heteroatoms belong to its name ("(3,5-dimethyl-4H-1,2,4-triazol-4-yl)").
            const bool ringHetero = vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a);
            if ((a != n && ElementOf(mol, a) != 6 && !IsHalogen(ElementOf(mol, a)) && !ringHetero) ||
                ChargeOf(mol, a) != 0 || (a != n && AcylOxo(mol, a, arms) >= 0))
                ThrowSNUnsupported(kUnjoinedCarbamates);
        }
        std::string unit = CarbamoylWord(mol, root, c, n);
        unit.replace(unit.size() - std::string("carbamoyl").size(), std::string::npos, "carbamate");
        if (!word.empty() && unit != word)
            ThrowSNUnsupported(kUnsupported);
        word = unit;
        sides += side;
        covered += side.Count() + 2;
    }
    const int first = carbamates.front()[2];
    const int start = vrAatch(mol, first, 0) == carbamates.front()[0] ? vrAatch(mol, first, 1) : vrAatch(mol, first, 0);
    if (ElementOf(mol, start) != 6)
        ThrowSNUnsupported(kUnsupported);
    const vrSet group = Reach(mol, start, links);
    // An ether between two alike chains is the composite group "oxybis(ethane-2,1-diyl)".
    const std::string etherGroup = EtherOfAlikeChainsGroupName(mol, group, links);
    bool onRing = false;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        // A ring's own heteroatoms belong to its name ("1,3-dioxane").
        const bool ringHetero = vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a);
        if ((ElementOf(mol, a) != 6 && !IsHalogen(ElementOf(mol, a)) && !ringHetero && etherGroup.empty()) ||
            ChargeOf(mol, a) != 0)
            ThrowSNUnsupported(kUnsupported);
        for (int k = 0; k < vrNatch(mol, a); ++k)
            onRing = onRing || (vrIsAtomInRing(mol, a) && links.IsMem(vrAatch(mol, a, k)));
    }
    if (group.Intersects(sides) || covered + group.Count() + links.Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        if ((vrAlpha_AA(mol, OneAtom(l)) & group).Count() != 1)
            ThrowSNUnsupported(kUnsupported);
    // The carbamates a ring polyol's name cites as hydroxy prefixes are its carbamoyloxy prefixes
    // ("(5-((phenylcarbamoyl)oxy)-1,3-dioxan-4-yl)methyl"), as an ester's are its acyloxy ones.
    const std::string carbamoyl = word.substr(0, word.size() - std::string("ate").size()) + "oyl";
    int count = links.Count();
    const std::string groupName = !etherGroup.empty()
        ? etherGroup
        : PolyolGroupName(mol, root, group, links, onRing, start, first,
                          !onRing                        ? std::string()
                              : carbamoyl == "carbamoyl" ? "(carbamoyloxy)"
                                                         : "((" + carbamoyl + ")oxy)",
                          &count, true);
    name = groupName + " " +
        (count == 1                ? word
             : word == "carbamate" ? GetMultiplicityPrefix(count, false) + word
                                   : GetKisMultiplicityPrefix(count) + "(" + word + ")");
    return true;
}

// Whether an ammonium nitrogen outside rings, no N-oxide, stands in the molecule: the cation
// copy of a sulfonic acid holds one.
bool HoldsOpenChainAmmoniumForCarbamate(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 7 || ChargeOf(mol, a) != 1 || vrValence(mol, a) != 4 || vrIsAtomInRing(mol, a) ||
            snatoms::IsChargedNitroAtom(mol, a))
            continue;
        bool oxide = false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            oxide = oxide || ChargeOf(mol, vrAatch(mol, a, k)) < 0;
        if (!oxide)
            return true;
    }
    return false;
}

}  // namespace

namespace {

// Whether `x` on the carbamate's nitrogen `n` is the carbonyl of a ring nitrogen's acid, its
// acyl prefix ("(piperazine-1-carbonyl)carbamate"): its arms the oxo oxygen, `n` and an
// uncharged ring nitrogen with no hydrogen.
bool RingNitrogenCarbonylOn(const vrMolecule& mol, int x, int n)
{
    if (vrNatch(mol, x) != 3 || snatoms::HydrogenCount(mol, x) != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, x); ++k) {
        const int y = vrAatch(mol, x, k);
        if (y == n || ElementOf(mol, y) == 8)
            continue;
        return ElementOf(mol, y) == 7 && vrIsAtomInRing(mol, y) && ChargeOf(mol, y) == 0 &&
            snatoms::HydrogenCount(mol, y) == 0 && vrNatch(mol, y) == 3 && SNBondOrder(mol, vrBatch(mol, x, k)) == 1;
    }
    return false;
}

}  // namespace

namespace {

// Two carbamates on one nitrogen whose ester groups are alike: an imidodicarbonate, named as
// the one carbamate with the other its alkoxycarbonyl group on the nitrogen ("ethyl
// (ethoxycarbonyl)(methyl)carbamate"); either may be the one, the name is the same.
bool AlikeOnOneNitrogen(const vrMolecule& mol, const std::array<int, 3>& one, const std::array<int, 3>& other)
{
    if (one[1] != other[1] || one[0] == other[0])
        return false;
    const vrSymmetry symmetry(mol, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                              static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
    symmetry.Perceive();
    return symmetry.AtomsOrbitNumber(one[0]) == symmetry.AtomsOrbitNumber(other[0]) &&
        symmetry.AtomsOrbitNumber(one[2]) == symmetry.AtomsOrbitNumber(other[2]);
}

// Of several carbamates, the one whose nitrogen's groups hold every other as an
// (alkoxycarbonyl)amino prefix, each on a nitrogen of its own with an ester group of carbon and
// halogens only, the principal one by the most groups on its nitrogen ("tert-butyl
// (2-((tert-butoxycarbonyl)amino)ethyl)(methyl)carbamate"); -1 where none does or a tie leaves
// the choice to rules between alike esters not made here.
int CarbamateHoldingTheOthers(const vrMolecule& mol, const std::vector<std::array<int, 3>>& all)
{
    int best = -1, bestGroups = -1;
    bool tie = false;
    for (size_t p = 0; p < all.size(); ++p) {
        const auto& [c, n, o] = all[p];
        const vrSet side = Reach(mol, n, Only(c));
        bool holds = true;
        for (size_t q = 0; q < all.size() && holds; ++q) {
            if (q == p)
                continue;
            const auto& [qc, qn, qo] = all[q];
            holds = side.IsMem(qc) && (qn != n || AlikeOnOneNitrogen(mol, all[p], all[q])) && vrNatch(mol, qo) == 2;
            const int carbon = vrAatch(mol, qo, 0) == qc ? vrAatch(mol, qo, 1) : vrAatch(mol, qo, 0);
            const vrSet group = holds && ElementOf(mol, carbon) == 6 ? Reach(mol, carbon, Only(qo)) : vrSet();
            holds = holds && !group.IsEmpty();
            for (int a = group.NextMem(-1); a >= 0 && holds; a = group.NextMem(a))
                holds = (ElementOf(mol, a) == 6 || IsHalogen(ElementOf(mol, a))) && ChargeOf(mol, a) == 0;
        }
        if (!holds)
            continue;
        const int groups = snatoms::HeavyNeighbourCount(mol, n) - 1;
        if (groups > bestGroups) {
            best = static_cast<int>(p);
            bestGroups = groups;
            tie = false;
        } else if (groups == bestGroups && !AlikeOnOneNitrogen(mol, all[static_cast<size_t>(best)], all[p])) {
            tie = true;
        }
    }
    return tie ? -1 : best;
}

// Whether a carbamate's ester group, holding groups the walk below does not know (sulfonamides,
// sulfonyl groups, silyl groups), ranks below the ester all the same: the group's acetate, the
// carbamate's nitrogen its methyl, is named as that ester ("4-sulfamoylphenyl acetate"), so
// every group there is a prefix of the ester group's word.
bool EsterGroupOfAcetateCopy(const vrMolecule& mol, int centre, int nitrogen, const vrSet& group)
{
    vrSet kept = group;
    for (int k = 0; k < vrNatch(mol, centre); ++k)
        kept.SetMem(vrAatch(mol, centre, k));
    kept.SetMem(centre);
    const std::string copyName = SNNameChangedCopyOrEmpty(mol, kept, {{nitrogen, 6}}, true);
    const std::string ending = " acetate";
    return EndsWith(copyName, ending) && copyName.find("acetate") == copyName.size() - ending.size() + 1;
}

// The one carbamate at `centre` (its nitrogen and ether oxygen) as the molecule's name: the
// ester group's word and the carbamate word with the nitrogen's groups; `prefixCentres` are the
// other carbamates, which those groups hold as (alkoxycarbonyl)amino prefixes. False where a
// senior group leaves it to another road.
bool NameCarbamateOn(const vrMolecule& mol, int centre, int nitrogen, int ether, const vrSet& prefixCentres,
                     std::string& name)
{
    // Beside a free acid or an ammonium cation, which outrank it, the carbamate is part of an
    // amino prefix.
    if (SNIsCarbamatePrefixBesideAcid(mol, centre) ||
        (HoldsOpenChainAmmoniumForCarbamate(mol) && SNIsCarbamatePrefixBesideAcid(mol, centre, false)))
        return false;
    // The components of a salt or an adduct are named one by one by the salt steps; the roads
    // after this one say what stops the whole molecule.
    if (vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    // The ester's group holds no group senior to the carbamate: besides carbon and halogens only
    // hydroxy and ether oxygens, amines and nitriles, which its own name cites as prefixes
    // ("2-cyanoethyl", "1-(dimethylamino)propan-2-yl").
    // An oxime's nitrogen there makes the ester's group its ylideneamino group, the carbamate
    // outranking the imine and the amidine ("(amino(phenyl)methylene)amino phenylcarbamate").
    const int carbon = vrAatch(mol, ether, 0) == centre ? vrAatch(mol, ether, 1) : vrAatch(mol, ether, 0);
    const bool oxime = ElementOf(mol, carbon) == 7 && SNIsOximeEsterNitrogen(mol, carbon, ether);
    if ((ElementOf(mol, carbon) != 6 && !oxime) || SNBondOrder(mol, SNFindBond(mol, ether, carbon)) != 1)
        ThrowSNUnsupported(kUnsupported);
    vrSet stop;
    stop.SetMem(ether);
    const vrSet group = Reach(mol, carbon, stop);
    // A ring's own heteroatoms and bonds belong to its name ("1,3-benzothiazol-2-yl").
    auto ringBond = [&](int a, int x) {
        return vrIsAtomInRing(mol, a) && vrIsAtomInRing(mol, x) && vrIsBondInRing(mol, SNFindBond(mol, a, x));
    };
    // A ketone or an amide carbonyl there is an oxo prefix, which the ester outranks
    // ("2-oxopropyl methylcarbamate", "3-amino-3-oxopropyl").
    auto oxoCarbon = [&](int c, int o) {
        int arms = 0;
        if (AcylOxo(mol, c, arms) != o)
            return false;
        if (arms == 2)
            return true;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 && arms == 1)
                return true;
        return false;
    };
    // A carboxylic acid or ester there outranks the carbamate: the general assembly or the ester's
    // road names the molecule, with the carbamate a (carbamoyl)oxy prefix
    // ("2-((phenylcarbamoyl)oxy)ethyl acetate", "2-((methylcarbamoyl)oxy)acetic acid").
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        int arms = 0;
        if (AcylOxo(mol, a, arms) < 0 || arms != 1)
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 && vrNatch(mol, x) <= 2 &&
                ChargeOf(mol, x) == 0)
                return false;
        }
    }
    // So does a phosphorus acid that keeps an acid hydrogen or anionic oxygen there, or a sulfur
    // acid or its ester: the inorganic ester's road names the molecule, with the carbamate a
    // (carbamoyl)oxy prefix of its group ("2-(carbamoyloxy)ethyl dihydrogen phosphate").
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if ((e != 15 && e != 16) || vrIsAtomInRing(mol, a) || ChargeOf(mol, a) != 0)
            continue;
        int oxo = 0, acidic = 0, esterOxygens = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (ElementOf(mol, x) != 8)
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (order == 2 && vrNatch(mol, x) == 1)
                ++oxo;
            else if (order == 1 && vrNatch(mol, x) == 1 &&
                     (ChargeOf(mol, x) < 0 || snatoms::HydrogenCount(mol, x) == 1))
                ++acidic;
            else if (order == 1 && vrNatch(mol, x) == 2 && ChargeOf(mol, x) == 0)
                ++esterOxygens;
        }
        if ((e == 15 && oxo == 1 && acidic > 0) || (e == 16 && oxo == 2 && acidic + esterOxygens > 0))
            return false;
    }
    // Named again with ring N-oxides as oxido prefixes, the ester group's oxidised ring nitrogen
    // and its oxygen are that group's ("1-oxidopyridin-1-ium-4-yl methylcarbamate").
    auto ringOxide = [&](int a) {
        if (!SNRingNitrogenOxidesAsPrefixes::On())
            return false;
        const int n = ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 ? vrAatch(mol, a, 0) : a;
        int oxygen = -1;
        return vrIsAtomInRing(mol, n) && IsNitrogenOxide(mol, n, &oxygen) && ElementOf(mol, oxygen) == 8 &&
            (a == n || a == oxygen);
    };
    // Why the ester group's atoms are no prefixes its own name cites, or null where they are.
    auto groupRefusal = [&]() -> const char* {
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
            const int e = ElementOf(mol, a);
            const bool ringHetero = e == 16 && vrIsAtomInRing(mol, a);
            // An open-chain sulfide between carbons is a sulfanyl prefix ("2-(phenylsulfanyl)ethyl").
            const bool sulfide = e == 16 && !ringHetero && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2 &&
                ElementOf(mol, vrAatch(mol, a, 0)) == 6 && ElementOf(mol, vrAatch(mol, a, 1)) == 6;
            if ((e != 6 && e != 7 && e != 8 && !IsHalogen(e) && !ringHetero && !sulfide) ||
                (ChargeOf(mol, a) != 0 && !ringOxide(a)))
                return kUnsupported;
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k), order = SNBondOrder(mol, vrBatch(mol, a, k));
                const int ex = ElementOf(mol, x);
                if (ringOxide(a) && ringOxide(x))
                    continue;
                const bool nitrile = order == 3 && ((e == 7 && ex == 6) || (e == 6 && ex == 7));
                if (oxime && order == 2 && (a == carbon || x == carbon))
                    continue;
                // Another carbamate there is the group's (alkoxycarbonyl)amino or (carbamoyl)oxy prefix
                // ("2-((propoxycarbonyl)amino)ethyl phenylcarbamate").
                if (prefixCentres.IsMem(a) || prefixCentres.IsMem(x))
                    continue;
                if (ringBond(a, x) ||
                    (order == 2 && ((e == 8 && ex == 6 && oxoCarbon(x, a)) || (e == 6 && ex == 8 && oxoCarbon(a, x)))))
                    continue;
                // A ring sulfur's oxo oxygens are prefixes of the ring's group ("1,1-dioxo-1lambda6-thiolan-3-yl").
                // So are a ring carbon's, lactone and lactam carbons included ("2-oxo-1,3-oxazolidin-3-yl").
                auto ringSulfurOxo = [&](int s, int o) {
                    return (ElementOf(mol, s) == 16 || ElementOf(mol, s) == 6) && vrIsAtomInRing(mol, s) &&
                        ElementOf(mol, o) == 8 && vrNatch(mol, o) == 1 && order == 2;
                };
                if (ringSulfurOxo(a, x) || ringSulfurOxo(x, a))
                    continue;
                // Heteroatoms sit between carbons on single bonds, or end a nitrile. An imino group on
                // a ring carbon is an imino prefix of the ring's group ("2-(methylimino)thiazolidin-3-yl").
                auto ringImine = [&](int c, int n) {
                    return ElementOf(mol, c) == 6 && vrIsAtomInRing(mol, c) && ElementOf(mol, n) == 7 &&
                        !vrIsAtomInRing(mol, n) && order == 2 && vrValence(mol, n) == 3 && ChargeOf(mol, n) == 0 &&
                        [&] {
                            for (int j = 0; j < vrNatch(mol, n); ++j)
                                if (vrAatch(mol, n, j) != c &&
                                    (ElementOf(mol, vrAatch(mol, n, j)) != 6 ||
                                     SNBondOrder(mol, vrBatch(mol, n, j)) != 1))
                                    return false;
                            return true;
                        }();
                };
                if (ringImine(a, x) || ringImine(x, a))
                    continue;
                if ((e == 7 || e == 8) && x != ether && ex != 6)
                    return kCarbamateEsterGroupHeteroatom;
                if ((e != 6 || ex != 6) && order != 1 && !nitrile)
                    return kUnsupported;
            }
        }
        return nullptr;
    };
    if (const char* refusal = groupRefusal(); refusal && !EsterGroupOfAcetateCopy(mol, centre, nitrogen, group))
        ThrowSNUnsupported(refusal);
    if (group.IsMem(centre) || group.IsMem(nitrogen))
        ThrowSNUnsupported(kUnsupported);

    SNNamedObject root(mol, &mol, nullptr);
    // The nitrogen's groups before "carbamate", as in the carbamoyl word; they too hold carbon and
    // halogens only, and with the ester group they must make up the whole molecule.
    // Groups on the nitrogen may hold groups the ester outranks ("(4-hydroxyphenyl)carbamate"):
    // the amine made of the nitrogen and its groups must be nameable and hold no ester, acid,
    // acid halide or anhydride, which would compete with the carbamate.
    vrSet nSide = Reach(mol, nitrogen, Only(centre));
    bool hydrocarbon = true;
    // An acyl group on the nitrogen makes an imide of carbamic acid, not written here; a bare
    // carbamoyl or a nitroso group there is a prefix of the carbamate word.
    vrSet wordGroups;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        int arms = 0;
        const int x = vrAatch(mol, nitrogen, k);
        if (x != centre && (IsNitrosoOn(mol, x, nitrogen) || IsBareCarbamoylOn(mol, x, nitrogen))) {
            wordGroups += Reach(mol, x, Only(nitrogen));
            continue;
        }
        // An acyl group of a carbon acid (its one arm a carbon) is the carbamate's acyl prefix:
        // the ester outranks the amide it makes ("ethyl benzoylcarbamate").
        // An alike carbamate on the same nitrogen is its alkoxycarbonyl group.
        if (x != centre && AcylOxo(mol, x, arms) >= 0 &&
            (arms != 1 || vrNatch(mol, x) != 3 || snatoms::HydrogenCount(mol, x) != 0) &&
            !RingNitrogenCarbonylOn(mol, x, nitrogen) && !prefixCentres.IsMem(x))
            ThrowSNUnsupported(kUnsupported);
    }
    for (int a = nSide.NextMem(-1); a >= 0; a = nSide.NextMem(a)) {
        if (wordGroups.IsMem(a))
            continue;
        hydrocarbon = hydrocarbon && (a == nitrogen || ElementOf(mol, a) == 6 || IsHalogen(ElementOf(mol, a)));
        // A free sulfur or phosphorus acid there outranks the ester and would be its parent; a
        // sulfonic acid's road cites the carbamate on an amino prefix
        // ("4-((ethoxycarbonyl)amino)benzene-1-sulfonic acid").
        if (ElementOf(mol, a) == 16 || ElementOf(mol, a) == 15)
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
                    (snatoms::HydrogenCount(mol, x) == 1 || ChargeOf(mol, x) < 0)) {
                    if (SNIsCarbamatePrefixBesideAcid(mol, centre, false))
                        return false;
                    ThrowSNUnsupported(kCarbamateBesideInorganicAcid);
                }
            }
        if (ElementOf(mol, a) != 6 || vrIsAtomInRing(mol, a))
            continue;
        // An ester, salt or acid halide there outranks the carbamate: its road names the
        // molecule, with the carbamate on an amino prefix of its acid.
        int arms = 0;
        if (!prefixCentres.IsMem(a) && AcylOxo(mol, a, arms) >= 0)
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                if ((ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1) ||
                    IsHalogen(ElementOf(mol, x)))
                    return false;
            }
    }
    if (!hydrocarbon) {
        // With descriptors the amine is named with the molecule's own, where it keeps them.
        const std::string amine = SNNameChangedCopy(mol, nSide, {}, true, &nSide);
        if (amine.empty() || amine[0] == '%')
            ThrowSNUnsupported(kCarbamateUnnamedAmine);
    }
    std::string word = CarbamoylWord(mol, root, centre, nitrogen, false);
    word.replace(word.size() - std::string("carbamoyl").size(), std::string::npos, "carbamate");
    vrSet nStop;
    nStop.SetMem(centre);
    if (Reach(mol, nitrogen, nStop).Count() + group.Count() + 3 != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, carbon, stop, SNFindBond(mol, ether, carbon)));
    const std::string ester = built->GetStructureName();
    if (ester.empty() || ester[0] == '%')
        ThrowSNUnsupported(kUnsupported);
    name = ester + " " + word;
    return true;
}

// Of several carbamates, each one whose nitrogen's groups and ester group between them hold
// every other, as (alkoxycarbonyl)amino or (carbamoyl)oxy prefixes, may name the molecule: the
// one with the most groups on its nitrogen does, and of those the first name in alphanumerical
// order ("2-((propoxycarbonyl)amino)ethyl phenylcarbamate" before "propyl
// (2-((phenylcarbamoyl)oxy)ethyl)carbamate"). With descriptors the order is that of the names
// drawn flat, so that the isomers keep the flat molecule's choice. False where none names it,
// and where two give one name, which sets `alikeTie`.
bool NameCarbamateHoldingTheOthersAnywhere(const vrMolecule& mol, const std::vector<std::array<int, 3>>& all,
                                           std::string& name, bool& alikeTie)
{
    alikeTie = false;
    // Each try names the amine of the nitrogen's side, whose carbamates are tried in turn: a
    // few only, so that the tries stay few.
    if (all.size() > 4 || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    const bool stereo = SNHasStereoDescriptors(root);
    const std::unique_ptr<vrMolecule> flat = stereo ? SNWithoutStereo(mol) : nullptr;
    auto nameOn = [&](const vrMolecule& m, size_t p, const vrSet& prefixCentres, std::string& text) {
        const auto& [c, n, o] = all[p];
        try {
            return NameCarbamateOn(m, c, n, o, prefixCentres, text);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        return false;
    };
    // Alike carbamates of a ring polyol with one oxygen off the rings: that one names the
    // molecule, as the esters of one acid do ("(2-((methylcarbamoyl)oxy)cyclohexyl)methyl").
    int lone = -1, onRing = 0;
    for (size_t p = 0; p < all.size(); ++p) {
        const auto& [c, n, o] = all[p];
        const int carbon = vrAatch(mol, o, 0) == c ? vrAatch(mol, o, 1) : vrAatch(mol, o, 0);
        if (vrIsAtomInRing(mol, carbon))
            ++onRing;
        else
            lone = lone == -1 ? static_cast<int>(p) : -2;
    }
    if (onRing == 0 || lone < 0)
        lone = -1;
    std::string word;
    for (size_t p = 0; p < all.size() && lone >= 0; ++p) {
        std::string unit;
        try {
            unit = CarbamoylWord(mol, root, all[p][0], all[p][1]);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        if (unit.empty() || (!word.empty() && unit != word))
            lone = -1;
        word = unit;
    }
    int bestGroups = -1;
    std::string bestOrder;
    bool tie = false;
    for (size_t p = 0; p < all.size(); ++p) {
        if (lone >= 0 && p != static_cast<size_t>(lone))
            continue;
        const int n = all[p][1];
        // The molecule is one piece (the road checks it): every other carbamate stands on one
        // of the two sides. One on the same nitrogen is no prefix of either group.
        vrSet prefixCentres;
        bool holds = true;
        for (size_t q = 0; q < all.size() && holds; ++q) {
            if (q == p)
                continue;
            holds = all[q][1] != n;
            prefixCentres.SetMem(all[q][0]);
        }
        const int groups = snatoms::HeavyNeighbourCount(mol, n) - 1;
        if (!holds || groups < bestGroups)
            continue;
        std::string text, order;
        if (!nameOn(mol, p, prefixCentres, text) || (flat && !nameOn(*flat, p, prefixCentres, order)))
            continue;
        if (!flat)
            order = text;
        // Alphanumerical order: the letters first, without locants, marks and italic
        // descriptors ("<i>tert</i>-butyl" under b), then the whole text.
        order = SNLettersOfCompoundPrefix(order) + '\x01' + order;
        if (groups == bestGroups && order == bestOrder) {
            tie = true;
        } else if (groups > bestGroups || order < bestOrder) {
            bestGroups = groups;
            bestOrder = std::move(order);
            name = std::move(text);
            tie = false;
        }
    }
    // Two that give one name are alike units of a symmetric molecule, which a multiplied name
    // joins.
    if (tie) {
        name.clear();
        alikeTie = true;
        return false;
    }
    return bestGroups >= 0;
}

}  // namespace

namespace {

bool NameCarbamateRoad(const vrMolecule& prepared, std::string& name);

}  // namespace

bool SNNameCarbamate(const vrMolecule& prepared, std::string& name)
{
    // A ring N-oxide the road cannot name as drawn is left to the N-oxide road, which names the
    // molecule here again with the oxygens as oxido prefixes of their rings.
    if (SNRingNitrogenOxidesAsPrefixes::On() || ![&] {
            for (int a = 0; a < prepared.GetNA(); ++a)
                if (vrIsAtomInRing(prepared, a) && IsNitrogenOxide(prepared, a))
                    return true;
            return false;
        }())
        return NameCarbamateRoad(prepared, name);
    return SNRoadOrLeave(name, [&] { return NameCarbamateRoad(prepared, name); });
}

namespace {

bool NameCarbamateRoad(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // Counted or repeated units take a whole-molecule form this road does not write.
    if (!mol.GetProperties().empty())
        return false;
    // Carbamoyl groups on a sulfur or phosphorus acid's oxygens are acyl esters of that acid.
    if (CarbamoylEstersOfInorganicAcidName(mol, name))
        return true;
    // The carbonyl carbon of H2N-C(=O)-O-R, both heteroatoms outside rings.
    int centre = -1, nitrogen = -1, ether = -1;
    std::vector<std::array<int, 3>> all;  // (centre, nitrogen, ether oxygen) of every carbamate
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 || vrNatch(mol, c) != 3)
            continue;
        int oxo = -1, n = -1, o = -1;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0)
                oxo = x;
            else if (ElementOf(mol, x) == 7 && order == 1 && ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x) &&
                     vrValence(mol, x) == 3 && !AcylAzideLinkNitrogen(mol, x))
                n = x;
            else if (ElementOf(mol, x) == 8 && order == 1 && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 2)
                o = x;
        }
        if (oxo < 0 || n < 0 || o < 0)
            continue;
        all.push_back({c, n, o});
        centre = c;
        nitrogen = n;
        ether = o;
    }
    if (centre < 0)
        return NameRingCarboxylate(mol, name);
    // Beside a free acid, which outranks them, every carbamate is part of an amino prefix
    // ("2,5-bis((tert-butoxycarbonyl)amino)pentanoic acid").
    if (all.size() > 1 && std::all_of(all.begin(), all.end(), [&](const std::array<int, 3>& carbamate) {
            return SNIsCarbamatePrefixBesideAcid(mol, carbamate[0]);
        }))
        return false;
    if (all.size() > 1) {
        if (NameNLinkedCarbamates(mol, all, name))
            return true;
        // One whose nitrogen's groups hold the others as prefixes names the molecule where its
        // road names it; elsewhere the refusal says that nothing joins them.
        if (const int principal = CarbamateHoldingTheOthers(mol, all); principal >= 0) {
            const auto& [c, n, o] = all[static_cast<size_t>(principal)];
            vrSet prefixCentres;
            for (const auto& carbamate : all)
                if (carbamate[0] != c)
                    prefixCentres.SetMem(carbamate[0]);
            try {
                if (NameCarbamateOn(mol, c, n, o, prefixCentres, name))
                    return true;
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
            }
            name.clear();
        }
        // The esters of one polyol are named as such; where no polyol joins them, one that
        // holds the others as prefixes names the molecule.
        try {
            return NamePolyolCarbamate(mol, all, name);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            name.clear();
            bool alikeTie = false;
            if (NameCarbamateHoldingTheOthersAnywhere(mol, all, name, alikeTie))
                return true;
            // Alike units call for a multiplied name on their linking group.
            if (alikeTie)
                ThrowSNUnsupported(kAlikeCarbamatesUnjoined);
            throw;
        }
    }
    return NameCarbamateOn(mol, centre, nitrogen, ether, vrSet(), name);
}

}  // namespace

namespace {

// While above zero, the acyl word asked for is that of a prefix (an amido word's acyl group).
thread_local int carboxyAcylInPrefix = 0;
// The molecule whose parent outranks those acids, where the scope's opener gave it.
thread_local const vrMolecule* carboxyAcylWhole = nullptr;

}  // namespace

SNCarboxyAcylPrefixScope::SNCarboxyAcylPrefixScope(const vrMolecule* whole)
    : m_before(carboxyAcylWhole)
{
    ++carboxyAcylInPrefix;
    carboxyAcylWhole = whole;
}

SNCarboxyAcylPrefixScope::~SNCarboxyAcylPrefixScope()
{
    --carboxyAcylInPrefix;
    carboxyAcylWhole = m_before;
}

std::string SNAmidoWord(const vrMolecule& mol, int carbon, int nitrogen)
{
    // The word comes from the acyl group's acid ("acetamido", "benzamido"); an acid with
    // prefixes of its own would need them inside the word.
    vrSet stop;
    stop.SetMem(nitrogen);
    vrSet acidAtoms = Reach(mol, carbon, stop);
    // A second acid group or any other heteroatom outside rings would be a suffix or prefix of
    // the acid that the amido word cannot carry ("propanediamido" for a malonyl group); an acid
    // with prefixes of its own would need them inside the word. Such an acyl group is cited on
    // an amino prefix instead, as its acyl word can carry them ("((2-hydroxybenzoyl)amino)").
    bool plain = true;
    for (int a = acidAtoms.NextMem(-1); a >= 0; a = acidAtoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        const bool oxo = e == 8 && vrNatch(mol, a) == 1 && vrAatch(mol, a, 0) == carbon;
        plain = plain && (e == 6 || e == 1 || oxo || vrIsAtomInRing(mol, a));
    }
    acidAtoms.SetMem(nitrogen);
    const std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, {{nitrogen, 8}});
    // So is a labelled one: the amide copy's descriptor follows its class word, which the amido
    // word cannot keep ("((acetyl-2,2,2-t3)amino)"). An amino acid's amide word names the amide,
    // not a prefix ("prolinamido"): its residue is cited on an amino prefix too. That test names
    // the copy, so it comes last, where the amido word would name the same copy.
    if (!plain || AcidCopyHasPrefixes(*acid) || !GetNonStandardIsotopes(*acid, 0).IsEmpty() ||
        !SNResidueWordOf(SNNameCopy(*acid, true)).empty()) {
        std::string acyl;
        {
            const SNCarboxyAcylPrefixScope prefix;
            acyl = SNAcylWord(mol, carbon, nitrogen);
        }
        if (acyl.empty() || acyl.front() != '(')
            ThrowSNUnsupported(kUnsupported);
        return "(" + acyl + "amino)";
    }
    std::string amido = AcidWord(*acid, Kind::Amide);
    amido.back() = 'o';
    if (EndsWith(amido, "carboxamido") && amido != "carboxamido")
        return "(" + amido + ")";
    return Enclosed(amido);
}

namespace {

thread_local const vrMolecule* g_acylCopyEmbedsStereo = nullptr;

}  // namespace

SNAcylCopyEmbedsStereo::SNAcylCopyEmbedsStereo(const vrMolecule* copy)
    : m_before(g_acylCopyEmbedsStereo)
{
    g_acylCopyEmbedsStereo = copy;
}

SNAcylCopyEmbedsStereo::~SNAcylCopyEmbedsStereo() { g_acylCopyEmbedsStereo = m_before; }

const vrMolecule* SNAcylCopyEmbedsStereo::Copy() { return g_acylCopyEmbedsStereo; }

std::string SNCarbamoylWord(const vrMolecule& mol, int carbon, int nitrogen)
{
    SNNamedObject root(mol, &mol, nullptr);
    return CarbamoylWord(mol, root, carbon, nitrogen);
}

namespace {

// Whether the acyl carbon sits on a benzene ring and the acyl's atoms hold a free carboxy group,
// the only other acyl centre among them but for ketones.
bool CarboxyBesideAroyl(const vrMolecule& mol, int carbon, const vrSet& atoms)
{
    bool onBenzene = false;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int r = vrAatch(mol, carbon, k);
        if (!atoms.IsMem(r) || !vrIsAtomInRing(mol, r) || ElementOf(mol, r) != 6)
            continue;
        // A ring system of six carbons, each with one ring double bond in the Kekule form.
        const vrSet ring = RingSystemOf(mol, r);
        onBenzene = ring.Count() == 6;
        for (int a = ring.NextMem(-1); a >= 0 && onBenzene; a = ring.NextMem(a)) {
            int doubles = 0;
            for (int j = 0; j < vrNatch(mol, a); ++j)
                doubles += ring.IsMem(vrAatch(mol, a, j)) && SNBondOrder(mol, vrBatch(mol, a, j)) == 2 ? 1 : 0;
            onBenzene = ElementOf(mol, a) == 6 && doubles == 1;
        }
    }
    if (!onBenzene)
        return false;
    int carboxy = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        int arms = 0;
        if (a == carbon || AcylOxo(mol, a, arms) < 0)
            continue;
        bool hydroxy = false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int o = vrAatch(mol, a, k);
            hydroxy = hydroxy ||
                (ElementOf(mol, o) == 8 && vrNatch(mol, o) == 1 && ChargeOf(mol, o) == 0 &&
                 SNBondOrder(mol, vrBatch(mol, a, k)) == 1);
        }
        // A ketone's carbon between them is an acyl prefix of the aryl group in turn.
        if (!hydroxy && arms == 2 && vrNatch(mol, a) == 3)
            continue;
        if (!hydroxy || vrNatch(mol, a) != 3)
            return false;
        ++carboxy;
    }
    return carboxy > 0;
}

// A sulfenamide's sulfur in an acyl group: on single bonds to one carbon and to an uncharged
// open-chain amine nitrogen, which the acid's copy names as a sulfanyl and amino pair.
bool SulfenamideSulfurOfAcylPrefix(const vrMolecule& mol, int s)
{
    int carbons = 0, amines = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        if (SNBondOrder(mol, vrBatch(mol, s, k)) != 1)
            return false;
        if (ElementOf(mol, x) == 6)
            ++carbons;
        else if (ElementOf(mol, x) == 7 && ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3)
            ++amines;
    }
    return carbons == 1 && amines == 1;
}

// A carbon of a free acid group: its oxo oxygen, a hydroxy oxygen and one carbon.
bool FreeAcidCarbonOfAcyl(const vrMolecule& mol, int a)
{
    int arms = 0;
    if (vrNatch(mol, a) != 3 || AcylOxo(mol, a, arms) < 0 || arms != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int o = vrAatch(mol, a, k);
        if (ElementOf(mol, o) == 8 && vrNatch(mol, o) == 1 && ChargeOf(mol, o) == 0 &&
            SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
            return true;
    }
    return false;
}

// The acyl word of an acid group whose acid holds free acid groups besides it (`freeAcids`, their
// carbons): those are carboxy prefixes of the acyl group, which the acid's copy would take for
// acid groups of its own. A halogen in each one's place takes the prefix's locant and leaves the
// chain and its numbering as they are ("3-chloropropanoyl" gives "3-carboxypropanoyl"); where
// the acid holds a descriptor, or the prefix would stand in another place among the others,
// refused.
// Whether the molecule holds several free carboxy carbons, all alike by its symmetry.
bool AllFreeAcidsAlike(const vrMolecule& mol)
{
    vrSet acids;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (FreeAcidCarbonOfAcyl(mol, a))
            acids.SetMem(a);
    if (acids.Count() < 2)
        return false;
    const vrSymmetry* symmetry = mol.GetSymmetry(vrEquivalence::kIsotopy, 0);
    if (!symmetry)
        return false;
    const int first = acids.NextMem(-1);
    vrSet unlike = acids - symmetry->AtomsEquivalentTo(first);
    unlike.SetMem(first, false);
    return unlike.IsEmpty();
}

// Whether the acyl group is HOOC-C(=O)- alone: its one free acid on the acyl carbon on `base`.
bool IsCarboxycarbonyl(const vrMolecule& mol, int base, const vrSet& acidAtoms, const vrSet& freeAcids)
{
    int heavy = 0;
    for (int a = acidAtoms.NextMem(-1); a >= 0; a = acidAtoms.NextMem(a))
        heavy += ElementOf(mol, a) != 1 ? 1 : 0;
    if (heavy != 5 || freeAcids.Count() != 1)
        return false;
    const int acid = freeAcids.NextMem(-1);
    // A molecule whose free acids are all alike is a multiplied parent's, which another road names.
    if (carboxyAcylWhole && AllFreeAcidsAlike(*carboxyAcylWhole))
        return false;
    for (int k = 0; k < vrNatch(mol, acid); ++k)
        if (const int c = vrAatch(mol, acid, k); ElementOf(mol, c) == 6 && vrAlpha_AA(mol, c).IsMem(base))
            return mol.GetAtom(c)->GetMassNumber() == 0 && mol.GetAtom(acid)->GetMassNumber() == 0;
    return false;
}

std::string CarboxyAcylWord(const vrMolecule& mol, int base, vrSet acidAtoms, const vrSet& freeAcids,
                            std::unique_ptr<vrMolecule>* acidCopy, std::vector<int>* molToCopy)
{
    // The stand-in is a halogen the acid holds none of.
    static const std::pair<int, const char*> standIns[] = {{17, "chloro"}, {35, "bromo"}, {53, "iodo"}};
    const std::pair<int, const char*>* standIn = nullptr;
    for (const auto& candidate : standIns) {
        bool held = false;
        for (int a = acidAtoms.NextMem(-1); a >= 0 && !held; a = acidAtoms.NextMem(a))
            held = ElementOf(mol, a) == candidate.first;
        if (!held) {
            standIn = &candidate;
            break;
        }
    }
    // They are prefixes only where the acyl group is itself a prefix (an amido word's) or beside
    // a free acid of the rest, which the molecule's parent then carries; a hydrazide or an amide
    // of the acyl group would not be the principal group.
    bool acidBeyond = carboxyAcylInPrefix > 0;
    for (int a = 0; a < mol.GetNA() && !acidBeyond; ++a)
        acidBeyond = !acidAtoms.IsMem(a) && FreeAcidCarbonOfAcyl(mol, a);
    if (!acidBeyond)
        ThrowSNUnsupported(kAcylCarboxyPrefix);
    // The free acid on the acyl carbon itself: the carboxycarbonyl group, whose stand-in copy
    // would be a carbonohalidic acid.
    if (IsCarboxycarbonyl(mol, base, acidAtoms, freeAcids)) {
        acidAtoms.SetMem(base);
        std::vector<int> toCopy;
        std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, {{base, 8}}, &toCopy);
        if (molToCopy)
            *molToCopy = std::move(toCopy);
        if (acidCopy)
            *acidCopy = std::move(acid);
        return "(carboxycarbonyl)";
    }
    if (!standIn)
        ThrowSNUnsupported(kAcylCarboxyPrefix);
    const vrSet acylAtoms = acidAtoms;
    SNElementChanges changes{{base, 8}};
    for (int c = freeAcids.NextMem(-1); c >= 0; c = freeAcids.NextMem(c)) {
        changes.emplace_back(c, standIn->first);
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) == 8)
                acidAtoms.SetMem(vrAatch(mol, c, k), false);
    }
    acidAtoms.SetMem(base);
    std::vector<int> toCopy;
    std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, changes, &toCopy);
    // The halogen ranks otherwise than the carboxy group it stands for (above a nitrogen beside
    // it): the copy's centres are turned where their descriptors would read otherwise, so that
    // its words cite the molecule's.
    {
        const SNStereoCopies free(nullptr);
        if (!SNAlignCopyStereo(mol, *acid, toCopy, &acylAtoms))
            ThrowSNUnsupported(kAcylCarboxyPrefix);
    }
    if (molToCopy)
        *molToCopy = toCopy;
    // A lone descriptor stands in the word of its centre, not in front of the acyl word.
    std::string halo;
    {
        const SNAcylCopyEmbedsStereo embeds(acid.get());
        halo = AcidWordOrNone(*acid, Kind::Halide);
    }
    if (halo.empty() || halo[0] == '%')
        ThrowSNUnsupported(kAcylCarboxyPrefix);
    const std::string prefix = standIn->second;
    std::string word = halo;
    int replaced = 0;
    for (size_t at = word.find(prefix); at != std::string::npos; at = word.find(prefix, at + 1)) {
        word.replace(at, prefix.size(), "carboxy");
        ++replaced;
    }
    if (replaced == 0 || !SameCitationOrder(halo, word))
        ThrowSNUnsupported(kAcylCarboxyPrefix);
    if (acidCopy)
        *acidCopy = std::move(acid);
    return "(" + word + ")";
}

bool IsCarbamoylEsterCentre(const vrMolecule& mol, int x);

// A neutral open-chain phosphorus centre of an ester: each oxygen on it oxo or bonded to a
// carbon, its other arms carbon, hydrogen or amine nitrogens; no free acid group.
bool IsEsterifiedPhosphorusCentre(const vrMolecule& mol, int p)
{
    if (ElementOf(mol, p) != 15 || vrValence(mol, p) != 5 || !IsCarbamoylEsterCentre(mol, p))
        return false;
    bool ester = false;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int y = vrAatch(mol, p, k);
        if (ElementOf(mol, y) == 16)
            return false;
        if (ElementOf(mol, y) != 8 || SNBondOrder(mol, vrBatch(mol, p, k)) != 1)
            continue;
        if (vrNatch(mol, y) != 2 || ElementOf(mol, vrOtherAtom(mol, y, p, nullptr)) != 6)
            return false;
        ester = true;
    }
    return ester;
}

// A nitrogen with four bonds, a positive charge and no hydrogen: a pyridinium ring's or a
// quaternary ammonium's, which a group names as its prefix.
bool IsAmmoniumOfAcylPrefix(const vrMolecule& mol, int a)
{
    return ElementOf(mol, a) == 7 && ChargeOf(mol, a) == 1 && vrNumImplicitHydrogens(mol, a) == 0 &&
        vrValence(mol, a) == 4 && mol.GetAtom(a)->GetRadical() == 0 && [&] {
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (ElementOf(mol, vrAatch(mol, a, k)) != 6)
                    return false;
            return true;
        }();
}

// The acyl word of an acid whose atoms hold quaternary nitrogens: its copy with the parent's
// atom as a carboxylate oxygen is an inner salt, whose name cites each cation as a prefix of the
// anion's acid ("2-(pyridin-1-ium-1-yl)ethanoate"); the acyl word follows from that acid's name.
// The acid's own copy would name the cation as its parent, with the acid group a prefix of it.
std::string CationicAcylWord(const vrMolecule& mol, int base, const vrSet& acidAtoms,
                             std::unique_ptr<vrMolecule>* acidCopy, std::vector<int>* molToCopy)
{
    std::vector<int> toCopy;
    std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, {{base, 8}}, &toCopy);
    acid->GetAtom(toCopy[static_cast<size_t>(base)])->SetCharge(-1);
    acid->Modified();
    std::string anion;
    try {
        const SNAcylCopyEmbedsStereo embeds(acid.get());
        anion = SNNameCopy(*acid, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        ThrowSNUnsupported(kAcylHeteroatom);
    }
    std::string acyl;
    if (EndsWith(anion, "ate") && anion.find(' ') == std::string::npos && anion.find('%') == std::string::npos)
        acyl = DerivedWord(anion.substr(0, anion.size() - 3) + "ic acid", Kind::Halide);
    if (acyl.empty())
        ThrowSNUnsupported(kAcylHeteroatom);
    // Ethanoic acid's substituted acyl group keeps its retained stem ("(trimethylammonio)acetyl").
    if (EndsWith(acyl, "ethanoyl") && (acyl.size() == 8 || acyl[acyl.size() - 9] != 'm'))
        acyl.replace(acyl.size() - 8, 8, "acetyl");
    if (acidCopy)
        *acidCopy = std::move(acid);
    if (molToCopy)
        *molToCopy = std::move(toCopy);
    return "(" + acyl + ")";
}

}  // namespace

int SNAcylWordDepth() { return g_acylWordDepth; }

std::string SNPolyacylWord(const vrMolecule& acid) { return AcidWordOrNone(acid, Kind::Halide); }

bool SNNameAcylEsterOfThioAcid(const vrMolecule& mol, int centre, int oxygen, std::string& name)
{
    if (ElementOf(mol, oxygen) != 8 || vrNatch(mol, oxygen) != 2 || ChargeOf(mol, oxygen) != 0 ||
        mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        !GetNonStandardIsotopes(mol, 0).IsEmpty())
        return false;
    const int carbon = vrOtherAtom(mol, oxygen, centre, nullptr);
    int arms = 0;
    const int oxo = carbon < 0 ? -1 : AcylOxo(mol, carbon, arms);
    if (oxo < 0 || vrNatch(mol, carbon) + vrNumImplicitHydrogens(mol, carbon) != 3)
        return false;
    // The thio acid with the acyl carbon as its methyl group.
    const vrSet acyl = vrPath_AA(mol, carbon, OneAtom(oxygen));
    vrSet kept = vrPath_AA(mol, oxygen, OneAtom(carbon));
    if (acyl.Intersects(kept) || acyl.Count() + kept.Count() != mol.GetNA())
        return false;
    kept.SetMem(carbon);
    std::string ester;
    std::string own;
    try {
        ester = SNNameCopy(*SNChangedCopy(mol, kept, {}), true);
        own = SNAcylWord(mol, carbon, oxygen);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const std::string methyl = "<i>O</i>-methyl ";
    if (ester.compare(0, methyl.size(), methyl) != 0 || own.empty() || own.find_first_of(" %") != std::string::npos)
        return false;
    const std::string word = ester.substr(methyl.size());
    if (word.empty() || word.find_first_of(" %") != std::string::npos || !EndsWith(word, "ate"))
        return false;
    name = "<i>O</i>-" + own + " " + word;
    return true;
}

bool SNNameAcylEsterOfThioAcid(const vrMolecule& mol, std::string& name)
{
    int centre = -1, oxygen = -1;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 2 || ChargeOf(mol, o) != 0 || vrIsAtomInRing(mol, o))
            continue;
        for (int k = 0; k < 2; ++k) {
            const int c = vrAatch(mol, o, k), acyl = vrAatch(mol, o, 1 - k);
            int arms = 0;
            if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 ||
                AcylOxo(mol, acyl, arms) < 0)
                continue;
            for (int j = 0; j < vrNatch(mol, c); ++j)
                if (const int s = vrAatch(mol, c, j); ElementOf(mol, s) == 16 && vrNatch(mol, s) == 1 &&
                    ChargeOf(mol, s) == 0 && SNBondOrder(mol, vrBatch(mol, c, j)) == 2) {
                    if (oxygen >= 0)
                        return false;
                    centre = c;
                    oxygen = o;
                }
        }
    }
    return oxygen >= 0 && SNNameAcylEsterOfThioAcid(mol, centre, oxygen, name);
}

int SNCarboxyAcylInPrefix() { return carboxyAcylInPrefix; }

std::string SNAcylWord(const vrMolecule& mol, int carbon, int base, std::unique_ptr<vrMolecule>* acidCopy,
                       std::vector<int>* molToCopy)
{
    struct Nested {
        Nested() { ++g_acylWordDepth; }
        ~Nested() { --g_acylWordDepth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
    } nested;
    // Named from its acid with the parent's atom as the hydroxy oxygen. Oxygen and nitrogen
    // outside rings are prefixes of that acid ("(2-hydroxy-2-phenylacetyl)") as long as no other
    // acyl carbon, which would make a second acid group or a derivative of its own, stands among
    // them; other heteroatoms refuse.
    vrSet stop;
    stop.SetMem(base);
    vrSet acidAtoms = Reach(mol, carbon, stop);
    bool heteroatoms = false, phosphorusEsters = false;
    int cations = 0;
    for (int a = acidAtoms.NextMem(-1); a >= 0; a = acidAtoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        const bool oxo = e == 8 && vrNatch(mol, a) == 1 && vrAatch(mol, a, 0) == carbon &&
            SNBondOrder(mol, SNFindBond(mol, a, carbon)) == 2;
        const bool halogen = e == 9 || e == 17 || e == 35 || e == 53;
        // A sulfide between carbons is a sulfanyl prefix ("2-(phenylsulfanyl)acetyl").
        // So is a sulfenamide's sulfur between a carbon and an open-chain amine nitrogen
        // ("2-((phenylsulfanyl)amino)acetyl", "2-(anilinosulfanyl)acetyl").
        const bool sulfide = e == 16 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2 && ChargeOf(mol, a) == 0 &&
            !vrIsAtomInRing(mol, a) &&
            ((ElementOf(mol, vrAatch(mol, a, 0)) == 6 && ElementOf(mol, vrAatch(mol, a, 1)) == 6) ||
             SulfenamideSulfurOfAcylPrefix(mol, a));
        // A thiol on carbon is a sulfanyl prefix too ("2-methyl-3-sulfanylpropanoyl"), where the acyl
        // group is not on a sulfur: the acid's hydroxy group would outrank a thiol's CH2 where the
        // thioester's sulfur does not, so a centre between them could not keep its descriptor.
        const bool thiol = e == 16 && vrNatch(mol, a) == 1 && vrValence(mol, a) == 2 && ChargeOf(mol, a) == 0 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 6 && ElementOf(mol, base) != 16;
        // So is a sulfonyl group between carbons or beside a nitrogen ("2-(methanesulfonyl)acetyl",
        // "2-((4-methylbenzene-1-sulfonyl)amino)propanoyl").
        // And so is an open-chain thiourea's sulfur ("2-((phenylcarbamothioyl)amino)acetyl").
        // A ring carbon's thioxo sulfur is a prefix of the ring's group ("2-thioxo-1,3-diazinan-1-yl").
        const bool ringThioxo = IsRingCarbonOxo(mol, a, 16);
        // A trialkylsilyl group, on carbon or on an ether oxygen, is a silyl prefix of the acid
        // ("2-((triethylsilyl)oxy)propanoyl").
        const bool silyl = snatoms::IsTrialkylsilylAtom(mol, a);
        // An open-chain phosphorus acid whose oxygens are all esterified or oxo is a phosphoryloxy
        // prefix of the acid ("3-((amino(phenyl)phosphoryl)oxy)-2-methylpropanoyl").
        const bool phosphorusEster = e == 15 && IsEsterifiedPhosphorusCentre(mol, a);
        phosphorusEsters = phosphorusEsters || phosphorusEster;
        const bool prefixAtom = ((e == 7 || e == 8) && !oxo) || sulfide || thiol || SulfonylOfAcylPrefix(mol, a) ||
            SulfoOfAcylPrefix(mol, a) || ThioureaSulfurOfAcylPrefix(mol, a) || ringThioxo || silyl || phosphorusEster;
        // A nitro, azido or diazo group is a prefix of the acid ("(4-nitrobenzoyl)",
        // "(2-diazoethanoyl)"), the only charges allowed.
        const bool nitro = snatoms::IsChargedNitroAtom(mol, a) || (e == 7 && SNInChargeSeparatedGroup(mol, a));
        // A quaternary nitrogen, in a ring or not, is an ammonio or -ium-yl prefix of the acid
        // ("2-(pyridin-1-ium-1-yl)acetyl"), which its inner salt's name cites.
        const bool ammonium = !nitro && IsAmmoniumOfAcylPrefix(mol, a);
        cations += ammonium ? 1 : 0;
        heteroatoms = heteroatoms || (prefixAtom && !nitro && !vrIsAtomInRing(mol, a));
        if ((e != 6 && e != 1 && !oxo && !halogen && !prefixAtom && !vrIsAtomInRing(mol, a)) ||
            (ChargeOf(mol, a) != 0 && !nitro && !ammonium))
            ThrowSNUnsupported(kAcylHeteroatom);
    }
    // An ester among them is an acyloxy or alkoxy-oxo prefix of the acid, which the acid's name
    // decides ("2-(acetyloxy)propanoyl"); so is a thioester's, on its sulfide sulfur
    // ("2-(acetylsulfanyl)acetyl").
    auto esterCarbon = [&](int a) {
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int o = vrAatch(mol, a, k);
            const int e = ElementOf(mol, o);
            if ((e != 8 && (e != 16 || vrValence(mol, o) != 2)) || vrNatch(mol, o) != 2 ||
                SNBondOrder(mol, vrBatch(mol, a, k)) != 1 || ChargeOf(mol, o) != 0)
                continue;
            const int far = vrOtherAtom(mol, o, a, nullptr);
            int farArms = 0;
            if (far >= 0 && ElementOf(mol, far) == 6 && AcylOxo(mol, far, farArms) < 0)
                return true;
        }
        return false;
    };
    // A carbon-bound acyl group on an amide nitrogen among them is an acylamino prefix of the
    // acid ("2-(N-(4-chlorophenyl)acetamido)acetyl"), named by the acid's copy; so is a formyl
    // group there ("2-formamidoacetyl").
    auto amideCarbon = [&](int a) {
        const bool formyl = vrNatch(mol, a) == 2 && vrNumImplicitHydrogens(mol, a) == 1;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int n = vrAatch(mol, a, k);
            if (ElementOf(mol, n) == 7 && n != base && acidAtoms.IsMem(n) && (vrNatch(mol, a) == 3 || formyl) &&
                SNBondOrder(mol, vrBatch(mol, a, k)) == 1 && OnAmideNitrogen(mol, n, -1))
                return true;
            // On a ring nitrogen, formyl included, it is an acyl prefix of the ring
            // ("(1-formylpiperidine-4-carbonyl)").
            if (ElementOf(mol, n) == 7 && n != base && acidAtoms.IsMem(n) && vrIsAtomInRing(mol, n) &&
                ChargeOf(mol, n) == 0 && vrValence(mol, n) == 3 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
                return true;
        }
        return false;
    };
    if (heteroatoms && CarboxyBesideAroyl(mol, carbon, acidAtoms)) {
        // A free acid among them is a carboxy prefix, which the acid's copy would take for a
        // second acid group: an aroyl word is its aryl group's name with benzoyl for phenyl
        // ("4-carboxybenzoyl", numbered as "4-carboxyphenyl" from the acyl carbon's atom).
        int ring = -1;
        for (int k = 0; k < vrNatch(mol, carbon); ++k)
            if (vrAatch(mol, carbon, k) != base && vrIsAtomInRing(mol, vrAatch(mol, carbon, k)))
                ring = vrAatch(mol, carbon, k);
        SNNamedObject root(mol, &mol, nullptr);
        std::unique_ptr<SNParentSubstituent> aryl(
            SNParentHydride::BuildSubstituentFromAtom(&root, ring, OneAtom(carbon), SNFindBond(mol, carbon, ring)));
        const std::string word = aryl->GetStructureName();
        if (!EndsWith(word, "phenyl") || word == "phenyl" || word[0] == '%')
            ThrowSNUnsupported(kUnsupported);
        if (acidCopy) {
            acidAtoms.SetMem(base);
            *acidCopy = SNChangedCopy(mol, acidAtoms, {{base, 8}}, molToCopy);
        }
        return "(" + word.substr(0, word.size() - 6) + "benzoyl)";
    }
    // A ketone's carbon among them, between two carbons, is an oxo prefix of the acid
    // ("3-oxobutanoyl", "2-oxo-2-(thiophen-2-yl)acetyl").
    auto ketoneCarbon = [&](int a, int arms) {
        if (arms != 2 || vrNatch(mol, a) != 3 || vrNumImplicitHydrogens(mol, a) != 0)
            return false;
        // Beside an ester's or amide's carbon it is that acyl group's oxo prefix
        // ("((2-oxo-2-phenylacetyl)oxy)").
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int x = vrAatch(mol, a, k); x != carbon && ElementOf(mol, x) == 6 && AcylOxo(mol, x, arms) >= 0 &&
                !esterCarbon(x) && !amideCarbon(x))
                return false;
        return true;
    };
    // So is an aldehyde's carbon on a carbon of the acid, as its chain's oxo or its ring's formyl
    // prefix ("4-oxobutanoyl", "2-oxoethanoyl").
    auto aldehydeCarbon = [&](int a) {
        return vrNatch(mol, a) == 2 && vrNumImplicitHydrogens(mol, a) == 1 && [&] {
            for (int k = 0; k < 2; ++k)
                if (const int x = vrAatch(mol, a, k); ElementOf(mol, x) == 6)
                    return SNBondOrder(mol, vrBatch(mol, a, k)) == 1;
            return false;
        }();
    };
    // An isocyanate's carbon is its isocyanato prefix ("((3-isocyanatopropyl)carbamoyl)").
    auto isocyanateCarbon = [&](int a) {
        if (vrNatch(mol, a) != 2)
            return false;
        for (int k = 0; k < 2; ++k)
            if (const int x = vrAatch(mol, a, k); SNBondOrder(mol, vrBatch(mol, a, k)) != 2 ||
                (ElementOf(mol, x) == 7 && (vrNatch(mol, x) != 2 || ChargeOf(mol, x) != 0)))
                return false;
        return true;
    };
    if (heteroatoms) {
        vrSet freeAcids;
        for (int a = acidAtoms.NextMem(-1); a >= 0; a = acidAtoms.NextMem(a)) {
            int arms = 0;
            if (a != carbon && AcylOxo(mol, a, arms) >= 0 && !esterCarbon(a) && !amideCarbon(a) &&
                !ketoneCarbon(a, arms) && !aldehydeCarbon(a) && !isocyanateCarbon(a)) {
                if (!FreeAcidCarbonOfAcyl(mol, a))
                    ThrowSNUnsupported(kAcylFurtherCarbonyl);
                freeAcids.SetMem(a);
            }
        }
        if (freeAcids.Count() > 0)
            return CarboxyAcylWord(mol, base, acidAtoms, freeAcids, acidCopy, molToCopy);
    }
    acidAtoms.SetMem(base);
    if (cations > 0)
        return CationicAcylWord(mol, base, acidAtoms, acidCopy, molToCopy);
    std::unique_ptr<vrMolecule> acid = SNChangedCopy(mol, acidAtoms, {{base, 8}}, molToCopy);
    std::string acyl;
    // The copy's phosphorus esters are the molecule's own: its name may cite them as prefixes.
    std::optional<SNPhosphorusPrefixesFor> ownPhosphorus;
    if (phosphorusEsters)
        ownPhosphorus.emplace(acid.get(), true);
    try {
        const SNAcylCopyEmbedsStereo embeds(acid.get());
        acyl = AcidWord(*acid, Kind::Halide);
    } catch (const SNException& e) {
        if (e.m_code == 1240 || !SNStereoCopies::Guarded())
            throw;
        // Under the stereo guard a copy whose centres the guard refuses is named with them
        // turned to the molecule's, where its own atoms keep them all.
        std::vector<int> toAligned;
        acid = SNChangedCopy(mol, acidAtoms, {{base, 8}}, &toAligned);
        const SNStereoCopies free(nullptr);
        if (!SNAlignCopyStereo(mol, *acid, toAligned, &acidAtoms))
            ThrowSNUnsupported(kUnsupported);
        acyl = AcidWordOrNone(*acid, Kind::Halide);
        if (acyl.empty())
            ThrowSNUnsupported(kUnsupported);
        if (molToCopy)
            *molToCopy = std::move(toAligned);
    }
    // The acid's own prefixes stay inside the word, which is then a compound prefix; whether it
    // has any is a question of its atoms alone. A carbamoyl word's groups are its prefixes: the
    // copy is not named again for them, which nested acyl groups would repeat at every level.
    const bool compound = (EndsWith(acyl, "carbonyl") && acyl != "carbonyl") ||
        (EndsWith(acyl, "carbamoyl") && acyl != "carbamoyl") || [&] {
            const SNStereoCopies free(nullptr);
            return AcidCopyHasPrefixes(*acid);
        }();
    if (acidCopy)
        *acidCopy = std::move(acid);
    return compound ? "(" + acyl + ")" : Enclosed(acyl);
}

bool SNNameAcylaminoAcid(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // One N-H amide nitrogen between an acyl carbon and a carbon of the rest.
    int nitrogen = -1, acylCarbon = -1, restCarbon = -1;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || ChargeOf(mol, n) != 0 || vrNatch(mol, n) != 2 ||
            vrNumImplicitHydrogens(mol, n) != 1)
            continue;
        int acyl = -1, rest = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, n, k);
            int arms = 0;
            if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
                break;
            // An acyl carbon: its oxo oxygen, the nitrogen and one carbon or hydrogen.
            int heavy = 0, carbons = 0;
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                heavy += ElementOf(mol, y) != 1 ? 1 : 0;
                carbons += ElementOf(mol, y) == 6 ? 1 : 0;
            }
            if (AcylOxo(mol, x, arms) >= 0 && heavy == carbons + 2 && acyl < 0)
                acyl = x;
            else if (AcylOxo(mol, x, arms) < 0)
                rest = x;
        }
        if (acyl < 0 || rest < 0)
            continue;
        // Several acylamino groups: other roads name them (beside an amide, or as prefixes).
        if (nitrogen >= 0)
            return false;
        nitrogen = n;
        acylCarbon = acyl;
        restCarbon = rest;
    }
    if (nitrogen < 0)
        return false;
    vrSet stop;
    stop.SetMem(nitrogen);
    const vrSet acylPart = Reach(mol, acylCarbon, stop);
    const vrSet restPart = Reach(mol, restCarbon, stop);
    if (acylPart.Count() + restPart.Count() + 1 != mol.GetNA() || acylPart.IsMem(restCarbon))
        return false;
    // The rest must hold the senior group, an ester of a carboxylic acid; beside a free acid the
    // assembly cites the amido prefix itself.
    bool senior = false;
    for (int c = restPart.NextMem(-1); c >= 0; c = restPart.NextMem(c)) {
        int arms = 0;
        // A carbamate's carbonyl has no carbon or hydrogen arm: its own road names it.
        if (AcylOxo(mol, c, arms) < 0 || arms != 1)
            continue;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 && ChargeOf(mol, x) == 0) {
                if (vrNatch(mol, x) == 1)
                    return false;
                senior = true;
            }
        }
    }
    // A free acid in the acyl group outranks the ester, and names the molecule.
    for (int c = acylPart.NextMem(-1); c >= 0 && senior; c = acylPart.NextMem(c)) {
        int arms = 0;
        if (c != acylCarbon && AcylOxo(mol, c, arms) >= 0)
            for (int k = 0; k < vrNatch(mol, c); ++k) {
                const int x = vrAatch(mol, c, k);
                senior = senior &&
                    !(ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 && vrNatch(mol, x) == 1 &&
                      ChargeOf(mol, x) == 0);
            }
    }
    // A sulfonic or phosphonic acid and a charged centre (the aminium copy the sulfonic acid's
    // road names) outrank the ester: their roads name the molecule with the retained acyl words
    // ("4-acetamido-2-(acetyloxy)benzene-1-sulfonic acid"). Nitro groups and other N-oxides are
    // no such centre.
    for (int a = 0; a < mol.GetNA() && senior; ++a)
        senior = ChargeOf(mol, a) == 0 || IsNitrogenOxide(mol, a) ||
            (vrNatch(mol, a) == 1 && IsNitrogenOxide(mol, vrAatch(mol, a, 0)));
    if (!senior || UnfiledAcidSeniorToEsters(mol))
        return false;
    // The chlorine copy below cites the descriptors: it keeps the CIP ranks only at the carbon
    // the nitrogen sits on, and there only when its other neighbours are carbons or hydrogens.
    // Other descriptors leave the molecule to the ester's road, which cites each in its own word
    // ("((2R,...)-3,4,5-tris(acetyloxy)oxan-2-yl)methyl acetate"), except where this road names
    // the molecule drawn flat and a lone stereo element can stand in front of that name.
    {
        SNNamedObject root(mol, &mol, nullptr);
        vrStereoCIP& cip = root.GetOrigCIP();
        bool carried = true;
        for (int a = 0; a < mol.GetNA() && carried; ++a) {
            const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            if (code < vrCIPAtomTypes::R || code > vrCIPAtomTypes::s)
                continue;
            carried = a == restCarbon;
            for (int k = 0; k < vrNatch(mol, a) && carried; ++k) {
                const int x = vrAatch(mol, a, k);
                carried = x == nitrogen || ElementOf(mol, x) == 6 || ElementOf(mol, x) == 1;
            }
        }
        for (int b = 0; b < mol.GetNB() && carried; ++b) {
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            carried = (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b);
        }
        if (!carried) {
            std::string flatName;
            if (!SNNameAcylaminoAcid(*SNWithoutStereo(mol), flatName) || SNLoneStereoMarker(mol).empty())
                return false;
            ThrowSNUnsupported(kUnsupported);
        }
    }

    // An amino acid's residue is cited on an amino prefix ("<i>L</i>-alanylamino").
    const std::string residue = SNResidueAcylWord(mol, acylCarbon, nitrogen);
    const std::string amido = residue.empty() ? SNAmidoWord(mol, acylCarbon, nitrogen) : "(" + residue + "amino)";

    // A chlorine in the amido group's place numbers the rest the same way; it must be its only
    // prefix, so that nothing is to be alphabetized with the amido word.
    vrSet withChlorine = restPart;
    withChlorine.SetMem(nitrogen);
    const std::unique_ptr<vrMolecule> chlorineCopy = SNChangedCopy(mol, withChlorine, {{nitrogen, 17}});
    const std::unique_ptr<vrMolecule> bareCopy = SNChangedCopy(mol, restPart);
    // The retained names where both copies keep them alike ("4-acetamidophenyl acetate"), else
    // the systematic ones.
    auto attempt = [&](bool retained) -> std::string {
        const std::string chloro = SNNameCopy(*chlorineCopy, retained);
        const std::string bare = SNNameCopy(*bareCopy, retained);
        const size_t at = chloro.find("chloro");
        if (at == std::string::npos || chloro.find("chloro", at + 1) != std::string::npos)
            return {};
        size_t from = at;
        if (from > 0 && chloro[from - 1] == '-') {
            from = chloro.find_last_not_of("0123456789", from - 2);
            from = from == std::string::npos ? 0 : from + 1;
        }
        // The bare copy has no stereocentre where the chlorine sat: its marker is left out.
        size_t start = 0;
        if (chloro.rfind("(", 0) == 0 && bare.rfind("(", 0) != 0) {
            start = chloro.find(")-");
            if (start == std::string::npos || start > from)
                return {};
            start += 2;
        }
        // Other prefixes may follow the chlorine where it is the first one of its word, or of
        // its enclosed prefix, and the amido word sorts before it too, so that the order holds
        // ("4-acetamido-3-nitrophenyl", "2-(5-acetamido-4-cyano-1H-pyrazol-1-yl)ethyl").
        std::string head = chloro.substr(start, from - start), tail = chloro.substr(at + 6);
        if ((head.empty() || head.back() == ' ' || head.back() == '(') && !tail.empty() && tail[0] == '-') {
            if (SNLettersOfCompoundPrefix(amido) >= SNLettersOfCompoundPrefix("chloro"))
                return {};
            tail.erase(0, 1);
        }
        // A group whose only prefix the chlorine was loses its marks in the bare copy
        // ("2-(4-chlorophenyl)ethyl", "2-phenylethyl"); the amido word keeps them.
        std::string unmarked = head + tail;
        if (!head.empty() && head.back() == '(') {
            size_t close = 0;
            for (int depth = 1; close < tail.size() && depth > 0; ++close)
                depth += tail[close] == '(' ? 1 : tail[close] == ')' ? -1 : 0;
            if (close > 0 && close <= tail.size() && tail[close - 1] == ')')
                unmarked = head.substr(0, head.size() - 1) + tail.substr(0, close - 1) + tail.substr(close);
        }
        if (head + tail != bare && unmarked != bare)
            return {};
        return chloro.substr(0, at) + amido + chloro.substr(at + 6);
    };
    name = attempt(true);
    if (name.empty())
        name = attempt(false);
    // Where the chlorine copy gives no name of this form (the molecule holds chlorine of its own,
    // or the prefixes would change their order), the ester's road names the molecule, its group
    // citing the amido prefix itself; that road is taken only without descriptors.
    if (name.empty())
        return false;
    return true;
}

bool SNIsAcylaminoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || ChargeOf(mol, n) != 0 || vrNatch(mol, n) != 2 ||
        vrNumImplicitHydrogens(mol, n) != 1)
        return false;
    int acyls = 0, others = 0;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, n, k);
        int arms = 0;
        // An uncharged ring nitrogen of three bonds takes the acylamino group as its prefix
        // ("1-(2-chlorobenzamido)-1H-pyrrol-2-yl").
        if (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 3 &&
            vrValence(mol, x) == 3 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
            ++others;
            continue;
        }
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return false;
        if (AcylOxo(mol, x, arms) < 0) {
            ++others;
            continue;
        }
        // The acyl carbon: its oxo oxygen, the nitrogen and one carbon or hydrogen.
        int heavy = 0, carbons = 0;
        for (int j = 0; j < vrNatch(mol, x); ++j) {
            heavy += ElementOf(mol, vrAatch(mol, x, j)) != 1 ? 1 : 0;
            carbons += ElementOf(mol, vrAatch(mol, x, j)) == 6 ? 1 : 0;
        }
        acyls += heavy == carbons + 2 ? 1 : 0;
    }
    return acyls == 1 && others == 1;
}

bool SNSplitCitedPrefixes(const SNCitedPrefixes& cited, const std::string& word,
                          std::vector<std::pair<std::string, std::string>>& entries, std::string& parentWord)
{
    if (cited.empty() || !cited.whole)
        return false;
    // Beside N-prefixes every entry cites its locants, also one that omitted them where the
    // acid cites no others ("2,3,4,5,6-pentafluoro-N-methylbenzamide"); the word holds the
    // entries as the acid's named object cited them, joined as its prefix joined them.
    std::string prefix;
    std::vector<std::pair<std::string, std::string>> found;
    for (const SNCitedEntry& entry : cited.entries) {
        const std::string& locants = entry.locants.empty() ? entry.omittedLocants : entry.locants;
        // Primed locants are a ring assembly's ("4'-bromo-[1,1'-biphenyl]").
        if (entry.wordInFront || locants.empty() || locants.find_first_not_of("0123456789,'") != std::string::npos)
            return false;
        prefix += entry.joiner + entry.Cited() + entry.trailing;
        found.emplace_back(SNLettersOfCompoundPrefix(entry.text), locants + "-" + entry.multiplier + entry.text);
    }
    // The word is that prefix and the parent word, with the hyphen before a locant-led one.
    const size_t at = prefix.size() + (cited.hyphenBeforeParent ? 1 : 0);
    if (word.compare(0, prefix.size(), prefix) != 0 || prefix.size() + 1 >= word.size() ||
        (word[prefix.size()] == '-') != cited.hyphenBeforeParent)
        return false;
    parentWord = word.substr(at);
    entries.insert(entries.end(), found.begin(), found.end());
    return true;
}

std::string SNCiteWithNPrefixes(const SNCitedPrefixes& cited, const std::string& word,
                                std::vector<std::pair<std::string, std::string>> entries)
{
    std::string parentWord = word;
    if (!cited.empty() && !SNSplitCitedPrefixes(cited, word, entries, parentWord)) {
        // The acid's descriptors stand in front of the whole name, its prefixes and the
        // N-prefixes cited together after them ("(3<i>S</i>,4<i>S</i>)-3-chloro-<i>N</i>-...").
        const size_t close = word.rfind('(', 0) == 0 ? word.find(")-") : std::string::npos;
        if (close == std::string::npos || word.find("<i>") > close || word.find_first_of("([", 1) < close ||
            !SNSplitCitedPrefixes(cited, word.substr(close + 2), entries, parentWord))
            ThrowSNUnsupported(kAcidPrefixesBesideNPrefixes);
        return word.substr(0, close + 2) + SNPrefixedName(JoinCitedPrefixes(std::move(entries)), parentWord);
    }
    return SNPrefixedName(JoinCitedPrefixes(std::move(entries)), parentWord);
}

bool SNCarbonNitrogenLinkerText(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    return NitrogenLinkerText(mol, links, others, text);
}

std::string SNRingPolyolGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links)
{
    return RingPolyolGroupName(mol, group, links);
}

bool SNCompositeLinkName(const vrMolecule& mol, const vrSet& links, const vrSet& others, std::string& text)
{
    return CompositeLinkName(mol, links, others, text);
}

bool SNRingBisMethyleneName(const vrMolecule& mol, const vrSet& links, const vrSet& group, std::string& text)
{
    return RingBisMethyleneName(mol, links, group, text);
}

bool SNSameCitationOrder(const std::string& before, const std::string& after)
{
    return SameCitationOrder(before, after);
}

// Mixed anhydrides of a polyacid whose acyl groups each meet a sulfonic or phosphorus acid
// through one oxygen, named as the acyl esters of that acid: the polyacid's acyl word and the
// ester word of the alike residues, multiplied ("2-hexylpropanedioyl dibenzenesulfonate",
// "butanedioyl bis(P-phenylphosphonamidate)"). One such anhydride keeps its anhydride or acyl
// ester name from the sulfur and phosphorus roads.
namespace {

using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;

// One anhydride oxygen: the acyl carbon on one side, the sulfur or phosphorus centre on the other.
struct AcylBridge {
    int carbon = -1;
    int oxygen = -1;
    int centre = -1;
};

// An open-chain, uncharged carbonyl carbon on `o` whose other neighbour is a carbon or a hydrogen.
bool IsPolyacylCarbon(const vrMolecule& mol, int c, int o)
{
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || vrValence(mol, c) != 4 ||
        mol.GetAtom(c)->GetMassNumber() != 0)
        return false;
    int oxo = 0, others = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (y == o)
            continue;
        if (ElementOf(mol, y) == 8 && order == 2 && HeavyNeighbourCount(mol, y) == 1 && ChargeOf(mol, y) == 0)
            ++oxo;
        else if (ElementOf(mol, y) == 6 && order == 1)
            ++others;
        else if (ElementOf(mol, y) != 1)
            return false;
    }
    return oxo == 1 && others + HydrogenCount(mol, c) == 1;
}

// A sulfonyl sulfur with one carbon group, or a phosphoryl phosphorus whose other arms are
// carbons and amine or ring nitrogens, uncharged and outside rings, on the bridge oxygen `o`.
bool IsPolyacylCentre(const vrMolecule& mol, int x, int o)
{
    const int e = ElementOf(mol, x);
    if ((e != 15 && e != 16) || ChargeOf(mol, x) != 0 || vrIsAtomInRing(mol, x) || HydrogenCount(mol, x) != 0 ||
        vrNatch(mol, x) != 4)
        return false;
    int oxo = 0, carbons = 0, nitrogens = 0;
    for (int k = 0; k < 4; ++k) {
        const int y = vrAatch(mol, x, k);
        const int order = SNBondOrder(mol, vrBatch(mol, x, k));
        if (y == o)
            continue;
        if (ChargeOf(mol, y) != 0 || mol.GetAtom(y)->GetMassNumber() != 0)
            return false;
        if (ElementOf(mol, y) == 8 && order == 2 && HeavyNeighbourCount(mol, y) == 1)
            ++oxo;
        else if (ElementOf(mol, y) == 6 && order == 1)
            ++carbons;
        else if (e == 15 && ElementOf(mol, y) == 7 && order == 1 && vrValence(mol, y) == 3)
            ++nitrogens;
        else
            return false;
    }
    return e == 16 ? oxo == 2 && carbons == 1 : oxo == 1 && carbons + nitrogens == 2;
}

// The atoms of a residue beyond its centre's own arms: carbon, hydrogen, halogens and ring
// heteroatoms, which its ester word cites as prefixes or ring names.
bool IsPlainResidue(const vrMolecule& mol, const vrSet& residue, int centre)
{
    for (int a = residue.NextMem(-1); a >= 0; a = residue.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (a == centre || ChargeOf(mol, a) != 0 || mol.GetAtom(a)->GetRadical() != 0)
            continue;
        if (e == 1 || e == 6 || e == 9 || e == 17 || e == 35 || e == 53)
            continue;
        if (vrIsAtomInRing(mol, a) && (e == 7 || e == 8 || e == 16))
            continue;
        // The centre's oxo oxygen and amine nitrogens.
        if (vrAlpha_AA(mol, a).IsMem(centre) && (e == 8 || e == 7))
            continue;
        return false;
    }
    return true;
}

// The ester word of a residue: its copy with the bridge oxygen and the acyl carbon, as a methyl
// ester, named "methyl " + word; "" where the name is not of that form.
std::string ResidueEsterWord(const vrMolecule& mol, const vrSet& residue, const AcylBridge& bridge)
{
    vrSet kept = residue;
    kept.SetMem(bridge.oxygen);
    kept.SetMem(bridge.carbon);
    const auto copy = SNChangedCopy(mol, kept, {});
    const std::string name = SNNameCopy(*copy, true);
    const std::string methyl = "methyl ";
    if (name.compare(0, methyl.size(), methyl) != 0)
        return {};
    const std::string word = name.substr(methyl.size());
    if (word.empty() || word.find(' ') != std::string::npos || word.find('%') != std::string::npos ||
        !EndsWith(word, "ate") || word.find("carboxy") != std::string::npos)
        return {};
    return word;
}

// The bridges of a polyacyl anhydride, its residues beyond them and the polyacid with the bridge
// oxygens; false where the molecule is none.
bool FindPolyacylBridges(const vrMolecule& mol, std::vector<AcylBridge>& bridges, std::vector<vrSet>& residueAtoms,
                         vrSet& polyacid)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || mol.GetNA() == 0 ||
        !GetNonStandardIsotopes(mol, 0).IsEmpty() || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet carbons, centres;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrIsAtomInRing(mol, o) || vrNatch(mol, o) != 2)
            continue;
        for (int k = 0; k < 2; ++k) {
            const int c = vrAatch(mol, o, k), x = vrAatch(mol, o, 1 - k);
            if (IsPolyacylCarbon(mol, c, o) && IsPolyacylCentre(mol, x, o) &&
                SNBondOrder(mol, vrBatch(mol, o, 0)) == 1 && SNBondOrder(mol, vrBatch(mol, o, 1)) == 1) {
                if (carbons.IsMem(c) || centres.IsMem(x))
                    return false;
                bridges.push_back({c, o, x});
                carbons.SetMem(c);
                centres.SetMem(x);
            }
        }
    }
    if (bridges.size() < 2)
        return false;
    vrSet oxygens;
    for (const AcylBridge& bridge : bridges)
        oxygens.SetMem(bridge.oxygen);
    // Each residue lies beyond its bridge; what is left is the polyacid with its bridge oxygens.
    vrSet residues;
    for (const AcylBridge& bridge : bridges) {
        const vrSet residue = vrPath_AA(mol, bridge.centre, oxygens);
        if (residue.Intersects(residues) || residue.Intersects(carbons) || !IsPlainResidue(mol, residue, bridge.centre))
            return false;
        residues += residue;
        residueAtoms.push_back(residue);
    }
    polyacid = vrPath_AA(mol, bridges.front().carbon, residues);
    if (polyacid.Count() + residues.Count() != mol.GetNA() || !(oxygens - polyacid).IsEmpty())
        return false;
    // The polyacid holds no other acid, anhydride or derivative: its copy's only acids are the
    // bridges' (the acyl word refuses a carboxy prefix), and no sulfur or phosphorus acid stands
    // in it but a phosphorus acid's ester, its phosphoryloxy prefix.
    for (int a = polyacid.NextMem(-1); a >= 0; a = polyacid.NextMem(a))
        if (const int e = ElementOf(mol, a); (e == 15 || e == 16) && !vrIsAtomInRing(mol, a) && vrValence(mol, a) > 2 &&
            !IsEsterifiedPhosphorusCentre(mol, a))
            return false;
    return true;
}

// The carbonyl carbon of a carbamoyl group N-C(=O)- on the bridge oxygen `o`: open-chain and
// uncharged, its nitrogen single-bonded.
bool IsCarbamoylBridgeCarbon(const vrMolecule& mol, int c, int o)
{
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3 ||
        mol.GetAtom(c)->GetMassNumber() != 0)
        return false;
    int oxo = 0, nitrogens = 0;
    for (int k = 0; k < 3; ++k) {
        const int y = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (y == o)
            continue;
        if (ElementOf(mol, y) == 8 && order == 2 && HeavyNeighbourCount(mol, y) == 1 && ChargeOf(mol, y) == 0)
            ++oxo;
        else if (ElementOf(mol, y) == 7 && order == 1 && ChargeOf(mol, y) == 0)
            ++nitrogens;
    }
    return oxo == 1 && nitrogens == 1;
}

// A sulfur or phosphorus acid centre outside rings whose arms are oxo oxygens, bridge or ester
// oxygens, a phosphorus thio acid's sulfur atoms, carbon groups, amine nitrogens and hydrogen: the
// inorganic acid of the anhydride.
bool IsCarbamoylEsterCentre(const vrMolecule& mol, int x)
{
    const int e = ElementOf(mol, x);
    if ((e != 15 && e != 16) || ChargeOf(mol, x) != 0 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetRadical() != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, x); ++k) {
        const int y = vrAatch(mol, x, k);
        const int order = SNBondOrder(mol, vrBatch(mol, x, k));
        if (ChargeOf(mol, y) != 0 || mol.GetAtom(y)->GetMassNumber() != 0)
            return false;
        const int ey = ElementOf(mol, y);
        if (ey == 8 && (order == 1 || (order == 2 && HeavyNeighbourCount(mol, y) == 1)))
            continue;
        // A thio acid's sulfur, doubly bonded or bearing its hydrogen ("phosphorodithioate").
        if (ey == 16 && e == 15 && HeavyNeighbourCount(mol, y) == 1)
            continue;
        if ((ey == 6 || ey == 1) && order == 1)
            continue;
        if (ey == 7 && order == 1 && vrValence(mol, y) == 3)
            continue;
        return false;
    }
    return true;
}

// The acyl word of a carbamic or N-carboxylic acid from its methyl ester's name, as the acid
// itself may be refused ("methyl 2-ethylidenehydrazine-1-carboxylate" gives
// "2-ethylidenehydrazine-1-carbonyl", "methyl phenylcarbamate" "phenylcarbamoyl"), or with
// `acidWord` its acid's first word ("phenylcarbamic"); "" for others.
std::string CarbamoylWordOfEsterName(const std::string& ester, bool acidWord = false)
{
    const std::string methyl = "methyl ";
    if (ester.compare(0, methyl.size(), methyl) != 0)
        return {};
    const std::string acid = ester.substr(methyl.size());
    if (acid.find(' ') != std::string::npos || acid.find('%') != std::string::npos)
        return {};
    for (const auto& [ending, word, acidForm] :
         {std::tuple<const char*, const char*, const char*>{"carboxylate", "carbonyl", "carboxylic"},
          std::tuple<const char*, const char*, const char*>{"carbamate", "carbamoyl", "carbamic"}}) {
        const std::string end = ending;
        if (EndsWith(acid, end))
            return acid.substr(0, acid.size() - end.size()) + (acidWord ? acidForm : word);
    }
    return {};
}

// The word without its parenthesised stereo markers ("(<i>E</i>)-", "(2<i>R</i>,3<i>Z</i>)-").
std::string WithoutStereoMarkers(const std::string& word)
{
    static const std::regex marker(R"(\((?:[0-9',]*(?:<i>)?[EZRSrs](?:</i>)?,?)+\)-)");
    return std::regex_replace(word, marker, "");
}

// Carbamic acids (and their hydrazine and N-substituted kin) joined through oxygens to one
// sulfur or phosphorus acid, every carbamoyl group alike: the anhydrides named as the acyl esters
// of the inorganic acid, as the acetyl ones are ("carbamoyl 4-methylbenzene-1-sulfonate",
// "bis(2-ethylidenehydrazine-1-carbonyl) phenylphosphonate"); false for other structures.
bool CarbamoylEstersOfInorganicAcidName(const vrMolecule& mol, std::string& name, bool carbamoylsOnly)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || mol.GetNA() == 0 ||
        !GetNonStandardIsotopes(mol, 0).IsEmpty() || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    std::vector<AcylBridge> bridges;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrIsAtomInRing(mol, o) || vrNatch(mol, o) != 2 ||
            SNBondOrder(mol, vrBatch(mol, o, 0)) != 1 || SNBondOrder(mol, vrBatch(mol, o, 1)) != 1)
            continue;
        for (int k = 0; k < 2; ++k) {
            const int c = vrAatch(mol, o, k), x = vrAatch(mol, o, 1 - k);
            const bool inorganic = ElementOf(mol, x) == 15 || ElementOf(mol, x) == 16;
            if ((IsCarbamoylBridgeCarbon(mol, c, o) && (inorganic || IsPolyacylCarbon(mol, x, o))) ||
                (inorganic && IsPolyacylCarbon(mol, c, o)))
                bridges.push_back({c, o, x});
        }
    }
    if (bridges.empty())
        return false;
    const int centre = bridges.front().centre;
    // A carboxylic acid's acyl carbon takes one carbamoyl group: an anhydride of two acids.
    const bool carboxylic = ElementOf(mol, centre) == 6;
    bool carbamoyl = false;
    for (const AcylBridge& bridge : bridges)
        carbamoyl = carbamoyl || IsCarbamoylBridgeCarbon(mol, bridge.carbon, bridge.oxygen);
    if (carbamoyl != carbamoylsOnly)
        return false;
    if (carboxylic ? bridges.size() != 1 : !IsCarbamoylEsterCentre(mol, centre))
        return false;
    vrSet oxygens, carbons;
    for (const AcylBridge& bridge : bridges) {
        if (bridge.centre != centre || carbons.IsMem(bridge.carbon))
            return false;
        oxygens.SetMem(bridge.oxygen);
        carbons.SetMem(bridge.carbon);
    }
    // The inorganic acid's residue and each carbamoyl group lie apart, beyond the bridges.
    const vrSet residue = vrPath_AA(mol, centre, oxygens);
    vrSet covered = residue;
    for (const AcylBridge& bridge : bridges) {
        const vrSet acyl = vrPath_AA(mol, bridge.carbon, oxygens);
        if (acyl.Intersects(covered))
            return false;
        covered += acyl;
    }
    if (covered.Count() + static_cast<int>(bridges.size()) != mol.GetNA())
        return false;
    // A copy's name, "" where it is refused; with descriptors, those of its own atoms, which the
    // words cite where they stand.
    // A centre that groups alike but for their descriptors make a stereocentre, drawn without
    // its configuration, is no copy's to keep: no word cites it.
    vrSet open;
    {
        SNNamedObject root(mol, &mol, nullptr);
        if (SNHasStereoDescriptors(root))
            if (const vrCIPAtomType code = root.GetOrigCIP().GetAtomStereo(centre, true);
                code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd)
                open.SetMem(centre);
    }
    auto nameCopy = [&mol, &open](const vrSet& atoms, const SNElementChanges& changes) {
        try {
            const vrSet within = atoms - open;
            return SNNameChangedCopy(mol, atoms, changes, true, &within);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return std::string();
        }
    };
    // With a carboxylic acid, the anhydride's name: both acids' words in alphabetical order
    // ("acetic carbamic anhydride", "formic 2-methyl-2-phenylhydrazine-1-carboxylic anhydride"),
    // each from its methyl ester's name, as the hydrazine's acid itself may be refused.
    if (carboxylic) {
        const AcylBridge& bridge = bridges.front();
        const std::string carbamic = CarbamoylWordOfEsterName(
            nameCopy(vrPath_AA(mol, bridge.carbon, oxygens) + OneAtom(bridge.oxygen) + OneAtom(centre), {{centre, 6}}),
            true);
        const std::string other = nameCopy(residue + oxygens + carbons, {});
        const std::string methyl = "methyl ";
        if (carbamic.empty() || other.compare(0, methyl.size(), methyl) != 0 || !EndsWith(other, "ate"))
            return false;
        const std::string acid = other.substr(methyl.size(), other.size() - methyl.size() - 3) + "ic";
        if (acid.find_first_of(" %") != std::string::npos || acid.find("carboxy") != std::string::npos)
            return false;
        const bool first = SNLettersOfCompoundPrefix(acid) <= SNLettersOfCompoundPrefix(carbamic);
        name = (first ? acid : carbamic) + " " + (first ? carbamic : acid) + " anhydride";
        return true;
    }
    // Every acyl group gives one word.
    std::string acyl;
    std::vector<std::string> words;
    for (const AcylBridge& bridge : bridges) {
        std::string own;
        try {
            own = SNAcylWord(mol, bridge.carbon, bridge.oxygen);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        // The acyl word refuses acids with groups of their own (a hydrazine's ylidene group): the
        // name of its methyl ester gives the word ("methyl 2-ethylidenehydrazine-1-carboxylate").
        if (own.empty())
            own = CarbamoylWordOfEsterName(nameCopy(
                vrPath_AA(mol, bridge.carbon, oxygens) + OneAtom(bridge.oxygen) + OneAtom(centre), {{centre, 6}}));
        // A lone compound prefix stands unenclosed before the ester word.
        if (own.size() > 2 && own.front() == '(' && own.back() == ')' && [&own] {
                int depth = 0;
                for (size_t i = 0; i + 1 < own.size(); ++i)
                    if ((depth += own[i] == '(' ? 1 : own[i] == ')' ? -1 : 0) == 0)
                        return false;
                return true;
            }())
            own = own.substr(1, own.size() - 2);
        if (own.empty() || own.find(' ') != std::string::npos || own.find('%') != std::string::npos ||
            (!acyl.empty() && WithoutStereoMarkers(own) != WithoutStereoMarkers(acyl)))
            return false;
        acyl = own;
        words.push_back(own);
    }
    // Groups alike but for their descriptors (a drawing gives each C=N its own geometry) are cited
    // each on its own, in byte order: "((E)-2-...-1-carbonyl) ((Z)-2-...-1-carbonyl) hydrogen phosphate".
    std::sort(words.begin(), words.end());
    const bool unlike = words.front() != words.back();
    // The residue's ester word: its copy with the bridge oxygens and the acyl carbons, as a methyl
    // ester, named "methyl " (or "dimethyl " ...) + word.
    vrSet kept = residue;
    kept += oxygens;
    kept += carbons;
    const std::string esterName = nameCopy(kept, {});
    const int count = static_cast<int>(bridges.size());
    // The copy's methyl groups, with their element locants where it cites them
    // ("O,O-dimethyl S-hydrogen phosphorodithioate"), stand for the acyl groups.
    const std::string methyl = (count == 1 ? std::string() : GetMultiplicityPrefix(count, false)) + "methyl ";
    const size_t at = esterName.find(methyl);
    if (at == std::string::npos)
        return false;
    const std::string locants = esterName.substr(0, at);
    if (!locants.empty()) {
        std::string bare = locants;
        for (const char* tag : {"<i>", "</i>"})
            for (size_t t = bare.find(tag); t != std::string::npos; t = bare.find(tag))
                bare.erase(t, std::string(tag).size());
        if (bare.back() != '-' || bare.find_first_not_of("OS,-") != std::string::npos ||
            static_cast<int>(std::count(bare.begin(), bare.end(), ',')) != count - 1)
            return false;
    }
    const std::string word = esterName.substr(at + methyl.size());
    // The acid's hydrogen stands in a word of its own ("dihydrogen phosphate").
    const size_t space = word.find(' ');
    const std::string anion = space == std::string::npos ? word : word.substr(space + 1);
    if (anion.empty() || anion.find(' ') != std::string::npos || word.find('%') != std::string::npos ||
        (space != std::string::npos && !EndsWith(word.substr(0, space), "hydrogen")) ||
        (!EndsWith(anion, "ate") && !EndsWith(anion, "ite")) || word.find("carboxy") != std::string::npos)
        return false;
    // Only simple acyl words are multiplied bare; compound ones are enclosed ("bis(phenylcarbamoyl)").
    const bool simple = acyl == "carbamoyl" ||
        (acyl.find_first_of("0123456789-(),[]'<") == std::string::npos && acyl.find("carbamoyl") == std::string::npos &&
         acyl.find("carbonyl") == std::string::npos);
    // A lone hydrazine's acyl word with locants or descriptors in front is enclosed: bare, the
    // reader takes its locants for the anion's ring ("(2-methylhydrazine-1-carbonyl) benzenesulfonate").
    if (unlike) {
        // Each word stands for one group: locants before them would not tell which.
        if (!locants.empty())
            return false;
        name.clear();
        for (const std::string& own : words)
            name += (simple ? own : "(" + own + ")") + " ";
        name += word;
    } else if (count == 1 && acyl.find("hydrazine") != std::string::npos &&
               (std::isdigit(static_cast<unsigned char>(acyl.front())) || acyl.front() == '('))
        name = locants + "(" + acyl + ") " + word;
    else if (count == 1)
        name = locants + acyl + " " + word;
    else if (simple)
        name = locants + GetMultiplicityPrefix(count, false) + acyl + " " + word;
    else
        name = locants + GetKisMultiplicityPrefix(count) + "(" + acyl + ") " + word;
    return true;
}

}  // namespace

bool SNIsPolyacylAnhydride(const vrMolecule& mol)
{
    std::vector<AcylBridge> bridges;
    std::vector<vrSet> residueAtoms;
    vrSet polyacid;
    return FindPolyacylBridges(mol, bridges, residueAtoms, polyacid);
}

bool SNNamePolyacylAnhydride(const vrMolecule& mol, std::string& name)
{
    std::vector<AcylBridge> bridges;
    std::vector<vrSet> residueAtoms;
    vrSet polyacid;
    if (!FindPolyacylBridges(mol, bridges, residueAtoms, polyacid))
        return false;
    std::string word;
    for (size_t i = 0; i < bridges.size(); ++i) {
        const std::string own = ResidueEsterWord(mol, residueAtoms[i], bridges[i]);
        if (own.empty() || (i > 0 && own != word))
            return false;
        word = own;
    }
    const auto acid = SNChangedCopy(mol, polyacid, {});
    // The polyacid's phosphorus esters are the molecule's own.
    const SNPhosphorusPrefixesFor ownPhosphorus(acid.get(), true);
    const std::string acyl = SNPolyacylWord(*acid);
    if (acyl.empty() || acyl.find(' ') != std::string::npos)
        return false;
    const int count = static_cast<int>(bridges.size());
    // A word with marks or locants, or one opening with a multiplier of its own, is enclosed
    // ("bis(dimorpholinophosphinate)").
    const bool enclose = word.find_first_of("0123456789-(),[]'<") != std::string::npos || word.rfind("di", 0) == 0 ||
        word.rfind("tri", 0) == 0 || word.rfind("tetra", 0) == 0 || word.rfind("bis", 0) == 0 ||
        word.rfind("tris", 0) == 0;
    name = acyl + " " +
        (enclose ? GetKisMultiplicityPrefix(count) + "(" + word + ")" : GetMultiplicityPrefix(count, false) + word);
    return true;
}

namespace {

// The same anhydrides whose residues' phosphorus centres are the molecule's only stereo
// elements, given or open, on the road for descriptors: each descriptor in its ester word, one multiplied word where
// all are alike ("propanedioyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"), a word for each of two on a polyacid
// that its flat symmetry turns end for end. False where the molecule is of another form.
bool PolyacylAnhydrideWithCentres(const vrMolecule& mol, std::string& name)
{
    std::vector<AcylBridge> bridges;
    std::vector<vrSet> residueAtoms;
    vrSet polyacid;
    if (!FindPolyacylBridges(mol, bridges, residueAtoms, polyacid))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    vrSet centres;
    for (const AcylBridge& bridge : bridges) {
        const vrCIPAtomType code = cip.GetAtomStereo(bridge.centre, true);
        if (code != vrCIPAtomTypes::R && code != vrCIPAtomTypes::S)
            return false;
        centres.SetMem(bridge.centre);
    }
    // Open centres elsewhere are left to one multiplied word, whose copies each hold their own
    // descriptor in the reader; words apart would hand them up to the whole name.
    bool openElsewhere = false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true); !centres.IsMem(a) && code != vrCIPAtomTypes::None) {
            if (vrIsRealCIPDescriptor(code))
                return false;
            openElsewhere = true;
        }
    for (int b = 0; b < mol.GetNB(); ++b)
        if (cip.GetBondStereo(b, true) != vrCIPBondTypes::None && SNBondTakesDescriptor(mol, b))
            return false;
    // The copies named below have no stereo of their own.
    const SNStereoCopies free(nullptr);
    // Words apart need a polyacid with no atom that its residues' unlike configurations would
    // make a centre (the middle carbon of 3-methylpentanedioyl): the reader gives it a word's
    // descriptor.
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    std::string flatName;
    if (!flat || !SNNamePolyacylAnhydride(*flat, flatName))
        return false;
    const vrSymmetry* symmetry =
        flat->GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
    if (!symmetry || !symmetry->IsAvailable())
        return false;
    for (int a = polyacid.NextMem(-1); a >= 0; a = polyacid.NextMem(a)) {
        if (ElementOf(mol, a) != 6 || snatoms::HydrogenCount(mol, a) > 1)
            continue;
        bool saturated = true, alikeArms = false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            saturated = saturated && SNBondOrder(mol, vrBatch(mol, a, k)) == 1;
            for (int j = k + 1; j < vrNatch(mol, a); ++j)
                alikeArms = alikeArms ||
                    (ElementOf(mol, vrAatch(mol, a, k)) != 1 &&
                     symmetry->AtomsEquivalentTo(vrAatch(mol, a, k)).IsMem(vrAatch(mol, a, j)));
        }
        openElsewhere = openElsewhere || (saturated && alikeArms);
    }
    // Each residue's ester word cites its centre's descriptor ("(<i>R</i>)-<i>P</i>-phenyl...").
    std::vector<std::string> words;
    for (size_t i = 0; i < bridges.size(); ++i)
        words.push_back(ResidueEsterWord(mol, residueAtoms[i], bridges[i]));
    const auto acid = SNChangedCopy(mol, polyacid, {});
    const std::string acyl = SNPolyacylWord(*acid);
    if (words.front().empty() || words.front()[0] != '(' || acyl.empty() || acyl.find(' ') != std::string::npos)
        return false;
    const int count = static_cast<int>(bridges.size());
    if (std::count(words.begin(), words.end(), words.front()) == count)
        name = acyl + " " + GetKisMultiplicityPrefix(count) + "(" + words.front() + ")";
    else {
        if (count != 2 || openElsewhere || !symmetry->AtomsEquivalentTo(bridges[0].oxygen).IsMem(bridges[1].oxygen))
            return false;
        std::sort(words.begin(), words.end());
        name = acyl + " " + words[0] + " " + words[1];
    }
    return SNNameCitesEveryDescriptor(mol, name);
}

}  // namespace
