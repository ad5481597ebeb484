/*
 * Runs the simulator's command language and fills an Ossen_Plot. Ossen resets the table limits and
 * calls Ossen_FixDim, which loads the text, reads the three header lines and then obeys commands
 * until one fails or the input ends. When the returned code names a limit, Ossen doubles it and
 * runs the whole text again from the start. Everything a run collects lives in a fresh Run, while
 * gLimits and the input cursor are shared with the other simulator sources.
 */
#include "Ossen.h"

#include "LorimelCalculation.h"
#include "LorimelPlot.h"
#include "LorimelSpinSystem.h"
#include "LorimelText.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

using Lorimel::append_float;
using Lorimel::beregn;
using Lorimel::CalcLine;
using Lorimel::clean_string;
using Lorimel::convert_to_upper_case;
using Lorimel::decoup_;
using Lorimel::end_line_reached;
using Lorimel::format;
using Lorimel::gLimits;
using Lorimel::input;
using Lorimel::is_blank;
using Lorimel::isotope_ratio;
using Lorimel::Limits;
using Lorimel::LineSet;
using Lorimel::PlotResult;
using Lorimel::prepare_plot;
using Lorimel::read_float;
using Lorimel::read_input_file;
using Lorimel::read_keyword;
using Lorimel::read_line;
using Lorimel::remove_first_item;
using Lorimel::save_range;
using Lorimel::set_input_lines;
using Lorimel::sort_lines;
using Lorimel::SpinSystem;
using Lorimel::typeln;

// Kept between runs.
int blanks = 4;
const double amin = static_cast<double>(0.01f);
const int iwrite = 1;

constexpr int kSubtitleCapacity = 255;
// A run whose tables would need more than this is refused as out of memory, so that a limit
// doubled again and again ends the retries instead of exhausting the machine.
constexpr double kMaxRunBytes = 512.0 * 1024 * 1024;

double runBytes(const Limits& L)
{
    // Doubles are used so that the products of large limits cannot overflow an int.
    double d1 = L.Dim_1, d4 = L.Dim_4;
    double values = 9.0 * L.Dim_3 + 6.0 * L.Dim_11 + 2.0 * L.Dim_9 + 2 * d4 * d4 + L.Dim_2 + 2 * d1 * d1 +
        L.Dim_7 * (d4 + 1) + 2.0 * L.Dim_8;
    return values * sizeof(double);
}

// State of one pass over the input. last holds only the newest calculation, stored gathers
// calculated and listed lines, and range holds listed lines plus what RANGE adds. A
// machineFrequency of -1 marks a run in Hz; scale takes a frequency in Hz to the plot unit.
struct Run {
    std::string title;
    std::string subtitle;
    char observed = 'H';
    char irradiated = 'H';
    double ratio = 1.0;
    double machineFrequency = -1.0;
    double scale = 1.0;
    SpinSystem sys;
    std::vector<CalcLine> calc;
    std::vector<double> energies;
    LineSet last;  // the last calculation's lines in the plot unit
    LineSet stored;
    LineSet range;
    int rangeCount = 0;
};

int failWith(const std::string& text, const std::string& raw, int code)
{
    typeln(text);
    typeln(raw + "\n");
    return code;
}

// One place of the capacity stays free, so at most 254 characters are kept.
void setSubtitle(Run& run, const std::string& text) { run.subtitle = text.substr(0, kSubtitleCapacity - 1); }

int header(Run& run)
{
    std::string raw, text, keyword;
    read_line(raw, text);
    // read_line skips blank lines, so the first line with content becomes the title, whatever it
    // holds.
    run.title = text;
    run.subtitle = run.title.substr(0, kSubtitleCapacity - 1);

    read_keyword(raw, text, keyword);
    if (keyword != "ISOT")
        return failWith("Error in input. Keyword ISOTope expected. Last line read:\n", raw, -1002);
    bool known = false;
    char observed = text.empty() ? ' ' : text[0];
    run.ratio = isotope_ratio(observed, known);
    if (!known)
        return failWith(format("Unrecognized isotope %c. Last line read:\n", observed), raw, -1015);
    // Only the first letter counts as the observed isotope; the next nonblank one, if there is
    // one, is the irradiated isotope. "H C" gives H and C, while "H" alone gives H for both.
    text.erase(0, 1);
    while (!text.empty() && text[0] == ' ')
        text.erase(0, 1);
    char irradiated = observed;
    if (!text.empty()) {
        irradiated = text[0];
        isotope_ratio(irradiated, known);
        if (!known)
            return failWith(format("Unrecognized isotope %c. Last line read:\n", irradiated), raw, -1015);
    }
    run.observed = observed;
    run.irradiated = irradiated;

    read_keyword(raw, text, keyword);
    if (keyword != "UNIT")
        return failWith("Error in input. Keyword UNIT expected. Last line read:", raw, -1002);
    // Only a copy is upper-cased for the comparison; text still holds the frequency that is read
    // below.
    std::string unit = text;
    convert_to_upper_case(unit);
    if (unit.compare(0, 3, "PPM") == 0) {
        if (observed != irradiated) {
            typeln("Error: Two isotopes have been specified. Frequencies can't be given im ppm.\n");
            return failWith("Last line read:'\n", raw, -1015);
        }
        // Drops the unit word to bring the number to the front. For "ppm" with no number the word
        // stays, read_float cannot read it, and the run ends with -1011.
        remove_first_item(text);
        double frequency = 0;
        if (read_float(text, raw, "machine frequency", false, frequency) != 0)
            return failWith("", raw, -1011);
        if (frequency <= 0)
            return failWith("Error: Machine frequency must be a positive number. Last line read:", raw, -1002);
        run.machineFrequency = frequency;
        // With a ratio of 1 and 400 MHz the scale is 0.0025, so 7 Hz become 0.0175 ppm.
        run.scale = 1 / (run.ratio * frequency);
    } else if (unit.compare(0, 2, "HZ") == 0) {
        run.machineFrequency = -1;
        run.scale = 1;
    } else {
        return failWith("Error in input. Unrecognized frequency unit. Last line read:", raw, -1002);
    }
    return 0;
}

int shifts(Run& run, const std::string& rest)
{
    // Text behind the keyword names this calculation in later local plots; without it the run's
    // title serves.
    setSubtitle(run, is_blank(rest) ? run.title : rest);
    if (int code = input(run.sys, run.observed, run.irradiated, run.machineFrequency))
        return code;
    int code = 0;
    if (run.sys.homoDecoupling || run.sys.heteroDecoupling)
        code = decoup_(run.sys, iwrite, 5);
    else
        code = beregn(run.sys, run.ratio, amin, run.calc, run.energies);
    if (code != 0)
        return code;
    // last is replaced by each calculation, whereas stored keeps growing until CLEAR.
    run.last.clear();
    for (std::size_t k = 0; k < run.calc.size(); ++k) {
        // The check precedes each add. Its code makes Ossen double Dim_11 and start over, so the
        // half-filled sets of this run do no harm there.
        if (static_cast<long long>(run.stored.count()) + 1 > gLimits.Dim_11) {
            typeln(format("The total number of lines exceeds the maximum of %d\n", gLimits.Dim_11));
            typeln("Adjust DIMENSION 11. Last line read:\n");
            return -1111;
        }
        // A reference, so the conversion below changes run.calc itself. The two factors multiply
        // to 1 / machineFrequency: at 75 MHz a line at 5775 on the calculation's scale lands at 77
        // ppm.
        CalcLine& line = run.calc[k];
        // The calculation gives frequencies on the proton scale (divided by the observed
        // isotope's ratio); the ratio comes back in before the conversion to ppm of that isotope.
        if (run.machineFrequency > 0)
            line.frequency *= run.ratio * run.scale;
        run.stored.add(line.frequency, line.intensity, 0.0);
        run.last.add(line.frequency, line.intensity, 0.0);
    }
    return 0;
}

// One line of a line list: frequency, integral and an optional half width.
int listLine(Run& run, std::string& text, const std::string& raw)
{
    // The line goes into both sets, so both need room before either is changed.
    if (run.stored.count() + 1 > gLimits.Dim_11 || run.range.count() + 1 > gLimits.Dim_11) {
        typeln(format("The total number of lines exceeds the maximum of %d\n", gLimits.Dim_11));
        return failWith("Adjust Dim_11. Last line read:\n", raw, -1111);
    }
    double f = 0, y = 0, w = 0;
    // Reading stops at the first failure, since each call consumes its number from text. A missing
    // half width becomes 0. Frequencies are taken as already being in the plot unit.
    if (read_float(text, raw, "frequency", false, f) || read_float(text, raw, "integral", false, y) ||
        read_float(text, raw, "halfwidth", true, w))
        return -10;
    run.stored.add(f, y, w);
    run.range.add(f, y, w);
    return 0;
}

int readList(Run& run, const std::string& rest)
{
    std::string raw, text;
    if (!is_blank(rest)) {
        std::ifstream in(rest);
        // A file is read apart from the input lines, so the command cursor stays just behind the
        // READ line. Its lines get the same cleaning as in read_line.
        if (!in)
            return failWith("Error during attempt to open input file. Last line read:\n", rest, -1005);
        // The end of the file closes the list as well as an END line does.
        while (std::getline(in, raw)) {
            text = raw.substr(0, raw.find('!'));
            clean_string(text);
            while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
                text.pop_back();
            if (text.empty())
                continue;
            if (end_line_reached(text))
                break;
            if (int code = listLine(run, text, raw))
                return code;
        }
        return 0;
    }
    for (;;) {
        // A list inside the input needs its END line. At the end of the input read_line returns
        // "EOF", which is no number, so listLine fails and the loop stops with -10.
        read_line(raw, text);
        if (end_line_reached(text))
            return 0;
        if (int code = listLine(run, text, raw))
            return code;
    }
}

int plot(Run& run, std::string rest, Ossen_Plot& out, bool& endRun)
{
    // rest is a copy, so upper-casing it does not touch the caller's text.
    convert_to_upper_case(rest);
    const LineSet* lines = nullptr;
    if (is_blank(rest) || rest.compare(0, 4, "LOCA") == 0) {
        if (run.last.count() == 0)
            return failWith("Error. No calculated lines to plot. Last line read:\n", rest, -1016);
        // The subtitle is left as the latest SHIFTS block set it; the global and range plots go
        // back to the title instead.
        lines = &run.last;
    } else if (rest.compare(0, 4, "GLOB") == 0) {
        if (run.stored.count() == 0)
            return failWith("Error. No stored lines to plot. Last line read:\n", rest, -1016);
        setSubtitle(run, run.title);
        lines = &run.stored;
    } else if (rest.compare(0, 4, "RANG") == 0) {
        // An empty range set is not an error: the plot is emptied and the run ends with code 0,
        // leaving the remaining input unread.
        if (run.range.count() == 0) {
            out.clearSpectrum();
            endRun = true;
            return 0;
        }
        setSubtitle(run, run.title);
        lines = &run.range;
    } else {
        return failWith("Error in input. Unrecognized keyword in PLOT command. Last line read:\n", rest, -1013);
    }
    PlotResult result;
    if (int code = prepare_plot(*lines, run.scale, run.subtitle, result, kSubtitleCapacity))
        return code;
    // Must come before front() and back() below, which need at least one point.
    if (result.nPoints() == 0) {
        typeln("No lines in plot area. Subtitle:\n");
        typeln(run.subtitle + "\n");
        return -1004;
    }
    // out is filled only after the checks have passed; a later PLOT in the same run overwrites it.
    out.nPoints = result.nPoints();
    out.lowerIntensity = result.lowerIntensity;
    out.upperIntensity = result.upperIntensity;
    out.frequency = run.machineFrequency;
    out.firstX = result.x.front();
    out.lastX = result.x.back();
    out.intensities = std::move(result.y);
    out.title = run.subtitle;
    return 0;
}

int save(Run& run, const std::string& rest)
{
    std::FILE* file = stdout;
    if (!is_blank(rest)) {
        file = std::fopen(rest.c_str(), "w");
        if (file == nullptr)
            return failWith("Error during attempt to open output file. Last line read:\n", rest, -1005);
    }
    // Sorts the run's own storage, not a copy, so later commands see the new order too.
    if (run.stored.count() >= 2)
        sort_lines(run.stored);
    // On reading such a file back, readList cuts this line at the first '!' and skips it as empty.
    std::fputs("!!\n", file);
    for (int l = 0; l < run.stored.count(); ++l) {
        std::string text;
        append_float(text, run.stored.frequency[static_cast<std::size_t>(l)], "E17.8");
        append_float(text, run.stored.intensity[static_cast<std::size_t>(l)], "E17.8");
        double w = run.stored.halfWidth[static_cast<std::size_t>(l)];
        // The third column appears only for a nonzero width; listLine reads a missing one as 0, so
        // nothing is lost.
        if (w != 0)
            append_float(text, w, "E17.8");
        text += "\n";
        std::fputs(text.c_str(), file);
    }
    // stdout belongs to the whole process and is flushed instead of closed.
    if (file != stdout)
        std::fclose(file);
    else
        std::fflush(file);
    return 0;
}

int commands(Run& run, Ossen_Plot& out)
{
    std::string raw, rest, keyword;
    for (;;) {
        read_keyword(raw, rest, keyword);
        int code = 0;
        // Running out of input counts as EXIT, so a text without that command still succeeds.
        if (keyword == "EXIT" || keyword == "EOF") {
            typeln("****** Successful run ******\n");
            return 0;
        } else if (keyword == "SHIF") {
            code = shifts(run, rest);
        } else if (keyword == "READ") {
            code = readList(run, rest);
        } else if (keyword == "RANG") {
            ++run.rangeCount;
            // Works on last, so RANGE picks from the newest calculation and must precede the next
            // SHIFTS.
            code = save_range(run.last, run.range, run.rangeCount);
        } else if (keyword == "PLOT") {
            bool endRun = false;
            code = plot(run, rest, out, endRun);
            if (code == 0 && endRun)
                return 0;
        } else if (keyword == "SAVE") {
            code = save(run, rest);
        } else if (keyword == "CLEA") {
            // last survives, so a local plot still works after CLEAR; rangeCount goes on counting
            // as well.
            run.stored.clear();
            run.range.clear();
            typeln("Internal spectrum storage cleared\n.");
        } else {
            typeln(format("\nIllegal keyword '%s'. Last line read:\n", keyword.c_str()));
            typeln(raw + "\n");
            code = -1013;
        }
        if (code != 0)
            return code;
    }
}

// The limit that an error code names, or null.
int* limitOf(int code, int*& second)
{
    second = nullptr;
    switch (code) {
    case -1101:
        return &gLimits.Dim_1;
    case -1102:
        return &gLimits.Dim_2;
    case -1103:
        second = &gLimits.Dim_11;
        return &gLimits.Dim_3;
    case -1104:
        return &gLimits.Dim_4;
    case -1106:
        return &gLimits.Dim_6;
    case -1107:
        return &gLimits.Dim_7;
    case -1108:
        return &gLimits.Dim_8;
    case -1109:
        return &gLimits.Dim_9;
    case -1111:
        return &gLimits.Dim_11;
    default:
        return nullptr;
    }
}

}  // namespace

int Ossen_FixDim(const std::vector<std::string>& lines, Ossen_Plot& out)
{
    ++blanks;
    // Each call loads the input anew, which also puts the cursor back to the first line for a
    // retry.
    if (lines.empty())
        read_input_file();
    else
        set_input_lines(lines);
    int code = 0;
    try {
        // Tested before a run starts, so oversized limits are turned away without trying to
        // allocate the tables.
        if (runBytes(gLimits) > kMaxRunBytes) {
            typeln("Data error.\n");
            code = -1001;
        } else {
            auto run = std::make_unique<Run>();
            code = header(*run);
            if (code == 0)
                code = commands(*run, out);
        }
    } catch (...) {
        // The simulator's report says so, and its code reaches the caller.
        typeln("Data error.\n");
        // This code has no entry in limitOf, so Ossen does not repeat a run that threw.
        code = -1001;
    }
    // A failed run leaves no earlier spectrum behind. A run that succeeds without a PLOT command
    // does not touch out.
    if (code != 0)
        out.clearSpectrum();
    return code;
}

int Ossen(const std::vector<std::string>& lines, Ossen_Plot& out)
{
    // Limits enlarged for one input do not carry over to the next call, but they stay readable
    // after this one returns.
    gLimits = Limits();
    for (;;) {
        int code = Ossen_FixDim(lines, out);
        int* second = nullptr;
        int* limit = limitOf(code, second);
        if (limit == nullptr)
            return code;
        // Doubling must not overflow an int. Dim_6 takes no part in runBytes, so for that limit
        // this test is what stops the growth.
        if (*limit > INT_MAX / 2 || (second != nullptr && *second > INT_MAX / 2)) {
            out.clearSpectrum();
            return -1001;
        }
        *limit *= 2;
        if (second != nullptr)
            *second *= 2;
    }
}
