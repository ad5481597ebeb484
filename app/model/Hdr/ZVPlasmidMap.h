#pragma once
// A plasmid map with its regions and markers.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "CaptionStyleElement.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"

#include <string>
#include <vector>

class ZVArrow;
class ZVPlasmidMarker;
class ZVText;

// One region of a plasmid map, with its own drawing settings and text.
class PlasmidMapRegion {
public:
    virtual ~PlasmidMapRegion() = default;
    // The region's own value, else the map's.
    virtual const ZVVariant& GetDrawSetting(ZVXDatumID id) const = 0;
    virtual const std::vector<CaptionStyleElement>& GetTextStyles() const = 0;
};

class ZVPlasmidMap : public ZVObject {
public:
    using ZVObject::ZVObject;

    // The marker text of a sub-object number, or null.
    virtual ZVText* GetMarker(int subIndex) const = 0;
    // The style runs of the map's own text.
    virtual const std::vector<CaptionStyleElement>& GetTextStyles() const = 0;
    virtual const std::vector<PlasmidMapRegion*>& GetRegions() const = 0;
    // Deletes the marker or region of a sub-object number (with undo).
    virtual void DeleteMarker(int subIndex) = 0;
    virtual void DeleteRegion(int subIndex) = 0;

    // ---- what the exchange reader builds a map with (the map's editing operations) ----
    virtual void SetNumberBasePairs(long) { }
    virtual void SetRingRadius(double) { }
    // The centre label, made on first use; null before.
    virtual void SetLabel(const std::string&) { }
    virtual ZVText* GetLabel() const { return nullptr; }
    // The new part, or null when refused.
    virtual ZVArrow* AddPlasmidRegion(long, long, double) { return nullptr; }
    virtual ZVPlasmidMarker* AddPlasmidMarker(long, double, ZVArrow* /*region or null*/) { return nullptr; }
};

// A marker of a plasmid map: a tag whose value is the marker's position.
class ZVPlasmidMarker : public ZVObjectTag {
public:
    using ZVObjectTag::ZVObjectTag;
    // The marker's value was edited from the given text.
    virtual void OnValueChange(const std::string& startingText) = 0;
};
