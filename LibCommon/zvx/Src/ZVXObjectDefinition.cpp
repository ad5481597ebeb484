#include "ZVXObjectDefinition.h"

ZVXObjectDefinition::ZVXObjectDefinition(std::int32_t id)
    : ZVXObject(kTag, id)
{
}

std::string ZVXObjectDefinition::XMLObjectName() const { return "objectdefinition"; }

ZVXObject* ZVXObjectDefinition::Clone() const { return new ZVXObjectDefinition(*this); }
