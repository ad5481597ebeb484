/*
 * Recognises groups of several atoms around a given carbon, nitrogen, oxygen, phosphorus or sulfur
 * and returns the group's text, or kNoCode when nothing fits. Each recogniser first puts kNoCode
 * into the shared Code and replaces it as tests succeed, so the order of the tests decides between
 * overlapping groups. Atoms covered by a group get their Mark set in the molecule, which is why
 * the recognisers take it as non-const. Fragment_n splits its work by neighbour count between two
 * helpers.
 */
#include "Wm373.h"
#include "Wm373Atoms.h"

namespace Wm373 {

using detail::AppendCode;
using detail::ClearCodex;
using detail::Degree;
using detail::Element;
using detail::Kind;
using detail::Mark;
using detail::Neighbour;
using detail::Order;
using detail::Result;
using detail::SetCode;
using detail::SetCodex;
using detail::Slot;
using detail::Type;

namespace {

bool BothInRings(CBaseFunc const& m, int16_t k, int16_t a, int16_t b)
{
    return Atom_in_cycle(m, k, a) && Atom_in_cycle(m, k, b);
}

bool Contains(std::string const& text, char const* piece) { return text.find(piece) != std::string::npos; }

}  // namespace

// Works only on a carbonyl carbon. The surroundings are first written as a sorted description,
// which then selects the group. For acetic acid the neighbours give "1C", "2O" and "1O", so the
// description is "C   1C1O2O"; it contains "1O", that oxygen is a hydroxy one, and the result is
// "-(C=O)-O-H".
std::string Fragment_c(CBaseFunc& m, int16_t k, int16_t atom)
{
    SetCode(kNoCode);
    ClearCodex();
    int16_t oxygen = 0;
    if (!Carbon_is_in_carbonyl_group(m, k, atom, oxygen))
        return Result();

    // The carbonyl carbon's surroundings, by neighbour element, only to choose the group below.
    int const n = Degree(m, atom);
    // A neighbour of another element leaves its slot empty; an empty text sorts to the front and
    // adds nothing to the description.
    for (int s = 1; s <= n; ++s) {
        std::string const digit = std::to_string(Kind(m, atom, s));
        switch (Element(m, Neighbour(m, atom, s))) {
        case 6:
            SetCodex(s, digit + "C");
            break;
        case 1:
            SetCodex(s, "1H");
            break;
        case 7:
            SetCodex(s, digit + "N");
            break;
        case 8:
            SetCodex(s, digit + "O");
            break;
        default:
            break;
        }
    }
    Chain_sequence(static_cast<int16_t>(n), Codex);
    SetCode(Atom_in_cycle(m, k, atom) ? "C  *" : "C   ");
    for (int s = 1; s <= n; ++s)
        AppendCode(Codex[Slot(s)]);
    // A copy is needed because SetCode below overwrites Code while the description is still being
    // searched.
    std::string const description = Code;

    // Carbon and oxygen are covered whichever group is chosen below, since every path from here
    // returns a carbonyl code.
    Mark(m, atom);
    Mark(m, oxygen);
    // Hydrogen is tested before oxygen and oxygen before nitrogen. Formic acid contains both "1H"
    // and "1O" and is therefore reported as "-(C=O)-H", with its hydroxy oxygen left unmarked.
    if (Contains(description, "1H")) {
        SetCode("-(C=O)-H");
        return Result();
    }
    if (Contains(description, "1O")) {
        for (int s = 1; s <= n; ++s) {
            int16_t const o = Neighbour(m, atom, s);
            // The description tells only that a singly bound oxygen exists; the atom type finds
            // which neighbour it is. If none has type 2, control falls through to the nitrogen
            // test.
            if (Type(m, o) != 2)
                continue;
            if (!Atom_is_in_hydroxy_group(m, k, o))
                SetCode(BothInRings(m, k, atom, o) ? "-(C*=O)-O*-" : "-(C=O)-O-");
            else
                SetCode("-(C=O)-O-H");
            Mark(m, o);
            return Result();
        }
    }
    if (Contains(description, "1N")) {
        for (int s = 1; s <= n; ++s) {
            int16_t const nitrogen = Neighbour(m, atom, s);
            if (Type(m, nitrogen) != 3 && Type(m, nitrogen) != 12)
                continue;
            bool const ring = BothInRings(m, k, atom, nitrogen);
            switch (Number_of_connected_hydrogens(m, k, nitrogen)) {
            case 1:
                SetCode(ring ? "-(C*=O)-N*H-" : "-(C=O)-NH-");
                break;
            case 0:
                SetCode(ring ? "-(C*=O)-N*<" : "-(C=O)-N<");
                break;
            case 2:
                SetCode("-(C=O)-NH2");
                break;
            default:
                // A nitrogen with another hydrogen count is passed over and the next neighbour is
                // tried.
                continue;
            }
            Mark(m, nitrogen);
            return Result();
        }
    }
    // Reached by ketones and by carbonyls whose oxygen or nitrogen neighbours did not pass the
    // type tests above.
    SetCode(Atom_in_cycle(m, k, atom) ? ">C*=O" : ">C=O");
    return Result();
}

namespace {

// Azo and ring groups of a nitrogen with two neighbours, after the nitroso test.
std::string TwoNeighbourNitrogen(CBaseFunc& m, int16_t k, int16_t atom)
{
    // The tests run in a fixed order: nitroso, azo, then the two ring patterns. The first two
    // loops need a double bond from this nitrogen, and a nitroso match ends the search at once.
    int const n = Degree(m, atom);
    for (int s = 1; s <= n; ++s) {
        int16_t const o = Neighbour(m, atom, s);
        if (Order(m, atom, s) == 2 && Type(m, o) == 8) {
            SetCode("-NO");
            Mark(m, atom);
            Mark(m, o);
            return Result();
        }
    }
    for (int s = 1; s <= n; ++s) {
        int16_t const other = Neighbour(m, atom, s);
        if (Order(m, atom, s) != 2 || Element(m, other) != 7)
            continue;
        // A provisional result: the loop below extends it to "-N=N-NH-" when the second nitrogen
        // has a singly bound nitrogen with exactly one hydrogen.
        SetCode("-N=N-");
        Mark(m, atom);
        Mark(m, other);
        for (int t = 1; t <= Degree(m, other); ++t) {
            int16_t const third = Neighbour(m, other, t);
            if (Order(m, other, t) == 1 && Element(m, third) == 7 && Number_of_connected_hydrogens(m, k, third) == 1) {
                SetCode("-N=N-NH-");
                Mark(m, third);
                return Result();
            }
        }
    }
    // Outside a ring the search ends here with "-N=N-" or kNoCode. A ring nitrogen goes on, and a
    // ring pattern found below replaces an azo code already set.
    if (!Atom_in_cycle(m, k, atom))
        return Result();
    for (int s = 1; s <= n; ++s) {
        int16_t const other = Neighbour(m, atom, s);
        // The partner must be a ring nitrogen with one hydrogen, joined by a single bond, as the
        // two nitrogens of pyrazole are.
        if (Order(m, atom, s) == 1 && Element(m, other) == 7 && Atom_in_cycle(m, k, other) &&
            Number_of_connected_hydrogens(m, k, other) == 1) {
            SetCode("=N(*)-N(*)H-");
            Mark(m, atom);
            Mark(m, other);
            return Result();
        }
    }
    for (int s = 1; s <= n; ++s) {
        int16_t const c = Neighbour(m, atom, s);
        // The middle carbon must carry no hydrogen. A ring N=CH-NH, as in unsubstituted imidazole,
        // is therefore not taken as this group.
        if (Order(m, atom, s) != 2 || Element(m, c) != 6 || !Atom_in_cycle(m, k, c) ||
            Number_of_connected_hydrogens(m, k, c) != 0)
            continue;
        for (int t = 1; t <= Degree(m, c); ++t) {
            int16_t const third = Neighbour(m, c, t);
            if (Order(m, c, t) == 1 && Element(m, third) == 7 && Number_of_connected_hydrogens(m, k, third) == 1 &&
                Atom_in_cycle(m, k, third)) {
                SetCode("-N*=C*-N*H-");
                Mark(m, atom);
                Mark(m, c);
                Mark(m, third);
                return Result();
            }
        }
    }
    return Result();
}

std::string ThreeNeighbourNitrogen(CBaseFunc& m, int16_t k, int16_t atom)
{
    int const n = Degree(m, atom);
    // An amino group on an aromatic carbon is settled first. Other nitrogens with two hydrogens go
    // on to the tests below.
    if (Number_of_connected_hydrogens(m, k, atom) == 2) {
        for (int s = 1; s <= n; ++s) {
            int16_t const c = Neighbour(m, atom, s);
            if (Element(m, c) == 6 && Atom_is_aromatic(m, k, c)) {
                SetCode("N   1%1H1H");
                Mark(m, atom);
                return Result();
            }
        }
    }
    int16_t other = 0;
    // Only a result of exactly 1 is accepted, and the call hands back in "other" the atom to be
    // marked with the nitrogen.
    if (Hydroxy_group_is_connected(m, k, atom, other) == 1) {
        SetCode(">NOH");
        Mark(m, atom);
        Mark(m, other);
    } else if (Nitroso_group_is_connected(m, k, atom, other) == 1) {
        SetCode(">NNO");
        Mark(m, atom);
        Mark(m, other);
    } else {
        // Bonds of kind 6 are counted, and only two of them make the group: a nitro group with
        // both nitrogen-oxygen bonds of that kind reaches 2 and gives "-NO2".
        int nitro = 0;
        for (int s = 1; s <= n; ++s)
            if (Kind(m, atom, s) == 6) {
                Mark(m, Neighbour(m, atom, s));
                ++nitro;
            }
        if (nitro == 2) {
            Mark(m, atom);
            SetCode("-NO2");
        }
    }
    return Result();
}

}  // namespace

// The raw neighbour count, hydrogens included, selects the branch. Zero neighbours or more than
// three give kNoCode.
std::string Fragment_n(CBaseFunc& m, int16_t k, int16_t atom)
{
    SetCode(kNoCode);
    switch (m.Atom(atom).NeighbourCount) {
    case 1: {
        int16_t const c = Neighbour(m, atom, 1);
        if (Order(m, atom, 1) == 3 && Element(m, c) == 6) {
            // Looks one atom further, at the neighbours of the nitrile carbon: benzonitrile has an
            // aromatic one and gives "Ar-CN", acetonitrile gives "A-CN".
            bool aromatic = false;
            for (int t = 1; t <= Degree(m, c); ++t)
                aromatic = aromatic || Atom_is_aromatic(m, k, Neighbour(m, c, t));
            SetCode(aromatic ? "Ar-CN" : "A-CN");
            Mark(m, atom);
            Mark(m, c);
        }
        return Result();
    }
    case 2:
        return TwoNeighbourNitrogen(m, k, atom);
    case 3:
        return ThreeNeighbourNitrogen(m, k, atom);
    default:
        return Result();
    }
}

// The hydroperoxide is found from its inner oxygen. The outer one is turned away by the hydroxy
// test, so the group is reported from one of its two oxygens and not from both.
std::string Fragment_o(CBaseFunc& m, int16_t k, int16_t atom)
{
    SetCode(kNoCode);
    if (Type(m, atom) != 2 || Atom_is_in_hydroxy_group(m, k, atom))
        return Result();
    for (int s = 1; s <= Degree(m, atom); ++s) {
        int16_t const o = Neighbour(m, atom, s);
        if (Element(m, o) == 8 && Atom_is_in_hydroxy_group(m, k, o)) {
            SetCode("-OOH");
            Mark(m, atom);
            Mark(m, o);
        }
    }
    return Result();
}

std::string Fragment_p(CBaseFunc& m, int16_t, int16_t atom)
{
    SetCode(kNoCode);
    int count = 0;
    int16_t oxygen = 0;
    for (int s = 1; s <= Degree(m, atom); ++s)
        if (Type(m, Neighbour(m, atom, s)) == 2) {
            ++count;
            oxygen = Neighbour(m, atom, s);
        }
    // The oxygen remembered by the loop is the last one seen, which is unambiguous because exactly
    // one is required here.
    if (count == 1) {
        SetCode("P   1A1A1O");
        Mark(m, atom);
        Mark(m, oxygen);
    }
    return Result();
}

std::string Fragment_s(CBaseFunc& m, int16_t k, int16_t atom)
{
    SetCode(kNoCode);
    // The sulfur is covered whatever it turns out to be: sulfur has no one-atom code.
    Mark(m, atom);
    int const n = Degree(m, atom);
    switch (m.Atom(atom).NeighbourCount) {
    case 2:
        SetCode(Atom_in_cycle(m, k, atom) ? "S  *1A1A" : "S   1A1A");
        if (Atom_is_in_tiol_group(m, k, atom)) {
            SetCode("S   1A1H");
            for (int s = 1; s <= n; ++s) {
                int16_t const c = Neighbour(m, atom, s);
                if (Element(m, c) == 6 && m.Atom(c).NeighbourCount == 3 && Atom_is_aromatic(m, k, c)) {
                    SetCode("S   1%1H");
                    break;
                }
            }
        }
        break;
    case 1: {
        int16_t const c = Neighbour(m, atom, 1);
        // The ring test below is made on the carbon, because a sulfur with a single neighbour
        // cannot itself be a ring member.
        if (Type(m, atom) == 20 && Order(m, atom, 1) == 2 && Element(m, c) == 6) {
            SetCode(Atom_in_cycle(m, k, c) ? ">C(*)S" : ">C=S");
            Mark(m, c);
        }
        break;
    }
    case 3:
        // A ring sulfur with three neighbours keeps kNoCode. Otherwise one double-bonded oxygen is
        // enough, as in dimethyl sulfoxide, and the loop stops at it.
        if (!Atom_in_cycle(m, k, atom))
            for (int s = 1; s <= n; ++s) {
                int16_t const o = Neighbour(m, atom, s);
                if (Order(m, atom, s) == 2 && Element(m, o) == 8) {
                    SetCode("S   1A1A2O");
                    Mark(m, o);
                    break;
                }
            }
        break;
    case 4:
        if (!Atom_in_cycle(m, k, atom)) {
            int count = 0;
            for (int s = 1; s <= n; ++s) {
                int16_t const o = Neighbour(m, atom, s);
                if (Order(m, atom, s) == 2 && Element(m, o) == 8) {
                    Mark(m, o);
                    ++count;
                }
            }
            // Exactly two double-bonded oxygens are required, as in dimethyl sulfone; any other
            // count leaves kNoCode.
            if (count == 2)
                SetCode("S   1A1A2O2O");
        }
        break;
    default:
        break;
    }
    return Result();
}

}  // namespace Wm373
