#pragma once
// The scripting face of a drawing object: its class and the properties every drawing object
// answers. One handler per request, made by the kind of the object; it never owns or changes it.

#include "compatAppleEvents.h"

#include <memory>

class ZVObject;
class ZVPictDesc;

class AEHandler {
public:
    virtual ~AEHandler() = default;
    DescType AEClass() const { return m_class; }
    virtual OSErr AEGetData(OSType property, AEDesc* out) const { return AEGetDefaultData(property, out); }
    // '****' the object's specifier (by ID in its document by ID), 'ID  ', 'deft' and 'pbst',
    // 'pbnd' (bounds in window pixels) and 'pcls'; 730 for any other property.
    virtual OSErr AEGetDefaultData(OSType property, AEDesc* out) const;

    const ZVObject* Object() const { return m_object; }

    // The handler of a plain object: class 0.
    static std::shared_ptr<AEHandler> SCreate(const ZVObject* object);

protected:
    AEHandler(const ZVObject* object, DescType aeClass)
        : m_object(object)
        , m_class(aeClass)
    {
    }

private:
    const ZVObject* m_object;
    DescType m_class;
};

// Tables, TLC plates and alternative groups answer every property with nothing.
class AEHandlerWithoutData : public AEHandler {
public:
    AEHandlerWithoutData(const ZVObject* object, DescType aeClass)
        : AEHandler(object, aeClass)
    {
    }
    OSErr AEGetData(OSType, AEDesc*) const override { return noErr; }
};

// An embedded picture answers its picture's bytes as 'PICT'.
class ZVPictDescAEHandlerMac : public AEHandler {
public:
    explicit ZVPictDescAEHandlerMac(const ZVPictDesc* picture);
    OSErr AEGetData(OSType property, AEDesc* out) const override;

private:
    const ZVPictDesc* m_picture;
};

namespace OSTypeFactory {
// The handler of the object's kind (never empty; the plain handler for none).
std::shared_ptr<AEHandler> GetAEHandler(const ZVObject* object);
}  // namespace OSTypeFactory

// Specifier builders the handlers and the readers share.
OSErr BuildApplicationDescriptor(AEDesc* out);
// The specifier of a class with no container, the key form and a 'long' key.
OSErr BuildIDDescriptor(DescType desiredClass, DescType keyForm, std::int32_t value, AEDesc* out);
// Four 16-bit values top, left, bottom, right.
OSErr CreateQDRectDesc(long top, long left, long bottom, long right, AEDesc* out);
