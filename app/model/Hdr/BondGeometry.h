#pragma once
// What a bond draws: where it stops at labels, the half-width vectors and mitred corners at its
// ends, the outline parts of every order and display, the placement of a double bond's second
// line, and the gaps cut at crossings and markers. Page coordinates (y down); the cross product
// a x b is a.x * b.y - a.y * b.x.

#include "qkPointTemplate.h"

#include <array>
#include <cstdint>
#include <vector>

class CwPoly;
class ZVAtom;
class vrMolecule;
class ZVBond;

using BondPoint = qk::PointTemplate3D<double>;

// Plane helpers on the x and y of bond points (z is ignored).
inline double Cross(const BondPoint& a, const BondPoint& b) { return a.x * b.y - a.y * b.x; }
inline double Length2(const BondPoint& a) { return a.x * a.x + a.y * a.y; }
inline double Dist2(const BondPoint& a, const BondPoint& b) { return Length2(a - b); }
inline bool SameXY(const BondPoint& a, const BondPoint& b) { return a.x == b.x && a.y == b.y; }

// ---- ends ----

// The point a bond aims at: the centre of the label character, else the atom's position.
BondPoint BondEndPos(const ZVAtom* atom, int charIndex);
// Where the bond stops at this atom: past the label's ink plus one margin along P -> Q.
void CompBondEnd(const ZVAtom* atom, const ZVAtom* other, int charIndex, int otherChar, const BondPoint& P,
                 const BondPoint& Q, BondPoint& end, double width);
// Validates the bond; first is its point at the atom.
void BondEnds(const ZVBond* bond, BondPoint& first, BondPoint& second, const ZVAtom* atom);
// The start and end points and the half-width vectors there (both to one side).
void GetBondInfo(const ZVBond* bond, BondPoint& p1, BondPoint& p2, BondPoint& d1, BondPoint& d2);

// ---- mitres ----

bool IsMiteredBond(const ZVBond* bond);
// The mitred bonds next to the direction of other round the atom, either way.
void FindNearEnds(const ZVAtom* atom, const ZVAtom* other, const ZVBond*& next, const ZVBond*& previous);
// One corner at P on the side of D; true only when a mitre was tried and failed.
bool FindOneDelta(const ZVAtom* atom, const ZVBond* near, const BondPoint& P, const BondPoint& Q, const BondPoint& D,
                  const BondPoint& E, BondPoint& corner);
// Both corners at P; true when the end is a joint of more than two bonds (or a mitre failed).
bool FindDeltas(const ZVAtom* atom, const ZVAtom* other, const BondPoint& P, const BondPoint& Q, BondPoint D,
                BondPoint E, BondPoint& first, BondPoint& second);

// ---- outlines ----

// Appends the polygon parts of a line from start to end with the half-width vectors d1, d2.
void CompBondPoly(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
                  const BondPoint& d2, bool dashed, bool hashed);
// Replaces the parts by one curve through the polyline.
void AddBondPart(const ZVBond* bond, const std::vector<BondPoint>& points);
void CompTripleOrQuadrupleBond(const ZVBond* bond);
// A shaft and, when the arrow has one, a head: at the end atom for code 12, the begin for 13.
void CompBondDative(const ZVBond* bond);
void CompBondSquiggle(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& delta);
// Sequence connections (one curve part, or a plain line where the path would not help).
void CompBondBridged(const ZVBond* bond);
void CompBondBridgedSigmoid(const ZVBond* bond, const ZVAtom* upper, const ZVAtom* lower);
void CompBondStaggered(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
                       const BondPoint& d2);
void CompBondCyclic(const ZVBond* bond, const BondPoint& start, const BondPoint& end, const BondPoint& d1,
                    const BondPoint& d2);

// ---- double bonds ----

// The neighbours of atom on either side of the bond nearest in angle, with their attachment
// characters (side A is left at the begin atom, right at the end atom).
void FindAppendages(const ZVAtom* atom, const ZVBond* bond, const ZVAtom*& sideA, const ZVAtom*& sideB, int& indexA,
                    int& indexB);
bool IsAllene(const ZVAtom* atom);
double BondCosine(const BondPoint& vertex, const BondPoint& a, const BondPoint& b);
void SymmetricalEnd(const BondPoint& X, const BondPoint& Y, const BondPoint& C, const BondPoint& h, BondPoint& out);
// The user's display byte, or the automatic position 0 left, 1 right, 2 centred.
std::int8_t GetDoubleBondType(const ZVBond* bond);
// The side the core molecule's rings give a double bond's second line (0 left, 1 right, -1 when
// they say nothing), from the table indexes of the bond and of its neighbour bonds begin-L1,
// end-L2, begin-R1 and end-R2 (-1 for none). Kept apart from the drawing code: the core's
// headers and the model's cannot meet in one source file.
int RingSideOfBond(const vrMolecule& molecule, int bond, int beginL1, int endL2, int beginR1, int endR2);
// Updates the automatic position bits (unless the user fixed them).
void UpdateDoubleBondPosition(const ZVBond* bond);
// Updates the position and gives the first line (points 0, 1) and the second (2, 3).
void ComputeDoubleBondEntry(const ZVBond* bond, std::array<BondPoint, 4>& points);

// ---- clipping and rank markers ----

void ClipBondPolys(const ZVBond* bond);
void ClipBondToCrossingBonds(const ZVBond* bond);
void ClipBondToDiamond(const ZVBond* bond, const BondPoint& centre, double size);
void ClipBondPolysToPoly(const ZVBond* bond, const CwPoly& polygon);
int GetBondRank(const ZVAtom* atom, const ZVBond* bond);
BondPoint GetBondRankPoint(const ZVAtom* atom, const ZVBond* bond);

// ---- neighbours ----

// Adds the atom's other bonds to the first counter when they lie on the negative side of the
// bond, else to the second (not reset first).
void CountAppendages(const ZVBond* bond, int& first, int& second, const ZVAtom* atom);
// Two bonds straight through the atom (wider than about 160 degrees, or one of them negligible).
bool AtomHasTwoLinearBonds(const ZVAtom* atom);
// A double bond's neighbouring bonds, two at each end, in rotational order (nulls pad).
bool GetBondCircularOrdering(const ZVBond* bond, std::vector<const ZVBond*>& ordering);
