// Descriptor utilities, the text and colour coercions, and the entry and exit of every handler.
#include "ScriptingDescriptors.h"

#include "ScriptingTokens.h"

#include "AppGlobals.h"
#include "DocumentWindows.h"
#include "ErrorReporting.h"

#include <cctype>
#include <vector>

// No running process has the signature asked for.
constexpr OSErr kNoProcessWithSignature = -908;

// Tells HandleScriptingEvent whether a failure still has to be shown. GotRequiredParams sets it,
// DisposeHighLevelEvent clears it once the error text is in the reply, and HandleScriptingEvent
// clears it before and after each dispatch.
bool sReportHLError = false;
// Zero means that no transaction is open. While it is nonzero, GotRequiredParams refuses events
// that carry a different id.
std::int32_t gCurTransactionID = 0;

OSErr BuildApplicationDescriptor(AEDesc* out);

// Returns the raw bytes, embedded zeros included. A list or record gives an empty string, which
// looks the same as a descriptor without data.
std::string GetAEDescData(const AEDesc& desc)
{
    if (desc.IsAggregate())
        return {};
    return std::string(desc.data.begin(), desc.data.end());
}

// Chooses between replacing and creating: a descriptor that already has a type or bytes has its
// content replaced, and a blank one is filled for the first time.
OSErr SetAEDescData(DescType type, const void* bytes, Size size, AEDesc* desc)
{
    if (desc->descriptorType != typeNull || !desc->data.empty())
        return AEReplaceDescData(type, bytes, size, desc);
    return AECreateDesc(type, bytes, size, desc);
}

OSErr AECreateStringDesc(const std::string& text, AEDesc* desc)
{
    return AECreateDesc(typeChar, text.data(), Size(text.size()), desc);
}

// A failed conversion also returns noErr and leaves the descriptor as it was. A caller that must
// know whether text was made has to look at the descriptor, not the status.
OSErr AECreateWideStringDesc(const std::string& utf8, AEDesc* desc)
{
    // Empty text skips the conversion and still gets a descriptor of the right type with no bytes.
    if (utf8.empty())
        return AECreateDesc(typeUTF16ExternalRepresentation, nullptr, 0, desc);
    AEDesc text;
    AECreateDesc(typeUTF8Text, utf8.data(), Size(utf8.size()), &text);
    AEDesc wide;
    if (AECoerceDesc(&text, typeUTF16ExternalRepresentation, &wide) != noErr)
        return noErr;  // nothing created
    *desc = std::move(wide);
    return noErr;
}

// The limit counts bytes, not characters: a text of 300 bytes comes back as its first 256, with
// noErr. On failure out keeps its old value.
OSErr TextDescToStr(const AEDesc& desc, std::string& out)
{
    StAEDesc text;
    if (OSErr err = AECoerceDesc(&desc, typeChar, &text))
        return err;
    out = GetAEDescData(text).substr(0, 256);
    return noErr;
}

// The result is UTF-8 in an ordinary string, and unlike TextDescToStr it is not shortened.
OSErr TextDescToWideString(const AEDesc& desc, std::string& out)
{
    StAEDesc text;
    if (OSErr err = AECoerceDesc(&desc, typeUTF8Text, &text))
        return err;
    out = GetAEDescData(text);
    return noErr;
}

// actualSize receives the full size of the coerced data even when it exceeds capacity, so a caller
// can detect a short copy by comparing the two. It may be null.
OSErr MyAECoerceDescPtr(const AEDesc& desc, DescType type, void* buffer, Size capacity, Size* actualSize)
{
    StAEDesc coerced;
    if (OSErr err = AECoerceDesc(&desc, type, &coerced))
        return err;
    const Size size = AEGetDescDataSize(&coerced);
    if (actualSize)
        *actualSize = size;
    return AEGetDescData(&coerced, buffer, capacity);
}

OSErr MyAEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType type, bool optional, AEDesc* out)
{
    AEDesc found;
    const OSErr err = AEGetParamDesc(event, keyword, type, &found);
    // Only absence is forgiven, and it leaves a null descriptor that callers recognise by
    // typeNull. A parameter that is present but cannot be coerced to the type still returns its
    // error.
    if (err == errAEDescNotFound && optional) {
        AEInitializeDesc(out);
        return noErr;
    }
    if (err)
        return err;
    return AEDuplicateDesc(&found, out);
}

OSErr MyAEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc)
{
    return AEPutParamDesc(event, keyword, desc);
}

OSErr MyAEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* bytes, Size size)
{
    return AEPutParamPtr(event, keyword, type, bytes, size);
}

OSErr MyAEPutDesc(AEDescList* list, long index, const AEDesc* desc) { return AEPutDesc(list, index, desc); }

OSErr MyAEResolve(const AEDesc* specifier, short flags, AEDesc* token) { return AEResolve(specifier, flags, token); }

// Works on a copy of the container because CreateObjSpecifier is told to dispose its inputs;
// without the copy the caller's descriptor would be consumed.
OSErr DescriptorToPropertyDescriptor(const AEDesc* container, OSType property, AEDesc* out)
{
    AEDesc from, key;
    AEDuplicateDesc(container, &from);
    AECreateDesc(typeType, &property, 4, &key);
    return CreateObjSpecifier(FourCC("prop"), &from, formPropertyID, &key, true, out);
}

// Positions count from one, so index 2 with class cDocument names the second document in the
// container. The container is copied for the same reason as in DescriptorToPropertyDescriptor.
OSErr DescriptorToIndexedElement(const AEDesc* container, long index, DescType desiredClass, AEDesc* out)
{
    AEDesc from, key;
    AEDuplicateDesc(container, &from);
    const std::int32_t value = std::int32_t(index);
    AECreateDesc(typeSInt32, &value, 4, &key);
    return CreateObjSpecifier(desiredClass, &from, formAbsolutePosition, &key, true, out);
}

Document* StAEDesc::GetDocumentFromData() const { return GetDocumentFromData(*this); }

// The descriptor type decides which record layout is read from the bytes, so each case must pair
// the type with the record it was made from. Other tokens, such as a command, give null, which
// callers must expect.
Document* StAEDesc::GetDocumentFromData(const AEDesc& token)
{
    switch (token.descriptorType) {
    case cMolecule: {
        ZVObjectTokenRecord record;
        return GetAEDescTypedData(record, token).document;
    }
    case cSelection: {
        SelectionTokenRecord record;
        return GetAEDescTypedData(record, token).document;
    }
    case cDocument: {
        DocumentTokenRecord record;
        return GetAEDescTypedData(record, token).document;
    }
    case cWindow: {
        WindowTokenRecord record;
        GetAEDescTypedData(record, token);
        // A window token holds no document, so the document is looked up from the window at the
        // time of the call. A null window gives null.
        return record.window ? WindowToDocument(record.window) : nullptr;
    }
    default:
        return nullptr;
    }
}

// Condenses a reply into one status. A number of -1700 without text returns -1700 whatever the
// default is; a reply with neither number nor text returns defaultStatus.
OSErr CheckErrorReply(const AppleEvent& reply, OSErr defaultStatus)
{
    std::int16_t number = 0;
    if (AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &number, 2, nullptr) != noErr)
        number = 0;
    StAEDesc text;
    // Runs after the number is read, so a non-empty error text overrides the number. If the text
    // maps to 0, the result falls back to defaultStatus.
    if (AEGetParamDesc(&reply, keyErrorString, typeChar, &text) == noErr && !text.data.empty())
        number = AppStringErr(GetAEDescData(text));
    return number != 0 ? number : defaultStatus;
}

// ---- handler checks ----

OSErr GotRequiredParams(const AppleEvent* event)
{
    // Set before the checks, so that an event refused below already counts as one whose error may
    // be reported.
    sReportHLError = true;
    AEDesc missed;
    // The missed-keyword attribute can be read only while some required parameter has not been
    // fetched. Handlers must therefore read all their parameters before calling this function, and
    // here noErr is the failing case.
    if (AEGetAttributeDesc(event, keyMissedKeywordAttr, typeWildCard, &missed) == noErr)
        return errAEEventNotHandled;
    std::int32_t transaction = 0;
    if (AEGetAttributePtr(event, keyTransactionIDAttr, typeSInt32, nullptr, &transaction, 4, nullptr) != noErr)
        transaction = 0;
    // An event without a transaction id reads as 0 and is refused while a transaction is open.
    // With none open, any id passes.
    if (gCurTransactionID != 0 && transaction != gCurTransactionID)
        return errAEInTransaction;
    return noErr;
}

bool IsClientReplyMode(const AppleEvent* event, long mode)
{
    std::int32_t level = 0;
    // A null event or an unreadable attribute matches no mode, so the answer is false even when
    // the caller asks about kAENoReply.
    if (!event || AEGetAttributePtr(event, keyInteractLevelAttr, typeSInt32, nullptr, &level, 4, nullptr) != noErr)
        return false;
    // The low two bits hold the reply mode and the higher bits the interaction level. A level of
    // 0x21 gives 0x21 & 3 = 1, which is kAENoReply.
    return (level & 3) == mode;
}

// Outside a scripting event the answer is yes. Inside one, the event's own interaction level
// decides, and a null event stands for the one being handled.
OSErr InCanInteractEvent(const AppleEvent* event, bool& canInteract)
{
    canInteract = true;
    if (gInHighLevelEvent == 0)
        return noErr;
    AppleEvent current;
    if (!event) {
        if (OSErr err = AEGetTheCurrentEvent(&current))
            return err;
        if (current.descriptorType == typeNull)
            return noErr;
        event = &current;
    }
    std::int32_t level = 0;
    // An unreadable level counts as no permission, and the error is returned as well.
    if (OSErr err = AEGetAttributePtr(event, keyInteractLevelAttr, typeSInt32, nullptr, &level, 4, nullptr)) {
        canInteract = false;
        return err;
    }
    canInteract = (level & kAECanInteract) != 0;
    return noErr;
}

// Common exit of the handlers that takes the status and decides who hears of a failure: the sender
// through the reply, or the user through ReportError. Its result, not the original status, is what
// the handler must return.
OSErr DisposeHighLevelEvent(const AppleEvent* event, AppleEvent* reply, OSErr status)
{
    // Success and cancellation leave at once: they need no message and keep their exact code.
    if (status == noErr || status == 128 || status == userCanceledErr || status == errAEWaitCanceled)
        return status;
    if (IsClientReplyMode(event, kAENoReply) || !reply || reply->descriptorType == typeNull) {
        bool canInteract = false;
        if (InCanInteractEvent(event, canInteract) == noErr && canInteract)
            ReportError(0, status, nullptr);
        // With no reply to fill, the failure ends here. Returning noErr keeps HandleScriptingEvent
        // from reporting it a second time; when interaction is not allowed, nothing is shown.
        return noErr;
    }
    std::string message = ErrToString(status);
    // Turns a full sentence into a clause: "The file is locked." becomes "the file is locked".
    // Only the letters A to Z are lowered, and only one final full stop is removed.
    if (!message.empty() && message.front() >= 'A' && message.front() <= 'Z')
        message.front() = char(message.front() - 'A' + 'a');
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    if (OSErr err = AEPutParamPtr(reply, keyErrorString, typeChar, message.data(), Size(message.size())))
        return err;
    // The text now travels in the reply, so HandleScriptingEvent must not show it as well.
    sReportHLError = false;
    // The program's own codes are positive and become errAEEventFailed: 536 is returned as
    // errAEEventFailed, while -1728 is returned unchanged. The message keeps the detail.
    return status < 0 ? status : errAEEventFailed;
}

// HandleScriptingEvent asks this after dispatch. The flag must still be set, and the listed codes
// stay silent even then.
bool ReportThisHLEventError(OSErr status)
{
    return sReportHLError && status != kNoProcessWithSignature && status != errAEEventNotHandled && status != -609 &&
        status != -608;
}

// ---- coercions ----

WritingCode KeyboardWritingCode() { return WritingCode{0, 0}; }

// Produces red, green and blue as three list items in that order. CoerceListToRGBColor reverses
// it, so the order has to agree in both.
OSErr CoerceRGBColorToList(DescType, const void* data, Size size, DescType, SRefCon, AEDesc* result)
{
    AEInitializeDesc(result);
    if (size != Size(sizeof(RGBColor)))
        return errAECoercionFail;
    RGBColor color;
    std::memcpy(&color, data, sizeof color);
    AEDescList list;
    AECreateList(nullptr, 0, false, &list);
    for (std::uint16_t part : {color.red, color.green, color.blue}) {
        // Keeps the bit pattern, not the value: full intensity 65535 is stored as -1, and the
        // reverse coercion turns -1 back into 65535.
        const std::int16_t value = std::int16_t(part);
        // Index 0 appends to the list.
        if (OSErr err = AEPutPtr(&list, 0, typeSInt16, &value, 2)) {
            AEInitializeDesc(result);
            return err;
        }
    }
    *result = std::move(list);
    return noErr;
}

// Reads the first three items and ignores the rest. Fewer than three, or an item that is no 16-bit
// number, fails and leaves result null.
OSErr CoerceListToRGBColor(const AEDesc* from, DescType, SRefCon, AEDesc* result)
{
    AEInitializeDesc(result);
    std::int16_t parts[3] = {0, 0, 0};
    for (long i = 0; i < 3; ++i)
        if (OSErr err = AEGetNthPtr(from, i + 1, typeSInt16, nullptr, nullptr, &parts[i], 2, nullptr))
            return err;
    const RGBColor color{std::uint16_t(parts[0]), std::uint16_t(parts[1]), std::uint16_t(parts[2])};
    return AECreateDesc(typeRGBColor, &color, sizeof color, result);
}

// Assembles a record of text, optional styles and writing code, and lets the coercion to styled
// text do the packing. A null style leaves that entry out; a null writing code falls back to
// KeyboardWritingCode.
OSErr CreateAEText(const WritingCode* writingCode, Size length, const char* text, const std::string* style, AEDesc* out)
{
    AERecord record;
    AECreateList(nullptr, 0, true, &record);
    if (OSErr err = AEPutKeyPtr(&record, keyAEText, typeChar, text, length))
        return err;
    if (style)
        if (OSErr err = AEPutKeyPtr(&record, keyAEStyles, typeScrapStyles, style->data(), Size(style->size())))
            return err;
    const WritingCode code = writingCode ? *writingCode : KeyboardWritingCode();
    if (OSErr err = AEPutKeyPtr(&record, keyAEScriptTag, typeIntlWritingCode, &code, sizeof code))
        return err;
    return AECoerceDesc(&record, typeStyledTextRecord, out);
}

// Works in two stages: the source is reduced to plain bytes plus an optional writing code, then
// written in the target form. Style information is not carried over, since only text and code pass
// between the stages.
OSErr CoerceTextToText(const AEDesc* from, DescType toType, SRefCon, AEDesc* result)
{
    AEInitializeDesc(result);
    std::string text;
    bool hasCode = false;
    WritingCode code;
    switch (from->descriptorType) {
    case typeChar:
    case typeSMILES:
        text = GetAEDescData(*from);
        break;
    case typeIntlText: {
        const std::string bytes = GetAEDescData(*from);
        // The first four bytes are the writing code. Exactly four bytes are valid and give an
        // empty text.
        if (bytes.size() < 4)
            return errAECoercionFail;
        std::memcpy(&code, bytes.data(), 4);
        hasCode = true;
        text = bytes.substr(4);
        break;
    }
    case typeStyledTextRecord: {
        StAEDesc record;
        if (OSErr err = AECoerceDesc(from, typeAERecord, &record))
            return err;
        StAEDesc scriptTag;
        const OSErr codeErr = AEGetKeyDesc(&record, keyAEScriptTag, typeIntlWritingCode, &scriptTag);
        if (codeErr == noErr) {
            // Checked before the copy, so that exactly four bytes are read into code.
            if (scriptTag.data.size() != 4)
                return errAECorruptData;
            std::memcpy(&code, scriptTag.data.data(), 4);
            hasCode = true;
        } else if (codeErr != errAEDescNotFound) {
            // A missing writing code is acceptable and is replaced later; any other failure ends
            // the coercion.
            return codeErr;
        }
        StAEDesc body;
        if (OSErr err = AEGetKeyDesc(&record, keyAEText, typeChar, &body))
            return err;
        text = GetAEDescData(body);
        break;
    }
    default:
        return errAECoercionFail;
    }
    switch (toType) {
    case typeChar:
    case typeSMILES:
        return AECreateDesc(toType, text.data(), Size(text.size()), result);
    case typeIntlText: {
        // The source's own code is kept when it had one, so text passing between international and
        // styled form does not lose it.
        const WritingCode written = hasCode ? code : KeyboardWritingCode();
        std::string bytes(4, '\0');
        std::memcpy(bytes.data(), &written, 4);
        bytes += text;
        return AECreateDesc(typeIntlText, bytes.data(), Size(bytes.size()), result);
    }
    case typeStyledTextRecord:
        return CreateAEText(hasCode ? &code : nullptr, Size(text.size()), text.data(), nullptr, result);
    default:
        return errAECoercionFail;
    }
}

OSErr CoerceFileRefToText(const AEDesc* from, DescType toType, SRefCon, AEDesc* result)
{
    // Our file reference holds the item's absolute path as UTF-8.
    AEDesc path;
    // The bytes are only labelled as UTF-8 here; the conversion to the requested type is left to
    // the ordinary text coercion.
    AECreateDesc(typeUTF8Text, from->data.data(), Size(from->data.size()), &path);
    return AECoerceDesc(&path, toType, result);
}

// Lets a null descriptor stand for the application itself, so an event with a null direct object
// can still be resolved. The input is not looked at.
OSErr CoerceNullToObjSpec(const AEDesc*, DescType, SRefCon, AEDesc* result)
{
    return BuildApplicationDescriptor(result);
}
