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

// A multiplier right before a group word becomes its stated count; one before anything else
// stays a word for the steps that read it.
TEST_F(SemiambiguousGroupTest, AMultiplierBeforeAGroupWordBecomesItsCount)
{
    TempSegment folded(&lexicon);
    LigandNode* di = Add(folded, "di", kTypePrefix, kSubUnknown);
    di->value = 2;
    LigandNode* ethyl = AddChain(folded, "ethyl", kSubAlkane, 2, true);
    AddChain(folded, "benzene", kSubRoot, 6, false);
    folded.ExpandPrefixes();
    EXPECT_EQ(Names(folded), "diethyl|benzene");
    EXPECT_EQ(ethyl->multiplier, 2);
    EXPECT_TRUE(ethyl->explicitMultiplier);

    struct Left {
        const char* what;
        nomTokenType type;
        bool group;
        const char* names;
    };
    const Left left[] = {
        {"a locant", kTypeOrdinal, false, "di|2|methane"},
        {"an ending", kTypeSuffix, false, "di|ane|methane"},
        {"a parent", kTypeRoot, false, "di|methanol|methane"},
        {"a counted group", kTypeRoot, true, "di|ethyl|methane"},
    };
    for (const Left& l : left) {
        TempSegment list(&lexicon);
        Add(list, "di", kTypePrefix, kSubUnknown)->value = 2;
        if (l.type == kTypeRoot) {
            LigandNode* n = AddChain(list, l.group ? "ethyl" : "methanol", kSubAlkane, 2, l.group);
            n->multiplier = l.group ? 2 : 1;
        } else {
            Add(list, l.type == kTypeOrdinal ? "2" : "ane", l.type, l.type == kTypeSuffix ? kSubAne : kSubUnknown);
        }
        AddChain(list, "methane", kSubRoot, 1, false);
        list.ExpandPrefixes();
        EXPECT_EQ(Names(list), l.names) << l.what;
    }
    TempSegment last(&lexicon);
    Add(last, "ethyl", kTypeRoot, kSubRoot);
    Add(last, "di", kTypePrefix, kSubUnknown)->value = 2;
    Add(last, "tri", kTypePrefix, kSubUnknown)->value = 3;
    last.ExpandPrefixes();
    EXPECT_EQ(Names(last), "ethyl|di|tri");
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

// A group counted by its own multiplier takes no group in front of it: that group goes on the
// parent ("methylene" is not on each of three phenyls).
TEST_F(SemiambiguousNamesTest, ACountedGroupLeavesTheGroupBeforeItToTheParent)
{
    const Case cases[] = {
        {"methylenetriphenyl-lambda5-phosphane", "C=P(c1ccccc1)(c1ccccc1)c1ccccc1"},
        {"chlorotriphenylsilane", "Cl[Si](c1ccccc1)(c1ccccc1)c1ccccc1"},
        {"2,4,6-trimethylphenylamine", "Cc1cc(C)c(N)c(C)c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The steps after the prefix step read the counts of group words.
TEST_F(SemiambiguousNamesTest, CountedGroupWordsBeforeClassWordsAndAnions)
{
    const Case cases[] = {
        {"diethyl ketone", "CCC(=O)CC"},
        {"diethyl oxalate", "CCOC(=O)C(=O)OCC"},
        {"disodium sulfate", "[Na+].[Na+].[O-]S([O-])(=O)=O"},
        {"diethyl propanedioate", "CCOC(=O)CC(=O)OCC"},
        {"tetraethyl orthosilicate", "CCO[Si](OCC)(OCC)OCC"},
        {"di-tert-butyl peroxide", "CC(C)(C)OOC(C)(C)C"},
        {"triethylamine", "CCN(CC)CC"},
        {"hexamethylbenzene", "Cc1c(C)c(C)c(C)c(C)c1C"},
        {"benzene-1,4-dimethanol", "OCc1ccc(CO)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A count before the locants of its group counts the whole group word ("di-n-butyl",
// "di-2-ethylhexyl"): locants never follow the count they belong to, so the word is built first,
// alone or before an anion word the acid step joined to it (these names had failed).
TEST_F(SemiambiguousNamesTest, CountsBeforeTheLocantsOfTheirGroup)
{
    const Case cases[] = {
        {"di-n-butyl phthalate", "CCCCOC(=O)c1ccccc1C(=O)OCCCC"},
        {"di-n-octyl phthalate", "CCCCCCCCOC(=O)c1ccccc1C(=O)OCCCCCCCC"},
        {"tri-n-butyl phosphate", "CCCCOP(=O)(OCCCC)OCCCC"},
        {"di-n-butyl sulfate", "CCCCOS(=O)(=O)OCCCC"},
        {"di-n-butyl oxalate", "CCCCOC(=O)C(=O)OCCCC"},
        {"di-n-propyl ether", "CCCOCCC"},
        {"di-n-butyl ketone", "CCCCC(=O)CCCC"},
        {"di-n-butylamine", "CCCCNCCCC"},
        {"n-butyl acetate", "CCCCOC(C)=O"},
        {"di-2-ethylhexyl phthalate", "CCCCC(CC)COC(=O)c1ccccc1C(=O)OCC(CC)CCCC"},
        {"di-2-ethylhexyl adipate", "CCCCC(CC)COC(=O)CCCCC(=O)OCC(CC)CCCC"},
        {"tri-2-chloroethyl phosphate", "ClCCOP(=O)(OCCCl)OCCCl"},
        {"tris-2-chloroethyl phosphate", "ClCCOP(=O)(OCCCl)OCCCl"},
        {"di-2-chloroethyl ether", "ClCCOCCCl"},
        {"bis-2-chloroethyl ether", "ClCCOCCCl"},
        {"di-4-chlorophenyl sulfone", "O=S(=O)(c1ccc(Cl)cc1)c1ccc(Cl)cc1"},
        // Before a second group the count is the first group's, on the second one.
        {"(di-n-butylamino)methane", "CCCCN(C)CCCC"},
        {"4-(di-n-butylamino)benzaldehyde", "CCCCN(CCCC)c1ccc(C=O)cc1"},
        {"4-(di-2-chloroethylamino)benzaldehyde", "ClCCN(CCCl)c1ccc(C=O)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The halogens and xenon as element words: alone they are their molecules, before counted
// anion words the count is the name's ("iodine trichloride" had become ICl, the stored
// "iodine chloride"), and "sulfur monochloride" is the old name of S2Cl2.
TEST_F(SemiambiguousNamesTest, HalogenAndXenonElementWordsKeepTheirCounts)
{
    const Case cases[] = {
        {"iodine", "II"},
        {"chlorine", "ClCl"},
        {"bromine", "BrBr"},
        {"xenon", "[Xe]"},
        {"iodine trichloride", "Cl[I](Cl)Cl"},
        {"iodine monochloride", "ICl"},
        {"iodine monobromide", "IBr"},
        {"iodine pentafluoride", "F[I](F)(F)(F)F"},
        {"bromine trifluoride", "F[Br](F)F"},
        {"chlorine trifluoride", "F[Cl](F)F"},
        {"xenon difluoride", "F[Xe]F"},
        {"xenon tetrafluoride", "F[Xe](F)(F)F"},
        {"sulfur monochloride", "ClSSCl"},
        {"disulfur dichloride", "ClSSCl"},
        {"phosphorus trichloride", "ClP(Cl)Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
