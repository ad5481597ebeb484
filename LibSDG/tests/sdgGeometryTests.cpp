// The geometry members of the layout state: saved coordinates, incoming bond directions,
// transforms with their CFS and mirror lines.

#include "sdgTestSupport.h"

#include <functional>

namespace {

constexpr double kPi = std::numbers::pi;

// The tolerance is absolute and there is no wrap-around, so 11 pi / 6 and -pi / 6 count as
// different. Angles must be expected in the range the code reports them in.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

}  // namespace

class SdgGeometry : public SdgTest {
protected:
    // Butane drawn as a zig-zag, prepared afresh for each case with every atom to place.
    std::unique_ptr<vrMolecule> m_mol;
    // Works on the coordinates of m_mol. Being declared after it, it is destroyed first at
    // teardown.
    std::unique_ptr<SDG> m_sdg;
};

// Runs a table of independent cases. The drawing has unit bonds: atoms 0 to 3 at (0, 0),
// (sqrt(3)/2, 1/2), (sqrt(3), 0) and (3 sqrt(3)/2, 1/2), from which the expected numbers follow.
TEST_F(SdgGeometry, EdgeCases)
{
    struct GeometryCase {
        const char* name;
        std::function<bool(SDG&, vrMolecule&)> holds;
    };
    const vrSet all = Members(4, {0, 1, 2, 3});
    const GeometryCase cases[] = {
        {"a drawing moved as a whole equals its saved self",
         [&](SDG& sdg, vrMolecule& mol) {
             std::vector<vrPoint2D> saved;
             sdg.SaveCoordinates(all, saved);
             // All atoms get the same shift of 5, so the comparison holds only when its last
             // argument lets it discount a common translation.
             for (int a = 0; a < 4; ++a)
                 mol.GetAtom(a)->GetPos().x += 5.0;
             return sdg.CoordinatesEqualTo(all, saved, 0.03, true) && !sdg.CoordinatesEqualTo(all, saved, 0.03, false);
         }},
        {"one atom moved beyond the tolerance differs",
         [&](SDG& sdg, vrMolecule& mol) {
             std::vector<vrPoint2D> saved;
             sdg.SaveCoordinates(all, saved);
             // Just past the tolerance of 0.03. Were the common shift taken as the mean of the
             // four atoms, atom 2 would be off by only 0.031 * 3/4 = 0.023 and would still pass as
             // equal.
             mol.GetAtom(2)->GetPos().y += 0.031;
             const bool differs = !sdg.CoordinatesEqualTo(all, saved, 0.03, true);
             // Leaves a displacement of 0.020, which is inside the tolerance again.
             mol.GetAtom(2)->GetPos().y -= 0.011;
             return differs && sdg.CoordinatesEqualTo(all, saved, 0.03, true);
         }},
        {"an empty set is always equal",
         [&](SDG& sdg, vrMolecule&) { return sdg.CoordinatesEqualTo(vrSet(4), {}, 0.0, false); }},
        {"restoring puts the saved points back",
         [&](SDG& sdg, vrMolecule& mol) {
             std::vector<vrPoint2D> saved;
             sdg.SaveCoordinates(saved);
             const auto before = Coordinates(mol);
             mol.GetAtom(3)->GetPos().x = 40.0;
             sdg.RestoreCoordinates(saved);
             // Compared exactly, so restoring must return the very same doubles.
             return Coordinates(mol) == before;
         }},
        {"the incoming direction read backwards differs by pi",
         [&](SDG& sdg, vrMolecule&) {
             // Bond 1-2 falls at -30 degrees, reported as 330 degrees.
             const double forward = sdg.GetPreexistingAngle(1, 2);
             return Near(forward, 11 * kPi / 6) && Near(sdg.GetPreexistingAngle(2, 1), 5 * kPi / 6) &&
                 Near(sdg.GetPreexistingAngle(0, 1, 0), kPi / 6);
         }},
        {"a mirror exchanges the sector's ends",
         [&](SDG&, vrMolecule&) {
             qk::MatrixTemplate2D<double> mirror;
             mirror.d = -1.0;  // y -> -y
             vrSector s(0.1, 1.0);
             SDG::TransformCFS(mirror, vrPoint2D(3, 4), s);
             // An angle t becomes 2 pi - t. A sector runs counterclockwise from start to end, so
             // the image of the old end has to become the new start; otherwise it would cover the
             // complement.
             return Near(s.Start().Value(), 2 * kPi - 1.0) && Near(s.End().Value(), 2 * kPi - 0.1);
         }},
        {"a rotation keeps the sector's order",
         [&](SDG&, vrMolecule&) {
             qk::MatrixTemplate2D<double> quarter;
             quarter.a = 0.0;
             quarter.b = 1.0;
             quarter.c = -1.0;
             quarter.d = 0.0;
             // The matrix takes (x, y) to (-y + 7, x). The shift must not affect the sector, which
             // holds directions only.
             quarter.e = 7.0;
             vrSector s(0.1, 1.0);
             SDG::TransformCFS(quarter, vrPoint2D(-2, 1), s);
             return Near(s.Start().Value(), 0.1 + kPi / 2) && Near(s.End().Value(), 1.0 + kPi / 2);
         }},
        {"a transform moves placed atoms only, but turns every defined sector",
         [&](SDG& sdg, vrMolecule& mol) {
             // Atom 1 is passed to Transform too but is not placed, so its position must stay
             // while its defined sector turns from 0..1 to pi..pi + 1.
             sdg.m_asAlreadyPlaced_F = Members(4, {0});
             sdg.m_cfsDefined[1] = true;
             sdg.m_cfs[1] = vrSector(0.0, 1.0);
             qk::MatrixTemplate2D<double> shiftAndTurn;
             shiftAndTurn.a = shiftAndTurn.d = -1.0;  // half a turn
             shiftAndTurn.e = 10.0;
             const auto before = Coordinates(mol);
             sdg.Transform(shiftAndTurn, Members(4, {0, 1}), true);
             const auto after = Coordinates(mol);
             return Near(after[0].x, 10.0 - before[0].x) && after[1] == before[1] &&
                 Near(sdg.m_cfs[1].Start().Value(), kPi) && Near(sdg.m_cfs[1].End().Value(), kPi + 1.0) &&
                 sdg.m_cfs[0] == vrSector();  // an undefined sector stays
         }},
        {"reflecting an atom that lies on the line leaves it in place",
         [&](SDG& sdg, vrMolecule& mol) {
             SDG::sdg_Reflector line(&sdg, 1, 0.3);
             // A copy, because GetPos gives access to the live position that Reflect may change.
             const vrPoint3D before = mol.GetAtom(1)->GetPos();
             line.Reflect(1, true, false, false, false);
             const vrPoint3D& after = mol.GetAtom(1)->GetPos();
             return Near(before.x, after.x) && Near(before.y, after.y);
         }},
        {"reflecting across a bond mirrors the atom and its sector",
         [&](SDG& sdg, vrMolecule& mol) {
             SDG::sdg_Reflector line(&sdg, 1);  // bond 1-2, at -30 degrees
             // Mirroring at -30 degrees takes t to -60 - t: 0 becomes 300 degrees and 90 becomes
             // 210, and the ends change places.
             sdg.m_cfs[3] = vrSector(0.0, kPi / 2);
             line.Reflect(Members(4, {3}), true, true, true, false);
             const vrPoint3D& p = mol.GetAtom(3)->GetPos();
             // Atom 3 sits at 30 degrees from atom 2; its image lies on the bond's line beyond
             // atom 2 turned by 60 degrees, that is straight below at -90 degrees.
             return Near(p.x, std::sqrt(3.0)) && Near(p.y, -1.0) && Near(line.Magnitude(), std::sqrt(3.0) / 2 + 0.5) &&
                 Near(sdg.m_cfs[3].Start().Value(), 7 * kPi / 6) && Near(sdg.m_cfs[3].End().Value(), 5 * kPi / 3);
         }},
        {"all neighbours have coordinates: none when every bond is to be placed in a ring",
         [&](SDG&, vrMolecule&) {
             auto ring = Smiles("C1CCCC1");
             auto fresh = Prepared(*ring, 0);
             for (int a = 0; a < 5; ++a)
                 if (fresh->AllNeighborsHaveCoords(a))
                     return false;
             // Only the mode changes here, after preparation, and the answer for atom 0 flips.
             fresh->m_mode |= kPreserveZigZags;
             return fresh->AllNeighborsHaveCoords(0);
         }},
        {"an atom whose bonds are all kept has them",
         [&](SDG&, vrMolecule&) {
             auto chain = Smiles("CCCC");
             Place(*chain, ZigZag(4));
             // Only bond 2-3 is to be placed. Atoms 0 and 1 do not touch it, atom 2 does.
             const vrSet lastBond = Members(3, {2});
             auto fresh = Prepared(*chain, 0, nullptr, &lastBond);
             return fresh->AllNeighborsHaveCoords(0) && fresh->AllNeighborsHaveCoords(1) &&
                 !fresh->AllNeighborsHaveCoords(2);
         }},
        {"a quarter turn about an atom",
         [&](SDG& sdg, vrMolecule& mol) {
             // Positive angles turn counterclockwise: (x, y) goes to (-y, x).
             sdg.Rotate_Z(vrPoint2D(0, 0), kPi / 2, Members(4, {1}));
             const vrPoint3D& p = mol.GetAtom(1)->GetPos();
             return Near(p.x, -0.5) && Near(p.y, std::sqrt(3.0) / 2);
         }},
        {"the bounding box of a set",
         [&](SDG& sdg, vrMolecule&) {
             vrPoint2D lo, hi;
             // Leaving out atom 0 moves the left edge from 0 to atom 1.
             sdg.SmallestBoundingRect(lo, hi, Members(4, {1, 2, 3}));
             return Near(lo.x, std::sqrt(3.0) / 2) && Near(lo.y, 0.0) && Near(hi.x, 3 * std::sqrt(3.0) / 2) &&
                 Near(hi.y, 0.5);
         }},
    };
    // Molecule and state are rebuilt for each case, since cases move atoms and edit placed sets
    // and sectors. The molecule needs its coordinates before Prepared reads it.
    for (const GeometryCase& c : cases) {
        m_mol = Smiles("CCCC");
        Place(*m_mol, ZigZag(4));
        m_sdg = Prepared(*m_mol, 0);
        EXPECT_TRUE(c.holds(*m_sdg, *m_mol)) << c.name;
    }
}
