/*
 * Converts attributed text to RTF and back. WriteRTF turns runs into groups while Tables gathers
 * the fonts and colours they use, then puts the tables in front of the body. ReadRTF checks the
 * prefix and starts Reader, a single forward pass with a stack of groups: ControlWord and
 * ControlSymbol decode commands, Apply changes the top group, and text characters pass through
 * Unicode into m_pending until their attributes change. A parse error throws RTFReadError, which
 * carries the text read so far.
 */
#include "RTF.h"

#include "ViewUnicode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- writing ----

std::string Number(long value) { return std::to_string(value); }

// Points to twentieths of a point: 1.5 becomes 30.
long Twentieths(double value) { return std::lround(value * 20); }

// Collects fonts and colours in order of first use. An index handed out is already written into
// the body, so entries must not be reordered or removed afterwards.
struct Tables {
    std::vector<std::string> fonts;
    std::vector<compat::CGColorRGBA> colors;

    int FontIndex(const std::string& name)
    {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name)
                return static_cast<int>(i);
        fonts.push_back(name);
        return static_cast<int>(fonts.size()) - 1;
    }
    // 1-based: entry 0 of the colour table is the automatic colour.
    int ColorIndex(const compat::CGColorRGBA& color)
    {
        // The colour table has no alpha, so colours that differ in alpha alone share an entry.
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i].red == color.red && colors[i].green == color.green && colors[i].blue == color.blue)
                return static_cast<int>(i) + 1;
        colors.push_back(color);
        return static_cast<int>(colors.size());
    }
};

// 0.5 gives 127.5, which rounds to 128.
long Channel(double fraction) { return std::lround(std::clamp(fraction, 0.0, 1.0) * 255); }

void WriteText(std::string& out, std::u16string_view text)
{
    for (const char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\n' || c == u'\r' || c == 0x2029) {
            // The newline ends the control word and is not text to the reader. U+2029 and '\r'
            // therefore come back as '\n'.
            out += "\\par\n";
        } else if (c == u'\t') {
            // The space ends the control word and is swallowed on reading; without it a following
            // letter would become part of the word.
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Signed 16-bit, as RTF wants it, with "?" for readers that do not know \u.
            out += "\\u" + Number(c > 0x7FFF ? static_cast<long>(c) - 0x10000 : static_cast<long>(c)) + "?";
        }
    }
}

// ---- reading ----

struct CharState {
    // -1 stands for the document's default font, looked up when the attributes are built.
    int font = -1;
    // 24 half-points are 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool outline = false;
    bool shadow = false;
    long shadowX = 60, shadowY = -60;  // twentieths of a point
    long obliqueness = 0;  // thousandths
    int baseline = 0;  // -1, 0, +1
    int color = 0;
    int skipAfterUnicode = 1;

    // Unicode compares whole states to see whether its cached attributes still hold, so a field
    // added here takes part in that test by itself.
    bool operator==(const CharState&) const = default;
};

enum class Destination { Text, FontTable, ColorTable, Skip };

struct Group {
    CharState state;
    Destination destination;
};

// Good for a single Read, which moves the result out. The text behind the view must stay alive
// until then.
class Reader {
public:
    explicit Reader(std::string_view rtf)
        : m_in(rtf)
    {
    }

    AttributedString Read()
    {
        // This base entry gives Top and State a group to work on from the start. It counts towards
        // the depth limit.
        m_groups.push_back({CharState{}, Destination::Text});
        bool started = false;
        while (m_at < m_in.size()) {
            const char c = m_in[m_at++];
            if (c == '{' || c == '}')
                m_pendingSkip = 0;
            if (c == '{') {
                if (static_cast<int>(m_groups.size()) >= kRTFMaxGroupDepth)
                    Fail("groups nested too deeply");
                // An opening brace ends a pending font name too, so text of the inner group is not
                // appended to it.
                FlushFontName();
                // The copy inherits formatting and destination, and changes made inside the group
                // vanish when '}' pops it.
                m_groups.push_back(m_groups.back());
                started = true;
            } else if (c == '}') {
                FlushFontName();
                if (m_groups.size() <= 1)
                    Fail("unbalanced group");
                m_groups.pop_back();
                // Reading stops when the outermost group closes; whatever follows is ignored.
                if (m_groups.size() == 1 && started)
                    return Finish();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // Line breaks in the source are not text.
            } else if (m_pendingSkip > 0) {
                --m_pendingSkip;  // the fallback of a \u character
            } else {
                Char(static_cast<unsigned char>(c));
            }
        }
        Fail("the text ends inside a group");
    }

private:
    [[noreturn]] void Fail(const std::string& what)
    {
        // Flushed first so that the exception also carries the run still pending.
        FlushText();
        throw RTFReadError(what, std::move(m_out));
    }

    Group& Top() { return m_groups.back(); }
    CharState& State() { return m_groups.back().state; }

    AttributedString Finish()
    {
        FlushText();
        return std::move(m_out);
    }

    // A number after a control word: optional minus, digits, at most 32 bits.
    std::optional<long> Parameter()
    {
        // Works on a copy of the position: if no digit follows, m_at stays put and a lone '-'
        // remains text.
        std::size_t at = m_at;
        bool negative = false;
        if (at < m_in.size() && m_in[at] == '-') {
            negative = true;
            ++at;
        }
        if (at >= m_in.size() || !std::isdigit(static_cast<unsigned char>(m_in[at])))
            return std::nullopt;
        long long value = 0;
        while (at < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[at]))) {
            value = value * 10 + (m_in[at] - '0');
            // Tested after each digit, so a long string of digits cannot overflow value.
            // 2147483648 passes here because it is valid after a minus; the test below refuses it
            // without one.
            if (value > 0x80000000LL)
                Fail("number beyond 32 bits");
            ++at;
        }
        if (!negative && value > std::numeric_limits<std::int32_t>::max())
            Fail("number beyond 32 bits");
        m_at = at;
        return negative ? -value : value;
    }

    // Takes up to 32 letters, an optional number and one space that merely ends the word. "\b0 x"
    // gives the word b with 0, and text goes on at x.
    void ControlWord()
    {
        if (m_at >= m_in.size())
            Fail("the text ends in a control word");
        const char first = m_in[m_at];
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++m_at;
            ControlSymbol(first);
            return;
        }
        std::string word;
        while (m_at < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_at])) && word.size() < 32)
            word += m_in[m_at++];
        const std::optional<long> parameter = Parameter();
        if (m_at < m_in.size() && m_in[m_at] == ' ')
            ++m_at;
        // A control word may stand in for a \u character as its fallback.
        if (m_pendingSkip > 0 && word != "bin" && word != "u") {
            --m_pendingSkip;
            return;
        }
        Apply(word, parameter);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Char(static_cast<unsigned char>(c));
            break;
        case '~':
            Unicode(0x00A0);
            break;
        case '-':
            break;  // optional hyphen
        case '_':
            Unicode(0x2011);
            break;
        case '*':
            Top().destination = Destination::Skip;
            break;
        case '\'': {
            if (m_at + 2 > m_in.size())
                Fail("the text ends in a hexadecimal character");
            const auto hex = [&](char h) -> int {
                if (h >= '0' && h <= '9')
                    return h - '0';
                h = static_cast<char>(std::tolower(static_cast<unsigned char>(h)));
                if (h >= 'a' && h <= 'f')
                    return h - 'a' + 10;
                Fail("bad hexadecimal character");
            };
            // "\'e9" gives 14 * 16 + 9 = 233. The whole escape counts as one fallback character.
            const int value = hex(m_in[m_at]) * 16 + hex(m_in[m_at + 1]);
            m_at += 2;
            if (m_pendingSkip > 0)
                --m_pendingSkip;
            else
                Char(static_cast<unsigned char>(value));
            break;
        }
        case '\r':
        case '\n':
            Unicode(u'\n');
            break;
        default:
            break;
        }
    }

    // The order of the tests matters. Words that open a destination come before the checks for the
    // font and colour tables, and those two checks swallow the remaining words of their groups, so
    // that table entries do not alter the text formatting.
    void Apply(const std::string& word, std::optional<long> parameter)
    {
        CharState& s = State();
        // A missing number counts as 1 for p. For switches, \b and \b1 turn bold on and \b0 turns
        // it off.
        const long p = parameter.value_or(1);
        const bool on = !parameter || *parameter != 0;
        if (word == "bin") {
            const long n = parameter.value_or(0);
            // Compares n with the bytes left instead of adding it to m_at, so a huge n cannot wrap
            // around.
            if (n < 0 || static_cast<std::size_t>(n) > m_in.size() - m_at)
                Fail("binary data past the end");
            m_at += static_cast<std::size_t>(n);
        } else if (word == "u") {
            if (!parameter || *parameter < -32768 || *parameter > 65535)
                Fail("character out of range");
            // A negative number is raised by 65536: -3 becomes 65533, which is U+FFFD. Numbers
            // from 32768 up are also accepted as they stand.
            Unicode(static_cast<char16_t>(*parameter < 0 ? *parameter + 0x10000 : *parameter));
            m_pendingSkip = s.skipAfterUnicode;
        } else if (word == "uc") {
            s.skipAfterUnicode = static_cast<int>(std::clamp(p, 0L, 16L));
        } else if (word == "fonttbl") {
            Top().destination = Destination::FontTable;
        } else if (word == "colortbl") {
            Top().destination = Destination::ColorTable;
            m_colors.clear();
            m_color = {};
            // Makes Unicode rebuild attributes that were cached under the old colours.
            ++m_tables;
        } else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer" ||
                   word == "headerl" || word == "headerr" || word == "footerl" || word == "footerr" ||
                   word == "object" || word == "field" || word == "fldinst" || word == "listtable" ||
                   word == "listoverridetable" || word == "rsidtbl" || word == "generator" || word == "themedata" ||
                   word == "latentstyles" || word == "xmlnstbl" || word == "expandedcolortbl") {
            // Holds until the group closes, so the hex digits of a picture, for example, do not
            // end up in the text.
            Top().destination = Destination::Skip;
        } else if (Top().destination == Destination::FontTable) {
            if (word == "f") {
                // A new number also closes the entry before it, in case its name had no ';'.
                FlushFontName();
                m_fontNumber = static_cast<int>(p);
            }
        } else if (Top().destination == Destination::ColorTable) {
            if (word == "red")
                m_color.red = std::clamp(p, 0L, 255L) / 255.0;
            else if (word == "green")
                m_color.green = std::clamp(p, 0L, 255L) / 255.0;
            else if (word == "blue")
                m_color.blue = std::clamp(p, 0L, 255L) / 255.0;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            Unicode(u'\n');
        } else if (word == "tab") {
            Unicode(u'\t');
        } else if (word == "emdash") {
            Unicode(0x2014);
        } else if (word == "endash") {
            Unicode(0x2013);
        } else if (word == "bullet") {
            Unicode(0x2022);
        } else if (word == "lquote") {
            Unicode(0x2018);
        } else if (word == "rquote") {
            Unicode(0x2019);
        } else if (word == "ldblquote") {
            Unicode(0x201C);
        } else if (word == "rdblquote") {
            Unicode(0x201D);
        } else if (word == "deff") {
            m_defaultFont = static_cast<int>(p);
            // States without a font of their own resolve through the default font, so cached
            // attributes may be stale now.
            ++m_tables;
        } else if (word == "plain") {
            const int keep = s.skipAfterUnicode;
            s = CharState{};
            s.skipAfterUnicode = keep;
        } else if (word == "f") {
            s.font = static_cast<int>(p);
        } else if (word == "fs") {
            s.halfPoints = static_cast<int>(std::clamp(p, 0L, 65534L));
        } else if (word == "b") {
            s.bold = on;
        } else if (word == "i") {
            s.italic = on;
        } else if (word == "ul") {
            s.underline = on;
        } else if (word == "ulnone") {
            s.underline = false;
        } else if (word == "outl") {
            s.outline = on;
        } else if (word == "strokewidth") {
            // Only the sign of the number counts; Attributes uses one fixed width.
            s.outline = p > 0;
        } else if (word == "shad") {
            s.shadow = on;
        } else if (word == "shadx") {
            s.shadowX = p;
        } else if (word == "shady") {
            s.shadowY = p;
        } else if (word == "obliqueness") {
            s.obliqueness = p;
        } else if (word == "super" || (word == "up" && p > 0)) {
            s.baseline = 1;
        } else if (word == "sub" || (word == "dn" && p > 0)) {
            s.baseline = -1;
        } else if (word == "nosupersub" || word == "up" || word == "dn") {
            s.baseline = 0;
        } else if (word == "cf") {
            s.color = static_cast<int>(p);
        }
    }

    void Char(unsigned char byte)
    {
        switch (Top().destination) {
        case Destination::FontTable:
            if (byte == ';')
                FlushFontName();
            else
                m_fontName += static_cast<char>(byte);
            return;
        case Destination::ColorTable:
            if (byte == ';') {
                // A ';' closes an entry even if no channel was set. In "{\colortbl;\red255;}" the
                // first one makes entry 0 and the red becomes entry 1.
                m_colors.push_back(m_color);
                m_color = {};
                ++m_tables;
            }
            return;
        case Destination::Skip:
            return;
        case Destination::Text:
            break;
        }
        // Bytes are Windows Latin 1 (the only code page this reader knows).
        static constexpr char16_t kUpper[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
        // Outside 0x80 to 0x9F a byte equals its code point: 0xE9 is U+00E9.
        Unicode(byte >= 0x80 && byte < 0xA0 ? kUpper[byte - 0x80] : static_cast<char16_t>(byte));
    }

    void Unicode(char16_t c)
    {
        if (Top().destination != Destination::Text)
            return;
        // Most characters share the state and tables of the one before.
        if (!m_last || !(m_last->state == State()) || m_last->tables != m_tables)
            m_last = LastAttributes{State(), m_tables, Attributes(State())};
        // The flush must come before the pending attributes are replaced, because FlushText
        // appends with the old ones. Comparing attributes and not states lets neighbouring groups
        // that look the same form one run.
        if (!m_pending.empty() && !(m_last->attributes == m_pendingAttributes))
            FlushText();
        m_pendingAttributes = m_last->attributes;
        m_pending += c;
    }

    void FlushText()
    {
        if (m_pending.empty())
            return;
        m_out.Append(m_pending, m_pendingAttributes);
        m_pending.clear();
    }

    // Stores the collected name, trimmed of spaces, under m_fontNumber, where -1 means that no
    // entry is open. An empty name is not stored, and a repeated number takes the later name.
    void FlushFontName()
    {
        if (m_fontNumber < 0)
            return;
        while (!m_fontName.empty() && m_fontName.back() == ' ')
            m_fontName.pop_back();
        while (!m_fontName.empty() && m_fontName.front() == ' ')
            m_fontName.erase(m_fontName.begin());
        if (!m_fontName.empty()) {
            m_fonts[m_fontNumber] = m_fontName;
            ++m_tables;
        }
        m_fontName.clear();
        m_fontNumber = -1;
    }

    FontAttributes Attributes(const CharState& s)
    {
        FontAttributes a;
        const FontID id = FontIDOf(s.font >= 0 ? s.font : m_defaultFont);
        const std::uint8_t face = (s.bold ? 1 : 0) | (s.italic ? 2 : 0);
        a.font = GetNSFontFromQuickDraw(id, face, static_cast<float>(s.halfPoints) / 2);
        // An explicit slant wins: 200 gives 0.2. Without one, italic asked of a font that lacks
        // the trait is imitated with a slant of 0.35.
        if (s.obliqueness != 0)
            a.obliqueness = static_cast<double>(s.obliqueness) / 1000.0;
        else if (s.italic && a.font && !a.font->traits.italic)
            a.obliqueness = 0.35;
        a.underline = s.underline;
        if (s.outline)
            a.strokeWidth = 3.0;
        if (s.shadow)
            a.shadowOffset = compat::CGSize{static_cast<double>(s.shadowX) / 20, static_cast<double>(s.shadowY) / 20};
        if (s.baseline != 0)
            a.superscript = s.baseline;
        // Entry 0 of the colour table is the automatic colour.
        if (s.color > 0 && static_cast<std::size_t>(s.color) < m_colors.size())
            a.foreground = m_colors[static_cast<std::size_t>(s.color)];
        return a;
    }

    // The id of the font-table entry of that number (Helvetica's for none), asked of the font
    // manager once per name.
    FontID FontIDOf(int number)
    {
        const auto named = m_fonts.find(number);
        if (named == m_fonts.end())
            return kHelveticaFontID;
        // Helvetica goes in first, so a name that cannot be converted keeps it and is not tried
        // again. As the key is the name, an entry stays valid when its font number is redefined.
        const auto [known, added] = m_fontIDs.try_emplace(named->second, kHelveticaFontID);
        if (added)
            if (const auto wide = view::Utf8ToUtf16(named->second))
                known->second = Font_WideNameToID(*wide, kHelveticaFontID);
        return known->second;
    }

    // Attributes built for one state, usable while both that state and the table count are
    // unchanged.
    struct LastAttributes {
        CharState state;
        long tables;
        FontAttributes attributes;
    };

    std::string_view m_in;
    std::size_t m_at = 0;
    std::vector<Group> m_groups;
    std::map<int, std::string> m_fonts;
    std::map<std::string, FontID> m_fontIDs;
    long m_tables = 0;  // counts changes to the font and colour tables and the default font
    std::optional<LastAttributes> m_last;
    int m_defaultFont = 0;
    int m_fontNumber = -1;
    std::string m_fontName;
    std::vector<compat::CGColorRGBA> m_colors;
    compat::CGColorRGBA m_color;
    int m_pendingSkip = 0;
    std::u16string m_pending;
    FontAttributes m_pendingAttributes;
    AttributedString m_out;
};

}  // namespace

// Text not covered by a run is not written. A run must not start past the end of the text, or
// substr throws.
std::string WriteRTF(const AttributedString& string)
{
    Tables tables;
    std::string body;
    for (const AttributedRun& run : string.runs) {
        const FontAttributes& a = run.attributes;
        // \plain resets formatting, so it has to come first. A run without a font reads back in
        // the default font at 12 points.
        std::string format = "\\plain";
        if (a.font) {
            format += "\\f" + Number(tables.FontIndex(a.font->familyName));
            // Rounds to half-points: 12.3 gives 24.6, is written as 25 and reads back as 12.5.
            format += "\\fs" + Number(std::lround(a.font->size * 2));
            if (a.font->traits.bold)
                format += "\\b";
            if (a.font->traits.italic)
                format += "\\i";
        }
        if (a.foreground)
            format += "\\cf" + Number(tables.ColorIndex(*a.foreground));
        if (a.underline)
            format += "\\ul";
        // The stroke width itself is not written; an outline reads back with width 3.
        if (a.strokeWidth)
            format += "\\outl";
        if (a.shadowOffset)
            format += "\\shad\\shadx" + Number(Twentieths(a.shadowOffset->width)) + "\\shady" +
                Number(Twentieths(a.shadowOffset->height));
        if (a.obliqueness)
            format += "\\obliqueness" + Number(std::lround(*a.obliqueness * 1000));
        if (a.superscript && *a.superscript > 0)
            format += "\\super";
        else if (a.superscript && *a.superscript < 0)
            format += "\\sub";
        // A group for the run keeps its formatting from reaching the next one. The space ends the
        // last control word.
        body += "{" + format + " ";
        WriteText(body, std::u16string_view(string.text).substr(run.start, run.length));
        body += "}";
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
    // \deff0 needs an entry to refer to even if no run has a font.
    if (tables.fonts.empty())
        tables.fonts.push_back("Helvetica");
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        out += "{\\f" + Number(static_cast<long>(i)) + "\\fnil\\fcharset0 ";
        WriteText(out, view::Utf8ToUtf16(tables.fonts[i]).value_or(u"Helvetica"));
        out += ";}";
    }
    // The ';' right after the word is the empty entry 0, which lines the table up with the numbers
    // from ColorIndex.
    out += "}\n{\\colortbl;";
    for (const compat::CGColorRGBA& color : tables.colors)
        out += "\\red" + Number(Channel(color.red)) + "\\green" + Number(Channel(color.green)) + "\\blue" +
            Number(Channel(color.blue)) + ";";
    out += "}\n" + body + "\n}";
    return out;
}

// Tells two failures apart: text that does not begin as RTF gives nullopt, while an error further
// on throws RTFReadError.
std::optional<AttributedString> ReadRTF(std::string_view rtf)
{
    if (!rtf.starts_with("{\\rtf"))
        return std::nullopt;
    Reader reader(rtf);
    return reader.Read();
}
