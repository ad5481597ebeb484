#pragma once
// The PostScript stream sink of EPS output: the prolog (procedure set), the font vector and text
// styles, the trailer, and the PostScript names of fonts from fontconfig. Lines go to the stream
// the EPS writer has set.

#include "PostScriptStreamSink.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PostScriptStreamSinkMac : public PostScriptStreamSink {
public:
    // A font declared for the page.
    struct FontName {
        short font = 0;
        unsigned char style = 0;  // bold 1, italic 2
        bool symbol = false;
        std::string name;
    };

    PostScriptStreamSinkMac();

    void SendBuffer(const std::string& line) override;
    void PSProcs() override;
    void InitFonts(const PixelRect& rect, PSSettings& settings) override;
    void SendTrailer() override;
    void PSTextStyle(short font, double size, unsigned char face) override;
    short GetSubstituteFont(short font) const override;
    bool CatFontName(std::string& line, short family, unsigned char face) override;

    // "[", each declared font's name and kind, "]" and the operator that keeps the vector.
    void EPSFonts();
    // Maps the font of each first name to that of the second, until an empty first name; an
    // existing key keeps its first mapping.
    static void LoadSubstituteFonts(const std::vector<std::pair<std::string, std::string>>& table);

    const std::vector<FontName>& GetFonts() const { return m_fonts; }

private:
    std::vector<FontName> m_fonts;
    static std::map<short, short> sSubstituteFonts;
};

// The font pairs every stream sink substitutes.
const std::vector<std::pair<std::string, std::string>>& PSFontSubstitutes();
