#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"
#include "ZVXText.h"

inline constexpr ZVXDatumID kZVXObj_RLogic = ZVXDatumID(0x8029);
inline constexpr ZVXDatumID kZVXObj_RLogicItem = ZVXDatumID(0x802A);

inline constexpr ZVXDatumID kZVXProp_RLogicGroup = ZVXDatumID(0x1400);
inline constexpr ZVXDatumID kZVXProp_RLogicOccurrence = ZVXDatumID(0x1401);
inline constexpr ZVXDatumID kZVXProp_RLogicRestH = ZVXDatumID(0x1402);
inline constexpr ZVXDatumID kZVXProp_RLogicIfThenGroup = ZVXDatumID(0x1403);

// The table of conditions on the R-groups of a generic structure, shown as a text. Its children
// are the table's rows, in order. It reads and writes exactly what a text does.
class ZVXRLogic : public ZVXText {
public:
    explicit ZVXRLogic(std::int32_t id);
    ZVXRLogic(const ZVXRLogic& other) = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
};

// One row of an R-logic table: the R-group, its occurrence condition, the group its if-then
// condition names and the rest-H condition. Unlike other drawn objects it writes its own
// attributes before those of the graphic base.
class ZVXRLogicItem : public ZVXGraphicObject {
public:
    explicit ZVXRLogicItem(std::int32_t id);
    ZVXRLogicItem(const ZVXRLogicItem& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Plain texts, written also when empty.
    std::string RLogicOccurrence;
    std::string RLogicGroup;
    std::string RLogicIfThenGroup;
    // Written only when set, as a value of no bytes ("yes" in ZVXML).
    bool RLogicRestH = false;
};
