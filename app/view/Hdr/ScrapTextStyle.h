#pragma once
// Style runs as they travel to and from the clipboard, the editor and RTF (ScrapTextStyle), the
// packed classic style scrap (a count and 20-byte elements), and the conversions between them
// and the runs that text objects store (CaptionStyleElement); with the line height of a run, the
// label alignment codes, the extended style code and the font size steps.

#include "CaptionStyleElement.h"
#include "DocScale.h"
#include "compatHandles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Document;

inline constexpr std::int32_t kScrapStyleEndOfText = 2147483647;

class ScrapTextStyle {
public:
    virtual ~ScrapTextStyle() = default;
    std::int32_t start = 0;
    std::int32_t end = kScrapStyleEndOfText;  // the run's last offset, inclusive
    std::int32_t height = 0;  // pixels at the scale of conversion
    std::int32_t ascent = 0;
    std::int16_t font = 0;
    std::uint8_t face = 0;
    double size = 0;  // document units; 0: no size given
    ZVColor color{kColorMethodForeground};
};

// The classic style scrap: a signed 16-bit count, then per element start (32 bits), height,
// ascent, font (16 bits each), face and a filler byte, size, red, green, blue (16 bits each).
inline constexpr std::size_t kStyleScrapHeader = 2;
inline constexpr std::size_t kStyleScrapElement = 20;

// Line height and ascent of a run in the size's units (document units).
void GetFontHeightAndAscent(const DocScale* scale, std::vector<CaptionStyleElement>::const_iterator run, double& height,
                            double& ascent);
// Corrects height and ascent for a scale; nothing to correct on this platform.
void AdjustHeightAndAscent(const DocScale* scale, std::vector<CaptionStyleElement>::const_iterator run, double& height,
                           double& ascent);

std::vector<ScrapTextStyle> CaptionStyleToScrapTextStyle(const DocScale& scale,
                                                         const std::vector<CaptionStyleElement>& styles);
// A size of 0 becomes the caption size; of several runs starting at one offset the last is
// kept. A start beyond 32767 cannot be held by a caption run: it ends the list.
std::vector<CaptionStyleElement> ScrpStyleToCaptionStyle(double captionSize, const std::vector<ScrapTextStyle>& styles);
// The same with the document's caption size.
std::vector<CaptionStyleElement> ScrpStyleToCaptionStyle(const Document& document,
                                                         const std::vector<ScrapTextStyle>& styles);

// A new style-scrap handle (sizes in document units), owned by the caller; null when the memory
// is not there.
compat::Handle ScrapTextStyleToScrapTextStyleHandle(const std::vector<ScrapTextStyle>& styles);
// The elements of a style-scrap handle; only whole elements inside the block are read, whatever
// the count says.
std::vector<ScrapTextStyle> StScrpHandleToScrapTextStyleVector(compat::Handle handle);
// Sizes from points to document units and back, in place (whole elements inside the block).
void ScreenToInternStyleScrap(compat::Handle handle);
void InternToScreenStyleScrap(compat::Handle handle);
// Swaps the byte order of a style-scrap record of blockSize bytes in place; inMachineOrder says
// which order the count is in now. Only whole elements inside the block are swapped.
void ConvertInternalClipboardStylesEndianess(char* record, std::size_t blockSize, bool inMachineOrder);

int TEJustToAtomType(int justification);
int AtomTypeToTEJust(int atomType);
std::int16_t QDStyleToExtendStyle(std::uint8_t face);
long FontMgr_NextSize(long size);
long FontMgr_PrevSize(long size);
