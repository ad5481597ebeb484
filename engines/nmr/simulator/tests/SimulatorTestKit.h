#pragma once

// Shared helpers of the simulator tests: text blocks as line lists, one spin system read and
// calculated, and its lines merged into peaks.

#include "LorimelCalculation.h"
#include "LorimelSpinSystem.h"
#include "LorimelText.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace SimulatorTest {

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

struct Calculated {
    int readCode = 0;
    int code = 0;
    Lorimel::SpinSystem sys;
    std::vector<Lorimel::CalcLine> lines;
    double total() const
    {
        double sum = 0;
        for (const auto& line : lines)
            sum += line.intensity;
        return sum;
    }
};

// Reads a spin-system block (the lines after SHIFts) and calculates it for 1H at mhz.
inline Calculated Calculate(const std::string& block, double mhz = 400.0, char observed = 'H', char irradiated = 'H')
{
    Lorimel::gLimits = Lorimel::Limits();
    Lorimel::set_input_lines(Lines(block));
    Calculated out;
    out.readCode = Lorimel::input(out.sys, observed, irradiated, mhz);
    if (out.readCode != 0)
        return out;
    bool known = false;
    std::vector<double> energies;
    out.code = Lorimel::beregn(out.sys, Lorimel::isotope_ratio(observed, known), static_cast<double>(0.01f), out.lines,
                               energies);
    return out;
}

struct Peak {
    double frequency;
    double intensity;
};

// Lines closer than tolerance (Hz) add up to one peak, in ascending frequency.
inline std::vector<Peak> Merge(const std::vector<Lorimel::CalcLine>& lines, double tolerance = 0.01)
{
    std::vector<Peak> peaks;
    for (const auto& line : lines) {
        if (!peaks.empty() && std::fabs(line.frequency - peaks.back().frequency) < tolerance)
            peaks.back().intensity += line.intensity;
        else
            peaks.push_back({line.frequency, line.intensity});
    }
    return peaks;
}

}  // namespace SimulatorTest
