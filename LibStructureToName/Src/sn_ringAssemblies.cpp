// Ring assemblies of identical rings joined by single bonds: "1,1'-biphenyl", "2,2'-bipyridine",
// "1,1'-bi(cyclohexane)", "[1,1'-biphenyl]-4-yl", of two alike fused systems alone
// ("2,2'-biquinoline") and of two alike fused systems as a parent ("[1,1'-binaphthalene]-2,2'-diol");
// and of two alike rings joined by a double bond, in their ylidene forms ("1,1'-bi(cyclopentylidene)",
// "[3,3'-bi(2,3-dihydrofuran-3-ylidene)]-2,2'-dione"); and of three or more alike rings in a row
// on double bonds, which are enes of the assembly ("[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene").

#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_hydrideNumberingChoice.h"
#include "sn_metalParents.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideRing.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What stops this road, for the refusal text.
const char* const kUnsupportedRingAssembly = "a ring assembly that is branched, closed or of unlike rings";

std::string MancudeStem(const std::string& name);

// The name the engine gives a ring system alone, as long as it is written in lowercase letters,
// digits, the commas and hyphens of heteroatom locants and the brackets of fusion descriptors
// ("benzo[<i>b</i>][1,4]dioxine"): no indicated or added hydrogen, no
// hydro prefixes; with `mancude`, those of the name in front are left out first. The assembly
// numbers each component as that name does.
std::string LoneRingSystemName(const vrMolecule& mol, const vrSet& ring, bool mancude = false,
                               const SNElementChanges& uncharged = {})
{
    std::string name;
    try {
        // The assembly cites the stereo of its units itself; the component's name is the
        // skeleton's alone ("(4aS,10aR)-" would hide an alike unit).
        name = SNNameCopy(*SNWithoutStereo(*SNChangedCopy(mol, ring, uncharged)), true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
    if (mancude)
        name = MancudeStem(name);
    // A fusion descriptor holds letters, in italics, and locants.
    std::string plain = name;
    for (const char* tag : {"<i>", "</i>"})
        for (size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag, at))
            plain.erase(at, std::strlen(tag));
    for (const char c : plain)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == ',' ||
              c == '-' || c == '[' || c == ']'))
            return {};
    if (name.empty() || name.find("hydro") != std::string::npos)
        return {};
    return name;
}

// The mancude stem of a lone ring system's name that cites hydro prefixes and indicated hydrogen
// in front ("2,3-dihydro-1H-indene": "indene"; "1,2,3,4-tetrahydronaphthalene": "naphthalene"),
// the name itself where it cites neither; empty where anything else stands in front. The assembly
// cites those positions itself, from its own numbering.
std::string MancudeStem(const std::string& name)
{
    size_t at = 0;
    // A run of locants and the dash after it ("2,3-", "1,2,3,4-"); npos where none stands at `from`.
    const auto locants = [&](size_t from, bool hydrogen) {
        size_t k = from;
        for (;;) {
            const size_t start = k;
            while (k < name.size() && std::isdigit(static_cast<unsigned char>(name[k])))
                ++k;
            if (k == start)
                return std::string::npos;
            if (k < name.size() && name[k] >= 'a' && name[k] <= 'h' && k + 1 < name.size() &&
                (name[k + 1] == ',' || name[k + 1] == '-' || name[k + 1] == 'H' || name[k + 1] == '<'))
                ++k;
            if (hydrogen) {
                if (name.compare(k, 8, "<i>H</i>") == 0)
                    k += 8;
                else if (k < name.size() && name[k] == 'H')
                    ++k;
                else
                    return std::string::npos;
            }
            if (k < name.size() && name[k] == ',') {
                ++k;
                continue;
            }
            return k < name.size() && name[k] == '-' ? k + 1 : std::string::npos;
        }
    };
    // The hydro prefixes, with their locants or, on a saturated system, without ("octahydro-").
    const size_t k = locants(at, false);
    if (const size_t hydro = name.find("hydro", k == std::string::npos ? 0 : k); hydro != std::string::npos &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(k == std::string::npos ? 0 : k),
                    name.begin() + static_cast<std::ptrdiff_t>(hydro),
                    [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; })) {
        at = hydro + 5;
        if (at < name.size() && name[at] == '-')
            ++at;
    } else if (k != std::string::npos) {
        // Locants of something else ("1,3-benzodioxole" keeps its own).
        at = 0;
    }
    if (const size_t k = locants(at, true); k != std::string::npos)
        at = k;
    return name.substr(at);
}

// A ring carbon doubly bonded to an uncharged, unlabelled atom of `element` that carries nothing
// else.
bool IsRingCarbonDoubleBondTo(const vrMolecule& mol, int ringAtom, int outside, int bond, int element)
{
    const vrAtom* atom = mol.GetAtom(outside);
    return SNBondOrder(mol, bond) == 2 && mol.GetAtom(ringAtom)->GetElement() == 6 && atom->GetElement() == element &&
        vrNatch(mol, outside) == 1 && atom->GetCharge() == 0 && atom->GetMassNumber() == 0;
}

// A ring ketone's C=O or its thione's C=S. The group is a suffix of the whole assembly, its carbon
// a hydro or added-hydrogen position of the mancude component ("[3,3'-biindoline]-2,2'-dione",
// "[4,4'-bithiazole]-2,2'(3H,3'H)-dithione").
bool IsRingKetoneBond(const vrMolecule& mol, int ringAtom, int outside, int bond)
{
    return IsRingCarbonDoubleBondTo(mol, ringAtom, outside, bond, 8) ||
        IsRingCarbonDoubleBondTo(mol, ringAtom, outside, bond, 16);
}

// The hydride stem of a ring cation's name ("phenothiazin-5-ium": "phenothiazine"), empty for any
// other name: the assembly cites the charges by its own "ium" ending.
std::string NeutralStem(const std::string& cation)
{
    const size_t ium = cation.rfind("-ium");
    const size_t dash = ium == std::string::npos || ium == 0 ? std::string::npos : cation.rfind('-', ium - 1);
    if (ium == std::string::npos || ium + 4 != cation.size() || dash == std::string::npos || dash == 0 ||
        dash + 1 == ium ||
        !std::all_of(cation.begin() + static_cast<std::ptrdiff_t>(dash) + 1,
                     cation.begin() + static_cast<std::ptrdiff_t>(ium),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return {};
    return cation.substr(0, dash) + "e";
}

// A fused component with a retained or fusion name of its own ("naphthalene", "quinoline"), with
// no multiple bond leaving it but ring ketones: empty otherwise. A partly hydrogenated one is
// cited as its mancude stem, the assembly citing the hydro prefixes and indicated hydrogen.
std::string FusedComponentName(const vrMolecule& mol, const vrSet& block)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const bool in1 = block.IsMem(bond->GetAtom1());
        if (in1 == block.IsMem(bond->GetAtom2()) || SNBondOrder(mol, b) == 1)
            continue;
        if (!(in1 ? IsRingKetoneBond(mol, bond->GetAtom1(), bond->GetAtom2(), b)
                  : IsRingKetoneBond(mol, bond->GetAtom2(), bond->GetAtom1(), b)))
            return {};
    }
    // A ring nitrogen made quaternary by a substituent is the assembly's "ium" ending; the
    // unit is named as its neutral ring ("1,1'-dimethyl-[2,2'-biquinoline]-1,1'-diium").
    SNElementChanges uncharged;
    int chalcogenCations = 0;
    for (int a = block.NextMem(-1); a >= 0; a = block.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetMassNumber() != 0)
            return {};
        if (atom->GetCharge() == 0)
            continue;
        // So is a mancude system whose ring chalcogen takes the charge, from the name of the
        // cation alone ("phenothiazin-5-ium": "[3,3'-biphenothiazine]-5,5'-diium").
        if (atom->GetCharge() == 1 && IsChalcogenElement(atom->GetElement()) && vrNatch(mol, a) == 2 &&
            (vrAlpha_AA(mol, a) & block).Count() == 2) {
            ++chalcogenCations;
            continue;
        }
        if (atom->GetCharge() != 1 || atom->GetElement() != 7 || vrNatch(mol, a) != 3 ||
            (vrAlpha_AA(mol, a) & block).Count() != 2)
            return {};
        uncharged.emplace_back(a, 7);
    }
    if (chalcogenCations == 0)
        return LoneRingSystemName(mol, block, true, uncharged);
    if (chalcogenCations > 1 || !uncharged.empty())
        return {};
    return NeutralStem(LoneRingSystemName(mol, block, false));
}

std::string RingKey(const vrMolecule& mol, const vrSet& ring);

// Whether the one atom of a five-membered ring with two double bonds that takes none (the
// indicated hydrogen's) is atom 1 of every numbering that gives the heteroatoms, then that
// atom, then the junctions to alike rings, their lowest locants: the assembly numbers its units
// so, the indicated hydrogen ranking before the junctions ("1,1'-dimethyl-1H,1'H-5,5'-bipyrazole",
// "1H,1'H-2,2'-biimidazole" for either nitrogen drawn with the hydrogen).
bool IndicatedHydrogenFirst(const vrMolecule& mol, const vrSet& ring)
{
    std::vector<int> order{ring.NextMem(-1)};
    while (order.size() < static_cast<size_t>(ring.Count())) {
        const int last = order.back();
        int next = -1;
        for (int i = 0; i < vrNatch(mol, last) && next < 0; ++i)
            if (const int y = vrAatch(mol, last, i);
                ring.IsMem(y) && std::find(order.begin(), order.end(), y) == order.end())
                next = y;
        if (next < 0)
            return false;
        order.push_back(next);
    }
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const std::string key = RingKey(mol, ring);
    int open = -1;
    vrSet junctions;
    for (int a : order) {
        bool doubled = false;
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int y = vrAatch(mol, a, i);
            if (ring.IsMem(y)) {
                doubled = doubled || SNBondOrder(mol, vrBatch(mol, a, i)) > 1;
            } else if (vrIsAtomInRing(mol, y) &&
                       RingKey(mol, rings->GetRBlocksAtoms(rings->GetAtomsRBlock(y))) == key) {
                junctions.SetMem(a);
            }
        }
        if (!doubled) {
            if (open >= 0)
                return false;
            open = a;
        }
    }
    if (open < 0)
        return false;
    // Each numbering's heteroatom locants (as a set, then by element: O, S, N), the open atom's locant and the
    // junction locants.
    using Rank = std::array<std::vector<int>, 3>;
    std::optional<Rank> best;
    bool first = true, some = false;
    const int n = static_cast<int>(order.size());
    for (int start = 0; start < n; ++start)
        for (const int step : {1, n - 1}) {
            Rank rank;
            int openLocant = 0;
            for (int k = 0; k < n; ++k) {
                const int a = order[static_cast<size_t>((start + k * step) % n)];
                const int e = mol.GetAtom(a)->GetElement();
                if (e != 6) {
                    rank[0].push_back(k + 1);
                    rank[1].push_back((e == 8 ? 0 : e == 16 ? 1 : 2) * 16 + k + 1);
                }
                if (junctions.IsMem(a))
                    rank[2].push_back(k + 1);
                if (a == open)
                    openLocant = k + 1;
            }
            rank[2].insert(rank[2].begin(), openLocant);
            std::sort(rank[1].begin(), rank[1].end());
            if (!best || rank < *best) {
                best = rank;
                first = openLocant == 1;
                some = openLocant == 1;
            } else if (rank == *best) {
                first = first && openLocant == 1;
                some = some || openLocant == 1;
            }
        }
    if (first || !some)
        return first;
    // Where numberings tie, a group on the open atom takes the lowest locant there, unless a
    // suffix elsewhere on the ring ranks first: only hydrocarbon and halogen groups may stand on
    // its other atoms.
    bool grouped = false;
    for (int a : order)
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int y = vrAatch(mol, a, i);
            if (ring.IsMem(y) || mol.GetAtom(y)->GetElement() == 1 || junctions.IsMem(a))
                continue;
            if (a == open) {
                grouped = true;
                continue;
            }
            const vrSet group = vrPath_AA(mol, y, ring);
            for (int g = group.NextMem(-1); g >= 0; g = group.NextMem(g))
                if (const int e = mol.GetAtom(g)->GetElement(); e != 1 && e != 6 && !IsHalogenElement(e))
                    return false;
        }
    return grouped;
}

// A six-membered ring whose one heteroatom is an oxygen cation on two ring bonds.
bool PyryliumRing(const vrMolecule& mol, const vrSet& ring)
{
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (const vrAtom* atom = mol.GetAtom(a); atom->GetElement() == 8)
            return atom->GetCharge() == 1 && vrNatch(mol, a) == 2;
    return false;
}

// Whether a ring nitrogen of `ring` carries a third bond and the charge: in a tetrazolium ring
// the heteroatoms fix the numbering, and the cation's numbering, not the open atom, places the
// indicated hydrogen ("2H,2'H-[5,5'-bitetrazole]-3,3'-diium").
bool QuaternaryRingNitrogen(const vrMolecule& mol, const vrSet& ring)
{
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (const vrAtom* atom = mol.GetAtom(a); atom->GetElement() == 7 && atom->GetCharge() == 1 &&
            vrNatch(mol, a) == 3 && (vrAlpha_AA(mol, a) & ring).Count() == 2)
            return true;
    return false;
}

// The component name of a monocycle that assemblies of it are named from, empty when such
// assemblies are not named here (rings with indicated hydrogen, partly hydrogenated rings,
// rings with several heteroatoms). The bonds of `joints` join it to the assembly's other rings.
std::string ComponentName(const vrMolecule& mol, const vrSet& ring, const vrSet& joints = vrSet())
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int ringCount = rings->GetAtomsRings(ring, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSR).Count();
    if (const int block = rings->GetAtomsRBlock(ring.NextMem(-1));
        ringCount > 1 && block >= 0 && rings->GetRBlocksAtoms(block) == ring)
        return FusedComponentName(mol, ring);
    if (ringCount != 1)
        return {};
    // A ring of one to four nitrogens, or of one O or S beside up to two nitrogens, with ring
    // ketones and a ring double bond: its mancude stem ("pyridine" of pyridin-2(1H)-one, "pyrrole"
    // of 1,5-dihydro-2H-pyrrol-2-one, "pyran" of 2H-pyran-2-one, "oxazole" of oxazol-2(3H)-one,
    // "1,2,4-triazole" of 2,4-dihydro-3H-1,2,4-triazol-3-one, "tetrazole"), the assembly placing
    // the hydro positions, indicated and added hydrogen of every unit, each unit numbered as the
    // ring alone is.
    // Saturated rings (piperidin-2-one, oxolan-2-one) are named below.
    {
        // A ring imine beside a ring ketone is an imino prefix of the assembly; alone it would
        // be its suffix, which the assembly does not write.
        bool ketone = false, imine = false, other = false, ringDouble = false;
        int nitrogens = 0, chalcogens = 0;
        for (int a = ring.NextMem(-1); a >= 0 && !other; a = ring.NextMem(a)) {
            const int element = mol.GetAtom(a)->GetElement();
            nitrogens += element == 7 ? 1 : 0;
            chalcogens += element == 8 || element == 16 ? 1 : 0;
            other = element != 6 && element != 7 && element != 8 && element != 16;
            bool unsaturated = false;
            for (int i = 0; i < vrNatch(mol, a); ++i) {
                const int y = vrAatch(mol, a, i), b = vrBatch(mol, a, i);
                const int order = SNBondOrder(mol, b);
                unsaturated = unsaturated || (order == 2 && ring.IsMem(y));
                if (ring.IsMem(y) || joints.IsMem(b) || order == 1)
                    continue;
                if (IsRingKetoneBond(mol, a, y, b))
                    ketone = true;
                else if (IsRingCarbonDoubleBondTo(mol, a, y, b, 7))
                    imine = true;
                else
                    other = true;
            }
            ringDouble = ringDouble || unsaturated;
        }
        // Ring imines alone are the assembly's suffix ("[4,4'-bithiazole]-2,2'(3H,3'H)-diimine").
        if ((ketone || imine) && !other && ringDouble &&
            ((chalcogens == 0 && nitrogens >= 1 && nitrogens <= 4) || (chalcogens == 1 && nitrogens <= 2)))
            return LoneRingSystemName(mol, ring, true);
    }
    int doubles = 0, hetero = 0, element = 6;
    bool ketones = false;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const bool in = ring.IsMem(bond->GetAtom1()) && ring.IsMem(bond->GetAtom2());
        const int order = SNBondOrder(mol, b);
        // A double bond to another ring of the assembly is the assembly's own ("tercyclohexane").
        if (order > 1 && !joints.IsMem(b) && (ring.IsMem(bond->GetAtom1()) || ring.IsMem(bond->GetAtom2()))) {
            // A ring ketone of a saturated unit is a suffix of the assembly, which cites no
            // added hydrogen for it ("[3,3'-bipiperidine]-2,2'-dione").
            if (!in &&
                (ring.IsMem(bond->GetAtom1()) ? IsRingKetoneBond(mol, bond->GetAtom1(), bond->GetAtom2(), b)
                                              : IsRingKetoneBond(mol, bond->GetAtom2(), bond->GetAtom1(), b))) {
                ketones = true;
                continue;
            }
            if (!in || order > 2)
                return {};
            ++doubles;
        }
    }
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (const int e = mol.GetAtom(a)->GetElement(); e != 6) {
            ++hetero;
            element = e;
        }
    const int size = ring.Count();
    // Ketones only on saturated rings of one N, O or S (lactams, lactones, thiolactones) or of
    // two (oxazolidin-2-one, morpholin-3-one); other units keep their roads.
    if (ketones &&
        !(doubles == 0 &&
          ((hetero == 1 && (element == 7 || element == 8 || element == 16)) ||
           (hetero == 2 && (size == 5 || size == 6)))))
        return {};
    if (hetero == 0 && size == 6 && doubles == 3)
        return "phenyl";
    if (hetero == 0 && doubles == 0 && size >= 3)
        return "cyclo" +
            (size == 3       ? std::string("propa")
                 : size == 4 ? std::string("buta")
                             : GetMultiplicityPrefix(size, false)) +
            "ne";
    // Saturated rings of three to six members with one O, S or N: their Hantzsch-Widman names,
    // numbered from the heteroatom.
    if (hetero == 1 && doubles == 0 && size >= 3 && size <= 6) {
        static const char* const kNames[3][4] = {{"oxirane", "oxetane", "oxolane", "oxane"},
                                                 {"thiirane", "thietane", "thiolane", "thiane"},
                                                 {"aziridine", "azetidine", "pyrrolidine", "piperidine"}};
        const int row = element == 8 ? 0 : element == 16 ? 1 : element == 7 ? 2 : -1;
        if (row >= 0)
            return kNames[row][size - 3];
    }
    if (hetero == 1 && size == 6 && doubles == 3 && element == 7)
        return "pyridine";
    // The mancude pyran cation: the assembly's "ium" ending becomes "ylium" ("4,4'-bipyrylium").
    if (hetero == 1 && size == 6 && doubles == 3 && element == 8 && PyryliumRing(mol, ring))
        return "pyran";
    if (hetero == 1 && size == 5 && doubles == 2 && element == 16)
        return "thiophene";
    if (hetero == 1 && size == 5 && doubles == 2 && element == 8)
        return "furan";
    // Other five- and six-membered rings with two or three heteroatoms (pyrimidine, 1,3-thiazole,
    // 1,3-dioxolane) take the name the engine gives the ring alone, as long as it needs no
    // indicated or added hydrogen: the assembly numbers each ring as that name does.
    if (hetero >= 2 && hetero <= 3 && (size == 5 || size == 6))
        if (std::string name = LoneRingSystemName(mol, ring); !name.empty())
            return name.find("ium") == std::string::npos ? name : NeutralStem(name);
    // Five-membered mancude rings whose name alone cites indicated hydrogen ("1H-pyrazole",
    // "1H-pyrrole", "1H-1,2,4-triazole", "1H-tetrazole"): the mancude stem, the assembly citing the indicated
    // hydrogen of every unit from its own numbering ("1H,1'H-4,4'-bipyrazole").
    // A unit whose ring nitrogen a substituent made quaternary is named as its neutral ring, the
    // assembly citing the charges ("1,1',3,3'-tetramethyl-1H,1'H-[2,2'-biimidazole]-3,3'-diium").
    if (size == 5 && doubles == 2 && hetero >= 1 && hetero <= 4 && !ketones &&
        (IndicatedHydrogenFirst(mol, ring) || (hetero == 4 && QuaternaryRingNitrogen(mol, ring)))) {
        const std::string name = LoneRingSystemName(mol, ring, true);
        return name.find("ium") == std::string::npos ? name : NeutralStem(name);
    }
    return {};
}

// A cheap key of a ring: its size, elements and multiple bonds; rings with different keys never
// form one assembly, so only rings that share a key with a bonded ring are named.
std::string RingKey(const vrMolecule& mol, const vrSet& ring)
{
    std::string key = std::to_string(ring.Count()) + ":";
    std::vector<int> elements;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        elements.push_back(mol.GetAtom(a)->GetElement());
    std::sort(elements.begin(), elements.end());
    for (const int e : elements)
        key += std::to_string(e) + ",";
    int doubles = 0;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (ring.IsMem(mol.GetBond(b)->GetAtom1()) && ring.IsMem(mol.GetBond(b)->GetAtom2()) && SNBondOrder(mol, b) > 1)
            ++doubles;
    return key + std::to_string(doubles);
}

// The junction locant and stem of one fused component of a two-part assembly, from the name of
// the component with a methyl group in place of the other ("2-methylquinoline": 2 and
// "quinoline"); false where the component's name takes indicated or added hydrogen, hydro
// prefixes or anything but its own letters and heteroatom locants.
bool FusedComponentJunction(const vrMolecule& mol, const vrSet& block, int junction, std::string& locant,
                            std::string& stem, std::string* hydrogen = nullptr)
{
    vrSet kept = block;
    kept.SetMem(junction);
    std::string named;
    try {
        named = SNNameChangedCopy(mol, kept, {{junction, 6}}, false);
    } catch (const SNException&) {
        // A component not named alone leaves the molecule to the other roads and their refusals.
        return false;
    }
    const size_t dash = named.find("-methyl");
    if (dash == 0 || dash == std::string::npos)
        return false;
    locant = named.substr(0, dash);
    stem = named.substr(dash + 7);
    if (!stem.empty() && stem[0] == '-')
        stem.erase(0, 1);
    if (!std::all_of(locant.begin(), locant.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // One indicated hydrogen of the component, where asked for: "9<i>H</i>-" of "6-methyl-9H-purine".
    static const std::string kMark = "<i>H</i>-";
    if (const size_t mark = stem.find(kMark); hydrogen && mark != std::string::npos && mark > 0 &&
        std::all_of(stem.begin(), stem.begin() + static_cast<std::ptrdiff_t>(mark),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        *hydrogen = stem.substr(0, mark);
        stem.erase(0, mark + kMark.size());
    }
    // The stem's own locants lead it ("1,3-benzothiazole"); after them only lowercase letters.
    size_t letters = 0;
    if (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0]))) {
        letters = stem.find('-');
        if (letters == std::string::npos ||
            !std::all_of(stem.begin(), stem.begin() + static_cast<std::ptrdiff_t>(letters),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ','; }))
            return false;
        ++letters;
    }
    return letters < stem.size() && stem.find("hydro") == std::string::npos &&
        std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(letters), stem.end(),
                    [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool SNNameFusedRingAssembly(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // Every atom a ring atom of one of two fused systems joined by one single bond.
    if (mol.GetNA() < 16)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
            return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    if (rings->GetNumRBlocks() != 2)
        return false;
    std::array<vrSet, 2> blocks = {rings->GetRBlocksAtoms(0), rings->GetRBlocksAtoms(1)};
    if (blocks[0].Count() + blocks[1].Count() != mol.GetNA() || blocks[0].Count() != blocks[1].Count())
        return false;
    for (int i = 0; i < 2; ++i)
        if (rings->GetRBlocksRings(i, vrRingInfo::kSSSR).Count() < 2)
            return false;
    std::array<int, 2> junction = {-1, -1};
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (blocks[0].IsMem(a1) == blocks[0].IsMem(a2))
            continue;
        if (junction[0] >= 0 || SNBondOrder(mol, b) != 1)
            return false;
        junction = blocks[0].IsMem(a1) ? std::array<int, 2>{a1, a2} : std::array<int, 2>{a2, a1};
    }
    if (junction[0] < 0)
        return false;
    // A component whose name cites one indicated hydrogen keeps it, each under its own numbering
    // ("9<i>H</i>,9'<i>H</i>-6,6'-bipurine"): the components' numbering is fixed or settled by
    // the hydrogen before the junction.
    std::array<std::string, 2> locants, stems, hydrogens;
    for (int i = 0; i < 2; ++i)
        if (!FusedComponentJunction(mol, blocks[static_cast<size_t>(i)], junction[static_cast<size_t>(1 - i)],
                                    locants[static_cast<size_t>(i)], stems[static_cast<size_t>(i)],
                                    &hydrogens[static_cast<size_t>(i)]))
            return false;
    if (stems[0] != stems[1] || hydrogens[0].empty() != hydrogens[1].empty())
        return false;
    // The lower junction locant unprimed: "1,2'-binaphthalene"; at alike junctions the lower
    // indicated hydrogen.
    const int first = std::stoi(locants[0]), second = std::stoi(locants[1]);
    if (second < first ||
        (second == first && !hydrogens[0].empty() && std::stoi(hydrogens[1]) < std::stoi(hydrogens[0]))) {
        std::swap(locants[0], locants[1]);
        std::swap(hydrogens[0], hydrogens[1]);
    }
    const std::string stem = std::isdigit(static_cast<unsigned char>(stems[0][0])) ? "(" + stems[0] + ")" : stems[0];
    const std::string hydrogen =
        hydrogens[0].empty() ? std::string() : hydrogens[0] + "<i>H</i>," + hydrogens[1] + "'<i>H</i>-";
    name = hydrogen + locants[0] + "," + locants[1] + "'-bi" + stem;
    return true;
}

namespace {

// The name and numbered bonds of a ring's ylidene form at `junction`, as the engine names the
// ring alone on a stand-in copy in which the other ring is the carbon of a propanedinitrile:
// "<name>\n<graph>", the graph the ring's atoms and bonds under that numbering (see RingGraph);
// empty where the copy is named otherwise.
std::string YlideneComponentAnswer(const vrMolecule& flat, const vrSet& ring, int junction);

// A ring's atoms and bonds written under a numbering ("1:8;2:6;1-2:1;...;J:3"), the junction's
// locant last, so that a component name is known to describe the ring under the assembly's own
// numbering. Primes are dropped: both halves compare with one component name.
template <typename LocantOf>
std::string RingGraph(const vrMolecule& mol, const vrSet& ring, int junction, const LocantOf& locantOf)
{
    std::vector<std::string> parts;
    auto text = [&](int atom) {
        std::string t = locantOf(atom).Get();
        t.erase(std::remove(t.begin(), t.end(), '\''), t.end());
        return t;
    };
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        parts.push_back(text(a) + ":" + std::to_string(mol.GetAtom(a)->GetElement()));
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (!ring.IsMem(a1) || !ring.IsMem(a2))
            continue;
        std::string one = text(a1), two = text(a2);
        if (two < one)
            std::swap(one, two);
        // Delocalized bonds compare whatever Kekule form each copy took.
        const int order = vrIsBondDeloc(mol, b) ? 4 : SNBondOrder(mol, b);
        parts.push_back(one + "-" + two + ":" + std::to_string(order));
    }
    std::sort(parts.begin(), parts.end());
    std::string graph;
    for (const std::string& part : parts)
        graph += part + ";";
    return graph + "J:" + text(junction);
}

std::string YlideneComponentAnswer(const vrMolecule& flat, const vrSet& ring, int junction)
{
    std::vector<int> toCopy;
    std::unique_ptr<vrMolecule> copy = SNChangedCopy(flat, ring, {}, &toCopy);
    const int centre = copy->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    copy->AddBond(vrMolecule::MakeBond(toCopy[static_cast<size_t>(junction)], centre, vrBondCodes::Double));
    for (int k = 0; k < 2; ++k) {
        const int c = copy->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        const int n = copy->AddAtom(vrMolecule::MakeAtom(7, 0.0, 0.0, 0.0));
        copy->AddBond(vrMolecule::MakeBond(centre, c, vrBondCodes::Single));
        copy->AddBond(vrMolecule::MakeBond(c, n, vrBondCodes::Triple));
    }
    copy->Modified();
    return SNKeptCopyAnswer(*copy, 'Y', [&]() -> std::string {
        // The copy holds no stereo element: it is named as a molecule of its own.
        const SNStereoCopies free(nullptr);
        SNNamedObject root(*copy, copy.get(), nullptr);
        SNRefuseUnsupported(root);
        const std::string whole = root.GetStructureName(false, nullptr, nullptr, nullptr);
        const std::string parentWord = "propanedinitrile";
        if (whole.size() <= parentWord.size() ||
            whole.compare(whole.size() - parentWord.size(), parentWord.size(), parentWord) != 0)
            return {};
        const SNParentHydride& parent = root.GetParentBaseChain();
        parent.FindSubstituents();
        const SNNamedObjectSubstituent* ylidene = nullptr;
        for (const auto& [atom, list] : parent.GetSubstituents())
            for (SNParentSubstituent* substituent : list) {
                auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent);
                if (!named || ylidene)
                    return {};
                ylidene = named;
            }
        const SNCitedPrefixes cited = root.GetCitedPrefixes();
        if (!ylidene || cited.entries.size() != 1 || !cited.whole || ylidene->GetAttachmentAtoms().Count() != 1)
            return {};
        std::string name = cited.entries.front().text;
        if (name.size() > 2 && (name.front() == '(' || name.front() == '['))
            name = name.substr(1, name.size() - 2);
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "ylidene") != 0)
            return {};
        const vrMolecule& own = ylidene->GetMolecule();
        vrSet atoms;
        for (int a = 0; a < own.GetNA(); ++a)
            atoms.SetMem(a);
        return name + "\n" + RingGraph(own, atoms, ylidene->GetAttachmentAtoms().NextMem(-1), [&](int a) {
                   return ylidene->GetAtomLocant(a);
               });
    });
}

// The component name of a ring joined to its alike partner by the double bond at `junction`
// ("cyclohexylidene", "2,3-dihydrofuran-3-ylidene") and its graph; empty where it has none.
std::pair<std::string, std::string> YlideneComponent(const vrMolecule& mol, const vrSet& ring, int junction)
{
    std::string answer;
    try {
        answer = YlideneComponentAnswer(*SNWithoutStereo(mol), ring, junction);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
    const size_t cut = answer.find('\n');
    if (cut == std::string::npos)
        return {};
    return {answer.substr(0, cut), answer.substr(cut + 1)};
}

// One half of a two-ring assembly on a double bond, as far as its ylidene form does not hang on
// the numbering: a ring system whose name alone cites hydro prefixes or indicated hydrogen, a
// saturated ring, spiro or von Baeyer system. Its hydro positions and indicated hydrogen are the
// system's atoms that take no double bond inside it, the junction among them.
struct YlideneHalf {
    const vrMolecule* mol = nullptr;
    vrSet atoms;
    std::string stem;  // the mancude or saturated stem ("pyran", "fluorene", "spiro[5.5]undecane")
    vrSet open;  // the atoms without a double bond inside the system
    int junction = -1;
    bool indicated = false;  // the system alone cites one indicated hydrogen
    bool unsaturated = false;  // the system has double bonds of its own
    bool implied = false;  // its name alone is its stem: the hydro positions go without saying
    std::string eneStem;  // a spiro or von Baeyer ene name's stem ("bicyclo[2.2.2]oct")
    bool usable = false;
};

// A single ring of uncharged, unlabelled carbons: its ylidene form cites its own double bonds
// as enes.
bool BareCarbocycle(const vrMolecule& mol, const vrSet& ring)
{
    if (vrGetRingInfo(mol)->GetAtomsRings(ring, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSR).Count() != 1)
        return false;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (const vrAtom* atom = mol.GetAtom(a);
            atom->GetElement() != 6 || atom->GetCharge() != 0 || atom->GetMassNumber() != 0)
            return false;
    return true;
}

YlideneHalf PrepareYlideneHalf(const vrMolecule& mol, const vrSet& half, int junction)
{
    YlideneHalf out;
    out.mol = &mol;
    out.atoms = half;
    out.junction = junction;
    std::string alone;
    try {
        // The system's own name, whatever stereo its atoms carry in the assembly.
        alone = SNNameCopy(*SNChangedCopy(*SNWithoutStereo(mol), half), true);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return out;
    }
    // The stem in lowercase letters, the locants of its heteroatoms and the brackets of its
    // fusion, spiro or von Baeyer descriptor ("1,3-dioxolane", "spiro[5.5]undecane").
    out.stem = MancudeStem(alone);
    std::string plain = out.stem;
    for (const char* tag : {"<i>", "</i>"})
        for (size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag, at))
            plain.erase(at, std::strlen(tag));
    if (out.stem.empty() || out.stem.back() == '-' || out.stem.find("hydro") != std::string::npos ||
        !std::all_of(plain.begin(), plain.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                std::strchr(",-[].", c) != nullptr;
        }))
        return out;
    // The indicated hydrogen the system alone cites: one at most.
    int indicated = 0;
    for (size_t at = alone.find("<i>H</i>"); at != std::string::npos; at = alone.find("<i>H</i>", at + 1))
        ++indicated;
    if (indicated > 1)
        return out;
    for (int a = half.NextMem(-1); a >= 0; a = half.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0)
            return out;
        bool doubled = false;
        int within = 0;
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int b = vrBatch(mol, a, i);
            if (!half.IsMem(vrAatch(mol, a, i)))
                continue;
            ++within;
            doubled = doubled || vrIsBondDeloc(mol, b) || SNBondOrder(mol, b) > 1;
        }
        out.unsaturated = out.unsaturated || doubled;
        // An atom bonded to as many atoms of the system as its bonding number allows (quinolizine's
        // nitrogen) has no room for a double bond in it.
        const int bonding = atom->GetElement() == 6 ? 4 : GetHeteroatomStandardBondingNumber(atom->GetElement());
        if (!doubled && bonding > std::max(2, within))
            out.open.SetMem(a);
    }
    out.indicated = indicated == 1;
    // A name alone that cites neither hydro prefixes nor indicated hydrogen: a saturated name,
    // or with double bonds a retained name of its hydro positions ("indoline", "chromane"), which
    // the ylidene form keeps; an ene name ("bicyclo[2.2.1]hept-2-ene") is left to the other roads.
    bool enes = false;
    for (size_t at = out.stem.find('-'); at != std::string::npos && !enes; at = out.stem.find('-', at + 1))
        for (const char* word : {"en", "yn", "dien", "diyn", "trien"})
            enes = enes || out.stem.compare(at + 1, std::strlen(word), word) == 0;
    for (const char* word : {"ene", "yne"})
        enes = enes || (out.stem.size() > 3 && out.stem.compare(out.stem.size() - 3, 3, word) == 0);
    out.implied = alone == out.stem && !out.indicated;
    // A spiro or von Baeyer ene name cites its double bonds again under the assembly's numbering
    // ("bicyclo[2.2.2]oct-2-ene": "bicyclo[2.2.2]oct-5-en-2-ylidene").
    if (out.implied && out.unsaturated && enes) {
        const size_t close = out.stem.rfind(']');
        const size_t dash = close == std::string::npos ? close : out.stem.find('-', close);
        const bool named = dash != std::string::npos &&
            (out.stem.rfind("cyclo[", close) != std::string::npos ||
             out.stem.rfind("spiro[", close) != std::string::npos);
        bool doubles = named;
        for (int b = 0; b < mol.GetNB() && doubles; ++b)
            if (half.IsMem(mol.GetBond(b)->GetAtom1()) && half.IsMem(mol.GetBond(b)->GetAtom2()))
                doubles = !vrIsBondDeloc(mol, b) && SNBondOrder(mol, b) <= 2;
        const std::string ending = named ? out.stem.substr(dash) : std::string();
        if (doubles && ending.find("yn") == std::string::npos) {
            out.eneStem = out.stem.substr(0, dash);
            // "octa-2,5-diene": the "a" goes with the multiplier.
            if (ending.find("dien") != std::string::npos || ending.find("trien") != std::string::npos)
                out.eneStem.pop_back();
            enes = false;
        }
    }
    // A bare carbocycle with double bonds of its own cites them as enes ("cyclohex-3-en-1-ylidene").
    out.usable = out.open.IsMem(junction) && !(out.implied && out.unsaturated && enes) &&
        !(out.unsaturated && BareCarbocycle(mol, half));
    return out;
}

// Unprimed locants, so that both halves compare.
SNLocant Primeless(const SNLocant& locant)
{
    return SNLocant(locant.number, locant.GetPrimelessAppendage(), locant.compositeNumber);
}

// A half's ylidene form under a numbering: its text ("4H-pyran-4-ylidene",
// "1,4-dihydropyridin-4-ylidene", "2,3-dihydro-1H-inden-2-ylidene", "9H-fluoren-9-ylidene",
// "bicyclo[2.2.1]heptan-2-ylidene") and the locants that rank the numberings: the indicated
// hydrogen, the junction, the hydro positions. Empty where the half is not named that way.
struct YlideneForm {
    std::string text;
    std::vector<SNLocant> rank;
};

template <typename LocantOf>
YlideneForm FormOfYlideneHalf(const YlideneHalf& half, const std::string& word, const LocantOf& locantOf)
{
    if (!half.usable)
        return {};
    const auto own = [&](int a) { return Primeless(locantOf(a)); };
    // The heteroatoms rank first, as in the system's name alone ("2-oxaspiro[4.5]dec-3-ene").
    std::vector<SNLocant> heteroatoms;
    for (int a = half.atoms.NextMem(-1); a >= 0; a = half.atoms.NextMem(a))
        if (half.mol->GetAtom(a)->GetElement() != 6)
            heteroatoms.push_back(own(a));
    std::sort(heteroatoms.begin(), heteroatoms.end());
    if (!half.eneStem.empty()) {
        // Each double bond at its lower end, both ends where they are not neighbours: "2(7)".
        std::vector<std::pair<SNLocant, std::string>> enes;
        for (int b = 0; b < half.mol->GetNB(); ++b) {
            const vrBond* bond = half.mol->GetBond(b);
            if (!half.atoms.IsMem(bond->GetAtom1()) || !half.atoms.IsMem(bond->GetAtom2()) ||
                SNBondOrder(*half.mol, b) != 2)
                continue;
            SNLocant low = own(bond->GetAtom1()), high = own(bond->GetAtom2());
            if (high < low)
                std::swap(low, high);
            const bool next = low.IsNumeric() && high.IsNumeric() && high.number - low.number == 1;
            enes.emplace_back(low, low.Get() + (next ? std::string() : "(" + high.Get() + ")"));
        }
        std::sort(enes.begin(), enes.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        YlideneForm out;
        out.rank = heteroatoms;
        out.rank.push_back(own(half.junction));
        std::string locants;
        for (const auto& [locant, text] : enes) {
            locants += (locants.empty() ? "" : ",") + text;
            out.rank.push_back(locant);
        }
        const int n = static_cast<int>(enes.size());
        out.text = half.eneStem + (n > 1 ? "a" : "") + "-" + locants + "-" + GetMultiplicityPrefix(n, false) + "en-" +
            own(half.junction).Get() + "-" + word;
        return out;
    }
    // The indicated hydrogen takes the lowest of the open positions, as in the ring's substituent
    // prefixes ("2,3-dihydro-1H-inden-2-ylidene").
    int placed = -1;
    for (int a = half.open.NextMem(-1); a >= 0 && half.indicated; a = half.open.NextMem(a))
        if (placed < 0 || own(a) < own(placed))
            placed = a;
    vrSet hydro = half.implied ? vrSet() : half.open;
    if (placed >= 0)
        hydro.SetMem(placed, false);
    if (hydro.Count() % 2 != 0)
        return {};
    std::vector<SNLocant> locants;
    for (int a = hydro.NextMem(-1); a >= 0; a = hydro.NextMem(a))
        locants.push_back(own(a));
    std::sort(locants.begin(), locants.end());
    YlideneForm out;
    std::string& text = out.text;
    // A system hydrogenated throughout cites no hydro locants ("decahydronaphthalen-2-ylidene").
    for (const SNLocant& locant : locants)
        if (half.unsaturated)
            text += (text.empty() ? "" : ",") + locant.Get();
    if (!locants.empty())
        text += (text.empty() ? "" : "-") + GetMultiplicityPrefix(static_cast<int>(locants.size()), false) + "hydro";
    if (placed >= 0)
        text += (text.empty() ? "" : "-") + own(placed).Get() + "<i>H</i>-";
    else if (!text.empty() && std::isdigit(static_cast<unsigned char>(half.stem[0])))
        text += "-";
    std::string base = half.stem;
    if (base.back() == 'e')
        base.pop_back();
    text += base + "-" + own(half.junction).Get() + "-" + word;
    out.rank = heteroatoms;
    if (placed >= 0)
        out.rank.push_back(own(placed));
    out.rank.push_back(own(half.junction));
    out.rank.insert(out.rank.end(), locants.begin(), locants.end());
    return out;
}

}  // namespace

namespace {

// Three or more alike rings in a row, one or more of them joined by a double bond, make an
// assembly of their rings, the double bonds its own ("[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene"):
// their joins are added to `joined`. `partners` holds each ring's bonds to rings of its key (-1
// where several bonds join two rings).
void JoinRowsOnDoubleBonds(const vrMolecule& mol, const std::vector<vrSet>& rings,
                           const std::vector<std::vector<std::pair<size_t, int>>>& partners,
                           std::vector<std::vector<size_t>>& joined)
{
    const size_t n = rings.size();
    vrSet joints;
    for (const auto& list : partners)
        for (const auto& [to, bond] : list)
            if (bond >= 0 && SNBondOrder(mol, bond) == 2 && !vrIsBondInRing(mol, bond))
                joints.SetMem(bond);
    if (joints.Count() == 0)
        return;
    // Rings of multiple bonds of their own would cite them with the assembly's.
    std::vector<std::string> names(n);
    for (size_t i = 0; i < n; ++i) {
        bool saturated = true;
        for (int b = 0; b < mol.GetNB() && saturated && !partners[i].empty(); ++b)
            saturated = !(rings[i].IsMem(mol.GetBond(b)->GetAtom1()) && rings[i].IsMem(mol.GetBond(b)->GetAtom2()) &&
                          SNBondOrder(mol, b) > 1);
        if (saturated && !partners[i].empty())
            names[i] = ComponentName(mol, rings[i], joints);
    }
    std::vector<std::vector<size_t>> extra(n);
    for (size_t i = 0; i < n; ++i)
        for (const auto& [j, bond] : partners[i])
            if (j > i && bond >= 0 && !names[i].empty() && names[i] == names[j] &&
                (joints.IsMem(bond) || SNBondOrder(mol, bond) == 1) &&
                std::find(joined[i].begin(), joined[i].end(), j) == joined[i].end()) {
                extra[i].push_back(j);
                extra[j].push_back(i);
            }
    // Each row of the joins old and new: kept when it holds three or more rings, a double bond
    // among its joins, and neither a branch nor a loop.
    std::vector<bool> seen(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (seen[i] || extra[i].empty())
            continue;
        std::vector<size_t> group{i}, stack{i};
        seen[i] = true;
        size_t degrees = 0;
        bool row = true;
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            const size_t degree = joined[k].size() + extra[k].size();
            degrees += degree;
            row = row && degree <= 2;
            for (const auto* list : {&joined[k], &extra[k]})
                for (size_t m : *list)
                    if (!seen[m]) {
                        seen[m] = true;
                        group.push_back(m);
                        stack.push_back(m);
                    }
        }
        if (!row || group.size() < 3 || degrees != 2 * (group.size() - 1))
            continue;
        for (size_t k : group)
            joined[k].insert(joined[k].end(), extra[k].begin(), extra[k].end());
    }
}

}  // namespace

int SNRingAssemblyDoubleJoint(const vrMolecule& mol, const vrSet& chainBonds)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    int joint = -1;
    for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b))
        if (rings->GetBondsRBlock(b) < 0) {
            if (joint >= 0)
                return -1;
            joint = b;
        }
    return joint >= 0 && SNBondOrder(mol, joint) == 2 ? joint : -1;
}

namespace {

// The ring system with its junction marked, as a canonical code: alike for two halves that one
// ylidene name describes.
std::string MarkedHalfCode(const vrMolecule& flat, const vrSet& half, int junction)
{
    std::vector<int> toCopy;
    std::unique_ptr<vrMolecule> copy = SNChangedCopy(flat, half, {}, &toCopy);
    copy->GetAtom(toCopy[static_cast<size_t>(junction)])->SetMassNumber(200);
    copy->Modified();
    return vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
}

// Two rings on a double bond that make one assembly of their ylidene forms: alike systems at
// alike junctions where the assembly's numbering writes their forms; else where the engine
// names each ring alone as that group with one name.
bool AlikeYlideneHalves(const vrMolecule& mol, const vrSet& first, int atFirst, const vrSet& second, int atSecond)
{
    const YlideneHalf halves[2] = {PrepareYlideneHalf(mol, first, atFirst), PrepareYlideneHalf(mol, second, atSecond)};
    if ((halves[0].usable && halves[1].usable) || (BareCarbocycle(mol, first) && BareCarbocycle(mol, second))) {
        if (halves[0].stem != halves[1].stem || first.Count() != second.Count())
            return false;
        const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
        return MarkedHalfCode(*flat, first, atFirst) == MarkedHalfCode(*flat, second, atSecond);
    }
    const std::string name = YlideneComponent(mol, first, atFirst).first;
    return !name.empty() && name == YlideneComponent(mol, second, atSecond).first;
}

}  // namespace

void SNKeepYlideneNumberings(const SNParentHydride& parent, std::list<SNHydrideNumberingChoice>& choices)
{
    const vrMolecule& mol = parent.GetMolecule();
    const int joint = SNRingAssemblyDoubleJoint(mol, parent.GetChainBonds());
    if (joint < 0 || choices.size() < 2)
        return;
    const int one = mol.GetBond(joint)->GetAtom1(), two = mol.GetBond(joint)->GetAtom2();
    const vrSet& chain = parent.GetChainAtoms();
    const vrSet halves[2] = {vrPath_AA(mol, one, vrMakeSet(two)) & chain, vrPath_AA(mol, two, vrMakeSet(one)) & chain};
    const auto keep = [&](const std::vector<bool>& fits) {
        if (std::find(fits.begin(), fits.end(), true) == fits.end())
            return;
        size_t k = 0;
        for (auto it = choices.begin(); it != choices.end(); ++k)
            it = fits[k] ? std::next(it) : choices.erase(it);
    };
    // The halves' own ylidene forms: the numberings that number both halves alike, with the
    // lowest locants for the heteroatoms, the indicated hydrogen, the junction, then the hydro
    // positions or double bonds; a bare carbocycle's for the junction, then its double bonds.
    const YlideneHalf forms[2] = {PrepareYlideneHalf(mol, halves[0], one), PrepareYlideneHalf(mol, halves[1], two)};
    if ((forms[0].usable && forms[1].usable) || (BareCarbocycle(mol, halves[0]) && BareCarbocycle(mol, halves[1]))) {
        std::vector<std::vector<SNLocant>> ranks;
        std::vector<bool> alike;
        for (const SNHydrideNumberingChoice& choice : choices) {
            const auto locantOf = [&](int a) { return choice.GetAtomLocant(parent, a); };
            std::vector<SNLocant> rank;
            bool same = RingGraph(mol, halves[0], one, locantOf) == RingGraph(mol, halves[1], two, locantOf);
            if (forms[0].usable) {
                rank = FormOfYlideneHalf(forms[0], "ylidene", locantOf).rank;
                same = same && !rank.empty();
            } else {
                rank.push_back(Primeless(locantOf(one)));
                std::vector<SNLocant> bonds;
                for (int b = 0; b < mol.GetNB(); ++b) {
                    const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
                    if (halves[0].IsMem(a1) && halves[0].IsMem(a2) && SNBondOrder(mol, b) > 1)
                        bonds.push_back(std::min(Primeless(locantOf(a1)), Primeless(locantOf(a2))));
                }
                std::sort(bonds.begin(), bonds.end());
                rank.insert(rank.end(), bonds.begin(), bonds.end());
            }
            ranks.push_back(std::move(rank));
            alike.push_back(same);
        }
        const std::vector<SNLocant>* lowest = nullptr;
        for (size_t k = 0; k < ranks.size(); ++k)
            if (alike[k] && (!lowest || ranks[k] < *lowest))
                lowest = &ranks[k];
        if (lowest) {
            std::vector<bool> fits;
            for (size_t k = 0; k < ranks.size(); ++k)
                fits.push_back(alike[k] && !(ranks[k] < *lowest) && !(*lowest < ranks[k]));
            keep(fits);
            return;
        }
    }
    // Other halves (retained names of hydro positions, "indolin-3-ylidene"; ene systems with
    // heteroatoms): the numberings that number both as the ring alone is named as that group.
    const std::string graph = YlideneComponent(mol, halves[0], one).second;
    if (graph.empty())
        return;
    std::vector<bool> fits;
    for (const SNHydrideNumberingChoice& choice : choices) {
        const auto locantOf = [&](int a) { return choice.GetAtomLocant(parent, a); };
        fits.push_back(RingGraph(mol, halves[0], one, locantOf) == graph &&
                       RingGraph(mol, halves[1], two, locantOf) == graph);
    }
    keep(fits);
}

bool SNAssemblyUnitsCiteIndicatedHydrogen(const SNParentHydride& parent)
{
    const auto* monocycle = dynamic_cast<const SNParentHydrideMonocycle*>(&parent);
    if (!monocycle || !parent.IsRingAssembly() || !monocycle->CitesHydroAsSubstituents())
        return false;
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    return !group || (group->GetBaseType() != baseTypeKetone && group->GetBaseType() != baseTypeImine);
}

namespace {

// The longest simple chains of a tree of joined rings (each a list of ring indices), every one
// once: the parent of a branched assembly is one of them, the other rings its substituents.
std::vector<std::vector<size_t>> LongestRingChains(const std::vector<size_t>& group,
                                                   const std::vector<std::vector<size_t>>& joined)
{
    std::vector<std::vector<size_t>> best;
    for (const size_t start : group) {
        if (joined[start].size() != 1)
            continue;
        // Paths in a tree are unique: walk from this end to every other end.
        std::vector<std::pair<std::vector<size_t>, size_t>> stack{{{start}, start}};
        while (!stack.empty()) {
            auto [path, from] = std::move(stack.back());
            stack.pop_back();
            const size_t at = path.back();
            bool extended = false;
            for (const size_t next : joined[at])
                if (next != from) {
                    std::vector<size_t> longer = path;
                    longer.push_back(next);
                    stack.emplace_back(std::move(longer), at);
                    extended = true;
                }
            if (extended || path.front() > path.back())
                continue;
            if (best.empty() || path.size() > best.front().size())
                best.assign(1, path);
            else if (path.size() == best.front().size())
                best.push_back(path);
        }
    }
    return best;
}

}  // namespace

std::vector<vrSet> SNNamedObject::JoinRingAssemblies(const vrMolecule& mol, const std::vector<vrSet>& rings,
                                                     bool doubleJoints, bool longestPaths)
{
    // Rings of one component name joined by single bonds, each pair by one bond, in a chain.
    const size_t n = rings.size();
    std::vector<std::string> keys(n), names(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = RingKey(mol, rings[i]);
    bool bondedAlike = false;
    for (size_t i = 0; i < n; ++i) {
        bool partner = false;
        for (size_t j = 0; j < n && !partner; ++j)
            partner = j != i && keys[j] == keys[i] && vrAlpha_AA(mol, rings[i]).Intersects(rings[j]);
        if (partner)
            names[i] = ComponentName(mol, rings[i]);
        bondedAlike = bondedAlike || partner;
    }
    std::vector<std::vector<size_t>> joined(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (names[i].empty() || names[i] != names[j])
                continue;
            int bonds = 0;
            for (int b = 0; b < mol.GetNB(); ++b) {
                const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
                if ((rings[i].IsMem(a1) && rings[j].IsMem(a2)) || (rings[i].IsMem(a2) && rings[j].IsMem(a1)))
                    bonds += SNBondOrder(mol, b) == 1 ? 1 : 100;
            }
            if (bonds == 1) {
                joined[i].push_back(j);
                joined[j].push_back(i);
            }
        }
    // Two alike rings joined by one double bond, and to no other ring of their kind, make an
    // assembly of their ylidene forms ("1,1'-bi(cyclohexylidene)").
    std::vector<std::vector<std::pair<size_t, int>>> partners(doubleJoints && bondedAlike ? n : 0);
    if (!partners.empty()) {
        // The bonds between rings of one key, found in one pass: ring of each atom, then each
        // pair's bond (-1 where several join them).
        std::vector<int> ringOf(static_cast<size_t>(mol.GetNA()), -1);
        for (size_t i = 0; i < n; ++i)
            for (int a = rings[i].NextMem(-1); a >= 0 && a < mol.GetNA(); a = rings[i].NextMem(a))
                ringOf[static_cast<size_t>(a)] = static_cast<int>(i);
        for (int b = 0; b < mol.GetNB(); ++b) {
            const int x = ringOf[static_cast<size_t>(mol.GetBond(b)->GetAtom1())];
            const int y = ringOf[static_cast<size_t>(mol.GetBond(b)->GetAtom2())];
            if (x < 0 || y < 0 || x == y || keys[static_cast<size_t>(x)] != keys[static_cast<size_t>(y)])
                continue;
            for (const auto& [from, to] : {std::pair{x, y}, std::pair{y, x}}) {
                auto& list = partners[static_cast<size_t>(from)];
                const auto known = std::find_if(
                    list.begin(), list.end(), [to = to](const auto& p) { return p.first == static_cast<size_t>(to); });
                if (known != list.end())
                    known->second = -1;
                else
                    list.emplace_back(static_cast<size_t>(to), b);
            }
        }
    }
    for (size_t i = 0; i < partners.size(); ++i) {
        if (partners[i].size() != 1 || partners[i].front().first < i)
            continue;
        const auto [j, bond] = partners[i].front();
        if (bond < 0 || partners[j].size() != 1 || !joined[i].empty() || !joined[j].empty() ||
            SNBondOrder(mol, bond) != 2 || vrIsBondInRing(mol, bond))
            continue;
        const int one = mol.GetBond(bond)->GetAtom1(), two = mol.GetBond(bond)->GetAtom2();
        const int inI = rings[i].IsMem(one) ? one : two, inJ = inI == one ? two : one;
        if (AlikeYlideneHalves(mol, rings[i], inI, rings[j], inJ)) {
            joined[i].push_back(j);
            joined[j].push_back(i);
        }
    }
    if (!partners.empty())
        JoinRowsOnDoubleBonds(mol, rings, partners, joined);
    std::vector<vrSet> out;
    std::vector<bool> taken(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (taken[i])
            continue;
        std::vector<size_t> group{i}, stack{i};
        taken[i] = true;
        bool chain = true;
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            chain = chain && joined[k].size() <= 2;
            for (size_t m : joined[k])
                if (!taken[m]) {
                    taken[m] = true;
                    group.push_back(m);
                    stack.push_back(m);
                }
        }
        // A branched assembly (a tree of rings) is named on its longest chains of rings; a
        // closed loop of rings needs other name forms.
        size_t links = 0;
        for (size_t k : group)
            links += joined[k].size();
        if (group.size() > 1 && !chain && longestPaths && links / 2 + 1 == group.size()) {
            const std::vector<std::vector<size_t>> paths = LongestRingChains(group, joined);
            if (paths.empty() || paths.front().size() > 13)
                ThrowSNUnsupported(kUnsupportedRingAssembly);
            for (const std::vector<size_t>& path : paths) {
                vrSet atoms;
                for (size_t k : path)
                    atoms += rings[k];
                out.push_back(atoms);
            }
            continue;
        }
        if (group.size() > 1 && (!chain || group.size() > 13))
            ThrowSNUnsupported(kUnsupportedRingAssembly);
        vrSet atoms;
        for (size_t k : group)
            atoms += rings[k];
        out.push_back(atoms);
    }
    return out;
}

SNNamedObject::RingAssemblyBonds SNNamedObject::PrepareRingAssemblyBonds(int resultKind, bool endingFlag) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    RingAssemblyBonds out;
    out.substituentNaming = IsSubstituent();
    out.twoBlock = parent.IsRingAssembly() && parent.GetNumRingAssemblyBlocks() == 2;
    out.unsaturation = parent.GetUnsaturatedBonds();
    if (!parent.IsRingAssembly())
        return out;
    // A bond between two rings is the junction of their ylidene forms in a two-ring assembly; in a
    // longer one it stays an ene of the whole assembly, with a compound locant.
    for (auto order = out.unsaturation.rbegin(); order != out.unsaturation.rend(); ++order) {
        vrSet& bonds = order->second;
        const vrSet all = bonds;
        for (int b = all.NextMem(-1); b >= 0; b = all.NextMem(b)) {
            const vrBond* bond = mol.GetBond(b);
            if (rings->GetAtomsRBlock(bond->GetAtom1()) == rings->GetAtomsRBlock(bond->GetAtom2()))
                continue;
            out.interBlock[order->first].SetMem(b);
            if (out.twoBlock)
                bonds.SetMem(b, false);
        }
    }
    for (auto order = out.unsaturation.begin(); order != out.unsaturation.end();)
        order = order->second.Count() == 0 ? out.unsaturation.erase(order) : std::next(order);
    // Square brackets keep the assembly's locants apart from what follows them: a free valence,
    // a suffix, or an ene of a carbocyclic assembly; an assembly of two ylidene forms needs none.
    if (IsSubstituent() || parent.GetPrincipalGroup())
        out.brackets = true;
    else if (!out.unsaturation.empty() && resultKind == baseTypeHydrocarbon && endingFlag && !IsBenzene())
        out.brackets = true;
    else if (!out.interBlock.empty() && resultKind != baseTypeHydrocarbon)
        out.brackets = parent.GetNumRingAssemblyBlocks() > 2;
    if (out.twoBlock && !out.interBlock.empty()) {
        out.substituentNaming = true;
        out.interBlockOrder = out.interBlock.begin()->first;
    }
    return out;
}

std::string SNNamedObject::GetRingAssemblyUnsaturationEnding(const RingAssemblyBonds& bonds, const std::string& open,
                                                             const std::string& close) const
{
    // Highest order first, each written in front of the last: "-1-en-4'-yne".
    std::string ending;
    bool first = true;
    for (auto order = bonds.unsaturation.rbegin(); order != bonds.unsaturation.rend(); ++order) {
        const int n = order->second.Count();
        std::string word = GetBondOrderSuffix(order->first, false);
        if (!first && word.back() != '>')
            word.pop_back();
        first = false;
        const std::string locants = GetBondNumberingString(order->second);
        ending = (locants.empty() ? std::string() : open + locants + close) +
            (n > 0 ? GetMultiplicityPrefix(n, false) + word : std::string()) + ending;
    }
    return ending;
}

bool SNRingAssemblyUnitNamed(const vrMolecule& mol, const SNParentHydride& parent)
{
    // The unit the assembly's name is formed from, as its base name takes it: its first block,
    // joined to the other by the bonds outside both blocks.
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet& blocks = parent.GetRingBlocks();
    if (blocks.Count() != 2)
        return false;
    vrSet joints = parent.GetChainBonds();
    for (int k = blocks.NextMem(-1); k >= 0; k = blocks.NextMem(k))
        joints -= rings->GetRBlocksBonds(k);
    return !ComponentName(mol, rings->GetRBlocksAtoms(blocks.NextMem(-1)), joints).empty();
}

std::string SNNamedObject::GetRingAssemblyBaseName()
{
    SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet& blocks = parent.GetRingBlocks();
    const int count = blocks.Count();
    const vrSet firstAtoms = rings->GetRBlocksAtoms(blocks.NextMem(-1));
    const molecularBaseType kind = parent.GetBaseType();
    const RingAssemblyBonds bonds = PrepareRingAssemblyBonds(kind, true);
    vrSet joints;
    for (const auto& [order, set] : bonds.interBlock)
        joints += set;
    // Two components on a double bond are cited in their ylidene form, which must describe each
    // under the assembly's numbering: "1,1'-bi(cyclohexylidene)".
    const bool ylidene = bonds.substituentNaming && bonds.twoBlock && bonds.interBlockOrder > 0;
    const int joint = ylidene ? SNRingAssemblyDoubleJoint(mol, parent.GetChainBonds()) : -1;
    if (ylidene && joint < 0)
        ThrowSNUnsupported(kUnsupportedRingAssembly);
    std::string component;
    const int one = ylidene ? mol.GetBond(joint)->GetAtom1() : -1, two = ylidene ? mol.GetBond(joint)->GetAtom2() : -1;
    if (ylidene) {
        // The component's hydride stem with the junction's bond word: "cyclohex" + "ylidene",
        // "oxolan" + "-3-" + "ylidene"; the locant of a saturated carbocycle's junction goes
        // without saying. A spiro or fused component is named alone as that group.
        const bool monocycles =
            (kind == baseTypeHydrocarbon || kind == baseTypeHeteroMonocycle) && parent.GetSpiroAtoms(true).Count() == 0;
        const std::string junction = GetBondNumberingString(bonds.interBlock.begin()->second);
        const std::string word = GetBondOrderSuffix(bonds.interBlockOrder, true);
        const auto fromHydride = [&]() -> std::string {
            if (!monocycles || junction.empty())
                return {};
            if (bonds.unsaturation.empty()) {
                // With no multiple bond of its own, the ring's name is its hydride's: what is
                // doubly bonded to it is a substituent ("[1,1'-bi(cyclopentylidene)]-2-one").
                vrSet leaving;
                for (int b = 0; b < mol.GetNB(); ++b)
                    if (firstAtoms.IsMem(mol.GetBond(b)->GetAtom1()) != firstAtoms.IsMem(mol.GetBond(b)->GetAtom2()))
                        leaving.SetMem(b);
                std::string stem = ComponentName(mol, firstAtoms, leaving);
                const bool carbocycle = kind == baseTypeHydrocarbon;
                // The hydride ending goes: "cyclohex" + "ylidene"; "oxolan" + "-3-ylidene".
                const std::string hydride = carbocycle ? "ane" : "ne";
                if (stem.size() <= hydride.size() + 2 ||
                    stem.compare(stem.size() - hydride.size(), hydride.size(), hydride) != 0)
                    return {};
                stem.erase(stem.size() - (carbocycle ? 3 : 1));
                return stem + (carbocycle ? "" : "-" + junction + "-") + word;
            }
            // A carbocycle's own multiple bonds, at the same locants in both rings:
            // "cyclohexa-2,5-dien-1-ylidene", "cyclopent-2-en-1-ylidene".
            if (kind != baseTypeHydrocarbon)
                return {};
            const int block = rings->GetAtomsRBlock(firstAtoms.NextMem(-1));
            std::string ending;
            bool multiple = false;
            for (auto order = bonds.unsaturation.rbegin(); order != bonds.unsaturation.rend(); ++order) {
                vrSet own, other;
                for (int b = order->second.NextMem(-1); b >= 0; b = order->second.NextMem(b))
                    (rings->GetBondsRBlock(b) == block ? own : other).SetMem(b);
                // Primes name the ring, not the position: the first block may be either.
                std::string locants = GetBondNumberingString(own), primed = GetBondNumberingString(other);
                for (std::string* text : {&locants, &primed})
                    text->erase(std::remove(text->begin(), text->end(), '\''), text->end());
                if (own.Count() != other.Count() || locants.empty() || locants != primed)
                    return {};
                multiple = multiple || own.Count() > 1;
                std::string e = GetBondOrderSuffix(order->first, false);
                if (order != bonds.unsaturation.rbegin())
                    e.pop_back();
                ending = "-" + locants + "-" + GetMultiplicityPrefix(own.Count(), false) + e + ending;
            }
            static const char* const small[] = {"", "", "", "propa", "buta"};
            const int size = firstAtoms.Count();
            std::string stem = "cyclo" + (size <= 4 ? std::string(small[size]) : GetMultiplicityPrefix(size, false));
            // "buta-1,3-diene" but "prop-1-ene"; "-en" before the junction's vowel.
            if (!multiple)
                stem.pop_back();
            ending.pop_back();
            return stem + ending + "-" + junction + "-" + word;
        };
        component = fromHydride();
        const vrSet& chain = parent.GetChainAtoms();
        if (component.empty() && !junction.empty() && !(monocycles && kind == baseTypeHydrocarbon)) {
            // Systems with hydro positions or indicated hydrogen, fused, spiro and von Baeyer
            // systems: each half's ylidene form under the assembly's numbering, alike in both.
            const auto locantOf = [this](int a) { return GetAtomLocant(a); };
            const std::string forms[2] = {
                FormOfYlideneHalf(PrepareYlideneHalf(mol, vrPath_AA(mol, one, vrMakeSet(two)) & chain, one), word,
                                  locantOf)
                    .text,
                FormOfYlideneHalf(PrepareYlideneHalf(mol, vrPath_AA(mol, two, vrMakeSet(one)) & chain, two), word,
                                  locantOf)
                    .text};
            if (forms[0] == forms[1])
                component = forms[0];
        }
        if (component.empty()) {
            // Left to the name the engine gives the ring alone as that group: carbocycles whose
            // multiple bonds lie otherwise in the two rings, systems with a retained name of
            // hydro positions ("indolin-3-ylidene"), with two indicated hydrogens, charges or
            // labelled atoms.
            std::string graph;
            std::tie(component, graph) = YlideneComponent(mol, vrPath_AA(mol, one, vrMakeSet(two)) & chain, one);
            const auto locantOf = [this](int a) { return GetAtomLocant(a); };
            for (const int end : {one, two})
                if (RingGraph(mol, vrPath_AA(mol, end, vrMakeSet(end == one ? two : one)) & chain, end, locantOf) !=
                    graph)
                    component.clear();
            if (component.empty())
                ThrowSNUnsupported("a ring assembly on a double bond whose rings are numbered otherwise than alone");
        }
    } else if (const auto* monocycles = dynamic_cast<const SNParentHydrideMonocycle*>(&parent);
               monocycles && monocycles->IsHydrogenatedBenzeneAssembly()) {
        // Each unit is a benzene ring, the hydro prefixes citing the saturated positions.
        component = "phenyl";
    } else {
        component = ComponentName(mol, firstAtoms, joints);
    }
    if (component.empty() || count < 2)
        ThrowSNUnsupported(kUnsupportedRingAssembly);
    // A longer assembly cites its double bonds between rings as enes of the whole: only those.
    std::string ending;
    if (!ylidene && joints.Count() > 0) {
        for (const auto& [order, set] : bonds.unsaturation)
            if (!joints.Contains(set))
                ThrowSNUnsupported(kUnsupportedRingAssembly);
        ending = GetRingAssemblyUnsaturationEnding(bonds, "-", "-");
    }
    // An assembly prefix would not cite the charge of a ring cation.
    for (int a = parent.GetChainAtoms().NextMem(-1); a >= 0 && IsSubstituent(); a = parent.GetChainAtoms().NextMem(a))
        if (SNIsRingCationNitrogen(mol, a))
            ThrowSNUnsupported(kUnsupportedRingAssembly);
    // The junction locants, paired across each joining bond: 1,1' and 1,1':4',1''.
    std::vector<std::pair<SNLocant, int>> junctions;
    const vrSet& atoms = parent.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0 && !ylidene; a = atoms.NextMem(a)) {
        const vrSet out = (vrAlpha_AA(mol, a) & atoms) - rings->GetRBlocksAtoms(rings->GetAtomsRBlock(a));
        for (int o = out.NextMem(-1); o >= 0; o = out.NextMem(o))
            junctions.emplace_back(GetAtomLocant(a), o);
    }
    // The ends of the one double bond, whatever spiro atoms its components hold.
    if (ylidene) {
        junctions.emplace_back(GetAtomLocant(one), two);
        junctions.emplace_back(GetAtomLocant(two), one);
    }
    std::string locants;
    int written = 0;
    while (!junctions.empty()) {
        std::stable_sort(junctions.begin(), junctions.end(),
                         [](const auto& x, const auto& y) { return funcSortLocantsForRingAssembly(x.first, y.first); });
        const auto first = junctions.front();
        junctions.erase(junctions.begin());
        const int firstAtom = first.second;  // its partner across the bond
        auto partner = std::find_if(junctions.begin(), junctions.end(),
                                    [&](const auto& j) { return GetAtomLocant(firstAtom) == j.first; });
        locants += (written == 0 ? "" : ":") + first.first.Get();
        if (partner != junctions.end()) {
            locants += "," + partner->first.Get();
            junctions.erase(partner);
        }
        ++written;
    }
    const std::string multiplier = GetLatinMultiplicityPrefix(ylidene ? 2 : count);
    std::string stem = component;
    const bool substituent = IsSubstituent();
    // The final "e" goes before a vowel only: "[2,2'-bipyridin]-3-yl", but
    // "[4,4'-bi(1,3-dioxane)]-5,5'-diyl".
    const std::string suffix = substituent ? GetBondingSuffix() : std::string();
    const size_t dash = suffix.rfind('-');
    const char next = suffix.empty() ? '\0' : suffix[dash == std::string::npos ? 0 : dash + 1];
    // After an ene of the whole assembly the ene gives way: "...]-1(1')-en-4-yl".
    std::string& elided = ending.empty() ? stem : ending;
    if (substituent && !ylidene && elided.back() == 'e' && next != '\0' && std::strchr("aeiouy", next))
        elided.pop_back();
    // "bi(cyclohexane)": the parentheses keep "bicyclo" from being read as a von Baeyer prefix;
    // a component with its own locants is enclosed as well: "4,4'-bi(1,3-dioxolane)",
    // "3,3'-bi(2,3-dihydrofuran-3-ylidene)", and so is one with fusion descriptors:
    // "2,2'-bi(benzo[<i>b</i>][1,4]dioxine)".
    if ((stem.rfind("cyclo", 0) == 0 && multiplier == "bi") || std::isdigit(static_cast<unsigned char>(stem[0])) ||
        stem.find('[') != std::string::npos || (ylidene && stem.find_first_of("0123456789") != std::string::npos))
        stem = "(" + stem + ")";
    const std::string assembly = locants + "-" + multiplier + stem;
    // The indicated hydrogen of the whole assembly's numbering stands in front of it all; its
    // hydro prefixes are substituents of the assembly ("2,2',3,3'-tetrahydro-1H,1'H-2,2'-biindene").
    std::string hydrogen;
    if (parent.CitesHydroAsSubstituents()) {
        parent.AssignIndicatedHydrogens();
        std::vector<SNLocant> indicated;
        const vrSet& placed = parent.GetPrefixIndicatedHydrogenAtoms();
        for (int a = placed.NextMem(-1); a >= 0; a = placed.NextMem(a))
            indicated.push_back(GetAtomLocant(a));
        std::sort(indicated.begin(), indicated.end());
        for (const SNLocant& locant : indicated)
            hydrogen += (hydrogen.empty() ? "" : ",") + locant.Get() + "<i>H</i>";
        if (!hydrogen.empty())
            hydrogen += "-";
    }
    m_indicatedHydrogenPrefix = hydrogen;
    // The junction locants and the multiplier stand in front of the component, the multiplier
    // with the component's opening mark where it has one ("bi(").
    m_ringAssemblyMultiplier = multiplier + (stem.front() == '(' ? "(" : "");
    // A suffix of the whole molecule brackets the assembly where it is joined
    // ("[1,1'-biphenyl]-4-ol"); the assembly's own enes are bracketed here.
    if (!substituent && (!bonds.brackets || ending.empty())) {
        m_ringAssemblyLocants = locants + "-";
        m_baseFront = hydrogen + m_ringAssemblyLocants + m_ringAssemblyMultiplier;
        m_baseName = hydrogen + assembly;
        return m_baseName;
    }
    // "[1,1'-biphenyl]-4-yl": the bracket keeps the assembly locants apart from the free valence.
    m_ringAssemblyLocants = "[" + locants + "-";
    m_baseFront = hydrogen + m_ringAssemblyLocants + m_ringAssemblyMultiplier;
    m_baseName = hydrogen + "[" + assembly + "]" + ending + suffix;
    return m_baseName;
}
