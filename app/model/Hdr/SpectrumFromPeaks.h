#pragma once
// An NMR spectrum made from a peak list (positions in ppm, heights, kinds) and laid on a page.

#include <cstddef>
#include <optional>
#include <vector>

class Page;

// The data points of a synthesized spectrum: every peak adds its height at its point.
struct SynthesizedSpectrum {
    std::vector<double> data;
    double step = 0;  // x increment per point
    double firstX = 0;  // x of point 0
};

// Only peaks of kind below 4 take part; nothing without one, or with fewer than two points. The
// span runs from min(0, lowest) to the highest position, widened by 5 %; every peak lands on
// the nearest point counted from the first x (clamped to the data), a zero span counts as 1
// and peaks that are not finite are skipped.
std::optional<SynthesizedSpectrum> SynthesizeSpectrum(std::size_t n, const double* positions, const double* heights,
                                                      const int* kinds, int m);

// Makes the spectrum (x in ppm, drawn high to low) into a spectrum object on the page, 100 units
// below the page's objects and centred on them. Nothing when SynthesizeSpectrum gives nothing.
void AddSynthesizedSpectrum(Page& page, std::size_t n, const double* positions, const double* heights, const int* kinds,
                            int m);
