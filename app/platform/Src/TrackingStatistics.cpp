/*
 * Keeps the numbers shown while the mouse drags or resizes a selection, and serves them by path.
 * The static functions forward to one shared model, whose update methods store values in m_values
 * and then tell the listeners which paths changed. An empty variant means that a statistic has no
 * value at present. Readers come back through GetValueForPath, either with a plain path or with
 * one that carries a formatting request. The selection's reference point is kept in the
 * preferences instead of the map.
 */
#include "TrackingStatistics.h"

#include "DialogModelPaths.h"
#include "ZvPreferenceService.h"

#include <cmath>

namespace {

// These names drive clearing, listing and path checks, so a statistic passed to Set but absent
// here could be neither read nor cleared.
constexpr const char* kStatisticNames[] = {"cursorX",       "cursorY",       "cursorDeltaX",   "cursorDeltaY",
                                           "selectionX",    "selectionY",    "selectionWidth", "selectionHeight",
                                           "trackingAngle", "trackingDelta", "resizeFraction"};
constexpr const char* kRoot = "tracking.";
// Handled apart from the statistics: it is not in AllPaths, and its value is read from the
// preference each time.
constexpr const char* kOriginPath = "prefs.infoOrigin";
constexpr const char* kOriginPreference = "infoOrigin";

std::string PathOf(const std::string& name) { return kRoot + name; }

std::vector<std::string> AllPaths()
{
    std::vector<std::string> paths;
    MouseSelectionTrackingStatistics::SAddAllPathsToVector(paths);
    return paths;
}

bool NearZero(double v) { return std::fabs(v) <= 1e-10; }

}  // namespace

MouseSelectionTrackingStatistics& MouseSelectionTrackingStatistics::SGetModel()
{
    static MouseSelectionTrackingStatistics statistics;
    return statistics;
}

void MouseSelectionTrackingStatistics::SAddListener(ITrackingStatisticsListener* listener)
{
    SGetModel().AddListener(listener);
}

void MouseSelectionTrackingStatistics::AddListener(ITrackingStatisticsListener* listener)
{
    // The bare pointer is kept, so a listener has to stay alive for as long as the model may
    // notify it.
    if (listener)
        m_listeners.insert(listener);
}

ZVVariant MouseSelectionTrackingStatistics::SGetValueForPath(const std::string& path)
{
    return SGetModel().GetValueForPath(path);
}

void MouseSelectionTrackingStatistics::SUpdate(const Rect& a, const Rect& b, const Rect& selection, int flags, bool)
{
    SGetModel().Update(a, b, selection, flags);
}

void MouseSelectionTrackingStatistics::SUpdateAngle(double radians) { SGetModel().UpdateAngle(radians); }

void MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(const Point& from, const Point& to)
{
    SGetModel().UpdateDistanceAndAngle(from, to);
}

void MouseSelectionTrackingStatistics::SUpdateSize(long width, long height) { SGetModel().UpdateSize(width, height); }

void MouseSelectionTrackingStatistics::SClear(bool notify) { SGetModel().Clear(notify); }

bool MouseSelectionTrackingStatistics::SIsHeld() { return SGetModel().IsHeld(); }

void MouseSelectionTrackingStatistics::SAddAllPathsToVector(std::vector<std::string>& paths)
{
    for (const char* name : kStatisticNames)
        paths.push_back(PathOf(name));
}

void MouseSelectionTrackingStatistics::Set(const std::string& name, const ZVVariant& value)
{
    m_values[PathOf(name)] = value;
}

void MouseSelectionTrackingStatistics::Update(const Rect& a, const Rect& b, const Rect& selection, int flags)
{
    m_held = false;
    // A statistic whose flag is off is overwritten with an empty value, so nothing lingers from an
    // earlier update. The selection values below do not depend on the flags.
    const auto value = [flags](int bit, double v) { return (flags & bit) ? ZVVariant(v) : ZVVariant(); };
    Set("cursorX", value(kCursor, a.left));
    Set("cursorY", value(kCursor, a.top));
    Set("cursorDeltaX", value(kDelta, a.right - a.left));
    Set("cursorDeltaY", value(kDelta, a.bottom - a.top));
    // Stored before the call because UpdateSelectionRectValues reads the member, which also lets
    // SetSelectionOrigin recompute later without a new rectangle.
    m_selection = selection;
    UpdateSelectionRectValues();
    // Here a is a drag from left/top to right/bottom, so its differences may be negative. From
    // (10, 20) to (13, 24) the deltas are 3 and 4, the angle about 0.927 radians and the distance
    // 5; if b has a diagonal of 10, the resize fraction is 2.
    Set("trackingAngle", value(kAngle, std::atan2(a.bottom - a.top, a.right - a.left)));
    const double length = std::hypot(a.right - a.left, a.bottom - a.top);
    Set("trackingDelta", value(kDistance, length));
    // A ratio to nothing is no number.
    Set("resizeFraction",
        length > 0 ? value(kResize, std::hypot(b.right - b.left, b.bottom - b.top) / length) : ZVVariant());
    NotifyListenersOfChange(AllPaths());
}

void MouseSelectionTrackingStatistics::UpdateSelectionRectValues()
{
    const Rect& r = m_selection;
    // All four edges at zero stand for no selection. An empty rectangle elsewhere, say with every
    // edge at 5, still reports its position and a size of 0.
    if (NearZero(r.top) && NearZero(r.left) && NearZero(r.bottom) && NearZero(r.right)) {
        for (const char* name : {"selectionX", "selectionY", "selectionWidth", "selectionHeight"})
            Set(name, ZVVariant());
        return;
    }
    // The code numbers a 3 x 3 grid row by row from the top left, 0 to 8. Code 5 is row 1, column
    // 2: for left 10, right 30, top 0, bottom 40 that gives x 30 and y 20. A row or column outside
    // the grid yields 0 for that coordinate.
    const int code = ZvServices::Preferences()->GetPrefInteger(kOriginPreference);
    const int row = code / 3;
    const int column = code % 3;
    const double y = row == 0 ? r.top : row == 1 ? (r.top + r.bottom) / 2 : row == 2 ? r.bottom : 0;
    const double x = column == 0 ? r.left : column == 1 ? (r.left + r.right) / 2 : column == 2 ? r.right : 0;
    Set("selectionX", ZVVariant(x));
    Set("selectionY", ZVVariant(y));
    Set("selectionWidth", ZVVariant(r.right - r.left));
    Set("selectionHeight", ZVVariant(r.bottom - r.top));
}

void MouseSelectionTrackingStatistics::UpdateAngle(double radians)
{
    // Replaces the angle alone; the other statistics and the held state stay as they were.
    Set("trackingAngle", ZVVariant(radians));
    NotifyListenersOfChange({PathOf("trackingAngle")});
}

void MouseSelectionTrackingStatistics::UpdateDistanceAndAngle(const Point& from, const Point& to)
{
    // Stays set until the next Update; Clear does not touch it.
    m_held = true;
    Clear(false);
    Set("trackingAngle", ZVVariant(std::atan2(to.y - from.y, to.x - from.x)));
    Set("trackingDelta", ZVVariant(std::hypot(to.x - from.x, to.y - from.y)));
    NotifyListenersOfChange({PathOf("trackingAngle"), PathOf("trackingDelta")});
}

void MouseSelectionTrackingStatistics::UpdateSize(long width, long height)
{
    // Silent, so listeners hear once, after the new size is in place.
    Clear(false);
    Set("selectionWidth", ZVVariant(static_cast<double>(width)));
    Set("selectionHeight", ZVVariant(static_cast<double>(height)));
    NotifyListenersOfChange({PathOf("selectionWidth"), PathOf("selectionHeight")});
}

void MouseSelectionTrackingStatistics::Clear(bool notify)
{
    for (const char* name : kStatisticNames)
        Set(name, ZVVariant());
    if (notify)
        NotifyListenersOfChange(AllPaths());
}

void MouseSelectionTrackingStatistics::SetSelectionOrigin(int code)
{
    // The preference has to be written first, as the recomputation reads it back. Width and height
    // do not depend on the origin, hence only two paths are announced.
    ZvServices::Preferences()->SetPrefInteger(kOriginPreference, code);
    UpdateSelectionRectValues();
    NotifyListenersOfChange({PathOf("selectionX"), PathOf("selectionY")});
}

ZVVariant MouseSelectionTrackingStatistics::GetValueForPath(const std::string& path) const
{
    if (!CanPathBeHandled(path))
        return {};
    const int request = SFindPathFormattingRequest(path);
    if (request == kNoFormatting) {
        // The origin is not in m_values, so it must be caught before the lookup.
        if (path == kOriginPath)
            return ZVVariant(static_cast<std::int32_t>(ZvServices::Preferences()->GetPrefInteger(kOriginPreference)));
        const auto found = m_values.find(path);
        return found == m_values.end() ? ZVVariant() : found->second;
    }
    // A formatted path shows its base path's value: a length in the display unit, the angle in
    // degrees, the ratio in percent. The model keeps no defaults, limits or lists.
    const std::string base = SGetPathWithoutFormatting(path);
    // Answered before the value is fetched, so a known path counts as enabled even while it has no
    // value.
    if (request == kIsEnabled)
        return ZVVariant(CanPathBeHandled(base));
    // Recurses with the formatting removed, which ends in the plain branch above. An empty result
    // becomes an empty string, so FormatValueForRequest never receives an empty variant.
    const ZVVariant value = GetValueForPath(base);
    if (value.GetKind() == kZVVariantEmpty)
        return ZVVariant(std::string());
    switch (request) {
    case kIsSet:
        return ZVVariant(true);
    case kIndex:
        return ZVVariant(std::int32_t{-1});
    case kDefault:
    case kMin:
    case kMax:
        return {};
    default:
        return FormatValueForRequest(request, value);
    }
}

bool MouseSelectionTrackingStatistics::SetValueForPath(const ZVVariant& value, const std::string& path)
{
    // Statistics are read-only from outside; only the origin can be set by path.
    if (path != kOriginPath)
        return false;
    SetSelectionOrigin(value.AsInt());
    return true;
}

bool MouseSelectionTrackingStatistics::CanPathBeHandled(const std::string& path) const
{
    if (path == kOriginPath)
        return true;
    // A formatted path is as good as its base, so the check repeats on the stripped path.
    if (SFindPathFormattingRequest(path) != kNoFormatting)
        return CanPathBeHandled(SGetPathWithoutFormatting(path));
    for (const char* name : kStatisticNames)
        if (path == PathOf(name))
            return true;
    return false;
}

void MouseSelectionTrackingStatistics::NotifyListenersOfChange(const std::vector<std::string>& paths) const
{
    for (ITrackingStatisticsListener* listener : m_listeners)
        listener->HandleTrackingStatsChanged(*this, paths);
}
