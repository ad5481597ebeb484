#pragma once
// What the ring tests share: a fixture that lays molecules out or prepares a state that has
// cleaned its first fragment, and the geometric measures of a drawing (ring regularity, the
// nearest contacts, directions).

#include "sdgTestSupport.h"

#include "vrAdj.h"
#include "vrRingTransit.h"

#include <algorithm>

namespace sdgrings {

constexpr double kDeg = std::numbers::pi / 180.0;

inline vrPoint2D At(const vrMolecule& mol, int a)
{
    const vrPoint3D& p = mol.GetAtom(a)->GetPos();
    return vrPoint2D(p.x, p.y);
}

inline double Direction(const vrMolecule& mol, int a, int b)
{
    const vrPoint2D p = At(mol, a);
    const vrPoint2D q = At(mol, b);
    return vrAngle::Normalize(std::atan2(q.y - p.y, q.x - p.x));
}

inline double Distance(const vrMolecule& mol, int a, int b)
{
    const vrPoint2D p = At(mol, a);
    const vrPoint2D q = At(mol, b);
    return std::hypot(q.x - p.x, q.y - p.y);
}

// The largest deviations over the smallest-set rings of up to eight atoms: of a bond from the
// length, and of an interior angle from that of the regular polygon (degrees).
struct Regularity {
    double bond = 0.0;
    double angle = 0.0;
};

inline Regularity RingRegularity(const vrMolecule& mol, double length)
{
    Regularity worst;
    const vrRingInfo& rings = *mol.GetRingInfo(0);
    const vrSet sssr = rings.RingsOfType(vrRingInfo::kSSSR);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
        std::vector<int> order;
        vrCCW_Ring(mol, r, order, kvrAtoms, qk::CW_None);
        const int n = static_cast<int>(order.size());
        if (n > 8)
            continue;
        for (int i = 0; i < n; ++i) {
            const int a = order[static_cast<size_t>(i)];
            const int next = order[static_cast<size_t>((i + 1) % n)];
            const int prev = order[static_cast<size_t>((i + n - 1) % n)];
            worst.bond = std::max(worst.bond, std::fabs(Distance(mol, a, next) - length));
            const double interior = vrSector::Separation(Direction(mol, a, next), Direction(mol, a, prev)) / kDeg;
            worst.angle = std::max(worst.angle, std::fabs(interior - (180.0 - 360.0 / n)));
        }
    }
    return worst;
}

// The nearest approach of two atoms that are not bonded, and of an atom to a bond not its own.
struct Contacts {
    double atomAtom = 1e300;
    double atomBond = 1e300;
};

inline Contacts NearestContacts(const vrMolecule& mol)
{
    Contacts c;
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int a = 0; a < mol.GetNA(); ++a) {
        for (int b = a + 1; b < mol.GetNA(); ++b)
            if (adj.FindBond(a, b) < 0)
                c.atomAtom = std::min(c.atomAtom, Distance(mol, a, b));
        for (int e = 0; e < mol.GetNB(); ++e) {
            const vrBond* bond = mol.GetBond(e);
            if (bond->GetAtom1() == a || bond->GetAtom2() == a)
                continue;
            const vrPoint2D p = At(mol, a);
            const vrPoint2D u = At(mol, bond->GetAtom1());
            const vrPoint2D v = At(mol, bond->GetAtom2());
            const double dx = v.x - u.x;
            const double dy = v.y - u.y;
            const double t = std::clamp(((p.x - u.x) * dx + (p.y - u.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            c.atomBond = std::min(c.atomBond, std::hypot(u.x + t * dx - p.x, u.y + t * dy - p.y));
        }
    }
    return c;
}

}  // namespace sdgrings

class SdgRings : public SdgTest {
protected:
    // A molecule from SMILES laid out from scratch as name-to-structure lays it out.
    std::unique_ptr<vrMolecule> Laid(const std::string& smiles, unsigned mode = kN2S, double length = 1.4)
    {
        auto mol = Smiles(smiles);
        sdgException err(0, nullptr);
        EXPECT_TRUE(SDG_CleanUp(mol.get(), mode, nullptr, nullptr, length, nullptr, &m_unlimited, &err))
            << smiles << ": " << err.what();
        return mol;
    }

    // A state that has cleaned its first fragment: units, globs and sets as the run left them.
    std::unique_ptr<SDG> Cleaned(vrMolecule& mol, unsigned mode, const vrSet* atoms = nullptr, double length = 1.4,
                                 SdgStyles* styles = nullptr)
    {
        auto sdg = Prepared(mol, mode, atoms, nullptr, length, styles);
        sdg->CleanFragmentDeluxe(0);
        return sdg;
    }

    static std::vector<int> Strategies(const SDG& sdg, int unit)
    {
        const RING_STRATEGY& rdu = sdg.m_rdus.at(static_cast<size_t>(unit));
        return std::vector<int>(rdu.strategies.begin(), rdu.strategies.end());
    }
};
