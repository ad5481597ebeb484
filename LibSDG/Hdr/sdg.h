#pragma once
// SDG: the layout state of one run. The driver (CleanUp) builds it, the stages fill and read its
// members, and it is destroyed before the run returns. Nearly every function of the library is
// a member. Member names: m_as atom set, m_bs bond set, m_rs ring set, m_a atom, mf_ flag;
// suffix _W the whole molecule, _F the fragment in hand.
//
// Later stages plug in as members declared here and defined in their own sources; until a stage
// exists its member is an empty stage (see the sources named in the comments below), so that the
// driver's sequence runs whole from the start.

#include "SdgStyles.h"
#include "sdgBondGrid.h"
#include "sdgException.h"
#include "sdgGlobs.h"
#include "sdgModes.h"
#include "sdgNeighbourOrders.h"
#include "sdgOverlapPacket.h"
#include "sdgRingStrategy.h"
#include "sdgSpiros.h"

#include "qkCW_Sense.h"
#include "qkMatrixTemplate.h"
#include "vrAngle.h"
#include "vrCodes.h"
#include "vrExtents3D.h"
#include "vrObject.h"
#include "vrPoint2D.h"
#include "vrSet.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class qkTimeout;
class qkTimeout_Base;
class vrRingTransit;
class sdgChainMgr;
class vrAdj;
class vrAlf;
class vrAromaticityInfo;
class vrGraphicalStereo;
class vrMolecule;
class vrPercep;
class vrRingInfo;
class vrStereo;
class vrVal;
struct sdgChainPacket;

// The queue of seed atoms: a deque's order over one vector, which keeps its room from run to
// run where a deque allocates its blocks afresh. The front is taken by moving the head on, so
// the usual pop of a seed and push of it back cost no moves.
class sdgSeedQueue {
public:
    bool empty() const { return m_head == m_items.size(); }
    int front() const { return m_items[m_head]; }
    void pop_front()
    {
        if (++m_head == m_items.size())
            clear();
    }
    void push_back(int atom) { m_items.push_back(atom); }
    void push_front(int atom)
    {
        if (m_head > 0)
            m_items[--m_head] = atom;
        else
            m_items.insert(m_items.begin(), atom);
    }
    void clear()
    {
        m_items.clear();
        m_head = 0;
    }
    std::vector<int>::const_iterator begin() const { return m_items.begin() + static_cast<std::ptrdiff_t>(m_head); }
    std::vector<int>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<int> m_items;
    size_t m_head = 0;
};

class SDG : public vrObject {
public:
    // The debug word: process-wide switches for a developer. The driver clears 0x0001 and sets
    // 0x0400 exactly when the mode has kTraceDump; nothing in the program sets the others.
    static uint16_t s_dbgFlags;
    static constexpr uint16_t kDbgTrace = 0x0001;  // trace; the state's own limit unlimited
    static constexpr uint16_t kDbgNoOverlapFix = 0x0002;
    static constexpr uint16_t kDbgNoFinalOrientation = 0x0004;
    static constexpr uint16_t kDbgNoSnapping = 0x0010;
    static constexpr uint16_t kDbgGlobUntransformed = 0x0040;
    static constexpr uint16_t kDbgSmallOverlapSteps = 0x0080;
    static constexpr uint16_t kDbgNoDoubleBondRepair = 0x0200;
    static constexpr uint16_t kDbgTraceDump = 0x0400;  // set for a run whose mode has kTraceDump
    static constexpr uint16_t kDbgDumpOption8 = 0x0800;
    static constexpr uint16_t kDbgRefuse = 0x1000;  // the driver returns false at once
    // The relaxing search also takes the exact terms its bounds stand for and counts the moves
    // it checked and the bounds that fell short (the screening would then change drawings).
    static constexpr uint16_t kDbgCheckRelaxBounds = 0x2000;
    // The final stereo check always perceives the whole new drawing (its symmetry included), as
    // the judge of the drawing-alone road.
    static constexpr uint16_t kDbgFullStereoCheck = 0x4000;
    static int s_relaxMovesChecked;
    static int s_relaxBoundsShort;
    // With the same flag a whole drawing's swept contact sum is also summed by the plain loops:
    // the sums checked and those that differ (in a bit or in the contact list).
    static int s_relaxSweepsChecked;
    static int s_relaxSweepsDiffering;
    // Trace output to vrOut is on.
    static bool TraceOn() { return (s_dbgFlags & (kDbgTrace | kDbgTraceDump)) != 0; }

    enum WhichFrags : int { kAllFrags = 0, kCurrentFrag = 1 };

    // A mirror line through two points.
    class sdg_Reflector {
    public:
        // Through the bond's first and second atom.
        sdg_Reflector(SDG* sdg, int bond);
        // Through the atom along the direction.
        sdg_Reflector(SDG* sdg, int atom, const double& angle);

        // In this order: mirror the atom's position, mirror its CFS (ends exchanged), toggle the
        // chain turns of the placed part reached from a chain atom, reverse the neighbour order
        // (only with kPreserveZigZags).
        void Reflect(int atom, bool moveAtom, bool reflectCfs, bool toggleChainTurns, bool reverseNeighbourOrder);
        void Reflect(const vrSet& atoms, bool moveAtom, bool reflectCfs, bool toggleChainTurns,
                     bool reverseNeighbourOrder);
        // |dx| + |dy| of the line's direction.
        double Magnitude() const;

        vrPoint2D m_p0;
        vrPoint2D m_p1;
        SDG* m_sdg;
    };

    // The orientation record of a fragment (its own source).
    class PMM;

    // ---- Entry and driver ----

    // One layout run (see sdgCleanUp.h for the contract). repoFrags goes to repositioning.
    static bool CleanUp(vrMolecule* mol, unsigned mode, const vrSet* atoms, const vrSet* bonds, double bondLength,
                        SdgStyles* styles, qkTimeout_Base* timeout, const vrSet* repoFrags);
    // One step stronger; false when no stronger mode is left (the two preliminary rules may have
    // changed the mode all the same).
    static bool AugmentMode(unsigned& mode, const vrRingInfo& rings, const vrSet* atoms, sdgChainMgr* chains);
    // A fragment with retries under kMakeADifference; the mode word is the same afterwards.
    void CleanFragmentDeluxe(int frag);
    // One attempt at the fragment set up by CleanFragmentDeluxe.
    void CleanFragment();
    // Bridged systems are drawn with the envelopes of fused rings at hand: adds composite rings
    // (at most 100 rings a block; more levels for necklaces, within a second).
    static void AddCompositeRings(vrRingInfo& rings);
    // Records the spiro centres of a glob being stored.
    void StashAnyVirtualSpiro(const vrSet& atoms, int glob, double scale);

    // ---- State ----

    SDG(vrMolecule& mol, unsigned mode, const vrSet* atoms, const vrSet* bonds, double bondLength,
        qkTimeout_Base* timeout);
    ~SDG() override;
    SDG(const SDG&) = delete;
    SDG& operator=(const SDG&) = delete;

    // Creates (true) or frees (false) the per-atom and per-bond arrays and the chain manager.
    void Allocate(bool create);
    // The working lists, taken from and handed back to the thread's store for this level of run.
    void TakeSpareLists();
    void GiveBackSpareLists();
    // Chain angle, style atoms, polygons-only flag and the stored sides of double bonds.
    void ReadAuxData(SdgStyles* styles);
    // Writes the stored sides back so that each keeps its relation to the new drawing.
    void SetDoubleBondOffsetting(SdgStyles* styles);
    // The side of the double bond's second line as drawn; false when it cannot be told.
    bool PerceiveDoubleBondsOffsetting(int bond, bool* side) const;
    // Null sets mean all. Without bonds: the atoms' average separation exceeds 0.01; else the
    // average bond length does.
    bool AreThereCoordinates(const vrSet* atoms, const vrSet* bonds) const;
    // The run's time limit is set and has run out.
    bool TimeLimitExceeded() const;
    // The ring-size limits: a ring above the first is large, one of the second or more a
    // macrocycle; both 99999 with polygons only.
    int LargeRingLimit() const { return mf_polygonsOnly ? 99999 : 8; }
    int MacrocycleLimit() const { return mf_polygonsOnly ? 99999 : 9; }

    // ---- Geometry utilities ----

    double AtoA_Angle(int a, int b) const;
    double AtoA_AngleV(int a, int b) const;
    vrPoint2D GetVXY(int a) const { return m_vxy[static_cast<size_t>(a)]; }
    void SetVXY(int a, const vrPoint2D& p) { m_vxy[static_cast<size_t>(a)] = p; }
    void CopyRealToLocalCoordinates(const vrSet& atoms);
    void SaveCoordinates(const vrSet& atoms, std::vector<vrPoint2D>& out) const;
    void SaveCoordinates(std::vector<vrPoint2D>& out) const;
    void RestoreCoordinates(const vrSet& atoms, const std::vector<vrPoint2D>& saved);
    void RestoreCoordinates(const std::vector<vrPoint2D>& saved);
    // Every atom within tol on both axes of its saved point, after the offset of the first atom
    // when translation is allowed.
    bool CoordinatesEqualTo(const vrSet& atoms, const std::vector<vrPoint2D>& saved, double tol,
                            bool allowTranslation) const;
    // The incoming direction of the bond from a to b (bond -1: looked up).
    double GetPreexistingAngle(int a, int b, int bond = -1) const;
    void SetPreexistingAngle(int bond);
    // Keeps the incoming points of the atoms; the bonds' directions follow when first asked.
    void NotePreexistingAngles(const vrSet& atoms, const vrSet& bonds);
    bool AllNeighborsHaveCoords(int atom) const;
    void Rotate_Z(const vrPoint2D& centre, double angle, const vrSet& atoms);
    // Maps the placed atoms of the set, and with withCfs the defined CFS of every atom of it.
    void Transform(const qk::MatrixTemplate2D<double>& m, const vrSet& atoms, bool withCfs);
    static void TransformCFS(const qk::MatrixTemplate2D<double>& m, const vrPoint2D& p, vrSector& s);
    void SmallestBoundingRect(vrPoint2D& lo, vrPoint2D& hi, const vrSet& atoms) const;
    static int HashOfFloat(const double& v);
    static int HashOfPoint(const vrPoint2D& p);
    void DumpCoords(WhichFrags which) const;

    // ---- Perception before layout ----

    void Initialize();
    void FindMetalFusions();
    bool IsLargestRingInBridgedSystem(int ring);
    void MakeCCWorderA(int atom, bool usePreexisting, double* angles);
    void MakeRingTransDB();
    void NoteZigZags();
    void AdjustRingBondsToRedraw();
    bool IsVerticallyDesiringCarbonylHeteroatom(int atom) const;

    // ---- Congestion and overlap potentials ----

    double Red_Potent(const vrSet& atoms1, const vrSet& atoms2, int& nOverlaps, double factor,
                      std::vector<OverlapPacket>* packets) const;
    double Red_Potent(const vrSet& atoms1, const vrSet& bonds1, const std::vector<vrPoint2D>& pts1, const vrSet& atoms2,
                      const vrSet& bonds2, const std::vector<vrPoint2D>& pts2, int& nOverlaps, double factor,
                      std::vector<OverlapPacket>* packets) const;
    double Potential_AA(const vrSet& atoms1, const std::vector<vrPoint2D>& pts1, const vrSet& atoms2,
                        const std::vector<vrPoint2D>& pts2, double factor, std::vector<OverlapPacket>* packets) const;
    double Potential_BB(const vrSet& bonds1, const std::vector<vrPoint2D>& pts1, const vrSet& bonds2,
                        const std::vector<vrPoint2D>& pts2, double factor, int& nOverlaps,
                        std::vector<OverlapPacket>* packets, bool fStrict) const;
    double Potential_AB(const vrSet& atoms, const std::vector<vrPoint2D>& ptsAtoms, const vrSet& bonds,
                        const std::vector<vrPoint2D>& ptsBonds, double factor,
                        std::vector<OverlapPacket>* packets) const;
    bool Potential_AB(int atom, const vrSet& bonds, double factor) const;
    // Potential_AB(atom, m_bsAlreadyPlaced_F, factor), through the grid of placed bonds in a
    // large fragment.
    bool PlacedBondNear(int atom, double factor);
    void ForgetPlacedBondGrid() { m_placedBondGrid.Forget(); }
    double RedCongest(const vrPoint2D& point, const vrSet& atoms, double f) const;

    // ---- Assembly of acyclic parts (sdg_assembly.cpp) ----

    // Appends to the queue, in priority order, up to count atoms of the candidates.
    void Red_Q(int count, const vrSet& candidates, sdgSeedQueue& queue) const;
    // Puts the atoms and bonds of the fragment back as they came in; a state whose mode never
    // restores (it ignores the coordinates or keeps a lost configuration) holds no copy and
    // leaves them.
    void RestoreOriginalFragment();
    // The order in which the seed's unplaced neighbours are placed and the turn before each.
    void SequenceSubstituents(int a, std::vector<int>& order, std::vector<double>& steps);
    double GetSubstituentSpacing(int a);
    int LowestCongestionAtom(int a, const vrSet& candidates) const;
    // The atom's rank in m_atomPriority, 0 before any was assigned.
    int PriorityOf(int atom) const;
    void DoRingAtom();
    void DoChainAtom();
    void DoNonRingAtom();
    // Places the atom one bond length from the seed along the seed's free-sector start; true
    // when a glob laid down with it was kept or moved as a whole.
    bool PlaceOneAtom(int x);
    // The bond angle between two chain bonds at the atom.
    double GetChainAngle(int atom) const;
    static constexpr int Ang_Tol_Med = 3;  // degrees
    // The same, given the seed's chain description as it stands (a chain seed's own placement
    // has just read it).
    void SequenceSubstituents(int a, std::vector<int>& order, std::vector<double>& steps,
                              const sdgChainPacket* seedPacket);

    // ---- Alignment (sdg_alignment.cpp) ----

    // Snaps the angle to the grid of step degrees when within tol degrees of a line; always
    // writes *out.
    static bool AAligned(double angle, double step, double tol, double* out);
    // The 30-degree grid, then the 45-degree grid.
    static bool HVD30_Aligned(double angle, double tol, double* out);

    // Fusion atoms of the glob just aligned get a 60-degree CFS pointing up or down, so that
    // their substituents stand vertical (only with kVertCarbonyl).
    void MakeFusionSubstituentsVertical(const vrSet& atoms);

    // ---- Globs (sdg_layDownGlob.cpp) ----

    // Copies the bond's glob onto the drawing so that its copy of a1-a2 lands on the placed
    // bond; true when the glob is wholly kept or the free orientation search turned it.
    bool LayDownGlob(int bond, int a1, int a2, bool unused);
    // The same for the bond's glob g, already looked up.
    bool LayDownGlobAt(int g, int bond, int a1, int a2);
    // The narrowing of a ring atom's CFS that carries two exocyclic substituents.
    void GetCFSAdjustmentForAtom(int atom, double cfsSize, double& adjustFirst, double& adjustSecond);
    bool RingAtomHasOneBigAndOneSmallSubstituent(int atom, int* small, int* big);
    // The rotation (and mirror) of a laid-down ring glob that touches nothing placed, chosen by
    // where its substituents will point; true when the glob was moved.
    bool OrientFreeRingGlob(const vrSet& globAtoms);

    // ---- Ring strategies (sdg_ringStrat.cpp) ----

    int ChooseMostConnectedFirstRing(const vrSet& candidates) const;
    void RA_AnalyzeRingSystem(int ring);
    bool RA_IsSimpleRingSystem(bool checkContent, const vrSet& rings, const vrSet& atoms, const vrSet& bonds) const;
    void RA_InnerLoop(int unit);
    void RA_AssignRingStep(const vrSet& rings, int unit, R_STRATEGY code);
    // m_asUnassigned and m_bsUnassigned, gathered again from the rings left when a step changed them.
    void RA_GatherUnassigned();
    bool RA_IsCentralRing(int ring) const;
    bool RD_IsRingFullyFused(int ring) const;
    // The drawn ring turns both ways (it has a concave corner).
    bool RingOutlineTurnsBothWays(int ring) const;
    void RA_DumpRingDrawingUnit(int unit, bool designed, bool withSpiro);
    static std::string RingStrategyString(R_STRATEGY code);

    // ---- Ring design (sdg_ringDesign.cpp) ----

    bool RD_DesignInorganicComplex(int ringBlock);
    void SpreadMetalLigands();
    void RD_MakeSimpleCore(int ring);
    void RD_AttachSimpleRing(int ring);
    // A regular polygon of the ring's size through p0 and p1, walked in the sense; sectors
    // (optional) receive each vertex's exterior opening.
    void RD_PerfectPolygon(int ring, const vrPoint2D& p0, const vrPoint2D& p1, std::vector<vrPoint2D>& points,
                           qk::CW_Sense sense, vrSector* sectors);
    // The ring along an outline chosen by the configuration checker; false when none fits.
    bool RD_Macrocycle(int ring, const vrPoint2D& p0, const vrPoint2D& p1, std::vector<vrPoint2D>& points,
                       std::vector<int>* order, qk::CW_Sense sense, vrSector* sectors, int start);
    // n atoms as an open polygon fixed at p0 and p1, bonds of length r and equal turns.
    bool RD_OpenPolygon(const vrPoint2D& p0, const vrPoint2D& p1, int n, double r, qk::CW_Sense sense,
                        std::vector<vrPoint2D>& points, double* turnOut, std::vector<vrSector>* sectors, int ring,
                        int m, int start, int extra);
    // The arc solver of an open polygon: whether a turn was found, the turn and the bond length.
    struct ArcSolution {
        bool found = false;
        double turn = 0.0;
        double bondLength = 0.0;
    };
    // The bits of the length and the span: equal keys give the same solution to the last bit.
    struct ArcKey {
        int n;
        uint64_t length;
        uint64_t span2;
        auto operator<=>(const ArcKey&) const = default;
    };
    static ArcSolution SolveArc(int n, double r, double span2);
    static bool LayArc(const vrPoint2D& p0, const vrPoint2D& p1, int n, double rho, double u, qk::CW_Sense sense,
                       std::vector<vrPoint2D>& points);
    std::map<ArcKey, ArcSolution> m_arcSolutions;
    // Scratch of a ring system's first ring (its atoms in order, points and sectors), kept for
    // the run so that each system drawn does not allocate them again.
    std::vector<int> m_coreOrder;
    std::vector<vrPoint2D> m_corePoints;
    std::vector<vrSector> m_coreSectors;
    // The ring's missing atoms as a bridge over the drawn atoms between its two bordering
    // drawn atoms (sdg_bridges.cpp); false when more than two drawn atoms border them.
    bool RD_AttachPeeledBridge(int ring, bool tryTrypticene);
    // A bridge over a hub bond drawn between the bridgeheads pulled one bond apart; false when
    // the ring is not of that kind (nothing drawn).
    bool RD_AttachPeeledTrypticeneBridge(int ring, int a1, int a2, vrRingTransit& walk, const vrSet& bridge,
                                         const std::vector<int>& path);
    void RD_Dynamics(const vrSet& ringGroup);
    // The unit's largest ring as a regular polygon, its other atoms inside their placed
    // neighbours, relaxed by ring dynamics into the local frame.
    void RD_StartUnitAfresh(const vrSet& unitRings);
    // How the ring meets the rings of the set: 2 with j1-j2 a shared bond.
    int RA_GetRingJunction(int ring, const vrSet& rings, int& j1, int& j2) const;
    // Lays the ring's missing atoms between the placed atoms, as a full outline through a1 and
    // a2 or an open polygon of numAtsToDraw atoms from aOuterCw to aOuterCcw.
    void RD_AttachThing(int ring, int a1, int a2, vrRingTransit& walk, int aOuterCw, int aOuterCcw, int numAtsToDraw,
                        double bondLength, double rotation);

    // ---- Ring walks with sectors (sdg_cfsRing.cpp) ----

    // Walks the ring counter-clockwise and gives every atom the sector outside the ring, also
    // where the drawing is concave or crosses itself (mode bit 2).
    void CfsRing(int mode, int ring, qk::CW_Sense sense, int* order, vrSector* sectors, vrSet& concave, vrSet& convex,
                 vrSet& boundaryBonds);
    // The bonds of the set that cross another bond of the set.
    vrSet BondOverlap(const vrSet& bonds) const;
    // The gaps between the atom's drawn neighbours (those in within), best first.
    void CCWNeighbs(int atom, int& count, const vrSet* within, std::vector<vrSector>* sectors);

    // ---- Frames of frozen parts (sdg_defaultCFS.cpp) ----

    void RD_CalcToughCFS(const vrSet& ringGroup);
    void DefaultFrozenAcyclicSubstituents(const vrSet& atoms, const vrSet& ringAtoms, int only);

    // ---- Primary ring block (sdg_pmm.cpp) ----

    // Turns the freshly laid primary ring block into its standard orientation; true when the
    // fragment was transformed.
    bool AlignPrimaryRingBlock(int block, const vrSet& rings);

    // ---- Stereochemistry ----

    // Mirrors one side of a double bond drawn with the wrong configuration once its
    // neighbourhood is placed (bond -1: the first double bond at the seed).
    void Sp2StereoFix(int bond);
    void CheckIncomingStereochemistry();
    // Empty stages until the stereo preservation lands (sdg_stereoFix.cpp).
    void ApplySp3Stereochemistry();
    bool VerifyStereochemistry();
    void TurnOverCentresDrawnInverted();
    bool MayReadAsPerspective() const;
    void KeepPerspectiveCentresOpen(const vrGraphicalStereo* perceived = nullptr);
    bool IsOpenCentreDrawnConfigured(const vrGraphicalStereo& drawing, int atom) const;
    void MarkOpenCentreWavy(int atom);
    bool DropMarksFrom(int atom);
    bool MarkedOnTheStemOfAT(int atom) const;
    bool MarkCentreOnAnotherBond(int atom);
    // Read for every placed unit in each pass of the final check: inline.
    int WantedAtomCode(int atom) const
    {
        return static_cast<size_t>(atom) < m_atomStereoNG_W.size() ? m_atomStereoNG_W[static_cast<size_t>(atom)] : 0;
    }
    int WantedBondCode(int bond) const
    {
        return static_cast<size_t>(bond) < m_bondStereoNG_W.size() ? m_bondStereoNG_W[static_cast<size_t>(bond)] : 0;
    }
    // The final check by the drawing alone, which reads no bond of unread (the aromatic and
    // drawn-delocalized bonds).
    bool DrawingShowsWantedStereo(const vrGraphicalStereo& drawing, const vrSet& unread) const;
    void ClearStoredCodesShownByDrawing(const vrGraphicalStereo& drawing, const vrSet& unread, bool keep);
    void DropSuperfluousBondMarks(int bond, int code, bool keep);

    // ---- Stages called by the driver (those of later stages empty until they land) ----

    void AssignAtomPriorities();  // sdg_perception.cpp
    // The extended-connectivity value of each atom of the set (others 0) that ranks atoms.
    std::vector<int64_t> ConnectivityValues(const vrSet& atoms) const;
    void RA_AssignRingStrategies();  // sdg_ringStrat.cpp
    int FindPrimaryRingBlock();  // sdg_pmm.cpp
    void RD_DesignRings();  // sdg_ringDesign.cpp
    void DefaultFrozenCFS(const vrSet& atoms, const vrSet& bonds, int only);  // sdg_defaultCFS.cpp
    void Assemble();  // sdg_assembly.cpp
    void Fix_Overlap(int a, int b, const vrSet& atoms, const vrSet& alsoMovable, bool quick);  // sdg_fixOverlap.cpp
    // Chain bonds the repair left off length go back to it, their contacts cleared by turns and
    // mirrors instead, when that leaves no more contacts (sdg_fixOverlapRelax.cpp). True when
    // the fragment had neither such a bond nor a contact, so nothing is left to spread.
    bool RelaxStretchedBonds();
    // Atoms still crowded are pushed apart by a short descent, kept when fewer contacts remain.
    void SpreadCrowdedAtoms();
    // The overlap potential between the placed atoms of the two sets (into *potential) and the
    // worst contact whose representative pair is not in tried (into out1 < out2 and *packet);
    // false when none is left or the time is up. Without out1: whether there is any contact.
    bool TreatableOverlap(const vrSet& setA, const vrSet& setB, int& nOverlaps,
                          const std::map<int, std::set<int>>* tried, double* potential, int* out1, int* out2,
                          OverlapPacket* packet) const;
    // The two atoms that stand for a contact (rules of the overlap repair), smaller first.
    void OverlapRepresentatives(const OverlapPacket& packet, int& a1, int& a2) const;
    bool FrgSubstitutentsTowardsBottom(const vrSet& atoms);  // sdg_alignment.cpp
    bool FrgAcidsTowardsRight(const vrSet& atoms);  // sdg_alignment.cpp
    void Reposition(const vrSet* repoFrags);  // sdg_repo.cpp
    // The analytic method over the whole molecule (frags: fragment numbers of group A, or
    // null), and the spreading of one group, whose rectangle it returns.
    void Reposition_Analytic(const vrSet* frags);  // sdg_repo.cpp
    vrRect2D Reposition_Analytic(const vrSet& frags, double colHeight, double bl);  // sdg_repo.cpp

    // ---- Members ----

    bool mf_allocated = false;
    int m_nAtoms = 0;
    int m_nBonds = 0;
    int m_nRings = 0;
    vrMolecule* m_mol;
    vrAdj* m_adj = nullptr;
    vrAlf* m_alf = nullptr;
    vrVal* m_val = nullptr;
    vrPercep* m_percep = nullptr;
    vrAromaticityInfo* m_arom = nullptr;
    vrRingInfo* m_ringInfo = nullptr;
    vrStereo* m_stereo = nullptr;
    unsigned m_mode = 0;
    double m_bndLen_W = 0.0;
    double m_bndLen_F = 0.0;
    bool mf_ignoreCoords = false;
    bool mf_deNovo_F = false;
    bool mf_ignoreStereoCoords_F = false;
    qkTimeout_Base* m_timeout = nullptr;
    bool mf_ownsTimeout = false;
    std::unique_ptr<qkTimeout> m_ownTimeout;  // the limit behind m_timeout when the state made it
    std::unique_ptr<vrMolecule> m_molOrig;  // null when the mode never restores
    vrSet m_fragsToClean;
    vrSet m_atomsToPlace_W;
    vrSet m_bondsToPlace_W;
    vrSet m_asFrozenOrig_W;
    std::vector<int> m_atomsOfFrags_W;
    vrSet m_asLinearAsDrawn_W;
    vrSet m_asLinearAtoms;
    vrSet m_asSulfones;
    std::vector<int> m_bondRBlock;
    // Ring block of each atom as the overlap potential asks for it (-2: not asked yet); the
    // ring perception does not change during a run.
    mutable std::vector<int> m_atomRBlockMemo;
    // Slots of the bond potential's two contact registers, kept between calls so that a call
    // allocates nothing.
    mutable std::vector<std::uint64_t> m_nearContactSlots;
    mutable std::vector<std::uint64_t> m_farContactSlots;
    // The bond potential's second set read once per call (bond, ring block, ends and box), in a
    // list kept between calls.
    struct BondPotentialOther {
        int id;
        int block;
        int u;
        int v;
        double minX, maxX, minY, maxY;
    };
    mutable std::vector<BondPotentialOther> m_bondPotentialOthers;
    // The bond potential's rings of a placed fragment (centre, and whether each set holds them)
    // and their blocks' spiro groups, kept between calls.
    struct RingTaking {
        int ring;
        vrPoint2D centre;
        bool in1;
        bool in2;
    };
    mutable std::vector<RingTaking> m_ringTakings;
    mutable std::vector<int> m_blockGroups;
    mutable std::vector<double> m_bondLengthScratch;  // the median bond length's list
    mutable std::vector<OverlapPacket> m_overlapList;  // TreatableOverlap's contacts, kept between calls
    // The seed's neighbours in placing order and their steps, for the assembly step in hand.
    std::vector<int> m_seedOrder;
    std::vector<double> m_seedSteps;
    // What the overlap repair reads of the shortest path between two atoms (atom count, second
    // and next-to-last atom), by ordered pair: the bonds stay the same for a whole run, and the
    // same contacts come up pass after pass.
    struct PathEnds {
        size_t size = 0;
        int second = -1;
        int beforeLast = -1;
    };
    mutable std::map<std::uint64_t, PathEnds> m_pathEnds;
    std::vector<vrStereoCodeNG> m_atomStereoNG_W;
    std::vector<vrStereoCodeNG> m_bondStereoNG_W;
    vrSet m_bsSquigglyAdjacentToDb;
    vrSet m_bsLargeRingsToLoseStereo;
    vrSet m_asPerspectiveStereo_W;
    std::vector<int> m_atomsByPriority;
    std::vector<int> m_atomPriority;
    std::vector<int64_t> m_priorityKeys;  // AssignAtomPriorities' values and candidacy, in list order
    std::vector<char> m_priorityCandidates;
    std::vector<int64_t> m_prioritySettled;  // the values each position ends with
    sdgNeighbourOrders m_ccwOrder;  // empty for atoms outside the fragments to clean
    mutable std::vector<double> m_preexistingAngle;  // NaN: not yet taken from m_preexistingXY
    std::vector<vrPoint2D> m_preexistingXY;
    std::vector<int> m_zigZagNeighbor;
    vrSet m_bsRingTransDB_W;
    vrSet m_bsRingCisDB_W;
    vrSet m_bsDbOffsetSame_W;
    vrSet m_bsDbOffsetOpposite_W;
    std::map<int, vrSet> m_metalFusions;
    vrSet m_bsMetalFusion;
    double m_chainAngle = 0.0;
    std::unique_ptr<sdgChainMgr> m_pChainMgr;
    std::vector<vrSector> m_cfs;
    std::vector<vrSector> m_cfsV;
    std::vector<bool> m_cfsDefined;
    std::vector<bool> m_cfsVDefined;
    sdgSeedQueue m_placeQueue;
    std::vector<vrPoint2D> m_vxy;
    vrSet m_asFrag_F;
    vrSet m_bsFrag_F;
    int m_primaryRBlock = -1;
    vrSet m_rsPrimaryRBlock;
    vrSet m_asPrimaryRBlock;
    bool mf_primaryBlockAligned = false;
    int m_iLastChain = -1;
    vrSet m_asMovedByOverlapFix_W;
    vrSet m_atomsToPlace_F;
    vrSet m_bondsToPlace_F;
    vrSet m_asFrozen_F;
    vrSet m_bsFrozen_F;
    vrSet m_asFringe_F;
    vrSet m_asAlreadyPlaced_F;
    vrSet m_bsAlreadyPlaced_F;
    bool m_isRooted_F = false;
    bool m_isFloating_F = false;
    int m_aSeedAtom = -1;
    bool mf_repairBailedOut = false;  // the assembly stopped its per-step overlap repair for time
    vrPoint2D m_seedXY;
    bool mf_firstAtomOfPass = false;
    int m_iFrag = -1;
    vrSet m_asPlacedThisPass;
    sdgBondGrid m_placedBondGrid;  // see PlacedBondNear
    GlobOrganizer m_globs;
    CSpiroList m_spiros;
    vrSet m_rsToDesign_F;
    vrSet m_rsUnassigned;
    vrSet m_rsDesigned_F;
    vrSet m_asDesignedRDU;
    std::map<int, vrSet> m_ringNeighbors;
    std::vector<bool> m_largestBridgedRing;
    int m_rduRBlock = -1;
    std::vector<RING_STRATEGY> m_rdus;
    vrSet m_rsAssigned;
    vrSet m_rsAssignedInSystem;
    vrSet m_asUnassigned;
    vrSet m_bsUnassigned;
    bool mf_unassignedStale = false;  // a step was assigned since they were gathered
    vrSet m_rsOutsideCore;
    vrSet m_rsSystemToDesign;
    vrSet m_rsTough;
    int m_aTop = -1;
    int m_aBottom = -1;
    int m_aLeft = -1;
    int m_aRight = -1;
    bool mf_polygonsOnly = false;
    // Set while the overlap repair only looks for contacts: the potentials' sums and counts are
    // not read then, so terms that add to the sum alone are passed over.
    mutable bool mf_contactsOnly = false;
};
