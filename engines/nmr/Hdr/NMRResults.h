#pragma once
// What one prediction hands back: shifts by atom id, the hydrogens the engine added, the
// protocol text and the simulated 1H spectrum with its peak list.

#include <list>
#include <map>
#include <string>

#include "NMREngine.h"

class ExchangeType;

// The spectrum record the simulator fills; the engine adds the peak list.
struct Ossen_Plot {
    Ossen_Plot() = default;
    Ossen_Plot(const Ossen_Plot&) = delete;
    Ossen_Plot& operator=(const Ossen_Plot&) = delete;
    ~Ossen_Plot();

    // Gives the plot room for a peak list of the given size (freeing an earlier one).
    void AllocatePeaks(int capacity);

    int nPoints = 0;
    double lowerIntensity = 0.0;
    double upperIntensity = 0.0;
    double frequency = 0.0;
    double firstX = 0.0;
    double lastX = 0.0;
    double* intensities = nullptr;
    char* title = nullptr;
    int nPeaks = 0;
    int* peakIds = nullptr;
    double* peakShifts = nullptr;
    double* peakRanges = nullptr;
};

namespace Spinquill {

struct ShiftValue {
    double shift1 = 0.0;
    double shift2 = 5000.0;
    int quality = 0;  // 0 good, 1 medium, 2 rough
};

struct SproutedAtom {
    int base = 0;
    int id = 0;
    Point3 loc;
};

class Results {
public:
    Results();
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;
    ~Results();

    void FillValues(ExchangeType* exchange, int inputCount, int nucleusCode);
    void CreateShiftMap(ExchangeType* exchange);
    void CreateSproutedAtoms(ExchangeType* exchange, int inputCount);
    void CreateProtocol(ExchangeType* exchange, int nucleusCode);
    void AddCouplingToProtocol(ExchangeType* exchange);

    Ossen_Plot* plot;
    std::map<int, ShiftValue> shifts;
    std::list<SproutedAtom> sproutedAtoms;
    std::string protocolText;
};

}  // namespace Spinquill
