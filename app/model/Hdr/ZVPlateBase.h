#pragma once
// TLC and gel plates: lanes with ids holding items with ids.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "ZVObject.h"

#include <cstdint>
#include <vector>

class PlateItemBase {
public:
    virtual ~PlateItemBase() = default;
    virtual std::int32_t GetID() const = 0;
};

class PlateLane {
public:
    virtual ~PlateLane() = default;
    virtual std::int32_t GetID() const = 0;
    virtual const std::vector<PlateItemBase*>& GetItems() const = 0;
};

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
};
