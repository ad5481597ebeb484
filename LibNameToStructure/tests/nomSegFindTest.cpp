// Walks of a token list and the checks of which locants belong to a token.
#include "ChemNameException.h"
#include "nomTestKit.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list of hand-made nodes: "name:type:subtype" items, a leading space for a space before.
struct HandList {
    explicit HandList(std::initializer_list<std::tuple<const char*, nomTokenType, nomTokenSubtype>> items)
    {
        for (const auto& [name, type, subtype] : items) {
            std::string text = name;
            auto* node = new LigandNode(text[0] == ' ' ? text.substr(1) : text, type, subtype);
            if (text[0] == ' ')
                node->delimBefore = ' ';
            else if (list.first)
                node->delimBefore = '-';
            list.Append(node);
        }
    }
    LigandNode* operator[](int i) const
    {
        LigandNode* n = list.first;
        while (i-- > 0 && n)
            n = n->next;
        return n;
    }
    TempSegment list;
};

TEST(nomSegFindTest, RootsBeforeAndAfterANode)
{
    HandList h({{"prop", kTypeRoot, kSubAlkane},
                {"di", kTypePrefix, kSubPermult},
                {"2", kTypeOrdinal, kSubOrdinal},
                {"chloro", kTypePrefix, kSubPrefix},
                {"x", kTypeUnknown, kSubUnknown},
                {" acid", kTypeAcid, kSubAcid},
                {"benzene", kTypeRoot, kSubTrivial}});
    EXPECT_EQ(Segment::FindPrevRoot(h[0]), nullptr);  // the first node
    EXPECT_EQ(Segment::FindPrevRoot(h[2]), h[0]);  // a multiplying prefix is passed over
    EXPECT_EQ(Segment::FindPrevRoot(h[4]), nullptr);  // a plain prefix stops the walk
    EXPECT_EQ(Segment::FindNextRoot(h[3], false, true), h[6]);
    EXPECT_EQ(Segment::FindNextRoot(h[3], true, true), nullptr);  // a space on the way
    EXPECT_EQ(Segment::FindNextAcid(h[2]), h[5]);
    EXPECT_EQ(Segment::FindNextAcid(h[5]), nullptr);
    EXPECT_EQ(Segment::CountTypedChunks(h[0], kTypePrefix), 2);
    EXPECT_EQ(Segment::FindNextAfterDelim(h[0], ' '), h[5]);
    EXPECT_EQ(Segment::FindPrevBeforeDelim(h[6], ' '), h[4]);
    EXPECT_EQ(Segment::FindPrevBeforeDelim(h[6], 'a'), nullptr);  // only the first node has it
    EXPECT_TRUE(Segment::IsBetween(h[0], h[1], h[6]));
    EXPECT_FALSE(Segment::IsBetween(h[0], h[3], h[3]));
    EXPECT_FALSE(Segment::IsBetween(h[0], h[1], h[1]));
    EXPECT_TRUE(h.list.IsAllPrefixes(nullptr));
    EXPECT_FALSE(h.list.IsAllPrefixes(h[1]));
    EXPECT_EQ(h.list.NumNodes(), 7);

    HandList e(
        {{"ethyl", kTypeRoot, kSubAlkane}, {"ester", kTypeEster, kSubUnknown}, {"x", kTypeUnknown, kSubUnknown}});
    EXPECT_EQ(Segment::FindPrevRoot(e[2]), nullptr);
    EXPECT_EQ(Segment::FindPrevRootOrInfixOrPermult(e[2]), e[0]);  // esters do not stop it

    HandList salt({{"x", kTypeUnknown, kSubUnknown}, {"hydrochloride", kTypeRoot, kSubHydrochloride}});
    EXPECT_EQ(Segment::FindNextRoot(salt[0], false, false), nullptr);
    EXPECT_EQ(Segment::FindNextRoot(salt[0], false, true), salt[1]);
}

TEST(nomSegFindTest, NonOrdinalsAroundLocants)
{
    HandList h({{"prop", kTypeRoot, kSubAlkane},
                {"ii", kTypeRoman, kSubUnknown},
                {"2", kTypeOrdinal, kSubOrdinal},
                {"3", kTypeOrdinal, kSubOrdinal},
                {"chloro", kTypePrefix, kSubPrefix}});
    EXPECT_EQ(Segment::FindPriorNonOrdinal(h[4], false), h[1]);  // a roman numeral ends this walk
    EXPECT_EQ(Segment::FindNextNonOrdinal(h[0], false), h[4]);  // but not this one
    EXPECT_EQ(Segment::CountPrevOrdinals(h[4], false, false), 2);
    EXPECT_EQ(Segment::CountNextOrdinals(h[1], false), 2);
}

TEST(nomSegFindTest, StartOfTheNextGroupAndTheLastRoot)
{
    HandList h({{"chloro", kTypePrefix, kSubPrefix},
                {"bromo", kTypePrefix, kSubPrefix},
                {"2", kTypeOrdinal, kSubOrdinal},
                {"methyl", kTypePrefix, kSubPrefix},
                {"prop", kTypeRoot, kSubAlkane}});
    EXPECT_EQ(Segment::FindStartOfNextRoot(h[0]), h[1]);
    // The last group's prefix has no group after it: the walk has no parent to give.
    EXPECT_EQ(Segment::FindLastRoot(h[3]), nullptr);

    // The next group starts at its first locant, after the suffixes of the current one.
    HandList g({{"chloro", kTypePrefix, kSubPrefix},
                {"prop", kTypeRoot, kSubAlkane},
                {"ol", kTypeSuffix, kSubOlsuffix},
                {"2", kTypeOrdinal, kSubOrdinal},
                {"3", kTypeOrdinal, kSubOrdinal},
                {"bromo", kTypePrefix, kSubPrefix},
                {"eth", kTypeRoot, kSubAlkane}});
    EXPECT_EQ(Segment::FindStartOfNextRoot(g[0]), g[3]);
    EXPECT_EQ(Segment::FindStartOfNextRoot(g[5]), nullptr);
    EXPECT_EQ(Segment::FindNextSuffix(g[0]), nullptr);  // the next parent is no suffix

    // A candidate that carries a stashed "yl" suffix is kept; at the end it is the answer.
    HandList yl({{"prop", kTypeRoot, kSubAlkane}});
    yl[0]->stashedSuffixes = new LigandNode("yl", kTypeSuffix, kSubYl);
    EXPECT_EQ(Segment::FindLastRoot(yl[0]), yl[0]);
    EXPECT_TRUE(yl[0]->HasAttachOut());

    // A root with an attach-out is kept; the next root without one is the parent.
    HandList chain({{"meth", kTypeRoot, kSubAlkane}, {"eth", kTypeRoot, kSubAlkane}});
    chain[0]->attachOut.AddAttachment(0, 1, false);
    EXPECT_EQ(Segment::FindLastRoot(chain[0]), chain[1]);
}

class nomOrdinalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }
    LigandNode* Word(const char* text) { return new LigandNode(*engine.lexicon.LookForFirstLigand(text)); }
    nomManager engine;
};

TEST_F(nomOrdinalTest, LocantsBeforeATokenThatTheTargetKnows)
{
    HandList h({{"2", kTypeOrdinal, kSubOrdinal}, {"chloro", kTypePrefix, kSubPrefix}});
    LigandNode* prop = Word("prop");
    h.list.Append(prop);
    EXPECT_EQ(Segment::CheckPrevOrdinal(h[1], *prop, 1, false), h[0]);
    EXPECT_TRUE(Segment::CheckPrevOrdinals(0, nullptr, *prop, 1));
    EXPECT_EQ(h.list.FindPrevOrdinal(h[1], prop, 1), h[0]);
    EXPECT_EQ(h.list.FindPrevOrdinal(h[2], prop, 1), nullptr);  // a prefix stands between

    // A one-letter locant glued to the next word is never taken.
    HandList glued({{"n", kTypeUnknown, kSubUnknown}, {"methyl", kTypePrefix, kSubPrefix}});
    glued[0]->delimAfter = 'a';
    auto amine = std::make_unique<nomToken>("x", kTypeRoot, kSubRoot);
    amine->mol.AddAtom(vrMolecule::MakeAtom(7, 0, 0, 0));
    amine->mol.Modified();
    amine->AddLocant("n", 0);
    EXPECT_EQ(Segment::CheckPrevOrdinal(glued[1], *amine, 1, false), nullptr);
    glued[0]->delimAfter = '-';
    EXPECT_EQ(Segment::CheckPrevOrdinal(glued[1], *amine, 1, false), glued[0]);
}

TEST_F(nomOrdinalTest, MinimumLocantsOfAMultipliedGroup)
{
    // "123" before "tri": one run of digits splits into three locants.
    HandList h({{"123", kTypeUnknown, kSubUnknown}, {"tri", kTypePrefix, kSubPrefix}});
    h[1]->value = 3;
    LigandNode* prop = Word("prop");
    h.list.Append(prop);
    EXPECT_TRUE(h.list.ConfirmMinimumOrdinals(h[1], *prop, 2, true));
    EXPECT_EQ(nomkit::Names(h.list), "1|2|3|tri|prop");

    HandList none({{"di", kTypePrefix, kSubPrefix}});
    none[0]->value = 2;
    EXPECT_FALSE(none.list.ConfirmMinimumOrdinals(none[0], *prop, 2, true));

    HandList shortRun({{"2", kTypeOrdinal, kSubOrdinal}, {"tri", kTypePrefix, kSubPrefix}});
    shortRun[1]->value = 3;
    try {
        shortRun.list.ConfirmMinimumOrdinals(shortRun[1], *prop, 2, true);
        ADD_FAILURE() << "no error";
    } catch (const ChemNameException& e) {
        EXPECT_EQ(e.code, 0);
        EXPECT_STREQ(e.what(), "Not enough locants (expected 3): 2-");
    }
    EXPECT_FALSE(shortRun.list.ConfirmMinimumOrdinals(shortRun[1], *prop, 2, false));
}

TEST_F(nomOrdinalTest, GroupsAndValencesBeforeAToken)
{
    // "dimethyl...": a methyl with one attach point, doubled by its prefix.
    HandList h({{"di", kTypePrefix, kSubPrefix}});
    h[0]->value = 2;
    LigandNode* meth = Word("meth");
    meth->attachOut.AddAttachment(0, 1, false);
    h.list.Append(meth);
    LigandNode* prop = Word("prop");
    h.list.Append(prop);
    int groups = 0;
    int valences = 0;
    int charge = 0;
    h.list.CountPrevRoots(prop, groups, valences, &charge, false, nullptr, false);
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(valences, 2);
    EXPECT_EQ(charge, 0);
    // A space before the token and no stop node: nothing is added.
    prop->delimBefore = ' ';
    h.list.CountPrevRoots(prop, groups, valences, &charge, false, nullptr, false);
    EXPECT_EQ(groups, 2);
}

}  // namespace
