#pragma once
// Moving, copying and resizing the lassoed objects with the mouse (and by keyboard nudges): the
// base the drag and resize trackers share (which objects move with the lassoed ones, the area
// blanked for the feedback, the sub-selections of partly selected objects kept over the move,
// the ruler box), the drag tracker and the resize tracker. Main thread only.

#include "LassoSubselections.h"
#include "TrackerGeometry.h"
#include "TrackingHandler.h"
#include "ZVObjectSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CwFile;
class Document;
class Page;
class ZVAtom;
class ZVBond;
class ZVObject;
class UndoCommand;
class ZvSelection;

// The moving sets of a selection: bonds whose two atoms move, bonds with one moving atom, and
// the moving atoms (plain, connection-point and multi-centre end atoms of selected bonds move
// with them).
void GetMovingAtomSets(const ZvSelection& selection, ZVObjectSet<ZVBond*>* moved, ZVObjectSet<ZVBond*>* stretched,
                       ZVObjectSet<ZVAtom*>* atoms);

// The page under a window pixel, from the page down into the cells of its tables (which nest),
// and the point in that page's units.
Page& PageUnderPixel(Page& page, const qk::PointTemplate3D<long>& pixel, qk::PointTemplate3D<double>& point);
// The page is a cell page of a table on the other page, or of a table nested in one.
bool IsInTableOn(const Page& cell, const Page& page);

// Marks the extent of the moving objects on the rulers (pixels, -1 for none): with the ruler
// overlays the one whose marks changed is redrawn; without them the marks are drawn in the port.
void TrackRulerBox(Document& document, const qk::RectTemplate<long>& box);

// Charge and radical signs (symbols and lone-sign captions) and the chargeable object each
// belonged to before a move (null for none).
using CloseObjectMap = std::map<ZVObject*, ZVObject*>;
// Before a move: the signs of the page of the moving objects whose sign or object (but not both)
// moves, and those that belong to nothing.
CloseObjectMap FindCloseObjects(const ZVObjectSet<ZVObject*>& moving);
// After the move: a sign now nearest another object joins that object's group, and the atoms it
// left and joined have their label hydrogens adjusted.
void UpdateCloseObjects(const CloseObjectMap& close);

// The last move, copy or resize is recorded as these commands, its parameters in the gLastParam
// globals that Repeat reads (CommandDispatch.h).
inline constexpr std::uint32_t kFakeCopyCommand = 704;
inline constexpr std::uint32_t kFakeMoveCommand = 705;
inline constexpr std::uint32_t kFakeResizeCommand = 706;

class DragOrResizeBase : public TrackingHandler {
public:
    DragOrResizeBase(Page* page, const Point& start);
    ~DragOrResizeBase() override;

    void SaveMyLassoedSubselections();
    // The objects that move with the lassoed ones, the blanking area and the objects redrawn.
    void GetMovingObjects(const ZVObjectSet<ZVBond*>& bonds, Rect& rect, bool withPropertyTexts);
    void InitRulers();
    // The crossings that the moving bonds lost become part of the undo step being recorded;
    // otherwise the end of tracking gives them back.
    void KeepRemovedCrossings();
    std::int16_t FinishTracking() override;

    const ZVObjectSet<ZVBond*>& StretchingBonds() const { return m_stretching; }
    const ZVObjectSet<ZVAtom*>& MovingAtoms() const { return m_movingAtoms; }
    const ZVObjectSet<ZVObject*>& ExtraMovingObjects() const { return m_extraMoving; }
    const SubselectionSet& SavedSubselections() const { return m_saved; }
    // The redraw rectangle of this drag or resize (document units).
    Rect& RedrawRect() { return m_redraw; }

protected:
    ZVObjectSet<ZVBond*> m_stretching;
    ZVObjectSet<ZVAtom*> m_movingAtoms;
    ZVObjectSet<ZVBond*> m_redrawBonds;
    ZVObjectSet<ZVObject*> m_extraMoving;
    Rect m_rect;
    SubselectionSet m_saved;
    Rect m_redraw;

private:
    bool m_savedScaleAtomLabels;
    std::vector<std::pair<ZVBond*, std::unique_ptr<UndoCommand>>> m_crossingRecords;
    std::vector<std::pair<ZVBond*, ZVBond*>> m_removedCrossings;
};

class ResizeTracker : public DragOrResizeBase {
public:
    ResizeTracker(Page* page, const Point& start, const std::optional<Point>& anchor = std::nullopt);

    Point GetAnchorPoint() const;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;

    qk::CornerOrSide Handle() const { return m_handle; }
    qk::CornerOrSide AnchorHandle() const { return m_anchorHandle; }
    const ResizeFactors& Factors() const { return m_factors; }
    // The percentage label of the last step; empty in non-proportional mode.
    const std::string& Label() const { return m_label; }

private:
    ResizeFactors m_factors;
    qk::CornerOrSide m_handle = qk::kNoCornerOrSide;
    qk::CornerOrSide m_anchorHandle = qk::kNoCornerOrSide;
    std::optional<Point> m_anchor;
    bool m_nonProportional = false;
    qk::RectTemplate<long> m_labelRect;
    Rect m_objectsRect;
    double m_tolerance = 0;
    std::string m_label;
};

class DragTrackingHandler : public DragOrResizeBase {
public:
    DragTrackingHandler(Page* page, const Point& start, bool copy, bool useWorkBuffer, bool handOff);

    bool ShouldHandOffToOSDragAndDrop() const { return m_handOff; }
    void PrepareTracking() override { PrepareDragLasso(); }
    std::int16_t PrepareDragLasso();
    void OnMouseMove() override { DoDragLasso(); }
    virtual void DoDragLasso();
    Point ConstrainedPoint() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    void FinishDragLasso(bool stayOnThisPage, bool apply);
    std::int16_t FinishTracking() override;

    bool IsCopying() const { return m_copy; }
    const Rect& DragLimit() const { return m_limit; }

    // Scrolls when the moving objects near the pane's edge, from the mouse's position or the
    // current point; a scroll rebuilds the work buffer and copies the whole pane.
    void MaybeScroll(bool useMouse);
    // The drag manager's callback while a system drag is over the source window: one feedback
    // step at the pixel, or back at the start point when the pointer left the window (null).
    static void TrackDragDrop(TrackingHandlerBase* tracker, const qk::PointTemplate3D<long>* pixel);
    // The repeating timer of a system drag: scrolling goes on while the mouse rests.
    static void AutoScrollTimer(DragTrackingHandler* tracker);
    // One feedback step drawn and copied to the window, clipped to the pane.
    void DrawStep();

private:
    ZVObjectSet<ZVBond*> m_movingBonds;
    ZVObjectSet<ZVObject*> m_startObjects;
    Rect m_limit;
    Rect m_startOutline;
    Rect m_outline;
    Rect m_startObjectsRect;
    bool m_copy;
    bool m_startedInCopy;
    bool m_useWorkBuffer;
    bool m_handOff;
};

// A system drag of the page's lassoed objects from the press point (window pixels): the kind
// 0 for objects, 1 for a lone label or caption. A drop in the same window moves (or copies) them
// there; elsewhere the objects stay. The tracker is gone when it returns (empty).
std::shared_ptr<TrackingHandlerBase> DoDragDrop(Page& page, int kind, const qk::PointTemplate3D<long>& press,
                                                bool copy);

// Copies the selection's objects (with their displayed property texts) from the start to the end
// point into the target page through their exchange tree; a move to another page deletes the
// source objects. A status.
std::int16_t CopyStructure(const ZvSelection& selection, const qk::PointTemplate3D<double>& start,
                           const qk::PointTemplate3D<double>& end, Page& target, bool copy);

// A file dropped on a document: the document's own file does nothing; any other inserts the
// file's main page centred on the drop point (document units), opening the file without a
// window when it is not open and closing it again afterwards. 0, or the error of the opening or
// of the read (the target is then unchanged).
std::int16_t DropFileOnDocument(CwFile& file, Document& target, const qk::PointTemplate3D<double>& drop);

// A drag of the lasso from the point, prepared (the work buffer holds the page); null when the
// lasso cannot be dragged.
std::shared_ptr<DragTrackingHandler> PrepareLassoDrag(Page* page, const qk::PointTemplate3D<double>& point, bool copy);
// One feedback step of a prepared drag at its current point.
void RunLassoDrag(DragTrackingHandler& handler);
// A keyboard step: the drag's point moves by the offset (document units) and the step is drawn.
void NudgeLassoDrag(DragTrackingHandler& handler, double dx, double dy);
