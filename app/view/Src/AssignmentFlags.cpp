/*
 * Draws the assignment flags of the objects linked to a given object through spectrum assignment
 * tags, or only marks their surroundings for repainting. The tags come from the object, or are the
 * object itself when it is a tag without tags of its own. Page objects with matching tags are then
 * gathered and handled one by one.
 */
#include "AssignmentFlags.h"

#include "DocScale.h"
#include "ObjectHighlighters.h"
#include "Page.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVSpectrum.h"

#include <set>

namespace {

// How far round a linked object its flag may reach, in document units.
constexpr double kFlagReach = 800;

}  // namespace

void DrawObjectAssignmentFlag(const ObjectHighlighterBase& highlighter, ZVObject* object, bool invalidateOnly)
{
    if (!object)
        return;
    std::set<ZVObjectTag*> tags = object->GetTags();
    if (tags.empty())
        if (auto* tag = dynamic_cast<ZVObjectTag*>(object))
            tags.insert(tag);
    if (tags.empty())
        return;
    Page* page = object->GetPage();
    if (!page)
        return;
    const auto* spectrum = dynamic_cast<const ZVSpectrum*>(object);
    ZVObjectSet<ZVObject*> linked;
    for (const ZVObjectTag* tag : tags) {
        if (!tag || tag->GetName() != kSpectrumAssignTag)
            continue;
        // A spectrum follows only the tags it matches itself.
        if (spectrum && !spectrum->IsMatchingTag(*tag))
            continue;
        for (ZVObject* other : page->GetMatchingTagSet(*tag))
            if (other)
                linked.insert(other);
    }
    if (linked.empty())
        return;
    // A spectrum passes on just the tags of its selected parts; any other object passes all its
    // tags.
    const std::set<ZVObjectTag*> selected = spectrum ? spectrum->GetSelectedSubobjectTags() : tags;
    // Invalidating needs the view's highlighter; another kind has nowhere to record the area.
    const auto* viewHighlighter = dynamic_cast<const ObjectHighlighter*>(&highlighter);
    for (ZVObject* other : linked) {
        if (!invalidateOnly) {
            other->DrawAssignmentFlag(highlighter, selected);
            continue;
        }
        const DocScale* scale = other->GetScale();
        if (!viewHighlighter || !scale)
            continue;
        // Widened before the conversion to view coordinates: a left edge at 1000 becomes 200.
        qk::RectTemplate<double> area = other->GetBounds();
        area.left -= kFlagReach;
        area.top -= kFlagReach;
        area.right += kFlagReach;
        area.bottom += kFlagReach;
        viewHighlighter->InvalidateRect(scale->InternToCurRect(area));
    }
}
