// A small structure drawn through the Cairo image port: ink where the bond runs, none elsewhere.

#include "AtomTestKit.h"

#include "CwPortMacCarbon.h"
#include "ModelServices.h"
#include "compatPlatform.h"
#include "compatQuartz.h"
#include "compatQuickDraw.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace testbed;

namespace {

struct CairoDrawTest : AtomPageTest {
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    CairoDrawTest()
    {
        compat::UseHeadlessBackend();
        m_previousModel = ZvServices::Model().Install(nullptr);
        // The port reads the page's scale through the model slot.
        InstallModelServices();
        m_world = compat::NewGWorld(compat::Rect{0, 0, kHeight, kWidth});
        port.reset(CwPortMacCarbon::SCreate(m_world));
        compat::CGContextRef context = nullptr;
        compat::QDBeginCGContext(m_world, &context);
        compat::CGContextTranslateCTM(context, 0, kHeight);
        compat::CGContextScaleCTM(context, 1, -1);
        port->SetQuartzContext(context);
        compat::CGContextRelease(context);
    }
    ~CairoDrawTest() override
    {
        port.reset();
        compat::DisposeGWorld(m_world);
        ZvServices::Model().Install(m_previousModel);
    }

    // Some pixel of the rectangle (pixels, right and bottom excluded) is not white.
    bool Inked(int top, int left, int bottom, int right) const
    {
        cairo_surface_t* surface = compat::GetGWorldSurface(m_world);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) != 0xFFFFFFFFu)
                    return true;
        return false;
    }

    std::unique_ptr<CwPortMacCarbon> port;

private:
    compat::CGrafPtr m_world = nullptr;
    decltype(ZvServices::Model().Install(nullptr)) m_previousModel;
};

TEST_F(CairoDrawTest, ABondIsInkedWhereItRuns)
{
    // At 100 % (20 units a pixel) the bond runs along pixel row 50 from column 20 to 180.
    Bond(AtomAt(400, 1000), AtomAt(3600, 1000));
    ASSERT_FALSE(Inked(0, 0, kHeight, kWidth));
    EXPECT_EQ(page.DrawAllObjects(port.get(), nullptr, nullptr, nullptr), 0);
    for (int x = 30; x < 170; x += 20)
        EXPECT_TRUE(Inked(48, x, 53, x + 1)) << "column " << x;
    EXPECT_FALSE(Inked(0, 0, 40, kWidth));
    EXPECT_FALSE(Inked(60, 0, kHeight, kWidth));
    EXPECT_FALSE(Inked(0, 0, kHeight, 10));
    EXPECT_FALSE(Inked(0, 190, kHeight, kWidth));
}

}  // namespace
