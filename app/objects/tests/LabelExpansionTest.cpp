// Expanding labels into their atoms and contracting drawn fragments into labels, on a test page
// with the document's own undo history, the real label parser and the real layout bridge.

#include "AppModelTestBed.h"
#include "ModelSlotKit.h"
#include "PasteTestKit.h"
#include "StructureCleanUp.h"
#include "UndoTestKit.h"

#include "AbtBridge.h"
#include "CommandStash.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "LabelContraction.h"
#include "LabelExpansion.h"
#include "LabelParser.h"
#include "NicknameDictionary.h"
#include "Page.h"
#include "TextObjectServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "qkMatrixTemplate.h"
#include "vrStartup.h"

#include "ZVXMLParser.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// A methyl whose connection point stands for the bond to the rest.
constexpr const char* kMethylExpansionText = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>"
                                             "<n id=\"4\" p=\"14 0\" NodeType=\"ExternalConnectionPoint\"/>"
                                             "<b id=\"5\" B=\"3\" E=\"4\"/></fragment></page></ZVXML>";

// Says whether the user stopped at the chemistry warnings, and counts the showings.
class WarningDialogs : public TestDialogs {
public:
    bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer&, int) override
    {
        // Counted whether or not the user stops, so a test can tell a warning that was passed over
        // from one that was never shown.
        ++shown;
        return stop;
    }
    int shown = 0;
    bool stop = false;
};

// The document's own undo history behind the selection slot, the rest from the test bed (no
// aromatic rings drawn).
class ExpansionUndoingSelections : public TestSelections {
public:
    void UndoByObject(Document& document, std::unique_ptr<UndoCommand>& step) override { document.AddUndoStep(step); }
    void PerformUndo(Document& document) override { document.PerformUndo(); }
    void PerformRedo(Document& document) override { document.PerformRedo(); }
    void EndRecordUndo(Document& document) override { document.EndRecordUndo(); }
    // Answers from the document's real record, so code that asks whether a step is open sees the
    // same state that EndRecordUndo closes.
    bool HasOpenUndoRecord(const Document& document) override { return document.GetUndoRecord() != nullptr; }
    void CancelSavedUndo(Document& document) override { document.CancelSavedUndo(); }
};

// The real layout bridge; CIP descriptors are not shown here.
class LayingOutAnalysis : public TestAnalysis {
public:
    bool SDGCleanUpSelected(AtomBondTable& table, std::uint32_t mode, const std::set<int>& atoms,
                            const std::set<int>& bonds, std::int16_t bondLength, std::int16_t chainAngle,
                            const std::map<int, int>& atomCodes, const std::map<int, int>& bondCodes) override
    {
        // Counted before the failure is thrown, so a test can tell that the layout was reached
        // even when it gave no result.
        ++layouts;
        if (!failWith.empty())
            throw std::runtime_error(failWith);
        // The leading colons pick the global function. It takes the sets and maps by address, and
        // they live at least as long as this call.
        return ::SDGCleanUp(table, mode, &atoms, &bonds, bondLength, chainAngle, &atomCodes, &bondCodes);
    }
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { }
    int layouts = 0;
    std::string failWith;
};

// Moves what it is given by the offset, as the structure mover does.
class MovingTools : public TestTools {
public:
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        // Only the shift is set: e is added to x and f to y.
        qk::MatrixTemplate2D<double> m;
        m.e = dx;
        m.f = dy;
        // Bonds are passed over because they take their ends from their atoms. One call counts as
        // one move, however many objects it shifts.
        for (ZVObject* object : objects)
            if (dynamic_cast<ZVBond*>(object) == nullptr)
                object->Transform(m);
        ++moves;
    }
    int moves = 0;
};

// Sets up a page on which labels can be parsed, expanded, laid out and contracted for real, while
// warnings, moves and layout failures stay under the test's control. The tools, dialogs and
// analysis objects are kept as members so that a test can steer them and read their counters.
class LabelExpansion : public ::testing::Test {
protected:
    LabelExpansion()
    {
        // Loading is skipped when an earlier test in the process has already filled the table.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        vrInstallCoreServices();
        InstallTextObjectServices();
        // The dictionary is a singleton, so it is emptied before Me is added; entries from another
        // test could otherwise change how a label is read.
        CNicknameParser::GetInstance()->ClearNicknames();
        ZVXMLParser parser;
        // Me is added only if its text parses. The document is released from the parser and handed
        // to the nickname as a bare pointer. CO2Me and OMe in the tests below count on this entry
        // for their methyl.
        if (parser.parseString(kMethylExpansionText) == 1)
            CNicknameParser::GetInstance()->AddNickname(new CNickname("Me", parser.ReleaseDocument().release()));
    }
    // Leaves the shared dictionary empty for whatever test runs next in the process.
    ~LabelExpansion() override { CNicknameParser::GetInstance()->ClearNicknames(); }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1, std::int8_t type = 1)
    {
        return page.MakeZVBond(a, b, order, type, -1, -1, -1);
    }
    // Sets the text but does not parse it. Tests draw the bonds first and then call Parse, so that
    // the label is read with its bonds in place.
    ZVAtom* Labelled(double x, double y, const std::string& text)
    {
        ZVAtom* atom = AtomAt(x, y);
        ZVText* label = atom->MakeLabel(nullptr);
        label->SetText(text, false);
        return atom;
    }
    static void Parse(ZVAtom* atom) { ZvServices::TextObjects()->ParseLabel(*atom->GetLabel(), *atom); }
    std::vector<ZVAtom*> AtomsOnPage()
    {
        std::vector<ZVAtom*> atoms;
        for (ZVAtom* atom : page.Atoms())
            if (page.IsOnPage(atom) && !atom->IsDeleted())
                atoms.push_back(atom);
        return atoms;
    }
    // The page's heavy atoms by symbol: unlabelled atoms are carbons, labels are counted by
    // their first letter.
    std::map<char, int> Elements()
    {
        std::map<char, int> counts;
        // An OMe label counts as O and a Qq label as Q. An empty label text would make at(0)
        // throw, so labels here need at least one letter.
        for (ZVAtom* atom : AtomsOnPage())
            ++counts[atom->IsLabeled() && atom->GetLabel() != nullptr ? atom->GetLabel()->GetText().at(0) : 'C'];
        return counts;
    }
    static std::vector<ZVAtom*> Neighbours(const ZVAtom* atom)
    {
        std::vector<ZVAtom*> out;
        for (const ZVBond* bond : atom->GetBonds())
            out.push_back(bond->OtherAtom(atom));
        return out;
    }
    static std::string LabelOf(const ZVAtom* atom)
    {
        return atom->IsLabeled() && atom->GetLabel() != nullptr ? atom->GetLabel()->GetText() : std::string();
    }
    ZvSetSelection Selecting(const std::vector<ZVObject*>& objects)
    {
        return ZvSetSelection(&page, ZVObjectSet<ZVObject*>(objects.begin(), objects.end()), false);
    }
    PageSnapshot Take() { return TakeSnapshot(page); }

    // The document is declared after the service slots, so it is built once they are filled and
    // destroyed before they go. The page is a reference obtained from it and must stay below it.
    TestServices services;
    ModelSlot model;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<PasteLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    std::shared_ptr<WarningDialogs> dialogs = std::make_shared<WarningDialogs>();
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    ScopedService<ZvSelectionService> selections{ZvServices::Selection(),
                                                 std::make_shared<ExpansionUndoingSelections>()};
    std::shared_ptr<MovingTools> tools = std::make_shared<MovingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    std::shared_ptr<LayingOutAnalysis> analysis = std::make_shared<LayingOutAnalysis>();
    ScopedService<ZvAnalysisService> analysisSlot{ZvServices::Analysis(), analysis};
    UndoDocument document;
    Page& page = document.NewPage();
};

TEST_F(LabelExpansion, AnEsterLabelBecomesItsAtomsOnTheLabelledAtomAndOneUndoBringsItBack)
{
    ZVAtom* chain = AtomAt(1000, 1000);
    ZVAtom* ester = Labelled(1600, 1000, "CO2Me");
    ZVBond* toChain = Bond(chain, ester);
    Parse(ester);
    // Ends the record of the drawing before the snapshot, so that one undo after the expansion
    // should lead back to exactly this state.
    ZvServices::Selection()->EndRecordUndo(document);
    const PageSnapshot before = Take();

    ZVObjectSet<ZVObject*> objects{ester};
    EXPECT_EQ(ExpandLabel(objects, true), 0);
    ZvServices::Selection()->EndRecordUndo(document);

    // C8H... aside, the heavy atoms of the methyl ester on its chain carbon: three carbons, two
    // oxygens, and no label left that reads CO2Me.
    EXPECT_EQ(Elements(), (std::map<char, int>{{'C', 3}, {'O', 2}}));
    // The bond to the chain is kept and moved from the label atom to the first atom of the
    // expansion, so it is the way into the new structure.
    ASSERT_FALSE(toChain->IsDeleted());
    ZVAtom* carbonyl = toChain->OtherAtom(chain);
    ASSERT_NE(carbonyl, ester);
    // Carbons come out bare, without a label, while the oxygens carry the label O.
    EXPECT_EQ(LabelOf(carbonyl), "");
    // The carbonyl carbon holds a double-bonded O and the ether O, which holds the methyl.
    int doubleO = 0;
    ZVAtom* ether = nullptr;
    for (const ZVBond* bond : carbonyl->GetBonds()) {
        const ZVAtom* other = bond->OtherAtom(carbonyl);
        // The bond back to the chain is not part of the label, so it is left out of the oxygen
        // check.
        if (other == chain)
            continue;
        ASSERT_EQ(LabelOf(other), "O");
        if (bond->GetOrder() == 2)
            ++doubleO;
        else
            ether = const_cast<ZVAtom*>(other);
    }
    EXPECT_EQ(doubleO, 1);
    ASSERT_NE(ether, nullptr);
    // One bond goes to the carbonyl carbon and one to the methyl. The connection point of the
    // nickname has become a real bond and is not left as an extra atom.
    EXPECT_EQ(ether->GetBonds().size(), 2u);
    // Laid out at the document's bond length.
    const double length = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    // Each bond is met twice, once from either end, which does no harm. The chain bond was drawn
    // at 600 and must match the setting too, within 5 percent.
    for (const ZVAtom* atom : AtomsOnPage())
        for (const ZVBond* bond : atom->GetBonds()) {
            const Point a = bond->GetAtom1()->GetPos();
            const Point b = bond->GetAtom2()->GetPos();
            EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), length, length * 0.05);
        }

    document.PerformUndo();
    // The whole snapshot is compared, not just the atom count, so positions and bonds left behind
    // by the expansion would show.
    EXPECT_EQ(Take(), before);
    const std::vector<ZVAtom*> back = AtomsOnPage();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(std::any_of(back.begin(), back.end(), [](const ZVAtom* a) { return LabelOf(a) == "CO2Me"; }));
}

TEST_F(LabelExpansion, ASingleElementIsNotExpandedAndTheCommandLeavesTheUndoLabelAlone)
{
    ZVAtom* chain = AtomAt(1000, 1000);
    ZVAtom* nitrogen = Labelled(1600, 1000, "N");
    Bond(chain, nitrogen);
    Parse(nitrogen);
    // Read before the command, since the point is that a command with nothing to expand must not
    // rename the last undo step.
    const std::int32_t label = document.UndoLabel();
    EXPECT_EQ(LabelCleanUp(Selecting({chain, nitrogen})), -128);
    EXPECT_EQ(document.UndoLabel(), label);
    EXPECT_EQ(LabelOf(nitrogen), "N");
    EXPECT_FALSE(nitrogen->IsDeleted());

    ZVObjectSet<ZVObject*> none;
    // The worker answers 0 for an empty set, whereas the command above answers -128 when it finds
    // nothing to expand.
    EXPECT_EQ(ExpandLabel(none, true), 0);
}

TEST_F(LabelExpansion, TheCommandNamesItsUndoStepAndStopsWhereTheUserAskedToSeeAnError)
{
    ZVAtom* chain = AtomAt(1000, 1000);
    ZVAtom* methoxy = Labelled(1600, 1000, "OMe");
    Bond(chain, methoxy);
    Parse(methoxy);
    // A label that cannot hold its bonds is an error of another kind than valence.
    ZVAtom* broken = Labelled(3000, 1000, "Qq");
    Parse(broken);

    // The answer is 0 although the user stopped, so the unchanged OMe is the real evidence that
    // nothing was expanded, even for the label that was in order.
    dialogs->stop = true;
    EXPECT_EQ(LabelCleanUp(Selecting({chain, methoxy, broken})), 0);
    EXPECT_EQ(dialogs->shown, 1);
    EXPECT_EQ(LabelOf(methoxy), "OMe");

    dialogs->stop = false;
    // The broken label is no longer selected, so it raises no question. It is still on the page,
    // which accounts for the Q below; the two carbons are the chain atom and the methyl.
    EXPECT_EQ(LabelCleanUp(Selecting({chain, methoxy})), 0);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelExpandLabel);
    EXPECT_EQ(Elements(), (std::map<char, int>{{'C', 2}, {'O', 1}, {'Q', 1}}));
}

TEST_F(LabelExpansion, AFailureOfTheExpansionIsTheCommandsFailureInItsOwnWords)
{
    ZVAtom* chain = AtomAt(1000, 1000);
    ZVAtom* methoxy = Labelled(1600, 1000, "OMe");
    Bond(chain, methoxy);
    Parse(methoxy);
    // The message is thrown from inside the layout, deep in the expansion, and has to come out as
    // a return code plus a stored string, not as an exception.
    analysis->failWith = "the layout gave up";
    EXPECT_EQ(LabelCleanUp(Selecting({chain, methoxy})), kOneStringError);
    // Shows that the command got as far as the layout and did not fail earlier for another reason.
    EXPECT_GT(analysis->layouts, 0);
    EXPECT_EQ(GetOneStringError(), "the layout gave up");
}

TEST_F(LabelExpansion, ContractingARingLeavesTheChainAndExpandingGivesTheSameAtomsBack)
{
    std::vector<ZVAtom*> ring;
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees at radius 600 put ring[0] at (3600, 3000), next to c1. That is the
        // position the label atom is expected to take over.
        const double a = std::numbers::pi * i / 3;
        ring.push_back(AtomAt(3000 + 600 * std::cos(a), 3000 + 600 * std::sin(a)));
    }
    std::vector<ZVBond*> ringBonds;
    for (int i = 0; i < 6; ++i)
        ringBonds.push_back(Bond(ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % 6)],
                                 i % 2 ? 1 : 2, i % 2 ? 1 : 2));
    ZVAtom* c1 = AtomAt(4200, 3000);
    ZVAtom* c2 = AtomAt(4800, 3400);
    ZVBond* attach = Bond(ring[0], c1);
    Bond(c1, c2);
    ZvServices::Selection()->EndRecordUndo(document);
    const PageSnapshot before = Take();

    ZVObjectSet<ZVObject*> set(ring.begin(), ring.end());
    set.insert(ringBonds.begin(), ringBonds.end());
    // The text is released from its owner here; once the contraction succeeds it is the label of
    // the new atom, so this test must not delete it.
    ZVText* text = ZvServices::TextObjects()->MakeLabelText(&page, nullptr).release();
    text->SetText("Ph", false);
    ASSERT_EQ(ContractLabel(*text, &set, true), 0);
    ZvServices::Selection()->EndRecordUndo(document);

    // The label atom stands where the ring's attachment atom stood; the chain stayed.
    auto* labelAtom = dynamic_cast<ZVAtom*>(text->GetLabelAtom());
    ASSERT_NE(labelAtom, nullptr);
    EXPECT_EQ(labelAtom->GetPos(), Point(3600, 3000, 0));
    EXPECT_EQ(c1->GetPos(), Point(4200, 3000, 0));
    // The chain bond is the same object as before and now ends on the label atom. Six ring atoms
    // are replaced by one, so 8 atoms become 3.
    EXPECT_EQ(attach->OtherAtom(c1), labelAtom);
    EXPECT_EQ(AtomsOnPage().size(), 3u);
    auto* parser = dynamic_cast<LabelParserContracted*>(text->GetParser());
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->Classify(), 5);
    // The contracted label keeps the ring inside its parser. The one bond that left the ring is
    // represented there by one connection point, and the map pairs that point with the real bond
    // on the page.
    int points = 0;
    for (const ZVObject* object : parser->GetObjects())
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
            points += atom->GetAtomType() == kAtomExternalConnection;
    EXPECT_EQ(points, 1);
    ASSERT_EQ(parser->GetECMap().size(), 1u);
    EXPECT_EQ(parser->GetECMap().front().second, attach);

    // Expansion through the label command's worker gives the same atoms and bonds back.
    ZVObjectSet<ZVObject*> objects{labelAtom};
    EXPECT_EQ(ExpandLabel(objects, false), 0);
    ZvServices::Selection()->EndRecordUndo(document);
    EXPECT_EQ(AtomsOnPage().size(), 8u);
    // The original atoms return, checked by pointer, so expansion restores the stored objects and
    // does not draw new ones.
    EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [this](ZVAtom* a) { return page.IsOnPage(a); }));
    // The ring atom may sit at either end of the bond; only the connection matters.
    EXPECT_TRUE(attach->GetAtom1() == ring[0] || attach->GetAtom2() == ring[0]);
    // The connection points belong to the stored fragment and must not stay on the page after the
    // expansion.
    for (const ZVAtom* atom : AtomsOnPage())
        EXPECT_NE(atom->GetAtomType(), kAtomExternalConnection);
    // The same bond orders (a double bond's side is drawn anew).
    std::vector<int> orders;
    std::vector<int> ordersBefore;
    // Only the first entry of each bond is compared. A full comparison of the snapshots would also
    // trip over the redrawn side of the double bonds.
    for (const auto& bond : Take().bonds)
        orders.push_back(bond[0]);
    for (const auto& bond : before.bonds)
        ordersBefore.push_back(bond[0]);
    EXPECT_EQ(orders, ordersBefore);

    // One undo brings the label back.
    document.PerformUndo();
    EXPECT_EQ(AtomsOnPage().size(), 3u);
    EXPECT_TRUE(page.IsOnPage(labelAtom));
    EXPECT_EQ(LabelOf(labelAtom), "Ph");
}

TEST_F(LabelExpansion, ContractionPlacesTheLabelAtomByItsOutsideBonds)
{
    // Two outside bonds whose inner atoms lie apart: the label sits on the first inner atom and
    // the structure beyond the second bond moves by the distance between them.
    ZVAtom* left = AtomAt(0, 0);
    ZVAtom* i1 = AtomAt(600, 0);
    ZVAtom* i2 = AtomAt(1200, 0);
    ZVAtom* right = AtomAt(1800, 0);
    ZVAtom* beyond = AtomAt(2400, 0);
    ZVBond* b1 = Bond(left, i1);
    ZVBond* inner = Bond(i1, i2);
    ZVBond* b2 = Bond(i2, right);
    Bond(right, beyond);
    ZVObjectSet<ZVObject*> set{i1, i2, inner};
    ZVText* text = ZvServices::TextObjects()->MakeLabelText(&page, nullptr).release();
    text->SetText("X", false);
    // The label takes the place of i1 at x = 600. The inner atom of the second bond stood at 1200,
    // so everything beyond that bond moves by 600 - 1200 = -600: right goes from 1800 to 1200 and
    // beyond from 2400 to 1800.
    ASSERT_EQ(ContractLabel(*text, &set, true), 0);
    auto* atom = dynamic_cast<ZVAtom*>(text->GetLabelAtom());
    ASSERT_NE(atom, nullptr);
    // States what the expected positions rest on: the outside bond that sorts first decides where
    // the label sits. If b2 came first, the label would be expected at i2.
    ASSERT_TRUE(ZVless()(b1, b2));  // made first, so first in stacking order
    EXPECT_EQ(atom->GetPos(), Point(600, 0, 0));
    EXPECT_EQ(atom->GetBonds().size(), 2u);
    // The side of the first bond keeps its place, since the label atom stands where its inner atom
    // was.
    EXPECT_EQ(left->GetPos(), Point(0, 0, 0));
    EXPECT_EQ(right->GetPos(), Point(1200, 0, 0));
    EXPECT_EQ(beyond->GetPos(), Point(1800, 0, 0));
    EXPECT_EQ(b2->OtherAtom(right), atom);

    // An isolated molecule: the label atom is made at the centre of its bounds.
    ZVAtom* a = AtomAt(5000, 5000);
    ZVAtom* b = AtomAt(6000, 5400);
    ZVBond* ab = Bond(a, b);
    ZVObjectSet<ZVObject*> molecule{a, b, ab};
    ZVText* whole = ZvServices::TextObjects()->MakeLabelText(&page, nullptr).release();
    whole->SetText("M", false);
    ASSERT_EQ(ContractLabel(*whole, &molecule, true), 0);
    auto* centre = dynamic_cast<ZVAtom*>(whole->GetLabelAtom());
    ASSERT_NE(centre, nullptr);
    // The middle of x 5000 to 6000 is 5500 and of y 5000 to 5400 is 5200. The tolerance of 10
    // leaves room for bounds that are not exactly those of the atom positions.
    EXPECT_NEAR(centre->GetPos().x, 5500, 10);
    EXPECT_NEAR(centre->GetPos().y, 5200, 10);
    EXPECT_TRUE(centre->GetBonds().empty());
    EXPECT_FALSE(page.IsOnPage(a));
}

TEST_F(LabelExpansion, ContractionRefusesWhatItCannotDo)
{
    ZVText* text = ZvServices::TextObjects()->MakeLabelText(&page, nullptr).release();
    EXPECT_EQ(ContractLabel(*text, nullptr, true), -50);
    // Not an atom's label, and an atom label with a text parser.
    EXPECT_EQ(ExpandContractedLabel(*text, true), -128);
    // No atom took this text over, so the test still owns it and deletes it.
    delete text;
    ZVAtom* atom = Labelled(0, 0, "OMe");
    Parse(atom);
    // The label was read by an ordinary text parser and has no stored fragment to bring back. That
    // answers -50, unlike the -128 for a text that belongs to no atom.
    EXPECT_EQ(ExpandContractedLabel(*atom->GetLabel(), true), -50);

    // The user stops at the chemistry warnings: nothing changes.
    ZVAtom* a = AtomAt(1000, 0);
    ZVAtom* b = Labelled(1600, 0, "Qq");
    Bond(a, b);
    Parse(b);
    // The unreadable Qq label raises the warning, and stopping there must end the contraction
    // before anything is removed.
    dialogs->stop = true;
    ZVText* other = ZvServices::TextObjects()->MakeLabelText(&page, nullptr).release();
    ZVObjectSet<ZVObject*> set{a, b};
    EXPECT_EQ(ContractLabel(*other, &set, true), -128);
    EXPECT_TRUE(page.IsOnPage(a) && page.IsOnPage(b));
    // A refused contraction leaves the text with its caller, so it is deleted here; after a
    // success it would belong to the label atom.
    delete other;
}

TEST_F(LabelExpansion, AFragmentOffThePageIsCentredOnTheExpandedAreaAndLassoed)
{
    page.SetInternRect(ZVObject::Rect(0, 0, 10000, 10000));
    ZVAtom* a = AtomAt(20000, 20000);
    ZVAtom* b = AtomAt(20600, 20000);
    Bond(a, b);
    const ZVObjectSet<ZVFragment*> fragments{a->GetFragment()};
    ASSERT_NE(a->GetFragment(), nullptr);
    // With no anchors the fragment's own middle, (20300, 20000), goes to the middle of the area,
    // (1000, 1000). Both atoms shift alike, so their mean x is 1000.
    RepositionFragments(ZVObject::Rect(900, 900, 1100, 1100), &page, {}, fragments);
    EXPECT_EQ(tools->moves, 1);
    EXPECT_NEAR((a->GetPos().x + b->GetPos().x) / 2, 1000, 1);
    EXPECT_NEAR(a->GetPos().y, 1000, 1);
    EXPECT_TRUE(a->IsAnythingLassoed() && b->IsAnythingLassoed());

    // On the page it stays; the anchors' centre is what is centred otherwise.
    RepositionFragments(ZVObject::Rect(5900, 5900, 6100, 6100), &page, {}, fragments);
    EXPECT_EQ(tools->moves, 1);
    // SetPos puts the atoms left of the page without going through the tools, so it does not add
    // to the move count.
    a->SetPos(Point(-5000, 1000, 0));
    b->SetPos(Point(-4400, 1000, 0));
    // The anchor b is what gets centred this time: from (-4400, 1000) to (2000, 2000), a shift of
    // 6400 and 1000. Centring the whole fragment would have left b at x = 2300.
    RepositionFragments(ZVObject::Rect(1900, 1900, 2100, 2100), &page, ZVObjectSet<ZVObject*>{b}, fragments);
    EXPECT_EQ(tools->moves, 2);
    EXPECT_NEAR(b->GetPos().x, 2000, 1);
    EXPECT_NEAR(b->GetPos().y, 2000, 1);
}

TEST_F(LabelExpansion, TheCommandIsEnabledForSelectedLabelsThatParse)
{
    // Without a visitor there is no selection to look at, and the answer is disabled, not a crash.
    EXPECT_EQ(EnableIfSelectionCanBeExpanded(nullptr), kDisabled);
    ZVAtom* chain = AtomAt(1000, 1000);
    ZVAtom* methoxy = Labelled(1600, 1000, "OMe");
    Bond(chain, methoxy);
    // Clears the lasso flags before setting the new ones, so the first query does not carry over
    // into the second.
    const auto enabled = [this](std::vector<ZVObject*> lassoed) {
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(false);
        for (ZVObject* object : lassoed)
            object->SetLassoed(true);
        EnableVisitor visitor(&document, &page, nullptr);
        return EnableIfSelectionCanBeExpanded(&visitor);
    };
    // A bare carbon has no label to expand.
    EXPECT_EQ(enabled({chain}), kDisabled);
    // The page's chemical reading parses a label that has no parser yet.
    EXPECT_EQ(enabled({chain, methoxy}), kEnabled);
    // No test code called Parse on this label, so the parser found here was made while the enabler
    // ran.
    EXPECT_NE(methoxy->GetLabel()->GetParser(), nullptr);
}

}  // namespace
