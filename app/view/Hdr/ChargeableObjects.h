#pragma once
// Which object a charge, radical or stereo mark belongs to: the nearest atom of the selection
// within a reach that grows with the bond length and caption size, else the nearest caption.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

class ZVObject;
class ZVSymbol;
class ZvSelection;

// The squared distance between two rectangles: 0 when they overlap.
double RectDistanceSquared(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b);

// The chargeable object nearest the point (or rectangle) within scale times the reach: the
// selection's atoms first (by their bounds without tags), then its captions with text; the skipped
// object never. With charIndex given it receives the nearest label character (-1 for none).
ZVObject* FindClosestChargeableObjectExact(const ZvSelection& selection, const qk::PointTemplate3D<double>& point,
                                           int* charIndex, const ZVObject* skip, int scale);
ZVObject* FindClosestChargeableObjectExact(const ZvSelection& selection, const qk::RectTemplate<double>& rect,
                                           int* charIndex, const ZVObject* skip, int scale);

// The label character of an atom nearest the point or rectangle; -1 for any other object or an
// empty label.
int FindClosestCharacterInAtomLabel(const ZVObject* object, const qk::PointTemplate3D<double>& point);
int FindClosestCharacterInAtomLabel(const ZVObject* object, const qk::RectTemplate<double>& rect);

// The object a symbol at exactly its place belongs to: a charge by its bounds, any other symbol
// by its position; the symbol itself is never found.
ZVObject* FindClosestChargeableObjectExactFor(const ZvSelection& selection, const ZVSymbol& symbol, int scale);

// The object a symbol belongs to: a charge by its bounds, any other symbol by its position, a
// relative-stereo mark with sixteen times the reach. The symbol joins the object's group.
ZVObject* FindClosestChargeableObject(const ZvSelection& selection, const ZVSymbol& symbol);
