// Metal-centred ring systems: the metal's bonds to its ligands are cut in a copy, the ligands
// laid out by a nested run, and the metal put back below a ligand ring it caps or at the centre
// of ligands that do not close a ring.

#include "sdg.h"
#include "vrAngle.h"

#include "qkPeriodicTable.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

bool SDG::RD_DesignInorganicComplex(int ringBlock)
{
    if (m_bsMetalFusion.IsEmpty() || ringBlock < 0)
        return false;
    const vrSet block = m_ringInfo->GetRBlocksAtoms(ringBlock) & m_atomsToPlace_W;
    const vrSet blockBonds = m_ringInfo->GetRBlocksBonds(ringBlock);
    const vrSet& fusionBonds = m_ringInfo->FusionBonds();
    const vrSet candidates = m_ringInfo->FusionAtoms() & block;
    std::vector<std::pair<int, vrSet>> centres;
    vrSet centreAtoms(m_nAtoms);
    for (int c = candidates.NextMem(-1); c >= 0; c = candidates.NextMem(c)) {
        if (m_mol->GetAtom(c)->GetElement() < 11)
            continue;
        const vrSet& bonds = m_alf->BondsOfAtoms()[c];
        const vrSet inBlock = bonds & blockBonds;
        const vrSet ligandBonds = bonds & fusionBonds & blockBonds;
        if (ligandBonds.Count() > 1 && ligandBonds.Contains(inBlock)) {
            centres.emplace_back(c, ligandBonds);
            centreAtoms.SetMem(c);
        }
    }
    if (centres.empty())
        return false;
    for (int b = 0; b < m_nBonds; ++b)
        if (m_alf->AtomsOfBonds()[b].Count() == 2 && centreAtoms.Contains(m_alf->AtomsOfBonds()[b]))
            return false;

    // The ligands without their metals, laid out on their own within this run's time limit.
    vrSet cut(m_nBonds);
    for (const auto& [c, bonds] : centres)
        cut += bonds;
    std::unique_ptr<vrMolecule> copy(m_mol->Clone(0));
    copy->DeleteAB(vrSet(copy->GetNA()), cut, 0, 1);
    SDG::CleanUp(copy.get(), m_mode | 0x1000, &block, nullptr, m_bndLen_F, nullptr, m_timeout, nullptr);
    for (int a = block.NextMem(-1); a >= 0; a = block.NextMem(a)) {
        vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
        const vrPoint3D& q = copy->GetAtom(a)->GetPos();
        p.x = q.x;
        p.y = q.y;
    }

    const double d = m_bndLen_F;
    std::vector<int> centroidCentres;
    for (const auto& [c, bonds] : centres) {
        vrSet ligands(m_nAtoms);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            ligands += m_alf->AtomsOfBonds()[b];
        ligands.SetMem(c, false);
        const int n = ligands.Count();
        if (n == 0)
            continue;
        double sx = 0.0;
        double sy = 0.0;
        double sz = 0.0;
        double minX = 0.0;
        double maxX = 0.0;
        double minY = 0.0;
        double maxY = 0.0;
        bool first = true;
        for (int a = ligands.NextMem(-1); a >= 0; a = ligands.NextMem(a)) {
            const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
            sx += p.x;
            sy += p.y;
            sz += p.z;
            minX = first ? p.x : std::min(minX, p.x);
            maxX = first ? p.x : std::max(maxX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        }
        const int joining = m_adj->JoiningBonds(ligands).Count();
        vrPoint3D& centre = m_mol->GetAtom(c)->GetPos();
        if (joining == n && n > 3) {
            // A ring the metal caps: the ring turned so that its weight lies up, the metal below.
            const double cx = (minX + maxX) / 2.0;
            const double cy = (minY + maxY) / 2.0;
            const double mx = sx / n;
            const double my = sy / n;
            double turn = 0.0;
            if (mx < cx - d / 10.0)
                turn = std::numbers::pi / 2.0;
            else if (mx > cx + d / 10.0)
                turn = -std::numbers::pi / 2.0;
            else if (my > cy + d / 10.0)
                turn = std::numbers::pi;
            if (turn != 0.0)
                Rotate_Z(vrPoint2D(cx, cy), turn, block);
            centre.x = cx;
            centre.y = minY - 2.0 * d;
        } else {
            centre.x = sx / n;
            centre.y = sy / n;
            centre.z = sz / n;
            centroidCentres.push_back(c);
        }
    }
    if (centroidCentres.empty())
        for (int a = block.NextMem(-1); a >= 0; a = block.NextMem(a))
            m_mol->GetAtom(a)->GetPos().y /= 2.0;

    DefaultFrozenCFS(block, m_adj->JoiningBonds(block), -1);
    for (int c : centroidCentres) {
        vrSector& s = m_cfsV[static_cast<size_t>(c)];
        const double beta =
            vrAngle::Normalize(vrSector::Bisector(s.Start().Value(), s.End().Value(), vrSector::kCounterclockwise));
        s = vrSector(beta, beta);
    }
    return true;
}

namespace {

// A ring ligand next to another ring ligand on a crowded metal leans this far away from it, so
// that the two rings' atoms beside their donors do not meet.
constexpr double kMetalLigandLean = 20.0 * std::numbers::pi / 180.0;

double MetalLigandAngle(const vrPoint3D& from, const vrPoint3D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

}  // namespace

// A metal outside rings with four to eight ligands, two or more of them rings: the assembly puts
// the ligands where its branches happen to fall, and ring ligands side by side meet at the atoms
// beside their donors, which the overlap repair then needs many rounds to undo. Each ligand is
// turned, as drawn, onto the metal's evenly spread directions (ring and other ligands taking
// turns where they can), pointing outward, a ring beside another ring leaning away from it.
void SDG::SpreadMetalLigands()
{
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    for (int c = m_asFrag_F.NextMem(-1); c >= 0; c = m_asFrag_F.NextMem(c)) {
        // The neighbour count first: it rules out nearly every atom at the least cost.
        const vrAdj::Atchs& around = m_adj->GetAtchs(c);
        const int d = around.Count();
        if (d < 4 || d > 8 || !qk::qkPeriodicTable::IsMetal(m_mol->GetAtom(c)->GetElement()) || ringAtoms.IsMem(c) ||
            m_asFrozen_F.IsMem(c))
            continue;
        // Each ligand must be a branch of its own, wholly placed in this fragment and free to move.
        std::vector<vrSet> branches;
        std::vector<int> stack;
        vrSet seen(m_nAtoms);
        seen.SetMem(c);
        bool separate = true;
        int ringLigands = 0;
        for (int k = 0; k < d && separate; ++k) {
            const int donor = around.Atom(k);
            if (seen.IsMem(donor)) {
                separate = false;
                break;
            }
            vrSet branch(m_nAtoms);
            branch.SetMem(donor);
            seen.SetMem(donor);
            stack.assign(1, donor);
            while (!stack.empty() && separate) {
                const int a = stack.back();
                stack.pop_back();
                if (!m_asFrag_F.IsMem(a) || m_asFrozen_F.IsMem(a)) {
                    separate = false;
                    break;
                }
                const vrAdj::Atchs& next = m_adj->GetAtchs(a);
                for (int j = 0; j < next.Count(); ++j) {
                    const int b = next.Atom(j);
                    if (b == c) {
                        if (a != donor)
                            separate = false;
                        continue;
                    }
                    if (branch.IsMem(b))
                        continue;
                    if (seen.IsMem(b)) {
                        separate = false;
                        break;
                    }
                    branch.SetMem(b);
                    seen.SetMem(b);
                    stack.push_back(b);
                }
            }
            if (ringAtoms.IsMem(donor))
                ++ringLigands;
            branches.push_back(std::move(branch));
        }
        if (!separate || ringLigands < 2)
            continue;

        const vrPoint3D centre = m_mol->GetAtom(c)->GetPos();
        std::vector<int> order(static_cast<size_t>(d));
        for (int k = 0; k < d; ++k)
            order[static_cast<size_t>(k)] = k;
        const auto angleOf = [&](int k) { return MetalLigandAngle(centre, m_mol->GetAtom(around.Atom(k))->GetPos()); };
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return angleOf(x) < angleOf(y); });
        // The other ligands take evenly spaced places among the directions, the rings the rest,
        // each kind in the order the assembly drew it.
        const int others = d - ringLigands;
        std::vector<int> slots(static_cast<size_t>(d), -1);
        std::vector<bool> otherSlot(static_cast<size_t>(d), false);
        for (int i = 0; i < others; ++i)
            otherSlot[static_cast<size_t>((2 * i * d + d) / (2 * others))] = true;
        size_t nextRing = 0;
        size_t nextOther = 0;
        std::vector<int> rings;
        std::vector<int> rest;
        for (int k : order)
            (ringAtoms.IsMem(around.Atom(k)) ? rings : rest).push_back(k);
        for (int s = 0; s < d; ++s)
            slots[static_cast<size_t>(s)] = otherSlot[static_cast<size_t>(s)] ? rest[nextOther++] : rings[nextRing++];

        // One direction straight up, as the assembly spreads five or more neighbours.
        const double step = 2.0 * std::numbers::pi / d;
        const double base =
            std::numbers::pi / 2.0 + step * std::round((angleOf(slots[0]) - std::numbers::pi / 2.0) / step);
        const auto isRing = [&](int s) {
            return ringAtoms.IsMem(around.Atom(slots[static_cast<size_t>((s + d) % d)]));
        };
        for (int s = 0; s < d; ++s) {
            const int k = slots[static_cast<size_t>(s)];
            Rotate_Z(vrPoint2D(centre.x, centre.y), base + step * s - angleOf(k), branches[static_cast<size_t>(k)]);
        }
        std::vector<int> atoms;
        std::vector<int> ligandOf;
        std::vector<vrPoint2D> placed;
        for (int k = 0; k < d; ++k) {
            const vrSet& branch = branches[static_cast<size_t>(k)];
            for (int a = branch.NextMem(-1); a >= 0; a = branch.NextMem(a)) {
                atoms.push_back(a);
                ligandOf.push_back(k);
                placed.emplace_back(m_mol->GetAtom(a)->GetPos().x, m_mol->GetAtom(a)->GetPos().y);
            }
        }
        // Two ways to point a ligand outward (along a ring donor's own ring, between its ring
        // neighbours, or towards the ligand's middle, which a chain on the ring pulls aside) and
        // the leans either way: the start kept is the one whose nearest unbonded pair of ligand
        // atoms lies farthest apart.
        double bestNearest = -1.0;
        int best = 0;
        for (int trial = 0; trial <= 4; ++trial) {
            const int pick = trial < 4 ? trial : best;
            for (size_t i = 0; i < atoms.size(); ++i) {
                m_mol->GetAtom(atoms[i])->GetPos().x = placed[i].x;
                m_mol->GetAtom(atoms[i])->GetPos().y = placed[i].y;
            }
            const bool alongRing = (pick & 1) == 0;
            const double side = (pick & 2) == 0 ? 1.0 : -1.0;
            for (int s = 0; s < d; ++s) {
                const int k = slots[static_cast<size_t>(s)];
                const vrSet& branch = branches[static_cast<size_t>(k)];
                if (branch.Count() < 2)
                    continue;
                const int donor = around.Atom(k);
                const vrPoint3D& p = m_mol->GetAtom(donor)->GetPos();
                double sx = 0.0;
                double sy = 0.0;
                int n = 0;
                const vrAdj::Atchs& inRing = m_adj->GetAtchs(donor);
                for (int j = 0; alongRing && j < inRing.Count() && ringAtoms.IsMem(donor); ++j) {
                    const int a = inRing.Atom(j);
                    if (a != c && m_ringInfo->RingBonds().IsMem(inRing.Bond(j))) {
                        sx += m_mol->GetAtom(a)->GetPos().x;
                        sy += m_mol->GetAtom(a)->GetPos().y;
                        ++n;
                    }
                }
                if (n == 0)
                    for (int a = branch.NextMem(-1); a >= 0; a = branch.NextMem(a)) {
                        sx += m_mol->GetAtom(a)->GetPos().x;
                        sy += m_mol->GetAtom(a)->GetPos().y;
                        ++n;
                    }
                double lean = 0.0;
                if (isRing(s)) {
                    const bool before = isRing(s - 1);
                    const bool after = isRing(s + 1);
                    if (before && after)
                        lean = others == 0 && d > 4 ? side * std::numbers::pi / 6.0 : 0.0;
                    else if (before)
                        lean = side * kMetalLigandLean;
                    else if (after)
                        lean = -side * kMetalLigandLean;
                }
                const double outward = std::atan2(sy / n - p.y, sx / n - p.x);
                Rotate_Z(vrPoint2D(p.x, p.y), base + step * s + lean - outward, branch);
            }
            if (trial == 4)
                break;
            // A ligand only turns as a whole, so only pairs of two ligands, or of a ligand atom
            // other than its donor and the metal, tell the starts apart; none of them is bonded.
            double nearest = 1e300;
            for (size_t i = 0; i < atoms.size(); ++i) {
                const vrPoint3D& p = m_mol->GetAtom(atoms[i])->GetPos();
                if (atoms[i] != around.Atom(ligandOf[i]))
                    nearest =
                        std::min(nearest, (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y));
                for (size_t j = i + 1; j < atoms.size(); ++j) {
                    if (ligandOf[j] == ligandOf[i])
                        continue;
                    const vrPoint3D& q = m_mol->GetAtom(atoms[j])->GetPos();
                    nearest = std::min(nearest, (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
                }
            }
            if (nearest > bestNearest) {
                bestNearest = nearest;
                best = trial;
            }
        }
    }
}
