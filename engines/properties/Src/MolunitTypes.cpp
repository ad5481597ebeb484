// First atom types of a molecule just read: a fixed table of rules over the label, the kinds
// of the atom's bonds and its charge, then the refinement of amide and pyrrole-type nitrogens.

#include "Molunit.h"

#include "Tab.h"
#include "Wm01.h"

#include <array>

namespace PropertyEngine {

namespace {

constexpr int16_t kUndetermined = 15;

enum class Group { Carbon, Nitrogen, Oxygen, Phosphorus, Sulphur };

// Bonds of one atom by kind: single, double, triple, aromatic, anything else.
struct BondCensus {
    int S = 0, D = 0, T = 0, A = 0, X = 0;
};

// A count range; a count not named by a rule must be 0.
struct Range {
    int Lo = 0, Hi = 0;
    bool Holds(int n) const { return n >= Lo && n <= Hi; }
};

constexpr Range kNone{0, 0};
constexpr Range kOne{1, 1};
constexpr Range kTwo{2, 2};

struct Rule {
    Group Label;
    int Charge;
    Range S, D = kNone, T = kNone, A = kNone;
    int16_t Type;
    int16_t DoubleBondedOxygens = -1;  // sulphur oxides: how many =O the atom must carry
};

// Every matching rule replaces the candidate of an earlier one, so the order counts.
constexpr std::array<Rule, 41> kRules{{
    {Group::Carbon, 0, kNone, kNone, kNone, {2, 3}, 5},  // CAR
    {Group::Carbon, 0, kOne, kNone, kNone, kTwo, 5},  // CAR
    {Group::Carbon, 0, {0, 2}, kNone, kNone, kOne, 5},  // CAR
    {Group::Carbon, 0, {0, 4}, kNone, kNone, kNone, 1},  // C3
    {Group::Carbon, 0, kNone, kOne, kNone, kNone, 6},  // C2
    {Group::Carbon, 0, kOne, kOne, kNone, kNone, 6},  // C2
    {Group::Carbon, 0, kTwo, kOne, kNone, kNone, 6},  // C2
    {Group::Carbon, 0, kNone, kNone, kOne, kNone, 7},  // C1
    {Group::Carbon, 0, kOne, kNone, kOne, kNone, 7},  // C1
    {Group::Carbon, 0, kNone, kTwo, kNone, kNone, 40},  // C22
    {Group::Carbon, 1, {0, 4}, kNone, kNone, kNone, 46},  // C3+
    {Group::Nitrogen, 0, {0, 3}, kNone, kNone, kNone, 3},  // N3
    {Group::Nitrogen, 0, kNone, kNone, kNone, kTwo, 11},  // NAR
    {Group::Nitrogen, 0, kOne, kOne, kNone, kNone, 9},  // N2
    {Group::Nitrogen, 0, kNone, kOne, kNone, kNone, 9},  // N2
    {Group::Nitrogen, 0, kNone, kNone, kOne, kNone, 10},  // N1
    {Group::Nitrogen, 0, {4, 4}, kNone, kNone, kNone, 14},  // N3+
    {Group::Nitrogen, 0, kTwo, kOne, kNone, kNone, 37},  // N2+
    {Group::Nitrogen, 0, kNone, kTwo, kNone, kNone, 41},  // N22+
    {Group::Nitrogen, 0, kOne, kTwo, kNone, kNone, 13},  // NPL3
    {Group::Nitrogen, 0, kOne, kNone, kOne, kNone, 44},  // N1+
    {Group::Nitrogen, 1, {0, 4}, kNone, kNone, kNone, 14},  // N3+
    {Group::Nitrogen, 1, kTwo, kOne, kNone, kNone, 37},  // N2+
    {Group::Nitrogen, 1, kNone, kTwo, kNone, kNone, 41},  // N22+
    {Group::Nitrogen, 1, kOne, kNone, kOne, kNone, 44},  // N1+
    {Group::Oxygen, 0, {0, 2}, kNone, kNone, kNone, 2},  // O3
    {Group::Oxygen, 0, kNone, kOne, kNone, kNone, 8},  // O2
    {Group::Oxygen, 0, {3, 3}, kNone, kNone, kNone, 39},  // O3+
    {Group::Oxygen, -1, kOne, kNone, kNone, kNone, 42},  // O3-
    {Group::Oxygen, 1, {0, 3}, kNone, kNone, kNone, 39},  // O3+
    {Group::Phosphorus, 0, {5, 5}, kNone, kNone, kNone, 18},  // P4
    {Group::Phosphorus, 0, {0, 3}, kNone, kNone, kNone, 16},  // P3
    {Group::Phosphorus, 0, {4, 4}, kNone, kNone, kNone, 45},  // P3+
    {Group::Phosphorus, 0, kTwo, kTwo, kNone, kNone, 17},  // P3D-
    {Group::Phosphorus, 0, {0, 3}, kOne, kNone, kNone, 43},  // P3D2
    {Group::Phosphorus, -1, kTwo, kTwo, kNone, kNone, 17},  // P3D-
    {Group::Phosphorus, 1, {0, 4}, kNone, kNone, kNone, 45},  // P3+
    {Group::Sulphur, 0, {0, 2}, kNone, kNone, kNone, 19},  // S3
    {Group::Sulphur, 0, kNone, kOne, kNone, kNone, 20},  // S2
    {Group::Sulphur, 0, {0, 2}, kTwo, kNone, kNone, 22, 2},  // SO2, with two =O
    {Group::Sulphur, 0, {0, 2}, kOne, kNone, kNone, 21, 1},  // SO, with one =O
}};

bool LabelIs(std::string const& label, Group g)
{
    switch (g) {
    case Group::Carbon:
        return label == "C" || label == "CAR";
    case Group::Nitrogen:
        return label == "N" || label == "NAR";
    case Group::Oxygen:
        return label == "O";
    case Group::Phosphorus:
        return label == "P";
    case Group::Sulphur:
        return label == "S";
    }
    return false;
}

// Types that carry a charge of their own: the charge an uncharged atom gets with them.
int16_t ImpliedCharge(int16_t type)
{
    switch (type) {
    case 14:
    case 37:
    case 41:
    case 44:
    case 39:
    case 45:
        return 1;
    case 17:
        return -1;
    default:
        return 0;
    }
}

}  // namespace

void CMolUnit::Determination_of_types_for_atoms()
{
    int16_t const m = NumberOfMolecules;
    if (m < 1)
        return;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord& atom = Atom(i);
        if (atom.AtomType != kUndetermined)
            continue;
        BondCensus n;
        for (int s = 1; s <= atom.NeighbourCount; ++s) {
            switch (atom.BondKinds[static_cast<size_t>(s)]) {
            case 1:
                ++n.S;
                break;
            case 2:
                ++n.D;
                break;
            case 3:
                ++n.T;
                break;
            case 4:
                ++n.A;
                break;
            default:
                ++n.X;
                break;
            }
        }
        int16_t candidate = kUndetermined;
        if (atom.Label == "B") {
            candidate = 38;
        } else if (n.X == 0) {
            for (Rule const& r : kRules) {
                if (!LabelIs(atom.Label, r.Label) || atom.Charge != r.Charge)
                    continue;
                if (!r.S.Holds(n.S) || !r.D.Holds(n.D) || !r.T.Holds(n.T) || !r.A.Holds(n.A))
                    continue;
                if (r.DoubleBondedOxygens >= 0 && Double_bond_o_is_connected(i) != r.DoubleBondedOxygens)
                    continue;
                candidate = r.Type;
            }
        }
        if (atom.Charge == 0)
            atom.Charge = ImpliedCharge(candidate);
        atom.AtomType = candidate;
        atom.TypeValue = Wm01::Atomdef->Type_colour[static_cast<size_t>(candidate)];
    }
}

void CMolUnit::Corrections_of_types()
{
    int16_t const m = NumberOfMolecules;
    if (m < 1)
        return;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord& atom = Atom(i);
        if (atom.AtomType != 3)
            continue;
        int16_t found = 0;
        if (Carbonyl_group_is_connected(m, i, found) > 0)
            atom.AtomType = 12;
        if (Pyrrol_nitrogen(i))
            atom.AtomType = 13;
    }
}

}  // namespace PropertyEngine
