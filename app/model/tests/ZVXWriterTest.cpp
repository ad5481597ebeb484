// Writing a selection as an exchange tree: the stream header, the id counter, the colour table,
// settings, pages and splitters, the grouping of objects, molecules and groups, texts, tags,
// pictures, failures, and the tree read back through the exchange classes.

#include "AtomTestKit.h"
#include "CoreMoleculeKit.h"

#include "ZVXTestKit.h"
#include "ZVXWriterTestKit.h"

#include "BracketedGroup.h"
#include "CwPict.h"
#include "DocSettings.h"
#include "ErrorReporting.h"
#include "FontConversionTable.h"
#include "RxnScheme.h"
#include "ZVPictDesc.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvGraphicService.h"
#include "ZvReactionService.h"

#include "ZVXAnnotation.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXSplitter.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

using namespace testbed;

namespace {

// Angles in the tree are degrees in 16.16 fixed point, so 330 degrees is 330 * 65536 = 21626880.
// Lengths are fixed point too but also divided by 20, so the tests write them as value * 65536 /
// 20: a length of 200 becomes 655360.
constexpr std::int32_t kDegree = 65536;

// An object writing a plain graphic node with the common part; optionally an older form, or a
// failure in place of its node.
class WrittenObject : public TestObject {
public:
    using TestObject::TestObject;
    // The node takes the object's own id, so nextID is passed on for the common part but is not
    // used up for this node.
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        // The hook runs before the node exists, so a throw leaves no half-made node. A hook that
        // returns lets the write go on, which the nested-write test relies on to run a second
        // write in the middle of this one.
        if (failure)
            failure();
        auto node = std::make_unique<ZVXGraphic>(GetID());
        // Colour, tags and the other shared attributes come from this call, so the tests of those
        // attributes exercise the writer's code and not the double's.
        WriteZVObjectToZVX(selection, nextID, this, node.get());
        return node;
    }
    // The older form has no id of its own and therefore raises the counter for one. It leaves
    // supersededBy unset, so a test that finds that field filled knows the writer did it.
    std::unique_ptr<ZVXObject> WriteZVXSuperseded(const ZvSelection&, std::int32_t& nextID) const override
    {
        return older ? std::make_unique<ZVXGraphic>(++nextID) : nullptr;
    }
    // Empty by default, which means the object writes normally.
    std::function<void()> failure;
    bool older = false;
};

// A tag writing its node through the tag writer, as tags do.
class WrittenTag : public TestTag {
public:
    using TestTag::TestTag;
    // The tag's node carries the tag's own id at first. When the tag is written as part of an
    // object, the writer replaces it with the tag's position, as the numbering test checks.
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        auto node = std::make_unique<ZVXObjectTag>(GetID());
        WriteZVXObjectTag(selection, nextID, *this, value, node.get());
        return node;
    }
    // The typed value handed to the tag writer. It is separate from the tag's displayed text, so a
    // test can set either one without the other.
    ObjectTagValue value;
};

// Adds a shorthand that makes an object of a given type directly on the fixture's page, so that it
// belongs to what WriteAll writes.
struct WriterTest : WriterFixture {
    template <class T>
    T* Placed()
    {
        return Make<T>(page);
    }
};

TEST_F(WriterTest, StreamBeginsWithTheHeaderAndReadsBack)
{
    Bond(AtomAt(0, 0), AtomAt(600, 0));
    std::ostringstream out;
    ASSERT_EQ(WriteZVX(page.AllObjects(), out, kZVXWriteDocument), 0);
    const std::string bytes = out.str();
    // Strictly more than 22, because the tree has to follow the 22 header bytes. As an ASSERT it
    // also stops the test before the bytes are cut and read back.
    ASSERT_GT(bytes.size(), 22u);
    EXPECT_EQ(bytes.substr(0, 22), Hex("56 6A 5A 56 30 31 30 30 04 03 02 01 00 00 00 00 00 00 00 00 00 00"));

    std::istringstream in(bytes);
    ZVXistream source(in);
    // The reader returns a plain pointer, so the unique_ptr takes it over at once and the tree is
    // freed even when a later ASSERT leaves the test.
    std::unique_ptr<ZVXDocument> read(ZVXReadDocFromStorage(source, true));
    ASSERT_NE(read, nullptr);
    const ZVXPage& tree = FirstPage(*read);
    // The bond joins both atoms into one molecule, so one fragment and not two must come back.
    ASSERT_EQ(tree.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).size(), 1u);
}

TEST_F(WriterTest, DocumentIdsAndTheCounter)
{
    Bond(AtomAt(0, 0), AtomAt(600, 0));
    // Read before writing, since the expected page id is counted from it. With a highest id of 12
    // the counter starts at 13 and the page gets 14.
    const std::int32_t maxID = document.MaxID();
    std::unique_ptr<ZVXDocument> tree = WriteAll();
    // The document node has the fixed id 0 and takes nothing from the counter, which leaves the
    // page as the counter's first user.
    EXPECT_EQ(tree->GetID(), 0);
    EXPECT_EQ(tree->creationProgram.Text(), "Zelvane 14.0.0.117");
    EXPECT_TRUE(tree->creationProgram.Styles().empty());
    // The counter starts at MaxID + 1 and is raised before each use.
    EXPECT_EQ(FirstPage(*tree).GetID(), maxID + 2);
    EXPECT_TRUE(tree->boundingBox.present);
    EXPECT_TRUE(tree->printMargins.present);
    // The fixture sets no print record, so the attribute must be absent and not present with empty
    // content.
    EXPECT_FALSE(tree->printRecord.present);
}

TEST_F(WriterTest, AnEmptySelectionGivesSettingsTablesAndThePage)
{
    // This atom is never lassoed. It is there to show that the selection decides what is written,
    // not the content of the page.
    AtomAt(0, 0);
    page.SetAnnotation("note", "kept");
    std::unique_ptr<ZVXDocument> tree = Write(page.LassoedOnly());
    EXPECT_TRUE(tree->settings.bondLength.present);
    // Four fixed entries and six defaults make ten. The bound is a minimum because other settings
    // may add colours of their own.
    EXPECT_GE(tree->colorTable.size(), 10u);
    EXPECT_FALSE(tree->fontTable.empty());
    const ZVXPage& written = FirstPage(*tree);
    // The rectangle is listed as top, left, bottom, right. Each side is multiplied before it is
    // divided and then cut toward zero by the cast, so the expected numbers follow the same order
    // of steps as the written ones.
    const ZVXRectangle expected = {
        static_cast<std::int32_t>(page.GetPageInternRectInContainingCoords().top * 65536 / 20),
        static_cast<std::int32_t>(page.GetPageInternRectInContainingCoords().left * 65536 / 20),
        static_cast<std::int32_t>(page.GetPageInternRectInContainingCoords().bottom * 65536 / 20),
        static_cast<std::int32_t>(page.GetPageInternRectInContainingCoords().right * 65536 / 20)};
    EXPECT_EQ(written.BoundingBox.value, expected);
    EXPECT_TRUE(written.WidthPages.present && written.HeightPages.present);
    // The atom's fragment must be missing, while the page node itself and its annotation stay.
    EXPECT_TRUE(Children(written, ZVXFragment::kTag).empty());
    const auto notes = Children<ZVXAnnotation>(written, 0x802B);
    ASSERT_EQ(notes.size(), 1u);
    // Annotations carry id 0 and do not use up the counter, so adding one does not shift the ids
    // of other nodes.
    EXPECT_EQ(notes[0]->GetID(), 0);
    EXPECT_EQ(notes[0]->Keyword.Text(), "note");
    EXPECT_EQ(notes[0]->Content.Text(), "kept");
}

TEST_F(WriterTest, ColourTable)
{
    // Indexes 0 to 3 fixed; an empty palette adds the six defaults.
    std::unique_ptr<ZVXDocument> tree = WriteAll();
    const std::vector<ZVXColor> defaults = {
        {0, 0, 0},           {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0},      {0xFFFF, 0, 0},
        {0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0},           {0, 0xFFFF, 0xFFFF},      {0, 0, 0xFFFF}, {0xFFFF, 0, 0xFFFF}};
    // The whole table is compared in order, because objects refer to colours by index. A changed
    // order would recolour a drawing without any other sign.
    EXPECT_EQ(tree->colorTable.Colors(), defaults);

    // Palette colours equal to a fixed entry are found, not added.
    document.DocumentColors() = {ZVColor(RGBColor{0, 0, 0}), ZVColor(RGBColor{0x1111, 0x2222, 0x3333})};
    tree = WriteAll();
    // Four fixed entries plus one new colour. Black matches a fixed entry and is not added again,
    // and a palette that is not empty brings in none of the six defaults.
    ASSERT_EQ(tree->colorTable.size(), 5u);
    EXPECT_EQ(tree->colorTable[4], (ZVXColor{0x1111, 0x2222, 0x3333}));
}

TEST_F(WriterTest, ObjectColours)
{
    // An empty index or alpha means that the attribute must be absent from the node, which differs
    // from being present with the value 0.
    struct Case {
        std::optional<ZVColor> colour;
        std::optional<std::uint16_t> index;
        std::optional<std::uint16_t> alpha;
    };
    ZVColor translucent(RGBColor{0x1234, 0, 0});
    translucent.alpha = 0x8000;
    // The indexes follow from the table: white is found at 1, the background at 2, and the
    // translucent colour is new. The fixed entries take 0 to 3 and the defaults 4 to 9, so it
    // lands at 10. The foreground method is the page's own colour and is left out.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},  // the page's colour
        {ZVColor(kColorMethodForeground), std::nullopt, std::nullopt},
        {ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}), 1, std::nullopt},
        {ZVColor(kColorMethodBackground), 2, std::nullopt},
        {translucent, 10, 0x8000},
    };
    std::vector<WrittenObject*> objects;
    for (const Case& c : cases) {
        objects.push_back(Placed<WrittenObject>());
        objects.back()->colour = c.colour;
    }
    std::unique_ptr<ZVXDocument> tree = WriteAll();
    const auto written = Children<ZVXGraphic>(FirstPage(*tree), 0x8007);
    // An ASSERT, because the loop below indexes the written nodes by the number of cases.
    ASSERT_EQ(written.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const ZVXGraphic* node = written[i];
        // Nodes come in the order in which the objects were placed. The pairing of case i with
        // node i depends on this.
        EXPECT_EQ(node->GetID(), objects[i]->GetID());
        EXPECT_EQ(node->foregroundColor.present, c.index.has_value());
        if (c.index) {
            EXPECT_EQ(node->foregroundColor.value, *c.index);
        }
        // Only the presence of alpha is compared here, so an opaque colour must not write one.
        EXPECT_EQ(node->foregroundAlpha.present, c.alpha.has_value());
    }
}

TEST_F(WriterTest, ExplicitBlackIsIndexZero)
{
    // With a page colour that is not black.
    document.Settings()[kZVXProp_ForegroundColor] = ZVVariant(ZVColor(RGBColor{0, 0, 0xFFFF}));
    // Black has index 0, which could be mistaken for no colour at all. If it were left out, the
    // object would take the page's blue when read back.
    auto* black = Placed<WrittenObject>();
    black->colour = ZVColor(RGBColor{0, 0, 0});
    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const auto nodes = Children<ZVXGraphic>(FirstPage(*tree), 0x8007);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes[0]->foregroundColor.present);
    EXPECT_EQ(nodes[0]->foregroundColor.value, 0);
}

TEST_F(WriterTest, SettingValues)
{
    // A reference to the live settings: each change below takes effect at the next WriteAll, and
    // values set earlier stay in force until they are overwritten.
    auto& s = document.Settings();
    s[kZVXProp_ChainAngle] = ZVVariant(-30.0);
    s[kZVXProp_BondSpacingType] = ZVVariant(1);
    s[kZVXProp_BondSpacingAbs] = ZVVariant(36.0);
    // A zero length makes a ratio of spacing to bond length impossible, which forces the writer
    // into its other way of giving the spacing.
    s[kZVXProp_BondLength] = ZVVariant(0.0);
    // A line height of 1 must be written as 1, while 300 is converted as a length to 300 * 65536 /
    // 20 = 983040. The two settings below take one branch each.
    s[kZVXProp_CaptionLineHeight] = ZVVariant(1);
    s[kZVXProp_LabelLineHeight] = ZVVariant(300);
    // Only the font is removed and the label size stays, which gives the half-filled style checked
    // below.
    s.erase(kZVXProp_LabelStyleFont);
    std::unique_ptr<ZVXDocument> tree = WriteAll();
    const ZVXDrawingSettings& d = tree->settings;
    // Negative angles are brought into one turn before conversion: -30 becomes 330 degrees.
    EXPECT_EQ(d.chainAngle.value, 330 * kDegree);
    // Absolute spacing with no bond length: the distance itself, per mille, and the negated length.
    EXPECT_EQ(d.bondSpacing.value, 36000 % 65536);
    // 36 * 65536 / 20 is 117964.8, cut to 117964 by the integer division and then negated.
    EXPECT_EQ(d.bondSpacingAbs.value, -(36 * 65536 / 20));
    EXPECT_EQ(d.captionLineHeight.value, 1);
    EXPECT_EQ(d.labelLineHeight.value, 300 * 65536 / 20);
    EXPECT_TRUE(d.interpretChemically.present && d.interpretChemically.value);
    // A label size without a font gives a style of font -1, which the binary form leaves out.
    ASSERT_TRUE(d.labelStyle.present);
    // The font -1 kept in an unsigned 16-bit field reads as 0xFFFF.
    EXPECT_EQ(d.labelStyle.value.font, 0xFFFF);
    EXPECT_EQ(zvxkit::BinaryAttributes(*tree).find(Hex("0A 08")), std::string::npos);
    // Chemical-property prefixes go to the document's list.
    EXPECT_EQ(tree->chemicalProperties.size(), 21u);

    // Relative spacing: per mille of the bond length.
    s[kZVXProp_BondSpacingType] = ZVVariant(0);
    // The bond length is still 0 at this point, so the relative form has to come from the spacing
    // setting alone: 120 per mille is 12 percent of a bond.
    EXPECT_EQ(WriteAll()->settings.bondSpacing.value, 120);
    // The absolute distance goes out only for absolute spacing. A reader that finds it absent has
    // just the ratio to go by.
    EXPECT_FALSE(WriteAll()->settings.bondSpacingAbs.present);

    // The absolute form reads back to the same distance.
    s[kZVXProp_BondSpacingType] = ZVVariant(1);
    s[kZVXProp_BondLength] = ZVVariant(600.0);
    DocSettings read;
    // Returns each font number unchanged, so the settings read back can differ from the written
    // ones through the writer and reader alone and not through a font mapping.
    struct SameFonts : FontConversionTable {
        short TranslateFont(short font) const override { return font; }
        void ReadFontList(const ZVXFontTable&) override { }
    } conversion;
    // The temporary tree lives until the end of this statement, which is long enough because the
    // settings are read out into a separate object.
    GetDocSettings(*WriteAll(), read, conversion);
    // The tolerance is one unit of the fixed-point form. 36 was stored as 117964, which reads back
    // as about 35.99976, off by 0.00024 against the 0.00031 allowed.
    EXPECT_NEAR(read.settings.at(kZVXProp_BondSpacingAbs).AsDouble(), 36.0, 20.0 / 65536);
}

TEST_F(WriterTest, DamagedAnglesStayInOneTurn)
{
    // A huge negative value, two negative whole turns, and a positive angle above one turn. The
    // first would overflow a 32-bit integer if it were converted before being reduced.
    for (const double angle : {-1e300, -720.0, -360.0, 400.0}) {
        document.Settings()[kZVXProp_ChainAngle] = ZVVariant(angle);
        const std::int32_t written = WriteAll()->settings.chainAngle.value;
        // Only negative angles are wrapped; from zero up the angle is expected as it stands, so
        // 400 is written as 400 * 65536 = 26214400. The outer fmod is needed for whole turns: -720
        // leaves 0, adding 360 gives 360, and the second fmod brings that back to 0.
        const double expected = angle >= 0 ? angle : std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
        // One unit of tolerance allows for the fraction lost when the product is cut to an
        // integer.
        EXPECT_NEAR(written, expected * kDegree, 1) << angle;
    }
}

TEST_F(WriterTest, TemplateDocuments)
{
    AtomAt(0, 0);
    Page& second = document.NewPage();
    second.MakeZVAtom({10, 10, 0}, nullptr, -1);
    // The pane height and the grid are what make this a template document; the same document is
    // then written in both modes to show that the mode matters as well.
    document.SetTemplatePaneHeight(400);
    document.SetTemplateGrid(2, 3, 100, 80);

    std::unique_ptr<ZVXDocument> whole = WriteAll(kZVXWriteDocument);
    // The whole template document has the grid in place of a bounding box, and the selection form
    // below has the reverse. The two checks belong together.
    EXPECT_FALSE(whole->boundingBox.present);
    const auto grids = Children<ZVXTemplateGrid>(*whole, 0x800B);
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->GetID(), 0);
    EXPECT_EQ(grids[0]->PaneHeight, 400 * 65536 / 20);
    EXPECT_EQ(grids[0]->NumRows, 2);
    EXPECT_EQ(grids[0]->NumColumns, 3);
    EXPECT_EQ(grids[0]->Extent.x, 100 * 65536 / 20);
    // Document mode writes both pages, although the selection passed in comes from one of them.
    EXPECT_EQ(Children(*whole, ZVXPage::kTag).size(), 2u);

    std::unique_ptr<ZVXDocument> selection = WriteAll(kZVXWriteSelection);
    EXPECT_TRUE(selection->boundingBox.present);
    EXPECT_TRUE(Children(*selection, 0x800B).empty());
    // In selection mode just the page of the selection is written, even though the document is a
    // template.
    EXPECT_EQ(Children(*selection, ZVXPage::kTag).size(), 1u);
}

TEST_F(WriterTest, SplittersInsideTheSelection)
{
    // Splitters are written under this preference, so the test sets it itself and does not depend
    // on a default.
    services.preferences->values["splitters"] = ZVVariant(true);
    page.SetSplitters(
        {Splitter(10, PageDefinition(0)), Splitter(200, PageDefinition(0)), Splitter(400, PageDefinition(0))});
    auto* object = Placed<WrittenObject>();
    // The object spans 150 to 300 from top to bottom. Of the splitters at 10, 200 and 400, only
    // 200 lies in that range.
    object->bounds = {150, 0, 300, 100};

    const std::unique_ptr<ZVXDocument> tree = WriteAll(kZVXWriteSelection);
    const ZVXPage& one = FirstPage(*tree);
    auto splitters = Children<ZVXSplitter>(one, 0x8015);
    ASSERT_EQ(splitters.size(), 1u);
    // The id equals the splitter's place in the page's list counted from zero. It stays 1 although
    // the splitter before it was not written.
    EXPECT_EQ(splitters[0]->GetID(), 1);
    EXPECT_EQ(splitters[0]->Position.y, 200 * 65536 / 20);
    EXPECT_EQ(one.SplitterPositions, std::vector<std::int32_t>{200 * 65536 / 20});

    std::unique_ptr<ZVXDocument> all = WriteAll(kZVXWriteDocument);
    const ZVXPage& every = FirstPage(*all);
    splitters = Children<ZVXSplitter>(every, 0x8015);
    ASSERT_EQ(splitters.size(), 3u);
    // The nodes and the position list do not match one to one: all three splitters have nodes, but
    // the list holds only 200 and 400 and leaves out the first one, at 10.
    EXPECT_EQ(every.SplitterPositions, (std::vector<std::int32_t>{200 * 65536 / 20, 400 * 65536 / 20}));
}

TEST_F(WriterTest, ShortPrintRecordsAreLeftOut)
{
    // Forty bytes are too few for a record worth keeping, so the attribute is dropped whole and
    // not written cut short.
    document.SetPrintRecord(std::make_unique<CwPrint>(std::string(40, '\1')));
    EXPECT_FALSE(WriteAll()->printRecord.present);
}

TEST_F(WriterTest, TagsAreNumberedByPositionAndRfIsLeftOut)
{
    auto* object = Placed<WrittenObject>();
    for (const char* kind : {"rf", "number", "query"}) {
        auto* tag = new WrittenTag(&page, kind);
        tag->text = kind;
        object->AttachTag(tag);
    }
    // Positions are read from the object's own list of tags and not assumed from the order of
    // attaching, which that list need not keep.
    std::map<std::string, std::int32_t> expected;
    std::int32_t position = 0;
    for (ZVObjectTag* tag : object->GetTags())
        expected[tag->GetName()] = position++;

    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const ZVXPage& written = FirstPage(*tree);
    const auto nodes = Children<ZVXGraphic>(written, 0x8007);
    ASSERT_EQ(nodes.size(), 1u);
    const auto tags = Children<ZVXObjectTag>(*nodes[0], 0x8011);
    // The "rf" tag is skipped but still counts as a position, so the ids of the other two may have
    // a gap between them.
    ASSERT_EQ(tags.size(), 2u);
    std::set<std::int32_t> ids;
    for (const ZVXObjectTag* tag : tags) {
        ids.insert(tag->GetID());
        const auto texts = Children(*tag, 0x8006);
        ASSERT_EQ(texts.size(), 1u);
        // The text inside a tag repeats the tag's id and takes none from the counter.
        EXPECT_EQ(texts[0]->GetID(), tag->GetID());
    }
    // Compared as a set, because what matters is which positions were used and not the order of
    // the nodes.
    EXPECT_EQ(ids, (std::set<std::int32_t>{expected["number"], expected["query"]}));
}

TEST_F(WriterTest, SupersededFormsFollowTheirObject)
{
    auto* both = Placed<WrittenObject>();
    // Makes the object return a second node from WriteZVXSuperseded, so one object gives two nodes
    // on the page.
    both->older = true;
    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const auto nodes = Children<ZVXGraphic>(FirstPage(*tree), 0x8007);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->GetID(), both->GetID());
    // The older node points to the newer one by id, which lets a reader that knows the newer form
    // drop the older. The double does not set this link itself.
    EXPECT_EQ(nodes[1]->supersededBy, both->GetID());
}

TEST_F(WriterTest, FragmentsGroupsAndTheirOrder)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* ab = Bond(a, b);
    auto* loose = Placed<WrittenObject>();
    auto* group = Placed<TestGroup>();
    ZVFragment* fragment = a->GetFragment();
    // The group holds the fragment and not its atoms. The tree must show the same nesting: page,
    // group, fragment, then nodes and bonds.
    fragment->SetGroup(group);
    // The same kind of tag that is left out for a plain object in the numbering test. On a group
    // it must appear.
    auto* rf = new WrittenTag(&page, "rf");
    group->AttachTag(rf);

    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const ZVXPage& written = FirstPage(*tree);
    const auto groups = Children<ZVXGroup>(written, ZVXGroup::kTag);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->GetID(), group->GetID());
    EXPECT_FALSE(groups[0]->Integral);
    EXPECT_TRUE(groups[0]->boundingBox.present);
    // A group writes all its tags, "rf" too.
    EXPECT_EQ(Children(*groups[0], 0x8011).size(), 1u);
    const auto fragments = Children<ZVXFragment>(*groups[0], ZVXFragment::kTag);
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fragments[0]->GetID(), fragment->GetID());
    const auto nodes = Children<ZVXNode>(*fragments[0], ZVXNode::kTag);
    ASSERT_EQ(nodes.size(), 2u);
    // Nodes follow the order in which the atoms were made, and they keep the drawing's ids, so
    // bonds and other references to them stay valid.
    EXPECT_EQ(nodes[0]->GetID(), a->GetID());
    const auto bonds = Children<ZVXBond>(*fragments[0], ZVXBond::kTag);
    ASSERT_EQ(bonds.size(), 1u);
    EXPECT_EQ(bonds[0]->GetID(), ab->GetID());
    // Only the loose object stays at page level.
    EXPECT_TRUE(Children(written, ZVXFragment::kTag).empty());
    ASSERT_EQ(Children(written, 0x8007).size(), 1u);
    EXPECT_EQ(Children(written, 0x8007)[0]->GetID(), loose->GetID());

    group->SetIntegral(true);
    // The vectors hold pointers into a temporary tree. That is valid only because the whole lookup
    // happens within one statement.
    EXPECT_TRUE(Children<ZVXGroup>(FirstPage(*WriteAll()), ZVXGroup::kTag)[0]->Integral);
}

TEST_F(WriterTest, MoleculeMembersAndConnectionOrder)
{
    // Members whose group is no fragment give only their nodes.
    ZVAtom* lone = AtomAt(0, 0);
    auto* group = Placed<TestGroup>();
    // Moves the atom out of its fragment into a plain group, so that the holder passed below is a
    // group and not a fragment.
    lone->SetGroup(group);
    std::int32_t nextID = 5000;
    // The fragment's id, 77, is given by the caller and not drawn from the counter. The last
    // argument is the holder, which decides whether fragment attributes are written.
    std::unique_ptr<ZVXFragment> bare = WriteZVXMolecule(page.AllObjects(), nextID, {lone}, 77, false, group);
    EXPECT_EQ(bare->GetID(), 77);
    // A group as holder has no fragment attributes to give, so z-order and bounding box stay
    // absent and are not filled from the group.
    EXPECT_FALSE(bare->zOrder.present);
    EXPECT_FALSE(bare->boundingBox.present);
    EXPECT_EQ(Children(*bare, ZVXNode::kTag).size(), 1u);

    // External connection points of kinds 0, 1, 2, 4 in z-order, two or more; beads never.
    ZVAtom* p1 = AtomAt(0, 100);
    ZVAtom* bead = AtomAt(100, 100, p1->GetFragment());
    ZVAtom* p2 = AtomAt(200, 100, p1->GetFragment());
    for (ZVAtom* atom : {p1, bead, p2})
        atom->StoreAtomType(kAtomExternalConnection);
    p1->StoreExternalConnectionType(4);
    // Kind 3 is the bead. It is a member and gets a node, but it must not appear in the connection
    // order between the two points around it.
    bead->StoreExternalConnectionType(3);
    p2->StoreExternalConnectionType(1);
    const ZVObjectSet<ZVObject*> three = {p1, bead, p2};
    std::unique_ptr<ZVXFragment> both = WriteZVXMolecule(page.AllObjects(), nextID, three, 78, true, p1->GetFragment());
    EXPECT_EQ(both->ConnectionOrder, (std::vector<std::int32_t>{p1->GetID(), p2->GetID()}));
    EXPECT_TRUE(both->zOrder.present);
    // Now two of the three are beads and only p1 counts. One point has nothing to be ordered
    // against, so the list has to be empty.
    p2->StoreExternalConnectionType(3);
    EXPECT_TRUE(
        WriteZVXMolecule(page.AllObjects(), nextID, three, 79, true, p1->GetFragment())->ConnectionOrder.empty());
}

TEST_F(WriterTest, AFragmentInNestedGroupsWritesItsOwnAttributes)
{
    // A fragment two groups deep, whose inner group carries other values: the fragment node
    // carries the fragment's z-order, tag and annotation, each group its own.
    std::vector<ZVAtom*> atoms{AtomAt(0, 0)};
    TestFragment* fragment = FragmentOf(atoms[0]);
    ASSERT_NE(fragment, nullptr);
    for (int i = 1; i < 6; ++i) {
        // Each new atom goes into the first atom's fragment, so the chain of six stays one
        // fragment and the group set on it below covers all the atoms.
        atoms.push_back(AtomAt(100.0 * i, 0, fragment));
        Bond(atoms[i - 1], atoms[i]);
    }
    auto* outer = Placed<TestGroup>();
    auto* inner = Placed<TestGroup>();
    // The inner group is hung into the outer one and the fragment into the inner one, which gives
    // different holders at each level to tell apart.
    inner->SetGroup(outer);
    fragment->SetGroup(inner);
    fragment->SetAnnotation("source", "fragment");
    // Uses the same keyword as the fragment's annotation with another value. If the writer took
    // attributes from the wrong level, the text would show it.
    inner->SetAnnotation("source", "inner group");
    fragment->AttachTag(new WrittenTag(&page, "number"));

    // Returns "none" for no annotation and also for more than one, so an annotation written twice
    // fails the comparison too.
    const auto annotationOf = [](const ZVXObject& node) {
        const auto found = Children<ZVXAnnotation>(node, 0x802B);
        return found.size() == 1 ? found[0]->Content.Text() : std::string("none");
    };
    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const auto outers = Children<ZVXGroup>(FirstPage(*tree), ZVXGroup::kTag);
    ASSERT_EQ(outers.size(), 1u);
    const auto inners = Children<ZVXGroup>(*outers[0], ZVXGroup::kTag);
    ASSERT_EQ(inners.size(), 1u);
    EXPECT_EQ(annotationOf(*inners[0]), "inner group");
    const auto fragments = Children<ZVXFragment>(*inners[0], ZVXFragment::kTag);
    ASSERT_EQ(fragments.size(), 1u);
    const ZVXFragment& written = *fragments[0];
    EXPECT_EQ(written.GetID(), fragment->GetID());
    ASSERT_TRUE(written.zOrder.present);
    // The z-order is the fragment's index on the page and not that of the group around it.
    EXPECT_EQ(static_cast<std::int32_t>(written.zOrder.value), fragment->GetIndex());
    EXPECT_EQ(annotationOf(written), "fragment");
    EXPECT_EQ(Children(written, 0x8011).size(), 1u);
    EXPECT_EQ(Children(written, ZVXNode::kTag).size(), atoms.size());

    // The holder named is the one written, not a member's group.
    ZVAtom* other = AtomAt(0, 500);
    // A decoy: this is the annotation of the member's real fragment, and it must appear in neither
    // result below.
    FragmentOf(other)->SetAnnotation("source", "other");
    std::int32_t nextID = 9000;
    EXPECT_EQ(annotationOf(*WriteZVXMolecule(page.AllObjects(), nextID, {other}, 90, false, fragment)), "fragment");
    // With a group as holder nothing is written, not even the group's own "inner group" text,
    // since the group's node carries that itself.
    EXPECT_EQ(annotationOf(*WriteZVXMolecule(page.AllObjects(), nextID, {other}, 91, false, inner)), "none");
}

TEST_F(WriterTest, AtomTableEntries)
{
    struct Case {
        // The entry's leading fields are element, isotope, charge, radical and hydrogens, in that
        // order, as the comparisons below show.
        LabelAtomEntry entry;
        std::uint16_t hydrogens;
        std::int32_t charge;
        ZVXRadical radical;
    };
    // Hydrogens may be stored as a negative number and then mean -1 minus it: -3 stands for 2. The
    // charge has 24 fraction bits, so a charge of 1 is written as 16777216. Radical codes 0, 1 and
    // 2 give none, doublet and singlet.
    const Case cases[] = {
        {{7, 15, 1, 0, 2}, 2, 1 << 24, kZVXRadical_None},
        {{8, 0, -1, 1, -3}, 2, -(1 << 24), kZVXRadical_Doublet},
        {{6, 0, 0, 2, 0}, 0, 0, kZVXRadical_Singlet},
    };
    for (const Case& c : cases) {
        ZVXNode node(1);
        WriteZVXAtomTabEntry(&node, c.entry);
        EXPECT_EQ(node.Element, c.entry.element);
        EXPECT_EQ(node.Isotope, c.entry.isotope);
        EXPECT_EQ(node.NumHydrogens, c.hydrogens);
        EXPECT_EQ(node.Charge, c.charge);
        EXPECT_EQ(node.Radical, c.radical);
    }
}

TEST_F(WriterTest, AtomQueryProperties)
{
    ZVAtom* atom = AtomAt(0, 0);
    ZVAtom::QueryFields& q = atom->QueryFieldsForEdit();
    // The kind selects which attribute is written and the count is its value: kind 2 with count 3
    // gives attribute 0x0435 with 3.
    q.substituentKind = 2;
    q.substituentCount = 3;
    // The sense is turned round in the node: implicit hydrogens not being allowed sets the node's
    // flag to true.
    q.implicitHydrogensAllowed = false;
    q.ringBondCount = 2;
    q.reactionChange = 1;
    ZVXNode node(1);
    WriteZVXAtomQueryProperties(&node, atom);
    EXPECT_EQ(node.substituentsKind, 0x0435);
    EXPECT_EQ(node.substituentsCount, 3);
    EXPECT_TRUE(node.ImplicitHydrogens);
    // The stored count of 2 is translated into a named value of the exchange format and not copied
    // as a number.
    EXPECT_EQ(node.RingBondCount, kZVXRingBondCount_SimpleRing);
    EXPECT_TRUE(node.RxnChange);
}

TEST_F(WriterTest, CaptionsAsTexts)
{
    auto* caption = Placed<WrittenText>();
    caption->text = "Note";
    ZVColor red(RGBColor{0xFFFF, 0, 0});
    // The face is 0x101 but 1 is written, so the 0x100 bit must not reach the tree. The size 12
    // goes out as 12 * 20 = 240.
    caption->styles = {CaptionStyleElement{0, 20, 12 * kScreenScale, 0x101, red}};
    caption->position = ZVObject::Point(100, 200, 0);
    // Caption angles are in degrees and are wrapped like the setting angles: -90 is written as
    // 270. Picture angles are in radians.
    caption->rotation = -90;
    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const auto texts = Children<ZVXText>(FirstPage(*tree), 0x8006);
    ASSERT_EQ(texts.size(), 1u);
    const ZVXText& t = *texts[0];
    EXPECT_EQ(t.GetID(), caption->GetID());
    EXPECT_EQ(t.text.Text(), "Note");
    ASSERT_EQ(t.text.Styles().size(), 1u);
    EXPECT_EQ(t.text.Styles()[0].font, 20);
    EXPECT_EQ(t.text.Styles()[0].face, 1);
    EXPECT_EQ(t.text.Styles()[0].size, 12 * 20);
    EXPECT_EQ(t.text.Styles()[0].color, 4);  // red, the first default after the fixed four
    EXPECT_EQ(t.position2D.value.x, 100 * 65536 / 20);
    EXPECT_EQ(t.rotationAngle, 270u * kDegree);
}

TEST_F(WriterTest, Pictures)
{
    auto* picture = new ZVPictDesc(&page);
    // The page keeps pictures in a list of their own as well as among its objects, so the test
    // enters the picture in both places.
    page.PictLikeThings().push_back(picture);
    page.AddObject(picture, -1);
    auto pict = std::make_unique<CwPict>();
    // The hex escape ends at the P, which is not a hex digit, so the data starts with the single
    // byte 0x89.
    pict->SetPNGData("\x89PNG-bytes");
    picture->SetPicture(std::move(pict));
    picture->SetInternalRect({0, 0, 200, 300});
    // Radians here: -pi/2 is -90 degrees and is written as 270.
    picture->SetRotationAngle(-M_PI / 2);
    std::int32_t nextID = 9000;
    auto node = zvxkit::Typed<ZVXEmbeddedObject>(picture->WriteZVX(page.AllObjects(), nextID));
    EXPECT_EQ(node->GetID(), picture->GetID());
    EXPECT_EQ(node->RotationAngle, 270 * kDegree);
    // Built from the iterators, so the bytes are compared with their exact length and without any
    // conversion.
    EXPECT_EQ(std::string(node->PNG.begin(), node->PNG.end()), "\x89PNG-bytes");
    // The internal rectangle is given as top, left, bottom, right, so the right side is its last
    // number, 300.
    EXPECT_EQ(node->boundingBox.value.right, 300 * 65536 / 20);
    // Writing one picture moves the progress display by one tick.
    EXPECT_EQ(services.platform->statusTicks, 1);
}

TEST_F(WriterTest, FailuresGiveTheirStatusAndKeepThePartialTree)
{
    auto* object = Placed<WrittenObject>();
    // The cast matters: C++ handlers match by type, so a plain -39 would be thrown as an int and
    // would not reach a handler for 16-bit status codes.
    object->failure = [] { throw std::int16_t(-39); };
    std::unique_ptr<ZVXDocument> tree;
    EXPECT_EQ(WriteZVX(page.AllObjects(), tree, kZVXWriteSelection), -39);
    ASSERT_NE(tree, nullptr);
    // The name is set before the objects are written, so it is there even when the first object
    // fails. A caller that gets an error may still hold a partial tree.
    EXPECT_EQ(tree->creationProgram.Text(), kZelvaneName);

    object->failure = [] { throw std::runtime_error("broken"); };
    // An exception that carries no status code of its own is reported as -50.
    EXPECT_EQ(WriteZVX(page.AllObjects(), tree, kZVXWriteSelection), -50);
    ASSERT_NE(tree, nullptr);
    std::ostringstream out;
    EXPECT_EQ(WriteZVX(page.AllObjects(), out, kZVXWriteSelection), -50);
    // Not even the header was sent, so the tree is complete before the first byte goes to the
    // stream. A failed write leaves the caller's output untouched.
    EXPECT_TRUE(out.str().empty());
}

// A progress window that opens and counts its closings.
class CountingProgress : public TestPlatform {
public:
    // Counts the opening and returns 0 as the window's number, so the writer goes on as if a
    // window had been shown.
    short NewStatusBar(int, long) override
    {
        ++opened;
        return 0;
    }
    void CloseStatusBar(short) override { ++closed; }
    void TickStatusBar(long) override { }
    int opened = 0;
    int closed = 0;
};

// Bytes that cannot be stored: every write fails, and the stream says so by throwing.
class FullStream : public std::streambuf {
protected:
    // Reporting end of file here and zero characters in xsputn makes both ways of writing to the
    // stream fail.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(WriterTest, TheProgressWindowClosesOnEveryPathAndAStoringFailureGivesItsText)
{
    auto progress = std::make_shared<CountingProgress>();
    // Puts the counting platform in place of the fixture's for this test; the scope object puts
    // back the former one when the test ends.
    ScopedService<ZvPlatformService> platform{ZvServices::Platform(), progress};
    auto* object = Placed<WrittenObject>();
    std::unique_ptr<ZVXDocument> tree;
    // One pass that succeeds, one that throws a status and one that throws a standard exception.
    // The empty function in the first place makes the object write normally.
    for (const std::function<void()>& failure : std::vector<std::function<void()>>{
             nullptr, [] { throw std::int16_t(-39); }, [] { throw std::runtime_error("broken"); }}) {
        object->failure = failure;
        WriteZVX(page.AllObjects(), tree, kZVXWriteSelection);
    }
    EXPECT_EQ(progress->opened, 3);
    // Equal counts show that the window is closed on the two failing paths as well as on the good
    // one.
    EXPECT_EQ(progress->closed, 3);

    object->failure = nullptr;
    FullStream full;
    std::ostream out(&full);
    // Without this mask the stream would only set its state bits; the test needs the storing step
    // to throw.
    out.exceptions(std::ios::badbit | std::ios::failbit);
    // Clears the stored message first, so the text found afterwards must come from this write.
    AppStringErr("");
    EXPECT_EQ(WriteZVX(page.AllObjects(), out, kZVXWriteSelection), kOneStringError);
    EXPECT_FALSE(GetOneStringError().empty());
    // Covers the storing step, which fails after the tree has been built, as well as the three
    // building paths above.
    EXPECT_EQ(progress->closed, progress->opened);
}

TEST_F(WriterTest, ANestedWriteKeepsTheOuterColourIndexes)
{
    auto* outer = Placed<WrittenObject>();
    outer->colour = ZVColor(RGBColor{0x1000, 0x2000, 0x3000});
    TestDocument other;
    Page& otherPage = other.NewPage();
    // One palette colour gives the inner document a table of five entries, different from the
    // outer ten. If the two writes shared their table, the outer index would come out wrong.
    other.DocumentColors() = {ZVColor(RGBColor{0x4444, 0x4444, 0x4444})};
    // Runs while the outer object is being written, before its colour is looked up, so the inner
    // write begins and ends inside the outer one.
    outer->failure = [&otherPage, outer] {
        std::unique_ptr<ZVXDocument> inner;
        EXPECT_EQ(WriteZVX(otherPage.AllObjects(), inner, kZVXWriteSelection), 0);
        outer->failure = nullptr;
    };
    std::unique_ptr<ZVXDocument> tree = WriteAll();
    const auto nodes = Children<ZVXGraphic>(FirstPage(*tree), 0x8007);
    ASSERT_EQ(nodes.size(), 1u);
    // The outer table: the fixed four, six defaults, then the object's colour at 10.
    EXPECT_EQ(nodes[0]->foregroundColor.value, 10);
    // Ten entries plus the object's colour. The inner document's 0x4444 grey must not have slipped
    // in.
    ASSERT_EQ(tree->colorTable.size(), 11u);
    EXPECT_EQ(tree->colorTable[10], (ZVXColor{0x1000, 0x2000, 0x3000}));
}

TEST_F(WriterTest, AFixturePageRoundTripsThroughTheExchangeClasses)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    Bond(a, b, 2);
    Label(b, "OH");
    auto* caption = Placed<WrittenText>();
    caption->text = "Product";
    // The foreground method, and not a fixed colour, so the text goes through the reference to the
    // page's colour.
    caption->styles = {CaptionStyleElement{0, 20, 12 * kScreenScale, 0, ZVColor(kColorMethodForeground)}};
    auto* tag = new WrittenTag(&page, "number");
    tag->text = "1";
    caption->AttachTag(tag);
    caption->SetAnnotation("source", "fixture");
    auto* picture = new ZVPictDesc(&page);
    page.PictLikeThings().push_back(picture);
    page.AddObject(picture, -1);
    auto pict = std::make_unique<CwPict>();
    pict->SetJPEGData("jpeg");
    picture->SetPicture(std::move(pict));
    picture->SetInternalRect({0, 700, 100, 900});

    std::unique_ptr<ZVXDocument> tree = WriteAll(kZVXWriteDocument);
    // The exact cycle compares the tree after being stored and read again, for a page that holds a
    // double bond, a label, a tagged and annotated caption and a picture.
    zvxkit::ExpectRoundTrips(*tree, zvxkit::StandardFactory(), zvxkit::XMLCycle::Exact, "fixture document");
}

}  // namespace

namespace {

struct LabelTableTest : WriterTest {
    // Three table atoms in a row going down from the first, which takes the outside bond.
    static ScriptedStructure Chain(std::vector<LabelBondEntry> bonds)
    {
        // The atom entries hold element, isotope, charge, radical, hydrogens, symbol and position.
        // Element 200 marks the generic name "R", which is not a real element.
        ScriptedStructure s;
        s.classification = 4;
        s.atoms = {LabelAtomEntry{6, 0, 0, 0, 2, "C", {0, 0, 0}}, LabelAtomEntry{8, 0, 0, 0, -3, "O", {0, 600, 0}},
                   LabelAtomEntry{200, 0, 0, 0, 0, "R", {0, 1200, 0}}};
        s.bonds = std::move(bonds);
        return s;
    }
    // A label atom at (1000, 1000) bonded to a neighbour at the point, with the chain's table and
    // its outside bond on the first atom.
    std::unique_ptr<ZVXFragment> WriteBonded(double x, double y, std::int32_t& nextID)
    {
        // The atom sits at (1000, 1000) and not at the origin, so that moving the table into place
        // can be seen in the results.
        ZVAtom* atom = AtomAt(1000, 1000);
        Bond(atom, AtomAt(x, y));
        // A negative begin marks a bond that comes from outside the label. Here {-1, 0, 1, 1}
        // attaches the drawn bond to the table's first atom.
        const TestDerivedLabel table(Chain({{0, 1, 1, 1}, {1, 2, 1, 1}, {-1, 0, 1, 1}}));
        return WriteZVXAtomBondTable(page, atom, table, nextID);
    }
    static ZVObject::Point At(const ZVXNode& node)
    {
        // Turns the fixed-point position back into drawing units, so the tests can compare it with
        // the coordinates they placed atoms at.
        return {node.position2D.value.x * 20.0 / 65536, node.position2D.value.y * 20.0 / 65536, 0};
    }
};

TEST_F(LabelTableTest, IdsFollowTheTableAndTheCounterIsLeftPastThem)
{
    // Starting from 99, the fragment takes 100, the three atoms and the outside point take 101 to
    // 104, and the three bonds 105 to 107.
    std::int32_t nextID = 99;
    std::unique_ptr<ZVXFragment> inner = WriteBonded(1600, 1000, nextID);
    EXPECT_EQ(inner->GetID(), 100);
    std::vector<std::int32_t> nodes;
    for (const ZVXNode* node : Children<ZVXNode>(*inner, ZVXNode::kTag))
        nodes.push_back(node->GetID());
    EXPECT_EQ(nodes, (std::vector<std::int32_t>{101, 102, 103, 104}));
    std::vector<std::int32_t> bonds;
    for (const ZVXBond* bond : Children<ZVXBond>(*inner, ZVXBond::kTag))
        bonds.push_back(bond->GetID());
    EXPECT_EQ(bonds, (std::vector<std::int32_t>{105, 106, 107}));
    // The counter ends at 108, one past the last bond. Since it is raised before each use, the
    // next object gets 109.
    EXPECT_EQ(nextID, 108);

    const auto written = Children<ZVXNode>(*inner, ZVXNode::kTag);
    EXPECT_EQ(written[1]->NumHydrogens, 2);  // stored as -3
    EXPECT_EQ(written[2]->NodeType, kZVXNodeType_GenericNickname);
    EXPECT_EQ(written[2]->GenericNickname, "R");
    // The point for the outside bond follows after all the table's atoms, so the index of a table
    // atom is also the index of its node.
    EXPECT_EQ(written[3]->NodeType, kZVXNodeType_ExternalConnectionPoint);
}

TEST_F(LabelTableTest, TheAttachmentSitsOnTheAtomAndTheOutsidePointTowardsTheNeighbour)
{
    std::int32_t nextID = 0;
    // The neighbour lies straight above, while the chain in the table runs down from its first
    // atom. The coordinates below can therefore be read off directly.
    std::unique_ptr<ZVXFragment> inner = WriteBonded(1000, 400, nextID);
    const auto nodes = Children<ZVXNode>(*inner, ZVXNode::kTag);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_NEAR(At(*nodes[0]).x, 1000, 0.01);
    EXPECT_NEAR(At(*nodes[0]).y, 1000, 0.01);
    // One bond length (the bond's setting) towards the neighbour.
    EXPECT_NEAR(At(*nodes[3]).x, 1000, 0.01);
    EXPECT_NEAR(At(*nodes[3]).y, 400, 0.01);
    // The rest of the table turned with it: away from the neighbour.
    EXPECT_NEAR(At(*nodes[1]).y, 1600, 0.01);
    // Both drawn atoms have depth 0, so the flat position is enough and no 3D one is written.
    EXPECT_FALSE(nodes[0]->position3D.present);

    // A neighbour at another depth gives depth to every node.
    ZVAtom* raised = page.MakeZVAtom({2000, 1000, 300}, nullptr, -1);
    ZVAtom* other = AtomAt(2600, 1000);
    Bond(other, raised);
    const TestDerivedLabel table(Chain({{0, 1, 1, 1}, {1, 2, 1, 1}, {-1, 0, 1, 1}}));
    std::unique_ptr<ZVXFragment> deep = WriteZVXAtomBondTable(page, other, table, nextID);
    EXPECT_TRUE(Children<ZVXNode>(*deep, ZVXNode::kTag)[0]->position3D.present);
}

TEST_F(LabelTableTest, OutsideBondsBeyondTheDrawnOnesAreLeftOut)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(600, 0));
    // Two outside bonds, one drawn bond: the second stays outside and is not written; the others
    // keep the ids of their places.
    const TestDerivedLabel table(Chain({{0, 1, 1, 1}, {1, 2, 1, 1}, {-1, 0, 1, 1}, {-1, 2, 1, 1}}));
    std::int32_t nextID = 99;
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, atom, table, nextID);
    std::vector<std::int32_t> ids;
    for (const ZVXBond* bond : Children<ZVXBond>(*inner, ZVXBond::kTag)) {
        ids.push_back(bond->GetID());
        // An unwritten outside end is negative in the table. Ends above 100 show that each bond
        // written refers to nodes of this fragment.
        EXPECT_GT(bond->B, 100);
        EXPECT_GT(bond->E, 100);
    }
    EXPECT_EQ(ids.size(), 3u);
    // The fragment is 100, then come four nodes and four bonds, with the counter one past them at
    // 109. The bond that is not written still uses up its place.
    EXPECT_EQ(nextID, 100 + 4 + 1 + 4);
}

TEST_F(LabelTableTest, AnUnmatchedAlternativeGroupTakesAFreshId)
{
    ScriptedStructure s = Chain({});
    // Element 201 marks a named alternative group, which needs a reference to a group and not just
    // a name.
    s.atoms[2].element = 201;
    const TestDerivedLabel table(s);
    std::int32_t nextID = 99;
    // Without an atom there is no drawn bond to follow, so only the three table entries become
    // nodes.
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, nullptr, table, nextID);
    const auto nodes = Children<ZVXNode>(*inner, ZVXNode::kTag);
    EXPECT_EQ(nodes[2]->NodeType, kZVXNodeType_NamedAlternativeGroup);
    // The nodes take 101 to 103 and there are no bonds, so the counter stands at 104 and is raised
    // to 105 for the group.
    EXPECT_EQ(nodes[2]->AltGroupID, 100 + 3 + 1 + 1);
    // The id must not match an object on the page, or the reference would point to something
    // unrelated.
    EXPECT_EQ(page.GetObjectByID(nodes[2]->AltGroupID), nullptr);
}

TEST_F(LabelTableTest, TheLayoutRunsBeforeTheTableIsTurned)
{
    std::vector<std::tuple<std::uint32_t, std::int16_t, std::int16_t>> calls;
    // Records its arguments and then overwrites the positions. The chain's own coordinates can no
    // longer be seen, so the results below depend on the layout's output.
    services.analysis->sdgCleanUp = [&calls](AtomBondTable& t, std::uint32_t mode, std::int16_t length,
                                             std::int16_t angle) -> std::int16_t {
        calls.emplace_back(mode, length, angle);
        // A bend at the attachment atom: the chain goes right, the outside point down.
        const double laidOut[4][2] = {{0, 0}, {600, 0}, {1200, 0}, {0, 600}};
        for (std::size_t i = 0; i < t.atoms.size() && i < 4; ++i) {
            t.atoms[i].position[0] = laidOut[i][0];
            t.atoms[i].position[1] = laidOut[i][1];
        }
        return 0;
    };
    std::int32_t nextID = 0;
    std::unique_ptr<ZVXFragment> inner = WriteBonded(1000, 400, nextID);
    ASSERT_EQ(calls.size(), 1u);
    // The mode is compared as a whole word, so a change to one of its bits shows up here.
    EXPECT_EQ(std::get<0>(calls[0]), 0x1720A831u);
    // Length and angle reach the layout as 16-bit integers, so fractions of the page settings are
    // cut off.
    EXPECT_EQ(std::get<1>(calls[0]), static_cast<std::int16_t>(page.GetDrawSetting(kZVXProp_BondLength).AsDouble()));
    EXPECT_EQ(std::get<2>(calls[0]), static_cast<std::int16_t>(page.GetDrawSetting(kZVXProp_ChainAngle).AsDouble()));
    const auto nodes = Children<ZVXNode>(*inner, ZVXNode::kTag);
    ASSERT_EQ(nodes.size(), 4u);
    // Turned so that the outside point lies towards the neighbour: the chain then runs left.
    EXPECT_NEAR(At(*nodes[0]).x, 1000, 0.01);
    EXPECT_NEAR(At(*nodes[0]).y, 1000, 0.01);
    EXPECT_NEAR(At(*nodes[3]).y, 400, 0.01);
    // The outside point was laid out at (0, 600) and must point to (0, -600), a half turn. That
    // takes (600, 0) to (-600, 0), and with the atom at 1000 the node lies at x = 400. Turning
    // before the layout would lose the turn.
    EXPECT_NEAR(At(*nodes[1]).x, 400, 0.01);
    EXPECT_NEAR(At(*nodes[1]).y, 1000, 0.01);
}

TEST_F(LabelTableTest, CentresInsideTheLabelGetTheirGeometryByBondIds)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    Bond(atom, AtomAt(1600, 1000));
    ScriptedStructure s = Chain({{0, 1, 1, 1}, {0, 2, 1, 1}, {-1, 0, 1, 1}});
    s.atoms[2] = LabelAtomEntry{7, 0, 0, 0, 0, "N", {-600, 0, 0}};
    s.atoms.push_back(LabelAtomEntry{9, 0, 0, 0, 0, "F", {600, 0, 0}});
    // Placed before the outside bond, so the centre has three inner bonds followed by the outside
    // one: four bonds in all.
    s.bonds.insert(s.bonds.begin() + 2, LabelBondEntry{0, 3, 1, 1});
    const TestDerivedLabel table(s);

    // Without the core converter the nodes carry no geometry.
    std::int32_t nextID = 99;
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, atom, table, nextID);
    // No geometry is made up when the converter is not there; the ordering pointer stays null and
    // has to be checked before use.
    EXPECT_EQ(Children<ZVXNode>(*inner, ZVXNode::kTag)[0]->BondOrdering, nullptr);

    services.analysis->abt2vrMol = CopyTableIntoMolecule;
    // Gives only the first of the five nodes a stereo code. The result is kept in a variable so
    // that it lives until the test ends.
    const auto stereo = InstallAtomStereoCodes({1, 0, 0, 0, 0});
    // Set back to 99 so that the second write gives the same ids as the first and they can be
    // named below.
    nextID = 99;
    inner = WriteZVXAtomBondTable(page, atom, table, nextID);
    const auto nodes = Children<ZVXNode>(*inner, ZVXNode::kTag);
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[0]->Geometry, kZVXAtomGeometry_Tetrahedral);
    ASSERT_NE(nodes[0]->BondOrdering, nullptr);
    // Five nodes (101-105), so the bonds are 106-109: all four of the centre's.
    EXPECT_EQ(std::set<std::int32_t>(nodes[0]->BondOrdering->begin(), nodes[0]->BondOrdering->end()),
              (std::set<std::int32_t>{106, 107, 108, 109}));
    // The atom next to the centre has no stereo code, so it must not pick up the centre's
    // ordering.
    EXPECT_EQ(nodes[1]->BondOrdering, nullptr);
}

TEST_F(LabelTableTest, AnAlternativeGroupReferenceOrdersItsAttachments)
{
    ScriptedStructure s = Chain({{0, 1, 1, 1}, {1, 2, 1, 1}, {-1, 0, 1, 1}});
    s.atoms[2].element = 201;
    // Table bonds 2 and 0; written largest begin first: bond 1 (106 - 2), bond 0, bond 2.
    s.atoms[2].attachments = {2, 0};
    const TestDerivedLabel table(s);
    std::int32_t nextID = 99;
    // With no atom given there is no outside node: the nodes are 101 to 103 and the bonds start at
    // 104.
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, nullptr, table, nextID);
    const auto nodes = Children<ZVXNode>(*inner, ZVXNode::kTag);
    ASSERT_NE(nodes[2]->BondOrdering, nullptr);
    // The ids follow the order of the attachments and not that of the written bonds. Table bond 2
    // was written last as 106 and table bond 0 as 105, so {2, 0} gives {106, 105}.
    EXPECT_EQ(*nodes[2]->BondOrdering, (std::vector<std::int32_t>{106, 105}));

    // One attachment gives no ordering.
    s.atoms[2].attachments = {2};
    const TestDerivedLabel one(s);
    inner = WriteZVXAtomBondTable(page, nullptr, one, nextID);
    EXPECT_EQ(Children<ZVXNode>(*inner, ZVXNode::kTag)[2]->BondOrdering, nullptr);
}

// Labels inside labels: pasted onto a scratch page by a double that makes one atom per entry and
// classified by script.
class NestingLabels : public TestLabels {
public:
    // A text without an entry gets class 1, so only the names a test registers are treated as
    // nicknames.
    int ClassifyLabel(const std::string& text) override
    {
        const auto found = classes.find(text);
        return found == classes.end() ? 1 : found->second;
    }
    std::int16_t PasteAddABT(Page& target, const AtomBondTable& table, ZVAtom*, ZVObjectSet<ZVObject*>& created,
                             ZVAtom**, bool) override
    {
        ++pastes;
        std::vector<ZVAtom*> made;
        for (const AtomTabEntry& e : table.atoms) {
            // One atom for each entry in table order, so the bonds below can use the table's
            // indexes on this list directly.
            made.push_back(target.MakeZVAtom({e.position[0], e.position[1], e.position[2]}, nullptr, -1));
            // Entries without a symbol stay bare atoms. A symbol that is itself a registered name
            // becomes a label that can be expanded again, which is how nesting arises.
            if (!e.symbol.empty())
                made.back()->MakeLabel(nullptr)->SetText(e.symbol, false);
            created.insert(made.back());
        }
        // Bonds with a negative end lead out of the label and have no second atom here, so they
        // are skipped before the indexes are used.
        for (const BondTabEntry& b : table.bonds)
            if (b.begin >= 0 && b.end >= 0)
                created.insert(target.MakeZVBond(made[static_cast<std::size_t>(b.begin)],
                                                 made[static_cast<std::size_t>(b.end)], 1, 1, -1, -1, -1));
        return 0;
    }
    std::map<std::string, int> classes;
    int pastes = 0;
};

struct NestingTest : LabelTableTest {
    // Declared before the scope object, which uses it: members are set up in the order of
    // declaration.
    std::shared_ptr<NestingLabels> labels = std::make_shared<NestingLabels>();
    ScopedService<ZvTextObjectService> nesting{ZvServices::TextObjects(), labels};
    // A label classified and parsed as a nickname with the structure.
    void Nickname(const std::string& name, std::vector<LabelAtomEntry> atoms, std::vector<LabelBondEntry> bonds)
    {
        labels->classes[name] = kZVXNodeType_Nickname;
        ScriptedStructure s;
        s.classification = kZVXNodeType_Nickname;
        s.atoms = std::move(atoms);
        s.bonds = std::move(bonds);
        labels->scripts[name] = s;
    }
};

// Walks the children at all depths but does not add the id of the node it is given, so the caller
// enters that one itself. A multiset keeps duplicates, which a set would hide.
void CollectIDs(const ZVXObject& node, std::multiset<std::int32_t>& ids)
{
    for (const auto& child : node.Children()) {
        ids.insert(child.second->GetID());
        CollectIDs(*child.second, ids);
    }
}

TEST_F(NestingTest, ANicknameNamingItselfNestsSixteenDeepThenStandsAsItsText)
{
    // "Loop" is a carbon bonded to "Loop".
    Nickname("Loop",
             {LabelAtomEntry{6, 0, 0, 0, 2, "C", {0, 0, 0}}, LabelAtomEntry{0, 0, 0, 0, 0, "Loop", {0, 600, 0}}},
             {{0, 1, 1, 1}, {-1, 0, 1, 1}});
    // The outer table uses the same structure as the nickname, so the first level already contains
    // the label "Loop".
    const ScriptedStructure& loop = labels->scripts["Loop"];

    ZVAtom* atom = AtomAt(1000, 1000);
    Bond(atom, AtomAt(1000, 400));
    const TestDerivedLabel table(loop);
    // Counted before the write, to show that the nested structures were built elsewhere and not on
    // this page.
    const std::size_t before = page.GetObjects().size();
    std::int32_t nextID = 99;
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, atom, table, nextID);

    int nested = 0;
    const ZVXObject* fragment = inner.get();
    const ZVXNode* last = nullptr;
    // Follows the second node of each fragment downwards and ends where that node has no fragment
    // inside.
    while (fragment != nullptr) {
        const auto nodes = Children<ZVXNode>(*fragment, ZVXNode::kTag);
        ASSERT_GE(nodes.size(), 2u);
        // The nested entry keeps its place's id in its fragment.
        EXPECT_EQ(nodes[1]->GetID(), fragment->GetID() + 2);
        last = nodes[1];
        const auto inside = Children(*last, ZVXFragment::kTag);
        fragment = inside.empty() ? nullptr : inside.front();
        if (fragment != nullptr)
            ++nested;
    }
    // The outermost fragment is not counted, so there are 17 fragments in all. The limit is what
    // ends the expansion, since the name would otherwise contain itself without end.
    EXPECT_EQ(nested, 16);
    EXPECT_EQ(last->NodeType, kZVXNodeType_GenericNickname);
    EXPECT_EQ(last->GenericNickname, "Loop");
    // One paste for each nested fragment; the innermost "Loop" is written as text and is not
    // pasted.
    EXPECT_EQ(labels->pastes, 16);

    // Every id of the tree is its own and none is past the counter.
    std::multiset<std::int32_t> ids{inner->GetID()};
    CollectIDs(*inner, ids);
    for (const std::int32_t id : ids) {
        EXPECT_EQ(ids.count(id), 1u) << id;
        // Ids at or below the counter cannot clash with those handed out after this write.
        EXPECT_LE(id, nextID);
    }
    // Nothing was left on the drawing's page.
    EXPECT_EQ(page.GetObjects().size(), before);
}

TEST_F(NestingTest, ANestedLabelOrdersItsBondsByTheTablesBondIds)
{
    // Two outside bonds, begun at -1 and -2, because this label sits in the middle of a chain and
    // has a neighbour on each side.
    Nickname("Nest", {LabelAtomEntry{6, 0, 0, 0, 2, "C", {0, 0, 0}}}, {{-1, 0, 1, 1}, {-2, 0, 1, 1}});

    // C0 - Nest1 - C2, reached from outside at C0; Nest is written through its atom.
    ScriptedStructure s;
    s.classification = kZVXNodeType_Fragment;
    s.atoms = {LabelAtomEntry{6, 0, 0, 0, 2, "C", {0, 0, 0}}, LabelAtomEntry{0, 0, 0, 0, 0, "Nest", {600, 0, 0}},
               LabelAtomEntry{6, 0, 0, 0, 3, "C", {1200, 0, 0}}};
    s.bonds = {{0, 1, 1, 1}, {1, 2, 1, 1}, {-1, 0, 1, 1}};
    const TestDerivedLabel table(s);
    ZVAtom* atom = AtomAt(1000, 1000);
    Bond(atom, AtomAt(1000, 400));
    std::int32_t nextID = 99;
    std::unique_ptr<ZVXFragment> inner = WriteZVXAtomBondTable(page, atom, table, nextID);
    const auto nodes = Children<ZVXNode>(*inner, ZVXNode::kTag);
    ASSERT_EQ(nodes.size(), 4u);
    const ZVXNode* nested = nodes[1];
    // The fragment is 100 and the first atom 101, so the nested label keeps 102 as any entry in
    // its place would.
    EXPECT_EQ(nested->GetID(), 102);
    ASSERT_NE(nested->BondOrdering, nullptr);
    // Written bonds in order of the largest begin first: 1-2 (105), 0-1 (106), the outside bond
    // (107). The nested atom's two bonds are the table's, not the scratch page's.
    std::set<std::int32_t> ordering(nested->BondOrdering->begin(), nested->BondOrdering->end());
    EXPECT_EQ(ordering, (std::set<std::int32_t>{105, 106}));
    std::set<std::int32_t> written;
    for (const ZVXBond* bond : Children<ZVXBond>(*inner, ZVXBond::kTag))
        written.insert(bond->GetID());
    // An ordering that named the scratch page's bonds would refer to ids that are not in the tree,
    // so each one is looked up among the bonds written.
    for (const std::int32_t id : ordering)
        EXPECT_EQ(written.count(id), 1u) << id;
}

TEST_F(WriterTest, TagNodes)
{
    auto* owner = Placed<WrittenObject>();
    auto* tag = new WrittenTag(&page, "distance");
    tag->text = "1.54";
    tag->positioning = kPositioningAngle;
    // The angle is in radians here and is written in degrees: -0.1 is about -5.7296.
    tag->positioningAngle = -0.1;
    tag->positioningOffset = ZVObject::Point(20, -40, 0);
    tag->value.kind = kZVXObjectTagType_Double;
    tag->value.doubleValue = 1.54;
    tag->value.tracking = true;
    owner->AttachTag(tag);
    std::int32_t nextID = 0;
    auto node = zvxkit::Typed<ZVXObjectTag>(tag->WriteZVX(page.AllObjects(), nextID));
    EXPECT_EQ(node->Name, "distance");
    EXPECT_EQ(node->TagType(), kZVXObjectTagType_Double);
    // The value is kept as a double and compared exactly, so it must not come from the displayed
    // text or pass through fixed point.
    EXPECT_EQ(std::get<double>(node->Value()), 1.54);
    EXPECT_TRUE(node->Tracking);
    EXPECT_EQ(node->PositioningType, kZVXPositioningType_Angle);
    // -5.7296 degrees: -375493.6 truncated toward zero.
    EXPECT_EQ(node->PositioningAngle, -375493);
    EXPECT_EQ(node->PositioningOffset.y, -40 * 65536 / 20);
    ASSERT_EQ(Children(*node, 0x8006).size(), 1u);
    EXPECT_EQ(Children(*node, 0x8006)[0]->GetID(), tag->GetID());

    // A text kind without a text writes no value; a tag without displayed text has no text child.
    tag->value.kind = kZVXObjectTagType_String;
    // Clears the displayed text. A string kind now has nothing to write, yet the kind itself must
    // still be recorded.
    tag->text.clear();
    node = zvxkit::Typed<ZVXObjectTag>(tag->WriteZVX(page.AllObjects(), nextID));
    EXPECT_EQ(node->TagType(), kZVXObjectTagType_String);
    EXPECT_FALSE(std::get<std::optional<std::string>>(node->Value()).has_value());
    EXPECT_TRUE(Children(*node, 0x8006).empty());
}

// Map numbers by atom, the schemes the interpreter finds.
class MappedReactions : public TestReactions {
public:
    std::vector<std::shared_ptr<const RxnScheme>> GetReactionSchemes(const ZvSelection&) override { return schemes; }
    int NumReactionMaps(const Page&) override { return maps; }
    int NumManualReactionMaps(const Page&) override { return manual; }
    // Walks the whole map, which is sorted by atom address, so among atoms with the same number
    // the first one found does not depend on when they were made.
    ZVAtom* GetFirstMappedAtom(const Page&, int map) override
    {
        for (const auto& [atom, number] : numbers)
            if (number == map)
                return const_cast<ZVAtom*>(atom);
        return nullptr;
    }
    // Atoms without an entry give 0, which means they belong to no map.
    int GetAtomMapNumber(const ZVAtom& atom) override { return numbers.count(&atom) ? numbers.at(&atom) : 0; }
    // The atom must have a number: at() throws std::out_of_range for one that has none.
    std::vector<ZVAtom*> GetMappedAtoms(const ZVAtom& atom) override
    {
        std::vector<ZVAtom*> same;
        for (const auto& [other, number] : numbers)
            if (number == numbers.at(&atom))
                same.push_back(const_cast<ZVAtom*>(other));
        return same;
    }
    std::vector<std::shared_ptr<const RxnScheme>> schemes;
    std::map<const ZVAtom*, int> numbers;
    int maps = 0;
    // Map numbers up to this count were set by hand and higher ones were found automatically. With
    // maps at 2 and manual at 1, map 1 is manual and map 2 automatic.
    int manual = 0;
};

struct ReactionWriterTest : WriterTest {
    std::shared_ptr<MappedReactions> reactions = std::make_shared<MappedReactions>();
    ScopedService<ZvReactionService> reactionSlot{ZvServices::Reactions(), reactions};
    int token = 0;

    // The page needs a mapping list that is not null, but the test has none. The address of token
    // takes its place, while the real answers come from the reaction service above.
    ReactionWriterTest() { page.SetReactionMappings(reinterpret_cast<RxnMapList*>(&token)); }
    // Clears the pointer before the members go, so that the page is not left with the address of a
    // destroyed one.
    ~ReactionWriterTest() override { page.SetReactionMappings(nullptr); }

    static std::vector<const ZVXReactionStep*> Steps(const ZVXObject& node)
    {
        return Children<ZVXReactionStep>(node, 0x800E);
    }
};

TEST_F(ReactionWriterTest, EachStepListsItsOwnPairsAndAnEmptyStepFollows)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(2000, 0);
    ZVAtom* c = AtomAt(0, 2000);
    ZVAtom* d = AtomAt(2000, 2000);
    // Two atoms share each number, and each pair belongs to a different step. A step that listed
    // all maps would show the other step's pair.
    reactions->numbers = {{a, 1}, {b, 1}, {c, 2}, {d, 2}};
    reactions->maps = 2;
    reactions->manual = 2;
    auto scheme = std::make_shared<RxnScheme>();
    for (auto [from, to] : {std::pair{a, b}, std::pair{c, d}}) {
        auto step = std::make_unique<RxnReactionStep>();
        // Reactants and products are given as the atoms' groups and not as single atoms, and it is
        // the groups' ids that the step writes.
        step->reactants = {from->GetOwnGroup()};
        step->products = {to->GetOwnGroup()};
        scheme->steps.push_back(std::move(step));
    }
    reactions->schemes = {scheme};
    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const ZVXPage& written = FirstPage(*tree);
    const auto schemes = Children(written, 0x800D);
    ASSERT_EQ(schemes.size(), 1u);
    const auto steps = Steps(*schemes[0]);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->ReactionStepReactants, std::vector<std::int32_t>{a->GetOwnGroup()->GetID()});
    EXPECT_EQ(steps[0]->ReactionStepAtomMap, (std::vector<ZVXIDPair>{{a->GetID(), b->GetID()}}));
    // Both maps lie within the manual count, so the manual list equals the full one.
    EXPECT_EQ(steps[0]->ReactionStepAtomMapManual, steps[0]->ReactionStepAtomMap);
    EXPECT_EQ(steps[1]->ReactionStepAtomMap, (std::vector<ZVXIDPair>{{c->GetID(), d->GetID()}}));
    // Ids from the counter: the page, the scheme, its steps, then the page-level step.
    EXPECT_EQ(schemes[0]->GetID(), written.GetID() + 1);
    // The scheme takes the page's id plus 1 and its steps plus 2 and plus 3.
    EXPECT_EQ(steps[1]->GetID(), written.GetID() + 3);
    const auto rest = Steps(written);
    ASSERT_EQ(rest.size(), 1u);
    // Both maps were already used by the steps, so the page-level step has no pairs left, but it
    // is still written and uses up an id.
    EXPECT_TRUE(rest[0]->ReactionStepAtomMap.empty());
    EXPECT_EQ(rest[0]->GetID(), written.GetID() + 4);
}

TEST_F(ReactionWriterTest, MapsWithoutSchemesGoToOnePageLevelStep)
{
    // Three atoms of map 1 give three pairs; map 2 lies above the manual maps.
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(2000, 0);
    ZVAtom* c = AtomAt(4000, 0);
    ZVAtom* d = AtomAt(0, 2000);
    ZVAtom* e = AtomAt(2000, 2000);
    reactions->numbers = {{a, 1}, {b, 1}, {c, 1}, {d, 2}, {e, 2}};
    reactions->maps = 2;
    // Splits the two maps: number 1 counts as manual and number 2 as automatic, so each goes to
    // its own list.
    reactions->manual = 1;
    const std::unique_ptr<ZVXDocument> tree = WriteAll();
    const ZVXPage& written = FirstPage(*tree);
    EXPECT_TRUE(Children(written, 0x800D).empty());
    const auto steps = Steps(written);
    ASSERT_EQ(steps.size(), 1u);
    // Each pair of atoms appears once, earlier atom first: three atoms give 3 * 2 / 2 = 3 pairs,
    // with no reversed ones.
    const std::vector<ZVXIDPair> manual = {
        {a->GetID(), b->GetID()}, {a->GetID(), c->GetID()}, {b->GetID(), c->GetID()}};
    EXPECT_EQ(steps[0]->ReactionStepAtomMapManual, manual);
    EXPECT_EQ(steps[0]->ReactionStepAtomMapAuto, (std::vector<ZVXIDPair>{{d->GetID(), e->GetID()}}));
    // The full list joins the three manual pairs and the one automatic pair.
    EXPECT_EQ(steps[0]->ReactionStepAtomMap.size(), 4u);
}

// The bracket analyzer's groups, set by the test.
class BracketFactories : public TestFactories {
public:
    // Ignores the selection and returns what the test set, so the test covers the writing of
    // bracketed groups and not the finding of them.
    std::vector<std::shared_ptr<const BracketedGroup>> GetBracketedGroups(const ZvSelection&) override
    {
        return groups;
    }
    std::vector<std::shared_ptr<const BracketedGroup>> groups;
};

TEST_F(WriterTest, BracketedGroups)
{
    auto brackets = std::make_shared<BracketFactories>();
    ScopedService<ZvGraphicService> slot(ZvServices::Graphics(), brackets);
    ZVAtom* inside = AtomAt(0, 0);
    ZVAtom* second = AtomAt(600, 0);
    ZVAtom* outside = AtomAt(-600, 0);
    Bond(inside, second);
    // Drawn from the outside atom: the inner end is the bond's end.
    ZVBond* crossing = Bond(outside, inside);
    auto* bracket = Placed<TestBracket>();

    struct Case {
        std::int32_t usage;
        std::string text;
        double repeatCount;
        std::int32_t componentOrder;
        std::string label;
    };
    // What the text means depends on the usage. For 16 it is the repeat count, "3" giving 3 and
    // "x" falling back to 2. For 13 the number after "c" is the component order, "cx" giving 0.
    // For 3 it is the label.
    const Case cases[] = {
        {16, "3", 3, 0, ""}, {16, "x", 2, 0, ""}, {13, "c2", 2, 2, ""}, {13, "cx", 2, 0, ""}, {3, "n", 2, 0, "n"},
    };
    // One tag is attached once and its text changed for each case, so the bracket never carries
    // two usage texts.
    TestTag* usageTag = TestTag::Attach(*bracket, "bracketusage");
    for (const Case& c : cases) {
        usageTag->text = c.text;
        auto group = std::make_shared<BracketedGroup>();
        ParsedBracket parsed;
        parsed.bracket = bracket;
        parsed.usage = c.usage;
        // Given in the reverse of the expected order: the writer has to sort the atoms, and the
        // list below starts with the one made first.
        parsed.insideAtoms = {second, inside};
        parsed.crossingBonds = {crossing};
        group->brackets = {parsed};
        // An empty group inside, added only to show where nested groups go and which id they get.
        group->nested.push_back(std::make_unique<BracketedGroup>());
        brackets->groups = {group};
        // Set back for each case. The group takes 501, its attachment 502, the crossing bond 503
        // and the nested group 504.
        std::int32_t nextID = 500;
        ZVXPage node(1);
        WriteBracketedGroups(&node, page.AllObjects(), nextID);
        const auto written = Children<ZVXBracketedGroup>(node, 0x8017);
        ASSERT_EQ(written.size(), 1u);
        const ZVXBracketedGroup& g = *written[0];
        EXPECT_EQ(g.GetID(), 501);
        EXPECT_EQ(g.BracketUsage, c.usage);
        EXPECT_EQ(g.RepeatCount, c.repeatCount) << c.text;
        EXPECT_EQ(g.ComponentOrder, c.componentOrder) << c.text;
        EXPECT_EQ(g.SRULabel, c.label);
        EXPECT_EQ(g.BracketedObjectIDs, (std::vector<std::int32_t>{inside->GetID(), second->GetID()}));
        const auto attachments = Children<ZVXBracketAttachment>(g, 0x8018);
        ASSERT_EQ(attachments.size(), 1u);
        EXPECT_EQ(attachments[0]->GraphicID, bracket->GetID());
        const auto bonds = Children<ZVXCrossingBond>(*attachments[0], 0x8019);
        ASSERT_EQ(bonds.size(), 1u);
        EXPECT_EQ(bonds[0]->BondID, crossing->GetID());
        // The inner atom is found by which end of the bond lies inside the bracket and not by the
        // bond's direction, so here it is the end and not the begin.
        EXPECT_EQ(bonds[0]->InnerAtomID, inside->GetID());
        // The nested group after the attachments, with the next id.
        const auto nested = Children<ZVXBracketedGroup>(g, 0x8017);
        ASSERT_EQ(nested.size(), 1u);
        EXPECT_EQ(nested[0]->GetID(), 504);
    }
}

}  // namespace
