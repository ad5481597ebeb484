// What lies under a point of a page (front to back, the last answer cached for the point), the
// point a view centres on and the scale that fits the page into a window.

#include "Page.h"

#include "DocScale.h"
#include "Document.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// One flat side is enough: a rectangle 0 wide and 50 high is null. The absolute difference lets an
// inverted rectangle count as a real one.
bool IsNullRect(const Rect& r) { return std::fabs(r.right - r.left) <= 1e-10 || std::fabs(r.bottom - r.top) <= 1e-10; }

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0}; }

// The frontmost visible object of the kind near the point.
template <class T>
T* FindFront(const ZVOrderedObjects& objects, const Point& point)
{
    // The list runs from back to front, so it is walked from its end and the first hit is the
    // frontmost. The cast comes first, so other kinds of object are never hit-tested.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (auto* object = dynamic_cast<T*>(*it); object != nullptr && object->IsVisible() && object->Near(point))
            return object;
    return nullptr;
}

}  // namespace

ZVObject* Page::FindObject(const Point& point, const ZVObject* skip)
{
    // A cached null is answered without a search, so code that brings an object under this same
    // point has to reset the cache before asking again.
    if (point == m_lastHitPoint) {
        if (m_lastHitObject == nullptr)
            return nullptr;
        // The cached object is tested again because it may have been hidden or moved since. If it
        // fails, or is the one to skip, the full search below runs.
        if (m_lastHitObject != skip && m_lastHitObject->IsVisible() && m_lastHitObject->Near(point))
            return m_lastHitObject;
    }
    m_lastHitPoint = point;
    bool skippedHit = false;
    ZVObject* found = nullptr;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        ZVObject* object = *it;
        if (!object->IsVisible() || !object->Near(point))
            continue;
        // The skipped object counts only when it would have been the hit. With A in front of B,
        // skipping A finds B and the cache is reset, while skipping B stops at A, which is also
        // the plain answer and may be cached.
        if (object == skip) {
            skippedHit = true;
            continue;
        }
        found = object;
        break;
    }
    // An answer that depends on the skipped object must not serve the next plain question.
    if (skippedHit)
        ResetHitCache();
    else
        m_lastHitObject = found;
    return found;
}

ZVText* Page::FindTitle(const Point& point) const { return FindFront<ZVText>(m_objects, point); }

ZVSpline* Page::FindSpline(const Point& point) const { return FindFront<ZVSpline>(m_objects, point); }

ZVObjectTag* Page::FindObjectTag(const Point& point) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        // A hidden object takes its tags out of the search, but a visible one need not lie near
        // the point itself: its tags are tested on their own.
        if (!(*it)->IsVisible())
            continue;
        for (ZVObjectTag* tag : (*it)->GetTags())
            if (tag->IsVisible() && tag->Near(point))
                return tag;
    }
    return nullptr;
}

ZVTable* Page::FindTable(const Point& point)
{
    if (m_tables.empty())
        return nullptr;
    // The cast is applied to the frontmost object of any kind, so a table covered by something
    // else at the point gives null.
    return dynamic_cast<ZVTable*>(FindObject(point, nullptr));
}

// Asks for the frontmost object and, while the tool refuses it, asks again with the refused one
// skipped.
ZVObject* Page::FindObjectForTool(const Point& point, ToolID tool, bool flag1, bool flag2)
{
    std::set<const ZVObject*> refused;
    ZVObject* candidate = FindObject(point, nullptr);
    while (candidate != nullptr) {
        if (candidate->IsHitByTool(tool, point, flag1, flag2))
            return candidate;
        // FindObject skips one object only. If A and B both refuse, skipping A gives B and
        // skipping B gives A again; finding A in the set ends a loop that would otherwise go round
        // for ever.
        refused.insert(candidate);
        candidate = FindObject(point, candidate);
        if (candidate != nullptr && refused.count(candidate) != 0)
            return nullptr;
    }
    return nullptr;
}

// With no object, whichever tag lies at the point is the answer. An object that prefers its tags
// gives way only to a tag of its own; if the frontmost tag belongs to another object, the object
// stays.
ZVObject* Page::PreferTag(ZVObject* object, const Point& point) const
{
    if (object == nullptr)
        return FindObjectTag(point);
    if (!object->PreferToHitTags())
        return object;
    ZVObjectTag* tag = FindObjectTag(point);
    if (tag != nullptr && tag->GetOwner() == object && tag->Near(point))
        return tag;
    return object;
}

ZVObject* Page::FindObjectOrTag(const Point& point, const ZVObject* skip)
{
    return PreferTag(FindObject(point, skip), point);
}

ZVObject* Page::FindObjectOrTagForTool(const Point& point, ToolID tool, bool flag1, bool flag2)
{
    return PreferTag(FindObjectForTool(point, tool, flag1, flag2), point);
}

ZVObjectSet<ZVObject*> Page::GetMatchingTagSet(const ZVObjectTag& tag) const
{
    ZVObjectSet<ZVObject*> matching;
    for (ZVObject* object : m_objects)
        for (const ZVObjectTag* own : object->GetTags())
            if (own->ValueMatches(tag)) {
                matching.insert(object);
                break;
            }
    return matching;
}

// Picks a rectangle by precedence: the lasso overrides the edited text, then come the new objects,
// the part of the content on the page, and last the whole page. Each fallback is tried only while
// the rectangle is still null.
Point Page::FindInterestingCenter() const
{
    Rect r{0, 0, 0, 0};
    if (m_editedText != nullptr && m_textEditor != nullptr)
        r = m_editedText->GetBounds();
    if (IsAnythingLassoed())
        r = m_lassoed->GetAllSelectableObjectsRect();
    if (IsNullRect(r) && m_document != nullptr && !m_document->NewObjects().empty() &&
        (*m_document->NewObjects().begin())->GetPage() == this)
        r = m_document->NewObjects().GetRect();
    const Rect page = GetPageInternRectInOwnCoords();
    if (IsNullRect(r)) {
        const Rect all = m_allObjects->GetObjectsRect();
        // The far edges are held at or beyond the near ones, so content off the page gives a flat
        // rectangle, not an inverted one. For a page from 0 to 500 and objects from 600 to 700,
        // left and right both become 600, and the page is used.
        r.top = std::max(page.top, all.top);
        r.left = std::max(page.left, all.left);
        r.bottom = std::max(std::min(page.bottom, all.bottom), r.top);
        r.right = std::max(std::min(page.right, all.right), r.left);
    }
    if (IsNullRect(r))
        r = page;
    return Centre(r);
}

// The result grows as the drawing shrinks. A window of 435 by 435 leaves 400 by 400; a page of 800
// by 500 pixels then fits at 50 percent, which returns twice kScreenScale.
double PageFitScale(const qk::RectTemplate<long>& window, const qk::RectTemplate<double>& page)
{
    constexpr double kBorder = 10;  // pixels round the page
    constexpr double kScrollBar = 15;
    // A page under a pixel or a window narrower than its borders would divide by zero or give a
    // negative percentage: both count as one pixel.
    const double pageWidth = std::max(std::trunc((page.right - page.left) / kScreenScale), 1.0);
    const double pageHeight = std::max(std::trunc((page.bottom - page.top) / kScreenScale), 1.0);
    const double availableWidth =
        std::max(static_cast<double>(window.right - window.left) - kScrollBar - 2 * kBorder, 1.0);
    const double availableHeight =
        std::max(static_cast<double>(window.bottom - window.top) - kScrollBar - 2 * kBorder, 1.0);
    // Rounding down to a whole percent keeps the page from overshooting the window.
    double percent = std::floor(100 * std::min(availableWidth / pageWidth, availableHeight / pageHeight));
    // A page over a hundred times the available size rounds down to 0, which would divide by zero
    // below. The negated test also catches a percentage that is not a number.
    if (!(percent >= 1))
        percent = 1;
    return kScreenScale / (percent / 100);
}

double Page::ShowPageScale() const
{
    CwPortBase* port = GetPort();
    // Without a port there is no window to fit, so the current scale stands.
    if (port == nullptr)
        return m_scale->scale;
    return PageFitScale(ZvServices::Platform()->GetPortRect(*port), m_internRect);
}
