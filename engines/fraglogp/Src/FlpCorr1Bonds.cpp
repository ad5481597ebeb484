// Hydrogens on isolating carbons, chain and alicyclic bonds, isolated and conjugated multiple bonds,
// and the chain branching around a fragment.
#include "FlpCorr1Common.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace flp {
using corr1::Constant;
using corr1::Count;
using corr1::FindReal;
using corr1::Label;
using corr1::LoadConstants;
using corr1::Squeezed;

// Sums the hydrogens on atoms whose fmap is 0 and adds that number times HYDROGEN to the total.
// The constant is looked up before the count, so the lookup happens even when there is nothing to
// correct. The table argument decides only whether the line is printed, not whether the value is
// added.
void nfhydr_(int table)
{
    LoadConstants({"HYDROGEN"});
    int n = 0;
    for (int a = 1; a <= natoms; ++a)
        if (fmap(a) == 0)
            n += hcount(a);
    if (n <= 0)
        return;
    const float v = static_cast<float>(n) * Constant("HYDROGEN");
    total_(v);
    if (table)
        outlin_(Label("ExFragment", "EXFRAGMENT"), Label("Hydrog", "HYDROG"),
                Count(n) + (n == 1 ? " hydrogen on isolating carbon" : " hydrogens on isolating carbons"), "", v);
}

void nfbond_(int table)
{
    LoadConstants({"RINGBOND", "CHAINBOND"});
    if (natoms < 2)
        return;

    // Net chain bonds: one walk per connected acyclic stretch, its bonds less one. Ring atoms are
    // never entered, so a ring atom reached from two chain atoms counts twice.
    Arr1<char, kMaxAtoms> visited;
    std::vector<int> stack;
    int chain = 0;
    for (int s = 1; s <= natoms; ++s) {
        if (visited(s) || cmap(s) != 0)
            continue;
        visited(s) = 1;
        stack.assign(1, s);
        int counted = 0;
        while (!stack.empty()) {
            const int top = stack.back();
            stack.pop_back();
            for (int k = 1; k <= ncon(top); ++k) {
                const int n = con(top, k);
                if (visited(n))
                    continue;
                // A bond counts only if at least one end is an isolating atom, so bonds within or
                // directly between fragments add nothing. A chain of four isolating atoms counts 3
                // bonds and yields 2; a lone methyl on a ring counts 1 and yields 0.
                if (fmap(top) == 0 || fmap(n) == 0)
                    ++counted;
                if (cmap(n) == 0) {
                    visited(n) = 1;
                    stack.push_back(n);
                }
            }
        }
        // The clamp covers a stretch with no counted bond, such as a single unattached atom, which
        // would otherwise take one away from the other stretches.
        chain += std::max(counted - 1, 0);
    }

    int ring = 0;
    for (int a = 1; a <= natoms; ++a)
        for (int k = 1; k <= ncon(a); ++k) {
            const int b = con(a, k);
            // Skipping b <= a takes each bond from its lower-numbered end only. The test is on the
            // atoms, not on the bond, so a link between two separate alicyclic rings is counted
            // here too.
            if (b <= a || aromat(a) != 0 || aromat(b) != 0 || cmap(a) <= 0 || cmap(b) <= 0)
                continue;
            if (fmap(a) == 0 || fmap(b) == 0)
                ++ring;
        }

    if (chain + ring <= 0)
        return;
    const float v = static_cast<float>(ring) * Constant("RINGBOND") + static_cast<float>(chain) * Constant("CHAINBOND");
    total_(v);
    if (table) {
        const std::string text = Count(chain) + " chain and" + Count(ring) + " alicyclic (net)";
        // The first character is held out of the squeezing so that a one-digit count keeps its
        // three-wide column while the blanks before the second count are reduced.
        outlin_(Label("ExFragment", "EXFRAGMENT"), Label("Bonds", "BONDS"),
                text.substr(0, 1) + Squeezed(text.substr(1)), chain > 0 && ring > 0 ? "Combined" : "", v);
    }
}

namespace {
int TypeThreeNeighbours(int a)
{
    int n = 0;
    for (int k = 1; k <= ncon(a); ++k)
        if (imap(con(a, k)) == 3)
            ++n;
    return n;
}

std::string MultipleBondText(int doubles, int triples, std::string_view kind)
{
    const std::string bonds = doubles + triples == 1 ? " bond)" : " bonds)";
    return Squeezed(Count(doubles) + " double," + Count(triples) + " triple (" + std::string(kind) + bonds);
}
}  // namespace

void mbonds_(int table)
{
    LoadConstants({"DOUBLEBOND", "TRIPLEBOND"});
    if (natoms < 2)
        return;
    Arr1<char, kMaxAtoms> end;
    int ends = 0;
    // An end has exactly one neighbour with imap 3. In a run of four such atoms the inner two have
    // two each, and the outer two are ends not bonded to each other, so the run yields no bond.
    // This keeps conjugated stretches out of the isolated count.
    for (int a = 1; a <= natoms; ++a)
        if (imap(a) == 3 && TypeThreeNeighbours(a) == 1) {
            end(a) = 1;
            ++ends;
        }
    if (ends < 2)
        return;
    int doubles = 0, triples = 0;
    for (int a = 1; a <= natoms; ++a) {
        if (!end(a))
            continue;
        for (int k = 1; k <= ncon(a); ++k) {
            const int b = con(a, k);
            if (b <= a || !end(b))
                continue;
            if (bond(a, k) == 2)
                ++doubles;
            else if (bond(a, k) == 3)
                ++triples;
        }
    }
    if (doubles + triples <= 0)
        return;
    const float v =
        static_cast<float>(doubles) * Constant("DOUBLEBOND") + static_cast<float>(triples) * Constant("TRIPLEBOND");
    total_(v);
    if (table)
        outlin_(Label("ExFragment", "EXFRAGMENT"), Label("Mbonds", "MBONDS"),
                MultipleBondText(doubles, triples, "isolated"), doubles > 0 && triples > 0 ? "Combined" : "", v);
}

namespace {
// A multiply bonded isolating carbon with two neighbours, one of them aromatic.
bool ConjugatedEnd(int x)
{
    if ((imap(x) != 3 && imap(x) != 4) || ncon(x) != 2)
        return false;
    return aromat(con(x, 1)) != 0 || aromat(con(x, 2)) != 0;
}
}  // namespace

void cmbonds_(int table)
{
    LoadConstants({"CM-DOUBLE", "CM-TRIPLE"});
    if (!Switch(32) || natoms < 2)
        return;
    Arr1<char, kMaxAtoms> marked;
    int doubles = 0, triples = 0;
    // Codes other than 2 and 3 are dropped here, because the tests below let through every bond
    // code from 2 upwards.
    auto tally = [&](int code) {
        if (code == 2)
            ++doubles;
        else if (code == 3)
            ++triples;
    };
    for (int i = 1; i <= natoms; ++i) {
        if (marked(i) || (imap(i) != 3 && imap(i) != 4) || ncon(i) != 2)
            continue;
        const int a = con(i, 1), b = con(i, 2);
        if (marked(a) || marked(b))
            continue;
        // The three atoms are claimed even if nothing is tallied. In aromatic-C=C-aromatic the
        // first middle carbon met tallies the double bond and marks the second, so the bond is not
        // counted again from its other end. With an aromatic atom on one side only, ConjugatedEnd
        // fails and the tally stays as it was.
        marked(i) = marked(a) = marked(b) = 1;
        if (aromat(a) != 0 && bond(i, 2) >= 2) {
            if (ConjugatedEnd(b))
                tally(bond(i, 2));
        } else if (aromat(b) != 0 && bond(i, 1) >= 2) {
            if (ConjugatedEnd(a))
                tally(bond(i, 1));
        }
    }
    if (doubles + triples <= 0)
        return;
    const float v =
        static_cast<float>(doubles) * Constant("CM-DOUBLE") + static_cast<float>(triples) * Constant("CM-TRIPLE");
    total_(v);
    if (table)
        outlin_("ExFragment", "CMbond", MultipleBondText(doubles, triples, "conjugated"),
                doubles > 0 && triples > 0 ? "Combined" : "", v);
}

void fbrnch_(int table)
{
    // Read from the database once and then kept for the life of the program. Adding 0.1 before
    // truncation stops a stored 1.9999 from becoming 1, and the clamp to 0 keeps a negative
    // constant from triggering the read again.
    static int maxApplied = -1;
    if (maxApplied < 0) {
        LoadConstants({"FBRANCHMAX"});
        maxApplied = static_cast<int>(Constant("FBRANCHMAX") + 0.1F);
        maxApplied = std::max(maxApplied, 0);
    }
    Arr1<char, kMaxAtoms> reached, dead;
    for (int f = 1; f <= ffblk1; ++f) {
        const float factor = FindReal("BRANCH", f, 0);
        if (factor == 0.0F)
            continue;
        for (int a = 1; a <= kMaxAtoms; ++a) {
            reached(a) = a <= natoms && fmap(a) == f;
            dead(a) = 0;
        }
        int count = 0;
        // Each pass only adds atoms, so it ends after at most natoms passes.
        for (bool changed = true; changed;) {
            changed = false;
            for (int k = 1; k <= natoms; ++k) {
                if (!reached(k) || cmap(k) != 0)
                    continue;
                for (int s = 1; s <= ncon(k); ++s) {
                    const int n = con(k, s);
                    if (reached(n) || dead(n) || cybond(k, s) != 0)
                        continue;
                    if (fmap(n) == 0 || fmap(k) == 0)
                        ++count;
                    // An atom of another fragment ends the walk: the bond to it may count, but
                    // nothing beyond it is explored. Ring atoms can be reached yet are not walked
                    // from, as the cmap test above skips them. Each atom is taken once, so a
                    // second bond to it adds nothing.
                    if (fmap(n) != 0)
                        dead(n) = 1;
                    else
                        reached(n) = 1;
                    changed = true;
                }
            }
        }
        if (count < 2)
            continue;
        // One bond is free and the rest are capped: with a limit of 2, a count of 5 applies 2,
        // while a count of 2 applies 1.
        const int applied = std::min(maxApplied, count - 1);
        const float v = factor * static_cast<float>(applied);
        total_(v);
        if (table) {
            char type[16];
            std::snprintf(type, sizeof type, "Frag%2d", f % 100);
            outlin_(Label("Fragbranch", "FRAGBRANCH"), type,
                    Count(applied) + (applied == 1 ? " net bond (out of" : " net bonds (out of") + Count(count) +
                        ") count",
                    "", v);
        }
    }
}

}  // namespace flp
