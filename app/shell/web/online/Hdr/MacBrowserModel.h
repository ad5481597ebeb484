// The result browser palette: shows an HTML, XML or plain-text page (the hot-link search's
// answers), the page shown at start and the page shown while waiting, a 0.4 s idle timer for its
// subclass while it shows, the navigation rules for the page's links and the tag look-ups a page
// may make into the GUI description's data sources. There is no web engine here: the window
// shows the page's text and its links, drawn like the other palettes. Main thread only.
#pragma once

#include "NativePalettes.h"

#include "compatEvents.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileReference;

// The content kinds of SetContent.
enum SupportedMIMEType : int { kMIMETypeXML = 1, kMIMETypeHTML = 2, kMIMETypePlainText = 3 };

// The readable form of a page: its text in lines and its links in page order.
struct PageText {
    struct Link {
        std::string text;
        std::string href;
    };
    std::string title;
    std::vector<std::string> lines;
    std::vector<Link> links;
};

// Reads an HTML text into lines (block elements break lines, white space collapses, script and
// style are left out, the common entities and numeric references decoded) and its links. At most
// kMaxPageBytes are read and at most kMaxPageLines and kMaxPageLinks kept.
inline constexpr std::size_t kMaxPageBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxPageLines = 5000;
inline constexpr std::size_t kMaxPageLinks = 500;
PageText ReadHTMLPage(const std::string& html);
// A plain text in lines (CR, LF or CR LF), with the same limits.
PageText ReadPlainPage(const std::string& text);

// What the window does with a navigation.
enum class NavigationPolicy { kUse, kIgnore };
// A request the loading system handles (http, https, file, about) is used in the window; any
// other is ignored, and opened in the user's application for it unless it is a file URL.
NavigationPolicy DecidePolicyForNavigation(const std::string& url, bool& openOutside);
// A new-window request the loading system handles opens in the user's browser and is ignored.
NavigationPolicy DecidePolicyForNewWindow(const std::string& url, bool& openOutside);
// A response naming an existing folder, or of a kind the window cannot show, is ignored.
NavigationPolicy DecidePolicyForMIMEType(const std::string& url, const std::string& mimeType);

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

    // The page shown now: its MIME type ("" before any) and its readable form.
    const std::string& GetMIMEType() const { return m_mimeType; }
    const PageText& GetPage() const { return m_page; }
    const std::string& GetPageURL() const { return m_pageURL; }
    // Loads a URL in the window: a local file is read, a web page fetched through the
    // web-service runner; anything else is not loaded here.
    void LoadURL(const std::string& url);
    // A link of the page was clicked.
    void FollowLink(const std::string& url, bool newWindow);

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
    // Only these three are reachable from a page's scripts, under their own names.
    static bool IsSelectorAvailableToScripts(const std::string& name);

    // Where pages leave the program (the user's browser by default).
    using ExternalOpener = std::function<void(const std::string& url)>;
    static void SetExternalOpener(ExternalOpener opener);

private:
    void Load(std::string mimeType, const std::string& text, std::string url);
    void LoadFile(const std::string& path);
    void OpenOutside(const std::string& url) const;

    std::string m_name;
    std::shared_ptr<FileReference> m_startFile;
    std::shared_ptr<FileReference> m_waitFile;
    compat::EventLoopTimerRef m_idleTimer = nullptr;
    std::string m_mimeType;
    std::string m_pageURL;
    PageText m_page;
    std::unique_ptr<class BrowserFetch> m_fetch;
};

// The window: the page's title, text and links drawn as the palette's controls.
class MacHTMLBrowserWindow : public palettes::PaletteController {
public:
    static constexpr int kLinkTagBase = 1000;

    explicit MacHTMLBrowserWindow(MacBrowserModel* model);
    compat::Rect ContentSize() const override { return {0, 0, 480, 420}; }
    std::string WindowTitle() const override;
    bool HasTicks() const override { return false; }
    // Loads the start page, else shows "Awaiting Content".
    void AwakeFromNib() override;
    // Lays the current page out again.
    void ShowPage();
    // A page scrolls by whole lines.
    int FirstLine() const { return m_firstLine; }
    void Scroll(int lines);

private:
    MacBrowserModel* m_browser;
    int m_firstLine = 0;
};
