#include "PDFExtender.h"

#include "ZVXMLNames.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

const char* const kPDFVendorID = "org.tolvarine.zelvane.12";

namespace {

constexpr std::size_t kMinimumPDF = 100;
// Sections chained by "Prev" are followed no deeper than this, so a looping chain ends.
constexpr int kMaxSections = 64;
// More inflated metadata than this is not read.
constexpr std::size_t kMaxInflatedMetadata = std::size_t{1} << 26;

struct Reference {
    std::uint64_t offset = 0;
    std::uint32_t generation = 0;
    char state = 'f';
};
using Contents = std::map<long long, Reference>;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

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

std::optional<long long> Number(std::string_view s)
{
    s = Trim(s);
    if (s.empty() || s.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::size_t Find(std::string_view data, std::string_view what, std::size_t from, std::size_t end)
{
    end = std::min(end, data.size());
    if (from >= end)
        return std::string_view::npos;
    const std::size_t at = data.substr(0, end).find(what, from);
    return at;
}

// The offset of the last cross-reference section; 0 when the file's end is not as expected.
long long LocateXREF(std::string_view d)
{
    std::size_t eof = std::string_view::npos;
    for (std::size_t back = 5; back <= 7 && eof == std::string_view::npos; ++back)
        if (d.size() >= back && d.compare(d.size() - back, 5, "%%EOF") == 0)
            eof = d.size() - back;
    if (eof == std::string_view::npos)
        return 0;
    for (std::size_t back = 11; back <= 31; ++back) {
        if (eof < back)
            break;
        const std::size_t start = eof - back;
        if (d.compare(start, 9, "startxref") == 0)
            return Number(d.substr(start + 9, eof - start - 9)).value_or(0);
    }
    return 0;
}

// The trailer body of the section between offset and end: what lies between its first "<<"
// and its last ">>".
std::string_view TrailerBody(std::string_view d, std::size_t offset, std::size_t end)
{
    const std::size_t trailer = Find(d, "trailer", offset, end);
    if (trailer == std::string_view::npos)
        return {};
    const std::size_t open = Find(d, "<<", trailer, end);
    if (open == std::string_view::npos)
        return {};
    const std::string_view rest = d.substr(0, std::min(end, d.size()));
    const std::size_t close = rest.rfind(">>");
    if (close == std::string_view::npos || close < open + 2)
        return {};
    return d.substr(open + 2, close - open - 2);
}

// A whole-number entry of a trailer: the piece after the key, digits only.
std::optional<long long> TrailerNumber(std::string_view body, std::string_view key)
{
    const std::string slashed = "/" + std::string(key);
    for (std::size_t at = body.find(slashed); at != std::string_view::npos; at = body.find(slashed, at + 1)) {
        const std::size_t after = at + slashed.size();
        if (after < body.size() && !IsSpace(body[after]))
            continue;
        std::size_t p = after;
        while (p < body.size() && IsSpace(body[p]))
            ++p;
        std::size_t q = p;
        while (q < body.size() && std::isdigit(static_cast<unsigned char>(body[q])))
            ++q;
        return Number(body.substr(p, q - p));
    }
    return std::nullopt;
}

// An indirect reference entry of a trailer ("1 0 R"), as written.
std::optional<std::string> TrailerReference(std::string_view body, std::string_view key)
{
    const std::string slashed = "/" + std::string(key);
    const std::size_t at = body.find(slashed);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> fields = Fields(body.substr(at + slashed.size(), 40));
    if (fields.size() < 3 || !Number(fields[0]) || !Number(fields[1]) || fields[2].substr(0, 1) != "R")
        return std::nullopt;
    return std::to_string(*Number(fields[0])) + " " + std::to_string(*Number(fields[1])) + " R";
}

void AddSection(std::string_view d, std::size_t offset, std::size_t end, Contents& contents, int depth)
{
    if (depth > kMaxSections || offset >= d.size() || offset >= end)
        return;
    if (const auto prev = TrailerNumber(TrailerBody(d, offset, end), "Prev");
        prev && *prev >= 0 && static_cast<std::size_t>(*prev) < offset)
        AddSection(d, static_cast<std::size_t>(*prev), offset - 1, contents, depth + 1);
    std::vector<std::string_view> lines;
    std::string_view text = d.substr(offset, std::min(end, d.size()) - offset);
    for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos; text.remove_prefix(nl + 1))
        lines.push_back(text.substr(0, nl));
    lines.push_back(text);
    if (lines.size() < 3 || Trim(lines[0]).substr(0, 4) != "xref")
        return;
    for (std::size_t i = 1; i < lines.size();) {
        if (Trim(lines[i]).substr(0, 7) == "trailer")
            break;
        const std::vector<std::string_view> head = Fields(lines[i]);
        const auto first = head.size() == 2 ? Number(head[0]) : std::nullopt;
        const auto count = head.size() == 2 ? Number(head[1]) : std::nullopt;
        if (!first || !count)
            break;
        ++i;
        for (long long k = 0; k < *count && i < lines.size(); ++k, ++i) {
            const std::vector<std::string_view> entry = Fields(lines[i]);
            Reference ref;
            if (entry.size() == 3 && Number(entry[0]) && Number(entry[1])) {
                ref.offset = static_cast<std::uint64_t>(*Number(entry[0]));
                ref.generation = static_cast<std::uint32_t>(*Number(entry[1]));
                ref.state = entry[2].front();
            }
            contents[*first + k] = ref;
        }
    }
}

// The end of a parenthesised string starting at open: the index of its closing parenthesis.
std::size_t EndOfString(std::string_view s, std::size_t open)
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
    return std::string_view::npos;
}

// The index just past the bracket that closes the one at open ('[' or '<' of "<<").
std::size_t EndOfNested(std::string_view s, std::size_t open, char up, char down)
{
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(') {
            i = EndOfString(s, i);
            if (i == std::string_view::npos)
                return i;
        } else if (s[i] == up) {
            ++depth;
        } else if (s[i] == down && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The value of a top-level key of a dictionary body: a name with its slash, else the text up to
// the next delimiter (a number, or the first field of a reference).
std::string ValueOf(std::string_view body, std::string_view wanted)
{
    const auto token = [&body](std::size_t from) {
        std::size_t e = from;
        while (e < body.size() && !IsSpace(body[e]) &&
               std::string_view("/<>[]()").find(body[e]) == std::string_view::npos)
            ++e;
        return e;
    };
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '(') {
            const std::size_t end = EndOfString(body, i);
            i = end == std::string_view::npos ? body.size() : end + 1;
        } else if (c == '<' || c == '[') {
            const std::size_t end = EndOfNested(body, i, c, c == '<' ? '>' : ']');
            i = end == std::string_view::npos ? body.size() : end;
        } else if (c == '/') {
            const std::size_t k = token(i + 1);
            const std::string_view key = body.substr(i + 1, k - i - 1);
            std::size_t v = k;
            while (v < body.size() && IsSpace(body[v]))
                ++v;
            if (key == wanted && v < body.size()) {
                // A name ends at white space, a line end included: the catalog we write has
                // its type name at the end of a line.
                const bool name = body[v] == '/';
                return std::string(body.substr(v, token(name ? v + 1 : v) - v));
            }
            i = k;
        } else {
            ++i;
        }
    }
    return {};
}

std::string TypeOf(std::string_view body) { return ValueOf(body, "Type"); }

struct FoundObject {
    long long number = 0;
    std::size_t offset = 0;
    std::string body;
};

// The dictionary body of the object at offset: "obj" 1 to 20 bytes on, "<<" 1 to 5 bytes after.
// The closing ">>" follows the body directly.
std::optional<std::string_view> ObjectBody(std::string_view d, std::size_t offset)
{
    const std::size_t obj = Find(d, "obj", offset + 1, offset + 23);
    if (obj == std::string_view::npos || obj > offset + 20)
        return std::nullopt;
    const std::size_t open = Find(d, "<<", obj + 4, obj + 3 + 5 + 2);
    if (open == std::string_view::npos || open > obj + 3 + 5)
        return std::nullopt;
    const std::size_t end = EndOfNested(d, open, '<', '>');
    if (end == std::string_view::npos || end < open + 4)
        return std::nullopt;
    return d.substr(open + 2, end - 2 - (open + 2));
}

std::optional<FoundObject> FindCatalog(std::string_view d, const Contents& contents)
{
    for (const auto& [number, ref] : contents) {
        if (ref.state != 'n' || ref.offset == 0 || ref.offset >= d.size())
            continue;
        const auto body = ObjectBody(d, static_cast<std::size_t>(ref.offset));
        if (body && TypeOf(*body) == "/Catalog")
            return FoundObject{number, static_cast<std::size_t>(ref.offset), std::string(*body)};
    }
    return std::nullopt;
}

// The catalog's body referring to the metadata object s.
std::string MungeCatalog(const FoundObject& catalog, long long s)
{
    std::string body = catalog.body;
    if (const std::size_t at = body.find("/Metadata"); at != std::string::npos) {
        std::size_t p = at + 9;
        while (p < body.size() && !std::isdigit(static_cast<unsigned char>(body[p])))
            ++p;
        std::size_t q = p;
        while (q < body.size() && std::isdigit(static_cast<unsigned char>(body[q])))
            ++q;
        if (p < body.size() && q < body.size() && IsSpace(body[q]))
            body.replace(p, q - p, std::to_string(s));
    } else {
        body += "/Metadata " + std::to_string(s) + " 0 R /Version /1.4";
    }
    return std::to_string(catalog.number) + " 0 obj\n<<" + body + " >>\nendobj\n";
}

std::string EntryLine(const Reference& ref)
{
    char line[32];
    std::snprintf(line, sizeof line, "%010llu %05u %c \n", static_cast<unsigned long long>(ref.offset % 10000000000ULL),
                  static_cast<unsigned>(ref.generation % 100000), ref.state);
    return line;
}

// zlib's inflation; the input itself when it does not inflate to its end.
std::string DataUncompressed(std::string_view data)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::string(data);
    std::string out;
    out.reserve(std::min<std::size_t>(data.size() * 4, kMaxInflatedMetadata));
    char block[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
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
    return status == Z_STREAM_END ? out : std::string(data);
}

}  // namespace

std::optional<std::string> FindExtendedPDFXMLData(std::string_view pdf)
{
    if (pdf.size() <= kMinimumPDF)
        return std::nullopt;
    const long long x = LocateXREF(pdf);
    if (x <= 0 || static_cast<std::size_t>(x) >= pdf.size())
        return std::nullopt;
    Contents contents;
    AddSection(pdf, static_cast<std::size_t>(x), pdf.size(), contents, 0);
    for (const auto& [number, ref] : contents) {
        if (ref.state != 'n' || ref.offset == 0 || ref.offset >= pdf.size())
            continue;
        const auto body = ObjectBody(pdf, static_cast<std::size_t>(ref.offset));
        if (!body)
            continue;
        const std::string type = TypeOf(*body);
        const auto length = Number(ValueOf(*body, "Length"));
        if ((type != "/Metadata" && type != "/MetaData") || ValueOf(*body, "Subtype") != "/XML" || !length ||
            *length <= 0)
            continue;
        const std::size_t close = static_cast<std::size_t>(body->data() - pdf.data()) + body->size();
        const std::size_t stream = Find(pdf, "stream", close + 2, close + 2 + 4 + 6);
        if (stream == std::string_view::npos)
            continue;
        std::size_t start = stream + 6;
        if (start < pdf.size() && pdf[start] == '\n')
            ++start;
        if (start > pdf.size() || static_cast<unsigned long long>(*length) > pdf.size() - start)
            continue;
        const std::string_view data = pdf.substr(start, static_cast<std::size_t>(*length));
        return ValueOf(*body, "Filter") == "/FlateDecode" ? DataUncompressed(data) : std::string(data);
    }
    return std::nullopt;
}

bool StringAppearsToBeZVXML(std::string_view text)
{
    if (text.empty() || text.substr(0, 5) != "<?xml")
        return false;
    const std::size_t at = text.find(ZVXMLDocTypeStart());
    return at != std::string_view::npos && at < 256;
}

std::string DataCompressed(std::string_view data)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::string(data);
    std::string out;
    char block[16384];
    std::size_t fed = 0;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t chunk = std::min<std::size_t>(16384, data.size() - fed);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
        stream.avail_in = static_cast<uInt>(chunk);
        fed += chunk;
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
    const std::string unchanged(pdf);
    if (pdf.size() <= kMinimumPDF)
        return unchanged;
    const long long x = LocateXREF(pdf);
    if (x <= 0 || static_cast<std::size_t>(x) >= pdf.size())
        return unchanged;
    const std::size_t xref = static_cast<std::size_t>(x);
    const std::string_view trailer = TrailerBody(pdf, xref, pdf.size());
    const long long s = TrailerNumber(trailer, "Size").value_or(0);
    const std::optional<std::string> root = TrailerReference(trailer, "Root");
    if (s <= 0 || !root)
        return unchanged;
    Contents contents;
    AddSection(pdf, xref, pdf.size(), contents, 0);
    const std::optional<FoundObject> catalog = FindCatalog(pdf, contents);
    if (!catalog || catalog->offset == 0)
        return unchanged;
    const std::string newCatalog = MungeCatalog(*catalog, s);

    std::string data(pdf.substr(0, xref));
    const std::size_t c = catalog->offset;
    const std::size_t endobj = data.find("endobj\n", c + catalog->body.size());
    if (endobj == std::string::npos)
        return unchanged;
    const std::size_t k = endobj + 7 - c;

    const std::string z = DataCompressed(xml);
    const bool compressed = z.size() != xml.size() || z != xml;
    std::string metadata = std::to_string(s) + " 0 obj\n<< /Subtype /XML /Type /Metadata /Length " +
        std::to_string(z.size()) + " /Vendor /" + std::string(vendor) +
        (compressed ? " /Filter /FlateDecode >>" : " >>") + "\nstream\n" + z + "\nendstream\nendobj\n";
    const std::string inserted = newCatalog + metadata;
    data.replace(c, k, inserted);
    const long long delta = static_cast<long long>(inserted.size()) - static_cast<long long>(k);
    for (auto& [number, ref] : contents)
        if (ref.offset > c)
            ref.offset = static_cast<std::uint64_t>(static_cast<long long>(ref.offset) + delta);
    contents[s] = Reference{c + newCatalog.size(), 0, 'n'};

    const std::size_t xrefAt = data.size();
    data += "xref\n";
    for (auto it = contents.begin(); it != contents.end();) {
        auto run = it;
        long long count = 0;
        while (run != contents.end() && run->first == it->first + count) {
            ++run;
            ++count;
        }
        data += std::to_string(it->first) + " " + std::to_string(count) + "\n";
        for (; it != run; ++it)
            data += EntryLine(it->second);
    }
    data += "trailer\n<< /Size " + std::to_string(s + 1) + " /Root " + *root;
    if (const std::optional<std::string> info = TrailerReference(trailer, "Info"))
        data += " /Info " + *info + "  >>";
    else
        data += " /Vendor /" + std::string(vendor) + " >>";
    data += "\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF";
    return data;
}
