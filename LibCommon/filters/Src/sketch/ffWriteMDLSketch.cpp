// Writing sketch records: framing, value encoders, the payload of every record class and the
// edit-text payload in all three forms.
//
// Every record the writer emits reads back as the same record: binary payloads stay within the
// 16-bit length word, counts within their fields, and no text payload holds a "$", which would
// start a record of its own.
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "ZVXTextEOL.h"
#include "compatFontNumbers.h"
#include "ffMDLSketch.h"

namespace {

// Puts the writer's pad between values but not before the first, which is found by comparing the
// address of the element with the start of the list. The pad is a space in the text form and empty
// in both binary forms, so there this is plain concatenation and one call serves all three.
std::string Join(const MDLSketchWriter& writer, std::initializer_list<std::string> values)
{
    std::string out;
    for (const std::string& value : values) {
        if (&value != values.begin())
            out += writer.Pad();
        out += value;
    }
    return out;
}

// Cuts toward zero, so 9.9 gives 9 and -9.9 gives -9. A double outside the int range, or NaN, has
// no defined conversion to int, hence the NaN test and the clamp before the cast.
int TruncatedInt(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Fills the digits from the right, taking four bits at a time, so 163 becomes "00A3". Bits above
// the lowest sixteen are dropped; the caller passes a value already reduced to 0..0x0FFF.
std::string Hex4(int v)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i, v >>= 4)
        text[static_cast<std::size_t>(i)] = digits[v & 15];
    return text;
}

// Tests a fixed ASCII set, so the result depends neither on the locale nor on the sign of char.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The text writer's names of byte values, as the text reader takes them back.
std::string ByteName(MDLSketchID id, int value, bool& named)
{
    // Assumed true up front; the default branch resets it. The caller needs the flag because it
    // must write a number for ids that have no names.
    named = true;
    switch (id) {
    case kSketch_Bond_type: {
        static const char* const names[] = {"single",  "double",   "triple",   "aromatic",
                                            "sgl/dbl", "sgl/arom", "dbl/arom", "any"};
        return value >= 1 && value <= 8 ? names[value - 1] : "single";
    }
    // Values outside the listed ones fall back to "either" here and in the two cases below, so an
    // unexpected value still yields a word from the list.
    case kSketch_Bond_stereo_type:
        return value == 1 ? "up" : value == 3 ? "dbleither" : value == 6 ? "down" : "either";
    case kSketch_Bond_topo:
        return value == 0 ? "chain" : value == 1 ? "arom" : value == 2 ? "ring" : "either";
    // The same words carry other numbers than in the case above: "ring" is 2 there and 1 here,
    // "chain" is 0 there and 2 here. The two cases can't share a table.
    case kSketch_Bond_qtopo:
        return value == 1 ? "ring" : value == 2 ? "chain" : "either";
    case kSketch_Bond_rxncenter:
        // 12 (made or broken and changed) has no name of its own; the nearest is 13's.
        switch (value) {
        case 2:
            return "nochange";
        case 4:
            return "make/break";
        case 8:
            return "change";
        case 12:
        case 13:
            return "make/break&change";
        case 15:
            return "notcenter";
        default:
            return "center";
        }
    case kSketch_Pen_style_token: {
        static const char* const names[] = {"SOLID", "DASH", "DOT", "DASH_DOT"};
        return value >= 1 && value <= 4 ? names[value - 1] : "SOLID";
    }
    default:
        named = false;
        return {};
    }
}

}  // namespace

// ------------------------------------------------------------------------------ encoders

MDLSketchWriter::MDLSketchWriter(MDLSketchFormat format, std::string eol)
    : mFormat(format)
    , mPad(format == kMDLSketchTGF ? " " : "")
    , mEOL(std::move(eol))
{
}

// The remainder keeps the sign of v, so -5 is written as "-5" in the text form, while the mask
// turns it into the byte 0xFB in the binary forms. 300 becomes 44 in both.
std::string MDLSketchWriter::WriteByte(int v) const
{
    const int r = v % 256;
    if (IsText())
        return std::to_string(r);
    return std::string(1, static_cast<char>(r & 0xFF));
}

// Text keeps a negative remainder as it is. The binary forms first lift it into 0..65535, so -1
// becomes FF FF and 258 becomes 01 02 in big-endian or 02 01 in little-endian order.
std::string MDLSketchWriter::WriteWord(int v) const
{
    int r = v % 65536;
    if (IsText())
        return std::to_string(r);
    if (r < 0)
        r += 65536;
    const char high = static_cast<char>(r >> 8);
    const char low = static_cast<char>(r & 0xFF);
    return mFormat == kMDLSketchBigEndian ? std::string{high, low} : std::string{low, high};
}

std::string MDLSketchWriter::WriteString(std::string s) const
{
    // The binary form is a length byte followed by the bytes, which is why a string is cut at 255
    // characters.
    if (!IsText()) {
        const std::size_t n = std::min<std::size_t>(s.size(), 255);
        return static_cast<char>(n) + s.substr(0, n);
    }
    // The text form has no escapes: a "$" would start a record, a quote end the string, a
    // backslash after a backslash vanish and one before the closing quote hide it.
    std::string out = "\"";
    // The backslash test looks at what was already written, not at the source. Of three
    // backslashes in mid-string the first stays, the second becomes "?" and the third stays, since
    // it now follows a "?". The opening quote guarantees that out.back() has a character to
    // return.
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '$' || c == '"')
            c = '?';
        else if (c == '\\' && (out.back() == '\\' || i + 1 == s.size()))
            c = '?';
        out += c;
    }
    out += '"';
    return out;
}

std::string MDLSketchWriter::WriteFloat(double d) const
{
    // NaN becomes 0, and infinities or values too large for a float become the largest float of
    // the same sign. After this the narrowing cast below is in range, and the fixed notation has
    // at most 39 digits before the point, which the buffer holds easily.
    if (std::isnan(d))
        d = 0;
    else if (std::fabs(d) > FLT_MAX)
        d = std::copysign(static_cast<double>(FLT_MAX), d);
    if (IsText()) {
        char buffer[400];
        // to_chars ignores the locale, so the decimal separator is a point everywhere: 1.5 is
        // written as "1.50000".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, 5);
        return std::string(buffer, result.ptr);
    }
    const auto pattern = std::bit_cast<std::uint32_t>(static_cast<float>(d));
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // The shift picks the byte for position i. 1.0 has the pattern 3F800000, written as 3F 80
        // 00 00 in big-endian and as 00 00 80 3F in little-endian order.
        const int shift = mFormat == kMDLSketchBigEndian ? 24 - 8 * i : 8 * i;
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((pattern >> shift) & 0xFF);
    }
    return bytes;
}

// ------------------------------------------------------------------------------ framing

std::string MDLSketchObj::Frame(const MDLSketchWriter& writer, const std::string& payload) const
{
    std::string out;
    if (writer.IsText()) {
        // An object record gets a line end of its own in addition to the one its parent writes
        // before it, which leaves a blank line ahead of each object.
        if (id == kSketch_Obj)
            out += writer.EOL();
        out += MDLSketchObjectIDTranslator::SketchName(id);
        out += writer.Pad();
        out += payload;
        for (const auto& sub : subObjs) {
            out += writer.EOL();
            out += sub->Write(writer);
        }
        return out;
    }
    // Ids up to 254 take one byte. Larger ones take the byte FF and then the id less 254, so 255
    // is written as FF 01 and 300 as FF 2E.
    if (id >= 0 && id <= 254) {
        out += writer.WriteByte(id);
    } else {
        out += '\xFF';
        out += writer.WriteByte(id - 254);
    }
    // The classes cut their values to fit; this only guards the framing of the rest.
    const std::size_t length = std::min(payload.size(), kMDLSketchMaxPayload);
    // The length word counts itself, so a payload of 4 bytes is announced as 6. Sub-records follow
    // the payload and are not part of this length; each carries its own.
    out += writer.WriteWord(static_cast<int>(length) + 2);
    out.append(payload, 0, length);
    for (const auto& sub : subObjs)
        out += sub->Write(writer);
    return out;
}

// The base class has no data, so its record is just the id and the frame, with any sub-records
// after it.
std::string MDLSketchObj::Write(const MDLSketchWriter& writer) const { return Frame(writer, {}); }

// Writes the top-level records in list order. In the text form the line end comes before a record
// rather than after it, so the output starts with one, and the closing record of the file gets an
// additional one.
std::string MDLSketchFile::str(MDLSketchFormat format, EOLIndex eol) const
{
    const MDLSketchWriter writer(format, EOLText(eol));
    std::string out;
    for (const auto& record : subObjs) {
        if (writer.IsText()) {
            if (record->id == kSketch_EndSketch)
                out += writer.EOL();
            out += writer.EOL();
        }
        out += record->Write(writer);
    }
    return out;
}

// ---------------------------------------------------------------------- record payloads

std::string MDLSketchByte::Write(const MDLSketchWriter& writer) const
{
    // Names exist in the text form alone; ids without names fall through to the number, as do both
    // binary forms.
    if (writer.IsText()) {
        bool named = false;
        std::string name = ByteName(id, value, named);
        if (named)
            return Frame(writer, name);
    }
    return Frame(writer, writer.WriteByte(value));
}

std::string MDLSketchByteQuint::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer,
                 Join(writer,
                      {writer.WriteByte(values[0]), writer.WriteByte(values[1]), writer.WriteByte(values[2]),
                       writer.WriteByte(values[3]), writer.WriteByte(values[4])}));
}

std::string MDLSketchWord::Write(const MDLSketchWriter& writer) const
{
    // A type whose last three digits are 275 carries a second number in its thousands and is
    // written as three words in all forms: 3275 becomes 275, 1, 3 and a plain 275 becomes 275, 1,
    // 0.
    if (id == kSketch_Atom_type && value % 1000 == 275)
        return Frame(writer,
                     Join(writer, {writer.WriteWord(275), writer.WriteWord(1), writer.WriteWord(value / 1000)}));
    if (id == kSketch_Atom_dispflags && writer.IsText()) {
        // The reader takes four characters that begin with "0" as hexadecimal digits, anything
        // else as a decimal number.
        const int reduced = (value % 65536 + 65536) % 65536;
        // Up to 0x0FFF the four hexadecimal digits begin with "0", as the reader requires. 0x1000
        // would come out as "1000" and be read back as decimal one thousand, so from there on the
        // number is written in decimal, as 4096.
        if (reduced <= 0x0FFF)
            return Frame(writer, Hex4(reduced));
    }
    return Frame(writer, writer.WriteWord(value));
}

std::string MDLSketchWordPair::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer, Join(writer, {writer.WriteWord(value1), writer.WriteWord(value2)}));
}

std::string MDLSketchCountedWords::Write(const MDLSketchWriter& writer) const
{
    // The count is one byte, so values beyond the 255th are dropped. The same n drives the count
    // and the loop, which keeps the two in agreement.
    const std::size_t n = std::min<std::size_t>(values.size(), 255);
    std::string payload = writer.WriteByte(static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
        payload += writer.Pad() + writer.WriteWord(values[i]);
    return Frame(writer, payload);
}

std::string MDLSketchWords::Write(const MDLSketchWriter& writer) const
{
    // No count is written. The binary limit is in whole words, so that the cut in Frame never
    // splits a word; text has no length field and needs no limit.
    const std::size_t n = writer.IsText() ? values.size() : std::min(values.size(), kMDLSketchMaxPayload / 2);
    std::string payload;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            payload += writer.Pad();
        payload += writer.WriteWord(values[i]);
    }
    return Frame(writer, payload);
}

std::string MDLSketchString::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer, writer.WriteString(text));
}

std::string MDLSketchPtr::Write(const MDLSketchWriter& writer) const
{
    // Binary data goes out byte for byte, cut to the payload limit, with neither a length nor a
    // terminator of its own.
    if (!writer.IsText())
        return Frame(writer, data.substr(0, kMDLSketchMaxPayload));
    // Raw text, without a "$"; quoted where the reader would trim or unquote it.
    std::string text = data;
    std::replace(text.begin(), text.end(), '$', '?');
    // Text that already has a quote at both ends gets a second pair, so that the reader removes
    // the outer pair and leaves the original one. The test for empty text comes first because
    // front() and back() need a character.
    const bool needsQuotes = !text.empty() &&
        (IsAsciiSpace(text.front()) || IsAsciiSpace(text.back()) ||
         (text.size() >= 2 && text.front() == '"' && text.back() == '"'));
    return Frame(writer, needsQuotes ? '"' + text + '"' : text);
}

std::string MDLSketchFont::Write(const MDLSketchWriter& writer) const
{
    // The size is stored as a floating value but written as a whole word, cut toward zero: 9.5
    // becomes 9.
    return Frame(
        writer,
        Join(writer, {writer.WriteString(name), writer.WriteWord(TruncatedInt(size)), writer.WriteByte(style)}));
}

std::string MDLSketchColor::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer, Join(writer, {writer.WriteByte(red), writer.WriteByte(green), writer.WriteByte(blue)}));
}

std::string MDLSketchRect::Write(const MDLSketchWriter& writer) const
{
    return Frame(
        writer,
        Join(writer,
             {writer.WriteWord(left), writer.WriteWord(top), writer.WriteWord(right), writer.WriteWord(bottom)}));
}

// x comes before y in all three forms here, unlike the points of MDLSketchCountedPoints.
std::string MDLSketchPoint::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer, Join(writer, {writer.WriteWord(x), writer.WriteWord(y)}));
}

std::string MDLSketchPointPair::Write(const MDLSketchWriter& writer) const
{
    return Frame(
        writer, Join(writer, {writer.WriteWord(x1), writer.WriteWord(y1), writer.WriteWord(x2), writer.WriteWord(y2)}));
}

std::string MDLSketchPointQuad::Write(const MDLSketchWriter& writer) const
{
    // The coordinates keep the order of the array and no count is written, as their number is
    // fixed by the type.
    std::string payload;
    for (std::size_t i = 0; i < coords.size(); ++i) {
        if (i > 0)
            payload += writer.Pad();
        payload += writer.WriteWord(coords[i]);
    }
    return Frame(writer, payload);
}

std::string MDLSketchCountedPoints::Write(const MDLSketchWriter& writer) const
{
    // The count is a signed word; a binary record also has to hold its own length word.
    const std::size_t limit = writer.IsText() ? 32767 : (kMDLSketchMaxPayload - 4) / 4;
    // Points are stored as x, y pairs in one flat list; an odd value at the end belongs to no pair
    // and is left out.
    const std::size_t n = std::min(points.size() / 2, limit);
    std::string payload = writer.WriteWord(static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const int x = points[2 * i];
        const int y = points[2 * i + 1];
        // The big-endian form stores the vertical coordinate first. The point (10, 20) is written
        // as 20, 10 there and as 10, 20 in the other two forms.
        const bool yFirst = writer.Format() == kMDLSketchBigEndian;
        payload += writer.Pad() + writer.WriteWord(yFirst ? y : x);
        payload += writer.Pad() + writer.WriteWord(yFirst ? x : y);
    }
    // The length is taken before the word is put in front, so it covers the count and the points
    // but not itself: three points give 2 + 12 = 14. The text form has no such word.
    if (!writer.IsText())
        payload = writer.WriteWord(static_cast<int>(payload.size())) + payload;
    return Frame(writer, payload);
}

std::string MDLSketchCountedPointPairs::Write(const MDLSketchWriter& writer) const
{
    // A segment is four words, so nine stored values give two segments and the ninth is dropped.
    // The count byte limits the list to 255 segments, about 2 KB in binary, so no further size
    // check is needed.
    const std::size_t n = std::min<std::size_t>(segments.size() / 4, 255);
    std::string payload = writer.WriteByte(static_cast<int>(n));
    for (std::size_t i = 0; i < 4 * n; ++i)
        payload += writer.Pad() + writer.WriteWord(segments[i]);
    return Frame(writer, payload);
}

std::string MDLSketchFloat::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer, writer.WriteFloat(value));
}

std::string MDLSketchFloatPair::Write(const MDLSketchWriter& writer) const
{
    return Frame(writer, Join(writer, {writer.WriteFloat(x), writer.WriteFloat(y)}));
}

std::string MDLSketchFloatTriple::Write(const MDLSketchWriter& writer) const
{
    return Frame(
        writer,
        Join(writer, {writer.WriteFloat(values[0]), writer.WriteFloat(values[1]), writer.WriteFloat(values[2])}));
}

std::string MDLSketchArrowSize::Write(const MDLSketchWriter& writer) const
{
    // The first two values are words and the last two are bytes, although they share one array;
    // the binary payload is 6 bytes.
    return Frame(writer,
                 Join(writer,
                      {writer.WriteWord(values[0]), writer.WriteWord(values[1]), writer.WriteByte(values[2]),
                       writer.WriteByte(values[3])}));
}

std::string MDLSketchArrowShaftSize::Write(const MDLSketchWriter& writer) const
{
    // The text form has two spaces between the values, which Join would not produce; the binary
    // forms have the float and the byte side by side.
    return Frame(writer, writer.WriteFloat(value) + writer.Pad() + writer.Pad() + writer.WriteByte(value2));
}

// Returns unframed values, 7 bytes in binary, because an attachment is an item inside the payload
// of MDLSketchSGroupNewAtch and not a record of its own.
std::string MDLSketchSGroupAtchData::Payload(const MDLSketchWriter& writer) const
{
    return Join(writer,
                {writer.WriteWord(value1), writer.WriteWord(value2), writer.WriteByte(value3), writer.WriteByte(value4),
                 writer.WriteByte(value5)});
}

std::string MDLSketchSGroupNewAtch::Write(const MDLSketchWriter& writer) const
{
    std::string payload = Join(writer, {writer.WriteByte(value1), writer.WriteByte(value2)});
    for (const auto& attachment : attachments) {
        std::string item = writer.Pad() + attachment.Payload(writer);
        // An attachment goes in whole or not at all. Leaving the cut to Frame could end the record
        // in the middle of an item.
        if (!writer.IsText() && payload.size() + item.size() > kMDLSketchMaxPayload)
            break;
        payload += item;
    }
    return Frame(writer, payload);
}

// An unframed list item, like an attachment, but of varying length because of the string.
// MDLSketchRLogic therefore has to measure each one.
std::string MDLSketchRLogicData::Payload(const MDLSketchWriter& writer) const
{
    return Join(
        writer,
        {writer.WriteByte(value1), writer.WriteString(text), writer.WriteByte(value2), writer.WriteByte(value3)});
}

std::string MDLSketchRLogic::Write(const MDLSketchWriter& writer) const
{
    // An empty list is written as an empty payload, without even a zero count.
    if (items.empty())
        return Frame(writer, {});
    std::string list;
    int count = 0;
    for (const auto& item : items) {
        std::string bytes = writer.Pad() + item.Payload(writer);
        // The list is built before its count, since the number of items that fit is known only
        // afterwards. The 1 stands for the count byte that goes in front.
        if (count == 255 || (!writer.IsText() && 1 + list.size() + bytes.size() > kMDLSketchMaxPayload))
            break;
        list += bytes;
        ++count;
    }
    return Frame(writer, writer.WriteByte(count) + list);
}

std::string MDLSketchObjObj::Write(const MDLSketchWriter& writer) const
{
    // The type is a name in the text form and one byte in binary. The object's content is in its
    // sub-records, which Frame appends.
    if (writer.IsText())
        return Frame(writer, MDLSketchObjectTypeTranslator::SketchObjName(objType));
    return Frame(writer, writer.WriteByte(objType));
}

// ----------------------------------------------------------------------------- edit text

namespace {

using StyleStruct = MDLSketchEditText::StyleStruct;

int JustificationWord(int justification)
{
    // Codes the block cannot express are written as left, so that the fields after it stay in
    // place for the reader.
    return justification == 1 ? 18 : justification == -1 ? 20 : 17;
}

// Run sizes are in tenths of a point; the fraction is cut, so 125 gives 12.
int WholePoints(const StyleStruct& run) { return run.size / 10; }

// The runs that start before the given end, up to the first that does not.
std::size_t RunsBefore(const std::vector<StyleStruct>& runs, std::size_t end)
{
    std::size_t n = 0;
    // The end is converted to a signed type for the comparison. The other way round, a negative
    // start would turn into a huge unsigned number and end the count too early.
    while (n < runs.size() && runs[n].start < static_cast<long long>(end))
        ++n;
    return n;
}

// The characters of run k: from its start to the next run's start or the end of the text.
std::pair<std::size_t, std::size_t> RunSpan(const std::vector<StyleStruct>& runs, std::size_t k, std::size_t end)
{
    const std::size_t first =
        static_cast<std::size_t>(std::clamp<long long>(runs[k].start, 0, static_cast<long long>(end)));
    std::size_t last = end;
    // The next start is clamped to at least this run's first character, so runs with equal or
    // falling starts give an empty span and not a negative length.
    if (k + 1 < runs.size())
        last = static_cast<std::size_t>(
            std::clamp<long long>(runs[k + 1].start, static_cast<long long>(first), static_cast<long long>(end)));
    return {first, last};
}

// A font name in the text form's font table: no "$", and nothing that would end its entry or
// the table early.
std::string TableFontName(const std::string& name)
{
    std::string out = name;
    // The cast matters for bytes above 127: where char is signed they would be negative, count as
    // below 32 and be replaced. "A;B" becomes "A?B", and accented letters stay.
    for (char& c : out)
        if (c == '$' || c == '"' || c == ';' || c == '{' || c == '}' || c == '\\' || static_cast<unsigned char>(c) < 32)
            c = '?';
    return out;
}

// Characters of a text line: RTF escapes for the backslash and braces, hexadecimal escapes for
// "$" and for bytes above 127.
std::string EscapedLine(const std::string& line)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // "$" becomes \'24 and the byte E9 becomes \'e9. Line feeds would pass unchanged, so the
    // caller splits the text into lines first.
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '$' || byte > 127) {
            out += "\\'";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string MDLSketchEditText::Write(const MDLSketchWriter& writer) const
{
    // Each form has its own layout of the same text and runs; the common part is the frame around
    // the payload.
    switch (writer.Format()) {
    case kMDLSketchBigEndian:
        return Frame(writer, BigEndianPayload(writer));
    case kMDLSketchLittleEndian:
        return Frame(writer, LittleEndianPayload(writer));
    default:
        return Frame(writer, TextPayload(writer));
    }
}

std::string MDLSketchEditText::BigEndianPayload(const MDLSketchWriter& writer) const
{
    // 62 bytes of fixed fields, the text, and 22 bytes for each run written (run entry and style
    // element). A long text is cut so that the record fits.
    constexpr std::size_t kFixed = 62;
    constexpr std::size_t kPerRun = 22;
    std::size_t n = text.size();
    std::size_t r = RunsBefore(runs, n);
    if (kFixed + n + kPerRun * r > kMDLSketchMaxPayload) {
        // Runs are first limited to what would fit with no text at all, which keeps the unsigned
        // subtraction on the next line from wrapping. The text then gets the remaining space, and
        // runs that start beyond the shortened text are dropped.
        r = std::min(r, (kMDLSketchMaxPayload - kFixed) / kPerRun);
        n = std::min(n, kMDLSketchMaxPayload - kFixed - kPerRun * r);
        r = std::min(r, RunsBefore(runs, n));
    }
    const std::string zeros16(16, '\0');
    const std::string ffff("\xFF\xFF", 2);
    const int count = static_cast<int>(r);

    std::string runBlock = writer.WriteWord(count) + writer.WriteWord(count) + zeros16;
    std::string styles;
    for (std::size_t k = 0; k < r; ++k) {
        const StyleStruct& run = runs[k];
        // A run entry is its start and the index of its style. No styles are shared, so run k
        // points to style k and both counts above are the same.
        runBlock += writer.WriteWord(run.start) + writer.WriteWord(static_cast<int>(k));
        const int pt = WholePoints(run);
        // Multiplying before dividing keeps the precision of whole numbers: 12 points give 14 and
        // 10, and 10 points give 11 and 8. The face goes into the high byte of its word.
        styles += writer.WriteWord(1) + writer.WriteWord(pt * 14 / 12) + writer.WriteWord(pt * 10 / 12) +
            writer.WriteWord(compat::GetFNum(run.font)) + writer.WriteWord(run.face * 256) + writer.WriteWord(pt) +
            writer.WriteWord(run.red) + writer.WriteWord(run.green) + writer.WriteWord(run.blue);
    }
    // Two closing entries start one past the text length and carry FFFF in place of a style index.
    // They are not included in the run count.
    for (int i = 0; i < 2; ++i)
        runBlock += writer.WriteWord(static_cast<int>(n) + 1) + ffff;

    std::string body = std::string(16, '\0') + writer.WriteWord(static_cast<int>(n)) + text.substr(0, n);
    // Each block is preceded by its size in bytes, so it must be complete before the size is
    // taken. Adding a field to a block also changes the constants at the top.
    body += writer.WriteWord(static_cast<int>(runBlock.size())) + runBlock;
    body += writer.WriteWord(static_cast<int>(styles.size())) + styles;
    body += writer.WriteWord(0) + ffff + writer.WriteWord(JustificationWord(justification)) + writer.WriteWord(0) +
        writer.WriteWord(wrapped ? 0x2000 : 0x4000);
    // This inner length does not count itself, unlike the one Frame puts around the whole payload.
    return writer.WriteWord(static_cast<int>(body.size())) + body;
}

std::string MDLSketchEditText::LittleEndianPayload(const MDLSketchWriter& writer) const
{
    // 28 bytes of fixed fields, 35 for each run and two for each character.
    constexpr std::size_t kFixed = 28;
    constexpr std::size_t kPerRun = 35;
    // The run table has priority over the text: room is the number of characters that still fit
    // after it, at two bytes each.
    const std::size_t runCount = std::min(runs.size(), (kMDLSketchMaxPayload - kFixed) / kPerRun);
    std::size_t room = (kMDLSketchMaxPayload - kFixed - kPerRun * runCount) / 2;

    std::string entries;
    for (std::size_t k = 0; k < runCount; ++k) {
        // The name field is exactly 32 bytes: longer names are cut, shorter ones filled with
        // zeros. A name of 32 bytes or more has no zero at its end.
        std::string name = runs[k].font.substr(0, 32);
        name.resize(32, '\0');
        entries += name + writer.WriteByte(runs[k].face) + writer.WriteWord(runs[k].size);
    }
    // The characters run by run, each followed by its run's index (high bit set on line ends).
    std::string characters;
    std::size_t written = 0;
    // Characters are reached through the runs, so text before the start of the first run is not
    // written, and neither is text without runs.
    for (std::size_t k = 0; k < runCount && runs[k].start < static_cast<long long>(text.size()); ++k) {
        const auto [first, last] = RunSpan(runs, k, text.size());
        for (std::size_t i = first; i < last && written < room; ++i, ++written) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                characters += '\n';
                // A line end in run 2 gets the byte 130, other characters of that run the byte 2.
                characters += writer.WriteByte(static_cast<int>(k) + 128);
            } else {
                characters += c;
                characters += writer.WriteByte(static_cast<int>(k));
            }
        }
    }
    // The character count is what follows, so that the reader never runs past the record.
    std::string body = std::string(12, '\0') + writer.WriteWord(static_cast<int>(written)) + writer.WriteWord(0) +
        writer.WriteWord(static_cast<int>(runCount)) + writer.WriteWord(0) +
        writer.WriteWord(wrapped ? 0x2000 : 0xC000) + writer.WriteWord(0) +
        writer.WriteWord(JustificationWord(justification)) + entries + characters;
    return writer.WriteWord(static_cast<int>(body.size())) + body;
}

std::string MDLSketchEditText::TextPayload(const MDLSketchWriter& writer) const
{
    const std::string& eol = writer.EOL();
    std::string out = writer.WriteByte(wrapped ? 0 : 1) + " " + std::to_string(JustificationWord(justification)) + eol;
    out += "{\\rtf1\\defformat\\mac" + eol;
    out += "{\\fonttbl" + eol;
    std::map<std::string, int> fontNumbers;
    // emplace leaves a font that is already present alone, and the map's size grows only with new
    // ones, so the numbers run without gaps in order of first use. Runs in Times, Arial, Times
    // give Times 0 and Arial 1; the table below lists them by name, Arial first.
    for (const StyleStruct& run : runs)
        fontNumbers.emplace(run.font, static_cast<int>(fontNumbers.size()));
    for (const auto& [name, number] : fontNumbers)
        out += "{\\f" + std::to_string(number) + "\\nil " + TableFontName(name) + ";}" + eol;
    out += "}" + eol;

    const std::size_t n = text.size();
    std::size_t q = 0;
    while (q < runs.size() && runs[q].start < static_cast<long long>(n)) {
        // The head run sets the font, size and face for the whole group, and p ends up at the
        // first run outside it. Since p starts at q + 1, the outer loop moves on even when nothing
        // is joined.
        const StyleStruct& head = runs[q];
        std::size_t p = q + 1;
        // Runs of one chemical formula in one font and colour are one group.
        while (p < runs.size() && (head.face & kFormula) && (runs[p].face & kFormula) && runs[p].font == head.font &&
               runs[p].red == head.red && runs[p].green == head.green && runs[p].blue == head.blue)
            ++p;
        const std::size_t first =
            static_cast<std::size_t>(std::clamp<long long>(head.start, 0, static_cast<long long>(n)));
        const std::size_t last = p < runs.size()
            ? static_cast<std::size_t>(
                  std::clamp<long long>(runs[p].start, static_cast<long long>(first), static_cast<long long>(n)))
            : n;

        // The size is in half points here, so a stored 120 becomes \fs24. \plain clears the
        // formatting of the previous piece, so the prefix has to state every property again.
        std::string prefix =
            "\\plain" + eol + "\\f" + std::to_string(fontNumbers[head.font]) + "\\fs" + std::to_string(head.size / 5);
        if (head.face & kBold)
            prefix += "\\b";
        if (head.face & kItalic)
            prefix += "\\i";
        if (head.face & kUnderline)
            prefix += "\\ul";
        if (head.face & kSuperscript)
            prefix += "\\up6";
        if (head.face & kSubscript)
            prefix += "\\dn6";
        if (head.face & kFormula)
            prefix += "\\m";
        // The space ends the last control word; without it the first letters or digits of the text
        // would be read as part of that word.
        prefix += " ";

        // Line ends become line feeds: CR LF and lone CR alike.
        std::string characters;
        for (std::size_t i = first; i < last; ++i) {
            if (text[i] == '\r') {
                characters += '\n';
                if (i + 1 < last && text[i + 1] == '\n')
                    ++i;
            } else {
                characters += text[i];
            }
        }
        std::size_t lineFeed;
        // Each line feed yields two output lines, the text before it and a \par with the same
        // prefix. "a", line feed, "b" gives three: a, \par, b. Escaping comes after the split so
        // that it sees single lines.
        while ((lineFeed = characters.find('\n')) != std::string::npos) {
            out += prefix + EscapedLine(characters.substr(0, lineFeed)) + eol;
            out += prefix + "\\par" + eol;
            characters.erase(0, lineFeed + 1);
        }
        // The rest after the last line feed is written even when empty, so each group ends with a
        // line of its own.
        out += prefix + EscapedLine(characters) + eol;
        q = p;
    }
    // Closes the group opened by \rtf1; the font table has been closed separately.
    out += "}" + eol;
    return out;
}
