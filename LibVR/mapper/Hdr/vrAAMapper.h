#pragma once
// The atom-to-atom mapper: one AaMapper_Impl maps one reaction step. Both sides are merged into
// gestalts, a common-substructure search (vrHagadone) grows mapping paths from seeds of high
// match potential, every finished path is rated against the best so far, and the best path is
// translated back into pairs of component atoms that join the reaction's atom map.
// vrInstallAtomMapper() fills the reaction model's atom-mapper slot with this mapper.

#include "vrAAMapperClock.h"
#include "vrAAMapperPath.h"
#include "vrAAMapperPerception.h"
#include "vrAAMapperRating.h"
#include "vrSet.h"
#include "vrSetArray.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class qkTimeout;
class vrReaction;
class vrReactionStep;

class AaMapper_Impl {
public:
    // What a search keeps with the best path so that it can resume from it.
    class MapAlgStash {
    public:
        virtual ~MapAlgStash();
        virtual std::unique_ptr<MapAlgStash> Clone() const = 0;
    };

    // The best solution so far.
    class BestPacketType {
    public:
        BestPacketType(int reactantAtoms, int productAtoms);
        BestPacketType(const BestPacketType& other);
        BestPacketType& operator=(const BestPacketType& other);
        ~BestPacketType();

        void Init();
        BestPacketType& operator+=(const vrAAMapper_Path& path);
        void SetPath(const vrAAMapper_Path& path, std::unique_ptr<PathRating> rating);
        PathRating& GetPathRating(const PerceptionData& data);

        std::unique_ptr<MapAlgStash> m_stash;
        vrAAMapper_Path m_path;
        std::unique_ptr<PathRating> m_rating;
    };

    // Reactant-to-product vectors (one entry per reactant gestalt atom) of paths rated no
    // better than the best.
    using RatedMaps = std::set<std::vector<int>>;

    class vrHagadone;
    class DenserSediment;

    AaMapper_Impl(const vrReaction& reaction, const vrReactionStep* step, vrGestalt& reactants, vrGestalt& products,
                  unsigned short version);
    ~AaMapper_Impl();
    AaMapper_Impl(const AaMapper_Impl&) = delete;
    AaMapper_Impl& operator=(const AaMapper_Impl&) = delete;

    void MakeMap(qkTimeout* limit, unsigned directives);
    void UpdateReactionWithFoundMap(vrReaction& reaction);
    void TranslateMaps();
    int TimeExpired();
    int TimeElapsed() const;

    // Offers a path that can grow no further; it becomes the best when it rates better.
    void PossibleSolution(const vrAAMapper_Path& path);
    vrSet AllAtomsInFragsTouchedByPath_R(const vrAAMapper_Path& path) const;
    void MakeCorrespondenceLists();
    void AssignLeftoverPartialFragments();
    void ExtendMapToAdjacentIsotopes();
    void MapLeavingAtoms();
    void PreferChangesAtUnsaturatedCarbons();

    // The path's reactant-to-product vector at full reactant length.
    std::vector<int> MapVector(const vrAAMapper_Path& path) const;

    bool IsMapIncomplete() const { return m_mapIncomplete; }
    bool AreMapsTranslated() const { return m_mapsTranslated; }
    const std::vector<vrSimpleAtomPair>& FinalPairs() const { return m_finalPairs; }
    const BestPacketType& BestPacket() const { return m_best; }
    const PerceptionData& Data() const { return *m_data; }
    const vrSetArray& LooseCorrespondence() const { return m_looseCorrespondence; }
    const vrSetArray& TightCorrespondence() const { return m_tightCorrespondence; }
    unsigned Directives() const { return m_directives; }
    vrAAMapperClock& Clock() { return m_clock; }
    // The search of the last MakeMap, or null.
    const vrHagadone* Search() const { return m_hagadone.get(); }
    int Grade() const { return m_grade; }

private:
    friend class vrHagadone;
    friend class DenserSediment;

    std::unique_ptr<PerceptionData> m_data;
    vrGestalt& m_reactants;
    vrGestalt& m_products;
    BestPacketType m_best;
    RatedMaps m_ratedMaps;
    int m_grade = 0;
    unsigned short m_version;
    bool m_mapsTranslated = false;
    bool m_mappingStarted = false;
    bool m_mapIncomplete = false;
    std::vector<vrSimpleAtomPair> m_finalPairs;
    vrAAMapperClock m_clock;
    const vrReactionStep* m_step;
    unsigned m_directives = 0;
    std::unique_ptr<vrHagadone> m_hagadone;
    vrSetArray m_tightCorrespondence;
    vrSetArray m_looseCorrespondence;
};

// The common-substructure search of one mapper.
class AaMapper_Impl::vrHagadone {
public:
    struct Candidate {
        int m_reactantAtom;
        int m_productAtom;
        int m_reactantBond;
        int m_productBond;
        friend bool operator==(const Candidate&, const Candidate&) = default;
    };
    using CandidateList = std::vector<Candidate>;

    class MapAlgStash_Hag : public MapAlgStash {
    public:
        explicit MapAlgStash_Hag(CandidateList candidates)
            : m_candidates(std::move(candidates))
        {
        }
        std::unique_ptr<MapAlgStash> Clone() const override { return std::make_unique<MapAlgStash_Hag>(*this); }
        CandidateList m_candidates;
    };

    explicit vrHagadone(AaMapper_Impl& mapper);
    ~vrHagadone();

    // Runs one strategy chosen by the limit; false only when the potentials could not be built
    // in time.
    bool Execute(int limitMs, bool restart);
    bool Start();
    void DispatchFragments();
    void MapFragment(const vrSet& atoms, bool dispatchAfterwards, const vrSet* restriction);
    void StartFragment(int reactantAtom, int productAtom);
    bool MakeCandidates(int reactantAtom, int productAtom);
    void PursueCandidates(bool resume);
    bool MaybeMergeBestToPath();
    void InitBestToKnownPath();
    void InitPathToBest(const vrSet* restriction);
    // False when the time limit interrupted the build; built once.
    bool BuildMatchPotentialsArray();

    int Potential(int reactantAtom, int productAtom) const
    {
        return m_potentials[static_cast<size_t>(reactantAtom) * static_cast<size_t>(m_numP) +
                            static_cast<size_t>(productAtom)];
    }
    vrAAMapStrategy Strategy() const { return m_strategy; }
    bool IsLoose() const { return m_loose; }
    const CandidateList& Candidates() const { return m_candidates; }
    const vrAAMapper_Path& WorkingPath() const { return m_path; }

private:
    friend class DenserSediment;

    struct HagState {
        CandidateList m_candidates;
        vrAAMapper_Path::PathFreezeStruct m_freeze;
    };
    struct SeveralCandidates {
        HagState m_state;
        CandidateList m_alternatives;
    };

    HagState Snapshot() const { return HagState{m_candidates, vrAAMapper_Path::PathFreezeStruct(m_path)}; }
    void Restore(const HagState& state);
    void AddToPath(const Candidate& c);
    void ChooseMode();

    AaMapper_Impl& m_mapper;
    const PerceptionData& m_data;
    const vrMolecule& m_molR;
    const vrMolecule& m_molP;
    int m_numR;
    int m_numP;
    CandidateList m_candidates;
    std::vector<uint8_t> m_potentials;
    bool m_potentialsBuilt = false;
    vrAAMapStrategy m_strategy = vrAAMapStrategy::Quick;
    bool m_loose = true;
    const std::vector<long>* m_typesR = nullptr;
    const std::vector<long>* m_typesP = nullptr;
    const vrSetArray* m_correspondence = nullptr;
    vrAAMapper_Path m_path;
    BestPacketType& m_best;
    vrSet m_touched;
};

// Maps every reactant fragment on its own, then lays the fragments down most completely mapped
// first, mapping a colliding fragment again on top of what is laid.
class AaMapper_Impl::DenserSediment {
public:
    DenserSediment(AaMapper_Impl& mapper, int unused, int numFragments);
    bool Execute();
    int DepositOneFragment(int position, bool first);
    int NumMissedAtoms() const;
    int NumBreakingBonds() const;
    void Rollback(int k);

private:
    const vrSet& FragmentAt(int position) const;

    std::vector<int> m_order;
    vrSet m_deposited;
    AaMapper_Impl& m_mapper;
    vrHagadone& m_hagadone;
    std::vector<vrAAMapper_Path> m_ownPaths;
};

// One mapping task: both gestalts and the mapper made on them.
class vrMapperShell {
public:
    vrMapperShell(const vrReaction& reaction, const vrReactionStep* step, unsigned short version);
    ~vrMapperShell();
    AaMapper_Impl& Mapper() { return *m_mapper; }

private:
    vrGestalt m_reactants;
    vrGestalt m_products;
    std::unique_ptr<AaMapper_Impl> m_mapper;
};

class vrAAMapper {
public:
    void SetReactionStep(const vrReaction& reaction, const vrReactionStep* step, unsigned short version);
    AaMapper_Impl* Mapper() { return m_shell ? &m_shell->Mapper() : nullptr; }

private:
    std::unique_ptr<vrMapperShell> m_shell;
};

// Maps the whole reaction (vrReaction::MakeAtomAtomMap).
void vrAAMapReaction(vrReaction& reaction, qkTimeout* limit, unsigned short version, unsigned directives);
// Fills the reaction model's atom-mapper slot.
void vrInstallAtomMapper();
