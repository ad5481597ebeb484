/*
 * Converts text style runs between caption runs, a vector of ScrapTextStyle and a packed style
 * block held in a handle. Captions travel out through CaptionStyleToScrapTextStyle and
 * ScrapTextStyleToScrapTextStyleHandle, and come back through StScrpHandleToScrapTextStyleVector
 * and ScrpStyleToCaptionStyle. The block is a 16-bit count followed by fixed-size elements whose
 * byte offsets are written out in several functions, so a change of layout has to be made in the
 * reader, the writer, the size changer and the byte swapper together. The remaining functions map
 * justification, face and font size values and share no state.
 */
#include "ScrapTextStyle.h"

#include "Document.h"
#include "FontMetrics.h"
#include "HandleUtilities.h"
#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Copies the bytes out because a field in the packed block need not be aligned for T, which a
// pointer cast would require.
template <class T>
T Read(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Callers spell out T, so the stored width follows the block layout and not the type of the
// argument.
template <class T>
void Write(char* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

template <class T>
void Swap(char* at)
{
    std::reverse(at, at + sizeof(T));
}

// The number of elements to visit: the count, but never beyond the whole elements in the block.
std::size_t ElementsInBlock(std::int16_t count, std::size_t blockSize)
{
    // Tested before the subtraction below, which is unsigned and would wrap to a huge room for a
    // block shorter than its header. A count of 5 in a block with room for 3 elements gives 3.
    if (count <= 0 || blockSize < kStyleScrapHeader)
        return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(count), (blockSize - kStyleScrapHeader) / kStyleScrapElement);
}

char* Element(char* block, std::size_t i) { return block + kStyleScrapHeader + i * kStyleScrapElement; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp comes before the cast because
// converting an out-of-range double to an integer is undefined.
std::int32_t RoundHalfAway(double x)
{
    const double rounded = x >= 0 ? x + 0.5 : x - 0.5;
    // NaN is the one value that differs from itself; it becomes 0.
    if (!(rounded == rounded))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(rounded), -2147483648.0, 2147483647.0));
}

// Drops the fraction instead of rounding and saturates at the ends: 12.9 gives 12, 40000 gives
// 32767, NaN gives 0.
std::int16_t Clamp16(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

// Rewrites the size field of the elements in place. The handle isn't locked here, so change must
// not do anything that could move the block while the raw pointer is in use.
template <class Change>
void ChangeSizes(compat::Handle handle, Change change)
{
    if (!handle || !*handle)
        return;
    const std::size_t blockSize = compat::GetHandleSize(handle);
    if (blockSize < kStyleScrapHeader)
        return;
    char* block = *handle;
    const std::size_t n = ElementsInBlock(Read<std::int16_t>(block), blockSize);
    for (std::size_t i = 0; i < n; ++i) {
        char* size = Element(block, i) + 12;
        Write<std::int16_t>(size, change(Read<std::int16_t>(size)));
    }
}

}  // namespace

// Measures a run at full size and at three quarters of it, then lets the smaller metrics extend
// the line upwards (bit 64) or downwards (bit 32). With both bits set neither branch applies and
// the run is measured as plain full-size text.
void GetFontHeightAndAscent(const DocScale* scale, std::vector<CaptionStyleElement>::const_iterator run, double& height,
                            double& ascent)
{
    const auto face = static_cast<std::uint8_t>(run->face);
    // Clears the two shift bits, so the metrics are looked up for the remaining face bits alone.
    const std::uint8_t plain = face & 0x9F;
    const FontMetricRec& small = *Font_GetMetrics(run->font, run->size * 0.75, plain);
    const FontMetricRec& full = *Font_GetMetrics(run->font, run->size, plain);
    double descent = full.descent;
    ascent = full.ascent;
    // With a full cap height of 9, a small cap height of 7 and a small ascent of 8, the ascent is
    // 9 - 4 + 8 = 13.
    if ((face & 0x60) == 64)
        ascent = full.capHeight - (small.capHeight + 1) * 0.5 + small.ascent;
    else if ((face & 0x60) == 32)
        descent = full.descent + small.descent;
    height = descent + ascent + full.leading;
    // A font without leading still gets one unit of it: ascent 10 and descent 3 give a height of
    // 14.
    if (full.leading == 0)
        height += 1;
    AdjustHeightAndAscent(scale, run, height, ascent);
}

void AdjustHeightAndAscent(const DocScale*, std::vector<CaptionStyleElement>::const_iterator, double&, double&) { }

// Ends are inclusive and come from the following run, so the runs must be in ascending order of
// start: starts 0, 5 and 9 give ends 4, 8 and kScrapStyleEndOfText.
std::vector<ScrapTextStyle> CaptionStyleToScrapTextStyle(const DocScale& scale,
                                                         const std::vector<CaptionStyleElement>& styles)
{
    std::vector<ScrapTextStyle> out;
    out.reserve(styles.size());
    for (auto run = styles.begin(); run != styles.end(); ++run) {
        ScrapTextStyle style;
        style.start = run->start;
        const auto next = std::next(run);
        style.end = next == styles.end() ? kScrapStyleEndOfText : static_cast<std::int32_t>(next->start) - 1;
        style.font = run->font;
        style.face = static_cast<std::uint8_t>(run->face);
        style.size = run->size;
        style.color = run->color;
        double height = 0, ascent = 0;
        GetFontHeightAndAscent(&scale, run, height, ascent);
        // A zero scale leaves the measures undivided. Rounding waits until after the division, so
        // 15 at scale 2 becomes 7.5 and then 8.
        if (scale.scale != 0) {
            height /= scale.scale;
            ascent /= scale.scale;
        }
        style.height = RoundHalfAway(height);
        style.ascent = RoundHalfAway(ascent);
        out.push_back(style);
    }
    return out;
}

// End, height and ascent have no place in a caption run and are dropped;
// CaptionStyleToScrapTextStyle derives them again.
std::vector<CaptionStyleElement> ScrpStyleToCaptionStyle(double captionSize, const std::vector<ScrapTextStyle>& styles)
{
    std::vector<CaptionStyleElement> out;
    for (const ScrapTextStyle& style : styles) {
        // A caption run holds a 16-bit start; a later one would wrap negative and reorder the runs.
        if (style.start > std::numeric_limits<std::int16_t>::max())
            break;
        CaptionStyleElement run;
        run.start = static_cast<std::int16_t>(style.start);
        run.font = style.font;
        run.face = style.face;
        // Size 0 stands for the caption's own size.
        run.size = style.size == 0 ? captionSize : style.size;
        run.color = style.color;
        // A run starting where the previous one does replaces it: of starts 0, 5, 5 the first and
        // the last remain.
        if (!out.empty() && out.back().start >= run.start)
            out.pop_back();
        out.push_back(run);
    }
    return out;
}

std::vector<CaptionStyleElement> ScrpStyleToCaptionStyle(const Document& document,
                                                         const std::vector<ScrapTextStyle>& styles)
{
    return ScrpStyleToCaptionStyle(document.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble(), styles);
}

// Returns a newly allocated handle that passes to the caller, or null if the allocation fails. The
// end of a style isn't stored, as the reader rebuilds it from the next start.
compat::Handle ScrapTextStyleToScrapTextStyleHandle(const std::vector<ScrapTextStyle>& styles)
{
    // The count field is a signed 16-bit number, so styles past 32767 are left out.
    const std::size_t n = std::min<std::size_t>(styles.size(), std::numeric_limits<std::int16_t>::max());
    compat::Handle handle = Handle_New(static_cast<std::int32_t>(kStyleScrapHeader + kStyleScrapElement * n));
    if (!handle)
        return nullptr;
    char* block = *handle;
    Write<std::int16_t>(block, static_cast<std::int16_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const ScrapTextStyle& style = styles[i];
        char* element = Element(block, i);
        Write<std::int32_t>(element, style.start);
        Write<std::int16_t>(element + 4, static_cast<std::int16_t>(style.height));
        Write<std::int16_t>(element + 6, static_cast<std::int16_t>(style.ascent));
        Write<std::int16_t>(element + 8, style.font);
        Write<std::uint8_t>(element + 10, style.face);
        element[11] = 0;  // the filler: not part of the record, but never left undefined
        // Fractions are cut, so 12.75 is stored as 12, and a size that isn't finite is stored as
        // 0. The clamp below keeps the 64-bit conversion defined; its bounds are not those of the
        // 16-bit field.
        const double size = std::isfinite(style.size) ? std::trunc(style.size) : 0;
        Write<std::int16_t>(element + 12,
                            static_cast<std::int16_t>(static_cast<std::int64_t>(std::clamp(size, -1e15, 1e15))));
        Write<std::uint16_t>(element + 14, style.color.red);
        Write<std::uint16_t>(element + 16, style.color.green);
        Write<std::uint16_t>(element + 18, style.color.blue);
    }
    return handle;
}

std::vector<ScrapTextStyle> StScrpHandleToScrapTextStyleVector(compat::Handle handle)
{
    std::vector<ScrapTextStyle> out;
    if (!handle || !*handle)
        return out;
    const std::size_t blockSize = compat::GetHandleSize(handle);
    if (blockSize < kStyleScrapHeader)
        return out;
    // The saved state is put back at the end, so a handle that arrived locked stays locked.
    const std::int8_t state = compat::HGetState(handle);
    compat::HLock(handle);
    char* block = *handle;
    const std::size_t n = ElementsInBlock(Read<std::int16_t>(block), blockSize);
    for (std::size_t i = 0; i < n; ++i) {
        const char* element = Element(block, i);
        ScrapTextStyle style;
        style.start = Read<std::int32_t>(element);
        style.end = i + 1 < n ? Read<std::int32_t>(Element(block, i + 1)) - 1 : kScrapStyleEndOfText;
        style.height = Read<std::int16_t>(element + 4);
        style.ascent = Read<std::int16_t>(element + 6);
        style.font = Read<std::int16_t>(element + 8);
        style.face = Read<std::uint8_t>(element + 10);
        style.size = Read<std::int16_t>(element + 12);
        style.color = ZVColor(RGBColor{Read<std::uint16_t>(element + 14), Read<std::uint16_t>(element + 16),
                                       Read<std::uint16_t>(element + 18)});
        out.push_back(style);
    }
    compat::HSetState(handle, state);
    return out;
}

void ScreenToInternStyleScrap(compat::Handle handle)
{
    ChangeSizes(handle, [](std::int16_t size) { return Clamp16(size * kScreenScale); });
}

// Truncation turns a positive size below kScreenScale into 0, which ScrpStyleToCaptionStyle then
// reads as the caption's own size.
void InternToScreenStyleScrap(compat::Handle handle)
{
    ChangeSizes(handle, [](std::int16_t size) { return Clamp16(size / kScreenScale); });
}

// The count has to be taken while it is in machine order: before the swap for an outgoing block,
// after it for an incoming one. A count of 2 read on the wrong side would be 512.
void ConvertInternalClipboardStylesEndianess(char* record, std::size_t blockSize, bool inMachineOrder)
{
    if (!record || blockSize < kStyleScrapHeader)
        return;
    const std::int16_t before = Read<std::int16_t>(record);
    Swap<std::int16_t>(record);
    const std::int16_t count = inMachineOrder ? before : Read<std::int16_t>(record);
    const std::size_t n = ElementsInBlock(count, blockSize);
    for (std::size_t i = 0; i < n; ++i) {
        char* element = Element(record, i);
        Swap<std::int32_t>(element);
        // Offsets 10 and 11 hold single bytes, the face and the filler, and need no swap.
        for (const std::size_t at : {4u, 6u, 8u, 12u, 14u, 16u, 18u})
            Swap<std::int16_t>(element + at);
    }
}

int TEJustToAtomType(int justification)
{
    switch (justification) {
    case -1:
        return 9;
    case 1:
        return 8;
    case 3:
        return 13;
    case 5:
        return 15;
    default:
        return 7;  // left, full, below and anything else
    }
}

// Not an exact inverse of TEJustToAtomType: 14 gives 4, but 4 goes back to 7, and 125 comes back
// as 13.
int AtomTypeToTEJust(int atomType)
{
    switch (atomType) {
    case 8:
        return 1;
    case 9:
        return -1;
    case 13:
    case 125:
        return 3;
    case 14:
        return 4;
    case 15:
        return 5;
    default:
        return 0;
    }
}

// Plain text gets a nonzero value of its own, 256. Both shift bits together are replaced by 512,
// so 0x61 becomes 513, while a single one passes unchanged.
std::int16_t QDStyleToExtendStyle(std::uint8_t face)
{
    if (face == 0)
        return 256;
    if ((face & 0x60) == 0x60)
        return static_cast<std::int16_t>((face & 0x9F) | 512);
    return face;
}

// Steps grow with the size: 1 below 10 units, 2 from 10, 4 from 20, 8 from 40, doubling onwards.
// So 9 gives 10, 10 gives 12, 20 gives 24 and 40 gives 48. Sizes above four times kScreenScale are
// counted in whole multiples of it, and the result is a multiple too.
long FontMgr_NextSize(long size)
{
    const long unit = size > 4 * static_cast<long>(kScreenScale) ? static_cast<long>(kScreenScale) : 1;
    const long n = std::max(size / unit, 2L);
    long step = 1;
    if (n >= 10)
        for (long d = n / 10;;) {
            step *= 2;
            if (d <= 1)
                break;
            d /= 2;
        }
    return (n + step) * unit;
}

long FontMgr_PrevSize(long size)
{
    const long unit = size > 4 * static_cast<long>(kScreenScale) ? static_cast<long>(kScreenScale) : 1;
    // The floor of 3 makes 2 units the smallest result.
    const long n = std::max(size / unit, 3L);
    long step = 1;
    if (n >= 10 && n < 20) {
        step = n < 12 ? 1 : 2;
    } else if (n >= 20) {
        // The limit ends up at 12 times a power of two, the first size reached when stepping up
        // from 10 times that power. Below it the smaller step applies, which undoes NextSize: 24
        // gives 20, while 20 is under its limit of 24 and gives 18.
        long limit = 6;
        for (long d = n / 10;;) {
            limit *= 2;
            step *= 2;
            if (d <= 1)
                break;
            d /= 2;
        }
        if (n < limit)
            step /= 2;
    }
    return (n - step) * unit;
}
