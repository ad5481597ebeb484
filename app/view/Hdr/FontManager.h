#pragma once
// Font ids and the fonts behind them. Runs, metric records and font tables hold 16-bit font ids;
// this is the one place that turns ids into names and back, into fonts of the text layer (with
// a cache and a slanted copy where a family has no italic), into text encodings, and that
// converts the legacy bytes of text into Unicode.
//
// Ids: 0 is the system font (fontconfig's sans-serif), the classic family numbers (3 Geneva,
// 4 Monaco, 20 Times, 21 Helvetica, 22 Courier, 23 Symbol ...) are fixed and resolve through
// fontconfig by name; every other installed family gets an id from 1024 up in sorted-name order,
// fixed for the run. -1 is no font.
//
// Main thread only; the caches live for the whole run.

#include "compatText.h"
#include "compatTextEncoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using FontID = std::int16_t;

inline constexpr FontID kNoFont = -1;
inline constexpr FontID kSystemFontID = 0;
inline constexpr FontID kHelveticaFontID = 21;
inline constexpr FontID kSymbolFontID = 23;
// The first id given to a family without a fixed number.
inline constexpr int kFirstDynamicFontID = 1024;

// A font of a family at a size, as the id and face asked for it. `traits` is what the face
// really is; `shear` is the horizontal slant of a synthesized italic (0 for none). Immutable.
struct PlatformFont {
    compat::text::FontRef font;  // null only in test doubles that measure nothing
    std::string familyName;  // the name it was asked by
    std::string postScriptName;
    double size = 0;
    compat::text::FontStyle traits;
    double shear = 0;
};
using PlatformFontRef = std::shared_ptr<const PlatformFont>;

// Where families come from: fontconfig and Pango through the text layer, or a test double.
class FontSystem {
public:
    virtual ~FontSystem() = default;
    // The installed families, sorted, each once.
    virtual std::vector<std::string> Families();
    // The family of the system font.
    virtual std::string SystemFamily();
    // A font of the family, or null when there is none.
    virtual PlatformFontRef CreateFont(const std::string& family, double size, compat::text::FontStyle style);
    // The family of the installed font with that PostScript name, or empty.
    virtual std::string FamilyOfPostScriptName(const std::string& postScriptName);
};

// Installs a font system (null: the real one) and empties every cache of ids, names, fonts,
// metrics and widths. For tests; returns the previous one.
std::shared_ptr<FontSystem> SetFontSystemForTesting(std::shared_ptr<FontSystem> system);
FontSystem& CurrentFontSystem();
// How often a family number was looked up by name since the start.
long FontNameLookupsForTesting();
// Called when the caches are emptied, so that the caches built on fonts empty too.
void AddFontCacheResetHook(std::function<void()> hook);

// ---- ids and names ----

// The name of an id (UTF-8); empty for an id that no font has.
std::string Font_IDToName(FontID id);
// The same as UTF-16, owned by the cache; null for an id that no font has.
const std::u16string* Font_IDToNameWide(FontID id);
// The id of a name (UTF-8), -1 for none. A hint whose name matches but for case and accents is
// returned at once.
FontID Font_NameToID(const std::string& name, FontID hint = 0);
// The id of a family or PostScript name; the fallback when there is none (-1 for fallback 0).
FontID Font_WideNameToID(const std::u16string& name, FontID fallback);
// The family name of an id, "Times" when it has none.
std::u16string GetFontNameFromQuickDrawID(FontID id);
// The id of a font's family, -1 for none.
FontID SGetQuickdrawFontIDFromFont(const PlatformFont* font);
// The exchange format's character set of an id: 10000 + its encoding.
int Font_GetCharSet(FontID id);

// ---- fonts and encodings ----

// The font of an id, face (bits 32 and 64 ignored) and size: the cached font of the id and
// face when the size is the one it was made at, else a copy at the size; a copy slanted by 0.25
// when italic is asked of a family without italic. Null when there is no font.
PlatformFontRef GetNSFontFromQuickDraw(FontID id, std::uint8_t face, float size);
// Whether the font keeps its glyphs at U+F000 + byte (the symbol fonts of the other platform).
bool FontUsesWebdingsEncoding(const PlatformFont* font);
// Bytes to Unicode by font: one unit per byte for symbol-encoded fonts, else the bytes up to the
// first zero byte in the font's encoding. Nothing when they are not valid in it.
std::optional<std::u16string> ConvertUsingNSFont(const std::string& bytes, const PlatformFont* font);
// Bytes to Unicode by encoding, canonically decomposed. Nothing on any conversion error.
std::optional<std::u16string> ConvertUsingQuickDrawEncoding(const std::string& bytes, compat::TextEncoding encoding);
// The encoding whose converter serves the encoding: itself, or Mac Roman when it has none.
compat::TextEncoding GetUnicodeConverterInfo(compat::TextEncoding encoding);
// 33 for id 23, else the family's encoding (Mac Roman).
compat::TextEncoding GetEncodingFromQuickDrawFontID(FontID id);
compat::TextEncoding SGetBestEncoding(const PlatformFont* font, FontID id);
// The first font of the encoding, 0 for none (21 for Mac Roman).
FontID FindFontWithEncoding(compat::TextEncoding encoding);
// The encoding of an installed family of that name, or none: the lookup the start-up installs
// for the base libraries.
std::optional<compat::TextEncoding> FamilyTextEncoding(std::string_view familyName);

// Converts count bytes from Windows Latin 1 to Mac Roman in place: -232 when some byte has no
// equivalent (it becomes 127), else 0.
std::int16_t Font_ConvertNCharsFromWindows(char* bytes, long count);

// ---- rendering ----

// Switches the platform's antialiased text rendering for a scope. There is no legacy drawing
// library here, so it does nothing.
class FontMgr_AntialiasSetter {
public:
    explicit FontMgr_AntialiasSetter(bool on);
    ~FontMgr_AntialiasSetter();
    FontMgr_AntialiasSetter(const FontMgr_AntialiasSetter&) = delete;
    FontMgr_AntialiasSetter& operator=(const FontMgr_AntialiasSetter&) = delete;
};
// A named function of the legacy drawing library: always null (there is none).
void* getQDFunction(const std::u16string& name);
