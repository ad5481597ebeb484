// Single passes on token lists made by hand: chunk fusion, unknown words, chain stems, rings,
// components joined by a conjunction, and the open ends left after the passes.
#include "ChemNameException.h"
#include "nomTestKit.h"
#include "qkPeriodicTable.h"
#include "vrBond.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using nomkit::AddToken;
using nomkit::Names;

// The least a hand-made token needs: its text and the two codes the passes choose by. A number
// value, a multiplier, atoms or attachment points are set afterwards through the pointer that Add
// returns.
struct Word {
    const char* name;
    nomTokenType type;
    nomTokenSubtype subtype;
};

// Googletest makes a new fixture object for each test, so lexicon entries added in one test are
// not there in the next. The lists are locals of the test bodies and hold a pointer to the
// fixture's lexicon, which outlives them.
class PassTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The element table is reached through a static
    // pointer shared by the whole test program, so the defaults are loaded only while it has at
    // most one entry.
    static void SetUpTestSuite()
    {
        vrInstallCoreServices();
        // Element symbols in unknown words are read from the program's element table.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().size() <= 1)
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }

    // Returns the node that is now in the list, not a copy, so a test can go on setting its fields
    // and look at it again after a pass has run. The tests do not delete nodes themselves.
    LigandNode* Add(TempSegment& list, const Word& w)
    {
        auto* node = new LigandNode(w.name, w.type, w.subtype);
        list.Append(node);
        return node;
    }

    // Appends behind whatever the list already holds, so Fill and Add can be mixed as long as the
    // calls follow the order of the words in the name.
    void Fill(TempSegment& list, std::initializer_list<Word> words)
    {
        for (const Word& w : words)
            Add(list, w);
    }

    // A token of the given elements in a row, joined by bonds of the given order, numbered from 1,
    // the last atom also "omega".
    static void MakeChain(nomToken& t, std::initializer_list<int> elements, int order = 1)
    {
        // The token's molecule has to be empty on entry, because the loops below start at atom 0
        // and run over the atoms present, not just the ones added here.
        for (int e : elements)
            t.mol.AddAtom(vrMolecule::MakeAtom(e, 0.0, 0.0, 0.0));
        // Stopping at i + 1 leaves a single atom without bonds; n atoms get n - 1 bonds.
        for (int i = 0; i + 1 < t.mol.GetNA(); ++i)
            t.CreateBond(i, i + 1, static_cast<short>(order), false);
        for (int i = 0; i < t.mol.GetNA(); ++i) {
            // Locants run one ahead of the atom indexes: three atoms 0, 1 and 2 get "1", "2" and
            // "3". The expected atom numbers in the tests below depend on this shift.
            t.AddLocant(std::to_string(i + 1), i);
            t.rootAtoms.SetMem(i);
        }
        t.AssignOmegaLocants(t.mol.GetNA() - 1);
    }

    static int Element(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetElement(); }

    Lexicon lexicon;
};

TEST_F(PassTest, UnknownWordsPassOnlyAsVocabularyElementsOrFusionLetters)
{
    struct Case {
        const char* word;
        bool accepted;
    };
    // Letter runs pass when they climb one step at a time, also when they start over from the
    // beginning as in "aba" and "abcab". A skipped letter ("abd") or a doubled one ("aab", "abaa")
    // is refused. "alphaxy" and "alphaxyz" mark a limit: two odd letters after the known word
    // pass, three do not.
    const Case cases[] = {
        {"abc", true},     {"bcd", true},       {"aba", true},    {"abcab", true}, {"abd", false},
        {"aab", false},    {"abaa", false},     {"cl2", true},    {"c3'", true},   {"endo", true},
        {"alphaxy", true}, {"alphaxyz", false}, {"xyzzy", false}, {"xy", true},    {"2abq", true},
    };
    for (const Case& c : cases) {
        TempSegment list(&lexicon);
        Fill(list, {{c.word, kTypeUnknown, kSubUnknown}, {"hex", kTypeRoot, kSubAlkane}});
        if (c.accepted) {
            EXPECT_NO_THROW(list.FindLongUnknowns()) << c.word;
            // Accepted words must skip the block below, which counts a normal return as a failure.
            continue;
        }
        // The exception is caught by hand, not with EXPECT_THROW, because its message has to name
        // the offending word.
        try {
            list.FindLongUnknowns();
            ADD_FAILURE() << c.word;
        } catch (const ChemNameException& e) {
            EXPECT_EQ(e.ErrMsg(), std::string("Parse error: Long unknown: ") + c.word);
        }
    }
}

TEST_F(PassTest, UnknownWordsAfterAStandaloneOlAndInExactNamesAreLeft)
{
    TempSegment afterOl(&lexicon);
    Fill(afterOl,
         {{"hex", kTypeRoot, kSubAlkane}, {"ol", kTypeSuffix, kSubOlsuffix}, {"xyzzy", kTypeUnknown, kSubUnknown}});
    // The space before "ol" makes it a word of its own, as in "hex ol", and that is the condition
    // under which the unknown word after it is tolerated.
    afterOl.first->next->delimBefore = ' ';
    EXPECT_NO_THROW(afterOl.FindLongUnknowns());

    // A key made of "exact-" and the name tells the pass that the whole name is known as it
    // stands, so the same word that is refused before "hex" passes here.
    AddToken(lexicon, "exact-xyzzy", kTypeRoot, kSubRoot);
    TempSegment exact(&lexicon);
    Fill(exact, {{"xyzzy", kTypeUnknown, kSubUnknown}});
    EXPECT_NO_THROW(exact.FindLongUnknowns());

    // The exact entry is still in the lexicon, but this list reads "xyzzy salts" and is not
    // covered by it. The salt word also changes the error: the message speaks of a structure
    // family and quotes the whole list.
    TempSegment family(&lexicon);
    Fill(family, {{"xyzzy", kTypeUnknown, kSubUnknown}, {"salts", kTypeSalt, kSubUnknown}});
    try {
        family.FindLongUnknowns();
        ADD_FAILURE();
    } catch (const ChemNameException& e) {
        EXPECT_EQ(e.ErrMsg(), "Generic structure families cannot be depicted: xyzzy salts");
    }
}

TEST_F(PassTest, FusionJoinsTheLongestBuildableRunAndSettlesIt)
{
    // "abcdef" and "mnop" are entered twice. The buildable entry lets pieces be joined to that
    // text; the root entry supplies the type and subtype that the joined token settles on, which
    // the checks on six and elided read back.
    AddToken(lexicon, "abcdef", kTypeBuildable, kSubUnknown);
    AddToken(lexicon, "abcdef", kTypeRoot, kSubRoot);
    AddToken(lexicon, "abcdefg", kTypeBuildable, kSubUnknown);
    AddToken(lexicon, "mnop", kTypeBuildable, kSubUnknown);
    AddToken(lexicon, "mnop", kTypeRoot, kSubTrivial);

    TempSegment six(&lexicon);
    for (const char* piece : {"a", "b", "c", "d", "e", "f"})
        Add(six, {piece, kTypeUnknown, kSubUnknown});
    six.FuseMultiChunks();
    EXPECT_EQ(Names(six), "abcdef");
    EXPECT_EQ(six.first->type, kTypeRoot);

    // Seven pieces: the seventh is never appended, so only the first six join.
    TempSegment seven(&lexicon);
    for (const char* piece : {"a", "b", "c", "d", "e", "f", "g"})
        Add(seven, {piece, kTypeUnknown, kSubUnknown});
    seven.FuseMultiChunks();
    EXPECT_EQ(Names(seven), "abcdef|g");

    // A final "e" after vowel and consonant is dropped when the shorter text is the word.
    TempSegment elided(&lexicon);
    // The pieces join to "mnope", which has no entry. Without its last letter it is "mnop", and
    // the token takes that spelling and the subtype of that entry.
    Fill(elided, {{"mn", kTypeUnknown, kSubUnknown}, {"ope", kTypeUnknown, kSubUnknown}});
    elided.FuseMultiChunks();
    EXPECT_EQ(Names(elided), "mnop");
    EXPECT_EQ(elided.first->subtype, kSubTrivial);

    // Joining stops before a hydro locant.
    TempSegment hydro(&lexicon);
    // Here "mn" and "op" would make the known word "mnop" if the locant between them were passed
    // over, so three unchanged tokens show that it is a real barrier.
    Fill(hydro,
         {{"mn", kTypeUnknown, kSubUnknown}, {"2h", kTypeHydrolocant, kSubUnknown}, {"op", kTypeUnknown, kSubUnknown}});
    hydro.FuseMultiChunks();
    EXPECT_EQ(Names(hydro), "mn|2h|op");

    // "d" and "l" join although this test enters no word "dl". The order matters: "l" followed by
    // "d" stays two tokens.
    TempSegment dl(&lexicon);
    Fill(dl, {{"d", kTypeUnknown, kSubUnknown}, {"l", kTypeUnknown, kSubUnknown}});
    dl.FuseMultiChunks();
    EXPECT_EQ(Names(dl), "dl");
    TempSegment ld(&lexicon);
    Fill(ld, {{"l", kTypeUnknown, kSubUnknown}, {"d", kTypeUnknown, kSubUnknown}});
    ld.FuseMultiChunks();
    EXPECT_EQ(Names(ld), "l|d");
}

TEST_F(PassTest, TwoComponentsFollowedByTwoNumbersLookLikeARatio)
{
    // Puts two components in front of the given tail and asks about those two nodes. The answer is
    // a plain bool, so nothing refers to the list once the lambda has returned.
    auto ratio = [this](std::initializer_list<Word> tail) {
        TempSegment list(&lexicon);
        Fill(list, {{"a", kTypeRoot, kSubRoot}, {"b", kTypeRoot, kSubRoot}});
        for (const Word& w : tail)
            Add(list, w);
        return Segment::LooksLikeRatio(list.first, list.first->next);
    };
    // One number for each of the two components, as in "a b 1 2". A salt word may follow the
    // numbers without changing the answer.
    EXPECT_TRUE(ratio({{"1", kTypeUnknown, kSubUnknown}, {"2", kTypeUnknown, kSubUnknown}}));
    EXPECT_TRUE(
        ratio({{"1", kTypeUnknown, kSubUnknown}, {"2", kTypeUnknown, kSubUnknown}, {"salt", kTypeSalt, kSubUnknown}}));
    // Three numbers do not match two components, and in the next case "x" is no number, so neither
    // tail is a ratio.
    EXPECT_FALSE(
        ratio({{"1", kTypeUnknown, kSubUnknown}, {"2", kTypeUnknown, kSubUnknown}, {"3", kTypeUnknown, kSubUnknown}}));
    EXPECT_FALSE(ratio({{"1", kTypeUnknown, kSubUnknown}, {"x", kTypeUnknown, kSubUnknown}}));
}

TEST_F(PassTest, FullyParsedMeansOneFinishedToken)
{
    struct Case {
        nomTokenType type;
        nomTokenSubtype subtype;
        int multiplier;
        bool expected;
    };
    // Being a lone root is not enough. A multiplier of 2 still has to be used up, and diacid,
    // polyacid and oxime roots count as unfinished, while an amino acid passes even as a suffix.
    const Case cases[] = {
        {kTypeRoot, kSubRoot, 1, true},        {kTypeInfix, kSubInfix, 1, true},    {kTypeRoot, kSubRoot, 2, false},
        {kTypeRoot, kSubDiacid, 1, false},     {kTypeRoot, kSubPolyacid, 1, false}, {kTypeRoot, kSubOxime, 1, false},
        {kTypeSuffix, kSubAminoacid, 1, true}, {kTypePrefix, kSubPrefix, 1, false},
    };
    for (const Case& c : cases) {
        TempSegment list(&lexicon);
        Add(list, {"x", c.type, c.subtype})->multiplier = c.multiplier;
        EXPECT_EQ(list.IsFullyParsed(), c.expected) << c.type << "/" << c.subtype << " x" << c.multiplier;
    }
    TempSegment two(&lexicon);
    Fill(two, {{"x", kTypeRoot, kSubRoot}, {"y", kTypeRoot, kSubRoot}});
    EXPECT_FALSE(two.IsFullyParsed());
    // An empty list is not fully parsed, so a true answer also means that there is a first token
    // to take the structure from.
    EXPECT_FALSE(TempSegment(&lexicon).IsFullyParsed());
}

TEST_F(PassTest, ComponentsJoinedByAConjunctionBecomeOneTokenCountedByTheirRatios)
{
    // Both components are single atoms without bonds, so the atom count of the joined token tells
    // how many copies went into it.
    auto build = [this](TempSegment& list) {
        Add(list, {"carbon", kTypeRoot, kSubRoot})->mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
        Add(list, {"and", kTypeConjunction, kSubUnknown});
        Add(list, {"neon", kTypeRoot, kSubRoot})->mol.AddAtom(vrMolecule::MakeAtom(10, 0, 0, 0));
    };
    TempSegment plain(&lexicon);
    build(plain);
    // With no ratios given, each component goes in once: one carbon and one neon make two atoms.
    // The conjunction word stays in the joined name.
    plain.ConsolidateAndedChunks({});
    ASSERT_EQ(Names(plain), "carbon and neon");
    EXPECT_EQ(plain.first->mol.GetNA(), 2);

    // The first component counts as often as the last ratio says.
    TempSegment counted(&lexicon);
    build(counted);
    // The ratio 3 applies to the carbon, so three carbons and one neon give four atoms.
    counted.ConsolidateAndedChunks({3});
    ASSERT_EQ(counted.Count(), 1);
    EXPECT_EQ(counted.first->mol.GetNA(), 4);

    // Without a conjunction there is nothing to join, and the tokens must come out untouched.
    TempSegment none(&lexicon);
    Fill(none, {{"x", kTypeRoot, kSubRoot}, {"y", kTypePrefix, kSubPrefix}});
    none.ConsolidateAndedChunks({});
    EXPECT_EQ(Names(none), "x|y");
}

TEST_F(PassTest, LoneNonmetalsBecomeTheirMoleculesAndOpenEndsRadicals)
{
    // The order is compared only where two atoms are expected; the 0 in the carbon row stands for
    // no bond at all.
    struct Case {
        int element;
        int atoms;
        int order;
    };
    // Halogen, oxygen and nitrogen pair up with bonds of their free valence; carbon is not doubled.
    const Case cases[] = {{17, 2, 1}, {8, 2, 2}, {7, 2, 3}, {6, 1, 0}};
    for (const Case& c : cases) {
        TempSegment list(&lexicon);
        LigandNode* t = Add(list, {"x", kTypeRoot, kSubNonmetal});
        t->mol.AddAtom(vrMolecule::MakeAtom(c.element, 0, 0, 0));
        list.MarkLeftoverRadicals();
        // This has to stop the test on a mismatch, since the checks after it read bond 0, which
        // exists only if the atom was doubled.
        ASSERT_EQ(t->mol.GetNA(), c.atoms) << c.element;
        if (c.atoms == 2)
            EXPECT_EQ(t->BondOrder(0), c.order) << c.element;
        else
            EXPECT_EQ(t->mol.GetAtom(0)->GetValenceOverride(), 1);
    }

    // A lone C=O becomes the charged triple-bonded monoxide.
    TempSegment carbonyl(&lexicon);
    LigandNode* co = Add(carbonyl, {"carbonyl", kTypeRoot, kSubNonmetal});
    // Carbon is atom 0 and oxygen atom 1. The charges checked below, -1 on carbon and +1 on
    // oxygen, add up to zero, so the molecule stays neutral while its bond goes from double to
    // triple.
    MakeChain(*co, {6, 8}, 2);
    carbonyl.MarkLeftoverRadicals();
    EXPECT_EQ(co->BondOrder(0), 3);
    EXPECT_EQ(co->mol.GetAtom(0)->GetCharge(), -1);
    EXPECT_EQ(co->mol.GetAtom(1)->GetCharge(), 1);

    TempSegment open(&lexicon);
    LigandNode* ethyl = Add(open, {"ethyl", kTypeRoot, kSubAlkane});
    MakeChain(*ethyl, {6, 6});
    // An attach-out that no other group has taken. The pass removes it and leaves a radical on
    // that same atom, while atom 0 stays as it was.
    ethyl->CreateAttachOut(1);
    open.MarkLeftoverRadicals();
    EXPECT_TRUE(ethyl->attachOut.empty());
    EXPECT_EQ(ethyl->mol.GetAtom(1)->GetRadical(), 1);
    EXPECT_EQ(ethyl->mol.GetAtom(0)->GetRadical(), 0);
}

TEST_F(PassTest, NumberWordsBecomeChainStems)
{
    TempSegment pentane(&lexicon);
    // The chain length is carried by the value, which the pass needs beside the text "pent". The
    // "ane" after it makes this number a chain stem.
    Add(pentane, {"pent", kTypePrefix, kSubPrefix})->value = 5;
    Add(pentane, {"ane", kTypeSuffix, kSubAne});
    pentane.FixAlkPrefixes();
    ASSERT_EQ(Names(pentane), "pent|ane");
    const LigandNode* chain = pentane.first;
    EXPECT_EQ(chain->type, kTypeRoot);
    EXPECT_EQ(chain->subtype, kSubAlkane);
    EXPECT_EQ(chain->mol.GetNA(), 5);
    EXPECT_EQ(chain->mol.GetNB(), 4);
    // Five atoms have indexes 0 to 4, so "omega" is 4 and locant "3" is 2. The new stem must carry
    // both kinds of locant, since later groups are placed through them.
    EXPECT_EQ(chain->LocantToAtomNum("omega", false, false, nullptr), 4);
    EXPECT_EQ(chain->LocantToAtomNum("3", false, false, nullptr), 2);
    EXPECT_TRUE(chain->equalsMark);

    // A multiplier ("penta") before a parent, and small numbers, stay multipliers.
    TempSegment penta(&lexicon);
    // The value is 5 again, but a parent follows instead of an ending, so the word goes on
    // counting and gets no atoms.
    Add(penta, {"penta", kTypePrefix, kSubPrefix})->value = 5;
    Add(penta, {"benzene", kTypeRoot, kSubTrivial});
    penta.FixAlkPrefixes();
    EXPECT_EQ(penta.first->type, kTypePrefix);
    // "tetr" has the same ending after it as "pent" above and is still left alone: the chain of
    // four carbons is named with "but", so a four here is a multiplier.
    TempSegment tetra(&lexicon);
    Add(tetra, {"tetr", kTypePrefix, kSubPrefix})->value = 4;
    Add(tetra, {"ane", kTypeSuffix, kSubAne});
    tetra.FixAlkPrefixes();
    EXPECT_EQ(tetra.first->type, kTypePrefix);
}

TEST_F(PassTest, ElementWordsMakeHomogeneousAndAlternatingChains)
{
    // An element word is a replacement token holding one atom of its element; the chains built
    // below take their elements from such tokens.
    auto element = [this](TempSegment& list, const char* name, int e) {
        LigandNode* t = Add(list, {name, kTypeReplacement, kSubReplacement});
        t->mol.AddAtom(vrMolecule::MakeAtom(e, 0, 0, 0));
    };
    TempSegment trisilane(&lexicon);
    Add(trisilane, {"tri", kTypePrefix, kSubPrefix})->value = 3;
    element(trisilane, "sil", 14);
    Add(trisilane, {"ane", kTypeSuffix, kSubAne});
    trisilane.FixAlkPrefixes();
    // The multiplier and the element word are merged into one token, and the ending stays separate
    // for a later step.
    ASSERT_EQ(Names(trisilane), "trisil|ane");
    EXPECT_EQ(trisilane.first->mol.GetNA(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Element(*trisilane.first, i), 14);

    TempSegment disiloxane(&lexicon);
    // Two silicons with an oxygen between them: the multiplier counts the first element, so 2
    // gives Si-O-Si with three atoms, not two pairs.
    Add(disiloxane, {"di", kTypePrefix, kSubPrefix})->value = 2;
    element(disiloxane, "sil", 14);
    element(disiloxane, "ox", 8);
    Add(disiloxane, {"ane", kTypeSuffix, kSubAne});
    disiloxane.FixAlkPrefixes();
    ASSERT_EQ(Names(disiloxane), "disilox|ane");
    const LigandNode* t = disiloxane.first;
    EXPECT_EQ(t->subtype, kSubAlthet);
    ASSERT_EQ(t->mol.GetNA(), 3);
    EXPECT_EQ(Element(*t, 0), 14);
    EXPECT_EQ(Element(*t, 1), 8);
    EXPECT_EQ(Element(*t, 2), 14);

    // After a one-ring prefix the alternating chain is twice as long, ready to be closed.
    TempSegment cyclic(&lexicon);
    // The value 1 asks for one ring. In a ring the last oxygen links back to the first silicon, so
    // 3 counts whole pairs and the chain has six atoms, where an open chain would have five.
    Add(cyclic, {"cyclo", kTypeCyclo, kSubCyclo})->value = 1;
    Add(cyclic, {"tri", kTypePrefix, kSubPrefix})->value = 3;
    element(cyclic, "sil", 14);
    element(cyclic, "ox", 8);
    Add(cyclic, {"ane", kTypeSuffix, kSubAne});
    cyclic.FixAlkPrefixes();
    // Must come after FixAlkPrefixes, which makes the chain that is closed here. Six atoms in a
    // row have five bonds, and the closing bond is the sixth.
    cyclic.MakeCycles();
    ASSERT_EQ(Names(cyclic), "cyclotrisilox|ane");
    EXPECT_EQ(cyclic.first->mol.GetNA(), 6);
    EXPECT_EQ(cyclic.first->mol.GetNB(), 6);

    TempSegment diborane(&lexicon);
    Add(diborane, {"di", kTypePrefix, kSubPrefix})->value = 2;
    element(diborane, "bor", 5);
    Add(diborane, {"ane", kTypeSuffix, kSubAne});
    // A chain of borons would be the wrong structure for such a name, so the pass has to throw.
    // The message quotes the full name put together from the three tokens.
    try {
        diborane.FixAlkPrefixes();
        ADD_FAILURE();
    } catch (const ChemNameException& e) {
        EXPECT_EQ(e.code, 17);
        EXPECT_EQ(e.ErrMsg(), "Structure cannot currently be generated for polyboranes: diborane");
    }
}

TEST_F(PassTest, CycloRingsBeforeAnotherComponentBecomeFusionPrefixes)
{
    TempSegment fused(&lexicon);
    Add(fused, {"cyclo", kTypeCyclo, kSubCyclo})->value = 1;
    MakeChain(*Add(fused, {"pent", kTypeRoot, kSubAlkane}), {6, 6, 6, 6, 6});
    LigandNode* ring = Add(fused, {"pyridine", kTypeRoot, kSubHeterocyc});
    MakeChain(*ring, {7, 6, 6, 6, 6, 6});
    // MakeChain leaves the six atoms open, so the parent's ring is closed by hand before the pass
    // sees it.
    ring->CreateBond(5, 0, 1, false);
    fused.MakeCycles();
    // The two rings are not fused yet. The pass closes the five-membered one, takes in the "cyclo"
    // word and marks the result as a fusion prefix for the parent behind it.
    ASSERT_EQ(Names(fused), "cyclopent|pyridine");
    const LigandNode* prefix = fused.first;
    EXPECT_EQ(prefix->type, kTypeOpfuser);
    EXPECT_EQ(prefix->subtype, kSubBenzo);
    EXPECT_EQ(prefix->mol.GetNB(), 5);
    // Four chain bonds and the closing one make five. MakeChain set its bonds to order 1, so
    // finding order 6 on all of them shows that the pass rewrites the old bonds and not just the
    // new one.
    for (int b = 0; b < prefix->mol.GetNB(); ++b)
        EXPECT_EQ(prefix->BondOrder(b), 6);

    // A chain of two atoms is no ring.
    TempSegment ethane(&lexicon);
    // The list stays as it was, with "cyclo" still a separate word, and no exception is thrown.
    Add(ethane, {"cyclo", kTypeCyclo, kSubCyclo})->value = 1;
    MakeChain(*Add(ethane, {"eth", kTypeRoot, kSubAlkane}), {6, 6});
    ethane.MakeCycles();
    EXPECT_EQ(Names(ethane), "cyclo|eth");
}

TEST_F(PassTest, CyanicAcidWordsTakeTheirAcidEsterAndAnionWords)
{
    // A cyanate skeleton O-C#N whose oxygen is the ester or anion site.
    auto cyanic = [this](TempSegment& list) {
        LigandNode* t = Add(list, {"cyan", kTypeCyanic, kSubCyanic});
        MakeChain(*t, {8, 6, 7});
        // MakeChain gives both bonds order 1, so the bond from carbon to nitrogen is raised to a
        // triple bond here. The attach-in on atom 0 then makes the oxygen the one open site.
        t->SetBondOrder(t->FindBond(1, 2), 3);
        t->CreateAttachIn(0, 1, false);
        return t;
    };

    TempSegment ester(&lexicon);
    LigandNode* t = cyanic(ester);
    Fill(ester,
         {{"ic", kTypeAcid, kSubIc}, {"ester", kTypeEndercyanic, kSubUnknown}, {"x", kTypeUnknown, kSubUnknown}});
    ester.BuildCyanics();
    // The acid and ester words are taken into the token, and the unknown word after them is left
    // alone. The node is changed in place, which is why t can still be read.
    EXPECT_EQ(Names(ester), "cyanic ester|x");
    EXPECT_EQ(t->type, kTypeRoot);

    // A derivative: the oxygen site gives its carbon the bond to the counterion word.
    TempSegment derivative(&lexicon);
    t = cyanic(derivative);
    Fill(derivative, {{"ic", kTypeAcid, kSubIc}, {"chloride", kTypeCounterion, kSubIonable}});
    derivative.BuildCyanics();
    EXPECT_EQ(Names(derivative), "cyanic|chloride");
    // The oxygen is removed with its site: three atoms become two, the attach-in list empties and
    // the carbon gets an attach-out. With the chloride on it, "cyanic chloride" comes out as
    // Cl-C#N.
    EXPECT_EQ(t->mol.GetNA(), 2);
    ASSERT_EQ(t->attachOut.size(), 1u);
    // The atom is looked up through the attach-out and checked by element, because removing atom 0
    // may renumber the others.
    EXPECT_EQ(Element(*t, t->attachOut.front().first), 6);
    EXPECT_TRUE(t->attachIn.empty());

    // More derivative groups than sites.
    TempSegment twice(&lexicon);
    cyanic(twice);
    Fill(twice, {{"ic", kTypeAcid, kSubIc}, {"chloride", kTypeCounterion, kSubIonable}});
    // The third token is the chloride. Counted twice it needs two sites, but the skeleton has one
    // oxygen, so the pass must throw and not drop a group.
    twice.first->next->next->multiplier = 2;
    try {
        twice.BuildCyanics();
        ADD_FAILURE() << "two derivative groups on one site";
    } catch (const ChemNameExceptionVerbose& e) {
        // The text is searched for inside what(), so the check does not depend on anything the
        // verbose exception puts around it.
        EXPECT_NE(
            std::string(e.what()).find("Cannot handle multiple drerivative of cyanic-type acid: 'cyanic chloride'"),
            std::string::npos)
            << e.what();
    }

    // An "ate" word makes the sites anion sites; any other word re-reads the cyanic word.
    TempSegment anion(&lexicon);
    t = cyanic(anion);
    Fill(anion, {{"ate", kTypeOrganometallicanion, kSubAte}});
    anion.BuildCyanics();
    EXPECT_EQ(Names(anion), "cyanate");
    ASSERT_EQ(t->attachIn.size(), 1u);
    // The site was created with 1 and reads 2 after the "ate" word: the oxygen stays in place but
    // is now an anion site.
    EXPECT_EQ(t->attachIn.front().second, 2);

    TempSegment other(&lexicon);
    cyanic(other);
    Fill(other, {{"benzene", kTypeRoot, kSubRoot}});
    other.BuildCyanics();
    // Setting the type to unknown takes the cyanic reading back, so the word is no longer treated
    // as an acid when no acid, ester or anion word follows.
    EXPECT_EQ(other.first->type, kTypeUnknown);

    // At the end of the name the word stands.
    TempSegment alone(&lexicon);
    t = cyanic(alone);
    alone.BuildCyanics();
    EXPECT_EQ(t->type, kTypeCyanic);
}

TEST_F(PassTest, NaturalProductModifiersAndTheStereoOfAtomFive)
{
    // "5" and "alpha" written apart become one descriptor held by a steroid parent.
    TempSegment steroid(&lexicon);
    Fill(steroid, {{"5", kTypeUnknown, kSubUnknown}, {"alpha", kTypeUnknown, kSubUnknown}});
    LigandNode* t = Add(steroid, {"androstane", kTypeRoot, kSubSteroid});
    // The parent must have an atom with locant 5 for the descriptor to refer to; six atoms give it
    // one at index 4.
    MakeChain(*t, {6, 6, 6, 6, 6, 6});
    steroid.ModifyNaturals();
    EXPECT_EQ(Names(steroid), "5alpha-androstane");
    // The descriptor is kept on the token as held stereo, with its kind, besides being written
    // into the name.
    ASSERT_EQ(t->heldStereo.size(), 1u);
    EXPECT_EQ(t->heldStereo.front().kind, StereoObj::kAlpha);

    // The short form, but not on a parent of subtype "natural".
    for (const nomTokenSubtype subtype : {kSubSteroid, kSubNatural}) {
        TempSegment list(&lexicon);
        Fill(list, {{"5b", kTypeUnknown, kSubUnknown}});
        LigandNode* p = Add(list, {"parent", kTypeRoot, subtype});
        MakeChain(*p, {6, 6, 6, 6, 6, 6});
        list.ModifyNaturals();
        // The steroid parent takes "5b" and spells it out as "5beta"; with the natural subtype the
        // two tokens stay apart and the text is unchanged.
        EXPECT_EQ(Names(list), subtype == kSubSteroid ? "5beta-parent" : "5b|parent");
    }

    // Two modifiers in a row, each with its own locants: "1,2-seco-7-nor".
    TempSegment two(&lexicon);
    Fill(two,
         {{"1", kTypeUnknown, kSubUnknown},
          {"2", kTypeUnknown, kSubUnknown},
          {"seco", kTypeNatderiver, kSubNatseco},
          {"7", kTypeUnknown, kSubUnknown},
          {"nor", kTypeNatderiver, kSubNatnor}});
    LigandNode* ring = Add(two, {"parent", kTypeRoot, kSubNatural});
    MakeChain(*ring, {6, 6, 6, 6, 6, 6, 6});
    // Closes a ring of six, atoms 0 to 5, and leaves atom 6 as a side atom: seven atoms and seven
    // bonds before the pass.
    ring->CreateBond(0, 5, 1, false);
    two.ModifyNaturals();
    // "1,2-seco" cuts the bond between atoms 0 and 1, which leaves six bonds. "7-nor" then removes
    // atom 6 together with its bond, which leaves six atoms and five bonds, so both counts hold
    // only if each modifier used its own locants.
    EXPECT_EQ(Names(two), "1,2-seco-7-nor-parent");
    EXPECT_EQ(ring->mol.GetNA(), 6);
    EXPECT_EQ(ring->mol.GetNB(), 5);

    // "cyclo" before a chain stem is the ring maker, not a modifier.
    TempSegment cyclo(&lexicon);
    // The token starts out as a natural product modifier, and the chain stem behind it decides
    // against that reading. Its type goes back to unknown even though a natural parent stands
    // further on.
    Fill(cyclo, {{"cyclo", kTypeNatderiver, kSubCyclo}, {"hex", kTypeRoot, kSubAlkane}});
    LigandNode* parent = Add(cyclo, {"parent", kTypeRoot, kSubNatural});
    MakeChain(*parent, {6, 6});
    cyclo.ModifyNaturals();
    EXPECT_EQ(cyclo.first->type, kTypeUnknown);

    TempSegment odd(&lexicon);
    // "retro" has the modifier type but no subtype the pass knows. The name must fail with that
    // word in the message, since skipping it would give the structure of the unmodified parent.
    Fill(odd, {{"1", kTypeUnknown, kSubUnknown}, {"retro", kTypeNatderiver, kSubUnknown}});
    MakeChain(*Add(odd, {"parent", kTypeRoot, kSubNatural}), {6, 6});
    try {
        odd.ModifyNaturals();
        ADD_FAILURE() << "an unknown modifier was applied";
    } catch (const ChemNameExceptionVerbose& e) {
        EXPECT_NE(std::string(e.what()).find("Unrecognized natural product modifier: retro"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST_F(PassTest, LoverAcidsKeepTheReadingsTheirNeighboursFit)
{
    // Before its acid word a lover acid stands; with nothing after it the word has no use left.
    TempSegment acid(&lexicon);
    // The acid word directly after it confirms the reading, so the type must not change.
    Fill(acid, {{"sulfuric", kTypeLoveracid, kSubTrivial}, {"acid", kTypePart2acid, kSubUnknown}});
    acid.FixLoverAcids();
    EXPECT_EQ(acid.first->type, kTypeLoveracid);

    TempSegment last(&lexicon);
    LigandNode* t = Add(last, {"sulfuric", kTypeLoveracid, kSubTrivial});
    // The atoms are there to be lost: when the reading is given up, the pass must also empty the
    // molecule, or an unknown word would still bring a structure with it.
    MakeChain(*t, {16, 8});
    last.FixLoverAcids();
    EXPECT_EQ(last.first->type, kTypeUnknown);
    EXPECT_EQ(last.first->mol.GetNA(), 0);

    // A counterion-like lover acid with a yl ending loses its attach-in atom and bonds doubly.
    TempSegment ylidene(&lexicon);
    t = Add(ylidene, {"oxal", kTypeLoveracid, kSubCounterion});
    MakeChain(*t, {8, 6});
    // The oxygen, atom 0, is the site where the acid would take a group, and the carbon, atom 1,
    // is where the token bonds outward with order 1.
    t->CreateAttachIn(0, 1, false);
    t->attachOut.push_back({1, static_cast<int16_t>(1)});
    Fill(ylidene, {{"yl", kTypeSuffix, kSubYl}, {"benzene", kTypeRoot, kSubUnknown}});
    // The ending carries the value 2, and the attach-out, set to 1 above, ends at 2 as well.
    ylidene.first->next->value = 2;
    ylidene.FixLoverAcids();
    EXPECT_EQ(Names(ylidene), "oxalyl|benzene");
    EXPECT_EQ(t->type, kTypeInfix);
    EXPECT_EQ(t->subtype, kSubDoublebondable);
    ASSERT_EQ(t->mol.GetNA(), 1);
    // Only the carbon is left and has moved from index 1 to 0. The attach-out has to survive that
    // removal, now with a double bond.
    EXPECT_EQ(Element(*t, 0), 6);
    ASSERT_EQ(t->attachOut.size(), 1u);
    EXPECT_EQ(t->attachOut.front().second, 2);
}

TEST_F(PassTest, AGroupWhoseLocantNamesTheNextGroupSubstitutesItBeforeGroupMerging)
{
    // "2-chloroethylpropane": the locant is one of ethyl's, so chloro goes on ethyl and the
    // compound group waits for the group merging; "3" is no place of ethyl and leaves them apart.
    auto build = [this](TempSegment& list, const char* locant) {
        Add(list, {locant, kTypeOrdinal, kSubUnknown});
        LigandNode* chloro = Add(list, {"chloro", kTypeRoot, kSubRoot});
        MakeChain(*chloro, {17});
        chloro->CreateAttachOut(0);
        LigandNode* ethyl = Add(list, {"ethyl", kTypeRoot, kSubAlkane});
        MakeChain(*ethyl, {6, 6});
        // Ethyl bonds onward through atom 0, its locant 1, so its free place is locant 2. Propane
        // gets no attach-out, which makes it the parent at the end of the name.
        ethyl->CreateAttachOut(0);
        LigandNode* propane = Add(list, {"propane", kTypeRoot, kSubAlkane});
        MakeChain(*propane, {6, 6, 6});
        list.MergeCompoundSubstituents();
    };
    TempSegment onGroup(&lexicon);
    build(onGroup, "2");
    // Locant, chloro and ethyl become one token, while propane stays separate: this pass does not
    // attach the compound group to its parent.
    EXPECT_EQ(Names(onGroup), "2-chloroethyl|propane");
    const LigandNode* compound = onGroup.first;
    ASSERT_EQ(compound->mol.GetNA(), 3);
    ASSERT_EQ(compound->attachOut.size(), 1u);
    // The outward bond is still on ethyl's own first atom; the chlorine brought in its attach-out
    // and that one is used up.
    EXPECT_EQ(compound->attachOut.front().first, 0);
    EXPECT_EQ(compound->Natch(0), 1);
    // Atom 1 has two neighbours, atom 0 and the chlorine, and atom 0 has one. This proves that the
    // chlorine went to locant 2 and not to the bonding atom.
    EXPECT_EQ(compound->Natch(1), 2);

    TempSegment onParent(&lexicon);
    // Propane has a position 3 and ethyl does not, so the locant may belong to the parent and all
    // four tokens are left for a later decision.
    build(onParent, "3");
    EXPECT_EQ(Names(onParent), "3|chloro|ethyl|propane");
}

TEST_F(PassTest, AMultiplierCountsTheHydroWordAfterItWhenItsLocantsAreThere)
{
    auto build = [this](TempSegment& list, std::initializer_list<const char*> locants) {
        for (const char* l : locants)
            Add(list, {l, kTypeOrdinal, kSubUnknown});
        // The multiplier keeps its number in the value. When it is joined, that number has to
        // reappear as the multiplier of the hydro token.
        Add(list, {"di", kTypePrefix, kSubUnknown})->value = 2;
        Add(list, {"hydro", kTypeRoot, kSubHydroroot});
        Add(list, {"naphthalene", kTypeRoot, kSubUnknown});
        list.ExpandPrefixes();
    };
    TempSegment located(&lexicon);
    build(located, {"1", "2"});
    EXPECT_EQ(Names(located), "1|2|dihydro|naphthalene");
    // The joined token is third, after the two locants, and counts 2, one hydrogen for each
    // locant.
    EXPECT_EQ(located.first->next->next->multiplier, 2);
    TempSegment bare(&lexicon);
    // With no locants at all the words are joined too, so it is a wrong number of locants that
    // keeps them apart, not their absence.
    build(bare, {});
    EXPECT_EQ(Names(bare), "dihydro|naphthalene");
    // One locant for two hydrogens: the multiplier stays a word of its own.
    TempSegment short1(&lexicon);
    build(short1, {"1"});
    EXPECT_EQ(Names(short1), "1|di|hydro|naphthalene");
    // Here the third token is "hydro" itself, after "1" and "di". Its multiplier of 1 shows that
    // the count was not applied in part.
    EXPECT_EQ(short1.first->next->next->multiplier, 1);
}

}  // namespace
