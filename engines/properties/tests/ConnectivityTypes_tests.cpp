// Quick typing of a SMILES connectivity table by element letters and bond counts.

#include "Basefunc.h"
#include "TypedMoleculeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PropertyEngine::testing {
namespace {

struct Row {
    std::string symbol;
    std::vector<int16_t> bonds;  // bond codes of the neighbour list
    int16_t type, element;
};

using ConnectivityTypes = TypedMoleculeTest;

TEST_F(ConnectivityTypes, TypesAndElementNumbersFromSymbolsAndBonds)
{
    std::vector<Row> const rows = {
        {"c", {5, 2}, 5, 6},  // aromatic letter wins over the bonds
        {"o", {1, 1}, 2, 8},
        {"s", {1, 1}, 19, 16},
        {"n", {1, 1}, 11, 7},
        {"Cl", {1}, 24, 17},
        {"Br", {1}, 25, 35},
        {"NH", {1, 2}, 9, 7},  // an upper-case second letter is not part of the element
        {"C", {2, 3}, 6, 6},  // the double-bond rule comes first
        {"C", {3, 3}, 1, 6},
        {"C", {2, 2}, 40, 6},
        {"N", {1, 1, 1, 1}, 14, 7},
        {"O", {1, 1}, 2, 8},
        {"O", {1}, 42, 8},
        {"O", {1, 1, 1}, 39, 8},
        {"O", {2}, 8, 8},
        {"S", {2, 1}, 19, 16},
        {"S", {2, 1, 1}, 21, 16},
        {"S", {2}, 20, 16},
        {"S", {2, 2}, 22, 16},
        {"P", {2, 1, 1, 1}, 43, 15},
        {"P", {1, 1, 1, 1, 1}, 18, 15},
        {"Na", {}, 28, 11},
        {"Al", {}, 31, 13},
        {"Fe", {}, 126, 26},
        {"Pu", {}, 0, 94},  // beyond uranium: no type, still an element
        {"as", {1, 1}, 19, 16},  // the lower-case second letter alone
        {"Xx", {}, 0, 0},
    };
    auto m = NewMolecule();
    int16_t const first = AddMolecule(*m, std::initializer_list<AtomSpec>{});
    m->Newatom(static_cast<int16_t>(rows.size()));
    (*m->MoleculeEnds)[1] = m->NumberOfAtoms;
    for (size_t i = 0; i < rows.size(); ++i) {
        AtomRecord& r = m->Atom(first + static_cast<int>(i));
        r.Label = rows[i].symbol;
        r.AtomType = 77;  // an earlier type must not survive
        r.NeighbourCount = static_cast<int16_t>(rows[i].bonds.size());
        for (size_t s = 0; s < rows[i].bonds.size(); ++s)
            r.BondOrders[s + 1] = rows[i].bonds[s];
    }
    m->Addtypes_to_connectivitytable(1);
    m->Addatomnumbers_to_connectivitytable(1);
    for (size_t i = 0; i < rows.size(); ++i) {
        AtomRecord const& r = m->Atom(first + static_cast<int>(i));
        EXPECT_EQ(r.AtomType, rows[i].type) << rows[i].symbol << " row " << i;
        EXPECT_EQ(r.Element, rows[i].element) << rows[i].symbol << " row " << i;
    }
    m->Destroy();
}

}  // namespace
}  // namespace PropertyEngine::testing
