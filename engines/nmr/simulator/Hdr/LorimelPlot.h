#pragma once

// Plotted spectra and range selections of line sets.

#include <string>
#include <vector>

namespace Lorimel {

struct LineSet {
    std::vector<double> frequency;  // plot unit
    std::vector<double> intensity;
    std::vector<double> halfWidth;  // Hz, 0 = the plot's default
    int count() const { return static_cast<int>(frequency.size()); }
    void clear()
    {
        frequency.clear();
        intensity.clear();
        halfWidth.clear();
    }
    void add(double f, double y, double w)
    {
        frequency.push_back(f);
        intensity.push_back(y);
        halfWidth.push_back(w);
    }
};

struct PlotResult {
    int curveType = 1;  // 1 Lorentz, 2 Gauss, 3 sticks
    double lowerIntensity = 0.0;
    double upperIntensity = 0.0;
    std::vector<double> x;
    std::vector<double> y;
    int nPoints() const { return static_cast<int>(x.size()); }
};

// Reads a PLOT section up to END and computes the points of lines; scale converts Hz to the
// plot unit. subtitle gets the SUBTitle texts (at most capacity - 1 characters).
int prepare_plot(const LineSet& lines, double scale, std::string& subtitle, PlotResult& plot, int capacity = 255);
// Sums the line shapes on n equally spaced points from a to b; widths already in plot units.
long hull_curve(const LineSet& lines, double defaultWidth, int curveType, double a, double b, double threshold, int n,
                std::vector<double>& x, std::vector<double>& y);
// Reads a RANGE section up to END and appends the lines of last inside its window to range.
int save_range(const LineSet& last, LineSet& range, int rangeNumber);
// Heap sort of the three arrays together by ascending frequency.
void sort_lines(LineSet& lines);

}  // namespace Lorimel
