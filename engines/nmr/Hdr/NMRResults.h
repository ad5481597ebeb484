#pragma once
// What one prediction hands back: shifts by atom id, the hydrogens the engine added, the
// protocol text and the simulated 1H spectrum with its peak list.

#include <list>
#include <map>
#include <string>

#include "NMREngine.h"
#include "OssenPlot.h"

class ExchangeType;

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
