// Pasting a picture: the structure it carries first, else the picture itself as a picture object.

#include "AppModelTestBed.h"

#include "CwPict.h"
#include "PictureScrapData.h"
#include "ZVPictDesc.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace testbed;

namespace {

// Cairo may hand over the PNG in several pieces, so each is appended to the string behind closure.
cairo_status_t PictureScrapDataAppend(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Encodes an untouched cairo surface of the given pixel size as PNG and loads it into a picture.
// The check is an EXPECT because an ASSERT can't be used in a function that returns a value.
std::unique_ptr<CwPict> PngPicture(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::string png;
    cairo_surface_write_to_png_stream(s, &PictureScrapDataAppend, &png);
    cairo_surface_destroy(s);
    auto picture = std::make_unique<CwPict>();
    EXPECT_EQ(picture->SetPNGData(png), 0);
    return picture;
}

// The structure data a picture carries: pasted or not, as the test says.
class PictureStructure : public TestRasters {
public:
    // Notes the picture's address and the preference, then gives the answer the test chose. The
    // address is for comparison only, since the picture may be gone by the time the test reads it.
    bool PastePictureStructureData(Page&, const CwPict& picture, int preference) override
    {
        asked.push_back({&picture, preference});
        return carriesStructure;
    }
    bool carriesStructure = false;
    std::vector<std::pair<const CwPict*, int>> asked;
};

// The order of members matters: services stands first, so that slot puts this test's structure
// double in place after the test bed's own are set up.
struct PictureScrapDataTest : ::testing::Test {
    TestServices services;
    std::shared_ptr<PictureStructure> structure = std::make_shared<PictureStructure>();
    ScopedService<ZvFileTypeService> slot{ZvServices::FileTypes(), structure};
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(PictureScrapDataTest, APictureCarryingAStructurePastesTheStructureOnly)
{
    structure->carriesStructure = true;
    auto picture = PngPicture(30, 20);
    // The address is taken before the move, as picture is null afterwards.
    const CwPict* given = picture.get();
    page.PastePicture(std::move(picture), 3, 0);
    ASSERT_EQ(structure->asked.size(), 1u);
    EXPECT_EQ(structure->asked[0].first, given);
    EXPECT_EQ(structure->asked[0].second, 3);
    EXPECT_TRUE(page.PictLikeThings().empty());
}

// The size follows from 1440 units an inch: 1440 / 72 = 20 units a pixel, 1440 / 144 = 10. At 144
// the picture of 30 by 20 pixels is thus 300 units wide and 200 high.
TEST_F(PictureScrapDataTest, OtherwiseThePictureBecomesAPictureObjectSizedByTheResolution)
{
    struct PictureScrapDataCase {
        double resolution;
        double unitsPerPixel;
    };
    // 0 stands for 72 dots per inch, one pixel a point: 20 document units.
    const PictureScrapDataCase cases[] = {{0, 20}, {72, 20}, {144, 10}};
    for (const PictureScrapDataCase& c : cases) {
        SCOPED_TRACE(c.resolution);
        auto picture = PngPicture(30, 20);
        const CwPict* given = picture.get();
        page.PastePicture(std::move(picture), 0, c.resolution);
        ASSERT_FALSE(page.PictLikeThings().empty());
        // The page keeps the objects of earlier cases, so the one just pasted is the last.
        auto* object = dynamic_cast<ZVPictDesc*>(page.PictLikeThings().back());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetPicture(), given) << "the object takes the picture over";
        const ZVObject::Rect r = object->GetInternalRect();
        EXPECT_DOUBLE_EQ(r.bottom - r.top, 20 * c.unitsPerPixel);
        EXPECT_DOUBLE_EQ(r.right - r.left, 30 * c.unitsPerPixel);
        EXPECT_EQ(object->GetOwnGroup(), nullptr);
        ASSERT_FALSE(services.tools->centredOnVisiblePage.empty());
        EXPECT_EQ(services.tools->centredOnVisiblePage.back(), object);
    }
}

// A null picture is dropped before the structure double is even asked, and the scrap data built on
// null reports no data and a failed paste without a beep.
TEST_F(PictureScrapDataTest, NoPicturePastesNothing)
{
    page.PastePicture(nullptr, 4, 0);
    EXPECT_TRUE(structure->asked.empty());
    EXPECT_TRUE(page.PictLikeThings().empty());
    ZvPictureScrapData empty(nullptr);
    EXPECT_FALSE(empty.HasData());
    EXPECT_FALSE(empty.PasteImage(page, 4, false, 0));
    EXPECT_EQ(services.platform->beeps, 0) << "an empty paste is not a failed one";
}

}  // namespace
