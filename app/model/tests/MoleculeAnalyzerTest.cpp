// The chemical reading of a selection: formulas a chemist expects, open valences, odd rings with
// their charges, query features, and the lazy checks of the drawing.

#include "ChemistryTestKit.h"

#include "AtomBondTable.h"
#include "CoreMoleculeKit.h"
#include "ZVAltGroup.h"
#include "ZVChemicalProperty.h"

#include <gtest/gtest.h>

#include <set>

using namespace testbed;
using KindList = std::vector<std::int32_t>;

namespace {

using MoleculeAnalyzerTest = ChemistryTest;

TEST_F(MoleculeAnalyzerTest, EmptySelectionIsEmptyAndNotInError)
{
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    EXPECT_EQ(analyzer.GetFormula(), "");
    EXPECT_EQ(analyzer.CountErrors(), 0);
    EXPECT_FALSE(analyzer.inError);
    // Nothing to read: the generic groups are not loaded for it.
    EXPECT_EQ(services.labels->genericFileLoads, 0);
}

TEST_F(MoleculeAnalyzerTest, CaptionsThatCountNothingAreInError)
{
    auto* caption = Make<TestText>(page);
    caption->text = "note";
    ScriptedStructure nothing;
    nothing.classification = 5;
    // The label is read without an error but yields no atoms. That sets inError while the error
    // list stays empty, so the two must not be treated as one.
    nothing.result = 0;
    services.labels->scripts["note"] = nothing;
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    EXPECT_EQ(analyzer.errors.size(), 0u);
    EXPECT_TRUE(analyzer.inError);
}

TEST_F(MoleculeAnalyzerTest, ThePropertyDisplaysOwnTextCountsNothing)
{
    auto* caption = Make<TestText>(page);
    caption->text = "CH4";
    caption->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(true));
    services.labels->scripts["CH4"] = Element(6, "C", 4);
    // First reading, with no property on the page: the caption counts as ordinary chemistry.
    EXPECT_EQ(MoleculeAnalyzer(All(), 0, 0, 0, 0).GetFormula(), "CH4");

    TestChemicalProperty formula;
    formula.display = caption;
    // The page keeps a bare pointer to this local property, so the list is emptied again before
    // the test ends.
    page.ChemicalProperties().push_back(&formula);
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    page.ChemicalProperties().clear();
    // The list is already cleared here, so the caption must have been left out while the analyzer
    // was being built. Otherwise a property's own formula text would be added to the formula it
    // shows.
    EXPECT_EQ(analyzer.GetFormula(), "");
}

TEST_F(MoleculeAnalyzerTest, LoneAtomsAreMethaneAndBulletOrBlankLabelsCountAsNone)
{
    for (const char* text : {"", "\xA5", " \t"}) {
        // A fresh page for each label keeps the atoms of earlier passes out of the count.
        Page& p = document.NewPage();
        ZVAtom* atom = p.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
        if (*text != 0) {
            auto* label = new TestText(&p);
            label->text = text;
            atom->AdoptLabel(label);
        }
        const int loads = services.labels->genericFileLoads;
        MoleculeAnalyzer analyzer(p.AllObjects(), 0, 0, 0, 0);
        // One atom is enough to load the generic groups, once for each analyzer, unlike the empty
        // selection.
        EXPECT_EQ(services.labels->genericFileLoads, loads + 1);
        EXPECT_EQ(analyzer.GetFormula(), "CH4") << "label \"" << text << "\"";
        // The list is read directly. CountErrors would run the checks of the drawing too and add
        // the lone atom as a stray one.
        EXPECT_TRUE(analyzer.errors.empty());
    }
}

TEST_F(MoleculeAnalyzerTest, CarbonWithFiveBondsIsOverValentUnlessAbnormalValenceIsAllowed)
{
    ZVAtom* centre = AtomAt(0, 0);
    // The step of 1.2566 radians is a fifth of a full turn, so the five neighbours are spread
    // evenly around the centre.
    for (int i = 0; i < 5; ++i)
        Bond(centre, AtomAt(40 * std::cos(i * 1.2566), 40 * std::sin(i * 1.2566)));
    {
        MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
        // Each outer carbon has one bond and gets three hydrogens, 5 * 3 = 15; the centre has no
        // valence left and gets none.
        EXPECT_EQ(analyzer.GetFormula(), "C6H15");
        ASSERT_EQ(analyzer.errors.size(), 1u);
        EXPECT_EQ(analyzer.errors[0].kind, kErrValence);
        EXPECT_EQ(analyzer.errors[0].object, centre);
        EXPECT_FALSE(analyzer.errors[0].message.empty());
    }
    // The allowance only silences the error. The hydrogen count stays the same.
    centre->QueryFieldsForEdit().abnormalValence = 1;
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    EXPECT_EQ(analyzer.GetFormula(), "C6H15");
    EXPECT_TRUE(analyzer.errors.empty());
}

TEST_F(MoleculeAnalyzerTest, BenzeneDrawnWithACircleIsC6H6)
{
    Ring(6);
    Circle();
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    // Six ring carbons with single bonds alone would have two hydrogens each. The circle takes one
    // more valence from each carbon, which leaves 6 * 1.
    EXPECT_EQ(analyzer.GetFormula(), "C6H6");
    EXPECT_TRUE(analyzer.errors.empty());
}

TEST_F(MoleculeAnalyzerTest, OneAromaticAndOneSingleBondLeaveOneHydrogen)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(30, 0);
    ZVAtom* c = AtomAt(60, 0);
    // The bond is aromatic because the selection service says so; its own order is left as drawn.
    services.selections->aromaticBonds.insert(Bond(a, b));
    Bond(b, c);
    // Only the middle atom is selected, yet its bonds to the atoms outside still use up its
    // valence.
    ZvSpecificObject middle(b);
    MoleculeAnalyzer analyzer(middle, 0, 0, 0, 0);
    // One hydrogen means that the two bonds take three of carbon's four valences, one more than
    // two single bonds would.
    EXPECT_EQ(analyzer.GetCount(1, 0), 1);
}

TEST_F(MoleculeAnalyzerTest, HydrogenDotCarbonWithTwoBondsIsFlaggedAndGetsTwoHydrogens)
{
    ZVAtom* dot = AtomAt(0, 0);
    dot->StoreAtomType(kAtomHydrogenDot);
    Bond(dot, AtomAt(-30, 20));
    Bond(dot, AtomAt(30, 20));
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    // The two outer carbons bring 2 * 3 hydrogens and the dotted one still gets its own two, so
    // the error does not stop the count.
    EXPECT_EQ(analyzer.GetFormula(), "C3H8");
    ASSERT_EQ(analyzer.errors.size(), 1u);
    EXPECT_EQ(analyzer.errors[0].kind, kErrHydrogenDot);
}

TEST_F(MoleculeAnalyzerTest, MethylCutFromAChainHasOneOpenValence)
{
    ZVAtom* methyl = AtomAt(0, 0);
    Bond(methyl, AtomAt(30, 0));
    ZvSpecificObject cut(methyl);
    MoleculeAnalyzer analyzer(cut, 0, 0, 0, 0);
    EXPECT_EQ(analyzer.GetCount(6, 0), 1);
    EXPECT_EQ(analyzer.GetCount(1, 0), 3);
    // The bond to the carbon left outside the selection is not filled with a hydrogen, which would
    // make methane. It is counted as one open valence.
    EXPECT_EQ(analyzer.GetRadicalCount(), 1);
}

TEST_F(MoleculeAnalyzerTest, OddRingsAndTheirCharges)
{
    // Tropylium: a 7-ring with a circle and a free plus inside it.
    Ring(7);
    ZVObject* circle = Circle();
    // The circle is registered as an odd ring system here; the benzene tests draw a circle without
    // doing so.
    services.selections->oddSystems.insert(circle);
    TestSymbol* plus = Symbol(kZVXSymbolType_Plus, 200, 200);
    {
        MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
        // Seven carbons keep one hydrogen each, and the plus gives the odd ring the charge it
        // needs, so nothing is reported.
        EXPECT_EQ(analyzer.GetFormula(), "C7H7+");
        EXPECT_TRUE(analyzer.errors.empty());
    }
    plus->Delete();
    // The selection of the whole page is kept between uses, so it must be refreshed after the
    // deletion or the next analyzer could still see the plus.
    All().Invalidate();
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    EXPECT_EQ(analyzer.GetFormula(), "C7H7");
    ASSERT_EQ(analyzer.errors.size(), 1u);
    EXPECT_EQ(analyzer.errors[0].kind, kErrValence);
    // Without a charge the atoms still count as C7H7, but the ring does not work out. The error is
    // laid on the circle, not on one of the carbons.
    EXPECT_EQ(analyzer.errors[0].object, circle);
}

TEST_F(MoleculeAnalyzerTest, PlusInsideABenzeneCircleMatchesNoOddRing)
{
    Ring(6);
    Circle();
    // The plus stands where the tropylium test puts it, but this ring is not registered as odd and
    // has no use for a charge. The error therefore names the plus and not the circle.
    TestSymbol* plus = Symbol(kZVXSymbolType_Plus, 200, 200);
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    ASSERT_EQ(analyzer.errors.size(), 1u);
    EXPECT_EQ(analyzer.errors[0].kind, kErrChargeInRing);
    EXPECT_EQ(analyzer.errors[0].object, plus);
}

TEST_F(MoleculeAnalyzerTest, ReactionPlusSignsAreNoChargesUnlessReactionsAreParsed)
{
    AtomAt(0, 0);
    TestSymbol* plus = Symbol(kZVXSymbolType_Plus, 100, 0);
    services.reactions->reactionPluses.insert(plus);
    EXPECT_EQ(MoleculeAnalyzer(All(), 0, 0, 0, 0).GetCharge(), 0);
    // The flag set to 1 turns on the reading of reactions, and then the same plus adds one to the
    // charge.
    EXPECT_EQ(MoleculeAnalyzer(All(), 0, 0, 1, 0).GetCharge(), 1);
}

TEST_F(MoleculeAnalyzerTest, QueryFeatures)
{
    Bond(AtomAt(0, 0), AtomAt(30, 0), 1, 14);
    MoleculeAnalyzer bonds(All(), 1, 0, 0, 0);
    // Queries are forbidden by the first flag, yet a query bond only sets queryFound and adds no
    // error. The generic labels below behave differently.
    EXPECT_TRUE(bonds.queryFound);
    EXPECT_TRUE(bonds.errors.empty());

    ScriptedStructure generic;
    generic.classification = 7;
    generic.result = 0;
    Page& other = document.NewPage();
    for (double x : {0.0, 100.0}) {
        ZVAtom* atom = other.MakeZVAtom(ZVObject::Point(x, 0, 0), nullptr, -1);
        Scripted(atom, "Alkyl", generic);
    }
    MoleculeAnalyzer forbidding(other.AllObjects(), 1, 0, 0, 0);
    // Both atoms carry the generic label, but the error is reported once and not for each atom.
    ASSERT_EQ(forbidding.errors.size(), 1u);
    EXPECT_EQ(forbidding.errors[0].kind, kErrQuery);
    MoleculeAnalyzer permitting(other.AllObjects(), 0, 0, 0, 0);
    // With the flag at 0 the query is still noted, so callers can learn of it without an error.
    EXPECT_TRUE(permitting.queryFound);
    EXPECT_TRUE(permitting.errors.empty());
}

TEST_F(MoleculeAnalyzerTest, AlternativeGroupCaptionIsAQueryAndReportsItsReadingError)
{
    auto* group = Make<TestAltGroup>(page);
    group->text = "R1";
    AtomAt(0, 0);
    services.factories->altGroupError = -50;
    MoleculeAnalyzer analyzer(All(), 1, 0, 0, 0);
    EXPECT_TRUE(analyzer.queryFound);
    // The caption gives two errors in a fixed order: first that it is a query, then that reading
    // it failed. The code -50 from the reader ends up in the second message.
    ASSERT_EQ(analyzer.errors.size(), 2u);
    EXPECT_EQ(analyzer.errors[0].kind, kErrQuery);
    EXPECT_EQ(analyzer.errors[1].kind, kErrNotParseable);
    EXPECT_EQ(analyzer.errors[1].message, "error -50");
}

TEST_F(MoleculeAnalyzerTest, SuccessAcceptsOnlyTheListedKinds)
{
    ZVAtom* centre = AtomAt(0, 0);
    for (int i = 0; i < 5; ++i)
        Bond(centre, AtomAt(40 * std::cos(i * 1.2566), 40 * std::sin(i * 1.2566)));
    MoleculeAnalyzer valenceOnly(All(), 0, 0, 0, 0);
    // The only error is of a kind on the list, so it is tolerated. A list naming some other kind
    // does not excuse it.
    EXPECT_TRUE(valenceOnly.Success({kErrValence}));
    EXPECT_FALSE(valenceOnly.Success({kErrStrayAtom}));
    EXPECT_TRUE(MoleculeAnalyzer(All(), 0, 0, 0, 0).Success({kErrValence}));

    Symbol(kZVXSymbolType_Plus, 200, 200);
    // This selection is built on null, so the plus just drawn lies outside it. An analyzer with
    // nothing to read does not pass as a success.
    ZvSpecificObject nothing(nullptr);
    MoleculeAnalyzer empty(nothing, 0, 0, 0, 0);
    EXPECT_FALSE(empty.Success({}));
}

TEST_F(MoleculeAnalyzerTest, LabelsTotalTheirAtomsAndReportParserResults)
{
    ZVAtom* c = AtomAt(0, 0);
    ZVAtom* oh = AtomAt(30, 0);
    Bond(c, oh);
    Scripted(oh, "OH", Element(8, "O", 1));
    // The labelled atom brings O and its one hydrogen, and the carbon bonded to it adds three, so
    // 3 + 1 = 4.
    EXPECT_EQ(MoleculeAnalyzer(All(), 0, 0, 0, 0).GetFormula(), "CH4O");

    ZVAtom* bad = AtomAt(200, 0);
    ScriptedStructure unreadable;
    unreadable.result = kErrNotParseable;
    Scripted(bad, "Qq", unreadable);
    All().Invalidate();
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    ASSERT_EQ(analyzer.errors.size(), 1u);
    // The error points at the atom whose label failed; the readable "OH" label stays out of the
    // list.
    EXPECT_EQ(analyzer.errors[0].object, bad);
    EXPECT_EQ(analyzer.errors[0].message, "Chemical Interpretation is not possible for this label");
}

TEST_F(MoleculeAnalyzerTest, NestedNicknamesAreTotalledAndSelfReferenceStops)
{
    AtomBondTable ethyl;
    AtomTabEntry carbon;
    carbon.symbol = "C";
    carbon.element = 6;
    carbon.hydrogens = 2;
    AtomTabEntry methyl = carbon;
    methyl.hydrogens = 3;
    // The nickname expands to two carbons with 2 + 3 hydrogens, which with the oxygen of the label
    // gives C2H5O.
    ethyl.atoms = {carbon, methyl};
    services.labels->nicknameTables["Et"] = ethyl;
    AtomBondTable loop;
    AtomTabEntry self;
    self.symbol = "Loop";
    // The only atom of this nickname is the nickname itself, so expanding it without a stop would
    // never end.
    loop.atoms = {self};
    services.labels->nicknameTables["Loop"] = loop;

    ScriptedStructure s;
    LabelAtomEntry o;
    o.element = 8;
    o.symbol = "O";
    LabelAtomEntry et;
    et.symbol = "Et";
    s.atoms = {o, et};
    s.classification = 5;
    s.result = 0;
    ZVAtom* ethoxy = AtomAt(0, 0);
    Scripted(ethoxy, "OEt", s);
    {
        MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
        EXPECT_EQ(analyzer.GetFormula(), "C2H5O");
        EXPECT_TRUE(analyzer.errors.empty());
    }
    s.atoms[1].symbol = "Loop";
    ZVAtom* looped = AtomAt(200, 0);
    Scripted(looped, "OLoop", s);
    All().Invalidate();
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    ASSERT_EQ(analyzer.errors.size(), 1u);
    EXPECT_EQ(analyzer.errors[0].kind, kErrNotParseable);
    // The endless nickname is reported as unreadable on the atom that uses it, while the "OEt"
    // label beside it still reads well.
    EXPECT_EQ(analyzer.errors[0].object, looped);
}

TEST_F(MoleculeAnalyzerTest, GetErrorPastTheEndThrows)
{
    AtomAt(0, 0);
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    ASSERT_EQ(analyzer.CountErrors(), 1);  // the stray atom
    EXPECT_NO_THROW(analyzer.GetError(0));
    // Valid positions run from 0 to CountErrors() - 1. With one error both 1 and -1 fall outside
    // and must throw instead of reading past the list.
    EXPECT_THROW(analyzer.GetError(1), std::out_of_range);
    EXPECT_THROW(analyzer.GetError(-1), std::out_of_range);
}

// ---- the checks of the drawing ----

// A tolerance of one point (20 units); the drawings use bonds of 100 units.
struct GraphicChecksTest : ChemistryTest {
    GraphicChecksTest()
    {
        services.preferences->values["tolerance"] = ZVVariant(1);
        // The bond index covers the page's interior only.
        page.SetInternRect({-2000, -2000, 2000, 2000});
    }
};

TEST_F(GraphicChecksTest, StrayBondsAndAtoms)
{
    ZVBond* ethane = Bond(AtomAt(0, 0), AtomAt(100, 0));
    ZVAtom* lone = AtomAt(400, 0);
    // A labelled atom standing alone is not a stray one: chlorine passes, while the unlabelled
    // atom at 400 is reported.
    Scripted(AtomAt(600, 0), "Cl", Element(17, "Cl"));
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    EXPECT_TRUE(analyzer.errors.empty());
    // Building the analyzer reads only the chemistry. The checks of the drawing wait for the first
    // CountErrors, which also brings inError up to date.
    EXPECT_FALSE(analyzer.graphicErrorsChecked);
    ASSERT_EQ(analyzer.CountErrors(), 2);
    EXPECT_TRUE(analyzer.inError);
    EXPECT_EQ(analyzer.GetError(0).kind, kErrStrayBond);
    EXPECT_EQ(analyzer.GetError(0).object, ethane);
    EXPECT_EQ(analyzer.GetError(1).kind, kErrStrayAtom);
    EXPECT_EQ(analyzer.GetError(1).object, lone);
    // Asking again must not run the checks a second time, or the two errors would become four.
    EXPECT_EQ(analyzer.CountErrors(), 2);
}

TEST_F(GraphicChecksTest, AtomOnAPlainBondButNotOnSequenceCurves)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(200, 0);
    ZVBond* bond = Bond(a, b);
    Bond(a, AtomAt(-80, 60));
    // The atom lies 5 units off the bond, well within the tolerance of 20. Two bonds of its own,
    // and one more at the end of the long bond, keep stray errors out of the result.
    ZVAtom* onLine = AtomAt(100, 5);
    Bond(onLine, AtomAt(40, 100));
    Bond(onLine, AtomAt(160, 100));
    {
        MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
        EXPECT_EQ(Kinds(analyzer), KindList({kErrAtomOnBond}));
        EXPECT_EQ(analyzer.GetError(0).object, onLine);
    }
    // Nothing moves here; the change of connectivity alone takes the bond out of the check.
    for (std::int32_t connectivity : {2, 3, 4}) {
        bond->SetConnectivity(connectivity);
        All().Invalidate();
        EXPECT_EQ(MoleculeAnalyzer(All(), 0, 0, 0, 0).CountErrors(), 0) << connectivity;
    }
}

TEST_F(GraphicChecksTest, FreeAndOverlappingSymbols)
{
    // Two bonds at a right angle make the holder neither a stray atom nor part of a straight line.
    ZVAtom* holder = AtomAt(500, 500);
    Bond(holder, AtomAt(600, 500));
    Bond(holder, AtomAt(500, 600));
    TestSymbol* plus = Symbol(kZVXSymbolType_Plus, 100, 100);
    TestSymbol* minus = Symbol(kZVXSymbolType_Minus, 200, 100);
    TestSymbol* electron = Symbol(kZVXSymbolType_Electron, 300, 100);
    TestSymbol* pairA = Symbol(kZVXSymbolType_LonePair, 400, 100);
    // The second pair is 2 units across and 1 down from the first, inside the tolerance, so the
    // two overlap.
    TestSymbol* pairB = Symbol(kZVXSymbolType_LonePair, 402, 101);
    // Both pairs are tied to an atom by the tools service, which keeps them from being reported as
    // free symbols as well.
    services.tools->chargeableNear[pairA] = holder;
    services.tools->chargeableNear[pairB] = holder;
    (void)plus;
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    // Only the two kinds under test are gathered, in no set order. A multiset still shows an error
    // reported twice for one symbol.
    std::multiset<std::pair<std::int32_t, const ZVObject*>> found;
    for (int i = 0; i < analyzer.CountErrors(); ++i)
        if (analyzer.GetError(i).kind == kErrFreeSymbol || analyzer.GetError(i).kind == kErrOverlappingSymbols)
            found.emplace(analyzer.GetError(i).kind, analyzer.GetError(i).object);
    // The plus has no atom either but is not expected here: of the free symbols only the minus and
    // the electron are errors. Of the overlapping pairs both are named, not just one.
    const std::multiset<std::pair<std::int32_t, const ZVObject*>> expected = {{kErrFreeSymbol, minus},
                                                                              {kErrFreeSymbol, electron},
                                                                              {kErrOverlappingSymbols, pairA},
                                                                              {kErrOverlappingSymbols, pairB}};
    EXPECT_EQ(found, expected);
    for (int i = 0; i < analyzer.CountErrors(); ++i) {
        if (analyzer.GetError(i).kind == kErrFreeSymbol) {
            EXPECT_EQ(analyzer.GetError(i).message, "Chemical symbol is not associated with an atom.");
        }
    }
}

TEST_F(GraphicChecksTest, CollinearBondsThroughAPlainAtom)
{
    for (std::int8_t display : {1, 0}) {
        Page& p = document.NewPage();
        ZVAtom* middle = p.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
        ZVAtom* left = p.MakeZVAtom(ZVObject::Point(-100, 0, 0), nullptr, -1);
        ZVAtom* right = p.MakeZVAtom(ZVObject::Point(100, 0, 0), nullptr, -1);
        p.MakeZVBond(left, middle, 1, display, -1, -1, -1);
        p.MakeZVBond(middle, right, 1, display, -1, -1, -1);
        MoleculeAnalyzer analyzer(p.AllObjects(), 0, 0, 0, 0);
        // The drawing is the same on both passes, three atoms on a straight line. Only the display
        // type of the bonds decides whether the middle atom is reported.
        EXPECT_EQ(Kinds(analyzer), display == 1 ? KindList({kErrLinearAtom}) : KindList{}) << int(display);
    }
}

TEST_F(GraphicChecksTest, StereoBondsAndCentres)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    ZVBond* wedge = Bond(a, b, 1, 7);
    Bond(a, AtomAt(-60, 80));
    Bond(b, AtomAt(160, 80));
    // Both ends of the wedge now carry a stereo mark, so it is unclear to which of them the wedge
    // belongs.
    a->StoreCIPStereo(2);
    b->StoreCIPStereo(3);
    {
        MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
        EXPECT_EQ(Kinds(analyzer), KindList({kErrStereoBetweenCentres}));
        EXPECT_EQ(analyzer.GetError(0).object, wedge);
    }
    // The same bond between the same two centres is accepted with display type 9.
    wedge->StoreTypeAndOrder(9, 1);
    All().Invalidate();
    EXPECT_EQ(MoleculeAnalyzer(All(), 0, 0, 0, 0).CountErrors(), 0);

    a->StoreCIPStereo(6);
    a->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    // Clearing the mark on b leaves a as the only centre, so the error for a wedge between two
    // centres cannot hide the ones tested next.
    b->StoreCIPStereo(0);
    wedge->StoreTypeAndOrder(1, 1);
    All().Invalidate();
    // A centre of this kind with plain bonds only is undefined; once the bond at it becomes a
    // wedge, it is ambiguous instead.
    EXPECT_EQ(Kinds(MoleculeAnalyzer(All(), 0, 0, 0, 0)), KindList({kErrUndefinedStereo}));
    wedge->StoreTypeAndOrder(7, 1);
    All().Invalidate();
    EXPECT_EQ(Kinds(MoleculeAnalyzer(All(), 0, 0, 0, 0)), KindList({kErrAmbiguousStereo}));
}

TEST_F(GraphicChecksTest, ACentreThePerceptionReadsAsAmbiguousIsReported)
{
    ZVAtom* centre = AtomAt(0, 0);
    centre->StoreCIPStereo(2);
    centre->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(true));
    DerivedAtomBondTable table;
    table.atomMap.Map(centre, 0);
    // The neighbours join the centre's own group, since the molecule and table below are looked up
    // by that group.
    for (int i = 1; i <= 4; ++i)
        Bond(centre, AtomAt(600.0 * i, 600, centre->GetOwnGroup()));
    // Without a molecule for the group there is no perception to consult, and the drawing alone
    // gives no error.
    EXPECT_EQ(Kinds(MoleculeAnalyzer(All(), 0, 0, 0, 0)), KindList{});

    // This handle must live as long as the molecule is in use, so it is declared outside the call
    // that fills it.
    std::shared_ptr<void> installed;
    const std::shared_ptr<vrMolecule> molecule = MakeConflictingWedgeCentre(installed);
    // The factories hold bare pointers to the molecule and the table, so both locals must outlive
    // the analyzer.
    services.factories->groupMolecules[centre->GetOwnGroup()] = molecule.get();
    services.factories->groupTables[centre->GetOwnGroup()] = &table;
    All().Invalidate();
    EXPECT_EQ(Kinds(MoleculeAnalyzer(All(), 0, 0, 0, 0)), KindList({kErrAmbiguousStereo}));
    // Drops the bare pointer before the molecule it points to is destroyed at the end of the test.
    services.factories->groupMolecules.clear();
}

TEST_F(GraphicChecksTest, ABondDrawnTwiceIsReportedOnce)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    ZVBond* first = Bond(a, b);
    // The same two atoms in the opposite order: the check must not depend on the direction in
    // which a bond was drawn.
    Bond(b, a);
    // One more bond at each end keeps the doubled pair from being reported as stray.
    Bond(a, AtomAt(-60, 80));
    Bond(b, AtomAt(160, 80));
    MoleculeAnalyzer analyzer(All(), 0, 0, 0, 0);
    ASSERT_EQ(Kinds(analyzer), KindList({kErrDoubledBond}));
    // One report stands for the pair, and it names the bond made first.
    EXPECT_EQ(analyzer.GetError(0).object, first);
}

// ---- the elements table ----

TEST_F(MoleculeAnalyzerTest, ElementsTableReloadsOnlyWhenItsFileChangesAndKeepsTheTableOnABadFile)
{
    const int reads = services.shell->folderReads;
    CheckElementsTable();  // same time: not read again
    // The folder is consulted at each check, even when the file turns out to be unchanged.
    EXPECT_EQ(services.shell->folderReads, reads + 1);
    const std::size_t before = qk::qkPeriodicTable::m_pActiveTable->GetElements().size();

    // The new time, 2.0, makes the check read the file again, and its first line cannot be parsed.
    services.shell->folderFiles[69] = {"bad line\n", 2.0};
    CheckElementsTable();
    ASSERT_EQ(services.shell->fileErrors.size(), 1u);
    EXPECT_EQ(services.shell->fileErrors[0].id, 69);
    EXPECT_EQ(services.shell->fileErrors[0].line, 1);
    // The table in use is replaced only by one that reads well, so both its size and a known
    // symbol must survive the bad file.
    EXPECT_EQ(qk::qkPeriodicTable::m_pActiveTable->GetElements().size(), before);
    EXPECT_EQ(qk::qkPeriodicTable::m_pActiveTable->GetSymbol(6), "C");
}

}  // namespace

namespace {

// ---- the kinds of symbol the analysis tells apart ----

TEST_F(MoleculeAnalyzerTest, SymbolKinds)
{
    // The radical column has no query of its own. It shows only through IsChargeOrRadical, and
    // decides the answer just for the lone pairs and the electron, as the radical ions already
    // pass by their charge.
    struct Kind {
        ZVXSymbolType type;
        bool plus, minus, radical, oneSize;
    };
    const Kind kinds[] = {
        {kZVXSymbolType_LonePair, false, false, true, false},
        {kZVXSymbolType_Electron, false, false, true, true},
        {kZVXSymbolType_RadicalCation, true, false, true, false},
        {kZVXSymbolType_RadicalAnion, false, true, true, false},
        {kZVXSymbolType_CirclePlus, true, false, false, true},
        {kZVXSymbolType_CircleMinus, false, true, false, true},
        {kZVXSymbolType_Dagger, false, false, false, true},
        {kZVXSymbolType_Plus, true, false, false, true},
        {kZVXSymbolType_Minus, false, true, false, true},
        {kZVXSymbolType_Racemic, false, false, false, true},
        {kZVXSymbolType_LonePairBar, false, false, true, false},
    };
    for (const Kind& k : kinds) {
        const ZVSymbol* symbol = page.MakeZVSymbol(k.type, -1);
        EXPECT_EQ(symbol->IsPlusCharge(), k.plus) << k.type;
        EXPECT_EQ(symbol->IsMinusCharge(), k.minus) << k.type;
        // A charge is a plus or a minus, so a dagger or a racemic mark must fail both this and the
        // wider question after it.
        EXPECT_EQ(symbol->IsCharge(), k.plus || k.minus) << k.type;
        EXPECT_EQ(symbol->IsChargeOrRadical(), k.plus || k.minus || k.radical) << k.type;
        EXPECT_EQ(symbol->IsOneSize(), k.oneSize) << k.type;
    }
}

}  // namespace
