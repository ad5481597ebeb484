// Reading exchange trees into a page: the reader's transforms, stacking fix-up, colours and
// dispatch, ReadZVX's settings, placement and failures, and the page pass.
#include "ZVXReader.h"

#include "AtomTestKit.h"
#include "DocSettings.h"
#include "FontConversionTable.h"
#include "ZvFileTypeService.h"
#include "ZvShellService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

#include "ErrorReporting.h"

#include "ZVXAnnotation.h"
#include "ZVXBorder.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testbed;

namespace {

using P = ZVObject::Point;
using Matrix = qk::MatrixTemplate2D<double>;

constexpr std::int32_t kReaderPoint = 65536;  // one point in 16.16

// The services a read reaches besides the test bed's: font tables, the window update, the
// settings offer and the drop point.
class ReadTextLayout : public TestTextLayout {
public:
    // The flag is copied into the table when it is made, so a test must set conversionFails before
    // it starts the read; changing it later has no effect on a table already handed out.
    std::unique_ptr<FontConversionTable> MakeFontConversionTable() override
    {
        auto table = std::make_unique<ConversionTable>();
        table->failed = conversionFails;
        return table;
    }
    struct ConversionTable : TestFontConversion {
        bool ConversionFailed() const override { return failed; }
        bool failed = false;
    };
    bool conversionFails = false;
};

class ReadShell : public TestShell {
public:
    // Keeps one entry per call, so a test can check both what the window was told and that it was
    // told exactly once, or not at all after a failed read.
    std::int16_t UpdateDocWindow(Document&, const WindowInfo& window) override
    {
        windows.push_back(window);
        return 0;
    }
    std::vector<WindowInfo> windows;
};

// Takes the settings over for preference 1, and for 4 when it has consent and the document no
// objects; answers true when they are taken or already equal (the bond length decides here).
class ReaderTestView : public TestView {
public:
    // The preference is recorded before the failure switch is looked at, so an offer that throws
    // still shows in offered. A true answer does not by itself mean the document changed: it is
    // also given when nothing needed to be taken over.
    bool SetDocSetting(Document& document, const DocSettings& settings, const std::string&, CwPrint*, int preference,
                       const qk::RectTemplate<double>*) override
    {
        offered.push_back(preference);
        if (fail)
            throw std::runtime_error("dialog failed");
        // Settings without a bond length count as equal, since there is nothing to compare.
        // Otherwise a difference under 0.0004 is treated as none, which absorbs rounding from unit
        // conversion.
        const auto bond = settings.settings.find(kZVXProp_BondLength);
        const bool equal = bond == settings.settings.end() ||
            std::abs(document.GetDrawSetting(kZVXProp_BondLength).AsDouble() - bond->second.AsDouble()) < 0.0004;
        // These cases answer true and leave the document as it is: preference 0 wants no change, a
        // template document keeps its own settings, and equal settings need none.
        if (preference == 0 || document.IsTemplate() || equal)
            return true;
        // Preference 1 adopts without further conditions. Preference 4 needs both consent and a
        // document without objects. Other preferences that get this far, such as 3 on a document
        // that is not a template, are refused with false.
        const bool adopt = preference == 1 || (preference == 4 && consent && document.EmptyDocument());
        if (adopt)
            document.Settings() = settings.settings;
        return adopt;
    }
    std::vector<int> offered;
    bool consent = true;
    bool fail = false;
};

class ReadFileTypes : public TestRasters {
public:
    // Empty unless a test sets drop, which stands for a read that does not come from a drag.
    std::optional<qk::PointTemplate3D<long>> Drag_GetDropPoint() const override { return drop; }
    std::optional<qk::PointTemplate3D<long>> drop;
};

// Lays out nothing; records what it was asked.
class ReadLabels : public TestLabels {
public:
    void CleanUp(const ZvSelection& selection, std::int32_t mode, bool, const std::map<ZVAtom*, int>& atoms,
                 const std::map<ZVBond*, int>& bonds, bool) override
    {
        // The selection is reduced to its object count during the call and the maps are copied, so
        // the record stays usable after the reader has cleared its own lists.
        cleanUps.push_back({mode, selection.RefreshCachedObjects().size(), atoms, bonds});
    }
    struct Call {
        std::int32_t mode;
        std::size_t objects;
        std::map<ZVAtom*, int> atoms;
        std::map<ZVBond*, int> bonds;
    };
    std::vector<Call> cleanUps;
};

// Member order matters here. The service doubles are declared before the slots that install them,
// so they exist when the slots are built; destruction runs the other way, and the slots go before
// the doubles they were given.
struct ReaderTest : AtomPageTest {
    std::shared_ptr<ReadTextLayout> textLayout = std::make_shared<ReadTextLayout>();
    std::shared_ptr<ReadShell> shell = std::make_shared<ReadShell>();
    std::shared_ptr<ReaderTestView> view = std::make_shared<ReaderTestView>();
    std::shared_ptr<ReadFileTypes> fileTypes = std::make_shared<ReadFileTypes>();
    std::shared_ptr<ReadLabels> labels = std::make_shared<ReadLabels>();
    ScopedService<ZvTextLayoutService> textLayoutSlot{ZvServices::TextLayout(), textLayout};
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    ScopedService<ZvFileTypeService> fileTypesSlot{ZvServices::FileTypes(), fileTypes};
    ScopedService<ZvTextObjectService> labelsSlot{ZvServices::TextObjects(), labels};
    TestFontConversion fonts;
    // The reader works on this map itself, not on a copy: a test can fill it after MakeReader, and
    // entries the reader drops disappear here too.
    ZVXAtomMap atoms;

    // Varies only the geometry transform and the offset, and always reads into the fixture's page
    // with the fixture's atom map. Tests that need another page or their own map call SCreate
    // directly.
    std::shared_ptr<ZVXReader> MakeReader(const Matrix& geometry = {}, const P& offset = {})
    {
        return ZVXReader::SCreate(&page, fonts, nullptr, geometry, true, {}, true, 0, atoms, offset);
    }
};

// Records the alerts a read shows.
struct AlertsShown : TestPlatform {
    short StringAlert(short, short id, CwDocument*, const std::string (&)[4]) override
    {
        shown.push_back(id);
        return 1;
    }
    std::vector<short> shown;
};

// A tree of one document with its pages.
struct Tree {
    // Pages get the ids 101, 102 and so on, which the template grid test relies on to check their
    // order. AddChild takes ownership, so the pointers in pages are valid only as long as document
    // lives.
    explicit Tree(int pages = 1)
    {
        for (int i = 0; i < pages; ++i) {
            auto* page = document.AddChild(std::make_unique<ZVXPage>(101 + i));
            this->pages.push_back(page);
        }
    }
    ZVXDocument document{1};
    std::vector<ZVXPage*> pages;
};

// Takes points in the order top, left, bottom, right and scales them to 16.16. The result must fit
// 32 bits, so a side has to stay within about 32767 points either way.
ZVXRectangle Box(double top, double left, double bottom, double right)
{
    return {std::int32_t(top * kReaderPoint), std::int32_t(left * kReaderPoint), std::int32_t(bottom * kReaderPoint),
            std::int32_t(right * kReaderPoint)};
}

// ---- the reader's transforms, stacking, colours and dispatch ----

TEST_F(ReaderTest, TransformsMapPointsAndRectanglesWithOrWithoutTheOffset)
{
    Matrix doubled;
    doubled.a = doubled.d = 2;
    const auto reader = MakeReader(doubled, P(10, 20, 0));
    EXPECT_EQ(reader->ApplyMatrix(P(1, 2, 5), false, false), P(2, 4, 5));
    // The offset is added after the transform: 1 * 2 + 10 = 12 and 2 * 2 + 20 = 24. Adding it
    // first would give 22 and 44. The z value passes through in both cases.
    EXPECT_EQ(reader->ApplyMatrix(P(1, 2, 5), true, false), P(12, 24, 5));
    // The label transform is the identity here, placed with the same offset.
    EXPECT_EQ(reader->ApplyMatrix(P(1, 2, 5), true, true), P(11, 22, 5));

    // Points become 20 units, then the corners are transformed: not normalised.
    EXPECT_EQ(Sides(reader->ConvertToPageCoords(Box(1, 2, 3, 4), false, false)),
              (std::array<double, 4>{40, 80, 120, 160}));
    Matrix mirror;
    mirror.a = -1;
    const auto mirrored = MakeReader(mirror);
    // Left is 2 points, or 40 units, and becomes -40; right is 80 and becomes -80. The left side
    // therefore ends up greater than the right, and callers have to cope with such a rectangle.
    EXPECT_EQ(Sides(mirrored->ConvertToPageCoords(Box(1, 2, 3, 4), false, false)),
              (std::array<double, 4>{20, -40, 60, -80}));
}

TEST_F(ReaderTest, StackingFixUpBringsZOrderedObjectsToTheFrontOnlyWhenBroken)
{
    struct Case {
        std::array<std::int32_t, 3> indexes;
        bool moved;
    };
    // The objects are noted with Z orders 1, 2 and 3. Indexes 5, 9, 7 contradict that order
    // because the second lies above the third; 5, 7, 9 already agree with it and must be left
    // untouched.
    for (const Case& c : {Case{{5, 9, 7}, true}, Case{{5, 7, 9}, false}}) {
        TestDocument doc;
        Page& p = doc.NewPage();
        ZVXAtomMap none;
        const auto reader = ZVXReader::SCreate(&p, fonts, nullptr, {}, true, {}, true, 0, none, {});
        std::array<TestObject*, 3> objects{};
        for (std::size_t i = 0; i < 3; ++i) {
            objects[i] = Make<TestObject>(p);
            objects[i]->SetIndex(c.indexes[i]);
        }
        TestObject* other = Make<TestObject>(p);
        // Index 20 lies above all three, so the broken case shows that the objects go to the very
        // front and are not just sorted among their old indexes.
        other->SetIndex(20);
        for (std::size_t i = 0; i < 3; ++i)
            reader->NoteZOrder(std::int32_t(i + 1), objects[i]);
        // The noted orders are used up by this call whether or not anything had to move, so a
        // later pass starts from an empty record.
        reader->FixIndexes();
        EXPECT_TRUE(reader->zOrder.empty());
        if (c.moved) {
            // All three above everything, in Z order.
            EXPECT_GT(objects[0]->GetIndex(), other->GetIndex());
            EXPECT_LT(objects[0]->GetIndex(), objects[1]->GetIndex());
            EXPECT_LT(objects[1]->GetIndex(), objects[2]->GetIndex());
        } else {
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(objects[i]->GetIndex(), c.indexes[i]);
        }
    }
}

TEST_F(ReaderTest, ForgettingAnIndexRemovesOnlyThatObjectsEntry)
{
    const auto reader = MakeReader();
    TestObject* a = Make<TestObject>(page);
    TestObject* b = Make<TestObject>(page);
    reader->NoteZOrder(4, a);
    reader->NoteZOrder(2, b);
    reader->ForgetIndex(a);
    // Forgetting an object that has no entry must be harmless, and must not take b's entry in its
    // place.
    reader->ForgetIndex(a);
    EXPECT_EQ(reader->zOrder, (std::map<std::int32_t, ZVObject*>{{2, b}}));
    // zSeen records that a Z order was met at all, so removing entries does not reset it.
    EXPECT_TRUE(reader->zSeen);
}

// An object destroyed in the middle of a read (a group that its last member leaves deletes
// itself) leaves the read's records: later steps, the arrow references among them, must not
// meet it there.
TEST_F(ReaderTest, AnObjectDestroyedDuringTheReadLeavesEveryRecord)
{
    auto reader = MakeReader();
    TestAtom* kept = Make<TestAtom>(page);
    TestAtom* gone = Make<TestAtom>(page);
    reader->objectsByID = {{7, kept}, {8, gone}};
    atoms = {{7, kept}, {8, gone}};
    reader->NoteZOrder(1, gone);
    reader->unplacedAtoms.insert(gone);
    reader->bestLabelAtoms = {gone, kept};
    // One object is entered in each kind of record the reader keeps, by id, by Z order, as a set
    // member, as a list element and as a map key, because each has to be cleaned separately.
    reader->bondOrderings[gone] = {1, 2};

    page.RemoveObject(gone);
    delete gone;

    EXPECT_EQ(reader->objectsByID, (std::map<std::int32_t, ZVObject*>{{7, kept}}));
    EXPECT_EQ(atoms, (ZVXAtomMap{{7, kept}}));
    EXPECT_TRUE(reader->zOrder.empty());
    EXPECT_TRUE(reader->unplacedAtoms.empty());
    EXPECT_TRUE(reader->bondOrderings.empty());
    // The list keeps its length and gets a null in the place of the destroyed atom, so the
    // positions of the other entries do not shift. Code that walks it has to skip nulls.
    EXPECT_EQ(reader->bestLabelAtoms, (std::vector<ZVAtom*>{nullptr, kept}));

    // A reader that is gone hears of nothing.
    reader.reset();
    page.RemoveObject(kept);
    delete kept;
    // With the reader destroyed, the caller's map is no longer maintained and still has its entry.
    // The map outlives the reader, so its owner must not follow pointers in it after objects are
    // deleted.
    EXPECT_EQ(atoms, (ZVXAtomMap{{7, kept}}));
}

TEST_F(ReaderTest, ColoursComeFromTheTableOrTheDocumentsForeground)
{
    const auto reader = MakeReader();
    reader->colorTable[5] = ZVColor(RGBColor{0x1111, 0x2222, 0x3333});
    // Gives index 3 a real table entry, so the expectation below proves that the index itself
    // selects the foreground and not a gap in the table.
    reader->colorTable[3] = ZVColor(RGBColor{0x4444, 0x4444, 0x4444});
    const ZVColor five = reader->TranslateColor(5);
    EXPECT_EQ(five.method, kColorMethodRGB);
    EXPECT_EQ(five.green, 0x2222);
    // Index 3 and indexes beyond the table are the document's foreground.
    EXPECT_EQ(reader->TranslateColor(3).method, kColorMethodForeground);
    EXPECT_EQ(reader->TranslateColor(9).method, kColorMethodForeground);

    ZVXNode node(7);
    node.foregroundColor.Set(5);
    // Colour and alpha come from separate node properties, and SetColor has to join them into the
    // one colour stored on the object.
    node.foregroundAlpha.Set(0x8000);
    TestObject* object = Make<TestObject>(page);
    reader->SetColor(&node, object);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_ForegroundColor).GetColor().green, 0x2222);
    EXPECT_EQ(object->GetDrawSetting(kZVXProp_ForegroundColor).GetColor().alpha, 0x8000);
}

TEST_F(ReaderTest, DispatchBuildsNothingForClassesWithoutABuilderAndStoresAnnotations)
{
    const auto reader = MakeReader();
    ZVXAnnotation annotation(3);
    annotation.Keyword.Text() = "reviewer";
    annotation.Content.Text() = "checked";
    ZVXBorder border(4);
    ZVXDocument unknown(6);  // never a page object
    EXPECT_EQ(reader->BuildZVObject(nullptr, &page, true, false), nullptr);
    // Each object is dispatched with both values of the last flag. A null result means that no
    // page object was made, not that nothing happened: the annotation still leaves its keyword and
    // content on the page.
    for (const ZVXObject* object : std::initializer_list<const ZVXObject*>{&annotation, &border, &unknown}) {
        EXPECT_EQ(reader->BuildZVObject(object, &page, true, true), nullptr);
        EXPECT_EQ(reader->BuildZVObject(object, &page, true, false), nullptr);
    }
    EXPECT_TRUE(reader->objectsByID.empty());
    EXPECT_EQ(page.GetAnnotation("reviewer"), "checked");
}

// ---- stereo parity codes ----

TEST(ParityCodes, PermutationsAndPairsGiveOneOrTwo)
{
    struct Case {
        std::vector<std::int32_t> values;
        std::optional<int> code;
    };
    // The code follows the number of swapped pairs: 3, 1, 2 has two (3 before 1, 3 before 2),
    // which is even and gives 1; 4, 1, 2, 3 has three, which is odd and gives 2. An empty list has
    // none and gives 1, while five values give no code.
    for (const Case& c : {Case{{3, 1, 2}, 1}, Case{{2, 1, 3}, 2}, Case{{1, 2, 3, 4}, 1}, Case{{4, 1, 2, 3}, 2},
                          Case{{}, 1}, Case{{1, 2, 3, 4, 5}, std::nullopt}})
        EXPECT_EQ(TetrahedralParityCode(c.values), c.code) << c.values.size();
    // Read as two pairs, 10, 12 rises and 15, 11 falls, which gives 2; in the next line both pairs
    // rise, which gives 1.
    EXPECT_EQ(CumulatedParityCode({10, 12, 15, 11}), 2);
    EXPECT_EQ(CumulatedParityCode({10, 12, 11, 15}), 1);
    // Here the sense is the other way round from the cumulated code: 5, 7 rises and 9, 8 falls,
    // which gives 1, while 7, 5 and 9, 8 both fall and give 2.
    EXPECT_EQ(CircularParityCode({5, 7, 9, 8}), 1);
    EXPECT_EQ(CircularParityCode({7, 5, 9, 8}), 2);
}

// ---- ReadZVX ----

TEST_F(ReaderTest, ADocumentReadTakesMagnificationWindowAndSettings)
{
    struct Case {
        std::int16_t magnification;
        double scale;
    };
    // A magnification of 2000 gives twice the screen scale, so 1000 stands for the plain one. 50
    // and 10001 are not accepted as they are and fall back to the plain scale.
    for (const Case& c : {Case{50, kScreenScale}, Case{2000, 2 * kScreenScale}, Case{10001, kScreenScale}}) {
        Tree tree;
        tree.document.magnification.Set(c.magnification);
        // The horizontal position comes first, so 100 points arrive as left and 50 as top.
        tree.document.windowPosition.Set({100 * kReaderPoint, 50 * kReaderPoint});
        tree.document.windowIsZoomed.Set(true);
        tree.document.comment.Text() = "from the file";
        tree.document.settings.bondLength.Set(20 * kReaderPoint);
        // The shell double is shared by all the cases, so its record is emptied to let the count
        // of one hold for each read.
        shell->windows.clear();
        ASSERT_EQ(ReadZVX(&page, &tree.document, kZVXReadDocument, 1, nullptr, {}), 0);
        EXPECT_DOUBLE_EQ(page.GetScale()->scale, c.scale) << c.magnification;
        ASSERT_EQ(shell->windows.size(), 1u);
        EXPECT_TRUE(shell->windows[0].positionGiven);
        EXPECT_TRUE(shell->windows[0].zoomed);
        EXPECT_EQ(shell->windows[0].left, 100);
        EXPECT_EQ(shell->windows[0].top, 50);
        EXPECT_EQ(document.GetComment(), "from the file");
        // 20 points at 20 units a point are 400 units.
        EXPECT_EQ(document.GetDrawSetting(kZVXProp_BondLength).AsDouble(), 400);
    }
    // Reads hold back screen updates by raising this counter; it has to be back at zero afterwards
    // or updates would stay deferred.
    EXPECT_EQ(gDeferUpdate, 0);
}

TEST_F(ReaderTest, FontsThatCouldNotBeConvertedAreReportedOnceForADocumentRead)
{
    textLayout->conversionFails = true;
    auto platform = std::make_shared<AlertsShown>();
    // Refers into the platform double, which the local shared pointer keeps alive for the whole
    // test.
    const std::vector<short>& alerts = platform->shown;
    ScopedService<ZvPlatformService> platformSlot(ZvServices::Platform(), platform);
    Tree tree;
    EXPECT_EQ(ReadZVX(&page, &tree.document, kZVXReadInsert, 0, nullptr, {}), 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(ReadZVX(&page, &tree.document, kZVXReadDocument, 0, nullptr, {}), 0);
    EXPECT_EQ(alerts, std::vector<short>{524});
}

// The document starts with a single page and the grid asks for 2 * 3 = 6 cells, so five pages have
// to be made before the tree's six can be read into them in order.
TEST_F(ReaderTest, ATemplateGridMakesAPagePerCellAndFillsThemInOrder)
{
    Tree tree(6);
    auto* grid = tree.document.AddChild(std::make_unique<ZVXTemplateGrid>(50));
    grid->PaneHeight = 120 * kReaderPoint;
    grid->NumRows = 2;
    grid->NumColumns = 3;
    // Gives the document a pane height that the read must replace: 120 points from the grid become
    // 2400 units.
    document.SetTemplatePaneHeight(100);
    ASSERT_EQ(ReadZVX(&page, &tree.document, kZVXReadDocument, 0, nullptr, {}), 0);
    ASSERT_EQ(document.GetTopLevelPages().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(document.GetTopLevelPages()[i]->GetPageID(), 101 + std::int32_t(i));
    EXPECT_EQ(document.GetTemplatePaneHeight(), 2400);
    EXPECT_EQ(document.GetTemplateRows(), 2);
    EXPECT_EQ(document.GetTemplateCellWidth(), 50);

    // A grid from a file that asks for more cells than any template has is refused; negative
    // counts make no pages.
    struct Case {
        std::int16_t rows, columns;
        std::int16_t status;
    };
    // 1000 * 1000 is a million cells and is refused with 536. The negative case matters because -2
    // * -3 is 6: a check of the product alone would make six pages, so the sign of the counts has
    // to be respected.
    for (const Case& c : {Case{1000, 1000, 536}, Case{-2, -3, 0}}) {
        // Each case gets a new document, since the pages made by the first read would hide whether
        // this one adds any.
        TestDocument other;
        Page& first = other.NewPage();
        grid->NumRows = c.rows;
        grid->NumColumns = c.columns;
        EXPECT_EQ(ReadZVX(&first, &tree.document, kZVXReadDocument, 0, nullptr, {}), c.status);
        EXPECT_EQ(other.GetTopLevelPages().size(), 1u);
        EXPECT_EQ(gDeferUpdate, 0);
    }
}

// Either the document takes the incoming settings and the drawing keeps its size, or the document
// keeps its own and the drawing is scaled to match. Preference 0 does neither.
TEST_F(ReaderTest, InsertPreferencesDecideAdoptionAndScaling)
{
    // The tree's bonds are half the document's 600.
    struct Case {
        PastePreference preference;
        bool templateDocument;
        bool hasObjects;
        double documentBond;  // after the read
        bool scaled;
        PastePreference kept;
    };
    // The tree's 15 points are 300 units. Adopting them changes the document's bond length to 300
    // and leaves the scale at 1; keeping 600 scales by 600 / 300 = 2. Preference 4 takes the first
    // way on an empty document and the second once it has objects.
    for (const Case& c : {Case{1, false, false, 300, false, 1}, Case{0, false, false, 600, false, 0},
                          Case{3, true, false, 600, true, 1}, Case{4, false, true, 600, true, 2},
                          Case{4, false, false, 300, false, 3}}) {
        TestDocument doc;
        Page& p = doc.NewPage();
        if (c.templateDocument)
            doc.SetTemplatePaneHeight(100);
        if (c.hasObjects)
            Make<TestObject>(p);
        Tree tree;
        tree.document.settings.bondLength.Set(15 * kReaderPoint);
        // The settings are layered: defaults first, then the document's, then the tree's. The
        // order matters, because whatever the tree does not give must equal the document's value
        // and not a default, or a difference would be seen where there is none.
        DocSettings settings;
        SetDefaultSettings(&settings);
        GetSettingsFrom(&doc, &settings);
        GetDocSettings(tree.document, settings, fonts);
        const ZVXPlacement placement = SettleInsert(p, tree.document, settings, c.preference);
        EXPECT_EQ(doc.GetDrawSetting(kZVXProp_BondLength).AsDouble(), c.documentBond) << c.preference;
        EXPECT_EQ(placement.geometry.a, c.scaled ? 2.0 : 1.0) << c.preference;
        // The preference handed on to the reader is not the one passed in: 3 on a template
        // document becomes 1, while 4 becomes 2 when the drawing is scaled and 3 when the settings
        // are adopted.
        EXPECT_EQ(placement.preference, c.kept) << c.preference;
    }
    // The same settings as the document's: nothing to offer, reader preference 3.
    Tree same;
    DocSettings settings;
    SetDefaultSettings(&settings);
    EXPECT_EQ(SettleInsert(page, same.document, settings, 4).preference, 3);
}

TEST_F(ReaderTest, InsertsAreCentredClampedOrKept)
{
    DocSettings settings;
    SetDefaultSettings(&settings);
    page.SetInternRect({0, 0, 10000, 10000});
    const DocScale& scale = *page.GetScale();

    // A drop centres on the drop point even when the box shows in the window.
    Tree shown;
    shown.pages[0]->BoundingBox.value = Box(0, 0, 10, 10);  // 0..200 units
    shown.pages[0]->BoundingBox.present = true;
    fileTypes->drop = qk::PointTemplate3D<long>(100, 100, 0);
    ZVXPlacement dropped = SettleInsert(page, shown.document, settings, 0);
    // The box runs from 0 to 200 units, so its middle is at 100. The translation is the drop point
    // in page units less that middle, which puts the middle of the box on the drop point.
    EXPECT_DOUBLE_EQ(dropped.geometry.e, scale.CurToInternXCoord(100) - 100);
    EXPECT_DOUBLE_EQ(dropped.geometry.f, scale.CurToInternYCoord(100) - 100);
    EXPECT_FALSE(dropped.geometryUnchanged);

    // Without a drop a visible box stays; with the keep bit it stays even when dropped.
    EXPECT_TRUE(SettleInsert(page, shown.document, settings, kPasteKeepPosition).geometryUnchanged);
    // The drop point stays set in the double until it is reset, so without this line the next read
    // would be centred on it again.
    fileTypes->drop.reset();
    EXPECT_TRUE(SettleInsert(page, shown.document, settings, 0).geometryUnchanged);

    // A box far outside the window is centred on the pane, then pushed right by its overhang.
    Tree wide;
    // The box is given on the document this time and on the page above; either is enough for
    // placement. In units its left side is -100000 and its right side -80000.
    wide.document.boundingBox.Set(Box(-5000, -5000, -4990, -4000));  // 20000 units wide
    // Makes the middle of the pane 5, 5, which the expected values below convert to page units.
    document.drawingPane = {0, 0, 10, 10};
    const ZVXPlacement centred = SettleInsert(page, wide.document, settings, 0);
    // Centred on the pane it would start 10000 units left of the centre, past the page's edge:
    // it is moved right by exactly that overhang.
    ASSERT_LT(scale.CurToInternXCoord(5) - 10000, 0);
    // The left side lands exactly on the page's left edge at 0. Vertically the box is 200 units
    // high, so its top simply lies 100 above the centre and needs no push.
    EXPECT_DOUBLE_EQ(-100000 + centred.geometry.e, 0);
    EXPECT_DOUBLE_EQ(-100000 + centred.geometry.f, scale.CurToInternYCoord(5) - 100);

    // No box at all: never centred.
    Tree boxless;
    EXPECT_TRUE(SettleInsert(page, boxless.document, settings, 0).geometryUnchanged);
}

TEST_F(ReaderTest, KeptObjectsScaleTheirLabelsByTheLabelSizes)
{
    Tree tree;
    tree.pages[0]->BoundingBox.value = Box(0, 0, 10, 10);
    tree.pages[0]->BoundingBox.present = true;
    DocSettings settings;
    SetDefaultSettings(&settings);  // LabelSize 200
    // The document's labels are 240 against 200 in the incoming settings, so the expected label
    // scale is 240 / 200 = 1.2.
    document.SetDrawSetting(kZVXProp_LabelStyleSize, ZVVariant(240.0));
    const ZVXPlacement kept = SettleInsert(page, tree.document, settings, kPasteKeepPosition);
    EXPECT_DOUBLE_EQ(kept.label.a, 1.2);
    EXPECT_FALSE(kept.labelUnchanged);
    // Preference 1 leaves labels to the geometry transform.
    const ZVXPlacement adopted = SettleInsert(page, tree.document, settings, 1);
    EXPECT_DOUBLE_EQ(adopted.label.a, 1);
    // With preference 1 the label transform has no scale of its own, so it counts as unchanged
    // exactly when the geometry does.
    EXPECT_EQ(adopted.labelUnchanged, adopted.geometryUnchanged);
}

TEST_F(ReaderTest, FailuresReturnTheirStatusAndRestoreTheDeferredUpdates)
{
    Tree tree;
    view->fail = true;
    // An ordinary exception from the settings offer is turned into status -50 and does not leave
    // ReadZVX.
    EXPECT_EQ(ReadZVX(&page, &tree.document, kZVXReadInsert, 1, nullptr, {}), -50);
    EXPECT_EQ(gDeferUpdate, 0);

    // Streams: a wrong signature and a cut-off document give the reader's text.
    std::stringstream bytes;
    // Writing the tree gives real bytes to damage. The cut version then has a good signature and
    // fails only at its end, which is a different path from the stream of 64 wrong characters.
    ZVXostream sink(bytes);
    ZVXWriteDocToStorage(&tree.document, sink);
    const std::string written = bytes.str();
    struct Case {
        std::string bytes;
        const char* text;
    };
    for (const Case& c : {Case{std::string(64, 'x'), "Not a ZVX file"},
                          Case{written.substr(0, written.size() - 3), "Unexpected end of input or other read error"}}) {
        std::istringstream in(c.bytes);
        // Both failures return the same 941, so only the error text tells them apart.
        EXPECT_EQ(ReadZVX(&page, &in, kZVXReadDocument, 0, nullptr, {}), 941);
        EXPECT_NE(GetOneStringError().find(c.text), std::string::npos) << "[" << GetOneStringError() << "] " << c.text;
    }
    std::istringstream whole(written);
    // The uncut bytes read without error, which shows that the failure above came from the missing
    // three bytes. The view is still set to fail here, and this document read succeeds all the
    // same.
    EXPECT_EQ(ReadZVX(&page, &whole, kZVXReadDocument, 0, nullptr, {}), 0);
}

// ---- the page pass ----

TEST_F(ReaderTest, ADocumentReadTakesThePageLayout)
{
    Tree tree;
    ZVXPage& p = *tree.pages[0];
    p.WidthPages.present = p.HeightPages.present = true;
    p.WidthPages.value = 1;
    // A page count of zero is raised: the document ends up with one page down, never none.
    p.HeightPages.value = 0;
    p.Width.value = 900 * kReaderPoint;  // ignored: the drawing space is pages
    p.Width.present = true;
    p.Header.Text() = "top";
    const double poster = document.GetPosterWidth();
    const auto reader = MakeReader();
    reader->BuildZVPage(&p, &page, true, false);
    EXPECT_EQ(document.GetPagesAcross(), 1);
    EXPECT_EQ(document.GetPagesDown(), 1);
    // The tree gives no header or footer position, so both take 720 units, which is 36 points.
    EXPECT_EQ(document.GetHeaderPosition(), 720);
    EXPECT_EQ(document.GetFooterPosition(), 720);
    EXPECT_EQ(document.GetHeader(), "top");
    EXPECT_TRUE(document.IsPages());
    EXPECT_EQ(document.GetPosterWidth(), poster);

    // Switching the drawing space makes the width count that was ignored above: 900 points become
    // a poster width of 18000 units. The page rectangle comes from the bounding box instead, 100
    // by 200 points giving 2000 by 4000 units.
    p.DrawingSpace = 1;
    p.BoundingBox.value = Box(0, 0, 100, 200);
    p.BoundingBox.present = true;
    reader->BuildZVPage(&p, &page, true, false);
    EXPECT_FALSE(document.IsPages());
    EXPECT_EQ(document.GetPosterWidth(), 18000);
    EXPECT_EQ(Sides(page.GetPageInternRectInContainingCoords()), (std::array<double, 4>{0, 0, 2000, 4000}));
}

// Moves its bounds with the transform's translation.
class MovableObject : public TestObject {
public:
    using TestObject::TestObject;
    // Only e and f are applied; scale and rotation are ignored, which is enough because the
    // line-up only shifts objects.
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        bounds = {bounds.top + m.f, bounds.left + m.e, bounds.bottom + m.f, bounds.right + m.e};
    }
};

TEST_F(ReaderTest, AlternativeGroupContentsLineUpRightOfTheDrawing)
{
    // Sets the spacing of the line-up: the gap between neighbours comes out at 15, half of this
    // bond length.
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(30.0));
    Make<MovableObject>(page)->bounds = {40, 300, 80, 500};
    const auto reader = MakeReader();
    MovableObject* first = Make<MovableObject>(page);
    first->bounds = {0, 0, 10, 100};
    MovableObject* second = Make<MovableObject>(page);
    second->bounds = {0, 0, 10, 50};
    reader->altGroupSets = {{first}, {second}};
    Tree tree;
    reader->BuildZVPage(tree.pages[0], &page, true, true);
    // The drawing ends at 500, so the first group starts at 515 and, being 100 wide, ends at 615;
    // the second starts at 630. The top is the drawing's 40 and not 0, so the groups themselves
    // are left out when the drawing is measured.
    EXPECT_EQ(Sides(first->bounds), (std::array<double, 4>{40, 515, 50, 615}));
    EXPECT_EQ(second->bounds.left, 630);
}

TEST_F(ReaderTest, PastedArrowsNameTheNewObjects)
{
    const auto reader = MakeReader();
    TestObject* atom = Make<TestObject>(page, 70);
    TestArrow* arrow = Make<TestArrow>(page, 71);
    arrow->source = 7;
    arrow->target = 8;
    // The arrow holds ids from the file. 7 belongs to the atom, whose id on the page is 70; 8 has
    // no object here, so that end has to become -1 and not point at some unrelated object that
    // happens to have the id.
    reader->objectsByID = {{7, atom}, {9, arrow}};
    Tree tree;
    reader->BuildZVPage(tree.pages[0], &page, true, false);
    EXPECT_EQ(arrow->source, 7);  // a document read keeps them
    reader->BuildZVPage(tree.pages[0], &page, true, true);
    EXPECT_EQ(arrow->source, 70);
    EXPECT_EQ(arrow->target, -1);
}

TEST_F(ReaderTest, ADoubleBondSideFromTheFileBecomesTheUsersWhenTheRuleDiffers)
{
    const auto reader = MakeReader();
    // The bonds stand alone, 900 units apart, so no neighbouring bonds sway the side the rule
    // would pick. A left side differs from that pick and needs the user flag to survive; the
    // centred bond must stay without it.
    ZVBond* left = Bond(AtomAt(0, 0), AtomAt(600, 0), 2, kDoubleLeft);
    ZVBond* centred = Bond(AtomAt(0, 900), AtomAt(600, 900), 2, kDoubleCentered);
    Tree tree;
    reader->BuildZVPage(tree.pages[0], &page, true, true);
    EXPECT_EQ(left->GetType(), kDoubleLeft | kDoubleUserPlaced);
    // The mask keeps the user flag and the two position bits, so this fails if either the flag is
    // set or the position changes.
    EXPECT_EQ(centred->GetType() & (kDoubleUserPlaced | 3), kDoubleCentered);
}

TEST_F(ReaderTest, UnplacedAtomsAreLaidOutWithTheirParities)
{
    const auto reader = MakeReader();
    ZVAtom* centre = AtomAt(0, 0);
    std::array<ZVAtom*, 3> ends{AtomAt(1, 0), AtomAt(2, 0), AtomAt(3, 0)};
    std::array<ZVBond*, 3> bonds{};
    for (std::size_t i = 0; i < 3; ++i) {
        bonds[i] = Bond(centre, ends[i]);
        // The orderings name bonds by their file ids, so the bonds made directly on the page have
        // to be entered under 10, 11 and 12 for the lists to be resolved.
        reader->bonds[std::int32_t(10 + i)] = bonds[i];
    }
    // Neighbours listed as the third, first and second atom: an even permutation.
    reader->bondOrderings[centre] = {12, 10, 11};
    reader->circularOrderings[bonds[0]] = {11, 12};  // too short: no code
    reader->unplacedAtoms = {centre};
    reader->atomsBuilt = true;
    Tree tree;
    reader->BuildZVPage(tree.pages[0], &page, true, true);
    ASSERT_EQ(labels->cleanUps.size(), 1u);
    EXPECT_EQ(labels->cleanUps[0].mode, 0x17242873);
    EXPECT_EQ(labels->cleanUps[0].objects, 4u);  // the atom and its three bonds
    // The bonds lead to the third, first and second end, which is 3, 1, 2 with two swapped pairs,
    // so the code is 1.
    EXPECT_EQ(labels->cleanUps[0].atoms, (std::map<ZVAtom*, int>{{centre, 1}}));
    EXPECT_TRUE(labels->cleanUps[0].bonds.empty());
    // The set is emptied once the atoms are laid out, so another page pass does not move them
    // again.
    EXPECT_TRUE(reader->unplacedAtoms.empty());
}

TEST_F(ReaderTest, TheEndWalkOfACumulatedCentreStopsOnARing)
{
    // Rings of cumulated double bonds of odd and even size: the two ends meet instead of walking
    // round for ever.
    for (const int size : {4, 5, 6}) {
        TestDocument doc;
        Page& p = doc.NewPage();
        ZVXAtomMap none;
        const auto reader = ZVXReader::SCreate(&p, fonts, nullptr, {}, true, {}, true, 0, none, {});
        std::vector<ZVAtom*> ring;
        for (int i = 0; i < size; ++i)
            ring.push_back(p.MakeZVAtom(P(100.0 * i, 0, 0), nullptr, -1));
        // The remainder closes the ring: the last bond runs from the last atom back to the first.
        // Every atom then has two double bonds, and a walk along them finds no natural end.
        for (int i = 0; i < size; ++i)
            reader->bonds[100 + i] = p.MakeZVBond(ring[i], ring[(i + 1) % size], 2, 0, -1, -1, -1);
        reader->bondOrderings[ring[0]] = {100, 101, 102, 103};
        reader->unplacedAtoms = {ring[0]};
        reader->atomsBuilt = true;
        Tree tree;
        // The label double is shared by the three sizes, so the count of one needs an empty record
        // each time.
        labels->cleanUps.clear();
        reader->BuildZVPage(tree.pages[0], &p, true, true);
        ASSERT_EQ(labels->cleanUps.size(), 1u) << size;
        // Checks only that the centre gets a code, not which one. What matters is that the walk
        // returns at all; without a stop the test would hang instead of failing.
        EXPECT_EQ(labels->cleanUps[0].atoms.count(ring[0]), 1u) << size;
    }
}

TEST_F(ReaderTest, ACumulatedCentresListOfThreeGivesNoCode)
{
    const auto reader = MakeReader();
    ZVAtom* centre = AtomAt(0, 0);
    reader->bonds[10] = Bond(AtomAt(-1, 0), centre, 2);
    reader->bonds[11] = Bond(centre, AtomAt(1, 0), 2);
    // Three values would be enough for a tetrahedral code, but an atom between two double bonds is
    // coded from two pairs and needs four. The list must be rejected by length and not read past
    // its end.
    reader->bondOrderings[centre] = {10, 11, 10};
    reader->unplacedAtoms = {centre};
    reader->atomsBuilt = true;
    Tree tree;
    reader->BuildZVPage(tree.pages[0], &page, true, true);
    ASSERT_EQ(labels->cleanUps.size(), 1u);
    // The layout itself still runs; the atom is merely passed on without a parity.
    EXPECT_TRUE(labels->cleanUps[0].atoms.empty());
}

TEST_F(ReaderTest, ATableCellPageNeverChangesTheDocumentLayoutButTakesItsRectangle)
{
    TestCells cells(document);
    Page& cell = cells.AddTable(page);
    Tree tree;
    ZVXPage& p = *tree.pages[0];
    p.WidthPages.Set(3);
    p.Header.Text() = "cell";
    // This reader is made for the cell and not for the fixture's page, so MakeReader cannot be
    // used.
    const auto reader = ZVXReader::SCreate(&cell, fonts, nullptr, {}, true, {}, true, 0, atoms, {});
    const int across = document.GetPagesAcross();
    const std::string header = document.GetHeader();
    // The tree asks for three pages across and a header, which would change the document if this
    // were a top-level page. A cell shares its document with the page around it, so both must stay
    // as they were.
    reader->BuildZVPage(&p, &cell, false, false);
    EXPECT_EQ(document.GetPagesAcross(), across);
    EXPECT_EQ(document.GetHeader(), header);

    p.BoundingBox.Set(Box(0, 0, 10, 20));
    reader->BuildZVPage(&p, &cell, false, false);
    // The bounding box still applies to the cell itself: 10 by 20 points are 200 by 400 units,
    // measured in the cell's own coordinates.
    EXPECT_EQ(Sides(cell.GetPageInternRectInOwnCoords()), (std::array<double, 4>{0, 0, 200, 400}));
    EXPECT_EQ(document.GetPagesAcross(), across);
}

TEST_F(ReaderTest, AStatusThrownWhileBuildingIsReturnedAndKeepsWhatWasBuilt)
{
    // The caption step throws a status once the page's objects are built.
    class Throwing : public ReadLabels {
    public:
        // Throws a bare 16-bit status and not an exception object. ReadZVX has to return that
        // value as it is, unlike the exception in the failure test, which becomes -50.
        bool TryToConvertToAtom(ZVText&, MoleculeAnalyzer&) override { throw std::int16_t(-34); }
        // Has to return a real text, so that the caption is on the page before the throw and the
        // test can find it there afterwards.
        std::unique_ptr<ZVText> MakeCaptionText(Page* on, const ZVText*) override
        {
            return std::make_unique<TestText>(on);
        }
    };
    ScopedService<ZvTextObjectService> throwing{ZvServices::TextObjects(), std::make_shared<Throwing>()};
    // With this set, a document read that succeeds shows alert 524. The empty list of alerts
    // therefore proves that a failed read stops before the font report, and not that there was
    // nothing to report.
    textLayout->conversionFails = true;
    auto platform = std::make_shared<AlertsShown>();
    const std::vector<short>& alerts = platform->shown;
    ScopedService<ZvPlatformService> platformSlot(ZvServices::Platform(), platform);
    Tree tree;
    auto* caption = tree.pages[0]->AddChild(std::make_unique<ZVXText>(5, "note"));
    caption->position2D.Set({0, 0});
    EXPECT_EQ(ReadZVX(&page, &tree.document, kZVXReadDocument, 0, nullptr, {}), -34);
    // A failure does not undo the read: the caption built before the throw stays on the page under
    // its file id.
    EXPECT_NE(page.GetObjectByID(5), nullptr);
    EXPECT_TRUE(alerts.empty());
    // The window is updated only after a successful build, so a failed read must not move or zoom
    // it.
    EXPECT_TRUE(shell->windows.empty());
    EXPECT_EQ(gDeferUpdate, 0);
}

}  // namespace
