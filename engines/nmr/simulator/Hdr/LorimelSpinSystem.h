#pragma once

// One spin system as a SHIFts block describes it, and the readers that fill it.

#include <string>
#include <utility>
#include <vector>

namespace Lorimel {

// Sizes of the run's tables; each error code -1101 .. -1111 names the one to double.
struct Limits {
    int Dim_1 = 252;  // largest Hamiltonian block
    int Dim_2 = 6000;  // eigenvector storage (sum of squared block sizes)
    int Dim_3 = 30000;  // lines of one calculation
    int Dim_4 = 10;  // nucleus groups of one spin system
    int Dim_6 = 64;  // Hamiltonian blocks
    int Dim_7 = 512;  // product functions
    int Dim_8 = 1;  // irradiation frequencies
    int Dim_9 = 32001;  // points of a plot
    int Dim_11 = 60000;  // stored lines and range lines
};
extern Limits gLimits;

inline constexpr int kMaxSpecies = 4;

struct SpinSystem {
    int dim4 = 0;  // leading dimension of J and D
    int nGroups = 0;
    // Per group, index 1 .. nGroups (index 0 unused).
    std::vector<std::string> name;
    std::vector<double> shift;  // Hz
    std::vector<int> isotope;  // H and CHn 1, F 2, 13C 3, D 4, X1 5, X2 6, P 7, X0 0
    std::vector<int> species;  // 1 observed, 2 irradiated, then the others; X0 0
    std::vector<double> ratio;  // frequency ratio to 1H
    std::vector<int> twiceSpin;
    std::vector<int> composite;  // 2 for CH2 and CH3 groups, else 1
    std::vector<double> quad;
    // Column by column: (i, j) at (i-1) + (j-1)*dim4. (i, j), i < j, holds the constant;
    // (j, i) half of it for groups of equal isotope code, else 0.
    std::vector<double> J;
    std::vector<double> D;
    int speciesCount = 0;
    int spinType[8] = {};  // per species (per isotope code while reading): 1, 2 or 3
    int observedSpins = 0;
    int irradiatedSpins = 0;
    bool symmetry = false, dipolar = false, quadrupolar = false;
    bool homoDecoupling = false, heteroDecoupling = false;
    std::vector<std::pair<double, double>> irradiation;  // frequency, amplitude
    char observed = 'H';
    char irradiated = ' ';  // blank when it equals the observed letter

    void allocate(int dim4Limit);
    double& j(int a, int b) { return J[(a - 1) + (b - 1) * dim4]; }
    double& d(int a, int b) { return D[(a - 1) + (b - 1) * dim4]; }
    double j(int a, int b) const { return J[(a - 1) + (b - 1) * dim4]; }
    double d(int a, int b) const { return D[(a - 1) + (b - 1) * dim4]; }
};

// Frequency ratio to 1H of an isotope letter (H F P C D), 0 when unknown.
double isotope_ratio(char letter, bool& known);

// Reads the block that follows a SHIFts line, up to COMPute, into sys. observed and irradiated
// are the run's letters, machineFrequency is -1 for a run in Hz. Returns 0 or an error code.
int input(SpinSystem& sys, char observed, char irradiated, double machineFrequency);

// Reads the order parameters and one coordinate line per group and fills D(g, h), g < h.
int molcur(int nGroups, std::vector<double>& D, int dim4, std::vector<double>& ratio);

}  // namespace Lorimel
