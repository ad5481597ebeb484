/*
 * Keeps the drags and drag handlers of the program and carries a drag from its source to the
 * window that receives it. A source makes a drag, adds items with flavours, either as bytes or as
 * promises, and calls TrackDrag, which hands it to the backend. DragCrossing turns pointer
 * positions into enter, inside and leave messages and offers the drop to the receive handlers.
 * Those read the flavours back, at which point a promise is fetched or asked of the sender. The
 * public calls taking a drag check it against the list of live drags first, and all state sits in
 * one function-local static.
 */
#include "compatBackend.h"
#include "compatDragImpl.h"

#include <glib.h>

#include <algorithm>
#include <map>
#include <memory>

namespace compat {

// The pointer leads into the items vector, so it holds only until an item is added.
DragItem* Drag::Item(DragItemRef reference)
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [reference](const DragItem& item) { return item.reference == reference; });
    return found == items.end() ? nullptr : &*found;
}

// Null means either an unknown item or an unknown flavour. Callers that must report which of the
// two ask Item again.
DragFlavor* Drag::Flavour(DragItemRef reference, FlavorType type)
{
    DragItem* item = Item(reference);
    if (!item)
        return nullptr;
    const auto found = std::find_if(item->flavours.begin(), item->flavours.end(),
                                    [type](const DragFlavor& flavour) { return flavour.type == type; });
    return found == item->flavours.end() ? nullptr : &*found;
}

namespace {

struct HandlerEntry {
    DragHandlerRef id = 0;
    DragTrackingHandler tracking;
    DragReceiveHandler receive;
};

// The owned list holds the memory, while the live list is what a reference is checked against.
// Both handler tables are keyed by window, with null as the key for handlers that serve every
// window.
struct DragState {
    std::vector<DragRef> live;
    std::vector<std::unique_ptr<Drag>> owned;  // drags made by NewDrag
    std::map<WindowRef, std::vector<HandlerEntry>> tracking;
    std::map<WindowRef, std::vector<HandlerEntry>> receiving;
    // One counter serves both tables, so a tracking and a receive handler do not share an id. It
    // starts at 1, which leaves 0 as the id of an entry not yet installed.
    DragHandlerRef nextId = 1;
};

DragState& Drags()
{
    static DragState state;
    return state;
}

// The handlers that serve a window: its own, else those installed for every window.
std::vector<HandlerEntry> HandlersFor(const std::map<WindowRef, std::vector<HandlerEntry>>& table, WindowRef window)
{
    // A window's own handlers replace the general ones and are not added to them. Once the last of
    // its own is removed, the empty list falls back to the general ones. The result is a copy, so
    // a handler may install or remove handlers while the caller walks through it.
    const auto own = table.find(window);
    if (own != table.end() && !own->second.empty())
        return own->second;
    const auto all = table.find(nullptr);
    return all == table.end() ? std::vector<HandlerEntry>() : all->second;
}

DragHandlerRef Install(std::map<WindowRef, std::vector<HandlerEntry>>& table, HandlerEntry entry, WindowRef window)
{
    entry.id = Drags().nextId++;
    table[window].push_back(std::move(entry));
    return table[window].back().id;
}

OSStatus Remove(std::map<WindowRef, std::vector<HandlerEntry>>& table, DragHandlerRef id, WindowRef window)
{
    // The window must be the one given at installation: an id installed for null is not found
    // under a particular window.
    const auto found = table.find(window);
    if (found == table.end())
        return handlerNotFoundErr;
    auto& entries = found->second;
    const auto entry = std::find_if(entries.begin(), entries.end(), [id](const HandlerEntry& e) { return e.id == id; });
    if (entry == entries.end())
        return handlerNotFoundErr;
    entries.erase(entry);
    return noErr;
}

void Track(DragTrackingMessage message, WindowRef window, Drag& drag)
{
    for (const HandlerEntry& entry : HandlersFor(Drags().tracking, window))
        if (entry.tracking)
            entry.tracking(message, window, &drag);
}

// The bytes of a flavour: a promise is kept by the sender, a drag from another program read.
OSStatus FetchFlavour(Drag& drag, DragItemRef item, FlavorType type, const std::string** bytes)
{
    // Leaves a pointer to the stored bytes in the output, valid until the drag's items or flavours
    // change. On an error the output stays untouched.
    DragFlavor* flavour = drag.Flavour(item, type);
    if (!flavour)
        return drag.Item(item) ? badDragFlavorErr : badDragItemErr;
    // The flag decides, not the length of the data, because a flavour may truly hold zero bytes.
    // Bytes once obtained are kept, so a second request does not go back to the source.
    if (!flavour->hasData) {
        if (drag.fetch) {
            std::string data;
            if (!drag.fetch(item, type, data))
                return cantGetFlavorErr;
            flavour = drag.Flavour(item, type);
            flavour->data = std::move(data);
            flavour->hasData = true;
        } else if (drag.send) {
            // A copy of the procedure is called, so it stays intact even if the sender sets
            // another one from inside the call.
            const DragSendDataProc send = drag.send;
            const OSStatus status = send(type, item, &drag);
            if (status != noErr)
                return status;
            // The sender may have added items or flavours, which can move the vectors, so the old
            // pointer is no longer usable. An answer of noErr counts only if the bytes were really
            // stored, as SetDragItemFlavorData does.
            flavour = drag.Flavour(item, type);
            if (!flavour || !flavour->hasData)
                return cantGetFlavorErr;
        } else {
            return cantGetFlavorErr;
        }
    }
    *bytes = &flavour->data;
    return noErr;
}

}  // namespace

OSStatus NewDrag(DragRef& drag)
{
    auto& state = Drags();
    state.owned.push_back(std::make_unique<Drag>());
    drag = state.owned.back().get();
    drag->outgoing = true;
    state.live.push_back(drag);
    return noErr;
}

OSStatus DisposeDrag(DragRef drag)
{
    auto& state = Drags();
    // The reference is only compared and not read, so null or a drag already disposed of yields
    // badDragRefErr.
    const auto owned = std::find_if(state.owned.begin(), state.owned.end(),
                                    [drag](const std::unique_ptr<Drag>& d) { return d.get() == drag; });
    if (owned == state.owned.end())
        return badDragRefErr;
    std::erase(state.live, drag);
    state.owned.erase(owned);
    return noErr;
}

OSStatus AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const void* data, long size,
                           FlavorFlags flags)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    // Null data promises the bytes for later only together with kFlavorSizeUnknown. Null with size
    // 0 is a present but empty flavour, and null with size 5 is a paramErr.
    const bool promise = !data && size == kFlavorSizeUnknown;
    if (!promise && (size < 0 || (size > 0 && !data)))
        return paramErr;
    // This comes before the item is created, so a refused duplicate leaves the drag unchanged.
    if (drag->Flavour(item, type))
        return duplicateFlavorErr;
    DragItem* entry = drag->Item(item);
    if (!entry) {
        // An item comes into being with its first flavour. SetDragItemBounds and
        // SetDragItemFlavorData do not create one, so they have to come after this.
        drag->items.push_back(DragItem{item, {}, {}});
        entry = &drag->items.back();
    }
    DragFlavor flavour{type, flags, !promise, {}};
    if (!promise)
        flavour.data.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
    entry->flavours.push_back(std::move(flavour));
    return noErr;
}

OSStatus SetDragItemFlavorData(DragRef drag, DragItemRef item, FlavorType type, const void* data, long size)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    if (size < 0 || (size > 0 && !data))
        return paramErr;
    // Fills or replaces the bytes of a flavour already added. Setting hasData turns a promise into
    // a kept one, which is how a send procedure delivers.
    DragFlavor* flavour = drag->Flavour(item, type);
    if (!flavour)
        return drag->Item(item) ? badDragFlavorErr : badDragItemErr;
    flavour->data.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
    flavour->hasData = true;
    return noErr;
}

OSStatus SetDragItemBounds(DragRef drag, DragItemRef item, const Rect& bounds)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    DragItem* entry = drag->Item(item);
    if (!entry)
        return badDragItemErr;
    entry->bounds = bounds;
    return noErr;
}

OSStatus SetDragSendProc(DragRef drag, DragSendDataProc proc)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    drag->send = std::move(proc);
    return noErr;
}

OSStatus SetDragInputProc(DragRef drag, DragInputProc proc)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    drag->input = std::move(proc);
    return noErr;
}

OSStatus CountDragItems(DragRef drag, std::uint16_t& count)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    count = static_cast<std::uint16_t>(drag->items.size());
    return noErr;
}

OSStatus GetDragItemReferenceNumber(DragRef drag, std::uint16_t index, DragItemRef& item)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    // Indexes count from 1: with three items, 1 to 3 are valid and 3 reads items[2].
    if (index == 0 || index > drag->items.size())
        return badDragItemErr;
    item = drag->items[index - 1u].reference;
    return noErr;
}

OSStatus CountDragItemFlavors(DragRef drag, DragItemRef item, std::uint16_t& count)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    const DragItem* entry = drag->Item(item);
    if (!entry)
        return badDragItemErr;
    count = static_cast<std::uint16_t>(entry->flavours.size());
    return noErr;
}

OSStatus GetFlavorType(DragRef drag, DragItemRef item, std::uint16_t index, FlavorType& type)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    const DragItem* entry = drag->Item(item);
    if (!entry)
        return badDragItemErr;
    // Counts from 1 as well, in the order in which the flavours were added.
    if (index == 0 || index > entry->flavours.size())
        return badDragFlavorErr;
    type = entry->flavours[index - 1u].type;
    return noErr;
}

OSStatus GetFlavorFlags(DragRef drag, DragItemRef item, FlavorType type, FlavorFlags& flags)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    const DragFlavor* flavour = drag->Flavour(item, type);
    if (!flavour)
        return drag->Item(item) ? badDragFlavorErr : badDragItemErr;
    flags = flavour->flags;
    return noErr;
}

OSStatus GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, std::size_t& size)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    const std::string* bytes = nullptr;
    // The size of a promise is known only once its bytes exist, so asking for it already makes the
    // source produce them. A following GetFlavorData then uses the stored bytes.
    const OSStatus status = FetchFlavour(*drag, item, type, &bytes);
    if (status == noErr)
        size = bytes->size();
    return status;
}

OSStatus GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, std::string& bytes)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    const std::string* data = nullptr;
    const OSStatus status = FetchFlavour(*drag, item, type, &data);
    if (status == noErr)
        bytes = *data;
    return status;
}

OSStatus GetDragMouse(DragRef drag, Point* mouse, Point* pinnedMouse)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    // Either output may be null when the caller wants only the other point.
    if (mouse)
        *mouse = drag->mouse;
    if (pinnedMouse)
        *pinnedMouse = drag->pinned;
    return noErr;
}

OSStatus SetDragMouse(DragRef drag, Point mouse)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    // Moves the pinned point alone. It holds until the next DragCrossing::MoveTo, which sets both
    // points from the pointer.
    drag->pinned = mouse;
    return noErr;
}

OSStatus GetDragOrigin(DragRef drag, Point& origin)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    origin = drag->origin;
    return noErr;
}

OSStatus GetDragModifiers(DragRef drag, std::uint32_t* modifiers, std::uint32_t* mouseDownModifiers,
                          std::uint32_t* mouseUpModifiers)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    if (modifiers)
        *modifiers = drag->modifiers;
    if (mouseDownModifiers)
        *mouseDownModifiers = drag->downModifiers;
    if (mouseUpModifiers)
        *mouseUpModifiers = drag->upModifiers;
    return noErr;
}

OSStatus GetDragAttributes(DragRef drag, DragAttributes& attributes)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    attributes = drag->attributes;
    return noErr;
}

OSStatus GetDropLocation(DragRef drag, std::string& folder)
{
    if (!detail::IsLiveDrag(drag))
        return badDragRefErr;
    folder = drag->dropFolder;
    return noErr;
}

DragHandlerRef InstallTrackingHandler(DragTrackingHandler handler, WindowRef window)
{
    return Install(Drags().tracking, HandlerEntry{0, std::move(handler), {}}, window);
}

OSStatus RemoveTrackingHandler(DragHandlerRef handler, WindowRef window)
{
    return Remove(Drags().tracking, handler, window);
}

DragHandlerRef InstallReceiveHandler(DragReceiveHandler handler, WindowRef window)
{
    return Install(Drags().receiving, HandlerEntry{0, {}, std::move(handler)}, window);
}

OSStatus RemoveReceiveHandler(DragHandlerRef handler, WindowRef window)
{
    return Remove(Drags().receiving, handler, window);
}

OSStatus TrackDrag(DragRef drag, Point start, std::uint32_t modifiers)
{
    // A drag made by NewForeignDrag is refused here, as it is not outgoing.
    if (!detail::IsLiveDrag(drag) || !drag->outgoing)
        return badDragRefErr;
    drag->origin = start;
    drag->mouse = start;
    drag->pinned = start;
    drag->modifiers = modifiers;
    drag->downModifiers = modifiers;
    drag->upModifiers = modifiers;
    // The window under the starting point counts as the sender. It may be null, and then the
    // sender window attributes are not set during the crossing.
    drag->sender = FindWindowAt(start);
    // Attributes and drop folder of an earlier run are cleared, so a drag tracked a second time
    // does not start out as having left its window.
    drag->attributes = 0;
    drag->dropFolder.clear();
    return detail::ActiveBackendImpl().TrackDrag(*drag, start, modifiers);
}

namespace detail {

bool IsLiveDrag(DragRef drag)
{
    const auto& live = Drags().live;
    // Searches by address only, so a stale reference can be tested without being read.
    return drag && std::find(live.begin(), live.end(), drag) != live.end();
}

DragRef NewForeignDrag()
{
    DragRef drag = nullptr;
    // Going through NewDrag puts the record on the owned and live lists, so DisposeDrag releases
    // it like any other. Clearing outgoing afterwards bars it from TrackDrag and from the
    // attribute for the sender's application.
    NewDrag(drag);
    drag->outgoing = false;
    return drag;
}

void ForgetDragHandlers(Window* window)
{
    // Null is the key of the handlers for every window, so without this return a null window would
    // remove all of those.
    if (!window)
        return;
    Drags().tracking.erase(window);
    Drags().receiving.erase(window);
}

void ResetDrags()
{
    // Only the handlers go. The drags stay live and the id counter runs on, so an old id does not
    // come to name a new handler.
    Drags().tracking.clear();
    Drags().receiving.clear();
}

void DragCrossing::MoveTo(Point global, std::uint32_t modifiers, WindowRef target, bool targetKnown)
{
    Point mouse = global;
    // Runs before the window is looked up, so the point it leaves in mouse decides which window
    // the drag is over.
    if (m_drag.input)
        m_drag.input(mouse, modifiers, &m_drag);
    m_drag.mouse = mouse;
    m_drag.pinned = mouse;
    m_drag.modifiers = modifiers;
    // The flag tells a null target meaning "over no window" from one that was not given and has to
    // be found from the point.
    WindowRef window = targetKnown ? target : FindWindowAt(mouse);
    if (window != m_over) {
        // The old window is left before the new one is entered. Going from A to B sends
        // LeaveWindow and LeaveHandler to A, then EnterHandler, EnterWindow and, in the same move,
        // InWindow to B.
        Leave();
        m_over = window;
        if (m_over) {
            if (m_drag.outgoing)
                m_drag.attributes |= kDragInsideSenderApplication;
            if (m_drag.sender && m_over == m_drag.sender)
                m_drag.attributes |= kDragInsideSenderWindow;
            Track(kDragTrackingEnterHandler, m_over, m_drag);
            Track(kDragTrackingEnterWindow, m_over, m_drag);
        }
    }
    if (m_over)
        Track(kDragTrackingInWindow, m_over, m_drag);
}

OSStatus DragCrossing::Drop()
{
    if (!m_over)
        return dragNotAcceptedErr;
    const std::vector<HandlerEntry> receivers = HandlersFor(Drags().receiving, m_over);
    if (receivers.empty())
        return dragNotAcceptedErr;
    // The first receiver to answer noErr ends the search. If none does, the answer of the last one
    // called is returned, and entries without a procedure leave dragNotAcceptedErr standing.
    OSStatus status = dragNotAcceptedErr;
    for (const HandlerEntry& entry : receivers) {
        if (!entry.receive)
            continue;
        status = entry.receive(m_over, &m_drag);
        if (status == noErr)
            break;
    }
    return status;
}

void DragCrossing::Leave()
{
    if (!m_over)
        return;
    WindowRef window = m_over;
    // Cleared before the handlers run, so a nested Leave, or the one in the destructor, does not
    // send the messages twice.
    m_over = nullptr;
    if (!FindShared(window))
        return;  // disposed meanwhile
    Track(kDragTrackingLeaveWindow, window, m_drag);
    Track(kDragTrackingLeaveHandler, window, m_drag);
    // The attributes change after the messages, so leave handlers still see the drag as inside.
    // The flag for having left the sender window then stays until TrackDrag clears it, even if the
    // drag comes back.
    if (m_drag.sender && window == m_drag.sender) {
        m_drag.attributes &= ~kDragInsideSenderWindow;
        m_drag.attributes |= kDragHasLeftSenderWindow;
    }
    m_drag.attributes &= ~kDragInsideSenderApplication;
}

}  // namespace detail
std::string MakeHFSFlavor(const std::string& path) { return std::string(kHFSFlavorPathOffset, '\0') + path; }

std::string HFSFlavorPath(const std::string& bytes)
{
    // Bytes that end at or before the offset carry no path, and substr would throw for a length
    // below it.
    if (bytes.size() <= kHFSFlavorPathOffset)
        return {};
    // Without a terminator find gives npos and min keeps the full length. "/tmp/a" followed by a
    // zero and more bytes gives "/tmp/a", while "tmp/a" gives an empty string.
    std::string path = bytes.substr(kHFSFlavorPathOffset);
    // A path ends at a terminator, should a sender write one; a relative one names no file.
    path.resize(std::min(path.find('\0'), path.size()));
    return path.empty() || path.front() != '/' ? std::string() : path;
}

std::vector<std::string> FilePathsOfURIList(const std::string& list)
{
    std::vector<std::string> paths;
    gchar** uris = g_uri_list_extract_uris(list.c_str());
    for (gchar** uri = uris; uri && *uri; ++uri) {
        gchar* host = nullptr;
        gchar* path = g_filename_from_uri(*uri, &host, nullptr);
        // A file URI may name a host. The path is of use here only if that host is absent, empty,
        // localhost or this machine. Entries that are not file URIs give a null path and are left
        // out.
        const bool local =
            !host || !*host || g_strcmp0(host, "localhost") == 0 || g_strcmp0(host, g_get_host_name()) == 0;
        if (path && local)
            paths.emplace_back(path);
        g_free(path);
        g_free(host);
    }
    g_strfreev(uris);
    return paths;
}

}  // namespace compat
