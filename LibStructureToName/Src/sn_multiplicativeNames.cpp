// Multiplicative names: identical ring units joined by one linking group are cited once, with a
// multiplying prefix, after the linking group ("1,1'-methylenedibenzene",
// "1,1'-(2,2,2-trichloroethane-1,1-diyl)bis(4-chlorobenzene)").
//
// Each unit is named on a copy of itself in which a halogen atom stands for the linking group:
// the copy's numbering gives that atom's carbon the lowest locant first, its prefix forces the
// other locants to be cited ("4-methoxybenzene"), and it is taken out of the name again. The
// linking group is a substituent with several free valences of a root over the whole molecule.
// Only what these copies name exactly as the multiplied parent is named here: hydrocarbon ring
// units without indicated hydrogen whose principal groups (if any) sit on the linked atom, and
// linking groups of carbons, halogens and ether oxygens, which cannot hold a principal group.

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_unitSeniority.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSetArray.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::EndsWith;

// The linking group, the unit atoms it is bonded to (one per unit, in the same order as its own
// atoms there) and each unit with everything that hangs on it.
struct MultipliedLayout {
    vrSet linker;
    std::vector<int> linkAtoms;
    std::vector<int> unitAtoms;
    std::vector<vrSet> pieces;
    // Ring systems bonded straight to the units: the units must then hold the principal groups.
    bool ringLinker = false;
    // Of those, units on the linking group's ring by double bonds: "cyclohexane-1,4-diylidene".
    bool ylideneLinks = false;
    // A ring with a carbonyl group to each unit ("benzene-1,4-dicarbonyl").
    bool diacylLinker = false;
    // A bare carbon ring with a N=CH group to each of two units, the ring atoms in `ringCentre`:
    // "1,4-phenylenebis(azanylylidenemethanylylidene)".
    vrSet ringCentre;
    // The links of `ringCentre` are N=N groups: "1,3-phenylenebis(diazene-2,1-diyl)".
    bool azoCentre = false;
    // A benzene unit set apart into the linking group holds hydroxy groups: the units must hold a
    // group senior to the alcohols.
    bool hydroxyOnLoneUnit = false;
    // Two nitrogens, each bonded by a double bond to a ring carbon of one unit: an azine's
    // "hydrazine-1,2-diylidene" link.
    bool azineLinker = false;
    // A bare carbocycle with a one-atom end (CH2, O, S) to each heterocyclic unit:
    // "(1,4-phenylene)bis(methylene)", "1,4-phenylenebis(oxy)".
    bool ringEnds = false;
    // The ends are CH= groups, each by its double bond to a heterocyclic unit's ring carbon:
    // "1,4-phenylenebis(methanylylidene)".
    bool ylideneEnds = false;
    // Alike ring units each on one bond toward the others, the link everything between them,
    // whatever rings and chains it holds: heterocycles on a link whose rings are carbocycles
    // ("2,2'-((methylenebis(4,1-phenylene))bis(oxy))bis(oxirane)"), or units that must hold the
    // principal groups (`principalUnits`).
    bool heterocyclesOnCarbocycles = false;
    bool principalUnits = false;
    // The units are linked at the nitrogens of their principal amines, which no marker may take
    // (an N-iodo amine has no name): each unit is named as it stands without the link.
    bool amineUnits = false;
    // Of those, units linked at the nitrogens of their carboxamides, the acyl carbon on the unit's
    // ring ("<i>N</i>,<i>N</i>'-(1,4-phenylene)dibenzamide"): the amide's parent is the acyl
    // side, whatever rings the link holds.
    bool amideUnits = false;
    // Of those, units whose acids are open chains ("<i>N</i>,<i>N</i>'-(1,4-phenylene)diacetamide"):
    // each unit is the acid's atoms with its nitrogen.
    bool chainUnits = false;
};

// A nitro nitrogen drawn as N+ with one O- and one =O.
bool NitroNitrogen(const vrMolecule& mol, int a)
{
    if (ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 1 || vrNatch(mol, a) != 3)
        return false;
    int oxido = 0, oxo = 0;
    for (int i = 0; i < vrNatch(mol, a); ++i) {
        const int o = vrAatch(mol, a, i);
        if (ElementOf(mol, o) != 8 || vrNatch(mol, o) != 1)
            continue;
        const int order = SNBondOrder(mol, SNFindBond(mol, a, o));
        oxido += order == 1 && mol.GetAtom(o)->GetCharge() == -1 ? 1 : 0;
        oxo += order == 2 && mol.GetAtom(o)->GetCharge() == 0 ? 1 : 0;
    }
    return oxido == 1 && oxo == 1;
}

// An atom of a nitro group drawn with its charges.
bool PlainAtomOfNitro(const vrMolecule& mol, int a)
{
    return NitroNitrogen(mol, a) ||
        (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && NitroNitrogen(mol, vrAatch(mol, a, 0)));
}

// A carbon of an acid, ester, amide or the like outside rings: a double bond to a heteroatom and
// another heteroatom beside it. A link holding one would hold a group senior to the units' or
// one its name has no word for.
bool AcylCarbonOfLink(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c))
        return false;
    int doubled = 0, hetero = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k)
        if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1) {
            ++hetero;
            doubled += SNBondOrder(mol, vrBatch(mol, c, k)) == 2 ? 1 : 0;
        }
    return doubled > 0 && hetero > 1;
}

// A ring nitrogen cation without hydrogen, its neighbours uncharged: the unit's name cites it
// ("1,1-dimethylpiperidin-1-ium", "1-ethylpyridin-1-ium").
bool RingAmmoniumNitrogen(const vrMolecule& mol, int a)
{
    if (ElementOf(mol, a) != 7 || !vrIsAtomInRing(mol, a) || vrNumImplicitHydrogens(mol, a) != 0 ||
        vrValence(mol, a) != 4)
        return false;
    for (int i = 0; i < vrNatch(mol, a); ++i)
        if (mol.GetAtom(vrAatch(mol, a, i))->GetCharge() != 0)
            return false;
    return true;
}

// An atom of a thioperoxide C-S-O-C outside rings: the sulfur or the oxygen, each of two single
// bonds, uncharged, the sulfur between the oxygen and a carbon, the oxygen between the sulfur and
// a carbon.
bool ThioperoxideAtom(const vrMolecule& mol, int a)
{
    const auto plainBivalent = [&](int x, int element) {
        return ElementOf(mol, x) == element && !vrIsAtomInRing(mol, x) && vrNatch(mol, x) == 2 &&
            vrValence(mol, x) == 2 && mol.GetAtom(x)->GetCharge() == 0;
    };
    const auto otherIsCarbon = [&](int x, int partner) {
        const int other = vrAatch(mol, x, vrAatch(mol, x, 0) == partner ? 1 : 0);
        return ElementOf(mol, other) == 6;
    };
    const int self = ElementOf(mol, a), partnerElement = self == 16 ? 8 : 16;
    if ((self != 16 && self != 8) || !plainBivalent(a, self))
        return false;
    for (int k = 0; k < 2; ++k)
        if (const int x = vrAatch(mol, a, k);
            plainBivalent(x, partnerElement) && otherIsCarbon(a, x) && otherIsCarbon(x, a))
            return true;
    return false;
}

// Charges are taken only where they draw a nitro group, which the unit's name cites as "nitro",
// or a ring ammonium cation, which it cites as "ium".
bool PlainAtom(const vrMolecule& mol, int a)
{
    const vrAtom* atom = mol.GetAtom(a);
    if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
        return false;
    if (atom->GetCharge() == 0)
        return true;
    if (atom->GetCharge() == 1)
        return NitroNitrogen(mol, a) || RingAmmoniumNitrogen(mol, a);
    return atom->GetCharge() == -1 && vrNatch(mol, a) == 1 && NitroNitrogen(mol, vrAatch(mol, a, 0));
}

// Whether the piece's one ring is a benzene ring, and, with `plain`, nothing on it but carbon
// groups, halogens and nitro groups (and, with `ethers`, ether oxygens between carbons, which are
// no principal group either): no ring or group of it can outrank a benzene unit.
bool IsBenzenePiece(const vrMolecule& mol, const vrSet& piece, bool plain, bool ethers = false, bool* hydroxy = nullptr)
{
    int ringAtoms = 0, ringDoubles = 0;
    for (int a = piece.NextMem(-1); a >= 0; a = piece.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (vrIsAtomInRing(mol, a)) {
            // Two ring bonds on each of six carbons, one of them double: one benzene ring.
            int ringBonds = 0;
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (vrIsBondInRing(mol, vrBatch(mol, a, k))) {
                    ++ringBonds;
                    ringDoubles += SNBondOrder(mol, vrBatch(mol, a, k)) == 2 ? 1 : 0;
                }
            if (e != 6 || ringBonds != 2)
                return false;
            ++ringAtoms;
            continue;
        }
        const bool nitro =
            NitroNitrogen(mol, a) || (e == 8 && vrNatch(mol, a) == 1 && NitroNitrogen(mol, vrAatch(mol, a, 0)));
        const bool ether = ethers && e == 8 && vrNatch(mol, a) == 2 && snatoms::HydrogenCount(mol, a) == 0 &&
            mol.GetAtom(a)->GetCharge() == 0 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
            ElementOf(mol, vrAatch(mol, a, 1)) == 6;
        // With `hydroxy`, hydroxy groups on the ring too, which the caller is told of.
        const bool hydroxyGroup = hydroxy && e == 8 && vrNatch(mol, a) == 1 && snatoms::HydrogenCount(mol, a) == 1 &&
            mol.GetAtom(a)->GetCharge() == 0 && vrIsAtomInRing(mol, vrAatch(mol, a, 0)) &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 1;
        if (hydroxyGroup)
            *hydroxy = true;
        if (plain && e != 6 && !IsHalogenElement(e) && !nitro && !ether && !hydroxyGroup)
            return false;
    }
    return ringAtoms == 6 && ringDoubles == 6;
}

// Of three or more ring units on the linking group, alike benzene units are the multiplied ones
// and a lone benzene unit of another kind is a group of the linking group
// ("4,4'-((4-nitrophenyl)methylene)bis(N,N-dimethylaniline)"); the layout is left as it is
// unless exactly one kind of unit repeats and every other unit stands alone.
void SetApartLoneBenzeneUnits(const vrMolecule& mol, MultipliedLayout& layout)
{
    // Heterocyclic units outrank a benzene unit too, which is then a group of the linking group
    // ("1,1'-(phenylmethylene)di(pyrrolidin-2-one)").
    auto holdsRingHeteroatom = [&](const vrSet& piece) {
        for (int a = piece.NextMem(-1); a >= 0; a = piece.NextMem(a))
            if (vrIsAtomInRing(mol, a) && ElementOf(mol, a) != 6)
                return true;
        return false;
    };
    std::vector<vrSet> pieces;
    std::vector<bool> heterocyclic;
    for (size_t i = 0; i < layout.unitAtoms.size(); ++i) {
        pieces.push_back(vrPath_AA(mol, layout.unitAtoms[i], layout.linker));
        heterocyclic.push_back(!IsBenzenePiece(mol, pieces.back(), false));
        if (heterocyclic.back() && !holdsRingHeteroatom(pieces.back()))
            return;
    }
    // The kinds only choose the units: each unit's elements with their bond counts. The marked
    // copies check the units' identity after, so that units these do not tell apart are left to
    // that check and its refusal.
    std::map<std::vector<int>, std::vector<size_t>> kinds;
    for (size_t i = 0; i < layout.unitAtoms.size(); ++i) {
        std::vector<int> kind;
        for (int a = pieces[i].NextMem(-1); a >= 0; a = pieces[i].NextMem(a))
            kind.push_back(ElementOf(mol, a) * 64 + vrNatch(mol, a) * 8 + vrValence(mol, a));
        std::sort(kind.begin(), kind.end());
        kinds[kind].push_back(i);
    }
    if (kinds.size() == 1)
        return;
    const std::vector<size_t>* repeated = nullptr;
    for (const auto& [key, members] : kinds) {
        if (members.size() < 2)
            continue;
        if (repeated)
            return;
        repeated = &members;
    }
    if (!repeated)
        return;
    bool hydroxy = false;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (std::find(repeated->begin(), repeated->end(), i) == repeated->end() &&
            (heterocyclic[i] || !IsBenzenePiece(mol, pieces[i], true, true, &hydroxy)))
            return;
    MultipliedLayout kept;
    kept.linker = layout.linker;
    kept.hydroxyOnLoneUnit = hydroxy;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (std::find(repeated->begin(), repeated->end(), i) != repeated->end()) {
            kept.linkAtoms.push_back(layout.linkAtoms[i]);
            kept.unitAtoms.push_back(layout.unitAtoms[i]);
        } else {
            kept.linker += pieces[i];
        }
    }
    layout = kept;
}

// Element, charge, mass number and heavy neighbours of each atom but hydrogen, sorted: copies
// whose keys differ differ in their canonical SMILES too, which is dearer to make.
std::vector<std::array<int, 4>> HeavyAtomKey(const vrMolecule& mol)
{
    std::vector<std::array<int, 4>> key;
    key.reserve(static_cast<size_t>(mol.GetNA()));
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() == 1)
            continue;
        int heavy = 0;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            heavy += ElementOf(mol, vrAatch(mol, a, k)) != 1 ? 1 : 0;
        key.push_back({atom->GetElement(), atom->GetCharge(), atom->GetMassNumber(), heavy});
    }
    std::sort(key.begin(), key.end());
    return key;
}

// Adds the unit at `unit`, bonded to the linking group's atom `link`, with what hangs on it up to
// `barrier`; false where it overlaps what the layout covers already.
bool AddUnitPiece(const vrMolecule& mol, int unit, int link, const vrSet& barrier, vrSet& covered,
                  MultipliedLayout& layout)
{
    const vrSet piece = vrPath_AA(mol, unit, barrier);
    if (piece.Intersects(covered))
        return false;
    covered += piece;
    layout.unitAtoms.push_back(unit);
    layout.linkAtoms.push_back(link);
    layout.pieces.push_back(piece);
    return true;
}

// The ring systems (rings joined by ring bonds), each atom's system in `systemOf` (-1 off rings).
std::vector<vrSet> RingSystems(const vrMolecule& mol, std::vector<int>& systemOf)
{
    const int n = mol.GetNA();
    systemOf.assign(static_cast<size_t>(n), -1);
    std::vector<vrSet> systems;
    for (int a = 0; a < n; ++a) {
        if (!vrIsAtomInRing(mol, a) || systemOf[static_cast<size_t>(a)] >= 0)
            continue;
        vrSet system;
        std::vector<int> todo{a};
        systemOf[static_cast<size_t>(a)] = static_cast<int>(systems.size());
        while (!todo.empty()) {
            const int x = todo.back();
            todo.pop_back();
            system.SetMem(x);
            for (int k = 0; k < vrNatch(mol, x); ++k)
                if (const int y = vrAatch(mol, x, k);
                    vrIsBondInRing(mol, vrBatch(mol, x, k)) && systemOf[static_cast<size_t>(y)] < 0) {
                    systemOf[static_cast<size_t>(y)] = static_cast<int>(systems.size());
                    todo.push_back(y);
                }
        }
        systems.push_back(system);
    }
    return systems;
}

// Ring units bonded straight to a ring linking group ("4,4'-(quinoxaline-2,3-diyl)..."): the
// ring systems with what hangs on them are cut at the single bonds between them; the ends of
// that tree are the units, the rest the linking group. Each ring system of the linking group
// must differ from the units' own, which would otherwise make one ring assembly the parent.
bool FindRingLinkLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    const int n = mol.GetNA();
    // A quick test first: two units need two bonds between ring atoms outside rings.
    int between = 0;
    for (int b = 0; b < mol.GetNB() && between < 2; ++b)
        if (const vrBond* bond = mol.GetBond(b);
            !vrIsBondInRing(mol, b) && vrIsAtomInRing(mol, bond->GetAtom1()) && vrIsAtomInRing(mol, bond->GetAtom2()))
            ++between;
    if (between < 2)
        return false;
    std::vector<int> systemOf;
    const std::vector<vrSet> systems = RingSystems(mol, systemOf);
    if (systems.size() < 3)
        return false;
    // The bonds between ring systems, by system.
    std::vector<std::vector<std::pair<int, int>>> edges(systems.size());
    for (int a = 0; a < n; ++a)
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int b = vrAatch(mol, a, k);
            if (systemOf[static_cast<size_t>(a)] < 0 || systemOf[static_cast<size_t>(b)] < 0 ||
                systemOf[static_cast<size_t>(a)] == systemOf[static_cast<size_t>(b)])
                continue;
            // Double bonds only where they bond a unit to the linking group, checked below.
            if (const int order = SNBondOrder(mol, vrBatch(mol, a, k)); order != 1 && order != 2)
                return false;
            edges[static_cast<size_t>(systemOf[static_cast<size_t>(a)])].emplace_back(a, b);
        }
    vrSet all, covered;
    all.FillRange(0, n - 1);
    size_t lastUnit = systems.size();
    // Every unit on the linking group by bonds of one order: all single, or all double.
    int unitOrder = 0;
    for (size_t i = 0; i < systems.size(); ++i) {
        if (edges[i].size() != 1)
            continue;
        const auto [unit, link] = edges[i][0];
        const int order = SNBondOrder(mol, SNFindBond(mol, unit, link));
        if (unitOrder != 0 && order != unitOrder)
            return false;
        unitOrder = order;
        vrSet stop;
        stop.SetMem(link);
        if (!AddUnitPiece(mol, unit, link, stop, covered, layout))
            return false;
        lastUnit = i;
    }
    layout.linker = all - covered;
    if (layout.pieces.size() < 2 || layout.linker.Count() == 0 ||
        vrPath_AA(mol, layout.linker.NextMem(-1), covered) != layout.linker)
        return false;
    // A double bond between two ring systems of the linking group is an ylidene assembly of its
    // own, which its name has no word for here.
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrBond* bond = mol.GetBond(b); !vrIsBondInRing(mol, b) && layout.linker.IsMem(bond->GetAtom1()) &&
            layout.linker.IsMem(bond->GetAtom2()) && vrIsAtomInRing(mol, bond->GetAtom1()) &&
            vrIsAtomInRing(mol, bond->GetAtom2()) && SNBondOrder(mol, b) != 1)
            return false;
    layout.ylideneLinks = unitOrder == 2;
    // A ring system of the linking group alike with the units' bare rings makes one ring assembly
    // with them; the canonical SMILES tells, made only where the heavy atoms agree.
    if (lastUnit < systems.size()) {
        const std::unique_ptr<vrMolecule> unitRings = SNChangedCopy(mol, systems[lastUnit], {});
        const std::vector<std::array<int, 4>> unitKey = HeavyAtomKey(*unitRings);
        std::string unitCode;
        for (size_t i = 0; i < systems.size(); ++i) {
            if (!layout.linker.Contains(systems[i]))
                continue;
            const std::unique_ptr<vrMolecule> rings = SNChangedCopy(mol, systems[i], {});
            if (HeavyAtomKey(*rings) != unitKey)
                continue;
            if (unitCode.empty())
                unitCode = vrGetSmilesForMolecule_Priv(unitRings.get(), nullptr, kvrSmilesCanonical);
            if (vrGetSmilesForMolecule_Priv(rings.get(), nullptr, kvrSmilesCanonical) == unitCode)
                return false;
        }
    }
    layout.ringLinker = true;
    return true;
}

bool HeterocyclicUnitsOnCarbocycles(const vrMolecule& mol, const MultipliedLayout& layout);

// Ring units each joined by a carbonyl group to one central ring system that holds both carbonyls:
// the units are the ends, the ring with its carbonyls the linking group, which the diacid it
// would be with hydroxy in place of the units names ("4,4'-(benzene-1,4-dicarbonyl)dibenzoic acid").
// So with two sulfonyl groups between heterocyclic units and a carbocyclic centre: the
// heterocycles are the senior rings, and no principal group stands anywhere
// ("3,3'-(1,3-phenylenebis(sulfonyl))dithiophene").
bool FindDiacylRingLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    layout = MultipliedLayout();
    std::vector<int> carbonyls, sulfonyls;
    for (int c = 0; c < mol.GetNA(); ++c) {
        const int element = ElementOf(mol, c);
        if ((element != 6 && element != 16) || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != (element == 6 ? 3 : 4) ||
            mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int oxo = 0, rings = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, y) == 8 && vrNatch(mol, y) == 1 && order == 2)
                ++oxo;
            else if (vrIsAtomInRing(mol, y) && order == 1)
                ++rings;
        }
        if (oxo == (element == 6 ? 1 : 2) && rings == 2)
            (element == 6 ? carbonyls : sulfonyls).push_back(c);
    }
    const bool sulfonyl = carbonyls.empty() && sulfonyls.size() == 2;
    if (sulfonyl)
        carbonyls = sulfonyls;
    if (carbonyls.size() != 2)
        return false;
    vrSet stops;
    for (int c : carbonyls)
        stops.SetMem(c);
    // The pieces on the far side of the carbonyls: two ends, and the centre that touches both.
    std::vector<vrSet> found;
    std::vector<std::vector<std::pair<int, int>>> touches;
    for (int c : carbonyls)
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int r = vrAatch(mol, c, k);
            if (!vrIsAtomInRing(mol, r))
                continue;
            const vrSet piece = vrPath_AA(mol, r, stops);
            size_t at = 0;
            while (at < found.size() && !(found[at] == piece))
                ++at;
            if (at == found.size()) {
                found.push_back(piece);
                touches.emplace_back();
            }
            touches[at].emplace_back(c, r);
        }
    if (found.size() != 3)
        return false;
    int centre = -1;
    for (size_t i = 0; i < 3; ++i)
        if (touches[i].size() == 2)
            centre = centre < 0 ? static_cast<int>(i) : -2;
    if (centre < 0)
        return false;
    layout.linker = found[static_cast<size_t>(centre)] + stops;
    for (int c : carbonyls)
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) == 8)
                layout.linker.SetMem(vrAatch(mol, c, k));
    for (size_t i = 0; i < 3; ++i) {
        if (static_cast<int>(i) == centre)
            continue;
        layout.linkAtoms.push_back(touches[i][0].first);
        layout.unitAtoms.push_back(touches[i][0].second);
        layout.pieces.push_back(found[i]);
    }
    layout.diacylLinker = true;
    return !sulfonyl || HeterocyclicUnitsOnCarbocycles(mol, layout);
}

// Two ring units, each with a CH=N group whose nitrogen sits on one ring of carbons that holds
// nothing else: the Schiff bases of a ring diamine. False where the molecule is not of that form.
bool FindRingDiimineLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    layout = MultipliedLayout();
    std::vector<int> methines, nitrogens;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c) || vrNatch(mol, c) != 2 ||
            snatoms::HydrogenCount(mol, c) != 1 || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        int n = -1, r = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int y = vrAatch(mol, c, k);
            const int order = SNBondOrder(mol, vrBatch(mol, c, k));
            if (ElementOf(mol, y) == 7 && order == 2 && !vrIsAtomInRing(mol, y))
                n = y;
            else if (vrIsAtomInRing(mol, y) && order == 1)
                r = y;
        }
        if (n < 0 || r < 0 || vrNatch(mol, n) != 2 || mol.GetAtom(n)->GetCharge() != 0)
            return false;
        const int onRing = vrOtherAtom(mol, n, c, nullptr);
        if (onRing < 0 || !vrIsAtomInRing(mol, onRing) || SNBondOrder(mol, SNFindBond(mol, n, onRing)) != 1)
            return false;
        methines.push_back(c);
        nitrogens.push_back(n);
        layout.unitAtoms.push_back(r);
    }
    if (methines.size() != 2)
        return false;
    vrSet stops;
    for (size_t i = 0; i < 2; ++i) {
        stops.SetMem(methines[i]);
        stops.SetMem(nitrogens[i]);
    }
    const int first = vrOtherAtom(mol, nitrogens[0], methines[0], nullptr);
    const vrSet centre = vrPath_AA(mol, first, stops);
    if (!centre.IsMem(vrOtherAtom(mol, nitrogens[1], methines[1], nullptr)))
        return false;
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a))
        if (ElementOf(mol, a) != 6 || !vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
            return false;
    vrSet covered = centre + stops;
    for (size_t i = 0; i < 2; ++i) {
        const vrSet piece = vrPath_AA(mol, layout.unitAtoms[i], stops);
        if (piece.Intersects(covered))
            return false;
        covered += piece;
        layout.pieces.push_back(piece);
        layout.linkAtoms.push_back(methines[i]);
    }
    vrSet all;
    for (int a = 0; a < mol.GetNA(); ++a)
        all.SetMem(a);
    if (!(covered == all))
        return false;
    layout.linker = centre + stops;
    layout.ringCentre = centre;
    return true;
}

// Atoms of a linking ring system outside its rings: its prefixes.
bool RingBearsGroups(const vrMolecule& mol, const vrSet& centre)
{
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a))
        if (!vrIsAtomInRing(mol, a))
            return true;
    return false;
}

// Heterocyclic units each on a one-atom end (CH2, O, S) of a carbocyclic ring system:
// the ring and its ends are the linking group, the heterocycles outranking it
// ("4,4'-((1,4-phenylene)bis(methylene))dipyridine").
bool FindRingEndsLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    layout = MultipliedLayout();
    const vrRingInfo* rings = vrGetRingInfo(mol);
    auto heteroBlock = [&](int a) {
        const vrSet block = rings->GetRBlocksAtoms(rings->GetAtomsRBlock(a));
        for (int b = block.NextMem(-1); b >= 0; b = block.NextMem(b))
            if (ElementOf(mol, b) != 6)
                return true;
        return false;
    };
    std::vector<int> ends, centreAtoms;
    for (int e = 0; e < mol.GetNA(); ++e) {
        const int element = ElementOf(mol, e);
        if (vrIsAtomInRing(mol, e) || vrNatch(mol, e) != 2 || mol.GetAtom(e)->GetCharge() != 0 ||
            (element != 6 && element != 8 && element != 16))
            continue;
        const int x = vrAatch(mol, e, 0), y = vrAatch(mol, e, 1);
        const int xOrder = SNBondOrder(mol, vrBatch(mol, e, 0)), yOrder = SNBondOrder(mol, vrBatch(mol, e, 1));
        // A CH= end is double-bonded to its unit, a ring carbon.
        const bool ylidene = element == 6 && snatoms::HydrogenCount(mol, e) == 1 && xOrder + yOrder == 3;
        if (!vrIsAtomInRing(mol, x) || !vrIsAtomInRing(mol, y) || (!ylidene && (xOrder != 1 || yOrder != 1)) ||
            (element == 6 && !ylidene && snatoms::HydrogenCount(mol, e) != 2) ||
            (element == 16 && vrValence(mol, e) != 2))
            continue;
        // The end's carbocyclic side is the centre, its heterocyclic side the unit. An ylidene
        // end's double bond that is E or Z is cited by the end's word
        // ("1,4-phenylenebis((<i>Z</i>)-methanylylidene)").
        const bool xHetero = heteroBlock(x), yHetero = heteroBlock(y);
        if (xHetero == yHetero || (ylidene && (xHetero ? xOrder : yOrder) != 2) ||
            (ylidene && ElementOf(mol, xHetero ? x : y) != 6) || (!ends.empty() && ylidene != layout.ylideneEnds))
            continue;
        layout.ylideneEnds = ylidene;
        ends.push_back(e);
        centreAtoms.push_back(xHetero ? y : x);
        layout.unitAtoms.push_back(xHetero ? x : y);
    }
    if (ends.size() < 2)
        return false;
    vrSet stops;
    for (int e : ends)
        stops.SetMem(e);
    // The ring may bear carbon groups and halogens, which are the link's prefixes
    // ("(5-methyl-1,3-phenylene)bis(methylene)").
    const vrSet centre = vrPath_AA(mol, centreAtoms.front(), stops);
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() != 0 ||
            (vrIsAtomInRing(mol, a)
                 ? ElementOf(mol, a) != 6
                 : ElementOf(mol, a) != 6 && ElementOf(mol, a) != 1 && !IsHalogenElement(ElementOf(mol, a))))
            return false;
    vrSet covered = centre + stops;
    for (size_t i = 0; i < ends.size(); ++i) {
        const vrSet piece = vrPath_AA(mol, layout.unitAtoms[i], stops);
        if (!centre.IsMem(centreAtoms[i]) || piece.Intersects(covered))
            return false;
        covered += piece;
        layout.pieces.push_back(piece);
        layout.linkAtoms.push_back(ends[i]);
    }
    if (covered.Count() != mol.GetNA())
        return false;
    // A ring that bears groups must leave its ends alike: the molecule's symmetry exchanges the
    // units ("4,6-dimethyl-1,3-phenylene", not "3-methyl-1,2-phenylene").
    if (RingBearsGroups(mol, centre)) {
        const vrSymmetry* symmetry = mol.GetSymmetry(8192, 0);
        const int first = layout.unitAtoms.front();
        if (!symmetry || std::any_of(layout.unitAtoms.begin(), layout.unitAtoms.end(), [&](int a) {
                return symmetry->AtomsOrbitNumber(a) != symmetry->AtomsOrbitNumber(first);
            }))
            return false;
    }
    layout.linker = centre + stops;
    layout.ringEnds = true;
    return true;
}

// The molecule's canonical SMILES with `atoms` marked by a mass number: alike for two sets of
// atoms that the molecule's symmetry maps onto each other.
std::string MarkedPattern(const vrMolecule& mol, const vrSet& atoms)
{
    vrMolecule copy(mol);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        copy.GetAtom(a)->SetMassNumber(200);
    copy.Modified();
    return vrGetSmilesForMolecule_Priv(&copy, nullptr, kvrSmilesCanonical);
}

// Two ring units, each with an N=N group to one ring of carbons that holds nothing else: the
// bis(azo) dyes of a ring centre. False where the molecule is not of that form.
bool FindRingAzoLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    layout = MultipliedLayout();
    // Each azo group as its two nitrogens and the ring atoms they sit on.
    std::vector<std::array<int, 4>> azo;
    vrSet stops;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n))
            continue;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int m = vrAatch(mol, n, k);
            if (m < n || ElementOf(mol, m) != 7 || SNBondOrder(mol, vrBatch(mol, n, k)) != 2)
                continue;
            const int rn = vrOtherAtom(mol, n, m, nullptr), rm = vrOtherAtom(mol, m, n, nullptr);
            if (vrNatch(mol, n) != 2 || vrNatch(mol, m) != 2 || mol.GetAtom(n)->GetCharge() != 0 ||
                mol.GetAtom(m)->GetCharge() != 0 || rn < 0 || rm < 0 || !vrIsAtomInRing(mol, rn) ||
                !vrIsAtomInRing(mol, rm) || SNBondOrder(mol, SNFindBond(mol, n, rn)) != 1 ||
                SNBondOrder(mol, SNFindBond(mol, m, rm)) != 1)
                return false;
            azo.push_back({n, rn, m, rm});
            stops.SetMem(n);
            stops.SetMem(m);
        }
    }
    if (azo.size() != 2)
        return false;
    // The centre is the part that holds a ring atom of each azo group.
    vrSet centre;
    int centreEnds[2] = {-1, -1};
    for (int side : {1, 3}) {
        const vrSet part = vrPath_AA(mol, azo[0][static_cast<size_t>(side)], stops);
        for (int other : {1, 3})
            if (part.IsMem(azo[1][static_cast<size_t>(other)])) {
                if (centre.Count() > 0)
                    return false;
                centre = part;
                centreEnds[0] = side;
                centreEnds[1] = other;
            }
    }
    if (centre.Count() == 0)
        return false;
    // Ring carbons, with carbon groups and halogens on them, which the centre's name cites.
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a))
        if (const int e = ElementOf(mol, a); mol.GetAtom(a)->GetCharge() != 0 ||
            !(e == 6 || (IsHalogenElement(e) && !vrIsAtomInRing(mol, a))) ||
            (!vrIsAtomInRing(mol, a) && e == 6 && vrValence(mol, a) != 4))
            return false;
    vrSet covered = centre + stops;
    for (size_t i = 0; i < 2; ++i) {
        const auto& group = azo[i];
        const size_t unitSide = centreEnds[i] == 1 ? 3 : 1;
        if (!AddUnitPiece(mol, group[unitSide], group[unitSide - 1], stops, covered, layout))
            return false;
    }
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    if (!(covered == all))
        return false;
    // Only units that the molecule's symmetry makes alike: others leave one unit the senior
    // parent of a substitutive name.
    if (MarkedPattern(mol, layout.pieces[0]) != MarkedPattern(mol, layout.pieces[1]))
        return false;
    layout.linker = centre + stops;
    layout.ringCentre = centre;
    layout.azoCentre = true;
    return true;
}

// The molecule's open-chain pieces: its atoms outside `ring`, each piece joined through such atoms.
std::vector<vrSet> OpenChainPieces(const vrMolecule& mol, const vrSet& ring)
{
    vrSet all, seen;
    all.FillRange(0, mol.GetNA() - 1);
    const vrSet open = all - ring;
    std::vector<vrSet> pieces;
    for (int a = open.NextMem(-1); a >= 0; a = open.NextMem(a))
        if (!seen.IsMem(a)) {
            pieces.push_back(vrPath_AA(mol, a, ring));
            seen += pieces.back();
        }
    return pieces;
}

// The bonds from a piece to ring atoms, each as (piece atom, ring atom).
std::vector<std::pair<int, int>> RingBondsOf(const vrMolecule& mol, const vrSet& piece, const vrSet& ring)
{
    std::vector<std::pair<int, int>> bonds;
    for (int p = piece.NextMem(-1); p >= 0; p = piece.NextMem(p))
        for (int i = 0; i < vrNatch(mol, p); ++i)
            if (const int r = vrAatch(mol, p, i); ring.IsMem(r))
                bonds.emplace_back(p, r);
    return bonds;
}

// Two alike halves, each holding several ring systems, on one open-chain piece bonded to a ring
// atom of each: the piece is the linking group and each half a unit, whose own groups and rings
// its name cites ("disulfanediylbis(<i>N</i>-benzylbenzamide)"). False where no piece parts the
// molecule so.
bool FindAlikeHalvesLayout(const vrMolecule& mol, const vrSet& ring, MultipliedLayout& layout)
{
    for (const vrSet& piece : OpenChainPieces(mol, ring)) {
        const std::vector<std::pair<int, int>> bonds = RingBondsOf(mol, piece, ring);
        if (bonds.size() != 2 || SNBondOrder(mol, SNFindBond(mol, bonds[0].first, bonds[0].second)) != 1 ||
            SNBondOrder(mol, SNFindBond(mol, bonds[1].first, bonds[1].second)) != 1)
            continue;
        const vrSet first = vrPath_AA(mol, bonds[0].second, piece);
        const vrSet second = vrPath_AA(mol, bonds[1].second, piece);
        if (first.Intersects(second) || first.Count() != second.Count() ||
            first.Count() + second.Count() + piece.Count() != mol.GetNA())
            continue;
        if (MarkedPattern(mol, first) != MarkedPattern(mol, second))
            continue;
        layout = MultipliedLayout();
        layout.linker = piece;
        for (const auto& [link, unit] : bonds) {
            layout.linkAtoms.push_back(link);
            layout.unitAtoms.push_back(unit);
        }
        layout.pieces = {first, second};
        return true;
    }
    return false;
}

// A nitrogen of a two-nitrogen piece bonded by a double bond to a ring carbon: an end of an
// azine between two units, its other nitrogen the same by a single bond between them.
bool IsAzineEnd(const vrMolecule& mol, const vrSet& piece, int link, int unit)
{
    if (piece.Count() != 2 || ElementOf(mol, link) != 7 || ElementOf(mol, unit) != 6 ||
        SNBondOrder(mol, SNFindBond(mol, link, unit)) != 2)
        return false;
    const int other = piece.NextMem(-1) == link ? piece.NextMem(link) : piece.NextMem(-1);
    for (int n : {link, other})
        if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrNatch(mol, n) != 2 ||
            vrValence(mol, n) != 3)
            return false;
    const int bond = SNFindBond(mol, link, other);
    return bond >= 0 && SNBondOrder(mol, bond) == 1;
}

// Whether the open-chain piece is carbons alone, each of its bonds to the units double and at most
// one per atom, with no other multiple bond: a chain whose ylidene free valences hold the units.
bool ChainOnYlideneBonds(const vrMolecule& mol, const vrSet& piece, const std::vector<std::pair<int, int>>& bonds)
{
    if (bonds.size() < 2)
        return false;
    vrSet ends;
    for (const auto& [link, unit] : bonds) {
        if (SNBondOrder(mol, SNFindBond(mol, link, unit)) != 2 || ends.IsMem(link))
            return false;
        ends.SetMem(link);
    }
    for (int a = piece.NextMem(-1); a >= 0; a = piece.NextMem(a)) {
        if (ElementOf(mol, a) != 6 || mol.GetAtom(a)->GetCharge() != 0)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (piece.IsMem(vrAatch(mol, a, k)) && SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
    }
    return true;
}

bool FindLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    const int n = mol.GetNA();
    vrSet ring, all;
    for (int a = 0; a < n; ++a) {
        all.SetMem(a);
        if (vrIsAtomInRing(mol, a))
            ring.SetMem(a);
        if (!PlainAtom(mol, a))
            return false;
    }
    if (ring.Count() == 0)
        return false;
    // Only rings: ring units bonded straight to a ring linking group, if any.
    if (ring.Count() == n)
        return FindRingLinkLayout(mol, layout);
    // Units: ring atoms joined through ring atoms only, so that directly bonded rings are one.
    std::vector<int> unitOf(static_cast<size_t>(n), -1);
    int units = 0;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
        if (unitOf[static_cast<size_t>(a)] >= 0)
            continue;
        const vrSet unit = vrPath_AA(mol, a, all - ring);
        for (int u = unit.NextMem(-1); u >= 0; u = unit.NextMem(u))
            unitOf[static_cast<size_t>(u)] = units;
        ++units;
    }
    // The one open-chain piece that touches two or more units links them.
    vrSet seen;
    const vrSet open = all - ring;
    for (int a = open.NextMem(-1); a >= 0; a = open.NextMem(a)) {
        if (seen.IsMem(a))
            continue;
        const vrSet piece = vrPath_AA(mol, a, ring);
        seen += piece;
        std::map<int, int> touched;
        std::vector<std::pair<int, int>> bonds;
        for (int p = piece.NextMem(-1); p >= 0; p = piece.NextMem(p))
            for (int i = 0; i < vrNatch(mol, p); ++i)
                if (const int r = vrAatch(mol, p, i); ring.IsMem(r)) {
                    ++touched[unitOf[static_cast<size_t>(r)]];
                    bonds.emplace_back(p, r);
                }
        if (touched.size() < 2)
            continue;
        if (layout.linker.Count() > 0)
            return FindDiacylRingLayout(mol, layout) || FindRingDiimineLayout(mol, layout) ||
                FindRingAzoLayout(mol, layout) || FindAlikeHalvesLayout(mol, ring, layout) ||
                FindRingEndsLayout(mol, layout);
        for (const auto& [unit, count] : touched)
            if (count != 1)
                return false;
        layout.linker = piece;
        // A chain of carbons double-bonded to each unit: "(ethane-1,2-diylidene)".
        layout.ylideneLinks = ChainOnYlideneBonds(mol, piece, bonds);
        for (const auto& [link, unit] : bonds) {
            // A CH= end double-bonded to a unit may be an end of a ring link.
            if (SNBondOrder(mol, SNFindBond(mol, link, unit)) != 1 && !IsAzineEnd(mol, piece, link, unit) &&
                !layout.ylideneLinks)
                return FindRingEndsLayout(mol, layout) && layout.ylideneEnds;
            layout.azineLinker =
                layout.azineLinker || (!layout.ylideneLinks && SNBondOrder(mol, SNFindBond(mol, link, unit)) == 2);
            layout.linkAtoms.push_back(link);
            layout.unitAtoms.push_back(unit);
        }
    }
    if (layout.linker.Count() == 0)
        return FindRingLinkLayout(mol, layout);
    if (layout.unitAtoms.size() > 2)
        SetApartLoneBenzeneUnits(mol, layout);
    vrSet covered = layout.linker;
    for (int unit : layout.unitAtoms) {
        const vrSet piece = vrPath_AA(mol, unit, layout.linker);
        if (piece.Intersects(covered))
            return false;
        covered += piece;
        layout.pieces.push_back(piece);
    }
    return covered == all;
}

bool MayHoldSeniorGroup(const vrMolecule& mol, const vrSet& piece, int junior);

int HydrogenAndSingleBondCount(const vrMolecule& mol, int a);

// An amine nitrogen off the rings, bonded to the unit's ring atom `ringAtom`, whose one other
// bond toward the other units leads to a carbon: that carbon, else -1.
int AmineNitrogenLinkEnd(const vrMolecule& mol, int ringAtom, int nitrogen, const std::vector<int>& unitOf, int unit)
{
    if (ElementOf(mol, nitrogen) != 7 || vrIsAtomInRing(mol, nitrogen) || mol.GetAtom(nitrogen)->GetCharge() != 0 ||
        vrValence(mol, nitrogen) != 3 || HydrogenAndSingleBondCount(mol, nitrogen) != vrNatch(mol, nitrogen))
        return -1;
    int end = -1;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        const int y = vrAatch(mol, nitrogen, k);
        if (y == ringAtom)
            continue;
        const vrSet beyond = vrPath_AA(mol, y, vrMakeSet(nitrogen));
        bool others = false;
        for (int b = beyond.NextMem(-1); b >= 0 && !others; b = beyond.NextMem(b))
            others = unitOf[static_cast<size_t>(b)] >= 0 && unitOf[static_cast<size_t>(b)] != unit;
        if (!others)
            continue;
        if (end >= 0 || ElementOf(mol, y) != 6)
            return -1;
        end = y;
    }
    return end;
}

// A carboxamide carbon off the rings, bonded to the unit's ring atom `ringAtom` (-1 for a
// formamide's carbon) and holding an oxo oxygen and an amine nitrogen whose one other bond toward
// the other units leads to a carbon: that nitrogen in `nitrogen` and the carbon, else -1.
int AmideNitrogenLinkEnd(const vrMolecule& mol, int ringAtom, int carbon, const std::vector<int>& unitOf, int unit,
                         int& nitrogen)
{
    nitrogen = -1;
    if (ElementOf(mol, carbon) != 6 || vrIsAtomInRing(mol, carbon) || mol.GetAtom(carbon)->GetCharge() != 0 ||
        snatoms::HeavyNeighbourCount(mol, carbon) != (ringAtom < 0 ? 2 : 3))
        return -1;
    int oxo = -1;
    // A ring nitrogen's thiourea is its ring's carbothioamide unit as the urea is its carboxamide.
    const int chalcogen =
        ringAtom >= 0 && ElementOf(mol, ringAtom) == 7 && SNRingCarboxamidoCentre(mol, carbon, -1) ? 16 : 8;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int x = vrAatch(mol, carbon, k);
        if (x == ringAtom || ElementOf(mol, x) == 1)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, carbon, k));
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == chalcogen) && order == 2 && vrNatch(mol, x) == 1 &&
            mol.GetAtom(x)->GetCharge() == 0)
            oxo = x;
        else if (ElementOf(mol, x) == 7 && order == 1)
            nitrogen = x;
        else
            return -1;
    }
    if (oxo < 0 || nitrogen < 0)
        return -1;
    const int end = AmineNitrogenLinkEnd(mol, carbon, nitrogen, unitOf, unit);
    if (end < 0)
        nitrogen = -1;
    return end;
}

// Whether a parent of the link holds two of its ends: a ring or ring assembly (ring atoms joined
// through ring atoms) or a carbon chain. Amines on such a parent make it the parent, with more
// principal groups than any unit ("<i>N</i><sup>4</sup>,<i>N</i><sup>4'</sup>-...biphenyl-4,4'-diamine").
bool OneParentHoldsTwoLinkEnds(const vrMolecule& mol, const std::vector<int>& ends)
{
    for (size_t i = 0; i < ends.size(); ++i) {
        const int e = ends[i];
        const bool ring = vrIsAtomInRing(mol, e);
        vrSet barrier;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (ring ? !vrIsAtomInRing(mol, a) : (vrIsAtomInRing(mol, a) || ElementOf(mol, a) != 6))
                barrier.SetMem(a);
        const vrSet parent = vrPath_AA(mol, e, barrier);
        for (size_t j = i + 1; j < ends.size(); ++j)
            if (parent.IsMem(ends[j]))
                return true;
    }
    return false;
}

// The coloured symmetry of a part of the molecule, its bonds those joining its atoms.
std::unique_ptr<vrSymmetry> PartSymmetry(const vrMolecule& mol, unsigned options, const vrSet& atoms,
                                         const std::map<int, vrSet>& colours)
{
    vrSetArray rainbow;
    const bool coloured = AtomColorMapToSetArray(mol.GetNA(), colours, rainbow);
    const vrSet bonds = vrJoiningBonds(mol, atoms);
    auto symmetry = std::make_unique<vrSymmetry>(mol, options, &atoms, &bonds, vrSymCanVers::kDefaultVersion,
                                                 coloured ? &rainbow : static_cast<const vrSetArray*>(nullptr),
                                                 static_cast<const vrSetArray*>(nullptr));
    symmetry->Perceive();
    if (SNTimeExceeded(mol))
        ThrowSNException(1240);
    return symmetry;
}

// Whether the link between the first unit and each other one reads alike from both ends, as a
// linking unit of alike parents must: ring atoms at mirrored places along the path between them,
// and the path's atoms outside its central ring or chain alike end for end. A ring between the
// units may carry what it likes ("4,4'-(3-methylthiophene-2,5-diyl)"); a benzyl group on a
// phenylene is no link ("4'-(4-carboxybenzyl)-[1,1'-biphenyl]-4-carboxylic acid"), nor an oxygen
// at one end and a sulfur at the other.
bool LinkAlikeEndForEnd(const vrMolecule& mol, const std::vector<vrSet>& units, const MultipliedLayout& layout)
{
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    vrSet ringAtoms;
    for (int a = layout.linker.NextMem(-1); a >= 0; a = layout.linker.NextMem(a))
        if (vrIsAtomInRing(mol, a))
            ringAtoms.SetMem(a);
    const vrSet chainAtoms = layout.linker - ringAtoms;
    const vrSet outside = all - layout.linker;
    for (size_t i = 1; i < layout.linkAtoms.size(); ++i) {
        std::vector<int> path;
        mol.GetAdjInfo()->FindPath_AA(layout.linkAtoms[0], layout.linkAtoms[i], path, &outside);
        const size_t count = path.size();
        if (count == 0)
            return false;
        for (size_t k = 0; k < count; ++k)
            if (vrIsAtomInRing(mol, path[k]) != vrIsAtomInRing(mol, path[count - 1 - k]))
                return false;
        // The linking unit: the rings joined to the centre through rings, or the open-chain atoms
        // of the centre's element joined to it; it holds both middle atoms and both ends or
        // neither, else a one-atom path is its own unit.
        const int centre = path[(count - 1) / 2];
        vrSet unit;
        if (ringAtoms.IsMem(centre)) {
            unit = vrPath_AA(mol, centre, all - ringAtoms);
        } else {
            vrSet alike;
            for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
                if (ElementOf(mol, a) == ElementOf(mol, centre))
                    alike.SetMem(a);
            unit = vrPath_AA(mol, centre, all - alike);
        }
        if (!unit.IsMem(path[count / 2]) || unit.IsMem(path.front()) != unit.IsMem(path.back())) {
            if (count != 1)
                return false;
            unit = vrMakeSet(centre);
        }
        vrSet onPath;
        for (int a : path)
            onPath.SetMem(a);
        if ((onPath - unit).Count() == 0)
            continue;
        // The rest of the path: everything outside the unit and the two units, coloured by its
        // atoms beside the unit and its two ends, must take the ends for alike.
        vrSet part = all - unit - units[0] - units[i];
        if (layout.amineUnits)
            for (int a : layout.unitAtoms)
                part.SetMem(a, false);
        std::map<int, vrSet> colours;
        colours[2] = (vrMakeSet(path.front()) + vrMakeSet(path.back())) & part;
        colours[1] = (onPath & (vrAlpha_AA(mol, unit) - unit) & part) - colours[2];
        colours[0] = part - colours[1] - colours[2];
        const vrRingInfo* rings = vrGetRingInfo(mol);
        auto blockOf = [&](int a) { return vrIsAtomInRing(mol, a) ? rings->GetAtomsRBlock(a) : -1; };
        auto oneRing = [&](int a) { return blockOf(a) >= 0 && rings->GetRBlocksRings(blockOf(a), 1).Count() == 1; };
        const bool twoBlocks =
            oneRing(path.front()) && oneRing(path.back()) && blockOf(path.front()) != blockOf(path.back());
        const std::unique_ptr<vrSymmetry> symmetry = PartSymmetry(mol, 0x2000u | (twoBlocks ? 1u : 0u), part, colours);
        if (symmetry->AtomsOrbitNumber(path.front()) != symmetry->AtomsOrbitNumber(path.back()))
            return false;
    }
    return true;
}

// The units at `units` (alike ring systems), each with the one single bond that leads toward the
// others and what hangs on it beyond, the rest the link: false where a unit has no such bond or
// several, the link is not one piece or does not read alike from both ends, or, with
// `principal`, the units can hold no principal group. With `amineUnits` an amine nitrogen on
// that bond belongs to its unit, which is linked at it
// ("<i>N</i>,<i>N</i>'-(methylenebis(4,1-phenylene))dicyclohexanamine").
bool LayAlikeRingUnits(const vrMolecule& mol, const std::vector<vrSet>& units, bool principal, MultipliedLayout& layout,
                       bool amineUnits = false, bool amideUnits = false)
{
    layout = MultipliedLayout();
    const int n = mol.GetNA();
    // Each unit's index at its atoms; the pieces between the units, and the units each touches.
    std::vector<int> unitOf(static_cast<size_t>(n), -1), pieceOf(static_cast<size_t>(n), -1);
    for (size_t i = 0; i < units.size(); ++i)
        for (int a = units[i].NextMem(-1); a >= 0; a = units[i].NextMem(a))
            unitOf[static_cast<size_t>(a)] = static_cast<int>(i);
    std::vector<std::set<int>> touched;
    for (int a = 0; a < n; ++a) {
        if (unitOf[static_cast<size_t>(a)] >= 0 || pieceOf[static_cast<size_t>(a)] >= 0)
            continue;
        const int piece = static_cast<int>(touched.size());
        touched.emplace_back();
        std::vector<int> todo{a};
        pieceOf[static_cast<size_t>(a)] = piece;
        while (!todo.empty()) {
            const int x = todo.back();
            todo.pop_back();
            for (int k = 0; k < vrNatch(mol, x); ++k) {
                const int y = vrAatch(mol, x, k);
                if (unitOf[static_cast<size_t>(y)] >= 0)
                    touched.back().insert(unitOf[static_cast<size_t>(y)]);
                else if (pieceOf[static_cast<size_t>(y)] < 0) {
                    pieceOf[static_cast<size_t>(y)] = piece;
                    todo.push_back(y);
                }
            }
        }
    }
    vrSet covered;
    for (size_t i = 0; i < units.size(); ++i) {
        const vrSet& system = units[i];
        int unit = -1, link = -1;
        for (int u = system.NextMem(-1); u >= 0; u = system.NextMem(u))
            for (int k = 0; k < vrNatch(mol, u); ++k) {
                const int x = vrAatch(mol, u, k);
                const int other = unitOf[static_cast<size_t>(x)];
                const std::set<int>* reached =
                    other < 0 ? &touched[static_cast<size_t>(pieceOf[static_cast<size_t>(x)])] : nullptr;
                const bool towardOthers = other >= 0 ? other != static_cast<int>(i)
                                                     : reached->size() > 1 || !reached->count(static_cast<int>(i));
                if (!towardOthers)
                    continue;
                if (unit >= 0 || SNBondOrder(mol, vrBatch(mol, u, k)) != 1)
                    return false;
                unit = u;
                link = x;
            }
        if (unit >= 0 && amineUnits) {
            int nitrogen = -1;
            const int end = amideUnits ? AmideNitrogenLinkEnd(mol, unit, link, unitOf, static_cast<int>(i), nitrogen)
                                       : AmineNitrogenLinkEnd(mol, unit, link, unitOf, static_cast<int>(i));
            if (end < 0)
                return false;
            unit = amideUnits ? nitrogen : link;
            link = end;
        }
        if (unit < 0 || !AddUnitPiece(mol, unit, link, vrMakeSet(link), covered, layout))
            return false;
    }
    layout.amineUnits = amineUnits;
    layout.amideUnits = amineUnits && amideUnits;
    // Amide units on the ring atoms of the link: the link is a ring linking group, named from its
    // polyol ("4-methyl-1,2-phenylene").
    if (layout.amideUnits)
        layout.ringLinker = std::all_of(layout.linkAtoms.begin(), layout.linkAtoms.end(),
                                        [&](int a) { return vrIsAtomInRing(mol, a); });
    vrSet all;
    all.FillRange(0, n - 1);
    layout.linker = all - covered;
    if (layout.linker.Count() == 0 || vrPath_AA(mol, layout.linker.NextMem(-1), covered) != layout.linker ||
        (principal && !MayHoldSeniorGroup(mol, layout.pieces.front(), baseTypeNone)))
        return false;
    return LinkAlikeEndForEnd(mol, units, layout);
}

// Alike carboxamides whose acids are open chains, linked at their nitrogens by the rest of the
// molecule, on a ring or a chain ("<i>N</i>,<i>N</i>'-(2-nitro-1,4-phenylene)diacetamide",
// "<i>N</i>,<i>N</i>'-(hexane-1,6-diyl)diacetamide"): every carboxamide is such a unit, each
// nitrogen on one bond toward the others, by a carbon; a group of its own on the nitrogen stays
// with its unit ("bis(<i>N</i>-methylacetamide)").
bool FindChainAmideUnitsLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    const vrSet carbons = SNCarboxamideCarbons(mol);
    if (carbons.Count() < 2)
        return false;
    const int n = mol.GetNA();
    std::vector<int> unitOf(static_cast<size_t>(n), -1);
    std::vector<vrSet> acids;
    std::vector<std::pair<int, int>> ends;
    for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c)) {
        int nitrogen = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k);
                ElementOf(mol, x) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 && !vrIsAtomInRing(mol, x))
                nitrogen = nitrogen < 0 ? x : -2;
        if (nitrogen < 0)
            return false;
        const vrSet acid = vrPath_AA(mol, c, vrMakeSet(nitrogen));
        for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a))
            if (vrIsAtomInRing(mol, a) || unitOf[static_cast<size_t>(a)] >= 0 || (a != c && carbons.IsMem(a)))
                return false;
        for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a))
            unitOf[static_cast<size_t>(a)] = static_cast<int>(acids.size());
        acids.push_back(acid);
        ends.emplace_back(c, nitrogen);
    }
    layout = MultipliedLayout();
    vrSet covered;
    for (size_t i = 0; i < acids.size(); ++i) {
        // The acyl carbon's carbon on the acid side; a formamide has none.
        const int c = ends[i].first;
        int acidSide = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) == 6)
                acidSide = vrAatch(mol, c, k);
        int nitrogen = -1;
        const int end = AmideNitrogenLinkEnd(mol, acidSide, c, unitOf, static_cast<int>(i), nitrogen);
        if (end < 0 || nitrogen != ends[i].second || !AddUnitPiece(mol, nitrogen, end, vrMakeSet(end), covered, layout))
            return false;
    }
    layout.amineUnits = layout.amideUnits = layout.chainUnits = true;
    // The amides are the principal groups: the link's junior groups are its prefixes, and its
    // ethers, sulfides and sulfonyl groups its words, as between alike ring units.
    layout.heterocyclesOnCarbocycles = layout.principalUnits = true;
    layout.ringLinker =
        std::all_of(layout.linkAtoms.begin(), layout.linkAtoms.end(), [&](int a) { return vrIsAtomInRing(mol, a); });
    vrSet all;
    all.FillRange(0, n - 1);
    layout.linker = all - covered;
    if (layout.linker.Count() == 0 || vrPath_AA(mol, layout.linker.NextMem(-1), covered) != layout.linker)
        return false;
    return LinkAlikeEndForEnd(mol, acids, layout);
}

// Whether the ring rules rank the alike systems `units` before every other ring system of the
// molecule (a pyridine before a pyrrole): asked only of a layout that stands.
// With `bonds`, the ring rules are followed by the counts of multiple and double bonds, which alone
// set a benzene ring above a cyclohexane.
// With `tie`, the units need only stay among the senior systems, beside others that rank alike.
bool SeniorRingSystems(const vrMolecule& mol, const std::vector<vrSet>& systems, const std::vector<vrSet>& units,
                       bool bonds = false, bool tie = false)
{
    SNNamedObject root(mol, &mol, nullptr);
    SNNamedObjectFinder finder(&root, true);
    std::map<const SNParentHydride*, bool> isUnit;
    for (const vrSet& system : systems) {
        const bool unit = std::find(units.begin(), units.end(), system) != units.end();
        if (SNParentHydride* candidate =
                finder.AdoptCandidate(std::unique_ptr<SNParentHydride>(MakeParentHydride(&root, system, baseTypeNone))))
            isUnit[candidate] = unit;
        else
            return false;
    }
    SNCandidateList working = finder.GetCandidateList();
    finder.ApplyRingPriorityRules(&working);
    // Then the lower heteroatom locants: pyrimidine before pyrazine.
    finder.GetAllHeteroAtomLowestLocants(&working);
    finder.GetPrioritizedHeteroAtomLowestLocants(&working, GetHeterocycleHeteroatomPriority());
    if (bonds) {
        finder.MaximizeNumberOfMultipleBonds(&working);
        finder.MaximizeNumberOfDoubleBonds(&working);
    }
    if (tie)
        return static_cast<size_t>(std::count_if(working.begin(), working.end(),
                                                 [&](const SNParentHydride* c) { return isUnit[c]; })) == units.size();
    return !working.empty() &&
        std::all_of(working.begin(), working.end(), [&](const SNParentHydride* c) { return isUnit[c]; });
}

// The bonds from a ring system to atoms other than hydrogen outside it: its substituents.
int RingSystemGroupCount(const vrMolecule& mol, const vrSet& system)
{
    int count = 0;
    for (int a = system.NextMem(-1); a >= 0; a = system.NextMem(a))
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int x = vrAatch(mol, a, k); !system.IsMem(x) && ElementOf(mol, x) != 1)
                ++count;
    return count;
}

// Alike ring units on a link that holds rings, each unit on one bond toward the others. Alike
// heterocycles where every other ring system is a carbocycle, or that the ring rules rank first,
// are the senior rings and need no principal group
// ("2,2'-((methylenebis(4,1-phenylene))bis(oxymethylene))bis(oxirane)"); other alike ring systems are units only where
// they hold the principal groups
// ("4,4'-(pyrazine-2,5-diylbis(ethene-2,1-diyl))bis(N,N-dimethylaniline)"). Phanes and
// porphyrins keep their own roads and refusals.
bool LinkerHoldsNoGroup(const vrMolecule& mol, const MultipliedLayout& layout, int* junior);
bool CationUnits(const vrMolecule& mol, const MultipliedLayout& layout);

bool FindAlikeRingUnitsLayout(const vrMolecule& mol, MultipliedLayout& layout)
{
    // Two units and a ring of the link: three ring blocks at least. Two suffice for amine units
    // linked at their nitrogens, whose link may be open-chain
    // ("<i>N</i>,<i>N</i>'-(oxybis(methylene))dianiline"); only they are laid out then.
    const int n = mol.GetNA();
    const bool ringOnLink = vrGetRingInfo(mol)->GetNumRBlocks() >= 3;
    // Without a ring on the link only units linked at their nitrogens are laid out: amines on a
    // ring, or, where there are none, amides whose acyl carbons stand on one.
    bool amideUnitsOnly = false;
    if (!ringOnLink) {
        bool amineOnRing = false, amideOnRing = false;
        const vrSet amides = SNCarboxamideCarbons(mol);
        for (int a = 0; a < n && !amineOnRing; ++a)
            if (ElementOf(mol, a) == 7 && !vrIsAtomInRing(mol, a) && vrNatch(mol, a) >= 2)
                for (int k = 0; k < vrNatch(mol, a) && !amineOnRing; ++k) {
                    const int c = vrAatch(mol, a, k);
                    amineOnRing = vrIsAtomInRing(mol, c);
                    // A ring nitrogen's carboxamide is such a unit too ("di(morpholine-4-carboxamide)").
                    for (int j = 0; j < vrNatch(mol, c) && !amideOnRing && ElementOf(mol, c) == 6; ++j)
                        amideOnRing = vrAatch(mol, c, j) != a && vrIsAtomInRing(mol, vrAatch(mol, c, j)) &&
                            (amides.IsMem(c) || SNRingCarboxamidoCentre(mol, c, -1));
                }
        if ((!amineOnRing && !amideOnRing) || vrGetRingInfo(mol)->GetNumRBlocks() < 2)
            return false;
        amideUnitsOnly = !amineOnRing;
    }
    for (int a = 0; a < n; ++a)
        if (!PlainAtom(mol, a))
            return false;
    std::vector<int> systemOf;
    const std::vector<vrSet> systems = RingSystems(mol, systemOf);
    const bool amineUnitsOnly = !ringOnLink || systems.size() < 3;
    if (systems.size() < 2)
        return false;
    // Alike systems by their atoms' elements, bond counts and hydrogens (a cyclohexanone is no
    // benzene ring); of three or more alike, the ones the
    // molecule's symmetry exchanges: a benzene ring between two amine nitrogens is no unit beside
    // the benzaldehydes on them.
    std::map<std::vector<int>, std::vector<vrSet>> byComposition;
    std::vector<std::vector<int>> compositions;
    for (const vrSet& system : systems) {
        std::vector<int> kind;
        for (int a = system.NextMem(-1); a >= 0; a = system.NextMem(a))
            kind.push_back((ElementOf(mol, a) * 64 + vrNatch(mol, a) * 8 + vrValence(mol, a)) * 8 +
                           snatoms::HydrogenCount(mol, a));
        std::sort(kind.begin(), kind.end());
        compositions.push_back(kind);
        byComposition[kind].push_back(system);
    }
    std::map<std::vector<int>, std::vector<vrSet>> byKind;
    for (auto& [composition, alike] : byComposition) {
        const vrSymmetry* symmetry = alike.size() > 2 ? mol.GetSymmetry(8192, 0) : nullptr;
        if (!symmetry) {
            byKind[composition] = std::move(alike);
            continue;
        }
        for (const vrSet& system : alike) {
            std::vector<int> kind = composition, orbits;
            for (int a = system.NextMem(-1); a >= 0; a = system.NextMem(a))
                orbits.push_back(symmetry->AtomsOrbitNumber(a));
            std::sort(orbits.begin(), orbits.end());
            kind.push_back(-1);
            kind.insert(kind.end(), orbits.begin(), orbits.end());
            byKind[kind].push_back(system);
        }
    }
    // Units bonded straight to a ring of the link made of the same atoms are an assembly of
    // alike rings, named as one ("[1,1':4',1''-terphenyl]").
    const auto alikeRingAssembly = [&] {
        const std::vector<int>& unit =
            compositions[static_cast<size_t>(systemOf[static_cast<size_t>(layout.unitAtoms.front())])];
        return std::any_of(layout.linkAtoms.begin(), layout.linkAtoms.end(), [&](int a) {
            const int system = systemOf[static_cast<size_t>(a)];
            return system >= 0 && compositions[static_cast<size_t>(system)] == unit;
        });
    };
    std::vector<std::vector<vrSet>> kinds;
    std::vector<bool> heterocyclic;
    for (auto& [kind, alike] : byKind) {
        if (alike.size() < 2)
            continue;
        const auto own = std::find(kind.begin(), kind.end(), -1);
        heterocyclic.push_back(std::any_of(kind.begin(), own, [](int k) { return k / 512 != 6; }));
        kinds.push_back(std::move(alike));
    }
    if (kinds.empty())
        return false;
    // Heterocycles are senior to the link's rings where these are all carbocycles.
    size_t ringHeterocycles = 0;
    for (const vrSet& system : systems)
        for (int a = system.NextMem(-1); a >= 0; a = system.NextMem(a))
            if (ElementOf(mol, a) != 6) {
                ++ringHeterocycles;
                break;
            }
    const auto laid = [&](bool principal) {
        layout.heterocyclesOnCarbocycles = true;
        layout.principalUnits = principal;
        // A ring of the link that holds hydroxy groups is a phenol set apart from the units,
        // which must then hold a group senior to the alcohols.
        for (int a = layout.linker.NextMem(-1); a >= 0; a = layout.linker.NextMem(a))
            layout.hydroxyOnLoneUnit = layout.hydroxyOnLoneUnit ||
                (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && snatoms::HydrogenCount(mol, a) == 1 &&
                 vrIsAtomInRing(mol, vrAatch(mol, a, 0)));
        return true;
    };
    // Units that must hold the principal groups: of several alike kinds, the outermost, whose
    // units hold the least (the others' units would hold them and the groups as prefixes).
    // Units linked at the nitrogens of their principal amines: the amine's parent is the senior of
    // the rings on each nitrogen, so the units must outrank a ring the link meets there
    // ("<i>N</i>,<i>N</i>'-(methylenebis(4,1-phenylene))bis(bicyclo[2.2.1]heptan-2-amine)", where
    // a cyclohexane beside the benzene rings leaves the benzenamines the parent).
    const auto amineUnitsLaid = [&](const std::vector<vrSet>& units) {
        if (!LayAlikeRingUnits(mol, units, true, layout, true) || OneParentHoldsTwoLinkEnds(mol, layout.linkAtoms))
            return false;
        std::vector<vrSet> ranked = units;
        for (int link : layout.linkAtoms)
            if (const int system = systemOf[static_cast<size_t>(link)]; system >= 0)
                ranked.push_back(systems[static_cast<size_t>(system)]);
        return ranked.size() == units.size() || SeniorRingSystems(mol, ranked, units);
    };
    // Units linked at their carboxamide nitrogens come first: the amide's acyl side is its parent
    // whatever rings the link holds ("<i>N</i>,<i>N</i>'-(1,4-phenylene)di(pyridine-3-carboxamide)"),
    // and a link that held the amides would have no name.
    std::optional<MultipliedLayout> outermost;
    for (const std::vector<vrSet>& units : kinds)
        if (SNParentHydride::DetermineChainType(mol, units.front()) != baseTypePhane &&
            LayAlikeRingUnits(mol, units, true, layout, true, true) &&
            (!outermost || layout.pieces.front().Count() < outermost->pieces.front().Count()))
            outermost = layout;
    if (outermost) {
        layout = *outermost;
        return laid(true);
    }
    if (amideUnitsOnly)
        return false;
    std::optional<MultipliedLayout> tied;
    for (int principal = 0; principal < 2; ++principal)
        for (size_t k = 0; k < kinds.size(); ++k) {
            const bool onCarbocycles = heterocyclic[k] && kinds[k].size() == ringHeterocycles;
            // Alike carbocycles are the senior rings only where the link's rings are carbocycles
            // that they outrank by their multiple bonds too ("1,1'-(cyclohexane-1,2-diylbis(oxy))dibenzene").
            // Where they rank alike with the link's rings (three benzene rings), the outermost alike
            // ones are the units, all else the link ("1,1'-(1,4-phenylenebis(oxy))dibenzene").
            const bool carbocyclesOnly = principal == 0 && !heterocyclic[k] && !amineUnitsOnly && ringHeterocycles == 0;
            const bool strictlySenior = carbocyclesOnly && SeniorRingSystems(mol, systems, kinds[k], true);
            const bool tiedCarbocycles =
                carbocyclesOnly && !strictlySenior && SeniorRingSystems(mol, systems, kinds[k], true, true);
            const bool seniorCarbocycles = strictlySenior || tiedCarbocycles;
            if ((principal == 0 && (!heterocyclic[k] || amineUnitsOnly) && !seniorCarbocycles) ||
                (principal == 1 && onCarbocycles) ||
                SNParentHydride::DetermineChainType(mol, kinds[k].front()) == baseTypePhane ||
                ((amineUnitsOnly || !LayAlikeRingUnits(mol, kinds[k], principal == 1, layout)) &&
                 (principal == 0 || !amineUnitsLaid(kinds[k]))) ||
                (principal == 0 && !onCarbocycles &&
                 !SeniorRingSystems(mol, systems, kinds[k], seniorCarbocycles, tiedCarbocycles)) ||
                alikeRingAssembly())
                continue;
            if (principal == 0) {
                // A group beyond the heterocycle that could be principal makes its own ring or
                // chain the parent ("4,4'-(1,4-phenylenebis(furan-5,2-diyl))dibenzoic acid"): the
                // units holding it are then asked below.
                // So does a characteristic group of the link ("2,2'-(ethane-1,2-diylbis(((pyridin-2-yl)methyl)
                // azanediyl)...)bis(4,6-dichlorophenol)", the phenols' hydroxy groups).
                vrSet beyond = layout.pieces.front() - kinds[k].front();
                for (int a = kinds[k].front().NextMem(-1); a >= 0; a = kinds[k].front().NextMem(a))
                    beyond -= vrAlpha_AA(mol, a);
                if (!MayHoldSeniorGroup(mol, beyond, baseTypeNone)) {
                    laid(false);
                    // Units bonded straight to a ring they tie with are a ring assembly
                    // ("5'-phenyl-1,1':3',1''-terphenyl"); a ring of the link with more
                    // substituents than a unit is the parent ("1,4-diphenoxybenzene").
                    if (tiedCarbocycles) {
                        const int unitGroups = RingSystemGroupCount(mol, kinds[k].front());
                        if (std::none_of(layout.linkAtoms.begin(), layout.linkAtoms.end(),
                                         [&](int a) { return vrIsAtomInRing(mol, a); }) &&
                            std::none_of(systems.begin(), systems.end(),
                                         [&](const vrSet& system) {
                                             return system.Intersects(layout.linker) &&
                                                 RingSystemGroupCount(mol, system) > unitGroups;
                                         }) &&
                            LinkerHoldsNoGroup(mol, layout, nullptr) &&
                            (!tied || layout.pieces.front().Count() < tied->pieces.front().Count()))
                            tied = layout;
                    } else if (int ignored = baseTypeNone;
                               LinkerHoldsNoGroup(mol, layout, CationUnits(mol, layout) ? &ignored : nullptr)) {
                        return true;
                    }
                }
                continue;
            }
            if (!outermost || layout.pieces.front().Count() < outermost->pieces.front().Count())
                outermost = layout;
        }
    if (!outermost && tied) {
        layout = *tied;
        return laid(false);
    }
    if (!outermost)
        return false;
    layout = *outermost;
    return laid(true);
}

// A sulfur group joined by two single bonds to atoms outside `atoms`: "sulfanediyl", "sulfinyl",
// "sulfonyl" or "disulfanediyl", and the selenium links "selanediyl" and "diselanediyl".
// Sulfides, sulfoxides, sulfones and disulfides are no principal groups, so the units stay the
// parent.
bool SulfurLinkWord(const vrMolecule& mol, const vrSet& atoms, std::string& word)
{
    std::vector<int> sulfurs;
    int oxo = 0;
    int selenium = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (snatoms::HydrogenCount(mol, a) != 0 || mol.GetAtom(a)->GetCharge() != 0)
            return false;
        if (ElementOf(mol, a) == 16 || ElementOf(mol, a) == 34) {
            selenium += ElementOf(mol, a) == 34 ? 1 : 0;
            sulfurs.push_back(a);
            continue;
        }
        if (ElementOf(mol, a) != 8 || vrNatch(mol, a) != 1 || !atoms.IsMem(vrAatch(mol, a, 0)) ||
            ElementOf(mol, vrAatch(mol, a, 0)) != 16 || SNBondOrder(mol, SNFindBond(mol, a, vrAatch(mol, a, 0))) != 2)
            return false;
        ++oxo;
    }
    int outside = 0;
    for (int s : sulfurs)
        for (int i = 0; i < vrNatch(mol, s); ++i) {
            const int other = vrAatch(mol, s, i);
            const int order = SNBondOrder(mol, SNFindBond(mol, s, other));
            if (!atoms.IsMem(other) && order != 1)
                return false;
            outside += atoms.IsMem(other) ? 0 : 1;
            if (atoms.IsMem(other) && ElementOf(mol, other) == 16 && order != 1)
                return false;
        }
    // Selenium links only as the plain selane and diselane, never beside sulfur.
    if (outside != 2 || (selenium > 0 && (oxo > 0 || selenium != static_cast<int>(sulfurs.size()))))
        return false;
    if (sulfurs.size() == 1 && oxo <= 2 && vrNatch(mol, sulfurs[0]) == 2 + oxo) {
        static const char* const words[] = {"sulfanediyl", "sulfinyl", "sulfonyl"};
        word = selenium > 0 ? "selanediyl" : words[oxo];
        return true;
    }
    if (sulfurs.size() == 2 && oxo == 0 && vrNatch(mol, sulfurs[0]) == 2 && vrNatch(mol, sulfurs[1]) == 2 &&
        SNFindBond(mol, sulfurs[0], sulfurs[1]) >= 0) {
        word = selenium > 0 ? "diselanediyl" : "disulfanediyl";
        return true;
    }
    // A plain chain of three or four sulfurs: "trisulfanediyl", "tetrasulfanediyl".
    if ((sulfurs.size() == 3 || sulfurs.size() == 4) && oxo == 0 && selenium == 0) {
        int inner = 0;
        for (size_t i = 0; i < sulfurs.size(); ++i) {
            if (vrNatch(mol, sulfurs[i]) != 2)
                return false;
            for (size_t j = i + 1; j < sulfurs.size(); ++j)
                inner += SNFindBond(mol, sulfurs[i], sulfurs[j]) >= 0 ? 1 : 0;
        }
        if (inner != static_cast<int>(sulfurs.size()) - 1)
            return false;
        word = sulfurs.size() == 3 ? "trisulfanediyl" : "tetrasulfanediyl";
        return true;
    }
    return false;
}

std::string Enclosed(const std::string& text);
bool NameCarbonGroup(const vrMolecule& mol, int from, int to, const vrSet& barrier, int expected, std::string& text,
                     bool& substituted);

// An amine nitrogen outside rings on single bonds, alone or with one group of carbons (and
// halogens and ring heteroatoms) of its own: "azanediyl", "(methylazanediyl)", "(phenylazanediyl)",
// "((1-methyl-1H-pyrazol-4-yl)azanediyl)". The amine is junior to the units' principal groups,
// which the caller must see to.
bool AmineCentreWord(const vrMolecule& mol, const vrSet& centre, std::string& word)
{
    int nitrogen = -1;
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
            return false;
        if (e != 6 && vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a) &&
            vrValence(mol, a) == GetHeteroatomStandardBondingNumber(e))
            continue;
        if (e == 7) {
            if (nitrogen >= 0)
                return false;
            nitrogen = a;
        } else if (e != 6 && !IsHalogenElement(e)) {
            return false;
        }
    }
    if (nitrogen < 0 || vrIsAtomInRing(mol, nitrogen) || vrValence(mol, nitrogen) != 3 ||
        snatoms::HeavyNeighbourCount(mol, nitrogen) != 3 - snatoms::HydrogenCount(mol, nitrogen))
        return false;
    std::vector<int> inside;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        if (SNBondOrder(mol, vrBatch(mol, nitrogen, k)) != 1)
            return false;
        if (centre.IsMem(vrAatch(mol, nitrogen, k)))
            inside.push_back(vrAatch(mol, nitrogen, k));
    }
    if (centre.Count() == 1) {
        if (snatoms::HydrogenCount(mol, nitrogen) != 1)
            return false;
        word = "azanediyl";
        return true;
    }
    vrSet barrier;
    barrier.SetMem(nitrogen);
    if (inside.size() != 1 || vrPath_AA(mol, inside[0], barrier) + barrier != centre)
        return false;
    std::string group;
    bool substituted = false;
    if (!NameCarbonGroup(mol, inside[0], nitrogen, barrier, 1, group, substituted) || group.empty())
        return false;
    if (substituted || group.find_first_of("-0123456789()[]") != std::string::npos)
        group = Enclosed(group);
    word = Enclosed(group + "azanediyl");
    return true;
}

// Two uncharged open-chain nitrogens joined by a double bond, each with one other heavy
// neighbour: the centre of an azo link.
bool AzoCentre(const vrMolecule& mol, const vrSet& centre)
{
    if (centre.Count() != 2)
        return false;
    const int one = centre.NextMem(-1), two = centre.NextMem(one);
    for (int n : {one, two})
        if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || mol.GetAtom(n)->GetMassNumber() != 0 ||
            vrIsAtomInRing(mol, n) || snatoms::HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
            return false;
    const int bond = SNFindBond(mol, one, two);
    return bond >= 0 && SNBondOrder(mol, bond) == 2;
}

// Two uncharged open-chain nitrogens joined by a single bond, each double-bonded to a carbon
// outside the pair: the centre of an azine link ("hydrazine-1,2-diylidene").
bool AzineCentre(const vrMolecule& mol, const vrSet& centre)
{
    if (centre.Count() != 2)
        return false;
    const int one = centre.NextMem(-1), two = centre.NextMem(one);
    for (int n : {one, two}) {
        if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || mol.GetAtom(n)->GetMassNumber() != 0 ||
            vrIsAtomInRing(mol, n) || snatoms::HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
            return false;
        bool ylidene = false;
        for (int k = 0; k < vrNatch(mol, n); ++k)
            ylidene = ylidene ||
                (!centre.IsMem(vrAatch(mol, n, k)) && ElementOf(mol, vrAatch(mol, n, k)) == 6 &&
                 SNBondOrder(mol, vrBatch(mol, n, k)) == 2);
        if (!ylidene)
            return false;
    }
    const int bond = SNFindBond(mol, one, two);
    return bond >= 0 && SNBondOrder(mol, bond) == 1;
}

// The centre of a composite link between two methylene groups: an ether oxygen or a sulfur group.
bool CentreLinkWord(const vrMolecule& mol, const vrSet& centre, std::string& word)
{
    if (centre.Count() == 1 && ElementOf(mol, centre.NextMem(-1)) == 8 && vrNatch(mol, centre.NextMem(-1)) == 2) {
        word = "oxy";
        return true;
    }
    return SulfurLinkWord(mol, centre, word);
}

// The link atoms of the layout as sulfur groups of one kind, each a sulfur with its oxo atoms
// between a unit and a carbon group ("sulfanediyl", "sulfonyl"); the carbon group left over.
bool SulfurEnds(const vrMolecule& mol, const MultipliedLayout& layout, std::string& word, vrSet& centre)
{
    if (layout.linkAtoms.size() < 2 ||
        std::set<int>(layout.linkAtoms.begin(), layout.linkAtoms.end()).size() != layout.linkAtoms.size())
        return false;
    centre = layout.linker;
    std::string first;
    for (int s : layout.linkAtoms) {
        if (ElementOf(mol, s) != 16)
            return false;
        vrSet group;
        group.SetMem(s);
        int carbons = 0;
        for (int i = 0; i < vrNatch(mol, s); ++i) {
            const int x = vrAatch(mol, s, i);
            if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1)
                group.SetMem(x);
            else if (ElementOf(mol, x) == 6 && layout.linker.IsMem(x))
                ++carbons;
        }
        std::string kind;
        if (carbons != 1 || !SulfurLinkWord(mol, group, kind) || kind == "disulfanediyl" ||
            (!first.empty() && kind != first))
            return false;
        first = kind;
        centre -= group;
    }
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a))
        if (ElementOf(mol, a) != 6 && !IsHalogenElement(ElementOf(mol, a)))
            return false;
    word = first;
    return centre.Count() > 0;
}

// Two plain methylene groups, each between a unit and the centre of the link.
bool MethyleneEnds(const vrMolecule& mol, const MultipliedLayout& layout)
{
    if (layout.linkAtoms.size() != 2 || layout.linkAtoms[0] == layout.linkAtoms[1])
        return false;
    for (int a : layout.linkAtoms)
        if (ElementOf(mol, a) != 6 || vrNatch(mol, a) != 2 || snatoms::HydrogenCount(mol, a) != 2)
            return false;
    return true;
}

// A link of two units through an amine nitrogen with a group of its own ("(methylazanediyl)"),
// or through an amine nitrogen between two methylene groups ("azanediylbis(methylene)"), as the
// linking group's name; false for other links (a lone NH is the nitrogen kind's).
bool AmineLink(const vrMolecule& mol, const MultipliedLayout& layout, std::string& name)
{
    if (layout.linkAtoms.size() != 2 || layout.ringLinker || layout.ringCentre.Count() > 0 || layout.diacylLinker)
        return false;
    std::string word;
    if (layout.linkAtoms[0] == layout.linkAtoms[1]) {
        if (layout.linker.Count() < 2 || !AmineCentreWord(mol, layout.linker, word) ||
            ElementOf(mol, layout.linkAtoms[0]) != 7)
            return false;
        name = word;
        return true;
    }
    vrSet centre = layout.linker;
    for (int a : layout.linkAtoms)
        centre.SetMem(a, false);
    if (!MethyleneEnds(mol, layout) || !AmineCentreWord(mol, centre, word))
        return false;
    for (int a : layout.linkAtoms)
        if ((vrAlpha_AA(mol, a) & centre).Count() != 1 ||
            ElementOf(mol, (vrAlpha_AA(mol, a) & centre).NextMem(-1)) != 7)
            return false;
    name = Enclosed(word + "bis(methylene)");
    return true;
}

std::string Enclosed(const std::string& text);

// Two alike carbon groups, each between a unit and the centre of the link, an ether oxygen or a
// sulfur group: the centre's word and, given `ends`, the ends' name, the locant at the centre cited first
// ("disulfanediyl" and "propane-2,1-diyl", "oxy" and "ethane-2,1-diyl"). The ends may reach the
// units through alike ether oxygens or sulfides, whose word follows theirs
// ("ethane-2,1-diylsulfanediyl").
bool CentreAndEnds(const vrMolecule& mol, const MultipliedLayout& layout, std::string& centreWord, std::string* ends)
{
    if (layout.linkAtoms.size() != 2 || layout.linkAtoms[0] == layout.linkAtoms[1])
        return false;
    // Ether or sulfide links on the units: the ends start beyond them.
    std::string linkWord;
    vrSet links, units;
    int starts[2] = {layout.linkAtoms[0], layout.linkAtoms[1]};
    for (size_t i = 0; i < 2; ++i) {
        const int link = layout.linkAtoms[i];
        units.SetMem(layout.unitAtoms[i]);
        if (ElementOf(mol, link) == 6)
            continue;
        const char* word = ElementOf(mol, link) == 8 ? "oxy" : ElementOf(mol, link) == 16 ? "sulfanediyl" : nullptr;
        if (!word || ElementOf(mol, link) != ElementOf(mol, layout.linkAtoms[0]) || vrNatch(mol, link) != 2 ||
            vrValence(mol, link) != 2)
            return false;
        linkWord = word;
        links.SetMem(link);
        starts[i] = vrAatch(mol, link, 0) == layout.unitAtoms[i] ? vrAatch(mol, link, 1) : vrAatch(mol, link, 0);
    }
    if (links.Count() != 0 && links.Count() != 2)
        return false;
    vrSet centre;
    for (int a = layout.linker.NextMem(-1); a >= 0; a = layout.linker.NextMem(a))
        if ((ElementOf(mol, a) == 8 || ElementOf(mol, a) == 16) && !links.IsMem(a))
            centre.SetMem(a);
    if (centre.Count() == 0 || !CentreLinkWord(mol, centre, centreWord))
        return false;
    vrSet covered = centre + links;
    SNNamedObject root(mol, &mol, nullptr);
    std::string unitLocants[2], centreLocants[2];
    for (size_t i = 0; i < 2; ++i) {
        const int start = starts[i];
        const int outer = links.Count() > 0 ? layout.linkAtoms[i] : layout.unitAtoms[i];
        if (ElementOf(mol, start) != 6)
            return false;
        const vrSet end = vrPath_AA(mol, start, centre + units + links);
        if (end.Intersects(covered) || (vrAlpha_AA(mol, end) & centre).Count() != 1)
            return false;
        for (int a = end.NextMem(-1); a >= 0; a = end.NextMem(a))
            if (const int e = ElementOf(mol, a); e != 6 && e != 1 && !IsHalogenElement(e))
                return false;
        covered += end;
        // Without `ends` only the form is tested, which costs no naming.
        if (!ends)
            continue;
        std::string& endName = *ends;
        std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
            &root, start, centre + units + links, SNFindBond(mol, start, outer)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group || group->GetFreeValenceCount() != 2)
            return false;
        std::string text = group->GetStructureName(false, nullptr, nullptr, nullptr);
        // The end's atoms at the unit and at the centre, in the group's own numbering.
        int atCentre = -1;
        for (int a = end.NextMem(-1); a >= 0; a = end.NextMem(a))
            if (vrAlpha_AA(mol, vrMakeSet(a)).Intersects(centre))
                atCentre = a;
        const std::vector<int>& toMol = group->GetSubToMoleculeAtoms();
        const auto sub = [&](int a) {
            const auto it = std::find(toMol.begin(), toMol.end(), a);
            return it == toMol.end() ? -1 : static_cast<int>(it - toMol.begin());
        };
        if (sub(start) < 0 || sub(atCentre) < 0)
            return false;
        unitLocants[i] = group->GetAtomLocant(sub(start)).Get();
        centreLocants[i] = group->GetAtomLocant(sub(atCentre)).Get();
        if (unitLocants[i].size() != 1 || centreLocants[i].size() != 1)
            return false;
        // "bis(...)" encloses the end word itself ("disulfanediylbis((<i>S</i>)-propane-2,1-diyl)",
        // "disulfanediylbis(2-methylpropane-2,1-diyl)"); an end with prefixes or marks is enclosed
        // only where an ether word follows it.
        if (links.Count() > 0 && (group->HasSubstituents() || text.find('(') != std::string::npos))
            text = Enclosed(text);
        if (i == 1 && text != endName)
            return false;
        endName = text;
    }
    if (!ends)
        return covered == layout.linker;
    std::string& endName = *ends;
    // Alike ends numbered the other way round are symmetric in their free valences: the unit's
    // end takes the lower locant.
    if (unitLocants[0] != unitLocants[1]) {
        if (unitLocants[0] != centreLocants[1] || centreLocants[0] != unitLocants[1])
            return false;
        const std::string low = std::min(unitLocants[0], centreLocants[0]);
        centreLocants[0] = std::max(unitLocants[0], centreLocants[0]);
        unitLocants[0] = low;
    }
    if (unitLocants[0] != centreLocants[0]) {
        const std::string sorted = "-" + std::min(unitLocants[0], centreLocants[0]) + "," +
            std::max(unitLocants[0], centreLocants[0]) + "-diyl";
        const size_t at = endName.rfind(sorted);
        if (at == std::string::npos || endName.find(sorted) != at)
            return false;
        endName.replace(at, sorted.size(), "-" + centreLocants[0] + "," + unitLocants[0] + "-diyl");
    }
    endName += linkWord;
    return covered == layout.linker;
}

// An NH between two units (the amine kind, "azanediyl") or the two CH=N of an azine, each CH on
// a unit (the imine kind, "hydrazine-1,2-diylidenebis(methanylylidene)"); else no kind.
int NitrogenLinkKind(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (layout.linkAtoms.size() != 2)
        return baseTypeNone;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
            return baseTypeNone;
    const int first = linker.NextMem(-1);
    if (linker.Count() == 1)
        return ElementOf(mol, first) == 7 && snatoms::HeavyNeighbourCount(mol, first) == 2 &&
                vrValence(mol, first) == 3 && snatoms::HydrogenCount(mol, first) == 1
            ? baseTypeAmine
            : baseTypeNone;
    if (linker.Count() < 4)
        return baseTypeNone;
    // Beyond the two nitrogens, either each other (an azine) or an unbranched carbon chain
    // between them, alike from either end.
    int centreCarbons = 0;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        centreCarbons += ElementOf(mol, a) == 6 && snatoms::HeavyNeighbourCount(mol, a) == 2 ? 1 : 0;
    if (linker.Count() > 4 && centreCarbons != linker.Count() - 2)
        return baseTypeNone;
    for (int c : layout.linkAtoms) {
        // A CH with its unit and the nitrogen, whose other neighbour is the second nitrogen.
        if (ElementOf(mol, c) != 6 || snatoms::HydrogenCount(mol, c) != 1 || snatoms::HeavyNeighbourCount(mol, c) != 2)
            return baseTypeNone;
        int n = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (ElementOf(mol, vrAatch(mol, c, k)) == 7 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
                n = vrAatch(mol, c, k);
        if (n < 0 || snatoms::HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
            return baseTypeNone;
        const int other = vrOtherAtom(mol, n, c, nullptr);
        if (other < 0 || ElementOf(mol, other) != (linker.Count() == 4 ? 7 : 6) || !linker.IsMem(other) ||
            SNBondOrder(mol, SNFindBond(mol, n, other)) != 1)
            return baseTypeNone;
    }
    return baseTypeImine;
}

// An N=N between two units, each nitrogen on one: the "diazenediyl" link of the azo compounds
// whose units hold a principal group ("4,4'-diazenediyldibenzoic acid"); without one, diazene is
// the parent ("diphenyldiazene").
bool DiazeneLink(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (layout.linkAtoms.size() != 2 || linker.Count() != 2 || layout.ringLinker || layout.ringCentre.Count() > 0)
        return false;
    for (int n : layout.linkAtoms)
        if (!linker.IsMem(n) || ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrIsAtomInRing(mol, n) ||
            snatoms::HeavyNeighbourCount(mol, n) != 2 || vrValence(mol, n) != 3)
            return false;
    const int bond = SNFindBond(mol, layout.linkAtoms[0], layout.linkAtoms[1]);
    return bond >= 0 && SNBondOrder(mol, bond) == 2;
}

// An NH-NH between two units, each nitrogen on one: the "hydrazine-1,2-diyl" link of units that
// hold a principal group or a ring nitrogen; without either, hydrazine is the parent
// ("1,2-diphenylhydrazine").
bool HydrazineLink(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (layout.linkAtoms.size() != 2 || linker.Count() != 2 || layout.ringLinker || layout.ringCentre.Count() > 0 ||
        layout.linkAtoms[0] == layout.linkAtoms[1])
        return false;
    for (int n : layout.linkAtoms)
        if (!linker.IsMem(n) || ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || vrIsAtomInRing(mol, n) ||
            snatoms::HeavyNeighbourCount(mol, n) != 2 || snatoms::HydrogenCount(mol, n) != 1 || vrValence(mol, n) != 3)
            return false;
    const int bond = SNFindBond(mol, layout.linkAtoms[0], layout.linkAtoms[1]);
    return bond >= 0 && SNBondOrder(mol, bond) == 1;
}

// A siloxane chain, -Si-O-Si- and longer, with the units on its end silicons and hydrocarbon
// groups on the silicons: no principal group, and junior to the units that hold one
// ("4,4',4'',4'''-(1,3-dimethyldisiloxane-1,1,3,3-tetrayl)tetraphenol").
bool SiloxaneLink(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (layout.linkAtoms.size() < 2 || layout.ringLinker || layout.ringCentre.Count() > 0 || layout.diacylLinker)
        return false;
    vrSet backbone;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (mol.GetAtom(a)->GetCharge() != 0 || vrIsAtomInRing(mol, a))
            return false;
        if (e == 14 ||
            (e == 8 && vrNatch(mol, a) == 2 && ElementOf(mol, vrAatch(mol, a, 0)) == 14 &&
             ElementOf(mol, vrAatch(mol, a, 1)) == 14))
            backbone.SetMem(a);
        else if (e != 6)
            return false;
    }
    for (int a : layout.linkAtoms)
        if (ElementOf(mol, a) != 14)
            return false;
    // The carbons beside it are bare alkyl groups, on silicons only.
    for (int a = (linker - backbone).NextMem(-1); a >= 0; a = (linker - backbone).NextMem(a))
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int x = vrAatch(mol, a, k);
                (ElementOf(mol, x) != 6 && ElementOf(mol, x) != 14 && ElementOf(mol, x) != 1) ||
                SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
    vrSet outside;
    outside.FillRange(0, mol.GetNA() - 1);
    outside -= backbone;
    return backbone.Count() >= 3 && vrPath_AA(mol, backbone.NextMem(-1), outside) == backbone;
}

// An NH-CO-NH between two units, the urea's nitrogens each on one: "carbonylbis(azanediyl)".
bool UreaLink(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (linker.Count() != 4 || layout.linkAtoms.size() != 2 || layout.linkAtoms[0] == layout.linkAtoms[1])
        return false;
    int carbon = -1;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (ElementOf(mol, a) == 6)
            carbon = a;
    if (carbon < 0 || snatoms::HeavyNeighbourCount(mol, carbon) != 3)
        return false;
    int oxo = 0;
    for (int i = 0; i < vrNatch(mol, carbon); ++i) {
        const int x = vrAatch(mol, carbon, i);
        const int order = SNBondOrder(mol, vrBatch(mol, carbon, i));
        if (!linker.IsMem(x) || mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (ElementOf(mol, x) != 7 || order != 1 || vrIsAtomInRing(mol, x) ||
                 snatoms::HeavyNeighbourCount(mol, x) != 2 || snatoms::HydrogenCount(mol, x) != 1 ||
                 std::find(layout.linkAtoms.begin(), layout.linkAtoms.end(), x) == layout.linkAtoms.end())
            return false;
    }
    return oxo == 1;
}

// Two arsenic atoms joined by a double bond, each on one unit: the "diarsene-1,2-diyl" link, as
// in the arsenical drugs; arsenic holds no principal group here.
bool DiarseneLink(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (linker.Count() != 2 || layout.linkAtoms.size() != 2 || layout.linkAtoms[0] == layout.linkAtoms[1])
        return false;
    const int a = linker.NextMem(-1), b = linker.NextMem(a);
    const int bond = SNFindBond(mol, a, b);
    for (int x : {a, b})
        if (ElementOf(mol, x) != 33 || vrNatch(mol, x) != 2 || mol.GetAtom(x)->GetCharge() != 0 ||
            vrNumImplicitHydrogens(mol, x) != 0)
            return false;
    return bond >= 0 && SNBondOrder(mol, bond) == 2;
}

bool NameCarbonGroup(const vrMolecule& mol, int from, int to, const vrSet& barrier, int expected, std::string& text,
                     bool& substituted);

// The group of carbons (and halogens) on a link's phosphorus `p` through `from`, added to `atoms`;
// given `text`, its prefix word, enclosed where it has locants or prefixes of its own.
bool PhosphorusCarbonGroup(const vrMolecule& mol, int p, int from, vrSet& atoms, std::string* text)
{
    vrSet centre;
    centre.SetMem(p);
    const vrSet group = vrPath_AA(mol, from, centre);
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (const int e = ElementOf(mol, a);
            (e != 6 && e != 1 && !IsHalogenElement(e)) || mol.GetAtom(a)->GetCharge() != 0)
            return false;
    atoms += group;
    if (!text)
        return true;
    bool substituted = false;
    if (!NameCarbonGroup(mol, from, p, centre, 1, *text, substituted))
        return false;
    if (substituted || text->find_first_of("-0123456789()[]") != std::string::npos)
        *text = Enclosed(*text);
    return true;
}

// Both units on one open-chain phosphorus with its oxo or thioxo atom and one group of carbons
// (and halogens): the phosphane oxide is no characteristic group, and the link is named by its
// group before "phosphoryl" or "phosphorothioyl" ("(phenylphosphoryl)"), given `name`.
bool PhosphorylLink(const vrMolecule& mol, const MultipliedLayout& layout, std::string* name)
{
    if (layout.linkAtoms.size() != 2 || layout.linkAtoms[0] != layout.linkAtoms[1] || layout.ringLinker ||
        layout.diacylLinker || layout.ringCentre.Count() > 0)
        return false;
    const int p = layout.linkAtoms[0];
    if (ElementOf(mol, p) != 15 || vrIsAtomInRing(mol, p) || mol.GetAtom(p)->GetCharge() != 0 ||
        mol.GetAtom(p)->GetMassNumber() != 0 || vrValence(mol, p) != 5 || vrNatch(mol, p) != 4)
        return false;
    int oxo = -1, from = -1, units = 0;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int x = vrAatch(mol, p, k);
        const int order = SNBondOrder(mol, vrBatch(mol, p, k));
        if (std::find(layout.unitAtoms.begin(), layout.unitAtoms.end(), x) != layout.unitAtoms.end() && order == 1)
            ++units;
        else if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && order == 2 && vrNatch(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0 && mol.GetAtom(x)->GetMassNumber() == 0)
            oxo = x;
        else if (ElementOf(mol, x) == 6 && order == 1)
            from = x;
        else
            return false;
    }
    if (units != 2 || oxo < 0 || from < 0)
        return false;
    vrSet expected;
    expected.SetMem(p);
    expected.SetMem(oxo);
    std::string text;
    if (!PhosphorusCarbonGroup(mol, p, from, expected, name ? &text : nullptr) || expected != layout.linker)
        return false;
    if (name)
        *name = Enclosed(text + (ElementOf(mol, oxo) == 8 ? "phosphoryl" : "phosphorothioyl"));
    return true;
}

// Units on the ester oxygens of one open-chain phosphorus, its other arms an oxo or thioxo atom
// and at most one group of carbons (and halogens): "((phenylphosphoryl)bis(oxy))",
// "(phosphoryltris(oxy))", "(phosphanetriyltris(oxy))", given `name`. The esters are a group of
// their own, junior only to what the units hold above them, which the caller must see to.
bool PhosphorusEsterLink(const vrMolecule& mol, const MultipliedLayout& layout, std::string* name)
{
    const size_t count = layout.linkAtoms.size();
    if (count < 2 || count > 3 || layout.unitAtoms.size() != count || layout.ringLinker || layout.diacylLinker ||
        layout.ringCentre.Count() > 0 || layout.azineLinker || layout.ylideneLinks)
        return false;
    auto plain = [&](int a) { return mol.GetAtom(a)->GetCharge() == 0 && mol.GetAtom(a)->GetMassNumber() == 0; };
    int p = -1;
    vrSet expected;
    for (size_t i = 0; i < count; ++i) {
        const int o = layout.linkAtoms[i];
        if (ElementOf(mol, o) != 8 || !plain(o) || vrNatch(mol, o) != 2 || vrValence(mol, o) != 2 || expected.IsMem(o))
            return false;
        const int other = vrAatch(mol, o, 0) == layout.unitAtoms[i] ? vrAatch(mol, o, 1) : vrAatch(mol, o, 0);
        if (p >= 0 && other != p)
            return false;
        p = other;
        expected.SetMem(o);
    }
    if (ElementOf(mol, p) != 15 || vrIsAtomInRing(mol, p) || !plain(p))
        return false;
    expected.SetMem(p);
    int oxo = -1, from = -1;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int x = vrAatch(mol, p, k);
        const int order = SNBondOrder(mol, vrBatch(mol, p, k));
        if (expected.IsMem(x) && order == 1)
            continue;
        if ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && order == 2 && vrNatch(mol, x) == 1 && plain(x) &&
            oxo < 0)
            oxo = x;
        else if (ElementOf(mol, x) == 6 && order == 1 && from < 0)
            from = x;
        else
            return false;
    }
    const int valence = vrValence(mol, p);
    // A phosphane with a carbon group ("(phenylphosphanediyl)bis(oxy)") has no reading here.
    if ((valence == 5) != (oxo >= 0) || (valence != 5 && valence != 3) || count + (from >= 0 ? 1 : 0) != 3 ||
        (valence == 3 && from >= 0) ||
        vrNatch(mol, p) != static_cast<int>(count) + (from >= 0 ? 1 : 0) + (oxo >= 0 ? 1 : 0))
        return false;
    if (oxo >= 0)
        expected.SetMem(oxo);
    std::string text;
    if (from >= 0 && !PhosphorusCarbonGroup(mol, p, from, expected, name ? &text : nullptr))
        return false;
    if (expected != layout.linker)
        return false;
    if (!name)
        return true;
    const char* centre = oxo < 0 ? "phosphanetriyl" : ElementOf(mol, oxo) == 8 ? "phosphoryl" : "phosphorothioyl";
    *name =
        Enclosed((from >= 0 ? Enclosed(text + centre) : std::string(centre)) + (count == 2 ? "bis" : "tris") + "(oxy)");
    return true;
}

// A carboxylic acid carbon: one oxo and one hydroxy oxygen, its third arm a carbon.
bool CarboxylicAcidCarbon(const vrMolecule& mol, int c)
{
    if (ElementOf(mol, c) != 6 || mol.GetAtom(c)->GetCharge() != 0 || vrIsAtomInRing(mol, c))
        return false;
    int oxo = 0, hydroxy = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0 && order == 2)
            ++oxo;
        else if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0 && order == 1)
            ++hydroxy;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (ElementOf(mol, x) != 1)
            return false;
    }
    return oxo == 1 && hydroxy == 1 && carbons == 1;
}

// The carboxylic acid groups of the linking group.
int LinkerAcidCount(const vrMolecule& mol, const vrSet& linker)
{
    int count = 0;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        count += CarboxylicAcidCarbon(mol, a) ? 1 : 0;
    return count;
}

// A hydroxy, oxo, amino or imino group on a carbon of the link, or a carboxylic acid's oxygen: a
// group junior to the units' principal groups, which `junior` learns of; false without `junior`.
bool JuniorTerminalGroup(const vrMolecule& mol, int a, int* junior)
{
    const int element = ElementOf(mol, a);
    if (!junior || (element != 8 && element != 7) || vrNatch(mol, a) != 1 || mol.GetAtom(a)->GetCharge() != 0 ||
        ElementOf(mol, vrAatch(mol, a, 0)) != 6)
        return false;
    const int order = SNBondOrder(mol, vrBatch(mol, a, 0));
    const int valence = vrValence(mol, a);
    int kind = 0;
    // The acid's two oxygens are no hydroxy and oxo groups: the acid outranks every unit group
    // but an acid ("bis(2-oxocyclohexyl)acetic acid", not "(carboxymethylene)bis(...)").
    if (element == 8 && CarboxylicAcidCarbon(mol, vrAatch(mol, a, 0)))
        kind = baseTypeCarboxylicAcid;
    else if (element == 8 && order == 1 && valence == 2)
        kind = baseTypeAlcohol;
    else if (element == 8 && order == 2 && valence == 2)
        kind = baseTypeKetone;
    else if (element == 7 && order == 1 && valence == 3)
        kind = baseTypeAmine;
    else if (element == 7 && order == 2 && valence == 3)
        kind = baseTypeImine;
    if (kind == 0)
        return false;
    *junior = std::min(*junior, kind);
    return true;
}

// An amine nitrogen inside the link, between carbons by single bonds, none of them an acyl,
// imidoyl or nitrile carbon (an amide, amidine or cyanamide would be a group of its own; a ring
// carbon's C=N of its ring leaves an amine on a heterocycle, as in a quinoxalin-2(1H)-one): a
// group junior to the units' principal groups, which `junior` learns of; false without `junior`.
bool JuniorAmineNitrogen(const vrMolecule& mol, int a, int* junior)
{
    if (!junior || ElementOf(mol, a) != 7 || vrIsAtomInRing(mol, a) || vrNatch(mol, a) < 2 || vrValence(mol, a) != 3 ||
        mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetRadical() != 0)
        return false;
    for (int i = 0; i < vrNatch(mol, a); ++i) {
        const int c = vrAatch(mol, a, i);
        if (ElementOf(mol, c) != 6 || SNBondOrder(mol, vrBatch(mol, a, i)) != 1)
            return false;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k), bond = vrBatch(mol, c, k); ElementOf(mol, x) != 6 &&
                ElementOf(mol, x) != 1 && SNBondOrder(mol, bond) > 1 && !vrIsBondDeloc(mol, bond) &&
                !(ElementOf(mol, x) == 7 && vrIsBondInRing(mol, bond)))
                return false;
    }
    *junior = std::min(*junior, static_cast<int>(baseTypeAmine));
    return true;
}

// An imine nitrogen of the link with a group of its own, its double bond to the one carbon that
// holds every unit and its single bond to a carbon that is no acyl, imidoyl or nitrile carbon (an
// amidine or the like would be a group of its own): junior to the units' principal groups, which
// `junior` learns of; the link's name cites it as an imino prefix ("((propylimino)methylene)").
// False without `junior`.
bool JuniorImineNitrogen(const vrMolecule& mol, int a, const std::vector<int>& linkAtoms, int* junior)
{
    if (!junior || ElementOf(mol, a) != 7 || vrIsAtomInRing(mol, a) || vrNatch(mol, a) != 2 || vrValence(mol, a) != 3 ||
        mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetRadical() != 0)
        return false;
    int doubles = 0;
    for (int i = 0; i < vrNatch(mol, a); ++i) {
        const int c = vrAatch(mol, a, i);
        const int order = SNBondOrder(mol, vrBatch(mol, a, i));
        if (ElementOf(mol, c) != 6 || order > 2)
            return false;
        if (order == 2) {
            if (std::any_of(linkAtoms.begin(), linkAtoms.end(), [c](int link) { return link != c; }))
                return false;
            ++doubles;
            continue;
        }
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k); ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1 &&
                SNBondOrder(mol, vrBatch(mol, c, k)) > 1 && !vrIsBondDeloc(mol, vrBatch(mol, c, k)))
                return false;
    }
    if (doubles != 1)
        return false;
    *junior = std::min(*junior, static_cast<int>(baseTypeImine));
    return true;
}

// An uncharged nitrogen off the rings between two carbons of the link (or a unit's), by a double
// bond to one off the rings and a single bond to the other: an imine junior to the units' principal groups,
// which `junior` learns of; false without `junior`.
bool LinkImineNitrogen(const vrMolecule& mol, int a, const vrSet& linker, const std::vector<int>& unitAtoms,
                       int* junior)
{
    if (!junior || ElementOf(mol, a) != 7 || vrIsAtomInRing(mol, a) || vrNatch(mol, a) != 2 || vrValence(mol, a) != 3 ||
        mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetRadical() != 0)
        return false;
    int orders = 0;
    for (int k = 0; k < 2; ++k) {
        const int c = vrAatch(mol, a, k);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        const bool onUnit = std::find(unitAtoms.begin(), unitAtoms.end(), c) != unitAtoms.end();
        if (ElementOf(mol, c) != 6 || (!linker.IsMem(c) && !(onUnit && order == 1)) ||
            (order == 2 && vrIsAtomInRing(mol, c)))
            return false;
        // The imine carbon holds no other double bond and no heteroatom (no isocyanate, amidine
        // or imidic acid).
        for (int j = 0; j < vrNatch(mol, c) && order == 2; ++j)
            if (const int x = vrAatch(mol, c, j); x != a &&
                ((ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1) || SNBondOrder(mol, vrBatch(mol, c, j)) != 1))
                return false;
        orders += order;
    }
    if (orders != 3)
        return false;
    *junior = std::min(*junior, static_cast<int>(baseTypeImine));
    return true;
}

// An uncharged sulfur off the rings with two oxo atoms and single bonds to two carbons.
bool SulfonylBetweenCarbons(const vrMolecule& mol, int s)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || vrNatch(mol, s) != 4 || vrValence(mol, s) != 6 ||
        mol.GetAtom(s)->GetCharge() != 0)
        return false;
    int oxo = 0, carbons = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (ElementOf(mol, x) == 8 && order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
    }
    return oxo == 2 && carbons == 2;
}

// A nitrogen of an uncharged C-N=N-C group.
bool AzoNitrogen(const vrMolecule& mol, int a)
{
    if (ElementOf(mol, a) != 7 || vrNatch(mol, a) != 2 || mol.GetAtom(a)->GetCharge() != 0)
        return false;
    int azo = 0, carbon = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (ElementOf(mol, x) == 7 && order == 2 && vrNatch(mol, x) == 2 && mol.GetAtom(x)->GetCharge() == 0)
            ++azo;
        else if (ElementOf(mol, x) == 6 && order == 1)
            ++carbon;
    }
    return azo == 1 && carbon == 1;
}

// Carbons, halogens and ether oxygens between carbons, or a sulfur group alone or between two
// methylene groups: nothing in the linking group can be a principal group, which would make it
// the parent.
// Units bonded by a ring ammonium nitrogen ("pyridin-1-ium"): the cation is senior to every group,
// so the link's hydroxy, oxo and amino groups are its prefixes.
bool AzineCentre(const vrMolecule& mol, const vrSet& centre);

// A nitrogen of an azine's centre, single-bonded to the other.
bool AzineNitrogen(const vrMolecule& mol, int a)
{
    if (ElementOf(mol, a) != 7)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (const int x = vrAatch(mol, a, k); ElementOf(mol, x) == 7 && AzineCentre(mol, vrMakeSet(a) + vrMakeSet(x)))
            return true;
    return false;
}

bool CationUnits(const vrMolecule& mol, const MultipliedLayout& layout)
{
    return !layout.unitAtoms.empty() && RingAmmoniumNitrogen(mol, layout.unitAtoms.front());
}

// Whether the linking group holds no characteristic group but, where `junior` is given, hydroxy,
// oxo and amino groups on its carbons: they are its prefixes as long as the units carry a group
// senior to each, and `junior` becomes the most senior of their kinds (else it stays as it was).
bool LinkerHoldsNoGroup(const vrMolecule& mol, const MultipliedLayout& layout, int* junior = nullptr)
{
    const vrSet& linker = layout.linker;
    // A cation is the units' own: a charged link would be a parent of its own.
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (RingAmmoniumNitrogen(mol, a))
            return false;
    // Both nitrogens of an azine on the units, or a bare ring with ether, sulfide or methylene
    // ends: no characteristic group.
    if (layout.azineLinker || layout.ringEnds)
        return layout.linkAtoms.size() >= 2;
    // Heterocycles on carbocycles: carbon groups, halogens, nitro groups, ethers, sulfides,
    // disulfides and sulfonyl groups in the link, none of them a characteristic group.
    if (layout.heterocyclesOnCarbocycles) {
        for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
            const int e = ElementOf(mol, a);
            // An acid or ester of the link is senior to amide units ("2,6-dibenzamidohexanoic
            // acid", not a "carboxypentane" link).
            if (layout.amideUnits && AcylCarbonOfLink(mol, a))
                return false;
            if (vrIsAtomInRing(mol, a) || e == 6 || e == 1 || IsHalogenElement(e) || PlainAtomOfNitro(mol, a))
                continue;
            const bool twoSingle = vrNatch(mol, a) == 2 && vrValence(mol, a) == 2;
            if (e == 8 && twoSingle && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
                ElementOf(mol, vrAatch(mol, a, 1)) == 6)
                continue;
            if (e == 16 && (twoSingle || (vrNatch(mol, a) == 4 && vrValence(mol, a) == 6)))
                continue;
            if (e == 8 && vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2 &&
                ElementOf(mol, vrAatch(mol, a, 0)) == 16)
                continue;
            // An azo group between carbons is no characteristic group: "diazenediyl".
            if (AzoNitrogen(mol, a))
                continue;
            // Nor is an azine's C=N-N=C ("hydrazine-1,2-diylidenebis(methanylylidene-4,1-phenylene)").
            // Units that hold the principal groups on a ring of the link are left to the finder,
            // whose multiplied parent is their ring assembly ("...bis(3-nitro-[1,1'-biphenyl]-2-ol)").
            if (AzineNitrogen(mol, a) &&
                (!layout.principalUnits ||
                 std::none_of(layout.linkAtoms.begin(), layout.linkAtoms.end(),
                              [&](int link) { return vrIsAtomInRing(mol, link); })))
                continue;
            // Beside units that hold the principal groups, the link's junior groups are its prefixes
            // and its amine nitrogens its azanediyl words.
            if ((layout.principalUnits || CationUnits(mol, layout)) &&
                (JuniorTerminalGroup(mol, a, junior) || JuniorAmineNitrogen(mol, a, junior)))
                continue;
            // So is a C=N of the path between the units, its words "azanylylidene" and
            // "methanylylidene".
            if (layout.principalUnits && LinkImineNitrogen(mol, a, linker, layout.unitAtoms, junior))
                continue;
            return false;
        }
        return layout.linkAtoms.size() >= 2;
    }
    if (layout.ringCentre.Count() > 0) {
        // The imines are junior to the units' groups or name the molecule themselves; azo groups
        // are no characteristic group.
        if (junior && !layout.azoCentre)
            *junior = std::min(*junior, static_cast<int>(baseTypeImine));
        return junior != nullptr;
    }
    if (layout.diacylLinker) {
        // The carbonyls are ketones of their own unless the units hold a senior group; the ring
        // holds carbon groups, halogens and nitro groups only. Sulfonyl groups are no
        // characteristic group.
        const bool sulfonyl = ElementOf(mol, layout.linkAtoms.front()) == 16;
        for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
            if (const int e = ElementOf(mol, a); !vrIsAtomInRing(mol, a) && e != 6 && e != 1 && !IsHalogenElement(e) &&
                !PlainAtomOfNitro(mol, a) &&
                !(e == 8 && vrNatch(mol, a) == 1 && !vrIsAtomInRing(mol, vrAatch(mol, a, 0))) &&
                !(sulfonyl && std::find(layout.linkAtoms.begin(), layout.linkAtoms.end(), a) != layout.linkAtoms.end()))
                return false;
        if (sulfonyl)
            return true;
        if (junior)
            *junior = std::min(*junior, static_cast<int>(baseTypeKetone));
        return junior != nullptr;
    }
    if (layout.ringLinker) {
        // Ring atoms, and carbon groups, halogens and nitro groups on them; beside units that
        // hold a senior group, the ring's amino, hydroxy and oxo groups are its prefixes
        // ("8,8'-(2-amino-1,4-phenylene)di(naphthalene-1-carboxylic acid)").
        for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
            if (const int e = ElementOf(mol, a); !vrIsAtomInRing(mol, a) && e != 6 && e != 1 && !IsHalogenElement(e) &&
                !PlainAtomOfNitro(mol, a) && !JuniorTerminalGroup(mol, a, junior))
                return false;
        return true;
    }
    if (linker.Count() == 1 && ElementOf(mol, linker.NextMem(-1)) == 8)
        return layout.linkAtoms.size() == 2;
    if (DiarseneLink(mol, layout) || DiazeneLink(mol, layout) || HydrazineLink(mol, layout) ||
        SiloxaneLink(mol, layout) || PhosphorylLink(mol, layout, nullptr))
        return true;
    // The phosphorus esters of a link are an ester of their own unless the units hold a senior group.
    if (PhosphorusEsterLink(mol, layout, nullptr)) {
        if (junior)
            *junior = std::min(*junior, static_cast<int>(baseTypePhosphorusEster));
        return junior != nullptr;
    }
    // A urea link is an amide of its own unless the units hold a senior group.
    if (UreaLink(mol, layout)) {
        if (junior)
            *junior = std::min(*junior, static_cast<int>(baseTypeCarbonAmide));
        return junior != nullptr;
    }
    // An NH or C=N-N=C link is an amine or imine of its own unless the units hold a senior group.
    if (const int kind = NitrogenLinkKind(mol, layout); kind != baseTypeNone) {
        if (junior)
            *junior = std::min(*junior, kind);
        return junior != nullptr;
    }
    std::string word;
    if (layout.linkAtoms.size() == 2 && SulfurLinkWord(mol, linker, word))
        return true;
    // An amine nitrogen, alone or between two methylene groups, is an amine of its own unless the
    // units hold a senior group.
    if (AmineLink(mol, layout, word)) {
        if (junior)
            *junior = std::min(*junior, static_cast<int>(baseTypeAmine));
        return junior != nullptr;
    }
    if (MethyleneEnds(mol, layout)) {
        vrSet centre = linker;
        for (int a : layout.linkAtoms)
            centre.SetMem(a, false);
        if (CentreLinkWord(mol, centre, word) && word != "oxy")
            return true;
    }
    vrSet carbons;
    if (SulfurEnds(mol, layout, word, carbons))
        return true;
    if (CentreAndEnds(mol, layout, word, nullptr))
        return true;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
        const int element = ElementOf(mol, a);
        if (element == 6 || IsHalogenElement(element))
            continue;
        // A nitro group is always a prefix.
        if (NitroNitrogen(mol, a) || (element == 8 && vrNatch(mol, a) == 1 && NitroNitrogen(mol, vrAatch(mol, a, 0))))
            continue;
        if (JuniorTerminalGroup(mol, a, junior) || JuniorAmineNitrogen(mol, a, junior) ||
            JuniorImineNitrogen(mol, a, layout.linkAtoms, junior))
            continue;
        // A thioperoxide's sulfur between its oxygen and a carbon is no characteristic group
        // ("((trichloromethyl)sulfanyl)oxy").
        if (ThioperoxideAtom(mol, a))
            continue;
        // A sulfonyl group between two carbons of the link, with its oxo atoms, is no
        // characteristic group: a sulfonyl word or an alkanesulfonyl prefix
        // ("(1-hydroxy-2-(methanesulfonyl)ethane-1,1-diyl)").
        if (SulfonylBetweenCarbons(mol, element == 8 && vrNatch(mol, a) == 1 ? vrAatch(mol, a, 0) : a) &&
            (element == 16 || SNBondOrder(mol, vrBatch(mol, a, 0)) == 2))
            continue;
        if (element != 8 || vrNatch(mol, a) != 2 || vrValence(mol, a) != 2)
            return false;
        // An ether oxygen on a unit's ring boron is the unit's link ("2,2'-(...bis(oxy))bis(1,3,2-
        // dioxaborinane)").
        for (int i = 0; i < vrNatch(mol, a); ++i)
            if (const int x = vrAatch(mol, a, i); ElementOf(mol, x) != 6 &&
                !(ElementOf(mol, x) == 5 &&
                  std::find(layout.unitAtoms.begin(), layout.unitAtoms.end(), x) != layout.unitAtoms.end()))
                return false;
    }
    return true;
}

// A group of carbons with one free valence per neighbour in `barrier` ("ethane-1,2-diyl",
// "(methoxymethylene)"); false when it has other free valences than `expected`.
bool NameCarbonGroup(const vrMolecule& mol, int from, int to, const vrSet& barrier, int expected, std::string& text,
                     bool& substituted)
{
    SNNamedObject root(mol, &mol, nullptr);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(&root, from, barrier, SNFindBond(mol, from, to)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group || group->GetFreeValenceCount() != expected)
        return false;
    text = group->GetStructureName(false, nullptr, nullptr, nullptr);
    substituted = group->HasSubstituents();
    return true;
}

std::string Enclosed(const std::string& text);

// The ring linking group of units on double bonds named from its ketone: only its own ring
// atoms and plain groups without oxo groups of their own, and a name that cites the ketone's
// locants as its one suffix.
bool RingYlideneLinkName(const vrMolecule& mol, const vrSet& linker, const vrSet& units, int count,
                         std::string& linkerName)
{
    SNElementChanges oxo;
    for (int u = units.NextMem(-1); u >= 0; u = units.NextMem(u))
        oxo.emplace_back(u, 8);
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (ElementOf(mol, a) == 8 || ElementOf(mol, a) == 16 || ElementOf(mol, a) == 7)
            if (!vrIsAtomInRing(mol, a))
                return false;
    const std::string text = SNNameChangedCopy(mol, linker + units, oxo, false);
    if (text.find_first_of("()' ") != std::string::npos || text.find("H-") != std::string::npos)
        return false;
    const std::string ylidene = SNYlideneNameOfKetone(text, count);
    if (ylidene.empty())
        return false;
    linkerName = Enclosed(ylidene);
    return true;
}

// The word of an open-chain carbon link whose free valences are double bonds to the units, from
// the chain's dialdehyde or ketone with an oxo group in place of each unit; false where that
// copy's name gives none.
int PathAtomCount(const vrMolecule& mol, int from, int to, const vrSet& within);
bool ChainYlideneLinkName(const vrMolecule& mol, const MultipliedLayout& layout, const vrSet& units,
                          std::string& linkerName)
{
    const int count = static_cast<int>(layout.linkAtoms.size());
    SNElementChanges oxo;
    for (int u = units.NextMem(-1); u >= 0; u = units.NextMem(u))
        oxo.emplace_back(u, 8);
    const std::string text = SNNameChangedCopyOrEmpty(mol, layout.linker + units, oxo, false);
    if (text.empty() || text[0] == '%' || text.find_first_of("()' <") != std::string::npos)
        return false;
    std::string ylidene = SNYlideneNameOfKetone(text, count);
    // A dialdehyde names its chain from one aldehyde carbon to the other.
    if (ylidene.empty() && count == 2 && EndsWith(text, "edial")) {
        const int length = PathAtomCount(mol, layout.linkAtoms[0], layout.linkAtoms[1], layout.linker);
        if (length < 2)
            return false;
        ylidene = text.substr(0, text.size() - 4) + "-1," + std::to_string(length) + "-diylidene";
    }
    if (ylidene.empty())
        return false;
    linkerName = Enclosed(ylidene);
    return true;
}

// CH ends between the units and one ring system of the link, each single-bonded to its unit and
// double-bonded to a ring atom: the ring's group with its free valences as ylidenes, named from
// the ring drawn with single bonds there, whose free valences take the same locants
// ("(2-oxocyclopentane-1,3-diylidene)bis(methanylylidene)").
bool RingYlideneEndsLinkName(const vrMolecule& mol, const MultipliedLayout& layout, std::string& linkerName)
{
    const size_t count = layout.linkAtoms.size();
    if (count < 2 || layout.unitAtoms.size() != count)
        return false;
    vrSet links, ringEnds;
    std::vector<std::pair<int, int>> doubled;
    for (size_t i = 0; i < count; ++i) {
        const int e = layout.linkAtoms[i], u = layout.unitAtoms[i];
        if (ElementOf(mol, e) != 6 || vrIsAtomInRing(mol, e) || snatoms::HydrogenCount(mol, e) != 1 ||
            mol.GetAtom(e)->GetCharge() != 0 || links.IsMem(e))
            return false;
        int ring = -1;
        for (int k = 0; k < vrNatch(mol, e); ++k) {
            const int x = vrAatch(mol, e, k);
            const int order = SNBondOrder(mol, vrBatch(mol, e, k));
            if (ElementOf(mol, x) == 1)
                continue;
            if (x == u) {
                if (order != 1)
                    return false;
                continue;
            }
            if (ring >= 0 || order != 2 || !vrIsAtomInRing(mol, x) || !layout.linker.IsMem(x))
                return false;
            ring = x;
        }
        if (ring < 0 || ringEnds.IsMem(ring))
            return false;
        links.SetMem(e);
        ringEnds.SetMem(ring);
        doubled.emplace_back(e, ring);
    }
    const vrSet centre = layout.linker - links;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int block = rings->GetAtomsRBlock(ringEnds.NextMem(-1));
    for (int r = ringEnds.NextMem(-1); r >= 0; r = ringEnds.NextMem(r))
        if (rings->GetAtomsRBlock(r) != block)
            return false;
    if (centre.Count() == 0 || vrPath_AA(mol, ringEnds.NextMem(-1), links) != centre)
        return false;
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, {}, &toCopy);
    vrSet copyCentre, copyLinks;
    for (int a = centre.NextMem(-1); a >= 0; a = centre.NextMem(a))
        copyCentre.SetMem(toCopy[static_cast<size_t>(a)]);
    for (const auto& [e, r] : doubled) {
        const int b = SNFindBond(*copy, toCopy[static_cast<size_t>(e)], toCopy[static_cast<size_t>(r)]);
        if (b < 0)
            return false;
        copy->GetBond(b)->SetCode(vrBondCodes::Single);
        copyLinks.SetMem(toCopy[static_cast<size_t>(e)]);
    }
    copy->Modified();
    std::string text;
    try {
        text = SNRingPolyolGroupName(*copy, copyCentre, copyLinks);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    const std::string ending = GetMultiplicityPrefix(static_cast<int>(count), false) + "yl";
    if (!EndsWith(text, ending) || text.find("H-") != std::string::npos ||
        text.find_first_of("[]'") != std::string::npos)
        return false;
    text += "idene";
    const std::string ringWord = RingBearsGroups(mol, centre) ? Enclosed(text) : text;
    linkerName = Enclosed(ringWord + GetKisMultiplicityPrefix(static_cast<int>(count)) + "(methanylylidene)");
    return true;
}

// The linking group's prefix: "oxy", a carbon group on the units, or a composite of two
// identical ends around a centre ("ethane-1,2-diylbis(oxy)", "oxybis(methylene)").
bool NameLinker(const vrMolecule& mol, const MultipliedLayout& layout, std::string& linkerName)
{
    const vrSet& linker = layout.linker;
    const int count = static_cast<int>(layout.linkAtoms.size());
    vrSet links, units;
    for (int a : layout.linkAtoms)
        links.SetMem(a);
    for (int a : layout.unitAtoms)
        units.SetMem(a);
    auto element = [&](int a) { return ElementOf(mol, a); };
    // A ring with its carbonyls is named from its diacid, a hydroxy group in place of each unit.
    if (layout.diacylLinker) {
        SNElementChanges changes;
        vrSet kept = linker;
        for (int u : layout.unitAtoms) {
            kept.SetMem(u);
            changes.emplace_back(u, 8);
        }
        std::string text = SNNameChangedCopy(mol, kept, changes, false);
        const std::string ending = "dicarboxylic acid";
        if (!EndsWith(text, ending) || text.find(' ') != text.size() - 5)
            return false;
        text = text.substr(0, text.size() - ending.size()) + "dicarbonyl";
        linkerName = Enclosed(text);
        return true;
    }
    if (layout.ringCentre.Count() > 0 && layout.azoCentre) {
        vrSet nitrogens = linker - layout.ringCentre;
        for (int a : layout.linkAtoms)
            nitrogens.SetMem(a, false);
        const std::string text = SNRingPolyolGroupName(mol, layout.ringCentre, nitrogens);
        if (text.empty() || text.find('(') != std::string::npos)
            return false;
        bool substituted = false;
        for (int a = layout.ringCentre.NextMem(-1); a >= 0; a = layout.ringCentre.NextMem(a))
            substituted = substituted || !vrIsAtomInRing(mol, a);
        linkerName = Enclosed((substituted ? Enclosed(text) : text) + "bis(diazene-2,1-diyl)");
        return true;
    }
    if (layout.ringCentre.Count() > 0) {
        vrSet nitrogens;
        for (int a = (linker - layout.ringCentre).NextMem(-1); a >= 0; a = (linker - layout.ringCentre).NextMem(a))
            if (element(a) == 7)
                nitrogens.SetMem(a);
        const std::string text = SNRingPolyolGroupName(mol, layout.ringCentre, nitrogens);
        if (text.empty() || text.find_first_of("()[]") != std::string::npos)
            return false;
        linkerName = Enclosed(text + "bis(azanylylidenemethanylylidene)");
        return true;
    }
    // Units on double bonds: from the ring's ketone, an oxo group in place of each unit, whose
    // suffix numbers as the free valences would ("cyclohexane-1,4-dione": "cyclohexane-1,4-diylidene").
    if (layout.ringLinker && layout.ylideneLinks)
        return RingYlideneLinkName(mol, linker, units, count, linkerName);
    // A chain on double bonds: from its dialdehyde or ketone, an oxo group in place of each unit
    // ("ethanedial": "ethane-1,2-diylidene", "butane-2,3-dione": "butane-2,3-diylidene").
    if (layout.ylideneLinks)
        return ChainYlideneLinkName(mol, layout, units, linkerName);
    // A ring linking group is named from its polyol, a hydroxy group in place of each unit.
    if (layout.ringLinker) {
        const std::string text = SNRingPolyolGroupName(mol, linker, units);
        linkerName = text.find_first_of("-0123456789()[]") != std::string::npos ? Enclosed(text) : text;
        return true;
    }
    if (linker.Count() == 1 && element(linker.NextMem(-1)) == 8) {
        linkerName = "oxy";
        return true;
    }
    if (count == 2 && SulfurLinkWord(mol, linker, linkerName))
        return true;
    if (DiarseneLink(mol, layout)) {
        linkerName = Enclosed("diarsene-1,2-diyl");
        return true;
    }
    if (PhosphorylLink(mol, layout, &linkerName) || PhosphorusEsterLink(mol, layout, &linkerName))
        return true;
    if (DiazeneLink(mol, layout)) {
        linkerName = "diazenediyl";
        return true;
    }
    if (HydrazineLink(mol, layout)) {
        linkerName = Enclosed("hydrazine-1,2-diyl");
        return true;
    }
    if (layout.azineLinker) {
        linkerName = Enclosed("hydrazine-1,2-diylidene");
        return true;
    }
    if (layout.ringEnds) {
        const std::string ring = SNRingPolyolGroupName(mol, linker - links, links);
        std::string end;
        // Every end of one kind: methylene groups, ether oxygens or sulfides.
        const int endElement = ElementOf(mol, layout.linkAtoms[0]);
        for (int a : layout.linkAtoms)
            if (ElementOf(mol, a) != endElement)
                return false;
        if (ring.empty() || ring.find_first_of("()[]") != std::string::npos ||
            (endElement == 16 && !SulfurLinkWord(mol, vrMakeSet(layout.linkAtoms[0]), end)))
            return false;
        // A ring with prefixes is enclosed before the ends' multiplier: "(5-chloro-1,3-phenylene)bis(oxy)".
        const std::string ringWord = RingBearsGroups(mol, linker - links) ? "(" + ring + ")" : ring;
        if (layout.ylideneEnds)
            linkerName = Enclosed(ringWord + GetKisMultiplicityPrefix(count) + "(methanylylidene)");
        else if (ElementOf(mol, layout.linkAtoms[0]) == 6)
            linkerName = Enclosed("(" + ring + ")" + GetKisMultiplicityPrefix(count) + "(methylene)");
        else
            linkerName = Enclosed(ringWord + GetKisMultiplicityPrefix(count) + "(" +
                                  (ElementOf(mol, layout.linkAtoms[0]) == 8 ? std::string("oxy") : end) + ")");
        return true;
    }
    if (UreaLink(mol, layout)) {
        linkerName = Enclosed("carbonylbis(azanediyl)");
        return true;
    }
    if (const int kind = NitrogenLinkKind(mol, layout); kind != baseTypeNone) {
        if (kind == baseTypeAmine || linker.Count() == 4) {
            linkerName = kind == baseTypeAmine ? "azanediyl" : Enclosed("hydrazine-1,2-diylidenebis(methanylylidene)");
            return true;
        }
        // CH=N on each end of a carbon chain: "[ethane-1,2-diylbis(azanylylidenemethanylylidene)]".
        vrSet nitrogens;
        for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
            if (element(a) == 7)
                nitrogens.SetMem(a);
        const int n = nitrogens.NextMem(-1);
        int from = -1;
        for (int i = 0; i < vrNatch(mol, n); ++i)
            if (const int x = vrAatch(mol, n, i); !links.IsMem(x))
                from = x;
        std::string text;
        bool substituted = false;
        if (from < 0 || !NameCarbonGroup(mol, from, n, nitrogens, 2, text, substituted))
            return false;
        if (substituted || text.find('(') != std::string::npos)
            text = Enclosed(text);
        linkerName = Enclosed(text + "bis(azanylylidenemethanylylidene)");
        return true;
    }
    if (AmineLink(mol, layout, linkerName))
        return true;
    bool allCarbon = true, allOxygen = true;
    for (int a : layout.linkAtoms) {
        allCarbon = allCarbon && element(a) == 6;
        allOxygen = allOxygen && element(a) == 8;
    }
    if (count == 2 && allOxygen) {
        // Two ether oxygens on a carbon group between them: "[ethane-1,2-diylbis(oxy)]".
        const vrSet centre = linker - links;
        if (centre.Count() == 0 || vrPath_AA(mol, centre.NextMem(-1), links) != centre)
            return false;
        const int o = layout.linkAtoms[0];
        int from = -1;
        for (int i = 0; i < vrNatch(mol, o); ++i)
            if (centre.IsMem(vrAatch(mol, o, i)))
                from = vrAatch(mol, o, i);
        std::string text;
        bool substituted = false;
        if (from < 0 || !NameCarbonGroup(mol, from, o, links, 2, text, substituted))
            return false;
        if (substituted || text.find('(') != std::string::npos)
            text = Enclosed(text);
        linkerName = Enclosed(text + "bis(oxy)");
        return true;
    }
    // Two or more sulfur groups of one kind on a carbon group: "[ethane-1,2-diylbis(sulfanediyl)]",
    // "[ethene-1,1,2-triyltris(sulfanediyl)]".
    vrSet carbons;
    std::string endWord;
    if (count >= 2 && SulfurEnds(mol, layout, endWord, carbons)) {
        if (vrPath_AA(mol, carbons.NextMem(-1), links) != carbons)
            return false;
        const int s = layout.linkAtoms[0];
        int from = -1;
        for (int i = 0; i < vrNatch(mol, s); ++i)
            if (carbons.IsMem(vrAatch(mol, s, i)))
                from = vrAatch(mol, s, i);
        std::string text;
        bool substituted = false;
        if (from < 0 || !NameCarbonGroup(mol, from, s, links, count, text, substituted))
            return false;
        if (substituted || text.find('(') != std::string::npos)
            text = Enclosed(text);
        linkerName = Enclosed(text + GetKisMultiplicityPrefix(count) + "(" + endWord + ")");
        return true;
    }
    if (!allCarbon) {
        // Alike ends through ether or sulfide links: "[oxybis(ethane-2,1-diylsulfanediyl)]".
        std::string centreWord, ends;
        if (!CentreAndEnds(mol, layout, centreWord, &ends))
            return false;
        linkerName = Enclosed(centreWord + "bis(" + ends + ")");
        return true;
    }
    // Two lone carbons, each holding as many units, on an ether oxygen: "[oxybis(methanetriyl)]".
    if (linker.Count() == 3 && links.Count() == 2 && count >= 4) {
        const int o = (linker - links).NextMem(-1);
        const int a = links.NextMem(-1), b = links.NextMem(a);
        const auto onAtom = [&](int atom) {
            return std::count(layout.linkAtoms.begin(), layout.linkAtoms.end(), atom);
        };
        if (element(o) == 8 && vrNatch(mol, o) == 2 && SNFindBond(mol, a, o) >= 0 && SNFindBond(mol, b, o) >= 0 &&
            onAtom(a) == onAtom(b) && onAtom(a) <= 3) {
            linkerName = Enclosed(std::string("oxybis(") + (onAtom(a) == 2 ? "methanetriyl" : "methanetetrayl") + ")");
            return true;
        }
    }
    // Two methylene groups on an ether oxygen or a sulfur group: "[oxybis(methylene)]",
    // "[sulfonylbis(methylene)]".
    const vrSet centre = linker - links;
    std::string centreWord;
    if (MethyleneEnds(mol, layout) && CentreLinkWord(mol, centre, centreWord)) {
        linkerName = Enclosed(centreWord + "bis(methylene)");
        return true;
    }
    if (std::string ends; CentreAndEnds(mol, layout, centreWord, &ends)) {
        linkerName = Enclosed(centreWord + "bis(" + ends + ")");
        return true;
    }
    if (RingYlideneEndsLinkName(mol, layout, linkerName))
        return true;
    std::string text;
    bool substituted = false;
    if (!NameCarbonGroup(mol, layout.linkAtoms[0], layout.unitAtoms[0], units, count, text, substituted))
        return false;
    // A lone carbon with its oxo or imino group is the "carbonyl" or "carbonimidoyl" link.
    if (text == "oxomethylene" || text == "iminomethylene") {
        linkerName = text == "oxomethylene" ? "carbonyl" : "carbonimidoyl";
        return true;
    }
    linkerName = substituted || text.find_first_of("-0123456789()") != std::string::npos ? Enclosed(text) : text;
    return true;
}

// Two units each on a ring system of the link, the ring systems alike about one group between
// them and carrying groups of their own, which no other word of the link takes:
// "(methylenebis(2-methyl-1,4-phenylene))".
bool CompositeRingLinkName(const vrMolecule& mol, const MultipliedLayout& layout, std::string& linkerName)
{
    if (layout.linkAtoms.size() != 2 || layout.unitAtoms.size() != 2 ||
        !std::all_of(layout.linkAtoms.begin(), layout.linkAtoms.end(), [&](int a) { return vrIsAtomInRing(mol, a); }))
        return false;
    vrSet units, others;
    for (int u : layout.unitAtoms)
        units.SetMem(u);
    others.FillRange(0, mol.GetNA() - 1);
    others -= layout.linker + units;
    std::string text;
    try {
        if (!SNCompositeLinkName(mol, units, others, text))
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    linkerName = Enclosed(text);
    return true;
}

// ---- Links of a centre and alike ends ----

// One piece of an end of the link, read from the centre toward its unit: a ring system, an atom
// off the rings, a N=N or S-S pair or a run of methylene groups, with the groups hanging on it.
struct LinkSegment {
    vrSet core;
    vrSet atoms;
    bool ring = false;
};

// Appends a word of a composite link, with a hyphen before one that opens with a locant.
void AppendLinkWord(std::string& text, const std::string& word)
{
    if (!text.empty() && !word.empty() && std::isdigit(static_cast<unsigned char>(word[0])) && text.back() != '(' &&
        text.back() != '-')
        text += '-';
    text += word;
}

// The word of a ring system between the piece before it (`prev`, on its atom `in`) and the piece
// after it (`next`, on its atom `out`): its group from its diol, the locant at `in` cited first;
// where the ring reads alike from both ends the end toward the unit takes the lower locant
// ("4,1-phenylene", "(2-nitro-4,1-phenylene)").
bool RingSegmentWord(const vrMolecule& mol, const LinkSegment& segment, int prev, int in, int next, int out,
                     std::string& word)
{
    vrSet links;
    links.SetMem(prev);
    links.SetMem(next);
    std::string text = SNRingPolyolGroupName(mol, segment.atoms, links);
    std::vector<int> toCopy;
    const auto diol = SNChangedCopy(mol, segment.atoms + links, {{prev, 8}, {next, 8}}, &toCopy);
    const SNRetainedNamesOff systematic;
    SNNamedObject diolRoot(*diol, diol.get(), nullptr);
    diolRoot.GetStructureName(false, nullptr, nullptr, nullptr);
    SNLocant inAt = diolRoot.GetAtomLocant(toCopy[static_cast<size_t>(in)]);
    SNLocant outAt = diolRoot.GetAtomLocant(toCopy[static_cast<size_t>(out)]);
    if (inAt < outAt) {
        auto ends = [&](int first, int second) {
            const auto copy = SNChangedCopy(mol, segment.atoms + links, {{first, 8}, {second, 16}});
            return vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
        };
        if (ends(prev, next) == ends(next, prev))
            std::swap(inAt, outAt);
    }
    const std::string inLocant = inAt.Get(), outLocant = outAt.Get();
    const std::string ending = EndsWith(text, "-phenylene") ? "-phenylene" : "-diyl";
    if (!EndsWith(text, ending) || inLocant.empty() || outLocant.empty() || text.find(' ') != std::string::npos)
        return false;
    const size_t end = text.size() - ending.size();
    const size_t dash = end == 0 ? std::string::npos : text.rfind('-', end - 1);
    const size_t start = dash == std::string::npos ? 0 : dash + 1;
    const std::string cited = text.substr(start, end - start);
    if (cited != inLocant + "," + outLocant && cited != outLocant + "," + inLocant)
        return false;
    text.replace(start, end - start, inLocant + "," + outLocant);
    word = segment.atoms == segment.core && text.find_first_of("()") == std::string::npos ? text : Enclosed(text);
    return true;
}

// The word of an open-chain piece of an end between the atoms `prev` and `next` outside it.
bool ChainSegmentWord(const vrMolecule& mol, const LinkSegment& segment, int prev, int next, std::string& word)
{
    const int a = segment.core.NextMem(-1);
    const int count = segment.core.Count();
    const bool bare = segment.atoms == segment.core;
    const auto order = [&](int x, int y) { return SNBondOrder(mol, SNFindBond(mol, x, y)); };
    int in = -1, out = -1;
    for (int x = segment.core.NextMem(-1); x >= 0; x = segment.core.NextMem(x)) {
        if (SNFindBond(mol, x, prev) >= 0)
            in = x;
        if (SNFindBond(mol, x, next) >= 0)
            out = x;
    }
    if (in < 0 || out < 0)
        return false;
    const int before = order(in, prev), after = order(out, next);
    for (int x = segment.atoms.NextMem(-1); x >= 0; x = segment.atoms.NextMem(x))
        if (mol.GetAtom(x)->GetCharge() != 0 || mol.GetAtom(x)->GetMassNumber() != 0)
            return false;
    const int e = ElementOf(mol, a);
    if (count == 2 && e == 7) {
        // An N=N group between carbons: the nitrogen toward the unit takes locant 1.
        if (!bare || before != 1 || after != 1)
            return false;
        word = "diazene-2,1-diyl";
        return true;
    }
    if (e == 16 || (count == 2 && e == 16))
        return before == 1 && after == 1 && SulfurLinkWord(mol, segment.atoms, word);
    if (count == 1 && e == 8 && bare && before == 1 && after == 1) {
        word = "oxy";
        return true;
    }
    if (count == 1 && e == 7 && bare) {
        if (before == 1 && after == 1 && snatoms::HydrogenCount(mol, a) == 1)
            word = "azanediyl";
        else if (before + after == 3 && snatoms::HydrogenCount(mol, a) == 0)
            word = "azanylylidene";
        else
            return false;
        return true;
    }
    if (e != 6)
        return false;
    // A CH of a C=N: "methanylylidene".
    if (count == 1 && before + after == 3) {
        const int other = before == 2 ? prev : next;
        if (!bare || ElementOf(mol, other) != 7 || snatoms::HydrogenCount(mol, a) != 1)
            return false;
        word = "methanylylidene";
        return true;
    }
    if (before != 1 || after != 1)
        return false;
    if (count > 1) {
        // A bare run of methylene groups reads alike both ways: its end toward the unit is 1.
        if (!bare)
            return false;
        for (int x = segment.core.NextMem(-1); x >= 0; x = segment.core.NextMem(x))
            if (snatoms::HydrogenCount(mol, x) != 2)
                return false;
        std::string text;
        bool substituted = false;
        vrSet barrier;
        barrier.SetMem(prev);
        barrier.SetMem(next);
        if (!NameCarbonGroup(mol, in, prev, barrier, 2, text, substituted) || substituted)
            return false;
        const std::string sorted = "-1," + std::to_string(count) + "-diyl";
        if (!EndsWith(text, sorted))
            return false;
        word = text.substr(0, text.size() - sorted.size()) + "-" + std::to_string(count) + ",1-diyl";
        return true;
    }
    std::string text;
    bool substituted = false;
    vrSet barrier;
    barrier.SetMem(prev);
    barrier.SetMem(next);
    if (!NameCarbonGroup(mol, a, prev, barrier, 2, text, substituted))
        return false;
    if (text == "oxomethylene" || text == "iminomethylene")
        word = text == "oxomethylene" ? "carbonyl" : "carbonimidoyl";
    else
        word = substituted || text.find_first_of("-0123456789()") != std::string::npos ? Enclosed(text) : text;
    return true;
}

// Whether the reader takes an open-chain word of an end where it stands: before a ring, or last
// (toward the unit). A methylene group, a sulfonyl or sulfinyl group or a substituted carbon
// inside an end, an ether oxygen before a ring and a carbonyl group last are not read.
bool ReadEndWord(const std::string& word, bool beforeRing, bool last)
{
    if (word == "oxy")
        return last;
    if (word == "carbonyl" || word == "carbonimidoyl")
        return beforeRing;
    return word == "sulfanediyl" || word == "azanediyl" || word == "diazene-2,1-diyl" || word == "methanylylidene" ||
        word == "azanylylidene" || EndsWith(word, ",1-diyl");
}

// A link of a centre and alike ends, each end a row of pieces from the centre to its unit:
// rings, ether, sulfur and amine words, N=N, C=N and methylene groups
// ("methylenebis(sulfanediyl-4,1-phenylenediazene-2,1-diyl)",
// "[1,1'-biphenyl]-4,4'-diylbis(methanylylideneazanylylidene)"). The centre is a ring system or
// two bonded ones, a carbon group or a heteroatom word; false where the link is not of that form
// or its ends differ.
bool SegmentedLinkName(const vrMolecule& mol, const MultipliedLayout& layout, std::string& linkerName)
{
    const size_t count = layout.linkAtoms.size();
    if (count < 2 || layout.unitAtoms.size() != count ||
        std::set<int>(layout.linkAtoms.begin(), layout.linkAtoms.end()).size() != count)
        return false;
    // The units and the ends must be exchanged by the molecule's symmetry: a centre that does
    // not make them alike ("4-chloro-1,3-phenylene") leaves the substitutive name.
    const vrSymmetry* symmetry = mol.GetSymmetry(8192, 0);
    if (!symmetry)
        return false;
    for (size_t i = 1; i < count; ++i)
        if (symmetry->AtomsOrbitNumber(layout.linkAtoms[i]) != symmetry->AtomsOrbitNumber(layout.linkAtoms[0]) ||
            symmetry->AtomsOrbitNumber(layout.unitAtoms[i]) != symmetry->AtomsOrbitNumber(layout.unitAtoms[0]))
            return false;
    const vrSet& linker = layout.linker;
    vrSet outside;
    outside.FillRange(0, mol.GetNA() - 1);
    outside -= linker;
    vrSet skeleton;
    for (size_t i = 1; i < count; ++i) {
        std::vector<int> path;
        mol.GetAdjInfo()->FindPath_AA(layout.linkAtoms[0], layout.linkAtoms[i], path, &outside);
        if (path.empty())
            return false;
        for (int a : path)
            skeleton.SetMem(a);
    }
    // The pieces: ring systems of the path, and its atoms off the rings, N=N and S-S pairs and
    // methylene runs kept together.
    std::vector<LinkSegment> segments;
    std::vector<int> segmentOf(static_cast<size_t>(mol.GetNA()), -1);
    for (int a = skeleton.NextMem(-1); a >= 0; a = skeleton.NextMem(a)) {
        if (segmentOf[static_cast<size_t>(a)] >= 0)
            continue;
        LinkSegment segment;
        if (vrIsAtomInRing(mol, a)) {
            segment.core = SNRingSystemOf(mol, a);
            segment.ring = true;
            if (!linker.Contains(segment.core))
                return false;
        } else {
            segment.core.SetMem(a);
            const int e = ElementOf(mol, a);
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                const int x = vrAatch(mol, a, k);
                const int order = SNBondOrder(mol, vrBatch(mol, a, k));
                if (!skeleton.IsMem(x) || vrIsAtomInRing(mol, x) || ElementOf(mol, x) != e)
                    continue;
                if ((e == 7 && order == 2) || (e == 16 && order == 1))
                    segment.core.SetMem(x);
            }
            // A run of methylene groups on single bonds.
            if (e == 6 && snatoms::HydrogenCount(mol, a) == 2) {
                std::vector<int> todo{a};
                while (!todo.empty()) {
                    const int x = todo.back();
                    todo.pop_back();
                    for (int k = 0; k < vrNatch(mol, x); ++k)
                        if (const int y = vrAatch(mol, x, k); skeleton.IsMem(y) && !segment.core.IsMem(y) &&
                            !vrIsAtomInRing(mol, y) && ElementOf(mol, y) == 6 && snatoms::HydrogenCount(mol, y) == 2 &&
                            SNBondOrder(mol, vrBatch(mol, x, k)) == 1) {
                            segment.core.SetMem(y);
                            todo.push_back(y);
                        }
                }
            }
        }
        for (int x = segment.core.NextMem(-1); x >= 0; x = segment.core.NextMem(x)) {
            if (segmentOf[static_cast<size_t>(x)] >= 0)
                return false;
            segmentOf[static_cast<size_t>(x)] = static_cast<int>(segments.size());
        }
        segment.atoms = segment.core;
        segments.push_back(segment);
    }
    // The groups hanging on the pieces: each piece of the rest on one of them.
    vrSet cores;
    for (const LinkSegment& segment : segments)
        cores += segment.core;
    const vrSet rest = linker - cores;
    vrSet seen;
    for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a)) {
        if (seen.IsMem(a))
            continue;
        const vrSet piece = vrPath_AA(mol, a, outside + cores);
        seen += piece;
        std::set<int> touched;
        for (int x = piece.NextMem(-1); x >= 0; x = piece.NextMem(x))
            for (int k = 0; k < vrNatch(mol, x); ++k)
                if (const int s = segmentOf[static_cast<size_t>(vrAatch(mol, x, k))]; s >= 0)
                    touched.insert(s);
        if (touched.size() != 1)
            return false;
        segments[static_cast<size_t>(*touched.begin())].atoms += piece;
    }
    // Pieces next to each other, one bond each.
    const size_t n = segments.size();
    std::vector<std::vector<int>> next(n);
    for (size_t s = 0; s < n; ++s)
        for (int x = segments[s].core.NextMem(-1); x >= 0; x = segments[s].core.NextMem(x))
            for (int k = 0; k < vrNatch(mol, x); ++k)
                if (const int t = segmentOf[static_cast<size_t>(vrAatch(mol, x, k))];
                    t >= 0 && t != static_cast<int>(s)) {
                    if (std::find(next[s].begin(), next[s].end(), t) != next[s].end())
                        return false;
                    next[s].push_back(t);
                }
    // Distances from each end's outer piece; the centre is the piece as far from every one.
    std::vector<int> leaves;
    for (int a : layout.linkAtoms)
        leaves.push_back(segmentOf[static_cast<size_t>(a)]);
    std::vector<std::vector<int>> distance(count, std::vector<int>(n, -1)), toward(count, std::vector<int>(n, -1));
    for (size_t i = 0; i < count; ++i) {
        std::vector<int> queue{leaves[i]};
        distance[i][static_cast<size_t>(leaves[i])] = 0;
        for (size_t q = 0; q < queue.size(); ++q)
            for (int t : next[static_cast<size_t>(queue[q])])
                if (distance[i][static_cast<size_t>(t)] < 0) {
                    distance[i][static_cast<size_t>(t)] = distance[i][static_cast<size_t>(queue[q])] + 1;
                    toward[i][static_cast<size_t>(t)] = queue[q];
                    queue.push_back(t);
                }
    }
    int centre = -1;
    for (size_t s = 0; s < n && centre < 0; ++s) {
        bool alike = distance[0][s] > 0;
        for (size_t i = 1; i < count && alike; ++i)
            alike = distance[i][s] == distance[0][s];
        if (alike)
            centre = static_cast<int>(s);
    }
    // Two bonded ring systems in the middle of two ends are one ring assembly at the centre.
    std::vector<int> centreSegments;
    if (centre >= 0) {
        centreSegments.push_back(centre);
    } else {
        // So are the two nitrogens of an azine between them.
        const auto lone = [&](size_t s) {
            return !segments[s].ring && segments[s].core.Count() == 1 && segments[s].atoms == segments[s].core &&
                ElementOf(mol, segments[s].core.NextMem(-1)) == 7;
        };
        for (size_t s = 0; s < n && count == 2 && centreSegments.empty(); ++s)
            for (int t : next[s])
                if (distance[0][s] > 0 && distance[0][s] == distance[1][static_cast<size_t>(t)] &&
                    distance[1][s] == distance[0][s] + 1 &&
                    ((segments[s].ring && segments[static_cast<size_t>(t)].ring) ||
                     (lone(s) && lone(static_cast<size_t>(t)) &&
                      AzineCentre(mol, segments[s].core + segments[static_cast<size_t>(t)].core))))
                    centreSegments = {static_cast<int>(s), t};
        if (centreSegments.empty())
            return false;
    }
    // Each end: its pieces from the centre out, every piece on exactly one end.
    std::vector<std::vector<int>> ends(count);
    std::vector<int> used(n, 0);
    for (int c : centreSegments)
        used[static_cast<size_t>(c)] = 1;
    for (size_t i = 0; i < count; ++i) {
        int s = -1;
        for (int c : centreSegments)
            if (s < 0 || distance[i][static_cast<size_t>(c)] < distance[i][static_cast<size_t>(s)])
                s = c;
        for (s = toward[i][static_cast<size_t>(s)]; s >= 0; s = toward[i][static_cast<size_t>(s)]) {
            if (used[static_cast<size_t>(s)]++)
                return false;
            ends[i].push_back(s);
        }
        if (ends[i].empty() || ends[i].back() != leaves[i])
            return false;
    }
    if (std::count(used.begin(), used.end(), 1) != static_cast<long>(n))
        return false;
    LinkSegment middle;
    for (int c : centreSegments) {
        middle.core += segments[static_cast<size_t>(c)].core;
        middle.atoms += segments[static_cast<size_t>(c)].atoms;
        middle.ring = segments[static_cast<size_t>(c)].ring;
    }
    // The atom bonded to a piece's core on the side of `core`; -1 unless exactly one.
    const auto joint = [&](const vrSet& core, const vrSet& from, int& inside) {
        int found = -1;
        for (int x = core.NextMem(-1); x >= 0; x = core.NextMem(x))
            for (int k = 0; k < vrNatch(mol, x); ++k)
                if (from.IsMem(vrAatch(mol, x, k))) {
                    if (found >= 0)
                        return -1;
                    found = vrAatch(mol, x, k);
                    inside = x;
                }
        return found;
    };
    // The centre's word, its free valences on the first atoms of the ends.
    const bool azine = !middle.ring && count == 2 && middle.atoms == middle.core && AzineCentre(mol, middle.core);
    vrSet firsts;
    int from = -1, to = -1;
    std::vector<int> centreBonds;
    for (size_t i = 0; i < count; ++i) {
        int inside = -1;
        const int first = joint(middle.core, segments[static_cast<size_t>(ends[i].front())].core, inside);
        if (first < 0 || SNBondOrder(mol, SNFindBond(mol, first, inside)) != (azine ? 2 : 1))
            return false;
        centreBonds.push_back(SNFindBond(mol, first, inside));
        firsts.SetMem(first);
        from = inside;
        to = first;
    }
    for (int x = middle.atoms.NextMem(-1); x >= 0; x = middle.atoms.NextMem(x))
        if (mol.GetAtom(x)->GetCharge() != 0 && !PlainAtomOfNitro(mol, x))
            return false;
    std::string centreWord;
    const int centreElement = ElementOf(mol, middle.core.NextMem(-1));
    if (middle.ring) {
        centreWord = SNRingPolyolGroupName(mol, middle.atoms, firsts);
        if (centreWord.empty() || centreWord.find(' ') != std::string::npos)
            return false;
        if (!(middle.atoms == middle.core) || centreWord.find('(') != std::string::npos)
            centreWord = Enclosed(centreWord);
    } else if (centreElement == 6) {
        bool substituted = false;
        if (!NameCarbonGroup(mol, from, to, firsts, static_cast<int>(count), centreWord, substituted))
            return false;
        if (centreWord == "oxomethylene")
            centreWord = "carbonyl";
        else if (substituted || centreWord.find_first_of("()") != std::string::npos)
            centreWord = Enclosed(centreWord);
    } else if (count == 2 && middle.atoms == middle.core && AzoCentre(mol, middle.core)) {
        // An N=N between two ring segments: "diazenediylbis(2-chloro-4,1-phenylene)".
        centreWord = "diazenediyl";
    } else if (azine) {
        centreWord = "hydrazine-1,2-diylidene";
    } else if (count != 2 ||
               !(middle.atoms == middle.core ||
                 (centreElement == 16 && SulfurLinkWord(mol, middle.atoms, centreWord))) ||
               (centreWord.empty() && !CentreLinkWord(mol, middle.core, centreWord))) {
        if (centreWord.empty() && centreElement == 7 && middle.core.Count() == 1 &&
            snatoms::HydrogenCount(mol, middle.core.NextMem(-1)) == 1 && count == 2)
            centreWord = "azanediyl";
        else
            return false;
    }
    if (centreWord.empty())
        return false;
    // Carbons of two pieces next to each other would be one chain, whose group has prefixes.
    const auto chainCarbon = [&](const LinkSegment& segment) {
        return !segment.ring && ElementOf(mol, segment.core.NextMem(-1)) == 6;
    };
    for (size_t s = 0; s < n; ++s)
        for (int t : next[s])
            if (chainCarbon(segments[s]) && chainCarbon(segments[static_cast<size_t>(t)]))
                return false;
    if (chainCarbon(middle))
        for (size_t i = 0; i < count; ++i)
            if (chainCarbon(segments[static_cast<size_t>(ends[i].front())]))
                return false;
    // A unit bonded straight to a ring of the link alike to its own is a ring of one assembly
    // with it, which is named as one ("[1,1':3',1''-terphenyl]").
    const auto ringKind = [&](const vrSet& atoms) {
        std::vector<int> kind;
        for (int x = atoms.NextMem(-1); x >= 0; x = atoms.NextMem(x)) {
            int orders = 0;
            for (int k = 0; k < vrNatch(mol, x); ++k)
                if (atoms.IsMem(vrAatch(mol, x, k)))
                    orders += SNBondOrder(mol, vrBatch(mol, x, k));
            kind.push_back(ElementOf(mol, x) * 16 + orders);
        }
        std::sort(kind.begin(), kind.end());
        return kind;
    };
    for (size_t i = 0; i < count; ++i)
        if (const LinkSegment& outer = segments[static_cast<size_t>(ends[i].back())]; outer.ring &&
            vrIsAtomInRing(mol, layout.unitAtoms[i]) &&
            ringKind(outer.core) == ringKind(SNRingSystemOf(mol, layout.unitAtoms[i])))
            return false;
    // Ends of one open-chain piece have their own words ("methanetriyltris(oxy)"); these ends
    // pass through a ring or a nitrogen.
    for (int s : ends[0])
        if (segments[static_cast<size_t>(s)].ring ||
            ElementOf(mol, segments[static_cast<size_t>(s)].core.NextMem(-1)) == 7)
            break;
        else if (s == ends[0].back())
            return false;
    // The descriptors of the ends' double bonds, each cited in front of the word that holds
    // its bond ("4,1-phenylene-(<i>E</i>)-diazene-2,1-diyl").
    // Stereogenic bonds drawn without a configuration are kept too (as None): an end with two
    // stereogenic double bonds is read with its descriptor on the first, wherever the name cites it.
    std::map<int, vrCIPBondType> descriptors;
    {
        SNNamedObject root(mol, &mol, nullptr);
        if (SNHasStereoDescriptors(root)) {
            vrStereoCIP& cip = root.GetOrigCIP();
            for (int b = 0; b < mol.GetNB(); ++b) {
                const vrCIPBondType code = cip.GetBondStereo(b, true);
                if (!SNBondTakesDescriptor(mol, b))
                    continue;
                if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                    descriptors[b] = code;
                else if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
                    descriptors[b] = vrCIPBondTypes::None;
            }
        }
    }
    const auto cites = [&descriptors](int b) {
        const auto it = descriptors.find(b);
        return it != descriptors.end() && it->second != vrCIPBondTypes::None;
    };
    // An azine's C=N bonds are cited by the ends' first words, alike on both ends
    // ("bis((<i>E</i>)-methanylylidene-4,1-phenylene)"); unlike ones leave the substitutive name.
    if (azine && cites(centreBonds[0]) != cites(centreBonds[1]))
        return false;
    // The ends' words, alike for every end.
    std::string endText;
    for (size_t i = 0; i < count; ++i) {
        std::string text;
        vrSet before = middle.core;
        int endBonds = 0;
        bool endCites = false;
        for (size_t j = 0; j < ends[i].size(); ++j) {
            const LinkSegment& segment = segments[static_cast<size_t>(ends[i][j])];
            int in = -1, out = -1;
            const int prev = joint(segment.core, before, in);
            const vrSet after = j + 1 < ends[i].size() ? segments[static_cast<size_t>(ends[i][j + 1])].core
                                                       : vrMakeSet(layout.unitAtoms[i]);
            const int nextAtom = joint(segment.core, after, out);
            if (prev < 0 || nextAtom < 0)
                return false;
            std::string word;
            if (segment.ring) {
                if (SNBondOrder(mol, SNFindBond(mol, prev, in)) != 1 ||
                    SNBondOrder(mol, SNFindBond(mol, out, nextAtom)) != 1 || in == out)
                    return false;
                for (int x = segment.atoms.NextMem(-1); x >= 0; x = segment.atoms.NextMem(x))
                    if (const int e = ElementOf(mol, x);
                        !segment.core.IsMem(x) && e != 6 && e != 1 && !IsHalogenElement(e) && !PlainAtomOfNitro(mol, x))
                        return false;
                if (!RingSegmentWord(mol, segment, prev, in, nextAtom, out, word))
                    return false;
            } else if (!ChainSegmentWord(mol, segment, prev, nextAtom, word) ||
                       !ReadEndWord(word, j + 1 < ends[i].size() && segments[static_cast<size_t>(ends[i][j + 1])].ring,
                                    j + 1 == ends[i].size())) {
                return false;
            }
            // The double bonds within the piece or to the next one are its word's.
            std::string descriptor;
            for (const auto& [b, code] : descriptors) {
                const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
                const bool toCentre = azine && j == 0 && (b == centreBonds[0] || b == centreBonds[1]);
                if (!toCentre && !(segment.core.IsMem(a1) && (segment.core.IsMem(a2) || after.IsMem(a2))) &&
                    !(segment.core.IsMem(a2) && (segment.core.IsMem(a1) || after.IsMem(a1))))
                    continue;
                if (toCentre && !segment.core.IsMem(a1) && !segment.core.IsMem(a2))
                    continue;
                ++endBonds;
                if (code == vrCIPBondTypes::None)
                    continue;
                if (!descriptor.empty())
                    return false;
                descriptor = "(" + GetBondStereoString(code) + ")";
                endCites = true;
            }
            if (endCites && endBonds > 1)
                return false;
            if (!descriptor.empty())
                text += (text.empty() || text.back() == '(' || text.back() == '-' ? "" : "-") + descriptor + "-";
            AppendLinkWord(text, word);
            before = segment.core;
        }
        if (i > 0 && text != endText)
            return false;
        endText = text;
    }
    // An end of one substituted ring takes the multiplier's marks alone: "bis(2-chloro-4,1-phenylene)".
    if (endText.size() > 2 && endText.front() == '(' && endText.back() == ')') {
        int depth = 0;
        size_t close = 0;
        for (size_t k = 0; k < endText.size() && close == 0; ++k) {
            depth += endText[k] == '(' ? 1 : endText[k] == ')' ? -1 : 0;
            if (depth == 0)
                close = k;
        }
        if (close == endText.size() - 1)
            endText = endText.substr(1, endText.size() - 2);
    }
    linkerName = Enclosed(centreWord + GetKisMultiplicityPrefix(static_cast<int>(count)) + "(" + endText + ")");
    return true;
}

// The marker: a halogen the units do not hold, so that its prefix is cited once.
int MarkerElement(const vrMolecule& mol, const vrSet& piece)
{
    for (int element : {53, 35, 9, 17}) {
        bool held = false;
        for (int a = piece.NextMem(-1); a >= 0 && !held; a = piece.NextMem(a))
            held = ElementOf(mol, a) == element;
        if (!held)
            return element;
    }
    return 0;
}

// The unit with the marker in place of the linking group.
std::unique_ptr<vrMolecule> MarkedCopy(const vrMolecule& mol, const MultipliedLayout& layout, size_t i, int marker,
                                       std::vector<int>* molToCopy)
{
    vrSet kept = layout.pieces[i];
    if (layout.amineUnits)
        return SNChangedCopy(mol, kept, {}, molToCopy);
    kept.SetMem(layout.linkAtoms[i]);
    return SNChangedCopy(mol, kept, {{layout.linkAtoms[i], marker}}, molToCopy);
}

bool HasIndicatedHydrogen(const std::string& name)
{
    for (size_t i = 1; i < name.size(); ++i)
        if (name[i] == 'H' && (std::isdigit(static_cast<unsigned char>(name[i - 1])) || name[i - 1] == '\''))
            return true;
    return false;
}

// Hydro prefixes ("tetrahydro"), not the hydroxy or hydroperoxy groups that share the letters.
bool HasHydroPrefix(const std::string& name)
{
    for (size_t at = name.find("hydro"); at != std::string::npos; at = name.find("hydro", at + 1))
        if (name.compare(at, 7, "hydroxy") != 0 && name.compare(at, 11, "hydroperoxy") != 0)
            return true;
    return false;
}

// Takes "<locant>-iodo" out of the unit's name; false when the marker is not cited once so.
bool RemoveMarker(std::string& name, const std::string& word, const std::string& locant)
{
    const size_t at = name.find(word);
    if (at == std::string::npos || name.find(word, at + 1) != std::string::npos)
        return false;
    const size_t after = at + word.size();
    if (at == 0) {
        name.erase(0, after);
        return !name.empty() && name[0] != '-';
    }
    const std::string cited = locant + "-";
    if (at < cited.size() || name.compare(at - cited.size(), cited.size(), cited) != 0)
        return false;
    size_t from = at - cited.size();
    if (from > 0) {
        // Another prefix in front: "4-chloro-1-iodo-2-methyl", "4-chloro-1-iodobenzene".
        if (name[from - 1] != '-')
            return false;
        --from;
        name.erase(from, after - from);
        return true;
    }
    const size_t end = after < name.size() && name[after] == '-' ? after + 1 : after;
    name.erase(0, end);
    return !name.empty();
}

std::string Enclosed(const std::string& text)
{
    const int mark = GetEnclosingMarkType(text);
    return std::string(ENCLOSING_MARK::GetOpen(mark)) + text + ENCLOSING_MARK::GetClose(mark);
}

// A ring unit linked at the nitrogen of its one principal amine or carboxamide, named without the
// link (no marker word): the unit's name as it stands, its locant <i>N</i> (the ring's numbering
// is the group's own, which the nitrogen's groups do not change).
bool NameAmineNitrogenUnit(const SNParentHydride& parent, const std::string& plainName, const vrMolecule& unit,
                           int linked, const std::string& markerWord, std::string& unitName, std::string& locant,
                           bool& substituted, int& baseType, int& primeStep, int& principalKind, int& principalCount,
                           std::vector<std::string>* atomLocants)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    const int kind = group ? group->GetBaseType() : baseTypeNone;
    if (!markerWord.empty() || (kind != baseTypeAmine && kind != baseTypeCarboxylicAmide) ||
        group->GetNumMatches() != 1 || ElementOf(unit, linked) != 7 || HasIndicatedHydrogen(plainName) ||
        plainName.find('\'') != std::string::npos || parent.IsRingAssembly())
        return false;
    bool onNitrogen = false;
    for (const vrSet& match : group->GetMatches())
        onNitrogen = onNitrogen || match.IsMem(linked);
    if (!onNitrogen)
        return false;
    unitName = plainName;
    locant = "<i>N</i>";
    if (atomLocants) {
        atomLocants->assign(static_cast<size_t>(unit.GetNA()), std::string());
        const vrSet& atoms = parent.GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0 && a < unit.GetNA(); a = atoms.NextMem(a))
            (*atomLocants)[static_cast<size_t>(a)] = parent.GetAtomLocant(a).Get();
    }
    baseType = parent.GetBaseType();
    primeStep = 1;
    principalKind = kind;
    principalCount = 1;
    substituted = unitName.find_first_of("-(") != std::string::npos;
    // An amide's name cites its group's locant ("pyridine-3-carboxamide"): it is substituted only
    // by prefixes of its ring or its nitrogen ("di(pyridine-3-carboxamide)", "bis(4-fluorobenzamide)").
    if (kind == baseTypeCarboxylicAmide) {
        int prefixes = 0;
        for (const auto& [atom, list] : parent.GetSubstituents())
            prefixes += static_cast<int>(list.size());
        substituted = prefixes > 0 || group->HasSubstituents();
    }
    return true;
}

// Whether the name opens with its parent's descriptors ("(<i>R</i>)-", "(2<i>S</i>,3<i>E</i>)-"),
// not with a bracketed prefix.
bool StartsWithDescriptors(const std::string& name)
{
    if (name.empty() || name[0] != '(')
        return false;
    const size_t close = name.find(')');
    if (close == std::string::npos || close + 1 >= name.size() || name[close + 1] != '-')
        return false;
    std::string inner = name.substr(1, close - 1);
    for (const char* tag : {"<i>", "</i>"})
        for (size_t at = inner.find(tag); at != std::string::npos; at = inner.find(tag))
            inner.erase(at, std::strlen(tag));
    return !inner.empty() && inner.find_first_not_of("0123456789abcdefgh',RSEZrs") == std::string::npos &&
        inner.find_first_of("RSEZrs") != std::string::npos;
}

// The multiplied unit's name without the marker, the linked atom's locant and whether the unit
// carries prefixes; false where the copy cannot stand for the multiplied parent.
bool NameUnit(const vrMolecule& unit, int linked, const std::string& markerWord, std::string& unitName,
              std::string& locant, bool& substituted, int& baseType, int& primeStep, int& principalKind,
              int& principalCount, std::vector<std::string>* atomLocants = nullptr, bool decideOnly = false,
              bool chainUnits = false, bool innerStereo = false)
{
    // The locants of the parent's atoms in the copy's numbers, for the units' descriptors.
    auto keepLocants = [&](const SNParentHydride& parent) {
        if (!atomLocants)
            return;
        atomLocants->assign(static_cast<size_t>(unit.GetNA()), std::string());
        const vrSet& atoms = parent.GetChainAtoms();
        for (int a = atoms.NextMem(-1); a >= 0 && a < unit.GetNA(); a = atoms.NextMem(a))
            (*atomLocants)[static_cast<size_t>(a)] = parent.GetAtomLocant(a).Get();
    };
    principalKind = baseTypeNone;
    principalCount = 0;
    // Even a lone descriptor of the unit stands in its words, not in front of its name.
    std::optional<SNAcylCopyEmbedsStereo> embeds;
    if (innerStereo)
        embeds.emplace(&unit);
    SNNamedObject plain(unit, &unit, nullptr);
    SNRefuseUnsupported(plain);
    // A unit's descriptors may stand only in the words of its prefixes, which every copy repeats
    // ("bis(4-((<i>E</i>)-phenyldiazenyl)phenol)"); those in front of the unit's name would need
    // the copies' primes.
    const bool stereo = SNHasStereoDescriptors(plain);
    if (stereo && (!innerStereo || atomLocants))
        return false;
    // Where every unit's word cites its own, the copy's marker in front of its name stays in
    // that word ("bis((<i>E</i>)-5-(phenylimino)-1,2,4-dithiazolidin-3-one)").
    const auto frontFree = [&](bool named) {
        return named && (!stereo || innerStereo || !StartsWithDescriptors(unitName));
    };
    const std::string plainName = plain.GetStructureName(false, nullptr, nullptr, nullptr);
    const SNParentHydride& plainParent = plain.GetParentBaseChain();
    if ((plainParent.IsRing() || chainUnits) && !plainParent.GetChainAtoms().IsMem(linked))
        return frontFree(NameAmineNitrogenUnit(plainParent, plainName, unit, linked, markerWord, unitName, locant,
                                               substituted, baseType, primeStep, principalKind, principalCount,
                                               atomLocants));
    if (!plainParent.IsRing())
        return false;
    // Indicated hydrogen and unsaturation other than that of a mancude ring would rank before
    // the link; assemblies prime their locants.
    // A carbocycle's own double bonds are the exception: they rank before the link, which is a
    // prefix of the unit, not a free valence of it ("3,3'-oxydi(cyclopent-1-ene)").
    const bool unsaturatedCarbocycle = plainParent.GetBaseType() == baseTypeHydrocarbon &&
        !plainParent.IsRingAssembly() && !plainParent.GetUnsaturatedBonds().empty();
    if (!plainParent.IsBenzene() && plainParent.GetBaseType() != baseTypeFusedRing &&
        plainParent.GetBaseType() != baseTypeHeteroMonocycle && !plainParent.GetUnsaturatedBonds().empty() &&
        !unsaturatedCarbocycle)
        return false;
    // Hydro prefixes rank with the double bonds, before the link ("1,2,3,4-tetrahydronaphthalene"
    // linked at 5).
    const bool hydro = HasHydroPrefix(plainName);
    if (HasIndicatedHydrogen(plainName))
        return false;
    // An assembly of benzene rings is multiplied with its own primes: the first copy's locant
    // as the assembly numbers it, and each further copy takes as many more primes as the
    // assembly has rings ("2,2''-oxydi(1,1'-biphenyl)", "2',2''''-sulfonyldi(1,1':4',1''-
    // terphenyl)"). Only the bare assembly is named so.
    primeStep = 1;
    if (plainParent.IsRingAssembly()) {
        int prefixes = 0;
        for (const auto& [atom, list] : plainParent.GetSubstituents())
            prefixes += static_cast<int>(list.size());
        if (!plainParent.IsBenzeneAssembly() || plainParent.GetPrincipalGroup() || prefixes != 1 || hydro)
            return false;
        baseType = plainParent.GetBaseType();
        substituted = false;
        primeStep = plainParent.GetNumRingAssemblyBlocks();
        unitName = plainName;
        locant = plainParent.GetAtomLocant(linked).Get();
        keepLocants(plainParent);
        return frontFree(primeStep >= 2 && RemoveMarker(unitName, markerWord, locant));
    }
    if (plainName.find('\'') != std::string::npos)
        return false;
    baseType = plainParent.GetBaseType();
    const vrSet& ring = plainParent.GetChainAtoms();
    bool heteroatoms = false;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        heteroatoms = heteroatoms || ElementOf(unit, a) != 6;
    const SNPrincipalGroup* group = plainParent.GetPrincipalGroup();
    if (const auto* functional = dynamic_cast<const SNFunctionalGroup*>(group)) {
        principalKind = functional->GetBaseType();
        principalCount = functional->GetNumMatches();
    }
    bool groupOnLink = true;
    if (group)
        for (int m = 0; m < group->GetNumMatches(); ++m)
            groupOnLink = groupOnLink && group->GetMatchParentAtom(m) == linked;
    int prefixes = 0;
    for (const auto& [atom, list] : plainParent.GetSubstituents())
        prefixes += static_cast<int>(list.size());
    substituted = prefixes > 1 || (group && group->HasSubstituents());
    if (heteroatoms && !substituted && !hydro) {
        // Ring heteroatoms number first; with the link as the only prefix the copy's own
        // numbering gives it the lowest locant left ("3,3'-methylenedipyridine").
        unitName = plainName;
        locant = plainParent.GetAtomLocant(linked).Get();
        keepLocants(plainParent);
        return frontFree(locant.find('\'') == std::string::npos && RemoveMarker(unitName, markerWord, locant));
    }
    // Where the full-name assembly alone names the layout, the unit's decisions are taken: its
    // own numbered name is not asked.
    if (decideOnly)
        return true;
    // Otherwise the principal groups take the lowest locants, then the link, as a free valence
    // would, and the prefixes only after it ("2,2'-methylenebis(4-chlorophenol)",
    // "1,1'-disulfanediylbis(2,5-dichlorobenzene)", "3,3'-methylenebis(6-chloropyridine)").
    SNNamedObject piece(unit, &unit, nullptr);
    vrSetArray low;
    vrSet principal, link;
    if (group && !groupOnLink)
        for (int m = 0; m < group->GetNumMatches(); ++m)
            principal.SetMem(group->GetMatchParentAtom(m));
    link.SetMem(linked);
    if (principal.Count() > 0)
        low.Insert(0, principal);
    if (unsaturatedCarbocycle) {
        vrSet ene;
        for (const auto& [order, bonds] : plainParent.GetUnsaturatedBonds())
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
                ene.SetMem(unit.GetBond(b)->GetAtom1());
                ene.SetMem(unit.GetBond(b)->GetAtom2());
            }
        low.Insert(low.Count(), ene);
    }
    // A fused system's hydro positions, as the unit's own parent assigned them (indicated
    // hydrogen was ruled out above).
    if (const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&plainParent);
        fused && hydro && plainParent.GetBaseType() == baseTypeFusedRing) {
        if (const vrSet saturated = fused->GetHydroAtoms(); saturated.Count() > 0)
            low.Insert(low.Count(), saturated);
    }
    low.Insert(low.Count(), link);
    unitName = piece.GetStructureName(false, &low, nullptr, nullptr);
    const SNParentHydride& parent = piece.GetParentBaseChain();
    if (!parent.GetChainAtoms().IsMem(linked))
        return false;
    locant = parent.GetAtomLocant(linked).Get();
    keepLocants(parent);
    return frontFree(locant.find('\'') == std::string::npos && RemoveMarker(unitName, markerWord, locant));
}

// Two or more double bonds of the linking group, the molecule's only stereo elements given or
// open: the linking group's own name cites them at its own locants
// ("1,1'-((1<i>Z</i>,3<i>Z</i>)-buta-1,3-diene-1,4-diyl)dibenzene"), as every substituent cites
// its descriptors where there are several; in front of the whole name they would have no locants
// to stand at. Unlike ones too: the units stay alike, and the link's numbering, which its own
// constitution leaves open, gives Z the lower locant
// ("1,1'-((1<i>Z</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)dibenzene").
bool LinkerHoldsTheBondDescriptors(const vrMolecule& mol, const vrSet& linker, vrStereoCIP& cip)
{
    // A centre drawn without configuration takes no descriptor, on a unit (the ring carbons of
    // "2,2'-(...bis(...-(<i>E</i>)-azanylylidenemethanylylidene))di(cyclohexan-1-one)") or on
    // the link ("bicyclo[2.2.2]octane-2,3-diylbis(4,1-phenylene-(<i>E</i>)-diazene-2,1-diyl)").
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true); code != vrCIPAtomTypes::None &&
            code != vrCIPAtomTypes::Undetermined && code != vrCIPAtomTypes::UnspecifiedEven &&
            code != vrCIPAtomTypes::UnspecifiedOdd)
            return false;
    int bonds = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        if (!SNBondTakesDescriptor(mol, b))
            continue;
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding)
            return false;
        if (code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z)
            continue;
        if (!linker.IsMem(mol.GetBond(b)->GetAtom1()) || !linker.IsMem(mol.GetBond(b)->GetAtom2()))
            return false;
        ++bonds;
    }
    return bonds >= 2;
}

// The descriptor of a lone stereo element of the linking group, cited in front of the whole name
// ("(<i>E</i>)-"); false when some other element has or may have one. `linkerBonds` tells
// double bonds of the linking group, which its own name cites (false without it). The elements
// of `unitAtoms`, where given, are the units' words' to cite.
bool LinkerStereo(const vrMolecule& mol, const vrSet& linker, std::string& text, bool* citedByLinker = nullptr,
                  bool* linkerBonds = nullptr, const vrSet* unitAtoms = nullptr)
{
    SNNamedObject root(mol, &mol, nullptr);
    text.clear();
    if (!SNHasStereoDescriptors(root))
        return true;
    const auto unitsCite = [&](int a, int b) { return unitAtoms && unitAtoms->IsMem(a) && unitAtoms->IsMem(b); };
    if (LinkerHoldsTheBondDescriptors(mol, linker, root.GetOrigCIP())) {
        if (linkerBonds)
            *linkerBonds = true;
        return linkerBonds != nullptr;
    }
    // The units' words cite theirs: only the linking group's are counted below.
    if (!unitAtoms && SNEmbedsStereo(root)) {
        // Centres all on the linking group's atoms (no double bond) may be cited by its own
        // groups' names ("disulfanediylbis((<i>S</i>)-propane-2,1-diyl)"), named again from the
        // molecule under its stereo guard.
        if (!citedByLinker)
            return false;
        vrStereoCIP& cip = root.GetOrigCIP();
        for (int a = 0; a < mol.GetNA(); ++a)
            if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
                code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s && !linker.IsMem(a))
                return false;
        for (int b = 0; b < mol.GetNB(); ++b)
            if (const vrCIPBondType code = cip.GetBondStereo(b, true);
                (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) && SNBondTakesDescriptor(mol, b))
                return false;
        *citedByLinker = true;
        return true;
    }
    vrStereoCIP& cip = root.GetOrigCIP();
    int cited = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        if (code < vrCIPAtomTypes::R || code > vrCIPAtomTypes::s || unitsCite(a, a))
            continue;
        if (!linker.IsMem(a))
            return false;
        text = GetAtomStereoString(code);
        ++cited;
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b) ||
            unitsCite(mol.GetBond(b)->GetAtom1(), mol.GetBond(b)->GetAtom2()))
            continue;
        if (!linker.IsMem(mol.GetBond(b)->GetAtom1()) || !linker.IsMem(mol.GetBond(b)->GetAtom2()))
            return false;
        text = GetBondStereoString(code);
        ++cited;
    }
    if (unitAtoms && cited == 0) {
        text.clear();
        return true;
    }
    if (cited != 1)
        return false;
    text = "(" + text + ")-";
    return true;
}

// Each alike end of a composite linking group holding one of its double bonds, all with the same
// descriptor and no other stereo element in the molecule: the ends cite it in front of their word
// ("1,4-phenylenebis((<i>Z</i>)-diazene-2,1-diyl)"), which keeps it with its bond. 1 when cited,
// 2 when an azine's unlike bonds are cited by the whole linking group, else 0 and the other
// descriptor roads decide.
int CiteLinkerEndBonds(const vrMolecule& mol, const MultipliedLayout& layout, std::string& linkerName)
{
    const std::string multiplier = GetKisMultiplicityPrefix(static_cast<int>(layout.pieces.size())) + "(";
    const size_t at = linkerName.rfind(multiplier);
    if (at == std::string::npos)
        return 0;
    const size_t end = at + multiplier.size();
    std::string rest = linkerName.substr(end);
    while (!rest.empty() && rest.back() == ')')
        rest.pop_back();
    // Only the ends whose word holds the whole double bond: the ring centre's N=N and N=CH links
    // and the azine's methylidene ends; and the CH= ends by their double bonds to the units.
    const bool azine = linkerName == Enclosed("hydrazine-1,2-diylidenebis(methanylylidene)");
    const bool ylidene = layout.ylideneEnds && rest == "methanylylidene";
    // CH ends double-bonded to a ring of the link hold those bonds in their word too
    // ("(2-oxocyclopentane-1,3-diylidene)bis((<i>E</i>)-methanylylidene)").
    const bool ringYlidene = !azine && !ylidene && rest == "methanylylidene" && layout.ringCentre.Count() == 0;
    if (rest != "diazene-2,1-diyl" && rest != "azanylylidenemethanylylidene" &&
        !((azine || ylidene || ringYlidene) && rest == "methanylylidene"))
        return 0;
    if (!azine && !ylidene && !ringYlidene && layout.ringCentre.Count() == 0)
        return 0;
    const auto ringYlideneBond = [&](int a1, int a2) {
        for (int e : layout.linkAtoms)
            if (a1 == e || a2 == e) {
                const int other = a1 == e ? a2 : a1;
                return layout.linker.IsMem(other) && vrIsAtomInRing(mol, other);
            }
        return false;
    };
    const auto endBond = [&](int a1, int a2) {
        for (size_t i = 0; i < layout.linkAtoms.size(); ++i)
            if ((a1 == layout.linkAtoms[i] && a2 == layout.unitAtoms[i]) ||
                (a2 == layout.linkAtoms[i] && a1 == layout.unitAtoms[i]))
                return true;
        return false;
    };
    SNNamedObject root(mol, &mol, nullptr);
    if (!SNHasStereoDescriptors(root))
        return 0;
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            return 0;
    int bonds = 0;
    bool unlike = false;
    vrCIPBondType first = vrCIPBondTypes::E;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b))
            continue;
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (ylidene           ? !endBond(a1, a2)
                : ringYlidene ? !ringYlideneBond(a1, a2)
                              : !layout.linker.IsMem(a1) || !layout.linker.IsMem(a2) ||
                    (layout.ringCentre.IsMem(a1) && layout.ringCentre.IsMem(a2)))
            return 0;
        if (bonds++ == 0)
            first = code;
        else if (code != first)
            unlike = true;
    }
    if (static_cast<size_t>(bonds) != layout.pieces.size())
        return 0;
    if (unlike) {
        // An azine's two C=N bonds that differ: cited by the hydrazine at its nitrogens' locants,
        // Z at 1 ("((1<i>Z</i>,2<i>E</i>)-hydrazine-1,2-diylidenebis(methanylylidene))"), either
        // end taking either where the molecule drawn flat exchanges the units.
        if (!azine || bonds != 2)
            return 0;
        linkerName.insert(
            1, "(1" + GetBondStereoString(vrCIPBondTypes::Z) + ",2" + GetBondStereoString(vrCIPBondTypes::E) + ")-");
        return 2;
    }
    linkerName.insert(end, "(" + GetBondStereoString(first) + ")-");
    return 1;
}

// Units cited with heteroatom locants, benzo names of fused rings and generated monocycle
// names take "bis", which keeps "bis(1,3-thiazole)" from reading as a dithiazole ring.
bool UnitTakesBis(const std::string& unitName, int baseType)
{
    if (std::isdigit(static_cast<unsigned char>(unitName[0])) ||
        (baseType == baseTypeFusedRing && unitName.rfind("benzo", 0) == 0))
        return true;
    return baseType == baseTypeHeteroMonocycle && !SNHasRetainedMonocycleStem(unitName);
}

// The atom's bonds that are single, hydrogens counted (an amine nitrogen has only these).
int HydrogenAndSingleBondCount(const vrMolecule& mol, int a)
{
    int count = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        count += SNBondOrder(mol, vrBatch(mol, a, k)) == 1 ? 1 : 0;
    return count;
}

// A carbon between a double-bonded nitrogen and a double-bonded oxygen or sulfur: N=C=O, N=C=S.
bool IsoCyanateCarbon(const vrMolecule& mol, int c)
{
    bool nitrogen = false, chalcogen = false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (SNBondOrder(mol, vrBatch(mol, c, k)) != 2)
            return false;
        nitrogen = nitrogen || (ElementOf(mol, x) == 7 && vrNatch(mol, x) == 2);
        chalcogen = chalcogen || ((ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16) && vrNatch(mol, x) == 1);
    }
    return nitrogen && chalcogen;
}

// A quick test before the unit is named: whether it holds an atom of a group that could outrank
// the link's groups of kind `junior` (an oxo or cyano carbon, an oxo sulfur or phosphorus, below
// the alcohols a hydroxy oxygen and below the amines an amine nitrogen).
bool MayHoldSeniorGroup(const vrMolecule& mol, const vrSet& piece, int junior)
{
    for (int a = piece.NextMem(-1); a >= 0; a = piece.NextMem(a)) {
        const int e = ElementOf(mol, a);
        // A cation ("pyridin-1-ium") outranks a group of the link's; a nitro group's is none.
        if (junior != baseTypeNone && junior > baseTypeIminium && mol.GetAtom(a)->GetCharge() > 0 &&
            (e == 7 || e == 8 || e == 16) && !NitroNitrogen(mol, a))
            return true;
        if (e == 7 && junior > baseTypeAmine && !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() == 0 &&
            vrValence(mol, a) == 3 && vrNatch(mol, a) == HydrogenAndSingleBondCount(mol, a))
            return true;
        if (e != 6 && e != 16 && e != 15 && e != 8)
            continue;
        // An isocyanate or isothiocyanate carbon is a prefix only ("isocyanato").
        if (e == 6 && vrNatch(mol, a) == 2 && IsoCyanateCarbon(mol, a))
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if ((e == 6 && order == 2 && (ElementOf(mol, x) == 8 || ElementOf(mol, x) == 16)) ||
                (e == 6 && order == 3 && ElementOf(mol, x) == 7) ||
                ((e == 16 || e == 15) && order == 2 && ElementOf(mol, x) == 8))
                return true;
        }
        if (e == 8 && junior > baseTypeAlcohol && vrNatch(mol, a) == 1 && vrValence(mol, a) == 2 &&
            SNBondOrder(mol, vrBatch(mol, a, 0)) == 1 && mol.GetAtom(a)->GetCharge() == 0)
            return true;
    }
    return false;
}

// The hydroxy oxygens on the linking group's carbons.
int LinkerHydroxyCount(const vrMolecule& mol, const vrSet& linker)
{
    int count = 0;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        count += ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && vrValence(mol, a) == 2 &&
                mol.GetAtom(a)->GetCharge() == 0 && ElementOf(mol, vrAatch(mol, a, 0)) == 6 &&
                SNBondOrder(mol, vrBatch(mol, a, 0)) == 1
            ? 1
            : 0;
    return count;
}

// The amine nitrogens of the linking group: neutral, outside rings, on single bonds only.
int LinkerAmineCount(const vrMolecule& mol, const vrSet& linker)
{
    int count = 0;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        count += ElementOf(mol, a) == 7 && !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetCharge() == 0 &&
                vrValence(mol, a) == 3 && vrNatch(mol, a) == HydrogenAndSingleBondCount(mol, a)
            ? 1
            : 0;
    return count;
}

// Whether every hydroxy (element 8) or amine (element 7) group of the linking group counted
// above is a terminal group on a carbon outside rings: the link's parent for them is a chain,
// which the units' rings outrank where they hold as many.
bool LinkerGroupsOnChainCarbons(const vrMolecule& mol, const vrSet& linker, int element)
{
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
        const bool counted =
            element == 8 ? LinkerHydroxyCount(mol, vrMakeSet(a)) == 1 : LinkerAmineCount(mol, vrMakeSet(a)) == 1;
        if (!counted)
            continue;
        if (snatoms::HeavyNeighbourCount(mol, a) != 1)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int c = vrAatch(mol, a, k);
                ElementOf(mol, c) != 1 && (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c)))
                return false;
    }
    return true;
}

// The oxo groups on the linking group's carbons.
int LinkerOxoCount(const vrMolecule& mol, const vrSet& linker)
{
    int count = 0;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        count += ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && mol.GetAtom(a)->GetCharge() == 0 &&
                ElementOf(mol, vrAatch(mol, a, 0)) == 6 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2
            ? 1
            : 0;
    return count;
}

// Units on several atoms of a linking group that has no name with them all ("benzyl trityl
// ether"): the atom that holds the most of them, alone, keeps its units multiplied, and the other
// units, plain benzene rings that cannot outrank them, join the linking group as its prefixes
// ("[(benzyloxy)methanetriyl]"). False where no one atom holds the most.
bool GatherUnitsOnOneLinkAtom(const vrMolecule& mol, MultipliedLayout& layout)
{
    std::map<int, int> perAtom;
    for (int a : layout.linkAtoms)
        ++perAtom[a];
    int best = -1, most = 0;
    bool tie = false;
    for (const auto& [atom, units] : perAtom) {
        tie = units == most ? true : units > most ? false : tie;
        if (units > most) {
            most = units;
            best = atom;
        }
    }
    if (perAtom.size() < 2 || most < 2 || tie)
        return false;
    MultipliedLayout kept;
    kept.linker = layout.linker;
    kept.hydroxyOnLoneUnit = layout.hydroxyOnLoneUnit;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        if (layout.linkAtoms[i] == best) {
            kept.linkAtoms.push_back(layout.linkAtoms[i]);
            kept.unitAtoms.push_back(layout.unitAtoms[i]);
            kept.pieces.push_back(layout.pieces[i]);
        } else if (IsBenzenePiece(mol, layout.pieces[i], true)) {
            kept.linker += layout.pieces[i];
        } else {
            return false;
        }
    }
    layout = kept;
    return true;
}

// The name of the layout's units multiplied on its linking group; `linkerUnnamed` tells a
// linking group that has no name with these units.
// The molecule as a multiplied parent: the first unit's ring system is the base chain, the
// other units' ring systems its duplicate chains.
class SNMultipliedLayoutUnits : public SNNamedObject {
public:
    // Only to be `named`, the units carry the molecule's principal groups and are numbered, the
    // `linked` atoms first.
    // `pairs` holds, for each unit after the first, its atoms beside their partners on the first
    // where the molecule's symmetry does not exchange the units.
    SNMultipliedLayoutUnits(const vrMolecule& mol, std::vector<vrSet> units, const vrSet* linked = nullptr,
                            std::vector<std::vector<std::pair<int, int>>> pairs = {})
        : SNNamedObject(mol, &mol, nullptr)
        , m_units(std::move(units))
        , m_named(linked != nullptr)
        , m_linked(linked ? *linked : vrSet())
        , m_pairs(std::move(pairs))
    {
        // Kept for a numbering done again (a saturated ring's), which ranks them before the prefixes.
        if (linked)
            m_lowLocantAtomSets.Insert(0, *linked);
    }
    // The ring systems and their assemblies, for the units' parent rings.
    using SNNamedObject::GetLongestAlternatingChains;
    using SNNamedObject::GetMonocycles;
    using SNNamedObject::JoinRingAssemblies;
    void Initialize() override
    {
        if (IsInitialized())
            return;
        SNNamedObject::Initialize();
        if (m_named)
            OptimizeLocants();
    }

protected:
    bool TakesTrivialNames() const override { return false; }
    // The units' ring heteroatoms and principal groups take the lowest locants first, then a
    // carbocycle's double bonds or a fused system's hydro prefixes, then the atoms bonded to the
    // linking group, which are prefix positions of the units, then the other prefixes
    // ("3,3'-oxydi(cyclopent-1-ene)", "5,5'-oxybis(1,2,3,4-tetrahydronaphthalene)").
    void OptimizeLocants() override
    {
        if (m_linked.Count() > 0) {
            FindLowestHeteroatomLocants();
            FindLowestPrincipalLocants(GetParentBaseChain());
            if (const SNParentHydride& parent = GetParentBaseChain(); parent.IsRing() && !parent.IsRingAssembly() &&
                (parent.GetBaseType() == baseTypeHydrocarbon || parent.GetBaseType() == baseTypeFusedRing ||
                 parent.GetBaseType() == baseTypeBridgedFusedRing))
                FindLowestUnsaturationLocants();
            std::map<int, int> counts;
            for (int a = m_linked.NextMem(-1); a >= 0; a = m_linked.NextMem(a))
                counts[a] = 1;
            GetParentBaseChain().FindLowestAtomLocants(counts, false);
        }
        SNNamedObject::OptimizeLocants();
    }
    SNParentHydride* ChooseBaseChain() override
    {
        bool principal = false;
        if (m_named) {
            SNNamedObjectFinder finder(this, false);
            principal = ChoosePrincipalKind(finder);
            // Units without principal groups are asked of no finder: its chain search over the
            // whole molecule costs more than the units it would give.
            if (SNParentHydride* own = principal ? FindersUnits(finder) : nullptr)
                return own;
        }
        SNParentHydride* parent = MakeParentHydride(this, m_units.front(), baseTypeNone);
        if (principal)
            AttachPrincipalGroup(*parent);
        const vrSymmetry* symmetry = GetMolecule().GetSymmetry(8192, 0);
        for (size_t i = 1; i < m_units.size(); ++i) {
            SNParentHydride* unit = MakeParentHydride(this, m_units[i], baseTypeNone);
            if (principal)
                AttachPrincipalGroup(*unit);
            if (i - 1 < m_pairs.size())
                parent->AddDuplicateChain(unit, m_pairs[i - 1]);
            else if (symmetry)
                parent->AddDuplicateChain(unit, *symmetry);
            else
                parent->AddDuplicateChain(unit, std::vector<std::pair<int, int>>{});
        }
        return parent;
    }

private:
    // The base-group finder's multiplied parent where it is these units, the first of them in
    // front, with the copies it paired: its own object, each unit's principal group attached
    // again as the units are named. Null where it chooses otherwise or refuses.
    SNParentHydride* FindersUnits(SNNamedObjectFinder& finder)
    {
        // Where the molecule's symmetry does not exchange the units, their atoms are paired
        // across the link as the layout pairs them.
        if (!m_pairs.empty())
            return nullptr;
        std::unique_ptr<SNParentHydride> found = finder.IdentifyBaseGroupChoiceOrNone();
        if (!found || found->GetDuplicateChains().size() + 1 != m_units.size() ||
            !(found->GetChainAtoms() == m_units.front()))
            return nullptr;
        std::vector<vrSet> copies(m_units.begin() + 1, m_units.end());
        for (const SNParentHydride* copy : found->GetDuplicateChains()) {
            const auto at = std::find(copies.begin(), copies.end(), copy->GetChainAtoms());
            if (at == copies.end())
                return nullptr;
            copies.erase(at);
        }
        AttachPrincipalGroupsToUnits(*found);
        return found.release();
    }

    std::vector<vrSet> m_units;
    bool m_named;
    vrSet m_linked;
    std::vector<std::vector<std::pair<int, int>>> m_pairs;
};

// Each unit's ring system, reached from its linked atom.
std::vector<vrSet> LayoutUnitRings(const vrMolecule& mol, const MultipliedLayout& layout)
{
    vrSet rings;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (vrIsAtomInRing(mol, a))
            rings.SetMem(a);
    vrSet all;
    if (mol.GetNA() > 0)
        all.FillRange(0, mol.GetNA() - 1);
    std::vector<vrSet> units;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const int start = layout.unitAtoms[i];
        // A chain amide unit: its acid's carbons and its nitrogen.
        if (layout.chainUnits) {
            vrSet unit = vrMakeSet(start);
            const vrSet acyl = vrAlpha_AA(mol, start) & layout.pieces[i] & SNCarboxamideCarbons(mol);
            if (acyl.Count() == 1) {
                const vrSet acid = vrPath_AA(mol, acyl.NextMem(-1), vrMakeSet(start));
                for (int a = acid.NextMem(-1); a >= 0; a = acid.NextMem(a))
                    if (ElementOf(mol, a) == 6)
                        unit.SetMem(a);
            }
            units.push_back(unit);
            continue;
        }
        // An amide unit's ring is the one its acyl carbon stands on.
        int from = start;
        if (layout.amideUnits)
            for (int k = 0; k < vrNatch(mol, start); ++k)
                if (const int c = vrAatch(mol, start, k); layout.pieces[i].IsMem(c) && ElementOf(mol, c) == 6)
                    for (int j = 0; j < vrNatch(mol, c); ++j)
                        if (vrIsAtomInRing(mol, vrAatch(mol, c, j)) && layout.pieces[i].IsMem(vrAatch(mol, c, j)))
                            from = vrAatch(mol, c, j);
        units.push_back(vrPath_AA(mol, from, all - (layout.pieces[i] & rings)) + vrMakeSet(start));
    }
    return units;
}

// Whether the structure is symmetric about its linking group, taken as a multiplied parent.
bool LayoutIsMultiplicative(const vrMolecule& mol, const MultipliedLayout& layout)
{
    // The proof files no principal groups: an amide unit's acyl carbon joins its unit, else it is
    // a carbonyl prefix on the unit's ring and nitrogen, which reads as a second link wherever
    // the ring atom is numbered before the nitrogen.
    std::vector<vrSet> units = LayoutUnitRings(mol, layout);
    if (layout.amideUnits && !layout.chainUnits)
        for (size_t i = 0; i < units.size(); ++i)
            units[i] += vrAlpha_AA(mol, layout.unitAtoms[i]) & layout.pieces[i] &
                vrAlpha_AA(mol, units[i] - vrMakeSet(layout.unitAtoms[i]));
    SNMultipliedLayoutUnits multiplied(mol, std::move(units));
    if (!multiplied.IsMultipliedParentProved())
        return false;
    // Where the multiply attached linking group meets the units (a one-atom group gives one of
    // its atoms' bonds): unit atoms of the layout, by single bonds.
    std::map<int, int> baseAtoms;
    multiplied.GetMultiplicativeSubstituentBaseAtoms(baseAtoms);
    return std::all_of(baseAtoms.begin(), baseAtoms.end(), [&](const std::pair<const int, int>& base) {
        return (base.second == 1 ||
                ((layout.azineLinker || layout.ylideneEnds || layout.ylideneLinks) && base.second == 2)) &&
            std::find(layout.unitAtoms.begin(), layout.unitAtoms.end(), base.first) != layout.unitAtoms.end();
    });
}

// Whether the linking group's rings are all of carbon and every unit's ring system bonded to it
// holds a ring heteroatom: heterocycles rank before carbocycles.
bool HeterocyclicUnitsOnCarbocycles(const vrMolecule& mol, const MultipliedLayout& layout)
{
    for (int a = layout.linker.NextMem(-1); a >= 0; a = layout.linker.NextMem(a))
        if (vrIsAtomInRing(mol, a) && ElementOf(mol, a) != 6)
            return false;
    for (const vrSet& unit : LayoutUnitRings(mol, layout)) {
        bool hetero = false;
        for (int a = unit.NextMem(-1); a >= 0 && !hetero; a = unit.NextMem(a))
            hetero = vrIsAtomInRing(mol, a) && ElementOf(mol, a) != 6;
        if (!hetero)
            return false;
    }
    return true;
}

// Whether every unit's ring system bonded to the linking group holds a ring nitrogen.
bool LinkedRingsHoldNitrogen(const vrMolecule& mol, const MultipliedLayout& layout)
{
    for (const vrSet& unit : LayoutUnitRings(mol, layout)) {
        bool nitrogen = false;
        for (int a = unit.NextMem(-1); a >= 0 && !nitrogen; a = unit.NextMem(a))
            nitrogen = ElementOf(mol, a) == 7 && vrIsAtomInRing(mol, a);
        if (!nitrogen)
            return false;
    }
    return true;
}

// Whether a unit's ring system joins rings by a bond outside them (a ring assembly).
bool UnitsHoldRingAssemblies(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet unit = LayoutUnitRings(mol, layout).front();
    for (int a = unit.NextMem(-1); a >= 0; a = unit.NextMem(a))
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (unit.IsMem(vrAatch(mol, a, k)) && !vrIsBondInRing(mol, vrBatch(mol, a, k)))
                return true;
    return false;
}

// What a layout's linking group is, as the full-name assembly writes it: a bivalent link of its
// own word ("oxy", "sulfonyl", "disulfanediyl", "carbonyl"), a ring named by its own numbering
// ("quinoxaline-2,3-diyl"), a chain of carbons, or another composite group.
enum class MultipliedLinkKind { bivalent, ring, carbonChain, composite };

MultipliedLinkKind ClassifyMultipliedLink(const vrMolecule& mol, const MultipliedLayout& layout)
{
    const vrSet& linker = layout.linker;
    if (layout.ringLinker && !layout.diacylLinker && layout.ringCentre.Count() == 0)
        return MultipliedLinkKind::ring;
    if (layout.diacylLinker || layout.ringCentre.Count() > 0 || layout.pieces.size() != 2)
        return MultipliedLinkKind::composite;
    bool carbons = true;
    std::vector<int> centres;
    int terminal = 0;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a)) {
        if (vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
            return MultipliedLinkKind::composite;
        carbons = carbons && ElementOf(mol, a) == 6;
        // A terminal =O, =S or =NH of the centre.
        if (vrNatch(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2) {
            ++terminal;
            continue;
        }
        centres.push_back(a);
    }
    // Every unit on the link by a single bond.
    for (size_t i = 0; i < layout.linkAtoms.size(); ++i)
        if (const int bond = SNFindBond(mol, layout.linkAtoms[i], layout.unitAtoms[i]);
            bond < 0 || SNBondOrder(mol, bond) != 1)
            return MultipliedLinkKind::composite;
    if (carbons)
        return MultipliedLinkKind::carbonChain;
    if (centres.empty() || centres.size() > 2)
        return MultipliedLinkKind::composite;
    const int element = ElementOf(mol, centres.front());
    if (centres.size() == 2 &&
        (ElementOf(mol, centres.back()) != element || (element != 16 && element != 34) || terminal > 0))
        return MultipliedLinkKind::composite;
    if (centres.size() == 1) {
        const bool chalcogen = terminal == 0 && (element == 8 || element == 16 || element == 34 || element == 7);
        const bool oxoSulfur = element == 16 && terminal >= 1;
        const bool carbonyl = element == 6 && terminal == 1;
        if (!chalcogen && !oxoSulfur && !carbonyl)
            return MultipliedLinkKind::composite;
    }
    return MultipliedLinkKind::bivalent;
}

const char* MultipliedLinkKindWord(MultipliedLinkKind kind)
{
    switch (kind) {
    case MultipliedLinkKind::bivalent:
        return "bivalent";
    case MultipliedLinkKind::ring:
        return "ring";
    case MultipliedLinkKind::carbonChain:
        return "carbon chain";
    case MultipliedLinkKind::composite:
        break;
    }
    return "composite";
}

// Each unit's parent ring: the ring system of its linked atom, which the linking group is
// substituted on, or the assembly of like rings it belongs to, named whole ("1,1'-biphenyl");
// the unit's other rings are its prefixes ("2-phenyl-1,3-dioxan-5-ol").
std::vector<vrSet> LayoutUnitParentRings(const vrMolecule& mol, const MultipliedLayout& layout)
{
    std::vector<vrSet> units = LayoutUnitRings(mol, layout);
    if (!UnitsHoldRingAssemblies(mol, layout))
        return units;
    const std::vector<vrSet> blocks = SNMultipliedLayoutUnits::GetMonocycles(mol);
    for (size_t i = 0; i < units.size(); ++i) {
        std::vector<vrSet> own;
        for (const vrSet& block : blocks)
            if (units[i].Contains(block))
                own.push_back(block);
        const int start = layout.unitAtoms[i];
        vrSet parent;
        for (const vrSet& joined : SNMultipliedLayoutUnits::JoinRingAssemblies(mol, own))
            if (joined.IsMem(start))
                parent = joined;
        units[i] = parent;
    }
    return units;
}

// Where the molecule's symmetry does not exchange the units (a link not alike end for end,
// "pyridine-2,5-diyl", "prop-1-ene-1,2-diyl"), each further unit's ring atoms beside their
// partners on the first: the orbits of a copy whose link atoms are alike markers and whose other
// link atoms are left out. Empty where the symmetry exchanges them; false where a ring atom
// has no partner.
bool PairUnitsAcrossTheLink(const vrMolecule& mol, const MultipliedLayout& layout, const std::vector<vrSet>& units,
                            std::vector<std::vector<std::pair<int, int>>>& pairs)
{
    pairs.clear();
    const vrSymmetry* symmetry = mol.GetSymmetry(8192, 0);
    const int first = layout.unitAtoms.front();
    if (symmetry && std::all_of(layout.unitAtoms.begin(), layout.unitAtoms.end(), [&](int a) {
            return symmetry->AtomsOrbitNumber(a) == symmetry->AtomsOrbitNumber(first);
        }))
        return true;
    return SNPairUnitsOnMarkedLinks(mol, layout.pieces, layout.linkAtoms, units, pairs);
}

// The layout as a multiplied parent named by the full-name assembly: the units' parent rings,
// their atoms bonded to the linking group asked the lowest locants; false where the assembly
// does not name it.
bool NameLayoutByAssembly(const vrMolecule& mol, const MultipliedLayout& layout, std::string& name)
{
    // The assembly words a phosphoryl link as the bare prefix it is elsewhere; the copies' road
    // encloses it ("4,4'-(phenylphosphoryl)dibenzoate").
    if (PhosphorylLink(mol, layout, nullptr))
        return false;
    vrSet linked;
    for (int a : layout.unitAtoms)
        linked.SetMem(a);
    try {
        std::vector<vrSet> units = LayoutUnitParentRings(mol, layout);
        std::vector<std::vector<std::pair<int, int>>> pairs;
        if (units.empty() || !PairUnitsAcrossTheLink(mol, layout, units, pairs))
            return false;
        SNMultipliedLayoutUnits multiplied(mol, std::move(units), &linked, std::move(pairs));
        if (!multiplied.IsMultipliedParentProved())
            return false;
        name = multiplied.GetStructureName(false, nullptr, nullptr, nullptr);
        return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

// The proof of a multiplied parent: false where the structure is not symmetric about the
// linking part; a failure of the proof other than the time limit is kept in `failure`.
bool ProveMultipliedParent(const vrMolecule& mol, const MultipliedLayout& layout, std::optional<SNException>& failure)
{
    try {
        return LayoutIsMultiplicative(mol, layout);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        failure = e;
        return false;
    }
}

// How the multiplier of the units opens: "bis(" for substituted units and units whose name
// begins with locants or is a benzo or generated ring name, "di(" for other names holding
// locants or hyphens, "di" alone otherwise.
struct MultipliedUnitsOpening {
    bool kis = false;
    bool enclosed = false;
};

MultipliedUnitsOpening GetMultipliedUnitsOpening(const std::string& unitName, bool substituted, int primeStep,
                                                 int baseType)
{
    // A ring's carboxamide word takes "di" and stands enclosed, whatever its ring's name:
    // "di(cyclohexanecarboxamide)" is no dicyclohexane's amide, "di(oxolane-2-carboxamide)".
    const bool carboxamide = unitName.size() > 11 && unitName.compare(unitName.size() - 11, 11, "carboxamide") == 0;
    // Ring-assembly locants are no heteroatom locants: the assembly stands enclosed after "di".
    if (substituted || (primeStep == 1 && !carboxamide && UnitTakesBis(unitName, baseType)))
        return {true, true};
    return {false, unitName.find_first_of("-0123456789") != std::string::npos || carboxamide};
}

// The pieces joined as a full name joins them: the stereo descriptors, the leading locants of
// the bridging prefix and the prefix itself, the units' multiplier with the mark it opens, the
// units' name, and the mark closed at the end, of the kind the units' name asks for.
std::string AssembleMultipliedName(const std::string& stereo, const std::string& locants, const std::string& linker,
                                   const MultipliedUnitsOpening& opening, int count, const std::string& unitName)
{
    const std::string multiplier = opening.kis ? GetKisMultiplicityPrefix(count) : GetMultiplicityPrefix(count, false);
    const int mark = opening.enclosed ? GetEnclosingMarkType(unitName) : 0;
    const std::string open = opening.enclosed ? ENCLOSING_MARK::GetOpen(mark) : "";
    const std::string close = opening.enclosed ? ENCLOSING_MARK::GetClose(mark) : "";
    // Units after a plain "di" share the class words after them: "4,4'-oxydibenzoyl dichloride".
    std::string units = unitName;
    if (!opening.enclosed)
        SNCountClassWordsForAllUnits(units, count);
    return stereo + locants + "-" + linker + multiplier + open + units + close;
}

// Whether the full-name assembly alone names the layout: a bivalent link of its own word, a ring
// link, a chain of carbons, or a composite link (a substituted carbon link, one-atom heteroatom
// ends on a carbon centre, chains on a centre, CH=N ends, a diacyl link, a nitrogen or diarsene
// link, and the links of three or more units: "methanetriyl", "(chloromethanetriyl)",
// "oxybis(methanetriyl)"), whose ring systems it takes as parents (not a branched assembly of
// rings). On these kinds it writes the copies' names (`compare_multiplied`), so that the copies
// are asked only where it refuses or the link cites descriptors of its own words. Where it
// refuses a link of many units (a benzyl group on the link is no unit:
// "((benzyloxy)methanetriyl)"), the copies find the link has no name with every unit on it and
// fewer units are tried, again by the assembly first.
bool AssemblyAloneNamesLink(const vrMolecule& mol, const MultipliedLayout& layout, bool& composite)
{
    composite = ClassifyMultipliedLink(mol, layout) == MultipliedLinkKind::composite;
    try {
        return !LayoutUnitParentRings(mol, layout).empty();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
}

// Whether the molecule's symmetry exchanges the units with their configurations (not only a
// mirror plane of a meso linking group, which the substitutive name tells apart); `flat` where
// an azine's unlike bonds are cited by the whole linking group.
bool UnitsExchangedWithConfigurations(const vrMolecule& mol, const MultipliedLayout& layout, bool flat)
{
    auto marked = [&](size_t i) {
        vrMolecule copy(flat ? *SNWithoutStereo(mol) : mol);
        for (int a = layout.pieces[i].NextMem(-1); a >= 0; a = layout.pieces[i].NextMem(a))
            copy.GetAtom(a)->SetMassNumber(200);
        copy.Modified();
        return vrGetSmilesForMolecule_Priv(&copy, nullptr, kvrSmilesCanonical);
    };
    const std::string first = marked(0);
    for (size_t i = 1; i < layout.pieces.size(); ++i)
        if (marked(i) != first)
            return false;
    return true;
}

// The descriptors of an azine's two C=N bonds, the molecule's only stereo elements, cited by the
// linking group at its nitrogens' locants: alike ones at both ("((1<i>E</i>,2<i>E</i>)-hydrazine-
// 1,2-diylidene)"), unlike ones Z at 1, either end taking either where the molecule drawn flat
// exchanges the units. False where the molecule has other stereo elements or only one of them.
bool CiteAzineBonds(const vrMolecule& mol, const MultipliedLayout& layout, std::string& linkerName)
{
    SNNamedObject root(mol, &mol, nullptr);
    if (!SNHasStereoDescriptors(root))
        return true;
    vrStereoCIP& cip = root.GetOrigCIP();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
            return false;
    std::vector<vrCIPBondType> codes;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType code = cip.GetBondStereo(b, true);
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b))
            continue;
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        bool end = false;
        for (size_t i = 0; i < layout.linkAtoms.size(); ++i)
            end = end || (a1 == layout.linkAtoms[i] && a2 == layout.unitAtoms[i]) ||
                (a2 == layout.linkAtoms[i] && a1 == layout.unitAtoms[i]);
        if (!end)
            return false;
        codes.push_back(code);
    }
    if (codes.size() != 2 || !UnitsExchangedWithConfigurations(mol, layout, true))
        return false;
    const vrCIPBondType first = codes[0] == codes[1] ? codes[0] : vrCIPBondTypes::Z;
    const vrCIPBondType second = codes[0] == codes[1] ? codes[0] : vrCIPBondTypes::E;
    linkerName =
        Enclosed("(1" + GetBondStereoString(first) + ",2" + GetBondStereoString(second) + ")-hydrazine-1,2-diylidene");
    return true;
}

// The units' copies, with the marker in place of the link, give each stereo element of a unit the
// descriptor it has in the molecule: the unit's name cites the copy's.
bool UnitCopiesKeepDescriptors(const vrMolecule& mol, const MultipliedLayout& layout, int marker, bool& unitStereo)
{
    unitStereo = false;
    std::optional<SNNamedObject> root;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = MarkedCopy(mol, layout, i, marker, &toCopy);
        SNNamedObject unit(*copy, copy.get(), nullptr);
        if (!SNHasStereoDescriptors(unit))
            return true;
        unitStereo = true;
        if (!root)
            root.emplace(mol, &mol, nullptr);
        vrStereoCIP& whole = root->GetOrigCIP();
        vrStereoCIP& own = unit.GetOrigCIP();
        const vrSet& piece = layout.pieces[i];
        for (int a = piece.NextMem(-1); a >= 0; a = piece.NextMem(a)) {
            const int c = toCopy[static_cast<size_t>(a)];
            if (c < 0 || whole.GetAtomStereo(a, true) != own.GetAtomStereo(c, true))
                return false;
        }
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            if (!piece.IsMem(bond->GetAtom1()) || !piece.IsMem(bond->GetAtom2()))
                continue;
            const int cb = SNFindBond(*copy, toCopy[static_cast<size_t>(bond->GetAtom1())],
                                      toCopy[static_cast<size_t>(bond->GetAtom2())]);
            if (cb < 0 || whole.GetBondStereo(b, true) != own.GetBondStereo(cb, true))
                return false;
        }
    }
    return true;
}

bool NameLayout(const vrMolecule& mol, const MultipliedLayout& layout, int junior, std::string& name,
                bool& linkerUnnamed, std::vector<std::vector<std::string>>* unitLocants = nullptr,
                bool fullAssembly = true)
{
    const size_t count = layout.pieces.size();
    // Units linked at their carboxamide nitrogens are named, and proved, with the amides filed as
    // the units' principal groups; so are units whose own carboxamides they carry on their acyl
    // side, which a copy would otherwise name as ketones ("4,4'-oxybis(<i>N</i>-methylbenzamide)").
    std::optional<SNAmideGroupsFiled> amides;
    if (layout.amideUnits || SNCarboxamideCarbons(mol).Intersects(layout.pieces[0]))
        amides.emplace(baseTypeCarboxylicAmide);
    // Beside cation units the link's groups are prefixes whatever the units hold.
    const bool cationUnitsSenior = CationUnits(mol, layout);
    if (junior != baseTypeNone && !cationUnitsSenior && !MayHoldSeniorGroup(mol, layout.pieces[0], junior) &&
        !(junior == baseTypeAlcohol && MayHoldSeniorGroup(mol, layout.pieces[0], baseTypeAlcohol + 1)) &&
        !(junior == baseTypeAmine && MayHoldSeniorGroup(mol, layout.pieces[0], baseTypeAmine + 1)))
        return false;
    // Units on a ring linking group need a principal group: a quick test for a heteroatom outside
    // their rings that is no halogen or nitro group.
    // A ring cation unit bonded by its charged nitrogen ("pyridin-1-ium") is senior to any ring
    // of the linking group.
    const bool cationUnits = layout.ringLinker && RingAmmoniumNitrogen(mol, layout.unitAtoms[0]);
    // Heterocyclic units on a carbocyclic linking group outrank it without principal groups
    // ("4,4'-(1,4-phenylene)dipyridine").
    const bool seniorUnitRings = layout.ringLinker && !cationUnits && HeterocyclicUnitsOnCarbocycles(mol, layout);
    if (layout.ringLinker && !cationUnits && !seniorUnitRings) {
        bool heteroatom = false;
        const vrSet& piece = layout.pieces[0];
        for (int a = piece.NextMem(-1); a >= 0 && !heteroatom; a = piece.NextMem(a))
            heteroatom = !vrIsAtomInRing(mol, a) && ElementOf(mol, a) != 6 && ElementOf(mol, a) != 1 &&
                !IsHalogenElement(ElementOf(mol, a)) && !PlainAtomOfNitro(mol, a);
        if (!heteroatom)
            return false;
    }
    // The units must be identical with their groups and the place of the link.
    // An azine's units are named with a methylene group where the double bond leaves them.
    const int marker =
        layout.azineLinker || layout.ylideneEnds || layout.ylideneLinks ? 6 : MarkerElement(mol, layout.pieces[0]);
    if (marker == 0)
        return false;
    const std::string markerWord = layout.amineUnits ? std::string()
        : layout.azineLinker                         ? "methylene"
        : layout.ylideneEnds || layout.ylideneLinks  ? "methylene"
                                                     : GetHalogenSubstitutionName(marker);
    std::vector<int> molToCopy;
    std::unique_ptr<vrMolecule> unit = MarkedCopy(mol, layout, 0, marker, &molToCopy);
    const std::vector<std::array<int, 4>> unitAtomKey = HeavyAtomKey(*unit);
    std::string pattern;
    for (size_t i = 1; i < count; ++i) {
        const std::unique_ptr<vrMolecule> other = MarkedCopy(mol, layout, i, marker, nullptr);
        if (HeavyAtomKey(*other) != unitAtomKey)
            return false;
        if (pattern.empty())
            pattern = vrGetSmilesForMolecule_Priv(unit.get(), nullptr, kvrSmilesCanonical);
        if (vrGetSmilesForMolecule_Priv(other.get(), nullptr, kvrSmilesCanonical) != pattern)
            return false;
    }

    const int linked = molToCopy[static_cast<size_t>(layout.unitAtoms[0])];
    std::string unitName, locant;
    bool substituted = false;
    int baseType = 0, primeStep = 1, principalKind = baseTypeNone, principalCount = 0;
    // Links of the kinds the full-name assembly writes as the copies would are named by it alone
    // (`unitLocants` asks for the copies' numbering, which it does not give).
    bool compositeLink = false;
    // Chain units are named by their copies (the assembly's layout units are ring systems).
    const bool assemblyAlone = fullAssembly && !unitLocants && !layout.azineLinker && !layout.ylideneEnds &&
        !layout.ylideneLinks && !layout.chainUnits && AssemblyAloneNamesLink(mol, layout, compositeLink);
    if (!NameUnit(*unit, linked, markerWord, unitName, locant, substituted, baseType, primeStep, principalKind,
                  principalCount, nullptr, assemblyAlone, layout.chainUnits,
                  !unitLocants && SNUnitWordsCiteStereo::Active()))
        return false;
    bool unitStereo = false;
    if (!unitLocants && SNUnitWordsCiteStereo::Active() && !UnitCopiesKeepDescriptors(mol, layout, marker, unitStereo))
        return false;
    vrSet unitAtoms;
    for (const vrSet& piece : layout.pieces)
        unitAtoms += piece;
    const vrSet* citedByUnits = unitStereo ? &unitAtoms : nullptr;
    // Each unit's atoms with their locants in the molecule's numbers, unprimed: every copy is
    // numbered on its own, as it was drawn.
    if (unitLocants) {
        unitLocants->assign(count, std::vector<std::string>(static_cast<size_t>(mol.GetNA())));
        for (size_t i = 0; i < count; ++i) {
            std::vector<int> toCopy;
            const std::unique_ptr<vrMolecule> copy = MarkedCopy(mol, layout, i, marker, &toCopy);
            std::string otherName, otherLocant;
            bool otherSubstituted = false;
            int otherBase = 0, otherStep = 1, otherKind = baseTypeNone, otherCount = 0;
            std::vector<std::string> copyLocants;
            if (!NameUnit(*copy, toCopy[static_cast<size_t>(layout.unitAtoms[i])], markerWord, otherName, otherLocant,
                          otherSubstituted, otherBase, otherStep, otherKind, otherCount, &copyLocants, false,
                          layout.chainUnits) ||
                otherName != unitName || otherLocant != locant)
                return false;
            for (int a = layout.pieces[i].NextMem(-1); a >= 0; a = layout.pieces[i].NextMem(a))
                if (const int c = toCopy[static_cast<size_t>(a)]; c >= 0 && static_cast<size_t>(c) < copyLocants.size())
                    (*unitLocants)[i][static_cast<size_t>(a)] = copyLocants[static_cast<size_t>(c)];
        }
        if (primeStep != 1)
            return false;
    }
    // A group on the linking group is its prefix only beside a senior group on the units
    // ("4,4',4''-(hydroxymethanetriyl)tribenzonitrile"); otherwise that group makes the parent.
    // Hydroxy groups of the link beside hydroxy groups of the units: the units together carry
    // more of them, so the multiplied parent holds the most principal groups
    // ("4,4'-(hydroxymethylene)bis(1,3-dioxan-5-ol)").
    // As many on a chain of the link as on the units: the units' rings rank before the chain
    // ("4,4'-(1,2-dihydroxyethane-1,1-diyl)diphenol").
    const int unitGroups = principalCount * static_cast<int>(count);
    const auto fewerOnLink = [&](int linkGroups, int element) {
        return linkGroups < unitGroups ||
            (linkGroups == unitGroups && LinkerGroupsOnChainCarbons(mol, layout.linker, element));
    };
    const bool fewerHydroxyOnLink = junior == baseTypeAlcohol && principalKind == baseTypeAlcohol &&
        !layout.ringLinker && fewerOnLink(LinkerHydroxyCount(mol, layout.linker), 8);
    // So with oxo groups of the link beside the units' ketones ("6,6'-carbonylbis(...-2(3H)-one)").
    const bool fewerOxoOnLink = junior == baseTypeKetone && principalKind == baseTypeKetone && !layout.ringLinker &&
        !layout.diacylLinker && LinkerOxoCount(mol, layout.linker) < principalCount * static_cast<int>(count);
    // So with amines of the link beside the units' amines
    // ("4,4'-(((5-(diethylamino)pentan-2-yl)imino)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)").
    // ("4,4'-(1,2-diaminoethane-1,1-diyl)dianiline").
    const bool fewerAminesOnLink = junior == baseTypeAmine && principalKind == baseTypeAmine &&
        fewerOnLink(LinkerAmineCount(mol, layout.linker), 7);
    // So with acids of the link beside the units' acids; a chain's acids lose to the rings of the
    // units where they hold as many ("1,1'-(2,3-dicarboxybut-2-ene-1,4-diyl)bis(...-3-carboxylic
    // acid)").
    const bool fewerAcidsOnLink = junior == baseTypeCarboxylicAcid && principalKind == baseTypeCarboxylicAcid &&
        LinkerAcidCount(mol, layout.linker) <= unitGroups;
    if (junior != baseTypeNone && principalKind >= junior && !fewerHydroxyOnLink && !fewerOxoOnLink &&
        !fewerAminesOnLink && !fewerAcidsOnLink && !cationUnitsSenior)
        return false;
    // A phenol set apart from the units is their prefix only beside a group senior to its own.
    if (layout.hydroxyOnLoneUnit && principalKind >= baseTypeAlcohol)
        return false;
    // A ring linking group without principal groups may outrank the units' rings: only the
    // units' principal groups make them the parent.
    // A diazene or hydrazine link meets ring nitrogens of the units as its equal in senior atom,
    // where the rings win ("4,4'-diazenediyldipyridine"); beside rings of other elements it is
    // the parent.
    if (((layout.ringLinker && !seniorUnitRings) || layout.azoCentre ||
         ((DiazeneLink(mol, layout) || HydrazineLink(mol, layout) || layout.azineLinker) &&
          !LinkedRingsHoldNitrogen(mol, layout))) &&
        principalKind == baseTypeNone && !cationUnits)
        return false;
    // Alike rings that are not the senior rings are the parent only by their principal groups.
    if (layout.principalUnits && principalKind == baseTypeNone)
        return false;
    // Without principal groups on the units the diarsene, or the siloxane, is a parent hydride of
    // its own ("1,1,3,3-tetramethyl-1,3-diphenyldisiloxane").
    if (principalKind == baseTypeNone &&
        (DiarseneLink(mol, layout) || SiloxaneLink(mol, layout) || PhosphorylLink(mol, layout, nullptr)))
        return false;

    // With the units' name known the structure is proved symmetric about its linking part, before
    // any prefix is formed; a failure of the proof itself stands where the prefixes are known.
    std::optional<SNException> unproved;
    const bool symmetric = ProveMultipliedParent(mol, layout, unproved);
    std::string linkerName, stereo;
    if (assemblyAlone) {
        if (!symmetric && !unproved)
            return false;
        bool cited = false, linkerBonds = false;
        // Descriptors on the ends of a composite link are the copies' to weigh
        // ("1,4-phenylenebis((<i>Z</i>)-azanylylidenemethanylylidene)").
        const bool frontStereo = LinkerStereo(mol, layout.linker, stereo, &cited, &linkerBonds, citedByUnits);
        if (!frontStereo && !compositeLink)
            return false;
        // A lone descriptor of the link stands in front of the whole name, as the assembly's
        // stereo markers place it ("(<i>Z</i>)-1,1'-(ethene-1,2-diyl)dibenzene"), several in
        // the link's words at its locants; centres of the link are cited in its words
        // ("((2<i>R</i>,3<i>R</i>)-butane-2,3-diyl)", "disulfanediylbis((<i>S</i>)-propane-2,1-diyl)")
        // where the units are exchanged with their configurations (not across a meso link).
        const bool citedByLink = cited && UnitsExchangedWithConfigurations(mol, layout, false);
        // The units' own descriptors are their copies' words' (the assembly, given the layout,
        // may leave the multiplied parent for another).
        if (frontStereo && (!cited || citedByLink) && !unitStereo) {
            if (unproved)
                throw *unproved;
            if (NameLayoutByAssembly(mol, layout, name) &&
                (!(linkerBonds || cited) || SNNameCitesEveryDescriptor(mol, name)))
                return true;
        }
        // Descriptors the assembly does not cite, or a layout it refuses: the copies name it.
        stereo.clear();
        if (!NameUnit(*unit, linked, markerWord, unitName, locant, substituted, baseType, primeStep, principalKind,
                      principalCount, nullptr, false, false, SNUnitWordsCiteStereo::Active()))
            return false;
    }
    try {
        linkerUnnamed = !NameLinker(mol, layout, linkerName);
    } catch (const SNException&) {
        // Told to the caller, which may try fewer units.
        linkerUnnamed = true;
    }
    if (linkerUnnamed && CompositeRingLinkName(mol, layout, linkerName))
        linkerUnnamed = false;
    if (linkerUnnamed && SegmentedLinkName(mol, layout, linkerName))
        linkerUnnamed = false;
    if (!symmetric && !unproved)
        return false;
    bool citedByLinker = false, linkerBonds = false;
    if (linkerUnnamed)
        return false;
    if (layout.azineLinker && !CiteAzineBonds(mol, layout, linkerName))
        return false;
    const int endBonds = unitLocants ? 0 : CiteLinkerEndBonds(mol, layout, linkerName);
    // The linking group's double bonds are cited by its own name, as the assembly cites them.
    // The azine's own bonds were cited by its word above.
    if (endBonds == 0 && !layout.azineLinker &&
        !LinkerStereo(mol, layout.linker, stereo, &citedByLinker, &linkerBonds, citedByUnits))
        return false;
    if (citedByLinker || endBonds > 0) {
        // Centres all on the linking group leave the units without configurations of their
        // own: a meso link's mirror exchanges them as well, its words citing its centres
        // ("((1<i>R</i>,2<i>S</i>)-cyclohexane-1,2-diyl)di(morpholine-4-carboxamide)").
        if (!UnitsExchangedWithConfigurations(mol, layout, endBonds == 2 || (citedByLinker && endBonds == 0)))
            return false;
        const SNStereoCopies guard(&mol);
        if (citedByLinker && !NameLinker(mol, layout, linkerName))
            return false;
    }

    if (unproved)
        throw *unproved;
    std::string locants;
    for (size_t i = 0; i < count; ++i)
        locants += (i ? "," : "") + locant + std::string(i * static_cast<size_t>(primeStep), '\'');
    // Without stereo the full-name assembly names the multiplied parent itself where it can; the
    // copies' name is the one given otherwise.
    const MultipliedUnitsOpening opening = GetMultipliedUnitsOpening(unitName, substituted, primeStep, baseType);
    name = AssembleMultipliedName(stereo, locants, linkerName, opening, static_cast<int>(count), unitName);
    // An azine's C=N descriptors are cited by no word here: with any, the name is not written.
    return !(citedByLinker || endBonds > 0 || linkerBonds || layout.azineLinker || unitStereo) ||
        SNNameCitesEveryDescriptor(mol, name);
}

// Units the molecule's symmetry does not exchange (a link not alike end for end, or alike but for
// its own descriptors), or a link that carries groups of its own beside the path between the
// units ("methoxymethylene", "2,2,2-trichloroethane-1,1-diyl", "2-nitro-1,4-phenylene"): the
// base-group finder pairs such units by their own sides, and its multiplied parent names them.
bool LayoutForFindersParent(const vrMolecule& mol, const MultipliedLayout& layout)
{
    // Amide units keep their layout: the finder files their acyl carbons with the amides' groups.
    if (layout.unitAtoms.size() < 2 || layout.amideUnits || layout.chainUnits)
        return false;
    const vrSymmetry* symmetry = mol.GetSymmetry(8192, 0);
    if (!symmetry)
        return false;
    for (int a : layout.unitAtoms)
        if (symmetry->AtomsOrbitNumber(a) != symmetry->AtomsOrbitNumber(layout.unitAtoms.front()))
            return true;
    // The paths between the link's ends, with the ring blocks they pass through and the atoms
    // bonded to them by a double bond that are the link word's own ("carbonyl", "sulfonyl").
    vrSet path;
    for (int a : layout.linkAtoms) {
        std::vector<int> atoms;
        mol.GetAdjInfo()->FindPath_AA(layout.linkAtoms.front(), a, atoms, nullptr);
        for (int x : atoms)
            path.SetMem(x);
        path.SetMem(a);
    }
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int x = path.NextMem(-1); x >= 0; x = path.NextMem(x))
        if (rings && vrIsAtomInRing(mol, x) && rings->GetAtomsRBlock(x) >= 0)
            path += rings->GetRBlocksAtoms(rings->GetAtomsRBlock(x));
    for (int x = layout.linker.NextMem(-1); x >= 0; x = layout.linker.NextMem(x)) {
        if (path.IsMem(x))
            continue;
        const bool word =
            vrNatch(mol, x) == 1 && path.IsMem(vrAatch(mol, x, 0)) && SNBondOrder(mol, vrBatch(mol, x, 0)) >= 2;
        if (!word)
            return true;
    }
    return false;
}

bool NameMultiplied(const vrMolecule& mol, std::string& name, bool& laidOut, bool fullAssembly,
                    bool* leftToFinder = nullptr)
{
    MultipliedLayout layout;
    int junior = baseTypeNone;
    bool linkerUnnamed = false;
    // Units the finder's multiplied parent may name are left to the general assembly, which names
    // them on it (or names the molecule as the layouts would leave it).
    // The finder's parent words a phosphoryl link bare: the layout names it.
    auto left = [&] {
        if (!leftToFinder || PhosphorylLink(mol, layout, nullptr) || PhosphorusEsterLink(mol, layout, nullptr) ||
            !LayoutForFindersParent(mol, layout))
            return false;
        *leftToFinder = true;
        return true;
    };
    if (FindLayout(mol, layout) && LinkerHoldsNoGroup(mol, layout, &junior)) {
        laidOut = true;
        if (left())
            return false;
        if (NameLayout(mol, layout, junior, name, linkerUnnamed, nullptr, fullAssembly))
            return true;
        // The linking group has no name with every unit on it: fewer units are tried.
        junior = baseTypeNone;
        if (linkerUnnamed && layout.pieces.size() >= 3 && !layout.ringLinker && GatherUnitsOnOneLinkAtom(mol, layout) &&
            LinkerHoldsNoGroup(mol, layout, &junior) &&
            NameLayout(mol, layout, junior, name, linkerUnnamed, nullptr, fullAssembly))
            return true;
    }
    // Heterocycles that the layouts above took for groups of a link, or did not lay out.
    junior = baseTypeNone;
    if (FindAlikeRingUnitsLayout(mol, layout) && LinkerHoldsNoGroup(mol, layout, &junior)) {
        laidOut = true;
        return !left() && NameLayout(mol, layout, junior, name, linkerUnnamed, nullptr, fullAssembly);
    }
    // Alike amides of open-chain acids linked at their nitrogens.
    junior = baseTypeNone;
    if (!FindChainAmideUnitsLayout(mol, layout) || !LinkerHoldsNoGroup(mol, layout, &junior))
        return false;
    laidOut = true;
    return !left() && NameLayout(mol, layout, junior, name, linkerUnnamed, nullptr, fullAssembly);
}

// Whether the flat molecule's symmetry takes every unit's linked atom to every other's.
bool UnitsExchangedByTheLink(const vrMolecule& flat, const MultipliedLayout& layout)
{
    const vrSymmetry* symmetry = flat.GetSymmetry(8192, 0);
    if (!symmetry)
        return false;
    const int orbit = symmetry->AtomsOrbitNumber(layout.unitAtoms.front());
    return std::all_of(layout.unitAtoms.begin(), layout.unitAtoms.end(),
                       [&](int a) { return symmetry->AtomsOrbitNumber(a) == orbit; });
}

// The primes of units on a ring link by double bonds that the link does not exchange: the unit
// at the link's lower locant is unprimed, the next once primed, as the link's ketone (its name's
// source) numbers them ("(3<i>E</i>,3'<i>Z</i>)-3,3'-(2-chlorocyclohexa-2,5-diene-1,4-diylidene)
// bis(oxolane)"). False where the ketone's numbered object does not give the name the link's
// word is made from.
bool PrimesByLinkLocants(const vrMolecule& mol, const MultipliedLayout& layout, std::vector<size_t>& primes)
{
    vrSet units;
    SNElementChanges oxo;
    for (int u : layout.unitAtoms) {
        units.SetMem(u);
        oxo.emplace_back(u, 8);
    }
    // The copy numbers its hydroxy groups first, as the link's word numbers its free valences; a
    // hydroxy or carbonyl group of the link's own would join them there ("...-2,3,7-triol" for
    // "7-hydroxy-...-2,6-diyl") and number the units another way. In the copy they are prefixes
    // of the same places, a chloro and a methylidene group.
    for (int a = layout.linker.NextMem(-1); a >= 0; a = layout.linker.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (vrNatch(mol, a) != 1 || mol.GetAtom(a)->GetCharge() != 0)
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, a, 0));
        if (e == 8 && order == 1)
            oxo.emplace_back(a, 17);
        else if ((e == 8 || e == 16) && order == 2)
            oxo.emplace_back(a, 6);
        else if (e == 7 && order == 3)
            return false;
    }
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, layout.linker + units, oxo, &toCopy);
    std::vector<SNLocant> locants;
    try {
        std::string numbered;
        {
            const SNRetainedNamesOff retainedOff;
            SNNamedObject object(*copy, copy.get(), nullptr);
            numbered = object.GetStructureName(false, nullptr, nullptr, nullptr);
            const SNParentHydride& parent = object.GetParentBaseChain();
            for (int a : layout.linkAtoms) {
                const int c = toCopy[static_cast<size_t>(a)];
                if (c < 0 || !parent.GetChainAtoms().IsMem(c))
                    return false;
                locants.push_back(parent.GetAtomLocant(c));
            }
        }
        if (numbered != SNNameCopy(*copy, false))
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    primes.assign(locants.size(), 0);
    for (size_t i = 0; i < locants.size(); ++i)
        for (size_t j = 0; j < locants.size(); ++j) {
            if (i != j && !(locants[i] < locants[j]) && !(locants[j] < locants[i]))
                return false;
            if (locants[j] < locants[i])
                ++primes[i];
        }
    return true;
}

// Units whose descriptors the molecule has, the linking group none: the name of the molecule
// drawn flat with the units' descriptors in front, each at its unit's locant primed as the unit
// is ("(3<i>S</i>,3'<i>S</i>)-3,3'-oxydi(cyclopent-1-ene)"); the units must have the same.
// With `linkBondAfter`, a link whose one double bond is the molecule's only one to take a
// descriptor cites its letter after the units' located descriptors ("(2<i>R</i>,2'<i>R</i>,<i>E</i>)-").
bool NameMultipliedWithUnitDescriptors(const vrMolecule& prepared, std::string& name, bool linkBondAfter = false)
{
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
    // The molecule's own object is made only for a layout found.
    std::optional<SNNamedObject> root;
    bool descriptors = false;
    auto nameLayout = [&](const MultipliedLayout& layout, int junior) {
        if (!LinkerHoldsNoGroup(*flat, layout, &junior) || layout.pieces.size() > 4)
            return false;
        if (!root) {
            root.emplace(prepared, &prepared, nullptr);
            descriptors = SNHasStereoDescriptors(*root);
        }
        if (!descriptors)
            return false;
        std::vector<std::vector<std::string>> unitLocants;
        std::string flatName;
        bool linkerUnnamed = false;
        if (!NameLayout(*flat, layout, junior, flatName, linkerUnnamed, &unitLocants))
            return false;
        // A unit's double bond to the linking group is cited at the unit's locant, as its own
        // descriptor ("(3<i>Z</i>,3'<i>E</i>)-3,3'-(cyclohexane-1,3-diylidene)bis(oxolane)").
        std::vector<vrSet> units = layout.pieces;
        if (layout.ylideneLinks)
            for (size_t i = 0; i < units.size(); ++i) {
                units[i].SetMem(layout.linkAtoms[i]);
                auto& locants = unitLocants[i];
                locants[static_cast<size_t>(layout.linkAtoms[i])] = locants[static_cast<size_t>(layout.unitAtoms[i])];
            }
        std::string marker = SNUnitsStereoMarker(prepared, root->GetOrigCIP(), units, unitLocants, true);
        // Units that differ in their descriptors take their primes freely only where the link
        // exchanges them, so that any unit may be the unprimed one.
        if (marker.empty() && layout.ylideneLinks && UnitsExchangedByTheLink(*flat, layout))
            marker = SNUnitsStereoMarker(prepared, root->GetOrigCIP(), units, unitLocants, false);
        // Elsewhere the link's numbering gives each unit its primes.
        else if (std::vector<size_t> primes;
                 marker.empty() && layout.ylideneLinks && PrimesByLinkLocants(*flat, layout, primes))
            marker = SNUnitsStereoMarker(prepared, root->GetOrigCIP(), units, unitLocants, false, nullptr, &primes);
        bool linkBond = false;
        if (marker.empty() && linkBondAfter) {
            vrSet unitAtoms;
            for (const vrSet& unit : units)
                unitAtoms += unit;
            marker = SNUnitsStereoMarker(prepared, root->GetOrigCIP(), units, unitLocants, true, &unitAtoms);
            linkBond = true;
        }
        if (marker.empty())
            return false;
        name = marker + flatName;
        if (linkBond)
            name = SNMarkerWithLoneDoubleBond(prepared, name);
        if (name.empty() || !SNNameCitesEveryDescriptor(prepared, name)) {
            name.clear();
            return false;
        }
        return true;
    };
    MultipliedLayout layout;
    if (FindLayout(*flat, layout) && nameLayout(layout, baseTypeNone))
        return true;
    // Heterocycles that the layouts above took for groups of a link, or did not lay out.
    return FindAlikeRingUnitsLayout(*flat, layout) && nameLayout(layout, baseTypeNone);
}

// Alike open-chain units that hold the principal groups, on the silicons of a siloxane that
// holds only hydrocarbon groups besides: the units' chains are the multiplied parent, the
// siloxane their linking group ("3,3'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)dipropanoic
// acid"). Without principal groups the siloxane is the parent, named elsewhere.
bool NameChainUnitsOnSiloxane(const vrMolecule& mol, std::string& name)
{
    const int n = mol.GetNA();
    vrSet all;
    for (int a = 0; a < n; ++a) {
        if (vrIsAtomInRing(mol, a) || !PlainAtom(mol, a))
            return false;
        all.SetMem(a);
    }
    const std::vector<vrSet> chains = SNMultipliedLayoutUnits::GetLongestAlternatingChains(mol, 14);
    if (chains.size() != 1 || chains.front().Count() < 3)
        return false;
    const vrSet& backbone = chains.front();
    for (int a = 0; a < n; ++a)
        if (ElementOf(mol, a) == 14 && !backbone.IsMem(a))
            return false;
    // Every other piece hangs on one silicon by a single bond: a unit where it holds a heteroatom,
    // else a hydrocarbon group of the linking group.
    std::vector<vrSet> pieces;
    std::vector<int> linkAtoms, unitAtoms;
    vrSet seen = backbone;
    for (int a = (all - backbone).NextMem(-1); a >= 0; a = (all - backbone).NextMem(a)) {
        if (seen.IsMem(a))
            continue;
        const vrSet piece = vrPath_AA(mol, a, backbone);
        seen += piece;
        int link = -1, unit = -1, bonds = 0;
        bool hetero = false;
        for (int p = piece.NextMem(-1); p >= 0; p = piece.NextMem(p)) {
            hetero = hetero || (ElementOf(mol, p) != 6 && ElementOf(mol, p) != 1);
            for (int k = 0; k < vrNatch(mol, p); ++k)
                if (backbone.IsMem(vrAatch(mol, p, k))) {
                    link = vrAatch(mol, p, k);
                    unit = p;
                    ++bonds;
                    if (SNBondOrder(mol, vrBatch(mol, p, k)) != 1)
                        return false;
                }
        }
        if (bonds != 1 || ElementOf(mol, unit) != 6)
            return false;
        if (hetero) {
            pieces.push_back(piece);
            linkAtoms.push_back(link);
            unitAtoms.push_back(unit);
        }
    }
    if (pieces.size() < 2)
        return false;
    // The units alike, each named on a copy with a marker in place of its silicon: its parent chain
    // must hold the bonded atom and its principal groups.
    const int marker = MarkerElement(mol, pieces.front());
    if (marker == 0)
        return false;
    std::string pattern;
    std::vector<vrSet> units;
    vrSet linked;
    for (size_t i = 0; i < pieces.size(); ++i) {
        vrSet kept = pieces[i];
        kept.SetMem(linkAtoms[i]);
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, {{linkAtoms[i], marker}}, &toCopy);
        if (!copy)
            return false;
        const std::string smiles = vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
        if (i == 0)
            pattern = smiles;
        else if (smiles != pattern)
            return false;
        SNNamedObject piece(*copy, copy.get(), nullptr);
        SNRefuseUnsupported(piece);
        piece.GetStructureName(false, nullptr, nullptr, nullptr);
        const SNParentHydride& parent = piece.GetParentBaseChain();
        const int onChain = toCopy[static_cast<size_t>(unitAtoms[i])];
        if (parent.IsRing() || !parent.GetPrincipalGroup() || !parent.GetChainAtoms().IsMem(onChain))
            return false;
        vrSet chain;
        for (int a = 0; a < n; ++a)
            if (const int c = toCopy[static_cast<size_t>(a)]; c >= 0 && parent.GetChainAtoms().IsMem(c))
                chain.SetMem(a);
        units.push_back(chain);
        linked.SetMem(unitAtoms[i]);
    }
    SNMultipliedLayoutUnits multiplied(mol, std::move(units), &linked);
    if (!multiplied.IsMultipliedParentProved())
        return false;
    name = multiplied.GetStructureName(false, nullptr, nullptr, nullptr);
    return !name.empty();
}

}  // namespace

namespace {
bool g_unitWordsCiteStereo = false;
}  // namespace

SNUnitWordsCiteStereo::SNUnitWordsCiteStereo()
    : m_before(g_unitWordsCiteStereo)
{
    g_unitWordsCiteStereo = true;
}

SNUnitWordsCiteStereo::~SNUnitWordsCiteStereo() { g_unitWordsCiteStereo = m_before; }

bool SNUnitWordsCiteStereo::Active() { return g_unitWordsCiteStereo; }

bool SNNameMultiplicative(const vrMolecule& prepared, std::string& name, bool hasStereo, bool fullAssembly,
                          bool* leftToFinder)
{
    if (prepared.GetNA() == 0 || !prepared.GetProperties().empty() ||
        vrPath_AA(prepared, 0, vrSet()).Count() != prepared.GetNA())
        return false;
    // Whatever these copies cannot name is left to the general assembly and its refusals.
    try {
        // Only a molecule laid out as units on a linking group is tried again with its descriptors.
        bool laidOut = false;
        if (NameMultiplied(prepared, name, laidOut, fullAssembly, leftToFinder))
            return true;
        if (leftToFinder && *leftToFinder)
            return false;
        return (laidOut && hasStereo && NameMultipliedWithUnitDescriptors(prepared, name)) ||
            (!laidOut && !hasStereo && NameChainUnitsOnSiloxane(prepared, name));
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

bool SNNameMultipliedUnitsBesideLinkBond(const vrMolecule& prepared, std::string& name)
{
    if (prepared.GetNA() == 0 || !prepared.GetProperties().empty() ||
        vrPath_AA(prepared, 0, vrSet()).Count() != prepared.GetNA())
        return false;
    try {
        return NameMultipliedWithUnitDescriptors(prepared, name, true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

bool SNMultipliedLinkerName(const vrMolecule& mol, const vrSet& linker, const std::vector<int>& linkAtoms,
                            const std::vector<int>& unitAtoms, std::string& name, bool groupless)
{
    MultipliedLayout layout;
    layout.linker = linker;
    layout.linkAtoms = linkAtoms;
    layout.unitAtoms = unitAtoms;
    // Units bonded straight to ring atoms have a ring linking group, named from its polyol.
    layout.ringLinker = !linkAtoms.empty() &&
        std::all_of(linkAtoms.begin(), linkAtoms.end(), [&](int a) { return vrIsAtomInRing(mol, a); });
    std::string stereo;
    try {
        if (groupless && !LinkerHoldsNoGroup(mol, layout))
            return false;
        return NameLinker(mol, layout, name) && LinkerStereo(mol, linker, stereo) && stereo.empty();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
}

bool SNRingUnitsOutrank(const vrMolecule& mol, const std::vector<vrSet>& systems, const std::vector<vrSet>& units)
{
    return SeniorRingSystems(mol, systems, units);
}

bool SNNameMultipliedParent(const vrMolecule& prepared, std::string& name)
{
    MultipliedLayout layout;
    int junior = baseTypeNone;
    try {
        if (!FindLayout(prepared, layout) || !LinkerHoldsNoGroup(prepared, layout, &junior))
            return false;
        // The layout the multiplicative names take: all the units where the assembly names them,
        // else fewer where the linking group has no name with all of them on it.
        if (NameLayoutByAssembly(prepared, layout, name))
            return true;
        std::string linkerName;
        bool linkerNamed = false;
        try {
            linkerNamed = NameLinker(prepared, layout, linkerName);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        if (linkerNamed || layout.pieces.size() < 3 || layout.ringLinker ||
            !GatherUnitsOnOneLinkAtom(prepared, layout) || !LinkerHoldsNoGroup(prepared, layout, &junior))
            return false;
        return NameLayoutByAssembly(prepared, layout, name);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

bool SNMultipliedUnitLocants(const vrMolecule& prepared, const vrSet& atoms, std::string& name,
                             std::vector<std::pair<int, std::string>>& locants, int& units)
{
    locants.clear();
    MultipliedLayout layout;
    int junior = baseTypeNone;
    try {
        std::vector<std::vector<std::string>> unitLocants;
        bool linkerUnnamed = false;
        if (!FindLayout(prepared, layout) || !LinkerHoldsNoGroup(prepared, layout, &junior) ||
            !NameLayout(prepared, layout, junior, name, linkerUnnamed, &unitLocants))
            return false;
        units = static_cast<int>(layout.pieces.size());
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            int unit = -1;
            for (size_t i = 0; i < layout.pieces.size() && unit < 0; ++i)
                if (layout.pieces[i].IsMem(a))
                    unit = static_cast<int>(i);
            if (unit < 0 || unitLocants[static_cast<size_t>(unit)][static_cast<size_t>(a)].empty())
                return false;
            locants.emplace_back(unit, unitLocants[static_cast<size_t>(unit)][static_cast<size_t>(a)]);
        }
        return true;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

bool SNUnitPrimesByLinkLocants(const vrMolecule& prepared, const std::vector<int>& atoms, std::vector<size_t>& primes)
{
    primes.clear();
    MultipliedLayout layout;
    std::vector<size_t> unitPrimes;
    try {
        // The name reader pairs a link's ends with the units in the order of its locants, on a
        // chain as on a ring ("1-hydroxyethane-1,2-diyl" takes the unprimed unit at C1).
        if (!FindLayout(prepared, layout) || !PrimesByLinkLocants(prepared, layout, unitPrimes) ||
            unitPrimes.size() != layout.pieces.size())
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    for (const int a : atoms) {
        const auto unit = std::find_if(layout.pieces.begin(), layout.pieces.end(),
                                       [&](const vrSet& piece) { return piece.IsMem(a); });
        if (unit == layout.pieces.end())
            return false;
        primes.push_back(unitPrimes[static_cast<size_t>(unit - layout.pieces.begin())]);
    }
    return true;
}

bool SNUnitPrimesByLinkAtoms(const vrMolecule& mol, const vrSet& linker, const std::vector<int>& linkAtoms,
                             const std::vector<int>& unitAtoms, std::vector<size_t>& primes)
{
    MultipliedLayout layout;
    layout.linker = linker;
    layout.linkAtoms = linkAtoms;
    layout.unitAtoms = unitAtoms;
    try {
        return PrimesByLinkLocants(mol, layout, primes);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
}

int SNMultipliedUnitMarker(const vrMolecule& mol, const vrSet& atoms) { return MarkerElement(mol, atoms); }

int SNSeniorRingSystemOf(const vrMolecule& mol, const std::vector<vrSet>& systems)
{
    for (size_t i = 0; i < systems.size(); ++i)
        if (SeniorRingSystems(mol, systems, {systems[i]}))
            return static_cast<int>(i);
    return -1;
}

bool SNPairUnitsOnMarkedLinks(const vrMolecule& mol, const std::vector<vrSet>& pieces,
                              const std::vector<int>& linkAtoms, const std::vector<vrSet>& units,
                              std::vector<std::vector<std::pair<int, int>>>& pairs)
{
    const int marker = pieces.empty() ? 0 : MarkerElement(mol, pieces.front());
    if (marker == 0)
        return false;
    vrSet kept;
    SNElementChanges changes;
    for (size_t i = 0; i < pieces.size(); ++i) {
        kept += pieces[i];
        kept.SetMem(linkAtoms[i]);
        changes.emplace_back(linkAtoms[i], marker);
    }
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &toCopy);
    const vrSymmetry* marked = copy ? copy->GetSymmetry(8192, 0) : nullptr;
    if (!marked)
        return false;
    auto orbit = [&](int a) { return marked->AtomsOrbitNumber(toCopy[static_cast<size_t>(a)]); };
    for (size_t i = 1; i < units.size(); ++i) {
        std::vector<std::pair<int, int>> unitPairs;
        vrSet taken;
        for (int a = units[0].NextMem(-1); a >= 0; a = units[0].NextMem(a)) {
            int partner = -1;
            for (int b = units[i].NextMem(-1); b >= 0 && partner < 0; b = units[i].NextMem(b))
                if (!taken.IsMem(b) && orbit(b) == orbit(a))
                    partner = b;
            if (partner < 0)
                return false;
            taken.SetMem(partner);
            unitPairs.emplace_back(a, partner);
        }
        pairs.push_back(std::move(unitPairs));
    }
    return true;
}

std::string SNMultipliedLinkKind(const vrMolecule& prepared)
{
    MultipliedLayout layout;
    try {
        if (!FindLayout(prepared, layout))
            return {};
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
    const MultipliedLinkKind kind = ClassifyMultipliedLink(prepared, layout);
    // Composite links of three or more units are counted on their own.
    if (kind == MultipliedLinkKind::composite && layout.pieces.size() > 2)
        return "composite, many units";
    return MultipliedLinkKindWord(kind);
}

bool SNNameMultipliedRingSulfonicAcids(const vrMolecule& prepared, const vrSet& sulfurs, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (sulfurs.Count() < 2)
        return false;
    // Each sulfur a free sulfonic acid on a ring carbon: the copy keeps one oxo oxygen and the
    // hydroxy, the sulfur turned carbon.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    SNElementChanges carbons;
    for (int s = sulfurs.NextMem(-1); s >= 0; s = sulfurs.NextMem(s)) {
        int ringCarbons = 0, oxo = -1, hydroxy = 0;
        for (int k = 0; k < vrNatch(mol, s); ++k) {
            const int x = vrAatch(mol, s, k);
            const int order = SNBondOrder(mol, vrBatch(mol, s, k));
            if (mol.GetAtom(x)->GetCharge() != 0 || (ElementOf(mol, x) == 8 && vrNatch(mol, x) != 1))
                return false;
            if (ElementOf(mol, x) == 6 && order == 1 && vrIsAtomInRing(mol, x))
                ++ringCarbons;
            else if (ElementOf(mol, x) == 8 && order == 2)
                oxo = x;
            else if (ElementOf(mol, x) == 8 && order == 1 && snatoms::HydrogenCount(mol, x) == 1)
                ++hydroxy;
            else if (ElementOf(mol, x) != 1)
                return false;
        }
        if (ringCarbons != 1 || hydroxy != 1 || oxo < 0 || snatoms::HeavyNeighbourCount(mol, s) != 4 ||
            mol.GetAtom(s)->GetCharge() != 0)
            return false;
        kept.SetMem(oxo, false);
        carbons.emplace_back(s, 6);
    }
    // The molecule's own carboxylic acids would join the copy's: none may stand beside them.
    if (SNHasFreeCarboxylicAcid(mol))
        return false;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, carbons);
    if (!copy)
        return false;
    std::string copyName;
    if (!SNNameMultipliedParent(*copy, copyName) || copyName.find("dicarboxylic") != std::string::npos)
        return false;
    // One suffix word, on the multiplied units, closing the name or its units' mark. A benzoic
    // acid unit is the benzene-1-sulfonic acid, enclosed after its multiplier for its locant
    // ("4,4'-oxydi(benzene-1-sulfonic acid)").
    const auto once = [&](const std::string& word) {
        const size_t at = copyName.find(word);
        return at != std::string::npos && copyName.find(word, at + 1) == std::string::npos &&
                (at + word.size() == copyName.size() || copyName.compare(at + word.size(), std::string::npos, ")") == 0)
            ? at
            : std::string::npos;
    };
    const std::string carboxylic = "carboxylic acid", benzoic = "benzoic acid";
    if (const size_t at = once(carboxylic); at != std::string::npos && copyName.find("carbox") == at) {
        name = copyName.replace(at, carboxylic.size(), "sulfonic acid");
        return true;
    }
    const size_t at = once(benzoic);
    if (at == std::string::npos || copyName.find("carbox") != std::string::npos)
        return false;
    if (at + benzoic.size() == copyName.size()) {
        // "dibenzoic acid": the units stand bare after their multiplier.
        bool multiplied = false;
        for (const char* multiplier : {"di", "tri", "tetra"})
            multiplied = multiplied ||
                (at >= std::strlen(multiplier) &&
                 copyName.compare(at - std::strlen(multiplier), std::strlen(multiplier), multiplier) == 0);
        if (!multiplied)
            return false;
        name = copyName.substr(0, at) + "(benzene-1-sulfonic acid)";
        return true;
    }
    name = copyName.replace(at, benzoic.size(), "benzene-1-sulfonic acid");
    return true;
}

namespace {

// One unit of a multiplied C=N name: its nitrogen, the carbon of the linking group it is
// double-bonded to, and its own atoms (the nitrogen and all it holds away from that carbon).
struct YlideneUnit {
    int nitrogen = -1;
    int carbon = -1;
    vrSet atoms;
};

// Nitrogens outside rings, uncharged, double-bonded to a carbon and single-bonded to one other
// nitrogen: the hydrazone ends of hydrazines, semicarbazides and their like.
std::vector<YlideneUnit> FindYlideneUnits(const vrMolecule& mol)
{
    std::vector<YlideneUnit> units;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (ElementOf(mol, n) != 7 || vrIsAtomInRing(mol, n) || mol.GetAtom(n)->GetCharge() != 0 ||
            snatoms::HeavyNeighbourCount(mol, n) != 2)
            continue;
        YlideneUnit unit;
        unit.nitrogen = n;
        int partner = -1;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            if (order == 2 && ElementOf(mol, x) == 6)
                unit.carbon = x;
            else if (order == 1 && ElementOf(mol, x) == 7)
                partner = x;
        }
        if (unit.carbon < 0 || partner < 0)
            continue;
        unit.atoms = vrPath_AA(mol, n, vrMakeSet(unit.carbon));
        units.push_back(std::move(unit));
    }
    return units;
}

// Atoms a linking group between ylidene units may hold without holding a characteristic group of
// its own: carbons, ring heteroatoms, halogens, ether oxygens and nitro groups.
bool YlideneLinkAtomIsPlain(const vrMolecule& mol, const vrSet& link, int a)
{
    if (!PlainAtom(mol, a))
        return false;
    const int e = ElementOf(mol, a);
    if (PlainAtomOfNitro(mol, a) || e == 6 || e == 1)
        return e != 6 || [&] {
            // No oxo, thioxo or imino group on a carbon of the link (ring bonds are the ring's).
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); link.IsMem(x) && ElementOf(mol, x) != 6 &&
                    !vrIsBondInRing(mol, vrBatch(mol, a, k)) && SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                    return false;
            return true;
        }();
    if (e == 9 || e == 17 || e == 35 || e == 53)
        return vrNatch(mol, a) == 1;
    if (vrIsAtomInRing(mol, a))
        return (e == 7 || e == 8 || e == 16) && mol.GetAtom(a)->GetCharge() == 0;
    if (e != 8 || vrNatch(mol, a) != 2)
        return false;
    for (int k = 0; k < 2; ++k)
        if (ElementOf(mol, vrAatch(mol, a, k)) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
            return false;
    return true;
}

// A hydrazine's word with its two nitrogens' locants exchanged, those of its own prefixes only
// ("1,1-dimethyl-" for "2,2-dimethyl-"): its nitrogen 2 holds the link.
std::string WithHydrazineLocantsExchanged(const std::string& word)
{
    std::string out = word;
    int depth = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        depth += c == '(' || c == '[' ? 1 : c == ')' || c == ']' ? -1 : 0;
        const bool locant = (c == '1' || c == '2') && (i == 0 || out[i - 1] == ',' || out[i - 1] == '-') &&
            i + 1 < out.size() && (out[i + 1] == ',' || out[i + 1] == '-');
        if (depth == 0 && locant)
            out[i] = c == '1' ? '2' : '1';
    }
    return out;
}

// The unit's word from its copy's name, the link's carbon a methylene group on nitrogen 1
// ("1-methylene-4-phenylsemicarbazide": "4-phenylsemicarbazide", "methylenehydrazine":
// "hydrazine"), or on nitrogen 2 of a hydrazine, whose nitrogens then exchange their locants
// ("1,1-dimethyl-2-methylenehydrazine": "2,2-dimethylhydrazine"); empty where the copy's name
// cites the methylene group otherwise.
std::string YlideneUnitWord(const std::string& copyName)
{
    const std::string marker = "methylene";
    const size_t at = copyName.find(marker);
    // A centre of the unit is cited in its own word's marker, the only markup the word may hold.
    std::string plain = copyName;
    for (const char* italic : {"<i>", "</i>"})
        for (size_t i = plain.find(italic); i != std::string::npos; i = plain.find(italic))
            plain.erase(i, std::string(italic).size());
    if (at == std::string::npos || copyName.find(marker, at + 1) != std::string::npos ||
        plain.find_first_of(" <") != std::string::npos)
        return {};
    std::string word;
    bool second = false;
    if (at == 0) {
        word = copyName.substr(marker.size());
        if (word.empty() || !std::islower(static_cast<unsigned char>(word.front())))
            return {};
    } else if (at >= 2 && (copyName.compare(at - 2, 2, "1-") == 0 || copyName.compare(at - 2, 2, "2-") == 0) &&
               (at == 2 || copyName[at - 3] == '-')) {
        second = copyName[at - 2] == '2';
        const size_t from = at == 2 ? 0 : at - 3;
        size_t to = at + marker.size();
        if (from == 0 && to < copyName.size() && copyName[to] == '-')
            ++to;
        word = copyName.substr(0, from) + copyName.substr(to);
    } else {
        return {};
    }
    if (word.find(marker) != std::string::npos)
        return {};
    if (second)
        return EndsWith(word, "hydrazine") && plain == copyName ? WithHydrazineLocantsExchanged(word) : std::string();
    return EndsWith(word, "hydrazine") || EndsWith(word, "semicarbazide") ? word : std::string();
}

// The atoms of the shortest path between two atoms within `within`, both ends counted; 0 where
// there is none.
int PathAtomCount(const vrMolecule& mol, int from, int to, const vrSet& within)
{
    std::vector<int> distance(static_cast<size_t>(mol.GetNA()), -1);
    std::vector<int> queue{from};
    distance[static_cast<size_t>(from)] = 1;
    for (size_t i = 0; i < queue.size(); ++i) {
        const int a = queue[i];
        if (a == to)
            return distance[static_cast<size_t>(a)];
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (const int x = vrAatch(mol, a, k); within.IsMem(x) && distance[static_cast<size_t>(x)] < 0) {
                distance[static_cast<size_t>(x)] = distance[static_cast<size_t>(a)] + 1;
                queue.push_back(x);
            }
    }
    return 0;
}

// The ends of ylidene units on one ring system of the link: each a carbon outside rings, single-
// bonded to one ring atom of the rest and holding a hydrogen ("methanylylidene") or a methyl group
// ("ethan-1-yl-1-ylidene"), all alike. The rest, its ring system with its groups, in `centre`.
std::string YlideneRingEndWord(const vrMolecule& mol, const vrSet& link, const std::vector<YlideneUnit>& units,
                               vrSet& centre)
{
    std::string word;
    vrSet ends;
    for (const YlideneUnit& unit : units) {
        const int c = unit.carbon;
        if (vrIsAtomInRing(mol, c))
            return {};
        int ring = -1, methyl = -1;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (x == unit.nitrogen || ElementOf(mol, x) == 1)
                continue;
            if (!link.IsMem(x) || SNBondOrder(mol, vrBatch(mol, c, k)) != 1)
                return {};
            if (vrIsAtomInRing(mol, x) && ring < 0)
                ring = x;
            else if (ElementOf(mol, x) == 6 && snatoms::HeavyNeighbourCount(mol, x) == 1 && methyl < 0)
                methyl = x;
            else
                return {};
        }
        const std::string own = methyl >= 0 ? "ethan-1-yl-1-ylidene" : "methanylylidene";
        if (ring < 0 || (!word.empty() && own != word) || (methyl < 0 && snatoms::HydrogenCount(mol, c) != 1))
            return {};
        word = own;
        ends.SetMem(c);
        if (methyl >= 0)
            ends += vrPath_AA(mol, methyl, vrMakeSet(c));
    }
    centre = link - ends;
    return word;
}

// The ylidene name of the linking group of `units` (drawn flat): CH or C(CH3) ends on one ring
// system ("(2-methyl-1,4-phenylene)bis(methanylylidene)"), else from its dione, an oxo group in
// place of each unit's nitrogen ("cyclohexane-1,4-diylidene"), or from its open-chain dialdehyde
// ("propane-1,3-diylidene"). `fromKetone` says that the dione named it; `numbering` gets the copy
// whose numbering the word's locants are (its `linker` with an oxygen for each of its `unitAtoms`),
// and in `linkAtoms` the atom that numbers each unit's end. Empty where none of these does.
std::string YlideneLinkWord(const vrMolecule& mol, const vrSet& link, const std::vector<YlideneUnit>& units,
                            bool& fromKetone, MultipliedLayout& numbering)
{
    fromKetone = false;
    numbering = MultipliedLayout();
    const int count = static_cast<int>(units.size());
    vrSet nitrogens, carbons;
    SNElementChanges oxo;
    for (const YlideneUnit& unit : units) {
        nitrogens.SetMem(unit.nitrogen);
        carbons.SetMem(unit.carbon);
        oxo.emplace_back(unit.nitrogen, 8);
    }
    if (carbons.Count() != count)
        return {};
    vrSet centre;
    if (const std::string end = YlideneRingEndWord(mol, link, units, centre); !end.empty()) {
        if (centre.Count() == 0 || vrPath_AA(mol, centre.NextMem(-1), link - centre) != centre)
            return {};
        std::string ring;
        try {
            ring = SNRingPolyolGroupName(mol, centre, carbons);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
        }
        // Ring systems joined by a group of their own are named as the linking group of units on
        // the ends would be ("oxybis(4,1-phenylene)").
        if (ring.empty()) {
            vrSet all;
            all.FillRange(0, mol.GetNA() - 1);
            if (count != 2 || !SNCompositeLinkName(mol, carbons, all - centre - carbons, ring))
                return {};
        }
        if (ring.empty() || ring.find_first_of(" <") != std::string::npos)
            return {};
        // The polyol numbers the ring atoms that hold the ends.
        numbering.linker = centre;
        for (const YlideneUnit& unit : units) {
            numbering.unitAtoms.push_back(unit.carbon);
            for (int k = 0; k < vrNatch(mol, unit.carbon); ++k)
                if (centre.IsMem(vrAatch(mol, unit.carbon, k)))
                    numbering.linkAtoms.push_back(vrAatch(mol, unit.carbon, k));
        }
        const bool enclose = RingBearsGroups(mol, centre) || ring.find_first_of("[(") != std::string::npos;
        return (enclose ? Enclosed(ring) : ring) + GetKisMultiplicityPrefix(count) + "(" + end + ")";
    }
    // The carbonyl compound numbers the ends themselves.
    numbering.linker = link;
    for (const YlideneUnit& unit : units) {
        numbering.unitAtoms.push_back(unit.nitrogen);
        numbering.linkAtoms.push_back(unit.carbon);
    }
    const std::string carbonyl = SNNameChangedCopyOrEmpty(mol, link + nitrogens, oxo, false);
    if (carbonyl.empty() || carbonyl[0] == '%' || carbonyl.find_first_of(" <'") != std::string::npos ||
        carbonyl.find("H-") != std::string::npos)
        return {};
    if (carbonyl.find('(') == std::string::npos) {
        if (std::string ylidene = SNYlideneNameOfKetone(carbonyl, count); !ylidene.empty()) {
            fromKetone = true;
            return ylidene;
        }
    }
    // An open-chain dialdehyde names its chain from one aldehyde carbon to the other.
    if (count != 2 || !EndsWith(carbonyl, "edial"))
        return {};
    for (int c = link.NextMem(-1); c >= 0; c = link.NextMem(c))
        if (vrIsAtomInRing(mol, c))
            return {};
    const int a = carbons.NextMem(-1), b = carbons.NextMem(a);
    const int length = PathAtomCount(mol, a, b, link);
    if (length < 2)
        return {};
    return carbonyl.substr(0, carbonyl.size() - 4) + "-1," + std::to_string(length) + "-diylidene";
}

}  // namespace

bool SNNameMultipliedYlideneUnits(const vrMolecule& prepared, std::string& name)
{
    if (prepared.GetNA() == 0 || prepared.HasNonStoichiometryMoleculeProperty() || !prepared.GetProperties().empty() ||
        vrNumFrags(prepared) != 1)
        return false;
    std::vector<YlideneUnit> units = FindYlideneUnits(prepared);
    if (units.size() < 2 || units.size() > 4)
        return false;
    MultipliedLayout numbering;
    // Each unit a piece of its own, hanging on the link by its C=N alone.
    vrSet inUnits;
    for (const YlideneUnit& unit : units) {
        if (unit.atoms.IsMem(unit.carbon) || (unit.atoms & inUnits).Count() > 0)
            return false;
        inUnits += unit.atoms;
    }
    vrSet all;
    all.FillRange(0, prepared.GetNA() - 1);
    const vrSet link = all - inUnits;
    if (vrPath_AA(prepared, units.front().carbon, inUnits) != link)
        return false;
    for (int a = link.NextMem(-1); a >= 0; a = link.NextMem(a))
        if (!YlideneLinkAtomIsPlain(prepared, link, a))
            return false;
    // The link's one double bond that takes a descriptor is cited in the link's word
    // ("((<i>E</i>)-but-2-ene-1,4-diylidene)"); beside another, locants would be needed.
    std::string linkMarker;
    {
        SNNamedObject root(prepared, &prepared, nullptr);
        if (SNHasStereoDescriptors(root)) {
            vrStereoCIP& cip = root.GetOrigCIP();
            int linkBonds = 0;
            for (int b = 0; b < prepared.GetNB(); ++b) {
                if (!link.IsMem(prepared.GetBond(b)->GetAtom1()) || !link.IsMem(prepared.GetBond(b)->GetAtom2()) ||
                    SNBondOrder(prepared, b) != 2 || !SNBondTakesDescriptor(prepared, b))
                    continue;
                const vrCIPBondType code = cip.GetBondStereo(b, true);
                if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
                    linkMarker = code == vrCIPBondTypes::E ? "(<i>E</i>)-" : "(<i>Z</i>)-";
                ++linkBonds;
            }
            if (linkBonds > 1 && !linkMarker.empty())
                return false;
        }
    }
    try {
        const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
        const SNStereoCopies free(nullptr);
        // Alike units, each named on a copy with a methylene group for the link. The copy keeps
        // the unit's own stereo elements, which its word cites; units alike but for them are not.
        std::string pattern, word;
        for (const YlideneUnit& unit : units) {
            vrSet kept = unit.atoms;
            kept.SetMem(unit.carbon);
            std::vector<int> molToCopy;
            const std::unique_ptr<vrMolecule> copy = SNChangedCopy(prepared, kept, {}, &molToCopy);
            if (!copy || !SNAlignCopyStereo(prepared, *copy, molToCopy, &unit.atoms))
                return false;
            const std::string smiles = vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
            if (pattern.empty()) {
                pattern = smiles;
                word = YlideneUnitWord(SNNameCopy(*copy, true));
                if (word.empty())
                    return false;
            } else if (smiles != pattern) {
                return false;
            }
        }
        bool fromKetone = false;
        const std::string linkWord = YlideneLinkWord(*flat, link, units, fromKetone, numbering);
        // Hydrazines on a dione's group are the hydrazine road's, which cites their descriptors
        // at the group's locants.
        if (linkWord.empty() || (fromKetone && EndsWith(word, "hydrazine")))
            return false;
        const int count = static_cast<int>(units.size());
        std::string locants;
        for (int u = 0; u < count; ++u)
            locants += std::string(u ? "," : "") + "1" + std::string(static_cast<size_t>(u), '\'');
        const bool bare = word.find_first_of("-(,0123456789") == std::string::npos;
        const std::string multiplied =
            bare ? GetMultiplicityPrefix(count, false) + word : GetKisMultiplicityPrefix(count) + "(" + word + ")";
        name = locants + "-" + Enclosed(linkMarker + linkWord) + multiplied;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
    // The units' C=N descriptors at their nitrogens' locants, primed as the units are: alike
    // ones in any order; unlike ones, where the molecule drawn flat exchanges the two units, Z at
    // the unprimed one, else primed as the link's numbering orders the units' ends.
    SNNamedObject root(prepared, &prepared, nullptr);
    if (!SNHasStereoDescriptors(root))
        return true;
    vrStereoCIP& cip = root.GetOrigCIP();
    std::vector<char> letters;
    for (const YlideneUnit& unit : units) {
        const vrCIPBondType code = cip.GetBondStereo(SNFindBond(prepared, unit.nitrogen, unit.carbon), true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            letters.push_back(code == vrCIPBondTypes::Z ? 'Z' : 'E');
    }
    if (letters.empty())
        return true;
    if (letters.size() != units.size())
        return false;
    std::vector<size_t> primes(units.size());
    const bool alike = std::all_of(letters.begin(), letters.end(), [&](char c) { return c == letters.front(); });
    const vrSymmetry* symmetry =
        prepared.GetSymmetry(vrEquivalence::kIsotopy | vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
    if (alike ||
        (units.size() == 2 && symmetry && symmetry->AtomsEquivalentTo(units[0].nitrogen).IsMem(units[1].nitrogen))) {
        std::vector<size_t> order(units.size());
        for (size_t u = 0; u < order.size(); ++u)
            order[u] = u;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return letters[a] > letters[b]; });
        for (size_t rank = 0; rank < order.size(); ++rank)
            primes[order[rank]] = rank;
    } else {
        try {
            const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(prepared);
            const SNStereoCopies free(nullptr);
            if (!PrimesByLinkLocants(*flat, numbering, primes))
                return false;
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
    }
    std::vector<std::string> cited(units.size());
    for (size_t u = 0; u < units.size(); ++u)
        cited[primes[u]] = "1" + std::string(primes[u], '\'') + "<i>" + letters[u] + "</i>";
    std::string marker;
    for (size_t u = 0; u < cited.size(); ++u)
        marker += (u ? "," : "") + cited[u];
    name = "(" + marker + ")-" + name;
    return true;
}
