/*
 * Turns a table of tagged values into a script that pages can query, and provides a web view that
 * records loads instead of rendering them. The script builder and the direct look-up share the
 * same literal writers, so text is escaped alike in both. In the recording view, texts and bytes
 * go straight onto one growing list, while a request joins it only if the delegate refuses neither
 * the navigation nor the response. The current address and the result of following a link are both
 * read off that list.
 */
#include "compatWebView.h"

#include "compatPlatform.h"

#include <algorithm>
#include <cctype>

namespace compat {

namespace {

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes from 0x80 up become where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The length of the well-formed UTF-8 sequence at i, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t i)
{
    // The index i must lie inside the text, since the lead byte is read before any length check.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80 ? 1
        : (lead & 0xE0) == 0xC0      ? 2
        : (lead & 0xF0) == 0xE0      ? 3
        : (lead & 0xF8) == 0xF0      ? 4
                                     : 0;
    // Rejecting a sequence that runs past the end here keeps the reads of byte(i + 1) and beyond
    // inside the text.
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not characters.
    if ((length == 2 && lead < 0xC2) || (length == 3 && lead == 0xE0 && byte(i + 1) < 0xA0) ||
        (length == 3 && lead == 0xED && byte(i + 1) >= 0xA0) || (length == 4 && lead == 0xF0 && byte(i + 1) < 0x90) ||
        (length == 4 && (lead > 0xF4 || (lead == 0xF4 && byte(i + 1) >= 0x90))))
        return 0;
    // Examples of what the ranges above turn away: C0 80 is an overlong zero, ED A0 80 is the
    // surrogate U+D800, and F4 90 80 80 would be U+110000.
    return length;
}

// A JSON string literal, which is also a script literal: quotes, backslashes, controls and the
// two line separators escaped, broken UTF-8 replaced.
std::string Quoted(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Only one byte is skipped, so reading resumes at the very next byte and a good
            // character after a broken one survives. A text ending in the cut-off sequence E2 80
            // gives two replacement characters, one for each byte.
            out += "\\ufffd";
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (length == 3 && c == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out + "\"";
}

std::string ImageValue(const WebScriptImage& image)
{
    return "[" + Quoted(image.path) + "," + std::to_string(image.width) + "," + std::to_string(image.height) + "]";
}

std::string ListValue(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i ? "," : "") + Quoted(texts[i]);
    return out + "]";
}

// Writes an array of [key, value] arrays, the form the script's Map constructor takes: a=x and b=y
// become [["a","x"],["b","y"]]. The write function must return a finished literal, because its
// result is inserted without further quoting.
template <typename Value, typename Write>
std::string Pairs(const std::vector<std::pair<std::string, Value>>& entries, Write write)
{
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? ",[" : "[") + Quoted(entries[i].first) + "," + write(entries[i].second) + "]";
    return out + "]";
}

// The pointer refers into the entries, so it is valid only while that vector lives and is not
// changed; null means the tag is unknown.
template <typename Value>
const Value* Find(const std::vector<std::pair<std::string, Value>>& entries, const std::string& tag)
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == tag; });
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace

std::string WebScriptObjectSource(const std::string& name, const WebScriptTable& table)
{
    // Maps, not object literals: a tag such as "__proto__" or "constructor" is only a key. The
    // answers are fresh copies, so a page cannot change what the next call returns.
    return "(function () {\n"
           "  'use strict';\n"
           "  var strings = new Map(" +
        Pairs(table.strings, Quoted) +
        ");\n"
        "  var images = new Map(" +
        Pairs(table.images, ImageValue) +
        ");\n"
        "  var lists = new Map(" +
        Pairs(table.stringArrays, ListValue) +
        ");\n"
        "  var object = Object.freeze({\n"
        "    stringForTag: function (tag) { var v = strings.get(String(tag)); return v === undefined ? '' : v; },\n"
        "    imageForTag: function (tag) { var v = images.get(String(tag)); return v === undefined ? null : v.slice(); "
        "},\n"
        "    stringArrayForTag: function (tag) { var v = lists.get(String(tag)); return v === undefined ? [] : "
        "v.slice(); }\n"
        "  });\n"
        "  Object.defineProperty(window, " +
        Quoted(name) +
        ", { value: object, writable: false, enumerable: false, configurable: false });\n"
        "})();\n";
}

// The method names and the answers for unknown tags are spelled out here separately from the
// script text in WebScriptObjectSource, so a change to one needs the same change in the other.
std::optional<std::string> WebScriptAnswer(const WebScriptTable& table, const std::string& method,
                                           const std::string& tag)
{
    if (method == "stringForTag") {
        const std::string* text = Find(table.strings, tag);
        return Quoted(text ? *text : std::string());
    }
    if (method == "imageForTag") {
        const WebScriptImage* image = Find(table.images, tag);
        // This is the JSON word null as text, a real answer, and differs from the empty optional
        // returned for an unknown method.
        return image ? ImageValue(*image) : std::string("null");
    }
    if (method == "stringArrayForTag") {
        const std::vector<std::string>* texts = Find(table.stringArrays, tag);
        return ListValue(texts ? *texts : std::vector<std::string>());
    }
    return std::nullopt;
}

std::string MIMETypeForPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "/v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "application/octet-stream";
    const std::string extension = Lower(path.substr(dot + 1));
    static const std::pair<const char*, const char*> kTypes[] = {
        {"htm", "text/html"},      {"html", "text/html"},  {"xhtml", "application/xhtml+xml"},
        {"xml", "text/xml"},       {"txt", "text/plain"},  {"css", "text/css"},
        {"js", "text/javascript"}, {"png", "image/png"},   {"gif", "image/gif"},
        {"jpg", "image/jpeg"},     {"jpeg", "image/jpeg"}, {"svg", "image/svg+xml"},
        {"pdf", "application/pdf"}};
    for (const auto& [known, type] : kTypes)
        if (extension == known)
            return type;
    return "application/octet-stream";
}

std::unique_ptr<WebView> WebView::Create(WindowRef window, const Rect& frame)
{
    // A null GTK view falls through to the headless one, so the caller gets a view either way; the
    // headless view ignores the frame.
    if (ActiveBackend() == BackendKind::Gtk)
        if (std::unique_ptr<WebView> view = detail::MakeGtkWebView(window, frame))
            return view;
    return std::make_unique<HeadlessWebView>(window);
}

// ---- headless ----

void HeadlessWebView::LoadHTMLString(const std::string& html, const std::string& baseURL)
{
    m_loads.push_back({WebLoad::kHTMLString, html, "text/html", "utf-8", baseURL});
}

void HeadlessWebView::LoadData(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                               const std::string& baseURL)
{
    m_loads.push_back({WebLoad::kData, bytes, mimeType, encoding, baseURL});
}

void HeadlessWebView::LoadRequest(const std::string& url)
{
    // An Ignore here or at the response step returns before anything is recorded, which FollowLink
    // depends on.
    if (m_delegate && m_delegate->DecideNavigation(url) == WebPolicy::Ignore)
        return;
    // An address without a known extension is taken for a page, as a web server would send it.
    const std::string path = url.substr(0, url.find_first_of("?#"));
    // The query and fragment are already cut off, so "/page.html?f=a.png" is typed by ".html". For
    // "/docs/page" the type is unknown and the last segment has no dot, so it becomes text/html,
    // while "/file.zip" stays application/octet-stream.
    std::string type = MIMETypeForPath(path);
    if (type == "application/octet-stream" && path.find('.', path.find_last_of('/') + 1) == std::string::npos)
        type = "text/html";
    // Whether the type can be shown is only passed on to the delegate; without a delegate, a type
    // that cannot be shown is still recorded.
    if (m_delegate && m_delegate->DecideResponse(url, type, CanShowMIMEType(type)) == WebPolicy::Ignore)
        return;
    m_loads.push_back({WebLoad::kRequest, url, type, {}, {}});
}

bool HeadlessWebView::FollowLink(const std::string& url, bool newWindow)
{
    if (newWindow) {
        // A used new-window request would need a window of its own, which this view never makes.
        if (m_delegate)
            static_cast<void>(m_delegate->DecideNewWindow(url));
        return false;
    }
    // LoadRequest returns nothing, so growth of the list is the sign that the link was followed.
    const std::size_t before = m_loads.size();
    LoadRequest(url);
    return m_loads.size() > before;
}

void HeadlessWebView::SetScriptObject(const std::string& name, const WebScriptTable& table)
{
    // One object is held at a time: publishing under a new name makes calls on the old name go
    // unanswered.
    m_scriptName = name;
    m_script = table;
}

std::optional<std::string> HeadlessWebView::CallScript(const std::string& object, const std::string& method,
                                                       const std::string& tag) const
{
    // The name is empty until an object is published, so without the first test a call on an empty
    // name would match it.
    if (object.empty() || object != m_scriptName)
        return std::nullopt;
    return WebScriptAnswer(m_script, method, tag);
}

bool HeadlessWebView::CanShowMIMEType(const std::string& mimeType) const
{
    // Parameters are dropped and case is folded before comparing: "Text/HTML; charset=utf-8" is
    // tested as "text/html".
    const std::string type = Lower(mimeType.substr(0, mimeType.find(';')));
    return type.rfind("text/", 0) == 0 || type == "application/xhtml+xml" || type == "application/xml" ||
        type == "image/png" || type == "image/gif" || type == "image/jpeg" || type == "image/svg+xml";
}

// An ignored request leaves the previous address in place, because it never enters the list.
std::string HeadlessWebView::URL() const
{
    if (m_loads.empty())
        return {};
    const WebLoad& last = m_loads.back();
    if (last.kind == WebLoad::kRequest)
        return last.content;
    return last.baseURL.empty() ? std::string("about:blank") : last.baseURL;
}

}  // namespace compat
