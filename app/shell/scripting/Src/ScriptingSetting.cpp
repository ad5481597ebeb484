// Setting the data of tokens.
#include "ScriptingSetting.h"

#include "ScriptingDescriptors.h"
#include "ScriptingTokens.h"

#include "CommandDispatch.h"
#include "CwDocument.h"
#include "CwPict.h"
#include "DocScale.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "ZVPictDesc.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "compatHandles.h"
#include "compatWindows.h"

#include <memory>

namespace {

// The messages of refused settings.
constexpr OSErr kBadMarginWidth = 635;
// Each refused range has its own number, returned as the status so that the caller can tell which
// limit was broken.
constexpr OSErr kBadBondSpacing = 636;
constexpr OSErr kBadChainAngle = 637;
constexpr OSErr kBadTolerance = 638;
constexpr OSErr kBadBoldWidth = 639;
constexpr OSErr kBadFontSize = 640;
constexpr OSErr kBadHashSpacing = 641;
constexpr OSErr kBadLineWidth = 642;
constexpr OSErr kBadBondLength = 643;
constexpr OSErr kBadMagnification = 644;
constexpr OSErr kBadTemplateIndex = 662;

// Both commands flip the present state and cannot set one, so SetDocument compares the wanted
// state with the current one before sending them.
constexpr CommandNumber kToggleCrosshairs = 80;
constexpr CommandNumber kToggleRulers = 81;

// As when reading, Record must match the token's descriptorType; SetTokenData picks it in its
// switch.
template <class Record>
Record ReadRecord(const AEDesc& token)
{
    Record record;
    return GetAEDescTypedData(record, token);
}

// The value coerced to the property's type.
template <class T>
OSErr ValueAs(const AEDesc& value, DescType type, T& out)
{
    StAEDesc coerced;
    if (OSErr err = AECoerceDesc(&value, type, &coerced))
        return err;
    // The bytes are copied straight into out, so T must be trivially copyable and exactly as long
    // as the coerced data. On either error out keeps its former value.
    if (coerced.data.size() != sizeof(T))
        return errAECoercionFail;
    std::memcpy(&out, coerced.data.data(), sizeof(T));
    return noErr;
}

OSErr SetApplication(OSType property, const AEDesc& value)
{
    auto& preferences = ZvServices::Preferences().Get();
    // Looks the enumerator up in rows and stores the number paired with it. An enumerator without
    // a row gives errAEWrongDataType and leaves the preference alone. The count is passed by hand
    // and must equal the length of the table.
    auto code = [&](const char* key, const std::pair<OSType, int>* rows, int count) -> OSErr {
        OSType enumerator = 0;
        if (OSErr err = ValueAs(value, typeEnumerated, enumerator))
            return err;
        for (int i = 0; i < count; ++i)
            if (rows[i].first == enumerator) {
                preferences.SetPrefInteger(key, rows[i].second);
                return noErr;
            }
        return errAEWrongDataType;
    };
    std::int16_t number = 0;
    switch (property) {
    case FourCC("Tolr"):
        if (OSErr err = ValueAs(value, typeSInt16, number))
            return err;
        // Both ends are allowed: 1 and 20 are stored, 0 and 21 are refused.
        if (number < 1 || number > 20)
            return kBadTolerance;
        preferences.SetPrefInteger("tolerance", number);
        return noErr;
    case FourCC("pArm"):
    case FourCC("pAtr"):
    case FourCC("pSrm"):
        // These switches are read as 16-bit numbers and not as booleans; any value other than zero
        // turns the preference on.
        if (OSErr err = ValueAs(value, typeSInt16, number))
            return err;
        if (property == FourCC("pArm")) {
            preferences.SetPrefBool("autoRxnMap", number != 0);
        } else if (property == FourCC("pAtr")) {
            preferences.SetPrefBool("showAttachRank", number != 0);
        } else {
            // The two preferences are always written together here, while ApplicationData reads
            // back only showRxnMap.
            preferences.SetPrefBool("showRxnMap", number != 0);
            preferences.SetPrefBool("showRxnMapViewOnly", number != 0);
        }
        return noErr;
    case FourCC("pTCl"): {
        // The reverse of kTiffColors in the reading code; the pairs must stay the same in both
        // places.
        static const std::pair<OSType, int> rows[] = {
            {FourCC("Mono"), 1}, {FourCC("RGBi"), 2}, {FourCC("CMY1"), 3}, {FourCC("CMY2"), 4}};
        return code("tiffColor", rows, 4);
    }
    case FourCC("pTCm"): {
        // The reverse of kTiffCompressions, with the same need to match.
        static const std::pair<OSType, int> rows[] = {
            {FourCC("None"), 1}, {FourCC("PkBt"), 2}, {FourCC("Fax3"), 3}, {FourCC("Fax4"), 4}, {FourCC("Dflt"), 5}};
        return code("tiffCompression", rows, 5);
    }
    case FourCC("pTRs"):
        if (OSErr err = ValueAs(value, typeSInt16, number))
            return err;
        preferences.SetPrefInteger("tiffResolution", number);
        return noErr;
    default:
        return errAENotModifiable;
    }
}

OSErr SetWindow(OSType property, compat::Window* window, const AEDesc& value)
{
    if (!window)
        return errAENoSuchObject;
    if (property == pIndex) {
        std::int32_t index = 0;
        if (OSErr err = ValueAs(value, typeSInt32, index))
            return err;
        // Only a move to the front can be asked for: index 1 selects the window, and any other
        // index is declined without changing anything.
        if (index != 1)
            return errAEEventNotHandled;
        compat::SelectWindow(window);
        return noErr;
    }
    return errAENotModifiable;
}

// The flags say which kinds of object a changed setting affects, so that only those are
// invalidated. The window is marked as modified in every case, even with both flags false or no
// objects at all.
void Redraw(Document& document, bool bonds, bool arrows)
{
    if (ZvAllObjects* all = document.AllObjects()) {
        if (bonds)
            all->InvalAllBonds();
        if (arrows)
            all->InvalAllArrows();
    }
    document.ModifiedWindow();
}

OSErr SetDocument(OSType property, Document* document, const AEDesc& value)
{
    if (!document)
        return errAENoSuchObject;
    // Settings are addressed by the same numbers as in DocumentData, so a property must use one
    // number in both functions.
    auto setting = [&](int id, const ZVVariant& v) { document->SetDrawSetting(ZVXDatumID(id), v); };
    auto current = [&](int id) { return document->GetDrawSetting(ZVXDatumID(id)); };
    std::int16_t number = 0;
    std::uint8_t flag = 0;
    // Both readers fill the shared locals number and flag, which hold a usable value only after
    // the reader has returned noErr.
    auto readShort = [&]() { return ValueAs(value, typeSInt16, number); };
    auto readBool = [&]() { return ValueAs(value, typeBoolean, flag); };
    switch (property) {
    case FourCC("BdSp"):
        if (OSErr err = readShort())
            return err;
        if (number < 1 || number > 100)
            return kBadBondSpacing;
        // Percent to fraction, the inverse of the reading side: 18 is stored as 0.18. The divisor
        // must stay a double, since integer division would turn everything under 100 into 0.
        setting(2052, ZVVariant(number / 100.0));
        Redraw(*document, true, false);
        return noErr;
    case FourCC("BldW"):
        if (OSErr err = readShort())
            return err;
        // Bold lines may not be thinner than the current line width, setting 2055. With a line
        // width of 20, a bold width of 20 passes and 19 is refused, so a script that lowers both
        // below the present line width has to set LinW first.
        if (number < current(2055).AsDouble() || number > 1439)
            return kBadBoldWidth;
        setting(2054, ZVVariant(std::int32_t(number)));
        Redraw(*document, true, true);
        return noErr;
    case FourCC("ChAn"):
        if (OSErr err = readShort())
            return err;
        if (number < 1 || number > 179)
            return kBadChainAngle;
        setting(2051, ZVVariant(std::int32_t(number)));
        Redraw(*document, false, false);
        return noErr;
    case FourCC("FixL"):
        if (OSErr err = readShort())
            return err;
        // The lower limit is four times kScreenScale. The accepted length then becomes the upper
        // limit for hash spacing and margin width below.
        if (number < kScreenScale * 4 || number > 14399)
            return kBadBondLength;
        setting(2053, ZVVariant(std::int32_t(number)));
        Redraw(*document, false, false);
        return noErr;
    case FourCC("HshS"):
        if (OSErr err = readShort())
            return err;
        // The spacing must stay strictly below the current bond length, setting 2053: with a
        // length of 600, 599 is accepted and 600 is not. A script that raises both past the old
        // length must set FixL first.
        if (number < 1 || number >= current(2053).AsInt())
            return kBadHashSpacing;
        setting(2057, ZVVariant(std::int32_t(number)));
        Redraw(*document, false, false);
        return noErr;
    case FourCC("LinW"):
        if (OSErr err = readShort())
            return err;
        if (number < 1 || number > 1439)
            return kBadLineWidth;
        setting(2055, ZVVariant(std::int32_t(number)));
        Redraw(*document, true, true);
        return noErr;
    case FourCC("MrWd"):
        if (OSErr err = readShort())
            return err;
        // Has the same upper limit as the hash spacing, but zero is allowed here.
        if (number < 0 || number >= current(2053).AsInt())
            return kBadMarginWidth;
        setting(2056, ZVVariant(std::int32_t(number)));
        Redraw(*document, false, false);
        return noErr;
    case FourCC("FrWd"):
        if (OSErr err = readBool())
            return err;
        setting(2061, ZVVariant(std::int32_t(flag != 0)));
        return noErr;
    case FourCC("lbFS"):
    case FourCC("ttFS"):
        if (OSErr err = readShort())
            return err;
        // Sizes are kept in units of kScreenScale, so the accepted range is 1 to 999 times that
        // constant, both ends included.
        if (number < kScreenScale || number > kScreenScale * 999)
            return kBadFontSize;
        setting(property == FourCC("lbFS") ? 2076 : 2077, ZVVariant(std::int32_t(number)));
        return noErr;
    // The two faces can be read through DocumentData but are refused here before the value is even
    // looked at.
    case FourCC("lbFF"):
    case FourCC("ttFF"):
        return errAENoSuchObject;
    case FourCC("FGCr"):
    case FourCC("pbcl"): {
        RGBColor rgb;
        if (OSErr err = ValueAs(value, typeRGBColor, rgb))
            return err;
        const ZVColor color(rgb);
        if (property == FourCC("FGCr"))
            document->SetForegroundColor(color);
        else
            document->SetBackgroundColor(color);
        document->ModifiedWindow();
        return noErr;
    }
    case FourCC("Magn"):
        if (OSErr err = readShort())
            return err;
        // The range is tested first so that a bad number gets its own error: 1000 returns
        // kBadMagnification, while 100 goes on to errAEEventFailed.
        if (number < 1 || number > 999)
            return kBadMagnification;
        // Zooming lands with the view's zoom commands; the range check is what this layer owns.
        return errAEEventFailed;
    case FourCC("CurT"):
        if (OSErr err = readShort())
            return err;
        // A document that is not a template is refused whatever the number is. For a template with
        // three pages, 0 to 2 choose a page, 3 is accepted but changes nothing, and 4 is refused.
        if (!document->IsTemplate() || number < 0 || number > std::int16_t(document->GetTopLevelPages().size()))
            return kBadTemplateIndex;
        if (number == std::int16_t(document->GetTopLevelPages().size()) || number == document->GetMainPageIndex())
            return noErr;
        document->SetMainPageIndex(number);
        document->ModifiedWindow();
        return noErr;
    case FourCC("XVis"):
        if (OSErr err = readBool())
            return err;
        // The command is sent only when the wanted and current states differ; sending it
        // regardless would hide crosshairs that a script asked to show. The command's result, cut
        // to 16 bits, becomes the status.
        if ((flag != 0) != document->ShowXHair())
            return std::int16_t(HandleCommand(kToggleCrosshairs, document));
        return noErr;
    case FourCC("RVis"):
        if (OSErr err = readBool())
            return err;
        // Works as for the crosshairs: asking for the state the rulers already have sends no
        // command and succeeds.
        if ((flag != 0) != document->ShowRulers())
            return std::int16_t(HandleCommand(kToggleRulers, document));
        return noErr;
    case FourCC("SAVE"):
        if (OSErr err = readBool())
            return err;
        document->SetSaveOnClose(flag != 0);
        return noErr;
    case pName: {
        std::string name;
        if (OSErr err = TextDescToWideString(value, name))
            return err;
        document->SetName(name);
        return noErr;
    }
    case pVisible:
        if (OSErr err = readBool())
            return err;
        CwDocument::SShowDocumentsWindow(document);
        return noErr;
    default:
        return errAENotModifiable;
    }
}

// Replaces the picture of an embedded picture object, keeping its centre and, when it had a
// picture, the scale at which that picture was shown.
OSErr SetPictureData(ZVPictDesc& object, Document* document, const std::string& bytes)
{
    compat::Handle handle = compat::NewHandle(bytes.size());
    if (!handle)
        return memFullErr;
    // An empty picture skips the copy, as there are no bytes to move and the handle has size zero.
    if (!bytes.empty())
        std::memcpy(*handle, bytes.data(), bytes.size());
    CwPict* picture = object.GetPicture();
    const bool hadPicture = picture != nullptr;
    qk::RectTemplate<long> oldFrame{};
    qk::RectTemplate<double> bounds{};
    if (hadPicture) {
        // The old frame and bounds must be taken before SetNative replaces the picture, because
        // the scale worked out below depends on them.
        oldFrame = picture->GetFrame();
        bounds = object.GetBounds();
        picture->SetNative(handle, true, false);
    } else {
        auto fresh = std::make_unique<CwPict>(handle, true, false);
        // The plain pointer is taken before the move, since fresh gives the picture away on the
        // next line and the frame is still needed afterwards.
        picture = fresh.get();
        object.SetPicture(std::move(fresh));
        const auto pane = document ? document->GetDrawingPaneRect() : qk::RectTemplate<long>{};
        // An object without a picture has no centre to keep, so the drawing pane, converted to
        // internal coordinates, supplies one. If the object has no scale, bounds stays zero and
        // the picture is centred on the origin.
        if (const DocScale* scale = object.GetScale())
            bounds = scale->CurToInternRect(pane);
    }
    const double centreX = (bounds.left + bounds.right) / 2, centreY = (bounds.top + bounds.bottom) / 2;
    const auto frame = picture->GetFrame();
    double width = double(frame.right - frame.left), height = double(frame.bottom - frame.top);
    const double oldWidth = double(oldFrame.right - oldFrame.left), oldHeight = double(oldFrame.bottom - oldFrame.top);
    // The new picture takes over the old one's ratio of shown size to frame size, separately for
    // each axis. An old frame 100 wide shown 250 wide gives 2.5, so a new frame 40 wide is shown
    // 100 wide. The zero tests prevent a division by an empty old frame; in that case the new
    // frame's size is used unscaled.
    if (hadPicture && oldWidth != 0 && oldHeight != 0) {
        width *= (bounds.right - bounds.left) / oldWidth;
        height *= (bounds.bottom - bounds.top) / oldHeight;
    } else if (!hadPicture) {
        // A first picture has no earlier ratio, so its frame is multiplied by kScreenScale to give
        // its internal size.
        width *= kScreenScale;
        height *= kScreenScale;
    }
    // The rectangle takes top, left, bottom, right, so the vertical values come first in each
    // pair. Half the size on either side keeps the centre fixed.
    object.SetInternalRect(
        qk::RectTemplate<double>(centreY - height / 2, centreX - width / 2, centreY + height / 2, centreX + width / 2));
    if (Page* page = object.GetPage()) {
        if (object.IsAnythingLassoed())
            page->ModifiedLasso();
        // Comes after SetInternalRect so that the area invalidated is the one the picture now
        // covers. An object that is not on a page has nothing to invalidate.
        page->InvalWindow(object.GetBounds());
    }
    return noErr;
}

}  // namespace

OSErr SetTokenData(const AEDesc& token, const AEDesc& value)
{
    switch (token.descriptorType) {
    case cArrow:
    case cAtom:
    case cBond:
    case cCaption:
    case cCommand:
    case cCurve:
    case cMolecule:
    case cObject:
    case cMenuItem:
    case cMenu:
    case cSelection:
    case cFile:
        return errAENotModifiable;
    case cPicture: {
        const auto record = ReadRecord<ZVObjectTokenRecord>(token);
        // The token's type alone does not prove the object's class, so the cast checks it; a null
        // object or one of another class ends in paramErr.
        auto* picture = dynamic_cast<ZVPictDesc*>(record.object);
        if (!picture)
            return paramErr;
        if (record.property != typePict)
            return errAENotModifiable;
        StAEDesc bytes;
        // The value is coerced before the object is touched, so data that cannot become a picture
        // leaves the old one in place.
        if (OSErr err = AECoerceDesc(&value, typePict, &bytes))
            return err;
        return SetPictureData(*picture, record.document, GetAEDescData(bytes));
    }
    case cApplication:
        return SetApplication(ReadRecord<ApplicationTokenRecord>(token).property, value);
    case cWindow: {
        const auto record = ReadRecord<WindowTokenRecord>(token);
        return SetWindow(record.property, record.window, value);
    }
    case cDocument: {
        const auto record = ReadRecord<DocumentTokenRecord>(token);
        return SetDocument(record.property, record.document, value);
    }
    default:
        return errAENoSuchObject;
    }
}

// The value is dereferenced without a test, so callers must pass a descriptor. A specifier that
// cannot be resolved returns its error before anything is set.
OSErr SetObjectData(const AEDesc* specifier, const AEDesc* value)
{
    StAEDesc token;
    if (OSErr err = MyAEResolve(specifier, 0, &token))
        return err;
    return SetTokenData(token, *value);
}
