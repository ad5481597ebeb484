#pragma once
// Hand-built molecules for the estimator: atoms with symbol, hydrogens, fragment and
// isolating-carbon type; bonds; rings; and the fragment's texts. The table coefficients are set
// directly, so no data file or database is read.

#include "FlpEstimate.h"
#include "FlpExplain.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace flp::esttest {

struct Mol {
    Mol()
    {
        natoms = 0;
        ffblk1 = 0;
        rrblok.nrings = 0;
        ncon.fill(0);
        hcount.fill(0);
        aromat.fill(0);
        fmap.fill(0);
        imap.fill(0);
        vbond.fill(0);
        cmap.fill(0);
        cymemb.fill(0);
        con.fill(0);
        flp::bond.fill(0);
        cylen.fill(0);
        cycle.fill(0);
        ssblk1.atsym.blank();
        fsmile.blank();
        fenvir.blank();
        fragcalc.seen.fill(0);
        fragcalc.explain = 0;
        clearx_();
    }
    // An atom: lower-case symbols are aromatic. frag 0 makes an isolating carbon of type itype
    // (1 A, 2 Z, 3 V, 4 Y, 5 a).
    int atom(std::string_view symbol, int h, int frag, int itype = 0)
    {
        const int a = ++natoms;
        ssblk1.atsym.set(a, symbol);
        hcount(a) = h;
        aromat(a) = std::islower(static_cast<unsigned char>(symbol[0])) ? 1 : 0;
        fmap(a) = frag;
        imap(a) = frag == 0 ? (itype != 0 ? itype : (aromat(a) ? 5 : 1)) : 0;
        return a;
    }
    // A plain aliphatic isolating carbon, an aromatic one.
    int al(int h = 2) { return atom("C", h, 0, 1); }
    int ar(int h = 1) { return atom("c", h, 0, 5); }
    void bond(int a, int b, int order = 1)
    {
        const int ka = ++ncon(a);
        const int kb = ++ncon(b);
        con(a, ka) = b;
        con(b, kb) = a;
        flp::bond(a, ka) = order;
        flp::bond(b, kb) = order;
        const int v = order == 4 ? 1 : order;
        vbond(a) += v;
        vbond(b) += v;
    }
    void ring(std::initializer_list<int> members)
    {
        const int r = ++rrblok.nrings;
        int q = 0;
        for (int a : members) {
            cycle(r, ++q) = a;
            cymemb(a, ++cmap(a)) = r;
        }
        cylen(r) = q;
    }
    // A benzene ring of isolating carbons fused or attached at `at` (aromatic, first member `at`).
    std::vector<int> benzene(int at = 0)
    {
        std::vector<int> m;
        m.push_back(at != 0 ? at : ar(0));
        for (int k = 0; k < 5; ++k)
            m.push_back(ar());
        for (size_t k = 0; k < 6; ++k)
            bond(m[k], m[(k + 1) % 6], 4);
        const int r = ++rrblok.nrings;
        for (size_t k = 0; k < 6; ++k) {
            cycle(r, static_cast<int>(k) + 1) = m[k];
            cymemb(m[k], ++cmap(m[k])) = r;
        }
        cylen(r) = 6;
        return m;
    }
    void fragment(int f, std::string_view smile, std::string_view envir)
    {
        ffblk1 = std::max(ffblk1, f);
        fsmile.set(f, smile);
        fenvir.set(f, envir);
    }
};

// Coefficient c(t) = t / 100 for term t, the constant term -1.0, benzyl 0.25, vinyl 0.5, styryl
// 0.75: every term's share is visible in a value.
inline void SimpleTable()
{
    fcstate.loaded = true;
    for (int t = 1; t <= kTerms; ++t) {
        fragcalc.coef(t) = static_cast<float>(t) / 100.0F;
        fragcalc.term.set(t, "T" + std::to_string(t));
    }
    fragcalc.coef(kTerms) = -1.0F;
    fcstate.zAdjust = 0.25F;
    fcstate.vAdjust = 0.5F;
    fcstate.yAdjust = 0.75F;
}

// Counts of one estimate's terms after the passes ran (no value or box).
inline std::vector<int> Counts(int f)
{
    for (int t = 1; t <= kTerms; ++t)
        fragcalc.count(t) = 0;
    fragcalc.seen.fill(0);
    int z = 0, v = 0, y = 0, a = 0;
    fc_flow__(f, z, v, y, a);
    std::vector<int> c(kTerms + 1, 0);
    for (int t = 1; t <= kTerms; ++t)
        c[static_cast<size_t>(t)] = fragcalc.count(t);
    return c;
}

// The explanation lines written so far, without trailing blanks.
inline std::vector<std::string> Lines()
{
    std::vector<std::string> out;
    for (int i = 1; i <= nxblok; ++i)
        out.emplace_back(Trimmed(xplain(i)));
    return out;
}

}  // namespace flp::esttest
