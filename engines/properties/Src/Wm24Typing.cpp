/*
 * Derives bonds, hybridization codes, atom types and bond orders for one molecule. The full path,
 * Determination_of_valence_matrix_and_of_molecule, resets the records, bonds atoms by distance and
 * passes on to Determination_of_molecule, which codes the atoms in rounds around a ring search and
 * then lets Wm111 assign types and orders. A molecule that already has types and neighbours enters
 * through Determination_of_molecule_from_mm2_entry. The hydrogen count and the cycle tables are
 * shared through Wm22, so the steps depend on their order and work on one molecule at a time.
 */
#include "Wm24.h"

#include <initializer_list>

#include "Tab.h"
#include "Wm111.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm22.h"
#include "Wm24Atoms.h"
#include "Wm44.h"

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace Wm24 {

namespace {

// These constants belong to different fields: kAromaticCode is a Hybridization value,
// kAromaticBond a BondOrders value and the three types are AtomType values. The two that equal 5
// are unrelated.
constexpr int16_t kDummyType = 15;
constexpr int16_t kAromaticCarbonType = 5;
constexpr int16_t kAromaticNitrogenType = 11;
constexpr int16_t kAromaticCode = 9;
constexpr int16_t kAromaticBond = 5;
constexpr double kMaxBondDistance = 3.5;
// A search may still start with 99 cycles on record, but not with 100.
constexpr int16_t kMaxCyclesBeforeSearch = 99;

using detail::In;
using detail::Slot;

// The typing element of an atom; the rules never read Element.
int El(CBaseFunc const& object, int atom) { return object.Atom(atom).TypeElement; }

bool IsAlkali(int element) { return element == 3 || element == 11 || element == 19; }

// Elements that may be bonded by distance: not two of the same among H, Li, Na and K.
bool MayBond(int e1, int e2)
{
    if (e1 == 0 || e2 == 0)
        return false;
    // Two hydrogens or two sodium atoms are refused, while lithium next to sodium passes this test
    // because the elements differ. Element 0 has already been refused above.
    return !(e1 == e2 && (e1 == 1 || IsAlkali(e1)));
}

int MaxNeighboursOfElement(int element)
{
    // An element outside the table gets 0, and since a count of 0 already reaches that limit, such
    // an atom receives no bonds by distance.
    return element >= 1 && element <= Wm214::kLastElement ? Wm214::Max_bond_from_atom_with_atom_number[Slot(element)]
                                                          : 0;
}

double SingleBondRadius(int element)
{
    // The table holds thousandths, so the division brings the radius to the unit of the distances.
    // An element outside the table gets 0.
    return element >= 0 && element <= Wm159::kLastElement ? Wm159::Atom_inf[Slot(element)].Covalent_radius[1] / 1000.0
                                                          : 0.0;
}

// Removes every slot that holds x from u's list, filling the gap with u's last slot.
void Unlink(AtomRecord& u, int16_t x)
{
    // Removing 4 from the list 4, 7, 9 gives 9, 7, so the sequence of neighbours is not kept.
    // BondOrders are not moved along; in the full path they are all 0 at this point and are filled
    // in later.
    int const count = u.NeighbourCount;
    for (int s = 1; s <= count; ++s) {
        if (u.Neighbours[Slot(s)] != x)
            continue;
        u.Neighbours[Slot(s)] = 0;
        if (s < u.NeighbourCount) {
            u.Neighbours[Slot(s)] = u.Neighbours[Slot(u.NeighbourCount)];
            u.Neighbours[Slot(u.NeighbourCount)] = 0;
        }
        --u.NeighbourCount;
    }
}

// Each alkali metal bonded to something other than its nearest oxygen moves onto that oxygen.
void Test_to_alkaline_metals_present_on_oxygen(CBaseFunc& object, int16_t molecule)
{
    int const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    for (int m = first; m <= last; ++m) {
        if (!IsAlkali(El(object, m)))
            continue;
        // The search starts from the general distance limit and accepts only a smaller value, so
        // an oxygen at 3.5 or beyond is ignored and the first of two equally near ones wins. Index
        // 0 stands for none found.
        double limit = kMaxBondDistance;
        int16_t oxygen = 0;
        for (int o = first; o <= last; ++o) {
            if (El(object, o) != 8)
                continue;
            double const d = object.Distancebetweenatoms(static_cast<int16_t>(m), static_cast<int16_t>(o));
            if (d < limit) {
                limit = d;
                oxygen = static_cast<int16_t>(o);
            }
        }
        AtomRecord& metal = object.Atom(m);
        // Slot 1 is the one that gets moved. A metal with no neighbour has 0 there and is left
        // unbonded, even with an oxygen in reach.
        int16_t const u = metal.Neighbours[1];
        // A full oxygen cannot take the metal: it stays where the distances put it.
        if (u == 0 || oxygen == 0 || oxygen == u ||
            object.Atom(oxygen).NeighbourCount >= PropertyEngine::kMaxNeighbours)
            continue;
        // The old partner drops the metal, the oxygen gains it, and the metal's slot is
        // overwritten, so both lists agree and the metal's own count is unchanged.
        Unlink(object.Atom(u), static_cast<int16_t>(m));
        AtomRecord& o = object.Atom(oxygen);
        ++o.NeighbourCount;
        o.Neighbours[Slot(o.NeighbourCount)] = static_cast<int16_t>(m);
        metal.Neighbours[1] = oxygen;
    }
}

// The bond order that the distance a-b suggests for the two elements.
int OrderBetween(CBaseFunc const& object, int16_t a, int16_t b)
{
    return Wm44::Bond_type(static_cast<int16_t>(El(object, a)), static_cast<int16_t>(El(object, b)),
                           object.Distancebetweenatoms(a, b));
}

bool Unsaturated(CBaseFunc const& object, int16_t x)
{
    // The answer reflects the codes given so far. An atom not yet reached has code 0 and does not
    // count, which is one reason why the rounds in Determination_of_molecule have an order.
    return In(object.Atom(x).Hybridization, {2, 8, 10, 11, 12, 13, 14, 16});
}

bool TerminalOxygenOrSulphur(CBaseFunc const& object, int16_t x)
{
    return In(El(object, x), {8, 16}) && object.Atom(x).NeighbourCount == 1;
}

bool TerminalNitrogen(CBaseFunc const& object, int16_t x)
{
    return El(object, x) == 7 && object.Atom(x).NeighbourCount == 1;
}

void OneNeighbour(CBaseFunc& object, AtomRecord& a, int16_t atom, bool hydrogens)
{
    // Relies on the neighbour having been coded where possible. If its code is 3 or aromatic, this
    // atom gets 3 without a look at the distance.
    int16_t const b = a.Neighbours[1];
    AtomRecord& nb = object.Atom(b);
    if (nb.Hybridization == 3 || nb.Hybridization == kAromaticCode) {
        a.Hybridization = 3;
        return;
    }
    int const element = a.TypeElement;
    if (element == 6) {
        switch (OrderBetween(object, atom, b)) {
        // With any other neighbour count the code stays as it was, normally 0, and later steps in
        // Determination_of_molecule settle it.
        case 1:
            if (nb.NeighbourCount == 1 || nb.NeighbourCount == 3)
                a.Hybridization = 3;
            break;
        case 2:
            a.Hybridization = 2;
            break;
        // A triple bond fixes both ends, so the neighbour's code is overwritten too.
        case 3:
            a.Hybridization = 1;
            nb.Hybridization = 1;
            break;
        default:
            break;
        }
    } else if (element == 7) {
        int const order = OrderBetween(object, atom, b);
        // With hydrogens present, any order above 1 gives code 1. Without them the code is 4 minus
        // the order: a single bond gives 3, a double 2 and a triple 1. Other orders leave the code
        // alone.
        if (hydrogens)
            a.Hybridization = order > 1 ? 1 : 3;
        else if (order >= 1 && order <= 3)
            a.Hybridization = static_cast<int16_t>(4 - order);
    }
}

void TwoNeighbours(CBaseFunc& object, AtomRecord& a, int16_t atom, int16_t molecule, bool hydrogens)
{
    int16_t const n1 = a.Neighbours[1], n2 = a.Neighbours[2];
    // The angle at the atom chooses the rule set: 160 to 180, then 115 to 130, then 100 up to 115.
    // What lies between or below these windows falls through to the end of the method.
    double const angle = object.Anglebetweenatoms(atom, n1, n2);
    int const element = a.TypeElement;
    bool const carbon = element == 6, nitrogen = element == 7;
    auto const u = [&] { return OrderBetween(object, atom, n1); };
    auto const v = [&] { return OrderBetween(object, atom, n2); };
    if (angle >= 160 && angle <= 180) {
        if (!carbon && !nitrogen)
            return;
        // w counts neighbours with an unsaturated code and g those that are terminal nitrogens,
        // while t tells whether a terminal oxygen or sulphur is present. As w cannot exceed 2,
        // oneUnsaturated means at least one.
        int const w = (Unsaturated(object, n1) ? 1 : 0) + (Unsaturated(object, n2) ? 1 : 0);
        int const g = (TerminalNitrogen(object, n1) ? 1 : 0) + (TerminalNitrogen(object, n2) ? 1 : 0);
        bool const t = TerminalOxygenOrSulphur(object, n1) || TerminalOxygenOrSulphur(object, n2);
        int const bu = u(), bv = v();
        bool const oneUnsaturated = w == 1 || w == 2;
        bool const eitherDouble = (bu == 2 || bv == 2) && oneUnsaturated;
        if (carbon && hydrogens) {
            // In a molecule with hydrogens, a carbon between H and a terminal nitrogen has g = 1
            // and t false and gets 1. A carbon between two terminal oxygens has t true, fails this
            // test and gets 16 from the next.
            if ((g == 1 || bu == 3 || bv == 3) && !t)
                a.Hybridization = 1;
            else if ((bu == 2 && bv == 2 && oneUnsaturated) || t)
                a.Hybridization = 16;
            else
                a.Hybridization = 1;
        } else if (nitrogen && hydrogens) {
            a.Hybridization = eitherDouble || t ? 14 : 15;
        } else if (carbon) {
            a.Hybridization = eitherDouble ? 16 : 1;
        } else {
            a.Hybridization = eitherDouble ? 14 : 15;
        }
        return;
    }
    if ((carbon || nitrogen) && angle >= 115 && angle <= 130) {
        // A nitrogen with orders 1 and 2 gets code 2 when the molecule has hydrogens and 3 when it
        // has none.
        int const bu = u(), bv = v();
        if (carbon)
            a.Hybridization = bu == 2 || bv == 2 ? 2 : 3;
        else if ((bu == 1 && bv == 1) || !hydrogens)
            a.Hybridization = 3;
        else
            a.Hybridization = bu == 2 || bv == 2 ? 2 : 6;
        return;
    }
    // An angle of exactly 115 has already been handled by the window above, so the two do not
    // overlap.
    if ((carbon || nitrogen) && angle >= 100 && angle < 115) {
        a.Hybridization = u() == 2 || v() == 2 ? 2 : 3;
        return;
    }
    // Other angles say too little. With hydrogens, nitrogen gets 2 and carbon keeps its code for a
    // later step; without them Mar_4 takes over.
    if (hydrogens) {
        if (nitrogen)
            a.Hybridization = 2;
    } else if (carbon || nitrogen) {
        Wm111::Mar_4(object, molecule, atom);
    }
}

void ThreeNeighbours(CBaseFunc& object, AtomRecord& a, int16_t atom, int16_t molecule)
{
    // The average of the three angles measures flatness: a regular tetrahedral centre averages
    // about 109.5 and a planar one 120. For carbon the border lies at 115 and for nitrogen at
    // 117.5. An average outside the windows leaves the code unchanged.
    double const angle = Average_of_three_bond_angles(object, molecule, atom);
    if (a.TypeElement == 6) {
        if (angle > 90 && angle < 115)
            a.Hybridization = 3;
        else if (angle >= 115 && angle <= 130)
            a.Hybridization = 2;
    } else if (a.TypeElement == 7) {
        if (angle > 105 && angle < 117.5) {
            a.Hybridization = 3;
        } else if (angle >= 117.5 && angle <= 130) {
            int d = 0, t = 0, c = 0;
            for (int s = 1; s <= 3; ++s) {
                int16_t const x = a.Neighbours[Slot(s)];
                if (OrderBetween(object, atom, x) == 2)
                    ++d;
                if (TerminalOxygenOrSulphur(object, x))
                    ++t;
                if (Cabonyl_can_be(object, x))
                    ++c;
            }
            // The conditions are tested from left to right. A nitrogen beside one carbonyl carbon
            // and no terminal oxygen has c = 1, t = 0 and gets 5. With one terminal oxygen and a
            // bond of order 2 it gets 12. With two terminal oxygens t is 2, both tests fail and it
            // gets 7.
            a.Hybridization = c > 0 && t == 0 ? 5 : d > 0 && t == 1 ? 12 : 7;
        }
    }
}

// Runs the planar-cycle search over the atoms whose code and element are in the sets given.
void Search_planar_cycles(CBaseFunc& object, int16_t molecule, std::initializer_list<int> codes,
                          std::initializer_list<int> elements)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord const& r = object.Atom(i);
        // Marked atoms are not used as starting points, so callers need the marks cleared
        // beforehand. The cycle count is read again for each atom because it is shared state that
        // the search works with.
        if (!r.Mark && Wm22::Number_of_cycles <= kMaxCyclesBeforeSearch &&
            (r.NeighbourCount == 2 || r.NeighbourCount == 3) && In(r.Hybridization, codes) &&
            In(r.TypeElement, elements))
            Wm111::Determination_of_planar_cycles(object, molecule, static_cast<int16_t>(i));
    }
}

void Clear_marks(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i)
        object.Atom(i).Mark = 0;
}

// Every bond type still unset becomes single.
void Unset_bonds_single(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord& r = object.Atom(i);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (r.BondOrders[Slot(s)] == 0)
                r.BondOrders[Slot(s)] = 1;
    }
}

bool Aromatic(AtomRecord const& r)
{
    // Either the type or the code is enough, since the two fields are filled at different stages.
    return r.AtomType == kAromaticCarbonType || r.AtomType == kAromaticNitrogenType || r.Hybridization == kAromaticCode;
}

// Writes the bond type in a's slot and in every slot of the far atom that holds a.
void Assignment_bonds_(CBaseFunc& object, int16_t atom, int slot, int16_t type)
{
    // Writing both ends keeps the two records of the bond equal, which the bond check in
    // Validity_of_dorudo_bonds demands. The far atom is also left in Wm22::At_2.
    AtomRecord& a = object.Atom(atom);
    int16_t const far = a.Neighbours[Slot(slot)];
    a.BondOrders[Slot(slot)] = type;
    Wm22::At_2 = far;
    AtomRecord& b = object.Atom(far);
    for (int s = 1; s <= b.NeighbourCount; ++s)
        if (b.Neighbours[Slot(s)] == atom)
            b.BondOrders[Slot(s)] = type;
}

bool ThreeConnectedNitrogen(CBaseFunc const& object, int16_t x)
{
    return El(object, x) == 7 && object.Atom(x).NeighbourCount == 3;
}

}  // namespace

void Arrays_resetting_vl_iatp_ivaz_sign_of_type(CBaseFunc& object, int16_t molecule)
{
    // TypeElement is kept, because bonding by distance reads it next. The neighbour count has to
    // return to 0, since new neighbours are appended after it.
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord& r = object.Atom(i);
        r.Hybridization = 0;
        r.Mark = 0;
        r.AtomType = 0;
        r.NeighbourCount = 0;
        r.Neighbours.fill(0);
        r.BondOrders.fill(0);
    }
}

void Arrays_resetting(CBaseFunc& object, int16_t molecule)
{
    Arrays_resetting_vl_iatp_ivaz_sign_of_type(object, molecule);
}

void Determination_of_valence_matrix(CBaseFunc& object, int16_t molecule)
{
    int const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    // Each pair is tried once, with the lower index first. Bonds are granted in index order rather
    // than by nearness, so the numbering of the atoms decides who gets the last free place on a
    // crowded atom.
    for (int i = first; i < last; ++i) {
        int const ei = El(object, i);
        if (ei > 100)
            continue;
        for (int j = i + 1; j <= last; ++j) {
            int const ej = El(object, j);
            if (ej > 100 || !MayBond(ei, ej))
                continue;
            double const d = object.Distancebetweenatoms(static_cast<int16_t>(i), static_cast<int16_t>(j));
            if (d >= kMaxBondDistance)
                continue;
            // The tolerance is 15 percent over the sum of the single-bond radii. With two radii of
            // 0.77 the sum is 1.54, and the atoms are bonded up to a distance of 1.771.
            double const r = SingleBondRadius(ei) + SingleBondRadius(ej);
            if (r + 0.15 * r < d)
                continue;
            AtomRecord& a = object.Atom(i);
            AtomRecord& b = object.Atom(j);
            // Both atoms need a free place before either is changed. Testing them one after the
            // other, with writes between, could leave a bond listed at one end only.
            if (a.NeighbourCount >= MaxNeighboursOfElement(ei) || b.NeighbourCount >= MaxNeighboursOfElement(ej))
                continue;
            ++a.NeighbourCount;
            ++b.NeighbourCount;
            a.Neighbours[Slot(a.NeighbourCount)] = static_cast<int16_t>(j);
            b.Neighbours[Slot(b.NeighbourCount)] = static_cast<int16_t>(i);
        }
    }
    // This has to follow the whole pair loop, because it moves bonds that already exist and needs
    // the final neighbour counts.
    Test_to_alkaline_metals_present_on_oxygen(object, molecule);
}

void Bond_change(CBaseFunc& object, int16_t a, int16_t b, int16_t typeA, int16_t typeB, int16_t bondType)
{
    // The types are set even when the atoms are not bonded or the order is negative. A negative
    // order means that the present one is kept. Otherwise the first slot naming the partner is
    // written at each end; Mark and Hybridization are not touched.
    object.Atom(a).AtomType = typeA;
    object.Atom(b).AtomType = typeB;
    if (bondType < 0)
        return;
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        AtomRecord& r = object.Atom(from);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (r.Neighbours[Slot(s)] == to) {
                r.BondOrders[Slot(s)] = bondType;
                break;
            }
    }
}

double Average_of_three_bond_angles(CBaseFunc const& object, int16_t molecule, int16_t atom)
{
    return Wm111::Average_of_three_bonds_angles(object, molecule, atom);
}

bool Cabonyl_can_be(CBaseFunc const& object, int16_t atom)
{
    // The test uses elements and neighbour counts only, so it works before any type or bond order
    // has been assigned.
    if (El(object, atom) != 6)
        return false;
    AtomRecord const& r = object.Atom(atom);
    bool found = false;
    for (int s = 1; s <= r.NeighbourCount; ++s)
        found = found || TerminalOxygenOrSulphur(object, r.Neighbours[Slot(s)]);
    return found;
}

void Determination_of_hybridization(CBaseFunc& object, int16_t molecule, int16_t atom)
{
    // Wm22::Hydrogens must hold this molecule's count before the call, because the rules differ
    // with and without hydrogens. Phosphorus, oxygen and sulphur go to Wm111 whatever their
    // neighbour count. The rest are judged by that count, and with none or more than four the code
    // stays as it is.
    AtomRecord& a = object.Atom(atom);
    switch (a.TypeElement) {
    case 15:
        a.Hybridization = Wm111::Phosphorus_hybridization(object, molecule, atom);
        return;
    case 8:
        a.Hybridization = Wm111::Oxygen_hybridization(object, molecule, atom, Wm22::Hydrogens);
        return;
    case 16:
        a.Hybridization = Wm111::Sulphur_hybridization(object, molecule, atom, Wm22::Hydrogens);
        return;
    default:
        break;
    }
    bool const hydrogens = Wm22::Hydrogens > 0;
    switch (a.NeighbourCount) {
    case 1:
        OneNeighbour(object, a, atom, hydrogens);
        break;
    case 2:
        TwoNeighbours(object, a, atom, molecule, hydrogens);
        break;
    case 3:
        ThreeNeighbours(object, a, atom, molecule);
        break;
    case 4:
        if (a.TypeElement == 6)
            a.Hybridization = 3;
        else if (a.TypeElement == 7)
            a.Hybridization = 4;
        break;
    default:
        break;
    }
}

bool Atom_in_cycle(int16_t /*unused*/, int16_t cycle, int16_t atom)
{
    // A cycle number outside the table answers false instead of reading past it. Rows and their
    // entries both start at 1.
    if (cycle < 1 || cycle > Wm22::kMaxPlanarCycles)
        return false;
    auto const& row = Wm22::Atoms_in_cycle[Slot(cycle)];
    for (int p = 1; p <= Wm22::Number_of_atoms_in_cycle[Slot(cycle)]; ++p)
        if (row[Slot(p)] == atom)
            return true;
    return false;
}

void Assignment_ofaromatic_bonds(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        // A bond becomes aromatic when both of its atoms are aromatic; whether they share a ring
        // is not asked. Such a bond is written once from each end, with the same value.
        if (!Aromatic(object.Atom(i)))
            continue;
        for (int s = 1; s <= object.Atom(i).NeighbourCount; ++s)
            if (Aromatic(object.Atom(object.Atom(i).Neighbours[Slot(s)])))
                Assignment_bonds_(object, static_cast<int16_t>(i), s, kAromaticBond);
    }
}

void Planar_cycles(CBaseFunc& object, int16_t molecule)
{
    // The cycle count is not set to 0 here, so a caller that needs a fresh count has to do that
    // first.
    Clear_marks(object, molecule);
    Search_planar_cycles(object, molecule, {0, 2, 6, 7}, {6, 7, 8, 15, 16});
}

void Aromatic_to_double(CBaseFunc& object, int16_t molecule)
{
    Clear_marks(object, molecule);
    Search_planar_cycles(object, molecule, {2, 3, 6, 9}, {6, 7, 8, 16});
    Wm111::Test_of_planar_cycles(object, molecule);
    for (int c = 1; c <= Wm22::Number_of_cycles && c <= Wm22::kMaxPlanarCycles; ++c) {
        // Starting from the length test keeps an empty cycle from passing as fully aromatic, since
        // the loop below would find nothing to object to. One atom without the aromatic code
        // excludes the whole cycle.
        bool all = Wm22::Number_of_atoms_in_cycle[Slot(c)] > 0;
        for (int p = 1; p <= Wm22::Number_of_atoms_in_cycle[Slot(c)]; ++p)
            all = all && object.Atom(Wm22::Atoms_in_cycle[Slot(c)][Slot(p)]).Hybridization == kAromaticCode;
        if (all)
            Double_bonds(object, molecule, static_cast<int16_t>(c), 1);
    }
}

void Double_bonds(CBaseFunc& object, int16_t /*molecule*/, int16_t cycle, int16_t position)
{
    if (cycle < 1 || cycle > Wm22::kMaxPlanarCycles)
        return;
    int const n = Wm22::Number_of_atoms_in_cycle[Slot(cycle)];
    // The walk stops at the cycle's next-to-last atom; a shorter cycle is no ring to walk.
    for (int k = position; k >= 1 && k < n; ++k) {
        int16_t const atom = Wm22::Atoms_in_cycle[Slot(cycle)][Slot(k)];
        AtomRecord const& a = object.Atom(atom);
        int s = 0, p = 0, q = 0;
        int p1 = 0, p2 = 0;
        for (int slot = 1; slot <= a.NeighbourCount; ++slot) {
            int16_t const x = a.Neighbours[Slot(slot)];
            int16_t const type = a.BondOrders[Slot(slot)];
            // Single and aromatic bonds count only inside this cycle. A double bond counts
            // wherever it leads, so one already placed outside the cycle also keeps the atom from
            // getting a second.
            bool const ringAromatic = object.Atom(x).Hybridization == kAromaticCode && Atom_in_cycle(0, cycle, x);
            if (type == 2)
                ++s;
            if (type == 1 && ringAromatic)
                ++p;
            if (type == kAromaticBond && ringAromatic) {
                ++q;
                if (q == 1) {
                    p1 = slot;
                    Wm22::At[1] = x;
                } else if (q == 2) {
                    p2 = slot;
                    Wm22::At[2] = x;
                }
            }
        }
        // A nitrogen with three neighbours is given a single bond, since a double one would bring
        // its sum of orders to at least 4.
        auto const singleOrDouble = [&](int slot) {
            return ThreeConnectedNitrogen(object, a.Neighbours[Slot(slot)]) ? int16_t(1) : int16_t(2);
        };
        // Two aromatic bonds mean that the walk has not yet fixed anything here, as at its first
        // atom. The counts are not refreshed afterwards, so with q still 2 none of the rules below
        // applies as well.
        if (q == 2) {
            Assignment_bonds_(object, atom, p1, singleOrDouble(p1));
            Assignment_bonds_(object, atom, p2, 1);
        }
        // An atom whose double bond is already there and whose previous ring bond is single
        // meets both rules below; the first keeps it from a second double bond.
        if (s == 1 && q == 1 && p != 1)
            Assignment_bonds_(object, atom, p1, 1);
        else if (p == 1 && q == 1 && s != 1)
            Assignment_bonds_(object, atom, p1, singleOrDouble(p1));
        else if (s == 1 && p == 1 && q == 1)
            Assignment_bonds_(object, atom, p1, 1);
    }
}

void Determination_of_valence_matrix_and_of_molecule(CBaseFunc& object, int16_t molecule)
{
    // The order is fixed: the reset empties the lists, bonding by distance fills them, and typing
    // reads the neighbours and their counts.
    Arrays_resetting(object, molecule);
    Determination_of_valence_matrix(object, molecule);
    Determination_of_molecule(object, molecule);
}

void Determination_of_molecule(CBaseFunc& object, int16_t molecule)
{
    int const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    std::initializer_list<int> const e1 = {5, 6, 7, 8, 15, 16};
    int16_t hydrogens = 0;
    for (int i = first; i <= last; ++i)
        if (El(object, i) == 1)
            ++hydrogens;
    // The count must be stored before the first call to Determination_of_hybridization, which
    // reads it from Wm22.
    Wm22::Hydrogens = hydrogens;
    // Atoms with three or more neighbours come first because their average angle decides without
    // help from neighbouring codes. Atoms with one or two neighbours consult those codes later.
    for (int i = first; i <= last; ++i) {
        AtomRecord const& r = object.Atom(i);
        if (In(r.TypeElement, e1) && r.NeighbourCount > 2 && r.Hybridization == 0)
            Determination_of_hybridization(object, molecule, static_cast<int16_t>(i));
    }
    // Cycles left from an earlier molecule would otherwise count towards the limit and be tested
    // again with this one.
    Wm22::Number_of_cycles = 0;
    Clear_marks(object, molecule);
    // Code 0 is in the set because atoms with two neighbours may not have been coded yet, and they
    // can be ring members.
    Search_planar_cycles(object, molecule, {0, 2, 6, 7, 13}, e1);
    Wm111::Test_of_planar_cycles(object, molecule);
    // Atoms with two neighbours precede those with one, since OneNeighbour looks at its
    // neighbour's code. The second round also retries any atom that the first left at 0.
    for (int k : {2, 1})
        for (int i = first; i <= last; ++i) {
            AtomRecord const& r = object.Atom(i);
            if (r.NeighbourCount >= k && r.Hybridization == 0 && In(r.TypeElement, e1))
                Determination_of_hybridization(object, molecule, static_cast<int16_t>(i));
        }
    Wm111::Assignation_of_hybridization(object, molecule, Wm22::Hydrogens);
    // Whatever is still undecided gets 3, so that type assignment does not meet a 0 for these
    // elements. Boron is not in this list and may keep 0.
    for (int i = first; i <= last; ++i) {
        AtomRecord& r = object.Atom(i);
        if (In(r.TypeElement, {6, 7, 8, 15, 16}) && r.Hybridization == 0)
            r.Hybridization = 3;
    }
    Wm111::Assignment_of_atom_type(object, molecule);
    for (int i = first; i <= last; ++i) {
        AtomRecord& r = object.Atom(i);
        // An unusable type is replaced before it serves as an index into Type_colour. Without a
        // loaded Atomdef the TypeValue stays as it was.
        if (r.AtomType <= 0 || r.AtomType > PropertyEngine::AtomTypeDefinition::kLastFilledRow)
            r.AtomType = kDummyType;
        if (Wm01::Atomdef != nullptr)
            r.TypeValue = Wm01::Atomdef->Type_colour[Slot(r.AtomType)];
    }
    // Orders go back to 0, which means unset. Wm111 then assigns the bonds, and Unset_bonds_single
    // turns those still at 0 into single ones, so it has to come last.
    for (int i = first; i <= last; ++i) {
        AtomRecord& r = object.Atom(i);
        r.Mark = 0;
        for (int s = 1; s <= r.NeighbourCount; ++s)
            r.BondOrders[Slot(s)] = 0;
    }
    Wm111::Determination_bonds_of_sp1_sp2_sp3(object, molecule);
    Unset_bonds_single(object, molecule);
}

int16_t Hybridization(CBaseFunc const& object, int16_t /*molecule*/, int16_t atom)
{
    // Here the code is looked up from a type already assigned, not worked out from geometry. A
    // type outside the table gives 0.
    int16_t const type = object.Atom(atom).AtomType;
    return type >= 1 && type <= Wm214::kLastType ? Wm214::Hyb[Slot(type)] : int16_t(0);
}

void Atom_numbers_and_hybridization_to_ia(CBaseFunc& object, int16_t molecule)
{
    for (int i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord& r = object.Atom(i);
        r.Mark = 0;
        // The element is taken from the type and overwrites the stored one, so AtomType must be
        // filled in before this call.
        r.TypeElement = Element_of_type(r.AtomType);
        r.Hybridization = Hybridization(object, molecule, static_cast<int16_t>(i));
    }
}

void Atoms_numbers_and_hybridization_to_ia_and_aromatic_to_double(CBaseFunc& object, int16_t molecule)
{
    Atom_numbers_and_hybridization_to_ia(object, molecule);
}

void Determination_of_molecule_from_mm2_entry(CBaseFunc& object, int16_t molecule)
{
    // Types and neighbour lists must already be present, since no bonding by distance takes place.
    // Codes are first derived from the incoming types, and the types are then assigned anew once
    // the rings are known. The marks need no clearing before the search because the conversion has
    // already zeroed them.
    Wm22::Number_of_cycles = 0;
    Atom_numbers_and_hybridization_to_ia(object, molecule);
    Search_planar_cycles(object, molecule, {0, 2, 6}, {6, 7, 8, 16});
    Wm111::Test_of_planar_cycles(object, molecule);
    Wm111::Assignment_of_atom_type(object, molecule);
    Clear_marks(object, molecule);
    Wm111::Determination_bonds_of_sp1_sp2_sp3(object, molecule);
    // Orders are not reset on this path, so only slots still at 0 become single here.
    Unset_bonds_single(object, molecule);
}

}  // namespace Wm24
