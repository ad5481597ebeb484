#include "PlatformGlue.h"

#include "compatWindows.h"
#include "qkStringUtils.h"

#include <hunspell.hxx>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include <unistd.h>

namespace {

bool gCocoaLoaded = false;

// The text of a string or data value; nullopt for the other kinds.
std::optional<std::string> TextOf(compat::CFTypeRef value)
{
    if (const auto* string = CFCast<compat::CFString>(value))
        return CFStringToStdString(string);
    if (const auto* data = CFCast<compat::CFData>(value))
        return std::string(CFDataGetBytes(data));
    return std::nullopt;
}

std::string NumberText(const compat::CFNumber* number)
{
    if (CFNumberIsFloatType(number)) {
        double value = 0;
        CFNumberGetValue(number, &value);
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << value;
        return out.str();
    }
    std::int64_t value = 0;
    CFNumberGetValue(number, &value);
    return std::to_string(value);
}

// The byte-text form of a value for kinds 4 to 6; nullopt for a value of another kind.
std::optional<std::string> ByteText(compat::CFTypeRef value)
{
    if (const auto* boolean = CFCast<compat::CFBoolean>(value))
        return std::string(CFBooleanGetValue(boolean) ? "1" : "0");
    if (const auto* number = CFCast<compat::CFNumber>(value))
        return NumberText(number);
    return TextOf(value);
}

std::int64_t LongOf(const compat::CFNumber* number)
{
    std::int64_t value = 0;
    if (!CFNumberGetValue(number, &value)) {
        double real = 0;
        if (CFNumberGetValue(number, &real) && real == real)
            value = real >= 9.2e18 ? INT64_MAX : real <= -9.2e18 ? INT64_MIN : static_cast<std::int64_t>(real);
    }
    return value;
}

std::int32_t ClampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The dictionary of the user's language (from LC_ALL, LC_MESSAGES or LANG), else American English.
std::unique_ptr<Hunspell> OpenDictionary()
{
    std::vector<std::string> names;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string name(value);
        name = name.substr(0, name.find_first_of(".@"));
        if (!name.empty() && name != "C" && name != "POSIX" && name.find('/') == std::string::npos)
            names.push_back(name);
        break;
    }
    names.push_back("en_US");
    for (const std::string& name : names) {
        const std::string base = "/usr/share/hunspell/" + name;
        const std::string aff = base + ".aff";
        const std::string dic = base + ".dic";
        if (::access(aff.c_str(), R_OK) == 0 && ::access(dic.c_str(), R_OK) == 0)
            return std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    }
    return nullptr;
}

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

bool IsSpaceOrNewline(char16_t c) { return u_isUWhiteSpace(c); }

}  // namespace

void ConfirmCocoaInit() { gCocoaLoaded = true; }

bool IsCocoaInitialized() { return gCocoaLoaded; }

compat::CFTypeRef GetNativeFromVariant(const ZVVariant& variant)
{
    switch (variant.GetKind()) {
    case kZVVariantBool:
        return CFRetain(variant.AsBool() ? compat::kCFBooleanTrue : compat::kCFBooleanFalse);
    case kZVVariantInt:
        return compat::CFNumberCreate(static_cast<std::int64_t>(variant.AsInt()));
    case kZVVariantDouble:
        return compat::CFNumberCreate(variant.AsDouble());
    case kZVVariantText:
    case kZVVariantPlatformString:
        return CFRetain(variant.AsUserString());
    case kZVVariantColor:
        return compat::CFStringFromUTF8(variant.GetColor().Serialize()).release();
    case kZVVariantTristate:
        return compat::CFNumberCreate(static_cast<std::int64_t>(variant.AsTristate() != 0 ? 1 : -1));
    default:
        return nullptr;
    }
}

compat::CFArrayRef GetNativeListOfVariants(const std::vector<ZVVariant>& variants, bool asStrings)
{
    std::vector<compat::CFRef<compat::CFTypeRef>> held;
    std::vector<compat::CFTypeRef> values;
    held.reserve(variants.size());
    values.reserve(variants.size());
    for (const ZVVariant& variant : variants) {
        held.push_back(asStrings ? compat::CFRef<compat::CFTypeRef>::Retain(variant.AsUserString())
                                 : compat::CFRef<compat::CFTypeRef>(GetNativeFromVariant(variant)));
        values.push_back(held.back().get());
    }
    return CFArrayCreate(values);
}

ZVVariant GetVariantFromNativeType(compat::CFTypeRef value, int wantedKind)
{
    if (!value)
        return ZVVariant();
    const auto* boolean = CFCast<compat::CFBoolean>(value);
    const auto* number = CFCast<compat::CFNumber>(value);
    switch (wantedKind) {
    case kZVVariantBool:
        if (boolean)
            return ZVVariant(CFBooleanGetValue(boolean));
        if (number)
            return ZVVariant(LongOf(number) != 0);
        if (const auto text = TextOf(value))
            return ZVVariant(!text->empty() && qk::qkStrToInt(text->c_str()) != 0);
        return ZVVariant(false);
    case kZVVariantInt:
        if (boolean)
            return ZVVariant(static_cast<std::int32_t>(CFBooleanGetValue(boolean) ? 1 : 0));
        if (number)
            return ZVVariant(ClampToInt(LongOf(number)));
        if (const auto text = TextOf(value))
            return ZVVariant(static_cast<std::int32_t>(text->empty() ? 0 : qk::qkStrToInt(text->c_str())));
        return ZVVariant();
    case kZVVariantDouble:
        if (boolean)
            return ZVVariant(CFBooleanGetValue(boolean) ? 1.0 : 0.0);
        if (number) {
            double real = 0;
            CFNumberGetValue(number, &real);
            return ZVVariant(real);
        }
        if (const auto text = TextOf(value))
            return ZVVariant(text->empty() ? 0.0 : qk::StrToDub(text->c_str()));
        return ZVVariant();
    case kZVVariantText:
        return ZVVariant(ByteText(value).value_or(std::string()));
    case kZVVariantPlatformString:
        if (const auto* string = CFCast<compat::CFString>(value))
            return ZVVariant(string);
        return ZVVariant(compat::CFStringFromUTF8(ByteText(value).value_or(std::string())).get());
    case kZVVariantColor:
        return ZVVariant(ZVColor(ByteText(value).value_or(std::string())));
    default:
        if (boolean)
            return ZVVariant(CFBooleanGetValue(boolean));
        if (number) {
            if (CFNumberIsFloatType(number)) {
                double real = 0;
                CFNumberGetValue(number, &real);
                return ZVVariant(real);
            }
            return ZVVariant(ClampToInt(LongOf(number)));
        }
        if (const auto* string = CFCast<compat::CFString>(value))
            return ZVVariant(string);
        if (const auto* data = CFCast<compat::CFData>(value))
            return ZVVariant(std::string(CFDataGetBytes(data)));
        return ZVVariant();
    }
}

compat::CFStringRef STDStringToCFString(const std::string& bytes)
{
    return compat::CFStringFromUTF8(bytes.c_str()).release();  // up to the first zero byte
}

std::string CFStringToStdString(compat::CFStringRef string) { return CFStringToUTF8(string); }

std::string StringFromUserString(compat::CFStringRef string) { return CFStringToStdString(string); }

compat::CFStringRef UserStringFromString(const std::string& bytes) { return STDStringToCFString(bytes); }

compat::CGColorRGBA MakeColorRef(const ZVColor& color)
{
    const auto channel = [](std::uint16_t value) { return static_cast<compat::CGFloat>(value >> 8) / 255.0; };
    return {channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha)};
}

compat::CFStringRef StripFileNameExtension(compat::CFStringRef string)
{
    if (!string)
        return nullptr;
    std::u16string units = string->Units();
    while (units.size() > 1 && units.back() == u'/')
        units.pop_back();
    const std::size_t slash = units.rfind(u'/');
    const std::size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    const std::size_t dot = units.rfind(u'.');
    // A leading dot names a hidden file, not an extension.
    if (dot != std::u16string::npos && dot > start)
        units.erase(dot);
    return compat::CFStringCreateWithCharacters(units);
}

compat::CFStringRef StripUserStringReturns(compat::CFStringRef string)
{
    if (!string)
        return nullptr;
    const std::u16string& units = string->Units();
    if (std::none_of(units.begin(), units.end(), IsLineBreak))
        return static_cast<compat::CFStringRef>(CFRetain(string));
    std::u16string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        if (!IsLineBreak(units[i])) {
            out.push_back(units[i++]);
            continue;
        }
        while (i < units.size() && IsSpaceOrNewline(units[i]))
            ++i;
        if (i < units.size())
            out.push_back(u' ');
    }
    return compat::CFStringCreateWithCharacters(out);
}

int StringCompareLocalized(compat::CFStringRef a, compat::CFStringRef b)
{
    if (!a || !b)
        return !a && !b ? 0 : !a ? -1 : 1;
    if (a->Units() == b->Units())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    // One collator for the process: making one costs far more than a comparison.
    static const std::unique_ptr<icu::Collator> collator = [] {
        // The C locale's POSIX collation orders by code point: the root order is the user's then.
        const icu::Locale& user = icu::Locale::getDefault();
        const bool posix = std::string_view(user.getVariant()) == "POSIX";
        UErrorCode made = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(posix ? icu::Locale::getRoot() : user, made));
        if (U_FAILURE(made) || !c) {
            made = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), made));
        }
        if (c) {
            UErrorCode set = U_ZERO_ERROR;
            c->setStrength(icu::Collator::SECONDARY);
            c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, set);
        }
        return c;
    }();
    if (!collator) {
        const auto& x = a->Units();
        const auto& y = b->Units();
        return x < y ? -1 : 1;
    }
    const auto& x = a->Units();
    const auto& y = b->Units();
    const UCollationResult result =
        collator->compare(x.data(), static_cast<int32_t>(x.size()), y.data(), static_cast<int32_t>(y.size()), status);
    if (U_FAILURE(status))
        return x < y ? -1 : 1;
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string GenerateGUID()
{
    uuid_t id;
    uuid_generate(id);
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}

compat::CFArrayRef GetAlternativeSpellingsForWord(compat::CFStringRef word)
{
    if (!word)
        return nullptr;
    // Loading a dictionary takes a good part of a second: once per process.
    static const std::unique_ptr<Hunspell> dictionary = OpenDictionary();
    if (!dictionary)
        return nullptr;
    const std::string encoding = dictionary->get_dict_encoding();
    const bool utf8 = encoding == "UTF-8";
    const std::optional<std::string> text = utf8 ? CFStringGetBytes(word, compat::kCFStringEncodingUTF8)
                                                 : CFStringGetBytes(word, compat::kCFStringEncodingMacRoman);
    if (!text || text->empty())
        return compat::CFArrayCreate({});
    std::vector<compat::CFRef<compat::CFStringRef>> held;
    std::vector<compat::CFTypeRef> values;
    for (const std::string& guess : dictionary->suggest(*text)) {
        held.emplace_back(
            CFStringCreateWithBytes(guess, utf8 ? compat::kCFStringEncodingUTF8 : compat::kCFStringEncodingMacRoman));
        values.push_back(held.back().get());
    }
    return CFArrayCreate(values);
}

bool IsRunningMocalCocoaWindow()
{
    for (compat::WindowRef window : compat::GetWindowList())
        if (window->IsVisible() && window->Modality() == compat::WindowModality::AppModal)
            return true;
    return false;
}

void DisposeCocoaObject(compat::CFTypeRef object)
{
    if (object)
        CFRelease(object);
}
