/*
 * Fills tagged variants: each setter writes the type tag together with the value member that
 * belongs to it, so a reader has to check the tag, as NPVARIANT_IS_STRING does, before picking a
 * member.
 */
#include "compatNpapi.h"

bool NPVARIANT_IS_STRING(const NPVariant& v) { return v.type == NPVariantType_String; }
void VOID_TO_NPVARIANT(NPVariant& v)
{
    v.type = NPVariantType_Void;
    v.value.objectValue = nullptr;
}
void BOOLEAN_TO_NPVARIANT(bool b, NPVariant& v)
{
    v.type = NPVariantType_Bool;
    v.value.boolValue = b;
}
void INT32_TO_NPVARIANT(std::int32_t i, NPVariant& v)
{
    v.type = NPVariantType_Int32;
    v.value.intValue = i;
}
void DOUBLE_TO_NPVARIANT(double d, NPVariant& v)
{
    v.type = NPVariantType_Double;
    v.value.doubleValue = d;
}
void STRINGN_TO_NPVARIANT(const char* text, std::uint32_t length, NPVariant& v)
{
    v.type = NPVariantType_String;
    v.value.stringValue = {text, length};
}
