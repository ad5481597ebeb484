/*
 * Builds CFURL objects from URL text or file system paths and takes them apart again. The
 * functions that derive a new URL cut the text with Split, change the Parts and put them together
 * with Join, so each result is a new object and the source URL stays as it was. Paths stay
 * percent-escaped while they are cut, and Unescape runs only on the piece handed out, so an
 * escaped "/" or "." can't move a boundary. Failures come back as null or an empty optional.
 * Nothing here looks at the disk apart from getcwd for relative paths.
 */
#include "compatCFURL.h"

#include <cstring>
#include <unistd.h>

namespace compat {

// Returns the value 0 to 15 of a hex digit in either case, or -1 for any other character; callers
// test for a negative result.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

// Bytes of a path step that stay as they are in a file URL.
bool KeptInPath(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::strchr("-._~!$&'()*+,;=:@", c) != nullptr;
}

// Escapes '%' itself as "%25", so Unescape gives back the same bytes. Pass keepSlash for a whole
// path; without it a "/" becomes "%2F" and the text stays one step.
std::string Escape(std::string_view bytes, bool keepSlash)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // The unsigned value keeps the table index in range: byte 0xC3 gives digits[12] and
        // digits[3], so "%C3", where a negative char would index before the table.
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInPath(byte) || (keepSlash && c == '/')) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

// Decodes to raw bytes without checking that they are UTF-8 or free of NUL; callers that care test
// the result.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it, while
        // "%41" passes.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The URL split into its scheme with colon, authority (with its "//") and path; query and
// fragment are dropped.
struct Parts {
    std::string scheme;  // "file:"
    std::string authority;  // "//" or "//host", empty without one
    std::string path;
    // Keeps its leading "?" or "#", so Join only has to string the four parts together.
    std::string rest;  // "?..." and "#..."
};

Parts Split(CFURLRef url)
{
    Parts parts;
    const std::string text = CFStringToUTF8(url ? url->Text() : nullptr);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return parts;
    parts.scheme = text.substr(0, colon + 1);
    std::size_t at = colon + 1;
    if (text.compare(at, 2, "//") == 0) {
        const std::size_t end = text.find_first_of("/?#", at + 2);
        parts.authority = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
    }
    const std::size_t end = text.find_first_of("?#", at);
    parts.path = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end != std::string::npos)
        parts.rest = text.substr(end);
    return parts;
}

// Returns a new URL that the caller owns, or null if the text can't be made. The syntax isn't
// checked again, so a caller must only put escaped text into the parts.
CFURLRef Join(const Parts& parts)
{
    auto text = CFStringFromUTF8(parts.scheme + parts.authority + parts.path + parts.rest);
    return text ? new CFURL(std::move(text)) : nullptr;
}

// Where the last step of the path starts and ends (the final "/" of a folder excluded).
std::pair<std::size_t, std::size_t> LastStep(const std::string& path)
{
    // For "/home/u/" the end moves from 8 to 7 and the search from index 6 finds the slash at 5,
    // giving the step 6 to 7, "u". For "/" the step is empty, which is why callers treat the root
    // separately.
    std::size_t end = path.size();
    if (end > 1 && path[end - 1] == '/')
        --end;
    const std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return {start, end};
}

// The position of the extension's dot in the step, or npos.
std::size_t ExtensionDot(std::string_view step)
{
    const std::size_t dot = step.rfind('.');
    // A leading dot marks a name such as ".profile" and a trailing one, as in "dot.", has nothing
    // after it; neither counts as an extension.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == step.size())
        return std::string_view::npos;
    return dot;
}

}  // namespace

// Accepts text with a scheme, a colon and only printable ASCII outside the refused set, each "%"
// followed by two hex digits. The new URL holds its own reference to the text, which isn't
// normalised.
CFURLRef CFURLCreateWithString(CFStringRef text)
{
    if (!text)
        return nullptr;
    const std::u16string& units = text->Units();
    if (units.empty())
        return nullptr;
    std::size_t i = 0;
    auto letter = [](char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(units[0]))
        return nullptr;
    while (i < units.size() &&
           (letter(units[i]) || (units[i] >= '0' && units[i] <= '9') || units[i] == '+' || units[i] == '-' ||
            units[i] == '.'))
        ++i;
    if (i == units.size() || units[i] != ':')
        return nullptr;
    for (std::size_t j = 0; j < units.size(); ++j) {
        const char16_t c = units[j];
        // The range test comes first, so the cast to char loses nothing and a zero never reaches
        // strchr, which would match its terminator.
        if (c <= 0x20 || c >= 0x7F || std::strchr("<>\"\\^`{|}", static_cast<char>(c)))
            return nullptr;
        // A unit above 0xFF may look like a hex digit after the cast, but the range test refuses
        // it when the loop reaches that unit.
        if (c == '%' &&
            (j + 2 >= units.size() || HexDigit(static_cast<char>(units[j + 1])) < 0 ||
             HexDigit(static_cast<char>(units[j + 2])) < 0))
            return nullptr;
    }
    return new CFURL(CFRef<CFStringRef>::Retain(text));
}

CFURLRef CFURLCreateWithFileSystemPath(std::string_view path, bool isDirectory)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return nullptr;
    std::string absolute(path);
    if (absolute.front() != '/') {
        char here[4096];
        if (!::getcwd(here, sizeof here))
            return nullptr;
        // In the root folder getcwd already returns "/", so no second slash is added.
        absolute = std::string(here) + (std::strcmp(here, "/") == 0 ? "" : "/") + absolute;
    }
    std::string escaped = Escape(absolute, true);
    if (isDirectory && escaped.back() != '/')
        escaped += '/';
    // The size test keeps the path "/" whole even when it isn't marked as a folder.
    if (!isDirectory && escaped.size() > 1 && escaped.back() == '/')
        escaped.pop_back();
    // Escaping leaves plain ASCII, so even a path whose bytes aren't UTF-8 has a URL.
    return new CFURL(CFStringFromUTF8("file://" + escaped));
}

CFStringRef CFURLGetString(CFURLRef url) { return url ? url->Text() : nullptr; }

std::string CFURLGetScheme(CFURLRef url)
{
    std::string scheme = Split(url).scheme;
    if (!scheme.empty())
        scheme.pop_back();
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return scheme;
}

std::optional<std::string> CFURLGetFileSystemRepresentation(CFURLRef url)
{
    if (CFURLGetScheme(url) != "file")
        return std::nullopt;
    const Parts parts = Split(url);
    // A path on another host isn't a local one; only an empty authority after "//" or "localhost"
    // is accepted.
    if (parts.authority != "//" && parts.authority != "//localhost")
        return std::nullopt;
    auto path = Unescape(parts.path);
    // The NUL test has to follow the decoding, since "%00" only becomes a NUL there and would cut
    // the path short in system calls.
    if (!path || path->empty() || path->front() != '/' || path->find('\0') != std::string::npos)
        return std::nullopt;
    if (path->size() > 1 && path->back() == '/')
        path->pop_back();
    return path;
}

// Returns null also for a path whose bytes aren't UTF-8, although CFURLGetFileSystemRepresentation
// still gives those bytes.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url)
{
    const auto path = CFURLGetFileSystemRepresentation(url);
    return path ? CFStringCreateWithBytes(*path, kCFStringEncodingUTF8) : nullptr;
}

// Goes by the final "/" of the text alone, so a folder whose URL was made without one counts as a
// file.
bool CFURLHasDirectoryPath(CFURLRef url)
{
    const std::string path = Split(url).path;
    return !path.empty() && path.back() == '/';
}

CFStringRef CFURLCopyLastPathComponent(CFURLRef url)
{
    if (!url)
        return nullptr;
    const std::string path = Split(url).path;
    if (path.empty())
        return nullptr;
    if (path == "/")
        return CFStringCreateWithBytes("/", kCFStringEncodingASCII);
    const auto [start, end] = LastStep(path);
    // Decoding after the cut keeps "c%2Fd" one component, returned as "c/d".
    const auto step = Unescape(std::string_view(path).substr(start, end - start));
    return step ? CFStringCreateWithBytes(*step, kCFStringEncodingUTF8) : nullptr;
}

CFStringRef CFURLCopyPathExtension(CFURLRef url)
{
    if (!url)
        return nullptr;
    const std::string path = Split(url).path;
    const auto [start, end] = LastStep(path);
    const std::string_view step = std::string_view(path).substr(start, end - start);
    const std::size_t dot = ExtensionDot(step);
    if (dot == std::string_view::npos)
        return nullptr;
    const auto extension = Unescape(step.substr(dot + 1));
    return extension ? CFStringCreateWithBytes(*extension, kCFStringEncodingUTF8) : nullptr;
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFURLRef url)
{
    if (!url)
        return nullptr;
    Parts parts = Split(url);
    if (parts.path.empty() || parts.path == "/")
        return Join(parts);
    const auto [start, end] = LastStep(parts.path);
    (void)end;
    // Cutting at the start of the step keeps the slash before it: "/home/u/a.b.zvx" becomes
    // "/home/u/", which still reads as a folder. A path without a slash would end up empty and
    // becomes "/".
    parts.path.resize(start);
    if (parts.path.empty())
        parts.path.push_back('/');
    parts.rest.clear();
    return Join(parts);
}

CFURLRef CFURLCreateCopyDeletingPathExtension(CFURLRef url)
{
    if (!url)
        return nullptr;
    Parts parts = Split(url);
    const auto [start, end] = LastStep(parts.path);
    const std::size_t dot = ExtensionDot(std::string_view(parts.path).substr(start, end - start));
    // Removes only the dot and the extension, so a folder keeps its final slash: in "/x/a.zvx/"
    // the start is 3, the dot 1 and the end 8, which erases 4 characters from index 4 and leaves
    // "/x/a/". Unlike the two functions around it, this one keeps the query and fragment.
    if (dot != std::string::npos)
        parts.path.erase(start + dot, end - start - dot);
    return Join(parts);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFURLRef url, CFStringRef component, bool isDirectory)
{
    if (!url || !component)
        return nullptr;
    const auto bytes = CFStringGetBytes(component, kCFStringEncodingUTF8);
    if (!bytes)
        return nullptr;
    Parts parts = Split(url);
    if (parts.path.empty() || parts.path.back() != '/')
        parts.path += '/';
    // The component is one step, so a slash inside it is escaped: "b c/d" becomes "b%20c%2Fd".
    parts.path += Escape(*bytes, false);
    if (isDirectory)
        parts.path += '/';
    parts.rest.clear();
    return Join(parts);
}

// Decodes the whole text in one go, so the result need not be a valid URL any more. A cut or
// malformed escape, or bytes that aren't UTF-8 such as "%E9", gives null.
CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFStringRef text)
{
    const auto utf8 = CFStringGetBytes(text, kCFStringEncodingUTF8);
    if (!utf8)
        return nullptr;
    const auto decoded = Unescape(*utf8);
    return decoded ? CFStringCreateWithBytes(*decoded, kCFStringEncodingUTF8) : nullptr;
}

}  // namespace compat
