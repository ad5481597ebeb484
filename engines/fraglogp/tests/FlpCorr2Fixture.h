#pragma once
// Hand-built molecules for the proximity, ortho and peptide corrections: the work areas that
// fragment identification and ring perception would fill, set directly, and the database given
// as its own text lines (the area's data file plus lines of the test).

#include "FlpDatabase.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace flp::test {

inline std::string Corr2DataFile()
{
    // The fixture folder is engines/fraglogp/tests/data; the data folder is under the tree's root.
    std::string root = TOLVARINE_TEST_DATA;
    root = root.substr(0, root.rfind("/engines/"));
    return root + "/data/share/tolvarine/SpecialPurpose/RudeD Data/data/fragdb_corrections2.dat";
}

// A molecule under construction. Atoms are added in order; a fragment is given by its name text,
// its fragment SMILES and value, and atoms join it by number.
struct Corr2Mol {
    Corr2Mol()
    {
        natoms = 0;
        ffblk1 = 0;
        rrblok = Rrblok{};
        for (auto* a : {&ncon, &atnumb, &hcount, &aromat, &fmap, &imap, &cmap, &fatmap})
            a->fill(0);
        con.fill(0);
        bond.fill(0);
        cybond.fill(0);
        cymemb.fill(0);
        cylen.fill(0);
        cyarom.fill(0);
        cycle.fill(0);
        fvals.fill(0.0F);
        fsmile.blank();
        gsmile.blank();
        fenvir.blank();
    }
    // An isolating carbon of type t (1..5; 5 is aromatic) with h hydrogens.
    int C(int t, int h = 0)
    {
        const int a = Add(6, t == 5 ? "c" : "C", h);
        imap(a) = t;
        aromat(a) = t == 5 ? 1 : 0;
        return a;
    }
    // A fragment atom of fragment f at position pos of its name text.
    int X(int element, const char* symbol, int f, int pos = 2, int h = 0)
    {
        const int a = Add(element, symbol, h);
        fmap(a) = f;
        fatmap(a) = pos;
        return a;
    }
    int Frag(const char* name, const char* smiles, float v, const char* env = "A")
    {
        ++ffblk1;
        gsmile.set(ffblk1, name);
        fsmile.set(ffblk1, smiles);
        fenvir.set(ffblk1, env);
        fvals(ffblk1) = v;
        return ffblk1;
    }
    void Bond(int a, int b, int code = 1, int inRing = 0)
    {
        ++ncon(a);
        con(a, ncon(a)) = b;
        bond(a, ncon(a)) = code;
        cybond(a, ncon(a)) = inRing;
        ++ncon(b);
        con(b, ncon(b)) = a;
        bond(b, ncon(b)) = code;
        cybond(b, ncon(b)) = inRing;
    }
    // A ring over the given atoms in order, bonded round; aromatic rings get bond code 4.
    int Ring(const std::vector<int>& atoms, bool aromatic)
    {
        const int r = ++rrblok.nrings;
        cylen(r) = static_cast<int>(atoms.size());
        cyarom(r) = aromatic ? 1 : 0;
        for (size_t i = 0; i < atoms.size(); ++i) {
            const int a = atoms[i];
            cycle(r, static_cast<int>(i) + 1) = a;
            ++cmap(a);
            cymemb(a, cmap(a)) = r;
            Bond(a, atoms[(i + 1) % atoms.size()], aromatic ? 4 : 1, 1);
        }
        return r;
    }

private:
    static int Add(int element, const char* symbol, int h)
    {
        const int a = ++natoms;
        atnumb(a) = element;
        ssblk1.atsym.set(a, symbol);
        hcount(a) = h;
        return a;
    }
};

// Switches as the host sets them, an empty message queue, running total and explanation table.
class Corr2Bare : public ::testing::Test {
protected:
    void SetUp() override
    {
        auditc.sw.fill(1);
        auditc.sw(3) = 0;
        auditc.sw(20) = 0;
        error0_();
        total0_();
        clearx_();
    }
    // Explanation lines with tag "C", trimmed.
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        for (int i = 1; i <= nxblok; ++i)
            if (xtag(i)[0] == 'C')
                out.emplace_back(Trimmed(xplain(i)));
        return out;
    }
};

// The same with the area's database lines loaded.
class Corr2Test : public Corr2Bare {
protected:
    void SetUp() override
    {
        Corr2Bare::SetUp();
        try {
            clrdb_();
        } catch (const std::logic_error& e) {
            if (std::string(e.what()).find("not built") == std::string::npos)
                throw;
            GTEST_SKIP() << "fragment database not in this build";
        }
        std::ifstream in(Corr2DataFile());
        ASSERT_TRUE(in) << Corr2DataFile();
        for (std::string line; std::getline(in, line);)
            dbread_(line);
        ASSERT_EQ(errbka, 0) << QueuedMessage(1);
        total0_();
        clearx_();
    }
    static float K(const char* id) { return FindConstant(id); }
};

}  // namespace flp::test
