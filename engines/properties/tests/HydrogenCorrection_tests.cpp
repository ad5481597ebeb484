#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;

class HydrogenCorrection : public testing::EngineTables {
protected:
    void Place(int16_t a, double x, double y, double z)
    {
        m->Atom(a).X = x;
        m->Atom(a).Y = y;
        m->Atom(a).Z = z;
    }
    // Two bonded flat atoms 1 and 2, each with two more heavy neighbours in the plane z = 0 and
    // one hydrogen (atoms 7 and 8) at the given heights.
    void AddPair(double z1, double z2)
    {
        AddMolecule(
            *m,
            {{6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {1, 4, "H"}, {1, 4, "H"}});
        Place(1, 0, 0, 0);
        Place(2, 1.5, 0, 0);
        Place(3, -0.75, 1.3, 0);
        Place(4, -0.75, -1.3, 0);
        Place(5, 2.25, 1.3, 0);
        Place(6, 2.25, -1.3, 0);
        Place(7, 0, 0, z1);
        Place(8, 1.5, 0, z2);
        for (auto [a, b] : {std::pair{1, 2}, {1, 3}, {1, 4}, {1, 7}, {2, 5}, {2, 6}, {2, 8}})
            Bond(*m, static_cast<int16_t>(a), static_cast<int16_t>(b), 1, 1);
    }
};

TEST_F(HydrogenCorrection, NeighbouringHydrogensEndOnOppositeSides)
{
    AddPair(1.09, 1.09);
    m->Correction_of_some_hydrogens(1);
    EXPECT_DOUBLE_EQ(m->Atom(7).Z, 1.09);
    EXPECT_DOUBLE_EQ(m->Atom(8).Z, -1.09) << "the higher-numbered atom's hydrogen is reflected";
    EXPECT_DOUBLE_EQ(m->Atom(8).X, 1.5);
    for (int16_t i = 1; i <= 8; ++i)
        EXPECT_EQ(m->Atom(i).Mark, 0);
}

TEST_F(HydrogenCorrection, AlternatingHydrogensOrOffPlaneAtomsStay)
{
    AddPair(1.09, -1.09);
    m->Correction_of_some_hydrogens(1);
    EXPECT_DOUBLE_EQ(m->Atom(8).Z, -1.09);

    m->Delallatoms();
    AddPair(1.09, 1.09);
    Place(2, 1.5, 0, 0.3);  // no longer in the plane of its heavy neighbours
    m->Correction_of_some_hydrogens(1);
    EXPECT_DOUBLE_EQ(m->Atom(8).Z, 1.09);
}

}  // namespace
}  // namespace PropertyEngine
