#pragma once
// Fonts of a document being read: its font table mapped to the fonts of this machine, the
// character sets of the other platform converted, and the process-wide table of font names of
// the other platform with their local replacements.

#include "FontConversionTable.h"
#include "FontManager.h"

#include <string>
#include <vector>

struct FontConversion {
    FontID fileFont = 0;
    FontID localFont = 0;
    int fileCharSet = 0;
};

class SubstitutingFontConversionTable : public FontConversionTable {
public:
    // Appends one entry per font of the document's table.
    void ReadFontList(const ZVXFontTable& fonts) override;
    short TranslateFont(short font) const override;
    // Whether the bytes of runs in the font are converted.
    bool CanConvert(short font) const override;
    // Converts the bytes in place; remembers whether a character had no equivalent.
    void Convert(short font, char* bytes, long count) const;
    // The reader's form: the bytes from..to of the text.
    void Convert(short font, std::string& text, std::size_t from, std::size_t to) const override;

    const std::vector<FontConversion>& Entries() const { return m_entries; }
    bool MetUnconvertibleCharacter() const { return m_unconvertible; }

private:
    std::vector<FontConversion> m_entries;
    mutable bool m_unconvertible = false;
};

// One entry of the substitution table: the local name and the other platform's name.
struct SubTableTag {
    std::string nativeName;
    std::string otherName;
};

// Empties the table and installs the defaults (the start-up calls it).
void FontSubTable_Init();
void FontSubTable_InstallDefaults();
void FontSubTable_AddEntry(const std::string& nativeName, const std::string& otherName);
const std::vector<SubTableTag>& FontSubTable_Entries();
// The local name for a name of the other platform; a name the table does not know is replaced
// by the user's choice (see below) and remembered for the run.
void FontSubTable_GetNativeFont(int charSet, std::string& out, const std::string& name);
// The default font for the character set; the user is told (alert 523) when it replaces a name.
void FontSubTable_GetUserChoice(int charSet, std::string& out, const std::string& name);

// Windows Latin 1 is the only character set of the other platform.
bool IsOtherPlatformCharSet(int charSet);
void SetCharSets(int& from, int& to);
// Converts 1252 to 10000 only: -232 when a byte had no equivalent; any other pair does nothing.
std::int16_t ConvertNCharsFromOtherPlatform(int from, int to, char* bytes, long count);
