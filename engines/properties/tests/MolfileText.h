#pragma once

// Molfile text (V2000 columns) written for the engine's reader tests, and the tables the
// reader and the typing rules need.

#include "Molunit.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm214.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace PropertyEngine::testing {

struct MolAtom {
    char const* symbol;
    int chargeCode = 0;
    double x = 0.0, y = 0.0, z = 0.0;
};

struct MolBond {
    int a, b, type = 1, stereo = 0;
};

inline std::string AtomLine(MolAtom const& a)
{
    char line[96];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0%3d  0  0  0  0  0  0  0  0  0  0", a.x, a.y, a.z,
                  a.symbol, a.chargeCode);
    return line;
}

inline std::string BondLine(MolBond const& b)
{
    char line[32];
    std::snprintf(line, sizeof line, "%3d%3d%3d%3d", b.a, b.b, b.type, b.stereo);
    return line;
}

// Header, counts line (with mmm 999), atom and bond blocks, the given property lines.
inline std::string Molfile(std::vector<MolAtom> const& atoms, std::vector<MolBond> const& bonds,
                           std::vector<std::string> const& properties = {"M  END"}, std::string const& eol = "\n")
{
    char counts[64];
    std::snprintf(counts, sizeof counts, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000", atoms.size(), bonds.size());
    std::string text = "test" + eol + "  hand-written" + eol + eol + counts + eol;
    for (MolAtom const& a : atoms)
        text += AtomLine(a) + eol;
    for (MolBond const& b : bonds)
        text += BondLine(b) + eol;
    for (std::string const& p : properties)
        text += p + eol;
    return text;
}

// n unbonded atoms of one element, their lines cut after the symbol so that many fit the
// reader's 40000 characters.
inline std::string ManyAtoms(int n, char const* symbol)
{
    char counts[64];
    std::snprintf(counts, sizeof counts, "%3d  0  0  0  0  0  0  0  0  0999 V2000\n", n);
    std::string text = std::string("\n\n\n") + counts;
    for (int i = 0; i < n; ++i)
        text += AtomLine({symbol}).substr(0, 34) + "\n";
    return text + "M  END\n";
}

// The engine tables the container's readers and typing need, filled for each test.
class EngineTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tab::Initatomtab();
        Wm214::Initconstwm214();
        Wm159::Atominfsetup();
        Wm01::Ferror = 0;
        Wm01::Unidentified_atomic_type.clear();
        m = std::make_unique<CMolUnit>();
        m->Create();
    }
    void TearDown() override
    {
        m->Destroy();
        Tab::Disposeatomtab();
    }

    bool Read(std::string const& text) { return m->Read_mdlct_format_from_pchar_to_coordinates(text.c_str()); }

    std::vector<int16_t> Types(int16_t k) const
    {
        std::vector<int16_t> types;
        for (int16_t i = m->FirstAtom(k); i <= m->LastAtom(k); ++i)
            types.push_back(m->Atom(i).AtomType);
        return types;
    }

    std::unique_ptr<CMolUnit> m;
};

}  // namespace PropertyEngine::testing
