#pragma once
// Editing tools and mouse tracking: the lasso of a page and of a document, the lasso margin,
// the current tool and the document's record of new objects.

#include "ZvServices.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class ZVObjectSet;

class ChargeEffects;
class CMultiCenterNode;
class DocScale;
class Document;
class DragTrackingHandler;
class ResizeTracker;
class TextResizeTracker;
class ZVText;
class Page;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZVSymbol;
class ZvSelection;

class CwPortBase;
class GraphicPrimitive;
class ObjectHighlighterBase;
class ZVSpline;

// The feedback kinds over objects.
enum HighlighterKind : int { kHitBoxHighlighter = 0, kErrorHighlighter = 1, kLassoHighlighter = 2 };

class TrackingHandlerBase;

class ZvToolService {
public:
    static constexpr const char* kName = "editing tools and mouse tracking";
    virtual ~ZvToolService() = default;

    // Page::NothingLassoed: clears the page's lasso (the page itself answers when nothing of it
    // is lassoed).
    // StructureSetContaining: the whole structure that holds the object (atoms, bonds and the
    // objects attached to them).
    virtual std::vector<ZVObject*> StructureSetContaining(ZVObject&)
    {
        throw MissingService(kName, "StructureSetContaining");
    }
    virtual void NothingLassoed(Page&) { throw MissingService(kName, "Page::NothingLassoed"); }
    // CenterOnVisiblePage: moves the object to the middle of the visible part of its page.
    virtual void CenterOnVisiblePage(Page&, ZVObject&) { throw MissingService(kName, "CenterOnVisiblePage"); }
    // Document::NothingLassoed: clears the lasso of the page the document's lasso lies on.
    virtual void NothingLassoedInDocument(Document&) { throw MissingService(kName, "Document::NothingLassoed"); }
    // Page::ModifiedLasso: marks the lassoed objects and the lasso area changed.
    virtual void ModifiedLasso(Page&) { throw MissingService(kName, "Page::ModifiedLasso"); }
    // GetLassoMargin: the margin round lasso boxes in pixels; with false only in the custom
    // installation kind.
    virtual int GetLassoMargin(bool) { throw MissingService(kName, "GetLassoMargin"); }
    // GetCurrentTool, GetCurrentToolSubType: the current drawing tool (6 the lasso) and its
    // subtype.
    virtual std::int32_t GetCurrentTool() { throw MissingService(kName, "GetCurrentTool"); }
    virtual std::int16_t GetCurrentToolSubType() { throw MissingService(kName, "GetCurrentToolSubType"); }
    // gDeferCrossCheck: new bonds wait for the crossing check.
    virtual bool IsCrossCheckDeferred() { throw MissingService(kName, "gDeferCrossCheck"); }
    // Raises (+1) or lowers (-1) gDeferCrossCheck.
    virtual void DeferCrossCheck(int) { throw MissingService(kName, "gDeferCrossCheck"); }
    // CMultiCenterNode(atom, kind): the multi-centre record of the atom (kind 0 a multi-attachment,
    // 1 a variable attachment) with the attached atoms appended in order; the page owns it.
    virtual CMultiCenterNode* MakeMultiCenterNode(ZVAtom&, int /*kind*/, const std::vector<ZVAtom*>&)
    {
        throw MissingService(kName, "CMultiCenterNode::CMultiCenterNode");
    }
    // CrossCheckBond: records the bonds that a new bond crosses.
    virtual void CrossCheckBond(ZVBond&) { throw MissingService(kName, "CrossCheckBond"); }
    // gLastTool, gLastSubType: the tool and subtype the palette shows as last used.
    virtual void SetLastTool(std::int32_t, std::int16_t) { throw MissingService(kName, "gLastTool"); }
    // gOptionCursor: the cursor shown over a bond with the bond tool.
    virtual short GetOptionCursor() { throw MissingService(kName, "gOptionCursor"); }
    // gRingCode: the ring the ring tool draws (8 or less a plain ring size code, 9 and 10 the
    // chair forms).
    virtual int GetRingCode() { throw MissingService(kName, "gRingCode"); }
    // BringBondToFront: the bond and its atoms above the bonds it crosses, with undo.
    virtual void BringBondToFront(ZVBond&) { throw MissingService(kName, "BringBondToFront"); }
    // FuseRing: the ring of the current ring code fused onto the bond (shift, command as the ring
    // tool's click); a status.
    virtual std::int16_t FuseRing(ZVBond&, bool /*shift*/, bool /*command*/)
    {
        throw MissingService(kName, "FuseRing");
    }
    // GuessDativeDirection: the dative display code pointing from the donor to the acceptor of the
    // bond (12 or 13), or the code unchanged.
    virtual std::int8_t GuessDativeDirection(const ZVBond&, std::int8_t)
    {
        throw MissingService(kName, "GuessDativeDirection");
    }
    // GetCurrentCursor: the current tool's own cursor.
    virtual short GetCurrentCursor() { throw MissingService(kName, "GetCurrentCursor"); }
    // SplineHit: what of a curve the curve tools would act on at the point (0, 1 nothing of a
    // curve's handles, 2 or 4 a copying drag, 3 a move, 5 a new point, -1 or more than 5 none).
    virtual int SplineHit(Page&, const qk::PointTemplate3D<double>&, bool /*shift*/, bool /*option*/)
    {
        throw MissingService(kName, "SplineHit");
    }
    // IsInExtendSplineMode: the curve tool is extending a curve.
    virtual bool IsInExtendSplineMode() { throw MissingService(kName, "IsInExtendSplineMode"); }
    // Document::AddNewObject: records an object as new.
    virtual void AddNewObject(Document&, ZVObject*) { throw MissingService(kName, "Document::AddNewObject"); }
    // A DragTrackingHandler for the page and point (arguments page, point, flag, true, false)
    // whose PrepareDragLasso answered 0; empty when it did not.
    virtual std::shared_ptr<DragTrackingHandler> PrepareDragTracker(Page*, const qk::PointTemplate3D<double>&, bool)
    {
        throw MissingService(kName, "DragTrackingHandler::PrepareDragLasso");
    }
    // Runs the prepared drag: UseWorkBuffer(false), DoDragLasso, CopyBuffer.
    virtual void RunDragLasso(DragTrackingHandler&) { throw MissingService(kName, "DragTrackingHandler::DoDragLasso"); }
    // One step of a keyboard move of a prepared drag: the handler's new point is its current
    // point plus the offset (document units); DoDragLasso, CopyBuffer, and the current point
    // becomes the previous one.
    virtual void NudgeDragLasso(DragTrackingHandler&, double /*dx*/, double /*dy*/)
    {
        throw MissingService(kName, "DragTrackingHandler::DoDragLasso");
    }
    // DragTrackingHandler::FinishDragLasso (stay on this page, apply): ends the drag, moving the
    // objects with one undo step when applied.
    virtual void FinishDragLasso(DragTrackingHandler&, bool, bool)
    {
        throw MissingService(kName, "DragTrackingHandler::FinishDragLasso");
    }
    // ChargeEffects::GetObjectCharge, GetObjectRadical: the charge that the selection's charge
    // symbols give the object, and their radical (0 none, 2 for one, 1 for more).
    virtual int GetObjectCharge(const ZvSelection&, const ZVObject&)
    {
        throw MissingService(kName, "ChargeEffects::GetObjectCharge");
    }
    virtual int GetObjectRadical(const ZvSelection&, const ZVObject&)
    {
        throw MissingService(kName, "ChargeEffects::GetObjectRadical");
    }
    // UnusedValences: the atom's free valences as the element (its charge in the selection).
    virtual int UnusedValences(const ZVAtom&, const ZvSelection&, int /*element*/)
    {
        throw MissingService(kName, "UnusedValences");
    }
    // GetOtherPtForBond: the far end of a bond sprouted from the atom at the point (the
    // attachment character in and out).
    virtual qk::PointTemplate3D<double> GetOtherPtForBond(const qk::PointTemplate3D<double>&, int&, bool, ZVAtom&)
    {
        throw MissingService(kName, "GetOtherPtForBond");
    }
    // GetSproutedBondLength: the length of a bond sprouted from the atom.
    virtual double GetSproutedBondLength(const ZVAtom&) { throw MissingService(kName, "GetSproutedBondLength"); }
    // DropBond(page, atom, point, straight): draws a new bond out of the atom in its best free
    // direction and gives it a new far atom; null when none could be drawn.
    virtual ZVBond* DropBond(Page&, ZVAtom&, const qk::PointTemplate3D<double>&, bool)
    {
        throw MissingService(kName, "DropBond");
    }
    // gFixedLen: the tools' fixed-bond-length switch, set to the value until the returned guard
    // goes, when it gets its earlier value back.
    virtual std::shared_ptr<void> SwitchFixedLength(bool) { throw MissingService(kName, "gFixedLen"); }
    // DropBondBetweenAtoms: bonds two atoms (begin and end characters, order, type) with the
    // neighbours' label and termini adjustments; null when they are bonded already.
    virtual ZVBond* DropBondBetweenAtoms(ZVAtom&, ZVAtom&, int, int, int, int)
    {
        throw MissingService(kName, "DropBondBetweenAtoms");
    }
    // EnforceMinimumLassoSize: grows a rectangle symmetrically to the minimum lasso size (9
    // pixels; in document units 9 times the scale factor, truncated); true when it changed.
    virtual bool EnforceMinimumLassoSize(qk::RectTemplate<long>&)
    {
        throw MissingService(kName, "EnforceMinimumLassoSize");
    }
    virtual bool EnforceMinimumLassoSize(qk::RectTemplate<double>&, const DocScale*)
    {
        throw MissingService(kName, "EnforceMinimumLassoSize");
    }

    // ScrAutoScrollRect: scrolls the page's window so that the pixel rectangle is visible (the
    // point its top-left corner, no limiting rectangle, true, the main page's all-objects
    // selection).
    virtual void ScrAutoScrollRect(Page&, const qk::PointTemplate3D<long>&, const qk::RectTemplate<long>&)
    {
        throw MissingService(kName, "ScrAutoScrollRect");
    }

    // ---- the mouse operations that Repeat does again on the lasso ----
    // CopyStructure: copies the selection by the last copy-drag (offset point, anchor point,
    // target page, flag).
    virtual void CopyStructure(const ZvSelection&, const qk::PointTemplate3D<double>&,
                               const qk::PointTemplate3D<double>&, Page*, bool)
    {
        throw MissingService(kName, "CopyStructure");
    }
    // ResizeStructure: scales the selection by the horizontal and vertical factors about the
    // anchor point.
    virtual void ResizeStructure(const ZvSelection&, double, double, const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "ResizeStructure");
    }
    // PerformRotate: rotates the selection by the angle with the two option flags.
    virtual void PerformRotate(const ZvSelection&, double, bool, bool) { throw MissingService(kName, "PerformRotate"); }

    // ---- charges and valences (what the chemistry of a selection reads) ----

    // The selection's charge bookkeeping (ChargeEffects::ChargeEffects).
    virtual std::shared_ptr<ChargeEffects> MakeChargeEffects(const ZvSelection&)
    {
        throw MissingService(kName, "ChargeEffects::ChargeEffects");
    }
    // UsedValences: the valences the atom uses as the element: bond orders, radical electrons
    // and free substituents.
    virtual int UsedValences(const ZVAtom&, int) { throw MissingService(kName, "UsedValences"); }
    // The same counted within a selection: its aromatic bonds and its charge bookkeeping.
    virtual int UsedValences(const ZVAtom&, const ZvSelection&, int /*element*/)
    {
        throw MissingService(kName, "UsedValences");
    }
    // GetAtomDativeCharges: the charge the atom's dative bonds give it.
    virtual int GetAtomDativeCharges(const ZVAtom&) { throw MissingService(kName, "GetAtomDativeCharges"); }
    // FindClosestChargeableObjectExact: the object a charge or radical symbol at exactly its
    // position would belong to (mode 1: atoms, bonds and labels), or null.
    virtual const ZVObject* FindClosestChargeableObjectExact(const ZvSelection&, const ZVSymbol&, int)
    {
        throw MissingService(kName, "FindClosestChargeableObjectExact");
    }
    // FindClosestChargeableObject: the object (as a rule an atom) a charge or radical symbol
    // belongs to, or null; the answer is cached per symbol and may move the symbol into the
    // object's group.
    virtual ZVObject* FindClosestChargeableObject(const ZvSelection&, const ZVSymbol&)
    {
        throw MissingService(kName, "FindClosestChargeableObject");
    }
    // FindClosestChargeableObjectExact by point: the chargeable object (atom or label character)
    // nearest the point, the skipped object never; null for none.
    virtual ZVObject* FindClosestChargeableObjectAtPoint(const ZvSelection&, const qk::PointTemplate3D<double>&,
                                                         const ZVObject* /*skip*/, int /*mode*/)
    {
        throw MissingService(kName, "FindClosestChargeableObjectExact (point)");
    }
    // CrossCheckPoints: the segments p1-p2 and q1-q2, widened by the width, cross.
    virtual bool CrossCheckPoints(const qk::PointTemplate3D<double>&, const qk::PointTemplate3D<double>&,
                                  const qk::PointTemplate3D<double>&, const qk::PointTemplate3D<double>&, double)
    {
        throw MissingService(kName, "CrossCheckPoints");
    }
    // HitBoxHighlighter (0), ErrorHighlighter (1) and LassoHighlighter (2) on a page and port:
    // the feedback collected is drawn when the highlighter goes, or with a list given, appended
    // to it instead.
    virtual std::unique_ptr<ObjectHighlighterBase> MakeHighlighter(HighlighterKind, Page&, CwPortBase*,
                                                                   std::vector<GraphicPrimitive>*)
    {
        throw MissingService(kName, "ObjectHighlighter::ObjectHighlighter");
    }
    // Document::DrawLasso: the lasso of the document's lassoed objects on the port.
    virtual void DrawLasso(Document&, CwPortBase&) { throw MissingService(kName, "Document::DrawLasso"); }
    // ZVSpline::DrawAdjustmentPoints: the handles of the current curve.
    virtual void DrawAdjustmentPoints(ZVSpline&, const ObjectHighlighterBase&)
    {
        throw MissingService(kName, "ZVSpline::DrawAdjustmentPoints");
    }
    // ZvToolBar::SelectNewTool for the document (keeping nothing) and SelectNewXMLTool: the tool
    // and subtype become current.
    virtual void SelectNewTool(Document&, int, int) { throw MissingService(kName, "ZvToolBar::SelectNewTool"); }
    // ZvSelection::GetMovingAtomSets: the selection works out which bonds move, which stretch and
    // which atoms move when it is dragged.
    virtual void GetMovingAtomSets(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::GetMovingAtomSets");
    }
    // ResizeTracker (page, point, fixed point or none): the tracker that resizes the lasso.
    virtual std::shared_ptr<ResizeTracker> MakeResizeTracker(Page&, const qk::PointTemplate3D<double>&,
                                                             const qk::PointTemplate3D<double>* /*fixed*/)
    {
        throw MissingService(kName, "ResizeTracker::ResizeTracker");
    }
    // TextResizeTracker (point, caption): the tracker that resizes a caption's frame.
    virtual std::shared_ptr<TextResizeTracker> MakeTextResizeTracker(const qk::PointTemplate3D<double>&, ZVText&)
    {
        throw MissingService(kName, "TextResizeTracker::TextResizeTracker");
    }

    // ---- what a click in a document window runs ----

    // ResizeStructure: scales the selection's objects by the factors about the anchor with undo;
    // preview (a drag in progress) skips the page-fit check and the questions.
    virtual void ResizeStructure(const ZvSelection&, double, double, bool /*preview*/, qk::PointTemplate3D<double>*,
                                 bool /*chooseAnchor*/)
    {
        throw MissingService(kName, "ResizeStructure");
    }
    // FinishMovingAtoms: after atoms moved, redoes the crossings of the moved and stretched bonds
    // and marks what changed (recheck: crossings among moved bonds are tested again).
    virtual void FinishMovingAtoms(Page&, const std::vector<ZVBond*>& /*moved*/,
                                   const std::vector<ZVBond*>& /*stretched*/, const std::vector<ZVAtom*>& /*atoms*/,
                                   bool /*recheck*/)
    {
        throw MissingService(kName, "FinishMovingAtoms");
    }
    // Page::Resizing: the resize handle of the lasso under the port point: 0 none, 2 and 3 the
    // two other handle kinds, 101 to 108 the corners and sides.
    virtual int Resizing(Page&, const qk::PointTemplate3D<long>&) { throw MissingService(kName, "Page::Resizing"); }
    // TrackWindow: the tracker the current tool builds for a click at the port point (click
    // count from 0, shift, option, command, button still down); none when the tool does nothing.
    virtual std::shared_ptr<TrackingHandlerBase> TrackWindow(Document&, const qk::PointTemplate3D<long>&, int, bool,
                                                             bool, bool, bool)
    {
        throw MissingService(kName, "TrackWindow");
    }
    // MoveStructure: moves the objects, with what hangs on them, by the offset in document units
    // (final: nearby objects follow).
    virtual void MoveStructure(const ZVObjectSet<ZVObject*>&, double, double, bool)
    {
        throw MissingService(kName, "MoveStructure");
    }
    // MoveStructure2Dor3D: scales the selection about the origin in x, y and z (final set).
    virtual void ScaleStructure(const ZvSelection&, double) { throw MissingService(kName, "MoveStructure2Dor3D"); }
    // AddCircleToRing: a circle in the ring of the atoms (in ring order); true when one was added.
    virtual bool AddCircleToRing(const std::vector<ZVAtom*>&, bool) { throw MissingService(kName, "AddCircleToRing"); }
    // CenterStructure: centres the objects on the visible part of the page.
    virtual void CenterStructure(Page&, const ZVObjectSet<ZVObject*>&)
    {
        throw MissingService(kName, "CenterStructure");
    }
    // DistributePictLikeThingsVertically: lays the objects out one below the other.
    virtual void DistributePictLikeThingsVertically(Page&, const std::vector<ZVObject*>&)
    {
        throw MissingService(kName, "DistributePictLikeThingsVertically");
    }
    // TrackText at an atom's position with no existing text and all options off: the text tool
    // starts editing the atom's label.
    virtual void TrackTextAtAtom(ZVAtom&) { throw MissingService(kName, "TrackText"); }
};
