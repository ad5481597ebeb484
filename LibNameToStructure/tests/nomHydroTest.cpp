// A hydro word in front of an aromatic token, on token lists made by hand.
#include "nomTestKit.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HydroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    // Benzene numbered 1 to 6, or cyclohexa-1,3-diene when localised.
    static LigandNode* Ring(bool aromatic)
    {
        auto* t = new LigandNode("benzene", kTypeRoot, kSubTrivial);
        for (int i = 0; i < 6; ++i) {
            t->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
            t->AddLocant(std::to_string(i + 1), i);
            t->rootAtoms.SetMem(i);
        }
        for (int i = 0; i < 6; ++i)
            t->CreateBond(i, (i + 1) % 6, aromatic ? 6 : (i == 0 || i == 2 ? 2 : 1), false);
        return t;
    }

    LigandNode* Word(TempSegment& list, const char* name, nomTokenType type, nomTokenSubtype subtype, int value = -1)
    {
        auto* n = new LigandNode(name, type, subtype);
        n->value = value;
        list.Append(n);
        return n;
    }

    LigandNode* Hydro(TempSegment& list)
    {
        LigandNode* h = Word(list, "hydro", kTypeRoot, kSubHydroroot);
        h->mol.AddAtom(vrMolecule::MakeAtom(1, 0.0, 0.0, 0.0));
        h->rootAtoms.SetMem(0);
        h->CreateAttachOut(0, false, false);
        return h;
    }

    Lexicon lexicon;
};

TEST_F(HydroTest, LocatedHydrogensGoOnTheNamedAromaticAtoms)
{
    TempSegment list(&lexicon);
    Word(list, "1", kTypeOrdinal, kSubUnknown);
    Word(list, "2", kTypeOrdinal, kSubUnknown);
    Word(list, "di", kTypePrefix, kSubPrefix, 2);
    Hydro(list);
    LigandNode* ring = Ring(true);
    list.Append(ring);
    EXPECT_TRUE(list.MaybeAttachHydroRoots(ring));
    EXPECT_EQ(nomkit::Names(list), ring->name);
    EXPECT_TRUE(ring->indicatedHydrogens.IsMem(0));
    EXPECT_TRUE(ring->indicatedHydrogens.IsMem(1));
    EXPECT_EQ(ring->indicatedHydrogens.Count(), 2);
}

TEST_F(HydroTest, UnsuitableOrMissingLocantsLeaveTheListAsItWas)
{
    {
        // Atoms without a delocalised bond take no indicated hydrogen.
        TempSegment list(&lexicon);
        Word(list, "1", kTypeOrdinal, kSubUnknown);
        Word(list, "2", kTypeOrdinal, kSubUnknown);
        Word(list, "di", kTypePrefix, kSubPrefix, 2);
        Hydro(list);
        LigandNode* ring = Ring(false);
        list.Append(ring);
        EXPECT_FALSE(list.MaybeAttachHydroRoots(ring));
        EXPECT_EQ(nomkit::Names(list), "1|2|di|hydro|benzene");
    }
    {
        // A multiplier in front of a hydro word that is already counted.
        TempSegment list(&lexicon);
        Word(list, "di", kTypePrefix, kSubPrefix, 2);
        LigandNode* h = Hydro(list);
        h->multiplier = 2;
        LigandNode* ring = Ring(true);
        list.Append(ring);
        EXPECT_FALSE(list.MaybeAttachHydroRoots(ring));
    }
    {
        // One hydrogen and no locant.
        TempSegment list(&lexicon);
        Hydro(list);
        LigandNode* ring = Ring(true);
        list.Append(ring);
        EXPECT_FALSE(list.MaybeAttachHydroRoots(ring));
        EXPECT_EQ(nomkit::Names(list), "hydro|benzene");
    }
}

TEST_F(HydroTest, WithoutLocantsTheHydroWordIsSettledOnItsParent)
{
    TempSegment list(&lexicon);
    Word(list, "di", kTypePrefix, kSubPrefix, 2);
    Hydro(list);
    LigandNode* ring = Ring(true);
    list.Append(ring);
    EXPECT_TRUE(list.MaybeAttachHydroRoots(ring));
    ASSERT_NE(list.first, nullptr);
    EXPECT_EQ(list.first->next, nullptr);
    EXPECT_EQ(list.first->indicatedHydrogens.Count(), 2);
}

}  // namespace
