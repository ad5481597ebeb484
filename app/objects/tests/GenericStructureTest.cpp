// Generic structures expanded into their members: element lists, alternative groups (one and
// two of them), repeats dropped by canonical code, the limit, the odometer order, the enable
// rule and the layout of the result document. Members are judged by canonical SMILES.

#include "GenericStructure.h"
#include "AltGroupObject.h"
#include "BracketObject.h"
#include "GenericStructureCoreKit.h"
#include "GraphicObjectServices.h"
#include "ModelSlotKit.h"
#include "TextObjectServices.h"

#include "AbtBridge.h"
#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "AtomBondTable.h"
#include "CwDocument.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "EnableVisitor.h"
#include "FileTypeServices.h"
#include "FontManager.h"
#include "LabelParser.h"
#include "Page.h"
#include "PasteTestKit.h"
#include "UndoCommand.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvAnalysisService.h"
#include "ZvDocumentIOService.h"
#include "ZvQueryService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "vrStartup.h"

#include "ZVXDrawingSettings.h"
#include "ZVXGraphic.h"
#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// The real table bridge and layout behind the analysis slot.
class CoreAnalysis : public TestAnalysis {
public:
    // The leading :: picks the free function; without it the name would find this member again and
    // recurse without end.
    void Abt2vrMol(const AtomBondTable& table, vrMolecule& molecule) override { ::Abt2vrMol(table, molecule); }
    bool SDGCleanUpSelected(AtomBondTable& table, std::uint32_t mode, const std::set<int>& atoms,
                            const std::set<int>& bonds, std::int16_t bondLength, std::int16_t chainAngle,
                            const std::map<int, int>& atomCodes, const std::map<int, int>& bondCodes) override
    {
        // The free function takes the sets and maps by address, so the references are passed on as
        // pointers that need to live only for this call.
        return ::SDGCleanUp(table, mode, &atoms, &bonds, bondLength, chainAngle, &atomCodes, &bondCodes);
    }
    // Does nothing, so no stereo descriptors are worked out; none of the SMILES expected below
    // carries a stereo mark.
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { }
};

// Multi-centre nodes as the reader asks for them.
class NodeTools : public TestTools {
public:
    // The vector owns each node and the caller gets a bare pointer. That pointer stays good when
    // the vector grows, since only the unique_ptrs move and not the nodes, and it lasts as long as
    // this service.
    CMultiCenterNode* MakeMultiCenterNode(ZVAtom& atom, int kind, const std::vector<ZVAtom*>& attached) override
    {
        auto node = std::make_unique<TestMultiCenterNode>(alive, &atom);
        node->attached = attached;
        node->kind = kind;
        // Kind 1 is the variable attachment, the same pairing that PropaneWithNode sets by hand.
        node->variable = kind == 1;
        nodes.push_back(std::move(node));
        return nodes.back().get();
    }
    int alive = 0;
    std::vector<std::unique_ptr<TestMultiCenterNode>> nodes;
};

// The document's settings are not recorded for undo here.
class QuietSelections : public TestSelections {
public:
    // Only counts the calls, so a change of settings in the result document needs no undo record.
    void SaveSettingsForUndo(Document&) override { ++settingsSaved; }
    int settingsSaved = 0;
};

// The real providers of the slots the enumeration goes through, put back afterwards.
struct RealSlots {
    // The member initialisers below have already emptied the five slots and kept their former
    // providers when this body runs, so the installs here fill empty slots and cannot overwrite a
    // provider that must be put back.
    RealSlots()
    {
        // A fixture is built for each test, but the static local opens the resource file just once
        // in the process.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        compat::UseHeadlessBackend();
        // The periodic table is shared by the whole process, so it is loaded only when no earlier
        // test or program part has filled it.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        vrInstallCoreServices();
        SetFontSystemForTesting(nullptr);
        InstallTextLayoutServices();
        InstallTextObjectServices();
        InstallGraphicObjectServices();
        InstallAltGroupServices();
        InstallFileTypeServices();
    }
    ~RealSlots()
    {
        SetFontSystemForTesting(nullptr);
        // The slots are put back in the reverse of the order in which they were taken.
        ZvServices::FileTypes().Install(fileTypes);
        ZvServices::Queries().Install(queries);
        ZvServices::Graphics().Install(graphics);
        ZvServices::TextObjects().Install(texts);
        ZvServices::TextLayout().Install(layout);
    }
    RealSlots(const RealSlots&) = delete;
    RealSlots& operator=(const RealSlots&) = delete;
    // Install returns the provider it replaces, so each of these lines both empties a slot and
    // remembers what the destructor has to restore.
    std::shared_ptr<ZvTextLayoutService> layout = ZvServices::TextLayout().Install(nullptr);
    std::shared_ptr<ZvTextObjectService> texts = ZvServices::TextObjects().Install(nullptr);
    std::shared_ptr<ZvGraphicService> graphics = ZvServices::Graphics().Install(nullptr);
    std::shared_ptr<ZvQueryService> queries = ZvServices::Queries().Install(nullptr);
    std::shared_ptr<ZvFileTypeService> fileTypes = ZvServices::FileTypes().Install(nullptr);
};

// A test draws a structure with Core, Group or single atoms, calls ParseAll, then runs
// CombiEnumerator or ExpandGenericGroups and compares the members as canonical SMILES. The labels
// must be parsed first, because the kind of variable an atom makes is read from its parsed label.
class GenericStructure : public ::testing::Test {
protected:
    GenericStructure()
    {
        // The largest enumeration in these tests makes ten members, so 500 is out of reach and
        // only the tests that lower the value meet the limit.
        services.preferences->values[kPrefExpandMax] = ZVVariant(500);
        // Taken in the body, when the member document has already been built. Whatever is in the
        // global list later and not in this set was opened by the test.
        before = gDocumentList;
    }
    ~GenericStructure() override
    {
        // The loop walks a copy, because closing a document can change the global list and spoil
        // an iterator into it.
        const std::set<Document*> open = gDocumentList;
        for (Document* document : open)
            if (before.count(document) == 0)
                CloseDocWindow(document);
    }

    // Callers make the first atom without a group and pass its GetOwnGroup() for the others, so
    // that the whole structure lies in one fragment.
    ZVAtom* AtomAt(double x, double y, ZVGroupLikeThing* group = nullptr)
    {
        return page.MakeZVAtom(Point(x, y, 0), group, -1);
    }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, std::int8_t order = 1) { return page.MakeZVBond(a, b, order, 1, -1, -1, -1); }
    ZVAtom* Labelled(double x, double y, const std::string& text, ZVGroupLikeThing* group = nullptr)
    {
        // Sets the text only. The label has no meaning for the enumeration until ParseAll has run,
        // and it must run again after a later change of text.
        ZVAtom* atom = AtomAt(x, y, group);
        ZVText* label = atom->MakeLabel(nullptr);
        label->SetText(text, false);
        return atom;
    }
    // The label's text from the given character on in subscript, as a link node's range is.
    void SubscriptFrom(ZVAtom* atom, int start)
    {
        UndoDisabler noUndo(&document);
        std::vector<CaptionStyleElement> runs = atom->GetLabel()->GetStyles();
        ASSERT_FALSE(runs.empty());
        // The new run is a copy of the first one, so it keeps that run's other style values; only
        // its start and the subscript bit differ. Cutting the list to one run before adding it
        // leaves exactly two: the text before start as it was, and the rest in subscript.
        CaptionStyleElement range = runs.front();
        range.start = start;
        range.face |= 32;
        runs.resize(1);
        runs.push_back(range);
        atom->GetLabel()->SetStyles(runs);
    }
    // Propane with a node that may sit on its first or middle carbon, returned. A link node
    // asked for is drawn before the node, so that its variable comes first.
    ZVAtom* PropaneWithNode(ZVAtom** link = nullptr)
    {
        ZVAtom* t1 = AtomAt(1000, 1000);
        // The first carbon has to exist already, because the link node is put into its group.
        if (link != nullptr)
            *link = Labelled(1150, 1800, "(CH2)0-1", t1->GetOwnGroup());
        ZVAtom* t2 = AtomAt(1300, 1170, t1->GetOwnGroup());
        ZVAtom* t3 = AtomAt(1600, 1000, t1->GetOwnGroup());
        Bond(t1, t2);
        Bond(t2, t3);
        ZVAtom* node = AtomAt(1150, 1400, t1->GetOwnGroup());
        node->StoreAtomType(kAtomMultiCenter);
        // The fixture's optional owns the node and the atom only gets its address. A second call
        // in one test would destroy the first node while its atom still pointed to it, so a test
        // may call this once. The tests also clear the pointer on the atom before they end.
        TestMultiCenterNode& multi = multiCentre.emplace(tools->alive, node);
        multi.kind = 1;
        multi.variable = true;
        multi.attached = {t1, t2};
        node->SetMultiCenterNode(&multi);
        return node;
    }
    void ParseAll()
    {
        // Atoms without a label are passed over, since there is no text to parse and GetLabel()
        // may be null for them.
        for (ZVAtom* atom : page.Atoms())
            if (atom->IsLabeled())
                ZvServices::TextObjects()->ParseLabel(*atom->GetLabel(), *atom);
    }
    // An ethane whose second carbon carries the label: C-C-label.
    ZVAtom* Core(const std::string& label, double y = 1000)
    {
        // The y value moves the whole chain down, so that several cores can stand on one page
        // without touching.
        ZVAtom* a = AtomAt(1000, y);
        ZVAtom* b = AtomAt(1300, y + 170, a->GetOwnGroup());
        ZVAtom* r = Labelled(1600, y, label, a->GetOwnGroup());
        Bond(a, b);
        Bond(b, r);
        return r;
    }
    // A group frame at x with the members below it: each an attachment point bonded to a
    // chain drawn from the symbols (an empty symbol is a carbon).
    AltGroupObject& Group(const std::string& name, double x, const std::vector<std::vector<std::string>>& members)
    {
        // The cast is to a reference, so an object of another type throws and fails the test at
        // once instead of giving a null pointer.
        auto& group = dynamic_cast<AltGroupObject&>(*page.MakeAltGroup(Point(x, 3000, 0), -1));
        UndoDisabler noUndo(&document);
        group.SetText(name, false);
        group.SetFrameRectSize();
        // The frame is first sized to its name, then stretched from the same top left corner. With
        // two members it becomes 800 * 2 + 400 = 2000 high, and the members lie 400 and 1200 below
        // its top, both inside.
        const Rect g = group.GetGroupFrame();
        group.ResizeToFrame(
            Rect(g.top, g.left, g.top + 800 * static_cast<double>(members.size()) + 400, g.left + 2000));
        double y = g.top + 400;
        for (const std::vector<std::string>& chain : members) {
            // Made without a group, so each member starts a fragment of its own, and the atoms of
            // its chain then join that fragment. Sharing one group would turn all members into a
            // single structure.
            ZVAtom* point = AtomAt(x + 200, y);
            point->SetType(kAtomExternalConnection, kConnectionUnspecified);
            ZVAtom* last = point;
            double at = x + 500;
            for (const std::string& symbol : chain) {
                // An atom with no label is a carbon, so {"", ""} draws ethyl and {"Cl"} draws
                // chlorine, each bonded to the attachment point through its first atom.
                ZVAtom* atom = symbol.empty() ? AtomAt(at, y, point->GetOwnGroup())
                                              : Labelled(at, y, symbol, point->GetOwnGroup());
                Bond(last, atom);
                last = atom;
                at += 300;
            }
            y += 800;
        }
        return group;
    }

    // The shown result document, if any.
    Document* Result() const
    {
        // With two new visible documents this returns whichever comes first in the set, which is
        // ordered by address. A test that enumerates twice therefore closes the first result
        // before it asks for the second.
        for (Document* document : gDocumentList)
            if (before.count(document) == 0 && CwDocument::SIsDocumentVisible(document))
                return document;
        return nullptr;
    }
    static std::string SmilesOf(const ZVObjectSet<ZVObject*>& objects, Page* on)
    {
        // The objects are read as a selection, the selection becomes a table and the table goes
        // through the core. A structure the core cannot read comes back as an empty string, which
        // matches no expected member and so fails the comparison.
        const ZvSetSelection selection(on, objects, false);
        const DerivedAtomBondTable table(selection, 9);
        return genkit::CanonicalSmiles(table.table);
    }
    // The canonical SMILES of each structure of the page, one per fragment holding atoms.
    static std::multiset<std::string> Members(Page* on)
    {
        // A multiset keeps repeats, so a member that was drawn twice makes the comparison fail; a
        // plain set would hide it.
        std::multiset<std::string> out;
        for (ZVFragment* fragment : on->AllObjects().RefreshCachedFragments()) {
            ZVObjectSet<ZVObject*> objects;
            fragment->GetAllContainedObjects(objects);
            // Fragments that hold no atoms are skipped, or they would add entries that stand for
            // no member.
            bool atoms = false;
            for (ZVObject* object : objects)
                atoms = atoms || dynamic_cast<ZVAtom*>(object) != nullptr;
            if (atoms)
                out.insert(SmilesOf(objects, on));
        }
        return out;
    }
    // The members made, as canonical SMILES.
    std::multiset<std::string> MemberSmiles(const CombiEnumerator& enumerator)
    {
        // The order of Results() is lost here. Tests that check the order collect the strings in a
        // vector instead.
        std::multiset<std::string> members;
        for (const ZVObjectSet<ZVObject*>& result : enumerator.Results())
            members.insert(SmilesOf(result, enumerator.ResultDocument()->GetMainPage()));
        return members;
    }
    static std::multiset<std::string> Canonical(std::initializer_list<const char*> smiles)
    {
        // The expected texts go through the same core as the drawn members, so their spelling does
        // not matter: "OCC" and "CCO" end up as the same string.
        std::multiset<std::string> out;
        for (const char* s : smiles)
            out.insert(genkit::CanonicalSmiles(std::string(s)));
        return out;
    }

    // Members are destroyed from the last to the first, so the document and its page go while the
    // services and slots they were made with are still in place. A new slot that the document
    // needs belongs above it.
    TestServices services;
    ModelSlot model;
    RealSlots slots;
    ScopedService<ZvSelectionService> selections{ZvServices::Selection(), std::make_shared<QuietSelections>()};
    std::shared_ptr<NodeTools> tools = std::make_shared<NodeTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    std::optional<TestMultiCenterNode> multiCentre;
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvAnalysisService> analysis{ZvServices::Analysis(), std::make_shared<CoreAnalysis>()};
    std::set<Document*> before;
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(GenericStructure, AnElementListGivesOneMemberPerElementAndCarbonLeavesAPlainAtom)
{
    Core("N,O,C");
    ParseAll();
    const NamedGroupMap none;
    {
        // The inner block ends the enumerator's life before the checks on the global document
        // list, which expect that only the shown result is left.
        CombiEnumerator enumerator(page.AllObjects(), none);
        ASSERT_EQ(enumerator.Variables().size(), 1u);
        auto* list = dynamic_cast<CombiElementList*>(enumerator.Variables().front());
        ASSERT_NE(list, nullptr);
        std::vector<std::string> texts;
        for (const CStyledString& alternative : list->Alternatives())
            texts.push_back(alternative.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"C", "N", "O"}));  // by element number
        // Enumerate() gives 1 when members were made and 0 when there was nothing to vary.
        EXPECT_EQ(enumerator.Enumerate(), 1);
        ASSERT_EQ(enumerator.Results().size(), 3u);
        EXPECT_EQ(MemberSmiles(enumerator), Canonical({"CCC", "CCN", "CCO"}));
        // Three small structures fit one row of the page.
        std::vector<Rect> boxes;
        for (const ZVObjectSet<ZVObject*>& result : enumerator.Results())
            boxes.push_back(
                ZvSetSelection(enumerator.ResultDocument()->GetMainPage(), result, false).GetActualObjectsRect());
        // Starts at the second box, as each is compared with its left neighbour: a row without
        // overlap has every left edge beyond the previous right edge.
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            // On one centre line, give or take the labels laid out again after the move.
            EXPECT_NEAR((boxes[i].top + boxes[i].bottom) / 2, (boxes[0].top + boxes[0].bottom) / 2, 20);
            EXPECT_GT(boxes[i].left, boxes[i - 1].right);
        }
    }
    // The shown result stays open; its scratch documents went; the user's page is as it was.
    Document* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(gDocumentList.size(), before.size() + 1);
    // The tag that links a copy to its original must not stay on any object of the finished
    // document.
    for (Page* on : result->GetPages())
        for (ZVObject* object : on->GetObjects())
            EXPECT_EQ(object->GetTag(kOrigIDTag), nullptr);
    EXPECT_EQ(page.AllObjects().RefreshCachedAtoms().size(), 3u);
}

TEST_F(GenericStructure, CommaSeparatedGroupsGiveOneMemberPerAlternative)
{
    ZVAtom* node = Core("OH,NH2,SH");
    ParseAll();
    ASSERT_NE(node->GetLabel()->GetParser(), nullptr);
    // "OH,NH2,SH" holds groups and not bare elements, so it is classified differently from "N,O,C"
    // and makes another type of variable.
    EXPECT_EQ(node->GetLabel()->GetParser()->Classify(), kNodeAnonymousAlternativeGroup);
    const NamedGroupMap none;
    CombiEnumerator enumerator(page.AllObjects(), none);
    ASSERT_EQ(enumerator.Variables().size(), 1u);
    EXPECT_NE(dynamic_cast<CombiAnonymousAlternativeGroup*>(enumerator.Variables().front()), nullptr);
    EXPECT_EQ(enumerator.CountCombinations(), 3);
    ASSERT_EQ(enumerator.Enumerate(), 1);
    std::vector<std::string> members;
    for (const ZVObjectSet<ZVObject*>& result : enumerator.Results())
        members.push_back(SmilesOf(result, enumerator.ResultDocument()->GetMainPage()));
    // The members come in the order written, O, N, S. An element list would have sorted them by
    // element number, with nitrogen first.
    EXPECT_EQ(members,
              (std::vector<std::string>{genkit::CanonicalSmiles(std::string("CCO")),
                                        genkit::CanonicalSmiles(std::string("CCN")),
                                        genkit::CanonicalSmiles(std::string("CCS"))}));
}

TEST_F(GenericStructure, AnAlternativeGroupGivesItsMembersJoinedAtTheAttachmentPoint)
{
    Core("R1");
    // Methyl, ethyl and chlorine, each put in place of R1 on the two carbons of the core: CCC,
    // CCCC and CCCl.
    Group("R1", 1000, {{""}, {"", ""}, {"Cl"}});
    ParseAll();
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    Document* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Members(result->GetMainPage()), Canonical({"CCC", "CCCC", "CCCl"}));
}

TEST_F(GenericStructure, WithTheCleanUpPreferenceTheJoinedMembersAreLaidOutAtTheBondLength)
{
    Core("R1");
    Group("R1", 1000, {{"", ""}, {"", "", ""}});
    ParseAll();
    // The chains are drawn 300 apart, which need not be the result document's bond length, so the
    // check below shows that the clean-up has laid out the joined structures.
    services.preferences->values[kPrefExpandClean] = ZVVariant(true);
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    Document* result = Result();
    ASSERT_NE(result, nullptr);
    Page* on = result->GetMainPage();
    EXPECT_EQ(Members(on), Canonical({"CCCC", "CCCCC"}));
    const double length = on->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    int bonds = 0;
    for (ZVBond* bond : on->AllObjects().RefreshCachedBonds()) {
        const Point a = bond->GetAtom1()->GetPos();
        const Point b = bond->GetAtom2()->GetPos();
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), length, length * 0.1);
        ++bonds;
    }
    // Butane has 3 bonds and pentane 4. The count also shows that the loop above did look at every
    // bond of both members.
    EXPECT_EQ(bonds, 7);
}

TEST_F(GenericStructure, TwoAlternativeGroupsGiveTheProductAndRepeatsAreDropped)
{
    // Cl-C-C-R1 with R1 = {methyl, chloro}, and R2 on a second core with R2 = {methyl, ethyl}:
    // one structure carries both nodes.
    ZVAtom* a = Labelled(1000, 1000, "R2");
    ZVAtom* b = AtomAt(1300, 1170, a->GetOwnGroup());
    ZVAtom* r = Labelled(1600, 1000, "R1", a->GetOwnGroup());
    Bond(a, b);
    Bond(b, r);
    Group("R1", 1000, {{""}, {"Cl"}});
    Group("R2", 4000, {{""}, {"", ""}});
    ParseAll();
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    Document* result = Result();
    ASSERT_NE(result, nullptr);
    // The core is one carbon between the two nodes. R2 as methyl gives CCC and CCCl, and R2 as
    // ethyl gives CCCC and CCCCl, so all four combinations differ and none is dropped.
    EXPECT_EQ(Members(result->GetMainPage()), Canonical({"CCC", "CCCl", "CCCC", "CCCCl"}));

    // The group of methyl and chloro on both ends: the two mixed combinations are one structure.
    for (Document* document : std::set<Document*>(gDocumentList))
        if (before.count(document) == 0)
            CloseDocWindow(document);
    // The loop above has its own variable named document; here the name means the fixture's
    // document again.
    UndoDisabler noUndo(&document);
    a->GetLabel()->SetText("R1", false);
    ParseAll();
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    result = Result();
    ASSERT_NE(result, nullptr);
    // Both nodes now draw from methyl and chloro, which makes four combinations. Methyl with
    // chloro and chloro with methyl are both CCCl, so three members are left, and the multiset
    // would show a second copy.
    EXPECT_EQ(Members(result->GetMainPage()), Canonical({"CCC", "CCCl", "ClCCl"}));
}

TEST_F(GenericStructure, TheOdometerStepsTheLastVariableFastestAndTheLimitKeepsTheFirst)
{
    // Two element lists: (N,O) x (S,P), in the order (1,1), (1,2), (2,1), (2,2).
    ZVAtom* a = Labelled(1000, 1000, "N,O");
    ZVAtom* b = AtomAt(1300, 1170, a->GetOwnGroup());
    ZVAtom* c = Labelled(1600, 1000, "S,Cl", a->GetOwnGroup());
    Bond(a, b);
    Bond(b, c);
    ParseAll();
    const NamedGroupMap none;
    // Carries the first member over to the second block, since the enumerator that made it is gone
    // by then. The loop variable of the same name further down hides it only inside that loop.
    std::string first;
    {
        CombiEnumerator enumerator(page.AllObjects(), none);
        ASSERT_EQ(enumerator.Variables().size(), 2u);
        EXPECT_EQ(enumerator.CountCombinations(), 4);
        ASSERT_EQ(enumerator.Enumerate(), 1);
        std::vector<std::string> order;
        for (const ZVObjectSet<ZVObject*>& result : enumerator.Results())
            order.push_back(SmilesOf(result, enumerator.ResultDocument()->GetMainPage()));
        // Variables stand in the order of the selection's atom set; each list by element number.
        std::vector<std::vector<std::string>> lists;
        for (CombiBaseType* variable : enumerator.Variables()) {
            auto* list = dynamic_cast<CombiElementList*>(variable);
            ASSERT_NE(list, nullptr);
            lists.emplace_back();
            for (const CStyledString& alternative : list->Alternatives())
                lists.back().push_back(alternative.text);
        }
        // The outer loop runs over the first variable and the inner one over the last, which is
        // the odometer order. The lists are read from the enumerator, so the expectation holds
        // whichever of the two atoms comes first.
        std::vector<std::string> expected;
        for (const std::string& first : lists[0])
            for (const std::string& second : lists[1])
                expected.push_back(genkit::CanonicalSmiles(first + "C" + second));
        EXPECT_EQ(order, expected);
        first = expected.front();
    }
    for (Document* document : std::set<Document*>(gDocumentList))
        if (before.count(document) == 0)
            CloseDocWindow(document);
    // With a limit of 1 the enumeration still succeeds and keeps the first of the four
    // combinations, not an arbitrary one.
    services.preferences->values[kPrefExpandMax] = ZVVariant(1);
    {
        CombiEnumerator enumerator(page.AllObjects(), none);
        ASSERT_EQ(enumerator.Enumerate(), 1);
        ASSERT_EQ(enumerator.Results().size(), 1u);
        EXPECT_EQ(SmilesOf(enumerator.Results()[0], enumerator.ResultDocument()->GetMainPage()), first);
    }
}

TEST_F(GenericStructure, WithoutAVariableNothingIsEnumeratedAndNoDocumentStaysOpen)
{
    Core("OH");
    ParseAll();
    const NamedGroupMap none;
    {
        CombiEnumerator enumerator(page.AllObjects(), none);
        EXPECT_TRUE(enumerator.Variables().empty());
        EXPECT_EQ(enumerator.CountCombinations(), 0);
        EXPECT_EQ(enumerator.Enumerate(), 0);
    }
    EXPECT_EQ(gDocumentList, before);
    // The command also returns 0 when it finds nothing to expand, so the return value alone does
    // not tell that a result document exists.
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    EXPECT_EQ(gDocumentList, before);
}

TEST_F(GenericStructure, AnAtomNamingAGroupThatHasNoMembersMakesNoVariable)
{
    Core("R1");
    // Made directly and not through Group(), which would draw members and stretch the frame. The
    // name matches the atom's label, so the lack of members is what keeps it from being a
    // variable.
    auto& group = dynamic_cast<AltGroupObject&>(*page.MakeAltGroup(Point(1000, 3000, 0), -1));
    {
        UndoDisabler noUndo(&document);
        group.SetText("R1", false);
    }
    ParseAll();
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    EXPECT_EQ(gDocumentList, before);
}

TEST_F(GenericStructure, ANotListStandsForEveryOtherElementOfTheTable)
{
    Core("NOT N");
    ParseAll();
    const NamedGroupMap none;
    CombiEnumerator enumerator(page.AllObjects(), none);
    ASSERT_EQ(enumerator.Variables().size(), 1u);
    auto* list = dynamic_cast<CombiElementList*>(enumerator.Variables().front());
    ASSERT_NE(list, nullptr);
    // Taken from the active table, so the expected number follows the table that is loaded.
    const int entries = static_cast<int>(qk::qkPeriodicTable::m_pActiveTable->GetElements().size());
    // Elements 1 up to the table's last entry, nitrogen left out.
    EXPECT_EQ(list->NumAlternatives(), entries - 3);
    EXPECT_EQ(list->Alternatives().front().text, "H");
    for (const CStyledString& alternative : list->Alternatives())
        EXPECT_NE(alternative.text, "N");
}

TEST_F(GenericStructure, ManyMembersWrapIntoRowsAndThePageGrowsDownToTheLast)
{
    Core("F,Cl,Br,I,O,S,N,P,B,Si");
    ParseAll();
    const NamedGroupMap none;
    CombiEnumerator enumerator(page.AllObjects(), none);
    ASSERT_EQ(enumerator.Enumerate(), 1);
    ASSERT_EQ(enumerator.Results().size(), 10u);
    Page* on = enumerator.ResultDocument()->GetMainPage();
    // Read after Enumerate(), because the page grows while the members are laid out.
    const Rect pageRect = enumerator.ResultDocument()->GetPageRect();
    std::map<long, int> rows;
    double lowest = 0;
    for (const ZVObjectSet<ZVObject*>& result : enumerator.Results()) {
        const Rect r = ZvSetSelection(on, result, false).GetActualObjectsRect();
        // Half the sum is the centre height, so this rounds the centre to steps of 100: centres at
        // 1010 and 1040 both fall under 10, and one at 1400 falls under 14. Members of one row
        // thus share a key although their boxes differ a little.
        ++rows[std::lround((r.top + r.bottom) / 200)];
        EXPECT_LE(r.right, pageRect.right);
        lowest = std::max(lowest, r.bottom);
    }
    EXPECT_GT(rows.size(), 1u);
    EXPECT_GE(pageRect.bottom, lowest);
}

TEST_F(GenericStructure, TheCommandIsEnabledOnlyForAGenericSelection)
{
    // Without a visitor there is no selection to judge, and the command is disabled.
    EXPECT_EQ(EnableIfSelectionIsEnumerable(nullptr), kDisabled);
    ZVAtom* plain = Core("OH");
    ZVAtom* listed = Core("N,O", 2000);
    ZVAtom* named = Core("R1", 2500);
    AltGroupObject& group = Group("R1", 1000, {{""}});
    ParseAll();
    // Each call first clears the lasso on every object of the page, so the calls do not depend on
    // one another. With withStructures the fragment of each given object is lassoed too, as when a
    // whole structure is selected.
    const auto enabled = [this](std::vector<ZVObject*> lassoed, bool withStructures) {
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(false);
        for (ZVObject* object : lassoed) {
            object->SetLassoed(true);
            if (withStructures)
                if (ZVGroupLikeThing* structure = object->GetOwnGroup())
                    structure->SetLassoed(true);
        }
        EnableVisitor visitor(&document, &page, nullptr);
        return EnableIfSelectionIsEnumerable(&visitor);
    };
    EXPECT_EQ(enabled({plain}, true), kDisabled);
    EXPECT_EQ(enabled({listed}, true), kEnabled);
    // A group name is generic only with its group and a member in the selection.
    EXPECT_EQ(enabled({named}, true), kDisabled);
    // Everything on the page except the element list atom and its fragment, which would enable the
    // command by themselves. What is left to enable it is the atom named R1 together with its
    // group and the member.
    std::vector<ZVObject*> all(page.GetObjects().begin(), page.GetObjects().end());
    all.erase(std::remove(all.begin(), all.end(), listed->GetOwnGroup()), all.end());
    all.erase(std::remove(all.begin(), all.end(), static_cast<ZVObject*>(listed)), all.end());
    // The flag is false because the list already holds the other fragments. With true, the
    // remaining atoms of the removed structure would lasso its fragment again.
    EXPECT_EQ(enabled(all, false), kEnabled);
    (void)group;
}

TEST_F(GenericStructure, AGenericMemberGivesOneMemberPerAlternativeBeforeTheMainEnumeration)
{
    Core("R1");
    // The first member is itself an element list. It is expanded to O and S before R1 is, so R1
    // has three alternatives in the end and not two.
    Group("R1", 1000, {{"O,S"}, {""}});
    ParseAll();
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    Document* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Members(result->GetMainPage()), Canonical({"CCO", "CCS", "CCC"}));
}

TEST_F(GenericStructure, PastTheLimitTheAlertAsksAndDecliningLeavesNoDocument)
{
    ZVAtom* a = Labelled(1000, 1000, "N,O,S");
    ZVAtom* b = AtomAt(1300, 1170, a->GetOwnGroup());
    ZVAtom* c = Labelled(1600, 1000, "F,Cl", a->GetOwnGroup());
    Bond(a, b);
    Bond(b, c);
    ParseAll();
    // Three elements times two make 6 combinations, which is over this limit of 4. Both numbers
    // are looked for in the alert's text below.
    services.preferences->values[kPrefExpandMax] = ZVVariant(4);
    compat::ClearShownAlerts();
    // The answer has to be queued before the call, because the alert is put up and answered inside
    // it. Answer 2 declines, which gives -128.
    compat::GetHeadless().PushAnswer(2);
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), -128);
    ASSERT_FALSE(compat::ShownAlerts().empty());
    const std::string message = compat::ShownAlerts().back().message;
    EXPECT_NE(message.find('6'), std::string::npos) << message;
    EXPECT_NE(message.find('4'), std::string::npos) << message;
    EXPECT_EQ(gDocumentList, before);

    compat::GetHeadless().PushAnswer(1);
    EXPECT_EQ(ExpandGenericGroups(page.AllObjects()), 0);
    Document* result = Result();
    ASSERT_NE(result, nullptr);
    // Answer 1 goes on, and the members stop at the limit. All six combinations are different
    // structures, so exactly four remain with no repeat dropped.
    EXPECT_EQ(Members(result->GetMainPage()).size(), 4u);
}

TEST_F(GenericStructure, ALinkNodeStandsForItsStemRepeatedOverItsRange)
{
    // C-(CH2)0-2-C, the range written as subscripts.
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* link = Labelled(1400, 1000, "(CH2)0-2", a->GetOwnGroup());
    ZVAtom* b = AtomAt(1800, 1000, a->GetOwnGroup());
    Bond(a, link);
    Bond(link, b);
    // "(CH2)" takes characters 0 to 4, so the range "0-2" starts at 5.
    SubscriptFrom(link, 5);
    ParseAll();
    ASSERT_EQ(link->GetLabel()->GetParser()->Classify(), kNodeLinkNode);
    const NamedGroupMap none;
    CombiEnumerator enumerator(page.AllObjects(), none);
    ASSERT_EQ(enumerator.Variables().size(), 1u);
    auto* variable = dynamic_cast<CombiLinkNode*>(enumerator.Variables().front());
    ASSERT_NE(variable, nullptr);
    // The counts 0, 1 and 2. At 0 the two outer carbons are bonded directly, giving CC; each
    // further CH2 makes the chain one carbon longer.
    EXPECT_EQ(variable->NumAlternatives(), 3);
    EXPECT_EQ(variable->Stem(), "(CH2)");
    ASSERT_EQ(enumerator.Enumerate(), 1);
    std::vector<std::string> members;
    for (const ZVObjectSet<ZVObject*>& result : enumerator.Results())
        members.push_back(SmilesOf(result, enumerator.ResultDocument()->GetMainPage()));
    EXPECT_EQ(members,
              (std::vector<std::string>{genkit::CanonicalSmiles(std::string("CC")),
                                        genkit::CanonicalSmiles(std::string("CCC")),
                                        genkit::CanonicalSmiles(std::string("CCCC"))}));
}

TEST_F(GenericStructure, ARepeatUnitBetweenTwoBracketsRepeatsOverItsRange)
{
    // CH3-[CH2]-CH3, each bracket crossed by one bond.
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0, a->GetOwnGroup());
    ZVAtom* c = AtomAt(1200, 0, a->GetOwnGroup());
    Bond(a, b);
    Bond(b, c);
    auto* opening = ZVBracketObject::Of(page.MakeZVBracket(kZVXBracketType_Square, -1));
    // The brackets stand at x = 300 and x = 900, each half way along a bond, so that only the
    // middle carbon at 600 lies between them.
    opening->SetStartAndEnd(Point(300, 300, 0), Point(300, -300, 0));
    auto* closing = ZVBracketObject::Of(page.MakeZVBracket(kZVXBracketType_Square, -1));
    closing->SetStartAndEnd(Point(900, -300, 0), Point(900, 300, 0));
    // The usage is set on the closing bracket alone, and its "bracketusage" tag is also where the
    // ranges below are written.
    closing->SetBracketUsage(kZVXBracketUsage_SRU);
    closing->Validate();
    ParseAll();
    const struct {
        const char* range;
        std::vector<const char*> members;
    } cases[] = {
        {"1-3", {"CCC", "CCCC", "CCCCC"}},
        {"0-2", {"CC", "CCC", "CCCC"}},
    };
    const NamedGroupMap none;
    for (const auto& c : cases) {
        closing->GetTag("bracketusage")->SetText(c.range, false);
        // A new enumerator for each range, over the same drawing. The second case can only come
        // out right if the first left the page's structure unchanged.
        CombiEnumerator enumerator(page.AllObjects(), none);
        ASSERT_EQ(enumerator.Variables().size(), 1u) << c.range;
        EXPECT_NE(dynamic_cast<CombiSRU*>(enumerator.Variables().front()), nullptr);
        ASSERT_EQ(enumerator.Enumerate(), 1);
        std::vector<std::string> members;
        for (const ZVObjectSet<ZVObject*>& result : enumerator.Results())
            members.push_back(SmilesOf(result, enumerator.ResultDocument()->GetMainPage()));
        std::vector<std::string> expected;
        for (const char* smiles : c.members)
            expected.push_back(genkit::CanonicalSmiles(std::string(smiles)));
        // The order counts here: members run from the lowest repeat count to the highest. For
        // "0-2" the first has no unit at all, so the two end carbons are joined and give CC.
        EXPECT_EQ(members, expected) << c.range;
    }
    // Without a range ("n", one count, or a negative start) the unit makes no variable.
    for (const char* text : {"n", "2", "-1-2"}) {
        closing->GetTag("bracketusage")->SetText(text, false);
        CombiEnumerator enumerator(page.AllObjects(), none);
        EXPECT_TRUE(enumerator.Variables().empty()) << text;
    }
}

TEST_F(GenericStructure, AVariableAttachmentSitsOnEachOfItsAtomsInTurn)
{
    // Propane with a chlorine on a node that may sit on the first or the middle carbon.
    ZVAtom* node = PropaneWithNode();
    ZVAtom* chlorine = Labelled(1150, 1800, "Cl", node->GetOwnGroup());
    // The chlorine is bonded to the node and not to a carbon; the enumeration moves that bond to
    // the first carbon for CCCCl and to the middle one for CC(C)Cl.
    Bond(node, chlorine);
    ParseAll();
    const NamedGroupMap none;
    {
        CombiEnumerator enumerator(page.AllObjects(), none);
        ASSERT_EQ(enumerator.Variables().size(), 1u);
        EXPECT_NE(dynamic_cast<CombiVariableAttachment*>(enumerator.Variables().front()), nullptr);
        EXPECT_EQ(enumerator.CountCombinations(), 2);
        ASSERT_EQ(enumerator.Enumerate(), 1);
        EXPECT_EQ(MemberSmiles(enumerator), Canonical({"CCCCl", "CC(C)Cl"}));
    }
    // The node object belongs to the fixture, so the atom is made to let go of it before the page
    // is torn down. This comes after the block, when the enumerator no longer reads the page.
    node->SetMultiCenterNode(nullptr);
}

TEST_F(GenericStructure, ALinkNodeThatVanishesBeforeAVariableAttachmentLeavesNothingStaleToLayOut)
{
    // Propane with a node that may sit on the first or the middle carbon, bearing -(CH2)0-1-Cl.
    // The link node comes first; at its count of none it joins the node to the chlorine and hands
    // the node's structure to the clean-up, and then the attachment deletes the node.
    ZVAtom* link = nullptr;
    ZVAtom* node = PropaneWithNode(&link);
    ZVAtom* chlorine = Labelled(1150, 2200, "Cl", node->GetOwnGroup());
    Bond(node, link);
    Bond(link, chlorine);
    // As in "(CH2)0-2", the stem is five characters long and the range begins right after it.
    SubscriptFrom(link, 5);
    ParseAll();
    const NamedGroupMap none;
    {
        CombiEnumerator enumerator(page.AllObjects(), none);
        ASSERT_EQ(enumerator.Variables().size(), 2u);
        // The case under test depends on this order, so a change that put the attachment first
        // must stop the test here and not let it pass for another reason.
        ASSERT_NE(dynamic_cast<CombiLinkNode*>(enumerator.Variables().front()), nullptr);
        EXPECT_EQ(enumerator.CountCombinations(), 4);
        ASSERT_EQ(enumerator.Enumerate(), 1);
        // Two repeat counts times two positions. Without the CH2 the chlorine sits on the first or
        // the middle carbon, CCCCl and CC(C)Cl; with it the same two places carry CH2Cl, CCCCCl
        // and CC(C)CCl.
        EXPECT_EQ(MemberSmiles(enumerator), Canonical({"CCCCl", "CC(C)Cl", "CCCCCl", "CC(C)CCl"}));
    }
    node->SetMultiCenterNode(nullptr);
}

}  // namespace
