/*
 * Provides string helpers for search and replace, trimming, padding, strict number parsing, number
 * formatting and separator conversion. Functions that ignore case work on upper-case copies folded
 * byte by byte, so the length stays the same and an offset found in a copy is valid in the
 * original. The strict number tests share one sscanf wrapper, which follows the process's numeric
 * locale, while formatting keeps to C conventions whatever that locale is. The guards at the end
 * switch the locale for a scope and put it back; setlocale changes process-wide state, so their
 * lifetime matters.
 */
#include "qkStringUtils.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <vector>

namespace qk {

namespace {

// The cast to unsigned char is required: toupper is undefined for negative values, which a plain
// char above 0x7F can have.
inline unsigned char Fold(char c) { return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c))); }

std::string UpperCopy(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(Fold(c));
    return out;
}

// A null pointer becomes an empty string, since constructing a std::string from null is undefined.
std::string UpperCopy(const char* s) { return UpperCopy(std::string(s ? s : "")); }

inline bool IsAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The terminating zero is never a word character.
inline bool IsWordChar(char c, const char* extra)
{
    // strchr also finds the terminator of extra, so without this test the end of a text would
    // count as a word character and a whole-word match there would be rejected.
    if (c == '\0')
        return false;
    if (IsAsciiAlnum(static_cast<unsigned char>(c)))
        return true;
    return extra && std::strchr(extra, c) != nullptr;
}

inline bool InSetOrSpace(char c, const char* set)
{
    // A given set replaces the whitespace test entirely, so an empty set matches nothing. Zero is
    // excluded because strchr would find the set's own terminator.
    if (set)
        return c != '\0' && std::strchr(set, c) != nullptr;
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// ---- comparison and search --------------------------------------------

bool str_startsWith(const char* text, const char* prefix, qkMatchCase match)
{
    if (!text)
        return !prefix || *prefix == '\0';
    // A null prefix matches just an empty text, whereas an empty prefix falls through the loop
    // below and matches any text.
    if (!prefix)
        return *text == '\0';
    for (; *prefix; ++prefix, ++text) {
        if (*text == '\0')
            return false;
        if (match == kIgnoreCase ? Fold(*text) != Fold(*prefix) : *text != *prefix)
            return false;
    }
    return true;
}

bool str_endsWith(const char* text, const char* suffix, qkMatchCase match)
{
    if (!text)
        text = "";
    if (!suffix)
        suffix = "";
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    if (m > n)
        return false;
    // The length test above guarantees n >= m, so t stays inside the text. With an empty suffix it
    // points at the terminator and the loop does not run.
    const char* t = text + n - m;
    for (size_t i = 0; i < m; ++i) {
        if (match == kIgnoreCase ? Fold(t[i]) != Fold(suffix[i]) : t[i] != suffix[i])
            return false;
    }
    return true;
}

bool str_contains(const std::string& text, const std::string& needle, qkMatchCase match)
{
    // An empty needle is found at position 0 in either mode, so the result is then true.
    if (match == kIgnoreCase)
        return UpperCopy(text).find(UpperCopy(needle)) != std::string::npos;
    return text.find(needle) != std::string::npos;
}

// Folding to upper case affects the order of characters that lie between the two letter ranges:
// "a_" sorts after "ab", because '_' (0x5F) is above 'B' (0x42).
int str_compareNoCase(const std::string& a, const std::string& b) { return UpperCopy(a).compare(UpperCopy(b)); }

int str_findString(const char* text, const char* pattern, qkMatchCase match, qkWholeWordOnly wholeWord,
                   const char* extraWordChars)
{
    if (!pattern || *pattern == '\0' || !text)
        return -1;
    if (!extraWordChars)
        extraWordChars = "";

    // Declared at function level because text and pattern are pointed into these copies below and
    // must stay valid until the return.
    std::string foldedText, foldedPattern;
    if (match == kIgnoreCase) {
        foldedText = UpperCopy(text);
        foldedPattern = UpperCopy(pattern);
        text = foldedText.c_str();
        pattern = foldedPattern.c_str();
    }
    const size_t plen = std::strlen(pattern);
    // A word boundary is demanded only at an end where the pattern itself has a word character.
    // Searching "cat" in "concat cat" skips offset 3, where 'n' comes before it, and returns 7; a
    // pattern such as "(x)" needs no boundary at either end.
    const bool firstIsWord = wholeWord != kAnywhere && IsWordChar(pattern[0], extraWordChars);
    const bool lastIsWord = wholeWord != kAnywhere && IsWordChar(pattern[plen - 1], extraWordChars);

    for (const char* p = text; *p; ++p) {
        if (*p != pattern[0])
            continue;
        if (firstIsWord && p != text && IsWordChar(p[-1], extraWordChars))
            continue;
        if (std::strncmp(p, pattern, plen) != 0)
            continue;
        if (lastIsWord && IsWordChar(p[plen], extraWordChars))
            continue;
        return static_cast<int>(p - text);
    }
    return -1;
}

int str_replaceString(std::string& text, const std::string& pattern, const std::string& replacement, qkMatchCase match,
                      qkWholeWordOnly wholeWord, const char* extraWordChars, int maxCount)
{
    if (pattern.empty())
        return 0;
    // -1 stands for practically unlimited. Zero and other negative counts replace nothing.
    if (maxCount == -1)
        maxCount = 0xFFFFFF;
    if (maxCount <= 0)
        return 0;
    // The default differs from str_findString: here an underscore counts as part of a word when
    // the caller passes null, there it does not.
    if (!extraWordChars)
        extraWordChars = "_";

    const std::string foldedText = match == kIgnoreCase ? UpperCopy(text) : std::string();
    const std::string foldedPattern = match == kIgnoreCase ? UpperCopy(pattern) : std::string();
    // References avoid a copy when case matters. hay may then refer to text itself, so text must
    // not change until the search is over.
    const std::string& hay = match == kIgnoreCase ? foldedText : text;
    const std::string& pat = match == kIgnoreCase ? foldedPattern : pattern;

    // The search is a C-string one, so the pattern ends at a zero byte.
    const size_t plen = std::strlen(pat.c_str());
    if (plen == 0)
        return 0;
    const bool firstIsWord = wholeWord != kAnywhere && IsWordChar(pat[0], extraWordChars);
    const bool lastIsWord = wholeWord != kAnywhere && IsWordChar(pat[plen - 1], extraWordChars);

    // Search as C strings: a zero byte inside the text ends the search.
    std::vector<size_t> matches;
    const char* base = hay.c_str();
    size_t from = 0;
    while (from < hay.size() && matches.size() < static_cast<size_t>(maxCount)) {
        const char* hit = std::strstr(base + from, pat.c_str());
        if (!hit)
            break;
        const size_t at = static_cast<size_t>(hit - base);
        const size_t end = at + plen;
        const bool rejected = (firstIsWord && at > 0 && IsWordChar(base[at - 1], extraWordChars)) ||
            (lastIsWord && end < hay.size() && IsWordChar(base[end], extraWordChars));
        if (rejected) {
            // A rejected hit moves on by one character so that an overlapping candidate can still
            // match. An accepted hit moves on by the whole pattern, which keeps the matches apart.
            from = at + 1;
            continue;
        }
        matches.push_back(at);
        from = end;
    }
    if (matches.empty())
        return 0;

    // The result is built from the original text, not the folded copy, so untouched parts keep
    // their case. Replacements are not searched again, so turning "a" into "aa" ends normally.
    std::string out;
    out.reserve(text.size() + matches.size() * replacement.size());
    size_t copied = 0;
    for (size_t at : matches) {
        out.append(text, copied, at - copied);
        out.append(replacement);
        copied = at + plen;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
    return static_cast<int>(matches.size());
}

bool str_replace_ip(std::string& text, const char* pattern, const char* replacement, qkMatchCase match, bool firstOnly)
{
    if (!pattern || *pattern == '\0')
        return false;
    if (!replacement)
        replacement = "";
    const size_t plen = std::strlen(pattern);

    // Ignoring case the search runs on a folded copy as a C string, as the
    // case-insensitive search does; offsets are the same in both.
    const std::string folded = match == kIgnoreCase ? UpperCopy(text) : std::string();
    const std::string foldedPattern = match == kIgnoreCase ? UpperCopy(pattern) : std::string();

    std::string out;
    size_t offset = 0;
    bool replaced = false;
    // offset can reach text.size() after a match at the very end. That is still a valid start for
    // both searches, as c_str() + size() is the terminator.
    while (offset <= text.size()) {
        size_t at;
        if (match == kIgnoreCase) {
            const char* hit = std::strstr(folded.c_str() + offset, foldedPattern.c_str());
            at = hit ? static_cast<size_t>(hit - folded.c_str()) : std::string::npos;
        } else {
            // This search works on the std::string, so unlike the folded one it continues past
            // zero bytes in the text.
            at = text.find(pattern, offset, plen);
        }
        if (at == std::string::npos)
            break;
        out.append(text, offset, at - offset);
        out.append(replacement);
        offset = at + plen;
        replaced = true;
        if (firstOnly)
            break;
    }
    // Without a match the text is left untouched. Otherwise the tail after the last match still
    // has to be copied, also when firstOnly ended the loop early.
    if (!replaced)
        return false;
    out.append(text, offset, std::string::npos);
    text.swap(out);
    return true;
}

std::string str_replace(const std::string& text, const char* pattern, const char* replacement, qkMatchCase match,
                        bool firstOnly)
{
    std::string copy(text);
    str_replace_ip(copy, pattern, replacement, match, firstOnly);
    return copy;
}

// ---- trimming, padding, character checks ------------------------------

std::string TrimWhitespaceLeft(const std::string& text)
{
    // A text of nothing but whitespace gives npos, which substr would reject with an exception,
    // hence the separate empty result.
    const size_t first = text.find_first_not_of(kWhiteSpaceChars);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimWhitespaceRight(const std::string& text)
{
    const size_t last = text.find_last_not_of(kWhiteSpaceChars);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string TrimWhitespaceLeftRight(const std::string& text) { return TrimWhitespaceLeft(TrimWhitespaceRight(text)); }

// With a null set, isspace decides, so the result depends on the C locale; the TrimWhitespace
// functions use a fixed character list instead.
void str_trimLeft(std::string& text, const char* set)
{
    size_t n = 0;
    while (n < text.size() && InSetOrSpace(text[n], set))
        ++n;
    text.erase(0, n);
}

void str_trimRight(std::string& text, const char* set)
{
    size_t n = text.size();
    while (n > 0 && InSetOrSpace(text[n - 1], set))
        --n;
    text.erase(n);
}

// Lower-cases the whole text first and then raises the first character alone: "hELLO wORLD"
// becomes "Hello world".
void str_capitalize(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

namespace {

// Common part of the padding functions for a text at least as long as
// the width; returns false when padding is still needed.
bool TruncateOrKeep(const std::string& text, size_t width, qkTruncateMode mode, std::string& out)
{
    // For "abcdef" and width 4, kTruncateEnd gives "abcd" and the remaining mode keeps the end,
    // "cdef". kNoTruncate returns all six characters, so a result may be longer than the width.
    const size_t n = text.size();
    if (n < width)
        return false;
    if (n == width || mode == kNoTruncate)
        out = text;
    else if (mode == kTruncateEnd)
        out = text.substr(0, width);
    else
        out = text.substr(n - width);
    return true;
}

}  // namespace

std::string str_padRight(const std::string& text, int width, char fill, qkTruncateMode mode)
{
    // A negative width counts as 0; converted directly to size_t it would become a huge number.
    const size_t w = static_cast<size_t>(std::max(width, 0));
    std::string out;
    if (TruncateOrKeep(text, w, mode, out))
        return out;
    // The subtraction cannot wrap, because TruncateOrKeep has already handled each text that is as
    // long as w or longer.
    return text + std::string(w - text.size(), fill);
}

std::string str_padLeft(const std::string& text, int width, char fill, qkTruncateMode mode)
{
    const size_t w = static_cast<size_t>(std::max(width, 0));
    std::string out;
    if (TruncateOrKeep(text, w, mode, out))
        return out;
    return std::string(w - text.size(), fill) + text;
}

std::string str_padSides(const std::string& text, int width, char fill, qkTruncateMode mode, bool leftSideOnly)
{
    const size_t w = static_cast<size_t>(std::max(width, 0));
    std::string out;
    if (TruncateOrKeep(text, w, mode, out))
        return out;
    const size_t n = text.size();
    // A single missing character goes on the right, even with leftSideOnly, since half of 1 rounds
    // down to no padding on the left.
    if (w == n + 1)
        return text + fill;
    // An odd remainder puts the extra character on the right: "ab" at width 7 gets 2 before and 3
    // after. With leftSideOnly the result is just the 2 and the text, so it is shorter than the
    // width.
    const size_t left = (w - n) / 2;
    out = std::string(left, fill) + text;
    if (!leftSideOnly)
        out.append(w - n - left, fill);
    return out;
}

bool str_isGoodAsciiString(const char* text, bool allowLineControls, long maxLength)
{
    if (maxLength < 0)
        return false;
    // A length of 0 is accepted before the pointer is looked at, so even null passes here.
    if (maxLength == 0)
        return true;
    if (!text)
        return false;
    // The length is tested before the character is read, so a buffer of maxLength characters needs
    // no terminator.
    for (long i = 0; i < maxLength && text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (allowLineControls && (c == '\t' || c == '\n' || c == '\r'))
            continue;
        return false;
    }
    return true;
}

void str_replaceControlCharacters_ip(std::string& text, char replacement, int* count)
{
    int n = 0;
    for (size_t i = text.size(); i-- > 0;) {
        // As signed char, bytes from 0x80 up are negative, so they are replaced along with 0 to 31
        // and 127.
        const signed char c = static_cast<signed char>(text[i]);
        if (c < 32 || c == 127) {
            text[i] = replacement;
            ++n;
        }
    }
    if (count)
        *count = n;
}

// ---- strict scanning --------------------------------------------------

namespace {

template <class T>
bool Scan(const char* text, T& value, const char* format)
{
    if (!text || !format)
        return false;
    // The added %32s catches trailing text: "12x" converts two items and fails, while "12 "
    // converts one and passes, as %s skips whitespace and then finds nothing. The width keeps the
    // write within trailing.
    const std::string full = std::string(format) + "%32s";
    char trailing[40];
    // Scanning into a local leaves the caller's value unchanged on failure. The format must hold
    // exactly one conversion, and it must match T.
    T v{};
    if (std::sscanf(text, full.c_str(), &v, trailing) != 1)
        return false;
    value = v;
    return true;
}

}  // namespace

bool IsScannable(const char* text, int& value, const char* format) { return Scan(text, value, format); }

bool IsScannable(const char* text, double& value, const char* format) { return Scan(text, value, format); }

bool IsInteger(const char* text, int* value)
{
    int v;
    if (!IsScannable(text, v, "%d"))
        return false;
    if (value)
        *value = v;
    return true;
}

bool IsInteger(const std::string& text, int* value) { return IsInteger(text.c_str(), value); }

bool IsReal(const std::string& text, double* value)
{
    // %lf expects the decimal point of the current numeric locale, so a caller that needs "." must
    // have set the C locale.
    double v;
    if (!IsScannable(text.c_str(), v, "%lf"))
        return false;
    if (value)
        *value = v;
    return true;
}

bool IsNumeric(const char* text, double* value)
{
    int i;
    // The integer attempt fails on "2.5", because %d stops at the point and ".5" is left as
    // trailing text; the attempt as a double then accepts it.
    if (IsScannable(text, i, "%d")) {
        if (value)
            *value = i;
        return true;
    }
    double d;
    if (IsScannable(text, d, "%lf")) {
        if (value)
            *value = d;
        return true;
    }
    return false;
}

bool IsNumeric(const std::string& text, double* value) { return IsNumeric(text.c_str(), value); }

int qkStrToInt(const char* text)
{
    // Read as %d reads it, but a number beyond the int range saturates instead of overflowing.
    if (!text || *text == '\0')
        return 0;
    char* end = nullptr;
    // strtoll itself saturates at the long long limits, so the clamp below also covers numbers too
    // long for 64 bits. Text after the digits is ignored: "12abc" gives 12.
    const long long v = std::strtoll(text, &end, 10);
    if (end == text)
        return 0;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double StrToDub(const char* text)
{
    double v = 0;
    // Unlike IsReal this accepts trailing text, and it returns 0 on failure, which a caller cannot
    // tell from a real zero.
    if (!text || *text == '\0' || std::sscanf(text, "%lf", &v) != 1)
        return 0;
    return v;
}

// ---- formatting -------------------------------------------------------

template <class T>
std::string NumToStr_T(T value, const char* format)
{
    if (format) {
        // snprintf takes its decimal point from the process locale, so the C locale is set for
        // this scope. The format must suit T, and output beyond 255 characters is cut off.
        qkPushLocale guard(LC_NUMERIC, "C");
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format, value);
        return buffer;
    }
    // Without a format the stream's default precision applies, so a double is written with at most
    // six significant digits.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The template body is visible only in this source file, so other files can link just the types
// instantiated here.
template std::string NumToStr_T<int>(int, const char*);
template std::string NumToStr_T<unsigned int>(unsigned int, const char*);
template std::string NumToStr_T<double>(double, const char*);
template std::string NumToStr_T<std::uint64_t>(std::uint64_t, const char*);

std::string NumToStr(int value, const char* format) { return NumToStr_T(value, format); }
std::string NumToStr(unsigned int value, const char* format) { return NumToStr_T(value, format); }
std::string NumToStr(double value, const char* format) { return NumToStr_T(value, format); }

std::string NumToStr(const void* pointer)
{
    // Going through an integer gives the address in plain decimal; streaming the pointer itself
    // would give a form that depends on the library.
    return NumToStr_T<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer), nullptr);
}

std::string NumToStr_Exp(double value, int n)
{
    std::string s = NumToStr_T(value, "%E");
    const size_t e = s.find('E');
    if (e == std::string::npos)
        return s;  // INF or NAN
    // For a non-negative value, n + 2 covers the leading digit, the point and n decimals. With n =
    // 2, 123456 is first "1.234560E+05", is cut to "1.23E+05" and ends as "1.23E+5".
    const size_t keep = static_cast<size_t>(std::max(n + 2, 0));
    size_t pos = e;
    if (e > keep) {
        s.erase(keep, e - keep);
        pos = keep;
    }
    // pos is the E; skip it and the exponent's sign.
    size_t digits = pos + 1;
    if (digits < s.size() && (s[digits] == '+' || s[digits] == '-'))
        ++digits;
    size_t zeros = 0;
    // The + 1 keeps the last digit, so an exponent of "00" is reduced to "0" and not to nothing.
    while (digits + zeros + 1 < s.size() && s[digits + zeros] == '0')
        ++zeros;
    s.erase(digits, zeros);
    return s;
}

// ---- integer reading --------------------------------------------------

bool qkStringIsDecimalInteger(const char* text, bool hexDigitsAllowed, bool trailingTextAllowed, const char** end)
{
    if (!text || *text == '\0') {
        if (end)
            *end = text;
        return false;
    }
    const char* p = text;
    // A sign is accepted in decimal mode only; in hexadecimal mode it ends the scan at once and
    // the result is false.
    if (!hexDigitsAllowed && (*p == '+' || *p == '-'))
        ++p;
    const char* digits = p;
    for (;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool isDigit = c >= '0' && c <= '9';
        const bool isHex = hexDigitsAllowed && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
        if (!isDigit && !isHex)
            break;
    }
    // Set on failure too, to the first character that is not part of the number.
    if (end)
        *end = p;
    // Requiring p > digits rejects a lone sign or a text that starts with something else.
    return p > digits && (trailingTextAllowed || *p == '\0');
}

bool ReadIntegerInAnyBase(const char* text, int& value, bool trailingTextAllowed, const char** end)
{
    if (!text || *text == '\0')
        return false;
    if (qkStringIsDecimalInteger(text, false, trailingTextAllowed, end)) {
        value = qkStrToInt(text);
        return true;
    }
    // The prefix is skipped for the check because 'x' is not a hex digit, but sscanf below gets
    // the whole text, as %x accepts a 0x prefix.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        qkStringIsDecimalInteger(text + 2, true, trailingTextAllowed, end)) {
        unsigned int u = 0;
        if (std::sscanf(text, "%x", &u) != 1)
            return false;
        // Hex is read as unsigned, so the full 32-bit pattern is allowed: 0xFFFFFFFF becomes -1.
        value = static_cast<int>(u);
        return true;
    }
    return false;
}

// ---- numeric ranges ---------------------------------------------------

namespace {

// Takes an optional sign, digits and a fraction after the user's decimal
// point off the front of the text; 0 when they make a number, else 2.
int ScanOneNumber(std::string& text, double& value)
{
    const char point = GetDecimalPoint();
    size_t n = 0;
    auto isDigit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (n < text.size() && (text[n] == '+' || text[n] == '-'))
        ++n;
    while (isDigit(n))
        ++n;
    if (n < text.size() && text[n] == point) {
        ++n;
        while (isDigit(n))
            ++n;
    }
    std::string number = text.substr(0, n);
    // The scanned characters are removed even when they turn out not to be a number. Exponents are
    // not scanned, so "1e5" yields 1 and leaves "e5".
    text.erase(0, n);
    // The user's point is taken from the environment, while sscanf reads with the process's
    // numeric locale, which need not be the same: read a "." in the C locale instead.
    std::replace(number.begin(), number.end(), point, '.');
    qkPushNumericLocale cLocale("C");
    double v;
    // A lone sign or point, or no characters at all, fails here.
    if (!IsScannable(number.c_str(), v, "%lf"))
        return 2;
    if (std::sscanf(number.c_str(), "%lf", &v) != 1)
        return 2;
    value = v;
    return 0;
}

}  // namespace

int ParseNumericRange(const std::string& text, double* low, double* high, std::string* rest)
{
    double lowValue = 0, highValue = 0;
    // The lambda lets the early returns still reach the code that stores low and high. Status 0
    // means a full range, 1 a blank text and 2 a missing number.
    const int status = [&] {
        if (rest)
            *rest = text;
        std::string work(text);
        str_trimLeft(work, nullptr);
        str_trimRight(work, nullptr);
        if (work.empty())
            return 1;

        if (ScanOneNumber(work, lowValue) != 0)
            return 2;
        str_trimLeft(work, nullptr);
        // If no second number follows, this is what the caller gets: "5 mg" returns 2 with low and
        // high both 5 and rest "mg".
        if (rest)
            *rest = work;

        bool plusMinus = false;
        if (!work.empty() && work[0] == '-') {
            work.erase(0, 1);
        } else if (!work.empty() && static_cast<unsigned char>(work[0]) == 0xB1) {
            // 0xB1 is the plus-minus sign in Latin-1, a single byte.
            work.erase(0, 1);
            plusMinus = true;
        } else if (work.compare(0, 3, "+/-") == 0) {
            work.erase(0, 3);
            plusMinus = true;
        }

        str_trimLeft(work, nullptr);
        double second = 0;
        // The separator is optional, so "5 7" also reads as a range. Since one '-' is taken off
        // beforehand, "-5--3" gives -5 to -3.
        if (ScanOneNumber(work, second) != 0) {
            highValue = lowValue;
            return 2;
        }
        // A tolerance is turned into limits, so "10+/-2" gives 8 to 12. highValue must be set
        // first, while lowValue still holds the centre. A plain range in falling order, such as
        // "7-5", is swapped instead.
        if (plusMinus) {
            highValue = lowValue + second;
            lowValue = lowValue - second;
        } else {
            highValue = second;
            if (lowValue > highValue)
                std::swap(lowValue, highValue);
        }
        str_trimLeft(work, nullptr);
        if (rest)
            *rest = work;
        return 0;
    }();
    if (low)
        *low = lowValue;
    if (high)
        *high = highValue;
    return status;
}

std::string BuildNumericRange(double low, double high, const std::string& units)
{
    std::string out = NumToStr_T(low, nullptr);
    if (high != low) {
        // Spaces keep the separator apart from a minus sign: "-5 - -3" rather than "-5--3".
        out += high < 0 ? " - " : "-";
        out += NumToStr_T(high, nullptr);
    }
    if (!units.empty()) {
        out += ' ';
        out += units;
    }
    return out;
}

// ---- locale separators ------------------------------------------------

namespace {

inline bool Given(const char* separator) { return separator && *separator; }

}  // namespace

std::string qkInternationalize(const std::string& text, const char* decimalPoint, const char* thousandsSeparator,
                               const char* listSeparator)
{
    std::string out(text);
    const bool listApplies = Given(listSeparator) && listSeparator != thousandsSeparator;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && Given(thousandsSeparator)) {
            out[i] = *thousandsSeparator;
        } else if (c == ';' && listApplies) {
            out[i] = *listSeparator;
        } else if (c == '.' && Given(decimalPoint) && i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') {
            out[i] = *decimalPoint;
        }
    }
    return out;
}

std::string qkUninternationalize(const std::string& text, const char* decimalPoint, const char* thousandsSeparator,
                                 const char* listSeparator)
{
    std::string out(text);
    const bool listApplies =
        Given(listSeparator) && !(Given(thousandsSeparator) && *listSeparator == *thousandsSeparator);
    // One pass with one decision per character, so a converted character is not converted again.
    // With ',' as decimal point and '.' for thousands, "1.234,5" becomes "1,234.5".
    for (char& c : out) {
        if (Given(decimalPoint) && c == *decimalPoint)
            c = '.';
        else if (Given(thousandsSeparator) && c == *thousandsSeparator)
            c = ',';
        else if (listApplies && c == *listSeparator)
            c = ';';
    }
    return out;
}

// ---- locale guards ----------------------------------------------------

qkPushLocale::qkPushLocale(int category, const char* name)
    : mCategory(category)
{
    const char* current = std::setlocale(category, nullptr);
    // The name is copied because a later setlocale call may overwrite the buffer it points to.
    mPreviousName = current ? current : "C";
    if (name && mPreviousName != name)
        std::setlocale(category, name);
}

// Guards for the same category must end in reverse order of creation, as nested scopes do;
// otherwise an outer guard's locale would be restored too early.
qkPushLocale::~qkPushLocale() { std::setlocale(mCategory, mPreviousName.c_str()); }

qkPushNumericLocale::qkPushNumericLocale(const char* name)
    : qkPushLocale(LC_NUMERIC, name)
{
}

}  // namespace qk
