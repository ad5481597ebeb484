/*
 * Gives the object definition its constructor, ZVXML element name and a clone made by copy
 * construction.
 */
#include "ZVXObjectDefinition.h"

ZVXObjectDefinition::ZVXObjectDefinition(std::int32_t id)
    : ZVXObject(kTag, id)
{
}

std::string ZVXObjectDefinition::XMLObjectName() const { return "objectdefinition"; }

std::unique_ptr<ZVXObject> ZVXObjectDefinition::Clone() const { return std::make_unique<ZVXObjectDefinition>(*this); }
