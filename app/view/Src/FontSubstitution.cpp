/*
 * Matches the fonts a file lists with installed ones and converts text bytes between their
 * character sets. ReadFontList fills a conversion table that TranslateFont, CanConvert and Convert
 * then search by the file's font id. Names that are not installed go through a substitution table
 * shared by the whole program, which FontSubTable_Init must load first; a name it lacks gets a
 * fallback font, which is then remembered.
 */
#include "FontSubstitution.h"

#include "ZVXFontTable.h"
#include "ZvPlatformService.h"

#include <algorithm>

namespace {

constexpr int kWindowsLatin1 = 1252;
constexpr int kMacRoman = 10000;
constexpr short kFontReplacedAlert = 523;
constexpr short kSubstitutionCautionAlert = 2;
constexpr FontID kApplicationFont = 3;

std::vector<SubTableTag>& Table()
{
    static std::vector<SubTableTag> table;
    return table;
}

}  // namespace

// ---- the conversion table ----

void SubstitutingFontConversionTable::ReadFontList(const ZVXFontTable& fonts)
{
    for (const ZVXFontTableEntry& font : fonts.Fonts()) {
        const auto fileFont = static_cast<FontID>(font.id);
        // Tries the font's own name, then its substitute's name, then Helvetica, so each entry
        // ends with a usable id. Entries are appended, so a second list adds to the first.
        FontID local = Font_NameToID(font.name, fileFont);
        if (local == kNoFont) {
            std::string substitute;
            FontSubTable_GetNativeFont(font.charSet, substitute, font.name);
            local = Font_NameToID(substitute, 0);
            if (local == kNoFont)
                local = kHelveticaFontID;
        }
        m_entries.push_back({fileFont, local, font.charSet});
    }
}

// An empty table leaves the id as it is, while a filled one sends unknown ids to Helvetica. If an
// id is listed twice, the first entry answers here, but Convert takes the last.
short SubstitutingFontConversionTable::TranslateFont(short font) const
{
    if (m_entries.empty())
        return font;
    for (const FontConversion& entry : m_entries)
        if (entry.fileFont == font)
            return entry.localFont;
    return kHelveticaFontID;
}

bool SubstitutingFontConversionTable::CanConvert(short font) const
{
    for (const FontConversion& entry : m_entries)
        if (entry.fileFont == font)
            return entry.fileCharSet == kMacRoman || entry.fileCharSet == kWindowsLatin1;
    // An unlisted font passes only if every entry is from the other platform, which also holds for
    // an empty table.
    return std::all_of(m_entries.begin(), m_entries.end(),
                       [](const FontConversion& entry) { return IsOtherPlatformCharSet(entry.fileCharSet); });
}

void SubstitutingFontConversionTable::Convert(short font, char* bytes, long count) const
{
    int from = 0, to = 0;
    const auto last = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                   [&](const FontConversion& entry) { return entry.fileFont == font; });
    if (last != m_entries.rend()) {
        from = last->fileCharSet;
        to = Font_GetCharSet(last->localFont);
    } else {
        const bool allOther = std::all_of(m_entries.begin(), m_entries.end(), [](const FontConversion& entry) {
            return IsOtherPlatformCharSet(entry.fileCharSet);
        });
        // In a mixed table nothing tells which set an unlisted font uses, so its bytes stay as
        // they are. Otherwise they are taken as 1252 and converted to 10000.
        if (!allOther)
            return;
        SetCharSets(from, to);
    }
    // Equal sets skip the conversion and leave m_unconvertible as it was; each conversion that
    // runs overwrites it, so it speaks for the latest one alone.
    if (from != to)
        m_unconvertible = ConvertNCharsFromOtherPlatform(from, to, bytes, count) == -232;
}

void SubstitutingFontConversionTable::Convert(short font, std::string& text, std::size_t from, std::size_t to) const
{
    // For 5 bytes of text, a range of 3 to 9 converts bytes 3 and 4; an empty or reversed range
    // does nothing.
    to = std::min(to, text.size());
    if (from < to)
        Convert(font, text.data() + from, static_cast<long>(to - from));
}

// ---- the substitution table ----

void FontSubTable_Init()
{
    Table().clear();
    FontSubTable_InstallDefaults();
}

// The native name comes first, but lookups go by the second: "Arial" finds "Helvetica".
void FontSubTable_InstallDefaults()
{
    FontSubTable_AddEntry("Times", "Times New Roman");
    FontSubTable_AddEntry("Geneva", "MS Sans Serif");
    FontSubTable_AddEntry("Helvetica", "Arial");
    FontSubTable_AddEntry("Helvetica", "Arial Unicode MS");
    FontSubTable_AddEntry("Symbol", "Symbol");
    FontSubTable_AddEntry("Zapf Dingbats", "ZapfDingbats");
    FontSubTable_AddEntry("Courier", "Courier New");
}

void FontSubTable_AddEntry(const std::string& nativeName, const std::string& otherName)
{
    Table().push_back({nativeName, otherName});
}

const std::vector<SubTableTag>& FontSubTable_Entries() { return Table(); }

void FontSubTable_GetNativeFont(int charSet, std::string& out, const std::string& name)
{
    for (const SubTableTag& tag : Table())
        if (tag.otherName == name) {
            out = tag.nativeName;
            return;
        }
    FontSubTable_GetUserChoice(charSet, out, name);
    // Remembering the choice spares the user a second alert for this name. The character set is
    // not part of the entry, so a later request with another set gets the same font.
    FontSubTable_AddEntry(out, name);
}

void FontSubTable_GetUserChoice(int charSet, std::string& out, const std::string& name)
{
    // A set of 10001 asks for encoding 1; sets up to 10000, 1252 among them, end at Helvetica.
    FontID chosen = charSet > kMacRoman ? FindFontWithEncoding(static_cast<compat::TextEncoding>(charSet - kMacRoman))
                                        : kApplicationFont;
    if (chosen == kApplicationFont)
        chosen = kHelveticaFontID;
    const std::string chosenName = Font_IDToName(chosen);
    if (!name.empty() && name != chosenName) {
        // The names go in as they are: a name holding "^1" is shown literally.
        const std::string texts[4] = {name, chosenName, {}, {}};
        ZvServices::Platform()->StringAlert(kSubstitutionCautionAlert, kFontReplacedAlert, nullptr, texts);
    }
    out = chosenName;
}

// ---- character sets ----

bool IsOtherPlatformCharSet(int charSet) { return charSet == kWindowsLatin1; }

void SetCharSets(int& from, int& to)
{
    from = kWindowsLatin1;
    to = kMacRoman;
}

std::int16_t ConvertNCharsFromOtherPlatform(int from, int to, char* bytes, long count)
{
    // Any other pair of sets leaves the bytes untouched and returns 0.
    if (from == kWindowsLatin1 && to == kMacRoman)
        return Font_ConvertNCharsFromWindows(bytes, count);
    return 0;
}
