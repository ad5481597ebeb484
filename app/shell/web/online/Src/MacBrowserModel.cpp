#include "MacBrowserModel.h"

#include "CwFile.h"
#include "FileReference.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "SpecialFolders.h"

#include "compatCFBase.h"
#include "compatCFURL.h"
#include "compatCarbonTypes.h"
#include "compatTicks.h"

#include <cctype>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using ToolbarContext::StatusBroadcaster;

namespace {

MacBrowserModel::ExternalOpener& BrowserOpener()
{
    static MacBrowserModel::ExternalOpener opener;
    return opener;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Scheme(const std::string& url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return Lower(url.substr(0, colon));
}

bool LoaderHandles(const std::string& url)
{
    const std::string scheme = Scheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file" || scheme == "about" || scheme == "data";
}

// The path of a file URL ("file://host/path" or "file:/path"), percent escapes decoded.
std::string FilePath(const std::string& url)
{
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        const std::size_t slash = rest.find('/', 2);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}  // namespace

compat::WebPolicy DecidePolicyForNavigation(const std::string& url, bool& openOutside)
{
    openOutside = false;
    if (LoaderHandles(url))
        return compat::WebPolicy::Use;
    openOutside = Scheme(url) != "file" && !Scheme(url).empty();
    return compat::WebPolicy::Ignore;
}

compat::WebPolicy DecidePolicyForNewWindow(const std::string& url, bool& openOutside)
{
    openOutside = LoaderHandles(url);
    return openOutside ? compat::WebPolicy::Ignore : compat::WebPolicy::Use;
}

compat::WebPolicy DecidePolicyForMIMEType(const std::string& url, bool canShowMIMEType)
{
    if (Scheme(url) == "file") {
        std::error_code error;
        if (fs::is_directory(FilePath(url), error))
            return compat::WebPolicy::Ignore;
    }
    return canShowMIMEType ? compat::WebPolicy::Use : compat::WebPolicy::Ignore;
}

std::string FileURLForPath(const std::string& path)
{
    const compat::CFRef<compat::CFURLRef> url(compat::CFURLCreateWithFileSystemPath(path, false));
    return url ? compat::CFStringToUTF8(compat::CFURLGetString(url.get())) : std::string();
}

// ---- the model ----

MacBrowserModel::MacBrowserModel(const std::string& id, std::string name, std::string section)
    : NativePaletteModel(kNibName, id, std::move(section))
    , m_name(std::move(name))
{
}

MacBrowserModel::~MacBrowserModel() { HandleWindowClosing(); }

void MacBrowserModel::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<MacHTMLBrowserWindow>(this);
}

MacHTMLBrowserWindow* MacBrowserModel::GetBrowserWindow() const
{
    return static_cast<MacHTMLBrowserWindow*>(GetController());
}

compat::WebView* MacBrowserModel::GetWebView() const
{
    MacHTMLBrowserWindow* window = GetBrowserWindow();
    return window ? window->GetWebView() : nullptr;
}

void MacBrowserModel::Show(bool show)
{
    NativePaletteModel::Show(show);
    if (!show) {
        // The base closed the window, and its web view with it.
        if (MacHTMLBrowserWindow* window = GetBrowserWindow())
            window->DropWebView();
        HandleWindowClosing();
        return;
    }
    if (m_idleTimer)
        return;
    m_idleTimer = compat::InstallEventLoopTimer(0, kIdleInterval, [this](compat::EventLoopTimerRef) { OnIdle(); });
}

void MacBrowserModel::HandleWindowClosing()
{
    if (m_idleTimer && compat::IsEventLoopTimerInstalled(m_idleTimer))
        compat::RemoveEventLoopTimer(m_idleTimer);
    m_idleTimer = nullptr;
}

void MacBrowserModel::SetNextCallbackTime(double when)
{
    if (!m_idleTimer || !compat::IsEventLoopTimerInstalled(m_idleTimer))
        return;
    const double delay = when - compat::TickCount() / 60.0;
    if (delay >= kIdleInterval)
        compat::SetEventLoopTimerNextFireTime(m_idleTimer, delay);
}

void MacBrowserModel::SetStartFile(std::shared_ptr<FileReference> file)
{
    m_startFile = std::move(file);
    if (!GetController())
        static_cast<void>(LoadNativeToolbarController());
}

void MacBrowserModel::SetContent(const std::string& text, int kind)
{
    Shown shown;
    if (!text.empty()) {
        if (kind != kMIMETypeXML && kind != kMIMETypeHTML && kind != kMIMETypePlainText)
            return;
        shown = {false, text, kind};
    } else {
        // Empty content shows the waiting page, when there is one.
        if (!m_waitFile)
            return;
        const std::string path = CwFile(m_waitFile).GetFullPathNameForExternC();
        if (path.empty())
            return;
        shown = {true, FileURLForPath(path), 0};
    }
    compat::WebView* view = GetWebView();
    if (!view)
        return;
    m_shown = shown;
    Replay(*view, shown);
}

void MacBrowserModel::Replay(compat::WebView& view, const Shown& shown) const
{
    // The page's scripts read the data sources as they are when it loads.
    view.SetScriptObject(MacHTMLBrowserWindow::kScriptObjectName, ScriptTable());
    if (shown.request) {
        view.LoadRequest(shown.text);
        return;
    }
    switch (shown.kind) {
    case kMIMETypeXML:
        view.LoadData(shown.text, "text/xml", "utf-8", {});
        break;
    case kMIMETypeHTML:
        view.LoadHTMLString(shown.text, {});
        break;
    case kMIMETypePlainText:
        view.LoadData(shown.text, "text/text", "utf-8", {});
        break;
    default:
        break;
    }
}

void MacBrowserModel::OpenOutside(const std::string& url)
{
    if (BrowserOpener()) {
        BrowserOpener()(url);
        return;
    }
    try {
        CICInstance instance(compat::FourCC("ZVTD"));
        std::int32_t start = 0;
        auto end = static_cast<std::int32_t>(url.size());
        instance.LaunchURL(url, &start, &end, {});
    } catch (const std::exception& error) {
        // The window stays as it is; the link simply does not open.
        std::cout << "The link could not be opened: " << error.what() << '\n';
    }
}

void MacBrowserModel::SetExternalOpener(ExternalOpener opener) { BrowserOpener() = std::move(opener); }

std::string MacBrowserModel::StringForTag(const std::string& tag)
{
    if (tag.empty())
        return {};
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(tag);
    if (source == 0 || StatusBroadcaster::SGetSourceType(source) != ToolbarContext::kDataSourceString)
        return {};
    return StatusBroadcaster::SGetSourcedString(source).value_or(std::string());
}

std::optional<MacBrowserModel::TagImage> MacBrowserModel::ImageForTag(const std::string& tag)
{
    if (tag.empty())
        return std::nullopt;
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(tag);
    if (source == 0 || StatusBroadcaster::SGetSourceType(source) != ToolbarContext::kDataSourceImage)
        return std::nullopt;
    // A colour swatch is an image without a file.
    const std::shared_ptr<ToolbarContext::Graphic> image = StatusBroadcaster::SGetSourcedImage(source);
    if (!image || image->IsColorSwatch())
        return std::nullopt;
    const std::shared_ptr<FileReference> file = image->GetBestSizeFile(ToolbarContext::Graphic::kLarge);
    const std::string path = file ? CwFile(file).GetFullPathNameForExternC() : std::string();
    if (path.empty())
        return std::nullopt;
    return TagImage{path, image->GetWidth(), image->GetHeight()};
}

std::vector<std::string> MacBrowserModel::StringArrayForTag(const std::string& tag)
{
    std::vector<std::string> texts;
    if (tag.empty())
        return texts;
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(tag);
    if (source == 0 || StatusBroadcaster::SGetSourceType(source) != ToolbarContext::kDataSourceStringArray)
        return texts;
    for (const ToolbarContext::DynamicCommandDefinition& entry : StatusBroadcaster::SGetSourcedStringArray(source))
        texts.push_back(entry.text);
    return texts;
}

compat::WebScriptTable MacBrowserModel::ScriptTable()
{
    compat::WebScriptTable table;
    const std::shared_ptr<ToolbarContext::Context> context = ToolbarContext::Context::SGetCurrentContext();
    if (!context)
        return table;
    std::string previous;
    for (const auto& [tag, definition] : context->GetSourceDefinitions()) {
        // A tag entered twice answers with the definition the look-up finds.
        if (tag.empty() || tag == previous)
            continue;
        previous = tag;
        switch (StatusBroadcaster::SGetSourceType(StatusBroadcaster::SGetDataSourceFromTag(tag))) {
        case ToolbarContext::kDataSourceString:
            if (std::string text = StringForTag(tag); !text.empty())
                table.strings.emplace_back(tag, std::move(text));
            break;
        case ToolbarContext::kDataSourceImage:
            if (const std::optional<TagImage> image = ImageForTag(tag))
                table.images.emplace_back(tag, compat::WebScriptImage{image->path, image->width, image->height});
            break;
        case ToolbarContext::kDataSourceStringArray:
            if (std::vector<std::string> texts = StringArrayForTag(tag); !texts.empty())
                table.stringArrays.emplace_back(tag, std::move(texts));
            break;
        default:
            break;
        }
    }
    return table;
}

bool MacBrowserModel::IsSelectorAvailableToScripts(const std::string& name)
{
    return name == "stringForTag" || name == "imageForTag" || name == "stringArrayForTag";
}

// ---- the window ----

MacHTMLBrowserWindow::MacHTMLBrowserWindow(MacBrowserModel* model)
    : PaletteController(model)
    , m_browser(model)
{
}

MacHTMLBrowserWindow::~MacHTMLBrowserWindow() = default;

std::string MacHTMLBrowserWindow::WindowTitle() const { return m_browser->GetName(); }

void MacHTMLBrowserWindow::AwakeFromNib()
{
    const compat::Rect size = ContentSize();
    m_webView = compat::WebView::Create(
        Window(), {0, 0, static_cast<std::int16_t>(size.Height()), static_cast<std::int16_t>(size.Width())});
    m_webView->SetPolicyDelegate(this);
    // Newer than the base's handler, which only hides the window: the idle work stops first.
    compat::InstallEventHandler(Window()->Target(), {{compat::kEventClassWindow, compat::kEventWindowClose}},
                                [this](compat::EventHandlerCallRef, compat::Event&) {
                                    m_browser->HandleWindowClosing();
                                    return compat::eventNotHandledErr;
                                });
    if (m_browser->m_shown) {
        m_browser->Replay(*m_webView, *m_browser->m_shown);
        return;
    }
    const std::shared_ptr<FileReference> start = m_browser->GetStartFile();
    const std::string path = start ? CwFile(start).GetFullPathNameForExternC() : std::string();
    if (path.empty()) {
        m_browser->SetContent("Awaiting Content", kMIMETypePlainText);
        return;
    }
    m_browser->m_shown = MacBrowserModel::Shown{true, FileURLForPath(path), 0};
    m_browser->Replay(*m_webView, *m_browser->m_shown);
}

namespace {

// A decision that may send the address to the user's application for it.
compat::WebPolicy DecideAndOpen(compat::WebPolicy (*decide)(const std::string&, bool&), const std::string& url)
{
    bool outside = false;
    const compat::WebPolicy policy = decide(url, outside);
    if (outside)
        MacBrowserModel::OpenOutside(url);
    return policy;
}

}  // namespace

compat::WebPolicy MacHTMLBrowserWindow::DecideNavigation(const std::string& url)
{
    return DecideAndOpen(DecidePolicyForNavigation, url);
}

compat::WebPolicy MacHTMLBrowserWindow::DecideNewWindow(const std::string& url)
{
    return DecideAndOpen(DecidePolicyForNewWindow, url);
}

compat::WebPolicy MacHTMLBrowserWindow::DecideResponse(const std::string& url, const std::string&, bool canShow)
{
    return DecidePolicyForMIMEType(url, canShow);
}
