#include "ResourceStrings.h"

#include "HandleUtilities.h"
#include "compatResources.h"
#include "compatTextEncoding.h"

#include <unicode/ucol.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdlib>
#include <locale>
#include <memory>

namespace {

std::string_view Bytes(compat::Handle handle) { return std::string_view(*handle, compat::GetHandleSize(handle)); }

void Fill(std::string& text, const char* placeholder, const std::string& argument)
{
    if (argument.empty())
        return;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + argument.size()))
        text.replace(at, 2, argument);
}

// At most 255 bytes, cut back to a whole UTF-8 character.
std::string Cut255(const std::string& text)
{
    if (text.size() <= 255)
        return text;
    std::size_t end = 255;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Texts of the program are UTF-8; bytes that are not are read as Mac Roman.
std::string AsUtf8(const std::string& text)
{
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    bool valid = true;
    while (valid && at < length) {
        UChar32 c;
        U8_NEXT(text.data(), at, length, c);
        valid = c >= 0;
    }
    if (valid)
        return text;
    return compat::ConvertToUTF8(compat::kTextEncodingMacRoman, text, text.size() * 3).value_or(text);
}

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The first byte of a double-byte character in the encodings of the scripts that have them.
bool IsLeadByte(int script, unsigned char byte)
{
    switch (script) {
    case 1:  // Japanese, Shift_JIS
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 2:  // traditional Chinese, Big5
        return byte >= 0x81 && byte <= 0xFE;
    case 3:  // Korean
        return byte >= 0xA1 && byte <= 0xFE;
    case 25:  // simplified Chinese, GB2312
        return byte >= 0xA1 && byte <= 0xF7;
    default:
        return false;
    }
}

// Font numbers from 16384 on belong to the non-Roman scripts, 512 numbers each.
int ScriptOfFont(std::int16_t fontNumber) { return fontNumber < 16384 ? 0 : ((fontNumber - 16384) >> 9) + 1; }

}  // namespace

void Rsrc_SetCurResFile(std::int16_t refNum) { compat::UseResFile(refNum); }

std::string Rsrc_GetString(std::int16_t id, const std::string& arg0, const std::string& arg1, const std::string& arg2,
                           const std::string& arg3)
{
    compat::Handle resource = compat::GetResource(compat::kStringResType, id);
    if (!resource)
        return {};
    std::string text;
    {
        StHandleLocker lock(resource);
        const std::string_view bytes = Bytes(resource);
        if (bytes.empty())
            return {};
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]), bytes.size() - 1);
        text.assign(bytes.substr(1, length));
    }
    Fill(text, "^0", arg0);
    Fill(text, "^1", arg1);
    Fill(text, "^2", arg2);
    Fill(text, "^3", arg3);
    return text;
}

std::vector<std::string> Rsrc_GetStringList(std::int16_t id)
{
    compat::Handle resource = compat::GetResource(compat::kStringListResType, id);
    if (!resource)
        return {};
    StHandleLocker lock(resource);
    return compat::DecodeStringList(Bytes(resource));
}

std::string Rsrc_GetStringFromList(std::int16_t listId, std::int16_t index)
{
    return compat::GetIndString(listId, index);
}

int IU_stricmp(const std::string& a, const std::string& b)
{
    const std::string left = AsUtf8(Cut255(a));
    const std::string right = AsUtf8(Cut255(b));
    UErrorCode status = U_ZERO_ERROR;
    // The user's locale (ICU reads it from the environment); secondary strength ignores case.
    std::unique_ptr<UCollator, CloseCollator> collator(ucol_open("", &status));
    if (U_SUCCESS(status)) {
        ucol_setStrength(collator.get(), UCOL_SECONDARY);
        const UCollationResult result =
            ucol_strcollUTF8(collator.get(), left.data(), static_cast<std::int32_t>(left.size()), right.data(),
                             static_cast<std::int32_t>(right.size()), &status);
        if (U_SUCCESS(status))
            return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
    }
    // Without a collator: ASCII letters folded, bytes compared.
    for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
        if (i == left.size())
            return -1;
        if (i == right.size())
            return 1;
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        const int l = fold(static_cast<unsigned char>(left[i]));
        const int r = fold(static_cast<unsigned char>(right[i]));
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

namespace {

struct Separators {
    char decimal;
    char thousands;
};

// The user locale's number separators. Building a locale reads the locale files, and labels ask
// for the decimal point once per character they lay out: the answer is kept while the variables
// that choose the locale stay as they were.
const Separators& UserSeparators()
{
    static std::string chosenBy;
    static Separators separators{'.', ','};
    static bool known = false;
    std::string key;
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        key += value ? value : "";
        key += '\0';
    }
    if (known && key == chosenBy)
        return separators;
    // A separator the locale gives as something other than one printable ASCII byte keeps the
    // default.
    auto ascii = [](char c, char fallback) { return c > ' ' && c < 0x7F ? c : fallback; };
    std::locale user;
    try {
        user = std::locale("");
    } catch (const std::exception&) {
        user = std::locale::classic();  // the environment names a locale that is not installed
    }
    const auto& numbers = std::use_facet<std::numpunct<char>>(user);
    separators = {ascii(numbers.decimal_point(), '.'), ascii(numbers.thousands_sep(), ',')};
    chosenBy = std::move(key);
    known = true;
    return separators;
}

}  // namespace

char IU_GetIntlChar(short kind)
{
    switch (kind) {
    case 0:
        return UserSeparators().decimal;
    case 1:
        return UserSeparators().thousands;
    case 2:
        return ';';
    default:
        return ' ';
    }
}

bool IsDoubleByte(const char* text) { return text && IsLeadByte(0, static_cast<unsigned char>(*text)); }

bool IsDoubleByte(const char* text, std::int16_t fontNumber)
{
    return text && IsLeadByte(ScriptOfFont(fontNumber), static_cast<unsigned char>(*text));
}

bool CanceledOrAborted(std::int16_t status) { return status == 0 || status == 128 || status == -128; }

void SetRectWithScreenRect(qk::RectTemplate<short>&) { }
void ResetError() { }
void AppendErrorInfo(const std::string&) { }
