#pragma once

#include <string>

// Line endings of the text writers. Each writer takes its own (so that two documents written at
// once never share one); a line feed, this platform's, unless the caller chooses another.
enum EOLIndex : int {
    kEOL_CR = 0,
    kEOL_LF = 1,
    kEOL_CRLF = 2,
};

inline constexpr EOLIndex kDefaultEOL = kEOL_LF;

// "\r", "\n" or "\r\n"; an index out of range gives the default's text.
const std::string& EOLText(EOLIndex index);
// Rewrites every CR LF, lone CR and lone LF of the text into the given line ending.
void NormalizeEOL(std::string& text, EOLIndex eol);
