// Tokens, list nodes, token lists and the engine's errors.
#include "ChemNameException.h"
#include "nomTestKit.h"
#include "vrBond.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

namespace {

TEST(ChemNameExceptionTest, MessagesJoinCodeTextAndDetail)
{
    struct Case {
        int code;
        const char* expected;
    };
    const Case plain[] = {
        {19, "Stopword found: tris"},
        {0, "Parse error: tris"},
        {18, "Generic structure families cannot be depicted: tris"},
        {20, "failure"},
        {25, "Program error"},
        {-1, "Program error"},
    };
    for (const Case& c : plain)
        EXPECT_EQ(ChemNameException("tris", c.code).ErrMsg(), c.expected) << c.code;
    const Case verbose[] = {
        {2, "No such locant: 4a"},
        {4, "Invalid pericyclic system: 4a"},
        {5, "Program error"},
    };
    for (const Case& c : verbose)
        EXPECT_EQ(ChemNameExceptionVerbose("4a", c.code).ErrMsg(), c.expected) << c.code;
}

TEST(nomTokenTest, TypeAndSubtypeTextsFindTheirCodes)
{
    EXPECT_EQ(nomToken::StringToTokenType("ROOT"), kTypeRoot);
    EXPECT_EQ(nomToken::StringToTokenType("ro"), kTypeRoot);
    EXPECT_EQ(nomToken::StringToTokenType("r"), kTypeUnknown);  // one letter is too short
    EXPECT_EQ(nomToken::StringToTokenType("kTypeNotHandled"), kTypeUnknown);
    EXPECT_EQ(nomToken::StringToTokenType("STOP"), kTypeStopword);
    EXPECT_EQ(nomToken::StringToTokenType("s"), kTypeUnknown);  // "stopword" is the first s-entry
    EXPECT_EQ(nomToken::StringToTokenType("typo"), kTypeTypo);
    EXPECT_EQ(nomToken::StringToTokenSubtype("namedcharge+h"), kSubNamedchargePlusH);
    EXPECT_EQ(nomToken::StringToTokenSubtype("ent"), kSubEnt);
    EXPECT_EQ(nomTokenTypeNames().size(), 77u);
    EXPECT_EQ(nomTokenSubtypeNames().size(), 151u);
}

TEST(nomTokenTest, PrimeMarksOfLocants)
{
    struct Case {
        const char* text;
        const char* unprimed;
        int primes;
    };
    const Case cases[] = {
        {"2''", "2", 2}, {"2'a'", "2", 1}, {"2'a", "2a", 1}, {"3''a'", "3", 2}, {"4", "4", 0},
    };
    for (const Case& c : cases) {
        const nomToken t(c.text, kTypeOrdinal, kSubOrdinal);
        EXPECT_EQ(t.UnPrime(), c.unprimed) << c.text;
        EXPECT_EQ(t.NumPrimes(), c.primes) << c.text;
    }
    nomToken target("ring", kTypeRoot, kSubRoot);
    target.locants = {{"2'", 0}, {"2''", 1}};
    const nomToken primed("2'''", kTypeOrdinal, kSubOrdinal);
    EXPECT_EQ(primed.UnPrimePartial(1, &target), "2");  // three primes removed as one run of j + 1 = 3
    EXPECT_EQ(primed.UnPrimePartial(1, nullptr), "2");
    const nomToken plain("2'", kTypeOrdinal, kSubOrdinal);
    EXPECT_EQ(plain.UnPrimePartial(1, &target), "2");
    nomToken other("ring", kTypeRoot, kSubRoot);
    EXPECT_EQ(primed.UnPrimePartial(1, &other), "2");  // the target has no primed locant
}

TEST(nomTokenTest, IsMetalForSingleChargedAtomAndNeverForOtherTypes)
{
    nomToken cation("x", kTypeRoot, kSubRoot);
    cation.mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    cation.mol.GetAtom(0)->SetCharge(1);
    EXPECT_TRUE(cation.IsMetal());
    nomToken suffix("x", kTypeSuffix, kSubMetal);
    EXPECT_FALSE(suffix.IsMetal());
    nomToken alkane("x", kTypeRoot, kSubAlkane);
    EXPECT_FALSE(alkane.IsMetal());
}

class SegmentTest : public ::testing::Test {
protected:
    ~SegmentTest() override { list.DeleteAll(); }

    LigandNode* Add(const std::string& name, nomTokenType type = kTypeUnknown, char delimBefore = 'a')
    {
        auto* node = new LigandNode(name, type, kSubUnknown);
        node->delimBefore = delimBefore;
        list.Append(node);
        return node;
    }

    Segment list;
};

TEST_F(SegmentTest, DeletingANodeHandsItsDelimiterOn)
{
    struct Case {
        nomTokenType deletedType;
        char deletedBefore;
        char nextBefore;
        bool hyphenRule;
        char expected;
    };
    const Case cases[] = {
        {kTypeOrdinal, 'a', 'a', true, '-'},     {kTypeOrdinal, ',', '(', true, '-'},
        {kTypeHydrolocant, 'a', 'a', true, '-'}, {kTypeRoot, 'a', 'a', true, 'a'},
        {kTypeRoot, ' ', 'a', false, ' '},       {kTypeOrdinal, ' ', 'a', true, ' '},
        {kTypeOrdinal, 'a', ' ', true, ' '},     {kTypeOrdinal, 'a', 'a', false, 'a'},
    };
    for (const Case& c : cases) {
        list.DeleteAll();
        LigandNode* deleted = Add("2", c.deletedType, c.deletedBefore);
        LigandNode* next = Add("meth", kTypeRoot, c.nextBefore);
        list.DeleteNode(deleted, c.hyphenRule);
        EXPECT_EQ(list.first, next);
        EXPECT_EQ(next->prev, nullptr);
        EXPECT_EQ(next->delimBefore, c.expected) << c.deletedType << " '" << c.deletedBefore << "'";
        EXPECT_TRUE(list.changed);
    }
}

TEST_F(SegmentTest, SplitTakesTheNodesBehindTheGivenOne)
{
    LigandNode* a = Add("a");
    Add("b");
    Add("c");
    Segment tail = list.SplitSegment(a);
    EXPECT_EQ(nomkit::Names(tail), "b|c");
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(tail.first->prev, nullptr);
    EXPECT_FALSE(tail.changed);
    Segment all = list.SplitSegment(nullptr);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nomkit::Names(all), "a");
    list.AppendSegment(all);
    list.AppendSegment(tail);
    EXPECT_EQ(nomkit::Names(list), "a|b|c");
    EXPECT_EQ(list.LastChunkOf()->owner, &list);
}

TEST_F(SegmentTest, PrependPutsTheOtherListFirstWithItsStereo)
{
    Add("b");
    list.stereo.emplace_back("R", 2, "2");
    Segment other;
    other.Append(new LigandNode("a", kTypeUnknown, kSubUnknown));
    other.stereo.emplace_back("S", 3, "3");
    list.PrependSegment(other);
    EXPECT_EQ(nomkit::Names(list), "a|b");
    ASSERT_EQ(list.stereo.size(), 2u);
    EXPECT_EQ(list.stereo[0].descriptor, "S");
    EXPECT_EQ(list.stereo[1].descriptor, "R");
    EXPECT_TRUE(other.IsEmpty());
}

TEST_F(SegmentTest, CopyOfMakesIndependentNodesWhileCopiesShareThem)
{
    Add("a");
    Add("b");
    Segment shallow(list);
    EXPECT_EQ(shallow.first, list.first);
    Segment deep;
    deep.CopyOf(list);
    EXPECT_NE(deep.first, list.first);
    EXPECT_EQ(nomkit::Names(deep), "a|b");
    deep.DeleteAll();
    EXPECT_EQ(nomkit::Names(list), "a|b");
}

TEST_F(SegmentTest, CircularLinkIsCutAndReported)
{
    LigandNode* a = Add("a");
    a->next = a;
    try {
        list.LastChunkOf();
        FAIL() << "no error";
    } catch (const ChemNameExceptionVerbose& e) {
        EXPECT_EQ(e.ErrMsg(), "Program error: Circular segment");
    }
    EXPECT_EQ(a->next, nullptr);
}

TEST_F(SegmentTest, CountMulticycleAtomsAddsMainAndSecondaryBridges)
{
    auto build = [this](int rings, std::initializer_list<const char*> numbers) {
        list.DeleteAll();
        LigandNode* cyclo = Add("tricyclo", kTypeCyclo);
        cyclo->value = rings;
        for (const char* n : numbers)
            Add(n);
        return cyclo;
    };
    EXPECT_EQ(list.CountMulticycleAtoms(build(3, {"5", "2", "1", "0", "2", "6"})), 10);
    EXPECT_EQ(list.CountMulticycleAtoms(build(2, {"2", "2", "1"})), 7);
    EXPECT_EQ(list.CountMulticycleAtoms(build(3, {"5", "2", "1", "0", "2"})), 0);
    EXPECT_EQ(list.CountMulticycleAtoms(build(2, {"2", "x", "1"})), 0);
    EXPECT_EQ(list.CountMulticycleAtoms(build(1, {"2", "2", "1"})), 0);
}

TEST_F(SegmentTest, MultiplyingPrefixFoldsIntoTheNextNodeOnlyOnce)
{
    LigandNode* di = Add("di", kTypePrefix);
    di->subtype = kSubPrefix;
    di->value = 2;
    LigandNode* methyl = Add("methyl", kTypeRoot);
    EXPECT_TRUE(list.MaybeExpandOnePrefix(methyl, true));
    EXPECT_EQ(methyl->multiplier, 2);
    EXPECT_EQ(methyl->name, "dimethyl");
    EXPECT_EQ(nomkit::Names(list), "dimethyl");

    LigandNode* tri = new LigandNode("tri", kTypePrefix, kSubPrefix);
    tri->value = 3;
    list.InsertNodeBefore(tri, methyl);
    EXPECT_FALSE(list.MaybeExpandOnePrefix(methyl, true));  // already multiplied
    methyl->multiplier = 1;
    methyl->explicitMultiplier = true;
    EXPECT_FALSE(list.MaybeExpandOnePrefix(methyl, true));
    EXPECT_EQ(nomkit::Names(list), "tri|dimethyl");
}

TEST_F(SegmentTest, ReplacingANodeTakesTheNextReadingOrMakesItUnknown)
{
    Lexicon lexicon;
    nomkit::AddToken(lexicon, "yl", kTypeSuffix, kSubYl);
    nomToken* root = nomkit::AddToken(lexicon, "yl", kTypeRoot, kSubRoot);
    root->mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    list.lexicon = &lexicon;
    Add("2");
    LigandNode* suffix = new LigandNode(*lexicon.LookForFirstLigand("yl"));
    suffix->multiplier = 3;
    suffix->delimBefore = ',';
    suffix->preferredAttach = 0;
    list.Append(suffix);
    LigandNode* replaced = list.ReplaceWithNextLexName(suffix);
    ASSERT_NE(replaced, suffix);
    EXPECT_EQ(replaced->type, kTypeRoot);
    EXPECT_EQ(replaced->mol.GetNA(), 1);
    EXPECT_EQ(replaced->multiplier, 3);
    EXPECT_EQ(replaced->delimBefore, ',');
    EXPECT_EQ(replaced->preferredAttach, 0);
    EXPECT_EQ(nomkit::Names(list), "2|yl");
    EXPECT_EQ(list.first->next, replaced);
    // Below the lowest reading the node stays and becomes unknown.
    LigandNode* last = list.ReplaceWithNextLexName(replaced);
    EXPECT_EQ(last, replaced);
    EXPECT_EQ(last->type, kTypeUnknown);
    EXPECT_EQ(last->subtype, kSubUnknown);
}

TEST(LigandNodeTest, CopiesStashedListsDeeplyAndCountsStashedSuffixes)
{
    LigandNode node("meth", kTypeRoot, kSubAlkane);
    node.attachOut.AddAttachment(0, 1, false);
    auto* yl = new LigandNode("ylidene", kTypeSuffix, kSubYl);
    yl->value = 2;
    node.stashedSuffixes = yl;
    EXPECT_EQ(node.TotalAttachOut(), 3);
    EXPECT_EQ(node.HighestAttachOutOrder(), 2);
    EXPECT_EQ(node.FirstAttachOutOrder(), 1);
    LigandNode copy(node);
    ASSERT_NE(copy.stashedSuffixes, nullptr);
    EXPECT_NE(copy.stashedSuffixes, yl);
    EXPECT_EQ(copy.stashedSuffixes->name, "ylidene");
    EXPECT_EQ(copy.next, nullptr);
}

TEST(BondOrderMapTest, EraseRemovesTheFirstPairOfTheAtom)
{
    BondOrderMap map;
    map.AddAttachment(3, 1, false);
    map.AddAttachment(3, 2, false);
    map.AddAttachment(1, 1, true);
    EXPECT_EQ(map.front().first, 1);
    EXPECT_FALSE(map.Erase(-1));
    EXPECT_TRUE(map.Erase(3));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[1].second, 2);
    EXPECT_FALSE(map.Erase(7));
}

TEST(ParseDriverTest, SharedArithmetic)
{
    EXPECT_EQ(LCM(4, 6), 12);
    EXPECT_EQ(LCM(0, 5), 0);
    EXPECT_EQ(LCM(3, 3), 3);
    vrSet set;
    set.SetMem(1);
    set.SetMem(3);
    set.SetMem(5);
    AdjustSetForDeletedMember(set, 3);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_TRUE(set.IsMem(1));
    EXPECT_TRUE(set.IsMem(4));
}

TEST(ParseDriverTest, LayoutGivesAChainBondsOfTheEngineLength)
{
    vrInstallCoreServices();
    vrMolecule chain;
    for (int i = 0; i < 3; ++i)
        chain.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    chain.AddBond(vrMolecule::MakeBond(0, 1, vrBondCodes::Single));
    chain.AddBond(vrMolecule::MakeBond(1, 2, vrBondCodes::Single));
    chain.Modified();
    ASSERT_TRUE(InvokeSdg(chain, -1, -1, -1, -1, false));
    for (int b = 0; b < 2; ++b) {
        const vrPoint3D& p = chain.GetAtom(chain.GetBond(b)->GetAtom1())->GetPos();
        const vrPoint3D& q = chain.GetAtom(chain.GetBond(b)->GetAtom2())->GetPos();
        EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y), 1.4, 1e-6) << b;
    }
}

}  // namespace
