#pragma once
// Descriptors and scripting events, in-process.
//
// A descriptor is a four-character type with either data bytes, or items: a list (type 'list',
// items without keywords), a record (items by keyword; any record type, such as 'reco', 'obj ' or
// 'tTXT') or an event (type 'aevt': parameters by keyword plus attributes). Four-character codes
// are 32-bit numbers whose first character is the most significant byte, so that codes compare as
// the big-endian numbers they are on the wire. Values kept as data are in host order.
//
// Every call answers an OSErr: 0, or one of the status codes below. Nothing here throws for bad
// input. Main thread only: the handler, coercion and accessor tables are process-wide.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using OSErr = std::int16_t;
using OSType = std::uint32_t;
using DescType = OSType;
using AEKeyword = OSType;
using AEEventClass = OSType;
using AEEventID = OSType;
using Size = long;
using SRefCon = long;

constexpr OSType FourCC(const char (&code)[5])
{
    return (OSType(std::uint8_t(code[0])) << 24) | (OSType(std::uint8_t(code[1])) << 16) |
        (OSType(std::uint8_t(code[2])) << 8) | OSType(std::uint8_t(code[3]));
}
// The four characters of a code ("????" bytes as they stand).
std::string FourCCText(OSType code);

// ---- statuses ----
inline constexpr OSErr noErr = 0;
inline constexpr OSErr paramErr = -50;
inline constexpr OSErr memFullErr = -108;
inline constexpr OSErr userCanceledErr = -128;
inline constexpr OSErr procNotFound = -600;
inline constexpr OSErr errAECoercionFail = -1700;
inline constexpr OSErr errAEDescNotFound = -1701;
inline constexpr OSErr errAECorruptData = -1702;
inline constexpr OSErr errAEWrongDataType = -1703;
inline constexpr OSErr errAENotAEDesc = -1704;
inline constexpr OSErr errAEBadListItem = -1705;
inline constexpr OSErr errAENotAppleEvent = -1707;
inline constexpr OSErr errAEEventNotHandled = -1708;
inline constexpr OSErr errAEReplyNotValid = -1709;
inline constexpr OSErr errAEWaitCanceled = -1711;
inline constexpr OSErr errAETimeout = -1712;
inline constexpr OSErr errAENoUserInteraction = -1713;
inline constexpr OSErr errAEHandlerNotFound = -1717;
inline constexpr OSErr errAEIllegalIndex = -1719;
inline constexpr OSErr errAEImpossibleRange = -1720;
inline constexpr OSErr errAEAccessorNotFound = -1723;
inline constexpr OSErr errAENoSuchLogical = -1725;
inline constexpr OSErr errAEBadTestKey = -1726;
inline constexpr OSErr errAENotAnObjSpec = -1727;
inline constexpr OSErr errAENoSuchObject = -1728;
inline constexpr OSErr errAECantSupplyType = -1729;
inline constexpr OSErr errAEEventFailed = -10000;
inline constexpr OSErr errAETypeError = -10001;
inline constexpr OSErr errAEBadKeyForm = -10002;
inline constexpr OSErr errAENotModifiable = -10003;
inline constexpr OSErr errAEPrivilegeError = -10004;
inline constexpr OSErr errAEReadDenied = -10005;
inline constexpr OSErr errAEWriteDenied = -10006;
inline constexpr OSErr errAECantHandleClass = -10010;
inline constexpr OSErr errAEInTransaction = -10011;
inline constexpr OSErr errAENoUserSelection = -10013;

// ---- types, keywords and forms ----
inline constexpr DescType typeNull = FourCC("null");
inline constexpr DescType typeWildCard = FourCC("****");
inline constexpr DescType typeAEList = FourCC("list");
inline constexpr DescType typeAERecord = FourCC("reco");
inline constexpr DescType typeAppleEvent = FourCC("aevt");
inline constexpr DescType typeObjectSpecifier = FourCC("obj ");
inline constexpr DescType typeChar = FourCC("TEXT");
inline constexpr DescType typeUTF8Text = FourCC("utf8");
inline constexpr DescType typeUTF16ExternalRepresentation = FourCC("ut16");
inline constexpr DescType typeUnicodeText = FourCC("utxt");
inline constexpr DescType typeCString = FourCC("cstr");
inline constexpr DescType typeStyledText = FourCC("STXT");
inline constexpr DescType typeIntlText = FourCC("itxt");
inline constexpr DescType typeIntlWritingCode = FourCC("intl");
inline constexpr DescType typeSInt16 = FourCC("shor");
inline constexpr DescType typeSInt32 = FourCC("long");
inline constexpr DescType typeUInt32 = FourCC("magn");
inline constexpr DescType typeIEEE64BitFloatingPoint = FourCC("doub");
inline constexpr DescType typeIEEE32BitFloatingPoint = FourCC("sing");
inline constexpr DescType typeBoolean = FourCC("bool");
inline constexpr DescType typeTrue = FourCC("true");
inline constexpr DescType typeFalse = FourCC("fals");
inline constexpr DescType typeEnumerated = FourCC("enum");
inline constexpr DescType typeType = FourCC("type");
inline constexpr DescType typeKeyword = FourCC("keyw");
inline constexpr DescType typeProperty = FourCC("prop");
inline constexpr DescType typeAbsoluteOrdinal = FourCC("abso");
inline constexpr DescType typeCompDescriptor = FourCC("cmpd");
inline constexpr DescType typeLogicalDescriptor = FourCC("logi");
inline constexpr DescType typeRangeDescriptor = FourCC("rang");
inline constexpr DescType typeObjectBeingExamined = FourCC("exmn");
inline constexpr DescType typeCurrentContainer = FourCC("ccnt");
inline constexpr DescType typeQDRectangle = FourCC("qdrt");
inline constexpr DescType typeRGBColor = FourCC("cRGB");
inline constexpr DescType typeFSRef = FourCC("fsrf");
inline constexpr DescType typeFileURL = FourCC("furl");
inline constexpr DescType typeApplication = FourCC("capp");

inline constexpr AEKeyword keyDirectObject = FourCC("----");
inline constexpr AEKeyword keyErrorNumber = FourCC("errn");
inline constexpr AEKeyword keyErrorString = FourCC("errs");
inline constexpr AEKeyword keyAERequestedType = FourCC("rtyp");
inline constexpr AEKeyword keyAEData = FourCC("data");
// Object specifier fields.
inline constexpr AEKeyword keyAEDesiredClass = FourCC("want");
inline constexpr AEKeyword keyAEContainer = FourCC("from");
inline constexpr AEKeyword keyAEKeyForm = FourCC("form");
inline constexpr AEKeyword keyAEKeyData = FourCC("seld");
// Range, comparison and logical descriptor fields.
inline constexpr AEKeyword keyAERangeStart = FourCC("star");
inline constexpr AEKeyword keyAERangeStop = FourCC("stop");
inline constexpr AEKeyword keyAECompOperator = FourCC("relo");
inline constexpr AEKeyword keyAEObject1 = FourCC("obj1");
inline constexpr AEKeyword keyAEObject2 = FourCC("obj2");
inline constexpr AEKeyword keyAELogicalOperator = FourCC("logc");
inline constexpr AEKeyword keyAELogicalTerms = FourCC("term");
// Event attributes.
inline constexpr AEKeyword keyEventClassAttr = FourCC("evcl");
inline constexpr AEKeyword keyEventIDAttr = FourCC("evid");
inline constexpr AEKeyword keyTransactionIDAttr = FourCC("tran");
inline constexpr AEKeyword keyReturnIDAttr = FourCC("rtid");
inline constexpr AEKeyword keyMissedKeywordAttr = FourCC("miss");
inline constexpr AEKeyword keyInteractLevelAttr = FourCC("inte");
inline constexpr AEKeyword keyAddressAttr = FourCC("addr");

inline constexpr DescType formAbsolutePosition = FourCC("indx");
inline constexpr DescType formRelativePosition = FourCC("rele");
inline constexpr DescType formTest = FourCC("test");
inline constexpr DescType formRange = FourCC("rang");
inline constexpr DescType formPropertyID = FourCC("prop");
inline constexpr DescType formName = FourCC("name");
inline constexpr DescType formUniqueID = FourCC("ID  ");

inline constexpr DescType kAEFirst = FourCC("firs");
inline constexpr DescType kAELast = FourCC("last");
inline constexpr DescType kAEMiddle = FourCC("midd");
inline constexpr DescType kAEAny = FourCC("any ");
inline constexpr DescType kAEAll = FourCC("all ");

inline constexpr DescType kAEEquals = FourCC("=   ");
inline constexpr DescType kAEGreaterThan = FourCC(">   ");
inline constexpr DescType kAELessThan = FourCC("<   ");
inline constexpr DescType kAEBeginsWith = FourCC("bgwt");
inline constexpr DescType kAEContains = FourCC("cont");
inline constexpr DescType kAEAND = FourCC("AND ");
inline constexpr DescType kAEOR = FourCC("OR  ");
inline constexpr DescType kAENOT = FourCC("NOT ");

// The interaction-level attribute: the two low bits are the client's reply mode, 0x20 permits
// interaction with the user.
inline constexpr long kAENoReply = 1;
inline constexpr long kAEQueueReply = 2;
inline constexpr long kAEWaitReply = 3;
inline constexpr long kAECanInteract = 0x20;

// ---- the descriptor ----

// Bounds on what a descriptor may hold, so that outside data cannot exhaust memory or the stack.
inline constexpr std::size_t kAEMaxDataSize = std::size_t(64) << 20;
inline constexpr std::size_t kAEMaxItems = 1u << 20;
inline constexpr int kAEMaxDepth = 64;

struct AEDescItem;

struct AEDesc {
    enum class Kind : std::uint8_t { Data, List, Record, Event };

    DescType descriptorType = typeNull;
    Kind kind = Kind::Data;
    std::vector<std::uint8_t> data;
    // List items (keyword 0), record fields or event parameters, in the order put.
    std::vector<AEDescItem> items;
    // Event attributes.
    std::vector<AEDescItem> attributes;
    // Event parameters fetched by the handler, so that the missed-keyword attribute can tell
    // which ones were left unread.
    mutable std::vector<AEKeyword> fetched;

    bool IsList() const { return kind == Kind::List; }
    bool IsRecord() const { return kind == Kind::Record || kind == Kind::Event; }
    bool IsAggregate() const { return kind != Kind::Data; }
};

struct AEDescItem {
    AEKeyword keyword = 0;
    AEDesc desc;
};

using AEDescList = AEDesc;
using AERecord = AEDesc;
using AppleEvent = AEDesc;
using AEAddressDesc = AEDesc;

// A null descriptor.
void AEInitializeDesc(AEDesc* desc);
OSErr AECreateDesc(DescType type, const void* data, Size size, AEDesc* result);
OSErr AEDisposeDesc(AEDesc* desc);
OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result);
// The size of the data (0 for lists, records and events).
Size AEGetDescDataSize(const AEDesc* desc);
// Copies at most maximumSize bytes of the data.
OSErr AEGetDescData(const AEDesc* desc, void* buffer, Size maximumSize);
OSErr AEReplaceDescData(DescType type, const void* data, Size size, AEDesc* desc);

// Lists and records. Index 0 or one past the end appends.
OSErr AECreateList(const void* factoring, Size factoredSize, bool isRecord, AEDescList* result);
OSErr AECountItems(const AEDescList* list, long* count);
OSErr AEPutPtr(AEDescList* list, long index, DescType type, const void* data, Size size);
OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc);
OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, DescType* typeCode,
                  void* buffer, Size maximumSize, Size* actualSize);
OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, AEDesc* result);
OSErr AEDeleteItem(AEDescList* list, long index);
OSErr AEPutKeyPtr(AERecord* record, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEPutKeyDesc(AERecord* record, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetKeyPtr(const AERecord* record, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* buffer,
                  Size maximumSize, Size* actualSize);
OSErr AEGetKeyDesc(const AERecord* record, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AESizeOfKeyDesc(const AERecord* record, AEKeyword keyword, DescType* typeCode, Size* dataSize);

// Events: parameters are the event's keyed items, attributes are kept apart. Reading a
// parameter marks it as read for the missed-keyword attribute ('miss'), which answers the first
// parameter the handler has not read, or errAEDescNotFound when it has read them all.
OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target, std::int16_t returnID,
                         std::int32_t transactionID, AppleEvent* result);
OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* buffer,
                    Size maximumSize, Size* actualSize);
OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AESizeOfParam(const AppleEvent* event, AEKeyword keyword, DescType* typeCode, Size* dataSize);
OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEPutAttributeDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                        void* buffer, Size maximumSize, Size* actualSize);
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);

// ---- coercion ----

// A handler of a descriptor or of data bytes; answers the coerced descriptor in result.
using AECoerceDescProcPtr = OSErr (*)(const AEDesc* fromDesc, DescType toType, SRefCon refcon, AEDesc* result);
using AECoercePtrProcPtr = OSErr (*)(DescType typeCode, const void* data, Size size, DescType toType, SRefCon refcon,
                                     AEDesc* result);
// fromTypeIsDesc tells which form the handler is (cast the pointer back to it).
using AECoercionHandlerUPP = void*;
OSErr AEInstallCoercionHandler(DescType fromType, DescType toType, AECoercionHandlerUPP handler, SRefCon refcon,
                               bool fromTypeIsDesc, bool isSysHandler);
OSErr AERemoveCoercionHandler(DescType fromType, DescType toType);
// Installed handlers first (exact pair, then a wild-card source), then the built-in ones: a
// copy for the same type or '****'; numbers, booleans and four-character codes among themselves
// and to and from text; the text kinds among themselves (UTF-8 'TEXT', 'utf8', 'cstr', UTF-16
// 'ut16' big-endian without a byte-order mark, 'utxt' in host order); any record to 'reco' and
// 'reco' to any record type; one value to a one-item list and a one-item list to its item's type.
// errAECoercionFail otherwise.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result);
OSErr AECoercePtr(DescType typeCode, const void* data, Size size, DescType toType, AEDesc* result);

// ---- handlers and dispatch ----

using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler, SRefCon refcon,
                            bool isSysHandler);
OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID);
OSErr AEGetEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr* handler, SRefCon* refcon);
// The event being handled (a null descriptor outside any handler).
OSErr AEGetTheCurrentEvent(AppleEvent* event);
// Allowed when no event is being handled or when the current event permits interaction;
// errAENoUserInteraction otherwise.
OSErr AEInteractWithUser(long timeOutInTicks);

namespace compat {
// Runs the installed handler of the event's class and id ('****' rows as wild cards) with the
// event as the current one. A reply record is made unless the client asked for no reply (reply
// mode kAENoReply in 'inte'), in which case the handler gets a null reply. A non-zero status that
// the handler left out of the reply is put in as 'errn'. errAEEventNotHandled when no handler
// takes it.
OSErr DispatchAppleEvent(const AppleEvent& event, AppleEvent* reply);
// Empties the handler, coercion and accessor tables and the object callbacks (tests).
void ResetAppleEventTablesForTesting();
}  // namespace compat

// ---- object specifiers and their resolution ----

OSErr CreateObjSpecifier(DescType desiredClass, AEDesc* container, DescType keyForm, AEDesc* keyData,
                         bool disposeInputs, AEDesc* result);
// An 'long' index descriptor for an absolute position.
OSErr CreateOffsetDescriptor(long offset, AEDesc* result);
OSErr CreateCompDescriptor(DescType comparisonOperator, AEDesc* operand1, AEDesc* operand2, bool disposeInputs,
                           AEDesc* result);
OSErr CreateLogicalDescriptor(AEDescList* terms, DescType logicalOperator, bool disposeInputs, AEDesc* result);
OSErr CreateRangeDescriptor(AEDesc* start, AEDesc* stop, bool disposeInputs, AEDesc* result);

using OSLAccessorProcPtr = OSErr (*)(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                     DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon refcon);
using OSLCompareProcPtr = OSErr (*)(DescType oper, const AEDesc* object, const AEDesc* compareTo, bool* result);
using OSLCountProcPtr = OSErr (*)(DescType desiredType, DescType containerClass, const AEDesc* container, long* result);

OSErr AEObjectInit();
// Callbacks the resolver needs beyond the accessors; null ones are not used.
OSErr AESetObjectCallbacks(OSLCompareProcPtr compare, OSLCountProcPtr count);
OSErr AEInstallObjectAccessor(DescType desiredClass, DescType containerType, OSLAccessorProcPtr accessor,
                              SRefCon refcon, bool isSysHandler);

// Walks the specifier from the outside in: the container first (a null container is the 'null'
// token), then the accessor installed for (desired class, container token type), trying '****' on
// either side. Key forms: property, name, ID and absolute position go to the accessor as they are;
// an ordinal (first, middle, last, any, all) and a test clause are answered by counting (the count
// callback) and asking for each index; 'all' and tests give a list of tokens. A range asks for
// every index from its start to its stop element. Nesting beyond kAEMaxDepth is errAECorruptData.
// A null specifier resolves to a null token.
OSErr AEResolve(const AEDesc* objectSpecifier, short callbackFlags, AEDesc* token);
