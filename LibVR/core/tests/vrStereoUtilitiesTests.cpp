#include "vrStereoUtilities.h"

#include "vrGraphicalStereo.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetryTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RelativeStereoForAtom, OwnKindThenMoleculeFlagsThenArguments)
{
    auto mol = MolFromLine("CC(O)CC");
    EXPECT_EQ(vrEnhancedStereo::Absolute, vrGetRelativeStereoForAtom(*mol, 1, 0, 0));
    EXPECT_EQ(vrEnhancedStereo::And, vrGetRelativeStereoForAtom(*mol, 1, 1, 0));
    // A relative drawing needs a rectangle at the atom.
    EXPECT_EQ(vrEnhancedStereo::Absolute, vrGetRelativeStereoForAtom(*mol, 1, -1, 1));
    mol->GetBond(1)->SetGStereo(vrGStereo::RectangHash);
    EXPECT_EQ(vrEnhancedStereo::Or, vrGetRelativeStereoForAtom(*mol, 1, 1, 1));
    EXPECT_EQ(vrEnhancedStereo::And, vrGetRelativeStereoForAtom(*mol, 1, 1, -1));
    // A molecule flagged chiral is absolute whatever is asked.
    mol->GetFlags().Set(vrMolFlags::Chiral, true);
    EXPECT_EQ(vrEnhancedStereo::Absolute, vrGetRelativeStereoForAtom(*mol, 1, 1, 1));
    // The atom's own kind comes first.
    mol->GetAtom(1)->SetEnhancedStereoType(vrEnhancedStereo::Or);
    EXPECT_EQ(vrEnhancedStereo::Or, vrGetRelativeStereoForAtom(*mol, 1, 1, 0));
}

// Bromochlorofluoroiodomethane drawn flat, the fluorine at the bottom.
std::unique_ptr<vrMolecule> Halomethane(int fluorineMark, int chlorineMark = 0)
{
    return Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                 {{0, 1, 1, fluorineMark}, {0, 2, 1, chlorineMark}, {0, 3}, {0, 4}});
}

TEST(HydrogenDots, DotAndDashAreTheTwoCodes)
{
    auto mol = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0.87, 0.5}, {35, -0.87, 0.5}}, {{0, 1}, {0, 2}, {0, 3}});
    const vrStereoCode fromDot = vrGetStereoFromHDot(*mol, 0, vrHDot::kDot);
    const vrStereoCode fromDash = vrGetStereoFromHDot(*mol, 0, vrHDot::kDash);
    EXPECT_NE(fromDot, fromDash);
    for (vrHDotOrDash mark : {vrHDot::kDot, vrHDot::kDash})
        EXPECT_EQ(mark, vrGetHDotFromStereo(*mol, 0, vrGetStereoFromHDot(*mol, 0, mark)));
    // Drawing the neighbours the other way round exchanges the two.
    auto mirrored = Drawn({{6, 0, 0}, {9, 0, -1}, {17, -0.87, 0.5}, {35, 0.87, 0.5}}, {{0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(fromDot, vrGetStereoFromHDot(*mirrored, 0, vrHDot::kDash));
}

TEST(ToggleTetStereo, OneMarkFlipsBackAndForth)
{
    PerceptionsInstalled installed;
    auto mol = Halomethane(vrGStereo::Up);
    const vrStereoCode before = mol->GetGraphicalStereo()->GetAtomsStereo_HighLevel(0);
    ASSERT_TRUE(before == vrStereoCodes::P1 || before == vrStereoCodes::P2);
    ASSERT_TRUE(vrToggleTetStereo(*mol, 0));
    EXPECT_EQ(vrGStereo::Down, mol->GetBond(0)->GetGStereo());
    mol->Modified();
    EXPECT_EQ(3 - before, mol->GetGraphicalStereo()->GetAtomsStereo_HighLevel(0));
    ASSERT_TRUE(vrToggleTetStereo(*mol, 0));
    mol->Modified();
    EXPECT_EQ(vrGStereo::Up, mol->GetBond(0)->GetGStereo());
    EXPECT_EQ(before, mol->GetGraphicalStereo()->GetAtomsStereo_HighLevel(0));

    // Two marks, or none: nothing to flip.
    auto two = Halomethane(vrGStereo::Up, vrGStereo::Down);
    EXPECT_FALSE(vrToggleTetStereo(*two, 0));
    EXPECT_EQ(vrGStereo::Up, two->GetBond(0)->GetGStereo());
    auto none = Halomethane(0);
    EXPECT_FALSE(vrToggleTetStereo(*none, 0));
}

}  // namespace
