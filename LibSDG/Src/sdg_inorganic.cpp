// Metal-centred ring systems: the metal's bonds to its ligands are cut in a copy, the ligands
// laid out by a nested run, and the metal put back below a ligand ring it caps or at the centre
// of ligands that do not close a ring.

#include "sdg.h"
#include "vrAngle.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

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
