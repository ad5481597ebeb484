#pragma once
// Expanding atom labels: a label such as CO2Me, Ph or a contracted group is replaced by the real
// atoms and bonds it stands for, laid out by clean-up, with charge symbols put back beside their
// atoms and fragments that left the page moved back over the area the labels covered.

#include "CommandStash.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"

#include <cstdint>

class EnableVisitor;
class Page;
class ZVAtom;
class ZVChemicalProperty;
class ZVFragment;
class ZVObject;
class ZvSelection;

// Undo label of the expand-label command.
inline constexpr std::int32_t kUndoLabelExpandLabel = 232;

// Expands the labelled atoms of the set (which may grow by the termini of its residues): the
// status of the last paste (0, or -108 when a label could not be made), -128 when nothing was
// expanded. residueLabels makes the residue labels of expanded residues and termini.
std::int16_t ExpandLabel(ZVObjectSet<ZVObject*>& objects, bool residueLabels);
// The body of "expandLabel".
std::int16_t LabelCleanUp(const ZvSelection& selection);
EnableStatus EnableIfSelectionCanBeExpanded(EnableVisitor* visitor);
// The "Residue" property text that keeps a residue atom's label after its expansion.
ZVChemicalProperty* CreateResidueLabel(ZVAtom* atom);
// Ties the residue label (none: nothing) to the expanded objects and places it beside them; shown
// and lassoed, or hidden.
void AddResidueObjectsToLabel(bool show, ZVChemicalProperty* label, const ZVObjectSet<ZVObject*>& objects);
// Moves fragments that reach outside the page so that their centre (or the anchors' centre) lies
// on the centre of the rectangle, and lassoes them.
void RepositionFragments(const ZVObject::Rect& rect, Page* page, const ZVObjectSet<ZVObject*>& anchors,
                         const ZVObjectSet<ZVFragment*>& fragments);
