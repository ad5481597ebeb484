/*
 * Carries a grid's pane height, row and column counts and extent to and from binary and ZVXML. One
 * attribute table drives both formats in both directions. On reading, the table is asked first and
 * ZVXObject gets the tags it refuses; on writing, ZVXObject's attributes come first and the grid's
 * follow.
 */
#include "ZVXTemplateGrid.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

// Fixes the class and the Always condition, so a row names just its member and codec. An attribute
// that should be left out at some value needs ZVXRow directly.
template <auto Member, class Codec>
constexpr ZVXAttributeRow TemplateGridRow(std::uint16_t tag)
{
    return ZVXRow<ZVXTemplateGrid, Member, Codec, zvxwhen::Always>(tag);
}

using zvxcodec::Fixed;

// Every attribute is written, a new grid's too.
const ZVXAttributeTable kTemplateGridAttributes({
    TemplateGridRow<&ZVXTemplateGrid::PaneHeight, Fixed<std::int32_t, 4>>(kZVXProp_TemplateGrid_PaneHeight),
    TemplateGridRow<&ZVXTemplateGrid::NumRows, Fixed<std::int16_t, 2>>(kZVXProp_TemplateGrid_NumRows),
    TemplateGridRow<&ZVXTemplateGrid::NumColumns, Fixed<std::int16_t, 2>>(kZVXProp_TemplateGrid_NumColumns),
    TemplateGridRow<&ZVXTemplateGrid::Extent, zvxcodec::Point2D>(kZVXProp_TemplateGrid_Extent),
});

}  // namespace

ZVXTemplateGrid::ZVXTemplateGrid(std::int32_t id)
    : ZVXObject(kZVXObj_TemplateGrid, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXTemplateGrid::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kTemplateGridAttributes);
    return tables;
}

void ZVXTemplateGrid::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    // Read reports whether the tag was one of the grid's; without this test the base would be
    // handed attributes already consumed.
    if (!kTemplateGridAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXTemplateGrid::WriteAttributesTo(ZVXDataSink& sink) const
{
    // The base writes first here, the reverse of ZVXTLCPlate, and the ZVXML writer below keeps the
    // same order.
    ZVXObject::WriteAttributesTo(sink);
    kTemplateGridAttributes.Write(*this, sink);
}

std::string ZVXTemplateGrid::XMLObjectName() const { return "templategrid"; }

void ZVXTemplateGrid::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kTemplateGridAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXTemplateGrid::Clone() const { return std::make_unique<ZVXTemplateGrid>(*this); }

std::uint16_t ZVXTemplateGrid::GetTag() const { return kZVXObj_TemplateGrid; }

void ZVXTemplateGrid::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kTemplateGridAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
