/*
 * Makes two windows from one class: the modal about box and the greeting shown during start-up.
 * The constructor picks the window kind by nib name, installs the event handler and has
 * WindowDidLoad choose the edition and paint; later draw events run Draw again from the same
 * stored labels and flags. The about box lives on the stack for one modal loop, which a click
 * ends. The greeting lives in a static pointer from App_StartGreeting to App_CloseGreeting, and
 * destroying either box disposes of its window.
 */
#include "AboutBox.h"

#include "PlatformHooks.h"
#include "VersionInfo.h"
#include "compatEvents.h"

#include <cairo.h>

#include <memory>

#ifndef TOLVARINE_VERSION_TEXT
// Used only when the build defines no version text of its own.
#define TOLVARINE_VERSION_TEXT "14.0"
#endif

namespace palettes {

namespace {

constexpr const char* kNoticeFinalYear = "2026";
// Top, left, bottom, right: 460 wide and 300 high.
constexpr compat::Rect kAboutContent{120, 200, 420, 660};

// Returns a reference so that callers can fill and reset the one pointer; null means no greeting.
std::unique_ptr<AboutBox>& Greeting()
{
    static std::unique_ptr<AboutBox> greeting;
    return greeting;
}

}  // namespace

compat::WindowRef UnadornedWindow::Create(const compat::Rect& content, compat::WindowClass)
{
    // Borderless whatever was asked for.
    return compat::CreateNewWindow(compat::WindowClass::Plain, compat::kWindowNoShadowAttribute, content);
}

std::string AboutBox::LegalNotice(const std::string& year)
{
    return "Copyright \u00A9 1985-" + year + " The Tolvarine developers. All rights reserved.";
}

// The handler captures this, so the box must stay at its address while the window lives. If no
// window can be made the constructor stops early, and callers must test Window() for null.
AboutBox::AboutBox(std::string nibName)
    : m_nibName(std::move(nibName))
{
    if (m_nibName == "GreetingWindowMac")
        m_window = UnadornedWindow::Create(kAboutContent, compat::WindowClass::Floating);
    else
        m_window = compat::CreateNewWindow(compat::WindowClass::MovableModal, 0, kAboutContent);
    if (!m_window)
        return;
    m_window->SetTitle("About");
    compat::InstallEventHandler(m_window->Target(),
                                {{compat::kEventClassWindow, compat::kEventWindowDrawContent},
                                 {compat::kEventClassMouse, compat::kEventMouseDown}},
                                [this](compat::EventHandlerCallRef, compat::Event& event) {
                                    // This only asks the modal loop to end. The window is not
                                    // disposed of here, inside its own handler, but later by
                                    // Close.
                                    if (event.eventClass == compat::kEventClassMouse) {
                                        // A click anywhere on the box dismisses it.
                                        DismissAboutBox();
                                        return compat::noErr;
                                    }
                                    Draw();
                                    return compat::noErr;
                                });
    WindowDidLoad();
}

AboutBox::~AboutBox() { Close(); }

// Clearing the pointer makes a second call harmless: DoAboutBox closes the box, then the
// destructor calls Close again.
void AboutBox::Close()
{
    if (m_window)
        compat::DisposeWindow(m_window);
    m_window = nullptr;
}

// The labels and the edition flags must be set before Draw, which reads them. Exactly one flag
// ends up true; a name matching neither tested one takes the default edition and keeps the
// constructor's plain title.
void AboutBox::WindowDidLoad()
{
    m_versionLabel = TOLVARINE_VERSION_TEXT;
    m_copyrightLabel = LegalNotice(kNoticeFinalYear);
    m_zelvaneShown = m_ostrelleShown = m_tolvarineShown = false;
    const std::string name = GetAboutAppName("Zelvane");
    if (name == "Ostrelle") {
        m_window->SetTitle("About Ostrelle");
        m_ostrelleShown = true;
    } else if (name != "Tolvarine") {
        m_zelvaneShown = true;
    } else {
        m_window->SetTitle("About Tolvarine");
        m_tolvarineShown = true;
    }
    m_clearBackground = true;
    Draw();
    m_window->InvalAll();
}

void AboutBox::Draw()
{
    if (!m_window || !m_window->Surface())
        return;
    cairo_t* cr = cairo_create(m_window->Surface());
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    // The clear background: what the picture leaves out shows through.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The SOURCE operator overwrites alpha too; with OVER, painting a fully transparent colour
    // would change nothing.
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The edition's picture: a rounded panel in the edition's colour.
    double r = 0.20, g = 0.35, b = 0.60;
    if (m_ostrelleShown)
        r = 0.45, g = 0.25, b = 0.50;
    else if (m_tolvarineShown)
        r = 0.12, g = 0.45, b = 0.40;
    const double w = content.Width(), h = content.Height(), radius = 18;
    // Cairo joins the four corner arcs with straight edges, going clockwise from the top right
    // because y grows downwards. With a width of 460 the first arc is centred at (442, 18). The
    // new sub-path keeps a stray line from leading into it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - radius, radius, radius, -1.5708, 0);
    cairo_arc(cr, w - radius, h - radius, radius, 0, 1.5708);
    cairo_arc(cr, radius, h - radius, radius, 1.5708, 3.1416);
    cairo_arc(cr, radius, radius, radius, 3.1416, 4.7124);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 30);
    cairo_move_to(cr, 30, 80);
    cairo_show_text(cr, m_ostrelleShown ? "Ostrelle" : m_tolvarineShown ? "Tolvarine" : "Zelvane");
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, 30, 110);
    cairo_show_text(cr, ("Version " + m_versionLabel).c_str());
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, 30, h - 24);
    cairo_show_text(cr, m_copyrightLabel.c_str());
    cairo_destroy(cr);
}

void AboutBox::DismissAboutBox()
{
    if (m_window)
        compat::QuitAppModalLoopForWindow(m_window);
}

void DoAboutBox(Document*)
{
    AboutBox box("AboutBox");
    if (!box.Window())
        return;
    // The loop returns only once it has been told to quit, so the box on the stack outlives the
    // events its handler serves.
    box.Window()->Show();
    compat::RunAppModalLoopForWindow(box.Window());
    box.Close();
}

void App_StartGreeting()
{
    // Plug-ins get no greeting, and a second call keeps the first one.
    if (IsPluginVersion() || Greeting())
        return;
    Greeting() = std::make_unique<AboutBox>("GreetingWindowMac");
    if (compat::WindowRef window = Greeting()->Window()) {
        // Floats above the other windows while the program starts.
        window->SetGroup(compat::WindowClass::Floating);
        window->Show();
    }
}

void App_CloseGreeting() { Greeting().reset(); }

bool IsGreetingWindowUp() { return Greeting() != nullptr; }

bool IsWindowTheGreetingWindow(compat::WindowRef window)
{
    // The test of window matters: a greeting box without a window would otherwise match a null
    // argument.
    return Greeting() && window && Greeting()->Window() == window;
}

AboutBox* GreetingBoxForTesting() { return Greeting().get(); }

}  // namespace palettes

#undef TOLVARINE_VERSION_TEXT
