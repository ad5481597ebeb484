// The reaction atom map of a page: elements join, split and renumber as atoms are mapped and
// unmapped (manual numbers first), undo puts a map back, a deleted atom leaves its element, the
// numbers show only with the tool or the preference, and the map goes through the exchange tree.

#include "RxnAtomMap.h"
#include "RxnServices.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"
#include "AtomTestKit.h"
#include "PasteTestKit.h"
#include "RecordingPort.h"
#include "UndoTestKit.h"
#include "ZVXReader.h"
#include "ZVXTestKit.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvFrontEndService.h"
#include "ZvReactionService.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"
#include "ZVXReactionStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace testbed;
using Atoms = std::vector<ZVAtom*>;

// The reactions slot's provider of the program for the test's life.
struct ReactionSlot {
    // Install(nullptr) empties the slot and returns the provider that was in it. That has to
    // happen before InstallReactionServices fills the slot, or the provider to restore would be
    // lost.
    ReactionSlot()
        : previous(ZvServices::Reactions().Install(nullptr))
    {
        InstallReactionServices();
    }
    ~ReactionSlot() { ZvServices::Reactions().Install(previous); }
    std::shared_ptr<ZvReactionService> previous;
};

// Records the tools the undo of a map selects.
class ToolRecorder : public TestFrontEnd {
public:
    // Keeps the tool number alone, in call order; the sub-type and the flag are dropped.
    void SelectNewTool(Document*, std::int32_t tool, std::int16_t, bool) override { tools.push_back(tool); }
    std::vector<std::int32_t> tools;
};

// Makes comparisons independent of the order of atoms within an element, and turns a null list
// into an empty set so that a missing element fails a comparison instead of crashing.
std::set<ZVAtom*> AsSet(const std::vector<ZVAtom*>* atoms)
{
    return atoms != nullptr ? std::set<ZVAtom*>(atoms->begin(), atoms->end()) : std::set<ZVAtom*>();
}

class RxnAtomMapTest : public AtomPageTest {
protected:
    // Runs before the page and the reactions slot go, so the map is disposed of while both still
    // exist.
    ~RxnAtomMapTest() override { DisposeReactionMappings(page); }

    // Atoms each in a fragment of its own.
    Atoms Separate(int n)
    {
        Atoms atoms;
        // No group is passed, which keeps the atoms in separate fragments. Sharing one would
        // change the results, since an element drops other atoms from the fragment of a newly
        // mapped atom.
        for (int i = 0; i < n; ++i)
            atoms.push_back(AtomAt(1000.0 * i, 0));
        return atoms;
    }
    // Asks the page for its map on each call and gets the same one back, so tests can mix this
    // with mappings made through the free functions or the slot.
    MappedAtomList& List() { return MakeReactionMaps(page).mapList; }
    int Number(ZVAtom* atom) { return List().MapNumber(atom); }

    ReactionSlot slot;
};

TEST_F(RxnAtomMapTest, MappingJoinsTheElementOfTheFirstAtomAndTakesTheSecondOutOfItsOwn)
{
    const Atoms x = Separate(5);  // a b c d e
    ZVAtom* a = x[0];
    ZVAtom* b = x[1];
    ZVAtom* c = x[2];
    ZVAtom* d = x[3];
    ZVAtom* e = x[4];
    MappedAtomList& list = List();
    list.AddMapping(a, c, MappedAtomList::kManualMapping);
    list.AddMapping(b, d, MappedAtomList::kManualMapping);

    // The elements are {a, c} and {b, d}. The element of the first argument stays and b moves into
    // it, which leaves d alone; an element of one atom is dissolved.
    list.AddMapping(a, b, MappedAtomList::kManualMapping);
    EXPECT_EQ(AsSet(list.GetMappedAtoms(a)), (std::set<ZVAtom*>{a, b, c}));
    EXPECT_EQ(list.MapNumber(d), -1);  // its element shrank to one atom
    ASSERT_EQ(list.NumAll(), 1);
    EXPECT_EQ(list.MapNumber(a), 1);
    EXPECT_EQ(list.GetFirstMappedAtom(1), a);
    // A number beyond the last element gives null.
    EXPECT_EQ(list.GetFirstMappedAtom(2), nullptr);

    // An unmapped atom joins the element of the atom it is mapped to.
    list.AddMapping(e, c, MappedAtomList::kAutomaticMapping);
    EXPECT_EQ(AsSet(list.GetMappedAtoms(e)), (std::set<ZVAtom*>{a, b, c, e}));
    // The joined element takes the kind of the latest mapping: adding e automatically turns the
    // manual {a, b, c} into an automatic element, so no manual one is left.
    EXPECT_EQ(list.NumManual(), 0);
    EXPECT_EQ(list.MapNumber(e), 1);
}

TEST_F(RxnAtomMapTest, BesidesTheTwoAtomsAnElementKeepsOneAtomPerFragment)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* c = AtomAt(1000, 0);
    ZVAtom* e = AtomAt(2000, 0);
    // Passing e's group puts b in the same fragment as e, which the last mapping of this test
    // depends on.
    ZVAtom* b = AtomAt(2600, 0, e->GetOwnGroup());  // in e's fragment
    MappedAtomList& list = List();
    list.AddMapping(a, c, MappedAtomList::kManualMapping);
    list.AddMapping(a, e, MappedAtomList::kManualMapping);
    ASSERT_EQ(AsSet(list.GetMappedAtoms(a)), (std::set<ZVAtom*>{a, c, e}));

    // Mapping a to b pushes e out, because e shares b's fragment. c lies in a fragment of its own
    // and stays.
    list.AddMapping(a, b, MappedAtomList::kManualMapping);
    EXPECT_EQ(AsSet(list.GetMappedAtoms(a)), (std::set<ZVAtom*>{a, b, c}));
    EXPECT_EQ(list.MapNumber(e), -1);
}

TEST_F(RxnAtomMapTest, ManualNumbersComeFirstAndNumbersCloseUpWithoutGaps)
{
    const Atoms x = Separate(9);
    MappedAtomList& list = List();
    // Makes the pairs {0, 1}, {2, 3} and {4, 5}, numbered 1, 2 and 3 in the order they were added.
    for (int i = 0; i < 3; ++i)
        list.AddMapping(x[2 * i], x[2 * i + 1], MappedAtomList::kAutomaticMapping);
    ASSERT_EQ(list.MapNumber(x[4]), 3);

    // The manual pair {6, 7} goes in front of the automatic ones, so their numbers 1, 2 and 3
    // become 2, 3 and 4.
    list.AddMapping(x[6], x[7], MappedAtomList::kManualMapping);
    EXPECT_EQ(list.MapNumber(x[6]), 1);
    EXPECT_EQ(list.MapNumber(x[0]), 2);
    EXPECT_EQ(list.MapNumber(x[4]), 4);
    // Element {0, 1} gives up number 2 and {0, 1, 8} is added at the end. {2, 3} therefore moves
    // from 3 to 2, {4, 5} from 4 to 3, and the new element gets 4.
    list.AddMapping(x[1], x[8], MappedAtomList::kAutomaticMapping);  // x[8] joins x[0] and x[1]
    EXPECT_EQ(list.MapNumber(x[8]), 4);  // the old element went, the joined one comes last
    EXPECT_EQ(list.MapNumber(x[2]), 2);
    EXPECT_EQ(list.GetMappedAtoms(x[0])->size(), 3u);

    // Both mapped: x[0] leaves its three-atom element, which keeps its number.
    list.AddMapping(x[6], x[0], MappedAtomList::kManualMapping);
    EXPECT_EQ(AsSet(list.GetMappedAtoms(x[6])), (std::set<ZVAtom*>{x[0], x[6], x[7]}));
    // Two atoms are enough for an element to live on, so {1, 8} stays in place with number 4,
    // unlike an element that shrinks to one.
    EXPECT_EQ(AsSet(list.GetMappedAtoms(x[1])), (std::set<ZVAtom*>{x[1], x[8]}));
    EXPECT_EQ(list.MapNumber(x[1]), 4);
    EXPECT_EQ(list.NumManual(), 1);

    // A three-atom element loses one atom and keeps its number; a two-atom one goes and the
    // later numbers move down.
    list.DeleteMapping(x[0]);
    EXPECT_EQ(list.MapNumber(x[6]), 1);
    // Only {6, 7} was left after the previous deletion, so taking out x[7] dissolves it. The three
    // automatic elements move from 2, 3 and 4 to 1, 2 and 3.
    list.DeleteMapping(x[7]);
    EXPECT_EQ(list.MapNumber(x[6]), -1);
    EXPECT_EQ(list.NumManual(), 0);
    EXPECT_EQ(list.MapNumber(x[2]), 1);
    EXPECT_EQ(list.MapNumber(x[4]), 2);
    EXPECT_EQ(list.MapNumber(x[1]), 3);
    list.DeleteMapping(x[0]);  // unmapped: nothing
    EXPECT_EQ(list.NumAll(), 3);
}

TEST_F(RxnAtomMapTest, TheSlotAnswersForThePageAndTheAtom)
{
    const Atoms x = Separate(3);
    ZvReactionService& reactions = ZvServices::Reactions().Get();
    // The last argument tells manual from automatic; with false the pair counts among the page's
    // maps but not among the manual ones.
    reactions.DefineAtomMap(*x[0], *x[1], false);
    reactions.DefineAtomMap(*x[2], *x[2], true);  // onto itself: nothing
    EXPECT_EQ(reactions.NumReactionMaps(page), 1);
    EXPECT_EQ(reactions.NumManualReactionMaps(page), 0);
    EXPECT_EQ(reactions.GetAtomMapNumber(*x[1]), 1);
    EXPECT_EQ(reactions.GetAtomMapNumber(*x[2]), -1);
    EXPECT_EQ(reactions.GetFirstMappedAtom(page, 1), x[0]);
    // The list includes the atom that was asked, and here the comparison is by order, with the
    // first atom of the mapping in front.
    EXPECT_EQ(x[0]->GetMappedAtoms(), (Atoms{x[0], x[1]}));

    // Numbers show while the tool is on, or with the preference.
    EXPECT_FALSE(x[0]->IsMapNumberVisible());
    page.EnterTool(ToolID(13));
    EXPECT_TRUE(x[0]->IsMapNumberVisible());
    // The tool alone is not enough: an atom outside the map has no number to show.
    EXPECT_FALSE(x[2]->IsMapNumberVisible());
    page.ExitTool(ToolID(13));
    EXPECT_FALSE(x[0]->IsMapNumberVisible());
    services.preferences->values["showRxnMap"] = ZVVariant(true);
    EXPECT_TRUE(x[0]->IsMapNumberVisible());
    document.SetViewOnly(true);  // only the view-only preference counts now
    EXPECT_FALSE(x[0]->IsMapNumberVisible());
    document.SetViewOnly(false);

    // The preference is still on and view-only is off again, so the number can vanish afterwards
    // only because the map is gone.
    reactions.DisposeReactionMappings(page);
    EXPECT_EQ(page.GetReactionMappings(), nullptr);
    EXPECT_FALSE(x[0]->IsMapNumberVisible());
}

TEST_F(RxnAtomMapTest, TheNumberSitsBesideAShownTagAndAutomaticNumbersAreGrayOnScreen)
{
    const Atoms x = Separate(4);
    auto* tag = new TestTag(&page, "note");
    tag->bounds = {-100, 200, 100, 500};  // right of the atom
    x[0]->SetTag("note", tag, true);
    // One manual and one automatic pair, so that the same drawing code can be compared for both
    // kinds; only x[0] carries a tag.
    DefineAtomMap(*x[0], x[1], true);
    DefineAtomMap(*x[2], x[3], false);
    RxnMapList& maps = MakeReactionMaps(page);
    maps.Show(true);

    const double s = kScreenScale;
    const qk::RectTemplate<double> box = maps.GetMapNumberRect(x[0]);
    // Read back after SetTag, since the atom places the tag itself and the bounds given above need
    // not survive.
    const qk::RectTemplate<double> placed = tag->GetBounds();  // where the atom put its tag
    ASSERT_GT(placed.left, x[0]->GetBoundsWithoutTags().right);
    // The offsets add up to two points left of the tag's right edge: the text begins one point to
    // the right of it, and the frame reaches back three.
    EXPECT_DOUBLE_EQ(box.left, placed.right + s - 3 * s);  // one point right of the tag, framed three more
    EXPECT_DOUBLE_EQ((box.top + box.bottom) / 2, (placed.top + placed.bottom) / 2);  // centred on it
    // The atom's full bounds have to take in the number box as well as the tag.
    EXPECT_GE(x[0]->GetBounds().right, box.right);

    // Each call draws into a fresh port, so an operation from an earlier atom cannot be found. If
    // no colour was set the result is an empty vector, which fails the comparison without
    // dereferencing null.
    const auto firstColour = [&maps](const ZVAtom* atom) {
        RecordingPort port;
        CwPortBase* drawn = &port;
        maps.DrawAtomMapNumberGraphicQD(drawn, atom, false);
        const RecordingPort::Op* op = port.First("fore colour");
        return op != nullptr ? op->values : std::vector<double>();
    };
    // Equal red, green and blue make the gray of an automatic number.
    EXPECT_EQ(firstColour(x[2]), (std::vector<double>{34952, 34952, 34952, kColorMethodRGB}));
    // A manual number is drawn in the atom's own colour, so the expected values come from the
    // atom, colour method included.
    const ZVColor own = x[0]->GetColor();
    EXPECT_EQ(firstColour(x[0]),
              (std::vector<double>{double(own.red), double(own.green), double(own.blue), double(own.method)}));
}

// The document's own undo history.
class RxnAtomMapUndoTest : public ::testing::Test {
protected:
    ~RxnAtomMapUndoTest() override { DisposeReactionMappings(page); }
    ZVAtom* AtomAt(double x) { return page.MakeZVAtom(ZVObject::Point(x, 0, 0), nullptr, -1); }
    MappedAtomList& List() { return MakeReactionMaps(page).mapList; }

    TestServices services;
    // Members are built in this order and destroyed in reverse: the undo slot is in place before
    // the document exists and outlasts it, and the page is a reference into that document.
    ModelUndoSlot undoSlot;
    UndoDocument document;
    Page& page = document.NewPage();
    ReactionSlot slot;
    std::shared_ptr<ToolRecorder> toolbar = std::make_shared<ToolRecorder>();
    ScopedService<ZvFrontEndService> frontEnd{ZvServices::FrontEnd(), toolbar};
};

TEST_F(RxnAtomMapUndoTest, UndoPutsThePreviousMapBackAndSelectsTheMappingToolRedoTheNewOne)
{
    ZVAtom* a = AtomAt(0);
    ZVAtom* b = AtomAt(1000);
    ZVAtom* c = AtomAt(2000);
    ZVAtom* d = AtomAt(3000);
    // Closes the creation of the atoms as a step of its own. Each mapping is closed separately
    // too, so one undo takes back only the last mapping and leaves the atoms alone.
    document.EndRecordUndo();
    DefineAtomMap(*a, b, true);
    document.EndRecordUndo();
    DefineAtomMap(*c, d, false);
    document.EndRecordUndo();
    ASSERT_EQ(List().NumAll(), 2);

    // Takes back the pair {c, d} only; {a, b} keeps number 1.
    document.PerformUndo();
    EXPECT_EQ(List().NumAll(), 1);
    EXPECT_EQ(List().MapNumber(a), 1);
    EXPECT_EQ(List().MapNumber(c), -1);
    // Exactly one tool was selected, number 13, the same tool whose entry makes the numbers
    // visible on a page.
    EXPECT_EQ(toolbar->tools, (std::vector<std::int32_t>{13}));
    document.PerformRedo();
    // The automatic pair comes back behind the manual one, hence number 2.
    EXPECT_EQ(List().MapNumber(c), 2);
    EXPECT_EQ(List().MapNumber(a), 1);
}

TEST_F(RxnAtomMapUndoTest, ADeletedAtomLeavesItsElementAndUndoingTheDeletionMapsItAgain)
{
    ZVAtom* a = AtomAt(0);
    ZVAtom* b = AtomAt(1000);
    ZVAtom* c = AtomAt(2000);
    ZVAtom* d = AtomAt(3000);
    DefineAtomMap(*a, b, true);
    DefineAtomMap(*c, d, false);
    // Atoms and mappings form one closed step, so the deletion that follows is undone by itself.
    document.EndRecordUndo();

    a->Delete();
    document.EndRecordUndo();
    // b was left alone in its element, which dissolves, and {c, d} moves from number 2 to 1.
    EXPECT_EQ(List().MapNumber(b), -1);
    EXPECT_EQ(List().MapNumber(c), 1);  // the numbers closed up

    // The old pointer a is used again below, so the undo has to bring back the same atom object
    // rather than a copy, and the map along with it.
    document.PerformUndo();
    EXPECT_EQ(List().MapNumber(a), 1);
    EXPECT_EQ(List().MapNumber(b), 1);
    EXPECT_EQ(List().MapNumber(c), 2);
}

TEST_F(RxnAtomMapUndoTest, MapsMadeWithUndoOffLeaveNoStep)
{
    ZVAtom* a = AtomAt(0);
    ZVAtom* b = AtomAt(1000);
    // Closes the step that made the atoms; otherwise the record checked below would hold their
    // creation.
    document.EndRecordUndo();
    {
        // Undo is off only within this block. The mapping itself still takes effect, as the number
        // checked at the end shows.
        UndoDisabler quiet(&document);
        DefineAtomMap(*a, b, false);
    }
    EXPECT_EQ(document.GetUndoRecord(), nullptr);
    EXPECT_EQ(List().MapNumber(a), 1);
}

class RxnAtomMapExchangeTest : public ::testing::Test {
protected:
    RxnAtomMapExchangeTest()
    {
        // The active table is shared by the whole process, so it is loaded only when an earlier
        // test has not already filled it.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
    }
    ~RxnAtomMapExchangeTest() override
    {
        // Every document here was made by Read, which gives it a page at once, so front() is
        // valid. The maps go before the documents and the slot are destroyed.
        for (auto& document : documents)
            DisposeReactionMappings(*document->GetPages().front());
    }

    Page& Read(const ZVXDocument& tree)
    {
        // The fixture owns the document, so the returned page stays valid after the call and
        // through later reads: growing the vector moves the pointers, not the documents.
        documents.push_back(std::make_unique<TestDocument>());
        Page& page = documents.back()->NewPage();
        ZvServices::DocumentIO()->ReadZVX(page, tree, kZVXReadInsert, 0, nullptr, qk::PointTemplate3D<double>());
        return page;
    }
    static std::unique_ptr<ZVXDocument> Write(Page& page)
    {
        // A failed write is recorded without stopping the test, so callers check the returned
        // pointer before using it.
        std::unique_ptr<ZVXDocument> written;
        EXPECT_EQ(WriteZVX(page.AllObjects(), written, kZVXWriteSelection), 0);
        return written;
    }
    static ZVAtom* AtomByPosition(Page& page, double x)
    {
        // Compares coordinates exactly, which works because the tests use whole numbers; a
        // position that matches no atom gives null.
        for (ZVAtom* atom : page.Atoms())
            if (atom->GetPos().x == x)
                return atom;
        return nullptr;
    }
    // Searches depth first, the node itself before its children, and returns the first step found,
    // or null if the tree has none.
    static const ZVXReactionStep* FindStep(const ZVXObject& node)
    {
        if (const auto* step = dynamic_cast<const ZVXReactionStep*>(&node))
            return step;
        for (const auto& [tag, child] : node.Children())
            if (const ZVXReactionStep* found = FindStep(*child))
                return found;
        return nullptr;
    }

    TestServices services;
    ReactionSlot slot;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    std::vector<std::unique_ptr<TestDocument>> documents;
};

TEST_F(RxnAtomMapExchangeTest, ManualAndAutomaticPairsReadIntoTheMapAndWriteBackAsTheyWere)
{
    // Two reactant atoms mapped to two product atoms, one pair by hand; older files' plain pairs
    // read as manual.
    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString("<?xml version=\"1.0\"?><ZVXML><page id=\"1\">"
                                 "<fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 0\"/>"
                                 "<b id=\"5\" B=\"3\" E=\"4\"/></fragment>"
                                 "<fragment id=\"6\"><n id=\"7\" p=\"200 0\"/><n id=\"8\" p=\"230 0\"/>"
                                 "<b id=\"9\" B=\"7\" E=\"8\"/></fragment>"
                                 "<step id=\"10\" ReactionStepAtomMapManual=\"4 8\" ReactionStepAtomMapAuto=\"3 7\"/>"
                                 "</page></ZVXML>"),
              1);
    // Releasing the document passes its ownership from the parser to this pointer.
    const std::unique_ptr<ZVXDocument> source(parser.ReleaseDocument());
    ASSERT_TRUE(source);

    Page& page = Read(*source);
    const RxnMapList* maps = ReactionMapsOf(&page);
    ASSERT_NE(maps, nullptr);
    ZVAtom* a3 = AtomByPosition(page, 0);
    // Positions are scaled by 20 on reading: atom 4 at 30 in the tree lies at 600 on the page, and
    // atom 8 at 230 lies at 4600.
    ZVAtom* a4 = AtomByPosition(page, 30 * 20);
    ZVAtom* a7 = AtomByPosition(page, 200 * 20);
    ZVAtom* a8 = AtomByPosition(page, 230 * 20);
    ASSERT_TRUE(a3 && a4 && a7 && a8);
    // The pair "4 8" is the manual one and takes number 1, which leaves 2 for the automatic pair
    // "3 7".
    EXPECT_EQ(maps->mapList.NumManual(), 1);
    EXPECT_EQ(maps->mapList.MapNumber(a4), 1);
    EXPECT_EQ(maps->mapList.MapNumber(a8), 1);
    EXPECT_EQ(maps->mapList.MapNumber(a3), 2);
    EXPECT_EQ(maps->mapList.MapNumber(a7), 2);

    const std::unique_ptr<ZVXDocument> first = Write(page);
    ASSERT_TRUE(first);
    const ZVXReactionStep* step = FindStep(*first);
    ASSERT_NE(step, nullptr);
    // The kind of each pair survives the writing: one entry in each list, neither merged into the
    // other.
    EXPECT_EQ(step->ReactionStepAtomMapManual.size(), 1u);
    EXPECT_EQ(step->ReactionStepAtomMapAuto.size(), 1u);
    const std::unique_ptr<ZVXDocument> second = Write(Read(*first));
    ASSERT_TRUE(second);
    // Compares the two written trees with each other and not with the source text, whose ids and
    // layout the writer need not reproduce. Equality shows that another round of reading and
    // writing changes nothing.
    EXPECT_EQ(zvxkit::WriteXML(*second), zvxkit::WriteXML(*first));
}

}  // namespace
