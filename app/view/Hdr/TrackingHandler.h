#pragma once
// The tracking framework every mouse tool runs on, from mouse-down to mouse-up: a tracker keeps
// the start, current and previous points of the drag and its feedback areas; the loop
// (SPerformTracking) polls the mouse every 3 ticks, keeps the current point up to date, lets the
// tracker draw its feedback and ends at mouse-up with FinishTracking, which makes the edit.
// Main thread only.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CwPortBase;
class Document;
class Page;
class ZVObject;

// Status of a tracker that cannot run (no tracker, or an invalid one).
inline constexpr std::int16_t kTrackerMemoryError = -108;

class TrackingHandlerBase {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    // All three points take the start point. With a page the bounds are the document's page
    // rectangle, and the tracker is valid when the document can show it.
    TrackingHandlerBase(Page* page, const Point& start, bool hideWarnings, bool drawLasso);
    virtual ~TrackingHandlerBase();
    TrackingHandlerBase(const TrackingHandlerBase&) = delete;
    TrackingHandlerBase& operator=(const TrackingHandlerBase&) = delete;

    virtual void UseWorkBuffer(bool keepPicture) = 0;
    virtual void CopyBuffer() = 0;
    virtual std::int16_t FinishTracking() { return 0; }
    virtual void BeginMouseLoop() { }
    virtual void EndMouseLoop() { }
    virtual void PrepareTracking() = 0;
    virtual std::int16_t PerformTracking() = 0;
    virtual void OnMouseMove() { }
    // The new key states; true when the feedback must be redrawn.
    virtual bool KeyModifiersChanged(bool /*command*/, bool /*option*/, bool /*shift*/, bool /*shift2*/)
    {
        return false;
    }
    virtual Point ConstrainedPoint() { return m_current; }
    virtual qk::RectTemplate<long> DrawTextLabel(const std::string& text, const Point& position, int justification) = 0;
    virtual CwPortBase* GetPort() = 0;
    virtual void SetPort(CwPortBase*& port) = 0;
    virtual Document* GetDocument() const;
    virtual bool AutoScroll() = 0;
    virtual void PrepareMouseMove() { }
    virtual void OnScrolling() { }
    virtual void SetCursorVisibility(bool visible) = 0;

    // Runs the loop on the held tracker (the pointer is kept).
    static std::int16_t SPerformTracking(std::shared_ptr<TrackingHandlerBase>& tracker);
    // The loop: 0, the nonzero status of FinishTracking, or -108 for no tracker or an invalid one.
    static std::int16_t SPerformTrackingRaw(TrackingHandlerBase* tracker);

    // The current point takes the point when any coordinate differs.
    void SetNewPoint(const Point& point);
    // A window pixel, converted with the page's scale; z becomes 0.
    void SetNewPoint(const qk::PointTemplate3D<long>& pixel);
    // The first error recorded wins.
    void SetError(std::int16_t code)
    {
        if (m_error == 0)
            m_error = code;
    }
    std::int16_t GetError() const { return m_error; }
    void SetInvalid() { m_valid = false; }
    bool IsValid() const { return m_valid; }
    bool Moved() const { return m_moved; }
    // A host that drives the tracker from its own drag events records the moves it passed on.
    void SetMoved() { m_moved = true; }

    Page* GetPage() const { return m_page; }
    const Point& GetStartPoint() const { return m_start; }
    const Point& GetCurrentPoint() const { return m_current; }
    const Point& GetPreviousPoint() const { return m_previous; }
    void SetPreviousPoint(const Point& point) { m_previous = point; }
    // A tracker whose reference is not the click (an atom dragged by its centre).
    void SetStartPoint(const Point& point) { m_start = point; }
    const Rect& GetBounds() const { return m_bounds; }
    Rect& DirtyRect() { return m_dirty; }
    Rect& CopiedRect() { return m_copied; }

    // The area erased before the objects to redraw are drawn; none until set.
    void SetBlankingRect(const Rect& rect) { m_blanking = std::make_unique<Rect>(rect); }
    const Rect* GetBlankingRect() const { return m_blanking.get(); }
    void SetObjectsToRedraw(const std::vector<ZVObject*>& objects);
    void SetNonMovingObjects(const std::vector<ZVObject*>& objects) { m_nonMoving = objects; }
    const std::vector<ZVObject*>& GetObjectsToRedraw() const { return m_redraw; }
    const std::vector<ZVObject*>& GetNonMovingObjects() const { return m_nonMoving; }

    bool HidesWarnings() const { return m_hideWarnings; }
    // The fixed-angle and fixed-length switches when the tracker was made (the loop puts them
    // back when it ends).
    bool SavedFixedAngle() const { return m_savedFixedAng; }
    bool SavedFixedLength() const { return m_savedFixedLen; }
    bool DrawsLasso() const { return m_drawLasso; }

protected:
    bool m_cursorHidden = false;

private:
    Page* m_page;
    std::unique_ptr<Rect> m_blanking;
    std::vector<ZVObject*> m_redraw;
    std::vector<ZVObject*> m_nonMoving;
    Point m_start;
    Point m_current;
    Point m_previous;
    Rect m_bounds;
    Rect m_dirty;
    Rect m_copied;
    bool m_valid = false;
    bool m_moved = false;
    bool m_drawLasso;
    bool m_hideWarnings;
    bool m_savedFixedAng;
    bool m_savedFixedLen;
    std::int16_t m_error = 0;
};

// The tracker every tool derives from: its feedback goes to the work buffer, an offscreen port
// over the document's content area. Each pass puts the document's offscreen picture back into the
// buffer (blanking and redrawing only what moves), draws the feedback over it and copies to the
// window only what this pass and the previous one drew.
class TrackingHandler : public TrackingHandlerBase {
public:
    TrackingHandler(Page* page, const Point& start, bool hideWarnings, bool drawLasso);
    ~TrackingHandler() override;

    void UseWorkBuffer(bool keepPicture) override;
    void CopyBuffer() override;
    void PrepareTracking() override { }
    std::int16_t PerformTracking() override { return SPerformTrackingRaw(this); }
    // A label in the system font at 12 points (justification 1 centred, -1 right-aligned, else
    // left), kept inside the pane's top and right; its pixel rectangle joins the dirty area.
    qk::RectTemplate<long> DrawTextLabel(const std::string& text, const Point& position, int justification) override;
    // The work buffer, made on first use; null (and the tracker invalid) when it cannot be made.
    CwPortBase* GetPort() override;
    // The host's port becomes the work buffer (not owned).
    void SetPort(CwPortBase*& port) override;
    // Scrolls when the current point nears or passes the pane's edge; the point follows.
    bool AutoScroll() override;
    void SetCursorVisibility(bool visible) override;

private:
    CwPortBase* m_port = nullptr;
    bool m_ownsPort = false;
};

// Scrolls the document of the selection's page so that `keep` (window pixels) comes into view
// near the point: at once when immediate, else one step of 1 or 16 pixels, no sooner than 3
// ticks after the step was first asked for. The visible rectangle, when given, limits the view
// and moves with the scroll. True when the window scrolled.
bool ScrAutoScrollRect(const qk::PointTemplate3D<long>& point, qk::RectTemplate<long> keep,
                       qk::RectTemplate<long>* visible, bool immediate, const class ZvSelection& selection);

// Live trackers that have a page: while nonzero the lasso highlight is not drawn.
int LassoSuppressedCount();
