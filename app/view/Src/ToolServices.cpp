/*
 * Implements the tool service interface by passing calls on to the view's free functions, so that
 * callers can reach the tools through ZvServices alone. Most of the work in between is adapting
 * arguments: references become pointers, vectors become sets, plain offsets and factors become
 * matrices, and some results are reduced or dropped. The object holds no data of its own; the
 * fixed-length switch it changes is a global shared with the drawing geometry. InstallToolServices
 * puts one instance in place and then loads the switches and registers commands.
 */
#include "ToolServices.h"

#include "BondCrossings.h"
#include "ChargeableObjects.h"
#include "CurrentTool.h"
#include "CurveEditingState.h"
#include "CurveTracking.h"
#include "DragTrackers.h"
#include "MultiCenterNodes.h"
#include "ObjectHighlighters.h"
#include "PageLasso.h"
#include "RingTool.h"
#include "SelectionChargeEffects.h"
#include "StructureMoves.h"
#include "StructureTools.h"
#include "TextResizeTracker.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ToolTrackersB.h"
#include "TrackingHandler.h"
#include "ZvFrontEndService.h"
#include "ZvGraphicService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZVSpline.h"
#include "ZvSelection.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Many members share their name with the free function they call. The leading :: is needed there,
// because the plain name would find the member again and either recurse or fail to compile.
class ToolServices : public ZvToolService {
public:
    void NothingLassoed(Page& page) override { PageNothingLassoed(page); }
    // The tool is chosen by the front end, which also shows it pressed in the XML GUI.
    void SelectNewTool(Document& document, int tool, int subType) override
    {
        // The sub type is narrowed to 16 bits, so a larger value would lose its upper part.
        ZvServices::FrontEnd()->SelectNewTool(&document, tool, static_cast<std::int16_t>(subType), false);
    }
    void NothingLassoedInDocument(Document& document) override { DocumentNothingLassoed(document); }
    void ModifiedLasso(Page& page) override { PageModifiedLasso(page); }
    int GetLassoMargin(bool always) override { return ::GetLassoMargin(always); }
    // The caller owns the highlighter. Page, port and collect list are handed on as plain
    // pointers, so they should outlive it.
    std::unique_ptr<ObjectHighlighterBase> MakeHighlighter(HighlighterKind kind, Page& page, CwPortBase* port,
                                                           std::vector<GraphicPrimitive>* collect) override
    {
        switch (kind) {
        case kErrorHighlighter:
            return std::make_unique<ErrorHighlighter>(&page, port, collect);
        case kLassoHighlighter:
            return std::make_unique<LassoHighlighter>(&page, port, collect);
        case kHitBoxHighlighter:
            // Leaves the switch for the shared return below, so a kind outside the enumeration
            // also yields a hit box highlighter.
            break;
        }
        return std::make_unique<HitBoxHighlighter>(&page, port, collect);
    }
    void DrawLasso(Document& document, CwPortBase& port) override { DocumentDrawLasso(document, port); }
    // First step of a drag: the handler returned here is what RunDragLasso, NudgeDragLasso and
    // FinishDragLasso work on, so the caller has to hold it until the drag is finished.
    std::shared_ptr<DragTrackingHandler> PrepareDragTracker(Page* page, const qk::PointTemplate3D<double>& point,
                                                            bool copy) override
    {
        return PrepareLassoDrag(page, point, copy);
    }
    void RunDragLasso(DragTrackingHandler& handler) override { RunLassoDrag(handler); }
    void NudgeDragLasso(DragTrackingHandler& handler, double dx, double dy) override
    {
        NudgeLassoDrag(handler, dx, dy);
    }
    void FinishDragLasso(DragTrackingHandler& handler, bool stayOnThisPage, bool apply) override
    {
        // Unlike the other drag steps, finishing is a method of the handler itself, and the two
        // flags reach it unchanged.
        handler.FinishDragLasso(stayOnThisPage, apply);
    }
    std::shared_ptr<ResizeTracker> MakeResizeTracker(Page& page, const qk::PointTemplate3D<double>& point,
                                                     const qk::PointTemplate3D<double>* fixed) override
    {
        // A null fixed point becomes an empty optional. Otherwise the point is copied, so the
        // caller's own variable need not live as long as the tracker.
        return std::make_shared<ResizeTracker>(
            &page, point, fixed ? std::optional<qk::PointTemplate3D<double>>(*fixed) : std::nullopt);
    }
    int Resizing(Page& page, const qk::PointTemplate3D<long>& point) override { return PageResizing(page, point); }
    std::int32_t GetCurrentTool() override { return ::GetCurrentTool(); }
    short GetCurrentCursor() override { return ::GetCurrentCursor(); }
    int GetRingCode() override { return ::GetRingCode(); }
    void BringBondToFront(ZVBond& bond) override { ::BringBondToFront(bond); }
    std::int16_t FuseRing(ZVBond& bond, bool shift, bool command) override { return ::FuseRing(bond, shift, command); }
    std::int8_t GuessDativeDirection(const ZVBond& bond, std::int8_t type) override
    {
        return ::GuessDativeDirection(bond, type);
    }
    bool AddCircleToRing(const std::vector<ZVAtom*>& atoms, bool check) override
    {
        // Only whether a circle came back is reported; a caller that needs the circle object
        // cannot get it through this call.
        return ::AddCircleToRing(atoms, check) != nullptr;
    }
    void TrackTextAtAtom(ZVAtom& atom) override
    {
        // TrackText needs a variable to report into. Both this flag and its return value are
        // dropped, so the caller does not learn whether the text was tracked.
        bool handled = false;
        (void)::TrackText(atom.GetPage(), nullptr, atom.GetPos(), 0, false, false, false, false, handled);
    }
    std::int16_t GetCurrentToolSubType() override { return ::GetCurrentToolSubType(); }
    // The cast to ToolID is unchecked, so the caller must pass a valid tool number.
    void SetLastTool(std::int32_t tool, std::int16_t subType) override
    {
        ::SetLastTool(static_cast<ToolID>(tool), subType);
    }
    short GetOptionCursor() override { return ::GetOptionCursor(); }
    bool IsInExtendSplineMode() override { return ::IsInExtendSplineMode(); }
    // The curve under the point is the one the pen would act on.
    int SplineHit(Page& page, const qk::PointTemplate3D<double>& point, bool shift, bool option) override
    {
        // Receives the index that the free function reports; callers of the service get only the
        // hit code.
        int index = 0;
        return ::SplineHit(&page, page.FindSpline(point), point, shift, option, &index);
    }
    bool IsCrossCheckDeferred() override { return ::IsCrossCheckDeferred(); }
    void DeferCrossCheck(int step) override { ::DeferCrossCheck(step); }
    void CrossCheckBond(ZVBond& bond) override { ::CrossCheckBond(bond); }
    CMultiCenterNode* MakeMultiCenterNode(ZVAtom& atom, int kind, const std::vector<ZVAtom*>& attached) override
    {
        // The explicit :: picks the free function, which takes the same arguments in the same
        // order.
        return ::MakeMultiCenterNode(atom, kind, attached);
    }
    bool CrossCheckPoints(const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                          const qk::PointTemplate3D<double>& p3, const qk::PointTemplate3D<double>& p4,
                          double tol) override
    {
        return ::CrossCheckPoints(p1, p2, p3, p4, tol);
    }
    void AddNewObject(Document& document, ZVObject* object) override { DocumentAddNewObject(document, object); }
    bool EnforceMinimumLassoSize(qk::RectTemplate<long>& box) override { return ::EnforceMinimumLassoSize(box); }
    // The page-coordinate form also takes a scale, which the form for whole-number boxes does
    // without. Both may change the box in place.
    bool EnforceMinimumLassoSize(qk::RectTemplate<double>& box, const DocScale* scale) override
    {
        return ::EnforceMinimumLassoSize(box, scale);
    }
    std::shared_ptr<TrackingHandlerBase> TrackWindow(Document& document, const qk::PointTemplate3D<long>& where,
                                                     int clicks, bool shift, bool option, bool command,
                                                     bool stillDown) override
    {
        return ::TrackWindow(document, where, clicks, shift, option, command, stillDown);
    }
    // charIndex is passed by reference, so the free function can replace the caller's value as
    // well as return the point.
    qk::PointTemplate3D<double> GetOtherPtForBond(const qk::PointTemplate3D<double>& point, int& charIndex,
                                                  bool straight, ZVAtom& atom) override
    {
        return ::GetOtherPtForBond(point, charIndex, straight, atom);
    }
    double GetSproutedBondLength(const ZVAtom& atom) override { return ::GetSproutedBondLength(atom); }
    ZVBond* DropBond(Page& page, ZVAtom& atom, const qk::PointTemplate3D<double>& point, bool straight) override
    {
        // The interface takes a reference, so the pointer handed on here cannot be null.
        return ::DropBond(page, &atom, point, straight);
    }
    ZVBond* DropBondBetweenAtoms(ZVAtom& first, ZVAtom& second, int firstChar, int secondChar, int order,
                                 int type) override
    {
        // The type is narrowed to 8 bits while the order stays a full int.
        return ::DropBondBetweenAtoms(&first, &second, firstChar, secondChar, order, static_cast<std::int8_t>(type));
    }
    // Sets the switch for as long as the returned pointer lives. The caller must keep the result:
    // if it is ignored, the old value returns at once. Nested uses have to end in reverse order,
    // or an earlier saved value overwrites a later one.
    std::shared_ptr<void> SwitchFixedLength(bool on) override
    {
        // Saved before the change and captured by value. If the switch was on and the call turns
        // it off, releasing the last copy turns it on again.
        const bool was = gFixedLen;
        gFixedLen = on;
        // A shared_ptr built from nullptr and a deleter still runs the deleter, which a unique_ptr
        // would not. The pointer itself is null, so testing it says nothing about whether the
        // switch is held.
        return std::shared_ptr<void>(nullptr, [was](void*) { gFixedLen = was; });
    }
    // Repeat turns the lasso about its own centre (or attachment atom) again.
    void PerformRotate(const ZvSelection& selection, double degrees, bool aboutCentre, bool rotateLabels) override
    {
        ::PerformRotate(selection, degrees, aboutCentre, rotateLabels, false, {});
    }
    std::shared_ptr<TextResizeTracker> MakeTextResizeTracker(const qk::PointTemplate3D<double>& start,
                                                             ZVText& text) override
    {
        // The tracker is given a plain pointer to the text, so the text has to stay alive while
        // the tracker is in use.
        return std::make_shared<TextResizeTracker>(start, &text);
    }
    ZVObject* FindClosestChargeableObject(const ZvSelection& selection, const ZVSymbol& symbol) override
    {
        return ::FindClosestChargeableObject(selection, symbol);
    }
    const ZVObject* FindClosestChargeableObjectExact(const ZvSelection& selection, const ZVSymbol& symbol,
                                                     int scale) override
    {
        // Takes the route through the symbol, and the result is const, unlike that of the point
        // form below.
        return FindClosestChargeableObjectExactFor(selection, symbol, scale);
    }
    ZVObject* FindClosestChargeableObjectAtPoint(const ZvSelection& selection, const qk::PointTemplate3D<double>& point,
                                                 const ZVObject* skip, int scale) override
    {
        // The null argument stands where this interface has nothing to offer. The search starts
        // from the point, and the skip object and scale are passed on as given.
        return ::FindClosestChargeableObjectExact(selection, point, nullptr, skip, scale);
    }
    std::shared_ptr<ChargeEffects> MakeChargeEffects(const ZvSelection& selection) override
    {
        // Each call builds a new object for the selection, whereas the charge and radical queries
        // below read the effects the selection already holds.
        return std::make_shared<SelectionChargeEffects>(selection);
    }
    int GetObjectCharge(const ZvSelection& selection, const ZVObject& object) override
    {
        return selection.GetChargeEffects().GetObjectCharge(&object);
    }
    int GetObjectRadical(const ZvSelection& selection, const ZVObject& object) override
    {
        return selection.GetChargeEffects().GetObjectRadical(&object);
    }
    // The slot's form has no selection: the atom is counted within all of its page.
    int UsedValences(const ZVAtom& atom, int element) override
    {
        // Checked first because the next line takes the object list from the page. The overload
        // with a selection needs no page and makes no such check.
        if (!atom.GetPage())
            throw std::logic_error("UsedValences: the atom is on no page");
        return ::UsedValences(atom, atom.GetPage()->AllObjects(), element);
    }
    int UsedValences(const ZVAtom& atom, const ZvSelection& selection, int element) override
    {
        return ::UsedValences(atom, selection, element);
    }
    int UnusedValences(const ZVAtom& atom, const ZvSelection& selection, int element) override
    {
        return ::UnusedValences(atom, selection, element);
    }
    int GetAtomDativeCharges(const ZVAtom& atom) override { return ::GetAtomDativeCharges(atom); }

    // ---- moving, resizing and centring structures ----
    std::vector<ZVObject*> StructureSetContaining(ZVObject& object) override
    {
        // The set is named so that begin and end come from the same object; calling the function
        // twice would mix iterators of two temporaries.
        const ZVObjectSet<ZVObject*> set = ::StructureSetContaining(&object);
        return {set.begin(), set.end()};
    }
    void CenterOnVisiblePage(Page& page, ZVObject& object) override
    {
        // The free function works on selections, so the single object is wrapped in one that lasts
        // just for this call.
        const ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{&object}, false);
        ::CenterOnVisiblePage(selection);
    }
    void GetMovingAtomSets(const ZvSelection& selection) override
    {
        // Works the sets out ahead of a drag, so that the selection's caches are warm.
        ZVObjectSet<ZVBond*> moved;
        // All three sets are local and vanish on return. The caller keeps only what the call
        // leaves behind in the selection.
        ZVObjectSet<ZVBond*> stretched;
        ZVObjectSet<ZVAtom*> atoms;
        ::GetMovingAtomSets(selection, &moved, &stretched, &atoms);
    }
    void ResizeStructure(const ZvSelection& selection, double sx, double sy,
                         const qk::PointTemplate3D<double>& anchor) override
    {
        // The free function wants a pointer it may write through. The copy shields the caller's
        // const anchor, so any change to it is lost; the overload below passes the caller's own
        // pointer instead.
        qk::PointTemplate3D<double> at = anchor;
        ::ResizeStructure(selection, sx, sy, false, &at, false);
    }
    void ResizeStructure(const ZvSelection& selection, double sx, double sy, bool quiet,
                         qk::PointTemplate3D<double>* anchor, bool choose) override
    {
        ::ResizeStructure(selection, sx, sy, quiet, anchor, choose);
    }
    // The free function takes sets, so each vector is copied into one for the call. The order of
    // the vectors therefore carries no meaning.
    void FinishMovingAtoms(Page& page, const std::vector<ZVBond*>& moved, const std::vector<ZVBond*>& stretched,
                           const std::vector<ZVAtom*>& atoms, bool recheck) override
    {
        ::FinishMovingAtoms(&page, ZVObjectSet<ZVBond*>(moved.begin(), moved.end()),
                            ZVObjectSet<ZVBond*>(stretched.begin(), stretched.end()),
                            ZVObjectSet<ZVAtom*>(atoms.begin(), atoms.end()), recheck);
    }
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool closeObjects) override
    {
        // The road of the set forms without their copy to prune: the caller keeps its own set.
        if (objects.empty())
            return;
        // The first object stands for all of them, so the objects must share one page. The empty
        // test above has to come first, as begin could not be dereferenced otherwise.
        Page* page = (*objects.begin())->GetPage();
        if (!page)
            return;
        // Identity plus a shift: with dx = 5 and dy = -2, the point (10, 10) goes to (15, 8). The
        // 3D matrix is derived from this one so that both describe the same move.
        const qk::MatrixTemplate2D<double> m2{1, 0, 0, 1, dx, dy};
        const qk::MatrixTemplate3D<double> m3 = qk::GetMatrix3D(m2);
        ::MoveStructure2Dor3D(ZvSetSelection(page, objects, false), &m2, &m3, closeObjects);
    }
    // Scales about the coordinate origin, not the centre of the selection: with k = 2, the point
    // (10, 20) goes to (20, 40). A caller that wants the structure to stay in place has to move it
    // back.
    void ScaleStructure(const ZvSelection& selection, double k) override
    {
        const qk::MatrixTemplate2D<double> m2{k, 0, 0, k, 0, 0};
        qk::MatrixTemplate3D<double> m3 = qk::GetMatrix3D(m2);
        // A 2D matrix holds no factor for depth, so it is set here; otherwise 3D structures would
        // be scaled in x and y alone.
        m3.m[2][2] = k;
        ::MoveStructure2Dor3D(selection, &m2, &m3, true);
    }
    void CenterStructure(Page& page, const ZVObjectSet<ZVObject*>& objects) override
    {
        const ZvSetSelection selection(&page, objects, false);
        ::CenterStructure(selection);
    }
    // The current curve's handles, as its own hover drawing shows them.
    void DrawAdjustmentPoints(ZVSpline& curve, const ObjectHighlighterBase& highlighter) override
    {
        curve.DrawAdjustmentPoints(highlighter, false, false);
    }
    void ScrAutoScrollRect(Page& page, const qk::PointTemplate3D<long>& point,
                           const qk::RectTemplate<long>& pixels) override
    {
        ::ScrAutoScrollRect(point, pixels, nullptr, true, page.AllObjects());
    }
    void CopyStructure(const ZvSelection& selection, const qk::PointTemplate3D<double>& start,
                       const qk::PointTemplate3D<double>& end, Page* target, bool copy) override
    {
        // Without a target the copy goes to the selection's own page. If that is null too, the
        // call does nothing and reports nothing.
        Page* page = target ? target : selection.GetPage();
        if (page == nullptr)
            return;
        // Zero means success. Any other status becomes an exception whose text carries the number,
        // so 3 ends in "(error 3)"; callers must be ready to catch it.
        if (const std::int16_t status = ::CopyStructure(selection, start, end, *page, copy); status != 0)
            throw std::runtime_error("the structure could not be copied (error " + std::to_string(status) + ")");
    }
    // Align and distribute sit above the view, with the graphic objects.
    void DistributePictLikeThingsVertically(Page& page, const std::vector<ZVObject*>& objects) override
    {
        // Passed on to the graphics service, which must be installed by the time this is called.
        ZvServices::Graphics()->DistributePictLikeThingsVertically(page, objects);
    }
};

}  // namespace

// The class is local to this file, so other code obtains it here and sees only the interface.
std::shared_ptr<ZvToolService> MakeToolServices() { return std::make_shared<ToolServices>(); }

// Meant for start-up, with the preference service already in place, because the second step reads
// from it. The tool service goes in first, so it is available to the steps that follow.
void InstallToolServices()
{
    ZvServices::Tools().Install(MakeToolServices());
    // Replaces the start values of both fixed switches, so a change made to them before this call
    // is lost.
    LoadFixedSwitchesFromPreferences();
    RegisterFlipCommands();
    RegisterMultiCenterCommands();
}
