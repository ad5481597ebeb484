// Esters and salts of the oxo acids of sulfur, phosphorus and boron and the carbon-substituted
// acids of phosphorus and boron, named by functional class: the cations, then the ester groups in
// alphabetical order, then "hydrogen" for every acid hydrogen left, then the anion word
// ("dimethyl sulfate", "sodium dodecyl sulfate", "triethyl phosphate"); the free acids take the
// acid word ("phenylphosphonic acid", "phenylboronic acid"). The acids without their oxo atom
// end in "ous" and "ite" ("dibutyl sulfite", "tributyl phosphite"), and phosphorus with alike
// carbon groups gives phosphinic acids and phosphane oxides.

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_ions.h"
#include "sn_isotopes.h"
#include "sn_lambdaNames.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;
using snatoms::IsAmineNitrogen;
using snatoms::IsHydroxyOxygen;

// What stops this road, for the refusal text.
const char* const kUnsupported = "an ester of this inorganic acid";
const char* const kPhosphorusCentreUncited = "a phosphorus centre whose descriptor the name cannot cite";
const char* const kUnbalancedCharges = "an inorganic acid ester whose charges its counter-ions do not balance";
const char* const kChargedGroup = "a charged atom in a group of an inorganic acid ester";
const char* const kGroupKind = "a group that the groups of an inorganic acid ester cannot hold as a prefix";
const char* const kRepeatedUnits = "counted or repeated units in this form";

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53; }

}  // namespace

const char* SNLoneCationWord(const vrMolecule& mol, int atom)
{
    if (ChargeOf(mol, atom) != 1 || HeavyNeighbourCount(mol, atom) != 0)
        return nullptr;
    if (ElementOf(mol, atom) == 7)
        return HydrogenCount(mol, atom) == 4 ? "ammonium" : nullptr;
    return SNAlkaliMetalWord(ElementOf(mol, atom));
}

namespace {

// The parts of the acid around its central atom.
struct Centre {
    int atom = -1;
    int oxo = 0;
    int thioxo = 0;  // a doubly bonded sulfur of a phosphane or arsane sulfide
    int hydroxy = 0;
    int anionic = 0;
    std::vector<int> esterOxygens;  // each bonded to one carbon beyond
    int carbon = -1;  // a carbon group on phosphorus or boron
    std::vector<int> moreCarbons;  // the second and third carbon groups on phosphorus
    int nitrogen = -1;  // the amide nitrogen of phosphoramidic acid
    int hydrogen = 0;  // a hydrogen on the phosphorus of phosphonic acid
    std::vector<int> halogens;  // the halogens of phosphorohalidic acids
    int cyanide = -1;  // the carbon of a cyanide on phosphorus or sulfur, a pseudohalide of the acid
    int isoNitrogen = -1;  // the nitrogen of an isocyanate or isothiocyanate on phosphorus
    int hypohalite = -1;  // the oxygen of a halogenooxy group on phosphorus
};

// The halogen of an uncharged O-X arm of the centre (chlorine, bromine or iodine); -1 otherwise.
int HypohaliteHalogen(const vrMolecule& mol, int centre, int o)
{
    if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 2 || ChargeOf(mol, o) != 0 || mol.GetAtom(o)->GetMassNumber() != 0)
        return -1;
    const int x = vrOtherAtom(mol, o, centre, nullptr);
    const int ex = x >= 0 ? ElementOf(mol, x) : 0;
    if ((ex != 17 && ex != 35 && ex != 53) || vrNatch(mol, x) != 1 || ChargeOf(mol, x) != 0 ||
        mol.GetAtom(x)->GetMassNumber() != 0 || SNBondOrder(mol, SNFindBond(mol, o, x)) != 1)
        return -1;
    return x;
}

// A cyanide carbon on the centre p: triply bonded to an end nitrogen, singly to p only.
bool IsCyanideOnCentre(const vrMolecule& mol, int c, int p)
{
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrNatch(mol, c) != 2)
        return false;
    for (int k = 0; k < 2; ++k) {
        const int y = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (y == p ? order != 1
                   : ElementOf(mol, y) != 7 || order != 3 || ChargeOf(mol, y) != 0 || vrNatch(mol, y) != 1 ||
                    mol.GetAtom(y)->GetMassNumber() != 0)
            return false;
    }
    return mol.GetAtom(c)->GetMassNumber() == 0;
}

// A carbon outside rings with a doubly bonded heteroatom: the carbonyl of an acyl group.
bool IsAcylCarbon(const vrMolecule& mol, int c)
{
    if (vrIsAtomInRing(mol, c))
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (ElementOf(mol, vrAatch(mol, c, k)) != 6 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
            return true;
    return false;
}

// An uncharged nitrogen outside rings, singly bonded to the carbon centre c, whose other
// neighbours are hydrogens and carbons that are no acyl carbons: the amino group of carbamic acid
// and its halides, its groups the carbamoyl word's prefixes. An acyl carbon there would make an
// imide of two acids, which one carbamoyl word cannot hold.
bool IsCarbamoylNitrogen(const vrMolecule& mol, int n, int c)
{
    if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) ||
        SNBondOrder(mol, SNFindBond(mol, n, c)) != 1)
        return false;
    for (int j = 0; j < vrNatch(mol, n); ++j) {
        const int z = vrAatch(mol, n, j);
        if (z != c && ElementOf(mol, z) != 1 && (ElementOf(mol, z) != 6 || IsAcylCarbon(mol, z)))
            return false;
    }
    return true;
}

// The nitrogen of the cyanide whose carbon is c.
int CyanideNitrogen(const vrMolecule& mol, int c)
{
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (ElementOf(mol, vrAatch(mol, c, k)) == 7)
            return vrAatch(mol, c, k);
    return -1;
}

// The nitrogen n of an isocyanate or isothiocyanate on the centre p, N=C=O or N=C=S with no
// other atom: the element of its end atom, 0 where it is none.
int IsoPseudohalideOnCentre(const vrMolecule& mol, int n, int p)
{
    if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrNatch(mol, n) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, n, p)) != 1)
        return 0;
    const int c = vrAatch(mol, n, 0) == p ? vrAatch(mol, n, 1) : vrAatch(mol, n, 0);
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrNatch(mol, c) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, n, c)) != 2)
        return 0;
    const int x = vrAatch(mol, c, 0) == n ? vrAatch(mol, c, 1) : vrAatch(mol, c, 0);
    const int e = ElementOf(mol, x);
    if ((e != 8 && e != 16) || ChargeOf(mol, x) != 0 || vrNatch(mol, x) != 1 ||
        SNBondOrder(mol, SNFindBond(mol, c, x)) != 2)
        return 0;
    for (int a : {n, c, x})
        if (mol.GetAtom(a)->GetMassNumber() != 0)
            return 0;
    return e;
}

struct OxygenArms {
    int hydroxy = 0;
    int anionic = 0;
    std::vector<int> esterOxygens;
};

// Reads the singly bonded oxygen x of a centre into the arms; false where it is none of the three
// kinds (a bridge to another centre, or anything else).
bool ReadOxygenArm(const vrMolecule& mol, int centre, int x, OxygenArms& arms)
{
    if (ElementOf(mol, x) != 8 || SNBondOrder(mol, SNFindBond(mol, centre, x)) != 1)
        return false;
    const int heavy = HeavyNeighbourCount(mol, x);
    if (heavy == 1 && ChargeOf(mol, x) == -1) {
        ++arms.anionic;
        return true;
    }
    if (heavy == 1 && ChargeOf(mol, x) == 0 && HydrogenCount(mol, x) == 1) {
        ++arms.hydroxy;
        return true;
    }
    if (heavy != 2 || ChargeOf(mol, x) != 0)
        return false;
    for (int j = 0; j < vrNatch(mol, x); ++j) {
        const int y = vrAatch(mol, x, j);
        if (y != centre && (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, x, j)) != 1))
            return false;
    }
    arms.esterOxygens.push_back(x);
    return true;
}

// A sulfuric, phosphoric, phosphonic, phosphoramidic, boric, boronic or arsonic acid centre outside
// rings, uncharged, whose arms are all of the kinds these names have words for.
bool ReadCentre(const vrMolecule& mol, int c, Centre& centre)
{
    const int e = ElementOf(mol, c);
    if ((e != 16 && e != 15 && e != 5 && e != 33) || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 ||
        HydrogenCount(mol, c) > (e == 15 ? 1 : 0))
        return false;
    centre = Centre();
    centre.atom = c;
    centre.hydrogen = HydrogenCount(mol, c);
    int ringNitrogen = -1;  // a ring nitrogen on phosphorus, its ring a prefix of the acid word
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        const int ex = ElementOf(mol, x);
        const int heavy = HeavyNeighbourCount(mol, x);
        if (ex == 8 && order == 2 && heavy == 1 && ChargeOf(mol, x) == 0) {
            ++centre.oxo;
        } else if (ex == 16 && order == 2 && heavy == 1 && ChargeOf(mol, x) == 0 && (e == 15 || e == 33) &&
                   mol.GetAtom(x)->GetMassNumber() == 0) {
            ++centre.thioxo;
        } else if (ex == 8 && order == 1 && e == 15 && centre.hypohalite < 0 && HypohaliteHalogen(mol, c, x) >= 0) {
            centre.hypohalite = x;
        } else if (ex == 8 && order == 1) {
            OxygenArms arm;
            if (!ReadOxygenArm(mol, c, x, arm))
                return false;
            centre.anionic += arm.anionic;
            centre.hydroxy += arm.hydroxy;
            centre.esterOxygens.insert(centre.esterOxygens.end(), arm.esterOxygens.begin(), arm.esterOxygens.end());
        } else if ((e == 15 || e == 16) && centre.cyanide < 0 && IsCyanideOnCentre(mol, x, c)) {
            centre.cyanide = x;
        } else if (e == 15 && centre.isoNitrogen < 0 && IsoPseudohalideOnCentre(mol, x, c) != 0) {
            centre.isoNitrogen = x;
        } else if (ex == 6 && order == 1 && e != 16 && centre.carbon < 0) {
            centre.carbon = x;
        } else if (ex == 6 && order == 1 && (e == 15 || e == 33)) {
            centre.moreCarbons.push_back(x);
        } else if (IsHalogen(ex) && order == 1 && (e == 15 || e == 16) && heavy == 1 &&
                   (centre.halogens.empty() || ElementOf(mol, centre.halogens[0]) == ex)) {
            centre.halogens.push_back(x);
        } else if (ex == 7 && order == 1 && (e == 15 || e == 16) && centre.nitrogen < 0 && ChargeOf(mol, x) == 0 &&
                   !vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3) {
            centre.nitrogen = x;
        } else if (ex == 7 && order == 1 && e == 15 && ringNitrogen < 0 && ChargeOf(mol, x) == 0 &&
                   vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 && heavy == 3 &&
                   mol.GetAtom(x)->GetMassNumber() == 0) {
            ringNitrogen = x;
        } else {
            return false;
        }
    }
    const int oxygens = centre.hydroxy + centre.anionic + static_cast<int>(centre.esterOxygens.size());
    // A halogenooxy group on phosphoric acid's centre stands in the place of phosphonic acid's
    // hydrogen: its prefix ("2-hydroxyethyl hydrogen (chlorooxy)phosphonate").
    if (centre.hypohalite >= 0)
        return centre.oxo == 1 && centre.thioxo == 0 && centre.carbon < 0 && centre.moreCarbons.empty() &&
            centre.nitrogen < 0 && centre.hydrogen == 0 && centre.halogens.empty() && centre.cyanide < 0 &&
            centre.isoNitrogen < 0 && ringNitrogen < 0 && oxygens == 2;
    // A ring nitrogen on a phosphoryl centre with two oxygens, one of them an acid's: its ring is
    // the one group on the centre, cited as a prefix as a carbon group is ("methyl hydrogen
    // (2-methyl-1H-imidazol-1-yl)phosphonate", "morpholin-4-ylphosphonic acid"). Its esters are the
    // phosphoryl road's, which names the rings on the centre.
    if (ringNitrogen >= 0) {
        if (centre.oxo != 1 || centre.carbon >= 0 || centre.nitrogen >= 0 || centre.hydrogen != 0 ||
            !centre.halogens.empty() || centre.cyanide >= 0 || centre.isoNitrogen >= 0 || oxygens != 2 ||
            centre.hydroxy + centre.anionic == 0)
            return false;
        centre.carbon = ringNitrogen;
        return true;
    }
    if (centre.carbon >= 0 && centre.nitrogen >= 0)
        return false;
    // The sulfide of a tertiary phosphane or arsane: three carbon groups and the sulfur, as the
    // oxide has its oxygen ("triphenylphosphane sulfide"); the thio acids are other roads'.
    if (centre.thioxo > 0)
        return centre.thioxo == 1 && centre.oxo == 0 && oxygens == 0 && centre.hydrogen == 0 && centre.carbon >= 0 &&
            centre.moreCarbons.size() == 2 && centre.nitrogen < 0 && centre.halogens.empty() && centre.cyanide < 0 &&
            centre.isoNitrogen < 0;
    // The esters and salts of sulfamic acid, its nitrogen's groups cited with N ("methyl
    // sulfamate", "sodium cyclohexylsulfamate"); the free acids are the sulfur road's.
    if (e == 16 && centre.nitrogen >= 0)
        return centre.oxo == 2 && oxygens == 1 && centre.hydroxy == 0 && centre.halogens.empty();
    // Sulfuric acid and sulfurous acid (dialkyl sulfites); one halogen in place of a hydroxy
    // group makes sulfurohalidic acid ("ethyl sulfurofluoridate"), a cyanide sulfurocyanidic acid.
    if (e == 16 && centre.cyanide >= 0)
        return centre.oxo == 2 && oxygens == 1 && centre.halogens.empty();
    if (e == 16)
        return centre.halogens.empty() ? (centre.oxo == 2 || centre.oxo == 1) && oxygens == 2
                                       : centre.oxo == 2 && oxygens == 1 && centre.halogens.size() == 1;
    // Phosphorisocyanatidic and phosphorisothiocyanatidic acid esters: the pseudohalide in an
    // oxygen's place, alone, as their words hold no amide nitrogen.
    if (centre.isoNitrogen >= 0)
        return centre.cyanide < 0 && centre.nitrogen < 0 && centre.oxo == 1 && centre.carbon < 0 &&
            centre.moreCarbons.empty() && centre.hydrogen == 0 && centre.halogens.empty() &&
            !centre.esterOxygens.empty() && centre.hydroxy == 0 && oxygens == 2;
    // Phosphorocyanidic and phosphoramidocyanidic acid esters: the cyanide in an oxygen's place.
    if (centre.cyanide >= 0)
        return centre.oxo == 1 && centre.carbon < 0 && centre.moreCarbons.empty() && centre.hydrogen == 0 &&
            centre.halogens.empty() && !centre.esterOxygens.empty() && centre.hydroxy == 0 &&
            oxygens + 1 + (centre.nitrogen >= 0 ? 1 : 0) == 3;
    if (e == 15 && !centre.halogens.empty())
        return centre.oxo == 1 && centre.carbon < 0 && centre.moreCarbons.empty() && centre.nitrogen < 0 &&
            centre.hydrogen == 0 && centre.halogens.size() <= 2 &&
            oxygens + static_cast<int>(centre.halogens.size()) == 3;
    if (!centre.halogens.empty())
        return false;
    if (e == 15) {
        const int carbons = (centre.carbon >= 0 ? 1 : 0) + static_cast<int>(centre.moreCarbons.size());
        // A hydrogen on phosphorus: phosphonic acid esters, and the free phosphinic acid of one
        // carbon group ("phenylphosphinic acid"; the name reader has no phosphinate word).
        if (centre.hydrogen > 0)
            return centre.oxo == 1 && centre.nitrogen < 0 &&
                ((carbons == 0 && oxygens == 2) || (carbons == 1 && oxygens == 1 && centre.hydroxy == 1));
        // Phosphorous acid (phosphites), phosphonous and phosphinous acids, without an oxo atom.
        if (centre.oxo == 0)
            return centre.nitrogen < 0 && carbons <= 2 && oxygens + carbons == 3;
        // Phosphinic acids and phosphane oxides: two or three carbon groups.
        if (carbons >= 2)
            return centre.oxo == 1 && centre.nitrogen < 0 && oxygens + carbons == 3;
        return centre.oxo == 1 && oxygens == (centre.carbon >= 0 || centre.nitrogen >= 0 ? 2 : 3);
    }
    // Arsenic takes the phosphorus words; only the free arsonic and arsinic acids and the arsane
    // oxides are read, as the name reader knows no arsenic ester or salt word (no arsonates).
    if (e == 33)
        return centre.oxo == 1 && centre.carbon >= 0 && centre.hydroxy == oxygens &&
            oxygens + 1 + static_cast<int>(centre.moreCarbons.size()) == 3;
    return centre.oxo == 0 && oxygens == (centre.carbon >= 0 ? 2 : 3);
}

// The element stem and ending of an oxygen acid centre ("phosphon" and "ic", "sulfur" and
// "ous"), from the acid syntax of its element: the centre's oxygens are the group, with the
// amide nitrogen where one is given ("sulfam").
std::string InorganicAcidStem(const vrMolecule& mol, int centre, bool& lower, int nitrogen = -1, int prefixOxygen = -1)
{
    const int e = ElementOf(mol, centre);
    const molecularBaseType kind = e == 16 ? baseTypeChalcogenAcid
        : e == 15                          ? baseTypePhosphorusAcid
        : e == 5                           ? baseTypeBoronAcid
                                           : baseTypeArsenicAcid;
    const auto* acid = dynamic_cast<const SNFGAcid*>(StructName::Instance()->GetFunctionalGroupImpl(kind));
    if (!acid)
        ThrowSNUnsupported(kUnsupported);
    vrSet oxygens;
    for (int k = 0; k < vrNatch(mol, centre); ++k)
        if (ElementOf(mol, vrAatch(mol, centre, k)) == 8 && vrAatch(mol, centre, k) != prefixOxygen)
            oxygens.SetMem(vrAatch(mol, centre, k));
    if (nitrogen >= 0)
        oxygens.SetMem(nitrogen);
    std::string stem, ending;
    acid->GetAcidNameOf(mol, SNFunctionalGroupMatch(centre, -1, oxygens), nullptr, stem, ending);
    if (stem.empty() || (ending != "ic" && ending != "ous"))
        ThrowSNUnsupported(kUnsupported);
    lower = ending == "ous";
    return stem;
}

// The carbon of an uncharged oxo oxygen, doubly bonded to it and to nothing else; -1 otherwise.
int OxoCarbonOf(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrNatch(mol, o) != 1 ||
        SNBondOrder(mol, vrBatch(mol, o, 0)) != 2 || ElementOf(mol, vrAatch(mol, o, 0)) != 6)
        return -1;
    return vrAatch(mol, o, 0);
}

// Group atoms beyond the acid may be carbon, hydrogen, halogens, the heteroatoms of rings, and
// nitro and amino groups, which are junior to every acid and ester here and only ever prefixes
// of the group's own name: any other group would outrank the ester or need prefixes the
// functional class name has no place for.
// An oxo oxygen that an oxo prefix names: doubly bonded to a carbon that holds no other
// heteroatom but, for an acyl group on the acid's centre, that centre ("benzoylphosphonate"), or
// ring heteroatoms (looser than the valence names' carbon-only ketone).
bool IsOxoPrefixOxygen(const vrMolecule& mol, int o)
{
    const int c = OxoCarbonOf(mol, o);
    if (c < 0)
        return false;
    int carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        const int e = ElementOf(mol, y);
        if (y == o)
            continue;
        if (e == 6)
            ++carbons;
        else if (e != 1 && e != 15 && !IsParentHeteroatom(mol, y))
            return false;
    }
    // A ring carbon's oxo group between ring heteroatoms is an oxo prefix of its ring
    // ("2-oxo-1,2-dihydropyrimidin-4-yl") as between carbons.
    if (carbons == 0 && vrIsAtomInRing(mol, c)) {
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int y = vrAatch(mol, c, k); y != o && !vrIsAtomInRing(mol, y))
                return false;
        return true;
    }
    return carbons >= 1;
}

// An uncharged atom of `element` outside rings with single bonds to two carbons.
bool IsChainLinkBetweenCarbons(const vrMolecule& mol, int a, int element)
{
    if (ElementOf(mol, a) != element || ChargeOf(mol, a) != 0 || vrIsAtomInRing(mol, a) || vrNatch(mol, a) != 2)
        return false;
    for (int k = 0; k < 2; ++k)
        if (ElementOf(mol, vrAatch(mol, a, k)) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
            return false;
    return true;
}

// An uncharged sulfur outside rings with single bonds to two carbons.
bool IsChainSulfide(const vrMolecule& mol, int s) { return IsChainLinkBetweenCarbons(mol, s, 16); }

// The atoms of a phosphorus ester's group to judge, its sulfides left out: they are sulfanyl
// prefixes of the group's name ("S-[(ethylsulfanyl)methyl]", "4-(methylsulfanyl)phenyl"),
// junior to the ester.
vrSet WithoutChainSulfides(const vrMolecule& mol, const vrSet& group)
{
    vrSet judged = group;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (IsChainSulfide(mol, a))
            judged.SetMem(a, false);
    return judged;
}

// An ether oxygen outside rings: single bonds to two carbons.
bool IsEtherOxygen(const vrMolecule& mol, int o) { return IsChainLinkBetweenCarbons(mol, o, 8); }

// A nitrogen of an azo unit between carbons (C-N=N-C), cited as a diazenyl prefix.
bool IsAzoNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) || vrNatch(mol, n) != 2)
        return false;
    int toNitrogen = 0, toCarbon = 0;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        if (ElementOf(mol, x) == 7 && order == 2 && !vrIsAtomInRing(mol, x) && vrNatch(mol, x) == 2)
            ++toNitrogen;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++toCarbon;
    }
    return toNitrogen == 1 && toCarbon == 1;
}

// The oxo oxygen o of an open-chain acyl carbon whose other neighbours are carbons, hydrogens
// (with onPhosphorus, the acid's phosphorus too) and exactly one atom that isLink takes.
template <typename Link>
bool IsAcylOxygenWithOneLink(const vrMolecule& mol, int o, Link isLink, bool onPhosphorus = false)
{
    if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrNatch(mol, o) != 1 ||
        SNBondOrder(mol, vrBatch(mol, o, 0)) != 2)
        return false;
    const int c = vrAatch(mol, o, 0);
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c))
        return false;
    int links = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int y = vrAatch(mol, c, k);
        if (y == o || ElementOf(mol, y) == 6 || ElementOf(mol, y) == 1 || (onPhosphorus && ElementOf(mol, y) == 15))
            continue;
        if (!isLink(y))
            return false;
        ++links;
    }
    return links == 1;
}

// The oxo oxygen of an acyl group on an oxygen of a sulfur, phosphorus or boron centre: a mixed
// anhydride, named as the acyl ester of the inorganic acid ("acetyl dihydrogen phosphate").
bool IsAcylOxygenOnInorganicCentre(const vrMolecule& mol, int o)
{
    return IsAcylOxygenWithOneLink(mol, o, [&mol](int x) {
        if (ElementOf(mol, x) != 8 || ChargeOf(mol, x) != 0 || vrNatch(mol, x) != 2)
            return false;
        for (int k = 0; k < 2; ++k)
            if (const int e = ElementOf(mol, vrAatch(mol, x, k)); e != 6 && (e == 5 || e == 15 || e == 16))
                return SNBondOrder(mol, vrBatch(mol, x, k)) == 1;
        return false;
    });
}

// A hydrazone's nitrogens outside rings, near doubly bonded to a carbon and singly to far, whose
// other neighbours are carbons and hydrogens.
bool IsHydrazoneUnit(const vrMolecule& mol, int near, int far)
{
    for (int n : {near, far})
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n))
            return false;
    if (vrNatch(mol, near) != 2)
        return false;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, near, k);
        const int order = SNBondOrder(mol, vrBatch(mol, near, k));
        if (x == far ? order != 1 : ElementOf(mol, x) != 6 || order != 2)
            return false;
    }
    for (int k = 0; k < vrNatch(mol, far); ++k) {
        const int y = vrAatch(mol, far, k);
        if (y != near &&
            ((ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1) || SNBondOrder(mol, vrBatch(mol, far, k)) != 1))
            return false;
    }
    return true;
}

// A nitrogen of a hydrazone in the group: a hydrazinylidene prefix, junior to every phosphorus
// acid and ester.
bool IsHydrazoneNitrogen(const vrMolecule& mol, int n)
{
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int m = vrAatch(mol, n, k);
            ElementOf(mol, m) == 7 && (IsHydrazoneUnit(mol, n, m) || IsHydrazoneUnit(mol, m, n)))
            return true;
    return false;
}

// The oxo oxygen of a carboxamide on a nitrogen of the group, C(=O)-N with only carbons and
// hydrogens besides on the carbon: an amido or carbamoyl prefix, junior to the acid.
// onPhosphorus: the carbon may be the carbon group on the acid's phosphorus itself, a carbamoyl
// prefix of the acid word ("(phenylcarbamoyl)phosphonic acid").
bool IsAmideOxygen(const vrMolecule& mol, int o, bool onPhosphorus = false)
{
    return IsAcylOxygenWithOneLink(
        mol, o, [&mol](int n) { return IsAmineNitrogen(mol, n); }, onPhosphorus);
}

// A nitrogen of an acyl hydrazine unit outside rings, C(=O)-N-N with single bonds to carbons and
// hydrogens besides, or that acyl carbon's oxo oxygen: an acylhydrazinyl or hydrazinecarbonyl
// prefix, junior to an ester.
bool IsHydrazideAtom(const vrMolecule& mol, int a)
{
    const auto hydrazineNitrogen = [&mol](int n, int& other) {
        other = -1;
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) || vrValence(mol, n) != 3)
            return false;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
                return false;
            if (ElementOf(mol, x) == 7 && other < 0)
                other = x;
            else if (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1)
                return false;
        }
        return other >= 0;
    };
    const auto unitOf = [&](int n) {
        int other = -1, back = -1;
        return hydrazineNitrogen(n, other) && hydrazineNitrogen(other, back) && back == n;
    };
    if (ElementOf(mol, a) == 8)
        return IsAcylOxygenWithOneLink(mol, a, [&](int n) { return unitOf(n); });
    if (!unitOf(a))
        return false;
    // One of the two nitrogens carries an acyl carbon, whose oxygen the test above takes.
    int other = -1;
    hydrazineNitrogen(a, other);
    for (int n : {a, other})
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int c = vrAatch(mol, n, k); ElementOf(mol, c) == 6)
                for (int j = 0; j < vrNatch(mol, c); ++j)
                    if (const int o = vrAatch(mol, c, j);
                        ElementOf(mol, o) == 8 && IsAcylOxygenWithOneLink(mol, o, [&](int x) { return x == n; }))
                        return true;
    return false;
}

// The oxo oxygen of a carbamate O-ester in a group, C-O-C(=O)-N with only carbons and hydrogens
// on the nitrogen: a carbamoyloxy prefix, junior to an acid or anion.
bool IsCarbamoyloxyOxygen(const vrMolecule& mol, int o)
{
    const int c = OxoCarbonOf(mol, o);
    if (c < 0 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 3)
        return false;
    int ether = 0, amine = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int y = vrAatch(mol, c, k); y != o) {
            ether += IsEtherOxygen(mol, y) ? 1 : 0;
            amine += IsAmineNitrogen(mol, y) ? 1 : 0;
        }
    return ether == 1 && amine == 1;
}

// The nitrogen of a nitrile on carbon, a cyano prefix of its group. A cyanide on the acid's
// centre itself is a pseudohalide of the acid ("phosphorocyanidate"), not a cyano group.
bool IsNitrileNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrNatch(mol, n) != 1 ||
        SNBondOrder(mol, vrBatch(mol, n, 0)) != 3)
        return false;
    const int c = vrAatch(mol, n, 0);
    if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrNatch(mol, c) != 2)
        return false;
    const int other = vrAatch(mol, c, 0) == n ? vrAatch(mol, c, 1) : vrAatch(mol, c, 0);
    return ElementOf(mol, other) == 6 && SNBondOrder(mol, SNFindBond(mol, c, other)) == 1;
}

// Ether links rank below every acid and ester and are prefixes of the group's name ("2-butoxyethyl").
// onCentre: the group is the carbon group on the centre, a prefix of the acid word, where hydroxy
// groups, azo units and amides are prefixes too ("(4-hydroxyphenyl)arsonic acid"); the acids
// outrank them.
// A sulfinyl or sulfonyl sulfur between two carbons outside rings, with its oxo atoms: a link
// of the ester group's prefixes ("2-(benzenesulfonyl)ethyl").
bool IsSulfonylLinkOfEsterGroup(const vrMolecule& mol, int s, vrSet& atoms)
{
    if (ElementOf(mol, s) != 16 || ChargeOf(mol, s) != 0 || vrIsAtomInRing(mol, s))
        return false;
    int carbons = 0;
    vrSet oxo;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0)
            oxo.SetMem(x);
        else if (ElementOf(mol, x) != 1)
            return false;
    }
    if (carbons != 2 || oxo.Count() < 1 || oxo.Count() > 2)
        return false;
    atoms += oxo;
    atoms.SetMem(s);
    return true;
}

// The oxo oxygen of a carboxylic ester in a group, C(=O)-O-C with only carbons and hydrogens
// besides on the acyl carbon: an acyloxy or alkoxycarbonyl prefix, junior to an acid or anion.
bool IsCarboxylicEsterOxygen(const vrMolecule& mol, int o)
{
    return IsAcylOxygenWithOneLink(mol, o, [&mol](int x) { return IsEtherOxygen(mol, x); });
}

// The sulfur of a sulfonamide on carbon, C-S(=O)(=O)-N outside rings, its nitrogen's other
// neighbours carbons and hydrogens: an amide, whose atoms are a sulfonamido prefix.
bool IsCarbonSulfonamideSulfur(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || ChargeOf(mol, s) != 0 || vrIsAtomInRing(mol, s) || vrNatch(mol, s) != 4)
        return false;
    int oxo = 0, carbons = 0, nitrogens = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) == 8 && order == 2 && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 7 && order == 1 && ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x)) {
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                if (y != s &&
                    ((ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1) || SNBondOrder(mol, vrBatch(mol, x, j)) != 1))
                    return false;
            }
            ++nitrogens;
        }
    }
    return oxo == 2 && carbons == 1 && nitrogens == 1;
}

// A heteroatom of a carbamate on an amine nitrogen whose ester group is an organyl group: an
// (alkoxycarbonyl)amino prefix below a free acid ("[2-((ethoxycarbonyl)amino)ethyl]phosphonic acid").
bool IsCarbamatePrefixAtom(const vrMolecule& mol, int a)
{
    if (ElementOf(mol, a) != 7 && ElementOf(mol, a) != 8)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (const int c = vrAatch(mol, a, k); ElementOf(mol, c) == 6 && SNIsCarbamatePrefixBesideAcid(mol, c, false))
            return true;
    return false;
}

// An atom of a carbon sulfonamide: its sulfur, oxo atoms or nitrogen.
bool IsCarbonSulfonamideAtom(const vrMolecule& mol, int a)
{
    if (IsCarbonSulfonamideSulfur(mol, a))
        return true;
    const int e = ElementOf(mol, a);
    if (e != 7 && e != 8)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (IsCarbonSulfonamideSulfur(mol, vrAatch(mol, a, k)))
            return true;
    return false;
}

// The oxo oxygen of a ring sulfur beyond its standard bonding number, cited with the ring's
// lambda descriptor ("5-oxo-10H-5λ4-phenothiazin-10-yl", "1,1,3-trioxo-...-1λ6-benzo[d]isothiazol-2-yl").
bool IsRingSulfurOxo(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrNatch(mol, o) != 1 ||
        SNBondOrder(mol, vrBatch(mol, o, 0)) != 2 || mol.GetAtom(o)->GetMassNumber() != 0)
        return false;
    const int s = vrAatch(mol, o, 0);
    return ElementOf(mol, s) == 16 && vrIsAtomInRing(mol, s) && SNIsLambdaBondingAtom(mol, s);
}

// A thiol's sulfur on a carbon: a sulfanyl prefix of the group where its hydroxy groups are
// prefixes too ("(2-sulfanylethyl)phosphonic acid").
bool IsThiolSulfur(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || ChargeOf(mol, s) != 0 || HydrogenCount(mol, s) != 1 ||
        HeavyNeighbourCount(mol, s) != 1 || mol.GetAtom(s)->GetMassNumber() != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, s); ++k)
        if (const int x = vrAatch(mol, s, k); ElementOf(mol, x) != 1)
            return ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, s, k)) == 1;
    return false;
}

// A sulfur or imino nitrogen doubly bonded to a ring carbon whose other neighbours are ring
// atoms: a sulfanylidene or imino prefix of its ring, junior to every acid and ester.
bool IsRingThioxoOrIminoAtom(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    if ((e != 16 && e != 7) || ChargeOf(mol, a) != 0 || vrIsAtomInRing(mol, a) || HeavyNeighbourCount(mol, a) != 1 ||
        HydrogenCount(mol, a) != (e == 7 ? 1 : 0))
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int c = vrAatch(mol, a, k);
        if (ElementOf(mol, c) == 1)
            continue;
        if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 2 || !vrIsAtomInRing(mol, c))
            return false;
        for (int j = 0; j < vrNatch(mol, c); ++j)
            if (const int y = vrAatch(mol, c, j); y != a && ElementOf(mol, y) != 1 && !vrIsAtomInRing(mol, y))
                return false;
    }
    return true;
}

// The nitrogen or hydroxy oxygen of an oxime C=N-OH in the group: its hydroxyimino prefix,
// junior to every acid and ester.
bool IsOximeAtom(const vrMolecule& mol, int a)
{
    int n = a;
    if (ElementOf(mol, a) == 8) {
        if (ChargeOf(mol, a) != 0 || vrNatch(mol, a) != 1 || HydrogenCount(mol, a) != 1 ||
            SNBondOrder(mol, vrBatch(mol, a, 0)) != 1)
            return false;
        n = vrAatch(mol, a, 0);
    }
    if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) || vrNatch(mol, n) != 2)
        return false;
    bool carbon = false, hydroxy = false;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, n, k), order = SNBondOrder(mol, vrBatch(mol, n, k));
        carbon = carbon || (ElementOf(mol, x) == 6 && order == 2);
        hydroxy = hydroxy ||
            (ElementOf(mol, x) == 8 && order == 1 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1 &&
             ChargeOf(mol, x) == 0);
    }
    return carbon && hydroxy;
}

// juniorDerivatives: the group belongs to an acid that keeps an acid hydrogen or an anionic
// oxygen, which outranks carboxylic esters and amides (sulfonamides among them); they are
// prefixes of the group's name ("2,3-bis(hexadecanoyloxy)propyl", "2-acetamidoethyl").
bool IsPlainGroup(const vrMolecule& mol, const vrSet& atoms, bool onCentre = false, bool nitriles = false,
                  bool sulfurEster = false, bool hydroxy = false, bool juniorDerivatives = false,
                  bool juniorAmides = false)
{
    // The ester groups of a sulfur acid may hold hydroxy, azo and sulfonyl links, which the ester
    // outranks.
    vrSet links;
    for (int a = atoms.NextMem(-1); sulfurEster && a >= 0; a = atoms.NextMem(a))
        IsSulfonylLinkOfEsterGroup(mol, a, links);
    // Sulfamoyl groups, which the acid outranks.
    vrSet sulfamoyl;
    for (int a = atoms.NextMem(-1); onCentre && a >= 0; a = atoms.NextMem(a))
        if (ElementOf(mol, a) == 16 && SNSulfonylGroupIsPrefix(mol, a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); ElementOf(mol, x) != 6) {
                    sulfamoyl.SetMem(a);
                    sulfamoyl.SetMem(x);
                }
    // Sulfinyl and sulfonyl groups between two carbons, never principal groups: prefixes of the
    // group on the centre ("[4-(methanesulfonyl)phenyl]phosphonic acid") or of a phosphorus
    // ester group ("3-(benzenesulfonyl)-2-bromopropyl").
    for (int a = atoms.NextMem(-1); (onCentre || hydroxy) && a >= 0; a = atoms.NextMem(a))
        if (SNIsCarbonSulfinylOrSulfonyl(mol, a)) {
            sulfamoyl.SetMem(a);
            sulfamoyl += vrAlpha_AA(mol, a) & atoms;
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (ElementOf(mol, vrAatch(mol, a, k)) == 6)
                    sulfamoyl.SetMem(vrAatch(mol, a, k), false);
        }
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (snatoms::IsChargedNitroAtom(mol, a) || IsAmineNitrogen(mol, a) || IsOxoPrefixOxygen(mol, a) ||
            IsRingSulfurOxo(mol, a) || IsEtherOxygen(mol, a) || IsChainSulfide(mol, a) ||
            IsRingThioxoOrIminoAtom(mol, a) || IsOximeAtom(mol, a) || sulfamoyl.IsMem(a) || links.IsMem(a) ||
            IsAcylOxygenOnInorganicCentre(mol, a) || (nitriles && IsNitrileNitrogen(mol, a)) ||
            SNIsIsocyanatoAtom(mol, a) || (sulfurEster && (IsHydroxyOxygen(mol, a) || IsAzoNitrogen(mol, a))) ||
            (hydroxy && (IsHydroxyOxygen(mol, a) || IsThiolSulfur(mol, a) || IsAzoNitrogen(mol, a))) ||
            ((hydroxy || onCentre) && IsHydrazoneNitrogen(mol, a)) ||
            (juniorDerivatives &&
             (IsCarboxylicEsterOxygen(mol, a) || IsAmideOxygen(mol, a) || IsCarbonSulfonamideAtom(mol, a) ||
              IsCarbamatePrefixAtom(mol, a) || IsCarbamoyloxyOxygen(mol, a))) ||
            (juniorAmides &&
             (IsAmideOxygen(mol, a) || IsCarbonSulfonamideAtom(mol, a) || IsCarbamatePrefixAtom(mol, a) ||
              IsCarbamoyloxyOxygen(mol, a) || IsHydrazideAtom(mol, a))) ||
            (onCentre &&
             (IsHydroxyOxygen(mol, a) || IsThiolSulfur(mol, a) || IsAzoNitrogen(mol, a) ||
              IsAmideOxygen(mol, a, true))))
            continue;
        if (ChargeOf(mol, a) != 0 ||
            !(e == 1 || e == 6 || IsHalogen(e) || (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a))))
            return false;
    }
    return true;
}

// Whether a group of a phosphorus or sulfur acid or ester that IsPlainGroup turned down (a
// hydrazide, a thiol, a ring amide, a semicarbazone) ranks below the acid all the same, as it
// does below the carboxylic acid or ester in the centre's place, which rank above the phosphorus
// and sulfur ones: an ester group's formate (the centre a carbon with its oxo oxygen and `link`)
// is named "... formate", a carbon group's carboxylic acid (the centre a carbon with its oxo and
// one hydroxy oxygen) "... acid", so the group's groups are prefixes of its word. The doubly
// bonded sulfur of a phosphorothioate stands as that oxo oxygen. A carboxylic ester in the group
// of a sulfur ester outranks it.
bool PhosphorusGroupBelowCentre(const vrMolecule& mol, int centre, const vrSet& group, int link)
{
    const int element = ElementOf(mol, centre);
    if ((element != 15 && element != 16) || ChargeOf(mol, centre) != 0)
        return false;
    if (element == 16 && (link < 0 || SNCarboxylicEsterOxygens(mol).Intersects(group)))
        return false;
    int oxo = -1, hydroxy = -1;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int y = vrAatch(mol, centre, k);
        const int ey = ElementOf(mol, y);
        if ((ey != 8 && !(ey == 16 && element == 15)) || ChargeOf(mol, y) != 0 || group.IsMem(y) || y == link)
            continue;
        if (SNBondOrder(mol, vrBatch(mol, centre, k)) == 2 && vrNatch(mol, y) == 1)
            oxo = oxo < 0 || ey == 8 ? y : oxo;
        else if (ey == 8 && SNBondOrder(mol, vrBatch(mol, centre, k)) == 1 && (hydroxy < 0 || vrNatch(mol, y) == 1))
            hydroxy = y;
    }
    if (oxo < 0 || (link < 0 && hydroxy < 0))
        return false;
    vrSet kept = group;
    kept.SetMem(centre);
    kept.SetMem(oxo);
    kept.SetMem(link >= 0 ? link : hydroxy);
    SNElementChanges changes{{centre, 6}};
    if (ElementOf(mol, oxo) != 8)
        changes.emplace_back(oxo, 8);
    // Without retained names a diacid cannot hide under one ("malonic acid"). Only the copy's
    // kind of name is asked, so it is named drawn flat, beside whatever stereo guard is on.
    const SNStereoCopies free(nullptr);
    const std::string copyName = SNNameChangedCopyOrEmpty(*SNWithoutStereo(mol), kept, changes, link >= 0);
    if (link >= 0)
        return snatoms::EndsWith(copyName, " formate") && copyName.find("format") == copyName.size() - 7;
    // One acid group: the group's own would make the copy a diacid ("propanedioic acid").
    for (const char* more : {"carboxy", "dioic", "trioic", "dicarboxylic", "tricarboxylic"})
        if (copyName.find(more) != std::string::npos)
            return false;
    return snatoms::EndsWith(copyName, " acid") && copyName.find("acid") == copyName.size() - 4;
}

// Refuses a group of the acid that IsPlainGroup turned down, saying whether a charge (other than
// a nitro group's) or a group of another kind stopped it.
[[noreturn]] void RefuseGroup(const vrMolecule& mol, const vrSet& group)
{
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (ChargeOf(mol, a) != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            ThrowSNUnsupported(kChargedGroup);
    ThrowSNUnsupported(kGroupKind);
}

bool NeedsMarks(const std::string& word) { return word.find_first_of("-0123456789 ()[]{}") != std::string::npos; }

// Marks for a word multiplied by `count`: also where tri ... nona would run into a word of ten
// carbons ("tris(decyl)", as "tridecyl" is a chain of thirteen).
bool MultipliedNeedsMarks(const std::string& word, int count)
{
    return NeedsMarks(word) || (count >= 3 && count <= 9 && word.rfind("dec", 0) == 0);
}

// Parentheses at every depth, as the other roads cite them, unless the nested marks are asked for.
std::string Enclosed(const std::string& word)
{
    if (!StructName::Instance()->Config().nestedEnclosingMarks || word.find('(') == std::string::npos)
        return "(" + word + ")";
    if (word.find('[') == std::string::npos)
        return "[" + word + "]";
    return "{" + word + "}";
}

}  // namespace

std::string SNCiteCountedWords(const std::vector<std::string>& words, const std::set<std::string>& compound)
{
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const std::string& w : words)
        ++counts[{SNLettersOfCompoundPrefix(w), w}];
    std::string text;
    for (const auto& [key, count] : counts) {
        const std::string& word = key.second;
        text += text.empty() ? "" : " ";
        if (count == 1)
            text += word;
        else if (MultipliedNeedsMarks(word, count) || compound.count(word) > 0)
            text += GetKisMultiplicityPrefix(count) + Enclosed(word);
        else
            text += GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "") + word;
    }
    return text;
}

namespace {

// The arms of an uncharged four-connected sulfur outside rings on one carbon: its oxo oxygens,
// halogens (F, Cl, Br) and ester oxygens on carbon; false where it is no such sulfur.
struct SulfonylArms {
    int oxo = 0, halogens = 0, esters = 0;
};
bool ReadSulfonylArms(const vrMolecule& mol, int s, SulfonylArms& arms)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || ChargeOf(mol, s) != 0 || vrNatch(mol, s) != 4)
        return false;
    int carbons = 0;
    arms = SulfonylArms();
    for (int k = 0; k < 4; ++k) {
        const int x = vrAatch(mol, s, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        carbons += e == 6 && order == 1 ? 1 : 0;
        arms.oxo += e == 8 && order == 2 && vrNatch(mol, x) == 1 && ChargeOf(mol, x) == 0 ? 1 : 0;
        arms.halogens += (e == 9 || e == 17 || e == 35) && order == 1 && ChargeOf(mol, x) == 0 ? 1 : 0;
        if (e == 8 && order == 1 && vrNatch(mol, x) == 2 && ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x)) {
            const int c = vrOtherAtom(mol, x, s, nullptr);
            arms.esters += c >= 0 && ElementOf(mol, c) == 6 ? 1 : 0;
        }
    }
    return carbons == 1 && arms.oxo == 2;
}

// Whether `a` is a sulfur that `is` accepts or an atom on one.
template <typename Accept>
bool OnSulfonylSulfur(const vrMolecule& mol, int a, Accept is)
{
    SulfonylArms arms;
    if (ReadSulfonylArms(mol, a, arms))
        return is(arms);
    for (int k = 0; ElementOf(mol, a) != 6 && k < vrNatch(mol, a); ++k)
        if (ReadSulfonylArms(mol, vrAatch(mol, a, k), arms) && is(arms))
            return true;
    return false;
}

}  // namespace

bool SNIsSulfonylHalideAtom(const vrMolecule& mol, int a)
{
    return OnSulfonylSulfur(mol, a, [](const SulfonylArms& arms) { return arms.halogens == 1; });
}

bool SNIsSulfonateEsterAtom(const vrMolecule& mol, int a)
{
    return OnSulfonylSulfur(mol, a, [](const SulfonylArms& arms) { return arms.esters == 1; });
}

bool SNHoldsSulfurOrPhosphorusEster(const vrMolecule& mol, bool acidHydrogen)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int e = ElementOf(mol, c);
        if ((e != 15 && e != 16) || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0)
            continue;
        bool ester = false, oxo = false, carbon = false, hydroxy = false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            carbon = carbon || ElementOf(mol, x) == 6;
            oxo = oxo || (order == 2 && (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && vrNatch(mol, x) == 1);
            hydroxy =
                hydroxy || (order == 1 && ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1);
            if (order == 1 && ElementOf(mol, x) == 8 && vrNatch(mol, x) == 2 && ChargeOf(mol, x) == 0)
                for (int j = 0; j < 2; ++j)
                    ester = ester || (vrAatch(mol, x, j) != c && ElementOf(mol, vrAatch(mol, x, j)) == 6);
        }
        // A sulfonate's sulfur on carbon is no such centre: its esters are the sulfur acid road's.
        if (ester && oxo && !(e == 16 && carbon) && (hydroxy || !acidHydrogen))
            return true;
    }
    return false;
}

bool SNIsPlainPhosphorusEsterGroup(const vrMolecule& mol, const vrSet& group, bool amides)
{
    // A hydrazinyl group on a carbon, -NH-NH2 outside rings, ranks below the ester: its prefix
    // ("(4-hydrazinylphenyl) P-phenylphosphonamidate").
    vrSet judged = WithoutChainSulfides(mol, group);
    for (int n = group.NextMem(-1); n >= 0; n = group.NextMem(n)) {
        if (ElementOf(mol, n) != 7 || vrNatch(mol, n) != 1 || HydrogenCount(mol, n) != 2 || ChargeOf(mol, n) != 0 ||
            SNBondOrder(mol, vrBatch(mol, n, 0)) != 1)
            continue;
        const int inner = vrAatch(mol, n, 0);
        if (!group.IsMem(inner) || ElementOf(mol, inner) != 7 || vrIsAtomInRing(mol, inner) ||
            ChargeOf(mol, inner) != 0 || vrNatch(mol, inner) != 2 || HydrogenCount(mol, inner) != 1)
            continue;
        const int carbon = vrOtherAtom(mol, inner, n, nullptr);
        if (carbon >= 0 && ElementOf(mol, carbon) == 6 && SNBondOrder(mol, SNFindBond(mol, inner, carbon)) == 1) {
            judged.SetMem(n, false);
            judged.SetMem(inner, false);
        }
    }
    return IsPlainGroup(mol, judged, false, true, false, true, false, amides);
}

std::string SNUnnamedHypervalentCentre(const vrMolecule& mol, int centre)
{
    const int e = ElementOf(mol, centre);
    if (e != 14 && e != 15 && e != 33)
        return {};
    int halogens = 0;
    bool peroxy = false, hypohalite = false;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int x = vrAatch(mol, centre, k);
        if (IsHalogen(ElementOf(mol, x)) && HeavyNeighbourCount(mol, x) == 1)
            ++halogens;
        if (ElementOf(mol, x) != 8 || SNBondOrder(mol, vrBatch(mol, centre, k)) != 1)
            continue;
        for (int j = 0; j < vrNatch(mol, x); ++j)
            if (const int y = vrAatch(mol, x, j); y != centre) {
                peroxy = peroxy || ElementOf(mol, y) == 8;
                hypohalite = hypohalite || IsHalogen(ElementOf(mol, y));
            }
    }
    const std::string element = GetElementName(e);
    if (halogens == 6 && ChargeOf(mol, centre) == 0)
        return "a " + element + " of six halogens drawn uncharged (a hexahalide anion without its charge)";
    if (e == 14)
        return {};
    if (peroxy)
        return "a peroxy group on " + element + ", which its acid words have no place for";
    if (hypohalite)
        return "a hypohalite group (oxygen and halogen) on " + element + ", which its acid words have no place for";
    return {};
}

namespace {

// The name of the group from start up to the barrier; compound, when given, tells whether it
// holds prefixes of its own.
std::string GroupName(SNNamedObject& root, const vrMolecule& mol, int start, const vrSet& barrier, int from,
                      bool* compound = nullptr)
{
    std::unique_ptr<SNParentSubstituent> group(
        SNParentHydride::BuildSubstituentFromAtom(&root, start, barrier, SNFindBond(mol, from, start)));
    if (!group)
        ThrowSNUnsupported(kUnsupported);
    const std::string name = group->GetStructureName();
    if (compound) {
        const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(group.get());
        *compound = named && named->HasSubstituents();
    }
    return name;
}

}  // namespace

namespace {

// A group word after a locant: enclosed where it has marks of its own ("O-(4-nitrophenyl)").
std::string LocantWord(const std::string& word, bool compound)
{
    return compound || NeedsMarks(word) ? Enclosed(word) : word;
}

bool NameThiophosphateOrTriamideWords(const vrMolecule& mol, int centre, int chalcogen, bool thioEster,
                                      const std::vector<int>& oxygens, const std::vector<int>& nitrogens,
                                      const vrSet& acid, std::string& name);

// The prefixes of a triamide whose alike groups, one on each nitrogen, differ only in the
// descriptor of their own stereo element ("(<i>R</i>)-pentan-2-yl", "(<i>S</i>)-pentan-2-yl"):
// each kind is multiplied at its nitrogens' primed locants, the descriptor that takes the lower
// locants (R before S, Z before E) first ("<i>N</i>-[(<i>R</i>)-pentan-2-yl]-<i>N</i>',<i>N</i>''-
// bis[(<i>S</i>)-pentan-2-yl]"). False where the groups differ otherwise.
bool TriamideWordsByDescriptor(const std::vector<std::pair<std::string, bool>>& words, size_t perLink,
                               std::string& prefixes)
{
    if (perLink != 1 || words.size() != 3)
        return false;
    // (rank of the descriptor, word) -> count; the rank puts R and Z before S and E.
    const std::string marks[] = {"(<i>R</i>)-", "(<i>Z</i>)-", "(<i>S</i>)-", "(<i>E</i>)-"};
    std::map<std::pair<int, std::string>, int> kinds;
    std::string bare;
    for (const auto& word : words) {
        int rank = -1;
        for (int m = 0; m < 4 && rank < 0; ++m)
            if (word.first.rfind(marks[m], 0) == 0)
                rank = m;
        if (rank < 0)
            return false;
        const std::string rest = word.first.substr(marks[rank].size());
        if (!bare.empty() && rest != bare)
            return false;
        bare = rest;
        ++kinds[{rank, word.first}];
    }
    // One pair of letters: R with S or Z with E.
    if (kinds.size() != 2 || kinds.begin()->first.first + 2 != kinds.rbegin()->first.first)
        return false;
    const char* const primes[] = {"", "'", "''"};
    size_t next = 0;
    prefixes.clear();
    for (const auto& [kind, count] : kinds) {
        std::string locants;
        for (int i = 0; i < count; ++i)
            locants += std::string(i ? "," : "") + "<i>N</i>" + primes[next++];
        const std::string& word = kind.second;
        prefixes += (prefixes.empty() ? "" : "-") + locants + "-" +
            (count == 1 ? Enclosed(word) : GetKisMultiplicityPrefix(count) + Enclosed(word));
    }
    return true;
}

// Phosphorothioate triesters ("O,O-diethyl O-(4-nitrophenyl) phosphorothioate") and the
// triamides of phosphoric and phosphorothioic acid with one alike carbon group on each nitrogen
// ("N,N',N''-triphenylphosphoric triamide"). The sulfur's place is told by the O locants of
// the ester groups, and each nitrogen of a triamide takes its own primed locant.
bool NameThiophosphateOrTriamide(const vrMolecule& mol, std::string& name)
{
    const int centre = snatoms::LoneAtomOf(mol, 15);
    if (centre < 0 || vrIsAtomInRing(mol, centre) || ChargeOf(mol, centre) != 0 || HydrogenCount(mol, centre) != 0 ||
        vrNatch(mol, centre) != 4)
        return false;
    int chalcogen = 0;
    std::vector<int> oxygens, nitrogens;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int x = vrAatch(mol, centre, k);
        const int order = SNBondOrder(mol, vrBatch(mol, centre, k));
        const int ex = ElementOf(mol, x);
        if (order == 2 && (ex == 8 || ex == 16) && HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0 &&
            chalcogen == 0)
            chalcogen = ex;
        else if (order == 1 && ex == 8 && HeavyNeighbourCount(mol, x) == 2 && ChargeOf(mol, x) == 0)
            oxygens.push_back(x);
        else if (order == 1 && ex == 7 && !vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0 && vrValence(mol, x) == 3)
            nitrogens.push_back(x);
        else
            return false;
    }
    const bool thioEster = chalcogen == 16 && oxygens.size() == 3;
    const bool triamide = chalcogen != 0 && nitrogens.size() == 3;
    if (!thioEster && !triamide)
        return false;
    // Triamides other than of one group on each NH were left to the other roads before, which
    // they still are where this one cannot name them.
    bool secondary = true;
    for (int n : nitrogens)
        secondary = secondary && HydrogenCount(mol, n) == 1 && HeavyNeighbourCount(mol, n) == 2;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA()) {
        if (triamide && !secondary)
            return false;
        ThrowSNUnsupported(kUnsupported);
    }
    vrSet acid;
    acid.SetMem(centre);
    acid += vrAlpha_AA(mol, centre);
    try {
        return NameThiophosphateOrTriamideWords(mol, centre, chalcogen, thioEster, oxygens, nitrogens, acid, name);
    } catch (const SNException& e) {
        if (e.m_code == 1240 || thioEster || secondary)
            throw;
        return false;
    }
}

bool NameThiophosphateOrTriamideWords(const vrMolecule& mol, int centre, int chalcogen, bool thioEster,
                                      const std::vector<int>& oxygens, const std::vector<int>& nitrogens,
                                      const vrSet& acid, std::string& name)
{
    const bool triamide = !thioEster;
    vrSet covered = acid;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::pair<std::string, bool>> words;
    // The carbon groups on each link: one on an ester oxygen; none, one or two on an amide
    // nitrogen, as many on each.
    size_t perLink = 0;
    for (int link : thioEster ? oxygens : nitrogens) {
        std::vector<int> carbons;
        for (int k = 0; k < vrNatch(mol, link); ++k)
            if (const int y = vrAatch(mol, link, k); y != centre && ElementOf(mol, y) != 1)
                carbons.push_back(SNBondOrder(mol, vrBatch(mol, link, k)) == 1 && ElementOf(mol, y) == 6 ? y : -2);
        if (carbons.empty()
                ? thioEster
                : std::find(carbons.begin(), carbons.end(), -2) != carbons.end() || (thioEster && carbons.size() != 1))
            ThrowSNUnsupported(kUnsupported);
        if (link != (thioEster ? oxygens : nitrogens).front() && carbons.size() != perLink)
            ThrowSNUnsupported(kUnsupported);
        perLink = carbons.size();
        for (int carbon : carbons) {
            const vrSet group = vrPath_AA(mol, carbon, acid);
            // The ester outranks sulfonamides in its groups, which are their prefixes.
            vrSet plain = WithoutChainSulfides(mol, group);
            for (int a = group.NextMem(-1); thioEster && a >= 0; a = group.NextMem(a))
                if (IsCarbonSulfonamideAtom(mol, a))
                    plain.SetMem(a, false);
            // Hydroxy groups, amides and the other groups below the ester are prefixes of its
            // ester groups ("O,O,O-tris(3-amino-3-oxopropyl) phosphorothioate").
            if (group.Intersects(covered) ||
                !(IsPlainGroup(mol, plain, false, true, false, thioEster) ||
                  (thioEster && PhosphorusGroupBelowCentre(mol, centre, group, link))))
                ThrowSNUnsupported(kUnsupported);
            covered += group;
            bool compound = false;
            const std::string word = GroupName(root, mol, carbon, acid, link, &compound);
            words.emplace_back(word, compound);
        }
    }
    if (covered.Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);
    if (triamide) {
        const std::string acidWord = chalcogen == 16 ? "phosphorothioic triamide" : "phosphoric triamide";
        if (words.empty()) {
            name = acidWord;
            return true;
        }
        if (std::any_of(words.begin(), words.end(), [&](const auto& word) { return word.first != words[0].first; })) {
            if (!TriamideWordsByDescriptor(words, perLink, name))
                ThrowSNUnsupported(kUnsupported);
            name += acidWord;
            return true;
        }
        const auto& [word, compound] = words[0];
        const int count = static_cast<int>(words.size());
        const std::string multiplied = compound || MultipliedNeedsMarks(word, count)
            ? GetKisMultiplicityPrefix(count) + Enclosed(word)
            : GetMultiplicityPrefix(count, false) + word;
        // Each nitrogen's own primed letter, cited once per group on it.
        std::string locants;
        for (const char* prime : {"", "'", "''"})
            for (size_t i = 0; i < perLink; ++i)
                locants += std::string(locants.empty() ? "" : ",") + "<i>N</i>" + prime;
        name = locants + "-" + multiplied + acidWord;
        return true;
    }
    // Alike ester groups share their O locants and one multiplier; the kinds go in
    // alphabetical order.
    std::map<std::pair<std::string, std::string>, std::pair<int, bool>> counts;
    for (const auto& [word, compound] : words) {
        auto& entry = counts[{SNLettersOfCompoundPrefix(word), word}];
        ++entry.first;
        entry.second = entry.second || compound;
    }
    std::string text;
    for (const auto& [key, entry] : counts) {
        const std::string& word = key.second;
        const auto [count, compound] = entry;
        std::string locants;
        for (int i = 0; i < count; ++i)
            locants += std::string(i ? "," : "") + "<i>O</i>";
        const bool marked = compound || NeedsMarks(word);
        const std::string cited = count == 1 ? LocantWord(word, compound)
            : marked                         ? GetKisMultiplicityPrefix(count) + Enclosed(word)
                                             : GetMultiplicityPrefix(count, false) + word;
        text += (text.empty() ? "" : " ") + locants + "-" + cited;
    }
    name = text + " phosphorothioate";
    return true;
}

// The S-esters of the phosphorus thio acids: three chalcogens on the centre, each with one carbon
// group, and a fourth doubly bonded, sulfur among the ester links ("O,O-diethyl S-methyl
// phosphorodithioate", "O,O,S-triethyl phosphorothioate", "S,S,S-tributyl phosphorotrithioate").
// The acid's word counts every sulfur on the centre; the locants of the ester groups tell which
// chalcogens bear them, so the doubly bonded one is the chalcogen left. False where the molecule
// is not of that form.

bool NamePhosphorusThioAcidSEster(const vrMolecule& mol, std::string& name)
{
    const int centre = snatoms::LoneAtomOf(mol, 15);
    if (centre < 0 || vrIsAtomInRing(mol, centre) || ChargeOf(mol, centre) != 0 || HydrogenCount(mol, centre) != 0 ||
        vrNatch(mol, centre) != 4 || mol.GetAtom(centre)->GetMassNumber() != 0)
        return false;
    int doubled = -1, sulfurs = 0, sulfurLinks = 0, nitrogen = -1, hydrogens = 0, thiolHydrogens = 0;
    int onCentre = -1;  // a carbon or ring nitrogen on the centre: a phosphonothioic acid
    std::vector<int> links;
    for (int k = 0; k < 4; ++k) {
        const int x = vrAatch(mol, centre, k);
        const int order = SNBondOrder(mol, vrBatch(mol, centre, k));
        const int e = ElementOf(mol, x);
        // One group on the centre in an oxygen's place, cited before the acid word as the
        // phosphonic acids cite theirs ("<i>O</i>,<i>O</i>-diethyl phenylphosphonothioate",
        // "(2-oxo-1,3-oxazolidin-3-yl)phosphonodithioate").
        if (onCentre < 0 && order == 1 && ChargeOf(mol, x) == 0 && mol.GetAtom(x)->GetMassNumber() == 0 &&
            (e == 6 ||
             (e == 7 && vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 && HeavyNeighbourCount(mol, x) == 3))) {
            onCentre = x;
            continue;
        }
        // One amide nitrogen in an oxygen's place: a phosphoramidothioic acid.
        if (e == 7 && order == 1 && nitrogen < 0 && ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x) &&
            vrValence(mol, x) == 3 && mol.GetAtom(x)->GetMassNumber() == 0) {
            nitrogen = x;
            continue;
        }
        if ((e != 8 && e != 16) || ChargeOf(mol, x) != 0 || mol.GetAtom(x)->GetMassNumber() != 0)
            return false;
        sulfurs += e == 16 ? 1 : 0;
        if (order == 2 && HeavyNeighbourCount(mol, x) == 1 && doubled < 0) {
            doubled = x;
        } else if (order == 1 && HeavyNeighbourCount(mol, x) == 2 && HydrogenCount(mol, x) == 0) {
            links.push_back(x);
            sulfurLinks += e == 16 ? 1 : 0;
        } else if (order == 1 && HeavyNeighbourCount(mol, x) == 1 && HydrogenCount(mol, x) == 1) {
            // An acid hydrogen, cited as "hydrogen" with the letter of its chalcogen, as the
            // ester groups are ("O-ethyl S,S-dihydrogen phosphorotrithioate").
            ++hydrogens;
            thiolHydrogens += e == 16 ? 1 : 0;
        } else {
            return false;
        }
    }
    // With acid hydrogens left any sulfur makes a thio acid; without, the triesters with only a
    // doubly bonded sulfur are the phosphorothioate road's.
    // A group on the centre leaves no other road for any thio acid of phosphonic acid.
    const bool phosphono = onCentre >= 0;
    if (doubled < 0 || links.size() + hydrogens != (nitrogen < 0 && !phosphono ? 3u : 2u) ||
        (phosphono && nitrogen >= 0) || (nitrogen < 0 && !phosphono && hydrogens == 0 ? sulfurLinks : sulfurs) == 0 ||
        mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // The O,O-diester acids of phosphorodithioic acid are the valence road's, which writes their
    // words as it always has.
    if (nitrogen < 0 && !phosphono && hydrogens == 1 && thiolHydrogens == 1 && sulfurLinks == 0 && sulfurs == 2)
        return false;
    // Beside the nitrogen one ester group at most sits on a sulfur: the O and S letters then say
    // which atom each group takes, and a group on the sulfur moves the acid word's double bond to
    // the oxygen ("S-ethyl O-methyl phosphoramidothioate"), which is how our reader places them.
    if (nitrogen >= 0 && sulfurLinks > 1)
        return false;
    vrSet acid;
    acid.SetMem(centre);
    acid += vrAlpha_AA(mol, centre);
    if (phosphono)
        acid.SetMem(onCentre, false);
    vrSet covered = acid;
    SNNamedObject root(mol, &mol, nullptr);
    std::string onCentreWord;
    if (phosphono) {
        const vrSet group = vrPath_AA(mol, onCentre, acid);
        if (group.Intersects(covered) || !IsPlainGroup(mol, group, true, true, false, false, hydrogens > 0))
            return false;
        covered += group;
        bool compound = false;
        const std::string word = GroupName(root, mol, onCentre, acid, centre, &compound);
        onCentreWord = compound || NeedsMarks(word) ? Enclosed(word) : word;
    }
    // The groups on the amide nitrogen, cited with the italic N before the acid word
    // ("<i>N</i>,<i>N</i>-dimethylphosphoramidothioate").
    std::string amide;
    if (nitrogen >= 0) {
        std::map<std::pair<std::string, std::string>, std::pair<int, bool>> onNitrogen;
        for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
            const int x = vrAatch(mol, nitrogen, k);
            if (x == centre || ElementOf(mol, x) == 1)
                continue;
            if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, nitrogen, k)) != 1)
                return false;
            const vrSet group = vrPath_AA(mol, x, acid);
            if (group.Intersects(covered) || !IsPlainGroup(mol, group, false, true))
                return false;
            covered += group;
            bool compound = false;
            const std::string word = GroupName(root, mol, x, acid, nitrogen, &compound);
            auto& entry = onNitrogen[{SNLettersOfCompoundPrefix(word), word}];
            ++entry.first;
            entry.second = entry.second || compound || NeedsMarks(word);
        }
        for (const auto& [key, entry] : onNitrogen) {
            const auto& [count, marked] = entry;
            const std::string& word = key.second;
            amide += std::string(amide.empty() ? "" : "-") + (count == 2 ? "<i>N</i>,<i>N</i>-" : "<i>N</i>-") +
                (count == 1   ? (marked ? Enclosed(word) : word)
                     : marked ? GetKisMultiplicityPrefix(count) + Enclosed(word)
                              : GetMultiplicityPrefix(count, false) + word);
        }
    }
    // The ester groups by name, each with the letters of the chalcogens it sits on.
    std::map<std::pair<std::string, std::string>, std::pair<std::vector<char>, bool>> groups;
    for (int link : links) {
        int carbon = -1;
        for (int k = 0; k < vrNatch(mol, link); ++k)
            if (const int y = vrAatch(mol, link, k); y != centre && ElementOf(mol, y) != 1)
                carbon = ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, link, k)) == 1 ? y : -1;
        if (carbon < 0)
            return false;
        const vrSet group = vrPath_AA(mol, carbon, acid);
        if (group.Intersects(covered) || !IsPlainGroup(mol, WithoutChainSulfides(mol, group), false, true))
            return false;
        covered += group;
        bool compound = false;
        const std::string word = GroupName(root, mol, carbon, acid, link, &compound);
        auto& entry = groups[{SNLettersOfCompoundPrefix(word), word}];
        entry.first.push_back(ElementOf(mol, link) == 16 ? 'S' : 'O');
        entry.second = entry.second || compound;
    }
    if (covered.Count() != mol.GetNA())
        return false;
    // Alike groups share one multiplier, their O locants before their S locants; the groups go in
    // alphabetical order.
    std::string text;
    for (auto& [key, entry] : groups) {
        auto& [letters, compound] = entry;
        std::sort(letters.begin(), letters.end());
        // Beside an amide nitrogen a group on both an O and an S ("O,S-dimethyl") is refused: our
        // reader reads no such pair of letters in an amide's acid word.
        if (nitrogen >= 0 && letters.size() > 1 && letters.back() == 'S')
            return false;
        std::string locants;
        for (char letter : letters)
            locants += std::string(locants.empty() ? "" : ",") + "<i>" + letter + "</i>";
        const std::string& word = key.second;
        const int count = static_cast<int>(letters.size());
        const bool marked = compound || NeedsMarks(word);
        const std::string cited = count == 1 ? LocantWord(word, compound)
            : marked                         ? GetKisMultiplicityPrefix(count) + Enclosed(word)
                                             : GetMultiplicityPrefix(count, false) + word;
        text += (text.empty() ? "" : " ") + locants + "-" + cited;
    }
    static const char* const thio[] = {"", "thio", "dithio", "trithio", "tetrathio"};
    const std::string acidStem = SNPhosphorusCentreMarker(root, mol, centre) + amide + onCentreWord +
        (nitrogen >= 0   ? "phosphoramido"
             : phosphono ? "phosphono"
                         : "phosphoro") +
        thio[sulfurs];
    if (text.empty()) {
        // Our reader knows the free acids of one and two sulfurs only.
        if (nitrogen >= 0 || sulfurs > 2)
            return false;
        name = acidStem + "ic acid";
        return true;
    }
    // An acid hydrogen left: the full assembly names the ester on a parent without atoms, its
    // locants citing each group and "hydrogen" with the letter of its chalcogen ("O-ethyl
    // S,S-dihydrogen phosphorotrithioate").
    if (hydrogens > 0) {
        name = SNCarbonAcidByAssembly(mol, baseTypePhosphorusEster, nullptr);
        return !name.empty();
    }
    name = text + " " + acidStem + "ate";
    return true;
}

}  // namespace

namespace {

// The group `linker` joining two acid centres, from its atom `start` on the first up to the
// atoms of `barrier`, with a free
// valence at each centre, enclosed where it has marks of its own ("hexane-1,6-diyl",
// "(2-chloro-1,4-phenylene)"); a ring between two methylene groups and two alike ring units on one
// group between them take the composite forms ("[(1,4-phenylene)bis(methylene)]",
// "[(propane-2,2-diyl)bis(4,1-phenylene)]"). Empty where the group takes no such name.
std::string CentresLinkName(SNNamedObject& root, const vrMolecule& mol, int first, int start, int second,
                            const vrSet& linker, const vrSet& barrier)
{
    vrSet centres;
    centres.SetMem(first);
    centres.SetMem(second);
    vrSet others;
    others.FillRange(0, mol.GetNA() - 1);
    others -= linker;
    others -= centres;
    try {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, barrier, SNFindBond(mol, first, start)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (group && group->GetFreeValenceCount() == 2) {
            const std::string link = group->GetStructureName(false, nullptr, nullptr, nullptr);
            if (link.empty() || link[0] == '%')
                return {};
            return group->HasSubstituents() || link.find('(') != std::string::npos ? Enclosed(link) : link;
        }
    } catch (const SNException& e) {
        // A ring between two methylene groups, or two alike ring units on a group between them:
        // the forms below.
        if (e.m_code == 1240)
            throw;
    }
    std::string link;
    try {
        if (SNRingBisMethyleneName(mol, centres, linker, link))
            return Enclosed(link);
    } catch (const SNException& e) {
        // No ring polyol group of that form.
        if (e.m_code == 1240)
            throw;
    }
    link.clear();
    if (!SNCompositeLinkName(mol, centres, others, link))
        return {};
    // The unit's locant on the central group is cited first and, where the unit's numbering
    // leaves the choice, the centres' ring atoms take 1 ("bis(4,1-phenylene)"); a unit cited the
    // other way round could follow the drawing's atom order, so it is not written.
    const size_t open = link.rfind("bis(");
    const size_t comma = open == std::string::npos ? std::string::npos : link.find(',', open);
    if (comma == std::string::npos)
        return {};
    const std::string centreLocant = link.substr(open + 4, comma - open - 4);
    const size_t dash = link.find('-', comma);
    const std::string linkLocant = dash == std::string::npos ? std::string() : link.substr(comma + 1, dash - comma - 1);
    if (centreLocant.empty() || linkLocant.empty() ||
        centreLocant.find_first_not_of("0123456789") != std::string::npos ||
        linkLocant.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(linkLocant) > std::stoi(centreLocant))
        return {};
    return Enclosed(link);
}

// The atoms of two acid centres of one single-component molecule: each centre and its
// neighbours but its carbon groups. False where the molecule has several components.
bool TwoCentresAcid(const vrMolecule& mol, const Centre& a, const Centre& b, vrSet& acid)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    for (const Centre* c : {&a, &b}) {
        acid.SetMem(c->atom);
        acid += vrAlpha_AA(mol, c->atom);
        acid.SetMem(c->carbon, false);
        for (int x : c->moreCarbons)
            acid.SetMem(x, false);
    }
    return true;
}

// Two phosphonic acid groups on one carbon group, alike in their ester groups: the carbon group
// links them in a multiplicative name ("hexane-1,6-diylbis(phosphonic acid)", "tetraethyl
// hexane-1,6-diylbis(phosphonate)"). Unlike ester groups would need locants to place them. Two
// free phosphinic acids, each with an alike carbon group of its own besides the link, are its
// units too ("ethane-1,2-diylbis(phenylphosphinic acid)"). A free acid outranks the carboxylic
// esters and amides on the link, which are its prefixes.
bool NameBisPhosphonate(const vrMolecule& mol, const Centre& first, const Centre& second, std::string& name)
{
    Centre a = first, b = second;
    for (const Centre* c : {&a, &b})
        if (ElementOf(mol, c->atom) != 15 || c->carbon < 0 || c->moreCarbons.size() > 1 || c->oxo != 1 ||
            c->hydrogen != 0 || c->anionic != 0)
            return false;
    if (a.hydroxy != b.hydroxy || a.esterOxygens.size() != b.esterOxygens.size() ||
        (a.hydroxy != 0 && !a.esterOxygens.empty()))
        return false;
    const bool phosphinic = !a.moreCarbons.empty();
    if (phosphinic != !b.moreCarbons.empty() || (phosphinic && a.hydroxy != 1))
        return false;
    vrSet acid;
    if (!TwoCentresAcid(mol, a, b, acid))
        return false;
    // A phosphinic centre's link carbon is the one whose group reaches the other centre.
    for (Centre* c : {&a, &b}) {
        if (!phosphinic)
            continue;
        const Centre& other = c == &a ? b : a;
        auto reaches = [&](int x) {
            const vrSet group = vrPath_AA(mol, x, acid);
            return group.IsMem(other.carbon) || group.IsMem(other.moreCarbons[0]);
        };
        const bool byFirst = reaches(c->carbon), bySecond = reaches(c->moreCarbons[0]);
        if (byFirst == bySecond)
            return false;
        if (bySecond)
            std::swap(c->carbon, c->moreCarbons[0]);
    }
    const bool junior = a.hydroxy > 0;
    const vrSet linker = vrPath_AA(mol, a.carbon, acid);
    if (!linker.IsMem(b.carbon) || !IsPlainGroup(mol, linker, false, true, false, false, junior))
        return false;
    vrSet covered = acid + linker;
    SNNamedObject root(mol, &mol, nullptr);
    std::string unit = "phosphonic acid";
    if (phosphinic) {
        // A phosphinic centre with two carbon groups is stereogenic; its descriptor has no place in
        // the multiplied unit's word.
        if (SNHasStereoDescriptors(root))
            return false;
        std::string own;
        for (const Centre* c : {&a, &b}) {
            const vrSet group = vrPath_AA(mol, c->moreCarbons[0], acid);
            if (group.Intersects(covered) || !IsPlainGroup(mol, group, true, true, false, false, true))
                return false;
            covered += group;
            bool compound = false;
            std::string word = GroupName(root, mol, c->moreCarbons[0], acid, c->atom, &compound);
            if (word.empty() || word[0] == '%')
                return false;
            word = compound || NeedsMarks(word) ? Enclosed(word) : word;
            if (!own.empty() && word != own)
                return false;
            own = word;
        }
        unit = own + "phosphinic acid";
    }
    std::vector<std::string> esters;
    bool enclose = false;
    for (const Centre* c : {&a, &b})
        for (int o : c->esterOxygens) {
            int carbon = -1;
            for (int k = 0; k < vrNatch(mol, o); ++k)
                if (vrAatch(mol, o, k) != c->atom)
                    carbon = vrAatch(mol, o, k);
            const vrSet group = vrPath_AA(mol, carbon, acid);
            if (carbon < 0 || group.Intersects(covered) || !IsPlainGroup(mol, group, false, true))
                return false;
            covered += group;
            bool compound = false;
            esters.push_back(GroupName(root, mol, carbon, acid, o, &compound));
            if (esters.back() != esters.front())
                return false;
            enclose = enclose || compound;
        }
    if (covered.Count() != mol.GetNA())
        return false;
    const std::string link = CentresLinkName(root, mol, a.atom, a.carbon, b.atom, linker, acid);
    if (link.empty())
        return false;
    if (esters.empty()) {
        name = link + "bis(" + unit + ")";
        return true;
    }
    const std::string& word = esters.front();
    const int count = static_cast<int>(esters.size());
    const std::string cited = enclose || MultipliedNeedsMarks(word, count)
        ? GetKisMultiplicityPrefix(count) + Enclosed(word)
        : GetMultiplicityPrefix(count, false) + word;
    name = cited + " " + link + "bis(phosphonate)";
    return true;
}

}  // namespace

namespace {

// Sulfamic acid and sulfuric diamide, the diamide with hydrocarbon groups on its nitrogens:
// "N,N'-diethylsulfuric diamide", each nitrogen with its own (primed) locants.
bool NameSulfuricAmide(const vrMolecule& mol, std::string& name)
{
    const int centre = snatoms::LoneAtomOf(mol, 16);
    if (centre < 0 || vrIsAtomInRing(mol, centre) || ChargeOf(mol, centre) != 0 || vrNatch(mol, centre) != 4)
        return false;
    int oxo = 0, hydroxy = 0;
    std::vector<int> nitrogens;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int x = vrAatch(mol, centre, k);
        const int order = SNBondOrder(mol, vrBatch(mol, centre, k));
        const int ex = ElementOf(mol, x);
        if (ex == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0)
            ++oxo;
        else if (ex == 8 && order == 1 && HeavyNeighbourCount(mol, x) == 1 && HydrogenCount(mol, x) == 1)
            ++hydroxy;
        else if (ex == 7 && order == 1 && !vrIsAtomInRing(mol, x) && ChargeOf(mol, x) == 0 && vrValence(mol, x) == 3)
            nitrogens.push_back(x);
        else
            return false;
    }
    if (oxo != 2 || nitrogens.size() + static_cast<size_t>(hydroxy) != 2 || nitrogens.empty())
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet acid;
    acid.SetMem(centre);
    acid += vrAlpha_AA(mol, centre);
    vrSet covered = acid;
    SNNamedObject root(mol, &mol, nullptr);
    // The words on each nitrogen.
    std::vector<std::vector<std::pair<std::string, std::string>>> onNitrogen(nitrogens.size());
    for (size_t i = 0; i < nitrogens.size(); ++i) {
        const int n = nitrogens[i];
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (x == centre || ElementOf(mol, x) == 1)
                continue;
            // An ylidene group on a nitrogen is its only group ("N,N'-dicyclohexylidenesulfuric diamide").
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            if (ElementOf(mol, x) != 6 || (order != 1 && (order != 2 || HeavyNeighbourCount(mol, n) != 2)))
                return false;
            const vrSet group = vrPath_AA(mol, x, acid);
            if (group.Intersects(covered))
                return false;
            // Groups the diamide outranks are prefixes inside the group's word
            // ("N'-(2-ethoxyphenyl)-N,N-dimethylsulfuric diamide").
            for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
                if (const int e = ElementOf(mol, a); !SNIsJuniorToSulfurAmide(mol, a) &&
                    (ChargeOf(mol, a) != 0 ||
                     !(e == 1 || e == 6 || IsHalogen(e) || (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)))))
                    return false;
            covered += group;
            bool compound = false;
            std::string word = GroupName(root, mol, x, acid, n, &compound);
            if (compound || NeedsMarks(word))
                word = Enclosed(word);
            onNitrogen[i].emplace_back(SNLettersOfCompoundPrefix(word), word);
        }
    }
    if (covered.Count() != mol.GetNA())
        return false;
    // Either nitrogen may be N: the lower set of locants wins (unprimed before primed), then the
    // lower locants for the prefix cited first.
    auto build = [&](bool swapped, std::vector<int>& set, std::vector<int>& order) {
        std::map<std::pair<std::string, std::string>, std::vector<int>> cited;
        for (size_t i = 0; i < onNitrogen.size(); ++i)
            for (const auto& entry : onNitrogen[i])
                cited[entry].push_back(static_cast<int>(swapped ? 1 - i : i));
        std::string text;
        set.clear();
        order.clear();
        for (auto& [key, primes] : cited) {
            std::sort(primes.begin(), primes.end());
            std::string part;
            for (size_t i = 0; i < primes.size(); ++i) {
                part += std::string(i ? "," : "") + "<i>N</i>" + (primes[i] ? "'" : "");
                set.push_back(primes[i]);
                order.push_back(primes[i]);
            }
            const std::string& word = key.second;
            const int count = static_cast<int>(primes.size());
            part += "-" +
                (count == 1           ? word
                     : word[0] == '(' ? GetKisMultiplicityPrefix(count) + word
                                      : GetMultiplicityPrefix(count, false) + word);
            text += (text.empty() ? "" : "-") + part;
        }
        std::sort(set.begin(), set.end());
        return text;
    };
    std::vector<int> set, order;
    std::string text = build(false, set, order);
    if (nitrogens.size() == 2) {
        std::vector<int> otherSet, otherOrder;
        const std::string other = build(true, otherSet, otherOrder);
        if (otherSet < set || (otherSet == set && otherOrder < order))
            text = other;
    }
    name = text + (hydroxy ? "sulfamic acid" : "sulfuric diamide");
    return true;
}

}  // namespace

namespace {

// The group that holds every ester oxygen of `links` on one of its atoms each, named with a free
// valence per link ("ethane-1,2-diyl", "[1,1'-biphenyl]-4,4'-diyl"): start is its atom on the
// link `first`. Empty where the group takes no such name.
std::string LinkedEsterGroupName(const vrMolecule& mol, const vrSet& group, const vrSet& links, int start, int first)
{
    bool ring = false;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        ring = ring || vrIsAtomInRing(mol, a);
    // A ring that holds none of the links (the ring of amides between chains) leaves the group
    // to the chain builder where the ring polyol's name fails; any other failure stands.
    bool linksOnRing = false;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        for (int k = 0; k < vrNatch(mol, l); ++k)
            linksOnRing = linksOnRing || (group.IsMem(vrAatch(mol, l, k)) && vrIsAtomInRing(mol, vrAatch(mol, l, k)));
    std::string groupName;
    if (links.Count() > 1 && ring) {
        try {
            groupName = SNRingPolyolGroupName(mol, group, links);
        } catch (const SNException& e) {
            if (e.m_code == 1240 || linksOnRing)
                throw;
        }
        if (!linksOnRing && !groupName.empty() && groupName[0] == '%')
            groupName.clear();
    }
    if (groupName.empty()) {
        SNNamedObject root(mol, &mol, nullptr);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, links, SNFindBond(mol, start, first)));
        auto* named = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!named || named->GetFreeValenceCount() != links.Count())
            return {};
        groupName = named->GetStructureName(false, nullptr, nullptr, nullptr);
    }
    return groupName.empty() || groupName[0] == '%' ? std::string() : groupName;
}

// Esters of one hypohalous acid, R-O-X with X chlorine, bromine or iodine, on a group of carbons
// and halogens: the group with a free valence per oxygen before the anion word ("phenyl
// hypochlorite", "[1,1'-biphenyl]-4,4'-diyl dihypoiodite"). False where the molecule is not of
// that form.
bool NameHypohaliteEster(const vrMolecule& mol, std::string& name)
{
    vrSet links, halogens;
    int halogen = 0;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 2 || ChargeOf(mol, o) != 0)
            continue;
        const int a = vrAatch(mol, o, 0), b = vrAatch(mol, o, 1);
        const int x = ElementOf(mol, a) == 6 ? b : a;
        const int ex = ElementOf(mol, x);
        if ((ex != 17 && ex != 35 && ex != 53) || vrNatch(mol, x) != 1 || ChargeOf(mol, x) != 0 ||
            ElementOf(mol, x == a ? b : a) != 6)
            continue;
        if (halogen != 0 && ex != halogen)
            return false;
        halogen = ex;
        links.SetMem(o);
        halogens.SetMem(x);
    }
    if (links.Count() == 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrNumFrags(mol) != 1)
        return false;
    vrSet group;
    group.FillRange(0, mol.GetNA() - 1);
    group -= links;
    group -= halogens;
    const int first = links.NextMem(-1);
    const int start = ElementOf(mol, vrAatch(mol, first, 0)) == 6 ? vrAatch(mol, first, 0) : vrAatch(mol, first, 1);
    if (vrPath_AA(mol, start, links) != group)
        return false;
    // The ester outranks hydroxy, amino, oxo, ether and nitrile groups: prefixes of its group
    // ("2-hydroxy-5-methylphenyl hypoiodite").
    if (!IsPlainGroup(mol, group, false, true, false, true))
        return false;
    const std::string groupName = LinkedEsterGroupName(mol, group, links, start, first);
    if (groupName.empty())
        return false;
    static const std::map<int, std::string> words = {{17, "hypochlorite"}, {35, "hypobromite"}, {53, "hypoiodite"}};
    name = groupName + " " + GetMultiplicityPrefix(links.Count(), false) + words.at(halogen);
    return true;
}

// Acyl hypohalites, R-C(=O)-O-X, mixed anhydrides of a carboxylic and a hypohalous acid: the
// acyl group's word before the anion word, as the acid chloride names it ("acetyl hypoiodite",
// "propanedioyl dihypoiodite"). The chloride's copy stands in, so a molecule with configurations
// is left to the other roads (the chlorine may rank otherwise than the hypohalite's oxygen). False
// where the molecule is not of that form or the copy is named another way (a senior acid or
// ester, an acyl chloride of its own).
bool NameAcylHypohalite(const vrMolecule& mol, std::string& name)
{
    vrSet halogens;
    SNElementChanges changes;
    int halogen = 0;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 2 || ChargeOf(mol, o) != 0)
            continue;
        const int a = vrAatch(mol, o, 0), b = vrAatch(mol, o, 1);
        const int x = IsHalogen(ElementOf(mol, a)) ? a : b;
        const int c = x == a ? b : a;
        const int ex = ElementOf(mol, x);
        if ((ex != 17 && ex != 35 && ex != 53) || vrNatch(mol, x) != 1 || ChargeOf(mol, x) != 0)
            continue;
        if (ElementOf(mol, c) != 6 || ChargeOf(mol, c) != 0 || vrIsAtomInRing(mol, c) || !HasDoubleOxygen(mol, c) ||
            (halogen != 0 && ex != halogen))
            return false;
        halogen = ex;
        halogens.SetMem(x);
        changes.emplace_back(o, 17);
    }
    if (halogens.IsEmpty() || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrNumFrags(mol) != 1)
        return false;
    {
        SNNamedObject root(mol, &mol, nullptr);
        if (SNHasStereoDescriptors(root))
            return false;
    }
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= halogens;
    const std::string copyName = SNNameChangedCopyOrEmpty(mol, kept, changes, true);
    const int count = static_cast<int>(changes.size());
    const std::string chloride = " " + GetMultiplicityPrefix(count, false) + "chloride";
    if (copyName.size() <= chloride.size() || !snatoms::EndsWith(copyName, chloride) ||
        copyName.find("chloride") != copyName.size() - 8)
        return false;
    static const std::map<int, std::string> words = {{17, "hypochlorite"}, {35, "hypobromite"}, {53, "hypoiodite"}};
    name = copyName.substr(0, copyName.size() - chloride.size()) + " " + GetMultiplicityPrefix(count, false) +
        words.at(halogen);
    return true;
}

// The group of carbons that holds the alike ester links of the acid groups `acid` on one atom
// each, named with a free valence per link ("ethane-1,2-diyl"); empty where the molecule is no
// such group with its acid groups alone, or the group carries what its name cannot cite.
std::string AlikeEstersGroupName(const vrMolecule& mol, const vrSet& links, const vrSet& acid,
                                 bool juniorDerivatives = false)
{
    if (links.Count() < 2 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrNumFrags(mol) != 1)
        return {};
    const int first = links.NextMem(-1);
    int start = -1;
    for (int k = 0; k < vrNatch(mol, first); ++k)
        if (const int y = vrAatch(mol, first, k); !acid.IsMem(y))
            start = y;
    for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l))
        for (int k = 0; k < vrNatch(mol, l); ++k)
            if (const int y = vrAatch(mol, l, k);
                !acid.IsMem(y) && (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, l, k)) != 1))
                return {};
    vrSet group;
    group.FillRange(0, mol.GetNA() - 1);
    group -= links;
    group -= acid;
    if (start < 0 || vrPath_AA(mol, start, links) != group ||
        !IsPlainGroup(mol, group, false, true, false, true, juniorDerivatives))
        return {};
    return LinkedEsterGroupName(mol, group, links, start, first);
}

// Several dihydrogen phosphate groups on one group of carbons: the group with a free valence per
// ester oxygen before the multiplied anion word ("ethane-1,2-diyl bis(dihydrogen phosphate)",
// "[2,2'-bipyridine]-5,5'-diyl bis(dihydrogen phosphate)"). False where the molecule is not of
// that form; one such group is the single acid centre's road.
bool NameAlikeDihydrogenPhosphates(const vrMolecule& mol, std::string& name)
{
    vrSet links, acid;
    for (int p = 0; p < mol.GetNA(); ++p) {
        if (ElementOf(mol, p) != 15)
            continue;
        if (vrIsAtomInRing(mol, p) || ChargeOf(mol, p) != 0 || HydrogenCount(mol, p) != 0 || vrNatch(mol, p) != 4)
            return false;
        int oxo = 0, hydroxy = 0, link = -1;
        for (int k = 0; k < 4; ++k) {
            const int x = vrAatch(mol, p, k);
            const int order = SNBondOrder(mol, vrBatch(mol, p, k));
            if (ElementOf(mol, x) != 8 || ChargeOf(mol, x) != 0)
                return false;
            if (order == 2 && HeavyNeighbourCount(mol, x) == 1)
                ++oxo;
            else if (order == 1 && HeavyNeighbourCount(mol, x) == 1 && HydrogenCount(mol, x) == 1)
                ++hydroxy;
            else if (order == 1 && HeavyNeighbourCount(mol, x) == 2 && link < 0)
                link = x;
            else
                return false;
            acid.SetMem(x);
        }
        if (oxo != 1 || hydroxy != 2 || link < 0)
            return false;
        acid.SetMem(p);
        acid.SetMem(link, false);
        links.SetMem(link);
    }
    // The acid hydrogens outrank the carboxylic esters and amides of the group: its prefixes.
    const std::string groupName = AlikeEstersGroupName(mol, links, acid, true);
    if (groupName.empty())
        return false;
    name = groupName + " " + GetKisMultiplicityPrefix(links.Count()) + "(dihydrogen phosphate)";
    return true;
}

// Several alike phosphinite or phosphinate groups, two carbon groups and one ester oxygen on each
// phosphorus, on one group of carbons: the group with a free valence per ester oxygen before the
// multiplied anion word ("ethane-1,2-diyl bis(diphenylphosphinite)"). The two carbon groups of a
// centre must be alike, so that no phosphorus is stereogenic. False where the molecule is not of
// that form.
int EsterCarbon(const vrMolecule& mol, int centre, int o);

// The labels of a phosphorus centre's oxygens, cited after its anion word where every oxygen on
// the centre bears the same one ("phosphate-17O4"): a count the reader lays on all of them, the
// only reading such a word has. Empty without labels on the acid's atoms; any other labelling of
// them is refused.
std::string CentreOxygenLabels(const vrMolecule& mol, int centre, const vrSet& acid)
{
    int mass = 0, labelled = 0, oxygens = 0;
    bool other = false;
    for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a)) {
        const int m = mol.GetAtom(a)->GetMassNumber();
        if (ElementOf(mol, a) == 8 && SNFindBond(mol, a, centre) >= 0) {
            ++oxygens;
            if (m != 0) {
                other = other || (mass != 0 && m != mass);
                mass = m;
                ++labelled;
            }
        } else if (m != 0) {
            other = true;
        }
    }
    if (labelled == 0 && !other)
        return {};
    if (other || labelled != oxygens || ElementOf(mol, centre) != 15)
        ThrowSNUnsupported("an isotope label on an oxygen of a phosphorus acid group");
    const std::string nuclide = GetNuclideText(8, mass);
    const bool markup = nuclide.rfind("<sup>", 0) == 0;
    const std::string count = labelled < 2 ? std::string()
        : markup                           ? "<sub>" + std::to_string(labelled) + "</sub>"
                                           : std::to_string(labelled);
    return "-" + nuclide + count;
}

bool NameAlikePhosphinicEsters(const vrMolecule& mol, const std::vector<Centre>& centres, std::string& name)
{
    if (centres.size() < 2)
        return false;
    vrSet links, acid;
    std::string word;
    for (const Centre& c : centres) {
        if (ElementOf(mol, c.atom) != 15 || c.thioxo != 0 || c.oxo != centres[0].oxo || c.oxo > 1 || c.carbon < 0 ||
            c.moreCarbons.size() != 1 || c.esterOxygens.size() != 1 || c.hydroxy != 0 || c.anionic != 0 ||
            c.nitrogen >= 0 || !c.halogens.empty() || c.cyanide >= 0 || c.isoNitrogen >= 0 || c.hypohalite >= 0 ||
            c.hydrogen != 0)
            return false;
        links.SetMem(c.esterOxygens[0]);
        acid.SetMem(c.atom);
        for (int k = 0; k < vrNatch(mol, c.atom); ++k)
            if (const int x = vrAatch(mol, c.atom, k); ElementOf(mol, x) == 8 && x != c.esterOxygens[0])
                acid.SetMem(x);
        vrSet centreOnly;
        centreOnly.SetMem(c.atom);
        SNNamedObject root(mol, &mol, nullptr);
        std::vector<std::string> words;
        bool compound = false;
        for (int carbon : {c.carbon, c.moreCarbons[0]}) {
            const vrSet group = vrPath_AA(mol, carbon, centreOnly);
            if (group.Intersects(acid) || group.Intersects(links) || !IsPlainGroup(mol, group, true, true))
                return false;
            acid += group;
            words.push_back(GroupName(root, mol, carbon, centreOnly, c.atom, &compound));
        }
        if (words[0] != words[1])
            return false;
        bool lower = false;
        const std::string stem = InorganicAcidStem(mol, c.atom, lower);
        const std::string own = (compound || NeedsMarks(words[0]) ? GetKisMultiplicityPrefix(2) + Enclosed(words[0])
                                                                  : GetMultiplicityPrefix(2, false) + words[0]) +
            (stem == "phosphor" ? "phosph" : stem) + (lower ? "ite" : "ate");
        if (!word.empty() && own != word)
            return false;
        word = own;
    }
    std::string groupName;
    try {
        groupName = AlikeEstersGroupName(mol, links, acid);
    } catch (const SNException& e) {
        // No one group holds every link (a chain beside a ring): one ester is the name's below.
        // The time limit stops the naming.
        if (e.m_code == 1240)
            throw;
        groupName.clear();
    }
    if (!groupName.empty()) {
        name = groupName + " " + GetKisMultiplicityPrefix(links.Count()) + Enclosed(word);
        return true;
    }
    // The others are the ester group's phosphanyloxy prefixes, as a polyol's acyloxy prefixes
    // are ("2-(((diphenylphosphanyl)oxy)methyl)cyclohex-2-en-1-yl diphenylphosphinite"). The
    // ester on a ring carbon takes the name before one on a chain, as the ring is the senior
    // parent (so the carboxylic esters of such a diol are named too); among equals the first name
    // in alphanumerical order, never the first in the drawing's atom order.
    vrSet groups;
    groups.FillRange(0, mol.GetNA() - 1);
    groups -= links;
    groups -= acid;
    if (vrNumFrags(mol) != 1 || !IsPlainGroup(mol, groups, false, true))
        return false;
    const SNPhosphanyloxyPrefixes phosphanyloxy;
    bool chosenOnRing = false;
    name.clear();
    for (const Centre& c : centres) {
        const int o = c.esterOxygens[0];
        const int carbon = EsterCarbon(mol, c.atom, o);
        if (carbon < 0)
            continue;
        vrSet barrier;
        barrier.SetMem(o);
        SNNamedObject root(mol, &mol, nullptr);
        std::string group;
        try {
            group = GroupName(root, mol, carbon, barrier, o);
        } catch (const SNException& e) {
            // This ester's group has no name: another ester may take the name.
            if (e.m_code == 1240)
                throw;
            continue;
        }
        if (group.empty() || group[0] == '%')
            continue;
        const bool onRing = vrIsAtomInRing(mol, carbon);
        std::string candidate = group + " " + word;
        if (name.empty() || (onRing && !chosenOnRing) || (onRing == chosenOnRing && candidate < name)) {
            name = std::move(candidate);
            chosenOnRing = onRing;
        }
    }
    return !name.empty();
}

const SNFGAcid& AcidSyntax(molecularBaseType kind);

// Several carbonocyanidate groups on one group of carbons: the group with a free valence per
// ester oxygen before the counted anion word of the carbon ester ("ethane-1,2-diyl
// dicarbonocyanidate", "1,4-phenylene dicarbonocyanidate"), where the nitrile road would take the
// acid's cyanide for the senior group; the ester of carbonocyanidic acid outranks a nitrile. False
// where the molecule is not of that form; one such group is the single carbon acid's road.
bool NameAlikeCarbonocyanidates(const vrMolecule& mol, std::string& name)
{
    vrSet links, acid;
    int centre = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0)
            continue;
        int oxo = -1, cyanide = -1, link = -1;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 && ChargeOf(mol, x) == 0)
                oxo = x;
            else if (IsCyanideOnCentre(mol, x, c))
                cyanide = x;
            else if (ElementOf(mol, x) == 8 && order == 1 && vrNatch(mol, x) == 2 && ChargeOf(mol, x) == 0)
                link = x;
        }
        if (oxo < 0 || cyanide < 0 || link < 0)
            continue;
        centre = centre < 0 ? c : centre;
        acid.SetMem(c);
        acid.SetMem(oxo);
        acid.SetMem(cyanide);
        acid.SetMem(CyanideNitrogen(mol, cyanide));
        links.SetMem(link);
    }
    if (links.Count() < 2)
        return false;
    const std::string groupName = AlikeEstersGroupName(mol, links, acid);
    if (groupName.empty())
        return false;
    vrSet members = vrAlpha_AA(mol, centre);
    for (int k = 0; k < vrNatch(mol, centre); ++k)
        if (IsCyanideOnCentre(mol, vrAatch(mol, centre, k), centre))
            members.SetMem(CyanideNitrogen(mol, vrAatch(mol, centre, k)));
    const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(centre, -1, members)};
    SNNamedObject root(mol, &mol, nullptr);
    name = groupName + " " + GetMultiplicityPrefix(links.Count(), false) +
        AcidSyntax(baseTypeCarbonEster).GetParentSuffixName(root, matches);
    return true;
}

// The oxygens of a nitric or nitrous acid ester centre n, O2N-O-R or ON-O-R outside rings: false
// where n is none. The link is the ester oxygen on carbon; the members are all the oxygens, which
// the acid name counts (two single bonds and one double on N+ give nitric, one of each nitrous).
bool ReadNitrogenEsterCentre(const vrMolecule& mol, int n, int& link, vrSet& members, int* hydroxy = nullptr)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || HydrogenCount(mol, n) != 0)
        return false;
    const int charge = ChargeOf(mol, n);
    if ((charge != 0 && charge != 1) || vrNatch(mol, n) != (charge == 1 ? 3 : 2))
        return false;
    int oxo = 0, anionic = 0;
    link = -1;
    members = vrSet();
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetMassNumber() != 0)
            return false;
        members.SetMem(x);
        const int heavy = HeavyNeighbourCount(mol, x);
        if (order == 2 && heavy == 1 && ChargeOf(mol, x) == 0) {
            ++oxo;
        } else if (order == 1 && heavy == 1 && ChargeOf(mol, x) == -1 && vrNatch(mol, x) == 1) {
            ++anionic;
        } else if (hydroxy && *hydroxy == 0 && order == 1 && heavy == 1 && ChargeOf(mol, x) == 0 &&
                   HydrogenCount(mol, x) == 1) {
            ++*hydroxy;
        } else if (order == 1 && heavy == 2 && ChargeOf(mol, x) == 0 && vrNatch(mol, x) == 2 && link < 0) {
            const int carbon = vrOtherAtom(mol, x, n, nullptr);
            if (ElementOf(mol, carbon) != 6 || SNBondOrder(mol, SNFindBond(mol, x, carbon)) != 1)
                return false;
            link = x;
        } else {
            return false;
        }
    }
    return oxo == 1 && (link >= 0) != (hydroxy && *hydroxy == 1) && anionic == (charge == 1 ? 1 : 0);
}

// The group of a polyol whose alike nitric or nitrous esters outnumber the free valences its name
// can take: the most esters it takes are the ester word, the others "nitrooxy" or "nitrosooxy"
// prefixes of the group ("2,2-bis((nitrooxy)methyl)propane-1,3-diyl" for pentaerythritol's four).
// cited is set to the number of esters of the word. Empty where no choice names the group, or
// choices of the same count give different names (no rule here picks between them).
std::string PartlyPrefixedEstersGroupName(const vrMolecule& mol, const std::vector<std::pair<int, int>>& centres,
                                          const vrSet& links, const vrSet& acid, int& cited)
{
    const size_t count = centres.size();
    if (count < 3 || count > 8 || vrNumFrags(mol) != 1 || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty())
        return {};
    vrSet group;
    group.FillRange(0, mol.GetNA() - 1);
    group -= links;
    group -= acid;
    for (const auto& [link, n] : centres)
        for (int k = 0; k < vrNatch(mol, link); ++k)
            if (const int y = vrAatch(mol, link, k);
                y != n && (ElementOf(mol, y) != 6 || SNBondOrder(mol, vrBatch(mol, link, k)) != 1))
                return {};
    if (!IsPlainGroup(mol, group, false, true))
        return {};
    // The most esters in the word first: the first count that names the group wins.
    for (size_t taken = count - 1; taken >= 2; --taken) {
        std::string chosen;
        bool differ = false;
        for (unsigned mask = 0; mask < (1U << count); ++mask) {
            if (static_cast<size_t>(std::popcount(mask)) != taken)
                continue;
            vrSet barrier;
            int first = -1;
            for (size_t i = 0; i < count; ++i)
                if (mask & (1U << i)) {
                    const auto& [link, n] = centres[i];
                    first = first < 0 ? link : first;
                    barrier.SetMem(link);
                }
            const int start =
                ElementOf(mol, vrAatch(mol, first, 0)) == 6 ? vrAatch(mol, first, 0) : vrAatch(mol, first, 1);
            std::string groupName;
            try {
                SNNamedObject root(mol, &mol, nullptr);
                std::unique_ptr<SNParentSubstituent> built(
                    SNParentHydride::BuildSubstituentFromAtom(&root, start, barrier, SNFindBond(mol, start, first)));
                auto* named = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
                if (named && named->GetFreeValenceCount() == static_cast<int>(taken))
                    groupName = named->GetStructureName(false, nullptr, nullptr, nullptr);
            } catch (const SNException& e) {
                // This choice of esters leaves a group without a name; another may name it.
                if (e.m_code != kSNFreeTextError)
                    throw;
            }
            if (groupName.empty() || groupName[0] == '%')
                continue;
            differ = differ || (!chosen.empty() && chosen != groupName);
            if (differ)
                break;
            chosen = groupName;
        }
        if (differ)
            return {};
        if (!chosen.empty()) {
            cited = static_cast<int>(taken);
            return chosen;
        }
    }
    return {};
}

// The acid kinds of a lone centre's element, as (acid, halide, amide); baseTypeNone where the
// element has no acid of that form here. Carbon and nitrogen centres have their own roads; the
// acids of silicon, arsenic, antimony, selenium and tellurium are left to theirs until our reader
// reads their words ("silicic", "arsoric", "selenic").
struct LoneCentreKinds {
    molecularBaseType acid, halide, amide;
};

LoneCentreKinds LoneAcidCentreKinds(int element)
{
    switch (element) {
    case 5:
        return {baseTypeBoronAcid, baseTypeBoronAcidHalide, baseTypeBoronAmide};
    case 15:
        return {baseTypePhosphorusAcid, baseTypePhosphorusAcidHalide, baseTypePhosphorusAmide};
    case 16:
        return {baseTypeChalcogenAcid, baseTypeChalcogenAcidHalide, baseTypeChalcogenAmide};
    case 17:
    case 35:
    case 53:
        return {baseTypeHalogenAcid, baseTypeNone, baseTypeNone};
    default:
        return {baseTypeNone, baseTypeNone, baseTypeNone};
    }
}

// One acid centre alone with its own oxo, hydroxy, halogen and amino arms and nothing else: the
// free acid, its halide or its amide by the acid syntax of its kind, as the nitrogen acids are
// ("sulfuric acid", "boric acid", "perchloric acid", "sulfuryl dichloride", "phosphoryl
// trichloride"). Halides and amides need an oxo arm: without one they are substituted hydrides
// ("trichlorophosphane"). Mixed arms (an acid hydroxy beside a halogen or amino arm) are analogue
// names, the other roads'. False where the molecule is not of that form; a bond pattern the
// element's acids lack is refused by the acid name itself.
bool NameLoneAcidCentre(const vrMolecule& mol, std::string& name)
{
    // Six arms at most (orthoperiodic acid): larger molecules leave at once.
    constexpr int kMostAtoms = 7;
    int c = -1, heavy = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetMassNumber() != 0 || ChargeOf(mol, a) != 0)
            return false;
        if (ElementOf(mol, a) != 1 && ++heavy > kMostAtoms)
            return false;
        if (ElementOf(mol, a) != 1 && LoneAcidCentreKinds(ElementOf(mol, a)).acid != baseTypeNone &&
            (c < 0 || HeavyNeighbourCount(mol, a) > HeavyNeighbourCount(mol, c)))
            c = a;
    }
    if (c < 0 || vrIsAtomInRing(mol, c) || vrNumFrags(mol) != 1 || !mol.GetProperties().empty() ||
        mol.HasNonStoichiometryMoleculeProperty())
        return false;
    const int element = ElementOf(mol, c);
    // Only phosphorus names hydrogens on the centre ("phosphonic acid", "phosphinic acid").
    if (HydrogenCount(mol, c) > (element == 15 ? 2 : 0))
        return false;
    vrSet members;
    int hydroxy = 0, oxo = 0, halogens = 0, amino = 0;
    std::set<int> halogenElements;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a == c || ElementOf(mol, a) == 1)
            continue;
        const int bond = SNFindBond(mol, a, c);
        if (bond < 0 || HeavyNeighbourCount(mol, a) != 1)
            return false;
        const int order = SNBondOrder(mol, bond);
        const int e = ElementOf(mol, a);
        const int h = HydrogenCount(mol, a);
        if (e == 8 && order == 2)
            ++oxo;
        else if (e == 8 && order == 1 && h == 1)
            ++hydroxy;
        else if (e == 7 && order == 1 && h == 2)
            ++amino;
        else if (IsHalogen(e) && order == 1) {
            ++halogens;
            halogenElements.insert(e);
        } else
            return false;
        members.SetMem(a);
    }
    const LoneCentreKinds kinds = LoneAcidCentreKinds(element);
    molecularBaseType kind = baseTypeNone;
    if (hydroxy > 0 && halogens == 0 && amino == 0)
        kind = kinds.acid;
    else if (hydroxy == 0 && oxo > 0 && halogens > 0 && amino == 0)
        kind = kinds.halide;
    else if (hydroxy == 0 && oxo > 0 && amino > 0 && halogens == 0)
        kind = kinds.amide;
    // Forms whose words our reader does not read stay with the other roads: metaboric acid,
    // orthoperiodic acid, sulfoxylic acid and the sulfurous halides of two halogens.
    const bool unread = (element == 5 && oxo > 0) || (element == 53 && hydroxy > 1) ||
        (element == 16 && (oxo == 0 || (oxo == 1 && halogenElements.size() > 1)));
    if (kind == baseTypeNone || unread)
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(c, -1, members)};
    // The acid is the named object's own kind: its stem keeps its full form ("phosphoric").
    root.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(kind, matches));
    name = AcidSyntax(kind).GetParentSuffixName(root, matches);
    return !name.empty();
}

// HO-As=O alone. Arsenic's acid words would call it "arsenous acid", the word of As(OH)3, so it
// takes the substituted hydride's name, as the other oxoarsanes do ("hydroxy(oxo)arsane").
bool NameArsenicMetaAcid(const vrMolecule& mol, std::string& name)
{
    if (mol.GetNA() > 4 || vrNumFrags(mol) != 1 || !mol.GetProperties().empty() ||
        mol.HasNonStoichiometryMoleculeProperty())
        return false;
    int arsenic = -1, hydroxy = 0, oxo = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetMassNumber() != 0 || ChargeOf(mol, a) != 0)
            return false;
        if (ElementOf(mol, a) == 33)
            arsenic = a;
    }
    if (arsenic < 0 || HydrogenCount(mol, arsenic) != 0 || HeavyNeighbourCount(mol, arsenic) != 2)
        return false;
    for (int k = 0; k < vrNatch(mol, arsenic); ++k) {
        const int x = vrAatch(mol, arsenic, k);
        const int order = SNBondOrder(mol, vrBatch(mol, arsenic, k));
        if (ElementOf(mol, x) == 8 && order == 2)
            ++oxo;
        else if (ElementOf(mol, x) == 8 && order == 1 && HydrogenCount(mol, x) == 1)
            ++hydroxy;
    }
    if (oxo != 1 || hydroxy != 1)
        return false;
    name = "hydroxy(oxo)arsane";
    return true;
}

// Esters of nitric and nitrous acid on one group of carbons: the group, with a free valence per
// ester oxygen where there are several, before the counted anion word of the nitrogen ester
// ("butyl nitrate", "3-methylbutyl nitrite", "propane-1,2,3-triyl trinitrate"). The group may
// hold what the ester outranks (hydroxy, oxo, amino, nitro, ether and nitrile groups). False where
// the molecule is not of that form, or holds both acids.
bool NameNitrogenAcidEsters(const vrMolecule& mol, std::string& name)
{
    vrSet links, acid, members;
    std::vector<std::pair<int, int>> centres;  // (ester oxygen, its nitrogen)
    struct Found {
        int link, n;
        vrSet members;
    };
    std::vector<Found> found;
    bool nitric = false;
    int centre = -1;
    for (int n = 0; n < mol.GetNA(); ++n) {
        int link = -1, hydroxy = 0;
        if (!ReadNitrogenEsterCentre(mol, n, link, members, &hydroxy))
            continue;
        // The free acid alone: "nitric acid", "nitrous acid".
        if (hydroxy == 1) {
            for (int a = 0; a < mol.GetNA(); ++a)
                if (a != n && !members.IsMem(a) && ElementOf(mol, a) != 1)
                    return false;
            if (!mol.GetProperties().empty())
                return false;
            SNNamedObject root(mol, &mol, nullptr);
            const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(n, -1, members)};
            name = AcidSyntax(baseTypeNitrogenAcid).GetParentSuffixName(root, matches);
            return true;
        }
        found.push_back({link, n, members});
        nitric = nitric || ChargeOf(mol, n) == 1;
    }
    // Beside nitric acid esters, which outrank them, nitrous acid esters are "nitrosooxy"
    // prefixes of the group ("2-(nitrosooxy)ethyl nitrate").
    vrSet prefixed;
    for (const Found& f : found) {
        if (nitric && ChargeOf(mol, f.n) == 0) {
            prefixed.SetMem(f.link);
            prefixed.SetMem(f.n);
            prefixed += f.members;
            continue;
        }
        centre = centre < 0 ? f.n : centre;
        acid.SetMem(f.n);
        acid += f.members;
        acid.SetMem(f.link, false);
        links.SetMem(f.link);
        centres.emplace_back(f.link, f.n);
    }
    if (centre < 0 || (!prefixed.IsEmpty() && links.Count() != 1) || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    const int first = links.NextMem(-1);
    const int start = acid.IsMem(vrAatch(mol, first, 0)) ? vrAatch(mol, first, 1) : vrAatch(mol, first, 0);
    std::string groupName;
    int cited = links.Count();
    SNNamedObject root(mol, &mol, nullptr);
    if (links.Count() == 1) {
        vrSet group;
        group.FillRange(0, mol.GetNA() - 1);
        group -= links;
        group -= acid;
        // Carboxamides on the group's nitrogens are its amido or carbamoyl prefixes: the ester
        // outranks them ("2-acetamidoethyl nitrate").
        vrSet judged = group;
        judged -= prefixed;
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (IsAmideOxygen(mol, a))
                judged.SetMem(a, false);
        if (vrPath_AA(mol, start, links) != group || !IsPlainGroup(mol, judged, false, true, false, true))
            return false;
        groupName = GroupName(root, mol, start, acid + links, first);
    } else {
        // A group whose name cannot take a free valence for every ester refuses; the esters its
        // free valences cannot cover are then its prefixes.
        try {
            groupName = AlikeEstersGroupName(mol, links, acid);
        } catch (const SNException& e) {
            if (e.m_code != kSNFreeTextError)
                throw;
        }
        if (groupName.empty())
            groupName = PartlyPrefixedEstersGroupName(mol, centres, links, acid, cited);
    }
    if (groupName.empty() || groupName[0] == '%')
        return false;
    const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(centre, -1, vrAlpha_AA(mol, centre))};
    const std::string anion = AcidSyntax(baseTypeNitrogenEster).GetParentSuffixName(root, matches);
    name = groupName + " " + (cited > 1 ? GetMultiplicityPrefix(cited, false) : "") + anion;
    return true;
}

}  // namespace

std::string SNAlikeEstersGroupName(const vrMolecule& mol, const vrSet& links, const vrSet& acid)
{
    return AlikeEstersGroupName(mol, links, acid);
}

std::string SNCitedGroupWords(const std::vector<std::pair<std::string, bool>>& groups)
{
    std::map<std::pair<std::string, std::string>, std::pair<int, bool>> sorted;
    for (const auto& [word, compound] : groups) {
        auto& entry = sorted[{SNLettersOfCompoundPrefix(word), word}];
        ++entry.first;
        entry.second = entry.second || compound || NeedsMarks(word);
    }
    std::string text;
    for (const auto& [key, entry] : sorted) {
        const auto& [count, enclose] = entry;
        const std::string& word = key.second;
        if (count > 1)
            text +=
                enclose ? GetKisMultiplicityPrefix(count) + Enclosed(word) : GetMultiplicityPrefix(count, false) + word;
        else
            text += enclose || !text.empty() ? Enclosed(word) : word;
    }
    return text;
}

// A centre whose R or S is not known (an unset or pseudo-asymmetric one) cannot be cited beside
// the others.
std::string SNPhosphorusCentreMarker(SNNamedObject& root, const vrMolecule& mol, int atom)
{
    if (SNStereoCopies::Guarded() != &mol || ElementOf(mol, atom) != 15)
        return {};
    vrStereoCIP& cip = root.GetOrigCIP();
    const vrCIPAtomType code = cip.GetAtomStereo(atom, true);
    if (code < vrCIPAtomTypes::R || code > vrCIPAtomTypes::s)
        return {};
    bool others = false;
    for (int a = 0; a < mol.GetNA() && !others; ++a) {
        const vrCIPAtomType other = cip.GetAtomStereo(a, true);
        others = a != atom && other >= vrCIPAtomTypes::R && other <= vrCIPAtomTypes::UnspecifiedOdd;
    }
    for (int b = 0; b < mol.GetNB() && !others; ++b) {
        const vrCIPBondType other = cip.GetBondStereo(b, true);
        others = SNBondTakesDescriptor(mol, b) && other >= vrCIPBondTypes::E &&
            other <= vrCIPBondTypes::UnspecifiedCorresponding;
    }
    if (!others)
        return {};
    if (code != vrCIPAtomTypes::R && code != vrCIPAtomTypes::S)
        ThrowSNUnsupported(kPhosphorusCentreUncited);
    return "(" + GetAtomStereoString(code) + ")-";
}

namespace {

// Set while a salt's anion is named apart: its counter-ion is the salt name's.
thread_local bool g_sulfateAnionOfSalt = false;

}  // namespace

bool SNSulfateAnionOfSaltOn() { return g_sulfateAnionOfSalt; }

std::string SNSulfateMonoesterAnionName(const vrMolecule& mol, const vrSet& atoms)
{
    int charge = 0;
    bool sulfur = false;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        charge += mol.GetAtom(a)->GetCharge();
        sulfur = sulfur || ElementOf(mol, a) == 16;
    }
    if (charge != -1 || !sulfur)
        return {};
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, atoms, {});
    copy->GetProperties().clear();
    copy->Modified();
    struct Reset {
        bool before = g_sulfateAnionOfSalt;
        ~Reset() { g_sulfateAnionOfSalt = before; }
    } reset;
    g_sulfateAnionOfSalt = true;
    std::string name;
    try {
        if (!SNNameInorganicEster(*copy, name))
            return {};
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
    return snatoms::EndsWith(name, " sulfate") ? name : std::string();
}

namespace {

// The groups an onium centre of this element carries: four on a pnictogen, three on a chalcogen,
// two on a halogen; 0 for other elements and for those whose cation is no "-onium" word
// (antimony and bismuth take oxidation numbers as metals).
int OniumGroupCount(int element)
{
    switch (element) {
    case 15:
    case 33:
        return 4;
    case 8:
    case 16:
    case 34:
    case 52:
        return 3;
    case 17:
    case 35:
    case 53:
        return 2;
    default:
        return 0;
    }
}

// The molecule's one onium centre: an open-chain atom of charge +1 whose bonds, all single, go to
// carbon groups only, or on a halogen centre one of them to the uncharged oxygen or nitrogen of an
// oxy or amino group ("phenyl[(4-methylbenzene-1-sulfonyl)oxy]iodonium"); -1 where there is none,
// or another atom of its element.
int LoneOniumCentre(const vrMolecule& mol)
{
    int centre = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ChargeOf(mol, a) != 1 || OniumGroupCount(ElementOf(mol, a)) == 0)
            continue;
        if (centre >= 0)
            return -1;
        centre = a;
    }
    if (centre < 0 || vrIsAtomInRing(mol, centre) || HydrogenCount(mol, centre) != 0 ||
        vrNatch(mol, centre) != OniumGroupCount(ElementOf(mol, centre)))
        return -1;
    int heteroGroups = 0;
    // Carbon groups; on a sulfonium centre also one sulfonamide nitrogen, its sulfonyl group the
    // only other sulfur ("benzyl((benzenesulfonyl)amino)(phenyl)sulfonium").
    int sulfonamide = -1;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int x = vrAatch(mol, centre, k);
        if (SNBondOrder(mol, vrBatch(mol, centre, k)) != 1)
            return -1;
        if (ElementOf(mol, x) == 6)
            continue;
        if (ElementOf(mol, x) == 7 && ElementOf(mol, centre) == 16 && sulfonamide < 0 && ChargeOf(mol, x) == 0 &&
            HydrogenCount(mol, x) == 1 && vrNatch(mol, x) == 2 && !vrIsAtomInRing(mol, x)) {
            vrSet oxo;
            const int s = vrOtherAtom(mol, x, centre, nullptr);
            if (!snatoms::IsSulfonylOnNitrogen(mol, s, x, oxo))
                return -1;
            sulfonamide = s;
            continue;
        }
        // The oxygen of an oxy group has one other bond; an amino nitrogen may carry a hydrogen.
        const bool oxy = ElementOf(mol, x) == 8 && vrNatch(mol, x) == 2;
        const bool amino = ElementOf(mol, x) == 7 && vrValence(mol, x) == 3;
        if (!IsHalogen(ElementOf(mol, centre)) || ChargeOf(mol, x) != 0 || vrIsAtomInRing(mol, x) || !(oxy || amino) ||
            ++heteroGroups > 1)
            return -1;
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != centre && a != sulfonamide && ElementOf(mol, a) == ElementOf(mol, centre))
            return -1;
    return centre;
}

// An oxy or amino group on a halogen onium centre: its atoms uncharged but for nitro groups, of
// the elements of organic groups. The cation outranks every group it holds, so the substituent
// names it whole ("(4-methylbenzene-1-sulfonyl)oxy", "(pyridine-2-sulfonyl)amino").
bool IsUnchargedOrganicGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if ((ChargeOf(mol, a) != 0 && !snatoms::IsChargedNitroAtom(mol, a)) || mol.GetAtom(a)->GetRadical() != 0 ||
            !(e == 1 || e == 6 || e == 7 || e == 8 || e == 16 || IsHalogen(e)))
            return false;
    }
    return true;
}

// An onium cation of carbon groups, alone or with one halide ion: the groups in alphanumerical
// order before the ion word of the charged atom, as a charged heteroatom parent of one atom is
// named ("methyltriphenylphosphonium bromide", "trimethylsulfonium iodide", "diphenyliodonium
// chloride"), the anion word after. False where the molecule is not of that form; a chalcogen or
// halogen onium that is not is refused here, as no later road names its charged atom.
bool NameOniumSalt(const vrMolecule& mol, std::string& name)
{
    const int centre = LoneOniumCentre(mol);
    if (centre < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    // The word of the charged atom with its bonding number, the charge standing for the oxidation
    // number, as the charged parent of a whole with a net charge asks for it.
    const int valence = vrValence(mol, centre);
    int netCharge = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        netCharge += ChargeOf(mol, a);
    const int element = ElementOf(mol, centre);
    const std::string word =
        GetIonName(element, 1, valence + 1, valence, vrSumOfBondOrdersToAtom(mol, centre), netCharge != 0, false);
    const bool refuse = element != 15 && element != 33;
    auto notNamed = [&](const char* what) {
        if (refuse)
            ThrowSNUnsupported((std::strchr("aeiou", word[0]) ? "an " : "a ") + word + " cation with these " + what);
        return false;
    };
    // The counter-ion: one lone halide, or none.
    const char* anion = nullptr;
    vrSet covered;
    covered.SetMem(centre);
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int f = 0; f < adj.GetFragInfo()->GetNumFrags(); ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        if (adj.GetStoichiometryOfFrag(f) > 1)
            return notNamed("counter-ions");
        if (atoms.IsMem(centre))
            continue;
        const int x = atoms.NextMem(-1);
        if (anion || atoms.Count() != 1 || ChargeOf(mol, x) != -1 || !IsHalogen(ElementOf(mol, x)))
            return notNamed("counter-ions");
        const int e = ElementOf(mol, x);
        anion = e == 9 ? "fluoride" : e == 17 ? "chloride" : e == 35 ? "bromide" : "iodide";
        covered.SetMem(x);
    }
    vrSet barrier;
    barrier.SetMem(centre);
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::pair<std::string, bool>> groups;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int c = vrAatch(mol, centre, k);
        const vrSet group = vrPath_AA(mol, c, barrier);
        // A sulfonamide nitrogen's sulfonyl group is the acyl word of its amino prefix.
        vrSet plain = group;
        const bool sulfonamide = ElementOf(mol, c) == 7 && ElementOf(mol, centre) == 16;
        if (sulfonamide) {
            vrSet oxo;
            const int s = vrOtherAtom(mol, c, centre, nullptr);
            snatoms::IsSulfonylOnNitrogen(mol, s, c, oxo);
            plain -= oxo;
            plain.SetMem(c, false);
            plain.SetMem(s, false);
        }
        if (group.Intersects(covered) ||
            !(ElementOf(mol, c) == 6 || sulfonamide ? IsPlainGroup(mol, plain, true, true)
                                                    : IsUnchargedOrganicGroup(mol, group)))
            return notNamed("groups");
        covered += group;
        bool compound = false;
        // An oxygen between the centre and a sulfonyl or sulfinyl group has no prefix of its own:
        // the group is named with an NH in the oxygen's place, "amino" then giving way to "oxy"
        // ("(4-methylbenzene-1-sulfonyl)oxy").
        if (ElementOf(mol, c) == 8 && ElementOf(mol, vrAatch(mol, c, vrAatch(mol, c, 0) == centre ? 1 : 0)) != 6) {
            vrSet all;
            all.FillRange(0, mol.GetNA() - 1);
            std::vector<int> molToCopy;
            const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, {{c, 7}}, &molToCopy);
            SNNamedObject copyRoot(*copy, copy.get(), nullptr);
            const std::string standIn = GroupName(copyRoot, *copy, molToCopy[static_cast<size_t>(c)], barrier, centre);
            const std::string tail = ")amino";
            const bool sulfonyl = standIn.size() > tail.size() + 9 && standIn[0] == '(' &&
                standIn.compare(standIn.size() - tail.size(), tail.size(), tail) == 0 &&
                (standIn.compare(standIn.size() - tail.size() - 8, 8, "sulfonyl") == 0 ||
                 standIn.compare(standIn.size() - tail.size() - 8, 8, "sulfinyl") == 0);
            if (!sulfonyl)
                return notNamed("groups");
            groups.emplace_back(standIn.substr(0, standIn.size() - 5) + "oxy", true);
            continue;
        }
        const std::string groupWord = GroupName(root, mol, c, barrier, centre, &compound);
        groups.emplace_back(groupWord, compound);
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!covered.IsMem(a) && ElementOf(mol, a) != 1)
            return notNamed("groups");
    name = SNCitedGroupWords(groups) + word + (anion ? std::string(" ") + anion : std::string());
    return true;
}

// A carbonyl group protonated on its oxygen, the molecule's one charge and one component: the
// carbon group is the ylidene prefix of the charged parent "oxidanium" ("(propan-2-ylidene)
// oxidanium", "(4-methylpent-1-yn-3-ylidene)oxidanium").
bool NameProtonatedCarbonyl(const vrMolecule& mol, std::string& name)
{
    int centre = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ChargeOf(mol, a) == 0)
            continue;
        if (centre >= 0 || ChargeOf(mol, a) != 1 || ElementOf(mol, a) != 8)
            return false;
        centre = a;
    }
    if (centre < 0 || vrIsAtomInRing(mol, centre) || HydrogenCount(mol, centre) != 1 ||
        mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    int carbon = -1;
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int x = vrAatch(mol, centre, k);
        if (ElementOf(mol, x) == 1)
            continue;
        if (carbon >= 0 || ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, centre, k)) != 2)
            return false;
        carbon = x;
    }
    if (carbon < 0)
        return false;
    vrSet barrier;
    barrier.SetMem(centre);
    const vrSet group = vrPath_AA(mol, carbon, barrier);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != centre && !group.IsMem(a) && ElementOf(mol, a) != 1)
            return false;
    if (!IsPlainGroup(mol, group, true, true))
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    bool compound = false;
    const std::string groupWord = GroupName(root, mol, carbon, barrier, centre, &compound);
    if (!snatoms::EndsWith(groupWord, "ylidene") && !snatoms::EndsWith(groupWord, "methylene"))
        return false;
    name = SNCitedGroupWords({{groupWord, compound}}) + "oxidanium";
    return true;
}

// Two phosphane oxides alike in their other carbon groups, one carbon group linking them: the
// multiplicative name ("ethane-1,2-diylbis(diphenylphosphane oxide)",
// "[(propane-2,2-diyl)bis(4,1-phenylene)]bis(diphenylphosphane oxide)").
bool NameBisPhosphaneOxide(const vrMolecule& mol, const Centre& a, const Centre& b, std::string& name)
{
    for (const Centre* c : {&a, &b})
        if (ElementOf(mol, c->atom) != 15 || c->carbon < 0 || c->moreCarbons.size() != 2 || c->oxo != 1 ||
            c->hydrogen != 0)
            return false;
    vrSet acid;
    if (!TwoCentresAcid(mol, a, b, acid))
        return false;
    // The carbon group of each centre that reaches the other, and the groups of its own.
    auto carbonsOf = [](const Centre& c) { return std::vector<int>{c.carbon, c.moreCarbons[0], c.moreCarbons[1]}; };
    int linkStart = -1;
    vrSet linker;
    for (int x : carbonsOf(a)) {
        const vrSet path = vrPath_AA(mol, x, acid);
        if (!path.IsMem(b.carbon) && !path.IsMem(b.moreCarbons[0]) && !path.IsMem(b.moreCarbons[1]))
            continue;
        if (linkStart >= 0)
            return false;
        linkStart = x;
        linker = path;
    }
    if (linkStart < 0 || !IsPlainGroup(mol, linker, false, true))
        return false;
    vrSet covered = acid + linker;
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::vector<std::pair<std::string, bool>>> groups(2);
    for (size_t i = 0; i < 2; ++i) {
        const Centre& c = i == 0 ? a : b;
        for (int x : carbonsOf(c)) {
            if (linker.IsMem(x))
                continue;
            const vrSet group = vrPath_AA(mol, x, acid);
            if (group.Intersects(covered) || !IsPlainGroup(mol, group, true, true))
                return false;
            covered += group;
            bool compound = false;
            const std::string word = GroupName(root, mol, x, acid, c.atom, &compound);
            groups[i].emplace_back(word, compound);
        }
        if (groups[i].size() != 2)
            return false;
    }
    if (covered.Count() != mol.GetNA())
        return false;
    const std::string cited = SNCitedGroupWords(groups[0]);
    if (cited != SNCitedGroupWords(groups[1]))
        return false;
    const std::string link = CentresLinkName(root, mol, a.atom, linkStart, b.atom, linker, acid);
    if (link.empty())
        return false;
    const std::string unit = cited + "phosphane oxide";
    name = link + GetKisMultiplicityPrefix(2) + Enclosed(unit);
    return true;
}

}  // namespace

namespace {

// The molecule whose own phosphorus groups may be cited as prefixes; none: any.
thread_local const vrMolecule* g_phosphorusPrefixesFor = nullptr;

}  // namespace

SNPhosphorusPrefixesFor::SNPhosphorusPrefixesFor(const vrMolecule* named, bool inItsPlace)
    : m_before(g_phosphorusPrefixesFor)
{
    // The outermost molecule keeps its place: the copies named inside are not it, but for its
    // own copy without descriptors.
    if (!m_before || inItsPlace)
        g_phosphorusPrefixesFor = named;
}

SNPhosphorusPrefixesFor::~SNPhosphorusPrefixesFor() { g_phosphorusPrefixesFor = m_before; }

bool SNPhosphorusPrefixesFor::Allowed(const vrMolecule& mol)
{
    return !g_phosphorusPrefixesFor || g_phosphorusPrefixesFor == &mol;
}

const vrMolecule* SNPhosphorusPrefixesFor::For() { return g_phosphorusPrefixesFor; }

namespace {

thread_local bool g_phosphanyloxyPrefixes = false;

}  // namespace

SNPhosphanyloxyPrefixes::SNPhosphanyloxyPrefixes()
    : m_before(g_phosphanyloxyPrefixes)
{
    g_phosphanyloxyPrefixes = true;
}

SNPhosphanyloxyPrefixes::~SNPhosphanyloxyPrefixes() { g_phosphanyloxyPrefixes = m_before; }

bool SNPhosphanyloxyPrefixes::On() { return g_phosphanyloxyPrefixes; }

namespace {

// The one quaternary nitrogen of an inorganic ester's groups, open-chain and bonded to four
// carbons by single bonds; -1 where there is none, several, or another charge beside it (but
// for nitro groups).
int InnerSaltAmmonium(const vrMolecule& mol, const Centre& centre)
{
    int found = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        // A nitro group's charges balance each other.
        if (ChargeOf(mol, a) == 0 || a == centre.atom || vrAlpha_AA(mol, centre.atom).IsMem(a) ||
            snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (found >= 0 || ElementOf(mol, a) != 7 || ChargeOf(mol, a) != 1 || vrIsAtomInRing(mol, a) ||
            vrNatch(mol, a) != 4)
            return -1;
        for (int k = 0; k < 4; ++k)
            if (ElementOf(mol, vrAatch(mol, a, k)) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return -1;
        found = a;
    }
    return found;
}

// The ester group that holds the inner salt's quaternary nitrogen, named from a stand-in with a
// chlorine in the nitrogen's place: "2-chloroethyl" gives "2-(trimethylammonio)ethyl", the
// nitrogen's other groups in alphanumerical order inside the prefix's marks. Refused where the
// chlorine would not be the group's only prefix, as the ammonio prefix could sort and number
// otherwise.
std::string InnerAmmonioEsterGroupName(const vrMolecule& mol, int carbon, const vrSet& acid, int oxygen, int nitrogen)
{
    vrSet barrier;
    barrier.SetMem(nitrogen);
    SNNamedObject root(mol, &mol, nullptr);
    vrSet others;
    std::vector<std::pair<std::string, bool>> words;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        const int x = vrAatch(mol, nitrogen, k);
        const vrSet side = vrPath_AA(mol, x, barrier);
        if (side.IsMem(carbon))
            continue;
        if (side.Intersects(acid) || !IsPlainGroup(mol, side, true, true))
            ThrowSNUnsupported(kUnsupported);
        others += side;
        bool compound = false;
        const std::string word = GroupName(root, mol, x, barrier, nitrogen, &compound);
        words.emplace_back(word, compound);
    }
    if (words.size() != 3)
        ThrowSNUnsupported(kUnsupported);
    // The copy holds the acid and this group only: the other groups' stereo elements stay out
    // of its naming.
    const vrSet kept = (vrPath_AA(mol, carbon, acid) - others) + acid;
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{nitrogen, 17}}, &molToCopy);
    vrSet copyAcid;
    for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a))
        copyAcid.SetMem(molToCopy[static_cast<size_t>(a)]);
    SNNamedObject copyRoot(*copy, copy.get(), nullptr);
    const std::string standIn = GroupName(copyRoot, *copy, molToCopy[static_cast<size_t>(carbon)], copyAcid,
                                          molToCopy[static_cast<size_t>(oxygen)]);
    const size_t at = standIn.find("chloro");
    const std::string front = at == std::string::npos ? std::string() : standIn.substr(0, at);
    const std::string rest = at == std::string::npos ? std::string() : standIn.substr(at + 6);
    const bool locantOnly = front.empty() ||
        (front.size() >= 2 && front.back() == '-' && std::all_of(front.begin(), front.end() - 1, [](char c) {
                                return std::isdigit(static_cast<unsigned char>(c));
                            }));
    if (at == std::string::npos || !locantOnly || rest.empty() || rest.find_first_of("-()[]{},<") != std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    return front + "(" + SNCitedGroupWords(words) + "ammonio)" + rest;
}

// The word of a lone metal ion of charge two or three ("calcium", "iron(III)"); empty for others.
std::string PolyvalentMetalCationWord(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (a->GetCharge() < 2 || a->GetCharge() > 3 || vrNatch(mol, atom) != 0 || a->GetMassNumber() != 0 ||
        a->GetRadical() != 0 || !qk::qkPeriodicTable::IsMetal(a->GetElement()))
        return {};
    return GetIonName(a->GetElement(), a->GetCharge(), a->GetCharge(), vrValence(mol, atom),
                      vrSumOfBondOrdersToAtom(mol, atom), false, false);
}

// Counter-ions of the acid whose atom is `acidAtom`: lone cations, each fragment counted as the
// preparation folded it, their words added to `cations` and their atoms to `covered`. Returns
// their charge; throws where another fragment stands beside the acid or a cation comes in more
// than `maxCopies` copies. With `polyvalent` the metal ions of charge two and three count too,
// their words added to it as well. Where `acidCopies` is given, the acid may come in several
// whole copies, their count put there.
int LoneCations(const vrMolecule& mol, int acidAtom, std::vector<std::string>& cations, vrSet& covered,
                int maxCopies = 3, std::set<std::string>* polyvalent = nullptr, int* acidCopies = nullptr)
{
    int positive = 0;
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int f = 0; f < adj.GetFragInfo()->GetNumFrags(); ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        if (atoms.IsMem(acidAtom)) {
            const double count = adj.GetStoichiometryOfFrag(f);
            if (count > 1 && (!acidCopies || count != static_cast<int>(count) || count > maxCopies))
                ThrowSNUnsupported(kRepeatedUnits);
            if (acidCopies)
                *acidCopies = count > 1 ? static_cast<int>(count) : 1;
            continue;
        }
        const int a = atoms.NextMem(-1);
        const double count = adj.GetStoichiometryOfFrag(f);
        const int copies = count > 1 ? static_cast<int>(count) : 1;
        const char* lone = atoms.Count() == 1 ? SNLoneCationWord(mol, a) : nullptr;
        std::string word = lone ? lone : "";
        if (!lone && polyvalent && atoms.Count() == 1 && !(word = PolyvalentMetalCationWord(mol, a)).empty())
            polyvalent->insert(word);
        if (word.empty() || copies != (count > 1 ? count : 1) || copies > maxCopies)
            ThrowSNUnsupported(kUnsupported);
        for (int i = 0; i < copies; ++i)
            cations.emplace_back(word);
        positive += copies * mol.GetAtom(a)->GetCharge();
        covered += atoms;
    }
    return positive;
}

// The acid syntax of a group kind, as the engine keeps it.
const SNFGAcid& AcidSyntax(molecularBaseType kind)
{
    const auto* acid = dynamic_cast<const SNFGAcid*>(StructName::Instance()->GetFunctionalGroupImpl(kind));
    if (!acid)
        ThrowSNUnsupported(kUnsupported);
    return *acid;
}

// The oxygen arms of one acid centre: acid hydrogens, anionic oxygens and ester oxygens, each
// ester oxygen bonded to one carbon beyond.
// The carbon beyond an ester oxygen of the centre.
int EsterCarbon(const vrMolecule& mol, int centre, int o)
{
    for (int k = 0; k < vrNatch(mol, o); ++k)
        if (vrAatch(mol, o, k) != centre && ElementOf(mol, vrAatch(mol, o, k)) == 6)
            return vrAatch(mol, o, k);
    return -1;
}

// The words of the ester groups on the oxygens of `arms`, each group from its carbon up to the
// acid's atoms, checked to hold only groups the ester outranks; their atoms join `covered`, the
// words of substituted groups `compound`.
std::vector<std::string> EsterGroupWords(SNNamedObject& root, const vrMolecule& mol, int centre,
                                         const std::vector<int>& esterOxygens, const vrSet& acid, vrSet& covered,
                                         bool sulfurEster, std::set<std::string>& compound)
{
    std::vector<std::string> words;
    for (int o : esterOxygens) {
        const int carbon = EsterCarbon(mol, centre, o);
        const vrSet group = vrPath_AA(mol, carbon, acid);
        const vrSet plain = sulfurEster ? group : WithoutChainSulfides(mol, group);
        if (group.Intersects(covered))
            ThrowSNUnsupported(kUnsupported);
        if (!IsPlainGroup(mol, plain, false, !sulfurEster, sulfurEster, !sulfurEster))
            RefuseGroup(mol, group);
        covered += group;
        bool substituted = false;
        words.push_back(GroupName(root, mol, carbon, acid, o, &substituted));
        if (substituted)
            compound.insert(words.back());
    }
    return words;
}

// Cations, ester groups and acid hydrogens before the anion word, as the functional class name
// cites them ("disodium", "tetraethyl", "methyl trihydrogen").
std::string WordsBeforeAnion(const std::vector<std::string>& cations, const std::vector<std::string>& esters,
                             int hydrogens, const std::set<std::string>& compound)
{
    std::string words = SNCiteCountedWords(cations);
    const std::string groups = SNCiteCountedWords(esters, compound);
    words += (words.empty() || groups.empty() ? "" : " ") + groups;
    if (hydrogens > 0)
        words += (words.empty() ? "" : " ") + GetMultiplicityPrefix(hydrogens, false) + "hydrogen";
    return words;
}

// One centre of a polynuclear oxo acid of phosphorus or sulfur: its oxygen arms and the centres
// it is linked to, through a bridging oxygen or (sulfur) directly.
struct LinkedCentre {
    int atom = -1;
    OxygenArms arms;
    std::vector<int> bridges;  // bridging oxygens
    std::vector<int> linked;  // the centres beyond them, or bonded directly
    int carbon = -1;  // the carbon group on a phosphonic or arsonic centre
};

// A phosphoric (one oxo atom) or sulfuric (two) centre outside rings, uncharged, whose other arms
// are oxygens of the three kinds or links to centres of its element; a phosphorus or arsenic
// centre may hold one carbon group in place of an oxygen (a phosphonic or arsonic unit). False
// otherwise.
bool ReadLinkedCentre(const vrMolecule& mol, int c, LinkedCentre& centre)
{
    const int e = ElementOf(mol, c);
    if ((e != 15 && e != 16 && e != 33) || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 ||
        HydrogenCount(mol, c) != 0 || vrNatch(mol, c) != 4 || mol.GetAtom(c)->GetMassNumber() != 0)
        return false;
    centre = LinkedCentre();
    centre.atom = c;
    int oxo = 0;
    auto isCentreAtom = [&](int y) {
        return ElementOf(mol, y) == e && !vrIsAtomInRing(mol, y) && ChargeOf(mol, y) == 0 && vrNatch(mol, y) == 4;
    };
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        // A doubly bonded chalcogen is the oxo atom or its analogue, which the acid word refuses.
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
            ChargeOf(mol, x) == 0) {
            ++oxo;
            continue;
        }
        if (ReadOxygenArm(mol, c, x, centre.arms))
            continue;
        if (e != 16 && ElementOf(mol, x) == 6 && order == 1 && centre.carbon < 0) {
            centre.carbon = x;
            continue;
        }
        if (e == 16 && order == 1 && isCentreAtom(x)) {
            centre.linked.push_back(x);
            continue;
        }
        const int beyond = ElementOf(mol, x) == 8 && order == 1 && HeavyNeighbourCount(mol, x) == 2 &&
                ChargeOf(mol, x) == 0 && mol.GetAtom(x)->GetMassNumber() == 0
            ? vrAatch(mol, x, vrAatch(mol, x, 0) == c ? 1 : 0)
            : -1;
        if (beyond < 0 || !isCentreAtom(beyond) || SNBondOrder(mol, SNFindBond(mol, x, beyond)) != 1)
            return false;
        centre.bridges.push_back(x);
        centre.linked.push_back(beyond);
    }
    return oxo == (e == 16 ? 2 : 1) && (e != 33 || centre.carbon >= 0);
}

// The carbon groups on the centres of a condensed phosphonic or arsonic acid, one on each, as the
// acid word's prefixes: alike ones with one multiplier, unlike ones in alphanumerical order
// ("diphenyl", "methyl(phenyl)"). Empty where the centres hold none.
std::string CondensedAcidPrefixes(SNNamedObject& root, const vrMolecule& mol, const std::vector<int>& chain,
                                  const std::map<int, LinkedCentre>& centres, const vrSet& acid, vrSet& covered)
{
    std::vector<std::pair<std::string, bool>> words;
    for (int c : chain) {
        const int carbon = centres.at(c).carbon;
        if (carbon < 0)
            continue;
        const vrSet group = vrPath_AA(mol, carbon, acid);
        if (group.Intersects(covered))
            ThrowSNUnsupported(kUnsupported);
        if (!IsPlainGroup(mol, group, true, ElementOf(mol, c) == 15, false, false, true))
            RefuseGroup(mol, group);
        covered += group;
        bool compound = false;
        words.emplace_back(GroupName(root, mol, carbon, acid, c, &compound), compound);
    }
    return SNCitedGroupWords(words);
}

// Polynuclear oxo acids of phosphorus and sulfur, their esters and salts: centres in one
// unbranched chain, linked by oxygen bridges or (sulfur) directly ("diphosphoric acid",
// "tetraethyl diphosphate", "methyl trihydrogen diphosphate", "disulfuric acid", "dithionic
// acid"). The acid word comes from the acid syntax of the centre's element for the first centre of
// the chain with every centre's arms as its group, which counts the centres and their bridges and
// refuses the analogues and the acids esterified more than once beside two acid hydrogens. A name
// without locants must tell where each group sits: alike ester groups only, and beyond two centres
// either every arm esterified or one ester group on an end centre. False where the molecule holds
// no such chain.
bool NamePolynuclearAcid(const vrMolecule& mol, std::string& name)
{
    std::map<int, LinkedCentre> centres;
    bool anyLink = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if (e != 15 && e != 16 && e != 33)
            continue;
        LinkedCentre centre;
        if (ReadLinkedCentre(mol, a, centre)) {
            anyLink = anyLink || !centre.linked.empty();
            centres[a] = centre;
        }
    }
    if (!anyLink)
        return false;
    // One chain: every linked centre read, none with more than two links, all reached from one end.
    int end = -1;
    for (const auto& [atom, centre] : centres) {
        if (centre.linked.size() > 2)
            return false;
        for (int other : centre.linked)
            if (centres.count(other) == 0)
                return false;
        if (centre.linked.size() == 1 && end < 0)
            end = atom;
    }
    if (end < 0)
        return false;
    std::vector<int> chain{end};
    for (int previous = -1, at = end;;) {
        const std::vector<int>& next = centres.at(at).linked;
        const auto step = std::find_if(next.begin(), next.end(), [&](int x) { return x != previous; });
        if (step == next.end())
            break;
        previous = at;
        at = *step;
        chain.push_back(at);
    }
    size_t linkedCount = 0;
    for (const auto& [atom, centre] : centres)
        linkedCount += centre.linked.empty() ? 0 : 1;
    if (chain.size() != linkedCount)
        return false;
    // The counted acid words the name reader reads go up to triphosphoric and disulfuric acid.
    if (chain.size() > (ElementOf(mol, end) == 15 ? 3U : 2U))
        return false;

    // The group: every centre with all its arms but the carbon groups of phosphonic and arsonic
    // units, which are prefixes of the acid word.
    vrSet acid;
    int withCarbon = 0;
    for (int c : chain) {
        acid.SetMem(c);
        acid += vrAlpha_AA(mol, c);
        if (const int carbon = centres.at(c).carbon; carbon >= 0) {
            acid.SetMem(carbon, false);
            ++withCarbon;
        }
    }
    // Two phosphonic or arsonic units joined by oxygen, each with its carbon group and its acid
    // hydrogen ("diphenyldiarsonic acid"): the free acid only, whose prefixes need no locants, as
    // each centre takes one. A chain that mixes the units with phosphoric ones has no acid word.
    if (withCarbon > 0 && (withCarbon != static_cast<int>(chain.size()) || chain.size() != 2))
        return false;
    if (withCarbon > 0 && std::any_of(chain.begin(), chain.end(), [&](int c) {
            const OxygenArms& arms = centres.at(c).arms;
            return arms.hydroxy != 1 || arms.anionic != 0 || !arms.esterOxygens.empty();
        }))
        ThrowSNUnsupported("an ester or salt of two phosphonic or arsonic units joined by oxygen");
    if (ElementOf(mol, end) == 33 && withCarbon == 0)
        return false;
    vrSet others = acid;
    others.SetMem(end, false);
    const int e = ElementOf(mol, end);
    const bool sulfur = e == 16;
    const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(end, -1, others)};
    const SNFGAcid& acidSyntax = AcidSyntax(sulfur ? baseTypeChalcogenAcid : baseTypePhosphorusAcid);
    std::string stem, ending;
    acidSyntax.GetAcidNameOf(mol, matches.front(), nullptr, stem, ending);
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);

    std::vector<std::string> cations;
    vrSet covered;
    // A triphosphate's five acid groups may each take a cation of their own.
    std::set<std::string> polyvalent;
    int copies = 1;
    const int positive = LoneCations(mol, end, cations, covered, 6, &polyvalent, &copies);
    covered += acid;
    int hydroxy = 0, anionic = 0, esterArms = 0;
    bool esterOnEnd = false;
    for (int c : chain) {
        const OxygenArms& arms = centres.at(c).arms;
        hydroxy += arms.hydroxy;
        anionic += arms.anionic;
        esterArms += static_cast<int>(arms.esterOxygens.size());
        esterOnEnd = esterOnEnd || ((c == chain.front() || c == chain.back()) && !arms.esterOxygens.empty());
    }
    // Several copies of the anion, as the charges of the cations ask ("aluminium(III) dithionate"):
    // the anion word is not counted, so its groups must be anionic arms alone.
    if (copies > 1 && (hydroxy != 0 || esterArms != 0))
        ThrowSNUnsupported(kUnsupported);
    anionic *= copies;
    // The anion alone, once: "dithionate". The counted anion words alone read as several anions,
    // and after ester groups as the esters with their acid hydrogens.
    const bool alone = positive == 0 && anionic > 0;
    if (alone && (!sulfur || !centres.at(end).bridges.empty() || hydroxy != 0 || esterArms != 0 || copies > 1))
        ThrowSNUnsupported("the anion of a polynuclear acid without its cations");
    if (positive != anionic && !alone)
        ThrowSNUnsupported(kUnsupported);
    // Where the hydrogens of a salt, or the groups of a longer chain, sit is not told by the name.
    const bool placed = (positive == 0 || hydroxy == 0) &&
        (chain.size() == 2 || esterArms == 0 || hydroxy + anionic == 0 || (esterArms == 1 && esterOnEnd));
    if (!placed)
        ThrowSNUnsupported("an ester of a polynuclear acid whose groups the name cannot place");

    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::string> esters;
    std::set<std::string> compound;
    for (int c : chain) {
        const std::vector<std::string> words =
            EsterGroupWords(root, mol, c, centres.at(c).arms.esterOxygens, acid, covered, sulfur, compound);
        esters.insert(esters.end(), words.begin(), words.end());
    }
    if (std::any_of(esters.begin(), esters.end(), [&](const std::string& w) { return w != esters.front(); }))
        ThrowSNUnsupported("an ester of a polynuclear acid whose groups the name cannot place");
    const std::string prefixes = CondensedAcidPrefixes(root, mol, chain, centres, acid, covered);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!covered.IsMem(a) && ElementOf(mol, a) != 1)
            ThrowSNUnsupported(kUnsupported);
    if (esters.empty() && cations.empty() && !alone) {
        name = prefixes + stem + ending + " acid";
        return true;
    }
    const SNFGAcid& esterSyntax = AcidSyntax(sulfur ? baseTypeChalcogenEster : baseTypePhosphorusEster);
    // The charges balance, so one kind of polyvalent cation needs no count and several kinds are
    // counted ("aluminium(III) dithionate", "calcium disodium diphosphate"). The singly charged
    // ones alone keep their counts ("tetrasodium diphosphate").
    if (!polyvalent.empty() &&
        std::all_of(cations.begin(), cations.end(), [&](const std::string& w) { return w == cations.front(); }))
        cations.resize(1);
    const std::string words = WordsBeforeAnion(cations, esters, hydroxy, compound);
    const std::string anion = esterSyntax.GetParentSuffixName(root, matches);
    if (alone) {
        name = anion;
        return true;
    }
    name = words + " " + anion;
    return true;
}

}  // namespace

// The name the full assembly gives a whole molecule whose most senior group the acid pass files
// as a carbon acid or carbon pseudohalide of this kind: the acid words on a parent without atoms,
// the groups on the acid's nitrogen as prefixes. Empty where the pass files another kind first.
// The unsupported-group check runs on `prefixes`, the part that holds the prefixes, where one is
// given: it would take the acid's own carbon for a prefix carbon with heteroatoms.
std::string SNCarbonAcidByAssembly(const vrMolecule& mol, molecularBaseType kind, const vrMolecule* prefixes)
{
    std::optional<SNPhosphorusEsterFiled> phosphorus;
    if (kind == baseTypePhosphorusEster)
        phosphorus.emplace();
    SNNamedObject root(mol, &mol, nullptr);
    {
        SNNamedObjectFinder finder(&root, false);
        SNGroupMatches acids;
        finder.GetAcidMatches(mol, acids);
        if (acids.empty() || acids.begin()->first != kind)
            return {};
    }
    if (prefixes && prefixes->GetNA() > 1) {
        SNNamedObject part(*prefixes, prefixes, nullptr);
        SNRefuseUnsupported(part);
    }
    std::string text = root.GetStructureName(false, nullptr, nullptr, nullptr);
    root.CheckNameCharacters(text);
    return text;
}

namespace {

// Carbamoyl cyanides (cyanoformamides) and carbamoyl halides: one carbon outside rings with an
// oxo (or thioxo) atom, a cyanide or a halogen, and an amino nitrogen whose other neighbours are
// carbons. The
// acid halides and pseudohalides rank before the amides, so the group is carbamic acid's halide or
// pseudohalide and its nitrogen's groups are prefixes ("carbamoyl cyanide", "dimethylcarbamoyl
// chloride"), where the acid-derivative road would take it for an amide of carbonocyanidic or
// carbonochloridic acid, which have no amide word. On a ring nitrogen the ring is the parent and
// the group its carbonyl halide ("pyrrolidine-1-carbonyl cyanide", "morpholine-4-carbonyl
// chloride"), as its carboxylic acid is the ring's ("pyrrolidine-1-carboxylic acid").
bool NameCarbamoylHalideOrCyanide(const vrMolecule& mol, std::string& name)
{
    // A ring cation outranks the halide: the group is its (chlorocarbonyl)amino prefix.
    if (SNHoldsRingCation(mol))
        return false;
    bool found = false;
    vrSet group;
    int centre = -1, oxygen = -1, ringN = -1, halogen = -1;
    for (int c = 0; c < mol.GetNA() && !found; ++c) {
        if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 ||
            mol.GetAtom(c)->GetMassNumber() != 0)
            continue;
        int oxo = -1, replaced = 0, amino = 0, ring = -1, x = -1;
        for (int k = 0; k < 3; ++k) {
            const int y = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if ((ElementOf(mol, y) == 8 || ElementOf(mol, y) == 16) && order == 2 && HeavyNeighbourCount(mol, y) == 1 &&
                ChargeOf(mol, y) == 0) {
                oxo = y;
                group.SetMem(y);
            } else if (IsCyanideOnCentre(mol, y, c)) {
                ++replaced;
                group.SetMem(y);
                group.SetMem(CyanideNitrogen(mol, y));
            } else if (order == 1 && IsHalogen(ElementOf(mol, y)) && vrNatch(mol, y) == 1 && ChargeOf(mol, y) == 0 &&
                       mol.GetAtom(y)->GetMassNumber() == 0) {
                ++replaced;
                x = y;
                group.SetMem(y);
            } else if (ElementOf(mol, y) == 7 && order == 1 && ChargeOf(mol, y) == 0 && vrIsAtomInRing(mol, y)) {
                ring = vrValence(mol, y) == 3 && HydrogenCount(mol, y) == 0 ? y : -2;
            } else if (ElementOf(mol, y) == 7 && order == 1 && ChargeOf(mol, y) == 0) {
                amino += IsCarbamoylNitrogen(mol, y, c) ? 1 : 0;
            }
        }
        found = oxo >= 0 && replaced == 1 && (amino == 1 || ring >= 0);
        if (found) {
            group.SetMem(c);
            centre = c;
            oxygen = oxo;
            ringN = ring;
            halogen = x;
        } else {
            group.clear();
        }
    }
    if (!found || mol.HasNonStoichiometryMoleculeProperty())
        return false;
    if (ringN >= 0) {
        // The ring side must be all the rest: a group beyond the ring would be a prefix of a name
        // this word cannot hold.
        vrSet stop;
        stop.SetMem(centre);
        if (vrPath_AA(mol, ringN, stop).Count() + group.Count() != mol.GetNA())
            return false;
        const std::string suffix = std::string(ElementOf(mol, oxygen) == 16 ? "-carbothioyl " : "-carbonyl ") +
            (halogen >= 0 ? GetHalogenFunctionalClassName(ElementOf(mol, halogen)) : std::string("cyanide"));
        std::string marker;
        std::string word = SNRingNitrogenAcylWord(mol, ringN, centre, oxygen, suffix.c_str(), &marker);
        // A ring whose groups outrank its amine copy's amino group (an oxo or hydroxy group) is
        // named as the substituent on that nitrogen ("2-oxopyrrolidine-1-carbonyl chloride").
        // Where that word has no name either, the other roads are tried.
        if (word.empty()) {
            try {
                word = SNRingNitrogenSubstituentWord(mol, ringN, centre, suffix.c_str(), &marker);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                return false;
            }
        }
        if (word.empty() || word[0] == '%')
            return false;
        name = marker + word;
        return true;
    }
    // The nitrogen's groups are checked as the amine they make with the group's carbon gone.
    vrSet rest;
    rest.FillRange(0, mol.GetNA() - 1);
    const std::unique_ptr<vrMolecule> amine = SNChangedCopy(mol, rest - group);
    name =
        SNCarbonAcidByAssembly(mol, halogen >= 0 ? baseTypeCarbonAcidHalide : baseTypeCarbonPseudoHalide, amine.get());
    return !name.empty();
}

// The carbon acids whose hydroxy group a halogen or a cyanide replaces, named as functional
// replacement analogues of carbonic acid ("carbonocyanidic acid", "carbonochloridic acid"), carbonic
// and carbamic acid themselves, and the esters and salts of the cyanide ("ethyl carbonocyanidate",
// "sodium carbonocyanidate"): one carbon outside rings with an oxo atom, the halogen, cyanide or
// amino group and one oxygen arm. The free acids and the esters are filed as the principal group
// and named by the full assembly; the salts take the carbon ester syntax's word after their
// cations here. The esters of the halides are the carbonic ester road's. False where the molecule
// holds no such carbon.
bool NameCarbonAcidAnalogue(const vrMolecule& mol, std::string& name)
{
    int centre = -1, replaced = -1;
    OxygenArms arms;
    for (int c = 0; c < mol.GetNA() && centre < 0; ++c) {
        if (ElementOf(mol, c) != 6 || vrNatch(mol, c) != 3 || vrIsAtomInRing(mol, c) || ChargeOf(mol, c) != 0 ||
            mol.GetAtom(c)->GetMassNumber() != 0)
            continue;
        int oxo = 0, x = -1;
        bool other = false, substituted = false;
        OxygenArms read;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, y) == 8 && order == 2 && HeavyNeighbourCount(mol, y) == 1 && ChargeOf(mol, y) == 0)
                ++oxo;
            else if (ReadOxygenArm(mol, c, y, read))
                continue;
            else if (x < 0 && order == 1 && HeavyNeighbourCount(mol, y) == 1 && ChargeOf(mol, y) == 0 &&
                     (IsHalogen(ElementOf(mol, y)) || (ElementOf(mol, y) == 7 && HydrogenCount(mol, y) == 2)))
                x = y;
            else if (x < 0 && IsCyanideOnCentre(mol, y, c))
                x = y;
            else if (x < 0 && IsCarbamoylNitrogen(mol, y, c))
                x = y, substituted = true;
            else
                other = true;
        }
        // Carbonic acid itself: its second hydroxy group in the replaced arm's place.
        if (x < 0 && read.hydroxy == 2 && read.esterOxygens.empty() && read.anionic == 0) {
            read.hydroxy = 1;
            x = -2;
        }
        if (!other && oxo == 1 && x != -1 && read.hydroxy + read.anionic + read.esterOxygens.size() == 1) {
            // A carbamic acid with groups on its nitrogen is the full assembly's, those groups its
            // prefixes ("dimethylcarbamic acid", "phenylcarbamic acid"), checked as the amine they
            // make with the acid's carbon gone; its esters and salts are the carbamate roads'.
            if (substituted) {
                if (read.hydroxy != 1 || mol.HasNonStoichiometryMoleculeProperty())
                    return false;
                vrSet rest;
                rest.FillRange(0, mol.GetNA() - 1);
                rest -= vrAlpha_AA(mol, c);
                rest.SetMem(x);
                rest.SetMem(c, false);
                const std::unique_ptr<vrMolecule> amine = SNChangedCopy(mol, rest);
                name = SNCarbonAcidByAssembly(mol, baseTypeCarbonAcid, amine.get());
                return !name.empty();
            }
            centre = c;
            replaced = x;
            arms = read;
        }
    }
    const bool cyanide = replaced >= 0 && ElementOf(mol, replaced) == 6;
    const bool halide = replaced >= 0 && IsHalogen(ElementOf(mol, replaced));
    // The esters and salts of carbonic and carbamic acid, and the esters of the halides, are the
    // carbonate and carbamate roads'; here only the free acids.
    if (centre < 0 || (!cyanide && !arms.esterOxygens.empty()) || (!cyanide && !halide && arms.hydroxy != 1))
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);
    vrSet acid = vrAlpha_AA(mol, centre);
    if (cyanide)
        acid.SetMem(CyanideNitrogen(mol, replaced));
    const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(centre, -1, acid)};
    acid.SetMem(centre);
    std::vector<std::string> cations;
    vrSet covered;
    const int positive = LoneCations(mol, centre, cations, covered);
    // The anion alone is the full assembly's, its charge in the acid word ("carbonocyanidate").
    bool alone = positive == 0 && arms.anionic == 1;
    for (int a = 0; a < mol.GetNA() && alone; ++a)
        alone = acid.IsMem(a) || ElementOf(mol, a) == 1;
    if (alone) {
        name = SNCarbonAcidByAssembly(mol, baseTypeCarbonAcidAnion, nullptr);
        if (name.empty())
            ThrowSNUnsupported(kUnsupported);
        return true;
    }
    if (positive != arms.anionic)
        ThrowSNUnsupported(kUnsupported);
    covered += acid;
    SNNamedObject root(mol, &mol, nullptr);
    std::set<std::string> compound;
    const std::vector<std::string> esters =
        EsterGroupWords(root, mol, centre, arms.esterOxygens, acid, covered, false, compound);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!covered.IsMem(a) && ElementOf(mol, a) != 1)
            ThrowSNUnsupported(kUnsupported);
    // The free acids and the esters are the full assembly's, the esters' groups its words in
    // front; the salts keep the words of the cations here.
    if (cations.empty()) {
        name = SNCarbonAcidByAssembly(mol, arms.hydroxy == 1 ? baseTypeCarbonAcid : baseTypeCarbonEster, nullptr);
        if (name.empty())
            ThrowSNUnsupported(kUnsupported);
        return true;
    }
    name = WordsBeforeAnion(cations, esters, 0, compound) + " " +
        AcidSyntax(baseTypeCarbonEster).GetParentSuffixName(root, matches);
    return true;
}

}  // namespace

bool SNNameInorganicEster(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // Asked of this molecule only: the groups named below are not salts' anions.
    const bool sulfateAnionOfSalt = g_sulfateAnionOfSalt;
    g_sulfateAnionOfSalt = false;
    // Phosphorus groups that a senior carboxylic acid or ester takes as prefixes are the general
    // assembly's.
    bool prefixes = false;
    for (int a = 0; a < mol.GetNA() && SNPhosphorusPrefixesFor::Allowed(mol); ++a) {
        const int e = ElementOf(mol, a);
        if (e != 15 && e != 33)
            continue;
        prefixes = !SNHeteroAcidPrefixArms(mol, a).IsEmpty();
        if (!prefixes)
            break;
    }
    if (prefixes)
        return false;
    if (NameHypohaliteEster(mol, name) || NameAcylHypohalite(mol, name) || NameAlikeDihydrogenPhosphates(mol, name) ||
        NameAlikeCarbonocyanidates(mol, name) || NameOniumSalt(mol, name) || NameProtonatedCarbonyl(mol, name) ||
        NamePolynuclearAcid(mol, name) || NameCarbonAcidAnalogue(mol, name) ||
        NameCarbamoylHalideOrCyanide(mol, name) || NameNitrogenAcidEsters(mol, name) || NameLoneAcidCentre(mol, name) ||
        NameArsenicMetaAcid(mol, name))
        return true;
    if (NameThiophosphateOrTriamide(mol, name) || NamePhosphorusThioAcidSEster(mol, name) ||
        NameSulfuricAmide(mol, name))
        return true;
    Centre centre;
    int found = 0;
    std::vector<Centre> centres;
    for (int a = 0; a < mol.GetNA(); ++a) {
        Centre candidate;
        if (ReadCentre(mol, a, candidate)) {
            centre = candidate;
            centres.push_back(candidate);
            ++found;
        }
    }
    if (found >= 2 && NameAlikePhosphinicEsters(mol, centres, name))
        return true;
    if (found == 2 &&
        (centres[0].thioxo > 0 || centres[1].thioxo > 0 || centres[0].hypohalite >= 0 || centres[1].hypohalite >= 0))
        return false;
    if (found == 2)
        return NameBisPhosphonate(mol, centres[0], centres[1], name) ||
            NameBisPhosphaneOxide(mol, centres[0], centres[1], name);
    // The inorganic acids themselves and their plain salts are named elsewhere; only acids with a
    // carbon on an oxygen, the centre or the amide nitrogen come here.
    if (found != 1 ||
        (centre.esterOxygens.empty() && centre.carbon < 0 && centre.nitrogen < 0 && centre.halogens.empty() &&
         centre.hypohalite < 0 && centre.cyanide < 0))
        return false;
    if (ElementOf(mol, centre.atom) == 16 && centre.oxo == 1 && centre.esterOxygens.size() != 2)
        return false;
    // A hydrogen sulfate ester beside a free carboxylic acid, an alkoxide or phenolate anion or a
    // cation, which outrank it, is the senior group's "(sulfooxy)" prefix.
    if (ElementOf(mol, centre.atom) == 16 && centre.oxo == 2 && centre.hydroxy == 1 &&
        centre.esterOxygens.size() == 1 &&
        (SNHasFreeCarboxylicAcid(mol) || SNHasOlateOxygen(mol) || SNHoldsCation(mol)))
        return false;
    // A sulfite or sulfate diester between groups that hold a free carboxylic acid, which
    // outranks it: the link of a multiplied acid ("4,4'-(sulfinylbis(oxy))dibutanoic acid").
    if (ElementOf(mol, centre.atom) == 16 && centre.esterOxygens.size() == 2 && centre.hydroxy + centre.anionic == 0 &&
        centre.carbon < 0 && centre.nitrogen < 0 && centre.halogens.empty() && SNHasFreeCarboxylicAcid(mol))
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);

    vrSet acid;
    acid.SetMem(centre.atom);
    acid += vrAlpha_AA(mol, centre.atom);
    if (centre.carbon >= 0)
        acid.SetMem(centre.carbon, false);
    for (int c : centre.moreCarbons)
        acid.SetMem(c, false);
    if (centre.hypohalite >= 0)
        acid.SetMem(centre.hypohalite, false);
    if (centre.nitrogen >= 0)
        acid.SetMem(centre.nitrogen);
    for (int x : centre.halogens)
        acid.SetMem(x);
    if (centre.cyanide >= 0)
        acid.SetMem(CyanideNitrogen(mol, centre.cyanide));
    // The isocyanate's carbon and end atom.
    for (int a = centre.isoNitrogen, from = centre.atom; a >= 0 && ElementOf(mol, a) != 8 && ElementOf(mol, a) != 16;) {
        const int next = vrAatch(mol, a, 0) == from ? vrAatch(mol, a, 1) : vrAatch(mol, a, 0);
        acid.SetMem(next);
        from = a;
        a = next;
    }

    std::vector<std::string> cations;
    vrSet covered;
    int positive = LoneCations(mol, centre.atom, cations, covered);
    // A salt's sulfate monoester anion, named apart from its cation, stands alone.
    const bool anionOfSalt = sulfateAnionOfSalt && positive == 0 && ElementOf(mol, centre.atom) == 16 &&
        centre.anionic == 1 && centre.hydroxy == 0;
    // A phosphate's one open oxygen may balance a quaternary nitrogen of its own ester groups
    // (the inner salt of a phosphocholine), cited as the group's ammonio prefix.
    const int innerCation = positive == 0 && centre.anionic == 1 && ElementOf(mol, centre.atom) == 15 &&
            centre.carbon < 0 && centre.nitrogen < 0 && centre.halogens.empty() && centre.cyanide < 0 &&
            centre.isoNitrogen < 0
        ? InnerSaltAmmonium(mol, centre)
        : -1;
    if (innerCation >= 0)
        ++positive;
    // A sulfamate beside charges other than its metal or ammonium ions is the salt roads'.
    if (ElementOf(mol, centre.atom) == 16 && centre.nitrogen >= 0 && positive != centre.anionic)
        return false;
    if (positive != centre.anionic && !anionOfSalt) {
        // Charges that balance in the molecule but not on the acid sit in its groups.
        int total = 0;
        for (int a = 0; a < mol.GetNA(); ++a)
            total += ChargeOf(mol, a);
        ThrowSNUnsupported(total == 0 && positive > centre.anionic ? kChargedGroup : kUnbalancedCharges);
    }

    SNNamedObject root(mol, &mol, nullptr);
    // Labels in the ester and carbon groups are cited in the groups' words ("(hydroxy-17O)").
    std::optional<SNIsotopeDescriptorsCited> labelsCited;
    std::optional<SNSubstituentIsotopesCited> groupLabelsCited;
    if (!GetNonStandardIsotopes(mol, 0).IsEmpty()) {
        labelsCited.emplace(root);
        groupLabelsCited.emplace();
    }
    covered += acid;
    // A sulfur acid with every acid oxygen esterified (a sulfate diester, a sulfamate) outranks
    // carboxamides, hydrazides, carbamates and nitriles, not carboxylic esters: their prefixes
    // stand in its ester groups ("4-carbamoylphenyl sulfamate").
    const bool sulfurFullEster = ElementOf(mol, centre.atom) == 16 && centre.hydroxy + centre.anionic == 0;
    // Nitriles rank below the phosphorus acids and their esters, and below a sulfur acid that
    // keeps an acid hydrogen or its anion: cyano prefixes of the groups ("2-cyanoethyl hydrogen
    // sulfate").
    const bool nitriles = ElementOf(mol, centre.atom) == 15 || sulfurFullEster || centre.hydroxy + centre.anionic > 0;
    std::vector<std::string> esters;
    std::set<std::string> compound;
    for (int o : centre.esterOxygens) {
        const int carbon = EsterCarbon(mol, centre.atom, o);
        const vrSet group = vrPath_AA(mol, carbon, acid);
        // Hydroxy groups rank below the phosphorus acids and their esters: prefixes of the ester
        // group ("2,3-dihydroxypropyl dihydrogen phosphate"). Carboxylic esters and amides rank
        // below any of these acids that keeps an acid hydrogen or anionic oxygen.
        const bool phosphorus = ElementOf(mol, centre.atom) == 15;
        vrSet plain = phosphorus || sulfurFullEster ? WithoutChainSulfides(mol, group) : group;
        if (innerCation >= 0)
            plain.SetMem(innerCation, false);
        // Sulfonyl halides rank below the esters: halosulfonyl prefixes of the ester groups; so do
        // sulfonate esters below the acids (sulfonyloxy prefixes).
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            if (SNIsSulfonylHalideAtom(mol, a) ||
                (centre.hydroxy > 0 && (ElementOf(mol, centre.atom) == 15 || centre.nitrogen < 0) &&
                 SNIsSulfonateEsterAtom(mol, a)))
                plain.SetMem(a, false);
        // A phosphorus acid with every acid oxygen esterified outranks sulfonamides, which are
        // prefixes of its ester groups ("4-((benzenesulfonyl)amino)phenyl diethyl phosphate").
        for (int a = group.NextMem(-1); phosphorus && centre.hydroxy + centre.anionic == 0 && a >= 0;
             a = group.NextMem(a))
            if (IsCarbonSulfonamideAtom(mol, a))
                plain.SetMem(a, false);
        if (group.Intersects(covered))
            ThrowSNUnsupported(kUnsupported);
        if (!IsPlainGroup(mol, plain, false, nitriles, ElementOf(mol, centre.atom) == 16, phosphorus,
                          centre.hydroxy + centre.anionic > 0, sulfurFullEster)) {
            // A sulfamate's group of other kinds is the general road's, which says what stops it.
            if (!phosphorus && centre.nitrogen >= 0)
                return false;
            if (!PhosphorusGroupBelowCentre(mol, centre.atom, group, o))
                RefuseGroup(mol, plain);
        }
        covered += group;
        bool substituted = false;
        esters.push_back(innerCation >= 0 && group.IsMem(innerCation)
                             ? InnerAmmonioEsterGroupName(mol, carbon, acid, o, innerCation)
                             : GroupName(root, mol, carbon, acid, o, &substituted));
        if (substituted)
            compound.insert(esters.back());
    }

    // A phosphane or arsane oxide is no acid: a carboxylic acid or ester in its carbon groups is
    // the molecule's senior group, named on another road (which says what stops it there).
    if ((ElementOf(mol, centre.atom) == 15 || ElementOf(mol, centre.atom) == 33) && centre.carbon >= 0 &&
        centre.moreCarbons.size() == 2 && (SNHasFreeCarboxylicAcid(mol) || !SNCarboxylicEsterOxygens(mol).IsEmpty()))
        return false;
    // A carbon group on the centre is a prefix of the acid word ("phenylphosphonic acid"); groups
    // on the amide nitrogen take the italic N-locant.
    std::string prefix;
    int hydrazide = -1;  // the second nitrogen of a phosphorohydrazidate
    // So they do below the salts of sulfamic acid ("sodium N-(2-acetamidoethyl)sulfamate").
    const bool juniorDerivatives =
        (ElementOf(mol, centre.atom) == 15 || centre.nitrogen >= 0) && centre.hydroxy + centre.anionic > 0;
    // A group from `start` up to `barrier`, on the centre or on an amide nitrogen: it shares no
    // atom with the groups taken before, and is refused where it holds what its word cannot cite.
    const auto claimGroup = [&](int start, const vrSet& barrier, bool onCentre) {
        const vrSet group = vrPath_AA(mol, start, barrier);
        if (group.Intersects(covered))
            ThrowSNUnsupported(kUnsupported);
        if (!IsPlainGroup(mol, group, onCentre, nitriles, false, !onCentre, juniorDerivatives) &&
            !PhosphorusGroupBelowCentre(mol, centre.atom, group, -1))
            RefuseGroup(mol, group);
        covered += group;
    };
    if (centre.carbon >= 0) {
        claimGroup(centre.carbon, acid, true);
        bool compound = false;
        const std::string word = GroupName(root, mol, centre.carbon, acid, centre.atom, &compound);
        prefix = compound || NeedsMarks(word) ? Enclosed(word) : word;
        // Several carbon groups on phosphorus: alike ones are cited with one multiplier, unlike
        // ones in alphanumerical order ("methyl(morpholin-4-ylmethyl)phosphinic acid").
        std::vector<std::pair<std::string, bool>> unlike{{word, compound}};
        bool alike = true;
        for (int c : centre.moreCarbons) {
            claimGroup(c, acid, true);
            bool moreCompound = false;
            unlike.emplace_back(GroupName(root, mol, c, acid, centre.atom, &moreCompound), moreCompound);
            alike = alike && unlike.back().first == word;
        }
        if (!alike)
            prefix = SNCitedGroupWords(unlike);
        else if (!centre.moreCarbons.empty()) {
            const int count = 1 + static_cast<int>(centre.moreCarbons.size());
            prefix = compound || MultipliedNeedsMarks(word, count) ? GetKisMultiplicityPrefix(count) + Enclosed(word)
                                                                   : GetMultiplicityPrefix(count, false) + word;
        }
    } else if (centre.hypohalite >= 0) {
        const int x = HypohaliteHalogen(mol, centre.atom, centre.hypohalite);
        covered.SetMem(centre.hypohalite);
        covered.SetMem(x);
        prefix = std::string("(") + GetHalogenSubstitutionName(ElementOf(mol, x)) + "oxy)";
    } else if (centre.nitrogen >= 0) {
        // The groups on one nitrogen, named from the atoms next to it up to the barrier; a
        // doubly bonded carbon is an ylidene group.
        const auto nitrogenGroupWords = [&](int n, const vrSet& barrier, int skip) {
            std::vector<std::string> words;
            for (int k = 0; k < vrNatch(mol, n); ++k) {
                const int x = vrAatch(mol, n, k);
                if (x == skip || ElementOf(mol, x) == 1)
                    continue;
                const int order = SNBondOrder(mol, vrBatch(mol, n, k));
                if (ElementOf(mol, x) != 6 || order > (n == centre.nitrogen ? 1 : 2))
                    ThrowSNUnsupported(ElementOf(mol, centre.atom) == 16
                                           ? "a heteroatom on the amide nitrogen of a sulfur acid"
                                           : "a heteroatom on the amide nitrogen of a phosphorus acid");
                claimGroup(x, barrier, false);
                bool compound = false;
                const std::string word = GroupName(root, mol, x, barrier, n, &compound);
                // Marks keep a compound group apart from the word it stands before.
                words.push_back(compound && !NeedsMarks(word) ? "(" + word + ")" : word);
            }
            return words;
        };
        // A second nitrogen on the amide nitrogen makes the acid's hydrazide: its groups take
        // the letter N' ("N'-(propan-2-ylidene)phosphorohydrazidate"); the first keeps none then.
        for (int k = 0; k < vrNatch(mol, centre.nitrogen) && ElementOf(mol, centre.atom) == 15; ++k)
            if (const int x = vrAatch(mol, centre.nitrogen, k); ElementOf(mol, x) == 7 && hydrazide < 0 &&
                ChargeOf(mol, x) == 0 && !vrIsAtomInRing(mol, x) &&
                SNBondOrder(mol, vrBatch(mol, centre.nitrogen, k)) == 1)
                hydrazide = x;
        std::vector<std::string> words;
        std::string letter = "<i>N</i>";
        if (hydrazide >= 0) {
            vrSet barrier = acid;
            barrier.SetMem(hydrazide);
            covered.SetMem(hydrazide);
            for (int k = 0; k < vrNatch(mol, centre.nitrogen); ++k)
                if (const int x = vrAatch(mol, centre.nitrogen, k);
                    x != centre.atom && x != hydrazide && ElementOf(mol, x) != 1)
                    ThrowSNUnsupported("a heteroatom on the amide nitrogen of a phosphorus acid");
            words = nitrogenGroupWords(hydrazide, barrier, centre.nitrogen);
            letter += "'";
        } else {
            words = nitrogenGroupWords(centre.nitrogen, acid, centre.atom);
        }
        std::map<std::pair<std::string, std::string>, int> counts;
        for (const std::string& w : words)
            ++counts[{SNLettersOfCompoundPrefix(w), w}];
        for (const auto& [key, count] : counts) {
            const std::string& word = key.second;
            std::string locants;
            for (int i = 0; i < count; ++i)
                locants += std::string(i ? "," : "") + letter;
            const std::string multiplier = count == 1 ? std::string()
                : NeedsMarks(word)                    ? GetKisMultiplicityPrefix(count)
                                                      : GetMultiplicityPrefix(count, false);
            const bool marked = word.front() == '(' && word.back() == ')';
            const std::string cited = !marked && NeedsMarks(word) ? Enclosed(word) : word;
            prefix += (prefix.empty() ? "" : "-") + locants + "-" + multiplier + cited;
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!covered.IsMem(a) && ElementOf(mol, a) != 1)
            ThrowSNUnsupported(kUnsupported);

    // A stereogenic phosphorus beside other stereo elements: its descriptor stands before the acid
    // part, the groups' words citing their own ("ethyl (R)-[(S)-...methyl](phenyl)phosphinate").
    // Alone it is cited in front of the whole name by the general road.
    const std::string marker = SNPhosphorusCentreMarker(root, mol, centre.atom);
    const int e = ElementOf(mol, centre.atom);
    bool lower = false;
    const size_t carbons = (centre.carbon >= 0 ? 1 : 0) + centre.moreCarbons.size();
    // Three carbon groups and the oxo atom leave no acid: an oxide of the hydride.
    if ((e == 15 || e == 33) && carbons == 3) {
        name = marker + prefix + (e == 15 ? "phosphane " : "arsane ") + (centre.thioxo ? "sulfide" : "oxide");
        return true;
    }
    // Phosphorohalidic and sulfurohalidic acids: "phosphorochloridic acid", "phosphorodifluoridic
    // acid", "sulfurofluoridic acid".
    std::string halide;
    if (!centre.halogens.empty()) {
        const int x = ElementOf(mol, centre.halogens[0]);
        halide = std::string("o") + (centre.halogens.size() == 2 ? "di" : "") +
            (x == 9        ? "fluorid"
                 : x == 17 ? "chlorid"
                 : x == 35 ? "bromid"
                           : "iodid");
    }
    // A cyanide on phosphorus is a pseudohalide: "phosphorocyanidate", and beside the amide
    // nitrogen "phosphoramidocyanidate".
    if (centre.cyanide >= 0)
        halide = centre.nitrogen >= 0 ? "amidocyanid" : "ocyanid";
    // The isocyanates: the stem's vowel goes before the infix's ("phosphorisothiocyanatidate").
    if (centre.isoNitrogen >= 0)
        halide =
            IsoPseudohalideOnCentre(mol, centre.isoNitrogen, centre.atom) == 16 ? "isothiocyanatid" : "isocyanatid";
    // The halides and the amide nitrogen replace an oxygen of phosphoric acid: their own words.
    const bool sulfamic = e == 16 && centre.nitrogen >= 0;
    const std::string stem = !halide.empty() ? (e == 16 ? "sulfur" : "phosphor") + halide
        : hydrazide >= 0                     ? "phosphorohydrazid"
        : sulfamic                           ? InorganicAcidStem(mol, centre.atom, lower, centre.nitrogen)
        : centre.nitrogen >= 0               ? "phosphoramid"
                                             : InorganicAcidStem(mol, centre.atom, lower, -1, centre.hypohalite);
    // The reader knows the hydrazide's anion word only.
    if (hydrazide >= 0 && esters.empty() && cations.empty())
        ThrowSNUnsupported(kUnsupported);
    // The acids without the oxo atom: sulfurous, phosphorous and phosphonous acids.
    if (esters.empty() && cations.empty()) {
        if (!CentreOxygenLabels(mol, centre.atom, acid).empty())
            ThrowSNUnsupported(kUnsupported);
        name = marker + prefix + stem + (lower ? "ous acid" : "ic acid");
        return true;
    }
    // Cations first, then the ester groups, then the acid hydrogens; the anion word last.
    const std::string words = WordsBeforeAnion(cations, esters, centre.hydroxy, compound);
    const std::string anion = (e == 16 && halide.empty() && !sulfamic ? std::string("sulf")
                                   : stem == "phosphor"               ? std::string("phosph")
                                                                      : stem) +
        (lower ? "ite" : "ate");
    name = words + " " + marker + prefix + anion + CentreOxygenLabels(mol, centre.atom, acid);
    return true;
}
