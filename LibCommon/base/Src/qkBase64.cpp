/*
 * Turns bytes into Base64 text and back. Both converters allocate their result with new char[] and
 * pass it out through a reference, so the caller has to delete[] it; the closing zero is not part
 * of the returned length. The decoder first runs the character check, then drops whatever is not
 * one of the 64 digits, so line ends and padding need no step of their own.
 */
#include "qkBase64.h"

#include <algorithm>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline bool IsAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// C-locale white space.
inline bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline int SixBits(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

bool qkIsValidBase64(const char* text, long length)
{
    if (!text || length <= 0)
        return false;
    // At most 256 characters are examined, which bounds the cost for long texts. An odd character
    // further on is simply skipped by the decoder.
    const long n = std::min(length, 256L);
    for (long i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsAsciiAlnum(c) && !IsAsciiSpace(c) && c != '+' && c != '/' && c != '=')
            return false;
    }
    return true;
}

long qkBase64Encode_Ext(const char* data, long length, char*& out, unsigned int lineLength)
{
    if (!data || length < 0)
        length = 0;
    // The low 16 bits give the line length, rounded down to whole groups of four: 78 becomes 76.
    // Below 4 there are no line breaks.
    const unsigned int low16 = lineLength & 0xFFFFu;
    const bool breakLines = low16 >= 4;
    const long width = static_cast<long>(low16 & ~3u);

    long n = 4 * ((length + 2) / 3);
    // Two more characters for each started line. 60 bytes at width 76 give 80 digits on 2 lines,
    // so n is 84.
    if (breakLines)
        n += 2 * ((n + width - 1) / width);
    out = new char[n + 1];

    const unsigned char* in = reinterpret_cast<const unsigned char*>(data);
    char* p = out;
    long line = 0;
    long i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned int v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = kAlphabet[(v >> 6) & 63];
        *p++ = kAlphabet[v & 63];
        line += 4;
        if (breakLines && line >= width) {
            *p++ = '\r';
            *p++ = '\n';
            line = 0;
        }
    }
    const long left = length - i;
    if (left > 0) {
        const unsigned int v = (in[i] << 16) | (left == 2 ? in[i + 1] << 8 : 0);
        *p++ = kAlphabet[(v >> 18) & 63];
        *p++ = kAlphabet[(v >> 12) & 63];
        *p++ = left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *p++ = '=';
        line += 4;
    }
    // Every line, the last one included, ends with exactly one line end.
    if (breakLines && line > 0) {
        *p++ = '\r';
        *p++ = '\n';
    }
    *p = '\0';
    return n;
}

long qkBase64Decode(const char* text, long length, char*& out)
{
    // A rejected text returns 0 and leaves out untouched.
    if (!qkIsValidBase64(text, length))
        return 0;
    char* buffer = new char[((length + 3) / 4) * 3 + 1];
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    char* p = buffer;
    unsigned int bits = 0;
    int values = 0;
    for (long i = 0; i < length; ++i) {
        const int v = SixBits(in[i]);
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<unsigned int>(v);
        if (++values == 4) {
            *p++ = static_cast<char>(bits >> 16);
            *p++ = static_cast<char>(bits >> 8);
            *p++ = static_cast<char>(bits);
            bits = 0;
            values = 0;
        }
    }
    // Two left-over digits carry 12 bits, enough for one byte; three carry 18, enough for two.
    // "QQ==" gives 16 and 16, so bits is 1040, and 1040 >> 4 is 65, the letter A.
    if (values == 2) {
        *p++ = static_cast<char>(bits >> 4);
    } else if (values == 3) {
        *p++ = static_cast<char>(bits >> 10);
        *p++ = static_cast<char>(bits >> 2);
    }
    *p = '\0';
    out = buffer;
    return p - buffer;
}
