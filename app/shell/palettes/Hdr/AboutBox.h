#pragma once
// The about box (a modal window with the version, the legal notice and the edition's picture)
// and the greeting window (the same window shown without a modal loop, floating above the
// others, while the program starts).

#include "compatWindows.h"

#include <string>

class Document;

namespace palettes {

// A window without a frame: whatever the caller asks for, it has no title bar, and its clear
// areas show what lies behind it.
class UnadornedWindow {
public:
    static compat::WindowRef Create(const compat::Rect& content, compat::WindowClass asked);
    static bool IsOpaque() { return false; }
};

class AboutBox {
public:
    // "AboutBox" (a modal window) or "GreetingWindowMac" (an unadorned floating one).
    explicit AboutBox(std::string nibName);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    compat::WindowRef Window() const { return m_window; }
    // Fills the labels, chooses the picture and the title by the about-name.
    void WindowDidLoad();
    // Ends the modal loop of the about box.
    void DismissAboutBox();
    void Close();

    const std::string& VersionLabel() const { return m_versionLabel; }
    const std::string& CopyrightLabel() const { return m_copyrightLabel; }
    bool ZelvaneBackgroundShown() const { return m_zelvaneShown; }
    bool OstrelleBackgroundShown() const { return m_ostrelleShown; }
    bool TolvarineBackgroundShown() const { return m_tolvarineShown; }
    bool HasClearBackground() const { return m_clearBackground; }

    // The legal notice's text for a final year.
    static std::string LegalNotice(const std::string& year);

private:
    void Draw();

    std::string m_nibName;
    compat::WindowRef m_window = nullptr;
    std::string m_versionLabel;
    std::string m_copyrightLabel;
    bool m_zelvaneShown = false;
    bool m_ostrelleShown = false;
    bool m_tolvarineShown = false;
    bool m_clearBackground = false;
};

// Runs the about box until it is dismissed (the document is not used).
void DoAboutBox(Document* document);
// Opens the greeting window unless it is open.
void App_StartGreeting();
// Closes the greeting window for good; nothing when none is open.
void App_CloseGreeting();
bool IsGreetingWindowUp();
bool IsWindowTheGreetingWindow(compat::WindowRef window);
// The greeting window's box while it is open, else null.
AboutBox* GreetingBoxForTesting();

}  // namespace palettes
