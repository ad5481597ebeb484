// Groups written in front of a substituent group that could belong to it or to the parent after
// it: the step that settles them before the group merging, on token lists made by hand and on
// whole names.
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "nomTestKit.h"
#include "vrAtom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nomkit::Names;

class SemiambiguousGroupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    LigandNode* Add(TempSegment& list, const char* name, nomTokenType type, nomTokenSubtype subtype)
    {
        auto* node = new LigandNode(name, type, subtype);
        list.Append(node);
        return node;
    }

    // A chain of carbons numbered from 1 (the last also "omega"), with an open end on atom 0
    // when it is a group.
    LigandNode* AddChain(TempSegment& list, const char* name, nomTokenSubtype subtype, int length, bool group)
    {
        LigandNode* n = Add(list, name, kTypeRoot, subtype);
        for (int k = 0; k < length; ++k) {
            n->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
            n->AddLocant(std::to_string(k + 1), k);
            n->rootAtoms.SetMem(k);
        }
        for (int k = 0; k + 1 < length; ++k)
            n->CreateBond(k, k + 1, 1, false);
        n->AssignOmegaLocants(length - 1);
        if (group)
            n->CreateAttachOut(0);
        return n;
    }

    LigandNode* AddChloro(TempSegment& list)
    {
        LigandNode* n = Add(list, "chloro", kTypeRoot, kSubRoot);
        n->mol.AddAtom(vrMolecule::MakeAtom(17, 0.0, 0.0, 0.0));
        n->rootAtoms.SetMem(0);
        n->CreateAttachOut(0);
        return n;
    }

    Lexicon lexicon;
};

// "2-chloroethyl-methane": the word after the group is joined by a hyphen, and the locant names
// an atom of the group, so the chlorine goes on the group first and the compound group is what
// the group merging later places on the parent.
TEST_F(SemiambiguousGroupTest, AGroupBeforeAHyphenatedParentTakesTheGroupInFrontOfIt)
{
    TempSegment list(&lexicon);
    Add(list, "2", kTypeOrdinal, kSubUnknown);
    AddChloro(list);
    AddChain(list, "ethyl", kSubRoot, 2, true);
    LigandNode* parent = AddChain(list, "methane", kSubRoot, 1, false);
    parent->delimBefore = '-';
    list.MergeSemiambigousGroups();
    ASSERT_EQ(Names(list), "2-chloroethyl|methane");
    const LigandNode* compound = list.first;
    ASSERT_EQ(compound->NumAtoms(), 3);
    ASSERT_EQ(compound->attachOut.size(), 1u);
    const int chain = compound->attachOut.front().first;
    EXPECT_EQ(compound->mol.GetAtom(chain)->GetElement(), 6);
    EXPECT_EQ(compound->Natch(chain), 1) << "the chlorine is on the far carbon";
}

// Two locants that name no atoms of the group stay in front of the compound group, and the count
// of the group in front goes over to it: the group merging then puts two copies on the parent.
TEST_F(SemiambiguousGroupTest, ACountedGroupsCountGoesOverToTheCompoundGroup)
{
    TempSegment list(&lexicon);
    Add(list, "2", kTypeOrdinal, kSubUnknown);
    Add(list, "4", kTypeOrdinal, kSubUnknown);
    LigandNode* di = Add(list, "di", kTypePrefix, kSubUnknown);
    di->value = 2;
    AddChloro(list);
    AddChain(list, "ethyl", kSubRoot, 2, true);
    LigandNode* parent = AddChain(list, "hexane", kSubRoot, 6, false);
    parent->delimBefore = '-';
    list.MergeSemiambigousGroups();
    ASSERT_EQ(Names(list), "2|4|chloroethyl|hexane");
    const LigandNode* compound = list.first->next->next;
    EXPECT_EQ(compound->multiplier, 2);
    EXPECT_EQ(compound->NumAtoms(), 3);
}

// A group after a space, or of subtype closed or trivial, is never touched.
TEST_F(SemiambiguousGroupTest, GroupsAfterASpaceClosedOrTrivialAreLeft)
{
    struct Variant {
        char delimiter;
        nomTokenSubtype subtype;
    };
    const Variant variants[] = {{' ', kSubRoot}, {'a', kSubClosed}, {'a', kSubTrivial}};
    for (const Variant& v : variants) {
        TempSegment list(&lexicon);
        Add(list, "2", kTypeOrdinal, kSubUnknown);
        AddChloro(list);
        LigandNode* group = AddChain(list, "ethyl", v.subtype, 2, true);
        group->delimBefore = v.delimiter;
        LigandNode* parent = AddChain(list, "methane", kSubRoot, 1, false);
        parent->delimBefore = '-';
        list.MergeSemiambigousGroups();
        EXPECT_EQ(Names(list), "2|chloro|ethyl|methane") << v.delimiter << " " << v.subtype;
    }
}

class SemiambiguousNamesTest : public nomkit::NameTest<NameToStruct> { };

// Whole names whose groups the step settles: a group followed by another group word or by a
// locant takes the groups written in front of it.
TEST_F(SemiambiguousNamesTest, GroupsInFrontOfACompoundGroupJoinIt)
{
    const Case cases[] = {
        {"2,4-dinitrophenylhydrazine", "NNc1ccc(cc1[N+]([O-])=O)[N+]([O-])=O"},
        {"(2-methylpentyldisulfanyl)methane", "CSSCC(C)CCC"},
        {"2-(1-phenylbutoxycarbonyl)benzoic acid", "OC(=O)c1ccccc1C(=O)OC(CCC)c1ccccc1"},
        {"o-chlorophenylacetic acid", "OC(=O)Cc1ccccc1Cl"},
        {"2-chloroethylamine", "NCCCl"},
        {"2-chloroethyldimethylamine", "CN(C)CCCl"},
        {"2-chloroethylbenzene", "ClCCc1ccccc1"},
        {"3-methylbutoxybenzene", "CC(C)CCOc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
