// Isolating carbons, benzyl bonds and chain/cluster/cage/group branching.
#include "FlpCorr1Common.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpText.h"

#include <algorithm>
#include <vector>

namespace flp {
using corr1::Constant;
using corr1::Count;
using corr1::InFragment;
using corr1::IsHalogen;
using corr1::Label;
using corr1::LoadConstants;
using corr1::ShareRing;
using corr1::Squeezed;
using corr1::SymbolIs;

void carbon_(int table)
{
    LoadConstants({"IC-ALIPHAT", "IC-AROMAT"});
    const std::string_view cls = Label("Carbon", "CARBON");
    const std::string_view type = Label("", "CARBON");
    int aromatic = 0, aliphatic = 0;
    // Each isolating atom falls into exactly one of the two tallies, so six aromatic carbons and
    // one methyl give 6 and 1.
    for (int a = 1; a <= natoms; ++a)
        if (fmap(a) == 0)
            ++(aromat(a) != 0 ? aromatic : aliphatic);
    if (aliphatic > 0) {
        const float v = static_cast<float>(aliphatic) * Constant("IC-ALIPHAT");
        total_(v);
        if (table)
            outlin_(cls, type,
                    Count(aliphatic) +
                        (aliphatic == 1 ? " aliphatic isolating carbon" : " aliphatic isolating carbons"),
                    "", v);
    }
    if (aromatic > 0) {
        const float v = static_cast<float>(aromatic) * Constant("IC-AROMAT");
        total_(v);
        if (table)
            outlin_(cls, type,
                    Count(aromatic) + (aromatic == 1 ? " aromatic isolating carbon" : " aromatic isolating carbons"),
                    "", v);
    }
}

// Works in three passes: find the five-membered aromatic rings rich in hetero atoms, choose the
// candidate carbons, then pair each candidate with an isolating aromatic carbon. As a side effect
// it fills rrblok.marks by ring and hydrogen count. The marks are cleared before the early return,
// so a molecule without aromatic rings leaves them empty.
void benzyl_(int table)
{
    LoadConstants({"ZNORMCORR", "Z5MULHETCY"});
    const std::string_view cls = Label("Benzylbond", "BENZYLBOND");
    const std::string_view simpleType = Label("Simple", "SIMPLE");
    const std::string_view heteroType = Label("Hetero", "MH5MCY");
    bool sulfur = false;
    Arr1<char, kMaxAtoms> multiHetero;
    rrblok.marks.fill(0);

    int aromaticRings = 0;
    for (int r = 1; r <= rrblok.nrings; ++r) {
        if (cyarom(r) == 0)
            continue;
        ++aromaticRings;
        if (cylen(r) != 5)
            continue;
        int hetero = 0;
        for (int m = 1; m <= 5; ++m) {
            const int e = atnumb(cycle(r, m));
            if (e == 6)
                continue;
            // Sulfur is noted apart and is not part of the hetero count. A ring with two nitrogens
            // reaches 2 and qualifies; one with sulfur and nitrogen has a count of 1 and qualifies
            // through the flag; one with a single oxygen does not, unless sulfur has been seen.
            if (e == 16)
                sulfur = true;
            else
                ++hetero;
        }
        // A sulfur seen in any earlier five-membered ring lets one further hetero atom count.
        if (hetero >= 2 || (hetero == 1 && sulfur))
            for (int m = 1; m <= 5; ++m)
                multiHetero(cycle(r, m)) = 1;
    }
    if (aromaticRings == 0)
        return;

    Arr1<char, kMaxAtoms> candidate;
    for (int a = 1; a <= natoms; ++a) {
        if (fmap(a) != 0 || imap(a) != 2)
            continue;
        candidate(a) = 1;
        const int h = hcount(a);
        // Both branches reject a carbon that touches a fragment; they differ in the marks. With
        // switch 23 on, the accepted carbons mark the first ring of each aromatic neighbour. With
        // it off, the rejected ones mark the first ring of each fragment neighbour that lies in a
        // ring.
        if (Switch(23)) {
            bool nextToFragment = false;
            for (int k = 1; k <= ncon(a); ++k)
                nextToFragment = nextToFragment || InFragment(con(a, k));
            if (nextToFragment) {
                candidate(a) = 0;
                continue;
            }
            if (h >= 0 && h <= 2)
                for (int k = 1; k <= ncon(a); ++k) {
                    // The second index is 4 less the hydrogens: CH2 marks column 2, CH column 3
                    // and a carbon without hydrogen column 4. The range test on h keeps the index
                    // within 2 to 4.
                    const int n = con(a, k);
                    if (aromat(n) != 0 && cmap(n) > 0)
                        rrblok.marks(cymemb(n, 1), 4 - h) = 1;
                }
        } else {
            for (int k = 1; k <= ncon(a); ++k) {
                const int n = con(a, k);
                if (!InFragment(n))
                    continue;
                candidate(a) = 0;
                if (h >= 0 && h <= 2 && cmap(n) > 0)
                    rrblok.marks(cymemb(n, 1), 4 - h) = 1;
            }
        }
    }

    int simple = 0, multi = 0;
    for (int c = 1; c <= natoms; ++c) {
        if (fmap(c) != 0 || imap(c) != 5 || atnumb(c) != 6)
            continue;
        for (int k = 1; k <= ncon(c); ++k) {
            const int a = con(c, k);
            if (!candidate(a))
                continue;
            ++(multiHetero(c) ? multi : simple);
            // Clearing the candidate makes each such carbon count once, so a CH2 between two
            // aromatic rings gives one benzyl bond. The lower-numbered aromatic atom then decides
            // whether it is simple or multi-hetero.
            candidate(a) = 0;
        }
    }
    if (simple > 0) {
        const float v = static_cast<float>(simple) * Constant("ZNORMCORR");
        total_(v);
        if (table)
            outlin_(cls, simpleType,
                    Count(simple) +
                        (simple == 1 ? " benzyl bond to simple aromatic" : " benzyl bonds to simple aromatics"),
                    "", v);
    }
    if (multi > 0) {
        float v = 0.0F;
        std::string text;
        if (sulfur) {
            v = static_cast<float>(multi) * Constant("ZNORMCORR");
            text = multi == 1 ? " benzyl bond to sulfur-5-ring" : " benzyl bonds to sulfur-5-rings";
        } else {
            v = static_cast<float>(multi) * Constant("Z5MULHETCY");
            text = multi == 1 ? " benzyl bond to multihetero-5-ring" : " benzyl bonds to multihetero-5-rings";
        }
        total_(v);
        if (table)
            outlin_(cls, heteroType, Count(multi) + text, "", v);
    }
}

// Counts how often ring atoms repeat over the rings of this atom and answers 1 when more than two
// repeats occur. Two six-membered rings sharing one bond total 12 with 10 distinct atoms, and 10 +
// 2 is not below 12, so the answer is 0. Three four-membered rings meeting at a cube corner total
// 12 with 7 distinct, which gives 1. An atom in no ring gives 0.
int is_cage__(int atom)
{
    Arr1<char, kMaxAtoms> seen;
    int ringTotal = 0, distinct = 0;
    for (int k = 1; k <= cmap(atom) && k <= kMaxRings; ++k) {
        const int r = cymemb(atom, k);
        if (r < 1 || r > rrblok.nrings)
            continue;
        ringTotal += cylen(r);
        for (int m = 1; m <= cylen(r); ++m) {
            const int a = cycle(r, m);
            if (seen(a))
                continue;
            seen(a) = 1;
            // One non-carbon atom in any of the rings rules out a cage, as does a non-halogen
            // fragment attached to a ring carbon with four or more neighbours.
            if (!SymbolIs(a, "C"))
                return 0;
            if (ncon(a) > 3)
                for (int j = 1; j <= ncon(a); ++j) {
                    const int n = con(a, j);
                    if (InFragment(n) && !IsHalogen(atnumb(n)))
                        return 0;
                }
            ++distinct;
        }
    }
    return distinct + 2 < ringTotal ? 1 : 0;
}

void cbrnch_(int table)
{
    LoadConstants({"CHAINBRANC", "GROUPBRANC"});
    const std::string_view cls = Label("ExFragment", "EXFRAGMENT");
    const std::string_view type = Label("Branch", "BRANCH");
    int chainTotal = 0, clusterTotal = 0, cageTotal = 0, groupTotal = 0;

    for (int i = 1; i <= natoms; ++i) {
        if (aromat(i) != 0 || ncon(i) <= 2 || InFragment(i))
            continue;
        bool noGroup = false, noChain = false;
        int halogens = 0, polar = 0, cluster = 0, chain = 0, carbons = 0, methyls = 0;
        for (int k = 1; k <= ncon(i); ++k) {
            const int j = con(i, k);
            if (InFragment(j)) {
                const std::string_view name = Trimmed(fsmile(fmap(j)));
                if (Switch(25) && (name == "AC=O" || name == "AC(A)=O") && cmap(i) == 0)
                    noGroup = true;
                // A fragment neighbour that shares a ring with this atom and is not a halogen is
                // counted nowhere, though it still takes up a place in ncon.
                if (IsHalogen(atnumb(j)))
                    ++halogens;
                else if (!ShareRing(i, j))
                    ++polar;
            } else if (ShareRing(i, j)) {
                ++cluster;
            } else {
                ++chain;
            }
            if (SymbolIs(j, "C")) {
                ++carbons;
                if (hcount(j) == 3)
                    ++methyls;
            }
        }
        // A gem-dimethyl carbon of a cyclopropane.
        if (Switch(26) && ncon(i) == 4 && methyls == 2 && carbons == 4 && cmap(i) == 1 && cylen(cymemb(i, 1)) == 3)
            noChain = true;

        // Two neighbours merely continue the chain and halogens do not count, so only the
        // remainder is branching. It is handed out to groups first, then chains, then clusters. A
        // carbon with three methyls and one polar group has 2 free: 1 goes to the group and 1 to
        // the chain. A carbon with three halogens would reach -1 and is clamped to 0.
        int free = std::max(ncon(i) - halogens - 2, 0);
        const int groupShare = std::min(free, polar);
        free = std::max(free - groupShare, 0);
        const int chainShare = std::min(free, chain);
        free = std::max(free - chainShare, 0);
        const int clusterShare = std::min(free, cluster);

        // The cage test matters only for the cluster share; group and chain shares of the same
        // atom are unaffected by it.
        if (Switch(29) && is_cage__(i))
            cageTotal += clusterShare;
        else
            clusterTotal += clusterShare;
        if (!(Switch(25) && noGroup))
            groupTotal += groupShare;
        if (!(Switch(26) && noChain))
            chainTotal += chainShare;
    }

    if (chainTotal + clusterTotal + cageTotal > 0) {
        // Cage branches count against the others, so 1 chain, 0 cluster and 4 cage branches give
        // -3 and reverse the sign of the correction.
        const int n = Switch(29) ? chainTotal + clusterTotal - cageTotal : chainTotal + clusterTotal;
        const float v = static_cast<float>(n) * Constant("CHAINBRANC");
        total_(v);
        if (table) {
            std::string comment;
            if (chainTotal > 0 && clusterTotal + cageTotal > 0)
                comment = "Combined";
            else if (chainTotal > 0)
                comment = "Chain";
            else if (clusterTotal > 0)
                comment = "Cluster";
            else
                comment = "Cage";
            std::string text;
            if (Switch(29) && cageTotal > 0) {
                const bool plural = chainTotal > 1 || clusterTotal > 1 || cageTotal > 1;
                text = Count(chainTotal) + " chain, " + Count(clusterTotal) + " cluster, " + Count(cageTotal) +
                    (plural ? " cage branches" : " cage branch");
                // The unsqueezed plural text is 41 characters with its three-wide counts.
                // Squeezing the blanks first lets it fit the 40 that are kept without losing its
                // last letter.
                text = Squeezed(Fixed(text, 60)).substr(0, 40);
            } else {
                const bool plural = chainTotal > 1 || clusterTotal > 1;
                text = Squeezed(Count(chainTotal) + " chain and" + Count(clusterTotal) +
                                (plural ? " cluster branches" : " cluster branch"));
            }
            outlin_(cls, type, text, comment, v);
        }
    }
    if (groupTotal > 0) {
        const float v = static_cast<float>(groupTotal) * Constant("GROUPBRANC");
        total_(v);
        if (table)
            outlin_(cls, type,
                    Count(groupTotal) +
                        (groupTotal == 1 ? " non-halogen, polar group branch" : " non-halogen, polar group branches"),
                    "Group", v);
    }
}

}  // namespace flp
