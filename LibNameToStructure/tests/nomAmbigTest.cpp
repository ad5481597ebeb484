// Groups set aside on a parent and placed later, on token lists made by hand.
#include "ChemNameException.h"
#include "nomTestKit.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

class AmbigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    // A carbon chain numbered from 1, its last atom also "omega".
    static LigandNode* Chain(const char* name, int length)
    {
        auto* t = new LigandNode(name, kTypeRoot, kSubAlkane);
        for (int i = 0; i < length; ++i) {
            t->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
            t->AddLocant(std::to_string(i + 1), i);
            t->rootAtoms.SetMem(i);
        }
        for (int i = 0; i + 1 < length; ++i)
            t->CreateBond(i, i + 1, 1, false);
        t->AddLocant("omega", length - 1);
        return t;
    }

    static LigandNode* Chloro()
    {
        auto* t = new LigandNode("chloro", kTypeRoot, kSubRoot);
        t->mol.AddAtom(vrMolecule::MakeAtom(17, 0.0, 0.0, 0.0));
        t->rootAtoms.SetMem(0);
        t->CreateAttachOut(0, false, false);
        return t;
    }

    Lexicon lexicon;
};

TEST_F(AmbigTest, AGroupSetAsideOnAChainIsPlacedAndReportedWhenPositionsDiffer)
{
    TempSegment list(&lexicon);
    LigandNode* chloro = Chloro();
    LigandNode* propane = Chain("propane", 3);
    list.Append(chloro);
    list.Append(propane);
    LigandNode* group = chloro;
    ASSERT_TRUE(list.StashAmbigPre(propane, &group, 0));
    EXPECT_EQ(group, propane);  // the walk goes on with the node that followed
    EXPECT_EQ(nomkit::Names(list), "propane");
    ASSERT_NE(propane->stashedPrefixes, nullptr);
    EXPECT_EQ(propane->stashedPrefixes->candidateLimit, 3);

    list.MergeAmbig(propane, false, true);
    EXPECT_EQ(list.first, propane);  // the same node, now holding the merged token
    EXPECT_EQ(propane->NumAtoms(), 4);
    EXPECT_EQ(propane->stashedPrefixes, nullptr);
    EXPECT_TRUE(propane->arbitraryChoice);
    EXPECT_FALSE(propane->ambiguous);
    EXPECT_TRUE(propane->stashEnabled);
}

TEST_F(AmbigTest, PlainlyFixedPlacesAreNotSetAside)
{
    // A one-atom parent without a functional group takes the group at once.
    TempSegment list(&lexicon);
    LigandNode* chloro = Chloro();
    LigandNode* methane = Chain("methane", 1);
    list.Append(chloro);
    list.Append(methane);
    LigandNode* group = chloro;
    EXPECT_FALSE(list.StashAmbigPre(methane, &group, 0));
    EXPECT_FALSE(list.StashAmbigPost(methane, &group, 0));
    EXPECT_EQ(group, chloro);
    EXPECT_EQ(nomkit::Names(list), "chloro|methane");
}

TEST_F(AmbigTest, ANodeWithoutDeferredGroupsKeepsOrClosesItsStash)
{
    TempSegment list(&lexicon);
    LigandNode* propane = Chain("propane", 3);
    list.Append(propane);
    list.MergeAmbig(propane, false, true);
    EXPECT_TRUE(propane->stashEnabled);
    list.MergeAmbig(propane, false, false);
    EXPECT_FALSE(propane->stashEnabled);
    // A closed stash takes nothing more.
    LigandNode* chloro = Chloro();
    list.InsertNodeBefore(chloro, propane);
    LigandNode* group = chloro;
    EXPECT_FALSE(list.StashAmbigPre(propane, &group, 0));
}

TEST_F(AmbigTest, DeferredGroupsThatDoNotMergeFailAndLeaveTheListWhole)
{
    // A word without atoms cannot join the parent: the working list ends with two tokens.
    TempSegment list(&lexicon);
    auto* stray = new LigandNode("di", kTypePrefix, kSubPrefix);
    LigandNode* propane = Chain("propane", 3);
    list.Append(propane);
    propane->stashedPrefixes = stray;
    try {
        list.MergeAmbig(propane, false, true);
        FAIL() << "no error";
    } catch (const ChemNameExceptionVerbose& e) {
        EXPECT_STREQ(e.what(), "Failed to merge ambigs");
    }
    EXPECT_EQ(nomkit::Names(list), "propane");
    EXPECT_EQ(list.first, propane);
}

}  // namespace
