/*
 * Turns a list of spectral lines into plot data and prepares the line lists that go into it.
 * prepare_plot reads the PLOT section up to END, settles the frequency range, fills the points
 * either as sticks or through hull_curve, and last derives the intensity range from those points.
 * save_range reads a RANGE section and appends the lines inside it to a second list, and
 * sort_lines puts a list in ascending order of frequency. Errors are reported as negative codes,
 * and the size limits come from the shared gLimits.
 */
#include "LorimelPlot.h"

#include "LorimelSpinSystem.h"
#include "LorimelText.h"

#include <algorithm>
#include <cmath>

namespace Lorimel {

namespace {

constexpr double kMargin = static_cast<double>(0.02f);

// Prints the message and the offending input line and hands the code back, so that a caller can
// report and leave in one statement.
int sectionError(const std::string& text, const std::string& raw, int code)
{
    typeln(text);
    typeln(raw + "\n");
    return code;
}

// The argument word must be four capital letters, since exactly the first four characters of rest
// are compared. "Frequency 1.0" matches "FREQ"; a rest shorter than four characters matches
// nothing. The copy taken by value keeps the caller's text in its own case.
bool startsWith(std::string rest, const char* word)
{
    convert_to_upper_case(rest);
    return rest.compare(0, 4, word) == 0;
}

// The value after a two-word keyword ("Lower Frequency 1.0"): the second word is dropped.
std::string afterWord(const std::string& rest)
{
    std::string text = rest;
    std::size_t blank = text.find(' ');
    return blank == std::string::npos ? std::string() : text.substr(blank + 1);
}

// A point index from a position that may lie far outside the plot, clipped to 1 .. n.
int clippedIndex(double position, int n)
{
    // The negated test also sends NaN to 1. Clipping comes before the cast because converting a
    // double outside the range of int is undefined.
    if (!(position >= 1.0))
        return 1;
    if (position >= static_cast<double>(n))
        return n;
    return static_cast<int>(position);
}

}  // namespace

// Sums the line shapes on n equally spaced points from a to b. Point k and frequency f are tied by
// k = f * u + v: with a = 0, b = 100 and n = 201, u is 2 and v is 1, so f = 10 falls on point 21.
// It needs n >= 1, a != b and a nonzero defaultWidth. The returned counter covers Lorentzian
// points and stays 0 for Gaussian curves.
long hull_curve(const LineSet& lines, double defaultWidth, int curveType, double a, double b, double threshold, int n,
                std::vector<double>& x, std::vector<double>& y)
{
    x.assign(static_cast<std::size_t>(n), 0.0);
    y.assign(static_cast<std::size_t>(n), 0.0);
    const double u = (n - 1) / (b - a);
    const double v = 1 - a * u;
    for (int k = 1; k <= n; ++k)
        x[static_cast<std::size_t>(k - 1)] = (k - v) / u;
    // The ends are set outright so that rounding cannot shift them. For n = 1 the division above
    // is 0 / 0, and these two assignments replace its result, leaving b.
    x[0] = a;
    x[static_cast<std::size_t>(n - 1)] = b;
    long counter = 0;
    for (int l = 0; l < lines.count(); ++l) {
        const double f = lines.frequency[static_cast<std::size_t>(l)];
        const double height = lines.intensity[static_cast<std::size_t>(l)];
        double w = lines.halfWidth[static_cast<std::size_t>(l)];
        if (w == 0.0)
            w = defaultWidth;
        const bool lorentz = curveType != 2;
        // With either constant w is the full width at half height. For w = 2 the Lorentzian has c
        // = 1, and at d = 1 it gives height / 2; the Gaussian exponent there is -0.693, which
        // halves the height as well.
        const double c = lorentz ? 4 / (w * w) : 2.772588722239781 / (w * w);
        int from = 1, to = n;
        if (threshold > 0) {
            double ratio = std::fabs(height) / threshold;
            // Lines that never rise above the threshold are dropped, which also keeps ratio above
            // 1 and the roots below real.
            if (std::fabs(height) <= threshold)
                continue;
            // r is the distance at which the curve has fallen to the threshold. A Lorentzian of
            // height 5 with c = 1 and threshold 1 gives r = sqrt(4) = 2, and points farther out
            // are not computed.
            double r = lorentz ? std::sqrt((ratio - 1) / c) : std::sqrt(std::log(ratio) / c);
            // A line wholly outside the plot has both indices clipped to the same end, so it still
            // adds its small tail to that one point.
            from = clippedIndex(std::trunc((f - r) * u + v), n);
            to = clippedIndex(std::trunc((f + r) * u + v + 1), n);
        }
        for (int k = from; k <= to; ++k) {
            double d = x[static_cast<std::size_t>(k - 1)] - f;
            if (lorentz) {
                y[static_cast<std::size_t>(k - 1)] += height / (1 + c * d * d);
                ++counter;
            } else {
                y[static_cast<std::size_t>(k - 1)] += height * std::exp(-c * d * d);
            }
        }
    }
    typeln(format("IterCounter in HullCurve=%ld\n", counter));
    return counter;
}

// Limits that were not given are derived in a fixed order: frequency range, points, then intensity
// range, since the last needs the finished points. Errors in the section or in the frequency range
// leave plot untouched; later errors leave it partly filled. Text already added to subtitle stays
// in either case. DEVI is accepted without effect.
int prepare_plot(const LineSet& lines, double scale, std::string& subtitle, PlotResult& plot, int capacity)
{
    int curveType = 1;
    bool autoLowerF = true, autoUpperF = true, autoLowerI = true, autoUpperI = true, origin = false;
    double lowerF = 0, upperF = 0, lowerI = 0, upperI = 0, threshold = 0, halfWidth = 2.0;
    int points = 2001;
    std::string raw, rest, keyword;
    const char* unrecognized = "Error in input. Unrecognized keyword in PLOT section. Last line read:\n";
    for (;;) {
        read_keyword(raw, rest, keyword);
        if (keyword == "END")
            break;
        if (keyword == "EOF")
            return sectionError("Error in input. End of file reached in PLOT section. Last line read:\n", raw, -1002);
        if (keyword == "ORIG") {
            origin = true;
        } else if (keyword == "DEVI") {
        } else if (keyword == "SUBT") {
            std::string line = raw;
            line.erase(0, std::min(line.size(), line.find_first_not_of(" \t")));
            std::size_t blank = line.find_first_of(" \t");
            std::string add = blank == std::string::npos ? line : line.substr(blank);
            // One character of capacity is held back: with capacity 10 and a subtitle of 7
            // characters, 2 more fit. A subtitle that is already full gets nothing, and the
            // comparison in int avoids wrapping below zero.
            std::size_t room = capacity - 1 > static_cast<int>(subtitle.size())
                ? static_cast<std::size_t>(capacity - 1) - subtitle.size()
                : 0;
            subtitle += add.substr(0, room);
        } else if (keyword == "LOWE" || keyword == "UPPE") {
            const bool lower = keyword == "LOWE";
            double value = 0;
            std::string text = afterWord(rest);
            if (startsWith(rest, "FREQ")) {
                if (read_float(text, raw, lower ? "lower end frequency" : "upper end frequency", false, value))
                    return -1011;
                (lower ? lowerF : upperF) = value;
                (lower ? autoLowerF : autoUpperF) = false;
            } else if (startsWith(rest, "INTE")) {
                if (read_float(text, raw, lower ? "lower end intensity" : "upper end intensity", false, value))
                    return -1011;
                (lower ? lowerI : upperI) = value;
                (lower ? autoLowerI : autoUpperI) = false;
            } else {
                return sectionError(unrecognized, raw, -1013);
            }
        } else if (keyword == "CURV") {
            if (startsWith(rest, "LORE"))
                curveType = 1;
            else if (startsWith(rest, "GAUS"))
                curveType = 2;
            else if (startsWith(rest, "LINE"))
                curveType = 3;
            else
                return sectionError(unrecognized, raw, -1013);
        } else if (keyword == "THRE") {
            if (read_float(rest, raw, "intensity threshold", false, threshold))
                return -1011;
            if (threshold <= 0)
                return sectionError("Error in input. Intensity threshold must be positive. Last line read:\n", raw,
                                    -1016);
        } else if (keyword == "HALF") {
            if (read_float(rest, raw, "default halfwidth", false, halfWidth))
                return -1011;
            if (halfWidth <= 0)
                return sectionError("Error in input. Default halfwidth must be positive. Last line read:\n", raw,
                                    -1016);
        } else if (keyword == "POIN") {
            if (read_integer(rest, raw, "number of points", false, points))
                return -1012;
            if (points < 1)
                return sectionError("Error in input. Number of points must be positive. Last line read:\n", raw, -1016);
        } else {
            return sectionError(unrecognized, raw, -1013);
        }
    }

    const int n = lines.count();
    if (autoLowerF || autoUpperF) {
        double lo = 0, hi = 0;
        for (int l = 0; l < n; ++l) {
            double f = lines.frequency[static_cast<std::size_t>(l)];
            if (l == 0 || f < lo)
                lo = f;
            if (l == 0 || f > hi)
                hi = f;
        }
        if (autoLowerF)
            lowerF = lo;
        if (autoUpperF)
            upperF = hi;
    }
    // ORIG may widen limits that were given explicitly too. It comes before the margin so that the
    // margin is taken from the widened range.
    if (origin) {
        lowerF = std::min(lowerF, 0.0);
        upperF = std::max(upperF, 0.0);
    }
    if (autoLowerF || autoUpperF) {
        // The width is fixed before either end moves, so both margins are equal. One line at 100
        // with ORIG gives 0 to 100 and then -2 to 102. Without ORIG the width is 0, no margin
        // results, and the range check below rejects the plot unless an explicit limit opens the
        // range.
        double w = upperF - lowerF;
        if (autoLowerF)
            lowerF -= kMargin * w;
        if (autoUpperF)
            upperF += kMargin * w;
    }
    if (upperF <= lowerF) {
        typeln("Error. Pathological plot characteristrics.\n");
        return sectionError("Lower end frequency exceeds upper end frequency. Last line read:\n", raw, -1016);
    }

    plot.curveType = curveType;
    plot.x.clear();
    plot.y.clear();
    if (curveType == 3) {
        // Sticks are framed by a zero point at either end, which carries the frequency range;
        // these two points count towards Dim_9.
        plot.x.push_back(lowerF);
        plot.y.push_back(0.0);
        for (int l = 0; l < n; ++l) {
            double f = lines.frequency[static_cast<std::size_t>(l)];
            if (f >= lowerF && f <= upperF) {
                plot.x.push_back(f);
                plot.y.push_back(lines.intensity[static_cast<std::size_t>(l)]);
            }
        }
        plot.x.push_back(upperF);
        plot.y.push_back(0.0);
        if (plot.nPoints() > gLimits.Dim_9)
            return -1109;
    } else {
        if (points > gLimits.Dim_9)
            return -1109;
        // A line's own width keeps its area: its height scales down as it widens. The caller's
        // lines stay as they are.
        LineSet shaped = lines;
        for (int l = 0; l < n; ++l) {
            double& h = shaped.halfWidth[static_cast<std::size_t>(l)];
            if (h > 0) {
                // The ratio uses both widths before scaling. With halfWidth 2, a line of width 4
                // and intensity 10 gets intensity 5. A line of width 0 keeps its intensity and
                // takes the scaled default in hull_curve.
                shaped.intensity[static_cast<std::size_t>(l)] *= halfWidth / h;
                h *= scale;
            }
        }
        hull_curve(shaped, halfWidth * scale, curveType, lowerF, upperF, threshold, points, plot.x, plot.y);
    }

    if (autoLowerI || autoUpperI) {
        double lo = 0, hi = 0;
        for (int k = 0; k < plot.nPoints(); ++k) {
            if (curveType == 3 && k == plot.nPoints() - 1)
                break;  // the closing stick point is no line
            double v = plot.y[static_cast<std::size_t>(k)];
            if (k == 0 || v < lo)
                lo = v;
            if (k == 0 || v > hi)
                hi = v;
        }
        // A positive minimum is pulled down to 0, so peaks stand on a zero baseline; negative
        // intensities keep their own minimum. If the values are all 0, the range is empty and the
        // check below fails.
        if (autoLowerI)
            lowerI = lo > 0 ? 0.0 : lo;
        if (autoUpperI)
            upperI = hi;
    }
    if (origin) {
        lowerI = std::min(lowerI, 0.0);
        upperI = std::max(upperI, 0.0);
    }
    if (upperI <= lowerI) {
        typeln("Error. Pathological plot characteristrics.\n");
        return sectionError("Lower end intensity exceeds upper end intensity. Last line read:\n", raw, -1016);
    }
    plot.lowerIntensity = lowerI;
    plot.upperIntensity = upperI;
    return 0;
}

// Both frequency limits are required and count as inside the range. Matching lines are added
// behind what range already holds, so calls for several ranges accumulate, and rangeNumber serves
// the printed report alone.
int save_range(const LineSet& last, LineSet& range, int rangeNumber)
{
    bool haveLower = false, haveUpper = false;
    double lower = 0, upper = 0, multiplier = 1.0, threshold = 0;
    std::string raw, rest, keyword;
    const char* unrecognized = "Error in input. Unrecognized keyword in RANGE section. Last line read:\n";
    for (;;) {
        read_keyword(raw, rest, keyword);
        if (keyword == "END")
            break;
        if (keyword == "EOF")
            return sectionError("Error in input. End of file reached in RANGE section. Last line read:\n", raw, -1002);
        std::string text = afterWord(rest);
        if (keyword == "LOWE" || keyword == "UPPE") {
            const bool isLower = keyword == "LOWE";
            if (!startsWith(rest, "FREQ"))
                return sectionError(unrecognized, raw, -1013);
            double value = 0;
            if (read_float(text, raw, isLower ? "lower end frequency" : "upper end frequency", false, value))
                return -1011;
            (isLower ? lower : upper) = value;
            (isLower ? haveLower : haveUpper) = true;
        } else if (keyword == "INTE") {
            if (!startsWith(rest, "MULT"))
                return sectionError(unrecognized, raw, -1013);
            if (read_float(text, raw, "integral multiplier", false, multiplier))
                return -1011;
        } else if (keyword == "THRE") {
            if (read_float(rest, raw, "intensity threshold", false, threshold))
                return -1011;
            if (threshold <= 0)
                return sectionError("Error in input. Intensity threshold must be positive. Last line read:\n", raw,
                                    -1016);
        } else {
            return sectionError(unrecognized, raw, -1013);
        }
    }
    if (!haveLower || !haveUpper)
        return sectionError("Error in input. Lower or upper limit not specified. Last line read:\n", raw, -1002);
    typeln(format("Range %d: %g to %g\n", rangeNumber, lower, upper));
    for (int l = 0; l < last.count(); ++l) {
        double f = last.frequency[static_cast<std::size_t>(l)];
        if (f < lower || f > upper)
            continue;
        // The test precedes the add, so range stays within Dim_11. Lines added before the error
        // remain in it.
        if (range.count() + 1 > gLimits.Dim_11) {
            typeln("\n");
            typeln(format("The total number of lines exceeds the maximum of %d\n", gLimits.Dim_11));
            return sectionError("Adjust DIMENSION 11. Last line read:\n", raw, -1111);
        }
        // The width is stored as 0, which hull_curve replaces by its default; the line's own width
        // is not carried over.
        range.add(f, last.intensity[static_cast<std::size_t>(l)] * multiplier, 0.0);
    }
    return 0;
}

// An in-place heapsort that moves the three arrays together, so a line keeps its intensity and
// width. While l > 1 it builds a heap with the largest frequency on top; after that it moves the
// top to position ir and shrinks the heap. Lines of equal frequency may change their relative
// order.
void sort_lines(LineSet& lines)
{
    const int n = lines.count();
    // The loop ends when ir drops to exactly 1. Starting with one line or none would step past
    // that value.
    if (n < 2)
        return;
    // 1-based views of the three carried arrays.
    auto F = [&](int i) -> double& { return lines.frequency[static_cast<std::size_t>(i - 1)]; };
    auto Y = [&](int i) -> double& { return lines.intensity[static_cast<std::size_t>(i - 1)]; };
    auto W = [&](int i) -> double& { return lines.halfWidth[static_cast<std::size_t>(i - 1)]; };
    int l = n / 2 + 1, ir = n;
    for (;;) {
        double f, y, w;
        if (l > 1) {
            --l;
            f = F(l);
            y = Y(l);
            w = W(l);
        } else {
            f = F(ir);
            y = Y(ir);
            w = W(ir);
            F(ir) = F(1);
            Y(ir) = Y(1);
            W(ir) = W(1);
            if (--ir == 1) {
                F(1) = f;
                Y(1) = y;
                W(1) = w;
                return;
            }
        }
        // Sifts the held line down from l: the larger child moves up until none exceeds f. The
        // test j < ir comes first so that F(j + 1) stays inside the heap.
        int i = l, j = 2 * l;
        while (j <= ir) {
            if (j < ir && F(j) < F(j + 1))
                ++j;
            if (f < F(j)) {
                F(i) = F(j);
                Y(i) = Y(j);
                W(i) = W(j);
                i = j;
                j *= 2;
            } else {
                break;
            }
        }
        F(i) = f;
        Y(i) = y;
        W(i) = w;
    }
}

}  // namespace Lorimel
