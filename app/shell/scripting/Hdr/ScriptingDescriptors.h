#pragma once
// The small vocabulary every scripting handler is written in: descriptor data, parameters, the
// text and colour coercions, the entry check and the exit of every handler.

#include "compatAppleEvents.h"

#include "ZVColor.h"

#include <cstdint>
#include <cstring>
#include <string>

class Document;

// Script code then language code (the 'intl' type).
struct WritingCode {
    std::int16_t theScriptCode = 0;
    std::int16_t theLangCode = 0;
};

inline constexpr DescType typeSMILES = FourCC("Smls");
inline constexpr DescType typeStyledTextRecord = FourCC("tTXT");
inline constexpr DescType typeScrapStyles = FourCC("styl");
inline constexpr AEKeyword keyAEText = FourCC("ktxt");
inline constexpr AEKeyword keyAEStyles = FourCC("ksty");
inline constexpr AEKeyword keyAEScriptTag = FourCC("psct");

// Whether the status the current event ends with is still to be reported to the user.
extern bool sReportHLError;
// The open transaction's id, 0 when none.
extern std::int32_t gCurTransactionID;

// ---- data and parameters ----

std::string GetAEDescData(const AEDesc& desc);
OSErr SetAEDescData(DescType type, const void* bytes, Size size, AEDesc* desc);
// The first sizeof(T) bytes of the data; a value-initialised T when the data is shorter, so that
// a descriptor of the wrong kind never reads past its bytes.
template <class T>
T GetAEDescTypedData(T& out, const AEDesc& desc)
{
    out = T{};
    if (!desc.IsAggregate() && desc.data.size() >= sizeof(T))
        std::memcpy(&out, desc.data.data(), sizeof(T));
    return out;
}
OSErr AECreateStringDesc(const std::string& text, AEDesc* desc);
// UTF-16 big-endian without a byte-order mark; an empty text gives a 'ut16' with no bytes;
// malformed UTF-8 creates nothing and answers 0.
OSErr AECreateWideStringDesc(const std::string& utf8, AEDesc* desc);
// At most the first 256 bytes of the text.
OSErr TextDescToStr(const AEDesc& desc, std::string& out);
// The text as UTF-8 (through 'utf8').
OSErr TextDescToWideString(const AEDesc& desc, std::string& out);
OSErr MyAECoerceDescPtr(const AEDesc& desc, DescType type, void* buffer, Size capacity, Size* actualSize);
// A missing optional parameter answers 0 with a null descriptor.
OSErr MyAEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType type, bool optional, AEDesc* out);
OSErr MyAEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr MyAEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* bytes, Size size);
OSErr MyAEPutDesc(AEDescList* list, long index, const AEDesc* desc);
OSErr MyAEResolve(const AEDesc* specifier, short flags, AEDesc* token);
// Specifiers of a property of, and of an indexed element in, a container.
OSErr DescriptorToPropertyDescriptor(const AEDesc* container, OSType property, AEDesc* out);
OSErr DescriptorToIndexedElement(const AEDesc* container, long index, DescType desiredClass, AEDesc* out);
// The reply's error: the number ('errn'), with its text ('errs') kept for the next alert (941).
OSErr CheckErrorReply(const AppleEvent& reply, OSErr defaultStatus);

// A descriptor that disposes of itself.
class StAEDesc : public AEDesc {
public:
    StAEDesc() = default;
    explicit StAEDesc(const AEDesc& desc)
        : AEDesc(desc)
    {
    }
    ~StAEDesc() { AEDisposeDesc(this); }
    StAEDesc(const StAEDesc&) = delete;
    StAEDesc& operator=(const StAEDesc&) = delete;
    // The document a token names: a drawing object's, a selection's, a document's own, or the
    // document of a window; none for any other token.
    Document* GetDocumentFromData() const;
    static Document* GetDocumentFromData(const AEDesc& token);
};

// ---- handler checks ----

// -1708 when the event carries a parameter the handler did not read; -10011 when a transaction is
// open and the event is not part of it.
OSErr GotRequiredParams(const AppleEvent* event);
// The exit of every handler: puts the failure's text into the reply, or shows it when the client
// waits for no reply and the event may interact.
OSErr DisposeHighLevelEvent(const AppleEvent* event, AppleEvent* reply, OSErr status);
bool ReportThisHLEventError(OSErr status);
OSErr InCanInteractEvent(const AppleEvent* event, bool& canInteract);
bool IsClientReplyMode(const AppleEvent* event, long mode);

// ---- coercion handlers ----

OSErr CoerceRGBColorToList(DescType typeCode, const void* data, Size size, DescType toType, SRefCon refcon,
                           AEDesc* result);
OSErr CoerceListToRGBColor(const AEDesc* from, DescType toType, SRefCon refcon, AEDesc* result);
OSErr CoerceTextToText(const AEDesc* from, DescType toType, SRefCon refcon, AEDesc* result);
OSErr CoerceFileRefToText(const AEDesc* from, DescType toType, SRefCon refcon, AEDesc* result);
OSErr CoerceNullToObjSpec(const AEDesc* from, DescType toType, SRefCon refcon, AEDesc* result);
// A 'tTXT' record: the text, the style scrap when given, and the writing code (the keyboard
// script and its language when none is given).
OSErr CreateAEText(const WritingCode* writingCode, Size length, const char* text, const std::string* style,
                   AEDesc* out);
// The keyboard script and its language: Roman and English, the script of UTF-8 text here.
WritingCode KeyboardWritingCode();
