#include "MacBrowserModel.h"

#include "CwFile.h"
#include "FileReference.h"
#include "GuiStatusBroadcaster.h"
#include "SpecialFolders.h"
#include "WebServiceRunner.h"

#include "compatCarbonTypes.h"
#include "compatTextEncoding.h"
#include "compatTicks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;
using ToolbarContext::StatusBroadcaster;

namespace {

MacBrowserModel::ExternalOpener& Opener()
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
    return scheme == "http" || scheme == "https" || scheme == "file" || scheme == "about";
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

void AppendUTF8(std::string& out, unsigned long code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    compat::AppendUTF8(out, static_cast<char32_t>(code));
}

// The text with its entities decoded; an unknown entity stays as it is.
std::string DecodeEntities(const std::string& text)
{
    static const std::pair<const char*, unsigned long> kNamed[] = {
        {"amp", '&'},    {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
        {"nbsp", 0xA0},  {"copy", 0xA9},    {"reg", 0xAE},     {"deg", 0xB0},     {"middot", 0xB7},
        {"times", 0xD7}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i + 1);
        if (end == std::string::npos || end - i > 12) {
            out += '&';
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        std::optional<unsigned long> code;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            if (!digits.empty() && digits.size() <= 7 && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                               : std::isdigit(static_cast<unsigned char>(c)) != 0;
                }))
                code = std::stoul(digits, nullptr, hex ? 16 : 10);
        } else {
            for (const auto& [entity, value] : kNamed)
                if (name == entity)
                    code = value;
        }
        if (!code) {
            out += '&';
            continue;
        }
        AppendUTF8(out, *code);
        i = end;
    }
    return out;
}

// The value of an attribute of a tag's text (after its name), entities decoded.
std::string Attribute(const std::string& tag, const std::string& name)
{
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size())
            return {};
        std::size_t end;
        if (tag[i] == '"' || tag[i] == '\'') {
            end = tag.find(tag[i], i + 1);
            ++i;
        } else {
            end = i;
            while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
                ++end;
        }
        return DecodeEntities(tag.substr(i, end == std::string::npos ? std::string::npos : end - i));
    }
    return {};
}

class PageBuilder {
public:
    explicit PageBuilder(PageText& page)
        : m_page(page)
    {
    }
    void Text(const std::string& text)
    {
        for (const char c : text) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                m_space = !m_line.empty();
                continue;
            }
            if (m_space)
                m_line += ' ';
            m_space = false;
            m_line += c;
        }
    }
    void Break()
    {
        if (!m_line.empty() && m_page.lines.size() < kMaxPageLines)
            m_page.lines.push_back(m_line);
        m_line.clear();
        m_space = false;
    }
    const std::string& Line() const { return m_line; }

private:
    PageText& m_page;
    std::string m_line;
    bool m_space = false;
};

bool IsBlock(const std::string& name)
{
    static const char* const kBlocks[] = {"p",  "br",  "div",  "li",         "ul",      "ol",      "tr",     "table",
                                          "h1", "h2",  "h3",   "h4",         "h5",      "h6",      "hr",     "dt",
                                          "dd", "pre", "form", "blockquote", "section", "article", "header", "footer"};
    return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](const char* block) { return name == block; });
}

}  // namespace

PageText ReadHTMLPage(const std::string& whole)
{
    PageText page;
    const std::string html = whole.substr(0, std::min(whole.size(), kMaxPageBytes));
    PageBuilder builder(page);
    std::optional<PageText::Link> link;
    std::string title;
    bool inTitle = false;
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t open = html.find('<', i);
        const std::string text =
            DecodeEntities(html.substr(i, open == std::string::npos ? std::string::npos : open - i));
        if (inTitle)
            title += text;
        else
            builder.Text(text);
        if (link && !inTitle)
            link->text += text;
        if (open == std::string::npos)
            break;
        if (html.compare(open, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", open + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t close = html.find('>', open + 1);
        if (close == std::string::npos)
            break;
        const std::string tag = html.substr(open + 1, close - open - 1);
        i = close + 1;
        const bool closing = !tag.empty() && tag[0] == '/';
        std::size_t nameEnd = closing ? 1 : 0;
        while (nameEnd < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[nameEnd])) != 0))
            ++nameEnd;
        const std::string name = Lower(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
        if (!closing && (name == "script" || name == "style")) {
            // Their content is never text of the page.
            const std::size_t end = Lower(html.substr(i)).find("</" + name);
            i = end == std::string::npos ? html.size() : i + end;
            continue;
        }
        if (name == "title") {
            inTitle = !closing;
            continue;
        }
        if (name == "a") {
            if (!closing) {
                const std::string href = Attribute(tag.substr(nameEnd), "href");
                link.reset();
                if (!href.empty())
                    link = PageText::Link{{}, href};
            } else if (link) {
                std::string collapsed;
                for (const char c : link->text)
                    if (!std::isspace(static_cast<unsigned char>(c)) || (!collapsed.empty() && collapsed.back() != ' '))
                        collapsed += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
                while (!collapsed.empty() && collapsed.back() == ' ')
                    collapsed.pop_back();
                link->text = collapsed.empty() ? link->href : collapsed;
                if (page.links.size() < kMaxPageLinks)
                    page.links.push_back(*link);
                link.reset();
            }
            continue;
        }
        if (IsBlock(name))
            builder.Break();
    }
    builder.Break();
    std::string collapsed;
    for (const char c : title)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!collapsed.empty() && collapsed.back() != ' '))
            collapsed += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    while (!collapsed.empty() && collapsed.back() == ' ')
        collapsed.pop_back();
    page.title = collapsed;
    return page;
}

PageText ReadPlainPage(const std::string& whole)
{
    PageText page;
    const std::string text = whole.substr(0, std::min(whole.size(), kMaxPageBytes));
    std::size_t start = 0;
    while (start <= text.size() && page.lines.size() < kMaxPageLines) {
        const std::size_t end = text.find_first_of("\r\n", start);
        page.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    while (!page.lines.empty() && page.lines.back().empty())
        page.lines.pop_back();
    return page;
}

NavigationPolicy DecidePolicyForNavigation(const std::string& url, bool& openOutside)
{
    openOutside = false;
    if (LoaderHandles(url))
        return NavigationPolicy::kUse;
    openOutside = Scheme(url) != "file" && !Scheme(url).empty();
    return NavigationPolicy::kIgnore;
}

NavigationPolicy DecidePolicyForNewWindow(const std::string& url, bool& openOutside)
{
    openOutside = LoaderHandles(url);
    return openOutside ? NavigationPolicy::kIgnore : NavigationPolicy::kUse;
}

NavigationPolicy DecidePolicyForMIMEType(const std::string& url, const std::string& mimeType)
{
    if (Scheme(url) == "file") {
        std::error_code error;
        if (fs::is_directory(FilePath(url), error))
            return NavigationPolicy::kIgnore;
    }
    const std::string type = Lower(mimeType.substr(0, mimeType.find(';')));
    const bool shows = type.rfind("text/", 0) == 0 || type == "application/xhtml+xml" || type == "application/xml";
    return shows ? NavigationPolicy::kUse : NavigationPolicy::kIgnore;
}

// ---- fetching a page through the web-service runner ----

class BrowserFetch : public qkTransactionListener {
public:
    explicit BrowserFetch(MacBrowserModel* model)
        : m_model(model)
    {
        WebServiceRunner::SHandleStartup();
        WebServiceRunner::SAddListener(this);
    }
    ~BrowserFetch() override { LeaveBroadcasters(); }
    void Fetch(const std::string& url)
    {
        m_id = GetNextTransactionID();
        m_url = url;
        TransactionMap transaction;
        transaction["WebServiceURLKey"] = url;
        transaction[kUniqueTransactionIDKey] = m_id;
        transaction["WebServiceBehaviorKey"] = 0L;
        WebServiceRunner::SAddTransaction(transaction, true);
    }
    void AcceptTransaction(TransactionMap& transaction) override
    {
        const auto id = transaction.find(kUniqueTransactionIDKey);
        if (id == transaction.end() || boost::any_cast<long long>(&id->second) == nullptr ||
            *boost::any_cast<long long>(&id->second) != m_id)
            return;
        if (const auto* error = FindTransactionValue<std::string>(transaction, "WebServiceErrorStringKey")) {
            m_model->SetContent(*error, kMIMETypePlainText);
            return;
        }
        const auto* reply = FindTransactionValue<std::string>(transaction, "WebServiceReplyKey");
        m_model->SetContent(reply ? *reply : std::string(), kMIMETypeHTML);
    }

private:
    MacBrowserModel* m_model;
    long long m_id = -1;
    std::string m_url;
};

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

void MacBrowserModel::Show(bool show)
{
    NativePaletteModel::Show(show);
    if (!show) {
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
    if (m_startFile)
        LoadFile(CwFile(m_startFile).GetFullPathNameForExternC());
}

void MacBrowserModel::SetContent(const std::string& text, int kind)
{
    if (text.empty()) {
        if (m_waitFile)
            LoadFile(CwFile(m_waitFile).GetFullPathNameForExternC());
        return;
    }
    switch (kind) {
    case kMIMETypeXML:
        Load("text/xml", text, {});
        break;
    case kMIMETypeHTML:
        Load("text/html", text, {});
        break;
    case kMIMETypePlainText:
        Load("text/text", text, {});
        break;
    default:
        break;
    }
}

void MacBrowserModel::Load(std::string mimeType, const std::string& text, std::string url)
{
    m_mimeType = std::move(mimeType);
    m_pageURL = std::move(url);
    m_page = m_mimeType == "text/html" ? ReadHTMLPage(text) : ReadPlainPage(text);
    if (MacHTMLBrowserWindow* window = GetBrowserWindow())
        window->ShowPage();
}

void MacBrowserModel::LoadFile(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error))
        return;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(fs::file_size(path, error), kMaxPageBytes)));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const std::string extension = Lower(fs::path(path).extension().string());
    const bool html = extension == ".htm" || extension == ".html";
    Load(html ? "text/html" : extension == ".xml" ? "text/xml" : "text/text", bytes, "file://" + path);
}

void MacBrowserModel::LoadURL(const std::string& url)
{
    const std::string scheme = Scheme(url);
    if (scheme == "file") {
        if (DecidePolicyForMIMEType(url, "text/html") == NavigationPolicy::kUse)
            LoadFile(FilePath(url));
        return;
    }
    if (scheme == "http" || scheme == "https") {
        if (!m_fetch)
            m_fetch = std::make_unique<BrowserFetch>(this);
        m_fetch->Fetch(url);
    }
}

void MacBrowserModel::FollowLink(const std::string& url, bool newWindow)
{
    bool outside = false;
    const NavigationPolicy policy =
        newWindow ? DecidePolicyForNewWindow(url, outside) : DecidePolicyForNavigation(url, outside);
    if (outside)
        OpenOutside(url);
    if (policy == NavigationPolicy::kUse && !newWindow)
        LoadURL(url);
}

void MacBrowserModel::OpenOutside(const std::string& url) const
{
    if (Opener()) {
        Opener()(url);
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

void MacBrowserModel::SetExternalOpener(ExternalOpener opener) { Opener() = std::move(opener); }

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
    const std::shared_ptr<ToolbarContext::Graphic> image = StatusBroadcaster::SGetSourcedImage(source);
    const std::shared_ptr<FileReference> file =
        image ? image->GetBestSizeFile(ToolbarContext::Graphic::kLarge) : std::shared_ptr<FileReference>();
    if (!file)
        return std::nullopt;
    return TagImage{CwFile(file).GetFullPathNameForExternC(), image->GetWidth(), image->GetHeight()};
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

std::string MacHTMLBrowserWindow::WindowTitle() const { return m_browser->GetName(); }

void MacHTMLBrowserWindow::AwakeFromNib()
{
    if (m_browser->GetMIMEType().empty()) {
        const std::shared_ptr<FileReference> start = m_browser->GetStartFile();
        if (start)
            m_browser->LoadURL("file://" + CwFile(start).GetFullPathNameForExternC());
        if (m_browser->GetMIMEType().empty())
            m_browser->SetContent("Awaiting Content", kMIMETypePlainText);
    }
    ShowPage();
}

void MacHTMLBrowserWindow::Scroll(int lines)
{
    const int count = static_cast<int>(m_browser->GetPage().lines.size());
    m_firstLine = std::clamp(m_firstLine + lines, 0, std::max(0, count - 1));
    ShowPage();
}

void MacHTMLBrowserWindow::ShowPage()
{
    m_controls.clear();
    const PageText& page = m_browser->GetPage();
    const compat::Rect size = ContentSize();
    constexpr int kMargin = 8;
    constexpr int kLineHeight = 15;
    constexpr std::size_t kColumns = 74;
    int y = kMargin;
    const auto label = [&](const std::string& text, double fontSize) {
        palettes::PaletteControl control;
        control.kind = palettes::PaletteControl::kLabel;
        control.frame = {static_cast<std::int16_t>(y), kMargin, static_cast<std::int16_t>(y + kLineHeight),
                         static_cast<std::int16_t>(size.Width() - kMargin)};
        control.title = text;
        control.fontSize = fontSize;
        m_controls.push_back(std::move(control));
        y += kLineHeight;
    };
    if (!page.title.empty())
        label(page.title, 13);
    // Lines longer than the window wraps at a blank where it can.
    int skipped = 0;
    const int bottom =
        size.Height() - kMargin - kLineHeight * static_cast<int>(std::min<std::size_t>(page.links.size(), 8));
    for (const std::string& line : page.lines) {
        std::string rest = line;
        while (!rest.empty()) {
            std::size_t cut = rest.size();
            if (cut > kColumns) {
                const std::size_t blank = rest.rfind(' ', kColumns);
                cut = blank == std::string::npos || blank == 0 ? kColumns : blank;
            }
            if (skipped++ >= m_firstLine && y + kLineHeight <= bottom)
                label(rest.substr(0, cut), 11);
            rest = cut < rest.size() ? rest.substr(rest[cut] == ' ' ? cut + 1 : cut) : std::string();
        }
    }
    // The links, as buttons that follow them.
    y = std::max(y, bottom);
    for (std::size_t i = 0; i < page.links.size() && i < 8; ++i) {
        palettes::PaletteControl control;
        control.kind = palettes::PaletteControl::kButton;
        control.tag = kLinkTagBase + static_cast<int>(i);
        control.frame = {static_cast<std::int16_t>(y), kMargin, static_cast<std::int16_t>(y + kLineHeight - 1),
                         static_cast<std::int16_t>(size.Width() - kMargin)};
        control.title = page.links[i].text;
        control.colour[2] = 0.8;
        const std::string href = page.links[i].href;
        MacBrowserModel* browser = m_browser;
        control.action = [browser, href](palettes::PaletteControl&) { browser->FollowLink(href, false); };
        m_controls.push_back(std::move(control));
        y += kLineHeight;
    }
    if (Window())
        Redraw();
}
