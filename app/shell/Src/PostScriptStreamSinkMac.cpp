#include "PostScriptStreamSinkMac.h"

#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvTextLayoutService.h"

#include "compatText.h"

#include <ostream>

namespace {

// The procedure set, in two lists.
constexpr std::int16_t kProcSetGraphics = 257;
constexpr std::int16_t kProcSetText = 263;
// "The font ^0 (number ^1) has no PostScript name ..."
constexpr short kNoPostScriptName = 551;
constexpr short kPostScriptCautionAlert = 2;

}  // namespace

std::map<short, short> PostScriptStreamSinkMac::sSubstituteFonts;

const std::vector<std::pair<std::string, std::string>>& PSFontSubstitutes()
{
    static const std::vector<std::pair<std::string, std::string>> table = {{"Arial Unicode MS", "Helvetica"}, {"", ""}};
    return table;
}

PostScriptStreamSinkMac::PostScriptStreamSinkMac() { LoadSubstituteFonts(PSFontSubstitutes()); }

void PostScriptStreamSinkMac::LoadSubstituteFonts(const std::vector<std::pair<std::string, std::string>>& table)
{
    sSubstituteFonts.clear();
    for (const auto& [from, to] : table) {
        if (from.empty())
            break;
        const short a = ZvServices::TextLayout()->FontNameToID(from);
        const short b = ZvServices::TextLayout()->FontNameToID(to);
        sSubstituteFonts.emplace(a, b);
    }
}

short PostScriptStreamSinkMac::GetSubstituteFont(short font) const
{
    const auto found = sSubstituteFonts.find(font);
    return found == sSubstituteFonts.end() ? font : found->second;
}

void PostScriptStreamSinkMac::SendBuffer(const std::string& line)
{
    if (std::ostream* out = GetPostScriptStream())
        out->write(line.data(), static_cast<std::streamsize>(line.size()));
}

void PostScriptStreamSinkMac::PSProcs()
{
    const bool header = ZvServices::Preferences()->GetPrefBool("putPSHeader");
    if (header) {
        SendPSProcs(kProcSetGraphics);
        SendPSProcs(kProcSetText);
        PSstrn(55);
        PScomment("EndProcSet");
    }
    PScomment("EndProlog");
    if (!header) {
        PSstrn(6);
        PSstrn(7);
    }
}

void PostScriptStreamSinkMac::InitFonts(const PixelRect& rect, PSSettings&)
{
    PSnum((static_cast<double>(rect.top) + static_cast<double>(rect.bottom)) / 20);
    PSstrn(23);
    EPSFonts();
}

void PostScriptStreamSinkMac::EPSFonts()
{
    PSchar('[');
    for (const FontName& font : m_fonts) {
        Flush();
        // A font the system could not name still takes its place in the vector; it is shown in
        // the default face rather than as a name PostScript cannot look up.
        PSstring("/" + (font.name.empty() ? std::string("Helvetica") : font.name));
        PSstrn(font.symbol ? 42 : 24);
    }
    PSstring("]");
    PSstrn(25);
}

void PostScriptStreamSinkMac::PSTextStyle(short font, double size, unsigned char face)
{
    const unsigned char style = face & 3;
    int index = 0;
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].font == font && m_fonts[i].style == style) {
            index = static_cast<int>(i) + 1;
            break;
        }
    PSnum(face);
    PSnum(size / 20);
    PSnum(index);
    PSstrn(26);
}

void PostScriptStreamSinkMac::SendTrailer()
{
    PSstrn(1);
    PSstrn(55);
    PScomment("Trailer");
    PSstrn(63);
}

bool PostScriptStreamSinkMac::CatFontName(std::string& line, short family, unsigned char face)
{
    const short f = GetSubstituteFont(family);
    const unsigned char s = face & 3;
    for (const FontName& font : m_fonts)
        if (font.font == f && font.style == s)
            return true;
    const std::string familyName = ZvServices::TextLayout()->FontIDToName(f);
    FontName declared{f, s, false, {}};
    if (familyName == "Helvetica" && (s == 2 || s == 3)) {
        declared.name = s == 2 ? "Helvetica-Oblique" : "Helvetica-BoldOblique";
    } else if (!familyName.empty() && !compat::text::MatchFamily(familyName).empty()) {
        const compat::text::FontStyle style{(s & 1) != 0, (s & 2) != 0};
        declared.name = compat::text::Font::Create(familyName, 12, style)->PostScriptName();
        declared.symbol = familyName == "Symbol";
    }
    if (declared.name.empty() && ShouldNotifyUser()) {
        const std::string texts[4] = {familyName, std::to_string(family), {}, {}};
        ZvServices::Platform()->StringAlert(kPostScriptCautionAlert, kNoPostScriptName, nullptr, texts);
        return false;
    }
    m_fonts.push_back(declared);
    line += ' ';
    line += declared.name;
    return true;
}
