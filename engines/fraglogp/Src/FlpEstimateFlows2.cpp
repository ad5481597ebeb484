// Rule passes for oxygen, aromatic heteroatoms and nitrogen pairs.
#include "FlpEstimate.h"
#include "FlpEstimateRules.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <algorithm>

namespace flp {

using fcrules::AtomInts;
using fcrules::Env;
using fcrules::envl;
using fcrules::envs;
using fcrules::envv;
using fcrules::envvs;
using fcrules::H;
using fcrules::has;
using fcrules::inRing;
using fcrules::mark;
using fcrules::seen;
using fcrules::shareRing;
using fcrules::sym;
using fcrules::T;
using fcrules::unmark;

namespace {
// Scanning stops at kMaxAtoms because the seen marks and the AtomInts counters hold only that many
// atoms; atoms numbered above it get no tally from these passes.
int LastFlow2Atom() { return std::min(natoms, kMaxAtoms); }
bool InFlow2Fragment(int x, int f) { return x >= 1 && x <= kMaxAtoms && fmap(x) == f; }

// Patterns are tried in the order given and b comes from the first hit, so that order decides
// which entry a caller marks. On a miss b becomes 0, for which Env::nb and Env::nb2 return 0.
bool HasAny(const Env& e, std::initializer_list<std::string_view> patterns, int& b)
{
    for (std::string_view p : patterns)
        if (has(e, p, b))
            return true;
    b = 0;
    return false;
}

// Marks the atoms in the first two table columns of entry b. An entry outside the list, or a table
// with one column, yields 0, which mark ignores.
void MarkEntry(const Env& e, int b)
{
    mark(e.nb(b));
    mark(e.nb2(b));
}

// Bond-order sum below 4 and single bonds to the first three neighbours.
bool Saturated(int x)
{
    if (vbond(x) >= 4)
        return false;
    // An atom without neighbours passes, since the loop then has nothing to reject.
    const int lim = std::min(ncon(x), 3);
    for (int k = 1; k <= lim; ++k)
        if (bond(x, k) != 1)
            return false;
    return true;
}
}  // namespace

// Starts from each unseen oxygen of fragment f, finds the nitrogen it is double bonded to, and
// picks the rule from that nitrogen's bond sum (3, 4 or 5) and its other neighbours. The local
// list l keeps a group with two oxygens from being tallied twice in one call. The shared seen mark
// is set only in the aromatic or bond-sum-4 case, so later passes still see the other oxygens as
// unseen.
void fc_flow6n__(int f)
{
    AtomInts l;
    const int last = LastFlow2Atom();
    for (int i = 1; i <= last; ++i) {
        if (!InFlow2Fragment(i, f) || seen(i) || l.get(i) || !sym(i, "O"))
            continue;
        int j = 0;
        // The loop ends as soon as j is set, so the first double-bonded nitrogen in neighbour
        // order decides.
        for (int k = 1; k <= ncon(i) && j == 0; ++k)
            if ((sym(con(i, k), "n") || sym(con(i, k), "N")) && bond(i, k) == 2)
                j = con(i, k);
        if (j == 0)
            continue;
        if (sym(j, "n") || vbond(j) == 4) {
            T(7, 4, "6.3N", "n or N(4)");
            mark(i);
            continue;
        }
        bool ono = false, cno = false, nn = false, cn = false, vAr = false;
        int vCnt = 0;
        for (int q = 1; q <= ncon(j); ++q) {
            const int k = con(j, q);
            const int b = bond(j, q);
            // The starting oxygen is skipped, so ono means a second =O. In a nitro group the bond
            // sum is 2+2+1 = 5. The first oxygen finds the second, claims it in l and tallies 0,
            // and the second is then passed over by the l.get(i) test.
            if (k == i)
                continue;
            if (sym(k, "O") && b == 2) {
                ono = true;
                l.set(k);
            } else if (sym(k, "C") && b == 3) {
                cno = true;
                l.set(k);
            } else if (sym(k, "N") && b == 2) {
                nn = true;
                l.set(k);
            } else if (sym(k, "C") && b == 2) {
                cn = true;
                l.set(k);
            } else if (fmap(k) == 0) {
                // Counts neighbours that belong to no fragment (fmap 0); vAr stays true once one
                // of them is aromatic.
                ++vCnt;
                vAr = vAr || aromat(k) != 0;
            }
        }
        if (vbond(j) == 3) {
            l.set(i);
            l.set(j);
            T(7, 0, "6.1N", "N(3)");
        } else if (vbond(j) == 5) {
            l.set(i);
            l.set(j);
            // The tests run from most to least specific and ono comes first, so a nitro group gets
            // 0 even when its remaining neighbour is aromatic.
            if (ono)
                T(7, 0, "6.2.1N", "N(=O)=O");
            else if (cno)
                T(7, 1, "6.2.2N", "C#N=O");
            else if (cn && !vAr)
                T(7, 4, "6.2.3.1.1N", "C=N=O");
            else if ((cn && vAr) || (vCnt >= 2 && vAr))
                T(7, 2, "6.2.3.1.2N", "C=N=O or >N=O");
            else if (nn)
                T(7, 2, "6.2.3.2N", "N=N=O");
            else
                T(7, 0, "6.2.3.?N", "???");
        }
    }
}

// Classifies each unseen =O by the atom at the other end: P, S, s, C or c. The counters rAr, rLone
// and rDuo run across the whole fragment, so how much a carbonyl adds depends on those met before
// it in atom order. Oxygens double bonded to N are skipped without a mark and left to fc_flow6n__.
void fc_flow6__(int f)
{
    int rAr = 0, rLone = 0, rDuo = 0;
    const int last = LastFlow2Atom();
    for (int i = 1; i <= last; ++i) {
        if (!InFlow2Fragment(i, f) || seen(i) || !sym(i, "O"))
            continue;
        // Set in the one case that must leave the oxygen unseen, so that passes which skip seen
        // atoms can still take it.
        bool keepAlive = false;
        const Env e = envl(i, 4, 1);
        if (!has(e, "=") || has(e, "=N"))
            continue;
        int a = 0, b = 0;
        if (has(e, "=P")) {
            T(7, 1, "6.1", "P=O");
        } else if (has(e, "=S", a)) {
            T(7, 1, "6.2", "S=O ");
            mark(i);
            const int s = con(i, a);
            if (has(envs(s, 4, 1), "=O", b))
                mark(con(s, b));
        } else if (has(e, "=s")) {
            T(7, 2, "6.8", "s=O");
            mark(i);
        } else if (has(e, "=C", a)) {
            // The entry number is used directly as the neighbour number, so the environment list
            // and con must number an atom's neighbours alike.
            const int k = con(i, a);
            Env ek = envvs(k, 4, 2);
            if (has(ek, "C=O", b)) {
                const int j = con(k, b);
                const Env g = envs(j, 3, 2);
                if (has(ek, "V-AR") && has(g, "V-AR")) {
                    T(7, 0, "6.6.1.0", "C=O AL duo, 2 AR");
                } else if (has(ek, "O-") || has(g, "O-") || has(ek, "O ") || has(g, "O ")) {
                    T(7, 1, "6.6.1.1", "C=O AL duo, -O-");
                } else if (shareRing(k, j)) {
                    // Ring duos are limited through rDuo, which goes 0, 2, 4. The first tallies 2,
                    // the second 1, and a third adds nothing because 4 exceeds 2.
                    if (rDuo <= 2) {
                        if (rDuo == 0)
                            T(7, 2, "6.6.1.2.1", "C=O AL duo, in ring");
                        else
                            T(7, 1, "6.6.1.2.1", "C=O AL duo, in ring [max 3]");
                        rDuo += 2;
                    }
                } else {
                    T(7, 4, "6.6.1.2.2", "C=O AL duo, no ring");
                }
                // The oxygen of the partner carbonyl is marked here; otherwise the loop would
                // reach it later and score the same duo again.
                if (has(g, "=O", b))
                    mark(con(j, b));
            } else {
                // A lone carbonyl is judged on the plain list from envl instead of the envvs list
                // used for the duo test, so the patterns below apply to different texts.
                ek = envl(k, 4, 2);
                if (has(ek, "N") && H(k) == 1) {
                    // Carbonyls outside rings always tally. Those in rings share rLone with the
                    // default case further down, so at most two of them count per fragment across
                    // both rules.
                    if (!inRing(k)) {
                        T(7, 1, "6.6.2.1", "C=O AL, N & H");
                    } else if (rLone <= 1) {
                        T(7, 1, "6.6.2.1", "C=O AL, N & H [ring]");
                        ++rLone;
                    }
                } else if (has(ek, "O") || has(ek, "n") || (H(k) == 1 && has(ek, "V"))) {
                    T(7, 0, "6.6.2.2", "C=O AL, O, n, V/H");
                    keepAlive = true;
                } else if (!inRing(k)) {
                    T(7, 1, "6.6.2.3", "C=O AL, default");
                } else if (rLone <= 1) {
                    T(7, 1, "6.6.2.3", "C=O AL, default [ring]");
                    ++rLone;
                }
            }
        } else if (has(e, "=c", a)) {
            const int k = con(i, a);
            const Env ek = envl(k, 4, 2);
            // The first ring is looked up only if the atom lies in one. Otherwise ring stays 0 and
            // fails the range test that guards cylen.
            const int ring = cmap(k) >= 1 ? cymemb(k, 1) : 0;
            if (has(ek, "c=O", b)) {
                T(7, 4, "6.7.1", "C=O duo in AR ring");
                // Column two of the matching entry is the oxygen of the second carbonyl, marked so
                // that the pair tallies once.
                mark(ek.nb2(b));
            } else if (ring >= 1 && ring <= kMaxRings && cylen(ring) > 6) {
                T(7, 1, "6.7.2.1", "C=O 7+ ring");
            } else if (has(ek, "o")) {
                T(7, 0, "6.7.2.2", "C=O AR -o-");
            } else if (rAr == 0) {
                // Only the first default aromatic carbonyl of the fragment tallies 3; further ones
                // are marked without a tally.
                T(7, 3, "6.7.2.3", "C=O AR default");
                ++rAr;
            }
        }
        if (!keepAlive)
            mark(i);
    }
    // Tallies a negative correction. One ring duo (2) and two lone ring carbonyls (1 each) make 4,
    // so -1 is added and the sum returns to 3.
    if (rDuo + rLone > 3)
        T(7, 3 - (rDuo + rLone), "6.0", "C=O capped @ 3 per ring");
}

// Handles aromatic atoms other than c and n. Each gets exactly one tally of term 4, with count 0,
// 1 or 2, and is then marked.
void fc_flow7__(int f)
{
    const int last = LastFlow2Atom();
    for (int i = 1; i <= last; ++i) {
        if (!InFlow2Fragment(i, f) || seen(i) || !aromat(i) || sym(i, "c") || sym(i, "n"))
            continue;
        const Env e = envl(i, 3, 2);
        // The c=O test applies to o alone, while a double-bonded substituent gives 0 for any
        // heteroatom here. An o with a hetero neighbour and a plain c neighbour falls to the next
        // test and gets 1.
        if ((sym(i, "o") && has(e, "c=O")) || has(e, "="))
            T(4, 0, "7.1", "oc=O or substi. het");
        else if (sym(i, "o") && has(e, "hetero") && (has(e, "c-") || has(e, "c=N")))
            T(4, 1, "7.2", "het-o-c(-H|=X) X not O");
        else
            T(4, 2, "7.3", "default");
        mark(i);
    }
}

namespace {

void Flow8Branched1(const Env& e, bool path824, bool& path8113)
{
    if (has(e, "2:c=O"))
        T(16, 0, "8.1.1.1", "branched (1): c=O, c=O");
    else if (has(e, "2:hetero"))
        T(16, 2, "8.1.1.2.1", "branched (1): het, het");
    else if (has(e, "c=O") && has(e, "c-"))
        T(16, 2, "8.1.1.2.2", "branched (1): c=O, c");
    else if (has(e, "2:c-"))
        T(16, 2, "8.1.1.2.3", "branched (1): c, c");
    else if (has(e, "hetero") && has(e, "c-"))
        T(16, 2, "8.1.1.2.3", "branched (1): het, c");
    else if (!path8113 && has(e, "hetero") && has(e, "c=O") && !has(e, "s")) {
        T(16, 4, "8.1.1.3", "branched (1): c=O, het");
        // Once this is set, later nitrogens with c=O and hetero neighbours go on to the tests
        // below and may end without a tally.
        path8113 = true;
    } else if (has(e, "c=N") && has(e, "c-"))
        T(16, 0, "8.1.1.4", "branched (1): c=N, c");
    else if (has(e, "c=S") && has(e, "c-") && !path824)
        T(16, 1, "8.1.1.5", "branched (1): c=S, c");
}

// The !has(e, "c=") test settles all pairs without a c=X neighbour, so the two rules after it deal
// only with a c=X neighbour beside a heteroatom.
void Flow8Branched2(const Env& e)
{
    if (has(e, "2:c=O"))
        T(16, 0, "8.1.2.1", "branched (2): c=O, c=O");
    else if (has(e, "c-") && has(e, "c=O"))
        T(16, 1, "8.1.2.2.1", "branched (2): c, c=O");
    else if (!has(e, "c="))
        T(16, 1, "8.1.2.2.2", "branched (2): both c or het");
    else if (has(e, "c=O") && has(e, "hetero"))
        T(16, 0, "8.1.2.3", "branched (2): c=O, het");
    else if (has(e, "c=S") && has(e, "het"))
        T(16, 0, "8.1.2.4", "branched (2): c=S, het");
}

// Works in three stages: n with =O, n with a C or N substituent, then plain ring n. The second
// stage returns even when none of its rules fits, so such an atom never reaches the unbranched
// rules. The last stage always makes a tally, if only with count 0.
void Flow8Neither(int i, const Env& e, bool& path824)
{
    int b = 0;
    if (has(e, "=O") && has(e, "c-") && has(e, "hetero")) {
        T(16, 3, "8.1.3", "n=O: c, het");
        return;
    }
    // The N pattern is tried only if C fails, so b belongs to whichever one matched.
    if (has(e, "C", b) || has(e, "N", b)) {
        const int j = con(i, b);
        const Env g = envl(j, 3, 2);
        if ((sym(j, "C") && has(g, "=O") && !has(g, "V-AR")) || (sym(j, "C") && has(g, "=N") && ncon(j) == 3) ||
            (sym(j, "N") && ncon(j) == 3))
            T(16, 0, "8.1.4", "messy: any env.");
        else if (has(g, "=O") && has(g, "V-AR") && has(e, "hetero") && !has(e, "c="))
            T(16, 3, "8.1.5", "n-C(=O)-AR");
        else if (has(g, "=S") && ncon(j) == 3)
            T(16, 4, "8.1.6", "n-C(=S)-");
        return;
    }
    // Here b is set again, to the neighbouring n, so that its hydrogen can be tested.
    if (has(e, "c-") && (has(e, "n-V") || (has(e, "n", b) && H(con(i, b)) == 1)))
        T(8, 2, "8.2.1.2.1", "unbranched: n-V/n-H, c");
    else if ((has(e, "n=O") || has(e, "n-C")) && has(e, "c-"))
        T(8, 0, "8.2.1.2.2", "unbranched: n=O/n-C=O, c");
    else if (has(e, "hetero") && has(e, "c-"))
        T(8, 2, "8.2.1.1", "unbranched: het, c");
    else if (has(e, "n-V-AR") && has(e, "hetero"))
        T(8, 2, "8.2.1.2.3", "unbranched: het, n-AR");
    else if ((has(e, "c=O") && has(e, "c-")) || has(e, "2:c-"))
        T(8, 0, "8.2.2", "unbranched: c=O,c / c,c");
    else if (has(e, "2:hetero"))
        T(8, 0, "8.2.3", "unbranched: het, het");
    else if (has(e, "c=S") && has(e, "c-")) {
        T(8, 2, "8.2.4", "unbranched: c=S, c");
        // Read by Flow8Branched1 for nitrogens that come later in atom order.
        path824 = true;
    } else
        T(16, 0, "8.x", "default (temp)");
}

}  // namespace

// Sorts each aromatic nitrogen by its substituent and hands it to one of three rule sets. The two
// path flags live for one call, so their limits apply per fragment. No atom is marked here.
void fc_flow8__(int f)
{
    bool path8113 = false, path824 = false;
    const int last = LastFlow2Atom();
    for (int i = 1; i <= last; ++i) {
        if (!InFlow2Fragment(i, f) || seen(i) || !sym(i, "n"))
            continue;
        const Env e = envl(i, 3, 2);
        int b = 0;
        // The first branch covers n carrying H, OH or NH2. The nb(b) > 0 tests guard against an
        // empty table slot before hydrogens are counted.
        bool branched1 = H(i) == 1;
        if (!branched1) {
            if (has(e, "O", b))
                branched1 = e.nb(b) > 0 && H(e.nb(b)) == 1;
            else if (has(e, "N", b))
                branched1 = e.nb(b) > 0 && H(e.nb(b)) == 2;
        }
        bool branched2 = false;
        if (!branched1)
            branched2 = has(e, "V") || (has(e, "N", b) && e.nb(b) > 0 && H(e.nb(b)) == 1);
        if (branched1)
            Flow8Branched1(e, path824, path8113);
        else if (branched2)
            Flow8Branched2(e);
        else
            Flow8Neither(i, e, path824);
    }
}

// Scores oxygens that have one or two neighbours and no double bond. Seen atoms are not skipped,
// unlike in the other passes. Double counting is held down by m, which counts how often a
// neighbour has served an earlier oxygen, and by doubleUsed.
void fc_flow9__(int f)
{
    AtomInts m;
    int doubleUsed = 0;
    const int last = LastFlow2Atom();
    for (int i = 1; i <= last; ++i) {
        const int nc = ncon(i);
        // The neighbour count is tested before the bonds, so bond slots are read only for
        // neighbours that exist.
        if (!InFlow2Fragment(i, f) || !sym(i, "O") || nc < 1 || nc > 2 || bond(i, 1) == 2 ||
            (nc == 2 && bond(i, 2) == 2))
            continue;
        const Env e = envv(i, 2, 2);
        // True while neither neighbour has been counted for an earlier oxygen of this fragment.
        const bool unseen = !(m.get(con(i, 1)) > 0 || (nc == 2 && m.get(con(i, 2)) > 0));
        mark(i);
        int b = 0;
        if (has(e, "2:V-AR")) {
            T(10, 2, "9.1", "AR & AR");
        } else if (has(e, "V-AR") && (has(e, "V-AL") || H(i) == 1)) {
            T(10, 1, "9.2", "AR & AL/H");
        } else if (has(e, "N(=O)=O")) {
            T(10, 2, "9.3", "N(=O)=O");
        } else if (test94_(i, e.list, m.v.data(), e.table.data(), e.n)) {
            T(7, 0, "9.4", "C=O / C=S / S=O");
            if (has(e, "C=O", b))
                m.add(con(i, b));
        } else if (has(e, "P=", b)) {
            // Holds only the latest P= neighbour scored, so consecutive oxygens on the same
            // phosphorus tally once.
            if (con(i, b) != doubleUsed) {
                T(7, 1, "9.5", "P=O or P=S");
                doubleUsed = con(i, b);
            }
        } else {
            // With C=O or two fresh neighbours the default tallies at once. Otherwise only P or Si
            // lets it go on, so a second oxygen on an already counted carbon adds nothing.
            if (!has(e, "C=O") && !unseen) {
                if (!(has(e, "P", b) || has(e, "Si", b)))
                    continue;
                // A shared P or Si serves two oxygens here: the first raises its count to 1, the
                // second finds 1 and tallies, and the third finds 2 and is skipped.
                if (m.get(con(i, b)) > 1)
                    continue;
            }
            T(7, 1, "9.6", "default");
            m.add(con(i, 1));
            if (nc == 2)
                m.add(con(i, 2));
        }
    }
}

// Runs two loops whose order matters. The first scores N-N pairs and marks both nitrogens, plus
// some substituent atoms; the second gives each nitrogen still unseen exactly one tally.
void fc_flow11__(int f)
{
    if (natoms == 1)
        return;
    bool first22 = true;
    const int last = LastFlow2Atom();
    const std::initializer_list<std::string_view> xo = {"C=O", "P=O", "S=O"};
    const std::initializer_list<std::string_view> cx = {"C=O", "C=S"};
    for (int i = 1; i <= last; ++i) {
        if (!InFlow2Fragment(i, f) || seen(i) || !Saturated(i) || !sym(i, "N"))
            continue;
        const Env e = envv(i, 3, 2);
        int a = 0, b = 0;
        if (!has(e, "N", a))
            continue;
        const int j = con(i, a);
        if (!Saturated(j))
            continue;
        const Env g = envv(j, 3, 2);
        // Both are marked before a rule is chosen; the final else takes the marks back when none
        // fits, so the second loop can score the nitrogens singly.
        mark(i);
        mark(j);
        const int hi = H(i), hj = H(j);
        if (has(e, "V-AR") && has(g, "V-AR")) {
            T(8, 1, "11.1.1.1", "AR & AR");
        } else if (has(e, "V-AL") && has(g, "V-AL")) {
            // The next two cases are the same rule with the roles of i and j exchanged, so the
            // result doesn't depend on which nitrogen comes first.
            T(8, 6, "11.1.1.2", "AL & AL");
        } else if (hi > 0 && HasAny(e, xo, b) && (hj == 2 || (has(g, "V-AL", a) && hj == 1))) {
            T(8, 4, "11.1.1.3", "X=O (X=C,P,S) & AL");
            MarkEntry(e, b);
            // The search is repeated because with hj == 2 the condition above never ran it, and a
            // would still be the index of the N entry in e.
            if (has(g, "V-AL", a) && hj == 1)
                MarkEntry(g, a);
        } else if (hj >= 1 && HasAny(g, xo, b) && (hi == 2 || (has(e, "V-AL", a) && hi == 1))) {
            T(8, 4, "11.1.1.3", "X=O (X=C,P,S) & AL");
            MarkEntry(g, b);
            if (has(e, "V-AL", a) && hi == 1)
                MarkEntry(e, a);
        } else if (HasAny(g, cx, b) && HasAny(e, cx, a)) {
            T(8, 4, "11.1.1.3", "X & Y = C=(O|S)");
            MarkEntry(g, b);
            MarkEntry(e, a);
        } else if (hi == 0 && hj >= 1 && has(e, "V-AL") && !(has(e, "V-AR") && has(g, "C=O"))) {
            T(8, 4, "11.1.1.5", "X is not H");
        } else if (hi >= 1 && hj == 0 && has(g, "V-AL") && !(has(g, "V-AR") && has(e, "C=O"))) {
            T(8, 4, "11.1.1.5", "X is not H");
        } else if (hi >= 1 && hj >= 1) {
            T(8, 2, "11.1.1.4", "N-N default");
        } else {
            unmark(i);
            unmark(j);
        }
    }

    for (int i = 1; i <= last; ++i) {
        if (!InFlow2Fragment(i, f) || seen(i) || !Saturated(i) || !sym(i, "N"))
            continue;
        const Env e = envv(i, 3, 2);
        int b = 0;
        const int h = H(i);
        if (h == 2 && (has(e, "P=O", b) || has(e, "P=S", b))) {
            T(8, 2, "11.2.1", "P=O or P=S");
            MarkEntry(e, b);
        } else if (h == 1 && has(e, "C=S") && has(e, "V")) {
            if (first22) {
                T(8, 2, "11.2.2", "C=S & V-X (first)");
                first22 = false;
            } else {
                T(8, 1, "11.2.2", "C=S & V-X (reduced)");
            }
        } else if (h == 1 && has(e, "V-AR") && has(e, "C=O")) {
            // The H = 1 carbonyl rules must stay ahead of the general X=O rule below, which would
            // turn the 1 for C=O with AL into 0.
            T(8, 0, "11.2.3.1", "C=O & AR");
        } else if (h == 1 && has(e, "V-AL") && has(e, "C=O", b)) {
            T(8, 1, "11.2.3.2", "C=O & AL");
            MarkEntry(e, b);
        } else if (h == 1 && (has(e, "P=O", b) || has(e, "P=S", b))) {
            T(8, 1, "11.2.4.2", "P=O or P=S & X");
            MarkEntry(e, b);
        } else if (HasAny(e, {"2:V-AR", "S=O", "N=O", "C=O", "C=S", "C#N", "n"}, b)) {
            // The C=N rule that follows gives 0 only if its carbon is already seen; otherwise the
            // nitrogen falls to the default and counts 1.
            T(8, 0, "11.2.5", "2 AR or X=O or C#N");
        } else if (has(e, "C=N", b) && e.nb(b) > 0 && seen(e.nb(b))) {
            T(8, 0, "11.2.6", "C=N cluster");
        } else {
            T(8, 1, "11.2.6", "default");
        }
        mark(i);
    }
}

}  // namespace flp
