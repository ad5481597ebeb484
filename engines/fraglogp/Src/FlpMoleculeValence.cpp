// Valences, hydrogen counts and a Kekule set of bond orders for the molecule just parsed.
#include "FlpErrors.h"
#include "FlpMolecule.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace flp {

namespace {

std::string Int3(int value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d", value);
    std::string s = buf;
    return s.size() > 3 ? std::string("***") : s;
}

std::string Symbol(int atom) { return ssblk1.atsym.get(atom); }

// Bond units a code stands for: an aromatic code is one unit (its share of the pi bond is
// added separately).
int Units(int code) { return code == 4 ? 1 : code; }

void SetOrder(int i, int k, int order)
{
    const int j = con(i, k);
    bond(i, k) = order;
    // The same bond sits in a different slot on the other atom, so its slot is looked up there;
    // both copies must carry the same order.
    const int kj = konect_(j, i);
    if (kj > 0)
        bond(j, kj) = order;
}

}  // namespace

int tmetal_(int atom)
{
    const int z = atnumb(atom);
    // Numbers outside 1 to 104, 0 among them, count as metals. Within the range 26 and 50 are
    // metals, while 33 and 53 are not.
    if (z < 1 || z > 104)
        return 1;
    return (z == 13 || (z >= 21 && z <= 32) || (z >= 39 && z <= 52) || (z >= 57 && z <= 84) || z >= 89) ? 1 : 0;
}

// Finds for each atom its valence, its hydrogens and the bond units its bonds must carry (vbond),
// then blanks the orders that border_ has to work out. Run it before border_, which reads vbond
// and takes order 0 as open.
void rmbord_()
{
    for (int i = 1; i <= natoms; ++i) {
        // u gathers ordinary bond units and m the single bonds to metals, which are kept apart so
        // that they do not count against the valence.
        int u = 0, m = 0;
        for (int k = 1; k <= ncon(i); ++k) {
            const int code = bond(i, k);
            if (code == 4)
                u += 1;
            else if (code == 1 && tmetal_(con(i, k)))
                m += 1;
            else
                u += code;
        }
        const int z = atnumb(i), q = charge(i);
        const bool hint = aromat(i) != 0;
        int v;
        switch (z) {
        case 1:
        case 9:
        case 17:
        case 35:
        case 53:
            v = 1;
            break;
        case 5:
            v = q == -1 ? 4 : 3;
            break;
        case 6:
            v = 4 + q;
            break;
        case 7:
            // Neutral nitrogen moves from 3 to 5 once it has more than three units: a nitro group
            // written with two N=O bonds has u = 5.
            v = q == 1 ? 4 : (u <= 3 ? 3 : 5);
            break;
        case 8:
            v = q == 1 ? 3 : 2;
            break;
        case 15:
            v = u <= 3 ? 3 : 5;
            break;
        case 16:
            v = 2;
            // Sulfur takes the lowest of 2, 4 and 6 that holds its units less its charge, so six
            // units on a neutral atom give 6.
            if (u - q > 2)
                v = 4;
            if (u - q > 4)
                v = 6;
            if (q == 1)
                v += 1;
            break;
        default:
            if ((z == 33 || z == 34) && hint)
                v = 2;
            else
                v = tmetal_(i) ? -2 : -1;
        }
        if (hint) {
            // An atom written as aromatic gets one more unit for its pi bond, except a charged
            // carbon with hydrogen or a neutral heteroatom with hydrogen, as in pyrrole. The unit
            // is added only while the valence has room: sulfur in thiophene has u = 2 and v = 2
            // and stays at 2.
            const bool pi = z == 6 ? !(hcount(i) != 0 && q != 0)
                                   : (z == 7 || z == 8 || z == 15 || z == 16) && !(hcount(i) != 0 && q == 0);
            if (pi && hcount(i) + u < v)
                u += 1;
        }
        if (v < 0) {
            vbond(i) = v;
        } else {
            // Hydrogens are filled in only where none were given. A benzene carbon has u = 2 + 1 =
            // 3, so it gets 4 - 3 = 1 hydrogen and vbond 3.
            if (hknown(i) == 0) {
                hcount(i) = std::max(0, v + q - u - m);
                hknown(i) = 1;
            }
            vbond(i) = u + m;
        }
        valenc(i) = v;
        if (v > 0 && v < hcount(i) + u - q) {
            std::string text = "(RMBORD) " + Symbol(i) + "-atom #" + Int3(i) + " has valence" + Int3(hcount(i) + u) +
                " (higher than normal" + Int3(v) + ").";
            std::string squeezed(std::min<size_t>(text.size(), 80), ' ');
            squeez_(' ', 1, text, squeezed);
            warner_(Trimmed(squeezed));
            valenc(i) = -1;
        }
        if (hint && valenc(i) < 2)
            warner_("(RMBORD) " + Symbol(i) + "-atom #" + Int3(i) + " was specified as aromatic; unusual.");
    }
    // A separate loop, because it needs vbond of both ends. Triple bonds and bonds to an atom
    // without a fixed valence keep their order; the others become open.
    for (int i = 1; i <= natoms; ++i) {
        aromat(i) = 0;
        for (int k = 1; k <= ncon(i); ++k)
            if (bond(i, k) != 3 && vbond(i) >= 0 && vbond(con(i, k)) >= 0)
                bond(i, k) = 0;
    }
}

// Gives each open bond an order so that every atom with a fixed valence carries exactly vbond
// units. Forced moves go first, then a guess, and a contradiction takes moves back to the last
// guess not yet tried both ways. When ok stays 0 the bonds may be open or partly assigned.
void border_(int& ok)
{
    enum Kind { kForced, kGuessDouble, kGuessSingle };
    struct Move {
        int i, k;
        Kind kind;
    };
    // One entry per open bond at most, and a molecule holds at most 256 x 8 / 2 bonds.
    static std::array<Move, kMaxAtoms * kMaxNeighbours / 2> stack;
    size_t top = 0;
    // The search may backtrack exponentially on a large structure without an assignment; past
    // this many moves it gives up as if none existed.
    long budget = 200000;
    std::array<int, kMaxAtoms + 1> open{}, set{};

    auto push = [&](int i, int k, int order, Kind kind) {
        if (top == stack.size())
            return false;
        SetOrder(i, k, order);
        stack[top++] = Move{i, k, kind};
        return true;
    };
    auto firstOpen = [](int i) {
        for (int k = 1; k <= ncon(i); ++k)
            if (bond(i, k) == 0)
                return k;
        return 0;
    };

    ok = 0;
    for (;;) {
        if (--budget < 0)
            return;
        // The sums are rebuilt from the bonds in each pass, so taking a move back needs no more
        // than setting its order to 0.
        for (int i = 1; i <= natoms; ++i) {
            open[static_cast<size_t>(i)] = set[static_cast<size_t>(i)] = 0;
            for (int k = 1; k <= ncon(i); ++k) {
                if (bond(i, k) == 0)
                    ++open[static_cast<size_t>(i)];
                else
                    set[static_cast<size_t>(i)] += Units(bond(i, k));
            }
        }
        auto need = [&](int i) { return std::max(0, vbond(i) - set[static_cast<size_t>(i)]); };

        bool contradiction = false, moved = false;
        for (int i = 1; i <= natoms && !moved && !contradiction; ++i) {
            if (vbond(i) < 0)
                continue;
            const int o = open[static_cast<size_t>(i)], n = need(i);
            // An atom given more units than it carries cannot be mended by later moves.
            if (o > n || (o == 0 && n > 0) || set[static_cast<size_t>(i)] > vbond(i)) {
                contradiction = true;
            } else if (o == 1) {
                // The last open bond must take all that is missing, which no order above 3 can do.
                if (n > 3)
                    contradiction = true;
                else
                    contradiction = !(moved = push(i, firstOpen(i), n, kForced));
            } else if (o > 0 && o == n) {
                contradiction = !(moved = push(i, firstOpen(i), 1, kForced));
            }
        }
        if (!contradiction && !moved) {
            int guess = 0;
            for (int i = 1; i <= natoms && guess == 0; ++i)
                if (firstOpen(i) > 0)
                    guess = i;
            if (guess == 0) {
                for (int i = 1; i <= natoms; ++i) {
                    // Bonds to atoms without a fixed valence were left alone so far; where the
                    // neighbour would exceed its valence they are cut to single.
                    if (vbond(i) >= 0)
                        continue;
                    for (int k = 1; k <= ncon(i); ++k) {
                        const int j = con(i, k);
                        if (vbond(j) + hcount(j) > valenc(j))
                            SetOrder(i, k, 1);
                    }
                }
                ok = 1;
                return;
            }
            // In benzene the first bond is guessed double; both its atoms then need one unit for
            // their last bond, and singles and doubles follow around the ring without another
            // guess.
            if (push(guess, firstOpen(guess), 2, kGuessDouble))
                continue;
            contradiction = true;
        }
        if (!contradiction)
            continue;
        // Undoes forced moves and guesses already turned to single, down to the last double guess.
        while (top > 0 && stack[top - 1].kind != kGuessDouble) {
            SetOrder(stack[top - 1].i, stack[top - 1].k, 0);
            --top;
        }
        if (top == 0)
            return;
        // The changed kind records that both orders have been tried, so the next contradiction
        // removes this move as well.
        stack[top - 1].kind = kGuessSingle;
        SetOrder(stack[top - 1].i, stack[top - 1].k, 1);
    }
}

}  // namespace flp
