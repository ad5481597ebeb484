// Copy, cut and paste inside the caption being edited: plain text under "TEXT" (UTF-8 on the
// clipboard, converted at the edge from and to the caret font's encoding) and the styled
// flavours of the platform half.

#include "FontManager.h"
#include "ResourceStrings.h"
#include "TerMac.h"
#include "TitleDrawer.h"

#include "compatScrap.h"
#include "compatTextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// Size of one font entry in the block of BuildStyleDescriptor: a length byte and up to 255 name
// bytes, then face at 256, size at 260 and colour fields from 272 on.
constexpr std::size_t kFontRecord = 288;
// Five 32-bit fields: row count, text offset, format offset, text length and font count.
constexpr std::size_t kHeader = 20;

// A missing flavour and a failed read both come back empty, and callers take empty as not present.
std::string Flavor(compat::FourCharCode type)
{
    compat::ScrapRef scrap = nullptr;
    std::string bytes;
    if (compat::GetCurrentScrap(scrap) != 0 || compat::GetScrapFlavorData(scrap, type, bytes) != 0)
        return {};
    return bytes;
}

// Adds to the current scrap without clearing it, so several flavours can be put side by side.
// CopyToClipboard clears it once beforehand.
void PutFlavor(compat::FourCharCode type, const std::string& bytes)
{
    compat::ScrapRef scrap = nullptr;
    if (compat::GetCurrentScrap(scrap) == 0)
        compat::PutScrapFlavor(scrap, type, compat::kScrapFlavorMaskNone, static_cast<long>(bytes.size()),
                               bytes.data());
}

// A style scrap as the clipboard holds it: in big-endian order.
std::string ClipboardStyles(compat::Handle handle)
{
    // Swaps a copy, so the handle stays in native order for the conversion that follows in
    // PutTextStylesInClipboard.
    std::string bytes(*handle, compat::GetHandleSize(handle));
    ConvertInternalClipboardStylesEndianess(bytes.data(), bytes.size(), true);
    return bytes;
}

template <class T>
void Store(std::vector<unsigned char>& block, std::size_t at, T value)
{
    // The value keeps the machine's byte order. There is no bounds check: the caller must leave
    // room for the whole value at this offset.
    std::memcpy(block.data() + at, &value, sizeof value);
}

}  // namespace

std::uint32_t Ter::CaretFontEncoding() const
{
    // A character set of 10001 gives encoding 1; anything below 10000 falls back to Mac Roman.
    const int charSet = Font_GetCharSet(GetFont(caretPos).style.font) - 10000;
    return charSet >= 0 ? static_cast<std::uint32_t>(charSet) : compat::kTextEncodingMacRoman;
}

// Fills map with a dense number from 1 for each font used in the range and 0 for the others. The
// first row starts at startCol, the last stops before endCol, and rows between count whole.
int Ter::CalculateFontsUsed(int startRow, int endRow, int startCol, int endCol, std::vector<int>& map) const
{
    map.assign(fonts.size(), 0);
    for (int r = std::max(0, startRow); r <= endRow && r < static_cast<int>(rows.size()); ++r) {
        const int from = r == startRow ? startCol : 0;
        const int to =
            r == endRow ? std::min(endCol, static_cast<int>(rows[r].size())) : static_cast<int>(rows[r].size());
        for (int c = std::max(0, from); c < to; ++c)
            if (rowFormats[r][c] < map.size())
                map[rowFormats[r][c]] = 1;
    }
    int count = 0;
    // Turns the marks into numbers in table order: with fonts 1 and 3 of four in use, map becomes
    // {0, 1, 0, 2} and the result is 2.
    for (int& m : map)
        if (m != 0)
            m = ++count;
    return count;
}

// Appends the text and, beside it, one format byte per character, even where a character takes two
// bytes of text. The map must come from CalculateFontsUsed for the same range.
void Ter::GetClipText(int startRow, int endRow, int startCol, int endCol, const std::vector<int>& map,
                      std::string& clipText, std::string& clipFormats) const
{
    for (int r = std::max(0, startRow); r <= endRow && r < static_cast<int>(rows.size()); ++r) {
        const int from = std::max(0, r == startRow ? startCol : 0);
        const int to =
            r == endRow ? std::min(endCol, static_cast<int>(rows[r].size())) : static_cast<int>(rows[r].size());
        for (int c = from; c < to; ++c) {
            unsigned char bytes[2];
            clipText.append(reinterpret_cast<const char*>(bytes), ConvertToMBCS(bytes, &rows[r][c], 1));
            const std::uint8_t f = rowFormats[r][c];
            // Map numbers start at 1 and format bytes at 0, so a font numbered 2 is written as 1.
            // A format outside the map becomes 0.
            clipFormats += static_cast<char>((f < map.size() ? map[f] : 1) - 1);
        }
        if (r == endRow)
            break;
        if (hardBreaks[r]) {
            // A hard break takes the format of the character before it, or 0 when there is none.
            clipText += '\r';
            clipFormats += clipFormats.empty() ? '\0' : clipFormats.back();
        }
        AppendFormat(clipText, clipFormats);
    }
}

// Builds one block holding the header, the font records, the text and the format bytes, in that
// order. clipText also returns the text at full length, whatever had to be cut to fit the block.
std::vector<unsigned char> Ter::BuildStyleDescriptor(int startRow, int endRow, int startCol, int endCol,
                                                     const std::vector<int>& map, int fontCount,
                                                     std::string& clipText) const
{
    // Characters of the range, each passed row end counting 2.
    int n = 0;
    for (int r = std::max(0, startRow); r <= endRow && r < static_cast<int>(rows.size()); ++r) {
        const int from = std::max(0, r == startRow ? startCol : 0);
        const int to =
            r == endRow ? std::min(endCol, static_cast<int>(rows[r].size())) : static_cast<int>(rows[r].size());
        n += std::max(0, to - from) + (r == endRow ? 0 : 2);
    }
    const std::size_t fontsSize = kFontRecord * static_cast<std::size_t>(fontCount);
    // Text and formats get 2n + 6 bytes each. With n = 5 and one font the block is 340 bytes: text
    // starts at 308, formats at 324, and 16 bytes remain for them.
    std::vector<unsigned char> block(4 * static_cast<std::size_t>(n) + 12 + kHeader + fontsSize, 0);
    const auto textOffset = static_cast<std::int32_t>(kHeader + fontsSize);
    const std::int32_t formatOffset = textOffset + 2 * n + 6;
    Store<std::int32_t>(block, 0, endRow - startRow + 1);
    Store<std::int32_t>(block, 4, textOffset);
    Store<std::int32_t>(block, 8, formatOffset);
    Store<std::int32_t>(block, 16, fontCount);
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] == 0)
            continue;
        // Records follow the dense map numbers, so a format byte of 1 refers to the second record.
        const std::size_t at = kHeader + kFontRecord * static_cast<std::size_t>(map[i] - 1);
        const TerTextStyle& style = fonts[i].style;
        std::string name = Font_IDToName(style.font);
        // The length goes into a single byte, so longer names are cut at 255.
        name.resize(std::min<std::size_t>(name.size(), 255));
        block[at] = static_cast<unsigned char>(name.size());
        std::memcpy(block.data() + at + 1, name.data(), name.size());
        Store<std::int16_t>(block, at + 256, style.face);
        Store<double>(block, at + 260, style.size);
        Store<std::uint16_t>(block, at + 272, style.color.red);
        Store<std::uint16_t>(block, at + 274, style.color.green);
        Store<std::uint16_t>(block, at + 276, style.color.blue);
        Store<std::int32_t>(block, at + 280, static_cast<std::int32_t>(style.color.method));
        Store<std::uint16_t>(block, at + 284, style.color.alpha);
    }
    std::string formats;
    GetClipText(startRow, endRow, startCol, endCol, map, clipText, formats);
    // Leaves at least one zero byte between the text and the formats, as the block starts out
    // zero-filled. For n = 5 the text may take 15 bytes.
    const std::size_t textRoom = static_cast<std::size_t>(formatOffset - textOffset) - 1;
    const std::size_t length = std::min(clipText.size(), textRoom);
    Store<std::int32_t>(block, 12, static_cast<std::int32_t>(length));
    std::memcpy(block.data() + textOffset, clipText.data(), length);
    std::memcpy(block.data() + formatOffset, formats.data(),
                std::min(formats.size(), block.size() - static_cast<std::size_t>(formatOffset)));
    return block;
}

void Ter::CopyToClipboard(bool cut)
{
    const TerPos a = highlight.Begin();
    const TerPos b = highlight.End();
    std::vector<int> map;
    const int fontCount = CalculateFontsUsed(a.row, b.row, a.col, b.col, map);
    // Without a selection the clipboard keeps its contents, since it is cleared only further down.
    if (!IsTextSelected())
        return;
    std::string clipText;
    std::vector<unsigned char> block = BuildStyleDescriptor(a.row, b.row, a.col, b.col, map, fontCount, clipText);
    // Cut at the first zero byte; without one, substr keeps the whole text.
    const std::string plain = clipText.substr(0, clipText.find('\0'));
    compat::ClearCurrentScrap();
    // If the caret font's encoding cannot be converted, Mac Roman is tried, and after that the
    // text flavour is put as empty.
    const auto utf8 = compat::ConvertToUTF8(CaretFontEncoding(), plain, plain.size() * 4 + 4);
    PutFlavor(compat::kScrapFlavorTypeText,
              utf8 ? *utf8
                   : compat::ConvertToUTF8(compat::kTextEncodingMacRoman, plain, plain.size() * 4 + 4).value_or(""));
    // The receiver gets a bare pointer and finds the length by the terminating zero.
    std::string terminated = plain + '\0';
    PutTextStylesInClipboard(static_cast<long>(block.size()), block.data(),
                             reinterpret_cast<unsigned char*>(terminated.data()));
    // Deleting comes last because PutTextStylesInClipboard still reads the styles of the
    // selection.
    if (cut)
        DeleteHighlightedText(true);
    RepaintWhenConvenient();
}

// Styled content is preferred; the plain text flavour is used only when no styled one is found.
// With neither, the selection stays untouched.
void Ter::CopyFromClipboard()
{
    bool internalStyles = false;
    bool rtf = false;
    std::string data = GetClipboardContent(internalStyles, rtf);
    bool formatted = true;
    if (data.empty()) {
        data = GetClipboardContent();
        if (data.empty())
            return;
        formatted = false;
    }
    ReplaceSelectionWithFormattedData(data, formatted, rtf, internalStyles);
}

// The data is converted before the selection is deleted, then inserted at the caret. Plain data
// leaves formats empty.
void Ter::ReplaceSelectionWithFormattedData(const std::string& data, bool formatted, bool isRTF, bool internalStyles)
{
    std::wstring chars;
    std::vector<std::uint8_t> formats;
    if (formatted) {
        int count = 0;
        ReplaceWithFormattedData(data, count, chars, formats, internalStyles, isRTF);
    } else {
        // One wide character per byte is the upper bound; the second resize cuts the buffer to the
        // number actually converted.
        chars.resize(data.size());
        chars.resize(static_cast<std::size_t>(ConvertFromMBCS(
            chars.data(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()))));
    }
    DeleteHighlightedText(false);
    // The deletion can leave the caret beyond its row. In a row of 5 characters, column 9 becomes
    // 4; in an empty row it becomes 0.
    if (caretPos.row < static_cast<int>(rows.size()) && caretPos.col > static_cast<int>(rows[caretPos.row].size()))
        caretPos.col = std::max(0, static_cast<int>(rows[caretPos.row].size()) - 1);
    InsertBuffer(chars, formats);
    if (caretPos.row > static_cast<int>(rows.size()) - 1)
        caretPos.row = std::max(0, caretPos.row - 1);
    highlight.SetHighlightingOff();
    SetModified(true, true);
    RepaintWhenConvenient();
}

// Keeps start, font, face and size but replaces each colour with the foreground method. Starts are
// narrowed to 16 bits.
std::vector<CaptionStyleElement> Ter::SCalcSimplifiedStyles(const std::vector<ScrapTextStyle>& styles)
{
    std::vector<CaptionStyleElement> runs;
    for (const ScrapTextStyle& s : styles) {
        CaptionStyleElement run;
        run.start = static_cast<std::int16_t>(s.start);
        run.font = s.font;
        run.face = s.face;
        run.size = s.size;
        run.color = ZVColor(kColorMethodForeground);
        runs.push_back(run);
    }
    return runs;
}

// Works from the current selection and the text; the descriptor block and its size are not used
// here. Without a style handle none of the styled flavours is put.
void TerMac::PutTextStylesInClipboard(long, void*, unsigned char* clipText)
{
    const std::vector<ScrapTextStyle> styles = GetStyleHandlesOfSelection();
    compat::Handle handle = ScrapTextStyleToScrapTextStyleHandle(styles);
    if (handle == nullptr)
        return;
    compat::HLock(handle);
    PutFlavor(kTerFlavorInternalStyles, ClipboardStyles(handle));
    // Converts the handle itself, so the internal flavour must be put before this call. The RTF is
    // built from the styles vector, which it does not touch.
    InternToScreenStyleScrap(handle);
    PutFlavor(kTerFlavorStyles, ClipboardStyles(handle));
    const std::string bytes(reinterpret_cast<const char*>(clipText));
    std::vector<std::uint8_t> kinds;
    CalcCharPositions(bytes, SCalcSimplifiedStyles(styles), kinds);
    if (compat::Handle rtf = StrapTextStyleToRTFHandle(bytes, styles, kinds)) {
        PutFlavor(kTerFlavorRTF, std::string(*rtf, compat::GetHandleSize(rtf)));
        compat::DisposeHandle(rtf);
    }
    compat::DisposeHandle(handle);
}

// Tries internal styles, then RTF, then screen styles. The flags are only ever set to true, so the
// caller must pass them in as false; both still false marks the screen flavour.
std::string TerMac::GetClipboardContent(bool& internalStyles, bool& rtf)
{
    std::string data = Flavor(kTerFlavorInternalStyles);
    if (!data.empty()) {
        internalStyles = true;
        return data;
    }
    data = Flavor(kTerFlavorRTF);
    if (!data.empty()) {
        rtf = true;
        return data;
    }
    return Flavor(kTerFlavorStyles);
}

std::string TerMac::GetClipboardContent()
{
    const std::string utf8 = Flavor(compat::kScrapFlavorTypeText);
    if (utf8.empty())
        return {};
    if (auto bytes = compat::ConvertFromUTF8(CaretFontEncoding(), utf8, utf8.size() * 2))
        return *bytes;
    // Characters the caret's font cannot hold: what Mac Roman can hold, else nothing.
    return compat::ConvertFromUTF8(compat::kTextEncodingMacRoman, utf8, utf8.size() * 2).value_or("");
}

// Fills chars and formats in step, one format index per wide character. If no handle can be
// allocated, the outputs stay as they were.
void TerMac::ReplaceWithFormattedData(const std::string& data, int& count, std::wstring& chars,
                                      std::vector<std::uint8_t>& formats, bool internalStyles, bool rtf)
{
    std::string bytes;
    std::vector<ScrapTextStyle> styles;
    compat::Handle handle = compat::NewHandle(data.size());
    if (handle == nullptr)
        return;
    std::memcpy(*handle, data.data(), data.size());
    compat::HLock(handle);
    if (rtf) {
        RTFHandleToTextAndStyle(handle, bytes, styles);
    } else {
        // Back to native order first, because the screen conversion works on the numbers in the
        // handle.
        ConvertInternalClipboardStylesEndianess(*handle, compat::GetHandleSize(handle), false);
        if (!internalStyles)
            ScreenToInternStyleScrap(handle);
        styles = StScrpHandleToScrapTextStyleVector(handle);
        // The style flavours carry no text, so it is read from the plain text flavour; RTF
        // supplies both.
        bytes = GetClipboardContent();
    }
    compat::DisposeHandle(handle);
    std::size_t current = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        // Style starts are byte offsets in ascending order. With starts 0 and 5, bytes 0 to 4 take
        // the first run and byte 5 the second. At most one run is passed per character.
        if (current + 1 < styles.size() && static_cast<std::int64_t>(i) >= styles[current + 1].start)
            ++current;
        std::uint8_t format = 0;
        std::int16_t font = 0;
        if (!styles.empty()) {
            font = styles[current].font;
            // A negative result from GetNewFont falls back to format 0.
            format = static_cast<std::uint8_t>(std::max(0, GetNewFont(-1, TerStyleOf(styles[current]))));
        }
        formats.push_back(format);
        if (i + 1 < bytes.size() && IsDoubleByte(bytes.data() + i, font)) {
            // The first byte goes into the low half: bytes 0x82 and 0xA0 become 0xA082. A lead
            // byte at the very end has no partner and is stored alone.
            chars += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i + 1]) * 256 +
                                          static_cast<unsigned char>(bytes[i]));
            i += 2;
        } else {
            chars += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
            ++i;
        }
    }
    count = static_cast<int>(chars.size());
}
