/*
 * Fills the engine's shared work areas with small molecules so that a test can call one correction
 * routine and read back its total and explanation lines. Mol holds no data of its own: its
 * constructor clears the shared arrays, and Atom, Bond, Ring, Map and then Name write into them in
 * that order, so only the molecule built last exists. The FlpCorr1 fixture resets switches,
 * constants, totals and lines before a test and points the database hook at FakeFragdb, which
 * answers from the table filled by PutItem. Atoms, rings, fragments and bond slots are numbered
 * from 1.
 */
#pragma once
// Hand-built molecules for the skeleton and ring corrections: atoms, bonds and rings are entered
// directly into the work areas, fragments and isolating-carbon types follow the engine's mapping
// rules, and fragment database items come from a small table.

#include "FlpCorrections1.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace corr1test {
using namespace flp;

struct Item {
    int ival = 0;
    float rval = 0.0F;
    std::string cval;
};

// Fragment database items by tag, name, environment and orientation.
inline std::map<std::string, Item>& Items()
{
    static std::map<std::string, Item> items;
    return items;
}

// Blanks are trimmed from each part so that a padded name finds an item entered without padding.
// Tag BRANCH, name *O*, no environment and orientation 0 give "BRANCH|*O*||0".
inline std::string ItemKey(std::string_view tag, std::string_view name, std::string_view env, int ori)
{
    return std::string(Trimmed(tag)) + "|" + std::string(Trimmed(name)) + "|" + std::string(Trimmed(env)) + "|" +
        std::to_string(ori);
}

// An item is found only under the key FakeFragdb asks for: BRANCH and NEVERAGE need an empty
// environment and orientation 0, SIGMA and RHO an empty environment and their orientation, other
// tags their environment and orientation 0. A second item with the same key replaces the first.
inline void PutItem(std::string_view tag, std::string_view name, std::string_view env, int ori, Item item)
{
    Items()[ItemKey(tag, name, env, ori)] = item;
}

// FIND with the database's defaults for anything not in the table.
inline void FakeFragdb(std::string_view action, std::string_view tag, std::string& name, std::string& env, int& ori,
                       int& ival, float& rval, std::string& cval, int)
{
    // A failed assertion here returns from this function only, with the outputs still as the
    // caller passed them.
    ASSERT_EQ(action, "FIND");
    ival = Trimmed(tag) == "FVALUE" ? 60 : 0;
    rval = 0.0F;
    cval.assign(cval.size(), ' ');
    if (Trimmed(tag) == "NEVERAGE" && !cval.empty())
        cval[0] = 'N';
    const bool named = Trimmed(tag) == "BRANCH" || Trimmed(tag) == "NEVERAGE";
    const bool oriented = Trimmed(tag) == "SIGMA" || Trimmed(tag) == "RHO";
    const auto it = Items().find(ItemKey(tag, name, named || oriented ? "" : env, oriented ? ori : 0));
    // A missing item is not an error: the defaults set above stand, 60 for FVALUE and a leading
    // 'N' for NEVERAGE.
    if (it == Items().end())
        return;
    ival = it->second.ival;
    rval = it->second.rval;
    // The caller's buffer length rules: longer text is cut to it and shorter text is padded with
    // blanks.
    for (size_t k = 0; k < cval.size(); ++k)
        cval[k] = k < it->second.cval.size() ? it->second.cval[k] : ' ';
}

inline int Element(std::string_view s)
{
    // Only the first letter is raised, so "c" and "C" both give 6; a symbol outside the table
    // gives 0.
    std::string u(s);
    u[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(u[0])));
    static const std::map<std::string, int> table = {{"C", 6},   {"N", 7},   {"O", 8},  {"F", 9}, {"S", 16},
                                                     {"Cl", 17}, {"Br", 35}, {"I", 53}, {"P", 15}};
    const auto it = table.find(u);
    return it == table.end() ? 0 : it->second;
}

// A molecule entered atom by atom. A lower-case symbol is an aromatic atom.
struct Mol {
    Mol()
    {
        natoms = 0;
        rrblok.nrings = 0;
        rrblok.marks.fill(0);
        ffblk1 = 0;
        for (auto* a : {&ncon, &atnumb, &hcount, &aromat, &fmap, &imap, &cmap, &fatmap})
            a->fill(0);
        for (auto* a : {&con, &bond, &cybond, &frgcfrg})
            a->fill(0);
        cymemb.fill(0);
        cylen.fill(0);
        cyarom.fill(0);
        cycle.fill(0);
        ssblk1.atsym.blank();
        gsmile.blank();
        fsmile.blank();
        fenvir.blank();
    }
    int Atom(std::string_view symbol, int hydrogens = 0)
    {
        const int a = ++natoms;
        ssblk1.atsym.set(a, symbol);
        atnumb(a) = Element(symbol);
        aromat(a) = std::islower(static_cast<unsigned char>(symbol[0])) ? 1 : 0;
        hcount(a) = hydrogens;
        return a;
    }
    void Bond(int a, int b, int code = 1)
    {
        // The bond is entered from both ends, each in its atom's next free slot, and con, bond,
        // cybond and frgcfrg share that slot number. Entering a pair twice would take two slots,
        // so a bond shared by two rings must be added once.
        const int ka = ++ncon(a), kb = ++ncon(b);
        con(a, ka) = b;
        con(b, kb) = a;
        bond(a, ka) = code;
        bond(b, kb) = code;
    }
    // Atoms already bonded around the ring; aromatic when all of them are.
    int Ring(std::initializer_list<int> members) { return Ring(std::vector<int>(members)); }
    int Ring(const std::vector<int>& m)
    {
        const int r = ++rrblok.nrings;
        cylen(r) = static_cast<int>(m.size());
        bool arom = true;
        for (size_t k = 0; k < m.size(); ++k) {
            cycle(r, static_cast<int>(k) + 1) = m[k];
            arom = arom && aromat(m[k]) != 0;
            const int c = ++cmap(m[k]);
            cymemb(m[k], c) = r;
            // Members must be listed in ring order, the last closing to the first. Each ring adds
            // 1 to cybond at both ends of a bond, so a fusion bond ends at 2. A pair not yet
            // bonded matches no slot and goes uncounted.
            const int next = m[(k + 1) % m.size()];
            for (int s = 1; s <= ncon(m[k]); ++s)
                if (con(m[k], s) == next)
                    ++cybond(m[k], s);
            for (int s = 1; s <= ncon(next); ++s)
                if (con(next, s) == m[k])
                    ++cybond(next, s);
        }
        cyarom(r) = arom ? 1 : 0;
        return r;
    }
    // Polar atoms and fragments, isolating-carbon types, border neighbours; fatmap of each fragment
    // atom is its order within the fragment plus one (the attachment comes first in the names used).
    void Map()
    {
        // In fmap, 0 is an isolating carbon, -1 a polar atom still waiting for a fragment, and a
        // positive value the fragment number.
        for (int a = 1; a <= natoms; ++a) {
            fmap(a) = atnumb(a) == 6 ? 0 : -1;
            if (atnumb(a) != 6)
                continue;
            int fluorines = 0;
            bool aromaticCarbon = false;
            for (int k = 1; k <= ncon(a); ++k) {
                const int n = con(a, k);
                if (atnumb(n) == 9)
                    ++fluorines;
                if (atnumb(n) == 6) {
                    aromaticCarbon = aromaticCarbon || aromat(n) != 0;
                    continue;
                }
                // Only double and triple bonds to a non-carbon make a carbon polar. Aromatic bonds
                // have code 4, so a ring carbon beside an aromatic nitrogen stays isolating.
                if (bond(a, k) == 2 || bond(a, k) == 3) {
                    fmap(a) = -1;
                    break;
                }
            }
            // A CF3 carbon joins its fluorines' fragment only when it sits on an aromatic carbon.
            if (fmap(a) == 0 && aromaticCarbon && fluorines == 3)
                fmap(a) = -1;
        }
        ffblk1 = 0;
        for (int a = 1; a <= natoms; ++a) {
            if (fmap(a) != -1)
                continue;
            fmap(a) = ++ffblk1;
            int position = 1;
            fatmap(a) = ++position;
            // Sweeps repeat until nothing is added, because an atom reached late may have a
            // lower-numbered neighbour that this sweep has passed. Directly bonded polar atoms
            // merge into one fragment; an isolating carbon between them stops the spread.
            for (bool changed = true; changed;) {
                changed = false;
                for (int b = 1; b <= natoms; ++b)
                    if (fmap(b) == ffblk1)
                        for (int k = 1; k <= ncon(b); ++k)
                            if (fmap(con(b, k)) == -1) {
                                fmap(con(b, k)) = ffblk1;
                                fatmap(con(b, k)) = ++position;
                                changed = true;
                            }
            }
        }
        for (int a = 1; a <= natoms; ++a) {
            imap(a) = 0;
            if (fmap(a) != 0)
                continue;
            if (aromat(a)) {
                imap(a) = 5;
                continue;
            }
            bool aromaticNeighbour = false, multiple = false;
            for (int k = 1; k <= ncon(a); ++k) {
                aromaticNeighbour = aromaticNeighbour || (aromat(con(a, k)) && Trimmed(ssblk1.atsym(con(a, k))) == "c");
                multiple = multiple || bond(a, k) >= 2;
            }
            // The sum gives 1 for a plain carbon, 2 beside an aromatic carbon, 3 with a multiple
            // bond and 4 with both. Toluene's methyl gets 1 + 0 + 1 = 2.
            imap(a) = 1 + (multiple ? 2 : 0) + (aromaticNeighbour ? 1 : 0);
        }
        // Type 4 spreads along neighbouring type 3 carbons: in styrene the CH is 4 at once and the
        // end CH2 turns from 3 to 4 here. Types only rise, so the loop ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (int a = 1; a <= natoms; ++a)
                if (imap(a) == 3)
                    for (int k = 1; k <= ncon(a); ++k)
                        if (imap(con(a, k)) == 4) {
                            imap(a) = 4;
                            changed = true;
                            break;
                        }
        }
        // A fragment atom keeps the atom number of each neighbour outside its fragment, in the
        // same slot as in con; other slots hold 0.
        for (int a = 1; a <= natoms; ++a)
            for (int k = 1; k <= ncon(a); ++k)
                frgcfrg(a, k) = fmap(a) >= 1 && fmap(con(a, k)) != fmap(a) ? con(a, k) : 0;
    }
    static void Name(int f, std::string_view name, std::string_view env, std::string_view smiles = "")
    {
        // The fragment number comes from Map, and the texts must be set after the Mol is
        // constructed, since the constructor blanks them.
        gsmile.set(f, name);
        fenvir.set(f, env);
        fsmile.set(f, smiles);
    }
    // A ring of n atoms of one symbol bonded in order, returned as atom numbers.
    std::vector<int> Cycle(int n, std::string_view symbol, int hydrogens, int code = 1)
    {
        std::vector<int> atoms;
        for (int k = 0; k < n; ++k)
            atoms.push_back(Atom(symbol, hydrogens));
        // This only bonds the atoms; the caller must still call Ring. Lower-case symbols get code
        // 4 whatever code was passed.
        for (int k = 0; k < n; ++k)
            Bond(atoms[static_cast<size_t>(k)], atoms[static_cast<size_t>((k + 1) % n)], symbol[0] >= 'a' ? 4 : code);
        return atoms;
    }
};

// The explanation lines written since the last clear, without trailing blanks.
inline std::vector<std::string> Lines()
{
    std::vector<std::string> out;
    for (int k = 1; k <= nxblok; ++k)
        out.emplace_back(Trimmed(xplain(k)));
    return out;
}

// Switches and constants changed by a test last until the next SetUp, which sets them all again,
// so tests don't depend on their order.
class FlpCorr1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 1; k <= kSwitches; ++k)
            auditc.sw(k) = 1;
        auditc.sw(3) = 0;
        auditc.sw(20) = 0;
        corr1Constants = {{"IC-ALIPHAT", 0.195F}, {"IC-AROMAT", 0.13F},   {"ZNORMCORR", -0.15F}, {"Z5MULHETCY", -0.30F},
                          {"CHAINBRANC", -0.13F}, {"GROUPBRANC", -0.22F}, {"HYDROGEN", 0.227F},  {"RINGBOND", -0.09F},
                          {"CHAINBOND", -0.12F},  {"DOUBLEBOND", -0.55F}, {"TRIPLEBOND", -1.0F}, {"CM-DOUBLE", -0.42F},
                          {"CM-TRIPLE", -0.8F},   {"FBRANCHMAX", 2.95F},  {"FUSION", 0.095F},    {"HET-FUSION", 0.31F},
                          {"CYPROP", -0.3F},      {"K-BIPHEN", 0.3F},     {"ETHER3R", 0.49F},    {"ETHER5R", 0.13F},
                          {"ETHER5V", 0.2F},      {"ETHER5a", 0.3F},      {"SR-JOINED", 0.25F},  {"SR-FUSED", 0.7F},
                          {"SR-FUSED2", 0.35F},   {"RHO-DROP", 0.5F},     {"SIGMA-DROP", 0.5F},  {"ZWITTERION", -2.3F}};
        Items().clear();
        corr1Fragdb = FakeFragdb;
        error0_();
        clearx_();
        total0_();
        // Every ring pair starts at -1 and only the diagonal, a ring with itself, is 0.
        redist.fill(-1);
        for (int r = 1; r <= kMaxRings; ++r)
            redist(r, r) = 0;
    }
    void TearDown() override
    {
        // The real database routine is put back so that the fake does not outlive the test.
        corr1Fragdb = fragdb_;
        clearx_();
    }
};

}  // namespace corr1test
