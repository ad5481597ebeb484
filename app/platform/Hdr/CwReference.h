// An intrusive reference count: the base of objects that several owners share (clipboard data).
#pragma once

#include <cstdint>

class CwReference {
public:
    // The count starts at 1: the creator's reference.
    CwReference() = default;
    virtual ~CwReference();
    CwReference(const CwReference&) = delete;
    CwReference& operator=(const CwReference&) = delete;

    // The new count.
    std::int32_t AddRef();
    // The new count; at 0 the object's DeleteThis runs and 0 is returned.
    std::int32_t Release();

    // Destroys the object once its count reaches 0.
    virtual void DeleteThis() = 0;
    // Whether the object holds data.
    virtual bool HasData() const = 0;

private:
    std::int32_t m_refCount = 1;
};

// The same for a pointer that may be null; null gives 0.
std::int32_t CwAddRef(CwReference* object);
std::int32_t CwRelease(CwReference* object);
