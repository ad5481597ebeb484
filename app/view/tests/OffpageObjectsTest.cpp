/*
 * Places one object partly or wholly beyond the page, runs the repositioning on it and checks
 * which alert was raised and where the object or the page size ended up. The fixture's object
 * shifts its own bounds when transformed, which makes the result of a move readable. Each test
 * sets the bounds first and then calls the helper, which selects just that object. Rectangles are
 * given as top, left, bottom, right.
 */
#include "OffpageObjects.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testbed;

// An object whose bounds follow its translations.
class MovableObject : public TestObject {
public:
    using TestObject::TestObject;
    // Only the translation of the matrix is applied, e across and f down; any scaling or rotation
    // in it would go unnoticed here.
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        bounds.left += m.e, bounds.right += m.e;
        bounds.top += m.f, bounds.bottom += m.f;
    }
};

class OffpageObjects : public ::testing::Test {
protected:
    OffpageObjects()
    {
        document.SetPageRectOnly(ZVObject::Rect(0, 0, 1000, 1000));
        object = Make<MovableObject>(page);
    }
    void Reposition(bool silent)
    {
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{object}, false);
        MaybeRepositionOffpageObjects(document, selection, silent, false);
    }
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    MovableObject* object = nullptr;
};

TEST_F(OffpageObjects, ObjectsThatFitAreMovedOntoThePageAfterAsking)
{
    // The left edge is at -60 and the right at 40, so a shift of 60 gives 0 and 100 and keeps the
    // width.
    object->bounds = ZVObject::Rect(100, -60, 200, 40);  // sticks out on the left
    Reposition(false);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{675}));
    EXPECT_DOUBLE_EQ(object->bounds.left, 0);
    EXPECT_DOUBLE_EQ(object->bounds.right, 100);

    // The bottom at 1100 is 100 too low for the page of 1000, so the object moves up by 100 and
    // its top goes from 950 to 850.
    object->bounds = ZVObject::Rect(950, 500, 1100, 600);  // sticks out at the bottom, silently
    Reposition(true);
    // The one alert is left over from the first call; the silent call adds none.
    EXPECT_EQ(services.platform->stringAlerts.size(), 1u);
    EXPECT_DOUBLE_EQ(object->bounds.bottom, 1000);
}

TEST_F(OffpageObjects, ObjectsOnThePageStay)
{
    object->bounds = ZVObject::Rect(100, 100, 200, 200);
    Reposition(false);
    EXPECT_TRUE(services.platform->stringAlerts.empty());
    EXPECT_DOUBLE_EQ(object->bounds.left, 100);
}

TEST_F(OffpageObjects, ObjectsLargerThanAPosterEnlargeItAndAreThenMovedOntoIt)
{
    document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(std::int32_t{1}));
    document.SetNonDrawSetting(kDocSetting_Width, ZVVariant(1000.0));
    document.SetNonDrawSetting(kDocSetting_Height, ZVVariant(1000.0));
    object->bounds = ZVObject::Rect(-100, 0, 1500, 500);  // 1600 tall
    // Calls recorded while the settings were made are dropped, so the counts below cover the
    // repositioning alone.
    document.calls.clear();
    Reposition(false);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{678}));
    // One undo step for the page's size, which redraws no object.
    EXPECT_EQ(std::count(document.calls.begin(), document.calls.end(), "SavePageLayoutForUndo"), 1);
    EXPECT_EQ(std::count(document.calls.begin(), document.calls.end(), "SaveSettingsForUndo"), 0);
    // The object is only 500 wide and fits across, so the width stays at 1000 while the height
    // grows to the object's 1600.
    EXPECT_DOUBLE_EQ(document.GetPosterWidth(), 1000);
    EXPECT_DOUBLE_EQ(document.GetPosterHeight(), 1600);
    // The second pass asks nothing and moves the objects onto the larger page.
    EXPECT_DOUBLE_EQ(object->bounds.top, document.GetPageRect().top);
}

TEST_F(OffpageObjects, ObjectsLargerThanThePagesAddPagesAcrossAndDown)
{
    object->bounds = ZVObject::Rect(0, 0, 2500, 1200);  // 1200 wide, 2500 tall
    Reposition(false);
    ASSERT_FALSE(services.platform->stringAlerts.empty());
    // Only the first alert is fixed by this test; others may follow it.
    EXPECT_EQ(services.platform->stringAlerts.front(), 677);
    // Page counts are rounded up: 1200 over pages of 1000 needs 2 across, and 2500 needs 3 down.
    EXPECT_EQ(document.GetPagesAcross(), 2);
    EXPECT_EQ(document.GetPagesDown(), 3);
}

}  // namespace
