/*
 * Supplies the simulator's input line by line, takes keywords and numbers off the front of a line,
 * and formats numbers and report text. The lines sit in input_lines with current_line as shared
 * cursor, so set_input_lines or read_input_file must run before read_line, and a repeated run has
 * to load again to rewind. read_keyword builds on read_line; the value readers then consume the
 * rest of the line from the left. strtod and the printf family run under ClassicNumbers, which
 * keeps the decimal sign a point.
 */
#include "LorimelText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale.h>

namespace Lorimel {

std::vector<std::string> input_lines;
std::size_t current_line = 0;

ClassicNumbers::ClassicNumbers()
{
    // Created once and kept for the life of the process. uselocale switches the calling thread
    // only, so other threads keep their own number format.
    static locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    previous_ = classic ? uselocale(classic) : static_cast<locale_t>(0);
}

ClassicNumbers::~ClassicNumbers()
{
    // Null when the classic locale could not be created; nothing was switched then, so there is
    // nothing to restore.
    if (previous_)
        uselocale(previous_);
}

namespace {
std::function<void(const std::string&)>& reportSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void typeln(const std::string& text)
{
    // Without a sink the text is dropped, so reporting is optional for the caller.
    if (reportSink())
        reportSink()(text);
}

void set_report_sink(std::function<void(const std::string&)> sink) { reportSink() = std::move(sink); }

std::string format(const char* fmt, ...)
{
    ClassicNumbers classic;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays intact for
    // the writing pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One extra place takes the terminator that vsnprintf writes; the second resize removes it
        // again.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

void set_input_lines(const std::vector<std::string>& lines)
{
    input_lines = lines;
    current_line = 0;
}

int read_input_file()
{
    input_lines.clear();
    current_line = 0;
    std::ifstream in("input_file.txt");
    std::string line;
    // A missing file gives no lines and still returns 0; the caller notices through the "EOF" that
    // read_line then delivers.
    while (std::getline(in, line))
        input_lines.push_back(line);
    return 0;
}

void clean_string(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Starting as true makes a leading blank count as a repeated one. Runs shrink to one blank, so
    // a single trailing blank can remain.
    bool blank = true;  // drops leading blanks
    for (char c : text) {
        if (c == '\t')
            c = ' ';
        if (c == ' ') {
            if (!blank)
                out.push_back(' ');
            blank = true;
        } else {
            out.push_back(c);
            blank = false;
        }
    }
    text = std::move(out);
}

bool is_blank(const std::string& text)
{
    for (char c : text)
        if (c != ' ')
            return false;
    return true;
}

void convert_to_upper_case(std::string& text, int n)
{
    // A negative n, or one beyond the end, means the whole string.
    std::size_t end = (n < 0 || static_cast<std::size_t>(n) > text.size()) ? text.size() : static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < end; ++i)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
}

void remove_first_item(std::string& text)
{
    std::size_t blank = text.find(' ');
    // A text of one word is left as it is: "ppm 400" becomes "400", but "ppm" alone stays "ppm".
    if (blank == std::string::npos)
        return;
    std::size_t rest = text.find_first_not_of(' ', blank);
    text.erase(0, rest == std::string::npos ? text.size() : rest);
}

void read_line(std::string& raw, std::string& cleaned)
{
    // Lines that are empty once comment and blanks are gone are skipped. raw keeps the comment and
    // spacing for error messages, less one newline at its end.
    while (current_line < input_lines.size()) {
        raw = input_lines[current_line++];
        if (!raw.empty() && raw.back() == '\n')
            raw.pop_back();
        cleaned = raw.substr(0, raw.find('!'));
        clean_string(cleaned);
        // A trailing blank (or carriage return) is no part of the line's words.
        while (!cleaned.empty() && (cleaned.back() == ' ' || cleaned.back() == '\r'))
            cleaned.pop_back();
        if (!cleaned.empty())
            return;
    }
    // The cursor stays at the end, so further calls give "EOF" again. Loops that wait for an END
    // line must cope with it.
    raw = "EOF";
    cleaned = "EOF";
}

void read_keyword(std::string& raw, std::string& cleaned, std::string& keyword, int n)
{
    read_line(raw, cleaned);
    std::size_t blank = cleaned.find(' ');
    std::string word = cleaned.substr(0, blank);
    // The keyword is cut to n characters and upper-cased, while the rest of the line keeps its
    // case, which file names and isotope letters need.
    keyword = word.substr(0, static_cast<std::size_t>(n));
    convert_to_upper_case(keyword);
    cleaned = blank == std::string::npos ? std::string() : cleaned.substr(blank + 1);
}

namespace {
void skipBlanks(std::string& text, std::size_t from)
{
    std::size_t rest = text.find_first_not_of(' ', from);
    text.erase(0, rest == std::string::npos ? text.size() : rest);
}

std::string capitalised(const char* name)
{
    std::string s(name);
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}
}  // namespace

double next_float(std::string& text, bool& error)
{
    error = false;
    ClassicNumbers classic;
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // Narrowing comes before the check, so a number such as 1e39, finite as a double but too large
    // for a float, is refused too. On an error the text is left unconsumed.
    float single = static_cast<float>(value);
    // Infinite and undefined values would poison every sum and index computed from them.
    if (end == begin || !std::isfinite(single)) {
        error = true;
        return 0.0;
    }
    skipBlanks(text, static_cast<std::size_t>(end - begin));
    return static_cast<double>(single);
}

int next_integer(std::string& text, bool& error)
{
    error = false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    if (end == begin) {
        error = true;
        return 0;
    }
    skipBlanks(text, static_cast<std::size_t>(end - begin));
    // Larger values are clamped rather than refused: 3000000000 becomes 2147483647. The lower
    // bound is symmetric, so the result can be negated without overflow.
    if (value > 2147483647L || value < -2147483647L)  // out of int: no usable number
        value = value > 0 ? 2147483647L : -2147483647L;
    return static_cast<int>(value);
}

namespace {
template <typename T, typename Next>
int readValue(std::string& text, const std::string& raw, const char* name, bool optional, T& value, Next next)
{
    skipBlanks(text, 0);
    if (text.empty()) {
        // A missing optional value counts as zero and as success. Text that is present but
        // unreadable fails even for an optional value, and then value keeps its old content.
        value = T();
        if (optional)
            return 0;
        typeln(format("Error parsing input line. %s required\n", capitalised(name).c_str()));
        typeln(format("Last line read:\n%s\n", raw.c_str()));
        return -1;
    }
    bool error = false;
    T read = next(text, error);
    if (error) {
        typeln(format("Error parsing input line. Can't read %s\n", name));
        typeln(format("Last line read:\n%s\n", raw.c_str()));
        return -1;
    }
    value = read;
    return 0;
}
}  // namespace

int read_float(std::string& text, const std::string& raw, const char* name, bool optional, double& value)
{
    return readValue(text, raw, name, optional, value, next_float);
}

int read_integer(std::string& text, const std::string& raw, const char* name, bool optional, int& value)
{
    return readValue(text, raw, name, optional, value, next_integer);
}

void read_nucleus_name(std::string& text, const std::string& raw, std::string& name)
{
    skipBlanks(text, 0);
    std::size_t blank = text.find(' ');
    std::string word = text.substr(0, blank);
    // A long name is cut with a warning and the run goes on, yet the whole word is consumed, so
    // the next item is still found.
    if (word.size() > 5) {
        typeln(format("\nWarning: Nucleus name truncated to %d characters.\n", 5));
        typeln("Last line read:\n" + raw + "\n");
        word.resize(5);
    }
    name = word;
    if (blank == std::string::npos)
        text.clear();
    else
        skipBlanks(text, blank);
}

bool end_line_reached(const std::string& text)
{
    if (text.size() < 3)
        return false;
    // Three letters decide, so "End of Shifts" closes a block just as "END" does.
    std::string head = text.substr(0, 3);
    convert_to_upper_case(head);
    return head == "END";
}

int append_float(std::string& text, double value, const char* fmt)
{
    if (fmt == nullptr || (fmt[0] != 'E' && fmt[0] != 'F'))
        return -1;
    int width = 0, decimals = 0;
    // The letter picks the notation and the numbers give width and decimals: "E17.8" prints as
    // %17.8e. "F10" alone is accepted with no decimals. A refused format leaves text unchanged.
    if (std::sscanf(fmt + 1, "%d.%d", &width, &decimals) < 1)
        return -1;
    if (width < 0 || width > 64 || decimals < 0 || decimals > 32)
        return -1;
    text += fmt[0] == 'E' ? format("%*.*e", width, decimals, value) : format("%*.*f", width, decimals, value);
    return 0;
}

void append_integer2(std::string& text, int value) { text += std::to_string(value); }

}  // namespace Lorimel
