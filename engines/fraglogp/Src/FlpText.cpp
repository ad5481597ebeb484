/*
 * Handles text in fixed-width fields: the routines that fill a caller's string keep its size,
 * cutting what does not fit and padding with blanks. The caller must therefore size the
 * destination beforehand, as an empty string receives nothing. Number parsing reports trouble
 * through status codes instead of exceptions, and positions handed back count from 1. The two list
 * writers at the end share one routine that frames and compacts the list, while each supplies its
 * own items through a callback.
 */
#include "FlpText.h"

#include <charconv>
#include <cstdio>
#include <system_error>
#include <vector>

namespace flp {

void ThrowBounds(const char* what)
{
    throw FlpBoundsError(std::string("fragment logP engine: work array ") + what + " outside its capacity");
}

std::string Fixed(std::string_view t, size_t n)
{
    std::string r(n, ' ');
    r.replace(0, std::min(n, t.size()), t.substr(0, std::min(n, t.size())));
    return r;
}

// Cuts trailing blanks only. The result is a view into t, so the underlying text must outlive it.
std::string_view Trimmed(std::string_view t) { return t.substr(0, static_cast<size_t>(lenstr_(t))); }

int isclet_(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 1 : 0; }
int iscup_(char c) { return c >= 'A' && c <= 'Z' ? 1 : 0; }
int isclow_(char c) { return c >= 'a' && c <= 'z' ? 1 : 0; }
int iscdig_(char c) { return c >= '0' && c <= '9' ? 1 : 0; }
int iscpri_(char c)
{
    const int code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 126 ? 1 : 0;
}

int lenstr_(std::string_view text)
{
    int n = static_cast<int>(text.size());
    while (n > 0 && text[static_cast<size_t>(n - 1)] == ' ')
        --n;
    return n;
}

namespace {
// Characters that are not printable ASCII, tabs included, become blanks. Each position is read
// before it is written, so source may view destination itself.
void ConvertCase(std::string_view source, std::string& destination, bool upper)
{
    const size_t m = std::min(source.size(), destination.size());
    for (size_t i = 0; i < m; ++i) {
        const char c = source[i];
        if (upper && isclow_(c))
            destination[i] = static_cast<char>(c - 'a' + 'A');
        else if (!upper && iscup_(c))
            destination[i] = static_cast<char>(c - 'A' + 'a');
        else
            destination[i] = iscpri_(c) ? c : ' ';
    }
    for (size_t i = m; i < destination.size(); ++i)
        destination[i] = ' ';
}
}  // namespace

void allcap_(std::string_view source, std::string& destination) { ConvertCase(source, destination, true); }

void allsml_(std::string_view source, std::string& destination) { ConvertCase(source, destination, false); }

// Compares without regard to case or trailing blanks, so "Na" equals "NA  ". The buffers are sized
// to m first because allcap_ fills only the length it is given.
int chreqv_(std::string_view a, std::string_view b)
{
    const size_t m = std::min(a.size(), b.size());
    std::string_view longer = a.size() > b.size() ? a : b;
    for (size_t i = m; i < longer.size(); ++i)
        if (longer[i] != ' ')
            return 0;
    std::string ua(m, ' '), ub(m, ' ');
    allcap_(a.substr(0, m), ua);
    allcap_(b.substr(0, m), ub);
    return ua == ub ? 1 : 0;
}

// Field numbers n start at 0: for n = 1 and a comma, "CC,12" gives the field "12", length 2 and
// start 4. A missing field gives a blank field with length and start 0. For a negative n or an
// empty field string, length and start are left as they were.
void afgets_(int n, char separator, std::string_view line, std::string& field, int& fieldLength, int& start)
{
    for (char& c : field)
        c = ' ';
    if (n < 0 || field.empty())
        return;
    start = 1;
    for (int k = 0; k < n; ++k) {
        const size_t from = static_cast<size_t>(start - 1);
        const size_t p = from <= line.size() ? line.find(separator, from) : std::string_view::npos;
        // A separator that ends the line opens no further field, so "a,b," has fields 0 and 1
        // only.
        if (p != std::string_view::npos && p + 1 < line.size())
            start = static_cast<int>(p) + 2;
        else {
            start = 0;
            fieldLength = 0;
            return;
        }
    }
    std::string_view rest = line.substr(static_cast<size_t>(start - 1));
    const size_t copied = std::min(rest.size(), field.size());
    field.replace(0, copied, rest.substr(0, copied));
    const size_t sep = field.find(separator);
    if (sep != std::string::npos) {
        for (size_t i = sep; i < field.size(); ++i)
            field[i] = ' ';
        fieldLength = static_cast<int>(sep);
    } else
        fieldLength = static_cast<int>(copied);
}

void afextr_(int n, char separator, std::string_view line, std::string& field)
{
    int length = 0, start = 0;
    afgets_(n, separator, line, field, length, start);
}

// Status is 0 for a number followed by the end, a blank, ";" or ",", 1 when another character
// follows, -1 when there is no number and -2 when it is too large. Thus "12a" still yields 12,
// with status 1 and last = 2.
void readi_(std::string_view text, int& value, int& status, int& last)
{
    const size_t len = text.size();
    size_t i = 0;
    while (i < len && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    auto fail = [&] {
        status = -1;
        value = 0;
        last = 0;
    };
    if (i >= len)
        return fail();
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
        if (i >= len)
            return fail();
    }
    if (!iscdig_(text[i]))
        return fail();
    int v = 0;
    while (i < len && iscdig_(text[i])) {
        const int d = text[i] - '0';
        // Testing before multiplying keeps v from overflowing int: 214748363 followed by 9 gives
        // 2147483639, which fits. The largest value accepted is 2147483646.
        if (v < 214748364)
            v = v * 10 + d;
        else if (v == 214748364 && d <= 6) {
            v = v * 10 + d;
            ++i;
            break;
        } else {
            status = -2;
            value = negative ? -2147483646 : 2147483646;
            last = static_cast<int>(i) + 1;
            return;
        }
        ++i;
    }
    // i is one past the last digit read.
    last = static_cast<int>(i);
    value = negative ? -v : v;
    if (i >= len || text[i] == ' ' || text[i] == ';' || text[i] == ',')
        status = 0;
    else
        status = 1;
}

// On failure value keeps its old content, unlike in readi_, and text after the number is ignored.
// The sign is taken off here because std::from_chars rejects a leading "+". "1.5D2" is read as
// 150.
void readr_(std::string_view text, float& value, int& status)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string_view rest = text.substr(i);
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    // Written reals may use a Fortran exponent letter.
    std::string copy(rest);
    for (char& c : copy)
        if (c == 'd' || c == 'D')
            c = 'e';
    float v = 0.0F;
    const auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), v);
    if (ec != std::errc() || ptr == copy.data()) {
        status = -1;
        return;
    }
    status = 0;
    value = negative ? -v : v;
}

// Shortens each run of c to at most maxRun characters; a maxRun of 0 removes c altogether.
void squeez_(char c, int maxRun, std::string_view source, std::string& destination)
{
    const std::string src(source);  // source and destination may be one field
    size_t out = 0;
    int run = 0;
    for (char ch : src) {
        if (out >= destination.size())
            break;
        if (ch != c) {
            destination[out++] = ch;
            run = 0;
        } else if (run < maxRun) {
            destination[out++] = ch;
            ++run;
        }
    }
    for (; out < destination.size(); ++out)
        destination[out] = ' ';
}

// Writing starts at the first blank, so anything after an inner blank is overwritten. A field
// without a blank stays unchanged.
void append_(std::string& destination, std::string_view text)
{
    const size_t from = destination.find(' ');
    if (from == std::string::npos)
        return;
    for (size_t i = from, k = 0; i < destination.size(); ++i, ++k)
        destination[i] = k < text.size() ? text[k] : ' ';
}

namespace {
// Writes the "(#" list after the words of an explanation text, then closes it and removes the
// blanks from the "#" on.
template <class WriteItems>
void AppendList(std::string& text, WriteItems&& writeItems)
{
    if (text.size() < 6)
        return;
    // The search starts at index 4 so that blanks at the very start are not taken for the end of
    // the words.
    const size_t dbl = text.find("  ", 4);
    if (dbl == std::string::npos)
        return;
    // One blank is kept before the "(". Past the end of the text, put still advances but writes
    // nothing, which cuts long lists.
    size_t pos = dbl + 1;
    auto put = [&](char ch) {
        if (pos < text.size())
            text[pos] = ch;
        ++pos;
    };
    put('(');
    put('#');
    const size_t hash = dbl + 2;
    writeItems(put);
    // The character before the first double blank after the list is the last ",".
    const size_t end = text.find("  ", hash);
    // Items 3 and 12 stand as "(# 3,12,", become "(# 3,12)" here and "(#3,12)" once blanks are
    // removed. If the list fills the text, ")" replaces the last character.
    const size_t close = end == std::string::npos ? text.size() - 1 : end - 1;
    if (close > hash)
        text[close] = ')';
    std::string tail;
    for (size_t i = hash; i < text.size(); ++i)
        if (text[i] != ' ')
            tail += text[i];
    for (size_t i = hash, k = 0; i < text.size(); ++i, ++k)
        text[i] = k < tail.size() ? tail[k] : ' ';
}

template <class Put>
void PutTwoDigits(Put& put, int n)
{
    // Two characters are put for any n, as only its last two digits are kept: 105 gives " 5".
    const int v = ((n % 100) + 100) % 100;
    put(v >= 10 ? static_cast<char>('0' + v / 10) : ' ');
    put(static_cast<char>('0' + v % 10));
}
}  // namespace

void app_single__(std::string& text, const int* list, int count)
{
    AppendList(text, [&](auto& put) {
        // Numbers within 1..kMaxFragments are listed once, so 3, 12, 3 gives "(#3,12)"; others
        // cannot index this table and are written each time.
        std::vector<bool> written(kMaxFragments + 1, false);
        for (int j = 0; j < count; ++j) {
            const int n = list[j];
            if (n >= 1 && n <= kMaxFragments) {
                if (written[static_cast<size_t>(n)])
                    continue;
                written[static_cast<size_t>(n)] = true;
            }
            PutTwoDigits(put, n);
            put(',');
        }
    });
}

void app_pair__(std::string& text, const PairTable& pairs, int count)
{
    AppendList(text, [&](auto& put) {
        // Rows beyond 160 are not read, whatever count says. Repeated pairs are kept.
        for (int j = 1; j <= count && j <= 160; ++j) {
            PutTwoDigits(put, pairs(j, 1));
            put('/');
            PutTwoDigits(put, pairs(j, 2));
            put(',');
        }
    });
}

}  // namespace flp
