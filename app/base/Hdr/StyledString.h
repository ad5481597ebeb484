#pragma once
// A text with its style runs, as captions, tags and display lists carry it.

#include "CaptionStyleElement.h"

#include <string>
#include <vector>

template <class Char>
struct StyledString {
    std::basic_string<Char> text;
    // Runs in order of their start offsets.
    std::vector<CaptionStyleElement> styles;

    friend bool operator==(const StyledString& a, const StyledString& b)
    {
        if (a.text != b.text || a.styles.size() != b.styles.size())
            return false;
        for (std::size_t i = 0; i < a.styles.size(); ++i) {
            const CaptionStyleElement& x = a.styles[i];
            const CaptionStyleElement& y = b.styles[i];
            if (x.start != y.start || x.font != y.font || x.size != y.size || x.face != y.face || x.color != y.color)
                return false;
        }
        return true;
    }
};
