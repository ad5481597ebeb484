// The page: reaction steps, 3-D geometry, constraints, named alternative groups, the entry
// point and its problems.
#include "ZvxReaderTestKit.h"

#include "ZVXArrow.h"
#include "ZVXGraphic.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "vrCanonicalCode.h"
#include "vrConstraint.h"
#include "vrGeom3d.h"
#include "vrGlobals.h"
#include "vrRGroupTable.h"
#include "vrStereo.h"
#include "vrStructureMechanic.h"
#include "vrSuperatom.h"

#include <cmath>

using namespace zvxkit;

namespace {

// Fragments of one, two and three carbons with ids 10, 20 and 30 (and 40: four).
std::string Chains()
{
    std::string text;
    // Fragment f has f atoms in a row, so a test can tell which fragment it holds from the atom
    // count. Atoms are numbered from base + 1 and bonds from base + 6: fragment 30 has atoms 31 to
    // 33 and bonds 36 and 37. The ids stay below 50, which leaves 50 and up for steps and arrows.
    for (int f = 1; f <= 4; ++f) {
        const int base = f * 10;
        text += "<fragment id=\"" + std::to_string(base) + "\">";
        for (int a = 1; a <= f; ++a)
            text += "<n id=\"" + std::to_string(base + a) + "\" p=\"" + std::to_string(30 * a) + " " +
                std::to_string(50 * f) + "\"/>";
        for (int a = 1; a < f; ++a)
            text += "<b id=\"" + std::to_string(base + 5 + a) + "\" B=\"" + std::to_string(base + a) + "\" E=\"" +
                std::to_string(base + a + 1) + "\"/>";
        text += "</fragment>";
    }
    return text;
}

ZVXPage& FirstPage(ZVXDocument& doc)
{
    // The document must hold a page, since the first contained object with the page tag is taken
    // without a check. The reference stays owned by the document, so objects added through it are
    // seen by the next read.
    return *dynamic_cast<ZVXPage*>(doc.ContainedObjects(ZVXDatumID(ZVXPage::kTag)).begin()->second);
}

// Sums the atoms over the molecules of a unit. A null unit counts as 0, so a step without that
// side fails a comparison instead of crashing the test.
int Atoms(const vrReactionUnit* unit)
{
    int n = 0;
    if (unit)
        for (const vrMolecule* m : unit->GetMolecules())
            n += m->GetNA();
    return n;
}

}  // namespace

// Steps are chained where the products of one are the reactants of another. Step 51 makes fragment
// 20 and step 50 uses it up, so 51 comes first although it is listed second, and the atom counts
// run 1, 2, 3.
TEST(ZvxToVrPage, StepsAreOrderedAndShareUnits)
{
    // B -> C is listed before A -> B.
    const auto r = Read(Chains() +
                        "<scheme><step id=\"50\" ReactionStepReactants=\"20\" ReactionStepProducts=\"30\"/>"
                        "<step id=\"51\" ReactionStepReactants=\"10\" ReactionStepProducts=\"20\""
                        " ReactionStepAtomMap=\"11 21\"/></scheme>");
    vrReaction& rxn = r->Rxn();
    ASSERT_EQ(2u, rxn.GetSteps().size());
    const vrReactionStep& first = *rxn.GetSteps()[0];
    const vrReactionStep& second = *rxn.GetSteps()[1];
    EXPECT_EQ(1, Atoms(first.GetReactants()));
    EXPECT_EQ(2, Atoms(first.GetProducts()));
    EXPECT_EQ(first.GetProducts(), second.GetReactants());  // B is one unit
    EXPECT_EQ(3, Atoms(second.GetProducts()));
    // The fragment in no step becomes a component of its own.
    EXPECT_EQ(4, rxn.GetComponentCount());
    // The components for fragments 10, 20 and 30 come first, and the unused fragment 40 with its
    // four atoms is the last, at index 3.
    EXPECT_EQ(4, rxn.GetComponent(3)->GetNA());
    const vrMolecule* a = first.GetReactants()->GetMolecules()[0];
    const vrMolecule* b = first.GetProducts()->GetMolecules()[0];
    // The map 11 21 joins the first atom of fragment 10 to the first atom of fragment 20. It is
    // stored from both ends, which gives two entries, and looking up atom 0 of a yields atom 0 of
    // b.
    EXPECT_EQ(2u, rxn.GetBasicMap().size()) << "one pair, both ways";
    EXPECT_EQ((vrReaction::AtomSet{{b, 0}}), rxn.GetAtomMap({a, 0}));
}

// The products 20 10 and the reactants 10 20 hold the same fragments in different order, and that
// is not taken as a link. Had it been one, step 51 would have moved ahead of step 50; instead the
// listed order stands.
TEST(ZvxToVrPage, ListsLinkStepsOnlyInTheSameOrder)
{
    const auto r = Read(Chains() +
                        "<step id=\"50\" ReactionStepReactants=\"10 20\" ReactionStepProducts=\"30\"/>"
                        "<step id=\"51\" ReactionStepReactants=\"40\" ReactionStepProducts=\"20 10\"/>");
    vrReaction& rxn = r->Rxn();
    ASSERT_EQ(2u, rxn.GetSteps().size());
    // Fragments 10 and 20 together have 1 + 2 = 3 atoms, and fragment 40 has 4, so these counts
    // show that the steps were not reordered.
    EXPECT_EQ(3, Atoms(rxn.GetSteps()[0]->GetReactants()));
    EXPECT_EQ(4, Atoms(rxn.GetSteps()[1]->GetReactants()));
    // The two lists give two separate units, although both units are built from the same two
    // fragments.
    EXPECT_NE(rxn.GetSteps()[0]->GetReactants(), rxn.GetSteps()[1]->GetProducts());
    EXPECT_EQ(4, rxn.GetComponentCount());  // 10 and 20 are read once
}

// The steps share no fragments, so they keep the listed order and index 0 belongs to arrow 60 and
// index 1 to arrow 61. The arrows are added to the page after it was built, under the ids that the
// steps refer to.
TEST(ZvxToVrPage, ArrowsMarkReversibleAndNoGoSteps)
{
    auto doc = Page(Chains() +
                    "<step id=\"50\" ReactionStepReactants=\"10\" ReactionStepProducts=\"20\""
                    " ReactionStepArrows=\"60\"/>"
                    "<step id=\"51\" ReactionStepReactants=\"30\" ReactionStepProducts=\"40\""
                    " ReactionStepArrows=\"61\"/>");
    // AddChild takes over ownership; the returned pointer is just for filling in the fields before
    // the read.
    auto* arrow = FirstPage(*doc).AddChild(std::make_unique<ZVXArrow>(60));
    arrow->ArrowheadHead = kZVXArrowHeadPosition_Full;
    // Heads at both ends make the step reversible, even though one is full and the other a half
    // head.
    arrow->ArrowheadTail = kZVXArrowHeadPosition_HalfLeft;
    arrow->NoGo = kZVXNoGoType_None;  // any value but 0 counts
    // An arrow can also be a line graphic with an arrow type. The equilibrium type makes its step
    // reversible, and nothing on it marks the step as no-go.
    auto* line = FirstPage(*doc).AddChild(std::make_unique<ZVXGraphic>(61));
    line->GraphicType = kZVXGraphicType_Line;
    line->ArrowType = ZVXArrowType(kZVXArrowType_Equilibrium);
    const auto r = Read(*doc);
    vrReaction& rxn = r->Rxn();
    ASSERT_EQ(2u, rxn.GetSteps().size());
    EXPECT_TRUE(rxn.GetSteps()[0]->IsEquilibrium());
    EXPECT_TRUE(rxn.GetSteps()[0]->IsNoGo());
    EXPECT_TRUE(rxn.GetSteps()[1]->IsEquilibrium());
    EXPECT_FALSE(rxn.GetSteps()[1]->IsNoGo());
}

TEST(ZvxToVrPage, NamedAlternativeGroups)
{
    // The same member fragment serves both reads: a fluorine bonded to an external point.
    const std::string members = "<fragment id=\"70\"><n id=\"71\" Element=\"9\"/>"
                                "<n id=\"72\" NodeType=\"ExternalConnectionPoint\"/><b id=\"73\" B=\"71\" E=\"72\"/>"
                                "</fragment>";
    // Node 3 refers to group 60 by id, and the group stands after the fragment in the text, so the
    // reference has to work forwards.
    const auto r = Read("<fragment id=\"9\"><n id=\"2\"/><n id=\"3\" NodeType=\"NamedAlternativeGroup\""
                        " AltGroupID=\"60\">" +
                        Label("G1") +
                        "</n><b id=\"4\" B=\"2\" E=\"3\"/></fragment>"
                        "<altgroup id=\"60\">" +
                        Label("G1") + members + "</altgroup>");
    const vrRGroupTable* table = r->Mol().PeekRGroupTable();
    ASSERT_NE(nullptr, table);
    // The table is searched by the bare label "G1", without the brackets that an anonymous group
    // gets.
    const int group = table->LabelToInternal("G1");
    ASSERT_GE(group, 0);
    ASSERT_EQ(1, table->GetRGroup(group).NumValues());
    EXPECT_EQ(9, table->GetRGroup(group).GetValue(0).GetInnerMolecule().GetAtom(0)->GetElement());

    // A group that no node refers to makes the document unreadable.
    const auto lone = Read("<n id=\"2\"/><altgroup id=\"60\">" + Label("G1") + members + "</altgroup>");
    EXPECT_EQ(nullptr, lone->result);
    EXPECT_EQ((std::vector<std::string>{"Incomprehensible ZVX", "Unspecified named alternative group"}),
              lone->ErrorTexts());
}

// Geometry objects join the molecule as extra atoms, and constraints then refer to them by atom
// index. Nodes 2, 3 and 4 are atoms 0, 1 and 2.
TEST(ZvxToVrPage, GeometryObjectsAndConstraints)
{
    const std::string atoms = "<fragment id=\"9\"><n id=\"2\" p=\"0 0\"/><n id=\"3\" p=\"30 0\"/>"
                              "<n id=\"4\" p=\"30 30\"/><b id=\"5\" B=\"2\" E=\"3\"/><b id=\"6\" B=\"3\" E=\"4\"/>"
                              "</fragment>";
    // The plane is listed before the line it stands on: it waits for it.
    const auto r = Read(atoms +
                        "<geometry id=\"21\" GeometricFeature=\"PlaneFromPointLine\" BasisObjects=\"20 4\"/>"
                        "<geometry id=\"20\" GeometricFeature=\"LineFromPoints\" BasisObjects=\"2 3\"/>"
                        "<constraint id=\"30\" ConstraintType=\"Angle\" BasisObjects=\"2 3 4\""
                        " ConstraintMin=\"90\" ConstraintMax=\"180\"/>"
                        "<constraint id=\"31\" ConstraintType=\"Distance\" BasisObjects=\"20 4\""
                        " ConstraintMin=\"1\" ConstraintMax=\"2\"/>"
                        "<constraint id=\"32\" ConstraintType=\"Distance\" BasisObjects=\"2\"/>");
    const vrMolecule& mol = r->Mol();
    // Three nodes and two geometry objects make five atoms. The line becomes atom 3 and the plane
    // atom 4, against their order in the text, because the plane needs the index of its line.
    ASSERT_EQ(5, mol.GetNA());
    const auto* line = dynamic_cast<const vrGeom3d*>(mol.GetAtom(3));
    const auto* plane = dynamic_cast<const vrGeom3d*>(mol.GetAtom(4));
    ASSERT_NE(nullptr, line);
    ASSERT_NE(nullptr, plane);
    EXPECT_EQ(vrGeom3d::kLineFromPoints, line->GetGeometryType());
    // Nodes 2 and 3, which the line runs through, are atoms 0 and 1.
    EXPECT_EQ("0,1", line->GetAtoms().SetToText());
    EXPECT_EQ(vrGeom3d::kPlaneFromPointLine, plane->GetGeometryType());
    EXPECT_EQ(2, plane->GetBasis1());  // the line given first moves to the second place
    EXPECT_EQ(3, plane->GetBasis2());
    // Three constraints are listed and two are kept: a distance needs two objects, and number 32
    // names just one.
    ASSERT_EQ(2u, mol.GetConstraints().size());
    EXPECT_EQ(vrConstraint::kAnglePointPointPoint, mol.GetConstraints()[0].GetType());
    // Angles are given in degrees and stored in radians, so the lower limit of 90 becomes pi / 2.
    EXPECT_NEAR(M_PI / 2, mol.GetConstraints()[0].GetMin(), 1e-12);
    // The kind of distance follows from what the objects are: a line and a point give a point-line
    // distance. As in the plane, the point goes first although the line was listed first.
    EXPECT_EQ(vrConstraint::kDistancePointLine, mol.GetConstraints()[1].GetType());
    EXPECT_EQ(2, mol.GetConstraints()[1].GetBasis(0));
    EXPECT_EQ(3, mol.GetConstraints()[1].GetBasis(1));

    // Geometry objects that refer to each other are refused, not waited for without end.
    const auto cycle = Read(atoms +
                            "<geometry id=\"20\" GeometricFeature=\"PointFromPointPointDistance\""
                            " BasisObjects=\"21 2\"/>"
                            "<geometry id=\"21\" GeometricFeature=\"PointFromPointPointDistance\""
                            " BasisObjects=\"20 2\"/>");
    EXPECT_EQ(nullptr, cycle->result);
    EXPECT_EQ((std::vector<std::string>{"Incomprehensible ZVX", "Illegal atom number in 3D geometry object"}),
              cycle->ErrorTexts());
    // A geometry object without a BasisObjects attribute also fails the whole document, with an
    // error text of its own.
    const auto none = Read(atoms + "<geometry id=\"20\" GeometricFeature=\"CentroidFromPoints\"/>");
    EXPECT_EQ((std::vector<std::string>{"Incomprehensible ZVX", "3D geometry object defined with no basis objects"}),
              none->ErrorTexts());
}

TEST(ZvxToVrEntry, NamesAndEmptyPages)
{
    auto doc = Page("<n id=\"2\"/>");
    // Renames the one shared document and reads it again for each case. The lambda returns by
    // value, so the name outlives the temporary reading it was taken from.
    const auto named = [&](const std::string& name) {
        doc->name = ZVXString(name);
        return Read(*doc)->result->GetName();
    };
    // The automatic title is dropped and gives an empty name. The match minds the case: the same
    // words in small letters are kept as a real name.
    EXPECT_EQ("", named("Untitled Document 3"));
    EXPECT_EQ("untitled document 3", named("untitled document 3"));
    EXPECT_EQ("", named("Sablewick - x"));
    EXPECT_EQ("Aspirin", named("Aspirin"));

    // A page with nothing but text is no error: the result is a molecule with no atoms, and the
    // atom map stays empty too.
    const auto textOnly = Read("<t id=\"5\" p=\"0 0\"><s>just words</s></t>");
    ASSERT_NE(nullptr, textOnly->result);
    EXPECT_EQ(0, textOnly->result->GetNA());
    EXPECT_TRUE(textOnly->atoms.empty());
    EXPECT_EQ(nullptr, textOnly->error);

    // A document without any page gives an empty result as well, not a null one.
    ZVXDocument pageless(1);
    const auto nothing = Read(pageless);
    ASSERT_NE(nullptr, nothing->result);
    EXPECT_TRUE(nothing->result->IsEmpty());
}

TEST(ZvxToVrEntry, AtomNumbersReorderAtoms)
{
    // The three elements differ, so the element at an index tells which node ended up there.
    const auto read = [](const char* a, const char* b, const char* c, unsigned options = 8) {
        return Read(std::string("<n id=\"2\" Element=\"7\" AtomNumber=\"") + a +
                        "\"/><n id=\"3\" Element=\"8\" "
                        "AtomNumber=\"" +
                        b + "\"/><n id=\"4\" Element=\"9\" AtomNumber=\"" + c + "\"/>",
                    options);
    };
    // The atoms are sorted by their numbers 0, 2, 1: nitrogen stays first, fluorine with 1 moves
    // ahead of oxygen with 2, and the order is 7, 9, 8.
    const auto reordered = read("0", "2", "1");
    EXPECT_EQ(7, reordered->Mol().GetAtom(0)->GetElement());
    EXPECT_EQ(9, reordered->Mol().GetAtom(1)->GetElement());
    EXPECT_EQ(8, reordered->Mol().GetAtom(2)->GetElement());
    EXPECT_EQ(8, reordered->AtomOf(3)->GetElement());  // the out-map follows
    // The numbers 1, 2, 3 already rise in document order, so nothing moves.
    EXPECT_EQ(8, read("1", "2", "3")->Mol().GetAtom(1)->GetElement());
    // With option 0x20 the numbers do not reorder the atoms, and oxygen stays at index 1 even for
    // 0, 2, 1.
    EXPECT_EQ(8, read("0", "2", "1", 8 | 0x20)->Mol().GetAtom(1)->GetElement());
}

// One page with an unhandled bracket goes through four reads. In quiet mode the options decide: 4
// makes the problem fatal, while 8 keeps the structure and turns the problem into a message. In
// asking mode the answer to the alert decides.
TEST(ZvxToVrEntry, UnsupportedFeaturesInQuietAndAskingModes)
{
    const std::string component =
        "<fragment id=\"9\"><n id=\"2\"/><n id=\"3\"/><b id=\"4\" B=\"2\" E=\"3\"/></fragment>"
        "<bracketedgroup id=\"40\" BracketUsage=\"Component\" BracketedObjectIDs=\"2 3\""
        " ComponentOrder=\"2\"/>";
    const auto strict = Read(component, 4 | 0x40);
    EXPECT_EQ(nullptr, strict->result);
    EXPECT_EQ((std::vector<std::string>{"Incomprehensible ZVX",
                                        "Zelvane structure contains features which cannot be "
                                        "translated (Unhandled bracket type)"}),
              strict->ErrorTexts());
    const auto lenient = Read(component, 8 | 0x40);
    ASSERT_NE(nullptr, lenient->result);
    EXPECT_EQ(nullptr, lenient->error);
    EXPECT_EQ((std::vector<std::string>{"Zelvane structure contains features which cannot be translated "
                                        "(Unhandled bracket type)"}),
              lenient->messages);

    // Not quiet: the reporter asks; the user's "Reject structure" makes the document unreadable.
    auto doc = Page(component);
    // The hooks are plain function pointers, so their lambdas cannot capture. A static can be used
    // without a capture, which is how the captions get out.
    static std::vector<std::string> captions;
    vrVarnesse::pSetButtonText = [](int, const std::string* text) { captions.push_back(*text); };
    // The alert answers 256, the "Reject structure" button. The call uses option 8, which let the
    // same page through in quiet mode, so it is the answer that turns the structure down.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool*) -> vrFlowType { return 256; };
    vrErr* error = nullptr;
    std::vector<std::string> messages;
    std::unique_ptr<vrMoleculeOrReaction> rejected(
        ZvxToVrMolecule(doc.get(), nullptr, nullptr, 8 | 0x40, &messages, &error));
    // The alert now answers 8, the "Ignore problem" button. Option 4 was fatal in quiet mode, but
    // here the structure is kept. This call also passes a null error pointer.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool*) -> vrFlowType { return 8; };
    std::unique_ptr<vrMoleculeOrReaction> ignored(
        ZvxToVrMolecule(doc.get(), nullptr, nullptr, 4 | 0x40, &messages, nullptr));
    // The hooks are global, so they must be cleared before the test ends, or later tests would
    // call these lambdas.
    vrVarnesse::pAlert = nullptr;
    vrVarnesse::pSetButtonText = nullptr;
    EXPECT_EQ(nullptr, rejected);
    EXPECT_NE(nullptr, ignored);
    // The test owns the error it got back. It is deleted ahead of the assertion below, which may
    // leave the test early; deleting a null pointer does no harm.
    delete error;
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ("Ignore problem", captions[0]);
    EXPECT_EQ("Reject structure", captions[1]);
    // No read may leave its mechanic behind in the global pointer, not even one that was rejected.
    EXPECT_EQ(nullptr, gvrpActiveStructureMechanic);
}

TEST(ZvxToVrEntry, AbsoluteSymbolFlagsWhenEveryCentreIsAbsolute)
{
    // Builds one stereocentre: a carbon with fluorine, chlorine and bromine, the fluorine on a
    // wedge. The kind sets how the centre is marked, and the page gets an absolute symbol, with a
    // racemic one beside it when racemicToo is set.
    const auto read = [](const char* kind, bool racemicToo) {
        auto doc = Page(std::string("<fragment id=\"9\"><n id=\"2\" p=\"0 0\" EnhancedStereoType=\"") + kind +
                        "\" EnhancedStereoGroupNum=\"1\"/><n id=\"3\" Element=\"9\" p=\"30 0\"/>"
                        "<n id=\"4\" Element=\"17\" p=\"-15 26\"/><n id=\"5\" Element=\"35\" p=\"-15 -26\"/>"
                        "<b id=\"6\" B=\"2\" E=\"3\" Display=\"WedgeBegin\"/><b id=\"7\" B=\"2\" E=\"4\"/>"
                        "<b id=\"8\" B=\"2\" E=\"5\"/></fragment>");
        // The first pass adds the absolute symbol as id 20 and the second the racemic one as id
        // 21, clear of the ids 2 to 9 in the fragment.
        for (int k = 0; k < (racemicToo ? 2 : 1); ++k) {
            auto* symbol = FirstPage(*doc).AddChild(std::make_unique<ZVXGraphic>(20 + k));
            symbol->GraphicType = kZVXGraphicType_Symbol;
            symbol->SymbolType = k == 0 ? kZVXSymbolType_Absolute : kZVXSymbolType_Racemic;
        }
        return Read(*doc);
    };
    EXPECT_TRUE(read("Absolute", false)->result->GetFlags().IsSet(0x100));
    // A lone absolute symbol makes every centre absolute, so the flag follows.
    const auto marked = read("Or", false);
    // The centre was drawn as "Or", which reads as type 3; the symbol has changed it to 2,
    // absolute.
    EXPECT_EQ(2, marked->Mol().GetAtom(0)->GetEnhancedStereoType());
    EXPECT_TRUE(marked->result->GetFlags().IsSet(0x100));
    // Symbols of two kinds change no kind: one centre of another kind leaves the flag clear.
    const auto mixed = read("Or", true);
    EXPECT_EQ(3, mixed->Mol().GetAtom(0)->GetEnhancedStereoType());
    EXPECT_FALSE(mixed->result->GetFlags().IsSet(0x100));
    // With two kinds of symbol the centre's own kind counts. It was absolute to begin with, so the
    // flag is set all the same.
    EXPECT_TRUE(read("Absolute", true)->result->GetFlags().IsSet(0x100));
}

// The absolute symbol keeps the perceptions the read made when its marks change nothing they
// read (centres that already read as absolute), and drops them otherwise: either way they agree
// with those of a fresh copy. In meso pentane-2,3,4-triol (2- and 4-hydroxy both wedged, or both
// hashed) the middle carbon is a centre because its arms differ in configuration; with the
// 2-carbon alone in an "Or" group it reads relative to itself, so in one of the two drawings the
// arms read alike and the middle carbon is no centre until the symbol makes the 2-carbon absolute.
TEST(ZvxToVrEntry, AbsoluteSymbolLeavesPerceptionsThatAgreeWithAFreshCopy)
{
    // The two kinds and the two displays make four drawings. "Unspecified" covers centres the
    // symbol leaves as they were, and "Or" covers those it changes.
    for (const char* kind : {"Unspecified", "Or"})
        for (const char* display : {"WedgeBegin", "WedgedHashBegin"}) {
            // Names the kind and the display in a failure, since the four rounds run the same
            // lines.
            SCOPED_TRACE(std::string(kind) + " " + display);
            // The same display goes on bonds 14 and 16, the hydroxy groups at nodes 2 and 4, so
            // both are wedged or both hashed. Bond 15 at the middle carbon stays plain.
            const std::string wedge = std::string(" Display=\"") + display + "\"";
            auto doc = Page(std::string("<fragment id=\"9\"><n id=\"1\" p=\"0 0\"/>") +
                            "<n id=\"2\" p=\"30 17\" EnhancedStereoType=\"" + kind +
                            "\" EnhancedStereoGroupNum=\"1\"/><n id=\"3\" p=\"60 0\"/>"
                            "<n id=\"4\" p=\"90 17\"/><n id=\"5\" p=\"120 0\"/>"
                            "<n id=\"6\" Element=\"8\" p=\"30 47\"/><n id=\"7\" Element=\"8\" p=\"60 -30\"/>"
                            "<n id=\"8\" Element=\"8\" p=\"90 47\"/>"
                            "<b id=\"10\" B=\"1\" E=\"2\"/><b id=\"11\" B=\"2\" E=\"3\"/>"
                            "<b id=\"12\" B=\"3\" E=\"4\"/><b id=\"13\" B=\"4\" E=\"5\"/>"
                            "<b id=\"14\" B=\"2\" E=\"6\"" +
                            wedge +
                            "/><b id=\"15\" B=\"3\" E=\"7\"/>"
                            "<b id=\"16\" B=\"4\" E=\"8\"" +
                            wedge + "/></fragment>");
            auto* symbol = FirstPage(*doc).AddChild(std::make_unique<ZVXGraphic>(20));
            symbol->GraphicType = kZVXGraphicType_Symbol;
            symbol->SymbolType = kZVXSymbolType_Absolute;
            const auto r = Read(*doc);
            const vrMolecule& read = r->Mol();
            ASSERT_EQ(8, read.GetNA());
            // The copy is taken after the read, when the symbol has already done its work, so its
            // perceptions start from the final marks.
            const vrMolecule fresh(read);
            const vrStereo& kept = *read.GetStereo();
            const vrStereo& made = *fresh.GetStereo();
            // Nodes 2, 3 and 4 must be centres in each of the four drawings. A count of 2 would
            // mean that the middle carbon was still judged by the marks from before the symbol.
            EXPECT_EQ(3, made.Atoms().m_capable.Count());
            EXPECT_TRUE(kept.Atoms().m_capable == made.Atoms().m_capable);
            EXPECT_TRUE(kept.Atoms().m_specified == made.Atoms().m_specified);
            for (int a = 0; a < read.GetNA(); ++a)
                EXPECT_EQ(kept.Atoms().GetCode(a), made.Atoms().GetCode(a)) << a;
            // Canonical codes made from both molecules must match too, which checks the kept
            // perceptions through something that is built on them.
            const vrCanonicalCode keptCode(read, 0, nullptr, nullptr, 0, nullptr, true);
            const vrCanonicalCode madeCode(fresh, 0, nullptr, nullptr, 0, nullptr, true);
            EXPECT_TRUE(keptCode == madeCode);
        }
}

// The lone racemic symbol works on a centre already drawn in "And" group 4.
TEST(ZvxToVrEntry, RacemicSymbolGroupsTheCentres)
{
    auto doc = Page("<fragment id=\"9\"><n id=\"2\" p=\"0 0\" EnhancedStereoType=\"And\" EnhancedStereoGroupNum=\"4\"/>"
                    "<n id=\"3\" Element=\"9\" p=\"30 0\"/><n id=\"4\" Element=\"17\" p=\"-15 26\"/>"
                    "<n id=\"5\" Element=\"35\" p=\"-15 -26\"/>"
                    "<b id=\"6\" B=\"2\" E=\"3\" Display=\"WedgeBegin\"/><b id=\"7\" B=\"2\" E=\"4\"/>"
                    "<b id=\"8\" B=\"2\" E=\"5\"/></fragment>");
    auto* symbol = FirstPage(*doc).AddChild(std::make_unique<ZVXGraphic>(20));
    symbol->GraphicType = kZVXGraphicType_Symbol;
    symbol->SymbolType = kZVXSymbolType_Racemic;
    const auto r = Read(*doc);
    EXPECT_EQ(4, r->Mol().GetAtom(0)->GetEnhancedStereoType());
    // The centre has type 4 and ends in group 5, so the group number it was drawn with is not
    // kept.
    EXPECT_EQ(5, r->Mol().GetAtom(0)->GetEnhancedStereoGroup());
    // The absolute flag stays clear, as the one centre is not absolute.
    EXPECT_FALSE(r->result->GetFlags().IsSet(0x100));
}
