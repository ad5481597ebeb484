#include "OffpageObjects.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

// An object whose bounds follow its translations.
class MovableObject : public TestObject {
public:
    using TestObject::TestObject;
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
    object->bounds = ZVObject::Rect(100, -60, 200, 40);  // sticks out on the left
    Reposition(false);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{675}));
    EXPECT_DOUBLE_EQ(object->bounds.left, 0);
    EXPECT_DOUBLE_EQ(object->bounds.right, 100);

    object->bounds = ZVObject::Rect(950, 500, 1100, 600);  // sticks out at the bottom, silently
    Reposition(true);
    EXPECT_EQ(services.platform->stringAlerts.size(), 1u);
    EXPECT_DOUBLE_EQ(object->bounds.bottom, 1000);
}

TEST_F(OffpageObjects, ObjectsOnThePageStayAndOnesLargerThanThePageSaySoForNow)
{
    object->bounds = ZVObject::Rect(100, 100, 200, 200);
    Reposition(false);
    EXPECT_TRUE(services.platform->stringAlerts.empty());
    EXPECT_DOUBLE_EQ(object->bounds.left, 100);

    object->bounds = ZVObject::Rect(0, -100, 500, 1500);
    EXPECT_THROW(Reposition(true), NotBuilt);
}

}  // namespace
