#include "vrStereoUtilities.h"

#include "vrSmilesTestMolecule.h"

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

} // namespace
