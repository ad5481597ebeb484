// Drag and drop of items made of typed flavours (four-character types), as the program's windows
// send and receive them.
//
// Receiving: tracking and receive handlers are installed per window (or for every window without
// handlers of its own, with a null window). While a drag crosses a window its tracking handlers
// get kDragTrackingEnterHandler and kDragTrackingEnterWindow, kDragTrackingInWindow for every
// move, and kDragTrackingLeaveWindow and kDragTrackingLeaveHandler when it leaves; a drop goes to
// the window's receive handler (noErr accepts it), after which the window is left as above.
// During the handlers GetDragMouse gives the pointer (global), the drop point included.
//
// Sending: NewDrag, items with flavours (bytes, or promised and supplied by the send procedure on
// request), TrackDrag from the mouse-down, DisposeDrag. Under GTK the flavours are drag targets
// named as the clipboard names them (compatScrap.h); a drag between the program's own windows
// never leaves the process. Headless, TrackDrag follows a scripted path (Headless::PushDragPath)
// and Headless::DropFromOutside plays a drag from another program.
#pragma once

#include "compatCarbonTypes.h"
#include "compatWindows.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace compat {

struct Drag;
using DragRef = Drag*;
using DragItemRef = std::uint32_t;
using FlavorType = FourCharCode;
using FlavorFlags = std::uint32_t;

inline constexpr FlavorFlags flavorSenderOnly = 1;
inline constexpr FlavorFlags flavorSenderTranslated = 2;
inline constexpr FlavorFlags flavorNotSaved = 4;

using DragTrackingMessage = std::int16_t;
inline constexpr DragTrackingMessage kDragTrackingEnterHandler = 1;
inline constexpr DragTrackingMessage kDragTrackingEnterWindow = 2;
inline constexpr DragTrackingMessage kDragTrackingInWindow = 3;
inline constexpr DragTrackingMessage kDragTrackingLeaveWindow = 4;
inline constexpr DragTrackingMessage kDragTrackingLeaveHandler = 5;

using DragAttributes = std::uint32_t;
inline constexpr DragAttributes kDragHasLeftSenderWindow = 1u << 0;
inline constexpr DragAttributes kDragInsideSenderApplication = 1u << 1;
inline constexpr DragAttributes kDragInsideSenderWindow = 1u << 2;

inline constexpr OSStatus badDragRefErr = -1850;
inline constexpr OSStatus badDragItemErr = -1851;
inline constexpr OSStatus badDragFlavorErr = -1852;
inline constexpr OSStatus duplicateFlavorErr = -1853;
inline constexpr OSStatus cantGetFlavorErr = -1854;
inline constexpr OSStatus handlerNotFoundErr = -1856;
inline constexpr OSStatus dragNotAcceptedErr = -1857;

OSStatus NewDrag(DragRef& drag);
OSStatus DisposeDrag(DragRef drag);

// Adds a flavour to an item (an item is made by its first flavour; items keep that order): its
// bytes, or with null data and kFlavorSizeUnknown a promise.
inline constexpr long kFlavorSizeUnknown = -1;
OSStatus AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const void* data, long size,
                           FlavorFlags flags);
// The bytes of a flavour already added (a promise is kept so).
OSStatus SetDragItemFlavorData(DragRef drag, DragItemRef item, FlavorType type, const void* data, long size);
// The outline shown for the item, global coordinates.
OSStatus SetDragItemBounds(DragRef drag, DragItemRef item, const Rect& bounds);
// Supplies a promised flavour (with SetDragItemFlavorData) when a receiver asks for it.
using DragSendDataProc = std::function<OSStatus(FlavorType type, DragItemRef item, DragRef drag)>;
OSStatus SetDragSendProc(DragRef drag, DragSendDataProc proc);
// Sees each new pointer position and the modifiers before the drag moves there, and may change
// them (constrained dragging).
using DragInputProc = std::function<OSStatus(Point& mouse, std::uint32_t& modifiers, DragRef drag)>;
OSStatus SetDragInputProc(DragRef drag, DragInputProc proc);

OSStatus CountDragItems(DragRef drag, std::uint16_t& count);
// Items and flavours are numbered from 1.
OSStatus GetDragItemReferenceNumber(DragRef drag, std::uint16_t index, DragItemRef& item);
OSStatus CountDragItemFlavors(DragRef drag, DragItemRef item, std::uint16_t& count);
OSStatus GetFlavorType(DragRef drag, DragItemRef item, std::uint16_t index, FlavorType& type);
// badDragFlavorErr when the item has no such flavour.
OSStatus GetFlavorFlags(DragRef drag, DragItemRef item, FlavorType type, FlavorFlags& flags);
// A promise is kept first; cantGetFlavorErr when the sender did not supply it.
OSStatus GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, std::size_t& size);
OSStatus GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, std::string& bytes);

OSStatus GetDragMouse(DragRef drag, Point* mouse, Point* pinnedMouse);
// Moves the drag's pointer as the receiver sees it (a constrained point).
OSStatus SetDragMouse(DragRef drag, Point mouse);
OSStatus GetDragOrigin(DragRef drag, Point& origin);
OSStatus GetDragModifiers(DragRef drag, std::uint32_t* modifiers, std::uint32_t* mouseDownModifiers,
                          std::uint32_t* mouseUpModifiers);
OSStatus GetDragAttributes(DragRef drag, DragAttributes& attributes);
// The folder an outgoing drag was dropped on outside the program (empty when none is known).
OSStatus GetDropLocation(DragRef drag, std::string& folder);

using DragTrackingHandler = std::function<OSStatus(DragTrackingMessage message, WindowRef window, DragRef drag)>;
using DragReceiveHandler = std::function<OSStatus(WindowRef window, DragRef drag)>;
using DragHandlerRef = std::uint64_t;

DragHandlerRef InstallTrackingHandler(DragTrackingHandler handler, WindowRef window);
OSStatus RemoveTrackingHandler(DragHandlerRef handler, WindowRef window);
DragHandlerRef InstallReceiveHandler(DragReceiveHandler handler, WindowRef window);
OSStatus RemoveReceiveHandler(DragHandlerRef handler, WindowRef window);

// Runs the drag from a mouse-down at `start` (global) with those modifiers, from the window under
// it, until the button goes up: noErr when the drop was accepted (by a window of the program or,
// outside it, by another program), userCanceledErr when not.
OSStatus TrackDrag(DragRef drag, Point start, std::uint32_t modifiers);

// Files dragged from the desktop: one item per file, each with the flavour 'hfs ' alone. Its
// bytes are those of the classic file record: the file type, creator and flags (10 bytes,
// big-endian; 0 here, the receiver reads the file itself), then, in place of the record's file
// reference, the file's absolute path (UTF-8, no terminator). Under GTK a drop of
// "text/uri-list" arrives so, each local file of the list one item; other URIs are left out.
inline constexpr FlavorType kDragFlavorTypeHFS = FourCC("hfs ");
inline constexpr std::size_t kHFSFlavorPathOffset = 10;
std::string MakeHFSFlavor(const std::string& path);
// The path a flavour's bytes hold; empty when they hold none.
std::string HFSFlavorPath(const std::string& bytes);
// The local files of a "text/uri-list" text, in order (file URIs of this host; comments, other
// schemes and malformed lines are skipped).
std::vector<std::string> FilePathsOfURIList(const std::string& list);

}  // namespace compat
