// The program's alerts under X: an alert is as large as its text needs, its text is drawn down to
// its last line, and it asks the window manager to keep it with the palettes in the upper layer,
// where it comes after (above) the Tools palette.
#include <gtest/gtest.h>

// After the test framework: Xlib's macros (None, Bool) clash with its names.
#include "DrawingProgram.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> AtomList(Display* display, Window window, const char* property)
{
    std::vector<std::string> names;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            if (char* name = XGetAtomName(display, atoms[i])) {
                names.emplace_back(name);
                XFree(name);
            }
        XFree(data);
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The rows of the picture that hold dark pixels, between two columns.
std::vector<int> InkedRows(cairo_surface_t* surface, int x0, int x1)
{
    std::vector<int> rows;
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
            if (((p >> 16) & 0xFF) < 120 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120) {
                rows.push_back(y);
                break;
            }
        }
    return rows;
}

// Groups of consecutive rows: the lines of text.
int Lines(const std::vector<int>& rows)
{
    int lines = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] > rows[i - 1] + 1)
            ++lines;
    return lines;
}

using AlertsGtk = drawx::DrawingWindowTest;

TEST_F(AlertsGtk, AnAlertFitsItsTextAndStandsAboveThePalettes)
{
    // A file that does not read, with a name long enough to need several lines in the alert.
    const std::string name = "A structure whose file name is long enough to need more than one line of an alert, "
                             "as chemists name their files.mol";
    drawx::Program program(m_display, "alert", {name});
    program.Write(name, "garbage\nnot a molfile\n");
    ASSERT_TRUE(program.Start("Untitled-1")) << program.Errors();
    Window alert = 0;
    Window tools = 0;
    for (int i = 0; i < 40 && !alert; ++i) {
        for (Window window : program.NewWindows()) {
            char* title = nullptr;
            std::string text;
            if (XFetchName(m_display, window, &title) && title) {
                text = title;
                XFree(title);
            }
            if (text == "Tools")
                tools = window;
            if (Has(AtomList(m_display, window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"))
                alert = window;
        }
        std::this_thread::sleep_for(250ms);
    }
    ASSERT_NE(alert, 0u) << "the failed open shows an alert";
    std::this_thread::sleep_for(500ms);

    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, alert, &attributes);
    EXPECT_GE(attributes.width, 420);
    EXPECT_GT(attributes.height, 136) << "taller than two lines of text allow";
    // Every line is drawn: the text column (right of the icon's place, left of the right margin)
    // holds more lines than the old fixed boxes showed (one line each for message and explanation),
    // and the last of them ends above the buttons.
    const auto shot = program.Capture(alert);
    const std::vector<int> rows = InkedRows(shot.get(), 70, attributes.width - 20);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(Lines(rows), 4) << "lines of text and the buttons' titles";
    EXPECT_LT(rows.back(), attributes.height - 4);

    // Alerts and palettes both ask for the upper layer; the alert, shown later, stacks above.
    EXPECT_TRUE(Has(AtomList(m_display, alert, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE"));
    ASSERT_NE(tools, 0u);
    EXPECT_TRUE(Has(AtomList(m_display, tools, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE"));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count));
    const std::vector<Window> stacking(children, children + count);
    XFree(children);
    const auto at = [&](Window window) { return std::find(stacking.begin(), stacking.end(), window); };
    EXPECT_GT(at(alert) - at(tools), 0) << "the alert above the palette";
    EXPECT_TRUE(program.Running());
}

}  // namespace
