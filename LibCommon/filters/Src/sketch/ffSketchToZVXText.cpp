// Sketch to exchange document: text objects and their edit-text payloads in the three forms.
#include <sstream>

#include "ZVXDocument.h"
#include "ZVXText.h"
#include "compatFontNumbers.h"
#include "ffSketchToZVX.h"

namespace {

// Turns one sketch text object into an exchange text object, reading its edit-text payload in the
// text, little-endian or big-endian form. MakeZVXText first gathers the bounding box, colour,
// reaction links and payload from the sub-objects, then hands the payload to the decoder that
// matches the form. Each decoder fills the same fields: characters with '\r' as the line mark,
// style runs, line starts, justification and wrap width. MakeZVXText then derives the position and
// the closing line entry from those results, so it must run that part after decoding.
constexpr std::size_t kMaxLine = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsTextDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The face bits of a stored style (bold, italic, underline, superscript, subscript, formula)
// as the exchange model numbers them.
std::uint16_t ExchangeFace(int stored)
{
    // The low three bits pass through unchanged and the others are moved. Stored 0x09 becomes 1 |
    // 0x40 = 0x41. Stored 0x20 sets both 0x40 and 0x20, so formula is the pair 0x60 and not a bit
    // of its own.
    int face = stored & 7;
    if (stored & 8)
        face |= 0x40;
    if (stored & 0x10)
        face |= 0x20;
    if (stored & 0x20)
        face |= 0x60;
    return static_cast<std::uint16_t>(face);
}

ZVXTextJustification JustificationOf(int bits)
{
    // Bit 2 is tested before bit 4, so a value with both set, such as 6, is centred. With neither
    // bit set the text is left-justified.
    if (bits & 2)
        return kZVXTextJustification_Center;
    if (bits & 4)
        return kZVXTextJustification_Right;
    return kZVXTextJustification_Left;
}

std::int32_t Width(const ZVXRectangle& box)
{
    // The subtraction is done in double because edges far apart could overflow a 32-bit
    // difference.
    return sketchzvx::Saturate<std::int32_t>(static_cast<double>(box.right) - static_cast<double>(box.left));
}

// A cursor over the text form's payload.
class TextCursor {
public:
    explicit TextCursor(const std::string& data)
        : m_data(data)
    {
    }
    bool AtEnd() const { return m_pos >= m_data.size(); }
    // Past the end this gives '\0', so callers can look ahead without a bounds check of their own.
    char Peek(std::size_t ahead = 0) const { return m_pos + ahead < m_data.size() ? m_data[m_pos + ahead] : '\0'; }
    void SkipWhite()
    {
        while (!AtEnd() && IsWhite(m_data[m_pos]))
            ++m_pos;
    }
    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(m_data[m_pos]))
            ++m_pos;
    }
    // Skips leading white space and stops before the white space that follows. At the end of the
    // data it returns an empty string, which the header checks treat as a token that does not
    // match.
    std::string Token()
    {
        SkipWhite();
        const std::size_t start = m_pos;
        while (!AtEnd() && !IsWhite(m_data[m_pos]))
            ++m_pos;
        return m_data.substr(start, m_pos - start);
    }
    // Up to the character (consumed) or at most the count; false when nothing was left.
    bool Until(char end, std::size_t most, std::string& piece)
    {
        if (AtEnd())
            return false;
        piece.clear();
        // A piece that reaches the count stops without consuming the end character, and the next
        // call carries on from there. An end character found at once gives an empty piece and
        // still returns true.
        while (!AtEnd() && piece.size() < most) {
            const char c = m_data[m_pos++];
            if (c == end)
                break;
            piece += c;
        }
        return true;
    }
    // One line: up to CR, LF or CR LF (consumed), at most the count of characters.
    std::string Line(std::size_t most)
    {
        std::string line;
        while (!AtEnd() && line.size() < most && m_data[m_pos] != '\r' && m_data[m_pos] != '\n')
            line += m_data[m_pos++];
        // A line cut off by the count leaves the rest, including its line end, for the next read.
        if (line.size() >= most)
            return line;
        // Testing CR and then LF takes CR LF as one line end and also accepts either character
        // alone.
        if (Peek() == '\r')
            ++m_pos;
        if (Peek() == '\n')
            ++m_pos;
        return line;
    }

private:
    // Held by reference, so the payload string must outlive the cursor.
    const std::string& m_data;
    std::size_t m_pos = 0;
};

// A token that begins with an escaped character is text, not a control chain.
bool StartsEscape(const TextCursor& in)
{
    const char next = in.Peek(1);
    return in.Peek() == '\\' && (next == '\'' || next == '\\' || next == '{' || next == '}');
}

int HexValue(char c) { return IsTextDigit(c) ? c - '0' : static_cast<unsigned char>(c) - 87; }

}  // namespace

ZVXText* SketchToZVX::MakeZVXText(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber,
                                  ReactionLinks& reactionLinks)
{
    auto text = New<ZVXText>();
    const MDLSketchPtr* payload = nullptr;
    int textColor = 0;
    for (const auto& owned : object->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        case kSketch_Obj_coords:
            if (const auto* rect = dynamic_cast<const MDLSketchRect*>(sub))
                text->boundingBox.Set(rect->AsZVXRect());
            break;
        case kSketch_MDLEdittext:
            if (const auto* raw = dynamic_cast<const MDLSketchPtr*>(sub))
                payload = raw;
            break;
        case kSketch_RxnAtch:
            // Equal values give no link, which covers the case where both are -1. Otherwise value1
            // is the object before this text and value2 the one after it, and -1 on either side
            // means there is none.
            if (const auto* link = dynamic_cast<const MDLSketchWordPair*>(sub); link && link->value1 != link->value2) {
                if (link->value1 != -1)
                    reactionLinks.emplace_back(sketchzvx::Lookup(objectsByNumber, link->value1), object);
                if (link->value2 != -1)
                    reactionLinks.emplace_back(object, sketchzvx::Lookup(objectsByNumber, link->value2));
            }
            break;
        case kSketch_Pen_RGB2Color:
            textColor = GetColorIndex(sub);
            if (textColor >= 0)
                text->foregroundColor.Set(static_cast<std::uint16_t>(textColor));
            break;
        case kSketch_DataSgrpFieldName:
            // The name must be longer than the prefix: "SMMX:" alone leaves the text visible,
            // "SMMX:x" hides it.
            if (const auto* name = dynamic_cast<const MDLSketchString*>(sub);
                name && name->text.size() > 5 && name->text.compare(0, 5, "SMMX:") == 0)
                text->visible = false;
            break;
        default:
            break;
        }
    }
    // Without a payload there is no text to build, and the caller gets null.
    if (!payload)
        return nullptr;

    // Decoding waits until all sub-objects are seen, because the decoders read the bounding box
    // for the wrap width and two of them take the text colour, while sub-objects can come in any
    // order. The big-endian form needs no colour because each of its styles carries one.
    switch (form) {
    case kMDLSketchLittleEndian:
        DecodeLittleEndianPayload(*text, payload->data, textColor);
        break;
    case kMDLSketchBigEndian:
        DecodeBigEndianPayload(*text, payload->data);
        break;
    default:
        if (!DecodeTextPayload(*text, payload->data, textColor))
            return nullptr;
        break;
    }

    // The anchor follows the justification: left edge, right edge or middle. The sum for the
    // middle is taken in 64 bits, since two large 32-bit edges could overflow.
    const ZVXRectangle box = text->boundingBox.value;
    std::int32_t x = box.left;
    if (text->justification == kZVXTextJustification_Right)
        x = box.right;
    else if (text->justification == kZVXTextJustification_Center)
        x = static_cast<std::int32_t>((static_cast<std::int64_t>(box.left) + box.right) / 2);
    std::int32_t y = box.bottom;
    // The first run's size places y below the top of the box: size 240 adds 24 * 65536. Text
    // without a style run uses the bottom of the box.
    if (!text->text.Styles().empty())
        y = sketchzvx::Saturate<std::int32_t>(static_cast<double>(box.top) +
                                              text->text.Styles().front().size * 65536.0 / 10);
    text->position2D.Set(ZVXPoint2D{x, y});
    const std::size_t length = text->text.Text().size();
    // Closes the last line. "ab\rcd" has a line start at 3 and length 5, so 5 is added. Text
    // ending in '\r' already has its length as the last entry, and text without line marks keeps
    // an empty list.
    if (!text->lineStarts.empty() && text->lineStarts.back() < length)
        text->lineStarts.push_back(static_cast<std::uint16_t>(length));
    text->lineHeight = 1;
    return text.release();
}

// Reads four header tokens, the font table and then the body, in that order from one cursor. A
// false return means the font table did not start where expected, and MakeZVXText then drops the
// whole object.
bool SketchToZVX::DecodeTextPayload(ZVXText& text, const std::string& payload, int textColor)
{
    TextCursor in(payload);
    if (in.Token() == "0")
        text.wordWrapWidth = Width(text.boundingBox.value);
    const std::string justification = in.Token();
    // A four-character token is judged by its last character alone. Any other length is read as a
    // number holding the justification bits, and one that does not parse leaves the justification
    // as it was.
    if (justification.size() == 4) {
        if (justification[3] == '2')
            text.justification = kZVXTextJustification_Center;
        else if (justification[3] == '4')
            text.justification = kZVXTextJustification_Right;
    } else {
        int bits = 0;
        std::istringstream number(justification);
        if (number >> bits)
            text.justification = JustificationOf(bits);
    }
    if (in.Token().find("\\mac") != std::string::npos)
        charSet = kZVXCharSetMacRoman;
    if (in.Token() != "{\\fonttbl")
        return false;

    std::map<long, int> fonts;
    std::string piece;
    // Each piece is one font entry. "{\f0\fswiss Arial;}" files "Arial" under 0: the number
    // follows the first \f, and the name runs from the first blank after it to the semicolon. The
    // brace that closes the table gives a piece without \f, which ends the loop with that brace
    // consumed.
    while (in.Until('}', kMaxLine, piece)) {
        const std::size_t mark = piece.find("\\f");
        if (mark == std::string::npos)
            break;
        std::size_t at = mark + 2;
        // The minus sign is dropped here and in controlChain alike, so \f-1 is stored and found
        // under 1. Both places also cap the number at 1000000, which keeps the arithmetic from
        // overflowing and the keys equal.
        if (at < piece.size() && piece[at] == '-')
            ++at;
        long number = 0;
        for (; at < piece.size() && IsTextDigit(piece[at]); ++at)
            number = std::min(number * 10 + (piece[at] - '0'), 1000000L);
        const std::size_t blank = piece.find(' ', at);
        if (blank == std::string::npos)
            break;
        const std::size_t end = piece.find(';', blank + 1);
        fonts[number] =
            GetFontIndex(piece.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1));
    }

    // These values apply to text that comes before any \plain. The same object is then changed by
    // each control and copied into the run list when text arrives.
    ZVXStyle style;
    style.startChar = 0;
    style.font = 0xFFFF;
    style.face = 0;
    style.size = 0;
    style.color = 3;
    std::string& characters = text.text.Text();
    const auto lineStart = [&] { text.lineStarts.push_back(static_cast<std::uint16_t>(characters.size())); };

    // Applies a chain such as \f1\fs24\b to the current style. Face bits are only added here; it
    // is \plain that replaces the whole face. Unknown names are passed over, and each pass moves
    // at least one character on, so the loop ends.
    const auto controlChain = [&](const std::string& token) {
        std::size_t at = 0;
        while (at < token.size()) {
            if (token[at] != '\\') {
                ++at;
                continue;
            }
            ++at;
            if (at < token.size() && token[at] == '\'') {
                // Steps over the apostrophe and two hex digits, stopping at the end of a short
                // token.
                at = std::min(token.size(), at + 3);
                continue;
            }
            std::string name;
            while (at < token.size() && IsLetter(token[at]))
                name += token[at++];
            if (name == "up" || name == "dn") {
                style.face = static_cast<std::uint16_t>(style.face | (name == "up" ? 0x40 : 0x20));
                // Skips one character of the offset; further digits are skipped by the test for a
                // backslash at the top of the loop.
                if (at < token.size())
                    ++at;
                continue;
            }
            const bool negative = at < token.size() && token[at] == '-';
            if (negative)
                ++at;
            long number = 0;
            bool hasNumber = false;
            for (; at < token.size() && IsTextDigit(token[at]); ++at) {
                number = std::min(number * 10 + (token[at] - '0'), 1000000L);
                hasNumber = true;
            }
            if (name == "f" && hasNumber) {
                const auto found = fonts.find(number);
                style.font = static_cast<std::uint16_t>(found == fonts.end() ? 0 : found->second);
            } else if (name == "fs" && hasNumber) {
                // RTF gives sizes in half points, so \fs24 is 12 points and is stored as 240. The
                // cap keeps the 16-bit cast from wrapping.
                style.size = static_cast<std::uint16_t>(std::min(number * 10, 0xFFFFL));
            } else if (name == "b") {
                style.face |= 1;
            } else if (name == "i") {
                style.face |= 2;
            } else if (name == "ul") {
                style.face |= 4;
            } else if (name == "m") {
                style.face |= 0x60;
            }
        }
    };

    while (true) {
        in.SkipWhite();
        if (in.AtEnd())
            break;
        if (in.Peek() == '\\' && !StartsEscape(in)) {
            std::string token = in.Token();
            bool chain = true;
            if (token == "\\plain") {
                // Resets the style to the document's caption style with this object's colour. If
                // another control token follows, it is handled in this same pass; if text follows,
                // the empty token leaves the style as reset.
                const ZVXFontStyle& caption = doc->settings.captionStyle.value;
                style = ZVXStyle{};
                style.startChar = 0;
                style.font = caption.font;
                style.face = caption.face;
                style.size = caption.size;
                style.color = static_cast<std::uint16_t>(textColor);
                in.SkipWhite();
                chain = in.Peek() == '\\' && !StartsEscape(in);
                token = chain ? in.Token() : std::string();
            }
            if (token == "\\par") {
                characters += '\r';
                lineStart();
            } else if (chain) {
                controlChain(token);
            }
            // Every control moves the start to the current end of the text, so several controls in
            // a row lead to one run that begins at the next text.
            style.startChar = static_cast<std::uint16_t>(characters.size());
            continue;
        }
        in.SkipBlanks();
        std::string line = in.Line(kMaxLine);
        // A bare closing brace ends the body. An escaped one starts with a backslash, so it is not
        // taken for the end.
        if (!line.empty() && line[0] == '}')
            break;
        // Text after a trailing \par is joined on while there is room, and the mark is decoded
        // below as an inner line mark. Each pass consumes a character or a line end, so empty
        // lines cannot stall the loop.
        while (line.size() > 3 && line.compare(line.size() - 4, 4, "\\par") == 0 && !in.AtEnd() &&
               line.size() < kMaxLine)
            line += in.Line(kMaxLine - line.size());

        std::string decoded;
        const std::size_t base = characters.size();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // A backslash with nothing after it is kept as an ordinary character.
            if (c != '\\' || i + 1 >= line.size()) {
                decoded += c;
                continue;
            }
            const char next = line[i + 1];
            if (next == '\'') {
                if (i + 3 < line.size()) {
                    // \'e9 becomes 16 * 14 + 9 = 233. Adding 3 here and 1 in the loop header steps
                    // over all four characters.
                    decoded += static_cast<char>((16 * HexValue(line[i + 2]) + HexValue(line[i + 3])) & 0xFF);
                    i += 3;
                } else {
                    decoded += '\'';
                    i += 1;
                }
                continue;
            }
            if (line.compare(i, 4, "\\par") == 0) {
                // A line mark inside a line ends the line as the separate mark does.
                decoded += '\r';
                // The decoded text is not yet appended, so its length is added to the base. With
                // base 10, "ab\parcd" starts a line at 10 + 3 = 13.
                text.lineStarts.push_back(static_cast<std::uint16_t>(base + decoded.size()));
                i += 3;
                continue;
            }
            decoded += next;
            ++i;
        }
        characters += decoded;
        text.text.Styles().push_back(style);
    }
    return true;
}

// The payload has a fixed layout, so the unused words and bytes must still be read to keep the
// later fields in place. After the header come the font entries, then one pair of bytes per
// character.
void SketchToZVX::DecodeLittleEndianPayload(ZVXText& text, const std::string& payload, int textColor)
{
    std::istringstream in(payload);
    const auto word = [&] { return MDLSketchObj::GetWord(in, form); };
    const auto byte = [&] { return MDLSketchObj::GetByte(in, form); };
    word();
    std::string skipped;
    MDLSketchObj::GetBytes(in, skipped, 12);
    const int n = word();
    word();
    const int fontCount = word();
    word();
    if ((word() & 0xFFFF) == 0x2000)
        text.wordWrapWidth = Width(text.boundingBox.value);
    word();
    text.justification = JustificationOf(word());

    struct Entry {
        std::string name;
        int face = 0;
        int size = 0;
    };
    std::vector<Entry> entries;
    for (int k = 0; k < fontCount; ++k) {
        Entry entry;
        MDLSketchObj::GetBytes(in, entry.name, 32);
        // The name field is 32 bytes, cut at the first NUL; a name that fills the field is kept
        // whole.
        entry.name = entry.name.substr(0, entry.name.find('\0'));
        entry.face = byte();
        entry.size = word();
        entries.push_back(std::move(entry));
    }
    std::string& characters = text.text.Text();
    // No masked index equals -1, so the first character can open a run.
    int previous = -1;
    for (int i = 0; i < n; ++i) {
        int ch = byte();
        const int s = byte();
        if (ch == 10)
            ch = 13;
        // The low six bits pick the font entry and the top two mark a line break. For 0x81 the
        // entry is 1 and a line ends after this character.
        const int index = s & 0x3F;
        // A run names one of the font entries, or none.
        if (index != previous && s >= 0 && index < static_cast<int>(entries.size())) {
            const Entry& entry = entries[static_cast<std::size_t>(index)];
            ZVXStyle style;
            // Taken from the output length and not from i, because the '\r' characters inserted
            // below shift later positions.
            style.startChar = static_cast<std::uint16_t>(characters.size());
            const int font = GetFontIndex(entry.name);
            style.font = static_cast<std::uint16_t>(font);
            style.size = static_cast<std::uint16_t>(entry.size * 2);
            style.color = static_cast<std::uint16_t>(textColor);
            style.face = ExchangeFace(entry.face);
            text.text.Styles().push_back(style);
        }
        // Updated even when the index names no entry, so a return to the earlier entry opens a new
        // run.
        previous = index;
        characters += static_cast<char>(ch);
        // Bit 0x80 adds a '\r' unless the character is one itself. Bit 0x40 alone records a line
        // start without adding a character.
        if ((s & 0x80) && ch != 13)
            characters += '\r';
        if ((s & 0xC0) || ch == 13)
            text.lineStarts.push_back(static_cast<std::uint16_t>(characters.size()));
    }
}

void SketchToZVX::DecodeBigEndianPayload(ZVXText& text, const std::string& payload)
{
    std::istringstream in(payload);
    const auto word = [&](std::istream& from) { return MDLSketchObj::GetWord(from, form); };
    std::string bytes;
    word(in);
    MDLSketchObj::GetBytes(in, bytes, 16);
    const int n = word(in);
    std::string& characters = text.text.Text();
    // A negative count is raised to zero, since the unsigned cast would turn it into a huge
    // length.
    MDLSketchObj::GetBytes(in, characters, static_cast<unsigned long>(std::max(n, 0)));
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == '\r')
            text.lineStarts.push_back(static_cast<std::uint16_t>(i + 1));

    std::string runBlock;
    // Each block is read whole by its length word and parsed from its own stream, so the main
    // stream stands at the next block however much of this one is used. The mask keeps the length
    // within 0 to 65535.
    MDLSketchObj::GetBytes(in, runBlock, static_cast<unsigned long>(word(in) & 0xFFFF));
    std::istringstream runs(runBlock);
    const int runCount = word(runs);
    const int styleCount = word(runs);
    MDLSketchObj::GetBytes(runs, bytes, 16);

    std::string styleBlock;
    MDLSketchObj::GetBytes(in, styleBlock, static_cast<unsigned long>(word(in) & 0xFFFF));
    std::istringstream table(styleBlock);
    std::vector<ZVXStyle> styles;
    for (int k = 0; k < styleCount; ++k) {
        MDLSketchObj::GetBytes(table, bytes, 6);
        ZVXStyle style;
        style.font = static_cast<std::uint16_t>(GetFontIndex(compat::GetFontName(word(table))));
        // The face sits in the high byte, with the bits of the stored styles.
        style.face = ExchangeFace((word(table) >> 8) & 0xFF);
        // Whole points times 20 match the other forms: 12 gives 240.
        style.size = static_cast<std::uint16_t>(word(table) * 20);
        // Separate declarators are evaluated from left to right, which keeps the colour words in
        // order. Calls placed directly as function arguments would have no fixed order.
        const int red = word(table), green = word(table), blue = word(table);
        style.color = static_cast<std::uint16_t>(ColorIndex(ZVXColor{
            static_cast<std::uint16_t>(red), static_cast<std::uint16_t>(green), static_cast<std::uint16_t>(blue)}));
        styles.push_back(style);
    }
    // The run pairs wait in their stream until the style table is built, since each one refers to
    // it by index.
    for (int k = 0; k < runCount; ++k) {
        const int start = word(runs);
        const int index = word(runs);
        // Both words have been read by now, so skipping a run with no matching style leaves the
        // next pair aligned.
        if (index < 0 || index >= static_cast<int>(styles.size()))
            continue;
        // A copy, because several runs may share one style and differ in their start.
        ZVXStyle style = styles[static_cast<std::size_t>(index)];
        style.startChar = static_cast<std::uint16_t>(start);
        text.text.Styles().push_back(style);
    }

    // One more length-prefixed block is passed over to reach the trailing words, where the
    // justification comes before the wrap word, the reverse of the little-endian header.
    MDLSketchObj::GetBytes(in, bytes, static_cast<unsigned long>(word(in) & 0xFFFF));
    word(in);
    text.justification = JustificationOf(word(in));
    word(in);
    if ((word(in) & 0xFFFF) == 0x2000)
        text.wordWrapWidth = Width(text.boundingBox.value);
}
