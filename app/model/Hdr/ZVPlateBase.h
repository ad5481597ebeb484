#pragma once
// TLC and gel plates: lanes with ids holding items with ids.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "ZVObject.h"

#include <cstdint>
#include <string>
#include <vector>

class NumericScale;
class ZVPictDesc;

class PlateItemBase {
public:
    virtual ~PlateItemBase() = default;
    virtual std::int32_t GetID() const = 0;
    // A spot's or band's distance from the plate's base line (a fraction of the run).
    virtual void SetDistanceToBase(double distance) = 0;
    // The picture drawn in place of the item's shape, or null.
    virtual ZVPictDesc* GetCustomPict() const = 0;
    // The item takes the picture over (null removes its picture), with undo.
    virtual void SetCustomPict(ZVPictDesc* picture) = 0;
};

// A band of a gel lane, which also has a size.
class GEPBand : public PlateItemBase {
public:
    virtual void SetSize(double size) = 0;
};

class PlateLane {
public:
    virtual ~PlateLane() = default;
    virtual std::int32_t GetID() const = 0;
    virtual const std::vector<PlateItemBase*>& GetItems() const = 0;
};

class ZVObjectTag;
class ZVText;

// A lane of a gel plate, which may carry a label.
class GelLane : public PlateLane {
public:
    // The label text, or null.
    virtual ZVText* GetLabel() const = 0;
};

class ZVPlateBase : public ZVObject {
public:
    using ZVObject::ZVObject;

    // The largest id of the plate's lanes and items.
    virtual std::int32_t MaxID() const = 0;
    virtual const std::vector<PlateLane*>& GetLanes() const = 0;
    // The item a tag of the plate shows, or null.
    virtual PlateItemBase* GetItemForTag(const ZVObjectTag& tag) const = 0;
    // Reads a distance or value from a tag's text; false when it holds none.
    virtual bool IsLegalDistance(const std::string& text, double& value) const = 0;

    // The plate's own, possibly turned frame, which its scale is drawn in: the bounds, the
    // origin and the two direction vectors, points on its margins, and the scale's logical
    // range. The plates' subsystem answers them; until it does they throw NotBuilt.
    virtual Rect GetViewRect() const;
    virtual Point GetViewOrigin() const;
    virtual Point GetViewXAxis() const;
    virtual Point GetViewYAxis() const;
    virtual Point TopMarginLeft() const;
    virtual Point BottomMarginLeft() const;
    virtual Point TopMarginRight() const;
    virtual void GetRange(double& low, double& high) const;
};

class ZVTLCPlate : public ZVPlateBase {
public:
    using ZVPlateBase::ZVPlateBase;
};

class ZVGEPPlate : public ZVPlateBase {
public:
    using ZVPlateBase::ZVPlateBase;

    // The label of the lane that a sub-object number names, or null.
    virtual ZVText* GetLaneLabelFromSubIndex(int subIndex) const = 0;
    // The unit of its scale (1 logarithmic, 2 linear, 3 relative) and the scale's bounds.
    virtual int GetScaleUnit() const = 0;
    virtual double GetLogScaleMinimum() const = 0;
    virtual double GetLogScaleMaximum() const = 0;
    virtual double GetMinimum() const = 0;
    virtual double GetMaximum() const = 0;
    // The scale of a unit, or null (NotBuilt until the plates' subsystem answers it).
    virtual const NumericScale* GetScaleByUnit(int unit) const;
};
