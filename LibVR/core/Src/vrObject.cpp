#include "vrObject.h"

vrObject::~vrObject()
{
    // Written through a volatile access so the store is not dropped as dead.
    *static_cast<volatile uint32_t*>(&m_validity) = kDestroyedValue;
}
