// Applying a settings record to a document and the objects of a selection.
#include "DocSettings.h"

#include "AtomTestKit.h"
#include "Document.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// Records the alerts shown.
class AlertingPlatform : public TestPlatform {
public:
    // Keeps only the id and answers 1 at once, so a test can compare the ids of a whole
    // ApplyParams call in the order they came.
    short StringAlert(short, short id, CwDocument*, const std::string (&)[4]) override
    {
        alerts.push_back(id);
        return 1;
    }
    std::vector<short> alerts;
};

// Remembers the settings it is given and the transforms it undergoes.
class RecordingObject : public TestObject {
public:
    using TestObject::TestObject;
    // The id is noted before the value goes on to TestObject, so the object still takes the
    // setting as it would without the recording.
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value) override
    {
        settingsGiven.push_back(id);
        TestObject::SetDrawSetting(id, value);
    }
    // The matrix is stored and not passed to the base class, so this call leaves the object's box
    // alone and one object can serve several cases in turn.
    void Transform(const qk::MatrixTemplate2D<double>& m) override { transforms.push_back(m); }
    std::vector<ZVXDatumID> settingsGiven;
    std::vector<qk::MatrixTemplate2D<double>> transforms;
};

struct ApplyParamsTest : AtomPageTest {
    std::shared_ptr<AlertingPlatform> platform = std::make_shared<AlertingPlatform>();
    // Must stay declared after platform: members are initialised in declaration order, and the
    // slot is built from that pointer.
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};

    // The page is 1000 wide and high, the figure that the expected left edges in the rescaling
    // tests are worked out from.
    ApplyParamsTest() { document.SetPageRectOnly({0, 0, 1000, 1000}); }

    std::int16_t Apply(DocSettings& record, bool forObjects = true, bool forDocument = false,
                       std::uint8_t labelKeep = 0)
    {
        return document.ApplyParams(page.AllObjects(), &record, {}, forObjects, forDocument, labelKeep, 0);
    }
};

// Bits in labelKeep come from each run's old face and the rest of the tested style from the
// record. With keep 1 and new face 2, old face 1 gives 1 | 2 = 3 and old face 0 gives 2. The
// script bits, mask 96, survive although labelKeep does not name them.
TEST_F(ApplyParamsTest, LabelFacesKeepTheMaskedBitsAndTheirScript)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "CH2");
    label.styles = {CaptionStyleElement{0, 21, 10, 1, {}}, CaptionStyleElement{1, 21, 10, 0, {}},
                    CaptionStyleElement{2, 21, 10, 32, {}}};
    DocSettings record;
    record.settings[kZVXProp_LabelStyleFace] = ZVVariant(2);
    ASSERT_EQ(Apply(record, true, false, 1), 0);
    ASSERT_EQ(label.styles.size(), 3u);
    EXPECT_EQ(label.styles[0].face, 3);  // bold becomes bold italic
    EXPECT_EQ(label.styles[1].face, 2);  // plain becomes italic
    EXPECT_EQ(label.styles[2].face & 96, 32);  // subscript stays subscript
}

TEST_F(ApplyParamsTest, ColoursNeverReachTheObjectsDrawSettings)
{
    RecordingObject* object = Make<RecordingObject>(page);
    object->bounds = {100, 100, 200, 200};
    DocSettings record;
    SetDefaultSettings(&record);
    // The rescaling tests below start from a bond length in the record; without one, this test is
    // about the draw settings alone.
    record.settings.erase(kZVXProp_BondLength);
    ASSERT_EQ(Apply(record), 0);
    // An empty list would let the loop below pass without checking an id.
    EXPECT_FALSE(object->settingsGiven.empty());
    for (const ZVXDatumID id : object->settingsGiven) {
        EXPECT_NE(id, kZVXProp_ForegroundColor);
        EXPECT_NE(id, kZVXProp_BackgroundColor);
    }
}

// The box is 200 wide on a page of 1000, so 100 of 800 free units, an eighth, lie to its left.
// Factor 2 makes it 400 wide and leaves 600 free, an eighth of which is 75. Factor 10 makes it
// 2000 wide, no space is left, and it starts at 0 with one alert.
TEST_F(ApplyParamsTest, RescalingSharesTheFreeSpaceOrStartsAtThePageEdge)
{
    RecordingObject* object = Make<RecordingObject>(page);
    object->bounds = {100, 100, 300, 300};
    // No bonds: the reference is the document's 600.
    struct ApplyParamsCase {
        double bondLength;
        double factor;
        double newLeft;
        std::size_t alerts;
    };
    for (const ApplyParamsCase& c : {ApplyParamsCase{1200, 2, 75, 0}, ApplyParamsCase{6000, 10, 0, 1}}) {
        object->transforms.clear();
        platform->alerts.clear();
        DocSettings record;
        record.settings[kZVXProp_BondLength] = ZVVariant(c.bondLength);
        ASSERT_EQ(Apply(record), 0);
        ASSERT_EQ(object->transforms.size(), 1u) << c.bondLength;
        const qk::MatrixTemplate2D<double>& m = object->transforms[0];
        EXPECT_DOUBLE_EQ(m.a, c.factor);
        // The box's left edge (100) lands on the new left edge.
        EXPECT_DOUBLE_EQ(m.a * 100 + m.e, c.newLeft) << c.bondLength;
        // The parentheses matter: they build c.alerts copies of 671, so 0 expects an empty list,
        // while braces would make a list of two numbers.
        EXPECT_EQ(platform->alerts, std::vector<short>(c.alerts, 671));
    }
}

TEST_F(ApplyParamsTest, ThePrintRecordMovesIntoTheDocumentWithTheMargins)
{
    document.SetPrintRecord(std::make_unique<CwPrint>());
    DocSettings record;
    record.printRecord = std::make_unique<CwPrint>();
    // The raw pointer is taken before the call because ownership moves to the document and leaves
    // the record's pointer null.
    CwPrint* given = record.printRecord.get();
    record.margins = {10, 20, 30, 40};
    ASSERT_EQ(Apply(record, false, true), 0);
    EXPECT_EQ(document.GetPrintRecord(), given);
    EXPECT_EQ(record.printRecord, nullptr);
    EXPECT_EQ(Sides(document.GetPrintMargins()), (std::array<double, 4>{10, 20, 30, 40}));
    // Saving for undo has to be the first call on the document, while it still holds the old
    // settings.
    EXPECT_EQ(document.calls.front(), "SaveSettingsForUndo");
}

// The direction from (100, 100) to (130, 140) is (0.6, 0.8) and the length 50. Labels of twice the
// size make it 100, hence the offsets 60 and 80. If the drawing's own factor of 2 were applied as
// well, the length would be 200.
TEST_F(ApplyParamsTest, OneSizeSymbolsKeepTheirLengthTimesTheLabelSizeChange)
{
    TestSymbol* symbol = Make<TestSymbol>(page);
    symbol->bounds = {100, 100, 300, 300};
    symbol->oneSize = true;
    symbol->SetStartAndEnd(ZVObject::Point(100, 100, 0), ZVObject::Point(130, 140, 0));  // 50 long
    DocSettings record;
    record.settings[kZVXProp_BondLength] = ZVVariant(1200.0);  // twice the document's
    record.settings[kZVXProp_LabelStyleSize] = ZVVariant(400.0);  // twice the default labels
    ASSERT_EQ(Apply(record), 0);
    const ZVObject::Point start = symbol->GetStartPoint();
    const ZVObject::Point end = symbol->GetEndPoint();
    // The start moved with the drawing (left edge 100 to 75), the end along the old direction.
    EXPECT_DOUBLE_EQ(start.x, 75);
    EXPECT_NEAR(end.x - start.x, 60, 1e-9);
    EXPECT_NEAR(end.y - start.y, 80, 1e-9);
}

}  // namespace
