/*
 * Writes indented text to a stream buffer, with values optionally shaped by a printf-like format
 * string set beforehand. An inserted value first passes PreProcess, which checks the stream and
 * writes any indentation due; it then either fills m_currentConversion, after which
 * AdvanceFormatString brings up the next one, or goes out plainly. Text with line feeds is cut
 * into lines, so that m_indent is applied at the start of a line. When PreProcess refuses, the
 * insertion returns a shared disconnected object, which swallows the rest of the chain. The
 * indenter class at the end changes the indentation and takes the change back on release.
 */
#include "vrOutput.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <iostream>
#include <type_traits>

// Built without a buffer and so disconnected: a value chained onto it fails PreProcess and yields
// this same object again.
vrOutput vrOutput::m_dummyOutput;
// Shares the buffer of std::clog without owning it. Including <iostream> ensures that std::clog is
// constructed before its buffer is asked for here.
vrOutput vrOut(std::clog.rdbuf());

namespace {

// The position of the next "%" that is not part of "%%", from position `from` on.
size_t NextSinglePercent(const std::string& s, size_t from)
{
    // In "50%% of %d" the pair at 2 and 3 is stepped over and 8 is returned. A lone "%" at the
    // very end counts as single. The start must not be the second half of a pair, or the pairing
    // shifts.
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] != '%')
            continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

std::string FormatToString(const char* format, ...) VR_PRINTF_FORMAT(1, 2);
std::string FormatToString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vrVsPrintF(format, args);
    va_end(args);
    return text;
}

// Does for literal text what printf does for "%%": "5%% off" becomes "5% off". A single "%" is
// kept.
std::string UnescapePercents(const std::string& s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        r += s[i];
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%')
            ++i;
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

vrOutput::vrOutput()
    : m_stream(nullptr)
{
    Init(nullptr);
}

vrOutput::vrOutput(std::streambuf* buffer)
    : m_stream(nullptr)
{
    Init(buffer);
}

vrOutput::~vrOutput()
{
    try {
        Disconnect(false);
    } catch (...) {
        // A destructor must not throw: the stream is gone either way.
    }
}

void vrOutput::Init(std::streambuf* buffer)
{
    m_disconnected = 0;
    m_flushMode = 0;
    m_indent = 0;
    m_atLineStart = true;
    m_column = 0;
    m_pendingFormat.clear();
    m_currentConversion.clear();
    // Setting the buffer also resets the stream's error state; with a null buffer the stream stays
    // bad.
    m_stream.rdbuf(buffer);
    if (!buffer)
        m_disconnected = 1;
}

void vrOutput::Disconnect(bool detach)
{
    if (!IsConnected())
        return;
    // The flush has to come before the detach, while the buffered text still has somewhere to go.
    m_stream.flush();
    m_disconnected = 1;
    if (detach)
        m_stream.rdbuf(nullptr);
}

int vrOutput::ChangeIndent(int delta)
{
    int former = m_indent;
    // The indentation stops at zero: from 2, a change of -5 gives 0 and returns 2.
    m_indent = std::max(0, m_indent + delta);
    return former;
}

// ---------------------------------------------------------------------------------------------
// The steps of a write

void vrOutput::SendCR()
{
    if (!IsConnected())
        return;
    m_stream.put('\n');
    m_atLineStart = true;
    m_column = 0;
    // Modes 0 and 1 flush at the end of a line, and mode 1 also after a segment or an inserted
    // value; higher modes leave flushing to the stream.
    if (m_flushMode <= 1)
        m_stream.flush();
}

// Indentation is held back until something is written on the line, so a changed m_indent still
// applies to a line not yet begun. It counts towards m_column: indent 4 and then "ab" give column
// 6.
void vrOutput::PutIndent()
{
    if (!m_atLineStart)
        return;
    for (int i = 0; i < m_indent; ++i)
        m_stream.put(' ');
    m_column += m_indent;
    m_atLineStart = false;
}

void vrOutput::SendSimpleStringSegmentWithoutCRs(const char* text, int length)
{
    if (!IsConnected())
        return;
    PutIndent();
    m_stream.write(text, length);
    m_column += length;
    if (m_flushMode == 1)
        m_stream.flush();
}

// A negative length means that the text ends at its NUL; otherwise it needs no terminator. With
// indent 2, "a\n\nb" gives "  a", an empty line without spaces, and "  b".
void vrOutput::SendSimpleStringSegmentContainingCRs(const char* text, int length)
{
    if (!text || length == 0 || !IsConnected())
        return;
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    const char* end = text + length;
    while (text < end) {
        const char* lf = static_cast<const char*>(std::memchr(text, '\n', static_cast<size_t>(end - text)));
        if (!lf) {
            SendSimpleStringSegmentWithoutCRs(text, static_cast<int>(end - text));
            break;
        }
        // An empty piece writes nothing, not even the indentation of a line that stays empty.
        if (lf > text)
            SendSimpleStringSegmentWithoutCRs(text, static_cast<int>(lf - text));
        SendCR();
        text = lf + 1;
    }
}

bool vrOutput::PreProcess()
{
    if (!IsConnected())
        return false;
    if (!m_stream.good()) {
        // Clears an earlier write error so that output can resume. Without a buffer, clear()
        // leaves the stream bad, and the second test refuses the write.
        m_stream.clear();
        if (!m_stream.good())
            return false;
    }
    PutIndent();
    return true;
}

void vrOutput::PostProcess()
{
    if (m_flushMode == 1 && m_stream.good())
        m_stream.flush();
}

void vrOutput::WriteFormatted(const std::string& text)
{
    SendSimpleStringSegmentContainingCRs(text.data(), static_cast<int>(text.size()));
}

// The text bypasses m_currentConversion, so a format string waiting for values stays as it was.
vrOutput& vrOutput::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vrVsPrintF(format, args);
    va_end(args);
    WriteFormatted(text);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Format strings

void vrOutput::SetFormatString(const std::string& format)
{
    if (!IsConnected())
        return;
    // What is left of an earlier format string is dropped unwritten; an empty format therefore
    // just cancels it.
    m_pendingFormat.clear();
    m_currentConversion.clear();
    if (format.empty())
        return;
    // The literal text before the first conversion goes out at once. For "x=%d, y=%d\n", "x=" is
    // written, "%d, y=" becomes current and "%d\n" pending. Inserting 3 then writes "3, y=", and
    // inserting 4 writes "4" and ends the line.
    size_t first = NextSinglePercent(format, 0);
    WriteFormatted(UnescapePercents(format.substr(0, first)));
    if (first == std::string::npos)
        return;
    size_t next = NextSinglePercent(format, first + 1);
    if (next == std::string::npos) {
        m_currentConversion = format.substr(first);
    } else {
        m_currentConversion = format.substr(first, next - first);
        m_pendingFormat = format.substr(next);
    }
}

void vrOutput::AdvanceFormatString()
{
    if (m_pendingFormat.empty()) {
        m_currentConversion.clear();
        return;
    }
    // A pending format begins with its own single "%", so the search for the next one starts
    // behind it.
    size_t next = NextSinglePercent(m_pendingFormat, 1);
    if (next == std::string::npos) {
        m_currentConversion = std::move(m_pendingFormat);
        // A moved-from string has unspecified content, and AdvanceFormatString relies on an empty
        // one to detect the end.
        m_pendingFormat.clear();
    } else {
        m_currentConversion = m_pendingFormat.substr(0, next);
        m_pendingFormat.erase(0, next);
    }
}

// Fills the current conversion with a value. The conversion is rebuilt for the value's real type,
// so a conversion that does not fit the value (a "%s" given a number, a "%d" given a text, a "*"
// width) can never read a wrong argument: such a value is written plainly by the caller, and
// false is returned with the literal text that follows the conversion.
bool vrOutput::FormatPendingConversion(ValueKind kind, long long i, double d, const char* s, std::string& tail)
{
    const std::string& c = m_currentConversion;
    size_t n = c.size();
    size_t p = 1;
    std::string conversion = "%";
    // The test for '\0' is needed because strchr also finds the terminator, so a conversion that
    // ends early would match any set.
    auto isOneOf = [](char ch, const char* set) { return ch != '\0' && std::strchr(set, ch) != nullptr; };
    while (p < n && isOneOf(c[p], "-+ #0"))
        conversion += c[p++];
    bool starArgument = false;  // a "*" width or precision would read an argument of its own
    auto digits = [&] {
        if (p < n && c[p] == '*') {
            starArgument = true;
            ++p;
        }
        while (p < n && c[p] >= '0' && c[p] <= '9')
            conversion += c[p++];
    };
    digits();
    if (p < n && c[p] == '.') {
        conversion += c[p++];
        digits();
    }
    // Length modifiers are skipped, since the right one is added below from the value's kind:
    // "%5ld" given an int 7 is formatted as "%5d".
    while (p < n && isOneOf(c[p], "hlLqjzt"))
        ++p;
    char conv = p < n ? c[p] : '\0';
    tail = p < n ? c.substr(p + 1) : std::string();

    bool isText = kind == ValueKind::Text;
    // A number fits the numeric conversions and "%c", a text fits "%s", and a character fits both
    // groups.
    bool fits = !starArgument &&
        ((isOneOf(conv, "diouxXcfFeEgGaA") && !isText) || (conv == 's' && (isText || kind == ValueKind::Char)));
    if (!fits)
        return false;

    // The tail is formatted along with the value, which turns its "%%" into "%". It holds no
    // single "%", because the format string was cut before the next one, so printf looks for no
    // further argument.
    std::string f = conversion;
    std::string text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (conv == 's') {
        std::string one(1, static_cast<char>(i));
        text = FormatToString((f + 's' + tail).c_str(), isText ? s : one.c_str());
    } else if (isOneOf(conv, "fFeEgGaA")) {
        double v = kind == ValueKind::Double ? d : static_cast<double>(i);
        text = FormatToString((f + conv + tail).c_str(), v);
    } else {
        // A double under an integer conversion loses its fraction, so 3.7 under "%d" prints 3.
        // Other values are cast back to int or long width: an unsigned 4000000000 prints unchanged
        // under "%u" but as -294967296 under "%d", where int has 32 bits.
        long long v = kind == ValueKind::Double ? static_cast<long long>(d) : i;
        bool isSigned = conv == 'd' || conv == 'i';
        if (conv == 'c')
            text = FormatToString((f + 'c' + tail).c_str(), static_cast<int>(v));
        else if (kind == ValueKind::Double)
            text = isSigned ? FormatToString((f + "ll" + conv + tail).c_str(), v)
                            : FormatToString((f + "ll" + conv + tail).c_str(), static_cast<unsigned long long>(v));
        else if (kind == ValueKind::Long)
            text = isSigned ? FormatToString((f + 'l' + conv + tail).c_str(), static_cast<long>(v))
                            : FormatToString((f + 'l' + conv + tail).c_str(), static_cast<unsigned long>(v));
        else
            text = isSigned ? FormatToString((f + conv + tail).c_str(), static_cast<int>(v))
                            : FormatToString((f + conv + tail).c_str(), static_cast<unsigned int>(v));
    }
#pragma GCC diagnostic pop
    WriteFormatted(text);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Insertion

template <class T>
vrOutput& vrOutput::InsertNumber(T value, ValueKind kind)
{
    if (!PreProcess())
        return m_dummyOutput;
    if (!m_currentConversion.empty()) {
        std::string tail;
        long long i = 0;
        double d = 0;
        if constexpr (std::is_floating_point_v<T>)
            d = value;
        else
            i = static_cast<long long>(value);
        // On success the tail is already written. On refusal the value goes out plainly, the tail
        // is unescaped here, and the conversion still counts as used.
        if (!FormatPendingConversion(kind, i, d, nullptr, tail)) {
            m_stream << value;
            WriteFormatted(UnescapePercents(tail));
        }
        AdvanceFormatString();
    } else {
        m_stream << value;
    }
    PostProcess();
    return *this;
}

vrOutput& vrOutput::InsertText(const char* text, int length)
{
    if (!PreProcess())
        return m_dummyOutput;
    if (!m_currentConversion.empty()) {
        std::string tail;
        // The copy supplies the terminator that "%s" needs, as text and length alone do not
        // promise one.
        std::string copy(text, static_cast<size_t>(length));
        if (!FormatPendingConversion(ValueKind::Text, 0, 0, copy.c_str(), tail))
            WriteFormatted(copy + UnescapePercents(tail));
        AdvanceFormatString();
    } else {
        SendSimpleStringSegmentContainingCRs(text, length);
    }
    PostProcess();
    return *this;
}

vrOutput& vrOutput::operator<<(const char* text)
{
    // A null pointer counts as empty text and still uses up a waiting conversion.
    if (!text)
        text = "";
    return InsertText(text, static_cast<int>(std::strlen(text)));
}

vrOutput& vrOutput::operator<<(const std::string& text)
{
    return InsertText(text.data(), static_cast<int>(text.size()));
}

vrOutput& vrOutput::operator<<(char c)
{
    if (!PreProcess())
        return m_dummyOutput;
    if (!m_currentConversion.empty()) {
        std::string tail;
        // Going through unsigned char keeps the code non-negative: the byte 0xE9 under "%d" prints
        // 233.
        if (!FormatPendingConversion(ValueKind::Char, static_cast<unsigned char>(c), 0, nullptr, tail)) {
            m_stream << c;
            WriteFormatted(UnescapePercents(tail));
        }
        AdvanceFormatString();
    } else if (c == '\n') {
        // A line feed must go through SendCR, which resets the column and makes the next line
        // indent.
        SendCR();
    } else {
        m_stream << c;
    }
    PostProcess();
    return *this;
}

vrOutput& vrOutput::operator<<(int v) { return InsertNumber(v, ValueKind::Int); }
vrOutput& vrOutput::operator<<(unsigned int v) { return InsertNumber(v, ValueKind::Int); }
vrOutput& vrOutput::operator<<(unsigned short v) { return InsertNumber(v, ValueKind::Int); }
vrOutput& vrOutput::operator<<(long v) { return InsertNumber(v, ValueKind::Long); }
vrOutput& vrOutput::operator<<(unsigned long v) { return InsertNumber(v, ValueKind::Long); }
vrOutput& vrOutput::operator<<(double v) { return InsertNumber(v, ValueKind::Double); }

vrOutput& vrOutput::operator<<(std::ostream& (*manipulator)(std::ostream&))
{
    // A manipulator uses up no conversion. State it sets, such as std::hex, affects numbers
    // written plainly but not those formatted through a conversion.
    if (IsConnected())
        manipulator(m_stream);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// vrIndenter

vrIndenter::vrIndenter(int amount, vrOutput& out) { SetIndent(amount, out); }

vrIndenter::~vrIndenter() { Release(); }

void vrIndenter::SetIndent(int amount, vrOutput& out)
{
    // The former change is undone on its own output before m_out is replaced. The constructor
    // comes through here too, so m_released must already be true in a new object.
    Release();
    m_amount = amount;
    m_out = &out;
    // An amount of 0 leaves m_released true, so there is nothing to undo later.
    if (amount != 0) {
        out.ChangeIndent(amount);
        m_released = false;
    }
}

void vrIndenter::Release()
{
    if (m_released)
        return;
    // Subtracts the amount instead of restoring a saved value, so overlapping positive indents can
    // end in any order: with 2 and 4 active, releasing the 2 first leaves 4. The output must still
    // exist at this point.
    m_out->ChangeIndent(-m_amount);
    m_released = true;
}
