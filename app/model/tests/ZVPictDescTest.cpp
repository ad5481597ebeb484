// Picture objects: copies, drawing without a picture or hidden, rotation, position, and the
// other forms written beside an embedded picture.

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "CwPict.h"
#include "ZVPictDesc.h"

#include "ZVXEmbeddedObject.h"
#include "compatHandles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace testbed;

namespace {

struct PictDescTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    RecordingPort port;
    CwPortBase* portRef = &port;

    // The object is entered in the page's PictLikeThings and in its object list before it gets its
    // picture. A null picture is allowed and gives a picture object with nothing to show.
    ZVPictDesc* Placed(std::unique_ptr<CwPict> picture)
    {
        auto* object = new ZVPictDesc(&page);
        page.PictLikeThings().push_back(object);
        page.AddObject(object, -1);
        object->SetPicture(std::move(picture));
        return object;
    }
};

TEST_F(PictDescTest, ACopyStartsEmptyAndOwnsItsOwnPicture)
{
    ZVPictDesc* source = Placed(std::make_unique<CwPict>());
    // The sides run top, left, bottom, right. Rectangle and angle both differ from zero so that a
    // copy which took them over would be noticed.
    source->SetInternalRect({10, 20, 30, 60});
    source->SetRotationAngle(30);
    {
        const ZVPictDesc copy(*source);
        EXPECT_EQ(copy.GetPage(), &page);
        const ZVObject::Rect r = copy.GetInternalRect();
        EXPECT_TRUE(r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0);
        EXPECT_EQ(copy.GetRotationAngle(), 0);
        ASSERT_NE(copy.GetPicture(), nullptr);
        EXPECT_NE(copy.GetPicture(), source->GetPicture());
    }
    // The copy's picture died with it; the source keeps its own.
    EXPECT_NE(source->GetPicture(), nullptr);

    ZVPictDesc* bare = Placed(nullptr);
    EXPECT_EQ(ZVPictDesc(*bare).GetPicture(), nullptr);
}

TEST_F(PictDescTest, WithoutAPictureOrHiddenNothingIsDrawnOnScreen)
{
    ZVPictDesc* none = Placed(nullptr);
    none->SetInternalRect({0, 0, 100, 100});
    none->DrawNonGraphicQD(portRef);
    EXPECT_TRUE(port.ops.empty());

    ZVPictDesc* hidden = Placed(std::make_unique<CwPict>());
    hidden->SetInternalRect({0, 0, 100, 100});
    hidden->SetVisible(false);
    hidden->Draw(portRef, nullptr);
    EXPECT_TRUE(port.ops.empty());
}

TEST_F(PictDescTest, PostScriptFallsBackToTheGenericDrawing)
{
    // No picture, and a picture with a sink that takes no pictures: the object's tags still print.
    for (bool withPicture : {false, true}) {
        ZVPictDesc* object = Placed(withPicture ? std::make_unique<CwPict>() : nullptr);
        std::vector<std::string> log;
        auto* tag = new TestTag(&page, "custom");
        tag->drawLog = &log;
        object->SetTag("custom", tag, true);
        RecordingPsSink sink;
        sink.nonGraphic = true;
        object->DrawNonGraphicPS(&sink);
        // The log must hold exactly one entry in both rounds, so drawing the tag twice fails just
        // as not drawing it does.
        EXPECT_EQ(log, std::vector<std::string>{"text to sink"}) << withPicture;
    }
}

TEST_F(PictDescTest, RotationPositionAndTracking)
{
    ZVPictDesc* object = Placed(std::make_unique<CwPict>());
    object->SetInternalRect({10, 20, 30, 60});
    EXPECT_EQ(object->GetPos(), ZVObject::Point(20, 10, 0));
    // Turned a quarter: the bounds stand upright about the same centre.
    object->SetRotationAngle(90);
    // The rectangle is 40 wide and 20 high about the centre (40, 20). Upright it is 20 wide and 40
    // high, so its left side is 40 - 10 = 30 and its top is 20 - 20 = 0.
    const ZVObject::Point pos = object->GetPos();
    EXPECT_NEAR(pos.x, 30, 1e-9);
    EXPECT_NEAR(pos.y, 0, 1e-9);
    EXPECT_FALSE(object->CanFlip());
    EXPECT_FALSE(object->WillTrack(pos, 0, false, false, false, false));

    EXPECT_TRUE(object->CanRotate());
    // One selected sub-part is enough to refuse rotation; nothing else about the object has
    // changed since the check above.
    object->GetSelectedSet().Insert(SubIndex(1));
    EXPECT_FALSE(object->CanRotate());
}

TEST(AssignOtherFormatsTest, CopiesTheNativeAndPdfFormsThatExist)
{
    ZVXEmbeddedObject empty(1);
    // A default CwPict has neither form to give, so both byte vectors must stay empty.
    AssignOtherFormats(CwPict(), empty, 7);
    EXPECT_TRUE(empty.MacPICT.empty());
    EXPECT_TRUE(empty.PDF.empty());

    const char bytes[] = "\x00\x0c\x00\x00\x00\x00\x00\x10\x00\x10";
    // The bytes contain zeros, so the length has to come from sizeof and not from strlen. The 1
    // taken off is the literal's own terminator, which leaves 10 bytes.
    compat::Handle native = compat::NewHandle(sizeof bytes - 1);
    // A handle points to a pointer, so one dereference gives the memory to fill.
    std::memcpy(*native, bytes, sizeof bytes - 1);
    const CwPict picture(native, true, false);
    ZVXEmbeddedObject object(2);
    AssignOtherFormats(picture, object, 0);
    EXPECT_EQ(object.MacPICT, ZVXEmbeddedObject::Bytes(bytes, bytes + sizeof bytes - 1));
    EXPECT_TRUE(object.PDF.empty());
}

}  // namespace
