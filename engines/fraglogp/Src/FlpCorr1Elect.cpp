// Sigma-rho interactions between polar fragments on aromatic rings: what sits at a ring position,
// the active fragments of every aromatic ring, their potential interactions by strength, and the
// correction applied with diminishing weights.
#include "FlpCorr1Common.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpText.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace flp {
using corr1::Constant;
using corr1::Count;
using corr1::FindFlag;
using corr1::FindReal;
using corr1::InFragment;
using corr1::Label;
using corr1::LoadConstants;

namespace {
struct RingPosition {
    int current, previous, next;
};

// Ring members are numbered from 1 and wrap round: in a six-membered ring, position 1 has member 6
// before it and member 2 after it.
RingPosition At(int r, int m)
{
    const int len = cylen(r);
    return {cycle(r, m), cycle(r, m == 1 ? len : m - 1), cycle(r, m == len ? 1 : m + 1)};
}

// The separate declaration carries the format attribute, which lets the compiler check arguments
// against the format string. Text longer than 159 characters is cut off.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...)
{
    char buf[160];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Both tables are indexed by code, with slot 0 as filler. Their order must stay in step with the
// kinds passed to leaf in react_ and the types assigned in pact_.
const char* const kKindNames[] = {"", "fused_in", "attached", "fused_on"};
const char* const kTypeNames[] = {"", "WithinRing", "FusedRings", "Ext-Fusion", "JoinedRing", "?"};
}  // namespace

// Reports what sits at one ring position through its reference arguments. A positive entry is a
// fragment number; a negative one is the number of a non-fragment substituent atom. The tag is
// FUSE when the ring atom itself belongs to a fragment, RING or NORM for a substituent on a ring
// or open bond, and NONE otherwise.
void faroid_(int ring, int position, int& entry, int& attachment, int& beyond, std::string& tag)
{
    // The tag keeps the length the caller gave it and is padded with blanks or cut to fit; only an
    // empty one is given four characters.
    const auto setTag = [&tag](std::string_view t) {
        if (tag.empty())
            tag.assign(4, ' ');
        for (size_t k = 0; k < tag.size(); ++k)
            tag[k] = k < t.size() ? t[k] : ' ';
    };
    setTag("NONE");
    entry = 0;
    attachment = 0;
    beyond = 0;
    const RingPosition p = At(ring, position);
    if (InFragment(p.current)) {
        setTag("FUSE");
        entry = fmap(p.current);
        attachment = fatmap(p.current);
        return;
    }
    if (ncon(p.current) <= 2)
        return;
    for (int k = 1; k <= ncon(p.current); ++k) {
        const int n = con(p.current, k);
        if (n == p.previous || n == p.next)
            continue;
        if (InFragment(n)) {
            entry = fmap(n);
            attachment = fatmap(n);
        } else {
            entry = -n;
            // Looks one atom past the substituent and stops at the first fragment found. The ring
            // neighbours are left out so that a fragment atom in the ring itself is not taken for
            // one lying beyond.
            for (int j = 1; j <= ncon(n) && beyond == 0; ++j) {
                const int q = con(n, j);
                if (q != p.previous && q != p.next && InFragment(q))
                    beyond = fmap(q);
            }
        }
        setTag(cybond(p.current, k) != 0 ? "RING" : "NORM");
    }
}

// Lists the fragments that touch each aromatic ring, with their sigma and rho for the orientation
// in which they are attached. The five arrays are parallel and each must have room for kMaxLeaves
// entries; further finds are dropped. A fragment touching two aromatic rings is listed for each.
void react_(int& count, int* fragments, int* rings, int* kinds, float* sigmas, float* rhos, int level)
{
    count = 0;
    if (rrblok.nrings <= 0)
        return;
    const auto leaf = [&](int f, int r, int kind, int orientation) {
        if (count >= kMaxLeaves)
            return;
        float s = FindReal("SIGMA", f, orientation);
        float h = FindReal("RHO", f, orientation);
        if (Switch(27) && Trimmed(gsmile(f)) == "*O*" && Trimmed(fenvir(f)) == "aa")
            s = h = 0.0F;  // a diaryl ether passes nothing on
        fragments[count] = f;
        rings[count] = r;
        kinds[count] = kind;
        sigmas[count] = s;
        rhos[count] = h;
        ++count;
    };
    for (int r = 1; r <= rrblok.nrings; ++r) {
        if (cyarom(r) == 0)
            continue;
        for (int m = 1; m <= cylen(r); ++m) {
            const RingPosition p = At(r, m);
            if (InFragment(p.current)) {
                // A fragment atom with fragment atoms on both sides in the ring is skipped. For a
                // fragment covering three positions in a row, flanked by carbons, only the two
                // outer atoms are listed.
                if (!(InFragment(p.previous) && InFragment(p.next)))
                    leaf(fmap(p.current), r, 1, fatmap(p.current));
            } else if (fmap(p.current) == 0 && ncon(p.current) > 2) {
                for (int k = 1; k <= ncon(p.current); ++k) {
                    const int n = con(p.current, k);
                    if (n == p.previous || n == p.next || !InFragment(n))
                        continue;
                    // Bond code 4 to a substituent outside this ring gives kind 3, which pact_
                    // leaves out of its pairs; other codes give kind 2.
                    leaf(fmap(n), r, bond(p.current, k) == 4 ? 3 : 2, fatmap(n));
                }
            }
        }
    }
    if (level > 4 && count > 0) {
        const std::string rule = "+---------+---------+----------+---------+---------+";
        exbuff_(" ", "   React: list of electronically active fragments");
        exbuff_("1", rule);
        exbuff_("2", "| Frag No.| Ring No.|  type    |  sigma  |   rho   |");
        exbuff_("2", rule);
        for (int j = 0; j < count; ++j)
            exbuff_("2",
                    Format("|%7d  |%7d  | %-8s |%8.3f |%8.3f |", fragments[j], rings[j], kKindNames[kinds[j]],
                           static_cast<double>(sigmas[j]), static_cast<double>(rhos[j])));
        exbuff_("3", rule);
        exbuff_(" ", " ");
    }
}

// Pairs the leaves found by react_ and returns the possible interactions, strongest first. The
// output arrays must hold kMaxInteractions entries. The full sort comes before that limit is
// applied, so it is the weakest pairs that are dropped.
void pact_(int& count, float* values, int* sigmaFragments, int* rhoFragments, int* types, int level)
{
    LoadConstants({"SR-JOINED", "SR-FUSED", "SR-FUSED2"});
    std::vector<int> fr(kMaxLeaves), rg(kMaxLeaves), kd(kMaxLeaves);
    std::vector<float> sg(kMaxLeaves), rh(kMaxLeaves);
    int leaves = 0;
    react_(leaves, fr.data(), rg.data(), kd.data(), sg.data(), rh.data(), level);
    count = 0;
    if (leaves < 2)
        return;

    struct Candidate {
        float value;
        int sigmaFragment, rhoFragment, type;
    };
    std::vector<Candidate> candidates;
    std::vector<std::string> rows;
    for (int i = 0; i < leaves; ++i)
        for (int j = 0; j < leaves; ++j) {
            // Both orders of a pair are tried, because i supplies the sigma and j the rho; two
            // fragments can thus give two interactions. Entries of the same fragment do not act on
            // each other.
            if (i == j || fr[i] == fr[j] || kd[i] == 3 || kd[j] == 3)
                continue;
            // The ring relation sets the strength: 0 is the same ring at full weight, and the
            // others use a constant. In one ring, a sigma of 0.5 and a rho of 0.2 give 0.1. An
            // unlisted relation keeps factor 0, so the pair may appear in the listing but does not
            // become a candidate.
            const int relation = redist(rg[i], rg[j]);
            float factor = 0.0F;
            int type = 5;
            switch (relation) {
            case 0:
                factor = 1.0F;
                type = 1;
                break;
            case 1:
                factor = Constant("SR-FUSED");
                type = 2;
                break;
            case 2:
                factor = Constant("SR-FUSED2");
                type = 3;
                break;
            case -2:
                factor = Constant("SR-JOINED");
                type = 4;
                break;
            default:
                break;
            }
            // The table holds 120 lines: more rows could never be shown.
            if (level > 4 && sg[i] * rh[j] != 0.0F && rows.size() <= static_cast<size_t>(kMaxExplainLines))
                rows.push_back(Format("|%3d |%3d |%6.3f  |%3d |%3d |%6.3f  |%3d |%6.3f |", fr[i], rg[i],
                                      static_cast<double>(sg[i]), fr[j], rg[j], static_cast<double>(rh[j]), relation,
                                      static_cast<double>(factor)));
            if (factor > 0.0F) {
                const float v = factor * sg[i] * rh[j];
                if (v != 0.0F)
                    candidates.push_back({v, fr[i], fr[j], type});
            }
        }

    // Strongest first; among equals the first found.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return std::fabs(x.value) > std::fabs(y.value); });
    for (const Candidate& c : candidates) {
        if (count >= kMaxInteractions)
            break;
        values[count] = c.value;
        sigmaFragments[count] = c.sigmaFragment;
        rhoFragments[count] = c.rhoFragment;
        types[count] = c.type;
        ++count;
    }

    if (level > 4) {
        const std::string rule = "+----+----+--------+----+----+--------+----+-------+";
        exbuff_(" ", "  Pact:  list potential electronic activity         ");
        exbuff_("1", rule);
        exbuff_("2", "|frag|ring| sigma  |frag|ring|  rho   |dist| value |");
        exbuff_("2", rule);
        for (const std::string& row : rows)
            exbuff_("2", row);
        exbuff_("3", rule);
        exbuff_(" ", " ");
    }
}

// Applies the interactions from pact_ in the order received, each weakened by how often its two
// fragments have already been used. That order matters: the strongest interaction of a fragment
// meets the least reduction.
void elect_(int level, int table)
{
    LoadConstants({"RHO-DROP", "SIGMA-DROP"});
    const std::string_view cls = Label("Electronic", "ELECTRONIC");
    const std::string_view type = Label("SigRho", "SIGRHO");
    std::vector<float> values(kMaxInteractions);
    std::vector<int> sigmaFr(kMaxInteractions), rhoFr(kMaxInteractions), types(kMaxInteractions);
    int n = 0;
    pact_(n, values.data(), sigmaFr.data(), rhoFr.data(), types.data(), level);
    if (n <= 0)
        return;

    std::vector<int> sigmaUses(kMaxFragments + 1, 0), rhoUses(kMaxFragments + 1, 0), ageing(kMaxFragments + 1, 1);
    // A fragment flagged NEVERAGE has a step of 0, so its sigma use count stays at 0: it keeps
    // full weight and does not reach the limit on uses. Rho use is counted for every fragment
    // regardless.
    for (int f = 1; f <= ffblk1 && f <= kMaxFragments; ++f)
        ageing[static_cast<size_t>(f)] = FindFlag("NEVERAGE", f) == 'Y' ? 0 : 1;
    int typeCount[6] = {};
    float typeWeight[6] = {}, typeSum[6] = {};

    const std::string rule = "+-------+-------+-------+-------+--------+--------+";
    if (level > 5) {
        exbuff_(" ", "   Elect:  Details of sigma-rho corrections used.");
        exbuff_(" ", " " + Count(n, 4) + " possible interactions allocated as follows:");
        exbuff_("1", "+---------------+---------------+-----------------+");
        exbuff_("2", "|     Sigma     |      Rho      |Potential   Net  |");
        exbuff_("2", "|  frag   drop  |  frag   drop  |  Corr.    Corr. |");
        exbuff_("2", rule);
    }
    const float sigmaDrop = Constant("SIGMA-DROP");
    const float rhoDrop = Constant("RHO-DROP");
    float correction = 0.0F;
    for (int k = 0; k < n; ++k) {
        const int s = sigmaFr[static_cast<size_t>(k)], r = rhoFr[static_cast<size_t>(k)];
        const int t = types[static_cast<size_t>(k)];
        // These numbers index the use counters and the per-type sums, so an entry outside their
        // ranges is skipped before any access.
        if (s < 1 || s > kMaxFragments || r < 1 || r > kMaxFragments || t < 1 || t > 5)
            continue;
        // A sigma source is spent after five uses.
        if (sigmaUses[static_cast<size_t>(s)] > 4)
            continue;
        // The exponent is the number of earlier uses, so a first use has weight 1 whatever the
        // constant. With a drop of 0.5, successive uses weigh 1, 0.5 and 0.25.
        const float sd = std::pow(sigmaDrop, static_cast<float>(sigmaUses[static_cast<size_t>(s)]));
        const float rd = std::pow(rhoDrop, static_cast<float>(rhoUses[static_cast<size_t>(r)]));
        const float c = sd * values[static_cast<size_t>(k)] * rd;
        correction += c;
        ++typeCount[t];
        typeWeight[t] += sd * rd;
        typeSum[t] += c;
        if (level > 5)
            exbuff_("2",
                    Format("| %5d | %6.4f| %5d | %6.4f|%7.4f |%7.4f |", s, static_cast<double>(sd), r,
                           static_cast<double>(rd), static_cast<double>(values[static_cast<size_t>(k)]),
                           static_cast<double>(c)));
        // The counters move only after the weights have been taken, so this interaction does not
        // weaken itself.
        sigmaUses[static_cast<size_t>(s)] += ageing[static_cast<size_t>(s)];
        rhoUses[static_cast<size_t>(r)] += 1;
    }
    if (level > 5)
        exbuff_("3", rule);
    else
        total_(correction);

    if (!table)
        return;
    for (int t = 1; t <= 5; ++t) {
        if (typeCount[t] <= 0)
            continue;
        // Shows the number of interactions beside the sum of their weights: three with weights 1,
        // 0.5 and 0.25 read as 3 potential interactions, 1.75 used.
        const std::string text = Count(typeCount[t]) +
            (typeCount[t] == 1 ? " potential interaction;" : " potential interactions;") +
            Format("%5.2f", static_cast<double>(typeWeight[t])) + " used";
        outlin_(cls, type, text, kTypeNames[t], typeSum[t]);
    }
}

}  // namespace flp
