// Byte-string helpers used throughout the program: tests, search and
// replace, trimming and padding, strict number scanning, C-locale number
// formatting, numeric ranges and scoped C locale switches.
//
// Text is a sequence of bytes; case folding is the C library's toupper
// (only ASCII letters fold, since the program keeps the C character-type
// locale).
#pragma once

#include <cstdint>
#include <string>

namespace qk {

// Space, tab, line feed, carriage return.
inline constexpr char kWhiteSpaceChars[] = " \t\n\r";

enum qkMatchCase { kIgnoreCase = 0, kMatchCase = 1 };
enum qkWholeWordOnly { kAnywhere = 0, kWholeWordOnly = 1 };
enum qkTruncateMode { kTruncateStart = 0, kTruncateEnd = 1, kNoTruncate = 2 };

// ---- comparison and search --------------------------------------------

bool str_startsWith(const char* text, const char* prefix, qkMatchCase match);
bool str_endsWith(const char* text, const char* suffix, qkMatchCase match);
bool str_contains(const std::string& text, const std::string& needle, qkMatchCase match);
int str_compareNoCase(const std::string& a, const std::string& b);

// Offset of the first match, or -1. Under the whole-word rule a match may
// not touch a word character (ASCII letter, digit or one of
// extraWordChars) on a side where the pattern itself begins or ends with
// one.
int str_findString(const char* text, const char* pattern, qkMatchCase match, qkWholeWordOnly wholeWord,
                   const char* extraWordChars);

// Replaces non-overlapping matches in place; returns how many. A null
// extraWordChars means "_"; maxCount -1 means no practical limit.
int str_replaceString(std::string& text, const std::string& pattern, const std::string& replacement, qkMatchCase match,
                      qkWholeWordOnly wholeWord, const char* extraWordChars, int maxCount);

bool str_replace_ip(std::string& text, const char* pattern, const char* replacement, qkMatchCase match, bool firstOnly);
std::string str_replace(const std::string& text, const char* pattern, const char* replacement, qkMatchCase match,
                        bool firstOnly);

// ---- trimming, padding, character checks ------------------------------

std::string TrimWhitespaceLeft(const std::string& text);
std::string TrimWhitespaceRight(const std::string& text);
std::string TrimWhitespaceLeftRight(const std::string& text);

// A null set trims what the C library's isspace accepts.
void str_trimLeft(std::string& text, const char* set);
void str_trimRight(std::string& text, const char* set);

// In place: every byte to lower case, then the first to upper case (C locale).
void str_capitalize(std::string& text);

std::string str_padRight(const std::string& text, int width, char fill, qkTruncateMode mode);
std::string str_padLeft(const std::string& text, int width, char fill, qkTruncateMode mode);
std::string str_padSides(const std::string& text, int width, char fill, qkTruncateMode mode, bool leftSideOnly);

// True when every byte (up to maxLength of them) is printable ASCII, or a
// tab, line feed or carriage return when allowLineControls is set.
bool str_isGoodAsciiString(const char* text, bool allowLineControls, long maxLength);

// Replaces control bytes (and every byte from 0x80 up) by the replacement.
void str_replaceControlCharacters_ip(std::string& text, char replacement, int* count);

// ---- strict scanning --------------------------------------------------

// True when the format converts one value and only white space follows.
bool IsScannable(const char* text, int& value, const char* format);
bool IsScannable(const char* text, double& value, const char* format);

bool IsInteger(const char* text, int* value);
bool IsInteger(const std::string& text, int* value);
bool IsReal(const std::string& text, double* value);
bool IsNumeric(const char* text, double* value);
bool IsNumeric(const std::string& text, double* value);

// Value read from the start of the text; 0 when nothing is readable.
int qkStrToInt(const char* text);
double StrToDub(const char* text);

// ---- formatting -------------------------------------------------------

// With a printf format the value is formatted under the C numeric locale
// (at most 255 characters); with none, in the default stream form.
template <class T>
std::string NumToStr_T(T value, const char* format);

extern template std::string NumToStr_T<int>(int, const char*);
extern template std::string NumToStr_T<unsigned int>(unsigned int, const char*);
extern template std::string NumToStr_T<double>(double, const char*);
extern template std::string NumToStr_T<std::uint64_t>(std::uint64_t, const char*);

std::string NumToStr(int value, const char* format = nullptr);
std::string NumToStr(unsigned int value, const char* format = nullptr);
std::string NumToStr(double value, const char* format = nullptr);
std::string NumToStr(const void* pointer);

// "%E" form cut to at most n + 2 characters before the E, exponent
// without leading zeros: (123.456, 2) gives "1.23E+2".
std::string NumToStr_Exp(double value, int n);

// ---- integer reading --------------------------------------------------

bool qkStringIsDecimalInteger(const char* text, bool hexDigitsAllowed, bool trailingTextAllowed, const char** end);
// Decimal, or hexadecimal after "0x"; "0xFFFFFFFF" reads as -1.
bool ReadIntegerInAnyBase(const char* text, int& value, bool trailingTextAllowed, const char** end);

// ---- numeric ranges ---------------------------------------------------

// Reads "a", "a-b" or "a ± d" ("+/-" or the byte 0xB1). Status 0: a range
// was read; 1: the text is blank; 2: no second number (single value or
// none at all). The rest receives what follows the numbers.
int ParseNumericRange(const std::string& text, double* low, double* high, std::string* rest);
std::string BuildNumericRange(double low, double high, const std::string& units);

// ---- locale separators ------------------------------------------------

// Only the first character of each separator counts; a null or empty
// separator is not given.
std::string qkInternationalize(const std::string& text, const char* decimalPoint, const char* thousandsSeparator,
                               const char* listSeparator);
std::string qkUninternationalize(const std::string& text, const char* decimalPoint, const char* thousandsSeparator,
                                 const char* listSeparator);

// ---- locale guards ----------------------------------------------------

// Switches one category of the process-wide C locale for the guard's
// lifetime and restores the previous locale when the scope is left,
// however it is left.
class qkPushLocale {
public:
    qkPushLocale(int category, const char* name);
    virtual ~qkPushLocale();

    qkPushLocale(const qkPushLocale&) = delete;
    qkPushLocale& operator=(const qkPushLocale&) = delete;

protected:
    int mCategory;
    std::string mPreviousName;
};

class qkPushNumericLocale : public qkPushLocale {
public:
    explicit qkPushNumericLocale(const char* name);
};

}  // namespace qk
