// The result browser palette: shows an HTML, XML or plain-text page (the hot-link search's
// answers) in a web view, the page shown at start and the page shown while waiting, a 0.4 s idle
// timer for its subclass while it shows, the navigation rules for the page's links and the tag
// look-ups a page's scripts make into the GUI description's data sources through the object
// "Zelvane". Main thread only.
#pragma once

#include "NativePalettes.h"

#include "compatEvents.h"
#include "compatWebView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileReference;

// The content kinds of SetContent.
enum SupportedMIMEType : int { kMIMETypeXML = 1, kMIMETypeHTML = 2, kMIMETypePlainText = 3 };

// Where a link goes: the window's own loader takes http, https, file, about and data addresses.
// A navigation it can take stays in the window; any other is ignored, and handed to the user's
// application for it unless it names a file.
compat::WebPolicy DecidePolicyForNavigation(const std::string& url, bool& openOutside);
// A new window the loader could fill opens in the user's browser instead; any other is used.
compat::WebPolicy DecidePolicyForNewWindow(const std::string& url, bool& openOutside);
// A response naming an existing folder, or of a type the view cannot show, is ignored.
compat::WebPolicy DecidePolicyForMIMEType(const std::string& url, bool canShowMIMEType);
// The file URL of a path, its bytes escaped where an address needs it.
std::string FileURLForPath(const std::string& path);

class MacHTMLBrowserWindow;

class MacBrowserModel : public palettes::NativePaletteModel {
public:
    static constexpr double kIdleInterval = 0.4;
    static constexpr const char* kNibName = "MacBrowser";

    MacBrowserModel(const std::string& id, std::string name, std::string section);
    ~MacBrowserModel() override;

    std::optional<std::string> GetTitle() const override { return m_name; }
    const std::string& GetName() const { return m_name; }
    // Shows or hides the window and starts or stops the idle timer.
    void Show(bool show) override;
    void CreateNativeToolbarController() override;

    // Shows the text as the kind says; an empty text shows the waiting page (when there is one).
    virtual void SetContent(const std::string& text, int kind);
    virtual std::shared_ptr<FileReference> GetStartFile() const { return m_startFile; }
    virtual std::shared_ptr<FileReference> GetWaitFile() const { return m_waitFile; }
    virtual void HandleWindowClosing();
    virtual void OnIdle() { }
    // Moves the idle timer's next firing to the tick-clock time (seconds); a delay shorter than
    // the timer's interval keeps its rhythm.
    virtual void SetNextCallbackTime(double when);

    // Stores the start file; the window is made then if it is not yet.
    void SetStartFile(std::shared_ptr<FileReference> file);
    void SetWaitFile(std::shared_ptr<FileReference> file) { m_waitFile = std::move(file); }

    bool HasIdleTimer() const { return m_idleTimer != nullptr; }
    MacHTMLBrowserWindow* GetBrowserWindow() const;

    // The page scripts' look-ups into the GUI description's data sources: a text source's text,
    // an image source's file path with its width and height, a list source's texts.
    static std::string StringForTag(const std::string& tag);
    struct TagImage {
        std::string path;
        int width = 0;
        int height = 0;
    };
    static std::optional<TagImage> ImageForTag(const std::string& tag);
    static std::vector<std::string> StringArrayForTag(const std::string& tag);
    // The three look-ups' answers for every tag of the current GUI context, as the page's
    // scripts read them.
    static compat::WebScriptTable ScriptTable();
    // Only these three are reachable from a page's scripts, under their own names.
    static bool IsSelectorAvailableToScripts(const std::string& name);

    // Where pages leave the program (the user's browser by default).
    using ExternalOpener = std::function<void(const std::string& url)>;
    static void SetExternalOpener(ExternalOpener opener);
    static void OpenOutside(const std::string& url);

private:
    // What was last loaded, so that a window made again shows it again.
    struct Shown {
        bool request = false;
        std::string text;  // the content, or the URL of a request
        int kind = 0;
    };
    friend class MacHTMLBrowserWindow;
    compat::WebView* GetWebView() const;
    void Replay(compat::WebView& view, const Shown& shown) const;

    std::string m_name;
    std::shared_ptr<FileReference> m_startFile;
    std::shared_ptr<FileReference> m_waitFile;
    compat::EventLoopTimerRef m_idleTimer = nullptr;
    std::optional<Shown> m_shown;
};

// The window: a web view over its whole content, the delegate of its navigations.
class MacHTMLBrowserWindow : public palettes::PaletteController, public compat::WebViewDelegate {
public:
    static constexpr const char* kScriptObjectName = "Zelvane";

    explicit MacHTMLBrowserWindow(MacBrowserModel* model);
    ~MacHTMLBrowserWindow() override;
    compat::Rect ContentSize() const override { return {0, 0, 480, 420}; }
    std::string WindowTitle() const override;
    bool HasTicks() const override { return false; }
    // Makes the web view, publishes the script object and shows the start page, else
    // "Awaiting Content" (a window made again shows what it showed last).
    void AwakeFromNib() override;
    // The view of the window shown now, else null.
    compat::WebView* GetWebView() const { return m_webView.get(); }
    // The window was closed: its view went with it.
    void DropWebView() { m_webView.reset(); }

    compat::WebPolicy DecideNavigation(const std::string& url) override;
    compat::WebPolicy DecideNewWindow(const std::string& url) override;
    compat::WebPolicy DecideResponse(const std::string& url, const std::string& mimeType, bool canShow) override;

private:
    MacBrowserModel* m_browser;
    std::unique_ptr<compat::WebView> m_webView;
};
