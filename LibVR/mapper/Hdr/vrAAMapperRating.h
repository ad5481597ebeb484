#pragma once
// The judgement of one candidate map against the best one so far: first what the map would
// make the chemistry do (atoms mapped, reaction-centre and ring contradictions, changed atom
// types and bonds, lost substituents), and only on a full tie how closely the product drawing
// follows the reactant drawing.

#include "vrAAMapperPath.h"
#include "vrSet.h"

#include <memory>
#include <vector>

class PerceptionData;
class vrAdj;
class vrAlf;
class vrMolecule;

class PathRating {
public:
    PathRating(const vrAAMapper_Path& path, const PerceptionData& data);
    // Keeps the scores and flags and a preserved path; the bond map is not copied.
    PathRating(const PathRating& other);
    PathRating& operator=(const PathRating&) = delete;
    ~PathRating();

    // From now on the rating reads its own copy of the path.
    void PreservePath();
    // Evaluates the topology criteria once; with a best rating, stops as soon as this one is
    // worse and answers that difference, else 0.
    int CompareTopology(const PathRating* best);
    // Positive when worse than the best, negative when better, 0 on a tie or without a best.
    int GetDifferenceFromBestRating(const PathRating* best) const;
    int NumMappedIgnoringExplicitHydrogens() const;
    // The two drawing scores, once; lower is better.
    void CompareCosmetics();

    int m_flipScore = -1;
    int m_deviationScore = -1;

    const vrSet& AsCharged() const { return m_asCharged; }
    int NumCharges() const { return m_numCharges; }
    int Penalty() const { return m_penalty; }
    int HydrogensMoved() const { return m_hydrogensMoved; }

private:
    const vrAAMapper_Path& Path() const { return m_preservedPath ? *m_preservedPath : *m_path; }
    void Charge(int atom, int charges, int penalty);
    bool WorseThan(const PathRating* best) const { return best && GetDifferenceFromBestRating(best) > 0; }
    void CountHydrogensMoved();
    void CountReactionCenters();
    void CountRingBonds(const PathRating* best);
    void CompileMappedBondsAndRingClosures(const PathRating* best);
    void EvaluateBondOrderFit(const PathRating* best);
    void CountUnmappedSubstituents(const PathRating* best);
    void CompareCosmetics_2D();
    void CompareCosmetics_3D();

    const PerceptionData* m_data;
    const vrMolecule* m_molR;
    const vrMolecule* m_molP;
    const vrAdj* m_adjR;
    const vrAdj* m_adjP;
    const vrAlf* m_alfR;
    const vrAlf* m_alfP;
    const vrAAMapper_Path* m_path;
    std::unique_ptr<vrAAMapper_Path> m_preservedPath;
    vrSet m_asCharged;
    int m_numCharges = 0;
    int m_penalty = 0;
    int m_hydrogensMoved = 0;
    mutable int m_numExplicitH = -1;
    unsigned short m_mapVersion;
    bool m_topologyDone = false;
    bool m_cosmeticsDone = false;
    std::unique_ptr<std::vector<int>> m_rToPBondMap;
};
