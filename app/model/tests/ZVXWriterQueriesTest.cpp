// Writing what sits around the structures: the window, a table cell's borders, the page
// definition, alternative groups with their member fragments, R-group logic rows, and the
// caption being edited written as the atom it becomes.

#include "AtomTestKit.h"
#include "ZVXWriterTestKit.h"

#include "CwPortMacCarbon.h"
#include "FontConversionTable.h"
#include "MoleculeAnalyzer.h"
#include "ZVTable.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include "ZVXBorder.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXRLogic.h"
#include "ZVXText.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// Converts document units to 16.16 fixed point at twenty units to the point: Fixed(80) is 80 *
// 65536 / 20 = 262144, or 4.0, and Fixed(-400) is -20.0. The cast drops any fraction toward zero,
// and the result fits 32 bits only while the units stay below 655360 in magnitude.
constexpr std::int32_t Fixed(double units) { return static_cast<std::int32_t>(units * 65536 / 20); }

// Texts that write through the real writers.
class WrittenAltGroup : public TestAltGroup {
public:
    using TestAltGroup::TestAltGroup;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        // The qualified name turns off virtual dispatch, so exactly this base writer runs,
        // whatever TestAltGroup overrides.
        return ZVText::WriteZVX(selection, nextID);
    }
};
class WrittenRLogic : public TestTextOf<ZVRLogic> {
public:
    using TestTextOf::TestTextOf;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        return ZVRLogic::WriteZVX(selection, nextID);
    }
};
// A caption that keeps its own line heights and justifications.
class SettingText : public WrittenText {
public:
    using WrittenText::WrittenText;
    // Accepts each setting asked about, so line heights set on this caption can be read back from
    // it.
    bool ValidSetting(ZVXDatumID) const override { return true; }
};

// An object whose writer fails.
class ThrowingObject : public TestObject {
public:
    using TestObject::TestObject;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override
    {
        // A test must set the callback before the object is written, since calling an empty
        // std::function throws std::bad_function_call. The null below is returned only when the
        // callback comes back normally.
        failure();
        return nullptr;
    }
    std::function<void()> failure;
};

// The group parser's answers: the valence and the member fragments, or no parse at all.
class ScriptedQueries : public TestFactories {
public:
    // Plays the parser. An unparsed group returns before the valence is touched or the callback
    // runs; otherwise the valence is set first and each scripted fragment is passed on in order. A
    // nonzero answer is recorded but does not stop the loop, and the answers pile up over repeated
    // writes.
    bool ForEachAltGroupFragment(const ZVAltGroup&, int& valence,
                                 const std::function<std::int16_t(const ZVObjectSet<ZVObject*>&)>& each) override
    {
        if (!parses)
            return false;
        valence = givenValence;
        for (const ZVObjectSet<ZVObject*>& fragment : fragments)
            answers.push_back(each(fragment));
        return true;
    }
    // Only notes which logic asked for its text to be rebuilt. The text itself stays as it was,
    // and the pointers are not owned.
    void UpdateRLogic(ZVRLogic& logic) override { updated.push_back(&logic); }
    bool parses = true;
    int givenValence = 1;
    std::vector<ZVObjectSet<ZVObject*>> fragments;
    std::vector<std::int16_t> answers;
    std::vector<ZVRLogic*> updated;
};

// Whether the edited caption would become an atom label.
class ConvertingLabels : public TestLabels {
public:
    // Records each question with its flag before giving the scripted answer, so a test can check
    // both that the writer asked and that it did not.
    bool CanConvertToAtom(const ZVText& text, MoleculeAnalyzer&, bool flag) override
    {
        asked.push_back({&text, flag});
        return converts;
    }
    bool converts = true;
    std::vector<std::pair<const ZVText*, bool>> asked;
};

// Puts the scripted queries in the service slot for the length of one test. The slot is built from
// the pointer declared above it, so the two members must keep this order.
struct QueriesWriterTest : WriterFixture {
    std::shared_ptr<ScriptedQueries> queries = std::make_shared<ScriptedQueries>();
    ScopedService<ZvQueryService> queriesSlot{ZvServices::Queries(), queries};

    // A two-atom fragment: the fragment, its atoms and its bond.
    ZVObjectSet<ZVObject*> Chain(double x, ZVGroupLikeThing*& fragment)
    {
        ZVAtom* a = AtomAt(x, 0);
        // The fragment has to exist before the second atom is made, because that atom is placed
        // straight into it.
        fragment = FragmentOf(a);
        ZVAtom* b = AtomAt(x + 600, 0, fragment);
        // Four objects in all, which is the count a writer should report as written for one such
        // chain.
        return {fragment, a, b, Bond(a, b)};
    }
};

TEST_F(QueriesWriterTest, TheWindowsPlaceSizeAndZoom)
{
    compat::UseHeadlessBackend();
    // The rectangle runs top, left, bottom, right. The expected position is therefore x 100, y 50,
    // and the size 600 - 100 = 500 wide by 450 - 50 = 400 high.
    compat::Window* window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{50, 100, 450, 600});
    window->Show();
    document.SetWindow(window);
    document.SetPort(CwPortMacCarbon::SCreate(window));
    AtomAt(0, 0);

    std::unique_ptr<ZVXDocument> tree = Write(page.AllObjects());
    // The position in screen pixels, the size in document units, both as tree points.
    ASSERT_TRUE(tree->windowPosition.present);
    EXPECT_EQ(tree->windowPosition.value.x, Fixed(100 * kScreenScale));
    EXPECT_EQ(tree->windowPosition.value.y, Fixed(50 * kScreenScale));
    ASSERT_TRUE(tree->windowSize.present);
    EXPECT_EQ(tree->windowSize.value.x, Fixed(500 * kScreenScale));
    EXPECT_EQ(tree->windowSize.value.y, Fixed(400 * kScreenScale));
    EXPECT_FALSE(tree->windowIsZoomed.present);

    // A window counts as zoomed when its content bounds match its standard state, so making the
    // two equal is enough; the window does not move.
    window->SetStandardState(window->Bounds(compat::WindowRegion::Content));
    tree = Write(page.AllObjects());
    EXPECT_TRUE(tree->windowIsZoomed.present && tree->windowIsZoomed.value);

    // The document lets go of the port and the window before the window is disposed, so the next
    // write cannot reach a dead window. With none set, all three window properties are left out.
    document.SetPort(nullptr);
    document.SetWindow(nullptr);
    compat::DisposeWindow(window);
    tree = Write(page.AllObjects());
    EXPECT_FALSE(tree->windowPosition.present || tree->windowSize.present || tree->windowIsZoomed.present);
}

TEST_F(QueriesWriterTest, ACellWritesTheBordersThatDifferLeftTopBottomRight)
{
    auto* table = Make<TestTable>(page);
    Page cell(&document, table);
    // The lines are changed in the order right, left, bottom, which is neither their index order
    // nor the order expected in the output. Index 0 is left alone, so three borders are written
    // and not four.
    cell.BorderLines()[3]->width = 80;  // right
    cell.BorderLines()[1]->status = 0;  // left, dashed
    cell.BorderLines()[2]->color = ZVColor(RGBColor{0x1111, 0x2222, 0x3333});  // bottom
    // Must follow the colour assignment, which replaces the whole value, alpha included.
    cell.BorderLines()[2]->color.alpha = 0x8000;

    // The counter holds the last id handed out, so the first node written gets 501.
    std::int32_t nextID = 500;
    const qk::RectTemplate<double> where{0, 0, 100, 200};
    const std::unique_ptr<ZVXPage> node = WriteZVXPage(cell.AllObjects(), nextID, &where, false);
    const auto borders = Children<ZVXBorder>(*node, kZVXObj_Border);
    ASSERT_EQ(borders.size(), 3u);
    EXPECT_EQ(borders[0]->Side, kZVXSideType_Left);
    EXPECT_EQ(borders[0]->LineType, kZVXLineType_Dashed);
    EXPECT_EQ(borders[1]->Side, kZVXSideType_Bottom);
    EXPECT_TRUE(borders[1]->color.present && borders[1]->alpha.present);
    EXPECT_EQ(borders[1]->alpha.value, 0x8000);
    EXPECT_EQ(borders[2]->Side, kZVXSideType_Right);
    // Only the width of this line was changed, so its type still comes out solid.
    EXPECT_EQ(borders[2]->LineType, kZVXLineType_Solid);
    EXPECT_EQ(borders[2]->LineWidth.value, Fixed(80));
    // The page took 501, the borders the next ones.
    EXPECT_EQ(node->GetID(), 501);
    EXPECT_EQ(borders[0]->GetID(), 502);
    EXPECT_EQ(borders[2]->GetID(), 504);
    EXPECT_TRUE(node->BoundsInParent.present);

    // A top-level page has no borders, whatever its lines hold.
    page.BorderLines()[0]->status = 0;
    const std::unique_ptr<ZVXPage> top = WriteZVXPage(page.AllObjects(), nextID, nullptr, false);
    EXPECT_TRUE(Children(*top, kZVXObj_Border).empty());
}

TEST_F(QueriesWriterTest, ThePageDefinitionOnlyInTheInstallationThatUsesIt)
{
    page.SetVoskPageDefinition(PageDefinition(6));
    // The definition is already set on the page, yet it reads as undefined until the preference is
    // switched on. The tree is a temporary that lives to the end of the full expression, long
    // enough for the comparison.
    EXPECT_EQ(FirstPage(*Write(page.AllObjects())).PageDefinition, kZVXPageDefinition_Undefined);
    services.preferences->vosk = true;
    EXPECT_EQ(FirstPage(*Write(page.AllObjects())).PageDefinition, kZVXPageDefinition_Reaction1);
}

TEST_F(QueriesWriterTest, AnAlternativeGroupWritesItsNameThenItsMemberFragments)
{
    ZVGroupLikeThing* firstFragment = nullptr;
    ZVGroupLikeThing* secondFragment = nullptr;
    ZVGroupLikeThing* outsideFragment = nullptr;
    const ZVObjectSet<ZVObject*> first = Chain(0, firstFragment);
    const ZVObjectSet<ZVObject*> second = Chain(2000, secondFragment);
    // This chain is on the page but never enters the scripted fragments, so it must not move into
    // the group.
    Chain(4000, outsideFragment);
    auto* group = Make<WrittenAltGroup>(page);
    group->text = "R1";
    group->groupFrame = {0, -100, 300, 2800};
    group->textFrame = {0, -400, 100, -150};
    auto* later = Make<WrittenText>(page);
    later->text = "later";
    queries->fragments = {first, second};
    // Taken after the last object is made, so that ids from the write can be told from ids the
    // document gave out.
    const std::int32_t maxID = document.MaxID();

    std::unique_ptr<ZVXDocument> tree = Write(page.AllObjects());
    const ZVXPage& written = FirstPage(*tree);
    const auto groups = Children<ZVXNamedAlternativeGroup>(written, ZVXNamedAlternativeGroup::kTag);
    ASSERT_EQ(groups.size(), 1u);
    const ZVXNamedAlternativeGroup& node = *groups[0];
    // The group node keeps the object's own id, unlike its name text, which draws on the counter.
    EXPECT_EQ(node.GetID(), group->GetID());
    EXPECT_EQ(node.Valence, 1);
    EXPECT_EQ(node.GroupFrame.value.right, Fixed(2800));
    EXPECT_EQ(node.TextFrame.value.left, Fixed(-400));
    EXPECT_TRUE(node.boundingBox.present);
    // One zero for each member, meaning both fragments were written without a failure.
    EXPECT_EQ(queries->answers, (std::vector<std::int16_t>{0, 0}));

    // The name, written first, takes the counter's next id after the page's.
    const auto titles = Children<ZVXText>(node, 0x8006);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->GetID(), maxID + 3);
    EXPECT_EQ(titles[0]->text.Text(), "R1");
    const auto members = Children<ZVXFragment>(node, ZVXFragment::kTag);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->GetID(), firstFragment->GetID());
    EXPECT_EQ(members[1]->GetID(), secondFragment->GetID());
    EXPECT_EQ(Children(*members[0], ZVXNode::kTag).size(), 2u);
    // Only the fragment outside the group stays on the page; the group's own text is not
    // written again.
    const auto onPage = Children<ZVXFragment>(written, ZVXFragment::kTag);
    ASSERT_EQ(onPage.size(), 1u);
    EXPECT_EQ(onPage[0]->GetID(), outsideFragment->GetID());
    const auto texts = Children<ZVXText>(written, 0x8006);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text.Text(), "later");

    // Members that do not parse stay where they are: the name and frames only.
    queries->parses = false;
    // Assigning the new tree destroys the old one, so the references and node pointers taken from
    // it above must not be used from here on.
    tree = Write(page.AllObjects());
    const ZVXPage& unparsed = FirstPage(*tree);
    const auto alone = Children<ZVXNamedAlternativeGroup>(unparsed, ZVXNamedAlternativeGroup::kTag);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0]->Valence, 0);
    EXPECT_TRUE(alone[0]->GroupFrame.present);
    EXPECT_TRUE(Children(*alone[0], ZVXFragment::kTag).empty());
    EXPECT_EQ(Children(unparsed, ZVXFragment::kTag).size(), 3u);
}

TEST_F(QueriesWriterTest, AFailingMemberFragmentAnswersItsStatus)
{
    ZVGroupLikeThing* fragment = nullptr;
    const ZVObjectSet<ZVObject*> first = Chain(0, fragment);
    auto* group = Make<WrittenAltGroup>(page);
    group->text = "R1";
    queries->fragments = {first};
    ZVXNamedAlternativeGroup parent(0);
    // The writer adds what it has written to this set. After one chain it holds the fragment, two
    // atoms and the bond.
    std::unordered_set<const ZVObject*> written;
    std::int32_t nextID = 900;
    const std::vector<ZVObject*> working(first.begin(), first.end());

    FragmentZVXWriter each(page.AllObjects(), nextID, &parent, nullptr, working, written);
    EXPECT_EQ(each(first), 0);
    EXPECT_EQ(written.size(), 4u);
    EXPECT_EQ(parent.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).size(), 1u);

    // A member whose writer throws: a status comes back unchanged, anything else as -108.
    auto* throwing = Make<ThrowingObject>(page);
    const std::vector<ZVObject*> broken{throwing};
    const ZVObjectSet<ZVObject*> holding{throwing};
    // Each pair is what the member throws and the status expected back. The cast to std::int16_t
    // matters: C++ handlers match by type without integer conversions, so a plain int would be a
    // different exception.
    for (const auto& [thrown, answer] : std::vector<std::pair<std::function<void()>, std::int16_t>>{
             {[] { throw std::int16_t(-39); }, -39}, {[] { throw std::runtime_error("no"); }, -108}}) {
        throwing->failure = thrown;
        // A fresh set and parent for each case, so nothing left by the first failure can affect
        // the second.
        std::unordered_set<const ZVObject*> none;
        ZVXNamedAlternativeGroup failing(0);
        FragmentZVXWriter failingWriter(page.AllObjects(), nextID, &failing, nullptr, broken, none);
        EXPECT_EQ(failingWriter(holding), answer);
    }
}

TEST_F(QueriesWriterTest, RGroupLogicRowsThenItsTextAndBack)
{
    auto* logic = Make<WrittenRLogic>(page);
    logic->text = "R1 > 0";
    // Each row gives the group, its occurrence, the if-then group and the rest-H flag. The second
    // row fills all four, and the third leaves all but the name empty.
    logic->SetItems({{"R1", "> 0", "", false}, {"R2", "1-3", "R1", true}, {"R3", "", "", false}});
    logic->SetAnnotation("note", "n");
    const std::int32_t maxID = document.MaxID();

    std::unique_ptr<ZVXDocument> tree = Write(page.AllObjects());
    const auto nodes = Children<ZVXRLogic>(FirstPage(*tree), kZVXObj_RLogic);
    ASSERT_EQ(nodes.size(), 1u);
    const ZVXRLogic& node = *nodes[0];
    // The logic and its rows take counter ids: the page has maxID + 2.
    EXPECT_EQ(node.GetID(), maxID + 3);
    EXPECT_EQ(node.text.Text(), "R1 > 0");
    const auto rows = Children<ZVXRLogicItem>(node, kZVXObj_RLogicItem);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->GetID(), maxID + 4);
    EXPECT_EQ(rows[2]->GetID(), maxID + 6);
    EXPECT_EQ(rows[1]->RLogicGroup, "R2");
    EXPECT_EQ(rows[1]->RLogicOccurrence, "1-3");
    EXPECT_EQ(rows[1]->RLogicIfThenGroup, "R1");
    EXPECT_TRUE(rows[1]->RLogicRestH);
    EXPECT_FALSE(rows[0]->RLogicRestH);
    // The text's common part (its annotation) comes once.
    EXPECT_EQ(node.ContainedObjects(ZVXDatumID(0x802B)).size(), 1u);

    // Read back: the rows replace the old ones and the text is rebuilt from them.
    auto* read = Make<WrittenRLogic>(page);
    // An old row makes replacing differ from appending: replacing leaves three rows, appending
    // would leave four.
    read->SetItems({{"old", "", "", false}});
    TestFontConversion fonts;
    read->ReadZVX(&node, fonts);
    EXPECT_EQ(read->GetItems(), logic->GetItems());
    EXPECT_EQ(queries->updated, std::vector<ZVRLogic*>{read});

    // Another kind of node leaves the rows alone.
    ZVXText other(1);
    // A text node is not a logic node, so the three rows stay and no second rebuild is asked for.
    read->ReadZVX(&other, fonts);
    EXPECT_EQ(read->GetItems().size(), 3u);
    EXPECT_EQ(queries->updated.size(), 1u);
}

// Adds scripted label answers to the scripted queries. Here too the slot is built from the pointer
// declared before it.
struct EditedCaptionTest : QueriesWriterTest {
    std::shared_ptr<ConvertingLabels> labels = std::make_shared<ConvertingLabels>();
    ScopedService<ZvTextObjectService> labelsSlot{ZvServices::TextObjects(), labels};
};

TEST_F(EditedCaptionTest, ACaptionBeingEditedThatReadsAsAnElementIsWrittenAsAOneAtomFragment)
{
    auto* caption = Make<SettingText>(page);
    caption->text = "N";
    caption->position = ZVObject::Point(300, 400, 0);
    caption->styles = {CaptionStyleElement{0, 20, 12 * kScreenScale, 96, ZVColor(kColorMethodForeground)}};
    // Marks the caption as the one being edited. Without this the writer does not ask whether it
    // could be an atom.
    page.SetEditedText(caption, nullptr);
    // Counted before the write, so that any atom or fragment made for the conversion and left
    // behind would show.
    const std::size_t objects = page.GetObjects().size();
    const std::int32_t maxID = document.MaxID();

    std::unique_ptr<ZVXDocument> tree = Write(page.AllObjects());
    const ZVXPage& written = FirstPage(*tree);
    ASSERT_EQ(labels->asked.size(), 1u);
    EXPECT_EQ(labels->asked[0].first, caption);
    EXPECT_TRUE(labels->asked[0].second);
    const auto fragments = Children<ZVXFragment>(written, ZVXFragment::kTag);
    ASSERT_EQ(fragments.size(), 1u);
    const auto nodes = Children<ZVXNode>(*fragments[0], ZVXNode::kTag);
    ASSERT_EQ(nodes.size(), 1u);
    // Counter ids, never the document's 0.
    EXPECT_GT(fragments[0]->GetID(), maxID);
    EXPECT_GT(nodes[0]->GetID(), maxID);
    EXPECT_NE(fragments[0]->GetID(), nodes[0]->GetID());
    EXPECT_TRUE(Children(written, 0x8006).empty());

    // The caption is left as a caption: no atom, nothing left on the page; the formula face
    // asked for a fresh parse.
    EXPECT_EQ(caption->GetLabelAtom(), nullptr);
    EXPECT_EQ(page.GetObjects().size(), objects);
    EXPECT_EQ(caption->parserClears, 1);
    // After the write the caption's label line height equals its caption line height.
    EXPECT_EQ(caption->GetDrawSetting(kZVXProp_LabelLineHeight).AsInt(),
              caption->GetDrawSetting(kZVXProp_CaptionLineHeight).AsInt());

    // No label: written as a text. Not being edited: not asked at all.
    labels->converts = false;
    tree = Write(page.AllObjects());
    EXPECT_TRUE(Children(FirstPage(*tree), ZVXFragment::kTag).empty());
    EXPECT_EQ(Children(FirstPage(*tree), 0x8006).size(), 1u);
    page.SetEditedText(nullptr, nullptr);
    // The questions from both earlier writes are still recorded, so they are cleared before
    // checking that the next write asks none.
    labels->asked.clear();
    Write(page.AllObjects());
    EXPECT_TRUE(labels->asked.empty());
}

}  // namespace
