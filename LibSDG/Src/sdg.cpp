// The entry point with its retries and error records, mode escalation, the driver of one run and
// of one fragment, the layout state's construction and arrays, and the spiro bookkeeping.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "sdgCleanUp.h"
#include "sdgPMM.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrGeometry.h"
#include "vrKekule.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

uint16_t SDG::s_dbgFlags = 0;
int SDG::s_relaxMovesChecked = 0;
int SDG::s_relaxBoundsShort = 0;
int SDG::s_relaxSweepsChecked = 0;
int SDG::s_relaxSweepsDiffering = 0;

namespace {

char TF(bool b) { return b ? 'T' : 'F'; }

// The atoms (or bonds) of the set whose slots hold an object: an empty slot is skipped by the
// connection table and must not be laid out. The set is usually the whole molecule, walked by
// counting; dropping the member at hand changes none of the members still to come. The set is
// thinned in place: the state's own sets need no copy.
void KeepExistingAtoms(const vrMolecule& mol, vrSet& s)
{
    const int na = mol.GetNA();
    s.ForEachMember([&](int a) {
        if (a >= na || !mol.GetAtom(a))
            s.SetMem(a, false);
    });
}

void KeepExistingBonds(const vrMolecule& mol, vrSet& s)
{
    const int nb = mol.GetNB();
    s.ForEachMember([&](int b) {
        if (b >= nb || !mol.GetBond(b))
            s.SetMem(b, false);
    });
}

vrSet Sized(vrSet s, int size)
{
    s.Resize(size);
    return s;
}

// The state's working lists, kept between runs on the thread: a run takes them empty and hands
// them back with their room, so that a small molecule's run does not allocate each of them
// afresh. Runs nest (the repositioning lays out a copy inside its run), one store per level.
#define SDG_RECYCLED_LISTS(X)                                                                                          \
    X(m_atomsOfFrags_W)                                                                                                \
    X(m_bondRBlock)                                                                                                    \
    X(m_atomRBlockMemo)                                                                                                \
    X(m_nearContactSlots)                                                                                              \
    X(m_farContactSlots)                                                                                               \
    X(m_bondPotentialOthers)                                                                                           \
    X(m_ringTakings)                                                                                                   \
    X(m_blockGroups)                                                                                                   \
    X(m_bondLengthScratch)                                                                                             \
    X(m_overlapList)                                                                                                   \
    X(m_seedOrder)                                                                                                     \
    X(m_seedSteps)                                                                                                     \
    X(m_atomStereoNG_W)                                                                                                \
    X(m_bondStereoNG_W)                                                                                                \
    X(m_atomsByPriority)                                                                                               \
    X(m_atomPriority)                                                                                                  \
    X(m_priorityKeys)                                                                                                  \
    X(m_priorityCandidates)                                                                                            \
    X(m_prioritySettled)                                                                                               \
    X(m_ccwOrder)                                                                                                      \
    X(m_preexistingAngle)                                                                                              \
    X(m_preexistingXY)                                                                                                 \
    X(m_zigZagNeighbor)                                                                                                \
    X(m_cfs)                                                                                                           \
    X(m_cfsV)                                                                                                          \
    X(m_cfsDefined)                                                                                                    \
    X(m_cfsVDefined)                                                                                                   \
    X(m_placeQueue)                                                                                                    \
    X(m_vxy)                                                                                                           \
    X(m_largestBridgedRing)                                                                                            \
    X(m_rdus)

struct SpareLists {
#define SDG_DECLARE_SPARE(m) decltype(SDG::m) m;
    SDG_RECYCLED_LISTS(SDG_DECLARE_SPARE)
#undef SDG_DECLARE_SPARE
    std::vector<GlobPacket> globPackets;
    std::vector<SpiroPacket> spiroPackets;
};

constexpr int kSpareLevels = 3;
thread_local SpareLists t_spares[kSpareLevels];
thread_local int t_runDepth = 0;

}  // namespace

void SDG::TakeSpareLists()
{
    if (t_runDepth >= kSpareLevels)
        return;
    SpareLists& spare = t_spares[t_runDepth];
#define SDG_TAKE_SPARE(m)                                                                                              \
    std::swap(m, spare.m);                                                                                             \
    m.clear();
    SDG_RECYCLED_LISTS(SDG_TAKE_SPARE)
#undef SDG_TAKE_SPARE
    std::swap(m_globs.m_packets, spare.globPackets);
    m_globs.m_packets.clear();
    std::swap(m_spiros.m_packets, spare.spiroPackets);
    m_spiros.m_packets.clear();
}

void SDG::GiveBackSpareLists()
{
    if (t_runDepth >= kSpareLevels)
        return;
    SpareLists& spare = t_spares[t_runDepth];
#define SDG_GIVE_SPARE(m)                                                                                              \
    m.clear();                                                                                                         \
    std::swap(m, spare.m);
    SDG_RECYCLED_LISTS(SDG_GIVE_SPARE)
#undef SDG_GIVE_SPARE
    m_globs.m_packets.clear();
    std::swap(m_globs.m_packets, spare.globPackets);
    m_spiros.m_packets.clear();
    std::swap(m_spiros.m_packets, spare.spiroPackets);
}

namespace {

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry point

bool SDG_CleanUp(vrMolecule* mol, unsigned mode, const vrSet* atoms, const vrSet* bonds, double bondLength,
                 SdgStyles* styles, qkTimeout_Base* timeout, sdgException* err)
{
    if (!mol)
        return false;
    // Judged by the debug word the previous run left: the driver sets it for this mode later.
    if (SDG::TraceOn()) {
        vrOut << "SDG_CleanUp:\n";
        mol->Dump(8, 5);
    }
    // The record is made only for a failure: its message costs an allocation.
    std::optional<sdgException> record;
    unsigned current = mode;
    try {
        for (;;) {
            if (SDG::CleanUp(mol, current, atoms, bonds, bondLength, styles, timeout, nullptr)) {
                mol->OnChangeCoords();
                return true;
            }
            if (!(current & kMakeADifference))
                return false;
            if (!SDG::AugmentMode(current, *mol->GetRingInfo(0), nullptr, nullptr))
                return false;
        }
    } catch (const sdgException& e) {
        record.emplace(e);
    } catch (const qkTimer::Timeout&) {
        record.emplace(sdgException::kTookTooLong, "");
    } catch (const std::exception& e) {
        record.emplace(sdgException::kOtherError, e.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        record.emplace(sdgException::kOtherError, "");
    }
    if (!record || record->type == sdgException::kNoError)
        return false;
    if (err)
        *err = *record;
    if (current & kTraceDump)
        vrOut << "Exception: " << record->what() << "\n";
    return false;
}

bool SDG::AugmentMode(unsigned& mode, const vrRingInfo& rings, const vrSet* atoms, sdgChainMgr* chains)
{
    if ((!atoms && rings.RingAtoms().IsEmpty()) || (atoms && !atoms->Intersects(rings.RingAtoms())))
        mode |= kSimpleRings | kComplexRings;
    if (chains && chains->mas_chainCoreAtoms.IsEmpty())
        mode &= ~kPreserveChainStyle;

    // Each row clears its trigger bits and sets its required ones; the first row that has
    // anything to do applies.
    struct Step {
        unsigned trigger;
        unsigned required;
    };
    static constexpr Step kSteps[] = {
        {0, kSimpleRings | kComplexRings | kVertCarbonyl},  // redesign rings, vertical carbonyls
        {0, kPerspectiveRings},  // perspective rings too
        {0, kRing_Dynamic},  // ring dynamics
        {kPreserveZigZags | kPreserveChainStyle, kBigRotationsOK},  // give up chain shapes
        {0, kIgnoreCoordinates},  // start from scratch
    };
    for (const Step& step : kSteps) {
        if (!(mode & step.trigger) && (mode & step.required) == step.required)
            continue;
        mode = (mode & ~step.trigger) | step.required;
        if (TraceOn())
            vrOut.Format("AugmentMode: New mode is %d (%s)\n", static_cast<int>(mode), SDG_ModeToText(mode).c_str());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Driver

bool SDG::CleanUp(vrMolecule* mol, unsigned mode, const vrSet* atoms, const vrSet* bonds, double bondLength,
                  SdgStyles* styles, qkTimeout_Base* timeout, const vrSet* repoFrags)
{
    if (mol->IsEmpty() || (s_dbgFlags & kDbgRefuse))
        return false;
    // A coordinate that is not a number would reach sorts and medians; refuse before anything
    // changes.
    const int na = mol->GetNA();
    for (int a = 0; a < na; ++a) {
        const vrAtom* atom = mol->GetAtom(a);
        if (atom &&
            !(std::isfinite(atom->GetPos().x) && std::isfinite(atom->GetPos().y) && std::isfinite(atom->GetPos().z)))
            throw sdgException(sdgException::kOtherError, "Non-finite coordinates");
    }

    s_dbgFlags &= static_cast<uint16_t>(~kDbgTrace);
    if (mode & kTraceDump)
        s_dbgFlags |= kDbgTraceDump;
    else
        s_dbgFlags &= static_cast<uint16_t>(~kDbgTraceDump);
    if (mode & kTraceDump) {
        const unsigned plain = mode & ~kTraceDump;
        vrOut.Format("Given mode = 0x%X; deNovo=%c; cleanup=%c; tidy=%c; redraw=%c; autoTest=%c; stdBndLen = %7.3lf\n",
                     mode, TF(plain == kDeNovo), TF(plain == kCleanup), TF(plain == kTidy), TF(plain == kRedraw),
                     TF(plain == kAutoTesting), bondLength);
    }
    if (TraceOn()) {
        vrOut << "mode = " << SDG_ModeToText(mode) << "\n";
        vrOut << "cfragA = ";
        if (atoms)
            atoms->Dump();
        else
            vrOut << "<null>\n";
        vrOut << "cfragB = ";
        if (bonds)
            bonds->Dump();
        else
            vrOut << "<null>\n";
    }

    // Viability first: a change of bond form needs the connection table, and a molecule that
    // has none is refused without an error either way.
    if (!mol->IsStructureViable(vrMoleculeOrReaction::kViableTolerateUndefined, nullptr))
        return false;
    if (styles && styles->bondForm == 1) {
        bool changed = false;
        vrKekulize(*mol, nullptr, &changed);
        if (changed)
            mol->OnChangeBonding();
    } else if (styles && styles->bondForm == 2) {
        qkTimeout limit(1000, false);
        vrDekekInfo info(*mol, 12, &limit, false);
        vrDekekulize(info);
    }

    try {
        mol->GetStereo();
    } catch (const vrErr2& e) {
        throw sdgException(sdgException::kOtherError, e.what());
    }
    if (TraceOn()) {
        vrOut << "Starting molecule is:\n";
        mol->Dump(8, 5);
    }

    AddCompositeRings(*mol->GetRingInfo(0));

    const unsigned given = (mode & kIgnoreCoordinatesIncludingStereo) ? (mode | kIgnoreCoordinates) : mode;
    SDG sdg(*mol, given, atoms, bonds, bondLength, timeout);
    if (TraceOn() && sdg.m_mode != given)
        vrOut.Format("Incoming mode was modified to: 0x%X\n\t   %s\n\n", sdg.m_mode,
                     SDG_ModeToText(sdg.m_mode).c_str());

    sdg.ReadAuxData(styles);
    sdg.FindMetalFusions();
    sdg.CheckIncomingStereochemistry();
    sdg.Initialize();
    for (int frag = sdg.m_fragsToClean.NextMem(-1); frag >= 0; frag = sdg.m_fragsToClean.NextMem(frag))
        sdg.CleanFragmentDeluxe(frag);
    sdg.SetDoubleBondOffsetting(styles);
    if (!(mode & kSdgNoRepositioning))
        sdg.Reposition(repoFrags);

    mol->OnChangeCoords();
    sdg.m_stereo = nullptr;  // dropped with the coordinates; the check perceives afresh
    const bool result = sdg.VerifyStereochemistry();

    if (TraceOn()) {
        mol->GetStereo();
        vrOut << "Ending molecule is:\n";
        mol->Dump();
        if (sdg.TimeLimitExceeded()) {
            const int elapsed = qkTimer::ClockSpan(qkTimer::ClockNow(), sdg.m_timeout->GetTimer()->GetStart());
            vrOut << "Timer expired (" << elapsed << "ms)\n";
        }
    }
    return result;
}

void SDG::AddCompositeRings(vrRingInfo& rings)
{
    if (rings.BridgeheadAtoms().IsEmpty())
        return;
    for (int block = 0; block < rings.GetNumRBlocks(); ++block)
        if (rings.GetRBlocksRings(block, vrRingInfo::kAllRings).Count() > 100)
            return;
    if (rings.GetNecklaceRings().IsEmpty()) {
        rings.GenerateCompositeRings(2, nullptr, 0, false);
        return;
    }
    int limit = 2;
    for (const vrRingInfo::Necklace& necklace : rings.GetNecklaces())
        limit = std::max(limit, necklace.beadGroups.Count() + 1);
    bool stopped = false;
    rings.GenerateCompositeRings(limit, &stopped, 1000, false);
    if (stopped)
        rings.GenerateCompositeRings(2, nullptr, 0, true);
}

void SDG::CleanFragmentDeluxe(int frag)
{
    const unsigned keptMode = m_mode;
    m_iFrag = frag;
    m_asFrag_F = m_adj->GetAtomsInFrag(frag);
    m_bsFrag_F = m_adj->GetBondsInFrag(frag);
    const int block = FindPrimaryRingBlock();

    std::vector<vrPoint2D> saved;
    if (m_mode & kMakeADifference)
        SaveCoordinates(m_asFrag_F, saved);

    // Rings crowded from the outset are redesigned at once rather than after a wasted attempt.
    if ((m_mode & kMakeADifference) && !(m_mode & (kSimpleRings | kComplexRings)) && m_nAtoms < 500) {
        const vrSet ringAtoms = m_ringInfo->RingAtoms() & m_asFrag_F & m_atomsToPlace_W;
        if (!ringAtoms.IsEmpty()) {
            const vrSet joining = m_adj->JoiningBonds(ringAtoms);
            m_bndLen_F = m_mol->GetAvgBondLength(&joining, k2Dimensions);
            int overlaps = 0;
            const double density = Red_Potent(ringAtoms, ringAtoms, overlaps, 0.5, nullptr) / ringAtoms.Count();
            if (density > 10) {
                m_mode |= kSimpleRings | kComplexRings;
                if (TraceOn())
                    vrOut.Format("Augmenting mode to redesign (simple + complex) rings due to high congestion at "
                                 "outset (congest density = %6.3lf)\n",
                                 density);
            }
        }
    }

    // Only a run that must make a difference compares the drawing with the saved one.
    const double tol = (m_mode & kMakeADifference) ? 0.03 * m_mol->GetAvgBondLength(&m_bsFrag_F, k2Dimensions) : 0.0;
    const vrSet keptBonds = m_bondsToPlace_W;
    for (;;) {
        if (TimeLimitExceeded())
            break;
        m_primaryRBlock = block;
        m_asPrimaryRBlock = block >= 0 ? m_ringInfo->GetRBlocksAtoms(block) : vrSet(m_nAtoms);
        mf_primaryBlockAligned = false;
        m_iLastChain = -1;
        AdjustRingBondsToRedraw();
        CleanFragment();
        if (!(m_mode & kMakeADifference) || !CoordinatesEqualTo(m_asFrag_F, saved, tol, true))
            break;
        const unsigned old = m_mode;
        if (!AugmentMode(m_mode, *m_ringInfo, &m_asFrag_F, m_pChainMgr.get())) {
            if (TraceOn())
                vrOut << "\n(No stronger mode available to AugmentMode)\n";
            break;
        }
        if (TraceOn())
            vrOut << "\n\n\n---------\nAugmenting Mode  Old: " << SDG_ModeToText(old)
                  << "\n                 New: " << SDG_ModeToText(m_mode) << "\n---------\n\n";
        RestoreCoordinates(m_asFrag_F, saved);
        m_bondsToPlace_W = keptBonds;
        mf_ignoreCoords = (m_mode & kIgnoreCoordinates) != 0;
    }
    // Escalations belong to this fragment alone, the flag that follows the mode included.
    m_mode = keptMode;
    mf_ignoreCoords = (m_mode & kIgnoreCoordinates) != 0;
}

void SDG::CleanFragment()
{
    if (TraceOn())
        vrOut.Format("\nWorking on fragment #%d\n", m_iFrag);
    m_asAlreadyPlaced_F.EmptyAndResize(m_nAtoms);
    m_bsAlreadyPlaced_F.EmptyAndResize(m_nBonds);
    m_globs.Free();
    m_spiros.Free();
    m_bondsToPlace_F = m_bondsToPlace_W & m_bsFrag_F;

    // Both flags are settled when the mode ignores the coordinates and the drawn stereo: the
    // drawing need not be measured.
    const bool settled = mf_ignoreCoords && (m_mode & kIgnoreCoordinatesIncludingStereo);
    const bool coords = !settled && AreThereCoordinates(&m_asFrag_F, nullptr);
    mf_deNovo_F = mf_ignoreCoords || !coords;
    mf_ignoreStereoCoords_F = !coords || (m_mode & kIgnoreCoordinatesIncludingStereo);
    m_asFrozen_F.EmptyAndResize(m_nAtoms);
    m_bsFrozen_F.EmptyAndResize(m_nBonds);
    m_asFringe_F.EmptyAndResize(m_nAtoms);

    if (mf_ignoreStereoCoords_F &&
        std::none_of(m_bondStereoNG_W.begin(), m_bondStereoNG_W.end(), [](int c) { return c == 1 || c == 2; })) {
        m_bsRingTransDB_W -= m_bsFrag_F;
        m_bsRingCisDB_W -= m_bsFrag_F;
    }
    for (int a = m_asFrag_F.NextMem(-1); a >= 0; a = m_asFrag_F.NextMem(a)) {
        m_cfsDefined[static_cast<size_t>(a)] = false;
        m_cfsVDefined[static_cast<size_t>(a)] = false;
    }

    m_atomsToPlace_F = m_alf->Alpha_BA(m_bondsToPlace_F) - m_asFrozenOrig_W;
    if (m_atomsToPlace_F.IsEmpty())
        return;

    // Ring systems drawn in perspective keep their drawing unless they are to be redesigned.
    if (!(m_mode & kPerspectiveRings) && !m_asPerspectiveStereo_W.IsEmpty()) {
        vrSet kept = m_asPerspectiveStereo_W;
        const vrSet sssr = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
        for (bool grew = true; grew;) {
            grew = false;
            for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
                const vrSet& ringAtoms = m_ringInfo->GetRing(r).atoms;
                if (ringAtoms.Intersects(kept) && !kept.Contains(ringAtoms)) {
                    kept += ringAtoms;
                    grew = true;
                }
            }
        }
        const vrSet keptBonds = m_alf->Alpha_AB(kept);
        m_asFrozen_F += kept;
        m_bsFrozen_F += keptBonds;
        m_atomsToPlace_F -= kept;
        m_bondsToPlace_F -= keptBonds;
        if (TraceOn()) {
            m_asFrozen_F.Dump("Preliminary m_asFrozen_F", 12);
            m_bsFrozen_F.Dump("Preliminary m_bsFrozen_F", 12);
        }
    }

    m_pChainMgr->Analyze();
    if (TraceOn())
        m_pChainMgr->Dump();
    AssignAtomPriorities();
    RA_AssignRingStrategies();

    m_asFrozen_F = m_asFrag_F - m_atomsToPlace_F;
    m_bsFrozen_F = m_bsFrag_F - m_bondsToPlace_F;
    m_asFringe_F = m_alf->Alpha_BA(m_bsFrozen_F) & m_atomsToPlace_F;

    m_bndLen_F = m_bndLen_W;
    if (m_bndLen_F < 0.001) {
        m_bndLen_F = m_mol->MedianBondLength(m_bsFrozen_F.IsEmpty() ? &m_bondsToPlace_F : &m_bsFrozen_F, k3Dimensions);
        if (m_bndLen_F < 0.001) {
            if (TraceOn())
                vrOut << "Warning: No bond length supplied.\n";
            m_bndLen_F = 10.0;
        }
    }

    if (m_asFrozen_F.IsEmpty()) {
        m_isRooted_F = m_asFrozenOrig_W.Intersects(m_asFrag_F) || !m_bsFrozen_F.IsEmpty();
        m_isFloating_F = !m_isRooted_F && mf_deNovo_F;
    } else {
        m_isRooted_F = true;
        m_isFloating_F = false;
    }

    if (TraceOn()) {
        m_atomsToPlace_F.Dump("m_atomsToPlace_F (final)", 12);
        m_bondsToPlace_F.Dump("m_bondsToPlace_F (final)", 12);
        m_asFrozen_F.Dump("m_asFrozen_F (final for this frag)", 12);
        m_bsFrozen_F.Dump("m_bsFrozen_F (final for this frag)", 12);
        m_asFringe_F.Dump("m_asFringe_F (final for this frag)", 12);
        if (m_isRooted_F && m_asFrozen_F.IsEmpty())
            m_asFrozenOrig_W.Dump("m_asFrozenOrig_W", 12);
        vrOut.Format("m_bndLen_F = %6.2lf;  m_isRooted_F = %c;  m_isFloating_F = %c\n", m_bndLen_F, TF(m_isRooted_F),
                     TF(m_isFloating_F));
    }

    PMM pmm(this);
    RD_DesignRings();

    // The pieces that keep their drawing become globs of their own. A ring atom where two kept
    // bonds meet joins its piece even when it is itself to be placed.
    vrSet kept = m_bsFrozen_F - m_globs.m_bsGlobBonds;
    vrSet passable = m_asFrozen_F;
    const vrSet keptAtoms = m_alf->Alpha_BA(kept);
    for (int a = keptAtoms.NextMem(-1); a >= 0; a = keptAtoms.NextMem(a))
        if (m_ringInfo->RingAtoms().IsMem(a) && m_alf->BondsOfAtoms()[a].IntersectionSize(kept) >= 2)
            passable.SetMem(a);
    const vrSet closedAtoms = ~Sized(passable, m_nAtoms);
    while (!kept.IsEmpty()) {
        const int first = kept.NextMem(-1);
        vrSet piece = m_adj->Path_BB(first, closedAtoms, ~Sized(kept, m_nBonds));
        piece.SetMem(first);
        const vrSet pieceAtoms = m_alf->Alpha_BA(piece);
        CopyRealToLocalCoordinates(pieceAtoms);
        DefaultFrozenCFS(pieceAtoms, piece, -1);
        m_globs.Store(pieceAtoms, piece, false);
        kept -= piece;
    }

    if (TraceOn()) {
        m_globs.Dump();
        if (!m_ringInfo->SpiroAtoms().IsEmpty())
            m_spiros.Dump();
    }

    Assemble();
    if (!(s_dbgFlags & kDbgNoOverlapFix) && m_timeout->FractionConsumed() < 0.9) {
        SpreadMetalLigands();
        Fix_Overlap(-1, -1, m_asFrag_F, vrSet(m_nAtoms), false);
        if (!RelaxStretchedBonds())
            SpreadCrowdedAtoms();
    }

    pmm.RestoreRotation();
    FrgSubstitutentsTowardsBottom(m_atomsToPlace_F);
    FrgAcidsTowardsRight(m_atomsToPlace_F);

    // With no bond placed (every ring kept as drawn) there is nothing to measure: the core's
    // median of an empty set is the mean atom separation, which would shrink the drawing.
    if (!m_bsFrag_F.IsEmpty() && !m_bondsToPlace_F.IsEmpty()) {
        // Placed atoms still carry the depth they came with: measure the new bonds in the plane.
        const double median = m_mol->MedianBondLength(&m_bondsToPlace_F, k2Dimensions, m_bondLengthScratch);
        if (median > 0 && std::fabs(m_bndLen_F / median - 1.0) > 0.01)
            m_mol->Scale(m_bndLen_F / median, &m_asFrag_F);
    }

    pmm.Recenter();
    if (m_mol->HasZCoordinates())
        for (int a = m_asFrag_F.NextMem(-1); a >= 0; a = m_asFrag_F.NextMem(a))
            m_mol->GetAtom(a)->GetPos().z = 0.0;
    ApplySp3Stereochemistry();
}

// ---------------------------------------------------------------------------------------------
// The layout state

// The whole molecule's atom and bond sets start empty at their size, with no default set to resize;
// the others start at the default size, given here so that each is made inline rather than on the
// checked path of the unsized constructor.
SDG::SDG(vrMolecule& mol, unsigned mode, const vrSet* atoms, const vrSet* bonds, double bondLength,
         qkTimeout_Base* timeout)
    : m_mol(&mol)
    , m_fragsToClean(vrSet::m_defaultSize)
    , m_atomsToPlace_W(vrSet::m_defaultSize)
    , m_bondsToPlace_W(vrSet::m_defaultSize)
    , m_asFrozenOrig_W(mol.GetNA())
    , m_asLinearAsDrawn_W(mol.GetNA())
    , m_asLinearAtoms(mol.GetNA())
    , m_asSulfones(vrSet::m_defaultSize)
    , m_bsSquigglyAdjacentToDb(vrSet::m_defaultSize)
    , m_bsLargeRingsToLoseStereo(vrSet::m_defaultSize)
    , m_asPerspectiveStereo_W(mol.GetNA())
    , m_bsRingTransDB_W(mol.GetNB())
    , m_bsRingCisDB_W(mol.GetNB())
    , m_bsDbOffsetSame_W(mol.GetNB())
    , m_bsDbOffsetOpposite_W(mol.GetNB())
    , m_bsMetalFusion(vrSet::m_defaultSize)
    , m_asFrag_F(vrSet::m_defaultSize)
    , m_bsFrag_F(vrSet::m_defaultSize)
    , m_rsPrimaryRBlock(vrSet::m_defaultSize)
    , m_asPrimaryRBlock(vrSet::m_defaultSize)
    , m_asMovedByOverlapFix_W(mol.GetNA())
    , m_atomsToPlace_F(vrSet::m_defaultSize)
    , m_bondsToPlace_F(vrSet::m_defaultSize)
    , m_asFrozen_F(vrSet::m_defaultSize)
    , m_bsFrozen_F(vrSet::m_defaultSize)
    , m_asFringe_F(vrSet::m_defaultSize)
    , m_asAlreadyPlaced_F(mol.GetNA())
    , m_bsAlreadyPlaced_F(mol.GetNB())
    , m_asPlacedThisPass(vrSet::m_defaultSize)
    , m_rsToDesign_F(vrSet::m_defaultSize)
    , m_rsUnassigned(vrSet::m_defaultSize)
    , m_rsDesigned_F(vrSet::m_defaultSize)
    , m_asDesignedRDU(mol.GetNA())
    , m_rsAssigned(vrSet::m_defaultSize)
    , m_rsAssignedInSystem(vrSet::m_defaultSize)
    , m_asUnassigned(vrSet::m_defaultSize)
    , m_bsUnassigned(vrSet::m_defaultSize)
    , m_rsOutsideCore(vrSet::m_defaultSize)
    , m_rsSystemToDesign(vrSet::m_defaultSize)
    , m_rsTough(vrSet::m_defaultSize)
{
    TakeSpareLists();
    m_nAtoms = mol.GetNA();
    m_nBonds = mol.GetNB();
    m_adj = mol.GetAdjInfo();
    m_alf = mol.GetAlphaSets();
    m_val = mol.GetValenceInfo();
    m_percep = mol.GetPD();
    m_arom = mol.GetAromaticityInfo();
    m_ringInfo = mol.GetRingInfo(0);
    m_stereo = mol.GetStereo();
    m_nRings = m_ringInfo->GetNumRings();
    m_mode = mode;
    // A length that is not a number asks, like 0, for the drawing's own.
    m_bndLen_W = m_bndLen_F = std::isfinite(bondLength) ? std::fabs(bondLength) : 0.0;

    if (!timeout) {
        m_ownTimeout = std::make_unique<qkTimeout>((s_dbgFlags & kDbgTrace) ? 0 : 5000, true);
        m_timeout = m_ownTimeout.get();
        mf_ownsTimeout = true;
    } else {
        m_timeout = timeout;
    }

    const int na = m_nAtoms;
    const int nb = m_nBonds;
    const int nr = m_nRings;
    // The sets are sized in place: a temporary set assigned to each cost a copy apiece.
    m_fragsToClean.EmptyAndResize(m_adj->GetFragInfo()->GetNumFrags());
    m_bondRBlock.assign(static_cast<size_t>(nb), -1);
    m_rsToDesign_F.EmptyAndResize(nr);
    m_rsUnassigned.EmptyAndResize(nr);
    m_largestBridgedRing.assign(static_cast<size_t>(nr), false);
    m_rsAssigned.EmptyAndResize(nr);
    m_rsAssignedInSystem.EmptyAndResize(nr);
    m_rsTough.EmptyAndResize(nr);
    m_globs.m_sdg = this;
    m_spiros.m_sdg = this;

    // What to place: an atom set alone (or with an empty bond set) places the bonds among its
    // atoms, a bond set alone the atoms of its bonds.
    if (atoms && (!bonds || bonds->IsEmpty())) {
        m_atomsToPlace_W = *atoms;
        m_bondsToPlace_W = m_adj->JoiningBonds(*atoms);
    } else if (!atoms && bonds) {
        m_bondsToPlace_W = *bonds;
        m_atomsToPlace_W = m_alf->Alpha_BA(*bonds);
    } else if (atoms && bonds) {
        m_atomsToPlace_W = *atoms;
        m_bondsToPlace_W = *bonds;
    } else {
        m_atomsToPlace_W.EmptyAndResize(na);
        m_atomsToPlace_W.Fill();
        m_bondsToPlace_W.EmptyAndResize(nb);
        m_bondsToPlace_W.Fill();
    }
    m_atomsToPlace_W.Resize(na);
    KeepExistingAtoms(mol, m_atomsToPlace_W);
    m_bondsToPlace_W.Resize(nb);
    KeepExistingBonds(mol, m_bondsToPlace_W);
    if (atoms)
        m_asFrozenOrig_W = ~Sized(*atoms, na);

    const bool coords = AreThereCoordinates(&m_atomsToPlace_W, &m_bondsToPlace_W);
    if (!coords)
        m_mode |= kReposition | kIgnoreCoordinatesIncludingStereo | kIgnoreCoordinates;
    if (m_mode & kCollapseToPoint)
        m_mode |= kIgnoreCoordinates;
    if (m_mode & kIgnoreCoordinatesIncludingStereo)
        m_mode |= kIgnoreCoordinates;
    // Depth asks for the rings to be redesigned, which a run ignoring the coordinates asks
    // below anyway: the molecule is searched for depth only when its coordinates count.
    if (!(m_mode & kIgnoreCoordinates) && mol.HasZCoordinates())
        m_mode |= kSimpleRings | kComplexRings;
    if (m_mode & kComplexRings)
        m_mode |= kSimpleRings;
    if (m_mode & kIgnoreCoordinates)
        m_mode = (m_mode & ~(kPreserveZigZags | kPreserveChainStyle)) | kIgnoreCoordinates | kSimpleRings |
            kComplexRings | kPerspectiveRings | kBigRotationsOK | kVertCarbonyl | kChangeRingCfs;
    if (m_mode & kIgnoreChains)
        m_mode &= ~kPreserveChainStyle;
    m_mode &= ~kAeF;

    mf_ignoreCoords = (m_mode & kIgnoreCoordinates) != 0;
    // The molecule as it came in is read only to put it back: by the final stereo check of a
    // mode that restores, or when no aromaticity can be built. A run that ignores the
    // coordinates or keeps a lost configuration never restores it, and copying every atom and
    // bond record costs a small molecule's run a few per cent.
    if (!(m_mode & (kKeepMolWithBadStereo | kIgnoreCoordinates)) || !vrServices::Aromaticity().IsInstalled())
        m_molOrig = std::make_unique<vrMolecule>(mol);
    if (m_mode & kCollapseToPoint)
        for (int a = m_atomsToPlace_W.NextMem(-1); a >= 0; a = m_atomsToPlace_W.NextMem(a)) {
            vrPoint3D& p = mol.GetAtom(a)->GetPos();
            p.x = 0.0;
            p.y = 0.0;
        }

    if (m_bndLen_W < 0.001 && m_bondsToPlace_W.Count() < na) {
        vrSet others = ~m_bondsToPlace_W;
        KeepExistingBonds(mol, others);
        m_bndLen_W = m_bndLen_F = mol.MedianBondLength(&others, k3Dimensions);
    }

    if (TraceOn()) {
        m_atomsToPlace_W.Dump("m_atomsToPlace_W (initial; all frags)", 12);
        m_bondsToPlace_W.Dump("m_bondsToPlace_W (initial; all frags)", 12);
        if (!coords)
            vrOut << "Truly lacks coordinates\n";
    }
    // Counted once the state stands: a constructor that throws leaves no destructor to undo it.
    ++t_runDepth;
}

SDG::~SDG()
{
    if (mf_allocated)
        Allocate(false);
    --t_runDepth;
    GiveBackSpareLists();
}

void SDG::Allocate(bool create)
{
    const size_t na = static_cast<size_t>(m_nAtoms);
    if (create) {
        m_ccwOrder.Reset(*m_adj, m_nAtoms);
        m_preexistingAngle.assign(static_cast<size_t>(m_nBonds), 0.0);
        // The median bond length lists at most every bond: room once, not a growth per run.
        m_bondLengthScratch.reserve(static_cast<size_t>(m_nBonds));
        m_zigZagNeighbor.assign(na, -1);
        m_vxy.assign(na, vrPoint2D());
        m_cfsDefined.assign(na, false);
        m_cfsVDefined.assign(na, false);
        m_cfs.assign(na, vrSector());
        m_cfsV.assign(na, vrSector());
        m_pChainMgr = std::make_unique<sdgChainMgr>(this);
        mf_allocated = true;
    } else if (mf_allocated) {
        m_ccwOrder.clear();
        m_preexistingAngle.clear();
        m_preexistingXY.clear();
        m_zigZagNeighbor.clear();
        m_vxy.clear();
        m_cfsDefined.clear();
        m_cfsVDefined.clear();
        m_cfs.clear();
        m_cfsV.clear();
        m_pChainMgr.reset();
        mf_allocated = false;
    }
}

bool SDG::AreThereCoordinates(const vrSet* atoms, const vrSet* bonds) const
{
    const bool noBonds = bonds ? bonds->IsEmpty() : m_nBonds == 0;
    if (noBonds) {
        const bool noAtoms = atoms ? atoms->IsEmpty() : m_nAtoms == 0;
        return !noAtoms && vrGetAverageAtomSeparation(*m_mol, atoms, k2Dimensions) > 0.01;
    }
    // The root mean square bond length in the plane, as the molecule's average gives it, summed
    // in place: the layout asks twice per run and needs no list of lengths.
    double sum = 0.0;
    int count = 0;
    const vrMolecule& mol = *m_mol;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    for (int j = 0; j < nb; ++j) {
        if (bonds && !bonds->IsMem(j))
            continue;
        const vrBond* bond = mol.GetBond(j);
        if (!bond)
            continue;
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        if (a1 < 0 || a2 < 0 || a1 >= na || a2 >= na)
            continue;
        const vrAtom* atom1 = mol.GetAtom(a1);
        const vrAtom* atom2 = mol.GetAtom(a2);
        if (!atom1 || !atom2)
            continue;
        // The squared length in the plane, as the core's bond distance computes it.
        const vrPoint3D& p = atom1->GetPos();
        const vrPoint3D& q = atom2->GetPos();
        const double dx = p.x - q.x;
        const double dy = p.y - q.y;
        sum += dx * dx + dy * dy;
        ++count;
    }
    return count > 0 && sum > 0.0 && std::sqrt(sum / static_cast<double>(count)) > 0.01;
}

// ---------------------------------------------------------------------------------------------
// Spiro centres and the glob store's housekeeping

void SDG::StashAnyVirtualSpiro(const vrSet& atoms, int glob, double scale)
{
    const vrSet spiros = m_ringInfo->SpiroAtoms() & atoms;
    for (int b = spiros.NextMem(-1); b >= 0; b = spiros.NextMem(b)) {
        const vrSet ringAtoms = m_ringInfo->GetAtoms(m_ringInfo->GetAtomsRings(b, vrRingInfo::kSSSR));
        if (atoms.Contains(ringAtoms))
            continue;  // all its rings are in this glob
        if ((m_alf->AtomsOfAtoms()[b] & atoms).Intersects(m_ringInfo->RingAtoms()))
            m_spiros.AddSpiro(b, glob, scale);
    }
}

void CSpiroList::AddSpiro(int atom, int glob, double scale)
{
    auto it =
        std::find_if(m_packets.begin(), m_packets.end(), [atom](const SpiroPacket& p) { return p.m_aCentral == atom; });
    if (it == m_packets.end()) {
        m_packets.emplace_back();
        m_packets.back().m_aCentral = atom;
        it = m_packets.end() - 1;
    }
    const size_t a = static_cast<size_t>(atom);
    const vrPoint2D& xy = m_sdg->m_vxy[a];
    it->m_globs.push_back(glob);
    it->m_globCfs.push_back(m_sdg->m_cfsV[a]);
    it->m_globXY.emplace_back(xy.x * scale, xy.y * scale);
}

void CSpiroList::DownloadSpiro(int atom, int glob)
{
    if (!m_sdg->m_ringInfo->SpiroAtoms().IsMem(atom))
        return;
    for (SpiroPacket& packet : m_packets) {
        if (packet.m_aCentral != atom)
            continue;
        const auto at = std::find(packet.m_globs.begin(), packet.m_globs.end(), glob);
        if (at != packet.m_globs.end())
            DownloadSpiro(static_cast<int>(at - packet.m_globs.begin()), &packet);
        return;
    }
}

void CSpiroList::DownloadSpiro(int index, SpiroPacket* packet)
{
    const size_t a = static_cast<size_t>(packet->m_aCentral);
    const size_t j = static_cast<size_t>(index);
    m_sdg->m_cfsV[a] = packet->m_globCfs[j];
    m_sdg->m_vxy[a] = packet->m_globXY[j];
    m_sdg->m_cfsVDefined[a] = true;
}

void CSpiroList::Dump() const
{
    const auto degrees = [](const vrAngle& angle) {
        return static_cast<int>(std::lround(angle.Value() * 180.0 / std::numbers::pi));
    };
    vrOut << " -------  Spiro summary  --------\n";
    for (size_t i = 0; i < m_packets.size(); ++i) {
        const SpiroPacket& p = m_packets[i];
        for (size_t j = 0; j < p.m_globs.size(); ++j)
            vrOut.Format(" Packet #%d, Central atom =%3d, glob =%3d:  CFS = (%3d..%3d)\n", static_cast<int>(i),
                         p.m_aCentral, p.m_globs[j], degrees(p.m_globCfs[j].Start()), degrees(p.m_globCfs[j].End()));
    }
}

void GlobOrganizer::Free()
{
    m_packets.clear();
    m_asGlobAtoms.clear();
    m_bsGlobBonds.clear();
}

#undef SDG_RECYCLED_LISTS
