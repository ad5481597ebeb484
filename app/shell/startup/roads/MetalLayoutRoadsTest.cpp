// A crowded metal complex opened from a SMILES file: the program lays it out with the metal's
// ligands spread evenly round it and no ligand lying on another.
#include "ProgramRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace roads;

// Holds raw pointers to objects that belong to the document's page, so a Drawn is usable only
// while that document is open.
struct Drawn {
    std::vector<ZVAtom*> atoms;
    std::vector<ZVBond*> bonds;
};

Drawn DrawnOf(const Document* document)
{
    Drawn drawn;
    // Page objects that are neither atoms nor bonds match neither cast and are left out of the
    // counts.
    for (ZVObject* object : document->GetMainPage()->GetObjects()) {
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            drawn.atoms.push_back(atom);
        else if (auto* bond = dynamic_cast<ZVBond*>(object))
            drawn.bonds.push_back(bond);
    }
    return drawn;
}

double Distance(const ZVAtom& a, const ZVAtom& b)
{
    return std::hypot(a.GetPos().x - b.GetPos().x, a.GetPos().y - b.GetPos().y);
}

// Nickel with two thiocyanates and four pyridines: six ligands, four of them ring donors.
TEST(MetalLayoutRoad, ANickelWithSixLigandsOpensWithItsBondsSpreadEvenlyAndNoAtomsOnEachOther)
{
    const fs::path file = WriteScratchFile(
        "nickel.smi", "N#CS[Ni](SC#N)([N+]1=CC=CC=C1)([N+]2=CC=CC=C2)([N+]3=CC=CC=C3)[N+]4=CC=CC=C4 NSC 1311\n");
    const Opened opened = OpenThroughProgram(file);
    ASSERT_NE(opened.document, nullptr) << opened.error;
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    const Drawn drawn = DrawnOf(opened.document);
    // One nickel, two thiocyanates of 3 atoms and four pyridines of 6 make 1 + 6 + 24 = 31;
    // hydrogens are not drawn as atoms. The bonds are 6 to the nickel, 2 in each thiocyanate and 6
    // in each ring: 6 + 4 + 24 = 34.
    ASSERT_EQ(drawn.atoms.size(), 31u);
    ASSERT_EQ(drawn.bonds.size(), 34u);

    const auto metal = std::find_if(drawn.atoms.begin(), drawn.atoms.end(),
                                    [](const ZVAtom* atom) { return atom->IsElement(28, false); });
    ASSERT_NE(metal, drawn.atoms.end());
    double bondLength = 0;
    std::vector<double> angles;
    for (const ZVBond* bond : drawn.bonds) {
        // Dividing each length by the bond count makes the sum the mean length; the count was
        // asserted to be 34, so it is not zero.
        bondLength += Distance(*bond->GetAtom1(), *bond->GetAtom2()) / static_cast<double>(drawn.bonds.size());
        // The end opposite the nickel, or null for a bond within a ligand.
        const ZVAtom* other = bond->GetAtom1() == *metal ? bond->GetAtom2()
            : bond->GetAtom2() == *metal                 ? bond->GetAtom1()
                                                         : nullptr;
        if (other)
            angles.push_back(
                std::atan2(other->GetPos().y - (*metal)->GetPos().y, other->GetPos().x - (*metal)->GetPos().x) * 180 /
                std::numbers::pi);
    }
    ASSERT_EQ(angles.size(), 6u);
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // Sorted angles give neighbouring gaps, and the last gap wraps past 180 degrees: for -150,
        // -90, -30, 30, 90, 150 it is -150 + 360 - 150 = 60.
        const double gap = i + 1 < angles.size() ? angles[i + 1] - angles[i] : angles.front() + 360 - angles.back();
        EXPECT_NEAR(gap, 60, 3) << ::testing::PrintToString(angles);
    }

    std::vector<std::pair<const ZVAtom*, const ZVAtom*>> bonded;
    for (const ZVBond* bond : drawn.bonds)
        bonded.emplace_back(bond->GetAtom1(), bond->GetAtom2());
    // A bond is stored in one direction only, so both orders are looked up.
    const auto isBonded = [&](const ZVAtom* a, const ZVAtom* b) {
        return std::find(bonded.begin(), bonded.end(), std::make_pair(a, b)) != bonded.end() ||
            std::find(bonded.begin(), bonded.end(), std::make_pair(b, a)) != bonded.end();
    };
    double nearest = 1e9;
    for (std::size_t i = 0; i < drawn.atoms.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.atoms.size(); ++j)
            if (!isBonded(drawn.atoms[i], drawn.atoms[j]))
                nearest = std::min(nearest, Distance(*drawn.atoms[i], *drawn.atoms[j]));
    // The limit scales with the drawing: a mean bond of 30 requires unbonded atoms to be at least
    // 18 apart.
    EXPECT_GE(nearest, 0.6 * bondLength) << "bond length " << bondLength;
    // Closing comes last because the atom and bond pointers are read up to here.
    EXPECT_TRUE(CloseAllDocuments());
}

}  // namespace
