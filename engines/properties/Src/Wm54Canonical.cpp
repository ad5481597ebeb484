/*
 * Coder::Run takes a molecule through bond kinds, cycles, heavy-atom tables, ranking, renumbering
 * and writing, and each step reads what the earlier ones left in the tables of CBaseFunc. Those
 * tables are numbered from 1 within the molecule, while atom records carry numbers for the whole
 * engine, so an offset is added or subtracted at every crossing. The cycle sets begin as sets of
 * atoms and are turned into sets of edges on the way, which fixes the order of the cycle steps.
 * Molecularatributes uses the same helpers but leaves the atom records in their order.
 */
#include "Basefunc.h"
#include "Common.h"
#include "Wm01.h"
#include "Wm192.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The canonical code of one molecule: heavy atoms ranked into an order that depends only on the
// structure (descriptor texts refined by neighbour classes, ring ties split by a topological
// index, remaining ties broken by a fixed rule), the atom records put into that order, and the
// code written from it. The molecular attributes write the code's header from the same tables.

namespace PropertyEngine {

namespace {

size_t SlotOfWm54Canonical(int s) { return static_cast<size_t>(s); }

constexpr size_t kCanonicalDescriptorCapacity = CBaseFunc::kAtomDescriptorCapacity;
constexpr size_t kIndexTextCapacity = 250;
// Renumber keeps neighbours at index k and bond types at index k + 100 of one table, so this limit
// and that offset belong together.
constexpr int kMaxHeavyAtoms = 100;
constexpr int kMaxPeak = 40;
// NumberOfBonds is a uint8_t, and 255 is the largest count it can hold.
constexpr int kMaxEdges = 255;
// Numberings tried in the tie-break before the best so far is taken.
constexpr int kMaxTieBreakLeaves = 256;

// Gives a two-character field: 6 becomes " 6" and 17 stays "17". A blank sorts before the digits,
// so for values 0 to 99 the order of the texts is the order of the numbers.
std::string Width2(int v)
{
    std::string t = std::to_string(v);
    if (t.size() == 1)
        return " " + t;
    return t.substr(0, 2);
}

std::string Plain(int v, size_t capacity) { return std::to_string(v).substr(0, capacity); }

// Text beyond the capacity is dropped silently, so what is appended first weighs most in later
// comparisons.
void Append(std::string& text, std::string const& piece, size_t capacity = kCanonicalDescriptorCapacity)
{
    text += piece;
    if (text.size() > capacity)
        text.resize(capacity);
}

// The real in the engine's default notation: sign place, one digit, fifteen decimals, exponent.
std::string Index_text(double v)
{
    // These texts are compared as strings, so their order is fixed but not numeric: 12 is written
    // " 1.2...e+01" and comes before 3.5, written " 3.5...e+00". Equal values give equal texts,
    // which is what the splitting of ties relies on.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15e", v);
    std::string text = v >= 0 ? std::string(" ") + buffer : std::string(buffer);
    if (text.size() > kIndexTextCapacity)
        text.resize(kIndexTextCapacity);
    return text;
}

bool Is_charged_type(int16_t type)
{
    switch (type) {
    case 14:
    case 17:
    case 37:
    case 39:
    case 41:
    case 42:
    case 44:
    case 45:
    case 46:
        return true;
    default:
        return false;
    }
}

// Code position of an element among the counted ones (2..9), 11 for any other.
int Element_position(int16_t element)
{
    // Positions 1 and 10 of the header hold the heavy-atom and hydrogen counts, so the elements
    // without a place of their own share 11.
    switch (element) {
    case 6:
        return 2;
    case 7:
        return 3;
    case 8:
        return 4;
    case 16:
        return 5;
    case 35:
        return 6;
    case 17:
        return 7;
    case 9:
        return 8;
    case 53:
        return 9;
    default:
        return 11;
    }
}

// Code bond types from the bond types, with the nitrogen-oxygen bonds of nitro groups as 6.
void Set_code_bond_types(CBaseFunc& m, int16_t molecule)
{
    // This pass has to finish for the whole molecule before the nitro pass starts. The nitro pass
    // also writes into the records of neighbours, and a single merged loop could overwrite a 6
    // when it came to that neighbour later.
    for (int a = m.FirstAtom(molecule); a <= m.LastAtom(molecule); ++a) {
        AtomRecord& r = m.Atom(a);
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int16_t const b = r.BondOrders[SlotOfWm54Canonical(s)];
            r.BondKinds[SlotOfWm54Canonical(s)] = b == 4 ? int16_t{1} : b == 5 ? int16_t{4} : b;
        }
    }
    for (int a = m.FirstAtom(molecule); a <= m.LastAtom(molecule); ++a) {
        AtomRecord& r = m.Atom(a);
        if (r.Element != 7 || r.NeighbourCount != 3)
            continue;
        // With bond orders 1, 2 and 2 the sum is 5 and both double bonds to oxygen become 6. With
        // sum 4 it is the single bond to a neighbour of type 42 that does.
        int const sum = r.BondOrders[1] + r.BondOrders[2] + r.BondOrders[3];
        for (int s = 1; s <= 3; ++s) {
            AtomRecord& n = m.Atom(r.Neighbours[SlotOfWm54Canonical(s)]);
            bool const nitro = (sum == 4 && r.BondOrders[SlotOfWm54Canonical(s)] == 1 && n.AtomType == 42) ||
                (sum == 5 && r.BondOrders[SlotOfWm54Canonical(s)] == 2 && n.Element == 8);
            if (nitro) {
                r.BondKinds[SlotOfWm54Canonical(s)] = 6;
                // Writes the other end of the same bond. It relies on the nitrogen being in slot 1
                // of the neighbour, as it is for an oxygen with no other neighbour.
                n.BondKinds[1] = 6;
            }
        }
    }
}

// The smallest cycles of the molecule. The code's bond types come from the bond types alone, so
// the aromatic kinds that the ring perception writes are taken back afterwards.
bool Smallest_cycles(CBaseFunc& m, int16_t molecule)
{
    std::vector<NeighbourSlots> kinds;
    for (int a = m.FirstAtom(molecule); a <= m.LastAtom(molecule); ++a)
        kinds.push_back(m.Atom(a).BondKinds);
    // The flag is on only during the ring analysis and is taken back before the failure is looked
    // at, so a failed analysis does not leave it set.
    Wm01::Analysis_of_each_cycle = true;
    m.Number_of_rings = 0;
    m.Ring_member_total = 0;
    uint8_t failed = 0;
    m.Analysis_of_smallest_cycles(molecule, failed, 0);
    Wm01::Analysis_of_each_cycle = false;
    size_t i = 0;
    for (int a = m.FirstAtom(molecule); a <= m.LastAtom(molecule); ++a)
        m.Atom(a).BondKinds = kinds[i++];
    m.Number_of_rings = failed ? int16_t{0} : int16_t{m.NumberOfCycles};
    return failed == 0;
}

// Edges between heavy atoms in edge order: lower atom ascending, then its neighbour order.
template <class Visit>
void Walk_edges(CBaseFunc const& m, int n, Visit visit)
{
    // Each edge is visited once, from its lower atom. In a chain 1-2-3 edge 1 joins 1 and 2, and
    // edge 2 joins 2 and 3. Transformation_of_cycles and Graphedges both number edges through this
    // walk, so their sets can be combined as long as the heavy-atom tables do not change in
    // between.
    int e = 0;
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= (*m.Number_of_heavy_neighbours)[SlotOfWm54Canonical(k)]; ++j) {
            int const b = (*m.Heavy_neighbour)[SlotOfWm54Canonical(k)][SlotOfWm54Canonical(j)];
            if (b > k)
                visit(++e, k, b, (*m.Heavy_bond_type)[SlotOfWm54Canonical(k)][SlotOfWm54Canonical(j)]);
        }
}

// Cycle sets of atoms become sets of the edges that join two of their atoms.
void Transformation_of_cycles(CBaseFunc& m, int n)
{
    // Expects sets of atom numbers and replaces them in place. For a three-membered ring of atoms
    // 1, 2 and 3 the edges 1-2, 1-3 and 2-3 give the set {1, 2, 3} of edges. A second run on the
    // same sets would read edge numbers as atom numbers.
    for (int c = 1; c <= m.NumberOfCycles; ++c) {
        EngineSet& cycle = (*m.Cycles)[SlotOfWm54Canonical(c)];
        EngineSet edges;
        Walk_edges(m, n, [&](int e, int a, int b, int16_t) {
            if (cycle.Has(a) && cycle.Has(b))
                edges.Include(e);
        });
        cycle = edges;
    }
}

// Edge sets per code bond type, the carbon atoms and carbon-carbon edges; false beyond 255 edges.
bool Graphedges(CBaseFunc& m, int n)
{
    auto& ofType = *m.Edges_of_bond_type;
    for (auto& s : ofType)
        s.Clear();
    m.Bonds_of_type.fill(0);
    m.Carbon_atoms.Clear();
    m.Carbon_carbon_edges.Clear();
    int edges = 0;
    // The carbon set must be complete before the walk, which tests both ends of an edge against
    // it.
    for (int k = 1; k <= n; ++k)
        if ((*m.Heavy_element)[SlotOfWm54Canonical(k)] == 6)
            m.Carbon_atoms.Include(k);
    Walk_edges(m, n, [&](int e, int a, int b, int16_t t) {
        // Counting goes on past the limit while nothing more is stored, so the result can tell
        // that the molecule is too large.
        edges = e;
        if (e > kMaxEdges)
            return;
        if (t >= 1 && t <= 8) {
            ++m.Bonds_of_type[SlotOfWm54Canonical(t)];
            ofType[SlotOfWm54Canonical(t)].Include(e);
        }
        (*m.Edge_atom_1)[SlotOfWm54Canonical(e)] = static_cast<uint8_t>(a);
        (*m.Edge_atom_2)[SlotOfWm54Canonical(e)] = static_cast<uint8_t>(b);
        if (m.Carbon_atoms.Has(a) && m.Carbon_atoms.Has(b))
            m.Carbon_carbon_edges.Include(e);
    });
    m.NumberOfBonds = static_cast<uint8_t>(edges > kMaxEdges ? kMaxEdges : edges);
    return edges <= kMaxEdges;
}

// Needs the cycles as edge sets and the edge sets of Graphedges. A ring with carbon-carbon edges
// alone is a carbocycle: six edges of type 4 count in Carbocycles_of_type_4, while cyclohexane
// with its single bonds counts in Carbocycles_mixed. Pyridine has carbon-nitrogen edges and so
// falls among the heterocycles.
void Graphcycles(CBaseFunc& m)
{
    auto const& ofType = *m.Edges_of_bond_type;
    m.Cycle_count = m.NumberOfCycles;
    m.Carbocycles_mixed = m.Carbocycles_of_type_4 = 0;
    m.Heterocycles_mixed = m.Heterocycles_of_type_4 = m.Heterocycles_of_types_4_and_5 = 0;
    for (int c = 1; c <= m.Cycle_count; ++c) {
        EngineSet const& edges = (*m.Cycles)[SlotOfWm54Canonical(c)];
        EngineSet const notAromatic = edges - ofType[4];
        if ((edges - m.Carbon_carbon_edges).Empty()) {
            // The conditional yields the counter itself, so the increment acts on the chosen
            // member.
            ++(notAromatic.Empty() ? m.Carbocycles_of_type_4 : m.Carbocycles_mixed);
        } else if (notAromatic.Empty())
            ++m.Heterocycles_of_type_4;
        else if ((notAromatic - ofType[5]).Empty())
            ++m.Heterocycles_of_types_4_and_5;
        else
            ++m.Heterocycles_mixed;
    }
}

// Positions 21..27 of the header from the cycle counts; 23 and 25 do not enter the code.
void Write_cycle_counts(CBaseFunc const& m, CanonicalCode& code)
{
    code[21] = m.Number_of_rings;
    code[22] = m.Cycle_count;
    code[24] = m.Carbocycles_of_type_4;
    code[26] = m.Heterocycles_of_type_4;
    code[27] = m.Heterocycles_of_types_4_and_5;
    code[23] = code[25] = code[28] = 0;
}

// Holds the state of one coding run. first_ is the number of the atom before the molecule's first,
// so local atom k is engine atom first_ + k; n_ is the number of heavy atoms.
class Coder {
public:
    Coder(CBaseFunc& m, int16_t molecule)
        : m_(m)
        , molecule_(molecule)
        , first_((*m.MoleculeEnds)[SlotOfWm54Canonical(molecule - 1)])
    {
    }

    // Returns false as soon as a step cannot handle the molecule, and the code is then incomplete.
    // The double-bond complement is called again at the end, after Renumber has rewritten the bond
    // orders of the heavy atoms from their code types.
    bool Run(uint8_t flag, CanonicalCode& code)
    {
        m_.Doublebondscomplement(molecule_, flag != 0);
        int const atoms = m_.LastAtom(molecule_) - first_;
        if (atoms == 1) {
            m_.Number_of_heavy_atoms = 1;
            (*m_.Heavy_element)[1] = m_.Atom(first_ + 1).Element;
        } else
            Set_code_bond_types(m_, molecule_);
        if (!Smallest_cycles(m_, molecule_))
            return false;
        if (!Fill_data())
            return false;
        if (m_.NumberOfCycles <= 0)
            for (int k = 1; k <= n_; ++k)
                (*m_.In_ring_core)[SlotOfWm54Canonical(k)] = 0;
        else
            Treescutoff();
        // Comes before the cycle transformation, so a molecule with more than 255 edges is refused
        // before its edge numbers go into the cycle sets.
        if (!Graphedges(m_, n_))
            return false;
        Transformation_of_cycles(m_, n_);
        Graphcycles(m_);
        // One heavy atom needs neither ranking nor a new order.
        if (n_ >= 2) {
            if (!Rank())
                return false;
            Renumber();
        }
        if (!Caconiccodecreation(code))
            return false;
        m_.Doublebondscomplement(molecule_, flag != 0);
        return true;
    }

private:
    AtomRecord& Record(int k) { return m_.Atom(first_ + k); }
    int16_t& Degree(int k) { return (*m_.Number_of_heavy_neighbours)[SlotOfWm54Canonical(k)]; }
    int16_t& Neighbour(int k, int j) { return (*m_.Heavy_neighbour)[SlotOfWm54Canonical(k)][SlotOfWm54Canonical(j)]; }
    int16_t& Bond_type(int k, int j) { return (*m_.Heavy_bond_type)[SlotOfWm54Canonical(k)][SlotOfWm54Canonical(j)]; }

    // Heavy atoms lead the molecule's range and lead every neighbour list; a molecule whose
    // order breaks that, or that is larger than the tables, gets no code.
    bool Fill_data()
    {
        // The whole capacity is cleared, not just the atoms of this molecule, because a larger one
        // may have used the tables before. The degrees have to start at 0 since they are counted
        // up below.
        for (int k = 1; k <= kMaxHeavyAtoms; ++k) {
            Degree(k) = 0;
            (*m_.Charge_mark)[SlotOfWm54Canonical(k)] = 0;
            (*m_.Heavy_neighbour)[SlotOfWm54Canonical(k)].fill(0);
            (*m_.Heavy_bond_type)[SlotOfWm54Canonical(k)].fill(0);
        }
        n_ = 0;
        int const atoms = m_.LastAtom(molecule_) - first_;
        for (int k = 1; k <= atoms; ++k) {
            AtomRecord const& r = Record(k);
            // The first hydrogen ends the heavy range; the atoms from there on are taken as
            // hydrogens in the count below.
            if (r.Element == 1)
                break;
            if (k > kMaxHeavyAtoms)
                return false;
            n_ = k;
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                int const b = r.Neighbours[SlotOfWm54Canonical(s)];
                if (m_.Atom(b).Element == 1)
                    break;
                int const j = ++Degree(k);
                Neighbour(k, j) = static_cast<int16_t>(b - first_);
                Bond_type(k, j) = r.BondKinds[SlotOfWm54Canonical(s)];
            }
            (*m_.Heavy_element)[SlotOfWm54Canonical(k)] = r.Element;
        }
        m_.Number_of_heavy_atoms = static_cast<int16_t>(n_);
        m_.Number_of_hydrogens = static_cast<int16_t>(atoms - n_);
        for (int k = 1; k <= n_; ++k) {
            (*m_.Saved_degree)[SlotOfWm54Canonical(k)] = Degree(k);
            (*m_.In_ring_core)[SlotOfWm54Canonical(k)] = 1;
            // A neighbour outside 1 to n_ shows that the order rule is broken, for instance by a
            // heavy atom standing behind a hydrogen. Later steps use these numbers as indices
            // without testing them again.
            for (int j = 1; j <= Degree(k); ++j)
                if (Neighbour(k, j) < 1 || Neighbour(k, j) > n_)
                    return false;
        }
        return true;
    }

    // Peels the side chains off the graph, leaving In_ring_core at 1 for ring atoms and for chains
    // that link rings. For an ethyl group on a ring the end carbon goes first, the next one then
    // drops from degree 2 to 1 and goes in the following round, and the ring atom drops from 3 to
    // 2 and stays.
    void Treescutoff()
    {
        auto& core = *m_.In_ring_core;
        std::vector<int> degree(SlotOfWm54Canonical(n_ + 1)), next, current, snapshot;
        std::vector<bool> available(SlotOfWm54Canonical(n_ + 1), true);
        for (int k = 1; k <= n_; ++k) {
            core[SlotOfWm54Canonical(k)] = 1;
            degree[SlotOfWm54Canonical(k)] = Degree(k);
        }
        auto reach = [&](int n) {
            // An atom may lose several neighbours in one round. It is listed once for the next
            // round, but its degree falls each time.
            if (available[SlotOfWm54Canonical(n)]) {
                next.push_back(n);
                available[SlotOfWm54Canonical(n)] = false;
            }
            --degree[SlotOfWm54Canonical(n)];
        };
        for (int k = 1; k <= n_; ++k)
            if (Degree(k) == 1) {
                core[SlotOfWm54Canonical(k)] = 0;
                reach(Neighbour(k, 1));
            }
        for (int x : next)
            available[SlotOfWm54Canonical(x)] = true;
        while (!next.empty()) {
            current.swap(next);
            next.clear();
            // Degrees are read before the round changes them. In butane the two middle atoms both
            // have degree 1 after the ends are gone; removing the first lowers the second to 0,
            // and without the snapshot the second would stay in the core.
            snapshot.clear();
            for (int x : current)
                snapshot.push_back(degree[SlotOfWm54Canonical(x)]);
            for (size_t i = 0; i < current.size(); ++i) {
                int const x = current[i];
                if (snapshot[i] != 1)
                    continue;
                core[SlotOfWm54Canonical(x)] = 0;
                for (int j = 1; j <= Degree(x); ++j) {
                    int const n = Neighbour(x, j);
                    if (core[SlotOfWm54Canonical(n)] == 1)
                        reach(n);
                }
            }
            for (int x : next)
                available[SlotOfWm54Canonical(x)] = true;
        }
    }

    // --- Ranking ---

    bool Rank()
    {
        // Starts from a text of element and sorted bond types, refines the classes by their
        // neighbours, and leaves the new number of each heavy atom in Canonical_number. An atom of
        // element 6 with three bonds starts with " 6" and three type digits. If classes stay tied
        // after refinement, Tie_break supplies the numbers.
        auto& descriptor = *m_.Atom_descriptor;
        auto& sorted = *m_.Sorted_atom;
        auto& bonds = *m_.Sorted_bond_types;
        Wm192::Int16_list carried{};
        for (int k = 1; k <= n_; ++k) {
            int const d = Degree(k);
            for (int j = 1; j <= d; ++j) {
                bonds[SlotOfWm54Canonical(j)] = Bond_type(k, j);
                carried[SlotOfWm54Canonical(j)] = static_cast<int16_t>(j);
            }
            if (d >= 2)
                Wm192::Shel2(d, bonds, carried);
            descriptor[SlotOfWm54Canonical(k)] = Width2((*m_.Heavy_element)[SlotOfWm54Canonical(k)]);
            for (int j = 1; j <= d; ++j)
                Append(descriptor[SlotOfWm54Canonical(k)], std::to_string(bonds[SlotOfWm54Canonical(j)]));
            sorted[SlotOfWm54Canonical(k)] = static_cast<int16_t>(k);
        }
        // Sorting the texts carries the atom numbers along, so sorted[p] is the atom at position
        // p. Ranks here are kept by position and not by atom, and the two tables must change
        // together.
        Wm192::Shel2strx(n_, descriptor, sorted);
        auto& current = *m_.Current_rank;
        classes_ = 1;
        current[1] = 1;
        // Equal texts share a rank and the ranks have no gaps: three positions with texts a, a, b
        // get 1, 1, 2.
        for (int p = 2; p <= n_; ++p) {
            if (descriptor[SlotOfWm54Canonical(p - 1)] < descriptor[SlotOfWm54Canonical(p)])
                ++classes_;
            current[SlotOfWm54Canonical(p)] = static_cast<int16_t>(classes_);
        }

        // Every pass raises the class count or ends its phase, so this bound is never reached
        // by a consistent table; it keeps a damaged one from running on.
        int budget = (kMaxTieBreakLeaves + 1) * 4 * (n_ + 2) * (n_ + 2);
        tieBreak_ = false;
        previous_ = classes_;
        for (bool more = true; more;)
            if (!Calculation_of_new_descriptors(more) || --budget < 0)
                return false;
        auto& final = *m_.Final_rank;
        if (classes_ < n_) {
            // Final_rank holds the splits made by the topological index, so the tie-break starts
            // from them and not from the last plain refinement.
            current = final;
            leaves_ = 0;
            haveBest_ = false;
            if (!Tie_break(budget))
                return false;
            *m_.Canonical_number = best_;
            return true;
        }
        // The numbering runs against the ranks: with five heavy atoms, rank 5 becomes number 1 and
        // rank 1 becomes number 5.
        for (int p = 1; p <= n_; ++p)
            (*m_.Canonical_number)[SlotOfWm54Canonical(sorted[SlotOfWm54Canonical(p)])] =
                static_cast<int16_t>(n_ + 1 - final[SlotOfWm54Canonical(p)]);
        return true;
    }

    // The tie-break raises one atom of the chosen tied class and refines again. Which atom sits
    // at the class's last position follows the input order, and where the refinement could not
    // tell the members apart by structure (bond placement enters only the first descriptors) the
    // choice changes the code. So every member is tried and the numbering with the least code is
    // kept; members that are truly equivalent give the same code as a single try would.
    bool Tie_break(int& budget)
    {
        auto& sorted = *m_.Sorted_atom;
        auto& current = *m_.Current_rank;
        int first = 0;
        int const q = Determination_of_descriptor_whose_rank_will_be_risen(current, first);
        // Called only while there are fewer classes than atoms, so finding no tied class means the
        // tables are inconsistent.
        if (q == 0)
            return false;
        // The refinement overwrites ranks and order, and so do nested calls. Each trial therefore
        // starts from these copies, and the class count is put back with them.
        Wm192::Int16_list const ranks = current, order = sorted;
        int const cls = classes_;
        for (int x = q; x >= first; --x) {
            // The limit on numberings stops the search only once a best one exists, so the caller
            // has a result to use.
            if (leaves_ >= kMaxTieBreakLeaves && haveBest_)
                return true;
            current = ranks;
            sorted = order;
            std::swap(sorted[SlotOfWm54Canonical(x)], sorted[SlotOfWm54Canonical(q)]);
            // Raising the last position of the class and everything behind it splits off one atom:
            // ranks 1, 2, 2, 3 with q = 3 become 1, 2, 3, 4. The swap above has put the atom on
            // trial at that position.
            for (int p = q; p <= n_; ++p)
                ++current[SlotOfWm54Canonical(p)];
            // Set to the count before the split. The raised atom adds a class, so the next pass
            // counts as progress and its ranks are refined further.
            previous_ = cls;
            classes_ = cls;
            tieBreak_ = true;
            tieLeft_ = false;
            for (bool more = true; more;)
                if (!Calculation_of_new_descriptors(more) || --budget < 0)
                    return false;
            // Refinement stopped with ties left, so a further atom has to be raised, starting from
            // the ranks this trial has reached.
            if (tieLeft_) {
                if (!Tie_break(budget))
                    return false;
            } else
                Leaf();
        }
        return true;
    }

    // A complete numbering: kept when its code sections come before the best one's.
    void Leaf()
    {
        // Builds a key from the bond pairs per type, followed by the elements and atom types in
        // the new order. Keys are compared element by element, so bonds decide before elements.
        // Atom types take part because the charge marks are derived from them.
        ++leaves_;
        auto const& sorted = *m_.Sorted_atom;
        auto const& final = *m_.Final_rank;
        Wm192::Int16_list number{};
        for (int p = 1; p <= n_; ++p)
            number[SlotOfWm54Canonical(sorted[SlotOfWm54Canonical(p)])] =
                static_cast<int16_t>(n_ + 1 - final[SlotOfWm54Canonical(p)]);
        std::vector<int> key;
        for (int t = 1; t <= 8; ++t) {
            std::vector<std::pair<int, int>> pairs;
            for (int k = 1; k <= n_; ++k)
                for (int j = 1; j <= Degree(k); ++j)
                    if (Bond_type(k, j) == t && Neighbour(k, j) > k) {
                        int const a = number[SlotOfWm54Canonical(k)], b = number[SlotOfWm54Canonical(Neighbour(k, j))];
                        pairs.emplace_back(std::min(a, b), std::max(a, b));
                    }
            std::sort(pairs.begin(), pairs.end());
            for (auto [a, b] : pairs) {
                key.push_back(a);
                key.push_back(b);
            }
            // Atom numbers start at 1, so 0 ends a section and sorts before any pair: a numbering
            // cannot gain from a pair sliding into the next type.
            key.push_back(0);
        }
        // Elements occupy indices 1 to n_ and atom types n_ + 1 to 2 * n_; the remaining entries
        // stay 0 in every key.
        std::vector<int> byNumber(SlotOfWm54Canonical(2 * n_ + 2), 0);
        for (int k = 1; k <= n_; ++k) {
            byNumber[SlotOfWm54Canonical(number[SlotOfWm54Canonical(k)])] = (*m_.Heavy_element)[SlotOfWm54Canonical(k)];
            byNumber[SlotOfWm54Canonical(n_ + number[SlotOfWm54Canonical(k)])] = Record(k).AtomType;
        }
        key.insert(key.end(), byNumber.begin(), byNumber.end());
        // The strict comparison keeps the first of several numberings with equal keys.
        if (!haveBest_ || key < bestKey_) {
            haveBest_ = true;
            bestKey_ = std::move(key);
            best_ = number;
        }
    }

    bool Calculation_of_new_descriptors(bool& more)
    {
        // Makes one refinement pass. It sets more when the class count grew and another pass is
        // needed; otherwise the ranks are final, or tieLeft_ tells Tie_break that atoms are still
        // tied.
        auto& sorted = *m_.Sorted_atom;
        auto& current = *m_.Current_rank;
        Wm192::Text_list descriptor;
        Wm192::Int16_list classes{}, positions{}, r{};
        // Ranks arrive by position and are turned into ranks by atom, since neighbours are looked
        // up by atom number. The order is reset to 1, 2, 3 and so on, to be carried through the
        // sort below.
        for (int p = 1; p <= n_; ++p) {
            r[SlotOfWm54Canonical(sorted[SlotOfWm54Canonical(p)])] = current[SlotOfWm54Canonical(p)];
            sorted[SlotOfWm54Canonical(p)] = static_cast<int16_t>(p);
        }
        for (int k = 1; k <= n_; ++k) {
            int const d = Degree(k);
            for (int j = 1; j <= d; ++j) {
                classes[SlotOfWm54Canonical(j)] = r[SlotOfWm54Canonical(Neighbour(k, j))];
                positions[SlotOfWm54Canonical(j)] = static_cast<int16_t>(j);
            }
            if (d >= 2)
                Wm192::Shel2byt(static_cast<int16_t>(d), classes, positions);
            std::string& text = descriptor[SlotOfWm54Canonical(k)];
            // The atom's own rank comes first, so a pass can split a class but not reorder classes
            // already told apart. An atom of rank 3 with neighbours of rank 1 and 5 gets " 3",
            // then " 2" for its degree, then the two neighbour ranks.
            text = Width2(r[SlotOfWm54Canonical(k)]);
            Append(text, Width2(d));
            for (int j = 1; j <= d; ++j)
                Append(text, Width2(classes[SlotOfWm54Canonical(j)]));
        }
        Wm192::Shel2strx(n_, descriptor, sorted);
        int cls = 1;
        // From here on r is reused and holds ranks by position again.
        r[1] = 1;
        for (int p = 2; p <= n_; ++p) {
            if (descriptor[SlotOfWm54Canonical(p - 1)] < descriptor[SlotOfWm54Canonical(p)])
                ++cls;
            r[SlotOfWm54Canonical(p)] = static_cast<int16_t>(cls);
        }

        more = false;
        if (cls == n_) {
            classes_ = cls;
            Descriptorsprintout(r);
        } else if (cls > previous_) {
            current = r;
            previous_ = cls;
            more = true;
        } else if (!tieBreak_) {
            *m_.Final_rank = r;
            classes_ = cls;
            // A connected graph with one bond fewer than atoms has no ring. Its atoms are all
            // outside the ring core and would get the same index text, so the ring step is left
            // out.
            if (m_.NumberOfBonds + 1 != n_) {
                Resolution1_of_peaks(r);
                Descriptorsprintout(r);
            }
        } else {
            // Stable with ties left: the caller chooses which atom of the class to raise.
            current = r;
            classes_ = cls;
            tieLeft_ = true;
        }
        return true;
    }

    void Descriptorsprintout(Wm192::Int16_list const& r)
    {
        for (int p = 1; p <= n_; ++p)
            (*m_.Final_rank)[SlotOfWm54Canonical(p)] = r[SlotOfWm54Canonical(p)];
    }

    // Calls visit(first position, size) for each run of equal ranks, in position order.
    template <class Visit>
    void Tied_classes(Wm192::Int16_list const& ranks, Visit visit)
    {
        // Single atoms are not visited. Ranks 1, 2, 2, 3, 3, 3 lead to visit(2, 2) and visit(4,
        // 3).
        int p = 2;
        while (p <= n_) {
            if (ranks[SlotOfWm54Canonical(p)] != ranks[SlotOfWm54Canonical(p - 1)]) {
                ++p;
                continue;
            }
            int const s = p - 1;
            int n = 0;
            while (s + n <= n_ && ranks[SlotOfWm54Canonical(s + n)] == ranks[SlotOfWm54Canonical(s)])
                ++n;
            visit(s, n);
            p = s + n;
        }
    }

    void Resolution1_of_peaks(Wm192::Int16_list& r)
    {
        // Splits tied classes by a topological index for atoms of the ring core; the others get 0.
        // Positions within a class are put in the order of the index texts, and r and classes_
        // follow.
        auto& sorted = *m_.Sorted_atom;
        // The class borders are read from this copy, because r changes while the classes are
        // visited.
        Wm192::Int16_list const tied = r;
        Tied_classes(tied, [&](int s, int n) {
            // A larger tied class is left to the tie-break.
            if (n > kMaxPeak)
                return;
            Wm192::Long_text_list texts;
            Wm192::Int16_list atoms{};
            for (int i = 1; i <= n; ++i) {
                int const a = sorted[SlotOfWm54Canonical(s + i - 1)];
                atoms[SlotOfWm54Canonical(i)] = static_cast<int16_t>(a);
                texts[SlotOfWm54Canonical(i)] =
                    Index_text((*m_.In_ring_core)[SlotOfWm54Canonical(a)] == 1 ? Topindxcalculation(a) : 0.0);
            }
            Wm192::Shel2strx250(n, texts, atoms);
            // The texts are sorted, so equal ends mean that all are equal and the class stays as
            // it is.
            if (texts[1] == texts[SlotOfWm54Canonical(n)])
                return;
            for (int i = 1; i <= n; ++i)
                sorted[SlotOfWm54Canonical(s + i - 1)] = atoms[SlotOfWm54Canonical(i)];
            for (int i = 2; i <= n; ++i)
                if (texts[SlotOfWm54Canonical(i - 1)] < texts[SlotOfWm54Canonical(i)]) {
                    // Each step between texts opens a class and raises all later positions, those
                    // of later classes too. Ranks 1, 1, 1, 2 with texts a, a, b become 1, 1, 2, 3.
                    ++classes_;
                    for (int x = s + i - 1; x <= n_; ++x)
                        ++r[SlotOfWm54Canonical(x)];
                }
        });
    }

    // Information content of the atom's distance distribution over the heavy-atom graph.
    double Topindxcalculation(int a)
    {
        std::vector<bool> visited(SlotOfWm54Canonical(n_ + 1), false);
        std::vector<int> layer{a}, next;
        std::vector<int> counts;
        visited[SlotOfWm54Canonical(a)] = true;
        // Connect: one breadth-first layer at a time.
        for (;;) {
            next.clear();
            for (int x : layer)
                for (int j = 1; j <= Degree(x); ++j) {
                    int const n = Neighbour(x, j);
                    if (!visited[SlotOfWm54Canonical(n)]) {
                        visited[SlotOfWm54Canonical(n)] = true;
                        next.push_back(n);
                    }
                }
            if (next.empty())
                break;
            // The entry at index k - 1 is the number of atoms at distance k.
            counts.push_back(static_cast<int>(next.size()));
            layer.swap(next);
        }
        double total = 0.0;
        for (size_t k = 1; k <= counts.size(); ++k)
            total += static_cast<double>(k) * counts[k - 1];
        // An atom without neighbours has no distances; returning here avoids a division by zero.
        if (total <= 0.0)
            return 0.0;
        double sum = 0.0;
        for (size_t k = 1; k <= counts.size(); ++k) {
            double const kk = static_cast<double>(k);
            // In a ring of four atoms the counts are 2 and 1, so total is 4. The terms are 2 *
            // log2(4) = 4 and 2 * log2(2) = 2, and the index is 6 / 4 = 1.5.
            double const term = kk * counts[k - 1] * std::log(total / kk) / std::log(2.0);
            sum += term;
        }
        return (1.0 / total) * sum;
    }

    // The last position of the tied class to be split (0 when nothing is tied): the class with
    // the greatest text of its size followed by its rank, the first of equal texts.
    int Determination_of_descriptor_whose_rank_will_be_risen(Wm192::Int16_list const& ranks, int& first)
    {
        std::string best;
        int last = 0;
        first = 0;
        Tied_classes(ranks, [&](int s, int n) {
            // The numbers are compared as unpadded text. A class of 3 at rank 1 gives "31" and
            // beats a class of 2 at rank 5 with "25", and both beat a class of 12 at rank 1 with
            // "121".
            std::string text = Plain(n, 2);
            Append(text, Plain(ranks[SlotOfWm54Canonical(s)], 2), 4);
            if (text > best) {
                best = text;
                last = s + n - 1;
                first = s;
            }
        });
        return last;
    }

    // --- Renumbering the molecule in canonical order ---

    void Renumber()
    {
        // number[k] is the new number of old atom k. The neighbour lists are first collected in a
        // side table under the old numbers and written back under the new ones afterwards, because
        // the row of a new number may belong to an atom that has not been read yet.
        auto& number = *m_.Canonical_number;
        auto& sortedNumbers = *m_.New_neighbour_numbers;
        // The ranking's order table serves as scratch space here, so Rank must be finished before
        // this runs.
        auto& carried = *m_.Sorted_atom;
        auto& table = *m_.Renumbered_neighbours;
        for (int k = 1; k <= n_; ++k) {
            int const d = Degree(k);
            for (int j = 1; j <= d; ++j) {
                sortedNumbers[SlotOfWm54Canonical(j)] = number[SlotOfWm54Canonical(Neighbour(k, j))];
                carried[SlotOfWm54Canonical(j)] = static_cast<int16_t>(j);
            }
            Wm192::Shel2x(d, sortedNumbers, carried);
            for (int j = 1; j <= d; ++j) {
                table[SlotOfWm54Canonical(j)][SlotOfWm54Canonical(k)] = sortedNumbers[SlotOfWm54Canonical(j)];
                // The carried index leads back to the slot the neighbour came from, which keeps
                // each bond type with its neighbour after sorting.
                table[SlotOfWm54Canonical(j)][SlotOfWm54Canonical(k + 100)] =
                    Bond_type(k, carried[SlotOfWm54Canonical(j)]);
            }
            (*m_.Saved_element)[SlotOfWm54Canonical(k)] = (*m_.Heavy_element)[SlotOfWm54Canonical(k)];
            (*m_.Saved_degree)[SlotOfWm54Canonical(k)] = static_cast<int16_t>(d);
            (*m_.Heavy_neighbour)[SlotOfWm54Canonical(k)].fill(0);
            (*m_.Heavy_bond_type)[SlotOfWm54Canonical(k)].fill(0);
        }

        m_.Number_of_charged_atoms = 0;
        for (int k = 1; k <= n_; ++k) {
            int const c = number[SlotOfWm54Canonical(k)];
            int const d = (*m_.Saved_degree)[SlotOfWm54Canonical(k)];
            (*m_.Heavy_element)[SlotOfWm54Canonical(c)] = (*m_.Saved_element)[SlotOfWm54Canonical(k)];
            Degree(c) = static_cast<int16_t>(d);
            // Reads the record under its old number, so this loop has to run before the records
            // are moved. The marks go under the new number and are later written next to it in the
            // charge section.
            switch (Record(k).AtomType) {
            case 14:
            case 37:
            case 39:
            case 41:
            case 44:
                (*m_.Charge_mark)[SlotOfWm54Canonical(c)] = 101;
                ++m_.Number_of_charged_atoms;
                break;
            case 42:
                (*m_.Charge_mark)[SlotOfWm54Canonical(c)] = 99;
                ++m_.Number_of_charged_atoms;
                break;
            default:
                break;
            }
            for (int j = 1; j <= d; ++j) {
                Neighbour(c, j) = table[SlotOfWm54Canonical(j)][SlotOfWm54Canonical(k)];
                Bond_type(c, j) = table[SlotOfWm54Canonical(j)][SlotOfWm54Canonical(k + 100)];
            }
        }

        // The heavy records move to their canonical places; the hydrogen records stay.
        std::vector<Owned<AtomRecord>> moved(SlotOfWm54Canonical(n_ + 1));
        // All records are taken out before any is put back; moving them straight to their targets
        // would overwrite records still waiting to be moved.
        for (int k = 1; k <= n_; ++k)
            moved[SlotOfWm54Canonical(k)] = std::move((*m_.Atoms)[SlotOfWm54Canonical(first_ + k)]);
        for (int k = 1; k <= n_; ++k)
            (*m_.Atoms)[SlotOfWm54Canonical(first_ + number[SlotOfWm54Canonical(k)])] =
                std::move(moved[SlotOfWm54Canonical(k)]);

        for (int k = 1; k <= n_; ++k) {
            AtomRecord& r = Record(number[SlotOfWm54Canonical(k)]);
            // Only the slots of heavy neighbours are rewritten. Hydrogens stand behind them in the
            // list, and their slots keep their contents since hydrogen numbers do not change.
            for (int j = 1; j <= (*m_.Saved_degree)[SlotOfWm54Canonical(k)]; ++j) {
                int16_t const t = table[SlotOfWm54Canonical(j)][SlotOfWm54Canonical(k + 100)];
                // The bond order is derived back from the code type: 4 and 5 become 1, and 6
                // becomes 1 on atoms of type 37 or 42 and 2 on others. Types 1 to 3 are taken over
                // as they are.
                int16_t bond = t;
                if (t == 4 || t == 5)
                    bond = 1;
                else if (t == 6)
                    bond = (r.AtomType == 37 || r.AtomType == 42) ? int16_t{1} : int16_t{2};
                r.Neighbours[SlotOfWm54Canonical(j)] =
                    static_cast<int16_t>(table[SlotOfWm54Canonical(j)][SlotOfWm54Canonical(k)] + first_);
                r.BondOrders[SlotOfWm54Canonical(j)] = bond;
                r.BondKinds[SlotOfWm54Canonical(j)] = t;
            }
        }
        // Every neighbour of a hydrogen: a bridging one has more than one heavy neighbour.
        for (int h = first_ + n_ + 1; h <= m_.LastAtom(molecule_); ++h) {
            AtomRecord& r = m_.Atom(h);
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                int const old = r.Neighbours[SlotOfWm54Canonical(s)] - first_;
                // A hydrogen's neighbour that is itself a hydrogen lies beyond n_ and keeps its
                // number.
                if (old >= 1 && old <= n_)
                    r.Neighbours[SlotOfWm54Canonical(s)] =
                        static_cast<int16_t>(first_ + number[SlotOfWm54Canonical(old)]);
            }
        }
    }

    // --- Writing the code ---

    bool Caconiccodecreation(CanonicalCode& code)
    {
        // Writes a header in positions 1 to 30 and the lists from 31 on. The array must come in
        // zeroed, because the element counts are added up in place. Two heavy atoms, carbon 1 and
        // oxygen 2 with a single bond, give the pair 1, 2, then 2 for the oxygen, then 255.
        int p = 0;
        bool room = true;
        auto put = [&](int v) {
            // Values beyond the array are not stored, and the cleared flag makes the whole run
            // fail instead of returning a shortened code.
            if (p >= kCanonicalCodeLength) {
                room = false;
                return;
            }
            code[SlotOfWm54Canonical(++p)] = static_cast<int16_t>(v);
        };

        code[1] = static_cast<int16_t>(n_);
        std::vector<int> listed[11];
        for (int k = 1; k <= n_; ++k) {
            int const position = Element_position((*m_.Heavy_element)[SlotOfWm54Canonical(k)]);
            ++code[SlotOfWm54Canonical(position)];
            // The list array ends at index 10, so the elements counted at header position 11 are
            // kept there.
            listed[position == 11 ? 10 : position].push_back(k);
        }
        code[10] = m_.Number_of_hydrogens;
        if (m_.Number_of_hydrogens == 0)
            m_.Number_of_hydrogens = m_.Nrhydrogenatoms(molecule_);
        if (m_.Number_of_hydrogens < 0)
            return false;

        p = 30;
        if (n_ != 1) {
            code[12] = m_.NumberOfBonds;
            std::vector<int> pairs[9];
            m_.Bonds_of_type.fill(0);
            for (int k = 1; k <= n_; ++k)
                for (int j = 1; j <= Degree(k); ++j) {
                    int const b = Neighbour(k, j);
                    int const t = Bond_type(k, j);
                    // Both ends list the bond, and the test on b lets only the lower atom write
                    // it.
                    if (b > k && t >= 1 && t <= 8) {
                        ++m_.Bonds_of_type[SlotOfWm54Canonical(t)];
                        pairs[t].push_back(k);
                        pairs[t].push_back(b);
                    }
                }
            for (int t = 1; t <= 8; ++t)
                code[SlotOfWm54Canonical(12 + t)] = m_.Bonds_of_type[SlotOfWm54Canonical(t)];
            Write_cycle_counts(m_, code);
            // Has to come before the charge section, which sets a bit in position 29.
            code[29] = code[30] = 0;
            for (int t = 1; t <= 8; ++t)
                for (int v : pairs[t])
                    put(v);
        }
        // Carbon, at position 2, is not listed: a heavy atom that appears neither here nor in the
        // section opened by 252 is a carbon.
        for (int position = 3; position <= 9; ++position)
            for (int a : listed[position])
                put(a);
        if (m_.Number_of_charged_atoms > 0) {
            // 251, 252 and 255 open or end sections. Atom numbers do not go beyond 100, so they
            // cannot be mistaken for these values.
            put(251);
            for (int i = 1; i <= n_; ++i)
                if ((*m_.Charge_mark)[SlotOfWm54Canonical(i)] > 0) {
                    put((*m_.Charge_mark)[SlotOfWm54Canonical(i)]);
                    put(i);
                }
            Common::Set_bit_of_byte_to_1(code[29], 0);
        }
        if (code[11] > 0) {
            put(252);
            for (int a : listed[10]) {
                put((*m_.Heavy_element)[SlotOfWm54Canonical(a)]);
                put(a);
            }
        }
        put(255);
        return room;
    }

    CBaseFunc& m_;
    int16_t molecule_;
    int first_;
    int n_ = 0;
    // Number of distinct ranks; the numbering is complete when it equals n_.
    int classes_ = 0;
    // Class count of the last pass that made progress; a pass that does not exceed it ends the
    // phase.
    int previous_ = 0;
    // Tells a refinement pass what to do when it stalls: try the topological index, or leave the
    // choice to Tie_break.
    bool tieBreak_ = false;
    bool tieLeft_ = false;
    // Complete numberings tried so far, counted over all levels of the recursion.
    int leaves_ = 0;
    bool haveBest_ = false;
    std::vector<int> bestKey_;
    Wm192::Int16_list best_{};
};

}  // namespace

// The error stays 1 unless the run succeeds, also for a molecule number out of range or a molecule
// without atoms. With two or more heavy atoms a successful call also reorders the molecule's atom
// records, so atom numbers noted before it no longer fit.
void CBaseFunc::Canonicalcodeformolecule(int16_t m, uint8_t flag, Owned<CanonicalCode>& code, int16_t& error)
{
    error = 1;
    if (!code)
        code.Make();
    code->fill(0);
    if (m < 1 || m > NumberOfMolecules || LastAtom(m) < FirstAtom(m))
        return;
    if (!Heavy_neighbour)
        Newarrayforcode();
    if (Coder(*this, m).Run(flag, *code))
        error = 0;
}

// --- Molecular attributes ---

namespace {

// Fills the heavy-atom tables and the header in the existing atom order. It expects cycles as sets
// of atoms and Mark already set to cycle membership, and it leaves the cycles as sets of edges.
void General_part_of_code(CBaseFunc& m, int16_t molecule, CanonicalCode& code)
{
    int const first = (*m.MoleculeEnds)[SlotOfWm54Canonical(molecule - 1)];
    m.Bonds_of_type.fill(0);
    m.Number_of_stereo_atoms = 0;
    for (int i = 1; i <= kMaxHeavyAtoms; ++i) {
        (*m.Heavy_neighbour)[SlotOfWm54Canonical(i)].fill(0);
        (*m.Heavy_bond_type)[SlotOfWm54Canonical(i)].fill(0);
        (*m.Number_of_heavy_neighbours)[SlotOfWm54Canonical(i)] = 0;
        (*m.Heavy_stereo_descriptor)[SlotOfWm54Canonical(i)] = 0;
    }
    for (int i = 1; i <= 30; ++i)
        code[SlotOfWm54Canonical(i)] = 0;
    m.Number_of_heavy_atoms = 0;

    for (int a = first + 1; a <= m.LastAtom(molecule); ++a) {
        int const i = a - first;
        if (i > kMaxHeavyAtoms)
            break;
        AtomRecord const& r = m.Atom(a);
        (*m.Heavy_element)[SlotOfWm54Canonical(i)] = r.Element;
        if (r.Element < 2) {
            ++code[10];
            break;
        }
        ++m.Number_of_heavy_atoms;
        ++code[SlotOfWm54Canonical(Element_position(r.Element))];
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int const b = r.Neighbours[SlotOfWm54Canonical(s)];
            if (m.Atom(b).Element <= 1)
                continue;
            int const j = ++(*m.Number_of_heavy_neighbours)[SlotOfWm54Canonical(i)];
            (*m.Heavy_neighbour)[SlotOfWm54Canonical(i)][SlotOfWm54Canonical(j)] = static_cast<int16_t>(b - first);
            (*m.Heavy_bond_type)[SlotOfWm54Canonical(i)][SlotOfWm54Canonical(j)] = r.BondKinds[SlotOfWm54Canonical(s)];
        }
    }
    code[1] = m.Number_of_heavy_atoms;

    int bonds = 0;
    m.Number_of_charged_atoms = 0;
    for (int a = first + 1; a <= m.LastAtom(molecule); ++a) {
        AtomRecord const& r = m.Atom(a);
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            int const b = r.Neighbours[SlotOfWm54Canonical(s)];
            // Each bond is counted once, from its lower atom. Bonds to hydrogen enter this total
            // but not the code: ethane with its hydrogens gives 7 here and 1 in code[13].
            if (a >= b)
                continue;
            ++bonds;
            int const t = r.BondKinds[SlotOfWm54Canonical(s)];
            if (r.Element > 1 && m.Atom(b).Element > 1 && t >= 1 && t <= 8)
                ++code[SlotOfWm54Canonical(12 + t)];
        }
        if (Is_charged_type(r.AtomType))
            ++m.Number_of_charged_atoms;
    }
    m.NumberOfBonds = static_cast<uint8_t>(bonds > kMaxEdges ? kMaxEdges : bonds);
    code[12] = 0;
    // The header's bond total is the sum of the types and so covers bonds between heavy atoms
    // alone.
    for (int t = 13; t <= 20; ++t)
        code[12] = static_cast<int16_t>(code[12] + code[SlotOfWm54Canonical(t)]);

    // Cycle descriptors: the first counts the atom's neighbours in a cycle.
    auto& descriptors = *m.Cycle_descriptor;
    int const n = m.Number_of_heavy_atoms;
    for (int i = 1; i <= n; ++i) {
        descriptors[SlotOfWm54Canonical(i)].fill(0);
        AtomRecord const& r = m.Atom(first + i);
        for (int s = 1; s <= r.NeighbourCount; ++s)
            if (m.Atom(r.Neighbours[SlotOfWm54Canonical(s)]).Mark)
                ++descriptors[SlotOfWm54Canonical(i)][1];
    }

    Transformation_of_cycles(m, n);
    // Graphedges overwrites both members with its counts of heavy-atom edges, so the values are
    // kept and put back after it.
    int16_t const counted = m.NumberOfBonds;
    auto const types = m.Bonds_of_type;
    Graphedges(m, n);
    m.NumberOfBonds = static_cast<uint8_t>(counted);
    m.Bonds_of_type = types;
    Graphcycles(m);
    Write_cycle_counts(m, code);
    code[29] = 0;
    if (m.Number_of_charged_atoms >= 1)
        Common::Set_bit_of_byte_to_1(code[29], 0);
}

}  // namespace

// Reports failure for an invalid molecule or when the ring analysis fails, and the header is not
// filled in then.
void CBaseFunc::Molecularatributes(int16_t m, Owned<CanonicalCode>& code, bool& failed)
{
    failed = false;
    if (!code)
        code.Make();
    if (m < 1 || m > NumberOfMolecules || LastAtom(m) < FirstAtom(m)) {
        failed = true;
        return;
    }
    if (!Heavy_neighbour)
        Newarrayforcode();
    Doublebondscomplement(m, false);
    if (LastAtom(m) == FirstAtom(m)) {
        NumberOfCycles = 0;
        Number_of_rings = 0;
    } else {
        Set_code_bond_types(*this, m);
        if (!Smallest_cycles(*this, m)) {
            failed = true;
            return;
        }
        // Labeling_of_cycle_atoms: Mark holds membership of any smallest cycle.
        for (int a = FirstAtom(m); a <= LastAtom(m); ++a) {
            // Cycle sets number atoms from 1 within the molecule. The labelling must precede
            // General_part_of_code, which turns these sets into edge sets.
            int const position = a - (*MoleculeEnds)[SlotOfWm54Canonical(m - 1)];
            bool inCycle = false;
            for (int c = 1; c <= NumberOfCycles && !inCycle; ++c)
                inCycle = (*Cycles)[SlotOfWm54Canonical(c)].Has(position);
            Atom(a).Mark = inCycle ? 1 : 0;
        }
        Largest_ring_size = Max_ring();
    }
    General_part_of_code(*this, m, *code);
}

}  // namespace PropertyEngine
