// Sulfonic and sulfinic acids and their unsubstituted amides on a carbon parent
// ("methanesulfonic acid", "4-aminobenzene-1-sulfonamide"). The acid group is senior to every
// group allowed beside it here (hydroxy, amines, ethers, nitro, halogens), so each sulfur group is put
// back as a hydroxy group, the copy is named as an alcohol by the assembly, and the "ol" ending
// becomes the sulfur suffix: the copy numbers exactly as the acid would.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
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
#include "sn_unitSeniority.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrFragInfo.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::EndsWith;
using snatoms::HeavyNeighbourCount;
using snatoms::HydrogenCount;
using snatoms::IsSulfonylOnNitrogen;

// What stops this road, for the refusal text.
const char* const kUnsupported = "a sulfonic, sulfinic or sulfuric acid group in this arrangement";
const char* const kThiolUnsupported = "a thiol or thiolate group in this arrangement";

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53; }

// A nitro nitrogen on carbon, drawn charged or with two double bonds, with its two oxygens.
bool IsNitro(const vrMolecule& mol, int n, vrSet* oxygens = nullptr)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
        return false;
    int carbons = 0, oxo = 0;
    vrSet found;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        const int charge = mol.GetAtom(x)->GetCharge();
        if (ElementOf(mol, x) == 6 && order == 1) {
            ++carbons;
        } else if (ElementOf(mol, x) == 8 && HeavyNeighbourCount(mol, x) == 1 &&
                   ((order == 2 && charge == 0) || (order == 1 && charge == -1))) {
            ++oxo;
            found.SetMem(x);
        } else {
            return false;
        }
    }
    const int charge = mol.GetAtom(n)->GetCharge();
    const bool drawn = (charge == 1 && vrValence(mol, n) == 4) || (charge == 0 && vrValence(mol, n) == 5);
    if (oxygens)
        *oxygens = found;
    return carbons == 1 && oxo == 2 && drawn;
}

// An open-chain sulfide sulfur between two carbons: a sulfanyl prefix wherever it stands.
bool IsSulfideSulfur(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 2 ||
        vrValence(mol, s) != 2)
        return false;
    for (int k = 0; k < 2; ++k)
        if (ElementOf(mol, vrAatch(mol, s, k)) != 6 || SNBondOrder(mol, vrBatch(mol, s, k)) != 1)
            return false;
    return true;
}

// While set, ring sulfurs let the sulfo-prefix copy name the acids: the rings name them
// ("benzothiazole"), never the stand-in's "sulfanyl". Set only where no other road named them.
thread_local bool g_ringSulfursBesideSulfo = false;

class RingSulfursBesideSulfo {
public:
    RingSulfursBesideSulfo()
        : before(g_ringSulfursBesideSulfo)
    {
        g_ringSulfursBesideSulfo = true;
    }
    ~RingSulfursBesideSulfo() { g_ringSulfursBesideSulfo = before; }
    RingSulfursBesideSulfo(const RingSulfursBesideSulfo&) = delete;
    RingSulfursBesideSulfo& operator=(const RingSulfursBesideSulfo&) = delete;

private:
    const bool before;
};

struct SulfurGroup {
    int sulfur = -1;
    int oxo = 0;  // 2 sulfonic, 1 sulfinic
    bool amide = false;
    bool hydrazide = false;  // an NH-NH2 on the sulfur
    int halogen = 0;  // the element of a sulfonyl or sulfinyl halide
    int esterCarbon = -1;  // the carbon on the oxygen of a sulfonate ester, or its oxime nitrogen
    bool oximeEster = false;  // an oxime's nitrogen in place of that carbon
    bool anion = false;  // the oxygen of a sulfonate anion
    int link = -1;  // the singly bonded arm
    bool substituted = false;  // an amide nitrogen with carbon groups
    vrSet extra;  // the oxo atoms and the hydroxy or amino atom
};

// A sulfur on one carbon, with one or two oxo atoms and one hydroxy or NH2, all uncharged.
// A nitroso group N=O outside rings on the amide nitrogen `link`: an N-prefix ("N-nitroso").
bool IsNitrosoOnSulfonamide(const vrMolecule& mol, int link, int x)
{
    if (ElementOf(mol, x) != 7 || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, link, x)) != 1 || HeavyNeighbourCount(mol, x) != 2)
        return false;
    const int o = vrOtherAtom(mol, x, link, nullptr);
    return o >= 0 && ElementOf(mol, o) == 8 && HeavyNeighbourCount(mol, o) == 1 && mol.GetAtom(o)->GetCharge() == 0 &&
        SNBondOrder(mol, SNFindBond(mol, x, o)) == 2;
}

// A cyano group C#N outside rings on the amide nitrogen `link`: an N-prefix ("N-cyano").
bool IsCyanoOnSulfonamide(const vrMolecule& mol, int link, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, link, c)) != 1 || HeavyNeighbourCount(mol, c) != 2)
        return false;
    const int n = vrOtherAtom(mol, c, link, nullptr);
    return n >= 0 && ElementOf(mol, n) == 7 && HeavyNeighbourCount(mol, n) == 1 && mol.GetAtom(n)->GetCharge() == 0 &&
        SNBondOrder(mol, SNFindBond(mol, c, n)) == 3;
}

// The pseudohalide codes of an azide and a cyanide group in SulfurGroup::halogen.
constexpr int kAzideGroup = 7;
constexpr int kCyanideGroup = 6;

// A nitrile carbon C#N on the sulfur, outside rings: an acid pseudohalide ("sulfonyl cyanide").
bool IsCyanideOnSulfur(const vrMolecule& mol, int s, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, s, c)) != 1)
        return false;
    const int n = vrOtherAtom(mol, c, s, nullptr);
    return n >= 0 && ElementOf(mol, n) == 7 && vrNatch(mol, n) == 1 && mol.GetAtom(n)->GetCharge() == 0 &&
        SNBondOrder(mol, SNFindBond(mol, c, n)) == 3;
}

// An azide N=N+=N- (or N=N#N) on the sulfur `s` through its nitrogen `n`, outside rings: its three
// nitrogens join `atoms`.
bool IsAzideOnSulfur(const vrMolecule& mol, int s, int n, vrSet& atoms)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        HeavyNeighbourCount(mol, n) != 2 || HydrogenCount(mol, n) != 0)
        return false;
    const int middle = vrOtherAtom(mol, n, s, nullptr);
    if (middle < 0 || ElementOf(mol, middle) != 7 || HeavyNeighbourCount(mol, middle) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, n, middle)) != 2)
        return false;
    const int end = vrOtherAtom(mol, middle, n, nullptr);
    if (end < 0 || ElementOf(mol, end) != 7 || HeavyNeighbourCount(mol, end) != 1 || HydrogenCount(mol, end) != 0)
        return false;
    const int order = SNBondOrder(mol, SNFindBond(mol, middle, end));
    const int charges = mol.GetAtom(middle)->GetCharge() * 10 + mol.GetAtom(end)->GetCharge();
    if (!((order == 2 && charges == 10 - 1) || (order == 3 && charges == 0)))
        return false;
    atoms.SetMem(n);
    atoms.SetMem(middle);
    atoms.SetMem(end);
    return true;
}

// An oxime's nitrogen on the ester oxygen `o`: open-chain, uncharged, its other bond double to a
// carbon ("(propan-2-ylidene)amino methanesulfonate").
bool IsSulfonateOximeNitrogen(const vrMolecule& mol, int n, int o)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, n, o)) != 1)
        return false;
    const int c = vrOtherAtom(mol, n, o, nullptr);
    return c >= 0 && ElementOf(mol, c) == 6 && SNBondOrder(mol, SNFindBond(mol, n, c)) == 2;
}

// Whether the group from the ring atom `start`, beyond `from`, holds an atom of four ring bonds (a
// spiro union), whose yl group's name the reader does not read back.
bool RingGroupHoldsSpiroAtom(const vrMolecule& mol, int start, int from)
{
    vrSet stop;
    stop.SetMem(from);
    const vrSet group = vrPath_AA(mol, start, stop);
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        int ringBonds = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            ringBonds += vrIsBondInRing(mol, vrBatch(mol, a, k)) ? 1 : 0;
        if (ringBonds >= 4)
            return true;
    }
    return false;
}

// The carbon of a sulfonyl imine C=N-SO2 on the nitrogen `n`: a ring carbon, or an open-chain
// one with carbons and hydrogen only beside the nitrogen.
bool IsSulfonylimineCarbon(const vrMolecule& mol, int c, int n)
{
    if (ElementOf(mol, c) != 6)
        return false;
    if (vrIsAtomInRing(mol, c))
        return true;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int y = vrAatch(mol, c, k); y != n && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
            return false;
    return true;
}

// A sulfide sulfur outside rings between the amide nitrogen `link` and a carbon: its
// "(phenylsulfanyl)" N-prefix.
bool IsSulfanylOnAmideNitrogen(const vrMolecule& mol, int link, int y)
{
    if (ElementOf(mol, y) != 16 || vrIsAtomInRing(mol, y) || mol.GetAtom(y)->GetCharge() != 0 || vrNatch(mol, y) != 2 ||
        vrValence(mol, y) != 2 || SNBondOrder(mol, SNFindBond(mol, link, y)) != 1)
        return false;
    const int c = vrOtherAtom(mol, y, link, nullptr);
    return c >= 0 && ElementOf(mol, c) == 6 && SNBondOrder(mol, SNFindBond(mol, y, c)) == 1;
}

bool ReadSulfurGroup(const vrMolecule& mol, int s, SulfurGroup& group)
{
    if (ElementOf(mol, s) != 16 || mol.GetAtom(s)->GetCharge() != 0 || vrIsAtomInRing(mol, s))
        return false;
    int carbons = 0, link = -1;
    group = SulfurGroup();
    group.sulfur = s;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        const int ex = ElementOf(mol, x);
        if (ex == 1)
            return false;
        const bool lone = HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0;
        if (IsCyanideOnSulfur(mol, s, x)) {
            // The acid's pseudohalide, never its parent: two of them make another acid's.
            if (link >= 0)
                return false;
            link = x;
            group.halogen = kCyanideGroup;
            group.extra.SetMem(x);
            group.extra.SetMem(vrOtherAtom(mol, x, s, nullptr));
        } else if (ex == 6 && order == 1) {
            ++carbons;
        } else if (ex == 8 && order == 2 && lone) {
            ++group.oxo;
            group.extra.SetMem(x);
        } else if (ex == 8 && order == 1 && link < 0 && HeavyNeighbourCount(mol, x) == 1 &&
                   mol.GetAtom(x)->GetCharge() == -1) {
            link = x;
            group.anion = true;
            group.extra.SetMem(x);
        } else if (ex == 8 && order == 1 && link < 0 && HeavyNeighbourCount(mol, x) == 2 &&
                   mol.GetAtom(x)->GetCharge() == 0) {
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                if (y != s && ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1)
                    group.esterCarbon = y;
                // An oxime's nitrogen: the ester's group is its ylideneamino group.
                if (y != s && IsSulfonateOximeNitrogen(mol, y, x)) {
                    group.esterCarbon = y;
                    group.oximeEster = true;
                }
            }
            if (group.esterCarbon < 0)
                return false;
            link = x;
            group.extra.SetMem(x);
        } else if (ex == 7 && order == 1 && link < 0 && IsAzideOnSulfur(mol, s, x, group.extra)) {
            // An acid pseudohalide: "sulfonyl azide".
            link = x;
            group.halogen = kAzideGroup;
        } else if (ex == 7 && order == 1 && link < 0 && HydrogenCount(mol, x) == 1 && !vrIsAtomInRing(mol, x) &&
                   mol.GetAtom(x)->GetCharge() == 0 && HeavyNeighbourCount(mol, x) == 2 && [&] {
                       // The hydrazide's far NH2.
                       for (int j = 0; j < vrNatch(mol, x); ++j)
                           if (const int y = vrAatch(mol, x, j); y != s && ElementOf(mol, y) == 7)
                               return HydrogenCount(mol, y) == 2 && HeavyNeighbourCount(mol, y) == 1 &&
                                   mol.GetAtom(y)->GetCharge() == 0 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1;
                       return false;
                   }()) {
            link = x;
            group.hydrazide = true;
            group.extra.SetMem(x);
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (const int y = vrAatch(mol, x, j); y != s && ElementOf(mol, y) == 7)
                    group.extra.SetMem(y);
        } else if (ex == 7 && order == 1 && link < 0 && HydrogenCount(mol, x) < 2 && !vrIsAtomInRing(mol, x) &&
                   mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3) {
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                // Halogens on the nitrogen are N-prefixes too ("N,N-dichloro...sulfonamide"); so
                // is the ylidene group of a carbon on a double bond, the nitrogen's only group
                // ("N-(3-phenylthiazolidin-2-ylidene)"). An open-chain carbon with heteroatoms
                // there makes an amidine or imidate, senior to the sulfonamide.
                const bool single = SNBondOrder(mol, vrBatch(mol, x, j)) == 1 ||
                    (SNBondOrder(mol, vrBatch(mol, x, j)) == 2 && HeavyNeighbourCount(mol, x) == 2 &&
                     mol.GetAtom(y)->GetCharge() == 0 && IsSulfonylimineCarbon(mol, y, x));
                // A ring nitrogen there is its ring's yl group ("N-(morpholin-4-yl)"), on rings
                // without spiro atoms.
                const bool ringNitrogen = ElementOf(mol, y) == 7 && SNBondOrder(mol, vrBatch(mol, x, j)) == 1 &&
                    vrIsAtomInRing(mol, y) && IsParentHeteroatom(mol, y) && mol.GetAtom(y)->GetCharge() == 0 &&
                    vrValence(mol, y) == 3 && HydrogenCount(mol, y) == 0 && !RingGroupHoldsSpiroAtom(mol, y, x);
                if (y != s && ElementOf(mol, y) != 1 && (ElementOf(mol, y) != 6 || !single) &&
                    !(IsHalogen(ElementOf(mol, y)) && single && mol.GetAtom(y)->GetCharge() == 0) &&
                    !IsNitrosoOnSulfonamide(mol, x, y) && !ringNitrogen && !IsSulfanylOnAmideNitrogen(mol, x, y))
                    return false;
            }
            link = x;
            group.amide = group.substituted = true;
            group.extra.SetMem(x);
        } else if (order == 1 && lone && link < 0 &&
                   ((ex == 8 && HydrogenCount(mol, x) == 1) || (ex == 7 && HydrogenCount(mol, x) == 2) ||
                    IsHalogen(ex))) {
            link = x;
            group.amide = ex == 7;
            group.halogen = IsHalogen(ex) ? ex : 0;
            group.extra.SetMem(x);
        } else {
            return false;
        }
    }
    group.link = link;
    if (group.halogen == kCyanideGroup && group.oxo != 2)
        return false;
    return carbons == 1 && link >= 0 && (group.oxo == 1 || group.oxo == 2);
}

// An imine nitrogen outside rings, =N- between a carbon that carries only carbons and hydrogens
// and a carbon or ring nitrogen: an ylideneamino prefix ("(cyclohexylideneamino)"), junior to
// alcohols and thiols. A heteroatom on the imine's carbon would make an amidine, imidate or
// hydrazone, which outrank them.
bool IsPlainImineNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        vrValence(mol, n) != 3 || HeavyNeighbourCount(mol, n) != 2)
        return false;
    int carbon = -1, other = -1;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        if (ElementOf(mol, x) == 1)
            continue;
        if (order == 2 && ElementOf(mol, x) == 6 && carbon < 0)
            carbon = x;
        else if (order == 1 &&
                 (ElementOf(mol, x) == 6 ||
                  (ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x))))
            other = x;
        else
            return false;
    }
    if (carbon < 0 || other < 0 || mol.GetAtom(carbon)->GetCharge() != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (const int y = vrAatch(mol, carbon, k); y != n && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
            return false;
    return true;
}

// Atoms beside the sulfur groups may only be those that stay prefixes of an alcohol: amines,
// imines, ethers, sulfides, disulfides, sulfoxides and sulfones between carbons, nitro groups,
// halogens, and azo and hydrazine units on carbon. Imines only where asked: the sulfonic acids
// beside them take another road, which keeps their retained ylidene words.
bool OnlyJuniorGroups(const vrMolecule& mol, const vrSet& taken, bool imines = false, int* stopper = nullptr)
{
    vrSet nitroOxygens;
    for (int a = 0; a < mol.GetNA(); ++a) {
        vrSet oxygens;
        if (IsNitro(mol, a, &oxygens))
            nitroOxygens += oxygens;
        // An S-nitroso group is its nitrososulfanyl prefix.
        if (const int s = SNNitrososulfanylSulfur(mol, a); s >= 0) {
            nitroOxygens += vrAlpha_AA(mol, a);
            nitroOxygens.SetMem(a);
        }
        if (ElementOf(mol, a) != 16 || taken.IsMem(a) || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
            continue;
        // The oxo atoms of a sulfinyl or sulfonyl link go with it.
        int carbons = 0;
        oxygens = vrSet();
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
            else if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                oxygens.SetMem(x);
            else
                carbons = -9;
        }
        if (carbons == 2 && (oxygens.Count() == 1 || oxygens.Count() == 2)) {
            nitroOxygens += oxygens;
            nitroOxygens.SetMem(a);
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (nitroOxygens.IsMem(a) || IsNitro(mol, a) || IsSulfideSulfur(mol, a) || SNIsDisulfideSulfur(mol, a))
            continue;
        if (taken.IsMem(a))
            continue;
        const vrAtom* atom = mol.GetAtom(a);
        const int e = atom->GetElement();
        if (e == 1 || e == 6 || e == 9 || e == 17 || e == 35 || e == 53 || IsParentHeteroatom(mol, a))
            continue;
        bool ok = false;
        if (e == 7 &&
            (SNDiazenePartner(mol, a) >= 0 || SNHydrazinePartner(mol, a) >= 0 || SNTriazeneMiddle(mol, a) >= 0 ||
             (imines && IsPlainImineNitrogen(mol, a)))) {
            ok = true;
        } else if (e == 7 && atom->GetCharge() == 0) {
            // An amine nitrogen: carbons on single bonds only.
            ok = vrValence(mol, a) == 3;
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                ok = ok && (ElementOf(mol, x) == 6 || ElementOf(mol, x) == 1) &&
                    SNBondOrder(mol, vrBatch(mol, a, k)) == 1;
            }
        } else if (e == 8 && atom->GetCharge() == 0 && HeavyNeighbourCount(mol, a) == 2) {
            // An ether oxygen between carbons that carry no other oxygen.
            ok = true;
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int c = vrAatch(mol, a, k);
                ok = ok && ElementOf(mol, c) == 6;
                for (int j = 0; ok && j < vrNatch(mol, c); ++j) {
                    const int y = vrAatch(mol, c, j);
                    ok = y == a || (ElementOf(mol, y) != 8 && ElementOf(mol, y) != 7) || IsParentHeteroatom(mol, y);
                }
            }
        }
        if (!ok) {
            if (stopper)
                *stopper = a;
            return false;
        }
    }
    return true;
}

// The refusal for an atom of a group that the sulfur acid road takes no prefix for beside the
// acid: the atom's charge, the other kind of sulfur group it belongs to, or its own group.
[[noreturn]] void RefuseBesideSulfurAcid(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    bool onSulfur = e == 16, onPhosphorus = e == 15, doubled = false, onCarbonyl = false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        onSulfur = onSulfur || ElementOf(mol, x) == 16;
        onPhosphorus = onPhosphorus || ElementOf(mol, x) == 15;
        doubled = doubled || SNBondOrder(mol, vrBatch(mol, a, k)) == 2;
        for (int j = 0; ElementOf(mol, x) == 6 && j < vrNatch(mol, x); ++j)
            onCarbonyl = onCarbonyl ||
                (vrAatch(mol, x, j) != a && ElementOf(mol, vrAatch(mol, x, j)) == 8 &&
                 SNBondOrder(mol, vrBatch(mol, x, j)) == 2);
    }
    std::string what;
    if (mol.GetAtom(a)->GetCharge() != 0)
        what = "a charged " + GetElementName(e) + " atom";
    else if (onSulfur)
        what = "a sulfur group of another kind";
    else if (onPhosphorus)
        what = "a phosphorus acid, ester or amide group";
    else if (e == 8)
        what = doubled ? "a carbonyl group" : onCarbonyl ? "an ester or acid group" : "a hydroxy or ether oxygen";
    else if (e == 7)
        what = onCarbonyl ? "an amide group" : doubled ? "an imine nitrogen" : "a nitrogen group";
    else
        what = "a " + GetElementName(e) + " atom";
    ThrowSNUnsupported("a sulfonic, sulfinic or sulfuric acid group beside " + what + " in this arrangement");
}

// An atom of a group the sulfonamide outranks and its N-prefix names inside its own word: the
// oxygen of a ketone, of a hydroxy group or of an ether between carbons, a nitro group, a
// nitrile or an amine nitrogen. Acids and their derivatives, aldehydes and imines are not among
// them.
bool IsJuniorPrefixAtom(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    if (IsNitro(mol, a) || snatoms::IsChargedNitroAtom(mol, a))
        return true;
    if (mol.GetAtom(a)->GetCharge() != 0 || (e != 7 && e != 8))
        return false;
    // The carbons the atom sits on may carry no other heteroatom.
    auto plainCarbon = [&](int c) {
        if (ElementOf(mol, c) != 6)
            return false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            if (y != a && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1 && !IsHalogen(ElementOf(mol, y)) &&
                !IsParentHeteroatom(mol, y))
                return false;
        }
        return true;
    };
    int heavy = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (ElementOf(mol, x) == 1)
            continue;
        ++heavy;
        if (!plainCarbon(x))
            return false;
        // A ketone's carbon has two carbons beside the oxygen; an aldehyde's is refused.
        if (e == 8 && order == 2 && (vrIsAtomInRing(mol, x) || HeavyNeighbourCount(mol, x) == 3))
            continue;
        if (e == 7 && order == 3)
            continue;
        if (order != 1)
            return false;
    }
    if (e == 8)
        return heavy >= 1 && heavy <= 2;
    return heavy >= 1 && vrValence(mol, a) == 3;
}

// Takes the locants at the end of a stem ("propan-1-" gives "-1-" and leaves "propan"); empty
// when the stem ends in none.
std::string SplitTrailingLocants(std::string& stem)
{
    if (!EndsWith(stem, "-"))
        return {};
    const size_t open = stem.rfind('-', stem.size() - 2);
    if (open == std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    std::string locants = stem.substr(open);
    stem.resize(open);
    return locants;
}

// The name of the alcohol copy with its "ol" ending turned into another suffix: the locants stay
// where they stand ("propan-1-", "benzene-1,4-di"), benzene's phenol stem comes back, and the "e"
// the hydride lost before the vowel of "ol" returns before a consonant.
std::string SuffixInPlaceOfOl(const std::string& alcoholName, size_t groups, const std::string& suffix)
{
    if (!EndsWith(alcoholName, "ol"))
        ThrowSNUnsupported(kUnsupported);
    std::string stem = alcoholName.substr(0, alcoholName.size() - 2);
    std::string multiplier;
    for (const char* m : {"tetra", "tri", "di"})
        if (EndsWith(stem, m) && groups > 1) {
            multiplier = m;
            stem.resize(stem.size() - multiplier.size());
            break;
        }
    if (groups > 1 && multiplier.empty())
        ThrowSNUnsupported(kUnsupported);
    std::string locants = SplitTrailingLocants(stem);
    if (EndsWith(stem, "phen") && locants.empty()) {
        // Benzene took the phenol stem; with prefixes beside it the suffix cites its locant.
        stem = stem.substr(0, stem.size() - 4) + "benzene";
        if (stem != "benzene")
            locants = "-1-";
    } else if (multiplier.empty() && !EndsWith(stem, "furan") && !EndsWith(stem, "pyran") && !EndsWith(stem, "]") &&
               !EndsWith(stem, ")") && !EndsWith(stem, "e")) {
        stem += "e";
    }
    return stem + locants + multiplier + suffix;
}

// A multiplicative name of a copy whose units each hold one group named by `ending` ("ol" of the
// alcohol copy, "aminium" of the cation copy), each unit's ending turned into the sulfur suffix
// and class word of one group by `unitSuffix`: "4,4'-oxydiphenol" gives
// "4,4'-oxydi(benzene-1-sulfonic acid)", "...bis(5-aminophenol)" gives
// "...bis(5-aminobenzene-1-sulfonic acid)". Empty where the name has no such form.
std::string MultipliedSuffixInPlace(const std::string& copyName, size_t groups, const std::string& ending,
                                    const std::string& suffix,
                                    std::string (*unitSuffix)(const std::string&, size_t, const std::string&))
{
    if (groups < 2)
        return {};
    const int count = static_cast<int>(groups);
    const std::string multiplier = GetMultiplicityPrefix(count, false);
    const std::string plain = multiplier + (ending == "ol" ? "phenol" : "benzenaminium");
    if (EndsWith(copyName, plain))
        return copyName.substr(0, copyName.size() - plain.size()) + multiplier + "(benzene-1-" + suffix + ")";
    if (!EndsWith(copyName, ending + ")"))
        return {};
    // The unit: the enclosed text the final mark closes, after the multiplier of the units.
    int depth = 0;
    size_t open = std::string::npos;
    for (size_t i = copyName.size(); i-- > 0 && open == std::string::npos;) {
        if (copyName[i] == ')')
            ++depth;
        else if (copyName[i] == '(' && --depth == 0)
            open = i;
    }
    if (open == std::string::npos)
        return {};
    const std::string head = copyName.substr(0, open);
    if (!EndsWith(head, multiplier) && !EndsWith(head, GetKisMultiplicityPrefix(count)))
        return {};
    const std::string unit = copyName.substr(open + 1, copyName.size() - open - 2);
    return head + "(" + unitSuffix(unit, 1, suffix) + ")";
}

bool OnlyGroupsJuniorToSulfurAcid(const vrMolecule& mol, const vrSet& taken, bool acid, bool ester = false,
                                  bool halide = false);

// Whether the alcohol part of a sulfonate ester holds only what its group names as prefixes,
// all junior to the ester: ring heteroatoms, ethers and acetals, hydroxy, oxo, amino, nitro and
// nitrile groups, sulfides, halogens. An acid or acid derivative there would be the principal
// group; other elements and peroxides are left refused.
bool IsImineNitrogenInGroup(const vrMolecule& mol, int a, bool viaOxygen = true);

bool EsterGroupHoldsJuniorGroupsOnly(const vrMolecule& mol, const vrSet& group, int link = -1,
                                     const vrSet* amideSulfurs = nullptr)
{
    // A C-nitroso group, C-N=O outside rings: a nitroso prefix.
    auto nitroso = [&](int n) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
            return false;
        int carbons = 0, oxo = 0;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            carbons += ElementOf(mol, x) == 6 && order == 1 ? 1 : 0;
            oxo += ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
                    mol.GetAtom(x)->GetCharge() == 0
                ? 1
                : 0;
        }
        return carbons == 1 && oxo == 1;
    };
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (e == 1 || e == 6 || IsHalogen(e) || IsNitro(mol, a) || IsSulfideSulfur(mol, a) || nitroso(a) ||
            (e == 8 && vrNatch(mol, a) == 1 && nitroso(vrAatch(mol, a, 0))))
            continue;
        if (e == 16 &&
            ((vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) || (amideSulfurs && amideSulfurs->IsMem(a))))
            continue;
        // A ring carbon's thioxo group ("2-sulfanylidene-2,3-dihydro-1,3-thiazol-5-yl") and an
        // oxime ether's nitrogen and oxygen ("(((methylidene)amino)oxy)"): the group's prefixes.
        if (e == 16 && vrNatch(mol, a) == 1 && mol.GetAtom(a)->GetCharge() == 0 &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
            vrIsAtomInRing(mol, vrAatch(mol, a, 0)))
            continue;
        if (IsImineNitrogenInGroup(mol, a) && [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (ElementOf(mol, vrAatch(mol, a, k)) == 8 || ElementOf(mol, a) == 8)
                        return true;
                return false;
            }())
            continue;
        if (snatoms::IsTrialkylsilylAtom(mol, a, true))
            continue;
        // A thiol on carbon and a sulfinyl or sulfonyl link between carbons, which the ester
        // outranks: sulfanyl and sulfonyl prefixes of the group.
        if (e == 16 && !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() == 0 && [&] {
                int carbons = 0, oxo = 0;
                for (int k = 0; k < vrNatch(mol, a); ++k) {
                    const int x = vrAatch(mol, a, k);
                    const int order = SNBondOrder(mol, vrBatch(mol, a, k));
                    if (ElementOf(mol, x) == 6 && order == 1)
                        ++carbons;
                    else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
                             mol.GetAtom(x)->GetCharge() == 0)
                        ++oxo;
                    else if (ElementOf(mol, x) != 1)
                        return false;
                }
                return (carbons == 1 && oxo == 0 && HydrogenCount(mol, a) == 1) ||
                    (carbons == 2 && (oxo == 1 || oxo == 2));
            }())
            continue;
        // A free oxime C=N-OH: the group's hydroxyimino prefix.
        auto oximeNitrogen = [&](int n) {
            if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
                HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
                return false;
            int carbon = 0, hydroxy = 0;
            for (int k = 0; k < vrNatch(mol, n); ++k) {
                const int x = vrAatch(mol, n, k);
                const int order = SNBondOrder(mol, vrBatch(mol, n, k));
                carbon += ElementOf(mol, x) == 6 && order == 2 ? 1 : 0;
                hydroxy += ElementOf(mol, x) == 8 && order == 1 && HeavyNeighbourCount(mol, x) == 1 &&
                        HydrogenCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0
                    ? 1
                    : 0;
            }
            return carbon == 1 && hydroxy == 1;
        };
        if (oximeNitrogen(a) || (e == 8 && HeavyNeighbourCount(mol, a) == 1 && [&] {
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (oximeNitrogen(vrAatch(mol, a, k)))
                        return true;
                return false;
            }()))
            continue;
        if (e != 7 && e != 8)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int x = vrAatch(mol, a, k);
                ElementOf(mol, x) == 8 && x != link && !(e == 7 && IsNitro(mol, a)) && !(e == 8 && IsNitro(mol, x)))
                return false;
    }
    vrSet others;
    others.FillRange(0, mol.GetNA() - 1);
    others -= group;
    return OnlyGroupsJuniorToSulfurAcid(mol, others, false, true);
}

// The polyol's group from `start`, with a free valence at each of its bonds to the ester oxygens
// `links` (`first` one of them, on `start`): "ethane-1,2-diyl", "oxybis(ethane-2,1-diyl)". Empty
// where it has no such name.
std::string SulfurEsterPolyolGroupName(const vrMolecule& mol, int start, const vrSet& links, int first)
{
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, start, links, SNFindBond(mol, start, first)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group || group->GetFreeValenceCount() != links.Count())
        return std::string();
    const std::string groupName = group->GetStructureName(false, nullptr, nullptr, nullptr);
    return groupName.empty() || groupName[0] == '%' ? std::string() : groupName;
}

// The kinds of word one sulfur acid group takes: the acid, its anion or ester, its halide or
// pseudohalide (the acyl word), its amide and hydrazide, and the acid as a prefix.
enum class SulfurWord { acid, ester, acyl, amide, hydrazide, prefix };

// The word of a sulfur group of that kind, from the acid syntax of the kind: the element stem
// and ending from the central sulfur and its arms ("sulfon" and "ic", "sulfin" and "ate"), then
// the kind's first word joined to the stem as the acid suffix joins it ("sulfonic acid",
// "sulfonate", "sulfonyl", "sulfinamide", "sulfonohydrazide"); the prefix is the acid's
// substituent root ("sulfo").
std::string SulfurAcidWord(const vrMolecule& mol, int sulfur, const vrSet& arms, SulfurWord kind)
{
    const molecularBaseType type = kind == SulfurWord::acid || kind == SulfurWord::prefix ? baseTypeChalcogenAcid
        : kind == SulfurWord::ester                                                       ? baseTypeChalcogenEster
        : kind == SulfurWord::acyl                                                        ? baseTypeChalcogenAcidHalide
                                                                                          : baseTypeChalcogenAmide;
    const auto* syntax = dynamic_cast<const SNFGAcid*>(StructName::Instance()->GetFunctionalGroupImpl(type));
    if (!syntax)
        ThrowSNUnsupported(kUnsupported);
    if (kind == SulfurWord::prefix) {
        const SNNamedObject whole(mol, &mol, nullptr);
        bool useYl = true;
        const std::string root =
            syntax->GetSubstituentRootName(whole, {SNFunctionalGroupMatch(sulfur, -1, arms)}, useYl);
        if (root.empty())
            ThrowSNUnsupported(kUnsupported);
        return root + (useYl ? "yl" : "");
    }
    std::string stem, ending;
    syntax->GetAcidNameOf(mol, SNFunctionalGroupMatch(sulfur, -1, arms), nullptr, stem, ending);
    if (stem.empty())
        ThrowSNUnsupported(kUnsupported);
    // The ester ending shortens "sulfur" as the analogue prefix does ("sulfate").
    if (kind == SulfurWord::ester && EndsWith(stem, "sulfur"))
        stem.resize(stem.size() - 2);
    // The acid and ester words end in the acid's ending, the others in the kind's class word.
    const std::string first = kind == SulfurWord::acid || kind == SulfurWord::ester ? ending
        : kind == SulfurWord::acyl                                                  ? "yl"
        : kind == SulfurWord::amide                                                 ? "amide"
                                                                                    : "hydrazide";
    // A consonant meets a consonant through "o" ("sulfonohydrazide").
    const bool linkO = std::strchr("aeiou", stem.back()) == nullptr && std::strchr("aeiouy", first[0]) == nullptr;
    return stem + (linkO ? "o" : "") + first + (kind == SulfurWord::acid ? " acid" : "");
}

std::string SulfurAcidWord(const vrMolecule& mol, const SulfurGroup& g, SulfurWord kind)
{
    return SulfurAcidWord(mol, g.sulfur, g.extra, kind);
}

// `name`, a name ending in the word of the group `g` of kind `from`, with that word turned into
// the group's word of kind `to` ("methanesulfonic acid" to "methanesulfonate"); false where
// the name does not end in it.
bool ReplaceSulfurAcidWord(const vrMolecule& mol, int sulfur, const vrSet& arms, SulfurWord from, SulfurWord to,
                           std::string& name)
{
    const std::string word = SulfurAcidWord(mol, sulfur, arms, from);
    if (!EndsWith(name, word))
        return false;
    name = name.substr(0, name.size() - word.size()) + SulfurAcidWord(mol, sulfur, arms, to);
    return true;
}

bool ReplaceSulfurAcidWord(const vrMolecule& mol, const SulfurGroup& g, SulfurWord from, SulfurWord to,
                           std::string& name)
{
    return ReplaceSulfurAcidWord(mol, g.sulfur, g.extra, from, to, name);
}

// A free sulfonic acid group S(=O)(=O)OH on the atom `on`: its sulfur, or -1.
int FreeSulfoSulfur(const vrMolecule& mol, int s, int on) { return SNIsSulfoGroupOn(mol, s, on) ? s : -1; }

// A nitrogen holding three free sulfonic acid groups and nothing else, the whole structure: one
// acid with its nitrogen is sulfamic acid, the parent (an acid group cannot be the parent hydride
// of another), the other two its sulfo prefixes ("N,N-disulfosulfamic acid"). False where the
// molecule is not of that form.
bool NameSulfoSulfamicAcid(const vrMolecule& mol, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    const int n = snatoms::LoneAtomOf(mol, 7);
    if (n < 0 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 3)
        return false;
    vrSet acid;
    for (int k = 0; k < 3; ++k) {
        const int s = FreeSulfoSulfur(mol, vrAatch(mol, n, k), n);
        if (s < 0 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return false;
        if (k == 0) {
            acid = vrAlpha_AA(mol, s);
            acid.SetMem(s);
        }
    }
    // The parent's word from its acid alone, the other sulfurs taken off its nitrogen; the prefix
    // word of the others from their own acid.
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> sulfamic = SNChangedCopy(mol, acid, {}, &toCopy);
    const int s = vrAatch(mol, n, 0);
    vrSet arms;
    for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a))
        if (a != s)
            arms.SetMem(toCopy[static_cast<size_t>(a)]);
    const int other = vrAatch(mol, n, 1);
    vrSet otherArms = vrAlpha_AA(mol, other);
    otherArms.SetMem(n, false);
    name = "<i>N</i>,<i>N</i>-" + GetMultiplicityPrefix(2, false) +
        SulfurAcidWord(mol, other, otherArms, SulfurWord::prefix) +
        SulfurAcidWord(*sulfamic, toCopy[static_cast<size_t>(s)], arms, SulfurWord::acid);
    return true;
}

// Alike hydrogen sulfate esters of one polyol, the sulfurs' only groups: the polyol's group, then
// the multiplied anion word ("ethane-1,2-diyl bis(hydrogen sulfate)",
// "azanediylbis(ethane-2,1-diyl) bis(hydrogen sulfate)"). False where the molecule is not of that
// form.
bool NamePolyolHydrogenSulfates(const vrMolecule& mol, std::string& name)
{
    vrSet links, acids;
    std::vector<int> carbons;
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (ElementOf(mol, s) != 16 || IsSulfideSulfur(mol, s))
            continue;
        if (mol.GetAtom(s)->GetCharge() != 0 || vrIsAtomInRing(mol, s) || vrNatch(mol, s) != 4)
            return false;
        int oxo = 0, hydroxy = 0, link = -1;
        for (int k = 0; k < 4; ++k) {
            const int o = vrAatch(mol, s, k);
            const int order = SNBondOrder(mol, vrBatch(mol, s, k));
            if (ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != 0)
                return false;
            if (order == 2 && HeavyNeighbourCount(mol, o) == 1)
                ++oxo;
            else if (order == 1 && HeavyNeighbourCount(mol, o) == 1 && HydrogenCount(mol, o) == 1)
                ++hydroxy;
            else if (order == 1 && HeavyNeighbourCount(mol, o) == 2 && link < 0)
                link = o;
            else
                return false;
        }
        const int c = link >= 0 ? vrOtherAtom(mol, link, s, nullptr) : -1;
        if (oxo != 2 || hydroxy != 1 || c < 0 || ElementOf(mol, c) != 6 ||
            SNBondOrder(mol, SNFindBond(mol, link, c)) != 1)
            return false;
        links.SetMem(link);
        carbons.push_back(c);
        acids.SetMem(s);
        acids += vrAlpha_AA(mol, s);
    }
    if (carbons.size() < 2 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    acids -= links;
    const vrSet polyol = vrPath_AA(mol, carbons[0], links);
    if (polyol.Intersects(acids) || polyol.Count() + acids.Count() + links.Count() != mol.GetNA())
        return false;
    for (int c : carbons)
        if (!polyol.IsMem(c))
            return false;
    if (!EsterGroupHoldsJuniorGroupsOnly(mol, polyol))
        return false;
    int first = -1;
    for (int k = 0; k < vrNatch(mol, carbons[0]); ++k)
        if (links.IsMem(vrAatch(mol, carbons[0], k)))
            first = vrAatch(mol, carbons[0], k);
    std::string groupName = SNAlikeChainsOnOneAtomGroupName(mol, polyol, links);
    try {
        // Links on ring atoms: the group named from its polyol, which cites the prefixes of a
        // ring group the group builder leaves unnamed ("5-amino-1,3-phenylene").
        if (groupName.empty() &&
            std::all_of(carbons.begin(), carbons.end(), [&](int c) { return vrIsAtomInRing(mol, c); }) &&
            !SNRoadOrLeave(groupName, [&] {
                groupName = SNRingPolyolGroupName(mol, polyol, links);
                return !groupName.empty() && groupName[0] != '%';
            }))
            groupName.clear();
        if (groupName.empty())
            groupName = SulfurEsterPolyolGroupName(mol, carbons[0], links, first);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (groupName.empty())
        return false;
    int sulfur = -1;
    for (int a = acids.NextMem(-1); a >= 0 && sulfur < 0; a = acids.NextMem(a))
        sulfur = ElementOf(mol, a) == 16 ? a : -1;
    name = groupName + " " + GetKisMultiplicityPrefix(links.Count()) + "(hydrogen " +
        SulfurAcidWord(mol, sulfur, vrAlpha_AA(mol, sulfur), SulfurWord::ester) + ")";
    return true;
}

// Whether the multiplied word of the acid of `g` takes enclosing marks: a substituted acid does
// ("bis(trifluoromethanesulfonate)", "bis(4-methylbenzene-1-sulfonate)"), a bare chain or ring
// does not ("dimethanesulfonate", "dibenzenesulfonate"). Substituents without locants leave no
// mark in the word, so the acid's carbons tell: one unbranched chain, or one ring system alone.
bool SulfonateWordTakesMarks(const vrMolecule& mol, const SulfurGroup& g, const std::string& word)
{
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        return true;
    vrSet stop;
    stop.SetMem(g.link);
    vrSet rest = vrPath_AA(mol, g.sulfur, stop);
    rest.SetMem(g.sulfur, false);
    rest -= g.extra;
    bool rings = false, chains = false;
    for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a)) {
        if (ElementOf(mol, a) == 1)
            continue;
        if (ElementOf(mol, a) != 6)
            return true;
        (vrIsAtomInRing(mol, a) ? rings : chains) = true;
        int inRest = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            inRest += rest.IsMem(vrAatch(mol, a, k)) && ElementOf(mol, vrAatch(mol, a, k)) != 1 ? 1 : 0;
        if (!vrIsAtomInRing(mol, a) && inRest > 2)
            return true;
    }
    return rings && chains;
}

vrSet ParentUnitOf(const vrMolecule& mol, int c);

// Alike sulfonate esters of a polyol whose ester carbons lie on rings and on chains: the esters
// on one unit (ring system or chain) name the alcohol word, the others stay on it as sulfonyloxy
// prefixes ("4-(((methanesulfonyl)oxy)methyl)cyclohexane-1,2-diyl dimethanesulfonate"). The
// choice that cites the most esters in the word comes first, a ring before a chain, then the
// senior ring or the longer chain; false where none names or two choices tie.
bool NamePolyolSulfonateOnOneUnit(const vrMolecule& mol, const std::vector<SulfurGroup>& groups,
                                  const std::string& word, bool enclose, std::string& name)
{
    struct Unit {
        vrSet atoms;
        std::vector<size_t> esters;
        bool ring = false;
    };
    std::vector<Unit> units;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int c = groups[i].esterCarbon;
        auto found = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return u.atoms.IsMem(c); });
        if (found == units.end()) {
            units.push_back({ParentUnitOf(mol, c), {}, vrIsAtomInRing(mol, c)});
            found = units.end() - 1;
        }
        found->esters.push_back(i);
    }
    if (units.size() < 2)
        return false;
    // The esters on alike ring units about a chain may name one multiplied word together
    // ("(oxymethylene)bis(1,3-dioxane-4,5-diyl)"), as may those on several chains.
    for (const bool ring : {true, false}) {
        Unit together;
        together.ring = ring;
        int joined = 0;
        for (const Unit& u : units)
            if (u.ring == ring) {
                together.atoms += u.atoms;
                together.esters.insert(together.esters.end(), u.esters.begin(), u.esters.end());
                ++joined;
            }
        if (joined > 1)
            units.push_back(std::move(together));
    }
    // The units in order of seniority, the next taken where one does not name.
    std::vector<SNGroupUnit> ranked;
    for (const Unit& u : units)
        ranked.push_back({u.atoms, u.ring, static_cast<int>(u.esters.size())});
    std::vector<bool> tried(units.size(), false);
    for (size_t round = 0; round < units.size(); ++round) {
        std::vector<SNGroupUnit> open;
        std::vector<size_t> index;
        for (size_t i = 0; i < units.size(); ++i)
            if (!tried[i]) {
                open.push_back(ranked[i]);
                index.push_back(i);
            }
        const int senior = SNSeniorGroupUnit(mol, open);
        if (senior < 0)
            return false;
        tried[index[static_cast<size_t>(senior)]] = true;
        const Unit& unit = units[index[static_cast<size_t>(senior)]];
        // The copy in which the unit's esters are formates, senior to the sulfonates left on
        // it: its name is the unit's alcohol word with the others as sulfonyloxy prefixes.
        vrSet kept;
        kept.FillRange(0, mol.GetNA() - 1);
        SNElementChanges changes;
        for (size_t i : unit.esters) {
            const SulfurGroup& g = groups[i];
            vrSet stop;
            stop.SetMem(g.link);
            kept -= vrPath_AA(mol, g.sulfur, stop);
            kept.SetMem(g.sulfur);
            changes.emplace_back(g.sulfur, 6);
            for (int k = 0; k < vrNatch(mol, g.sulfur); ++k)
                if (const int o = vrAatch(mol, g.sulfur, k);
                    o != g.link && SNBondOrder(mol, vrBatch(mol, g.sulfur, k)) == 2) {
                    kept.SetMem(o);
                    break;
                }
        }
        std::string copyName;
        try {
            copyName = SNNameChangedCopy(mol, kept, changes);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        const int count = static_cast<int>(unit.esters.size());
        const std::string formate =
            " " + (count == 1 ? std::string() : GetMultiplicityPrefix(count, false)) + "formate";
        if (!EndsWith(copyName, formate) || copyName.find("formyl") != std::string::npos ||
            copyName.find('%') != std::string::npos)
            continue;
        name = copyName.substr(0, copyName.size() - formate.size()) + " " +
            (count == 1    ? word
                 : enclose ? GetKisMultiplicityPrefix(count) + "(" + word + ")"
                           : GetMultiplicityPrefix(count, false) + word);
        return true;
    }
    return false;
}

// Esters and salts of sulfonic acids ("methyl methanesulfonate", "sodium 4-methylbenzene-1-
// sulfonate"): the free acid names the anion word, the cations and ester groups come before it.
// Esters of one polyol with alike sulfonic acids: the polyol's group with a free valence per
// ester oxygen, then the multiplied anion word ("butane-1,4-diyl dimethanesulfonate",
// "ethane-1,2-diyl bis(4-methylbenzene-1-sulfonate)"). False where the molecule is not of that
// form.
bool NamePolyolSulfonate(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    if (groups.size() < 2)
        return false;
    vrSet links, acids;
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || g.anion || g.esterCarbon < 0)
            return false;
        links.SetMem(g.link);
    }
    std::string word;
    for (const SulfurGroup& g : groups) {
        vrSet stop;
        stop.SetMem(g.link);
        const vrSet acid = vrPath_AA(mol, g.sulfur, stop);
        if (acid.Intersects(links) || acid.Intersects(acids))
            return false;
        acids += acid;
        vrSet kept = acid;
        kept.SetMem(g.link);
        std::string unit;
        if (!SNNameSulfurAcid(*SNChangedCopy(mol, kept, {{g.link, 8}}), unit) ||
            !ReplaceSulfurAcidWord(mol, g, SulfurWord::acid, SulfurWord::ester, unit))
            return false;
        if (!word.empty() && unit != word)
            return false;
        word = unit;
    }
    const int start = groups[0].esterCarbon;
    const vrSet polyol = vrPath_AA(mol, start, links);
    if (polyol.Intersects(acids) || polyol.Count() + acids.Count() + links.Count() != mol.GetNA())
        return false;
    for (const SulfurGroup& g : groups)
        if (!polyol.IsMem(g.esterCarbon))
            return false;
    if (!EsterGroupHoldsJuniorGroupsOnly(mol, polyol))
        return false;
    const bool enclose = SulfonateWordTakesMarks(mol, groups[0], word);
    auto multiplied = [&](const std::string& groupName) {
        return groupName + " " +
            (enclose ? GetKisMultiplicityPrefix(links.Count()) + "(" + word + ")"
                     : GetMultiplicityPrefix(links.Count(), false) + word);
    };
    // An ether between two alike chains: "oxybis(ethane-2,1-diyl) dibenzenesulfonate".
    if (const std::string ether = SNEtherOfAlikeChainsGroupName(mol, polyol, links); !ether.empty()) {
        name = multiplied(ether);
        return true;
    }
    std::string groupName;
    try {
        // Ester carbons on ring atoms: the group named from its polyol, which cites the prefixes
        // of a ring group the group builder leaves unnamed ("5-amino-1,3-phenylene").
        if (std::all_of(groups.begin(), groups.end(),
                        [&](const SulfurGroup& g) { return vrIsAtomInRing(mol, g.esterCarbon); }) &&
            !SNRoadOrLeave(groupName, [&] {
                groupName = SNRingPolyolGroupName(mol, polyol, links);
                return !groupName.empty() && groupName[0] != '%';
            }))
            groupName.clear();
        if (groupName.empty())
            groupName = SulfurEsterPolyolGroupName(mol, start, links, groups[0].link);
    } catch (const SNException& e) {
        // Free valences on rings and on chains at once: no one group holds them all, so the
        // esters on one unit name the alcohol word and the others are its prefixes.
        if (e.m_code == 1240 || !NamePolyolSulfonateOnOneUnit(mol, groups, word, enclose, name))
            throw;
        return true;
    }
    if (groupName.empty())
        return false;
    name = multiplied(groupName);
    return true;
}

bool NameSulfonateEsterOrSalt(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name,
                              const vrSet* amideSulfurs = nullptr)
{
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);
    // An imidate anion C(=N)O- among the anions has no anion word.
    for (int o = 0; o < mol.GetNA(); ++o)
        if (ElementOf(mol, o) == 8 && mol.GetAtom(o)->GetCharge() == -1 && vrNatch(mol, o) == 1 &&
            ElementOf(mol, vrAatch(mol, o, 0)) == 6)
            for (int k = 0, c = vrAatch(mol, o, 0); k < vrNatch(mol, c); ++k)
                if (ElementOf(mol, vrAatch(mol, c, k)) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
                    ThrowSNUnsupported("an imidate anion beside a sulfonic acid group");
    if (NamePolyolSulfonate(mol, groups, name))
        return true;
    vrSet acidAtoms;
    acidAtoms.FillRange(0, mol.GetNA() - 1);
    vrSet links;
    SNElementChanges hydroxy;
    std::vector<std::pair<int, int>> esters;  // (oxygen, carbon)
    int anions = 0;
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || (!g.anion && g.esterCarbon < 0))
            ThrowSNUnsupported(kUnsupported);
        const int link = g.link;
        if (link < 0)
            ThrowSNUnsupported(kUnsupported);
        links.SetMem(link);
        hydroxy.emplace_back(link, 8);
        if (g.anion) {
            ++anions;
        } else {
            esters.emplace_back(link, g.esterCarbon);
            vrSet stop;
            stop.SetMem(link);
            const vrSet group = vrPath_AA(mol, g.esterCarbon, stop);
            if (!EsterGroupHoldsJuniorGroupsOnly(mol, group, g.oximeEster ? link : -1, amideSulfurs))
                ThrowSNUnsupported(kUnsupported);
            acidAtoms -= group;
        }
    }
    // Lone alkali metal or ammonium cations, as many as the anions; the preparation folds alike
    // ones into one fragment counted so ("disodium").
    std::vector<std::string> cations;
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int f = 0; f < adj.GetFragInfo()->GetNumFrags(); ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        const double count = adj.GetStoichiometryOfFrag(f);
        const int a = atoms.NextMem(-1);
        if (count <= 1)
            continue;
        const int copies = static_cast<int>(count);
        if (atoms.Count() != 1 || HeavyNeighbourCount(mol, a) != 0 || copies != count || copies > 4 ||
            !SNLoneCationWord(mol, a))
            ThrowSNUnsupported(kUnsupported);
    }
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (HeavyNeighbourCount(mol, a) != 0 || ElementOf(mol, a) == 1 || !acidAtoms.IsMem(a))
            continue;
        const char* word = SNLoneCationWord(mol, a);
        if (!word)
            ThrowSNUnsupported(kUnsupported);
        const double count = adj.GetStoichiometryOfFrag(adj.GetFragInfo()->GetAtomsFragNum(a));
        for (int i = 0; i < (count > 1 ? static_cast<int>(count) : 1); ++i)
            cations.emplace_back(word);
        acidAtoms.SetMem(a, false);
    }
    // A lone anion is named without counter-ions ("2-(morpholin-4-yl)ethane-1-sulfonate").
    if (static_cast<int>(cations.size()) != anions && !(cations.empty() && esters.empty()))
        ThrowSNUnsupported(kUnsupported);
    // The ester groups' words cite their own descriptors: the acid's copy need keep only those of
    // its atoms. The copy is named as the free acid is, with the retained acyl words
    // ("2,3-bis(acetyloxy)propane-1-sulfonate").
    const std::string acid = SNNameChangedCopy(mol, acidAtoms, hydroxy, true, &acidAtoms);
    std::string anion = acid;
    if (!ReplaceSulfurAcidWord(mol, groups[0], SulfurWord::acid, SulfurWord::ester, anion))
        ThrowSNUnsupported(kUnsupported);
    SNNamedObject root(mol, &mol, nullptr);
    std::vector<std::string> words = cations;
    std::set<std::string> compound;
    for (const auto& [oxygen, carbon] : esters) {
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, carbon, acidAtoms, SNFindBond(mol, oxygen, carbon)));
        if (!group)
            ThrowSNUnsupported(kUnsupported);
        words.push_back(group->GetStructureName());
        if (SNIsCompoundGroupWord(group.get(), words.back()))
            compound.insert(words.back());
    }
    // Cations before ester groups, each kind in its own alphabetical run.
    const std::vector<std::string> cationWords(words.begin(), words.begin() + static_cast<long>(cations.size()));
    const std::vector<std::string> esterWords(words.begin() + static_cast<long>(cations.size()), words.end());
    std::string cited = SNCiteCountedWords(cationWords);
    const std::string esterText = SNCiteCountedWords(esterWords, compound);
    cited += (cited.empty() || esterText.empty() ? "" : " ") + esterText;
    name = (cited.empty() ? "" : cited + " ") + anion;
    return true;
}

// The N-prefixes of a substituted sulfonamide in front of its name ("<i>N</i>-phenyl",
// "<i>N</i>,<i>N</i>-dimethyl"), alphabetized with the acid's own prefixes.
std::string NitrogenPrefixes(const vrMolecule& mol, const SulfurGroup& group, const std::vector<int>& starts,
                             const vrMolecule& copy, bool retainedNames, const std::string& amide)
{
    vrSet barrier = group.extra;
    barrier.SetMem(group.sulfur);
    return SNNameWithNPrefixes(mol, group.link, starts, barrier, copy, retainedNames, amide, kUnsupported);
}

// Hydroxy groups on carbon beside the sulfur groups: junior to them, so the copy, which names
// each sulfur group as the alcohol, gives them iodine in their place.
vrSet StandInHydroxyOxygens(const vrMolecule& mol, const vrSet& taken)
{
    vrSet oxygens;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 8 || taken.IsMem(a) || mol.GetAtom(a)->GetCharge() != 0 ||
            HeavyNeighbourCount(mol, a) != 1 || HydrogenCount(mol, a) != 1 || vrNatch(mol, a) != 1)
            continue;
        const int c = vrAatch(mol, a, 0);
        if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, a, 0)) != 1)
            continue;
        // A carbon with a second oxygen or a nitrogen makes another class (acids, hemiacetals).
        bool plain = true;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            plain =
                plain && (y == a || (ElementOf(mol, y) != 8 && ElementOf(mol, y) != 7) || IsParentHeteroatom(mol, y));
        }
        if (plain)
            oxygens.SetMem(a);
    }
    return oxygens;
}

// The copy's name with its iodo prefixes read as hydroxy. Both are simple prefixes, so the
// copy numbers and orders them as it would the hydroxy groups, also inside compound prefixes
// ("3,3-bis(2-hydroxyethyl)triaz-1-en-1-yl"), unless a prefix beside one of them, in the same
// enclosure, falls between the two in the alphabet: those are refused. Words inside other
// enclosures are ordered among themselves only ("(4-(diethyliminio)cyclohexa-2,5-dien-1-
// ylidene)" beside a hydroxy prefix of the parent).
std::string HydroxyInPlaceOfIodo(const std::string& copyName)
{
    std::string plain;
    std::vector<size_t> source;  // where each letter of the plain text stands in the name
    for (size_t i = 0; i < copyName.size(); ++i) {
        source.push_back(i);
        if (copyName[i] == '<') {
            const size_t close = copyName.find('>', i);
            if (close == std::string::npos)
                ThrowSNUnsupported(kUnsupported);
            i = close;
            plain += ' ';
            continue;
        }
        plain += static_cast<char>(std::tolower(static_cast<unsigned char>(copyName[i])));
    }
    source.push_back(copyName.size());
    // The multiplied unit of a multiplicative name, enclosed at its end after the multiplier
    // ("7,7'-azanediylbis(4-iodonaphthalen-2-ol)"), orders its prefixes as a name does.
    size_t unitOpen = std::string::npos;
    if (!plain.empty() && plain.back() == ')') {
        int level = 0;
        for (size_t i = plain.size(); i-- > 0;) {
            level += plain[i] == ')' || plain[i] == ']' || plain[i] == '}' ? 1 : 0;
            level -= plain[i] == '(' || plain[i] == '[' || plain[i] == '{' ? 1 : 0;
            if (level == 0) {
                const std::string before = plain.substr(0, i);
                for (const char* m : {"bis", "tris", "tetrakis", "di", "tri", "tetra"})
                    if (EndsWith(before, m))
                        unitOpen = i;
                break;
            }
        }
    }
    auto asHydroxy = [](std::string text) {
        for (size_t at = text.find("iodo"); at != std::string::npos; at = text.find("iodo", at + 7))
            text.replace(at, 4, "hydroxy");
        return text;
    };
    // The words of one enclosure, each as it sorts now and once the iodo prefixes read hydroxy;
    // a word may sort with or without its multiplier, so both forms are kept.
    struct Word {
        std::vector<std::string> now;
        std::string then;
    };
    auto check = [](const std::vector<Word>& words) {
        for (const Word& changed : words) {
            if (changed.now.front() == changed.then)
                continue;
            for (const Word& other : words) {
                if (&other == &changed)
                    continue;
                for (const std::string& key : other.now) {
                    const std::string& keyThen = other.now.front() == other.then ? key : other.then;
                    if ((changed.now.front() < key) != (changed.then < keyThen))
                        ThrowSNUnsupported(kUnsupported);
                }
            }
        }
    };
    std::vector<std::vector<Word>> open(1);
    std::vector<size_t> starts;
    for (size_t i = 0; i < plain.size();) {
        const char ch = plain[i];
        if (ch == '(' || ch == '[' || ch == '{') {
            if (i != unitOpen) {
                open.emplace_back();
                starts.push_back(i);
            }
            ++i;
            continue;
        }
        if (ch == ')' || ch == ']' || ch == '}') {
            const bool unitClose = unitOpen != std::string::npos && i == plain.size() - 1;
            if (!unitClose && !starts.empty()) {
                check(open.back());
                open.pop_back();
                // The enclosed prefix sorts among its siblings by its letters.
                const std::string text =
                    copyName.substr(source[starts.back() + 1], source[i] - source[starts.back() + 1]);
                starts.pop_back();
                std::string letters = SNLettersOfCompoundPrefix(text);
                for (char& c : letters)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                open.back().push_back({{letters}, asHydroxy(letters)});
            }
            ++i;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(ch))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < plain.size() && std::isalpha(static_cast<unsigned char>(plain[end])))
            ++end;
        const std::string word = plain.substr(i, end - i);
        Word entry{{word}, asHydroxy(word)};
        for (const char* m : {"tetra", "tris", "tri", "bis", "di"})
            if (word.rfind(m, 0) == 0 && word.size() > std::string(m).size()) {
                const std::string rest = word.substr(std::string(m).size());
                entry.now.push_back(rest);
                if (rest.rfind("iodo", 0) == 0)
                    entry = {{rest}, asHydroxy(rest)};
                break;
            }
        // Inside a compound prefix a hydroxy prefix after a closing mark is enclosed
        // ("(4-aminophenyl)(hydroxy)methyl"), an iodo prefix is not.
        if (entry.now.front().rfind("iodo", 0) == 0 && !starts.empty() && i > 0 &&
            (plain[i - 1] == ')' || plain[i - 1] == ']' || plain[i - 1] == '}'))
            ThrowSNUnsupported(kUnsupported);
        open.back().push_back(entry);
        i = end;
    }
    for (const std::vector<Word>& words : open)
        check(words);
    std::string name = copyName;
    for (size_t at = name.find("iodo"); at != std::string::npos; at = name.find("iodo", at + 7))
        name.replace(at, 4, "hydroxy");
    return name;
}

// The suffix of the sulfur acid groups ("sulfonic acid", "sulfinamide", "sulfonohydrazide"); an
// acid halide's suffix is "sulfonyl" and its halide follows as a class word (" dichloride").
std::string SulfurAcidSuffix(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& classWord)
{
    const SulfurGroup& g = groups[0];
    if (g.halogen != 0) {
        const std::string halide = g.halogen == kAzideGroup ? "azide"
            : g.halogen == kCyanideGroup                    ? "cyanide"
                                                            : GetHalogenFunctionalClassName(g.halogen);
        classWord = std::string(" ") +
            (groups.size() > 1 ? GetMultiplicityPrefix(static_cast<int>(groups.size()), false) : "") + halide;
        return SulfurAcidWord(mol, g, SulfurWord::acyl);
    }
    return SulfurAcidWord(mol, g, g.hydrazide ? SulfurWord::hydrazide : g.amide ? SulfurWord::amide : SulfurWord::acid);
}

// The suffix and class word of one of the alike groups, as each unit of a multiplicative name
// cites it ("sulfonyl chloride").
std::string UnitSuffix(const vrMolecule& mol, const std::vector<SulfurGroup>& groups)
{
    std::string classWord;
    const std::string suffix = SulfurAcidSuffix(mol, {groups.front()}, classWord);
    return suffix + classWord;
}

bool NameSulfurAcidFromAlcohol(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, vrSet taken,
                               std::string& name);

// The sulfonamide `amide` with the N-prefix `word`, cited among the prefixes of its sulfonyl
// half `kept` (its oxo atoms left out). Hydrocarbon halves only: their alcohol copy then names
// and numbers as the amide does, so its prefixes are the amide's.
bool CiteSulfonamideNPrefix(const vrMolecule& mol, int sulfur, const vrSet& kept, const std::string& amide,
                            const std::string& word, std::string& name,
                            std::vector<std::pair<std::string, std::string>> more = {}, bool ethers = false,
                            bool juniorGroups = false)
{
    // Ethers and sulfonyl links between carbons are junior to the alcohol too, where asked.
    vrSet links;
    for (int a = kept.NextMem(-1); ethers && a >= 0; a = kept.NextMem(a))
        if (const int e = ElementOf(mol, a); a != sulfur && e == 16 && !vrIsAtomInRing(mol, a) &&
            mol.GetAtom(a)->GetCharge() == 0 && vrNatch(mol, a) == 4) {
            int carbons = 0;
            vrSet oxo;
            for (int k = 0; k < 4; ++k) {
                const int x = vrAatch(mol, a, k);
                if (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
                    ++carbons;
                else if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 2 &&
                         HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                    oxo.SetMem(x);
            }
            if (carbons == 2 && oxo.Count() == 2) {
                links += oxo;
                links.SetMem(a);
            }
        }
    bool plainHalf = true;
    for (int a = kept.NextMem(-1); a >= 0 && plainHalf; a = kept.NextMem(a))
        if (const int e = ElementOf(mol, a); a != sulfur && e != 1 && e != 6 && !IsHalogen(e) &&
            !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) && !links.IsMem(a) &&
            !(ethers && e == 8 && HydrogenCount(mol, a) == 0 && HeavyNeighbourCount(mol, a) == 2 &&
              IsJuniorPrefixAtom(mol, a)))
            plainHalf = false;
    // Other groups the sulfonamide outranks (a ketone's oxo): the prefixes are read from the
    // copy with an NH3+ group in the sulfur's place, which ranks above them all.
    if (!plainHalf) {
        vrSet taken;
        taken.FillRange(0, mol.GetNA() - 1);
        taken -= kept;
        taken.SetMem(sulfur);
        if (!juniorGroups || !OnlyGroupsJuniorToSulfurAcid(mol, taken, false))
            return false;
    }
    more.emplace_back(SNLettersOfCompoundPrefix(word), SNNLocantedWord(word, 1));
    SNCitedPrefixes tail;
    auto cite = [&] {
        return SNRoadOrLeave(name, [&] {
            name = SNCiteWithNPrefixes(tail, amide, more);
            return true;
        });
    };
    if (plainHalf) {
        const std::unique_ptr<vrMolecule> alcohol = SNChangedCopy(mol, kept, {{sulfur, 8}});
        const SNRetainedNamesOff off;
        SNNamedObject plain(*alcohol, alcohol.get(), nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        tail = plain.GetCitedPrefixes();
        return cite();
    }
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> cation = SNChangedCopy(mol, kept, {{sulfur, 7}}, &molToCopy);
    cation->GetAtom(molToCopy[static_cast<size_t>(sulfur)])->SetCharge(1);
    cation->Modified();
    // The amide may cite a retained prefix by its systematic word ("(4-methylphenyl)amino" for
    // "(p-tolyl)amino"): then the cation's prefixes are read without retained names.
    for (const bool retained : {true, false}) {
        std::string cationName;
        if (!SNRoadOrLeave(cationName, [&] {
                std::optional<SNRetainedNamesOff> off;
                if (!retained)
                    off.emplace();
                SNNamedObject plain(*cation, cation.get(), nullptr);
                cationName = plain.GetStructureName(false, nullptr, nullptr, nullptr);
                tail = plain.GetCitedPrefixes();
                return true;
            }))
            return false;
        if (cite())
            return true;
    }
    return false;
}

// The parts of a name between the hyphens outside its enclosing marks
// ("3-cyano-4-(phenoxy)benzene-1-sulfonic acid": "3", "cyano", "4", "(phenoxy)benzene", "1", ...).
std::vector<std::string> TopLevelParts(const std::string& name)
{
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : name) {
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        if (c == '-' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Whether the text holds a hydro prefix ("dihydro", not the "hydro" of "hydroxy").
bool HoldsHydroPrefix(const std::string& text)
{
    for (size_t at = text.find("hydro"); at != std::string::npos; at = text.find("hydro", at + 5))
        if (at + 5 >= text.size() || text[at + 5] != 'x')
            return true;
    return false;
}

// A part that is a locant list ("3", "2,4", "4a", "2'").
bool IsLocantPart(const std::string& part)
{
    return !part.empty() && std::isdigit(static_cast<unsigned char>(part[0])) &&
        std::all_of(part.begin(), part.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '\'' || (c >= 'a' && c <= 'z');
        });
}

// The locants of a list, each as its number and the letters and primes after it.
std::vector<std::pair<int, std::string>> LocantsOf(const std::string& part)
{
    std::vector<std::pair<int, std::string>> locants;
    size_t at = 0;
    while (at < part.size()) {
        const size_t end = std::min(part.find(',', at), part.size());
        const std::string one = part.substr(at, end - at);
        size_t digits = 0;
        while (digits < one.size() && std::isdigit(static_cast<unsigned char>(one[digits])))
            ++digits;
        locants.emplace_back(digits > 0 && digits < 6 ? std::stoi(one.substr(0, digits)) : 0, one.substr(digits));
        at = end + 1;
    }
    return locants;
}

// A prefix as alphanumerical order weighs it: a simple prefix without its multiplying prefix
// ("dimethyl" sorts as "methyl"), a compound one in its enclosing marks at the first letter of
// its whole name ("(2,5-dimethylphenoxy)" as "dimethylphenoxy").
std::string AlphanumericalKey(std::string word)
{
    const std::string whole = word;
    bool compound = false;
    while (!word.empty() && (word[0] == '(' || word[0] == '[' || word[0] == '{')) {
        word.erase(0, 1);
        compound = true;
    }
    if (compound) {
        const size_t letter = word.find_first_of("abcdefghijklmnopqrstuvwxyz");
        return (letter == std::string::npos ? word : word.substr(letter)) + " " + whole;
    }
    for (const char* m : {"tetra", "penta", "hexa", "tri", "di"})
        if (const size_t len = std::strlen(m);
            word.rfind(m, 0) == 0 && word.size() > len && word[len] != '(' && word[len] != '[')
            return word.substr(len) + " " + whole;
    return word + " " + whole;
}

// A sulfonyl half's copy as its acid or amide: by the sulfur road, else, where that road alone
// cannot name it (a sulfonamide beside the group), as any copy, whose other roads cite that group
// as a prefix. False where neither names it.
bool NameSulfonylHalf(const vrMolecule& copy, std::string& name, bool retainedNames)
{
    if (SNRoadOrLeave(name, [&] { return SNNameSulfurAcid(copy, name); }))
        return true;
    name = SNNameCopy(copy, retainedNames);
    return !name.empty() && name[0] != '%';
}

// Two sulfonyl halves on one nitrogen on alike units with as many prefixes, given as their
// sulfonic acids of one parent word ("benzene-1-sulfonic acid"): the half whose prefixes have
// the lower locants is the parent, then the one whose prefixes in the order they are cited have
// the lower locants, then the one whose prefixes come first in alphanumerical order
// ("4-chloro-N-(4-fluorobenzene-1-sulfonyl)..."). 0 or 1, or -1 for a tie, for acids of two
// parent words or for hydro prefixes, whose locants count apart. Where a half is chosen, `names`
// holds both acids' names, which the caller needs.
int SeniorOfLikeSulfonylAcids(const vrMolecule& acidA, const vrMolecule& acidB, std::string (&names)[2])
{
    const vrMolecule* acids[2] = {&acidA, &acidB};
    std::vector<std::pair<int, std::string>> sorted[2], cited[2];
    std::vector<std::string> words[2];
    std::string parent[2];
    for (int i = 0; i < 2; ++i) {
        std::string acid;
        if (!NameSulfonylHalf(*acids[i], acid, false))
            return -1;
        if (!EndsWith(acid, "sulfonic acid") || EndsWith(acid, "disulfonic acid"))
            return -1;
        const std::vector<std::string> parts = TopLevelParts(acid);
        // The parent word: the last part that is no locant list, with the suffix's locant
        // and what follows it; the prefixes stand before it.
        size_t last = parts.size();
        for (size_t k = parts.size(); k-- > 0;)
            if (!IsLocantPart(parts[k]) && k + 2 < parts.size() && IsLocantPart(parts[k + 1])) {
                last = k;
                break;
            }
        if (last >= parts.size())
            return -1;
        for (size_t k = 0; k < last; ++k) {
            // Hydro prefixes and indicated hydrogen of the parent itself, not those inside an
            // enclosed compound prefix.
            if (!parts[k].empty() && parts[k][0] != '(' && parts[k][0] != '[' &&
                (HoldsHydroPrefix(parts[k]) || parts[k].back() == 'H'))
                return -1;
            if (IsLocantPart(parts[k])) {
                const auto locants = LocantsOf(parts[k]);
                cited[i].insert(cited[i].end(), locants.begin(), locants.end());
            } else {
                words[i].push_back(AlphanumericalKey(parts[k]));
            }
        }
        // The last part holds the final prefix and the parent hydride's name: the parent's
        // name is the same text at the end of both.
        words[i].push_back(AlphanumericalKey(parts[last]));
        for (size_t k = last + 1; k < parts.size(); ++k)
            parent[i] += "-" + parts[k];
        sorted[i] = cited[i];
        std::sort(sorted[i].begin(), sorted[i].end());
        names[i] = std::move(acid);
    }
    if (parent[0] != parent[1] || sorted[0].size() != sorted[1].size() || sorted[0].empty() || names[0] == names[1])
        return -1;
    if (sorted[0] != sorted[1])
        return sorted[0] < sorted[1] ? 0 : 1;
    if (cited[0] != cited[1])
        return cited[0] < cited[1] ? 0 : 1;
    if (words[0] != words[1])
        return words[0] < words[1] ? 0 : 1;
    return -1;
}

bool IsJuniorNitrogenGroupAtom(const vrMolecule& mol, int a);
bool IsHydrazoneNitrogenInGroup(const vrMolecule& mol, int a);

// A unit's kind as alike units share it: its atoms by element, bonds within it and valence (the
// same ring kind, or chains of one length).
std::vector<int> UnitKind(const vrMolecule& mol, const vrSet& unit)
{
    std::vector<int> k;
    for (int a = unit.NextMem(-1); a >= 0; a = unit.NextMem(a)) {
        int ringBonds = 0;
        for (int j = 0; j < vrNatch(mol, a); ++j)
            ringBonds += unit.IsMem(vrAatch(mol, a, j)) ? 1 : 0;
        k.push_back((ElementOf(mol, a) * 16 + ringBonds) * 16 + vrValence(mol, a));
    }
    std::sort(k.begin(), k.end());
    return k;
}

// Of two unlike sulfonyl halves on the nitrogen n, the index of the one whose sulfonamide is the
// parent: the senior unit beside its sulfur (a ring before a chain, the senior ring system, the
// longer chain), then of alike units the one with more prefixes on it. -1 where they tie.
int SeniorSulfonylHalf(const vrMolecule& mol, const std::vector<int>& sulfurs, int n)
{
    std::vector<SNGroupUnit> units;
    std::vector<int> prefixes;
    for (const int s : sulfurs) {
        int c = -1;
        for (int k = 0; k < vrNatch(mol, s); ++k)
            if (const int x = vrAatch(mol, s, k); x != n && ElementOf(mol, x) == 6)
                c = x;
        if (c < 0)
            return -1;
        const vrSet unit = ParentUnitOf(mol, c);
        int count = 0;
        for (int a = unit.NextMem(-1); a >= 0; a = unit.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); x != s && !unit.IsMem(x) && ElementOf(mol, x) != 1)
                    ++count;
        units.push_back({unit, vrIsAtomInRing(mol, c), 1});
        prefixes.push_back(count);
    }
    if (const int senior = SNSeniorGroupUnit(mol, units); senior >= 0)
        return senior;
    if (units[0].ring != units[1].ring || UnitKind(mol, units[0].atoms) != UnitKind(mol, units[1].atoms) ||
        prefixes[0] == prefixes[1])
        return -1;
    return prefixes[0] > prefixes[1] ? 0 : 1;
}

// Alike carboxamides whose nitrogens a sulfonyl group joins, C(=O)-NH-SO2-NH-C(=O): the
// carboxamide outranks the sulfuric diamide, so the amide is the multiplied unit on its
// "sulfonyl" link ("N,N'-sulfonyldiacetamide", "N,N'-sulfonylbis(2-bromopropanamide)").
bool NameSulfonylDicarboxamide(const vrMolecule& mol, std::string& name)
{
    auto namedAt = [&](int s) {
        if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 ||
            vrNatch(mol, s) != 4)
            return false;
        vrSet link;
        link.SetMem(s);
        std::vector<int> nitrogens;
        for (int k = 0; k < 4; ++k) {
            const int x = vrAatch(mol, s, k);
            const int order = SNBondOrder(mol, vrBatch(mol, s, k));
            if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                link.SetMem(x);
            else if (ElementOf(mol, x) == 7 && order == 1)
                nitrogens.push_back(x);
        }
        if (link.Count() != 3 || nitrogens.size() != 2)
            return false;
        std::string word;
        bool substituted = false;
        vrSet covered = link;
        for (const int n : nitrogens) {
            // NH with one acyl carbon: C(=O) on a carbon or hydrogen, outside rings.
            if (vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 || HydrogenCount(mol, n) != 1 ||
                HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
                return false;
            int acyl = -1;
            for (int k = 0; k < vrNatch(mol, n); ++k)
                if (const int c = vrAatch(mol, n, k); c != s && ElementOf(mol, c) == 6)
                    acyl = c;
            if (acyl < 0 || vrIsAtomInRing(mol, acyl) || mol.GetAtom(acyl)->GetCharge() != 0)
                return false;
            int oxo = 0, others = 0;
            for (int k = 0; k < vrNatch(mol, acyl); ++k) {
                const int y = vrAatch(mol, acyl, k);
                if (y == n || ElementOf(mol, y) == 1)
                    continue;
                if (ElementOf(mol, y) == 8 && vrNatch(mol, y) == 1 && SNBondOrder(mol, vrBatch(mol, acyl, k)) == 2)
                    ++oxo;
                else if (ElementOf(mol, y) == 6 && SNBondOrder(mol, vrBatch(mol, acyl, k)) == 1)
                    ++others;
                else
                    return false;
            }
            if (oxo != 1 || others > 1)
                return false;
            vrSet stop;
            stop.SetMem(n);
            vrSet unit = vrPath_AA(mol, acyl, stop);
            unit.SetMem(n);
            if (unit.Intersects(covered))
                return false;
            covered += unit;
            // The unit is the amide itself: its nitrogen's sulfonyl becomes a hydrogen in the copy,
            // which keeps the stereo elements of its own atoms.
            std::string unitWord;
            try {
                unitWord = SNNameChangedCopy(mol, unit, {}, true, &unit);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                return false;
            }
            if (unitWord.empty() || unitWord[0] == '%' || !EndsWith(unitWord, "amide") ||
                unitWord.find(' ') != std::string::npos || unitWord.find("<i>N</i>") != std::string::npos ||
                (!word.empty() && unitWord != word))
                return false;
            word = unitWord;
            // Groups on the unit make its word a substituted one even where it cites no locants
            // ("trichloroethanamide").
            for (int a = unit.NextMem(-1); a >= 0; a = unit.NextMem(a))
                substituted = substituted ||
                    (ElementOf(mol, a) != 6 && a != n &&
                     !(ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && vrAatch(mol, a, 0) == acyl));
        }
        if (covered.Count() != mol.GetNA())
            return false;
        // A bare word takes "di" ("diacetamide"), a ring's carboxamide "di" and marks; a word with
        // prefixes, locants or descriptors "bis" and marks.
        const bool bare = !substituted && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
        const std::string multiplied = bare && !EndsWith(word, "carboxamide") ? "di" + word
            : bare                                                            ? "di(" + word + ")"
                                                                              : "bis(" + word + ")";
        name = "<i>N</i>,<i>N</i>'-sulfonyl" + multiplied;
        return true;
    };
    for (int s = 0; s < mol.GetNA(); ++s)
        if (namedAt(s))
            return true;
    return false;
}

// Two alike sulfonyl groups on one NH: the sulfonamide of one carries the other as its
// N-prefix ("N-(methanesulfonyl)methanesulfonamide"); of unlike ones the senior half's
// (`SeniorSulfonylHalf`, else `SeniorOfLikeSulfonylAcids`), a tie left refused.
bool NameDisulfonylAmine(const vrMolecule& mol, std::string& name)
{
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            HydrogenCount(mol, n) + HeavyNeighbourCount(mol, n) != 3 || HeavyNeighbourCount(mol, n) < 2 ||
            vrValence(mol, n) != 3)
            continue;
        std::vector<int> sulfurs;
        std::vector<vrSet> oxos;
        int third = -1;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            vrSet oxo;
            if (const int s = vrAatch(mol, n, k); IsSulfonylOnNitrogen(mol, s, n, oxo)) {
                sulfurs.push_back(s);
                oxos.push_back(oxo);
            } else if (ElementOf(mol, s) != 1) {
                third = s;
            }
        }
        if (sulfurs.size() != 2)
            continue;
        // A third group on the nitrogen, named apart as a second N-prefix ("N-phenyl"): carbon
        // groups holding only the groups the sulfonamide outranks.
        std::vector<std::pair<std::string, std::string>> thirdEntry;
        vrSet thirdPart;
        if (third >= 0) {
            vrSet stop;
            stop.SetMem(n);
            thirdPart = vrPath_AA(mol, third, stop);
            if (ElementOf(mol, third) != 6 || thirdPart.IsMem(sulfurs[0]) || thirdPart.IsMem(sulfurs[1]))
                return false;
            for (int a = thirdPart.NextMem(-1); a >= 0; a = thirdPart.NextMem(a))
                if (const int e = ElementOf(mol, a); e != 1 && e != 6 && !IsHalogen(e) &&
                    !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) && !IsJuniorPrefixAtom(mol, a) &&
                    !IsJuniorNitrogenGroupAtom(mol, a) && !IsHydrazoneNitrogenInGroup(mol, a))
                    return false;
            SNNamedObject root(mol, &mol, nullptr);
            std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(&root, third, stop, SNFindBond(mol, n, third)));
            auto* named = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
            if (!named)
                return false;
            std::string group;
            try {
                group = named->GetStructureName();
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                return false;
            }
            const bool enclose =
                named->HasSubstituents() || group.find_first_of("-0123456789()[]") != std::string::npos;
            const std::string word = enclose ? "(" + group + ")" : group;
            thirdEntry.emplace_back(SNLettersOfCompoundPrefix(word), SNNLocantedWord(word, 1));
        }
        if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
            vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
            return false;
        vrSet stop;
        stop.SetMem(n);
        const vrSet halfA = vrPath_AA(mol, sulfurs[0], stop), halfB = vrPath_AA(mol, sulfurs[1], stop);
        if (halfA.Intersects(halfB) || halfA.Intersects(thirdPart) || halfB.Intersects(thirdPart))
            return false;
        // Half B as its sulfonic acid, the nitrogen standing in as the hydroxy oxygen.
        vrSet acidAtoms = halfB;
        acidAtoms.SetMem(n);
        const std::unique_ptr<vrMolecule> acidB = SNChangedCopy(mol, acidAtoms, {{n, 8}});
        vrSet acidAtomsA = halfA;
        acidAtomsA.SetMem(n);
        const std::unique_ptr<vrMolecule> acidA = SNChangedCopy(mol, acidAtomsA, {{n, 8}});
        const bool alike = vrGetSmilesForMolecule_Priv(acidA.get(), nullptr, kvrSmilesCanonical) ==
            vrGetSmilesForMolecule_Priv(acidB.get(), nullptr, kvrSmilesCanonical);
        // Unlike halves: a ring's sulfonamide is senior to a chain's ("N-(methanesulfonyl)-
        // 2-methoxybenzene-1-sulfonamide"); other pairs need more of the seniority rules.
        int parent = 0;
        std::string likeNames[2];  // both acids' names where the benzenesulfonyl rule chose
        if (!alike) {
            parent = SeniorSulfonylHalf(mol, sulfurs, n);
            if (parent < 0)
                parent = SeniorOfLikeSulfonylAcids(*acidA, *acidB, likeNames);
            if (parent < 0)
                return false;
        }
        const vrSet& parentHalf = parent == 0 ? halfA : halfB;
        std::string acid = likeNames[1 - parent], amide;
        try {
            if ((acid.empty() && !NameSulfonylHalf(parent == 0 ? *acidB : *acidA, acid, false)) ||
                !EndsWith(acid, "sulfonic acid") || (!alike && EndsWith(acid, "disulfonic acid")))
                return false;
            if (!NameSulfonylHalf(*SNChangedCopy(mol, parent == 0 ? acidAtomsA : acidAtoms), amide, true) ||
                !EndsWith(amide, "sulfonamide") || (!alike && EndsWith(amide, "disulfonamide")))
                return false;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        // The other half's acyl word from its sulfur and oxo atoms ("(methanesulfonyl)"); the
        // nitrogen joins both sulfurs, so it is no arm of one acid.
        const size_t other = parent == 0 ? 1 : 0;
        std::string word = acid;
        if (!ReplaceSulfurAcidWord(mol, sulfurs[other], oxos[other], SulfurWord::acid, SulfurWord::acyl, word))
            return false;
        word = "(" + word + ")";
        return CiteSulfonamideNPrefix(mol, sulfurs[static_cast<size_t>(parent)],
                                      parentHalf - oxos[static_cast<size_t>(parent)], amide, word, name, thirdEntry,
                                      !alike, !alike);
    }
    return false;
}
// The sulfonyl sulfur, its oxo atoms and the atom of `element` double bonded to the open-chain
// nitrogen n of an N-ylidene sulfonamide (a carbon outside rings); false where n is no such
// nitrogen.
bool YlideneSulfonamideNitrogen(const vrMolecule& mol, int n, int element, int& sulfonyl, int& ylidene, vrSet& oxo)
{
    if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
        HydrogenCount(mol, n) != 0 || HeavyNeighbourCount(mol, n) != 2)
        return false;
    sulfonyl = ylidene = -1;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int order = SNBondOrder(mol, vrBatch(mol, n, k));
        vrSet found;
        if (order == 1 && IsSulfonylOnNitrogen(mol, x, n, found)) {
            sulfonyl = x;
            oxo = found;
        } else if (ElementOf(mol, x) == element && (element != 6 || (order == 2 && !vrIsAtomInRing(mol, x)))) {
            ylidene = x;
        }
    }
    return sulfonyl >= 0 && ylidene >= 0;
}

// The sulfonamide whose nitrogen n holds the ylidene `group`, cited by `word`: the sulfonyl half
// named as the amide of the copy without the group. Groups the sulfonamide outranks on its half
// (an acyl group on a ring nitrogen) are read from the half's cation copy. False where the copy
// is no one sulfonamide.
bool CiteYlideneOnSulfonamide(const vrMolecule& mol, int n, int sulfonyl, const vrSet& oxo, const vrSet& group,
                              const std::string& word, std::string& name)
{
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= group;
    std::string amide;
    if (!SNRoadOrLeave(amide, [&] { return SNNameSulfurAcid(*SNChangedCopy(mol, kept), amide); }) ||
        !EndsWith(amide, "sulfonamide") || EndsWith(amide, "disulfonamide") || EndsWith(amide, "trisulfonamide"))
        return false;
    vrSet stop;
    stop.SetMem(n);
    return CiteSulfonamideNPrefix(mol, sulfonyl, vrPath_AA(mol, sulfonyl, stop) - oxo, amide, "(" + word + ")", name,
                                  {}, true, true);
}

// A sulfonamide whose nitrogen is double bonded to an open-chain sulfilimine or sulfoximine
// sulfur: that sulfur is its N-prefix ("4-chloro-N-(methyl(phenyl)-λ4-sulfanylidene)benzene-
// sulfonamide"). False where the molecule is not of that form.
bool NameSulfonylSulfanylideneAmide(const vrMolecule& mol, std::string& name)
{
    for (int n = 0; n < mol.GetNA(); ++n) {
        int sulfonyl = -1, ylidene = -1;
        vrSet oxo, group;
        std::string word;
        if (YlideneSulfonamideNitrogen(mol, n, 16, sulfonyl, ylidene, oxo) &&
            SNSulfanylideneOnNitrogenWord(mol, ylidene, n, group, word, true))
            return CiteYlideneOnSulfonamide(mol, n, sulfonyl, oxo, group, word, name);
    }
    return false;
}

// Whether the open-chain carbon group `group` of an N-ylidene sulfonamide holds no group the
// sulfonamide does not outrank: no carboxylic acid, ester or open-chain amide carbon (an acyl group
// on a hydrazine, a hydrazide, and a ring's lactam carbon rank below it), and no charge.
bool YlideneGroupJuniorToSulfonamide(const vrMolecule& mol, const vrSet& group)
{
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a)) {
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
            return false;
        if (ElementOf(mol, a) != 6)
            continue;
        bool oxo = false, oxygen = false, amide = false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            const int e = ElementOf(mol, x);
            oxo = oxo || ((e == 8 || e == 16) && order == 2);
            oxygen = oxygen || ((e == 8 || e == 16) && order == 1);
            if (e == 7 && order == 1 && !(vrIsAtomInRing(mol, x) && vrIsAtomInRing(mol, a))) {
                bool hydrazine = false;
                for (int j = 0; j < vrNatch(mol, x); ++j)
                    hydrazine = hydrazine || (vrAatch(mol, x, j) != a && ElementOf(mol, vrAatch(mol, x, j)) == 7);
                amide = amide || !hydrazine;
            }
        }
        if (oxo && (oxygen || amide))
            return false;
    }
    return true;
}

// A sulfonamide whose nitrogen is double bonded to an open-chain carbon that holds a ring
// nitrogen or a hydrazine nitrogen, which no amidine suffix takes: the carbon's ylidene group is
// its N-prefix ("N-((1,3-dioxoisoindolin-2-yl)(phenyl)methylene)benzenesulfonamide",
// "N-((2-acetylhydrazinyl)(phenyl)methylene)benzenesulfonamide"), the sulfonyl half named as the
// amide of the copy without it. False where the molecule is not of that form.
bool NameSulfonylYlideneAmide(const vrMolecule& mol, std::string& name)
{
    for (int n = 0; n < mol.GetNA(); ++n) {
        int sulfonyl = -1, ylidene = -1;
        vrSet oxo;
        if (!YlideneSulfonamideNitrogen(mol, n, 6, sulfonyl, ylidene, oxo))
            continue;
        bool nitrogenOnCarbon = false;
        for (int k = 0; k < vrNatch(mol, ylidene); ++k) {
            const int x = vrAatch(mol, ylidene, k);
            if (x == n || ElementOf(mol, x) == 1 || ElementOf(mol, x) == 6)
                continue;
            if (ElementOf(mol, x) != 7 || SNBondOrder(mol, vrBatch(mol, ylidene, k)) != 1)
                return false;
            bool hydrazine = false;
            for (int j = 0; j < vrNatch(mol, x); ++j)
                hydrazine = hydrazine || ElementOf(mol, vrAatch(mol, x, j)) == 7;
            if (!hydrazine && !(vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x)))
                return false;
            nitrogenOnCarbon = true;
        }
        if (!nitrogenOnCarbon)
            continue;
        vrSet stop;
        stop.SetMem(n);
        const vrSet group = vrPath_AA(mol, ylidene, stop);
        if (group.IsMem(sulfonyl) || !YlideneGroupJuniorToSulfonamide(mol, group))
            return false;
        std::string word;
        if (!SNRoadOrLeave(word, [&] {
                SNNamedObject root(mol, &mol, nullptr);
                std::unique_ptr<SNParentSubstituent> built(
                    SNParentHydride::BuildSubstituentFromAtom(&root, ylidene, stop, SNFindBond(mol, n, ylidene)));
                if (!built)
                    return false;
                word = built->GetStructureName();
                return true;
            }))
            return false;
        return CiteYlideneOnSulfonamide(mol, n, sulfonyl, oxo, group, word, name);
    }
    return false;
}

// A sulfonohydrazide whose outer nitrogen holds carbon groups or an ylidene, the only sulfur
// group: named from the sulfonamide copy with those groups on its nitrogen, which chooses and
// numbers the parent as the hydrazide would ("N'-cyclohexylidenebenzenesulfonohydrazide"). False
// where the molecule is not of that form or the copy does not name it so.
// A carbon outside rings with an oxo or thioxo group beside the nitrogen n: an acyl group's.
bool IsAcylCarbonOn(const vrMolecule& mol, int c, int n)
{
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int x = vrAatch(mol, c, k); x != n && (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) &&
            SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && HeavyNeighbourCount(mol, x) == 1)
            return true;
    return false;
}

bool NameSulfonohydrazideWithNPrimeGroups(const vrMolecule& mol, std::string& name)
{
    int inner = -1, outer = -1, found = 0;
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (ElementOf(mol, s) != 16 || mol.GetAtom(s)->GetCharge() != 0 || vrIsAtomInRing(mol, s))
            continue;
        int carbons = 0, oxo = 0, n = -1, others = 0;
        for (int k = 0; k < vrNatch(mol, s); ++k) {
            const int x = vrAatch(mol, s, k);
            const int order = SNBondOrder(mol, vrBatch(mol, s, k));
            if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
            else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
                     mol.GetAtom(x)->GetCharge() == 0)
                ++oxo;
            else if (ElementOf(mol, x) == 7 && order == 1 && n < 0)
                n = x;
            else if (ElementOf(mol, x) != 1)
                ++others;
        }
        if (carbons != 1 || oxo != 2 || n < 0 || others != 0 || vrIsAtomInRing(mol, n) ||
            mol.GetAtom(n)->GetCharge() != 0 || HydrogenCount(mol, n) != 1 || HeavyNeighbourCount(mol, n) != 2)
            continue;
        const int far = vrOtherAtom(mol, n, s, nullptr);
        if (far < 0 || ElementOf(mol, far) != 7 || vrIsAtomInRing(mol, far) || mol.GetAtom(far)->GetCharge() != 0 ||
            SNBondOrder(mol, SNFindBond(mol, n, far)) != 1 || HeavyNeighbourCount(mol, far) < 2)
            continue;
        // An acyl carbon there makes the carbon acid's hydrazide, which outranks the sulfur
        // acid's: its road names the sulfonyl group as an N'-prefix.
        for (int k = 0; k < vrNatch(mol, far); ++k)
            if (const int y = vrAatch(mol, far, k);
                y != n && ElementOf(mol, y) != 1 && (ElementOf(mol, y) != 6 || IsAcylCarbonOn(mol, y, far)))
                return false;
        inner = n;
        outer = far;
        ++found;
    }
    if (found != 1 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept.SetMem(outer, false);
    std::vector<std::array<int, 3>> moved;
    for (int k = 0; k < vrNatch(mol, outer); ++k) {
        const int y = vrAatch(mol, outer, k);
        if (ElementOf(mol, y) == 1)
            kept.SetMem(y, false);
        else if (y != inner)
            moved.push_back({inner, outer, y});
    }
    std::string amide;
    try {
        amide = SNHydrazideNameFromAmideCopy(mol, kept, moved);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        // A retained word of the copy's group ("isopropyl") does not extend to the ylidene's
        // ("propan-2-ylidene"): the systematic words do.
        try {
            const SNRetainedNamesOff off;
            amide = SNHydrazideNameFromAmideCopy(mol, kept, moved);
        } catch (const SNException& again) {
            if (again.m_code == 1240)
                throw;
            return false;
        }
    }
    // The amide's word turns into the hydrazide's, both from the sulfur with its oxo atoms and
    // the inner nitrogen.
    int sulfur = -1;
    for (int k = 0; k < vrNatch(mol, inner); ++k)
        if (ElementOf(mol, vrAatch(mol, inner, k)) == 16)
            sulfur = vrAatch(mol, inner, k);
    vrSet arms;
    if (sulfur < 0 || !IsSulfonylOnNitrogen(mol, sulfur, inner, arms))
        return false;
    arms.SetMem(inner);
    const std::string ending = SulfurAcidWord(mol, sulfur, arms, SulfurWord::amide);
    if (EndsWith(amide, "di" + ending) || EndsWith(amide, "tri" + ending))
        return false;
    name = amide;
    return ReplaceSulfurAcidWord(mol, sulfur, arms, SulfurWord::amide, SulfurWord::hydrazide, name);
}

// The group on the sulfonamide nitrogen `n` of the sulfur `s` besides the link to the other
// nitrogens `links` (empty where it has none): the one arm whose atoms reach no other of them.
// -1 where the arms do not tell the link from the group.
int NGroupBesideLink(const vrMolecule& mol, int n, int s, const vrSet& links, vrSet& group)
{
    group = vrSet();
    if (HeavyNeighbourCount(mol, n) == 2)
        return HydrogenCount(mol, n) == 1 ? 0 : -1;
    if (HeavyNeighbourCount(mol, n) != 3 || HydrogenCount(mol, n) != 0 || vrIsAtomInRing(mol, n))
        return -1;
    vrSet stop;
    stop.SetMem(n);
    int others = 0;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if (x == s || ElementOf(mol, x) == 1)
            continue;
        const vrSet arm = vrPath_AA(mol, x, stop);
        vrSet reached = arm & links;
        if (!reached.IsEmpty())
            continue;
        if (ElementOf(mol, x) != 6 || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return -1;
        group = arm;
        ++others;
    }
    return others == 1 ? 1 : -1;
}

// Alike sulfonamides whose nitrogens one carbon group joins: a multiplicative name with the
// nitrogens' primed locants ("N,N'-(ethane-1,2-diyl)dibenzenesulfonamide",
// "N,N'-(1,4-phenylene)bis(4-methylbenzene-1-sulfonamide)"); a further group on each nitrogen is
// the unit's N-prefix ("N,N'-(butane-1,4-diyl)bis(N-methylbenzenesulfonamide)"). False where the
// molecule is not of that form.
bool NameNitrogenLinkedSulfonamides(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    if (groups.size() < 2 || groups.size() > 3)
        return false;
    vrSet links, amideAtoms;
    for (const SulfurGroup& g : groups) {
        if (!g.substituted || g.oxo != 2 || links.IsMem(g.link))
            return false;
        links.SetMem(g.link);
    }
    std::string word;
    bool substituted = false;
    for (const SulfurGroup& g : groups) {
        vrSet others = links;
        others.SetMem(g.link, false);
        vrSet onNitrogen;
        const int beside = NGroupBesideLink(mol, g.link, g.sulfur, others, onNitrogen);
        if (beside < 0 || onNitrogen.Intersects(amideAtoms))
            return false;
        substituted = substituted || beside > 0;
        vrSet stop;
        stop.SetMem(g.link);
        const vrSet half = vrPath_AA(mol, g.sulfur, stop);
        if (half.Intersects(amideAtoms) || half.Intersects(onNitrogen))
            return false;
        amideAtoms += half;
        amideAtoms += onNitrogen;
        vrSet kept = half;
        kept += onNitrogen;
        kept.SetMem(g.link);
        std::string unit;
        try {
            if (!SNNameSulfurAcid(*SNChangedCopy(mol, kept), unit) || !EndsWith(unit, "sulfonamide"))
                return false;
        } catch (const SNException&) {
            return false;
        }
        if (!word.empty() && unit != word)
            return false;
        word = unit;
        // Whether the unit carries prefixes: its alcohol copy, named with and without retained
        // names, has some.
        const std::unique_ptr<vrMolecule> alcohol = SNChangedCopy(mol, half - g.extra, {{g.sulfur, 8}});
        for (const bool retained : {true, false}) {
            std::optional<SNRetainedNamesOff> off;
            if (!retained)
                off.emplace();
            SNNamedObject plain(*alcohol, alcohol.get(), nullptr);
            plain.GetStructureName(false, nullptr, nullptr, nullptr);
            substituted = substituted || plain.CitesSubstituentPrefixes();
        }
    }
    std::string linkText;
    if (!SNCarbonNitrogenLinkerText(mol, links, amideAtoms, linkText))
        return false;
    // Substituted units take "bis", a bare unit with locants "di" and marks.
    const int count = links.Count();
    if (substituted)
        name = linkText + GetKisMultiplicityPrefix(count) + "(" + word + ")";
    else if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        name = linkText + GetMultiplicityPrefix(count, false) + "(" + word + ")";
    else
        name = linkText + GetMultiplicityPrefix(count, false) + word;
    return true;
}

bool NameSulfurAcidFromCation(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name,
                              bool anyGroups = false, const vrSet* prefixGroups = nullptr);
bool OnlyUnchargedBesides(const vrMolecule& mol, const vrSet& taken);
bool NameSulfonicAcidsOnUnlikeUnits(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name,
                                    bool anyGroups);
bool NameSulfonamidesOnUnlikeUnits(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name);
bool NameSulfonateIminiumInnerSalt(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name);
bool NameSulfonateWithSulfoPrefixes(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name);
bool NameSulfonateBesideSeniorGroups(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name);

}  // namespace

bool SNCiteSulfonamideNPrefix(const vrMolecule& mol, int sulfur, const vrSet& kept, const std::string& amide,
                              const std::string& word, std::string& name)
{
    return CiteSulfonamideNPrefix(mol, sulfur, kept, amide, word, name, {}, true, true);
}

std::string SNNameWithNPrefixes(const vrMolecule& mol, int nitrogen, const std::vector<int>& starts,
                                const vrSet& barrier, const vrMolecule& copy, bool retainedNames,
                                const std::string& word, const char* refusal, SNCitedPrefixRewrite rewrite)
{
    SNNamedObject root(mol, &mol, nullptr);
    std::map<std::pair<std::string, std::string>, int> counts;
    for (int c : starts) {
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, c, barrier, SNFindBond(mol, nitrogen, c)));
        auto* named = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!named)
            ThrowSNUnsupported(refusal);
        const std::string group = named->GetStructureName();
        const bool enclose = named->HasSubstituents() || group.find_first_of("-0123456789()[]") != std::string::npos;
        ++counts[{SNLettersOfCompoundPrefix(group), enclose ? "(" + group + ")" : group}];
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, count] : counts)
        entries.emplace_back(key.first, SNNLocantedWord(key.second, count));
    // The parent's own prefixes, read from the copy its name was made from and as it was named,
    // are cited in one alphabetical order with the N-prefixes.
    SNCitedPrefixes tail;
    {
        std::optional<SNRetainedNamesOff> off;
        if (!retainedNames)
            off.emplace();
        SNNamedObject plain(copy, &copy, nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        tail = plain.GetCitedPrefixes();
    }
    std::string parent = word;
    if (rewrite)
        rewrite(tail, parent);
    return SNCiteWithNPrefixes(tail, parent, entries);
}

namespace {

// Two to four free sulfonic acids, each at the end of its own unbranched carbon chain (oxo groups
// and halogens on it allowed), the chains joined by a ring or heteroatom group: the alike chain
// acids are multiplied on that group ("2,2'-(1,4-phenylene)bis(2-oxoethane-1-sulfonic acid)").
bool NameSulfonicChainsMultiplied(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    const size_t n = groups.size();
    if (n < 2 || n > 4)
        return false;
    std::vector<vrSet> units(n);
    std::vector<int> chainEnds(n), linkAtoms(n);
    vrSet allUnits;
    int chainLength = 0;
    for (size_t i = 0; i < n; ++i) {
        const SulfurGroup& g = groups[i];
        if (g.oxo != 2 || g.amide || g.hydrazide || g.halogen != 0 || g.anion || g.esterCarbon >= 0)
            return false;
        units[i].SetMem(g.sulfur);
        units[i] += g.extra;
        int at = -1;
        for (int k = 0; k < vrNatch(mol, g.sulfur); ++k)
            if (!g.extra.IsMem(vrAatch(mol, g.sulfur, k)))
                at = at < 0 ? vrAatch(mol, g.sulfur, k) : -2;
        int previous = g.sulfur, length = 0;
        for (;;) {
            if (at < 0 || ElementOf(mol, at) != 6 || vrIsAtomInRing(mol, at) || mol.GetAtom(at)->GetCharge() != 0)
                return false;
            units[i].SetMem(at);
            ++length;
            int next = -1;
            for (int k = 0; k < vrNatch(mol, at); ++k) {
                const int y = vrAatch(mol, at, k), b = vrBatch(mol, at, k);
                if (y == previous)
                    continue;
                if (ElementOf(mol, y) == 8 && vrNatch(mol, y) == 1 && SNBondOrder(mol, b) == 2) {
                    units[i].SetMem(y);
                    continue;
                }
                // A halogen on the chain is a prefix of the unit ("1-fluoro-2-oxoethane-1-sulfonic acid").
                if (IsHalogen(ElementOf(mol, y)) && vrNatch(mol, y) == 1 && SNBondOrder(mol, b) == 1 &&
                    mol.GetAtom(y)->GetCharge() == 0) {
                    units[i].SetMem(y);
                    continue;
                }
                if (next >= 0 || SNBondOrder(mol, b) != 1 || ElementOf(mol, y) == 1)
                    return false;
                next = y;
            }
            if (next < 0)
                return false;
            if (ElementOf(mol, next) != 6 || vrIsAtomInRing(mol, next)) {
                // An oxo carbon on a heteroatom would be an ester, amide or anhydride.
                bool oxo = false;
                for (int k = 0; k < vrNatch(mol, at); ++k)
                    oxo = oxo || (ElementOf(mol, vrAatch(mol, at, k)) == 8 && vrNatch(mol, vrAatch(mol, at, k)) == 1);
                if (oxo && ElementOf(mol, next) != 6)
                    return false;
                chainEnds[i] = at;
                linkAtoms[i] = next;
                break;
            }
            previous = at;
            at = next;
        }
        if (i > 0 && length != chainLength)
            return false;
        chainLength = length;
        if (allUnits.Intersects(units[i]))
            return false;
        allUnits += units[i];
    }
    vrSet linker;
    linker.FillRange(0, mol.GetNA() - 1);
    linker -= allUnits;
    if (linker.Count() == 0 || vrPath_AA(mol, linkAtoms[0], allUnits) != linker)
        return false;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() != 0 || (ElementOf(mol, a) == 16 && !SNIsSulfiteOrSulfateLinkSulfur(mol, a)))
            return false;
    // Alike units: the same chain with its oxo groups and halogens at the same places.
    const std::string pattern =
        vrGetSmilesForMolecule_Priv(SNChangedCopy(mol, units[0]).get(), nullptr, kvrSmilesCanonical);
    for (size_t i = 1; i < n; ++i)
        if (vrGetSmilesForMolecule_Priv(SNChangedCopy(mol, units[i]).get(), nullptr, kvrSmilesCanonical) != pattern)
            return false;
    // The acid's carbon is 1 in the unbranched chain, so the linked end is its last carbon. Each
    // unit keeps the stereo elements of its own atoms; alike units must cite alike descriptors,
    // which stand in front of the unit's name ("bis((<i>S</i>)-1-fluoro-...)"). A centre beside
    // the acid's sulfur ranks its sulfur, halogen, hydrogen and one carbon alike in the unit and in
    // the molecule; deeper in a longer chain it may not.
    std::string unitName;
    try {
        for (size_t i = 0; i < n; ++i) {
            const std::string word = SNNameChangedCopy(mol, units[i], {}, true, &units[i]);
            if (i > 0 && word != unitName)
                return false;
            unitName = word;
        }
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const size_t marks = unitName.rfind("(", 0) == 0 ? unitName.find(")-") : std::string::npos;
    std::string unitWord = marks == std::string::npos ? unitName : unitName.substr(marks + 2);
    // A bare chain unit cites the acid's locant inside the multiplied name, which encloses it
    // ("di(ethane-1-sulfonic acid)", "di(butane-1-sulfonic acid)").
    if (chainLength > 1 && marks == std::string::npos && EndsWith(unitWord, "anesulfonic acid") &&
        unitWord.find_first_not_of("abcdefghijklmnopqrstuvwxyz ") == std::string::npos) {
        unitWord.replace(unitWord.size() - 13, 13, "-1-sulfonic acid");
        unitName = unitWord;
    }
    const bool bare = marks == std::string::npos && EndsWith(unitWord, "ane-1-sulfonic acid") &&
        unitWord.substr(0, unitWord.size() - 16).find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    const std::string suffix = chainLength == 1 ? "methanesulfonic acid" : "-1-sulfonic acid";
    if (!EndsWith(unitWord, suffix) || unitWord.find_first_of("'<[") != std::string::npos ||
        (marks != std::string::npos && chainLength > 2))
        return false;
    std::string linkerName;
    // The linking group's copies need keep no descriptors of the units'; with descriptors on the
    // units, the linking group may hold none and is named from the molecule drawn flat.
    bool linkerNamed = false;
    {
        const SNStereoCopies free(nullptr);
        if (marks == std::string::npos) {
            linkerNamed = SNMultipliedLinkerName(mol, linker, linkAtoms, chainEnds, linkerName);
        } else {
            const SNNamedObject root(mol, &mol, nullptr);
            vrStereoCIP& cip = root.GetOrigCIP();
            for (int a = 0; a < mol.GetNA(); ++a)
                if (linker.IsMem(a) && vrIsRealCIPDescriptor(cip.GetAtomStereo(a, true)))
                    return false;
            for (int b = 0; b < mol.GetNB(); ++b)
                if (const vrCIPBondType code = cip.GetBondStereo(b, true);
                    (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) &&
                    (linker.IsMem(mol.GetBond(b)->GetAtom1()) || linker.IsMem(mol.GetBond(b)->GetAtom2())))
                    return false;
            const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
            linkerNamed = flat && flat->GetNA() == mol.GetNA() &&
                SNMultipliedLinkerName(*flat, linker, linkAtoms, chainEnds, linkerName);
        }
    }
    if (!linkerNamed)
        return false;
    const std::string locant = std::to_string(chainLength);
    std::string locants;
    for (size_t i = 0; i < n; ++i)
        locants += (i ? "," : "") + locant + std::string(i, '\'');
    const std::string multiplier =
        bare ? GetMultiplicityPrefix(static_cast<int>(n), false) : GetKisMultiplicityPrefix(static_cast<int>(n));
    name = locants + "-" + linkerName + multiplier + "(" + unitName + ")";
    return true;
}

// One end of an acid anhydride's oxygen `o`: a sulfonyl sulfur on one carbon (1) or an acyl
// carbon on one carbon or hydrogen (2), uncharged and outside rings; 0 for other atoms.
int SulfonicAnhydrideEnd(const vrMolecule& mol, int o, int x)
{
    const int e = ElementOf(mol, x);
    if ((e != 16 && e != 6) || vrIsAtomInRing(mol, x) || mol.GetAtom(x)->GetCharge() != 0 ||
        SNBondOrder(mol, SNFindBond(mol, o, x)) != 1)
        return 0;
    int oxo = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, x); ++k) {
        const int y = vrAatch(mol, x, k);
        const int order = SNBondOrder(mol, vrBatch(mol, x, k));
        if (y == o || ElementOf(mol, y) == 1)
            continue;
        if (ElementOf(mol, y) == 8 && order == 2 && HeavyNeighbourCount(mol, y) == 1 &&
            mol.GetAtom(y)->GetCharge() == 0)
            ++oxo;
        else if (ElementOf(mol, y) == 6 && order == 1)
            ++carbons;
        else
            return 0;
    }
    if (e == 16)
        return oxo == 2 && carbons == 1 && HydrogenCount(mol, x) == 0 ? 1 : 0;
    return oxo == 1 && carbons + HydrogenCount(mol, x) == 1 ? 2 : 0;
}

// The anhydride of a sulfonic acid and a carboxylic or second sulfonic acid, one oxygen joining
// them: each acid named from its half with that oxygen as its hydroxy group, the words in
// alphanumerical order ("acetic methanesulfonic anhydride"), or once where they are alike
// ("methanesulfonic anhydride"). False where the molecule holds no such oxygen, or several.
bool NameSulfonicAnhydride(const vrMolecule& mol, std::string& name)
{
    int bridge = -1;
    std::array<int, 2> ends{-1, -1};
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || vrIsAtomInRing(mol, o) || mol.GetAtom(o)->GetCharge() != 0 ||
            vrNatch(mol, o) != 2)
            continue;
        const int a = vrAatch(mol, o, 0), b = vrAatch(mol, o, 1);
        const int kindA = SulfonicAnhydrideEnd(mol, o, a), kindB = SulfonicAnhydrideEnd(mol, o, b);
        if (kindA == 0 || kindB == 0 || (kindA != 1 && kindB != 1))
            continue;
        // A second anhydride link makes a polyanhydride, which the anhydride names do not cite;
        // the polyacid's acyl esters of alike sulfonic acids are named so.
        if (bridge >= 0) {
            if (SNNamePolyacylAnhydride(mol, name))
                return true;
            ThrowSNException(1196);
        }
        bridge = o;
        ends = {a, b};
    }
    if (bridge < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    vrSet barrier;
    barrier.SetMem(bridge);
    std::array<vrSet, 2> halves{vrPath_AA(mol, ends[0], barrier), vrPath_AA(mol, ends[1], barrier)};
    if (halves[0].IsMem(ends[1]) || halves[0].Count() + halves[1].Count() + 1 != mol.GetNA())
        return false;
    // No charges but those within nitro and like groups, and no other acid hydroxy group, which
    // would make its half's word cite two acids.
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetCharge() != 0 && !SNInChargeSeparatedGroup(mol, a))
            ThrowSNUnsupported(kUnsupported);
        if (ElementOf(mol, a) == 8 && HydrogenCount(mol, a) == 1)
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int y = vrAatch(mol, a, k);
                if (ElementOf(mol, y) != 1 && ElementOf(mol, y) != 6)
                    ThrowSNUnsupported(kUnsupported);
                if (ElementOf(mol, y) == 6)
                    for (int j = 0; j < vrNatch(mol, y); ++j)
                        if (SNBondOrder(mol, vrBatch(mol, y, j)) == 2 && ElementOf(mol, vrAatch(mol, y, j)) != 6)
                            ThrowSNUnsupported(kUnsupported);
            }
    }
    std::array<std::string, 2> words;
    for (size_t i = 0; i < 2; ++i) {
        vrSet kept = halves[i];
        kept.SetMem(bridge);
        const std::string acid = SNNameChangedCopy(mol, kept, {}, true, &kept);
        const bool sulfonic = ElementOf(mol, ends[i]) == 16;
        if (!EndsWith(acid, sulfonic ? "sulfonic acid" : "ic acid") || (!sulfonic && EndsWith(acid, "sulfonic acid")) ||
            acid.find(' ') != acid.size() - 5)
            ThrowSNUnsupported(kUnsupported);
        words[i] = acid.substr(0, acid.size() - 5);
    }
    if (words[0] == words[1]) {
        name = words[0] + " anhydride";
        return true;
    }
    const std::string keyA = SNLettersOfCompoundPrefix(words[0]), keyB = SNLettersOfCompoundPrefix(words[1]);
    if (keyB < keyA || (keyB == keyA && words[1] < words[0]))
        std::swap(words[0], words[1]);
    name = words[0] + " " + words[1] + " anhydride";
    return true;
}

}  // namespace

namespace {

// A thioxo carbon outside rings with one amine nitrogen on it and otherwise carbons: a
// carbothioamide, whose acid outranks the sulfur acids. A thiourea, the amide of a carbon acid,
// ranks below the sulfonamides as the urea does, which name it as their prefix.
bool HoldsCarbonThioamide(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int thione = 0, nitrogens = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int e = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (e == 16 && order == 2 && HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                ++thione;
            else if (e == 7 && order == 1 && mol.GetAtom(x)->GetCharge() == 0 && vrValence(mol, x) == 3)
                ++nitrogens;
            else if (e != 1 && !(e == 6 && order == 1))
                ++others;
        }
        if (thione == 1 && nitrogens == 1 && others == 0)
            return true;
    }
    return false;
}

// A phosphorus acid's ester on a carbon: an open-chain phosphorus with an oxo group (or its
// charge-separated form) and an oxygen between it and a carbon. Esters outrank amides, so beside
// a sulfonamide the ester is named, the sulfonamide its group's prefix.
bool HoldsPhosphorusEster(const vrMolecule& mol)
{
    for (int p = 0; p < mol.GetNA(); ++p) {
        if (ElementOf(mol, p) != 15 || vrIsAtomInRing(mol, p) || vrNatch(mol, p) != 4)
            continue;
        int oxo = 0, ester = 0;
        for (int k = 0; k < 4; ++k) {
            const int x = vrAatch(mol, p, k);
            const int order = SNBondOrder(mol, vrBatch(mol, p, k));
            const int charge = mol.GetAtom(x)->GetCharge();
            // A thioxo group makes it a thiophosphate ester ("O,O-dimethyl O-phenyl phosphorothioate").
            if (ElementOf(mol, x) == 16 && vrNatch(mol, x) == 1 && order == 2 && charge == 0)
                ++oxo;
            if (ElementOf(mol, x) != 8)
                continue;
            if (vrNatch(mol, x) == 1 && (order == 2 || (charge < 0 && mol.GetAtom(p)->GetCharge() > 0)))
                ++oxo;
            else if (order == 1 && charge == 0 && HeavyNeighbourCount(mol, x) == 2)
                for (int j = 0; j < vrNatch(mol, x); ++j)
                    ester += ElementOf(mol, vrAatch(mol, x, j)) == 6 ? 1 : 0;
        }
        if (oxo == 1 && ester > 0)
            return true;
    }
    return false;
}

// A carbon with a doubly bonded chalcogen and a singly bonded one, one of them sulfur, outside
// rings: with `ester` a thio ester, its single chalcogen on a carbon ("benzenecarbodithioate",
// "ethanethioate"), which outranks a sulfonamide as an oxygen ester does; without, a free thio
// acid on a carbon (C(=S)OH, C(=O)SH, C(=S)SH), which outranks the sulfur acids and their amides.
bool HoldsCarbonThioGroup(const vrMolecule& mol, bool ester)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            vrNatch(mol, c) != 3)
            continue;
        int doubled = 0, single = 0, sulfurs = 0, carbons = 0, others = 0;
        for (int k = 0; k < 3; ++k) {
            const int x = vrAatch(mol, c, k);
            const int e = ElementOf(mol, x), order = SNBondOrder(mol, vrBatch(mol, c, k));
            const bool chalcogen = (e == 8 || e == 16) && mol.GetAtom(x)->GetCharge() == 0;
            if (chalcogen && order == 2 && vrNatch(mol, x) == 1) {
                ++doubled;
                sulfurs += e == 16 ? 1 : 0;
            } else if (chalcogen && order == 1 &&
                       (ester ? HeavyNeighbourCount(mol, x) == 2
                              : HeavyNeighbourCount(mol, x) == 1 && HydrogenCount(mol, x) == 1)) {
                ++single;
                sulfurs += e == 16 ? 1 : 0;
            } else if (e == 6 && order == 1) {
                ++carbons;
            } else {
                ++others;
            }
        }
        if (doubled == 1 && single == 1 && others == 0 && sulfurs > 0 && (ester || carbons == 1))
            return true;
    }
    return false;
}

}  // namespace

bool SNIsJuniorToSulfurAmide(const vrMolecule& mol, int atom) { return IsJuniorPrefixAtom(mol, atom); }

// The sulfur of a sulfite or sulfate diester between two carbons, C-O-S(=O)-O-C or
// C-O-S(=O)(=O)-O-C: a link of alike units ("sulfinylbis(oxy)"), whose acid the sulfonic acids
// outrank.
bool SNIsSulfiteOrSulfateLinkSulfur(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0)
        return false;
    int oxo = 0, ethers = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) != 8 || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (order == 1 && HeavyNeighbourCount(mol, x) == 2 && ElementOf(mol, vrOtherAtom(mol, x, s, nullptr)) == 6)
            ++ethers;
        else
            return false;
    }
    return ethers == 2 && (oxo == 1 || oxo == 2);
}

// An uncharged sulfur with one or two oxo atoms and single bonds to two carbons: a sulfoxide or
// sulfone.
bool SNIsCarbonSulfinylOrSulfonyl(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || mol.GetAtom(s)->GetCharge() != 0 || vrIsAtomInRing(mol, s))
        return false;
    int carbons = 0, oxo = 0;
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && order == 2 && mol.GetAtom(x)->GetCharge() == 0 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (ElementOf(mol, x) != 1)
            return false;
    }
    return carbons == 2 && (oxo == 1 || oxo == 2);
}

namespace {

void GroupsOnAmideNitrogen(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, vrSet& nGroups,
                           std::vector<int>& nStarts, const vrSet* prefixGroups = nullptr);

// `GroupsOnAmideNitrogen`, false where a group there has no N-prefix.
bool AmideNitrogenGroupsNamed(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, vrSet& nGroups,
                              std::vector<int>& nStarts, const vrSet* prefixGroups = nullptr)
{
    try {
        GroupsOnAmideNitrogen(mol, groups, nGroups, nStarts, prefixGroups);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

// For a part that lists stereo descriptors ("(2<i>R</i>)", "(2<i>S</i>,3<i>E</i>)", "(<i>R</i>)"):
// the part with its locants each one lower, as the chain acid's copy numbers its chain from the
// acid carbon it adds; empty where a locant is below 2. The part itself where it is no such list.
std::string DescriptorsOneLower(const std::string& part)
{
    if (part.size() < 3 || part.front() != '(' || part.back() != ')')
        return part;
    std::string lowered = "(";
    bool low = false;
    const std::string body = part.substr(1, part.size() - 2);
    for (size_t at = 0; at <= body.size();) {
        const size_t end = std::min(body.find(',', at), body.size());
        const std::string one = body.substr(at, end - at);
        size_t digits = 0;
        while (digits < one.size() && std::isdigit(static_cast<unsigned char>(one[digits])))
            ++digits;
        std::string mark = one.substr(digits);
        if (mark.rfind("<i>", 0) == 0 && EndsWith(mark, "</i>"))
            mark = mark.substr(3, mark.size() - 7);
        if (mark.size() != 1 || std::string("RSEZrs").find(mark[0]) == std::string::npos || digits > 3)
            return part;
        const int number = digits > 0 ? std::stoi(one.substr(0, digits)) : 0;
        low = low || (digits > 0 && number < 2);
        lowered += (digits > 0 ? std::to_string(number - 1) : "") + one.substr(digits) + (end < body.size() ? "," : "");
        at = end + 1;
    }
    return low ? std::string() : lowered + ")";
}

// A chain acid's copy name: its chain is the sulfur acid's with the acid's own carbon added at 1
// ("3-(...)-2-fluoro-3-oxopropanoic acid" is "2-(...)-1-fluoro-2-oxoethane-1-sulfonic acid"), so
// the sulfur acid's chain has one carbon fewer and each of its locants is one lower. Empty where
// the name is of another form or the acid's carbon would carry a prefix.
std::string ChainSulfonicNameOfCarboxylicCopy(const std::string& acidName)
{
    static const char* const stems[] = {"meth", "eth", "prop", "but", "pent", "hex", "hept", "oct", "non"};
    const std::string ending = "anoic acid";
    if (!EndsWith(acidName, ending) || acidName.find("oic acid") != acidName.size() - 8 ||
        acidName.find("carbox") != std::string::npos)
        return std::string();
    size_t carbons = 0;
    for (size_t n = 2; n <= 9 && carbons == 0; ++n)
        if (const std::string word = stems[n - 1] + ending; EndsWith(acidName, word) &&
            !(n == 2 && EndsWith(acidName, "m" + word)) && !(n == 9 && EndsWith(acidName, "o" + word)))
            carbons = n;
    if (carbons == 0)
        return std::string();
    const std::string head = acidName.substr(0, acidName.size() - std::strlen(stems[carbons - 1]) - ending.size());
    std::vector<std::string> parts = head.empty() ? std::vector<std::string>() : TopLevelParts(head);
    size_t locantParts = 0;
    // The copy cites the molecule's own descriptors (its stereo is aligned to them), the chain's
    // at its own locants in front.
    if (!parts.empty() && (parts[0] = DescriptorsOneLower(parts[0])).empty())
        return std::string();
    for (std::string& part : parts) {
        if (!IsLocantPart(part))
            continue;
        ++locantParts;
        std::string lowered;
        for (const auto& [number, rest] : LocantsOf(part)) {
            if (number < 2 || !rest.empty())
                return std::string();
            lowered += (lowered.empty() ? "" : ",") + std::to_string(number - 1);
        }
        part = lowered;
    }
    // A methanesulfonic acid cites its one prefix without a locant.
    if (carbons == 2) {
        if (locantParts != 1 || parts.size() != 2 || parts[0] != "1")
            return std::string();
        return parts[1] + "methanesulfonic acid";
    }
    std::string name;
    for (const std::string& part : parts)
        name += (name.empty() ? "" : "-") + part;
    return name + stems[carbons - 2] + "ane-1-sulfonic acid";
}

// A multiplied chain acid's copy name ("3,3'-(...)bis(2-fluoro-3-oxopropanoic acid)", "5,5'-(...)
// dipentanoic acid"): each unit as ChainSulfonicNameOfCarboxylicCopy turns it, the locants of its
// attachment one lower ("2,2'-(...)bis(1-fluoro-2-oxoethane-1-sulfonic acid)"). Empty where the
// name is of another form or a unit is methane, whose units are named as prefixes.
std::string MultipliedChainSulfonicName(const std::string& acidName)
{
    const size_t dash = acidName.find('-');
    if (dash == std::string::npos || !IsLocantPart(acidName.substr(0, dash)))
        return std::string();
    std::string locants;
    for (const auto& [number, primes] : LocantsOf(acidName.substr(0, dash))) {
        if (number < 2 || primes.find_first_not_of('\'') != std::string::npos)
            return std::string();
        locants += (locants.empty() ? "" : ",") + std::to_string(number - 1) + primes;
    }
    const std::string rest = acidName.substr(dash + 1);
    std::string linker, multiplier, unit;
    if (EndsWith(rest, ")")) {
        int depth = 0;
        size_t open = rest.size();
        while (open-- > 0) {
            depth += rest[open] == ')' ? 1 : rest[open] == '(' ? -1 : 0;
            if (depth == 0)
                break;
        }
        if (open >= rest.size())
            return std::string();
        for (const char* m : {"tetrakis", "tris", "bis"})
            if (multiplier.empty() && open >= std::strlen(m) &&
                rest.compare(open - std::strlen(m), std::strlen(m), m) == 0)
                multiplier = m;
        if (multiplier.empty())
            return std::string();
        linker = rest.substr(0, open - multiplier.size());
        unit = rest.substr(open + 1, rest.size() - open - 2);
    } else {
        static const char* const stems[] = {"eth", "prop", "but", "pent", "hex", "hept", "oct", "non"};
        for (const char* stem : stems)
            for (const char* m : {"tetra", "tri", "di"})
                if (const std::string word = std::string(m) + stem + "anoic acid";
                    unit.empty() && EndsWith(rest, word)) {
                    multiplier = m;
                    unit = word.substr(std::strlen(m));
                    linker = rest.substr(0, rest.size() - word.size());
                }
        if (unit.empty())
            return std::string();
    }
    const std::string sulfonic = ChainSulfonicNameOfCarboxylicCopy(unit);
    if (linker.empty() || sulfonic.empty() || sulfonic.find("methane") != std::string::npos)
        return std::string();
    return locants + "-" + linker + multiplier + "(" + sulfonic + ")";
}

// The carboxylic copy's name with its acid words turned into sulfonic acid words: "carboxylic
// acid" into "sulfonic acid", benzene's retained "benzoic acid" into its "benzene-1-" stem (bare
// "benzene" where nothing else is cited), also inside a multiplied unit ("di(benzene-1-sulfonic
// acid)"). Empty where a carboxy prefix or another acid word stands in it: the acids it cites
// as prefixes would sort elsewhere as sulfo prefixes.
std::string SulfonicNameOfCarboxylicCopy(const std::string& acidName, bool amide = false, bool hydrazide = false)
{
    // The words of the acids, or of their amides: "carboxamide", "benzamide", "sulfonamide"; or
    // of their hydrazides: "carbohydrazide", "benzohydrazide", "sulfonohydrazide".
    const std::string carboxylic = hydrazide ? "carbohydrazide" : amide ? "carboxamide" : "carboxylic acid";
    const std::string benzoic = hydrazide ? "benzohydrazide" : amide ? "benzamide" : "benzoic acid";
    const std::string sulfonic = hydrazide ? "sulfonohydrazide" : amide ? "sulfonamide" : "sulfonic acid";
    const std::string word = hydrazide ? "hydrazide" : amide ? "amide" : "acid";
    // A hydrazide cited as a prefix would sort elsewhere as a sulfonohydrazide's.
    if (acidName.empty() || acidName[0] == '%' ||
        (hydrazide &&
         (acidName.find("carbox") != std::string::npos || acidName.find("hydrazinecarbonyl") != std::string::npos ||
          acidName.find("hydrazinyl") != std::string::npos)))
        return std::string();
    if (!amide && (EndsWith(acidName, "anoic acid") || EndsWith(acidName, "anoic acid)"))) {
        const std::string multiplied = MultipliedChainSulfonicName(acidName);
        return multiplied.empty() ? ChainSulfonicNameOfCarboxylicCopy(acidName) : multiplied;
    }
    for (size_t at = acidName.find("carbox"); at != std::string::npos; at = acidName.find("carbox", at + 1))
        if (acidName.compare(at, carboxylic.size(), carboxylic) != 0)
            return std::string();
    for (size_t at = acidName.find(word); at != std::string::npos; at = acidName.find(word, at + 1))
        if (const size_t tail = carboxylic.size() - word.size(), benzTail = benzoic.size() - word.size();
            !(at >= tail && acidName.compare(at - tail, carboxylic.size(), carboxylic) == 0) &&
            !(at >= benzTail && acidName.compare(at - benzTail, benzoic.size(), benzoic) == 0))
            return std::string();
    if (acidName.find(benzoic) != acidName.rfind(benzoic) || (amide && acidName.find("carbamoyl") != std::string::npos))
        return std::string();
    std::string name = acidName;
    for (size_t at = name.find(carboxylic); at != std::string::npos; at = name.find(carboxylic, at))
        name.replace(at, carboxylic.size(), sulfonic);
    const size_t at = name.find(benzoic);
    if (at == std::string::npos)
        return name;
    if (at == 0 && name.size() == benzoic.size())
        return "benzene" + sulfonic;
    // A multiplied unit with nothing else on it: "dibenzoic acid" is "di(benzene-1-sulfonic acid)".
    for (const char* m : {"tetra", "tri", "di"})
        if (const size_t n = std::char_traits<char>::length(m);
            at >= n && name.compare(at - n, n, m) == 0 && at + benzoic.size() == name.size())
            return name.substr(0, at) + "(benzene-1-" + sulfonic + ")";
    return name.substr(0, at) + "benzene-1-" + sulfonic + name.substr(at + benzoic.size());
}

// Sulfonic acids or one sulfonamide on ring carbons beside groups that the alcohol and cation
// copies cannot name (a ring's oxime, which the alcohol copy's carbonyl compound would take as
// its parent and whose hydroxyimino prefix the cation copy's road has no place for; a ketone or
// nitrile on the unit that links several acids): the copy with each sulfur the carbon of a
// carboxylic acid, which outranks them as the sulfur acid does and numbers the rings, chooses
// the parent and multiplies the units as its suffix would; its acid words turn into the sulfur
// suffix.
bool NameSulfonicAcidsFromCarboxylicCopy(const vrMolecule& mol, const std::vector<SulfurGroup>& groups,
                                         std::string& name);

bool NameSulfurAcidFromCarboxylicCopy(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    if (groups.size() > 1)
        return NameSulfonicAcidsFromCarboxylicCopy(mol, groups, name);
    if (groups.size() != 1)
        return false;
    const SulfurGroup& g = groups[0];
    if (g.anion || g.esterCarbon >= 0 || g.halogen != 0 || g.oxo != 2)
        return false;
    bool onRing = false;
    int oxo = -1;
    for (int k = 0; k < vrNatch(mol, g.sulfur); ++k) {
        const int x = vrAatch(mol, g.sulfur, k);
        onRing = onRing || (ElementOf(mol, x) == 6 && vrIsAtomInRing(mol, x));
        if (ElementOf(mol, x) == 8 && x != g.link)
            oxo = x;
    }
    // A free acid at the end of an open chain: the copy's chain is one carbon longer, as for several.
    if (!onRing && !g.amide && !g.hydrazide)
        return NameSulfonicAcidsFromCarboxylicCopy(mol, groups, name);
    if (!onRing || oxo < 0 || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    vrSet nGroups;
    std::vector<int> nStarts;
    if (!AmideNitrogenGroupsNamed(mol, groups, nGroups, nStarts))
        return false;
    vrSet taken = g.extra + nGroups;
    taken.SetMem(g.sulfur);
    // A sulfonohydrazide outranks what the sulfonamide does: the acid's copy numbers it alike.
    if (!OnlyGroupsJuniorToSulfurAcid(mol, taken, !g.amide && !g.hydrazide))
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= nGroups;
    kept.SetMem(oxo, false);
    // The hydrazide's far nitrogen goes with it: the copy's acid is its hydroxy oxygen.
    for (int n = g.extra.NextMem(-1); g.hydrazide && n >= 0; n = g.extra.NextMem(n))
        if (n != g.link && ElementOf(mol, n) == 7)
            kept.SetMem(n, false);
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{g.sulfur, 6}, {g.link, 8}}, &molToCopy);
    std::string acidName;
    try {
        const bool guarded = SNStereoCopies::Guarded() != nullptr;
        const SNStereoCopies free(nullptr);
        // The groups on the amide nitrogen are named from the molecule with their own
        // descriptors: the copy need keep only those of its atoms.
        if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy, nStarts.empty() ? nullptr : &kept))
            return false;
        const SNRetainedNamesOff off;
        const SNPhosphorusPrefixesFor ownPhosphorus(copy.get(), true);
        acidName = SNNameCopy(*copy, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // The benzene ring keeps its retained acid name in the copy: "benzoic acid" is its
    // "benzene-1-" stem, or "benzene" where nothing else is cited on it.
    std::string stem;
    const std::string ending = "carboxylic acid", benzoic = "benzoic acid";
    if (acidName.empty() || acidName[0] == '%' || acidName.find(' ') != acidName.size() - 5)
        return false;
    if (EndsWith(acidName, ending) && acidName.find("carboxy") == acidName.size() - ending.size())
        stem = acidName.substr(0, acidName.size() - ending.size());
    else if (EndsWith(acidName, benzoic) && acidName.find("carboxy") == std::string::npos &&
             acidName.find("benzoic") == acidName.size() - benzoic.size())
        stem = acidName.size() == benzoic.size() ? "benzene"
                                                 : acidName.substr(0, acidName.size() - benzoic.size()) + "benzene-1-";
    else
        return false;
    std::string classWord;
    const std::string suffix = SulfurAcidSuffix(mol, groups, classWord);
    name = stem + suffix + classWord;
    if (!nStarts.empty())
        name = NitrogenPrefixes(mol, g, nStarts, *copy, false, name);
    return true;
}

bool AWordSortsBetweenPrefixes(const std::string& name, size_t upTo, const std::string& standIn,
                               const std::string& prefix);

// Several free sulfonic acids on ring carbons (see NameSulfurAcidFromCarboxylicCopy). The copy is
// named as the molecule's own name would be, its units multiplied on their linking group where
// the finder multiplies them. Acids its parent does not hold are carboxy prefixes there, which
// sort elsewhere than sulfo prefixes: they are named from a second copy with those acids sulfanyl
// groups, which sort beside sulfo unless another word falls between them (refused then, as is any
// other sulfanyl word).
bool NameSulfonicAcidsFromCarboxylicCopy(const vrMolecule& mol, const std::vector<SulfurGroup>& groups,
                                         std::string& name)
{
    // Beside sulfonate anions, which outrank them, the free acids are sulfo prefixes: sulfanyl
    // groups in every copy.
    const bool anions = std::any_of(groups.begin(), groups.end(), [](const SulfurGroup& g) { return g.anion; });
    // Bare sulfonamides alike: the copy's carboxamides, which outrank what they outrank; bare
    // sulfonohydrazides its carbohydrazides.
    const bool hydrazides = groups[0].hydrazide;
    const bool amides = groups[0].amide || hydrazides;
    vrSet taken, sulfurs;
    for (const SulfurGroup& g : groups) {
        if (g.esterCarbon >= 0 || g.halogen != 0 || g.hydrazide != hydrazides || g.oxo != 2 ||
            (g.amide || g.hydrazide) != amides || g.substituted ||
            (amides && (g.anion || HydrogenCount(mol, g.link) != (hydrazides ? 1 : 2))))
            return false;
        taken += g.extra;
        taken.SetMem(g.sulfur);
        if (anions && !g.anion)
            continue;
        // On a ring, or at the end of an open chain, which the copy's acid carbon lengthens by one.
        bool placed = false;
        for (int k = 0; k < vrNatch(mol, g.sulfur); ++k)
            if (const int c = vrAatch(mol, g.sulfur, k); ElementOf(mol, c) == 6) {
                int chainCarbons = 0;
                for (int j = 0; j < vrNatch(mol, c); ++j)
                    chainCarbons += ElementOf(mol, vrAatch(mol, c, j)) == 6 && !vrIsAtomInRing(mol, vrAatch(mol, c, j));
                placed = vrIsAtomInRing(mol, c) || (chainCarbons <= 1 && !hydrazides);
            }
        if (!placed)
            return false;
        sulfurs.SetMem(g.sulfur);
    }
    // A salt's component cites its acid hydrogens as the salts do ("hydrogen ...disulfonate").
    if ((anions && SNNamingSaltComponent()) || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty() || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA() ||
        !OnlyGroupsJuniorToSulfurAcid(mol, taken, !amides))
        return false;
    // The sulfanyl stand-ins are the only sulfanyl words: no other sulfur but ring members.
    bool otherSulfanyl = false;
    for (int a = 0; a < mol.GetNA(); ++a)
        otherSulfanyl = otherSulfanyl || (ElementOf(mol, a) == 16 && !taken.IsMem(a) && !vrIsAtomInRing(mol, a));
    if (otherSulfanyl && anions && sulfurs.Count() < static_cast<int>(groups.size()))
        return false;
    // The copy with the acids of `asAcids` carboxylic acids and the others sulfanyl groups; its
    // name, and in `held` the acids its parent holds as principal groups.
    auto nameCopy = [&](const vrSet& asAcids, vrSet& held, bool retained, bool askParent) {
        vrSet kept;
        kept.FillRange(0, mol.GetNA() - 1);
        SNElementChanges changes;
        for (const SulfurGroup& g : groups) {
            if (!asAcids.IsMem(g.sulfur)) {
                kept -= g.extra;
                continue;
            }
            for (int o = g.extra.NextMem(-1); o >= 0; o = g.extra.NextMem(o))
                if (o != g.link && ElementOf(mol, o) == 8) {
                    kept.SetMem(o, false);
                    break;
                }
            changes.emplace_back(g.sulfur, 6);
            changes.emplace_back(g.link, amides ? 7 : 8);
        }
        std::vector<int> molToCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &molToCopy);
        const bool guarded = SNStereoCopies::Guarded() != nullptr;
        const SNStereoCopies free(nullptr);
        if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy, nullptr))
            return std::string();
        std::optional<SNRetainedNamesOff> off;
        if (!retained)
            off.emplace();
        // The copy's phosphorus groups are the molecule's own, junior to the acid as to the
        // carboxylic acid in its place: their prefixes are the molecule's.
        const SNPhosphorusPrefixesFor ownPhosphorus(copy.get(), true);
        const SNFinderMultipliedChains multiplied(true);
        const std::string copyName = SNAssembleName(*copy).name;
        held = vrSet();
        // The parent is asked for only where the name cites some acids as prefixes.
        if (!askParent &&
            (copyName.find("carboxy") == std::string::npos || copyName.find("carboxy") == copyName.rfind("carboxylic")))
            return copyName;
        // The parent's acids: the principal group's matches. Where the finder's multiplied parent
        // has no name here, the copy's name is the one-unit parent's, which the finder gives
        // without multiplied chains.
        vrSet parentAtoms;
        int matches = -1;
        for (const bool multipliedParent : {true, false}) {
            const SNFinderMultipliedChains oneUnit(multipliedParent);
            SNNamedObject plain(*copy, copy.get(), nullptr);
            try {
                plain.GetStructureName(false, nullptr, nullptr, nullptr);
            } catch (const SNException& e) {
                if (e.m_code == 1240 || !multipliedParent)
                    throw;
                continue;
            }
            const SNPrincipalGroup* group = plain.GetParentBaseChain().GetPrincipalGroup();
            for (int m = 0; group && m < group->GetNumMatches(); ++m)
                parentAtoms.SetMem(group->GetMatchParentAtom(m));
            matches = group ? group->GetNumMatches() : -1;
            break;
        }
        for (const SulfurGroup& g : groups)
            for (int k = 0; k < vrNatch(mol, g.sulfur) && asAcids.IsMem(g.sulfur); ++k)
                if (const int c = vrAatch(mol, g.sulfur, k); ElementOf(mol, c) == 6 &&
                    (parentAtoms.IsMem(molToCopy[static_cast<size_t>(c)]) ||
                     parentAtoms.IsMem(molToCopy[static_cast<size_t>(g.sulfur)])))
                    held.SetMem(g.sulfur);
        if (held.Count() != matches)
            held = vrSet();
        return copyName;
    };
    // With retained names first, as the molecule's prefixes are named ("benzyl"); where they
    // give the acids a retained name that has no sulfur form, without them.
    // The copy's name with its sulfanyl stand-ins sulfo prefixes, its acid words the sulfur's.
    auto withSulfo = [&](std::string copyName) {
        if (copyName.empty() || copyName[0] == '%' ||
            AWordSortsBetweenPrefixes(copyName, copyName.size(), "sulfanyl", "sulfo"))
            return std::string();
        for (size_t at = copyName.find("sulfanyl"); at != std::string::npos; at = copyName.find("sulfanyl", at))
            copyName.replace(at, 8, "sulfo");
        std::string sulfonic = SulfonicNameOfCarboxylicCopy(copyName, amides, hydrazides);
        for (size_t at = sulfonic.find("sulfonic acid"); anions && at != std::string::npos;
             at = sulfonic.find("sulfonic acid", at))
            sulfonic.replace(at, 13, "sulfonate");
        return sulfonic;
    };
    auto nameAcids = [&](bool retained) {
        vrSet held;
        const std::string acidName = nameCopy(sulfurs, held, retained, false);
        if (acidName.empty() || acidName[0] == '%')
            return std::string();
        if (anions)
            return withSulfo(acidName);
        std::string sulfonic = SulfonicNameOfCarboxylicCopy(acidName, amides, hydrazides);
        if (!sulfonic.empty() || amides || held.IsEmpty() || held == sulfurs ||
            acidName.find("sulfanyl") != std::string::npos)
            return sulfonic;
        vrSet heldAgain;
        std::string prefixed = nameCopy(held, heldAgain, retained, true);
        return heldAgain == held ? withSulfo(prefixed) : std::string();
    };
    for (const bool retained : {true, false}) {
        try {
            name = nameAcids(retained);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            name.clear();
        }
        if (!name.empty())
            return true;
    }
    return false;
}

// Free sulfonic acids beside a cation, which outranks them: its sulfo prefixes ("4-(4-formyl-2-
// sulfophenyl)pyrylium"). The copy with each acid a sulfanyl group, a prefix that sorts beside
// sulfo unless another word falls between them, names the cation; no other sulfur outside rings
// may give a sulfanyl word.
bool NameSulfoPrefixesBesideCation(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    vrSet kept, taken;
    kept.FillRange(0, mol.GetNA() - 1);
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || g.amide || g.hydrazide || g.halogen != 0 || g.anion || g.esterCarbon >= 0 || g.substituted)
            return false;
        kept -= g.extra;
        taken += g.extra;
        taken.SetMem(g.sulfur);
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((mol.GetAtom(a)->GetCharge() < 0 && !SNInChargeSeparatedGroup(mol, a) &&
             !snatoms::IsChargedNitroAtom(mol, a)) ||
            (ElementOf(mol, a) == 16 && !taken.IsMem(a) && !vrIsAtomInRing(mol, a)))
            return false;
    if (!SNHoldsCation(mol) || mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    std::string copyName;
    try {
        copyName = SNNameChangedCopy(mol, kept);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (copyName.empty() || copyName[0] == '%' || copyName.find("sulfanyl") == std::string::npos ||
        AWordSortsBetweenPrefixes(copyName, copyName.size(), "sulfanyl", "sulfo"))
        return false;
    for (size_t at = copyName.find("sulfanyl"); at != std::string::npos; at = copyName.find("sulfanyl", at))
        copyName.replace(at, 8, "sulfo");
    name = copyName;
    return true;
}

}  // namespace

bool SNNameSulfurAcidCopy(const vrMolecule& copy, std::string& name)
{
    const SNStereoCopies guard(&copy);
    return SNNameSulfurAcid(copy, name);
}

bool SNNameSulfurAcid(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    std::vector<SulfurGroup> groups;
    vrSet taken;
    bool found = false, sulfur = false;
    if (NameSulfonicAnhydride(mol, name))
        return true;
    for (int a = 0; a < mol.GetNA(); ++a) {
        SulfurGroup group;
        sulfur = sulfur || ElementOf(mol, a) == 16;
        if (ElementOf(mol, a) == 16 && ReadSulfurGroup(mol, a, group)) {
            found = true;
            // Beside a senior carboxylic acid, or for a sulfonamide beside a free acid, they are
            // prefixes of the ordinary assembly or of the senior sulfur acid.
            if (SNSulfonylGroupIsPrefix(mol, a))
                continue;
            groups.push_back(group);
            taken.SetMem(a);
            taken += group.extra;
        }
    }
    // The roads of sulfur groups on no carbon, or of several, need a sulfur at all.
    if (!found)
        return sulfur &&
            (NameSulfonylDicarboxamide(mol, name) || NameDisulfonylAmine(mol, name) ||
             NameSulfonylSulfanylideneAmide(mol, name) || NameSulfonylYlideneAmide(mol, name) ||
             SNNameSulfanone(mol, name) || SNNameSulfine(mol, name) ||
             NameSulfonohydrazideWithNPrimeGroups(mol, name) || NamePolyolHydrogenSulfates(mol, name) ||
             NameSulfoSulfamicAcid(mol, name));
    // A free phosphonic or arsonic acid outranks sulfonamides, which are then its prefixes; so
    // does a carbothioamide, an amide of a carboxylic acid.
    // Esters outrank amides: beside a phosphorus ester the ester's road names the molecule, the
    // sulfonamide a prefix of its group; where that road cannot, this one goes on.
    if (!groups.empty() && groups[0].amide && (HoldsPhosphorusEster(mol) || HoldsCarbonThioGroup(mol, true))) {
        try {
            if (SNNamePhosphorusAmideOrThioAcid(mol, name) || SNNameInorganicEster(mol, name) ||
                SNNameThioAnalogue(mol, name))
                return true;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
    }
    if (groups.empty() || (groups[0].amide && SNHasFreePhosphorusOrArsenicAcid(mol)) ||
        HoldsCarbonThioGroup(mol, false) || ((groups[0].amide || groups[0].hydrazide) && HoldsCarbonThioamide(mol)))
        return false;
    // Sulfonamides inside the group of a sulfonate ester, which outranks them: prefixes of that
    // group's name ("4-sulfamoylphenyl 4-methylbenzene-1-sulfonate").
    if (std::vector<SulfurGroup> esters; [&] {
            vrSet amideSulfurs;
            for (const SulfurGroup& g : groups)
                if (g.esterCarbon >= 0 && !g.oximeEster && !g.anion && g.oxo == 2)
                    esters.push_back(g);
                else if (g.amide && !g.hydrazide && g.halogen == 0)
                    amideSulfurs.SetMem(g.sulfur);
                else
                    return false;
            if (esters.empty() || amideSulfurs.IsEmpty())
                return false;
            vrSet inGroups;
            for (const SulfurGroup& g : esters) {
                vrSet stop;
                stop.SetMem(g.link);
                inGroups += vrPath_AA(mol, g.esterCarbon, stop);
            }
            if (!inGroups.Contains(amideSulfurs))
                return false;
            return NameSulfonateEsterOrSalt(mol, esters, name, &amideSulfurs);
        }())
        return true;
    for (const SulfurGroup& g : groups)
        if (g.oxo != groups[0].oxo || g.amide != groups[0].amide || g.halogen != groups[0].halogen ||
            g.hydrazide != groups[0].hydrazide)
            ThrowSNUnsupported(kUnsupported);
    bool derived = false;
    for (const SulfurGroup& g : groups)
        derived = derived || g.anion || g.esterCarbon >= 0;
    // Sulfonate esters and sulfonyl halides beside a cation, which outranks them: their
    // sulfonyloxy and halosulfonyl prefixes are the general assembly's
    // ("1,1-dimethyl-3-((methanesulfonyl)oxy)piperidin-1-ium").
    if (std::all_of(groups.begin(), groups.end(),
                    [](const SulfurGroup& g) {
                        const bool ester = g.esterCarbon >= 0 && !g.oximeEster && g.halogen == 0;
                        const bool halide = g.esterCarbon < 0 && (g.halogen == 9 || g.halogen == 17 || g.halogen == 35);
                        return (ester || halide) && !g.anion && g.oxo == 2 && !g.amide && !g.hydrazide;
                    }) &&
        SNHoldsCation(mol))
        return false;
    // Sulfonyl halides in the groups of a sulfur or phosphorus acid ester, which outranks them:
    // that ester's road names them as halosulfonyl prefixes ("4-(chlorosulfonyl)phenyl ethyl
    // sulfite").
    if (std::all_of(groups.begin(), groups.end(),
                    [](const SulfurGroup& g) {
                        return g.esterCarbon < 0 && (g.halogen == 9 || g.halogen == 17 || g.halogen == 35) &&
                            !g.anion && g.oxo == 2 && !g.amide && !g.hydrazide;
                    }) &&
        SNHoldsSulfurOrPhosphorusEster(mol))
        return false;
    // So are sulfonate esters in the groups of such an acid, which keeps an acid hydrogen.
    if (std::all_of(groups.begin(), groups.end(),
                    [](const SulfurGroup& g) {
                        return g.esterCarbon >= 0 && !g.oximeEster && g.halogen == 0 && !g.anion && g.oxo == 2 &&
                            !g.amide && !g.hydrazide;
                    }) &&
        SNHoldsSulfurOrPhosphorusEster(mol, true))
        return false;
    if (derived &&
        (NameSulfonateIminiumInnerSalt(mol, groups, name) || NameSulfonateWithSulfoPrefixes(mol, groups, name) ||
         NameSulfonateBesideSeniorGroups(mol, groups, name)))
        return true;
    if (derived) {
        // Sulfonate anions beside a group the alcohol copy would take as its parent: the
        // carboxylic copy names them, the free acids beside them its sulfo prefixes.
        try {
            return NameSulfonateEsterOrSalt(mol, groups, name);
        } catch (const SNException& e) {
            // Free sulfonic acids beside sulfonate esters, which rank below them: the carboxylic
            // copy of the acids alone, whose sulfonyloxy prefixes the esters stay
            // ("4-((benzenesulfonyl)oxy)butane-1-sulfonic acid").
            std::vector<SulfurGroup> acids;
            bool anions = false;
            for (const SulfurGroup& g : groups) {
                anions = anions || g.anion;
                if (g.esterCarbon < 0 && !g.anion)
                    acids.push_back(g);
            }
            if (e.m_code != 1240 && !anions && !acids.empty() && acids.size() < groups.size() &&
                NameSulfonicAcidsFromCarboxylicCopy(mol, acids, name))
                return true;
            if (e.m_code == 1240 ||
                std::any_of(groups.begin(), groups.end(), [](const SulfurGroup& g) { return g.esterCarbon >= 0; }) ||
                !NameSulfonicAcidsFromCarboxylicCopy(mol, groups, name))
                throw;
            return true;
        }
    }
    if (NameNitrogenLinkedSulfonamides(mol, groups, name) || NameSulfoPrefixesBesideCation(mol, groups, name))
        return true;
    try {
        return NameSulfurAcidFromAlcohol(mol, groups, taken, name);
    } catch (const SNException& e) {
        // Groups the alcohol copy would rank above its hydroxy: the cation copy ranks below none.
        if (NameSulfurAcidFromCation(mol, groups, name))
            return true;
        // Alike chain acids on a ring or heteroatom group are multiplied on it.
        if (e.m_code != 1240 && NameSulfonicChainsMultiplied(mol, groups, name))
            return true;
        // Alike ring units beside a group the alcohol and cation copies rank above their
        // stand-ins (a urea link): the multiplied parent of the acids themselves.
        vrSet sulfurs;
        for (const SulfurGroup& g : groups)
            sulfurs.SetMem(g.sulfur);
        if (e.m_code != 1240 && SNNameMultipliedRingSulfonicAcids(mol, sulfurs, name))
            return true;
        // Last, the sulfo-prefix copy beside ring sulfurs.
        if (e.m_code != 1240 && !g_ringSulfursBesideSulfo) {
            const RingSulfursBesideSulfo ringSulfurs;
            try {
                if (NameSulfurAcidFromAlcohol(mol, groups, taken, name))
                    return true;
            } catch (const SNException& again) {
                if (again.m_code == 1240)
                    throw;
            }
        }
        if (e.m_code != 1240 && NameSulfurAcidFromCarboxylicCopy(mol, groups, name))
            return true;
        if (e.m_code != 1240 && NameSulfonamidesOnUnlikeUnits(mol, groups, name))
            return true;
        // Sulfonamides beside a disulfonylimide, which the parent's sulfonamide of the imide
        // outranks by its ring or its prefixes: their sulfonylamino prefixes
        // ("N-(methanesulfonyl)-4-((methanesulfonyl)amino)benzene-1-sulfonamide").
        if (e.m_code != 1240 &&
            std::all_of(groups.begin(), groups.end(),
                        [](const SulfurGroup& g) { return g.amide && g.oxo == 2 && g.halogen == 0; }) &&
            SNRoadOrLeave(name, [&] { return NameDisulfonylAmine(mol, name); }))
            return true;
        throw;
    }
}

bool SNNameSulfurAcidAt(const vrMolecule& copy, int sulfur, std::string& name)
{
    // Another free sulfonic acid of the copy could take the suffix and leave the word on the
    // wrong sulfur ("(2-sulfophenyl)amino" beside the ring that bore the sulfonyl, or a
    // "disulfonyl" word): the acid is then named with this sulfur's group alone as the suffix.
    // Junior sulfur groups (amides, halides) are prefixes of the copy's own name, which is tried
    // first; where that refuses, the same one-group roads name it.
    bool others = false, rival = false;
    for (int a = 0; a < copy.GetNA(); ++a)
        if (SulfurGroup other; a != sulfur && ReadSulfurGroup(copy, a, other)) {
            others = true;
            rival = rival ||
                (other.oxo == 2 && !other.amide && !other.hydrazide && other.halogen == 0 && !other.anion &&
                 other.esterCarbon < 0);
        }
    if (!others)
        return SNNameSulfurAcidCopy(copy, name);
    if (!rival && SNRoadOrLeave(name, [&] { return SNNameSulfurAcidCopy(copy, name); }))
        return true;
    // A copy drawn without descriptors names its stand-ins without them: a centre the stand-in
    // makes (the cation's nitrogen beside a sulfo group on one carbon) has none to keep.
    bool descriptors = false;
    {
        const SNNamedObject root(copy, &copy, nullptr);
        vrStereoCIP& cip = root.GetOrigCIP();
        for (int a = 0; a < copy.GetNA() && !descriptors; ++a)
            descriptors = vrIsRealCIPDescriptor(cip.GetAtomStereo(a, true));
        for (int b = 0; b < copy.GetNB() && !descriptors; ++b) {
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            descriptors = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        }
    }
    const SNStereoCopies guard(descriptors ? &copy : nullptr);
    if (SNNameSulfonylPrefixAcid(copy, sulfur, name))
        return true;
    // On a ring, a carboxylic acid in its place takes the suffix as well where the cation copy
    // is refused (beside a nitro group).
    SulfurGroup own;
    return ReadSulfurGroup(copy, sulfur, own) && NameSulfurAcidFromCarboxylicCopy(copy, {own}, name);
}

bool SNNameSulfonylPrefixAcid(const vrMolecule& mol, int sulfur, std::string& name)
{
    SulfurGroup group;
    if (!ReadSulfurGroup(mol, sulfur, group) || group.oxo != 2 || group.amide || group.hydrazide ||
        group.halogen != 0 || group.anion || group.esterCarbon >= 0)
        return false;
    return NameSulfurAcidFromCation(mol, {group}, name, true) && EndsWith(name, "sulfonic acid");
}

namespace {

// A sulfide sulfur inside a group on the sulfonamide's nitrogen, a sulfanyl prefix of that group
// ("N-(5-(methylsulfanyl)-1H-1,2,4-triazol-3-yl)"): its carbons carry no other heteroatom but the
// ring's own and the amide nitrogen `link` ("N-(((4,5-dihydro-1,3-thiazol-2-yl)sulfanyl)methyl)"),
// so no thioester, thioacetal or thioimidate hides behind it.
bool SulfanylLinkInNitrogenGroup(const vrMolecule& mol, int s, int link)
{
    if (!IsSulfideSulfur(mol, s))
        return false;
    for (int k = 0; k < 2; ++k) {
        const int c = vrAatch(mol, s, k);
        for (int j = 0; j < vrNatch(mol, c); ++j) {
            const int y = vrAatch(mol, c, j);
            const int e = ElementOf(mol, y);
            if (y != s && y != link && e != 1 && e != 6 && !IsHalogen(e) &&
                !(vrIsAtomInRing(mol, y) && IsParentHeteroatom(mol, y)))
                return false;
        }
    }
    return true;
}

// An open-chain carbon between a ring nitrogen and a sulfonamide's nitrogen with an oxo or
// thioxo group: the urea or thiourea of a sulfonylurea, which the sulfonamide cites as its ring
// nitrogen's acyl N-prefix.
bool IsRingCarbamoylCarbonOnSulfonamide(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 || vrNatch(mol, c) != 3)
        return false;
    int chalcogen = 0, ringN = 0, sulfonamideN = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && order == 2 && vrNatch(mol, x) == 1 &&
            mol.GetAtom(x)->GetCharge() == 0) {
            ++chalcogen;
        } else if (ElementOf(mol, x) == 7 && order == 1 && vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                   vrValence(mol, x) == 3 && IsParentHeteroatom(mol, x)) {
            ++ringN;
        } else if (ElementOf(mol, x) == 7 && order == 1 && !vrIsAtomInRing(mol, x)) {
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (vrSet oxo; IsSulfonylOnNitrogen(mol, vrAatch(mol, x, j), x, oxo))
                    ++sulfonamideN;
        }
    }
    return chalcogen == 1 && ringN == 1 && sulfonamideN == 1;
}

// An atom of a group on the sulfonamide's nitrogen that ranks below the sulfonamide and that
// the group's own name cites as a prefix: a sulfonyl or sulfinyl link between carbons and its
// oxo atoms ("(methanesulfonyl)"), an aldehyde's oxygen ("formyl"), or an oxime's nitrogen
// and oxygen on a carbon of carbons ("(hydroxyimino)").
bool IsJuniorNitrogenGroupAtom(const vrMolecule& mol, int a)
{
    if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
        return false;
    // A carbon whose other atoms are carbons and hydrogens.
    auto carbonOfCarbons = [&](int c, int except) {
        if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0)
            return false;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int y = vrAatch(mol, c, k); y != except && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
                return false;
        return true;
    };
    const int e = ElementOf(mol, a);
    // The oxo or thioxo atom of a ring nitrogen's carbonyl or carbothioyl group on the amide
    // nitrogen, a sulfonylurea's ("piperidine-1-carbothioyl").
    if ((e == 8 || e == 16) && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
        IsRingCarbamoylCarbonOnSulfonamide(mol, vrAatch(mol, a, 0)))
        return true;
    // A ring carbon's thioxo or imino group: "sulfanylidene", "imino".
    if ((e == 16 || e == 7) && vrNatch(mol, a) == 1 && HydrogenCount(mol, a) == (e == 7 ? 1 : 0) &&
        SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
        vrIsAtomInRing(mol, vrAatch(mol, a, 0)))
        return true;
    // A sulfonyl group between a carbon and a ring nitrogen: the ring's acyl prefix
    // ("4-(quinoline-8-sulfonyl)piperazine-1-carbothioyl").
    auto onRingNitrogen = [&](int s) {
        if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 ||
            vrNatch(mol, s) != 4)
            return false;
        int carbons = 0, oxo = 0, ringN = 0;
        for (int k = 0; k < 4; ++k) {
            const int x = vrAatch(mol, s, k);
            const int order = SNBondOrder(mol, vrBatch(mol, s, k));
            carbons += ElementOf(mol, x) == 6 && order == 1 ? 1 : 0;
            oxo += ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1 ? 1 : 0;
            ringN += ElementOf(mol, x) == 7 && order == 1 && vrIsAtomInRing(mol, x) && IsParentHeteroatom(mol, x) &&
                    mol.GetAtom(x)->GetCharge() == 0
                ? 1
                : 0;
        }
        // Between a carbon and a ring nitrogen, or between two ring nitrogens
        // ("1-(piperidine-1-sulfonyl)piperidin-4-yl").
        return oxo == 2 && ((carbons == 1 && ringN == 1) || (carbons == 0 && ringN == 2));
    };
    if (e == 16)
        return SNIsCarbonSulfinylOrSulfonyl(mol, a) || onRingNitrogen(a);
    if (e == 8 && vrNatch(mol, a) == 1) {
        const int x = vrAatch(mol, a, 0);
        const int order = SNBondOrder(mol, vrBatch(mol, a, 0));
        if (order == 2 && (SNIsCarbonSulfinylOrSulfonyl(mol, x) || onRingNitrogen(x)))
            return true;
        // The aldehyde's carbon: one carbon and its hydrogen.
        if (order == 2 && ElementOf(mol, x) == 6 && !vrIsAtomInRing(mol, x) && HeavyNeighbourCount(mol, x) == 2 &&
            carbonOfCarbons(x, a))
            return true;
        // The oxime's hydroxy oxygen.
        if (order == 1 && ElementOf(mol, x) == 7 && HydrogenCount(mol, a) == 1)
            return IsJuniorNitrogenGroupAtom(mol, x);
        return false;
    }
    if (e == 7 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 3) {
        int carbon = -1, oxygen = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 6 && order == 2)
                carbon = x;
            else if (ElementOf(mol, x) == 8 && order == 1 && vrNatch(mol, x) == 1 && HydrogenCount(mol, x) == 1 &&
                     mol.GetAtom(x)->GetCharge() == 0)
                oxygen = x;
        }
        return carbon >= 0 && oxygen >= 0 && carbonOfCarbons(carbon, a);
    }
    return false;
}

// A hydrazone's nitrogen in the group on the sulfonamide's nitrogen: C=N-NH-C or C=N-N(ring)
// outside rings, the imine carbon a carbon of carbons, the far nitrogen an amine's
// ("((2-phenylhydrazinylidene)methyl)"). A ring's carbon may take the double bond: the ring's
// ylidene group ("2-(2-oxooxolan-3-ylidene)hydrazinyl").
bool IsHydrazoneNitrogenInGroup(const vrMolecule& mol, int a)
{
    auto plainNitrogen = [&](int n) {
        return ElementOf(mol, n) == 7 && !vrIsAtomInRing(mol, n) && mol.GetAtom(n)->GetCharge() == 0 &&
            vrValence(mol, n) == 3;
    };
    // The imine nitrogen n: a double bond to an open-chain carbon of carbons, a single one to
    // the amine nitrogen `amine`.
    auto imineOf = [&](int n, int amine) {
        if (!plainNitrogen(n) || vrNatch(mol, n) != 2 || SNBondOrder(mol, SNFindBond(mol, n, amine)) != 1)
            return false;
        const int c = vrOtherAtom(mol, n, amine, nullptr);
        if (c < 0 || ElementOf(mol, c) != 6 || SNBondOrder(mol, SNFindBond(mol, n, c)) != 2)
            return false;
        for (int j = 0; j < vrNatch(mol, c); ++j)
            if (const int y = vrAatch(mol, c, j); y != n && ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1)
                return false;
        return true;
    };
    // The amine nitrogen n: single bonds to carbons, hydrogens or a ring's atoms besides the imine.
    auto amineOf = [&](int n, int imine) {
        if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrValence(mol, n) != 3)
            return false;
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int y = vrAatch(mol, n, k); y != imine &&
                ((ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1) || SNBondOrder(mol, vrBatch(mol, n, k)) != 1))
                return false;
        return true;
    };
    if (ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (const int x = vrAatch(mol, a, k); ElementOf(mol, x) == 7 && SNBondOrder(mol, vrBatch(mol, a, k)) == 1 &&
            ((imineOf(a, x) && amineOf(x, a)) || (imineOf(x, a) && amineOf(a, x))))
            return true;
    return false;
}

// An imine nitrogen in the group on the sulfonamide's nitrogen, cited by that group's own name:
// C=N-C ("(pyridin-3-ylimino)", "(thiazolidin-2-ylidene)amino"), an azine's C=N-N=C
// ("((4-oxothiazolidin-2-ylidene)hydrazinylidene)") or an oxime ether's C=N-O-C oxygen and
// nitrogen ("((propan-2-ylidene)amino)oxy").
bool IsImineNitrogenInGroup(const vrMolecule& mol, int a, bool viaOxygen)
{
    auto open = [&](int x) { return !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0; };
    if (!open(a) || vrNatch(mol, a) != 2)
        return false;
    if (ElementOf(mol, a) == 8) {
        if (!viaOxygen || HydrogenCount(mol, a) != 0)
            return false;
        int carbon = 0, imine = 0;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, a, k);
            carbon += ElementOf(mol, x) == 6 ? 1 : 0;
            imine += ElementOf(mol, x) == 7 && IsImineNitrogenInGroup(mol, x, false) ? 1 : 0;
        }
        return carbon == 1 && imine == 1;
    }
    if (ElementOf(mol, a) != 7 || vrValence(mol, a) != 3)
        return false;
    int doubleCarbon = -1, other = -1;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, a, k);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (order == 2 && ElementOf(mol, x) == 6 && mol.GetAtom(x)->GetCharge() == 0)
            doubleCarbon = x;
        else if (order == 1)
            other = x;
    }
    if (doubleCarbon < 0 || other < 0)
        return false;
    const int e = ElementOf(mol, other);
    if (e == 6)
        return true;
    // The azine's other nitrogen: the same form, double-bonded to its own carbon.
    if (e == 7 && open(other) && vrNatch(mol, other) == 2 && vrValence(mol, other) == 3) {
        for (int k = 0; k < 2; ++k)
            if (const int x = vrAatch(mol, other, k);
                x != a && ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, other, k)) == 2)
                return true;
        return false;
    }
    // The oxime ether's oxygen on a carbon; reached from that oxygen, the nitrogen is its imine.
    if (e == 8)
        return viaOxygen ? IsImineNitrogenInGroup(mol, other, true) : true;
    return false;
}

// An azo nitrogen between carbons in the group on the sulfonamide's nitrogen ("(phenyldiazenyl)"),
// or the oxo oxygen of a ring sulfur beyond its standard bonding number, cited with the ring's
// lambda descriptor ("1,1-dioxo-1λ6-thiolan-3-yl").
bool IsAzoOrRingSulfurOxoInGroup(const vrMolecule& mol, int a)
{
    if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
        return false;
    if (ElementOf(mol, a) == 8) {
        if (vrNatch(mol, a) != 1 || SNBondOrder(mol, vrBatch(mol, a, 0)) != 2)
            return false;
        const int s = vrAatch(mol, a, 0);
        return ElementOf(mol, s) == 16 && vrIsAtomInRing(mol, s) && SNIsLambdaBondingAtom(mol, s);
    }
    // Each azo nitrogen: a double bond to the other, a single one to a carbon.
    auto azo = [&](int n, int& partner) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            vrNatch(mol, n) != 2)
            return false;
        int carbon = 0;
        partner = -1;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, n, k);
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            if (ElementOf(mol, x) == 7 && order == 2)
                partner = x;
            else if (ElementOf(mol, x) == 6 && order == 1)
                ++carbon;
        }
        return carbon == 1 && partner >= 0;
    };
    int partner = -1, back = -1;
    return azo(a, partner) && azo(partner, back) && back == a;
}

// An amine nitrogen or a hydroxy or ether oxygen in the group on the sulfonamide's nitrogen
// whose carbon also carries the amide nitrogen or another such atom (an aminal or hemiketal
// carbon: "1-(pentylamino)cyclohexyl"); their prefixes rank below the sulfonamide as they do on
// plain carbons. A carbon with a double bond to a heteroatom (an amide's, an imine's) is not one.
bool IsSingleBondedHeteroatomInGroup(const vrMolecule& mol, int a, int link)
{
    auto plainHeteroatom = [&](int x) {
        const int e = ElementOf(mol, x);
        if ((e != 7 && e != 8) || mol.GetAtom(x)->GetCharge() != 0 || vrIsAtomInRing(mol, x))
            return false;
        if (e == 7 && vrValence(mol, x) != 3)
            return false;
        for (int k = 0; k < vrNatch(mol, x); ++k)
            if (ElementOf(mol, vrAatch(mol, x, k)) != 1 &&
                (ElementOf(mol, vrAatch(mol, x, k)) != 6 || SNBondOrder(mol, vrBatch(mol, x, k)) != 1))
                return false;
        return true;
    };
    if (!plainHeteroatom(a))
        return false;
    int heavy = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int c = vrAatch(mol, a, k);
        if (ElementOf(mol, c) == 1)
            continue;
        ++heavy;
        for (int j = 0; j < vrNatch(mol, c); ++j) {
            const int y = vrAatch(mol, c, j);
            const int e = ElementOf(mol, y);
            if (y == a || e == 6 || e == 1 || IsHalogen(e) || IsParentHeteroatom(mol, y))
                continue;
            if (SNBondOrder(mol, vrBatch(mol, c, j)) != 1 || (y != link && !plainHeteroatom(y)))
                return false;
        }
    }
    return heavy >= 1;
}

// A thiol's sulfur on a carbon with no doubly bonded heteroatom, or a hydroxy group on a ring's
// amine nitrogen, in the group on the sulfonamide's nitrogen: its "sulfanyl" or "hydroxy"
// prefix ("2-sulfanylethyl", "1-hydroxy-1,6-dihydropyridin-3-yl").
bool IsThiolOrRingNHydroxyInGroup(const vrMolecule& mol, int a)
{
    const int e = ElementOf(mol, a);
    if ((e != 8 && e != 16) || mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a) ||
        HeavyNeighbourCount(mol, a) != 1 || HydrogenCount(mol, a) != 1)
        return false;
    int x = -1;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (ElementOf(mol, vrAatch(mol, a, k)) != 1) {
            x = vrAatch(mol, a, k);
            if (SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
        }
    if (x < 0 || mol.GetAtom(x)->GetCharge() != 0)
        return false;
    if (e == 8)
        return ElementOf(mol, x) == 7 && vrIsAtomInRing(mol, x) && vrValence(mol, x) == 3 && vrNatch(mol, x) == 3 &&
            IsParentHeteroatom(mol, x);
    if (ElementOf(mol, x) != 6)
        return false;
    for (int k = 0; k < vrNatch(mol, x); ++k) {
        const int y = vrAatch(mol, x, k);
        const int ey = ElementOf(mol, y);
        if (y != a && ey != 6 && ey != 1 && !(vrIsAtomInRing(mol, y) && IsParentHeteroatom(mol, y)) &&
            SNBondOrder(mol, vrBatch(mol, x, k)) != 1)
            return false;
    }
    return true;
}

// An atom of an open-chain isothiourea's S-ester in the group on the sulfonamide's nitrogen,
// C-S-C(=N)N with carbons or hydrogen on both nitrogens: its "carbamimidoylsulfanyl" prefix.
bool IsIsothioureaAtomInGroup(const vrMolecule& mol, int a)
{
    auto plainNitrogen = [&](int n, int c, int order) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            vrValence(mol, n) != 3 || SNBondOrder(mol, SNFindBond(mol, n, c)) != order)
            return false;
        for (int k = 0; k < vrNatch(mol, n); ++k)
            if (const int y = vrAatch(mol, n, k); y != c &&
                ((ElementOf(mol, y) != 6 && ElementOf(mol, y) != 1) || SNBondOrder(mol, vrBatch(mol, n, k)) != 1))
                return false;
        return true;
    };
    auto centre = [&](int c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            HeavyNeighbourCount(mol, c) != 3)
            return false;
        int imino = 0, amino = 0, sulfide = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (plainNitrogen(x, c, 2))
                ++imino;
            else if (plainNitrogen(x, c, 1))
                ++amino;
            else if (ElementOf(mol, x) == 16 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                     vrValence(mol, x) == 2 && HeavyNeighbourCount(mol, x) == 2 &&
                     ElementOf(mol, vrOtherAtom(mol, x, c, nullptr)) == 6 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
                ++sulfide;
            else if (ElementOf(mol, x) != 1)
                return false;
        }
        return imino == 1 && amino == 1 && sulfide == 1;
    };
    const int e = ElementOf(mol, a);
    if (e != 7 && e != 16)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (centre(vrAatch(mol, a, k)))
            return true;
    return false;
}

// The groups on a substituted amide nitrogen, named apart as N-prefixes: hydrocarbon groups and
// those holding only groups the sulfonamide outranks, each with the atom it starts from. The
// atoms of `prefixGroups` are sulfonamides of junior units, which the N-prefixes cite too.
void GroupsOnAmideNitrogen(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, vrSet& nGroups,
                           std::vector<int>& nStarts, const vrSet* prefixGroups)
{
    for (const SulfurGroup& g : groups) {
        if (!g.substituted)
            continue;
        if (groups.size() != 1)
            ThrowSNUnsupported(kUnsupported);
        for (int k = 0; k < vrNatch(mol, g.link); ++k) {
            const int c = vrAatch(mol, g.link, k);
            if (c == g.sulfur || ElementOf(mol, c) == 1)
                continue;
            vrSet stop;
            stop.SetMem(g.link);
            const vrSet part = vrPath_AA(mol, c, stop);
            if (part.IsMem(g.sulfur) || part.Intersects(nGroups))
                ThrowSNUnsupported(kUnsupported);
            const bool nitroso = IsNitrosoOnSulfonamide(mol, g.link, c) || IsCyanoOnSulfonamide(mol, g.link, c);
            const int sulfanyl = IsSulfanylOnAmideNitrogen(mol, g.link, c) ? c : -1;
            for (int a = part.NextMem(-1); a >= 0 && !nitroso; a = part.NextMem(a))
                if (const int e = ElementOf(mol, a); a != sulfanyl && e != 1 && e != 6 && !IsHalogen(e) &&
                    !(prefixGroups && prefixGroups->IsMem(a)) &&
                    !(vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a)) && !IsJuniorPrefixAtom(mol, a) &&
                    !SulfanylLinkInNitrogenGroup(mol, a, g.link) && !IsJuniorNitrogenGroupAtom(mol, a) &&
                    !IsHydrazoneNitrogenInGroup(mol, a) && !IsImineNitrogenInGroup(mol, a) &&
                    !IsAzoOrRingSulfurOxoInGroup(mol, a) && !IsSingleBondedHeteroatomInGroup(mol, a, g.link) &&
                    !IsThiolOrRingNHydroxyInGroup(mol, a) && !IsIsothioureaAtomInGroup(mol, a))
                    ThrowSNUnsupported(kUnsupported);
            nGroups += part;
            nStarts.push_back(c);
        }
    }
}

vrSet PrincipalThiols(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& hydroxy, const vrSet& thiols);

// Whether a word of `name` before `upTo`, its multiplier aside, sorts between the stand-in prefix
// of the copy and the prefix that takes its place; a stand-in runs on into the word after it
// ("sulfanylphenoxy"), so words that begin with it are passed over.
bool AWordSortsBetweenPrefixes(const std::string& name, size_t upTo, const std::string& standIn,
                               const std::string& prefix)
{
    const std::string& low = std::min(standIn, prefix);
    const std::string& high = std::max(standIn, prefix);
    for (auto [at, word] : SNLetterRuns(name)) {
        if (at >= upTo)
            break;
        for (const char* m : {"tetra", "tri", "di"})
            if (word.rfind(m, 0) == 0 && word.size() > std::string(m).size()) {
                word = word.substr(std::string(m).size());
                break;
            }
        if (word.rfind(standIn, 0) != 0 && word > low && word < high)
            return true;
    }
    return false;
}

// The copy's name with sulfo prefixes for the free sulfonic acids its parent does not hold, each
// a sulfanyl group in the copy: both are simple prefixes that sort alike unless another word
// falls between them, which is refused, as is any other sulfur the name could cite as sulfanyl.
// `principal` becomes the number of acid groups the parent holds.
std::string NameWithSulfoPrefixes(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, const vrSet& kept,
                                  const vrSet& iodoOxygens, size_t& principal)
{
    vrSet sulfurs;
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || g.amide || g.hydrazide || g.halogen != 0 || g.substituted)
            ThrowSNUnsupported(kUnsupported);
        // On a halogenated carbon the alike units are multiplied on their linking group instead
        // ("1,1'-(4-methyl-1,3-phenylene)bis(fluoromethanesulfonic acid)").
        for (int k = 0; k < vrNatch(mol, g.sulfur); ++k)
            if (const int c = vrAatch(mol, g.sulfur, k); ElementOf(mol, c) == 6)
                for (int j = 0; j < vrNatch(mol, c); ++j)
                    if (IsHalogen(ElementOf(mol, vrAatch(mol, c, j))))
                        ThrowSNUnsupported(kUnsupported);
        sulfurs.SetMem(g.sulfur);
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 16 && !sulfurs.IsMem(a) && !(g_ringSulfursBesideSulfo && vrIsAtomInRing(mol, a)))
            ThrowSNUnsupported(kUnsupported);
    auto changesFor = [&](const vrSet& asHydroxy) {
        SNElementChanges changes;
        for (int s = asHydroxy.NextMem(-1); s >= 0; s = asHydroxy.NextMem(s))
            changes.emplace_back(s, 8);
        for (int o = iodoOxygens.NextMem(-1); o >= 0; o = iodoOxygens.NextMem(o))
            changes.emplace_back(o, 53);
        return changes;
    };
    const vrSet held = PrincipalThiols(mol, kept, changesFor(sulfurs), sulfurs);
    if (held.Count() == 0 || held == sulfurs || PrincipalThiols(mol, kept, changesFor(held), held) != held)
        ThrowSNUnsupported(kUnsupported);
    std::string name = SNNameChangedCopy(mol, kept, changesFor(held), false);
    // No word may sort between the two prefixes.
    if (AWordSortsBetweenPrefixes(name, name.size(), "sulfanyl", "sulfo"))
        ThrowSNUnsupported(kUnsupported);
    for (size_t at = name.find("sulfanyl"); at != std::string::npos; at = name.find("sulfanyl", at))
        name.replace(at, 8, "sulfo");
    principal = static_cast<size_t>(held.Count());
    return name;
}

// Free arsonic and phosphonic acid groups on carbon, junior to the sulfur acid: their central
// atoms (`centres`) and oxygens (`oxygens`). In the copy each centre is a bromine without its
// oxygens, a simple prefix that sorts beside "arsono" and "phosphono" unless another word falls
// between them. False when there are none.
bool SulfurAcidJuniorPnictogenAcids(const vrMolecule& mol, vrSet& centres, vrSet& oxygens)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if ((e != 15 && e != 33) || mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a) || vrNatch(mol, a) != 4)
            continue;
        int carbons = 0, oxo = 0, hydroxy = 0;
        vrSet own;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
            else if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0) {
                own.SetMem(x);
                oxo += order == 2 ? 1 : 0;
                hydroxy += order == 1 && HydrogenCount(mol, x) == 1 ? 1 : 0;
            }
        }
        if (carbons != 1 || oxo != 1 || hydroxy != 2) {
            centres = oxygens = vrSet();
            return false;
        }
        centres.SetMem(a);
        oxygens += own;
    }
    return centres.Count() > 0;
}

// The copy's name with "bromo" turned into the acid groups' prefix; refused where the molecule
// holds bromine, where both kinds occur, or where a word sorts between the two prefixes.
std::string PnictogenPrefixesInPlaceOfBromo(const vrMolecule& mol, const vrSet& centres, std::string name)
{
    const int element = ElementOf(mol, centres.NextMem(-1));
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 35 ||
            ((ElementOf(mol, a) == 15 || ElementOf(mol, a) == 33) &&
             (!centres.IsMem(a) || ElementOf(mol, a) != element)))
            ThrowSNUnsupported(kUnsupported);
    const std::string prefix = element == 33 ? "arsono" : "phosphono";
    // "arsono" sorts before "bromo", so only the words in front of the last stand-in can fall
    // between them; the parent's name follows it.
    const size_t checked = element == 33 ? name.rfind("bromo") : name.size();
    if (checked == std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    if (AWordSortsBetweenPrefixes(name, checked, "bromo", prefix))
        ThrowSNUnsupported(kUnsupported);
    size_t count = 0;
    for (size_t at = name.find("bromo"); at != std::string::npos; at = name.find("bromo", at + prefix.size()), ++count)
        name.replace(at, 5, prefix);
    if (count == 0)
        ThrowSNUnsupported(kUnsupported);
    return name;
}

bool NameSulfurAcidFromAlcohol(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, vrSet taken,
                               std::string& name)
{
    vrSet pnictogens, pnictogenOxygens;
    if (SulfurAcidJuniorPnictogenAcids(mol, pnictogens, pnictogenOxygens))
        taken += pnictogens + pnictogenOxygens;
    vrSet nGroups;
    std::vector<int> nStarts;
    GroupsOnAmideNitrogen(mol, groups, nGroups, nStarts);
    taken += nGroups;
    // Bare sulfonamides beside the acids are sulfamoyl prefixes: in the copy each is a sulfanyl
    // group, a simple prefix that sorts beside it, where the molecule holds no other sulfur.
    vrSet sulfamoyls, sulfamoylAtoms;
    for (int a = 0; a < mol.GetNA(); ++a) {
        SulfurGroup prefix;
        if (ElementOf(mol, a) != 16 || taken.IsMem(a))
            continue;
        if (!ReadSulfurGroup(mol, a, prefix) || !prefix.amide || prefix.substituted || prefix.oxo != 2 ||
            groups[0].amide || !SNSulfonylGroupIsPrefix(mol, a)) {
            sulfamoyls = vrSet();
            break;
        }
        sulfamoyls.SetMem(a);
        sulfamoylAtoms += prefix.extra;
    }
    if (sulfamoyls.Count() > 0)
        taken += sulfamoyls + sulfamoylAtoms;
    const vrSet hydroxyOxygens = StandInHydroxyOxygens(mol, taken);
    if (hydroxyOxygens.Count() > 0) {
        for (int a = 0; a < mol.GetNA(); ++a)
            if (ElementOf(mol, a) == 53)
                ThrowSNUnsupported(kUnsupported);
        if (!nStarts.empty())
            ThrowSNUnsupported(kUnsupported);
        taken += hydroxyOxygens;
    }
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        ThrowSNUnsupported(kUnsupported);
    if (int stopper = -1; !OnlyJuniorGroups(mol, taken, false, &stopper)) {
        if (SNNameRingSulfonicAcidsBesidePhosphorus(mol, name))
            return true;
        RefuseBesideSulfurAcid(mol, stopper);
    }
    if (vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kUnsupported);

    // The copy: each sulfur becomes the oxygen of a hydroxy group, its own atoms dropped.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= nGroups;
    kept -= pnictogenOxygens;
    kept -= sulfamoylAtoms;
    SNElementChanges hydroxy;
    for (const SulfurGroup& g : groups) {
        kept -= g.extra;
        hydroxy.emplace_back(g.sulfur, 8);
    }
    for (int a = pnictogens.NextMem(-1); a >= 0; a = pnictogens.NextMem(a))
        hydroxy.emplace_back(a, 35);
    for (int o = hydroxyOxygens.NextMem(-1); o >= 0; o = hydroxyOxygens.NextMem(o))
        hydroxy.emplace_back(o, 53);
    // Retained alcohol names (cresols, phenol's relatives) have no sulfur form.
    // The groups on the amide nitrogen are named from the molecule and cite their own
    // descriptors (an ylidene group's C=N among them): the copy need keep only those of its atoms.
    const vrSet* within = nStarts.empty() ? nullptr : &kept;
    // Alike units that the finder multiplies are asked first: the alcohol's name on them, where it
    // has one ("6,6'-(pyrazine-2,5-diyl)di(hexan-1-ol)"), else on one parent.
    std::string alcoholName;
    if (groups.size() > 1)
        try {
            alcoholName = SNNameChangedCopy(mol, kept, hydroxy, false, within, true);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
    if (alcoholName.find("'-") == std::string::npos)
        alcoholName = SNNameChangedCopy(mol, kept, hydroxy, false, within);
    size_t principalCount = groups.size();
    // Sulfonic acids the parent does not hold (the copy cites them as hydroxy prefixes; its own
    // hydroxy groups stand as iodo) are sulfo prefixes: the copy with only the others as hydroxy
    // groups and a sulfanyl group for each of them names them in their place.
    if (groups.size() > 1 && alcoholName.find("hydroxy") != std::string::npos)
        alcoholName = NameWithSulfoPrefixes(mol, groups, kept, hydroxyOxygens, principalCount);
    if (hydroxyOxygens.Count() > 0)
        alcoholName = HydroxyInPlaceOfIodo(alcoholName);
    if (pnictogens.Count() > 0)
        alcoholName = PnictogenPrefixesInPlaceOfBromo(mol, pnictogens, alcoholName);
    if (sulfamoyls.Count() > 0) {
        if (AWordSortsBetweenPrefixes(alcoholName, alcoholName.size(), "sulfanyl", "sulfamoyl"))
            ThrowSNUnsupported(kUnsupported);
        for (size_t at = alcoholName.find("sulfanyl"); at != std::string::npos; at = alcoholName.find("sulfanyl", at))
            alcoholName.replace(at, 8, "sulfamoyl");
    }
    std::string classWord;
    const std::string suffix = SulfurAcidSuffix(mol, groups, classWord);
    name = MultipliedSuffixInPlace(alcoholName, principalCount, "ol", UnitSuffix(mol, groups), SuffixInPlaceOfOl);
    if (name.empty())
        name = SuffixInPlaceOfOl(alcoholName, principalCount, suffix) + classWord;
    if (!nStarts.empty())
        name =
            NitrogenPrefixes(mol, groups[0], nStarts, *SNChangedCopy(mol, kept, {{groups[0].sulfur, 8}}), false, name);
    return true;
}

// The sulfur groups are senior to every group but carboxylic acids, and, for the halides and
// amides, the carboxylic esters, halides, amides and anhydrides. The copy with each sulfur
// group an NH3+ group, a cation and so senior to them all, then numbers and chooses its parent
// as the acid does, and cites every other group as the prefix the acid's name holds.
// The unit of the carbon c that a sulfur group's suffix would name: its fused ring system, or
// off rings its open chain of carbons.
vrSet ParentUnitOf(const vrMolecule& mol, int c)
{
    const bool ring = vrIsAtomInRing(mol, c);
    vrSet unit;
    unit.SetMem(c);
    vrSet next = unit;
    while (!next.IsEmpty()) {
        vrSet reached;
        for (int a = next.NextMem(-1); a >= 0; a = next.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                if (unit.IsMem(x) ||
                    (ring ? !vrIsBondInRing(mol, vrBatch(mol, a, k))
                          : ElementOf(mol, x) != 6 || vrIsAtomInRing(mol, x)))
                    continue;
                reached.SetMem(x);
            }
        unit += reached;
        next = reached;
    }
    return unit;
}

// The carbon a sulfur group sits on, -1 where there is none.
int SulfurGroupCarbon(const vrMolecule& mol, const SulfurGroup& g)
{
    for (int k = 0; k < vrNatch(mol, g.sulfur); ++k)
        if (ElementOf(mol, vrAatch(mol, g.sulfur, k)) == 6)
            return vrAatch(mol, g.sulfur, k);
    return -1;
}

// The sulfur groups split by the unit of their carbons (`ParentUnitOf`), in the order the groups
// are met: each unit with its groups and the atoms of the others. False where a group sits on no
// carbon or one unit holds them all.
struct UnitOfSulfurGroups {
    SNGroupUnit unit;
    std::vector<SulfurGroup> groups;
    vrSet others;
};
bool SulfurGroupsByUnit(const vrMolecule& mol, const std::vector<SulfurGroup>& groups,
                        std::vector<UnitOfSulfurGroups>& units)
{
    for (const SulfurGroup& g : groups) {
        const int c = SulfurGroupCarbon(mol, g);
        if (c < 0)
            return false;
        const vrSet atoms = ParentUnitOf(mol, c);
        if (std::any_of(units.begin(), units.end(), [&](const auto& u) { return u.unit.atoms == atoms; }))
            continue;
        UnitOfSulfurGroups u;
        u.unit.atoms = atoms;
        u.unit.ring = vrIsAtomInRing(mol, c);
        for (const SulfurGroup& h : groups)
            if (atoms.IsMem(SulfurGroupCarbon(mol, h))) {
                u.groups.push_back(h);
            } else {
                u.others.SetMem(h.sulfur);
                u.others += h.extra;
            }
        if (u.groups.size() == groups.size())
            return false;
        u.unit.groups = static_cast<int>(u.groups.size());
        units.push_back(std::move(u));
    }
    return true;
}

// Sulfonic acids on unlike units, which the cation copy of them all cannot name: the senior unit
// holding them is the parent (the most of them, a ring system before a chain, the senior ring
// system or the longer chain), the sulfonic acids elsewhere its "sulfo" prefixes. A tie is left
// unnamed.
bool NameSulfonicAcidsOnUnlikeUnits(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name,
                                    bool anyGroups)
{
    std::vector<UnitOfSulfurGroups> units;
    if (groups.size() < 2 || groups[0].oxo != 2 || groups[0].amide || groups[0].hydrazide || groups[0].halogen != 0 ||
        !SulfurGroupsByUnit(mol, groups, units))
        return false;
    // The units whose acids alone name: the senior of them is the parent (`SNSeniorGroupUnit`).
    std::vector<SNGroupUnit> named;
    std::vector<std::string> names;
    for (const UnitOfSulfurGroups& u : units) {
        std::string candidate;
        if (!NameSulfurAcidFromCation(mol, u.groups, candidate, anyGroups))
            continue;
        named.push_back(u.unit);
        names.push_back(std::move(candidate));
    }
    const int senior = SNSeniorGroupUnit(mol, named);
    if (senior < 0)
        return false;
    name = names[static_cast<size_t>(senior)];
    return true;
}

// Sulfonamides on unlike units, at least one of them substituted, which the copies of them all
// cannot name: the senior unit's are the suffixes, the others its prefixes, also inside its
// N-prefixes ("N-(3-(N-(1,2-oxazol-3-yl)sulfamoyl)pyridin-4-yl)...-6-sulfonamide"). The senior
// unit holds the most of them, then a ring system before a chain, the senior ring system or the
// longer chain (`SNSeniorGroupUnit`); of alike units, the one with more prefixes. A tie is left
// unnamed.
bool NameSulfonamidesOnUnlikeUnits(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    std::vector<UnitOfSulfurGroups> units;
    if (groups.size() < 2 || !groups[0].amide || groups[0].hydrazide || groups[0].halogen != 0 ||
        std::none_of(groups.begin(), groups.end(), [](const SulfurGroup& g) { return g.substituted; }) ||
        !SulfurGroupsByUnit(mol, groups, units))
        return false;
    std::vector<SNGroupUnit> named;
    std::vector<int> prefixes;
    std::vector<std::string> names;
    for (const UnitOfSulfurGroups& u : units) {
        std::string candidate;
        if (!NameSulfurAcidFromCation(mol, u.groups, candidate, false, &u.others))
            continue;
        // The prefixes the unit and its amide nitrogens carry.
        int count = 0;
        vrSet own;
        for (const SulfurGroup& h : u.groups)
            own.SetMem(h.sulfur);
        const vrSet& atoms = u.unit.atoms;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); !own.IsMem(x) && !atoms.IsMem(x) && ElementOf(mol, x) != 1)
                    ++count;
        for (const SulfurGroup& h : u.groups)
            for (int k = 0; k < vrNatch(mol, h.link); ++k)
                if (const int x = vrAatch(mol, h.link, k); x != h.sulfur && ElementOf(mol, x) != 1)
                    ++count;
        named.push_back(u.unit);
        prefixes.push_back(count);
        names.push_back(std::move(candidate));
    }
    int senior = SNSeniorGroupUnit(mol, named);
    if (senior < 0 && named.size() >= 2) {
        // Alike units with the most groups: the one with the most prefixes, where one has more.
        const int most = std::max_element(named.begin(), named.end(), [](const auto& x, const auto& y) {
                             return x.groups < y.groups;
                         })->groups;
        std::vector<size_t> left;
        for (size_t i = 0; i < named.size(); ++i)
            if (named[i].groups == most &&
                (left.empty() ||
                 (named[i].ring == named[left[0]].ring &&
                  UnitKind(mol, named[i].atoms) == UnitKind(mol, named[left[0]].atoms))))
                left.push_back(i);
        const size_t alikeCount = static_cast<size_t>(
            std::count_if(named.begin(), named.end(), [&](const SNGroupUnit& u) { return u.groups == most; }));
        if (left.size() >= 2 && left.size() == alikeCount) {
            std::sort(left.begin(), left.end(), [&](size_t x, size_t y) { return prefixes[x] > prefixes[y]; });
            if (prefixes[left[0]] > prefixes[left[1]])
                senior = static_cast<int>(left[0]);
        }
    }
    if (senior < 0)
        return false;
    // Alike units on a link have a multiplied name, not one unit's.
    const vrSymmetry* symmetry = mol.GetSymmetry(0, 0);
    if (!symmetry)
        return false;
    for (const SulfurGroup& g : groups)
        for (const SulfurGroup& h : groups)
            if (named[static_cast<size_t>(senior)].atoms.IsMem(SulfurGroupCarbon(mol, g)) && g.sulfur != h.sulfur &&
                symmetry->AtomsOrbitNumber(g.sulfur) == symmetry->AtomsOrbitNumber(h.sulfur))
                return false;
    name = names[static_cast<size_t>(senior)];
    return true;
}

// No charge outside `taken` but those of nitro and other charge-separated groups.
bool OnlyUnchargedBesides(const vrMolecule& mol, const vrSet& taken)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!taken.IsMem(a) && mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a) &&
            !SNInChargeSeparatedGroup(mol, a))
            return false;
    return true;
}

bool OnlyGroupsJuniorToSulfurAcid(const vrMolecule& mol, const vrSet& taken, bool acid, bool ester, bool halide)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (taken.IsMem(a))
            continue;
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a) &&
            !SNInChargeSeparatedGroup(mol, a))
            return false;
        if (e != 6)
            continue;
        int doubleChalcogens = 0, singleHetero = 0, singleChalcogens = 0, singleHalogens = 0, acidHydroxy = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int ex = ElementOf(mol, x);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            const bool chalcogen = ex == 8 || ex == 16 || ex == 34 || ex == 52;
            if (chalcogen && order == 2)
                ++doubleChalcogens;
            else if (order == 1 && (chalcogen || ex == 7 || IsHalogen(ex)) && !IsParentHeteroatom(mol, x)) {
                ++singleHetero;
                singleChalcogens += chalcogen ? 1 : 0;
                singleHalogens += IsHalogen(ex) ? 1 : 0;
                if (chalcogen &&
                    (HydrogenCount(mol, x) > 0 || mol.GetAtom(x)->GetCharge() < 0 ||
                     (HeavyNeighbourCount(mol, x) == 2 && ElementOf(mol, x) == 8 && [&] {
                         // A peroxy acid's second oxygen.
                         for (int j = 0; j < vrNatch(mol, x); ++j)
                             if (const int y = vrAatch(mol, x, j); y != a && ElementOf(mol, y) == 8)
                                 return true;
                         return false;
                     }())))
                    ++acidHydroxy;
            }
        }
        if (doubleChalcogens > 0 && acidHydroxy > 0)
            return false;
        // Esters, acid halides, amides and anhydrides of carbon acids outrank sulfonamides; beside
        // a sulfonyl halide the esters, anhydrides and acid halides do, the amides are its
        // prefixes ("4-carbamoylbenzene-1-sulfonyl chloride"); beside a sulfonate ester only the
        // esters and anhydrides do (and carbamates, whose ester is left to other roads), the
        // amides and halides are its prefixes ("4-carbamoylphenyl methanesulfonate").
        if (!acid && doubleChalcogens > 0 &&
            (ester        ? singleChalcogens
                 : halide ? singleChalcogens + singleHalogens
                          : singleHetero) > 0)
            return false;
    }
    return true;
}

// The cation copy's name with its "aminium" ending turned into the sulfur suffix, as the "ol"
// ending is by SuffixInPlaceOfOl; benzene's locant is cited beside prefixes.
std::string SuffixInPlaceOfAminium(const std::string& cationName, size_t groups, const std::string& suffix)
{
    if (!EndsWith(cationName, "aminium") || cationName.find("aminium") != cationName.size() - 7 ||
        cationName.find("ammonio") != std::string::npos || cationName.find("ium") != cationName.size() - 3)
        ThrowSNUnsupported(kUnsupported);
    std::string stem = cationName.substr(0, cationName.size() - 7);
    std::string multiplier;
    for (const char* m : {"tetra", "tri", "di"})
        if (EndsWith(stem, m) && groups > 1) {
            multiplier = m;
            stem.resize(stem.size() - multiplier.size());
            break;
        }
    if ((groups > 1) != !multiplier.empty())
        ThrowSNUnsupported(kUnsupported);
    std::string locants = SplitTrailingLocants(stem);
    if (EndsWith(stem, "benzen") && locants.empty()) {
        stem += "e";
        if (stem != "benzene")
            locants = "-1-";
    } else if (locants.empty() && groups == 1 && !EndsWith(stem, "methan")) {
        // Only benzene and methane cite no locant of their one group.
        ThrowSNUnsupported(kUnsupported);
    } else if (!EndsWith(stem, "furan") && !EndsWith(stem, "pyran") && !EndsWith(stem, "]") && !EndsWith(stem, ")") &&
               !EndsWith(stem, "e")) {
        stem += "e";
    }
    return stem + locants + multiplier + suffix;
}

bool NameSulfurAcidFromCation(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name,
                              bool anyGroups, const vrSet* prefixGroups)
{
    vrSet taken;
    for (const SulfurGroup& g : groups) {
        if (g.anion || g.esterCarbon >= 0)
            return false;
        taken.SetMem(g.sulfur);
        taken += g.extra;
    }
    // The groups on a substituted amide nitrogen are its N-prefixes, cited among the prefixes of
    // the cation copy ("N-ethyl-2-oxo-N,1,2-triphenylethane-1-sulfonamide").
    vrSet nGroups;
    std::vector<int> nStarts;
    if (!AmideNitrogenGroupsNamed(mol, groups, nGroups, nStarts, prefixGroups))
        return false;
    taken += nGroups;
    const bool acid = !groups[0].amide && !groups[0].hydrazide && groups[0].halogen == 0;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA() ||
        !(anyGroups ? OnlyUnchargedBesides(mol, taken)
                    : OnlyGroupsJuniorToSulfurAcid(mol, taken, acid, false, groups[0].halogen != 0)))
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= nGroups;
    SNElementChanges nitrogen;
    for (const SulfurGroup& g : groups) {
        kept -= g.extra;
        nitrogen.emplace_back(g.sulfur, 7);
    }
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, nitrogen, &molToCopy);
    for (const SulfurGroup& g : groups)
        copy->GetAtom(molToCopy[static_cast<size_t>(g.sulfur)])->SetCharge(1);
    copy->Modified();
    auto acidOfCation = [&](const std::string& cation) {
        std::string acid =
            MultipliedSuffixInPlace(cation, groups.size(), "aminium", UnitSuffix(mol, groups), SuffixInPlaceOfAminium);
        if (!acid.empty())
            return acid;
        std::string classWord;
        const std::string suffix = SulfurAcidSuffix(mol, groups, classWord);
        return SuffixInPlaceOfAminium(cation, groups.size(), suffix) + classWord;
    };
    std::string cationName;
    try {
        // With descriptors the copy cites the molecule's, turned where its nitrogen ranks a centre
        // the other way than the sulfur group did.
        const bool guarded = SNStereoCopies::Guarded() != nullptr;
        const SNStereoCopies free(nullptr);
        if (guarded && !SNAlignCopyStereo(mol, *copy, molToCopy))
            return false;
        // Alike units that the finder multiplies are asked first, as for the alcohol copy; a name
        // on them that the acid's words do not take gives way to one parent's.
        if (groups.size() > 1)
            try {
                cationName = SNNameCopy(*copy, true, true);
                if (cationName.find("'-") != std::string::npos)
                    (void)acidOfCation(cationName);
            } catch (const SNException& e) {
                if (e.m_code == 1240)
                    throw;
                cationName.clear();
            }
        if (cationName.find("'-") == std::string::npos)
            cationName = SNNameCopy(*copy, true);
    } catch (const SNException&) {
        return NameSulfonicAcidsOnUnlikeUnits(mol, groups, name, anyGroups);
    }
    if (cationName.empty() || cationName[0] == '%')
        return false;
    if (cationName.find("azaniumyl") != std::string::npos)
        return NameSulfonicAcidsOnUnlikeUnits(mol, groups, name, anyGroups);
    name = acidOfCation(cationName);
    if (!nStarts.empty())
        name = NitrogenPrefixes(mol, groups[0], nStarts, *copy, true, name);
    return true;
}

// The carbon groups on a charged nitrogen as the words of its "iminio" prefix, in alphabetical
// order, alike ones multiplied, each but the first enclosed ("diethyliminio",
// "ethyl(3-sulfobenzyl)iminio").
std::string IminioWord(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end(), [](const std::string& x, const std::string& y) {
        return SNLettersOfCompoundPrefix(x) < SNLettersOfCompoundPrefix(y);
    });
    auto bare = [](const std::string& w) { return w.find_first_of("-0123456789()[]") == std::string::npos; };
    if (words[0] == words[1])
        return (bare(words[0]) ? "di" + words[0] : "bis(" + words[0] + ")") + "iminio";
    return (bare(words[0]) ? words[0] : "(" + words[0] + ")") + "(" + words[1] + ")iminio";
}

// The enclosure around position `at` of `name`: its opening and closing marks, or npos.
std::pair<size_t, size_t> EnclosureAround(const std::string& name, size_t at)
{
    size_t open = std::string::npos, close = std::string::npos;
    for (size_t i = at, depth = 0; i-- > 0;) {
        if (name[i] == ')') {
            ++depth;
        } else if (name[i] == '(') {
            if (depth == 0) {
                open = i;
                break;
            }
            --depth;
        }
    }
    for (size_t i = at, depth = 0; open != std::string::npos && i < name.size(); ++i) {
        if (name[i] == '(') {
            ++depth;
        } else if (name[i] == ')') {
            if (depth == 0) {
                close = i;
                break;
            }
            --depth;
        }
    }
    return {open, close};
}

// Where the words of the compound prefix enclosed from `outerOpen` begin: past the stereo
// descriptors of its own double bond ("(<i>E</i>)-phenyl(...ylidene)methyl"), which stand in
// front of it whatever order its prefixes take.
size_t PastLeadingDescriptors(const std::string& name, size_t outerOpen, size_t outerClose)
{
    const size_t start = outerOpen + 1;
    if (start >= outerClose || name[start] != '(')
        return start;
    const size_t end = name.find(')', start);
    if (end == std::string::npos || end + 1 >= outerClose || name[end + 1] != '-')
        return start;
    std::string inner = name.substr(start + 1, end - start - 1);
    for (const char* tag : {"<i>", "</i>"})
        for (size_t at = inner.find(tag); at != std::string::npos; at = inner.find(tag))
            inner.erase(at, std::string(tag).size());
    if (inner.empty() || inner.find_first_not_of("0123456789,EZRSrs") != std::string::npos)
        return start;
    return end + 2;
}

// Whether a prefix beside the group enclosed from `open` in `name`, inside the
// compound prefix around it, sorts between `from` and `to`, the group's letters before and after
// a word of it changed: the group would then stand out of alphabetical order. True also where
// the group is no part of a compound prefix.
bool ASiblingSortsBetween(const std::string& name, size_t open, const std::string& from, const std::string& to)
{
    const auto [outerOpen, outerClose] = EnclosureAround(name, open);
    if (outerOpen == std::string::npos || outerClose == std::string::npos)
        return true;
    const std::string& low = std::min(from, to);
    const std::string& high = std::max(from, to);
    std::vector<std::string> siblings;
    std::string bare;
    const size_t first = PastLeadingDescriptors(name, outerOpen, outerClose);
    auto flushBare = [&] {
        for (auto [at, word] : SNLetterRuns(bare)) {
            for (const char* m : {"tetra", "tri", "di"})
                if (word.rfind(m, 0) == 0 && word.size() > std::string(m).size() + 3) {
                    word = word.substr(std::string(m).size());
                    break;
                }
            siblings.push_back(word);
        }
        bare.clear();
    };
    for (size_t i = first; i < outerClose; ++i) {
        if (name[i] != '(') {
            bare += name[i];
            continue;
        }
        flushBare();
        const size_t end = EnclosureAround(name, i + 1).second;
        if (end == std::string::npos || end > outerClose)
            return true;
        if (i != open)
            siblings.push_back(SNLettersOfCompoundPrefix(name.substr(i + 1, end - i - 1)));
        i = end;
    }
    // The last word is the compound prefix's own parent ("methyl", "amino").
    flushBare();
    if (!siblings.empty())
        siblings.pop_back();
    return std::any_of(siblings.begin(), siblings.end(), [&](const std::string& w) { return w > low && w < high; });
}

// The compound prefix around the group opening at `open`, whose prefixes all sit on its one
// parent atom and so carry no locants ("phenyl(4-oxocyclohexa-2,5-dien-1-ylidene)methyl"), with
// its prefixes put back in alphabetical order, each but a bare first one enclosed. False where
// the compound prefix is not of that form.
bool ReorderLocantlessPrefixes(std::string& name, size_t open)
{
    const auto [outerOpen, outerClose] = EnclosureAround(name, open);
    if (outerOpen == std::string::npos || outerClose == std::string::npos)
        return false;
    std::vector<std::pair<std::string, std::string>> items;  // (letters, text)
    std::string bare;
    const size_t first = PastLeadingDescriptors(name, outerOpen, outerClose);
    for (size_t i = first; i < outerClose; ++i) {
        if (name[i] != '(') {
            bare += name[i];
            continue;
        }
        if (!bare.empty()) {
            if (bare.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
                return false;
            items.emplace_back(bare, "(" + bare + ")");
            bare.clear();
        }
        const size_t end = EnclosureAround(name, i + 1).second;
        if (end == std::string::npos || end > outerClose)
            return false;
        const std::string text = name.substr(i, end - i + 1);
        items.emplace_back(SNLettersOfCompoundPrefix(text), text);
        i = end;
    }
    // What is left is the parent word, which holds no locant.
    if (bare.empty() || bare.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos || items.size() < 2)
        return false;
    std::stable_sort(items.begin(), items.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string text;
    for (const auto& [letters, word] : items)
        text += text.empty() && word == "(" + letters + ")" ? letters : word;
    name.replace(first, outerClose - first, text + bare);
    return true;
}

// One sulfonate anion beside one iminium nitrogen =N+(R)(R') on a ring carbon, free sulfonic
// acids and groups the alcohol copy names as prefixes besides: the inner salt of the dyes, named
// on the anion's parent with the iminium as its "iminio" prefix
// ("2-((4-(diethylamino)phenyl)(4-(diethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)benzene-1-sulfonate").
// The copy holds the anion's sulfur as the hydroxy oxygen, each free acid as a sulfanyl group
// (the sulfo prefix) and the nitrogen as an imine with one of its groups, whose imino word takes
// the iminio word's place. False where the molecule is not of that form.
bool NameSulfonateIminiumInnerSalt(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    int anions = 0;
    vrSet taken, acidSulfurs;
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || g.esterCarbon >= 0 || g.amide || g.hydrazide || g.halogen != 0)
            return false;
        anions += g.anion ? 1 : 0;
        taken.SetMem(g.sulfur);
        taken += g.extra;
        if (!g.anion)
            acidSulfurs.SetMem(g.sulfur);
    }
    int nitrogen = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int q = mol.GetAtom(a)->GetCharge();
        if (q == 0 || (q == -1 && taken.IsMem(a)))
            continue;
        if (q != 1 || ElementOf(mol, a) != 7 || nitrogen >= 0)
            return false;
        nitrogen = a;
    }
    if (anions != 1 || nitrogen < 0 || vrIsAtomInRing(mol, nitrogen) || vrNatch(mol, nitrogen) != 3 ||
        HydrogenCount(mol, nitrogen) != 0 || mol.HasNonStoichiometryMoleculeProperty() ||
        !mol.GetProperties().empty() || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    int ringCarbon = -1;
    std::vector<int> arms;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, nitrogen, k);
        const int order = SNBondOrder(mol, vrBatch(mol, nitrogen, k));
        if (ElementOf(mol, x) != 6)
            return false;
        if (order == 2 && vrIsAtomInRing(mol, x))
            ringCarbon = x;
        else if (order == 1)
            arms.push_back(x);
    }
    if (ringCarbon < 0 || arms.size() != 2)
        return false;
    // The arm left out of the copy: a hydrocarbon group, the smaller one.
    vrSet stop;
    stop.SetMem(nitrogen);
    auto hydrocarbon = [&](int arm) {
        const vrSet reach = vrPath_AA(mol, arm, stop);
        for (int a = reach.NextMem(-1); a >= 0; a = reach.NextMem(a))
            if (ElementOf(mol, a) != 6 && ElementOf(mol, a) != 1)
                return vrSet();
        return reach;
    };
    vrSet dropped = hydrocarbon(arms[0]);
    int droppedArm = arms[0];
    if (const vrSet other = hydrocarbon(arms[1]);
        other.Count() > 0 && (dropped.Count() == 0 || other.Count() < dropped.Count())) {
        dropped = other;
        droppedArm = arms[1];
    }
    if (dropped.Count() == 0 || dropped.IsMem(ringCarbon))
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if ((ElementOf(mol, a) == 16 && !taken.IsMem(a)) || ElementOf(mol, a) == 53)
            return false;
    const vrSet hydroxyOxygens = StandInHydroxyOxygens(mol, taken);
    vrSet juniorTaken = taken + hydroxyOxygens + dropped;
    juniorTaken.SetMem(nitrogen);
    if (!OnlyJuniorGroups(mol, juniorTaken))
        return false;

    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= dropped;
    SNElementChanges changes;
    for (const SulfurGroup& g : groups) {
        kept -= g.extra;
        changes.emplace_back(g.sulfur, g.anion ? 8 : 16);
    }
    changes.emplace_back(nitrogen, 7);
    for (int o = hydroxyOxygens.NextMem(-1); o >= 0; o = hydroxyOxygens.NextMem(o))
        changes.emplace_back(o, 53);
    SNNamedObject root(mol, &mol, nullptr);
    std::string copyName, droppedWord;
    try {
        copyName = SNNameChangedCopy(mol, kept, changes, false);
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(&root, droppedArm, stop, SNFindBond(mol, nitrogen, droppedArm)));
        droppedWord = built ? built->GetStructureName() : std::string();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (copyName.empty() || copyName[0] == '%' || droppedWord.empty() || droppedWord[0] == '%')
        return false;
    // The copy's one imino word, its enclosure holding the kept arm as the copy names it:
    // "(ethylimino)", "(((3-sulfanylphenyl)methyl)imino)".
    const size_t imino = copyName.find("imino");
    if (imino == std::string::npos || copyName.find("imino", imino + 1) != std::string::npos ||
        imino + 5 >= copyName.size() || copyName[imino + 5] != ')')
        return false;
    const size_t at = EnclosureAround(copyName, imino).first;
    if (at == std::string::npos)
        return false;
    std::string armWord = copyName.substr(at + 1, imino - at - 1);
    if (armWord.size() > 2 && armWord.front() == '(' && armWord.back() == ')')
        armWord = armWord.substr(1, armWord.size() - 2);
    if (armWord.empty())
        return false;
    // The ring group the imino word stands in keeps its place among its neighbours.
    const auto [groupOpen, groupClose] = EnclosureAround(copyName, at);
    if (groupOpen == std::string::npos || groupClose == std::string::npos)
        return false;
    const std::string before = SNLettersOfCompoundPrefix(copyName.substr(groupOpen + 1, groupClose - groupOpen - 1));
    const std::string iminio = "(" + IminioWord({droppedWord, armWord}) + ")";
    copyName.replace(at, imino + 6 - at, iminio);
    const size_t newClose = groupClose + iminio.size() - (imino + 6 - at);
    const std::string after = SNLettersOfCompoundPrefix(copyName.substr(groupOpen + 1, newClose - groupOpen - 1));
    if (ASiblingSortsBetween(copyName, groupOpen, before, after) && !ReorderLocantlessPrefixes(copyName, groupOpen))
        return false;
    try {
        if (hydroxyOxygens.Count() > 0)
            copyName = HydroxyInPlaceOfIodo(copyName);
        if (acidSulfurs.Count() > 0) {
            if (AWordSortsBetweenPrefixes(copyName, copyName.size(), "sulfanyl", "sulfo"))
                return false;
            for (size_t s = copyName.find("sulfanyl"); s != std::string::npos; s = copyName.find("sulfanyl", s))
                copyName.replace(s, 8, "sulfo");
        }
        const auto anion = std::find_if(groups.begin(), groups.end(), [](const SulfurGroup& g) { return g.anion; });
        name = SuffixInPlaceOfOl(copyName, 1, SulfurAcidWord(mol, *anion, SulfurWord::ester));
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

// Sulfonate anions beside free sulfonic acids, with no counter-ion: the anion is senior to the
// acid, so the anions name the parent and the acids are its "sulfo" prefixes
// ("4-hydroxy-3-sulfobenzene-1-sulfonate"). The copy holds each anion's sulfur as a hydroxy
// oxygen and each acid's as a sulfanyl sulfur, a simple prefix that sorts beside "sulfo". False
// where the molecule is not of that form.
bool NameSulfonateWithSulfoPrefixes(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    vrSet taken;
    int anions = 0;
    const SulfurGroup* anion = nullptr;
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || g.esterCarbon >= 0 || g.amide || g.hydrazide || g.halogen != 0)
            return false;
        if (g.anion) {
            ++anions;
            anion = &g;
        }
        taken.SetMem(g.sulfur);
        taken += g.extra;
    }
    // A salt's component cites its acid hydrogens before the anion word as the salts do
    // ("sodium hydrogen benzene-1,4-disulfonate").
    if (anions == 0 || anions == static_cast<int>(groups.size()) || SNNamingSaltComponent())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int q = mol.GetAtom(a)->GetCharge();
        if ((q != 0 && !(q == -1 && taken.IsMem(a)) && !snatoms::IsChargedNitroAtom(mol, a)) ||
            (ElementOf(mol, a) == 16 && !taken.IsMem(a)) || ElementOf(mol, a) == 53)
            return false;
    }
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        return false;
    const vrSet hydroxyOxygens = StandInHydroxyOxygens(mol, taken);
    if (!OnlyJuniorGroups(mol, taken + hydroxyOxygens))
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges changes;
    for (const SulfurGroup& g : groups) {
        kept -= g.extra;
        changes.emplace_back(g.sulfur, g.anion ? 8 : 16);
    }
    for (int o = hydroxyOxygens.NextMem(-1); o >= 0; o = hydroxyOxygens.NextMem(o))
        changes.emplace_back(o, 53);
    try {
        std::string copyName = SNNameChangedCopy(mol, kept, changes, false);
        if (copyName.empty() || copyName[0] == '%' ||
            AWordSortsBetweenPrefixes(copyName, copyName.size(), "sulfanyl", "sulfo"))
            return false;
        if (hydroxyOxygens.Count() > 0)
            copyName = HydroxyInPlaceOfIodo(copyName);
        for (size_t at = copyName.find("sulfanyl"); at != std::string::npos; at = copyName.find("sulfanyl", at))
            copyName.replace(at, 8, "sulfo");
        const std::string word = SulfurAcidWord(mol, *anion, SulfurWord::ester);
        const size_t count = static_cast<size_t>(anions);
        name = MultipliedSuffixInPlace(copyName, count, "ol", word, SuffixInPlaceOfOl);
        if (name.empty())
            name = SuffixInPlaceOfOl(copyName, count, word);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

// The free carboxylic acid groups C(=O)OH on an open-chain carbon with one carbon besides: the
// carbon, its oxo and its hydroxy oxygen each.
struct CarboxyGroup {
    int carbon, oxo, hydroxy;
};
std::vector<CarboxyGroup> FreeCarboxyGroups(const vrMolecule& mol)
{
    std::vector<CarboxyGroup> found;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetCharge() != 0 ||
            HeavyNeighbourCount(mol, c) != 3 || mol.GetAtom(c)->GetMassNumber() != 0)
            continue;
        int oxo = -1, hydroxy = -1, carbons = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            const bool lone = ElementOf(mol, x) == 8 && HeavyNeighbourCount(mol, x) == 1 &&
                mol.GetAtom(x)->GetCharge() == 0 && mol.GetAtom(x)->GetMassNumber() == 0;
            if (lone && order == 2)
                oxo = x;
            else if (lone && order == 1 && HydrogenCount(mol, x) == 1)
                hydroxy = x;
            else if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
        }
        if (oxo >= 0 && hydroxy >= 0 && carbons == 1)
            found.push_back({c, oxo, hydroxy});
    }
    return found;
}

// Sulfonate anions without counter-ions beside free sulfonic or carboxylic acids and groups that
// the alcohol copy would outrank (a thiourea, a hydrazone, a sulfone, a carboxylic acid): the
// anion is senior to them all, so the anions name the parent and the rest are its prefixes
// ("2-(4-carboxybutyl)-5-hydroxy-4-sulfobenzene-1-sulfonate"). The copy holds each anion as the
// free acid, which outranks them too, each free sulfonic acid as a sulfanyl group and each
// carboxylic acid as a cyano group: simple prefixes that sort beside "sulfo" and "carboxy" and
// count the same atoms. False where the molecule is not of that form, or another word of the
// copy's name falls between a stand-in and its prefix.
bool NameSulfonateBesideSeniorGroups(const vrMolecule& mol, const std::vector<SulfurGroup>& groups, std::string& name)
{
    vrSet taken;
    int anions = 0, acids = 0;
    const SulfurGroup* anion = nullptr;
    for (const SulfurGroup& g : groups) {
        if (g.oxo != 2 || g.esterCarbon >= 0 || g.amide || g.hydrazide || g.halogen != 0 || g.link < 0)
            return false;
        if (g.anion) {
            ++anions;
            anion = &g;
        } else {
            ++acids;
        }
        taken.SetMem(g.sulfur);
        taken += g.extra;
    }
    const std::vector<CarboxyGroup> carboxy = FreeCarboxyGroups(mol);
    if (anions == 0)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA() || !GetNonStandardIsotopes(mol, 0).IsEmpty())
        return false;
    vrSet prefixAcids;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int q = mol.GetAtom(a)->GetCharge();
        if ((q != 0 && !(q == -1 && taken.IsMem(a)) && !snatoms::IsChargedNitroAtom(mol, a)) || ElementOf(mol, a) == 53)
            return false;
        // No cyano words of its own.
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ElementOf(mol, a) == 6 && ElementOf(mol, vrAatch(mol, a, k)) == 7 &&
                SNBondOrder(mol, vrBatch(mol, a, k)) == 3)
                return false;
        // No sulfanyl words of its own: ring sulfurs, sulfinyl and sulfonyl links between carbons
        // and the thioxo sulfurs of open-chain thioamides are named otherwise.
        if (ElementOf(mol, a) != 16 || taken.IsMem(a) || vrIsAtomInRing(mol, a))
            continue;
        // A free sulfonic acid that the copy's road left out as a prefix of the carboxylic acid.
        if (vrNatch(mol, a) == 4)
            for (int k = 0; k < 4; ++k)
                if (const int c = vrAatch(mol, a, k); ElementOf(mol, c) == 6 && FreeSulfoSulfur(mol, a, c) >= 0) {
                    prefixAcids.SetMem(a);
                    ++acids;
                }
        if (prefixAcids.IsMem(a))
            continue;
        int carbons = 0, oxo = 0, others = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
            else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1)
                ++oxo;
            else if (ElementOf(mol, x) != 1)
                ++others;
        }
        const bool link = carbons == 2 && (oxo == 1 || oxo == 2) && others == 0;
        bool thioamide = vrNatch(mol, a) == 1 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 && !vrIsAtomInRing(mol, vrAatch(mol, a, 0));
        for (int k = 0, c = thioamide ? vrAatch(mol, a, 0) : -1; thioamide && k < vrNatch(mol, c); ++k)
            thioamide = vrAatch(mol, c, k) == a || ElementOf(mol, vrAatch(mol, c, k)) == 7;
        if (!link && !thioamide)
            return false;
    }
    // A salt's component with acid hydrogens cites them before the anion word.
    if ((acids == 0 && carboxy.empty()) || (acids > 0 && SNNamingSaltComponent()))
        return false;
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges changes;
    for (const SulfurGroup& g : groups) {
        if (g.anion) {
            changes.emplace_back(g.link, 8);
        } else {
            kept -= g.extra;
            changes.emplace_back(g.sulfur, 16);
        }
    }
    for (int a = prefixAcids.NextMem(-1); a >= 0; a = prefixAcids.NextMem(a)) {
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ElementOf(mol, vrAatch(mol, a, k)) == 8)
                kept.SetMem(vrAatch(mol, a, k), false);
        changes.emplace_back(a, 16);
    }
    for (const CarboxyGroup& c : carboxy) {
        kept.SetMem(c.hydroxy, false);
        changes.emplace_back(c.oxo, 7);
    }
    try {
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &toCopy);
        for (const CarboxyGroup& c : carboxy) {
            const int b = SNFindBond(*copy, toCopy[static_cast<size_t>(c.carbon)], toCopy[static_cast<size_t>(c.oxo)]);
            if (b < 0)
                return false;
            copy->GetBond(b)->SetCode(vrBondCodes::Triple);
        }
        copy->Modified();
        const bool guarded = SNStereoCopies::Guarded() != nullptr;
        std::string copyName;
        {
            const SNStereoCopies free(nullptr);
            if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy))
                return false;
            copyName = SNNameCopy(*copy, false);
        }
        if (copyName.empty() || copyName[0] == '%' || copyName.find("sulfanylidene") != std::string::npos)
            return false;
        // Every anion must be the copy's principal acid, none a sulfo prefix.
        for (size_t at = copyName.find("sulfo"); at != std::string::npos; at = copyName.find("sulfo", at + 1))
            if (at + 5 >= copyName.size() || copyName[at + 5] != 'n')
                return false;
        const std::pair<const char*, const char*> standIns[] = {{"sulfanyl", "sulfo"}, {"cyano", "carboxy"}};
        for (const auto& [standIn, prefix] : standIns) {
            const bool used = std::string(standIn) == "sulfanyl" ? acids > 0 : !carboxy.empty();
            if (!used)
                continue;
            const size_t length = std::strlen(standIn);
            if (copyName.find(standIn) == std::string::npos ||
                AWordSortsBetweenPrefixes(copyName, copyName.size(), standIn, prefix))
                return false;
            for (size_t at = copyName.find(standIn); at != std::string::npos; at = copyName.find(standIn, at))
                copyName.replace(at, length, prefix);
        }
        // The acid word at the end, or before the closing marks of a multiplied parent.
        const std::string acidWord = SulfurAcidWord(mol, *anion, SulfurWord::acid);
        const size_t close = copyName.find_last_not_of(")]}");
        const size_t at =
            close == std::string::npos || close + 1 < acidWord.size() ? std::string::npos : close + 1 - acidWord.size();
        if (at == std::string::npos || copyName.compare(at, acidWord.size(), acidWord) != 0)
            return false;
        name = copyName.substr(0, at) + SulfurAcidWord(mol, *anion, SulfurWord::ester) + copyName.substr(close + 1);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    return true;
}

}  // namespace

bool SNNameSulfinylOrSulfonylHydride(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // One acyclic sulfur between two carbons with one or two oxo atoms: a sulfoxide or sulfone.
    const int sulfur = snatoms::LoneAtomOf(mol, 16);
    if (sulfur < 0 || vrIsAtomInRing(mol, sulfur) || mol.GetAtom(sulfur)->GetCharge() != 0)
        return false;
    std::vector<int> carbons;
    vrSet oxo;
    for (int k = 0; k < vrNatch(mol, sulfur); ++k) {
        const int x = vrAatch(mol, sulfur, k);
        const int order = SNBondOrder(mol, vrBatch(mol, sulfur, k));
        if (ElementOf(mol, x) == 6 && order == 1)
            carbons.push_back(x);
        else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            oxo.SetMem(x);
        else
            return false;
    }
    if (carbons.size() != 2 || oxo.Count() == 0 || oxo.Count() > 2)
        return false;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        ThrowSNUnsupported(kUnsupported);
    // Only hydrocarbon groups beside it: where the prefix stands alone the ether copy chooses the
    // parent. With other groups the ordinary assembly cites it as a prefix.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if (a != sulfur && !oxo.IsMem(a) && e != 1 && e != 6)
            return false;
    }
    const SNRetainedNamesOff off;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    vrSet only;
    only.SetMem(sulfur);
    // The ether with oxygen in place of the sulfur group numbers and chooses its parent as the
    // sulfur compound does; its alkoxy prefix is then replaced by the sulfur prefix.
    const std::string ether = SNNameChangedCopy(mol, all - oxo, {{sulfur, 8}});
    for (int side = 0; side < 2; ++side) {
        const int prefixCarbon = carbons[static_cast<size_t>(side)];
        const int parentCarbon = carbons[static_cast<size_t>(1 - side)];
        const vrSet parentAtoms = vrPath_AA(mol, parentCarbon, only);
        const vrSet prefixAtoms = vrPath_AA(mol, prefixCarbon, only);
        const std::string hydride = SNNameChangedCopy(mol, parentAtoms);
        if (ether.size() <= hydride.size() ||
            ether.compare(ether.size() - hydride.size(), hydride.size(), hydride) != 0)
            continue;
        std::string lead = ether.substr(0, ether.size() - hydride.size());
        // "[locants-]alkoxy" or "[locants-](alkyl)oxy" with nothing else in front.
        const size_t dash = lead.find('-');
        std::string locants = dash == std::string::npos ? "" : lead.substr(0, dash + 1);
        const std::string alkoxy = lead.substr(locants.size());
        if (!EndsWith(alkoxy, "oxy") || alkoxy.find('-') != std::string::npos ||
            alkoxy.find("oxy") != alkoxy.size() - 3)
            continue;
        // The sulfur prefix from its acid: "methanesulfinic acid" gives "methanesulfinyl".
        std::string acid;
        vrSet acidAtoms = prefixAtoms + only + oxo;
        acidAtoms.SetMem(parentCarbon);
        if (!SNNameSulfurAcid(*SNChangedCopy(mol, acidAtoms, {{parentCarbon, 8}}), acid) ||
            !ReplaceSulfurAcidWord(mol, sulfur, oxo, SulfurWord::acid, SulfurWord::acyl, acid))
            ThrowSNUnsupported(kUnsupported);
        name = locants + "(" + acid + ")" + hydride;
        return true;
    }
    // Identical units on either side make the sulfur group the link of a multiplicative name.
    if (SNNameMultiplicative(prepared, name))
        return true;
    // The parent carries other prefixes too: the ordinary assembly cites the sulfur group among
    // them and numbers them together, choosing the parent as it does beside other groups.
    return false;
}

namespace {

// The thiols whose oxygen, in the copy with each of `thiols` a hydroxy group, is a suffix of the
// copy's parent.
vrSet PrincipalThiols(const vrMolecule& mol, const vrSet& kept, const SNElementChanges& hydroxy, const vrSet& thiols)
{
    std::vector<int> molToCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, hydroxy, &molToCopy);
    // As the copy is named: a retained alcohol name has no sulfur form. Only its parent is asked
    // for, not its descriptors.
    const SNRetainedNamesOff off;
    const SNStereoCopies free(nullptr);
    SNNamedObject plain(*copy, copy.get(), nullptr);
    plain.GetStructureName(false, nullptr, nullptr, nullptr);
    const SNPrincipalGroup* group = plain.GetParentBaseChain().GetPrincipalGroup();
    vrSet carbons, principal;
    int matches = 0;
    if (group)
        for (int m = 0; m < group->GetNumMatches(); ++m, ++matches)
            carbons.SetMem(group->GetMatchParentAtom(m));
    for (int s = thiols.NextMem(-1); s >= 0; s = thiols.NextMem(s))
        for (int k = 0; k < vrNatch(mol, s); ++k)
            if (const int c = vrAatch(mol, s, k);
                ElementOf(mol, c) == 6 && carbons.IsMem(molToCopy[static_cast<size_t>(c)]))
                principal.SetMem(s);
    if (principal.Count() != matches)
        ThrowSNUnsupported(kThiolUnsupported);
    return principal;
}

}  // namespace

bool SNMoleculeHasGroupSeniorToThiol(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = ElementOf(mol, a);
        if ((e != 8 && e != 7 && e != 16) || IsParentHeteroatom(mol, a))
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) != 6)
                continue;
            // Carbonyls and thiones (acids, their derivatives, aldehydes, ketones), hydroxy and
            // oxido groups on carbon, and nitriles.
            if ((e == 8 &&
                 (order == 2 ||
                  (HeavyNeighbourCount(mol, a) == 1 &&
                   (HydrogenCount(mol, a) == 1 || mol.GetAtom(a)->GetCharge() == -1)))) ||
                (e == 16 && order == 2) || (e == 7 && order == 3))
                return true;
            // An amidine's imino nitrogen (an amidoxime's among them) beside an amino nitrogen: an
            // amide of an imidic acid. Hydrazones and azo links (formazans) are no amidines.
            auto onlySingleTo = [&](int n, int except, bool oxygen) {
                for (int j = 0; j < vrNatch(mol, n); ++j) {
                    const int y = vrAatch(mol, n, j), ey = ElementOf(mol, y);
                    if (y != except &&
                        ((ey != 6 && ey != 1 && !(oxygen && ey == 8)) || SNBondOrder(mol, vrBatch(mol, n, j)) != 1))
                        return false;
                }
                return true;
            };
            if (e == 7 && order == 2 && !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetCharge() == 0 &&
                mol.GetAtom(a)->GetCharge() == 0 && onlySingleTo(a, x, true) && [&] {
                    for (int j = 0; j < vrNatch(mol, x); ++j)
                        if (const int y = vrAatch(mol, x, j); y != a && ElementOf(mol, y) == 7 &&
                            SNBondOrder(mol, vrBatch(mol, x, j)) == 1 && !IsParentHeteroatom(mol, y) &&
                            mol.GetAtom(y)->GetCharge() == 0 && vrValence(mol, y) == 3 && onlySingleTo(y, x, false))
                            return true;
                    return false;
                }())
                return true;
        }
    }
    // Phosphorus and arsenic acids and their esters outrank thiols as the carbon acids do.
    return SNHasFreePhosphorusOrArsenicAcid(mol) || HoldsPhosphorusEster(mol);
}

namespace {

// One thiolate S- on a carbon outside rings, every other atom uncharged: the alcoholate copy with
// oxygen for the sulfur numbers as the anion does, and its "olate" becomes "thiolate"
// ("ethanethiolate", "benzenethiolate").
bool NameThiolate(const vrMolecule& mol, std::string& name)
{
    int thiolate = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetCharge() == 0)
            continue;
        if (thiolate >= 0 || ElementOf(mol, a) != 16 || mol.GetAtom(a)->GetCharge() != -1 || vrIsAtomInRing(mol, a) ||
            vrNatch(mol, a) != 1 || ElementOf(mol, vrAatch(mol, a, 0)) != 6 ||
            SNBondOrder(mol, vrBatch(mol, a, 0)) != 1)
            return false;
        thiolate = a;
    }
    if (thiolate < 0)
        return false;
    vrSet taken;
    taken.SetMem(thiolate);
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || !OnlyJuniorGroups(mol, taken) ||
        vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kThiolUnsupported);
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, {{thiolate, 8}}, &toCopy);
    copy->GetAtom(toCopy[static_cast<size_t>(thiolate)])->SetCharge(-1);
    copy->Modified();
    const std::string alcoholate = SNNameCopy(*copy, false);
    if (!EndsWith(alcoholate, "olate") || alcoholate.find(' ') != std::string::npos)
        ThrowSNUnsupported(kThiolUnsupported);
    name = SuffixInPlaceOfOl(alcoholate.substr(0, alcoholate.size() - 3), 1, "thiol") + "ate";
    return true;
}

}  // namespace

bool SNNameThiol(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    vrSet thiols;
    for (int s = 0; s < mol.GetNA(); ++s)
        if (ElementOf(mol, s) == 16 && !vrIsAtomInRing(mol, s) && mol.GetAtom(s)->GetCharge() == 0 &&
            HeavyNeighbourCount(mol, s) == 1 && HydrogenCount(mol, s) == 1 && vrValence(mol, s) == 2) {
            for (int k = 0; k < vrNatch(mol, s); ++k)
                if (ElementOf(mol, vrAatch(mol, s, k)) == 6 && SNBondOrder(mol, vrBatch(mol, s, k)) == 1)
                    thiols.SetMem(s);
        }
    if (thiols.Count() == 0)
        return NameThiolate(mol, name);
    if (SNMoleculeHasGroupSeniorToThiol(mol))
        return false;
    // Ring N-oxides: the alcohol copy cites them after its name ("pyridin-2-ol 1-oxide").
    vrSet oxides;
    for (int n = 0; n < mol.GetNA(); ++n)
        if (ElementOf(mol, n) == 7 && vrIsAtomInRing(mol, n) && mol.GetAtom(n)->GetCharge() == 1)
            for (int k = 0; k < vrNatch(mol, n); ++k)
                if (const int o = vrAatch(mol, n, k); ElementOf(mol, o) == 8 && vrNatch(mol, o) == 1 &&
                    mol.GetAtom(o)->GetCharge() == -1 && SNBondOrder(mol, vrBatch(mol, n, k)) == 1) {
                    oxides.SetMem(n);
                    oxides.SetMem(o);
                }
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() ||
        !OnlyJuniorGroups(mol, thiols + oxides, true) || vrPath_AA(mol, 0, vrSet()).Count() != mol.GetNA())
        ThrowSNUnsupported(kThiolUnsupported);
    // The alcohol with oxygen for each thiol sulfur numbers as the thiol does: both groups outrank
    // every group allowed beside them.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges hydroxy;
    for (int s = thiols.NextMem(-1); s >= 0; s = thiols.NextMem(s))
        hydroxy.emplace_back(s, 8);
    // Alike ring units that only a multiplicative name takes: the alcohol is named on them
    // ("4',4'''-oxydi([1,1'-biphenyl]-2-ol)" for the thiols).
    // Alike units the finder multiplies are asked first: the alcohol's name on them, where it has
    // one ("2,2'-(4,6-dimethyl-1,3-phenylene)di(ethan-1-ol)"), else on one parent.
    std::string alcohol;
    try {
        alcohol = SNNameChangedCopy(mol, kept, hydroxy, false, nullptr, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    if (alcohol.find("'-") == std::string::npos)
        try {
            alcohol = SNNameChangedCopy(mol, kept, hydroxy, false);
        } catch (const SNException& e) {
            if (e.m_code == 1240 || e.m_text.find("alike ring units") == std::string::npos)
                throw;
            alcohol = SNNameChangedCopy(mol, kept, hydroxy, false, nullptr, true);
        }
    // Thiols the alcohol's parent does not hold as suffixes (its name cites hydroxy prefixes) are
    // sulfanyl prefixes: the copy with only the others as hydroxy groups names them so, in their
    // own alphabetical place.
    // A group senior to the alcohol (a cation) leaves every thiol a sulfanyl prefix.
    if (oxides.Count() == 0 && !EndsWith(alcohol, "ol") && !EndsWith(alcohol, "ol)"))
        return false;
    vrSet principal = thiols;
    if (thiols.Count() > 1 && alcohol.find("hydroxy") != std::string::npos) {
        principal = PrincipalThiols(mol, kept, hydroxy, thiols);
        hydroxy.clear();
        for (int s = principal.NextMem(-1); s >= 0; s = principal.NextMem(s))
            hydroxy.emplace_back(s, 8);
        if (principal.Count() == 0 || principal == thiols ||
            PrincipalThiols(mol, kept, hydroxy, principal) != principal)
            ThrowSNUnsupported(kThiolUnsupported);
        alcohol = SNNameChangedCopy(mol, kept, hydroxy, false);
    }
    std::string oxideTerm;
    if (oxides.Count() > 0) {
        const size_t space = alcohol.rfind(' ');
        if (space == std::string::npos || !EndsWith(alcohol, "oxide") || alcohol.find(' ') != space)
            ThrowSNUnsupported(kThiolUnsupported);
        oxideTerm = alcohol.substr(space);
        alcohol.resize(space);
    }
    // A group senior to the alcohol (a cation) leaves it a hydroxy prefix, which the copy's name
    // cannot turn into the thiol's.
    if (!EndsWith(alcohol, "ol") && !EndsWith(alcohol, "ol)"))
        return false;
    // Alike units on a link, one thiol each, take a multiplicative name as the alcohol does
    // ("9,9'-(ethane-1,2-diyl)bis(9H-purine-6-thiol)").
    const size_t count = static_cast<size_t>(principal.Count());
    if (const std::string multiplied = MultipliedSuffixInPlace(alcohol, count, "ol", "thiol", SuffixInPlaceOfOl);
        !multiplied.empty()) {
        name = multiplied + oxideTerm;
        return true;
    }
    name = SuffixInPlaceOfOl(alcohol, count, "thiol") + oxideTerm;
    return true;
}
