/*
 * Translates between font ids, family names, platform fonts and text encodings. Ids() builds one
 * table from the fixed family numbers and the font system's families, and name lookups go through
 * it by way of GetFNum. GetNSFontFromQuickDraw turns an id into a name, has the font system make
 * the font, and caches it by id and face, with other sizes kept as copies. The encoding functions
 * choose a converter from the family, and the byte conversions use that choice. The tables and
 * caches depend on the current font system, so SetFontSystemForTesting drops them together when it
 * swaps the system.
 */
#include "FontManager.h"

#include "ViewUnicode.h"
#include "compatFontNumbers.h"

#include <unicode/coll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// ---- the font system ----

std::shared_ptr<FontSystem>& SystemSlot()
{
    // Built on first use, so code running during static initialisation can already ask for it.
    static std::shared_ptr<FontSystem> system = std::make_shared<FontSystem>();
    return system;
}

std::vector<std::function<void()>>& ResetHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::string Lower(std::string_view text)
{
    // Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
    // negative values, which bytes above 127 can be where char is signed.
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The fixed numbers are the classic family table's; id 0 is the system font.
constexpr int kLastFixedID = 255;

// ---- the id table, made once per font system ----

struct IdTable {
    // Id 0 can appear in this map but never in byLowerName, so a lookup by name cannot tell the
    // system font from a miss without a further test.
    std::map<int, std::string> names;  // id -> family name
    std::map<std::string, int> byLowerName;
};

std::unique_ptr<IdTable>& IdTableSlot()
{
    static std::unique_ptr<IdTable> table;
    return table;
}

const IdTable& Ids()
{
    std::unique_ptr<IdTable>& table = IdTableSlot();
    if (table)
        return *table;
    table = std::make_unique<IdTable>();
    FontSystem& system = CurrentFontSystem();
    const std::string systemFamily = system.SystemFamily();
    // Fixed ids go in first and emplace keeps the first entry, so an installed family with a fixed
    // name gets no second id. If two fixed ids share a name, both keep it but the name finds the
    // lower id.
    for (int id = 1; id <= kLastFixedID; ++id) {
        std::string name = compat::GetFontName(id);
        if (!name.empty()) {
            // The lowercase key must be made before the next line moves the name away.
            table->byLowerName.emplace(Lower(name), id);
            table->names.emplace(id, std::move(name));
        }
    }
    // Dynamic ids follow the order of Families(), so the same family can have another id where
    // other fonts are installed. Numbering stops after INT16_MAX, and families beyond that get no
    // id.
    int next = kFirstDynamicFontID;
    for (const std::string& family : system.Families()) {
        if (next > INT16_MAX)
            break;
        // The system family is id 0 only: its name finds 0, as the classic lookup gives.
        if (table->byLowerName.count(Lower(family)) || Lower(family) == Lower(systemFamily))
            continue;
        table->byLowerName.emplace(Lower(family), next);
        table->names.emplace(next++, family);
    }
    if (!systemFamily.empty())
        table->names.emplace(0, systemFamily);
    return *table;
}

long gNameLookups = 0;

// The platform's family number of a name (case-insensitive), 0 for none.
int GetFNum(std::string_view name)
{
    // Counts calls that reach the table; a name answered from nameToID or by a matching hint does
    // not add to it.
    ++gNameLookups;
    const IdTable& ids = Ids();
    const auto found = ids.byLowerName.find(Lower(name));
    return found == ids.byLowerName.end() ? 0 : found->second;
}

// ---- caches ----

struct Caches {
    std::map<FontID, std::string> idToName;
    // An empty optional records an id without a usable name, so the failed conversion is not tried
    // again.
    std::map<FontID, std::optional<std::u16string>> idToWideName;
    std::map<std::string, FontID> nameToID;
    // Keyed by id and face without the size; other sizes are derived through CopyAt.
    std::map<std::int32_t, PlatformFontRef> fonts;
};

Caches& Cache()
{
    static Caches caches;
    return caches;
}

// Equal but for case and accents, as the platform compares family names.
bool SameIgnoringCaseAndAccents(const std::u16string& a, const std::u16string& b)
{
    // Lengths are compared in UTF-16 units before any collation, so an é stored as one unit does
    // not match an e followed by a combining accent.
    if (a.size() != b.size())
        return false;
    static std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            return std::unique_ptr<icu::Collator>();
        // Primary strength looks at base letters only, which is what makes case and accents drop
        // out. If no collator could be made, the comparison below is exact.
        made->setStrength(icu::Collator::PRIMARY);
        return made;
    }();
    if (!collator)
        return a == b;
    UErrorCode status = U_ZERO_ERROR;
    const auto order =
        collator->compare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                          reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()), status);
    return U_SUCCESS(status) && order == UCOL_EQUAL;
}

// Copies at other sizes, kept for reuse: layout asks for the same few sizes over and over, and
// making a font is costly. Bounded, since sizes come from documents.
std::map<std::tuple<const PlatformFont*, double, double>, PlatformFontRef>& Copies()
{
    static std::map<std::tuple<const PlatformFont*, double, double>, PlatformFontRef> copies;
    return copies;
}
constexpr std::size_t kMaxCopies = 512;

PlatformFontRef CopyAt(const PlatformFont& font, double size, double shear)
{
    auto& copies = Copies();
    // The key holds the source font's address, so the source must outlive its copies in this map.
    // Sources come from Cache().fonts, and both are cleared together; otherwise a new font at a
    // reused address could be given an old font's copy.
    const auto key = std::make_tuple(&font, size, shear);
    if (const auto found = copies.find(key); found != copies.end())
        return found->second;
    // Emptying the whole map does not harm fonts in use, since callers share ownership of them.
    // Those sizes are simply made again when next asked for.
    if (copies.size() >= kMaxCopies)
        copies.clear();
    auto copy = std::make_shared<PlatformFont>(font);
    copy->size = size;
    copy->shear = shear;
    if (font.font)
        copy->font = font.font->WithSize(size);
    copies.emplace(key, copy);
    return copy;
}

// Windows Latin 1 byte to Mac Roman byte; 127 where there is no equivalent.
constexpr std::array<std::uint8_t, 128> kWindowsUpperHalf{{
    127, 127, 226, 196, 227, 201, 160, 224, 246, 228, 83, 220, 206, 127, 127, 127,  //
    127, 212, 213, 210, 211, 165, 208, 209, 247, 170, 115, 221, 207, 127, 127, 217,  //
    202, 193, 162, 163, 219, 180, 124, 164, 172, 169, 187, 199, 194, 45, 168, 248,  //
    // 186, the masculine ordinal, is Mac Roman's 188 (not the ring accent 251).
    161, 177, 127, 127, 171, 181, 166, 225, 252, 127, 188, 200, 127, 127, 127, 192,  //
    203, 231, 229, 204, 128, 129, 174, 130, 233, 131, 230, 232, 237, 234, 235, 236,  //
    68, 132, 241, 238, 239, 205, 133, 120, 175, 244, 242, 243, 134, 89, 127, 167,  //
    136, 135, 137, 139, 138, 140, 190, 141, 143, 142, 144, 145, 147, 146, 148, 149,  //
    100, 150, 152, 151, 153, 155, 154, 214, 191, 157, 156, 158, 159, 121, 127, 216,  //
}};

// Matched against the start of the PostScript name, not the family name, so "Wingdings" also
// covers "Wingdings2" and "Wingdings-Regular".
constexpr std::array<std::string_view, 7> kSymbolEncodedPrefixes{
    {"Webdings", "Wingdings", "MonotypeSorts", "MT-Extra", "MSReferenceSpecialty", "BookshelfSymbolSeven", "Marlett"}};

}  // namespace

// ---- the font system ----

std::vector<std::string> FontSystem::Families() { return compat::text::FontFamilies(); }

std::string FontSystem::SystemFamily() { return compat::text::MatchFamily("sans-serif"); }

PlatformFontRef FontSystem::CreateFont(const std::string& family, double size, compat::text::FontStyle style)
{
    if (family.empty())
        return nullptr;
    auto made = std::make_shared<PlatformFont>();
    made->font = compat::text::Font::Create(family, size, style);
    made->familyName = family;
    made->postScriptName = made->font->PostScriptName();
    made->size = made->font->Size();
    // Stores the style the font really has, which may differ from the one asked for.
    // GetNSFontFromQuickDraw relies on this to see that an italic is missing.
    made->traits = made->font->FaceStyle();
    return made;
}

std::string FontSystem::FamilyOfPostScriptName(const std::string& postScriptName)
{
    return compat::text::FamilyOfPostScriptName(postScriptName);
}

std::shared_ptr<FontSystem> SetFontSystemForTesting(std::shared_ptr<FontSystem> system)
{
    if (!system)
        system = std::make_shared<FontSystem>();
    // The new system goes in before the caches are dropped and the hooks run, so a hook that looks
    // up a font already gets the new one. The old system is returned so that the caller can put it
    // back.
    auto previous = std::exchange(SystemSlot(), std::move(system));
    IdTableSlot().reset();
    Cache() = Caches{};
    Copies().clear();
    for (const auto& hook : ResetHooks())
        hook();
    return previous;
}

FontSystem& CurrentFontSystem() { return *SystemSlot(); }

long FontNameLookupsForTesting() { return gNameLookups; }

void AddFontCacheResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

// ---- ids and names ----

std::string Font_IDToName(FontID id)
{
    Caches& cache = Cache();
    if (const auto found = cache.idToName.find(id); found != cache.idToName.end())
        return found->second;
    const IdTable& ids = Ids();
    const auto named = ids.names.find(id);
    // An unknown id yields an empty name, and that answer is cached as well. Names are cut to 255
    // bytes.
    std::string name = named == ids.names.end() ? std::string() : named->second.substr(0, 255);
    return cache.idToName.emplace(id, std::move(name)).first->second;
}

const std::u16string* Font_IDToNameWide(FontID id)
{
    Caches& cache = Cache();
    auto found = cache.idToWideName.find(id);
    if (found == cache.idToWideName.end()) {
        const std::string name = Font_IDToName(id);
        std::optional<std::u16string> wide;
        if (!name.empty())
            wide = view::Utf8ToUtf16(name);
        found = cache.idToWideName.emplace(id, std::move(wide)).first;
    }
    // The pointer leads into a map node, which stays in place as other ids are added. It becomes
    // invalid when SetFontSystemForTesting replaces the cache.
    return found->second ? &*found->second : nullptr;
}

FontID Font_NameToID(const std::string& name, FontID hint)
{
    const auto wide = view::Utf8ToUtf16(name);
    if (!wide || wide->empty())
        return kNoFont;
    // A hint whose name matches wins over the table, so a caller keeps the id it already has. Zero
    // means no hint, which is why the system font cannot be hinted.
    if (hint != 0)
        if (const std::u16string* hinted = Font_IDToNameWide(hint))
            if (SameIgnoringCaseAndAccents(*hinted, *wide))
                return hint;
    Caches& cache = Cache();
    if (const auto found = cache.nameToID.find(name); found != cache.nameToID.end())
        return found->second;
    FontID result = static_cast<FontID>(GetFNum(std::string_view(name).substr(0, 255)));
    // Zero is either a miss or the system font, so the name is compared with that of id 0 to tell
    // them apart.
    if (result == 0) {
        const std::u16string* system = Font_IDToNameWide(0);
        result = system && SameIgnoringCaseAndAccents(*system, *wide) ? 0 : kNoFont;
    }
    // A miss is not kept: a font installed later must be found by the next call.
    if (result != kNoFont)
        cache.nameToID[name] = result;
    return result;
}

FontID Font_WideNameToID(const std::u16string& name, FontID fallback)
{
    // Tries the text as a family name, then as a PostScript name, then as the system font's exact
    // name. If "Times-Bold" is no family but belongs to "Times", the second step returns the id of
    // Times. A fallback of 0 stands for none and becomes kNoFont.
    if (const auto utf8 = view::Utf16ToUtf8(name); utf8 && !utf8->empty()) {
        if (const int id = GetFNum(*utf8))
            return static_cast<FontID>(id);
        const std::string family = CurrentFontSystem().FamilyOfPostScriptName(*utf8);
        if (!family.empty())
            if (const int id = GetFNum(family))
                return static_cast<FontID>(id);
        // The system font by its own name.
        if (const std::u16string* system = Font_IDToNameWide(0); system && *system == name)
            return 0;
    }
    return fallback != 0 ? fallback : kNoFont;
}

std::u16string GetFontNameFromQuickDrawID(FontID id)
{
    if (const std::u16string* name = Font_IDToNameWide(id))
        return *name;
    return u"Times";
}

FontID SGetQuickdrawFontIDFromFont(const PlatformFont* font)
{
    if (!font)
        return kNoFont;
    const auto wide = view::Utf8ToUtf16(font->familyName);
    return wide ? Font_WideNameToID(*wide, 0) : kNoFont;
}

int Font_GetCharSet(FontID id) { return 10000 + static_cast<int>(GetEncodingFromQuickDrawFontID(id)); }

// ---- fonts and encodings ----

PlatformFontRef GetNSFontFromQuickDraw(FontID id, std::uint8_t face, float size)
{
    // Clears bits 5 and 6, so faces differing only there share a cached font: 0x21 is looked up as
    // 0x01. Id 5 with face 3 then gives the key 0x30005.
    const std::uint8_t lookupFace = face & 0x9F;
    const std::int32_t key = static_cast<std::int32_t>(id) | (static_cast<std::int32_t>(lookupFace) << 16);
    Caches& cache = Cache();
    auto found = cache.fonts.find(key);
    if (found == cache.fonts.end()) {
        const compat::text::FontStyle style{(lookupFace & 1) != 0, (lookupFace & 2) != 0};
        FontSystem& system = CurrentFontSystem();
        PlatformFontRef made = system.CreateFont(Font_IDToName(id), size, style);
        // An id without a name makes CreateFont return null; the second try then uses "Times", and
        // the result is cached under the original id.
        if (!made) {
            const auto name = view::Utf16ToUtf8(GetFontNameFromQuickDrawID(id));
            if (name)
                made = system.CreateFont(*name, size, style);
        }
        if (!made)
            return nullptr;
        // The size of the first request becomes the size of the cached font, whatever is asked for
        // later.
        found = cache.fonts.emplace(key, std::move(made)).first;
    }
    const PlatformFont& cached = *found->second;
    // Italic was asked for but the family has none, so an upright font is slanted instead. This
    // comes before the size test because even a request at the cached size, say 12 for 12, needs a
    // sheared copy and must leave the shared font upright.
    if ((face & 2) && !cached.traits.italic)
        return CopyAt(cached, size, 0.25);
    if (cached.size == static_cast<double>(size))
        return found->second;
    return CopyAt(cached, size, 0);
}

bool FontUsesWebdingsEncoding(const PlatformFont* font)
{
    if (!font)
        return false;
    return std::any_of(kSymbolEncodedPrefixes.begin(), kSymbolEncodedPrefixes.end(),
                       [&](std::string_view prefix) { return font->postScriptName.starts_with(prefix); });
}

std::optional<std::u16string> ConvertUsingNSFont(const std::string& bytes, const PlatformFont* font)
{
    if (FontUsesWebdingsEncoding(font)) {
        std::u16string out;
        out.reserve(bytes.size());
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            // Symbol fonts keep their glyphs in the private use area from 0xF000, so byte 0x41
            // becomes 0xF041. Control bytes and the space, up to 0x20, stay as they are, and a
            // zero byte does not end the text in this branch.
            out += static_cast<char16_t>(b <= 0x20 ? b : 0xF000 + b);
        }
        return out;
    }
    const compat::TextEncoding encoding =
        font && font->familyName == "Symbol" ? compat::kTextEncodingMacSymbol : compat::kTextEncodingMacRoman;
    // The bytes are read as a C string: they end at the first zero byte.
    const std::string_view text(bytes.c_str());
    const auto utf8 = compat::ConvertToUTF8(encoding, text, 4 * text.size());
    if (!utf8)
        return std::nullopt;
    return view::Utf8ToUtf16(*utf8);
}

compat::TextEncoding GetUnicodeConverterInfo(compat::TextEncoding encoding)
{
    return compat::HasConverter(encoding) ? encoding : compat::kTextEncodingMacRoman;
}

std::optional<std::u16string> ConvertUsingQuickDrawEncoding(const std::string& bytes, compat::TextEncoding encoding)
{
    // The full length is converted, zero bytes included, unlike in ConvertUsingNSFont. An encoding
    // without a converter is read as Mac Roman.
    const auto utf8 = compat::ConvertToUTF8(GetUnicodeConverterInfo(encoding), bytes, 4 * bytes.size());
    if (!utf8)
        return std::nullopt;
    auto wide = view::Utf8ToUtf16(*utf8);
    if (!wide)
        return std::nullopt;
    // Accented letters come back as a base letter plus combining marks, so the result can be
    // longer than the input.
    return view::Decomposed(*wide);
}

compat::TextEncoding GetEncodingFromQuickDrawFontID(FontID id)
{
    if (id == kSymbolFontID)
        return compat::kTextEncodingMacSymbol;
    const std::string name = Font_IDToName(id);
    // A family in the id table is answered here; only names it does not know go on to the script
    // lookup, and Mac Roman is the last resort.
    if (const auto family = FamilyTextEncoding(name))
        return *family;
    const compat::ScriptEncoding found = compat::TextEncodingForScript(compat::kScriptDontCare, name);
    return found.status == compat::EncodingLookup::Found ? found.encoding : compat::kTextEncodingMacRoman;
}

compat::TextEncoding SGetBestEncoding(const PlatformFont* font, FontID id)
{
    if (id == kSymbolFontID)
        return compat::kTextEncodingMacSymbol;
    compat::TextEncoding encoding = compat::kTextEncodingMacRoman;
    if (font && font->familyName == "Symbol")
        encoding = compat::kTextEncodingMacSymbol;
    // The id is asked only while the answer is still Mac Roman, so a font whose family is Symbol
    // keeps its encoding whatever id comes with it.
    if (encoding == compat::kTextEncodingMacRoman && id != kNoFont)
        encoding = GetEncodingFromQuickDrawFontID(id);
    return encoding;
}

FontID FindFontWithEncoding(compat::TextEncoding encoding)
{
    // No font is named for an encoding here; only the classic answers remain.
    int found = 0;
    // For encoding 1 a missing Osaka leaves 0, and the search below goes on. Mac Roman returns at
    // once without looking at the table.
    if (encoding == 1)
        found = GetFNum("Osaka");
    else if (encoding == compat::kTextEncodingMacRoman)
        return kHelveticaFontID;
    if (found == 0)
        for (const auto& [id, name] : Ids().names)
            if (id != 0 && FamilyTextEncoding(name) == encoding) {
                // The map is ordered, so the lowest matching id wins. FamilyTextEncoding yields
                // only Mac Symbol or Mac Roman, so a search for another encoding ends with 0,
                // meaning none.
                found = id;
                break;
            }
    return static_cast<FontID>(found);
}

std::optional<compat::TextEncoding> FamilyTextEncoding(std::string_view familyName)
{
    const int id = GetFNum(familyName);
    // Zero is accepted only if the name really is the system font's; any other name is unknown and
    // gets no encoding, which lets the caller try something else.
    if (id == 0 && Lower(Font_IDToName(0)) != Lower(familyName))
        return std::nullopt;
    return id == kSymbolFontID ? compat::kTextEncodingMacSymbol : compat::kTextEncodingMacRoman;
}

std::int16_t Font_ConvertNCharsFromWindows(char* bytes, long count)
{
    std::int16_t status = 0;
    for (long i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes below 128 are kept, so the table index runs from 0 to 127. The text is changed in
        // place and keeps its length.
        const std::uint8_t mac = b < 128 ? b : kWindowsUpperHalf[b - 128];
        bytes[i] = static_cast<char>(mac);
        // The loop goes on after a byte with no equivalent, so the whole text is converted even
        // when an error is returned. An input byte of 127 passes through unchanged and sets the
        // status too.
        if (mac == 127)
            status = -232;
    }
    return status;
}

// ---- rendering ----

FontMgr_AntialiasSetter::FontMgr_AntialiasSetter(bool) { }

// The constructor changes no setting, so there is nothing to restore here.
FontMgr_AntialiasSetter::~FontMgr_AntialiasSetter() = default;

// The result is null for every name, so a caller must test it before calling through it.
void* getQDFunction(const std::u16string&) { return nullptr; }
