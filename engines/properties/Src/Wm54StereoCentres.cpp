// Perception of the stereo elements of a molecule: tetrahedral centres get R/S, the two atoms of
// a stereogenic double bond E/Z.

#include "Basefunc.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm54StereoRanking.h"

#include <vector>

namespace PropertyEngine {

namespace {

constexpr int kLargestMolecule = 300;  // the pairwise sphere ranking grows too fast beyond

// An atom without a usable type, or any atom while the table is missing, gets the function's
// static string, so the returned reference stays valid after the call.
std::string const& GeometryOf(CBaseFunc const& m, int16_t atom)
{
    static std::string const none;
    int16_t const type = m.Atom(atom).AtomType;
    if (Wm01::Atomdef == nullptr || type < 0 || type > AtomTypeDefinition::kLastFilledRow)
        return none;
    return Wm01::Atomdef->Type_geometry[static_cast<size_t>(type)];
}

bool Tetrahedral(std::string const& g) { return g == "TH" || g == "TH2" || g == "TH4" || g == "PYR" || g == "PY2"; }
bool Trigonal(std::string const& g) { return g == "TG2" || g == "B23"; }

// The preferred slot of `slots` at `anchor`, or 0 when the two substituents tie.
int16_t Preferred(CBaseFunc& m, int16_t k, int16_t anchor, std::vector<int16_t> const& slots, int16_t flag)
{
    // A lone substituent needs no ranking. The list must hold one or two slots, which the caller
    // checks beforehand.
    if (slots.size() == 1)
        return slots[0];
    int16_t const w = stereo::Compare(m, k, anchor, slots[0], slots[1], flag, true);
    if (w == 0)
        return 0;
    return w == 1 ? slots[0] : slots[1];
}

}  // namespace

// Settles the double bond at a: finds the partner b still marked 5, ranks the substituents at each
// end and compares the preferred ones by their torsion. Each early return leaves both atoms at 5,
// so a later pass can try again.
void CBaseFunc::Chirality_assignment_ez(int16_t m, int16_t a, int16_t flag)
{
    AtomRecord const& ra = Atom(a);
    int16_t b = 0;
    std::vector<int16_t> sideA;
    for (int s = 1; s <= ra.NeighbourCount; ++s) {
        int16_t const x = ra.Neighbours[static_cast<size_t>(s)];
        if (ra.BondOrders[static_cast<size_t>(s)] == 2 && Atom(x).Chirality == 5)
            b = x;
        else
            sideA.push_back(static_cast<int16_t>(s));
    }
    if (b == 0)
        return;
    int16_t t1 = 0, t2 = 0;
    if (!Rotation_posibility(m, m, a, b, t1, t2))
        return;  // the bond lies in a ring
    AtomRecord const& rb = Atom(b);
    std::vector<int16_t> sideB;
    for (int s = 1; s <= rb.NeighbourCount; ++s) {
        int16_t const x = rb.Neighbours[static_cast<size_t>(s)];
        if (!(rb.BondOrders[static_cast<size_t>(s)] == 2 && Atom(x).Chirality == 5))
            sideB.push_back(static_cast<int16_t>(s));
    }
    if (sideA.empty() || sideB.empty() || sideA.size() > 2 || sideB.size() > 2)
        return;
    int16_t const sa = Preferred(*this, m, a, sideA, flag);
    if (sa == 0)
        return;
    int16_t const sb = Preferred(*this, m, b, sideB, flag);
    if (sb == 0)
        return;
    double const t =
        Torsionanglebertweenatoms(ra.Neighbours[static_cast<size_t>(sa)], a, b, rb.Neighbours[static_cast<size_t>(sb)]);
    // A torsion of 180 has the preferred substituents on opposite sides and gives 6; 0 has them on
    // the same side and gives 7. Storing the result on both atoms keeps the caller's loop from
    // treating the bond again from b.
    int16_t const d = (t > 90.0 && t < 270.0) ? 6 : 7;
    Atom(a).Chirality = d;
    Atom(b).Chirality = d;
}

// Takes molecule m, or each molecule in turn when m is 0. In Chirality, 1 stands for a possible
// centre and 5 for a possible double-bond end until the passes decide them. The arrays allocated
// at the start are released on the last line, so a return added in between would skip the release.
void CBaseFunc::Chirality_centers(int16_t m)
{
    int16_t const first = m == 0 ? int16_t{1} : m;
    int16_t const last = m == 0 ? NumberOfMolecules : m;
    Basefunc::New_array_for_cycle();
    for (int16_t k = first; k <= last; ++k)
        for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a)
            Atom(a).Chirality = 0;

    for (int16_t k = first; k <= last; ++k) {
        // From 300 atoms on, a molecule is passed over: its descriptors stay at the 0 set above
        // and its bond kinds are not renewed.
        if (LastAtom(k) - FirstAtom(k) + 1 >= kLargestMolecule)
            continue;
        for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a) {
            AtomRecord& r = Atom(a);
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                int16_t const bond = r.BondOrders[static_cast<size_t>(s)];
                // Type 4 becomes kind 1, type 5 becomes kind 4, and other types are copied.
                // BondOrders itself keeps the types as given.
                r.BondKinds[static_cast<size_t>(s)] = bond == 4 ? int16_t{1} : bond == 5 ? int16_t{4} : bond;
            }
        }
        // The N=O of a nitro group written with one double bond counts as its own bond kind.
        for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a) {
            AtomRecord& r = Atom(a);
            if (r.Element != 7 || r.NeighbourCount != 3)
                continue;
            int sum = 0;
            for (int s = 1; s <= 3; ++s)
                sum += r.BondOrders[static_cast<size_t>(s)];
            // Bond types 1 + 2 + 2 add up to 5 and go on; 1 + 2 + 1 add up to 4 and keep their
            // kinds.
            if (sum != 5)
                continue;
            for (int s = 1; s <= 3; ++s) {
                int16_t const o = r.Neighbours[static_cast<size_t>(s)];
                if (r.BondOrders[static_cast<size_t>(s)] == 2 && Atom(o).Element == 8) {
                    r.BondKinds[static_cast<size_t>(s)] = 6;
                    // The bond is stored on both atoms, so the oxygen's entry has to change too;
                    // slot 1 is taken as its bond to the nitrogen.
                    Atom(o).BondKinds[1] = 6;
                }
            }
        }
        Number_of_rings = 0;
        Ring_member_total = 0;
        Wm01::Analysis_of_each_cycle = false;

        for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a)
            if (Atom(a).NeighbourCount > 2 && !Atom_is_planar(a) && Tetrahedral(GeometryOf(*this, a)))
                Atom(a).Chirality = 1;
        for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a) {
            if (!Trigonal(GeometryOf(*this, a)))
                continue;
            AtomRecord const& r = Atom(a);
            for (int s = 1; s <= r.NeighbourCount; ++s) {
                int16_t const b = r.Neighbours[static_cast<size_t>(s)];
                if (r.BondOrders[static_cast<size_t>(s)] == 2 && Trigonal(GeometryOf(*this, b))) {
                    Atom(a).Chirality = 5;
                    Atom(b).Chirality = 5;
                    break;
                }
            }
        }
        // Descriptors decided in one pass enter the codes of the next, so a centre that waits
        // on a neighbouring stereo element is decided later.
        for (int16_t pass = 0; pass < 3; ++pass) {
            // The first pass compares with flag 0, the other two with flag 1. Only atoms still at
            // 1 or 5 are tried again, so a settled double bond is not reopened.
            int16_t const flag = pass == 0 ? int16_t{0} : int16_t{1};
            for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a)
                if (Atom(a).Chirality == 1)
                    Atom(a).Chirality = Chirality_assignment_rs(k, a, flag);
            for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a)
                if (Atom(a).Chirality == 5)
                    Chirality_assignment_ez(k, a, flag);
        }
    }

    for (int16_t k = first; k <= last; ++k)
        for (int16_t a = FirstAtom(k); a <= LastAtom(k); ++a) {
            // Candidates still undecided at 1 or 5 become 0, so the values left afterwards are 0,
            // 2, 3, 6 and 7.
            int16_t& d = Atom(a).Chirality;
            if (d != 2 && d != 3 && d != 6 && d != 7)
                d = 0;
        }
    Basefunc::Dispose_array_for_cycle();
}

}  // namespace PropertyEngine
