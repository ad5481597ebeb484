#pragma once

// Molecules of named atom types with bonds of given types, and the working bond codes made from
// them as the logP driver makes them. Needs the atom-type and element tables filled.

#include "Fch_tab.h"
#include "MoleculeBuilder.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm116c.h"
#include "Wm159.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace PropertyEngine::testing {

struct Link {
    int a, b;  // 1-based within the molecule
    int type = 1;  // bond type as typing leaves it
};

// A ring over atoms 1..n with the given bond types, followed by the further links.
inline std::vector<Link> Ring(std::vector<int> const& types, std::vector<Link> const& more = {})
{
    std::vector<Link> links;
    int const n = static_cast<int>(types.size());
    for (int i = 1; i <= n; ++i)
        links.push_back({i, i % n + 1, types[static_cast<size_t>(i - 1)]});
    links.insert(links.end(), more.begin(), more.end());
    return links;
}

inline std::vector<int> const kAromaticSix = {5, 5, 5, 5, 5, 5};
inline std::vector<int> const kKekuleSix = {2, 1, 2, 1, 2, 1};

inline int16_t TypeNamed(std::string const& name)
{
    for (int t = 1; t <= 52; ++t)
        if (Wm01::Atomdef->Type_label[static_cast<size_t>(t)] == name)
            return static_cast<int16_t>(t);
    ADD_FAILURE() << "no atom type " << name;
    return 0;
}

// Appends one molecule of the space-separated type names; its working codes are left stale (9),
// so that whatever reads them without the refinement shows.
inline int16_t AddTyped(CBaseFunc& m, std::string const& types, std::vector<Link> const& links)
{
    std::vector<int16_t> list;
    std::istringstream in(types);
    for (std::string name; in >> name;)
        list.push_back(TypeNamed(name));
    int16_t const first = static_cast<int16_t>(m.NumberOfAtoms + 1);
    m.Newatom(static_cast<int16_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        AtomRecord& r = m.Atom(first + static_cast<int>(i));
        r.AtomType = list[i];
        r.Element = Wm01::Atomdef->Type_element[static_cast<size_t>(list[i])];
        r.Label = Wm159::Atom_inf[static_cast<size_t>(r.Element)].Element_symbol;
    }
    ++m.NumberOfMolecules;
    (*m.MoleculeEnds)[static_cast<size_t>(m.NumberOfMolecules)] = m.NumberOfAtoms;
    for (Link const& l : links)
        Bond(m, static_cast<int16_t>(first + l.a - 1), static_cast<int16_t>(first + l.b - 1),
             static_cast<int16_t>(l.type), 9);
    return first;
}

// Refinement, nitro marking and ring perception with the aromatic rings marked.
inline void PrepareWorkingCodes(CBaseFunc& m, int16_t k)
{
    Wm116c::Refinement_connectivity_matrix(m, k);
    Wm116c::No2_groups(m, k);
    uint8_t failed = 0;
    Wm01::Analysis_of_each_cycle = true;
    m.Analysis_of_smallest_cycles(k, failed, 0);
    Wm01::Analysis_of_each_cycle = false;
    EXPECT_EQ(failed, 0);
}

inline int16_t BondCode(CBaseFunc const& m, int16_t a, int16_t b)
{
    AtomRecord const& r = m.Atom(a);
    for (int s = 1; s <= r.NeighbourCount; ++s)
        if (r.Neighbours[static_cast<size_t>(s)] == b)
            return r.BondKinds[static_cast<size_t>(s)];
    return -1;
}

// The tables the coders read: atom types, elements and the contribution tables.
class TypedMoleculeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tab::Initatomtab();
        Wm159::Atominfsetup();
        Fch_tab::Initfchtab();
    }
    void TearDown() override
    {
        Fch_tab::Diposefchtab();
        Tab::Disposeatomtab();
    }
};

}  // namespace PropertyEngine::testing
