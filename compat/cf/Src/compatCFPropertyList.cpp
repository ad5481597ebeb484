/*
 * Converts between XML property lists and Core Foundation style objects. For reading,
 * PropertyListReader takes Expat's callbacks: startElement checks the order of elements and opens
 * containers on a stack, charData gathers text, and endElement builds a value from that text or
 * closes a container, then hands it to the parent. A failure is thrown with its line number and
 * becomes a null result with a message. For writing, Write walks a value recursively and appends
 * to one string, giving up when a part has no XML form. A reader serves one document, since its
 * state is not reset.
 */
#include "compatCFPropertyList.h"

#include "compatCalendar.h"
#include "compatFiles.h"
#include "expatpp.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace compat {

namespace {

// ---- Base64 ---------------------------------------------------------------------------------

const char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes give four digits; a short last group is filled with zero bits and padded. "Ma" has n
// = 2 and group 0x4D6100, whose six-bit parts 19, 22 and 4 give "TWE", followed by "=".
std::string EncodeBase64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            out += j <= n ? kBase64Digits[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return out;
}

// White space is skipped; padding may only end the text.
std::optional<std::string> DecodeBase64(std::string_view text)
{
    std::string out;
    std::uint32_t group = 0;
    int bits = 0;
    int padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // strchr also finds the closing NUL of the digit table, so a NUL in the text has to be
        // refused by its own test.
        const char* digit = std::strchr(kBase64Digits, c);
        if (!digit || c == '\0' || padding > 0)
            return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(digit - kBase64Digits);
        bits += 6;
        // bits counts what is waiting to be written. Over "TWE=" it goes to 6, then 12 and down to
        // 4, then 10 and down to 2, so two bytes come out and two spare bits are dropped.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    // Six waiting bits mean a single digit after the last whole group, too little for a byte.
    // Padding is optional: "TWE" decodes like "TWE=".
    if (padding > 2 || bits >= 6)
        return std::nullopt;
    return out;
}

// ---- dates ----------------------------------------------------------------------------------

std::optional<double> ParseDate(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    // sscanf alone would accept text after the Z; the length of 20 refuses it. Second 60 is
    // allowed for leap seconds, and timegm carries it into the next minute.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &end) !=
            7 ||
        end != 'Z' || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm takes the fields as UTC, where mktime would apply the local time zone.
    return static_cast<double>(::timegm(&fields)) - kAbsoluteTimeEpochOffset;
}

std::optional<std::string> FormatDate(double absoluteTime)
{
    // Rounds toward the past on both sides of 1970: 0.9 gives 0 and -0.5 gives -1. A date loses
    // its fraction of a second when written.
    const double unix = std::floor(absoluteTime + kAbsoluteTimeEpochOffset);
    // Has to come before the cast, because converting NaN or a value outside the range of time_t
    // is undefined.
    if (!std::isfinite(unix) || std::abs(unix) > 1e15)
        return std::nullopt;
    const auto seconds = static_cast<std::time_t>(unix);
    std::tm fields{};
    // The text has room for four digits of year, which is also what ParseDate reads.
    if (!::gmtime_r(&seconds, &fields) || fields.tm_year + 1900 < 0 || fields.tm_year + 1900 > 9999)
        return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", fields.tm_year + 1900, fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return std::string(text);
}

// ---- numbers --------------------------------------------------------------------------------

std::string Trim(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

std::optional<std::int64_t> ParseInteger(const std::string& raw)
{
    std::string text = Trim(raw);
    bool negative = false;
    std::size_t at = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        at = 1;
    }
    int base = 10;
    // from_chars knows no 0x prefix, so it is skipped here, after the sign: "-0x10" leaves "10" in
    // base 16 and gives -16.
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    }
    std::uint64_t magnitude = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    // Parsing as unsigned makes a second sign an error, and end must reach last, so "--5" and
    // "12a" are both refused.
    const auto [end, status] = std::from_chars(first, last, magnitude, base);
    if (status != std::errc() || end != last || first == last)
        return std::nullopt;
    if (negative) {
        // The negative range is one longer: a magnitude of 2^63 is allowed, and 0 - magnitude
        // wraps to the bits of INT64_MIN.
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1)
            return std::nullopt;
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> ParseReal(const std::string& raw)
{
    std::string text = Trim(raw);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    double value = 0;
    const char* last = text.data() + text.size();
    // The result does not depend on the locale. "inf" and "nan" are accepted, so what FormatReal
    // writes reads back; a number beyond the range of double, such as 1e999, is refused.
    const auto [end, status] = std::from_chars(text.data(), last, value);
    if (status != std::errc() || end != last || text.empty())
        return std::nullopt;
    return value;
}

std::string FormatReal(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char text[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // 0.1 stays "0.1" and 1.0 becomes "1".
    const auto [end, status] = std::to_chars(text, text + sizeof text, value);
    (void)status;
    return std::string(text, end);
}

// ---- reading --------------------------------------------------------------------------------

class PropertyListReader : public expatpp {
public:
    CFPropertyListRef Read(std::string_view xml)
    {
        if (xml.size() > kPropertyListMaxBytes)
            Fail("the property list is larger than " + std::to_string(kPropertyListMaxBytes) + " bytes");
        // The last argument marks the final piece of input, so Expat reports a document that stops
        // before its end. The size test above comes before the cast to int.
        if (!XML_Parse(xml.data(), static_cast<int>(xml.size()), true))
            Fail(XML_ErrorString(XML_GetErrorCode()));
        if (!m_result)
            Fail("no value in the property list");
        return m_result.release();
    }

    void startElement(const XML_Char* name, const XML_Char**) override
    {
        const std::string element = name;
        if (!m_sawRoot) {
            if (element != "plist")
                Fail("the root element must be <plist>, not <" + element + ">");
            m_sawRoot = true;
            return;
        }
        if (m_inLeaf)
            Fail("<" + element + "> inside <" + m_leaf + ">");
        // An empty stack once a value has started means a sibling of that value, such as a second
        // string beside the first.
        if (m_stack.empty() && (m_result || m_startedTop))
            Fail("a <plist> holds one value");
        // frame.key tells which half of a pair is due: while it is null a key must come, and while
        // it is set a value must. Add clears it once the value is stored.
        if (!m_stack.empty() && m_stack.back().dictionary) {
            Frame& frame = m_stack.back();
            if (!frame.key && element != "key")
                Fail("a value in a <dict> must follow a <key>, not <" + element + ">");
            if (frame.key && element == "key")
                Fail("a <key> in a <dict> must be followed by a value");
        } else if (element == "key") {
            Fail("<key> outside a <dict>");
        }
        if (m_stack.empty())
            m_startedTop = true;
        if (element == "dict" || element == "array") {
            // The test runs before the push, so at most kPropertyListMaxDepth containers are open
            // at once.
            if (static_cast<int>(m_stack.size()) >= kPropertyListMaxDepth)
                Fail("arrays and dictionaries nested deeper than " + std::to_string(kPropertyListMaxDepth));
            Frame frame;
            frame.dictionary = element == "dict";
            if (frame.dictionary)
                frame.container = CFRef<CFTypeRef>(CFDictionaryCreateMutable());
            else
                frame.container = CFRef<CFTypeRef>(CFArrayCreateMutable());
            m_stack.push_back(std::move(frame));
            return;
        }
        // A leaf is opened here but built in EndLeaf, when its text is complete. An empty element
        // such as true also gets both callbacks.
        static const char* const leaves[] = {"key", "string", "data", "integer", "real", "date", "true", "false"};
        for (const char* leaf : leaves) {
            if (element == leaf) {
                m_inLeaf = true;
                m_leaf = element;
                m_text.clear();
                return;
            }
        }
        Fail("unknown element <" + element + ">");
    }

    void endElement(const XML_Char*) override
    {
        if (m_inLeaf) {
            m_inLeaf = false;
            EndLeaf();
            return;
        }
        if (m_stack.empty())
            return;  // </plist>
        // Taken off the stack before Add, which would otherwise put the container into itself
        // instead of its parent.
        Frame frame = std::move(m_stack.back());
        m_stack.pop_back();
        if (frame.key)
            Fail("a <key> in a <dict> must be followed by a value");
        Add(std::move(frame.container));
    }

    void charData(const XML_Char* text, int length) override
    {
        if (m_inLeaf) {
            // Expat may deliver one run of text in several calls, so the pieces are joined.
            m_text.append(text, static_cast<std::size_t>(length));
            if (m_text.size() > kPropertyListMaxBytes)
                Fail("a value is too long");
            return;
        }
        for (int i = 0; i < length; ++i)
            if (!std::strchr(" \t\r\n", text[i]))
                Fail("text outside a value");
    }

    // The document type line names an outside definition that is never read.
    int notStandaloneHandler() override { return 1; }

    // Stops documents whose entities would expand to far more text than the input. The predefined
    // ones, such as amp and lt, need no declaration and still work.
    void entityDecl(const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*, const XML_Char*,
                    const XML_Char*) override
    {
        Fail("entity declarations are not allowed in a property list");
    }

private:
    struct Frame {
        CFRef<CFTypeRef> container;
        bool dictionary = false;
        CFRef<CFStringRef> key;
    };

    [[noreturn]] void Fail(const std::string& message) const
    {
        // The exception leaves the parse; CFPropertyListCreateWithData catches it and passes the
        // text on to its caller.
        throw std::runtime_error("line " + std::to_string(XML_GetCurrentLineNumber()) + ": " + message);
    }

    void EndLeaf()
    {
        const std::string& kind = m_leaf;
        if (kind == "key") {
            CFRef<CFStringRef> key = CFStringFromUTF8(m_text);
            if (!key)
                Fail("a key that is not text");
            // startElement admits a key just when a dictionary is on top of the stack, so back()
            // exists and is that dictionary.
            m_stack.back().key = std::move(key);
            return;
        }
        CFRef<CFTypeRef> value;
        if (kind == "string") {
            value = CFRef<CFTypeRef>(CFStringFromUTF8(m_text).release());
        } else if (kind == "data") {
            const auto bytes = DecodeBase64(m_text);
            if (!bytes)
                Fail("<data> that is not Base64");
            value = CFRef<CFTypeRef>(CFDataCreate(*bytes));
        } else if (kind == "integer") {
            const auto number = ParseInteger(m_text);
            if (!number)
                Fail("<integer> \"" + m_text.substr(0, 40) + "\" is not a 64-bit integer");
            value = CFRef<CFTypeRef>(CFNumberCreate(*number));
        } else if (kind == "real") {
            const auto number = ParseReal(m_text);
            if (!number)
                Fail("<real> \"" + m_text.substr(0, 40) + "\" is not a number");
            value = CFRef<CFTypeRef>(CFNumberCreate(*number));
        } else if (kind == "date") {
            const auto time = ParseDate(Trim(m_text));
            if (!time)
                Fail("<date> \"" + m_text.substr(0, 40) + "\" is not a UTC date");
            value = CFRef<CFTypeRef>(CFDateCreate(*time));
        } else {
            if (!Trim(m_text).empty())
                Fail("<" + kind + "> holds text");
            // The booleans are shared constants, so a reference is added instead of taking over an
            // existing one.
            value = CFRef<CFTypeRef>::Retain(kind == "true" ? kCFBooleanTrue : kCFBooleanFalse);
        }
        // Catches a string whose text could not be converted, which leaves value null.
        if (!value)
            Fail("a value that is not text");
        Add(std::move(value));
    }

    void Add(CFRef<CFTypeRef> value)
    {
        if (m_stack.empty()) {
            m_result = std::move(value);
            return;
        }
        Frame& frame = m_stack.back();
        if (frame.dictionary) {
            // startElement made this container mutable; the const comes from the reference type it
            // is held by.
            auto* dictionary = const_cast<CFDictionary*>(CFCast<CFDictionary>(frame.container.get()));
            CFDictionarySetValue(dictionary, frame.key.get(), value.get());
            // With the key gone, the next element in this dictionary must be a key again.
            frame.key.reset();
        } else {
            CFArrayAppendValue(const_cast<CFArray*>(CFCast<CFArray>(frame.container.get())), value.get());
        }
    }

    bool m_sawRoot = false;
    bool m_startedTop = false;
    bool m_inLeaf = false;
    std::string m_leaf;
    std::string m_text;
    std::vector<Frame> m_stack;
    CFRef<CFTypeRef> m_result;
};

// ---- writing --------------------------------------------------------------------------------

bool AppendEscaped(std::string& out, CFStringRef string)
{
    // XML 1.0 cannot carry these characters, not even as numeric references, so the string is
    // refused instead of being changed.
    for (const char16_t c : string->Units())
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
            return false;
    const auto utf8 = CFStringGetBytes(string, kCFStringEncodingUTF8);
    if (!utf8)
        return false;  // an unpaired surrogate
    for (const char c : *utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";  // a literal one would read back as a line feed
            break;
        default:
            out += c;
        }
    }
    return true;
}

// On false, out may hold half a value; CFPropertyListCreateXMLData then discards the text. The
// tag, not the digits, keeps a real apart from an integer: 1.0 is written as 1 inside a real
// element and reads back as a real.
bool Write(std::string& out, CFTypeRef value, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    switch (CFGetTypeID(value)) {
    case kCFStringTypeID:
        out += indent + "<string>";
        if (!AppendEscaped(out, CFCast<CFString>(value)))
            return false;
        out += "</string>\n";
        return true;
    case kCFNumberTypeID: {
        const auto* number = CFCast<CFNumber>(value);
        if (number->IsReal())
            out += indent + "<real>" + FormatReal(number->Real()) + "</real>\n";
        else
            out += indent + "<integer>" + std::to_string(number->Integer()) + "</integer>\n";
        return true;
    }
    case kCFBooleanTypeID:
        out += indent + (CFBooleanGetValue(CFCast<CFBoolean>(value)) ? "<true/>\n" : "<false/>\n");
        return true;
    case kCFDataTypeID:
        out += indent + "<data>" + EncodeBase64(CFCast<CFData>(value)->Bytes()) + "</data>\n";
        return true;
    case kCFDateTypeID: {
        const auto text = FormatDate(CFCast<CFDate>(value)->AbsoluteTime());
        if (!text)
            return false;
        out += indent + "<date>" + *text + "</date>\n";
        return true;
    }
    case kCFArrayTypeID: {
        // The top value has depth 0, so this allows as many nested containers as the reader does,
        // and it also bounds the recursion.
        if (depth >= kPropertyListMaxDepth)
            return false;
        const auto& values = CFCast<CFArray>(value)->Values();
        if (values.empty()) {
            out += indent + "<array/>\n";
            return true;
        }
        out += indent + "<array>\n";
        for (const auto& member : values)
            if (!Write(out, member.get(), depth + 1))
                return false;
        out += indent + "</array>\n";
        return true;
    }
    case kCFDictionaryTypeID: {
        if (depth >= kPropertyListMaxDepth)
            return false;
        const auto& entries = CFCast<CFDictionary>(value)->Entries();
        if (entries.empty()) {
            out += indent + "<dict/>\n";
            return true;
        }
        out += indent + "<dict>\n";
        for (const auto& [units, entry] : entries) {
            out += indent + "\t<key>";
            if (!AppendEscaped(out, entry.key.get()))
                return false;
            out += "</key>\n";
            if (!Write(out, entry.value.get(), depth + 1))
                return false;
        }
        out += indent + "</dict>\n";
        return true;
    }
    // A value of a type with no case above makes the whole list fail, however deep it sits.
    default:
        return false;
    }
}

}  // namespace

// The mutability option is ignored: the reader makes its containers mutable in either case. The
// error text is set on failure and left alone on success.
CFPropertyListRef CFPropertyListCreateWithData(std::string_view xml, CFPropertyListMutabilityOptions,
                                               std::string* error)
{
    try {
        PropertyListReader reader;
        return reader.Read(xml);
    } catch (const std::exception& failure) {
        if (error)
            *error = failure.what();
        return nullptr;
    }
}

CFPropertyListRef CFPropertyListCreateFromFile(const std::filesystem::path& file,
                                               CFPropertyListMutabilityOptions options, std::string* error)
{
    int code = 0;
    const auto bytes = ReadFileLimited(file, kPropertyListMaxBytes, &code);
    if (!bytes) {
        if (error)
            *error = file.string() + ": " + std::strerror(code);
        return nullptr;
    }
    // Collected apart from the caller's error, so that the file name can be put in front of the
    // line number and reason.
    std::string message;
    CFPropertyListRef value = CFPropertyListCreateWithData(*bytes, options, &message);
    if (!value && error)
        *error = file.string() + ": " + message;
    return value;
}

std::optional<std::string> CFPropertyListCreateXMLData(CFPropertyListRef value)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // A null value fails in the same way as one that cannot be written, so callers see a single
    // kind of failure.
    if (!value || !Write(out, value, 0))
        return std::nullopt;
    out += "</plist>\n";
    return out;
}

// Writes the whole value and throws the text away, so valid means exactly writable, and the cost
// grows with the size of the value.
bool CFPropertyListIsValid(CFPropertyListRef value) { return CFPropertyListCreateXMLData(value).has_value(); }

}  // namespace compat
