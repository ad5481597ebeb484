/*
 * Converts between UTF-8 and UTF-16 and normalizes text with ICU. The conversions return nothing
 * on failure, while normalization returns its input unchanged.
 */
#include "ViewUnicode.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <climits>

namespace view {

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8)
{
    // Keeps the sizes below within the 32-bit lengths that ICU takes.
    if (utf8.size() > INT_MAX / 2)
        return std::nullopt;
    // A UTF-8 byte never yields more than one UTF-16 unit (three bytes give one, four give two),
    // so this fits the text and its terminator.
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16)
{
    if (utf16.size() > INT_MAX / 4)
        return std::nullopt;
    // A UTF-16 unit needs at most three bytes; a surrogate pair takes four for its two units.
    std::string out(3 * utf16.size() + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, reinterpret_cast<const UChar*>(utf16.data()),
                static_cast<int32_t>(utf16.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

namespace {

std::u16string Normalized(const std::u16string& text, bool compose)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns these shared instances, so they must not be deleted.
    const icu::Normalizer2* normalizer =
        compose ? icu::Normalizer2::getNFCInstance(status) : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return text;
    // Refers to the caller's characters without copying them; false says that no terminator is
    // promised.
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.data()),
                                    static_cast<int32_t>(text.size()));
    const icu::UnicodeString result = normalizer->normalize(source, status);
    if (U_FAILURE(status))
        return text;
    return std::u16string(reinterpret_cast<const char16_t*>(result.getBuffer()),
                          static_cast<std::size_t>(result.length()));
}

}  // namespace

std::u16string Decomposed(const std::u16string& text) { return Normalized(text, false); }
std::u16string Composed(const std::u16string& text) { return Normalized(text, true); }

}  // namespace view
