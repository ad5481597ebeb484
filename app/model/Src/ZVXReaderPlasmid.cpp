// Plasmid maps from the exchange tree: the map is built through its own editing operations, each
// part then reads its own attributes.

#include "ZVXReader.h"

#include "Page.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVPlasmidMap.h"

#include "ZVXPlasmidMap.h"
#include "ZVXText.h"

#include <variant>

namespace {

constexpr double kPlasmidUnitsPerFixed = 20.0 / 65536.0;

}  // namespace

// Sets up the map itself first, then adds regions, markers and the label in that order. Returns
// null when the page makes no map.
ZVObject* ZVXReader::BuildZVPlasmidMap(const ZVXPlasmidMap* tree, Page* page, bool placed)
{
    ZVPlasmidMap* map = page->MakeZVPlasmidMap(tree->GetID());
    if (!map)
        return nullptr;
    map->SetGroup(CurrentGroup());
    {
        // Building goes through the map's editing operations, which are kept from recording undo
        // steps until this scope closes. Z order and tags come after it.
        UndoDisabler noUndo(page->GetDocument());
        SetColor(tree, map);
        // Visibility and the map's own settings (line widths) come before the parts they lay out.
        map->ReadZVX(tree, *fonts);
        map->SetNumberBasePairs(tree->NumberBasePairs);
        // A radius of 0 or less would leave the overlap searches nothing to step by.
        const double radius = tree->RingRadius * kPlasmidUnitsPerFixed;
        if (radius > 0)
            map->SetRingRadius(radius);
        if (tree->position2D.present) {
            const ZVXPoint2D& p = tree->position2D.value;
            map->SetPos(ApplyMatrix({p.x * kPlasmidUnitsPerFixed, p.y * kPlasmidUnitsPerFixed, 0}, placed, false));
        }
        // Shared by markers inside a region and free ones; a null region means a free marker.
        auto buildMarker = [&](const ZVXPlasmidMarker* node, ZVArrow* region) {
            long position = 0;
            // A value of another type than a 32-bit integer leaves the position at 0.
            if (const auto* n = std::get_if<std::int32_t>(&node->Value()))
                position = *n;
            ZVPlasmidMarker* marker = map->AddPlasmidMarker(position, 0, region);
            if (!marker)
                return;
            marker->ReadZVX(node, *fonts);
            const ZVXPoint2D& offset = node->PositioningOffset;
            // A zero offset is not set, so the marker keeps the placement the map gave it. Others
            // are scaled, 65536 to 20 units, and mapped with false for placed.
            if (offset.x != 0 || offset.y != 0) {
                const Point mapped =
                    ApplyMatrix({offset.x * kPlasmidUnitsPerFixed, offset.y * kPlasmidUnitsPerFixed, 0}, false, false);
                marker->SetPositioningOffset({mapped.x, mapped.y, 0});
            }
            const ZVXObjectsRange texts = node->ContainedObjects(kZVXObj_Text);
            // The first text child becomes the marker's text; others are ignored.
            if (!texts.empty())
                BuildZVTitle(static_cast<const ZVXText*>(texts.begin()->second), page, placed, marker, false);
        };
        // Regions with their markers first, then the free markers, as the map lists them.
        for (const auto& [tag, child] : tree->ContainedObjects(kZVXObj_PlasmidRegion)) {
            // A child of another type and a region the map does not add both end as null, and the
            // markers inside them are then skipped too.
            const auto* regionNode = dynamic_cast<const ZVXPlasmidRegion*>(child);
            ZVArrow* region = regionNode ? map->AddPlasmidRegion(regionNode->RegionStart, regionNode->RegionEnd,
                                                                 regionNode->RegionOffset * kPlasmidUnitsPerFixed)
                                         : nullptr;
            if (!region)
                continue;
            // The region reads its attributes before its markers are added to it.
            region->ReadZVX(regionNode, *fonts);
            for (const auto& [markerTag, markerChild] : regionNode->ContainedObjects(kZVXObj_PlasmidMarker))
                if (const auto* markerNode = dynamic_cast<const ZVXPlasmidMarker*>(markerChild))
                    buildMarker(markerNode, region);
        }
        for (const auto& [tag, child] : tree->ContainedObjects(kZVXObj_PlasmidMarker))
            if (const auto* markerNode = dynamic_cast<const ZVXPlasmidMarker*>(child))
                buildMarker(markerNode, nullptr);
        const ZVXObjectsRange texts = tree->ContainedObjects(kZVXObj_Text);
        if (!texts.empty()) {
            // The label is set before it is fetched; BuildZVTitle then fills the object that
            // GetLabel returns, if there is one. Without a text child the label is not touched.
            map->SetLabel("");
            if (ZVText* label = map->GetLabel())
                BuildZVTitle(static_cast<const ZVXText*>(texts.begin()->second), page, placed, label, false);
        }
    }
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, map);
    BuildZVTags(tree, map, page, placed);
    // Comes last, so the redraw covers the parts, label and tags added above.
    map->Invalidate();
    return map;
}
