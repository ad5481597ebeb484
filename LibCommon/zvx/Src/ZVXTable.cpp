/*
 * Gives the table object its tag, its element name and its clone; it has no attributes of its own,
 * so reading and writing in both formats go straight to ZVXGraphicObject.
 */
#include "ZVXTable.h"

ZVXTable::ZVXTable(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Table, id)
{
}

void ZVXTable::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXTable::WriteAttributesTo(ZVXDataSink& sink) const { ZVXGraphicObject::WriteAttributesTo(sink); }

std::string ZVXTable::XMLObjectName() const { return "table"; }

void ZVXTable::XMLWriteAttributes(XMLDataSink& sink) const { ZVXGraphicObject::XMLWriteAttributes(sink); }

// Built as a ZVXTable, so the copy keeps the class's own overrides.
std::unique_ptr<ZVXObject> ZVXTable::Clone() const { return std::make_unique<ZVXTable>(*this); }

std::uint16_t ZVXTable::GetTag() const { return kZVXObj_Table; }

void ZVXTable::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
