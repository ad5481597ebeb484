// Handlers by kind of drawing object, and the specifiers they build.
#include "AEHandler.h"

#include "ScriptingTokens.h"

#include "CwPict.h"
#include "Document.h"
#include "Page.h"
#include "ZVAltGroup.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVGeometry.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVPictDesc.h"
#include "ZVPlateBase.h"
#include "ZVSpectrum.h"
#include "ZVSpline.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "compatHandles.h"

namespace {

// Adds nothing to the base but a class code chosen by GetAEHandler, so the kinds served by it
// differ in the code that goes into pClass and into their object specifiers.
class KindHandler : public AEHandler {
public:
    KindHandler(const ZVObject* object, DescType aeClass)
        : AEHandler(object, aeClass)
    {
    }
};

// Carries class code 0. It serves a null object and any object that matches none of the casts in
// GetAEHandler.
class PlainHandler : public AEHandler {
public:
    explicit PlainHandler(const ZVObject* object)
        : AEHandler(object, 0)
    {
    }
};

}  // namespace

std::shared_ptr<AEHandler> AEHandler::SCreate(const ZVObject* object) { return std::make_shared<PlainHandler>(object); }

// Answers the properties that need no knowledge of the concrete kind. kPropertyNotAnswered is kept
// apart from real errors, so a caller can tell an unknown property from a failed one.
OSErr AEHandler::AEGetDefaultData(OSType property, AEDesc* out) const
{
    switch (property) {
    case kSelfProperty: {
        // Without an object or its document there is nothing to name.
        if (!m_object || !m_object->GetPage() || !m_object->GetPage()->GetDocument())
            return errAENoSuchObject;
        // The specifier is nested: the document is named by its GetRefCon value, and the object by
        // its id inside that document. Object 12 in document 3 reads as id 12 of class AEClass()
        // of document id 3.
        AEDesc container, key;
        if (OSErr err =
                BuildIDDescriptor(cDocument, formUniqueID, m_object->GetPage()->GetDocument()->GetRefCon(), &container))
            return err;
        const std::int32_t id = m_object->GetID();
        AECreateDesc(typeSInt32, &id, 4, &key);
        // The false leaves container and key owned by this code, so both are disposed below
        // whether or not the call succeeds. BuildIDDescriptor passes true and therefore disposes
        // nothing itself.
        OSErr err = CreateObjSpecifier(AEClass(), &container, formUniqueID, &key, false, out);
        AEDisposeDesc(&container);
        AEDisposeDesc(&key);
        return err;
    }
    case pID: {
        if (!m_object)
            return errAENoSuchObject;
        const std::int32_t id = m_object->GetID();
        return AECreateDesc(typeSInt32, &id, 4, out);
    }
    // Both answers are constant and need no object, so even a handler made for null gives them.
    case pDefaultType:
    case pBestType: {
        const DescType type = typeObjectSpecifier;
        return AECreateDesc(typeType, &type, 4, out);
    }
    case pBounds: {
        if (!m_object)
            return errAENoSuchObject;
        const auto bounds = m_object->GetCurBounds();
        return CreateQDRectDesc(bounds.top, bounds.left, bounds.bottom, bounds.right, out);
    }
    case pClass: {
        const DescType type = AEClass();
        return AECreateDesc(typeType, &type, 4, out);
    }
    default:
        return kPropertyNotAnswered;
    }
}

// Keeps the pointer in its concrete type as well, because AEGetData needs the picture interface.
// The picture must not be null: AEGetData uses it without a test.
ZVPictDescAEHandlerMac::ZVPictDescAEHandlerMac(const ZVPictDesc* picture)
    : AEHandler(picture, cPicture)
    , m_picture(picture)
{
}

OSErr ZVPictDescAEHandlerMac::AEGetData(OSType property, AEDesc* out) const
{
    if (property != typePict)
        return AEGetDefaultData(property, out);
    // A picture object without picture data answers an empty picture.
    const CwPict* picture = m_picture->GetPicture();
    // The native handle stays with the picture; nothing here frees it. A handle points to a
    // pointer, so both levels are tested before the bytes are read.
    compat::Handle native = picture ? picture->GetNative() : nullptr;
    if (!native || !*native)
        return AECreateDesc(typePict, nullptr, 0, out);
    return AECreateDesc(typePict, *native, Size(compat::GetHandleSize(native)), out);
}

namespace OSTypeFactory {

// Tries the concrete types from top to bottom and takes the first cast that succeeds. A new type
// that derives from one already listed must be tested before its base, or the base's handler is
// returned.
std::shared_ptr<AEHandler> GetAEHandler(const ZVObject* object)
{
    if (!object)
        return AEHandler::SCreate(nullptr);
    auto kind = [object](DescType aeClass) -> std::shared_ptr<AEHandler> {
        return std::make_shared<KindHandler>(object, aeClass);
    };
    // The order matters: an alternative group is a kind of text.
    if (dynamic_cast<const ZVArrow*>(object))
        return kind(cArrow);
    if (dynamic_cast<const ZVTable*>(object))
        return std::make_shared<AEHandlerWithoutData>(object, cTable);
    if (dynamic_cast<const ZVAtom*>(object))
        return kind(cAtom);
    if (dynamic_cast<const ZVBond*>(object))
        return kind(cBond);
    // These three share the arrow's class code, so a script cannot tell them from arrows by
    // pClass.
    if (dynamic_cast<const ZVBracket*>(object) || dynamic_cast<const ZVGraphic*>(object) ||
        dynamic_cast<const ZVSymbol*>(object))
        return kind(cArrow);
    if (dynamic_cast<const ZVSpline*>(object))
        return kind(cCurve);
    if (dynamic_cast<const ZVTLCPlate*>(object))
        return std::make_shared<AEHandlerWithoutData>(object, cTLCPlate);
    if (dynamic_cast<const ZVAltGroup*>(object))
        return std::make_shared<AEHandlerWithoutData>(object, cAltGroup);
    if (dynamic_cast<const ZVText*>(object))
        return kind(cCaption);
    if (const auto* picture = dynamic_cast<const ZVPictDesc*>(object))
        return std::make_shared<ZVPictDescAEHandlerMac>(picture);
    if (dynamic_cast<const ZVSpectrum*>(object))
        return kind(cSpectrum);
    if (dynamic_cast<const ZVGroup*>(object))
        return kind(cGroup);
    if (dynamic_cast<const ZVFragment*>(object))
        return kind(cFragment);
    if (dynamic_cast<const ZVConstraint*>(object))
        return kind(cConstraint);
    if (dynamic_cast<const ZVGeometry*>(object))
        return kind(cGeometry);
    return AEHandler::SCreate(object);
}

}  // namespace OSTypeFactory

OSErr BuildApplicationDescriptor(AEDesc* out)
{
    AEDesc container, key;
    AEInitializeDesc(&container);
    CreateOffsetDescriptor(1, &key);
    return CreateObjSpecifier(cApplication, &container, formAbsolutePosition, &key, true, out);
}

// The null container roots the specifier at the application: cDocument, formUniqueID and 7 give
// document id 7. On failure out is reset to a null descriptor, so callers can also test its type.
OSErr BuildIDDescriptor(DescType desiredClass, DescType keyForm, std::int32_t value, AEDesc* out)
{
    AEDesc container, key;
    AEInitializeDesc(&container);
    AECreateDesc(typeSInt32, &value, 4, &key);
    const OSErr err = CreateObjSpecifier(desiredClass, &container, keyForm, &key, true, out);
    if (err)
        AEInitializeDesc(out);
    return err;
}

// Stores eight bytes in the order top, left, bottom, right, which differs from the usual x before
// y. Each value must lie within -32768 to 32767 to survive the narrowing to 16 bits.
OSErr CreateQDRectDesc(long top, long left, long bottom, long right, AEDesc* out)
{
    const std::int16_t rect[4] = {std::int16_t(top), std::int16_t(left), std::int16_t(bottom), std::int16_t(right)};
    return AECreateDesc(typeQDRectangle, rect, sizeof rect, out);
}
