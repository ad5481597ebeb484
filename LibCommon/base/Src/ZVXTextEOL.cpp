/*
 * Supplies the line end text for an index and rewrites the mixed line ends of a text to one kind.
 */
#include "ZVXTextEOL.h"

const std::string& EOLText(EOLIndex index)
{
    // Indexed by the enumerator itself, so the order here has to follow the values of EOLIndex.
    static const std::string texts[] = {"\r", "\n", "\r\n"};
    switch (index) {
    case kEOL_CR:
    case kEOL_LF:
    case kEOL_CRLF:
        return texts[index];
    default:
        return texts[kDefaultEOL];
    }
}

void NormalizeEOL(std::string& text, EOLIndex index)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return;
    const std::string& eol = EOLText(index);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // CR LF counts as one line end: with kEOL_LF, "a\r\n\rb" becomes "a\n\nb".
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
