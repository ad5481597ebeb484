// The handler table and the handlers of the application, core-suite, own and miscellaneous events.
#include "ScriptingEvents.h"

#include "AEHandler.h"
#include "ScriptingDescriptors.h"
#include "ScriptingFiles.h"
#include "ScriptingObjectModel.h"
#include "ScriptingReading.h"
#include "ScriptingSetting.h"
#include "ScriptingTokens.h"

#include "AppGlobals.h"
#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwDocument.h"
#include "CwFile.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "FileTypes.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "SaveSpecifiedType.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvViewService.h"
#include "compatAESocket.h"
#include "compatEvents.h"
#include "compatTicks.h"

#include <vector>

namespace {

// Created on first use, so the host can be set before or after other start-up work. Callbacks may
// be missing, which is why each handler tests its callback before calling it.
ScriptingHost& Host()
{
    static ScriptingHost host;
    return host;
}

// These codes are positive, so DisposeHighLevelEvent returns them to a sender as errAEEventFailed
// and puts the explanation in the reply text.
constexpr OSErr kUnknownFormat = 536;
constexpr OSErr kCommandNotEnabled = 727;
constexpr OSErr kNotStructureData = 729;
constexpr OSErr kCannotOpenTemplateFolder = 527;

// Values of the savo parameter. Codes have exactly four characters, hence the padding: "no" needs
// two spaces and "yes" one.
constexpr OSType kYes = FourCC("yes ");
constexpr OSType kNo = FourCC("no  ");
constexpr OSType kAsk = FourCC("ask ");
// The format HandleAESave uses when the event names none.
constexpr OSType kProgramFormat = FourCC("ZVTS");

// The record type is chosen by the template argument alone. Callers therefore compare the token's
// descriptorType with the matching class first, as HandleAESave and HandleAEDoMenu do.
template <class Record>
Record ReadEventRecord(const AEDesc& token)
{
    Record record;
    return GetAEDescTypedData(record, token);
}

// An optional parameter read as a number or code; absent gives the default, any other failure
// the status.
template <class T>
OSErr OptionalValue(const AppleEvent* event, AEKeyword keyword, DescType type, T& value)
{
    // Read into a local first, so that value keeps the caller's default unless the read succeeds.
    // The size of T must match the descriptor type, as one byte does for typeBoolean.
    T read{};
    const OSErr err = AEGetParamPtr(event, keyword, type, nullptr, &read, sizeof read, nullptr);
    if (err == errAEDescNotFound)
        return noErr;
    if (err == noErr)
        value = read;
    return err;
}

// The file type of a format name among the save formats (case ignored); 0 for none.
FinderFileType FormatNamed(const std::string& name)
{
    std::vector<FinderFileType> types;
    const auto names = GetFileTypeList(true, &types);
    // Names and types run in parallel, and the shorter of the two ends the search. The first match
    // wins.
    for (std::size_t i = 0; i < names.size() && i < types.size(); ++i)
        if (IU_stricmp(names[i], name) == 0)
            return types[i];
    return 0;
}

// Fetches the listed parameters before refusing the event. A missing or unusable parameter thus
// gets its own error, and a well-formed event gets errAEEventNotHandled.
OSErr NotHandled(const AppleEvent* event, AppleEvent* reply,
                 std::initializer_list<std::pair<AEKeyword, DescType>> params)
{
    for (const auto& [keyword, type] : params) {
        StAEDesc value;
        // Of all the parameters passed here, only the requested type may be absent.
        const bool optional = keyword == keyAERequestedType;
        if (OSErr err = MyAEGetParamDesc(event, keyword, type, optional, &value))
            return DisposeHighLevelEvent(event, reply, err);
    }
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    return DisposeHighLevelEvent(event, reply, errAEEventNotHandled);
}

// A sender that wants no answer leaves a null reply descriptor, and a direct call may pass no
// reply at all; handlers skip building results for both.
bool HasReply(const AppleEvent* reply) { return reply && reply->descriptorType != typeNull; }

}  // namespace

// Replaces the whole set of callbacks at once. Handlers whose callback is empty answer
// errAEEventNotHandled.
void SetScriptingHost(ScriptingHost host) { Host() = std::move(host); }

// Registers the event handlers, then the coercions, then the object accessors. The first failure
// ends the run and leaves the earlier entries registered, so the caller must not take an error to
// mean that nothing was installed.
OSErr InstallAEHandlers()
{
    // An event is found by its class and id together, so a new handler needs one row here with a
    // pair not yet used.
    const struct {
        AEEventClass eventClass;
        AEEventID eventID;
        AEEventHandlerProcPtr handler;
    } table[] = {
        {FourCC("core"), FourCC("clon"), &HandleAEClone},
        {FourCC("core"), FourCC("clos"), &HandleAEClose},
        {FourCC("core"), FourCC("cnte"), &HandleAECountElements},
        {FourCC("core"), FourCC("crel"), &HandleAECreateElement},
        {FourCC("core"), FourCC("delo"), &HandleAEDelete},
        {FourCC("core"), FourCC("doex"), &HandleAEDoObjectsExist},
        {FourCC("core"), FourCC("qobj"), &HandleAEGetClassInfo},
        {FourCC("core"), FourCC("getd"), &HandleAEGetObjectData},
        {FourCC("core"), FourCC("dsiz"), &HandleAEGetDataSize},
        {FourCC("core"), FourCC("gtei"), &HandleAEGetEventInfo},
        {FourCC("core"), FourCC("move"), &HandleAEMove},
        {FourCC("core"), FourCC("save"), &HandleAESave},
        {FourCC("core"), FourCC("setd"), &HandleAESetObjectData},
        {FourCC("misc"), FourCC("begi"), &HandleAEBeginTransaction},
        {FourCC("misc"), FourCC("menu"), &HandleAEDoMenu},
        {FourCC("misc"), FourCC("endt"), &HandleAEEndTransaction},
        {FourCC("ZVTD"), FourCC("ClnS"), &HandleAECleanStructure},
        {FourCC("ZVTD"), FourCC("STPC"), &HandleAEStructToPict},
        {FourCC("aevt"), FourCC("ansr"), &HandleAEAnswer},
        {FourCC("aevt"), FourCC("oapp"), &HandleAEOpenApplication},
        {FourCC("aevt"), FourCC("rapp"), &HandleAEReopenApplication},
        {FourCC("aevt"), FourCC("odoc"), &HandleAEOpen},
        {FourCC("aevt"), FourCC("pdoc"), &HandleAEPrint},
        {FourCC("aevt"), FourCC("quit"), &HandleAEQuitApplication},
        {FourCC("aevt"), FourCC("pref"), &HandleAEShowPreferences},
    };
    for (const auto& row : table)
        if (OSErr err = AEInstallEventHandler(row.eventClass, row.eventID, row.handler, 0, false))
            return err;
    // Coercion handlers come in two shapes, one taking a descriptor and one taking type, pointer
    // and size. The cast hides the difference, so isDesc in each row must state the real shape, or
    // the handler is called with the wrong arguments.
    auto desc = [](auto handler) { return reinterpret_cast<AECoercionHandlerUPP>(handler); };
    // A pair works only if it has a row; one direction does not imply the other. The file
    // reference, for example, turns into text, but no row turns text into a file reference.
    const struct {
        DescType from;
        DescType to;
        AECoercionHandlerUPP handler;
        bool isDesc;
    } coercions[] = {
        {typeRGBColor, typeAEList, desc(&CoerceRGBColorToList), false},
        {typeAEList, typeRGBColor, desc(&CoerceListToRGBColor), true},
        {typeChar, typeIntlText, desc(&CoerceTextToText), true},
        {typeChar, typeStyledTextRecord, desc(&CoerceTextToText), true},
        {typeIntlText, typeChar, desc(&CoerceTextToText), true},
        {typeIntlText, typeStyledTextRecord, desc(&CoerceTextToText), true},
        {typeStyledTextRecord, typeChar, desc(&CoerceTextToText), true},
        {typeStyledTextRecord, typeIntlText, desc(&CoerceTextToText), true},
        {typeSMILES, typeChar, desc(&CoerceTextToText), true},
        {typeChar, typeSMILES, desc(&CoerceTextToText), true},
        {typeFSRef, typeChar, desc(&CoerceFileRefToText), true},
        {typeNull, typeObjectSpecifier, desc(&CoerceNullToObjSpec), true},
    };
    for (const auto& row : coercions)
        if (OSErr err = AEInstallCoercionHandler(row.from, row.to, row.handler, 0, row.isDesc, false))
            return err;
    return SetupAEAccessors();
}

namespace {

// The socket server and the timer that polls it belong together. The timer is null while polling
// is off.
struct SocketListener {
    compat::AESocketServer server;
    compat::EventLoopTimerRef timer = nullptr;
};

// One instance is shared by start, stop and the timer callback, which captures nothing and has to
// reach it through this function.
SocketListener& Listener()
{
    static SocketListener listener;
    return listener;
}

}  // namespace

// True means that the socket is open, including when it was already open, so a second call adds no
// second timer. An empty path or a failed open returns false before any timer is installed.
bool StartScriptingSocket()
{
    SocketListener& listener = Listener();
    if (listener.server.IsOpen())
        return true;
    const std::string path = compat::ScriptingSocketPath();
    if (path.empty() || listener.server.Open(path, &HandleScriptingEvent) != noErr)
        return false;
    // Polls every 0.2 seconds from the event loop, so a waiting event is picked up after at most
    // about a fifth of a second if the loop is free.
    listener.timer =
        compat::InstallEventLoopTimer(0.2, 0.2, [](compat::EventLoopTimerRef) { Listener().server.Poll(); });
    return true;
}

void StopScriptingSocket()
{
    SocketListener& listener = Listener();
    // The timer goes before the server closes, so no poll can reach a closed server. Clearing the
    // reference makes a repeated stop skip this step.
    if (listener.timer && compat::IsEventLoopTimerInstalled(listener.timer))
        compat::RemoveEventLoopTimer(listener.timer);
    listener.timer = nullptr;
    listener.server.Close();
}

// Entry point for events from the socket. It brackets the dispatch with the nesting count and the
// reporting flag that the handlers' common exit relies on.
OSErr HandleScriptingEvent(const AppleEvent& event, AppleEvent* reply)
{
    // A count, not a flag, so an event handled inside another does not end the outer one.
    // InCanInteractEvent reads it to tell scripted work from direct user actions.
    ++gInHighLevelEvent;
    // Clears what an earlier event may have left, so that only this event's handler can ask for a
    // report.
    sReportHLError = false;
    const OSErr status = compat::DispatchAppleEvent(event, reply);
    --gInHighLevelEvent;
    // Shows what the handler left unreported. After a failure the flag is still set if
    // GotRequiredParams ran and no error text was put in the reply.
    if (ReportThisHLEventError(status))
        ReportError(0, status, nullptr);
    sReportHLError = false;
    // A handler may have changed documents or the selection, so the menu state is invalidated
    // after each event, failed ones included. During early start-up the shell may not be installed
    // yet.
    if (ZvServices::Shell().IsInstalled())
        ZvServices::Shell()->App_InvalMenus();
    return status;
}

// ---- the application ----

OSErr HandleAEAnswer(const AppleEvent*, AppleEvent*, SRefCon) { return noErr; }

OSErr HandleAEOpenApplication(const AppleEvent*, AppleEvent*, SRefCon)
{
    if (!Host().newDocument)
        return errAEEventNotHandled;
    // Start-up has already made the first document; failing here is reported by the caller.
    return Host().newDocument();
}

OSErr HandleAEReopenApplication(const AppleEvent*, AppleEvent* reply, SRefCon)
{
    // An open window or sheet is enough, and no new document is made. The first test guards
    // against an empty callback.
    if (Host().documentWindowOrSheetUp && Host().documentWindowOrSheetUp())
        return noErr;
    if (!Host().newDocument)
        return errAEEventNotHandled;
    const OSErr status = Host().newDocument();
    // Writes the error text itself and returns the status unchanged, so the message keeps its
    // capital and full stop, unlike one from DisposeHighLevelEvent.
    if (status != noErr && HasReply(reply)) {
        std::string message = ErrToString(status);
        AEPutParamPtr(reply, keyErrorString, typeChar, message.data(), Size(message.size()));
    }
    return status;
}

OSErr HandleAEOpen(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return OpenDocEventHandler(event, reply, false);
}

OSErr HandleAEPrint(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    // Asks for the user's attention before printing and waits up to 1800 ticks, which at 60 ticks
    // a second is 30 seconds.
    AEInteractWithUser(1800);
    return OpenDocEventHandler(event, reply, true);
}

// Shared by open and print. All parameters are read and checked before the first file is opened,
// so a malformed event opens nothing. Files are then opened in order, and printing starts only
// after that loop has ended.
OSErr OpenDocEventHandler(const AppleEvent* event, AppleEvent* reply, bool printMode)
{
    StAEDesc files, format;
    // Asking for a list also covers a single file, which is coerced to a list of one item, so the
    // loop below needs no special case.
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeAEList, &files))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = MyAEGetParamDesc(event, FourCC("fltp"), typeChar, true, &format))
        return DisposeHighLevelEvent(event, reply, err);
    std::uint8_t behind = 0;
    // -1 means that no caption is to be selected, because 0 is a valid index.
    std::int32_t selectCaption = -1;
    if (OSErr err = OptionalValue(event, FourCC("SToB"), typeBoolean, behind))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = OptionalValue(event, FourCC("SelC"), typeSInt32, selectCaption))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);

    FinderFileType forcedType = 0;
    // The parameter was optional, so a null descriptor means no format was given. An unknown name
    // refuses the whole event before any file is touched.
    if (format.descriptorType != typeNull) {
        std::string name;
        TextDescToStr(format, name);
        forcedType = FormatNamed(name);
        if (forcedType == 0)
            return DisposeHighLevelEvent(event, reply, kUnknownFormat);
    }
    long count = 0;
    AECountItems(&files, &count);

    OSErr status = noErr;
    StAEDesc result;
    std::vector<Document*> toPrint;
    // List items count from one. The first failure stops the loop, but documents opened before it
    // stay open.
    for (long k = 1; k <= count && status == noErr; ++k) {
        StAEDesc item;
        std::unique_ptr<CwFile> file;
        status = AEGetNthDesc(&files, k, typeWildCard, nullptr, &item);
        if (status == noErr)
            status = CwFileCreateFromAEDesc(item, file);
        if (status)
            break;
        FinderFileType diskType = 0;
        file->GetFileTypeFromDisk(&diskType);
        FinderFileType type = forcedType;
        // A format named in the event takes precedence. Without one, only these two types found on
        // disk are passed on, and any other file is opened with type 0.
        if (!type && (diskType == FourCC("ZVTT") || diskType == FourCC("sVTT")))
            type = diskType;
        // The named format again overrides the type on disk. A template folder is reported and
        // skipped, and since status stays noErr the remaining files are still opened.
        if ((forcedType ? forcedType : diskType) == FourCC("ZVTP")) {
            ReportError(0, kCannotOpenTemplateFolder, nullptr);
            continue;
        }
        Document* document = nullptr;
        status = ZvServices::View()->App_OpenDocument(&document, file.get(), behind ? 1 : 0, type);
        if (status || !document)
            break;
        if (HasReply(reply)) {
            StAEDesc specifier;
            BuildIDDescriptor(cDocument, formUniqueID, document->GetRefCon(), &specifier);
            // The result changes shape as files arrive. After one document, id 4, it is a plain
            // specifier; after a second, id 5, it is a list of both, and a third is appended to
            // that list.
            if (result.descriptorType == typeNull) {
                AEDuplicateDesc(&specifier, &result);
            } else {
                if (!result.IsList()) {
                    AEDescList list;
                    AECreateList(nullptr, 0, false, &list);
                    AEPutDesc(&list, 0, &result);
                    // Assigns to the plain descriptor inside the StAEDesc, because the list is a
                    // plain descriptor as well.
                    static_cast<AEDesc&>(result) = std::move(list);
                }
                AEPutDesc(&result, 0, &specifier);
            }
        }
        if (selectCaption >= 0) {
            // Clears the existing selection first, so that the requested caption ends up as the
            // only selected object.
            document->NothingLassoed();
            if (ZvAllObjects* all = document->AllObjects()) {
                const auto& captions = all->RefreshCachedTitles();
                // The index counts from zero in the order of the cached titles. With two captions,
                // 0 and 1 select one, while 2 selects nothing and raises no error.
                if (std::size_t(selectCaption) < captions.size()) {
                    auto at = captions.begin();
                    std::advance(at, selectCaption);
                    (*at)->SetLassoed(true);
                }
            }
        }
        if (printMode)
            toPrint.push_back(document);
    }
    // True for the first document only, so the print callback can tell the start of a batch from
    // the documents that follow.
    bool first = true;
    for (Document* document : toPrint) {
        const OSErr printed = Host().printDocument ? Host().printDocument(*document, first) : errAEEventNotHandled;
        first = false;
        // Keeps the earliest error and goes on: the remaining documents are still printed, and
        // each is closed after its turn whatever printing returned.
        if (status == noErr)
            status = printed;
        ZvServices::View()->CloseDocWindow(document);
    }
    // The specifiers are sent only when everything succeeded. After a failure the reply carries
    // the error text instead, even if some files were opened.
    if (status == noErr && HasReply(reply) && result.descriptorType != typeNull)
        AEPutParamDesc(reply, keyDirectObject, &result);
    // Opening may have changed the front document, so the menus are set for it. Printing closes
    // its documents again and skips this.
    if (!printMode)
        if (Document* front = ZvServices::View()->FrontDocument(); front && ZvServices::Shell().IsInstalled())
            ZvServices::Shell()->App_SetMenus(front, true);
    return DisposeHighLevelEvent(event, reply, status);
}

// Without a savo parameter the callback is told to ask. The value is passed on unchecked, so the
// callback must deal with codes other than yes, no and ask.
OSErr HandleAEQuitApplication(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    OSType option = kAsk;
    if (OSErr err = OptionalValue(event, FourCC("savo"), typeEnumerated, option))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    if (!Host().quit)
        return DisposeHighLevelEvent(event, reply, errAEEventNotHandled);
    return DisposeHighLevelEvent(event, reply, Host().quit(option));
}

OSErr HandleAEShowPreferences(const AppleEvent*, AppleEvent*, SRefCon)
{
    return Host().showPreferences ? Host().showPreferences() : errAEEventNotHandled;
}

// ---- the core suite ----

OSErr HandleAEClone(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeObjectSpecifier}, {FourCC("insh"), FourCC("insl")}});
}
OSErr HandleAEDelete(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeObjectSpecifier}});
}
OSErr HandleAEDoObjectsExist(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeObjectSpecifier}});
}
OSErr HandleAEGetClassInfo(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeType}});
}
OSErr HandleAEGetDataSize(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeObjectSpecifier}, {keyAERequestedType, typeType}});
}
OSErr HandleAEGetEventInfo(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeType}});
}
OSErr HandleAEMove(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    return NotHandled(event, reply, {{keyDirectObject, typeObjectSpecifier}, {FourCC("insh"), FourCC("insl")}});
}

OSErr HandleAEGetObjectData(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc specifier;
    // The wildcard accepts the direct object in whatever form it arrives; interpreting it is left
    // to GetObjectData.
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeWildCard, &specifier))
        return DisposeHighLevelEvent(event, reply, err);
    // Wildcard means that any type will do. A requested type that is missing or unreadable falls
    // back to it and does not fail the event.
    DescType wanted = typeWildCard;
    if (AEGetParamPtr(event, keyAERequestedType, typeType, nullptr, &wanted, 4, nullptr) != noErr)
        wanted = typeWildCard;
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    StAEDesc result;
    OSErr status = GetObjectData(&specifier, wanted, &result);
    // Without a reply the data is still fetched, so errors surface, but the result is dropped.
    if (status == noErr && HasReply(reply))
        status = AEPutParamDesc(reply, keyDirectObject, &result);
    return DisposeHighLevelEvent(event, reply, status);
}

OSErr HandleAESetObjectData(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc specifier, data;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeWildCard, &specifier))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = AEGetParamDesc(event, keyAEData, typeWildCard, &data))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    // Runs only after both parameters and the required-parameter check have passed, so an
    // incomplete event changes nothing.
    return DisposeHighLevelEvent(event, reply, SetObjectData(&specifier, &data));
}

OSErr HandleAECountElements(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc specifier;
    DescType desiredClass = 0;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeWildCard, &specifier))
        return DisposeHighLevelEvent(event, reply, err);
    // The class to count is mandatory; an event without it fails before the container is resolved.
    if (OSErr err = AEGetParamPtr(event, FourCC("kocl"), typeType, nullptr, &desiredClass, 4, nullptr))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    StAEDesc token;
    if (OSErr err = MyAEResolve(&specifier, 0, &token))
        return DisposeHighLevelEvent(event, reply, err);
    long count = 0;
    // The container's kind is taken from the resolved token, so the same call counts within an
    // application, a document or another container that MyCountProc accepts.
    OSErr status = MyCountProc(desiredClass, token.descriptorType, &token, &count);
    if (status == noErr && HasReply(reply)) {
        // The reply holds four bytes, while long may be wider, hence the separate 32-bit value.
        const std::int32_t value = std::int32_t(count);
        status = AEPutParamPtr(reply, keyDirectObject, typeSInt32, &value, 4);
    }
    return DisposeHighLevelEvent(event, reply, status);
}

// Reads all parameters first, refuses classes other than cDocument, then makes the document,
// applies the properties and answers with its specifier.
OSErr HandleAECreateElement(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc data, insertion, properties;
    DescType newClass = 0;
    if (OSErr err = MyAEGetParamDesc(event, keyAEData, typeWildCard, true, &data))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = MyAEGetParamDesc(event, FourCC("insh"), typeWildCard, true, &insertion))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = AEGetParamPtr(event, FourCC("kocl"), typeType, nullptr, &newClass, 4, nullptr))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = MyAEGetParamDesc(event, FourCC("prdt"), typeAERecord, true, &properties))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);

    if (newClass != cDocument)
        // Pictures, structures and spectra need the paste and spectrum layers, which scripting does
        // not reach yet.
        return DisposeHighLevelEvent(event, reply, errAETypeError);
    if (!Host().newDocument)
        return DisposeHighLevelEvent(event, reply, errAEEventNotHandled);
    if (OSErr err = Host().newDocument())
        return DisposeHighLevelEvent(event, reply, err);
    // The callback returns only a status, so the new document is picked up as the front one. This
    // must follow directly, before anything else can come to the front.
    Document* document = ZvServices::View()->FrontDocument();
    if (!document)
        return DisposeHighLevelEvent(event, reply, errAENoSuchObject);
    // Each record entry pairs a property code with a value. The code goes into a document token,
    // which makes this the same operation as setting that property on the document. Without the
    // parameter there are no entries and nothing happens.
    for (const auto& item : properties.items) {
        StAEDesc token;
        MakeToken(cDocument, DocumentTokenRecord{item.keyword, document}, &token);
        SetTokenData(token, item.desc);  // failures are ignored, one property at a time
    }
    OSErr status = noErr;
    if (HasReply(reply)) {
        StAEDesc specifier;
        // Built after the properties are applied and only for a sender that waits for it. If it
        // fails, the new document stays open.
        status = BuildIDDescriptor(cDocument, formUniqueID, document->GetRefCon(), &specifier);
        if (status == noErr)
            status = AEPutParamDesc(reply, keyDirectObject, &specifier);
    }
    return DisposeHighLevelEvent(event, reply, status);
}

// Resolves the target to a document, settles what happens to unsaved changes, then closes it. The
// file and save option are read before the required-parameter check so that they do not count as
// missed.
OSErr HandleAEClose(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc specifier;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeObjectSpecifier, &specifier))
        return DisposeHighLevelEvent(event, reply, err);
    std::unique_ptr<CwFile> file;
    CwFileCreateFromAppleEventParam(event, FourCC("kfil"), file);  // a failure only means no file
    // Naming a file implies yes, and otherwise the user is asked. An explicit savo parameter
    // overrides both defaults.
    OSType option = file ? kYes : kAsk;
    if (OSErr err = OptionalValue(event, FourCC("savo"), typeEnumerated, option))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    StAEDesc token;
    if (OSErr err = MyAEResolve(&specifier, 0, &token))
        return DisposeHighLevelEvent(event, reply, err);
    Document* document = token.GetDocumentFromData();
    // A target without a document leaves nothing to close and counts as success.
    if (!document)
        return DisposeHighLevelEvent(event, reply, noErr);
    // With yes, an unmodified document is still saved if a file was named. Without a file it needs
    // no save and goes straight to the close at the end.
    if (option == kYes && (document->IsModified() || file)) {
        // The document takes ownership of the file, which has to become its current file before
        // SaveCurrent runs. The local pointer is empty afterwards.
        if (file)
            document->SetCurFile(std::move(file));
        // A failed save returns before the close, so the document stays open with its changes.
        if (OSErr err = document->SaveCurrent(false, false, 0))
            return DisposeHighLevelEvent(event, reply, err);
    } else if (option == kAsk && document->IsModified()) {
        if (OSErr err = ZvServices::View()->MaybeSaveCurDocument(document, 15, kAsk, true))
            return DisposeHighLevelEvent(event, reply, err);
        return DisposeHighLevelEvent(event, reply, noErr);
    } else if (option != kNo && option != kYes && option != kAsk) {
        // Reached for an option other than yes, no or ask. The event is refused and the document
        // stays open, even if it has no changes.
        return DisposeHighLevelEvent(event, reply, errAEWrongDataType);
    }
    // Reached with no, after a successful save, and for documents without changes.
    return DisposeHighLevelEvent(event, reply, ZvServices::View()->CloseDocWindow(document));
}

OSErr HandleAESave(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc specifier, format;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeObjectSpecifier, &specifier))
        return DisposeHighLevelEvent(event, reply, err);
    std::unique_ptr<CwFile> file;
    CwFileCreateFromAppleEventParam(event, FourCC("kfil"), file);
    if (OSErr err = MyAEGetParamDesc(event, FourCC("fltp"), typeChar, true, &format))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    StAEDesc token;
    const OSErr resolved = MyAEResolve(&specifier, 0, &token);
    // Only documents can be saved. An error from resolving is passed on in preference to the
    // general one.
    if (token.descriptorType != cDocument)
        return DisposeHighLevelEvent(event, reply, resolved ? resolved : errAECantHandleClass);
    Document* document = ReadEventRecord<DocumentTokenRecord>(token).document;
    FinderFileType chosen = kProgramFormat;
    if (format.descriptorType != typeNull) {
        std::string text;
        TextDescToStr(format, text);
        std::string padded = text;
        // Type codes have four characters, so a shorter name is filled with spaces for the lookup:
        // "PDF" becomes "PDF ". The unpadded text is kept for comparing names.
        while (padded.size() < 4)
            padded.push_back(' ');
        const FinderFileType mapped = MimeTypeToFinderFileType(padded);
        std::vector<FinderFileType> types;
        const auto names = GetFileTypeList(true, &types);
        if (names.empty())
            return DisposeHighLevelEvent(event, reply, kUnknownFormat);
        bool matched = false;
        chosen = mapped;
        // An entry matches by name or by type code. The loop runs to the end, so a later match of
        // either sort replaces an earlier one.
        for (std::size_t i = 0; i < names.size() && i < types.size(); ++i) {
            if (IU_stricmp(names[i], text) == 0) {
                chosen = types[i];
                matched = true;
            } else if (mapped != 0 && types[i] == mapped) {
                chosen = mapped;
                matched = true;
            } else if (mapped == FourCC("EPST") && types[i] == FourCC("EPSF") && !matched) {
                chosen = FourCC("EPSF");
                matched = true;
            }
        }
        // A type known to the lookup is not enough; it must also be among the save formats, or
        // nothing is written.
        if (!matched)
            return DisposeHighLevelEvent(event, reply, kUnknownFormat);
    }
    OSErr status;
    // With a file, the main page's objects are written to it in the chosen format. Without one the
    // document saves itself through SaveCurrent, and the chosen format is not passed along.
    if (file) {
        Page* page = document->GetMainPage();
        if (!page)
            return DisposeHighLevelEvent(event, reply, errAENoSuchObject);
        // The handler lends the file for this call and frees it on return, unlike HandleAEClose,
        // which hands it over to the document.
        status = SaveSpecifiedType(page->AllObjects(), chosen, file.get(), 0, 0, 0, false);
    } else {
        status = document->SaveCurrent(false, false, 0);
    }
    return DisposeHighLevelEvent(event, reply, status);
}

// ---- own and miscellaneous events ----

OSErr HandleAEBeginTransaction(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    // Also the guard against a second transaction: while one is open, a begin event that does not
    // carry its id is refused with errAEInTransaction.
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    // Two transactions begun in a row never share an id: a new id is never the one before.
    static std::int32_t last = 0;
    // The tick count normally gives a fresh value. Two transactions begun within tick 500 get 500
    // and then 501, because an id not above the last one is raised to last + 1.
    std::int32_t id = std::int32_t(compat::TickCount());
    if (id <= last)
        id = last + 1;
    // Zero stands for no open transaction in gCurTransactionID, so it can never serve as an id.
    if (id == 0)
        id = 1;
    last = id;
    gCurTransactionID = id;
    OSErr status = noErr;
    // The sender needs this id: its later events, the end event included, must carry it to be
    // accepted.
    if (HasReply(reply))
        status = AEPutParamPtr(reply, keyDirectObject, typeSInt32, &id, 4);
    return DisposeHighLevelEvent(event, reply, status);
}

// The transaction ends only for an event that carries its id; otherwise it stays open and the
// sender gets errAEInTransaction. With none open the event succeeds and changes nothing.
OSErr HandleAEEndTransaction(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    const OSErr status = GotRequiredParams(event);
    if (status == noErr)
        gCurTransactionID = 0;
    return DisposeHighLevelEvent(event, reply, status);
}

OSErr HandleAEDoMenu(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    // May be null when no document is open; the enable check and the command both receive it as it
    // is.
    Document* front = ZvServices::View()->FrontDocument();
    StAEDesc parameter;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeWildCard, &parameter))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    CommandNumber command = 0;
    // The command can arrive as an object specifier that must resolve to a command token, or as a
    // value that can be coerced to a number.
    if (parameter.descriptorType == typeObjectSpecifier) {
        StAEDesc token;
        if (OSErr err = MyAEResolve(&parameter, 0, &token))
            return DisposeHighLevelEvent(event, reply, err);
        if (token.descriptorType != cCommand)
            return DisposeHighLevelEvent(event, reply, errAECantHandleClass);
        command = CommandNumber(ReadEventRecord<CommandTokenRecord>(token).command);
    } else {
        std::int32_t id = 0;
        if (OSErr err = MyAECoerceDescPtr(parameter, typeSInt32, &id, 4, nullptr))
            return DisposeHighLevelEvent(event, reply, err);
        command = CommandNumber(id);
    }
    // Wraps the bare command number so that EnableVisitor can judge it against the front document,
    // since no real menu item is at hand.
    TempEnableable item(command);
    EnableVisitor visitor(front, nullptr, nullptr);
    const SelectionResult state = visitor.FindStatus(&item);
    // Stays in force unless the check finds the command enabled, so a disabled command is never
    // run and the sender learns why.
    OSErr status = kCommandNotEnabled;
    if (state.enable == kEnabled || state.enable == kEnabledUncached)
        status = std::int16_t(HandleCommand(command, front));
    return DisposeHighLevelEvent(event, reply, status);
}

OSErr HandleAECleanStructure(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    StAEDesc specifier;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeWildCard, &specifier))
        return DisposeHighLevelEvent(event, reply, err);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    StAEDesc token;
    if (OSErr err = MyAEResolve(&specifier, 0, &token))
        return DisposeHighLevelEvent(event, reply, err);
    Document* document = token.GetDocumentFromData();
    if (!document)
        return DisposeHighLevelEvent(event, reply, errAECantHandleClass);
    // A selection must contain something. Molecules and documents are accepted as they are, and
    // every other token that has a document is refused.
    if (token.descriptorType == cSelection) {
        if (!document->LassoedOnly() || document->LassoedOnly()->GetNumItemsLassoed() == 0)
            return DisposeHighLevelEvent(event, reply, errAENoUserSelection);
    } else if (token.descriptorType != cMolecule && token.descriptorType != cDocument) {
        return DisposeHighLevelEvent(event, reply, errAECantHandleClass);
    }
    // The layout clean-up is not reachable from scripting yet.
    return DisposeHighLevelEvent(event, reply, errAEEventNotHandled);
}

OSErr HandleAEStructToPict(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    DescType type = 0;
    Size size = 0;
    // Looks at type and size before fetching, so that empty data or data of another type is
    // refused without any attempt to coerce it.
    if (OSErr err = AESizeOfParam(event, keyDirectObject, &type, &size))
        return DisposeHighLevelEvent(event, reply, err);
    if (size == 0 || type != typeStructure)
        return DisposeHighLevelEvent(event, reply, kNotStructureData);
    StAEDesc data, bounds;
    AEGetParamDesc(event, keyDirectObject, typeStructure, &data);
    // The bounds are optional. Fetching them here also keeps GotRequiredParams from finding them
    // missed.
    MyAEGetParamDesc(event, FourCC("BNDS"), FourCC("crec"), true, &bounds);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    std::string bytes = GetAEDescData(data);
    // The length has to be given because the literal contains a zero byte: 4 letters, the zero and
    // 8 more characters make 13. Without it the string would end after ZVIF.
    static const std::string kWrapper("ZVIF\0VjZV0100", 13);
    // Removes ZVIF and the zero, five bytes, so that the data starts with VjZV0100 and passes the
    // binary test below.
    if (bytes.compare(0, 13, kWrapper) == 0)
        bytes.erase(0, 5);
    const bool binary = bytes.compare(0, 8, "VjZV0100") == 0;
    // Accepts a byte from 0x31 to 0x7A followed by RTS: "1RTS" passes and "0RTS" does not. The
    // size is tested first, so short data is never read past its end.
    auto isHeader = [](const std::string& b, std::size_t at) {
        return b.size() >= at + 4 && std::uint8_t(b[at]) >= 0x31 && std::uint8_t(b[at]) <= 0x7A && b[at + 1] == 'R' &&
            b[at + 2] == 'T' && b[at + 3] == 'S';
    };
    // Six bytes, with the length given because the last two are zeros.
    static const std::string kLegacyPrefix("DTVZ\0\0", 6);
    // Data that starts directly with the header gets the prefix put in front, which moves the
    // header to offset 6, where the next test looks for it.
    if (!binary && isHeader(bytes, 0))
        bytes.insert(0, kLegacyPrefix);
    // From here on the data is either binary or has the prefix with a valid header right behind
    // it; anything else is refused as not being structure data.
    if (!binary && (bytes.compare(0, 6, kLegacyPrefix) != 0 || !isHeader(bytes, 6)))
        return DisposeHighLevelEvent(event, reply, kNotStructureData);
    // Rendering the structure as a picture needs an internal document and the PDF writer.
    return DisposeHighLevelEvent(event, reply, errAEEventNotHandled);
}
