#pragma once
// Ring dynamics: a small force field that relaxes ring atoms in the molecule's own coordinates.
// Bonds are pulled to the target length and made equal, ring angles pushed towards the mean of
// their neighbours, symmetry-equivalent bonds and angles made alike, and atoms that come too
// close push each other apart. A plain steepest descent with an adaptive step minimises the
// sum of the net forces.

#include "vrCircularlyOrderedSubstituents.h"
#include "vrPoint2D.h"
#include "vrSet.h"

#include <memory>
#include <vector>

class SDG;
class vrAdj;
class vrAlf;
class vrMolecule;
class vrRingInfo;
class vrSymmetry;

class DynaRing {
public:
    struct AtomState {
        vrPoint2D terms[8];
        vrPoint2D net;
        void CalcNetForceVector();
    };
    struct SystemState {
        std::vector<AtomState> atoms;
        double total = 0.0;
        double mean = 0.0;
        void Initialize(const vrSet& moving);
        void CalcTotalEnergy(const vrSet& moving);
    };
    struct BondAnglePath {
        std::vector<int> atoms;
        vrSet mask;
        int ring = -1;
    };
    struct SymEnv {
        int centre;
        int first;
        int second;
    };

    DynaRing(SDG& sdg, const vrSet& atoms, const vrSet& bonds);
    ~DynaRing();
    DynaRing(const DynaRing&) = delete;
    DynaRing& operator=(const DynaRing&) = delete;

    void SetMode(unsigned mode, bool coarse);
    void Perceive();
    // Relaxes the moving atoms; true when the final mean force is below 0.001 bond lengths.
    // Throws qkTimer::Timeout when the run's limit has passed.
    bool Execute();

    void CalculateForcesAndTotalEnergy(SystemState& state);
    void MoveAtoms(SystemState& state);
    void ComputeAtomGeometries();
    void AnalyzeBondLength_Adjacent(SystemState& state);
    void AnalyzeBondLength_External(SystemState& state);
    void AnalyzeBondLength_Symmetry(SystemState& state);
    void AnalyzeBondAngle(SystemState& state);
    void AnalyzeBondAngle_Symmetry(SystemState& state);
    void AnalyzeAtomAtomOverlap(SystemState& state);
    void RegisterDesiredAngle(SystemState& state, int a, int b, int c, double current, double desired, double k);
    void ABL_S_AdjustAtomsBondLength(SystemState& state, int a, int b, int bond, double target);

    static double weights[8];
    static double weightScale;
    // The descent stops after this many steps whatever the forces.
    static constexpr int kMaxSteps = 5000;

    SDG& m_sdg;
    vrSet m_atoms;
    vrSet m_bonds;
    std::vector<BondAnglePath> m_paths;
    double m_step = 0.5;
    double m_minMove = 0.0;
    double m_lastMove = 0.0;
    unsigned m_mode = 0;
    std::unique_ptr<vrSymmetry> m_symmetry;
    vrSet m_geometryBonds;
    std::vector<vrPoint2D> m_bondVectors;
    std::vector<vrCircularlyOrderedSubstituents> m_substituents;
    std::vector<std::vector<SymEnv>> m_angleClasses;
    int m_maxSteps = kMaxSteps;
    int m_steps = 0;  // steps taken by the last Execute
    vrMolecule* m_mol;
    const vrAdj* m_adj;
    const vrAlf* m_alf;
    const vrRingInfo* m_ringInfo;

private:
    vrPoint2D Pos(int a) const;
    void SetPos(int a, const vrPoint2D& p);
    int Degree(int a) const;
    double AngleAt(int centre, int first, int second) const;
};
