#pragma once
// What the tests that drive the real X server through XTest share: the display, and whether
// they can run here at all.

#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <gdk/gdkx.h>

#include <X11/extensions/XTest.h>

namespace xtestkit {

inline Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Why such a test cannot run here, or empty when it can. No display at all is also a failure
// where one is required (TOLVARINE_REQUIRE_DISPLAY), so that a broken virtual screen is not
// taken for a machine without one.
inline std::string WhyXTestIsUnavailable()
{
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        return "no X display";
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(XDisplay(), &eventBase, &errorBase, &major, &minor))
        return "the X server has no XTest";
    return {};
}

}  // namespace xtestkit
