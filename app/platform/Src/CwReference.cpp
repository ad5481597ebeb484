/*
 * Counts the owners of an object inside the object itself: the release that brings the count to
 * zero calls DeleteThis.
 */
#include "CwReference.h"

CwReference::~CwReference() = default;

std::int32_t CwReference::AddRef() { return ++m_refCount; }

std::int32_t CwReference::Release()
{
    if (--m_refCount != 0)
        return m_refCount;
    DeleteThis();
    return 0;
}

std::int32_t CwAddRef(CwReference* object) { return object ? object->AddRef() : 0; }

std::int32_t CwRelease(CwReference* object) { return object ? object->Release() : 0; }
