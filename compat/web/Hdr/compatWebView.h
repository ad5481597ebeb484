// A web view inside a window's content. Under GTK it is the system's web engine (WebKitGTK),
// laid over the window's drawing area; headless it keeps what was loaded, what its delegate
// decided and the object published to scripts, so tests can read them back. Main thread only.
#pragma once

#include "compatCarbonTypes.h"
#include "compatWindows.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace compat {

enum class WebPolicy { Use, Ignore };

// Asked before the view goes somewhere; a request it never answers is used.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // A navigation of the view itself (a link, a form, a load the program asked for).
    virtual WebPolicy DecideNavigation(const std::string& url) = 0;
    // A page asks for a new window (a link with a target, window.open).
    virtual WebPolicy DecideNewWindow(const std::string& url) = 0;
    // A response arrived; canShow says whether the view can show its MIME type.
    virtual WebPolicy DecideResponse(const std::string& url, const std::string& mimeType, bool canShow) = 0;
};

// What page scripts may read through the published object: three look-ups by tag, each over a
// table the program fills before a page loads. Scripts call them synchronously.
struct WebScriptImage {
    std::string path;
    int width = 0;
    int height = 0;
};
struct WebScriptTable {
    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<std::pair<std::string, WebScriptImage>> images;
    std::vector<std::pair<std::string, std::vector<std::string>>> stringArrays;
};

// The script, run at the start of every document, that defines window.<name> with only
// stringForTag (a text, "" when unknown), imageForTag ([path, width, height], null when unknown)
// and stringArrayForTag (a list, [] when unknown) over the table. Texts that are not UTF-8 are
// mended with U+FFFD.
std::string WebScriptObjectSource(const std::string& name, const WebScriptTable& table);
// The JSON value a page script gets from name.method(tag), as the script above answers it; none
// when the object has no such method.
std::optional<std::string> WebScriptAnswer(const WebScriptTable& table, const std::string& method,
                                           const std::string& tag);

class WebView {
public:
    // The view laid over the frame (local coordinates) of the window's content.
    static std::unique_ptr<WebView> Create(WindowRef window, const Rect& frame);
    virtual ~WebView() = default;

    // The text as an HTML document.
    virtual void LoadHTMLString(const std::string& html, const std::string& baseURL) = 0;
    // Bytes shown as the MIME type says, read in the encoding.
    virtual void LoadData(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                          const std::string& baseURL) = 0;
    virtual void LoadRequest(const std::string& url) = 0;
    // Not owned; null asks nobody.
    virtual void SetPolicyDelegate(WebViewDelegate* delegate) = 0;
    // Published to every document loaded from now on (and to the current one).
    virtual void SetScriptObject(const std::string& name, const WebScriptTable& table) = 0;
    virtual bool CanShowMIMEType(const std::string& mimeType) const = 0;
    // The address and title of the page shown now.
    virtual std::string URL() const = 0;
    virtual std::string Title() const = 0;
};

// ---- the headless view, for tests ----

// What a headless view was last asked to load.
struct WebLoad {
    enum Kind { kHTMLString, kData, kRequest };
    Kind kind = kHTMLString;
    std::string content;  // the text or bytes; the URL of a request
    std::string mimeType;
    std::string encoding;
    std::string baseURL;
};

class HeadlessWebView : public WebView {
public:
    explicit HeadlessWebView(WindowRef window)
        : m_window(window)
    {
    }
    void LoadHTMLString(const std::string& html, const std::string& baseURL) override;
    void LoadData(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                  const std::string& baseURL) override;
    // Asks the delegate, then (when used) the response decision with the type the file name
    // suggests, as the web engine would.
    void LoadRequest(const std::string& url) override;
    void SetPolicyDelegate(WebViewDelegate* delegate) override { m_delegate = delegate; }
    void SetScriptObject(const std::string& name, const WebScriptTable& table) override;
    bool CanShowMIMEType(const std::string& mimeType) const override;
    std::string URL() const override;
    std::string Title() const override { return {}; }

    // The loads that were made, oldest first.
    const std::vector<WebLoad>& Loads() const { return m_loads; }
    WindowRef Window() const { return m_window; }
    // A link of the page: a navigation, or one that asks for a new window. True when the view
    // followed it.
    bool FollowLink(const std::string& url, bool newWindow);
    // A page script's call on the published object, as WebScriptAnswer.
    std::optional<std::string> CallScript(const std::string& object, const std::string& method,
                                          const std::string& tag) const;

private:
    WindowRef m_window;
    WebViewDelegate* m_delegate = nullptr;
    std::vector<WebLoad> m_loads;
    std::string m_scriptName;
    WebScriptTable m_script;
};

// The MIME type a file name's extension suggests ("text/html", "text/xml", "text/plain", ...,
// "application/octet-stream" when it says nothing known).
std::string MIMETypeForPath(const std::string& path);

namespace detail {
// The GTK web view; null when the window has no GTK window.
std::unique_ptr<WebView> MakeGtkWebView(WindowRef window, const Rect& frame);
}  // namespace detail

}  // namespace compat
