// The caption editor's content: loading rows from a text's bytes, runs and line starts, giving it
// back as characters and bytes, inserting a buffer, deleting the highlight and trimming the end.

#include "Ter.h"

#include "ResourceStrings.h"
#include "ZvPlatformService.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr wchar_t kCR = 13;
constexpr wchar_t kLF = 10;

// The mask keeps the argument within 0 to 255, the range std::isspace accepts; a larger value
// passed straight in would be undefined behaviour.
bool IsWhitespace(wchar_t c)
{
    return std::isspace(static_cast<unsigned char>(static_cast<std::uint32_t>(c) & 0xFF)) != 0;
}

// This must agree with ConvertToMBCS, which writes a second byte under the same test, because
// InsertBuffer uses it to measure what will later be written. 0x0041 counts as 1 and 0x4081 as 2.
int CharBytes(wchar_t c) { return (static_cast<std::uint32_t>(c) & 0xFF00u) != 0 ? 2 : 1; }

}  // namespace

// Writes the low byte first, then the high byte if it is not zero, so 0x4081 becomes 0x81, 0x40
// and 0x0041 becomes the single byte 0x41. The caller must give room for twice the count; no
// terminator is written, and the return value is the number of bytes used.
int ConvertToMBCS(unsigned char* out, const wchar_t* chars, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<std::uint32_t>(chars[i]);
        out[n++] = static_cast<unsigned char>(c & 0xFF);
        if ((c & 0xFF00u) != 0)
            out[n++] = static_cast<unsigned char>((c >> 8) & 0xFF);
    }
    return n;
}

// Packs bytes the way ConvertToMBCS unpacks them, with the first byte of a pair in the low half.
// The output never has more characters than there are input bytes, so room for that many is
// enough.
int ConvertFromMBCS(wchar_t* out, const unsigned char* bytes, int length)
{
    int n = 0;
    for (int i = 0; i < length; ++i) {
        // The bounds test comes first, so the last byte is never offered as the start of a pair
        // and nothing past the end is read.
        if (i + 1 < length && IsDoubleByte(reinterpret_cast<const char*>(bytes + i))) {
            out[n++] = static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
            ++i;
        } else {
            out[n++] = static_cast<wchar_t>(bytes[i]);
        }
    }
    return n;
}

// Only rows that end in a hard break add a return; wrapped rows are joined with nothing between
// them. Rows "ab" (hard), "cd " and "ef" (both soft) give "ab\rcd ef", so a change of wrapping
// does not change the text.
std::wstring Ter::GetText() const
{
    std::wstring all;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        all += rows[r];
        if (hardBreaks[r])
            all += kCR;
    }
    return all;
}

std::string Ter::GetTextAsMBCS() const
{
    const std::wstring all = GetText();
    // Two bytes per character is the worst case; the string is cut to the real count afterwards.
    std::string bytes(all.size() * 2, '\0');
    const int n =
        ConvertToMBCS(reinterpret_cast<unsigned char*>(bytes.data()), all.data(), static_cast<int>(all.size()));
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

// The three containers run in parallel, one entry per row, so they are emptied together. One empty
// line is put back so that the caret has a row to stand on.
void Ter::ClearContents()
{
    rows.clear();
    rowFormats.clear();
    hardBreaks.clear();
    InsertEmptyLine(0);
}

// Rebuilds rows and formats from bytes. The line starts and the run limits are byte offsets, while
// rows and formats are indexed by character, so both have to be translated; either list may be
// empty.
void Ter::SetAllText(const std::string& source, const std::vector<ScrapTextStyle>& runs,
                     const std::vector<std::uint16_t>& lineStarts)
{
    ClearContents();
    // Format values are indexes into the font list. Entry 0 stays because each new character
    // starts with format 0; the other entries are built up again when the runs are applied.
    if (fonts.size() > 1)
        fonts.resize(1);
    // Text stops at the first zero byte. If there is none, find gives npos and substr takes the
    // whole string.
    const std::string bytes = source.substr(0, source.find('\0'));
    const int n = static_cast<int>(bytes.size());
    if (n > 0) {
        // One walk finds the characters and where the laid-out lines cut them into rows.
        std::wstring chars;
        std::vector<int> rowStarts;
        std::size_t line = 0;
        std::size_t run = 0;
        for (int i = 0; i < n;) {
            // The comparison is >= because a line start can fall inside a two-byte character. With
            // a start at 3 and a character on bytes 2 and 3, the cut goes before the character at
            // byte 4.
            if (line < lineStarts.size() && i >= lineStarts[line]) {
                rowStarts.push_back(static_cast<int>(chars.size()));
                ++line;
            }
            // Moves on to the last run that starts at or before this byte, which relies on the
            // runs being sorted by start. The run's font decides whether two bytes form one
            // character.
            while (run + 1 < runs.size() && runs[run + 1].start <= i)
                ++run;
            bool wide = i + 1 < n && !runs.empty() && IsDoubleByte(bytes.data() + i, runs[run].font);
            if (wide && bytes[i + 1] == '\r' && line < lineStarts.size() && lineStarts[line] == i + 2)
                wide = false;  // a lead byte before a line-ending return stands alone
            if (wide && !runs.empty() && runs[run].end == i)
                wide = false;
            if (wide) {
                chars += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8));
                i += 2;
            } else {
                chars += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
                ++i;
            }
        }
        // This end mark is a byte count, never less than the number of characters, so the loop
        // below does not reach it. The final row is added after that loop.
        if (rowStarts.empty() || rowStarts.back() < n)
            rowStarts.push_back(n);
        rows.clear();
        rowFormats.clear();
        hardBreaks.clear();
        std::size_t next = 0;
        int previous = 0;
        // Each cut closes the row before it. "ab\rcd" with a line start at 3 gives "ab", its
        // return dropped and its break flag left as inserted, and then "cd". Without the return,
        // as in "ab cd", the first row keeps its space and is marked as a soft wrap.
        for (int l = 0; l < static_cast<int>(chars.size()); ++l) {
            if (next >= rowStarts.size() || l != rowStarts[next])
                continue;
            ++next;
            InsertEmptyLine(static_cast<int>(rows.size()));
            std::wstring row = chars.substr(previous, l - previous);
            if (l > 0 && chars[l - 1] == kCR)
                row.pop_back();
            else
                hardBreaks.back() = false;
            rows.back() = row;
            rowFormats.back().assign(row.size(), 0);
            previous = l;
        }
        InsertEmptyLine(static_cast<int>(rows.size()));
        std::wstring last = chars.substr(previous);
        if (!last.empty() && last.back() == kCR)
            last.pop_back();
        rows.back() = last;
        rowFormats.back().assign(last.size(), 0);

        // The rows must be complete by now, since the byte count and the conversions to character
        // positions are worked out over them. Runs that begin at or past the end are skipped and
        // longer ones are cut to the total.
        const int total = CountBytes(static_cast<int>(rows.size()));
        for (const ScrapTextStyle& r : runs) {
            if (r.start >= total)
                continue;
            SetStyleOfRun(ConvertByteCountToGlyphCount(r.start),
                          ConvertByteCountToGlyphCount(std::min<std::int64_t>(total, r.end)), TerStyleOf(r));
        }
    }
    // Line feeds go only after the styles are applied: the run offsets count them, so removing
    // them earlier would shift the runs that follow. Walking backwards keeps the remaining indexes
    // valid after an erase.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = rows[r].size(); c-- > 0;)
            if (rows[r][c] == kLF) {
                rows[r].erase(c, 1);
                rowFormats[r].erase(rowFormats[r].begin() + static_cast<std::ptrdiff_t>(c));
            }
    if (caretPos.row > static_cast<int>(rows.size()) - 1)
        caretPos.row = static_cast<int>(rows.size()) - 1;
    // A column past the row's end moves to its last character, or to 0 in an empty row.
    if (caretPos.row >= 0 && caretPos.col > static_cast<int>(rows[caretPos.row].size()))
        caretPos.col = std::max(0, static_cast<int>(rows[caretPos.row].size()) - 1);
}

// Both ends are inclusive. With rows "abc" and "de", positions (0,1) to (1,0) restyle b, c and d.
// Each character's new format is derived from its present one, so characters with different
// formats are handled one by one.
void Ter::SetStyleOfRun(int first, int last, const TerTextStyle& style)
{
    const TerPos a = AbsToRowCol(first);
    TerPos b = AbsToRowCol(last);
    // In an empty last row this gives column -1, so the inner loop does nothing there.
    if (b.row >= 0 && b.row < static_cast<int>(rows.size()))
        b.col = std::min(b.col, static_cast<int>(rows[b.row].size()) - 1);
    for (int r = a.row; r <= b.row && r < static_cast<int>(rows.size()); ++r) {
        const int from = r == a.row ? a.col : 0;
        const int to = r == b.row ? b.col : static_cast<int>(rows[r].size()) - 1;
        for (int c = std::max(0, from); c <= to && c < static_cast<int>(rowFormats[r].size()); ++c)
            rowFormats[r][c] = FmtForTypeFace(rowFormats[r][c], kTerStyleAll, style);
    }
    SetModified(true, false);
    MarkDocumentModified();
}

// Copies the characters and formats but keeps only a pointer to the editor, so the buffer must not
// outlive it. A format list that is too short is padded with 0, the first font.
StructTextBuf::StructTextBuf(const Ter& owner, const std::wstring& characters,
                             const std::vector<std::uint8_t>& formatBytes)
    : chars(characters)
    , formats(formatBytes)
    , total(static_cast<int>(characters.size()))
    , editor(&owner)
{
    formats.resize(chars.size(), 0);
}

// Steps to the next piece of the buffer, ended by a return and line feed pair or by the end. For
// "ab\r\ncd" the first call gives start 0, length 2 and a break; the second starts at 0 + 2 + 2 =
// 4, has length 2 and sets atEnd.
void StructTextBuf::NextBufferLine()
{
    segStart = m_started ? segStart + segLength + (lineBreak ? 2 : 0) : 0;
    m_started = true;
    segLength = 0;
    lineBreak = false;
    atEnd = false;
    for (int i = segStart; i < total; ++i) {
        // A format that names no font in the editor falls back to the first one, so the rows do
        // not receive an index outside the list.
        if (formats[i] >= editor->fonts.size())
            formats[i] = 0;
        const wchar_t c = chars[i];
        if ((static_cast<std::uint32_t>(c) & 0xFF) == 0) {
            atEnd = true;
            return;
        }
        // The return was already counted as part of the piece, so it is taken off again here. A
        // return with no line feed after it stays in the piece as an ordinary character.
        if (c == kLF && segLength > 0 && chars[i - 1] == kCR) {
            --segLength;
            lineBreak = true;
            return;
        }
        ++segLength;
    }
    atEnd = true;
}

void Ter::InsertBuffer(const std::wstring& source, const std::vector<std::uint8_t>& sourceFormats)
{
    std::wstring chars = source;
    std::vector<std::uint8_t> formats = sourceFormats;
    // At the very start of the content, leading breaks and spaces are dropped, together with their
    // formats so that the two lists stay aligned.
    if (caretPos.row == 0 && caretPos.col == 0) {
        std::size_t skip = 0;
        while (skip < chars.size() && (chars[skip] == kLF || chars[skip] == kCR || chars[skip] == L' '))
            ++skip;
        chars.erase(0, skip);
        formats.erase(formats.begin(), formats.begin() + static_cast<std::ptrdiff_t>(std::min(skip, formats.size())));
        if (chars.empty())
            return;
    }
    // Byte counts and run starts are 16-bit: what would pass the limit is not inserted.
    int room = kTerMaxBytes - ByteLength();
    std::size_t fits = 0;
    // Counts whole characters until the first that does not fit, so a two-byte character is never
    // split. With 3 bytes of room and two such characters, the first leaves 1 and the second is
    // refused.
    while (fits < chars.size() && room >= CharBytes(chars[fits]))
        room -= CharBytes(chars[fits++]);
    if (fits < chars.size()) {
        chars.resize(fits);
        if (formats.size() > fits)
            formats.resize(fits);
        ZvServices::Platform()->PlayAlertSound();
        if (chars.empty())
            return;
    }
    InsertCharacters(chars, formats);
}

void Ter::InsertCharacters(const std::wstring& chars, const std::vector<std::uint8_t>& formats)
{
    StructTextBuf buffer(*this, chars, formats);
    for (;;) {
        buffer.NextBufferLine();
        // An empty piece that has a break still makes a new row; only an empty piece at the end of
        // the buffer stops the loop here.
        if (buffer.atEnd && buffer.segLength == 0 && !buffer.lineBreak)
            break;
        // Rows are added before the references below are taken, because growing the vectors could
        // leave those references dangling.
        while (caretPos.row >= static_cast<int>(rows.size()))
            InsertEmptyLine(static_cast<int>(rows.size()));
        std::wstring& row = rows[caretPos.row];
        std::vector<std::uint8_t>& f = rowFormats[caretPos.row];
        const int col = std::clamp(caretPos.col, 0, static_cast<int>(row.size()));
        row.insert(static_cast<std::size_t>(col), buffer.chars, static_cast<std::size_t>(buffer.segStart),
                   static_cast<std::size_t>(buffer.segLength));
        f.insert(f.begin() + col, buffer.formats.begin() + buffer.segStart,
                 buffer.formats.begin() + buffer.segStart + buffer.segLength);
        caretPos.col = col + buffer.segLength;
        // Splits the row at the caret: inserting "X" and a break between "hel" and "lo" gives
        // "helX" and "lo". The new row takes over the old row's break flag, and the old one
        // becomes hard. Rows are reached by index here because the insertion can invalidate the
        // references above.
        if (buffer.lineBreak) {
            const int r = caretPos.row;
            InsertEmptyLine(r + 1);
            rows[r + 1] = rows[r].substr(static_cast<std::size_t>(caretPos.col));
            rows[r].resize(static_cast<std::size_t>(caretPos.col));
            rowFormats[r + 1].assign(rowFormats[r].begin() + caretPos.col, rowFormats[r].end());
            rowFormats[r].resize(static_cast<std::size_t>(caretPos.col));
            hardBreaks[r + 1] = hardBreaks[r];
            hardBreaks[r] = true;
            caretPos = TerPos(r + 1, 0);
        }
        if (buffer.atEnd)
            break;
    }
    SetModified(true, true);
}

void Ter::DeleteHighlightedText(bool repaint)
{
    if (!highlight.on)
        return;
    const TerPos begin = highlight.Begin();
    const TerPos end = highlight.End();
    SetNullStyleByChar(begin);
    // The end column is exclusive, so columns 2 to 5 in one row delete three characters.
    if (begin.row == end.row) {
        if (begin.row < static_cast<int>(rows.size()) && !rows[begin.row].empty() &&
            begin.col < static_cast<int>(rows[begin.row].size()))
            DeleteCharactersFromLine(begin.row, begin.col, end.col - begin.col);
    } else if (end.row < static_cast<int>(rows.size())) {
        // Across rows, the head of the first and the tail of the last become one row. Rows "abcd",
        // "ef" and "ghij" from (0,2) to (2,1) give "abhij". Formats are joined with the same cuts,
        // so there is still one per character.
        std::wstring joined = rows[begin.row].substr(0, static_cast<std::size_t>(begin.col));
        joined += rows[end.row].substr(std::min<std::size_t>(static_cast<std::size_t>(end.col), rows[end.row].size()));
        std::vector<std::uint8_t> formats(rowFormats[begin.row].begin(),
                                          rowFormats[begin.row].begin() +
                                              std::min<std::ptrdiff_t>(begin.col, rowFormats[begin.row].size()));
        const std::vector<std::uint8_t>& tail = rowFormats[end.row];
        formats.insert(formats.end(), tail.begin() + std::min<std::ptrdiff_t>(end.col, tail.size()), tail.end());
        // Removes every touched row but the last, which moves up to the first one's index and
        // receives the joined text. If nothing is left to join, that row is removed as well.
        DeleteLines(begin.row, end.row - begin.row);
        if (!joined.empty()) {
            rows[begin.row] = joined;
            SetLineFormat(begin.row, formats);
        } else {
            DeleteLines(begin.row, 1);
        }
    }
    // When the starting row itself has gone, the caret falls back to the end of the last row.
    if (begin.row < static_cast<int>(rows.size()))
        caretPos = begin;
    else
        caretPos = TerPos(static_cast<int>(rows.size()) - 1, static_cast<int>(rows.back().size()));
    highlight.SetHighlightingOff();
    SetModified(true, true);
    if (repaint)
        RepaintWhenConvenient();
}

bool Ter::ContainsNonWhitespaceCharacters() const
{
    for (std::size_t r = rows.size(); r-- > 0;)
        for (std::size_t c = rows[r].size(); c-- > 0;)
            if (!IsWhitespace(rows[r][c]))
                return true;
    return false;
}

// Works upwards from the last row, across breaks: with rows "ab" and two spaces, the second row is
// erased and "ab" stays. Each row reached loses its hard break, since a final return is trailing
// whitespace too.
void Ter::DeleteTrailingWhitespace()
{
    for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r) {
        hardBreaks[r] = false;
        std::wstring& row = rows[r];
        bool stopped = false;
        while (!row.empty()) {
            // The first character of the first row is kept even when it is blank.
            if (!IsWhitespace(row.back()) || (r == 0 && row.size() == 1)) {
                stopped = true;
                break;
            }
            row.pop_back();
            rowFormats[r].pop_back();
        }
        if (stopped)
            break;
        rows.erase(rows.begin() + r);
        rowFormats.erase(rowFormats.begin() + r);
        hardBreaks.erase(hardBreaks.begin() + r);
    }
    SetCurPos();
}
