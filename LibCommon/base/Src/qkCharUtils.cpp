/*
 * Small tests on single characters, searches for brackets in a text, and a lookup of the user
 * locale's decimal point.
 */
#include "qkCharUtils.h"

#include <cstring>
#include <locale>
#include <stdexcept>

namespace qk {

const char* StartOfFirstParen(const char* text) { return text ? std::strpbrk(text, "({[") : nullptr; }

const char* CloseForFirstParen(const char* text)
{
    if (!text)
        return nullptr;
    // Each kind of bracket has its own count, and the search ends at the closer that leaves none
    // open. In "a(b[c]d)e" the ] still leaves one ( open, so the result is the ). Unclosed text
    // gives null.
    int paren = 0, square = 0, curly = 0;
    for (const char* p = text; *p; ++p) {
        int* counter = nullptr;
        switch (*p) {
        case '(':
            ++paren;
            break;
        case '[':
            ++square;
            break;
        case '{':
            ++curly;
            break;
        case ')':
            counter = &paren;
            break;
        case ']':
            counter = &square;
            break;
        case '}':
            counter = &curly;
            break;
        default:
            break;
        }
        if (counter) {
            --*counter;
            if (paren <= 0 && square <= 0 && curly <= 0)
                return p;
        }
    }
    return nullptr;
}

// Tab, line feed and carriage return are let through; vertical tab and form feed count as control
// characters.
bool IsNonWhiteSpaceControlCharacter(unsigned short c)
{
    if (c == 127)
        return true;
    return c < 32 && c != '\t' && c != '\n' && c != '\r';
}

bool IsDashedChar(unsigned char c) { return c == 0x2D || c == 0xD0 || c == 0xD1; }

bool IsBulletChar(unsigned char c) { return c == 0xA5 || c == 0xE1; }

char GetDecimalPoint()
{
    // Looked up on the first call and kept, so later locale changes have no effect.
    static const char point = [] {
        // A LANG or LC_ALL naming a locale that is not installed makes the
        // construction throw; numbers then use the C locale's point.
        try {
            return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::exception&) {
            return '.';  // no such locale installed
        }
    }();
    return point;
}

}  // namespace qk
