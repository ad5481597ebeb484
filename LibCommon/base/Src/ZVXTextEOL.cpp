#include "ZVXTextEOL.h"

namespace {
std::string& CurrentEOL()
{
    static std::string eol = "\r";
    return eol;
}
}  // namespace

void SetTextEOL(EOLIndex index)
{
    switch (index) {
    case kEOL_CR:
        CurrentEOL() = "\r";
        break;
    case kEOL_LF:
        CurrentEOL() = "\n";
        break;
    case kEOL_CRLF:
        CurrentEOL() = "\r\n";
        break;
    default:
        break;
    }
}

std::string GetTextEOL() { return CurrentEOL(); }

void NormalizeEOL(std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return;
    const std::string& eol = CurrentEOL();
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += eol;
        } else if (c == '\n') {
            out += eol;
        } else {
            out += c;
        }
    }
    text.swap(out);
}
