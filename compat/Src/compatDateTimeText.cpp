/*
 * Formats absolute times as date or time text in the locale named by the environment and returns
 * it in Mac Roman. FormatDate and FormatTime choose an index, Format gets the ICU formatter for it
 * from one shared cache, and Utf16ToMacRoman converts the result. The locale and the formatters
 * are kept until ForgetDateTimeFormattersForTesting drops them. Failures come back as an empty
 * string.
 */
#include "compatDateTimeText.h"

#include "compatCalendar.h"

#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace compat {

namespace {

// Counts text only; the output buffer has one more byte for the terminator.
constexpr std::size_t kMaxTextBytes = 1023;

struct DateFormatCloser {
    void operator()(UDateFormat* f) const { udat_close(f); }
};
using DateFormatPtr = std::unique_ptr<UDateFormat, DateFormatCloser>;

// The locale named by the environment for dates and times, as an ICU locale id.
std::string ProcessLocaleId()
{
    std::string name;
    // The first variable that is set and not empty wins, so LC_ALL overrides LC_TIME, and LC_TIME
    // overrides LANG.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    // Drop the character set and modifier: "de_DE.UTF-8@euro" is "de_DE".
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return "en_US_POSIX";
    char canonical[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(name.c_str(), canonical, sizeof canonical, &status);
    // ICU reports a result that fills the buffer without a terminator as a warning, which
    // U_FAILURE lets through; returning it as a C string would read past the array.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return "en_US_POSIX";
    return canonical;
}

class Formatters {
public:
    // Index 0 to 2: the date styles in DateTextStyle order; 3 and 4: the time styles.
    UDateFormat* Get(std::size_t index)
    {
        if (!mLocaleRead) {
            mLocale = ProcessLocaleId();
            mLocaleRead = true;
        }
        // Marked before opening, so a style that fails is not tried again: later calls return the
        // stored null.
        if (!mTried[index]) {
            mTried[index] = true;
            // The two tables are read at the same index: 0 is a short date without a time, 3 a
            // long time without a date.
            static constexpr std::array<UDateFormatStyle, 5> kTimeStyles{UDAT_NONE, UDAT_NONE, UDAT_NONE, UDAT_LONG,
                                                                         UDAT_SHORT};
            static constexpr std::array<UDateFormatStyle, 5> kDateStyles{UDAT_SHORT, UDAT_FULL, UDAT_MEDIUM, UDAT_NONE,
                                                                         UDAT_NONE};
            UErrorCode status = U_ZERO_ERROR;
            // udat_open takes the time style before the date style. The null zone means ICU's
            // default time zone, and the null pattern leaves the layout to the styles.
            UDateFormat* f =
                udat_open(kTimeStyles[index], kDateStyles[index], mLocale.c_str(), nullptr, -1, nullptr, -1, &status);
            if (U_FAILURE(status)) {
                if (f != nullptr)
                    udat_close(f);
                f = nullptr;
            }
            mFormats[index].reset(f);
        }
        return mFormats[index].get();
    }

private:
    bool mLocaleRead = false;
    std::string mLocale;
    std::array<bool, 5> mTried{};
    std::array<DateFormatPtr, 5> mFormats;
};

// Guards the pointer and also the formatters behind it. Format holds it through both udat_format
// calls, so the cache cannot be deleted while a formatter is in use.
std::mutex gFormattersMutex;
Formatters* gFormatters = nullptr;

std::string Format(double absoluteTime, std::size_t index)
{
    // UDate counts milliseconds from 1970, hence the offset and the factor of 1000.
    const UDate millisecondsSince1970 = (absoluteTime + kAbsoluteTimeEpochOffset) * 1000.0;
    std::u16string text;
    {
        std::lock_guard lock(gFormattersMutex);
        if (gFormatters == nullptr)
            gFormatters = new Formatters;  // kept for the whole run, as the locale is
        UDateFormat* format = gFormatters->Get(index);
        if (format == nullptr)
            return {};
        UErrorCode status = U_ZERO_ERROR;
        // This call has no buffer and only measures, so U_BUFFER_OVERFLOW_ERROR is the expected
        // outcome, not a failure.
        const int32_t length = udat_format(format, millisecondsSince1970, nullptr, 0, nullptr, &status);
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
            return {};
        text.resize(static_cast<std::size_t>(length));
        // ICU functions return at once when handed a failing status, so the overflow must be
        // cleared before the second call. That call has room for the text but not for a
        // terminator, which is only a warning.
        status = U_ZERO_ERROR;
        udat_format(format, millisecondsSince1970, text.data(), length, nullptr, &status);
        if (U_FAILURE(status))
            return {};
    }
    return Utf16ToMacRoman(text);
}

}  // namespace

std::string FormatDate(double absoluteTime, DateTextStyle style)
{
    // The style's value is the index itself, so the enumerators must stay in step with the first
    // three entries of kDateStyles: short, full, medium.
    return Format(absoluteTime, static_cast<std::size_t>(style));
}

std::string FormatTime(double absoluteTime, TimeTextStyle style)
{
    return Format(absoluteTime, style == TimeTextStyle::Long ? 3 : 4);
}

void ForgetDateTimeFormattersForTesting()
{
    // After this the next Format builds a new cache and reads the locale variables again.
    std::lock_guard lock(gFormattersMutex);
    delete gFormatters;
    gFormatters = nullptr;
    // The library keeps the zone it found first; look at TZ again.
    UChar zone[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucal_getHostTimeZone(zone, 128, &status);
    // A length of 128 or more would mean the name did not fit with its terminator, which
    // ucal_setDefaultTimeZone needs.
    if (U_SUCCESS(status) && length > 0 && length < 128)
        ucal_setDefaultTimeZone(zone, &status);
}

std::string Utf16ToMacRoman(const std::u16string& text)
{
    std::u16string spaced = text;
    for (char16_t& c : spaced) {
        // Recent locale data puts narrow and thin spaces in times ("10:13 PM"); Mac Roman
        // has only the plain and the no-break space.
        if (c != u' ' && c != u'\u00A0' && u_charType(c) == U_SPACE_SEPARATOR)
            c = u' ';
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("macintosh", &status);
    if (U_FAILURE(status))
        return {};
    // With the stop callback a character that Mac Roman lacks fails the whole conversion instead
    // of being replaced by a substitute.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string out(kMaxTextBytes + 1, '\0');
    const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), spaced.data(),
                                           static_cast<int32_t>(spaced.size()), &status);
    // Closed before the status is tested, so the failing path releases the converter too.
    ucnv_close(converter);
    if (U_FAILURE(status) || length < 0 || static_cast<std::size_t>(length) > kMaxTextBytes)
        return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

}  // namespace compat
