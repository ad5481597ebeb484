// Quick atom types and atomic numbers for a connectivity table read from SMILES: by element
// letters and bond counts alone, without coordinates.

#include "Basefunc.h"
#include "Wm159.h"

#include <string>

namespace PropertyEngine {

namespace {

bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
// Just these four lower-case letters count as aromatic symbols; other lower-case first letters add
// nothing to the element text.
bool AromaticLetter(char c) { return c == 'c' || c == 'n' || c == 'o' || c == 's'; }

// The element letters of a symbol: an upper-case first letter (or an aromatic one when asked)
// and a lower-case second letter.
std::string ElementText(std::string const& symbol, bool aromatic)
{
    // "Cl" gives "Cl" and "C1" gives "C"; "c" gives "c" only when aromatic letters are asked for,
    // otherwise an empty text.
    std::string text;
    if (symbol.empty())
        return text;
    if (Upper(symbol[0]) || (aromatic && AromaticLetter(symbol[0])))
        text += symbol[0];
    if (symbol.size() > 1 && Lower(symbol[1]))
        text += symbol[1];
    return text;
}

int16_t TypeOf(int16_t z, int singles, int doubles, int triples)
{
    switch (z) {
    case 1:
        return 4;
    case 5:
        return 38;
    case 6:
        // In these chains the first match wins, unlike the rules of Type_from_code. A carbon with
        // one double bond is 6 whatever else it carries, and the triple bond is looked at only
        // after the double bonds.
        return doubles == 1 ? 6 : doubles == 2 ? 40 : triples == 1 ? 7 : 1;
    case 7:
        return singles == 4 ? 14 : doubles == 1 ? 9 : doubles == 2 ? 41 : triples == 1 ? 10 : 3;
    case 8:
        return doubles == 1 ? 8 : singles == 3 ? 39 : singles == 1 ? 42 : 2;
    case 9:
        return 23;
    case 11:
        return 28;
    case 13:
        return 31;
    case 14:
        return 32;
    case 15:
        return doubles == 2 ? 17 : singles == 5 ? 18 : singles == 4 ? 45 : doubles == 1 ? 43 : 16;
    case 16:
        // One double bond gives 21 with exactly two single bonds, as in a sulfoxide, and 20 with
        // none; every other case without two double bonds is 19.
        if (doubles == 2)
            return 22;
        if (singles == 2 && doubles == 1)
            return 21;
        return doubles == 1 && singles == 0 ? 20 : 19;
    case 17:
        return 24;
    case 32:
        return 48;
    case 34:
        return 51;
    case 35:
        return 25;
    case 50:
        return 49;
    case 52:
        return 52;
    case 53:
        return 26;
    case 82:
        return 50;
    default:
        // Elements without a type of their own get 100 plus their number, so iron, 26, becomes
        // 126. Numbers outside 2 to 92 give 0.
        return z >= 2 && z <= 92 ? static_cast<int16_t>(100 + z) : int16_t{0};
    }
}

}  // namespace

void CBaseFunc::Addtypes_to_connectivitytable(int16_t molecule)
{
    // Cleared first so that atoms with an empty label end with type 0.
    for (int16_t a = FirstAtom(molecule); a <= LastAtom(molecule); ++a)
        Atom(a).AtomType = 0;
    for (int16_t a = FirstAtom(molecule); a <= LastAtom(molecule); ++a) {
        AtomRecord& r = Atom(a);
        if (r.Label.empty())
            continue;
        int singles = 0, doubles = 0, triples = 0;
        for (int s = 1; s <= r.NeighbourCount; ++s) {
            // Only listed neighbours count. A hydroxyl oxygen gets type 2 when its hydrogen is in
            // the table, but 42 when it is not.
            int16_t const bond = r.BondOrders[static_cast<size_t>(s)];
            singles += bond == 1;
            doubles += bond == 2;
            triples += bond == 3;
        }
        // Aromatic letters fix the type by themselves, and the bond counts are ignored.
        switch (r.Label[0]) {
        case 'c':
            r.AtomType = 5;
            continue;
        case 'n':
            r.AtomType = 11;
            continue;
        case 'o':
            r.AtomType = 2;
            continue;
        case 's':
            r.AtomType = 19;
            continue;
        default:
            break;
        }
        r.AtomType = TypeOf(Wm159::Atomnumber(ElementText(r.Label, false)), singles, doubles, triples);
    }
}

void CBaseFunc::Addatomnumbers_to_connectivitytable(int16_t molecule)
{
    for (int16_t a = FirstAtom(molecule); a <= LastAtom(molecule); ++a) {
        AtomRecord& r = Atom(a);
        // Reads only the label, so it can run before or after Addtypes_to_connectivitytable.
        r.Element = Wm159::Atomnumber(ElementText(r.Label, true));
    }
}

}  // namespace PropertyEngine
