#pragma once

#include <string>

// Line endings of the exchange text writers (one process-wide setting, a carriage return
// until changed; main thread only).
enum EOLIndex : int {
    kEOL_CR = 0,
    kEOL_LF = 1,
    kEOL_CRLF = 2,
};

// Any other value leaves the setting unchanged.
void SetTextEOL(EOLIndex index);
std::string GetTextEOL();
// Rewrites every CR LF, lone CR and lone LF of the text into the current line ending.
void NormalizeEOL(std::string& text);
