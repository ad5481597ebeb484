#pragma once

// The simulated spectrum that a simulator run leaves behind: the points of its last plot and
// the peak list the prediction driver adds to it.

#include <string>
#include <vector>

struct Ossen_Plot {
    int nPoints = 0;
    double lowerIntensity = 0.0;  // ends of the intensity axis
    double upperIntensity = 0.0;
    double frequency = 0.0;  // machine frequency in MHz, -1 for a run in Hz
    double firstX = 0.0;  // plot unit of the first and the last point
    double lastX = 0.0;
    std::vector<double> intensities;  // nPoints values
    std::string title;  // the plot's subtitle
    int nPeaks = 0;
    std::vector<int> peakIds;
    std::vector<double> peakShifts;
    std::vector<double> peakRanges;

    // Drops the points and the title (what a failed run leaves); the peak list is the driver's.
    void clearSpectrum()
    {
        nPoints = 0;
        intensities.clear();
        title.clear();
    }
};
