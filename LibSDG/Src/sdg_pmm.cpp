// The orientation record of a fragment: a reference part recorded before the layout, so that the
// new drawing can be turned back to the old directions and moved back to the old place; the
// primary ring block, the ring system that leads the layout, and its standard orientation.

#include "sdgPMM.h"

#include "sdgChainMgr.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include "DeleteAndNull.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPmmTwoPi = 2.0 * std::numbers::pi;
constexpr double kPmmDegree = std::numbers::pi / 180.0;

vrPoint2D BoxCentre(const SDG& sdg, const vrSet& atoms)
{
    vrPoint2D lo;
    vrPoint2D hi;
    sdg.SmallestBoundingRect(lo, hi, atoms);
    return vrPoint2D((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0);
}

}  // namespace

SDG::PMM::PMM(SDG* sdg)
    : PMM_Ats(sdg->m_nAtoms)
    , PMM_Bds(sdg->m_nBonds)
    , m_sdg(sdg)
{
    SDG& s = *sdg;
    if ((s.mf_ignoreCoords && (s.m_mode & kTranslateToOrigin)) || (s_dbgFlags & kDbgNoFinalOrientation))
        return;

    bool chosen = false;
    if (s.m_isRooted_F) {
        // The largest kept piece, or the leftmost one of comparable size.
        vrSet candidates = s.m_asFrozen_F;
        for (int b = s.m_bsFrozen_F.NextMem(-1); b >= 0; b = s.m_bsFrozen_F.NextMem(b))
            if (s.m_alf->AtomsOfBonds()[b].Intersects(s.m_asFrozen_F))
                candidates += s.m_alf->AtomsOfBonds()[b];
        if (candidates.IsEmpty())
            candidates = s.m_alf->Alpha_BA(s.m_bsFrozen_F);
        if (candidates.IsEmpty())
            candidates = s.m_asFrozenOrig_W & s.m_asFrag_F;
        candidates.Resize(s.m_nAtoms);
        std::vector<vrSet> pieces;
        const vrSet outside = ~candidates;
        for (vrSet left = candidates; !left.IsEmpty();) {
            const vrSet piece = s.m_adj->Path_AA(left.NextMem(-1), outside);
            pieces.push_back(piece);
            left -= piece;
        }
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const vrSet& a, const vrSet& b) { return a.Count() > b.Count(); });
        const vrSet* taken = nullptr;
        if (pieces.size() == 1) {
            taken = &pieces.front();
        } else if (pieces.size() > 1) {
            if (pieces[0].Count() > 1.75 * pieces[1].Count()) {
                taken = &pieces[0];
            } else {
                size_t leftmost = 0;
                double best = 0.0;
                for (size_t k = 0; k < pieces.size(); ++k) {
                    vrPoint2D lo;
                    vrPoint2D hi;
                    s.SmallestBoundingRect(lo, hi, pieces[k]);
                    if (k == 0 || lo.x < best) {
                        best = lo.x;
                        leftmost = k;
                    }
                }
                if (leftmost == 0 || pieces[leftmost].Count() >= 0.3 * pieces[0].Count())
                    taken = &pieces[leftmost];
            }
        }
        if (taken) {
            PMM_Ats = *taken;
            chosen = true;
        }
    }
    if (!chosen) {
        PMM_Ats = (s.m_pChainMgr->mas_chainCoreAtoms + s.m_ringInfo->RingAtoms()) & s.m_asFrag_F & s.m_atomsToPlace_W;
        if (PMM_Ats.IsEmpty())
            PMM_Ats = s.m_atomsToPlace_W & s.m_asFrag_F;
    }
    PMM_Ats.Resize(s.m_nAtoms);
    PMM_Bds = s.m_adj->JoiningBonds(PMM_Ats);
    PMM_Avg = BoxCentre(s, PMM_Ats);
    if (TraceOn()) {
        PMM_Ats.Dump("PMM_Ats", 12);
        PMM_Bds.Dump("PMM_Bds", 12);
    }
    if (s_dbgFlags & kDbgTraceDump)
        vrOut.Format("PMM::PMM: PMM_Avg.x/.y = %lf, %lf\n", PMM_Avg.x, PMM_Avg.y);
}

SDG::PMM::~PMM() = default;

void SDG::PMM::RestoreRotation()
{
    SDG& s = *m_sdg;
    mf_chaos = false;
    if (PMM_Ats.IsEmpty() || (s_dbgFlags & kDbgNoFinalOrientation)) {
        mf_chaos = true;
        return;
    }
    if (s.mf_primaryBlockAligned || (s.m_mode & kIgnoreCoordinates))
        return;

    struct Entry {
        int bond;
        double delta;
        int bin;
    };
    std::vector<Entry> entries;
    double c = 0.0;
    double sum = 0.0;
    double sumSq = 0.0;
    for (int sweep = 0; sweep < 2; ++sweep) {
        c = sweep == 0 ? 0.0 : std::numbers::pi;
        entries.clear();
        sum = sumSq = 0.0;
        int wide = 0;
        for (int b = PMM_Bds.NextMem(-1); b >= 0; b = PMM_Bds.NextMem(b)) {
            const vrBond* bond = s.m_mol->GetBond(b);
            const int f = std::min(bond->GetAtom1(), bond->GetAtom2());
            const int g = std::max(bond->GetAtom1(), bond->GetAtom2());
            double delta = s.GetPreexistingAngle(f, g, b) - s.AtoA_Angle(f, g) + c;
            if (delta < 0)
                delta += kPmmTwoPi;
            if (delta > std::numbers::pi)
                delta -= kPmmTwoPi;
            const double degrees = delta / kPmmDegree;
            int bin = static_cast<int>(std::trunc((degrees + (delta >= 0 ? 5.0 : -5.0)) / 10.0));
            if (bin == -18) {
                bin = 18;
                delta += kPmmTwoPi;
            }
            if (std::fabs(delta) > std::numbers::pi / 2)
                ++wide;
            entries.push_back({b, delta, bin});
            sum += delta;
            sumSq += delta * delta;
        }
        if (sweep == 1 || wide <= static_cast<int>(entries.size()) / 2)
            break;
    }

    const int n = static_cast<int>(entries.size());
    double r = 0.0;
    const bool exact = std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.delta == 0.0; });
    if (exact) {
        // The drawing agrees exactly, or exactly after the half turn of the second sweep.
        if (c == 0.0)
            return;
    } else {
        const double sd =
            n < 2 ? 0.0 : std::sqrt(std::fabs(n * sumSq - sum * sum) / (static_cast<double>(n) * (n - 1)));
        mf_chaos = std::lround(sd / kPmmDegree) > 10;
        r = sum / n;
        if (!(s.m_mode & kCutCorners) && sd > 0.01) {
            // The largest group of bonds that agree decides.
            int counts[37] = {};
            for (const Entry& e : entries)
                if (e.bin >= -18 && e.bin <= 18)
                    ++counts[e.bin + 18];
            int fullest = 0;
            for (int bin = -17; bin <= 18; ++bin)
                if (counts[bin + 18] > counts[fullest + 18])
                    fullest = bin;
            if (counts[fullest + 18] <= 1) {
                r = 0.0;
            } else {
                struct Group {
                    long key;
                    int members;
                    double first;
                };
                std::vector<Group> groups;
                for (const Entry& e : entries) {
                    if (e.bin != fullest) {
                        PMM_Bds.SetMem(e.bond, false);
                        continue;
                    }
                    double snapped = 0.0;
                    HVD30_Aligned(e.delta, Ang_Tol_Med, &snapped);
                    const long key = static_cast<long>(std::trunc(snapped + 0.5));
                    auto it =
                        std::find_if(groups.begin(), groups.end(), [key](const Group& g) { return g.key == key; });
                    if (it == groups.end())
                        groups.push_back({key, 1, snapped});
                    else
                        ++it->members;
                }
                while (groups.size() > 1)
                    groups.erase(groups[0].members <= groups[1].members ? groups.begin() : groups.begin() + 1);
                r = groups.front().first;
            }
        }
    }

    double t = c + r;
    if (t > kPmmTwoPi)
        t -= kPmmTwoPi;
    HVD30_Aligned(t, 15.0, &t);
    if (t == 0.0)
        return;
    if ((s.m_mode & kCutCorners) && (std::fabs(t) <= 0.08726646259971647 || std::fabs(t) >= 6.19591884457987))
        return;
    if (TraceOn())
        vrOut.Format("Rotating frg #%d by %d degr for PMM (chaos = %c)\n", s.m_iFrag,
                     static_cast<int>(std::lround(t / kPmmDegree)), mf_chaos ? 'T' : 'F');
    s.Rotate_Z(PMM_Avg, t, s.m_asFrag_F);
    if (s_dbgFlags & kDbgTraceDump) {
        vrOut << "PMM::RestoreRotation: Afterwards:\n";
        s.DumpCoords(kCurrentFrag);
    }
}

void SDG::PMM::Recenter()
{
    SDG& s = *m_sdg;
    if ((s_dbgFlags & kDbgNoFinalOrientation) || (s.mf_ignoreCoords && (s.m_mode & kTranslateToOrigin)))
        return;
    vrPoint2D offset;
    if (s.m_mode & kTranslateToOrigin) {
        vrPoint2D lo;
        vrPoint2D hi;
        s.SmallestBoundingRect(lo, hi, s.m_asFrag_F);
        offset = vrPoint2D(-lo.x, -lo.y);
    } else {
        if (PMM_Ats.IsEmpty())
            return;
        const vrPoint2D now = BoxCentre(s, PMM_Ats);
        offset = vrPoint2D(PMM_Avg.x - now.x, PMM_Avg.y - now.y);
    }
    const double small = s.m_bndLen_F / 200.0;
    if (std::fabs(offset.x) < small && std::fabs(offset.y) < small)
        return;
    for (int a = s.m_asFrag_F.NextMem(-1); a >= 0; a = s.m_asFrag_F.NextMem(a)) {
        vrPoint3D& p = s.m_mol->GetAtom(a)->GetPos();
        p.x += offset.x;
        p.y += offset.y;
    }
    if (s_dbgFlags & kDbgTraceDump) {
        vrOut << "PMM::Recenter: Afterwards:\n";
        s.DumpCoords(kCurrentFrag);
    }
}

int SDG::FindPrimaryRingBlock()
{
    const vrRingInfo& rings = *m_ringInfo;
    const int blocks = rings.GetNumRBlocks();
    if (blocks == 0)
        return -1;
    if (m_aTop != -1 && rings.GetAtomsRBlock(m_aTop) != -1)
        return rings.GetAtomsRBlock(m_aTop);

    const int macrocycle = mf_polygonsOnly ? 99999 : 9;
    // The lists are kept from call to call.
    thread_local std::vector<int> best;
    thread_local std::vector<int> bestSizes;
    thread_local std::vector<int> sizes;
    best.clear();
    bestSizes.clear();
    int bestScore = 0;
    int bestBridges = 0;
    // A block's smallest-set rings are read off the one smallest set by their block numbers,
    // so that no set is made per block.
    const vrSet sssr = rings.RingsOfType(vrRingInfo::kSSSR);
    const bool anyBridgehead = !rings.BridgeheadAtoms().IsEmpty();
    for (int block = 0; block < blocks; ++block) {
        int first = sssr.NextMem(-1);
        while (first >= 0 && rings.GetRingsRBlock(first) != block)
            first = sssr.NextMem(first);
        if (first < 0 || !rings.GetRing(first).atoms.Intersects(m_asFrag_F))
            continue;
        const int bridges =
            anyBridgehead ? (rings.GetRBlocksAtoms(block).IntersectionSize(rings.BridgeheadAtoms()) + 1) / 2 : 0;
        int score = -bridges;
        sizes.clear();
        for (int r = first; r >= 0; r = sssr.NextMem(r)) {
            if (rings.GetRingsRBlock(r) != block)
                continue;
            ++score;
            const int size = rings.GetRing(r).Size();
            sizes.push_back(size);
            if (size >= macrocycle)
                score += size / 3;
        }
        std::sort(sizes.begin(), sizes.end());
        bool better = best.empty();
        bool equal = false;
        if (!better) {
            if (score != bestScore)
                better = score > bestScore;
            else if (bridges != bestBridges)
                better = bridges > bestBridges;
            else if (sizes != bestSizes)
                better = sizes > bestSizes;
            else
                equal = true;
        }
        if (better) {
            best.assign(1, block);
            bestScore = score;
            bestBridges = bridges;
            bestSizes = sizes;
        } else if (equal) {
            best.push_back(block);
        }
    }
    if (best.empty())
        return -1;
    // A lone ring of ordinary size leads nothing.
    if (bestSizes.size() == 1 && bestSizes.front() < macrocycle)
        return -1;
    if (best.size() == 1)
        return best.front();
    std::vector<OuterAtomsList*> lists;
    for (int block : best)
        lists.push_back(new OuterAtomsList(*m_mol, block, nullptr, true));
    size_t winner = 0;
    for (size_t k = 1; k < lists.size(); ++k)
        if (*lists[winner] < *lists[k])
            winner = k;
    const int result = best[winner];
    qkEraseContainerOfPointers(lists);
    return result;
}

bool SDG::AlignPrimaryRingBlock(int block, const vrSet& rings)
{
    if (block == -1 || mf_polygonsOnly)
        return false;
    vrMatrix2D m;
    if (m_aTop != -1 && m_aBottom != -1 && (m_aLeft != -1 || m_aRight != -1)) {
        // The style atoms name the block's top, bottom and sides.
        const vrPoint3D& top = m_mol->GetAtom(m_aTop)->GetPos();
        const vrPoint3D& bottom = m_mol->GetAtom(m_aBottom)->GetPos();
        const double mx = (top.x + bottom.x) / 2.0;
        const double my = (top.y + bottom.y) / 2.0;
        vrMatrixTranslate(m, -mx, -my);
        vrMatrixRotate(m, std::numbers::pi / 2 - std::atan2(bottom.y - top.y, bottom.x - top.x));
        const auto image = [&m, this](int atom, double& x, double& y) {
            const vrPoint3D& p = m_mol->GetAtom(atom)->GetPos();
            vrMatrixApply(m, p.x, p.y, x, y);
        };
        double tx = 0.0;
        double ty = 0.0;
        image(m_aTop, tx, ty);
        double x = 0.0;
        double y = 0.0;
        if (m_aRight != -1) {
            image(m_aRight, x, y);
            if (x < tx)
                vrMatrixMirrorX(m);
        } else if (m_aLeft != -1) {
            image(m_aLeft, x, y);
            if (x > tx)
                vrMatrixMirrorX(m);
        }
        double bx = 0.0;
        double by = 0.0;
        image(m_aTop, tx, ty);
        image(m_aBottom, bx, by);
        if (ty < by)
            vrMatrixMirrorY(m);
        vrMatrixTranslate(m, mx, my);
    } else {
        // One ring has no fusion bond and so no orientation to offer.
        if (rings.Count() == 1)
            return false;
        OuterAtomsList list(*m_mol, block, rings.IsEmpty() ? nullptr : &rings, true);
        if (list.systemRings.Count() < 2)
            return false;
        list.GetAllOuterAtomsFromLongestChainsOfRings();
        list.Sort();
        list.RemoveDuplicates();
        if (list.candidates.empty())
            return false;
        if (list.candidates.size() > 1 && list.systemRings.Count() == 1)
            return false;
        const auto several = [&list] { return list.candidates.size() > 1; };
        if (several() && !(m_mode & kIgnoreCoordinates))
            list.DetermineExistingCoordinatesPriority();
        if (several()) {
            if (list.systemRings.Count() == 2) {
                list.DetermineTwoRingFusionOrientation();
            } else {
                list.DetermineSharedAtomsPriority(false);
                if (several())
                    list.DetermineSharedAtomsPriority(true);
            }
        }
        if (several())
            list.DetermineHeteroAtomPriority();
        if (several())
            list.DetermineHydrogenAtomPriority();
        if (several())
            list.DetermineSubstituentsPriority();
        m = list.candidates.front().matrix;
        vrMatrixRotate(m, list.GetSpecialAlignmentRotation());
    }

    const bool mirror = m.a * m.d - m.b * m.c < 0;
    if (mirror && (m_mode & kPreserveZigZags))
        return false;
    const double scale = std::hypot(m.a, m.b);
    if (!(m_mode & kBigRotationsOK) && (scale == 0.0 || m.a / scale < 0.8660254037844387))
        return false;
    Transform(m, m_asFrag_F, true);
    if (mirror)
        for (int b = m_bsFrag_F.NextMem(-1); b >= 0; b = m_bsFrag_F.NextMem(b)) {
            vrBond* bond = m_mol->GetBond(b);
            if (bond->GetGStereo() == vrGStereo::Up)
                bond->SetGStereo(vrGStereo::Down, -1);
            else if (bond->GetGStereo() == vrGStereo::Down)
                bond->SetGStereo(vrGStereo::Up, -1);
        }
    if (s_dbgFlags & kDbgTraceDump) {
        vrOut << "AlignPrimaryRingBlock: Afterwards:\n";
        DumpCoords(kCurrentFrag);
    }
    return true;
}
