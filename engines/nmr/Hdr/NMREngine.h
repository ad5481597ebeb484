#pragma once
// Public face of the NMR shift prediction engine: the abstract input molecule a caller hands in,
// the free entry points, the status message, element codes and the prediction driver.

#include <functional>
#include <set>
#include <string>
#include <vector>

class ExchangeType;
class AtomExchangeType;
class NMRMolType;
struct SubstructureType;
struct Ossen_Plot;

namespace Spinquill {

class Results;
struct SproutedAtom;

class Base {
public:
    virtual ~Base() = default;
    virtual int GetId() const = 0;
};

struct PtrIsLess {
    bool operator()(const Base* a, const Base* b) const { return a->GetId() < b->GetId(); }
};

struct Point2 {
    double x = 0.0, y = 0.0;
};
struct Point3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

class Bond;

class Atom : public Base {
public:
    ~Atom() override = default;
    int GetId() const override = 0;
    virtual Point2 GetXy() const = 0;
    virtual Point3 GetXyz() const = 0;
    virtual double GetCharge() const = 0;
    virtual std::string GetType() const = 0;
    virtual int GetNumBonds() const = 0;
    virtual std::set<Bond*, PtrIsLess> GetBonds() const = 0;
};

class Bond : public Base {
public:
    ~Bond() override = default;
    int GetId() const override = 0;
    virtual int GetType() const = 0;
    virtual int GetAttr() const = 0;
    virtual Atom* GetAtom1() const = 0;
    virtual Atom* GetAtom2() const = 0;
    virtual int GetAtomId1() const = 0;
    virtual int GetAtomId2() const = 0;
};

class Molecule {
public:
    virtual ~Molecule() = default;
    virtual std::set<Atom*, PtrIsLess> GetAtoms() const = 0;
    virtual std::set<Bond*, PtrIsLess> GetBonds() const = 0;
    virtual const std::vector<SproutedAtom>& GetSproutedAtoms() const = 0;
    virtual std::vector<SproutedAtom>& GetSproutedAtoms() = 0;
};

// The stages of a prediction that live outside this target (the spectrum simulator) or are
// not part of it yet. A stage left empty ends the prediction with a message naming it, so a
// caller never gets shifts or spectra that were not computed.
struct PredictionStages {
    // Substituent increments of one assignment row; gives the number of substituents left
    // without an increment line.
    std::function<int(NMRMolType*, SubstructureType*, int row)> searchSubstituents;
    std::function<void(NMRMolType*, ExchangeType*)> similarityVectors;
    std::function<void(NMRMolType*, ExchangeType*)> similarityCorrections;
    std::function<std::string(const std::string&)> createReverseSimVector;
    std::function<bool(const std::string&)> diastereotopicSimVector;
    std::function<int(ExchangeType*, int)> findExchangeHIndex;
    std::function<void(NMRMolType*, ExchangeType*)> estimateCouplingConstants;
    std::function<void(ExchangeType*, Molecule*)> correctCouplingConstants;
    // Simulator input text from the exchange molecule, then the simulation into the plot.
    std::function<void(ExchangeType*, std::vector<std::string>&, double frequency, double lowerLimit, double upperLimit,
                       int points, double halfWidth)>
        convertToOssen2;
    std::function<int(std::vector<std::string>&, Ossen_Plot*)> ossen;
};

// The stages this build provides; the process-wide slots start with them and may be replaced.
PredictionStages BuiltInStages();
PredictionStages& Stages();

// Throws -100 after reporting that the named stage is not available.
[[noreturn]] void StageMissing(const char* what);

std::vector<std::string> SGetSolventTypes();

}  // namespace Spinquill

bool LoadNMRData(const std::string& systemFolder, const std::string& userFolder);
bool HasNMRDataFiles(const std::string& folder);
std::vector<std::string> GetSolventTypes();
std::string CalcNMR(Spinquill::Molecule* molecule, int nucleus, Spinquill::Results* results, double frequency,
                    int solventIndex, bool useSystemData, bool useUserData, double lowerLimit, double upperLimit,
                    int points, double halfWidth);
void ReleaseNMRData();

// The status message of the last prediction.
const std::string& StatusMessage();
void Report_Error(const std::string& text);

// Engine element codes: 0 "R", 1 H, 2 D, 7 C, 8 C+, 9 C-, 10 N, 11 N+, 12 N-, 13 O, 14 O+, 15 O-,
// 16 F and code - 7 = atomic number from Ne on; 111 unknown.
constexpr int kUnknownElement = 111;
int Convert_to_Symbol(const char* label, int* hydrogens);
std::string Convert_Symbol(int code);
int Convert_Symbol_to_TGF(int code);

int EstimateParameters(Spinquill::Molecule* molecule, Spinquill::Results* results, bool unused, int nucleus,
                       double frequency, double lowerLimit, double upperLimit, int points, double halfWidth);
int ReadInput(Spinquill::Molecule* molecule, ExchangeType* exchange);
void CheckNumAtomsRestriction(Spinquill::Molecule* molecule, ExchangeType* exchange);
bool IsDiastereotopicMethylene(const AtomExchangeType* atom);
double CalcPeakRange(ExchangeType* exchange, int atomIndex);
void AdjustDiastereotopicCH2Shifts(ExchangeType* exchange, int atomIndex, int otherIndex, int distance);
