// The reader's builders: atoms, bonds, texts, labels from element properties, fragments and
// groups, reaction steps, tags and embedded pictures, and a small ZVXML file read end to end.
#include "ZVXReader.h"

#include "AtomTestKit.h"
#include "CMultiCenterNode.h"
#include "CwPict.h"
#include "MoleculeAnalyzer.h"
#include "ZVPictDesc.h"
#include "ZVSpline.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

#include "ZVXAnnotation.h"
#include "ZVXBond.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

using namespace testbed;

namespace {

using P = ZVObject::Point;
constexpr std::int32_t kPoint = 65536;  // one point in 16.16

// Captions, link notation, labels from properties and contracted read structures, recorded.
class BuildLabels : public TestLabels {
public:
    // Captions of the read offered to become atom labels, and the analyzers they came with.
    bool TryToConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer) override
    {
        // Answering false turns the offer down, so the caption stays a caption. The analyzers go
        // into a set of addresses, so a walk that keeps using one analyzer leaves a single entry
        // however many captions it offers.
        offered.push_back(&text);
        analyzers.insert(&analyzer);
        return false;
    }
    std::vector<const ZVText*> offered;
    std::set<const MoleculeAnalyzer*> analyzers;
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText*) override
    {
        ++captionsMade;
        return std::make_unique<TestText>(page);
    }
    void AddLinkNotation(ZVText& label, int low, int high) override
    {
        // The range is recorded on every call, but the text changes only when the bounds differ:
        // "R" with 1 and 3 becomes "[R]1-3", while 2 and 2 leave "R" as it is.
        links.emplace_back(low, high);
        auto& text = dynamic_cast<TestText&>(label);
        if (low != high)
            text.text = "[" + text.text + "]" + std::to_string(low) + "-" + std::to_string(high);
    }
    // The arguments of one SetLabelFromProperties call, kept so that tests can check what the
    // reader worked out for an atom without a real label being laid out.
    struct FromProperties {
        ZVAtom* atom;
        int element, charge, isotope, radical, hydrogens, low, high;
        bool separate;
        std::size_t selected;
    };
    void SetLabelFromProperties(ZVAtom& atom, ZVText& label, int element, int charge, int isotope, int radical,
                                int hydrogens, int low, int high, bool separate, bool, const ZvSelection& s) override
    {
        // The braces fill FromProperties by position, so a field added there needs its value at
        // the same place here.
        made.push_back({&atom, element, charge, isotope, radical, hydrogens, low, high, separate,
                        s.RefreshCachedObjects().size()});
        // The text is reduced to the element's symbol, 7 giving "N". Hydrogens, charge and the
        // rest are visible only in the record above.
        dynamic_cast<TestText&>(label).text = ElementSymbol(element);
    }
    LabelParserContracted* ContractReadStructure(ZVText& label, const ZVObjectSet<ZVObject*>& objects,
                                                 const DerivedAtomBondTable&, int, bool needsClean,
                                                 int classification) override
    {
        contracted.push_back({objects.size(), needsClean, classification});
        // The label takes ownership of the parser, which leaves the local pointer null; that is
        // why the returned pointer is fetched from the label again. The static_cast holds because
        // the object was made as a TestContractedLabel just above.
        auto parser = std::make_unique<TestContractedLabel>();
        parser->objects = objects;
        auto& text = dynamic_cast<TestText&>(label);
        text.parser = std::move(parser);
        return static_cast<TestContractedLabel*>(text.parser.get());
    }
    void CleanUp(const ZvSelection&, std::int32_t, bool, const std::map<ZVAtom*, int>&, const std::map<ZVBond*, int>&,
                 bool) override
    {
        // The call is counted and nothing is moved, so atoms keep the positions the read gave
        // them.
        ++cleanUps;
    }
    struct Contracted {
        std::size_t objects;
        bool needsClean;
        int classification;
    };
    int captionsMade = 0;
    int cleanUps = 0;
    std::vector<std::pair<int, int>> links;
    std::vector<FromProperties> made;
    std::vector<Contracted> contracted;
};

class BuildReactions : public TestReactions {
public:
    // The pair is recorded and the atoms themselves are left unmapped, so tests check the calls
    // and their order rather than any state of the atoms.
    void DefineAtomMap(ZVAtom& a, ZVAtom& b, bool manual) override { maps.push_back({&a, &b, manual}); }
    void NeatenReaction(const RxnScheme& scheme, bool insertPlus, bool reposition) override
    {
        // One entry per scheme arranged, holding its number of steps; {1} therefore means one
        // scheme with one step. The flags are checked here because the calls come from inside the
        // reader, out of reach of the test body.
        neatened.push_back(scheme.steps.size());
        EXPECT_TRUE(insertPlus && reposition);
    }
    std::vector<std::size_t> neatened;
    struct Map {
        ZVAtom* a;
        ZVAtom* b;
        bool manual;
    };
    std::vector<Map> maps;
};

class BuildTools : public TestTools {
public:
    CMultiCenterNode* MakeMultiCenterNode(ZVAtom& atom, int kind, const std::vector<ZVAtom*>& attached) override
    {
        // The vector owns the node and the caller gets a plain pointer. Since the vector holds
        // unique_ptrs, its growth does not move nodes handed out earlier.
        auto node = std::make_unique<TestMultiCenterNode>(alive, &atom);
        node->attached = attached;
        kinds.push_back(kind);
        nodes.push_back(std::move(node));
        return nodes.back().get();
    }
    int alive = 0;
    std::vector<int> kinds;
    std::vector<std::unique_ptr<TestMultiCenterNode>> nodes;
};

// A tree page whose children are made and owned by the tree.
struct BuildTest : AtomPageTest {
    // The fixture keeps its own hold on the three recorders, typed as the recording classes, so
    // that tests can read the records while the reader reaches the same objects through the
    // service slots.
    std::shared_ptr<BuildLabels> labels = std::make_shared<BuildLabels>();
    std::shared_ptr<BuildReactions> reactions = std::make_shared<BuildReactions>();
    std::shared_ptr<BuildTools> tools = std::make_shared<BuildTools>();
    // The slots are declared after the recorders they install and before the reader, so the
    // services are in place when the reader is made.
    ScopedService<ZvTextObjectService> labelsSlot{ZvServices::TextObjects(), labels};
    ScopedService<ZvReactionService> reactionsSlot{ZvServices::Reactions(), reactions};
    ScopedService<ZvToolService> toolsSlot{ZvServices::Tools(), tools};
    TestFontConversion fonts;
    ZVXAtomMap atoms;
    // The reader is given atoms and fills it by file id as it builds, which is what lets tests
    // look atoms up directly. It has to stay declared after fonts and atoms.
    std::shared_ptr<ZVXReader> reader = ZVXReader::SCreate(&page, fonts, nullptr, {}, true, {}, true, 0, atoms, {});

    BuildTest()
    {
        fonts.offset = 0;
        // The active periodic table is a global shared by the tests of the process, so it is
        // loaded only if it does not know element 6 yet. Element symbols in list labels depend on
        // it.
        if (!qk::qkPeriodicTable::m_pActiveTable->IsValid(6))
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }

    // The parent takes ownership, and the pointer returned is good as long as the parent keeps the
    // child. T is deduced from the unique_ptr, so callers get the concrete type back without a
    // cast.
    template <class T, class Parent>
    static T* Child(Parent& parent, std::unique_ptr<T> child)
    {
        return parent.AddChild(std::move(child));
    }
    // Positions are given in points and stored as 16.16, so 10 becomes 655360. Passing nullopt
    // leaves position2D unset, which is a different case from the default position (0, 0).
    static ZVXNode* Node(ZVXObject& parent, std::int32_t id, std::optional<std::pair<double, double>> at = {{0, 0}})
    {
        auto* node = Child(parent, std::make_unique<ZVXNode>(id));
        if (at)
            node->position2D.Set({std::int32_t(at->first * kPoint), std::int32_t(at->second * kPoint)});
        return node;
    }
    // The ends are file ids, not atoms. The reader looks them up in its map, so both atoms have to
    // be built before the bond is.
    static ZVXBond* BondOf(ZVXObject& parent, std::int32_t id, std::int32_t b, std::int32_t e)
    {
        auto* bond = Child(parent, std::make_unique<ZVXBond>(id));
        bond->B = b;
        bond->E = e;
        return bond;
    }
    // Building goes through the reader, so its maps and pending labels change as a side effect.
    // Building the same node twice makes a fresh atom from the node's current attributes, which
    // the list label test makes use of.
    ZVAtom* Atom(const ZVXNode& node) { return static_cast<ZVAtom*>(reader->BuildZVAtom(&node, &page, false)); }
    // The atom must have a label: a null one would be dereferenced here. A label that is not a
    // TestText makes the cast throw.
    TestText& LabelOf(const ZVAtom* atom) { return dynamic_cast<TestText&>(*atom->GetLabel()); }
};

// ---- atoms ----

TEST_F(BuildTest, AtomPositionsTypesAndQueuedLabels)
{
    ZVXFragment tree(1);
    ZVXNode* unplaced = Node(tree, 10, std::nullopt);
    ZVXNode* both = Node(tree, 11, {{1, 2}});
    both->position3D.Set({3 * kPoint, 4 * kPoint, 5 * kPoint});
    ZVXNode* carbon = Node(tree, 12);

    ZVAtom* atom = Atom(*unplaced);
    EXPECT_EQ(atom->GetPos(), P(0, 0, 0));
    // An atom without a position is put at the origin and remembered as unplaced. The carbon below
    // has the position (0, 0) written out and must not be taken for one of these.
    EXPECT_TRUE(reader->unplacedAtoms.count(atom));
    EXPECT_EQ(atoms.at(10), atom);
    EXPECT_TRUE(reader->atomsBuilt);
    // The 3D position wins over the 2D one, which would have given (20, 40). A point is 20 page
    // units, so 3, 4 and 5 points become 60, 80 and 100.
    EXPECT_EQ(Atom(*both)->GetPos(), P(60, 80, 100));
    ZVAtom* plain = Atom(*carbon);
    EXPECT_EQ(plain->GetAtomType(), kAtomPlain);
    EXPECT_EQ(plain->GetLabel(), nullptr);
    EXPECT_FALSE(reader->unplacedAtoms.count(plain));
    EXPECT_EQ(services.dialogs->checkedAtoms.size(), 3u);

    // Hydrogen codes and whole charges of queued labels; a negative charge is no plain carbon.
    struct Case {
        // The first two fields are what the node holds, the last two what the queued label must
        // carry.
        std::uint16_t hydrogens;
        std::int32_t charge;
        std::int32_t queuedHydrogens;
        std::int32_t queuedCharge;
    };
    // A stated count n is queued as -(n + 1), so 0 gives -1 and 2 gives -3. That leaves 0 free to
    // mean that no count was given. Charges are held in units of 1 << 24, which the queue turns
    // into whole charges.
    for (const Case& c : {Case{0, 0, -1, 0}, Case{2, 0, -3, 0}, Case{ZVXNode::kNoHydrogenCount, 1 << 24, 0, 1},
                          Case{ZVXNode::kNoHydrogenCount, -(1 << 24), 0, -1}}) {
        // The queue is emptied for each case so that entry 0 belongs to the atom just built.
        reader->pendingLabels.clear();
        // The id is taken from the number of children so far, which gives 23, 24, 25 and 26 here:
        // clear of the nodes above and of node 40 below.
        ZVXNode* node = Node(tree, 20 + std::int32_t(tree.Children().size()));
        node->NumHydrogens = c.hydrogens;
        node->Charge = c.charge;
        ZVAtom* queued = Atom(*node);
        ASSERT_EQ(reader->pendingLabels.size(), 1u) << c.hydrogens;
        EXPECT_EQ(reader->pendingLabels[0].atom, queued);
        EXPECT_EQ(reader->pendingLabels[0].hydrogens, c.queuedHydrogens);
        EXPECT_EQ(reader->pendingLabels[0].charge, c.queuedCharge);
        EXPECT_EQ(queued->GetAtomType(), kAtomLabelAuto);
    }
    // Element 0 queues nothing.
    reader->pendingLabels.clear();
    ZVXNode* none = Node(tree, 40);
    none->Element = 0;
    Atom(*none);
    EXPECT_TRUE(reader->pendingLabels.empty());
}

// A node attribute as a binary file stores it.
void Store(ZVXNode& node, std::uint16_t tag, const std::vector<std::uint8_t>& value)
{
    // The source reads from the vector's memory, and the length passed on is the vector's size. An
    // empty vector therefore stands for an attribute present without a value.
    ZVXMemorySource source(value.data(), value.size());
    node.StoreAttribute(source, tag, static_cast<std::uint32_t>(value.size()));
}

TEST_F(BuildTest, AOneByteChargeQueuesWholeCharges)
{
    ZVXFragment tree(1);
    ZVXNode* node = Node(tree, 2);
    // A charge stored in a single byte counts whole charges, so it has to be scaled to the same 1
    // << 24 unit that wider values use. Without that scaling 1 would be a tiny fraction and be
    // lost when the label is queued.
    Store(*node, ZVXNode::kZVXProp_Node_Charge, {0x01});
    EXPECT_EQ(node->Charge, 1 << 24);
    Atom(*node);
    ASSERT_EQ(reader->pendingLabels.size(), 1u);
    EXPECT_EQ(reader->pendingLabels[0].charge, 1);
}

TEST_F(BuildTest, LabelDisplayAndHydrogenMarks)
{
    // display and mark go into the node, type is the atom type expected from them, and best tells
    // whether the atom must also be remembered in bestLabelAtoms.
    struct Case {
        ZVXLabelDisplay display;
        std::uint16_t mark;
        std::int32_t type;
        bool best;
    };
    ZVXFragment tree(1);
    // Best leaves the atom plain and notes it in bestLabelAtoms instead. The undefined display 9
    // is read as automatic, and a hydrogen mark replaces the automatic type with its own.
    for (const Case& c :
         {Case{kZVXLabelDisplay_Below, 0, kAtomLabelBelow, false}, Case{kZVXLabelDisplay_Best, 0, kAtomPlain, true},
          Case{ZVXLabelDisplay(9), 0, kAtomLabelAuto, false},
          Case{kZVXLabelDisplay_Auto, ZVXNode::kZVXProp_Node_HDot, kAtomHydrogenDot, false},
          Case{kZVXLabelDisplay_Auto, ZVXNode::kZVXProp_Node_HDash, kAtomHydrogenDash, false}}) {
        // Emptied for each case, so that the size below counts the atom just built and no earlier
        // one.
        reader->bestLabelAtoms.clear();
        ZVXNode* node = Node(tree, std::int32_t(tree.Children().size()) + 1);
        node->LabelDisplay = c.display;
        node->hydrogenMark = c.mark;
        node->NumHydrogens = 1;  // queued, so the type stays as the display sets it
        ZVAtom* atom = Atom(*node);
        EXPECT_EQ(atom->GetAtomType(), c.type) << c.display;
        EXPECT_EQ(reader->bestLabelAtoms.size(), c.best ? 1u : 0u);
    }
    // HDot with the value 0 is no mark; without a value it is.
    ZVXNode* off = Node(tree, 50);
    Store(*off, ZVXNode::kZVXProp_Node_HDot, {0x00});
    ZVXNode* on = Node(tree, 51);
    Store(*on, ZVXNode::kZVXProp_Node_HDot, {});
    EXPECT_EQ(Atom(*off)->GetAtomType(), kAtomPlain);
    EXPECT_EQ(Atom(*on)->GetAtomType(), kAtomHydrogenDot);
}

TEST_F(BuildTest, ListNicknameAndLinkLabels)
{
    ZVXFragment tree(1);
    ZVXNode* list = Node(tree, 1);
    list->NodeType = kZVXNodeType_ElementList;
    list->ElementList = std::make_unique<std::vector<std::int16_t>>(std::vector<std::int16_t>{6, 7, 999});
    list->notList = true;
    list->GenericList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"X"});
    // Elements come first and generic names after them, joined by commas: 6 and 7 give "C, N", 999
    // has no symbol and is left out without an empty place, and "X" follows.
    EXPECT_EQ(LabelOf(Atom(*list)).text, "NOT C, N, X");
    list->GenericList.reset();
    EXPECT_EQ(LabelOf(Atom(*list)).text, "NOT C, N");
    list->ElementList->clear();
    // With no entries left there is no list label at all, not a bare "NOT", although notList is
    // still set.
    EXPECT_EQ(Atom(*list)->GetAtomType(), kAtomPlain);

    // recorded is the range that must reach AddLinkNotation, text the label after that call.
    struct Case {
        std::int16_t low, high;
        std::pair<int, int> recorded;
        const char* text;
    };
    // An upper bound below the lower one is raised to it, so 3 and 1 arrive as 3 and 3. Equal
    // bounds are still passed on, and it is the recorder that leaves the text alone for them.
    for (const Case& c : {Case{1, 3, {1, 3}, "[R]1-3"}, Case{3, 1, {3, 3}, "R"}, Case{2, 2, {2, 2}, "R"}}) {
        labels->links.clear();
        // The ids come out as 23, 41 and 32, different for each case.
        ZVXNode* generic = Node(tree, 10 + c.low * 10 + c.high);
        generic->NodeType = kZVXNodeType_GenericNickname;
        generic->GenericNickname = "R";
        generic->LinkCountLow = c.low;
        generic->LinkCountHigh = c.high;
        EXPECT_EQ(LabelOf(Atom(*generic)).text, c.text);
        EXPECT_EQ(labels->links, (std::vector<std::pair<int, int>>{c.recorded}));
    }
}

TEST_F(BuildTest, ATextChildKeepsTheTypeAndBecomesTheLabel)
{
    ZVXFragment tree(1);
    for (const auto& [display, expected] :
         {std::pair{kZVXLabelDisplay_Auto, kAtomLabelAuto}, std::pair{kZVXLabelDisplay_Left, kAtomLabelLeft}}) {
        ZVXNode* node = Node(tree, display + 1, {{10, 20}});
        node->NodeType = kZVXNodeType_Fragment;
        node->LabelDisplay = display;
        // The blanks and the carriage return at the end are trimmed, so the label reads "OH".
        Child(*node, std::make_unique<ZVXText>(100 + display, "OH  \r"));
        ZVAtom* atom = Atom(*node);
        // The type follows the display attribute; having a text of its own does not change it.
        EXPECT_EQ(atom->GetAtomType(), expected);
        TestText& label = LabelOf(atom);
        EXPECT_EQ(label.text, "OH");
        EXPECT_EQ(label.labelAtom, atom);
        // Without p the label sits on its atom.
        EXPECT_EQ(label.position, atom->GetPos());
        // Label texts are entered under their file id like free captions, so later references by
        // id can find them.
        EXPECT_EQ(reader->texts.at(100 + display), &label);
    }
}

// ---- bonds ----

TEST_F(BuildTest, BondsBetweenBuiltAtoms)
{
    ZVXFragment tree(1);
    ZVAtom* a = Atom(*Node(tree, 1));
    Atom(*Node(tree, 2, {{10, 0}}));
    ZVAtom* labelled = Atom(*Node(tree, 3, {{20, 0}}));
    // Atom 3 gets a label by hand because attachment positions are checked against the characters
    // of the label at that end.
    Label(labelled, "OH");

    // A bond from an atom to itself and a bond to an id with no atom are both refused with null,
    // and neither may leave the cross-check deferral raised.
    EXPECT_EQ(reader->BuildZVBond(BondOf(tree, 50, 1, 1), &page, false), nullptr);
    EXPECT_EQ(reader->BuildZVBond(BondOf(tree, 51, 1, 99), &page, false), nullptr);
    EXPECT_EQ(tools->crossCheckDeferrals, 0);

    ZVXBond* first = BondOf(tree, 52, 1, 2);
    first->BeginAttach = 3;
    // The values of topology and participation given here cover both ways: 5 is no known topology
    // and falls back to 0, while Unmapped is a known participation and becomes 7. The second
    // bond's participation 8 falls back to 0.
    first->Topology = ZVXBondTopology(5);
    first->RxnParticipation = kZVXBondRxnParticipation_Unmapped;
    first->zOrder.Set(4);
    ZVBond* bond = reader->BuildZVBond(first, &page, false);
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->GetBeginAttachment(), 3);  // unlabelled: as read
    EXPECT_EQ(bond->GetTopology(), 0);
    EXPECT_EQ(bond->GetReactionParticipation(), 7);
    EXPECT_EQ(reader->bonds.at(52), bond);
    // Objects are also filed by the stacking order the file states, here 4.
    EXPECT_EQ(reader->zOrder.at(4), bond);
    EXPECT_EQ(bond->GetAtom1(), a);

    ZVXBond* second = BondOf(tree, 53, 3, 2);
    second->BeginAttach = 3;
    second->EndAttach = 2;
    second->RxnParticipation = ZVXBondReactionParticipation(8);
    ZVBond* toLabel = reader->BuildZVBond(second, &page, false);
    ASSERT_NE(toLabel, nullptr);
    EXPECT_EQ(toLabel->GetBeginAttachment(), -1);  // past the two characters of "OH"
    // This end is atom 2, which has no label, so its attachment is kept as read like the first
    // bond's.
    EXPECT_EQ(toLabel->GetEndAttachment(), 2);
    EXPECT_EQ(toLabel->GetReactionParticipation(), 0);
    EXPECT_EQ(tools->crossCheckDeferrals, 0);
}

TEST_F(BuildTest, TheCrossCheckDeferralIsLoweredWhenABondBuildThrows)
{
    ZVXFragment tree(1);
    Atom(*Node(tree, 1));
    Atom(*Node(tree, 2));
    ZVXBond* bond = BondOf(tree, 3, 1, 2);
    // The tag child makes the bond build reach for the graphics service, and the empty slot below
    // then makes it throw after the bond work has begun.
    Child(*bond, std::make_unique<ZVXObjectTag>(4));
    services.factories->tagsMade = 0;
    ScopedService<ZvGraphicService> noTags{ZvServices::Graphics(), nullptr};
    EXPECT_THROW(reader->BuildZVBond(bond, &page, false), MissingService);
    // The count has to come back to 0 on the way out of an exception as well. A count left raised
    // would keep cross checks deferred for whatever is built next.
    EXPECT_EQ(tools->crossCheckDeferrals, 0);
}

TEST_F(BuildTest, MultiCentreNodesAndColours)
{
    ZVXFragment tree(1);
    Atom(*Node(tree, 1));
    Atom(*Node(tree, 2));
    ZVXNode* multi = Node(tree, 3);
    multi->NodeType = kZVXNodeType_VariableAttachment;
    // Id 77 belongs to no atom and is skipped; the other two keep the order of the file, 2 before
    // 1.
    multi->Attachments = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{2, 77, 1});
    ZVAtom* centre = Atom(*multi);
    // The attached ids are turned into atoms in this separate step, which needs the atoms in the
    // map already. Building the node alone does not make the multi-centre node.
    reader->UpdateNodeReference(&tree, &page);
    EXPECT_EQ(centre->GetAtomType(), kAtomMultiCenter);
    ASSERT_EQ(tools->nodes.size(), 1u);
    // A variable attachment asks for kind 1.
    EXPECT_EQ(tools->kinds, std::vector<int>{1});
    EXPECT_EQ(tools->nodes[0]->attached, (std::vector<ZVAtom*>{atoms.at(2), atoms.at(1)}));
    EXPECT_EQ(centre->GetMultiCenterNode(), tools->nodes[0].get());

    // Index 3 and indexes past the table are the foreground colour.
    for (std::uint16_t i = 0; i < 5; ++i)
        reader->colorTable[i] = ZVColor(RGBColor{std::uint16_t(i * 1000), 0, 0});
    // Entry 3 was just filled with an RGB value, yet it is still translated to the foreground
    // colour; entry 2 is taken from the table.
    EXPECT_EQ(reader->TranslateColor(3).method, kColorMethodForeground);
    EXPECT_EQ(reader->TranslateColor(9).method, kColorMethodForeground);
    EXPECT_EQ(reader->TranslateColor(2).method, kColorMethodRGB);
}

// ---- texts ----

ZVXStyle TreeStyleRun(std::uint16_t start, std::uint16_t size = 0, std::uint16_t color = 3)
{
    // The defaults describe a run that states nothing: size 0 asks for the default size, and
    // colour 3 is the foreground.
    ZVXStyle run;
    run.startChar = start;
    run.size = size;
    run.color = color;
    return run;
}

TEST_F(BuildTest, CaptionRunsAndLayoutValues)
{
    ZVXText tree(7, "Hello  \r");
    // After trimming, "Hello" has 5 characters. The runs at 3 and 4 fall inside it, those at 6 and
    // 40 do not, and no run starts at 0, so one has to be put in front.
    tree.text.Styles() = {TreeStyleRun(3, 240), TreeStyleRun(4, 0), TreeStyleRun(6, 0xFFFF), TreeStyleRun(40)};
    // The angle is a signed 16.16 value kept in an unsigned field. Halves round away from zero:
    // 44.5 becomes 45 here and -44.5 becomes -45 below.
    tree.rotationAngle = std::uint32_t(std::int32_t(44.5 * kPoint));
    tree.lineHeight = 12 * kPoint;
    tree.justification = kZVXTextJustification_Center;
    // Line starts are cut to the text as well: 90 lies past the end and is dropped.
    tree.lineStarts = {0, 3, 90};
    ZVText* made = reader->BuildZVTitle(&tree, &page, false, nullptr, false);
    auto& caption = dynamic_cast<TestText&>(*made);
    EXPECT_EQ(caption.text, "Hello");
    // A default run at 0, the run at 3 with its own size; the runs past the end are dropped.
    ASSERT_EQ(caption.styles.size(), 3u);
    EXPECT_EQ(caption.styles[0].start, 0);
    EXPECT_EQ(caption.styles[0].size, 12 * kScreenScale);
    EXPECT_EQ(caption.styles[1].start, 3);
    // Tree sizes count twentieths of a point, so 240 is 12 points. The default size has the same
    // value, which is why textsWithSizes is checked to tell a stated size from a default one.
    EXPECT_EQ(caption.styles[1].size, 240.0 * kScreenScale / 20);
    EXPECT_EQ(caption.styles[2].size, 12 * kScreenScale);  // size 0: the default
    EXPECT_TRUE(reader->textsWithSizes.count(made));
    EXPECT_EQ(caption.rotation, 45);
    // 12 points at 20 units each make 240. The value 1 in the text below is not a length and
    // passes through unscaled.
    EXPECT_EQ(caption.lineHeight, 240);
    EXPECT_EQ(caption.justification, 1);
    EXPECT_EQ(caption.GetLineStarts(), (std::vector<std::uint16_t>{0, 3}));
    EXPECT_EQ(caption.GetID(), 7);
    EXPECT_EQ(reader->texts.at(7), made);

    ZVXText negative(8, "x");
    // The cast goes through a signed integer first, because converting a negative double straight
    // to an unsigned type is undefined.
    negative.rotationAngle = std::uint32_t(std::int32_t(-44.5 * kPoint));
    negative.lineHeight = 1;
    auto& turned = dynamic_cast<TestText&>(*reader->BuildZVTitle(&negative, &page, false, nullptr, false));
    EXPECT_EQ(turned.rotation, -45);
    EXPECT_EQ(turned.lineHeight, 1);
    // No runs: one default run at 0 in the text colour.
    ASSERT_EQ(turned.styles.size(), 1u);
    EXPECT_EQ(turned.styles[0].start, 0);
    EXPECT_EQ(turned.styles[0].color, document.GetForegroundColor());

    ZVXText settled(9, "y");
    settled.justification = kZVXTextJustification_Center;
    // Once the settings state a caption justification, neither that value nor the text's own is
    // set on the made caption, which keeps the value it started with.
    settled.settings.captionJustification.Set(kZVXTextJustification_Left);
    auto& kept = dynamic_cast<TestText&>(*reader->BuildZVTitle(&settled, &page, false, nullptr, false));
    EXPECT_EQ(kept.justification, -99);

    ZVXText empty(10, "");
    // A text without characters makes no object, so callers have to expect null.
    EXPECT_EQ(reader->BuildZVTitle(&empty, &page, false, nullptr, false), nullptr);
}

TEST_F(BuildTest, ALabelColouredUnlikeItsAtomRecoloursTheAtom)
{
    reader->colorTable[4] = ZVColor(RGBColor{0xFFFF, 0, 0});
    reader->colorTable[5] = ZVColor(RGBColor{0, 0xFFFF, 0});
    ZVXFragment tree(1);
    ZVXNode* node = Node(tree, 1);
    node->NodeType = kZVXNodeType_Fragment;
    auto* text = Child(*node, std::make_unique<ZVXText>(2, "NH"));
    // The text's own colour 4 and its run's colour 5 differ, which shows where each goes: 4 to the
    // atom, 5 to the label's characters.
    text->foregroundColor.Set(4);
    text->text.Styles() = {TreeStyleRun(0, 0, 5)};
    text->position2D.Set({5 * kPoint, 0});
    ZVAtom* atom = Atom(*node);
    EXPECT_EQ(atom->GetColor(), reader->TranslateColor(4));
    TestText& label = LabelOf(atom);
    ASSERT_EQ(label.styles.size(), 1u);
    EXPECT_EQ(label.styles[0].color, reader->TranslateColor(5));
    // The text has a position of its own, 5 points or 100 units, so the label is not put on its
    // atom at (0, 0).
    EXPECT_EQ(label.position, P(100, 0, 0));
}

TEST_F(BuildTest, LabelsFromPropertiesUnlessSeparateChargesShowACarbon)
{
    ZVXFragment tree(1);
    ZVXNode* nitrogen = Node(tree, 1);
    nitrogen->Element = 7;
    nitrogen->NumHydrogens = 2;
    ZVXNode* charged = Node(tree, 2);
    charged->Charge = 1 << 24;
    // Building the molecule only queues the two labels; their texts are made in the calls below,
    // which may take a part of the queue at a time.
    reader->BuildZVMolecule(&tree, &page, false);
    ASSERT_EQ(reader->pendingLabels.size(), 2u);

    // Only the atoms of the given set are labelled; the others stay pending.
    const ZVObjectSet<ZVAtom*> first{atoms.at(1)};
    // With separate charges a charged carbon is still drawn without a letter. The nitrogen gets
    // its label either way.
    reader->separateCharges = true;
    reader->CreateZVTitlesFromScratch(nullptr, &first);
    ASSERT_EQ(labels->made.size(), 1u);
    EXPECT_EQ(labels->made[0].element, 7);
    // Two hydrogens arrive as -(2 + 1) = -3, the code the queue holds.
    EXPECT_EQ(labels->made[0].hydrogens, -3);
    EXPECT_TRUE(labels->made[0].separate);
    EXPECT_EQ(LabelOf(atoms.at(1)).text, "N");
    ASSERT_EQ(reader->pendingLabels.size(), 1u);

    // A null set means every atom still pending. An entry leaves the queue even when no label
    // comes of it, as the carbon's does.
    reader->CreateZVTitlesFromScratch(nullptr, nullptr);
    EXPECT_EQ(labels->made.size(), 1u);  // the charged carbon's charge is a mark of its own
    EXPECT_EQ(atoms.at(2)->GetLabel(), nullptr);
    EXPECT_TRUE(reader->pendingLabels.empty());
}

// ---- fragments, groups, steps ----

TEST_F(BuildTest, GroupsOfFragmentsAndOfOwnAtoms)
{
    ZVXGroup group(1);
    for (std::int32_t f = 0; f < 2; ++f) {
        auto* fragment = Child(group, std::make_unique<ZVXFragment>(10 + f));
        Node(*fragment, 20 + f);
    }
    Child(group, std::make_unique<ZVXText>(30, "caption"));
    auto* made = dynamic_cast<TestGroup*>(reader->BuildZVGroup(&group, &page, false));
    ASSERT_NE(made, nullptr);
    // The two fragments and the caption are the members; the atoms inside the fragments are not
    // counted.
    EXPECT_EQ(made->members.size(), 3u);
    // The stack of open groups must be back to empty, or objects built later would land in a group
    // already finished.
    EXPECT_TRUE(reader->groupStack.empty());

    ZVXGroup own(2);
    own.Integral = true;
    Node(own, 40);
    Node(own, 41, {{10, 0}});
    BondOf(own, 42, 40, 41);
    Child(own, std::make_unique<ZVXObjectTag>(43))->Name = "marker";
    // A group with atoms directly inside it becomes a fragment. The call returns null, but the
    // fragment is entered under the group's id 2 and takes over its tag.
    EXPECT_EQ(reader->BuildZVGroup(&own, &page, false), nullptr);
    ZVGroupLikeThing* fragment = reader->groups.at(2);
    ASSERT_TRUE(fragment && fragment->IsFragment());
    EXPECT_EQ(fragment->GetID(), 2);
    EXPECT_EQ(fragment->GetTags().size(), 1u);
    EXPECT_EQ(atoms.at(40)->GetOwnGroup(), fragment);

    ZVXFragment empty(3);
    // A fragment without content makes nothing and leaves no entry under its id, so a reference to
    // it finds no group.
    EXPECT_EQ(reader->BuildZVMolecule(&empty, &page, false), nullptr);
    EXPECT_FALSE(reader->groups.count(3));
}

TEST_F(BuildTest, AFragmentBondedIntoAnEarlierOneContinuesInTheMergedGroup)
{
    ZVXPage tree(1);
    auto* first = Child(tree, std::make_unique<ZVXFragment>(10));
    Node(*first, 11);
    Node(*first, 12, {{10, 0}});
    BondOf(*first, 13, 11, 12);
    auto* second = Child(tree, std::make_unique<ZVXFragment>(20));
    Node(*second, 21, {{20, 0}});
    // Bond 22 runs from atom 12 of the first fragment to atom 21 of the second, which joins the
    // two structures into one group.
    BondOf(*second, 22, 12, 21);
    reader->BuildZVObject(first, &page, false, false);
    // The merged structure keeps belonging to the first fragment, so the second has no object to
    // return and its id 20 must not be entered.
    EXPECT_EQ(reader->BuildZVObject(second, &page, false, false), nullptr);
    EXPECT_FALSE(reader->objectsByID.count(20));
    EXPECT_EQ(atoms.at(21)->GetOwnGroup(), atoms.at(11)->GetOwnGroup());
}

TEST_F(BuildTest, ReactionStepsMapAtomsAndGetAnArrowOnlyWithoutOne)
{
    ZVXPage tree(1);
    for (std::int32_t f : {10, 20}) {
        auto* fragment = Child(tree, std::make_unique<ZVXFragment>(f));
        Node(*fragment, f + 1);
    }
    auto* caption = Child(tree, std::make_unique<ZVXText>(30, "heat"));
    // A step names its objects and atoms by id, so everything it refers to has to be built before
    // it.
    for (const auto& [tag, child] : tree.Children())
        reader->BuildZVObject(child, &page, false, false);

    ZVXReactionStep step(40);
    // Id 99 names nothing and is skipped. The caption 30 is named on both sides of the step and
    // ends up among the products only.
    step.ReactionStepReactants = {10, 30, 99};
    step.ReactionStepProducts = {20, 30};
    step.ReactionStepAtomMap = {{11, 21}};
    // The pair 11 and 21 is in the plain map and the manual map but is defined once, as manual.
    // The pair with 98 is dropped because that atom does not exist.
    step.ReactionStepAtomMapManual = {{11, 21}, {11, 98}};
    RxnReactionStep record;
    // True reports that an arrow was made for the step. The step below names an arrow of its own
    // and gets false, even though no object 55 was built.
    EXPECT_TRUE(reader->BuildZVReactionStep(&step, &page, record));
    ASSERT_EQ(reactions->maps.size(), 1u);
    EXPECT_TRUE(reactions->maps[0].manual);
    EXPECT_EQ(record.reactants, std::vector<ZVObject*>{reader->groups.at(10)});
    ASSERT_EQ(record.products.size(), 2u);
    EXPECT_EQ(record.products[0], reader->groups.at(20));
    const ZVText* made = reader->texts.at(30);
    // A caption takes part in the step through its own group, not as the bare text.
    EXPECT_EQ(made->GetOwnGroup(), record.products[1]);
    auto* arrow = dynamic_cast<TestArrow*>(record.arrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->subtype, 2);
    (void)caption;

    ZVXReactionStep withArrow(41);
    withArrow.ReactionStepReactants = {10};
    withArrow.ReactionStepArrows = {55};
    withArrow.ReactionStepAtomMapAuto = {{11, 21}};
    RxnReactionStep none;
    EXPECT_FALSE(reader->BuildZVReactionStep(&withArrow, &page, none));
    EXPECT_EQ(none.arrow, nullptr);
    ASSERT_EQ(reactions->maps.size(), 2u);
    EXPECT_FALSE(reactions->maps[1].manual);
}

// ---- tags ----

TEST_F(BuildTest, TagsReplaceByKindAndHideStereoInViewOnlyDocuments)
{
    ZVXNode node(1);
    // The repeated names show the two rules: a second "number" replaces the first, while both
    // "marker" tags are kept. The empty name is filed as "unknown".
    for (const char* name : {"number", "number", "marker", "marker", "", "stereo"}) {
        auto* tag = Child(node, std::make_unique<ZVXObjectTag>(std::int32_t(node.Children().size()) + 2));
        tag->Name = name;
        tag->PositioningOffset = {10 * kPoint, 5 * kPoint};
    }
    Child(node, std::make_unique<ZVXAnnotation>(20));
    // This finds the annotation because it sorts last among the children; with another child
    // behind it the cast would give null.
    auto* annotation = dynamic_cast<ZVXAnnotation*>(node.Children().rbegin()->second);
    annotation->Keyword = ZVXString("key");
    annotation->Content = ZVXString("value");
    // The stereo tag is still made, but hidden, with the document view-only and the preference
    // turned off.
    document.SetViewOnly(true);
    services.preferences->values["showStereoViewOnly"] = ZVVariant(false);
    auto* object = Make<TestObject>(page);
    reader->BuildZVTags(&node, object, &page, false);
    std::map<std::string, int> kinds;
    for (const ZVObjectTag* tag : object->GetTags()) {
        ++kinds[tag->GetName()];
        // Offsets are scaled like positions: 10 and 5 points become 200 and 100.
        EXPECT_EQ(tag->GetPositioningOffset(), P(200, 100, 0));
        if (tag->GetName() == "stereo") {
            EXPECT_FALSE(tag->IsVisible());
        }
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"number", 1}, {"marker", 2}, {"unknown", 1}, {"stereo", 1}}));
    EXPECT_EQ(object->GetAnnotation("key"), "value");
}

// ---- pictures ----

ZVXEmbeddedObject::Bytes PictHeader(std::initializer_list<std::uint8_t> version)
{
    // Ten zero bytes stand in front and the given bytes follow, so the cases that use this differ
    // only in what comes from offset 10 on.
    ZVXEmbeddedObject::Bytes bytes(10 + version.size(), 0);
    std::size_t at = 10;
    for (const std::uint8_t byte : version)
        bytes[at++] = byte;
    return bytes;
}

TEST_F(BuildTest, PicturesTakeTheirFormsRectangleAndRotation)
{
    ZVXEmbeddedObject png(1);
    png.PNG = {0x89, 'P', 'N', 'G'};
    auto* picture = dynamic_cast<ZVPictDesc*>(reader->BuildZVPicture(&png, &page, false));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    // The hex escape ends at the P, which is no hex digit, so the string is the same four bytes as
    // above.
    EXPECT_EQ(picture->GetPicture()->GetPNGData(), std::string("\x89PNG"));
    EXPECT_EQ(picture->GetPicture()->GetPDF(), nullptr);
    // Without a bounding box the picture gets a square of 300 units with its corner at the origin.
    EXPECT_EQ(Sides(picture->GetInternalRect()), (std::array<double, 4>{0, 0, 300, 300}));
    EXPECT_EQ(picture->GetID(), 1);

    ZVXEmbeddedObject both(2);
    both.PDF = {'%', 'P', 'D', 'F'};
    // Two bytes would stop the read if this form were used, as the next test shows for three. The
    // PDF is taken first, so they are not looked at.
    both.MacPICT = {1, 2};  // never checked
    // The sides are given in reverse and must come out in order: 20 and 0 points become 0 and 400,
    // 10 and 0 become 0 and 200.
    both.boundingBox.Set({20 * kPoint, 10 * kPoint, 0, 0});
    both.RotationAngle = 90 * kPoint;
    auto* pdf = dynamic_cast<ZVPictDesc*>(reader->BuildZVPicture(&both, &page, false));
    ASSERT_NE(pdf, nullptr);
    EXPECT_NE(pdf->GetPicture()->GetPDF(), nullptr);
    EXPECT_EQ(Sides(pdf->GetInternalRect()), (std::array<double, 4>{0, 0, 400, 200}));
    // The tree holds the angle as 90 degrees in 16.16, while GetRotationAngle answers in radians.
    EXPECT_NEAR(pdf->GetRotationAngle(), std::numbers::pi / 2, 1e-12);

    ZVXEmbeddedObject metafile(3);
    metafile.WindowsMetafile = {1, 2, 3};
    // A metafile alone gives no picture object, and the read goes on; nothing is thrown.
    EXPECT_EQ(reader->BuildZVPicture(&metafile, &page, false), nullptr);
}

TEST_F(BuildTest, MacPicturesWithoutAReadableHeaderStopTheRead)
{
    struct Case {
        ZVXEmbeddedObject::Bytes bytes;
        bool readable;
    };
    // The first three have 14 bytes, so the third is refused for its content. The fourth begins
    // like the first but ends after 12 bytes, and the last is shorter than the ten leading bytes.
    for (const Case& c : {Case{PictHeader({0x11, 0x01, 0, 0}), true}, Case{PictHeader({0x00, 0x11, 0x02, 0xFF}), true},
                          Case{PictHeader({0x00, 0x11, 0x01, 0xFF}), false}, Case{PictHeader({0x11, 0x01}), false},
                          Case{{1, 2, 3}, false}}) {
        ZVXEmbeddedObject tree(50);
        tree.MacPICT = c.bytes;
        if (c.readable) {
            auto* made = dynamic_cast<ZVPictDesc*>(reader->BuildZVPicture(&tree, &page, false));
            ASSERT_NE(made, nullptr);
            EXPECT_NE(made->GetPicture()->GetNative(), nullptr);
        } else {
            try {
                reader->BuildZVPicture(&tree, &page, false);
                // Reached only if the build returned instead of throwing; the byte count tells
                // which case it was.
                ADD_FAILURE() << c.bytes.size();
            } catch (std::int16_t status) {
                // The status is thrown as a bare 16-bit integer, and a handler matches the exact
                // type, so throwing a plain int would get past it.
                EXPECT_EQ(status, 535);
            }
        }
    }
}

// ---- end to end ----

// A read's font table and the settings offer of an insert.
class ReadLayout : public TestTextLayout {
public:
    std::unique_ptr<FontConversionTable> MakeFontConversionTable() override
    {
        return std::make_unique<TestFontConversion>();
    }
};
class ReadView : public TestView {
public:
    // The offer is accepted without touching the document.
    bool SetDocSetting(Document&, const DocSettings&, const std::string&, CwPrint*, int,
                       const qk::RectTemplate<double>*) override
    {
        return true;
    }
};

std::unique_ptr<ZVXDocument> ParseZVXML(const std::string& text)
{
    ZVXMLParser parser;
    // A failed parse is reported but does not end the test here, which is why callers also check
    // the pointer they get.
    EXPECT_EQ(parser.parseString(text.c_str()), 1);
    // The parser gives up the document, which has to outlive it, and the unique_ptr takes over its
    // deletion.
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

// Reads the tree into the page as an insert, with the services a read reaches besides the
// fixture's.
std::int16_t ReadInsert(Page& page, const ZVXDocument* tree, ZVXAtomMap* atoms)
{
    // Both services are needed only while the read runs, so they are installed for the length of
    // this function. atoms may be null when the caller does not want the map of read atoms.
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<ReadLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<ReadView>()};
    return ReadZVX(&page, tree, kZVXReadInsert, 2, atoms, {});
}

TEST_F(BuildTest, ASmallFileReadsIntoAPageWithItsIds)
{
    // A tiny PNG image (1 x 1 pixel), written once with Python's zlib.
    const char* png = "89504E470D0A1A0A0000000D4948445200000001000000010806000000"
                      "1F15C4890000000D4944415478DA63F8CFC0F01F0005000201D1A8E37A0000000049454E44AE426082";
    // The step sits after the fragments it names, and atom 5 carries its label as a nested text.
    // The ids are distinct throughout because they are looked up on the page afterwards.
    const std::string text = std::string("<?xml version=\"1.0\"?><ZVXML><page id=\"1\">") +
        "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 0\"/>"
        "<n id=\"5\" p=\"60 0\" NodeType=\"Fragment\"><t id=\"6\"><s font=\"3\" size=\"10\">OH</s></t></n>"
        "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"4\" E=\"5\"/></fragment>"
        "<fragment id=\"9\"><n id=\"10\" p=\"200 0\"><objecttag id=\"11\" Name=\"number\"/></n></fragment>"
        "<t id=\"12\" p=\"0 50\"><s font=\"3\" size=\"12\">ethanol</s></t>"
        "<embeddedobject id=\"13\" PNG=\"" +
        png +
        "\"/>"
        "<scheme id=\"14\"><step id=\"15\" ReactionStepReactants=\"2\" ReactionStepProducts=\"9\"/></scheme>"
        "</page></ZVXML>";
    const std::unique_ptr<ZVXDocument> tree = ParseZVXML(text);
    ASSERT_TRUE(tree);
    ZVXAtomMap read;
    EXPECT_EQ(ReadInsert(page, tree.get(), &read), 0);
    // Atoms 3, 4, 5 and 10, from both fragments.
    ASSERT_EQ(read.size(), 4u);
    for (const auto& [id, atom] : read) {
        ASSERT_NE(atom, nullptr);
        EXPECT_EQ(atom->GetID(), id);
    }
    EXPECT_EQ(read.at(5)->GetLabel()->GetText(), "OH");
    EXPECT_EQ(read.at(10)->GetTags().size(), 1u);
    // Fragments, bonds, caption and picture keep their file ids on the page just as atoms do.
    for (std::int32_t id : {2, 7, 8, 9, 12, 13})
        EXPECT_NE(page.GetObjectByID(id), nullptr) << id;
    auto* picture = dynamic_cast<ZVPictDesc*>(page.GetObjectByID(13));
    ASSERT_NE(picture, nullptr);
    // The attribute has 140 hex digits, two to the byte.
    EXPECT_EQ(picture->GetPicture()->GetPNGData().size(), 70u);
}

TEST_F(BuildTest, AMissingServiceIsReportedAsSuchNotAsABadFile)
{
    const std::unique_ptr<ZVXDocument> tree =
        ParseZVXML("<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                   "<n id=\"3\" p=\"0 0\"/></fragment></page></ZVXML>");
    ASSERT_TRUE(tree);
    ScopedService<ZvGraphicService> none{ZvServices::Graphics(), nullptr};
    // ReadZVX reports trouble with a file through its status. A missing service has to pass
    // through as an exception instead of being turned into such a status.
    EXPECT_THROW(ReadInsert(page, tree.get(), nullptr), MissingService);
}

TEST_F(BuildTest, ReadCaptionsAreOfferedAsAtomsUnlessTheReadHasAPropertyDisplay)
{
    // This text would suit an atom label as well, so it would show up among the offers if the walk
    // took in the whole page.
    auto* before = Make<TestText>(page);
    before->text = "OH";
    const std::string captions = "<t id=\"2\" p=\"0 0\"><s font=\"3\" size=\"10\">CH3</s></t>"
                                 "<t id=\"3\" p=\"0 50\"><s font=\"3\" size=\"10\">note</s></t>"
                                 "<objecttag id=\"4\" Name=\"number\"/>";
    std::unique_ptr<ZVXDocument> tree =
        ParseZVXML("<?xml version=\"1.0\"?><ZVXML><page id=\"1\">" + captions + "</page></ZVXML>");
    ASSERT_TRUE(tree);
    ASSERT_EQ(ReadInsert(page, tree.get(), nullptr), 0);
    // The two read captions, never the page's earlier text; one analyzer for the walk.
    ASSERT_EQ(labels->offered.size(), 2u);
    std::set<std::string> offered;
    for (const ZVText* text : labels->offered)
        offered.insert(text->GetText());
    EXPECT_EQ(offered, (std::set<std::string>{"CH3", "note"}));
    EXPECT_EQ(labels->analyzers.size(), 1u);

    // A property display read with them keeps every caption a caption.
    labels->offered.clear();
    // The display names caption 3 alone, yet caption 2 is not offered either: the rule holds for
    // the whole read, not for one caption.
    tree = ParseZVXML("<?xml version=\"1.0\"?><ZVXML><page id=\"1\">" + captions +
                      "<chemicalproperty id=\"9\" ChemicalPropertyDisplayID=\"3\"/></page></ZVXML>");
    ASSERT_TRUE(tree);
    ASSERT_EQ(ReadInsert(page, tree.get(), nullptr), 0);
    EXPECT_TRUE(labels->offered.empty());
}

// Font names for the font table the writer puts before the pages.
class WriteLayout : public ReadLayout {
public:
    // The name is made from the number, so font 3 becomes "Font3" and different fonts stay
    // distinct in the written table.
    std::string FontIDToName(short font) override { return "Font" + std::to_string(font); }
    int FontGetCharSet(short) override { return 0; }
};

TEST_F(BuildTest, AStructureWrittenAndReadBackKeepsItsAtomsBondsAndLabels)
{
    const std::unique_ptr<ZVXDocument> source =
        ParseZVXML("<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                   "<n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 -17.5\"/>"
                   "<n id=\"5\" p=\"60 0\" NodeType=\"Fragment\"><t id=\"6\"><s font=\"3\" size=\"10\">OH</s></t></n>"
                   "<n id=\"16\" p=\"30 -52.5\"/>"
                   "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"4\" E=\"5\"/>"
                   "<b id=\"17\" B=\"4\" E=\"16\" Order=\"2\"/></fragment></page></ZVXML>");
    ASSERT_TRUE(source);
    ASSERT_EQ(ReadInsert(page, source.get(), nullptr), 0);

    std::unique_ptr<ZVXDocument> written;
    {
        // The writer's services are in place for the write alone; the read that follows installs
        // its own layout service.
        ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<WriteLayout>()};
        ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
        ASSERT_EQ(WriteZVX(page.AllObjects(), written, kZVXWriteSelection), 0);
    }
    ASSERT_TRUE(written);
    // The copy goes to a page of its own, so its atoms and bonds can be compared with the first
    // page's without mixing.
    Page& copy = document.NewPage();
    ASSERT_EQ(ReadInsert(copy, written.get(), nullptr), 0);

    // Atoms by position, bonds by the positions of their ends and their order, labels by text.
    using Drawn = std::multiset<std::tuple<long, long, std::string>>;
    using Bonds = std::multiset<std::tuple<long, long, long, long, int>>;
    // A multiset ignores the order of the objects but still counts equal ones. Rounding keeps tiny
    // differences from the stored number format out of the comparison.
    const auto atomsOf = [](Page& p) {
        Drawn drawn;
        for (const ZVAtom* atom : p.AllObjects().RefreshCachedAtoms())
            drawn.emplace(std::lround(atom->GetPos().x), std::lround(atom->GetPos().y),
                          atom->GetLabel() ? atom->GetLabel()->GetText() : "");
        return drawn;
    };
    const auto bondsOf = [](Page& p) {
        Bonds bonds;
        for (const ZVBond* bond : p.AllObjects().RefreshCachedBonds()) {
            ZVObject::Point a = bond->GetAtom1()->GetPos();
            ZVObject::Point b = bond->GetAtom2()->GetPos();
            // The ends are put in order by x and then y, so a bond read back with its ends
            // exchanged still compares equal.
            if (std::make_pair(b.x, b.y) < std::make_pair(a.x, a.y))
                std::swap(a, b);
            bonds.emplace(std::lround(a.x), std::lround(a.y), std::lround(b.x), std::lround(b.y), bond->GetOrder());
        }
        return bonds;
    };
    // Twenty document units to the point.
    EXPECT_EQ(atomsOf(page).count({1200, 0, "OH"}), 1u);
    EXPECT_EQ(atomsOf(copy), atomsOf(page));
    // Atoms 4 and 16 lie at (30, -17.5) and (30, -52.5) points, which makes (600, -350) and (600,
    // -1050). With x equal, the smaller y goes first. Checking known values as well keeps two
    // equally wrong pages from passing.
    EXPECT_EQ(bondsOf(page).count({600, -1050, 600, -350, 2}), 1u);
    EXPECT_EQ(bondsOf(copy), bondsOf(page));
}

TEST_F(BuildTest, ReadReactionStepsMapTheirAtomsAndOnlyAStepWithoutAnArrowGetsOne)
{
    // The first step stands in a scheme and names no arrow; the second stands directly on the page
    // and names arrow 50, which the file does not contain.
    const std::string text = "<?xml version=\"1.0\"?><ZVXML><page id=\"1\">"
                             "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/></fragment>"
                             "<fragment id=\"9\"><n id=\"10\" p=\"200 0\"/></fragment>"
                             "<scheme id=\"14\"><step id=\"15\" ReactionStepReactants=\"2\" "
                             "ReactionStepProducts=\"9\" ReactionStepAtomMap=\"3 10\"/></scheme>"
                             "<step id=\"16\" ReactionStepReactants=\"2\" ReactionStepArrows=\"50\" "
                             "ReactionStepAtomMapAuto=\"3 10\"/>"
                             "</page></ZVXML>";
    const std::unique_ptr<ZVXDocument> tree = ParseZVXML(text);
    ASSERT_TRUE(tree);
    ZVXAtomMap read;
    ASSERT_EQ(ReadInsert(page, tree.get(), &read), 0);

    std::vector<TestArrow*> arrows;
    for (ZVObject* object : page.GetObjects())
        if (auto* arrow = dynamic_cast<TestArrow*>(object))
            arrows.push_back(arrow);
    ASSERT_EQ(arrows.size(), 1u);  // the step naming arrow 50 makes none
    EXPECT_EQ(arrows[0]->subtype, 2);
    ASSERT_EQ(reactions->maps.size(), 2u);
    for (const auto& map : reactions->maps) {
        EXPECT_EQ(map.a, read.at(3));
        EXPECT_EQ(map.b, read.at(10));
    }
    // A plain ReactionStepAtomMap counts as manual; the Auto form does not. The steps are handled
    // in the order of the file.
    EXPECT_TRUE(reactions->maps[0].manual);
    EXPECT_FALSE(reactions->maps[1].manual);
    // Only the scheme whose step needed an arrow is arranged around it.
    EXPECT_EQ(reactions->neatened, std::vector<std::size_t>{1});

    // Without reaction interpretation the maps are dropped and the read still succeeds.
    ScopedService<ZvReactionService> unfilled{ZvServices::Reactions(), nullptr};
    // Unlike the graphics service, this one may be absent without stopping the read. The
    // recorder's counts must stay as they were after the first read.
    EXPECT_EQ(ReadInsert(page, tree.get(), nullptr), 0);
    EXPECT_EQ(reactions->maps.size(), 2u);
    EXPECT_EQ(reactions->neatened.size(), 1u);
}

// ---- inner structures of nicknames ----

TEST_F(BuildTest, ANicknameContractsItsInnerFragmentsUnlessTheFirstIsEmpty)
{
    ZVXFragment tree(1);
    ZVXNode* nickname = Node(tree, 2);
    nickname->NodeType = kZVXNodeType_Nickname;
    nickname->NeedsClean = true;
    // The bonds pair by position with the inner ConnectionOrder: 70 goes with atom 5 and 71 with
    // atom 6, while 72 has no partner and is dropped.
    nickname->BondOrdering = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{70, 71, 72});
    Child(*nickname, std::make_unique<ZVXText>(3, "Ph"));
    auto* inner = Child(*nickname, std::make_unique<ZVXFragment>(4));
    Node(*inner, 5);
    Node(*inner, 6, {{10, 0}});
    BondOf(*inner, 7, 5, 6);
    inner->ConnectionOrder = {5, 6};

    ZVXNode* emptyFirst = Node(tree, 20);
    emptyFirst->NodeType = kZVXNodeType_Nickname;
    Child(*emptyFirst, std::make_unique<ZVXText>(21, "Bz"));
    // Whether to read the inner structure is decided by this first fragment. It is empty, so the
    // filled one after it is not built either, and atom 24 must not appear.
    Child(*emptyFirst, std::make_unique<ZVXFragment>(22));
    Node(*Child(*emptyFirst, std::make_unique<ZVXFragment>(23)), 24);

    reader->BuildZVMolecule(&tree, &page, false);
    ZVAtom* contracted = atoms.at(2);
    ASSERT_EQ(labels->contracted.size(), 1u);
    EXPECT_EQ(labels->contracted[0].objects, 3u);  // two atoms and their bond
    EXPECT_TRUE(labels->contracted[0].needsClean);
    EXPECT_EQ(labels->contracted[0].classification, kZVXNodeType_Nickname);
    // The inner atoms and bonds stay in the reader's maps and get the nickname's atom as their
    // parent.
    EXPECT_EQ(atoms.at(5)->GetParent(), contracted);
    EXPECT_EQ(reader->bonds.at(7)->GetParent(), contracted);
    ASSERT_EQ(reader->nicknameConnections.size(), 1u);
    // The connections are kept under the label, not under the atom.
    EXPECT_EQ(reader->nicknameConnections[0].first, contracted->GetLabel());
    EXPECT_EQ(reader->nicknameConnections[0].second, (std::map<std::int32_t, std::int32_t>{{5, 70}, {6, 71}}));

    EXPECT_EQ(LabelOf(atoms.at(20)).parser, nullptr);
    EXPECT_FALSE(atoms.count(24));
}

// ---- nesting of inner structures ----

TEST_F(BuildTest, DeepNicknameNestingIsCutOffAndTheLabelStaysUncontracted)
{
    // Each level a nickname node holding a fragment whose first node is the next nickname.
    ZVXFragment top(1);
    // Each level takes three ids, for node, text and fragment, so the nickname at level k has the
    // id 2 + 3k.
    ZVXObject* parent = &top;
    std::int32_t id = 2;
    std::vector<ZVXNode*> levels;
    // The tree has to be deeper than the cap, since the checks below look at the level after it:
    // kMaxInnerStructureDepth + 1 must stay under 100.
    for (int level = 0; level < 100; ++level) {
        ZVXNode* node = Node(*parent, id++);
        node->NodeType = kZVXNodeType_Nickname;
        Child(*node, std::make_unique<ZVXText>(id++, "Nk"));
        levels.push_back(node);
        parent = Child(*node, std::make_unique<ZVXFragment>(id++));
    }
    Node(*parent, id++);
    reader->BuildZVMolecule(&top, &page, false);
    // The depth count must be back at 0 after the cut, or the next nickname would start with part
    // of its allowance used up.
    EXPECT_EQ(reader->innerStructureDepth, 0);
    // The cap's levels are built and contracted; the one below it keeps its plain label.
    EXPECT_TRUE(atoms.count(levels[kMaxInnerStructureDepth]->GetID()));
    EXPECT_FALSE(atoms.count(levels[kMaxInnerStructureDepth + 1]->GetID()));
    // Levels 0 to kMaxInnerStructureDepth - 1 are contracted, which makes exactly
    // kMaxInnerStructureDepth labels.
    EXPECT_EQ(labels->contracted.size(), std::size_t(kMaxInnerStructureDepth));
    EXPECT_EQ(LabelOf(atoms.at(levels[kMaxInnerStructureDepth]->GetID())).parser, nullptr);
}

}  // namespace
