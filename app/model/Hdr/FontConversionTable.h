#pragma once
// The map from the font numbers of a document being read to local font numbers.
// Declared here with what the drawing-object model asks of it; the text layout subsystem fills
// it in.

#include <cstddef>
#include <string>

class ZVXFontTable;

class FontConversionTable {
public:
    virtual ~FontConversionTable() = default;

    // The local font number for a font number of the document being read.
    virtual short TranslateFont(short font) const = 0;
    // Builds the map from the read document's font table (names and character sets).
    virtual void ReadFontList(const ZVXFontTable& fonts) = 0;
    // Some text of the read document held characters that no local font could show. A table
    // that converts no characters never fails.
    virtual bool ConversionFailed() const { return false; }
    // The table maps some font (a read without a font table leaves the texts as they are).
    virtual bool HasEntries() const { return true; }
    // The read font's characters are in another character set than the local font's.
    virtual bool CanConvert(short) const { return false; }
    // Converts the bytes from..to of the text, written in the read font, in place.
    virtual void Convert(short, std::string&, std::size_t, std::size_t) const { }
};
