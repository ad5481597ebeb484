#pragma once
// The mouse-tracking numbers of the info palette: the cursor point and its displacement, the
// selection's origin point and size, the drag's angle and length and the resize ratio, each a
// real number in document units (or empty while there is none) under a dotted path such as
// "tracking.cursorX". The trackers and the hover road feed the one process-wide model; the
// palette reads it by path and hears of changes as a listener. Main thread only.

#include "ZVVariant.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class MouseSelectionTrackingStatistics;

class ITrackingStatisticsListener {
public:
    virtual ~ITrackingStatisticsListener() = default;
    virtual void HandleTrackingStatsChanged(const MouseSelectionTrackingStatistics& statistics,
                                            const std::vector<std::string>& paths) = 0;
};

class MouseSelectionTrackingStatistics {
public:
    using Rect = qk::RectTemplate<double>;
    using Point = qk::PointTemplate3D<double>;

    // Flag bits of Update: the cursor point, its displacement, the angle, the length, the ratio.
    static constexpr int kCursor = 1;
    static constexpr int kDelta = 2;
    static constexpr int kAngle = 4;
    static constexpr int kDistance = 8;
    static constexpr int kResize = 16;

    MouseSelectionTrackingStatistics() = default;

    // The one model and its shortcuts.
    static MouseSelectionTrackingStatistics& SGetModel();
    // Null is ignored; a listener is held once and never removed (it must outlive the model's use).
    static void SAddListener(ITrackingStatisticsListener* listener);
    static ZVVariant SGetValueForPath(const std::string& path);
    static void SUpdate(const Rect& a, const Rect& b, const Rect& selection, int flags, bool unused = false);
    static void SUpdateAngle(double radians);
    static void SUpdateDistanceAndAngle(const Point& from, const Point& to);
    static void SUpdateSize(long width, long height);
    static void SClear(bool notify);
    static bool SIsHeld();
    // Appends the eleven tracking paths in their order.
    static void SAddAllPathsToVector(std::vector<std::string>& paths);

    // Null is ignored; a listener is held once.
    void AddListener(ITrackingStatisticsListener* listener);
    // a holds the cursor point (left, top) and a second point (right, bottom); each value whose
    // flag bit is set is computed, the others emptied; the selection values always follow the
    // selection rectangle. Releases a held display and tells the listeners of every path.
    void Update(const Rect& a, const Rect& b, const Rect& selection, int flags);
    void UpdateAngle(double radians);
    // Shows a distance and angle that stay (held) until the next Update; the idle work waits.
    void UpdateDistanceAndAngle(const Point& from, const Point& to);
    void UpdateSize(long width, long height);
    void Clear(bool notify);
    // The selection's point of the origin code (row code / 3: top, middle, bottom; column
    // code % 3: left, centre, right; any other row or column 0), kept as "infoOrigin".
    void SetSelectionOrigin(int code);
    bool IsHeld() const { return m_held; }

    // "prefs.infoOrigin" reads and writes the preference; the tracking paths their values. A
    // formatting suffix (".inDisplayUnits", ".inDegrees", ".inPercent" ...) reads the value of the
    // path before it in that form, an empty text while it has none.
    ZVVariant GetValueForPath(const std::string& path) const;
    bool SetValueForPath(const ZVVariant& value, const std::string& path);
    bool CanPathBeHandled(const std::string& path) const;
    // The values are the trackers' to change: nothing is committed.
    bool CommitAValue() { return false; }

private:
    void Set(const std::string& name, const ZVVariant& value);
    void UpdateSelectionRectValues();
    void NotifyListenersOfChange(const std::vector<std::string>& paths) const;

    std::map<std::string, ZVVariant> m_values;
    std::set<ITrackingStatisticsListener*> m_listeners;
    bool m_held = false;
    Rect m_selection;
};
