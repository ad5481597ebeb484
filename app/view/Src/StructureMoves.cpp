/*
 * Moves, scales, rotates and centres the objects of a page. The move functions come down to
 * MoveStructure2Dor3D, which marks the old and the new area changed and hands over to MoveAll when
 * the selection holds the whole page, or else to MovePart, which also settles the bonds that link
 * the selection to the rest. A 2D and a 3D matrix can travel side by side, and TransformOne picks
 * one per object. Crossings that a partial move may break are dropped before the transform and
 * looked for again by FinishMovingAtoms. Resizing and centring work out a matrix and then take the
 * same path. The last functions collect the objects that belong to one structure.
 */
#include "StructureMoves.h"

#include "DeferralGuards.h"

#include "LassoSubselections.h"

#include "BondCrossings.h"
#include "DragTrackers.h"
#include "TrackerGeometry.h"

#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVSpline.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvGraphicService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

// True while ResizeStructure is transforming with different horizontal and vertical factors. It is
// set after that function's last early return and cleared at its end, so a resize that is refused
// never touches it.
bool gDistorting = false;

namespace {

using MovesPoint = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;
using Matrix2D = qk::MatrixTemplate2D<double>;
using Matrix3D = qk::MatrixTemplate3D<double>;

// MovePart replaces the document's undo label only while it still has this value, which lets a
// label chosen by a caller survive the move.
constexpr std::int32_t kMovesUndoLabelNone = 200;
constexpr std::int32_t kUndoLabelMoveStructure = 203;
constexpr std::int32_t kUndoLabelResize = 205;
constexpr std::int32_t kUndoLabelStretch = 206;
constexpr short kAlertDoesNotFitOnPage = 672;

// The result serves ResizeStructure as the tolerance for deciding whether the anchor lies on a
// handle. A page without a scale uses kScreenScale.
double UnitsPerPixel(const Page& page) { return page.GetScale() ? page.GetScale()->scale : kScreenScale; }

// The 3D matrix wins for an object that can rotate in 3D; other objects take the 2D one. An object
// that cannot rotate in 3D stays where it is when m2 is null.
void TransformOne(ZVObject& object, const Matrix2D* m2, const Matrix3D* m3)
{
    if (m3 && object.CanRotate3D())
        object.Transform(*m3);
    else if (m2)
        object.Transform(*m2);
}

// A property text placed at a page point follows its display when the display moved with all the
// property's structures.
bool FollowsItsDisplay(const ZVChemicalProperty& property, const ZvSelection& selection)
{
    ZVText* display = property.GetDisplay();
    return property.GetPositioning() == kPositioningAbsolute && display && selection.Contains(display) &&
        property.BasisWithin(selection);
}

// Dereferences the display unchecked, so call it only after FollowsItsDisplay has returned true,
// which includes the null test.
void PlaceAtDisplay(ZVChemicalProperty& property) { property.SetPositioningOffset(property.GetDisplay()->GetPos()); }

void PlacePropertiesAtDisplays(Page& page, const ZvSelection& selection)
{
    for (ZVChemicalProperty* property : page.ChemicalProperties())
        if (property && FollowsItsDisplay(*property, selection))
            PlaceAtDisplay(*property);
}

// Used when everything on the page has moved. Properties that follow their display are simply
// placed again, and the others are updated from the page objects that form their basis.
void UpdatePropertiesAfterWholeMove(Page& page, const ZvSelection& selection)
{
    std::vector<ZVChemicalProperty*>& properties = page.ChemicalProperties();
    // The walk goes by index over the page's live list, because UpdateProperty can change the list
    // and would leave an iterator dangling.
    for (std::size_t i = 0; i < properties.size(); ++i) {
        ZVChemicalProperty* property = properties[i];
        if (!property)
            continue;
        if (FollowsItsDisplay(*property, selection)) {
            PlaceAtDisplay(*property);
            continue;
        }
        // The size is compared after the update. On a change the index is set to the largest
        // size_t, which the loop's increment wraps to 0: if a list of 3 shrinks to 2 at index 1,
        // the next pass handles index 0 again.
        const std::size_t before = properties.size();
        ZVObjectSet<ZVObject*> basis;
        for (ZVObject* object : page.GetObjects())
            if (property->HasBasisObject(object))
                basis.insert(object);
        property->UpdateProperty(basis, false);
        // An update that added or dropped properties invalidates the walk: start over.
        if (properties.size() != before)
            i = static_cast<std::size_t>(-1);
    }
}

// Removes the bond's crossings with the bonds the filter picks, recording the old crossings for
// undo first.
template <class Pick>
void DropCrossings(ZVBond& bond, Pick pick, bool invalidateOther)
{
    if (bond.GetCrossings().empty())
        return;
    // The undo record has to be taken before the first removal, or it would hold a set that is
    // already reduced.
    if (!bond.IsUndoDisabled())
        bond.UndoByObject(std::make_unique<UndoChangeCrossings>(&bond));
    // This is a copy, so removing crossings from the bond below does not disturb the walk.
    const ZVObjectSet<ZVBond*> crossings = bond.GetCrossings();
    for (ZVBond* other : crossings)
        if (other && pick(other)) {
            bond.RemoveBondCrossing(other);
            if (invalidateOther)
                other->Modified();
        }
}

// No bond can stretch and no crossing can appear against something left behind when the whole page
// moves, so this path skips the crossing work of MovePart and just transforms, updates properties
// and asks for an index refresh.
void MoveAll(const ZvSelection& selection, Page& page, const Matrix2D* m2, const Matrix3D* m3)
{
    const ZVObjectSet<ZVObject*> objects = selection.GetObjects();
    for (ZVObject* object : objects)
        if (object)
            TransformOne(*object, m2, m3);
    UpdatePropertiesAfterWholeMove(page, selection);
    page.IndexRefreshFlag() = true;
    page.AllObjects().InvalidateDocument();
    page.LassoedOnly().InvalidateDocument();
}

// The order matters here: undo values and close objects are recorded and crossings dropped while
// the old positions still hold, then the objects are transformed, and only then are crossings,
// property positions and close objects brought up to date.
void MovePart(const ZvSelection& selection, Page& page, const Matrix2D* m2, const Matrix3D* m3, bool closeObjects)
{
    ZVObjectSet<ZVBond*> moved;
    ZVObjectSet<ZVBond*> stretched;
    ZVObjectSet<ZVAtom*> atoms;
    GetMovingAtomSets(selection, &moved, &stretched, &atoms);
    // The objects with their tags, read while they are still valid where they lie: read after the
    // moving atoms are marked changed, they would all be validated once more just to be moved. A
    // selection of a set holds no tag beside its objects, and they need no validating to be named.
    // Such a set never changes while it is moved, and when it holds every moving atom it is walked
    // as it is, without a copy.
    ZVObjectSet<ZVObject*> named;
    const ZVObjectSet<ZVObject*>* walked = &named;
    if (!selection.HoldsOnlyItsObjects())
        named = selection.RefreshCachedAllSelectableObjects();
    else if (const ZVObjectSet<ZVObject*>& own = selection.GetObjects();
             std::all_of(atoms.begin(), atoms.end(), [&own](ZVAtom* atom) { return own.count(atom) != 0; }))
        walked = &own;
    else
        named = own;
    if (!stretched.empty() || !atoms.empty()) {
        // The undo values are stored before the transform so that they describe the bond as it
        // was. Only crossings with moved bonds are dropped here.
        for (ZVBond* s : stretched) {
            s->Modified();
            if (!s->IsUndoDisabled())
                s->UndoByObject(std::make_unique<UndoBondValues>(kUndoLabelStretch, s));
            DropCrossings(
                *s, [&moved](ZVBond* other) { return moved.count(other) != 0; }, false);
        }
        for (ZVAtom* atom : atoms)
            atom->Modified();
    }
    // Two moved bonds go through the same 2D matrix, so their crossing stays valid and is kept. A
    // 3D matrix can change how they overlap in the plane, so then all crossings go. The partner is
    // marked modified too, since it may not be moving itself.
    for (ZVBond* m : moved)
        DropCrossings(
            *m, [&moved, m3](ZVBond* other) { return m3 || !moved.count(other); }, true);

    // Only the local copy is extended. When the selection's own set is walked, the test above has
    // already found every moving atom in it.
    if (walked == &named)
        named.insert(atoms.begin(), atoms.end());
    const ZVObjectSet<ZVObject*>& withAtoms = *walked;
    // Closeness is judged at the old positions, so this must come before the transform. The result
    // is used at the end, if closeObjects is set.
    const CloseObjectMap close = FindCloseObjects(withAtoms);
    // Tells the chemistry of selected bonds and atoms that are not among the moving ones;
    // stretched bonds get their own call below.
    for (ZVObject* object : withAtoms) {
        if (auto* bond = AtomOrBondOfKind<ZVBond, ZVAtom>(object)) {
            if (!moved.count(bond))
                bond->ChemistryChanged();
        } else if (auto* atom = AtomOrBondOfKind<ZVAtom, ZVBond>(object)) {
            if (!atoms.count(atom))
                atom->ChemistryChanged();
        }
    }
    for (ZVBond* s : stretched)
        s->ChemistryChanged();
    // A resize has already set its own label by now, so the general move label does not replace
    // it.
    if (Document* document = page.GetDocument(); document && document->UndoLabel() == kMovesUndoLabelNone)
        document->SetUndoLabel(kUndoLabelMoveStructure);

    // The moving atoms are transformed with the selected objects: a bond's transform leaves its
    // atoms where they are, so a selected bond would otherwise come apart from its ends.
    for (ZVObject* object : withAtoms)
        if (object)
            TransformOne(*object, m2, m3);
    // A 3D move dropped the crossings among the moved bonds as well, so the last argument asks for
    // those pairs to be tested again.
    FinishMovingAtoms(&page, moved, stretched, atoms, m3 != nullptr);
    PlacePropertiesAtDisplays(page, selection);
    if (closeObjects)
        UpdateCloseObjects(close);
    page.SetTimeToCheckForErrors(true);
}

// The file-local road of the set forms: a selection over the set, then the set keeps only what is
// still on the page.
void MoveSet(ZVObjectSet<ZVObject*>& objects, const Matrix2D* m2, const Matrix3D* m3, bool closeObjects)
{
    if (objects.empty())
        return;
    // The first object decides the page for the whole set, and it is dereferenced without a test,
    // so the set must not hold null.
    Page* page = (*objects.begin())->GetPage();
    if (!page)
        return;
    {
        // The inner block ends the selection's life before the set it was built over is trimmed
        // below.
        const ZvSetSelection selection(page, objects, false);
        MoveStructure2Dor3D(selection, m2, m3, closeObjects);
    }
    // Erasing returns the following iterator, so the walk goes on without using one that has
    // become invalid.
    for (auto it = objects.begin(); it != objects.end();)
        it = page->IsOnPage(*it) ? std::next(it) : objects.erase(it);
}

// The clamped rectangle is compared with the original using a small tolerance, so that rounding
// alone does not count as a difference.
bool SameRect(const Rect& a, const Rect& b)
{
    auto near = [](double x, double y) { return std::abs(x - y) <= 1e-10; };
    return near(a.top, b.top) && near(a.left, b.left) && near(a.bottom, b.bottom) && near(a.right, b.right);
}

// The anchor of a resize; false when the resize has none and nothing happens.
bool ChooseAnchor(const ZvSelection& selection, double sy, const MovesPoint* given, bool choose, MovesPoint& anchor)
{
    if (given && !choose) {
        anchor = *given;
        return true;
    }
    // A zero sy means a uniform resize, with sx used for both directions. Without a fixed anchor
    // it is accepted only for a single label or a single orbital, which then scales about its own
    // position.
    if (sy == 0) {
        if (const ZVAtom* label = selection.OneLabel()) {
            anchor = label->GetPos();
            return true;
        }
        if (const ZVGraphic* orbital = selection.OneOrbital()) {
            anchor = orbital->GetPos();
            return true;
        }
        return false;
    }
    // With a separate vertical factor the order of choice is the orbital, a label that has bonds,
    // the given point, and last the top left corner of the bounds. This branch therefore always
    // finds an anchor.
    if (const ZVGraphic* orbital = selection.OneOrbital()) {
        anchor = orbital->GetPos();
    } else if (const ZVAtom* label = selection.OneLabel(); label && !label->GetBonds().empty()) {
        anchor = label->GetPos();
    } else if (given) {
        anchor = *given;
    } else {
        const Rect r = selection.GetObjectsRect();
        anchor = MovesPoint(r.left, r.top, 0);
    }
    return true;
}

}  // namespace

// Keeps the x and y rows and the translation, which sits in row 3, and drops whatever concerns z.
// A shift by (5, 7) stored in m[3][0] and m[3][1] comes out as e = 5 and f = 7.
Matrix2D Get2DPart(const Matrix3D& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]}; }

// Expects the atoms at their new positions. It finds the crossings of moved and stretched bonds
// again, then marks stretched bonds and atoms changed. With recheck false, pairs of two moved
// bonds are skipped because their crossings were kept.
void FinishMovingAtoms(Page* page, const ZVObjectSet<ZVBond*>& moved, const ZVObjectSet<ZVBond*>& stretched,
                       const ZVObjectSet<ZVAtom*>& atoms, bool recheck)
{
    if (!page)
        return;
    // While cross checks are deferred the index is still brought up to date, but no pair is tested
    // here.
    const bool deferred = IsCrossCheckDeferred();
    const Document* document = page->GetDocument();
    auto z = [](const ZVObject* o) { return o ? o->GetIndex() : -1; };
    if (!deferred && document && document->IsTemplate()) {
        // Template pages are small: every bond is tested without the index.
        const std::vector<ZVBond*> bonds = page->Bonds();
        for (ZVBond* b : bonds) {
            if (!b || (moved.count(b) && !recheck))
                continue;
            for (ZVBond* m : moved)
                if (m != b)
                    m->CrossCheck(b);
            // A pair of two stretched bonds is tested once, from the one with the lower index.
            // With stretched bonds at 3 and 7, the pass for 3 tests 7 and the pass for 7 skips 3.
            for (ZVBond* s : stretched)
                if (s != b && !(z(s) >= z(b) && stretched.count(b)))
                    s->CrossCheck(b);
        }
    } else {
        page->IndexRefreshFlag() = true;
        // Waiting bonds must enter the index before BuildHitSet is called, or they would not turn
        // up as hits.
        page->AddBondsToTreeFromSet(page->BondsAwaitingIndex(), 0);
        if (!deferred) {
            auto check = [&](ZVBond* x, bool isMoved) {
                std::unique_ptr<ZVObjectSet<ZVBond*>> hits = page->BuildHitSet(x);
                if (!hits)
                    return;
                for (ZVBond* h : *hits) {
                    if (!h || h == x)
                        continue;
                    // Without recheck, two moved bonds need no test. A stretched bond also skips a
                    // moved one of lower or equal index, as that pair comes up in the pass over
                    // the moved bonds.
                    if (moved.count(h) && !recheck && (isMoved || z(x) >= z(h)))
                        continue;
                    x->CrossCheck(h);
                }
            };
            for (ZVBond* m : moved)
                check(m, true);
            for (ZVBond* s : stretched)
                check(s, false);
        }
    }
    CwPortBase* port = page->GetPort();
    for (ZVBond* s : stretched) {
        s->ChemistryChanged();
        s->Modified();
        if (port)
            s->Draw(port, nullptr);
    }
    for (ZVAtom* atom : atoms)
        atom->Modified();
    page->AllObjects().InvalidateDocument();
    page->LassoedOnly().InvalidateDocument();
}

// The common road of every move. Either matrix may be null. Callers that need a particular undo
// label set it before calling.
void MoveStructure2Dor3D(const ZvSelection& selection, const Matrix2D* m2, const Matrix3D* m3, bool closeObjects)
{
    Page* page = selection.GetPage();
    if (!page)
        return;
    // Where the objects lay and lie matters to a shown window only: one not shown yet (a file
    // being opened) is drawn whole when it shows, and its document is marked changed all the same.
    const bool shown = CwDocument::SIsDocumentVisible(page->GetDocument());
    // Called before and after the move, so that both the area the objects leave and the area they
    // reach are marked. For a hidden document an empty rectangle saves working out the bounds.
    const auto modified = [&] { page->ModifiedRect(shown ? selection.GetActualObjectsRect() : Rect()); };
    page->ModifiedLasso();
    modified();
    if (selection.ContainsAllObjects())
        MoveAll(selection, *page, m2, m3);
    else
        MovePart(selection, *page, m2, m3, closeObjects);
    modified();
}

void MoveStructure(const ZvSelection& selection, const Matrix2D& m, bool closeObjects)
{
    MoveStructure2Dor3D(selection, &m, nullptr, closeObjects);
}

// Passes no 2D matrix, so objects that cannot rotate in 3D are not transformed by this form. The
// set form for a 3D matrix below supplies both.
void MoveStructure(const ZvSelection& selection, const Matrix3D& m, bool closeObjects)
{
    MoveStructure2Dor3D(selection, nullptr, &m, closeObjects);
}

void MoveStructure(const Matrix2D& m, ZVObjectSet<ZVObject*>& objects, bool closeObjects)
{
    const Matrix3D m3 = qk::GetMatrix3D(m);
    MoveSet(objects, &m, &m3, closeObjects);
}

// The flat part of the matrix serves the objects that cannot rotate in 3D, so they still follow
// the move within the page.
void MoveStructure(const Matrix3D& m, ZVObjectSet<ZVObject*>& objects, bool closeObjects)
{
    const Matrix2D m2 = Get2DPart(m);
    MoveSet(objects, &m2, &m, closeObjects);
}

// Scales by sx and sy about an anchor. A sy of 0 means the same factor as sx. With choose set, the
// anchor is picked by ChooseAnchor and written back through the pointer; quiet leaves out the page
// size check and its alert.
void ResizeStructure(const ZvSelection& selection, double sx, double sy, bool quiet, MovesPoint* anchor, bool choose)
{
    if (sx == 1 && sy == 1)
        return;
    Page* page = selection.GetPage();
    if (!page)
        return;
    Document* document = page->GetDocument();
    const double ky = sy == 0 ? sx : sy;
    MovesPoint a;
    if (!ChooseAnchor(selection, sy, anchor, choose, a))
        return;
    if (anchor && choose)
        *anchor = a;
    if (!quiet && document) {
        const Rect r = selection.GetObjectsRect();
        const Rect d = document->GetPageRect();
        Rect clamped;
        // Clamping the bounds to the page and comparing them with the original shows whether they
        // lay inside. The lower bound on bottom and right keeps the clamped rectangle from turning
        // inside out when the objects lie wholly off the page.
        clamped.top = std::max(r.top, d.top);
        clamped.left = std::max(r.left, d.left);
        clamped.bottom = std::max(std::min(r.bottom, d.bottom), clamped.top);
        clamped.right = std::max(std::min(r.right, d.right), clamped.left);
        const bool inside = SameRect(clamped, r);
        // Only the scaled size is compared, not the position. A selection 300 wide on a page 500
        // wide fails with sx = 2, since 600 exceeds 500, and the function returns before anything
        // has changed.
        const bool fits = (r.bottom - r.top) * ky <= d.bottom - d.top && (r.right - r.left) * sx <= d.right - d.left;
        // Objects already reaching off the page are resized without the check.
        if (inside && !fits) {
            const std::string none[4];
            ZvServices::Platform()->StringAlert(0, kAlertDoesNotFitOnPage, document, none);
            return;
        }
    }
    if (document)
        document->SetUndoLabel(kUndoLabelResize);
    gDistorting = ky != sx;
    const Rect r0 = selection.GetObjectsRect();
    page->ModifiedRect(r0);
    // The translation keeps the anchor fixed. With a.x = 10 and sx = 2 it is -10, so 10 maps to 20
    // - 10 = 10, while 14 maps to 18.
    const Matrix2D m2{sx, 0, 0, ky, a.x - sx * a.x, a.y - ky * a.y};
    Matrix3D m3 = qk::GetMatrix3D(m2);
    // Depth has no factor of its own and takes the larger of the two, again about the anchor.
    const double kz = std::max(sx, ky);
    m3.m[2][2] = kz;
    m3.m[3][2] = a.z - kz * a.z;
    MoveStructure2Dor3D(selection, &m2, &m3, true);
    // Tests the anchor against the bounds from before the resize, within one pixel. An anchor that
    // is not on a handle needs no correction.
    const qk::CornerOrSide c = qk::PointNearRectCornerOrSide2D(a, r0, UnitsPerPixel(*page), true, true);
    if (c != qk::kNoCornerOrSide) {
        // Parts that do not scale (labels) would shift the bounds: the anchored handle of the
        // bounds stays where it was.
        selection.ValidateAllObjects();
        // Measured again after validation, so the bounds reflect the new sizes. If the anchored
        // handle went from x = 100 to 103, the shift below is -3.
        const Rect r1 = selection.GetObjectsRect();
        const MovesPoint before = qk::EdgePoint(r0, c);
        const MovesPoint after = qk::EdgePoint(r1, c);
        const Matrix2D shift{1, 0, 0, 1, before.x - after.x, before.y - after.y};
        if (shift.e != 0 || shift.f != 0)
            MoveStructure2Dor3D(selection, &shift, nullptr, true);
    }
    for (ZVObject* object : selection.GetObjects())
        if (object && object->GetPage())
            object->GetPage()->ChangedChemistry().insert(object);
    if (!quiet)
        page->ModifiedLasso();
    // Scaling the document's draw settings along asks the user; not offered here.
    gDistorting = false;
}

// Aims the middle of the selection at the page's drop point, but pulls the target inwards so that
// the bounds stay inside the page. With the page running from 0 to 100, a width of 40 and a drop
// point at x = 10, the target becomes x = 20. If the selection is too wide for both sides, the
// left edge is tested first and wins; vertically it is the top.
void CenterOnVisiblePage(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    if (!page)
        return;
    MovesPoint p = page->GetDropPoint();
    const Rect r = selection.GetObjectsRect();
    const Rect inner = page->GetPageInternRectInOwnCoords();
    const double hw = (r.right - r.left) * 0.5;
    if (inner.left > p.x - hw)
        p.x = inner.left + hw;
    else if (inner.right < p.x + hw)
        p.x = inner.right - hw;
    const double hh = (r.bottom - r.top) * 0.5;
    if (inner.top > p.y - hh)
        p.y = inner.top + hh;
    else if (inner.bottom < p.y + hh)
        p.y = inner.bottom - hh;
    const Matrix2D shift{1, 0, 0, 1, p.x - (r.left + r.right) / 2, p.y - (r.top + r.bottom) / 2};
    MoveStructure2Dor3D(selection, &shift, nullptr, true);
}

// Replaces two opposite corners by those of the box around the transformed rectangle. A quarter
// turn with a = 0, b = 1, c = -1, d = 0 takes (0, 0) and (2, 1) to (-1, 0) and (0, 2).
void TransformRectangle(const Matrix2D& m, MovesPoint* p, MovesPoint* q)
{
    if (!p || !q)
        return;
    // All four corners are mapped, because after a rotation the extremes may come from the two
    // that were not passed in.
    const std::array<std::array<double, 2>, 4> corners{{{p->x, p->y}, {p->x, q->y}, {q->x, p->y}, {q->x, q->y}}};
    double loX = 0, hiX = 0, loY = 0, hiY = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double x = m.a * corners[i][0] + m.c * corners[i][1] + m.e;
        const double y = m.b * corners[i][0] + m.d * corners[i][1] + m.f;
        loX = i == 0 ? x : std::min(loX, x);
        hiX = i == 0 ? x : std::max(hiX, x);
        loY = i == 0 ? y : std::min(loY, y);
        hiY = i == 0 ? y : std::max(hiY, y);
    }
    // A rectangle given with its corners reversed stays reversed on that axis, so callers can rely
    // on which point is the larger one.
    const bool xReversed = p->x > q->x;
    const bool yReversed = p->y > q->y;
    p->x = xReversed ? hiX : loX;
    q->x = xReversed ? loX : hiX;
    p->y = yReversed ? hiY : loY;
    q->y = yReversed ? loY : hiY;
}

// Scales the length settings that are present and adds none that are missing. Settings outside the
// list keep their values.
void ScaleDrawSettings(std::map<ZVXDatumID, ZVVariant>& settings, double factor)
{
    static constexpr ZVXDatumID kLengths[] = {kZVXProp_BondLength,      kZVXProp_BoldWidth,   kZVXProp_LineWidth,
                                              kZVXProp_MarginWidth,     kZVXProp_HashSpacing, kZVXProp_LabelStyleSize,
                                              kZVXProp_CaptionStyleSize};
    for (ZVXDatumID id : kLengths)
        if (auto it = settings.find(id); it != settings.end())
            it->second = ZVVariant(it->second.AsDouble() * factor);
}

void CenterStructure(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    Document* document = page ? page->GetDocument() : nullptr;
    if (!document || !document->Writable())
        return;
    // A curve being drawn is centred alone, on the whole page rectangle.
    if (ZVSpline* curve = document->AllObjects() != nullptr ? document->AllObjects()->GetCurSpline() : nullptr) {
        const Rect box = document->GetPageRect();
        const Rect r = curve->GetBounds();
        const Matrix2D shift{1,
                             0,
                             0,
                             1,
                             (box.left + box.right) / 2 - (r.left + r.right) / 2,
                             (box.top + box.bottom) / 2 - (r.top + r.bottom) / 2};
        // The curve is marked modified on both sides of the transform, so its old and its new
        // place are covered.
        UpdateDeferral deferral;
        curve->Modified();
        curve->Transform(shift);
        curve->Modified();
        return;
    }
    // The lasso is put back as it was after the move.
    const std::vector<ZVObject*> lassoed(page->LassoedOnly().RefreshCachedAllSelectableObjects().begin(),
                                         page->LassoedOnly().RefreshCachedAllSelectableObjects().end());
    SubselectionSet subselections;
    SaveLassoedSubselections(subselections, *page, false);
    // Every group the selection touches moves whole.
    ZVObjectSet<ZVObject*> moving = selection.RefreshCachedAllSelectableObjects();
    ZVObjectSet<ZVObject*> rest(page->GetObjects().begin(), page->GetObjects().end());
    rest.Subtract(moving);
    // Splits the unselected objects into groups. Each pass erases at least the first object, so
    // the loop ends even when an object has no group and stands alone. A group with any member
    // already moving is added whole.
    while (!rest.empty()) {
        ZVObjectSet<ZVObject*> group;
        (*rest.begin())->GetObjectsInSameGroup(&group, false);
        if (group.empty())
            group.insert(*rest.begin());
        rest.erase(rest.begin());
        rest.Subtract(group);
        if (std::any_of(group.begin(), group.end(), [&moving](ZVObject* o) { return moving.count(o) != 0; }))
            moving.Union(group);
    }
    // The centre comes from the selection alone; group members that were added above move by the
    // same distance but do not affect it.
    const Rect bounds = selection.GetAllSelectableObjectsRect();
    const MovesPoint c((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, 0);
    Rect box = document->GetPageRect();
    // In a drawing space divided into pages the centre of the page under the objects is the target.
    auto narrow = [](double& low, double& high, double at, int count) {
        if (count < 2 || high <= low)
            return;
        const double size = (high - low) / count;
        // With two pages across 0 to 1000 and a centre at 700, the index is 1 and the range
        // becomes 500 to 1000. Clamping gives objects beyond either end the nearest page.
        const int index = std::clamp(static_cast<int>((at - low) * count / (high - low)), 0, count - 1);
        low += index * size;
        high = low + size;
    };
    narrow(box.left, box.right, c.x, document->GetSetting(kDocSetting_WidthPages).AsInt());
    narrow(box.top, box.bottom, c.y, document->GetSetting(kDocSetting_HeightPages).AsInt());
    const double dx = (box.left + box.right) / 2 - c.x;
    const double dy = (box.top + box.bottom) / 2 - c.y;
    if (dx == 0 && dy == 0)
        return;
    // The lassoed area has to be marked before the lasso is emptied, because afterwards its
    // rectangle can no longer be asked for.
    page->ModifiedRect(page->LassoedOnly().GetActualObjectsRect());
    page->NothingLassoed();
    const Matrix2D shift{1, 0, 0, 1, dx, dy};
    MoveStructure(shift, moving, true);
    for (ZVObject* object : lassoed)
        if (!object->IsDeleted())
            object->SetLassoed(true);
    RestoreLassoedSubselections(subselections);
    page->ModifiedLasso();
    page->SetTimeToCheckForErrors(true);
}

// ---- structure sets and adjacency ----

ZVObjectSet<ZVObject*> StructureSetContaining(ZVObject* object, const ZVObjectSet<ZVAtom*>* barrier)
{
    // Starts from all objects contained in the owner fragment, or in the object itself if it is a
    // group. A barrier narrows this to what the starting atom can reach; with no barrier, or a
    // start that is not an atom, the whole set is returned.
    ZVObjectSet<ZVObject*> result;
    if (!object)
        return result;
    result.insert(object);
    if (auto* fragment = dynamic_cast<ZVFragment*>(object->GetOwnGroup()))
        fragment->GetAllContainedObjects(result);
    else if (auto* group = dynamic_cast<ZVGroupLikeThing*>(object))
        group->GetAllContainedObjects(result);
    auto* atom = dynamic_cast<ZVAtom*>(object);
    if (!barrier || !atom)
        return result;

    ZVObjectSet<ZVAtom*> reachable;
    atom->GetAtomsInSameStructure(reachable, *barrier, {});
    ZVObjectSet<ZVObject*> removed;
    for (ZVObject* member : result) {
        if (auto* a = dynamic_cast<ZVAtom*>(member)) {
            if (!reachable.count(a))
                removed.insert(member);
        } else if (auto* b = dynamic_cast<ZVBond*>(member)) {
            // A bond is kept only if both of its ends can be reached, so no kept bond is left with
            // an end outside the set.
            if (!reachable.count(b->GetAtom1()) || !reachable.count(b->GetAtom2()))
                removed.insert(member);
        }
    }
    // Graphics, curves and signs depend on the atoms and bonds kept, so those are settled first.
    auto kept = [&](const ZVObject* o) {
        ZVObject* member = const_cast<ZVObject*>(o);
        return result.count(member) && !removed.count(member);
    };
    Page* page = object->GetPage();
    // Collected apart from the removed set, so that the answer for one dependant does not rest on
    // the order in which the members are walked.
    ZVObjectSet<ZVObject*> dependants;
    for (ZVObject* member : result) {
        if (removed.count(member))
            continue;
        if (dynamic_cast<ZVGraphic*>(member) || dynamic_cast<ZVSpline*>(member)) {
            ZVObjectSet<ZVBond*> aromatic;
            if (page)
                ZvServices::Graphics()->FindAromaticBonds(*member, page->AllObjects(), aromatic);
            // An empty aromatic set also satisfies this test, so a graphic or curve that belongs
            // to no kept aromatic bond is left out.
            if (std::none_of(aromatic.begin(), aromatic.end(), kept))
                dependants.insert(member);
        } else if (auto* symbol = dynamic_cast<ZVSymbol*>(member)) {
            const bool follows = symbol->IsCharge() || symbol->IsRadical() || symbol->IsRelStereo();
            const ZVObject* owner = follows && page
                ? ZvServices::Tools()->FindClosestChargeableObject(page->AllObjects(), *symbol)
                : nullptr;
            // A symbol that is neither a charge, a radical nor a relative stereo sign has no owner
            // here and is left out as well.
            if (!owner || !kept(owner))
                dependants.insert(member);
        }
    }
    removed.Union(dependants);
    result.Subtract(removed);
    return result;
}

ZVObjectSet<ZVObject*> StructureSetContaining(const ZVObjectSet<ZVObject*>& objects,
                                              const ZVObjectSet<ZVAtom*>* barrier)
{
    ZVObjectSet<ZVObject*> result;
    ZVObjectSet<ZVObject*> rest = objects;
    while (!rest.empty()) {
        result.Union(StructureSetContaining(*rest.begin(), barrier));
        // The object is erased by itself because a barrier may have kept it out of the result;
        // otherwise the loop might never end. Subtracting the result then spares other members of
        // the same structure a second search.
        rest.erase(rest.begin());
        rest.Subtract(result);
    }
    return result;
}

// Adds to the caller's set without clearing it. A bond between two of the atoms is found twice but
// held once.
void BondsAdjacentToAtomSet(const ZVObjectSet<ZVAtom*>& atoms, ZVObjectSet<ZVBond*>& bonds)
{
    for (const ZVAtom* atom : atoms)
        if (atom)
            bonds.insert(atom->GetBonds().begin(), atom->GetBonds().end());
}

ZVObjectSet<ZVBond*> Alpha_AB(const ZVObjectSet<ZVAtom*>& atoms)
{
    ZVObjectSet<ZVBond*> bonds;
    BondsAdjacentToAtomSet(atoms, bonds);
    return bonds;
}

void AtomsAdjacentToBondSet(const ZVObjectSet<ZVBond*>& bonds, ZVObjectSet<ZVAtom*>& atoms)
{
    for (const ZVBond* bond : bonds)
        if (bond)
            for (ZVAtom* end : {bond->GetAtom1(), bond->GetAtom2()})
                if (end)
                    atoms.insert(end);
}
