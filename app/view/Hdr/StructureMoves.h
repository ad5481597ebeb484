#pragma once
// The one road by which drawn objects are moved, rotated, scaled or centred: which atoms move and
// which bonds stretch, the transform itself (2-D or 3-D) with crossings, charges, property texts
// and the bond index kept right, resizing about an anchor with the page-fit check, centring on the
// visible page; and the structure sets that decide what moves or is analysed together.
// Main thread only.

#include "ZVObjectSet.h"
#include "ZVVariant.h"
#include "ZVXDatumID.h"

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"

#include <map>

class Page;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZvSelection;

// True only while ResizeStructure applies unequal x and y factors.
extern bool gDistorting;

// The 3-D form of a 2-D matrix is qk::GetMatrix3D.
// The 2-D part of a 3-D matrix.
qk::MatrixTemplate2D<double> Get2DPart(const qk::MatrixTemplate3D<double>& m);

// After atoms moved: redoes the crossings of the moved and stretched bonds (recheck: crossings
// among moved bonds too) and marks what changed.
void FinishMovingAtoms(Page* page, const ZVObjectSet<ZVBond*>& moved, const ZVObjectSet<ZVBond*>& stretched,
                       const ZVObjectSet<ZVAtom*>& atoms, bool recheck);

// Transforms a selection; either matrix may be none. An object that can turn in depth takes the
// 3-D matrix when there is one. closeObjects: charges go to their nearest objects afterwards.
void MoveStructure2Dor3D(const ZvSelection& selection, const qk::MatrixTemplate2D<double>* m2,
                         const qk::MatrixTemplate3D<double>* m3, bool closeObjects);
void MoveStructure(const ZvSelection& selection, const qk::MatrixTemplate2D<double>& m, bool closeObjects);
// Only objects that can turn in depth move.
void MoveStructure(const ZvSelection& selection, const qk::MatrixTemplate3D<double>& m, bool closeObjects);
// Over a set of objects of one page; members no longer on the page afterwards leave the set.
void MoveStructure(const qk::MatrixTemplate2D<double>& m, ZVObjectSet<ZVObject*>& objects, bool closeObjects);
void MoveStructure(const qk::MatrixTemplate3D<double>& m, ZVObjectSet<ZVObject*>& objects, bool closeObjects);

// Scales the selection by sx and sy (sy 0: uniform) about the anchor. quiet (a drag in progress):
// no page-fit check and no questions. With choose, the anchor is chosen and written back.
void ResizeStructure(const ZvSelection& selection, double sx, double sy, bool quiet,
                     qk::PointTemplate3D<double>* anchor, bool choose);

// Moves the selection to the page's drop point, kept inside the page.
void CenterOnVisiblePage(const ZvSelection& selection);

// Moves the selection's objects, with every group they touch, to the centre of the document's page
// (of the page under them in a drawing space divided into pages).
void CenterStructure(const ZvSelection& selection);

// Replaces two opposite corners by those of the transformed rectangle's bounding box, keeping
// their order on each axis; z untouched.
void TransformRectangle(const qk::MatrixTemplate2D<double>& m, qk::PointTemplate3D<double>* p,
                        qk::PointTemplate3D<double>* q);

// Scales the length-like draw settings of the map by the factor.
void ScaleDrawSettings(std::map<ZVXDatumID, ZVVariant>& settings, double factor);

// ---- structure sets and adjacency ----

// The object with the fragment or group it belongs to and everything inside; with a barrier and
// an atom, only the part reachable from the atom without entering a barrier atom.
ZVObjectSet<ZVObject*> StructureSetContaining(ZVObject* object, const ZVObjectSet<ZVAtom*>* barrier = nullptr);
// The union over the objects.
ZVObjectSet<ZVObject*> StructureSetContaining(const ZVObjectSet<ZVObject*>& objects,
                                              const ZVObjectSet<ZVAtom*>* barrier = nullptr);
// Every bond of the atoms (bonds to atoms outside included).
ZVObjectSet<ZVBond*> Alpha_AB(const ZVObjectSet<ZVAtom*>& atoms);
void BondsAdjacentToAtomSet(const ZVObjectSet<ZVAtom*>& atoms, ZVObjectSet<ZVBond*>& bonds);
// Both end atoms of each bond.
void AtomsAdjacentToBondSet(const ZVObjectSet<ZVBond*>& bonds, ZVObjectSet<ZVAtom*>& atoms);
