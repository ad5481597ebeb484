// Reading the data of tokens: the application's, a document's, its selection's, a window's, a
// command's and every drawing object's properties.
#include "ScriptingReading.h"

#include "AEHandler.h"
#include "ScriptingDescriptors.h"
#include "ScriptingObjectModel.h"
#include "ScriptingTokens.h"

#include "AppGlobals.h"
#include "CommandStash.h"
#include "CwDocument.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "compatWindows.h"

#include <cmath>
#include <vector>

namespace {

// Record has to be the struct the token was built with; callers in TokenDescToData choose it from
// the token's descriptorType before calling.
template <class Record>
Record ReadReadingRecord(const AEDesc& token)
{
    Record record;
    return GetAEDescTypedData(record, token);
}

// The cast keeps the low 16 bits only, so callers pass values between -32768 and 32767; 40000
// would come out as -25536.
OSErr Short(std::int32_t value, AEDesc* out)
{
    const std::int16_t v = std::int16_t(value);
    return AECreateDesc(typeSInt16, &v, 2, out);
}
OSErr Long(std::int32_t value, AEDesc* out) { return AECreateDesc(typeSInt32, &value, 4, out); }
// The flag is widened to an explicit byte because the descriptor is given a length of 1, and C++
// does not promise that bool has that size.
OSErr Bool(bool value, AEDesc* out)
{
    const std::uint8_t v = value ? 1 : 0;
    return AECreateDesc(typeBoolean, &v, 1, out);
}
OSErr Code(DescType type, OSType code, AEDesc* out) { return AECreateDesc(type, &code, 4, out); }
// Brace initialisation follows the field order of RGBColor and rejects narrowing at compile time,
// so the ZVColor components must fit the fields as they are.
OSErr Color(const ZVColor& color, AEDesc* out)
{
    const RGBColor rgb{color.red, color.green, color.blue};
    return AECreateDesc(typeRGBColor, &rgb, sizeof rgb, out);
}

// Answers the properties every class shares: default, best type and class.
bool CommonProperty(OSType property, DescType tokenClass, DescType defaultType, OSErr& status, AEDesc* out)
{
    // The callers ask here before they test their document or window pointer, so class and default
    // type are answered even for a token with a null pointer. A true result means only that the
    // property was recognised; whether the descriptor could be made is in status.
    if (property == pDefaultType || property == pBestType) {
        status = Code(typeType, defaultType, out);
        return true;
    }
    if (property == pClass) {
        status = Code(typeType, tokenClass, out);
        return true;
    }
    return false;
}

// Pairs a stored preference number with its scripting enumerator. SetApplication holds the same
// pairs in the opposite direction, so a row added or changed here needs the same change there, or
// a value that was set reads back as something else.
struct EnumRow {
    int value;
    OSType code;
};
constexpr EnumRow kTiffColors[] = {{1, FourCC("Mono")}, {2, FourCC("RGBi")}, {3, FourCC("CMY1")}, {4, FourCC("CMY2")}};
constexpr EnumRow kTiffCompressions[] = {
    {1, FourCC("None")}, {2, FourCC("PkBt")}, {3, FourCC("Fax3")}, {4, FourCC("Fax4")}, {5, FourCC("Dflt")}};

// N is deduced from the table, so adding a row needs no separate count.
template <std::size_t N>
OSType CodeForValue(const EnumRow (&rows)[N], int value)
{
    for (const auto& row : rows)
        if (row.value == value)
            return row.code;
    // No row matched. The caller still wraps this 0 in an enumerated descriptor and reports
    // success, as with a stored tiffColor of 5, for which kTiffColors has no row.
    return 0;
}

// Reads through the same preference keys that SetApplication writes, so the two functions must
// agree on key and type.
OSErr ApplicationData(OSType property, AEDesc* out)
{
    OSErr status = noErr;
    if (CommonProperty(property, cApplication, typeObjectSpecifier, status, out))
        return status;
    auto& preferences = ZvServices::Preferences().Get();
    switch (property) {
    case kSelfProperty:
        return BuildApplicationDescriptor(out);
    case FourCC("Tolr"):
        return Short(preferences.GetPrefInteger("tolerance"), out);
    case FourCC("pArm"):
        return Bool(preferences.GetPrefBool("autoRxnMap"), out);
    case FourCC("pAtr"):
        return Bool(preferences.GetPrefBool("showAttachRank"), out);
    case FourCC("pSrm"):
        return Bool(preferences.GetPrefBool("showRxnMap"), out);
    case FourCC("pTCl"):
        return Code(typeEnumerated, CodeForValue(kTiffColors, preferences.GetPrefInteger("tiffColor")), out);
    case FourCC("pTCm"):
        return Code(typeEnumerated, CodeForValue(kTiffCompressions, preferences.GetPrefInteger("tiffCompression")),
                    out);
    case FourCC("pTRs"):
        return Short(preferences.GetPrefInteger("tiffResolution"), out);
    case FourCC("pisf"):
        // Being frontmost is derived as the opposite of the suspended flag.
        return Bool(!gSuspended, out);
    case pName:
        return AECreateStringDesc("Tolvarine", out);
    // These succeed without touching out, so the caller's descriptor stays as it was constructed.
    case FourCC("pcli"):
    case FourCC("pins"):
        return noErr;
    default:
        return kPropertyNotAnswered;
    }
}

// Reads a drawing setting as an integer. Settings that hold fractions, such as 2052, are read with
// AsDouble instead, since an integer read would lose the fraction.
std::int32_t Setting(const Document& document, int id) { return document.GetDrawSetting(ZVXDatumID(id)).AsInt(); }

OSErr DocumentData(OSType property, Document* document, AEDesc* out)
{
    OSErr status = noErr;
    if (CommonProperty(property, cDocument, typeObjectSpecifier, status, out))
        return status;
    // Everything below dereferences the document, so this test has to stay ahead of the switch.
    if (!document)
        return errAENoSuchObject;
    switch (property) {
    case kSelfProperty:
        return BuildIDDescriptor(cDocument, formUniqueID, document->GetRefCon(), out);
    case pID:
        return Long(document->GetRefCon(), out);
    case FourCC("BdSp"):
        // The spacing is stored as a fraction and scripted as a percentage. Rounding matters: 29
        // is stored as 0.29, and 0.29 * 100 gives slightly less than 29 in floating point, which
        // truncation would turn into 28.
        return Short(std::int32_t(std::lround(document->GetDrawSetting(ZVXDatumID(2052)).AsDouble() * 100)), out);
    case FourCC("BldW"):
        return Short(Setting(*document, 2054), out);
    case FourCC("ChAn"):
        return Short(Setting(*document, 2051), out);
    case FourCC("FixL"):
        return Short(Setting(*document, 2053), out);
    case FourCC("HshS"):
        return Short(Setting(*document, 2057), out);
    case FourCC("LinW"):
        return Short(Setting(*document, 2055), out);
    case FourCC("MrWd"):
        return Short(Setting(*document, 2056), out);
    case FourCC("FrWd"):
        return Bool(Setting(*document, 2061) != 0, out);
    case FourCC("lbFS"):
        return Short(Setting(*document, 2076), out);
    case FourCC("ttFS"):
        return Short(Setting(*document, 2077), out);
    case FourCC("lbFF"):
        // Only the low byte is passed on, because AECreateTextStyleDesc takes its style bits in
        // eight bits.
        return AECreateTextStyleDesc(std::uint8_t(Setting(*document, 2078) & 0xFF), out);
    case FourCC("ttFF"):
        return AECreateTextStyleDesc(std::uint8_t(Setting(*document, 2079) & 0xFF), out);
    case FourCC("FGCr"):
        return Color(document->GetForegroundColor(), out);
    case FourCC("pbcl"):
        return Color(document->GetBackgroundColor(), out);
    // Magnification is the screen scale over the page's scale, in percent with the fraction
    // dropped. A page scale of twice kScreenScale gives 50 and three times gives 33. Without a
    // page or a scale, kScreenScale itself is used and the answer is 100; a scale of zero or less
    // answers 0 rather than dividing.
    case FourCC("Magn"): {
        Page* page = document->GetMainPage();
        const double scale = page && page->GetScale() ? page->GetScale()->scale : kScreenScale;
        return Short(scale > 0 ? std::int32_t(std::trunc(kScreenScale * 100 / scale)) : 0, out);
    }
    case FourCC("CurT"):
        return Short(document->GetMainPageIndex(), out);
    case FourCC("NumT"):
        return Short(std::int32_t(document->GetTopLevelPages().size()), out);
    case FourCC("XVis"):
        return Bool(document->ShowXHair(), out);
    case FourCC("RVis"):
        return Bool(document->ShowRulers(), out);
    case FourCC("SAVE"):
        return Bool(document->GetSaveOnClose(), out);
    case FourCC("imod"):
        return Bool(document->IsModified(), out);
    case FourCC("tplD"):
        return Bool(document->IsTemplate(), out);
    case pName:
        return AECreateWideStringDesc(CwDocument::SGetUserVisibleTitle(document), out);
    default:
        return kPropertyNotAnswered;
    }
}

// The requested type is handed down here, unlike in the other readers, because GetUserSelection
// decides by it what to produce.
OSErr SelectionData(OSType property, Document* document, DescType requestedType, AEDesc* out)
{
    OSErr status = noErr;
    if (CommonProperty(property, cSelection, typeStructure, status, out))
        return status;
    switch (property) {
    case kSelfProperty:
    case typeStructure:
    case FourCC("pcnt"):
        return GetUserSelection(document, requestedType, out);
    case typePict:
        // With no particular type requested, the property itself settles the format and a picture
        // is asked for.
        return GetUserSelection(document, requestedType == typeWildCard ? typePict : requestedType, out);
    case FourCC("Text"): {
        if (!document || !document->LassoedOnly())
            return errAENoUserSelection;
        // The first caption with any text wins and later ones are not looked at. If every caption
        // is empty, the result is the same error as for no selection.
        for (ZVText* caption : document->LassoedOnly()->RefreshCachedTitles())
            if (!caption->GetText().empty())
                return CreateAEText(nullptr, Size(caption->GetText().size()), caption->GetText().data(), nullptr, out);
        return errAENoUserSelection;
    }
    default:
        return kPropertyNotAnswered;
    }
}

// Counts from 1 in the order NextAEWindow yields. A window that is not met gets the number after
// the last one, so with three windows listed the result is 4. The limit of 100000 ends the walk
// even if the chain never does.
long WindowIndex(compat::Window* window)
{
    long index = 1;
    for (compat::Window* w = NextAEWindow(nullptr); w && index < 100000; w = NextAEWindow(w), ++index)
        if (w == window)
            return index;
    return index;
}

OSErr WindowData(OSType property, compat::Window* window, AEDesc* out)
{
    OSErr status = noErr;
    if (CommonProperty(property, cWindow, typeObjectSpecifier, status, out))
        return status;
    if (!window)
        return errAENoSuchObject;
    switch (property) {
    case kSelfProperty:
        // Our window references do not fit 32 bits; the window is named by its index instead.
        return BuildIDDescriptor(cWindow, formAbsolutePosition, std::int32_t(WindowIndex(window)), out);
    case pName:
        return AECreateWideStringDesc(window->Title(), out);
    case pIndex:
        return Long(std::int32_t(WindowIndex(window)), out);
    case pBounds: {
        // The content region leaves out the window's frame. CreateQDRectDesc takes top before left
        // and bottom before right, so the arguments must keep this order.
        const auto bounds = window->Bounds(compat::WindowRegion::Content);
        return CreateQDRectDesc(bounds.top, bounds.left, bounds.bottom, bounds.right, out);
    }
    case pVisible:
        return Bool(window->IsVisible(), out);
    case FourCC("hclb"):
    case FourCC("ptit"):
        return Bool(true, out);
    // The two properties are exact opposites: the greeting window answers true to the first and
    // false to the second, and other windows the reverse.
    case FourCC("isfl"):
    case FourCC("iszm"): {
        const bool greeting = IsGreetingWindow(window);
        return Bool(property == FourCC("isfl") ? greeting : !greeting, out);
    }
    default:
        return kPropertyNotAnswered;
    }
}

OSErr CommandData(OSType property, std::uint32_t command, AEDesc* out)
{
    OSErr status = noErr;
    if (CommonProperty(property, cCommand, typeObjectSpecifier, status, out))
        return status;
    switch (property) {
    case kSelfProperty:
        // A command stands for itself as its plain 32-bit number, not as an object specifier like
        // the application, documents and windows.
        return AECreateDesc(typeUInt32, &command, 4, out);
    case pName:
        return AECreateWideStringDesc(GetNameForCommand(CommandNumber(command)), out);
    default:
        return kPropertyNotAnswered;
    }
}

// Types listed here have their tokens read as ZVObjectTokenRecord by ZVObjectTokenToData, so a
// class belongs in the list only if its tokens carry that record.
bool IsObjectClass(DescType type)
{
    switch (type) {
    case cAltGroup:
    case cArrow:
    case cAtom:
    case cBond:
    case cPicture:
    case cCaption:
    case cConstraint:
    case cCurve:
    case cFragment:
    case cGeometry:
    case cGroup:
    case cMolecule:
    case cObject:
    case cSequence:
    case cSpectrum:
    case cTable:
    case cTLCPlate:
    case cCrossReference:
        return true;
    default:
        return false;
    }
}

}  // namespace

OSErr ZVObjectTokenToData(const AEDesc& token, AEDesc* out)
{
    const auto record = ReadReadingRecord<ZVObjectTokenRecord>(token);
    ZVObject* object = record.object;
    // A molecule token is answered by whatever MoleculeAtom returns for its object. The swap must
    // come before the handler lookup, since the handler is chosen from the object and not from the
    // token type.
    if (token.descriptorType == cMolecule)
        object = MoleculeAtom(object);
    const auto handler = OSTypeFactory::GetAEHandler(object);
    if (!handler)
        return paramErr;
    return handler->AEGetData(record.property, out);
}

OSErr TokenDescToData(const AEDesc& token, DescType requestedType, AEDesc* out)
{
    // Clearing out first means that the error returns below leave an empty descriptor behind, not
    // whatever the caller had there.
    AEInitializeDesc(out);
    StAEDesc result;
    OSErr status = noErr;
    const DescType type = token.descriptorType;
    if (IsObjectClass(type)) {
        status = ZVObjectTokenToData(token, &result);
    } else if (type == cApplication) {
        status = ApplicationData(ReadReadingRecord<ApplicationTokenRecord>(token).property, &result);
    } else if (type == cDocument) {
        const auto record = ReadReadingRecord<DocumentTokenRecord>(token);
        status = DocumentData(record.property, record.document, &result);
    } else if (type == cSelection) {
        const auto record = ReadReadingRecord<SelectionTokenRecord>(token);
        status = SelectionData(record.property, record.document, requestedType, &result);
    } else if (type == cWindow) {
        const auto record = ReadReadingRecord<WindowTokenRecord>(token);
        status = WindowData(record.property, record.window, &result);
    } else if (type == cCommand) {
        const auto record = ReadReadingRecord<CommandTokenRecord>(token);
        status = CommandData(record.property, record.command, &result);
    } else if (type == cMenu || type == cMenuItem || type == cFile) {
        status = kPropertyNotAnswered;
    } else if (token.IsList()) {
        // The tokens of every element: a list of their data.
        AEDescList list;
        AECreateList(nullptr, 0, false, &list);
        // Each element goes through this same function and so arrives already coerced to the
        // requested type. One failing element fails the whole request; out is still empty then,
        // because the list is moved into it only after the loop.
        for (const auto& item : token.items) {
            StAEDesc one;
            if (OSErr err = TokenDescToData(item.desc, requestedType, &one))
                return err;
            // Index 0 appends, which keeps the data in the order of the tokens.
            AEPutDesc(&list, 0, &one);
        }
        *out = std::move(list);
        return noErr;
    } else {
        // A descriptor that is neither a known token nor a list is taken to be data already and is
        // only coerced.
        return AECoerceDesc(&token, requestedType, out);
    }
    // A wildcard request keeps the type the reader chose, so the coercion below becomes one to the
    // same type. A failed status skips the coercion and is returned unchanged.
    const DescType finalType = requestedType == typeWildCard ? result.descriptorType : requestedType;
    if (status == noErr)
        status = AECoerceDesc(&result, finalType, out);
    return status;
}

OSErr GetObjectData(const AEDesc* specifier, DescType requestedType, AEDesc* out)
{
    StAEDesc token;
    if (OSErr err = MyAEResolve(specifier, 0, &token))
        return err;
    return TokenDescToData(token, requestedType, out);
}

OSErr GetUserSelection(Document* document, DescType requestedType, AEDesc* out)
{
    if (!document || !document->LassoedOnly())
        return errAENoUserSelection;
    ZvLassoedOnly* lassoed = document->LassoedOnly();
    if (lassoed->GetNumItemsLassoed() == 0)
        return errAENoUserSelection;
    std::string text;
    bool hasText = false;
    // A single label is tried before a single title, so the label's text is taken if both calls
    // would answer. An atom without a label falls through to the title.
    if (ZVAtom* atom = lassoed->OneLabel(); atom && atom->GetLabel()) {
        text = atom->GetLabel()->GetText();
        hasText = true;
    } else if (ZVText* caption = lassoed->OneTitle()) {
        text = caption->GetText();
        hasText = true;
    }
    if (hasText) {
        if (requestedType == typeChar)
            return AECreateStringDesc(text, out);
        return noErr;
    }
    // The structure text of the lassoed objects is not written here.
    return errAECantSupplyType;
}

// Each style lands in exactly one of two lists, on or off. A face of 33 (1 + 32) puts bold and
// sbsc in the on list and the other six in the off list.
OSErr AECreateTextStyleDesc(std::uint8_t face, AEDesc* out)
{
    AEDescList on, off;
    AECreateList(nullptr, 0, false, &on);
    AECreateList(nullptr, 0, false, &off);
    // These two bits together form a third style and not a pair: a face of 96 switches on ForS
    // alone, while sbsc and spsc both go to the off list.
    const bool sub = face & 32, super = face & 64;
    const struct {
        OSType style;
        bool set;
    } styles[] = {
        {FourCC("bold"), (face & 1) != 0},  {FourCC("ital"), (face & 2) != 0}, {FourCC("outl"), (face & 8) != 0},
        {FourCC("shad"), (face & 16) != 0}, {FourCC("undl"), (face & 4) != 0}, {FourCC("spsc"), super && !sub},
        {FourCC("sbsc"), sub && !super},    {FourCC("ForS"), sub && super},
    };
    for (const auto& s : styles)
        if (OSErr err = AEPutPtr(s.set ? &on : &off, 0, typeEnumerated, &s.style, 4))
            return err;
    // The two lists become a record under the keys onst and ofst, and the record is then coerced
    // to the text style type. The true argument is what makes it a record, which the keyed puts
    // need.
    AERecord record;
    AECreateList(nullptr, 0, true, &record);
    AEPutKeyDesc(&record, FourCC("onst"), &on);
    AEPutKeyDesc(&record, FourCC("ofst"), &off);
    return AECoerceDesc(&record, FourCC("tsty"), out);
}
