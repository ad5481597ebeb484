#pragma once

// Geometry of atoms added to the engine's molecules, and bond orders judged from distances.

#include <cstdint>

namespace Wm44 {

// The position D of a new atom bonded to C from the bond length C-D, the bond angle B-C-D and
// the torsion A-B-C-D (degrees; 0 puts D on A's side, 180 opposite, positive turning C-D
// clockwise from B-A seen from B towards C). B and C must differ; when they coincide, B-C is
// taken along the x axis so that D is still Bond away from C.
void Adatom(double xA, double yA, double zA, double xB, double yB, double zB, double xC, double yC, double zC,
            double Bond, double Angle, double Torsion, double& xD, double& yD, double& zD);

void init();

// Bond order (1, 2 or 3) judged from the distance d of two atoms of elements e1 and e2 (0..104,
// either order) against the sums of their covalent radii per bond order.
int16_t Type_of_the_bond(int16_t e1, int16_t e2, double d);
int16_t Bond_type(int16_t e1, int16_t e2, double d);
// The same judgement with the radius sums shortened by an electronegativity correction; not
// symmetric in its two elements.
int16_t Type_of_the_bond_from_covalent_radii(int16_t a, int16_t b, double d);

}  // namespace Wm44
