#pragma once
// The trackers of the selection and placing tools: dragging one atom (and merging it with the
// atom it is dropped on), the lasso and the marquee, drawing arrows, placing symbols and charges,
// turning and mirroring the selection. Each tracker previews on the real objects and makes its
// change for good in FinishTracking as one undo step. Main thread only.

#include "LassoSubselections.h"
#include "ToolState.h"
#include "TrackingHandler.h"
#include "ZVObjectSet.h"

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CwPoly;
class CwPortBase;
class GraphicPrimitive;
class Page;
class ZVArrow;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZVObjectTag;
class ZVSymbol;
class ZVText;
class ZvSelection;

using TrackerHandle = std::shared_ptr<TrackingHandlerBase>;
using TrackPoint = qk::PointTemplate3D<double>;

// The live constraints every tracker shares (gFixedAng, gFixedLen, FixedAngleScale) are in
// ToolState.h.

namespace qk {
// The distance; exact when two coordinates agree.
double Distance3D(const PointTemplate3D<double>& a, const PointTemplate3D<double>& b);
// The foot of the perpendicular from p on the line a-b, clamped to a (unless beforeA) and b
// (unless beyondB).
PointTemplate3D<double> NearestPointOnLine2D(const PointTemplate3D<double>& p, const PointTemplate3D<double>& a,
                                             const PointTemplate3D<double>& b, bool beforeA, bool beyondB);
// True when either side is no wider than 1e-10.
bool IsEmptyRect(const RectTemplate<double>& r);
// Left and top inclusive, right and bottom exclusive, each widened by 1e-10.
bool PointInRectHalfOpen(const PointTemplate3D<double>& p, const RectTemplate<double>& r);
}  // namespace qk

// A tracker of one object on its page: the other lassoed objects stay in place.
class OneObjectTrackingHandler : public TrackingHandler {
public:
    OneObjectTrackingHandler(ZVObject* object, const Point& start, bool hideWarnings, bool drawLasso);
    // Marks the object's bounds changed and the lasso changed; 0.
    std::int16_t FinishTracking() override;
    ZVObject* GetObject() const { return m_object; }

private:
    ZVObject* m_object;
};

// ---- atom dragging ----

class ShiftTracker : public TrackingHandler {
public:
    ShiftTracker(const Point& point, ZVAtom* atom, bool newAtom);
    ~ShiftTracker() override;
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    ZVAtom* GetAtom() const { return m_atom; }
    ZVAtom* GetTarget() const { return m_target; }

private:
    // The atom under the point that the dragged one may merge with; snaps the current point.
    ZVAtom* FindTarget(const Point& point);

    ZVAtom* m_atom;
    bool m_newAtom;
    Point m_startPosition;
    bool m_option = false;
    ZVAtom* m_target = nullptr;
    std::int8_t m_targetChar = -1;
    std::vector<ZVAtom*> m_neighbors;
    Point m_anchor;
    ZVObjectSet<ZVObject*> m_redraw;
    bool m_savedFixedAng;
    bool m_savedFixedLen;
};

TrackerHandle TrackAtom(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks, bool shift,
                        bool option, bool command, bool stillDown, bool newAtom, bool& handled);
// After a bond was drawn to the atom (its last bond): between two residues a link that replaces
// their chain termini, else the nickname editor places the residue's new attachment, and a cancel
// there undoes the bond; nothing for any other atom (ResidueAttachments.cpp).
void CheckAttachments(ZVAtom* atom);
// The template tool: a drag from an atom, a click on paper or an atom, a click on a bond.
TrackerHandle TrackTemplate(ZVAtom* atom, bool created);
std::int16_t DropTemplate(Page& page, const TrackPoint& point, bool command);
std::int16_t FuseTemplate(ZVBond& bond, bool command);
TrackerHandle TrackShift(Page* page, ZVAtom* atom, const TrackPoint& point, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool newAtom);

// ---- lasso and marquee ----

// Selected sub-objects of partly lassoed objects.
using SavedSubselections = SubselectionSet;

class SelectionTracker : public TrackingHandler {
public:
    SelectionTracker(Page* page, const Point& start, bool hideWarnings, bool drawLasso, bool toggle,
                     const SavedSubselections& saved);
    // Selects (or with the toggle flag flips) what the completion polygon takes in.
    std::int16_t FinishTracking() override;
    virtual std::unique_ptr<CwPoly> GetCompletionPolygon() const = 0;
    virtual void RenderSelectionRegion(GraphicPrimitive& primitive);

    bool Toggles() const { return m_toggle; }

private:
    bool m_toggle;
    SavedSubselections m_saved;
};

class LassoTracker : public SelectionTracker {
public:
    LassoTracker(const Point& start, Page* page, bool toggle, const SavedSubselections& saved);
    void OnMouseMove() override;
    std::unique_ptr<CwPoly> GetCompletionPolygon() const override;
    std::int16_t FinishTracking() override;
    const std::vector<Point>& Points() const { return m_points; }

private:
    std::vector<Point> m_points;
    Point m_startPoint;
};

class MarqueeTracker : public SelectionTracker {
public:
    MarqueeTracker(Page* page, const Point& start, bool toggle, const SavedSubselections& saved);
    void OnMouseMove() override;
    std::unique_ptr<CwPoly> GetCompletionPolygon() const override;
    std::int16_t FinishTracking() override;
    bool Shown() const { return m_shown; }
    const Rect& Marquee() const { return m_rect; }

private:
    bool m_shown = false;
    Rect m_rect;
};

TrackerHandle TrackLasso(Page* page, const qk::PointTemplate3D<long>& window, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool copyDrag);
// Selects or deselects the object with what belongs to it (its group with `wholeGroup`).
void SetGroupLassoed(ZVObject* object, bool lassoed, bool wholeGroup);
// The pivot of a rotated lane label: a corner of its bounds chosen by its angle.
TrackPoint GetRotationAngle(ZVObjectTag* tag);
// Puts the saved sub-selections back after a drag (with stillDown), else redraws.
void CleanupAfterLassoingDrag(CwPortBase*& port, Page* page, bool stillDown, const SavedSubselections& saved);

// ---- arrows ----

class ArrowTracker : public OneObjectTrackingHandler {
public:
    ArrowTracker(ZVArrow* arrow, bool moveEnd);
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;
    ZVArrow* GetArrow() const { return m_arrow; }

private:
    ZVArrow* m_arrow;
    bool m_moveEnd;
    bool m_savedFixedAng;
    bool m_option = false;
    Rect m_startBounds;
    bool m_wasDrawn = false;
    Point m_anchor;
    std::vector<ZVArrow*> m_snapping;
};

// An electron-pushing arrow drawn from the object it was started on to the object under the
// mouse; released over nothing it is deleted.
class ElectronPushArrowTracker : public OneObjectTrackingHandler {
public:
    explicit ElectronPushArrowTracker(ZVArrow* arrow);
    ~ElectronPushArrowTracker() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;

private:
    // The arc bows away from the atom shared by the source and target bonds when it passes near.
    void BowAwayFromSharedAtom();

    ZVArrow* m_arrow;
    bool m_savedFixedAng;
    bool m_option = false;
    Rect m_startBounds;
    bool m_wasDrawn = false;
    Point m_anchor;
};

// A grabbed head, tail or middle (hit code 0, 1 or 2) bends the arrow about its circle.
class AdjustArcTracker : public OneObjectTrackingHandler {
public:
    AdjustArcTracker(ZVArrow* arrow, const Point& point, int code);
    ~AdjustArcTracker() override;
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;

private:
    ZVArrow* m_arrow;
    int m_code;
    Rect m_startBounds;
    double m_startAngle;
};

// A grabbed head handle (hit codes 3 to 8) resizes the head.
class ArrowHeadTracker : public OneObjectTrackingHandler {
public:
    ArrowHeadTracker(ZVArrow* arrow, const Point& point, int code);
    ~ArrowHeadTracker() override;
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;

private:
    ZVArrow* m_arrow;
    int m_code;
    Rect m_startBounds;
};

// A grabbed half of an equilibrium arrow changes the ratio of the halves' lengths.
class EquilibriumTracker : public OneObjectTrackingHandler {
public:
    EquilibriumTracker(ZVArrow* arrow, const Point& point, bool side);
    ~EquilibriumTracker() override;
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;

private:
    ZVArrow* m_arrow;
    bool m_side;
    Rect m_startBounds;
};

// The arc bows to the other side of its chord, both ends kept (the arrow provides ArrowShaping).
void FlipBow(ZVArrow& arrow);

TrackerHandle TrackEquilibrium(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option,
                               bool command, bool stillDown);
TrackerHandle TrackAdjustArc(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option,
                             bool command, bool stillDown);
TrackerHandle TrackArrowHead(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option,
                             bool command, bool stillDown);

// A mouse-down on an arrow (or none: a new one with the arrow tool).
TrackerHandle TrackArrow(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool& handled);
// A new arrow at the point, or (moveEnd) the end of an arrow under the point dragged.
TrackerHandle TrackArrow(Page* page, const TrackPoint& point, ZVArrow* arrow, bool moveEnd);
// Snaps the point onto the head, tail or middle of one of the arrows; the arrow or null.
ZVArrow* TryToSetPointToLineEnd(const std::vector<ZVArrow*>& arrows, TrackPoint& point);

// ---- symbols and charges ----

class SymbolTracker : public OneObjectTrackingHandler {
public:
    SymbolTracker(ZVSymbol* symbol, const ZVAtom* atom, bool movingEnd, const ZVAtom* formerAtom);
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;
    ZVSymbol* GetSymbol() const { return m_symbol; }
    bool IsPlacing() const { return m_placing; }

private:
    ZVSymbol* m_symbol;
    const ZVAtom* m_atom;
    bool m_movingEnd;
    bool m_constrained = false;
    bool m_placing = false;
    Point m_anchor;
    double m_length = 0;
    double m_fixedLength = 0;
    Rect m_startBounds;
    bool m_wasDrawn = false;
    const ZVAtom* m_formerAtom;
};

TrackerHandle TrackSymbol(Page* page, ZVSymbol* symbol, const TrackPoint& point, int clicks, bool shift, bool option,
                          bool command, bool stillDown, bool& handled);
// Sets the symbol beside the atom (or the label character at p) on a free side; q, when given,
// chooses the side. p becomes the centre of the reference rectangle.
void PositionChargeNearAtom(ZVSymbol* symbol, const ZVAtom* atom, TrackPoint& p, const TrackPoint* q);
// Clears the flags of the sides that the label reaches past r by more than 60 units.
void CompareAtomRectWithBounds(const qk::RectTemplate<double>& r, ZVText* label, bool& upRight, bool& up, bool& down);

// ---- rotation and flip ----

void Flip(const ZvSelection& selection, unsigned long command);
// Whether the flip commands apply to the selection, given the shared selection test's answer
// (1 or 4 enabled): horizontal ones for anything that can flip or turn, vertical ones not for a
// part joined to the rest by one or two connections.
int FlippableStatus(const ZvSelection& selection, int shared);
int VerticalFlippableStatus(const ZvSelection& selection, int shared);
// flipObjectsHorizontal, flipObjectsVertical, rotateObjects180Horizontal and
// rotateObjects180Vertical (239 to 242).
void RegisterFlipCommands();
void PerformRotate(const ZvSelection& selection, double degrees, bool aboutCentre, bool rotateLabels,
                   bool useGivenCentre, const TrackPoint& centre);
void FixRotationOfLabels(const ZvSelection& selection, double degrees, bool rotateLabels);

class RotationTracker2D : public TrackingHandler {
public:
    RotationTracker2D(const ZvSelection& selection, const Point& mouse, bool hasCentre, const Point& centre);
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    std::int16_t FinishTracking() override;
    double GetAngle() const { return m_angle; }
    const Point& GetCentre() const { return m_centre; }

private:
    void Apply(double angle, bool preview);

    const ZvSelection& m_selection;
    Point m_centre;
    ZVObjectSet<ZVBond*> m_joining;
    std::vector<ZVObject*> m_tracked;
    double m_angle = 0;
    bool m_rotateLabels;
    bool m_snap;
    double m_startAngle = 0;
    ZVAtom* m_oneLabel;
    bool m_hasCentre;
};

// Drags the page's rotation centre; over an atom it takes the atom's position.
class CentroidTracker : public TrackingHandler {
public:
    CentroidTracker(Page* page, const Point& point);
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;
};

// Turns the selection in depth: about its one outside bond when it hangs from one, else about
// the screen's axes (one of them only with shift).
class RotationTracker3D : public TrackingHandler {
public:
    RotationTracker3D(const ZvSelection& selection, const Point& mouse);
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;
    // The turn so far about the axis bond, or the screen's axes, about the centre.
    qk::MatrixTemplate3D<double> GetMatrix() const;
    const Point& GetAxis() const { return m_axis; }
    const Point& GetCentre() const { return m_centre; }

private:
    void Apply(const qk::MatrixTemplate3D<double>& m, bool draw);

    const ZvSelection& m_selection;
    Point m_centre;
    std::vector<ZVObject*> m_tracked;
    Point m_axis;
    double m_axisAngle = 0;
    double m_a = 0;
    double m_b = 0;
    std::vector<std::pair<ZVObject*, Point>> m_fixedShape;
};

// The bond a selection hanging from the rest by one bond turns about; null for none.
ZVBond* FindAxisBond(const ZvSelection& selection);
// The rotation by the angle about the line through p1 and p2, right-handed about p2 - p1.
qk::MatrixTemplate3D<double> RotationAboutAxis(const TrackPoint& p1, const TrackPoint& p2, double angle);

TrackerHandle TrackRotate3D(const ZvSelection& selection, const TrackPoint& mouse);
TrackerHandle TrackCentroid(Page* page, const TrackPoint& mouse);
TrackerHandle TrackRotate(const ZvSelection& selection, const TrackPoint& mouse, bool hasCentre,
                          const TrackPoint& centre);
// The turn of a 2-D rotation drag, snapped to 15 degrees when asked, in (-pi, pi].
double RotationDragAngle(double raw, bool snap);
// Whole-degree text rotation: trunc(old + angle) brought into -180..180.
int RotatedTextAngle(int old, double degrees);
