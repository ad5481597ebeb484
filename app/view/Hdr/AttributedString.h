#pragma once
// Styled Unicode text: the attributes of a style run (font, colour, underline, outline, shadow,
// slant, baseline), strings made of runs of them, and the conversions between the stored form
// (legacy bytes with style runs) and this one, RTF among them.

#include "CaptionStyleElement.h"
#include "FontManager.h"
#include "ScrapTextStyle.h"
#include "StyledString.h"
#include "compatHandles.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The attributes of one run. Two are equal when every entry is (fonts by family, size, face
// and slant).
struct FontAttributes {
    std::optional<compat::CGColorRGBA> foreground;  // from the run colour's stored channels; none: black
    bool ligatures = false;  // always off: the measurer counts one glyph per character
    bool underline = false;
    std::optional<compat::CGSize> shadowOffset;
    std::optional<double> strokeWidth;  // outline
    std::optional<double> obliqueness;  // a slant where the family has no italic
    std::optional<int> superscript;  // +1 raised, -1 lowered, 0 on the baseline
    PlatformFontRef font;  // null when the run's font does not exist

    friend bool operator==(const FontAttributes& a, const FontAttributes& b);
};

struct AttributedRun {
    std::size_t start = 0;  // UTF-16 units
    std::size_t length = 0;
    FontAttributes attributes;
};

struct AttributedString {
    std::u16string text;
    std::vector<AttributedRun> runs;  // in order, covering the text

    void Append(const std::u16string& more, const FontAttributes& attributes);
    // The attributes of the character at a UTF-16 index (the last run's past the end).
    const FontAttributes* AttributesAt(std::size_t index) const;
};

// Baseline shift of one superscript step, as a fraction of the font size.
inline constexpr double kSuperscriptShift = 1.0 / 3.0;

void AddFontAttributesToDictionary(const CaptionStyleElement& style, FontAttributes& attributes);
FontAttributes GetFontAttributesDictionary(const CaptionStyleElement& style);
AttributedString GetAttributedString(const FontAttributes& attributes, const std::u16string& text);
// Bytes of a run to Unicode: by the encoding of the id (the font's when the id is -1), else by
// the font. Nothing when neither converts them.
std::optional<std::u16string> SConvertSTDStringWithFontOrFontID(const std::string& bytes, const PlatformFont* font,
                                                                FontID id);
// A typeset line of the string; null when a run has no font.
std::unique_ptr<compat::text::TextLine> MakeTextLine(const AttributedString& string);

// The Unicode subscript or superscript form of a character, 0 for none.
char16_t FindSubscriptEquivalent(char c);
char16_t FindSuperscriptEquivalent(char c);
// The 35 forms that are read back as plain characters with a baseline.
const std::u16string& MakeSuperSubCharacterSet();

// A styled string (sizes divided by the scale). Subscript and superscript runs whose every
// character has a form are written in those forms, on the baseline.
AttributedString GetAttributedStringFromStyleString(const StyledString<char>& string, double scale);
// Bytes with scrap styles (sizes in document units, shown in whole points) and the position
// kinds of formula runs (0 normal, 32 lowered, 64 raised; one per byte).
AttributedString ScrapTextStyleToNSAttributedString(const std::string& bytes, const std::vector<ScrapTextStyle>& styles,
                                                    const std::vector<std::uint8_t>& kinds);
std::optional<AttributedString> ScrapTextStyleToAttributedString(const std::string& bytes,
                                                                 const std::vector<ScrapTextStyle>& styles,
                                                                 const std::vector<std::uint8_t>& kinds);
// The RTF of the styled bytes in a new handle owned by the caller (no terminator).
compat::Handle StrapTextStyleToRTFHandle(const std::string& bytes, const std::vector<ScrapTextStyle>& styles,
                                         const std::vector<std::uint8_t>& kinds);
std::string AttributedStringToRTF(const AttributedString* string);

// The forms replaced by their plain characters with a baseline of -1 or +1.
AttributedString AttributedStringByReplacingSubAndSuperscriptedCharacters(const AttributedString& string);
// Appends the string's runs as bytes in their fonts' encodings (line feeds as carriage returns)
// and scrap styles (sizes in document units). 0, or -50 when the string could not be read.
std::int16_t AttributedStringToScrapTextStyle(const AttributedString& string, std::string& text,
                                              std::vector<ScrapTextStyle>& styles);
// Reads RTF (the handle's whole block) into bytes and scrap styles: 0; bytes that are not RTF give
// nothing and 0; RTF that breaks off or exceeds the reader's limits gives what was read before
// and -50.
std::int16_t RTFHandleToTextAndStyle(compat::Handle rtf, std::string& text, std::vector<ScrapTextStyle>& styles);
