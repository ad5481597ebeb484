// The atom's change propagation (invalidation, redraw areas, chemistry notices), its position,
// flips and transforms, and the walks over the structure it belongs to.

#include "CMultiCenterNode.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvQueryService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "qkSaveAndRestore.h"

#include <cmath>
#include <vector>

namespace {

// The offset sits in the fourth row, and the remaining elements come from the default constructor,
// which must therefore give the identity.
qk::MatrixTemplate3D<double> Translation(const ZVObject::Point& d)
{
    qk::MatrixTemplate3D<double> r;
    r.m[3][0] = d.x;
    r.m[3][1] = d.y;
    r.m[3][2] = d.z;
    return r;
}

// Compares the squared lengths of (a, c) and (b, d) with 1. A rotation by 30 degrees gives 0.75 +
// 0.25 = 1 and is no scaling, and neither is a mirror; doubling gives 4 and is.
bool IsScaling2D(const qk::MatrixTemplate2D<double>& m)
{
    return std::fabs(m.a * m.a + m.c * m.c - 1) > 1e-6 || std::fabs(m.b * m.b + m.d * m.d - 1) > 1e-6;
}

}  // namespace

// A valid label takes the notice in place of the bonds; the bonds are told directly only if there
// is no label or it is already invalid. That part lies outside the first test, so an atom that is
// already invalid still passes the notice on.
void ZVAtom::Invalidate() const
{
    if (IsValid()) {
        ZVObject::Invalidate();
        if (Page* page = GetPage())
            for (ZVChemicalProperty* property : page->ChemicalProperties())
                if (property->HasBasisObject(this))
                    property->InvalidateDisplay();
    }
    if (GetLabel() != nullptr && GetLabel()->IsValid()) {
        GetLabel()->Invalidate();
        return;
    }
    InvalAlphaBonds();
}

void ZVAtom::InvalAlphaBonds() const
{
    for (const ZVBond* bond : GetBonds())
        if (bond->IsValid())
            bond->Invalidate();
}

void ZVAtom::ValidateAlphaBonds() const
{
    for (const ZVBond* bond : GetBonds())
        bond->Validate();
}

// Each neighbour's Invalidate passes the notice to its label or its own bonds, so the effect
// reaches one atom further than InvalAlphaBonds.
void ZVAtom::InvalBetaBonds() const
{
    Invalidate();
    for (const ZVBond* bond : GetBonds())
        if (const ZVAtom* n = bond->OtherAtom(this))
            n->Invalidate();
}

// Goes through the neighbours, each of which validates all its bonds. A bond with no atom at its
// other end is passed over.
void ZVAtom::ValidateBetaBonds() const
{
    for (const ZVBond* bond : GetBonds())
        if (const ZVAtom* n = bond->OtherAtom(this))
            n->ValidateAlphaBonds();
}

// Reports the area from the present bounds, so it has to be called before a change if the old
// place is to be redrawn, as Flip does. During undo the redraw report is skipped and only the
// invalidation remains.
void ZVAtom::Modified() const
{
    if (!IsUndoing()) {
        if (m_query.altGroup != nullptr)
            ZvServices::Queries()->SetAltGroupNodeFlag(*const_cast<ZVAtom*>(this));
        if (IsAttachmentPoint())
            ModifiedAttachment();
        else
            ModifiedBonds(nullptr);
    }
    Invalidate();
}

void ZVAtom::ModifiedAttachment() const
{
    if (!IsAttachmentPoint())
        return;
    // Starts as an empty rectangle at the atom, in the order top, left, bottom, right, and grows
    // by union.
    Rect rect{m_position.y, m_position.x, m_position.y, m_position.x};
    ZVObjectSet<ZVObject*> members;
    if (ZVGroupLikeThing* group = GetOwnGroup())
        group->GetAllContainedObjects(members);
    else
        members.insert(const_cast<ZVAtom*>(this));
    for (ZVObject* member : members) {
        auto* point = dynamic_cast<ZVAtom*>(member);
        if (point == nullptr || !point->IsAttachmentPoint())
            continue;
        // Rank and type are brought up to date even while updates are deferred; only the redraw
        // area depends on gDeferUpdate.
        point->InvalidateRank();
        // An attachment point with two bonds is no longer one.
        if (point->GetBonds().size() > 1 && !point->IsResidue())
            point->m_type = kAtomPlain;
        if (gDeferUpdate == 0) {
            rect = UnionRect(rect, point->GetBounds());
            // Counting a bond only from its first atom keeps one that joins two members from being
            // added twice.
            for (const ZVBond* bond : point->GetBonds())
                if (bond->GetAtom1() == point)
                    rect = UnionRect(rect, bond->GetBounds());
        }
    }
    if (gDeferUpdate == 0)
        if (Page* page = GetPage())
            page->ModifiedRect(rect);
}

// The area covers the atom, its bonds, the neighbours and their multiple or specially typed bonds.
// In a chain A-B=C, a change at A also takes in B=C and C. Passing a bond as except leaves out
// that bond and what would be reached through it.
void ZVAtom::ModifiedBonds(const ZVBond* except) const
{
    if (gDeferUpdate != 0)
        return;
    Rect rect = GetBounds();
    for (const ZVBond* bond : GetBonds()) {
        if (bond == except)
            continue;
        rect = UnionRect(rect, bond->GetBounds());
        const ZVAtom* n = bond->OtherAtom(this);
        if (n == nullptr)
            continue;
        rect = UnionRect(rect, n->GetBounds());
        // Double bonds and wedges at the neighbour are drawn after its surroundings.
        for (const ZVBond* b : n->GetBonds()) {
            if (b->GetOrder() <= 1 && b->GetType() == 1)
                continue;
            rect = UnionRect(rect, b->GetBounds());
            if (const ZVAtom* far = b->OtherAtom(n))
                rect = UnionRect(rect, far->GetBounds());
        }
    }
    // Widened on all four sides: with a margin of 2, a span from 10 to 30 becomes 8 to 32.
    const double margin = GetPropClipMargin();
    rect.top -= margin;
    rect.left -= margin;
    rect.bottom += margin;
    rect.right += margin;
    if (Page* page = GetPage())
        page->ModifiedRect(rect);
}

void ZVAtom::ModifiedStructure() const
{
    Page* page = GetPage();
    if (gDeferUpdate != 0 || page == nullptr)
        return;
    Rect rect = GetBounds();
    for (const ZVObject* object : ZvServices::Tools()->StructureSetContaining(*const_cast<ZVAtom*>(this)))
        if (object != nullptr)
            rect = UnionRect(rect, object->GetBounds());
    const double margin = GetPropClipMargin();
    rect.top -= margin;
    rect.left -= margin;
    rect.bottom += margin;
    rect.right += margin;
    page->ModifiedRect(rect);
}

void ZVAtom::ChemistryChanged()
{
    // Residue labels keep their parsers; any other label is parsed again.
    if (IsLabeled() && !IsUndoing() && m_connection < kConnectionResidue && !m_parserDetached)
        GetLabel()->ClearParser();
    if (ZVFragment* fragment = GetFragment())
        fragment->InvalidateFragmentationAnalyzer();
    ZVObject::ChemistryChanged();
}

// Stores the position with no undo step, label move or notice; SetPos supplies those around it.
void ZVAtom::SetRawPosition(const Point& position)
{
    if (position.x != m_position.x || position.y != m_position.y || position.z != m_position.z)
        m_position = position;
}

// Everything that depends on the old position comes before SetRawPosition: the page's bond tree,
// the offset and the undo step. The invalidation of the surroundings follows it. Moving any of the
// first group below the assignment would make it work with the new position.
void ZVAtom::SetPos(const Point& requested)
{
    Page* page = GetPage();
    if (page != nullptr)
        for (ZVBond* bond : GetBonds())
            page->ChangeBondOnTree(bond, false);
    const Point offset(requested.x - m_position.x, requested.y - m_position.y, requested.z - m_position.z);
    // While undo replays, the label's own step moves it.
    if (!IsUndoing() && GetLabel() != nullptr) {
        const Point at = GetLabel()->GetPos();
        // The label moves by the atom's offset rather than to the atom's position, so its
        // placement relative to the atom is kept.
        GetLabel()->SetPos(Point(at.x + offset.x, at.y + offset.y, at.z + offset.z));
        // With the parser detached its structure stays put here, because Transform applies the
        // full matrix to it afterwards; otherwise the movement would be counted twice.
        if (LabelParser* parser = m_parserDetached ? nullptr : GetLabel()->GetParser())
            parser->Transform(Translation(offset));
    }
    UndoByObject(std::make_unique<UndoMoveObject>(this));
    Point p = requested;
    // Rounding in a rotation can leave a depth such as 3e-17. Snapping it to 0 before the
    // comparison below keeps a flat atom from being reported as a change of chemistry.
    if (std::fabs(p.z) < 1e-10)
        p.z = 0;
    const bool depthChanged = p.z != m_position.z;
    SetRawPosition(p);
    if (depthChanged) {
        // A change of depth can change the stereochemistry.
        Invalidate();
        ChemistryChanged();
    }
    InvalBetaBonds();
    if (page != nullptr)
        page->ResetChargedObjects();
}

// The guard puts back the former value when it goes out of scope, so nested calls and early exits
// leave the flag as it was.
void ZVAtom::MoveKeepingParser(const Point& p)
{
    qk::SaveAndRestore<bool> detached(m_parserDetached);
    m_parserDetached = true;
    SetPos(p);
}

void ZVAtom::Flip(FlipType kind, const Point& centre, bool flipZ)
{
    Modified();
    Point p = m_position;
    // Kind 0 mirrors left to right, any other kind top to bottom. About a centre at x = 100, an
    // atom at 130 lands at 70.
    if (static_cast<std::int32_t>(kind) == 0)
        p.x = 2 * centre.x - p.x;
    else
        p.y = 2 * centre.y - p.y;
    if (flipZ)
        p.z = 2 * centre.z - p.z;
    SetPos(p);
    ZVObject::Flip(kind, centre, flipZ);
}

void ZVAtom::Flatten()
{
    Point p = m_position;
    p.z = 0;
    // Going through SetPos gives the move its undo step and, if the depth really changes, the
    // chemistry notice.
    SetPos(p);
}

void ZVAtom::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVObject::Transform(m);
    if (GetLabel() != nullptr && gScaleAtomLabelsAndSettings) {
        // The global flag is off while the caption is resized, so code that consults it in that
        // call does not scale again; the guard restores it at the end of the block.
        qk::SaveAndRestore<bool> scaling(gScaleAtomLabelsAndSettings);
        gScaleAtomLabelsAndSettings = false;
        GetLabel()->ResizeOneCaption(m);
    } else if (CanScale() && IsScaling2D(m)) {
        const double size = GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
        // The size follows the horizontal factor alone: with a = 2 and c = 0 a size of 10 becomes
        // 20.
        SetDrawSetting(kZVXProp_LabelStyleSize, ZVVariant(size * std::sqrt(m.a * m.a + m.c * m.c)));
        Invalidate();
    }
    // The hidden structure follows the matrix, not the move.
    const Point p = m_position;
    // For a quarter turn with a = 0, b = 1, c = -1, d = 0 the point (3, 4) goes to (-4, 3). The
    // depth is passed through unchanged.
    MoveKeepingParser(Point(m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z));
    if (LabelParser* parser = GetLabel() ? GetLabel()->GetParser() : nullptr)
        parser->Transform(qk::GetMatrix3D(m));
    Invalidate();
    if (Page* page = GetPage())
        page->ResetChargedObjects();
}

void ZVAtom::Transform(const qk::MatrixTemplate3D<double>& m)
{
    ZVObject::Transform(m);
    // The z part belongs in the length: a tilt of 60 degrees about the y axis leaves only 0.5 in x
    // but 0.866 in z, which still makes 1, so turning the structure does not shrink its labels.
    const double sx = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
    const double sy = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
    if (GetLabel() != nullptr && gScaleAtomLabelsAndSettings) {
        // The caption receives only the two factors and no rotation, so its text is resized but
        // not turned.
        qk::MatrixTemplate2D<double> scale;
        scale.a = sx;
        scale.d = sy;
        qk::SaveAndRestore<bool> scaling(gScaleAtomLabelsAndSettings);
        gScaleAtomLabelsAndSettings = false;
        GetLabel()->ResizeOneCaption(scale);
    } else if (CanScale() && (std::fabs(sx - 1) > 1e-6 || std::fabs(sy - 1) > 1e-6)) {
        const double size = GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
        SetDrawSetting(kZVXProp_LabelStyleSize, ZVVariant(size * sx));
        Invalidate();
    }
    TransformTags(m);
    // The atom moves first with its parser detached, then the parser takes the whole matrix, as in
    // the 2D transform.
    MoveKeepingParser(m * m_position);
    if (LabelParser* parser = GetLabel() ? GetLabel()->GetParser() : nullptr)
        parser->Transform(m);
    Invalidate();
    if (Page* page = GetPage())
        page->ResetChargedObjects();
}

// Walks the bonds with an explicit stack, so long chains cause no deep recursion. The set atoms is
// both the result and the record of visited atoms, so atoms already in it on entry are not walked
// from. Stop atoms are neither added nor crossed, but the starting atom is always added: in a
// chain 1-2-3-4 with 3 as a stop atom, starting at 1 gives 1 and 2.
ZVObjectSet<ZVAtom*>* ZVAtom::GetAtomsConnectedTo(ZVObjectSet<ZVAtom*>* atoms, const ZVObjectSet<ZVAtom*>* stopAtoms,
                                                  const ZVObjectSet<ZVBond*>* excludedBonds) const
{
    std::vector<const ZVAtom*> stack{this};
    atoms->insert(const_cast<ZVAtom*>(this));
    while (!stack.empty()) {
        const ZVAtom* atom = stack.back();
        stack.pop_back();
        for (ZVBond* bond : atom->GetBonds()) {
            if (excludedBonds != nullptr && excludedBonds->count(bond) != 0)
                continue;
            if (bond->GetConnectivity() == kConnectivityBridged || bond->GetConnectivity() == kConnectivityCyclic)
                continue;
            ZVAtom* other = bond->OtherAtom(atom);
            if (other == nullptr || atoms->count(other) != 0 || (stopAtoms != nullptr && stopAtoms->count(other) != 0))
                continue;
            // Entered when pushed, not when popped, so an atom reached from both sides of a ring
            // is stacked only once.
            atoms->insert(other);
            stack.push_back(other);
        }
        // A multicentre atom is also tied to its attached atoms without ordinary bonds, so the
        // node adds that structure to the same set.
        if (atom->m_type == kAtomMultiCenter && atom->m_node != nullptr)
            atom->m_node->GetAtomsInAttachedStructure(*atoms, stopAtoms);
    }
    return atoms;
}

// Adds what the bonds reach, then looks through the page for active multicentre nodes attached to
// the atoms found so far, and repeats from each one. The nested call scans the whole page list
// again, so a node that did not belong at first is picked up once the set has grown to include its
// structure.
void ZVAtom::GetAtomsInSameStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>& barrier,
                                     const ZVObjectSet<ZVBond*>& skipped) const
{
    GetAtomsConnectedTo(&atoms, &barrier, &skipped);
    Page* page = GetPage();
    if (page == nullptr)
        return;
    for (CMultiCenterNode* node : page->MultiCenterNodes()) {
        ZVAtom* nodeAtom = node->GetAtom();
        if (nodeAtom == nullptr || !node->IsActive() || atoms.count(nodeAtom) != 0 || !node->IsInSameMoleculeAs(atoms))
            continue;
        // Entered before the nested call, whose scan would otherwise find the same node again and
        // never end.
        atoms.insert(nodeAtom);
        // As a plain atom for the walk, so that its own attachments are not entered twice.
        qk::SaveAndRestore<std::int32_t> type(nodeAtom->m_type);
        nodeAtom->m_type = kAtomPlain;
        nodeAtom->GetAtomsInSameStructure(atoms, barrier, skipped);
    }
}

bool ZVAtom::AnyBondLassoed() const
{
    for (const ZVBond* bond : GetBonds())
        if (bond->IsAnythingLassoed())
            return true;
    return false;
}
