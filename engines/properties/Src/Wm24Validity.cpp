/*
 * Checks whether an atom's type agrees with its bonds and neighbours. Type_surroundings turns the
 * neighbours into sorted three-character entries, Validity_of_one_dorudo_type adds the neighbour
 * and lone pair counts, and Holds compares the result with the rule for the type.
 * Validity_of_dorudo_types runs this over one molecule, leaves the outcome in Mark and returns the
 * joint verdict. The element numbers come from Wm01::Atomdef; while it is null they read 0.
 */
#include "Wm24.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "Scrunit.h"
#include "Tab.h"
#include "Wm111.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm22.h"
#include "Wm44.h"

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace Wm24 {

namespace {

// Lone pairs are stored as neighbour atoms of this type, so they add to NeighbourCount and get an
// entry in the surroundings text.
constexpr int16_t kLonePair = 34;

// What one rule of the table reads of an atom.
struct View {
    int n;  // neighbours, lone pairs included
    int lone_pairs;
    std::string s;  // surroundings text

    // Positions count from 1. Past the end the result is '\0', which matches no bond type, so a
    // rule asking for more entries than the atom has fails.
    char At(size_t position) const { return position >= 1 && position <= s.size() ? s[position - 1] : '\0'; }
    // The bond types at positions 1, 4, 7, 10 and 13, as many as given.
    bool Bonds(std::initializer_list<char> bonds) const
    {
        size_t position = 1;
        for (char b : bonds) {
            if (At(position) != b)
                return false;
            // Entries are three characters wide with the bond order first: in "1 11 62 8" the
            // orders stand at 1, 4 and 7. Entries after the last one asked for go unchecked, so
            // the rules test n as well where the number matters.
            position += 3;
        }
        return true;
    }
};

// The text is sorted, so the patterns must list bond orders ascending: 1, 1, 2 can match, 2, 1, 1
// cannot. Several types have two alternatives, one for atoms without lone pairs and one for atoms
// that carry them as neighbours.
bool Holds(int16_t type, View const& v)
{
    switch (type) {
    case 1:
    case 14:
    case 31:
    case 32:
    case 38:
    case 45:
    case 48:
    case 49:
    case 50:
        return v.n == 4 && v.Bonds({'1', '1', '1', '1'});
    case 2:
    case 19:
        return (v.n == 2 && v.Bonds({'1', '1'}) && v.lone_pairs == 0) ||
            (v.n == 4 && v.lone_pairs == 2 && v.Bonds({'1', '1', '1', '1'}));
    case 11:
        // An aromatic nitrogen with fewer than two entries fails the aromatic rule: there is no
        // second bond to read.
        return (v.n == 2 && v.Bonds({'1', '1'}) && v.lone_pairs == 0) || (v.Bonds({'5', '5'}) && v.lone_pairs == 0) ||
            (v.n == 3 && v.lone_pairs == 1 && v.Bonds({'1', '1', '1'})) ||
            (v.n == 3 && v.lone_pairs == 1 && v.Bonds({'1', '5', '5'}));
    case 51:
    case 52:
        return v.n == 2 && v.Bonds({'1', '1'}) && v.lone_pairs == 0;
    case 3:
        return (v.n == 3 && v.Bonds({'1', '1', '1'}) && v.lone_pairs == 0) ||
            (v.n == 4 && v.lone_pairs == 1 && v.Bonds({'1', '1', '1', '1'}));
    case 5:
        return (v.n == 3 && v.Bonds({'1', '1', '1'}) && v.lone_pairs == 0) ||
            (v.n == 3 && (v.Bonds({'1', '5', '5'}) || v.Bonds({'1', '1', '5'}) || v.Bonds({'5', '5', '5'})));
    case 13:
        // Positions 6 and 9 are the units digits of the second and third element numbers: "1 62 82
        // 8" passes with 8 at both, the two double-bonded neighbours being oxygen.
        return (v.n == 3 && v.Bonds({'1', '1', '1'}) && v.lone_pairs == 0) ||
            (v.n == 3 && v.Bonds({'1', '2', '2'}) && v.At(6) == '8' && v.At(9) == '8' && v.lone_pairs == 0);
    case 12:
    case 16:
    case 39:
    case 46:
    case 47:
        return v.n == 3 && v.Bonds({'1', '1', '1'}) && v.lone_pairs == 0;
    case 4:
    case 27:
    case 28:
    case 30:
    case 34:
        return v.n == 1 && v.Bonds({'1'}) && v.lone_pairs == 0;
    case 23:
    case 24:
    case 25:
    case 26:
    case 42:
        return (v.n == 1 && v.Bonds({'1'}) && v.lone_pairs == 0) ||
            (v.n == 4 && v.lone_pairs == 3 && v.Bonds({'1', '1', '1', '1'}));
    case 6:
    case 21:
    case 37:
        return v.n == 3 && v.Bonds({'1', '1', '2'});
    case 7:
    case 44:
        return v.n == 2 && v.Bonds({'1', '3'});
    case 8:
    case 20:
        return (v.n == 1 && v.Bonds({'2'})) || (v.n == 3 && v.lone_pairs == 2 && v.Bonds({'1', '1', '2'}));
    case 9:
        return (v.n == 2 && v.Bonds({'1', '2'})) || (v.n == 3 && v.lone_pairs == 1 && v.Bonds({'1', '1', '2'}));
    case 10:
        return (v.n == 1 && v.Bonds({'3'})) || (v.n == 2 && v.lone_pairs == 1 && v.Bonds({'1', '3'}));
    case 15:
        return true;
    case 17:
    case 22:
        return v.n == 4 && v.Bonds({'1', '1', '2', '2'});
    case 18:
        return v.n == 5 && v.Bonds({'1', '1', '1', '1', '1'});
    case 40:
    case 41:
        return v.n == 2 && v.Bonds({'2', '2'});
    case 43:
        return v.n == 4 && v.Bonds({'1', '1', '1', '2'});
    default:  // 0, the dummies 29 and 33, the wildcards 35 and 36, and every type above 52
        return false;
    }
}

}  // namespace

int16_t Element_of_type(int16_t type)
{
    if (Wm01::Atomdef == nullptr || type < 0 || type > PropertyEngine::AtomTypeDefinition::kLastLabelRow)
        return 0;
    return Wm01::Atomdef->Type_element[static_cast<size_t>(type)];
}

std::string Type_surroundings(CBaseFunc const& object, int16_t atom)
{
    AtomRecord const& a = object.Atom(atom);
    int const n = std::clamp<int>(a.NeighbourCount, 0, PropertyEngine::kMaxNeighbours);
    std::vector<std::string> entries;
    for (int k = 1; k <= n; ++k) {
        auto const slot = static_cast<size_t>(k);
        char element[16];
        std::snprintf(element, sizeof element, "%2d", Element_of_type(object.Atom(a.Neighbours[slot]).AtomType));
        entries.push_back(Wm01::Capped(std::to_string(a.BondOrders[slot]) + element, 3));
    }
    // Sorting makes the text independent of the order in which neighbours are stored. Orders 2 to
    // oxygen, 1 to carbon and 1 to hydrogen give "1 11 62 8".
    std::sort(entries.begin(), entries.end());
    std::string s;
    for (std::string const& e : entries)
        s += e;
    return Wm01::Capped(s, 18);
}

bool Validity_of_one_dorudo_type(CBaseFunc const& object, int16_t atom)
{
    AtomRecord const& a = object.Atom(atom);
    View v{a.NeighbourCount, 0, Type_surroundings(object, atom)};
    int const n = std::clamp<int>(a.NeighbourCount, 0, PropertyEngine::kMaxNeighbours);
    for (int k = 1; k <= n; ++k)
        if (object.Atom(a.Neighbours[static_cast<size_t>(k)]).AtomType == kLonePair)
            ++v.lone_pairs;
    return Holds(a.AtomType, v);
}

bool Validity_of_dorudo_types(CBaseFunc& object, int16_t molecule)
{
    int16_t const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    bool valid = true;
    // The loop goes on after a failure so that every atom of the molecule gets a fresh Mark, 0 for
    // valid and 1 for not. A molecule without atoms counts as valid.
    for (int16_t i = first; i <= last; ++i) {
        bool const ok = Validity_of_one_dorudo_type(object, i);
        object.Atom(i).Mark = ok ? 0 : 1;
        valid = valid && ok;
    }
    return valid;
}

void init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Wm01::init();
    Scrunit::init();
    Wm22::init();
    Wm44::init();
    Wm111::init();
    Wm214::init();
    Wm159::init();
}
void fini() { }

}  // namespace Wm24
