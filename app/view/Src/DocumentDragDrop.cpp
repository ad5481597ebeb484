/*
 * Runs drag and drop for document windows, both as the source of a drag and as the receiver of a
 * drop. Drag_DoDrag promises flavours without their bytes, SupplyFlavour produces them on request,
 * and TrackDrag follows the pointer through the windows registered by DragDrop_RegisterPort.
 * ReceiveDrop hands each item to DropItem, then centres whatever was added on the drop point. The
 * handlers receive no context of their own, so they share the file's static state, which
 * Drag_DoDrag fills before tracking and resets afterwards; this allows one drag at a time.
 */
#include "DocumentDragDrop.h"

#include "CwFile.h"
#include "CwPict.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "DragTrackers.h"
#include "NativeScrapData.h"
#include "Page.h"
#include "PasteFrom.h"
#include "ScrapTextStyle.h"
#include "TrackingHandler.h"
#include "ZVPictDesc.h"
#include "ZVText.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvViewService.h"

#include "AppGlobals.h"
#include "Cursors.h"
#include "InputPolling.h"

#include "compatCFBase.h"
#include "compatDrag.h"
#include "compatEvents.h"
#include "compatHandles.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

using compat::DragRef;
using compat::FlavorType;
using compat::OSStatus;
using LongPoint = qk::PointTemplate3D<long>;

constexpr FlavorType kZVIF = compat::FourCC("ZVIF");
constexpr FlavorType kSTRU = compat::FourCC("STRU");
constexpr FlavorType kPICT = compat::FourCC("PICT");
constexpr FlavorType kPDF = compat::FourCC("PDF ");
constexpr FlavorType kTEXT = compat::FourCC("TEXT");
constexpr FlavorType kRTF = compat::FourCC("RTF ");
constexpr FlavorType kOwnStyles = compat::FourCC("Csty");
constexpr FlavorType kStyles = compat::FourCC("styl");
constexpr FlavorType kClippingName = compat::FourCC("ucln");
constexpr OSStatus kParamErr = -50;

// What every window's handlers and the drag share while one runs.
struct TrackingRecord {
    DragTrackCallback callback = nullptr;
    TrackingHandlerBase* tracker = nullptr;
    compat::Point start{};
    bool accept = false;
    bool insideSource = false;
};

TrackingRecord lRecord;
DragRef lDragRef = nullptr;
// Null unless a drag started by Drag_DoDrag is running, so a drag from another program never
// matches it and its drop is pasted as foreign data.
Document* lDragSourceDoc = nullptr;
// Set by ReceiveDrop and read by the leave message, which must tell a finished drop from a pointer
// that moved out of the window. Drag_GetDropPoint also answers only while it is set.
bool lDropping = false;
LongPoint lMousePos{0, 0, 0};
bool lDragHiliteVisible = false;
// Keyed by window, with the tracking handler first and the receive handler second;
// DragDrop_UnregisterPort relies on that order.
std::map<compat::WindowRef, std::pair<compat::DragHandlerRef, compat::DragHandlerRef>> lRegistered;

// The flavours a drop takes, which also decide whether a window accepts a drag.
bool Importable(FlavorType type)
{
    for (FlavorType t : {kZVIF, kSTRU, kPICT, kPDF, kTEXT, kRTF, compat::kDragFlavorTypeHFS})
        if (t == type)
            return true;
    return false;
}

// One importable flavour on any item is enough to accept the whole drag. Items and flavours are
// numbered from 1, hence the inclusive loops, and a flavour whose type cannot be read is passed
// over.
bool DragHasImportableFlavour(DragRef drag)
{
    std::uint16_t items = 0;
    compat::CountDragItems(drag, items);
    for (std::uint16_t i = 1; i <= items; ++i) {
        compat::DragItemRef item = 0;
        compat::GetDragItemReferenceNumber(drag, i, item);
        std::uint16_t flavours = 0;
        compat::CountDragItemFlavors(drag, item, flavours);
        for (std::uint16_t f = 1; f <= flavours; ++f) {
            FlavorType type = 0;
            if (compat::GetFlavorType(drag, item, f, type) == compat::noErr && Importable(type))
                return true;
        }
    }
    return false;
}

// The axis of the larger movement from the start point is kept.
compat::Point Constrained(compat::Point mouse, const compat::Point& start)
{
    // From a start of (10, 10), a mouse at (40, 25) has moved 30 across and 15 down, so the result
    // is (40, 10). Equal distances take the else branch and keep the vertical movement.
    if (std::abs(mouse.x - start.x) > std::abs(mouse.y - start.y))
        mouse.y = start.y;
    else
        mouse.x = start.x;
    return mouse;
}

LongPoint ToWindowPixels(CwPortBase& port, const compat::Point& global)
{
    return port.GlobalToCurPoint(CwPortBase::ShortPoint(global.x, global.y, 0));
}

// The bytes of a flavour of the source document's lassoed objects.
OSStatus SupplyFlavour(FlavorType type, compat::DragItemRef item, DragRef drag)
{
    // The bytes are made from the live selection when a receiver asks for them, not when the drag
    // starts, so the source document must stay set until tracking has ended.
    if (!lDragSourceDoc || !lDragSourceDoc->GetMainPage())
        return compat::badDragFlavorErr;
    const ZvSelection& lassoed = lDragSourceDoc->GetMainPage()->LassoedOnly();
    std::string bytes;
    if (type == kZVIF) {
        std::ostringstream stream;
        if (WriteZVX(lassoed, stream, kZVXWriteSelection) != 0)
            return compat::badDragFlavorErr;
        bytes = stream.str();
    } else if (type == kTEXT) {
        // Only the first title with text is offered. If none has any, the flavour is still
        // delivered, with zero bytes.
        for (ZVText* title : lassoed.RefreshCachedTitles())
            if (!title->GetText().empty()) {
                bytes = title->GetText();
                break;
            }
    } else if (type == kSTRU) {
        if (const std::int16_t status = CopyAsStructure(lassoed, bytes); status != 0)
            return status;
    } else if (type == kPDF) {
        // A lone picture object offers its own picture; anything else its drawing with the
        // structure embedded.
        const ZVObjectSet<ZVObject*>& objects = lassoed.GetObjects();
        // The cast is tried only for a selection of exactly one object. Two pictures, or a picture
        // with a caption object, go to the branch that draws the whole selection.
        const ZVPictDesc* picture = objects.size() == 1 ? dynamic_cast<const ZVPictDesc*>(*objects.begin()) : nullptr;
        if (picture && picture->GetPicture() && picture->GetPicture()->GetNative()) {
            compat::CFDataRef pdf = picture->GetPicture()->GetPDF();
            // A lone native picture that yields no PDF fails the request; it does not fall back to
            // drawing the selection.
            if (pdf == nullptr)
                return compat::badDragFlavorErr;
            bytes = compat::CFDataGetBytes(pdf);
        } else {
            bytes = ZvServices::FileTypes()->MakeClipboardPDF(lassoed, false);
        }
    } else {
        return compat::badDragFlavorErr;
    }
    return compat::SetDragItemFlavorData(drag, item, type, bytes.data(), static_cast<long>(bytes.size()));
}

// A drop on the desktop's trash: XDG's trash folder of the user.
bool IsTrash(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::filesystem::path data;
    // An unset or empty XDG_DATA_HOME falls back to HOME. With HOME as /home/u, the folders that
    // match are /home/u/.local/share/Trash and its files subfolder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else
        return false;
    std::error_code ignored;
    // Both paths are resolved the same way, so a symbolic link or a dot segment in either does not
    // spoil the comparison.
    const std::filesystem::path trash = std::filesystem::weakly_canonical(data / "Trash", ignored);
    const std::filesystem::path dropped = std::filesystem::weakly_canonical(folder, ignored);
    return dropped == trash || dropped == trash / "files";
}

OSStatus TrackDrag(compat::DragTrackingMessage message, compat::WindowRef window, DragRef drag)
{
    // Installed for every registered window, so it sees drags from this program and from others.
    // The enter message decides acceptance, the in-window messages depend on that decision, and
    // the leave message clears it.
    Document* document = WindowToDocument(window);
    if (!document)
        return kParamErr;
    CwPortBase* port = document->GetPort();
    const bool ownWindow = lDragSourceDoc && document == lDragSourceDoc;
    switch (message) {
    case compat::kDragTrackingEnterWindow:
        lRecord.accept = DragHasImportableFlavour(drag);
        // Drag_DoDrag starts with insideSource true, so the first entry into the source window
        // does not hide the cursor; only a return after leaving it does. The test therefore has to
        // come before the flag is updated.
        if (!lRecord.insideSource && ownWindow)
            Cursor_HideCursor();
        lRecord.insideSource = ownWindow;
        if (!ownWindow && port)
            port->InvalRect(document->GetDrawingPaneRect());
        break;
    case compat::kDragTrackingInWindow: {
        if (!lRecord.accept || !port)
            break;
        compat::Point mouse{};
        compat::GetDragMouse(drag, &mouse, nullptr);
        compat::DragAttributes attributes = 0;
        compat::GetDragAttributes(drag, attributes);
        const bool inSender = (attributes & compat::kDragInsideSenderWindow) != 0;
        // The tracker's feedback is drawn only while the pointer is in the window that started the
        // drag. The callback gets the position in that port's current coordinates, and the buffer
        // is flushed so the feedback shows at once.
        if (inSender && lRecord.callback) {
            const LongPoint p = ToWindowPixels(*port, mouse);
            lRecord.callback(lRecord.tracker, &p);
            port->FlushBuffer();
        }
        std::uint32_t modifiers = 0;
        compat::GetDragModifiers(drag, &modifiers, nullptr, nullptr);
        if (inSender && (modifiers & compat::shiftKey)) {
            compat::Point constrained = Constrained(mouse, lRecord.start);
            // The simple axis rule is the fallback. When a tracker and a scale exist, the
            // tracker's own constrained point replaces it, converted from document units to
            // current coordinates and then to global ones, which SetDragMouse is given here.
            if (lRecord.tracker)
                if (const DocScale* scale = document->GetMainPage()->GetScale()) {
                    const auto c = lRecord.tracker->ConstrainedPoint();
                    const auto g =
                        port->CurToGlobalPoint({scale->InternToCurXCoord(c.x), scale->InternToCurYCoord(c.y), 0});
                    constrained = {g.x, g.y};
                }
            compat::SetDragMouse(drag, constrained);
        } else if (!inSender && (attributes & compat::kDragHasLeftSenderWindow)) {
            lDragHiliteVisible = true;
        }
        break;
    }
    case compat::kDragTrackingLeaveWindow:
        // After a drop insideSource must survive, because Drag_DoDrag reports it to its caller
        // once tracking ends. Without a drop the pointer has really left, so the flag is cleared
        // and the cursor shown.
        if (!lDropping) {
            lRecord.insideSource = false;
            Cursor_ShowCursor();
        }
        if (lRecord.accept) {
            // A null point tells the tracker that the pointer is no longer in the source window.
            // It is withheld after a drop, so the last tracked position stands.
            if (ownWindow && !lDropping && lRecord.callback)
                lRecord.callback(lRecord.tracker, nullptr);
            lDragHiliteVisible = false;
            if (port)
                port->InvalRect(document->GetDrawingPaneRect());
        }
        // Both flags are reset for whichever window comes next; acceptance is worked out again by
        // its enter message.
        lRecord.accept = false;
        lDropping = false;
        break;
    default:
        break;
    }
    return compat::noErr;
}

// A legacy picture from a flavour's bytes (null for none).
std::unique_ptr<CwPict> LegacyPicture(const std::string& bytes)
{
    if (bytes.empty())
        return nullptr;
    compat::Handle handle = compat::NewHandle(bytes.size());
    if (handle == nullptr)
        return nullptr;
    std::memcpy(*handle, bytes.data(), bytes.size());
    return std::make_unique<CwPict>(handle, true, false);
}

// The styles of a dropped text, in the machine's order with sizes in document units: the
// program's own records, else (without RTF) the classic records in points.
bool DroppedTextStyles(DragRef drag, compat::DragItemRef item, bool hasRtf, std::string& styles)
{
    // The caller must go by the return value, not by whether styles is empty: on a false result
    // the string can still hold unconverted bytes.
    if (compat::GetFlavorData(drag, item, kOwnStyles, styles) == compat::noErr && !styles.empty()) {
        ConvertInternalClipboardStylesEndianess(styles.data(), styles.size(), false);
        return true;
    }
    if (hasRtf || compat::GetFlavorData(drag, item, kStyles, styles) != compat::noErr || styles.empty())
        return false;
    compat::Handle handle = compat::NewHandle(styles.size());
    if (handle == nullptr)
        return false;
    std::memcpy(*handle, styles.data(), styles.size());
    ScreenToInternStyleScrap(handle);
    // The size is read back from the handle instead of reusing the old one, so the string matches
    // the handle as it stands after the conversion.
    styles.assign(*handle, compat::GetHandleSize(handle));
    compat::DisposeHandle(handle);
    return true;
}

// One dragged item pasted by the first flavour it has, in the order of preference; a paste gives
// the item the status 0 whatever it reported, an item without a usable flavour the lookup's status.
OSStatus DropItem(Page& page, CwPortBase& port, DragRef drag, compat::DragItemRef item,
                  const qk::PointTemplate3D<double>& drop)
{
    Document* document = page.GetDocument();
    // Used after the two structure flavours, where just the area of the new objects needs
    // redrawing. The picture branches invalidate the whole drawing pane instead.
    const auto redrawNew = [&] {
        if (!document->NewObjects().empty())
            page.InvalWindow(document->NewObjects().GetRect());
    };
    std::string bytes;
    if (compat::GetFlavorData(drag, item, kZVIF, bytes) == compat::noErr) {
        std::istringstream stream(bytes);
        ReadZVX(&page, &stream, kZVXReadInsert, static_cast<PastePreference>(4), nullptr, {0, 0, 0});
        redrawNew();
        return compat::noErr;
    }
    if (compat::GetFlavorData(drag, item, kSTRU, bytes) == compat::noErr) {
        PasteFrom(&page, bytes, "<Drag & Drop>", FileTypeCode("ZVTS"), true, 4, nullptr, false);
        redrawNew();
        return compat::noErr;
    }
    // A picture made by this program is pasted straight away. Any other is held here while PDF is
    // tried, so PDF wins over a foreign legacy picture, and the picture still wins over text.
    std::unique_ptr<CwPict> foreign;
    if (compat::GetFlavorData(drag, item, kPICT, bytes) == compat::noErr) {
        foreign = LegacyPicture(bytes);
        if (foreign && foreign->WasGeneratedByZelvane()) {
            page.PastePicture(std::move(foreign), 1, 0);
            port.InvalRect(document->GetDrawingPaneRect());
            return compat::noErr;
        }
    }
    // A PDF pastes the structure it carries, else itself as a picture.
    OSStatus status = compat::GetFlavorData(drag, item, kPDF, bytes);
    // An empty PDF flavour counts as absent and lets the later flavours have their turn; the text
    // branch treats empty text the same way.
    if (status == compat::noErr && !bytes.empty()) {
        auto picture = std::make_unique<CwPict>();
        const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(bytes));
        picture->SetPDF(data.get());
        page.PastePicture(std::move(picture), 1, 0);
        port.InvalRect(document->GetDrawingPaneRect());
        return compat::noErr;
    }
    if (foreign) {
        page.PastePicture(std::move(foreign), 1, 0);
        port.InvalRect(document->GetDrawingPaneRect());
        return compat::noErr;
    }
    status = compat::GetFlavorData(drag, item, kTEXT, bytes);
    if (status == compat::noErr && !bytes.empty()) {
        std::string rtf;
        const bool hasRtf = compat::GetFlavorData(drag, item, kRTF, rtf) == compat::noErr && !rtf.empty();
        std::string styles;
        const bool hasStyles = DroppedTextStyles(drag, item, hasRtf, styles);
        // RTF is used only when no style records were found. Text that carries the program's own
        // records is pasted with those even if RTF came along.
        const bool useRtf = hasRtf && !hasStyles;
        ZvServices::View()->PasteText(page, bytes, hasStyles ? &styles : nullptr, useRtf ? &rtf : nullptr,
                                      ZvServices::View()->GetDropPoint(page));
        return compat::noErr;
    }
    // A file from the desktop: its drawing is inserted at the drop point. Once its record is read
    // the item has succeeded, whether or not the file could be dropped.
    status = compat::GetFlavorData(drag, item, compat::kDragFlavorTypeHFS, bytes);
    if (status != compat::noErr)
        return status;
    if (const std::string path = compat::HFSFlavorPath(bytes); !path.empty()) {
        CwFile file;
        file.SetFullPathName(path);
        DropFileOnDocument(file, *document, drop);
    }
    return compat::noErr;
}

// The dragged items' structures pasted into the document, centred on the drop point.
OSStatus ReceiveDrop(compat::WindowRef window, DragRef drag)
{
    Document* document = WindowToDocument(window);
    if (!document)
        return kParamErr;
    // Set before any of the early returns, so the leave message knows about the drop even if
    // nothing is pasted.
    lDropping = true;
    // A drop on the source document pastes nothing. It only records that the drag ended at home,
    // and the caller of Drag_DoDrag learns this through insideSource.
    if (lDragSourceDoc && document == lDragSourceDoc) {
        lRecord.insideSource = true;
        return compat::noErr;
    }
    if (!document->Writable())
        return compat::noErr;
    Page* main = document->GetMainPage();
    CwPortBase* port = document->GetPort();
    if (!main || !port)
        return compat::noErr;
    compat::Point mouse{};
    compat::GetDragMouse(drag, &mouse, nullptr);
    // Stored before the items are pasted, because Drag_GetDropPoint hands out this position while
    // the drop is in progress.
    lMousePos = ToWindowPixels(*port, mouse);
    const DocScale& scale = *main->GetScale();
    const qk::PointTemplate3D<double> drop{scale.CurToInternXCoord(lMousePos.x), scale.CurToInternYCoord(lMousePos.y),
                                           0};
    // Clearing the lasso and the set of new objects first means that the set afterwards describes
    // this drop alone, which both the undo decision and the centring below depend on.
    document->NothingLassoed();
    document->NewObjects().clear();
    // Raised for the duration of the pastes and lowered after the loop. A return added in between
    // would leave the counter too high.
    ++gInHighLevelEvent;
    OSStatus status = compat::noErr;
    std::uint16_t items = 0;
    compat::CountDragItems(drag, items);
    for (std::uint16_t i = 1; i <= items; ++i) {
        compat::DragItemRef item = 0;
        compat::GetDragItemReferenceNumber(drag, i, item);
        // Each item overwrites the status, so the last one decides the result: a failed first item
        // followed by a good second one reports success. A drag without items reports noErr.
        status = DropItem(*main, *port, drag, item, drop);
    }
    --gInHighLevelEvent;
    // Nothing was added, so the saved undo is cancelled rather than ended, and there is no
    // rectangle to centre.
    if (document->NewObjects().empty()) {
        ZvServices::Selection()->CancelSavedUndo(*document);
        return status;
    }
    ZvServices::Selection()->EndRecordUndo(*document);
    const qk::RectTemplate<double> r = document->NewObjects().GetRect();
    qk::MatrixTemplate2D<double> m;
    // The offset moves the centre of the new objects' common rectangle to the drop point. With
    // left 10, right 30 and a drop at x 100, the centre is 20 and the shift is 80. One matrix
    // serves all of them, so their relative positions are kept.
    m.e = drop.x - (r.left + r.right) / 2;
    m.f = drop.y - (r.top + r.bottom) / 2;
    for (ZVObject* object : document->NewObjects()) {
        object->Transform(m);
        object->SetLassoed(true);
    }
    // The rectangle is asked for again because the objects have moved since r was taken.
    main->InvalWindow(document->NewObjects().GetRect());
    return status;
}

}  // namespace

// Returns only after tracking has finished, so the callback and tracker need to live just as long
// as this call. The result is the tracking status, or an error if the port has no document or no
// drag could be created.
std::int16_t Drag_DoDrag(CwPortBase* port, const LongPoint& press, int kind, DragTrackCallback callback,
                         TrackingHandlerBase* tracker, bool* insideSource)
{
    Document* document = port ? WindowToDocument(port->GetWindow()) : nullptr;
    if (!document)
        return kParamErr;
    DragRef drag = nullptr;
    if (const OSStatus status = compat::NewDrag(drag); status != compat::noErr)
        return static_cast<std::int16_t>(status);
    // Objects add a PDF and text adds plain text, ahead of the two structure flavours; any other
    // kind offers the structure flavours alone. The null data and unknown size make these
    // promises, filled later by SupplyFlavour.
    if (kind == kDragObjects || kind == kDragText)
        compat::AddDragItemFlavor(drag, 1, kind == kDragObjects ? kPDF : kTEXT, nullptr, compat::kFlavorSizeUnknown, 0);
    compat::AddDragItemFlavor(drag, 1, kSTRU, nullptr, compat::kFlavorSizeUnknown, 0);
    compat::AddDragItemFlavor(drag, 1, kZVIF, nullptr, compat::kFlavorSizeUnknown, 0);
    // The name of a clipping the desktop makes of the drop: the title as UTF-16.
    const std::string title = CwDocument::SGetUserVisibleTitle(document);
    std::u16string units(title.begin(), title.end());
    compat::AddDragItemFlavor(drag, 1, kClippingName, units.data(), static_cast<long>(units.size() * 2), 0);
    const CwPortBase::ShortPoint global = port->CurToGlobalPoint(press);
    // Has to be complete before tracking starts, since the handlers and the input procedure read
    // it. The press is kept in global coordinates, the same system as the drag's mouse, so the two
    // can be compared directly.
    lRecord = TrackingRecord{callback, tracker, {global.x, global.y}, true, true};
    compat::SetDragSendProc(drag, SupplyFlavour);
    compat::SetDragInputProc(drag, [](compat::Point& mouse, std::uint32_t& modifiers, DragRef) {
        // Any one of the three keys holds the pointer to an axis through the press point, while
        // the handler's refinement through the tracker applies to shift alone.
        if (modifiers & (compat::cmdKey | compat::shiftKey | compat::controlKey))
            mouse = Constrained(mouse, lRecord.start);
        return compat::noErr;
    });
    lDragRef = drag;
    lDragSourceDoc = document;
    std::uint32_t modifiers = 0;
    if (Mouse_IsDown())
        modifiers |= 0x0080;
    if (KB_TestKeyDown(17))
        modifiers |= compat::cmdKey;
    if (KB_TestKeyDown(19))
        modifiers |= compat::shiftKey;
    if (KB_TestKeyDown(11))
        modifiers |= compat::optionKey;
    if (KB_TestKeyDown(18))
        modifiers |= compat::controlKey;
    const OSStatus status = compat::TrackDrag(drag, {global.x, global.y}, modifiers);
    // The record outlives this call and the window handlers stay installed, so the caller's
    // pointers are dropped here; a later drag from another program must not reach them.
    lRecord.callback = nullptr;
    lRecord.tracker = nullptr;
    if (insideSource)
        *insideSource = lRecord.insideSource;
    std::string folder;
    // The drop location is read from the drag, so this has to come before DisposeDrag. A drop on
    // the trash clears the objects lassoed on the source document's main page.
    if (compat::GetDropLocation(drag, folder) == compat::noErr && IsTrash(folder))
        if (Page* main = document->GetMainPage())
            main->LassoedOnly().Clear(true);
    compat::DisposeDrag(drag);
    lDragRef = nullptr;
    lDragSourceDoc = nullptr;
    lDropping = false;
    return static_cast<std::int16_t>(status);
}

void DragDrop_RegisterPort(CwPortBase* port)
{
    compat::WindowRef window = port ? port->GetWindow() : nullptr;
    // Registering the same window twice does nothing, which keeps one pair of handlers per window
    // and so prevents a drop from being received twice.
    if (!window || lRegistered.count(window))
        return;
    lRegistered[window] = {compat::InstallTrackingHandler(TrackDrag, window),
                           compat::InstallReceiveHandler(ReceiveDrop, window)};
}

std::int16_t DragDrop_UnregisterPort(CwPortBase* port)
{
    compat::WindowRef window = port ? port->GetWindow() : nullptr;
    // A null port gives a null window, which registration never stores, so it ends in the same
    // harmless 0 as a window that was not registered.
    const auto found = lRegistered.find(window);
    if (found == lRegistered.end())
        return 0;
    compat::RemoveTrackingHandler(found->second.first, window);
    const OSStatus status = compat::RemoveReceiveHandler(found->second.second, window);
    // The entry goes whatever the removal reported, so the window can be registered afresh.
    lRegistered.erase(found);
    return static_cast<std::int16_t>(status);
}

bool Drag_HiliteVisible()
{
    // Without a drag started here there is nothing to ask, so drags from other programs give
    // false. Otherwise the answer comes from the drag's current attributes and turns true once the
    // pointer has left the sender window.
    if (!lDragRef)
        return false;
    compat::DragAttributes attributes = 0;
    compat::GetDragAttributes(lDragRef, attributes);
    return (attributes & compat::kDragHasLeftSenderWindow) != 0;
}

bool Drag_GetDropPoint(LongPoint* point)
{
    if (!lDropping)
        return false;
    // A null point is allowed for callers that only want to know whether a drop is in progress. On
    // a false result the point is left untouched.
    if (point)
        *point = lMousePos;
    return true;
}
