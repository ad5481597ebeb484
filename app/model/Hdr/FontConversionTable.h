#pragma once
// The map from the font numbers of a document being read to local font numbers.
// Declared here with what the drawing-object model asks of it; the text layout subsystem fills
// it in.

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
};
