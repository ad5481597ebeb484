/*
 * Converts text between UTF-8 and a legacy encoding chosen from a font name and a character set.
 * Both directions ask FontTextEncoding for the encoding and return the text unchanged when there
 * is none or the conversion fails, so callers get no sign of failure. A separate table turns
 * certain font names held as Shift_JIS bytes into UTF-8.
 */
#include "ZVXTextEncoding.h"

#include <map>

namespace {

// The Mac OS script of a character set, or kScriptDontCare for a code page without one.
int ScriptOfCharSet(ZVXCharSet charSet)
{
    switch (static_cast<int>(charSet)) {
    case 874:
        return 21;
    case 932:
        return 1;
    case 936:
        return 25;
    case 949:
    case 1361:
        return 3;
    case 950:
        return 2;
    case 1250:
    case 1257:
        return 29;
    case 1251:
        return 7;
    case 1252:
    case 1254:
        return 0;
    case 1253:
        return 6;
    case 1255:
        return 5;
    case 1256:
        return 4;
    case 1258:
        return 30;
    default:
        break;
    }
    // From 10000 on, the character set is the script number plus 10000: 10001 gives 1, the same
    // script as code page 932.
    return charSet < 10000 ? compat::kScriptDontCare : charSet - 10000;
}

// The platform finds fonts by names of at most 255 bytes.
constexpr std::size_t kMaxFontNameBytes = 255;

}  // namespace

// Without a font name the script alone decides. With one, the encoding of the font family goes
// before the character set, and the script is asked only when the family yields nothing.
std::optional<compat::TextEncoding> FontTextEncoding(std::string_view fontName, ZVXCharSet charSet)
{
    const int script = ScriptOfCharSet(charSet);
    if (fontName.empty()) {
        const compat::ScriptEncoding found = compat::TextEncodingForScript(script);
        if (found.status == compat::EncodingLookup::Found)
            return found.encoding;
        // Script 33 comes from character set 10033. The symbol encoding is only a fallback here,
        // used when the script lookup has found nothing.
        if (script == 33)
            return compat::kTextEncodingMacSymbol;
        return std::nullopt;
    }
    if (const auto family = compat::FontFamilyTextEncoding(fontName))
        return family;
    // Only this lookup gets the shortened name; the family lookup above sees all of it.
    const compat::ScriptEncoding found = compat::TextEncodingForScript(script, fontName.substr(0, kMaxFontNameBytes));
    if (found.status == compat::EncodingLookup::Found)
        return found.encoding;
    return std::nullopt;
}

std::string UnicodeToString(std::string_view fontName, ZVXCharSet charSet, std::string_view text)
{
    if (text.empty())
        return {};
    const auto encoding = FontTextEncoding(fontName, charSet);
    if (!encoding)
        return std::string(text);
    // No fallback characters: one unmappable character leaves the whole text in UTF-8.
    auto converted = compat::ConvertFromUTF8(*encoding, text, text.size());
    return converted ? std::move(*converted) : std::string(text);
}

// The XML reader uses this form for element text and attribute values. The writer calls
// StringToUnicode with no font and the same unknown character set, so both directions settle on
// the same encoding; changing one side alone would break the round trip.
std::string UnicodeToString(std::string_view text) { return UnicodeToString({}, kZVXCharSetUnknown, text); }

// Counterpart of UnicodeToString with the same choice of encoding. Text that cannot be converted
// comes back byte for byte, so the result is not certain to be valid UTF-8.
std::string StringToUnicode(std::string_view fontName, std::string_view text, ZVXCharSet charSet)
{
    if (text.empty())
        return {};
    const auto encoding = FontTextEncoding(fontName, charSet);
    if (!encoding)
        return std::string(text);
    auto converted = compat::ConvertToUTF8(*encoding, text, 4 * text.size());
    return converted ? std::move(*converted) : std::string(text);
}

// Matches the whole name byte for byte; an unknown name is left alone and gives false. In the
// table, literals are split where a hex escape is followed by a letter that is also a hex digit:
// written together, \x83 and b would be read as one escape. New entries need the same care.
bool ConvertUnreadableFontName(std::string& name)
{
    // Shift_JIS bytes of each name, and the name in UTF-8.
    static const std::map<std::string, std::string> kNames = {
        {"\x82l\x82r \x96\xBE\x92\xA9", "ＭＳ 明朝"},
        {"\x82l\x82r \x82o\x96\xBE\x92\xA9", "ＭＳ Ｐ明朝"},
        {"\x82l\x82r \x83S\x83V\x83"
         "b\x83N",
         "ＭＳ ゴシック"},
        {"\x82l\x82r \x82o\x83S\x83V\x83"
         "b\x83N",
         "ＭＳ Ｐゴシック"},
        {"Osaka\x81|\x93\x99\x95\x9D", "Osaka−等幅"},
        {"\x83q\x83\x89\x83M\x83m\x8Ap\x83S Pro W3", "ヒラギノ角ゴ Pro W3"},
        {"\x83q\x83\x89\x83M\x83m\x8A\xDB\x83S Pro W4", "ヒラギノ丸ゴ Pro W4"},
        {"\x83q\x83\x89\x83M\x83m\x8Ap\x83S Pro W6", "ヒラギノ角ゴ Pro W6"},
        {"\x83q\x83\x89\x83M\x83m\x8Ap\x83S ProN W3", "ヒラギノ角ゴ ProN W3"},
        {"\x83q\x83\x89\x83M\x83m\x8A\xDB\x83S ProN W4", "ヒラギノ丸ゴ ProN W4"},
        {"\x83q\x83\x89\x83M\x83m\x8Ap\x83S ProN W6", "ヒラギノ角ゴ ProN W6"},
        {"\x83q\x83\x89\x83M\x83m\x8Ap\x83S Std W8", "ヒラギノ角ゴ Std W8"},
        {"\x83q\x83\x89\x83M\x83m\x8Ap\x83S StdN W8", "ヒラギノ角ゴ StdN W8"},
        {"\x83q\x83\x89\x83M\x83m\x96\xBE\x92\xA9 Pro W3", "ヒラギノ明朝 Pro W3"},
        {"\x83q\x83\x89\x83M\x83m\x96\xBE\x92\xA9 Pro W6", "ヒラギノ明朝 Pro W6"},
        {"\x83q\x83\x89\x83M\x83m\x96\xBE\x92\xA9 ProN W3", "ヒラギノ明朝 ProN W3"},
        {"\x83q\x83\x89\x83M\x83m\x96\xBE\x92\xA9 ProN W6", "ヒラギノ明朝 ProN W6"},
        {"\x83\x81\x83"
         "C\x83\x8A\x83I",
         "メイリオ"},
        {"\x83\x81\x83"
         "C\x83\x8A\x83I \x83"
         "C\x83^\x83\x8A\x83"
         "b\x83N",
         "メイリオ イタリック"},
        {"\x83\x81\x83"
         "C\x83\x8A\x83I \x83{\x81[\x83\x8B\x83h \x83"
         "C\x83^\x83\x8A\x83"
         "b\x83N",
         "メイリオ ボールド イタリック"},
        {"\x83\x81\x83"
         "C\x83\x8A\x83I \x83{\x81[\x83\x8B\x83h",
         "メイリオ ボールド"},
    };
    const auto it = kNames.find(name);
    if (it == kNames.end())
        return false;
    name = it->second;
    return true;
}
