/*
 * Holds the attribute handling shared by plates and by the items on them, as two separate base
 * classes over ZVXGraphicObject. Each has its own table and the same four methods, which try the
 * table first and fall back to the graphic object. Derived classes pass their tag and id through
 * the constructors. Transparency is the special case: a second member, TransparentGiven, records
 * that it was read, and the writers depend on it.
 */
#include "ZVXPlateBase.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXCurve.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"
#include "ZVXShapeAttributes.h"

// ---- ZVXPlateBase ----

namespace {

// Without a condition a row is always written, so the corners go out even when they lie at the
// origin.
template <class Owner, auto Member, class Codec, class When = zvxwhen::Always>
constexpr ZVXAttributeRow PlateBaseRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Codec, When>(tag);
}

// Written when set and read from a file; reading it, whatever its value, marks it read.
struct TransparentRead {
    // Both members must be true. A plate built in memory with Transparent on but TransparentGiven
    // off writes nothing, so code that wants the flag in the output has to set the two together.
    static bool Present(const ZVXPlateBase& plate, bool value) { return value && plate.TransparentGiven; }
    static void Mark(ZVXPlateBase& plate) { plate.TransparentGiven = true; }
    // Compares the extra state that the row's member does not show: two plates with equal
    // Transparent values still differ if only one of them had it given.
    static bool Same(const ZVXPlateBase& a, const ZVXPlateBase& b) { return a.TransparentGiven == b.TransparentGiven; }
};

using Plate = ZVXPlateBase;
using Item = ZVXPlateItemBase;

// Flags: their presence sets them, whatever bytes they carry.
const ZVXAttributeTable kPlateAttributes({
    PlateBaseRow<Plate, &Plate::TopLeft, zvxcodec::Point2D>(kZVXProp_TopLeft),
    PlateBaseRow<Plate, &Plate::TopRight, zvxcodec::Point2D>(kZVXProp_TopRight),
    PlateBaseRow<Plate, &Plate::BottomRight, zvxcodec::Point2D>(kZVXProp_BottomRight),
    PlateBaseRow<Plate, &Plate::BottomLeft, zvxcodec::Point2D>(kZVXProp_BottomLeft),
    PlateBaseRow<Plate, &Plate::ShowBorders, zvxcodec::Mark, zvxwhen::NotDefault<false>>(kZVXProp_ShowBorders),
    PlateBaseRow<Plate, &Plate::Transparent, zvxcodec::Mark, TransparentRead>(kZVXProp_Transparent),
});

// Width and height are written even at 0, while a curve type of 0 is left out, so its absence and
// 0 mean the same to a reader.
const ZVXAttributeTable kPlateItemAttributes({
    PlateBaseRow<Item, &Item::Width, zvxcodec::Fixed<std::int32_t, 4>>(kZVXProp_PlateItem_Width),
    PlateBaseRow<Item, &Item::Height, zvxcodec::Fixed<std::int32_t, 4>>(kZVXProp_PlateItem_Height),
    PlateBaseRow<Item, &Item::CurveType, zvxcodec::Int16, zvxwhen::NotDefault<0>>(kZVXProp_CurveType),
});

}  // namespace

ZVXPlateBase::ZVXPlateBase(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXPlateBase::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kPlateAttributes);
    return tables;
}

// Reading a transparent attribute through the table also sets TransparentGiven, which is what lets
// it be written again.
void ZVXPlateBase::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kPlateAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

// The corners and flags go ahead of the graphic attributes; the ZVXML writer keeps the same order.
void ZVXPlateBase::WriteAttributesTo(ZVXDataSink& sink) const
{
    kPlateAttributes.Write(*this, sink);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

void ZVXPlateBase::XMLWriteAttributes(XMLDataSink& sink) const
{
    kPlateAttributes.XMLWrite(*this, sink);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

void ZVXPlateBase::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kPlateAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXPlateItemBase ----

ZVXPlateItemBase::ZVXPlateItemBase(std::uint16_t tag, std::int32_t id)
    : ZVXGraphicObject(tag, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXPlateItemBase::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kPlateItemAttributes);
    return tables;
}

void ZVXPlateItemBase::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kPlateItemAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

// Own attributes first, as for the plate itself, so a derived item that calls this gets size,
// curve type and then the graphic attributes.
void ZVXPlateItemBase::WriteAttributesTo(ZVXDataSink& sink) const
{
    kPlateItemAttributes.Write(*this, sink);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

void ZVXPlateItemBase::XMLWriteAttributes(XMLDataSink& sink) const
{
    kPlateItemAttributes.XMLWrite(*this, sink);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

void ZVXPlateItemBase::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kPlateItemAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
