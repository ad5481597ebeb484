// Dates and times as text in the styles of the process's locale, in the Mac Roman
// character set that the base utilities use for their texts.
#pragma once

#include <string>

namespace compat {

enum class DateTextStyle { Short, Full, Medium };
enum class TimeTextStyle { Long, Short };  // Long shows the seconds

// The locale's date alone, or time alone, of an absolute time (seconds since
// 1 January 2001 00:00:00 GMT) in the default time zone. The locale is the process's
// (LC_ALL, else LC_TIME, else LANG; "C" and "POSIX" read as plain US English), looked up
// once: the locale and the formatters are kept for the rest of the run. The result is
// empty when formatting fails, when the text holds a character that Mac Roman lacks, or
// when it would not fit in 1023 bytes.
std::string FormatDate(double absoluteTime, DateTextStyle style);
std::string FormatTime(double absoluteTime, TimeTextStyle style);

// Forgets the locale and the formatters, so that the next text reads the locale and the
// time zone again. For tests only.
void ForgetDateTimeFormattersForTesting();

// UTF-16 text to Mac Roman: empty when a character has no Mac Roman form.
// Spaces of other widths become plain spaces first.
std::string Utf16ToMacRoman(const std::u16string& text);

}  // namespace compat
