#pragma once
// How the structure tools build bonds: sprouting a bond from an atom in its best free direction,
// joining two atoms, changing a clicked bond by the bond tool, bringing a bond above the bonds it
// crosses, and tidying a label or a terminus after a bond was added. Every change goes through
// the objects' own undo.

#include "qkPointTemplate.h"

#include <cstdint>

class Page;
class ZVAtom;
class ZVBond;

// The page's "BondLength" with fixed lengths on or for an atom without bonds; otherwise the
// median of its bond lengths (the upper middle one for an even count).
double GetSproutedBondLength(const ZVAtom& atom);

// The free end of a bond sprouted from the atom towards the point, and the label character it
// leaves from. Straight: at right angles to the first of two bonds, or straight on from a lone one.
qk::PointTemplate3D<double> GetOtherPtForBond(const qk::PointTemplate3D<double>& point, int& charIndex, bool straight,
                                              ZVAtom& atom);

// Finds or makes the two atoms of a new bond at the point (from the atom when one is given),
// with their attachment characters. Both atoms null when the first could not be made.
void DropFirstBond(Page& page, ZVAtom* atom, const qk::PointTemplate3D<double>& point, ZVAtom*& first, ZVAtom*& second,
                   std::int8_t& firstChar, std::int8_t& secondChar, bool straight);

// A new bond of the bond tool's order and type out of the atom (or at the point); null for none.
ZVBond* DropBond(Page& page, ZVAtom* atom, const qk::PointTemplate3D<double>& point, bool straight);

// Bonds the two atoms with the adjustments of both labels and termini; null without a first atom
// or when they are bonded already.
ZVBond* DropBondBetweenAtoms(ZVAtom* first, ZVAtom* second, int firstChar, int secondChar, int order, std::int8_t type);

// What a click with the bond tool does to a bond: the next order, side or direction.
void ChangeBondType(ZVBond& bond, const qk::PointTemplate3D<double>& click);

// Moves a double bond's second line to its next side (with the side marked as chosen); returns
// the new side bits.
int ChangeDoubleBondSide(const ZVBond& bond, std::int8_t& type);

// The direction (12 or 13) of a dative bond from the elements at its ends.
std::int8_t GuessDativeDirection(const ZVBond& bond, std::int8_t type);

// Brings the bond and its atoms above everything, redrawing the bonds it crosses.
void BringBondToFront(ZVBond& bond);

// A lone-bonded atom whose one-run label still has the caption style takes the label style.
void MaybeApplyLabelSettings(ZVAtom* atom);

// A biopolymer terminus that got a bond shows its terminus text and stops being a plain point.
void MakeExplicitTerminus(ZVAtom* atom);

// A labelled plain carbon with one bond under "ShowTerminalCarbonLabels": its bonds attach to the
// atom, never to a label character.
bool AttachesToWholeAtom(ZVAtom& atom);
