/*
 * Keeps a text and its style runs in step while characters are erased or restyled. A run holds
 * from its start up to the start of the next, so a restyling first calls BreakStyle at both ends
 * of the range and then changes the runs between the two indexes. Runs are expected in rising
 * order of start, and positions are narrowed to 16 bits.
 */
#include "StyledTextEditing.h"

#include <cstdint>

namespace {

using Runs = std::vector<CaptionStyleElement>;

std::int16_t Offset(unsigned long pos) { return static_cast<std::int16_t>(pos); }

// The runs from i up to (not including) j take the edit.
template <class Edit>
void EditRange(StyledString<char>& text, unsigned long pos, unsigned long n, Edit edit)
{
    const int i = BreakStyle(text, pos);
    const int j = BreakStyle(text, pos + n);
    for (int k = i; k < j; ++k)
        edit(text.styles[static_cast<std::size_t>(k)]);
}

}  // namespace

// Gives the index of the run that begins at pos, splitting the covering run if none does. With
// runs at 0 and 10, pos 4 inserts a copy of the first at index 1 and returns 1. If several runs
// share a start, the last one counts.
int BreakStyle(StyledString<char>& text, unsigned long pos)
{
    Runs& runs = text.styles;
    std::size_t last = 0;
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (runs[k].start <= Offset(pos))
            last = k;
    if (runs.empty())
        return 0;
    if (runs[last].start == Offset(pos))
        return static_cast<int>(last);
    CaptionStyleElement copy = runs[last];
    copy.start = Offset(pos);
    runs.insert(runs.begin() + static_cast<Runs::difference_type>(last + 1), copy);
    return static_cast<int>(last + 1);
}

// Runs that start after pos but inside the erased stretch go, and later ones move left by n.
// Erasing 3 characters at 4 with runs at 0, 5 and 7 leaves runs at 0 and 4.
void EraseStyled(StyledString<char>& text, unsigned long pos, unsigned long n)
{
    text.text.erase(pos, n);
    Runs& runs = text.styles;
    std::size_t p = 0;
    while (p < runs.size() && runs[p].start <= Offset(pos))
        ++p;
    if (p == runs.size())
        return;
    std::size_t q = p;
    while (q < runs.size() && runs[q].start < Offset(pos + n))
        ++q;
    for (std::size_t k = q; k < runs.size(); ++k)
        runs[k].start = static_cast<std::int16_t>(runs[k].start - Offset(n));
    runs.erase(runs.begin() + static_cast<Runs::difference_type>(p),
               runs.begin() + static_cast<Runs::difference_type>(q));
}

void SetStyledFace(StyledString<char>& text, unsigned long pos, unsigned long n, unsigned char face)
{
    EditRange(text, pos, n,
              [face](CaptionStyleElement& run) { run.face = static_cast<std::int16_t>(run.face | face); });
}

void SetStyledFont(StyledString<char>& text, unsigned long pos, unsigned long n, short font)
{
    EditRange(text, pos, n, [font](CaptionStyleElement& run) { run.font = font; });
}

void SetStyledStyle(StyledString<char>& text, unsigned long pos, unsigned long n, const CaptionStyleElement& style)
{
    const int i = BreakStyle(text, pos);
    const int j = BreakStyle(text, pos + n);
    Runs& runs = text.styles;
    CaptionStyleElement& first = runs[static_cast<std::size_t>(i)];
    // The run must keep its place, and style brings a start of its own.
    const std::int16_t start = first.start;
    first = style;
    first.start = start;
    if (j > i + 1)
        runs.erase(runs.begin() + i + 1, runs.begin() + j);
}
