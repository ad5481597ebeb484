/*
 * Stores an XML text in a PDF as the metadata stream of its catalog, and finds such a text again.
 * Both directions start from the startxref offset at the end of the bytes, build a table from
 * object number to file offset on first use, and parse the dictionaries at those offsets, looking
 * references up in the table while parsing. Writing replaces the catalog where it stands, adds one
 * stream object behind it, moves the later offsets and ends with a single new table and trailer.
 * Scans for closing brackets draw on allowances kept per extender, which bounds the work on
 * malformed input.
 */
#include "PDFExtender.h"

#include "ZVXMLNames.h"

#include "compatImages.h"
#include "compatTextEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

const char* const kPDFVendorID = "org.tolvarine.zelvane.12";

namespace {

constexpr std::size_t kMinimumPDF = 100;
constexpr std::size_t npos = std::string_view::npos;
// Sections chained by "Prev" are followed no deeper than this, so a looping chain ends.
constexpr int kMaxSections = 64;
// The largest object number readers are asked to handle. A trailer size past it counts no real
// file's objects, and a new object numbered from a long one would not read back (its "obj" would
// lie beyond where the object reader looks).
constexpr long long kMaxObjectNumber = 8388607;
// Dictionaries and arrays nested deeper than this are not read: the parser recurses per level.
constexpr int kMaxNesting = 32;
// More inflated metadata than this is not read.
constexpr std::size_t kMaxInflatedMetadata = std::size_t{1} << 26;
// Size of the output buffer in both zlib loops, and of each input piece when compressing.
constexpr std::size_t kBlock = 16384;
// The object scans of one extender look at no more than this many times the file's bytes (plus
// a fixed amount): a well-formed file needs each object's text read a few times at most.
constexpr std::size_t kScanPasses = 8;
constexpr std::size_t kScanSlack = std::size_t{1} << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) { return std::string_view("/[]<>()").find(c) != npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's bytes, as are the pieces Fields returns, so neither may
// outlive them.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits at runs of white space without yielding empty fields: "0000000015 00000 n " gives three
// fields, and a blank text gives none.
std::vector<std::string_view> Fields(std::string_view s)
{
    std::vector<std::string_view> fields;
    s = Trim(s);
    while (!s.empty()) {
        std::size_t end = 0;
        while (end < s.size() && !IsSpace(s[end]))
            ++end;
        fields.push_back(s.substr(0, end));
        s = Trim(s.substr(end));
    }
    return fields;
}

// A whole decimal number of at most 18 digits; none for anything else.
std::optional<long long> Number(std::string_view s)
{
    s = Trim(s);
    // Eighteen digits stay below the long long maximum of about 9.2e18, so the loop needs no
    // overflow check. Leading zeros count towards the limit.
    if (s.empty() || s.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The leading integer of a text, as a number formatter reads it (sign, digits, saturating).
long long LeadingInteger(std::string_view s)
{
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    // Once the value passes the cap, further digits leave it unchanged, and one more digit on a
    // value at the cap still fits a long long. "12abc" gives 12 and "abc" gives 0.
    for (std::size_t i = 0; i < s.size() && IsDigit(s[i]); ++i)
        value = value > 99999999999999999LL ? value : value * 10 + (s[i] - '0');
    return negative ? -value : value;
}

// The end bounds the whole match and not just its first character, since the view is cut there
// before searching. It is clamped to the data, so callers may pass offsets past the end.
std::size_t Find(std::string_view data, std::string_view what, std::size_t from, std::size_t end)
{
    end = std::min(end, data.size());
    if (from >= end)
        return npos;
    return data.substr(0, end).find(what, from);
}

// UTF-16 big-endian bytes as UTF-8; an unpaired surrogate becomes U+FFFD, an odd last byte is
// dropped.
std::string UTF16BEToUTF8(std::string_view bytes)
{
    std::string out;
    // Joins two bytes, high one first; the caller must make sure that i + 1 is in range. The casts
    // to unsigned char keep bytes from 0x80 up from being sign-extended.
    const auto unit = [&bytes](std::size_t i) {
        return static_cast<char32_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                     static_cast<unsigned char>(bytes[i + 1]));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A high surrogate counts only with a low one right behind it. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the extra step of 2 then skips the low half.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            compat::AppendUTF8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            compat::AppendUTF8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
        }
    }
    return out;
}

std::string Latin1ToUTF8(std::string_view bytes)
{
    // Each byte value is its own code point, so 0xE9 becomes U+00E9. The cast to unsigned is
    // needed because char may be signed.
    std::string out;
    for (char c : bytes)
        compat::AppendUTF8(out, static_cast<unsigned char>(c));
    return out;
}

bool BeginsUTF16(std::string_view bytes) { return bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF"; }

unsigned NibbleToByte(char c)
{
    if (IsDigit(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return 0;
}

// The trailer body of the section between offset and end: what lies between the first "<<"
// after "trailer" and the last ">>".
std::string_view TrailerBody(std::string_view d, std::size_t offset, std::size_t end)
{
    const std::size_t trailer = Find(d, "trailer", offset, end);
    if (trailer == npos)
        return {};
    const std::size_t open = Find(d, "<<", trailer, end);
    if (open == npos)
        return {};
    // The search runs backwards from the section's end, so the closing brackets of nested
    // dictionaries stay inside the body. It can also hit a ">>" that lies before the trailer,
    // which the next test rejects.
    const std::size_t close = d.substr(0, std::min(end, d.size())).rfind(">>");
    if (close == npos || close < open + 2)
        return {};
    return d.substr(open + 2, close - open - 2);
}

// A whole number of a trailer read before the table exists: the piece after the key, the body
// split at slashes and white space, with all but its digits trimmed.
std::optional<long long> TrailerNumber(std::string_view body, std::string_view key)
{
    // ParseDictionary is no use here, since it would resolve references against a table that is
    // still being filled. "/Size 12/Prev 345" splits into Size, 12, Prev and 345, so the key Prev
    // gives 345.
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < body.size();) {
        std::size_t e = i;
        while (e < body.size() && body[e] != '/' && !IsSpace(body[e]))
            ++e;
        if (e > i)
            pieces.push_back(body.substr(i, e - i));
        i = e + 1;
    }
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i] != key)
            continue;
        std::string_view value = pieces[i + 1];
        while (!value.empty() && !IsDigit(value.front()))
            value.remove_prefix(1);
        while (!value.empty() && !IsDigit(value.back()))
            value.remove_suffix(1);
        return Number(value);
    }
    return std::nullopt;
}

// Inflated zlib data; none when it does not inflate to its end or grows beyond what a drawing's
// text can be.
std::optional<std::string> InflatedPDFStream(std::string_view data);

// The pointer leads into the dictionary and is valid only as long as that dictionary lives; null
// means the key is absent.
const PDFValue* Entry(const PDFDictionary& dictionary, const std::string& key)
{
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

// Name values keep their leading slash while keys are stored without it, so callers ask for key
// "Type" with name "/Catalog".
bool EntryIsName(const PDFDictionary& dictionary, const std::string& key, std::string_view name)
{
    const PDFValue* value = Entry(dictionary, key);
    return value && value->IsName(name);
}

}  // namespace

// ---- PDFObjectReference ----

PDFObjectReference::PDFObjectReference(std::string_view line, long long id)
    : objectID(id)
{
    const std::vector<std::string_view> fields = Fields(line);
    const auto offset = fields.size() == 3 ? Number(fields[0]) : std::nullopt;
    const auto gen = fields.size() == 3 ? Number(fields[1]) : std::nullopt;
    // A line that does not have three fields, the first two of them numbers, leaves offset,
    // generation and state at their initial values; only the object number is set.
    if (offset && gen) {
        objectOffset = static_cast<std::uint64_t>(*offset);
        // Clamped before narrowing, so a huge generation saturates instead of wrapping to a small
        // one.
        generation = static_cast<std::uint32_t>(std::min<long long>(*gen, 0xFFFFFFFFLL));
        state = fields[2].front();
    }
}

PDFObjectReference::PDFObjectReference(std::uint64_t offset, long long id)
    : objectID(id)
    , objectOffset(offset)
    , state('n')
{
}

std::string PDFObjectReference::AsLine() const
{
    // Table entries have a fixed width of 20 bytes, for example "0000000015 00000 n " and the line
    // end. The modulo operations hold the numbers to 10 and 5 digits, which also guarantees that
    // the line fits the buffer.
    char line[32];
    std::snprintf(line, sizeof line, "%010llu %05u %c \n",
                  static_cast<unsigned long long>(objectOffset % 10000000000ULL),
                  static_cast<unsigned>(generation % 100000), state);
    return line;
}

std::string PDFObjectReference::StringValue() const
{
    return std::to_string(objectID) + " " + std::to_string(generation) + " R";
}

void PDFObjectReference::OffsetBy(long long delta, const PDFObjectReference& after)
{
    // The comparison is strict: the replaced object keeps its own offset, and only what lies
    // behind it moves. The delta is negative when the replacement is shorter.
    if (objectOffset > after.objectOffset)
        objectOffset = static_cast<std::uint64_t>(static_cast<long long>(objectOffset) + delta);
}

void PDFObjectReference::OffsetArrayOfReferences(std::map<long long, PDFObjectReference>& references, long long delta,
                                                 const PDFObjectReference& after)
{
    for (auto& [number, reference] : references)
        reference.OffsetBy(delta, after);
}

std::string PDFObjectReference::GenerateTableOfContentsFromArrayOfReferences(
    const std::map<long long, PDFObjectReference>& references)
{
    std::string table;
    // The map is sorted, so each run of consecutive numbers becomes one subsection. Objects 0, 1,
    // 2 and 5 give the heading "0 3" with three lines, then "5 1" with one.
    for (auto it = references.begin(); it != references.end();) {
        auto run = it;
        long long count = 0;
        while (run != references.end() && run->first == it->first + count) {
            ++run;
            ++count;
        }
        table += std::to_string(it->first) + " " + std::to_string(count) + "\n";
        for (; it != run; ++it)
            table += it->second.AsLine();
    }
    return table;
}

// ---- PDFExtender: end finders ----

// The bracket that brings the count of up and down brackets from open back to 0, parenthesised
// strings passed over; npos when the text ends first.
std::size_t PDFExtender::FindClosing(std::string_view s, std::size_t open, char up, char down)
{
    // The bracket at open is counted too, so depth goes to 1 there and the result is its partner.
    // Without passing over strings, a bracket inside text such as "(a > b)" would upset the count.
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(') {
            // Moves to the closing parenthesis, and the loop then steps past it. The npos test
            // must come first, since incrementing npos would wrap to 0 and start the scan over.
            i = FindEndOfPDFString(s, i);
            if (i == npos)
                return npos;
        } else if (s[i] == up) {
            ++depth;
        } else if (s[i] == down && --depth == 0) {
            return i;
        }
    }
    return npos;
}

// A backslash takes the next character with it, so "\)" does not close the string. Unescaped
// parentheses nest: in "(a(b)c)" the result is index 6 and not 4.
std::size_t PDFExtender::FindEndOfPDFString(std::string_view s, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '(')
            ++depth;
        else if (s[i] == ')' && --depth == 0)
            return i;
    }
    return npos;
}

std::size_t PDFExtender::FindEndOfDictionary(std::string_view s, std::size_t open)
{
    // Counts single angle brackets, so the count returns to 0 at the second ">" of the closing
    // pair, and one is subtracted to give the first. For "<</A 1>>" the bracket found is at 7 and
    // the result is 6.
    const std::size_t close = FindClosing(s, open, '<', '>');
    return close == npos ? npos : close - 1;
}

std::size_t PDFExtender::FindEndOfDictionaryStartingAtIndex(std::size_t open) const
{
    return FindEndOfDictionary(m_data, open);
}

std::size_t PDFExtender::FindEndOfPDFArray(std::string_view s, std::size_t open)
{
    return FindClosing(s, open, '[', ']');
}

// Hexadecimal strings do not nest, so the first ">" ends the block.
std::size_t PDFExtender::FindEndOfDataBlock(std::string_view s, std::size_t open)
{
    return open < s.size() ? s.find('>', open) : npos;
}

// ---- PDFExtender: values ----

char32_t PDFExtender::ConvertPDFDocToUnicode(unsigned code)
{
    // 0x18 to 0x1F: the spacing accents; 0x80 to 0xA0: punctuation, ligatures and letters.
    static constexpr char32_t kAccents[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
    // Indexed by code minus 0x80, both ends included, hence 33 entries: 0x80 gives the bullet and
    // 0xA0, at index 32, the euro sign. The entry for 0x9F is 0.
    static constexpr char32_t kHigh[33] = {
        0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
        0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
        0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0x0000, 0x20AC,
    };
    if (code == 22)
        return 0x0017;
    if (code >= 0x18 && code <= 0x1F)
        return kAccents[code - 0x18];
    if (code == 127)
        return 0;
    if (code >= 0x80 && code <= 0xA0)
        return kHigh[code - 0x80];
    // Codes outside the two tables and the single cases above stand for themselves.
    return code;
}

std::string PDFExtender::PdfStringFromString(std::string_view text, std::size_t open, std::size_t close)
{
    // Takes the positions of the two parentheses; positions that are out of range or in the wrong
    // order give an empty string.
    if (open >= text.size() || close > text.size() || close <= open)
        return {};
    const std::string_view raw = text.substr(open + 1, close - open - 1);
    // Decided on the raw bytes, before any escapes are undone.
    const bool wide = BeginsUTF16(raw);
    std::string bytes;  // the decoded bytes of a wide string
    std::string out;  // UTF-8 of a narrow one
    // A wide string can only be converted once its bytes are complete, so they are collected
    // first, while a narrow one is converted character by character. Codes written as octal
    // escapes go through the PDFDoc table; literal bytes are taken as code points.
    const auto put = [&](unsigned code, bool escaped) {
        if (wide)
            bytes += static_cast<char>(code);
        else
            compat::AppendUTF8(out, escaped ? ConvertPDFDocToUnicode(code) : code);
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c != '\\') {
            put(c, false);
            continue;
        }
        if (++i >= raw.size())
            break;
        const char e = raw[i];
        if (e >= '0' && e <= '7') {
            unsigned code = 0;
            std::size_t digits = 0;
            // Takes one to three octal digits, so "\101" gives 65, the letter A, and "\1012" gives
            // A followed by a literal 2.
            for (; digits < 3 && i < raw.size() && raw[i] >= '0' && raw[i] <= '7'; ++digits, ++i)
                code = code * 8 + static_cast<unsigned>(raw[i] - '0');
            // The digit loop stops one past the last digit and the outer loop adds one again, so
            // without this step the character after the escape would be lost.
            --i;
            // Three octal digits can reach 511; the mask keeps the low byte, so "\777" gives 255.
            put(code & 0xFF, true);
            continue;
        }
        const std::string_view from = "nrtbf";
        const std::string_view to = "\n\r\t\b\f";
        // The two lists are paired by position, so "n" finds the line feed. Any other escaped
        // character, such as a parenthesis or the backslash itself, stands for itself.
        const std::size_t k = from.find(e);
        put(static_cast<unsigned char>(k == npos ? e : to[k]), false);
    }
    // The two mark bytes are not backslashes and so were copied unchanged, which means that at
    // least two bytes are there to drop.
    return wide ? UTF16BEToUTF8(std::string_view(bytes).substr(2)) : out;
}

std::string PDFExtender::ExtractDataFromPDFDictionary(std::string_view text, std::size_t open, std::size_t close)
{
    if (open >= text.size() || close > text.size() || close <= open)
        return {};
    // White space separates nothing in a hexadecimal string; any other stray character counts as 0.
    std::string digits;
    for (char c : text.substr(open + 1, close - open - 1))
        if (!IsSpace(c))
            digits += c;
    // A missing last digit counts as 0, so "<48656>" gives the bytes 48, 65 and 60.
    if (digits.size() % 2 != 0)
        digits += '0';
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>((NibbleToByte(digits[i]) << 4) | NibbleToByte(digits[i + 1]));
    return bytes;
}

// Returns none only for a number the table does not hold. An object that is directly a string or a
// number is replaced by its value; for anything else, or an object that cannot be located, the
// reference itself comes back for the caller to follow.
std::optional<PDFValue> PDFExtender::ValueFromObjectID(long long number, std::uint32_t generation)
{
    const auto& contents = TableOfContents();
    const auto found = contents.find(number);
    if (found == contents.end())
        return std::nullopt;
    PDFValue value;
    value.kind = PDFValue::Kind::Reference;
    value.reference = found->second;
    // The generation is the one written in the reference, not the one in the table.
    value.reference.generation = generation;
    const std::uint64_t offset = found->second.objectOffset;
    if (offset == 0 || offset >= m_data.size())
        return value;
    const std::size_t obj =
        Find(m_data, "obj", static_cast<std::size_t>(offset), static_cast<std::size_t>(offset) + 32);
    // The value is expected exactly one byte behind "obj". In "7 0 obj\n42" the keyword is 4 bytes
    // into the object and the value 8 bytes in.
    if (obj == npos || obj + 4 >= m_data.size())
        return value;
    const std::size_t at = obj + 4;
    const char c = m_data[at];
    if (c == '(') {
        const std::size_t end =
            FindEndOfPDFString(std::string_view(m_data).substr(0, ScanLimit(at, m_stringAllowance)), at);
        // Charged before the result is looked at, so scans that find no end use up the allowance
        // as well.
        Charge(at, end, m_stringAllowance);
        if (end == npos)
            return value;
        const std::string_view raw = std::string_view(m_data).substr(at + 1, end - at - 1);
        PDFValue text;
        text.kind = PDFValue::Kind::String;
        text.text = BeginsUTF16(raw) ? UTF16BEToUTF8(raw.substr(2)) : Latin1ToUTF8(raw);
        return text;
    }
    if (IsDigit(c) || c == '-' || c == '.') {
        std::size_t e = at;
        while (e < m_data.size() && !IsSpace(m_data[e]) && !IsDelimiter(m_data[e]))
            ++e;
        const std::string_view token = std::string_view(m_data).substr(at, e - at);
        PDFValue n;
        if (token.find('.') != npos) {
            n.kind = PDFValue::Kind::Real;
            n.real = std::strtod(std::string(token).c_str(), nullptr);
        } else {
            n.integer = LeadingInteger(token);
        }
        return n;
    }
    return value;
}

PDFDictionary PDFExtender::DictionaryFromString(std::string_view body) { return ParseDictionary(body, 0); }

// Reads the bracketed value at open and returns the index just past it, or npos when its end is
// not found. Together with ParseDictionary and ParseArray it forms the recursion whose depth
// kMaxNesting limits.
std::size_t PDFExtender::ParseCompound(std::string_view text, std::size_t open, int depth, PDFValue& value)
{
    std::size_t end = npos;
    if (text[open] == '(') {
        if ((end = FindEndOfPDFString(text, open)) == npos)
            return npos;
        value.kind = PDFValue::Kind::String;
        value.text = PdfStringFromString(text, open, end);
        return end + 1;
    }
    // Must be tested before the single "<" below, or a dictionary would be read as a hexadecimal
    // string.
    if (text.compare(open, 2, "<<") == 0) {
        if ((end = FindEndOfDictionary(text, open)) == npos)
            return npos;
        value.kind = PDFValue::Kind::Dictionary;
        value.dictionary =
            std::make_shared<PDFDictionary>(ParseDictionary(text.substr(open + 2, end - open - 2), depth + 1));
        return end + 2;
    }
    if (text[open] == '<') {
        if ((end = FindEndOfDataBlock(text, open)) == npos)
            return npos;
        value.kind = PDFValue::Kind::Data;
        value.text = ExtractDataFromPDFDictionary(text, open, end);
        return end + 1;
    }
    if (text[open] == '[') {
        if ((end = FindEndOfPDFArray(text, open)) == npos)
            return npos;
        value.kind = PDFValue::Kind::Array;
        value.items = ParseArray(text, open, end, depth + 1);
        return end + 1;
    }
    return npos;
}

PDFDictionary PDFExtender::ParseDictionary(std::string_view body, int depth)
{
    PDFDictionary dictionary;
    // Too deep a level yields an empty dictionary and no error. The caller has already found the
    // closing bracket, so it carries on behind the nested value.
    if (depth > kMaxNesting)
        return dictionary;
    // Each round finds the next slash, reads the key behind it and then a value whose first
    // character selects its kind. "/Size 12 /Root 1 0 R" gives Size the integer 12, and Root
    // whatever object 1 resolves to. A key that occurs twice keeps its last value.
    for (std::size_t pos = 0; pos < body.size();) {
        const std::size_t slash = body.find('/', pos);
        if (slash == npos)
            break;
        if (slash + 1 < body.size() && body[slash + 1] == '/') {
            pos = slash + 2;
            continue;
        }
        std::size_t keyEnd = slash + 1;
        while (keyEnd < body.size() && !IsSpace(body[keyEnd]) && body[keyEnd] != '/')
            ++keyEnd;
        const std::string key(body.substr(slash + 1, keyEnd - slash - 1));
        std::size_t v = keyEnd;
        while (v < body.size() && IsSpace(body[v]))
            ++v;
        if (v >= body.size())
            break;
        PDFValue value;
        bool has = true;
        const char c = body[v];
        if (std::string_view("(<[").find(c) != npos) {
            pos = ParseCompound(body, v, depth, value);
            // An unclosed value leaves no position to resume from, so parsing stops and keeps the
            // entries read so far.
            if (pos == npos)
                break;
        } else if (c == '/') {
            // A name ends at a slash, a blank or a tab, and also at a line end: the catalogs our
            // PDF writer makes end their lines with names.
            std::size_t end = v + 1;
            while (end < body.size() && std::string_view("/ \t\r\n").find(body[end]) == npos)
                ++end;
            value.kind = PDFValue::Kind::Name;
            value.text = std::string(body.substr(v, end - v));
            pos = end;
        } else if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
            // The text runs up to the next slash, so the parts of a reference are seen together:
            // "1 0 R" has three fields and a plain integer has one.
            const std::size_t end = std::min(body.find('/', v), body.size());
            const std::string_view text = Trim(body.substr(v, end - v));
            const std::vector<std::string_view> fields = Fields(text);
            if (text.find('.') != npos) {
                value.kind = PDFValue::Kind::Real;
                value.real = std::strtod(std::string(text).c_str(), nullptr);
            } else if (fields.size() == 3) {
                const long long number = LeadingInteger(fields[0]);
                const long long generation = LeadingInteger(fields[1]);
                std::optional<PDFValue> resolved;
                // Object 0 heads the list of free entries and can never be referred to.
                // Generations are held to 65535, the highest the format allows.
                if (number >= 1)
                    resolved = ValueFromObjectID(
                        number, static_cast<std::uint32_t>(std::clamp<long long>(generation, 0, 65535)));
                // A reference to an object missing from the table drops the key altogether, so
                // callers see it as absent.
                has = resolved.has_value();
                if (has)
                    value = std::move(*resolved);
            } else {
                value.integer = LeadingInteger(text);
            }
            pos = end;
        } else {
            // true, false and null carry nothing the reader needs.
            has = false;
            // Going back to the key's end is enough, as the search for the next slash passes over
            // the word.
            pos = keyEnd;
        }
        if (has)
            dictionary[key] = std::move(value);
    }
    return dictionary;
}

std::vector<PDFValue> PDFExtender::ArrayFromString(std::string_view text, std::size_t open, std::size_t close)
{
    return ParseArray(text, open, close, 0);
}

// References are not resolved inside arrays: "[5 0 R]" gives the two integers 5 and 0.
std::vector<PDFValue> PDFExtender::ParseArray(std::string_view text, std::size_t open, std::size_t close, int depth)
{
    std::vector<PDFValue> items;
    if (depth > kMaxNesting || open >= text.size())
        return items;
    close = std::min(close, text.size());
    // Cut at the closing bracket but not at the front, so indices into inner and text stay the
    // same.
    const std::string_view inner = text.substr(0, close);
    for (std::size_t i = open + 1; i < close;) {
        const char c = inner[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        PDFValue value;
        if (std::string_view("(<[").find(c) != npos) {
            i = ParseCompound(inner, i, depth, value);
            if (i == npos)
                break;
        } else {
            // Starting one further on takes in the slash of a name, and makes sure that a stray
            // delimiter is consumed, so the loop always advances.
            std::size_t e = i + 1;
            while (e < close && !IsSpace(inner[e]) && !IsDelimiter(inner[e]))
                ++e;
            const std::string_view token = inner.substr(i, e - i);
            i = e;
            if (c == '/') {
                value.kind = PDFValue::Kind::Name;
                value.text = std::string(token);
            } else if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
                if (token.find('.') != npos) {
                    value.kind = PDFValue::Kind::Real;
                    value.real = std::strtod(std::string(token).c_str(), nullptr);
                } else {
                    value.integer = LeadingInteger(token);
                }
            } else {
                continue;  // "R" of a reference, true, false, null, or a stray delimiter
            }
        }
        items.push_back(std::move(value));
    }
    return items;
}

// ---- PDFExtender: the file's structure ----

PDFExtender::PDFExtender(std::string_view pdf)
    : m_data(pdf)
    , m_dictionaryAllowance(pdf.size() * kScanPasses + kScanSlack)
    , m_stringAllowance(pdf.size() * kScanPasses + kScanSlack)
{
}

std::size_t PDFExtender::ScanLimit(std::size_t open, std::size_t allowance) const
{
    // Gives the end index of a scan: the allowance or the rest of the file, whichever is smaller.
    // The inner min keeps the subtraction from wrapping when open lies past the end, and a spent
    // allowance gives an empty window.
    return open + std::min(allowance, m_data.size() - std::min(open, m_data.size()));
}

void PDFExtender::Charge(std::size_t open, std::size_t end, std::size_t& allowance) const
{
    // A scan that found no end costs its whole window; otherwise the cost is the bytes read, so
    // 100 to 149 costs 50. The allowance must still hold the value used for the scan, because the
    // window is worked out again from it.
    const std::size_t used = (end == npos ? ScanLimit(open, allowance) : end + 1) - open;
    allowance -= std::min(used, allowance);
}

// Returns 0 for every failure, which callers take to mean that there is no table.
std::size_t PDFExtender::LocateXREF() const
{
    const std::string_view d = m_data;
    std::size_t eof = npos;
    // Allows up to two bytes behind the marker, enough for a line end of either one or two
    // characters.
    for (std::size_t back = 5; back <= 7 && eof == npos; ++back)
        if (d.size() >= back && d.compare(d.size() - back, 5, "%%EOF") == 0)
            eof = d.size() - back;
    if (eof == npos)
        return 0;
    // Steps back from the marker until the keyword fits. In "startxref\n1234\n%%EOF" it begins 15
    // bytes before the marker, and Number then trims the line ends around 1234.
    for (std::size_t back = 11; back <= 31 && back <= eof; ++back) {
        const std::size_t start = eof - back;
        if (d.compare(start, 9, "startxref") == 0) {
            const auto x = Number(d.substr(start + 9, eof - start - 9));
            return x && static_cast<std::size_t>(*x) < d.size() ? static_cast<std::size_t>(*x) : 0;
        }
    }
    return 0;
}

const std::map<long long, PDFObjectReference>& PDFExtender::TableOfContents()
{
    if (!m_contents) {
        // The map must exist before AddTOCEntries, which writes into it. If no table can be read
        // it stays empty, and later calls do not try again. References handed out here end when
        // AddXMLDataWithVendorID resets the table.
        m_contents.emplace();
        if (const std::size_t x = LocateXREF(); x > 0)
            AddTOCEntries(x, m_data.size(), 0);
    }
    return *m_contents;
}

void PDFExtender::AddTOCEntries(std::size_t offset, std::size_t end, int depth)
{
    const std::string_view d = m_data;
    end = std::min(end, d.size());
    if (depth > kMaxSections || offset >= end)
        return;
    // Older sections are read first so that entries of newer ones overwrite them: with a table at
    // 9000 and Prev 4000, an object listed in both keeps the offset from 9000. Prev must be
    // smaller than the current offset, which rules out loops and keeps offset - 1 from wrapping.
    if (const auto prev = TrailerNumber(TrailerBody(d, offset, end), "Prev");
        prev && *prev >= 0 && static_cast<std::size_t>(*prev) < offset)
        AddTOCEntries(static_cast<std::size_t>(*prev), offset - 1, depth + 1);
    std::vector<std::string_view> lines;
    std::string_view text = d.substr(offset, end - offset);
    // Lines are split at line feeds only; a carriage return left at the end is removed by the
    // trimming in Trim and Fields.
    for (std::size_t nl; (nl = text.find('\n')) != npos; text.remove_prefix(nl + 1))
        lines.push_back(text.substr(0, nl));
    lines.push_back(text);
    // What does not begin with the keyword, such as a cross-reference stream, adds no entries.
    if (lines.size() < 3 || Trim(lines[0]).substr(0, 4) != "xref")
        return;
    for (std::size_t i = 1; i < lines.size();) {
        if (Trim(lines[i]).substr(0, 7) == "trailer")
            break;
        // A heading gives the first number and the count: "0 3" is followed by the lines of
        // objects 0, 1 and 2. Anything else ends the table, keeping what was read.
        const std::vector<std::string_view> head = Fields(lines[i]);
        const auto first = head.size() == 2 ? Number(head[0]) : std::nullopt;
        const auto count = head.size() == 2 ? Number(head[1]) : std::nullopt;
        if (!first || !count)
            break;
        ++i;
        // The bound on the lines ends the loop when the stated count is larger than the file can
        // hold.
        for (long long k = 0; k < *count && i < lines.size(); ++k, ++i)
            (*m_contents)[*first + k] = PDFObjectReference(lines[i], *first + k);
    }
}

PDFDictionary PDFExtender::TrailerDictionary(std::size_t xref, std::size_t eof)
{
    TableOfContents();
    return DictionaryFromString(TrailerBody(m_data, xref, eof));
}

// The dictionary body of the object at offset: "obj" 1 to 20 bytes on, "<<" 1 to 5 bytes after
// it; the closing ">>" follows the body directly.
std::optional<std::string_view> PDFExtender::ObjectBody(std::size_t offset) const
{
    const std::string_view d = m_data;
    const std::size_t obj = Find(d, "obj", offset + 1, offset + 23);
    if (obj == npos || obj > offset + 20)
        return std::nullopt;
    const std::size_t open = Find(d, "<<", obj + 4, obj + 3 + 5 + 2);
    if (open == npos || open > obj + 3 + 5)
        return std::nullopt;
    // The scan sees only as much as the allowance permits, so once that is spent further objects
    // count as having no body.
    const std::size_t close = FindEndOfDictionary(d.substr(0, ScanLimit(open, m_dictionaryAllowance)), open);
    Charge(open, close, m_dictionaryAllowance);
    if (close == npos || close < open + 2)
        return std::nullopt;
    // The view lies inside m_data itself, which StreamData relies on to work out its position, and
    // it becomes invalid when the data is replaced.
    return d.substr(open + 2, close - open - 2);
}

std::optional<PDFExtractedObject> PDFExtender::ExtractObjectOfType(std::string_view type, std::size_t offset)
{
    const auto body = ObjectBody(offset);
    if (!body)
        return std::nullopt;
    PDFDictionary dictionary = DictionaryFromString(*body);
    if (!EntryIsName(dictionary, "Type", type))
        return std::nullopt;
    // The object number is not known at this point, so 0 is stored; the overload that walks the
    // table puts in the full reference.
    return PDFExtractedObject{std::string(*body), std::move(dictionary), PDFObjectReference(offset, 0)};
}

// Walks the table by ascending object number and returns the first match. Freed entries and
// offsets of 0 or beyond the file are passed over.
std::optional<PDFExtractedObject> PDFExtender::ExtractObjectOfType(std::string_view type)
{
    if (m_data.size() <= kMinimumPDF)
        return std::nullopt;
    for (const auto& [number, reference] : TableOfContents()) {
        if (reference.IsFreed() || reference.objectOffset == 0 || reference.objectOffset >= m_data.size())
            continue;
        if (auto found = ExtractObjectOfType(type, static_cast<std::size_t>(reference.objectOffset))) {
            found->objectReference = reference;
            return found;
        }
    }
    return std::nullopt;
}

// Points the catalog at object s as its metadata. With s = 40, "/Metadata 12 0 R" becomes
// "/Metadata 40 0 R"; without the key, the entry is appended together with a version. The object
// keeps its number, so the trailer's Root still leads to it.
std::string PDFExtender::MungeCatalog(const PDFExtractedObject& catalog, long long s)
{
    std::string body = catalog.objectData;
    if (const std::size_t at = body.find("/Metadata"); at != std::string::npos) {
        std::size_t p = at + 9;
        while (p < body.size() && !IsDigit(body[p]))
            ++p;
        std::size_t q = p;
        while (q < body.size() && IsDigit(body[q]))
            ++q;
        // The number is replaced only when white space follows it; otherwise the body goes through
        // unchanged.
        if (p < body.size() && q < body.size() && IsSpace(body[q]))
            body.replace(p, q - p, std::to_string(s));
    } else {
        body += "/Metadata " + std::to_string(s) + " 0 R /Version /1.4";
    }
    return std::to_string(catalog.objectReference.objectID) + " 0 obj\n<<" + body + " >>\nendobj\n";
}

std::optional<std::string> PDFExtender::ExtractMetadataStreamStartingAtOffset(std::size_t offset)
{
    const auto body = ObjectBody(offset);
    if (!body)
        return std::nullopt;
    const PDFDictionary dictionary = DictionaryFromString(*body);
    const PDFValue* length = Entry(dictionary, "Length");
    // Accepts both spellings of the type name, and requires a positive integer length that is
    // either given directly or resolved from a reference.
    if (!(EntryIsName(dictionary, "Type", "/Metadata") || EntryIsName(dictionary, "Type", "/MetaData")) ||
        !EntryIsName(dictionary, "Subtype", "/XML") || !length || length->kind != PDFValue::Kind::Integer ||
        length->integer <= 0)
        return std::nullopt;
    const auto data = StreamData(*body, length->integer);
    if (!data)
        return std::nullopt;
    // DataUncompressed hands back the stored bytes when they do not inflate, so a damaged stream
    // still yields a text here. ExtractCatalogMetadataStream returns none in that case.
    return EntryIsName(dictionary, "Filter", "/FlateDecode") ? DataUncompressed(*data) : std::string(*data);
}

std::optional<std::string_view> PDFExtender::StreamData(std::string_view body, long long length) const
{
    // The position is taken from the distance between the two pointers, so body must be a view
    // from ObjectBody on the current data and never a copy.
    const std::size_t close = static_cast<std::size_t>(body.data() - m_data.data()) + body.size();
    // The keyword may begin at most 4 bytes behind the closing brackets; the 6 is its own length.
    const std::size_t stream = Find(m_data, "stream", close + 2, close + 2 + 4 + 6);
    if (stream == npos || length <= 0)
        return std::nullopt;
    std::size_t start = stream + 6;
    if (start < m_data.size() && m_data[start] == '\n')
        ++start;
    // Compares with what is left instead of adding length to start, so a huge length cannot
    // overflow the sum.
    if (start > m_data.size() || static_cast<unsigned long long>(length) > m_data.size() - start)
        return std::nullopt;
    return std::string_view(m_data).substr(start, static_cast<std::size_t>(length));
}

// Follows the links from the trailer's Root to the catalog and on to its Metadata object, and does
// not check that object's type. Any missing link gives none.
std::optional<std::string> PDFExtender::ExtractCatalogMetadataStream()
{
    if (m_data.size() <= kMinimumPDF)
        return std::nullopt;
    const std::size_t x = LocateXREF();
    if (x == 0)
        return std::nullopt;
    // The object a reference names, when the table has it in use inside the file.
    const auto offsetOf = [this](const PDFValue* value) -> std::optional<std::size_t> {
        if (!value || value->kind != PDFValue::Kind::Reference || value->reference.IsFreed() ||
            value->reference.objectOffset == 0 || value->reference.objectOffset >= m_data.size())
            return std::nullopt;
        return static_cast<std::size_t>(value->reference.objectOffset);
    };
    // The dictionary is a temporary that lives to the end of this statement. The pointer from
    // Entry is therefore used up inside offsetOf, and only the offset is kept.
    const auto root = offsetOf(Entry(TrailerDictionary(x, m_data.size()), "Root"));
    const auto catalog = root ? ObjectBody(*root) : std::nullopt;
    if (!catalog)
        return std::nullopt;
    const auto metadata = offsetOf(Entry(DictionaryFromString(*catalog), "Metadata"));
    const auto body = metadata ? ObjectBody(*metadata) : std::nullopt;
    if (!body)
        return std::nullopt;
    const PDFDictionary dictionary = DictionaryFromString(*body);
    const PDFValue* length = Entry(dictionary, "Length");
    const auto data =
        length && length->kind == PDFValue::Kind::Integer ? StreamData(*body, length->integer) : std::nullopt;
    if (!data)
        return std::nullopt;
    // A filter may be written as a name or as an array holding one name. Without a filter the
    // bytes are returned as stored, and filters other than FlateDecode give none.
    const PDFValue* filter = Entry(dictionary, "Filter");
    if (filter && filter->kind == PDFValue::Kind::Array && filter->items.size() == 1)
        filter = &filter->items.front();
    if (!filter)
        return std::string(*data);
    return filter->IsName("/FlateDecode") ? InflatedPDFStream(*data) : std::nullopt;
}

// The catalog's own stream comes first, because a PDF may hold further metadata streams, for
// instance for its images. Only without it is the first matching object in the table taken.
std::optional<std::string> PDFExtender::FindMetadataText()
{
    if (auto text = ExtractCatalogMetadataStream())
        return text;
    return ExtractMetadataStream();
}

std::optional<std::string> PDFExtender::ExtractMetadataStream()
{
    if (m_data.size() <= kMinimumPDF)
        return std::nullopt;
    for (const auto& [number, reference] : TableOfContents()) {
        if (reference.IsFreed() || reference.objectOffset == 0 || reference.objectOffset >= m_data.size())
            continue;
        if (auto found = ExtractMetadataStreamStartingAtOffset(static_cast<std::size_t>(reference.objectOffset)))
            return found;
    }
    return std::nullopt;
}

// Works on a copy and assigns it at the very end, so each return of false leaves the PDF bytes as
// they were.
bool PDFExtender::AddXMLDataWithVendorID(std::string_view xml, std::string_view vendor)
{
    if (m_data.size() <= kMinimumPDF)
        return false;
    const std::size_t x = LocateXREF();
    if (x == 0)
        return false;
    const PDFDictionary trailer = TrailerDictionary(x, m_data.size());
    const PDFValue* size = Entry(trailer, "Size");
    const PDFValue* root = Entry(trailer, "Root");
    if (!size || size->kind != PDFValue::Kind::Integer || size->integer <= 0 || size->integer > kMaxObjectNumber ||
        !root || root->kind != PDFValue::Kind::Reference)
        return false;
    // Size is one more than the highest object number in use, so it is the first free number and
    // becomes that of the metadata object.
    const long long s = size->integer;
    const std::optional<PDFExtractedObject> catalog = ExtractObjectOfType("/Catalog");
    if (!catalog)
        return false;
    const std::string newCatalog = MungeCatalog(*catalog, s);
    const std::size_t c = static_cast<std::size_t>(catalog->objectReference.objectOffset);
    if (newCatalog.empty() || c == 0)
        return false;

    // Drops the table that startxref names and all behind it, since a complete new table is
    // written at the end.
    std::string data = m_data.substr(0, x);
    const std::size_t endobj = data.find("endobj\n", c + catalog->objectData.size());
    if (endobj == std::string::npos)
        return false;
    // Length of the old catalog object, from its first byte through the 7 characters of "endobj"
    // and its line end.
    const std::size_t k = endobj + 7 - c;
    std::map<long long, PDFObjectReference> contents = TableOfContents();
    // The cached offsets describe the old bytes, so they are dropped here and read again from the
    // new ones on the next use. The local copy carries on for the new table.
    m_contents.reset();

    const std::string z = DataCompressed(xml);
    // DataCompressed returns its input when it cannot start, so equal bytes mean that no
    // compression took place and the filter entry must be left out.
    const bool compressed = z.size() != xml.size() || z != xml;
    const std::string metadata = std::to_string(s) + " 0 obj\n<< /Subtype /XML /Type /Metadata /Length " +
        std::to_string(z.size()) + " /Vendor /" + std::string(vendor) +
        (compressed ? " /Filter /FlateDecode >>" : " >>") + "\nstream\n" + z + "\nendstream\nendobj\n";
    const std::string inserted = newCatalog + metadata;
    data.replace(c, k, inserted);
    // With the catalog at 200, an old length of 100 and 700 bytes inserted, all objects beyond 200
    // move by 600.
    PDFObjectReference::OffsetArrayOfReferences(
        contents, static_cast<long long>(inserted.size()) - static_cast<long long>(k), catalog->objectReference);
    // Added only after the shift. Its offset is already the final one and lies behind the catalog,
    // so the call above would have moved it as well.
    contents[s] = PDFObjectReference(c + newCatalog.size(), s);

    // Taken before the table is appended, since startxref must name the first byte of "xref".
    const std::size_t xrefAt = data.size();
    data += "xref\n" + PDFObjectReference::GenerateTableOfContentsFromArrayOfReferences(contents);
    // Size grows by one for the added object. No Prev is written, because the new table holds the
    // entries of all the sections that were read.
    data += "trailer\n<< /Size " + std::to_string(s + 1) + " /Root " + root->reference.StringValue();
    const PDFValue* info = Entry(trailer, "Info");
    if (info && info->kind == PDFValue::Kind::Reference)
        data += " /Info " + info->reference.StringValue() + "  >>";
    else
        data += " /Vendor /" + std::string(vendor) + " >>";
    // Ends directly at the marker, which LocateXREF accepts, so an extended file can be read and
    // extended again.
    data += "\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF";
    m_data = std::move(data);
    return true;
}

// ---- free functions ----

std::string DataUncompressed(std::string_view data)
{
    // Falls back to the input when it is not a complete zlib stream, so the caller cannot tell the
    // two cases apart.
    std::optional<std::string> out = InflatedPDFStream(data);
    return out ? std::move(*out) : std::string(data);
}

namespace {

std::optional<std::string> InflatedPDFStream(std::string_view data)
{
    // Zeroing leaves the allocator fields null, which makes zlib use its own.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    std::string out;
    // Only a first guess at the size, capped so that a large input does not reserve more than may
    // be returned.
    out.reserve(std::min<std::size_t>(data.size() * 4, kMaxInflatedMetadata));
    char block[kBlock];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    // Each round adds at most one block to the output. The loop ends when zlib reports the end of
    // the stream or any error.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(block, sizeof block - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
        // A few kilobytes of a foreign file can inflate to gigabytes: such a stream is no
        // drawing of ours.
        if (out.size() > kMaxInflatedMetadata) {
            status = Z_DATA_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    // Data that stops short of its end mark gives none, not the part inflated so far.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

}  // namespace

std::string DataCompressed(std::string_view data)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::string(data);
    std::string out;
    char block[kBlock];
    std::size_t fed = 0;
    int flush = Z_NO_FLUSH;
    do {
        // Input goes in by blocks: 40000 bytes are fed as 16384, 16384 and 7232.
        const std::size_t chunk = std::min<std::size_t>(kBlock, data.size() - fed);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
        stream.avail_in = static_cast<uInt>(chunk);
        fed += chunk;
        // The last piece must carry Z_FINISH so that zlib writes out the end of the stream. Empty
        // input reaches this in the first round and still gives a valid stream.
        flush = fed == data.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(block);
            stream.avail_out = sizeof block;
            deflate(&stream, flush);
            out.append(block, sizeof block - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

std::string ExtendPDFWithXMLData(std::string_view pdf, std::string_view xml, std::string_view vendor)
{
    PDFExtender extender(pdf);
    // The result is not needed: after a failure the extender still holds the original bytes, and
    // these are returned.
    extender.AddXMLDataWithVendorID(xml, vendor);
    return extender.ExtendedPDF();
}

std::optional<std::string> FindExtendedPDFXMLData(std::string_view pdf)
{
    // Only what opens as a PDF document is searched.
    compat::CGPDFDocumentRef document = compat::CGPDFDocumentCreateWithData(pdf);
    if (document == nullptr)
        return std::nullopt;
    // The document was made only to test that the bytes open, so it is released at once and the
    // search works on the bytes.
    compat::CGPDFDocumentRelease(document);
    return PDFExtender(pdf).FindMetadataText();
}

bool StringAppearsToBeZVXML(std::string_view text)
{
    // The declaration must be the very first thing in the text; leading white space or a byte
    // order mark fails the test.
    if (text.empty() || text.substr(0, 5) != "<?xml")
        return false;
    const std::size_t at = text.find(ZVXMLDocTypeStart());
    // The document type must begin within the first 256 bytes, so a mention further down in some
    // other XML does not count.
    return at != npos && at < 256;
}
